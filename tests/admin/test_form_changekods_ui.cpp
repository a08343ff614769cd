// The window of the global code replacement: its start, the radio groups with their masks and
// fills, and a replacement run from its boxes.

#include "admin/corrections/form_changekods_ui.h"
#include "admin_test.h"
#include "ui/controls/record_pickers_ui.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vorn::admin::corrections {
namespace {

class ChangeKodsWindowTest : public test::AdminTest {};

// The last check reads operab with no condition, so operab and documents are emptied first and the
// row added later is the one it can find. The organisation is set before the window is built, and
// the added document carries the same number, 5.
TEST_F(ChangeKodsWindowTest, TheGroupsWorkAsRadioButtonsAndTheBoxesRunTheReplacement) {
    session->pub.m_kodorg = 5;
    ASSERT_TRUE(db->exec(u"DELETE FROM operab"));
    ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
    ChangeKodsWindow window(std::make_unique<form_changekods>(*session), *session);
    window.show();
    EXPECT_TRUE(window.codeKind(0)->isChecked());
    EXPECT_EQ(window.txtKod1->inputMask(), window.txtKod2->inputMask());
    EXPECT_TRUE(window.adminKind(0)->isChecked());
    EXPECT_EQ(window.txtKodAdmNew->text(), session->oorg.GetCur_kodadm());
    EXPECT_FALSE(window.cls_txt_spr_enum_old->isVisible());
    EXPECT_FALSE(window.chkPlan->isChecked());

    // A kind stays ticked when clicked again; the other kinds are cleared.
    window.codeKind(2)->click();
    window.codeKind(2)->click();
    EXPECT_TRUE(window.codeKind(2)->isChecked());
    EXPECT_FALSE(window.codeKind(0)->isChecked());
    window.adminKind(3)->click();
    EXPECT_TRUE(window.cls_txt_spr_enum_old->isVisible());
    EXPECT_TRUE(window.lblMeansType->isVisible());
    EXPECT_FALSE(window.txtKodAdmNew->isVisible());
    EXPECT_TRUE(window.txtKodAdmOld->isVisible());
    window.adminKind(2)->click();
    EXPECT_FALSE(window.cls_txt_spr_enum_old->isVisible());
    EXPECT_EQ(window.txtKodAdmNew->text(), session->oorg.GetCur_statadm());
    // A directory named in VORN_SHOT gets a picture of the window; with the variable unset or
    // empty the test runs on without it.
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        window.grab().save(QString::fromLocal8Bit(to) + "/form_changekods.png");
    }

    // No code has been typed by the test yet, so the command must end in this one message and ask
    // nothing.
    answers.expect(kNoCode);
    window.Command2->click();
    EXPECT_TRUE(answers.finished());

    window.Cls_daterange1->set_date1(QDate(2024, 2, 1));
    window.Cls_daterange1->set_date2(QDate(2024, 2, 29));
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"datdok", QDate(2024, 2, 5)},
                                          {"numdok", "1"}}));
    // The row takes the budget kind the window itself shows, or "1" when it shows none. Line by
    // line the replacement follows the chosen kinds, so the check after the run makes sure this
    // kind was among them.
    const QString kind = window.Cls_vidb1->get_kod();
    // The document's id has to be read before this insert runs, because the new operation then
    // becomes the last inserted row.
    ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()}, {"sumop", 1.0},
                                       {"stat", "211"}, {"vidb", kind.isEmpty() ? "1" : kind}}));
    window.txtKod1->setText("211");
    window.txtKod2->setText("212");
    answers.expect(kReplaceQuestion1, ui::kAnswerYes)
        .expect(kReplaceQuestion2, ui::kAnswerYes)
        .expect(kReplaced);
    window.Command2->click();
    EXPECT_TRUE(answers.finished());
    ASSERT_TRUE(window.Cls_vidb1->getvidbcodes().contains(kind.isEmpty() ? "1" : kind));
    EXPECT_EQ(db->scalar(u"SELECT stat FROM operab")->text(), "212");
}

// A target article pasted longer than its box is refused whole, never replaced by its first
// ten characters; the box of the codes takes that length only while its kind has no mask.
TEST_F(ChangeKodsWindowTest, ATargetArticlePastedTooLongIsRefusedWhole) {
    ChangeKodsWindow window(std::make_unique<form_changekods>(*session), *session);
    window.show();
    window.codeKind(form_changekods::Cstat)->click();
    for (QLineEdit* box : {window.txtCstat, window.txtKod1}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The length matters to the pastes below: the first text has 11 characters and the second
        // is its first ten. A box that cut the paste would hold exactly the second text, so the
        // empty box after the first paste tells refusal from cutting.
        ASSERT_EQ(box->maxLength(), 10);
        box->clear();
        box->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("01100005901"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("0110000590"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("0110000590"));
    }
}

}  // namespace
}  // namespace vorn::admin::corrections
