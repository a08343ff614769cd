#include "parentalfees/attendance/month_cells.h"

namespace vorn::parentalfees {

int cellDecimals(CellFigure figure) {
    switch (figure) {
        case CellFigure::Coefficient:
            return 4;
        case CellFigure::Days:
            return 0;
        case CellFigure::Hours:
        case CellFigure::Amount:
            break;
    }
    return 2;
}

CellReading readCell(CellFigure figure, const QString& typed) {
    struct Column {
        const char* mask;
        const char* empty;
    };
    static const Column kColumns[] = {
        {"999 999 999.9999", "Введите коэффициент оплаты."},
        {"999999999", "Введите количество дней."},
        {"999 999 999 999.99", "Введите количество часов."},
        {"999 999 999 999.99", "Введите сумму."},
    };
    const Column& column = kColumns[int(figure)];
    if (typed.trimmed().isEmpty()) {
        return {std::nullopt, QString::fromUtf8(column.empty)};
    }
    const controls::NumberMask mask(QString::fromLatin1(column.mask));
    const auto read = mask.read(typed);
    if (!read.number) {
        return {std::nullopt, mask.refusalText(read.refusal, typed)};
    }
    if (figure != CellFigure::Amount && read.number->units < 0) {
        return {
            std::nullopt,
            QStringLiteral("В это поле вводится число не меньше нуля: «%1».").arg(typed.trimmed())};
    }
    return {read.number, {}};
}

}  // namespace vorn::parentalfees
