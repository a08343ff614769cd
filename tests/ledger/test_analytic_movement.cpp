// The movement by analytics over one small year: the stored switches, their exclusion, the
// account rule and each case's rows listed beside the exact rows expected.

#include "ledger/analytic_movement.h"
#include "statement_fixture.h"
#include "support/statements_run.h"

#include <QSet>

#include <functional>

namespace vorn::test {
namespace {

using namespace ledger;
using F = AnalyticField;

constexpr int Y = Books::kYear;
QDate day(int m, int d) {
    return QDate(Y, m, d);
}

QString onList(const AnalyticSwitches& s) {
    QString out;
    for (AnalyticField f : kAnalyticStoredOrder) {
        out += on(s, f) ? QLatin1Char('1') : QLatin1Char('0');
    }
    return out;
}

TEST(AnalyticSwitchesText, ReadByPositionWithTheLaterSwitchesDefaulted) {
    const std::vector<std::pair<const char*, const char*>> cases{
        // eleven switches of an old database: KOSGU and the administrator on
        {"0,0,0,0,0,0,0,0,0,0,0", "000000000000000110"},
        {kAnalyticSwitchesDefault, "111111000010000110"},
        // sixteen (31 characters): the administrator on, the contract off
        {"1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0", "101010101010101010"},
        // seventeen (33 characters): the contract off
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0", "000000000000000100"},
        {"1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "111111111111111111"},
        // other characters read as off and the text is not split on its commas: a
        // two-character value shifts every later switch onto a comma
        {"x,1,11,1,0,0,0,0,0,0,0,0,0,0,0,0,0,1", "011000000000000000"},
        {"", "000000000000000110"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(onList(readAnalyticSwitches(QString::fromUtf8(text))),
                  QString::fromUtf8(expected))
            << text;
    }
    const QString written = writeAnalyticSwitches(readAnalyticSwitches(kAnalyticSwitchesDefault));
    EXPECT_EQ(written, QString::fromUtf8(kAnalyticSwitchesDefault));
    EXPECT_EQ(written.size(), 35);
}

TEST(AnalyticSwitchesText, IncomeCodeAndExpenseClassificationExcludeEachOther) {
    AnalyticSwitches all;
    all.fill(true);
    struct Case {
        AnalyticField changed;
        const char* expected;
    };
    // The stored order: vidb razdel podrazd stat cstat vrash koran statan statdop statan3 vr
    // koran2 koran3 dohod means kosgu statadm dog.
    for (const Case& c :
         {Case{F::Dohod, "100000100111111101"},  // either way, statan3 kept
          Case{F::Stat, "111111111111101111"},   // "экр" clears "доходы"
          Case{F::Statdop, "111111111111101111"}, Case{F::StatAdm, "111111111111101111"},
          Case{F::Koran, "111111111111111111"},  // "кор. ан." does not
          Case{F::Vr, "111111111111111111"},     // nor "в.р."
          Case{F::Statan3, "111111111111111111"}}) {
        AnalyticSwitches s = all;
        analyticSwitchChanged(s, c.changed);
        EXPECT_EQ(onList(s), QString::fromUtf8(c.expected)) << int(c.changed);
    }
}

TEST(AnalyticAccountRule, TakesTheAccountsTheChosenOneStandsFor) {
    Books b;
    const QStringList accounts{"205 21 561", "205 23 400", "205 23 407", "205 23 561", "205 23 007",
                               "205 31 567", "206 11 000", "302 11 730", "205 2",      "205"};
    const std::vector<std::tuple<const char*, const char*, const char*>> cases{
        {"205 00 000", "",
         "205 21 561,205 23 400,205 23 407,205 23 561,205 23 007,205 31 567,"
         "205 2,205"},
        {"205 23 000", "", "205 23 400,205 23 407,205 23 561,205 23 007"},
        {"205 23 400", "", "205 23 400,205 23 407"},
        {"205 23 007", "", "205 23 407,205 23 007"},
        {"205 00 007", "", "205 23 407,205 23 007,205 31 567"},
        {"205 23 561", "", "205 23 561"},
        {"302 11 000", "", "302 11 730"},
        {"302 11 000", "206 11 000", "206 11 000,302 11 730"},
    };
    for (const auto& [account, pair, expected] : cases) {
        QStringList taken;
        for (const QString& sch : accounts) {
            const auto w = analyticAccountCondition(
                QStringLiteral("sch"), QString::fromUtf8(account), QString::fromUtf8(pair));
            db::Args args{sch};
            args.insert(args.end(), w.args.begin(), w.args.end());
            const auto n = b.db->scalar(
                QStringLiteral("SELECT count(*) FROM (SELECT ? AS sch) WHERE ") + w.sql, args);
            ASSERT_TRUE(n);
            if (n->integer() == 1) {
                taken << sch;
            }
        }
        EXPECT_EQ(taken.join(QLatin1Char(',')), QString::fromUtf8(expected)) << account << pair;
    }
    EXPECT_EQ(pairedAccount(QStringLiteral("302 11 000")), QStringLiteral("206 11 000"));
    EXPECT_EQ(pairedAccount(QStringLiteral("206 11 730")), QStringLiteral("302 11 730"));
    EXPECT_EQ(pairedAccount(QStringLiteral("401 20 000")), QString());
    for (const auto& [account, start] :
         std::vector<std::pair<const char*, int>>{{"401 20 271", 8},
                                                  {"501 10 000", 8},
                                                  {"109 61 000", 8},
                                                  {"210 02 000", 8},
                                                  {"304 96 000", 8},
                                                  {"205 21 561", 9},
                                                  {"304 06 000", 9}}) {
        EXPECT_EQ(kosguStart(QString::fromUtf8(account)), start) << account;
    }
}

// One line a row: number, kind, item, name, the switched codes shown, and the six amounts.
QString listing(const ItemMovement& s, std::initializer_list<AnalyticField> shown = {}) {
    QString out;
    for (const ItemMovementRow& r : s.rows) {
        QStringList l{QString::number(r.counter), QString::number(r.grItog), r.an + r.kod, r.im};
        for (AnalyticField f : shown) {
            l << r.field(f);
        }
        for (const Money& m : {r.sumNd, r.sumNk, r.sumOd, r.sumOk, r.sumKd, r.sumKk}) {
            l << m.toString();
        }
        out += l.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    return out;
}

class AnalyticMovement : public ::testing::Test {
protected:
    AnalyticMovement() {
        for (auto [kod, im] : {std::pair{"001", "Альфа"},
                               {"002", "Бета"},
                               {"004", "Гамма"},
                               {"005", "Дельта"},
                               {"006", "Эпсилон"},
                               {"007", "Жук"},
                               {"008", "Жук"}}) {
            b.item(5, "03", kod, im);
        }
        b.item(6, "03", "001", "Чужая");
        // 001: 100 owed at the start and paid in March.
        b.balance("205 21 561", 100, 0, 1, "03", "001");
        b.posting(day(3, 10), {"201 11 510", "205 21 561", 100, "", "", "03", "001"});
        // 002 to 004 within the account; 002 twice alike in one document; 002 before the
        // period and in January.
        b.posting(day(3, 12), {"205 21 561", "205 21 561", 40, "03", "002", "03", "004"});
        const auto twice = b.doc(day(3, 14), "38", "7");
        b.op(twice, {"205 21 561", "401 10 130", 25, "03", "002"});
        b.op(twice, {"205 21 561", "401 10 130", 25, "03", "002"});
        b.posting(day(2, 5), {"205 21 561", "401 10 130", 5, "03", "002"});
        b.posting(day(1, 20), {"205 21 561", "401 10 130", 7, "03", "002"});
        // 005: stored balances that net to nothing.
        b.balance("205 21 561", 10, 10, 1, "03", "005");
        // 006: 100 on the debit of one budget kind, 30 on the credit of another.
        b.balance("205 21 561", 100, 0, 1, "03", "006", 5, "1");
        b.balance("205 21 561", 0, 30, 1, "03", "006", 5, "2");
        // 007 and 008 of one name under two budget kinds each.
        for (const char* kod : {"007", "008"}) {
            b.balance("205 21 561", 1, 0, 1, "03", kod, 5, "1");
            b.balance("205 21 561", 2, 0, 1, "03", kod, 5, "2");
        }
        // Another account, another organisation.
        b.posting(day(3, 15), {"205 31 560", "401 10 130", 999, "03", "001"});
        b.posting(day(3, 16), {"205 21 561", "401 10 130", 999, "03", "001"}, "9", 6);
    }

    ItemMovementChoice choice() const {
        ItemMovementChoice c;
        c.account = QStringLiteral("205 21 000");
        c.from = day(3, 1);
        c.to = day(3, 31);
        c.balanceDate = day(1, 1);
        c.organisation = 5;
        c.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        c.switches[int(F::Vidb)] = true;
        return c;
    }

    std::string run(const ItemMovementChoice& c, std::initializer_list<AnalyticField> shown = {}) {
        const auto s = analyticMovement(*b.db, c);
        EXPECT_TRUE(s);
        return s ? listing(*s, shown).toStdString() : std::string();
    }

    Books b;
};

TEST_F(AnalyticMovement, ItemsNettedSubtotalledAndTotalled) {
    EXPECT_EQ(run(choice(), {F::Vidb}),
              "1|1|03001|Альфа|1|100.00|0.00|0.00|100.00|0.00|0.00\n"
              "0|2|03001|||100.00|0.00|0.00|100.00|0.00|0.00\n"
              "2|1|03002|Бета|1|12.00|0.00|90.00|0.00|102.00|0.00\n"
              "0|2|03002|||12.00|0.00|90.00|0.00|102.00|0.00\n"
              "3|1|03004|Гамма|1|0.00|0.00|0.00|40.00|0.00|40.00\n"
              "0|2|03004|||0.00|0.00|0.00|40.00|0.00|40.00\n"
              "4|1|03007|Жук|1|1.00|0.00|0.00|0.00|1.00|0.00\n"
              "0|2|03007|||1.00|0.00|0.00|0.00|1.00|0.00\n"
              "5|1|03008|Жук|1|1.00|0.00|0.00|0.00|1.00|0.00\n"
              "0|2|03008|||1.00|0.00|0.00|0.00|1.00|0.00\n"
              "6|1|03007|Жук|2|2.00|0.00|0.00|0.00|2.00|0.00\n"
              "0|2|03007|||2.00|0.00|0.00|0.00|2.00|0.00\n"
              "7|1|03008|Жук|2|2.00|0.00|0.00|0.00|2.00|0.00\n"
              "0|2|03008|||2.00|0.00|0.00|0.00|2.00|0.00\n"
              "8|1|03006|Эпсилон|1|100.00|0.00|0.00|0.00|100.00|0.00\n"
              "9|1|03006||2|0.00|30.00|0.00|0.00|0.00|30.00\n"
              "0|2|03006|||70.00|0.00|0.00|0.00|70.00|0.00\n"
              "0|3||ИТОГО:||188.00|0.00|90.00|140.00|178.00|40.00\n"
              "0|3||Сальдо:||188.00|0.00|0.00|50.00|138.00|0.00\n");
}

TEST_F(AnalyticMovement, ZeroRowsKeptOnAskingAndNamesShownOnceAmongRowsInView) {
    ItemMovementChoice c = choice();
    c.switches = {};
    c.allRows = true;
    c.subtotalsHidden = true;
    c.itemCode.clear();
    const std::string all = run(c);
    EXPECT_NE(all.find("|03005|Дельта|0.00|0.00|0.00|0.00|0.00|0.00\n"), std::string::npos) << all;
    // Without the budget kinds the two items of one name are a row each; with the subtotals out
    // of view the second shows no name.
    EXPECT_NE(all.find("|03007|Жук|3.00|"), std::string::npos) << all;
    EXPECT_NE(all.find("|03008||3.00|"), std::string::npos) << all;
    c.subtotalsHidden = false;
    const std::string shown = run(c);
    EXPECT_NE(shown.find("|03008|Жук|3.00|"), std::string::npos) << shown;
}

TEST_F(AnalyticMovement, OneItemAndTheGroupingCodes) {
    ItemMovementChoice c = choice();
    c.itemKind = QStringLiteral("03");
    c.itemCode = QStringLiteral("002");
    c.switches = {};
    c.switches[int(F::Kosgu)] = true;
    c.switches[int(F::Vr)] = true;
    EXPECT_EQ(run(c, {F::Vr, F::Kosgu}),
              "1|1|03002|Бета|21|61|12.00|0.00|90.00|0.00|102.00|0.00\n"
              "0|2|03002||||12.00|0.00|90.00|0.00|102.00|0.00\n"
              "0|3||ИТОГО:|||12.00|0.00|90.00|0.00|102.00|0.00\n"
              "0|3||Сальдо:|||12.00|0.00|90.00|0.00|102.00|0.00\n");
    // The KOSGU of an account of the fourth section is three characters long.
    b.posting(day(3, 20), {"401 20 271", "205 21 561", 3, "", "", "03", "001"});
    ItemMovementChoice r = choice();
    r.account = QStringLiteral("401 20 271");
    r.switches = {};
    r.switches[int(F::Kosgu)] = true;
    r.allRows = true;
    EXPECT_EQ(run(r, {F::Kosgu}),
              "1|1|||271|0.00|0.00|3.00|0.00|3.00|0.00\n"
              "0|2||||0.00|0.00|3.00|0.00|3.00|0.00\n"
              "0|3||ИТОГО:||0.00|0.00|3.00|0.00|3.00|0.00\n"
              "0|3||Сальдо:||0.00|0.00|3.00|0.00|3.00|0.00\n");
}

TEST_F(AnalyticMovement, TypesOfMeansAndContractsFollowInTheOrderOfTheirNumbers) {
    // Within one item: the type of means 10 before 9 would be their order as texts.
    EXPECT_TRUE(
        b.db->exec(u"INSERT INTO table_enumerate (c_tab, gr, kod) VALUES "
                   u"(9, '010', 'Девять'), (10, '010', 'Десять'), (100, '010', 'Сто')"));
    EXPECT_TRUE(
        b.db->exec(u"INSERT INTO table_dogovors (c_tab, c_org, ob_name) VALUES "
                   u"(9, 5, 'Д9'), (10, 5, 'Д10'), (100, 5, 'Д100')"));
    for (int key : {100, 10, 9}) {
        const auto counter = b.doc(day(3, 21), "38", "50");
        b.op(counter, {"205 21 561", "401 10 130", double(key), "03", "004"});
        EXPECT_TRUE(
            b.db->exec(u"UPDATE operab SET id_means = ? WHERE id = (SELECT max(id) FROM "
                       u"operab)",
                       {key}));
        EXPECT_TRUE(
            b.db->exec(u"UPDATE documents SET c_dogovor = ? WHERE counter = ?", {key, counter}));
    }
    for (AnalyticField f : {F::Means, F::Dog}) {
        ItemMovementChoice c = choice();
        c.itemKind = QStringLiteral("03");
        c.itemCode = QStringLiteral("004");
        c.switches = {};
        c.switches[int(f)] = true;
        const auto s = analyticMovement(*b.db, c);
        ASSERT_TRUE(s);
        QStringList order;
        for (const ItemMovementRow& r : s->rows) {
            if (r.grItog == 1) {
                order << r.field(f) + QLatin1Char(' ') + r.sumOd.toString();
            }
        }
        // The transfer within the account has neither.
        EXPECT_EQ(order.join(QLatin1Char(',')).toStdString(), "0 0.00,9 9.00,10 10.00,100 100.00")
            << int(f);
    }
}

TEST_F(AnalyticMovement, PeriodsReversedOrBeforeTheBalanceDate) {
    // Start after the end: no turnovers; the opening counts everything up to the day before.
    ItemMovementChoice c = choice();
    c.itemKind = QStringLiteral("03");
    c.itemCode = QStringLiteral("002");
    c.from = day(3, 31);
    c.to = day(3, 1);
    EXPECT_EQ(run(c),
              "1|1|03002|Бета|102.00|0.00|0.00|0.00|102.00|0.00\n"
              "0|2|03002||102.00|0.00|0.00|0.00|102.00|0.00\n"
              "0|3||ИТОГО:|102.00|0.00|0.00|0.00|102.00|0.00\n"
              "0|3||Сальдо:|102.00|0.00|0.00|0.00|102.00|0.00\n");
    // A balance date of 1 February with a period from 1 January: the January posting is taken
    // off the opening and counted in the turnover, so the closing holds it once.
    c.from = day(1, 1);
    c.to = day(3, 31);
    c.balanceDate = day(2, 1);
    EXPECT_EQ(run(c),
              "1|1|03002|Бета|0.00|7.00|102.00|0.00|95.00|0.00\n"
              "0|2|03002||0.00|7.00|102.00|0.00|95.00|0.00\n"
              "0|3||ИТОГО:|0.00|7.00|102.00|0.00|95.00|0.00\n"
              "0|3||Сальдо:|0.00|7.00|102.00|0.00|95.00|0.00\n");
}

TEST_F(AnalyticMovement, PairedAccountAndNoRows) {
    b.posting(day(3, 3), {"206 11 560", "201 11 510", 15, "03", "001"});
    b.posting(day(3, 4), {"302 11 730", "201 11 510", 4, "03", "001"});
    ItemMovementChoice c = choice();
    c.account = QStringLiteral("302 11 000");
    c.switches = {};
    EXPECT_EQ(run(c).rfind("1|1|03001|Альфа|0.00|0.00|4.00|0.00|4.00|0.00\n", 0), 0u);
    c.pair = pairedAccount(c.account);
    EXPECT_EQ(run(c).rfind("1|1|03001|Альфа|0.00|0.00|19.00|0.00|19.00|0.00\n", 0), 0u);
    c.account = QStringLiteral("209 00 000");
    c.pair.clear();
    EXPECT_EQ(run(c), "");
    EXPECT_EQ(analyticInputMessage(ItemMovementChoice{}), QStringLiteral("Выберите счет."));
}

// The postings a drill-down lists, as "count sum".
std::string drilled(Books& b, const ItemMovement& s, std::size_t row, int position) {
    const auto w = analyticDrillDown(s, s.rows.at(row), position);
    if (!w) {
        return "none";
    }
    const auto r = b.db->query(
        QStringLiteral("SELECT count(*) AS n, vsum(o.sumop) AS s FROM operab o CROSS JOIN "
                       "documents d WHERE ") +
            w->sql,
        w->args);
    EXPECT_TRUE(r);
    return r ? QStringLiteral("%1 %2")
                   .arg(r->data.at(0)[0].integer())
                   .arg(r->data.at(0)[1].money().toString())
                   .toStdString()
             : std::string();
}

TEST_F(AnalyticMovement, DrillDownByColumnAndRow) {
    // Two more debits of 002 in March with an analytic, one of them without a section.
    b.posting(day(3, 20), {"205 21 561", "401 10 130", 3, "03", "002", "", "", "1", "К1"});
    ASSERT_TRUE(
        b.db->exec(u"UPDATE operab SET razdel = '' WHERE id = (SELECT max(id) FROM operab)"));
    b.posting(day(3, 21), {"205 21 561", "401 10 130", 2, "03", "002", "", "", "1", "К1"});
    ItemMovementChoice c = choice();
    c.itemKind = QStringLiteral("03");
    c.itemCode = QStringLiteral("002");
    c.switches = {};
    c.switches[int(F::Razdel)] = true;
    c.switches[int(F::Koran)] = true;
    const auto s = analyticMovement(*b.db, c);
    ASSERT_TRUE(s);
    ASSERT_EQ(listing(*s, {F::Razdel, F::Koran}),
              "1|1|03002|Бета||К1|0.00|0.00|3.00|0.00|3.00|0.00\n"
              "2|1|03002||0702||12.00|0.00|90.00|0.00|102.00|0.00\n"
              "3|1|03002||0702|К1|0.00|0.00|2.00|0.00|2.00|0.00\n"
              "0|2|03002||||12.00|0.00|95.00|0.00|107.00|0.00\n"
              "0|3||ИТОГО:|||12.00|0.00|95.00|0.00|107.00|0.00\n"
              "0|3||Сальдо:|||12.00|0.00|95.00|0.00|107.00|0.00\n");
    struct Case {
        std::size_t row;
        int position;
        const char* expected;
    };
    for (const Case& k : {
             // A blank section narrows nothing; an empty analytic under its switch lists the
             // postings without one.
             Case{0, 23, "2 5.00"},
             Case{1, 23, "3 90.00"},
             Case{2, 23, "1 2.00"},
             // The opening lists the postings from the balance date to the period, either side.
             Case{1, 21, "2 12.00"},
             Case{1, 22, "2 12.00"},
             Case{1, 24, "0 0.00"},
             // A subtotal: every posting of the item on the account in the column's dates.
             Case{3, 23, "5 95.00"},
             Case{4, 23, "none"},
             Case{5, 21, "none"},
             Case{1, 20, "none"},
             Case{1, 25, "none"},
         }) {
        EXPECT_EQ(drilled(b, *s, k.row, k.position), k.expected) << k.row << " " << k.position;
    }

    // Kept while its switch was off: the analytic no longer narrows.
    c.switches[int(F::Koran)] = false;
    const auto without = analyticMovement(*b.db, c);
    ASSERT_TRUE(without);
    EXPECT_EQ(drilled(b, *without, 0, 23), "5 95.00");

    // The paired account on both sides.
    b.posting(day(3, 3), {"206 11 560", "201 11 510", 15, "03", "001"});
    b.posting(day(3, 4), {"302 11 730", "201 11 510", 4, "03", "001"});
    ItemMovementChoice p = choice();
    p.account = QStringLiteral("302 11 000");
    p.pair = pairedAccount(p.account);
    p.switches = {};
    p.switches[int(F::Vr)] = true;
    const auto paired = analyticMovement(*b.db, p);
    ASSERT_TRUE(paired);
    EXPECT_EQ(drilled(b, *paired, 0, 23), "2 19.00");
    EXPECT_EQ(drilled(b, *paired, 1, 23), "2 19.00");
}

// A year of postings of two organisations, spread over every day, on items of both sides and
// on the 302/206 pair, under two document kinds, with every grouping code varied (some with
// trailing blanks), the type of means empty, 0 or set, and stored balances at a balance date
// in July: the turnovers kept by month must give what the postings give.
class MovementSources : public ::testing::Test {
protected:
    MovementSources() {
        for (int org : {5, 6}) {
            for (auto [kod, im] : {std::pair{"001", "Альфа"},
                                   {"002", "Бета"},
                                   {"003", "Гамма"},
                                   {"004", "Альфа"},
                                   {"005", "Дельта"},
                                   {"006", "Эпсилон"}}) {
                b.item(org, "03", kod, im);
            }
        }
        EXPECT_TRUE(
            b.db->exec(u"INSERT INTO table_enumerate (c_tab, gr, kod) VALUES "
                       u"(7, '010', 'БЮ'), (8, '010', 'ВБ')"));
        EXPECT_TRUE(
            b.db->exec(u"INSERT INTO table_dogovors (c_tab, c_org, ob_name) VALUES "
                       u"(1, 5, 'Договор 1')"));
        EXPECT_TRUE(b.db->exec(
            u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 300) "
            u"INSERT INTO documents (counter, c_org, datdok, koddok, numdok, c_dogovor) "
            u"SELECT i + 1, CASE WHEN i % 5 = 0 THEN 6 ELSE 5 END, "
            u"date(?, '+' || (i * 7919 % 366) || ' days'), "
            u"CASE WHEN i % 7 = 0 THEN '90' ELSE '38' END, i, CASE WHEN i % 4 = 0 THEN 1 ELSE 0 "
            u"END "
            u"FROM n",
            {day(1, 1)}));
        EXPECT_TRUE(b.db->exec(
            u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 600), "
            u"p AS (SELECT i, CASE i % 6 WHEN 0 THEN '205 21 561' WHEN 1 THEN '201 11 510' "
            u"WHEN 2 THEN '205 23 407' WHEN 3 THEN '302 11 730' WHEN 4 THEN '206 11 560' "
            u"ELSE '401 10 130' END AS schd, CASE (i / 6) % 5 WHEN 0 THEN '401 10 130' "
            u"WHEN 1 THEN '205 21 561' WHEN 2 THEN '206 11 560' WHEN 3 THEN '302 11 730' "
            u"ELSE '205 23 007' END AS schk FROM n) "
            u"INSERT INTO operab (counter, schd, schk, sumop, kspad, kodad, kspak, kodak, vidb, "
            u"statadm, razdel, podrazd, stat, cstat, vrash, kodandopd, kodandopk, koran, koran2, "
            u"koran3, statan, statdop, statan3, id_means) SELECT i / 2 + 1, schd, schk, "
            u"1 + (i * 37 % 1000) / 100.0, "
            u"CASE WHEN substr(schd, 1, 1) IN ('2', '3') AND schd <> '201 11 510' THEN '03' "
            u"ELSE '' END, "
            u"CASE WHEN substr(schd, 1, 1) IN ('2', '3') AND schd <> '201 11 510' "
            u"THEN printf('%03d', i % 6 + 1) ELSE '' END, "
            u"CASE WHEN substr(schk, 1, 1) IN ('2', '3') THEN '03' ELSE '' END, "
            u"CASE WHEN substr(schk, 1, 1) IN ('2', '3') THEN printf('%03d', i % 4 + 1) "
            u"ELSE '' END, "
            u"CASE i % 3 WHEN 2 THEN '2' ELSE '1' END, "
            u"CASE i % 2 WHEN 0 THEN '075' ELSE '076' END, "
            u"CASE i % 3 WHEN 0 THEN '0702' WHEN 1 THEN '0701' ELSE '' END, "
            u"CASE i % 4 WHEN 0 THEN 'П1' ELSE '' END, "
            u"CASE i % 5 WHEN 0 THEN '211' ELSE '225' END, "
            u"CASE i % 2 WHEN 0 THEN '0210070590' ELSE '' END, "
            u"CASE i % 3 WHEN 0 THEN '111' ELSE '244' END, "
            u"CASE i % 7 WHEN 1 THEN 'Д1' ELSE '' END, "
            u"CASE i % 7 WHEN 2 THEN 'Д2' ELSE '' END, "
            u"CASE i % 11 WHEN 0 THEN 'К1 ' WHEN 1 THEN 'К1' WHEN 2 THEN 'К2' ELSE '' END, "
            u"CASE i % 4 WHEN 1 THEN 'Р1' ELSE '' END, "
            u"CASE i % 5 WHEN 1 THEN 'Т1' ELSE '' END, "
            u"CASE i % 6 WHEN 1 THEN 'С1' ELSE '' END, "
            u"CASE i % 8 WHEN 1 THEN 'Н1' ELSE '' END, "
            u"CASE i % 9 WHEN 1 THEN 'С3' ELSE '' END, "
            u"CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN 0 WHEN 2 THEN 7 ELSE 8 END FROM p"));
        // The balances stored at the balance date, the type of means empty or set.
        EXPECT_TRUE(b.db->exec(
            u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 12) "
            u"INSERT INTO ostatb (c_org, data, vidb, sch, sumd, sumk, an, kodan, id_means, "
            u"c_dogovor, koran) SELECT CASE WHEN i % 4 = 3 THEN 6 ELSE 5 END, ?, "
            u"CASE i % 3 WHEN 2 THEN '2' ELSE '1' END, "
            u"CASE i % 3 WHEN 0 THEN '205 21 561' WHEN 1 THEN '302 11 730' ELSE '206 11 560' END, "
            u"CASE WHEN i % 2 = 0 THEN 10 + i ELSE 0 END, CASE WHEN i % 2 = 1 THEN 5 + i ELSE 0 "
            u"END, "
            u"'03', printf('%03d', i % 6 + 1), CASE i % 3 WHEN 0 THEN NULL ELSE 7 END, "
            u"CASE WHEN i % 5 = 0 THEN 1 ELSE 0 END, CASE i % 2 WHEN 0 THEN 'К1' ELSE '' END FROM "
            u"n",
            {day(7, 1)}));
    }

    // Opening before the balance date, part-months at both ends of the period.
    static ItemMovementChoice choice() {
        ItemMovementChoice c;
        c.account = QStringLiteral("205 00 000");
        c.from = day(2, 10);
        c.to = day(11, 20);
        c.balanceDate = day(7, 1);
        c.organisation = 5;
        c.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        return c;
    }

    // Every field of every row.
    std::string listed(const ItemMovementChoice& c, TurnoverSource source) {
        const auto s = analyticMovement(*b.db, c, source);
        EXPECT_TRUE(s);
        if (!s) {
            return {};
        }
        QString out;
        for (const ItemMovementRow& r : s->rows) {
            QStringList l{QString::number(r.counter), QString::number(r.grItog), r.an, r.kod, r.im};
            for (const QString& f : r.fields) {
                l << f;
            }
            l << r.meanstype << r.imDogovor;
            for (const Money& m : {r.sumNd, r.sumNk, r.sumOd, r.sumOk, r.sumKd, r.sumKk}) {
                l << m.toString();
            }
            out += l.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        return out.toStdString();
    }

    Books b;
};

ColumnCondition equalTo(const QString& value) {
    return [value](const QString& column) {
        return db::SqlCondition{column + QStringLiteral(" = ?"), {value}};
    };
}

TEST_F(MovementSources, KeptMonthsGiveWhatThePostingsGive) {
    struct Case {
        const char* what;
        std::function<void(ItemMovementChoice&)> change;
    };
    std::vector<Case> cases{
        {"before the balance date, part-months at both ends", [](ItemMovementChoice&) {}},
        {"after the balance date, part-months at both ends",
         [](ItemMovementChoice& c) {
             c.from = day(8, 15);
             c.to = day(12, 10);
         }},
        {"a year from January, the balance date in January",
         [](ItemMovementChoice& c) {
             c.from = day(1, 1);
             c.to = day(12, 31);
             c.balanceDate = day(1, 1);
         }},
        {"whole months after the balance date",
         [](ItemMovementChoice& c) {
             c.from = day(9, 1);
             c.to = day(10, 31);
         }},
        {"within one month", [](ItemMovementChoice& c) { c.to = day(2, 20); }},
        {"reversed",
         [](ItemMovementChoice& c) {
             c.from = day(10, 20);
             c.to = day(3, 5);
         }},
        {"every switch but the contract",
         [](ItemMovementChoice& c) {
             c.switches.fill(true);
             c.switches[int(F::Dog)] = false;
         }},
        {"the pair",
         [](ItemMovementChoice& c) {
             c.account = QStringLiteral("302 11 000");
             c.pair = pairedAccount(c.account);
             c.switches[int(F::Vr)] = true;
             c.switches[int(F::Kosgu)] = true;
         }},
        {"the tenth character",
         [](ItemMovementChoice& c) { c.account = QStringLiteral("205 00 007"); }},
        {"one item",
         [](ItemMovementChoice& c) {
             c.itemKind = QStringLiteral("03");
             c.itemCode = QStringLiteral("002");
         }},
        {"one budget kind", [](ItemMovementChoice& c) { c.kinds = {QStringLiteral("2")}; }},
        {"another organisation", [](ItemMovementChoice& c) { c.organisation = 6; }},
        {"the zero rows kept", [](ItemMovementChoice& c) { c.allRows = true; }},
        {"a correspondent analytic, trailing blanks aside",
         [](ItemMovementChoice& c) {
             c.koran[0] = equalTo(QStringLiteral("К1"));
             c.switches[int(F::Koran)] = true;
         }},
        {"the second and third analytics",
         [](ItemMovementChoice& c) {
             c.koran[1] = equalTo(QStringLiteral("Р1"));
             c.koran[2] = [](const QString& column) {
                 return db::SqlCondition{column + QStringLiteral(" <> ?"), {QStringLiteral("Т1")}};
             };
         }},
        {"no type of means",
         [](ItemMovementChoice& c) {
             c.means = [](const QString& column) {
                 return db::SqlCondition{column + QStringLiteral(" = 0"), {}};
             };
             c.switches[int(F::Means)] = true;
         }},
        {"one type of means",
         [](ItemMovementChoice& c) {
             c.means = [](const QString& column) {
                 return db::SqlCondition{column + QStringLiteral(" IN (?)"), {7}};
             };
         }},
        {"the contract, from the postings alone",
         [](ItemMovementChoice& c) { c.switches[int(F::Dog)] = true; }},
    };
    for (int f = 0; f < kAnalyticFields; ++f) {
        cases.push_back({"one switch", [f](ItemMovementChoice& c) { c.switches[f] = true; }});
    }
    for (const Case& k : cases) {
        ItemMovementChoice c = choice();
        k.change(c);
        SCOPED_TRACE(std::string(k.what) + ", switches " + onList(c.switches).toStdString());
        const std::string kept = listed(c, TurnoverSource::KeptMonths);
        const std::string postings = listed(c, TurnoverSource::Postings);
        EXPECT_EQ(kept, postings);
        // Every case has rows to compare.
        EXPECT_GT(std::count(postings.begin(), postings.end(), '\n'), 3) << postings;
    }
}

// The kept months hold the postings of every document kind, as the movement counts them: a
// document of kind "90" within a whole month counts in its turnover, and one without a
// document counts nowhere.
TEST_F(MovementSources, EveryDocumentKindCountsInTheKeptMonths) {
    ItemMovementChoice c = choice();
    c.from = day(9, 1);
    c.to = day(9, 30);
    const auto debit = [&] {
        const auto s = analyticMovement(*b.db, c);
        EXPECT_TRUE(s && s->rows.size() >= 2);
        return s && s->rows.size() >= 2 ? s->rows[s->rows.size() - 2].sumOd : Money();
    };
    const Money before = debit();
    b.posting(day(9, 12), {"205 21 561", "401 10 130", 12.34, "03", "001"}, "90", 5, "90");
    EXPECT_EQ(debit(), before + Money::fromUnits(1234));
    ASSERT_TRUE(
        b.db->exec(u"INSERT INTO operab (counter, schd, schk, sumop, kspad, kodad, vidb) "
                   u"VALUES (99999, '205 21 561', '401 10 130', 5, '03', '001', '1')"));
    EXPECT_EQ(debit(), before + Money::fromUnits(1234));
    EXPECT_EQ(listed(c, TurnoverSource::KeptMonths), listed(c, TurnoverSource::Postings));
}

// The tables a statement's program opens to read, by the root pages it opens: a table's own
// and those of its indexes.
QSet<QString> tablesRead(db::Database& db, const QString& sql) {
    std::map<qint64, QString> tableOf;
    const auto schema =
        db.query(u"SELECT rootpage, tbl_name FROM sqlite_schema WHERE rootpage > 0");
    EXPECT_TRUE(schema);
    for (const db::Row& r : *schema) {
        tableOf[r[0].integer()] = r[1].text();
    }
    QSet<QString> out;
    const auto program = db.query(QStringLiteral("EXPLAIN ") + sql);
    EXPECT_TRUE(program) << sql.toStdString();
    for (const db::Row& r : *program) {
        if (r["opcode"].text() == QStringLiteral("OpenRead")) {
            out.insert(tableOf[r["p2"].integer()]);
        }
    }
    return out;
}

TEST_F(MovementSources, AYearFromItsBalanceDateReadsNoPostingAndTheDaysAreSearched) {
    struct Case {
        const char* what;
        std::function<void(ItemMovementChoice&)> change;
        bool postingsRead;
    };
    const Case cases[] = {
        {"a year from January, the balance date in January",
         [](ItemMovementChoice& c) {
             c.from = day(1, 1);
             c.to = day(12, 31);
             c.balanceDate = day(1, 1);
             c.switches[int(F::Vidb)] = true;
             c.switches[int(F::Kosgu)] = true;
         },
         false},
        {"whole months on both sides of the balance date, every switch but the contract",
         [](ItemMovementChoice& c) {
             c.from = day(3, 1);
             c.to = day(9, 30);
             c.switches.fill(true);
             c.switches[int(F::Dog)] = false;
             c.means = [](const QString& column) {
                 return db::SqlCondition{column + QStringLiteral(" = 0"), {}};
             };
         },
         false},
        {"part-months at both ends", [](ItemMovementChoice&) {}, true},
        {"the contract",
         [](ItemMovementChoice& c) {
             c.from = day(1, 1);
             c.to = day(12, 31);
             c.balanceDate = day(1, 1);
             c.switches[int(F::Dog)] = true;
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ItemMovementChoice c = choice();
        k.change(c);
        const QStringList statements =
            statementsRun(*b.db, [&] { ASSERT_TRUE(analyticMovement(*b.db, c)); });
        ASSERT_FALSE(statements.isEmpty());
        bool postingsRead = false;
        for (const QString& sql : statements) {
            if (!tablesRead(*b.db, sql).contains(QStringLiteral("operab"))) {
                continue;
            }
            postingsRead = true;
            // The postings of the days are found through their accounts' indexes.
            for (const QString& step : test::queryPlan(*b.db, sql)) {
                EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN "))) << step.toStdString() << "\n"
                                                                       << sql.toStdString();
            }
        }
        EXPECT_EQ(postingsRead, k.postingsRead);
    }
}

}  // namespace
}  // namespace vorn::test
