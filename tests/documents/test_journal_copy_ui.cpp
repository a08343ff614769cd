// The copy dialog's window and the journal's copy and picture buttons.
// With VORN_SHOT the dialog is saved there (-one.png, -several.png) and the journal with its
// picture buttons (-journal.png), to be looked at.

#include "documents/form_enterdoc_signature_ui.h"
#include "documents/journal_copy_ui.h"
#include "journal_fixture.h"
#include "shell/forms/form_changedate.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vorn::test {
namespace {

// The fixture stores two documents that differ in what the copy dialog turns on: one has a single
// operation, the other has two.
class CopyWindows : public JournalDatabase {
protected:
    // The base runs first because the lines after it already use the session.
    void SetUp() override {
        JournalDatabase::SetUp();
        // Each parameter is read once with its default, so the windows opened later find the
        // settings they ask for.
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        one = doc(QDate(2024, 3, 5), "21", "7", QStringLiteral("Оплата услуг связи за март"));
        op(one, {"401 20 226", "201 11 610", 1250.5});
        several = doc(QDate(2024, 3, 6), "38", "2", QStringLiteral("Начисление"));
        // Two operations of the same pair, 100 and 20. The dialog is expected to show no amount
        // for them, not their total of 120.
        op(several, {"401 20 226", "302 26 730", 100});
        op(several, {"401 20 226", "302 26 730", 20});
    }

    // Does nothing unless VORN_SHOT is set. The suffix is joined to its value as it stands, so a
    // value of out/copy gives out/copy-one.png. The repaint and the processed events bring the
    // window up to date before it is grabbed.
    void shot(QWidget& w, const char* suffix) {
        if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
            w.repaint();
            QApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(to) + suffix);
        }
    }

    // Counters of the two documents, filled by SetUp. Tests compare them with the journal's
    // current row and with what the editor was given.
    std::int64_t one = 0, several = 0;
};

// The form is initialised with the source and the new number before the dialog is built on it, as
// the first checks after show() already read these values from the boxes.
TEST_F(CopyWindows, OneOperationTheAmountCanBeChangedAndTheCopyCloses) {
    documents::form_enterdoc_signature form(*session);
    form.Init(copySource(one, "8"));
    documents::CopyDocumentDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "");
    EXPECT_EQ(dialog.txtVidDok->text(), "ПП");
    EXPECT_EQ(dialog.txtImVidDok->text(), "Платежное поручение (ф. 0401060)");
    EXPECT_EQ(dialog.txtNumDok->text(), "8");
    EXPECT_EQ(dialog.txtSoder->text(), "Оплата услуг связи за март");
    EXPECT_TRUE(dialog.txtSumop->isEnabled());
    EXPECT_EQ(dialog.txtSumop->money(), Money::fromDouble(1250.5));
    // The kind must not be editable, but either way of achieving that passes: a disabled box or a
    // read-only one.
    EXPECT_FALSE(dialog.txtVidDok->isEnabled() && !dialog.txtVidDok->isReadOnly());
    shot(dialog, "-one.png");
    // 90000 with two decimals is 900.00, the value read back from operab below.
    dialog.txtSumop->setValue(controls::ScaledNumber{90000, 2});
    dialog.txtSoder->setText("Оплата услуг связи за апрель");
    // click() runs the button's handler before it returns, so the result and the new counter can
    // be checked at once.
    dialog.cmdNext->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The optional is filled by a finished copy. The assertion has to stop the test here, because
    // the next line dereferences it.
    ASSERT_TRUE(form.m_tmp_copy_doc_newcounter);
    const std::int64_t copy = *form.m_tmp_copy_doc_newcounter;
    // Text and amount are read from the database by the copy's counter, which shows that the edits
    // reached the stored copy and not just the form.
    EXPECT_EQ(db->scalar(u"SELECT soder FROM documents WHERE counter = ?", {copy})->text(),
              "Оплата услуг связи за апрель");
    EXPECT_EQ(db->scalar(u"SELECT sumop FROM operab WHERE counter = ?", {copy})->real(), 900.0);
}

// With more than one operation there is no single amount to change, so the box is disabled and
// zero and the label beside it carries the note.
TEST_F(CopyWindows, SeveralOperationsLeaveTheAmountDisabledWithTheNote) {
    documents::form_enterdoc_signature form(*session);
    form.Init(copySource(several, "3"));
    documents::CopyDocumentDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.txtSumop->isEnabled());
    EXPECT_EQ(dialog.txtSumop->money(), Money());
    EXPECT_EQ(dialog.txtImSumop->text(),
              QString::fromUtf8(documents::form_enterdoc_signature::kSeveralNote));
    shot(dialog, "-several.png");
}

TEST_F(CopyWindows, AnEmptyNumberKeepsTheDialogOpenAndEscCopiesNothing) {
    ScriptedAnswers answers;
    documents::form_enterdoc_signature form(*session);
    form.Init(copySource(several, "3"));
    documents::CopyDocumentDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Two blanks rather than an empty text: a number made of blanks must be refused as well.
    dialog.txtNumDok->setText("  ");
    // The answer is scripted before the click, since the message appears while click() is still
    // running.
    answers.expect("Номер документа введен неверно.");
    dialog.cmdNext->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.txtNumDok->hasFocus());
    // The number is valid again, so it is Esc and not the refusal that leaves the document
    // uncopied.
    dialog.txtNumDok->setText("4");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(form.m_tmp_copy_doc_newcounter);
    // Still the two documents from SetUp.
    EXPECT_EQ(count("documents"), 2);
}

TEST_F(CopyWindows, AClearedDateKeepsTheDialogOpenOnTheDate) {
    ScriptedAnswers answers;
    documents::form_enterdoc_signature form(*session);
    form.Init(copySource(several, "3"));
    documents::CopyDocumentDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The line edit inside the date control is cleared directly, and the focus is expected back in
    // that same inner box.
    dialog.txtDatDok->BASE_TEXT1->clear();
    answers.expect("Дата должна быть заполнена.");
    dialog.cmdNext->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.txtDatDok->BASE_TEXT1->hasFocus());
    EXPECT_FALSE(form.m_tmp_copy_doc_newcounter);
    EXPECT_EQ(count("documents"), 2);
    EXPECT_TRUE(answers.finished());
}

// Adds a journal window whose dialogs and editor are replaced by functions, so a button press runs
// to its end without anyone answering.
class JournalButtons : public CopyWindows {
protected:
    // execDialog is called in place of showing the copy dialog modally and returns its result. The
    // checks in here are EXPECT because ASSERT needs a function returning void.
    std::unique_ptr<documents::JournalWindow> window(std::function<int(QDialog&)> execDialog) {
        auto form = std::make_unique<documents::form_enterdoc_new>(*session);
        EXPECT_TRUE(form->Init());
        // Stands in for the document editor and records what it was asked to open. It captures the
        // fixture, so the window must not outlive the test; each test keeps it in a local pointer.
        form->editor = [this](std::int64_t counter) {
            edited.push_back(counter);
            return std::int64_t(0);
        };
        // The window takes ownership of the form here, so the editor has to be replaced before
        // this line.
        auto w = std::make_unique<documents::JournalWindow>(std::move(form), *session,
                                                            [](QPoint) { return false; });
        documents::hookJournalCopy(*w, *session, std::move(execDialog));
        w->resize(1200, 700);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // Puts the journal on a document. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void stand(documents::JournalWindow& w, std::int64_t counter) {
        w.showLoaded(counter);
        ASSERT_EQ(w.currentCounter(), counter);
    }

    // Counters handed to the editor, in the order of the calls. The add button passes 0, the edit
    // button the current document.
    std::vector<std::int64_t> edited;
};

TEST_F(JournalButtons, CopyOpensTheEditorOnTheCopyAndComesBackToTheSource) {
    auto w = window([](QDialog& d) {
        // The cast holds because the copy button is the only one this test presses.
        auto& dialog = static_cast<documents::CopyDocumentDialog&>(d);
        EXPECT_EQ(dialog.txtNumDok->text(), "3");  // kind "38" of the year: "2" is the largest
        dialog.cmdNext->click();
        return dialog.result();
    });
    EXPECT_TRUE(w->cmdCopy->isEnabled());
    EXPECT_FALSE(w->cmdReestr->isEnabled());  // its dialog comes with the payment files
    stand(*w, several);
    w->cmdCopy->click();
    // Exactly one call, checked fatally because edited[0] is read next.
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(db->scalar(u"SELECT numdok FROM documents WHERE counter = ?", {edited[0]})->text(),
              "3");
    // The editor was opened on the copy, yet the journal must stand on the source again
    // afterwards.
    EXPECT_EQ(w->currentCounter(), several);
}

// A rejected dialog leaves no new counter, so there is nothing to open and the number of documents
// stays at two.
TEST_F(JournalButtons, ADialogClosedWithoutACopyOpensNoEditor) {
    auto w = window([](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    });
    stand(*w, one);
    w->cmdCopy->click();
    EXPECT_TRUE(edited.empty());
    EXPECT_EQ(count("documents"), 2);
}

TEST_F(JournalButtons, ThePictureButtonsPressAddAndEditAndTheMenuTurnsThePostings) {
    // The pictures as the build lays them out beside the program.
    const QString grafic = QStringLiteral(TEMPLATES_DIR "/../grafic/");
    // The pictures are put in place before the window is built, because the icons are checked as
    // soon as it is up.
    for (const char* picture : {"wizbmps/wznew.xpm", "wizbmps/wzedit.xpm", "rxm/Invert.xpm"}) {
        ASSERT_TRUE(test::writeFile(prog.file(QStringLiteral("grafic/") + picture),
                                    test::readFile(grafic + picture)))
            << picture;
    }
    auto w = window([](QDialog&) { return int(QDialog::Rejected); });
    QToolButton* add = w->cmdNewPic;
    QToolButton* edit = w->cmdEditPic;
    ASSERT_TRUE(add && edit);
    EXPECT_TRUE(add->isVisible());
    EXPECT_FALSE(add->icon().isNull());
    EXPECT_FALSE(edit->icon().isNull());
    // In the command column, each beside its captioned button.
    EXPECT_EQ(add->parentWidget(), w->cmdNew->parentWidget());
    // geometry() is relative to the parent, so these comparisons mean something only because both
    // buttons share one, as checked above.
    EXPECT_LT(add->geometry().right(), w->cmdNew->geometry().left());
    EXPECT_LT(add->geometry().top(), edit->geometry().top());
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    shot(*w, "-journal.png");
    stand(*w, one);
    add->click();
    edit->click();
    EXPECT_EQ(edited, (std::vector<std::int64_t>{0, one}));

    QMenu* menu = documents::cmdEditPicMenu(*w);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "   Перевернуть проводки в Документе");
    EXPECT_FALSE(menu->actions()[0]->icon().isNull());
    ScriptedAnswers answers;
    answers.expect("", ui::kAnswerYes);
    // The operation was 401 20 226 against 201 11 610. After the turn the debit must begin with
    // 201 11; the last group is left out of the comparison.
    menu->actions()[0]->trigger();
    // The credit account is now the debit one.
    EXPECT_TRUE(db->scalar(u"SELECT schd FROM operab WHERE counter = ?", {one})
                    ->text()
                    .startsWith("201 11 "));
}

}  // namespace
}  // namespace vorn::test
