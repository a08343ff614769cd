/*
 * Checks that cls_Document loads one document together with one of its operations, hands both back
 * through its getters and resets them on demand. The fixture seeds two document kinds, two
 * documents and two operations, and the tests pick these rows by number, so their insertion order
 * counts. The counter column ties an operation to its document, and a number that matches nothing
 * must leave the loaded values empty.
 */
#include "shell/services/cls_document.h"
#include "shell/schema/schema.h"
#include "shell/shell_fixture.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::shell;

namespace {

class DocumentHolder : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Get_d_imkoddok looks up these kinds and returns their viddok text, so code 24 gives ЗР.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO viddokb (kod, viddok, imdok) VALUES "
                     u"('21', 'ПП', 'Платежное поручение'), ('24', 'ЗР', 'Заявка')"));
        ASSERT_TRUE(db->insert(u"documents", {{"datdok", QDate(2024, 3, 1)},
                                              {"koddok", "21"},
                                              {"numdok", "17"},
                                              {"soder", "Оплата"},
                                              {"rsch", "40102810"}}));
        ASSERT_TRUE(db->insert(u"documents", {{"datdok", QDate(2024, 3, 2)}, {"koddok", "24"}}));
        ASSERT_TRUE(db->insert(u"operab", {{"counter", 1},
                                           {"sumop", Money::fromUnits(150075)},
                                           {"schd", "401 20 271"},
                                           {"schk", "302 11 737"},
                                           {"koran3", "K3"},
                                           {"id_means", 4}}));
        // Carries counter 2, so a load that went by the operation number alone would wrongly bring
        // "other" into document 1.
        ASSERT_TRUE(db->insert(u"operab", {{"counter", 2}, {"schd", "other"}}));
    }
};

TEST_F(DocumentHolder, HoldsADocumentAndOneOfItsOperations) {
    cls_Document d(*db);
    d.FillValues(false, 1, 1);
    EXPECT_EQ(d.Get_d_datdok(), QDate(2024, 3, 1));
    EXPECT_EQ(d.Get_d_numdok(), "17");
    EXPECT_EQ(d.Get_d_rsch(), "40102810");
    EXPECT_EQ(d.Get_o_sumop(), Money::fromUnits(150075));
    EXPECT_EQ(d.Get_o_schk(), "302 11 737");
    EXPECT_EQ(d.Get_o_koran3(), "K3");
    EXPECT_EQ(d.Get_o_id_means(), 4);
    EXPECT_EQ(d.Get_d_imkoddok(), "ПП");
    // A blank argument counts as none and falls back to the loaded document's own kind, 21.
    EXPECT_EQ(d.Get_d_imkoddok("  "), "ПП");
    EXPECT_EQ(d.Get_d_imkoddok("24"), "ЗР");
    EXPECT_EQ(d.Get_d_imkoddok("99"), "");

    // The next form changes what it was given.
    d.Set_o_schd("101 11 000");
    EXPECT_EQ(d.Get_o_schd(), "101 11 000");
    d.ClearValues();
    EXPECT_EQ(d.GetCounter(), 0);
    EXPECT_EQ(d.Get_o_schd(), "");
    EXPECT_TRUE(d.Get_o_sumop().isZero());
}

TEST_F(DocumentHolder, WhatIsNotFoundStaysEmpty) {
    cls_Document d(*db);
    // The requested numbers are kept although no document matches.
    d.FillValues(false, 9, 1);  // no such document
    EXPECT_EQ(d.GetCounter(), 9);
    EXPECT_EQ(d.GetId(), 1);
    EXPECT_FALSE(d.Get_d_datdok().isValid());
    EXPECT_EQ(d.Get_d_koddok(), "");
    EXPECT_EQ(d.Get_o_schd(), "");

    // Operation 1 does belong to document 1, but the first argument suppresses loading it.
    d.FillValues(true, 1, 1);  // the document only
    EXPECT_EQ(d.Get_d_numdok(), "17");
    EXPECT_EQ(d.Get_o_schd(), "");

    d.FillValues(false, 1, 2);  // an operation of another document
    EXPECT_EQ(d.Get_d_numdok(), "17");
    EXPECT_EQ(d.Get_o_schd(), "");
    EXPECT_EQ(d.Get_o_id_means(), 0);

    // Init also resets the two numbers, which FillValues had set to 1 and 2.
    d.Init();
    EXPECT_EQ(d.GetCounter(), 0);
    EXPECT_EQ(d.GetId(), 0);
    EXPECT_EQ(d.Get_d_numdok(), "");
}

}  // namespace
