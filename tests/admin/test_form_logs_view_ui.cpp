#include "admin/form_logs_view_ui.h"
#include "admin_test.h"

#include <QTableView>

namespace vorn::admin {
namespace {

class LogsViewWindowTest : public test::AdminTest {};

TEST_F(LogsViewWindowTest, TheCopyBelowFollowsTheHeadChosenAndNothingCanBeEdited) {
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(db->insert(u"log_main_file",
                               {{"sys_date", QStringLiteral("2024-03-0%1 10:00:00").arg(i)}}));
        const std::int64_t id = db->lastInsertId();
        for (int op = 0; op < i; ++op) {
            ASSERT_TRUE(
                db->insert(u"log_operab", {{"log_id", id}, {"counter", 7}, {"id", op + 1}}));
        }
    }
    auto form = std::make_unique<form_logs_view>(*db);
    ASSERT_TRUE(form->Init());
    LogsViewWindow window(std::move(form), *db);
    QTableView* operations = window.copyView(form_logs_view::Operations);
    // The newest head stands first, chosen, with its two operations.
    EXPECT_EQ(window.heads()->model()->rowCount(), 2);
    EXPECT_EQ(operations->model()->rowCount(), 2);
    window.heads()->selectRow(1);
    EXPECT_EQ(operations->model()->rowCount(), 1);
    EXPECT_EQ(window.heads()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(operations->model()->flags(operations->model()->index(0, 0)) & Qt::ItemIsEditable);
}

}  // namespace
}  // namespace vorn::admin
