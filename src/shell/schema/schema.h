#pragma once

#include "platform/db/catalog.h"

namespace vorn::shell::schema {

// The catalog of every table the system keeps. Each group of tables is declared in a file
// of its own (schema/tables_*.cpp) and added here.
const db::Catalog& catalog();

// The layouts of the temporary tables that forms fill and show (`Database::createCursor`),
// declared once like the tables.
const db::Catalog& cursorLayouts();

// A text column whose width the layouts leave open: 254 characters, the most that a
// character field of the free tables that the system exchanges can hold.
db::Column openText(const QString& name);

// The most characters that a text column of the catalog stores; 0 when the column is no
// text column of a known table.
int textWidth(QStringView table, QStringView column);

// The groups; each adds its tables to the catalog.
void addAdminTables(db::Catalog& catalog);
void addReferenceTables(db::Catalog& catalog);
void addClassificationTables(db::Catalog& catalog);
void addDocumentTables(db::Catalog& catalog);
void addPrintFormTables(db::Catalog& catalog);
void addBudgetTables(db::Catalog& catalog);
void addMaterialTables(db::Catalog& catalog);
void addTreasuryTables(db::Catalog& catalog);
void addContractTables(db::Catalog& catalog);
void addParentalFeeTables(db::Catalog& catalog);
void addParentalFeeMovementTables(db::Catalog& catalog);
void addLogTables(db::Catalog& catalog);
void addCursorLayouts(db::Catalog& catalog);

}  // namespace vorn::shell::schema
