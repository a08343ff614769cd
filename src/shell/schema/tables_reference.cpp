#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Reference books: organisations, counterparties, banks, the chart of accounts, analytics,
// subdivisions, budget and document kinds, enumerations, storage places.
void addReferenceTables(db::Catalog& c) {
    // The organisations of the database; `c_tab` is the organisation code.
    c.add({"konfigb",
           {
               Auto("c_tab"),      openText("organ"),     openText("organfull"),
               openText("rukfio"), openText("dolg"),      openText("glavfio"),
               C("glavdolg", 90),  openText("twobuhfio"), openText("kassirfio"),
               openText("adrpr"),  openText("rk"),        openText("imrk"),
               openText("okonh"),  openText("okpo"),      openText("krn"),
               openText("inn"),    openText("kpp"),       C("glava", 3),
               C("kodadm", 3),     C("statadm", 3),       C("istadm", 3),
               L("fl_def"),        L("fl_sel"),
           },
           {}});
    // Analytic kinds of an organisation ("00" none) and their items.
    // The journal names a counterparty by the organisation and kind of its analytics.
    c.add({"spanalb",
           {Auto("c_tab"), C("kod", 2), C("im", 254), I("c_org")},
           {{"spanalb_org_kind", {"c_org", "kod"}}}});
    c.add({"analb",
           {
               Auto("c_tab"),
               I("c_an"),
               C("kodan", 10),
               openText("im"),
               C("okato", 11),
               C("ved", 3),
               C("dolgnost", 100),
               I("c_brek"),
           },
           {{"analb_kind", {"c_an", "kodan"}}}});
    c.add({"table_bank",
           {
               Auto("c_tab"),
               C("kod", 30),
               C("im", 254),
               C("bik", 10),
               C("korsch", 20),
               C("bregion", 60),
               C("okpo", 9),
               C("adress", 150),
               openText("bank_name"),
           },
           {}});
    // Second enumeration table: kinds of contract obligations ("001"), account groups of items
    // ("002").
    c.add({"table_enumerate2",
           {Auto("id"), C("gr", 3), C("kod", 60), C("im", 254), L("fl_def")},
           {}});
    // Journals of operations that accounts and correspondences belong to.
    c.add({"zurnals", {Auto("c_tab"), C("zur", 10), C("im", 254), C("kod", 3)}, {}});
    // Units of measure: `im` is the name items refer to, `kod` the OKEI code.
    c.add({"edizm", {Auto("c_tab"), C("kod", 3), C("im", 20)}, {}});
    // Institutions and enterprises of an organisation; the legal form is a code of group "011".
    c.add({"table_razdel3mui",
           {Auto("c_tab"), I("c_org"), C("im", 254), I("c_forma"), C("adress", 254),
            C("regnum", 50), D("regdate"), C("svedsozd", 254), B("ustfond", 2), B("dolia", 2),
            B("balcena", 2), B("ostcena", 2), I("chisl")},
           {}});
    c.add({"mestxr",
           {
               Auto("c_tab"),
               I("c_org"),
               C("kod", 5),
               openText("im"),
               C("podrazd", 10),
           },
           {}});
    c.add({"mol",
           {
               Auto("c_tab"),
               I("c_xr"),
               C("kodmol", 3),
               openText("im"),
               openText("dolgnost"),
           },
           {}});
    c.add({"table_enumerate",
           {
               Auto("c_tab"),
               C("gr", 3),
               C("kod", 60),
               openText("im"),
               L("fl_def"),
               C("ret_urn", 10),
               L("fl_sel"),
           },
           {}});
    // The additional analytics of postings (koran, koran2, koran3 of operab, ostatb and the
    // plans) and the material groups (groupmat of materspr_dop): one default row each, and the
    // rows marked for the consolidated outputs. Not scoped by organisation or year.
    for (const char* name : {"table_spr_koran", "table_spr_koran2", "table_spr_koran3"}) {
        c.add({name, {C("kod", 30), openText("im"), L("fl_def"), L("fl_sel")}, {}});
    }
    c.add({"table_mater_group", {C("kod", 30), openText("im"), L("fl_def"), L("fl_sel")}, {}});
    // Groups of correspondences (kor_gruppa of korschb): four digits, the first the section.
    c.add({"table_imoperations", {C("kod", 4), openText("im")}, {}});
    // Programme codes of income codes (fl_group set) and of source codes, a default in each.
    c.add({"table_programma",
           {C("kod", 4), openText("im"), L("fl_def"), L("fl_group"), C("ret_urn", 10)},
           {}});
    // Codes of the coded fields 101, 106 and 110 of a payment order, by field (gr_var).
    c.add({"table_plp_kods",
           {C("gr_var", 3), C("kod", 10), C("im", 150), L("fl_def"), C("ret_urn", 10)},
           {}});
    // The additional classification (statdop of postings).
    c.add({"table_stat_dop", {C("kod", 20), openText("im")}, {}});
    c.add({"bankreklist",
           {
               Auto("id"),
               C("name", 60),
               C("name_full", 254),
           },
           {}});
    c.add({"bankrekb",
           {
               Auto("c_tab"),         I("id_list"),        I("tip"),
               C("smallorg", 60),     C("org", 254),       I("id_org"),
               C("orgbankname", 254), I("id_orgbankname"), C("inn", 12),
               C("kpp", 15),          C("nrs", 20),        C("lnrs", 11),
               C("kod_bp", 8),        C("okpo", 8),        C("okato", 11).null(),
               C("adress", 100),      I("c_bank"),         C("mn_ok", 120),
               C("kod_tofk", 4),      C("inn_ok", 12),  // width open; a taxpayer number
               C("rs", 15),                             // width open; a state registration number
               C("no_name", 120),     C("no_inn", 10),     C("no_okato", 11),
               C("prim1", 240),       C("ruk_dolg", 90),   C("ruk_fio", 90),
               C("gb_dolg", 90),      C("gb_fio", 90),     I("org_def"),
               openText("okonh"),     openText("ks"),      openText("ls"),
               openText("org_okpo"),
           },
           {}});
    c.add({"schetab",
           {
               Auto("c_tab"),
               I("fl_year"),
               C("sch", 10),
               openText("imsch"),
               C("an", 2),
               L("andop_d"),
               L("andop_r"),
               L("andop_i"),
               C("andop_def", 1),
               L("is_k"),
               L("is_b"),
               L("is_a"),
               C("zur", 10),  // width open; journal codes such as "8/3"
               L("fl_itog"),
               L("fl_user"),
           },
           {{"schetab_year_sch", {"fl_year", "sch"}}}});
    c.add({"korschb",
           {
               Auto("c_tab"),
               I("fl_year"),
               C("schd", 10),
               C("schk", 10),
               openText("im"),
               openText("dopsch"),
               C("kor_razdel", 1),
               C("kor_gruppa", 4),
               C("zur", 10),  // width open; journal codes such as "8/3"
               openText("listzur"),
               L("is_k"),
               L("is_b"),
               L("is_a"),
               L("kbk_r"),
               L("fl_user"),
           },
           // A pair is one row in its year: lookups by the pair take one row, not the first.
           {{"korschb_year_pair", {"fl_year", "schd", "schk"}, true}}});
    c.add(
        {"sprpodrb",
         {
             Auto("c_tab"),  I("c_org"),     I("fl_year"),         C("kod", 10),    C("org", 150),
             C("cstat", 10), C("vrash", 3),  I("id_means").null(), L("fl_def"),     C("pnorg", 254),
             C("pnsch", 11), C("cKod1", 5),  C("pnorg2", 254),     C("pnsch2", 11), C("cKod2", 5),
             C("cPPP", 3),   C("pnruk", 30), C("pnglb", 30),       C("pninn", 12),  C("pnnmb", 3),
             L("fl_user"),   L("fl_itog"),
         },
         {}});
    c.add({"viddokb",
           {
               C("kod", 2),
               C("viddok", 3),
               C("imdok", 60),
               C("dopkod", 2),
               C("dopkod2", 2),
               C("dopkod3", 2),
               L("repeatnum"),
               C("for", 3),
               L("rsch_en"),
               C("prefix", 8).null(),
           },
           // A document's kind is found by its code, as every listing of documents reads it.
           {{"viddokb_kod", {"kod"}}}});
    c.add({"vidbudb",
           {
               C("vidb", 1),
               C("sign", 3),
               C("im", 30),
               C("ppp", 3),
               C("vbrefer", 1),
               C("vbkass", 1),
               C("prik", 4).null(),
               I("fl_year"),
               L("fl_sel"),
           },
           {}});
    c.add({"table_rsch",
           {
               I("c_org"),
               C("rsch", 20),
               C("typesch", 1),  // width open; one letter
               C("fl_sch", 1),   // width open; one letter
               C("im", 254),
               C("im_org", 254),
               L("fl_def"),
           },
           {}});
}

}  // namespace vorn::shell::schema
