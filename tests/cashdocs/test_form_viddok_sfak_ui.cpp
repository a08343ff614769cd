/*
 * Drives the invoice window and the editor of one invoice line by focus changes, set text, keys
 * and clicks, then checks the boxes, the form objects and the database. The fixture stores one
 * document with an operation of 120.00 and one service entry of 100.00, the figures the totals are
 * compared with. Each test builds the form object first and hands it to the dialog, so results can
 * still be read from the form once the window has closed. The invoice form needs Init with the
 * document's key before its dialog is made. A message a test waits for is announced to the
 * scripted answers before the action that raises it.
 */
#include "cashdocs/invoice/form_viddok_sfak_mat_ui.h"
#include "cashdocs/invoice/form_viddok_sfak_ui.h"
#include "cashdocs/invoice/invoice_header.h"
#include "documents/editor_fixture.h"
#include "support/testsupport.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/cls_twosum_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace cashdocs;

// Shared ground of the tests. The rows are tied together by keys: the document points to the
// organisation through 5 (c_org to org_def), and the operation to the document through counter.
// Changing one side alone breaks the link.
class InvoiceDialog : public EditorDatabase {
protected:
    // The base SetUp runs first because the rows below go into its database. A failed ASSERT here
    // ends SetUp, and the test body is then not run on half the data.
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        ASSERT_TRUE(db->insert(
            u"bankrekb", {{"tip", 1}, {"org", "МБОУ Школа № 1"}, {"org_def", 5}, {"inn", "71"}}));
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 5)}, {"koddok", "31"}, {"numdok", "7"}}));
        // The key is read back as the highest counter straight after the insert, since the
        // operation below must carry it.
        doc = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        ASSERT_TRUE(db->insert(
            u"operab",
            {{"counter", doc}, {"schd", "205 31 560"}, {"schk", "401 10 130"}, {"sumop", 120.0}}));
        // Group 00 holds code 000001 after this, which is why a new entry of that group is later
        // offered 000002.
        ASSERT_TRUE(db->insert(u"table_spr_uslugi", {{"gr", "00"},
                                                     {"kod", "000001"},
                                                     {"im", "Услуги по уборке помещений"},
                                                     {"edizm", "мес"},
                                                     {"kolm", 1.0},
                                                     {"cena", 100.0},
                                                     {"nal", 20},
                                                     {"summ", 100.0}}));
        entry = db->scalar(u"SELECT max(c_tab) FROM table_spr_uslugi")->integer();
    }
    // Saves a picture of the window under the given file name. The folder is made first because
    // saving an image does not create missing directories. Nothing is compared here.
    void shot(QWidget& w, const char* name) {
        const QString shots = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/cashdocs";
        QDir().mkpath(shots);
        w.grab().save(shots + "/" + name);
    }
    // Keys of the stored document and of the service entry, filled by SetUp and passed to Init and
    // cmdNew.
    std::int64_t doc = 0, entry = 0;
    ScriptedAnswers answers;
};

// Follows one invoice from a total that disagrees with the operation to one that agrees, then
// leaves with Escape and checks that no line stays behind.
TEST_F(InvoiceDialog, TheWindowShowsTheInvoiceAndWhetherItsTotalsAgree) {
    form_viddok_sfak form(*session);
    form.Init(doc);
    ASSERT_TRUE(form.cmdNew(entry));
    SfakDialog dialog(form, *session, nullptr);
    // Looks up each control by its object name, so renaming one in the dialog fails here. EXPECT
    // rather than ASSERT lets one run report all the missing names.
    for (const char* name : {"txtNumDok",
                             "txtDatDok",
                             "txtNumDokS",
                             "txtDatDokS",
                             "txtNumDokA",
                             "txtDatDokA",
                             "txt06",
                             "txt06_2",
                             "txtRukDOL",
                             "txtRukFIO",
                             "txtGlavDOL",
                             "txtGlavFIO",
                             "Cls_txt_spr_bankrek1",
                             "Cls_txt_spr_bankrek2",
                             "Cls_txt_spr_bankrek3",
                             "Cls_txt_spr_bankrek4",
                             "Cls_txt_spr_bankrek5",
                             "Cls_txt_spr_bankrek6",
                             "Cls_txt_spr_bankrek7",
                             "Cls_txt_spr_dogovor1",
                             "txtNazPlat",
                             "txtPrim1",
                             "Cls_text_doh_104",
                             "txtN105",
                             "Cls_text_plpkod106",
                             "txtN107",
                             "txtN108",
                             "txtN109",
                             "Cls_text_plpkod110",
                             "chkSfakRuk",
                             "chkSfakGlav",
                             "chkGruzoText",
                             "txtGruzoText",
                             "chkAktImOrg",
                             "chkAktFullBankRek",
                             "Check1",
                             "chkNoNDS",
                             "grdMat",
                             "cmdNew",
                             "cmdChange",
                             "cmdDelete",
                             "Command1",
                             "Cls_twosum1",
                             "cmdSave",
                             "cmdCancel",
                             "cmdPrint",
                             "cmdSaveTemplate",
                             "cmdOpenTemplate"}) {
        EXPECT_TRUE(dialog.findChild<QWidget*>(name)) << name;
    }
    // The organisation sells: its name stands as the seller.
    auto* seller = dialog.findChild<QWidget*>("Cls_txt_spr_bankrek1")->findChild<QLineEdit*>();
    EXPECT_EQ(seller->text(), "МБОУ Школа № 1");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtNumDokS")->text(), "7");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* sums = dialog.findChild<controls::cls_twosum*>("Cls_twosum1");
    // The first sum is the operation's 120.00, the second the total of the invoice lines, so far
    // the single line of 100.00.
    EXPECT_EQ(sums->get_sum1(), Money::fromWhole(120));
    EXPECT_EQ(sums->get_sum2(), Money::fromWhole(100));
    shot(dialog, "form_viddok_sfak_disagreeing.png");

    // The option box of the consignor's text enables its box.
    auto* gruz = dialog.findChild<QCheckBox*>("chkGruzoText");
    auto* gruzText = dialog.findChild<QLineEdit*>("txtGruzoText");
    EXPECT_TRUE(gruzText->isEnabled());
    // The box starts enabled, so this one click switches it off. The choice is kept as a session
    // parameter at once, without the invoice being saved.
    gruz->click();
    EXPECT_FALSE(gruzText->isEnabled());
    EXPECT_EQ(session->oadm.SelectParameter("sfak_chk_gruz"), "0");

    // A second line of 20.00 makes the totals agree.
    ASSERT_TRUE(db->exec(u"UPDATE table_spr_uslugi SET summ = 20"));
    ASSERT_TRUE(form.cmdNew(entry));
    // The line was added on the form object and not through the window's button, so the window is
    // told to show the form again before its sums are read.
    dialog.showForm();
    EXPECT_EQ(sums->get_sum2(), Money::fromWhole(120));
    EXPECT_TRUE(form.totalsAgree());
    shot(dialog, "form_viddok_sfak_agreeing.png");

    // Two lines were added by now. Escape must leave none of them in the table, and m_store must
    // stay false.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(count("table_viddok_sfak_mat"), 0);
    EXPECT_FALSE(form.m_store);
}

// Ctrl+S leaves the focus in the date box typed in: a date that does not exist is refused
// with the box's message, not stored as no date; a date typed is stored.
TEST_F(InvoiceDialog, CtrlSChecksTheDateTypedLast) {
    form_viddok_sfak form(*session);
    form.Init(doc);
    SfakDialog dialog(form, *session, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The date control is a compound widget. The text goes into its inner line edit, found by the
    // name BASE_TEXT1.
    auto* date = dialog.findChild<QWidget*>("txtDatDokS")->findChild<QLineEdit*>("BASE_TEXT1");
    date->setFocus();
    date->setText("31.02.2024");
    answers.expect("31.02.2024");
    // The key goes to the window, so the date box keeps the focus and leaving it has not checked
    // the text. The shortcut itself has to run that check; the refusal keeps the window open.
    QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(dialog.isVisible());
    // 2024 is a leap year, so 29 February exists and the same shortcut now stores the invoice and
    // closes the window.
    date->setText("29.02.2024");
    QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(dialog.isVisible());
    const auto stored = cashdocs::readInvoiceHeader(*db, doc);
    // Stops the test when no header was stored, as the next line dereferences it.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->datdoks, QDate(2024, 2, 29));
}

// Enter ends the typing of a box: it neither writes nor prints the invoice half typed.
TEST_F(InvoiceDialog, EnterInABoxRunsNoCommandOfTheWindow) {
    form_viddok_sfak form(*session);
    form.Init(doc);
    SfakDialog dialog(form, *session, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QStringList opened =
        pressEnterInBoxes(dialog, {"txtNumDok", "txtNumDokS", "txt06", "txtRukFIO"});
    EXPECT_TRUE(dialog.isVisible());
    // Joining the list into one text makes a failed comparison print what Enter opened.
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_FALSE(cashdocs::readInvoiceHeader(*db, doc));
    EXPECT_TRUE(answers.finished());
}

// Ctrl+P too: a date that does not exist is refused with the box's message before the print
// menu, not printed as no date.
TEST_F(InvoiceDialog, CtrlPChecksTheDateTypedLast) {
    form_viddok_sfak form(*session);
    form.Init(doc);
    SfakDialog dialog(form, *session, nullptr);
    int menus = 0;
    // Stands in for the print menu: it counts the calls and returns no choice, so the test can
    // tell whether the menu was reached without printing anything.
    dialog.choosePrint = [&](grids::form_select_any_arr&) -> std::optional<QString> {
        ++menus;
        return std::nullopt;
    };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* date = dialog.findChild<QWidget*>("txtDatDokS")->findChild<QLineEdit*>("BASE_TEXT1");
    date->setFocus();
    date->setText("31.02.2024");
    answers.expect("31.02.2024");
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(menus, 0);
    date->setText("29.02.2024");
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(menus, 1);
    // The corrected date has reached the form's shown values although nothing was chosen in the
    // menu.
    EXPECT_EQ(form.shown.datdoks, QDate(2024, 2, 29));
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

TEST_F(InvoiceDialog, ALineOpenedAndTakenAsItIsKeepsItsSum) {
    // 100.00 over 30 units is 3.333 a unit, which times 30 is 99.99: a box left as it was made
    // the sum again from the rounded price, and the line's sum changed on ОК alone.
    InvoiceLine line;
    line.kod = "000001";
    line.im = "Уборка";
    line.nal = 20;
    line.kolm = Quantity::fromWhole(30);
    line.summ = Money::fromWhole(100);
    // A price counts in thousandths, so 3333 units are 3.333.
    line.cena = Price::fromUnits(3333);
    form_viddok_sfak_mat form(*session, {false, QString()}, line);
    SfakMatDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* kolm = dialog.findChild<controls::base_sum*>("txtKolm");
    auto* nal = dialog.findChild<controls::base_sum*>("txtNal");
    auto* cena = dialog.findChild<controls::base_sum*>("txtCena");
    // Walks through the boxes without typing, so each is entered and left unchanged. The quantity
    // box comes again at the end so that the price box is left too.
    for (QWidget* box : std::initializer_list<QWidget*>{kolm, nal, cena, kolm}) {
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdGo"), Qt::LeftButton);
    ASSERT_TRUE(form.m_return_value);
    EXPECT_EQ(form.values.summ, Money::fromWhole(100));
    EXPECT_EQ(form.values.cena, Price::fromUnits(3333));
    // A quantity typed anew gives its sum, as before.
    form_viddok_sfak_mat typed(*session, {false, QString()}, line);
    SfakMatDialog again(typed, *session);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    auto* kolm2 = again.findChild<controls::base_sum*>("txtKolm");
    kolm2->setFocus();
    kolm2->setText("3");
    again.findChild<controls::base_sum*>("txtCena")->setFocus(Qt::TabFocusReason);
    // 3 × 3.333 is 9.999, which rounds to 10.00, or 1000 units of a hundredth. The new quantity is
    // multiplied by the price kept in the line.
    EXPECT_EQ(again.findChild<controls::base_sum*>("txtSumm")->money(), Money::fromUnits(1000));
}

// Leaving a box is what triggers the work: a changed quantity or price gives the sum, a changed
// sum gives the price. The steps build on each other, so the values left by one are the start of
// the next.
TEST_F(InvoiceDialog, TheLineEditorRefusesWhatItCannotTakeAndComputesOnLeaving) {
    InvoiceLine line;
    line.kod = "000001";
    line.im = "Уборка";
    line.nal = 20;
    line.kolm = Quantity::fromWhole(1);
    line.summ = Money::fromWhole(100);
    line.cena = Price::fromWhole(100);
    form_viddok_sfak_mat form(*session, {false, QString()}, line);
    SfakMatDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* kolm = dialog.findChild<controls::base_sum*>("txtKolm");
    auto* summ = dialog.findChild<controls::base_sum*>("txtSumm");
    auto* cena = dialog.findChild<controls::base_sum*>("txtCena");
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("txtKod")->isReadOnly());
    // Too many digits or groups in the wrong places are refused with a message, the number
    // kept as it was.
    answers.expect("");
    kolm->setFocus();
    kolm->setText("1234567890123");
    summ->setFocus();
    EXPECT_EQ(kolm->quantity(), Quantity::fromWhole(1));
    kolm->setFocus();
    kolm->setText("3");
    cena->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(summ->money(), Money::fromWhole(300));
    // A quantity whose sum would not fit the sum box is refused: the message, and the boxes
    // show the line as it was.
    cena->setText("999999999");
    summ->setFocus(Qt::TabFocusReason);
    // 3 × 999 999 999 = 2 999 999 997, a large sum that still fits. It is the state the refused
    // quantity below must fall back to.
    EXPECT_EQ(summ->money(), Money::fromWhole(2999999997));
    answers.expect("Сумма строки не помещается");
    kolm->setFocus();
    // 999 999 999 × 999 999 999 is close to 10 to the power 18, far beyond the sum just accepted.
    kolm->setText("999999999");
    cena->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(kolm->quantity(), Quantity::fromWhole(3));
    EXPECT_EQ(summ->money(), Money::fromWhole(2999999997));
    EXPECT_EQ(summ->text().trimmed(), "2 999 999 997,00");
    // The focus was sent to the price box, yet it has to end in the refused quantity box. Running
    // the event loop briefly lets a delayed focus change happen before the check.
    QTest::qWait(10);
    EXPECT_EQ(QApplication::focusWidget(), kolm);
    summ->setFocus();
    summ->setText("100");
    cena->setFocus(Qt::TabFocusReason);
    // 100.00 over a quantity of 3 is 33.333, or 33333 units at three decimals. Rescaling fixes the
    // number of decimals, so the units can be compared whatever scale the box uses.
    EXPECT_EQ(cena->value().rescaled(3).units, 33333);
    shot(dialog, "form_viddok_sfak_mat.png");
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdGo"), Qt::LeftButton);
    ASSERT_TRUE(form.m_return_value);
    // The typed sum stays 100.00 and is not made again from the rounded price, which would give 3
    // × 33.333 = 99.999.
    EXPECT_EQ(form.values.summ, Money::fromWhole(100));
    EXPECT_EQ(form.values.kolm, Quantity::fromWhole(3));

    // In directory mode the code takes six digits and no letters.
    form_viddok_sfak_mat entry(*session, {false, "N", 0, 0, "00"});
    SfakMatDialog fresh(entry, *session);
    auto* kod = fresh.findChild<QLineEdit*>("txtKod");
    EXPECT_EQ(kod->text(), "000002");
    kod->clear();
    // Keys are sent one by one because setText on a line edit is not held back by a validator. The
    // letters a and b are dropped, 1 to 6 fill the six places and the 7 finds no room.
    QTest::keyClicks(kod, "12ab34567");
    EXPECT_EQ(kod->text(), "123456");
}

}  // namespace
}  // namespace vorn::test
