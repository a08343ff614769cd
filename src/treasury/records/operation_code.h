#pragma once

// The expenditure code of an operation as the Treasury documents store it: the chief
// administrator, section, target article, expenditure kind and economic article run together,
// each part without blanks and an empty one given as zeros of its width (the administrator as
// `emptyChapter`), so that a code read back cuts into the same parts.

#include <QString>

namespace vorn::treasury {

QString operationBudgetCode(const QString& statadm, const QString& razdel, const QString& cstat,
                            const QString& vrash, const QString& stat, int sizeCstat,
                            const QString& emptyChapter = QStringLiteral("000"));

}  // namespace vorn::treasury
