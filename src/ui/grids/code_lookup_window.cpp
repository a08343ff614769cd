#include "ui/grids/code_lookup_window.h"

#include "shell/services/public_vars.h"

namespace vorn::grids {

SprGridParams sprGridParamsFor(const controls::LookupRequest& request,
                               const shell::PublicVars& pub) {
    const controls::CodeBook& b = request.book;
    SprGridParams p;
    p.lValue = request.code;
    p.lField1 = b.save_field1;
    p.lField2 = b.save_field2;
    p.lField3 = b.save_field3;
    p.lTable = b.save_table;
    p.lWhere = b.save_where;
    p.lOrder = b.save_order;
    p.lCaption = b.save_caption;
    p.lNoModify = b.save_nomodify;
    p.lEditFormName = b.save_editformname;
    p.lMaskKod = b.save_maskkod;
    p.lLenghtKod = b.save_lenghtkod.trimmed().toInt();  // empty: the window's own
    p.lStrtranKod = b.save_strtrankod;
    p.lMaskIm = b.save_maskim;
    p.lLenghtIm = b.save_lenghtim.trimmed().toInt();
    p.lTop = request.top;
    p.lLeft = request.left;
    p.lRet_urn = b.save_ret_urn;
    p.lC_Org = b.save_c_org;
    p.lColumnWidth1 = b.save_col_width1;
    p.lColumnWidth2 = b.save_col_width2;
    p.lYear = b.save_year;
    p.m_tmp_an = pub.m_tmp_an;
    p.m_tmp_xr = request.m_tmp_xr;
    p.m_tmp_op = request.m_tmp_op;
    p.m_tmp_gr = request.m_tmp_gr;
    return p;
}

}  // namespace vorn::grids
