#include "admin/exclusive_test.h"

#include "admin/maintenance_frame.h"
#include "platform/ui/ui.h"

namespace vorn::admin {

const QString kBusyText = QStringLiteral(
    "База занята !!!\r\rчтобы выполнить данную операцию - нужно выйти из программы на всех "
    "клиентских машинах.");

ExclusiveUseTest::ExclusiveUseTest(db::Database& db, shell::cls_Error& error, ui::Ui& ui) {
    {
        QuietFrame quiet(db, error);
        alone_ = std::make_unique<db::ExclusiveUse>(db);
    }
    if (!alone_->isHeld()) {
        alone_.reset();
        ui.messageBox(kBusyText, ui::kIconExclamation, QStringLiteral(" Ошибка"));
    }
}

}  // namespace vorn::admin
