#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

namespace {

// Every classification table is kept per year; rows delivered with an update carry
// `ret_urn` "vorn", rows that a later update dropped "old".
db::TableDef classifier(const QString& name, std::vector<db::Column> codeColumns,
                        std::vector<db::Column> more = {}, bool summaryFlag = true) {
    db::TableDef t;
    t.name = name;
    for (auto& col : codeColumns) {
        t.columns.push_back(std::move(col));
    }
    t.columns.push_back(openText("im"));
    for (auto& col : more) {
        t.columns.push_back(std::move(col));
    }
    if (summaryFlag) {
        t.columns.push_back(L("fl_itog"));
    }
    t.columns.push_back(C("ret_urn", 10));
    t.columns.push_back(I("fl_year"));
    t.indexes.push_back({name + QStringLiteral("_year"), {QStringLiteral("fl_year")}});
    return t;
}

}  // namespace

// The budget classification: sections, income codes, departments, target articles, kinds of
// expenditure, economic articles, sources of financing, subsidy codes, operation codes and
// the allowed pairs; the fixed-asset classifier.
void addClassificationTables(db::Catalog& c) {
    c.add(classifier("tsp1n", {C("razdel", 4)}));
    c.add(
        classifier("tsp2n", {C("razdel", 26)}, {openText("imdop"), C("kosgu", 150), L("fl_user")}));
    c.add(classifier("tsp11", {C("ved", 3)}, {}, false));  // departments have no summary rows
    c.add(classifier("tsp12", {C("cstat", 10)}, {openText("imdop")}));
    c.add(classifier("tsp13", {C("vrash", 3)}, {openText("imdop")}));
    c.add(classifier("tsp14", {C("stat", 3)}));
    c.add(classifier("tsp15", {C("razdel", 27)}, {openText("imdop")}));
    c.add(classifier("tsp17", {C("dkd", 50)}, {C("dopkod", 12).null(), C("imdop", 254).null()}));
    // Added by later editions, without a key of their own.
    c.add({"tspgs",
           {C("vop", 3), C("im", 254), L("fl_user"), L("fl_itog"), C("ret_urn", 10), I("fl_year")},
           {}});
    // The allowed pairs are looked up by both codes, once per posting that the checks read.
    c.add({"pril5",
           {C("stat", 3), C("vrash", 3), I("fl_year")},
           {{"pril5_year_pair", {"fl_year", "stat", "vrash"}}}});
    c.add({"pril6",
           {C("razdel", 4), C("vrash", 3), I("fl_year")},
           {{"pril6_year_pair", {"fl_year", "razdel", "vrash"}}}});
    // Analytic articles of an economic article per year; `stat` + `kod` + `fl_year` is unique.
    c.add({"table_stat_an",
           {C("stat", 3), C("kod", 10), C("im", 150), L("fl_default"), I("fl_year")},
           {{"table_stat_an_year", {"fl_year", "stat"}}}});
    // The fixed-asset classifier as a tree; not scoped by organisation or year.
    c.add({"table_spr_okof3",
           {C("kod", 20), C("kod_parent", 20), I("num_pic"), L("fl_return"), C("im", 200),
            I("id_gr_amort")},
           {}});
}

}  // namespace vorn::shell::schema
