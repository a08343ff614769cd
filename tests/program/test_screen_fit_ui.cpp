// Every window the menu opens, and the windows its commands open for their rows, as they come
// up on a workstation's 1366x768 screen: the window fits the screen's work area at its least
// size, every control lies inside the window once it is brought to that area, and Enter in a
// field never presses a command that deletes.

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
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace vorn::test {
namespace {

// A 1366x768 screen less its taskbar and the window's own title bar.
constexpr QSize kWorkArea{1366, 768 - 40 - 30};

QString describe(const QWidget* w) {
    return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()),
                                         w->objectName());
}

bool insideScrolledArea(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QToolBar*>(p)) {
            return true;
        }
    }
    return false;
}

// What stands past the window's edge on purpose: the panel that slides out of the window at
// the user's click, and the totals that follow their columns as the grid scrolls.
struct PastTheEdge {
    const char* window;
    const char* widget;  // the widget or its nearest named ancestor
};
constexpr PastTheEdge kPastTheEdge[] = {
    {"form_aktsverki", "sidePanel"},
    {"form_budb", "txtSum"},
};

bool pastTheEdgeOnPurpose(const QWidget* w, const QWidget* window) {
    for (const auto& e : kPastTheEdge) {
        if (window->objectName() != QLatin1String(e.window)) {
            continue;
        }
        for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
            if (p->objectName().startsWith(QLatin1String(e.widget))) {
                return true;
            }
        }
    }
    return false;
}

// The windows that fit themselves to the screen they open on, scrolling their pages, which
// the offscreen screen of the tests is larger than.
bool fitsItselfToTheScreen(const QWidget* window) {
    return window->objectName() == QLatin1String("form_parameters");
}

bool deletes(const QPushButton* b) {
    const QString text = b->text().remove(u'&').toLower();
    return text.contains(QStringLiteral("удал")) ||
           b->objectName().contains(QStringLiteral("del"), Qt::CaseInsensitive);
}

class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override {
        answers.onUnexpected = [](const QString&) {};  // every message gets its default button
        main.show();
        auto database = freshDatabase(prog.file("dat"));
        ASSERT_TRUE(database);
        database->setCatalog(&shell::schema::catalog());
        shell::PublicVars vars;
        shell::cls_Error error(*database, vars, answers);
        ASSERT_TRUE(shell::start_check(*database, error));
        ASSERT_TRUE(
            database->insert(u"konfigb", {{"organ", "Учреждение"}, {"organfull", "Учреждение"}}));
    }

    // What is wrong with one window as it comes up, in words; nothing when it is right.
    static QStringList faults(QWidget& w) {
        QStringList found;
        if (auto* layout = w.layout()) {
            layout->activate();
        }
        const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint());
        if (!fitsItselfToTheScreen(&w) &&
            (least.width() > kWorkArea.width() || least.height() > kWorkArea.height())) {
            found << QStringLiteral("least size %1x%2").arg(least.width()).arg(least.height());
        }
        w.resize(w.size().boundedTo(kWorkArea).expandedTo(w.minimumSize()));
        if (auto* layout = w.layout()) {
            layout->activate();
        }
        QApplication::processEvents();
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (c->isWindow() || !c->isVisibleTo(&w) || insideScrolledArea(c, &w) ||
                pastTheEdgeOnPurpose(c, &w)) {
                continue;
            }
            const QRect box(c->mapTo(&w, QPoint(0, 0)), c->size());
            if (!box.isEmpty() && !w.rect().contains(box)) {
                found << QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                             .arg(describe(c))
                             .arg(box.x())
                             .arg(box.y())
                             .arg(box.width())
                             .arg(box.height())
                             .arg(w.width())
                             .arg(w.height());
            }
        }
        for (auto* b : w.findChildren<QPushButton*>()) {
            if (b->isDefault() && b->isVisibleTo(&w) && deletes(b)) {
                found << QStringLiteral("Enter presses %1 '%2'").arg(describe(b), b->text());
            }
        }
        return found;
    }

    void look(QWidget& w) {
        const QString name = describe(&w);
        if (seen.insert(name).second) {
            for (const QString& f : faults(w)) {
                ADD_FAILURE() << name.toStdString() << ": " << f.toStdString();
            }
        }
    }

    int lookAndClose(QDialog& d) {
        ++depth;
        d.show();
        QApplication::processEvents();
        look(d);
        if (depth == 1) {
            openInner(d);
        }
        d.close();
        --depth;
        return d.result();
    }

    ProgramFolder prog;
    ui::ScriptedUi answers;
    ui::ScopedUi installed{&answers};
    shell::MainWindow main;
    int depth = 0;
    std::set<QString> seen;
};

TEST_F(ScreenFit, EveryWindowOfTheMenu) {
    shell::budprg_rxm program(main, answers);
    ProgramParts parts;
    joinSubsystems(program, parts);
    program.execDialog = [this](QDialog& d) {
        const char* confirm = d.objectName() == "form_select_db"    ? "cmdOk"
                              : d.objectName() == "form_changedate" ? "btnOk"
                                                                    : nullptr;
        if (!confirm) {
            return lookAndClose(d);
        }
        d.show();
        look(d);
        if (auto* b = d.findChild<QPushButton*>(confirm)) {
            b->click();
        }
        return d.result();
    };
    program.today = [] { return QDate(2024, 3, 14); };
    ASSERT_TRUE(program.start());
    std::vector<std::pair<QString, QAction*>> bars;
    for (QAction* pad : main.menuBar()->actions()) {
        if (pad->menu()) {
            collectBars(pad->menu(), pad->text(), bars);
        }
    }
    ASSERT_GT(bars.size(), 90u);
    for (const auto& [path, action] : bars) {
        if (!action->isEnabled()) {
            continue;
        }
        SCOPED_TRACE(path.toStdString());
        action->trigger();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &main && w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w)) {
                look(*w);
                openInner(*w);
            }
        }
        closeModeless(main);
    }
}

}  // namespace
}  // namespace vorn::test
