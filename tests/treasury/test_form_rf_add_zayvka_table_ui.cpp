// The window of the cash-withdrawal request line editor, opened by name as the request
// editor opens it.

#include "treasury/cashrequests/form_rf_add_zayvka_table_ui.h"

#include "cash_withdrawal_fixture.h"
#include "shell/app/forms.h"
#include "treasury/cashrequests/form_rf_add_platp_ui.h"
#include "treasury/treasury_forms_ui.h"
#include "ui/controls/budget_code_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/panels/m_slovar_panel_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace vorn::treasury {
namespace {

// A fixture that drives the real dialogs from a test. A test sets a hook, then opens a form by
// name; the function given to registerForms shows the window, passes it to the hook and returns
// the result, so no window waits for a user.
class LineWindow : public test::CashWithdrawalDatabase {
protected:
    void SetUp() override {
        CashWithdrawalDatabase::SetUp();
        // Emptying vidbudb first leaves the inserted budget as its sole row. The two sl_slovar
        // rows differ in tip, so a list that ignored tip would show two codes instead of one. The
        // first recipient has an empty cPPP and the second has 076, which lets a test tell the
        // row's own chapter from one found elsewhere.
        ASSERT_TRUE(db->execScript(uR"(
            DELETE FROM vidbudb;
            INSERT INTO tsp1n (razdel, im, fl_itog, fl_year) VALUES ('0709', 'Образование', 0, 2024);
            INSERT INTO tsp12 (cstat, im, fl_itog, fl_year) VALUES ('0210000590', 'Школы', 0, 2024);
            INSERT INTO tsp13 (vrash, im, fl_itog, fl_year) VALUES ('244', 'Закупка', 0, 2024);
            INSERT INTO tsp14 (stat, im, fl_itog, fl_year) VALUES ('226', 'Услуги', 0, 2024);
            INSERT INTO vidbudb (vidb, im, ppp, fl_year) VALUES ('1', 'Местный', '', 2024);
            INSERT INTO sl_slovar (tip, kod, opis) VALUES (2, '40', 'Выдача на заработную плату'),
                (1, '10', 'Другой словарь');
            INSERT INTO sprpodrb (c_org, fl_year, kod, pnorg2, pnsch2, cPPP, cstat, vrash) VALUES
                (5, 2024, '0709000001', 'Гимназия', '03111', '', '0210000590', '244'),
                (5, 2024, '0709000002', 'Школа искусств', '03222', '076', '0210000590', '244');
        )"));
        request = editor();
        // This function is re-entered: a hook that opens a picker comes back here for the picker
        // while the outer window is still inside its hook. The title is recorded before the hook
        // runs, so the outer window comes first in titles.
        registerForms(forms, *session, parent, [this](QDialog& d) {
            d.show();
            QApplication::processEvents();
            titles << d.windowTitle();
            // A line or request window whose hook is not set falls through to the last branch and
            // is treated like a picker.
            if (auto* w = qobject_cast<WithdrawalLineDialog*>(&d); w && play) {
                play(*w);
            } else if (auto* r = qobject_cast<WithdrawalDialog*>(&d); r && playRequest) {
                playRequest(*r);
            } else {
                // A picker: looked at, then closed without a choice.
                shot(d, ("picker_" + std::to_string(titles.size())).c_str());
            }
            // A hook that pressed a closing button has already set the result, and rejecting then
            // would overwrite an accepted one. A window still open, for example after a refused
            // amount, is cancelled here.
            if (d.isVisible()) {
                d.reject();
            }
            return d.result();
        });
    }
    // Does nothing unless VORN_SHOTS is set; its value is the folder that receives the PNG files.
    // The result of the save is ignored, so a failed picture does not fail a test.
    static void shot(QWidget& w, const char* name) {
        if (qEnvironmentVariableIsSet("VORN_SHOTS")) {
            QApplication::processEvents();
            w.grab().save(qEnvironmentVariable("VORN_SHOTS") + "/" + name + ".png");
        }
    }
    // Events are processed so that what the focus change queues, such as showing a list, has run
    // before the next check.
    static void focus(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
    }
    // Keys typed one by one, Cyrillic letters too.
    static void type(QWidget* w, const QString& text) {
        // The letter travels as the event's text and the key code stays unknown, so characters
        // without a Latin key can be typed too.
        for (QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Owns the list of lines that the opened window edits through linesCursor(), so it has to stay
    // alive during forms.open.
    std::unique_ptr<form_rf_add_platp> request;
    shell::FormRegistry forms;
    QWidget parent;
    std::function<void(WithdrawalLineDialog&)> play;
    std::function<void(WithdrawalDialog&)> playRequest;
    QStringList titles;  // the windows opened, in order
};

// Enters one line from recipient to posting and stores it, then reopens that line and cancels, to
// show that a cancelled edit leaves the stored values alone.
TEST_F(LineWindow, ALineIsEnteredThroughTheWindow) {
    ASSERT_TRUE(forms.has("form_rf_add_zayvka_table"));
    play = [&](WithdrawalLineDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Добавление строки...");
        // A new line starts at the recipient, whose list shows.
        EXPECT_EQ(d.m_PURPOSE->maxLength(), 210);
        EXPECT_EQ(d.m_NOTE->maxLength(), 254);
        EXPECT_EQ(d.m_NOTE_COD->m_ComboBox->lineEdit()->maxLength(), 2);
        // Just the tip 2 entry, 40, is listed; the tip 1 entry belongs to another dictionary. The
        // value still starts empty although there is an entry to choose.
        EXPECT_EQ(d.m_NOTE_COD->m_ComboBox->count(), 1);
        EXPECT_EQ(d.m_NOTE_COD->state().comboValue(), "");
        EXPECT_EQ(d.m_Num->maxLength(), 120);
        EXPECT_EQ(d.m_KOD_IST_KBK->count(), 6);
        focus(d.m_Num);
        EXPECT_TRUE(d.m_List->isVisible());
        EXPECT_EQ(d.m_Grild->rowCount(), 2);
        d.m_Num->setText("шко");
        // setText does not emit textEdited, so the signal that a typing user would cause is sent
        // by hand. The lower-case "шко" then finds "Школа искусств", row 1.
        emit d.m_Num->textEdited("шко");
        EXPECT_EQ(d.m_Grild->currentRow(), 1);
        shot(d, "withdrawal_line_list");
        // The section's picker of marked rows, closed without a choice.
        d.parts[form_rf_add_zayvka_table::Section]->RightClick(0, 0);
        EXPECT_TRUE(titles.last().contains("Выберите раздел")) << titles.last().toStdString();
        // Picks row 0 although the search left row 1 current, so the clicked row decides.
        d.m_Grild->cellClicked(0, 0);
        QApplication::processEvents();
        EXPECT_EQ(d.m_Num->text(), "Гимназия");
        EXPECT_FALSE(d.m_List->isVisible());
        // 0709 is how the chosen row's kod, 0709000001, begins. The chapter becomes 075 even
        // though that row's cPPP is empty.
        EXPECT_EQ(d.parts[form_rf_add_zayvka_table::Section]->text(), "0709");
        EXPECT_EQ(d.parts[form_rf_add_zayvka_table::Chapter]->text(), "075");
        focus(d.parts[form_rf_add_zayvka_table::EClass]);
        QTest::keyClicks(d.parts[form_rf_add_zayvka_table::EClass], "226");
        d.m_KodFin->setCurrentIndex(0);
        // Setting the index in code does not emit activated, so it is emitted here for the
        // accounts to be filled in.
        d.m_KodFin->activated(0);
        // The credit account ends in the class typed above, 226, while the debit account keeps its
        // own ending, 560.
        EXPECT_EQ(d.Cls_text_schK->get_value(), "304 05 226");
        EXPECT_EQ(d.Cls_text_schD->get_value(), "210 03 560");
        // A space between thousands and a decimal comma are accepted; the stored sum is 1250.5.
        d.m_Summa->setText("1 250,50");
        d.m_PURPOSE->setText("Хозяйственные нужды");
        d.m_NOTE_COD->m_ComboBox->setCurrentIndex(0);
        d.m_NOTE_COD->m_ComboBox->activated(0);
        shot(d, "withdrawal_line");
        d.m_ButtonAdd->click();
    };
    // Preset to -1, so the line's ID found here afterwards was put there by the window.
    session->pub.G_Return = -1;
    ASSERT_TRUE(forms.open("form_rf_add_zayvka_table", {request->linesCursor()}));
    ASSERT_EQ(request->lines().size(), 1u);
    // A copy, because the list is handed to the window again below while the ID is still needed.
    const WithdrawalLine l = request->lines()[0];
    EXPECT_EQ(session->pub.G_Return, l.ID);
    EXPECT_EQ(l.Sum, Money::fromStored(1250.5));
    EXPECT_EQ(l.cKodOrg, "0709000001");
    EXPECT_EQ(l.SchK, "304 05 226");
    EXPECT_EQ(l.CHECK_KAS, "40");
    EXPECT_EQ(l.PURPOSE, "Хозяйственные нужды");

    // Cancelled: the list stays, G_Return -1.
    play = [&](WithdrawalLineDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Редактирование строки...");
        EXPECT_EQ(d.m_Num->text(), "Гимназия");
        EXPECT_EQ(d.m_NOTE_COD->m_ComboBox->currentText(), "40");
        d.m_Summa->setText("5");
        d.Command3->click();
    };
    // The third argument names the line to edit. G_Return still holds that ID from the first
    // opening, so the -1 checked next shows that cancelling resets it.
    ASSERT_TRUE(forms.open("form_rf_add_zayvka_table",
                           {request->linesCursor(), -1, qlonglong(l.ID)}));
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_EQ(request->lines()[0].Sum, Money::fromStored(1250.5));
}

// The chapter has no lookup that would catch a letter (a Cyrillic О for a zero), and what it
// holds goes into the posting and the Treasury file: the code boxes take digits only, the
// target article any character.
TEST_F(LineWindow, TheCodeBoxesTakeDigitsAndTheArticleAnyCharacter) {
    using P = form_rf_add_zayvka_table;
    play = [&](WithdrawalLineDialog& d) {
        for (P::Part p : {P::Chapter, P::Section, P::Kind, P::EClass}) {
            controls::KbkPartBox* box = d.parts[size_t(p)];
            focus(box);
            // The box may already hold a value, so it is emptied before typing. Of "О7б2" the two
            // Cyrillic letters are dropped and the digits keep their order, giving 72.
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            type(box, "О7б2");
            EXPECT_EQ(box->text(), "72") << p;
        }
        // A paste with a letter in it is refused whole, not taken without the letter.
        controls::KbkPartBox* section = d.parts[P::Section];
        focus(section);
        // The loop left 72 in this box; starting empty makes a refused paste visible as an empty
        // text.
        section->clear();
        QApplication::clipboard()->setText("07а9");
        QTest::keyClick(section, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(section->text(), "");
        QApplication::clipboard()->setText("0709");
        QTest::keyClick(section, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(section->text(), "0709");
        controls::KbkPartBox* article = d.parts[P::Article];
        focus(article);
        type(article, "02Б");
        EXPECT_EQ(article->text(), "02Б");
        d.Command3->click();
    };
    ASSERT_TRUE(forms.open("form_rf_add_zayvka_table", {request->linesCursor()}));
}

// A 304 05 credit follows the economic class the moment the class is complete, before the
// box is left.
TEST_F(LineWindow, TheCreditFollowsTheClassAsItIsTyped) {
    using P = form_rf_add_zayvka_table;
    play = [&](WithdrawalLineDialog& d) {
        d.m_KodFin->setCurrentIndex(0);
        d.m_KodFin->activated(0);
        // With no class typed yet the account's last part is blank, hence the trim.
        EXPECT_EQ(d.Cls_text_schK->get_value().trimmed(), "304 05");
        controls::KbkPartBox* eclass = d.parts[P::EClass];
        focus(eclass);
        QTest::keyClicks(eclass, "226");
        // The focus check proves that the account was updated by the typing itself and not by
        // leaving the box.
        EXPECT_TRUE(eclass->hasFocus());
        EXPECT_EQ(d.Cls_text_schK->get_value(), "304 05 226");
        // With the old class selected, the first key replaces it, so the account has to follow a
        // second complete class as well.
        eclass->selectAll();
        QTest::keyClicks(eclass, "225");
        EXPECT_EQ(d.Cls_text_schK->get_value(), "304 05 225");
        d.Command3->click();
    };
    ASSERT_TRUE(forms.open("form_rf_add_zayvka_table", {request->linesCursor()}));
}

TEST_F(LineWindow, ALineThatIsGoneOpensNoWindow) {
    bool shown = false;
    play = [&](WithdrawalLineDialog&) { shown = true; };
    session->pub.G_Return = -1;
    answers.expect("Редактируемая строка не найдена");
    // No line has the ID 42, as the list is empty. The opening still reports true: the name was
    // found, and the form answered with its message instead of a window.
    ASSERT_TRUE(forms.open("form_rf_add_zayvka_table", {request->linesCursor(), -1, 42}));
    EXPECT_FALSE(shown);
    EXPECT_EQ(session->pub.G_Return, -1);
}

TEST_F(LineWindow, AnAmountThatIsNotOneIsRefusedWhole) {
    play = [&](WithdrawalLineDialog& d) {
        // Three decimals do not make an amount in kopecks. The text is neither rounded nor cut;
        // the window stays open with the focus back in the box, and no line is added.
        d.m_Summa->setText("12,345");
        answers.expect("Сумма указывается числом");
        d.m_ButtonAdd->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.m_Summa->hasFocus());
    };
    ASSERT_TRUE(forms.open("form_rf_add_zayvka_table", {request->linesCursor()}));
    EXPECT_TRUE(request->lines().empty());
    EXPECT_TRUE(answers.finished());
}

TEST_F(LineWindow, TheRequestEditorOffersTheLineButtonsAndTheTemplates) {
    ASSERT_TRUE(db->insert(u"RF_ZayvkaTemplate", {{"ID_Org", kOrg},
                                                  {"cNameTemplate", "Касса"},
                                                  {"iRang", 0},
                                                  {"Comm", "По шаблону"},
                                                  {"Delta_DATE_LIM", -1000},
                                                  {"Delta_DATE_CHECK_LIM", -1000},
                                                  {"Check_Date_Delta", 3}}));
    // Read straight after the insert, before another insert can change it.
    const auto id = db->lastInsertId();
    playRequest = [&](WithdrawalDialog& d) {
        EXPECT_TRUE(d.m_ButAddLine->isEnabled());
        EXPECT_TRUE(d.m_ButCopyLine->isEnabled());
        EXPECT_TRUE(d.m_ButTemplate->isEnabled());
        EXPECT_EQ(d.m_Comm->text(), "По шаблону");
        shot(d, "withdrawal_request_template");
        // The picker over the request, closed: nothing changes but the template in use.
        d.m_Comm->setText("Своё");
        d.m_ButTemplate->click();
        EXPECT_EQ(d.m_Comm->text(), "Своё");
    };
    ASSERT_TRUE(forms.open("form_rf_add_platp", {false, false, qlonglong(id)}));
    // iRang was inserted as 0 and has gone up by one, although the request itself was not saved.
    EXPECT_EQ(count("SELECT iRang FROM RF_ZayvkaTemplate WHERE ID = ?", {id}), 1);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[1], "Справочник шаблонов...");
}

}  // namespace
}  // namespace vorn::treasury
