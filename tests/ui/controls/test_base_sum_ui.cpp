/*
 * Drives base_sum boxes with real key presses and checks when the typed text becomes the box's
 * number, how it is shown again and what a refusal leaves behind. A number is held as whole units
 * with a scale, so {150000, 2} is 1500,00. The amount is taken on Tab, on Enter or by
 * takeFocused(); a refusal shows a message, keeps the old number and leaves the focus in the box.
 * Expected messages are scripted before the keys that raise them. The tests share a window that
 * has to be active before focus can be given.
 */
#include "ui/controls/base_sum_ui.h"

#include "shell/services/public_vars.h"
#include "shell/shell_fixture.h"
#include "support/testsupport.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace vorn;
using namespace vorn::controls;

namespace {

class AmountBox : public test::ShellFixture {
protected:
    void show() {
        window.show();
        window.activateWindow();
        // Focus events reach a widget when its window is active, so the tests wait for that before
        // they call setFocus(). A failure here is recorded and ends show(), not the test that
        // called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    // Declared after window because it is built on it. The window owns the layout and the boxes
    // made with it as parent, so no test deletes them.
    QVBoxLayout* layout = new QVBoxLayout(&window);
};

TEST_F(AmountBox, AnAmountIsTypedShownAndRemembered) {
    auto* sum = new base_sum(admParameters, ui, &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(sum);
    layout->addWidget(other);
    EXPECT_EQ(sum->input_mask(), kAmountMask);
    EXPECT_EQ(sum->money(), Money());
    EXPECT_EQ(sum->text().trimmed(), "0,00");
    sum->setValue({150000, 2});
    show();
    sum->setFocus();
    QCoreApplication::processEvents();  // the whole text is selected after the focus
    EXPECT_EQ(sum->gotfocus_value(), (ScaledNumber{150000, 2}));
    EXPECT_EQ(sum->selectedText(), sum->text());
    // The text is selected at this point, so the first key replaces it; otherwise the digits would
    // be added to the old amount.
    QTest::keyClicks(sum, "1234,56");
    EXPECT_EQ(sum->text(), "1234,56");
    QTest::keyClick(sum, Qt::Key_Tab);
    EXPECT_EQ(sum->money(), Money::fromUnits(123456));
    EXPECT_EQ(sum->text().trimmed(), "1 234,56");
    // Leaving the box puts the remembered value back to the null value, so it describes the number
    // at focus just while the focus lasts.
    EXPECT_EQ(sum->gotfocus_value(), sum->save_null_value());
}

TEST_F(AmountBox, TheNullValueGivesTheScaleAndResetsTheMask) {
    base_sum quantity(admParameters, ui);
    // The null value comes first and the mask second, as setting the null value resets the mask.
    // At scale 3 the 2500 units are 2,500.
    quantity.set_null_value(shell::m_nullk);
    quantity.set_inputmask(kQuantityMask);
    quantity.setValue({2500, 3});
    EXPECT_EQ(quantity.text().trimmed(), "2,500");
    EXPECT_EQ(quantity.quantity(), Quantity::fromUnits(2500));

    // In the other order the amount mask wins: set_null_value resets it.
    base_sum wrong(admParameters, ui);
    wrong.set_inputmask(kQuantityMask);
    wrong.set_null_value(shell::m_nullk);
    EXPECT_EQ(wrong.input_mask(), kAmountMask);
    // 2,675 at scale 3 meets a mask with two decimals and is shown rounded, as 2,68.
    wrong.setValue({2675, 3});
    EXPECT_EQ(wrong.text().trimmed(), "2,68");

    base_sum whole(admParameters, ui);
    whole.set_null_value(shell::m_null0);
    whole.set_inputmask(kWholeMask);
    whole.setValue({42, 0});
    // Compared without trimming: the text is padded on the left to the four places of the mask.
    EXPECT_EQ(whole.text(), "  42");
}

// Types as the keyboard does, letters of any alphabet included.
void typeText(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(box, char(c.unicode()));
        } else {
            // QTest::keyClick takes a plain char, which cannot carry a Cyrillic letter such as the
            // one in "12р". The letter goes in as the text of a key press made by hand, which is
            // what a line edit inserts.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &press);
        }
    }
}

// One row of typing and its outcome. Where both signs occur, the last one is the decimal mark:
// "12.345,67" and "12,345.67" both give 1234567 units at scale 2. A sign that occurs once is the
// decimal mark too, so "12,345" has three decimals and is refused by a mask with two. Units follow
// the mask's scale: "1.234,567" is also 1234567, but at scale 3.
struct TypedCase {
    const char* mask;
    const char* typed;
    std::optional<std::int64_t> units;  // taken, at the box's scale; nothing: refused
    const char* message = "";           // a part of the refusal's message
};

// Twelve places before the point: 999999999999,99 still fits, while a 1 with fifteen zeros does
// not.
const char* const kAmountBox = "999 999 999 999.99";

// What a user types into the box, left by Tab: taken exactly, and so read by the host when
// the editing finishes, or refused with a message while the box keeps the focus and its number.
const TypedCase kTyped[] = {
    {kAmountBox, "12 345,67", 1234567},
    {kAmountBox, "12345.67", 1234567},
    {kAmountBox, "12.345,67", 1234567},
    {kAmountBox, "12,345.67", 1234567},
    {kAmountBox, "999999999999,99", 99999999999999},
    {kAmountBox, "-5", -500},
    {kAmountBox, "0,1", 10},
    {kAmountBox, "1000000000000000", std::nullopt, "не помещается"},
    {kAmountBox, "12,345", std::nullopt, "после запятой"},
    {kAmountBox, "12.34.5", std::nullopt, "разряды"},
    {kAmountBox, "12р", std::nullopt, "не число"},
    {kAmountBox, "1e5", std::nullopt, "не число"},
    {"999 999 999.999", "1.234,567", 1234567},
    {"999 999 999.999", "1,2345", std::nullopt, "после запятой"},
    {"9999", "1,5", std::nullopt, "целое"},
};

TEST_F(AmountBox, ATypedAmountIsTakenWholeOrRefusedWithItsMessage) {
    auto* sum = new base_sum(admParameters, ui, &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(sum);
    layout->addWidget(other);
    // A host follows the number as the editing finishes.
    std::optional<ScaledNumber> finished;
    QObject::connect(sum, &QLineEdit::editingFinished, [&] { finished = sum->value(); });
    show();
    for (const auto& c : kTyped) {
        SCOPED_TRACE(c.typed);
        finished.reset();
        const QString mask = QString::fromLatin1(c.mask);
        const NumberMask m(mask);
        // The order matters: set_null_value() resets the mask, so the row's own mask is set after
        // it. The scale comes from that mask, for instance 2 for an amount and 0 for "9999".
        sum->set_null_value(ScaledNumber{0, m.decimals()});
        sum->set_inputmask(mask);
        // A known old number for a refusal to fall back on: 7 becomes 700 units at scale 2 and
        // 7000 at scale 3.
        sum->setValue({7, 0});
        const QString before = sum->text();
        sum->setFocus();
        QCoreApplication::processEvents();
        test::ScriptedAnswers answers;
        if (!c.units) {
            answers.expect(QString::fromUtf8(c.message));
        }
        typeText(sum, QString::fromUtf8(c.typed));
        QTest::keyClick(sum, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (c.units) {
            EXPECT_EQ(sum->value(), (ScaledNumber{*c.units, m.decimals()}));
            EXPECT_EQ(sum->text(), m.display(sum->value()));
            // finished is emptied for each row, so this fails both when the signal does not come
            // and when it comes before the number is taken.
            EXPECT_EQ(finished, sum->value()) << "the host read the number before it was taken";
            EXPECT_TRUE(other->hasFocus());
        } else {
            EXPECT_EQ(sum->value(), (ScaledNumber{7, 0}.rescaled(m.decimals())));
            EXPECT_EQ(sum->text(), QString::fromUtf8(c.typed)) << "the text stays to be mended";
            EXPECT_TRUE(sum->hasFocus());
            // Escape from the mistake: the old number typed back is taken.
            sum->setText(before);
        }
        EXPECT_TRUE(answers.finished()) << answers.pending().join(u"; ").toStdString();
        // Moves the focus away so that the next row starts with a real focus-in. After a refusal
        // this passes without a message because the old text has been put back.
        other->setFocus();
        QCoreApplication::processEvents();
    }
}

TEST_F(AmountBox, AfterARefusalTheMendedAmountIsTakenAndTheFocusMovesOn) {
    auto* sum = new base_sum(admParameters, ui, &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(sum);
    layout->addWidget(other);
    show();
    sum->setFocus();
    QCoreApplication::processEvents();
    {
        // The script lives just for the refusal; the mended amount below is typed with no message
        // expected.
        test::ScriptedAnswers answers;
        answers.expect(QStringLiteral("не помещается"));
        QTest::keyClicks(sum, "1000000000000000");
        QTest::keyClick(sum, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(sum->hasFocus());
    }
    // The refused text is still in the box, so it is selected for the new typing to replace it.
    sum->selectAll();
    QTest::keyClicks(sum, "12.345,67");
    QTest::keyClick(sum, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(sum->money(), Money::fromUnits(1234567));
    EXPECT_EQ(sum->text().trimmed(), "12 345,67");
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(AmountBox, EnterReadsTheAmountAndARefusalKeepsTheFocus) {
    auto* sum = new base_sum(admParameters, ui, &window);
    layout->addWidget(sum);
    show();
    sum->setFocus();
    QCoreApplication::processEvents();
    {
        test::ScriptedAnswers answers;
        answers.expect(QStringLiteral("не помещается"));
        QTest::keyClicks(sum, "10000000000000");
        QTest::keyClick(sum, Qt::Key_Return);
        // No events are processed after the key: the refusal has run its course by the time
        // keyClick returns.
        EXPECT_EQ(sum->money(), Money());
        EXPECT_TRUE(sum->hasFocus());
    }
    sum->selectAll();
    QTest::keyClicks(sum, "1.000.000,01");
    QTest::keyClick(sum, Qt::Key_Return);
    EXPECT_EQ(sum->money(), Money::fromUnits(100000001));
    EXPECT_EQ(sum->text().trimmed(), "1 000 000,01");
}

}  // namespace

namespace {

// Enter in a dialog also presses its default button: a refused amount must not let that
// button read the number the box had before.
TEST_F(AmountBox, EnterOnARefusedAmountPressesNoButtonOfItsDialog) {
    QDialog dialog;
    auto* lay = new QVBoxLayout(&dialog);
    auto* sum = new base_sum(admParameters, ui, &dialog);
    auto* ok = new QPushButton(QStringLiteral("запись"), &dialog);
    lay->addWidget(sum);
    lay->addWidget(ok);
    std::vector<Money> saved;
    // Records what a save would read at the moment of the click, which shows whether the amount
    // was taken before the button was pressed.
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { saved.push_back(sum->money()); });
    ok->setDefault(true);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    sum->setFocus();
    QCoreApplication::processEvents();
    {
        test::ScriptedAnswers answers;
        answers.expect(QStringLiteral("не помещается"));
        QTest::keyClicks(sum, "10000000000000");
        QTest::keyClick(sum, Qt::Key_Return);
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_TRUE(saved.empty());
    sum->selectAll();
    QTest::keyClicks(sum, "1 500,25");
    QTest::keyClick(sum, Qt::Key_Return);
    // One Enter does both things in order: it takes 1 500,25 as 150025 units, then presses the
    // default button once.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], Money::fromUnits(150025));
}

}  // namespace

namespace {

// The focus taken away without the box being left (its window lost the activation while the
// refusal was shown): a save still reads what the box holds, or is stopped by its refusal.
TEST_F(AmountBox, ASaveReadsABoxThatLostTheFocusWithoutLeaving) {
    auto* sum = new base_sum(admParameters, ui, &window);
    auto* nds = new base_sum(admParameters, ui, &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(sum);
    layout->addWidget(nds);
    layout->addWidget(other);
    show();
    sum->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(sum, "10000000000000");
    // With this reason the focus goes but the box does not count as left, so the typed text stays
    // in it, not yet taken or refused.
    other->setFocus(Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
    {
        test::ScriptedAnswers answers;
        answers.expect(QStringLiteral("не помещается"));
        // False tells the caller to stop its save: the pending text was refused, though another
        // widget has the focus by now.
        EXPECT_FALSE(base_sum::takeFocused(window));
        EXPECT_TRUE(answers.finished());
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(sum->hasFocus());
    EXPECT_EQ(sum->money(), Money());

    sum->selectAll();
    QTest::keyClicks(sum, "2 000,50");
    other->setFocus(Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(base_sum::takeFocused(window));
    EXPECT_EQ(sum->money(), Money::fromUnits(200050));
    // The neighbouring box was not typed into and keeps its zero, so takeFocused() read the right
    // box.
    EXPECT_EQ(nds->money(), Money());
    EXPECT_EQ(nds->text().trimmed(), "0,00");
}

}  // namespace
