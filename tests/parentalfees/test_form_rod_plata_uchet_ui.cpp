#include "parentalfees/master/form_rod_plata_uchet_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class UchetWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'А', 5, 1), (2, 'Б', 5, 1);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES (1, 'Иванов', 'Пётр', '', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (1, '2024-01-10', '', 1, 1, 1);
        )"));
    }

    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

// The menu's second button registers the child again; its first closes the open stay.
TEST_F(UchetWindows, TheMenuRegistersAndDeRegisters) {
    QStringList shown;
    int pass = 0;
    registerForms(forms, *session, main, [&](QDialog& d) {
        shown << d.windowTitle();
        if (auto* m = qobject_cast<UchetMenuDialog*>(&d)) {
            EXPECT_EQ(m->Command1->text(), "1. Снять с учёта");
            (pass++ == 0 ? m->Command2 : m->Command1)->click();
            return m->result();
        }
        if (auto* u = qobject_cast<UchetDialog*>(&d)) {
            EXPECT_EQ(u->m_NameFNO->text(), "Пётр Иванов");
            EXPECT_FALSE(u->m_DateFn1->isEnabled());
            u->m_Grup->setCurrentIndex(2);
            u->m_Lgot->setCurrentIndex(1);
            u->m_Sum->setValue(200);
            if (qEnvironmentVariableIsSet("VORN_GRAB")) {
                u->grab().save(qEnvironmentVariable("VORN_GRAB") + "/uchet.png");
            }
            u->m_BAdd->click();
            return u->result();
        }
        if (auto* c = qobject_cast<UchetCloseDialog*>(&d)) {
            EXPECT_EQ(c->m_Grup->currentText(), "А  10.01.2024");
            c->m_BAdd->click();
            return c->result();
        }
        ADD_FAILURE() << d.windowTitle().toStdString();
        return 0;
    });
    EXPECT_TRUE(forms.open("form_rod_plata_uchet_menu", {1, 1, 1}));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Uchet WHERE ID_Grup = 2 AND DateFn = ''")->integer(), 1);
    EXPECT_EQ(db->scalar(u"SELECT Summa FROM RP_ViplateList WHERE ID_Nachisl = 2")->money().toString(),
              "-200.00");
    EXPECT_TRUE(forms.open("form_rod_plata_uchet_menu", {1, 1, 1}));
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 1")->text(), "2024-03-15");
    EXPECT_EQ(session->pub.G_Return, 1);
    EXPECT_EQ(shown.join(';'), "Операции с ребёнком...;Добавление новой льготы...;"
                               "Операции с ребёнком...;Снятие ребёнка с учёта...");
}

}  // namespace
