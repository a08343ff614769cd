/*
 * Drives the child card dialog through its widgets against a test database. The handler given to
 * registerForms receives the dialogs that the registry opens, works them and returns their result,
 * so the test can check session->pub.G_Return and the stored rows once forms.open comes back.
 * Adding a stay on the card's second page sends the registration editor through the same handler,
 * nested inside the call for the card.
 */
#include "parentalfees/master/form_rod_plata_deti_ui.h"

#include "parentalfees/master/form_rod_plata_uchet_ui.h"
#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/m_slovar_panel_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

// Qt emits activated only for a user's own choice, not for setCurrentIndex, so it is emitted by
// hand for whatever listens to it. The row is a position in the list, not a stored key.
void pick(panels::m_slovar_panel* box, int row) {
    box->m_ComboBox->setCurrentIndex(row);
    emit box->m_ComboBox->activated(row);
}

// setText emits no textEdited, so the signal is sent here as typing would send it. The box may be
// rewritten in response: "петров" goes in and "Петров" is read back.
void type(QLineEdit* e, const QString& text) {
    e->setText(text);
    emit e->textEdited(text);
}

void grab(QWidget* w, const QString& name) {
    if (qEnvironmentVariableIsSet("VORN_GRAB")) {
        w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/" + name + ".png");
    }
}

class ChildCardWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'А', 5, 1), (2, 'Б', 5, 1);
        )"));
    }
    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

// A new child typed in and saved from the first page; then the card opened again, a second
// stay added on the second page through the registration editor, and saved.
TEST_F(ChildCardWindow, ANewChildThenASecondStayFromTheList) {
    // Counts openings of the child card only: the registration editor returns before the
    // increment, so 0 is the new child and 1 the reopened card.
    int pass = 0;
    registerForms(forms, *session, main, [&](QDialog& d) {
        if (auto* u = qobject_cast<UchetDialog*>(&d)) {
            pick(u->m_Grup, 1);
            pick(u->m_Lgot, 0);
            u->m_Sum->setValue(40);
            u->m_BAdd->click();
            return u->result();
        }
        auto* c = qobject_cast<DetiDialog*>(&d);
        EXPECT_TRUE(c);
        if (!c) {
            return 0;
        }
        if (pass++ == 0) {
            EXPECT_TRUE(c->m_CopyButton->isVisibleTo(c));
            EXPECT_EQ(c->m_NameF->palette().color(QPalette::Base), QColor(255, 255, 128));
            type(c->m_NameF, "петров");
            EXPECT_EQ(c->m_NameF->text(), "Петров");
            EXPECT_EQ(c->m_NameF->palette().color(QPalette::Base), QColor(Qt::white));
            type(c->m_NameN, "Олег");
            type(c->m_Rod, "Петрова Анна");
            c->m_DateSt1->m_setdata(shell::XValue(QDate(2024, 3, 1)));
            pick(c->m_Grup, 0);
            pick(c->m_Lgot, 0);
            c->m_Sum->setValue(150);
            grab(c, "deti_new");
            // Saved from the third page: the first page as it was left.
            c->m_Page->setCurrentIndex(2);
            c->m_Sch->setText("12");
            EXPECT_EQ(c->m_Sch->palette().color(QPalette::Base), QColor(255, 255, 128));
            c->m_BAdd->click();
            return c->result();
        }
        EXPECT_FALSE(c->m_CopyButton->isVisibleTo(c));
        EXPECT_EQ(c->m_Grup->m_ComboBox->currentText(), "А");
        c->m_Page->setCurrentIndex(1);
        EXPECT_EQ(c->m_Uchet->m_Grild->model()->rowCount(), 1);
        EXPECT_EQ(c->m_Uchet->m_BAdd->text(), "Добавить...");
        EXPECT_FALSE(c->m_Uchet->m_BDel->isEnabled());
        // The click comes back only after the handler has run again for the registration editor,
        // so the second row can be counted straight away.
        c->m_Uchet->m_BAdd->click();
        EXPECT_EQ(c->m_Uchet->m_Grild->model()->rowCount(), 2);
        EXPECT_EQ(c->m_Uchet->state().current()["Grup"].text(), "Б");
        grab(c, "deti_list");
        c->m_BAdd->click();
        return c->result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_deti", {}));
    // Kept at once, since G_Return is checked again after the second open; the same key there
    // shows the card was edited, not stored as another child.
    const int child = session->pub.G_Return;
    ASSERT_GT(child, 0);
    EXPECT_EQ(db->scalar(u"SELECT Sch FROM RP_Deti WHERE ID = ?", {child})->text(), "12");
    EXPECT_TRUE(forms.open("form_rod_plata_deti", {child}));
    EXPECT_EQ(session->pub.G_Return, child);
    // A stay's sum is looked up as the line of batch 0 whose ID_Nachisl is the group, stored with
    // the sign turned: 150 entered gives -150.00. The left join and coalesce keep a stay without
    // such a line as 0, so it fails the amount check, not the row count.
    auto rows = db->query(u"SELECT u.ID_Grup, coalesce(b.Summa, 0) FROM RP_Uchet u LEFT JOIN "
                          u"RP_ViplateList b ON b.ID_Deti = u.ID_Deti AND b.ID_Nachisl = u.ID_Grup "
                          u"AND b.ID_Viplate = 0 WHERE u.ID_Deti = ? ORDER BY u.ID_Grup",
                          {child});
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][1].money().toString(), "-150.00");
    EXPECT_EQ((*rows)[1][1].money().toString(), "-40.00");
    EXPECT_TRUE(answers.finished());
}

// A name, note or account pasted longer than its box is refused whole with a word beside the
// box, never kept cut to the box's length; one that fits goes in.
TEST_F(ChildCardWindow, APasteLongerThanItsBoxIsRefusedWhole) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* c = qobject_cast<DetiDialog*>(&d);
        EXPECT_TRUE(c);
        if (!c) {
            return 0;
        }
        for (QLineEdit* box : {c->m_NameF, c->m_Rod, c->m_Prim, c->m_Sch}) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->setText(QString());
            box->setFocus();
            // QLineEdit by itself cuts a paste to maxLength, so a box still empty shows that the
            // whole text was turned away. The empty box is also what lets the second paste, of
            // exactly maxLength characters, fit.
            QGuiApplication::clipboard()->setText(QString(box->maxLength() + 1, u'Я'));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), QString());
            QGuiApplication::clipboard()->setText(QString(box->maxLength(), u'Я'));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), QString(box->maxLength(), u'Я'));
        }
        return 0;
    });
    forms.open("form_rod_plata_deti", {});
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Deti")->integer(), 0);
}

}  // namespace
