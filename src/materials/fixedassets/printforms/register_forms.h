#pragma once

// The depreciation statements (codes 4 and 5) and the registers of municipal property (codes
// 6, 19, 7, 10 and 29) of the fixed-asset statement by places: the tables each takes from the
// statement, the item directory, the month's depreciation postings, the disposals, the
// off-balance rows and the institutions' register, and their print through the engine the
// dispatch made for the code.

#include "materials/fixedassets/printforms/print_forms.h"
#include "materials/fixedassets/printforms/statement_forms.h"
#include "platform/db/catalog.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::materials::fixedassets {

// The rows of a table as text, one a line, fields joined by '|': what the tests compare.
QString listing(const FormTable& table);

// What the registers read besides the preparation.
struct RegisterScope {
    int kodOrg = 0;
    int year = 0;
    bool ownRegisterNumber = false;  // obor_reestr_num other than "0": ch_name for num_all
    bool treasury = false;           // kazna_in_reestr_munim "1"
    // The consolidation's organisations; the current one when the preparation has none.
    std::vector<int> organisations(const PrintFormsPreparation& p) const;
    static RegisterScope read(shell::Session& session);
};

// --- codes 4 and 5 ---------------------------------------------------------------------------
// Every item row under the grid's filter with the depreciation posted in the working year and
// the month of the period's end on its item, place and person (the lines of several postings
// added), by item code; `nonZeroOnly` (code 5) keeps those with a posting or a residual value.
std::optional<FormTable> depreciationStatement(db::Database& db, const PrintFormsPreparation& p,
                                               const RegisterScope& scope, bool nonZeroOnly);

// --- codes 6 and 19 --------------------------------------------------------------------------
// "по док. №15 от 12.03.24": a disposal's text.
QString disposalText(const QString& numdok, const QDate& datdok);
// Every item row with both its cards, the location of a disposed item told by its last
// disposal document; `quantities` (code 19) adds the closing quantity.
std::optional<FormTable> propertyRegister(db::Database& db, const PrintFormsPreparation& p,
                                          const RegisterScope& scope, bool quantities);

// --- codes 7, 10 and 29 ----------------------------------------------------------------------
// A line of the registers: a balance line of the statement, an off-balance line of 001.
struct RegisterLine {
    QString account;  // "101 12 000", "001"
    bool offBalance = false;
    QString name;
    QString mesto, zavNum, prim1;
    Quantity kol;
    Money value, depreciation, kadastr;
    QDate datpost, dateOut;
    QString svedpost, svedOut, pravoobl, ogranich, naznach, regnum;
};
// The balance lines and then the off-balance lines, each in its source's order.
std::optional<std::vector<RegisterLine>> registerLines(db::Database& db,
                                                       const PrintFormsPreparation& p,
                                                       const RegisterScope& scope);

// The section of an account in the registers after order 424 (1, 2; 0 in neither).
int section424(const QString& account, bool treasury);
// The section of an account in the register after order 163н (1, 2; 0 in neither).
int section163(const QString& account, bool treasury);
// The subsection of a line in the register after order 163н: "1.1", "1.2", "2.3".
QString subsection163(const QString& account, bool offBalance);

// Codes 7 and 10 (`withPurpose`: code 10's purpose and quantity columns): the three sections.
std::optional<std::vector<FormTable>> register424(db::Database& db, const PrintFormsPreparation& p,
                                                  const RegisterScope& scope, bool withPurpose);
// Code 29: the two sections by subsections.
std::optional<std::vector<FormTable>> register163(db::Database& db, const PrintFormsPreparation& p,
                                                  const RegisterScope& scope);

// --- the print ---------------------------------------------------------------------------------
// The form of `code` (4, 5, 6, 19, 7, 10, 29) into the engine the dispatch made: refused with
// the inventory layout's refusal (kBalancesMessage) outside it; the workbook saved and shown.
shell::ExcelResult printRegisterForm(shell::Session& session, const QString& code,
                                     shell::CExportTableToExcel& excel,
                                     const PrintFormsPreparation& p);

}  // namespace vorn::materials::fixedassets
