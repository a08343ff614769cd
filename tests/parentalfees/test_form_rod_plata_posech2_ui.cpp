#include "parentalfees/attendance/form_rod_plata_posech2_ui.h"

#include "parentalfees/master/form_rod_plata_edit_grup_ui.h"
#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QValidator>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

void grab(QWidget* w, const char* name) {
    if (qEnvironmentVariableIsSet("VORN_GRAB")) {
        w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/" + name + ".png");
    }
}

// Group 1 with a Monday-to-Friday schedule and two children in June 2024 (30 days); a used
// sheet of group 2 in the same month.
class SheetWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 6, 14));
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_GrafRab (ID, Name, D_PN, D_VT, D_SR, D_CHT, D_PT) VALUES
                (1, 'Пятидневка', 10, 10, 10, 10, 10);
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'Солнышко', 5, 1),
                (2, 'Ромашка', 5, 1);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 5), (2, 'Петрова', 'Анна', 'Олеговна', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (1, '2024-01-10', '', 1, 1, 1), (2, '2024-01-10', '', 2, 1, 1);
            INSERT INTO RP_Posech (ID, ID_Grup, Date, DateOtr) VALUES (5, 2, '2024-06-01',
                '2024-06-20');
        )"));
    }

    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
};

TEST_F(SheetWindows, ASheetTypedWithWrongInputAndSaved) {
    QStringList shown;
    registerForms(forms, *session, main, [&](QDialog& d) {
        shown << d.windowTitle();
        if (auto* c = qobject_cast<EditGrupDialog*>(&d)) {
            EXPECT_EQ(c->m_ListAll->count(), 0);
            EXPECT_EQ(c->m_ListEdit->count(), 2);
            // A double click takes Петрова out, as the button does.
            emit c->m_ListEdit->itemDoubleClicked(c->m_ListEdit->item(1));
            EXPECT_EQ(c->m_ListAll->count(), 1);
            EXPECT_EQ(c->m_ListAll->item(0)->text(), "Петрова Анна Олеговна");
            grab(c, "chooser");
            c->m_Commit->click();
            return c->result();
        }
        auto* w = qobject_cast<PosechDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->m_Title->text(), "Табель посещения за июнь :");
        EXPECT_EQ(w->m_Grup->currentIndex(), -1);
        // Without a group the children cannot be edited.
        answers.expect("Выберите группу");
        w->m_EditDeti->click();
        // Ромашка, whose sheet of the month is used, is not offered.
        EXPECT_EQ(w->m_Grup->count(), 1);
        w->m_Grup->setCurrentIndex(0);
        emit w->m_Grup->activated(0);
        EXPECT_EQ(w->m_Grup->currentText(), "Солнышко");
        EXPECT_EQ(w->m_Day->text(), "20");
        EXPECT_EQ(w->m_Clock->text(), "200.00");
        EXPECT_EQ(w->m_List->rowCount(), 2);
        // Letters are not taken; 40 days are cut to the month's 30, 800 hours to 720, each
        // with a word.
        w->m_Day->setFocus();
        w->m_Day->selectAll();
        answers.expect("Дней в этом месяце: 30. Введённое количество дней 40 уменьшено до 30.");
        QTest::keyClicks(w->m_Day, "4x0");
        EXPECT_EQ(w->m_Day->text(), "30");
        answers.expect("Занести данное количество дней всем детям ?", ui::kAnswerYes);
        w->m_Clock->setFocus();
        EXPECT_EQ(w->m_List->item(0, 1)->text(), "30");
        w->m_Clock->selectAll();
        answers.expect(
            "Часов в этом месяце не больше 720.00 (по 24 на каждый день). Введённое "
            "количество часов 800.00 уменьшено до 720.00.");
        QTest::keyClicks(w->m_Clock, "800,5");
        EXPECT_EQ(w->m_Clock->text(), "720.00");
        answers.expect("Занести данное количество часов всем детям ?", ui::kAnswerNo);
        w->m_List->setFocus();
        EXPECT_EQ(w->m_List->item(0, 2)->text(), "200.00");
        // A cell takes a number or keeps its value, saying why.
        answers.expect("«abc» - не число");
        w->m_List->item(1, 1)->setText("abc");
        QCoreApplication::processEvents();
        EXPECT_EQ(w->m_List->item(1, 1)->text(), "30");
        w->m_List->item(1, 1)->setText("12");
        QCoreApplication::processEvents();
        EXPECT_EQ(w->m_List->item(1, 1)->text(), "12");
        // A cell's editor takes a number pasted as the list reads it, and nothing that is none
        // or that its column would not keep.
        const struct {
            int column;
            const char* pasted;
            bool taken;
        } pastes[] = {{2, "1.234,56", true}, {2, "7,5\r\n", true}, {2, "1,234.5", true},
                      {2, "12\t5", false},   {2, "7,555", false},  {2, "-5", false},
                      {1, "1 2", false},     {1, "12,0", false},   {1, "20", true}};
        for (const auto& p : pastes) {
            SCOPED_TRACE(p.pasted);
            std::unique_ptr<QWidget> editor(w->m_List->itemDelegate()->createEditor(
                w->m_List->viewport(), {}, w->m_List->model()->index(1, p.column)));
            auto* box = qobject_cast<QLineEdit*>(editor.get());
            EXPECT_TRUE(box && box->validator());
            if (box && box->validator()) {
                QString text = QString::fromUtf8(p.pasted);
                int at = 0;
                EXPECT_EQ(box->validator()->validate(text, at) == QValidator::Acceptable, p.taken);
            }
        }
        // Days past the month's 30 are refused with a word, and the cell shows the line's.
        answers.expect("Дней в этом месяце: 30. Количество дней 31 не принято.");
        w->m_List->item(1, 1)->setText("31");
        QCoreApplication::processEvents();
        EXPECT_EQ(w->m_List->item(1, 1)->text(), "12");
        grab(w, "sheet");
        w->m_EditDeti->click();
        EXPECT_EQ(w->m_List->rowCount(), 1);
        w->m_Save->click();
        return w->result();
    });
    ASSERT_TRUE(forms.open("form_rod_plata_posech2"));
    EXPECT_EQ(shown, QStringList({"Создание табеля посещения...", "Диалог выбора:"}));
    const auto key = db->scalar(u"SELECT ID FROM RP_Posech WHERE ID_Grup = 1")->integer();
    EXPECT_EQ(session->pub.G_Return, key);
    auto lines = db->query(u"SELECT ID_Dety, Day, Clock FROM RP_PosechList");
    ASSERT_EQ(lines->size(), 1u);
    EXPECT_EQ((*lines)[0][0].integer(), 1);
    EXPECT_EQ((*lines)[0][1].integer(), 30);
    EXPECT_TRUE(answers.finished());
}

TEST_F(SheetWindows, AUsedSheetIsOnlyShown) {
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<PosechDialog*>(&d);
        EXPECT_TRUE(w);
        if (!w) {
            return 0;
        }
        EXPECT_EQ(w->m_Title->text(), "Табель посещения за июнь ( проведён ) :");
        EXPECT_EQ(w->m_Cancel->text(), "Закрыть");
        EXPECT_FALSE(w->m_Save->isVisibleTo(w));
        EXPECT_FALSE(w->m_EditDeti->isVisibleTo(w));
        for (QWidget* f :
             {static_cast<QWidget*>(w->m_Grup), static_cast<QWidget*>(w->m_Day),
              static_cast<QWidget*>(w->m_Clock), static_cast<QWidget*>(w->m_AddGrup)}) {
            EXPECT_FALSE(f->isEnabled());
        }
        EXPECT_EQ(w->m_List->editTriggers(), QAbstractItemView::NoEditTriggers);
        grab(w, "used_sheet");
        w->m_Cancel->click();
        return w->result();
    });
    session->pub.G_Return = 33;
    ASSERT_TRUE(forms.open("form_rod_plata_posech2", {5}));
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_TRUE(answers.finished());
}

// Enter ends the typing of the days or hours of the month; it opens no list of children and
// neither saves nor closes the sheet.
TEST_F(SheetWindows, EnterInTheMonthsFiguresRunsNoCommand) {
    QStringList opened;
    registerForms(forms, *session, main, [&](QDialog& d) {
        auto* w = qobject_cast<PosechDialog*>(&d);
        if (!w) {
            opened << d.windowTitle();
            return 0;
        }
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->m_Grup->setCurrentIndex(0);
        emit w->m_Grup->activated(0);
        for (const char* box : {"m_Day", "m_Clock"}) {
            opened << test::pressEnterInBoxes(*w, {box});
        }
        EXPECT_TRUE(w->isVisible());
        w->m_Cancel->click();
        return w->result();
    });
    ASSERT_TRUE(forms.open("form_rod_plata_posech2"));
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Posech WHERE ID_Grup = 1")->integer(), 0);
    EXPECT_TRUE(answers.finished());
}

}  // namespace
