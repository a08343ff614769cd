/*
 * Drives the modal line editors of a contract the way a user would and checks what reaches the
 * contract's working lists. The editors are given a function that handles the dialog: play() wraps
 * a test's script, shows the window, lets the script type and click, and hands the dialog's result
 * back. The test then reads the list to see whether a line was written. A message that a click
 * will raise is announced through answers before that click.
 */
#include "treasury/contracts/contract_line_editors_ui.h"

#include "contract_fixture.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_txt_spr_sprmat_ui.h"
#include "ui/controls/cls_txt_spr_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <ostream>

// GoogleTest finds this overload through the argument's namespace, so a failed comparison shows
// the text itself, Cyrillic included, instead of a dump of its characters.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

class LineEditorWindows : public test::ContractDatabase {
protected:
    void SetUp() override {
        ContractDatabase::SetUp();
        contract = std::make_unique<form_dogovor_edit>(*session);
        contract->open(0);
    }
    // No exec() runs here: the result is whatever the script's clicks left in the dialog, and a
    // dialog that nothing accepted reports Rejected.
    ExecDialog play(std::function<void(QDialog&)> act) {
        return [act](QDialog& d) {
            d.show();
            d.activateWindow();
            // Key presses and shortcuts depend on the active window, so a Ctrl+S or Ctrl+V sent
            // before this wait could be lost.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            act(d);
            return d.result();
        };
    }
    // Replaces the whole content, since insert() overwrites the selection. It does not signal the
    // end of editing, which a user causes with Enter or by leaving the box, so that signal is
    // emitted by hand.
    static void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        box->insert(text);
        emit box->editingFinished();
    }

    std::unique_ptr<form_dogovor_edit> contract;
    test::ScriptedAnswers answers;
};

TEST_F(LineEditorWindows, AFinancingLineIsTypedAndWrittenIntoTheList) {
    const auto editors = contractLineEditors(*session, nullptr, play([this](QDialog& d) {
        auto& w = static_cast<DogovorCenaDialog&>(d);
        EXPECT_EQ(w.windowTitle(), "  Введите/измените параметры");
        EXPECT_EQ(w.codePanels->currentIndex(), 0) << "type 10 shows the budget code";
        answers.expect("Сумма не может быть пустой !!!");
        w.cmdOk->click();
        EXPECT_TRUE(w.isVisible());
        typeInto(w.txtCena, "1500");
        w.Cls_text_ekr1->set_value("226");
        w.cboTypeKbk->setCurrentIndex(1);
        EXPECT_EQ(w.codePanels->currentIndex(), 1) << "type 31 shows the source code";
        // For type 31 this code ends up at the start of kbk_ist, while statadm is stored as 000,
        // as the checks below show.
        w.Cls_text_doh1->set_adm("075");
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    }));
    // Key 0 asks for a new line, and the first line of an empty list gets key 1. The cancelled
    // edit below passes that 1 to reopen the same line.
    const auto key = editors.financing(contract->cena(), 0, QPoint(100, 100));
    ASSERT_EQ(key, 1);
    auto rows = contract->cena().rows({"type_kbk", "cena", "stat", "statadm", "kbk_ist", "i_year"});
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ((*rows)[0][0].text(), "31");
    // Money counts hundredths: 1500 typed is 150000 units.
    EXPECT_EQ((*rows)[0][1].money(), Money::fromUnits(150000));
    EXPECT_EQ((*rows)[0][2].text(), "226");
    EXPECT_EQ((*rows)[0][3].text(), "000");
    EXPECT_TRUE((*rows)[0][4].text().startsWith("075 "));
    EXPECT_EQ((*rows)[0][5].integer(), 2024);

    // Cancelled, the line stays as it was.
    const auto cancelled = contractLineEditors(*session, nullptr, play([](QDialog& d) {
        auto& w = static_cast<DogovorCenaDialog&>(d);
        EXPECT_EQ(w.cboTypeKbk->currentIndex(), 1);
        // The sum is changed before the cancel so that a write slipping through would show in the
        // last check, which still wants 1500.00.
        w.txtCena->setValue({1, 2});
        w.cmdCancel->click();
    }));
    EXPECT_FALSE(cancelled.financing(contract->cena(), 1, QPoint()));
    EXPECT_EQ(contract->cena().rows({"cena"}).value()[0][0].money(), Money::fromUnits(150000));
}

// The note of a financing line refuses a paste longer than the line keeps whole, not saved by
// its start.
TEST_F(LineEditorWindows, ANotePastedLongerThanTheLineKeepsIsRefusedWhole) {
    const auto editors = contractLineEditors(*session, nullptr, play([](QDialog& d) {
        auto& w = static_cast<DogovorCenaDialog&>(d);
        // One character over what the note accepts: 255 leaves the box empty, while the 254 pasted
        // next go in unshortened.
        QApplication::clipboard()->setText(QString(255, u'ж'));
        QTest::keyClick(w.txtNote, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.txtNote->text(), "");
        QApplication::clipboard()->setText(QString(254, u'ж'));
        QTest::keyClick(w.txtNote, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.txtNote->text(), QString(254, u'ж'));
        w.reject();
    }));
    editors.financing(contract->cena(), 0, QPoint(100, 100));
}

TEST_F(LineEditorWindows, AGoodsLineTakesItsUnitFromTheItemAndItsPriceFromTheSum) {
    ASSERT_TRUE(db->insert(u"materspr", {{"kod", "101"}, {"immat", "Уголь"}, {"edizm", "т"}}));
    const auto editors = contractLineEditors(*session, nullptr, play([this](QDialog& d) {
        auto& w = static_cast<DogovorMatDialog&>(d);
        ASSERT_TRUE(w.Cls_txt_spr_sprmat1);
        EXPECT_TRUE(w.txtEdizm->isReadOnly());
        answers.expect("Код должен быть выбран !!!");
        w.cmdOk->click();
        w.Cls_txt_spr_sprmat1->set_value("101");
        w.Cls_txt_spr_sprmat1->Cls_txt_spr1->valid(true);
        EXPECT_EQ(w.txtEdizm->text(), "т");
        typeInto(w.txtKolm, "4");
        typeInto(w.txtSumm, "10");
        // 10.00 for 4 is 2.50 each. Typing the price 3 afterwards turns the sum into 4 × 3 =
        // 12.00, so the box edited last decides which of the two is recalculated.
        EXPECT_EQ(w.txtPrice->money(), Money::fromUnits(250));
        typeInto(w.txtPrice, "3");
        EXPECT_EQ(w.txtSumm->money(), Money::fromUnits(1200));
        w.cmdOk->click();
    }));
    ASSERT_EQ(editors.goods(contract->mat2(), 0, QPoint(100, 100), 2), 1);
    auto rows = contract->mat2().rows({"kod", "edizm", "kolm", "summ", "im"});
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ((*rows)[0][1].text(), "т");
    EXPECT_EQ((*rows)[0][3].money(), Money::fromUnits(1200));
    EXPECT_EQ((*rows)[0][4].text(), "Уголь");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
