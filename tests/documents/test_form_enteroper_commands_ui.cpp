// The shortcuts in the editor's window: which of them a state offers, the second-entry
// chooser left with Esc, the copy, and the document's contract with its labels. With
// VORN_SHOT the chooser and the contracts' list are saved there as pictures, to be looked at.

#include "documents/form_enteroper_ui.h"
#include "shortcut_fixture.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_txt_spr_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/cls_grid_ui.h"
#include "ui/grids/form_spr_grid_any_ui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace vorn;
using namespace vorn::documents;

namespace {

// Prepares the shortcuts' database with the first-start parameters and types accounts for the
// tests. Setting a box's text does not validate it, so the helper emits editingFinished itself;
// the rules for a pair of accounts can run only after it has been called for both sides. The
// contract tests further down build on the same fixture.
class EditorShortcuts : public test::ShortcutDatabase {
protected:
    void SetUp() override {
        ShortcutDatabase::SetUp();
        storeFirstStartParameters();
    }

    void type(controls::cls_text_sch* account, const QString& code) {
        QLineEdit* box = account->Cls_text1->Base_text1;
        box->setText(code);
        emit box->editingFinished();
    }
};

// Saves what the window's grab and the screen show of `d` under VORN_SHOT, named by `name`.
void shoot(QWidget* d, const QString& name) {
    // Without the variable nothing is shown or saved, and a window that never gets exposed is
    // passed over, so the pictures cannot decide whether a test passes.
    const QByteArray shot = qgetenv("VORN_SHOT");
    if (shot.isEmpty()) {
        return;
    }
    d->show();
    if (!QTest::qWaitForWindowExposed(d)) {
        return;
    }
    QApplication::processEvents();
    d->grab().save(QString::fromLocal8Bit(shot) + "-" + name + ".png");
    // The grab above holds the window alone; xwd, a tool of the X Window System, dumps the whole
    // root window. The call waits for it to finish and ignores its exit code, so a machine without
    // it only lacks the second picture.
    QProcess::execute(
        "xwd", {"-root", "-silent", "-out", QString::fromLocal8Bit(shot) + "-" + name + ".xwd"});
}

TEST_F(EditorShortcuts, OfferTheirCommandsByStateAndTheChooserGivesNothingAfterEsc) {
    const std::int64_t asset = pair("101 11 310", "106 11 410");
    pair("106 11 410", "401 20 272");
    // The third argument lists the second entries by key: the asset pair's, then the highest
    // c_tab, which is the pair inserted just before, because the argument is evaluated before this
    // insert. Two keys give the two rows expected in the chooser. Another pair added in between
    // would change the second key.
    pair("106 11 310", "302 31 730",
         QString("%1,%2").arg(asset).arg(db->scalar(u"SELECT max(c_tab) FROM korschb")->integer()));
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    form.header.koddok = "21";
    enter(form, test::posting("106 11 310", "302 31 730", 900));
    EnterOperDialog w(form, *session);
    // An operation is entered and the panel is closed: it can be copied, given a second entry or
    // used with templates. Linking to a document needs an open panel, which is why that button is
    // off here and on after the chooser and the copy below.
    EXPECT_TRUE(w.cmdTwoRecords->isEnabled());
    EXPECT_TRUE(w.cmdProvCopy->isEnabled());
    EXPECT_FALSE(w.cmdLinkToDok->isEnabled());
    EXPECT_TRUE(w.cmdSaveTemplate->isEnabled());
    EXPECT_TRUE(w.cmdOpenTemplate->isEnabled());

    // No real row count is -1, so a chooser that never opened cannot pass for an empty one.
    int rows = -1;
    QString caption;
    // The timer is set before the click because the click does not return until the modal chooser
    // closes; the function runs inside the chooser's own event loop. An assertion in it leaves the
    // function only, not the test.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<grids::SprGridAnyDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        caption = d->windowTitle();
        rows = d->grid()->model()->rowCount();
        shoot(d, "second-entries");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    w.cmdTwoRecords->click();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(caption.trimmed(), "Выберите Операцию");
    // Esc must leave no trace: neither a half-prepared panel nor a line in the list.
    EXPECT_FALSE(form.panelOpen());
    EXPECT_TRUE(form.lists().lines(0).empty());

    // Chosen, the pair is prepared with its accounts and budget kind closed, the amount open.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<grids::SprGridAnyDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // The window's own OK; without one it is left, and the checks below fail.
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            if (b->text().trimmed() == "ОК") {
                b->click();
                return;
            }
        }
        d->reject();
    });
    w.cmdTwoRecords->click();
    ASSERT_TRUE(form.panelOpen());
    // No row is selected by the test, so OK takes the one the chooser opens on: the asset pair,
    // with debit 101 11 310. The amount 900 comes from the operation entered at the start.
    EXPECT_EQ(form.panel.schd, "101 11 310");
    EXPECT_EQ(form.panel.sumop, Money::fromWhole(900));
    // The list's type is written out because the controls are of different classes, and a braced
    // list of mixed pointers has no common type to deduce.
    for (QWidget* closed : std::initializer_list<QWidget*>{w.Cls_text_schD, w.Cls_text_schK,
                                                           w.txtVidb, w.txtDkd, w.cmdTwoRecords}) {
        EXPECT_FALSE(closed->isEnabled());
    }
    EXPECT_TRUE(w.txtSum->isEnabled());
    EXPECT_TRUE(w.cmdLinkToDok->isEnabled());
    w.cmdProvCancel->click();
    EXPECT_TRUE(form.lists().lines(0).empty());
    // A new operation afterwards has its accounts open again.
    w.cmdDokNew->click();
    EXPECT_TRUE(w.Cls_text_schD->isEnabled());
    w.cmdProvCancel->click();

    // The copy opens the panel as a new operation, not as an edit of the one it was made from.
    // While it is open, the two commands that start from a listed operation are off.
    w.cmdProvCopy->click();
    EXPECT_TRUE(form.panelOpen());
    EXPECT_TRUE(form.fl_NewProv);
    EXPECT_FALSE(w.cmdTwoRecords->isEnabled());
    EXPECT_FALSE(w.cmdProvCopy->isEnabled());
    EXPECT_TRUE(w.cmdLinkToDok->isEnabled());
    w.cmdProvCancel->click();

    // The contract is put straight into the header, without its box, so the zero can only come
    // from the double click on the label.
    form.header.c_dogovor = 9;
    QTest::mouseDClick(w.lblDogovor1, Qt::LeftButton);
    EXPECT_EQ(form.header.c_dogovor, 0);
}

TEST_F(EditorShortcuts, TheVariantButtonRunsThePairRulesForTheNewVariant) {
    // The flag is set before the form is created and the account typed, so that every reading of
    // the chart in this test finds it.
    ASSERT_TRUE(
        db->exec(u"UPDATE schetab SET andop_r = 1 WHERE fl_year = 2024 AND sch = '205 21 560'"));
    pair("205 21 560", "401 10 121");
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.cmdDokNew->click();
    type(w.Cls_text_schD, "205 21 560");
    type(w.Cls_text_schK, "401 10 121");
    // The starting variant is asserted, since one click moves from Д to Р and the checks after it
    // mean nothing from another start. A disabled button would ignore the click, hence the second
    // assertion.
    ASSERT_EQ(w.Cls_text_dohD->get_variant(), "Д");
    ASSERT_TRUE(w.Cls_text_dohD->cmdVariant->isEnabled());
    w.Cls_text_dohD->cmdVariant->click();
    EXPECT_EQ(w.Cls_text_dohD->get_variant(), "Р");
    // The panel must follow the control's variant: the operation is saved from the panel, and the
    // pair rules checked below depend on the new side.
    EXPECT_EQ(form.panel.andopd, "Р");
    // An expenditure side opens the expense classification.
    EXPECT_TRUE(form.pairState.expenseOpen);
    EXPECT_TRUE(form.open.article);
}

// Adds three contracts with one counterparty, two of organisation 5 and one of organisation 6. The
// foreign one is there to be left out of the list, and the keys 3 and 4 are the ones the tests
// store and look for.
class DocumentContract : public EditorShortcuts {
protected:
    void SetUp() override {
        EditorShortcuts::SetUp();
        ASSERT_TRUE(db->insert(u"spanalb",
                               {{"c_tab", 1}, {"kod", "03"}, {"im", "Контрагенты"}, {"c_org", 5}}));
        // The rows are inserted from parent to child: this one names the book above by its key 1,
        // and the contracts below name this one by its key 10.
        ASSERT_TRUE(db->insert(
            u"analb", {{"c_tab", 10}, {"c_an", 1}, {"kodan", "0001"}, {"im", "ООО Ромашка"}}));
        struct Contract {
            int c_tab;
            int c_org;
            const char* name;
        };
        for (const Contract& c :
             {Contract{3, 5, "Аренда зала"}, Contract{4, 5, "Связь"}, Contract{7, 6, "Чужой"}}) {
            ASSERT_TRUE(db->insert(u"table_dogovors", {{"c_tab", c.c_tab},
                                                       {"c_org", c.c_org},
                                                       {"c_analb", 10},
                                                       {"ob_num", QString("%1/24").arg(c.c_tab)},
                                                       {"ob_name", c.name}}));
        }
    }

    // A document of one operation written with the given contract; its counter.
    std::int64_t written(std::int64_t contract) {
        test::ScriptedAnswers answers;
        form_enteroper form(*session);
        // EXPECT is used instead of ASSERT because googletest's ASSERT macros return without a
        // value and so do not compile in a function that returns one.
        EXPECT_TRUE(form.Init());
        form.header.koddok = "01";
        form.header.numdok = "31";
        form.header.c_dogovor = contract;
        enter(form, test::posting("201 11 510", "401 10 172", 4));
        answers.expect("Записать документ ?", ui::kAnswerYes);
        EXPECT_TRUE(form.cmdDokSave());
        return form.result().m_return_value;
    }

    // Reads the contract from the documents table, past the form and the window, so it shows what
    // was really written.
    std::int64_t stored(std::int64_t counter) {
        return db->scalar(u"SELECT c_dogovor FROM documents WHERE counter = ?", {counter})
            ->integer();
    }

    // Writes the document open in the window.
    void save(EnterOperDialog& w) {
        test::ScriptedAnswers answers;
        answers.expect("Записать документ ?", ui::kAnswerYes);
        w.cmdDokSave->click();
        // Exactly one message may appear, the question itself; a warning on the way to the save
        // would make it two.
        EXPECT_TRUE(answers.shown().size() == 1);
    }
};

TEST_F(DocumentContract, IsShownWhenReadAndTheListLeftWithEscKeepsIt) {
    const std::int64_t counter = written(3);
    ASSERT_EQ(stored(counter), 3);
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init(counter));
    EnterOperDialog w(form, *session);
    EXPECT_EQ(w.Cls_txt_spr_dogovor1->key(), 3);
    EXPECT_EQ(w.Cls_txt_spr_dogovor1->get_im(), "Аренда зала");
    // Click focus takes the box out of the Tab order, while the mouse can still reach it.
    EXPECT_EQ(w.Cls_txt_spr_dogovor1->Cls_txt_spr1->Base_text1->focusPolicy(), Qt::ClickFocus);
    shoot(&w, "contract-editor");

    // The program's own list: the organisation's contracts only.
    int rows = -1;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<grids::SprGridAnyDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        caption = d->windowTitle();
        rows = d->grid()->model()->rowCount();
        shoot(d, "contracts");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Blocks until the timer's function has closed the list, so the caption and the row count are
    // already filled in on the next lines. Contracts 3 and 4 make the two rows; 7 belongs to
    // organisation 6.
    w.Cls_txt_spr_dogovor1->Cls_txt_spr1->Base_button1->click();
    EXPECT_EQ(caption.trimmed(), "Договора");
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(w.Cls_txt_spr_dogovor1->key(), 3);
    EXPECT_EQ(w.Cls_txt_spr_dogovor1->get_im(), "Аренда зала");
    // Saving after Esc shows that the key itself survived the cancelled list, and not merely the
    // name in the box.
    save(w);
    EXPECT_EQ(stored(counter), 3);
}

TEST_F(DocumentContract, AChosenContractIsStoredAndEitherLabelStoresNone) {
    const std::int64_t counter = written(0);
    // Each pass must begin with no contract: the first does because the document was written with
    // 0, the second because the first ended by storing 0. A failure in the first pass can
    // therefore bring down the second.
    for (int label = 0; label < 2; ++label) {
        SCOPED_TRACE(label);
        {
            test::ScriptedAnswers answers;
            form_enteroper form(*session);
            ASSERT_TRUE(form.Init(counter));
            EnterOperDialog w(form, *session);
            EXPECT_EQ(w.Cls_txt_spr_dogovor1->key(), 0);
            EXPECT_EQ(w.Cls_txt_spr_dogovor1->get_im(), "");
            // The list is answered with key 4 directly; the name "Связь" then has to be found by
            // the control from that key.
            w.chooseRecord = [](const controls::RecordLookupRequest&) -> std::optional<db::Value> {
                return db::Value(4);
            };
            w.Cls_txt_spr_dogovor1->Cls_txt_spr1->Base_button1->click();
            EXPECT_EQ(w.Cls_txt_spr_dogovor1->get_im(), "Связь");
            save(w);
        }
        // The block above has ended, so its window and form are gone before the document is opened
        // a second time.
        EXPECT_EQ(stored(counter), 4);

        test::ScriptedAnswers answers;
        form_enteroper form(*session);
        ASSERT_TRUE(form.Init(counter));
        EnterOperDialog w(form, *session);
        // The contract must have been read back before the double click, otherwise the empty box
        // after it would prove nothing.
        ASSERT_EQ(w.Cls_txt_spr_dogovor1->get_im(), "Связь");
        QTest::mouseDClick(label == 0 ? w.lblDogovor1 : w.lblDogovor2, Qt::LeftButton);
        EXPECT_EQ(w.Cls_txt_spr_dogovor1->key(), 0);
        EXPECT_EQ(w.Cls_txt_spr_dogovor1->get_im(), "");
        save(w);
        EXPECT_EQ(stored(counter), 0);
    }
}

}  // namespace
