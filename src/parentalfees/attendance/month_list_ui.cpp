#include "parentalfees/attendance/month_list_ui.h"

#include "platform/ui/ui.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/left_checks_ui.h"
#include "ui/controls/number_mask.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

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

// A number with decimals may have its thousands grouped by blanks (also non-breaking), as an
// amount copied from a statement has them: they are passed over, and the digits are counted
// without them. A whole number takes digits only.
class NumberValidator : public QValidator {
public:
    NumberValidator(int decimals, bool signedToo, QObject* parent,
                    std::optional<CellFigure> cell = std::nullopt)
        : QValidator(parent), groups_(decimals > 0), cell_(cell) {
        const QString sign = signedToo ? QStringLiteral("-?") : QString();
        pattern_.setPattern(
            decimals > 0 ? QStringLiteral("^%1\\d{0,9}([.,]\\d{0,%2})?$").arg(sign).arg(decimals)
                         : QStringLiteral("^%1\\d{0,9}$").arg(sign));
    }
    State validate(QString& input, int&) const override {
        QString bare = input;
        if (groups_) {
            bare.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
        }
        if (pattern_.match(bare).hasMatch()) {
            return Acceptable;
        }
        // A cell of decimals also takes whole a number pasted as the list reads it ("1.234,56",
        // a copied cell's line break at its end), which the keys alone could not type.
        return cell_ && groups_ && !input.contains(QLatin1Char('-')) &&
                       readCell(*cell_, input).number
                   ? Acceptable
                   : Invalid;
    }

private:
    QRegularExpression pattern_;
    bool groups_;
    std::optional<CellFigure> cell_;
};

}  // namespace

void numberField(QLineEdit* field, int decimals, bool signedToo) {
    field->setValidator(new NumberValidator(decimals, signedToo, field));
    field->setAlignment(Qt::AlignRight);
}

std::optional<Money> amountIn(const QLineEdit& field) {
    const controls::NumberMask mask(controls::kAmountMask);
    const auto number = mask.parse(field.text());
    if (!number) {
        return std::nullopt;
    }
    return Money::fromUnits(number->rescaled(Money::kScale).units);
}

std::optional<Money> typedAmount(const QLineEdit& field, ui::Ui& ui) {
    const controls::NumberMask mask(controls::kAmountMask);
    const auto read = mask.read(field.text());
    if (!read.number) {
        ui.messageBox(mask.refusalText(read.refusal, field.text()), ui::kOk | ui::kIconExclamation,
                      QStringLiteral("Предупреждение:"));
        return std::nullopt;
    }
    return Money::fromUnits(read.number->rescaled(Money::kScale).units);
}

void checkAmountWhenLeft(controls::LeftChecks& checks, QLineEdit& field, ui::Ui& ui,
                         std::function<void(const Money&)> take) {
    checks.add(&field, [&field, &ui, take = std::move(take)] {
        const auto amount = typedAmount(field, ui);
        if (!amount) {
            return false;
        }
        take(*amount);
        return true;
    });
}

void showAmount(QLineEdit& field, const Money& amount) {
    if (!field.hasFocus() || amountIn(field)) {
        field.setText(amount.toString());
    }
}

NumberCells::NumberCells(std::map<int, CellFigure> figuresByColumn, QObject* parent)
    : QStyledItemDelegate(parent), figures_(std::move(figuresByColumn)) {}

QWidget* NumberCells::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    auto it = figures_.find(index.column());
    if (it == figures_.end()) {
        return nullptr;
    }
    auto* editor = new QLineEdit(parent);
    editor->setValidator(new NumberValidator(cellDecimals(it->second), false, editor, it->second));
    editor->setAlignment(Qt::AlignRight);
    if (cellDecimals(it->second) == 0) {
        controls::refuseNonDigitPastes(*editor);
    }
    (void)option;
    return editor;
}

}  // namespace vorn::parentalfees
