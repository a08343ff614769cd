#include "parentalfees/master/form_rod_plata_uchet_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"
#include "ui/panels/m_slovar_panel_ui.h"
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

// A row of a chooser box picked as the user picks it (0 first).
void pick(panels::m_slovar_panel* box, int row) {
    box->m_ComboBox->setCurrentIndex(row);
    emit box->m_ComboBox->activated(row);
}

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
            pick(u->m_Grup, 1);
            pick(u->m_Lgot, 0);
            u->m_Sum->setValue(200);
            if (qEnvironmentVariableIsSet("VORN_GRAB")) {
                u->grab().save(qEnvironmentVariable("VORN_GRAB") + "/uchet.png");
            }
            u->m_BAdd->click();
            return u->result();
        }
        if (auto* c = qobject_cast<UchetCloseDialog*>(&d)) {
            QComboBox* stays = c->m_Grup->m_ComboBox;
            EXPECT_EQ(stays->currentText(), "А");
            EXPECT_EQ(stays->model()->columnCount(), 2);
            EXPECT_EQ(stays->model()->index(stays->currentIndex(), 1).data().toString(),
                      "10.01.2024");
            for (auto* b : {c->m_Grup->m_Button1, c->m_Grup->m_Button2, c->m_Grup->m_Button3,
                            c->m_Grup->m_Button4}) {
                EXPECT_FALSE(b->isVisibleTo(c));
            }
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

// The choosers of a registration being edited: the hidden group asked for is listed, the
// group's edit button opens the hub on it, the category's new button opens the coefficient
// editor, the second category is cleared; each key answered is chosen and saved.
TEST_F(UchetWindows, TheChooserBoxesOfARegistration) {
    ASSERT_TRUE(db->execScript(uR"(
        INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, EnableFlag) VALUES
            (3, 'Скрытая', 5, 1, 1), (4, 'Тоже скрытая', 5, 1, 1);
        UPDATE RP_Uchet SET ID_Grup = 3, ID_Lgota2 = 1 WHERE ID = 1;
    )"));
    QVariantList hubArgs;
    QStringList opened;
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* u = qobject_cast<UchetDialog*>(&d);
        EXPECT_TRUE(u);
        if (!u) {
            return 0;
        }
        QComboBox* grup = u->m_Grup->m_ComboBox;
        EXPECT_EQ(grup->currentText(), "Скрытая");
        EXPECT_EQ(grup->count(), 3);  // А, Б and the hidden group asked for
        EXPECT_TRUE(grup->isEnabled());
        EXPECT_TRUE(u->m_Grup->m_Button3->isVisibleTo(u));
        EXPECT_TRUE(u->m_Grup->m_Button4->isVisibleTo(u));
        EXPECT_FALSE(u->m_Lgot2->m_Button3->isVisibleTo(u));
        EXPECT_TRUE(u->m_Lgot2->m_Button1->isVisibleTo(u));
        EXPECT_EQ(u->m_Lgot->m_ComboBox->currentText(), "Полная ( 100 %)");
        EXPECT_EQ(u->m_Lgot2->m_ComboBox->currentText(), "Полная ( 100 %)");

        u->m_Grup->m_Button4->click();  // the hub answers the other hidden group
        EXPECT_EQ(grup->currentText(), "Тоже скрытая");
        u->m_Lgot->m_Button3->click();  // the editor answers a new coefficient
        EXPECT_EQ(u->m_Lgot->m_ComboBox->currentText(), "Половина ( 50 %)");
        u->m_Lgot2->m_Button1->click();
        EXPECT_EQ(u->m_Lgot2->m_ComboBox->currentText(), "");
        EXPECT_EQ(u->m_Lgot2->m_ComboBox->palette().color(QPalette::Base),
                  QColor(255, 255, 128));
        EXPECT_EQ(u->m_Lgot->m_ComboBox->palette().color(QPalette::Base), QColor(Qt::white));
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            u->grab().save(qEnvironmentVariable("VORN_GRAB") + "/uchet_edit.png");
        }
        u->m_BAdd->click();
        return u->result();
    });
    forms.add("form_rod_plata_slovar", [&](const QVariantList& a) {
        hubArgs = a;
        session->pub.G_Return = 4;
    });
    forms.add("form_rod_plata_lgot", [&](const QVariantList&) {
        opened << "form_rod_plata_lgot";
        EXPECT_TRUE(db->execScript(u"INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (9, 'Половина', 0.5);"));
        session->pub.G_Return = 9;
    });
    EXPECT_TRUE(forms.open("form_rod_plata_uchet", {1, 1}));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(hubArgs, (QVariantList{2, qint64(3), true}));
    EXPECT_EQ(opened, QStringList{"form_rod_plata_lgot"});
    auto row = db->query(u"SELECT ID_Grup, ID_Lgota, ID_Lgota2 FROM RP_Uchet WHERE ID = 1");
    ASSERT_TRUE(row);
    ASSERT_EQ(row->size(), 1u);
    EXPECT_EQ((*row)[0][0].integer(), 4);
    EXPECT_EQ((*row)[0][1].integer(), 9);
    EXPECT_LE((*row)[0][2].integer(), 0);
}

// A group with records of the child cannot change: the box is disabled and has no buttons.
TEST_F(UchetWindows, TheGroupOfARegistrationWithRecordsIsFixed) {
    ASSERT_TRUE(db->execScript(uR"(
        INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 1, '2024-03-01');
        INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa) VALUES (1, 1, 100);
    )"));
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* u = qobject_cast<UchetDialog*>(&d);
        EXPECT_TRUE(u);
        if (!u) {
            return 0;
        }
        EXPECT_EQ(u->m_Grup->m_ComboBox->currentText(), "А");
        EXPECT_FALSE(u->m_Grup->m_ComboBox->isEnabled());
        for (auto* b : {u->m_Grup->m_Button1, u->m_Grup->m_Button2, u->m_Grup->m_Button3,
                        u->m_Grup->m_Button4}) {
            EXPECT_FALSE(b->isVisibleTo(u));
        }
        return 0;
    });
    EXPECT_TRUE(forms.open("form_rod_plata_uchet", {1, 1}));
}

// The de-registration chooser lists the open stays in two columns, a stay whose group is gone
// by the message; the stay picked is the one closed.
TEST_F(UchetWindows, TheStayPickedInTheDeRegistrationIsClosed) {
    ASSERT_TRUE(db->execScript(uR"(
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (2, '2024-02-01', '', 1, 77, 1);
    )"));
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* c = qobject_cast<UchetCloseDialog*>(&d);
        EXPECT_TRUE(c);
        if (!c) {
            return 0;
        }
        QComboBox* stays = c->m_Grup->m_ComboBox;
        EXPECT_EQ(stays->count(), 2);
        EXPECT_EQ(stays->currentText(), "А");
        pick(c->m_Grup, 1);
        EXPECT_EQ(stays->currentText(), "Группа удалена :(");
        EXPECT_EQ(stays->model()->index(1, 1).data().toString(), "01.02.2024");
        c->m_BAdd->click();
        return c->result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_uchet_1", {1, 1}));
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 2")->text(), "2024-03-15");
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 1")->text(), "");
    EXPECT_EQ(session->pub.G_Return, 2);
}

}  // namespace
