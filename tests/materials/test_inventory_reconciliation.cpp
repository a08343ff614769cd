// The inventories statement against the general ledger: the matched lines of the first sheet,
// the kinds' sheets with their items, and the ledger side read from postings, their months and
// the stored balances.

#include "materials/inventories/inventory_reconciliation.h"
#include "shell/shelltest.h"

#include <gtest/gtest.h>

namespace vorn::materials::inventories {
namespace {

Money m(double v) {
    return Money::fromDouble(v);
}

QString shape(const std::vector<ReconLine>& lines) {
    QStringList out;
    for (const ReconLine& l : lines) {
        out << QStringLiteral("%1:%2 %3/%4 %5/%6")
                   .arg(l.formatline)
                   .arg(l.vidb.isEmpty() ? l.text : l.vidb)
                   .arg(l.st_d.toString(), l.lg_d.toString(), l.st_ok.toString(),
                        l.lg_ok.toString());
    }
    return out.join(u'\n');
}

const QString kL1 = QStringLiteral("075.0702          244.2");
const QString kL2 = QStringLiteral("075.0709          244.2");

TEST(Reconciliation, LinesMatchedByKindAccountLabelAndFormat) {
    const std::vector<ReconRow> st{
        {"2", "105 34", kL1, "10534000001", "Бумага", m(0), m(10), m(0), m(10)},
        {"2", "105 36", kL1, "10536000001", "Мыло", m(0), m(5), m(1), m(4)},
    };
    // The ledger has the first label, and a second label the statement lacks.
    const std::vector<LedgerAggregate> lg{
        {"2", "105 34", kL1, m(0), m(10), m(0)},
        {"2", "105 34", kL2, m(0), m(7), m(0)},
    };
    EXPECT_EQ(shape(reconciliationLines(st, lg)),
              "1:2 0.00/0.00 0.00/0.00\n"
              "6: 0.00/0.00 0.00/0.00\n"
              "5:105 34 000 10.00/17.00 10.00/17.00\n"
              "0:075.0702          244.2.105 34 10.00/10.00 10.00/10.00\n"
              "0:075.0709          244.2.105 34 0.00/7.00 0.00/7.00\n"
              "6: 0.00/0.00 0.00/0.00\n"
              "5:105 36 000 5.00/0.00 4.00/0.00\n"
              "0:075.0702          244.2.105 36 5.00/0.00 4.00/0.00\n"
              "4:Итого по ВБ 2 15.00/17.00 14.00/17.00\n"
              "3:ВСЕГО: 15.00/17.00 14.00/17.00");
    // A kind's total sorts after every account of its kind, before the next kind.
    auto two = st;
    two.push_back({"1", "105 36", kL1, "10536000002", "Мел", m(0), m(1), m(0), m(1)});
    const auto lines = reconciliationLines(two, {});
    QStringList formats;
    for (const auto& l : lines) {
        formats << QString::number(l.formatline);
    }
    EXPECT_EQ(formats.join(u','), u"1,6,5,0,4,1,6,5,0,6,5,0,4,3");
    EXPECT_EQ(reconciliationKinds(two).join(u','), u"1,2");
}

TEST(Reconciliation, KindSheetWithItemsAndLedgerClosing) {
    const std::vector<ReconRow> st{
        {"2", "105 34", kL1, "10534000002", "Мыло", m(0), m(0), m(0), m(4), Quantity::fromWhole(2)},
        {"2", "105 34", kL1, "10534000001", "Бумага", m(0), m(0), m(0), m(10),
         Quantity::fromWhole(1)},
        {"2", "105 34", kL1, "10534000001", "Бумага", m(0), m(0), m(0), m(6),
         Quantity::fromWhole(3)},
        {"1", "105 34", kL1, "10534000003", "Мел", m(0), m(0), m(0), m(9), Quantity::fromWhole(1)},
    };
    const std::vector<LedgerAggregate> lg{
        {"2", "105 34", kL1, m(5), m(20), m(5)},  // closing 20
        {"2", "105 34", kL2, m(0), m(3), m(0)},   // a label of the ledger only: not shown
        {"1", "105 34", kL1, m(9), m(0), m(0)},
    };
    const auto lines = reconciliationItemLines(QStringLiteral("2"), st, lg);
    QStringList got;
    for (const auto& l : lines) {
        got << QStringLiteral("%1:%2:%3:%4:%5")
                   .arg(l.formatline)
                   .arg(QString(l.vidb + l.text).replace(u'\n', u'|'))
                   .arg(l.kol ? l.kol->toString() : QString())
                   .arg(l.sum ? l.sum->toString() : QString())
                   .arg(l.ledger ? l.ledger->toString() : QString());
    }
    EXPECT_EQ(got.join(u'\n'),
              "1:2:::\n"
              "6::::\n"
              "5:105 34 000::20.00:23.00\n"
              "2:075.0702          244.2.105 34:::\n"
              "0:Бумага:4.000:16.00:\n"
              "0:Мыло:2.000:4.00:\n"
              "4:Итого по счету|075.0702          244.2.105 34::20.00:20.00\n"
              "3:ВСЕГО:::20.00:23.00");
    EXPECT_TRUE(reconciliationItemLines(QStringLiteral("3"), st, lg).empty());
    EXPECT_EQ(reconciliationSheetName(QStringLiteral("2")), u"Сверка по ВБ 2");
    EXPECT_EQ(reconciliationSheetName(QStringLiteral("*/№")), u"Сверка по ВБ ");
}

TEST(Reconciliation, WordsOfTheLedgerSide) {
    EXPECT_EQ(
        ledgerLabel(QStringLiteral("075"), QStringLiteral("0702"), QStringLiteral("0110000590"),
                    QStringLiteral("244"), QStringLiteral("2"), 7),
        u"075.07020110000244.2");
    EXPECT_EQ(ledgerLabel({}, {}, {}, {}, QStringLiteral("2"), 10),
              u"   .                 .2");
    for (const char* a : {"105 34 000", "105", "108 56 001"}) {
        EXPECT_TRUE(isReconciledAccount(QString::fromUtf8(a))) << a;
    }
    for (const char* a : {"108 55 000", "101 34 000", ""}) {
        EXPECT_FALSE(isReconciledAccount(QString::fromUtf8(a))) << a;
    }
    EXPECT_TRUE(isCountedJournal(QStringLiteral("8/3")));
    EXPECT_FALSE(isCountedJournal(QStringLiteral("з8")));
    EXPECT_FALSE(isCountedJournal(QStringLiteral("  ")));
}

// The ledger side over a small book: postings of January to April, a pair outside every
// journal, a pair of an "з" journal, an internal move between two inventory accounts.
class LedgerSide : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        for (const auto& [d, k, zur] :
             std::vector<std::tuple<const char*, const char*, const char*>>{
                 {"105 34 000", "302 34 000", "4"},
                 {"401 20 000", "105 34 000", "7"},
                 {"105 36 000", "105 34 000", "7"},
                 {"105 34 000", "304 06 000", "з2"}}) {
            ASSERT_TRUE(
                db->exec(u"INSERT INTO korschb (fl_year, schd, schk, zur) VALUES (2024, ?, ?, ?)",
                         {QString::fromUtf8(d), QString::fromUtf8(k), QString::fromUtf8(zur)}));
        }
    }
    void post(const char* date, const char* d, const char* k, double sum, const char* vidb = "2") {
        ASSERT_TRUE(db->exec(u"INSERT INTO documents (c_org, datdok, koddok) VALUES (1, ?, '43')",
                             {QDate::fromString(QString::fromLatin1(date), Qt::ISODate)}));
        const auto counter = db->scalar(u"SELECT max(counter) FROM documents");
        ASSERT_TRUE(
            db->exec(u"INSERT INTO operab (counter, schd, schk, sumop, vidb, statadm, razdel, "
                     u"cstat, vrash) VALUES (?, ?, ?, ?, ?, '075', '0702', '', '244')",
                     {counter->integer(), QString::fromUtf8(d), QString::fromUtf8(k), sum,
                      QString::fromUtf8(vidb)}));
    }
    void stored(const char* date, const char* sch, double d) {
        ASSERT_TRUE(
            db->exec(u"INSERT INTO ostatb (c_org, data, sch, vidb, sumd, sumk, statadm, razdel, "
                     u"cstat, vrash) VALUES (1, ?, ?, '2', ?, 0, '075', '0702', '', '244')",
                     {QDate::fromString(QString::fromLatin1(date), Qt::ISODate),
                      QString::fromUtf8(sch), d}));
    }
    std::vector<LedgerAggregate> read(const char* balanceDate, const char* periodEnd) {
        LedgerScope s;
        s.kodOrg = 1;
        s.year = 2024;
        s.balanceDate = QDate::fromString(QString::fromLatin1(balanceDate), Qt::ISODate);
        s.periodEnd = QDate::fromString(QString::fromLatin1(periodEnd), Qt::ISODate);
        s.kinds = {QStringLiteral("2")};
        auto got = ledgerAggregates(*db, s);
        EXPECT_TRUE(got);
        return got ? *got : std::vector<LedgerAggregate>{};
    }
    static QString text(const std::vector<LedgerAggregate>& all) {
        QStringList out;
        for (const auto& a : all) {
            out << QStringLiteral("%1 %2 %3 %4/%5/%6/%7")
                       .arg(a.vidb, a.sch, a.label, a.opening.toString(), a.debit.toString(),
                            a.credit.toString(), a.closing().toString());
        }
        return out.join(u'\n');
    }
};

TEST_F(LedgerSide, TurnoversFromJanuaryBalancesFromTheLedgersDate) {
    stored("2024-01-01", "105 34 000", 100);
    post("2024-01-15", "105 34 000", "302 34 000", 10);  // January receipt
    post("2024-03-05", "105 34 000", "302 34 000", 20);  // March receipt
    post("2024-03-06", "401 20 000", "105 34 000", 5);   // March issue
    post("2024-03-07", "105 36 000", "105 34 000", 3);   // internal move, both sides
    post("2024-03-08", "105 34 000", "304 06 000", 50);  // a "з" journal: not counted
    post("2024-03-09", "105 34 000", "209 34 000", 70);  // no journal: not counted
    post("2024-04-02", "105 34 000", "302 34 000", 40);  // after the period
    // A March period: the ledger's debit runs from January.
    EXPECT_EQ(text(read("2024-01-01", "2024-03-31")),
              "2 105 34 075.0702          244.2 100.00/30.00/8.00/122.00\n"
              "2 105 36 075.0702          244.2 0.00/3.00/0.00/3.00");
    // Balances entered for April: moved back to the year's first day by the postings of
    // January to March, the closing balance the same.
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatb"));
    stored("2024-04-01", "105 34 000", 122);
    stored("2024-04-01", "105 36 000", 3);
    EXPECT_EQ(text(read("2024-04-01", "2024-03-31")),
              "2 105 34 075.0702          244.2 100.00/30.00/8.00/122.00\n"
              "2 105 36 075.0702          244.2 0.00/3.00/0.00/3.00");
    // Another kind is not read.
    post("2024-02-01", "105 34 000", "302 34 000", 9, "1");
    EXPECT_EQ(text(read("2024-04-01", "2024-03-31")).count(u'\n'), 1);
}

}  // namespace
}  // namespace vorn::materials::inventories
