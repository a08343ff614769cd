#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Treasury documents: cash expense requests, card cash requests, notices, schedules, registries.
void addTreasuryTables(db::Catalog& c) {
    // The Treasury bodies known to the database, one row per code, and the organisations of
    // the Treasury registries.
    c.add({"FL_TOFK",
           {C("KOD_TOFK_PAY", 4), C("INN_OK_PAY", 12), C("NM_OK_PAY", 254), C("NAME_BUDG", 255)},
           {{"FL_TOFK_kod", {"KOD_TOFK_PAY"}, true}}});
    c.add({"RF_Org", {Auto("ID"), C("TOFK", 4), C("Name", 254)}, {}});
    // The Treasury values of one account of one organisation, one row per pair.
    c.add({"FL_TOFK_RSCH",
           {C("Rsch", 20), I("ID_Org"), C("KOD_TOFK_PAY", 4), L("VneBud"), C("NameBud", 255),
            C("KodPPP", 3)},
           {{"FL_TOFK_RSCH_rsch", {"Rsch", "ID_Org"}, true}}});
    // Requests for cash to a payment card, their budget lines and saved headers.
    c.add({"ZN_Docum",
           {Auto("ID"), I("C_Org"), C("NOM_ZN", 16), D("DATE_ZN"), D("DATE_POD"), I("ID_UBP"),
            C("LS", 20), C("Nom_Bo", 19), C("CARD_NUM", 20), C("NAME_V_SR", 1), C("DOL_ISP", 100),
            C("ISP_F", 40), C("ISP_I", 20), C("ISP_O", 30), C("OSN_PLAT", 1), I("ID_Docum")},
           {{"ZN_Docum_org_date", {"C_Org", "DATE_ZN"}}}});
    c.add({"ZN_D_Table",
           {Auto("ID"), I("ID_Docum"), I("ID_Operab"), C("KBK", 23), C("TYPE_KBK", 2),
            C("ADD_CLASS", 20), C("PURPOSE", 210), B("SUMMA", 2), I("NOTE_ID"), C("KodFin", 1),
            C("KodOrg", 10), C("SchK", 15), C("SchD", 15), C("EClass", 3), C("symbol_kas", 3)},
           {{"ZN_D_Table_docum", {"ID_Docum"}}}});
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
           // The request of a document, as the day's request file and the editor look it up.
           {{"ZR_Docum_docum", {"ID_Docum"}}}});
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
           {{"ZR_DocumTableDokumOsn_docum", {"ID_ZR_Docum", "Num_Sort"}}}});
    // Registers of expense schedules, their schedules and the schedules' lines. A schedule's
    // posting is -1 while it has none.
    c.add({"AP_Reestr",
           {Auto("ID"), I("ID_Org"), C("NOM_R_RR", 13), D("DATE_R_RR"), D("DATE_UTV_R_R"),
            I("ID_UBP"), I("ID_GRS"), I("ID_FO"), I("ID_TOFK"), C("KOD_PPP", 3), C("LS_UBP", 20),
            C("NAME_BUD", 254), C("DOL_RUK", 100), C("NAME_RUK", 50), D("DATE_POD_RR"),
            C("DOL_ISP", 100), C("NAME_ISP", 50), C("TEL_ISP", 50), D("DATE_POD_RR_ISP")},
           {{"AP_Reestr_org", {"ID_Org", "DATE_R_RR"}}}});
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
               // The expenditure code with a target article of ten characters.
               C("KBK", 23),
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
           {{"ZV_Docum_org", {"ID_Org", "DATE_ZV"}}}});
    // Statements of estimate assignments, their lines of income, expenses and sources, and
    // their saved headers, whose signing date is days after the statement's date (-100 none).
    c.add({"MS_Docum",
           {Auto("ID"), I("ID_Org"), I("GOD_SM"), C("NOM_SM", 13), D("DATE_SM"), C("GLAVA_GRBS", 3),
            I("ID_BP_PBS"), C("LS_PBS", 20), I("ID_TOFK"), B("SUM_OST", 2), C("DOL_ISP", 100),
            C("FIO_ISP", 50), C("TEL_ISP", 50), D("DATE_POD")},
           {{"MS_Docum_org", {"ID_Org", "DATE_SM"}}}});
    c.add({"MS_Docum_Table",
           {Auto("ID"), I("ID_Docum"), C("Tip", 1), C("NOM_NR", 20), C("KOD_IF", 20),
            C("NAME_IF", 100), C("KOD_NI", 20), C("NAME_NI", 100), C("TYPE_KBK_D", 2),
            C("KBK_D", 20), C("POD_KBK", 10), C("PERIOD_TYPE", 2), C("PERIOD", 2), B("SUM_DOH", 2)},
           {{"ms_docum_table_docum", {"ID_Docum", "Tip"}}}});
    c.add({"MS_Docum_Template",
           {Auto("ID"), I("ID_Org"), I("Rang"), C("NAME", 254), I("GOD_SM"), C("NOM_SM", 13),
            C("GLAVA_GRBS", 3), I("ID_BP_PBS"), C("LS_PBS", 20), I("ID_TOFK"), B("SUM_OST", 2),
            C("DOL_ISP", 100), C("FIO_ISP", 50), C("TEL_ISP", 50), I("DATE_POD")},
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
    // Notices on clarifying a payment: the header, its lines of both kinds (a clarified
    // payment document with ID_Docum_Table not above 0, and under it the new details it is to
    // be booked with, holding only what differs) and the saved headers, whose three dates are
    // days from the working date, -100 for none. СNAME_PP begins with the Cyrillic С, as the
    // readers of the delivered databases name it.
    c.add({"UF_Docum",
           {Auto("ID"),         I("ID_Org"),       C("NOM_UF", 15),   D("DATE_UF"),
            I("ID_UBP"),        C("LS_UBP", 20),   I("ID_GRS"),       C("GLAVA_GRS", 3),
            C("NAME_BUD", 254), I("ID_UBP_FO"),    C("LS_FO", 20),    I("ID_TOFK"),
            C("NOM_ZF", 15),    D("DATE_ZF"),      I("ID_PL"),        C("INN_PL", 12),
            C("KPP_PL", 9),     C("BS_PL", 20),    C("PASP", 254),    C("PASP2", 254),
            C("PASP3", 254),    C("DOL_RUK", 100), C("NAME_RUK", 50), C("DOL_ISP", 100),
            C("NAME_ISP", 50),  C("TEL_ISP", 50),  D("DATE_POD"),     C("FUND_SOURCE", 1)},
           {{"UF_Docum_org_date", {"ID_Org", "DATE_UF"}}}});
    c.add({"UF_Docum_Table",
           {Auto("ID"),         I("ID_Docum"),      I("ID_Docum_Table"), I("ID_Doc"),
            C("KOD_DOC", 2),    C("NAME_PP", 160),  C("NOM_PP", 15),     D("DATE_PP"),
            I("ID_PP"),         C("СNAME_PP", 160), C("INN_PP", 12),     C("KPP_PP", 9),
            C("OKATO", 11),     C("LS_UBP", 20),    C("KBK", 23),        C("TYPE_KBK", 2),
            C("ADD_KLASS", 22), B("SUM_PP", 2),     C("PURPOSE", 210),   C("NOM_ZR", 15),
            D("DATE_ZR"),       C("NOTE", 254),     C("FUND_SOURCE", 1)},
           {{"UF_Docum_Table_docum", {"ID_Docum"}}}});
    c.add({"UF_Docum_Template",
           {Auto("ID"),         I("ID_Org"),       I("Rang"),         C("NAME", 254),
            I("DATE_UF"),       I("DATE_ZF"),      I("DATE_POD"),     C("NOM_UF", 15),
            I("ID_UBP"),        C("LS_UBP", 20),   I("ID_GRS"),       C("GLAVA_GRS", 3),
            C("NAME_BUD", 254), I("ID_UBP_FO"),    C("LS_FO", 20),    I("ID_TOFK"),
            C("NOM_ZF", 15),    I("ID_PL"),        C("INN_PL", 12),   C("KPP_PL", 9),
            C("PASP", 254),     C("PASP2", 254),   C("PASP3", 254),   C("BS_PL", 20),
            C("DOL_RUK", 100),  C("NAME_RUK", 50), C("DOL_ISP", 100), C("NAME_ISP", 50),
            C("TEL_ISP", 50)},
           {}});
    // Cash-withdrawal requests; their lines are RF_ZayvkaTable below, or the operations of
    // the posting ID_Doc once posted.
    c.add({"RF_Zayvka",
           {Auto("ID"),         I("ID_Org"),       C("Num_ZVK", 10),    D("Date_ZVK"),
            C("Vid_PL", 1),     I("ID_Org_RCP"),   I("ID_Org_PAY"),     C("LS_PAY", 20),
            C("GLAVA_GRBS", 3), D("Time_PAY"),     C("Check_Ser", 30),  C("Check_Nom", 15),
            D("Check_Date"),    C("Name_Dov", 50), C("Dol_Dov", 50),    C("Name_Doc", 254),
            C("Nom_Doc", 20),   C("ORG_Doc", 254), D("Date_Doc"),       C("Name_Ruk", 50),
            C("Dol_Ruk", 50),   C("Name_Buh", 50), C("Dol_Buh", 50),    C("Name_Isp", 50),
            C("Dol_Isp", 50),   C("Comm", 254),    L("Table_Null"),     C("NAME_BUD", 254),
            D("DATE_LIM"),      C("NOM_BO", 16),   D("DATE_CHECK_LIM"), C("CHECK_KAS", 2),
            I("ID_Doc")},
           {{"RF_Zayvka_org_date", {"ID_Org", "Date_ZVK"}}}});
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
           {{"RF_ZayvkaTable_zayvka", {"ID_Zayvka"}}}});
    // The extras of one operation of a posted request (source of funds, purpose, note, cash
    // plan symbol), at most one row per operation. ID_Operab holds the operation's id_2, which
    // the posting makes equal to its id and which stays when the journal writes the
    // operation anew.
    c.add({"RF_ZayvkaComm",
           {I("ID_Operab"), I("KOD_IST"), C("PURPOSE", 210), C("NOTE", 254), C("CHECK_KAS", 2)},
           {{"RF_ZayvkaComm_operab", {"ID_Operab"}}}});
    // The persons named on cash-withdrawal requests, one row per name and organisation, with
    // how often each was recorded.
    c.add({"RF_Mil",
           {Auto("ID"), I("ID_Org"), C("Name", 50), C("Dol", 50), I("Count"), C("Name_Doc", 254),
            C("Num_Doc", 20), C("Ogr_Doc", 254), D("Date_Doc")},
           {}});
}

}  // namespace vorn::shell::schema
