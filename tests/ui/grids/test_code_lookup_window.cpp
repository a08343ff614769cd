/*
 * Checks how a picker's lookup request is turned into the parameters of the code list window. Most
 * values come from the request and its book; m_tmp_an is taken from the program's public
 * variables.
 */
#include "ui/grids/code_lookup_window.h"

#include "shell/services/public_vars.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

TEST(CodeLookupWindow, APickersBookBecomesTheWindowsParameters) {
    controls::LookupRequest r;
    r.book.save_field1 = "sch";
    r.book.save_field2 = "im";
    r.book.save_field3 = "fl_itog";
    r.book.save_table = "tmp_m_schetab_3";
    // The condition travels as SQL with its arguments apart, so the year must arrive as a bound
    // value and not as part of the text.
    r.book.save_where = {"fl_year = ?", {2024}};
    r.book.save_order = "sch";
    r.book.save_caption = "План счетов";
    r.book.save_nomodify = true;
    r.book.save_maskkod = "999 99 999";
    // Lengths come as text: blanks around the number are ignored, giving 10, and an empty text
    // becomes 0.
    r.book.save_lenghtkod = " 10 ";
    r.book.save_lenghtim = "";
    r.book.save_year = true;
    r.book.save_col_width1 = 80;
    r.code = "401 10";
    r.top = 120;
    r.left = 40;
    shell::PublicVars pub;
    pub.m_tmp_an = "03";
    const grids::SprGridParams p = grids::sprGridParamsFor(r, pub);
    EXPECT_EQ(p.lValue, "401 10");
    EXPECT_EQ(p.lField1, "sch");
    EXPECT_EQ(p.lField3, "fl_itog");
    EXPECT_EQ(p.lTable, "tmp_m_schetab_3");
    EXPECT_EQ(p.lWhere.sql, "fl_year = ?");
    ASSERT_EQ(p.lWhere.args.size(), 1u);
    EXPECT_EQ(p.lWhere.args[0].integer(), 2024);
    EXPECT_EQ(p.lCaption, "План счетов");
    EXPECT_TRUE(p.lNoModify);
    EXPECT_EQ(p.lMaskKod, "999 99 999");
    EXPECT_EQ(p.lLenghtKod, 10);
    EXPECT_EQ(p.lLenghtIm, 0);  // empty: the dialog's own length
    EXPECT_TRUE(p.lYear);
    EXPECT_EQ(p.lColumnWidth1, 80);
    EXPECT_EQ(p.lTop, 120);
    EXPECT_EQ(p.lLeft, 40);
    EXPECT_EQ(p.m_tmp_an, "03");
}

TEST(CodeLookupWindow, APreparedListTellsTheWindowWhatItStandsFor) {
    controls::LookupRequest r;
    r.book.save_table = "tmp_cursor_mol";
    r.m_tmp_xr = "00001";
    r.m_tmp_op = "2";
    r.m_tmp_gr = "106";
    // The public variables are left at their defaults, so the three values checked below can only
    // have come from the request.
    const grids::SprGridParams p = grids::sprGridParamsFor(r, shell::PublicVars{});
    EXPECT_EQ(p.m_tmp_xr, "00001");
    EXPECT_EQ(p.m_tmp_op, "2");
    // Compared as a db::Value, unlike the two plain texts above.
    EXPECT_EQ(p.m_tmp_gr, db::Value("106"));
}

}  // namespace
