// The bank editor's window: its keys, and its opening as the bank lookup's edit form.

#include "platform/dbf/dbf.h"
#include "reference/counterparty_forms_ui.h"
#include "reference/form_bank_edit_ui.h"
#include "screenshot_ui.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "ui/controls/base_text_ui.h"
#include "ui/grids/form_spr_grid_any_ui.h"
#include "ui/grids/record_edit_forms.h"

#include <QDir>

#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace vorn;
using namespace vorn::reference;

namespace {

using test::shoot;

// Holds what the window tests share: addBank writes a row past the editor, and answers plays the
// user at message boxes, so a text has to be queued before the step that raises it.
class BankWindow : public test::ShellDatabase {
protected:
    // Returns the new row's key. lastInsertId() is read straight after the insert, since another
    // insert in between would change it.
    std::int64_t addBank(const char* im) {
        EXPECT_TRUE(db->insert(u"table_bank", {{"im", im}, {"bik", "044525225"}}));
        return db->lastInsertId();
    }
    test::ScriptedAnswers answers;
};

// Drives one editor through a refused save and then a good one, and a second editor through
// Escape.
TEST_F(BankWindow, CtrlSSavesEscCancelsAndTheNameIsRequired) {
    form_bank_edit form(*db, session->oorg, ui::installedOne(), 0);
    // The form is a separate object that outlives the closed window, which is how the key can be
    // read from it after the save.
    BankEditDialog window(form, *session, std::nullopt);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.windowTitle().isEmpty());
    EXPECT_EQ(window.txtKod->maxLength(), 30);
    EXPECT_EQ(window.txtOkpo->maxLength(), 9);
    EXPECT_TRUE(window.txtBankName->isReadOnly());
    // Qt::ClickFocus means the button takes focus from the mouse and is passed over by Tab.
    EXPECT_EQ(window.cmdSelect->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(window.cmdSelect->toolTip(), " Выбрать Банк из общего классификатора ");
    EXPECT_EQ(window.txtKod, QApplication::focusWidget());

    // Queued before the key press because the message comes up inside keyClick. The name is still
    // empty here, so Ctrl+S must leave the window open and move the focus to txtIm.
    answers.expect("Введите хотябы наименование.");
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.txtIm, QApplication::focusWidget());
    // The menu's keys do nothing while the editor is open.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(window.isVisible());

    window.txtIm->setText("Новый банк");
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
    // An ASSERT, as the query below dereferences the key.
    ASSERT_TRUE(form.m_return_value);
    EXPECT_EQ(
        db->scalar(u"SELECT im FROM table_bank WHERE c_tab = ?", {*form.m_return_value})->text(),
        "Новый банк");

    form_bank_edit cancelled(*db, session->oorg, ui::installedOne(), 0);
    BankEditDialog second(cancelled, *session, std::nullopt);
    second.show();
    second.txtIm->setText("Не сохранится");
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_FALSE(second.isVisible());
    EXPECT_FALSE(cancelled.m_return_value);
    // The one row is the first window's bank; the name typed into the second never reached the
    // table.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_bank")->integer(), 1);
}

// "   Выбрать" opens the program's record window over the classifier; the row chosen there
// fills the editor.
TEST_F(BankWindow, TheClassifierIsPickedInTheRecordWindow) {
    // The classifier is a dBase file under the program's folder, not a table of the database, so
    // the test writes its own with two banks.
    QDir().mkpath(prog.file("add-ons/tables"));
    dbf::Error error;
    ASSERT_TRUE(dbf::Table::create(
        prog.file("add-ons/tables/tbl_fullb.dbf"),
        {dbf::Field::C("bik", 10), dbf::Field::C("bregion", 60), dbf::Field::C("im", 254),
         dbf::Field::C("korsch", 20), dbf::Field::C("okpo", 9), dbf::Field::C("adress", 150)},
        {{"044525225", "МОСКВА", "ПАО БАНК", "30101810400000000225", "00032537", "ул. Вавилова"},
         {"041234567", "", "ООО БАНК СЕЛО", "30101810000000000001", "", ""}},
        &error))
        << error.text().toStdString();
    form_bank_edit form(*db, session->oorg, ui::installedOne(), 0);
    // Stays -1 if the record window never opens, which tells that failure from an empty list.
    int listed = -1;
    QString caption;
    // Called with the record window in place of a user: it notes what is listed, chooses a row and
    // returns 1, the value of QDialog::Accepted.
    BankEditDialog window(form, *session, std::nullopt, nullptr, [&](QDialog& d) {
        auto& list = static_cast<grids::SprGridAnyDialog&>(d).form();
        listed = list.rowCount();
        caption = d.windowTitle();
        list.setCurrent(1);
        list.cmdOk();
        return 1;
    });
    // The box starts with the code of the bank that is not chosen, so finding 044525225 there
    // afterwards proves that the choice replaced it.
    window.txtBik->setText("041234567");
    // Clicked before show(), so the picture shows the editor already filled.
    window.cmdSelect->click();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    shoot(window, "bank_edit.png");
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(caption.trimmed(), "Справочник банков (полный)");
    EXPECT_EQ(window.txtBik->text(), "044525225");
    // The name is put together from two classifier fields: im "ПАО БАНК" and bregion "МОСКВА" give
    // "ПАО БАНК Г. МОСКВА", while txtBankName keeps im alone.
    EXPECT_EQ(window.txtIm->text(), "ПАО БАНК Г. МОСКВА");
    EXPECT_EQ(window.txtBankName->text(), "ПАО БАНК");
}

// The record windows open the editor by name with the key (false for a new bank), the
// variant, left and top, and stand on the key that comes back.
TEST_F(BankWindow, TheLookupOpensItByNameAndGetsTheSavedKey) {
    QWidget parent;
    grids::RecordEditForms forms;
    // typed and save are captured by reference below, so changing them between calls changes what
    // the next opened editor does.
    QString typed = "Изменённый";
    bool save = true;
    registerRecordEditForms(forms, *session, parent, [&](QDialog& d) {
        auto& window = static_cast<BankEditDialog&>(d);
        window.txtIm->setText(typed);
        (save ? window.cmdSave : window.cmdCancel)->click();
        // The return is 0 even when the bank was saved; the key still comes back from open(), so
        // the result does not hang on this value.
        return 0;
    });
    ASSERT_TRUE(forms.has("form_bank_edit"));
    const std::int64_t key = addBank("Старый");
    using shell::XValue;
    const XValue changed = forms.open(
        "form_bank_edit", {XValue(qlonglong(key)), XValue("E"), XValue(100), XValue(80)});
    ASSERT_TRUE(changed.isNumber());
    EXPECT_EQ(changed.number(), key);
    EXPECT_EQ(db->scalar(u"SELECT im FROM table_bank WHERE c_tab = ?", {key})->text(),
              "Изменённый");

    typed = "Добавленный";
    // Empty left and top are accepted, and in the cancelled call further down they are left out
    // altogether.
    const XValue added = forms.open("form_bank_edit", {XValue(false), XValue("N"), {}, {}});
    ASSERT_TRUE(added.isNumber());
    EXPECT_NE(added.number(), key);

    save = false;
    // A cancelled editor gives logical false instead of a number, so the caller tells the two
    // outcomes apart by type.
    const XValue none = forms.open("form_bank_edit", {XValue(false), XValue("N")});
    EXPECT_TRUE(none.isLogical());
    EXPECT_FALSE(none.logical());
    // The two rows are the changed bank and the added one; the cancelled editor left none.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_bank")->integer(), 2);
}

}  // namespace
