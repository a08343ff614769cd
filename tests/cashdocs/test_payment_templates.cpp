/*
 * Checks how an amount is written into a payment's purpose text and how a template gets its name.
 * The amount cases are a plain table run through one call. The naming tests replace the two things
 * a user would do: a scripted dialog supplies the typed names, and scripted answers take the
 * messages. The text in `last` passes from one call to the next, so the order of the steps in a
 * test matters.
 */
#include "cashdocs/payment/payment_templates.h"
#include "documents/editor_fixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::writeAmount;

// The character after the old figures decides the form: 123.45 over "0-00" gives "123-45", over
// "5.5" 7.05 gives "7.05", and over "0" followed by a blank only the roubles, 123. With no figures
// after the sign the text stays as it was.
TEST(AmountInPurpose, TheFiguresAfterTheFirstEqualsSignTakeTheAmount) {
    const struct {
        const char* purpose;
        double amount;
        const char* written;
    } cases[] = {
        {"Оплата =0-00 руб.", 123.45, "Оплата =123-45 руб."},
        {"Оплата =0-00 руб.", 100.10, "Оплата =100-10 руб."},
        {"Оплата =0-00 руб.", 0, "Оплата =0-00 руб."},
        {"Сумма =0 рублей", 123.45, "Сумма =123 рублей"},
        {"Сумма = рублей", 123.45, "Сумма = рублей"},
        {"Без суммы", 123.45, "Без суммы"},
        {"=5.5", 7.05, "=7.05"},
        {"a=1=2", 3, "a=3=00"},  // the second sign is the separator
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeAmount(c.purpose, Money::fromDouble(c.amount)), c.written) << c.purpose;
    }
}

class TemplateNaming : public EditorDatabase {
protected:
    // The name dialog answering from a list; each opening notes what it showed.
    std::function<std::optional<QString>(const QString&)> dialog(
        std::vector<std::optional<QString>> typed) {
        // The position lives in the closure, so each call of dialog() starts its list anew; once
        // the list runs out, the answer is the empty one of Esc.
        return [this, typed, i = std::size_t(0)](const QString& s) mutable {
            shown << s;
            return i < typed.size() ? typed[i++] : std::nullopt;
        };
    }
    QStringList shown;
    ScriptedAnswers answers;
};

TEST_F(TemplateNaming, EmptyNamesDuplicatesAndEsc) {
    auto none = [](const QString&) { return false; };
    auto taken = [](const QString& n) { return n == u"Налог"; };
    QString last;
    answers.expect("Ничего не введено.");
    EXPECT_FALSE(cashdocs::nameTemplate(answers, last, dialog({QString("  ")}), none));

    last = "Старое";
    shown.clear();
    answers.expect("Введите хоть что-нибудь.");
    auto n = cashdocs::nameTemplate(answers, last, dialog({QString(""), QString(" Новое ")}), none);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name, "Новое");
    EXPECT_FALSE(n->overwrite);
    EXPECT_EQ(shown, QStringList({"Старое", ""}));

    shown.clear();
    answers.expect("Такое Наименование уже существует.", ui::kAnswerNo);
    answers.expect("Такое Наименование уже существует.", ui::kAnswerYes);
    // The second name matches only once its leading blank is trimmed, so the question comes twice:
    // No reopens the dialog, Yes returns the name with overwrite set.
    n = cashdocs::nameTemplate(answers, last, dialog({QString("Налог"), QString(" Налог")}), taken);
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->overwrite);
    EXPECT_EQ(shown, QStringList({" Новое ", "Налог"}));  // the typed name shown again

    EXPECT_FALSE(cashdocs::nameTemplate(answers, last, dialog({std::nullopt}), none));
}

// A name longer than the column is refused with a word and asked again on the text typed,
// not stored cut; a name of the full width, blanks around it aside, passes.
TEST_F(TemplateNaming, ANameLongerThanTheColumnIsAskedAgain) {
    auto none = [](const QString&) { return false; };
    const QString full(254, QChar(u'я'));
    const QString longer = full + u'ю';
    // No name is taken here, so the length rule must give the same result in both duplicate modes.
    for (auto duplicate :
         {cashdocs::DuplicateName::OfferOverwrite, cashdocs::DuplicateName::AskAgain}) {
        QString last;
        shown.clear();
        answers.expect("Имя шаблона не может быть длиннее 254 знаков.");
        // The second answer is 256 characters as typed but 254 once trimmed.
        auto n = cashdocs::nameTemplate(answers, last, dialog({longer, " " + full + " "}), none,
                                        duplicate);
        ASSERT_TRUE(answers.finished());
        ASSERT_TRUE(n);
        EXPECT_EQ(n->name, full);
        EXPECT_EQ(shown, QStringList({"", longer}));
        EXPECT_EQ(answers.shown().back().caption, " Внимание");
    }
}

}  // namespace
}  // namespace vorn::test
