/*
 * Turns a caller's array into rows of text for a chooser and keeps track of the selected row. The
 * constructor parses the column list, then writes the cells through m_addlist, which formats them
 * with listValueText. Row numbers in the list equal those in the array, because filling starts at
 * the first row and stops rather than skips.
 */
#include "ui/panels/tmp_forma_list_select.h"

#include "platform/ui/ui.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vorn::panels {

namespace {

// The leading whole number of an item's part, as the list is read: 0 when it
// starts with no digit.
int leadingNumber(QStringView text) {
    // The limit is tested before each further digit, so n can't overflow: "1234567" stops at
    // 123456. "12a" gives 12.
    int n = 0;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9' || n > 100000) {
            break;
        }
        n = n * 10 + (ch.unicode() - u'0');
    }
    return n;
}

// A number above 0 as the row or column of m_addlist, or 0.
int position(const XValue& v) {
    // Fractions are cut, so 2.9 is position 2, while 0.5 counts as not given.
    return isNumeric(v) && v.number() >= 1 ? int(v.number()) : 0;
}

}  // namespace

std::vector<ListColumn> parseListColumns(const XValue& columnList) {
    if (isNumeric(columnList)) {
        const int n = int(columnList.number());
        return {{n > 0 ? n : 1, 0}};
    }
    std::vector<ListColumn> columns;
    if (columnList.isText()) {
        static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
        for (const QString& item : columnList.text().split(separators, Qt::SkipEmptyParts)) {
            const qsizetype dash = item.indexOf(QLatin1Char('-'));
            // "3-15,x,4" gives {3,15}, {1,0}, {4,0}: a part without leading digits falls back to
            // column 1 or width 0. "-5" has an empty column part and gives {1,5}.
            const int n =
                leadingNumber(dash < 0 ? QStringView(item) : QStringView(item).left(dash));
            const int w = dash < 0 ? 0 : leadingNumber(QStringView(item).mid(dash + 1));
            columns.push_back({n > 0 ? n : 1, w > 0 ? w : 0});
        }
    }
    // The result is never empty, which the ListSelectState constructor relies on when it takes
    // front().
    if (columns.empty()) {
        columns.push_back({1, 0});
    }
    return columns;
}

QString listValueText(const XValue& value, int width) {
    QString text;
    if (value.isText()) {
        text = value.text();
    } else if (isNumeric(value)) {
        const double n = value.number();
        // Below 1e15 a whole double converts to qint64 exactly; larger ones take the fixed-point
        // branch.
        if (n == std::trunc(n) && std::fabs(n) < 1e15) {
            text = QString::number(qint64(n));
        } else {
            text = QString::number(n, 'f', 10);
            // 2.5 goes from "2.5000000000" to "2,5". The loop ends at the point at the latest, so
            // zeros of the whole part survive, and a point left bare is dropped next.
            while (text.endsWith(QLatin1Char('0'))) {
                text.chop(1);
            }
            if (text.endsWith(QLatin1Char('.'))) {
                text.chop(1);
            }
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        }
    } else if (value.isDate()) {
        // The program's short date form; the empty date keeps its separators.
        text = value.date().isValid() ? value.date().toString(QStringLiteral("dd/MM/yy"))
                                      : QStringLiteral("  /  /  ");
    } else if (value.isLogical()) {
        text = value.logical() ? QStringLiteral("да ") : QStringLiteral("нет");
    } else {
        text = QStringLiteral(" --- ");
    }
    // The last argument also cuts longer texts: at width 4, "ab" gains two blanks and "abcdef"
    // becomes "abcd".
    if (width > 0) {
        text = text.leftJustified(width, QLatin1Char(' '), true);
    }
    return text;
}

ListSelectState::ListSelectState(const ListArray& array, const XValue& columnList,
                                 const XValue& heading, const XValue& caption) {
    if (heading.isText() && !heading.text().isEmpty()) {
        heading_ = heading.text();
    }
    if (caption.isText() && !caption.text().isEmpty()) {
        caption_ = caption.text();
    }
    const std::vector<ListColumn> columns = parseListColumns(columnList);
    columnCount_ = int(columns.size());
    const int first = columns.front().column;
    // The first row too short for the first listed column ends the list, even if longer rows
    // follow.
    for (std::size_t r = 0; r < array.size() && int(array[r].size()) >= first; ++r) {
        const std::vector<XValue>& row = array[r];
        // Given no row, this call appends one, so rowCount() below names the row just added.
        m_addlist(row[first - 1], columns.front().width);
        for (int c = 1; c < columnCount_; ++c) {
            const ListColumn& item = columns[c];
            // A row shorter than a listed column shows that cell as a value of no kind.
            const XValue cell = item.column <= int(row.size()) ? row[item.column - 1] : XValue();
            // Cells go by their place in the column list, not in the array: with "3,1", array
            // column 3 lands in list column 1.
            m_addlist(cell, item.width, rowCount(), c + 1);
        }
    }
    // Refused when the list is empty, which leaves selected_ at 0.
    m_item_select(1);
}

std::optional<ListSelectState> ListSelectState::open(ui::Ui& ui, const ListArray* array,
                                                     const XValue& columnList,
                                                     const XValue& heading, const XValue& caption) {
    if (!array) {
        ui.messageBox(QStringLiteral("!!! Введите имя массива !!!"), ui::kIconStop,
                      QStringLiteral("Ошибка:"));
        return std::nullopt;
    }
    return std::optional<ListSelectState>(std::in_place, *array, columnList, heading, caption);
}

int ListSelectState::m_addlist(const XValue& value, const XValue& width, const XValue& row,
                               const XValue& column) {
    const QString text = listValueText(value, isNumeric(width) ? int(width.number()) : 0);
    int r = position(row);
    // A column given without a row is ignored, and the text starts a new row in column 1.
    const int c = r > 0 ? std::max(position(column), 1) : 1;
    if (r == 0) {
        rows_.emplace_back();
        r = rowCount();
    } else if (rowCount() < r) {
        // Writing to row 5 of a list of 2 also creates rows 3 and 4, without texts.
        rows_.resize(r);
    }
    QStringList& target = rows_[r - 1];
    while (target.size() < c) {
        target.append(QString());
    }
    target[c - 1] = text;
    return int(text.size());
}

bool ListSelectState::m_item_select(const XValue& row) {
    // The range is tested before the fraction is cut: with 3 rows, 3.5 is refused but 2.7 selects
    // row 2.
    if (!isNumeric(row) || row.number() < 1 || row.number() > rowCount()) {
        return false;
    }
    selected_ = int(row.number());
    return true;
}

// Padding blanks count too, since the stored texts are already padded to their widths.
int ListSelectState::longestRow() const {
    qsizetype longest = 0;
    for (const QStringList& row : rows_) {
        qsizetype length = 0;
        for (const QString& text : row) {
            length += text.size();
        }
        longest = std::max(longest, length);
    }
    return int(longest);
}

}  // namespace vorn::panels
