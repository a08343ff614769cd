/*
 * Copies the classifier from its dbf file into a temporary table on first need and serves both the
 * tree window's query and the name lookups from that table. Both book() and nameOf() go through
 * load() and fall back to an empty result when it fails. The picker state is settled in check(),
 * which set_value(), get_im() and clear() run after preparing its input.
 */
#include "ui/controls/okp_book.h"

#include "platform/dbf/dbf.h"
#include "platform/paths.h"

namespace vorn::controls {

OkpBook::OkpBook(db::Database& db, const shell::PublicVars& vars,
                 shell::ParameterReader& parameters)
    : db_(db), check_(db, vars, parameters) {}

// The database is held by reference and must outlive this object, since the drop happens here.
OkpBook::~OkpBook() {
    if (loaded_) {
        db_.dropCursor(cursor_);
    }
}

bool OkpBook::load() {
    if (tried_) {
        return loaded_;
    }
    // Set before the attempt, so a failure is remembered as well: later calls return false without
    // opening the file again.
    tried_ = true;
    dbf::Error error;
    auto table = dbf::Table::open(paths::local(kStoredPath), &error);
    if (!table) {
        return false;
    }
    // The order here fixes the meaning of at[0] to at[4] and must match the columns of the INSERT
    // below. Positions are looked up by name, so the file may order its fields differently.
    const char* const names[] = {"kod", "kod_parent", "im", "num_pic", "fl_return"};
    int at[5];
    for (int i = 0; i < 5; ++i) {
        at[i] = table->fieldIndex(QString::fromLatin1(names[i]));
        if (at[i] < 0) {
            return false;
        }
    }
    auto records = table->readAll(&error);
    if (!records) {
        return false;
    }
    cursor_ = db_.nextCursorName(QStringLiteral("tmp_okp_"));
    if (!db_.exec(QStringLiteral("CREATE TEMP TABLE %1 (kod TEXT, kod_parent TEXT, im TEXT, "
                                 "num_pic INTEGER, fl_return INTEGER)")
                      .arg(db::Database::quoteName(cursor_)))) {
        return false;
    }
    // Set as soon as the table exists, not after the rows, because the destructor decides by it
    // whether there is a table to drop.
    loaded_ = true;
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?)")
                               .arg(db::Database::quoteName(cursor_));
    for (const dbf::Record& r : *records) {
        // Both codes lose their padding here, which lets nameOf() compare a trimmed code by plain
        // equality.
        db_.exec(insert, {r[at[0]].text().trimmed(), r[at[1]].text().trimmed(), r[at[2]].text(),
                          r[at[3]].integer(), r[at[4]].logical()});
    }
    return true;
}

// The query text names this object's temporary table, so the returned book can be used only while
// this object lives. Both queries yield the same five column names, which the field settings rely
// on.
TreeBook OkpBook::book(const QString& value) {
    TreeBook b;
    b.save_caption = QStringLiteral(" Справочник ОКП");
    b.save_field_kod = QStringLiteral("kod");
    b.save_field_kod_parent = QStringLiteral("kod_parent");
    b.save_value = value;
    b.save_field_im = QStringLiteral("im");
    b.save_field_fl_pic = QStringLiteral("num_pic");
    b.save_field_fl_return = QStringLiteral("fl_return");
    b.save_field_view = QStringLiteral("kod");
    // Without the file the window opens on an empty tree.
    b.save_sql = load() ? QStringLiteral(
                              "SELECT kod, kod_parent, im, num_pic, fl_return FROM %1 "
                              "ORDER BY kod_parent, kod")
                              .arg(db::Database::quoteName(cursor_))
                        : QStringLiteral(
                              "SELECT '' AS kod, '' AS kod_parent, '' AS im, 0 AS "
                              "num_pic, 0 AS fl_return WHERE 0");
    return b;
}

std::optional<QString> OkpBook::nameOf(const QString& code) {
    if (!load()) {
        return std::nullopt;
    }
    // If the file repeats a code, the lowest rowid decides, which is the record inserted first.
    auto found = db_.scalar(QStringLiteral("SELECT im FROM %1 WHERE kod = ? ORDER BY rowid LIMIT 1")
                                .arg(db::Database::quoteName(cursor_)),
                            {code.trimmed()});
    if (!found) {
        return std::nullopt;
    }
    return found->text();
}

// The flag chooses the source: false copies box into save_value, true works from save_value. With
// "0111 " typed and found, save_value keeps the trailing blank while box becomes "0111".
void OkpBook::check(bool windowResult) {
    if (!windowResult) {
        // The code column is the view column, so the typed text is the code.
        if (box.trimmed().isEmpty()) {
            save_value.clear();
            label = {};
            return;
        }
        save_value = box;
    } else if (save_value.trimmed().isEmpty()) {
        box.clear();
        label = {};
        return;
    }
    if (auto name = nameOf(save_value)) {
        box = save_value.trimmed();
        label = check_.found(*name);
    } else {
        // A refusal resets neither box nor save_value, so a filled save_value is no proof of a
        // known code; the label tells.
        label = check_.refused(kWrongCode);
    }
}

void OkpBook::set_value(const QString& code) {
    save_value = code;
    check(true);
}

// Not a plain getter: save_value is overwritten from box on the way.
QString OkpBook::get_im() {
    check(false);
    return label.text;
}

void OkpBook::clear() {
    box.clear();
    save_value.clear();
    // With box empty the check returns before any lookup, so clearing resets the label without
    // loading the file.
    check(false);
}

}  // namespace vorn::controls
