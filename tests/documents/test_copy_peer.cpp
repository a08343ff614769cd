// Two workstations copying documents on one database: the other is a separate process driven
// over a pipe, so every wait below ends because it was told to act, never because time passed.

#include "documents/form_enterdoc_signature.h"
#include "journal_fixture.h"
#include "support/peer.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

// Checks that copying one document from two processes at once leaves complete, separate copies.
// The fixture builds a small source document, and the tests let a peer process stop just before
// its commit while a dialog here copies the same source. The busy observer of this connection
// releases the peer, so the two really meet at the database lock. Afterwards the rows are counted
// per copy, for a clash of numbers, for two different numbers and for a peer killed before its
// commit.
class TwoCopies : public test::JournalDatabase {
protected:
    void SetUp() override {
        JournalDatabase::SetUp();
        // Only an upper bound on waiting for the lock: the wait normally ends when the peer, told
        // to go, commits.
        db->setBusyTimeout(30000);
        source = doc(QDate(2024, 2, 1), "01", "1", "Взнос");
        const std::int64_t a = op(source, {"201 11 510", "401 10 172", 10});
        op(source, {"201 11 510", "401 10 172", 20});
        line(source, a, "20", "M1");
        // The sum 30 is that of the two operations, 10 + 20.
        ASSERT_TRUE(db->insert(u"table_viddok_pko", {{"counter", source}, {"sumpl", 30.0}}));
    }

    std::unique_ptr<form_enterdoc_signature> dialog(const char* number) {
        auto f = std::make_unique<form_enterdoc_signature>(*session);
        f->Init(copySource(source, number));
        return f;
    }

    // Every operation and material line of a copy belongs to that copy.
    void expectWhole(std::int64_t copy) {
        EXPECT_EQ(count("operab", copy), 2);
        EXPECT_EQ(count("dvimat", copy), 1);
        EXPECT_EQ(count("table_viddok_pko", copy), 1);
        // The join catches a material line that carries the copy's counter but still points at an
        // operation of the source: the counts above would pass, this one would give 0.
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM dvimat m JOIN operab o ON o.id = m.id WHERE "
                             u"m.counter = ? AND o.counter = ?",
                             {copy, copy})
                      ->integer(),
                  1);
    }

    std::int64_t source = 0;
};

TEST_F(TwoCopies, OfTwoCopiesToOneNumberInOneMonthOneIsMadeAndTheOtherToldOfTheNumber) {
    test::Peer peer(QStringLiteral(COPY_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    // The other has tested the number and written its whole copy but the commit.
    ASSERT_EQ(peer.ask(QStringLiteral("hold %1 5").arg(source)), "held");
    int waits = 0;
    db->setBusyObserver([&] {
        // The observer may be called many times during one wait, but the peer expects a single go
        // and sends a single reply, so only the first call sends it.
        if (waits++ == 0) {
            peer.send("go");
        }
    });
    test::ScriptedAnswers answers;
    auto f = dialog("5");
    answers.expect("Номер документа  5  уже имеется в базе !!!");
    EXPECT_FALSE(f->cmdNext());
    // Proves that the dialog really ran into the peer's lock; without a wait, go would never have
    // been sent and the reply read next would not come.
    EXPECT_GE(waits, 1);
    const QString theirs = peer.reply();
    ASSERT_TRUE(theirs.startsWith("copied ")) << theirs.toStdString();
    EXPECT_TRUE(f->focusNumber);
    EXPECT_FALSE(f->m_tmp_copy_doc_newcounter);
    // The source and the peer's copy; the refused attempt has added no document.
    EXPECT_EQ(count("documents"), 2);
    expectWhole(theirs.section(' ', 1).toLongLong());
    EXPECT_EQ(count("log_main_file"), 1);  // the other's

    // The dialog stays open and takes another number.
    f->txtNumDok = "6";
    ASSERT_TRUE(f->cmdNext());
    expectWhole(*f->m_tmp_copy_doc_newcounter);
    EXPECT_EQ(peer.ask(QStringLiteral("copy %1 6").arg(source)),
              "refused Номер документа  6  уже имеется в базе !!!");
}

TEST_F(TwoCopies, CopiesMadeOneAfterTheOtherEachKeepTheirOwnKeys) {
    test::Peer peer(QStringLiteral(COPY_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    ASSERT_EQ(peer.ask(QStringLiteral("hold %1 7").arg(source)), "held");
    int waits = 0;
    db->setBusyObserver([&] {
        if (waits++ == 0) {
            peer.send("go");
        }
    });
    test::ScriptedAnswers answers;
    auto f = dialog("8");
    ASSERT_TRUE(f->cmdNext());
    const QString theirs = peer.reply();
    ASSERT_TRUE(theirs.startsWith("copied ")) << theirs.toStdString();
    const std::int64_t other = theirs.section(' ', 1).toLongLong();
    const std::int64_t mine = *f->m_tmp_copy_doc_newcounter;
    // Both copies come from one source and differ only in number, so a shared key would mix their
    // rows.
    EXPECT_NE(mine, other);
    EXPECT_EQ(db->scalar(u"SELECT numdok FROM documents WHERE counter = ?", {mine})->text(), "8");
    EXPECT_EQ(db->scalar(u"SELECT numdok FROM documents WHERE counter = ?", {other})->text(), "7");
    expectWhole(mine);
    expectWhole(other);
    // Each log names its own copy.
    EXPECT_EQ(
        db->scalar(u"SELECT count(*) FROM log_documents WHERE counter IN (?, ?)", {mine, other})
            ->integer(),
        2);
}

TEST_F(TwoCopies, AWorkstationKilledInTheMiddleOfACopyLeavesNothing) {
    {
        // The inner block ends the peer's life before the tables are read.
        test::Peer peer(QStringLiteral(COPY_PEER_PATH));
        ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
        ASSERT_EQ(peer.ask(QStringLiteral("hold %1 9").arg(source)), "held");
        peer.kill();
    }
    for (const char* table : {"documents", "operab", "dvimat", "table_viddok_pko"}) {
        // The source alone remains: two rows in operab, since 1 + true is 2, and one in each other
        // table.
        EXPECT_EQ(count(table), 1 + (QByteArray(table) == "operab")) << table;
    }
    test::ScriptedAnswers answers;
    auto f = dialog("9");
    // Number 9 is free again, and no lock of the killed process stands in the way.
    EXPECT_TRUE(f->cmdNext());
}

}  // namespace
