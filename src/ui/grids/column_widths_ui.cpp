#include "ui/grids/column_widths_ui.h"

#include "ui/controls/number_mask.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace vorn::grids {

namespace {
const int kWidestValue = 220;
const int kRowsMeasured = 200;

// A code, an account or a code text of the journals (digits, blanks, dots): it is read whole
// or not at all, so no width cap applies to it.
bool isCode(const QString& text) {
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digit = true;
        } else if (c.isLetter()) {
            return false;
        }
    }
    return digit;
}
}  // namespace

int readableWidth(const QTableView& view, int column, int declared, const QString& numberMask) {
    // The cell's own margins and the grid line, as the view lays out its texts.
    const int margin =
        2 * view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 8;
    // Names count up to the width of a long code or account; a long name is not widened
    // past that, it has its full-name box. Codes count whole.
    int values = 0;
    int codes = 0;
    if (QAbstractItemModel* model = view.model()) {
        // The rows the view has read so far, or its first page; a grid reads more as it
        // scrolls.
        if (model->rowCount() == 0 && model->canFetchMore({})) {
            model->fetchMore({});
        }
        const int rows = std::min(model->rowCount(), kRowsMeasured);
        for (int r = 0; r < rows; ++r) {
            const QString text = model->index(r, column).data().toString();
            const int w = view.fontMetrics().horizontalAdvance(text) + margin;
            int& widest = isCode(text) ? codes : values;
            widest = std::max(widest, w);
        }
    }
    values = std::max(std::min(values, kWidestValue), codes);
    int width = std::max({declared, view.horizontalHeader()->sectionSizeHint(column), values});
    if (!numberMask.isEmpty()) {
        // The mask's widest number: every place a digit, and the room of a minus sign.
        QString widest = controls::NumberMask(numberMask).pattern();
        widest.replace(QLatin1Char('9'), QLatin1Char('8')).replace(QLatin1Char('.'), u',');
        width = std::max(width, view.fontMetrics().horizontalAdvance(u'-' + widest) + margin);
    }
    return width;
}

void fitReadable(QTableView& view, int column, int declared, const QString& numberMask) {
    view.setColumnWidth(column, readableWidth(view, column, declared, numberMask));
}

}  // namespace vorn::grids
