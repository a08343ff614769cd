#include "ui/controls/base_sum_ui.h"

#include "shell/services/public_vars.h"
#include "shell/shell_fixture.h"

#include <QLineEdit>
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
};

TEST_F(AmountBox, AnAmountIsTypedShownAndRemembered) {
    auto* sum = new base_sum(admParameters, &window);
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
    QTest::keyClicks(sum, "1234,56");
    QTest::keyClicks(sum, "x7");  // refused by the mask: no letter, no third decimal
    EXPECT_EQ(sum->text(), "1234,56");
    QTest::keyClick(sum, Qt::Key_Tab);
    EXPECT_EQ(sum->money(), Money::fromUnits(123456));
    EXPECT_EQ(sum->text().trimmed(), "1 234,56");
    EXPECT_EQ(sum->gotfocus_value(), sum->save_null_value());
}

TEST_F(AmountBox, TheNullValueGivesTheScaleAndResetsTheMask) {
    base_sum quantity(admParameters);
    quantity.set_null_value(shell::m_nullk);
    quantity.set_inputmask(kQuantityMask);
    quantity.setValue({2500, 3});
    EXPECT_EQ(quantity.text().trimmed(), "2,500");
    EXPECT_EQ(quantity.quantity(), Quantity::fromUnits(2500));

    // In the other order the amount mask wins: set_null_value resets it.
    base_sum wrong(admParameters);
    wrong.set_inputmask(kQuantityMask);
    wrong.set_null_value(shell::m_nullk);
    EXPECT_EQ(wrong.input_mask(), kAmountMask);
    wrong.setValue({2675, 3});
    EXPECT_EQ(wrong.text().trimmed(), "2,68");

    base_sum whole(admParameters);
    whole.set_null_value(shell::m_null0);
    whole.set_inputmask(kWholeMask);
    whole.setValue({42, 0});
    EXPECT_EQ(whole.text(), "  42");
}

}  // namespace
