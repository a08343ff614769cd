// The window of the movement on the accounts under two masks: its schemes and switches, the
// ticks with their sums, the columns a computation shows and the colours of its rows.

#include "ledger/form_dvi_on_sch.h"
#include "statement_fixture.h"

namespace vorn::test {
namespace {

using namespace ledger;

int switchNamed(const char* box) {
    for (int i = 0; i < kMovementSwitchCount; ++i) {
        if (QLatin1String(kMovementSwitches[i].box) == QLatin1String(box)) {
            return i;
        }
    }
    return -1;
}

TEST(FormDviOnSch, SchemesAndTheirSwitches) {
    form_dvi_on_sch f;
    // The opening state: "по документам", every switch but the difference, boxes disabled.
    EXPECT_EQ(f.scheme(), 1);
    EXPECT_FALSE(f.boxesEnabled());
    for (int i = 0; i < kMovementSwitchCount; ++i) {
        EXPECT_EQ(f.switchOn(i), i != switchNamed("chkRazn")) << kMovementSwitches[i].box;
    }
    // Labels are dead outside "свободная".
    f.labelClick(switchNamed("chkSchD"));
    f.boxClick(switchNamed("chkSchD"));
    EXPECT_TRUE(f.switchOn(switchNamed("chkSchD")));

    f.opt_click(3);
    EXPECT_TRUE(f.boxesEnabled());
    for (int i = 0; i < kMovementSwitchCount; ++i) {
        EXPECT_FALSE(f.switchOn(i)) << kMovementSwitches[i].box;
    }
    f.labelClick(switchNamed("chkSchD"));
    f.labelClick(switchNamed("chkKoran2"));  // no label: only its box turns it
    EXPECT_TRUE(f.switchOn(switchNamed("chkSchD")));
    EXPECT_FALSE(f.switchOn(switchNamed("chkKoran2")));
    f.boxClick(switchNamed("chkKoran2"));
    EXPECT_TRUE(f.switchOn(switchNamed("chkKoran2")));
    // The scheme in force chosen again keeps the user's switches.
    f.opt_click(3);
    EXPECT_TRUE(f.switchOn(switchNamed("chkSchD")));

    f.opt_click(2);
    EXPECT_FALSE(f.boxesEnabled());
    for (const char* on :
         {"chkRazdel", "chkPodrazd", "chkStat", "chkCstat", "chkVrash", "chkRazn"}) {
        EXPECT_TRUE(f.switchOn(switchNamed(on))) << on;
    }
    EXPECT_FALSE(f.switchOn(switchNamed("chkSchD")));
    MovementChoice c;
    f.applyTo(c);
    EXPECT_EQ(c.scheme, MovementScheme::BySections);
}

TEST(FormDviOnSch, TicksHeaderAndHiddenTotals) {
    TickedRows t;
    t.reset({{Money::fromUnits(100), {}, true},
             {Money::fromUnits(250), Money::fromUnits(5), true},
             {Money::fromUnits(350), Money::fromUnits(5), false}});
    t.tick(2, true);  // a summary row by hand
    EXPECT_EQ(t.sumd(), Money::fromUnits(350));
    t.header();
    EXPECT_TRUE(t.selectAll());
    EXPECT_EQ(t.sumd(), Money::fromUnits(700));
    EXPECT_EQ(t.sumk(), Money::fromUnits(10));
    t.header();  // unticks the detail rows only
    EXPECT_TRUE(t.rows()[2].checked);
    EXPECT_EQ(t.sumd(), Money::fromUnits(350));
    t.tick(0, true);
    t.hideTotals(true);
    EXPECT_FALSE(t.visible(2));
    EXPECT_TRUE(t.visible(0));
    EXPECT_EQ(t.sumd(), Money::fromUnits(450));  // the hidden ticked row still counts
    t.tick(0, true);                             // ticking a ticked row adds nothing
    EXPECT_EQ(t.sumd(), Money::fromUnits(450));
}

TEST(FormDviOnSch, ComputationClearsTicksAndShowsItsColumns) {
    Books b;
    b.balance("201 11 510", 1000, 0);
    b.posting(QDate(Books::kYear, 3, 5), {"201 11 510", "304 06 730", 200});
    form_dvi_on_sch f;
    for (int c = 0; c < kMovementColumnCount; ++c) {
        EXPECT_TRUE(f.columnShown(c)) << kMovementColumns[c].header;
    }
    MovementChoice c;
    c.debitMask = c.creditMask = QStringLiteral("201 11 000");
    c.from = QDate(Books::kYear, 3, 1);
    c.to = QDate(Books::kYear, 3, 31);
    c.balanceDate = QDate(Books::kYear, 1, 1);
    c.kinds = {QStringLiteral("1")};
    ASSERT_TRUE(f.compute(*b.db, c));
    f.ticks().header();
    EXPECT_EQ(f.ticks().sumd(), Money::fromUnits(120000));
    f.opt_click(2);
    ASSERT_TRUE(f.compute(*b.db, c));
    EXPECT_FALSE(f.ticks().selectAll());
    EXPECT_EQ(f.ticks().sumd(), Money{});
    for (const auto& r : f.ticks().rows()) {
        EXPECT_FALSE(r.checked);
    }
    // By sections: the classification and the difference, never the documents.
    std::vector<QString> shown;
    for (int col = 0; col < kMovementColumnCount; ++col) {
        if (f.columnShown(col)) {
            shown.push_back(QString::fromUtf8(kMovementColumns[col].header));
        }
    }
    EXPECT_EQ(shown, (std::vector<QString>{"v", "Адм", "Раздел", "Подразд-е", "ЭКР", "КЦСР", "КВР",
                                           "Сумма Д", "Сумма К", "разница"}));
}

TEST(FormDviOnSch, RowColours) {
    EXPECT_EQ(movementRowColour(2, true), 0x9CF8F8u);
    EXPECT_EQ(movementRowColour(2, false), 0xCCCCFFu);
    EXPECT_EQ(movementRowColour(3, false), 0xFFDCFFu);
    EXPECT_EQ(movementRowColour(4, false), 0xFFBCFFu);
    EXPECT_EQ(movementRowColour(0, false), 0xF0F0F0u);
}

}  // namespace
}  // namespace vorn::test
