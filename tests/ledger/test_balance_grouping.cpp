#include "ledger_test.h"

#include "ledger/balance_grouping.h"
#include "support/testsupport.h"

#include <QFile>

namespace vorn::test {
namespace {

using ledger::BalanceGrouping;
using ledger::BalanceRow;

BalanceRow row(const char* sch, double d, double k) {
    BalanceRow r;
    r.c_org = 5;
    r.data = QDate(2024, 1, 1);
    r.vidb = "1";
    r.sch = sch;
    r.an = "00";
    r.sumd = Money::fromDouble(d);
    r.sumk = Money::fromDouble(k);
    return r;
}

BalanceRow with(BalanceRow r, QString BalanceRow::*field, const char* value) {
    r.*field = value;
    return r;
}

// A grouped row as "account debit credit [field=value ...]" for the fields that are set.
QString shown(const BalanceRow& r) {
    QStringList out{r.sch, r.sumd.toString(), r.sumk.toString()};
    for (const auto& f : ledger::textFields()) {
        const QString v = r.*f.member;
        if (!v.trimmed().isEmpty() && QLatin1String(f.column) != QLatin1String("sch") &&
            QLatin1String(f.column) != QLatin1String("vidb") &&
            !(QLatin1String(f.column) == QLatin1String("an") && v == QLatin1String("00"))) {
            out << QString::fromLatin1(f.column) + "=" + v;
        }
    }
    if (r.id_means) {
        out << QStringLiteral("id_means=%1").arg(r.id_means);
    }
    if (r.c_dogovor) {
        out << QStringLiteral("c_dogovor=%1").arg(r.c_dogovor);
    }
    return out.join(' ');
}

TEST(Grouping, NetsEachCombinationAndDropsWhatTheZeroTestFindsEmpty) {
    auto cash = [](const char* kodan, const char* rsch, const char* podrazd, const char* stat) {
        BalanceRow r = row("201 11 510", 10, 0);
        r.kodan = kodan;
        r.rsch = rsch;
        r.podrazd = podrazd;
        r.stat = stat;
        r.koran = "K1";
        r.statan = "12";
        r.id_means = 4;
        return r;
    };
    struct Case {
        const char* name;
        std::vector<BalanceRow> source;
        QStringList expected;
    } cases[] = {
        {"560 against 660 netting to nothing",
         {row("205 21 560", 100, 0), row("205 21 660", 0, 100)},
         {}},
        {"100 against 40 kept as two rows",
         {row("205 21 560", 100, 0), row("205 21 660", 0, 40)},
         {"205 21 560 100.00 0.00", "205 21 660 0.00 40.00"}},
        {"two subdivisions netting to nothing",
         {with(row("101 11 310", 100, 0), &BalanceRow::podrazd, "0701000001"),
          with(row("101 11 310", 0, 100), &BalanceRow::podrazd, "0701000002")},
         {}},
        {"100 - 40 = 60",
         {row("101 11 310", 100, 0), row("101 11 310", 0, 40)},
         {"101 11 310 60.00 0.00"}},
        {"a credit outweighing the debit",
         {row("101 11 310", 40, 0), row("101 11 310", 0, 100)},
         {"101 11 310 0.00 60.00"}},
        {"50 - 50 gone whatever the account's other rows",
         {row("101 11 310", 50, 0), row("101 11 310", 0, 50),
          with(row("101 11 310", 30, 0), &BalanceRow::stat, "310")},
         {"101 11 310 30.00 0.00 stat=310"}},
        {"201 11 collapsed per item, kind, extra code and contract",
         {cash("0001", "40102", "0701000001", "510"), cash("0001", "40103", "0701000002", "610"),
          cash("0002", "40102", "0701000001", "510"),
          with(cash("0001", "", "", ""), &BalanceRow::kodandop, "075 1"),
          with(cash("0001", "", "", ""), &BalanceRow::vidb, "2")},
         {"201 11 510 20.00 0.00 kodan=0001", "201 11 510 10.00 0.00 kodan=0002",
          "201 11 510 10.00 0.00 kodan=0001 kodandop=075 1", "201 11 510 10.00 0.00 kodan=0001"}},
        {"rows of another account are not netted",
         {row("101 11 310", 100, 0), row("101 12 310", 0, 100)},
         {"101 11 310 100.00 0.00", "101 12 310 0.00 100.00"}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const BalanceRow& r : BalanceGrouping::group(c.source)) {
            got << shown(r);
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
    // The contract stays with a 201 11 row and splits it.
    BalanceRow a = cash("0001", "", "", "");
    BalanceRow b = a;
    b.c_dogovor = 9;
    EXPECT_EQ(BalanceGrouping::group({a, b}).size(), 2u);
}

TEST(Grouping, TheZeroTestComparesTheOperationCodeFromItsSecondDigitOnSettlements) {
    struct Case {
        const char* sch;
        int from;
    } cases[] = {{"205 21 560", 9}, {"206 26 560", 9}, {"208 11 560", 9}, {"209 30 560", 9},
                 {"301 11 730", 9}, {"302 26 730", 9}, {"303 02 731", 9}, {"304 01 730", 9},
                 {"304 03 730", 9}, {"304 06 730", 8}, {"101 11 310", 8}, {"401 20 226", 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(BalanceGrouping::zeroTestFrom(c.sch), c.from) << c.sch;
    }
}

using StoredGrouping = LedgerTest;

// The balances of the fixture (one per line: account, debit, credit, kind, kind of analytics,
// item, subdivision, settlement account, article, extra code) grouped and stored; the stored
// rows listed in the list's order.
TEST_F(StoredGrouping, TheStoredRowsMatchTheirGoldenListing) {
    QFile fixture(QStringLiteral(GOLDEN_DIR "/ledger/grouping/fixture.csv"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(fixture.readAll()).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith('#')) {
            continue;
        }
        const QStringList f = line.split(';');
        ASSERT_EQ(f.size(), 10) << line.toStdString();
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                           {"data", QDate(2024, 1, 1)},
                                           {"sch", f[0]},
                                           {"sumd", f[1].toDouble()},
                                           {"sumk", f[2].toDouble()},
                                           {"vidb", f[3]},
                                           {"an", f[4]},
                                           {"kodan", f[5]},
                                           {"podrazd", f[6]},
                                           {"rsch", f[7]},
                                           {"stat", f[8]},
                                           {"kodandop", f[9]}}));
    }
    ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                       {"data", QDate(2024, 2, 1)},
                                       {"vidb", "1"},
                                       {"sch", "101 11 310"},
                                       {"sumd", 1.0}}));
    auto f = editor();
    f->vidb.choose(0);
    f->lblSelect();
    ASSERT_TRUE(f->cmdGroupBy(true));
    QByteArray listing;
    for (const BalanceRow& r : f->cursor_ostatb()) {
        listing += (r.vidb + " " + shown(r)).toUtf8() + '\n';
    }
    EXPECT_EQ(goldenDiff("ledger/grouping/stored.txt", listing), "");
    // The other month is not the filter's.
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE data = ?", {QDate(2024, 2, 1)}), 1);
}

}  // namespace
}  // namespace vorn::test
