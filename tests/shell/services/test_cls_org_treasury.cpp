#include "shell/services/cls_org.h"
#include "shell/shell_fixture.h"
#include "support/write_faults.h"

using namespace vorn;
using namespace vorn::shell;

namespace {

class RequestLinesTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"koddok", "24"}}));
        counter = static_cast<long long>(db->lastInsertId());
        ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", counter}}));
        request = static_cast<long long>(db->lastInsertId());
    }

    struct Op {
        const char* schd = "401 20 241";
        const char* schk = "201 11 610";
        const char* statadm = "075";
        const char* razdel = "0701";
        const char* cstat = "0110012345";
        const char* vrash = "611";
        const char* stat = "241";
        const char* statdop = " 123 ";
        const char* andopd = "";
        const char* kodandopd = "";
    };
    long long add(const Op& o) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", o.schd},
                                           {"schk", o.schk},
                                           {"statadm", o.statadm},
                                           {"razdel", o.razdel},
                                           {"cstat", o.cstat},
                                           {"vrash", o.vrash},
                                           {"stat", o.stat},
                                           {"statdop", o.statdop},
                                           {"andopd", o.andopd},
                                           {"kodandopd", o.kodandopd}}));
        return static_cast<long long>(db->lastInsertId());
    }
    // The operation's request line as "type|code|class", empty when it has none.
    QString line(long long op) {
        auto r = db->query(
            u"SELECT z.TYPE_KBK_PAY, z.KBK_PAY, z.ADD_Klass_PAY FROM operab o "
            u"JOIN ZR_DocumTable z ON z.ID = o.id_zr_doc WHERE o.id = ?",
            {op});
        if (!r || r->empty()) {
            return {};
        }
        return (*r)[0][0].text() + "|" + (*r)[0][1].text() + "|" + (*r)[0][2].text();
    }
    long long lines() { return db->scalar(u"SELECT count(*) FROM ZR_DocumTable")->integer(); }

    cls_Org org{*db, vars, admParameters, date, ui};
    long long counter = 0;
    long long request = 0;
};

TEST_F(RequestLinesTest, TheCodeOfEachKindOfOperation) {
    const long long full = add({});
    const long long income = add({.statadm = "",
                                  .razdel = "",
                                  .cstat = "",
                                  .vrash = "",
                                  .stat = "",
                                  .andopd = "Д",
                                  .kodandopd = "182 1 01 02010 01 1000 110"});
    const long long plain = add({.statadm = "",
                                 .razdel = "",
                                 .cstat = "",
                                 .vrash = "",
                                 .stat = "",
                                 .kodandopd = "000 01 05 02 01 10 0000 510"});
    const long long article = add({.statadm = "", .razdel = "", .cstat = "", .vrash = ""});
    const long long financing = add({.schd = "031"});
    EXPECT_TRUE(org.ZR_Docum_Update_Table(request, -1, false, false));
    EXPECT_EQ(line(full), "10|07507010110012345611241|123");
    EXPECT_EQ(line(income), "20|18210102010011000110|123");
    EXPECT_EQ(line(plain), "31|00001050201100000510|123");
    // No chapter of its own and none of the organisation: zeros, and still an expense code.
    EXPECT_EQ(line(article), "10|00000000000000000000241|123");
    EXPECT_EQ(line(financing), "");
    EXPECT_EQ(lines(), 4);
}

TEST_F(RequestLinesTest, AnExtraBudgetaryRequestZeroesSectionTargetArticleAndKind) {
    const long long op = add({});
    EXPECT_TRUE(org.ZR_Docum_Update_Table(request, -1, false, true));
    EXPECT_EQ(line(op), "10|07500000000000000000241|123");
}

TEST_F(RequestLinesTest, ASecondRunRewritesTheLinesItMadeAndMakesNoMore) {
    const long long op = add({});
    org.ZR_Docum_Update_Table(request);
    ASSERT_TRUE(db->exec(u"UPDATE ZR_DocumTable SET TYPE_KBK_RCP = '10', PURPOSE_KBK = 'оплата'"));
    ASSERT_TRUE(db->exec(u"UPDATE operab SET stat = '242' WHERE id = ?", {op}));
    org.ZR_Docum_Update_Table(request);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(line(op), "10|07507010110012345611242|123");
    auto kept = db->query(u"SELECT TYPE_KBK_RCP, PURPOSE_KBK FROM ZR_DocumTable");
    EXPECT_EQ((*kept)[0][0].text(), "");  // no recipient code: its type goes too
    EXPECT_EQ((*kept)[0][1].text(), "оплата");
}

// The lines are written inside the caller's transaction, which is taken back on a false: a
// write that fails, a new line, its link or a rewritten line, must not be reported as done.
TEST_F(RequestLinesTest, AFailedWriteIsReportedSoTheCallerTakesTheLinesBack) {
    const long long fresh = add({});
    const long long rewritten = add({});
    ASSERT_TRUE(org.ZR_Docum_Update_Table(request));
    ASSERT_TRUE(db->exec(u"UPDATE operab SET id_zr_doc = 0 WHERE id = ?", {fresh}));
    test::WriteFaults faults(*db);
    int stopped = 0;
    for (int n = 1;; ++n) {
        faults.arm(n);
        bool ok = false;
        bool fired = false;
        {
            db::Transaction tx(*db);
            ASSERT_TRUE(tx.isActive());
            ok = org.ZR_Docum_Update_Table(request);
            fired = faults.fired();
            tx.rollback();
        }
        faults.arm(0);
        if (!fired) {
            EXPECT_TRUE(ok);
            break;
        }
        EXPECT_FALSE(ok) << "write " << n << " failed: " << faults.where().toStdString();
        ++stopped;
    }
    EXPECT_GE(stopped, 4);  // the insert and link of one, the two updates of the other
    EXPECT_EQ(line(rewritten).left(2), "10");
}

TEST_F(RequestLinesTest, WithoutTheRequestTheDocumentGivenIsTaken) {
    const long long op = add({});
    EXPECT_TRUE(org.ZR_Docum_Update_Table(-1, counter));
    EXPECT_EQ(line(op).left(2), "10");
    EXPECT_TRUE(org.ZR_Docum_Update_Table(-1, -1));  // nothing to do, still true
    EXPECT_EQ(lines(), 1);
}

TEST_F(RequestLinesTest, TheEditorsWorkCursorGetsItsLinks) {
    ASSERT_TRUE(
        db->createCursor("tmpEdit",
                         u"SELECT 1 AS tmpedit_id, '401 20 241' AS schd, '201 11 610' AS "
                         u"schk, '' AS statadm, '0701' AS razdel, '' AS cstat, '' AS vrash, "
                         u"'' AS stat, '' AS statdop, '' AS andopd, '' AS kodandopd, "
                         u"-1 AS id_zr_doc"));
    EXPECT_TRUE(org.ZR_Docum_Update_Table(-1, -1, true));
    auto r = db->query(
        u"SELECT z.TYPE_KBK_PAY, z.KBK_PAY FROM tmpEdit t JOIN ZR_DocumTable z "
        u"ON z.ID = t.id_zr_doc");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 1u);
    EXPECT_EQ((*r)[0][1].text(), "00007010000000000000000");
}

}  // namespace
