#include "shell/schema/schema.h"

namespace vorn::shell::schema {

db::Column openText(const QString& name) {
    return db::col::C(name, 254);
}

const db::Catalog& catalog() {
    static const db::Catalog c = [] {
        db::Catalog c;
        addAdminTables(c);
        addReferenceTables(c);
        addClassificationTables(c);
        addDocumentTables(c);
        addPrintFormTables(c);
        addBudgetTables(c);
        addMaterialTables(c);
        addTreasuryTables(c);
        addContractTables(c);
        addParentalFeeTables(c);
        addParentalFeeMovementTables(c);
        addLogTables(c);
        return c;
    }();
    return c;
}

const db::Catalog& cursorLayouts() {
    static const db::Catalog c = [] {
        db::Catalog c;
        addCursorLayouts(c);
        return c;
    }();
    return c;
}

int textWidth(QStringView table, QStringView column) {
    const db::TableDef* t = catalog().find(table);
    const db::Column* c = t ? t->column(column) : nullptr;
    return c && c->type == db::ColumnType::Char ? c->width : 0;
}

}  // namespace vorn::shell::schema
