#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Lists that live as long as their form.
void addCursorLayouts(db::Catalog& c) {
    // The findings of the suspicious-postings checks: one row per check that found anything.
    c.add({"tmp_table_on_error",
           {I("counter"), C("warning", 30), C("num_err", 10), C("descript", 254), I("varview")},
           {}});
    // The writable books that a picker prepares from a larger table for the code reference
    // window, under these fixed names; the window writes their rows back into the table.
    c.add({"tmp_cursor_an",
           {C("kodan", 10), openText("im"), C("ved", 3), C("okato", 11), C("dolgnost", 100)},
           {}});
    c.add({"tmp_cursor_mol", {C("kodmol", 3), openText("im")}, {}});
    c.add({"tmp_cursor_operations", {C("kod", 4), openText("im"), C("ret_urn", 10)}, {}});
    c.add(
        {"tmp_cursor_programma", {C("kod", 4), openText("im"), L("fl_def"), C("ret_urn", 10)}, {}});
    c.add({"tmp_cursor_plp_kods", {C("kod", 10), C("im", 150), L("fl_def"), C("ret_urn", 10)}, {}});
    // The document editor's working lists, one row per operation and one per material line,
    // under these fixed names: the material-lines window and the cash expense request read
    // and write them by name while the editor is open.
    c.add({"tmpEdit",
           {
               I("tmpEdit_id"),     C("schd", 10),      C("kspad", 2),    C("kodad", 10),
               C("schk", 10),       C("kspak", 2),      C("kodak", 10),   B("sumop", 2),
               C("stat", 3),        C("razdel", 4),     C("podrazd", 10), C("cstat", 10),
               C("vrash", 3),       C("vidb", 1),       C("andopd", 1),   C("kodandopd", 27),
               C("andopk", 1),      C("kodandopk", 27), L("backkass"),    C("statdop", 20),
               C("statan", 10),     C("statan2", 10),   C("statan3", 10), C("koran", 30),
               C("statadm", 3),     L("bvisible"),      C("dkd", 50),     C("rasdd", 27),
               C("koran2", 30),     C("koran3", 30),    I("id_means"),    C("meanstype", 60),
               I("id_link_op"),     I("ID_ZR_Doc"),     B("nds", 2),      I("id_2"),
               L("back_old_y"),     L("not_kassop"),    L("back_old_d"),  L("bo_next"),
               C("freeparam1", 30),
           },
           {}});
    c.add({"tmpEditMat",
           {I("id"), C("kodoper", 2), C("kodmat", 12), B("kolmat", 3), B("summat", 2),
            C("kodmol", 3), C("kodxr", 5), I("id_komu"), C("koran", 30), C("koran2", 30),
            C("koran3", 30), I("id_means")},
           {}});
    // A contract's working lists while its editor is open: the financing schedule with its
    // display code and product name, and the goods or the services. The key is a plain
    // column, so that the rows stay in the order they were put in.
    c.add({"tmpCur_dog_cena",
           {
               I("c_tab"),         I("i_year"),        C("vidb", 1),       C("type_kbk", 2),
               C("kbk", 60),       C("add_klass", 20), B("cena", 2),       C("kod_okp", 15),
               B("kolm", 3),       C("edizm", 20),     openText("immat"),  B("sum_jan", 2),
               B("sum_feb", 2),    B("sum_mar", 2),    B("sum_apr", 2),    B("sum_may", 2),
               B("sum_jun", 2),    B("sum_jul", 2),    B("sum_aug", 2),    B("sum_sep", 2),
               B("sum_oct", 2),    B("sum_nov", 2),    B("sum_dec", 2),    B("sum_1_year", 2),
               B("sum_2_year", 2), B("sum_3_year", 2), B("sum_4_year", 2), B("sum_5_year", 2),
               C("note", 254),     C("statadm", 3),    C("stat", 3),       C("razdel", 4),
               C("cstat", 10),     C("vrash", 3),      C("kbk_ist", 27),
           },
           {}});
    // The lines of the cash-withdrawal request being edited, in the order of entry: the
    // stored lines' columns, the key a plain column that the editor numbers.
    if (const db::TableDef* stored = catalog().find(u"RF_ZayvkaTable")) {
        db::TableDef lines;
        lines.name = QStringLiteral("tmpRFZayavTable");
        lines.columns = stored->columns;
        for (db::Column& column : lines.columns) {
            if (column.type == db::ColumnType::AutoInt) {
                column = I(column.name);
            }
        }
        c.add(std::move(lines));
    }
    c.add({"tmpCur_dog_mat",
           {I("c_tab"), C("kod", 12), B("kolm", 3), B("summ", 2), C("edizm", 20), openText("im")},
           {}});
}

}  // namespace vorn::shell::schema
