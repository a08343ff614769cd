#include "parentalfees/master/fee_editor_ui.h"
#include "parentalfees/master/form_rod_plata_grup_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class GrupWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_GrafRab (ID, Name) VALUES (1, 'Пятидневка');
        )"));
    }

    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

// A new group through its window, with a schedule added from its chooser on the way.
TEST_F(GrupWindow, ANewGroupWithAScheduleMadeFromItsChooser) {
    int shown = 0;
    registerForms(forms, *session, main, [&](QDialog& d) {
        ++shown;
        if (auto* e = qobject_cast<FeeEditorDialog*>(&d)) {
            e->m_Name->setText("Новый график");
            e->m_BAdd->click();
            return e->result();
        }
        auto* w = qobject_cast<GrupDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        EXPECT_EQ(w->windowTitle(), "Добавление новой группы...");
        EXPECT_FALSE(w->m_BAdd->isVisibleTo(w));
        EXPECT_EQ(w->m_GrafRab->palette().color(QPalette::Base), QColor(255, 255, 128));
        w->m_Name->setText("Ромашка");
        w->m_Tip->setCurrentIndex(0);
        w->m_Summa->setValue(1234.5);
        w->m_GrafRabNew->click();
        EXPECT_EQ(w->m_GrafRab->currentText(), "Новый график");
        w->m_Group_Num->setText("12-a б");
        answers.expect("В номере можно использоввать только:");
        w->Command1->click();
        EXPECT_EQ(w->m_Group_Num->text(), "12-");
        w->Command1->click();
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/grup.png");
        }
        return w->result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_grup", {}));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(answers.finished());
    auto row = db->query(u"SELECT g.ID, g.Group_Num, s.Name, t.Summa, t.Tip, t.Date FROM RP_Grup g "
                         u"JOIN RP_GrafRab s ON s.ID = g.ID_GrafRab JOIN RP_Tarif t ON "
                         u"t.ID_Grup = g.ID WHERE g.Name = 'Ромашка'");
    ASSERT_TRUE(row);
    ASSERT_EQ(row->size(), 1u);
    auto r = (*row)[0];
    EXPECT_EQ(r[1].text(), "12-");
    EXPECT_EQ(r[2].text(), "Новый график");
    EXPECT_EQ(r[3].money().toString(), "1234.50");
    EXPECT_EQ(r[4].text(), "м");
    EXPECT_EQ(r[5].text(), "2024-03-15");
    EXPECT_EQ(session->pub.G_Return, r[0].integer());
}

}  // namespace
