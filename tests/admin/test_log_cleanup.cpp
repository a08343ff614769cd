#include "admin/form_admin.h"
#include "admin_test.h"

namespace vorn::admin {
namespace {

class LogCleanup : public test::AdminTest {
protected:
    // A logged action of a document (0: none) with its copies; its log_id.
    std::int64_t logAction(std::int64_t counter, bool withCopies = true) {
        EXPECT_TRUE(db->insert(u"log_main_file", {{"c_org", 5}, {"type_oper", "upd"}}));
        const std::int64_t id = db->lastInsertId();
        if (withCopies) {
            for (const char* table :
                 {"log_documents", "log_documents_dop", "log_operab", "log_dvimat"}) {
                EXPECT_TRUE(
                    db->insert(QString::fromLatin1(table), {{"log_id", id}, {"counter", counter}}));
            }
        }
        return id;
    }
    QList<std::int64_t> heads() {
        QList<std::int64_t> out;
        const auto rows = db->query(u"SELECT log_id FROM log_main_file ORDER BY log_id");
        EXPECT_TRUE(rows);
        for (const auto& r : rows->data) {
            out << r[0].integer();
        }
        return out;
    }
    qint64 copies(std::int64_t id) {
        qint64 n = 0;
        for (const char* table :
             {"log_documents", "log_documents_dop", "log_operab", "log_dvimat"}) {
            n += count(QStringLiteral("SELECT count(*) FROM %1 WHERE log_id = ?").arg(table), {id});
        }
        return n;
    }
};

TEST_F(LogCleanup, TakesTheLogOfEarlierYearsAndOfDeletedDocuments) {
    const auto december = logAction(addDocument("2023-12-15"));
    const auto january = logAction(addDocument("2024-01-10"));
    const auto later = logAction(addDocument("2025-02-05"));
    const std::int64_t gone = addDocument("2024-06-01");
    const auto deleted = logAction(gone);
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {gone}));
    const auto headOnly = logAction(0, false);
    const auto allHeads = heads();
    ASSERT_EQ(allHeads.size(), 5);
    Q_UNUSED(headOnly);

    struct Case {
        const char* what;
        int login;
        int yesAnswers;  // before the first No; 3 is all three
        bool deletes;
    };
    const std::vector<Case> cases = {
        {"another login", 2, 0, false},
        {"No to the first question", 1, 0, false},
        {"No to the third question", 1, 2, false},
        {"three times Yes", 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session->pub.m_kodlogin = c.login;
        form_admin f(*session, menuLock);
        if (c.login == 1) {
            const char* questions[] = {"действительно это нужно сделать ???",
                                       "Подтвердите свое решение", "И еще одно подтверждение"};
            for (int i = 0; i < 3; ++i) {
                answers.expect(questions[i], i < c.yesAnswers ? ui::kAnswerYes : ui::kAnswerNo);
                if (i >= c.yesAnswers) {
                    break;
                }
            }
        }
        if (c.deletes) {
            answers.expect("Все Логи были удалены, согласно Вашего решения !!!");
        }
        f.Command8();
        EXPECT_TRUE(answers.finished());
        if (c.deletes) {
            EXPECT_EQ(heads(), (QList<std::int64_t>{january, later}));
            EXPECT_EQ(copies(december) + copies(deleted), 0);
            EXPECT_EQ(copies(january), 4);
            EXPECT_EQ(copies(later), 4);
        } else {
            EXPECT_EQ(heads(), allHeads);
            EXPECT_EQ(copies(december), 4);
        }
    }
    for (const auto& s : answers.shown()) {
        if (s.text.contains("???")) {
            EXPECT_EQ(s.flags, ui::kYesNo + ui::kIconStop + ui::kDefault2);
            EXPECT_EQ(s.caption, " Подтверждение");
        }
    }
}

}  // namespace
}  // namespace vorn::admin
