#include "shell/forms/dialogs_ui.h"

#include "shell/forms/form_select_db.h"
#include "shell/globals.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::shell;

namespace {

TEST(SelectDbDialog, ShowsTheListAndItsMarksAndHandsTheButtonsToTheForm) {
    pub = PublicVars{};
    test::ProgramFolder prog;
    test::ScriptedAnswers answers;
    ASSERT_TRUE(test::writeFile(prog.file("org1/kestro-2011.db"), ""));
    form_select_db form(pub);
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
    EXPECT_EQ(pub.m_pathdat, "dat\\");
    auto db = form.takeDatabase();
    pub.database = nullptr;
}

}  // namespace
