/*
 * Reads and writes the workstation's settings table, a dbf file outside the database. `open` makes
 * the file with its starting row when it is missing, and `Access` holds the opened table and the
 * two columns it works with. Failures pass through `failed` to the reporter, while the caller sees
 * just false or an empty optional. The row operations use the table without testing it, so `ok()`
 * must be true before they are called.
 */
#include "shell/services/local_settings.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/services/cls_date.h"
#include "shell/services/public_vars.h"

#include <QFileInfo>

namespace vorn::shell::local_settings {

QString path() {
    return paths::local(kFileName);
}

// The starting row in `open` gives its values in this order, so the two must change together.
const std::vector<dbf::Field>& layout() {
    static const std::vector<dbf::Field> fields = {dbf::Field::C(QStringLiteral("varname"), 60),
                                                   dbf::Field::C(QStringLiteral("varvalue"), 254),
                                                   dbf::Field::L(QStringLiteral("vardefault")),
                                                   dbf::Field::C(QStringLiteral("varother"), 100)};
    return fields;
}

std::unique_ptr<dbf::Table> open(bool writable, dbf::Error* error) {
    QString file = path();
    if (!QFileInfo::exists(file)) {
        if (!dbf::Table::create(
                file, layout(),
                {{QStringLiteral("path_to_db"), QStringLiteral("dat\\"), true, QString()}},
                error)) {
            return nullptr;
        }
    }
    return dbf::Table::open(file, error, writable);
}

// The handler is looked up when a failure occurs, so one installed later is still used. The
// reporter keeps a reference to `db`, which must outlive it.
Reporter reporterFor(db::Database& db) {
    return [&db](const dbf::Error& error) {
        if (db.errorHandler()) {
            db.errorHandler()(db::DbError{error.number, error.text(), 0, error.file},
                              std::source_location::current());
        }
    };
}

Access::Access(const Reporter& report, const QString& column, bool writable) : report_(report) {
    dbf::Error e;
    auto t = open(writable, &e);
    if (!t) {
        failed(e);
        return;
    }
    QString wanted = column.isEmpty() ? QStringLiteral("varvalue") : column;
    nameField_ = t->fieldIndex(u"varname");
    valueField_ = t->fieldIndex(wanted);
    if (nameField_ < 0 || valueField_ < 0) {
        failed(
            {t->path(),
             QStringLiteral("нет поля %1").arg(nameField_ < 0 ? QStringLiteral("varname") : wanted),
             1806});
        return;
    }
    // Handed over last, so `ok()` is true only when the file opened and both columns were found.
    table_ = std::move(t);
}

// Returns false in every case, so that a caller can report and fail in one expression.
bool Access::failed(const dbf::Error& e) {
    // Before a database is open there is nobody to tell: the caller's defaults stand.
    if (report_) {
        report_(e);
    }
    return false;
}

std::optional<std::vector<std::pair<QString, QString>>> Access::rows() {
    dbf::Error e;
    auto records = table_->readAll(&e);
    if (!records) {
        failed(e);
        return std::nullopt;
    }
    // The column's type decides how each value becomes text, so it is read once for all records.
    const char type = table_->fields()[valueField_].type;
    std::vector<std::pair<QString, QString>> out;
    out.reserve(records->size());
    for (const auto& r : *records) {
        const db::Value& v = r[valueField_];
        QString text = type == 'L'   ? (v.logical() ? QStringLiteral(".T.") : QStringLiteral(".F."))
                       : type == 'D' ? shortDateText(v.date())
                                     : v.text();
        out.emplace_back(r[nameField_].text(), text);
    }
    return out;
}

// A result of 0 is no failure: it means no name matched. Records written before a failure stay
// written, although the result is then empty.
std::optional<int> Access::update(const std::function<bool(const QString&)>& matches,
                                  const QString& value) {
    dbf::Error e;
    int written = 0;
    for (quint32 i = 0; i < table_->recordCount(); ++i) {
        dbf::Record r;
        bool deleted = false;
        if (!table_->read(i, r, &deleted, &e)) {
            failed(e);
            return std::nullopt;
        }
        // `read` hands over records marked deleted as well, so they are passed over here.
        if (deleted || !matches(r[nameField_].text())) {
            continue;
        }
        if (!table_->update(i, valueField_, value, &e)) {
            failed(e);
            return std::nullopt;
        }
        ++written;
    }
    return written;
}

bool Access::append(const QString& name, const QString& value) {
    dbf::Record r;
    // The record follows the fields the file really has, not `layout()`, so a file with other
    // columns still gets one value per field.
    for (const auto& f : table_->fields()) {
        r.push_back(f.type == 'L' ? db::Value(false) : db::Value(QString()));
    }
    r[nameField_] = name;
    r[valueField_] = value;
    dbf::Error e;
    // `failed` runs only when the append did not succeed, and its false becomes the result.
    return table_->append(r, &e) || failed(e);
}

}  // namespace vorn::shell::local_settings
