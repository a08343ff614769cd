#include "ledger_test.h"

#include "ledger/form_ostatb_perenos.h"

namespace vorn::test {
namespace {

using ledger::form_ostatb_perenos;

class Move : public LedgerTest {
protected:
    static QStringList accounts(const std::vector<ledger::BalanceRow>& rows) {
        QStringList out;
        for (const auto& r : rows) {
            out << r.sch;
        }
        return out;
    }
};

TEST_F(Move, OpensOnTheMonthAfterTheWorkingDateAndJanuaryNeedsAnApply) {
    bal({"101 11 310", 100});
    bal({"205 21 560", 10, 0, "1", 4});
    form_ostatb_perenos f(*session);
    f.Init();
    EXPECT_EQ(f.month, 4);
    EXPECT_EQ(accounts(f.cursor_ostatb2()), QStringList{"205 21 560"});
    EXPECT_TRUE(f.cursor_ostatb1().empty());
    f.month = 1;
    EXPECT_EQ(accounts(f.cursor_ostatb2()), QStringList{"205 21 560"});
    f.apply();
    EXPECT_EQ(accounts(f.cursor_ostatb2()), QStringList{"101 11 310"});
}

TEST_F(Move, ChoosingAndUnchoosingCarryRowsBetweenTheGridsAndApplyBringsThemBack) {
    for (const char* sch : {"101 11 310", "205 21 560", "302 26 730"}) {
        bal({sch, 10, 0, "1", 4});
    }
    form_ostatb_perenos f(*session);
    f.Init();
    f.currentOffered = 2;
    ASSERT_TRUE(f.choose());
    // The upper grid stands on its last row, now that it has fewer.
    EXPECT_EQ(f.currentOffered, 1);
    f.currentOffered = 0;
    ASSERT_TRUE(f.choose());
    EXPECT_EQ(accounts(f.cursor_ostatb2()), QStringList{"205 21 560"});
    EXPECT_EQ(accounts(f.cursor_ostatb1()), (QStringList{"101 11 310", "302 26 730"}));
    f.currentTaken = 1;
    ASSERT_TRUE(f.unchoose());
    EXPECT_EQ(accounts(f.cursor_ostatb1()), QStringList{"101 11 310"});
    EXPECT_EQ(f.currentTaken, 0);
    f.apply();
    EXPECT_EQ(f.cursor_ostatb2().size(), 3u);
    EXPECT_TRUE(f.cursor_ostatb1().empty());
    EXPECT_FALSE(f.unchoose());
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatb"));
    f.apply();
    EXPECT_FALSE(f.choose());
}

TEST_F(Move, TheMoveWritesTheTargetKindIntoTheChosenRowsOnly) {
    const auto a = bal({"101 11 310", 10, 0, "1", 4});
    const auto b = bal({"205 21 560", 10, 0, "1", 4});
    form_ostatb_perenos f(*session);
    f.Init();
    f.currentOffered = 0;
    ASSERT_TRUE(f.choose());
    f.target.choose(0);
    answers.expect("Выберите вид бюджета на который вы хотите перевести выбранные остатки");
    EXPECT_FALSE(f.move());
    EXPECT_EQ(answers.shown().back().caption, "Предупреждение...");
    EXPECT_EQ(f.tmp_ostatb_per().size(), 1u);
    f.target.set_vidb("2");
    ASSERT_TRUE(f.move());
    EXPECT_TRUE(f.tmp_ostatb_per().empty());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE c_tab = ? AND vidb = '2'", {a}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE c_tab = ? AND vidb = '1'", {b}), 1);
    // Moved out of the source kinds, the row shows no more; with all kinds it shows again.
    EXPECT_EQ(accounts(f.cursor_ostatb2()), QStringList{"205 21 560"});
    f.source.choose(0);
    f.apply();
    EXPECT_EQ(f.cursor_ostatb2().size(), 2u);
    // To the kind it already has: nothing changes, and the chosen list is emptied.
    f.currentOffered = 1;
    ASSERT_TRUE(f.choose());
    f.target.set_vidb("1");
    ASSERT_TRUE(f.move());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE vidb = '1'"), 1);
    EXPECT_TRUE(f.tmp_ostatb_per().empty());
}

TEST_F(Move, AClosedMonthKeepsItsKindsAndAFailedMoveChangesNothing) {
    const auto a = bal({"101 11 310", 10, 0, "1", 4});
    form_ostatb_perenos f(*session);
    f.Init();
    f.currentOffered = 0;
    ASSERT_TRUE(f.choose());
    f.target.set_vidb("2");
    f.beforeCommit = [] { return false; };
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(f.move());
    closePeriod("30.04.2024");
    f.beforeCommit = nullptr;
    answers.expect("Дата 01.04.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(f.move());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE c_tab = ? AND vidb = '1'", {a}), 1);
}

}  // namespace
}  // namespace vorn::test
