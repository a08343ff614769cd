#include "parentalfees/parentalfees_forms_ui.h"

#include "parentalfees/hub/form_rod_plata_slovar_ui.h"
#include "shell/app/forms.h"
#include "shell/app/mainmenu.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/menu_lock.h"
#include "shell/shelltest.h"

#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;
using namespace vorn::shell;

namespace {

class FeeForms : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_GrafRab (ID, Name) VALUES (1, 'Пятидневка');
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'Солнышко', 5, 1),
                (2, 'Звёздочка', 5, 1);
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 1, '2024-03-01'),
                (2, 2, '2024-04-01');
        )"));
    }

    test::ScriptedAnswers answers;
    FormRegistry forms;
    QWidget main;
};

// Every bar of the pad "6  Род. плата" opens the hub on its register.
TEST_F(FeeForms, TheMenuPadOpensTheHubOnEachRegister) {
    std::vector<QString> captions;
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* window = qobject_cast<SlovarDialog*>(&d);
        EXPECT_TRUE(window);
        if (window) {
            captions.push_back(QString::number(window->form().m_iSlovar) + " " +
                               window->windowTitle());
        }
        return int(QDialog::Rejected);
    });
    Blokirovka lock;
    MainMenu menu(forms, lock);
    const MenuPad* pad = nullptr;
    for (const auto& p : MainMenu::pads()) {
        if (p.text.contains("Род. плата")) {
            pad = &p;
        }
    }
    ASSERT_TRUE(pad);
    for (const auto& bar : pad->bars) {
        if (bar.action.program == "form_rod_plata_slovar") {
            EXPECT_TRUE(menu.isAvailable(bar));
            EXPECT_TRUE(menu.choose(bar));
        }
    }
    ASSERT_EQ(captions.size(), 12u);
    EXPECT_EQ(captions[0], "1 Личные карточки детей:");
    EXPECT_EQ(captions[5], "6 Табель посещаемости за март :");
    EXPECT_EQ(captions[11], "12 Корректировки за март :");
}

// A caller opens the hub as a picker by name and reads the choice where forms leave it; the
// refresh after a change of working date reloads the open hub.
TEST_F(FeeForms, APickerAnswersThroughTheRegistryAndTheRefreshReloadsIt) {
    int shown = 0;
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* window = qobject_cast<SlovarDialog*>(&d);
        EXPECT_TRUE(window);
        if (!window) {
            return int(QDialog::Rejected);
        }
        ++shown;
        auto* grid = window->panelWidgets(form_rod_plata_slovar::Panel1).m_Grild;
        EXPECT_EQ(grid->model()->rowCount(), 1);
        session->odate.SetCurDate(QDate(2024, 4, 10));
        EXPECT_TRUE(hasOrgRefresh("form_rod_plata_slovar"));
        prog_orgrefresh({window}, window);
        EXPECT_EQ(window->form().m_DateSt, QDate(2024, 4, 1));
        EXPECT_EQ(window->form().panel(form_rod_plata_slovar::Panel1).current()["Name"].text(),
                  "Звёздочка");
        window->show();
        window->m_Ok->click();
        return d.result();
    });
    session->pub.G_Return = 77;
    ASSERT_TRUE(forms.open("form_rod_plata_slovar", {8, 1, true}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(session->pub.G_Return, 2);
}

}  // namespace
