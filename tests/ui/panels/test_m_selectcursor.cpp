#include "ui/panels/m_selectcursor.h"

#include "shell/services/org_keys.h"
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::panels;

namespace {

// Schedules, the first of them with an empty code (the "none" row of some dictionaries).
class SelectCombo : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            CREATE TABLE schedules (c_tab INTEGER PRIMARY KEY, kod TEXT, im TEXT);
            INSERT INTO schedules VALUES (1, '', 'нет'), (5, '5/2', 'пятидневка'),
                                         (6, '6/1', 'шестидневка');
        )"));
        // The lambda reads from on each call, so a test can change which rows the next run of the
        // query lists.
        combo.m_cSelect = [this] {
            return BoundSql{
                "kod AS Kod, im, c_tab AS ID FROM schedules WHERE c_tab >= ? "
                "ORDER BY c_tab",
                {from}};
        };
        combo.onChange = [this] { ++changes; };
    }

    shell::OrgKeys oorg{*db};
    SelectCursorState combo{*db, oorg};
    int from = 0;
    int changes = 0;
};

TEST_F(SelectCombo, IsNotMadeWithoutANameOrAQuery) {
    // This state has no m_cSelect, so Init refuses whatever name it is given.
    SelectCursorState other(*db, oorg);
    EXPECT_FALSE(other.Init(5, "cmbSchedule"));
    EXPECT_FALSE(other.Init(5, ""));
    ASSERT_TRUE(combo.Init(5, "cmbSchedule"));
    EXPECT_EQ(combo.m_cNameCursor, "cmbSchedule_0");
    EXPECT_EQ(combo.comboValue(), "5/2");
    EXPECT_EQ(combo.m_getcurid(), 5);
}

TEST_F(SelectCombo, AnIdTheListLacksKeepsTheRowChosenBefore) {
    combo.Init(6, "cmb");
    // Init's own change calls are dropped, so the count below belongs to m_update alone.
    changes = 0;
    combo.m_update(99);
    EXPECT_EQ(combo.m_getcurid(), 6);
    // The hook runs even though the chosen row stayed the same.
    EXPECT_EQ(changes, 1);
    combo.m_update("6");  // not a number: -1
    EXPECT_EQ(combo.m_getcurid(), 6);
}

TEST_F(SelectCombo, WithNothingToKeepTheComboIsEmptyButAnEmptyCodeCountsAsChosen) {
    // Starting at id 5 leaves out the row with the blank code, so the empty combo matches no row.
    from = 5;
    combo.Init(-1, "cmb");
    EXPECT_EQ(combo.comboValue(), "");
    EXPECT_EQ(combo.m_getcurid(), -1);
    from = 0;
    // The list now includes row 1. Id 99 is missing, but the empty combo value equals that row's
    // blank code, so row 1 counts as the choice.
    combo.m_update(99);
    EXPECT_EQ(combo.currentRecno(), 1);
    EXPECT_EQ(combo.m_getcurid(), 1);  // the first row, whose code is empty
}

TEST_F(SelectCombo, ClearingEmptiesTheValueAndKeepsTheCursorsRow) {
    combo.Init(6, "cmb");
    combo.clear();
    EXPECT_EQ(combo.m_getcurid(), -1);
    // Id 6 is the third row. The cursor stays there while the emptied value no longer equals
    // '6/1', which is why the id reads -1.
    EXPECT_EQ(combo.currentRecno(), 3);
    combo.chosen(1);
    combo.clear();
    EXPECT_EQ(combo.m_getcurid(), 1);  // the current row's code is empty
}

TEST_F(SelectCombo, TheEditFormsSavedRowBecomesTheChoiceAndGReturnIsPutBack) {
    combo.Init(5, "cmb");
    vars.G_Return = 33;
    QString seen;
    selectEditClick(combo, vars, [&](const QString& cursor) -> std::optional<int> {
        seen = cursor;
        // The row is added while the form is open, so the combo can find id 7 only by running its
        // query again.
        db->exec(u"INSERT INTO schedules VALUES (7, '4/3', 'четырёхдневка')");
        return 7;
    });
    EXPECT_EQ(seen, combo.cursorName());
    EXPECT_EQ(combo.comboValue(), "4/3");
    EXPECT_EQ(combo.m_getcurid(), 7);
    EXPECT_EQ(vars.G_Return, 33);
    // An answer of -1 leaves the choice at 7, and G_Return is restored in this case as well.
    selectEditClick(combo, vars, [](const QString&) -> std::optional<int> { return -1; });
    EXPECT_EQ(combo.m_getcurid(), 7);
    EXPECT_EQ(vars.G_Return, 33);
}

}  // namespace
