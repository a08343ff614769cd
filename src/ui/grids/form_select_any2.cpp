/*
 * Lists the rows of a table by key and name and lets the user choose, edit, add or delete one. The
 * constructor builds the query and opens the list with the key as column 0, and choosing, editing
 * and deleting read the selected key from there through chosenKey. The outcome goes into result,
 * where the combination of flags tells the actions apart. Deleting works directly on the database
 * and then reloads the list.
 */
#include "ui/grids/form_select_any2.h"

#include "platform/db/database.h"
#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/schema/schema.h"

#include <cmath>

namespace vorn::grids {

form_select_any2::form_select_any2(db::Database& db, ui::Ui& ui, const XValue& value,
                                   const XValue& left, const XValue& top, const QString& keyField,
                                   const QString& firstField, const QString& firstTable,
                                   const QString& secondField, const QString& secondTable,
                                   const QString& linkField, const SqlCondition& condition,
                                   const std::vector<OrderTerm>& order, bool templateMode,
                                   SelectAny2Result start, EnterName enterName)
    : result(std::move(start)),
      db_(db),
      ui_(ui),
      list_(db),
      keyField_(keyField),
      nameField_(firstField),
      table_(firstTable),
      templateMode_(templateMode),
      enterName_(std::move(enterName)),
      left_(placedCoordinate(left)),
      top_(placedCoordinate(top)) {
    const bool joined = !secondField.isEmpty() && !secondTable.isEmpty();
    const QString first = joined ? firstTable : QString();
    bool namesOk = isPlainName(keyField) && isPlainName(firstField) && isPlainName(firstTable) &&
                   (secondField.isEmpty() || isPlainName(secondField)) &&
                   (!joined || (isPlainName(secondTable) && isPlainName(linkField)));
    // The sort fields go into the SQL text as well, so one that fails the check leaves the list
    // empty just as a bad table name does.
    for (const OrderTerm& t : order) {
        namesOk = namesOk && isPlainName(t.field);
    }
    QStringList columns = {QStringLiteral("k"), QStringLiteral("c1")};
    // This query returns no rows and stays in force unless all names pass; it has the same columns
    // k and c1, so the list can open on it.
    QString sql = QStringLiteral("SELECT 0 AS k, '' AS c1 WHERE 0");
    db::Args args;
    if (namesOk) {
        // The key is selected as it is stored, without the leading blank that the visible columns
        // get.
        QString select = QStringLiteral("%1 AS k, ' ' || coalesce(CAST(%2 AS TEXT), '') AS c1")
                             .arg(quotedField(keyField, first), quotedField(firstField, first));
        QString from = quotedField(firstTable);
        if (!secondField.isEmpty()) {
            columns << QStringLiteral("c2");
            const QString second =
                joined ? quotedField(secondField, secondTable) : quotedField(secondField);
            select += QStringLiteral(", ' ' || coalesce(CAST(%1 AS TEXT), '') AS c2").arg(second);
            if (joined) {
                // The LEFT JOIN keeps rows whose first field has no match in the second table;
                // their c2 then shows only the blank.
                from += QStringLiteral(" LEFT JOIN %1 ON %2 = %3")
                            .arg(quotedField(secondTable), quotedField(firstField, first),
                                 quotedField(linkField, secondTable));
            }
        }
        sql = QStringLiteral("SELECT %1 FROM %2").arg(select, from);
        if (!condition.isEmpty()) {
            sql += QStringLiteral(" WHERE ") + condition.sql;
            // The condition brings the only placeholders of this query, so its arguments are the
            // whole list.
            args = condition.args;
        }
        QStringList terms;
        for (const OrderTerm& t : order) {
            // The terms keep the caller's order: Name descending and then Code give ORDER BY Name
            // DESC, Code, with the names quoted. With no terms the ORDER BY is left out.
            terms << quotedField(t.field, first) +
                         (t.descending ? QStringLiteral(" DESC") : QString());
        }
        if (!terms.isEmpty()) {
            sql += QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
        }
    }
    // The width of 0 keeps the key column out of sight; the visible ones take 485, or 100 + 385.
    widths_ = columns.size() == 2 ? std::vector<int>{0, 485} : std::vector<int>{0, 100, 385};
    list_.open(sql, args, columns);
    const QString wanted = value.isText() ? value.text().trimmed() : QString();
    const int row = wanted.isEmpty() ? -1 : list_.findRow(0, wanted);
    list_.select(row >= 0 ? row : 0);
}

// Reads the key of the selected row into key. With no selection it returns false and leaves key
// alone, so callers must test the answer first. A key text that is not a number would come out as
// 0.
bool form_select_any2::chosenKey(double& key) {
    if (list_.selected() < 0) {
        return false;
    }
    key = list_.text(list_.selected(), 0).trimmed().toDouble();
    return true;
}

bool form_select_any2::cmdOk() {
    double key = 0;
    if (!chosenKey(key)) {
        return false;
    }
    // The key goes back with any fraction, while m_BtUpdate cuts it.
    result.m_Number_SelectAny = key;
    result.m_Flag_SelectAny = true;
    return true;
}

bool form_select_any2::m_BtUpdate() {
    double key = 0;
    if (!chosenKey(key)) {
        return false;
    }
    // trunc drops the fraction toward zero, so 17.9 becomes 17.
    result.m_Number_SelectAny = std::trunc(key);
    result.m_Flag_SelectAny = true;
    // Both flags set mean that an existing row is to be edited; m_BtAdd sets this one and clears
    // m_Flag_SelectAny.
    result.m_FlagString = true;
    return true;
}

// Asks for the name of a new template, starting from the last one in result or from kNewTemplate.
// The flags and the typed name are stored only when the entry was confirmed; the method returns
// true after a cancelled entry too.
bool form_select_any2::m_BtAdd() {
    if (result.m_NewString.isEmpty()) {
        result.m_NewString = kNewTemplate;
    }
    // A name longer than the table keeps is refused, not stored cut: the entry opens again on
    // the text typed.
    const int width = shell::schema::textWidth(table_, nameField_);
    EnterStringResult entry{false, result.m_NewString};
    do {
        entry =
            enterName_ ? enterName_(kNameCaption, {false, entry.m_NewString}) : EnterStringResult{};
        // The loop ends on a cancelled entry, on a column without a known width, or on a name that
        // fits. Blanks at the end are not counted: with a width of 50, 50 letters and 3 blanks
        // pass, while 51 letters bring the message and a new entry.
        if (!entry.m_Flag_Select || width <= 0 ||
            text::rightTrimmed(entry.m_NewString).size() <= width) {
            break;
        }
        ui_.messageBox(QStringLiteral("Имя шаблона не может быть длиннее %1 знаков.").arg(width),
                       ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
    } while (true);
    if (entry.m_Flag_Select) {
        result.m_Flag_SelectAny = false;
        result.m_FlagString = true;
        result.m_NewString = entry.m_NewString;
    }
    return true;
}

// Deletes the selected row after a confirmation. It returns true only when the row was deleted and
// the list reloaded; with no selection, a refusal, an answer other than yes or a failed statement
// it returns false and does not reload.
bool form_select_any2::cmdDelete() {
    double key = 0;
    if (!chosenKey(key)) {
        ui_.messageBox(QStringLiteral("Не выбрана запись для удаления"),
                       ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return false;
    }
    // Only these two tables are asked for ID_Org, and their names are compared without regard to
    // case.
    const bool templates =
        table_.compare(QLatin1String("RF_DocumTemplate"), Qt::CaseInsensitive) == 0 ||
        table_.compare(QLatin1String("RF_ZayvkaTemplate"), Qt::CaseInsensitive) == 0;
    // The same condition serves the check and the DELETE, so both address the row by the same
    // bound key.
    const QString where = quotedField(keyField_) + QStringLiteral(" = ?");
    if (templates) {
        // The common templates, of no organisation, stay.
        auto org = db_.scalar(
            QStringLiteral("SELECT ID_Org FROM %1 WHERE %2").arg(quotedField(table_), where),
            {key});
        // An ID_Org of 0 or below stops the deletion with a message; one of 12 goes on to the
        // question.
        if (org && org->integer() <= 0) {
            ui_.messageBox(QStringLiteral("Данная запись не может быть удалена"),
                           ui::kOk + ui::kIconInformation, QStringLiteral("Оповещение:"));
            return false;
        }
    }
    if (ui_.messageBox(QStringLiteral("Удалить запись ?"),
                       ui::kYesNo + ui::kIconQuestion + ui::kDefault1,
                       QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    if (!db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quotedField(table_), where),
                  {key})) {
        return false;
    }
    // The list stays on the deleted row's place, or on its new last row.
    list_.reload();
    return true;
}

}  // namespace vorn::grids
