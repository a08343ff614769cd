// The editor's window on a screen of 1280 by 900: it opens at the screen's size less its
// margins, so no line of the window may ask for more (the flags and the commands of the
// operation once stood in one line 1,400 pixels wide, and the window ran off the screen).

#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"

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

}  // namespace
