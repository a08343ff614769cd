#include "cashdocs/payment/payment_order.h"
#include "documents/editor_fixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::joinPurpose;
using cashdocs::splitPurpose;

class PaymentOrderRow : public EditorDatabase {};

TEST_F(PaymentOrderRow, APurposeOverBothColumnsReadsBackWholeWithABlankAtTheCut) {
    // The 254th character is a blank, which the store drops from the first column.
    const QString purpose = QString(253, QChar(u'а')) + QLatin1Char(' ') + QString(46, QChar(u'б'));
    ASSERT_EQ(purpose.size(), 300);
    cashdocs::PaymentOrder o;
    o.ndp = "7";
    o.purpose = purpose;
    ASSERT_TRUE(cashdocs::insertPaymentOrder(*db, 42, 5, o));
    auto row = db->query(u"SELECT length(naznplat1), length(naznplat2) FROM tplat");
    ASSERT_TRUE(row && row->size() == 1);
    EXPECT_EQ((*row)[0][0].integer(), 253);  // the trailing blank is not stored
    EXPECT_EQ((*row)[0][1].integer(), 46);
    const auto back = cashdocs::readPaymentOrder(*db, 42);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->purpose, purpose);
    EXPECT_EQ(db->scalar(u"SELECT c_org FROM tplat")->integer(), 5);
}

TEST(PurposeSplit, CutsAtTheFirstColumnsWidthAndJoinsBack) {
    const struct {
        int length;
        int head;
        int rest;
    } cases[] = {{0, 0, 0}, {254, 254, 0}, {255, 254, 1}, {508, 254, 254}};
    for (const auto& c : cases) {
        const QString text(c.length, QLatin1Char('x'));
        const auto [head, rest] = splitPurpose(text);
        EXPECT_EQ(head.size(), c.head) << c.length;
        EXPECT_EQ(rest.size(), c.rest) << c.length;
        EXPECT_EQ(joinPurpose(head, rest), text) << c.length;
    }
    // A short first column with nothing after it is not padded out.
    EXPECT_EQ(joinPurpose("оплата   ", ""), "оплата");
}

TEST_F(PaymentOrderRow, AnUpdateKeepsTheCounterAndTheOrganisation) {
    cashdocs::PaymentOrder o;
    o.ndp = "1";
    ASSERT_TRUE(cashdocs::insertPaymentOrder(*db, 9, 5, o));
    session->pub.m_kodorg = 6;
    o.ndp = "2";
    o.srok = QDate(2024, 4, 1);
    ASSERT_TRUE(cashdocs::updatePaymentOrder(*db, 9, o));
    auto back = cashdocs::readPaymentOrder(*db, 9);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, o);
    EXPECT_EQ(db->scalar(u"SELECT c_org FROM tplat WHERE counter = 9")->integer(), 5);
}

}  // namespace
}  // namespace vorn::test
