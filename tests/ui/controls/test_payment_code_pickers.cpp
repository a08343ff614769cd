/*
 * Checks account, operation-group and payment-field codes against rows seeded into the test
 * database. A check of an account or group answers with a CheckShown, whose text and colour are
 * what a label would show, while names and defaults of payment codes come back as plain text. The
 * prepare methods work in two steps: they fill a temporary cursor, and the test then reads that
 * cursor with its own query. The seeded rows and label colours are shared by the tests and set up
 * afresh for each.
 */
#include "ui/controls/payment_code_pickers.h"

#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::controls;

namespace {

const ColourNumber kNameColour = ColourNumber::fromRgb(0, 0, 79);
const ColourNumber kErrorColour = ColourNumber::fromRgb(128, 0, 0);

// The rows are picked so that a lookup can hit the wrong one: an account of organisation 6, groups
// starting with 1 and with 2, and payment codes of three fields. The name of ТП ends in blanks to
// show that they are trimmed.
class PaymentCodes : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        admParameters.InsertParameter("lbl_forecolor_nor", QString::number(kNameColour.value));
        admParameters.InsertParameter("lbl_forecolor_err", QString::number(kErrorColour.value));
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO table_rsch (c_org, rsch, im) VALUES
                (5, '20666Х1234', 'Лицевой счет бюджетный'),
                (6, '21666Х9999', 'Счет другой организации');
            INSERT INTO table_imoperations (kod, im) VALUES
                ('1001', 'Поступление основных средств'),
                ('2001', 'Расчеты с поставщиками'),
                ('2002', 'Расчеты с подотчетными');
            INSERT INTO table_plp_kods (gr_var, kod, im, fl_def, ret_urn) VALUES
                ('106', 'ТП', 'Платежи текущего года  ', 1, 'vorn'),
                ('106', 'ЗД', 'Задолженность', 0, ''),
                ('110', 'ПЕ', 'Пеня', 0, ''),
                ('101', '01', 'Налогоплательщик', 0, '');
        )"));
    }

    PaymentCodeChecks checks{*db, vars, admParameters};
};

TEST_F(PaymentCodes, AnAccountOfAnyOrganisationIsFoundAndAMissingOneSaysSo) {
    const CodeBook book = personalAccountBook();
    EXPECT_EQ(checks.account(book, "20666Х1234"),
              (CheckShown{"Лицевой счет бюджетный", kNameColour, 1}));
    EXPECT_EQ(checks.account(book, "21666Х9999").text, "Счет другой организации");
    // Status 2 goes with the message and the error colour, status 1 with a name that was found.
    EXPECT_EQ(checks.account(book, "20666Х0000"),
              (CheckShown{"НЕВЕРНЫЙ СЧЕТ !!!", kErrorColour, 2}));
    EXPECT_EQ(checks.account(book, "").text, "");

    // settlementAccounts changes the book it is given, so it gets a copy and the personal-account
    // book stays as it was.
    CodeBook settlement = book;
    settlementAccounts(settlement);
    EXPECT_EQ(settlement.save_lenghtkod, "20");
    EXPECT_EQ(settlement.save_caption, " расчетные счета");
    EXPECT_TRUE(settlement.save_c_org);
}

// In these rows a group belongs to the section its code starts with: 2001 is accepted in 2, 1001
// is not. A group that does not exist, 2009, gets the same message as one of another section.
TEST_F(PaymentCodes, AGroupIsValidOnlyInItsSection) {
    const struct {
        const char* code;
        const char* razdel;
        const char* shown;
        bool wrong;
    } cases[] = {
        {"2001", "2", "Расчеты с поставщиками", false},
        {"1001", "2", "код относится не к данному разделу или его нет в справочнике !!!", true},
        {"1001", "1", "Поступление основных средств", false},
        {"2009", "2", "код относится не к данному разделу или его нет в справочнике !!!", true},
        {"2001", "0", "код относится не к данному разделу или его нет в справочнике !!!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " in " + c.razdel);
        const CheckShown got = checks.group(c.code, c.razdel, {});
        EXPECT_EQ(got.text, c.shown);
        EXPECT_EQ(got.colour, c.wrong ? kErrorColour : kNameColour);
    }
    // An empty code gives a default CheckShown, not the message for a missing group.
    EXPECT_EQ(checks.group("", "2", {}), CheckShown{});
    // 2002 exists in section 2, but its name does not match the pattern, so the added condition
    // alone makes it wrong.
    EXPECT_EQ(checks.group("2002", "2", {"im LIKE ?", {"%поставщ%"}}).colour, kErrorColour);
}

// Groups of other sections stay in the list and carry "old" in ret_urn. An empty section marks
// none of them, and section 0, which no seeded group belongs to, marks all three.
TEST_F(PaymentCodes, TheGroupListMarksTheGroupsOfOtherSectionsSuperseded) {
    const struct {
        const char* razdel;
        QStringList rows;
    } cases[] = {
        {"2", {"1001 old", "2001 ", "2002 "}},
        {"", {"1001 ", "2001 ", "2002 "}},
        {"0", {"1001 old", "2001 old", "2002 old"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.razdel);
        // The same cursor name is filled again on every pass, so the call must replace the rows of
        // the section before.
        ASSERT_TRUE(checks.prepareGroups(c.razdel));
        auto rows = db->query(u"SELECT kod, ret_urn FROM tmp_cursor_operations ORDER BY kod");
        ASSERT_TRUE(rows);
        QStringList got;
        for (auto r : *rows) {
            got << r[0].text() + " " + r[1].text();
        }
        EXPECT_EQ(got, c.rows);
    }
}

TEST_F(PaymentCodes, ACodeIsNamedAndDefaultedWithinItsField) {
    EXPECT_EQ(checks.paymentCodeName("106", "ТП"), "Платежи текущего года");
    EXPECT_EQ(checks.paymentCodeName("106", " ТП "), "Платежи текущего года");
    EXPECT_EQ(checks.paymentCodeName("106", "ПЕ"), "");  // a code of field 110
    EXPECT_EQ(checks.paymentCodeName("106", ""), "");
    EXPECT_EQ(checks.defaultPaymentCode("106"), "ТП");
    // Field 110 has a single code, but it is not marked with fl_def, so it is not taken as the
    // default.
    EXPECT_EQ(checks.defaultPaymentCode("110"), "");

    ASSERT_TRUE(checks.preparePaymentCodes("106"));
    auto rows = db->query(u"SELECT kod, fl_def, ret_urn FROM tmp_cursor_plp_kods ORDER BY kod");
    ASSERT_TRUE(rows);
    // Stops the test before row 1 is read from a shorter result. Two rows are right because the
    // codes of fields 110 and 101 are left out; ЗД sorts before ТП, which puts the marked code at
    // index 1.
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[1][0].text(), "ТП");
    EXPECT_TRUE((*rows)[1][1].logical());
    EXPECT_EQ((*rows)[1][2].text(), "vorn");
}

}  // namespace
