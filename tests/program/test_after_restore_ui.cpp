// The program after the administration window has restored the data folder from an archive:
// the toolbar and the requisites that the prints take describe the restored data, not the
// data the program started on.

#include "admin/form_admin_ui.h"
#include "platform/archive/archive.h"
#include "platform/ui/scriptedui.h"
#include "program_forms.h"
#include "shell/app/budprg_rxm_ui.h"
#include "shell/app/head_bar.h"
#include "shell/app/head_bar_ui.h"
#include "shell/app/mainwindow_ui.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "shell/services/session.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

TEST(AfterRestore, TheToolbarAndTheRequisitesDescribeTheRestoredOrganisations) {
    ProgramFolder prog;
    ui::ScriptedUi answers;
    QStringList unexpected;
    answers.onUnexpected = [&](const QString& text) { unexpected << text; };
    const QString zip = QDir::toNativeSeparators(prog.file("save/dat140324.zip"));
    {
        auto db = freshDatabase(prog.file("dat"));
        ASSERT_TRUE(db);
        db->setCatalog(&shell::schema::catalog());
        shell::PublicVars vars;
        shell::cls_Error error(*db, vars, answers);
        ASSERT_TRUE(shell::start_check(*db, error));
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 3}, {"organ", "Школа № 3"}}));
        ASSERT_TRUE(db->insert(
            u"konfigb",
            {{"c_tab", 5}, {"organ", "Школа № 5"}, {"glavfio", "Петрова"}, {"fl_def", true}}));
        db.reset();
        ASSERT_TRUE(QDir().mkpath(prog.file("save")));
        ASSERT_TRUE(archive::addFolder(prog.file("save/dat140324.zip"), prog.file("dat")).ok);
        // After the archive: the fifth renamed, and a new one, marked for use by default.
        db = freshDatabase(prog.file("dat"));
        ASSERT_TRUE(
            db->exec(u"UPDATE konfigb SET organ = 'Гимназия', glavfio = 'Сидорова', fl_def = 0 "
                     u"WHERE c_tab = 5"));
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 9}, {"organ", "Новая"}, {"fl_def", true}}));
    }

    shell::MainWindow main;
    main.show();
    shell::budprg_rxm program(main, answers);
    ProgramParts parts;
    joinSubsystems(program, parts);
    program.execDialog = [](QDialog& d) {
        d.show();
        const char* confirm = d.objectName() == "form_select_db"    ? "cmdOk"
                              : d.objectName() == "form_changedate" ? "btnOk"
                                                                    : nullptr;
        if (auto* b = confirm ? d.findChild<QPushButton*>(confirm) : nullptr) {
            b->click();
        } else {
            d.close();
        }
        return d.result();
    };
    program.today = [] { return QDate(2024, 3, 14); };
    ASSERT_TRUE(program.start());
    shell::Session& s = *program.session();
    ASSERT_EQ(program.headBar().current(), 9);
    auto* box = program.headBarWidget()->findChild<QComboBox*>("cboorg");
    ASSERT_TRUE(box);

    ASSERT_TRUE(program.forms().open(QStringLiteral("form_admin")));
    admin::AdminWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* a = qobject_cast<admin::AdminWindow*>(w); a && a->isVisible()) {
            window = a;
        }
    }
    ASSERT_TRUE(window);
    auto* pick = window->findChild<QPushButton*>("cmdGetReadPath");
    auto* restore = window->findChild<QPushButton*>("cmdRestore");
    ASSERT_TRUE(pick && restore);
    const auto listed = [box] {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) {
            out << box->itemText(i);
        }
        return out;
    };
    unexpected.clear();
    // The field shows the archive's folder after each restore: the archive is picked anew.
    const auto restoreNow = [&] {
        answers.answerDialog(zip);
        pick->click();
        ASSERT_EQ(window->findChild<QLineEdit*>("txtReadPath")->text(), zip);
        answers.expect("Действительно восстановить", ui::kAnswerYes)
            .expect("Данные восстановлены.");
        restore->click();
        QApplication::processEvents();
        EXPECT_EQ(unexpected.join("|").toStdString(), "");
    };

    // The new one went with the restore: the one marked by default in the archive is at
    // work at once, with its names and signatories as they were archived.
    restoreNow();
    EXPECT_EQ(program.headBar().current(), 5);
    EXPECT_EQ(s.pub.m_kodorg, 5);
    EXPECT_EQ(s.oorg.GetCur_organ().trimmed(), "Школа № 5");
    EXPECT_EQ(s.oorg.GetCur_glavfio().trimmed(), "Петрова");
    EXPECT_EQ(listed(), QStringList({"Школа № 3", "Школа № 5"}));
    EXPECT_EQ(box->currentText(), "Школа № 5");

    // Still there after the next restore: it stays at work, its names read again.
    ASSERT_TRUE(s.database().exec(
        u"UPDATE konfigb SET organ = 'Гимназия', glavfio = 'Сидорова' WHERE c_tab = 5"));
    s.oorg.FillValues();
    restoreNow();
    EXPECT_EQ(program.headBar().current(), 5);
    EXPECT_EQ(s.oorg.GetCur_organ().trimmed(), "Школа № 5");
    EXPECT_EQ(s.oorg.GetCur_glavfio().trimmed(), "Петрова");
    EXPECT_EQ(box->currentText(), "Школа № 5");
    window->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vorn::test
