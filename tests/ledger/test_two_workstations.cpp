#include "ledger_test.h"

#include "support/peer.h"

namespace vorn::test {
namespace {

class TwoWorkstations : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        ASSERT_EQ(other.ask("open " + db->folder()), "ok");
    }
    Peer other{QStringLiteral(LEDGER_PEER_PATH)};
};

TEST_F(TwoWorkstations, TheSecondSaveOfOneRowReportsTheOthersChangeAndKeepsIt) {
    const auto a = bal({"101 11 310", 100});
    const auto b = bal({"205 21 560", 10});
    db->setBusyTimeout(10000);
    // Both open the month for editing.
    auto mine = editor();
    ASSERT_TRUE(mine->cmdEnableGrid());
    ASSERT_EQ(other.ask("edit"), "ok");
    ASSERT_EQ(other.ask("count"), "ok 2 5 2024");
    ASSERT_EQ(other.ask(QStringLiteral("sum %1 150").arg(a)), "ok");
    ASSERT_EQ(other.ask("save"), "ok");
    ASSERT_EQ(other.ask("messages"), "ok Сохранить изменения ???");
    // This one changes the same row and another one.
    ASSERT_TRUE(mine->setCell(0, "sumd", "120"));
    ASSERT_TRUE(mine->setCell(1, "sumd", "20"));
    answers.expect("Сохранить изменения ???", ui::kAnswerYes)
        .expect(
            "Строки остатков по счетам 101 11 310 изменены или удалены на другом рабочем месте");
    ASSERT_TRUE(mine->cmdEnableGrid());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE c_tab = ? AND sumd = 150", {a}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE c_tab = ? AND sumd = 20", {b}), 1);
    // The list shows what is stored now.
    EXPECT_EQ(mine->cursor_ostatb()[0].sumd, Money::fromWhole(150));
}

TEST_F(TwoWorkstations, ARowDeletedElsewhereStaysDeleted) {
    const auto a = bal({"101 11 310", 100});
    auto mine = editor();
    ASSERT_TRUE(mine->cmdEnableGrid());
    ASSERT_TRUE(mine->setCell(0, "sumd", "120"));
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatb WHERE c_tab = ?", {a}));
    answers.expect("Сохранить изменения ???", ui::kAnswerYes).expect("изменены или удалены");
    ASSERT_TRUE(mine->cmdEnableGrid());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 0);
}

}  // namespace
}  // namespace vorn::test
