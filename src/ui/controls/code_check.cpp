/*
 * Builds the SELECT statements that test a code against a book, the chart of accounts or the
 * analytic tables, and turns the first row found into the label's text, colour and status.
 * standard() and holds() share bookRow(), account() and analyticItem() write their own statements,
 * and found() and refused() shape the answers. Configurable table and field names enter the SQL
 * through quoteName, while codes, kinds, years and organisations are bound, so the order of the
 * arguments must follow the order of the question marks. A query without a result set counts the
 * same as one without rows.
 */
#include "ui/controls/code_check.h"

namespace vorn::controls {

namespace {

QString q(const QString& name) {
    return db::Database::quoteName(name);
}

// Codes are compared without trailing blanks: a code chosen from the window comes back with
// the blanks of its field, a typed one may end where the mask leaves blanks.
QString codeEquals(const QString& field) {
    return QStringLiteral("rtrim(%1) = rtrim(?)").arg(q(field));
}

// The statement must already have a WHERE with a condition in it, since the text starts with AND.
// The brackets keep an OR inside the host's condition from widening the whole search. The
// arguments go at the end, so call this after binding everything that stands earlier in the text
// and before adding anything later.
void appendWhere(QString& sql, db::Args& args, const BookCondition& where) {
    if (where.isEmpty()) {
        return;
    }
    sql += QStringLiteral(" AND (") + where.sql + QStringLiteral(")");
    args.insert(args.end(), where.args.begin(), where.args.end());
}

}  // namespace

ColourNumber CodeCheck::colour(const QString& key) {
    return ColourNumber::fromText(parameters_.parameter(key, {}, std::nullopt, std::nullopt));
}

std::optional<db::Rows> CodeCheck::bookRow(const CodeBook& book, const QString& code) {
    // The flag column is selected only under this exact name, and then as the second column.
    // standard() repeats the comparison before it reads row[1], so the two tests must change
    // together.
    const bool summaries = book.save_field3 == QLatin1String("fl_itog");
    QString sql = QStringLiteral("SELECT %1%2 FROM %3 WHERE %4")
                      .arg(q(book.save_field2), summaries ? QStringLiteral(", fl_itog") : QString(),
                           q(book.save_table), codeEquals(book.save_field1));
    db::Args args{code};
    appendWhere(sql, args, book.save_where);
    // The year's question mark follows the host's condition in the text, so its argument is also
    // pushed after those of save_where.
    if (book.save_year) {
        sql += QStringLiteral(" AND fl_year = ?");
        args.push_back(vars_.m_year);
    }
    sql += QStringLiteral(" LIMIT 1");
    return db_.query(sql, args);
}

CheckShown CodeCheck::standard(const CodeBook& book, const QString& code) {
    // A blank code is valid and needs no query; without a colour the label keeps the one it has.
    if (code.trimmed().isEmpty()) {
        return {QString(), std::nullopt, 1};
    }
    auto rows = bookRow(book, code);
    if (!rows || rows->empty()) {
        return refused(kWrongCode);
    }
    const auto row = (*rows)[0];
    // The name test comes first because row[1] exists only when bookRow() selected fl_itog.
    if (book.save_field3 == QLatin1String("fl_itog") && row[1].logical()) {
        return refused(kSummaryCode);
    }
    return found(row[0].text());
}

bool CodeCheck::holds(const CodeBook& book, const QString& code) {
    auto rows = bookRow(book, code);
    return rows && !rows->empty();
}

// The trimmed copy serves only the tests; leading blanks stay in the result. "20511 " becomes
// "2051100000", "00 " and "0001" become empty, and an account longer than ten characters is not
// cut.
QString CodeCheck::padAccount(const QString& code) {
    const QString bare = code.trimmed();
    if (bare.isEmpty() || bare == QLatin1String("0") || bare == QLatin1String("00") ||
        bare.startsWith(QLatin1String("000"))) {
        return {};
    }
    QString kept = code;
    while (kept.endsWith(QLatin1Char(' '))) {
        kept.chop(1);
    }
    return kept.leftJustified(10, QLatin1Char('0'));
}

BookCondition CodeCheck::yearCondition() const {
    return {QStringLiteral("fl_year = ?"), {vars_.m_year}};
}

BookCondition CodeCheck::planKindCondition() {
    const QString kind = parameters_.parameter(QStringLiteral("2011_plan_sch_"),
                                               QStringLiteral("1"), vars_.m_kodorg, vars_.m_year);
    if (kind == QLatin1String("1")) {
        return {QStringLiteral("is_k <> 0"), {}};
    }
    if (kind == QLatin1String("2")) {
        return {QStringLiteral("is_b <> 0"), {}};
    }
    if (kind == QLatin1String("3")) {
        return {QStringLiteral("is_a <> 0"), {}};
    }
    // An empty condition is dropped by appendWhere(), so an unknown kind leaves the chart
    // unfiltered.
    return {};
}

// save_year is not read here: the year narrows the search only when save_where carries it, in the
// form yearCondition() gives.
CheckShown CodeCheck::account(const CodeBook& book, const QString& code) {
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(q(book.save_field2), q(book.save_table));
    db::Args args;
    if (code.startsWith(QLatin1Char('5'))) {
        // The kind of financial support in places 4 and 5 varies within one account of the
        // chart, which keeps the account once.
        const QString field = q(book.save_field1);
        // substr counts from 1 and mid from 0, so both sides take characters 1 to 3 and 6 to 10.
        // "5012345678" is compared as "50145678" and therefore also finds a chart row
        // "5019945678".
        sql += QStringLiteral("rtrim(substr(%1, 1, 3) || substr(%1, 6, 5)) = rtrim(?)").arg(field);
        args.push_back(code.left(3) + code.mid(5, 5));
    } else {
        sql += codeEquals(book.save_field1);
        args.push_back(code);
    }
    appendWhere(sql, args, book.save_where);
    sql += QStringLiteral(" LIMIT 1");
    auto rows = db_.query(sql, args);
    if (!rows || rows->empty()) {
        return refused(kWrongAccount);
    }
    return found((*rows)[0][0].text());
}

// Nothing means that no row was found; a row whose field is empty still gives back a value.
std::optional<db::Value> CodeCheck::accountField(const QString& account, const QString& field) {
    auto rows = db_.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND fl_year = ? LIMIT 1")
                              .arg(q(field), q(vars_.m_gl_schetab), codeEquals("sch")),
                          {account, vars_.m_year});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    return (*rows)[0][0];
}

// An item belongs to a kind through c_an, which holds the c_tab of the kind's row. The subquery
// finds that row by kind and organisation, so the same code under another kind is not matched. The
// arguments run code, kind, organisation.
std::optional<db::Value> CodeCheck::itemField(const QString& field, const QString& kind,
                                              const QString& code) {
    auto rows = db_.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND c_an IN "
                       "(SELECT c_tab FROM %4 WHERE kod = ? AND c_org = ?) LIMIT 1")
            .arg(q(field), q(vars_.m_gl_analb), codeEquals("kodan"), q(vars_.m_gl_spanalb)),
        {code, kind, vars_.m_kodorg});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    return (*rows)[0][0];
}

CheckShown CodeCheck::analyticItem(const QString& kind, const QString& code,
                                   const BookCondition& where, bool emptyIsEmpty) {
    if (code.trimmed().isEmpty()) {
        // With emptyIsEmpty false, a blank code under kind "05" shows the text for all analytics,
        // while under kind "" or "00" the label is emptied. The status is 1 either way.
        const bool noKind = kind.trimmed().isEmpty() || kind == QLatin1String("00");
        return {noKind || emptyIsEmpty ? QString() : kAllAnalytics, std::nullopt, 1};
    }
    QString sql = QStringLiteral(
                      "SELECT im FROM %1 WHERE %2 AND c_an IN "
                      "(SELECT c_tab FROM %3 WHERE kod = ? AND c_org = ?)")
                      .arg(q(vars_.m_gl_analb), codeEquals("kodan"), q(vars_.m_gl_spanalb));
    db::Args args{code, kind, vars_.m_kodorg};
    // The host's condition stands after the subquery, so its arguments follow the kind and the
    // organisation.
    appendWhere(sql, args, where);
    sql += QStringLiteral(" LIMIT 1");
    auto rows = db_.query(sql, args);
    if (!rows || rows->empty()) {
        return refused(kWrongCode);
    }
    return found((*rows)[0][0].text());
}

std::optional<QString> CodeCheck::accountKind(const QString& account) {
    auto rows = db_.query(u"SELECT an FROM schetab WHERE sch = ? AND fl_year = ? LIMIT 1",
                          {account, vars_.m_year});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    return (*rows)[0][0].text();
}

// The blank test saves a query, and 0 serves as "no item" for both a blank input and a code that
// is not found.
std::int64_t CodeCheck::itemKey(const QString& kind, const QString& code) {
    if (kind.trimmed().isEmpty() || code.trimmed().isEmpty()) {
        return 0;
    }
    auto v = itemField(QStringLiteral("c_tab"), kind, code);
    return v ? v->integer() : 0;
}

std::int64_t CodeCheck::itemBankrek(const QString& kind, const QString& code) {
    if (kind.trimmed().isEmpty() || code.trimmed().isEmpty()) {
        return 0;
    }
    auto v = itemField(QStringLiteral("c_brek"), kind, code);
    return v ? v->integer() : 0;
}

AnalyticItem CodeCheck::itemOfKey(std::int64_t key) {
    // The shared tables: the cached copies hold the current organisation's kinds only.
    auto rows = db_.query(
        u"SELECT s.kod, a.kodan FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
        u"WHERE a.c_tab = ? LIMIT 1",
        {key});
    // The join is an inner one, so an item whose c_an matches no row of spanalb also ends here,
    // with both texts empty.
    if (!rows || rows->empty()) {
        return {};
    }
    return {(*rows)[0][0].text(), (*rows)[0][1].text()};
}

// The kind filter is the one analyticItem() uses, so the list holds the items that check can find
// before a host's condition narrows them. Keep the two filters in step.
bool CodeCheck::prepareItems(const QString& cursor, const QString& kind) {
    return db_.createCursor(
        cursor,
        QStringLiteral("SELECT kodan, im, ved, okato, dolgnost FROM %1 WHERE c_an IN "
                       "(SELECT c_tab FROM %2 WHERE kod = ? AND c_org = ?)")
            .arg(q(vars_.m_gl_analb), q(vars_.m_gl_spanalb)),
        {kind, vars_.m_kodorg});
}

}  // namespace vorn::controls
