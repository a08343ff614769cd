#pragma once

// The tables that the service tests write, taken from the system's catalog; a table that the
// catalog does not declare yet gets the short layout below, which holds only what the
// services read and write.

#include "platform/db/catalog.h"
#include "shell/schema/schema.h"

namespace vorn::test {

inline db::Catalog serviceCatalog() {
    using namespace db::col;
    db::Catalog c = shell::schema::catalog();
    auto add = [&](const QString& name, std::vector<db::Column> columns) {
        if (!c.find(name)) {
            c.add(db::TableDef{name, std::move(columns), {}});
        }
    };
    auto texts = [](std::vector<db::Column> head, std::initializer_list<const char*> names,
                    int width) {
        for (const char* n : names) {
            head.push_back(C(QString::fromLatin1(n), width));
        }
        return head;
    };
    const std::initializer_list<const char*> operabTexts = {
        "schd",    "kspad",     "kodad",      "podrazd",    "schk",    "kspak",   "kodak",
        "stat",    "razdel",    "cstat",      "vrash",      "vidb",    "andopd",  "kodandopd",
        "andopk",  "kodandopk", "statan",     "statdop",    "statan2", "statan3", "koran",
        "statadm", "statdop2",  "freeparam1", "freeparam2", "koran2",  "koran3"};
    auto operabTail = [](std::vector<db::Column> cols) {
        for (auto* n : {"backkass", "bvisible", "id_link_op", "id_zr_doc", "id_2", "back_old_y",
                        "id_means"}) {
            cols.push_back(I(QString::fromLatin1(n)));
        }
        return cols;
    };
    add("documents", {Auto("counter"), I("c_org"), D("datdok"), D("datecreate"), C("koddok", 2),
                      C("numdok", 10), C("soder", 250), C("rsch", 20), I("c_dogovor")});
    add("operab", operabTail(texts({Auto("id"), I("counter"), B("sumop", 2)}, operabTexts, 20)));
    add("dvimat", {Auto("c_tab"), I("counter"), I("id"), C("kodmat", 12), C("kodxr", 10),
                   C("kodmol", 10), C("oper", 2), B("kolm", 3), B("summ", 2)});
    add("documents_dop", {Auto("c_tab"), I("counter"), C("im_comp", 60), C("rec_insert", 150),
                          C("rec_update", 150)});
    add("log_main_file", {Auto("log_id"), I("c_org"), C("type_oper", 3), D("work_date"),
                          T("sys_date"), C("im_comp", 60), I("kod_login")});
    add("log_documents", {I("log_id"), I("counter"), D("datdok"), C("koddok", 2), C("numdok", 10),
                          C("soder", 250), C("rsch", 20), I("c_dogovor"), D("datecreate")});
    add("log_documents_dop",
        {I("log_id"), I("counter"), C("im_comp", 60), C("rec_insert", 150), C("rec_update", 150)});
    add("log_operab",
        operabTail(texts({I("log_id"), I("counter"), I("id"), B("sumop", 2)}, operabTexts, 20)));
    add("log_dvimat", {I("log_id"), I("counter"), I("id"), I("c_tab"), C("kodmat", 12),
                       C("kodxr", 10), C("kodmol", 10), C("oper", 2), B("kolm", 3), B("summ", 2)});
    add("viddokb", {Auto("c_tab"), C("kod", 2), C("viddok", 60)});
    add("table_network", {C("im_comp", 60), T("sys_date"), I("kod_login")});
    add("schetab", {Auto("c_tab"), C("sch", 10), I("fl_year"), C("zur", 2), C("andop_def", 2)});
    add("korschb", {Auto("c_tab"), C("schd", 10), C("schk", 10), I("fl_year")});
    add("spanalb", {Auto("c_tab"), I("c_org"), C("kod", 2), C("im", 60)});
    add("analb", {Auto("c_tab"), C("kodan", 10), C("im", 100), I("c_an"), C("okato", 11),
                  C("ved", 3), I("c_brek")});
    add("sprpodrb", {Auto("c_tab"), I("c_org"), I("fl_year"), C("kod", 10), C("org", 100),
                     C("cstat", 10), C("vrash", 3), I("id_means"), L("fl_def")});
    add("table_enumerate", {Auto("c_tab"), C("gr", 3), C("kod", 10), C("im", 100)});
    for (auto* t : {"tsp1n", "tsp2n", "tsp15"}) {
        add(t, {Auto("c_tab"), C("razdel", 30), C("im", 250), I("fl_year")});
    }
    add("tsp11", {Auto("c_tab"), C("statadm", 3), C("im", 250), I("fl_year")});
    add("tsp12", {Auto("c_tab"), C("cstat", 10), C("im", 250), I("fl_year")});
    add("tsp13", {Auto("c_tab"), C("vrash", 3), C("im", 250), I("fl_year")});
    add("tsp14", {Auto("c_tab"), C("stat", 3), C("im", 250), I("fl_year")});
    add("tsp17", {Auto("c_tab"), C("kod", 20), C("im", 250), I("fl_year")});
    add("table_stat_an", {Auto("c_tab"), C("kod", 10), C("im", 250), I("fl_year")});
    return c;
}

}  // namespace vorn::test
