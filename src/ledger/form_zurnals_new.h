#pragma once

// form_zurnals_new: the window of the journals of operations, as its plain half. It holds the
// user's choices, hands them to the journal's computation when "применить" is clicked (or a
// document of the journal was edited), writes the rows into the result cursor the grid shows,
// and prints what the grid shows. The widget (form_zurnals_new_ui.h) lays out the controls and
// the grid and hands every action here.

#include "ledger/journal.h"
#include "ui/grids/grid_condition.h"
#include "ui/grids/grid_description.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::shell {
class Blokirovka;
class ErrorHandlerScope;
class Session;
}  // namespace vorn::shell

namespace vorn::controls {
class KoranBook;
}

namespace vorn::ledger {

// What a picker of the correspondent analytics or of the type of means stands on: a row of its
// list (0 all, 1 the marked codes, 2 all but the marked ones) or a code.
struct PickerChoice {
    int row = 0;
    QString code;
};

class form_zurnals_new {
public:
    static constexpr const char* kCaption = " Журналы Операций";
    static constexpr const char* kTemplate = "Журнал операций.xlt";
    static constexpr const char* kCursorPrefix = "tmpTable_zur_";

    form_zurnals_new(shell::Session& session, shell::Blokirovka& lock);
    ~form_zurnals_new();  // closes as Destroy does, when the window did not
    form_zurnals_new(const form_zurnals_new&) = delete;
    form_zurnals_new& operator=(const form_zurnals_new&) = delete;

    // Locks the menu, names the result cursor, installs the error handler for the window's
    // life, reads the journals, the level and the switches, and chooses the first journal.
    void Init();
    // Closing: the level is stored, the handler put back, the cursor closed, the menu unlocked.
    void Destroy();

    // --- the choices ------------------------------------------------------------------
    struct Zurnal {
        QString display;  // the list's first column
        QString zur;
        QString kod;
        QString im;
    };
    std::vector<Zurnal> journals;  // by kod, then zur
    int journal = -1;              // -1 none
    void chooseJournal(int row);
    // The 210 02 switch is offered for journal "2/1" only.
    bool noSch210Shown() const;

    QDate from;
    QDate to;
    // The levels of the working year's layout of accounts; `collapse` is 1 to 3.
    QStringList collapseEntries() const;
    int collapse = 1;
    bool withEmpty = false;
    bool noSch210 = false;
    // Each change of a switch is stored at once.
    void setWithEmpty(bool on);
    void setNoSch210(bool on);

    // What the widget's choosers stand on when a computation starts.
    struct Inputs {
        QStringList kinds;  // the budget kinds
        PickerChoice koran1;
        PickerChoice koran2;
        PickerChoice koran3;
        PickerChoice means;
    };
    // The settlement-account choice of journal code 002.
    AccountPicker pickAccount;

    // "применить": false when nothing was computed (no journal, a cancelled account choice, a
    // refusal with its message); the rows are in the result cursor otherwise.
    bool lblSelect(const Inputs& inputs);
    // The same choices again (after a document of the journal was edited).
    bool recompute();
    bool computed() const { return computed_; }
    const QString& cNameCursor() const { return cNameCursor_; }
    const std::vector<JournalRow>& rows() const { return rows_; }

    // --- the drill-down ---------------------------------------------------------------
    // The document editor on a counter with variant "E": its m_return_value, nothing when
    // it did not open or returned nothing.
    std::function<std::optional<std::int64_t>(std::int64_t counter)> openDocument;
    // A row without a document does nothing; otherwise true when the editor returned and the
    // journal was computed again.
    bool call_documents(std::int64_t counter);

    // --- the grid ---------------------------------------------------------------------
    static grids::GridDescription gridDescription();
    // The totals-only view: balance rows, the grand total, the ledger turnovers, the sum
    // and the item subtotals.
    static grids::GridCondition totalsOnly();

    // --- print ------------------------------------------------------------------------
    // The rows the grid shows (its cursor under its filter, in its order) into the template;
    // nothing before a first computation.
    bool cmdPrint(const QString& gridCursor, const grids::GridCondition& filter,
                  const QString& orderSql);

    // prog_orgrefresh: whole-month bounds move to the working month.
    void orgrefresh();

private:
    JournalChoice choiceOf(const Inputs& inputs) const;
    CodeFilter filterOf(const controls::KoranBook* book, const PickerChoice& p, bool byKey) const;
    bool computeAndWrite(const Inputs& inputs);
    bool writeCursor();

    shell::Session& s_;
    shell::Blokirovka& lock_;
    QString cNameCursor_;
    std::unique_ptr<shell::ErrorHandlerScope> handler_;
    std::vector<std::unique_ptr<controls::KoranBook>> books_;  // koran 1-3, means
    std::optional<Inputs> last_;
    std::vector<JournalRow> rows_;
    // What the last computation was made for, as its print heads and signs it: the window
    // stays open while the toolbar chooses another organisation or date.
    struct Heading {
        QString organfull, glavfio, okpo, uchreditel;
        QDate from, to;
    } heading_;
    bool computed_ = false;
    bool open_ = false;
};

// The print's texts 2 to 4, 6 and 7 (text 3 by the journal number).
QString journalTitle(const QString& zur, const QString& im);
QString periodText(const QDate& from, const QDate& to);

}  // namespace vorn::ledger
