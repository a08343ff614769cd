#pragma once

// head_bar: the organisation, the consolidation mode and the working date of the session. It
// is the one place that changes m_kodorg while the program runs; after a change of the
// organisation or the date it runs prog_orgrefresh.

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::ui {
class Ui;
}

namespace vorn::shell {

struct PublicVars;

class head_bar {
public:
    struct Organisation {
        int c_tab = 0;
        QString organ;
    };

    // Messages about a typed date go through `ui`.
    head_bar(db::Database& db, PublicVars& vars, ui::Ui& ui);

    // Reads the organisations; the current one stays when it is still there, else the one
    // marked for use by default, else the first becomes current (0 when there is none).
    void load();
    const std::vector<Organisation>& organisations() const { return organisations_; }
    int current() const;

    // The user's choice: false, with nothing changed, while the bar is locked or for an
    // organisation that is not listed.
    bool chooseOrganisation(int c_tab);
    // What another workstation added or removed meanwhile: the list read again. The current
    // one stays, with nothing set going, while it is still listed; else as load chooses, and
    // the open forms are refreshed for the one chosen.
    void reread();
    // After the organisations were edited: reloads and makes the given one current; the open
    // forms are refreshed when that is another organisation than the one at work.
    void refresh_org(int c_tab);

    // Which organisations a consolidated report covers: 1 the current one, 2 all, 3 the
    // marked ones. The first load chooses 1, so that work on one organisation is possible
    // from the start. False, with nothing changed, while the bar is locked or for another
    // number.
    enum Consolidation { kCurrent = 1, kAll = 2, kMarked = 3 };
    bool chooseConsolidation(int mode);
    int consolidation() const { return consolidation_; }
    // The dialog that marks the organisations of the marked mode, which choosing that mode
    // opens first: false, with nothing opened, while the bar is locked or no such dialog is
    // given.
    bool markOrganisations();

    // oadm.LockHeadBar: false while a form forbids a change of organisation or date.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    QDate date() const { return date_; }
    void setDate(const QDate& date) { date_ = date; }
    // cmddate: the working-date dialog; its confirmation refreshes the open forms.
    bool cmddate();
    // A date typed into txtdate: a text that gives no date is refused with a message; a new
    // date goes through applyDate, the confirmation of the working-date dialog, and its
    // acceptance refreshes the open forms. False when the date is not the working date now.
    bool enterDate(const QString& typed);

    // What a change sets going: the organisation's requisites reloaded, the consolidation
    // mode passed on, the open forms refreshed, the dialog of the working date.
    std::function<void()> fillValues;
    std::function<void(int)> setConsolidate;
    std::function<void()> orgrefresh;
    std::function<bool()> changeDate;
    std::function<bool(const QDate&)> applyDate;
    std::function<void()> openMarking;

private:
    void makeCurrent(int c_tab);
    // Fills organisations_; the first marked for use by default, 0 for none.
    int readOrganisations();
    db::Database& db_;
    PublicVars& vars_;
    ui::Ui& ui_;
    std::vector<Organisation> organisations_;
    bool enabled_ = true;
    int consolidation_ = 0;
    QDate date_;
};

}  // namespace vorn::shell
