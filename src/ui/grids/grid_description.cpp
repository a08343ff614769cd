/*
 * Turns the text forms of a grid's columns into values: a row of cells into a GridColumn, a column
 * name into its number and back, and an order into terms and then into ORDER BY text. Text that
 * does not fit raises no error: it leaves a default, gives 0 or is left out. orderSql builds on
 * orderTerms, so the fields that reach the SQL have passed the pattern for field names.
 */
#include "ui/grids/grid_description.h"

#include "platform/db/database.h"

#include <QRegularExpression>

namespace vorn::grids {

namespace {

// Counts cells from 1, as the description does, so n must be at least 1; a row with fewer than n
// cells gives an empty text.
QString cell(const QStringList& cells, int n) {
    return n <= cells.size() ? cells[n - 1].trimmed() : QString();
}

// Tries the RGB form, then a plain number, then a palette name; anything else gives no rule, just
// as an empty cell does.
std::optional<ColourRule> colourCell(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression rgb(
        QStringLiteral("^rgb\\s*\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (auto m = rgb.match(text); m.hasMatch()) {
        return ColourRule::rgb(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    bool number = false;
    const int value = text.toInt(&number);
    if (number) {
        return ColourRule(ColourNumber{value});
    }
    // "this.parent.color_gr1" and "color_gr1" both name the palette colour.
    const QString name = text.section(QLatin1Char('.'), -1).toLower();
    static const std::pair<const char*, PaletteColour> names[] = {
        {"back_color", PaletteColour::back_color}, {"lock_color", PaletteColour::lock_color},
        {"color_gr1", PaletteColour::color_gr1},   {"color_gr2", PaletteColour::color_gr2},
        {"color_gr3", PaletteColour::color_gr3},   {"color_sel", PaletteColour::color_sel}};
    for (const auto& [n, colour] : names) {
        if (name == QLatin1String(n)) {
            return ColourRule(colour);
        }
    }
    return std::nullopt;
}

CellAlignment alignmentCell(const QString& text) {
    if (text == QLatin1String("0")) {
        return CellAlignment::Left;
    }
    if (text == QLatin1String("1")) {
        return CellAlignment::Right;
    }
    if (text == QLatin1String("2")) {
        return CellAlignment::Centre;
    }
    return CellAlignment::Automatic;
}

}  // namespace

GridColumn GridColumn::fromCells(const QStringList& cells) {
    GridColumn c;
    c.field = cell(cells, 1);
    // A caption of blanks alone counts as empty, and a non-empty one proves that cells[1] exists.
    c.caption = cell(cells, 2).isEmpty() ? QString() : cells[1];  // captions keep their blanks
    bool ok = false;
    const int width = cell(cells, 3).toInt(&ok);
    // An empty or non-numeric cell leaves width unset, which keeps it apart from a given 0.
    if (ok) {
        c.width = width;
    }
    c.order = cell(cells, 4);
    // Any text but blanks sets a flag like this one, so a 0 in the cell sets it too.
    c.searchable = !cell(cells, 5).isEmpty();
    c.filterMask = cell(cells, 6);
    c.alignment = alignmentCell(cell(cells, 7));
    c.format = cell(cells, 8);
    c.displayMask = cell(cells, 9);
    c.negativeInRed = !cell(cells, 10).isEmpty();
    c.backColour = colourCell(cell(cells, 11));
    c.textColour = colourCell(cell(cells, 13));
    c.noValueFilter = !cell(cells, 16).isEmpty();
    c.valueFilterField = cell(cells, 17);
    c.hidden = !cell(cells, 18).isEmpty();
    c.hostMenu = cell(cells, 19);
    return c;
}

// Column12 gives 12; Column12a does not match and gives 0, as does a number too big for an int.
int columnNumber(const QString& columnName) {
    static const QRegularExpression re(QStringLiteral("^column(\\d+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(columnName.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString columnName(int column) {
    return QStringLiteral("Column") + QString::number(column);
}

std::vector<OrderTerm> orderTerms(const QString& order) {
    static const QRegularExpression item(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(asc|desc))?$"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<OrderTerm> terms;
    for (const QString& part : order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto m = item.match(part.trimmed());
        if (m.hasMatch()) {
            // Without a direction the second capture is empty, and so the term is ascending.
            terms.push_back({m.captured(1), m.captured(2).compare(QLatin1String("desc"),
                                                                  Qt::CaseInsensitive) == 0});
        }
    }
    return terms;
}

// The order datdok,summa desc becomes vorder(datdok), vorder(summa) DESC, with the names quoted.
// An empty result must not be put after ORDER BY, which needs at least one term.
QString orderSql(const QString& order) {
    QStringList sql;
    for (const OrderTerm& t : orderTerms(order)) {
        // The key made once per row sorts a large cursor much faster than the collation,
        // which a sort would call for every comparison.
        sql << QStringLiteral("vorder(%1)").arg(db::Database::quoteName(t.field)) +
                   (t.descending ? QStringLiteral(" DESC") : QString());
    }
    return sql.join(QStringLiteral(", "));
}

}  // namespace vorn::grids
