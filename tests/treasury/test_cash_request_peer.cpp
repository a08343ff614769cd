// Two workstations entering new payment documents with their cash expense requests at once:
// each finds its own pending request, and a cancel or a save of one leaves the other's.

#include "documents/editor_fixture.h"
#include "documents/editor_print.h"
#include "support/peer.h"
#include "treasury/requests/form_print_24_zr.h"

using namespace vorn;

namespace {

class TwoWorkstations : public test::EditorDatabase {
protected:
    std::int64_t scalar(const char* sql, const db::Args& args = {}) {
        auto v = db->scalar(QString::fromUtf8(sql), args);
        return v ? v->integer() : -1;
    }
};

TEST_F(TwoWorkstations, EachKeepsItsOwnPendingRequest) {
    db->setBusyTimeout(30000);
    test::Peer peer(QStringLiteral(REQUEST_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");

    auto ours = open();
    ours->header.koddok = "24";
    ours->header.numdok = "3";
    ours->header.datecreate = QDate(2024, 3, 4);
    ours->header.datdok = QDate(2024, 3, 5);
    ASSERT_TRUE(ours->lists().insert(test::posting("401 20 226", "302 26 730", 30, "226")));
    ours->refresh_list();
    const auto make = [&](const char* bo) {
        treasury::form_print_24_zr request(*session);
        request.Init(ours->printKey, true, "3", QDate(2024, 3, 5), {});
        if (request.m_n_ID() <= 0) {
            request.header.NOM_BO = QString::fromUtf8(bo);
        }
        return std::pair{request.cmdSave().value_or(-1), request.header.NOM_BO};
    };
    const auto [mine, bo] = make("наша");
    ASSERT_GT(mine, 0);
    ours->m_doc_print_24_zr = mine;

    const QStringList theirs = peer.ask("new").split(' ');
    ASSERT_EQ(theirs.size(), 2);
    const std::int64_t theirKey = theirs[0].toLongLong();
    const std::int64_t theirRequest = theirs[1].toLongLong();
    EXPECT_LT(theirKey, -1);
    EXPECT_NE(theirKey, ours->printKey);
    EXPECT_GT(theirRequest, 0);
    EXPECT_NE(theirRequest, mine);

    // Opened again, ours is ours and theirs is not touched.
    const auto [again, shown] = make("другая");
    EXPECT_EQ(again, mine);
    EXPECT_EQ(shown, "наша");
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_Docum"), 2);

    // Their cancel takes their request and lines only.
    const std::int64_t ourLines = scalar("SELECT count(*) FROM ZR_DocumTable");
    EXPECT_EQ(peer.ask("cancel"), "ok");
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_Docum WHERE ID = ?", {theirRequest}), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_Docum WHERE ID = ?", {mine}), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_DocumTable"), ourLines - 1);

    // A second one of theirs is saved with its document, and so is ours.
    const QStringList next = peer.ask("new").split(' ');
    ASSERT_EQ(next.size(), 2);
    const std::int64_t theirCounter = peer.ask("save").toLongLong();
    ASSERT_GT(theirCounter, 0);
    ASSERT_TRUE(ours->cmdDokSave());
    const std::int64_t ourCounter = ours->result().m_return_value;
    EXPECT_NE(ourCounter, theirCounter);
    EXPECT_EQ(scalar("SELECT ID_Docum FROM ZR_Docum WHERE ID = ?", {mine}), ourCounter);
    EXPECT_EQ(scalar("SELECT ID_Docum FROM ZR_Docum WHERE ID = ?", {next[1].toLongLong()}),
              theirCounter);
    EXPECT_EQ(scalar("SELECT count(*) FROM operab o JOIN ZR_DocumTable z ON z.ID = o.ID_ZR_Doc"),
              2);
}

}  // namespace
