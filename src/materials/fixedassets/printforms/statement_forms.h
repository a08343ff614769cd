#pragma once

// The statutory forms filled from the fixed-asset statement by places: each form is a plain
// function from what the dispatch gathered (PrintFormsPreparation) to its text slots and the
// tables it hands to the template engine (a FormPlan); writePlan() then fills the engine
// with a plan. The forms: the turnover statement of non-financial assets (codes 22, 25, 27),
// the discrepancy statement (17), the grouped statements (16 intangible assets, 1 inventory
// statement by person), the inventory lists (2, 18, 3, 11), the precious metals (9), the act
// of the inventory's results (14) and the balances of fixed assets (15).

#include "materials/fixedassets/printforms/print_forms.h"
#include "materials/fixedassets/statement/statement_views.h"
#include "platform/db/catalog.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::materials::fixedassets {

inline constexpr const char* kKindMessage =
    "Выберите Бюджет в фильтре отбора, либо в \"Настройках\" отобразите колонку бюджета !";
inline constexpr const char* kBalancesMessage =
    "В \"Настройках\" укажите \"Инвентарная ведомость\"";

// A table handed to the engine: its columns in order, its rows.
struct FormTable {
    std::vector<db::Column> columns;
    std::vector<db::Args> rows;
};

// One sheet of a form: the slots it sets and its tables (tmpTable, tmpTable2, ...).
struct FormSheet {
    std::map<int, QString> texts;
    std::vector<FormTable> tables;
};

struct FormPlan {
    enum class Write {
        Table,   // the first table into <TableName>=, ExportToExel
        Tables,  // every table, ExportTablesToExel
        Sheets,  // one sheet a FormSheet, lAddList
        Slots,   // the slots alone
    };
    QString refusal;                // said instead of any output
    std::vector<FormSheet> sheets;  // empty: nothing is written
    Write write = Write::Table;
    bool cellByCell = false;
};

// What a form is given.
struct FormContext {
    shell::Session& session;
    const PrintFormsPreparation& p;
    QString code;
    // The engine of the form's template: its date masks (GetDateStr).
    const shell::CExportTableToExcel& engine;
};
using FormBuilder = FormPlan (*)(const FormContext&);

// The builder of a code; nothing for a code whose form is not made here.
FormBuilder formBuilder(const QString& code);

// Writes a plan: its tables as cursors, the slots, the output the plan names; the cursors are
// dropped afterwards. Nothing for a plan without sheets.
shell::ExcelResult writePlan(shell::Session& session, shell::CExportTableToExcel& excel,
                             const FormPlan& plan);

// --- the rows the forms read --------------------------------------------------------------
// An item row of the statement with what the directory, the item's cards, its precious metals
// and the units table say of it.
struct StatementItem {
    int gr3 = 0;
    QString kodxr, imxr, kodmol, immol, kodmat, vidb, sch, numinv, immat;
    QDate datvvod;
    Quantity kolm_on, kolm_d, kolm_k, kolm_ok;
    Money summ_on, summ_ok, am_nach, pr_izn;
    Value5 cena_on, cena_d, cena_k, cena_ok;
    bool inDirectory = false;
    QString dirName, dirSch, edizm;
    Fixed<6> dirPrice;
    bool card = false;  // materspr_dop
    QDate cardDatvvod, datizg;
    QString zavNum, model;
    bool card2 = false;  // materspr_dop2
    QString okof;
    int numCard = 0, idGrAmort = 0, metodAmort = 0, mesIsp = 0;
    Fixed<6> nizn;
    bool metals = false;  // materspr_drag
    std::array<Fixed<6>, 9> content{};
    bool unitKnown = false;  // the unit's name is in the units table
    QString unitName, okei;
};
// What of an item is read besides the directory; what is not read stays empty.
enum ItemParts {
    kDirectoryOnly = 0,
    kCards = 1,   // materspr_dop and materspr_dop2
    kMetals = 2,  // materspr_drag
    kUnits = 4,   // the units table
    kAllParts = kCards | kMetals | kUnits,
};
// The rows of the statement in its order; with `where`, those that pass it.
std::vector<StatementItem> readStatementItems(db::Database& db, const QString& statement,
                                              const grids::GridCondition* where,
                                              int parts = kAllParts);

// --- what the forms share -------------------------------------------------------------------
// A date as day.month.four-digit year; nothing for the empty date.
QString dayText(const QDate& d);
// A date by one of the engine's masks.
QString formDate(const FormContext& c, const char* mask, const QDate& d);
// The commission's slots 10 to 19, and with `toEight` 30 to 37, into `texts`.
void commissionTexts(const FormContext& c, std::map<int, QString>& texts, bool toEight);
// The table column kinds: 'I' whole number, 'Q' quantity, 'M' money, 'V' a statement value (five
// decimals), 'R' a rate (six), 'G' grams (nine), 'D' a date, else a text; every number may be
// empty.
std::vector<db::Column> formColumns(const QStringList& names, const QString& kinds);
// A value or an empty cell.
template <int S>
db::Value orEmpty(const std::optional<Fixed<S>>& v) {
    return v ? db::Value(*v) : db::Value();
}

// --- the forms ------------------------------------------------------------------------------
FormPlan turnoverStatement(const FormContext& c);    // 22, 25, 27
FormPlan discrepancyStatement(const FormContext& c);  // 17
FormPlan groupedStatement(const FormContext& c);      // 16, 1
FormPlan inventoryList(const FormContext& c);         // 2, 18, 3, 11
FormPlan preciousMetals(const FormContext& c);        // 9
FormPlan inventoryResults(const FormContext& c);      // 14
FormPlan assetBalances(const FormContext& c);         // 15

// The metals of the precious-metal record, in the form's order.
const std::array<const char*, 9>& metalColumns();
// Grams in words: the whole grams (propis_1c), " г. " and the part below a gram in seven
// characters with six decimals; the part left out when `dropZeroPart` and it is nil.
QString gramsInWords(const Fixed<9>& grams, bool dropZeroPart);
// The slot 3 of the intangible assets: a whole month of the working year as "за  март 2024 г.",
// else "с  01.03.2024 по 15.03.2024".
QString periodText(const shell::CExportTableToExcel& engine, const QDate& from, const QDate& to,
                   int year);

}  // namespace vorn::materials::fixedassets
