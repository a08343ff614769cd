/*
 * Drives the group window and the amount box through their own widgets and checks what reaches the
 * screen and the database. In the window tests, `forms.open` runs a callback with each dialog, and
 * the callback plays the user: it fills fields, clicks and returns the dialog's result. Chooser
 * buttons open further forms from inside that callback, and these hand the chosen key back in
 * `session->pub.G_Return`. Message replies are queued before the click that raises them, and the
 * stored rows are read once the window has closed.
 */
#include "parentalfees/master/fee_editor_ui.h"
#include "parentalfees/master/form_rod_plata_grup_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "shell/shelltest.h"
#include "ui/panels/m_slovar_panel_ui.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

// Organisation 5, a working date of 15 March 2024 and one schedule with key 1. The date is the one
// a new group's tariff is stored under, and the schedule is the one the edited group starts with.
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
    // Counts the group window and the schedule editor opened from inside it, hence 2 at the end.
    int shown = 0;
    registerForms(forms, *session, main, [&](QDialog& d) {
        ++shown;
        // The callback is entered again for the nested editor while the outer call still waits in
        // its click, so this case has to be handled before the dialog is taken for a group window.
        if (auto* e = qobject_cast<FeeEditorDialog*>(&d)) {
            e->m_Name->setText("Новый график");
            e->m_BAdd->click();
            return e->result();
        }
        auto* w = qobject_cast<GrupDialog*>(&d);
        EXPECT_TRUE(w);
        // ASSERT_TRUE can't be used here, because it returns no value and this lambda returns an
        // int.
        if (!w) {
            return 0;
        }
        EXPECT_EQ(w->windowTitle(), "Добавление новой группы...");
        // `isVisibleTo` tells whether the button would show along with its window, so the check
        // doesn't depend on the window being on screen.
        EXPECT_FALSE(w->m_BAdd->isVisibleTo(w));
        // Yellow marks a choice still empty; it turns white once a schedule is chosen.
        EXPECT_EQ(w->m_GrafRab->m_ComboBox->palette().color(QPalette::Base),
                  QColor(255, 255, 128));
        EXPECT_TRUE(w->m_GrafRab->m_Button3->isVisibleTo(w));
        EXPECT_TRUE(w->m_GrafRab->m_Button4->isVisibleTo(w));
        EXPECT_FALSE(w->m_GrafRab->m_Button1->isVisibleTo(w));
        w->m_Name->setText("Ромашка");
        w->m_Tip->setCurrentIndex(0);
        w->m_Summa->setValue(1234.5);
        // The click returns after the nested editor has closed, so the new schedule is already
        // selected on the next line.
        w->m_GrafRab->m_Button3->click();
        EXPECT_EQ(w->m_GrafRab->m_ComboBox->currentText(), "Новый график");
        EXPECT_EQ(w->m_GrafRab->m_ComboBox->palette().color(QPalette::Base), QColor(Qt::white));
        // The first click warns and cuts the number down to "12-", dropping the letters and the
        // space; the second click finds nothing to object to and saves.
        w->m_Group_Num->setText("12-a б");
        answers.expect("В номере можно использоввать только:");
        w->Command1->click();
        EXPECT_EQ(w->m_Group_Num->text(), "12-");
        w->Command1->click();
        // Saves a picture only when the variable names a directory, which must already exist.
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/grup.png");
        }
        return w->result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_grup", {}));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(answers.finished());
    // The inner joins give a row only if the group, its schedule and its tariff were all stored
    // and linked.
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

// A group edited through its choosers: the schedule's edit button opens the hub as a picker
// on the chosen schedule, the requisites box shows its two columns, its clear button empties
// the choice and its edit button opens the requisites with -1; each key answered is chosen.
TEST_F(GrupWindow, TheChooserBoxesOfAGroupBeingEdited) {
    // Schedule 2 is there for the picker to answer with; the group itself starts on schedule 1 and
    // requisites 7.
    ASSERT_TRUE(db->execScript(uR"(
        INSERT INTO RP_GrafRab (ID, Name) VALUES (2, 'Круглосуточно');
        INSERT INTO bankrekb (c_tab, smallorg, org) VALUES (7, 'Банк', 'Банк полный');
        INSERT INTO RP_Grup (ID, Name, Opis, ID_Org, ID_GrafRab, ID_Bank, Group_Num, vospit)
            VALUES (1, 'Солнышко', '', 5, 1, 7, '', '');
        INSERT INTO RP_Tarif (ID, ID_Grup, Date, Summa, Tip) VALUES (1, 1, '2024-01-01', 1000, 'м');
    )"));
    QVariantList pickerArgs;
    QVariantList bankArgs;
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<GrupDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        QComboBox* graf = w->m_GrafRab->m_ComboBox;
        QComboBox* bank = w->m_BankRek->m_ComboBox;
        EXPECT_EQ(graf->currentText(), "Пятидневка");
        EXPECT_EQ(bank->currentText(), "Банк");
        EXPECT_FALSE(w->m_GrafRab->m_Button1->isVisibleTo(w));
        EXPECT_TRUE(w->m_BankRek->m_Button1->isVisibleTo(w));
        EXPECT_FALSE(w->m_BankRek->m_Button3->isVisibleTo(w));
        EXPECT_TRUE(w->m_BankRek->m_Button4->isVisibleTo(w));
        // The two columns of the requisites, each in its own column of the list.
        EXPECT_EQ(bank->model()->columnCount(), 2);
        EXPECT_EQ(bank->model()->index(bank->currentIndex(), 1).data().toString(), "Банк полный");

        w->m_GrafRab->m_Button4->click();
        EXPECT_EQ(graf->currentText(), "Круглосуточно");
        // Emptied first, so the name seen after the next click can come only from the key
        // answered.
        w->m_BankRek->m_Button1->click();
        EXPECT_EQ(bank->currentText(), "");
        EXPECT_EQ(bank->palette().color(QPalette::Base), QColor(255, 255, 128));
        // Row 8 is inserted while the requisites form is open, so the box must read its list again
        // to show it.
        w->m_BankRek->m_Button4->click();
        EXPECT_EQ(bank->currentText(), "Другой");
        EXPECT_EQ(bank->model()->index(bank->currentIndex(), 1).data().toString(), "Другой банк");
        EXPECT_EQ(bank->palette().color(QPalette::Base), QColor(Qt::white));
        if (qEnvironmentVariableIsSet("VORN_GRAB")) {
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/grup_edit.png");
        }
        answers.expect("Изменить лицевые счета детей ?", ui::kAnswerNo);
        w->m_BAdd->click();
        return w->result();
    });
    // Answers as the picker would: notes its arguments and leaves key 2 as the choice.
    forms.add("form_rod_plata_slovar", [&](const QVariantList& a) {
        pickerArgs = a;
        session->pub.G_Return = 2;
    });
    forms.add("form_bankrek", [&](const QVariantList& a) {
        bankArgs = a;
        EXPECT_TRUE(db->execScript(
            u"INSERT INTO bankrekb (c_tab, smallorg, org) VALUES (8, 'Другой', 'Другой банк');"));
        session->pub.G_Return = 8;
    });
    EXPECT_TRUE(forms.open("form_rod_plata_grup", {1}));
    EXPECT_TRUE(answers.finished());
    // The 1 is the schedule the box held when its button was clicked.
    EXPECT_EQ(pickerArgs, (QVariantList{3, qint64(1), true}));
    EXPECT_EQ(bankArgs, (QVariantList{qint64(-1)}));
    auto row = db->query(u"SELECT ID_GrafRab, ID_Bank FROM RP_Grup WHERE ID = 1");
    ASSERT_TRUE(row);
    ASSERT_EQ(row->size(), 1u);
    EXPECT_EQ((*row)[0][0].integer(), 2);
    EXPECT_EQ((*row)[0][1].integer(), 8);
}

// An amount typed with a decimal point in the program's language, which writes a comma: the
// point is the comma, not a key refused so that the digits after it joined the whole part.
TEST(NumberBox, ADecimalPointTypedIsTheComma) {
    const QLocale before;
    // Set before any box is made, since a widget takes the default locale when it is constructed.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const struct {
        const char* typed;
        double value;
    } cases[] = {{"1234.5", 1234.5}, {"1234,5", 1234.5}, {"0.75", 0.75}, {"850", 850}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QWidget parent;
        QDoubleSpinBox* box = numberBox(&parent, 2, 0.0);
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        // Selected so that the typed text replaces the amount shown instead of being inserted into
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        // Turns the typed text into the value without needing Enter or a loss of focus.
        box->interpretText();
        EXPECT_DOUBLE_EQ(box->value(), c.value);
    }
    // An amount the user clears is 0, not the amount it held.
    for (const double minimum : {0.0, -999999999.0}) {
        // With the negative minimum, an emptied box must still give 0 and not fall to the lowest
        // amount allowed.
        QWidget parent;
        QDoubleSpinBox* box = numberBox(&parent, 2, minimum);
        box->setValue(850);
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Makes sure the box is really empty, so that the 0 below comes from clearing it.
        ASSERT_TRUE(edit->text().isEmpty());
        box->interpretText();
        EXPECT_DOUBLE_EQ(box->value(), 0.0) << minimum;
    }
    // The default locale is shared by the whole process, so later tests would otherwise run in
    // Russian.
    QLocale::setDefault(before);
}

}  // namespace
