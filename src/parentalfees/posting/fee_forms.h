#pragma once

// The names under which the posting windows are opened, and the words of their calls.

#include <QString>

namespace vorn::parentalfees {

struct FeeForms {
    static inline const QString kAccrual = QStringLiteral("form_rod_plata_nachisl_doc");
    static inline const QString kPayment = QStringLiteral("form_rod_plata_viplata_doc");
    static inline const QString kWriteOff = QStringLiteral("Списание");
    static inline const QString kBatches = QStringLiteral("Группа");
};

}  // namespace vorn::parentalfees
