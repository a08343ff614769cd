/*
 * Fills in the settings of the subdivision, place and person code boxes, and turns typed codes and
 * stored item keys into the text to show by querying the database. Table and column names taken
 * from a book are quoted into the statement, while values are bound in the order of their question
 * marks, so a condition's text and its arguments have to be added in the same step. PlaceChecks
 * reads the organisation and year through a reference at the time of a call, so a change of either
 * takes effect at the next check. EnumerationItems narrows its queries by the book's group
 * instead.
 */
#include "ui/controls/place_pickers.h"

namespace vorn::controls {

namespace {

QString q(const QString& name) {
    return db::Database::quoteName(name);
}

// The text begins with AND, so the statement must already hold a WHERE with a first condition, and
// the arguments for it must already be in args. The parentheses keep an OR inside the book's
// condition from widening the conditions around it.
void appendWhere(QString& sql, db::Args& args, const BookCondition& where) {
    if (where.isEmpty()) {
        return;
    }
    sql += QStringLiteral(" AND (") + where.sql + QStringLiteral(")");
    args.insert(args.end(), where.args.begin(), where.args.end());
}

}  // namespace

// The table name is taken at the time of the call; a later change of m_gl_sprpodrb does not reach
// a book already made. The mask and the length of ten agree with the width padSubdivision
// produces, and save_field3 names the mark that defaultSubdivision tests.
CodeBook subdivisionBook(const shell::PublicVars& vars) {
    CodeBook b;
    b.save_field1 = QStringLiteral("kod");
    b.save_field2 = QStringLiteral("org");
    b.save_field3 = QStringLiteral("fl_def");
    b.save_table = vars.m_gl_sprpodrb;
    b.save_order = QStringLiteral("kod");
    b.save_caption = QStringLiteral(" Подразделения бюджетного учреждения");
    b.save_nomodify = false;
    b.save_maskkod = QStringLiteral("9999999999");
    b.save_lenghtkod = QStringLiteral("10");
    b.save_c_org = true;
    b.save_year = true;
    b.save_padr = true;
    return b;
}

CodeBook placeBook() {
    CodeBook b;
    b.save_field1 = QStringLiteral("kod");
    b.save_field2 = QStringLiteral("im");
    b.save_table = QStringLiteral("mestxr");
    b.save_order = QStringLiteral("kod");
    b.save_caption = QStringLiteral(" Склад");
    b.save_nomodify = false;
    b.save_lenghtkod = QStringLiteral("5");
    b.save_lenghtim = QStringLiteral("60");
    b.save_c_org = true;
    return b;
}

// The table is a cursor that preparePersons makes, so the book can be opened only while that
// cursor exists. Its rows hold just kodmol and im and are already narrowed to one place, so no
// organisation or year flag is set.
CodeBook personBook() {
    CodeBook b;
    b.save_field1 = QStringLiteral("kodmol");
    b.save_field2 = QStringLiteral("im");
    b.save_table = kPersonCursor;
    b.save_order = QStringLiteral("im");
    b.save_caption = QStringLiteral(" М О Л");
    b.save_nomodify = false;
    b.save_lenghtkod = QStringLiteral("3");
    b.save_lenghtim = QStringLiteral("60");
    return b;
}

// Only trailing spaces are dropped: "0101  " becomes "0101000000", while a leading space would
// stay. A code of ten or more characters is not cut, and an empty one would become ten zeros, so
// callers must handle it first.
QString padSubdivision(const QString& code) {
    QString kept = code;
    while (kept.endsWith(QLatin1Char(' '))) {
        kept.chop(1);
    }
    return kept.leftJustified(10, QLatin1Char('0'));
}

PlaceChecks::Subdivision PlaceChecks::subdivision(const CodeBook& book, const QString& code) {
    // Leaving before the padding keeps an empty box empty; it passes with status 1 and no query.
    if (code.trimmed().isEmpty()) {
        return {code, {QString(), std::nullopt, 1}};
    }
    const QString padded = padSubdivision(code);
    // This form of arg fills its markers in a single pass, so a percent sign inside a name is not
    // taken for a marker.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(q(book.save_field2), q(book.save_table), q(book.save_field1));
    db::Args args{padded};
    appendWhere(sql, args, book.save_where);
    // These two conditions apply whatever the book's save_c_org and save_year say, and their
    // values go after those of the book's condition.
    sql += QStringLiteral(" AND c_org = ? AND fl_year = ? LIMIT 1");
    args.push_back(vars_.m_kodorg);
    args.push_back(vars_.m_year);
    auto name = db_.scalar(sql, args);
    return {padded, name ? check_.found(name->text()) : check_.refused(kWrongCode)};
}

QString PlaceChecks::defaultSubdivision(const CodeBook& book) {
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 <> 0")
                      .arg(q(book.save_field1), q(book.save_table), q(book.save_field3));
    db::Args args;
    appendWhere(sql, args, book.save_where);
    if (book.save_c_org) {
        sql += QStringLiteral(" AND c_org = ?");
        args.push_back(vars_.m_kodorg);
    }
    if (book.save_year) {
        sql += QStringLiteral(" AND fl_year = ?");
        args.push_back(vars_.m_year);
    }
    sql += QStringLiteral(" LIMIT 1");
    auto code = db_.scalar(sql, args);
    return code ? code->text() : QString();
}

CheckShown PlaceChecks::place(const QString& code, bool emptyIsEmpty) {
    if (code.trimmed().isEmpty()) {
        return check_.found(emptyIsEmpty ? QString() : kAllPlaces);
    }
    auto name = db_.scalar(u"SELECT im FROM mestxr WHERE c_org = ? AND kod = ? LIMIT 1",
                           {vars_.m_kodorg, code.trimmed()});
    return name ? check_.found(name->text()) : check_.refused(kWrongCode);
}

// A person row refers to its place by key (c_xr), not by code, so the join is needed to get from
// an organisation and a place code to the person. The same kodmol at another place is not found.
CheckShown PlaceChecks::person(const QString& place, const QString& code, bool emptyIsEmpty) {
    if (code.trimmed().isEmpty()) {
        return check_.found(emptyIsEmpty ? QString() : kAllPersons);
    }
    auto name = db_.scalar(
        u"SELECT m.im FROM mol m JOIN mestxr x ON x.c_tab = m.c_xr "
        u"WHERE x.c_org = ? AND x.kod = ? AND m.kodmol = ? LIMIT 1",
        {vars_.m_kodorg, place.trimmed(), code.trimmed()});
    return name ? check_.found(name->text()) : check_.refused(kWrongCode);
}

// The join and conditions are those of person(), so the list offers the persons that the check
// accepts for the same place.
bool PlaceChecks::preparePersons(const QString& place) {
    return db_.createCursor(kPersonCursor,
                            u"SELECT m.kodmol, m.im FROM mol m JOIN mestxr x ON x.c_tab = m.c_xr "
                            u"WHERE x.c_org = ? AND x.kod = ?",
                            {vars_.m_kodorg, place.trimmed()});
}

// The field name becomes part of the text and the group value is bound; with the default settings
// the condition compares gr with "000".
BookCondition EnumerationItems::groupCondition(const EnumerationBook& book) {
    return {q(book.save_field_gr_name) + QStringLiteral(" = ?"), {book.save_field_gr_value}};
}

// keySql goes into the statement as it stands, so the caller quotes its names, and it must hold
// exactly one question mark, because key is bound first. Where several rows match, the one with
// the lowest rowid is taken, which keeps the answer the same from call to call.
std::optional<db::Value> EnumerationItems::field(const EnumerationBook& book, const QString& name,
                                                 const QString& keySql, const db::Value& key) {
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(q(name), q(book.table), keySql);
    db::Args args{key};
    appendWhere(sql, args, book.save_where);
    appendWhere(sql, args, groupCondition(book));
    sql += QStringLiteral(" ORDER BY rowid LIMIT 1");
    return db_.scalar(sql, args);
}

QString EnumerationItems::shown(const EnumerationBook& book, std::int64_t key) {
    if (key == 0) {
        return {};
    }
    auto v = field(book, book.save_field_view, QStringLiteral("c_tab = ?"), key);
    return v ? v->text() : QString();
}

QString EnumerationItems::kodOf(const EnumerationBook& book, std::int64_t key) {
    if (key == 0) {
        return {};
    }
    auto v = field(book, book.save_field_kod, QStringLiteral("c_tab = ?"), key);
    return v ? v->text() : QString();
}

std::int64_t EnumerationItems::keyOfKod(const EnumerationBook& book, const QString& code) {
    if (code.trimmed().isEmpty()) {
        return 0;
    }
    // Trailing spaces of the typed code are ignored, leading ones are not: "05  " finds "05", but
    // " 05" does not.
    auto v = field(book, QStringLiteral("c_tab"),
                   q(book.save_field_kod) + QStringLiteral(" = rtrim(?)"), code);
    return v ? v->integer() : 0;
}

// The result is optional rather than 0, so a caller can tell a group without a default from a key
// and leave its value alone.
std::optional<std::int64_t> EnumerationItems::defaultKey(const EnumerationBook& book) {
    auto v = field(book, QStringLiteral("c_tab"), QStringLiteral("fl_def <> ?"), 0);
    if (!v) {
        return std::nullopt;
    }
    return v->integer();
}

}  // namespace vorn::controls
