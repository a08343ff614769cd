#include "ledger_test.h"

#include "support/peer.h"

#include <functional>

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

TEST_F(TwoWorkstations, GroupingReplacesNothingAnotherWorkstationStoredSinceTheLoad) {
    struct Case {
        const char* what;
        std::function<void(std::int64_t a)> elsewhere;
        const char* stored;  // account, debit and credit of every row afterwards
    };
    const Case cases[] = {
        {"a row added to the month",
         [this](std::int64_t) {
             bal({"205 21 560", 75});
         },
         "101 11 310 0 40|101 11 310 100 0|205 21 560 75 0"},
        {"a row's sum changed",
         [this](std::int64_t a) {
             ASSERT_TRUE(db->exec(u"UPDATE ostatb SET sumd = 90 WHERE c_tab = ?", {a}));
         },
         "101 11 310 0 40|101 11 310 90 0"},
        {"a row moved to another budget kind",
         [this](std::int64_t a) {
             ASSERT_TRUE(db->exec(u"UPDATE ostatb SET vidb = '2' WHERE c_tab = ?", {a}));
         },
         "101 11 310 0 40|101 11 310 100 0"},
        {"a row deleted",
         [this](std::int64_t a) {
             ASSERT_TRUE(db->exec(u"DELETE FROM ostatb WHERE c_tab = ?", {a}));
         },
         "101 11 310 0 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(u"DELETE FROM ostatb"));
        const auto a = bal({"101 11 310", 100});
        bal({"101 11 310", 0, 40});
        auto mine = editor();
        ASSERT_TRUE(mine->cmdEnableGrid());
        c.elsewhere(a);
        answers.expect("Сгруппировать", ui::kAnswerYes)
            .expect("ОТМЕНА ГРУППИРОВКИ", ui::kAnswerYes)
            .expect("изменены или удалены на другом рабочем месте");
        EXPECT_FALSE(mine->cmdGroupBy());
        QStringList stored;
        const auto rows = db->query(u"SELECT sch, sumd, sumk FROM ostatb ORDER BY sch, sumd, sumk");
        ASSERT_TRUE(rows);
        for (const db::Row& r : *rows) {
            stored << QStringLiteral("%1 %2 %3")
                          .arg(r[0].text(), r[1].money().toString(), r[2].money().toString())
                          .replace(QStringLiteral(".00"), QString());
        }
        EXPECT_EQ(stored.join(u'|').toStdString(), c.stored);
        // The edit copy stays, so that nothing typed into it is lost.
        EXPECT_TRUE(mine->editMode());
        answers.expect("Сохранить изменения ???", ui::kAnswerNo);
        ASSERT_TRUE(mine->cmdEnableGrid());
    }
}

}  // namespace
}  // namespace vorn::test
