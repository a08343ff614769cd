#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Plan rows: allocations and obligation limits with their dated amendments.
void addBudgetTables(db::Catalog& c) {
    // Allocations per organisation, year, budget kind and plan kind `fl_what` ("D", "R", "I").
    c.add({"budb",
           {
               Auto("c_tab"),        I("tmp_c_tab"),  D("data"),        C("podrazd", 10),
               C("razdel", 27),      C("cstat", 10),  C("vrash", 4),    C("stat", 4),
               C("statadm", 3),      I("c_org"),      C("vidb", 1),     B("sum1", 2),
               B("sum2", 2),         B("sum3", 2),    B("sum4", 2),     C("fl_what", 1),
               C("fl_dec", 1),       C("statan", 10), C("statan2", 10), C("statan3", 10),
               C("statdop", 20),     C("koran", 30),  C("koran2", 30),  C("koran3", 30),
               I("id_means").null(), B("month1", 2),  B("month2", 2),   B("month3", 2),
               B("month4", 2),       B("month5", 2),  B("month6", 2),   B("month7", 2),
               B("month8", 2),       B("month9", 2),  B("month10", 2),  B("month11", 2),
               B("month12", 2),      B("year1", 2),   B("year2", 2),    B("year3", 2),
               B("year4", 2),
           },
           {}});
    // Obligation limits: kept like the allocations; `id_means` refuses null here.
    c.add(
        {"limb",
         {
             Auto("c_tab"),    I("tmp_c_tab"),  D("data"),       C("podrazd", 10), C("razdel", 27),
             C("cstat", 10),   C("vrash", 4),   C("stat", 4),    C("statadm", 3),  I("c_org"),
             C("vidb", 1),     B("sum1", 2),    B("sum2", 2),    B("sum3", 2),     B("sum4", 2),
             C("fl_what", 1),  C("fl_dec", 1),  C("statan", 10), C("statan2", 10), C("statan3", 10),
             C("statdop", 20), C("koran", 30),  C("koran2", 30), C("koran3", 30),  I("id_means"),
             B("month1", 2),   B("month2", 2),  B("month3", 2),  B("month4", 2),   B("month5", 2),
             B("month6", 2),   B("month7", 2),  B("month8", 2),  B("month9", 2),   B("month10", 2),
             B("month11", 2),  B("month12", 2), B("year1", 2),   B("year2", 2),    B("year3", 2),
             B("year4", 2),
         },
         {}});
    c.add({"budb_history",
           {
               Auto("c_tab"),
               I("c_budb"),
               D("date_oper"),
               D("date_izm"),
               C("field_izm", 4),
               B("sum_izm", 2),
           },
           {}});
    c.add({"limb_history",
           {
               Auto("c_tab"),
               I("c_budb"),
               D("date_oper"),
               D("date_izm"),
               C("field_izm", 4),
               B("sum_izm", 2),
           },
           {}});
}

}  // namespace vorn::shell::schema
