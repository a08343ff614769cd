#include "shell/maintenance/prog_pack.h"

#include "platform/ui/ui.h"
#include "shell/services/cls_error.h"

#include <QHash>

namespace vorn::shell {
namespace {

const QString kEmptyString = QStringLiteral("empty string");

// The marker of each table the repair knows. A marker is a value real rows do not hold as a
// rule, but may: the row the repair inserts is removed by its own key, never by its value.
const QHash<QString, PackMarker>& markers() {
    static const QHash<QString, PackMarker> list = [] {
        QHash<QString, PackMarker> m;
        auto add = [&m](const QString& column, const db::Value& value, const QStringList& tables) {
            for (const auto& t : tables) {
                m.insert(t.toLower(), PackMarker{column, value});
            }
        };
        add("im", kEmptyString,
            {"desc_sh",
             "analb",
             "korschb",
             "tsp11",
             "tsp12",
             "tsp13",
             "tsp14",
             "tsp15",
             "tsp17",
             "tsp1n",
             "tsp2n",
             "plpor_sh",
             "zurnals",
             "vidbudb",
             "mol",
             "edizm",
             "tspgs",
             "table_stat_an",
             "table_stat_dop",
             "table_viddok_sfak_mat",
             "table_mater_group",
             "table_mater_group2",
             "table_mater_group3",
             "table_spr_zakupki",
             "table_logins",
             "table_imoperations",
             "table_bank",
             "table_spr_koran",
             "table_spr_koran2",
             "table_spr_koran3",
             "table_enumerate",
             "table_enumerate2",
             "roadsheets_norm",
             "table_programma",
             "table_spr_uslugi",
             "table_template_opera",
             "table_plp_kods",
             "table_spr_okof2",
             "table_spr_okof3",
             "table_gr_amort",
             "table_razdel3mui"});
        add("c_org", 999,
            {"ostatb",      "budb",          "limb",     "table_viddok_pko",  "table_viddok_rko",
             "spanalb",     "tplat",         "sprpodrb", "table_rsch",        "documents",
             "materspr",    "ostatmat",      "mestxr",   "table_mater_zabal", "table_dogovors",
             "roadsheets",  "log_main_file", "tickets",  "zn_docum",          "free_settings_on_gr",
             "table_nalog2"});
        add("org", kEmptyString, {"bankrekb"});
        add("organ", kEmptyString, {"konfigb"});
        add("podrazd", QStringLiteral("empty str"), {"operab"});
        add("imdok", kEmptyString, {"viddokb"});
        add("imsch", kEmptyString, {"schetab"});
        add("oper", QStringLiteral("xx"), {"dvimat"});
        add("parameter", kEmptyString, {"admin"});
        add("dkd", kEmptyString, {"operab_dop", "ostatb_dop"});
        add("name", kEmptyString,
            {"bankreklist", "dishes_list", "diets_list", "menu_daily", "menu_dishes", "menu_diets",
             "tickets_spec", "rp_lgot", "rp_grafRab", "rp_prazd", "rf_mil"});
        add("id_dish", -135, {"dishes", "diets", "menu_products"});
        add("counter", -135,
            {"documents_dop", "table_viddok_sfak", "table_viddok_avans", "log_documents",
             "log_operab", "log_dvimat", "log_documents_dop"});
        add("c_mat", -135,
            {"materspr_dop", "materspr_dop2", "materspr_drag", "materspr_harakt",
             "materspr_moderniz"});
        add("c_budb", -1, {"budb_history", "limb_history"});
        add("c_dogovor", -1, {"table_dogovors_cena", "table_dogovors_mat", "table_dogovors_dop"});
        add("im_comp", kEmptyString, {"table_network"});
        add("fl_year", -1, {"pril5", "pril6"});
        add("name_bp", kEmptyString, {"uv_docum", "uv_docum_template"});
        add("id_sotr", -135, {"doveren3", "doveren_passport3"});
        add("id_dov", -135, {"doveren_naim3"});
        add("Opis", kEmptyString,
            {"menudokum", "menudokumatrib", "rp_deti", "rp_uchet", "rp_grup", "sl_slovar"});
        add("ID_Grup", -135, {"rp_tarif", "rp_posech", "rp_nachisl", "rp_viplate"});
        add("ID_Dety", -135, {"rp_posechlist", "rp_nachisllist"});
        add("ID_Deti", -135, {"rp_viplatelist"});
        add("KOD_TOFK_PAY", QStringLiteral("----"), {"fl_tofk", "fl_tofk_rsch"});
        add("Comm", QStringLiteral("---Удалить запись---fqwhgfuiwqgfgwquifguiwqgfuigwquif"),
            {"rf_docum", "rf_documtable", "rf_documtemplate", "rf_documcomm", "rf_zayvka",
             "rf_zayvkatemplate"});
        add("TOFK", QStringLiteral("----"), {"rf_org"});
        add("Statia", QStringLiteral("----"), {"rf_zayvkatable"});
        add("ID_Operab", -1, {"rf_zayvkacomm"});
        add("ID_Docum", -1,
            {"zr_docum", "ap_docum_table", "uv_documtable", "uf_docum_table", "ms_docum_table",
             "zn_d_table"});
        add("ID_ZR_Docum", -1, {"zr_documtable", "zr_documtabledokumosn"});
        add("NOM_R_RR", QStringLiteral("---"), {"ap_reestr"});
        add("ID_Reestr", -1, {"ap_docum"});
        add("ID_Org", -5483,
            {"zr_template_docum", "ap_docum_template", "ap_reestr_template", "uf_docum",
             "uf_docum_template", "ms_docum", "zv_docum_template", "zv_docum",
             "ms_docum_template"});
        add("id_root", -5483, {"sl_text"});
        return m;
    }();
    return list;
}

// Reports a fault that no statement raised (a damaged table found by the check) to the
// installed handler, as the engine's own failures are.
void report(db::Database& db, cls_Error& error, int number, const QString& message,
            const QString& statement) {
    if (const auto& handler = db.errorHandler()) {
        handler(db::DbError{number, message, 0, statement}, std::source_location::current());
    } else {
        error.ErrorGenerate(number, message, statement, QStringLiteral("prog_pack"), 0, false);
    }
}

bool reindex(db::Database& db, const QString& table) {
    return db.exec(QStringLiteral("REINDEX ") + db::Database::quoteName(table));
}

void deleteEmptyKeys(db::Database& db, const QString& table, const QStringList& columns) {
    for (const char* key : {"c_tab", "counter"}) {
        // Exactly this name: a column spelt otherwise is not the key the repair means.
        if (columns.contains(QLatin1String(key), Qt::CaseSensitive)) {
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 IS NULL OR %2 = 0 OR trim(%2) = ''")
                        .arg(db::Database::quoteName(table), key));
        }
    }
}

}  // namespace

std::optional<PackMarker> packMarkerFor(const QString& table) {
    auto it = markers().constFind(table.toLower());
    if (it == markers().constEnd()) {
        return std::nullopt;
    }
    return *it;
}

void insert_delete(db::Database& db, const QString& table) {
    auto marker = packMarkerFor(table);
    if (!marker) {
        return;
    }
    ui::waitWindow(table.toLower());
    reindex(db, table);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                      .arg(db::Database::quoteName(table), db::Database::quoteName(marker->column));
    // The marker row and its removal together: a delete that fails, or a run cut short between
    // them, would leave the marker among the data (an organisation "empty string" in the list,
    // a document of organisation 999).
    db::Transaction t(db);
    if (t.isActive() && db.exec(sql, {marker->value}) &&
        // By its own key: a real organisation 999 keeps its rows.
        db.exec(
            QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db::Database::quoteName(table)),
            {static_cast<long long>(db.lastInsertId())})) {
        t.commit();
    }
}

bool prog_pack(db::Database& db, cls_Error& error) {
    // Within the caller's own exclusive use the database stays the caller's after the run.
    db::ExclusiveUse alone(db);
    if (!alone) {
        ui::messageBox(
            QStringLiteral("Проверки выполнить невозможно.\rработают другие пользователи."),
            ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return false;
    }
    QStringList tables;
    if (auto rows = db.query(
            u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
            u"ESCAPE '\\' ORDER BY rowid")) {
        for (auto r : *rows) {
            tables << r[0].text();
        }
    }
    for (const QString& table : std::as_const(tables)) {
        error.ClearFlag();
        QStringList found = db.integrityProblems(table);
        if (!found.isEmpty()) {
            report(db, error, 2091, found.join(QLatin1Char('\n')),
                   QStringLiteral("PRAGMA integrity_check(%1)").arg(table));
        }
        if (!error.GetFlag()) {
            reindex(db, table);
            continue;
        }
        int number = error.GetNo();
        error.ClearFlag();
        if (number != 2091) {
            continue;  // not damage: the table is left as it is
        }
        insert_delete(db, table.toLower());
        deleteEmptyKeys(db, table, db.columnsOf(table));
        reindex(db, table);
    }
    // Compacting is one step for the whole container; rows deleted above go for good here.
    db.exec(u"VACUUM");
    ui::waitWindow(QString());
    return true;
}

}  // namespace vorn::shell
