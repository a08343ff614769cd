#pragma once

// form_vedoper_dat, form_vedoper_sch and form_vedoper_an: the windows of the statements of
// operations, their plain halves. They share one scheme: the menu is locked while a window is
// open, the period and the choosers are read at each build, and the result is handed to the
// display, which holds the build until the user closes it. The widgets (form_vedoper_ui.h) lay
// out the controls and hand every action here.

#include "ledger/statement_layouts.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn::shell {
class Blokirovka;
class ParameterReader;
struct PublicVars;
}  // namespace vorn::shell
namespace vorn::ui {
class Ui;
}

namespace vorn::ledger {

// The choosers as they stand at "Вывести".
struct StatementFilters {
    QDate from;
    QDate to;
    QStringList kinds;    // cls_vidb's codes
    QString kindsText;    // GetVidbString: the quoted codes joined by commas
    QString singleKind;   // get_kod: the kind when one is chosen
    QStringList koran;    // GetKorAnString's codes; empty: no condition
    QString consolidate;  // oorg.GetConsolidateString
};

// A code and its name, as the lookups list them.
struct LookupEntry {
    QString code;
    QString name;
};
// The row a lookup opens on: the first whose code begins with the text without its blanks;
// the top for an empty text or when none does.
int lookupStart(const std::vector<LookupEntry>& entries, const QString& text);

// What every statement window is given.
struct StatementContext {
    db::Database& db;
    ui::Ui& ui;
    shell::Blokirovka& lock;
    shell::ParameterReader& parameters;
    // The organisation and year at work, read at each build and check: the head bar may change
    // them while a window is open.
    const shell::PublicVars& vars;
};

class form_vedoper {
public:
    explicit form_vedoper(const StatementContext& context);
    virtual ~form_vedoper();
    form_vedoper(const form_vedoper&) = delete;
    form_vedoper& operator=(const form_vedoper&) = delete;

    // Locks the menu while the window is open.
    void Init();
    void Destroy();

    // Shows the statement and returns when the user has closed it.
    std::function<void(const StatementDisplay&)> display;

protected:
    // The choice of the filters for the organisations of the consolidation; nothing, after the
    // message that names it, when a list is empty.
    std::optional<StatementChoice> choiceOf(const StatementFilters& f);
    // The balance date of begin_month; nothing after its message.
    std::optional<QDate> balanceDate();
    void show(const StatementDisplay& d);
    void error(const QString& text);

    StatementContext c_;

private:
    bool open_ = false;
};

// The statement of operations for a period.
class form_vedoper_dat : public form_vedoper {
public:
    static constexpr const char* kCaption = " Ведомость операций за дату";
    static constexpr const char* kHeading = "Ведомость операций за дату";
    using form_vedoper::form_vedoper;

    // "Вывести": false when nothing was shown.
    bool cmdGo(const StatementFilters& f);
};

// The account field shared by the account and analytic statements.
class AccountField {
public:
    static constexpr const char* kMask = "999 XX XXX";
    static constexpr const char* kWrong = "  НЕВЕРНЫЙ СЧЕТ !!!";
    static constexpr const char* kLookupCaption = " Выберите счет; Выбор: ПрКнМыш, Enter";

    AccountField(db::Database& db, const shell::PublicVars& vars) : db_(db), vars_(vars) {}
    QString txtSch;
    QString lblSch;
    // Leaving the field: the name of the account of the working year, or the wrong-account
    // text; true when the chart has it.
    bool valid();
    // The accounts of the working year by code; with `analyticOnly` those with a kind.
    std::vector<LookupEntry> accounts(bool analyticOnly) const;
    QString kindOf(const QString& code) const;

private:
    db::Database& db_;
    const shell::PublicVars& vars_;
};

// The statement of operations of an account.
class form_vedoper_sch : public form_vedoper {
public:
    static constexpr const char* kCaption = " Ведомость операций по счету";
    static constexpr const char* kHeading = "Ведомость операций по счету";

    explicit form_vedoper_sch(const StatementContext& context);

    AccountField sch;
    bool focusAccount = false;  // the build put the focus on the account field

    bool cmdGo(const StatementFilters& f);
};

// The analytic statement of an account, for the current organisation alone.
class form_vedoper_an : public form_vedoper {
public:
    static constexpr const char* kCaption = " Аналитическая справка по счету";
    static constexpr const char* kHeading = "Аналитическая справка по счету";
    static constexpr const char* kWrongKind = "  НЕВЕРНАЯ АНАЛИТИКА !!!";
    static constexpr const char* kAllItems = "Все коды аналитики.";
    static constexpr const char* kItemLookupCaption = " Выберите статью.; Выбор: ПрКнМыш, Enter";

    explicit form_vedoper_an(const StatementContext& context);

    AccountField sch;
    QString txtAn;
    QString lblAn;
    QString txtKodan;
    QString lblKodan;
    bool collapsed = false;  // optCalculation: the second option
    bool chkVidr = false;
    bool chk2Pane = true;
    bool chkAllPeople = false;
    bool focusAccount = false;

    // Leaving the account field: the name, the account's kind and its name; the item emptied
    // whatever the code was.
    void txtSchValid();
    // Leaving the item field: false, after the message, when the kind has no such item (the
    // focus stays in the field).
    bool txtKodanValid();
    // The items of the kind in the organisation, by name.
    std::vector<LookupEntry> items() const;
    // A row taken in the item lookup.
    void takeItem(const LookupEntry& e);

    bool cmdGo(const StatementFilters& f);
};

}  // namespace vorn::ledger
