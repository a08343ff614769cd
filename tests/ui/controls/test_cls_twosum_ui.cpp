#include "ui/controls/cls_twosum_ui.h"

#include "shell/shell_fixture.h"
#include "ui/controls/base_sum_ui.h"

#include <QLabel>

using namespace vorn;
using namespace vorn::controls;

namespace {

using TwoSums = test::ShellFixture;

QColor disabledBase(const QWidget* w) {
    return w->palette().color(QPalette::Disabled, QPalette::Base);
}

TEST_F(TwoSums, TheSignSaysWhetherTheTotalsAgree) {
    struct Case {
        const char* first;
        const char* second;
        bool agree;
    } cases[] = {
        {"0", "0", false},  // nothing to agree on
        {"1500.50", "1500.50", true},
        {"1500.50", "1500.51", false},  // one kopeck
        {"0", "12.00", false},
        {"-3.10", "-3.10", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        cls_twosum sums(admParameters, ui);
        const QColor before = disabledBase(sums.Base_sum1);
        sums.set_sum1(*Money::parse(QString::fromLatin1(c.first)));
        sums.set_sum2(*Money::parse(QString::fromLatin1(c.second)));
        // Before the host asks, neither sign is shown and the boxes keep their colours.
        EXPECT_TRUE(sums.imgYes->isHidden());
        EXPECT_TRUE(sums.imgNo->isHidden());
        EXPECT_EQ(disabledBase(sums.Base_sum2), before);
        sums.check_equals();
        EXPECT_EQ(sums.imgYes->isHidden(), !c.agree);
        EXPECT_EQ(sums.imgNo->isHidden(), c.agree);
        const QColor colour = c.agree ? cls_twosum::kAgreeing : cls_twosum::kDisagreeing;
        EXPECT_EQ(disabledBase(sums.Base_sum1), colour);
        EXPECT_EQ(disabledBase(sums.Base_sum2), colour);
        EXPECT_EQ(sums.get_sum1(), *Money::parse(QString::fromLatin1(c.first)));
        EXPECT_FALSE(sums.Base_sum1->isEnabled());
        EXPECT_FALSE(sums.Base_sum2->focusPolicy() & Qt::TabFocus);
    }
}

}  // namespace
