/*
 * Drives the payment order window as a user would, with keys, clicks and moves of the focus,
 * finding its boxes by object name. A test fills the form with Init, builds the dialog over it and
 * shows it, since focus and shortcuts need a visible window. Nested lists go through the `drive`
 * callback, and the print menu and preview through choosePrint and previewLayout, so none of them
 * waits for a person. Message boxes are answered by `answers`, scripted beforehand. Results are
 * read from the boxes, from the form that the dialog works on, and from the order stored under
 * form.dok_counter.
 */
#include "cashdocs/payment/form_viddok_platpor_ui.h"
#include "documents/editor_fixture.h"
#include "shell/services/propis.h"
#include "support/testsupport.h"
#include "ui/grids/cls_grid_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/grids/form_spr_grid_any_ui.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::form_viddok_platpor;
using cashdocs::PlatporDialog;

// Sets up one counterparty without a bank and one budget code. Tests that need a bank, a marked
// code or templates insert their own.
class PaymentDialog : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        ASSERT_TRUE(db->insert(u"bankrekb",
                               {{"tip", 1}, {"org", "МБОУ Школа № 1"}, {"inn", "7100000001"}}));
        // This code has no fl_user mark. It passes the check of field 104 but does not appear in
        // the list that F1 opens there.
        ASSERT_TRUE(db->insert(u"tsp2n", {{"razdel", "000 1 13 02995 05 0000 130"},
                                          {"im", "Прочие доходы"},
                                          {"fl_year", 2024}}));
    }
    ScriptedAnswers answers;
};

TEST_F(PaymentDialog, TheWindowShowsTheOrderUnderTheNamesThePrintReads) {
    form_viddok_platpor form(*session);
    // Without a counter the form works on a temporary key of its own, so no document has to exist.
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(1500.25)});
    // Key 1 is the counterparty inserted in SetUp, which relies on its being the first row of
    // bankrekb.
    form.counterpartyChosen(cashdocs::Side::Payer, 1);
    form.shown.orgp = "ООО Поставщик";
    // Differs from the code in SetUp only in its last digit, 131 against 130, so the check further
    // down has something to warn about.
    form.shown.n104 = "000 1 13 02995 05 0000 131";
    form.shown.purpose = "Оплата по договору № 7 от 01.03.2024, НДС не облагается";
    PlatporDialog dialog(form, *session);
    // The object names are a contract with the print, so renaming a box in the window breaks more
    // than this test. findChild gives null for a name that is gone, and the message then tells
    // which one.
    for (const char* name : {"txtNdp",
                             "txtDdp",
                             "txtSumpl",
                             "txtSumProp",
                             "Cls_txt_spr_bankrek1",
                             "txtInn",
                             "txtKpp",
                             "txtNrs",
                             "txtLsch",
                             "Cls_txt_spr_bank1",
                             "txtMfo",
                             "txtKnrs",
                             "Cls_txt_spr_bankrek2",
                             "txtInnp",
                             "txtKppp",
                             "txtNrsp",
                             "txtLschp",
                             "Cls_txt_spr_bank2",
                             "txtMfop",
                             "txtKnrsp",
                             "cboVpl",
                             "txtOpl",
                             "txtSrok",
                             "txtUIN",
                             "Cls_text_plpkod101",
                             "Cls_text_plpkod106",
                             "Cls_text_plpkod110",
                             "txtN104",
                             "txtN105",
                             "txtN107",
                             "txtN108",
                             "txtN109",
                             "edtMemPrim",
                             "cmdSave",
                             "cmdCancel",
                             "cmdPrint"}) {
        EXPECT_TRUE(dialog.findChild<QWidget*>(name)) << name;
    }
    // The boxes are filled from the form while the dialog is being built; nothing has been shown
    // yet.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtInn")->text(), "7100000001");
    EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdPrint")->isEnabled());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // What the window looks like filled, with a code of no section in field 104, for review.
    const QString shots = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/cashdocs";
    // Saving a picture does not create folders, so the path has to exist first.
    QDir().mkpath(shots);
    dialog.grab().save(shots + "/form_viddok_platpor.png");

    auto* n104 = dialog.findChild<QLineEdit*>("txtN104");
    answers.expect("Раздел введен неверно.");
    // The signal is raised by hand, which runs the check made on leaving the box without moving
    // the focus.
    emit n104->editingFinished();
    EXPECT_TRUE(answers.finished());

    // The purpose takes the 508 characters its columns hold and refuses the next.
    auto* purpose = dialog.findChild<QPlainTextEdit*>("edtMemPrim");
    // Filled to the limit first; the "y" is then refused because it would be character 509.
    purpose->setPlainText(QString(508, QLatin1Char('x')));
    purpose->moveCursor(QTextCursor::End);
    purpose->insertPlainText("y");
    EXPECT_EQ(purpose->toPlainText(), QString(508, QLatin1Char('x')));
    // One that came longer, a template's with its amount written in, is shown whole and can be
    // shortened a character at a time, but not lengthened.
    form.shown.purpose = QString(512, QLatin1Char('z'));
    // showForm() copies the form's values into the boxes again, which is how a text longer than
    // typing allows gets in.
    dialog.showForm();
    EXPECT_EQ(purpose->toPlainText().size(), 512);
    purpose->setFocus();
    purpose->moveCursor(QTextCursor::End);
    // The limit compares lengths before and after an edit: 512 to 511 is still over 508 but
    // shorter, so it is let through, while 511 back to 512 is refused.
    QTest::keyClick(purpose, Qt::Key_Backspace);
    EXPECT_EQ(purpose->toPlainText(), QString(511, QLatin1Char('z')));
    QTest::keyClick(purpose, Qt::Key_A);
    EXPECT_EQ(purpose->toPlainText(), QString(511, QLatin1Char('z')));

    // The counter follows the box, red from 211 characters.
    auto* counter = dialog.findChild<QLabel*>("m_Shit");
    // The two sides of the boundary: 210 characters leave the counter plain, 211 turn it red.
    purpose->setPlainText(QString(210, QLatin1Char('x')));
    EXPECT_EQ(counter->text(), "210");
    EXPECT_FALSE(counter->styleSheet().contains("red"));
    purpose->setPlainText(QString(211, QLatin1Char('x')));
    EXPECT_TRUE(counter->styleSheet().contains("red"));
    EXPECT_EQ(dialog.findChild<QLabel*>("lblWithNul")->text(), "с нулями");
    dialog.findChild<QCheckBox*>("chkWithNul")->setChecked(false);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblWithNul")->text(), "  =  ");
    // No template has been applied, so this is the value that a new order starts with.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtVidPl")->text(), "01");

    // Escape ends the window with G_Return set to false, which differs from the unset state of a
    // window still open, and leaves no row behind.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(form.G_Return, false);
    EXPECT_EQ(count("tplat"), 0);
}

// Field 104 is checked on leaving whatever it holds: a code typed short of its twenty digits
// and an emptied box name no section and are told so, as a wrong whole code is.
TEST_F(PaymentDialog, Field104ChecksACodeTypedShortOfItsMaskAndAnEmptiedBox) {
    form_viddok_platpor form(*session);
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(3)});
    PlatporDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* n104 = dialog.findChild<QLineEdit*>("txtN104");
    // Empties the box with Delete, types and leaves with Tab, so both the input mask and the check
    // on leaving take part. An empty `typed` sends no keys and leaves the box emptied.
    const auto leave = [&](const QString& typed) {
        n104->setFocus();
        n104->selectAll();
        QTest::keyClick(n104, Qt::Key_Delete);
        QTest::keyClicks(n104, typed);
        QTest::keyClick(n104, Qt::Key_Tab);
    };
    // Only digits are typed, and the mask puts in the blanks: the 20 digits 00011302995050000130
    // become "000 1 13 02995 05 0000 130", which is the code from SetUp. The others fall short of
    // 20 digits and are warned about.
    const struct {
        const char* typed;
        bool wrong;
    } cases[] = {
        {"18210102", true},
        {"00011302995050000130", false},
        {"", true},
        {"1821", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The message has to be scripted before the box is left, because it comes up during the
        // Tab.
        if (c.wrong) {
            answers.expect("Раздел введен неверно.");
        }
        leave(QString::fromLatin1(c.typed));
        EXPECT_TRUE(answers.finished());
        // The warning does not hold the user in the box: the focus has moved on in the wrong cases
        // too.
        EXPECT_NE(dialog.focusWidget(), n104);
    }
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

// F1 in field 104 lists the year's marked codes under the list's own caption and headings; the
// code chosen goes into the box.
TEST_F(PaymentDialog, Field104ListShowsItsCaptionAndHeadingsAndTakesTheChosenCode) {
    // This code is marked with fl_user, unlike the one in SetUp, so the list must show this one
    // alone out of the two.
    ASSERT_TRUE(db->insert(u"tsp2n", {{"razdel", "000 1 17 05050 05 0000 180"},
                                      {"im", "Прочие неналоговые доходы"},
                                      {"fl_year", 2024},
                                      {"fl_user", 1}}));
    form_viddok_platpor form(*session);
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(3)});
    QString title, headings;
    int rows = 0;
    // The dialog hands its nested windows to this function instead of running them. The list is
    // read and its OK button clicked without an event loop of its own; a window of another type
    // runs as usual.
    auto drive = [&](QDialog& d) {
        auto* list = dynamic_cast<grids::SelectAnyArrDialog*>(&d);
        if (!list) {
            return d.exec();
        }
        title = d.windowTitle();
        const QAbstractItemModel* model = list->lstSelectAny->model();
        rows = model->rowCount();
        headings = model->headerData(0, Qt::Horizontal).toString() + "|" +
                   model->headerData(1, Qt::Horizontal).toString();
        // No row is picked first, so OK takes the one the list stands on, here the only one.
        list->cmdOk->click();
        return int(QDialog::Accepted);
    };
    PlatporDialog dialog(form, *session, nullptr, drive);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* n104 = dialog.findChild<QLineEdit*>("txtN104");
    // The key acts on the box holding the focus, so the focus is set first. The list has opened,
    // been driven and closed by the time keyClick returns.
    n104->setFocus();
    QTest::keyClick(n104, Qt::Key_F1);
    EXPECT_EQ(title, " Выберите код.; Выбор: ПрКнМыш, Enter");
    EXPECT_EQ(headings, "Раздел|Наименование");
    EXPECT_EQ(rows, 1);  // the marked code alone
    EXPECT_EQ(n104->text(), "000 1 17 05050 05 0000 180");
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

TEST_F(PaymentDialog, SaveGoesToTheBoxItMissesAndWritesWhatTheBoxesHold) {
    form_viddok_platpor form(*session);
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(3)});
    PlatporDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The number is present, so the first thing missing is the payer. The same button saves once
    // both names are typed in.
    answers.expect("Введите Плательщика !!!");
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    EXPECT_EQ(form.focus, form_viddok_platpor::Focus::Payer);
    // The name belongs to a composite control, and the text is in the QLineEdit inside it, hence
    // the search in two steps.
    auto* payer = dialog.findChild<QWidget*>("Cls_txt_spr_bankrek1")->findChild<QLineEdit*>();
    payer->setText("Плательщик вручную");
    auto* payee = dialog.findChild<QWidget*>("Cls_txt_spr_bankrek2")->findChild<QLineEdit*>();
    payee->setText("Получатель вручную");
    dialog.findChild<QPlainTextEdit*>("edtMemPrim")->setPlainText("Назначение");
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    EXPECT_EQ(form.G_Return, true);
    const auto stored = cashdocs::readPaymentOrder(*db, form.dok_counter);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->org, "Плательщик вручную");
    // A name typed by hand is linked to no counterparty, so its key stays 0 and the text alone is
    // stored.
    EXPECT_EQ(stored->c_tab_org, 0);
    EXPECT_EQ(stored->purpose, "Назначение");
}

// The bank box left with the mouse while it holds a bank puts the bank's BIK and
// correspondent account back over what was typed there: the bank the requisites named on
// opening as well as one chosen from the list. A bank box that holds none keeps the typing.
TEST_F(PaymentDialog, LeavingTheBankBoxRefillsItsBikAndCorrespondentAccount) {
    // The fixture has no bank, so one is inserted here and tied to a supplier through c_bank.
    ASSERT_TRUE(db->insert(
        u"table_bank",
        {{"im", "Отделение Тула"}, {"bik", "047003001"}, {"korsch", "40102810445370000059"}}));
    const qlonglong bank = db->scalar(u"SELECT max(c_tab) FROM table_bank")->integer();
    ASSERT_TRUE(db->insert(u"bankrekb", {{"tip", 1}, {"org", "ООО Поставщик"}, {"c_bank", bank}}));
    const qlonglong supplier = db->scalar(u"SELECT max(c_tab) FROM bankrekb")->integer();
    form_viddok_platpor form(*session);
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(3)});
    // The payee gets its bank through its requisites, while the payer's bank below is only text
    // with no key behind it. These are the two cases that the test compares.
    form.counterpartyChosen(cashdocs::Side::Payee, supplier);
    form.shown.imbank = "Банк без справочника";
    form.shown.mfo = "044525000";
    PlatporDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Focus events reach the boxes only in an active window.
    dialog.activateWindow();
    auto* mfop = dialog.findChild<QLineEdit*>("txtMfop");
    auto* knrsp = dialog.findChild<QLineEdit*>("txtKnrsp");
    ASSERT_EQ(mfop->text(), "047003001");
    auto* payeeBank = dialog.findChild<QWidget*>("Cls_txt_spr_bank2")->findChild<QLineEdit*>();
    auto* n105 = dialog.findChild<QLineEdit*>("txtN105");
    // Entering and leaving are both given the mouse as their reason, since the refill under test
    // is the one for a box left with the mouse. txtN105 merely receives the focus.
    auto leaveByMouse = [&](QLineEdit* box) {
        box->setFocus(Qt::MouseFocusReason);
        n105->setFocus(Qt::MouseFocusReason);
    };
    // Typed over the values from the reference book; passing through the bank box must bring both
    // of them back.
    mfop->setText("111111111");
    knrsp->setText("22222222222222222222");
    leaveByMouse(payeeBank);
    EXPECT_EQ(mfop->text(), "047003001");
    EXPECT_EQ(knrsp->text(), "40102810445370000059");
    EXPECT_EQ(payeeBank->text(), "Отделение Тула");

    // The payer's bank box holds no bank: what was typed beside it stays.
    auto* payerBank = dialog.findChild<QWidget*>("Cls_txt_spr_bank1")->findChild<QLineEdit*>();
    auto* mfo = dialog.findChild<QLineEdit*>("txtMfo");
    mfo->setText("044525999");
    leaveByMouse(payerBank);
    EXPECT_EQ(mfo->text(), "044525999");
    EXPECT_EQ(payerBank->text(), "Банк без справочника");

    // Saved as the boxes show them.
    dialog.findChild<QWidget*>("Cls_txt_spr_bankrek1")
        ->findChild<QLineEdit*>()
        ->setText("Плательщик");
    // Once more a wrong BIK, then the bank box is left: the save must store 047003001, the value
    // the box shows again, and not the 333333333 typed before.
    mfop->setText("333333333");
    leaveByMouse(payeeBank);
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    const auto stored = cashdocs::readPaymentOrder(*db, form.dok_counter);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->mfop, "047003001");
    EXPECT_EQ(stored->knrsp, "40102810445370000059");
    EXPECT_EQ(stored->imbankp, "Отделение Тула");
    // The payer's BIK typed by hand is stored as typed, there being no bank to take it from.
    EXPECT_EQ(stored->mfo, "044525999");
}

// Ctrl+S leaves the focus in the box typed in: the date or the amount typed there is read
// before the save, a wrong one refused with the box's message.
TEST_F(PaymentDialog, CtrlSReadsTheAmountTypedLast) {
    form_viddok_platpor form(*session);
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(3)});
    PlatporDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Payer and payee are filled in so that the save gets past its own checks, and only the date
    // or the amount can stop it.
    dialog.findChild<QWidget*>("Cls_txt_spr_bankrek1")->findChild<QLineEdit*>()->setText("Плательщик");
    dialog.findChild<QWidget*>("Cls_txt_spr_bankrek2")->findChild<QLineEdit*>()->setText("Получатель");
    dialog.findChild<QPlainTextEdit*>("edtMemPrim")->setPlainText("Назначение");
    // The date control wraps a plain edit named BASE_TEXT1; the text goes in there.
    auto* date = dialog.findChild<QWidget*>("txtDdp")->findChild<QLineEdit*>("BASE_TEXT1");
    date->setFocus();
    // February never has 31 days, so the date is refused and the message repeats it. The
    // 29.02.2024 entered afterwards is good, 2024 being a leap year.
    date->setText("31.02.2024");
    answers.expect("31.02.2024");
    // A shortcut, unlike a click on a button, does not take the focus away, so nothing has yet
    // read the box when the save begins.
    QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(cashdocs::readPaymentOrder(*db, form.dok_counter));
    date->setText("29.02.2024");
    auto* sum = dialog.findChild<QLineEdit*>("txtSumpl");
    sum->setFocus();
    // The point separates thousands and the comma the fraction. "1.234,567" has three digits after
    // the comma and is refused, not rounded; "1.234,56" below is taken as 1234.56.
    sum->setText("1.234,567");
    answers.expect("после запятой больше 2 цифр");
    QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(cashdocs::readPaymentOrder(*db, form.dok_counter));
    sum->setFocus();
    sum->setText("1.234,56");
    QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    const auto stored = cashdocs::readPaymentOrder(*db, form.dok_counter);
    ASSERT_TRUE(stored);
    // fromUnits counts in hundredths: 123456 units are 1234.56.
    EXPECT_EQ(stored->sumpl, Money::fromUnits(123456));
    EXPECT_EQ(stored->ddp, QDate(2024, 2, 29));
}

// Enter ends the typing of a box: it neither saves the order half typed nor opens the
// template's name or the print.
TEST_F(PaymentDialog, EnterInABoxRunsNoCommandOfTheWindow) {
    form_viddok_platpor form(*session);
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(3)});
    PlatporDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // In a Qt dialog Enter normally clicks the default button, and push buttons are autoDefault
    // there unless told otherwise. Each of these boxes could therefore set off a command.
    const QStringList opened = pressEnterInBoxes(dialog, {"txtNdp", "txtSumpl", "txtSumProp"});
    EXPECT_TRUE(dialog.isVisible());
    // Compared as text, so that a failure shows what was opened.
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_FALSE(cashdocs::readPaymentOrder(*db, form.dok_counter));
    EXPECT_TRUE(answers.finished());
}

TEST_F(PaymentDialog, PrintTakesTheBoxesAndTheWindowsKeysRestWhileThePreviewIsOpen) {
    form_viddok_platpor form(*session);
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(12.5)});
    PlatporDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    int asked = 0, previews = 0;
    // Replaces the print menu: it counts the calls, checks that the menu starts at its first
    // entry, and answers with the choice "1".
    dialog.choosePrint = [&](grids::form_select_any_arr& menu) -> std::optional<QString> {
        ++asked;
        EXPECT_EQ(menu.selected(), 0);
        return QStringLiteral("1");
    };
    // Runs in place of the preview while the print command is still on the stack, so the keys sent
    // from here reach the dialog just as they would with the preview open.
    dialog.previewLayout = [&](const cashdocs::PrintValues& v) {
        ++previews;
        EXPECT_EQ(v.at("m_PlatPor_ndp"), "16");
        EXPECT_EQ(v.at("m_PlatPor_sumpl"), "12=");
        // The window's own keys while the preview is open: nothing saves, closes or prints.
        QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
    };
    dialog.findChild<QLineEdit*>("txtNdp")->setText("16");
    dialog.findChild<QCheckBox*>("chkWithNul")->setChecked(false);
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
    // The Ctrl+P sent from inside the preview was ignored; had it been obeyed, both counters would
    // have gone past 1.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(previews, 1);
    // Unset means that the window has been neither saved nor cancelled, so the Ctrl+S and the
    // Escape had no effect either.
    EXPECT_FALSE(form.G_Return.has_value());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(count("tplat"), 0);
    // After the preview the keys are the window's again.
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(form.G_Return, false);
}

// Ctrl+P leaves the focus where it is: the amount and the date typed last are what prints,
// with the amount's words following the amount, as the save reads them.
TEST_F(PaymentDialog, CtrlPPrintsTheAmountAndDateTypedLast) {
    form_viddok_platpor form(*session);
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(3)});
    PlatporDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    cashdocs::PrintValues printed;
    dialog.choosePrint = [](grids::form_select_any_arr&) -> std::optional<QString> {
        return QStringLiteral("1");
    };
    // Keeps a copy of the values, because they are examined after the print command has returned.
    dialog.previewLayout = [&](const cashdocs::PrintValues& v) { printed = v; };
    auto* date = dialog.findChild<QWidget*>("txtDdp")->findChild<QLineEdit*>("BASE_TEXT1");
    date->setFocus();
    date->setText("29.02.2024");
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
    // The form was opened with 5 March, so 29 February can only have come from the box, read
    // although it still had the focus.
    EXPECT_EQ(printed["m_PlatPor_ddp"], "29.02.2024");
    auto* sum = dialog.findChild<QLineEdit*>("txtSumpl");
    sum->setFocus();
    sum->setText("1.234,56");
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
    // The print writes roubles and kopecks with a dash and without a separator of thousands:
    // "1.234,56" becomes "1234-56".
    EXPECT_EQ(printed["m_PlatPor_sumpl"], "1234-56");
    // The words are made anew from the typed amount. Left over from opening, they would still name
    // 3 roubles beside 1234-56.
    EXPECT_EQ(printed["m_PlatPor_sumprop"], shell::propis(Money::fromUnits(123456), true));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSumProp")->text(),
              shell::propis(Money::fromUnits(123456), true));
    // A wrong amount is refused with the box's message and prints nothing.
    printed.clear();
    sum->setFocus();
    sum->setText("1.234,567");
    answers.expect("после запятой больше 2 цифр");
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(printed.empty());
    sum->setText("5");
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

// The names of the parties and their banks take what the order's columns hold: a longer one
// typed stops at the column's width and a longer one pasted is refused whole, so that the save
// never stores it cut.
TEST_F(PaymentDialog, ANameLongerThanItsColumnIsNotTaken) {
    form_viddok_platpor form(*session);
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(3)});
    PlatporDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // 254 characters is the full width of these columns. A Cyrillic letter takes two bytes in
    // UTF-8, so the text also shows that the limit counts characters.
    const QString full(254, u'я');
    for (const char* name : {"Cls_txt_spr_bankrek1", "Cls_txt_spr_bank1", "Cls_txt_spr_bankrek2",
                             "Cls_txt_spr_bank2"}) {
        SCOPED_TRACE(name);
        auto* box = dialog.findChild<QWidget*>(name)->findChild<QLineEdit*>();
        box->setText(QString());
        box->setFocus();
        // 255 characters, one too many: the box stays empty instead of keeping the first 254.
        QGuiApplication::clipboard()->setText(full + u'я');
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
        QGuiApplication::clipboard()->setText(full);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), full);
        // Typing, unlike pasting, is stopped letter by letter, so the full box simply does not
        // change.
        QTest::keyClicks(box, "z");
        EXPECT_EQ(box->text(), full);
    }
    // The four names are enough for this save: the purpose is still empty and does not stop it.
    QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    const auto stored = cashdocs::readPaymentOrder(*db, form.dok_counter);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->org, full);
    EXPECT_EQ(stored->orgp, full);
    EXPECT_EQ(stored->imbank, full);
    EXPECT_EQ(stored->imbankp, full);
}

// An account, tax number, UIN or code pasted longer than its box is refused whole, never kept
// cut to the box's length; one that fits goes in.
TEST_F(PaymentDialog, APasteLongerThanItsBoxIsRefusedWhole) {
    form_viddok_platpor form(*session);
    // Opened with an empty number, so txtNdp keeps its usual length limit; a longer number from
    // the document would be shown whole.
    form.Init(std::nullopt, {"", QDate(2024, 3, 5), Money::fromDouble(3)});
    PlatporDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const char* name :
         {"txtNdp", "txtInn", "txtKpp", "txtNrs", "txtMfo", "txtKnrs", "txtInnp", "txtKppp",
          "txtNrsp", "txtMfop", "txtKnrsp", "txtOpl", "txtUIN", "txtN105", "txtN107", "txtN108",
          "txtN109", "txtVidPl", "txtSumProp"}) {
        SCOPED_TRACE(name);
        auto* box = dialog.findChild<QLineEdit*>(name);
        ASSERT_TRUE(box);
        box->setText(QString());
        box->setFocus();
        // The lengths are taken from each box itself, one character over and then exactly full, so
        // the test follows a change of width without being edited.
        QGuiApplication::clipboard()->setText(QString(box->maxLength() + 1, u'1'));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
        QGuiApplication::clipboard()->setText(QString(box->maxLength(), u'1'));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString(box->maxLength(), u'1'));
    }
    // An account or tax number pasted with blanks or dashes is refused with a word, not dropped
    // without one.
    for (const char* name : {"txtInn", "txtNrsp", "txtMfo"}) {
        SCOPED_TRACE(name);
        auto* box = dialog.findChild<QLineEdit*>(name);
        box->setText(QString());
        box->setFocus();
        // Ten digits with a dash and a blank among them. The box must not pick out the digits, and
        // it has to say why nothing went in.
        QGuiApplication::clipboard()->setText("7701-234 567");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
        EXPECT_TRUE(QToolTip::text().contains("только цифры")) << QToolTip::text().toStdString();
        // The tooltip is shared by the whole application, so it is hidden before the next box;
        // otherwise its text could be taken for that box's answer.
        QToolTip::hideText();
    }
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

// The box takes six characters typed, but the document's own number is its number whole:
// shown and printed as the document holds it, not its first six characters.
TEST_F(PaymentDialog, ADocumentNumberLongerThanTypingTakesIsShownAndPrintedWhole) {
    form_viddok_platpor form(*session);
    // Eleven characters, where typing is limited to six. QLineEdit cuts setText to its maximum
    // length, so a box held at six would show "000123" and print that.
    form.Init(std::nullopt, {"000123/2024", QDate(2024, 3, 5), Money::fromDouble(10)});
    PlatporDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* number = dialog.findChild<QLineEdit*>("txtNdp");
    EXPECT_EQ(number->text(), "000123/2024");
    QString printed;
    dialog.choosePrint = [](grids::form_select_any_arr&) -> std::optional<QString> {
        return QStringLiteral("1");
    };
    dialog.previewLayout = [&](const cashdocs::PrintValues& v) { printed = v.at("m_PlatPor_ndp"); };
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(printed, "000123/2024");
    QTest::keyClick(&dialog, Qt::Key_Escape);

    // A second window with an empty number shows the other side: of the eight digits typed, the
    // first six are kept.
    form_viddok_platpor typed(*session);
    typed.Init(std::nullopt, {"", QDate(2024, 3, 5), Money::fromDouble(10)});
    PlatporDialog again(typed, *session);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    auto* box = again.findChild<QLineEdit*>("txtNdp");
    box->setFocus();
    QTest::keyClicks(box, "12345678");
    EXPECT_EQ(box->text(), "123456");
    QTest::keyClick(&again, Qt::Key_Escape);
}

TEST_F(PaymentDialog, TheTemplateListDeletesAfterItsQuestionAndAppliesTheChosenOne) {
    // The names are already in alphabetical order, so "Аренда" is the first row of the list and
    // "Связь" takes its place once it is deleted. Each purpose ends with "=0-00 ", the place for
    // the amount.
    for (const char* name : {"Аренда", "Связь", "Услуги"}) {
        ASSERT_TRUE(db->insert(
            u"plpor_sh", {{"im", name}, {"naznplat1", QString("Оплата: ") + name + " =0-00 "}}));
    }
    form_viddok_platpor form(*session);
    form.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(123.45)});
    QStringList seen;
    // Takes the place of the user in the template list and notes in `seen` what the list shows;
    // windows of another type run normally.
    auto drive = [&](QDialog& d) {
        auto* list = dynamic_cast<grids::SprGridAnyDialog*>(&d);
        if (!list) {
            return d.exec();
        }
        seen << d.windowTitle().trimmed();
        auto* grid = list->grid();
        seen << QString::number(grid->model()->rowCount());
        // The rows in the order of their names: the name, then the purpose.
        seen << grid->model()->index(0, 2).data().toString().trimmed() + "," +
                    grid->model()->index(0, 3).data().toString().trimmed();
        auto* del = d.findChild<QToolButton*>("cmdDelete");
        // The question comes up during the click, so each answer is scripted before it. No leaves
        // the row in place, and Yes to the second click removes it, which brings the count from 3
        // to 2.
        answers.expect("Удалить текущую позицию ?", ui::kAnswerNo);
        del->click();
        answers.expect("Удалить текущую позицию ?", ui::kAnswerYes);
        del->click();
        seen << QString::number(count("plpor_sh"));
        // The row that took the deleted one's place is chosen.
        d.findChild<QPushButton*>("cmdOk")->click();
        return int(QDialog::Accepted);
    };
    PlatporDialog dialog(form, *session, nullptr, drive);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Returns only after `drive` has chosen a template, so the purpose box can be examined
    // straight away.
    dialog.openTemplates();
    EXPECT_TRUE(answers.finished());
    // The parts are the title, 3 rows at first, the first row's name and purpose, and 2 rows left
    // in the table. One string compares them all, order included.
    EXPECT_EQ(seen.join('|').toStdString(),
              "Шаблоны назначений платежей|3|Аренда,Оплата: Аренда =0-00|2");
    // The order's amount of 123.45 replaces "=0-00", and the blank that the template has at its
    // end is gone.
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("edtMemPrim")->toPlainText().toStdString(),
              "Оплата: Связь =123-45");
}

}  // namespace
}  // namespace vorn::test
