// Two workstations with payment orders: the other is a separate process driven over a pipe.
// The orders of new documents keep a key of each run; a save over an order the other wrote or
// deleted since this window read it, or for a document the other deleted, is refused.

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

// Whichever of two windows on one document's order saves second is refused with the message
// that says why, keeps what it typed and writes nothing: no second row beside the other's, no
// row written over unseen, no row of a document that is gone.
TEST_F(TwoWorkstations, ASaveOverWhatTheOtherWroteOrDeletedIsRefused) {
    db->setBusyTimeout(30000);
    const auto document = [this](const char* number) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", QDate(2024, 3, 15)},
                                              {"koddok", "21"},
                                              {"numdok", number}}));
        return db->scalar(u"SELECT max(counter) FROM documents")->integer();
    };
    const QString changed = QStringLiteral(
        "Запись изменена с другого рабочего места после того, как карточка была открыта.");
    const QString deleted = QStringLiteral("Запись удалена с другого рабочего места.");
    const QString gone = QStringLiteral("Документ удален с другого рабочего места.");
    const auto payers = [this](std::int64_t counter) {
        std::string all;
        if (auto rows = db->query(u"SELECT org FROM tplat WHERE counter = ? ORDER BY rowid",
                                  {counter})) {
            for (const auto& r : *rows) {
                all += (all.empty() ? "" : ",") + r[0].text().toStdString();
            }
        }
        return all;
    };
    Peer peer(QStringLiteral(PLATPOR_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    ScriptedAnswers answers;

    struct Case {
        const char* name;
        bool stored;       // the document has an order when both windows open
        bool otherFirst;   // the other saves first (else this one deletes)
        bool documentGone; // this one deletes the document, not only its order
        const char* expected;
    } cases[] = {
        {"both new, the other saves first", false, true, false, "Другая"},
        {"both on the order, the other saves first", true, true, false, "Другая"},
        {"the order deleted meanwhile", true, false, false, ""},
        {"the document deleted meanwhile", false, false, true, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t doc = document(std::to_string(++n).c_str());
        if (c.stored) {
            cashdocs::PaymentOrder o;
            o.org = "Первая";
            o.orgp = "Получатель";
            ASSERT_TRUE(cashdocs::insertPaymentOrder(*db, doc, 5, o));
        }
        cashdocs::form_viddok_platpor ours(*session);
        ours.Init(doc, {"1", QDate(2024, 3, 15), Money::fromDouble(100)});
        ASSERT_EQ(ours.flag_edit, c.stored);
        ours.shown.org = "Наша";
        ours.shown.orgp = "Получатель";
        if (c.otherFirst) {
            ASSERT_EQ(peer.ask("hold " + QString::number(doc) + " Другая"),
                      c.stored ? "opened found" : "opened none");
            const QString saved = peer.ask("save");
            ASSERT_EQ(saved, "saved " + QString::number(doc));
        } else if (c.documentGone) {
            ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {doc}));
        } else {
            ASSERT_TRUE(db->exec(u"DELETE FROM tplat WHERE counter = ?", {doc}));
        }
        if (c.stored) {
            answers.expect("ПлП за номером \"1\" уже имеется в банке данных !!!",
                           ui::kAnswerYes);
        }
        answers.expect(c.otherFirst ? changed : (c.documentGone ? gone : deleted));
        EXPECT_FALSE(ours.cmdSave());
        EXPECT_FALSE(ours.G_Return.has_value());
        EXPECT_EQ(ours.shown.org, "Наша");
        EXPECT_EQ(payers(doc), c.expected);
        EXPECT_TRUE(answers.finished());
    }

    // The other way round: this one writes over the stored order first, and the other, which
    // read it before, is refused.
    const std::int64_t doc = document("9");
    cashdocs::PaymentOrder o;
    o.org = "Первая";
    o.orgp = "Получатель";
    ASSERT_TRUE(cashdocs::insertPaymentOrder(*db, doc, 5, o));
    ASSERT_EQ(peer.ask("hold " + QString::number(doc) + " Другая"), "opened found");
    cashdocs::form_viddok_platpor first(*session);
    first.Init(doc, {"1", QDate(2024, 3, 15), Money::fromDouble(100)});
    first.shown.org = "Наша";
    answers.expect("ПлП за номером \"1\" уже имеется в банке данных !!!", ui::kAnswerYes);
    ASSERT_TRUE(first.cmdSave());
    const QString refused = peer.ask("save");
    EXPECT_TRUE(refused.startsWith("refused " + changed)) << refused.toStdString();
    peer.send("quit");
    EXPECT_EQ(payers(doc), "Наша");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::test
