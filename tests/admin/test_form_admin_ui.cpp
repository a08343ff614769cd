#include "admin/admin_forms_ui.h"
#include "admin/checks/checks_result_ui.h"
#include "admin/form_admin_ui.h"
#include "admin_test.h"
#include "shell/app/forms.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QTableView>

namespace vorn::admin {
namespace {

class AdminWindowTest : public test::AdminTest {};

TEST_F(AdminWindowTest, ToolsNotBuiltAreDisabledSayingSoAndTheCodeSearchStandsInForTheWindow) {
    shell::FormRegistry forms;
    AdminWindow* window = nullptr;
    bool hiddenWhileOpen = false;
    forms.add("form_findkod", [&](const QVariantList&) { hiddenWhileOpen = !window->isVisible(); });
    window = new AdminWindow(std::make_unique<form_admin>(*session, menuLock), forms);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    EXPECT_TRUE(menuLock.locked());
    for (const char* name :
         {"cmdCodeUpdate", "cmdChangeKods", "cmdOsToOrg", "Command2", "Command10", "Command12",
          "Command14", "Command15", "Command16", "cmd2018_10103_10102", "cmd2018_10107_10108",
          "Command17", "Command18", "Command20", "Command21", "cmdCodeUpdateDoh"}) {
        SCOPED_TRACE(name);
        QPushButton* b = window->button(name);
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->toolTip(), "Эта форма ещё не построена (" + AdminWindow::toolName(name) + ")");
    }
    EXPECT_FALSE(window->button("Command11")->isVisible());
    for (const char* name :
         {"cmdCopy", "cmdRestore", "cmdGetSavePath", "cmdGetReadPath", "Command4", "Command8",
          "Command13", "cmdExit", "cmdFindKod", "cmdChecks"}) {
        EXPECT_TRUE(window->button(name)->isEnabled()) << name;
    }
    window->button("cmdFindKod")->click();
    EXPECT_TRUE(hiddenWhileOpen);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(menuLock.locked());
    window->button("cmdExit")->click();
    EXPECT_FALSE(menuLock.locked());
}

// The clearing of the parental fees is offered when the window opens on its service date, and
// stays as it was while the window is open.
TEST_F(AdminWindowTest, TheFeeClearingShowsOnlyWhenTheWindowOpensOnItsServiceDate) {
    shell::FormRegistry forms;
    forms.add("form_admin.Command11", [](const QVariantList&) {});
    for (const QDate& day : {QDate(2024, 5, 6), QDate(2000, 1, 1)}) {
        session->odate.SetCurDate(day);
        AdminWindow window(std::make_unique<form_admin>(*session, menuLock), forms);
        window.show();
        QPushButton* clearing = window.button("Command11");
        ASSERT_TRUE(clearing);
        const bool on = day == QDate(2000, 1, 1);
        EXPECT_EQ(clearing->isVisible(), on) << day.toString().toStdString();
        EXPECT_EQ(clearing->isEnabled(), on);
        session->odate.SetCurDate(QDate(2024, 5, 7));  // a later change shows or hides nothing
        EXPECT_EQ(clearing->isVisible(), on);
        window.button("cmdExit")->click();
    }
}

TEST_F(AdminWindowTest, TheChecksRunWithTheOutputFolderOptionAsTheWindowShowsIt) {
    const QString output = prog.file(QStringLiteral("Выходные Формы"));
    ASSERT_TRUE(test::writeFile(output + "/a.xls", "x"));
    shell::FormRegistry forms;
    auto* window = new AdminWindow(std::make_unique<form_admin>(*session, menuLock), forms);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    auto* option = window->findChild<QCheckBox*>(QStringLiteral("chkClearFolderDocs"));
    ASSERT_TRUE(option);
    if (option->isChecked()) {
        option->click();
    }
    answers.expect(QStringLiteral("Почистить файл ресурсов ???"), ui::kAnswerNo);
    answers.expect(QStringLiteral("Проверки прошли успешно !!!"));
    window->button("cmdChecks")->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(QFile::exists(output + "/a.xls"));
    option->click();
    answers.expect(QStringLiteral("Почистить файл ресурсов ???"), ui::kAnswerNo);
    answers.expect(QStringLiteral("Проверки прошли успешно !!!"));
    window->button("cmdChecks")->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(QFile::exists(output + "/a.xls"));
    EXPECT_TRUE(window->isVisible());
    window->button("cmdExit")->click();
}

// What a report of the Checks found opens, read-only, in a window of its own; the run goes on
// once it is closed.
TEST_F(AdminWindowTest, TheChecksShowWhatAReportFoundInAReadOnlyWindow) {
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER keep BEFORE DELETE ON schetab BEGIN SELECT RAISE(IGNORE); END"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2031}, {"sch", "101 11 310"}}));
    }
    session->pub.m_year = 2031;
    QWidget main;
    shell::FormRegistry forms;
    QStringList seen;
    bool editable = true;
    registerForms(
        forms, *session, main,
        [&](QDialog& dialog) {
            auto* result = qobject_cast<ChecksResultWindow*>(&dialog);
            EXPECT_TRUE(result);
            if (!result) {
                return 0;
            }
            QAbstractItemModel* m = result->grid()->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                seen << m->headerData(c, Qt::Horizontal).toString();
            }
            for (int r = 0; r < m->rowCount(); ++r) {
                for (int c = 0; c < m->columnCount(); ++c) {
                    seen << m->index(r, c).data().toString();
                }
            }
            editable = result->grid()->editTriggers() != QAbstractItemView::NoEditTriggers;
            return 0;
        },
        menuLock);
    ASSERT_TRUE(forms.open(QStringLiteral("form_admin")));
    AdminWindow* window = nullptr;
    // The window the registry opened: a closed one of an earlier test may still wait for its
    // deferred deletion, hidden, over a session that is gone.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* a = qobject_cast<AdminWindow*>(w); a && a->isVisible()) {
            window = a;
        }
    }
    ASSERT_TRUE(window);
    answers.expect(QStringLiteral("Почистить файл ресурсов ???"), ui::kAnswerNo);
    answers.expect(QStringLiteral("Найдены Дублированные счета в Плане счетов !!!"));
    answers.expect(QStringLiteral("Проверки прошли успешно !!!"));
    window->button("cmdChecks")->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(seen, QStringList({"num", "sch", "2", "101 11 310"}));
    EXPECT_FALSE(editable);
    window->button("cmdExit")->click();
}

}  // namespace
}  // namespace vorn::admin
