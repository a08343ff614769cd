// Two workstations saving cash-withdrawal requests under one number at the same moment: the
// number is tested again inside the save's transaction, so one of them is told to change it.

#include "cash_withdrawal_fixture.h"
#include "support/peer.h"

namespace vorn::treasury {
namespace {

using TwoWorkstations = test::CashWithdrawalDatabase;

TEST_F(TwoWorkstations, OneNumberIsSavedOnce) {
    db->setBusyTimeout(30000);
    test::Peer peer(QStringLiteral(CASH_WITHDRAWAL_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");

    auto ours = editor();
    fillRequired(*ours);
    EXPECT_EQ(ours->header.Num_ZVK, "1");
    // The other workstation saves the same number after our checks have passed and before
    // our writes.
    QString theirs;
    ours->beforeWrite = [&] { theirs = peer.ask("save 1"); };
    answers.expect("Платёжное поручение с таким номером уже есть");
    EXPECT_FALSE(ours->save());
    EXPECT_GT(theirs.toLongLong(), 0) << theirs.toStdString();
    EXPECT_EQ(ours->header.Num_ZVK, "2") << "the next number proposed";
    EXPECT_EQ(count("SELECT count(*) FROM RF_Zayvka WHERE Num_ZVK = '1'"), 1);

    // Ours saves under the new number; theirs under it is refused.
    ours->beforeWrite = nullptr;
    const auto saved = ours->save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(peer.ask("save 2"), "clash");
    EXPECT_EQ(count("SELECT count(*) FROM RF_Zayvka"), 2);
}

}  // namespace
}  // namespace vorn::treasury
