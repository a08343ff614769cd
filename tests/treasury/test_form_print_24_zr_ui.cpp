/*
 * Drives the cash request editor and the request line editor through their own widgets over a test
 * database, then reads the written rows back. openCashRequest and openRequestLine take a callback
 * that receives the dialog, works its boxes, buttons and keys in place of a user and returns the
 * dialog's result. The request callback also receives the pickers opened on the way; it tells them
 * from the editor by a dynamic_cast and rejects them. A save makes the opener return the key of
 * the row, which the checks after the call use, while a cancel gives -1. Messages are announced
 * beforehand to a ScriptedAnswers object, and what a callback learns leaves it through captured
 * references.
 */
#include "treasury/requests/form_print_24_zr_table_ui.h"
#include "treasury/requests/form_print_24_zr_ui.h"

#include "platform/shell/desktop.h"
#include "request_fixture.h"
#include "support/testsupport.h"
#include "ui/controls/budget_code_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/payment_code_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace vorn::treasury {
namespace {

// gtest builds a new fixture object for each TEST_F, so what one test leaves in the members does
// not reach the next.
class RequestWindows : public test::RequestDatabase {
protected:
    // Counts the dialogs other than the request editor that a callback rejected. The callbacks
    // reach it through the captured this, so it needs no local of its own.
    int pickers = 0;
};

// The posted 600 is taken as a sum with the VAT already inside it, so a rate of 20 gives 600 × 20
// / 120 = 100,00. Texts are gathered in seen while the dialog is at hand and compared in one go
// after the call, in the order they were read; a new entry has to be added at the same place in
// both lists.
TEST_F(RequestWindows, TheEditorShowsItsPagesAndWritesWhatWasTyped) {
    posting({.sum = 600});
    QStringList seen;
    const auto key =
        openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
            // The templates' picker that a new request offers first is cancelled.
            auto* shown = dynamic_cast<CashRequestDialog*>(&d);
            if (!shown) {
                ++pickers;
                return int(QDialog::Rejected);
            }
            auto& w = *shown;
            seen << w.windowTitle() << w.pages->tabText(0) << w.pages->tabText(1)
                 << w.m_grid_panel1->m_BCopy->text() << w.m_SUM_DOC->text();
            // Inside the callback the checks are EXPECT_*, because a failing ASSERT_* does a plain
            // return and would not compile in a lambda that returns int. Code after a failed check
            // therefore still runs.
            EXPECT_TRUE(w.cmdSave->isDefault());
            EXPECT_EQ(w.m_grid_panel1->state().model().rowCount(), 1);
            EXPECT_FALSE(w.m_grid_panel1->m_BAdd->isEnabled());
            w.m_Stavka_NDS->setText("20");
            // QLineEdit::setText does not emit editingFinished, which is the signal sent when a
            // user leaves the box or presses Enter. It is emitted by hand so that the rate is
            // taken and the VAT worked out before the next line reads it.
            emit w.m_Stavka_NDS->editingFinished();
            seen << w.m_SUM_V_NDS->text();
            w.m_PURPOSE->setText("Оплата по счёту");
            // The typed words become part of the composed purpose here. The counter then shows the
            // length of the whole: 48 characters of codes, sum and account in front, 15 of own
            // words and 8 of " НДС 100", together 71.
            w.takePurpose();
            seen << w.m_PURPOSE_Count->text();
            w.m_VID_PL->setCurrentIndex(3);
            w.m_PAYSTATU->set_kod("01");
            w.m_Doc_Panel->setCurrentIndex(2);
            w.cmdSave->click();
            return w.result();
        });
    EXPECT_EQ(seen, (QStringList{"Заявка на кассовый расход...", "Заявка", "Расшифровка",
                                 "Обновить КБК", "600,00", "100,00", "71"}));
    ASSERT_GT(key, 0);
    const auto row =
        db->query(
              u"SELECT PURPOSE, VID_PL, Mode_Doc, Stavka_NDS, PURPOSE_2, PAYSTATUS FROM ZR_Docum "
              u"WHERE ID = ?",
              {key})
            .value();
    ASSERT_EQ(row.size(), 1u);
    // PURPOSE holds the composed text and PURPOSE_2 the typed words alone, so the editor can
    // compose the purpose again from the words without having to cut them out of the whole.
    EXPECT_EQ(row[0][0].text(),
              "075-0701-0110012345-611-123=600,00 л/с 03234643 Оплата по счёту НДС 100");
    EXPECT_EQ(row[0][4].text(), "Оплата по счёту");
    EXPECT_EQ(row[0][5].text(), "01");
    EXPECT_EQ(row[0][1].text(), "3");
    // The page is stored counting from one, so index 2 of m_Doc_Panel becomes 3, while index 3 of
    // m_VID_PL above is stored as it is.
    EXPECT_EQ(row[0][2].integer(), 3);
    EXPECT_EQ(row[0][3].money(), Money::fromWhole(20));
}

TEST_F(RequestWindows, AnAmountTheBoxDoesNotTakeIsRefusedAndCancelReturnsNothing) {
    posting({});
    test::ScriptedAnswers answers;
    answers.expect("Ставка", ui::kAnswerOk);
    const auto key =
        openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
            // The templates' picker that a new request offers first is cancelled.
            auto* shown = dynamic_cast<CashRequestDialog*>(&d);
            if (!shown) {
                ++pickers;
                return int(QDialog::Rejected);
            }
            auto& w = *shown;
            // Two decimal commas make no number. The box goes back to the value it held before,
            // which for a new request is 0,00.
            w.m_Stavka_NDS->setText("2,5,5");
            emit w.m_Stavka_NDS->editingFinished();
            EXPECT_EQ(w.m_Stavka_NDS->text(), "0,00");
            w.cmdCancel->click();
            return w.result();
        });
    // After a cancel no key is returned and no header row exists, while the one line that came
    // from the posting is still in ZR_DocumTable.
    EXPECT_EQ(key, -1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_DocumTable")), 1);
}

// A value with more than two decimals is refused rather than rounded, and the box returns to its
// last accepted value. Three messages are expected in this order: one for the rate 20,125 and one
// for each of the two wrong VAT values in the loop.
TEST_F(RequestWindows, ARateOrVatIsTakenWholeWithItsGroupsOrRefusedNeverRounded) {
    posting({.sum = 600});
    test::ScriptedAnswers answers;
    answers.expect("Ставка НДС указывается числом с двумя знаками после запятой", ui::kAnswerOk);
    answers.expect("Сумма НДС указывается числом с двумя знаками после запятой", ui::kAnswerOk);
    answers.expect("Сумма НДС указывается числом с двумя знаками после запятой", ui::kAnswerOk);
    const auto key =
        openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
            auto* shown = dynamic_cast<CashRequestDialog*>(&d);
            if (!shown) {
                return int(QDialog::Rejected);
            }
            auto& w = *shown;
            w.m_Stavka_NDS->setText("20");
            emit w.m_Stavka_NDS->editingFinished();
            w.m_Stavka_NDS->setText("20,125");
            emit w.m_Stavka_NDS->editingFinished();
            // Both boxes are checked, since a refused rate must leave the VAT worked out from the
            // earlier rate alone: 20,00 and 100,00 still belong together.
            EXPECT_EQ(w.m_Stavka_NDS->text(), "20,00");
            EXPECT_EQ(w.m_SUM_V_NDS->text(), "100,00");
            // Switches off the working out of VAT from the rate, so that a VAT can be typed by
            // hand. The row read at the end holds "F" for this flag.
            w.m_Upd_NDS->click();
            // The first value has a proper group blank but three decimals, the second has a
            // letter. fromUtf8 and the trace by value keep a failure readable, as both passes run
            // the same line.
            for (const char* wrong : {"1 234,567", "12a"}) {
                w.m_SUM_V_NDS->setText(QString::fromUtf8(wrong));
                emit w.m_SUM_V_NDS->editingFinished();
                EXPECT_EQ(w.m_SUM_V_NDS->text(), "100,00") << wrong;
            }
            // A typed VAT reaches the purpose at once.
            w.m_SUM_V_NDS->setText("1 234,5");
            emit w.m_SUM_V_NDS->editingFinished();
            // The group blank is dropped and the missing decimal filled in, so "1 234,5" is shown
            // as 1234,50 and is read from the row as 123450 hundredths. The rate of 20 stays
            // stored beside it although the two no longer agree.
            EXPECT_EQ(w.m_SUM_V_NDS->text(), "1234,50");
            EXPECT_TRUE(w.m_PURPOSE->text().contains("1234")) << w.m_PURPOSE->text().toStdString();
            w.cmdSave->click();
            return w.result();
        });
    ASSERT_GT(key, 0);
    const auto row =
        db->query(u"SELECT Sum_NDS, Stavka_NDS, FL_Upd_NDS FROM ZR_Docum WHERE ID = ?", {key})
            .value();
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].money(), Money::fromUnits(123450));
    EXPECT_EQ(row[0][1].money(), Money::fromWhole(20));
    EXPECT_EQ(row[0][2].text(), "F");
}

// The limit of the box is 50 characters. "Договор" takes 7, so 44 pasted letters would make 51 and
// are refused whole, while 43 make exactly 50 and go in.
TEST_F(RequestWindows, APasteLongerThanTheBoxTakesIsRefusedWhole) {
    posting({});
    openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
        auto* shown = dynamic_cast<CashRequestDialog*>(&d);
        if (!shown) {
            return int(QDialog::Rejected);
        }
        auto& w = *shown;
        w.show();
        QApplication::setActiveWindow(&w);
        w.m_VID_OSN->setFocus();
        w.m_VID_OSN->setText("Договор");
        // Puts the cursor behind the text with nothing selected. A selection would be replaced by
        // the paste, and the room left would then no longer be 50 - 7.
        w.m_VID_OSN->end(false);
        QApplication::clipboard()->setText(QString(44, QChar(u'я')));
        QTest::keyClick(w.m_VID_OSN, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.m_VID_OSN->text(), "Договор");
        // The editing menu offers no paste that would not fit.
        const auto menuPaste = [&] {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   w.m_VID_OSN->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(w.m_VID_OSN, &menu);
            auto* shownMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_TRUE(shownMenu);
            // Qt's editing menu writes the shortcut behind a tab in the action's text. Finding the
            // paste by that ending keeps the test independent of the language in which the menu is
            // shown.
            const QString keys =
                QLatin1Char('\t') +
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            bool enabled = false;
            // With no menu the loop runs over an empty list and the result is false. The
            // EXPECT_TRUE above is what tells this case from a paste that is present but disabled.
            for (QAction* a : shownMenu ? shownMenu->actions() : QList<QAction*>()) {
                if (a->text().endsWith(keys)) {
                    enabled = a->isEnabled();
                }
            }
            if (shownMenu) {
                // An open popup takes the keyboard and mouse input, so it is closed before the
                // next key is sent to the box.
                shownMenu->close();
            }
            return enabled;
        };
        EXPECT_FALSE(menuPaste());
        QApplication::clipboard()->setText(QString(43, QChar(u'я')));
        EXPECT_TRUE(menuPaste());
        QTest::keyClick(w.m_VID_OSN, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.m_VID_OSN->text(), "Договор" + QString(43, QChar(u'я')));
        w.cmdCancel->click();
        return w.result();
    });
}

// Covers the lower bound of the rate and the way the purpose settings change the composed text.
// With the VAT contained in the sum the divisor is 100 + rate, which is zero at -100, so that
// value itself is already refused.
TEST_F(RequestWindows, TheRateAndThePurposeSettings) {
    posting({.sum = 600});
    test::ScriptedAnswers answers;
    answers.expect("Ставка НДС должна быть больше -100", ui::kAnswerOk);
    openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
        auto* shown = dynamic_cast<CashRequestDialog*>(&d);
        if (!shown) {
            return int(QDialog::Rejected);
        }
        auto& w = *shown;
        w.m_Stavka_NDS->setText("20");
        emit w.m_Stavka_NDS->editingFinished();
        w.m_Stavka_NDS->setText("-100");
        emit w.m_Stavka_NDS->editingFinished();
        EXPECT_EQ(w.m_Stavka_NDS->text(), "20,00");
        EXPECT_EQ(w.m_SUM_V_NDS->text(), "100,00");
        // The settings act from "Закрыть" on.
        EXPECT_FALSE(w.m_Setting_KBK->isVisibleTo(&w));
        w.m_Settings_KBK->click();
        EXPECT_TRUE(w.m_Setting_KBK->isVisibleTo(&w));
        w.AP_KBK_Templates->setText("(<КБК>)");
        w.AP_Mask_10->setText("000-000");
        emit w.AP_Mask_10->editingFinished();
        // A short mask is filled up with zeros to 20 digit places. "000-000" has 6 of them, so 14
        // are added, and the dash stays after the third digit.
        EXPECT_EQ(w.AP_Mask_10->text(), "000-000" + QString(14, '0'));
        w.m_NDS_Not_Templates->setText("без НДС");
        w.m_Setting_Close->click();
        EXPECT_FALSE(w.m_Setting_KBK->isVisibleTo(&w));
        // No own words: the two blanks around them stay, as the composition joins the parts.
        EXPECT_EQ(w.m_PURPOSE->text(), "(075-07010110012345611)  НДС 100");
        // The basis button of a request not saved yet does nothing.
        w.Command1->click();
        EXPECT_FALSE(w.M_grid_panel1->isVisibleTo(&w));
        w.cmdCancel->click();
        return w.result();
    });
    test::ScriptedAnswers later;
    // The template was stored when the settings panel was closed, so cancelling the request
    // afterwards does not take it back.
    EXPECT_EQ(session->oorg.GetParamAdmins("AP_KBK_Templates", {}, 0), "(<КБК>)");
}

// A contract is found by its obligation number, and its additional row supplies the register
// number and the register kind. The kind is held there as the id of a table_enumerate row, so the
// editor has to turn that id into the code "03".
TEST_F(RequestWindows, TheObligationsRightClickTakesTheRegisterOfItsContract) {
    posting({.sum = 600});
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "013"}, {"kod", "03"}, {"im", "Реестр"}}));
    const auto kind = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"table_dogovors",
                           {{"c_org", 5}, {"sved_bo_flag", true}, {"sved_bo_num", "BO-1"}}));
    const auto contract = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"table_dogovors_dop",
                           {{"c_dogovor", contract}, {"numreestr", "R-9"}, {"c_vidreestr", kind}}));
    int lists = 0;
    openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
        auto* shown = dynamic_cast<CashRequestDialog*>(&d);
        if (!shown) {
            ++lists;
            return int(QDialog::Rejected);
        }
        auto& w = *shown;
        // The templates' picker has been counted already when a new request offers it, so the list
        // opened by the right click is counted from this point on.
        const int before = lists;
        w.chk_ReesrNumKontrakt->setChecked(true);
        // The list closed without a choice stands on the contract of the number typed.
        w.m_NOM_BO->setText("BO-1");
        // The release alone is sent, with no press before it, as this is the event the box
        // answers. The event lives on the stack and can be sent twice, because sendEvent does not
        // take ownership.
        QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.m_NOM_BO, &click);
        EXPECT_EQ(lists, before + 1);
        EXPECT_EQ(w.m_NOM_BO->text(), "BO-1");
        EXPECT_EQ(w.m_NOM_REESTR->text(), "R-9");
        EXPECT_EQ(w.Cls_txt_spr_enum_VidReestr->get_kod(), "03");
        EXPECT_TRUE(w.m_PURPOSE->text().startsWith("R-9 "));
        // A number no contract carries: the register data go.
        w.m_NOM_BO->setText("BO-none");
        QApplication::sendEvent(w.m_NOM_BO, &click);
        // The typed number stays even though no contract has it. Only what came from the former
        // contract goes: the register number, the kind and the "R-9 " in front of the purpose.
        EXPECT_EQ(w.m_NOM_BO->text(), "BO-none");
        EXPECT_EQ(w.m_NOM_REESTR->text(), "");
        EXPECT_EQ(w.Cls_txt_spr_enum_VidReestr->get_kod(), "");
        EXPECT_FALSE(w.m_PURPOSE->text().startsWith("R-9"));
        w.cmdCancel->click();
        return w.result();
    });
}

// Two contracts are prepared, one with a register number of 25 characters and one with 35, against
// a limit of 30 in the header. The check belongs to the write and not to the box, so the long
// number is first shown in full.
TEST_F(RequestWindows, AContractsLongRegisterNumberIsKeptWholeOrRefusedAtTheWrite) {
    posting({.sum = 600});
    const QString held = QStringLiteral("0123456789012345678901234");  // 25: the header holds 30
    const QString tooLong = held + QStringLiteral("0123456789");       // 35
    for (const auto& [number, numreestr] : {std::pair{"BO-25", held}, {"BO-35", tooLong}}) {
        ASSERT_TRUE(db->insert(u"table_dogovors",
                               {{"c_org", 5}, {"sved_bo_flag", true}, {"sved_bo_num", number}}));
        const auto contract = db->lastInsertId();
        ASSERT_TRUE(
            db->insert(u"table_dogovors_dop", {{"c_dogovor", contract}, {"numreestr", numreestr}}));
    }
    test::ScriptedAnswers answers;
    answers.expect("Реестровый номер длиннее 30 символов", ui::kAnswerOk);
    const auto key =
        openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
            auto* shown = dynamic_cast<CashRequestDialog*>(&d);
            if (!shown) {
                return int(QDialog::Rejected);
            }
            auto& w = *shown;
            QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                              Qt::RightButton, Qt::NoButton, Qt::NoModifier);
            w.m_NOM_BO->setText("BO-35");
            QApplication::sendEvent(w.m_NOM_BO, &click);
            // The box must show all 35 characters. Were it to cut them to 30, the save below would
            // find nothing to refuse and would write a wrong number.
            EXPECT_EQ(w.m_NOM_REESTR->text(), tooLong);
            w.cmdSave->click();
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum")), 0);
            // The same window goes on after the refused save, which shows that the refusal left it
            // open and usable. Taking the other contract replaces the long number, and the second
            // save writes.
            w.m_NOM_BO->setText("BO-25");
            QApplication::sendEvent(w.m_NOM_BO, &click);
            EXPECT_EQ(w.m_NOM_REESTR->text(), held);
            w.cmdSave->click();
            return w.result();
        });
    ASSERT_GT(key, 0);
    // The search compares the complete number, so a row holding a shortened one would give 0 here.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum WHERE NOM_REESTR = ?"), {held}),
              1);
}

TEST_F(RequestWindows, TheSettingsGoWithTheFocusAndTheCounterCountsTheWholePurpose) {
    posting({.sum = 600});
    openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
        auto* shown = dynamic_cast<CashRequestDialog*>(&d);
        if (!shown) {
            return int(QDialog::Rejected);
        }
        auto& w = *shown;
        // The focus moves between boxes only in a window on the screen.
        w.show();
        QApplication::setActiveWindow(&w);
        w.m_Settings_KBK->click();
        EXPECT_TRUE(w.m_Setting_KBK->isVisibleTo(&w));
        // The purpose is noted before the template is changed, to be compared once the panel has
        // gone. Leaving the panel by focus does not apply the template to this purpose, unlike its
        // close button.
        const QString before = w.m_PURPOSE->text();
        w.AP_KBK_Templates->setText("(<КБК>)");
        // Within the panel the focus keeps it open.
        w.m_NDS_Templates->setFocus();
        EXPECT_TRUE(w.m_Setting_KBK->isVisibleTo(&w));
        // Leaving it hides it and leaves the purpose as it was.
        w.m_NOM_REESTR->setFocus();
        EXPECT_FALSE(w.m_Setting_KBK->isVisibleTo(&w));
        EXPECT_EQ(w.m_PURPOSE->text(), before);

        const QString whole = w.m_PURPOSE->text();
        // With the focus the box changes from the composed purpose to the own words, and there are
        // none yet. Leaving the box composes the whole again.
        w.m_PURPOSE->setFocus();
        EXPECT_EQ(w.m_PURPOSE->text(), "");
        w.m_PURPOSE->setText("Оплата");
        // Focused: the whole purpose the typed words make, not the words alone.
        EXPECT_EQ(w.m_PURPOSE_Count->text(), QString::number(whole.size() + 6));
        w.m_NOM_REESTR->setFocus();
        EXPECT_EQ(w.m_PURPOSE_Count->text(), QString::number(w.m_PURPOSE->text().size()));
        EXPECT_EQ(w.m_PURPOSE->text().size(), whole.size() + 6);
        w.cmdCancel->click();
        return w.result();
    });
}

// The print form is chosen twice in one window: first the entry that opens the options, then a
// real layout. The form kept under kRequestFormKey is 3 at the start, and it must change only when
// a layout is printed.
TEST_F(RequestWindows, PrintOffersTheLayoutsAndTheirOptionsPanelAndPrintsTheChosenOne) {
    posting({.sum = 600});
    // The layout's workbook is copied into the program folder of this test, so the print finds its
    // template there.
    QDir(prog.path()).mkpath("templates");
    const QString name = QStringLiteral("ZR_Заявка на кассовый расход1.xlsx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR) + "/" + name, prog.file("templates/" + name)));
    // Keeps the finished document from being opened on the desktop. What would have been opened is
    // still recorded, and clearing the record first makes the count of 1 at the end belong to this
    // print.
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    ASSERT_TRUE(session->oorg.SetParamAdmins(kRequestFormKey, "3"));
    const auto key =
        openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
            auto* shown = dynamic_cast<CashRequestDialog*>(&d);
            if (!shown) {
                return int(QDialog::Rejected);
            }
            auto& w = *shown;
            w.show();
            QApplication::setActiveWindow(&w);
            QString answer = "5";
            QString stoodOn;
            // Stands in for the list of layouts. It captures answer by reference, so changing that
            // variable later changes what the second press of the print button chooses.
            w.chooseForm = [&](const std::vector<QStringList>& rows,
                               const QString& current) -> std::optional<QString> {
                EXPECT_EQ(rows.back().value(1), "---Настройки печати---");
                stoodOn = current;
                return answer;
            };
            EXPECT_FALSE(w.m_Setting_Print->isVisibleTo(&w));
            w.cmdPrint->click();
            EXPECT_EQ(stoodOn, "3");
            EXPECT_TRUE(w.m_Setting_Print->isVisibleTo(&w)) << "the options entry shows them";
            EXPECT_TRUE(w.isVisible());
            // The options entry is an action and not a layout. It must not be remembered as the
            // last form, or the next list would stand on it.
            EXPECT_EQ(session->oorg.GetParamAdmins(kRequestFormKey), "3");
            // The two names differ only by an underscore: ZR_Not_Kod_C_5 is the box clicked, and
            // ZR_Not_Kod_C5 is the dependent one that becomes enabled through it.
            auto* target = w.m_Setting_Print->findChild<QCheckBox*>("ZR_Not_Kod_C_5");
            auto* brackets = w.m_Setting_Print->findChild<QCheckBox*>("ZR_Not_Kod_C5");
            auto* local = w.m_Setting_Print->findChild<QCheckBox*>("ZR_KOD_IST_1");
            EXPECT_FALSE(w.m_Setting_Print->findChild<QCheckBox*>("Check2")->isEnabled());
            EXPECT_FALSE(brackets->isEnabled());
            target->click();
            EXPECT_TRUE(brackets->isEnabled());
            local->click();
            EXPECT_EQ(w.m_KOD_IST_KBK->itemText(0), "1 - средства местного бюджета");
            // The choice is stored counting from one, so button index 2 is read back at the end as
            // "3".
            w.ZR_SumRazdel[2]->click();
            w.m_Setting_Print_Close->click();
            EXPECT_FALSE(w.m_Setting_Print->isVisibleTo(&w));
            answer = "1";
            w.cmdPrint->click();
            return w.result();
        });
    // Printing writes the request as well, which is why a key comes back although the save button
    // was not pressed.
    EXPECT_GT(key, 0);
    EXPECT_EQ(desktop::shown().size(), 1);
    EXPECT_EQ(session->oorg.GetParamAdmins(kRequestFormKey), "1");
    // The options outlive the window, for every organisation.
    EXPECT_EQ(session->oorg.GetParamAdmins("ZR_Not_Kod_C_5", {}, 0), "T");
    EXPECT_EQ(session->oorg.GetParamAdmins("ZR_KOD_IST_1", {}, 0), "T");
    EXPECT_EQ(session->oorg.GetParamAdmins("ZR_SumRazdel", {}, 0), "3");
}

// Enter presses the save, the window's default button, and leaves the focus in the date box
// typed in: a date that does not exist is refused with the box's message, not written as no
// date; the date typed is written.
TEST_F(RequestWindows, EnterChecksTheDateTypedLastBeforeTheWrite) {
    posting({.sum = 600});
    test::ScriptedAnswers answers;
    bool refused = false;
    const auto key =
        openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
            auto* shown = dynamic_cast<CashRequestDialog*>(&d);
            if (!shown) {
                return int(QDialog::Rejected);
            }
            auto& w = *shown;
            w.show();
            QApplication::setActiveWindow(&w);
            QLineEdit* date = w.m_DATE_ISP->BASE_TEXT1;
            date->setFocus();
            date->setText("31.02.2024");
            answers.expect("31.02.2024");
            QTest::keyClick(date, Qt::Key_Return);
            // Taken at once, while it can still be seen that the message came and that the window
            // stayed open. After the second Enter the window has closed and the difference would
            // be lost.
            refused = answers.finished() && w.isVisible();
            date->setFocus();
            date->setText("14.03.2024");
            QTest::keyClick(date, Qt::Key_Return);
            return w.result();
        });
    EXPECT_TRUE(refused);
    ASSERT_GT(key, 0);
    EXPECT_EQ(db->scalar(u"SELECT DATE_ISP FROM ZR_Docum WHERE ID = ?", {key})->date(),
              QDate(2024, 3, 14));
    // One row in all shows that the first Enter, with the impossible date, wrote nothing.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ZR_Docum", {})->integer(), 1);
}

// Ctrl+S presses the save with the focus left in the rate box: the rate typed there is taken
// as when the box is left, its VAT reaching the purpose, and a rate the box refuses is refused
// with its message before anything is written.
TEST_F(RequestWindows, CtrlSTakesTheVatRateTypedLast) {
    posting({.sum = 600});
    struct Case {
        const char* typed;
        const char* purposeEnd;  // nothing when refused
    };
    for (const Case& c : {Case{"20", " НДС 100"}, Case{"-100", nullptr}}) {
        SCOPED_TRACE(c.typed);
        // Each case starts without headers, so the count of 0 in the refused case is not disturbed
        // by the request the first case wrote.
        db->exec(u"DELETE FROM ZR_Docum", {});
        test::ScriptedAnswers answers;
        bool refused = false;
        const auto key =
            openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
                auto* shown = dynamic_cast<CashRequestDialog*>(&d);
                if (!shown) {
                    return int(QDialog::Rejected);
                }
                auto& w = *shown;
                w.show();
                QApplication::setActiveWindow(&w);
                // Ctrl+S answers once the income code list has been open.
                w.m_Doc_Panel->setCurrentIndex(1);
                w.m_KDOH->setFocus();
                QTest::keyClick(w.m_KDOH, Qt::Key_F1);
                w.pages->setCurrentIndex(0);
                w.m_Upd_NDS->setChecked(true);
                w.m_Stavka_NDS->setFocus();
                // setText raises no editingFinished, and the shortcut does not move the focus.
                // Unless the save itself takes the open box, the rate would be missing from the
                // row.
                w.m_Stavka_NDS->setText(QString::fromLatin1(c.typed));
                if (!c.purposeEnd) {
                    answers.expect("Ставка НДС должна быть больше -100");
                }
                QTest::keyClick(w.m_Stavka_NDS, Qt::Key_S, Qt::ControlModifier);
                if (!c.purposeEnd) {
                    refused = answers.finished() && w.isVisible();
                    // The refused save has left the window open, so it is closed here to give the
                    // callback a result to return.
                    w.reject();
                }
                return w.result();
            });
        if (!c.purposeEnd) {
            EXPECT_TRUE(refused);
            EXPECT_EQ(count("SELECT count(*) FROM ZR_Docum"), 0);
            continue;
        }
        ASSERT_GT(key, 0);
        const auto row =
            db->query(u"SELECT PURPOSE, Stavka_NDS FROM ZR_Docum WHERE ID = ?", {key}).value();
        ASSERT_EQ(row.size(), 1u);
        EXPECT_TRUE(row[0][0].text().endsWith(QString::fromUtf8(c.purposeEnd)))
            << row[0][0].text().toStdString();
        EXPECT_EQ(row[0][1].money(), Money::fromWhole(20));
    }
}

// Both keys are tried before and after the income code list has been open. The helper does the
// common part and hands the window to afterTheList for the one key under test; offered counts how
// often the print forms were asked for.
TEST_F(RequestWindows, CtrlSAndCtrlPAnswerOnlyOnceTheIncomeCodeListHasBeenOpen) {
    posting({.sum = 600});
    int lists = 0;
    int offered = 0;
    // Opens the request, tries both keys, opens the income code list and gives the window
    // back for the key that is to answer then.
    auto open = [&](const std::function<void(CashRequestDialog&)>& afterTheList) {
        return openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
            auto* shown = dynamic_cast<CashRequestDialog*>(&d);
            // The templates' picker and the income code list are closed without a choice.
            if (!shown) {
                ++lists;
                return int(QDialog::Rejected);
            }
            auto& w = *shown;
            w.show();
            QApplication::setActiveWindow(&w);
            w.chooseForm = [&](const std::vector<QStringList>&,
                               const QString&) -> std::optional<QString> {
                ++offered;
                return std::nullopt;
            };
            w.m_Doc_Panel->setCurrentIndex(1);
            w.m_KDOH->setFocus();
            // The count is compared with one taken just before, because the second opening begins
            // with the request of the first already in the table.
            const auto before = count(QStringLiteral("SELECT count(*) FROM ZR_Docum"));
            QTest::keyClick(w.m_KDOH, Qt::Key_S, Qt::ControlModifier);
            QTest::keyClick(w.m_KDOH, Qt::Key_P, Qt::ControlModifier);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum")), before);
            EXPECT_EQ(offered, 0);
            EXPECT_TRUE(w.isVisible());
            // Set back so that a templates' picker rejected earlier does not count, and the 1
            // below can come only from F1.
            lists = 0;
            QTest::keyClick(w.m_KDOH, Qt::Key_F1);
            EXPECT_EQ(lists, 1);
            afterTheList(w);
            return w.result();
        });
    };
    // Ctrl+S writes as "Записать" does and closes the window.
    const auto key = open([&](CashRequestDialog& w) {
        w.m_ID_DOC->setText("77");
        QTest::keyClick(w.m_KDOH, Qt::Key_S, Qt::ControlModifier);
        // The window must be closed by the key itself, as nothing else in this callback closes it.
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_GT(key, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum WHERE ID_DOC = '77'")), 1);
    // Ctrl+P writes as "Печать" does and offers the print forms.
    open([&](CashRequestDialog& w) {
        w.m_ID_DOC->setText("78");
        QTest::keyClick(w.m_KDOH, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(offered, 1);
    });
    // The form list was closed without a choice, yet the request is there: the write comes before
    // the question about the layout.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum WHERE ID_DOC = '78'")), 1);
}

// The limit of 210 applies to the composed purpose, not to the typed words. With a front part like
// the 48 characters of the first test, 200 letters come to about 248, which is shown in full,
// counted in red and refused at the save.
TEST_F(RequestWindows, APurposeLongerThanTheFileTakesIsShownWholeAndNotWritten) {
    posting({.sum = 600});
    test::ScriptedAnswers answers;
    answers.expect("Назначение платежа длиннее 210 символов (", ui::kAnswerOk);
    const QString words(200, QChar(u'ж'));
    const auto key =
        openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
            auto* shown = dynamic_cast<CashRequestDialog*>(&d);
            if (!shown) {
                return int(QDialog::Rejected);
            }
            auto& w = *shown;
            w.show();
            QApplication::setActiveWindow(&w);
            w.m_PURPOSE->setFocus();
            w.m_PURPOSE->setText(words);
            // Moving the focus away is what composes the purpose. While its box has the focus it
            // shows the 200 typed letters alone.
            w.m_NOM_REESTR->setFocus();
            // The codes in front of the words make more than 210 characters: all shown.
            EXPECT_GT(w.m_PURPOSE->text().size(), 210);
            EXPECT_TRUE(w.m_PURPOSE->text().contains(words));
            EXPECT_EQ(w.m_PURPOSE_Count->text(), QString::number(w.m_PURPOSE->text().size()));
            EXPECT_TRUE(w.m_PURPOSE_Count->styleSheet().contains("red"));
            w.cmdSave->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum")), 0);
            // Without the codes the words alone fit.
            w.ZR_Purpose_KBK->click();
            EXPECT_EQ(w.m_PURPOSE->text(), words);
            w.cmdSave->click();
            return w.result();
        });
    ASSERT_GT(key, 0);
    // The search by the full text shows that the 200 letters were written unshortened, with
    // nothing in front or behind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_Docum WHERE PURPOSE = ?"), {words}), 1);
}

// Group 013 holds a single item, the default "05". A new request takes it, while an existing one
// with "77" must neither lose its code nor have it replaced by the default.
TEST_F(RequestWindows, TheRegisterKindIsAnItemOfItsGroupAndAStoredCodeIsKept) {
    posting({});
    ASSERT_TRUE(db->insert(u"table_enumerate",
                           {{"gr", "013"}, {"kod", "05"}, {"im", "Основной"}, {"fl_def", true}}));
    // A new request starts at the group's default item.
    openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
        auto* shown = dynamic_cast<CashRequestDialog*>(&d);
        if (!shown) {
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(shown->Cls_txt_spr_enum_VidReestr->get_kod(), "05");
        shown->cmdCancel->click();
        return shown->result();
    });
    // A stored code the group does not list survives the editor's save.
    const auto key = request({{"VID_REESTR", "77"}});
    const auto saved =
        openCashRequest(*session, counter, false, {}, {}, {}, nullptr, [&](QDialog& d) {
            auto* shown = dynamic_cast<CashRequestDialog*>(&d);
            if (!shown) {
                return int(QDialog::Rejected);
            }
            EXPECT_EQ(shown->Cls_txt_spr_enum_VidReestr->get_kod(), "77");
            shown->cmdSave->click();
            return shown->result();
        });
    // The same key comes back, so the save changed the stored request and did not add another.
    EXPECT_EQ(saved, key);
    EXPECT_EQ(db->scalar(u"SELECT VID_REESTR FROM ZR_Docum WHERE ID = ?", {key})->text(), "77");
}

// Only the recipient's side is open to change. Parts of the code are coloured while typing as
// complete or incomplete, and check() then marks a full or partial entry that is wrong; whether it
// also shows a message depends on m_StopVal.
TEST_F(RequestWindows, TheLineEditorLocksThePayerAndColoursWrongParts) {
    const auto op = posting({});
    test::ScriptedAnswers answers;
    answers.expect("Раздел введен неверно.\rнажмите F1 или F2", ui::kAnswerOk);
    const auto back = openRequestLine(*session, op, -1, false, "Оплата", nullptr, [&](QDialog& d) {
        // The cast is unchecked, so it relies on the line editor being the dialog this callback
        // receives. A step that opens a list here would first need the dynamic_cast test used for
        // the request editor.
        auto& w = static_cast<RequestLineDialog&>(d);
        EXPECT_EQ(w.windowTitle(), "Создание: Строки заявки на кассовый расход...");
        EXPECT_FALSE(w.payer.type->isEnabled());
        EXPECT_TRUE(w.recipient.type->isEnabled());
        EXPECT_EQ(w.payer.parts[1]->text(), "0701");
        EXPECT_EQ(w.payer.parts[1]->back(), controls::kPartComplete);
        // The recipient: a wrong section turns red, silently until a list has closed.
        w.recipient.type->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so it is
        // emitted by hand. The same holds for textEdited after setText further down.
        emit w.recipient.type->activated(1);
        EXPECT_TRUE(w.recipient.expense->isVisibleTo(&w));
        w.recipient.parts[1]->setText("99");
        emit w.recipient.parts[1]->textEdited("99");
        EXPECT_EQ(w.recipient.parts[1]->back(), controls::kPartIncomplete);
        w.recipient.parts[1]->check();
        EXPECT_EQ(w.recipient.parts[1]->back(), controls::kPartWrong);
        // The first check() only coloured the part. With this flag set the second one also shows
        // the message, which is the single answer scripted above.
        w.m_StopVal = true;
        w.recipient.parts[1]->check();
        // Too long a part keeps its width.
        w.recipient.parts[3]->setText("61100");
        emit w.recipient.parts[3]->textEdited("61100");
        EXPECT_EQ(w.recipient.parts[3]->text(), "611");
        w.Command2->click();
        EXPECT_EQ(w.m_PURPOSE_KBK->text(), "Оплата");
        w.m_ButtonAdd->click();
        return w.result();
    });
    EXPECT_EQ(back, op);
    // The payer's codes are as before, so the edits on the recipient's side did not touch them.
    EXPECT_EQ(lineOf(op), "10|07507010110012345611241|123");
    // The recipient's code is put together from its parts, with zeros for those left empty: 000,
    // 99 as typed, ten zeros, 611 and 000. Its 611 is the entry that was shortened from 61100.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_DocumTable WHERE KBK_RCP = "
                                   "'000990000000000611000' AND PURPOSE_KBK = 'Оплата'")),
              1);
}

// The texts of a request line refuse a paste longer than the line keeps whole: the box kept its
// start and the line was written with the purpose or the note cut.
TEST_F(RequestWindows, ALineTextPastedLongerThanItsBoxIsRefusedWhole) {
    const auto op = posting({});
    openRequestLine(*session, op, -1, false, "Оплата", nullptr, [&](QDialog& d) {
        auto& w = static_cast<RequestLineDialog&>(d);
        for (auto [box, room] :
             {std::pair{w.m_PURPOSE_KBK, form_print_24_zr_table::kPurposeWidth},
              std::pair{w.m_NOTE_KBK, form_print_24_zr_table::kNoteWidth},
              std::pair{w.recipient.addKlass, form_print_24_zr_table::kAddKlassWidth}}) {
            SCOPED_TRACE(room);
            // Emptied first, so that the whole width is free and the limit is exactly room: one
            // character more is refused, room characters go in.
            box->clear();
            QApplication::clipboard()->setText(QString(room + 1, u'7'));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), "");
            QApplication::clipboard()->setText(QString(room, u'7'));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), QString(room, u'7'));
        }
        w.Command3->click();
        return w.result();
    });
}

}  // namespace
}  // namespace vorn::treasury
