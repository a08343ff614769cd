/*
 * Runs the journal's commands (add, edit, delete, invert) against a real database and checks both
 * the rows left behind and the messages shown. The fixture logs the writes through temporary
 * triggers, so that a test can check their order as well as their outcome. Answers to the
 * questions are queued before a command is called, and the journal is opened after its documents
 * are stored, because it works from the list it loaded. Other tests change the data behind an open
 * journal, make a write fail part way, or start from a database of an earlier build.
 */
#include "documents/form_enterdoc_new.h"
#include "documents/journal_copy.h"

#include "journal_fixture.h"
#include "shell/maintenance/earlier_builds.h"
#include "support/peer.h"
#include "support/write_faults.h"

namespace vorn::test {
namespace {

// Adds a write log to the journal fixture, a helper that builds a document with rows in many
// tables, and counters to tell whether such a document is whole or gone.
class JournalCommands : public JournalDatabase {
protected:
    void SetUp() override {
        JournalDatabase::SetUp();
        // Every removal and change of the rows a command touches, in the order it happens.
        ASSERT_TRUE(db->exec(u"CREATE TEMP TABLE touched (what TEXT)"));
        // The triggers are temporary, so they belong to this connection alone and leave the stored
        // schema as it is. Each fires once per deleted row and notes the name of its table.
        for (const char* t : {"tplat", "table_viddok_rko", "table_viddok_pko", "ZR_Docum",
                              "ZR_DocumTable", "ZR_DocumTableDokumOsn", "table_viddok_avans",
                              "table_viddok_sfak", "table_viddok_sfak_mat", "dvimat", "operab_dop",
                              "operab", "documents_dop", "documents", "table_mater_zabal"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("CREATE TEMP TRIGGER del_%1 AFTER DELETE ON %1 "
                                                "BEGIN INSERT INTO touched VALUES ('%1'); END")
                                     .arg(QString::fromLatin1(t))));
        }
        // A waybill outlives its document: the delete only changes its doc_counter. That is why
        // this trigger watches an update of that one column and not a removal.
        ASSERT_TRUE(db->exec(
            u"CREATE TEMP TRIGGER upd_roadsheets AFTER UPDATE OF doc_counter ON roadsheets BEGIN "
            u"INSERT INTO touched VALUES ('roadsheets'); END"));
    }

    // A document of the kind with two operations, material lines, a history row, the
    // additional rows of its operations, an invoice, an advance report, an off-balance item
    // row and a waybill.
    std::int64_t full(const char* kind) {
        // The result has 10 rows by the count of rowsOf(): one document, two operations, and one
        // row each in dvimat, operab_dop, documents_dop, the two invoice tables, the advance
        // report and the off-balance table. The waybill is not in that count. If a row is added
        // here, the tests that compare with 10 change too.
        const auto counter = doc(QDate(2024, 3, 5), kind, "7");
        const auto a = op(counter, {"101 12 310", "302 26 730", 10});
        const auto b = op(counter, {"201 11 510", "401 10 172", 20});
        line(counter, a, "20", "M1");
        EXPECT_TRUE(db->insert(u"operab_dop", {{"counter", counter}, {"id", b}}));
        EXPECT_TRUE(db->insert(u"documents_dop", {{"counter", counter}}));
        EXPECT_TRUE(db->insert(u"table_viddok_sfak", {{"counter", counter}}));
        EXPECT_TRUE(db->insert(u"table_viddok_sfak_mat", {{"counter", counter}}));
        EXPECT_TRUE(db->insert(u"table_viddok_avans", {{"counter", counter}}));
        EXPECT_TRUE(db->insert(u"table_mater_zabal", {{"counter", counter}, {"id", a}}));
        EXPECT_TRUE(db->insert(u"roadsheets", {{"c_org", 5}, {"doc_counter", counter}}));
        return counter;
    }

    // Names the tables in the order they were written, with direct repeats folded: operab, operab,
    // documents gives operab, documents. A table that is returned to later appears a second time,
    // so a split deletion does not pass unnoticed.
    QStringList touched() {
        QStringList out;
        const auto rows = db->query(u"SELECT what FROM touched ORDER BY rowid");
        for (const auto& r : *rows) {
            if (out.isEmpty() || out.last() != r[0].text()) {
                out << r[0].text();
            }
        }
        return out;
    }

    // Counts the document's rows over the tables keyed by its counter, the print forms included.
    // Waybills refer to a document through doc_counter instead, so the tests check them
    // separately.
    std::int64_t rowsOf(std::int64_t counter) {
        std::int64_t n = 0;
        for (const char* t :
             {"documents", "operab", "dvimat", "operab_dop", "documents_dop", "table_viddok_sfak",
              "table_viddok_sfak_mat", "table_viddok_avans", "table_mater_zabal", "tplat",
              "table_viddok_rko", "table_viddok_pko"}) {
            n += count(t, counter);
        }
        return n;
    }
};

TEST_F(JournalCommands, DeleteRemovesTheDocumentsRowsInOrder) {
    struct Case {
        const char* kind;
        const char* printTable;  // the print form of the kind, or none
        QStringList order;
    };
    // The part of the order shared by all the kinds. Rows that hang on the document go before the
    // document itself; the waybills and the off-balance rows come after it.
    const QStringList tail = {"table_viddok_avans", "table_viddok_sfak_mat",
                              "table_viddok_sfak",  "dvimat",
                              "operab_dop",         "operab",
                              "documents_dop",      "documents",
                              "roadsheets",         "table_mater_zabal"};
    // What differs by kind comes first: the print form of 21, 23 and 01, three ZR tables for 24,
    // and nothing more for 10.
    const std::vector<Case> cases = {
        {"21", "tplat", QStringList{"tplat"} + tail},
        {"23", "table_viddok_rko", QStringList{"table_viddok_rko"} + tail},
        {"01", "table_viddok_pko", QStringList{"table_viddok_pko"} + tail},
        {"24", nullptr, QStringList{"ZR_DocumTableDokumOsn", "ZR_Docum", "ZR_DocumTable"} + tail},
        {"10", nullptr, tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto counter = full(c.kind);
        // A second document of the same kind is there to show that the delete keeps to its own
        // counter.
        const auto other = full(c.kind);
        if (c.printTable) {
            ASSERT_TRUE(db->insert(QString::fromLatin1(c.printTable), {{"counter", counter}}));
        }
        if (QLatin1String(c.kind) == QLatin1String("24")) {
            // The chain runs from the document to ZR_Docum 40, from there to ZR_DocumTable 41, and
            // the document's operations point back at 41 through ID_ZR_Doc. The last row hangs on
            // 40 directly.
            ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID", 40}, {"ID_Docum", counter}}));
            ASSERT_TRUE(db->insert(u"ZR_DocumTable", {{"ID", 41}, {"ID_ZR_Docum", 40}}));
            ASSERT_TRUE(db->insert(u"ZR_DocumTableDokumOsn", {{"ID_ZR_Docum", 40}}));
            ASSERT_TRUE(db->exec(u"UPDATE operab SET ID_ZR_Doc = 41 WHERE counter = ?", {counter}));
        }
        auto j = journal();
        // The log is emptied just before the command, since the clean-up at the end of the
        // previous case fires the triggers too.
        ASSERT_TRUE(db->exec(u"DELETE FROM touched"));
        ScriptedAnswers answers;
        answers.expect("Удалить текущий Документ ???", ui::kAnswerYes);
        EXPECT_TRUE(j->cmdDelete(counter));
        EXPECT_EQ(answers.shown().back().caption, " Подтверждение");
        EXPECT_EQ(touched(), c.order);
        EXPECT_EQ(rowsOf(counter), 0);
        EXPECT_EQ(count("ZR_Docum"), 0);
        // Both waybills still exist, but only the other document's one has a link left.
        EXPECT_EQ(count("ZR_DocumTableDokumOsn"), 0);
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM roadsheets WHERE doc_counter <> 0")->integer(),
                  1);
        EXPECT_EQ(rowsOf(other), 10);  // the other document is whole
        // Out of the loaded list without a reload.
        EXPECT_EQ(column(j->cNameCursor, "counter"), QStringList{QString::number(other)});
        // The next case expects its own second document alone in the list and a single linked
        // waybill, so the leftovers of this one go.
        ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
        ASSERT_TRUE(db->exec(u"DELETE FROM roadsheets"));
    }
}

TEST_F(JournalCommands, DeleteAskedNoOrWithoutADocumentDoesNothing) {
    const auto counter = full("10");
    auto j = journal();
    ScriptedAnswers answers;
    // With no document the command stops before asking; the only answer queued is for the call
    // after it.
    EXPECT_FALSE(j->cmdDelete(0));  // no question
    answers.expect("Удалить текущий Документ ???", ui::kAnswerNo);
    EXPECT_FALSE(j->cmdDelete(counter));
    EXPECT_EQ(rowsOf(counter), 10);
}

// Add asks about the working date; Delete and Invert about the date stored for the document,
// which another workstation may have moved since the journal was loaded.
TEST_F(JournalCommands, AClosedPeriodStopsAddDeleteAndInvertBeforeTheirQuestion) {
    // The closing date itself is closed: a document of 05.03.2024 is refused and one of 06.03.2024
    // is not.
    session->oadm.InsertParameter("date_close_period", "05.03.2024", 5);
    const auto closed = full("10");  // dated 05.03.2024
    const auto open = full("10");
    ASSERT_TRUE(db->exec(u"UPDATE documents SET datdok = '2024-03-06' WHERE counter = ?", {open}));
    const QString told = "Дата 05.03.2024 находится в заблокированном периоде.";
    auto j = journal();
    int opened = 0;
    // Counts the openings in place of a real editor and returns 0, as when it is closed without
    // saving.
    j->editor = [&](std::int64_t) -> std::int64_t {
        ++opened;
        return 0;
    };
    ScriptedAnswers answers;
    ASSERT_TRUE(session->odate.SetCurDate(QDate(2024, 3, 5)));
    answers.expect(told);
    EXPECT_EQ(j->cmdNew(), 0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(answers.shown().back().caption, " Информация");
    answers.expect(told);
    EXPECT_FALSE(j->cmdDelete(closed));
    answers.expect(told);
    EXPECT_FALSE(j->invert_provodki(closed));
    EXPECT_EQ(rowsOf(closed), 10);
    // The inner query fixes the order by id, as group_concat alone promises none. The debit
    // accounts are still those that full() stored.
    EXPECT_EQ(db->scalar(u"SELECT group_concat(schd, ',') FROM (SELECT schd FROM operab WHERE "
                         u"counter = ? ORDER BY id)",
                         {closed})
                  ->text(),
              "101 12 310,201 11 510");

    ASSERT_TRUE(session->odate.SetCurDate(QDate(2024, 3, 6)));
    EXPECT_EQ(j->cmdNew(), 0);
    EXPECT_EQ(opened, 1);
    // Moved into the closed period elsewhere after the journal read it.
    ASSERT_TRUE(db->exec(u"UPDATE documents SET datdok = '2024-03-01' WHERE counter = ?", {open}));
    // The journal was loaded with the document at 06.03, yet the message names 01.03: the date is
    // read from the database when the command runs.
    answers.expect("Дата 01.03.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(j->cmdDelete(open));
    ASSERT_TRUE(db->exec(u"UPDATE documents SET datdok = '2024-03-06' WHERE counter = ?", {open}));
    // Getting as far as the question is the check here. The answer No keeps the document for the
    // delete below.
    answers.expect("Перевернуть проводки в текущем Документе ???", ui::kAnswerNo);
    EXPECT_FALSE(j->invert_provodki(open));
    answers.expect("Удалить текущий Документ ???", ui::kAnswerYes);
    EXPECT_TRUE(j->cmdDelete(open));
    EXPECT_EQ(rowsOf(open), 0);
}

TEST_F(JournalCommands, AFailurePartWayLeavesTheDocumentWhole) {
    const auto counter = full("21");
    // The operations come late in the order of deletion, after the advance report, the invoices
    // and the material lines. When this trigger aborts, those rows are already gone, and only a
    // rollback brings the count back to 10.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER refused BEFORE DELETE ON operab BEGIN SELECT "
                 u"RAISE(ABORT, 'injected'); END"));
    auto j = journal();
    ScriptedAnswers answers;
    answers.expect("Удалить текущий Документ ???", ui::kAnswerYes)
        .expect("")  // what the error handler tells
        .expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(j->cmdDelete(counter));
    EXPECT_EQ(rowsOf(counter), 10);
    // The waybill keeps its link and the list keeps its row: neither may change unless the whole
    // delete succeeds.
    EXPECT_EQ(db->scalar(u"SELECT doc_counter FROM roadsheets")->integer(), counter);
    EXPECT_EQ(column(j->cNameCursor, "counter"), QStringList{QString::number(counter)});

    // The second trigger takes the same name, and a refusal left in place would go on blocking
    // deletions from operab.
    ASSERT_TRUE(db->exec(u"DROP TRIGGER refused"));
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER refused BEFORE UPDATE ON dvimat BEGIN SELECT "
                 u"RAISE(ABORT, 'injected'); END"));
    answers.expect("Перевернуть проводки в текущем Документе ???", ui::kAnswerYes)
        .expect("")
        .expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(j->invert_provodki(counter));
    // The turn fails on the material lines, and the operations must still show their old debit
    // accounts; a half-turned document would no longer match its lines.
    EXPECT_EQ(
        db->scalar(u"SELECT group_concat(schd) FROM operab WHERE counter = ?", {counter})->text(),
        "101 12 310,201 11 510");
}

TEST_F(JournalCommands, InvertTurnsEveryOperationDebitForCredit) {
    struct Case {
        const char* kind;
        Op before;
        const char* andopd;
        const char* kodandopd;
        const char* andopk;
        const char* kodandopk;
        // after: schd, schk, kspad, kodad, kspak, kodak, andopd, kodandopd, andopk, kodandopk
        QStringList after;
    };
    // In the first case the accounts change sides and 201 11 510 becomes 201 11 610 on the credit
    // side; the codes 03/A1 and 04/B1 change places, and the andop codes swap with 610 and 510
    // exchanged at their ends. For kinds 41 and 43, 401 20 241 turns into 401 10 180, and the
    // andop pair of the side it lands on is filled in although it was empty. Two-digit accounts
    // just change places.
    const std::vector<Case> cases = {
        {"10",
         {"201 11 510", "401 10 172", 5, "03", "A1", "04", "B1"},
         "Д",
         "000 1 00 00000 00 0000 510",
         "К",
         "000 2 00 00000 00 0000 610",
         {"401 10 172", "201 11 610", "04", "B1", "03", "A1", "К", "000 2 00 00000 00 0000 510",
          "Д", "000 1 00 00000 00 0000 610"}},
        {"41",
         {"401 20 241", "101 12 310", 5},
         "",
         "",
         "",
         "",
         {"101 12 310", "401 10 180", "", "", "", "", "", "", "Д", "000 2 01 05000 10 0000 180"}},
        {"43",
         {"104 12 410", "401 20 241", 5},
         "",
         "",
         "",
         "",
         {"401 10 180", "104 12 410", "", "", "", "", "Д", "000 2 01 05000 10 0000 180", "", ""}},
        {"10", {"02", "01", 5}, "", "", "", "", {"01", "02", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.schd);
        const auto counter = doc(QDate(2024, 3, 5), c.kind, "9");
        const auto id = op(counter, c.before);
        ASSERT_TRUE(db->exec(
            u"UPDATE operab SET andopd = ?, kodandopd = ?, andopk = ?, kodandopk = ? WHERE id = ?",
            {c.andopd, c.kodandopd, c.andopk, c.kodandopk, id}));
        // Lines with 20 and 30 stand together on purpose. Two plain updates, 20 to 30 and then 30
        // to 20, would turn the first line back and leave both at 20. The 40 must not be touched.
        const auto in = line(counter, id, "20", "M1");
        const auto out = line(counter, id, "30", "M2");
        const auto other = line(counter, id, "40", "M3");
        auto j = journal();
        ScriptedAnswers answers;
        answers.expect("Перевернуть проводки в текущем Документе ???", ui::kAnswerYes);
        ASSERT_TRUE(j->invert_provodki(counter));
        auto r = db->query(
            u"SELECT schd, schk, kspad, kodad, kspak, kodak, andopd, kodandopd, "
            u"andopk, kodandopk, sumop FROM operab WHERE id = ?",
            {id});
        QStringList after;
        for (int i = 0; i < 10; ++i) {
            after << (*r)[0][i].text();
        }
        EXPECT_EQ(after, c.after);
        // Only the sides are turned; the sum keeps its value and its sign.
        EXPECT_EQ((*r)[0][10].real(), 5.0);
        auto oper = [&](std::int64_t key) {
            // Reads oper and fl_tmp as one text: 300 is oper 30 with fl_tmp 0, so the check also
            // covers that fl_tmp ends at 0.
            return db->scalar(u"SELECT oper || fl_tmp FROM dvimat WHERE c_tab = ?", {key})->text();
        };
        EXPECT_EQ(oper(in), "300");
        EXPECT_EQ(oper(out), "200");
        EXPECT_EQ(oper(other), "400");
        ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
    }
}

// Another workstation adds an operation to the document and commits while the turn waits to
// write: the turn reads the operations once it writes, so the document is turned whole.
TEST_F(JournalCommands, InvertTurnsAnOperationAnotherWorkstationAddedMeanwhile) {
    const auto counter = doc(QDate(2024, 3, 5), "10", "9");
    op(counter, {"02", "01", 5});
    // The journal opened and the closed period's default stored now, so that the turn writes
    // nothing before its transaction.
    auto j = journal();
    ASSERT_TRUE(session->oadm.CheckDateClosePeriod(QDate(2024, 3, 5)));
    // A second process opens the same database folder, so the wait is for a lock held by a real
    // other connection.
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    ASSERT_EQ(peer.ask("begin"), "ok");
    // Written inside the peer's open transaction, so this connection can't see the operation 04/03
    // until the commit.
    ASSERT_EQ(peer.ask(QStringLiteral("operation %1 04 03").arg(counter)), "ok");
    int waits = 0;
    // Called while this connection waits for the lock. Only the first wait sends the commit, so
    // the operation becomes visible just after the turn has begun waiting and not before.
    db->setBusyObserver([&] {
        if (waits++ == 0) {
            peer.send("commit");
        }
    });
    ScriptedAnswers answers;
    answers.expect("Перевернуть проводки в текущем Документе ???", ui::kAnswerYes);
    ASSERT_TRUE(j->invert_provodki(counter));
    // The commit was sent without waiting for its answer, which is collected here.
    EXPECT_EQ(peer.reply(), "ok");
    // Without at least one wait the two would not have overlapped, and the test would prove
    // nothing.
    EXPECT_GE(waits, 1);
    // Both are turned: 02/01 into 01/02, and the operation added meanwhile, 04/03, into 03/04.
    EXPECT_EQ(db->scalar(u"SELECT group_concat(schd || '/' || schk, ' ') FROM (SELECT schd, schk "
                         u"FROM operab WHERE counter = ? ORDER BY id)",
                         {counter})
                  ->text(),
              "01/02 03/04");
}

TEST_F(JournalCommands, AddAndEditOpenTheEditorInsideTheReferenceCache) {
    const auto first = doc(QDate(2024, 3, 5), "10", "1");
    auto j = journal();
    std::vector<std::int64_t> opened;
    QString cachedDuringEdit;
    std::int64_t saves = 0;
    j->editor = [&](std::int64_t counter) -> std::int64_t {
        opened.push_back(counter);
        cachedDuringEdit = session->pub.m_gl_schetab;
        return saves;
    };
    session->oadm.SetCacheSpr(true);
    // Closed without saving: no reload, nothing to stand on.
    EXPECT_EQ(j->cmdNew(), 0);
    // With the cache on, the name is switched for the time of the editing only and is back to
    // schetab once the command returns. If it stayed switched, later reads would go on using the
    // cached table.
    EXPECT_NE(cachedDuringEdit, "schetab");
    EXPECT_EQ(session->pub.m_gl_schetab, "schetab");
    // Saved outside the period: reloaded, and not listed.
    saves = doc(QDate(2024, 4, 2), "10", "2");
    EXPECT_EQ(j->cmdNew(), saves);
    EXPECT_EQ(column(j->cNameCursor, "numdok"), QStringList{"1"});
    // Edit stands on the given position whether or not the editor saved.
    saves = 0;
    const auto copied = doc(QDate(2024, 3, 6), "10", "3");
    // The editor opens the copied document while the command returns the first one as the position
    // to stand on.
    EXPECT_EQ(j->cmdEdit(first, copied, first), first);
    // A new document reaches the editor as counter 0.
    EXPECT_EQ(opened, (std::vector<std::int64_t>{0, 0, copied}));
    session->oadm.SetCacheSpr(false);
    EXPECT_EQ(j->cmdNew(), 0);
    // With the cache switched off the editor works with the plain table name.
    EXPECT_EQ(cachedDuringEdit, "schetab");

    ScriptedAnswers answers;
    answers.expect("Не выбран документ для модификации");
    EXPECT_EQ(j->cmdEdit(0), 0);
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    // The count stays at four, the last opening being the one with the cache off: a refusal comes
    // before the editor.
    EXPECT_EQ(opened.size(), 4u);

    // With no working organisation the editor does not open for a new document.
    session->pub.m_kodorg = 0;
    answers.expect("Не выбрана рабочая организация");
    EXPECT_EQ(j->cmdNew(), 0);
    EXPECT_EQ(opened.size(), 4u);
}

// A listed document that another workstation deleted: opening, deleting, turning or copying
// it says that it was deleted and reads the list anew, so that its row goes; nothing opens
// and nothing is written.
TEST_F(JournalCommands, ACommandOnADocumentDeletedElsewhereSaysSoAndRereadsTheList) {
    const char* const gone =
        "Документ удален с другого рабочего места. Список документов обновлен.";
    struct Case {
        const char* what;
        std::function<bool(documents::form_enterdoc_new&, std::int64_t)> command;
    };
    // Each command is reduced to a bool, true meaning that it did something, so that one loop can
    // check them all: a counter other than 0 counts as true.
    const std::vector<Case> cases = {
        {"edit", [](auto& j, std::int64_t c) { return j.cmdEdit(c) != 0; }},
        {"delete", [](auto& j, std::int64_t c) { return j.cmdDelete(c); }},
        {"invert", [](auto& j, std::int64_t c) { return j.invert_provodki(c); }},
        {"copy",
         [this](auto& j, std::int64_t c) {
             documents::JournalCopy copy(*session, j);
             // Copying has a dialog of its own, so it needs its own guard besides the journal's
             // editor.
             copy.copyDialog = [](const shell::cls_Document&) -> std::int64_t {
                 ADD_FAILURE() << "the copy dialog opened";
                 return 0;
             };
             return copy.cmdCopy(c) != 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto kept = doc(QDate(2024, 3, 4), "10", "1");
        const auto deleted = doc(QDate(2024, 3, 5), "10", "2");
        // An operation on the document that stays, counted at the end, shows that the command did
        // not write to a neighbour instead.
        op(kept, {"101 12 310", "302 26 730", 10});
        auto j = journal();
        j->editor = [](std::int64_t) -> std::int64_t {
            ADD_FAILURE() << "the editor opened";
            return 0;
        };
        ASSERT_EQ(column(j->cNameCursor, "numdok"), QStringList({"1", "2"}));
        // Deleted straight in the database after the journal was read, so its list still offers
        // the row.
        ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {deleted}));
        ScriptedAnswers answers;
        answers.expect(gone);
        EXPECT_FALSE(c.command(*j, deleted));
        // One message in all: the missing document is noticed before the usual question is asked.
        EXPECT_EQ(answers.shown().size(), 1u);
        EXPECT_EQ(column(j->cNameCursor, "numdok"), QStringList({"1"}));
        // Asking for the flag also clears it, so a caller learns of each reload once.
        EXPECT_TRUE(j->takeListReloaded());
        EXPECT_FALSE(j->takeListReloaded());
        EXPECT_EQ(count("operab", kept), 1);
        ASSERT_TRUE(db->exec(u"DELETE FROM operab"));
        ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
    }
}

// A database that an earlier build made, opened by this one: its start makes what the build
// lacked, and the journal's delete, which writes the operation log and clears the waybills'
// and off-balance rows, goes through.
TEST(JournalOfAnEarlierBuild, DeleteWorksAfterTheStart) {
    // A plain test and not the fixture, because the session has to be built by hand on a database
    // that starts out in an earlier state.
    ProgramFolder prog;
    const auto builds = earlierBuilds();
    ASSERT_FALSE(builds.empty());
    for (const auto& build : builds) {
        SCOPED_TRACE(build.when.toStdString());
        QTemporaryDir folder;
        auto earlier = freshDatabase(folder.path());
        ASSERT_TRUE(earlier);
        earlier->setCatalog(&shell::schema::catalog());
        // The new database is turned into the state of the given build, and the rows below are
        // stored in that state, before the start has completed it.
        ASSERT_TRUE(makeEarlierBuild(*earlier, build));
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(earlier->insert(u"schetab", {{"fl_year", 2024}}));
            ASSERT_TRUE(earlier->insert(
                u"korschb", {{"fl_year", 2024}, {"schd", "000"}, {"schk", QString::number(i)}}));
        }
        ASSERT_TRUE(earlier->insert(u"documents", {{"c_org", 5},
                                                   {"datdok", QDate(2024, 3, 5)},
                                                   {"datecreate", QDate(2024, 3, 5)},
                                                   {"koddok", "10"},
                                                   {"numdok", "7"}}));
        const std::int64_t counter =
            earlier->scalar(u"SELECT max(counter) FROM documents")->integer();
        ASSERT_TRUE(earlier->insert(
            u"operab", {{"counter", counter}, {"schd", "101 12 310"}, {"schk", "302 26 730"}}));
        shell::PublicVars vars;
        shell::cls_Error error(*earlier, vars, ui::installedOne());
        // The start check comes before the session and the journal, which need the tables and
        // columns it makes.
        ASSERT_TRUE(shell::start_check(*earlier, error));
        // The session takes the database over; earlier is empty from here on, so later access goes
        // through session.database().
        shell::Session session(std::move(earlier), vars, ui::installedOne());
        session.odate.SetCurDate(QDate(2024, 3, 15));
        session.pub.m_kodorg = 5;
        session.pub.m_year = 2024;
        session.pub.m_kodlogin = 1;
        documents::form_enterdoc_new j(session);
        ASSERT_TRUE(j.Init());
        ScriptedAnswers answers;
        answers.expect("Удалить текущий Документ ???", ui::kAnswerYes);
        EXPECT_TRUE(j.cmdDelete(counter));
        // The question is the only thing shown, so no write failed and reported an error on the
        // way.
        EXPECT_EQ(answers.shown().size(), 1u);
        auto& db = session.database();
        EXPECT_EQ(db.scalar(u"SELECT count(*) FROM documents")->integer(), 0);
        EXPECT_EQ(db.scalar(u"SELECT count(*) FROM operab")->integer(), 0);
    }
}

// The inversion and the delete of a document with all its rows, stopped at any row they write:
// the document stays whole, and the command then goes through.
TEST_F(JournalCommands, InvertAndDeleteStoppedAtAnyWriteLeaveTheDocumentWhole) {
    const auto counter = full("21");
    ScriptedAnswers answers;
    bool finished = false;
    // Declared outside the lambdas because the preparing one creates the journal and the command
    // one uses it.
    std::unique_ptr<documents::form_enterdoc_new> j;
    auto faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            // Each run starts with a newly loaded journal and a newly queued Yes, since the run
            // before it used up its answer.
            j = journal();
            answers.expect("Перевернуть проводки в текущем Документе ???", ui::kAnswerYes);
        },
        [&] { return j->invert_provodki(counter); }, &finished,
        test::kLogTables + QStringList{"touched", "admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    // The delete comes last because it ends with the document gone. It works on the document that
    // the completed inversion left behind, so full() is needed only once.
    faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            j = journal();
            answers.expect("Удалить текущий Документ ???", ui::kAnswerYes);
        },
        [&] { return j->cmdDelete(counter); }, &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}
}  // namespace
}  // namespace vorn::test
