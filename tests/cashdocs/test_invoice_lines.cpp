/*
 * Checks the invoice arithmetic in two layers: free functions on literal values, then a
 * LinesCursor filled from database rows. The InvoiceCursor fixture inserts a document with its
 * postings and stored lines; a test loads them into the cursor, lets it compute, round, change or
 * remove lines, and reads the result with lines(). Because lines() is assigned to a local
 * variable, a test has to fetch it again after each change. store() comes last and is compared
 * with what readStoredLines() finds in the table.
 */
#include "cashdocs/invoice/invoice_lines.h"
#include "documents/editor_fixture.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace cashdocs;

Money m(double v) {
    return Money::fromDouble(v);
}
Quantity q(double v) {
    return Quantity::fromDouble(v);
}
Price p(double v) {
    return Price::fromDouble(v);
}

TEST(InvoiceVat, TheVatPartAndTheSumWithoutItMakeTheSumExactly) {
    const struct {
        double summ;
        int nal;
        double vat;
        double net;
    } cases[] = {
        {100.00, 18, 15.25, 84.75}, {120.00, 20, 20.00, 100.00}, {100.00, 0, 0, 100.00},
        {0.01, 20, 0.00, 0.01},     {0.03, 100, 0.01, 0.02},     {-120.00, 20, -20.00, -100.00},
        {1.00, 10, 0.09, 0.91},
    };
    // 100 at 18% holds 100 * 18 / 118 = 15.254 of VAT, so 15.25 goes to VAT and 84.75 stays. 0.03
    // at 100% would split into two halves of 0.015; the odd kopeck falls to the net part, giving
    // 0.01 and 0.02.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summ);
        EXPECT_EQ(vatPart(m(c.summ), c.nal), m(c.vat));
        EXPECT_EQ(sumWithoutVat(m(c.summ), c.nal), m(c.net));
        EXPECT_EQ(sumWithoutVat(m(c.summ), c.nal) + vatPart(m(c.summ), c.nal), m(c.summ));
    }
}

TEST(InvoiceEditor, PricesAndSumsWithAndWithoutVatInPrices) {
    // With VAT in prices: the sum over a quantity, and a quantity of zero counting as one.
    EXPECT_EQ(priceFromSum(m(100), q(3), 20, false), p(33.333));
    EXPECT_EQ(sumFromPrice(p(12.5), q(0), 20, false), m(12.50));
    EXPECT_EQ(priceFromSum(m(12.5), q(0), 0, false), p(12.5));
    // Without: the net price, and the sum adds its VAT; leaving the sum gives the price back.
    const Money sum = sumFromPrice(p(10), q(3), 20, true);
    // The net sum is 10 * 3 = 30, and 20% on top makes 36. Going back, 36 / 1.2 / 3 is 10 again.
    EXPECT_EQ(sum, m(36.00));
    EXPECT_EQ(priceFromSum(sum, q(3), 20, true), p(10.00));
    // The net price is rounded to kopecks, the gross to tenths of a kopeck.
    EXPECT_EQ(priceFromSum(m(100), q(3), 18, true), p(28.25));
    // 0.333 * 3 = 0.999, which rounds up to a whole ruble.
    EXPECT_EQ(sumFromPrice(p(0.333), q(3), 0, false), m(1.00));
}

TEST(InvoiceEditor, PricesRecomputedWhenTheBoxSwitches) {
    // Cleared: the sum over the quantity in kopecks; ticked: the net sum over the quantity.
    EXPECT_EQ(recomputedPrice(m(100), q(3), 20, false), p(33.33));
    // The net sum is rounded to kopecks before it is divided: 83.33 / 3 = 27.7767 gives 27.777,
    // while an unrounded 83.3333 / 3 would give 27.778.
    EXPECT_EQ(recomputedPrice(m(100), q(3), 20, true), p(27.777));
    // A quantity of zero counts as one here too, so the price is 120 / 1.2.
    EXPECT_EQ(recomputedPrice(m(120), q(0), 20, true), p(100));
}

TEST(InvoiceRounding, TheDigitsFollowTheTotal) {
    EXPECT_EQ(roundingDigits(m(150)), 0);
    EXPECT_EQ(roundingDigits(m(150.5)), 1);
    EXPECT_EQ(roundingDigits(m(150.55)), 2);
    EXPECT_EQ(roundingDigits(Money()), 0);
    // Halves round away from zero for quantities and sums alike: 2.5 becomes 3 and -2.5 becomes
    // -3.
    EXPECT_EQ(roundTo(q(2.5), 0), q(3));
    EXPECT_EQ(roundTo(m(49.99), 0), m(50));
    EXPECT_EQ(roundTo(m(-2.5), 0), m(-3));
    EXPECT_EQ(roundTo(m(49.95), 1), m(50.0));
}

class InvoiceCursor : public EditorDatabase {
protected:
    // Returns the largest counter as that of the row just inserted, so it relies on counters
    // growing. EXPECT_TRUE is used because a gtest ASSERT needs a function that returns void.
    std::int64_t document() {
        EXPECT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 5)}, {"koddok", "31"}, {"numdok", "7"}}));
        return db->scalar(u"SELECT max(counter) FROM documents")->integer();
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void posting(std::int64_t counter, const char* schd, const char* schk, double sum) {
        ASSERT_TRUE(db->insert(
            u"operab", {{"counter", counter}, {"schd", schd}, {"schk", schk}, {"sumop", sum}}));
    }
    void line(std::int64_t counter, const char* kod, double kolm, double summ, int nal = 20) {
        ASSERT_TRUE(db->insert(u"table_viddok_sfak_mat", {{"counter", counter},
                                                          {"kod", kod},
                                                          {"im", "Услуга"},
                                                          {"kolm", kolm},
                                                          {"cena", 1.0},
                                                          {"nal", nal},
                                                          {"summ", summ}}));
    }
};

TEST_F(InvoiceCursor, ThePostingsTotalLeavesOutFiveAndOneHundredOneAgainstOneHundredSix) {
    const std::int64_t doc = document();
    posting(doc, "401 20 226", "302 26 730", 150);
    posting(doc, "101 12 310", "106 11 310", 100);
    posting(doc, "502 11 226", "506 10 226", 100);
    posting(doc, "101 12 310", "302 26 730", 20.5);
    posting(doc + 1, "401 20 226", "302 26 730", 1000);
    // 150 + 20.5 remain: the 101 against 106 and the 502 posting are left out, and the 1000
    // belongs to another document. A document without postings totals zero.
    EXPECT_EQ(postingsTotal(*db, doc), m(170.5));
    EXPECT_EQ(postingsTotal(*db, doc + 2), Money());
}

TEST_F(InvoiceCursor, LinesOfOneCodeChangeAndGoTogetherAndRoundToTheTotal) {
    const std::int64_t doc = document();
    line(doc, "000001", 2.5, 49.99);
    line(doc, "000002", 1, 100, 18);
    line(doc, "000001", 1, 10);
    LinesCursor cursor(*db, session->oadm.GetNameCursor(LinesCursor::kPrefix));
    ASSERT_TRUE(cursor.name().startsWith(u"tmpTable_avans_"));
    ASSERT_TRUE(cursor.load(doc));
    ASSERT_TRUE(cursor.computeVat());
    // 49.99 + 100 + 10. The VAT below is likewise a sum of parts rounded line by line, 8.33 +
    // 15.25 + 1.67, not a share of the total.
    EXPECT_EQ(cursor.totalSum(), m(159.99));
    EXPECT_EQ(cursor.totalVat(), vatPart(m(49.99), 20) + m(15.25) + vatPart(m(10), 20));

    // A total of 150 needs no decimals, so both the quantity 2.5 and the sum 49.99 go to whole
    // numbers.
    ASSERT_TRUE(cursor.round(roundingDigits(m(150))));
    auto lines = cursor.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].kolm, q(3));
    EXPECT_EQ(lines[0].summ, m(50));

    InvoiceLine changed = lines[0];
    changed.im = "Новое";
    changed.summ = m(7);
    // The changed line is written over both lines of the code, at positions 0 and 2; position 1
    // has another code and keeps its text.
    ASSERT_TRUE(cursor.changeCode("000001", changed));
    lines = cursor.lines();
    EXPECT_EQ(lines[0].im, "Новое");
    EXPECT_EQ(lines[2].im, "Новое");
    EXPECT_EQ(lines[2].summ, m(7));
    EXPECT_EQ(lines[1].im, "Услуга");

    ASSERT_TRUE(cursor.removeCode("000001"));
    lines = cursor.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kod, "000002");

    // The cursor's lines replace the stored ones; the VAT is never stored.
    ASSERT_TRUE(cursor.store(doc));
    EXPECT_EQ(readStoredLines(*db, doc), cursor.lines());
    EXPECT_EQ(count("table_viddok_sfak_mat", doc), 1);
}

TEST_F(InvoiceCursor, PricesFollowTheSumsWhenTheBoxSwitches) {
    const std::int64_t doc = document();
    line(doc, "000001", 3, 100);
    line(doc, "000002", 0, 120);
    LinesCursor cursor(*db, session->oadm.GetNameCursor(LinesCursor::kPrefix));
    ASSERT_TRUE(cursor.load(doc));
    ASSERT_TRUE(cursor.recomputePrices(true));
    auto lines = cursor.lines();
    EXPECT_EQ(lines[0].cena, p(27.777));
    EXPECT_EQ(lines[1].cena, p(100));
    // Each switch starts from the line's sum again, so the price of 27.777 set before has no part
    // in the 33.33.
    ASSERT_TRUE(cursor.recomputePrices(false));
    lines = cursor.lines();
    EXPECT_EQ(lines[0].cena, p(33.33));
    EXPECT_EQ(lines[1].cena, p(120));
}

}  // namespace
}  // namespace vorn::test
