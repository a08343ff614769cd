#pragma once

// The print of a refund request (m_print of its editor): one of three workbooks of the
// Treasury's form 0531803, chosen in a list that remembers the organisation's last choice,
// filled through the template engine and shown.

#include "shell/services/xvalue.h"
#include "treasury/refunds/form_zv_docum.h"

#include <QString>
#include <QStringList>

#include <array>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

class RefundPrint {
public:
    static inline const QString kListKey = QStringLiteral("ZV_Шаблон_печати");
    static const QStringList kForms;
    static const std::array<QString, 3> kTemplates;
    static constexpr int kTagCount = 38;
    // The signing date as the form writes it: «"05" марта 2024г.».
    static inline const QString kSigningMask = QStringLiteral("\"d0\" MM2 YYг.");

    explicit RefundPrint(shell::Session& session) : session_(session) {}

    // True when it printed or found no request; false when the key is no number or the
    // choice of the form was cancelled.
    bool m_print(const shell::XValue& key);

    // The text tags 1 to 38 of a request (index 0 unused; an empty text is left unset).
    std::array<QString, kTagCount + 1> tags(const RefundRequest& r) const;

    // The workbook the last print saved, empty when none.
    const QString& savedFile() const { return saved_; }

private:
    QString requisitesName(std::int64_t key) const;
    QString requisitesField(std::int64_t key, const QString& field) const;

    shell::Session& session_;
    QString saved_;
};

}  // namespace vorn::treasury
