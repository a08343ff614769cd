// Two workstations with cash orders and invoices: the other is a separate process driven over
// a pipe. The orders of documents not yet saved keep a key of each run; an order that the
// other saved for a saved document is found by this workstation's window, which asks before
// writing over it; a save over an order or an invoice that the other wrote since this window
// read it is refused.

#include "cashdocs/cash/form_viddok_cash.h"
#include "cashdocs/invoice/form_viddok_sfak.h"
#include "documents/editor_fixture.h"
#include "support/peer.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::CashKind;
using cashdocs::form_viddok_cash;

class TwoCashWorkstations : public EditorDatabase {
protected:
    static documents::PlatPor values(const char* number, const char* person) {
        documents::PlatPor v;
        v.m_PlatPor_ndp = number;
        v.m_PlatPor_ddp = QDate(2024, 3, 15);
        v.m_PlatPor_sumpl = Money::fromDouble(200);
        v.m_PlatPor_give = person;
        return v;
    }
    std::string person(CashKind kind, std::int64_t key) {
        const auto o = cashdocs::readCashOrder(*db, cashdocs::traitsOf(kind), key);
        return o ? o->give.toStdString() : std::string("<none>");
    }
    static std::int64_t savedKey(const QString& reply) {
        EXPECT_TRUE(reply.startsWith("saved ")) << reply.toStdString();
        return reply.mid(6).toLongLong();
    }
};

TEST_F(TwoCashWorkstations, EachKeepsItsOwnOrderOfANewDocument) {
    db->setBusyTimeout(30000);
    Peer peer(QStringLiteral(CASH_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    const std::int64_t theirs = savedKey(peer.ask("order receipt new 1 Петров"));

    ScriptedAnswers answers;
    form_viddok_cash ours(*session, CashKind::Receipt);
    ours.Init(std::nullopt, values("1", "Иванов"));
    ASSERT_TRUE(ours.cmdSave());
    EXPECT_LT(ours.dok_counter, -1);
    EXPECT_LT(theirs, -1);
    EXPECT_NE(ours.dok_counter, theirs);

    // The other's next order takes a key of its own again, and ours is untouched.
    const std::int64_t again = savedKey(peer.ask("order receipt new 2 Сидоров"));
    EXPECT_NE(again, theirs);
    EXPECT_NE(again, ours.dok_counter);
    peer.send("quit");

    EXPECT_EQ(person(CashKind::Receipt, ours.dok_counter), "Иванов");
    EXPECT_EQ(person(CashKind::Receipt, theirs), "Петров");
    EXPECT_EQ(person(CashKind::Receipt, again), "Сидоров");
    EXPECT_EQ(count("table_viddok_pko"), 3);
    EXPECT_TRUE(answers.finished());
}

TEST_F(TwoCashWorkstations, AnOrderTheOtherSavedIsFoundAndWrittenOverOnlyOnYes) {
    db->setBusyTimeout(30000);
    Peer peer(QStringLiteral(CASH_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    EXPECT_EQ(savedKey(peer.ask("order disbursement 77 15 Петров")), 77);

    ScriptedAnswers answers;
    form_viddok_cash ours(*session, CashKind::Disbursement);
    ours.Init(77, values("16", "Иванов"));
    EXPECT_TRUE(ours.m_Edit);
    EXPECT_EQ(ours.shown.give, "Петров");  // the stored row wins over the caller's values
    ours.shown.give = "Иванов";
    answers.expect("РаО за номером \"16\" уже имеется в банке данных !!!", ui::kAnswerNo);
    EXPECT_FALSE(ours.cmdSave());
    EXPECT_EQ(person(CashKind::Disbursement, 77), "Петров");
    answers.expect("РаО за номером \"16\" уже имеется в банке данных !!!", ui::kAnswerYes);
    ASSERT_TRUE(ours.cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("table_viddok_rko"), 1);
    EXPECT_EQ(person(CashKind::Disbursement, 77), "Иванов");

    // The other workstation opening the document again finds ours and, answering Yes, writes
    // its own over it: still one order.
    EXPECT_EQ(savedKey(peer.ask("order disbursement 77 17 Сидоров")), 77);
    peer.send("quit");
    EXPECT_EQ(count("table_viddok_rko"), 1);
    const auto stored =
        cashdocs::readCashOrder(*db, cashdocs::traitsOf(CashKind::Disbursement), 77);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ndp, "17");
    EXPECT_EQ(stored->give, "Сидоров");
}

// Both open the document while it has no order, or both open its stored order: whichever
// saves second is refused with the message that says another workstation wrote it, keeps
// what it typed, and opened again shows the other's order, asks, and writes its own.
TEST_F(TwoCashWorkstations, OfTwoSavesOfOneDocumentsOrderTheLaterIsRefused) {
    db->setBusyTimeout(30000);
    Peer peer(QStringLiteral(CASH_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    ScriptedAnswers answers;
    const char* changed =
        "Запись изменена с другого рабочего места после того, как карточка была открыта. "
        "Запись не произведена";

    ASSERT_EQ(peer.ask("hold receipt 88 20 Петров"), "opened none");
    form_viddok_cash ours(*session, CashKind::Receipt);
    ours.Init(88, values("21", "Иванов"));
    EXPECT_FALSE(ours.m_Edit);
    EXPECT_EQ(savedKey(peer.ask("save")), 88);
    EXPECT_EQ(peer.ask("asked"), "-");
    answers.expect(changed);
    EXPECT_FALSE(ours.cmdSave());
    EXPECT_EQ(ours.shown.give, "Иванов");
    EXPECT_EQ(count("table_viddok_pko"), 1);
    EXPECT_EQ(person(CashKind::Receipt, 88), "Петров");

    form_viddok_cash again(*session, CashKind::Receipt);
    again.Init(88, values("21", "Иванов"));
    EXPECT_TRUE(again.m_Edit);
    EXPECT_EQ(again.shown.give, "Петров");
    again.shown.give = ours.shown.give;
    answers.expect("ПрО за номером \"21\" уже имеется в банке данных !!!", ui::kAnswerYes);
    ASSERT_TRUE(again.cmdSave());
    EXPECT_EQ(count("table_viddok_pko"), 1);
    EXPECT_EQ(person(CashKind::Receipt, 88), "Иванов");

    // The other way round, on a stored order: ours saves first, the other is refused.
    EXPECT_EQ(savedKey(peer.ask("order disbursement 89 30 Петров")), 89);
    ASSERT_EQ(peer.ask("hold disbursement 89 30 Сидоров"), "opened found");
    form_viddok_cash first(*session, CashKind::Disbursement);
    first.Init(89, values("31", "Иванов"));
    ASSERT_TRUE(first.m_Edit);
    first.shown.give = "Иванов";
    answers.expect("РаО за номером \"31\" уже имеется в банке данных !!!", ui::kAnswerYes);
    ASSERT_TRUE(first.cmdSave());
    const QString refused = peer.ask("save");
    EXPECT_TRUE(refused.startsWith(QStringLiteral("refused ") + QString::fromUtf8(changed)))
        << refused.toStdString();
    peer.send("quit");
    EXPECT_EQ(count("table_viddok_rko"), 1);
    EXPECT_EQ(person(CashKind::Disbursement, 89), "Иванов");
    EXPECT_TRUE(answers.finished());
}

// The invoice of a document: the other's payment purpose and this one's note both stay.
TEST_F(TwoCashWorkstations, InvoiceHeaderTheOthersPurposeAndThisOnesNoteBothStay) {
    db->setBusyTimeout(30000);
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"c_org", 5}, {"datdok", QDate(2024, 3, 5)}, {"koddok", "31"}, {"numdok", "7"}}));
    const std::int64_t doc = db->scalar(u"SELECT max(counter) FROM documents")->integer();
    Peer peer(QStringLiteral(CASH_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    ScriptedAnswers answers;
    auto header = [&](const char* column) {
        const auto v = db->scalar(
            QStringLiteral("SELECT %1 FROM table_viddok_sfak WHERE counter = ?").arg(column),
            {doc});
        return v ? v->text().trimmed().toStdString() : std::string("<none>");
    };

    // A header neither has saved yet: the other's first save is not written over either.
    cashdocs::form_viddok_sfak ours(*session);
    ours.Init(doc);
    EXPECT_EQ(peer.ask(QStringLiteral("invoice %1 nazplat За учебники").arg(doc)), "saved");
    ours.shown.prim1 = "Передать в бухгалтерию";
    answers.expect("Запись изменена с другого рабочего места");
    EXPECT_FALSE(ours.cmdSave());
    EXPECT_EQ(ours.shown.prim1, "Передать в бухгалтерию");
    EXPECT_EQ(header("nazplat"), "За учебники");
    EXPECT_EQ(header("prim1"), "");
    EXPECT_EQ(count("table_viddok_sfak"), 1);

    cashdocs::form_viddok_sfak again(*session);
    again.Init(doc);
    EXPECT_EQ(again.shown.nazplat.trimmed(), "За учебники");
    again.shown.prim1 = ours.shown.prim1;
    ASSERT_TRUE(again.cmdSave());
    EXPECT_EQ(header("nazplat"), "За учебники");
    EXPECT_EQ(header("prim1"), "Передать в бухгалтерию");

    // Now the other's card is the stale one.
    cashdocs::form_viddok_sfak third(*session);
    third.Init(doc);
    EXPECT_EQ(peer.ask(QStringLiteral("invoice %1 rukfio Сидоров С.С.").arg(doc)), "saved");
    third.shown.nazplat = "За тетради";
    answers.expect("Запись изменена с другого рабочего места");
    EXPECT_FALSE(third.cmdSave());
    peer.send("quit");
    EXPECT_EQ(header("nazplat"), "За учебники");
    EXPECT_EQ(header("rukfio"), "Сидоров С.С.");
    EXPECT_EQ(header("prim1"), "Передать в бухгалтерию");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::test
