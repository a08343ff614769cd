// Packing and repair over a real container; damage is made by changing what an index claims
// to hold, which the engine's check reports and a rebuild cures. A second program is a
// separate process driven over a pipe.

#include "shell/maintenance/prog_pack.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "shell/maintenance/prog_pack.h"
#include "support/peer.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::shell;

namespace {

// packMarkerFor knows this table name and gives it the value 999, so a repair of it goes through a
// marker row. The tests damage its index by making it claim numdok in place of c_org and datdok.
db::TableDef documentsLayout() {
    using namespace db::col;
    return {"documents",
            {Auto("counter"), I("c_org"), C("numdok", 30), D("datdok")},
            {{"documents_org", {"c_org", "datdok"}}}};
}

// counter refers to the parent document. A repair of this table drops the rows where it is 0, and
// the tests rely on that when they count what is left.
db::TableDef operabLayout() {
    using namespace db::col;
    return {"operab",
            {Auto("id"), I("counter"), C("podrazd", 10), C("schd", 10)},
            {{"operab_counter", {"counter"}}}};
}

// packMarkerFor returns nothing for this name, so it stands for a table that is packed and
// repaired without a marker row.
db::TableDef unlistedLayout() {
    using namespace db::col;
    return {"free_notes", {Auto("c_tab"), C("note", 20)}, {{"free_notes_note", {"note"}}}};
}

// Members are built in the order they are declared and destroyed in reverse: db opens inside dir,
// error refers to db and vars, and scope refers to error. Moving one of them up would hand a later
// constructor something not yet built, or remove the folder while the database is still open.
class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        catalog.add(documentsLayout());
        catalog.add(operabLayout());
        catalog.add(unlistedLayout());
        ASSERT_TRUE(db);
        ASSERT_TRUE(catalog.createMissing(*db));
        scope = std::make_unique<ErrorHandlerScope>(*db, error, [this] { return show; });
    }
    void TearDown() override { scope.reset(); }

    // Both arguments are spliced into the SQL as text, so they must be literals of the test. The
    // default condition 1 is true for each row and counts the whole table.
    long long count(const QString& table, const QString& where = "1") {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where))
            ->integer();
    }

    // The index now claims to be over another column than the one it was built from.
    void damageIndex(const QString& index, const QString& table, const QString& column) {
        // SQLite refuses an UPDATE of sqlite_master unless writable_schema is on. Only the stored
        // text of the index changes; its entries stay as they were built, and that disagreement is
        // the damage.
        ASSERT_TRUE(db->exec(u"PRAGMA writable_schema = ON"));
        ASSERT_TRUE(db->exec(
            u"UPDATE sqlite_master SET sql = ? WHERE type = 'index' AND name = ?",
            {QStringLiteral("CREATE INDEX \"%1\" ON \"%2\" (\"%3\")").arg(index, table, column),
             index}));
        ASSERT_TRUE(db->exec(u"PRAGMA writable_schema = OFF"));
        // The open connection still works from the definitions it has parsed. Opening again makes
        // it read the altered text, without which the check below would find nothing wrong.
        ASSERT_TRUE(db->reopen());
        ASSERT_FALSE(db->integrityProblems(table).isEmpty());
    }

    QTemporaryDir dir;
    db::Catalog catalog;
    std::unique_ptr<db::Database> db = test::freshDatabase(dir.path());
    PublicVars vars;
    cls_Error error{*db, vars, ui::installedOne()};
    bool show = true;
    std::unique_ptr<ErrorHandlerScope> scope;
};

// Of the 50 documents, i % 3 gives 2 for i = 2, 5, ... 47, so 16 rows are deleted before packing
// and 34 must remain. The deletion leaves space for the packing to reclaim.
TEST_F(PackTest, ASoundDatabaseKeepsEveryRowAndShowsNothing) {
    test::ScriptedAnswers answers;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", i % 3}, {"numdok", QString::number(i)}}));
        ASSERT_TRUE(db->insert(u"operab", {{"counter", i + 1}, {"podrazd", "0001"}}));
    }
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE c_org = 2"));
    long long docs = count("documents");
    ASSERT_TRUE(prog_pack(*db, error));
    EXPECT_EQ(count("documents"), docs);
    EXPECT_EQ(count("operab"), 50);
    EXPECT_FALSE(error.GetFlag());
    EXPECT_TRUE(answers.shown().empty());
    // A wait text may have been set and cleared again, which leaves one empty string; a table's
    // name here would mean that a sound table was repaired.
    EXPECT_TRUE(answers.waitTexts().isEmpty() || answers.waitTexts() == QStringList{QString()});
    EXPECT_FALSE(db->isExclusive());  // taken for the run only
}

// Two real rows carry the same 999 as the marker, so a removal by that value alone would take them
// too. Both must survive the repair.
TEST_F(PackTest, ADamagedTableOfTheListIsRepairedAndARealOrganisation999KeepsItsRows) {
    test::ScriptedAnswers answers;
    answers.expect("таблица порушена");
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 999}, {"numdok", "1"}}));
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 999}, {"numdok", "2"}}));
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"numdok", "3"}}));
    damageIndex("documents_org", "documents", "numdok");
    ASSERT_TRUE(prog_pack(*db, error));
    EXPECT_TRUE(db->integrityProblems("documents").isEmpty());
    EXPECT_EQ(count("documents", "c_org = 999"), 2);
    EXPECT_EQ(count("documents"), 3);
    EXPECT_TRUE(answers.waitTexts().contains("documents"));
    // The marker row took a key of its own, and the next document does not reuse it.
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"numdok", "4"}}));
    // The three documents took keys 1 to 3 and the marker row took 4, so the next insert gets 5
    // even though row 4 is gone.
    EXPECT_EQ(db->lastInsertId(), 5);
}

// The marker row goes with its removal: a removal that fails takes the marker back with it,
// so that no document of organisation 999 is left among the data.
TEST_F(PackTest, AMarkerRowWhoseRemovalFailsIsNotLeftBehind) {
    test::ScriptedAnswers answers;
    answers.expect("таблица порушена");
    answers.expect("Произошла ошибка");
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"numdok", "1"}}));
    damageIndex("documents_org", "documents", "numdok");
    // A TEMP trigger lives only as long as its connection, so it has to come after damageIndex,
    // which reopens the database. It makes each DELETE on documents fail, the marker's removal
    // included.
    ASSERT_TRUE(
        db->execScript(u"CREATE TEMP TRIGGER keep_documents BEFORE DELETE ON documents "
                       u"BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    ASSERT_TRUE(prog_pack(*db, error));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("documents", "c_org = 999"), 0);
    EXPECT_EQ(count("documents"), 1);
}

// Three rows go in and two come out: the one with counter 0 is dropped. The row whose podrazd
// equals the marker text stays, which shows that the marker is not removed by its text.
TEST_F(PackTest, ADamagedTableLosesItsRowsWithAnEmptyParentButNothingElse) {
    test::ScriptedAnswers answers;
    answers.expect("таблица порушена");
    ASSERT_TRUE(db->insert(u"operab", {{"counter", 1}, {"podrazd", "empty str"}}));
    ASSERT_TRUE(db->insert(u"operab", {{"counter", 0}, {"podrazd", "0001"}}));
    ASSERT_TRUE(db->insert(u"operab", {{"counter", 2}, {"podrazd", "0001"}}));
    damageIndex("operab_counter", "operab", "podrazd");
    ASSERT_TRUE(prog_pack(*db, error));
    EXPECT_TRUE(db->integrityProblems("operab").isEmpty());
    EXPECT_EQ(count("operab"), 2);
    EXPECT_EQ(count("operab", "counter = 0"), 0);
    EXPECT_EQ(count("operab", "podrazd = 'empty str'"), 1);  // a real row with the marker text
    EXPECT_TRUE(answers.waitTexts().contains("operab"));
}

TEST_F(PackTest, ADamagedTableOutsideTheListGetsNoMarkerRowAndLaterTablesAreStillPacked) {
    test::ScriptedAnswers answers;
    answers.expect("таблица порушена");
    ASSERT_TRUE(db->insert(u"free_notes", {{"note", "a"}}));
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 1}}));
    damageIndex("free_notes_note", "free_notes", "c_tab");
    ASSERT_TRUE(prog_pack(*db, error));
    EXPECT_TRUE(db->integrityProblems("free_notes").isEmpty());
    EXPECT_EQ(count("free_notes"), 1);
    EXPECT_FALSE(answers.waitTexts().contains("free_notes"));
    EXPECT_EQ(count("documents"), 1);
}

TEST_F(PackTest, ATableThatCannotBeCheckedIsSkippedAndTheLaterOnesAreStillRepaired) {
    // The rows are written before the index is spoilt, since SQLite cannot maintain an index whose
    // collation it does not know and would refuse the insert.
    ASSERT_TRUE(db->insert(u"free_notes", {{"note", "a"}}));
    ASSERT_TRUE(db->insert(u"operab", {{"counter", 0}}));
    ASSERT_TRUE(db->insert(u"operab", {{"counter", 1}}));
    // An index that needs a collation no program has: every read of it fails.
    ASSERT_TRUE(db->exec(u"PRAGMA writable_schema = ON"));
    ASSERT_TRUE(db->exec(
        u"UPDATE sqlite_master SET sql = 'CREATE INDEX \"free_notes_note\" ON \"free_notes\" "
        u"(\"note\" COLLATE nowhere)' WHERE name = 'free_notes_note'"));
    ASSERT_TRUE(db->exec(u"PRAGMA writable_schema = OFF"));
    ASSERT_TRUE(db->reopen());
    damageIndex("operab_counter", "operab", "podrazd");
    test::ScriptedAnswers answers;
    answers.expect("Произошла ошибка");  // the table that cannot be checked
    answers.expect("таблица порушена");  // operab, listed after it
    answers.expect("Произошла ошибка");  // compacting meets the same index again
    // Packing still reports success: a table that cannot be checked costs a message, not the run.
    // The three answers are scripted in the order in which the run meets the problems.
    ASSERT_TRUE(prog_pack(*db, error));
    EXPECT_TRUE(db->integrityProblems("operab").isEmpty());
    EXPECT_EQ(count("operab"), 1);
    EXPECT_EQ(count("free_notes"), 1);
}

TEST(PackMarkers, NamesAreFoundWhateverTheirLetterCase) {
    auto m = packMarkerFor("RP_GrafRab");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->column, "name");
    EXPECT_EQ(packMarkerFor("DOCUMENTS")->value, db::Value(999));
    EXPECT_EQ(packMarkerFor("zr_documtable")->column, "ID_ZR_Docum");
    EXPECT_FALSE(packMarkerFor("free_notes"));
}

// The refusal has to come before anything is touched, so the single document is counted again
// while the peer still holds the database. Once the peer closes, the same call succeeds.
TEST_F(PackTest, PackingIsRefusedWhileAnotherProgramHasTheDatabaseOpen) {
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 999}}));
    ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 1}}));
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dir.path()), "ok");
    {
        test::ScriptedAnswers answers;
        answers.expect("Проверки выполнить невозможно.\rработают другие пользователи.");
        EXPECT_FALSE(prog_pack(*db, error));
        ASSERT_EQ(answers.shown().size(), 1u);
        EXPECT_EQ(answers.shown()[0].caption, " Ошибка");
        EXPECT_EQ(answers.shown()[0].flags, ui::kOk | ui::kIconExclamation);
    }
    EXPECT_EQ(count("documents"), 1);
    ASSERT_EQ(peer.ask("close"), "ok");
    test::ScriptedAnswers answers;
    EXPECT_TRUE(prog_pack(*db, error));
}

// prog_pack needs exclusive use, which the caller already has. It must not give that up on its way
// out, so the peer is still refused inside the block and is let in once checks is destroyed.
TEST_F(PackTest, WithinTheCallersExclusiveUseTheDatabaseStaysTheCallersAfterPacking) {
    test::ScriptedAnswers answers;
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    {
        db::ExclusiveUse checks(*db);
        ASSERT_TRUE(checks);
        ASSERT_TRUE(prog_pack(*db, error));
        EXPECT_TRUE(db->isExclusive());
        EXPECT_EQ(peer.ask("open " + dir.path() + " 50"), "fail 108");
    }
    EXPECT_EQ(peer.ask("open " + dir.path()), "ok");
}

}  // namespace
