// The list of suspicious postings over a year of organisation 5 whose postings trip three
// checks (an article not in the classifier twice, a pair of accounts not allowed, a negative
// 210 02 180 - 205 82 660) and whose chart lists an account twice; organisation 6 and the year
// before hold postings that would trip them too, and must not count.

#include "shell/forms/form_work_on_error.h"

#include "shell/checks/postingchecks.h"
#include "shell/shelltest.h"

using namespace vorn;
using namespace vorn::shell;

namespace {

class WorkOnError : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        ASSERT_TRUE(session);
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        // Each test states its own books: the delivered reference data goes.
        for (const char* table : {"schetab", "korschb", "tsp14", "tsp13", "tsp1n", "tsp2n", "tsp15",
                                  "pril5", "pril6"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        }
        for (auto [d, k] : {std::pair{"201 11 510", "401 10 172"}, {"210 02 180", "205 82 660"}}) {
            ASSERT_TRUE(db->insert(u"korschb", {{"schd", d}, {"schk", k}, {"fl_year", 2024}}));
        }
        for (const char* sch : {"999 99 999", "999 99 999", "999 99 998"}) {
            ASSERT_TRUE(db->insert(u"schetab", {{"sch", sch}, {"fl_year", 2024}}));
        }
        clean = post(5, 2024, "201 11 510", "401 10 172", 100, "");
        article1 = post(5, 2024, "201 11 510", "401 10 172", 10, "999");
        article2 = post(5, 2024, "201 11 510", "401 10 172", 20, "999");
        pair = post(5, 2024, "201 11 510", "401 10 173", 30, "");
        negative = post(5, 2024, "210 02 180", "205 82 660", -5, "");
        post(6, 2024, "201 11 510", "401 10 173", 40, "999");
        post(5, 2023, "201 11 510", "401 10 173", 50, "999");
    }

    // A document with one posting; its counter.
    long long post(int org, int year, const char* schd, const char* schk, double sum,
                   const char* stat) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", QDate(year, 3, 1)},
                                              {"koddok", "01"},
                                              {"numdok", "1"},
                                              {"soder", "проводка"}}));
        const auto counter = static_cast<long long>(db->lastInsertId());
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"sumop", sum},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"stat", stat},
                                           {"vidb", "2"}}));
        return counter;
    }

    form_work_on_error& open() {
        form = std::make_unique<form_work_on_error>(
            *session,
            [this](const PostingListingRequest& r) {
                postingRequests.push_back(r);
                return answer;
            },
            [this](const ReferenceListingRequest& r) { referenceRequests.push_back(r); });
        form->Init();
        return *form;
    }
    QStringList list() const {
        QStringList out;
        for (const auto& r : form->rows()) {
            out << QString("%1|%2|%3|%4|%5")
                       .arg(r.counter)
                       .arg(r.warning, r.num_err, r.descript)
                       .arg(r.varview);
        }
        return out;
    }
    // The counters of the rows a listing's query gives, in its order.
    std::vector<long long> counters(const QString& sql) {
        std::vector<long long> out;
        auto rows = db->query(sql);
        EXPECT_TRUE(rows);
        if (rows) {
            for (auto r : *rows) {
                out.push_back(r["counter"].integer());
            }
        }
        return out;
    }
    static QString descript(int check) { return PostingChecks::find(check)->descript; }

    long long clean = 0, article1 = 0, article2 = 0, pair = 0, negative = 0;
    std::unique_ptr<form_work_on_error> form;
    std::vector<PostingListingRequest> postingRequests;
    std::vector<ReferenceListingRequest> referenceRequests;
    XValue answer = 0;
};

TEST_F(WorkOnError, ListsTheChecksThatFoundSomethingWithTheirCounts) {
    open();
    EXPECT_EQ(list(), QStringList({
                          "1| ошибки !!!|  -  2|" + descript(11) + "|0",
                          "2| ошибки !!!|  -  1|" + descript(14) + "|0",
                          "3| ошибки !!!|  -  1|" + descript(21) + "|0",
                          "4| ошибки !!!|  -  1|" + descript(24) + "|2",
                      }));
    EXPECT_EQ(form->current(), 1);
    auto stored = db->query(u"SELECT counter, num_err, varview FROM tmp_table_on_error");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 4u) << "the grid reads the list from its cursor";
    EXPECT_EQ((*stored)[3][1].text(), "  -  1");
}

TEST_F(WorkOnError, EachListingShowsThePostingsItsCheckFound) {
    open();
    struct Case {
        int row;
        int check;
        std::vector<long long> counters;
    };
    for (const Case& c :
         {Case{1, 11, {article1, article2}}, Case{2, 14, {pair}}, Case{3, 21, {negative}}}) {
        form->setCurrent(c.row);
        form->call_documents(120);
        ASSERT_EQ(postingRequests.size(), std::size_t(c.row));
        const auto& r = postingRequests.back();
        EXPECT_EQ(r.caption, PostingChecks::find(c.check)->title);
        EXPECT_EQ(r.top, 6);
        EXPECT_EQ(r.left, 120);
        EXPECT_EQ(counters(r.sql), c.counters) << "check " << c.check;
        auto shape = db->query(r.sql, r.args);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->columns.mid(0, 3), QStringList({"fl_def", "counter", "datdok"}));
        EXPECT_EQ(shape->columns.size(), 30) << "the flag and the 29 columns of the listing";
    }
    EXPECT_TRUE(referenceRequests.empty());
}

TEST_F(WorkOnError, AReferenceCheckListsTheDuplicatedRowsAndChangesNothing) {
    open();
    form->setCurrent(4);
    form->call_documents();
    ASSERT_EQ(referenceRequests.size(), 1u);
    EXPECT_TRUE(postingRequests.empty());
    const auto& r = referenceRequests.front();
    EXPECT_EQ(r.caption, PostingChecks::find(24)->title);
    EXPECT_EQ(r.columns, form_work_on_error::referenceColumns(2));
    EXPECT_EQ(r.keyField, "id");
    auto rows = db->query(r.sql, r.args);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]["sch"].text(), "999 99 999");
    EXPECT_EQ((*rows)[0]["num"].integer(), 2);
    EXPECT_EQ((*rows)[0]["id"].integer(), 0) << "its OK can return nothing";
    EXPECT_EQ(form->current(), 4);
}

TEST_F(WorkOnError, AConfirmedPostingRunsTheChecksAgainOnTheSameRowNumber) {
    open();
    form->setCurrent(2);
    // The user mends the pair in the editor behind the listing and confirms the posting.
    answer = XValue(static_cast<long long>(pair));
    ASSERT_TRUE(db->exec(u"UPDATE operab SET schk = '401 10 172' WHERE counter = ?", {pair}));
    const int before = form->generation();
    form->call_documents();
    EXPECT_EQ(form->generation(), before + 1);
    EXPECT_EQ(form->rows().size(), 3u);
    EXPECT_EQ(form->current(), 2) << "the same number, now another check's row";
    EXPECT_EQ(form->rows()[1].descript, descript(21));

    // A cancelled listing leaves the list as it was.
    answer = 0;
    form->call_documents();
    EXPECT_EQ(form->generation(), before + 1);

    // The list shorter than the number: no row is current, and the listing does nothing.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET sumop = 5 WHERE counter = ?", {negative}));
    ASSERT_TRUE(
        db->exec(u"UPDATE operab SET stat = '' WHERE counter IN (?, ?)", {article1, article2}));
    form->setCurrent(2);
    answer = XValue(static_cast<long long>(negative));
    form->call_documents();
    EXPECT_EQ(form->rows().size(), 1u);
    EXPECT_EQ(form->current(), std::nullopt);
    const auto calls = postingRequests.size();
    form->call_documents();
    EXPECT_EQ(postingRequests.size(), calls);
}

TEST_F(WorkOnError, NothingFoundGivesAnEmptyListThatOpensNothing) {
    ASSERT_TRUE(db->exec(u"DELETE FROM operab WHERE counter <> ?", {clean}));
    ASSERT_TRUE(db->exec(u"DELETE FROM schetab WHERE sch = '999 99 999'"));
    open();
    EXPECT_TRUE(form->rows().empty());
    EXPECT_EQ(form->current(), std::nullopt);
    form->call_documents();
    EXPECT_TRUE(postingRequests.empty());
    EXPECT_TRUE(referenceRequests.empty());
}

TEST_F(WorkOnError, ChecksOfLaterYearsTakeNoRowIn2015) {
    session->pub.m_year = 2015;
    post(5, 2015, "210 02 180", "205 82 660", -5, "");
    ASSERT_TRUE(db->insert(u"korschb",
                           {{"schd", "210 02 180"}, {"schk", "205 82 660"}, {"fl_year", 2015}}));
    open();
    QStringList found;
    for (const auto& r : form->rows()) {
        found << r.descript;
    }
    EXPECT_FALSE(found.contains(descript(21))) << "check 21 runs from 2016";
}

TEST_F(WorkOnError, ClosingDropsTheListAndTheListings) {
    open();
    form->setCurrent(1);
    form->call_documents();
    form->Destroy();
    EXPECT_FALSE(db->cursorExists(form_work_on_error::kList));
    EXPECT_TRUE(db->cursorNames().filter("tmp_on_error_").isEmpty());
}

}  // namespace
