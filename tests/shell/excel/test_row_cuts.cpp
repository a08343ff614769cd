// The cut of row ranges out of a filled sheet: each range counted in the sheet as filled, the
// later ones moved up by the rows the earlier ones took.

#include "shell/excel/row_cuts.h"

#include "excel_fixture.h"
#include "shell/excel/c_export_table_to_excel.h"

namespace vorn::shell {
namespace {

class RowCuts : public test::ExcelTest {
protected:
    // The texts of column A of rows 1 to 5 of the filled check template, kept open.
    std::unique_ptr<CExportTableToExcel> filled() {
        auto e = std::make_unique<CExportTableToExcel>(
            *db, QStringLiteral("t_Проверка шаблона.xlt"), QDate(2024, 3, 5));
        e->SetPath(test::kTemplates + "/", folder.file("out"));
        e->Set_Teg_Param(QStringLiteral("<NOM_RR>"), QStringLiteral("12"));
        e->SelectCursor(QStringLiteral("tmpTable"));
        EXPECT_TRUE(e->ExportToExel(false, true));
        return e;
    }
    static QStringList columnA(CExportTableToExcel& e, int rows) {
        QStringList out;
        for (int r = 1; r <= rows; ++r) {
            out << e.workbook()->sheet(1).content(r, 1);
        }
        return out;
    }
};

TEST_F(RowCuts, LaterRangesFollowTheRowsTheEarlierOnesTook) {
    auto e = filled();
    ASSERT_TRUE(e->workbook());
    const QStringList before = columnA(*e, 5);
    ASSERT_EQ(before[3], "Номер 12");
    ASSERT_TRUE(cutRows(*e, 1, {{1, 1}, {3, 3}}));
    EXPECT_EQ(columnA(*e, 3), (QStringList{before[1], before[3], before[4]}));
}

TEST_F(RowCuts, RangesOutOfOrderOrOnAMissingSheetAreRefused) {
    auto e = filled();
    ASSERT_TRUE(e->workbook());
    const QStringList before = columnA(*e, 5);
    EXPECT_FALSE(cutRows(*e, 1, {{3, 3}, {2, 2}}));
    EXPECT_EQ(columnA(*e, 4), (QStringList{before[0], before[1], before[3], before[4]}))
        << "the cut stops at the range out of order";
    EXPECT_FALSE(cutRows(*e, 1, {{4, 2}}));
    EXPECT_FALSE(cutRows(*e, 9, {{1, 1}}));
    EXPECT_TRUE(cutRows(*e, 1, {}));
}

}  // namespace
}  // namespace vorn::shell
