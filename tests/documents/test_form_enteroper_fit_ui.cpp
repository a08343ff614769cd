// The editor's window on a screen of 1280 by 900: it opens at the screen's size less its
// margins, so no line of the window may ask for more (the flags and the commands of the
// operation once stood in one line 1,400 pixels wide, and the window ran off the screen).

#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vorn;
using namespace vorn::documents;

namespace {

class EditorFit : public test::EditorDatabase {};

TEST_F(EditorFit, TheWindowFitsAScreenOf1280By900) {
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    EXPECT_LE(w.minimumSizeHint().width(), 1280 - 26);
    EXPECT_LE(w.minimumSizeHint().height(), 900 - 40);
}

// The analytics of each side show their item's code box and list button whole: squeezed to
// the caption and the kind, the code was cut and the list button stood outside the picker,
// where nothing showed it.
TEST_F(EditorFit, TheAnalyticsShowTheirCodeBoxAndListButton) {
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.resize(1280 - 26, 900 - 40);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (controls::cls_text_an* analytics : {w.Cls_text_anD, w.Cls_text_anK}) {
        const controls::cls_text* member = analytics->Cls_text1;
        EXPECT_LE(member->Base_text1->geometry().right(), analytics->width());
        EXPECT_LE(member->Base_button1->geometry().right(), analytics->width());
    }
}

// The panel after a budget kind is chosen: the names of the accounts, of the article and of
// the kind read whole on their line, and "новая" shows the name of the kind it proposes, not
// of the one entered before. With VORN_SHOT the panel is saved there as a picture.
TEST_F(EditorFit, TheNamesOfThePanelStayWholeAfterABudgetKindIsChosen) {
    storeFirstStartParameters();
    session->oadm.parameter("2011_plan_sch_", "2", 5, 2024);
    ASSERT_TRUE(
        db->exec(u"UPDATE korschb SET kbk_r = 1 "
                 u"WHERE schd = '401 20 226' AND schk = '302 26 730'"));
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.resize(1280 - 26, 900 - 40);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto type = [](QLineEdit* box, const QString& text) {
        box->setText(text);
        emit box->editingFinished();
    };
    auto whole = [](const QLabel* name) {
        const QString text = name->text();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_LE(name->fontMetrics().horizontalAdvance(text), name->width()) << text.toStdString();
    };

    w.cmdDokNew->click();
    type(w.Cls_text_schD->Cls_text1->Base_text1, QStringLiteral("401 20 226"));
    type(w.Cls_text_schK->Cls_text1->Base_text1, QStringLiteral("302 26 730"));
    type(w.txtVidb, QStringLiteral("4"));
    QApplication::processEvents();
    EXPECT_EQ(w.lblVidb->text().trimmed(), "Субсидии на гос.(мун.) задание");
    for (const QLabel* name : std::initializer_list<const QLabel*>{
             w.Cls_text_schD->Cls_text1->Label2, w.Cls_text_schK->Cls_text1->Label2,
             w.Cls_text_ekr1->Cls_text1->Label2, w.lblVidb}) {
        whole(name);
    }
    if (const QByteArray shot = qgetenv("VORN_SHOT"); !shot.isEmpty()) {
        w.grab().save(QString::fromLocal8Bit(shot) + "_kind.png");
    }

    w.cmdProvCancel->click();
    EXPECT_TRUE(w.lblVidb->text().isEmpty());
    w.cmdDokNew->click();
    EXPECT_EQ(w.txtVidb->text(), "1");
    EXPECT_EQ(w.lblVidb->text().trimmed(), "Бюджетная деятельность");
}

}  // namespace
