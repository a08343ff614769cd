/*
 * Works the pair dialog with real key events and a click on its save button, then reads the stored
 * row. The journal lookup and the picker of second entries are replaced by code that answers at
 * once and records what it was asked for. Debit and credit are typed first, because the picker
 * offers nothing until both are there.
 */
#include "reference/form_sch_kor_edit_kor_ui.h"

#include "reference_fixture.h"
#include "ui/controls/cls_text_sch_ui.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace vorn;
using namespace vorn::reference;

namespace {

// Answers each lookup with journal "6" and notes the table it was asked about, so the test can
// tell that Ctrl+N reached the journal list.
class Journals : public controls::CodeLookup {
public:
    std::optional<QString> choose(const controls::LookupRequest& r) override {
        tables << r.book.save_table;
        return QStringLiteral("6");
    }
    QStringList tables;
};

class CorrespondenceWindow : public test::ReferenceBooks {};

// The list that has the focus takes Ctrl+N and Ctrl+Del; what the lists hold is saved.
TEST_F(CorrespondenceWindow, TheListsTakeTheirKeysAndAreSavedWithThePair) {
    addJournal("6", "Журнал по оплате");
    const auto other = addPair("206 11 560", "302 34 730");
    form_sch_kor_edit_kor form(*session);
    form.Init(0);
    Journals lookup;
    CorrespondenceDialog dialog(form, *session, lookup, std::nullopt);
    QStringList pickedFrom;
    // The dialog passes the name of a table holding the candidates, and it is counted here, during
    // the call. The stored pair shares no side with the typed one, so the count is 1.
    dialog.pickSecondEntry = [&](const QString& cursor, QPoint) -> std::optional<std::int64_t> {
        pickedFrom << QString::number(count(QStringLiteral("SELECT count(*) FROM %1").arg(cursor)));
        return other;
    };
    dialog.show();
    // Key events and focus need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Typed without blanks; the control groups the digits, and the row is saved as "401 20 211".
    QTest::keyClicks(dialog.txtDebit->Cls_text1->Base_text1, "40120211");
    QTest::keyClicks(dialog.txtCredit->Cls_text1->Base_text1, "30211830");
    dialog.lstDop->setFocus();
    QTest::keyClick(dialog.lstDop, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(pickedFrom, QStringList{"1"});
    ASSERT_EQ(dialog.lstDop->rowCount(), 1);
    EXPECT_EQ(dialog.lstDop->item(0, 0)->text(), "  206 11 560  ");
    dialog.lstZur->setFocus();
    QTest::keyClick(dialog.lstZur, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(lookup.tables, QStringList{"zurnals"});
    ASSERT_EQ(dialog.lstZur->rowCount(), 1);
    EXPECT_EQ(dialog.lstZur->item(0, 1)->text(), " Журнал по оплате");
    dialog.lstZur->setCurrentCell(0, 0);
    // Answering No keeps the row, so the journal must still be in listzur after the save.
    answers.expect("Удалить Журнал  \" 6 \"  из списка ?", ui::kAnswerNo);
    QTest::keyClick(dialog.lstZur, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialog.lstZur->rowCount(), 1);
    dialog.cmdSave->click();
    ASSERT_TRUE(form.m_return_value);
    auto r = db->query(u"SELECT schd, schk, dopsch, listzur FROM korschb WHERE c_tab = ?",
                       {*form.m_return_value});
    EXPECT_EQ((*r)[0][0].text(), "401 20 211");
    EXPECT_EQ((*r)[0][1].text(), "302 11 830");
    EXPECT_EQ((*r)[0][2].text(), QString::number(other));
    EXPECT_EQ((*r)[0][3].text(), "6");
}

}  // namespace
