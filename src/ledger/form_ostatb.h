#pragma once

// form_ostatb: the editor of the opening balances of the working organisation for one month
// of the working year and a choice of budget kinds. The list is read from the table at each
// load; edit mode changes a copy of it, written back on leaving. The plain half: the widget
// (form_ostatb_ui.h) lays out the entry panel, the grid and the buttons and hands every
// action here.

#include "ledger/balance_row.h"
#include "ui/controls/filter_controls.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
class Blokirovka;
}  // namespace vorn::shell

namespace vorn::ledger {

// A column of the editor's grid, in display order.
struct BalanceColumn {
    const char* caption;
    const char* field;
    const char* mask;  // the input mask of the cell; empty for none
    int length;        // the most characters the cell takes; 0 the column's width
    bool editable;     // in edit mode
};
const std::vector<BalanceColumn>& balanceColumns();

class form_ostatb {
public:
    static constexpr const char* kCaption = " Ввод остатков";
    static constexpr const char* kAccountMask = "999 XX XXX";

    form_ostatb(shell::Session& session, shell::Blokirovka& lock);
    ~form_ostatb();
    form_ostatb(const form_ostatb&) = delete;
    form_ostatb& operator=(const form_ostatb&) = delete;

    // False, after CheckOpenYear's message, when the year's reference data are missing.
    // Otherwise the menu is locked, the panel cleared, the month box set to January and
    // the first list applied.
    bool Init();
    void Destroy();

    // --- the entry panel, as the widget hands it over before an add ----------------------
    struct Entry {
        QString sch;
        QString an;  // the analytics picker's kind ("" for an account not in the chart)
        QString kodan;
        bool extraEnabled = false;
        QString variant;  // "Д", "И", "Р" or empty
        QString adm;      // the extra code's administrator
        QString code;     // body, blank, programme, blank, tail
        QString stat;
        QString statadm;
        QString podrazd;
        QString razdel;
        QString cstat;
        QString vrash;
        QString statan3;
        QString koran;
        QString koran2;
        QString koran3;
        std::int64_t id_means = 0;
        QString rsch;
        QString statan;
        QString statan2;
        QString statdop;
        Money sumd;
        Money sumk;
    };
    Entry entry;
    // Where an add put the focus; the widget moves it.
    enum class Focus { Stay, Account, Debit, Analytics, ExtraCode, Grid };
    Focus focus = Focus::Stay;

    // The budget-kind chooser and the month box as they stand now.
    controls::VidbFilter vidb;
    int month = 1;
    // The rows of the settlement-account box: a blank row, then the organisation's accounts.
    struct RschRow {
        QString rsch;
        QString im;
    };
    std::vector<RschRow> rschRows;

    // --- the list ------------------------------------------------------------------------
    BalanceFilter str_filter;  // the applied filter
    const std::vector<BalanceRow>& cursor_ostatb() const { return list_; }
    const std::vector<BalanceRow>& tmp_table_ostatb() const { return copy_; }
    bool editMode() const { return editMode_; }
    // The rows the grid shows: the edit copy in edit mode, else the list.
    const std::vector<BalanceRow>& rows() const { return editMode_ ? copy_ : list_; }
    int current = -1;  // of rows(); -1 none
    const BalanceRow* currentRow() const;
    Money totalDebit;
    Money totalCredit;
    bool show303 = false;  // cmd40140ToDoc visible

    void clear_values();
    void set_filter();
    // Reads the list anew: the settlement accounts, the rows, the totals, the 303 button.
    bool load_table();
    // "применить".
    void lblSelect();
    // prog_orgrefresh: in edit mode the copy is left first, with its save question.
    void orgrefresh();

    // "Ввод": the six checks, then one row; true when it was stored.
    bool cmdInsert();
    // The mode button: false when the closed period refused it, or the edits could not be saved.
    bool cmdEnableGrid();
    // The account calculation of the current row (of the edit copy in edit mode): the
    // message, or nothing on an empty list.
    std::optional<QString> accountCalculation() const;
    void showAccountCalculation();
    // Space in list mode.
    void toggleMark();

    // --- edit mode: the cells and the lookups' results, on a row of the edit copy ----------
    // A typed cell of an editable column; a sum that is not a whole amount is refused with a
    // message and leaves the row as it was.
    bool setCell(int row, const QString& field, const QString& text);
    // get_an: written when the kind or the item differs.
    bool setItem(int row, const QString& an, const QString& kodan, const QString& name);
    bool setMeans(int row, std::int64_t key, const QString& code);
    bool setContract(int row, std::int64_t key, const QString& name);
    // The Del key in the type-of-means and contract columns.
    bool clearCell(int row, const QString& field);

    // --- the entry panel's lookups -------------------------------------------------------
    // "Статья введена неверно." when the additional code is not in table_stat_dop.
    bool checkStatDop(const QString& text);
    // The section, target article and expense kind of a subdivision of the organisation and
    // year (the code completed to ten with "0"); nothing when there is none.
    struct SubdivisionCodes {
        QString razdel;
        QString cstat;
        QString vrash;
    };
    std::optional<SubdivisionCodes> subdivisionCodes(const QString& code);
    QString defaultSubdivision();

    // --- the commands --------------------------------------------------------------------
    bool cmdDelete();
    bool cmdDeleteAll();
    bool cmdCopy();
    void cmdMarkBeginMonth();
    bool cmdPrint();
    // The grouping from its button; `silent` the form without questions.
    bool cmdGroupBy(bool silent = false);
    bool cmd40140ToDoc();
    bool cmdClearStat();
    bool cmdDelMeans();
    // cmdEdit: the move dialog, opened by the widget; the list is reloaded after it.
    std::function<void()> openPerenos;
    void cmdEdit();

    // Runs inside every write's transaction before its commit; false fails it. Tests break a
    // command there.
    std::function<bool()> beforeCommit;

private:
    bool periodOpen(bool monthBoxToo);
    bool ask(const QString& question, int icon);
    void notice(const QString& text, int icon, const QString& caption);
    // Leaves edit mode with the save question; the apply action follows. False, still in edit
    // mode with the edits, when they could not be written.
    bool leaveEditMode();
    // False when nothing could be written (the user has been told); rows that another
    // workstation changed meanwhile are left out and told, the others written.
    bool saveEdits();
    // The grouped rows in place of the applied filter's, in one transaction; refused with a
    // message when the stored rows are no longer those `loaded` (another workstation added,
    // changed, moved or deleted one since), so that nothing it stored is replaced unseen.
    bool storeGrouped(const std::vector<BalanceRow>& source, const std::vector<BalanceRow>& loaded,
                      const std::function<bool()>& alsoInside = {});
    // Whether the applied filter's stored rows are still those `loaded`.
    std::optional<bool> storedAsLoaded(const std::vector<BalanceRow>& loaded);
    bool finish(db::Transaction& t, const QString& failure);
    void standOn(std::int64_t key);
    BalanceRow* copyRow(int row);

    shell::Session& s_;
    shell::Blokirovka& lock_;
    std::vector<BalanceRow> list_;
    std::vector<BalanceRow> copy_;
    // The list as it was read when edit mode began, by key: what a save compares with.
    std::vector<BalanceRow> snapshot_;
    bool editMode_ = false;
    bool open_ = false;
};

}  // namespace vorn::ledger
