// The movement on the accounts under two masks over one small year, each case's rows listed
// beside the exact rows expected.

#include "ledger/mask_movement.h"
#include "statement_fixture.h"

#include <functional>
#include <set>

namespace vorn::test {
namespace {

using namespace ledger;

constexpr int Y = Books::kYear;
QDate day(int m, int d) {
    return QDate(Y, m, d);
}

// One line a row: kind, total mark, administrator, section, accounts, date, kind of document,
// number, text, debit, credit, difference.
QString listing(const MovementStatement& s) {
    QString out;
    for (const MovementRow& r : s.rows) {
        out += QStringList{QString::number(r.grPos),
                           QString::number(r.grItog),
                           r.statadm,
                           r.field(MovementField::Razdel),
                           r.field(MovementField::Schd),
                           r.field(MovementField::Schk),
                           r.datdok.toString(QStringLiteral("dd.MM")),
                           r.viddok,
                           r.field(MovementField::Numdok),
                           r.soder(),
                           r.sumd.toString(),
                           r.sumk.toString(),
                           r.razn.toString()}
                   .join(QLatin1Char('|')) +
               QLatin1Char('\n');
    }
    return out;
}

ColumnCondition orgIs(int org) {
    return [org](const QString& column) {
        return db::SqlCondition{column + QStringLiteral(" = ?"), {org}};
    };
}

// The year every case starts from.
struct Year {
    // Balances of 1 January: cash 1000 on the debit side, 300 owed on the credit side of the
    // incomes. February before the period: 500 received. March: two equal postings of one
    // document, a payment out, and a posting of kind "90".
    Year() {
        b.balance("201 11 510", 1000, 0);
        b.balance("205 31 560", 0, 300);
        b.balance("201 11 510", 0, 0);
        b.posting(day(2, 10), {"201 11 510", "205 31 560", 500}, "7");
        const auto twice = b.doc(day(3, 5), "01", "12");
        b.op(twice, {"201 11 510", "304 06 730", 200});
        b.op(twice, {"201 11 510", "304 06 730", 200});
        b.posting(day(3, 10), {"304 06 730", "201 11 510", 150}, "13");
        b.posting(day(3, 12), {"201 11 510", "302 11 730", 70}, "14", 5, "90");
    }

    static MovementChoice choice(const char* d, const char* k) {
        MovementChoice c;
        c.debitMask = QString::fromUtf8(d);
        c.creditMask = QString::fromUtf8(k);
        c.from = day(3, 1);
        c.to = day(3, 31);
        c.balanceDate = day(1, 1);
        c.organisation = orgIs(5);
        c.kinds = {QStringLiteral("1")};
        return c;
    }

    std::string run(const MovementChoice& c) {
        const auto s = maskMovement(*b.db, c);
        EXPECT_TRUE(s);
        return s ? listing(*s).toStdString() : std::string();
    }

    Books b;
};

class MaskMovement : public ::testing::Test, protected Year {};

TEST(MaskLength, ComparesAsManyCharactersAsTheMaskNames) {
    const std::vector<std::pair<const char*, int>> cases{
        {"401 00 000", 3}, {"401", 3},         {"401       ", 3},  {"401 20 000", 6},
        {"401 20 200", 8}, {"401 20 271", 10}, {"401 00 271", 10}, {"", 3},
    };
    for (const auto& [mask, n] : cases) {
        EXPECT_EQ(maskLength(QString::fromUtf8(mask)), n) << mask;
    }
}

TEST_F(MaskMovement, OneMaskOnBothSidesByDocuments) {
    EXPECT_EQ(run(choice("201 11 000", "201 11 000")),
              "0|0||||||||ост. 1.01|1000.00|0.00|1000.00\n"
              "1|2||||||||на начало года|1000.00|0.00|1000.00\n"
              "2|2||||||||до 01.03.24|500.00|0.00|500.00\n"
              "3|0||0702|201 11 510|304 06 730|05.03|ПКО|12||400.00|0.00|400.00\n"
              "3|0||0702|304 06 730|201 11 510|10.03|БС|13||0.00|150.00|-150.00\n"
              "3|0||0702|201 11 510|302 11 730|12.03|ВП|14||70.00|0.00|70.00\n"
              "4|2||||||||обороты|470.00|150.00|320.00\n"
              "5|2||||||||остаток на 31.03.24|1970.00|150.00|1820.00\n");
}

TEST_F(MaskMovement, PostingUnderBothMasksCountsOnBothSides) {
    MovementChoice c = choice("201 11 000", "304 06 000");
    c.scheme = MovementScheme::Free;
    EXPECT_EQ(run(c),
              "0|0|||||||||1000.00|0.00|1000.00\n"
              "1|2|||||||||1000.00|0.00|1000.00\n"
              "2|2|||||||||500.00|0.00|500.00\n"
              "3|0|||||||||470.00|400.00|70.00\n"
              "4|2|||||||||470.00|400.00|70.00\n"
              "5|2||||||||остаток на 31.03.24|1970.00|400.00|1570.00\n");
}

TEST(MaskMovementEdges, OfThePeriodAndTheMasks) {
    struct Case {
        const char* name;
        std::function<void(MovementChoice&, Books&)> change;
        const char* rows;
    };
    const std::vector<Case> cases{
        {"a blank mask selects nothing of its side",
         [](MovementChoice& c, Books&) { c.creditMask.clear(); },
         "0|0|||||||||1000.00|0.00|1000.00\n"
         "1|2|||||||||1000.00|0.00|1000.00\n"
         "2|2|||||||||500.00|0.00|500.00\n"
         "3|0|||||||||470.00|0.00|470.00\n"
         "4|2|||||||||470.00|0.00|470.00\n"
         "5|2||||||||остаток на 31.03.24|1970.00|0.00|1970.00\n"},
        {"a period from the opening date", [](MovementChoice& c, Books&) { c.from = day(1, 1); },
         "0|0|||||||||1000.00|0.00|1000.00\n"
         "1|2|||||||||1000.00|0.00|1000.00\n"
         "2|2||||||||до 01.01.24|0.00|0.00|0.00\n"
         "3|0|||||||||970.00|150.00|820.00\n"
         "4|2|||||||||970.00|150.00|820.00\n"
         "5|2||||||||остаток на 31.03.24|1970.00|150.00|1820.00\n"},
        {"a reversed period", [](MovementChoice& c, Books&) { c.to = day(2, 1); },
         "0|0|||||||||1000.00|0.00|1000.00\n"
         "1|2|||||||||1000.00|0.00|1000.00\n"
         "2|2|||||||||500.00|0.00|500.00\n"
         "5|2||||||||остаток на 01.02.24|1500.00|0.00|1500.00\n"},
        {"balances of 1 April, the period before them",
         [](MovementChoice& c, Books& b) {
             b.balance("201 11 510", 1970, 150, 4);
             c.balanceDate = day(4, 1);
         },
         "0|0|||||||||1970.00|150.00|1820.00\n"
         "1|2|||||||||1970.00|150.00|1820.00\n"
         "2|2|||||||||-470.00|-150.00|-320.00\n"
         "3|0|||||||||470.00|150.00|320.00\n"
         "4|2|||||||||470.00|150.00|320.00\n"
         "5|2||||||||остаток на 31.03.24|1970.00|150.00|1820.00\n"},
        {"balances of 1 April, the turnover before the period from there",
         [](MovementChoice& c, Books& b) {
             b.balance("201 11 510", 1970, 150, 4);
             b.posting(day(4, 20), {"201 11 510", "205 31 560", 30});
             b.posting(day(5, 3), {"304 06 730", "201 11 510", 11});
             c.balanceDate = day(4, 1);
             c.from = day(5, 1);
             c.to = day(5, 31);
         },
         "0|0|||||||||1970.00|150.00|1820.00\n"
         "1|2|||||||||1970.00|150.00|1820.00\n"
         "2|2|||||||||30.00|0.00|30.00\n"
         "3|0|||||||||0.00|11.00|-11.00\n"
         "4|2|||||||||0.00|11.00|-11.00\n"
         "5|2||||||||остаток на 31.05.24|2000.00|161.00|1839.00\n"},
        {"no posting and no balance under the masks",
         [](MovementChoice& c, Books&) { c.debitMask = c.creditMask = QStringLiteral("401"); }, ""},
        {"another organisation's rows stay out",
         [](MovementChoice& c, Books&) { c.organisation = orgIs(6); }, ""},
        {"every organisation",
         [](MovementChoice& c, Books& b) {
             b.posting(day(3, 20), {"201 11 510", "205 31 560", 5}, "1", 6);
             c.organisation = nullptr;
         },
         "0|0|||||||||1000.00|0.00|1000.00\n"
         "1|2|||||||||1000.00|0.00|1000.00\n"
         "2|2|||||||||500.00|0.00|500.00\n"
         "3|0|||||||||475.00|150.00|325.00\n"
         "4|2|||||||||475.00|150.00|325.00\n"
         "5|2||||||||остаток на 31.03.24|1975.00|150.00|1825.00\n"},
    };
    for (const Case& k : cases) {
        Year y;
        MovementChoice c = Year::choice("201 11 000", "201 11 000");
        c.scheme = MovementScheme::Free;
        k.change(c, y.b);
        EXPECT_EQ(y.run(c), k.rows) << k.name;
    }
}

TEST_F(MaskMovement, AnalyticsAndTypeOfMeansAreBoundConditions) {
    // Only the first posting has both the analytics code and the type of means chosen.
    const auto doc = b.doc(day(3, 15), "38", "20");
    for (auto [sum, koran, means] :
         {std::tuple{9.99, "x' OR '1'='1", 7}, {1.0, "x", 7}, {2.0, "x' OR '1'='1", 8}}) {
        ASSERT_TRUE(b.db->insert(u"operab", {{"counter", doc},
                                             {"schd", "201 11 510"},
                                             {"schk", "205 31 560"},
                                             {"sumop", sum},
                                             {"vidb", "1"},
                                             {"koran", koran},
                                             {"id_means", means}}));
    }
    MovementChoice c = choice("201 11 000", "205 00 000");
    c.scheme = MovementScheme::Free;
    c.from = day(3, 15);
    c.to = day(3, 15);
    c.koran[0] = [](const QString& column) {
        return db::SqlCondition{column + QStringLiteral(" = ?"), {QStringLiteral("x' OR '1'='1")}};
    };
    c.means = [](const QString& column) {
        return db::SqlCondition{column + QStringLiteral(" = ?"), {7}};
    };
    EXPECT_EQ(run(c),
              "1|2||||||||на начало года|0.00|0.00|0.00\n"
              "2|2||||||||до 15.03.24|0.00|0.00|0.00\n"
              "3|0|||||||||9.99|9.99|0.00\n"
              "4|2|||||||||9.99|9.99|0.00\n"
              "5|2||||||||остаток на 15.03.24|9.99|9.99|0.00\n");
}

TEST_F(MaskMovement, BySectionsSubtotalsEachSectionThenItsGroup) {
    for (auto [razdel, sum] : {std::pair{"0104", 40.0}, {"0102", 25.0}, {"0104", 2.5}}) {
        const auto doc = b.doc(day(3, 20), "38", "30");
        ASSERT_TRUE(b.db->insert(u"operab", {{"counter", doc},
                                             {"schd", "201 11 510"},
                                             {"schk", "205 31 560"},
                                             {"sumop", sum},
                                             {"vidb", "1"},
                                             {"razdel", razdel},
                                             {"stat", "211"}}));
    }
    MovementChoice c = choice("201 11 000", "201 11 000");
    c.scheme = MovementScheme::BySections;
    EXPECT_EQ(run(c),
              "0|0|||||||||1000.00|0.00|1000.00\n"
              "1|2|||||||||1000.00|0.00|1000.00\n"
              "2|2|||||||||500.00|0.00|500.00\n"
              "3|0||0102|||||||25.00|0.00|25.00\n"
              "3|0||0104|||||||42.50|0.00|42.50\n"
              "3|3||0102|||||||25.00|0.00|25.00\n"
              "3|3||0104|||||||42.50|0.00|42.50\n"
              "3|4||0100|||||||67.50|0.00|67.50\n"
              "3|0||0702|||||||470.00|150.00|320.00\n"
              "3|3||0702|||||||470.00|150.00|320.00\n"
              "3|4||0700|||||||470.00|150.00|320.00\n"
              "4|2|||||||||537.50|150.00|387.50\n"
              "5|2||||||||остаток на 31.03.24|2037.50|150.00|1887.50\n");
}

TEST_F(MaskMovement, LongNumberWholeAndTheKeptConditionsSelectEachSide) {
    b.posting(day(3, 25), {"201 11 510", "205 31 560", 1}, "2024-0001-ABCDEF-77");
    const MovementChoice c = choice("201 11 000", "201 11 000");
    const auto s = maskMovement(*b.db, c);
    ASSERT_TRUE(s);
    EXPECT_TRUE(listing(*s).contains(QStringLiteral("|2024-0001-ABCDEF-77|")));
    const auto count = [&](const db::SqlCondition& w) {
        const auto n = b.db->scalar(
            QStringLiteral("SELECT count(*) FROM operab o CROSS JOIN documents d WHERE ") + w.sql,
            w.args);
        return n ? n->integer() : -1;
    };
    EXPECT_EQ(count(s->saveWhere1), 4);
    EXPECT_EQ(count(s->saveWhere2), 1);
    // Every counter of the statement is its own.
    std::set<int> counters;
    for (const MovementRow& r : s->rows) {
        counters.insert(r.counter);
    }
    EXPECT_EQ(counters.size(), s->rows.size());
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// Each side of the period is read through its own account index, not by a scan of operab.
TEST(MaskMovementPlan, EachSideReadsItsAccountIndex) {
    Books b;
    ledger::MovementChoice c = Year::choice("201 11 000", "201 11 000");
    for (auto [debit, index] : {std::pair{true, "operab_schd"}, {false, "operab_schk"}}) {
        const db::SqlCondition w = ledger::movementSide(c, debit);
        const auto plan = b.db->query(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT vsum(o.sumop) FROM operab o CROSS JOIN "
                           "documents d WHERE ") +
                w.sql,
            w.args);
        ASSERT_TRUE(plan);
        QString text;
        for (const db::Row& r : *plan) {
            text += r["detail"].text() + QLatin1Char('\n');
        }
        EXPECT_TRUE(text.contains(QLatin1String(index))) << text.toStdString();
    }
}

// The period's groups find each account under the mask, then its postings of the period by
// organisation, kind and date in the side's index, without reading a posting row.
TEST(MaskMovementPlan, ThePeriodReadsEachAccountsPostingsOfThePeriod) {
    Books b;
    ledger::MovementChoice c = Year::choice("201 11 000", "201 11 000");
    for (auto [debit, index] : {std::pair{true, "schd"}, {false, "schk"}}) {
        const db::SqlCondition q = ledger::movementPeriodQuery(
            c, ledger::schemeSwitches(ledger::MovementScheme::BySections), debit);
        const QStringList plan = queryPlan(*b.db, q.sql, q.args);
        const QString seek = QStringLiteral(
                                 "SEARCH o USING COVERING INDEX operab_%1 (%1=? AND vidb=? AND "
                                 "doc_c_org=? AND doc_datdok>? AND doc_datdok<?)")
                                 .arg(QLatin1String(index));
        EXPECT_TRUE(plan.contains(seek)) << plan.join(" | ").toStdString();
        for (const QString& step : plan) {
            EXPECT_FALSE(step.startsWith(QLatin1String("SCAN o"))) << step.toStdString();
        }
    }
}

// Accounts that the collation holds equal or near the mask's head: the period's turnover of each
// side is the sum of the postings its drill-down lists, whatever the mask.
TEST(MaskMovementEdges, ThePeriodTakesExactlyThePostingsUnderTheMask) {
    Books b;
    const char* const accounts[] = {"201 11 510", "201 11 510 ", "201 11 999", "201 11",
                                    "201 110000", "201 12 510",  "201 1 1510", "201 11 ☃",
                                    "201 10 999", "2011 1 510",  "201 11 5"};
    double sum = 1;
    for (const char* a : accounts) {
        const auto d = b.doc(day(3, 2), "38", "1");
        for (const char* other : {"401 10 172", "201 11 510"}) {
            ASSERT_TRUE(
                b.db->exec(u"INSERT INTO operab (counter, schd, schk, sumop, vidb) VALUES "
                           u"(?, ?, ?, ?, '1'), (?, ?, ?, ?, '1')",
                           {d, a, other, sum, d, other, a, sum * 2}));
            sum *= 2;
        }
    }
    for (const char* m : {"201 11 000", "201 00 000", "201 11 510", "201 11 5", "201 11 999",
                          "201 12 000", "201 10 000"}) {
        SCOPED_TRACE(m);
        const ledger::MovementChoice c = Year::choice(m, m);
        const auto s = ledger::maskMovement(*b.db, c);
        ASSERT_TRUE(s);
        Money debits;
        Money credits;
        for (const auto& r : s->rows) {
            if (r.grPos == 4) {
                debits = r.sumd;
                credits = r.sumk;
            }
        }
        for (auto [debit, expected] : {std::pair{true, debits}, {false, credits}}) {
            const db::SqlCondition w = ledger::movementSide(c, debit);
            const auto listed =
                b.db->scalar(QStringLiteral("SELECT coalesce(vsum(o.sumop), 0) FROM operab o CROSS "
                                            "JOIN documents d WHERE ") +
                                 w.sql,
                             w.args);
            ASSERT_TRUE(listed);
            EXPECT_EQ(expected, listed->money()) << (debit ? "debit" : "credit");
        }
    }
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// The drill-down from a row's amount to its postings: each listed as "number:sum".
class MaskDrillDown : public ::testing::Test, protected Year {
protected:
    MovementStatement compute(const MovementChoice& c) {
        auto s = maskMovement(*b.db, c);
        EXPECT_TRUE(s);
        return s ? *s : MovementStatement{};
    }
    std::string list(const MovementStatement& s, int row, int position,
                     const MovementSwitches& now) {
        const auto q =
            movementDrillDown(s, s.rows[row], position, now, QStringLiteral("table_enumerate"));
        if (!q) {
            return "none";
        }
        const auto rows = b.db->query(q->sql, q->args);
        EXPECT_TRUE(rows);
        std::string out;
        for (const db::Row& r : rows.value_or(db::Rows{})) {
            out += (r["numdok"].text().trimmed() + u':' + r["sumop"].money().toString() + u' ')
                       .toStdString();
        }
        return out;
    }
    static int rowOf(const MovementStatement& s, int grPos, int grItog, const char* text = "") {
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            const MovementRow& r = s.rows[i];
            if (r.grPos == grPos && r.grItog == grItog &&
                (!*text || r.field(MovementField::Numdok) == QLatin1String(text) ||
                 r.field(MovementField::Razdel) == QLatin1String(text))) {
                return int(i);
            }
        }
        return -1;
    }
};

TEST_F(MaskDrillDown, EachSideOfADetailRowAndOfTheTurnover) {
    const MovementChoice c = choice("201 11 000", "201 11 000");
    const MovementStatement s = compute(c);
    const MovementSwitches all = schemeSwitches(MovementScheme::ByDocuments);
    const int twelve = rowOf(s, 3, 0, "12");
    ASSERT_GE(twelve, 0);
    // Both equal postings of the document are behind its row.
    EXPECT_EQ(list(s, twelve, kDebitPosition, all), "12:200.00 12:200.00 ");
    EXPECT_EQ(list(s, twelve, kCreditPosition, all), "");
    EXPECT_EQ(list(s, rowOf(s, 3, 0, "13"), kCreditPosition, all), "13:150.00 ");
    const int turnover = rowOf(s, 4, 2);
    ASSERT_GE(turnover, 0);
    EXPECT_EQ(list(s, turnover, kDebitPosition, all), "12:200.00 12:200.00 14:70.00 ");
    EXPECT_EQ(list(s, turnover, kCreditPosition, all), "13:150.00 ");
    // The balances, the totals before the period and the closing row lead nowhere; nor does
    // any column but the two amounts.
    for (int kind : {0, 1, 2, 5}) {
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            if (s.rows[i].grPos == kind) {
                EXPECT_EQ(list(s, int(i), kDebitPosition, all), "none") << kind;
            }
        }
    }
    EXPECT_EQ(list(s, twelve, 7, all), "none");
    EXPECT_EQ(list(s, twelve, 10, all), "none");
}

TEST_F(MaskDrillDown, SectionSubtotalsAndGroupsTakeTheirSections) {
    for (auto [razdel, sum, num] :
         {std::tuple{"0104", 40.0, "30"}, {"0102", 25.0, "31"}, {"0204", 2.5, "32"}}) {
        const auto doc = b.doc(day(3, 20), "38", num);
        ASSERT_TRUE(b.db->insert(u"operab", {{"counter", doc},
                                             {"schd", "201 11 510"},
                                             {"schk", "205 31 560"},
                                             {"sumop", sum},
                                             {"vidb", "1"},
                                             {"razdel", razdel}}));
    }
    MovementChoice c = choice("201 11 000", "201 11 000");
    c.scheme = MovementScheme::BySections;
    const MovementStatement s = compute(c);
    const MovementSwitches none{};
    EXPECT_EQ(list(s, rowOf(s, 3, 3, "0104"), kDebitPosition, none), "30:40.00 ");
    EXPECT_EQ(list(s, rowOf(s, 3, 4, "0100"), kDebitPosition, none), "30:40.00 31:25.00 ");
    EXPECT_EQ(list(s, rowOf(s, 3, 0, "0204"), kDebitPosition, none), "32:2.50 ");
}

TEST_F(MaskDrillDown, EmptyFieldsNarrowOnlyThroughTheirSwitches) {
    // Two postings of the 12th's document differ by the first analytic alone.
    ASSERT_TRUE(b.db->exec(
        u"UPDATE operab SET koran = 'К1', razdel = '' WHERE id = (SELECT min(o.id) FROM operab o "
        u"JOIN documents d ON d.counter = o.counter WHERE d.numdok = '12')"));
    MovementChoice c = choice("201 11 000", "201 11 000");
    c.scheme = MovementScheme::Free;
    c.switches[int(MovementField::Numdok)] = true;
    c.switches[int(MovementField::Koran)] = true;
    const MovementStatement s = compute(c);
    int plain = -1;
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const MovementRow& r = s.rows[i];
        if (r.grPos == 3 && r.field(MovementField::Numdok) == QLatin1String("12") &&
            r.field(MovementField::Koran).trimmed().isEmpty()) {
            plain = int(i);
        }
    }
    ASSERT_GE(plain, 0);
    MovementSwitches now = c.switches;
    // The row's empty section puts nothing on the section; its empty analytic, its switch on,
    // keeps the posting with an analytic out.
    EXPECT_EQ(list(s, plain, kDebitPosition, now), "12:200.00 ");
    now[int(MovementField::Koran)] = false;
    EXPECT_EQ(list(s, plain, kDebitPosition, now), "12:200.00 12:200.00 ");
    // A row grouped by nothing but the number holds every text.
    c.switches[int(MovementField::Koran)] = false;
    const MovementStatement byNumber = compute(c);
    EXPECT_EQ(list(byNumber, rowOf(byNumber, 3, 0, "14"), kDebitPosition, c.switches), "14:70.00 ");
}

}  // namespace
}  // namespace vorn::test
