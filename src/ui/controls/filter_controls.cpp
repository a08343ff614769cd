/*
 * Builds the row lists of the report filters and turns the chosen row into SQL conditions with
 * bound codes. Init fills rows_ with the group rows first and the table's rows after them, so the
 * other methods tell a group from a single code by comparing chosen_ with a fixed index. The
 * resulting codes go to membership for the condition or to quotedList for the readable text. Marks
 * live in the database column fl_sel and are read again on request, while the text mode of
 * VidbFilter takes its codes from txtVidb.
 */
#include "ui/controls/filter_controls.h"

#include "shell/services/cls_date.h"

#include <QRegularExpression>

namespace vorn::controls {

namespace {

QString quoted(const QString& code) {
    return QLatin1Char('"') + code + QLatin1Char('"');
}

QString quotedList(const QStringList& codes) {
    QStringList q;
    for (const QString& c : codes) {
        q << quoted(c);
    }
    return q.join(QLatin1Char(','));
}

}  // namespace

// An empty list returns an empty condition, because an IN with nothing between its brackets would
// not mean "no restriction".
BookCondition membership(const QString& column, const QStringList& codes) {
    if (codes.isEmpty()) {
        return {};
    }
    BookCondition c;
    QStringList marks;
    // One mark and one argument per code, in the same order: the codes 1 and 2 give IN (?, ?) with
    // the arguments 1, 2.
    for (const QString& code : codes) {
        marks << QStringLiteral("?");
        c.args.push_back(code);
    }
    // Both places are filled by one arg call, so a percent sign inside the column name is not
    // taken for a second placeholder.
    c.sql = QStringLiteral("%1 IN (%2)").arg(db::Database::quoteName(column), marks.join(u", "));
    return c;
}

// Text outside the quotes is skipped and an unclosed quote at the end yields nothing: "1", "2 "
// gives 1 and 2, while 1, "2" gives only 2. An empty pair of quotes yields an empty code.
QStringList quotedCodes(const QString& text) {
    static const QRegularExpression re(QStringLiteral("\"([^\"]*)\""));
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        out << it.next().captured(1).trimmed();
    }
    return out;
}

// --- budget kinds -------------------------------------------------------------------------

VidbFilter::VidbFilter(db::Database& db, const shell::PublicVars& vars,
                       shell::ParameterReader& parameters)
    : db_(db), vars_(vars), parameters_(parameters) {}

// The group rows take indexes 0 to 2, so the first kind of the year is row 3; get_kod,
// getvidbcodes and getvidbstring rely on that. Text mode is switched off and its list emptied as
// well.
void VidbFilter::Init() {
    fl_textbox = false;
    txtVidb.clear();
    rows_ = {{QStringLiteral("*"), {}, QStringLiteral("Все бюджеты")},
             {QStringLiteral("v"), {}, QStringLiteral("Выбранные")},
             {QStringLiteral("x"), {}, QStringLiteral("Исключая выбранные")}};
    const QString def = parameters_
                            .parameter(QStringLiteral("def_vidb_with_org"), QStringLiteral("1"),
                                       vars_.m_kodorg, vars_.m_year)
                            .trimmed();
    // The organisation's default kind of its settings ("Вид бюджета по умолчанию:"), where
    // one is stored, goes before the default of the year's kinds.
    const QString set =
        parameters_.storedParameter(QStringLiteral("set_par10_vidb_"), vars_.m_kodorg, std::nullopt)
            .value_or(QString())
            .trimmed();
    // Zero stands for "not found yet" in both variables, which works because a kind never has an
    // index below 3. With the kinds 1, 2, 5, a stored default 5 and a year default 1, ofYear
    // becomes 3 and chosen_ becomes 5; without the stored default chosen_ ends as 3.
    chosen_ = 0;
    int ofYear = 0;
    auto kinds = db_.query(u"SELECT vidb, sign, im FROM vidbudb WHERE fl_year = ? ORDER BY vidb",
                           {vars_.m_year});
    if (kinds) {
        for (auto r : *kinds) {
            // The code is kept as the table holds it, so whoever reads it from the row trims it
            // first.
            rows_.push_back({r[0].text(), r[1].text(), r[2].text().trimmed()});
            const QString code = r[0].text().trimmed();
            if (chosen_ == 0 && !set.isEmpty() && code == set) {
                chosen_ = int(rows_.size()) - 1;
            }
            if (ofYear == 0 && code == def) {
                ofYear = int(rows_.size()) - 1;
            }
        }
    }
    if (chosen_ == 0) {
        chosen_ = ofYear;
    }
}

// The code is compared as passed, without trimming it; only the row's side is trimmed.
void VidbFilter::set_vidb(const QString& code) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code.trimmed() == code) {
            chosen_ = int(i);
            return;
        }
    }
    chosen_ = rows_.size() > 3 ? 3 : 0;
}

QString VidbFilter::get_kod() const {
    return chosen_ >= 3 ? rows_[std::size_t(chosen_)].code.trimmed() : QString();
}

// The bound check covers the time before Init, when rows_ is still empty and chosen_ is 0.
QString VidbFilter::get_value() const {
    return chosen_ < int(rows_.size()) ? rows_[std::size_t(chosen_)].code.trimmed() : QString();
}

// A value of which other than "v" and "x" adds no test on fl_sel and so gives all kinds of the
// year.
QString VidbFilter::kindsOf(const QString& which, bool captions) const {
    QString sql = QStringLiteral("SELECT vidb, im FROM vidbudb WHERE fl_year = ?");
    if (which == QLatin1String("v")) {
        sql += QStringLiteral(" AND fl_sel = 1");
    } else if (which == QLatin1String("x")) {
        sql += QStringLiteral(" AND fl_sel = 0");
    }
    QStringList out;
    if (auto rows = db_.query(sql + QStringLiteral(" ORDER BY rowid"), {vars_.m_year})) {
        for (auto r : *rows) {
            out << (captions ? r[1].text().trimmed() : r[0].text().trimmed());
        }
    }
    return out.join(QChar(0x1F));  // a separator no code or name holds
}

QStringList VidbFilter::getvidbcodes() const {
    if (fl_textbox) {
        return quotedCodes(txtVidb);
    }
    if (chosen_ >= 3) {
        return {get_kod()};
    }
    const QString all = kindsOf(get_value(), false);
    // Splitting an empty string would give a list with one empty code, and the condition would
    // then look for that code.
    return all.isEmpty() ? QStringList() : all.split(QChar(0x1F));
}

QString VidbFilter::getvidbstring(bool captions) const {
    if (fl_textbox) {
        return txtVidb.trimmed();
    }
    if (chosen_ >= 3) {
        return captions ? rows_[std::size_t(chosen_)].name : quoted(get_kod());
    }
    if (!captions) {
        return quotedList(getvidbcodes());
    }
    // The names are split at the separator and joined again for reading, so a comma within a name
    // does no harm.
    const QString names = kindsOf(get_value(), true);
    return names.isEmpty() ? QString() : names.split(QChar(0x1F)).join(QStringLiteral(", "));
}

BookCondition VidbFilter::condition(const QString& column) const {
    return membership(column, getvidbcodes());
}

void VidbFilter::set_textview(bool on) {
    fl_textbox = on;
}

// A code in the box that is no kind of the year matches no row, so it gets no mark and is gone
// from the box after listMarked. An empty box only clears the marks.
bool VidbFilter::markListed() {
    // The clear and the marks are one rewrite: a mark that fails keeps the marks as they were.
    db::Transaction transaction(db_);
    if (!transaction.isActive() ||
        !db_.exec(u"UPDATE vidbudb SET fl_sel = 0 WHERE fl_year = ?", {vars_.m_year})) {
        return false;
    }
    const QStringList listed = quotedCodes(txtVidb);
    if (!listed.isEmpty()) {
        BookCondition in = membership(QStringLiteral("vidb"), listed);
        // The year goes first because its question mark stands before those of the IN list.
        db::Args args{vars_.m_year};
        args.insert(args.end(), in.args.begin(), in.args.end());
        if (!db_.exec(
                QStringLiteral("UPDATE vidbudb SET fl_sel = 1 WHERE fl_year = ? AND ") + in.sql,
                args)) {
            return false;
        }
    }
    return transaction.commit();
}

void VidbFilter::listMarked() {
    QStringList out;
    if (auto rows =
            db_.query(u"SELECT vidb FROM vidbudb WHERE fl_year = ? AND fl_sel = 1 ORDER BY vidb",
                      {vars_.m_year})) {
        for (auto r : *rows) {
            out << quoted(r[0].text().trimmed());
        }
    }
    // The text has the form that quotedCodes reads back, such as "1", "2".
    txtVidb = out.join(QStringLiteral(", "));
}

// --- additional analytics 1 and material groups ---------------------------------------------

MarkedSetFilter::MarkedSetFilter(db::Database& db, const QString& table) : db_(db), table_(table) {}

// Two group rows here, so the table's codes start at row 2. They are trimmed on loading, which
// lets set and codes use them as they are.
void MarkedSetFilter::Init() {
    rows_ = {{QStringLiteral("*"), {}, QStringLiteral("Все варианты")},
             {QString(), {}, QStringLiteral("Выбранные")}};
    chosen_ = 0;
    auto rows = db_.query(QStringLiteral("SELECT kod, im, fl_def FROM %1 ORDER BY rowid")
                              .arg(db::Database::quoteName(table_)));
    if (rows) {
        for (auto r : *rows) {
            rows_.push_back({r[0].text().trimmed(), {}, r[1].text().trimmed()});
            if (r[2].logical()) {
                chosen_ = int(rows_.size()) - 1;
            }
        }
    }
}

// A blank code finds row 1, the marked ones, since that row's own code is empty.
void MarkedSetFilter::set(const QString& code) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == code.trimmed()) {
            chosen_ = int(i);
            return;
        }
    }
    chosen_ = rows_.size() > 2 ? 2 : 0;
}

// The marks are queried anew on this call, so a change made in the marking dialog counts without
// another Init.
QStringList MarkedSetFilter::codes() const {
    if (chosen_ == 0) {
        return {};
    }
    if (chosen_ >= 2) {
        return {rows_[std::size_t(chosen_)].code};
    }
    QStringList out;
    auto rows = db_.query(QStringLiteral("SELECT kod FROM %1 WHERE fl_sel = 1 ORDER BY rowid")
                              .arg(db::Database::quoteName(table_)));
    if (rows) {
        for (auto r : *rows) {
            out << r[0].text().trimmed();
        }
    }
    return out;
}

QString MarkedSetFilter::liststring() const {
    return quotedList(codes());
}

BookCondition MarkedSetFilter::condition(const QString& column) const {
    return membership(column, codes());
}

// --- places, persons, units and months ------------------------------------------------------

std::vector<FilterRow> storagePlaces(db::Database& db, int organisation) {
    // The row for all places is there even when the query gives nothing, so the list is never
    // empty.
    std::vector<FilterRow> out{{QStringLiteral("*"), {}, QStringLiteral("Все склады")}};
    if (auto rows =
            db.query(u"SELECT kod, im FROM mestxr WHERE c_org = ? ORDER BY kod", {organisation})) {
        for (auto r : *rows) {
            out.push_back({r[0].text(), {}, r[1].text()});
        }
    }
    return out;
}

std::vector<FilterRow> responsiblePersons(db::Database& db, int organisation,
                                          const QString& place) {
    std::vector<FilterRow> out{{QStringLiteral("*"), {}, QStringLiteral("Все МОЛ")}};
    // For all places the list stops at its first row, without a query.
    if (place.trimmed() == QLatin1String("*")) {
        return out;
    }
    // The inner query turns organisation and place code into the place's c_tab, which is what
    // m.c_xr refers to.
    if (auto rows = db.query(u"SELECT m.kodmol, m.im FROM mol m WHERE m.c_xr IN "
                             u"(SELECT c_tab FROM mestxr WHERE c_org = ? AND kod = ?)",
                             {organisation, place.trimmed()})) {
        for (auto r : *rows) {
            out.push_back({r[0].text(), {}, r[1].text()});
        }
    }
    return out;
}

// The order is binding: cls_rub stores the row's index plus one in m_rub.
QStringList amountUnits() {
    return {QStringLiteral("с копейками  "), QStringLiteral("в рублях"),
            QStringLiteral("в тысячах")};
}

// Row m - 1 belongs to month m, and cls_onmonth picks its row by that.
QStringList monthRows(const shell::cls_Date& date) {
    QStringList out;
    for (int m = 1; m <= 12; ++m) {
        out << QStringLiteral("1-е ") + date.GetMonthString_okWithParam(m) + QString(6, u' ');
    }
    return out;
}

int nextMonth(const QDate& workingDate) {
    // The remainder brings December to 0 before the one is added: 12 gives 1, 5 gives 6.
    return workingDate.month() % 12 + 1;
}

}  // namespace vorn::controls
