#pragma once

// What the print forms of the statement by places share in their queries: the statement's
// item rows under the grid's filter, the item's cards, the lists bound, the figures read.

#include "materials/fixedassets/printforms/register_forms.h"
#include "platform/db/fixed.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::materials::fixedassets::form_rows {

// The statement's item rows under the grid's filter, as "g" with their row number "rn".
QString itemRows(const PrintFormsPreparation& p, db::Args& args);
// The item of a row "g" in the directory with both its cards, as "m", "d" and "d2".
inline constexpr const char* kItemWithCards =
    " JOIN materspr m ON m.c_tab = (SELECT min(x.c_tab) FROM materspr x JOIN materspr_dop xd ON "
    "xd.c_mat = x.c_tab JOIN materspr_dop2 x2 ON x2.c_mat = x.c_tab WHERE x.kod = g.kodmat) JOIN "
    "materspr_dop d ON d.c_mat = m.c_tab JOIN materspr_dop2 d2 ON d2.c_mat = m.c_tab";
db::SqlCondition among(const QString& column, const std::vector<int>& values);
db::SqlCondition among(const QString& column, const QStringList& values);
// Whether the statement carries a column.
bool hasColumn(db::Database& db, const PrintFormsPreparation& p, const QString& column);
// Balance values come with five decimals; the forms print them as the statement rounds them.
inline Money value5(const db::Value& v) {
    return v.fixed<5>().to<2>();
}

// One table into the engine in the output mode; nothing when it could not be made.
shell::ExcelResult exportTable(shell::Session& session, shell::CExportTableToExcel& excel,
                               const std::optional<FormTable>& table, bool cellByCell);
// The tables into the engine's blocks in their order, cell by cell.
shell::ExcelResult exportTables(shell::Session& session, shell::CExportTableToExcel& excel,
                                const std::vector<FormTable>& tables);
// False, after kBalancesMessage, outside the inventory layout.
bool inInventoryLayout(shell::Session& session, const PrintFormsPreparation& p);

}  // namespace vorn::materials::fixedassets::form_rows
