#pragma once

// The statutory print forms of the fixed-asset statement computed by places (view 3): the list
// of the twenty-nine forms, the values every form is given, the register's data export to a
// free table, and the inventory list by objects of non-financial assets (form 0510466). The
// window (form_card_simpleobor_osn_ui) opens the list and hands the chosen code to
// StatementPrintForms.

#include "platform/db/sql_condition.h"
#include "platform/dbf/dbf.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "ui/grids/form_select_any_arr.h"
#include "ui/grids/grid_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}

namespace vorn::materials::fixedassets {

struct PrintFormEntry {
    const char* code;
    const char* caption;   // with its two leading blanks
    const char* file;      // the template, "" for the register's data export
};
// The forms in the list's order.
const std::vector<PrintFormEntry>& printForms();
const PrintFormEntry* printForm(const QString& code);
// The list as the dialog opens it: the code column hidden, 600 wide, 400 high, "1" stood on;
// `at` its corner within the main window (nothing: centred).
grids::form_select_any_arr printFormsDialog(std::optional<QPoint> at = std::nullopt);

inline constexpr const char* kOnlyByPlaces = "Печать выполняется из \"Группировки по складам\"";
inline constexpr const char* kExportQuestion = "Выгрузить данные ???";
inline constexpr const char* kFileSaved = "Файл сохранен.";
inline constexpr const char* kFileFailed = "Возникли ошибки, при создании файла данных.";

// What every form is given, gathered once before the dispatch.
struct PrintFormsPreparation {
    QString statement;                // the grid's copy of the statement
    grids::GridCondition gridFilter;  // the filter the grid applies to it
    QDate from;
    QDate to;
    QString vidb;  // the one budget kind chosen; empty for the group entries
    QString kindCaption;  // the chosen budget kind as its box shows it (budgetKindCaption)
    QString account;
    QString placeCode;
    QString placeName;
    QString personCode;
    QString personName;
    bool vidbColumn = true;  // ob_var3_vidb "1"
    bool inventoryColumns = true;  // ob_var3_ved "1": the month's depreciation computed
    bool cellByCell = false;  // excel_fast other than "0"
    QStringList kinds;        // the budget kinds of the chooser's choice (GetVidbString)
    std::vector<int> organisations;  // the consolidation's, of the last computation
    db::SqlCondition period;  // save_where2 of the last computation (over d, o, dv, m, mdop)
    // The statement's item rows (gr3 = 1), under the grid's filter.
    grids::GridCondition itemRows() const;
};

// The header texts several forms share (the commission's slots 10 to 19 and 30 to 37, the
// budget-kind caption) are the inventories' forms' own: inventories/inventory_forms.h.

// --- the register's data export (code 21) -------------------------------------------------
// "данные_для_реестра_" and the computer's date as year.month.day, ".dbf".
QString registerFileName(const QDate& today);
// The fields of the table: the statement's own columns as the grid's copy holds them, then the
// card's data and the item's key.
std::vector<dbf::Field> registerFields(const QStringList& statementColumns);
// Writes every item row of the statement whose item has its card, the grid's filter aside.
bool writeRegister(db::Database& db, const QString& statement, const QString& path,
                   dbf::Error* error);

// --- the inventory list by objects (code 28) -----------------------------------------------
// The text slots and the named tags of the form, dated by the working date.
struct InventoryListHeader {
    std::map<int, QString> texts;
    std::map<QString, QString> tags;
};
InventoryListHeader inventoryListHeader(shell::Session& session,
                                        const PrintFormsPreparation& p);
// The two tables of the form (tmpTable of 150 positions, tmpTable1 of 99), each numbered from 1:
// the item rows under the grid's filter, one row for each item of a place, budget kind and
// account, ordered by the code's first five characters and the name.
bool buildInventoryListTables(db::Database& db, const PrintFormsPreparation& p,
                              const QString& first, const QString& second);
// to_print: code "28" fills the engine the list made, writes both tables cell by cell, saves
// and shows the workbook; any other code does nothing.
shell::ExcelResult to_print(shell::Session& session, const QString& code,
                            shell::CExportTableToExcel& excel, const PrintFormsPreparation& p);

// --- the dispatch -----------------------------------------------------------------------------
class StatementPrintForms {
public:
    explicit StatementPrintForms(shell::Session& session) : s_(session) {}

    // The guard of the list: false and nothing said while no statement is on the screen; false
    // after its message for a view other than 3.
    bool mayOpen(bool gridShown, int view);
    // The chosen code: the register's data export, the inventory list, or a form not yet made.
    void dispatch(const QString& code, const PrintFormsPreparation& p);
    // Code 21: the question, the save dialog, the table and its message. The path written, or
    // empty.
    QString exportRegister(const QString& statement, const QDate& today);

private:
    shell::Session& s_;
};

}  // namespace vorn::materials::fixedassets
