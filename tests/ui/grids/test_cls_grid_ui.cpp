/*
 * Checks the selection grid, which puts a check box column before the described ones and leaves
 * sorting to whoever holds it. A click on a heading does not reorder the rows; it sends set_order
 * with a column name, and the holder then arranges the grid's model, which the view follows.
 */
#include "ui/grids/cls_grid_ui.h"

#include "ui/grids/grids_test.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using namespace vorn;
using namespace vorn::grids;

namespace {

using SelectionGrid = test::GridFixture;

TEST_F(SelectionGrid, TheMarkIsACheckBoxInEveryRowAndHeadersAskTheHolderToSort) {
    // Marks two rows before the grid is bound; the loop below must find exactly these two boxes
    // checked.
    ASSERT_TRUE(db->exec(u"UPDATE host SET fl_sel = 1 WHERE c_tab IN (2, 5)"));
    cls_grid grid(*db);
    GridDescription columns(4);
    columns[0] = GridColumn::fromCells({"numdok", "Номер", "40"});
    // Given a field but no heading, so section 2 has to show the default caption.
    columns[1] = GridColumn::fromCells({"datdok"});
    columns[2] = GridColumn::fromCells({"im", "Наименование", "150"});
    columns[3] = GridColumn::fromCells({"summa", "Сумма"});
    // The four described columns become sections 1 to 4, behind the mark in section 0, hence a
    // count of 5. The last argument sets the first order, by im.
    ASSERT_TRUE(grid.bind("host", "fl_sel", columns, "im"));
    grid.resize(500, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QAbstractItemModel* m = grid.model();
    EXPECT_EQ(m->columnCount(), 5);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "v");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), cls_grid::kDefaultCaption);
    EXPECT_EQ(grid.columnWidth(3), 150);
    EXPECT_EQ(grid.rowHeight(0), cls_grid::kRowHeight);
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), "100% предоплата_2");  // the host's order
    int checked = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        checked += m->data(m->index(r, 0), Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    EXPECT_EQ(checked, 2);
    EXPECT_EQ(m->data(m->index(0, 3), Qt::BackgroundRole).value<QBrush>().color(), Qt::white);

    QSignalSpy asked(&grid, &cls_grid::set_order);
    QHeaderView* header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(4) + 5, 5));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, 5));
    // Two clicks but one request: the heading of the mark column asks for nothing. Section 4 is
    // reported as "Column5" because these names count from 1.
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.first().first().toString(), "Column5");
    // The holder sorts its cursor; the grid only shows it.
    ASSERT_TRUE(grid.gridModel().arrange("summa", {}));
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), "ООО \"Ромашка\"");
}

}  // namespace
