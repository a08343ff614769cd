#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Items and fixed assets, their movements and opening balances, menus of kindergartens.
void addMaterialTables(db::Catalog& c) {
    // Material lines of an operation (`id`): "20" arrives on the debit side's place and
    // person, "30" leaves the credit side's.
    c.add(
        {"dvimat",
         {Auto("c_tab"), I("counter"), I("id"), C("oper", 2), C("kodmat", 12), B("kolm", 3),
          B("summ", 2), C("kodxr", 5), C("kodmol", 3), I("id_komu"),
          L("fl_tmp")},  // the mark that inverting a posting uses while it swaps kinds
         {{"dvimat_counter", {"counter"}}, {"dvimat_id", {"id"}}, {"dvimat_kodmat", {"kodmat"}}}});
    // Precious-metal content and characteristics of an item (`c_mat` = `materspr`.`c_tab`).
    c.add({"materspr_drag",
           {Auto("c_tab"), I("c_mat"), B("serebro", 6), B("zoloto", 6), B("palladiy", 6),
            B("platina", 6), B("iridiy", 6), B("tantal", 6), B("indiy", 6), B("med", 6),
            B("latun", 6)},
           {}});
    c.add({"materspr_harakt",
           {Auto("c_tab"), I("c_mat"), C("naim_pr", 70), C("objekt", 70), C("dop1", 50),
            C("dop2", 50), C("dop3", 50), C("dop4", 50), C("naim_ob", 50), C("naim_dr", 50),
            C("edizm", 20), C("edizm_kod", 20), B("kolm", 3), C("pdop1", 50), C("pdop2", 50),
            C("pdop3", 50), C("pdop4", 50)},
           {}});
    // Increases of an item's value.
    c.add({"materspr_moderniz",
           {Auto("c_tab"), I("c_mat"), B("sum_up", 2), D("doc_date"), C("doc_name", 100),
            C("doc_num", 20), C("prichina", 200), C("soder", 200)},
           {}});
    // The property-tax base per item, organisation, month and year; no row key.
    c.add({"table_nalog2",
           {I("c_org"),
            I("i_month"),
            I("i_year"),
            C("kodmat", 12),
            C("immat", 150).null(),
            D("datvvod"),
            B("cenapost", 2),
            B("cenaost", 2),
            I("kolm"),
            B("oststoim", 2),
            C("imxr", 30).null(),
            C("immol", 30).null(),
            C("vidb", 1),
            C("sch", 6),
            B("cenaostl", 2),
            B("oststoiml", 2),
            B("cenaost3", 2),
            B("oststoim3", 2),
            B("cenaostd", 2),
            B("oststoimd", 2)},
           {}});
    // Menu requisitions of kindergartens and their product lines.
    c.add({"MenuDokum",
           {Auto("ID"), I("C_org"), C("Numer", 30), D("Date"), openText("Opis"), C("Budjet", 1),
            I("KolDet"), I("id_otkogo"), I("id_komu"), I("ID_Provod")},
           {}});
    c.add({"menu_podrazdelenie", {Auto("id"), openText("name"), C("type", 10)}, {}});
    // Dishes and menus of kindergartens, and waybills: their forms are not described; the
    // tables hold the columns that the rest of the system reads and the upgrade steps.
    c.add({"dishes", {Auto("c_tab"), I("id_dish"), C("kodmat", 12), B("kol_product", 4)}, {}});
    c.add({"dishes_list", {Auto("c_tab"), openText("name"), B("vixod", 4)}, {}});
    c.add({"menu_dishes", {Auto("c_tab"), openText("name"), B("vixod", 4)}, {}});
    c.add(
        {"menu_products", {Auto("c_tab"), I("id_dish"), C("kodmat", 12), B("kol_product", 4)}, {}});
    // A waybill: its number and date, the driver, the odometer at departure and return (km),
    // the fuel in the tank at departure, issued on the way and left at return (litres), and
    // the fuel norm (roadsheets_norm) that the run is held against; the storage place, the
    // responsible person and the budget kind its fuel is written off from, and the document
    // of that write-off (doc_counter, 0 while it is not posted).
    c.add({"roadsheets",
           {Auto("c_tab"), I("c_org"), I("doc_counter"), C("kod_auto", 12), C("kod_fuel", 12),
            C("kodmol_mehanik", 3), I("numer"), D("data"), C("driver", 100), B("sp_begin", 1),
            B("sp_end", 1), B("fuel_begin", 3), B("fuel_in", 3), B("fuel_end", 3),
            I("id_norm"), C("kodxr", 5), C("kodmol", 3), C("vidb", 1)},
           {}});
    // Fuel norms of the waybills, litres per 100 km.
    c.add({"roadsheets_norm", {Auto("c_tab"), openText("im"), B("norm", 2)}, {}});
    // Driving licences of the responsible persons of an organisation.
    c.add({"driver_license",
           {Auto("Id"), I("C_org"), C("Kodmol", 3), C("Ser", 10), C("Number", 10), C("Class", 2),
            D("Date"), C("GIBDD", 100)},
           {}});
    // Depreciation groups of fixed assets (`id` 1 to 10, `materspr_dop2`.`id_gr_amort`); a
    // new database gets the ten groups of the classification of fixed assets.
    c.add({"table_gr_amort", {I("id"), C("im", 254)}, {}});
    c.add({"materspr",
           {
               Auto("c_tab"),
               C("kod", 12),
               C("sch", 6),
               C("numinv", 20),
               C("imma", 70),
               C("immat", 150),
               C("edizm", 20),
               openText("kod_zak"),
               B("cena", 2),
               C("pruch", 1),
               I("c_org"),
               openText("tmp_kod"),
               I("tmp_c_tab"),
           },
           {{"materspr_kod", {"kod"}}}});
    c.add({"materspr_dop",
           {
               I("c_mat"),
               openText("prim1"),
               D("datpost"),
               D("datvvod"),
               D("datizg"),
               openText("groupmat"),
               openText("groupmat2"),
               openText("groupmat3"),
               openText("model"),
               openText("zav_num"),
               openText("im_orgizg"),
               I("katnal").byDefault(0),
               L("sum_uchet"),
               L("bib_fond"),
               L("fl_arenda"),
               C("km_arenda", 254),
               D("dobescen"),
           },
           // The card's further fields, sought by the card.
           {{"materspr_dop_mat", {"c_mat"}}}});
    c.add({"materspr_dop2",
           {
               I("c_mat"),          openText("kodizn"), B("nizn", 6),         D("date_out"),
               openText("okof"),    C("okof3", 20),     I("mes_isp"),         B("oldcena", 2),
               B("oldnizn", 2),  // decimals open; amounts take 2
               C("num_sch", 4),     C("num_all", 4),    I("num_card"),        I("id_gr_amort"),
               I("metod_amort"),    L("group_uchet"),   C("mesto", 100),      openText("naznach"),
               B("kadastrcena", 2), C("svedpost", 150), C("nsvedpost", 20),   C("sved_out", 150),
               C("nsved_out", 20),  C("pravoobl", 150), C("ogranich", 150),   D("ch_date"),
               C("ch_prich", 100),  C("ch_name", 200),  I("auto_norm"),       C("docpr_vid", 100),
               C("docpr_num", 50),  D("docpr_date"),    C("docpr_prim", 150),
           },
           // One row a card, read and rewritten by its card in the runs over every asset.
           {{"materspr_dop2_mat", {"c_mat"}}}});
    c.add({"ostatmat",
           {
               Auto("c_tab"),
               I("c_org"),
               D("datoper"),
               C("kodmat", 12),
               C("kodxr", 5),
               C("kodmol", 3),
               C("vidb", 1),
               C("sch", 10),
               B("kolm", 3),
               B("summ", 2),
               C("koran", 30).null().byDefault(""),
               C("koran2", 30).null().byDefault(""),
               C("koran3", 30).null().byDefault(""),
               I("id_means").null().byDefault(0),
               L("fl_tmp"),
               L("fl_err"),
           },
           {{"ostatmat_org_item", {"c_org", "kodmat"}}}});
    // Movements of items on off-balance accounts: a placement holds the receiving place and
    // person, a removal the giving pair, a move between persons both.
    c.add({"table_mater_zabal",
           {
               Auto("c_tab"),
               I("counter"),
               I("id"),
               C("kodmat", 12),
               B("kolm", 3),
               B("summ", 2),
               C("kodxr", 5),
               C("kodmol", 3),
               C("kodxr2", 5),
               C("kodmol2", 3),
               C("vidb", 1),
               C("sch", 3),
               D("data"),
               I("c_org"),
           },
           {{"table_mater_zabal_counter", {"counter"}}}});
    c.add({"MenuDokumAtrib",
           {
               Auto("ID"),
               I("ID_Menu"),
               C("ID_Kod", 12),
               B("Kol", 4),
               B("Cena", 2),
               openText("Opis"),
           },
           {}});
}

}  // namespace vorn::shell::schema
