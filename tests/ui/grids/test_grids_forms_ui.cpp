#include "ui/grids/grids_forms_ui.h"

#include "grids_fixture.h"
#include "shell/app/budprg_rxm_ui.h"
#include "shell/app/mainmenu.h"
#include "shell/app/mainwindow_ui.h"
#include "ui/grids/form_spr_grid_ui.h"
#include "ui/grids/form_spravka_ui.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <functional>

using namespace vorn;
using namespace vorn::grids;
using namespace vorn::shell;

namespace {

// Every bar of the menu, with its path.
std::vector<std::pair<QString, const MenuBar*>> everyBar() {
    std::vector<std::pair<QString, const MenuBar*>> out;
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
        return int(QDialog::Rejected);
    });
    MainMenu menu(registry, lock);
    int bars = 0;
    for (const auto& [path, bar] : everyBar()) {
        const QString program = bar->action.program;
        if (program != "prog_browtable" && program != "form_spr_grid") {
            continue;
        }
        SCOPED_TRACE(path.toStdString());
        ++bars;
        EXPECT_TRUE(menu.isAvailable(*bar));
        opened.clear();
        ASSERT_TRUE(menu.choose(*bar));
        ASSERT_EQ(opened.size(), 1u);
        const QString table =
            bar->action.args.value(program == "prog_browtable" ? 0 : 4).toString();
        EXPECT_EQ(opened[0].table, table);
        EXPECT_FALSE(opened[0].caption.isEmpty());
        const bool readOnly = table == "tspgs" || table == "pril5" || table == "pril6";
        EXPECT_EQ(opened[0].readOnly, readOnly);
        EXPECT_FALSE(opened[0].stripsBlanks);
    }
    // The eleven classification tables, the additional classification and the units.
    EXPECT_EQ(bars, 13);
}

// The user at the start-up's dialogs: the database folder and the working date, confirmed.
int confirm(QDialog& d) {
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
    program.execDialog = confirm;
    program.subsystemForms.push_back(registerForms);
    ASSERT_TRUE(program.start());
    QMenu* references = main.menuBar()->actions()[0]->menu();
    QMenu* classifiers = nullptr;
    for (QAction* a : references->actions()) {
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
    EXPECT_EQ(enabled, 12);
    QStringList seen;
    program.execDialog = [&](QDialog& d) {
        seen << d.objectName() + " " + d.windowTitle();
        return int(QDialog::Rejected);
    };
    classifiers->actions()[0]->trigger();
    EXPECT_EQ(seen, QStringList({"form_spr_grid Коды Доходов"}));
    answers.expect("Завершить работу программы ?", ui::kAnswerYes);
    program.quit = [] {};
    EXPECT_TRUE(main.close());
}

}  // namespace

namespace {

TEST_F(GridForms, TheHelpViewerOpensModelessBesideTheForms) {
    FormRegistry registry;
    QWidget main;
    registerForms(registry, *session, main, [](QDialog&) { return int(QDialog::Rejected); });
    session->pub.m_helpenabled = false;
    ASSERT_TRUE(registry.open("form_spravka"));
    auto* window = main.findChild<form_spravka_window*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->browser(), nullptr);  // help is off on this workstation
    window->close();
}

}  // namespace
