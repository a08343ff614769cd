// The cash book over one small year of the till: each sheet's balances against the shared
// opening of its day, the days without orders, the journal's orders each once, and the three
// settings of the book.

#include "ledger/cash_book.h"
#include "ledger/statement_period.h"
#include "statement_fixture.h"

#include <set>

namespace vorn::test {
namespace {

using namespace ledger;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

class CashBookTest : public ::testing::Test, public Books {
protected:
    // 1000 in the till on 1 January; a receipt in February; on 4 March two receipts whose
    // numbers are out of order and a disbursement of two postings; on 5 March only a move
    // between bank accounts; on 6 March a disbursement and a receipt of budget kind 2; another
    // organisation's receipt on 4 March.
    void SetUp() override {
        balance("201 34 510", 1000, 0);
        posting(day(2, 10), {"201 34 510", "201 11 510", 300}, "1", 5, "01");
        order(day(3, 4), "01", "3", {"201 34 510", "205 31 560", 200}, "Иванов И.И.");
        order(day(3, 4), "01", "2", {"201 34 510", "201 11 510", 500}, "Банк");
        const auto rko = order(day(3, 4), "02", "1", {"302 11 730", "201 34 510", 350},
                               "Петров П.П.", "Выдача заработной платы");
        op(rko, {"302 11 730", "201 34 510", 300});
        posting(day(3, 5), {"201 11 510", "205 31 560", 90}, "7");
        order(day(3, 6), "02", "2", {"208 21 560", "201 34 510", 40, "", "", "", "", "2"},
              "Сидоров С.С.");
        order(day(3, 6), "01", "4", {"201 34 510", "205 31 560", 25, "", "", "", "", "2"}, "");
        posting(day(3, 4), {"201 34 510", "201 11 510", 9999}, "5", 6, "01");
    }

    std::int64_t order(const QDate& date, const char* koddok, const char* numdok, const Post& p,
                       const char* give, const char* soder = "Текст документа") {
        const auto counter = doc(date, koddok, numdok, 5, soder);
        op(counter, p);
        const char* table = QByteArray(koddok) == "01" ? "table_viddok_pko" : "table_viddok_rko";
        EXPECT_TRUE(db->insert(QString::fromUtf8(table), {{"counter", counter}, {"give", give}}));
        return counter;
    }

    static CashBookChoice choice() {
        CashBookChoice c;
        c.statement = march();
        c.balanceDate = day(1, 1);
        return c;
    }

    CashBook book(const CashBookChoice& c) {
        auto b = cashBook(*db, c);
        EXPECT_TRUE(b);
        return b ? *b : CashBook{};
    }

    // One line a sheet and a line: the sheet's day, kind, number, opening, receipts,
    // disbursements and closing; a line's number, text, account, receipt and disbursement.
    static std::string listing(const CashBook& b) {
        QString out;
        for (const CashBookSheet& s : b.sheets) {
            out += QStringList{s.date.toString(QStringLiteral("dd.MM")),
                               s.vidb,
                               QString::number(s.number),
                               s.opening.toString(),
                               s.receipts.toString(),
                               s.disbursements.toString(),
                               s.closing.toString()}
                       .join(QLatin1Char('|')) +
                   QLatin1Char('\n');
            for (const CashBookLine& l : s.lines) {
                out += QStringLiteral("  ") +
                       QStringList{l.numdok, l.text, l.account, l.receipt.toString(),
                                   l.disbursement.toString()}
                           .join(QLatin1Char('|')) +
                       QLatin1Char('\n');
            }
        }
        return out.toStdString();
    }
};

TEST_F(CashBookTest, EachSheetBalancesAsTheTillAtTheStartAndEndOfItsDay) {
    for (const bool byKind : {false, true}) {
        CashBookChoice c = choice();
        c.settings.byBudgetKind = byKind;
        const CashBook b = book(c);
        ASSERT_EQ(b.sheets.size(), 2u) << byKind;
        Money receipts;
        Money disbursements;
        for (const CashBookSheet& s : b.sheets) {
            const QStringList kinds = s.vidb.isEmpty() ? c.statement.kinds : QStringList{s.vidb};
            EXPECT_EQ(tillBalance(*db, c, s.date, kinds), s.opening)
                << s.date.toString().toStdString();
            EXPECT_EQ(tillBalance(*db, c, s.date.addDays(1), kinds), s.closing)
                << s.date.toString().toStdString();
            // A day without orders on the till gets no sheet.
            EXPECT_NE(s.date, day(3, 5));
            EXPECT_FALSE(s.lines.empty());
            receipts += s.receipts;
            disbursements += s.disbursements;
        }
        EXPECT_EQ(b.receipts, receipts);
        EXPECT_EQ(b.disbursements, disbursements);
        EXPECT_EQ(tillBalance(*db, c, c.statement.from, c.statement.kinds), b.opening);
        EXPECT_EQ(tillBalance(*db, c, c.statement.to.addDays(1), c.statement.kinds), b.closing);
        EXPECT_EQ(b.opening + b.receipts - b.disbursements, b.closing);
    }
}

TEST_F(CashBookTest, TheJournalListsEachOrderOnce) {
    const CashBook b = book(choice());
    QString rows;
    std::set<std::pair<std::int64_t, bool>> seen;
    for (const CashJournalRow& r : b.journal) {
        EXPECT_TRUE(seen.insert({r.counter, r.receipt}).second) << r.numdok.toStdString();
        rows += QStringList{QString::number(r.number), r.date.toString(QStringLiteral("dd.MM")),
                            r.numdok, r.receipt ? QStringLiteral("П") : QStringLiteral("Р"),
                            r.sum.toString()}
                    .join(QLatin1Char('|')) +
                QLatin1Char('\n');
    }
    EXPECT_EQ(rows.toStdString(),
              "1|04.03|2|П|500.00\n"
              "2|04.03|3|П|200.00\n"
              "3|04.03|1|Р|650.00\n"
              "4|06.03|4|П|25.00\n"
              "5|06.03|2|Р|40.00\n");
}

// The sheets of a year are numbered from its first day: a period over 1 January takes up
// December's numbers from the year's earlier days and opens January on sheet 1.
TEST_F(CashBookTest, APeriodOverTheNewYearNumbersJanuaryFromOne) {
    const QDate december(Books::kYear, 12, 28);
    const QDate january(Books::kYear + 1, 1, 9);
    order(december, "01", "7", {"201 34 510", "205 31 560", 60}, "Иванов И.И.");
    order(january, "02", "1", {"208 21 560", "201 34 510", 10}, "Сидоров С.С.");
    order(january.addDays(2), "01", "1", {"201 34 510", "205 31 560", 5, "", "", "", "", "2"}, "");
    CashBookChoice c = choice();
    c.statement.from = QDate(Books::kYear, 12, 1);
    c.statement.to = QDate(Books::kYear + 1, 1, 31);
    QStringList numbers;
    for (const CashBookSheet& s : book(c).sheets) {
        numbers << s.date.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + QString::number(s.number);
    }
    // 10 February, 4 and 6 March came before December.
    EXPECT_EQ(numbers.join(u'|').toStdString(), "28.12.2024 4|09.01.2025 1|11.01.2025 2");
    c.settings.byBudgetKind = true;
    numbers.clear();
    for (const CashBookSheet& s : book(c).sheets) {
        numbers << s.vidb + u' ' + s.date.toString(QStringLiteral("dd.MM")) + u' ' +
                       QString::number(s.number);
    }
    // Kind 1 moved on 10 February and 4 March; kind 2's first sheet of the period is in
    // January.
    EXPECT_EQ(numbers.join(u'|').toStdString(), "1 28.12 3|1 09.01 1|2 11.01 1");
}

TEST_F(CashBookTest, TheThreeSettingsOfTheBook) {
    struct Case {
        const char* name;
        CashBookSettings settings;
        const char* rows;
    };
    const std::vector<Case> cases{
        {"one book, a line a posting, the content",
         {},
         "04.03||2|1300.00|700.00|650.00|1350.00\n"
         "  2|Текст документа|201 11 510|500.00|0.00\n"
         "  3|Текст документа|205 31 560|200.00|0.00\n"
         "  1|Выдача заработной платы|302 11 730|0.00|350.00\n"
         "  1|Выдача заработной платы|302 11 730|0.00|300.00\n"
         "06.03||3|1350.00|25.00|40.00|1335.00\n"
         "  4|Текст документа|205 31 560|25.00|0.00\n"
         "  2|Текст документа|208 21 560|0.00|40.00\n"},
        {"a line a document, the party where the order names one",
         {false, true, true},
         "04.03||2|1300.00|700.00|650.00|1350.00\n"
         "  2|Банк|201 11 510|500.00|0.00\n"
         "  3|Иванов И.И.|205 31 560|200.00|0.00\n"
         "  1|Петров П.П.|302 11 730|0.00|650.00\n"
         "06.03||3|1350.00|25.00|40.00|1335.00\n"
         "  4|Текст документа|205 31 560|25.00|0.00\n"
         "  2|Сидоров С.С.|208 21 560|0.00|40.00\n"},
        {"a book of each budget kind, its sheets numbered in it",
         {true, false, true},
         "04.03|1|2|1300.00|700.00|650.00|1350.00\n"
         "  2|Текст документа|201 11 510|500.00|0.00\n"
         "  3|Текст документа|205 31 560|200.00|0.00\n"
         "  1|Выдача заработной платы|302 11 730|0.00|650.00\n"
         "06.03|2|1|0.00|25.00|40.00|-15.00\n"
         "  4|Текст документа|205 31 560|25.00|0.00\n"
         "  2|Текст документа|208 21 560|0.00|40.00\n"},
    };
    for (const Case& k : cases) {
        CashBookChoice c = choice();
        c.settings = k.settings;
        EXPECT_EQ(listing(book(c)), k.rows) << k.name;
    }
}

// The sheet's count of the orders handed over with it: the disbursement of two postings on
// 4 March is one order, whether the book shows it in one line or in two.
TEST_F(CashBookTest, EachSheetCountsItsOrdersOnce) {
    for (const bool byDocuments : {false, true}) {
        CashBookChoice c = choice();
        c.settings.byDocuments = byDocuments;
        QString counts;
        for (const CashBookSheet& s : book(c).sheets) {
            counts += QStringLiteral("%1 %2/%3\n")
                          .arg(s.date.toString(QStringLiteral("dd.MM")))
                          .arg(s.receiptOrders)
                          .arg(s.disbursementOrders);
        }
        EXPECT_EQ(counts.toStdString(), "04.03 2/1\n06.03 1/1\n") << byDocuments;
    }
}

TEST_F(CashBookTest, EachLinesDrillDownListsItsPostings) {
    for (const bool byDocuments : {false, true}) {
        CashBookChoice c = choice();
        c.settings.byDocuments = byDocuments;
        c.settings.byBudgetKind = byDocuments;
        for (const CashBookSheet& s : book(c).sheets) {
            for (const CashBookLine& l : s.lines) {
                for (const bool receipt : {true, false}) {
                    const auto listed = listPostings(*db, cashLinePostings(c, s, l, receipt));
                    ASSERT_TRUE(listed);
                    Money sum;
                    for (const PeriodStatementRow& r : *listed) {
                        sum += r.sumop;
                    }
                    // A line of postings lists the document's postings on its side.
                    if (byDocuments) {
                        EXPECT_EQ(sum, receipt ? l.receipt : l.disbursement)
                            << l.numdok.toStdString();
                    } else if (!(receipt ? l.receipt : l.disbursement).isZero()) {
                        EXPECT_GE(sum, receipt ? l.receipt : l.disbursement);
                    }
                }
            }
        }
    }
}

TEST_F(CashBookTest, APeriodWithoutOrdersHasNoSheetAndKeepsTheBalance) {
    CashBookChoice c = choice();
    c.statement.from = day(3, 5);
    c.statement.to = day(3, 5);
    const CashBook b = book(c);
    EXPECT_TRUE(b.sheets.empty());
    EXPECT_TRUE(b.journal.empty());
    EXPECT_EQ(b.opening.toString(), "1350.00");
    EXPECT_EQ(b.closing, b.opening);
}

}  // namespace
}  // namespace vorn::test
