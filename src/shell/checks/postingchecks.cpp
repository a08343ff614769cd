#include "shell/checks/postingchecks.h"

#include "shell/services/cls_error.h"

#include <QHash>

#include <functional>

namespace vorn::shell {
namespace {

const QString kError = QStringLiteral(" ошибки !!!");
const QString kWarning = QStringLiteral(" предупреждение !");

// The listing of a posting check, in the order the list shows its columns.
const QString kListing = QStringLiteral(
    "0 AS fl_def, o.counter, d.datdok, d.koddok, d.numdok, o.sumop, o.vidb, o.schd, o.kspad, "
    "o.kodad, o.schk, o.kspak, o.kodak, d.soder, o.podrazd, o.razdel, o.stat, o.cstat, o.vrash, "
    "o.andopd, o.kodandopd, o.andopk, o.kodandopk, "
    "coalesce(e.kod, '                                                            ') AS meanstype, "
    "o.koran, o.koran2, o.koran3, o.statan, o.statan2, o.statan3");

// The type of means only feeds the listing; c_tab is its key, so the join adds no rows.
const QString kMeans =
    QStringLiteral(" LEFT JOIN table_enumerate e ON e.c_tab = o.id_means AND e.gr = '010'");

// The fields a rule of the service object is asked about.
struct Candidate {
    QString schd;
    QString schk;
    QString stat;
    QString statan2;
    QString& field(QStringView name) {
        return name == u"schd" ? schd : name == u"schk" ? schk : name == u"stat" ? stat : statan2;
    }
    friend bool operator==(const Candidate&, const Candidate&) = default;
};
size_t qHash(const Candidate& c, size_t seed = 0) {
    return qHashMulti(seed, c.schd, c.schk, c.stat, c.statan2);
}
using Rule = std::function<bool(cls_Error&, const Candidate&)>;

bool isSettlement(const QString& account) {
    const QStringView s = QStringView(account).left(3);
    return s == u"206" || s == u"208" || s == u"302";
}

QString group(const QString& account) {
    return account.mid(4, 2);
}

// The pair of accounts of a row without the fifth character of each, as one text: each piece
// is at most five characters long and follows its length, so no two pairs give the same text.
QString reducedPair(const char* alias) {
    QStringList pieces;
    for (const char* piece : {"substr(%1.schd, 1, 3)", "substr(%1.schd, 6, 5)",
                              "substr(%1.schk, 1, 3)", "substr(%1.schk, 6, 5)"}) {
        const QString p = QString::fromLatin1(piece).arg(QLatin1String(alias));
        pieces << QStringLiteral("length(%1) || %1").arg(p);
    }
    return QLatin1Char('(') + pieces.join(QLatin1String(" || ")) + QLatin1Char(')');
}

}  // namespace

// How one check selects: joins beyond the posting and its document (each a CROSS JOIN, so that
// the posting stays the outer loop; the join's condition is in `where`), a condition on top of
// the common scope (?1 organisation, ?2 and ?3 the bounds of the year, ?4 the year), and for
// the checks that ask the service object a rule over each candidate row.
struct PostingChecks::Selection {
    QString joins;
    QString where;
    Rule rule;
    QStringList reads;   // the fields of the candidate that the rule reads
    QString groupedSql;  // checks 23 and 24: the whole statement
};

QString PostingChecks::duplicatesSql(int number) {
    switch (number) {
        case 23:
            return QStringLiteral(
                "SELECT 0 AS fl_def, 0 AS id, count(*) AS num, schd, schk FROM korschb "
                "WHERE fl_year = ?1 GROUP BY schd, schk HAVING count(*) > 1");
        case 24:
            return QStringLiteral(
                "SELECT 0 AS fl_def, 0 AS id, count(*) AS num, sch FROM schetab "
                "WHERE fl_year = ?1 GROUP BY sch HAVING count(*) > 1");
        default:
            return {};
    }
}

const std::vector<PostingCheck>& PostingChecks::catalogue() {
    static const std::vector<PostingCheck> list = [] {
        std::vector<PostingCheck> l;
        auto add = [&l](int from, const QString& descript, const QString& title, int kind = 0,
                        const QString& warning = kError) {
            l.push_back({int(l.size()) + 1, from, warning, descript,
                         title.isEmpty() ? descript : title, kind});
        };
        add(0, " Источники по дебету - не соответствуют классификатору", " Источники по дебету");
        add(0, " Источники по кредиту - не соответствуют классификатору", " Источники по кредиту");
        add(0, " Доходы по дебету - не соответствуют классификатору", " Доходы по дебету");
        add(0, " Доходы по кредиту - не соответствуют классификатору", " Доходы по кредиту");
        add(0, " хвостики счета и статьи ЭКР по дебету - не соответствуют друг другу",
            " хвостики счета и статьи ЭКР по дебету");
        add(0, " хвостики счета и статьи ЭКР по кредиту - не соответствуют друг другу",
            " хвостики счета и статьи ЭКР по кредиту");
        add(0,
            " серединки аналитического счета и статьи ЭКР по дебету - не соответствуют друг другу",
            " серединки аналитического счета и статьи ЭКР по дебету");
        add(0,
            " серединки аналитического счета и статьи ЭКР по кредиту - не соответствуют друг "
            "другу",
            " серединки аналитического счета и статьи ЭКР по кредиту");
        add(0, " 303-й счет и 211-я статья - не должны существовать вместе",
            " 303-й счет и 211-я статья");
        add(2016,
            " Целевые статьи расходов не соответствуют классификатору текущего года - длина "
            "целевой менее 10-ти символов",
            " Целевые статьи расходов не соответствуют классификатору текущего года");
        add(0,
            " Экономические статьи расходов не соответствуют классификатору текущего года - "
            "возможно это и верно, просто проверьте",
            " Экономические статьи расходов не соответствуют классификатору текущего года");
        add(0,
            " Виды расходов не соответствуют классификатору текущего года - возможно это и "
            "верно, просто проверьте",
            " Виды расходов не соответствуют классификатору текущего года");
        add(0,
            " Разделы расходов не соответствуют классификатору текущего года - возможно это и "
            "верно, просто проверьте",
            " Разделы расходов не соответствуют классификатору текущего года");
        add(0, " Этих проводок нет в корреспонденции счетов. - В отчеты они не попадут !!!",
            " Этих проводок нет в корреспонденции счетов.");
        add(0, " (500-е) Этих проводок нет в корреспонденции счетов. - В отчеты они не попадут !!!",
            " (500-е) Этих проводок нет в корреспонденции счетов.");
        add(0, " Аналитика Дебетового счета в проводках не соответствует аналитике в Плане Счетов.",
            {});
        add(0,
            " Аналитика Кредитового счета в проводках не соответствует аналитике в Плане Счетов.",
            {});
        add(0, " КОСГУ счета Дебета вызывает подозрения.", {});
        add(0, " КОСГУ счета Кредита вызывает подозрения.", {});
        add(2016, " Хвостик счета 402 20 должен быть одинаков с КВР",
            " Счет 402 20 сформирован не верно");
        add(2016, " Проводка 210 02 180 - 205 82 660 с минусовой суммой", {});
        add(2017, " Виды расходов и КОСГУ расходов не соответствуют друг другу (pril5)",
            " Соответствие видов расходов и КОСГУ расходов (pril5)");
        add(0, " Дублированная Корреспонденция счетов в справочнике", {}, 1);
        add(0, " Дублированные Счета в справочнике Плана счетов", {}, 2);
        add(2019, " Субсидии проводим через счет \"401 40\"", {});
        add(2020, " Разделы и виды расходов не соответствуют друг другу (pril6)",
            " Соответствие разделов и видов расходов (pril6)");
        add(2021, " КОСГУ Дебета возможно не верный.", {});
        add(2021, " КОСГУ Кредита возможно не верный.", {});
        add(2022, " КВР при безвозмездных передачах НЕ ЗАПОЛНЕН !", {});
        add(2022, " КВР при безвозмездных передачах возможно не верный.", {}, 0, kWarning);
        add(2023, " Суммы в проводке и мат.учете не сходятся !", {});
        add(2023, " В документах нет разноски по ОС/Материалам !", {});
        l[22 - 1].pairs = QStringLiteral("pril5");
        l[26 - 1].pairs = QStringLiteral("pril6");
        return l;
    }();
    return list;
}

const PostingCheck* PostingChecks::find(int number) {
    const auto& l = catalogue();
    return number >= 1 && number <= int(l.size()) ? &l[number - 1] : nullptr;
}

PostingChecks::PostingChecks(db::Database& db, cls_Error& rules, int kodOrg, int year)
    : db_(db), rules_(rules), kodOrg_(kodOrg), year_(year) {}

bool PostingChecks::runs(int number) const {
    const PostingCheck* c = find(number);
    return c && year_ >= c->fromYear;
}

std::optional<PostingChecks::Selection> PostingChecks::selection(int number) {
    // Conditions use the shared account layout: 1-3 synthetic, 5-6 group, 8-10 KOSGU.
    static const QString notKind90 = QStringLiteral("d.koddok <> '90'");
    // The chart of the year on one side's account: a posting meets it once per row of that
    // account, so an account listed twice counts its postings twice.
    static const QString chart = QStringLiteral(" CROSS JOIN schetab s");
    static const QString onDebitChart = QStringLiteral("s.fl_year = ?4 AND s.sch = o.schd AND ");
    static const QString onCreditChart = QStringLiteral("s.fl_year = ?4 AND s.sch = o.schk AND ");
    Selection s;
    switch (number) {
        case 1:
        case 2: {
            const QString side = number == 1 ? "d" : "k";
            s.where = QStringLiteral(
                          "o.andop%1 = 'И' AND substr(o.kodandop%1, 5, 14) NOT IN "
                          "(SELECT substr(razdel, 5, 14) FROM tsp15 WHERE fl_year = ?4)")
                          .arg(side);
            break;
        }
        case 3:
        case 4: {
            const QString side = number == 3 ? "d" : "k";
            s.where = QStringLiteral(
                          "o.andop%1 = 'Д' AND substr(o.kodandop%1, 5, 13) NOT IN "
                          "(SELECT substr(razdel, 5, 13) FROM tsp2n WHERE fl_year = ?4)")
                          .arg(side);
            break;
        }
        case 5:
        case 6: {
            // The side whose KOSGU part must equal the article, and the other side, which may
            // be a settlement account whose group must belong to the article.
            const QString own = number == 5 ? "o.schd" : "o.schk";
            QString prefixes = QStringLiteral("substr(%1, 1, 6) IN ('304 05', '401 20')").arg(own);
            if (year_ <= 2015) {
                prefixes =
                    QStringLiteral("substr(%1, 1, 6) IN ('304 05', '401 20', '402 20')").arg(own);
            }
            s.where = QStringLiteral(
                          "trim(o.stat) <> '' AND substr(o.stat, 1, 1) = '2' AND %1 "
                          "AND substr(%2, 8, 3) <> o.stat")
                          .arg(prefixes, own);
            const bool debit = number == 5;
            s.reads = {debit ? "schk" : "schd", "stat"};
            s.rule = [debit](cls_Error& e, const Candidate& c) {
                const QString& other = debit ? c.schk : c.schd;
                return !isSettlement(other) || e.compare_ArrProv1(group(other), c.stat);
            };
            break;
        }
        case 7:
        case 8: {
            const QString own = number == 7 ? "o.schd" : "o.schk";
            s.where =
                QStringLiteral("trim(o.stat) <> '' AND substr(%1, 1, 3) IN ('206', '208', '302')")
                    .arg(own);
            const bool debit = number == 7;
            s.reads = {debit ? "schd" : "schk", "stat"};
            s.rule = [debit](cls_Error& e, const Candidate& c) {
                return e.compare_ArrProv1(group(debit ? c.schd : c.schk), c.stat);
            };
            break;
        }
        case 9:
            s.where = QStringLiteral(
                "o.stat = '211' AND (substr(o.schd, 1, 6) IN ('303 02', '303 06') OR "
                "substr(o.schk, 1, 6) IN ('303 02', '303 06'))");
            break;
        case 10:
            s.where = QStringLiteral("trim(o.cstat) <> '' AND length(trim(o.cstat)) < 10");
            break;
        case 11:
            s.where = QStringLiteral(
                "trim(o.stat) <> '' AND o.stat NOT IN "
                "(SELECT stat FROM tsp14 WHERE fl_year = ?4 AND ret_urn = 'vorn')");
            break;
        case 12:
            s.where = QStringLiteral(
                "trim(o.vrash) <> '' AND o.vrash NOT IN "
                "(SELECT vrash FROM tsp13 WHERE fl_year = ?4 AND ret_urn = 'vorn')");
            break;
        case 13:
            s.where = QStringLiteral(
                "trim(o.razdel) <> '' AND o.razdel NOT IN "
                "(SELECT razdel FROM tsp1n WHERE fl_year = ?4 AND ret_urn = 'vorn')");
            break;
        case 14:
            s.where = notKind90 + QStringLiteral(
                                      " AND substr(o.schd, 1, 1) <> '5' AND NOT EXISTS "
                                      "(SELECT 1 FROM korschb k WHERE k.fl_year = ?4 AND "
                                      "k.schd = o.schd AND k.schk = o.schk)");
            break;
        case 15:
            // The fifth character, the first digit of the group, is not compared. The pairs of
            // the year are one set, made once for the statement: searched per posting, they
            // would be read through once for each. A NOT IN over several columns would read
            // them through as well, for the pieces that could be null.
            s.where = notKind90 + QStringLiteral(" AND substr(o.schd, 1, 1) = '5' AND ") +
                      reducedPair("o") +
                      QStringLiteral(" NOT IN (SELECT %1 FROM korschb k WHERE k.fl_year = ?4)")
                          .arg(reducedPair("k"));
            break;
        case 16:
            s.joins = chart;
            s.where = onDebitChart +
                      QStringLiteral(
                          "o.kspad <> s.an AND substr(o.schd, 1, 6) <> '401 30' AND "
                          "substr(o.schk, 1, 6) <> '401 30' AND substr(o.schd, 1, 1) <> '5'");
            break;
        case 17:
            s.joins = chart;
            s.where = onCreditChart +
                      QStringLiteral(
                          "o.kspak <> s.an AND substr(o.schd, 1, 6) <> '401 30' AND "
                          "substr(o.schk, 1, 6) <> '401 30' AND substr(o.schk, 1, 1) <> '5'");
            break;
        case 18:
            s.joins = chart;
            s.where = onCreditChart + QStringLiteral("substr(o.schd, 8, 2) IN ('66', '73')");
            break;
        case 19:
            s.joins = chart;
            s.where = onCreditChart + QStringLiteral("substr(o.schk, 8, 2) IN ('56', '83')");
            break;
        case 20:
            s.where = QStringLiteral(
                "(substr(o.schd, 1, 6) = '402 20' AND trim(o.andopd) = '' AND "
                "substr(o.schd, 8, 3) <> o.vrash) OR "
                "(substr(o.schk, 1, 6) = '402 20' AND trim(o.andopk) = '' AND "
                "substr(o.schk, 8, 3) <> o.vrash)");
            break;
        case 21:
            s.where =
                QStringLiteral("o.schd = '210 02 180' AND o.schk = '205 82 660' AND o.sumop < 0");
            break;
        case 22:
            s.where = QStringLiteral(
                "trim(o.stat) <> '' AND trim(o.vrash) <> '' AND "
                "(substr(o.schd, 1, 6) IN ('304 05', '401 20') OR "
                "substr(o.schk, 1, 6) IN ('304 05', '401 20')) AND NOT EXISTS "
                "(SELECT 1 FROM pril5 p WHERE p.fl_year = ?4 AND p.stat = o.stat AND "
                "p.vrash = o.vrash)");
            break;
        case 23:
        case 24:
            s.groupedSql = duplicatesSql(number);
            break;
        case 25:
            s.where = QStringLiteral(
                "o.vidb IN ('4', '5') AND substr(o.schd, 1, 6) IN ('205 31', '205 52') AND "
                "substr(o.schk, 1, 6) = '401 10'");
            break;
        case 26:
            s.where = QStringLiteral(
                "trim(o.razdel) <> '' AND trim(o.vrash) <> '' AND NOT EXISTS "
                "(SELECT 1 FROM pril6 p WHERE p.fl_year = ?4 AND p.razdel = o.razdel AND "
                "p.vrash = o.vrash)");
            break;
        case 27:
        case 28: {
            s.joins = chart;
            s.where = onCreditChart + notKind90;
            const bool debit = number == 27;
            s.reads = {debit ? "schd" : "schk"};
            s.rule = [debit](cls_Error& e, const Candidate& c) {
                return debit ? !e.Check_SCH_KOSGU(c.schd, QStringLiteral("D"), false)
                             : !e.Check_SCH_KOSGU(c.schk, QStringLiteral("K"), false);
            };
            break;
        }
        case 29:
            s.joins = chart;
            s.where = onCreditChart + notKind90 + QStringLiteral(" AND trim(o.statan2) = ''");
            s.reads = {"schd", "schk"};
            s.rule = [](cls_Error& e, const Candidate& c) {
                return e.IS_Peredacha(c.schd, c.schk);
            };
            break;
        case 30:
            s.joins = chart;
            s.where = onCreditChart + notKind90 + QStringLiteral(" AND trim(o.statan2) <> ''");
            s.reads = {"schd", "schk", "statan2"};
            s.rule = [](cls_Error& e, const Candidate& c) {
                return e.IS_Peredacha(c.schd, c.schk) &&
                       !e.Check_KVR_Peredacha(c.schd, c.schk, c.statan2.trimmed());
            };
            break;
        case 31:
        case 32:
            // Once per posting: a posting may stand in a set once per line kind.
            s.where = QStringLiteral("o.id IN (SELECT id FROM %1) AND ")
                          .arg(number == 31 ? kSumDvimat : kIsNullDvimat) +
                      notKind90;
            break;
        default:
            return std::nullopt;
    }
    return s;
}

// The postings are read in the order they were written and each finds its document by key;
// going through the documents by date instead reads the postings at random, several times
// slower. Where the scope is a small part of the database, its documents are gathered first
// and their postings read in key order.
QString PostingChecks::scopeFrom() const {
    return QStringLiteral("operab o CROSS JOIN documents d");
}

QString PostingChecks::scopeWhere() {
    static const QString scope = QStringLiteral(
        "d.counter = o.counter AND d.c_org = ?1 AND d.datdok >= ?2 AND d.datdok <= ?3");
    if (walk() == Walk::Postings) {
        return scope;
    }
    return scope + QStringLiteral(
                       " AND o.counter IN (SELECT counter FROM documents WHERE c_org = ?1 AND "
                       "datdok >= ?2 AND datdok <= ?3)");
}

PostingChecks::Walk PostingChecks::walk() {
    if (walk_ == Walk::Automatic) {
        // Reading every posting costs about half as much per posting as reaching a posting
        // through its document.
        const auto inScope = db_.scalar(
            u"SELECT count(*) FROM documents WHERE c_org = ? AND datdok >= ? AND datdok <= ?",
            {kodOrg_, QDate(year_, 1, 1), QDate(year_, 12, 31)});
        const auto all = db_.scalar(u"SELECT count(*) FROM documents");
        const bool most = inScope && all && inScope->integer() * 2 >= all->integer();
        walk_ = most ? Walk::Postings : Walk::Documents;
    }
    return walk_;
}

db::Args PostingChecks::scopeArgs() const {
    return {kodOrg_, QDate(year_, 1, 1), QDate(year_, 12, 31), year_};
}

namespace {

// The scope's values that a statement names: the year comes last and is bound only where
// the statement asks for it.
db::Args argsFor(const QString& sql, const db::Args& all) {
    db::Args a(all.begin(), all.begin() + 3);
    if (sql.contains(QLatin1String("?4"))) {
        a.push_back(all[3]);
    }
    return a;
}

}  // namespace

bool PostingChecks::buildMaterialSet(int number) {
    QString sql;
    if (number == 31) {
        sql =
            QStringLiteral(
                "SELECT o.id AS id, m.oper AS oper, o.sumop AS sumop, vsum(m.summ) AS summ FROM ") +
            scopeFrom() + QStringLiteral(" JOIN dvimat m ON m.id = o.id WHERE ") + scopeWhere() +
            QStringLiteral(" GROUP BY o.id, m.oper, o.sumop HAVING vsum(m.summ) <> o.sumop");
    } else {
        sql = QStringLiteral(
                  "SELECT o.id AS id, o.counter AS counter, o.schd AS schd, "
                  "o.schk AS schk FROM ") +
              scopeFrom() + QStringLiteral(" WHERE ") + scopeWhere() +
              QStringLiteral(
                  " AND o.sumop <> 0 AND (substr(o.schd, 1, 1) = '1' OR "
                  "substr(o.schk, 1, 1) = '1') AND substr(o.schd, 1, 3) <> '106' AND NOT "
                  "(substr(o.schd, 1, 6) IN ('304 06', '401 20') AND substr(o.schk, 1, 3) = "
                  "'106') AND o.id NOT IN (SELECT id FROM dvimat)");
    }
    return db_.createCursor(number == 31 ? kSumDvimat : kIsNullDvimat, sql,
                            argsFor(sql, scopeArgs()));
}

void PostingChecks::dropMaterialSets() {
    db_.dropCursor(kSumDvimat);
    db_.dropCursor(kIsNullDvimat);
}

bool PostingChecks::pairsMissing(int number) {
    const PostingCheck* c = find(number);
    if (!c || c->pairs.isEmpty() || !runs(number)) {
        return false;
    }
    const auto pair = db_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE fl_year = ? LIMIT 1")
                                     .arg(db::Database::quoteName(c->pairs)),
                                 {year_});
    return !pair.has_value();
}

std::optional<long long> PostingChecks::unjudged(int number) {
    if (!pairsMissing(number)) {
        return 0;
    }
    auto rows = select(number, false, false);
    if (!rows) {
        return std::nullopt;
    }
    return rows->data[0][0].integer();
}

std::optional<long long> PostingChecks::count(int number) {
    auto rows = select(number, false);
    if (!rows) {
        return std::nullopt;
    }
    if (rows->columns.size() == 1 && rows->columns[0] == QLatin1String("n")) {
        return rows->data[0][0].integer();
    }
    return static_cast<long long>(rows->size());
}

std::optional<db::Rows> PostingChecks::rows(int number) {
    return select(number, true);
}

std::optional<db::Rows> PostingChecks::select(int number, bool listing, bool judged) {
    if (!runs(number)) {
        return std::nullopt;
    }
    auto s = selection(number);
    if (!s) {
        return std::nullopt;
    }
    if (judged && pairsMissing(number)) {
        s->where = QStringLiteral("0");  // no pair to judge by: nothing is flagged
    }
    if (!s->groupedSql.isEmpty()) {
        return db_.query(s->groupedSql, {year_});
    }
    if (number >= 5 && number <= 8) {
        rules_.fill_ArrProv1();
    }
    // Built anew for the count; a listing opened later finds the set of that count.
    if ((number == 31 || number == 32) &&
        (!listing || !db_.cursorExists(number == 31 ? kSumDvimat : kIsNullDvimat)) &&
        !buildMaterialSet(number)) {
        return std::nullopt;
    }
    const QString from = QStringLiteral(" FROM ") + scopeFrom() + s->joins;
    const QString where = QStringLiteral(" WHERE ") + scopeWhere() + QStringLiteral(" AND (") +
                          s->where + QLatin1Char(')');
    if (!s->rule) {
        const QString sql = listing ? QStringLiteral("SELECT ") + kListing + from + kMeans + where
                                    : QStringLiteral("SELECT count(*) AS n") + from + where;
        return db_.query(sql, argsFor(sql, scopeArgs()));
    }
    // A rule of the service object decides over each candidate row; a posting joined twice
    // to the chart is a candidate twice.
    QStringList fields;
    for (const QString& f : s->reads) {
        fields << QStringLiteral("o.%1 AS r_%1").arg(f);
    }
    const QString ruleFields = fields.join(QLatin1String(", "));
    const QString sql = listing ? QStringLiteral("SELECT ") + kListing + QStringLiteral(", ") +
                                      ruleFields + from + kMeans + where
                                : QStringLiteral("SELECT ") + ruleFields + from + where;
    auto found = db_.query(sql, argsFor(sql, scopeArgs()));
    if (!found) {
        return std::nullopt;
    }
    const int first = int(found->columns.size() - s->reads.size());
    db::Rows hits;
    hits.columns = found->columns.mid(0, first);
    // The rules read nothing but their fields, and a year's postings repeat few combinations
    // of them: each is decided once.
    QHash<Candidate, bool> decided;
    for (auto& row : found->data) {
        Candidate c;
        for (int i = 0; i < int(s->reads.size()); ++i) {
            c.field(s->reads[i]) = row[first + i].text();
        }
        auto verdict = decided.constFind(c);
        if (verdict == decided.constEnd()) {
            verdict = decided.insert(c, s->rule(rules_, c));
        }
        if (*verdict) {
            row.resize(first);
            hits.data.push_back(std::move(row));
        }
    }
    return hits;
}

}  // namespace vorn::shell
