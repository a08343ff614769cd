#pragma once

// form_ostat_transfert: the opening balances of the working year by transfer codes
// (ostatb_dop) of the working organisation: an amount on an account "202 __ 000" with an
// income code, a subsidy code of tsp17 and a purpose code. A list with New, Edit, Delete,
// Save and Cancel; while a row is entered the head bar's organisation and date are locked,
// so the row is saved under the organisation and year it was begun in. The widget
// (form_ostat_transfert_ui.h) copies its boxes into `entry` before a save.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "ui/controls/code_check.h"
#include "ui/controls/filter_controls.h"

#include <QString>

#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::budget {

struct TransferBalance {
    std::int64_t c_tab = 0;
    QString vidb, sch;
    Money sumo;
    QString dkd, statdop, rasdd, im;
};

class form_ostat_transfert {
public:
    static constexpr const char* kCaption = " Ввод остатков по трансфертам";
    static constexpr const char* kStartAccount = "202 11 000";

    explicit form_ostat_transfert(shell::Session& session);
    ~form_ostat_transfert();
    form_ostat_transfert(const form_ostat_transfert&) = delete;
    form_ostat_transfert& operator=(const form_ostat_transfert&) = delete;

    void Init();
    void Destroy();

    controls::VidbFilter vidb;
    // The account lookup and check: accounts "202" with "000" in characters 8 to 10, of any
    // year of the chart.
    static controls::CodeBook accountBook();
    // The subsidy code lookup over tsp17 of the working year, with the mask of the year.
    controls::CodeBook dkdBook() const;

    // --- the list ---------------------------------------------------------------------------
    void load_table();
    const std::vector<TransferBalance>& cursor_ostatb_dop() const { return rows_; }
    int current = -1;
    std::int64_t current_c_tab = 0;

    // --- the entry --------------------------------------------------------------------------
    struct Entry {
        QString sch = QString::fromUtf8(kStartAccount);
        QString adm;   // the income code's administrator
        QString code;  // body, blank, programme, blank, tail
        Money sumo;
        QString dkd;
        QString statdop;
    };
    Entry entry;
    bool entryMode() const { return entryMode_; }
    void enabled_sets(bool entry);
    enum class Focus { None, Grid, Sum, Vidb, Account, IncomeCode, Dkd };
    Focus focus = Focus::None;

    void cmdNew();
    bool cmdEdit();
    bool cmdDelete();
    bool cmdSave();
    void cmdCancel();
    // The checks of the codes when their fields are left; they only warn.
    void leaveDkd(const QString& text);
    void leaveStDop(const QString& text);
    // A double click on the subsidy code's labels.
    void clearCodes();

private:
    void notice(const QString& text, int icon, const QString& caption);
    void holdHeadBar(bool hold);

    shell::Session& s_;
    std::vector<TransferBalance> rows_;
    bool entryMode_ = false;
    bool holdsHeadBar_ = false;
    bool open_ = false;
};

}  // namespace vorn::budget
