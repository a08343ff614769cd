#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

namespace {

// Allocations and limits are kept alike: quarter sums, month sums and the sums of the next
// plan years, per organisation, year, budget kind and plan kind `fl_what` ("D", "R", "I").
db::TableDef planRows(const QString& name, bool meansMayBeNull) {
    db::Column means = I("id_means");
    if (meansMayBeNull) {
        means.null();
    }
    db::TableDef t{
        name,
        {Auto("c_tab"),    I("tmp_c_tab"), D("data"),       C("podrazd", 10), C("razdel", 27),
         C("cstat", 10),   C("vrash", 4),  C("stat", 4),    C("statadm", 3),  I("c_org"),
         C("vidb", 1),     B("sum1", 2),   B("sum2", 2),    B("sum3", 2),     B("sum4", 2),
         C("fl_what", 1),  C("fl_dec", 1), C("statan", 10), C("statan2", 10), C("statan3", 10),
         C("statdop", 20), C("koran", 30), C("koran2", 30), C("koran3", 30),  means},
        // A report takes one plan kind of the chosen budget kinds of a year, and then every
        // amount of the row: the index narrows to the rows, which are read whole.
        {{name + QStringLiteral("_org_data"), {"c_org", "data", "fl_what", "vidb"}}}};
    for (int m = 1; m <= 12; ++m) {
        t.columns.push_back(B(QStringLiteral("month%1").arg(m), 2));
    }
    for (int y = 1; y <= 4; ++y) {
        t.columns.push_back(B(QStringLiteral("year%1").arg(y), 2));
    }
    return t;
}

// Dated amendments of a plan row (`c_budb` = its `c_tab`); `field_izm` names the sum. A plan
// as it stood on a date takes off each row's amendments after that date, from the index alone.
db::TableDef amendments(const QString& name) {
    return {name,
            {Auto("c_tab"), I("c_budb"), D("date_oper"), D("date_izm"), C("field_izm", 4),
             B("sum_izm", 2)},
            {{name + QStringLiteral("_row"), {"c_budb", "date_oper", "field_izm", "sum_izm"}}}};
}

}  // namespace

// Plan rows: allocations and obligation limits with their dated amendments.
void addBudgetTables(db::Catalog& c) {
    c.add(planRows("budb", true));
    c.add(planRows("limb", false));  // its layout refuses null everywhere
    c.add(amendments("budb_history"));
    c.add(amendments("limb_history"));
}

}  // namespace vorn::shell::schema
