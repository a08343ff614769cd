// The journal beside another workstation that adds, changes and deletes documents: the other
// is a separate process driven over a pipe, so every step waits for its answer, never for
// time to pass.

#include "journal_fixture.h"
#include "support/peer.h"

namespace vorn::test {
namespace {

class JournalBesideAnother : public JournalDatabase {
protected:
    void SetUp() override {
        JournalDatabase::SetUp();
        db->setBusyTimeout(30000);
    }
};

TEST_F(JournalBesideAnother, SeesTheOthersChangesAtItsNextReloadAndNeverAHalfDelete) {
    Peer peer(QStringLiteral(DOCUMENT_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    auto j = journal();
    EXPECT_TRUE(column(j->cNameCursor, "counter").isEmpty());

    const QString written = peer.ask("write 01 1");
    ASSERT_TRUE(written.startsWith("written ")) << written.toStdString();
    const QString counter = written.mid(8);
    EXPECT_TRUE(column(j->cNameCursor, "counter").isEmpty());  // a snapshot until reloaded
    ASSERT_TRUE(j->load_table());
    EXPECT_EQ(column(j->cNameCursor, "counter"), QStringList{counter});
    EXPECT_EQ(column(j->cNameCursor, "sumdok"), QStringList{"10"});

    ASSERT_EQ(peer.ask("rename " + counter + " changed"), "renamed");
    ASSERT_TRUE(j->load_table());
    EXPECT_EQ(column(j->cNameCursor, "soder"), QStringList{"changed"});

    // The other has removed everything but not committed: this reload sees the whole
    // document with its operation.
    ASSERT_EQ(peer.ask("holddelete " + counter), "held");
    ASSERT_TRUE(j->load_table());
    EXPECT_EQ(column(j->cNameCursor, "counter"), QStringList{counter});
    ASSERT_TRUE(j->load_table_op(counter.toLongLong()));
    EXPECT_EQ(column(j->cNameCursorOp, "sumop"), QStringList{"10"});
    EXPECT_EQ(peer.ask("go"), "deleted");
    ASSERT_TRUE(j->load_table());
    EXPECT_TRUE(column(j->cNameCursor, "counter").isEmpty());
    ASSERT_TRUE(j->load_table_op(counter.toLongLong()));
    EXPECT_TRUE(column(j->cNameCursorOp, "sumop").isEmpty());
    EXPECT_EQ(count("operab"), 0);
}

}  // namespace
}  // namespace vorn::test
