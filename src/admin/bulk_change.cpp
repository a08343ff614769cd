#include "admin/bulk_change.h"

#include "platform/ui/ui.h"

namespace vorn::admin {

BulkChange::BulkChange(db::Database& db, shell::cls_Error& error, ui::Ui& ui)
    : ui_(ui), alone_(db, error, ui) {
    if (alone_.passed()) {
        rewrite_.emplace(db);
    }
}

BulkChange::~BulkChange() {
    // The transaction ends before the database is given back to shared use.
    rewrite_.reset();
}

bool BulkChange::commit(const QString& text) {
    if (!passed() || !rewrite_->commit()) {
        rewrite_.reset();
        return false;
    }
    rewrite_.reset();
    if (!text.isEmpty()) {
        ui_.messageBox(text, ui::kIconInformation, QStringLiteral(" Информация"));
    }
    return true;
}

void BulkChange::rollback() {
    rewrite_.reset();
}

}  // namespace vorn::admin
