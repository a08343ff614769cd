/*
 * Writes a small help folder and checks how the viewer window shows it, from the start page and
 * the window's size to links and switched-off help. The window is built from a form_spravka
 * holding the on/off flag and the program folder, and it creates its browser only when the flag is
 * on. Link clicks are imitated by emitting the browser's anchorClicked signal, so no mouse
 * position is needed.
 */
#include "ui/grids/form_spravka_ui.h"

#include "support/testsupport.h"

#include <QTest>

using namespace vorn;
using namespace vorn::grids;

namespace {

// A program folder with the help's start page, which shows a picture of its own and one
// from the network.
class HelpViewer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::writeFile(prog.file("HELP/spravka_begin.html"),
                                    "<html><body><h1>Начало работы</h1>"
                                    "<img src=\"local.png\"><img src=\"http://example.com/a.png\">"
                                    "<a href=\"second.html\">дальше</a></body></html>"));
        ASSERT_TRUE(test::writeFile(prog.file("HELP/second.html"), "<p>Вторая страница</p>"));
    }
    test::ProgramFolder prog;
};

TEST_F(HelpViewer, ShowsTheStartPageMaximisedUnderItsCaption) {
    form_spravka_window window(form_spravka(true, prog.path()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), " Справка по работе с программой \"Кестро\"");
    ASSERT_NE(window.browser(), nullptr);
    EXPECT_TRUE(window.browser()->toPlainText().contains("Начало работы"));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.browser()->geometry(), window.rect());
    // Back to normal size, the page follows the window.
    window.showNormal();
    window.resize(300, 200);
    // Lets pending events run, so that the layout after leaving the maximised state has settled
    // before the sizes are compared.
    QTest::qWait(0);
    EXPECT_EQ(window.browser()->geometry(), QRect(0, 0, window.width(), window.height()));
}

TEST_F(HelpViewer, FollowsLocalLinksAndLoadsNothingFromTheNetwork) {
    form_spravka_window window(form_spravka(true, prog.path()));
    HelpBrowser* b = window.browser();
    ASSERT_NE(b, nullptr);
    // An invalid variant means the picture was refused, not fetched.
    EXPECT_FALSE(
        b->loadResource(QTextDocument::ImageResource, QUrl("http://example.com/a.png")).isValid());
    // An outside address must leave the start page in place.
    emit b->anchorClicked(QUrl("http://example.com/"));
    EXPECT_TRUE(b->toPlainText().contains("Начало работы"));
    // The relative name has to resolve inside HELP, where the start page lies.
    emit b->anchorClicked(QUrl("second.html"));
    EXPECT_TRUE(b->toPlainText().contains("Вторая страница"));
}

TEST_F(HelpViewer, HelpSwitchedOffOpensAnEmptyWindowAndAMissingPageOpensAllTheSame) {
    form_spravka_window off(form_spravka(false, prog.path()));
    EXPECT_EQ(off.browser(), nullptr);
    EXPECT_FALSE(off.isMaximized());
    // A folder without pages still gets a browser; a null one is kept for help switched off.
    form_spravka_window missing(form_spravka(true, prog.file("nowhere")));
    EXPECT_NE(missing.browser(), nullptr);
}

}  // namespace
