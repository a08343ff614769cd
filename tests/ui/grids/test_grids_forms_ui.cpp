/*
 * Opens the program's windows by the routes its menu uses and checks what appears. Most tests call
 * registerForms to fill a FormRegistry, then let MainMenu choose a bar or ask the registry
 * directly. Dialogs reach the callback given to registerForms, which plays the user: it inspects
 * the window and returns a result code. The help viewer goes another way and is looked up among
 * the children of the main widget. One test starts the whole program, and another reads the
 * delivered help pages without opening a window.
 */
#include "ui/grids/grids_forms_ui.h"

#include "grids_fixture.h"
#include "shell/app/budprg_rxm_ui.h"
#include "shell/app/mainmenu.h"
#include "shell/app/mainwindow_ui.h"
#include "shell/forms/form_about.h"
#include "ui/grids/form_spr_grid_ui.h"
#include "ui/grids/form_spr_grid_any_ui.h"
#include "ui/grids/form_spravka_ui.h"
#include "ui/grids/prog_browselect.h"

#include "platform/paths.h"
#include "platform/ui/qt_ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vorn;
using namespace vorn::grids;
using namespace vorn::shell;

namespace {

// Every bar of the menu, with its path.
std::vector<std::pair<QString, const MenuBar*>> everyBar() {
    // Walks depth first, each bar before its popup. The path 1/2/3 means the third bar in the
    // popup of the second bar of the first pad. The pointers lead into the pads themselves, and no
    // bar is copied.
    std::vector<std::pair<QString, const MenuBar*>> out;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const QString&, const std::vector<MenuBar>&)> walk =
        [&](const QString& prefix, const std::vector<MenuBar>& bars) {
            for (size_t i = 0; i < bars.size(); ++i) {
                const QString path = prefix + "/" + QString::number(i + 1);
                out.push_back({path, &bars[i]});
                walk(path, bars[i].popup);
            }
        };
    const auto& pads = MainMenu::pads();
    for (size_t i = 0; i < pads.size(); ++i) {
        walk(QString::number(i + 1), pads[i].bars);
    }
    return out;
}

class GridForms : public test::GridsTest {};

TEST_F(GridForms, EveryBarThatOpensAClassificationTableOpensIt) {
    FormRegistry registry;
    Blokirovka lock;
    QWidget main;
    // What is needed of a window is copied while the callback has it, so the checks after choose
    // do not depend on the dialog still existing.
    struct Opened {
        QString table;
        bool readOnly;
        bool stripsBlanks;
        QString caption;
    };
    std::vector<Opened> opened;
    registerForms(registry, *session, main, [&](QDialog& d) {
        auto* window = qobject_cast<SprGridDialog*>(&d);
        EXPECT_TRUE(window);
        if (window) {
            const form_spr_grid& f = window->form();
            opened.push_back(
                {f.SaveTable(), f.EnableNoModify(), f.params().lStrtranKod, window->windowTitle()});
        }
        // Rejected stands for a user who closes the window without choosing.
        return int(QDialog::Rejected);
    });
    MainMenu menu(registry, lock);
    // Counted because the loop skips the bars of other programs: a menu without a single table bar
    // would otherwise pass.
    int bars = 0;
    for (const auto& [path, bar] : everyBar()) {
        const QString program = bar->action.program;
        if (program != "prog_browtable" && program != "form_spr_grid") {
            continue;
        }
        SCOPED_TRACE(path.toStdString());
        ++bars;
        EXPECT_TRUE(menu.isAvailable(*bar));
        // Emptied for each bar, so a size of one below means that this bar opened exactly one
        // window.
        opened.clear();
        ASSERT_TRUE(menu.choose(*bar));
        ASSERT_EQ(opened.size(), 1u);
        // Both programs open the same kind of window but carry the table's name in different
        // places: argument 0 for prog_browtable, argument 4 for form_spr_grid.
        const QString table =
            bar->action.args.value(program == "prog_browtable" ? 0 : 4).toString();
        EXPECT_EQ(opened[0].table, table);
        EXPECT_FALSE(opened[0].caption.isEmpty());
        // These three tables open for viewing only; the others must allow changes.
        const bool readOnly = table == "tspgs" || table == "pril5" || table == "pril6";
        EXPECT_EQ(opened[0].readOnly, readOnly);
        EXPECT_FALSE(opened[0].stripsBlanks);
    }
    // The eleven classification tables, the additional classification and the units.
    EXPECT_EQ(bars, 13);
}

// The user at the start-up's dialogs: the database folder and the working date, confirmed.
int confirm(QDialog& d) {
    // The dialog is shown rather than executed, so the click is handled at once and result() holds
    // what the button set. A dialog of another name gets no click and returns the result it
    // already has.
    d.show();
    if (d.objectName() == "form_select_db") {
        d.findChild<QPushButton*>("cmdOk")->click();
    } else if (d.objectName() == "form_changedate") {
        d.findChild<QPushButton*>("btnOk")->click();
    }
    return d.result();
}

TEST(GridFormsStartup, TheProgramsMenuOpensTheClassificationTables) {
    test::ProgramFolder prog;
    test::ScriptedAnswers answers;
    MainWindow main;
    main.show();
    budprg_rxm program(main, ui::installedOne());
    // This and the forms below must be in place before start(), which runs the start-up dialogs
    // through execDialog.
    program.execDialog = confirm;
    program.subsystemForms.push_back(registerForms);
    ASSERT_TRUE(program.start());
    QMenu* references = main.menuBar()->actions()[0]->menu();
    QMenu* classifiers = nullptr;
    for (QAction* a : references->actions()) {
        // The popup is found by its full text, so renaming the entry leaves classifiers null and
        // ends the test at the assertion below.
        if (a->text() == "8 Классификаторы бюджетных кодов") {
            classifiers = a->menu();
            EXPECT_TRUE(a->isEnabled());
        }
    }
    ASSERT_TRUE(classifiers);
    int enabled = 0;
    for (QAction* a : classifiers->actions()) {
        if (!a->isSeparator()) {
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
            enabled += a->isEnabled();
        }
    }
    // Counts the entries of this one popup without its separators, so it need not agree with the
    // thirteen bars that the test above finds in the whole menu.
    EXPECT_EQ(enabled, 12);
    QStringList seen;
    // The start-up dialogs are over; from here on a dialog is noted by name and title and
    // dismissed.
    program.execDialog = [&](QDialog& d) {
        seen << d.objectName() + " " + d.windowTitle();
        return int(QDialog::Rejected);
    };
    classifiers->actions()[0]->trigger();
    EXPECT_EQ(seen, QStringList({"form_spr_grid Коды Доходов"}));
    // The answer has to be waiting before close() asks its question.
    answers.expect("Завершить работу программы ?", ui::kAnswerYes);
    // Replaced by an empty function, so that the confirmed close does not carry out the program's
    // own quit during the test run.
    program.quit = [] {};
    EXPECT_TRUE(main.close());
}

}  // namespace

namespace {

TEST_F(GridForms, TheHelpViewerOpensModelessBesideTheForms) {
    FormRegistry registry;
    QWidget main;
    registerForms(registry, *session, main, [](QDialog&) { return int(QDialog::Rejected); });
    // Set before the window opens. The viewer still appears with help off, but without a browser
    // in it.
    session->pub.m_helpenabled = false;
    ASSERT_TRUE(registry.open("form_spravka"));
    // The viewer is still there after open() has returned, as a child of the main widget, which
    // shows that it runs modeless.
    auto* window = main.findChild<form_spravka_window*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->browser(), nullptr);  // help is off on this workstation
    window->close();
}

}  // namespace

namespace {

// With VORN_SHOT, the window as it is shown, saved under its name.
void shoot(QWidget& w, const QString& name) {
    // Without the variable nothing is shown or waited for. The folder it names must already exist,
    // since save() creates none.
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

// The bars of the menu that open `program`, with their arguments.
std::vector<const MenuBar*> barsOf(const QString& program) {
    std::vector<const MenuBar*> out;
    for (const auto& [path, bar] : everyBar()) {
        if (bar->action.program == program) {
            out.push_back(bar);
        }
    }
    return out;
}

TEST_F(GridForms, TheInstitutionsOfTheOrganisationAtWorkAreBrowsedInTheRecordWindow) {
    // The first two rows are entered against their order by name, so the list expected below shows
    // both the sorting and the omission of organisation 6.
    add("table_razdel3mui", {{"c_org", 5}, {"im", "Школа N 2"}, {"regnum", "12"}});
    add("table_razdel3mui", {{"c_org", 5}, {"im", "Детский сад N 1"}, {"chisl", 14}});
    add("table_razdel3mui", {{"c_org", 6}, {"im", "Чужое учреждение"}});
    FormRegistry registry;
    Blokirovka lock;
    QWidget main;
    QStringList shown;
    QString caption;
    registerForms(registry, *session, main, [&](QDialog& d) {
        auto* window = qobject_cast<SprGridAnyDialog*>(&d);
        EXPECT_TRUE(window);
        if (window) {
            caption = window->windowTitle();
            shoot(*window, "prog_browselect");
            form_spr_grid_any& f = window->form();
            // currentField reads the current row, so each row is made current before its name is
            // taken.
            for (int r = 0; r < f.rowCount(); ++r) {
                f.setCurrent(r);
                shown << f.currentField("im").text();
            }
            f.cmdOk();  // a choice closes the window and changes nothing
        }
        return int(QDialog::Accepted);
    });
    MainMenu menu(registry, lock);
    const auto bars = barsOf("prog_browselect");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(menu.isAvailable(*bars[0]));
    ASSERT_TRUE(menu.choose(*bars[0]));
    EXPECT_EQ(shown, QStringList({"Детский сад N 1", "Школа N 2"}));
    EXPECT_EQ(caption.trimmed(), "Сведения о Муниципальных учреждениях");
    // All three rows are still there, including the one the window did not list.
    EXPECT_EQ(one("SELECT count(*) FROM table_razdel3mui"), "3");
    // A table the launcher does not serve opens no window.
    EXPECT_FALSE(prog_browselect_book("analb"));
    // Emptied so that values left from the first window cannot pass for those of a second.
    shown.clear();
    caption.clear();
    // The registry knows the form and reports success even though no window follows; the caption
    // left empty shows that the callback did not run.
    ASSERT_TRUE(registry.open("prog_browselect", {QString("analb")}));
    EXPECT_TRUE(caption.isEmpty());
}

TEST_F(GridForms, TheDocumentationIsTheHelpInItsViewer) {
    FormRegistry registry;
    Blokirovka lock;
    QWidget main;
    registerForms(registry, *session, main, [](QDialog&) { return int(QDialog::Rejected); });
    MainMenu menu(registry, lock);
    const auto bars = barsOf("form_documentations");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(menu.isAvailable(*bars[0]));
    // Must be on before the bar is chosen: with help off the viewer has no browser, as the test of
    // the modeless viewer shows.
    session->pub.m_helpenabled = true;
    // The start page delivered with the program, in the program's folder.
    const QString help = paths::programFolder() + "/HELP";
    ASSERT_TRUE(QDir().mkpath(help));
    for (const char* page : {"spravka_begin.html", "spravka_limiti.html"}) {
        // QFile::copy does not overwrite, so a page left by an earlier run would make the copy
        // fail.
        QFile::remove(help + "/" + page);
        ASSERT_TRUE(QFile::copy(QStringLiteral(HELP_SOURCE_DIR "/") + page, help + "/" + page));
    }
    ASSERT_TRUE(menu.choose(*bars[0]));
    auto* window = main.findChild<form_spravka_window*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(window->browser(), nullptr);
    EXPECT_TRUE(window->browser()->source().toLocalFile().endsWith("/HELP/spravka_begin.html"));
    shoot(*window, "form_documentations");
    // Its contents lead to the pages of the windows.
    EXPECT_TRUE(window->browser()->toPlainText().contains("Журнал регистрации бюджетных обязательств"));
    // The address is resolved against the page being shown, as a relative link on that page would
    // be.
    window->browser()->setSource(window->browser()->source().resolved(QUrl("spravka_limiti.html")));
    EXPECT_TRUE(window->browser()->source().toLocalFile().endsWith("/HELP/spravka_limiti.html"));
    EXPECT_TRUE(window->browser()->toPlainText().contains("Договор документа"));
    window->close();
    // Deleted outright, because closing may merely hide a window and the search below would then
    // find this one.
    delete window;
    // Another kind of documentation is none that the program has: nothing opens.
    ASSERT_TRUE(registry.open("form_documentations", {2}));
    EXPECT_EQ(main.findChild<form_spravka_window*>(), nullptr);
}

// Every window with a help pane opens a page of its own: each is delivered, and the start
// page of the documentation leads to it; no link of the start page leads nowhere.
TEST(DeliveredHelp, EachWindowsPageIsDeliveredAndListedOnTheStartPage) {
    // Reads the help in its source folder, not the copy that the test above puts in the program's
    // folder.
    const QDir help(QStringLiteral(HELP_SOURCE_DIR));
    QFile start(help.filePath("spravka_begin.html"));
    ASSERT_TRUE(start.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(start.readAll());
    // A window that gets a help page of its own needs its page added here.
    for (const char* page : {"spravka_limiti.html", "spravka_card_simpleobor_mat.html",
                             "spravka_card_simpleobor_osn.html", "spravka_bankrek.html"}) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(help.exists(page));
        EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1\"").arg(page)));
    }
    // Takes the target up to the closing quote or a #, so a link to a part of a page yields the
    // page's file name. A link that begins with # does not match and is passed over.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
    for (auto it = link.globalMatch(contents); it.hasNext();) {
        const QString target = it.next().captured(1);
        // Each target is looked up as a file in the help folder, so a web address on the start
        // page would fail here.
        EXPECT_TRUE(help.exists(target)) << target.toStdString();
    }
    // The counterparties' help on an element shows the part on choosing.
    QFile bankrek(help.filePath("spravka_bankrek.html"));
    ASSERT_TRUE(bankrek.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bankrek.readAll().contains("id=\"sil2\""));
}

TEST_F(GridForms, TheAboutBoxNamesTheVersionTheDatabaseFolderAndTheWorkstation) {
    FormRegistry registry;
    Blokirovka lock;
    QWidget main;
    registerForms(registry, *session, main, [](QDialog&) { return int(QDialog::Rejected); });
    MainMenu menu(registry, lock);
    const auto bars = barsOf("form_about");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(menu.isAvailable(*bars[0]));
    // The box takes its folder, workstation and build date from the session, so they are set
    // before the bar is chosen.
    session->pub.m_pathdat = "/home/buh/vorn/data";
    session->pub.m_computername = "BUH-01";
    session->pub.m_caption_date = QDate(2024, 7, 20);
    // The expected message must be registered before the box is shown. The date 2024-07-20 is to
    // appear as 20.07.2024.
    answers.expect("Версия " + shell::form_about::version() + ", сборка от 20.07.2024");
    ASSERT_TRUE(menu.choose(*bars[0]));
    ASSERT_FALSE(answers.shown().empty());
    // The last box shown, with its full text, for the lines that the expectation above does not
    // mention.
    const auto& box = answers.shown().back();
    EXPECT_EQ(box.caption, " О программе");
    EXPECT_TRUE(box.text.contains("Папка базы данных: /home/buh/vorn/data")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("Рабочее место: BUH-01")) << box.text.toStdString();
    EXPECT_FALSE(shell::form_about::version().isEmpty());
    // The real message box blocks until it is closed, so the timer is set first; after 300 ms it
    // saves the picture and closes the box.
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        // The box as the program shows it.
        QTimer::singleShot(300, [to] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->grab().save(QString::fromLocal8Bit(to) + "/form_about.png");
                box->close();
            }
        });
        ui::QtUi().messageBox(box.text, ui::kOk + ui::kIconInformation, box.caption);
    }
    // Before a database is chosen and without a workstation's name the box says so.
    session->pub.m_pathdat.clear();
    session->pub.m_computername.clear();
    // section with 3 keeps the text from the fourth line to the end, that is, the lines on the
    // folder and the workstation.
    EXPECT_EQ(shell::form_about(session->pub).text().section('\n', 3),
              "Папка базы данных: не выбрана\nРабочее место: не определено");
}

}  // namespace
