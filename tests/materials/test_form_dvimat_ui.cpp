// The window of the material lines: what each mode shows and enables, typed quantities taken
// or refused whole, the proposal reaching the boxes, the save closing the window. With
// VORN_SHOT (a folder) each mode's window is saved there as a picture, to be looked at.

#include "materials/movement/form_dvimat_ui.h"
#include "shell/forms/form_changedate.h"
#include "shell/shelltest.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_twosum_ui.h"
#include "ui/controls/cls_txt_spr_sprmat_ui.h"
#include "ui/controls/place_pickers_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace vorn::materials {
namespace {

// Without VORN_SHOT the variable reads as empty and nothing is drawn or written. The wait and the
// event pass come before the grab, so the picture shows the window laid out and painted. The
// folder has to exist already, as the save does not create it.
void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        QTest::qWaitForWindowExposed(&w);
        QApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

// The doubles become fixed-point amounts. The default place and person, 01 and 001, are the pair
// that holds the balance stored by SetUp.
DviMatRow row(std::int64_t id, const char* oper, double kolm, double summ, const char* xr = "01",
              const char* mol = "001") {
    DviMatRow r;
    r.id = id;
    r.kodoper = oper;
    r.kodmat = "M1";
    r.kolmat = Quantity::fromDouble(kolm);
    r.summat = Money::fromDouble(summ);
    r.kodxr = xr;
    r.kodmol = mol;
    return r;
}

// The stored data is one material, two places with one person each, and one balance of 10 units
// worth 100. The price and sum checks of the tests rest on these numbers.
class DvimatWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        // The base goes first, because session and db, used right below, come from it.
        ShellDatabase::SetUp();
        // The colours of the boxes are parameters that the first start stores.
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        // The organisation and the year have to agree with the c_org of the rows below and with
        // the 2024 dates of the balance and the document.
        session->pub.m_kodorg = 1;
        session->pub.m_year = 2024;
        // This price of 9.99 differs on purpose from the balance's average of 10.00, so a check of
        // the proposed price tells the two sources apart.
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", "M1"},
                                             {"pruch", "2"},
                                             {"cena", 9.99},
                                             {"sch", "105 06"},
                                             {"immat", "Бумага офисная А4"},
                                             {"edizm", "пач"}}));
        ASSERT_TRUE(
            db->insert(u"mestxr", {{"c_tab", 1}, {"c_org", 1}, {"kod", "01"}, {"im", "Склад"}}));
        ASSERT_TRUE(
            db->insert(u"mestxr", {{"c_tab", 2}, {"c_org", 1}, {"kod", "02"}, {"im", "Кабинет"}}));
        // A person is tied to a place by c_xr, which matches the c_tab of the place and not its
        // kod: 001 belongs to place 01, 002 to place 02.
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", 1}, {"kodmol", "001"}, {"im", "Иванов И.И."}}));
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", 2}, {"kodmol", "002"}, {"im", "Петров П.П."}}));
        // 100 / 10 gives the average price of 10.00 that an issue proposes.
        ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", 1},
                                             {"datoper", QDate(2024, 1, 1)},
                                             {"kodmat", "M1"},
                                             {"kodxr", "01"},
                                             {"kodmol", "001"},
                                             {"vidb", "2"},
                                             {"sch", "105 36"},
                                             {"kolm", 10},
                                             {"summ", 100}}));
    }
    // Mode 1 gets no document, so schd and schk are ignored there and the test fills in the
    // account itself. The other modes get document 7, whose id is the one the rows of the tests
    // carry.
    DviMatCall call(int mode, const char* schd, const char* schk, std::vector<DviMatRow> rows) {
        DviMatCall c;
        c.m_what_run_of_dvimat = mode;
        c.tmpEditMat = std::move(rows);
        if (mode != 1) {
            shell::cls_Document d(*db);
            d.SetId(7);
            d.Set_d_datdok(QDate(2024, 3, 10));
            d.Set_d_numdok("12");
            d.Set_d_soder("Выдача в кабинеты");
            d.Set_o_schd(schd);
            d.Set_o_schk(schk);
            d.Set_o_vidb("2");
            d.Set_o_sumop(Money::fromWhole(30));
            c.oDocument.emplace(d);
        }
        return c;
    }
    static int exec(QDialog& d) { return d.exec(); }
    // Stands in for a pick from the list. The code has to be in save_value before valid runs,
    // since valid works on what is stored there.
    static void choose(DvimatDialog& w, const char* kod) {
        w.cls_txt_spr_sprmat1->Cls_txt_spr1->save_value = QString(kod);
        w.cls_txt_spr_sprmat1->Cls_txt_spr1->valid(true);
    }
    // QLineEdit::setText does not emit editingFinished, so the signal that makes the window read
    // the box is sent by hand.
    static void typeInto(controls::base_sum* box, const char* text) {
        box->setFocus();
        box->setText(QString::fromUtf8(text));
        emit box->editingFinished();
    }
    // An answer is queued before the action that raises its message, because the message comes up
    // inside that call; finished() then tells whether the expected ones were met.
    test::ScriptedAnswers answers;
};

TEST_F(DvimatWindow, AnIssueTakesTypedQuantitiesWholeAndProposesItsPrice) {
    form_dvimat form(*session, call(3, "401 20 272", "105 36 440", {row(7, "30", 1, 10)}));
    DvimatDialog w(form, *session, nullptr, exec);
    // The window is shown and not executed, so the test keeps control and can click on; the
    // outcome is read later from result().
    w.show();
    EXPECT_EQ(w.windowTitle(), " Учет материалов");
    EXPECT_EQ(w.grdDviMat->model()->rowCount(), 1);
    EXPECT_EQ(w.grdDviMat->model()->columnCount(), 19);
    EXPECT_EQ(w.grdDviMat->model()->index(0, 3).data().toString(), "Бумага офисная А4");
    EXPECT_FALSE(w.txtKolMat->isEnabled());
    EXPECT_TRUE(w.cls_text_schD->isVisible());

    // An open entry changes what the buttons do: cmdAddMat now saves the line and cmdDeleteMat
    // cancels it, while the grid is locked. An issue takes material away, so the K side is open
    // and the D side is not.
    w.cmdAddMat->click();
    EXPECT_TRUE(w.txtKolMat->isEnabled());
    EXPECT_FALSE(w.grdDviMat->isEnabled());
    EXPECT_TRUE(w.cls_text_xrK->isEnabled());
    EXPECT_FALSE(w.cls_text_xrD->isEnabled());
    EXPECT_EQ(w.cmdAddMat->toolTip(), " Сохранить ");
    EXPECT_EQ(w.cboMatOp->currentText(), "  30   -   Расход");
    choose(w, "M1");
    EXPECT_EQ(w.lblEdizm->text(), "(пач)");
    // The place goes in before the person, as a person is kept under a place.
    w.cls_text_xrK->set_kod("01");
    w.cls_text_molK->save_xr = "01";
    w.cls_text_molK->set_kod("001");

    // Four decimals are refused whole: nothing reaches the line.
    answers.expect("после запятой больше 3 цифр");
    typeInto(w.txtKolMat, "1,2345");
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(form.entry.kolmat, Quantity());
    answers.expect("не число");
    typeInto(w.txtKolMat, "два");
    EXPECT_TRUE(answers.finished());
    // A quantity taken proposes the average price of the balance and the sum follows.
    typeInto(w.txtKolMat, "2,5");
    // Quantity counts thousandths, so 2,5 is 2500 units. The price is 100 / 10 = 10.00 and the sum
    // 2.5 * 10.00 = 25.00; the material's own 9.99 would give neither.
    EXPECT_EQ(form.entry.kolmat, Quantity::fromUnits(2500));
    EXPECT_EQ(w.txtCenaMat->money(), Money::fromWhole(10));
    EXPECT_EQ(w.txtSumMat->money(), Money::fromWhole(25));
    w.cmdRefresh->click();
    EXPECT_EQ(w.lblOstXr[0]->text().trimmed(), "10.000");
    EXPECT_FALSE(w.lblRefresh->isVisible());
    shoot(w, "form_dvimat_3");

    w.cmdAddMat->click();  // the line save
    EXPECT_EQ(w.grdDviMat->model()->rowCount(), 2);
    EXPECT_EQ(w.cls_twosum1->get_sum2(), Money::fromWhole(35));
    EXPECT_TRUE(w.grdDviMat->isEnabled());
    w.cmdCopyMat->click();
    EXPECT_TRUE(w.lblRefresh->isVisible());
    w.cmdDeleteMat->click();  // the cancel
    EXPECT_FALSE(w.lblRefresh->isVisible());

    answers.expect("Записать данные ?", ui::kAnswerYes);
    w.cmdSaveDok->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(form.result().tmpEditMat.size(), 2u);
}

// Ctrl+S saves the line while the quantity is still being typed: what the box holds is read
// first, and a refused number keeps the line open instead of saving the number it had.
TEST_F(DvimatWindow, CtrlSReadsTheNumberStillBeingTyped) {
    form_dvimat form(*session, call(3, "401 20 272", "105 36 440", {}));
    DvimatDialog w(form, *session, nullptr, exec);
    w.show();
    w.cmdAddMat->click();
    choose(w, "M1");
    w.cls_text_xrK->set_kod("01");
    w.cls_text_molK->save_xr = "01";
    w.cls_text_molK->set_kod("001");

    w.txtKolMat->setFocus();
    // No editingFinished follows here, unlike in typeInto, so the form has not yet been told of
    // the number when the shortcut arrives.
    w.txtKolMat->setText("1,2345");
    answers.expect("после запятой больше 3 цифр");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    // The refusal leaves the entry open and the grid empty, so the number can be corrected and the
    // same shortcut pressed again.
    EXPECT_TRUE(form.m_edit);
    EXPECT_EQ(w.grdDviMat->model()->rowCount(), 0);

    w.txtKolMat->setFocus();
    w.txtKolMat->setText("2,5");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(form.m_edit);
    ASSERT_EQ(w.grdDviMat->model()->rowCount(), 1);
    ASSERT_EQ(form.result().tmpEditMat.size(), 0u);  // nothing given back before the save
    EXPECT_EQ(w.cls_twosum1->get_sum2(), Money::fromWhole(25));
}

// The section and the expense kind are codes of digits: a letter typed in them is not taken.
TEST_F(DvimatWindow, TheSectionAndTheExpenseKindTakeDigitsOnly) {
    DviMatCall c = call(3, "401 20 272", "105 36 440", {});
    c.lId_FromCallDvimat = 1;
    form_dvimat form(*session, c);
    DvimatDialog w(form, *session, nullptr, exec);
    w.show();
    // A disabled box takes no keys, and the comparisons below would then fail for another reason.
    ASSERT_TRUE(w.txtRazdel->isEnabled());
    // The keys arrive one by one, so a refused letter drops out and the digits around it stay:
    // 07a01 becomes 0701. Setting the whole text at once would not test this.
    QTest::keyClicks(w.txtRazdel, "07a01");
    QTest::keyClicks(w.txtVrash, "2x44");
    QTest::keyClicks(w.txtCstat, "01001S0000");
    EXPECT_EQ(w.txtRazdel->text(), "0701");
    EXPECT_EQ(w.txtVrash->text(), "244");
    EXPECT_EQ(w.txtCstat->text(), "01001S0000");  // a target article may hold letters
}

TEST_F(DvimatWindow, OpeningBalancesHideTheOperationAndStartANewLine) {
    DviMatCall c = call(1, "", "", {});
    // With no document in the call, the account and vidb come in these two fields.
    c.lSch = "105 36 000";
    c.lVidb = "2";
    form_dvimat form(*session, c);
    DvimatDialog w(form, *session, nullptr, exec);
    w.show();
    EXPECT_FALSE(w.cls_text_schD->isVisible());
    EXPECT_FALSE(w.txtVidB->isVisible());
    // No button was clicked: with no lines given, the window opens with an entry already started.
    // Opening stock arrives, so the D side is the open one.
    EXPECT_TRUE(w.txtKolMat->isEnabled());
    EXPECT_TRUE(w.cls_text_xrD->isEnabled());
    EXPECT_FALSE(w.cls_text_xrK->isEnabled());
    EXPECT_EQ(w.findChild<QLabel*>("lblSoder")->text(), "Остатки инвентаризации");
    answers.expect("не помещается в поле");
    // Thirteen digits before the comma are too many for the field, and the number is refused and
    // not cut.
    typeInto(w.txtSumMat, "1234567890123,45");
    EXPECT_TRUE(answers.finished());
    typeInto(w.txtSumMat, "12,5");
    // Money counts hundredths, so 12,5 is 1250 units.
    EXPECT_EQ(form.entry.summat, Money::fromUnits(1250));
    shoot(w, "form_dvimat_1");
}

TEST_F(DvimatWindow, AMoveShowsBothSidesOfEachLine) {
    // Two rows with the same id make one move: 20 receives at place 02 and 30 gives out from place
    // 01. The grid joins them into a single line, with the receiver in column 7 and the giver in
    // column 11.
    form_dvimat form(*session, call(4, "105 36 340", "105 34 440",
                                    {row(7, "20", 3, 30, "02", "002"), row(7, "30", 3, 30)}));
    DvimatDialog w(form, *session, nullptr, exec);
    w.show();
    ASSERT_EQ(w.grdDviMat->model()->rowCount(), 1);
    EXPECT_EQ(w.grdDviMat->model()->index(0, 1).data().toString(), "Перемещение");
    EXPECT_EQ(w.grdDviMat->model()->index(0, 7).data().toString(), "Петров П.П.");
    EXPECT_EQ(w.grdDviMat->model()->index(0, 11).data().toString(), "Иванов И.И.");
    // The 30 counts once on each side, so the two sums agree.
    EXPECT_EQ(w.cls_twosum1->get_sum1(), Money::fromWhole(30));
    EXPECT_EQ(w.cls_twosum1->get_sum2(), Money::fromWhole(30));
    w.cmdChangeMat->click();
    EXPECT_TRUE(w.cls_text_xrD->isEnabled());
    EXPECT_TRUE(w.cls_text_xrK->isEnabled());
    EXPECT_TRUE(w.cls_text_molD->isEnabled());
    shoot(w, "form_dvimat_4");
    // Esc cancels the entry; Ctrl+N starts a new line, which keeps the places.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(form.m_edit);
    // A QDialog closes on Esc by default; with an entry open, the key must end the entry and leave
    // the window standing.
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(form.m_addnew);
    EXPECT_EQ(w.cls_text_xrK->get_kod(), "01");
    // The place carries over but the person does not, and has to be entered again.
    EXPECT_TRUE(w.cls_text_molK->get_kod().isEmpty());
    // Ends the new entry first, so the exit meets no open line.
    QTest::keyClick(&w, Qt::Key_Escape);
    w.cmdExit->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(form.result().saved);
}

TEST_F(DvimatWindow, TheEditorsWindowTakesItsLinesAndGivesBackTheSavedOnes) {
    shell::cls_Document d(*db);
    d.SetId(7);
    d.Set_o_schd("401 20 272");
    d.Set_o_schk("105 36 440");
    const std::vector<documents::MaterialLine> in{
        {.id = 7,
         .kodoper = "30",
         .kodmat = "M1",
         .kolmat = Quantity::fromWhole(1),
         .summat = Money::fromWhole(10),
         .kodmol = "001",
         .kodxr = "01"},
        {.id = 8, .kodoper = "20", .kodmat = "M1", .kolmat = Quantity::fromWhole(1)}};
    bool save = false;
    // The callback takes the place of running the dialog. It captures save by reference, so one
    // window function serves both the closed and the saved run.
    const auto window = materialWindow(*session, nullptr, nullptr, [&](QDialog& dialog) {
        // A cast to a reference throws if another dialog is passed, so no null check is needed.
        auto& w = dynamic_cast<DvimatDialog&>(dialog);
        EXPECT_EQ(w.grdDviMat->model()->rowCount(), 1);  // the operation's own line
        if (save) {
            // Both questions are queued in the order of the clicks below: the deletion, then the
            // save.
            answers.expect("Удалить запись движения материала ?", ui::kAnswerYes);
            answers.expect("Записать данные ?", ui::kAnswerYes);
            w.cmdDeleteMat->click();
            w.cmdSaveDok->click();
        }
        // Untouched, the result of a dialog is Rejected, which is what the first run returns.
        return dialog.result();
    });
    // An empty optional means closed without saving, which the caller can tell from a save that
    // leaves no lines.
    EXPECT_FALSE(window(d, 3, in));  // closed without saving
    save = true;
    const auto out = window(d, 3, in);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 1u);  // the other operation's line, as it came
    EXPECT_EQ((*out)[0].id, 8);
    EXPECT_EQ((*out)[0].kodoper, "20");
}

}  // namespace
}  // namespace vorn::materials
