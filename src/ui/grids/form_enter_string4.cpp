/*
 * Decides what a one-line entry starts with and what it gives back. The constructor reads the
 * variant and, for an edit, fetches the stored text of one row by its key; cmdOk later uses the
 * same table, columns and key to write the text back. The database is held by reference and must
 * outlive the form.
 */
#include "ui/grids/form_enter_string4.h"

#include "platform/db/database.h"
#include "ui/controls/placement.h"
#include "ui/grids/form_enter_string.h"
#include "ui/grids/grid_sql.h"

namespace vorn::grids {
namespace {

// A text key is bound as text and any other as its number, so that the comparison with the key
// column is made in the key's own type.
db::Value keyValue(const XValue& id) {
    if (id.isText()) {
        return id.text();
    }
    return id.number();
}

QString textOf(const XValue& v) {
    return v.isText() ? v.text() : QString();
}

}  // namespace

form_enter_string4::form_enter_string4(db::Database& db, const XValue& lActivID,
                                       const XValue& lOpenVariant, const XValue& lLeft,
                                       const XValue& lTop, const XValue& lVar1, const XValue& lVar2,
                                       const XValue& lVar3, const XValue& lValString)
    : db_(db),
      id_(lActivID),
      table_(textOf(lVar1).trimmed()),
      keyColumn_(textOf(lVar2).trimmed()),
      textColumn_(textOf(lVar3).trimmed()) {
    const QString variant = textOf(lOpenVariant).trimmed();
    // The comparison heeds case but not edge blanks: " E " edits, while "e" is plain entry.
    refused_ = variant == QLatin1String("N");
    edit_ = variant == QLatin1String("E");
    // The top alone decides whether there is a point: a top without a left gives a left of 0, and
    // a left without a top is dropped.
    if (const auto top = placedCoordinate(lTop)) {
        point_ = QPoint(placedCoordinate(lLeft).value_or(0), *top);
    }
    // Table and column names become part of the SQL text, because only values can be bound to a
    // "?"; unless all three pass the check, the query is not sent.
    if (edit_ && isPlainName(table_) && isPlainName(keyColumn_) && isPlainName(textColumn_)) {
        auto stored = db_.query(
            QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 WHERE %3 = ? ORDER "
                           "BY rowid LIMIT 1")
                .arg(quotedField(textColumn_), quotedField(table_), quotedField(keyColumn_)),
            {keyValue(id_)});
        if (stored && stored->size() > 0) {
            initial_ = (*stored)[0][0].text();
        }
    }
    // The caller's text wins in entry mode too. It is tested untrimmed, so a single blank already
    // replaces the stored text.
    if (!textOf(lValString).isEmpty()) {
        initial_ = textOf(lValString);
    }
}

std::optional<QPoint> form_enter_string4::place(QSize window, QSize mainWindow) const {
    if (!point_) {
        return std::nullopt;
    }
    return controls::placeNear(*point_, 10, 8, window, mainWindow);
}

void form_enter_string4::cmdOk(const QString& text) {
    if (!edit_) {
        // An empty text is still an answer here: m_return_value then holds an empty string, which
        // differs from the nothing left by Esc.
        m_return_value = text;
        return;
    }
    // A name is kept without its edge blanks, as a new template's is; a blank one renames
    // nothing and, as after Esc, gives nothing back.
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        return;
    }
    if (isPlainName(table_) && isPlainName(keyColumn_) && isPlainName(textColumn_)) {
        db_.update(table_, {{textColumn_, name}}, quotedField(keyColumn_) + QStringLiteral(" = ?"),
                   {keyValue(id_)});
    }
    m_return_value = id_;
}

}  // namespace vorn::grids
