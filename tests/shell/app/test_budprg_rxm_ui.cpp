#include "shell/app/budprg_rxm_ui.h"

#include "platform/password/password.h"
#include "shell/app/head_bar_ui.h"
#include "shell/app/mainwindow_ui.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/cls_error.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"
#include "shell/services/session.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace vorn;
using namespace vorn::shell;

namespace {

// The user at the dialogs: each is answered by its name, and the menu's state is noted
// while the working-date dialog is open.
struct User {
    QString password;
    bool cancelDatabase = false;
    bool cancelLogin = false;
    QStringList seen;
    bool menuLockedDuringDate = false;
    QMenuBar* bar = nullptr;

    int operator()(QDialog& d) {
        seen << d.objectName();
        d.show();
        auto click = [&](const char* name) { d.findChild<QPushButton*>(name)->click(); };
        if (d.objectName() == "form_select_db") {
            click(cancelDatabase ? "cmdCancel" : "cmdOk");
        } else if (d.objectName() == "form_select_login") {
            d.findChild<QLineEdit*>("txtPass")->setText(password);
            click(cancelLogin ? "cmdCancel" : "cmdOk");
        } else if (d.objectName() == "form_changedate") {
            menuLockedDuringDate =
                bar && !bar->actions().isEmpty() && !bar->actions().front()->isEnabled();
            click("btnOk");
        }
        return d.result();
    }
};

class Startup : public ::testing::Test {
protected:
    void SetUp() override { main.show(); }

    // A database in dat\ that asks for a login.
    void withLogin() {
        auto db = test::freshDatabase(prog.file("dat"));
        ASSERT_TRUE(db);
        db->setCatalog(&schema::catalog());
        PublicVars vars;
        cls_Error error(*db, vars, ui::installedOne());
        ASSERT_TRUE(start_check(*db, error));
        AdmParameters(*db, vars).InsertParameter("flag_logpass", "1");
        db->insert(u"table_logins", {{"kod", "admin"}, {"pas", password::hash("Пароль")}});
    }
    // The rows of table_network as the program's own connection reads them.
    static int networkRows(const budprg_rxm& program) {
        Session* s = program.session();
        EXPECT_TRUE(s) << "the program has no database open";
        return s ? int(s->database().scalar(u"SELECT count(*) FROM table_network")->integer()) : -1;
    }

    test::ProgramFolder prog;
    test::ScriptedAnswers answers;
    MainWindow main;
};

TEST_F(Startup, WalksFromTheFolderToTheMainMenuAndExitsOnlyOnYes) {
    withLogin();
    budprg_rxm program(main, ui::installedOne());
    User user;
    user.password = "Пароль";
    user.bar = main.menuBar();
    program.execDialog = std::ref(user);
    program.today = [] { return QDate(2019, 7, 14); };
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.session());
    Session& s = *program.session();
    EXPECT_EQ(user.seen, QStringList({"form_select_db", "form_select_login", "form_changedate"}));
    EXPECT_EQ(s.odate.GetDate(), QDate(2019, 7, 14));
    EXPECT_EQ(s.pub.m_year, 2019);
    EXPECT_TRUE(user.menuLockedDuringDate);
    EXPECT_TRUE(main.windowTitle().startsWith(kMainCaption));
    EXPECT_TRUE(main.windowTitle().contains("dat\\"));
    EXPECT_EQ(s.pub.m_kodlogin, 1);
    EXPECT_EQ(networkRows(program), 1);
    EXPECT_EQ(QLocale().toString(2.5, 'f', 2), "2,50");
    for (const char* folder : {"save/auto", "save/days", "update", "templates", "Выходные Формы",
                               "util/TeamViewer", "in"}) {
        EXPECT_TRUE(QFileInfo(prog.file(folder)).isDir()) << folder;
    }

    // The menu: eight pads, free now; a bar of a form not built is disabled and says why.
    const auto pads = main.menuBar()->actions();
    ASSERT_EQ(pads.size(), 8);
    EXPECT_EQ(pads[0]->text(), "&1  Справочники");
    EXPECT_EQ(pads[7]->text(), "&8  Выход");
    for (QAction* a : pads) {
        EXPECT_TRUE(a->isEnabled());
    }
    // Every bar: only the working-date dialog is built so far, every other bar says it is not.
    int bars = 0;
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) {
                continue;
            }
            ++bars;
            SCOPED_TRACE(a->text().toStdString());
            const bool built = a->text() == "2 Сменить дату";
            EXPECT_EQ(a->isEnabled(), built);
            EXPECT_EQ(a->toolTip() == a->text(), built);  // no tooltip of its own when built
            if (a->menu()) {
                walk(a->menu());
            }
        }
    };
    for (int i = 0; i < 7; ++i) {
        walk(pads[i]->menu());
    }
    EXPECT_EQ(bars, 102);
    const auto operations = pads[1]->menu()->actions();
    EXPECT_EQ(operations[0]->text(), "1 За расчетную дату");
    EXPECT_FALSE(operations[0]->isEnabled());
    EXPECT_FALSE(operations[0]->toolTip().isEmpty());
    EXPECT_EQ(operations[1]->text(), "2 Сменить дату");
    EXPECT_TRUE(operations[1]->isEnabled());
    ASSERT_TRUE(program.headBarWidget());
    EXPECT_EQ(program.headBarWidget()->findChild<QLineEdit*>("txtdate")->text(), "14.07.2019");

    // oadm.LockHeadBar: the organisation and the date cannot be changed meanwhile.
    auto* cmddate = program.headBarWidget()->findChild<QToolButton*>("cmddate");
    s.oadm.LockHeadBar(false);
    EXPECT_FALSE(s.oadm.HeadBarEnabled());
    EXPECT_FALSE(cmddate->isEnabled());
    EXPECT_FALSE(program.headBarWidget()->findChild<QComboBox*>("cboorg")->isEnabled());
    EXPECT_FALSE(program.headBar().cmddate());
    s.oadm.LockHeadBar(true);
    EXPECT_TRUE(cmddate->isEnabled());

    // "2 Сменить дату" opens the ordinary dialog: Cancel is there, no first-run work.
    user.seen.clear();
    operations[1]->trigger();
    EXPECT_EQ(user.seen, QStringList({"form_changedate"}));
    EXPECT_EQ(networkRows(program), 1);

    answers.expect("Завершить работу программы ?", ui::kAnswerNo);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(networkRows(program), 1);
    bool quit = false;
    program.quit = [&] { quit = true; };
    answers.expect("Завершить работу программы ?", ui::kAnswerYes);
    pads[7]->trigger();  // "8  Выход"
    EXPECT_TRUE(quit);
    EXPECT_EQ(networkRows(program), 0);
    EXPECT_TRUE(main.close());  // the final close asks no more
}

TEST_F(Startup, CancellingTheFolderOrTheLoginEndsWithoutAWord) {
    {
        budprg_rxm program(main, ui::installedOne());
        User user;
        user.cancelDatabase = true;
        program.execDialog = std::ref(user);
        EXPECT_FALSE(program.start());
        EXPECT_EQ(user.seen, QStringList({"form_select_db"}));
    }
    withLogin();
    budprg_rxm program(main, ui::installedOne());
    User user;
    user.cancelLogin = true;
    program.execDialog = std::ref(user);
    EXPECT_FALSE(program.start());
    EXPECT_EQ(user.seen, QStringList({"form_select_db", "form_select_login"}));
    EXPECT_EQ(networkRows(program), 0);
}

TEST_F(Startup, ASecondCopyFromTheSameFolderIsRefused) {
    budprg_rxm first(main, ui::installedOne());
    User user;
    first.execDialog = std::ref(user);
    ASSERT_TRUE(first.start());

    MainWindow other;
    budprg_rxm second(other, ui::installedOne());
    User again;
    second.execDialog = std::ref(again);
    answers.expect("Второй раз загружать программу нет необходимости.");
    EXPECT_FALSE(second.start());
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    EXPECT_TRUE(other.menuBar()->actions().isEmpty());
    EXPECT_EQ(networkRows(first), 1);  // the first copy runs on
}

TEST_F(Startup, TheConnectionCarriesTheQueryServicesAndTheReferenceCacheIsSwitched) {
    {
        budprg_rxm program(main, ui::installedOne());
        User user;
        program.execDialog = [&](QDialog& d) {
            if (d.objectName() == "form_changedate") {
                // A name left from a cache that is gone, before the names are switched.
                program.session()->pub.m_gl_analb = "tmp_m_analb_7";
            }
            return user(d);
        };
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.session());
        Session& s = *program.session();
        EXPECT_EQ(s.database().scalar(u"SELECT cgetnum('2.10')")->text(), cls_Org::cGetNum("2.10"));
        EXPECT_EQ(s.database().scalar(u"SELECT getstrmetodamort(1)")->text(), "Линейный");
        ASSERT_TRUE(s.database().reopen());
        EXPECT_EQ(s.database().scalar(u"SELECT getstrgroupamort(2)")->text(), "Вторая группа");
        // A missing switch is stored as off.
        EXPECT_FALSE(s.oadm.GetCacheSpr());
        EXPECT_EQ(s.oadm.SelectParameterLocSet("cache_tables", 0, 0, "1"), "0");
        EXPECT_EQ(s.pub.m_gl_analb, "analb");
        EXPECT_EQ(s.pub.m_gl_statan, "table_stat_an");
        s.oadm.UpdateParameterLocSet("cache_tables", "1");
    }
    budprg_rxm program(main, ui::installedOne());
    User user;
    program.execDialog = std::ref(user);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.session());
    EXPECT_TRUE(program.session()->oadm.GetCacheSpr());
}

TEST_F(Startup, TheToolbarsOrganisationAndConsolidationReachTheOrganisationService) {
    {
        auto db = test::freshDatabase(prog.file("dat"));
        ASSERT_TRUE(db);
        db->setCatalog(&schema::catalog());
        PublicVars vars;
        cls_Error error(*db, vars, ui::installedOne());
        ASSERT_TRUE(start_check(*db, error));
        ASSERT_TRUE(db->insert(u"konfigb", {{"organ", "МБДОУ № 1"}, {"inn", "6501000001"}}));
        ASSERT_TRUE(db->insert(u"konfigb",
                               {{"organ", "МБДОУ № 2"}, {"inn", "6501000002"}, {"fl_sel", true}}));
    }
    budprg_rxm program(main, ui::installedOne());
    User user;
    program.execDialog = std::ref(user);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.session());
    Session& s = *program.session();
    EXPECT_EQ(s.pub.m_kodorg, 1);
    EXPECT_EQ(s.oorg.GetCur_inn().trimmed(), "6501000001");
    EXPECT_EQ(s.oorg.GetConsolidate(), 1);

    // An open form that follows the organisation sees the new requisites already.
    QStringList refreshed;
    addOrgRefresh("form_zurnals_new", [&](QWidget*) {
        refreshed << QString::number(s.pub.m_kodorg) + s.oorg.GetCur_inn();
    });
    QWidget journal;
    journal.setObjectName("form_zurnals_new");
    journal.show();
    auto* cboorg = program.headBarWidget()->findChild<QComboBox*>("cboorg");
    ASSERT_EQ(cboorg->count(), 2);
    emit cboorg->activated(1);
    EXPECT_EQ(s.pub.m_kodorg, 2);
    EXPECT_EQ(s.oorg.GetCur_inn().trimmed(), "6501000002");
    EXPECT_EQ(refreshed, QStringList({"26501000002"}));

    // The menu of cmdorg chooses the mode; locked, it cannot.
    auto* cmdorg = program.headBarWidget()->findChild<QToolButton*>("cmdorg");
    ASSERT_TRUE(cmdorg->menu());
    const auto modes = cmdorg->menu()->actions();
    ASSERT_EQ(modes.size(), 3);
    EXPECT_TRUE(modes[0]->isChecked());
    modes[1]->trigger();
    EXPECT_EQ(s.oorg.GetConsolidate(), 2);
    EXPECT_EQ(s.oorg.GetConsolidateString(), "1,2");
    modes[2]->trigger();
    EXPECT_EQ(s.oorg.GetConsolidateString(), "2");
    EXPECT_TRUE(modes[2]->isChecked());
    s.oadm.LockHeadBar(false);
    EXPECT_FALSE(cmdorg->isEnabled());
    EXPECT_FALSE(program.headBar().chooseConsolidation(1));
    EXPECT_EQ(s.oorg.GetConsolidate(), 3);
    s.oadm.LockHeadBar(true);
    EXPECT_TRUE(cmdorg->isEnabled());
}

// The toolbar's date box is typed over as the working-date dialog's is, and a date typed
// there is confirmed as that dialog confirms one.
TEST_F(Startup, TheToolbarsDateIsTypedOverItsDigitsAndRefusesImpossibleDates) {
    budprg_rxm program(main, ui::installedOne());
    User user;
    program.execDialog = std::ref(user);
    program.today = [] { return QDate(2024, 3, 15); };
    ASSERT_TRUE(program.start());
    Session& s = *program.session();
    QStringList refreshed;
    addOrgRefresh("form_zurnals_new",
                  [&](QWidget*) { refreshed << s.odate.GetDate().toString(Qt::ISODate); });
    QWidget journal;
    journal.setObjectName("form_zurnals_new");
    journal.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* box = program.headBarWidget()->findChild<QLineEdit*>("txtdate");
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isReadOnly());
    box->setFocus();
    auto typeOver = [&](const char* digits) {
        box->setCursorPosition(0);
        QTest::keyClicks(box, digits);
    };

    for (const char* impossible : {"31022024", "00000000"}) {
        typeOver(impossible);
        answers.expect("Такой даты нет: " + box->text());
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(s.odate.GetDate(), QDate(2024, 3, 15));
    }
    // Leaving the box is no way round: the focus comes back.
    typeOver("31042023");
    auto* cboorg = program.headBarWidget()->findChild<QComboBox*>("cboorg");
    answers.expect("Такой даты нет: 31.04.2023");
    cboorg->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), "31.04.2023");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "15.03.2024");
    EXPECT_TRUE(refreshed.isEmpty());

    typeOver("2902");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(s.odate.GetDate(), QDate(2024, 2, 29));
    EXPECT_EQ(refreshed, QStringList({"2024-02-29"}));
    EXPECT_TRUE(main.windowTitle().contains("Февраль 2024"));
    EXPECT_EQ(user.seen.count("form_changedate"), 1);  // the start's: a typed date opens none

    // Another year is asked for, as in the dialog; No keeps the working date, and the box
    // shows it again.
    typeOver("10012023");
    answers.expect("Переходим в другой год ???", ui::kAnswerNo);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(s.odate.GetDate(), QDate(2024, 2, 29));
    EXPECT_EQ(s.pub.m_year, 2024);
    EXPECT_EQ(box->text(), "29.02.2024");
    typeOver("10012023");
    answers.expect("Переходим в другой год ???", ui::kAnswerYes);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(s.odate.GetDate(), QDate(2023, 1, 10));
    EXPECT_EQ(s.pub.m_year, 2023);
    EXPECT_EQ(box->text(), "10.01.2023");
    answers.expect("Программа работает начиная с 2011-го года !");
    EXPECT_FALSE(program.headBar().enterDate("01.01.2010"));
    EXPECT_EQ(s.odate.GetDate(), QDate(2023, 1, 10));
    EXPECT_FALSE(s.pub.m_for_first_click_dateform);
}

}  // namespace

namespace {

// A window that locks the menu stays the only one of its kind while it is open: the
// working-date dialog opened from the toolbar meanwhile, confirmed or cancelled, gives the
// menu back locked, and free once the window has let it go.
TEST_F(Startup, TheToolbarsDateDialogLeavesTheMenuLockOfAnOpenWindowAsItFoundIt) {
    budprg_rxm program(main, ui::installedOne());
    struct Answer {
        bool cancel = false;
        int operator()(QDialog& d) {
            d.show();
            const char* button = d.objectName() != "form_changedate" ? "cmdOk"
                                 : cancel                            ? "btnCancel"
                                                                     : "btnOk";
            d.findChild<QPushButton*>(button)->click();
            return d.result();
        }
    } user;
    program.execDialog = std::ref(user);
    program.today = [] { return QDate(2024, 3, 15); };
    ASSERT_TRUE(program.start());
    QAction* pad = main.menuBar()->actions().front();
    ASSERT_TRUE(pad->isEnabled());

    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "confirmed");
        program.menuLock().set(1);  // a journal window opens
        ASSERT_FALSE(pad->isEnabled());
        user.cancel = cancel;
        EXPECT_EQ(program.headBar().cmddate(), !cancel);
        EXPECT_TRUE(program.menuLock().locked());
        EXPECT_FALSE(pad->isEnabled());
        program.menuLock().set(0);  // and closes
        EXPECT_TRUE(pad->isEnabled());
        // With no window holding it, the dialog leaves the menu free.
        EXPECT_EQ(program.headBar().cmddate(), !cancel);
        EXPECT_FALSE(program.menuLock().locked());
        EXPECT_TRUE(pad->isEnabled());
    }
}

}  // namespace
