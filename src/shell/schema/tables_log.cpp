#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// The operation log with its copies of the documents, long texts, and the workstations that
// have the database open.
void addLogTables(db::Catalog& c) {
    c.add({"log_main_file",
           {Auto("log_id"), I("c_org"), C("type_oper", 3), D("work_date"), T("sys_date"),
            C("im_comp", 60), I("kod_login")},
           {}});
    c.add({"log_documents",
           {I("log_id"), I("counter"), D("datdok"), C("koddok", 2), C("numdok", 30),
            openText("soder"), C("rsch", 20), I("c_dogovor"), D("datecreate")},
           {{"log_documents_id", {"log_id"}}}});
    c.add({"log_documents_dop",
           {I("log_id"), I("counter"), C("im_comp", 60), openText("rec_insert"),
            openText("rec_update")},
           {{"log_documents_dop_id", {"log_id"}}}});
    // The operation's columns as `operab` has them, in this order.
    c.add({"log_operab",
           {I("log_id"),         I("counter"),       I("id"),
            B("sumop", 2),       C("schd", 10),      C("kspad", 2),
            C("kodad", 10),      C("podrazd", 10),   C("schk", 10),
            C("kspak", 2),       C("kodak", 10),     C("stat", 3),
            C("razdel", 4),      C("cstat", 10),     C("vrash", 3),
            C("vidb", 1),        C("andopd", 1),     C("kodandopd", 27),
            C("andopk", 1),      C("kodandopk", 27), L("backkass"),
            C("statan", 10),     C("statdop", 20),   L("bvisible"),
            C("statan2", 10),    C("statan3", 10),   C("koran", 30),
            C("statadm", 3),     C("statdop2", 20),  C("freeparam1", 30),
            C("freeparam2", 30), C("koran2", 30),    C("koran3", 30),
            I("id_link_op"),     I("id_zr_doc"),     I("id_2"),
            L("back_old_y")},
           {{"log_operab_id", {"log_id"}}}});
    c.add({"log_dvimat",
           {I("log_id"), I("counter"), I("id"), I("c_tab"), C("kodmat", 12), C("kodxr", 5),
            C("kodmol", 3), C("oper", 2), B("kolm", 3), B("summ", 2)},
           {{"log_dvimat_id", {"log_id"}}}});
    // A long text: a head row (`id_root` 0) and continuation rows numbered by `num`, each
    // holding at most 250 characters.
    c.add({"SL_Text", {Auto("id"), I("id_root"), I("num"), C("textfull", 254)}, {}});
    c.add({"table_network", {C("im_comp", 60), T("sys_date"), I("kod_login")}, {}});
}

}  // namespace vorn::shell::schema
