#include "shell/service_fakes.h"
#include "shell/services/cls_adm.h"
#include "shell/services/public_vars.h"
#include "shell/schema/schema.h"
#include "shell/shell_fixture.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::shell;

namespace {

class OperationLog : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        vars.m_kodorg = 5;
        vars.m_computername = "BUH-1";
        vars.m_kodlogin = 3;
        vars.m_username = "Иванова";
        adm.setClock([] { return QDateTime(QDate(2024, 3, 16), QTime(9, 5, 7)); });
    }
    // A document with two operations and three material lines.
    std::int64_t document() {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", QDate(2024, 3, 1)},
                                              {"koddok", "21"},
                                              {"numdok", "17"},
                                              {"soder", "Оплата"},
                                              {"datecreate", QDate(2024, 3, 2)}}));
        std::int64_t counter = db->lastInsertId();
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                               {"sumop", Money::fromUnits(12345 + i)},
                                               {"schd", "401 20 271"},
                                               {"cstat", "0110000000"},
                                               {"id_2", 7}}));
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(db->insert(u"dvimat", {{"counter", counter},
                                               {"id", 1 + i % 2},
                                               {"kodmat", "M" + QString::number(i)},
                                               {"kolm", Quantity::fromUnits(1500)},
                                               {"summ", Money::fromUnits(99)}}));
        }
        return counter;
    }
    std::int64_t count(const QString& table, std::int64_t logId) {
        return db->scalar("SELECT count(*) FROM " + table + " WHERE log_id = ?", {logId})
            ->integer();
    }

    test::Adm adm{*db, vars, date, ui};
};

TEST_F(OperationLog, AnEntryCopiesTheWholeDocument) {
    std::int64_t counter = document();
    adm.params["history_log"] = "1";
    ASSERT_TRUE(adm.InsertDocumentsHistory(counter));

    std::int64_t logId = adm.SaveOperation(counter, "ADD");
    ASSERT_GT(logId, 0);
    EXPECT_EQ(adm.params.value("log_operation"), "1");  // stored with its default
    auto main = db->query(u"SELECT * FROM log_main_file WHERE log_id = ?", {logId});
    ASSERT_EQ(main->size(), 1u);
    EXPECT_EQ((*main)[0]["c_org"].integer(), 5);
    EXPECT_EQ((*main)[0]["type_oper"].text(), "ADD");
    EXPECT_EQ((*main)[0]["work_date"].text(), "2024-03-15");
    EXPECT_EQ((*main)[0]["sys_date"].text(), "2024-03-16 09:05:07");
    EXPECT_EQ((*main)[0]["im_comp"].text(), "BUH-1");
    EXPECT_EQ((*main)[0]["kod_login"].integer(), 3);
    EXPECT_EQ(count("log_documents", logId), 1);
    EXPECT_EQ(count("log_documents_dop", logId), 1);
    EXPECT_EQ(count("log_operab", logId), 2);
    EXPECT_EQ(count("log_dvimat", logId), 3);
    // The copies hold the values exactly, amounts to the kopeck.
    auto ops = db->query(u"SELECT sumop, cstat, id_2 FROM log_operab WHERE log_id = ? ORDER BY id",
                         {logId});
    EXPECT_EQ((*ops)[1]["sumop"].money(), Money::fromUnits(12346));
    EXPECT_EQ((*ops)[1]["cstat"].text(), "0110000000");
    EXPECT_EQ((*ops)[1]["id_2"].integer(), 7);
    EXPECT_EQ(db->scalar(u"SELECT numdok FROM log_documents WHERE log_id = ?", {logId})->text(),
              "17");

    // A second save is a second entry.
    EXPECT_EQ(adm.SaveOperation(counter, "UPD"), logId + 1);
}

TEST_F(OperationLog, SwitchesAndMissingDocuments) {
    std::int64_t counter = document();
    EXPECT_EQ(adm.SaveOperation(0, "ADD"), 0);
    adm.params["log_operation"] = "0";
    EXPECT_EQ(adm.SaveOperation(counter, "ADD"), 0);
    adm.params["log_operation"] = "";  // anything but "0" logs
    std::int64_t first = adm.SaveOperation(counter, "DEL");
    EXPECT_GT(first, 0);
    EXPECT_EQ(count("log_documents_dop", first), 0);  // the document has no history row

    // A document that no longer exists leaves the entry without copies.
    std::int64_t gone = adm.SaveOperation(counter + 100, "DEL");
    EXPECT_EQ(gone, first + 1);
    EXPECT_EQ(count("log_documents", gone), 0);
    EXPECT_EQ(count("log_operab", gone), 0);

    // Operations are what bring the material lines along.
    ASSERT_TRUE(db->exec(u"DELETE FROM operab"));
    std::int64_t bare = adm.SaveOperation(counter, "UPD");
    EXPECT_EQ(count("log_documents", bare), 1);
    EXPECT_EQ(count("log_dvimat", bare), 0);
}

TEST_F(OperationLog, DocumentHistory) {
    EXPECT_EQ(adm.GetUserInfoFullString(), "BUH-1 # 16.03.24 09:05:07 # 3 # Иванова");
    // Off by default, and the default is stored.
    EXPECT_FALSE(adm.InsertDocumentsHistory(1));
    EXPECT_EQ(adm.params.value("history_log"), "0");
    EXPECT_FALSE(adm.UpdateDocumentsHistory(1));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents_dop")->integer(), 0);

    adm.params["history_log"] = "1";
    ASSERT_TRUE(adm.InsertDocumentsHistory(1));
    auto row = [&](std::int64_t counter) {
        return db->query(
            u"SELECT im_comp, rec_insert, rec_update FROM documents_dop "
            u"WHERE counter = ?",
            {counter});
    };
    EXPECT_EQ((*row(1))[0]["rec_insert"].text(), adm.GetUserInfoFullString());
    EXPECT_EQ((*row(1))[0]["rec_update"].text(), "");

    // A change keeps the first writer's computer and stamps the change.
    vars.m_computername = "BUH-2";
    ASSERT_TRUE(adm.UpdateDocumentsHistory(1));
    EXPECT_EQ((*row(1))[0]["im_comp"].text(), "BUH-1");
    EXPECT_TRUE((*row(1))[0]["rec_update"].text().startsWith("BUH-2 # "));

    // A document made while the history was off gets its row at its first change.
    ASSERT_TRUE(adm.UpdateDocumentsHistory(2));
    EXPECT_EQ((*row(2))[0]["rec_insert"].text(), "");
    EXPECT_TRUE((*row(2))[0]["rec_update"].text().startsWith("BUH-2 # "));
}

}  // namespace
