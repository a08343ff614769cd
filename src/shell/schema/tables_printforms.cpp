#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

namespace {

// Cash receipt and disbursement orders; they differ in one field.
db::TableDef cashOrder(const QString& name, const QString& ownField) {
    return {name,
            {
                I("counter"),
                openText("ndp"),
                D("ddp"),
                openText("kodstrpodr"),
                C("debet", 10),
                openText("kodan"),
                C("kredit", 10),
                B("sumpl", 2),
                openText("kodnaz"),
                openText("give"),
                C("osnov", 255),
                C("pril", 255),
                C(ownField, 255),
                I("c_org"),
            },
            {{name + QStringLiteral("_counter"), {"counter"}}}};
}

}  // namespace

// Print forms of documents, keyed by the document's counter (-1 before it is saved).
void addPrintFormTables(db::Catalog& c) {
    // Named sets of a payment purpose and the tax fields for invoices of an organisation.
    c.add({"table_viddok_sfak_kod",
           {Auto("c_tab"), I("c_org"), C("im", 150), C("nazplat", 254), C("n104", 26),
            C("n105", 12), C("n106", 3), C("n107", 10), C("n108", 15), C("n109", 10), C("n110", 2)},
           {}});
    c.add({"tplat",
           {
               I("counter"),      I("c_org"),          C("ndp", 6),         D("ddp"),
               B("sumpl", 2),     openText("org"),     C("nrs", 20),        C("knrs", 20),
               C("inn", 12),      C("kpp", 15),        openText("imbank"),  C("mfo", 10),
               openText("orgp"),  C("nrsp", 20),       C("knrsp", 20),      C("innp", 12),
               C("kppp", 15),     openText("imbankp"), C("mfop", 10),       openText("lsch"),
               openText("lschp"), I("c_tab_org"),      I("c_tab_orgp"),     openText("vpl"),
               C("opl", 2),       D("srok"),           C("naznplat1", 254), openText("naznplat2"),
               C("n101", 10),     C("n104", 26),       C("n105", 12),       C("n106", 10),
               C("n107", 10),     C("n108", 15),       C("n109", 10),       C("n110", 10),
               C("uin", 20),
           },
           // A document's payment order is found by its key, as a journal reads each posting's
           // purpose.
           {{"tplat_counter", {"counter"}}}});
    c.add({"plpor_sh",
           {
               Auto("c_tab"),
               openText("im"),
               openText("vpl"),
               C("vidpl", 2),
               C("opl", 2),
               C("n101", 10),
               C("n106", 10),
               C("n110", 10),
               C("n104", 26),
               C("n105", 12),
               C("n107", 10),
               C("n108", 15),
               C("n109", 10),
               C("withnul", 1),
               C("naznplat1", 254),
               openText("naznplat2"),
           },
           {}});
    c.add(cashOrder("table_viddok_pko", "vtomchisle"));  // what the amount includes
    c.add(cashOrder("table_viddok_rko", "po"));          // the recipient's identity document
    c.add({"desc_sh",
           {
               Auto("c_tab"),
               openText("tip"),
               openText("im"),
               C("strdesc", 255),
           },
           {}});
    c.add(
        {"table_viddok_sfak",
         {
             I("counter"),         openText("txt06"),    D("txt06_2"),         openText("rukdol"),
             openText("rukfio"),   openText("glavdol"),  openText("glavfio"),  I("c_tab_org"),
             I("c_tab_orgp"),      I("c_tab_gr"),        I("c_tab_grp"),       openText("nazplat"),
             openText("prim1"),    I("c_tab_dog"),       openText("numdoks"),  D("datdoks"),
             openText("numdoka"),  D("datdoka"),         I("c_tab_orgplat"),   I("c_tab_orgzak"),
             I("c_tab_orgpol"),    C("n104", 26).null(), C("n105", 12).null(), C("n106", 3).null(),
             C("n107", 10).null(), C("n108", 15).null(), C("n109", 10).null(), C("n110", 2).null(),
         },
         {{"table_viddok_sfak_counter", {"counter"}}}});
    c.add({"table_viddok_sfak_mat",
           {
               I("counter"),
               C("kod", 6),
               C("im", 254),
               C("edizm", 10),
               B("kolm", 3),
               B("cena", 3),
               I("nal"),
               I("c_usl"),
               B("summ", 2),
           },
           {{"table_viddok_sfak_mat_counter", {"counter"}}}});
    // The header of an advance report (kind "40"); its lines are table_viddok_sfak_mat's.
    c.add({"table_viddok_avans",
           {
               I("counter"),
               I("c_tab_org"),
               openText("im_org2"),
               openText("adr_org2"),
               openText("s_prim"),
           },
           {{"table_viddok_avans_counter", {"counter"}}}});
    c.add({"table_spr_uslugi",
           {
               Auto("c_tab"),
               C("gr", 2),
               C("kod", 6),
               C("im", 254),
               C("edizm", 10),
               I("nal"),
               B("kolm", 3),
               B("cena", 3),
               B("summ", 2),
           },
           {}});
}

}  // namespace vorn::shell::schema
