#pragma once

// The register of electric-grid objects (code 26), the register of objects leased out (code
// 24) and the statements of fixed assets received and disposed by documents (codes 8, 20 and
// 23) of the fixed-asset statement by places: their tables and their print.

#include "materials/fixedassets/printforms/register_forms.h"

namespace vorn::materials::fixedassets {

// Code 26: the item rows with both cards, by name and numbered; of the thirteen amount
// columns the month of `workingDate` holds the residual value.
std::optional<FormTable> gridObjectsRegister(db::Database& db, const PrintFormsPreparation& p,
                                             const QDate& workingDate);

// Code 24: the item rows leased out that are held at the period's end, by the directory's
// account and the name.
std::optional<FormTable> leaseRegister(db::Database& db, const PrintFormsPreparation& p);

// Codes 8, 20 and 23: the receipts and the disposals by documents of the last computation's
// period, of the items that moved in the statement.
struct MovementTables {
    FormTable receipts;
    FormTable disposals;
};
std::optional<MovementTables> movementByDocuments(db::Database& db, const PrintFormsPreparation& p,
                                                  const QString& code);

// The form of `code` (26, 24, 8, 20, 23) into the engine the dispatch made.
shell::ExcelResult printMovementForm(shell::Session& session, const QString& code,
                                     shell::CExportTableToExcel& excel,
                                     const PrintFormsPreparation& p);

}  // namespace vorn::materials::fixedassets
