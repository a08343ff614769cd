// Two workstations writing documents on one database: the other is a separate process driven
// over a pipe, so every wait below ends because it was told to act, never because time passed.

#include "documents/numbering.h"
#include "editor_fixture.h"
#include "support/peer.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

class TwoWorkstations : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        // Kind "01" is delivered numbered without repeats.
        ASSERT_EQ(db->scalar(u"SELECT repeatnum FROM viddokb WHERE kod = '01'")->integer(), 0);
        db->setBusyTimeout(30000);
    }

    std::unique_ptr<form_enteroper> document(const char* number) {
        auto form = open();
        form->header.koddok = "01";
        form->header.numdok = number;
        enter(*form, test::posting("201 11 510", "401 10 172", 5));
        return form;
    }
};

TEST_F(TwoWorkstations, OfTwoWritesOfOneNumberInOneMonthTheSecondIsToldOfTheNumber) {
    test::Peer peer(QStringLiteral(DOCUMENT_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    test::ScriptedAnswers answers;
    auto form = document("5");
    // The other has tested the number and written everything but its commit; this one's test
    // before the transaction cannot see its rows.
    ASSERT_EQ(peer.ask("hold 01 5"), "held");
    int waits = 0;
    db->setBusyObserver([&] {
        if (waits++ == 0) {
            peer.send("go");
        }
    });
    answers.expect("Записать документ ?", ui::kAnswerYes)
        .expect("Номер документа  5  уже имеется в базе !!!");
    EXPECT_FALSE(form->cmdDokSave());
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(peer.reply().startsWith("written "));
    EXPECT_FALSE(form->closed());
    EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::Number);
    EXPECT_EQ(count("documents"), 1);
    EXPECT_EQ(db->scalar(u"SELECT soder FROM documents")->text(), "from the other workstation");
    EXPECT_EQ(count("operab"), 1);
    EXPECT_EQ(count("log_main_file"), 1);  // the other's
    // The window still holds its operation and can take another number.
    form->header.numdok = "6";
    answers.expect("Записать документ ?", ui::kAnswerYes);
    EXPECT_TRUE(form->cmdDokSave());
    EXPECT_EQ(count("operab"), 2);
}

TEST_F(TwoWorkstations, AWorkstationKilledInTheMiddleOfAWriteLeavesNothing) {
    {
        test::Peer peer(QStringLiteral(DOCUMENT_PEER_PATH));
        ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
        ASSERT_EQ(peer.ask("hold 01 7"), "held");
        peer.kill();
    }
    for (const char* table : {"documents", "operab", "documents_dop", "log_main_file"}) {
        EXPECT_EQ(count(table), 0) << table;
    }
    test::ScriptedAnswers answers;
    auto form = document("7");
    answers.expect("Записать документ ?", ui::kAnswerYes);
    EXPECT_TRUE(form->cmdDokSave());
    EXPECT_EQ(count("documents"), 1);
}

TEST_F(TwoWorkstations, TwoNewDocumentsOfOneSequenceAreProposedOneNumberAndOnlyOneKeepsIt) {
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                          {"koddok", "22"},
                                          {"numdok", "4"},
                                          {"datecreate", QDate(2024, 3, 1)},
                                          {"datdok", QDate(2024, 3, 1)}}));
    test::Peer peer(QStringLiteral(DOCUMENT_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    DocumentNumbering numbering(*db, session->pub, session->oadm);
    DocumentNumbering::KindAsk ask;
    ask.koddok = "01";
    ask.workingDate = QDate(2024, 3, 15);
    // Both start their document before either is written: a proposal reserves nothing.
    const auto mine = numbering.kindRule(ask);
    ASSERT_EQ(mine, "5");
    EXPECT_EQ(peer.ask("propose 01"), "proposed 5");

    test::ScriptedAnswers answers;
    auto form = document("5");
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokSave());
    EXPECT_EQ(peer.ask("write 01 5"), "refused Номер документа  5  уже имеется в базе !!!");
    EXPECT_EQ(peer.ask("propose 01"), "proposed 6");
    EXPECT_TRUE(peer.ask("write 01 6").startsWith("written "));
    EXPECT_EQ(count("documents"), 3);
    EXPECT_FALSE(db->scalar(u"SELECT numdok FROM documents WHERE trim(koddok) = '01' "
                            u"GROUP BY trim(numdok) HAVING count(*) > 1")
                     .has_value());
}

// Both open one document with "Изменить": the other changes its content and saves; this one
// changes its number and saves. The later save is refused with its message and writes
// nothing; opened again, the document shows the other's content, and this one's change then
// keeps it.
TEST_F(TwoWorkstations, OfTwoEditsOfOneDocumentTheLaterSaveIsRefusedAndNothingIsLost) {
    test::ScriptedAnswers answers;
    std::int64_t counter = 0;
    {
        auto form = document("5");
        answers.expect("Записать документ ?", ui::kAnswerYes);
        ASSERT_TRUE(form->cmdDokSave());
        counter = form->result().m_call_form_enteroper.value_or(0);
    }
    test::Peer peer(QStringLiteral(DOCUMENT_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    ASSERT_EQ(peer.ask(QStringLiteral("edit %1").arg(counter)), "opened");
    auto form = open(counter);
    ASSERT_EQ(peer.ask("content paid in full"), "set");
    EXPECT_EQ(peer.ask("save"), "saved");

    form->header.numdok = "6";
    answers.expect("Записать документ ?", ui::kAnswerYes)
        .expect(
            "Документ изменен с другого рабочего места после того, как был открыт. Запись не "
            "произведена");
    EXPECT_FALSE(form->cmdDokSave());
    EXPECT_FALSE(form->closed());
    EXPECT_EQ(
        db->scalar(u"SELECT numdok || '/' || soder FROM documents WHERE counter = ?", {counter})
            ->text(),
        "5/paid in full");
    EXPECT_EQ(count("operab", counter), 1);

    auto again = open(counter);
    EXPECT_EQ(again->header.soder, "paid in full");
    again->header.numdok = "6";
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(again->cmdDokSave());
    EXPECT_EQ(
        db->scalar(u"SELECT numdok || '/' || soder FROM documents WHERE counter = ?", {counter})
            ->text(),
        "6/paid in full");

    // The other's editor read the document before that save: its next save is refused too.
    ASSERT_EQ(peer.ask("content paid twice"), "set");
    EXPECT_TRUE(peer.ask("save").startsWith("refused Документ изменен с другого рабочего места"));
    EXPECT_EQ(db->scalar(u"SELECT soder FROM documents WHERE counter = ?", {counter})->text(),
              "paid in full");
}

}  // namespace
