// The off-balance lines: balances, receipts and issues of the off-balance items in the report
// month March, with the marks that the directory and the type change give them.

#include "reporting/offbalance_lines.h"
#include "reporting_test.h"

namespace vorn::test {
namespace {

class OffBalanceTest : public ReportingTest {
protected:
    void SetUp() override {
        ReportingTest::SetUp();
        session->odate.SetCurDate(QDate(2024, 3, 15));
    }

    void line(const char* sch, const char* kodmat, QDate data, const char* kodxr,
              const char* kodxr2, double summ, const char* vidb = "4", int org = 5) {
        ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"sch", sch},
                                                      {"kodmat", kodmat},
                                                      {"data", data},
                                                      {"kodxr", kodxr},
                                                      {"kodxr2", kodxr2},
                                                      {"summ", summ},
                                                      {"vidb", vidb},
                                                      {"c_org", org}}));
    }

    void item(const char* kod, const char* sch, std::optional<QDate> datpost) {
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", kod}, {"sch", sch}, {"c_org", 5}}));
        const auto c_tab = db->lastInsertId();
        if (datpost) {
            ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", c_tab}, {"datpost", *datpost}}));
        }
    }

    QStringList totals(bool typeChange) {
        auto check = reporting::checksBeforeRun(*session, {dbFolder, {"1", "4", "5"}, false});
        EXPECT_TRUE(check.values) << check.refusal.toStdString();
        if (!check.values) {
            return {};
        }
        check.values->typeChange = typeChange;
        EXPECT_TRUE(reporting::buildOffBalanceTotals(*session, *check.values));
        EXPECT_FALSE(db->cursorExists(QLatin1String(reporting::kOffBalanceItems)));
        const auto rows = db->query(
            u"SELECT gr, schd, schk, vidb, dv, pri, bo_next, for_30406, sum_ost FROM "
            u"tmp_cursor_zab ORDER BY gr, schd, schk, pri, bo_next");
        EXPECT_TRUE(rows);
        QStringList out;
        for (const db::Row r : *rows) {
            QStringList cells;
            for (int i = 0; i < 8; ++i) {
                cells << r[i].text();
            }
            cells << r[8].money().toString();
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(OffBalanceTest, TheItemsLines) {
    item("M1", "101 34", QDate(2019, 6, 1));
    item("M2", "101 34", std::nullopt);  // no additional row: not found
    item("M3", "105 21", QDate(2020, 1, 1));
    item("M4", "101 36", QDate(2020, 1, 1));
    // Received before the year at a place, issued in March.
    line("019", "M1", QDate(2023, 5, 1), "01", "", 100);
    line("019", "M1", QDate(2024, 3, 10), "", "01", 100);
    // Before the year with no place: minus its sum.
    line("019", "M2", QDate(2023, 2, 1), "", "", 30);
    // Accounts 005 and 022: by the directory's account, "О" when not found.
    line("005", "M3", QDate(2024, 2, 1), "02", "", 10);
    line("005", "M4", QDate(2024, 2, 1), "02", "", 20);
    line("022", "XX", QDate(2024, 2, 1), "02", "", 40);
    line("022", "XX", QDate(2024, 2, 2), "02", "", 2);
    // Not taken: a move between places, after the report month, another kind, another
    // organisation.
    line("019", "M1", QDate(2024, 2, 1), "01", "02", 7);
    line("019", "M1", QDate(2024, 4, 1), "01", "", 7);
    line("019", "M1", QDate(2024, 2, 1), "01", "", 7, "2");
    line("019", "M1", QDate(2024, 2, 1), "01", "", 7, "4", 6);
    const QStringList want = {
        "1|19|            |4|2024-01-01|          | | |-30.00",
        "1|19|            |4|2024-01-01|2019| | |100.00",
        "2|05|            |4|2024-04-01|          |М| |10.00",
        "2|05|            |4|2024-04-01|          |О| |20.00",
        "2|22|            |4|2024-04-01|          |О| |42.00",
        "3|            |19|4|2024-04-01|2019| | |100.00",
    };
    EXPECT_EQ(totals(false), want);
    // A changed type marks the balances only.
    QStringList marked = want;
    for (int i = 0; i < 2; ++i) {
        marked[i].replace(QStringLiteral("| | |"), QStringLiteral("| |-|"));
    }
    EXPECT_EQ(totals(true), marked);
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

constexpr const char* kIncome = "000 1 13 02995 05 0000 130";
constexpr const char* kSource = "000 01 05 02 01 05 0000 510";

TEST_F(OffBalanceTest, ThePostingsOnAccounts17And18) {
    // Before the opening month, in it, twice equal (summed), with an income and a source code,
    // after the report month, another account, another kind.
    post({.schd = "018 00 000", .schk = "", .sum = 5, .vidb = "4", .month = 1});
    post({.schd = "018 00 000", .schk = "", .sum = 10, .vidb = "4", .month = 3});
    post({.schd = "018 00 000", .schk = "", .sum = 10, .vidb = "4", .month = 3});
    post({.schd = "017 00 000",
          .schk = "",
          .sum = 3,
          .vidb = "4",
          .month = 2,
          .kodandopd = kIncome});
    post({.schd = "017 00 000",
          .schk = "",
          .sum = 4,
          .vidb = "4",
          .month = 3,
          .kodandopd = kSource});
    post({.schd = "018 00 000", .schk = "", .sum = 7, .vidb = "4", .month = 4});
    post({.schd = "020 00 000", .schk = "", .sum = 8, .vidb = "4", .month = 3});
    post({.schd = "018 00 000", .schk = "", .sum = 9, .vidb = "2", .month = 3});
    auto check = reporting::checksBeforeRun(*session, {dbFolder, {"1", "4", "5"}, false});
    ASSERT_TRUE(check.values) << check.refusal.toStdString();
    check.values->openingMonth = 2;
    check.values->sizeCstat = 10;
    ASSERT_TRUE(reporting::buildPostings1718(*session, *check.values, reporting::SourceSets{}));
    EXPECT_FALSE(db->cursorExists(QLatin1String(reporting::kPostings1718)));
    const auto rows = db->query(
        u"SELECT schd, schk, vidb, dv, rasdr, st, cst, cstv, rasdd, ist, sumop "
        u"FROM tmp_cursor_zab1718 ORDER BY schd, sumop");
    ASSERT_TRUE(rows);
    QStringList got;
    for (const db::Row r : *rows) {
        QStringList cells;
        for (int i = 0; i < 10; ++i) {
            cells << r[i].text();
        }
        cells << r[10].money().toString();
        got << cells.join(u'|');
    }
    const QString blanks27(27, u' ');
    const QStringList want = {
        QStringLiteral("17 00 000|            |4|2024-01-01|    |   |          |   |%1|%2|3.00")
            .arg(QLatin1String(kIncome), blanks27),
        QStringLiteral("17 00 000|            |4|2024-01-01|    |   |          |   |%1|%2|4.00")
            .arg(blanks27, QLatin1String(kSource)),
        QStringLiteral("18 00 000|            |4|2024-01-01|0702|211|0110000590|111|%1|%1|20.00")
            .arg(blanks27),
    };
    EXPECT_EQ(got, want);
}

TEST_F(OffBalanceTest, TransferCodesByTheYearsLength) {
    const QString code45 = QString(45, u'7');
    const QString code37 = QString(37, u'3');
    ASSERT_TRUE(db->insert(u"operab_dop",
                           {{"counter", 1}, {"id", 11}, {"dkd", code45}, {"rasdd", kIncome}}));
    // Longer than 37: only the first 37 characters are compared.
    ASSERT_TRUE(db->insert(u"operab_dop",
                           {{"counter", 1}, {"id", 12}, {"dkd", code37 + "99"}, {"rasdd", ""}}));
    for (int year : {2020, 2021}) {
        ASSERT_TRUE(
            db->insert(u"tsp17", {{"dkd", code45}, {"im", "Трансферт 45"}, {"fl_year", year}}));
        ASSERT_TRUE(
            db->insert(u"tsp17", {{"dkd", code37}, {"im", "Трансферт 37"}, {"fl_year", year}}));
    }
    struct Case {
        int year;
        QStringList want;  // id|dkd|name
    };
    const Case cases[] = {
        {2020, {"12|" + code37 + "|Трансферт 37"}},
        {2021, {"11|" + code45 + "|Трансферт 45"}},
    };
    for (const Case& c : cases) {
        reporting::RunValues v;
        v.year = c.year;
        ASSERT_TRUE(reporting::buildTransferCodes(*session, v));
        const auto rows = db->query(u"SELECT id, dkd, im FROM tmp_cursor_dop ORDER BY id");
        ASSERT_TRUE(rows);
        QStringList got;
        for (const db::Row r : *rows) {
            EXPECT_EQ(r[2].text().size(), 253) << c.year;
            got << QStringLiteral("%1|%2|%3").arg(r[0].text(), r[1].text(), r[2].text().trimmed());
        }
        EXPECT_EQ(got, c.want) << c.year;
    }
}

}  // namespace
}  // namespace vorn::test
