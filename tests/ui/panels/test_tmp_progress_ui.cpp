/*
 * Checks that the progress widgets follow their state objects. Tests change a percent or text
 * through state() and then read the child widgets, found by object name, for the resulting text,
 * size and visibility. The window also fits its height to what is shown and remembers that it has
 * been closed. Widgets are shown before visibility is checked, since a child of a hidden window is
 * not visible.
 */
#include "ui/panels/tmp_progress_ui.h"

#include "ui/panels/panels_test.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

#include <gtest/gtest.h>

using namespace vorn::panels;
using vorn::shell::XValue;

namespace {

TEST(ProgressBarWidget, TheStripTakesThePercentShareAndTheLabelLetsTheMouseThrough) {
    m_progress_bar bar;
    bar.resize(200, 20);
    bar.show();
    auto* strip = bar.findChild<QFrame*>("m_Progres");
    auto* label = bar.findChild<QLabel*>("m_Progres_Text");
    ASSERT_TRUE(strip && label);
    EXPECT_EQ(label->text(), "0 %");
    EXPECT_EQ(strip->width(), 0);

    bar.state().m_set_procent(120);
    EXPECT_EQ(label->text(), "100 %");
    EXPECT_EQ(strip->width(), 200);
    bar.state().m_set_procent(25.5);
    // 25.5 percent of 200 pixels is exactly 51; at a width of 100 the share is 25.5 and is cut to
    // 25.
    EXPECT_EQ(strip->width(), 51);
    EXPECT_EQ(strip->height(), 20);
    bar.resize(100, 30);  // the share follows the bar's width
    EXPECT_EQ(strip->width(), 25);
    EXPECT_EQ(strip->height(), 30);
    EXPECT_EQ(label->geometry(), bar.rect());
    // The label covers the whole bar, so without this attribute it would take the mouse events
    // meant for what lies beneath.
    EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(ProgressWindow, TheCaptionFollowsTheBarsAndTheHeightWhatIsShown) {
    tmp_progress w("Выгрузка <P>%", "Справочник кодов");
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    w.showModeless();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Выгрузка 0%");
    auto* second = w.findChild<m_progress_bar*>("m_Progress_2");
    auto* text2 = w.findChild<QLabel*>("m_Label2");
    auto* text1 = w.findChild<QLabel*>("m_Label1");
    ASSERT_TRUE(second && text2 && text1);
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(text1->isVisible());

    w.state().m_set_procent(30);
    EXPECT_EQ(w.windowTitle(), "Выгрузка 30%");
    // Baseline with one bar and the first text shown; the later heights are measured against it.
    const int oneBar = w.height();
    EXPECT_EQ(w.minimumHeight(), w.maximumHeight());  // only the width can change

    w.state().m_set_text_2("Строка 3");
    w.state().m_set_procent(30, 60);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(text2->isVisible());
    EXPECT_EQ(w.windowTitle(), "Выгрузка 30%");
    EXPECT_GT(w.height(), oneBar);

    w.state().m_set_procent(XValue(), 70);
    EXPECT_EQ(w.windowTitle(), "Выгрузка 70%");

    // Giving one percent hides the second bar together with its text, though that text is still
    // set, and the height returns exactly to the baseline.
    w.state().m_set_procent(30);
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(text2->isVisible());
    EXPECT_EQ(w.height(), oneBar);

    // An empty text hides its label and gives up the label's height as well.
    w.state().m_set_text_1("");
    EXPECT_FALSE(text1->isVisible());
    EXPECT_LT(w.height(), oneBar);
}

TEST(ProgressWindow, ALongTextWrapsAndTheHeightFollowsTheWidth) {
    tmp_progress w;
    w.state().m_set_text_1(QString("Длинная строка пояснения ").repeated(8));
    w.showModeless();
    const int wide = w.height();
    // The old height is requested along with the narrowest width, but the text now wraps onto more
    // lines and the window grows past it.
    w.resize(w.minimumWidth(), w.height());
    EXPECT_GT(w.height(), wide);
}

TEST(ProgressWindow, ClosedByTheUserOrItsOpener) {
    tmp_progress byUser;
    byUser.showModeless();
    EXPECT_FALSE(byUser.isClosed());
    byUser.close();  // the close button
    EXPECT_TRUE(byUser.isClosed());
    // Closing is final: a later request to show the window leaves it hidden.
    byUser.showModeless();
    EXPECT_FALSE(byUser.isVisible());

    tmp_progress unseen;
    // Closing counts even for a window that was never shown.
    unseen.closeWindow();
    EXPECT_TRUE(unseen.isClosed());
}

}  // namespace
