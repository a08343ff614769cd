// The Checks rewrite postings and documents in bulk, with the per-row rules of the document
// journal and the monthly turnovers held off; what they touched is counted again before each
// step commits. After every step, and after a run killed inside one, both tables must hold
// what the postings, documents and history give when counted anew.

#include "admin/checks/checks_routine.h"
#include "admin_test.h"
#include "shell/schema/bulk_rewrite.h"
#include "shell/services/cls_date.h"
#include "support/peer.h"

#include <QDate>

#include <algorithm>
#include <functional>

namespace vorn::admin {
namespace {

// Answers every question No and shows nothing: the reports of the run are not what is tested.
class Quiet : public ui::Ui {
public:
    int messageBox(const QString&, int, const QString&) override { return ui::kAnswerNo; }
    void waitWindow(const QString&) override {}
    QString getFile(const QString&, const QString&, const QString&) override { return {}; }
    QString putFile(const QString&, const QString&, const QString&) override { return {}; }
    QString getDir(const QString&, const QString&) override { return {}; }
    void printOnMainWindow(const QStringList&) override {}
    std::optional<ui::Rgb> getColor(const ui::Rgb&, const QString&) override {
        return std::nullopt;
    }
};

// The rows of a query, a line each; `fromEnd` > 0 reads the column that many from the end
// as an amount, in kopecks.
std::string listing(db::Database& db, const QString& sql, int fromEnd = 0) {
    std::string out;
    auto rows = db.query(sql);
    EXPECT_TRUE(rows.has_value()) << sql.toStdString();
    if (!rows) {
        return "no rows";
    }
    const int moneyColumn = fromEnd > 0 ? int(rows->columns.size()) - fromEnd : -1;
    for (auto r : *rows) {
        QStringList values;
        for (int i = 0; i < int(rows->columns.size()); ++i) {
            values << (r[i].isNull()      ? QStringLiteral("-")
                       : i == moneyColumn ? QString::number(r[i].money().units())
                                          : r[i].text());
        }
        out += values.join(u'|').toStdString() + '\n';
    }
    return out;
}

const char* const kJournalFields =
    "counter, c_org, datdok, koddok, numdok, datecreate, soder, rsch, c_dogovor, sumdok, "
    "sumdok_no500, kspad, kodad, kspak, kodak, im_comp, rec_insert, rec_update";

std::string keptJournal(db::Database& db) {
    return listing(db, QStringLiteral("SELECT %1 FROM documents_journal ORDER BY counter")
                           .arg(QLatin1String(kJournalFields)));
}

// The journal as it was read before the database kept it, document by document.
std::string countedJournal(db::Database& db) {
    const QString counted = QStringLiteral(
        "o.schd NOT LIKE '5%' AND o.schd NOT LIKE '017%' AND o.schd NOT LIKE '018%' AND o.schk "
        "NOT LIKE '017%' AND o.schk NOT LIKE '018%'");
    return listing(
        db, QStringLiteral(
                "SELECT d.counter, d.c_org, d.datdok, d.koddok, d.numdok, d.datecreate, d.soder, "
                "d.rsch, d.c_dogovor, (SELECT vsum(o.sumop) FROM operab o WHERE o.counter = "
                "d.counter), (SELECT vsum(CASE WHEN %1 THEN o.sumop END) FROM operab o WHERE "
                "o.counter = d.counter), f.kspad, f.kodad, f.kspak, f.kodak, h.im_comp, "
                "h.rec_insert, h.rec_update FROM documents d LEFT JOIN operab f ON f.id = (SELECT "
                "min(x.id) FROM operab x WHERE x.counter = d.counter) LEFT JOIN documents_dop h "
                "ON h.c_tab = (SELECT min(x.c_tab) FROM documents_dop x WHERE x.counter = "
                "d.counter) ORDER BY d.counter")
                .arg(counted));
}

const char* const kTurnoverColumns =
    "schd, schk, vidb, kspad, kodad, kspak, kodak, kodandopd, kodandopk, statadm, razdel, cstat, "
    "vrash, stat, podrazd, koran, koran2, koran3, statan, statan2, statan3, statdop";

std::string keptMonths(db::Database& db) {
    return listing(db, QStringLiteral("SELECT doc_c_org, month, %1, id_means, kop, n FROM "
                                      "operab_months ORDER BY doc_c_org, month, %1, id_means")
                           .arg(QLatin1String(kTurnoverColumns)));
}

std::string countedMonths(db::Database& db) {
    return listing(db,
                   QStringLiteral("SELECT doc_c_org, substr(doc_datdok, 1, 7) || '-01' AS m, %1, "
                                  "ifnull(id_means, 0) AS means, vsum(sumop), count(*) FROM "
                                  "operab WHERE doc_c_org IS NOT NULL GROUP BY doc_c_org, m, %1, "
                                  "means ORDER BY doc_c_org, m, %1, means")
                       .arg(QLatin1String(kTurnoverColumns)),
                   2);
}

class ChecksKeptTables : public test::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        for (const char* t : {"konfigb", "schetab", "korschb"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(t)));
        }
        for (int org : {1, 2}) {
            ASSERT_TRUE(db->insert(u"konfigb",
                                   {{"c_tab", org}, {"organ", QStringLiteral("Орг %1").arg(org)}}));
        }
        session->pub.m_kodorg = 1;
        // Organisation 2 is a budget institution with its default subdivision in 2017 and 2019.
        for (int year : {2017, 2019}) {
            session->oadm.InsertParameter("2011_plan_sch_", "2", 2, year);
            ASSERT_TRUE(
                db->insert(u"sprpodrb", {{"c_org", 2},
                                         {"fl_year", year},
                                         {"kod", year == 2017 ? "0000123456" : "0701123456"},
                                         {"fl_def", 1}}));
        }
        session->oadm.InsertParameter("date_change_plan", shell::shortDateText(QDate(2020, 3, 1)),
                                      1, 2020);
        session->oadm.InsertParameter("default_istd_", "000 01 05 02 01 05 0000 510", 1, 2024);
    }

    std::int64_t document(int org, const char* date, const char* number) {
        EXPECT_TRUE(
            db->insert(u"documents", {{"c_org", org}, {"datdok", date}, {"numdok", number}}));
        return db->lastInsertId();
    }

    // Postings that each rewriting step of the Checks changes, spread over documents of several
    // organisations, years and months, a posting without a document among them.
    void seed() {
        struct P {
            const char* schd;
            const char* schk;
            const char* stat;
            const char* kspad;
            const char* kodad;
            double sumop;
        };
        const auto post = [&](std::int64_t counter, const P& p, const db::Args& more = {}) {
            std::vector<std::pair<QString, db::Value>> v = {
                {"counter", counter}, {"schd", p.schd},   {"schk", p.schk},   {"stat", p.stat},
                {"kspad", p.kspad},   {"kodad", p.kodad}, {"sumop", p.sumop}, {"vidb", "2"}};
            for (std::size_t i = 0; i + 1 < more.size(); i += 2) {
                auto same = std::find_if(v.begin(), v.end(),
                                         [&](const auto& c) { return c.first == more[i].text(); });
                if (same != v.end()) {
                    same->second = more[i + 1];
                } else {
                    v.emplace_back(more[i].text(), more[i + 1]);
                }
            }
            EXPECT_TRUE(db->insert(u"operab", v));
            return db->lastInsertId();
        };
        const auto d17 = document(2, "2017-03-01", "1");
        post(d17, {"201 11 510", "401 10 172", "", "03", "A", 10},
             {"podrazd", "0000123456", "razdel", "0701"});
        const auto d18 = document(1, "2018-05-10", "2");
        // The first operation has no analytic kind on its debit but an item: both are mended.
        post(d18, {"210 02 120", "401 10 120", "", "", "X", 1.25}, {"id_means", db::Value()});
        post(d18, {"104 31 410", "104 52 410", "", "03", "B", 3});
        const auto d19 = document(1, "2019-02-01", "3");
        post(d19, {"105 21 340", "105 22 440", "340", "03", "C", 4});
        post(d19, {"303 01 832", "303 02 732", "", "03", "", 5});
        post(d19, {"210 03 560", "210 03 660", "", "03", "", 6}, {"cstat", "02 100 705"});
        post(d19, {"111 41 350", "104 41 450", "", "03", "", 7});
        post(d19, {"501 13 226", "018 10 000", "", "03", "", 8});
        const auto d19b = document(1, "2019-11-30", "4");
        post(d19b, {"210 03 560", "303 01 830", "", "", "", 9});
        const auto d20 = document(1, "2020-07-15", "5");
        post(d20, {"109 61 271", "109 71 271", "", "03", "", 10});
        post(d20, {"304 06 730", "201 11 510", "", "03", "", 11}, {"vidb", "1"});
        post(d20, {"201 11 510", "304 06 830", "", "03", "", 12});
        const auto d19c = document(2, "2019-04-01", "6");
        post(d19c, {"205 21 561", "401 10 121", "", "03", "", 13}, {"andopd", "Д", "statan3", ""});
        const auto d24 = document(1, "2024-01-20", "7");
        post(d24, {"201 11 510", "401 10 172", "", "", "Y", 14}, {"kodandopd", ""});
        post(d24, {"201 11 510", "401 10 172", "", "03", "", 15});
        post(999, {"201 11 510", "401 10 172", "", "", "Z", 16});
        // Months where a step touches a few of many postings: what moved is added to them
        // rather than the months counted whole.
        for (const auto counter : {d19, d24, d18}) {
            for (int i = 0; i < 12; ++i) {
                post(counter, {"401 10 172", "302 11 730", "", "03", "", 0.5 + i},
                     {"kspak", "03", "id_means", 0, "koran", i % 3 ? "k1" : "k2"});
            }
        }
        // The articles' blanks go at the first run of the Checks on this database.
        session->oadm.UpdateParameter("modify_cstat_2016", "0");
        ASSERT_TRUE(
            db->exec(u"INSERT INTO documents_dop (counter, im_comp, rec_insert) "
                     u"SELECT counter, 'WS-1', 'made' FROM documents"));
        ASSERT_EQ(keptJournal(*db), countedJournal(*db));
        ASSERT_EQ(keptMonths(*db), countedMonths(*db));
    }

    // Both kept tables against a recomputation after every step of a run in `year`.
    void runComparing(int year) {
        session->pub.m_year = year;
        ChecksRoutine checks(*session, quiet, {}, false);
        int last = 0;
        const auto compare = [&] {
            SCOPED_TRACE(testing::Message() << "year " << year << ", after step " << last);
            EXPECT_EQ(keptJournal(*db), countedJournal(*db));
            EXPECT_EQ(keptMonths(*db), countedMonths(*db));
            EXPECT_EQ(count("SELECT count(*) FROM bulk_rewrite"), 0);
        };
        checks.onStep = [&](int step) {
            compare();
            last = step;
        };
        EXPECT_TRUE(checks.run());
        compare();
    }

    Quiet quiet;
};

TEST_F(ChecksKeptTables, EveryRewritingStepLeavesTheJournalAndTheMonthsAsCountedAnew) {
    seed();
    const std::string journal = keptJournal(*db);
    const std::string months = keptMonths(*db);
    for (int year : {2017, 2018, 2019, 2020, 2024}) {
        runComparing(year);
    }
    // The steps did rewrite: the journal's sums and codes and the months moved with them.
    EXPECT_NE(keptJournal(*db), journal);
    EXPECT_NE(keptMonths(*db), months);
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE kspad = '' OR kspak = ''"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE id_means IS NULL"), 0);
    for (const char* moved : {"schd = '210 02 129'", "schd = '104 31 411'", "schd = '105 21 341'",
                              "schd = '303 01 831'", "schd = '210 03 561'", "schk = '210 03 661'",
                              "schd = '111 41 351'", "schk = '104 41 451'", "schd = '109 60 271'",
                              "schd = '304 06 732'", "schk = '304 06 831'", "cstat = '02100705'",
                              "podrazd = '0701123456'", "statan3 = '0701'", "kodandopd <> ''"}) {
        SCOPED_TRACE(moved);
        EXPECT_GT(
            count(QStringLiteral("SELECT count(*) FROM operab WHERE ") + QLatin1String(moved)), 0);
    }
    // A second run changes nothing.
    const std::string before = keptJournal(*db) + keptMonths(*db);
    runComparing(2024);
    EXPECT_EQ(keptJournal(*db) + keptMonths(*db), before);
}

// The rewrites the Checks do not make, through the same helper: postings moved to another
// document or given another key, documents re-dated, moved and renumbered, several statements
// in one rewrite, and a rewrite given up before its commit.
TEST_F(ChecksKeptTables, RewritesThatMovePostingsOrDocumentsKeepBothTables) {
    seed();
    const auto key = [&](const char* number) {
        return db->scalar(u"SELECT counter FROM documents WHERE numdok = ?", {number})->integer();
    };
    struct Case {
        const char* what;
        std::function<bool(shell::schema::BulkRewrite&)> run;
    };
    const Case cases[] = {
        {"postings moved to another document",
         [&](auto& b) {
             return b.postings({{"counter", "?"}}, "counter = ?", {key("7")}, {key("4")});
         }},
        {"a first operation given another key",
         [&](auto& b) {
             return b.postings({{"id", "id + 100000"}},
                               "id = (SELECT min(id) FROM operab WHERE counter = ?)", {},
                               {key("2")});
         }},
        {"amounts of a few postings of a month",
         [&](auto& b) {
             return b.postings({{"sumop", "sumop + 0.01"}}, "counter = ?", {}, {key("7")});
         }},
        {"an account moved into the left-out ones",
         [&](auto& b) {
             return b.postings({{"schd", "'501 11 226'"}}, "counter = ? AND sumop = 8", {},
                               {key("3")});
         }},
        {"a document re-dated into another month",
         [&](auto& b) {
             return b.documents({{"datdok", "'2024-03-05'"}}, "counter = ?", {}, {key("7")});
         }},
        {"a document moved to another organisation",
         [&](auto& b) {
             return b.documents({{"c_org", "2"}}, "counter = ?", {}, {key("3")});
         }},
        {"a document renumbered",
         [&](auto& b) {
             return b.documents({{"counter", "5000"}}, "counter = ?", {}, {key("5")});
         }},
        {"a code of every posting, the months' rows rewritten as their postings",
         [&](auto& b) {
             return b.postings({{"kodak", "CASE WHEN kodak = '' THEN ? ELSE kodak END"},
                                {"koran3", "upper(koran) || ?"}},
                               "", {"E", "-3"});
         }},
        {"several statements in one rewrite",
         [&](auto& b) {
             return b.postings({{"kodad", "'Q'"}, {"sumop", "sumop * 2"}}, "counter = ?", {},
                               {key("2")}) &&
                    b.documents({{"numdok", "'2b'"}, {"datecreate", "'2018-01-01'"}}, "counter = ?",
                                {}, {key("2")}) &&
                    b.postings({{"kspak", "'04'"}}, "counter IN (?, ?)", {}, {key("3"), key("6")});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = keptJournal(*db) + keptMonths(*db);
        {
            // Given up: nothing of it stays.
            shell::schema::BulkRewrite given(*db);
            ASSERT_TRUE(c.run(given));
        }
        EXPECT_EQ(keptJournal(*db) + keptMonths(*db), before);
        shell::schema::BulkRewrite bulk(*db);
        ASSERT_TRUE(c.run(bulk));
        ASSERT_TRUE(bulk.commit());
        EXPECT_NE(keptJournal(*db) + keptMonths(*db), before);
        EXPECT_EQ(keptJournal(*db), countedJournal(*db));
        EXPECT_EQ(keptMonths(*db), countedMonths(*db));
        EXPECT_EQ(count("SELECT count(*) FROM bulk_rewrite"), 0);
    }
}

// A key given a value the months keep as they kept the old one (an empty type of means is 0
// there) moves no posting between the months' rows, and the rewrite leaves them as they are;
// a value the months keep otherwise, for all or some of the rows picked, moves them.
TEST_F(ChecksKeptTables, ARewriteMovesOnlyThePostingsWhoseKeysTheMonthsKeepOtherwise) {
    seed();
    const auto key = [&](const char* number) {
        return db->scalar(u"SELECT counter FROM documents WHERE numdok = ?", {number})->integer();
    };
    struct Case {
        const char* what;
        const char* value;
        bool moves;
    };
    const Case cases[] = {
        {"none as kept", "0", false},
        {"every one elsewhere", "2", true},
        {"some elsewhere", "CASE WHEN counter = %1 THEN 3 ELSE 0 END", true},
        {"kept alike, written as text", "'0'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(u"UPDATE operab SET id_means = NULL WHERE id % 3 = 0 OR counter = ?",
                             {key("2")}));
        ASSERT_EQ(keptMonths(*db), countedMonths(*db));
        const std::string before = keptMonths(*db);
        const QString value = QString::fromLatin1(c.value).arg(key("2"));
        ASSERT_TRUE(shell::schema::rewritePostings(*db, {{"id_means", value}}, "id_means IS NULL"));
        EXPECT_EQ(count("SELECT count(*) FROM operab WHERE id_means IS NULL"), 0);
        EXPECT_EQ(keptMonths(*db) != before, c.moves);
        EXPECT_EQ(keptMonths(*db), countedMonths(*db));
        EXPECT_EQ(keptJournal(*db), countedJournal(*db));
        EXPECT_EQ(count("SELECT count(*) FROM bulk_rewrite"), 0);
    }
}

// A rewrite of the codes alone shows in the journal only where it wrote a document's first
// operation; a later statement of the same rewrite is counted with it.
TEST_F(ChecksKeptTables, ARewriteOfCodesShowsInTheJournalOnlyThroughFirstOperations) {
    seed();
    const auto key = [&](const char* number) {
        return db->scalar(u"SELECT counter FROM documents WHERE numdok = ?", {number})->integer();
    };
    const QString later =
        QStringLiteral("id > (SELECT min(o.id) FROM operab o WHERE o.counter = operab.counter)");
    struct Case {
        const char* what;
        std::function<bool(shell::schema::BulkRewrite&)> run;
        bool shows;
    };
    const Case cases[] = {
        {"later operations alone",
         [&](auto& b) {
             return b.postings({{"kodak", "'Q'"}, {"kspak", "'05'"}}, later);
         },
         false},
        {"every operation of a document",
         [&](auto& b) {
             return b.postings({{"kodak", "kodad || 'R'"}}, "counter = ?", {}, {key("3")});
         },
         true},
        {"later operations, then a first one",
         [&](auto& b) {
             return b.postings({{"kodad", "'S'"}}, later) &&
                    b.postings({{"kspad", "'07'"}}, "counter = ?", {}, {key("5")});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = keptJournal(*db);
        shell::schema::BulkRewrite bulk(*db);
        ASSERT_TRUE(c.run(bulk));
        ASSERT_TRUE(bulk.commit());
        EXPECT_EQ(keptJournal(*db) != before, c.shows);
        EXPECT_EQ(keptJournal(*db), countedJournal(*db));
        EXPECT_EQ(keptMonths(*db), countedMonths(*db));
    }
}

// A statement told which months' turnovers can hold the postings it picks reads only those,
// yet writes every posting its condition picks: a posting of no document, which counts in no
// month; postings an earlier statement of the same rewrite gave the keys, which the months do
// not show yet; the postings of a few months, read through their documents.
TEST_F(ChecksKeptTables, AStatementBoundByTheMonthsWritesEveryPostingItsConditionPicks) {
    seed();
    const auto key = [&](const char* number) {
        return db->scalar(u"SELECT counter FROM documents WHERE numdok = ?", {number})->integer();
    };
    using Among = shell::schema::BulkRewrite::Among;
    struct Case {
        const char* what;
        std::function<bool(shell::schema::BulkRewrite&)> run;
        const char* written;  // the postings the case writes, counted afterwards
        int expected;
    };
    const QString ofDocuments = QStringLiteral(" AND counter IN (SELECT counter FROM documents)");
    const Case cases[] = {
        {"a posting of no document",
         [&](auto& b) {
             return b.postings({{"kodak", "'Q1'"}}, "kodad = 'Z'", {}, {}, Among{"kodad = 'Z'"});
         },
         "kodak = 'Q1' AND counter = 999", 1},
        {"the postings of one month",
         [&](auto& b) {
             return b.postings({{"kodak", "'Q3'"}}, "kodad = ?" + ofDocuments, {}, {"Y"},
                               Among{"kodad = ?", {"Y"}, true});
         },
         "kodak = 'Q3' AND kodad = 'Y'", 1},
        {"keys given by an earlier statement of the rewrite",
         [&](auto& b) {
             return b.postings({{"kodad", "'W'"}}, "counter = ? AND sumop = 4", {}, {key("3")}) &&
                    b.postings({{"kodak", "'Q2'"}}, "kodad = 'W'" + ofDocuments, {}, {},
                               Among{"kodad = 'W'", {}, true});
         },
         "kodak = 'Q2' AND kodad = 'W'", 1},
        {"no month",
         [&](auto& b) {
             return b.postings({{"kodak", "'Q4'"}}, "kodad = 'none'" + ofDocuments, {}, {},
                               Among{"kodad = 'none'", {}, true});
         },
         "kodak = 'Q4'", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::schema::BulkRewrite bulk(*db);
        ASSERT_TRUE(c.run(bulk));
        ASSERT_TRUE(bulk.commit());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM operab WHERE ") +
                        QLatin1String(c.written)),
                  c.expected);
        EXPECT_EQ(keptJournal(*db), countedJournal(*db));
        EXPECT_EQ(keptMonths(*db), countedMonths(*db));
    }
}

// Killed inside a bulk step, in the middle of counting what its statements touched or between
// a statement over the postings and that count, the Checks leave nothing of the step: the next
// start finds the guard gone with the transaction and both tables as the postings give them,
// and the next run completes the step.
TEST_F(ChecksKeptTables, AKillInsideABulkStepLeavesBothTablesAsCountedAnew) {
    seed();
    ASSERT_TRUE(
        db->insert(u"ostatb", {{"c_org", 1}, {"data", "2024-01-01"}, {"sch", "201 11 510"}}));
    struct Case {
        const char* stop;  // the first write of the run the peer is killed in
        const char* left;  // what the step had rewritten, found again after the start
    };
    for (const Case& c : {Case{"operab_months", "kspak = ''"},  // a step's count of its months
                          Case{"ostatb.an", "kspad = ''"}}) {   // step 41, after the postings
        SCOPED_TRACE(c.stop);
        db->close();
        {
            test::Peer other(QStringLiteral(CHECKS_PEER_PATH),
                             {prog.path(), QStringLiteral("run"), QStringLiteral("2024"),
                              QString::fromLatin1(c.stop)});
            ASSERT_EQ(other.reply(), QStringLiteral("at ") + QLatin1String(c.stop));
            other.kill();
        }
        ASSERT_TRUE(db->reopen());
        shell::PublicVars vars;
        shell::cls_Error error(*db, vars, ui::installedOne());
        ASSERT_TRUE(shell::start_check(*db, error));
        EXPECT_EQ(count("SELECT count(*) FROM bulk_rewrite"), 0);
        EXPECT_GT(
            count(QStringLiteral("SELECT count(*) FROM operab WHERE ") + QLatin1String(c.left)), 0);
        EXPECT_EQ(keptJournal(*db), countedJournal(*db));
        EXPECT_EQ(keptMonths(*db), countedMonths(*db));
    }
    runComparing(2024);
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE kspad = '' OR kspak = '' OR id_means IS "
                    "NULL"),
              0);
}

}  // namespace
}  // namespace vorn::admin
