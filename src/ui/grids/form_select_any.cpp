/*
 * Builds one SELECT over one or two tables, opens the selection list on it and hands back the
 * chosen first column. Names are checked before they enter the SQL text, while values travel as
 * bound arguments. The constructor does all the reading and picks the starting row; cmdOk then
 * only copies the selected row into result.
 */
#include "ui/grids/form_select_any.h"

namespace vorn::grids {

// Numbers and money count, and a fraction is cut: 12.7 gives 12, 0 gives 0, and -1 or a text gives
// nothing.
std::optional<int> placedFromZero(const XValue& v) {
    if ((v.isNumber() || v.kind() == XValue::Kind::Money) && v.number() >= 0) {
        return int(v.number());
    }
    return std::nullopt;
}

form_select_any::form_select_any(db::Database& db, const XValue& value, const XValue& left,
                                 const XValue& top, const QString& firstField,
                                 const QString& firstTable, const QString& secondField,
                                 const QString& secondTable, const QString& linkField,
                                 const SqlCondition& condition, const XValue& caption,
                                 SelectAnyResult start)
    : result(std::move(start)),
      list_(db),
      caption_(caption.isText() ? caption.text() : QString()),
      left_(placedFromZero(left)),
      top_(placedFromZero(top)) {
    // A second field without a second table is read from the first table, with no join.
    const bool joined = !secondField.isEmpty() && !secondTable.isEmpty();
    // Columns carry a table prefix only in a join, where both tables may have a column of the same
    // name.
    const QString first = joined ? firstTable : QString();
    const std::optional<FieldExpression> expr = parseFieldExpression(firstField, first);
    const bool namesOk = expr && isPlainName(firstTable) &&
                         (secondField.isEmpty() || isPlainName(secondField)) &&
                         (!joined || (isPlainName(secondTable) && isPlainName(linkField)));
    QStringList columns = {QStringLiteral("c1")};
    QString sql;
    db::Args args;
    if (namesOk) {
        args = expr->args;
        const QString sort = quotedField(expr->sortField, first);
        // The blank in front sets the text off from the cell's edge; cmdOk trims it away again.
        QString select = QStringLiteral("' ' || %1 AS c1").arg(expr->sql);
        QString from = quotedField(firstTable);
        if (!secondField.isEmpty()) {
            columns << QStringLiteral("c2");
            const QString second =
                joined ? quotedField(secondField, secondTable) : quotedField(secondField);
            // coalesce turns NULL into an empty text; without it the whole concatenation would be
            // NULL, as for a row that finds no partner in the LEFT JOIN.
            select += QStringLiteral(", ' ' || coalesce(CAST(%1 AS TEXT), '') AS c2").arg(second);
            if (joined) {
                from +=
                    QStringLiteral(" LEFT JOIN %1 ON %2 = %3")
                        .arg(quotedField(secondTable), sort, quotedField(linkField, secondTable));
            }
        }
        // The sort field rides along, so that the distinct rows can be ordered by it.
        sql = QStringLiteral("SELECT DISTINCT %1, %2 AS s FROM %3").arg(select, sort, from);
        if (!condition.isEmpty()) {
            sql += QStringLiteral(" WHERE ") + condition.sql;
            // The condition's arguments go after those of the expression, because its placeholders
            // stand in the WHERE, behind the ones in the SELECT.
            args.insert(args.end(), condition.args.begin(), condition.args.end());
        }
        sql += QStringLiteral(" ORDER BY s");
    } else {
        // When a name fails the check, the list still opens with its column c1 but has no rows.
        sql = QStringLiteral("SELECT '' AS c1 WHERE 0");
    }
    // Both layouts add up to the same width: 580, or 180 + 400.
    widths_ = columns.size() == 1 ? std::vector<int>{580} : std::vector<int>{180, 400};
    list_.open(sql, args, columns);
    const QString wanted = value.isText() ? value.text().trimmed() : QString();
    const int row = wanted.isEmpty() ? -1 : list_.findRow(0, wanted);
    // A search that finds row 4 selects 4; an empty or unknown value falls back to row 0, the
    // first.
    list_.select(row >= 0 ? row : 0);
}

bool form_select_any::cmdOk() {
    // Without a selected row, result keeps the values it started with.
    if (list_.selected() < 0) {
        return false;
    }
    result.m_Flag_SelectAny = true;
    result.m_String_SelectAny = list_.text(list_.selected(), 0).trimmed();
    return true;
}

}  // namespace vorn::grids
