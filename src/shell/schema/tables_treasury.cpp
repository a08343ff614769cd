#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Treasury documents: cash expense requests, card cash requests, notices, schedules, registries.
void addTreasuryTables(db::Catalog& c) {
    // The Treasury bodies known to the database, one row per code, and the organisations of
    // the Treasury registries.
    c.add({"FL_TOFK",
           {C("KOD_TOFK_PAY", 4), C("INN_OK_PAY", 12), C("NM_OK_PAY", 254), C("NAME_BUDG", 254)},
           {}});
    c.add({"RF_Org", {Auto("ID"), C("TOFK", 4), C("Name", 254)}, {}});
    // Requests for cash to a payment card, their budget lines and saved headers.
    c.add({"ZN_Docum",
           {Auto("ID"), I("C_Org"), C("NOM_ZN", 16), D("DATE_ZN"), D("DATE_POD"), I("ID_UBP"),
            C("LS", 20), C("Nom_Bo", 19), C("CARD_NUM", 20), C("NAME_V_SR", 1), C("DOL_ISP", 100),
            C("ISP_F", 40), C("ISP_I", 20), C("ISP_O", 30), C("OSN_PLAT", 1), I("ID_Docum")},
           {}});
    c.add({"ZN_D_Table",
           {Auto("ID"), I("ID_Docum"), I("ID_Operab"), C("KBK", 23), C("TYPE_KBK", 2),
            C("ADD_CLASS", 20), C("PURPOSE", 210), B("SUMMA", 2), I("NOTE_ID"), C("KodFin", 1),
            C("KodOrg", 10), C("SchK", 15), C("SchD", 15), C("EClass", 3), C("symbol_kas", 3)},
           {}});
    // The two dates of a saved header are kept as integers.
    c.add({"ZN_Docum_Template",
           {Auto("ID"), I("C_Org"), C("Name", 50), I("iRang"), C("NOM_ZN", 15), I("DATE_ZN"),
            I("DATE_POD"), I("ID_UBP"), C("LS", 20), C("Nom_Bo", 16), C("CARD_NUM", 20),
            C("NAME_V_SR", 1), C("DOL_ISP", 100), C("ISP_F", 40), C("ISP_I", 20), C("ISP_O", 30),
            C("OSN_PLAT", 1)},
           {}});
    // Lines of financing register documents and of payment clarification notices: their
    // registers own the rest of the layout; the target articles are the upgrade's.
    c.add({"RF_DocumTable", {Auto("ID"), I("ID_Docum"), C("statia", 10)}, {}});
    c.add({"UV_DocumTable",
           {Auto("ID"), I("ID_Docum"), C("urstbk_statia", 10), C("urstbk_change_statia", 10)},
           {}});
    c.add({"ZR_Docum",
           {
               Auto("ID"),          I("ID_Docum"),         I("UBP_PAY"),
               I("ID_RCP"),         D("DATE_ISP"),         C("NOM_BO", 19),
               C("TYPE_AP", 1),     C("TYPE", 1),          B("Stavka_NDS", 2),
               B("Sum_NDS", 2),     C("FL_Upd_NDS", 1),    C("ORDER_PL", 1),
               C("VID_PL", 1),      C("KOD_IST_KBK", 1),   C("KOD_INCOME", 1),
               C("PURPOSE", 210),   openText("PURPOSE_2"), C("VID_OSN", 50),
               C("NOM_OSN", 45),    D("DATE_OSN"),         C("OSN", 255),
               C("OSN_PLAT", 1),    I("Mode_Doc"),         openText("PAYSTATUS"),
               C("KDOH", 20),       C("OKATO", 12),        openText("OSN_PL"),
               C("NAL_PER", 10),    C("NOM_DOK", 15),      C("DATE_DOK", 10),
               openText("TYPE_PL"), C("DOL_RUK", 100),     C("NAME_RUK", 50),
               C("DOL_BUH", 100),   C("NAME_BUH", 50),     L("Vne_bud"),
               C("NOM_REESTR", 30), C("VID_REESTR", 2),    C("ID_DOC", 20),
           },
           {}});
    c.add({"ZR_DocumTable",
           {
               Auto("ID"),
               I("ID_ZR_Docum"),
               C("TYPE_KBK_PAY", 2),
               C("KBK_PAY", 23),
               C("ADD_Klass_PAY", 23),
               C("TYPE_KBK_RCP", 2),
               C("KBK_RCP", 23),
               C("ADD_Klass_RCP", 23),
               C("PURPOSE_KBK", 210),
               C("NOTE_KBK", 254),
           },
           {}});
    c.add({"ZR_DocumTableDokumOsn",
           {
               Auto("ID"),
               I("ID_ZR_Docum"),
               C("VID_OSN", 50),
               C("NOM_OSN", 45),
               D("DATE_OSN"),
               C("OSN", 254),
               I("Num_Sort"),
               C("OSN_PLAT", 1),
           },
           {}});
    // Registers of expense schedules, their schedules and the schedules' lines. A schedule's
    // posting is -1 while it has none.
    c.add({"AP_Reestr",
           {Auto("ID"), I("ID_Org"), C("NOM_R_RR", 13), D("DATE_R_RR"), D("DATE_UTV_R_R"),
            I("ID_UBP"), I("ID_GRS"), I("ID_FO"), I("ID_TOFK"), C("KOD_PPP", 3), C("LS_UBP", 20),
            C("NAME_BUD", 254), C("DOL_RUK", 100), C("NAME_RUK", 50), D("DATE_POD_RR"),
            C("DOL_ISP", 100), C("NAME_ISP", 50), C("TEL_ISP", 50), D("DATE_POD_RR_ISP")},
           {}});
    c.add({"AP_Docum",
           {Auto("ID"),         I("ID_Reestr"),     C("NOM_RR", 13),    D("DATE_FORM_RR"),
            D("DATE_UTV"),      C("VID_RR", 1),     I("ID_UBP"),        C("LS_UBP", 20),
            L("RASP_SCH"),      C("NOTE_CODE", 5),  C("NOTE_RR", 254),  C("TYPE_KBK", 2),
            L("Enable_BA"),     L("Enable_LBO"),    L("Enable_POF"),    D("DATE_UTV_BA"),
            D("DATE_UTV_LBO"),  D("DATE_UTV_POF"),  B("SUM_BA_1Y", 2),  B("SUM_BA_2Y", 2),
            B("SUM_BA_3Y", 2),  B("SUM_LBO_1Y", 2), B("SUM_LBO_2Y", 2), B("SUM_LBO_3Y", 2),
            B("SUM_POF_1Y", 2), B("SUM_POF_2Y", 2), B("SUM_POF_3Y", 2), I("ID_PP").byDefault(-1),
            C("NOM_PP", 30),    D("DATE_PP")},
           {{"AP_Docum_reestr", {"ID_Reestr"}}}});
    // Reusable texts of every organisation: 1 the special instructions of expense schedules,
    // 2 the lines of cash-withdrawal requests.
    c.add({"sl_slovar", {Auto("ID"), I("tip"), C("kod", 10), C("opis", 254)}, {}});
    // Saved headers of registers and schedules of an organisation; every date is days from
    // the document's own date, -100 for none.
    c.add({"AP_Reestr_Template",
           {Auto("ID"),        I("ID_Org"),          I("Rang"),         C("NAME", 50),
            C("NOM_R_RR", 13), I("DATE_R_RR"),       I("ID_UBP"),       I("ID_GRS"),
            C("LS_UBP", 20),   C("NAME_BUD", 254),   I("ID_FO"),        C("DOL_RUK", 100),
            C("NAME_RUK", 50), C("DOL_ISP", 100),    C("NAME_ISP", 50), C("TEL_ISP", 50),
            I("DATE_POD_RR"),  I("DATE_POD_RR_ISP"), I("DATE_UTV_R_R"), C("KOD_PPP", 3),
            I("ID_TOFK")},
           {}});
    c.add({"AP_Docum_Template",
           {Auto("ID"),         I("ID_Org"),        I("Rang"),          C("NAME", 50),
            C("NOM_RR", 13),    I("DATE_FORM_RR"),  I("DATE_UTV"),      C("VID_RR", 1),
            I("ID_UBP"),        C("NOTE_RR", 254),  C("NOTE_CODE", 5),  C("TYPE_KBK", 2),
            L("Enable_BA"),     I("DATE_UTV_BA"),   B("SUM_BA_1Y", 2),  B("SUM_BA_2Y", 2),
            B("SUM_BA_3Y", 2),  L("Enable_LBO"),    I("DATE_UTV_LBO"),  B("SUM_LBO_1Y", 2),
            B("SUM_LBO_2Y", 2), B("SUM_LBO_3Y", 2), L("Enable_POF"),    I("DATE_UTV_POF"),
            B("SUM_POF_1Y", 2), B("SUM_POF_2Y", 2), B("SUM_POF_3Y", 2), I("ID_PP"),
            C("NOM_PP", 30),    I("DATE_PP"),       C("LS_UBP", 20),    L("RASP_SCH")},
           {}});
    c.add({"AP_Docum_Table",
           {
               Auto("ID"),
               I("ID_Docum"),
               I("Tip"),
               I("Year"),
               L("Enable"),
               C("KBK", 23),
               C("ADD_KLASS", 22),
               B("SUM_1Y", 2),
               B("SUM_2Y", 2),
               B("SUM_3Y", 2),
               C("NOTE", 254),
               C("Pod_Kod", 10),
           },
           {{"AP_Docum_Table_docum", {"ID_Docum"}}}});
    c.add({"ZV_Docum",
           {
               Auto("ID"),
               I("ID_Org"),
               C("NOM_ZV", 15),
               D("DATE_ZV"),
               I("ID_UBP"),
               C("LS_UBP", 20),
               C("INN_UBP", 10),
               C("KPP_UBP", 9),
               I("ID_GRS"),
               C("GLAVA_GRS", 3),
               I("ID_FO"),
               I("ID_TOFK"),
               D("DATE_POD"),
               C("TYPE_KBK", 2),
               C("KBK", 20),  // width open; as the
                              // recipient's KBK_RCP
               C("VID_S", 1),
               C("OKATO", 11),
               B("SUM_V", 2),
               C("KOD_V", 3),
               B("SUM_R", 2),
               C("SEQ", 1),
               C("VID_PL", 1),
               C("NAZN_PL", 210),
               L("DO_Enable"),
               C("VID_DO", 160),
               C("NOM_DO", 45),
               D("DATE_DO"),
               L("NOM_Enable"),
               C("NOM_DOC", 50),
               D("DATE_DOC"),
               B("SUM_M", 2),
               C("INN", 12),
               C("KPP", 9),
               I("ID_POL"),
               C("INN_POL", 12),
               C("KPP_POL", 9),
               C("OKATO_POL", 11),
               C("LS_POL", 20),
               C("BS_POL", 20),
               C("NAME_BIC", 160),
               C("BIC_BANK", 9),
               C("BS_KS_BANK", 20),
               C("KBK_RCP", 20),
               C("ADD_KLASS", 20),
           },
           {}});
    // Saved headers of cash-withdrawal requests; the three dates are days after the
    // request's own date, -1000 for none.
    c.add({"RF_ZayvkaTemplate",
           {
               Auto("ID"),
               I("ID_Org"),
               C("cNameTemplate", 50),
               I("iRang"),
               C("Vid_PL", 1),
               I("ID_Org_PAY"),
               I("ID_Org_RCP"),
               C("Dol_Dov", 50),
               C("Name_Dov", 50),
               C("Name_Doc", 254),
               C("Nom_Doc", 20),
               C("ORG_Doc", 254),
               D("Date_Doc"),
               C("Name_Ruk", 50),
               C("Dol_Ruk", 50),
               C("Name_Buh", 50),
               C("Dol_Buh", 50),
               C("Comm", 254),
               C("Dol_Isp", 50),
               C("Name_Isp", 50),
               L("Table_Null"),
               C("NAME_BUD", 254),
               I("Delta_DATE_LIM"),
               C("NOM_BO", 16),
               I("Delta_DATE_CHECK_LIM"),
               C("LS_PAY", 20),
               C("GLAVA_GRBS", 3),
               I("Check_Date_Delta"),
           },
           {}});
    // Saved headers of cash expense requests. Each text holds what the request's header
    // holds in the same place (ZR_Docum); the name may be the whole purpose, and the budget
    // code is the lines list's display form. The two dates are days after the request's
    // date, -100 for none.
    c.add({"ZR_Template_Docum",
           {
               Auto("ID"),         I("ID_Org"),         I("Rang"),
               C("NAME", 210),     C("KBK", 50),        I("UBP_PAY"),
               I("ID_RCP"),        I("DATE_ISP"),       C("NOM_BO", 19),
               C("TYPE_AP", 1),    C("TYPE", 1),        B("Stavka_NDS", 2),
               C("ORDER_PL", 1),   C("VID_PL", 1),      C("PURPOSE", 210),
               C("VID_OSN", 50),   C("NOM_OSN", 45),    C("OSN", 255),
               I("DATE_OSN"),      I("Mode_Doc"),       openText("PAYSTATUS"),
               openText("OSN_PL"), openText("TYPE_PL"), C("KDOH", 20),
               C("OKATO", 12),     C("NAL_PER", 10),    C("NOM_DOK", 15),
               C("DATE_DOK", 10),  C("KOD_IST_KBK", 1), C("DOL_RUK", 100),
               C("NAME_RUK", 50),  C("DOL_BUH", 100),   C("NAME_BUH", 50),
           },
           {}});
    c.add({"RF_ZayvkaTable",
           {
               Auto("ID"),
               I("ID_Zayvka"),
               C("Glava", 3),
               C("Razdel", 4),
               C("Statia", 10),
               C("Vid", 3),
               C("EClass", 3),
               B("Sum", 2),
               C("KodFin", 1),
               C("cKodOrg", 10),
               C("AddClass", 20),
               C("SchK", 15),
               C("SchD", 15),
               I("KOD_IST"),
               C("PURPOSE", 210),
               C("NOTE", 254),
               C("CHECK_KAS", 2),
           },
           {}});
}

}  // namespace vorn::shell::schema
