#pragma once

// form_vidbudb: the kinds of financial support of the working year, and the default kind of
// the working organisation (parameter def_vidb_with_org of the organisation and year).

#include "shell/services/record_stamp.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::reference {

struct BudgetKind {
    bool fl_def = false;  // the organisation's default kind
    QString vidb;
    QString sign;
    QString im;
    QString ppp;
    QString vbrefer;
    QString vbkass;
    QString prik;
};

// The cash-book sections of the drop-down "в кассовой кн.:".
struct CashBookItem {
    QString code;
    QString text;
};
const std::vector<CashBookItem>& cashBookItems();

class form_vidbudb {
public:
    enum class State { Browsing, Adding, Changing };
    enum class Focus { Grid, Code, Designation, Name };

    explicit form_vidbudb(shell::Session& session);
    ~form_vidbudb();
    form_vidbudb(const form_vidbudb&) = delete;
    form_vidbudb& operator=(const form_vidbudb&) = delete;

    void Init();
    // Reads the default kind again (storing "1" where the organisation has none for the year)
    // and the kinds of the year, and goes to the given kind, or to the first row.
    void orgrefresh(const QString& kind = {});

    const std::vector<BudgetKind>& rows() const { return rows_; }
    QString cNameCursor() const { return cNameCursor_; }
    int current = -1;  // -1 when no row is current

    State state() const { return state_; }
    bool m_AddNew() const { return state_ == State::Adding; }
    bool m_Edit() const { return state_ == State::Changing; }
    BudgetKind edit;
    // The chosen cash-book row; -1 for a stored section the list does not have, which a save
    // keeps as it was.
    int cashIndex = 0;
    Focus focus() const { return focus_; }

    void cmdNew();  // adds while browsing, saves while editing
    void cmdChange();
    void cmdDelete();  // deletes while browsing, cancels while editing
    void cmdMarkDefault();
    void Cancel();
    void Destroy();

private:
    void Save();
    bool refuse(const QString& text, Focus focus);
    bool currentHasCode() const;

    shell::Session& session_;
    std::vector<BudgetKind> rows_;
    QString cNameCursor_;
    State state_ = State::Browsing;
    Focus focus_ = Focus::Grid;
    QString storedKass_;
    // The kind as its change found it: a save over another workstation's change or delete is
    // refused.
    shell::RecordStamp read_;
    bool destroyed_ = true;  // until Init
};

}  // namespace vorn::reference
