// The maintenance actions of the record reference window: add and edit through the edit form
// its caller names, the delete of the few tables whose users are known, the default mark of
// an enumeration group and the print of the rows shown.

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/session.h"
#include "ui/grids/form_spr_grid_any.h"

#include <QDir>

namespace vorn::grids {

namespace {

const QString kInformation = QStringLiteral(" Информация");
const QString kError = QStringLiteral(" Ошибка");
const QString kEnumerate = QStringLiteral("table_enumerate");
// The only group of table_enumerate whose rows cmdDelete lets go. It is compared as text, so the
// leading zero counts and a numeric lVar2 never matches.
const QString kTypesOfMeans = QStringLiteral("010");
const QString kPrintCursor = QStringLiteral("tmpTable");

// Turns a key handed back by an edit form into one that SQL can bind. A whole number becomes an
// integer, so 15.0 is looked up as 15 while 15.5 stays real; false and the kinds without a case
// become null, which stands for no key.
db::Value keyOf(const XValue& v) {
    switch (v.kind()) {
        case XValue::Kind::Text:
            return v.text();
        case XValue::Kind::Number:
            if (v.number() == double(qint64(v.number()))) {
                return qint64(v.number());
            }
            return v.number();
        case XValue::Kind::Logical:
            return v.logical() ? db::Value(1) : db::Value();
        default:
            return {};
    }
}

// The way back from keyOf for the key given to an edit form: null becomes false, and whatever is
// neither null, integer nor real travels as text.
XValue xvalueOf(const db::Value& v) {
    if (v.isNull()) {
        return false;
    }
    if (v.isInteger()) {
        return qlonglong(v.integer());
    }
    if (v.isReal()) {
        return v.real();
    }
    return v.text();
}

QString quotedCode(const QString& code) {
    return QLatin1Char('"') + code + QLatin1Char('"');
}

}  // namespace

// A table whose rows hold the key, and what the refusal says of it.
struct form_spr_grid_any::UsageCheck {
    QString table;
    QString column;
    QString where;  // the end of the refusal
};

// Builds the positional arguments of an edit form: four fixed ones, then the extras. An extra's
// place depends on those before it: with lVar1 empty and lVar2 given, lVar2 is the fifth argument,
// not the sixth.
std::vector<XValue> form_spr_grid_any::editArguments(const XValue& key, const QString& variant,
                                                     int left, int top) const {
    std::vector<XValue> args{key, variant, left, top};
    // The extra values that are given follow without gaps.
    for (const XValue* v : {&params_.lVar1, &params_.lVar2, &params_.lVar3}) {
        if (!v->isEmpty()) {
            args.push_back(*v);
        }
    }
    return args;
}

// Opens the edit form through the editForm callback that the window installs, then reloads on the
// key it returns. Variant "E" needs a current row and passes its key; any other variant passes
// false as the key. An empty result leaves the grid as it was.
void form_spr_grid_any::addchange(const QString& variant, int left, int top) {
    if (EnableNoModify_) {
        return;
    }
    if (EditFormName_.isEmpty()) {
        session_.ui().messageBox(QStringLiteral("Неопределена форма для редактирования."),
                                 ui::kOk + ui::kIconInformation, kInformation);
        return;
    }
    XValue key = false;
    if (variant == QLatin1String("E")) {
        const db::Value current = currentKey();
        if (isEmptyKey(current)) {
            return;
        }
        key = xvalueOf(current);
    }
    if (!editForm) {
        return;
    }
    // Cleared before the edit form opens, so it stays cleared even when the user cancels there.
    m_return_value_.reset();
    const XValue saved = editForm(EditFormName_, editArguments(key, variant, left, top));
    if (saved.isEmpty()) {
        return;
    }
    reloadOn(keyOf(saved));
}

// Rereads the rows and puts the current row on the key. When the key is not among them, for
// instance because the filter leaves the saved record out, the position in current_ is used
// instead.
void form_spr_grid_any::reloadOn(const db::Value& key) {
    load_table();
    if (!standOnKey(key)) {
        moveTo(current_);
    }
}

// Looks for users of the row and shows a refusal at the first one found. It relies on cmdDelete
// having admitted the table already, and changes no data itself.
bool form_spr_grid_any::deleteAllowed(const db::Value& key) {
    auto& db = session_.database();
    // Returns false so that a check can show its message and leave the method in one statement.
    auto refuse = [this](const QString& text) {
        session_.ui().messageBox(text, ui::kOk + ui::kIconStop, kError);
        return false;
    };
    // Table and column names cannot be bound as parameters, so they are quoted into the text, both
    // in one arg call; only the value is bound.
    auto holds = [&db](const QString& table, const QString& column, const db::Value& value) {
        auto v =
            db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                          .arg(db::Database::quoteName(table), db::Database::quoteName(column)),
                      {value});
        return v && v->integer() > 0;
    };
    const QString keyColumn = db::Database::quoteName(keyField());
    if (SaveTable_ == QLatin1String("table_spr_uslugi")) {
        auto rows = db.query(
            QStringLiteral("SELECT kod, gr FROM table_spr_uslugi WHERE %1 = ?").arg(keyColumn),
            {key});
        const QString kod = rows && !rows->empty() ? (*rows)[0][0].text() : QString();
        const QString gr = rows && !rows->empty() ? (*rows)[0][1].text().trimmed() : QString();
        if (holds(QStringLiteral("table_viddok_sfak_mat"), QStringLiteral("c_usl"), key)) {
            return refuse(QStringLiteral("Параметр  ") + quotedCode(kod) +
                          QStringLiteral("  задействован в разноске."));
        }
        // This link is by kod, not by the key field, and concerns only rows whose trimmed gr is
        // "00". The kod is bound as stored and trimmed just for the message.
        if (gr == QLatin1String("00") &&
            holds(QStringLiteral("table_dogovors_mat"), QStringLiteral("kod"), kod)) {
            return refuse(QStringLiteral("Параметр  ") + quotedCode(kod.trimmed()) +
                          QStringLiteral("  задействован в Договорах."));
        }
        return true;
    }
    if (SaveTable_ == kEnumerate) {
        auto v = db.scalar(
            QStringLiteral("SELECT kod FROM table_enumerate WHERE %1 = ?").arg(keyColumn), {key});
        const QString code = v ? v->text().trimmed() : QString();
        // The users of a type of means: the balances, postings, plans and subdivisions, and
        // besides them the limits and the balances of materials, which keep it as well.
        static const std::vector<UsageCheck> checks = {
            {QStringLiteral("ostatb"), QStringLiteral("id_means"),
             QStringLiteral("  разнесен в Остатках.")},
            {QStringLiteral("operab"), QStringLiteral("id_means"),
             QStringLiteral("  разнесен в Операциях.")},
            {QStringLiteral("budb"), QStringLiteral("id_means"),
             QStringLiteral("  разнесен в Плане.")},
            {QStringLiteral("sprpodrb"), QStringLiteral("id_means"),
             QStringLiteral("  разнесен в Справочнике подразделений.")},
            {QStringLiteral("limb"), QStringLiteral("id_means"),
             QStringLiteral("  разнесен в Лимитах.")},
            {QStringLiteral("ostatmat"), QStringLiteral("id_means"),
             QStringLiteral("  разнесен в Остатках материалов.")},
        };
        // The first table that holds the key ends the search, so the order of the list decides
        // which refusal the user sees when several tables use the row.
        for (const UsageCheck& c : checks) {
            if (holds(c.table, c.column, key)) {
                return refuse(QStringLiteral("Тип Средств  ") + quotedCode(code) + c.where);
            }
        }
        return true;
    }
    // Reached by the admitted tables that have no check of their own, such as plpor_sh and
    // table_bank.
    return true;
}

// Deletes the current row after a fixed series of gates: editing permitted, a table named, a row
// present, the user's consent, a table on the known list and no users found. Each gate that fails
// ends the call before any data changes.
void form_spr_grid_any::cmdDelete() {
    if (EnableNoModify_) {
        return;
    }
    if (SaveTable_.isEmpty()) {
        session_.ui().messageBox(QStringLiteral("Удаление на данный справочник не реализовано."),
                                 ui::kOk + ui::kIconInformation, kInformation);
        return;
    }
    const db::Value key = currentKey();
    if (isEmptyKey(key)) {
        return;
    }
    // The second button is the default, so pressing Enter by habit answers No.
    if (session_.ui().messageBox(QStringLiteral("Удалить текущую позицию ?"),
                                 ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                                 QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return;
    }
    static const QStringList plain = {QStringLiteral("plpor_sh"),
                                      QStringLiteral("table_bank"),
                                      QStringLiteral("table_template_opera"),
                                      QStringLiteral("table_viddok_sfak_kod"),
                                      QStringLiteral("table_spr_uslugi"),
                                      QStringLiteral("table_razdel3mui")};
    // Many groups share table_enumerate, so its name alone is not enough: the caller must also
    // have passed the group in lVar2 as text.
    const bool known =
        plain.contains(SaveTable_) || (SaveTable_ == kEnumerate && params_.lVar2.isText() &&
                                       params_.lVar2.text().trimmed() == kTypesOfMeans);
    if (!known) {
        session_.ui().messageBox(
            QStringLiteral("Удаление не реализовано. Не настроены проверки.\n\nна таблицу  -  ") +
                SaveTable_,
            ui::kOk + ui::kIconInformation, kInformation);
        return;
    }
    if (!deleteAllowed(key)) {
        return;
    }
    // The row after the deleted one takes its place; after the last, the one before it.
    db::Value next;
    // Read before the delete, while the model still has the neighbours. With five rows, deleting
    // row 2 picks the key of row 3, and deleting row 4, the last, also picks row 3. A single row
    // leaves the key null.
    if (current_ + 1 < rowCount()) {
        next = model_.value(current_ + 1, keyField());
    } else if (current_ > 0) {
        next = model_.value(current_ - 1, keyField());
    }
    auto& db = session_.database();
    const QString keyColumn = db::Database::quoteName(keyField());
    // Becomes true only after a successful commit, so a failed statement or commit brings the user
    // back to the row they tried to delete.
    bool deleted = false;
    {
        // The row and the links to it go together, or neither does.
        db::Transaction t(db);
        if (t.isActive() && db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                        .arg(db::Database::quoteName(SaveTable_), keyColumn),
                                    {key})) {
            // The requisites that named the bank keep no link to a bank that is gone.
            if (SaveTable_ != QLatin1String("table_bank") ||
                db.exec(u"UPDATE bankrekb SET c_bank = 0 WHERE c_bank = ?", {key})) {
                deleted = t.commit();
            }
        }
    }
    reloadOn(deleted ? next : key);
}

// Moves or removes the default mark. If A is marked and B is current, the whole group is cleared
// and B is set; if A itself is current, the group is only cleared and ends with no default. For
// tables other than table_enumerate the rows are just reread.
void form_spr_grid_any::cmdMark() {
    if (EnableNoModify_ || !cmdMarkEnabled()) {
        return;
    }
    const db::Value key = currentKey();
    if (isEmptyKey(key)) {
        return;
    }
    // Taken before the first update, which clears the mark that this decision depends on.
    const bool marked = currentField(markField()).logical();
    if (SaveTable_ == kEnumerate) {
        auto& db = session_.database();
        const QString field = db::Database::quoteName(markField());
        const QString group = params_.lVar2.isText() ? params_.lVar2.text() : QString();
        // The group's marks and the row's together, so that a failure leaves the group with
        // the default it had.
        db::Transaction t(db);
        if (t.isActive() &&
            db.exec(QStringLiteral("UPDATE table_enumerate SET %1 = 0 WHERE gr = ?").arg(field),
                    {group}) &&
            (marked || db.exec(QStringLiteral("UPDATE table_enumerate SET %1 = 1 WHERE %2 = ?")
                                   .arg(field, db::Database::quoteName(keyField())),
                               {key}))) {
            t.commit();
        }
    }
    reloadOn(key);
}

// The report type picks the template: a type of "abc" gives spr_template_abc.xlt.
QString form_spr_grid_any::templateName() const {
    return QStringLiteral("spr_template_") + SaveReportType_ + QStringLiteral(".xlt");
}

// Copies the filtered rows of the form's temporary table into a second cursor and exports that, so
// the print follows the filter on screen without touching the grid's own rows.
void form_spr_grid_any::cmdPrint() {
    auto& db = session_.database();
    shell::CExportTableToExcel excel(db, templateName(), session_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    excel.SetText(1, caption_);
    // Slot 1 holds the window caption and the column captions start at slot 3: column 0 goes to 3,
    // column 4 to 7. The templates depend on this numbering.
    for (std::size_t i = 0; i < array_cursor_.size(); ++i) {
        excel.SetText(int(i) + 3, array_cursor_[i].shownCaption());
    }
    // The rows shown, in the print's order when a sort gave one, else as the grid has them.
    db::Args args;
    // filter_.sql writes the condition and fills args in the same call, so the list must reach
    // createCursor together with this text. Both parts go in through one arg call, so a percent
    // sign in the condition is not taken for a placeholder.
    QString sql = QStringLiteral("SELECT * FROM temp.%1 WHERE %2")
                      .arg(db::Database::quoteName(cNameCursor_), filter_.sql(args));
    const QString order = orderSql(OrderTableForPrint_);
    sql += QStringLiteral(" ORDER BY ") + (order.isEmpty() ? QStringLiteral("rowid") : order);
    if (!db.createCursor(kPrintCursor, sql, args)) {
        return;
    }
    excel.SelectCursor(kPrintCursor);
    excel.ExportToExel();
    // The cursor's name is the same for every print, so it is released as soon as the export has
    // read it.
    db.dropCursor(kPrintCursor);
}

}  // namespace vorn::grids
