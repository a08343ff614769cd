#pragma once

// The report chooser " Отчёты..." of the parental-fee register hub: the list of reports with
// the options each report uses, the period and the values every report shares, and the
// dispatch of the print to the chosen report's body.

#include "parentalfees/reports/report_list.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace vorn::db {
class Database;
}
namespace vorn::ui {
class Ui;
}
namespace vorn::shell {
class cls_Org;
}

namespace vorn::parentalfees::reports {

// What the print hands to every report body.
struct PrintValues {
    QDate dDate;    // the first day of the chosen month
    QDate dDateFn;  // the period end as entered, else the last day of that month
    bool endGiven = false;  // a period end was entered
    QString cOtchetName;
    bool bEnableNull = true;  // zeros print empty
    QString cNameRuk;         // the head's post and name
    QString cNameGlBuh;       // "гл.бухгалтер " and the chief accountant's name
    QString str_org;          // the organisations of the consolidation, for an "in" list
    long long group = 0;      // m_inumact
    long long child = 0;      // m_inumact2
    // The quarterly options of the window.
    int sortOrder = 1;  // 1 to 4
    bool dayPrice = false;
    bool mergeChildren = false;
    bool hideFree = false;
    Money prepayment;
};

// The kinds of the caller: only the settlements register (9) has reports.
inline constexpr int kSettlementsKind = 9;

class form_rod_othet {
public:
    static constexpr const char* kCaption = " Отчёты...";
    static constexpr const char* kFormName = "form_rod_othet";
    static constexpr const char* kMergeOption = "RP_Dety_Group";
    static constexpr const char* kPrepaymentOption = "m_RodPlataSummaPred";
    static constexpr const char* kSortOption = "Квар_от";

    // A body prints one report and answers true when it ended (the window then closes), false
    // when it stopped at a message of its own.
    using RunBody = std::function<bool(const FeeReport&, PrintValues&)>;

    form_rod_othet(db::Database& db, ui::Ui& ui, shell::cls_Org& oorg, int kodorg, RunBody body);

    struct Call {
        QDate date;
        int kind = -1;
        long long group = 0;
        long long child = 0;
        static Call fromArgs(const QVariantList& args);
    };
    void Init(const Call& call);
    // The window closes as soon as it is shown when it was never told its kind.
    bool closesAtOnce() const { return m_inum == -1; }

    // --- the list and the option rule -----------------------------------------------------
    const QStringList& names() const { return names_; }
    int current() const { return current_; }
    void select(int row);
    bool quarterlyShown() const { return quarterly_; }
    bool prepaymentShown() const { return prepayment_; }
    const QStringList& sortOrders() const { return sortOrders_; }
    int sortOrder() const { return sortOrder_; }  // 1 to 4, 0 while the list is empty
    void setSortOrder(int n) { sortOrder_ = n; }

    // --- the other controls ---------------------------------------------------------------
    std::optional<QDate> m_dDateEnd;
    std::optional<QDate> m_dDateEndFn;
    // The end panel holds a date typed in part (a day without its year): refused at printing,
    // never taken for an empty panel.
    bool endTypedInPart = false;
    bool showZeros = false;  // "отображать нули"
    bool dayPrice = false;
    bool mergeChildren = false;
    bool hideFree = false;
    Money prepaymentSum() const { return prepaymentSum_; }
    // The prepayment as typed: a value of zero or less becomes 0.00 at once.
    void setPrepaymentSum(Money v) { prepaymentSum_ = v > Money() ? v : Money(); }

    // --- printing -------------------------------------------------------------------------
    // The print button (or a double click on a row): true when the window is to close.
    bool print();
    // Where the print left the focus when it refused: the month panel.
    bool dateFocusAsked() const { return dateFocus_; }
    // ... or the end panel.
    bool endFocusAsked() const { return endFocus_; }
    // The values of the last print that reached its body.
    const PrintValues& lastValues() const { return values_; }

    // Closing: the merge switch and the prepayment go back to the stored options.
    void Destroy();

    // The stored text of a prepayment: ten characters, right-aligned, two decimals.
    static QString storedPrepayment(Money v);

private:
    void kindMessage();
    void groupGuard(const char* what);

    db::Database& db_;
    ui::Ui& ui_;
    shell::cls_Org& oorg_;
    int kodorg_;
    RunBody body_;
    int m_inum = -1;
    long long m_inumact = 0;
    long long m_inumact2 = 0;
    QStringList names_;
    int current_ = -1;
    bool quarterly_ = false;
    bool prepayment_ = false;
    QStringList sortOrders_;
    int sortOrder_ = 0;
    Money prepaymentSum_;
    bool dateFocus_ = false;
    bool endFocus_ = false;
    PrintValues values_;
};

}  // namespace vorn::parentalfees::reports
