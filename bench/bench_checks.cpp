// The 32 checks of a year's postings of one organisation, with a chart of accounts,
// correspondences and classifiers of that year as large as an office's, through PostingChecks
// and beside them the best statements written by hand for the same checks, read through the
// raw engine API. Both sides run in turn on one database and must count the same hits.
//   build/bin/bench_checks [--postings N] [--rounds R] [--other-years] [--page-cache-kib K]
//                          [--postings-first | --documents-first]
// --other-years adds four earlier years of as many postings, so that the checked year is a
// fifth of the database; the last two take that walk on both sides, whatever the data.

#include "bench_support.h"
#include "shell/checks/postingchecks.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>

using namespace vorn;
using namespace vorn::shell;

namespace {

// The year reaches the hand-written statements as ?4, but their date limits are literals in
// prepare, so the two have to be changed together.
constexpr int kYear = 2023;
constexpr int kOrg = 1;
// Checks are numbered from 1 while the arrays sized by this start at 0, hence the n - 1 wherever a
// result is stored or read.
constexpr int kChecks = 32;

// The codes have a fixed layout that the checks cut by position: in '401 20 225' substr(1, 6) is
// '401 20', substr(5, 2) is '20' and substr(8, 3) is '225'. A new account must keep it.
const char* kAccounts[] = {"401 20 225", "302 25 730", "201 11 510", "401 10 172", "302 21 830",
                           "206 26 560", "303 02 730", "401 20 272", "105 36 440", "304 05 226",
                           "101 34 410", "401 20 241", "502 11 226", "502 12 226", "206 31 660",
                           "209 30 560", "105 36 346", "303 05 730", "401 30 000", "210 02 180"};
// These articles, and the kinds and sections below, are all entered in the books of each seeded
// year, and so is every pair of article and kind. Checks 11, 12, 13 and 22 therefore look through
// the postings and find no hits.
const char* kStats[] = {"", "211", "225", "226", "241", "272", "310", "999"};
const char* kKinds[] = {"", "111", "244", "611", "852"};
const char* kSections[] = {"", "0701", "0104", "0709"};
const char* kDocKinds[] = {"01", "21", "24", "43", "90"};

// An account, article or section code that no posting of the benchmark uses: the reference
// books hold many more rows than the postings touch.
QString unused(const char* pattern, int i) {
    return QString::asprintf(pattern, i);
}

// The generator is shared with seedPostings and passed by reference, so one draw more or less here
// changes every row drawn afterwards, and with it the hit counts.
void seedReferenceBooks(db::Database& db, int year, std::mt19937& rng) {
    for (const char* s : kAccounts) {
        // About a third of the accounts get '01' in an. Postings are written with an empty kspad,
        // so a posting hits check 16 when its debit account is one of these and the check's
        // exclusions do not apply.
        db.insert(u"schetab", {{"fl_year", year}, {"sch", s}, {"an", rng() % 3 ? "" : "01"}});
        for (const char* k : kAccounts) {
            // About one pair in three becomes an allowed correspondence, roughly 133 of the 400
            // pairs; postings on the remaining pairs are what checks 14 and 15 find.
            if (rng() % 3 == 0) {
                db.insert(u"korschb", {{"fl_year", year}, {"schd", s}, {"schk", k}});
            }
        }
    }
    // The filler accounts begin with 7 or 8, as no entry of kAccounts does, so they lengthen the
    // books without matching a posting.
    db::TableWriter chart(db, "schetab", {"fl_year", "sch", "an"});
    db::TableWriter pairs(db, "korschb", {"fl_year", "schd", "schk"});
    for (int i = 0; i < 400; ++i) {
        chart.insert({year, unused("7%02d %02d %03d", i), ""});
    }
    for (int i = 0; i < 3000; ++i) {
        pairs.insert({year, unused("7%02d 11 %03d", i % 400), unused("8%02d 21 %03d", i % 211)});
    }
    for (const char* s : kStats) {
        db.insert(u"tsp14", {{"stat", s}, {"ret_urn", "vorn"}, {"fl_year", year}});
        for (const char* v : kKinds) {
            db.insert(u"pril5", {{"stat", s}, {"vrash", v}, {"fl_year", year}});
        }
    }
    for (const char* v : kKinds) {
        db.insert(u"tsp13", {{"vrash", v}, {"ret_urn", "vorn"}, {"fl_year", year}});
    }
    for (const char* r : kSections) {
        db.insert(u"tsp1n", {{"razdel", r}, {"ret_urn", "vorn"}, {"fl_year", year}});
        // Sections go with kind '244' alone, so a posting with section '0701' and kind '111' is a
        // hit of check 26, while '0701' with '244' is not.
        db.insert(u"pril6", {{"razdel", r}, {"vrash", "244"}, {"fl_year", year}});
    }
    db::TableWriter articles(db, "tsp14", {"stat", "ret_urn", "fl_year"});
    db::TableWriter kinds(db, "tsp13", {"vrash", "ret_urn", "fl_year"});
    db::TableWriter sections(db, "tsp1n", {"razdel", "ret_urn", "fl_year"});
    db::TableWriter allowed5(db, "pril5", {"stat", "vrash", "fl_year"});
    db::TableWriter allowed6(db, "pril6", {"razdel", "vrash", "fl_year"});
    db::TableWriter sources(db, "tsp15", {"razdel", "fl_year"});
    db::TableWriter incomes(db, "tsp2n", {"razdel", "fl_year"});
    for (int i = 0; i < 300; ++i) {
        // The index wraps at 100, so the codes 700 to 799 are each entered three times; the checks
        // use this book as a set, and repeats do not alter their counts.
        articles.insert({unused("7%02d", i % 100), "vorn", year});
        kinds.insert({unused("8%02d", i % 100), "vorn", year});
        sections.insert({unused("9%03d", i), "vorn", year});
        allowed6.insert({unused("9%03d", i), unused("8%02d", i % 100), year});
        sources.insert({unused("000 01 05 %02d 01 10 0000 710", i % 100), year});
        incomes.insert({unused("000 1 13 %05d 10 0000 130", i), year});
    }
    for (int i = 0; i < 800; ++i) {
        // The remainder and the quotient together give 100 articles by 8 kinds without a repeated
        // pair: i = 250 makes '750' with '802'.
        allowed5.insert({unused("7%02d", i % 100), unused("8%02d", i / 100), year});
    }
    // Postings marked 'И' carry either this code or the same one with 11 in place of 10. Check 1
    // compares 14 characters from the fifth, so '01 05 02 01 10' is found and '01 05 02 01 11' is
    // a hit.
    db.insert(u"tsp15", {{"razdel", "000 01 05 02 01 10 0000 510"}, {"fl_year", year}});
    db.insert(u"tsp2n", {{"razdel", "000 1 13 02995 10 0000 130"}, {"fl_year", year}});
}

void seedPostings(db::Database& db, int year, int postings, std::mt19937& rng) {
    auto pick = [&rng](auto& list) { return list[rng() % std::size(list)]; };
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok"});
    db::TableWriter ops(db, "operab",
                        {"counter", "sumop", "schd", "schk", "stat", "vrash", "razdel", "cstat",
                         "vidb", "kspad", "kspak", "andopd", "kodandopd", "statan2", "id_means"});
    db::TableWriter lines(db, "dvimat", {"counter", "id", "oper", "summ"});
    const QDate first(year, 1, 1);
    // The numbers go on from the highest already stored, because the function runs once per year
    // on the same tables. Neither writer is given a key, so these counters must keep step with the
    // keys the tables hand out one after another.
    long long counter = db.scalar(u"SELECT coalesce(max(counter), 0) FROM documents")->integer();
    long long id = db.scalar(u"SELECT coalesce(max(id), 0) FROM operab")->integer();
    for (int i = 0; i < postings; ++i) {
        // The first pass makes a document before any posting needs one, and every third pass makes
        // the next: 200,000 postings give 66,667 documents.
        if (i % 3 == 0) {
            ++counter;
            docs.insert(
                {kOrg, first.addDays(int(rng() % 365)), pick(kDocKinds), QString::number(counter)});
        }
        // The sums are whole units below ten million and never negative, so check 21, which asks
        // for a sum below zero, finds nothing here.
        const Money sum = Money::fromUnits(std::int64_t(rng() % 10'000'000));
        const bool source = rng() % 20 == 0;
        // A braced list is evaluated from left to right, so the draws fall in the same order with
        // any compiler. About one posting in ten gets the short '12345' that check 10 looks for,
        // and one in four a null id_means.
        ops.insert({counter, sum, pick(kAccounts), pick(kAccounts), pick(kStats), pick(kKinds),
                    pick(kSections), rng() % 10 ? "0110012345" : "12345", rng() % 5 ? "2" : "4", "",
                    rng() % 2 ? "" : "01", source ? "И" : "",
                    source ? "000 01 05 02 01 1" + QString::number(rng() % 2) + " 0000 510" : "",
                    rng() % 2 ? "" : "805", rng() % 4 ? db::Value(1) : db::Value()});
        // Advanced before the lines are written, so that they carry the id of the posting just
        // inserted.
        ++id;
        if (rng() % 3 == 0) {
            lines.insert({counter, id, "20", sum});
            // One time in ten the second operation is a unit short: a posting of 12.34 has 12.34
            // under '20' and 12.33 under '30', which check 31 reports. The two postings in three
            // that get no lines are the candidates for check 32.
            lines.insert({counter, id, "30", rng() % 10 ? sum : sum - Money::fromUnits(1)});
        }
    }
}

// The best statements for the checks, as one would write each by hand for this data: the
// postings read in the order they were written with their documents found by key, the
// reference books as sets made once per statement, and for the checks that ask a rule only the
// fields the rule reads, the rule decided once per distinct value.
class BestStatements {
public:
    // The connection and the rules are borrowed and must outlive this object. The scope text is
    // built once, so the walk cannot change between rounds.
    BestStatements(sqlite3* h, cls_Error& rules, bool throughDocuments)
        : h_(h), rules_(rules), scope_(scope(throughDocuments)) {}

    // Gives the number of hits, or -1 for a number outside 1 to 32 and for a statement that could
    // not be prepared. Where two numbers share a case, the odd one looks at the debit side and the
    // even one at the credit side.
    long long count(int number) {
        switch (number) {
            case 1:
            case 2:
                return plain(std::string("o.andop") + side(number == 1) +
                             " = 'И' AND substr(o.kodandop" + side(number == 1) +
                             ", 5, 14) NOT IN (SELECT substr(razdel, 5, 14) FROM tsp15 WHERE "
                             "fl_year = ?4)");
            case 3:
            case 4:
                // Thirteen characters from the fifth leave out the leading group and the tail:
                // '000 1 13 02995 10 0000 130' is compared as '1 13 02995 10'.
                return plain(std::string("o.andop") + side(number == 3) +
                             " = 'Д' AND substr(o.kodandop" + side(number == 3) +
                             ", 5, 13) NOT IN (SELECT substr(razdel, 5, 13) FROM tsp2n WHERE "
                             "fl_year = ?4)");
            case 5:
            case 6: {
                // The SQL tests the account on the check's own side, while the rule is given the
                // account on the opposite side. With '401 20 225' as own account and article '226'
                // the row passes the SQL, since '225' differs from '226', and the opposite account
                // decides.
                const bool debit = number == 5;
                const std::string own = debit ? "o.schd" : "o.schk";
                return ruled(
                    std::string(debit ? "o.schk" : "o.schd") + ", o.stat", "",
                    "trim(o.stat) <> '' AND substr(o.stat, 1, 1) = '2' AND substr(" + own +
                        ", 1, 6) IN ('304 05', '401 20') AND substr(" + own + ", 8, 3) <> o.stat",
                    [](cls_Error& e, const QString& other, const QString& stat, const QString&) {
                        // Any opposite account outside these three groups is a hit without asking
                        // the table. QString counts from 0 and SQL from 1, so mid(4, 2) and
                        // substr(5, 2) both take '25' from '302 25 730'.
                        const QStringView s = QStringView(other).left(3);
                        const bool settlement = s == u"206" || s == u"208" || s == u"302";
                        return !settlement || e.compare_ArrProv1(other.mid(4, 2), stat);
                    });
            }
            case 7:
            case 8: {
                const std::string own = number == 7 ? "o.schd" : "o.schk";
                return ruled(
                    own + ", o.stat", "",
                    "trim(o.stat) <> '' AND substr(" + own + ", 1, 3) IN ('206', '208', '302')",
                    [](cls_Error& e, const QString& account, const QString& stat, const QString&) {
                        return e.compare_ArrProv1(account.mid(4, 2), stat);
                    });
            }
            case 9:
                return plain(
                    "o.stat = '211' AND (substr(o.schd, 1, 6) IN ('303 02', '303 06') OR "
                    "substr(o.schk, 1, 6) IN ('303 02', '303 06'))");
            case 10:
                return plain("trim(o.cstat) <> '' AND length(trim(o.cstat)) < 10");
            case 11:
                return plain(
                    "trim(o.stat) <> '' AND o.stat NOT IN (SELECT stat FROM tsp14 WHERE "
                    "fl_year = ?4 AND ret_urn = 'vorn')");
            case 12:
                return plain(
                    "trim(o.vrash) <> '' AND o.vrash NOT IN (SELECT vrash FROM tsp13 WHERE "
                    "fl_year = ?4 AND ret_urn = 'vorn')");
            case 13:
                return plain(
                    "trim(o.razdel) <> '' AND o.razdel NOT IN (SELECT razdel FROM tsp1n WHERE "
                    "fl_year = ?4 AND ret_urn = 'vorn')");
            case 14:
                // NOT EXISTS asks for the exact pair of accounts, so a pair entered twice in the
                // book has the same effect as one entered once.
                return plain(
                    "d.koddok <> '90' AND substr(o.schd, 1, 1) <> '5' AND NOT EXISTS (SELECT 1 "
                    "FROM korschb k WHERE k.fl_year = ?4 AND k.schd = o.schd AND k.schk = "
                    "o.schk)");
            case 15:
                // The book's pairs are shortened by the same expression as the posting's, so full
                // codes that differ only in the characters left out count as equal.
                return plain("d.koddok <> '90' AND substr(o.schd, 1, 1) = '5' AND " + reduced("o") +
                             " NOT IN (SELECT " + reduced("k") +
                             " FROM korschb k WHERE k.fl_year = ?4)");
            case 16:
                // The chart is joined by account, so an account entered twice with another an
                // would count its posting twice. The join is inner: a posting whose account is not
                // in the chart is not counted.
                return plain(
                    "s.fl_year = ?4 AND s.sch = o.schd AND o.kspad <> s.an AND substr(o.schd, 1, "
                    "6) <> '401 30' AND substr(o.schk, 1, 6) <> '401 30' AND substr(o.schd, 1, 1) "
                    "<> '5'",
                    kChart);
            case 17:
                return plain(
                    "s.fl_year = ?4 AND s.sch = o.schk AND o.kspak <> s.an AND substr(o.schd, 1, "
                    "6) <> '401 30' AND substr(o.schk, 1, 6) <> '401 30' AND substr(o.schk, 1, 1) "
                    "<> '5'",
                    kChart);
            case 18:
                return plain(
                    "s.fl_year = ?4 AND s.sch = o.schk AND substr(o.schd, 8, 2) IN "
                    "('66', '73')",
                    kChart);
            case 19:
                return plain(
                    "s.fl_year = ?4 AND s.sch = o.schk AND substr(o.schk, 8, 2) IN "
                    "('56', '83')",
                    kChart);
            case 20:
                // The two halves are joined by OR, which is correct only because plain puts the
                // whole condition in parentheses.
                return plain(
                    "(substr(o.schd, 1, 6) = '402 20' AND trim(o.andopd) = '' AND substr(o.schd, "
                    "8, 3) <> o.vrash) OR (substr(o.schk, 1, 6) = '402 20' AND trim(o.andopk) = "
                    "'' AND substr(o.schk, 8, 3) <> o.vrash)");
            case 21:
                return plain("o.schd = '210 02 180' AND o.schk = '205 82 660' AND o.sumop < 0");
            case 22:
                return plain(
                    "trim(o.stat) <> '' AND trim(o.vrash) <> '' AND (substr(o.schd, 1, 6) IN "
                    "('304 05', '401 20') OR substr(o.schk, 1, 6) IN ('304 05', '401 20')) AND NOT "
                    "EXISTS (SELECT 1 FROM pril5 p WHERE p.fl_year = ?4 AND p.stat = o.stat AND "
                    "p.vrash = o.vrash)");
            case 23:
                // Counts repeated pairs, not rows: a pair entered three times adds one.
                return scalar(
                    "SELECT count(*) FROM (SELECT 1 FROM korschb WHERE fl_year = ?4 GROUP BY "
                    "schd, schk HAVING count(*) > 1)");
            case 24:
                return scalar(
                    "SELECT count(*) FROM (SELECT 1 FROM schetab WHERE fl_year = ?4 GROUP BY sch "
                    "HAVING count(*) > 1)");
            case 25:
                return plain(
                    "o.vidb IN ('4', '5') AND substr(o.schd, 1, 6) IN ('205 31', '205 52') AND "
                    "substr(o.schk, 1, 6) = '401 10'");
            case 26:
                return plain(
                    "trim(o.razdel) <> '' AND trim(o.vrash) <> '' AND NOT EXISTS (SELECT 1 FROM "
                    "pril6 p WHERE p.fl_year = ?4 AND p.razdel = o.razdel AND p.vrash = o.vrash)");
            case 27:
            case 28: {
                const bool debit = number == 27;
                return ruled(
                    debit ? "o.schd" : "o.schk", kChart,
                    "s.fl_year = ?4 AND s.sch = o.schk AND d.koddok <> '90'",
                    [debit](cls_Error& e, const QString& account, const QString&, const QString&) {
                        // The rule answers true for an acceptable account, so its answer is turned
                        // round to make a hit.
                        return !e.Check_SCH_KOSGU(account, debit ? "D" : "K", false);
                    });
            }
            case 29:
                // Splits the work with check 30 by statan2: the blank ones fall here, the filled
                // ones there, and IS_Peredacha is asked in both.
                return ruled("o.schd, o.schk", kChart,
                             "s.fl_year = ?4 AND s.sch = o.schk AND d.koddok <> '90' AND "
                             "trim(o.statan2) = ''",
                             [](cls_Error& e, const QString& schd, const QString& schk,
                                const QString&) { return e.IS_Peredacha(schd, schk); });
            case 30:
                return ruled("o.schd, o.schk, o.statan2", kChart,
                             "s.fl_year = ?4 AND s.sch = o.schk AND d.koddok <> '90' AND "
                             "trim(o.statan2) <> ''",
                             [](cls_Error& e, const QString& schd, const QString& schk,
                                const QString& kind) {
                                 return e.IS_Peredacha(schd, schk) &&
                                        !e.Check_KVR_Peredacha(schd, schk, kind.trimmed());
                             });
            case 31:
                // A set left from an earlier call would make the CREATE fail, so it is dropped
                // first.
                exec("DROP TABLE IF EXISTS temp.best_sum");
                // One row is kept for each posting and operation whose lines do not add up to the
                // posting's sum. A posting wrong under both '20' and '30' is in the set twice, yet
                // the IN below counts it once.
                run("CREATE TEMP TABLE best_sum AS SELECT "
                    "o.id AS id FROM operab o CROSS JOIN documents d JOIN dvimat m ON m.id = o.id "
                    "WHERE " +
                    scope_ + " GROUP BY o.id, m.oper, o.sumop HAVING vsum(m.summ) <> o.sumop");
                // Documents of kind '90' are left out here, at the counting, and not while the set
                // is made.
                return plain("o.id IN (SELECT id FROM best_sum) AND d.koddok <> '90'");
            case 32:
                exec("DROP TABLE IF EXISTS temp.best_none");
                // Collects the postings with a sum other than zero and no line in dvimat, after
                // leaving out the accounts the condition names. Zero sums must stay out, since the
                // seeding can draw them.
                run("CREATE TEMP TABLE best_none AS SELECT "
                    "o.id AS id FROM operab o CROSS JOIN documents d WHERE " +
                    scope_ +
                    " AND o.sumop <> 0 AND (substr(o.schd, 1, 1) = '1' OR substr(o.schk, 1, 1) = "
                    "'1') AND substr(o.schd, 1, 3) <> '106' AND NOT (substr(o.schd, 1, 6) IN "
                    "('304 06', '401 20') AND substr(o.schk, 1, 3) = '106') AND o.id NOT IN "
                    "(SELECT id FROM dvimat)");
                return plain("o.id IN (SELECT id FROM best_none) AND d.koddok <> '90'");
        }
        return -1;
    }

    // Called at the end of a round so that no set outlives it. Both drops are harmless when the
    // sets were never made.
    void dropSets() {
        exec("DROP TABLE IF EXISTS temp.best_sum; DROP TABLE IF EXISTS temp.best_none");
    }

private:
    using Rule = std::function<bool(cls_Error&, const QString&, const QString&, const QString&)>;
    // The leading space matters, as the text is appended straight after 'documents d'. SQLite does
    // not reorder the tables of a CROSS JOIN, so the postings stay outermost, then the document,
    // then the chart.
    static inline const std::string kChart = " CROSS JOIN schetab s";

    static std::string scope(bool throughDocuments) {
        std::string s = "d.counter = o.counter AND d.c_org = ?1 AND d.datdok BETWEEN ?2 AND ?3";
        if (throughDocuments) {
            // This repeats what the joined document already demands, so no count changes. It lets
            // the engine start from the counters of the matching documents instead of reading all
            // postings, which pays when the year is a small part of the data.
            s += " AND o.counter IN (SELECT counter FROM documents WHERE c_org = ?1 AND datdok "
                 "BETWEEN ?2 AND ?3)";
        }
        return s;
    }
    static const char* side(bool debit) { return debit ? "d" : "k"; }
    // Builds a SQL expression that joins four pieces of an account pair, each preceded by its
    // length so that neighbouring pieces cannot run together. '502 11 226' with '502 12 226'
    // becomes '350251 226350252 226'. The argument is a table alias and has to stay short, as a
    // piece is cut at 63 characters.
    static std::string reduced(const char* a) {
        std::string out = "(";
        const char* pieces[] = {"substr(%s.schd, 1, 3)", "substr(%s.schd, 6, 5)",
                                "substr(%s.schk, 1, 3)", "substr(%s.schk, 6, 5)"};
        for (const char* p : pieces) {
            char piece[64];
            std::snprintf(piece, sizeof piece, p, a);
            // The text starts as a single parenthesis, so a length of 1 means that no piece has
            // been added and no || is due.
            out += std::string(out.size() > 1 ? " || " : "") + "length(" + piece + ") || " + piece;
        }
        return out + ")";
    }

    // The caller owns the statement and must finalize it. A refused statement is printed with its
    // text and comes back as null, which scalar and run both accept.
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::printf("best statement refused: %s\n  %s\n", sqlite3_errmsg(h_), sql.c_str());
            return nullptr;
        }
        // Only the values a statement names are bound; the others stay unused.
        const int n = sqlite3_bind_parameter_count(st);
        if (n >= 1) {
            sqlite3_bind_int(st, 1, kOrg);
        }
        if (n >= 3) {
            // Dates are compared as text, which works because the year-month-day form sorts by
            // time. SQLITE_STATIC lets the engine keep the pointer, as a literal lives as long as
            // the program.
            sqlite3_bind_text(st, 2, "2023-01-01", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, "2023-12-31", -1, SQLITE_STATIC);
        }
        if (n >= 4) {
            sqlite3_bind_int(st, 4, kYear);
        }
        return st;
    }
    long long scalar(const std::string& sql) {
        sqlite3_stmt* st = prepare(sql);
        // Finalizing a null statement does nothing, so the failed case needs no branch of its own.
        long long n = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }
    long long plain(const std::string& condition, const std::string& joins = {}) {
        // The joins have to come before WHERE, and the parentheses keep an OR inside a condition
        // from letting in postings outside the scope.
        return scalar("SELECT count(*) FROM operab o CROSS JOIN documents d" + joins + " WHERE " +
                      scope_ + " AND (" + condition + ")");
    }
    // Reads just the fields a rule needs and calls the rule once for each distinct combination, so
    // its cost follows the variety of the values and not the number of postings. The rule's
    // parameters take the selected columns in order, at most three.
    long long ruled(const std::string& fields, const std::string& joins,
                    const std::string& condition, Rule rule) {
        if (rule == nullptr) {
            return -1;
        }
        // Run before any row is read, because the rules of checks 5 to 8 call compare_ArrProv1.
        rules_.fill_ArrProv1();
        sqlite3_stmt* st = prepare("SELECT " + fields + " FROM operab o CROSS JOIN documents d" +
                                   joins + " WHERE " + scope_ + " AND (" + condition + ")");
        if (!st) {
            return -1;
        }
        std::unordered_map<std::string, bool> decided;
        std::string key;
        long long hits = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            key.clear();
            for (int c = 0; c < n; ++c) {
                // Each value is preceded by its length in bytes, so different rows cannot give one
                // key: '1' with '23' makes '1:12:23' and '12' with '3' makes '2:121:3'.
                key += std::to_string(sqlite3_column_bytes(st, c));
                key += ':';
                key.append(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                           std::size_t(sqlite3_column_bytes(st, c)));
            }
            auto it = decided.find(key);
            if (it == decided.end()) {
                // The rule takes three strings whatever the statement selects; places without a
                // column stay null strings, which the lambdas leave unnamed.
                std::array<QString, 3> v;
                for (int c = 0; c < n && c < 3; ++c) {
                    v[c] =
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                          sqlite3_column_bytes(st, c));
                }
                it = decided.emplace(key, rule(rules_, v[0], v[1], v[2])).first;
            }
            // Each row counts, including those whose answer came from the map, so the result is a
            // number of rows and not of distinct values.
            hits += it->second ? 1 : 0;
        }
        sqlite3_finalize(st);
        return hits;
    }
    // A statement that names values of the scope.
    void run(const std::string& sql) {
        // Goes through prepare because the scope holds numbered parameters, which sqlite3_exec has
        // no way to bind.
        sqlite3_stmt* st = prepare(sql);
        if (st && sqlite3_step(st) != SQLITE_DONE) {
            std::printf("best statement failed: %s\n", sqlite3_errmsg(h_));
        }
        sqlite3_finalize(st);
    }
    void exec(const std::string& sql) {
        char* msg = nullptr;
        // Unlike a prepared statement, this runs several statements parted by semicolons, as
        // dropSets needs. The message is allocated by SQLite and must be released with
        // sqlite3_free, which accepts null.
        if (sqlite3_exec(h_, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            std::printf("best statement refused: %s\n", msg ? msg : "");
        }
        sqlite3_free(msg);
    }

    sqlite3* h_;
    cls_Error& rules_;
    std::string scope_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int postings = int(bench::option(argc, argv, "--postings", 200'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    const bool otherYears = bench::flag(argc, argv, "--other-years");
    db::OpenOptions options;
    // The default is whatever OpenOptions starts with, so leaving the option out measures the
    // usual cache.
    options.pageCacheKib = int(bench::option(argc, argv, "--page-cache-kib", options.pageCacheKib));
    // Declared before the database, so the folder is removed only after the database object has
    // been destroyed.
    QTemporaryDir dir;
    auto db = db::Database::open(dir.path(), options);
    if (!db) {
        return 1;
    }
    const db::Catalog& catalog = schema::catalog();
    db->setCatalog(&catalog);
    if (!catalog.createMissing(*db)) {
        std::printf("the tables could not be made\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    {
        // The fixed seed gives the same data on each run with the same options, so the hit counts
        // of two runs can be compared.
        std::mt19937 rng(11);
        // One transaction covers the whole seeding; a commit for each row would make it many times
        // slower.
        db::Transaction tx(*db);
        // With the earlier years asked for, this runs from 2019 to 2023, so the checked year is
        // written last. Each year gets books of its own.
        for (int y = otherYears ? kYear - 4 : kYear; y <= kYear; ++y) {
            seedReferenceBooks(*db, y, rng);
            seedPostings(*db, y, postings, rng);
        }
        tx.commit();
    }
    std::printf("%d postings of one organisation in %d%s written in %.1f s; page cache %d KiB\n",
                postings, kYear, otherYears ? ", and as many in each of the four years before" : "",
                t.nsecsElapsed() / 1e9, options.pageCacheKib);

    PublicVars vars;
    cls_Error rules(*db, vars, ui::installedOne());
    const bool postingsFirst = bench::flag(argc, argv, "--postings-first");
    // When both options are given, the postings walk is taken, because it is tested first.
    const bool forced = postingsFirst || bench::flag(argc, argv, "--documents-first");
    // Without an option PostingChecks picks the walk from the data. The hand-written statements
    // then get the same walk, so the comparison is of the statements and not of two different
    // plans.
    const PostingChecks::Walk walk = !forced         ? PostingChecks(*db, rules, kOrg, kYear).walk()
                                     : postingsFirst ? PostingChecks::Walk::Postings
                                                     : PostingChecks::Walk::Documents;
    BestStatements best(db->handle(), rules, walk == PostingChecks::Walk::Documents);
    // One time per round is added for each check, and the medians are taken from these lists at
    // the end.
    std::array<std::vector<double>, kChecks> oursPer, bestPer;
    using Counts = std::array<long long, kChecks>;
    // Returns what the measured call returns and adds its time in seconds to the list, so the
    // counts and the times come from the same run.
    auto timed = [](std::vector<double>& into, auto&& f) {
        QElapsedTimer c;
        c.start();
        auto n = f();
        into.push_back(c.nsecsElapsed() / 1e9);
        return n;
    };
    auto runs = bench::alternate<Counts>(
        rounds,
        [&] {
            Counts out{};
            // Built anew in each round, so nothing held in the object helps the next one; a forced
            // walk has to be set again for that reason.
            PostingChecks checks(*db, rules, kOrg, kYear);
            if (forced) {
                checks.setWalk(walk);
            }
            for (int n = 1; n <= kChecks; ++n) {
                // A check that yields no count is stored as -1, the value BestStatements uses for
                // a failure.
                out[n - 1] = timed(oursPer[n - 1], [&] { return checks.count(n).value_or(-1); });
            }
            checks.dropMaterialSets();
            return out;
        },
        [&] {
            Counts out{};
            for (int n = 1; n <= kChecks; ++n) {
                out[n - 1] = timed(bestPer[n - 1], [&] { return best.count(n); });
            }
            // Called after the last check has been timed, so the cost of dropping the sets falls
            // on none of the times per check.
            best.dropSets();
            return out;
        });
    std::printf("  check        hits   PostingChecks   best statements   ratio\n");
    for (int n = 1; n <= kChecks; ++n) {
        const double o = bench::median(oursPer[n - 1]), b = bench::median(bestPer[n - 1]);
        // A median of zero on the hand-written side would make the ratio meaningless, so 0.00 is
        // printed for it.
        std::printf("  %5d %11lld %13.4f s %15.4f s %7.2f\n", n, runs.result[n - 1], o, b,
                    b > 0 ? o / b : 0.0);
    }
    const QString what = QStringLiteral("the 32 checks over %1 postings of the year (%2 first)")
                             .arg(postings)
                             .arg(walk == PostingChecks::Walk::Postings ? "postings" : "documents");
    bench::print(qPrintable(what), "PostingChecks", "best statements, raw engine", runs);
    // A difference in the hits makes the program fail, however good the times are.
    return runs.agree ? 0 : 1;
}
