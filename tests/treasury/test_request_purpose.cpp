/*
 * Checks the purpose text of a request from its smallest piece to the whole: first how masks lay
 * out a budget code and how a mask is chosen or completed, then the full line made from inputs and
 * settings. The fixture passes each row through composePurpose, with a number formatter that rests
 * on the test database and session. Both tests are tables compared with literal texts, where each
 * blank, comma and dash counts.
 */
#include "treasury/requests/request_purpose.h"

#include "shell/shelltest.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"

#include <ostream>

// GoogleTest finds this function through the argument's namespace, so it stands in the global one,
// where QString lives. Inside the anonymous namespace below it would not be found, and a failed
// comparison would not print readable text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

Money m(double x) {
    return Money::fromDouble(x);
}

class Purpose : public test::ShellDatabase {
protected:
    // An empty result becomes a marker, so a refusal to compose differs from an empty purpose.
    // Windows and formatter are built anew on each call; rows share only the database and the
    // session.
    QString compose(const PurposeInputs& in, const PurposeSettings& s = {}) {
        test::FakeWindows windows;
        panels::ad_main_functions numbers(*db, session->pub, windows);
        const auto parts = composePurpose(in, s, numbers);
        return parts ? parts->purpose : QStringLiteral("<unchanged>");
    }
    static PurposeInputs expense(const char* addKlass = "", const char* account = "") {
        PurposeInputs in;
        // The 23 characters split as 075, 0701, 0110012345, 611 and 241: the masks show the first
        // twenty, and the last three surface only through the operation code tag.
        in.firstLine = PurposeLine{"07507010110012345611241", addKlass, "10"};
        in.sum = m(600.5);
        in.account = account;
        in.m_purpose = "Оплата";
        return in;
    }
};

TEST_F(Purpose, MasksTakeTheCodesCharactersInTurn) {
    // Each 0 of the mask takes one character of the code, other signs are copied. A longer code
    // loses its tail, as 12345 by 0-0 gives 1-2; a shorter one ends the output at the next 0, so
    // 123 by 000-000 keeps its dash.
    const struct {
        const char* code;
        const char* mask;
        const char* shown;
    } cases[] = {
        {"1234567", "000-0000", "123-4567"},
        {"12345", "0-0", "1-2"},
        {"123", "000-000", "123-"},
        {"123", "", ""},
        {"07507010110012345611241", "000-0000-0000000000-000", "075-0701-0110012345-611"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layOutByMask(c.code, c.mask), c.shown) << c.mask;
    }
    // Only the old standard mask is swapped from 2016 on; a mask of the user's own, such as 000,
    // stays even in 2024.
    EXPECT_EQ(PurposeSettings::openingMask10(PurposeSettings::kMask10, 2016),
              PurposeSettings::kMask10From2016);
    EXPECT_EQ(PurposeSettings::openingMask10(PurposeSettings::kMask10, 2015),
              PurposeSettings::kMask10);
    EXPECT_EQ(PurposeSettings::openingMask10("000", 2024), "000");
    // Completion trims blanks and counts places, not signs: 000-000 has six zeros, so fourteen are
    // added to make twenty. A mask with more is not cut.
    EXPECT_EQ(PurposeSettings::completeMask(" 000-000 "), "000-000" + QString(14, '0'));
    EXPECT_EQ(PurposeSettings::completeMask(QString(21, '0')), QString(21, '0'));
    EXPECT_EQ(PurposeSettings::resetMask10(2024), QString(20, '0'));
    EXPECT_EQ(PurposeSettings::resetMask10(2015), PurposeSettings::kMask10);
}

TEST_F(Purpose, TheComposedText) {
    // Default settings break the article as 0110012-345; the mask from 2016 keeps its ten
    // characters together.
    PurposeSettings from2016;
    from2016.AP_Mask_10 = PurposeSettings::kMask10From2016;
    PurposeSettings vat18 = from2016;
    // A part in square brackets is dropped when its tag is empty: rate 18 has no decimals here, so
    // the comma goes too, while 18.5 gives 18,50.
    vat18.m_NDS_Templates =
        QStringLiteral("НДС <НДС_Процент_Ц>[,<НДС_Процент_К>]%=<НДС_Сумма_Ц>-<НДС_Сумма_К>");
    PurposeSettings vat16 = from2016;
    vat16.m_NDS_Templates = QStringLiteral("НДС [<НДС_Процент>%=]<НДС_Сумма_Ц>-<НДС_Сумма_К>");
    PurposeSettings kosgu = from2016;
    kosgu.AP_KBK_Templates =
        QStringLiteral("[(<Код цели>) ](<КБК> \"КОСГУ <КОСГУ>\" =<Сумма>[ л/с <Лицевой счёт>])");
    PurposeSettings unclosed = from2016;
    // The bracket is never closed, so it prints as plain text and the tags after it are still
    // filled in.
    unclosed.AP_KBK_Templates = QStringLiteral("<КБК>[-<Код цели>=<Сумма>");

    // Takes the inputs by value, so a change made for one row cannot reach another.
    const auto with = [](PurposeInputs in, auto change) {
        change(in);
        return in;
    };
    const struct {
        const char* name;
        PurposeInputs in;
        PurposeSettings settings;
        const char* purpose;
    } cases[] = {
        {"a target code, no account", expense("123"), from2016,
         "075-0701-0110012345-611-123=600,50 Оплата НДС нет"},
        {"an account, no target code", expense("", "03234643"), from2016,
         "075-0701-0110012345-611=600,50 л/с 03234643 Оплата НДС нет"},
        {"the mask of old before 2016", expense(), PurposeSettings{},
         "075-0701-0110012-345-611=600,50 Оплата НДС нет"},
        {"VAT with kopecks", with(expense(), [](auto& i) { i.vat = m(250.08); }), from2016,
         "075-0701-0110012345-611=600,50 Оплата НДС 250,08"},
        {"VAT in whole roubles", with(expense(), [](auto& i) { i.vat = m(250); }), from2016,
         "075-0701-0110012345-611=600,50 Оплата НДС 250"},
        {"rate 18 by the preset of whole percent",
         with(expense(), [](auto& i) { i.vat = m(100), i.rate = m(18); }), vat18,
         "075-0701-0110012345-611=600,50 Оплата НДС 18%=100-00"},
        {"rate 18.5 by the same preset",
         with(expense(), [](auto& i) { i.vat = m(100), i.rate = m(18.5); }), vat18,
         "075-0701-0110012345-611=600,50 Оплата НДС 18,50%=100-00"},
        {"rate 18 by the preset of percent with decimals",
         with(expense(), [](auto& i) { i.vat = m(100), i.rate = m(18); }), vat16,
         "075-0701-0110012345-611=600,50 Оплата НДС 18,00%=100-00"},
        {"a thousand without separator", with(expense(), [](auto& i) { i.sum = m(1234); }),
         from2016, "075-0701-0110012345-611=1234,00 Оплата НДС нет"},
        {"a zero sum", with(expense(), [](auto& i) { i.sum = Money(); }), from2016,
         "075-0701-0110012345-611=0,00 Оплата НДС нет"},
        {"the operation code tag", expense("5"), kosgu,
         "(5) (075-0701-0110012345-611 \"КОСГУ 241\" =600,50) Оплата НДС нет"},
        {"an income code takes its mask, no operation code",
         with(expense(),
              [](auto& i) {
                  // An income code has no operation code. The word before that tag stands outside
                  // brackets in the template, so it stays with a blank after it.
                  i.firstLine = PurposeLine{"18210102010011000110", "", "20"};
              }),
         kosgu, "(182 1 01 02010 01 1000 110 \"КОСГУ \" =600,50) Оплата НДС нет"},
        {"type 31",
         with(expense(),
              [](auto& i) {
                  i.firstLine = PurposeLine{"00001050201100000510", "", "31"};
              }),
         from2016, "000 01 05 02 01 10 0000 510=600,50 Оплата НДС нет"},
        {"type 32",
         with(expense(),
              [](auto& i) {
                  i.firstLine = PurposeLine{"00001050201100000510", "", "32"};
              }),
         from2016, "000 01 05 02 01 10 0000 510=600,50 Оплата НДС нет"},
        {"the codes switched off",
         with(expense(),
              [](auto& i) {
                  // Switching the codes off also removes the VAT part, which would otherwise read
                  // as no VAT.
                  i.ZR_Purpose_KBK = false;
                  i.m_numreestr = "R-1 ";
              }),
         from2016, "R-1  Оплата"},  // the prefix, the empty code part and a blank
        {"a VAT typed by hand adds no VAT part",
         with(expense(), [](auto& i) { i.m_Upd_NDS = false, i.vat = m(5); }), from2016,
         "075-0701-0110012345-611=600,50 Оплата"},
        {"a [ without ]", expense("9"), unclosed,
         "075-0701-0110012345-611[-9=600,50 Оплата НДС нет"},
        {"no first line", with(expense(), [](auto& i) { i.firstLine.reset(); }), from2016,
         "<unchanged>"},
        {"a line without a type", with(expense(), [](auto& i) { i.firstLine->type = ""; }),
         from2016, "<unchanged>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compose(c.in, c.settings), QString::fromUtf8(c.purpose)) << c.name;
    }
}

}  // namespace
}  // namespace vorn::treasury
