#include "materials/movement/drilled_lines.h"

namespace vorn::materials {

db::SqlCondition drilledMaterialLines(int kodOrg, const db::SqlCondition& where) {
    db::SqlCondition q;
    q.sql = QStringLiteral(
        "SELECT 0 AS fl_def, o.id AS id, d.datdok, d.koddok, d.numdok, dv.kodmat, m.immat, "
        "dv.kolm, dv.summ, CASE WHEN dv.oper = '20' THEN 'приход' ELSE 'расход' END AS imop, "
        "dv.kodxr, x.im AS imxr, dv.kodmol, l.im AS immol, o.sumop, o.vidb, o.schd, o.schk, "
        "d.soder, o.podrazd, o.koran, o.koran2, o.koran3, coalesce(en.kod, ?) AS meanstype "
        "FROM documents d JOIN operab o ON o.counter = d.counter JOIN dvimat dv ON dv.id = o.id "
        "LEFT JOIN (materspr m JOIN materspr_dop mdop ON mdop.c_mat = m.c_tab) ON m.kod = "
        "dv.kodmat LEFT JOIN (mestxr x JOIN mol l ON l.c_xr = x.c_tab) ON x.c_org = ? AND x.kod "
        "= dv.kodxr AND l.kodmol = dv.kodmol LEFT JOIN table_enumerate en ON en.c_tab = "
        "o.id_means AND en.gr = ?");
    q.args = {QString(60, QLatin1Char(' ')), kodOrg, QStringLiteral("010")};
    if (!where.isEmpty()) {
        q.sql += QStringLiteral(" WHERE ") + where.sql;
        q.args.insert(q.args.end(), where.args.begin(), where.args.end());
    }
    return q;
}

}  // namespace vorn::materials
