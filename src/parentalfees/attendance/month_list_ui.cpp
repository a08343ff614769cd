#include "parentalfees/attendance/month_list_ui.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vorn::parentalfees {

void fillGroups(QComboBox* box, const std::vector<GroupChoice>& groups,
                std::optional<std::int64_t> chosen) {
    const QSignalBlocker quiet(box);
    box->clear();
    int current = -1;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        box->addItem(groups[i].name);
        if (chosen && groups[i].key == *chosen) {
            current = int(i);
        }
    }
    box->setCurrentIndex(current);
}

std::optional<std::int64_t> groupAt(const std::vector<GroupChoice>& groups, int index) {
    if (index < 0 || index >= int(groups.size())) {
        return std::nullopt;
    }
    return groups[std::size_t(index)].key;
}

namespace {

QValidator* numberValidator(int decimals, bool signedToo, QObject* parent) {
    const QString sign = signedToo ? QStringLiteral("-?") : QString();
    const QString pattern =
        decimals > 0 ? QStringLiteral("^%1\\d{0,9}([.,]\\d{0,%2})?$").arg(sign).arg(decimals)
                     : QStringLiteral("^%1\\d{0,9}$").arg(sign);
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

}  // namespace

void numberField(QLineEdit* field, int decimals, bool signedToo) {
    field->setValidator(numberValidator(decimals, signedToo, field));
    field->setAlignment(Qt::AlignRight);
}

NumberCells::NumberCells(std::map<int, int> decimalsByColumn, QObject* parent)
    : QStyledItemDelegate(parent), decimals_(std::move(decimalsByColumn)) {}

QWidget* NumberCells::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    auto it = decimals_.find(index.column());
    if (it == decimals_.end()) {
        return nullptr;
    }
    auto* editor = new QLineEdit(parent);
    numberField(editor, it->second);
    (void)option;
    return editor;
}

}  // namespace vorn::parentalfees
