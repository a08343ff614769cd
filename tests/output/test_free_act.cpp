// The free-form act: its lines numbered with an unnumbered total, the chapter of the first
// asset line, and zeros left blank.

#include "output/asset_forms.h"
#include "print_fixture.h"

using namespace vorn;
using namespace vorn::output;

namespace {

class FreeAct : public test::PrintDatabase {
protected:
    std::int64_t sent() {
        item("000000000201", "Стул", 1000, {}, false);
        const auto counter = document("42");
        const auto id = operation(counter, {"401 20 272", "105 36 440", 0, "03", "0007"},
                                  {{"kodandopk", "074 0000 000"}});
        line(counter, id, "30", "000000000201", 3, 1000.01);
        line(counter, id, "30", "NOSUCHITEM", 0, 15);
        const auto amort = operation(counter, {"104 34 410", "401 20 271", 0});
        line(counter, amort, "20", "000000000201", 1, 7);
        const auto other = operation(counter, {"401 20 272", "302 26 730", 0});
        line(counter, other, "30", "000000000201", 1, 99);  // no asset account: not listed
        return counter;
    }
};

TEST_F(FreeAct, NumberedLinesAndATotalWithoutANumber) {
    const auto counter = sent();
    const FormContent c = freeAct(*session, doc(counter), frameHeader(*session, doc(counter), "4"));
    EXPECT_TRUE(c.zerosBlank);
    EXPECT_EQ(c.texts.at(4), "074");  // the sender's extra code
    EXPECT_EQ(c.texts.count(40), 0u);
    EXPECT_EQ(c.texts.at(12), "от 05 марта 2024 г.");
    const auto& rows = c.blocks.at(0).rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].size(), 58u);
    EXPECT_EQ(rows[0][0].integer(), 1);
    EXPECT_EQ(rows[0][3].text(), "Стул");
    EXPECT_EQ(rows[0][36].text(), "шт");
    EXPECT_EQ(rows[0][42].quantity(), Quantity::fromWhole(3));
    EXPECT_EQ(rows[0][48].money(), Money::fromDouble(333.34));
    EXPECT_EQ(rows[0][56].money(), Money::fromDouble(1000.01));
    EXPECT_EQ(rows[1][0].integer(), 2);
    EXPECT_EQ(rows[1][3].text(), "");
    EXPECT_EQ(rows[1][48].money(), Money::fromWhole(15));  // no quantity: the sum itself
    EXPECT_EQ(rows[2][0].integer(), 3);
    EXPECT_EQ(rows[3][0].integer(), 0);
    EXPECT_EQ(rows[3][3].text(), "Итого  ");
    EXPECT_EQ(rows[3][56].money(), Money::fromDouble(1022.01));
    EXPECT_EQ(rows[3][57].integer(), 1);
}

TEST_F(FreeAct, TheActReadBack) {
    const auto rows = printed(sent(), "4");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    const QStringList total = test::PrintDatabase::rowWith(*rows, "Итого");
    EXPECT_EQ(total, (QStringList{"Итого", "1,022.01"})) << total.join('|').toStdString();
    const QStringList first = test::PrintDatabase::rowWith(*rows, "Стул");
    EXPECT_EQ(first.value(0), "1");
    EXPECT_TRUE(first.contains("333.34")) << first.join('|').toStdString();
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
}

}  // namespace
