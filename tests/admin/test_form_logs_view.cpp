#include "admin/form_logs_view.h"
#include "admin_test.h"

namespace vorn::admin {
namespace {

class LogsView : public test::AdminTest {};

TEST_F(LogsView, ShowsTheHeadsNewestFirstAndTheCopyOfTheChosenOne) {
    struct Head {
        const char* when;
        const char* action;
        int operations;
    };
    const Head logged[] = {{"2024-03-01 10:00:00", "add", 2},
                           {"2024-03-02 09:00:00", "upd", 1},
                           {"2024-03-01 10:00:00", "del", 0}};
    std::vector<std::int64_t> ids;
    for (const Head& h : logged) {
        ASSERT_TRUE(db->insert(u"log_main_file", {{"sys_date", h.when}, {"type_oper", h.action}}));
        ids.push_back(db->lastInsertId());
        ASSERT_TRUE(db->insert(u"log_documents",
                               {{"log_id", ids.back()}, {"counter", 7}, {"numdok", h.action}}));
        for (int i = 0; i < h.operations; ++i) {
            ASSERT_TRUE(
                db->insert(u"log_operab", {{"log_id", ids.back()}, {"counter", 7}, {"id", i + 1}}));
        }
    }
    form_logs_view view(*db);
    ASSERT_TRUE(view.Init());
    auto order =
        db->query(QStringLiteral("SELECT log_id FROM %1 ORDER BY rowid").arg(view.heads()));
    ASSERT_TRUE(order);
    std::vector<std::int64_t> shown;
    for (const auto& r : order->data) {
        shown.push_back(r[0].integer());
    }
    // The latest time first; of one time, the later entry first.
    EXPECT_EQ(shown, (std::vector<std::int64_t>{ids[1], ids[2], ids[0]}));
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM %1").arg(view.copy(form_logs_view::Header))), 0);

    ASSERT_TRUE(view.choose(ids[0]));
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT numdok FROM %1").arg(view.copy(form_logs_view::Header)))
            ->text(),
        "add");
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM %1").arg(view.copy(form_logs_view::Operations))),
        2);
    EXPECT_TRUE(view.copyFields(form_logs_view::Operations).contains("sumop"));
    EXPECT_FALSE(view.copyFields(form_logs_view::Operations).contains("log_id"));

    const QString heads = view.heads();
    view.Destroy();
    EXPECT_FALSE(db->cursorExists(heads));
}

TEST_F(LogsView, TheActionsAndTheCopiedFieldsAreShownInWords) {
    for (const char* action : {"ADD", "UPD", "DEL", ""}) {
        ASSERT_TRUE(db->insert(u"log_main_file", {{"type_oper", action}}));
    }
    form_logs_view view(*db);
    ASSERT_TRUE(view.Init());
    auto shown =
        db->query(QStringLiteral("SELECT type_oper FROM %1 ORDER BY log_id").arg(view.heads()));
    ASSERT_TRUE(shown);
    QStringList actions;
    for (const auto& r : shown->data) {
        actions << r[0].text();
    }
    EXPECT_EQ(actions, (QStringList{"Добавление", "Изменение", "Удаление", ""}));
    // A column added to a copied table shows its name until it is given a heading here.
    for (int part = 0; part < form_logs_view::CopyCount; ++part) {
        for (const QString& f : view.copyFields(form_logs_view::Copy(part))) {
            EXPECT_NE(form_logs_view::fieldCaption(f), f) << f.toStdString();
        }
    }
}

}  // namespace
}  // namespace vorn::admin
