// Two workstations entering payment orders of new documents at once: the other is a separate
// process driven over a pipe, and each keeps its own order under a key of its own run.

#include "cashdocs/payment/form_viddok_platpor.h"
#include "documents/editor_fixture.h"
#include "support/peer.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

class TwoWorkstations : public EditorDatabase {};

TEST_F(TwoWorkstations, EachKeepsItsOwnUnsavedOrder) {
    db->setBusyTimeout(30000);
    Peer peer(QStringLiteral(PLATPOR_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    const QString first = peer.ask("order Другая");
    ASSERT_TRUE(first.startsWith("saved ")) << first.toStdString();
    const std::int64_t theirs = first.mid(6).toLongLong();

    ScriptedAnswers answers;
    cashdocs::form_viddok_platpor ours(*session);
    ours.Init(std::nullopt, {"1", QDate(2024, 3, 15), Money::fromDouble(200)});
    ours.shown.org = "Наша";
    ours.shown.orgp = "Получатель";
    ASSERT_TRUE(ours.cmdSave());
    EXPECT_LT(ours.dok_counter, -1);
    EXPECT_LT(theirs, -1);
    EXPECT_NE(ours.dok_counter, theirs);

    // The other's second order takes a key of its own again, and ours is untouched.
    const QString second = peer.ask("order Третья");
    ASSERT_TRUE(second.startsWith("saved ")) << second.toStdString();
    const std::int64_t again = second.mid(6).toLongLong();
    EXPECT_NE(again, theirs);
    EXPECT_NE(again, ours.dok_counter);
    peer.send("quit");

    auto payer = [this](std::int64_t key) {
        const auto o = cashdocs::readPaymentOrder(*db, key);
        return o ? o->org.toStdString() : std::string("<none>");
    };
    EXPECT_EQ(payer(ours.dok_counter), "Наша");
    EXPECT_EQ(payer(theirs), "Другая");
    EXPECT_EQ(payer(again), "Третья");
    EXPECT_EQ(count("tplat"), 3);
}

}  // namespace
}  // namespace vorn::test
