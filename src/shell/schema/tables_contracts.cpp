#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Contracts with their financing schedules and budget obligations; powers of attorney.
void addContractTables(db::Catalog& c) {
    c.add({"doveren3",
           {
               Auto("id"),
               I("c_org"),
               C("Nomer_dover", 10),  // width open; six digits are written
               D("date_ot"),
               D("date_do"),
               I("c_tab_org"),
               I("c_tab_orgp"),
               I("id_sotr"),
               openText("vidana"),
               openText("na_poluchenie"),
               openText("document"),
               C("nomer_doc", 50),
               D("date_doc_ot"),
           },
           {}});
    // The goods lines; a power of attorney not yet saved keys its lines with a negative key
    // of the run that enters it.
    c.add({"doveren_naim3",
           {
               Auto("id"),
               I("id_dov"),
               openText("naimenovanie"),
               C("ed_izm", 20),
               B("kol_vo", 3),
           },
           {{"doveren_naim3_dov", {"id_dov"}}}});
    // One row per employee, shared by every power of attorney of that employee.
    c.add({"doveren_passport3",
           {
               I("id_sotr"),
               C("dolgnost", 100),
               C("seria", 10),
               C("nomer", 20),
               D("date_vidachi"),
               C("kem_vidan", 254),
               C("padej_datel", 150),
           },
           {{"doveren_passport3_sotr", {"id_sotr"}}}});
    c.add({"table_dogovors",
           {
               Auto("c_tab"),
               I("c_org"),
               I("c_analb"),
               I("c_brek"),
               I("ob_vid"),
               D("ob_date"),
               C("ob_num", 45),
               B("ob_sum", 2),
               B("ob_avans", 2).null(),
               C("ob_soder", 254),
               C("ob_naznplat", 254),
               I("ob_c_naprd"),
               D("ob_date_begin"),
               D("ob_date_end"),
               C("ob_regnum", 20),
               I("ob_c_gr"),
               C("ob_name", 254),
               C("komment", 254),
               L("sved_bo_flag").null().byDefault(false),
               C("sved_bo_num", 15).null().byDefault(""),
               D("sved_bo_date").null(),
               I("id_oper_bo").byDefault(0),
           },
           {}});
    c.add({"table_dogovors_dop",
           {
               I("c_dogovor"),
               I("c_our_org"),
               I("c_tipsved"),
               C("nameruk", 150),
               C("dolruk", 60).null().byDefault(""),
               I("c_istfin"),
               I("c_naimb"),
               I("c_vidvneb"),
               I("c_sposrazm"),
               I("c_tipizm"),
               D("date_auk"),
               C("docosnk", 254),
               C("docosnnum", 15).null().byDefault(""),
               D("docosndate").null(),
               C("numtorg", 60),
               C("numreestr", 60),
               L("ispoldoc").null().byDefault(false),
               C("numr_br", 30).null().byDefault(""),
               D("date_br").null(),
               B("sum_br", 2).null(),
               C("osn_br", 150).null().byDefault(""),
               L("fl_smp").byDefault(false),
               I("c_vidreestr").null().byDefault(0),
           },
           {}});
    c.add({"table_dogovors_cena",
           {
               Auto("c_tab"),
               I("c_dogovor"),
               I("i_year"),
               C("vidb", 1),
               C("type_kbk", 2).null(),
               C("statadm", 3),
               C("razdel", 4),
               C("cstat", 10),
               C("vrash", 3),
               C("stat", 3),
               C("kbk_ist", 27).null(),
               C("add_klass", 20).null(),
               B("cena", 2),
               C("kod_okp", 15).null(),
               B("kolm", 3).null(),
               C("edizm", 20).null(),
               B("sum_1_year", 2).null(),
               B("sum_2_year", 2).null(),
               B("sum_3_year", 2).null(),
               B("sum_4_year", 2).null(),
               B("sum_5_year", 2).null(),
               B("sum_jan", 2).null(),
               B("sum_feb", 2).null(),
               B("sum_mar", 2).null(),
               B("sum_apr", 2).null(),
               B("sum_may", 2).null(),
               B("sum_jun", 2).null(),
               B("sum_jul", 2).null(),
               B("sum_aug", 2).null(),
               B("sum_sep", 2).null(),
               B("sum_oct", 2).null(),
               B("sum_nov", 2).null(),
               B("sum_dec", 2).null(),
               C("note", 254).null(),
           },
           {}});
    // The goods ("2", an item of materspr) and services ("3", a service of group "00" of
    // table_spr_uslugi) of a contract; the widths are open, these hold either code.
    c.add({"table_dogovors_mat",
           {
               Auto("c_tab"),
               I("c_dogovor"),
               C("gr", 1),
               C("kod", 12),
               C("edizm", 20),
               B("kolm", 3),
               B("summ", 2),
           },
           {}});
}

}  // namespace vorn::shell::schema
