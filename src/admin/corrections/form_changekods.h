#pragma once

// form_changekods: the global code replacement. One classification code replaced by another
// (the code part), or the administrator of income, source or expenditure codes or the type of
// means replaced under selection parameters (the administrator part), in the postings of the
// current organisation within the range and of the chosen budget kinds, and, when the range
// begins on 1 January, in its opening balances and plans of the working year. Each
// replacement is one set-based statement per table and side, all of them in one transaction
// while no other workstation is in; the postings through the bulk rewrite of the kept tables.
// The window shows and fills the boxes; this class holds what they hold and runs the buttons.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace vorn::shell {
class Session;
}
namespace vorn::admin {
class BulkChange;
}

namespace vorn::admin::corrections {

extern const QString kNoCode;            // "Не введен код !"
extern const QString kAdminThreeDigits;  // "Код администратора должен быть 3-х значным"
extern const QString kNoSelection;       // "Не введены ни какие параметры отбора !"
extern const QString kNoBudgetKinds;     // an empty set of budget kinds
extern const QString kCodeIncomplete;    // a new code shorter than its kind's mask
extern const QString kReplaceQuestion1;  // "Вы действительно желаете заменить один код на другой ?"
extern const QString kReplaceQuestion2;  // "Еще раз подтвердите:  Произвести замену кодов ???"
extern const QString kReplaced;          // "Замена произведена !"

class form_changekods {
public:
    // The code kinds of Check1 to Check8 and the kinds of the administrator part.
    enum CodeKind { Podrazd, Razdel, Stat, Cstat, Vrash, Income, Source, Vidb };
    enum AdminKind { AdmIncome, AdmSource, AdmExpense, MeansType };
    // Where the focus goes after a command.
    enum class Focus { None, Kod1, Kod2, AdmOld, AdmNew, MeansOld, MeansNew };

    explicit form_changekods(shell::Session& session);

    // What the shared controls hold, read by the window before each command.
    QDate date1;
    QDate date2;
    QStringList budgetKinds;  // the chosen kinds' codes
    QString singleKind;       // the one kind chosen, or empty

    // The code part.
    CodeKind codeKind = Podrazd;
    QString txtKod1;
    QString txtKod2;
    // The administrator part.
    AdminKind adminKind = AdmIncome;
    QString txtKodAdmOld;
    QString txtKodAdmNew;
    std::int64_t meansOld = 0;  // keys of the type-of-means lookups, 0 for none
    std::int64_t meansNew = 0;
    QString txtRazdel, txtPodrazd, txtCstat, txtVrash, txtStat, txtSch, txtKodEnd;
    bool chkPlan = false;

    Focus focus = Focus::None;

    // The start: the first code kind and the first administrator kind with the organisation's
    // income administrator.
    void Init();
    // The mask of both code boxes of a kind ("" for the target article).
    static QString maskOf(CodeKind kind);
    // A code-kind click: both boxes emptied, the budget kind's first box filled with the one
    // kind chosen.
    void clickCodeKind(CodeKind kind);
    // An administrator-kind click: the new box filled with the organisation's code of it.
    void clickAdminKind(AdminKind kind);
    // Leaving the new administrator box: false, with the message, when it has fewer than three
    // characters.
    bool leaveAdmNew();

    // The buttons. True when the replacement was kept.
    bool Command2();
    bool Command1();

private:
    // The closed period of the range's first date (and of the working year's first day when
    // the balances change with the postings) and, for a user other than the administrator,
    // the right to every kind of document in scope; false after the message.
    bool mayChange();
    bool ask();
    bool refuse(const QString& text, Focus where);
    // The statements, inside the guard's transaction.
    bool replaceCode(BulkChange& change);
    bool replaceAdministrator(BulkChange& change);

    shell::Session& s_;
};

}  // namespace vorn::admin::corrections
