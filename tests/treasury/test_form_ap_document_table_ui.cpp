/*
 * Checks the window laid over the schedule line editor: text put into its boxes must reach the
 * form, the form's recalculated sums must come back into the boxes, and the buttons or Ctrl+S must
 * write or drop the line. A test makes the schedule, then the form, then the window over that
 * form. Results are read from the boxes, from the dialog's result and from the stored rows.
 * Setting text from code does not raise editingFinished, so the tests emit it themselves wherever
 * leaving a box is meant.
 */
#include "treasury/schedules/form_ap_document_table_ui.h"

#include "schedule_fixture.h"
#include "ui/controls/budget_code_ui.h"

#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

class LineWindow : public test::ScheduleDatabase {
protected:
    // The dialog works on the caller's form, which therefore has to outlive it; the tests declare
    // the form first so that it is destroyed last. The arguments must be ones that arguments()
    // accepts, since its result is dereferenced at once.
    std::unique_ptr<ApDocumentTableDialog> window(form_ap_document_table& f,
                                                  const QVariantList& args) {
        f.open(*form_ap_document_table::arguments(args));
        return std::make_unique<ApDocumentTableDialog>(f, *session, nullptr,
                                                       [](QDialog& d) { return d.exec(); });
    }
};

TEST_F(LineWindow, TypedSumsAreCoupledAndFinancingHidesThePlanYears) {
    const auto doc = schedule(reestr("1", QDate(2024, 3, 1)), "1", QDate(2024, 3, 5));
    form_ap_document_table f(*session);
    auto w = window(f, {"901", 1, "31", qlonglong(doc)});
    EXPECT_EQ(w->windowTitle(), "Создание:Строчки таблицы ...");
    EXPECT_FALSE(w->m_kod_bk->m_Tip_KBK->isEnabled());
    // The boxes take a space between thousands and a comma before the kopecks. At 100 % the first
    // plan year repeats 1 200,50, and 50 % of it then gives 600,25 in the second.
    w->m_SUM_1Y->setText("1 200,50");
    emit w->m_SUM_1Y->editingFinished();
    EXPECT_EQ(w->m_SUM_2Y->text(), "1 200,50");
    w->m_R2->setText("50");
    emit w->m_R2->editingFinished();
    EXPECT_EQ(w->m_SUM_3Y->text(), "600,25");
    w->cmdSave->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE SUM_1Y = 1200.5 AND SUM_3Y = "
                    "600.25"),
              1);

    // Kind 3 is financing, which has no plan years. The window is shown first because isVisible()
    // is false for any child of a window that is not.
    form_ap_document_table pof(*session);
    auto financing = window(pof, {"901", 3, "10", qlonglong(doc)});
    financing->show();
    EXPECT_TRUE(financing->m_SUM_1Y->isVisible());
    EXPECT_FALSE(financing->m_SUM_2Y->isVisible());
    EXPECT_FALSE(financing->m_R1->isVisible());
    financing->cmdCancel->click();
    // The first window's save came before, so -1 here is the mark left by cancelling the second.
    EXPECT_EQ(session->pub.G_Return, -1);
}

// A note pasted longer than the line keeps is refused whole, not saved by its start.
TEST_F(LineWindow, ANotePastedLongerThanItsBoxIsRefusedWhole) {
    const auto doc = schedule(reestr("1", QDate(2024, 3, 1)), "1", QDate(2024, 3, 5));
    form_ap_document_table f(*session);
    auto w = window(f, {"901", 1, "31", qlonglong(doc)});
    // One character over the limit leaves the box empty and exactly 254 go in. A QLineEdit's own
    // maximum length would cut the paste and keep its start, so that limit by itself does not give
    // this result.
    QApplication::clipboard()->setText(QString(255, u'ж'));
    QTest::keyClick(w->m_NOTE, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->m_NOTE->text(), "");
    QApplication::clipboard()->setText(QString(254, u'ж'));
    QTest::keyClick(w->m_NOTE, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->m_NOTE->text(), QString(254, u'ж'));
}

TEST_F(LineWindow, AnAmountThatIsNoAmountIsRefused) {
    const auto doc = schedule(reestr("1", QDate(2024, 3, 1)), "1", QDate(2024, 3, 5));
    form_ap_document_table f(*session);
    auto w = window(f, {"901", 1, "10", qlonglong(doc)});
    test::ScriptedAnswers answers;
    answers.expect("");
    // Three digits after the comma are no amount in kopecks. The form keeps its zero and the box
    // goes back to showing it, so the refused text does not stay on the screen.
    w->m_SUM_1Y->setText("12,345");
    emit w->m_SUM_1Y->editingFinished();
    EXPECT_EQ(f.sums[0], Money());
    EXPECT_EQ(w->m_SUM_1Y->text(), "0,00");
}

// Ctrl+S presses the save and leaves the focus in the box typed in: the amount typed there is
// written, and one that is no amount is refused with its message and nothing is written.
TEST_F(LineWindow, CtrlSTakesTheAmountTypedLast) {
    const auto doc = schedule(reestr("1", QDate(2024, 3, 1)), "1", QDate(2024, 3, 5));
    struct Case {
        const char* box;
        const char* typed;
        const char* written;  // SUM_1Y, SUM_2Y, SUM_3Y; nothing when refused
    };
    const Case cases[] = {
        {"m_SUM_1Y", "1 500,00", "1500.00|1500.00|1500.00"},
        {"m_SUM_2Y", "300", "1000.00|300.00|1000.00"},
        {"m_R2", "50", "1000.00|1000.00|500.00"},
        {"m_SUM_1Y", "12,345", nullptr},
    };
    // 1000 is entered and committed first, giving 1000 in all three years at 100 %. The typed
    // value then changes its own part: 300 in the first plan year leaves the other two alone, and
    // 50 % makes the second plan year 500.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // The table is emptied so that a row found after the key press can come from this case
        // alone.
        db->exec(u"DELETE FROM AP_Docum_Table", {});
        // The percentages the case before left are the defaults of the next line.
        for (const char* key : {"AP_R1", "AP_R2"}) {
            session->oorg.SetParamAdmins(key, "100.00", kAllOrganisations);
        }
        form_ap_document_table f(*session);
        auto w = window(f, {"901", 1, "31", qlonglong(doc)});
        w->show();
        // Focus and keyboard shortcuts depend on the window being the active one.
        QApplication::setActiveWindow(w.get());
        w->m_SUM_1Y->setFocus();
        w->m_SUM_1Y->setText("1000");
        emit w->m_SUM_1Y->editingFinished();
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // No editingFinished is emitted for this text, and the focus stays in the box, so the save
        // itself has to collect it.
        box->setText(QString::fromUtf8(c.typed));
        test::ScriptedAnswers answers;
        if (!c.written) {
            answers.expect("");
        }
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        // The refused case must leave the dialog open with no row behind it, not even one holding
        // the 1000 committed earlier.
        if (!c.written) {
            EXPECT_TRUE(answers.finished());
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 0);
            continue;
        }
        EXPECT_EQ(w->result(), QDialog::Accepted);
        // SQLite formats the three sums with two decimals into one string, which lets a case state
        // its expected row as plain text.
        const auto rows = db->query(
            u"SELECT printf('%.2f|%.2f|%.2f', SUM_1Y, SUM_2Y, SUM_3Y) FROM AP_Docum_Table", {});
        ASSERT_TRUE(rows && rows->size() == 1u);
        EXPECT_EQ((*rows)[0][0].text(), QString::fromLatin1(c.written));
    }
}

}  // namespace
}  // namespace vorn::treasury
