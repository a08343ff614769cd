// The act of reconciliation with one counterparty over one small year: its rows in each
// variant, with and without the sections per contract, and the cases that move sums between
// the opening, the turnovers and the closing.

#include "ledger/reconciliation_act.h"
#include "statement_fixture.h"

#include <functional>

// GoogleTest finds this printer by argument-dependent lookup, so it stands in the global
// namespace, where QString is; a failed comparison then shows the text itself.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {
namespace {

using namespace ledger;

constexpr int Y = Books::kYear;
QDate day(int m, int d) {
    return QDate(Y, m, d);
}

// Zero becomes an empty text, so in the expected listings a blank field means no amount.
QString money(Money m) {
    return m.isZero() ? QString() : m.toString(QLatin1Char(','));
}

QString listing(const ReconciliationAct& act) {
    QString out;
    for (const ActRow& r : act.rows) {
        out += QStringList{QString(QLatin1Char(r.group)),
                           QString::number(r.order),
                           QString::number(r.contract),
                           r.text,
                           r.account,
                           QString::number(r.formatLine),
                           money(r.debit),
                           money(r.credit)}
                   .join(u'|') +
               u'\n';
    }
    return out;
}

QString listing(const std::vector<ActTableRow>& rows) {
    QString out;
    for (const ActTableRow& r : rows) {
        out += QStringList{r.col1,         r.col2,          r.account,
                           money(r.debit), money(r.credit), QString::number(r.formatLine)}
                   .join(u'|') +
               u'\n';
    }
    return out;
}

// Counterparty "77" of kind "03": a stored 206 balance, a posting before March, March's
// postings under two contracts, and postings the act must not take.
class Acts : public ::testing::Test, public Books {
protected:
    void SetUp() override {
        for (auto [kod, im] :
             {std::pair{"38", "Бухгалтерская справка"}, {"01", "Приходный ордер"}}) {
            ASSERT_TRUE(db->exec(u"UPDATE viddokb SET imdok = ? WHERE kod = ?", {im, kod}));
        }
        // The first contract in the table: the expected listings give its id as 1.
        ASSERT_TRUE(db->insert(u"table_dogovors", {{"c_org", 5},
                                                   {"ob_num", "7"},
                                                   {"ob_date", day(1, 10)},
                                                   {"ob_sum", 5000.0},
                                                   {"ob_name", "Поставка бумаги"}}));
        contract = db->lastInsertId();
        balance("206 21 560", 500, 0, 1, "03", "77");
        balance("206 21 560", 900, 0, 2, "03", "77");  // another day's balance: not read
        balance("206 21 560", 50, 0, 1, "03", "88");
        // Before the period, so it belongs to the opening: 500 stored + 200 here gives the 700 of
        // 1 March.
        posting(day(1, 15), {"302 11 730", "201 11 510", 200, "03", "77"}, "2");
        doc38(day(3, 5), "12", "Оплата  ", 0, {"206 21 560", "201 11 510", 1000, "03", "77"});
        // The counterparty stands on the credit side here, so the 400 reduces what it owes: 700 +
        // 1000 - 400 = 1300.
        doc38(day(3, 10), "3", "Возврат", contract,
              {"201 11 510", "302 11 730", 400, "", "", "03", "77"}, "01");
        posting(day(3, 11), {"206 21 560", "201 11 510", 70, "03", "88"});          // another party
        posting(day(3, 12), {"206 21 560", "201 11 510", 60, "03", "77"}, "1", 6);  // another org
        posting(day(3, 13), {"206 21 560", "201 11 510", 30, "03", "77", "", "", "3"});  // kind 3
        posting(day(4, 2), {"206 21 560", "201 11 510", 10, "03", "77"});  // after the period
    }

    // Makes the document first, then writes the contract into it, 0 for none, and adds the entry
    // last. The kind is 38 by default only; the receipt order passes 01.
    void doc38(const QDate& d, const char* num, const char* soder, std::int64_t dogovor,
               const Post& p, const char* kind = "38") {
        const auto id = doc(d, kind, num, 5, soder);
        ASSERT_TRUE(
            db->exec(u"UPDATE documents SET c_dogovor = ? WHERE counter = ?", {dogovor, id}));
        op(id, p);
    }

    ActChoice choice(int variant = 2) const {
        ActChoice c;
        c.variant = variant;
        c.from = day(3, 1);
        c.to = day(3, 31);
        c.balanceDate = day(1, 1);
        c.org = 5;
        c.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        c.an = QStringLiteral("03");
        c.code = QStringLiteral("77");
        return c;
    }

    QString rows(const ActChoice& c) {
        const auto act = reconciliationAct(*db, c);
        EXPECT_TRUE(act);
        return act ? listing(*act) : QString();
    }

    std::int64_t contract = 0;
};

TEST_F(Acts, VariantsOverOneFixture) {
    ActChoice v1 = choice(1);
    EXPECT_EQ(rows(v1),
              "1|9000|0|Сальдо на  01.03.24||1|700,00|\n"
              "2|0|0|05.03.24 БС 12 - Оплата||0|1000,00|\n"
              "2|1|0|10.03.24 ПКО 3 - Возврат||0||400,00\n"
              "3|9000|0|Обороты за период||1|1000,00|400,00\n"
              "4|9000|0|Сальдо на  31.03.24||1|1300,00|\n");
    // With the split, turnovers and closing come once per contract: 700 + 1000 = 1700 to the debit
    // without a contract, 400 to the credit under contract 1. The stored balance and January's
    // posting both have no contract, so contract 1 gets no opening row.
    v1.contractNames = true;
    v1.byContracts = true;
    EXPECT_EQ(rows(v1),
              "1|9000|0|Сальдо на  01.03.24||1|700,00|\n"
              "2|0|0|05.03.24 БС 12 - Оплата||0|1000,00|\n"
              "2|1|1|10.03.24 ПКО 3 - Возврат\n(Поставка бумаги)||0||400,00\n"
              "3|9000|0|Обороты за период||1|1000,00|\n"
              "3|9000|1|Обороты за период||1||400,00\n"
              "4|9000|0|Сальдо на  31.03.24||1|1700,00|\n"
              "4|9000|1|Сальдо на  31.03.24||1||400,00\n");
    const auto split = *reconciliationAct(*db, v1);
    EXPECT_EQ(actContracts(split), (std::vector<std::int64_t>{0, 1}));
    // The sheet of a contract with postings in the period only opens at zero.
    EXPECT_EQ(listing(actTableVariant1(split, v1, 1)),
              "Сальдо на  01.03.24|||||0\n"
              "10.03.24 ПКО 3 - Возврат\n(Поставка бумаги)||||400,00|0\n"
              "Обороты за период||||400,00|0\n"
              "Сальдо на  31.03.24||||400,00|0\n");
    EXPECT_EQ(split.closingDebit.toString(QLatin1Char(',')), "1300,00");

    ActChoice v2 = choice(2);
    EXPECT_EQ(listing(actTableVariant23(*reconciliationAct(*db, v2), v2)),
              "Сальдо начальное|||700,00||1\n"
              "05.03.24|Бухгалтерская справка (12 от 05.03.2024)||1000,00||0\n"
              "10.03.24|Приходный ордер (3 от 10.03.2024)|||400,00|0\n"
              "Обороты за период|||1000,00|400,00|1\n"
              "Сальдо конечное|||1300,00||1\n");
    v2.byContracts = true;
    EXPECT_EQ(listing(actTableVariant23(*reconciliationAct(*db, v2), v2)),
              "сальдо начальное|||700,00||1\n"
              "      |||||3\n"
              "|сальдо начальное||700,00||2\n"
              "05.03.24|Бухгалтерская справка (12 от 05.03.2024)||1000,00||0\n"
              "|обороты по договору||1000,00||2\n"
              "|сальдо конечное||1700,00||2\n"
              "      Поставка бумаги|||||3\n"
              "|сальдо начальное||||2\n"
              "10.03.24|Приходный ордер (3 от 10.03.2024)|||400,00|0\n"
              "|обороты по договору|||400,00|2\n"
              "|сальдо конечное|||400,00|2\n"
              "обороты за период|||1000,00|400,00|1\n"
              "сальдо конечное|||1300,00||1\n");

    // The account is cut to its first two parts and is the one on the counterparty's side: 206 21
    // from the debit of the first entry, 302 11 from the credit of the second.
    ActChoice v3 = choice(3);
    EXPECT_EQ(listing(actTableVariant23(*reconciliationAct(*db, v3), v3)),
              "Сальдо начальное|||700,00||1\n"
              "05.03.24|Бухгалтерская справка (12 от 05.03.2024)|206 21|1000,00||0\n"
              "10.03.24|Приходный ордер (3 от 10.03.2024)|302 11||400,00|0\n"
              "Обороты за период|||1000,00|400,00|1\n"
              "Сальдо конечное|||1300,00||1\n");
}

// Opening, turnovers and closing of each case: the net opening, the gross turnovers, the net
// closing.
struct Case {
    const char* name;
    // May add to the books as well as change the choice, which is why it runs inside a savepoint.
    std::function<void(Acts&, ActChoice&)> setup;
    const char* totals;
};

// Document rows are left out, so the opening, turnovers and closing remain as debit/credit pairs;
// a pair of zeros shows as a bare slash.
QString totals(const ReconciliationAct& act) {
    QStringList out;
    for (const ActRow& r : act.rows) {
        if (r.group != ActRow::Document) {
            out << money(r.debit) + u'/' + money(r.credit);
        }
    }
    return out.join(u' ');
}

// Balances are netted, turnovers are not. A stored credit of 1000 on 302 against the 700 gives an
// opening of 300 to the credit, and the turnovers of 1000 and 400 bring it to a closing of 300 to
// the debit.
TEST_F(Acts, TotalsOfTheEdgeCases) {
    const Case cases[] = {
        {"nothing at all", [](Acts&, ActChoice& c) { c.code = QStringLiteral("99"); }, "/ / /"},
        {"from 1 March", [](Acts&, ActChoice&) {}, "700,00/ 1000,00/400,00 1300,00/"},
        {"before 1 January takes the span away",
         [](Acts& t, ActChoice& c) {
             // The balances of 1 January are taken back to 1 December: 500 - 100 = 400. December's
             // 100 and January's 200 then fall into the period, whose debit is 100 + 200 + 1000 =
             // 1300, and 400 + 1300 - 400 leaves the closing at 1300 as before.
             c.from = QDate(Y - 1, 12, 1);
             t.posting(QDate(Y - 1, 12, 20), {"206 21 560", "201 11 510", 100, "03", "77"});
         },
         "400,00/ 1300,00/400,00 1300,00/"},
        {"206 only leaves 302 out", [](Acts&, ActChoice& c) { c.account = ActAccount::A206; },
         "500,00/ 1000,00/ 1500,00/"},
        {"302 / 206 with the party on both sides is in both columns",
         [](Acts& t, ActChoice&) {
             // One entry counts once to the debit and once to the credit, 1000 + 25 and 400 + 25,
             // so the closing does not move.
             t.posting(day(3, 20), {"302 11 730", "206 21 560", 25, "03", "77", "03", "77"});
         },
         "700,00/ 1025,00/425,00 1300,00/"},
        {"netted opening to the credit",
         [](Acts& t, ActChoice&) { t.balance("302 11 730", 0, 1000, 1, "03", "77"); },
         "/300,00 1000,00/400,00 300,00/"},
        {"205 through 401 41",
         [](Acts& t, ActChoice& c) {
             // The entry of 80 against 401 41 is taken, to both columns since the counterparty is
             // on both sides; the 90 against 401 10 is not. The stored 206 balance does not belong
             // to 205, so the opening is zero.
             c.account = ActAccount::A205;
             c.on40141 = true;
             t.posting(day(3, 3), {"401 41 560", "205 31 560", 80, "03", "77", "03", "77"});
             t.posting(day(3, 4), {"205 31 560", "401 10 130", 90, "03", "77"});
         },
         "/ 80,00/80,00 /"},
        {"non-monetary: the party on the other side, no stored rows",
         [](Acts& t, ActChoice& c) {
             // The stored 5000 is not read, so the opening is the 300 posted in February. In March
             // 20 goes to the debit and 40 to the credit: 300 + 20 - 40 = 280.
             c.account = ActAccount::NonMonetary;
             t.balance("101 34 310", 5000, 0, 1, "03", "77");
             t.posting(day(2, 1), {"101 34 310", "304 04 310", 300, "", "", "03", "77"});
             t.posting(day(3, 2), {"304 04 310", "104 34 410", 40, "03", "77"});
             t.posting(day(3, 3), {"101 34 310", "401 10 191", 20, "", "", "03", "77"});
         },
         "300,00/ 20,00/40,00 280,00/"},
        {"folded", [](Acts&, ActChoice& c) { c.byDates = false; },
         "700,00/ 1000,00/400,00 1300,00/"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A case may change the books, and the savepoint brings back the rows of SetUp for the
        // next one.
        ASSERT_TRUE(db->exec(u"SAVEPOINT edge"));
        ActChoice c = choice();
        k.setup(*this, c);
        const auto act = reconciliationAct(*db, c);
        ASSERT_TRUE(act);
        EXPECT_EQ(totals(*act), k.totals);
        ASSERT_TRUE(db->exec(u"ROLLBACK TO edge"));
        // ROLLBACK TO undoes the changes but leaves the savepoint open; without the release each
        // pass would nest another one.
        ASSERT_TRUE(db->exec(u"RELEASE edge"));
    }
}

TEST_F(Acts, FoldedViewHasThreeRows) {
    ActChoice c = choice(1);
    c.byDates = false;
    EXPECT_EQ(reconciliationAct(*db, c)->rows.size(), 3u);
}

TEST_F(Acts, EqualDocumentsMakeOneLineAndGroupsTwo) {
    doc38(day(3, 20), "5", "Акт", 0, {"206 21 560", "201 11 510", 10, "03", "77"});
    doc38(day(3, 20), "5", "Акт", 0, {"206 21 560", "201 11 510", 15, "03", "77"});
    doc38(day(3, 21), "6", "Акт", 0, {"206 21 560", "201 11 510", 1, "03", "77"});
    op(db->lastInsertId(), {"206 34 560", "201 11 510", 2, "03", "77"});
    ActChoice c = choice(3);
    c.from = day(3, 15);
    const QString got = rows(c);
    // Two documents with the same date, number, text and account are one line of 10 + 15 = 25.
    EXPECT_NE(got.indexOf(QStringLiteral("(5 от 20.03.2024)|206 21|0|25,00|")), -1)
        << got.toStdString();
    // One document with entries on two accounts gives a line for each, 1 and 2.
    EXPECT_NE(got.indexOf(QStringLiteral("(6 от 21.03.2024)|206 21|0|1,00|")), -1)
        << got.toStdString();
    EXPECT_NE(got.indexOf(QStringLiteral("(6 от 21.03.2024)|206 34|0|2,00|")), -1)
        << got.toStdString();
}

TEST_F(Acts, SplitClosingNetsOverContracts) {
    // 100 owed to us under one contract, 30 to them under another: 70 in our favour.
    ASSERT_TRUE(db->exec(u"DELETE FROM operab"));
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatb"));
    ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                       {"data", day(1, 1)},
                                       {"vidb", "1"},
                                       {"sch", "206 21 560"},
                                       {"sumd", 100.0},
                                       {"an", "03"},
                                       {"kodan", "77"},
                                       {"c_dogovor", 1}}));
    ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                       {"data", day(1, 1)},
                                       {"vidb", "1"},
                                       {"sch", "302 11 730"},
                                       {"sumk", 30.0},
                                       {"an", "03"},
                                       {"kodan", "77"},
                                       {"c_dogovor", 2}}));
    ActChoice c = choice(2);
    c.byContracts = true;
    const auto act = *reconciliationAct(*db, c);
    const auto table = actTableVariant23(act, c);
    EXPECT_EQ(listing({table.back()}), "сальдо конечное|||70,00||1\n");
    EXPECT_EQ(actClosingStatement(act.closingDebit, act.closingCredit, QStringLiteral(" 70,00"),
                                  QStringLiteral("Школа  "), QStringLiteral("Поставщик")),
              "задолженность в пользу Школа 70,00 руб. (Семьдесят рублей 00 копеек)");
}

// A debit closing is owed to the first name, a credit closing to the second, and two zeros mean no
// debt. The figure is printed from the text passed in, while the words are built from the amount
// itself, with the kopecks as two digits: 5 units are 05.
TEST(ActStatement, TellsWhoIsOwed) {
    EXPECT_EQ(actClosingStatement({}, {}, {}, QStringLiteral("Школа"), QStringLiteral("ООО")),
              "задолженность отсутствует.");
    EXPECT_EQ(actClosingStatement(Money::fromWhole(3600), {}, QStringLiteral("3 600,00"),
                                  QStringLiteral("Школа"), QStringLiteral("ООО")),
              "задолженность в пользу Школа 3 600,00 руб. (Три тысячи шестьсот рублей 00 копеек)");
    EXPECT_EQ(actClosingStatement({}, Money::fromUnits(5), QStringLiteral("0,05"),
                                  QStringLiteral("Школа"), QStringLiteral("ООО ")),
              "задолженность в пользу ООО 0,05 руб. (Ноль рублей 05 копеек)");
}

// The year's balances are those of 1 April here. The period starts on the same day, so no postings
// are added to them; neither the 500 of January nor March's documents count, and 250 to the credit
// less the 10 of 2 April leaves 240.
TEST_F(Acts, BalancesOfAprilWhenTheYearOpensInApril) {
    balance("206 21 560", 0, 250, 4, "03", "77");
    ActChoice c = choice(2);
    c.balanceDate = day(4, 1);
    c.from = day(4, 1);
    c.to = day(4, 30);
    EXPECT_EQ(totals(*reconciliationAct(*db, c)), "/250,00 10,00/ /240,00");
}

}  // namespace
}  // namespace vorn::test
