#include "shell/services/year_fill.h"

#include <QStringList>

#include <map>
#include <utility>

namespace vorn::shell {
namespace {

// The tables kept per year that a filling copies, each with the columns that make a row's code.
struct YearTable {
    const char* table;
    QStringList key;
};

const std::vector<YearTable>& yearTables() {
    static const std::vector<YearTable> t = {
        {"schetab", {"sch"}},         {"korschb", {"schd", "schk"}},
        {"vidbudb", {"vidb"}},        {"tsp1n", {"razdel"}},
        {"tsp2n", {"razdel"}},        {"tsp11", {"ved"}},
        {"tsp12", {"cstat"}},         {"tsp13", {"vrash"}},
        {"tsp14", {"stat"}},          {"tsp15", {"razdel"}},
        {"tsp17", {"dkd"}},           {"tspgs", {"vop"}},
        {"pril5", {"stat", "vrash"}}, {"pril6", {"razdel", "vrash"}},
    };
    return t;
}

// Codes compare without their trailing blanks; a missing value counts as empty.
QString sameCode(const QString& column) {
    const QString c = db::Database::quoteName(column);
    return QStringLiteral("coalesce(rtrim(d.%1), '') = coalesce(rtrim(s.%1), '')").arg(c);
}

}  // namespace

// The filled years are those that the open-year test lets in.
std::optional<int> YearFill::sourceFor(int year) {
    auto v = db_.scalar(
        u"SELECT max(fl_year) FROM (SELECT fl_year FROM schetab WHERE fl_year < ? GROUP BY "
        u"fl_year HAVING count(*) >= 50 INTERSECT SELECT fl_year FROM korschb WHERE fl_year < ? "
        u"GROUP BY fl_year HAVING count(*) >= 50)",
        {year, year});
    if (!v || v->isNull()) {
        return std::nullopt;
    }
    return int(v->integer());
}

bool YearFill::copy(int from, int to) {
    db::Transaction tx(db_);
    if (!tx.isActive()) {
        return false;
    }
    auto lastPair = db_.scalar(u"SELECT coalesce(max(c_tab), 0) FROM korschb");
    if (!lastPair) {
        return false;
    }
    for (const auto& t : yearTables()) {
        const QString table = QString::fromLatin1(t.table);
        if (!db_.tableExists(table)) {
            continue;
        }
        auto columns = db_.query(u"SELECT name, pk FROM pragma_table_info(?)", {table});
        if (!columns) {
            return false;
        }
        QStringList names;
        QStringList values;
        for (auto c : *columns) {
            if (c[1].integer() != 0) {
                continue;  // the row key, which the database gives
            }
            const QString name = db::Database::quoteName(c[0].text());
            names << name;
            values << (c[0].text().compare(u"fl_year", Qt::CaseInsensitive) == 0
                           ? QStringLiteral("?")
                           : QStringLiteral("s.") + name);
        }
        QStringList same;
        for (const QString& k : t.key) {
            same << sameCode(k);
        }
        const QString sql =
            QStringLiteral(
                "INSERT INTO %1 (%2) SELECT %3 FROM %1 s WHERE s.fl_year = ? AND NOT "
                "EXISTS (SELECT 1 FROM %1 d WHERE d.fl_year = ? AND %4) ORDER BY s.rowid")
                .arg(db::Database::quoteName(table), names.join(QLatin1String(", ")),
                     values.join(QLatin1String(", ")), same.join(QLatin1String(" AND ")));
        if (!db_.exec(sql, {to, from, to})) {
            return false;
        }
    }
    // The second entries of a copied pair name pairs of its own year: each key of `from` is
    // taken to the pair with the same accounts in `to`; a key without one is dropped.
    auto pairs = db_.query(
        u"SELECT s.c_tab, (SELECT d.c_tab FROM korschb d WHERE d.fl_year = ? AND "
        u"coalesce(rtrim(d.schd), '') = coalesce(rtrim(s.schd), '') AND "
        u"coalesce(rtrim(d.schk), '') = coalesce(rtrim(s.schk), '') ORDER BY d.c_tab LIMIT 1) "
        u"FROM korschb s WHERE s.fl_year = ?",
        {to, from});
    auto copied = db_.query(
        u"SELECT c_tab, dopsch FROM korschb WHERE fl_year = ? AND c_tab > ? AND "
        u"trim(coalesce(dopsch, '')) <> ''",
        {to, *lastPair});
    if (!pairs || !copied) {
        return false;
    }
    std::map<QString, QString> keyIn;
    for (auto p : *pairs) {
        if (!p[1].isNull()) {
            keyIn[p[0].text()] = p[1].text();
        }
    }
    for (auto c : *copied) {
        QStringList keys;
        for (const QString& k : c[1].text().split(QLatin1Char(','))) {
            if (auto it = keyIn.find(k.trimmed()); it != keyIn.end()) {
                keys << it->second;
            }
        }
        if (!db_.exec(u"UPDATE korschb SET dopsch = ? WHERE c_tab = ?",
                      {keys.join(QLatin1Char(',')), c[0]})) {
            return false;
        }
    }
    return tx.commit();
}

bool YearFill::offer(int year, ui::Ui& ui) {
    const auto from = sourceFor(year);
    if (!from) {
        return false;
    }
    if (ui.messageBox(QStringLiteral("Заполнить план счетов, корреспонденцию счетов и справочники "
                                     "КБК %1 года по %2 году ?")
                          .arg(year)
                          .arg(*from),
                      ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                      QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    // Filled now, the year is the latest filled one up to itself.
    return copy(*from, year) && sourceFor(year + 1) == year;
}

}  // namespace vorn::shell
