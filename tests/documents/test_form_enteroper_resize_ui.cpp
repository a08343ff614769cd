// The editor's window as it changes size: the operation list takes all the width and height
// that the window gains, the totals and the commands keep their distance from the right edge,
// and the content box grows with the width.

#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::documents;

namespace {

class EditorResize : public test::EditorDatabase {};

TEST_F(EditorResize, TheListTakesWhatTheWindowGainsAndTheRightSideStaysInPlace) {
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.resize(1500, 760);
    QApplication::processEvents();
    auto fromRight = [&w](QWidget* child) {
        return w.width() - child->mapTo(&w, QPoint(child->width(), 0)).x();
    };
    const QSize grid = w.grdProv->size();
    const int totals = w.lstSumDok->width();
    const int save = fromRight(w.cmdDokSave);
    const int sum = fromRight(w.txtSumDok);
    const int content = w.txtSoder->width();

    w.resize(1700, 860);
    QApplication::processEvents();
    EXPECT_EQ(w.grdProv->width(), grid.width() + 200);
    EXPECT_EQ(w.grdProv->height(), grid.height() + 100);
    EXPECT_EQ(w.lstSumDok->width(), totals);
    EXPECT_EQ(fromRight(w.cmdDokSave), save);
    EXPECT_EQ(fromRight(w.txtSumDok), sum);
    EXPECT_EQ(w.txtSoder->width(), content + 200);
}

}  // namespace
