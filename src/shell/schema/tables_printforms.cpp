#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Print forms of documents, keyed by the document's counter (-1 before it is saved).
void addPrintFormTables(db::Catalog& c) {
    // Named sets of a payment purpose and the tax fields for invoices of an organisation.
    c.add({"table_viddok_sfak_kod",
           {Auto("c_tab"), I("c_org"), C("im", 150), C("nazplat", 254), C("n104", 26),
            C("n105", 12), C("n106", 3), C("n107", 10), C("n108", 15), C("n109", 10), C("n110", 2)},
           {}});
    c.add({"tplat",
           {
               I("counter"),        I("c_org"),
               C("ndp", 6),         D("ddp"),
               B("sumpl", 2),       C("org", 254),  // width open; names and texts take 254
               C("nrs", 20),        C("knrs", 20),
               C("inn", 12),        C("kpp", 15),
               C("imbank", 254),                     // width open; names and texts take 254
               C("mfo", 10),        C("orgp", 254),  // width open; names and texts take 254
               C("nrsp", 20),       C("knrsp", 20),
               C("innp", 12),       C("kppp", 15),
               C("imbankp", 254),                    // width open; names and texts take 254
               C("mfop", 10),       C("lsch", 254),  // width open; names and texts take 254
               C("lschp", 254),                      // width open; names and texts take 254
               I("c_tab_org"),      I("c_tab_orgp"),
               C("vpl", 254),  // width open; names and texts take 254
               C("opl", 2),         D("srok"),
               C("naznplat1", 254), C("naznplat2", 254),  // width open; names and texts take 254
               C("n101", 10),       C("n104", 26),
               C("n105", 12),       C("n106", 10),
               C("n107", 10),       C("n108", 15),
               C("n109", 10),       C("n110", 10),
               C("uin", 20),
           },
           {}});
    c.add(
        {"plpor_sh",
         {
             Auto("c_tab"), C("im", 254),  // width open; names and texts take 254
             C("vpl", 254),                // width open; names and texts take 254
             C("vidpl", 2), C("opl", 2), C("n101", 10), C("n106", 10), C("n110", 10), C("n104", 26),
             C("n105", 12), C("n107", 10), C("n108", 15), C("n109", 10), C("withnul", 1),
             C("naznplat1", 254), C("naznplat2", 254),  // width open; names and texts take 254
         },
         {}});
    // Cash receipt and disbursement orders; they differ in one field.
    c.add({"table_viddok_pko",
           {
               I("counter"),
               C("ndp", 254),  // width open; names and texts take 254
               D("ddp"),
               C("kodstrpodr", 254),  // width open; names and texts take 254
               C("debet", 10),
               C("kodan", 254),  // width open; names and texts take 254
               C("kredit", 10),
               B("sumpl", 2),
               C("kodnaz", 254),  // width open; names and texts take 254
               C("give", 254),    // width open; names and texts take 254
               C("osnov", 255),
               C("pril", 255),
               C("vtomchisle", 255),
               I("c_org"),
           },
           {}});
    c.add({"table_viddok_rko",
           {
               I("counter"),
               C("ndp", 254),  // width open; names and texts take 254
               D("ddp"),
               C("kodstrpodr", 254),  // width open; names and texts take 254
               C("debet", 10),
               C("kodan", 254),  // width open; names and texts take 254
               C("kredit", 10),
               B("sumpl", 2),
               C("kodnaz", 254),  // width open; names and texts take 254
               C("give", 254),    // width open; names and texts take 254
               C("osnov", 255),
               C("pril", 255),
               C("po", 255),
               I("c_org"),
           },
           {}});
    c.add({"desc_sh",
           {
               Auto("c_tab"),
               C("tip", 254),  // width open; names and texts take 254
               C("im", 254),   // width open; names and texts take 254
               C("strdesc", 255),
           },
           {}});
    c.add(
        {"table_viddok_sfak",
         {
             I("counter"),         C("txt06", 254),   // width open; names and texts take 254
             D("txt06_2"),         C("rukdol", 254),  // width open; names and texts take 254
             C("rukfio", 254),                        // width open; names and texts take 254
             C("glavdol", 254),                       // width open; names and texts take 254
             C("glavfio", 254),                       // width open; names and texts take 254
             I("c_tab_org"),       I("c_tab_orgp"),      I("c_tab_gr"),       I("c_tab_grp"),
             C("nazplat", 254),                        // width open; names and texts take 254
             C("prim1", 254),                          // width open; names and texts take 254
             I("c_tab_dog"),       C("numdoks", 254),  // width open; names and texts take 254
             D("datdoks"),         C("numdoka", 254),  // width open; names and texts take 254
             D("datdoka"),         I("c_tab_orgplat"),   I("c_tab_orgzak"),   I("c_tab_orgpol"),
             C("n104", 26).null(), C("n105", 12).null(), C("n106", 3).null(), C("n107", 10).null(),
             C("n108", 15).null(), C("n109", 10).null(), C("n110", 2).null(),
         },
         {}});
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
           {}});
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
