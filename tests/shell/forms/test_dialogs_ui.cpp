#include "shell/forms/form_changedate_ui.h"
#include "shell/forms/form_select_db_ui.h"
#include "shell/forms/form_select_login_ui.h"

#include "shell/forms/form_changedate.h"
#include "shell/forms/form_select_db.h"
#include "shell/services/menu_lock.h"
#include "shell/services/public_vars.h"
#include "shell/services/session.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::shell;

namespace {

TEST(SelectDbDialog, ShowsTheListAndItsMarksAndHandsTheButtonsToTheForm) {
    test::ProgramFolder prog;
    test::ScriptedAnswers answers;
    ASSERT_TRUE(test::writeFile(prog.file("org1/kestro-2011.db"), ""));
    PublicVars vars;
    form_select_db form(vars, ui::installedOne());
    form.Init();
    answers.answerDialog(prog.file("org1/kestro-2011.db"));
    form.cmdSelectPath();
    form.select(2);
    form.cmdMarkDefaultPath();
    form.select(1);
    SelectDbDialog dialog(form);
    dialog.show();
    auto* list = dialog.findChild<QComboBox*>("cboPath");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), " dat\\");
    EXPECT_EQ(list->itemText(1), " " + prog.file("org1") + "/  v");
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdUpdate")->isEnabled());
    EXPECT_TRUE(dialog.windowTitle().trimmed().isEmpty());

    // The program's own folder cannot be removed; the selected one can.
    answers.expect("Удалить этот путь не представляется возможным.");
    dialog.findChild<QToolButton*>("cmdDeletePath")->click();
    EXPECT_EQ(list->count(), 2);
    list->setCurrentIndex(1);
    emit list->activated(1);
    dialog.findChild<QToolButton*>("cmdDeletePath")->click();
    EXPECT_EQ(list->count(), 1);

    dialog.findChild<QPushButton*>("cmdOk")->click();  // dat\ starts as an empty database
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(vars.m_pathdat, "dat\\");
    auto db = form.takeDatabase();
}

TEST(ChangeDateDialog, TheDateBoxHasTheFocusButIsLeftOutOfTheTabOrder) {
    test::ProgramFolder prog;
    auto db = test::freshDatabase(prog.file("dat"));
    ASSERT_TRUE(db);
    Session session(std::move(db), PublicVars{}, ui::installedOne(), QDate(2024, 3, 15));
    Blokirovka lock;
    form_changedate form(session, lock);
    ChangeDateDialog dialog(form);
    EXPECT_EQ(dialog.windowTitle(), "  Дата расчета");
    auto* box = dialog.findChild<QDateEdit*>("txtCurrentDate");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->date(), QDate(2024, 3, 15));
    EXPECT_EQ(dialog.focusWidget(), box);
    EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(dialog.findChild<QPushButton*>("btnOk")->text(), "О К");
    auto* cancel = dialog.findChild<QPushButton*>("btnCancel");
    EXPECT_EQ(cancel->text(), "Отмена");
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(lock.locked());
    dialog.reject();
    EXPECT_FALSE(lock.locked());
}

}  // namespace
