#include "ui/grids/grid_sql.h"

#include "platform/db/database.h"

namespace vorn::grids {

bool isPlainName(QStringView name) {
    if (name.isEmpty() || name.front().isDigit()) {
        return false;
    }
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) {
            return false;
        }
    }
    return true;
}

QString quotedField(const QString& field, const QString& table) {
    const QString f = db::Database::quoteName(field);
    return table.isEmpty() ? f : db::Database::quoteName(table) + QLatin1Char('.') + f;
}

std::optional<FieldExpression> parseFieldExpression(const QString& text, const QString& qualifier) {
    FieldExpression out;
    QStringList pieces;
    QString current;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char('+')) {
            pieces << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!quote.isNull()) {
        return std::nullopt;
    }
    pieces << current.trimmed();
    QStringList sql;
    for (const QString& piece : pieces) {
        const bool quoted =
            piece.size() >= 2 &&
            (piece.front() == QLatin1Char('\'') || piece.front() == QLatin1Char('"')) &&
            piece.back() == piece.front();
        if (quoted) {
            if (sql.isEmpty()) {
                return std::nullopt;  // the list is sorted by the first piece: a field
            }
            sql << QStringLiteral("?");
            out.args.push_back(piece.mid(1, piece.size() - 2));
        } else if (isPlainName(piece)) {
            if (out.sortField.isEmpty()) {
                out.sortField = piece;
            }
            // A field of another type is turned into text, as the program joins texts.
            sql << QStringLiteral("CAST(%1 AS TEXT)").arg(quotedField(piece, qualifier));
        } else {
            return std::nullopt;
        }
    }
    out.sql = sql.join(QStringLiteral(" || "));
    return out;
}

}  // namespace vorn::grids
