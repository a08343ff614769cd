// A working day at the menu: every bar opened and closed again and again, with the windows it
// opens for its rows, as the program joins its windows, leaves the program as it found it: no
// cursor of a closed window left behind, no transaction or read held against the other
// workstations, the menu and the toolbar free, and nothing that grows with each opening (the
// windows, the objects under the main window, the rows of the tables).

#include "menu_walk.h"
#include "platform/ui/scriptedui.h"
#include "program_forms.h"
#include "shell/app/budprg_rxm_ui.h"
#include "shell/app/mainwindow_ui.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "shell/services/session.h"
#include "support/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace vorn::test {
namespace {

// What the connection holds besides the tables of the file.
QStringList tempObjects(db::Database& db) {
    QStringList names;
    if (const auto rows = db.query(u"SELECT type || ' ' || name FROM sqlite_temp_master")) {
        for (const auto& r : *rows) {
            names << r[0].text();
        }
    }
    names.sort();
    return names;
}

// The rows of every table of the file, by table: what a window leaves in them.
QStringList tableRows(db::Database& db) {
    QStringList counts;
    if (const auto tables = db.query(
            u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
            u"ORDER BY name")) {
        for (const auto& t : *tables) {
            const QString name = t[0].text();
            if (const auto n = db.scalar(QStringLiteral("SELECT count(*) FROM main.%1")
                                             .arg(db::Database::quoteName(name)))) {
                counts << name + QStringLiteral(" ") + n->text();
            }
        }
    }
    return counts;
}

class WorkingDay : public ::testing::Test {
protected:
    void SetUp() override {
        answers.onUnexpected = [](const QString&) {};  // every message gets its default button
        main.show();
        database = freshDatabase(prog.file("dat"));
        ASSERT_TRUE(database);
        database->setCatalog(&shell::schema::catalog());
        shell::PublicVars vars;
        shell::cls_Error error(*database, vars, answers);
        ASSERT_TRUE(shell::start_check(*database, error));
    }

    // An organisation with a counterparty and a document of two postings on the working date,
    // for the lists to show a row and the reports to count something.
    void withADocument() {
        db::Database& db = *database;
        ASSERT_TRUE(db.insert(u"konfigb", {{"organ", "Учреждение"}, {"organfull", "Учреждение"}}));
        const auto org = db.lastInsertId();
        ASSERT_TRUE(ensurePair(db, 2024, "201 11 510", "401 10 172"));
        ASSERT_TRUE(ensurePair(db, 2024, "401 20 226", "302 26 730"));
        ASSERT_TRUE(
            db.insert(u"bankreklist", {{"name", "Поставщик"}, {"name_full", "ООО Поставщик"}}));
        ASSERT_TRUE(db.insert(u"bankrekb", {{"id_list", db.lastInsertId()},
                                            {"tip", 1},
                                            {"org", "ООО Поставщик"},
                                            {"inn", "7701000001"}}));
        ASSERT_TRUE(db.insert(u"documents", {{"c_org", org},
                                             {"datdok", kToday},
                                             {"datecreate", kToday},
                                             {"koddok", "31"},
                                             {"numdok", "7"},
                                             {"soder", "Поставка"}}));
        const auto counter = db.lastInsertId();
        for (const auto& [schd, schk, sum] : {std::tuple{"201 11 510", "401 10 172", 150.25},
                                              std::tuple{"401 20 226", "302 26 730", 99.75}}) {
            ASSERT_TRUE(db.insert(u"operab", {{"counter", counter},
                                              {"schd", schd},
                                              {"schk", schk},
                                              {"sumop", sum},
                                              {"vidb", "1"}}));
        }
    }

    // The user closes every window as it opens, as the window's own close box would; in the
    // window the menu opened, the commands that open further windows are tried first.
    int closeAtOnce(QDialog& d) {
        ++depth;
        d.show();
        QApplication::processEvents();
        if (peer && !peerWrites()) {
            blockedWhileOpen << QString::fromLatin1(d.metaObject()->className());
        }
        if (depth == 1) {
            openInner(d);
        }
        d.close();
        --depth;
        return d.result();
    }

    // Starts the program on the data folder and opens every bar of the menu three times.
    void walkTheMenu() {
        database.reset();
        shell::budprg_rxm program(main, answers);
        ProgramParts parts;
        joinSubsystems(program, parts);
        program.execDialog = [this](QDialog& d) {
            const char* confirm = d.objectName() == "form_select_db"    ? "cmdOk"
                                  : d.objectName() == "form_changedate" ? "btnOk"
                                                                        : nullptr;
            if (!confirm) {
                return closeAtOnce(d);
            }
            d.show();
            if (auto* b = d.findChild<QPushButton*>(confirm)) {
                b->click();
            }
            return d.result();
        };
        program.today = [] { return kToday; };
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.session());
        db::Database& db = program.session()->database();
        peer = freshDatabase(prog.file("dat"), 200);
        ASSERT_TRUE(peer);
        ASSERT_TRUE(peer->exec(u"CREATE TABLE peer_marks (mark INTEGER)"));
        ASSERT_TRUE(peer->exec(u"INSERT INTO peer_marks (mark) VALUES (0)"));

        std::vector<std::pair<QString, QAction*>> bars;
        for (QAction* pad : main.menuBar()->actions()) {
            if (pad->menu()) {
                collectBars(pad->menu(), pad->text(), bars);
            }
        }
        ASSERT_GT(bars.size(), 90u);
        for (const auto& [path, action] : bars) {
            if (!action->isEnabled()) {
                continue;  // a form not built
            }
            SCOPED_TRACE(path.toStdString());
            const QStringList cursors = tempObjects(db);
            // What the first opening made once (a menu, a setting's row) is kept for the run.
            qsizetype windows = 0;
            qsizetype objects = 0;
            QStringList rows;
            for (int time = 1; time <= 3; ++time) {
                SCOPED_TRACE(time);
                blockedWhileOpen.clear();
                action->trigger();
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w != &main && w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w)) {
                        if (!peerWrites()) {
                            blockedWhileOpen << QString::fromLatin1(w->metaObject()->className());
                        }
                        openInner(*w);
                    }
                }
                closeModeless(main);
                EXPECT_TRUE(blockedWhileOpen.isEmpty())
                    << "another workstation cannot write while open: "
                    << blockedWhileOpen.join(u' ').toStdString();
                EXPECT_EQ(tempObjects(db), cursors);
                EXPECT_FALSE(db.inTransaction());
                EXPECT_TRUE(peerWrites());
                EXPECT_EQ(program.menuLock().get(), 0);
                EXPECT_TRUE(program.session()->oadm.HeadBarEnabled());
                if (time == 1) {
                    windows = QApplication::topLevelWidgets().size();
                    objects = main.findChildren<QObject*>().size();
                    rows = tableRows(db);
                } else {
                    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
                    EXPECT_EQ(main.findChildren<QObject*>().size(), objects);
                    EXPECT_EQ(tableRows(db), rows);
                }
            }
        }
    }

    static inline const QDate kToday{2024, 3, 14};
    ProgramFolder prog;
    ui::ScriptedUi answers;
    ui::ScopedUi installed{&answers};
    shell::MainWindow main;
    std::unique_ptr<db::Database> database;
    int depth = 0;
    // Another workstation on the same data folder, which must be able to write whenever
    // no command of ours is under way, while a window waits for the user as after it closed.
    std::unique_ptr<db::Database> peer;
    QStringList blockedWhileOpen;
    bool peerWrites() {
        shell::ErrorHandlerScope quiet(*peer, db::ErrorHandler());
        return peer->exec(u"UPDATE peer_marks SET mark = mark + 1");
    }
};

TEST_F(WorkingDay, OnAnEmptyFolder) {
    walkTheMenu();
}

TEST_F(WorkingDay, WithADocumentOfTheDay) {
    withADocument();
    walkTheMenu();
}

}  // namespace
}  // namespace vorn::test
