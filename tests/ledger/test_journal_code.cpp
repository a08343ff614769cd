// The code text of a posting side, its collapse levels, netting and a journal's membership in
// a pair's list.

#include "ledger/journal_code.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::ledger;

namespace {

const CodeFields k225{"075", "0702", "0210070590", "244", "", "2", "401 20 225", "225"};

TEST(CodeText, BudgetCodeOfTheFieldsAndItsLevels) {
    const QString full = codeText(k225);
    EXPECT_EQ(full, QStringLiteral("075.07020210070590244  2.40120.225  225"));
    EXPECT_EQ(full.size(), 39);
    EXPECT_EQ(collapseCodeText(full, Collapse::Full), full);
    EXPECT_EQ(collapseCodeText(full, Collapse::Grbs),
              QStringLiteral("07020210070590244  2.40120.000"));
    EXPECT_EQ(collapseCodeText(full, Collapse::FkFo),
              QStringLiteral("075.07020210070590  2.40120.000"));
    EXPECT_EQ(collapseAccount("401 20 225", Collapse::Full), QStringLiteral("401 20 225"));
    EXPECT_EQ(collapseAccount("401 20 225", Collapse::Grbs), QStringLiteral("401 20 000"));
    EXPECT_EQ(collapseAccount("401 20 225", Collapse::FkFo), QStringLiteral("401 20 000"));
}

TEST(CodeText, ExtraCodeTakesThePlaceOfTheBudgetCode) {
    CodeFields f = k225;
    f.kodandop = "075 0702 0210070590 244";
    EXPECT_EQ(codeText(f), QStringLiteral("075.07020210070590244  2.40120.225  225"));
    // An income code: its blanks go, the rest keeps its place.
    f.kodandop = "182 1 01 02010 01 1000";
    EXPECT_EQ(codeText(f), QStringLiteral("182.10102010011000     2.40120.225  225"));
}

TEST(CodeText, ShortFieldsKeepThePositions) {
    const CodeFields f{"", "07", "02", "", "", "1", "201 11", "2"};
    const QString text = codeText(f);
    EXPECT_EQ(text.size(), 39);
    EXPECT_EQ(text, QStringLiteral("   .07  02") + QString(11, QLatin1Char(' ')) +
                        QStringLiteral("  1.20111.     2  "));
    // Seven characters of the target article before 2016.
    EXPECT_EQ(codeText(k225, 7), QStringLiteral("075.07020210070244  2.40120.225  225"));
}

TEST(Netting, SignedSumsGoToOneSide) {
    struct Case {
        double sum;
        double debit;
        double credit;
    } cases[] = {{100, 100, 0}, {-30, 0, 30}, {0, 0, 0}, {0.01, 0.01, 0}, {-0.01, 0, 0.01}};
    for (const Case& c : cases) {
        const Netted n = net(Money::fromDouble(c.sum));
        EXPECT_EQ(n.debit, Money::fromDouble(c.debit)) << c.sum;
        EXPECT_EQ(n.credit, Money::fromDouble(c.credit)) << c.sum;
    }
}

TEST(Listzur, AJournalIsInTheListByItsWholeNumber) {
    struct Case {
        const char* list;
        const char* zur;
        bool in;
    } cases[] = {
        {"2/1, 6", "2/1", true},  {"2/1, 6", "6", true},   {"2/1, 6", "2", false},
        {"2/1, 6", "1", false},   {"6", "6", true},        {" 6 ", "6", true},
        {"8/2, 8", "8", true},    {"8/2, 8", "8/2", true}, {"8/3", "8", false},
        {"", "6", false},         {"6,7", "7", false},     {"\"6\", 7", "\"6\"", true},
        {"\"6\", 7", "6", false}, {"16, 26", "6", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inListzur(QString::fromUtf8(c.list), QString::fromUtf8(c.zur)), c.in)
            << c.list << " / " << c.zur;
    }
}

}  // namespace
