// The settlement card of one counterparty over one small year: its groups with the postings
// paired side by side, the summary by corresponding codes, and the card written into its
// template and read back.

#include "ledger/reconciliation_print.h"
#include "ledger/settlement_card.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "statement_fixture.h"

#include <QDir>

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

QString money(Money m) {
    return m.isZero() ? QString() : m.toString(QLatin1Char(','));
}

QString listing(const SettlementCard& card) {
    QString out;
    for (const SettlementCardRow& r : card.rows) {
        out += QStringList{r.heading.trimmed(), r.openingSide,
                           money(r.opening),    QString(r.debitText).replace(u'\n', u'/'),
                           money(r.debit),      QString(r.creditText).replace(u'\n', u'/'),
                           money(r.credit),     r.closingSide,
                           money(r.closing),    QString::number(r.formatLine)}
                   .join(u'|') +
               u'\n';
    }
    return out;
}

QString listing(const std::vector<CardSummaryRow>& rows) {
    QString out;
    for (const CardSummaryRow& r : rows) {
        out +=
            QStringList{r.col1, r.col3, money(r.amount), QString::number(r.formatLine)}.join(u'|') +
            u'\n';
    }
    return out;
}

// The budget code every posting of the fixture carries.
const QString P = QStringLiteral("   .07020210070590111");

// Counterparty "77" of kind "03": 500 stored on 206 and 100 posted in February, three debit
// and one credit posting in March on kind 1, one on kind 2, a 302 balance netting to zero,
// and postings the card must not take.
class Card : public ::testing::Test, public Books {
protected:
    void SetUp() override {
        balance("206 21 560", 500, 0, 1, "03", "77");
        balance("302 11 730", 80, 80, 1, "03", "77");
        balance("206 21 560", 40, 0, 1, "03", "88");  // another counterparty
        ASSERT_TRUE(
            db->exec(u"UPDATE ostatb SET razdel = '0702', cstat = '0210070590', vrash = '111'"));
        posting(day(2, 10), {"206 21 560", "201 11 510", 100, "03", "77"}, "1");
        doc38(day(3, 7), "3", "Аванс", {"206 21 560", "201 11 510", 300, "03", "77"});
        doc38(day(3, 5), "12", "Оплата", {"206 21 560", "201 11 510", 1000, "03", "77"});
        doc38(day(3, 7), "2", "Доплата", {"206 21 560", "201 11 510", 200, "03", "77"});
        doc38(day(3, 10), "5", "Возврат", {"201 11 510", "206 21 560", 400, "", "", "03", "77"});
        doc38(day(3, 12), "7", "", {"206 21 560", "201 11 510", 50, "03", "77", "", "", "2"});
        posting(day(3, 11), {"206 21 560", "201 11 510", 70, "03", "88"});  // another party
        posting(day(3, 13), {"206 21 560", "201 11 510", 30, "03", "77", "", "", "3"});  // kind 3
        posting(day(3, 14), {"304 02 730", "201 11 510", 20, "03", "77"});  // not a 206 or 302
        posting(day(4, 2), {"206 21 560", "201 11 510", 10, "03", "77"});   // after the period
    }

    void doc38(const QDate& d, const char* num, const char* soder, const Post& p) {
        op(doc(d, "38", num, 5, soder), p);
    }

    ActChoice choice() const {
        ActChoice c;
        c.from = day(3, 1);
        c.to = day(3, 31);
        c.balanceDate = day(1, 1);
        c.org = 5;
        c.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        c.an = QStringLiteral("03");
        c.code = QStringLiteral("77");
        return c;
    }

    SettlementCard card(const ActChoice& c) {
        auto card = settlementCard(*db, c, 10);
        EXPECT_TRUE(card);
        return card ? *card : SettlementCard{};
    }
};

TEST(CardCodes, FullCodeAndCorrespondingCode) {
    CodeFields f;
    f.statadm = QStringLiteral("075");
    f.razdel = QStringLiteral("0702");
    f.cstat = QStringLiteral("0210070590");
    f.vrash = QStringLiteral("111");
    f.vidb = QStringLiteral("5");
    f.sch = QStringLiteral("206 34 560");
    EXPECT_EQ(cardFullCode(f, 10), "075.07020210070590111.5.20634000" + QString(20, u' '));
    // The target article takes the width of the year.
    EXPECT_EQ(cardFullCode(f, 7).trimmed(), "075.07020210070111.5.20634000");
    EXPECT_EQ(cardAccountPart(QStringLiteral("5"), QStringLiteral("302 34 730")), "5.30234.730");
}

TEST_F(Card, GroupsPairTheDebitAndCreditPostings) {
    const SettlementCard c = card(choice());
    const QString doc = P + QStringLiteral("/1.20111.510/");
    EXPECT_EQ(listing(c),
              "Счет: " + P + ".1.20621000|||||||||1\n" + "|Дебет |600,00|БС № 12/05.03.2024/" +
                  doc + "Оплата|1000,00|БС № 5/10.03.2024/" + doc + "Возврат|400,00|||0\n" +
                  "|||БС № 2/07.03.2024/" + doc + "Доплата|200,00|||||0\n" +
                  "|||БС № 3/07.03.2024/" + doc + "Аванс|300,00|||||0\n" +
                  "|Итого:|||1500,00||400,00|Дебет |1700,00|2\n"
                  // A balance netting to zero keeps its group, with nothing on its sides.
                  "Счет: " +
                  P + ".1.30211000|||||||||1\n" +
                  "|Итого:||||||||2\n"
                  // The other budget kind is a group of its own.
                  "Счет: " +
                  P + ".2.20621000|||||||||1\n" + "|||БС № 7/12.03.2024/" + P +
                  "/2.20111.510/|50,00|||||0\n" + "|Итого:|||50,00|||Дебет |50,00|2\n");
    EXPECT_EQ(listing(c.summary),
              "|||4\n"
              "Остаток на начало периода:|Дебет:|600,00|0\n"
              "|Кредит:||3\n"
              "|||0\n"
              "С кредита счетов:|" +
                  P + ".1.20111.510|1500,00|0\n" + "|" + P + ".2.20111.510|50,00|0\n" +
                  "|Итого:|1550,00|6\n"
                  "|||0\n"
                  "С дебета счетов:|" +
                  P + ".1.20111.510|400,00|0\n" +
                  "|Итого:|400,00|6\n"
                  "|||0\n"
                  "Остаток на конец периода:|Дебет:|1750,00|0\n"
                  "|Кредит:||3\n"
                  "|||5\n");
}

TEST_F(Card, NothingAtAllLeavesTheSummaryLinesBlank) {
    ActChoice c = choice();
    c.code = QStringLiteral("99");
    const SettlementCard empty = card(c);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(listing(empty.summary),
              "|||4\n"
              "Остаток на начало периода:|Дебет:||0\n"
              "|Кредит:||3\n"
              "|||0\n"
              "С кредита счетов:|||0\n"
              "|Итого:||6\n"
              "|||0\n"
              "С дебета счетов:|||0\n"
              "|Итого:||6\n"
              "|||0\n"
              "Остаток на конец периода:|Дебет:||0\n"
              "|Кредит:||3\n"
              "|||5\n");
}

TEST_F(Card, AnOpeningWithoutDebitPostingsStandsOnItsOwnRow) {
    // From 8 March the opening holds the first postings; only the credit is left in the period.
    ActChoice c = choice();
    c.from = day(3, 8);
    c.kinds = {QStringLiteral("1")};
    c.account = ActAccount::A206;
    const QString rows = listing(card(c));
    const QString doc = P + QStringLiteral("/1.20111.510/");
    EXPECT_EQ(rows, "Счет: " + P + ".1.20621000|||||||||1\n" + "|Дебет |2100,00|||||||0\n" +
                        "|||||БС № 5/10.03.2024/" + doc + "Возврат|400,00|||0\n" +
                        "|Итого:|||||400,00|Дебет |1700,00|2\n");
}

TEST_F(Card, BalancesOfALaterMonthAreCarriedBackToThePeriod) {
    // The balances stored on 1 April, less March's postings, give the March opening the
    // January balances give.
    ActChoice c = choice();
    c.account = ActAccount::A206;
    const QString fromJanuary = listing(card(c));
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatb"));
    balance("206 21 560", 1700, 0, 4, "03", "77");
    balance("206 21 560", 50, 0, 4, "03", "77", 5, "2");
    ASSERT_TRUE(
        db->exec(u"UPDATE ostatb SET razdel = '0702', cstat = '0210070590', vrash = '111'"));
    c.balanceDate = day(4, 1);
    EXPECT_EQ(listing(card(c)), fromJanuary);
}

TEST_F(Card, TakesTheAccountsAsTheActDoes) {
    ActChoice c = choice();
    c.account = ActAccount::A304;
    EXPECT_TRUE(card(c).rows.empty());  // 304 02 is not among the act's 304 01
    c.account = ActAccount::A302;
    EXPECT_EQ(card(c).rows.size(), 2);  // the zero 302 balance: heading and total
    c.account = ActAccount::NonMonetary;
    EXPECT_TRUE(card(c).rows.empty());
}

class CardPrint : public Card {
protected:
    void SetUp() override {
        Card::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        QDir().mkpath(out.path());
    }
    QTemporaryDir out;
};

TEST_F(CardPrint, WritesBothTablesUnderTheNameAndPeriod) {
    const ActChoice c = choice();
    const auto data = settlementCard(*db, c, 10);
    ASSERT_TRUE(data);
    ActPrint p;
    p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
    p.outputFolder = out.path();
    p.workDate = day(3, 31);
    ASSERT_TRUE(printSettlementCard(*db, *data, c, QStringLiteral("ООО Ромашка   "), p));
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(2, 1), "ООО Ромашка");
    EXPECT_EQ(s.text(3, 1), "за период с 01.03.2024 г. по 31.03.2024 г.");
    // The card's eleven rows from row 7, then the summary below the template's gap.
    EXPECT_EQ(s.text(7, 1).trimmed(), "Счет: " + P + ".1.20621000");
    EXPECT_EQ(s.text(8, 3), "Дебет");
    EXPECT_EQ(s.number(8, 4), 600);
    EXPECT_EQ(s.number(8, 6), 1000);
    EXPECT_EQ(s.number(8, 8), 400);
    EXPECT_EQ(s.text(11, 3), "Итого:");
    EXPECT_EQ(s.number(11, 6), 1500);
    EXPECT_EQ(s.number(11, 11), 1700);
    EXPECT_EQ(s.text(13, 4), "");  // a zero total is an empty cell
    int summary = 0;
    for (int r = 18; r < 40 && !summary; ++r) {
        if (s.text(r, 1) == u"Остаток на начало периода:") {
            summary = r;
        }
    }
    ASSERT_NE(summary, 0);
    EXPECT_EQ(s.text(summary, 4), "Дебет:");
    EXPECT_EQ(s.number(summary, 8), 600);
    EXPECT_EQ(s.text(summary + 3, 1), "С кредита счетов:");
    EXPECT_EQ(s.number(summary + 5, 8), 1550);
    EXPECT_EQ(s.number(summary + 10, 8), 1750);
    expectOtherReaderAccepts(desktop::shown()[0]);
}

}  // namespace
}  // namespace vorn::test
