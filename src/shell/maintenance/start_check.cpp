#include "shell/maintenance/start_check.h"

#include "platform/db/fixed.h"
#include "platform/dbf/dbf.h"
#include "platform/paths.h"
#include "shell/maintenance/delivered_data.h"
#include "shell/schema/bulk_rewrite.h"
#include "shell/schema/kept_tables.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <optional>

#include <sqlite3.h>

namespace vorn::shell {

using Kind = UpgradeStep::Kind;

namespace {

const QString kChiefAccountant = QStringLiteral("Главный бухгалтер");
const QString kHead = QStringLiteral("Руководитель");

UpgradeStep create(const QString& table) {
    return {Kind::Create, table, {}, 0, Conversion::None, {}};
}

// The upgrade brings a database to the catalog, so a step names its column and takes the
// layout from there. A column that the catalog lacks keeps only its name; the run leaves
// such a step out.
db::Column declared(const QString& table, const QString& column) {
    const db::TableDef* t = schema::catalog().find(table);
    if (const db::Column* c = t ? t->column(column) : nullptr) {
        return *c;
    }
    db::Column named;
    named.name = column;
    return named;
}

bool isDeclared(const UpgradeStep& step) {
    const db::TableDef* t = schema::catalog().find(step.table);
    return t && t->column(step.column.name);
}

bool createdByStep(const QString& table) {
    static const std::vector<QString> created = [] {
        std::vector<QString> out;
        for (const auto& step : upgradeSteps()) {
            if (step.kind == Kind::Create) {
                out.push_back(step.table.toLower());
            }
        }
        return out;
    }();
    return std::find(created.begin(), created.end(), table.toLower()) != created.end();
}

UpgradeStep add(const QString& table, const QString& column) {
    return {Kind::Column, table, declared(table, column), 0, Conversion::None, {}};
}

UpgradeStep then(const QString& table, const QString& column, Conversion conversion) {
    return {Kind::Column, table, declared(table, column), 0, conversion, {}};
}

// Adds the column, or widens it to the catalog's width where it is narrower than `below`,
// which is that width unless an edition widened only narrower columns.
UpgradeStep widen(const QString& table, const QString& column, int below = 0) {
    db::Column c = declared(table, column);
    const int threshold = below > 0 ? below : c.width;
    return {Kind::Column, table, std::move(c), threshold, Conversion::None, {}};
}

UpgradeStep scale(const QString& table, const QString& column) {
    return {Kind::Scale, table, declared(table, column), 0, Conversion::None, {}};
}

UpgradeStep index(const QString& table, const QString& name) {
    return {Kind::Index, table, {}, 0, Conversion::None, name};
}

std::vector<UpgradeStep> buildSteps() {
    std::vector<UpgradeStep> s;
    auto months = [&s](const QString& table) {
        for (int m = 1; m <= 12; ++m) {
            s.push_back(add(table, QStringLiteral("month%1").arg(m)));
        }
        for (int y = 1; y <= 4; ++y) {
            s.push_back(add(table, QStringLiteral("year%1").arg(y)));
        }
    };
    // The order is the order in which the editions added them: a later step may read what an
    // earlier one made (the first value increases read the change columns of items).
    // Receipts and driving licences.
    s.push_back(create("tickets"));
    s.push_back(create("tickets_spec"));
    s.push_back(create("driver_license"));
    s.push_back(add("tickets", "doc_counter"));
    // Waybills, correspondences, material lines, children, invoice lines, item cards.
    s.push_back(add("roadsheets", "kodmol_mehanik"));
    s.push_back(add("korschb", "kbk_r"));
    s.push_back(add("dvimat", "id_komu"));
    s.push_back(add("RP_Deti", "Num_Strah"));
    s.push_back(then("table_viddok_sfak_mat", "summ", Conversion::LineSums));
    s.push_back(then("table_spr_uslugi", "summ", Conversion::LineSums));
    s.push_back(add("materspr_dop2", "auto_norm"));
    s.push_back(then("materspr_dop2", "num_card", Conversion::CardNumbers));
    // Types of means.
    s.push_back(add("documents", "id_means"));
    s.push_back(add("ostatb", "id_means"));
    s.push_back(add("budb", "id_means"));
    s.push_back(add("vidbudb", "prik"));
    s.push_back(add("tsp17", "dopkod"));
    s.push_back(add("tsp17", "imdop"));
    s.push_back(then("operab", "id_means", Conversion::MeansToOperations));
    // Refund requests, material balances, contracts and their financing schedules.
    s.push_back(add("ZV_Docum", "ADD_KLASS"));
    s.push_back(add("ZV_Docum", "OKATO_POL"));
    s.push_back(add("ZV_Docum", "KBK_RCP"));
    s.push_back(add("ostatmat", "koran"));
    s.push_back(add("ostatmat", "koran2"));
    s.push_back(add("ostatmat", "koran3"));
    s.push_back(add("ostatmat", "id_means"));
    s.push_back(add("table_dogovors_dop", "dolruk"));
    s.push_back(add("table_dogovors_dop", "docosndate"));
    s.push_back(add("table_dogovors_dop", "docosnnum"));
    s.push_back(add("table_dogovors_dop", "ispoldoc"));
    s.push_back(add("table_dogovors", "sved_bo_flag"));
    s.push_back(add("table_dogovors", "sved_bo_date"));
    s.push_back(add("table_dogovors", "sved_bo_num"));
    s.push_back(widen("table_dogovors", "ob_num"));
    s.push_back(add("table_dogovors", "ob_avans"));
    for (const char* c : {"type_kbk", "kbk_ist", "add_klass", "note", "kod_okp", "edizm", "kolm"}) {
        s.push_back(add("table_dogovors_cena", c));
    }
    for (int y = 1; y <= 5; ++y) {
        s.push_back(add("table_dogovors_cena", QStringLiteral("sum_%1_year").arg(y)));
    }
    for (const char* m :
         {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}) {
        s.push_back(add("table_dogovors_cena", QStringLiteral("sum_") + QLatin1String(m)));
    }
    // Tax fields of invoices, document prefixes, contracts, parental fees, subsidy codes.
    s.push_back(create("table_viddok_sfak_kod"));
    s.push_back(add("table_viddok_sfak", "n104"));
    s.push_back(add("table_viddok_sfak", "n105"));
    s.push_back(add("table_viddok_sfak", "n106"));
    s.push_back(add("table_viddok_sfak", "n107"));
    s.push_back(add("table_viddok_sfak", "n108"));
    s.push_back(add("table_viddok_sfak", "n109"));
    s.push_back(add("table_viddok_sfak", "n110"));
    s.push_back(add("viddokb", "prefix"));
    s.push_back(add("table_dogovors_dop", "numr_br"));
    s.push_back(add("table_dogovors_dop", "date_br"));
    s.push_back(add("table_dogovors_dop", "sum_br"));
    s.push_back(add("table_dogovors_dop", "osn_br"));
    s.push_back(add("ostatb", "c_dogovor"));
    s.push_back(add("sprpodrb", "id_means"));
    s.push_back(add("bankrekb", "okato"));
    s.push_back(add("table_dogovors_dop", "fl_smp"));
    s.push_back(add("table_dogovors", "id_oper_bo"));
    for (const char* t : {"RP_Grup", "RP_Deti", "RP_Uchet", "RP_NachislList"}) {
        s.push_back(add(t, "tmp_id"));
    }
    s.push_back(add("RP_Grup", "vospit"));
    for (const char* t : {"tsp17", "ostatb_dop", "operab_dop", "table_template_opera"}) {
        s.push_back(widen(t, "dkd"));
    }
    s.push_back(then("materspr_dop", "katnal", Conversion::TaxCategory));
    // Workstations; card cash requests.
    s.push_back(create("table_network"));
    s.push_back(add("operab", "not_kassop"));
    s.push_back(create("ZN_Docum"));
    s.push_back(add("ZN_Docum", "ID_Docum"));
    s.push_back(add("ZR_Docum", "OSN_PLAT"));
    s.push_back(create("ZN_D_Table"));
    s.push_back(add("ZN_D_Table", "ID_Operab"));
    s.push_back(add("ZN_D_Table", "KodFin"));
    s.push_back(add("ZN_D_Table", "EClass"));
    s.push_back(create("ZN_Docum_Template"));
    s.push_back(widen("ZN_Docum_Template", "Nom_Bo"));
    // Accruals of parental fees; basis documents; rights to fixed assets.
    s.push_back(add("RP_Nachisl", "Day"));
    s.push_back(add("RP_Nachisl", "Clock"));
    s.push_back(add("RP_Nachisl", "Summa"));
    s.push_back(add("RP_Nachisl", "Tip"));
    s.push_back(add("RP_NachislList", "DateKor"));
    s.push_back(add("RP_NachislList", "ID_Comment"));
    s.push_back(add("RP_NachislList", "ID_Kor"));
    s.push_back(then("ZR_DocumTableDokumOsn", "Num_Sort", Conversion::SortNumbers));
    s.push_back(add("materspr_dop2", "kadastrcena"));
    s.push_back(add("materspr_dop2", "svedpost"));
    s.push_back(add("materspr_dop2", "sved_out"));
    s.push_back(add("materspr_dop2", "pravoobl"));
    s.push_back(add("materspr_dop2", "ogranich"));
    // Institutions, property tax and the precious metals of items.
    s.push_back(create("table_razdel3mui"));
    s.push_back(add("ZR_DocumTableDokumOsn", "OSN_PLAT"));
    s.push_back(add("tplat", "uin"));
    s.push_back(create("materspr_drag"));
    s.push_back(create("materspr_harakt"));
    s.push_back(create("table_nalog2"));
    for (const char* c :
         {"cenaostl", "oststoiml", "cenaost3", "oststoim3", "cenaostd", "oststoimd"}) {
        s.push_back(add("table_nalog2", c));
    }
    // Target articles of ten characters, then without blanks.
    for (const char* t :
         {"tsp12", "operab", "ostatb", "budb", "sprpodrb", "table_dogovors_cena", "log_operab"}) {
        s.push_back(widen(t, "cstat"));
    }
    s.push_back(widen("RF_DocumTable", "statia"));
    s.push_back(widen("RF_ZayvkaTable", "statia"));
    s.push_back(widen("UV_DocumTable", "urstbk_statia"));
    s.push_back(widen("UV_DocumTable", "urstbk_change_statia"));
    s.push_back({Kind::TargetArticles, {}, {}, 0, Conversion::None, {}});
    // Budget codes of 23 characters, obligation numbers, changes of value, job titles.
    s.push_back(add("materspr_dop", "sum_uchet"));
    s.push_back(widen("ZN_D_Table", "kbk"));
    s.push_back(widen("AP_Docum_Table", "kbk"));
    s.push_back(widen("ZV_Docum", "KBK"));
    for (const char* c : {"kbk_pay", "kbk_rcp", "add_klass_pay", "add_klass_rcp"}) {
        s.push_back(widen("ZR_DocumTable", c));
    }
    s.push_back(widen("ZR_Docum", "nom_bo"));
    s.push_back(widen("ZN_Docum", "nom_bo"));
    s.push_back(add("ZR_Docum", "kod_income"));
    s.push_back(add("materspr_dop2", "ch_date"));
    s.push_back(add("materspr_dop2", "ch_prich"));
    s.push_back(add("materspr_dop2", "ch_name"));
    s.push_back(add("analb", "dolgnost"));
    s.push_back(add("materspr_dop2", "nsvedpost"));
    s.push_back(add("materspr_dop2", "nsved_out"));
    s.push_back(widen("bankrekb", "kod_bp"));
    s.push_back(add("operab", "back_old_d"));
    s.push_back(add("operab", "bo_next"));
    s.push_back(add("materspr_dop2", "okof3"));
    // Fixed-asset classifier, limits, pairs of codes, leases, plan months.
    s.push_back(create("table_spr_okof3"));
    s.push_back(create("limb"));
    s.push_back(create("limb_history"));
    s.push_back(scale("materspr_dop2", "nizn"));
    s.push_back(add("RP_Grup", "fl_sel"));
    s.push_back(create("materspr_moderniz"));
    s.push_back(create("pril5"));
    s.push_back(add("materspr_dop", "bib_fond"));
    s.push_back(create("tspgs"));
    s.push_back(add("materspr_dop", "fl_arenda"));
    s.push_back(add("materspr_dop", "km_arenda"));
    s.push_back(widen("documents", "numdok"));
    s.push_back(add("materspr_dop", "dobescen"));
    s.push_back(add("ZN_D_Table", "symbol_kas"));
    months("budb");
    months("limb");
    s.push_back(widen("tsp2n", "kosgu"));
    // Widened below 20 only: numbers of 20 to 49 characters are left as they are.
    s.push_back(widen("doveren3", "nomer_doc", 20));
    s.push_back(create("pril6"));
    // Job titles; menus; registers of contracts.
    s.push_back(add("konfigb", "glavdolg"));
    for (const char* c : {"ruk_dolg", "ruk_fio", "gb_dolg", "gb_fio"}) {
        s.push_back(add("bankrekb", c));
    }
    s.push_back({Kind::JobTitles, {}, {}, 0, Conversion::None, {}});
    s.push_back(scale("menu_dishes", "vixod"));
    s.push_back(scale("menu_products", "kol_product"));
    s.push_back(scale("MenuDokumAtrib", "kol"));
    s.push_back(scale("dishes", "kol_product"));
    s.push_back(scale("dishes_list", "vixod"));
    s.push_back(add("materspr_dop2", "docpr_vid"));
    s.push_back(add("materspr_dop2", "docpr_num"));
    s.push_back(add("materspr_dop2", "docpr_date"));
    s.push_back(add("materspr_dop2", "docpr_prim"));
    s.push_back(then("table_dogovors_dop", "c_vidreestr", Conversion::RegisterKinds));
    s.push_back(add("ZR_Docum", "nom_reestr"));
    s.push_back(add("ZR_Docum", "vid_reestr"));
    s.push_back(add("ZR_Docum", "id_doc"));
    // The axes that the checks of a year's postings and the reports read.
    s.push_back(index("schetab", "schetab_year_sch"));
    s.push_back(index("korschb", "korschb_year_pair"));
    s.push_back(index("dvimat", "dvimat_id"));
    s.push_back(index("pril5", "pril5_year_pair"));
    s.push_back(index("pril6", "pril6_year_pair"));
    s.push_back(index("documents", "documents_org_date"));
    s.push_back(index("operab", "operab_schd"));
    s.push_back(index("operab", "operab_schk"));
    s.push_back(index("ostatb", "ostatb_org_date"));
    for (const char* t : {"budb", "limb"}) {
        s.push_back(index(t, QStringLiteral("%1_org_data").arg(t)));
        s.push_back(index(t + QStringLiteral("_history"), QStringLiteral("%1_history_row").arg(t)));
    }
    // The journal's counterparty names and its list of computers.
    s.push_back(index("spanalb", "spanalb_org_kind"));
    s.push_back(index("documents_dop", "documents_dop_comp"));
    // Each document's sum, and each posting's request line, read from the index alone. (The
    // journal's order by number came into documents_org_date, which its own step above builds
    // anew.)
    s.push_back(index("operab", "operab_counter"));
    // An invoice's header and lines found by their document, not by reading every invoice.
    s.push_back(index("table_viddok_sfak", "table_viddok_sfak_counter"));
    s.push_back(index("table_viddok_sfak_mat", "table_viddok_sfak_mat_counter"));
    // The Treasury bodies that the database check adds from the update file.
    s.push_back(create("FL_TOFK"));
    s.push_back(create("RF_Org"));
    // The document's organisation and date on its postings, with the rules that keep them and
    // their first values (written before the indexes that hold them are made), in the account
    // indexes.
    s.push_back(add("operab", "doc_c_org"));
    s.push_back(add("operab", "doc_datdok"));
    s.push_back({Kind::Triggers, QStringLiteral("operab"), {}, 0, Conversion::None, {}});
    s.push_back(index("operab", "operab_schd"));
    s.push_back(index("operab", "operab_schk"));
    // Notices on clarifying a payment, and the cash-withdrawal requests their lines point at.
    for (const char* t : {"UF_Docum", "UF_Docum_Table", "UF_Docum_Template", "RF_Zayvka"}) {
        s.push_back(create(t));
    }
    // Registers of expense schedules with their header templates; the schedules and lines
    // found by their register and schedule.
    for (const char* t :
         {"AP_Reestr", "AP_Docum", "AP_Reestr_Template", "AP_Docum_Template", "sl_slovar"}) {
        s.push_back(create(t));
    }
    s.push_back(index("AP_Docum", "AP_Docum_reestr"));
    s.push_back(index("AP_Docum_Table", "AP_Docum_Table_docum"));
    // The Treasury values per account, whose chapter code the cash expense request prints.
    s.push_back(create("FL_TOFK_RSCH"));
    // The kind and the payment order of each document a listing reads, by their keys.
    s.push_back(index("viddokb", "viddokb_kod"));
    s.push_back(index("tplat", "tplat_counter"));
    // The postings' turnovers by month (the table itself comes with the lacking ones), with the
    // rules that keep them and their first sums.
    // The months of a build that kept them by fewer columns gain the analytic ones (and their
    // key with them) before the rules count every posting again.
    for (const char* c : {"podrazd", "koran", "koran2", "koran3", "statan", "statan2", "statan3",
                          "statdop", "id_means"}) {
        s.push_back(add("operab_months", c));
    }
    s.push_back(index("operab_months", "operab_months_key"));
    s.push_back({Kind::Triggers, QStringLiteral("operab_months"), {}, 0, Conversion::None, {}});
    // The extras of the operations of posted cash-withdrawal requests, found by operation.
    s.push_back(create("RF_ZayvkaComm"));
    s.push_back(index("RF_ZayvkaComm", "RF_ZayvkaComm_operab"));
    // The persons that the cash-withdrawal request editor remembers.
    s.push_back(create("RF_Mil"));
    s.push_back(index("operab", "operab_id_2"));
    // The depreciation groups that the directory of materials shows, with their ten rows.
    s.push_back(create("table_gr_amort"));
    // The waybill's own values beside its vehicle and fuel.
    for (const char* column : {"numer", "data", "driver", "sp_begin", "sp_end", "fuel_begin",
                               "fuel_in", "fuel_end", "id_norm"}) {
        s.push_back(add("roadsheets", column));
    }
    // The Treasury offices and the values per account hold one row per key, so that two
    // workstations saving the same one leave one row (the repeats of older builds folded
    // into their first), and the budget name of an office is as long as the dialog's.
    s.push_back(index("FL_TOFK", "FL_TOFK_kod"));
    s.push_back(index("FL_TOFK_RSCH", "FL_TOFK_RSCH_rsch"));
    s.push_back(widen("FL_TOFK", "NAME_BUDG"));
    // The parental fees' tariffs and attendance sheets, the coefficients of the accrual lines
    // as exact as those of RP_Lgot (two decimals turned 0.3333 into 0.33), and the reads their
    // registers and writers make for every row: lines by their header and by child, payments
    // by child and by the bank's code, children by account, stays by child and by group,
    // headers by group and month.
    for (const char* t : {"RP_Tarif", "RP_Posech", "RP_PosechList"}) {
        s.push_back(create(t));
    }
    s.push_back(scale("RP_NachislList", "Kof"));
    s.push_back(index("RP_NachislList", "rp_nachisllist_nachisl"));
    s.push_back(index("RP_NachislList", "rp_nachisllist_dety"));
    s.push_back(index("RP_ViplateList", "rp_viplatelist_deti"));
    s.push_back(index("RP_ViplateList", "rp_viplatelist_bank"));
    s.push_back(index("RP_Deti", "rp_deti_sch"));
    s.push_back(index("RP_Uchet", "rp_uchet_deti"));
    s.push_back(index("RP_Uchet", "rp_uchet_grup"));
    s.push_back(index("RP_Nachisl", "rp_nachisl_grup_date"));
    // The registries of Treasury documents read an organisation's documents by their date and
    // the lines of one document by its key.
    s.push_back(index("RF_Zayvka", "RF_Zayvka_org_date"));
    s.push_back(index("RF_ZayvkaTable", "RF_ZayvkaTable_zayvka"));
    s.push_back(index("AP_Reestr", "AP_Reestr_org"));
    s.push_back(index("UF_Docum", "UF_Docum_org_date"));
    s.push_back(index("UF_Docum_Table", "UF_Docum_Table_docum"));
    s.push_back(index("ZV_Docum", "ZV_Docum_org"));
    s.push_back(index("MS_Docum", "MS_Docum_org"));
    s.push_back(index("ZN_Docum", "ZN_Docum_org_date"));
    s.push_back(index("ZN_D_Table", "ZN_D_Table_docum"));
    // The place, the person and the budget kind a waybill's fuel is written off from.
    for (const char* column : {"kodxr", "kodmol", "vidb"}) {
        s.push_back(add("roadsheets", column));
    }
    // The fixed-asset card's further fields by their card: the renumbering, the prints and the
    // deletes of marked items read or rewrite them card by card.
    s.push_back(index("materspr_dop2", "materspr_dop2_mat"));
    return s;
}

QString q(QStringView name) {
    return db::Database::quoteName(name);
}

// The run tells nobody, but a failure of the upgrade must at least leave a trace.
void recordFailure(cls_Error& error, int number, const QString& message, const QString& source,
                   const QString& program, int line) {
    error.ErrorGenerate(number, message, source, program, line, false);
    QFile log(QDir(paths::programFolder()).filePath(QStringLiteral("errlog.log")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        log.write(cls_Error::logRecord(QDateTime::currentDateTime(), number, message, source, line,
                                       program));
    }
}

// The declared definition of a stored column, written back as the table had it.
QString definitionOf(const StoredColumn& c, bool singleKey) {
    QString sql = q(c.name);
    if (!c.declaredType.isEmpty()) {
        sql += QLatin1Char(' ') + c.declaredType;
    }
    if (singleKey && c.primaryKey > 0) {
        sql += QLatin1String(" PRIMARY KEY");
        if (c.autoIncrement) {
            sql += QLatin1String(" AUTOINCREMENT");
        }
    }
    if (c.notNull) {
        sql += QLatin1String(" NOT NULL");
    }
    if (!c.defaultSql.isEmpty()) {
        sql += QLatin1String(" DEFAULT ") + c.defaultSql;
    }
    if (!c.collation.isEmpty() && c.collation.compare(u"BINARY", Qt::CaseInsensitive) != 0) {
        sql += QLatin1String(" COLLATE ") + c.collation;
    }
    return sql;
}

// Rebuilds the table with one column redefined, inside one transaction: every row is
// copied, the indexes are made again and the table's key sequence goes on where it was.
bool rebuildWithColumn(db::Database& db, const QString& table, const QString& column,
                       const QString& newDefinition, const QString& selectExpression) {
    const auto columns = storedColumns(db, table);
    if (columns.empty()) {
        return false;
    }
    int keys = 0;
    for (const auto& c : columns) {
        keys += c.primaryKey > 0 ? 1 : 0;
    }
    QStringList defs, names, selects, keyNames;
    for (const auto& c : columns) {
        names << q(c.name);
        if (c.primaryKey > 0) {
            keyNames << q(c.name);
        }
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
            defs << newDefinition;
            selects << selectExpression;
        } else {
            defs << definitionOf(c, keys == 1);
            selects << q(c.name);
        }
    }
    if (keys > 1) {
        defs << QStringLiteral("PRIMARY KEY (%1)").arg(keyNames.join(QLatin1String(", ")));
    }
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    QStringList indexes;
    if (auto rows = db.query(u"SELECT sql FROM sqlite_master WHERE type = 'index' AND "
                             u"tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL",
                             {table})) {
        for (auto r : *rows) {
            indexes << r[0].text();
        }
    } else {
        return false;
    }
    // The rules are set aside while the table is away: dropping it takes its own, and a rule
    // of another table that reads it would stand in the way of the rename.
    std::vector<std::pair<QString, QString>> rules;
    if (auto rows = db.query(u"SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND "
                             u"sql IS NOT NULL")) {
        for (auto r : *rows) {
            rules.emplace_back(r[0].text(), r[1].text());
        }
    } else {
        return false;
    }
    for (const auto& [name, sql] : rules) {
        if (!db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(q(name)))) {
            return false;
        }
    }
    std::optional<db::Value> sequence;
    if (db.tableExists(QStringLiteral("sqlite_sequence"))) {
        sequence =
            db.scalar(u"SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE", {table});
    }
    const QString work = QStringLiteral("vorn_rebuild_") + table;
    const QString nameList = names.join(QLatin1String(", "));
    bool ok =
        db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(q(work))) &&
        db.exec(
            QStringLiteral("CREATE TABLE %1 (%2)").arg(q(work), defs.join(QLatin1String(", ")))) &&
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                    .arg(q(work), nameList, selects.join(QLatin1String(", ")), q(table))) &&
        db.exec(QStringLiteral("DROP TABLE %1").arg(q(table))) &&
        db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(work), q(table)));
    for (const auto& ix : indexes) {
        ok = ok && db.exec(ix);
    }
    for (const auto& [name, sql] : rules) {
        ok = ok && db.exec(sql);
    }
    // The engine gives the next key above both the sequence and the largest key the table
    // holds, so the old sequence is enough whatever the copy left there.
    if (ok && sequence && !sequence->isNull()) {
        ok = db.upsert(u"sqlite_sequence", {{QStringLiteral("name"), table}},
                       {{QStringLiteral("seq"), *sequence}});
    }
    return ok && tx.commit();
}

const StoredColumn* findColumn(const std::vector<StoredColumn>& columns, const QString& name) {
    // From the last to the first, as the engine of older editions looked them up.
    for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
        if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
            return &*it;
        }
    }
    return nullptr;
}

bool hasColumns(db::Database& db, const QString& table, std::initializer_list<const char*> names) {
    const auto columns = storedColumns(db, table);
    for (const char* n : names) {
        if (!findColumn(columns, QString::fromLatin1(n))) {
            return false;
        }
    }
    return !columns.empty();
}

// The whole part of the number that a text begins with, leading blanks skipped.
std::int64_t leadingNumber(const QString& text) {
    std::int64_t n = 0;
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        if (n > (INT32_MAX - 9) / 10) {
            break;  // a running number, not an amount: stop before the column overflows
        }
        n = n * 10 + (text.at(i).unicode() - '0');
    }
    return n;
}

bool lineSums(db::Database& db, const QString& table) {
    auto rows = db.query(QStringLiteral("SELECT rowid, cena, kolm FROM %1").arg(q(table)));
    if (!rows) {
        return false;
    }
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    const QString sql = QStringLiteral("UPDATE %1 SET summ = ? WHERE rowid = ?").arg(q(table));
    for (auto r : *rows) {
        auto cena = r[1].fixed<3>();
        auto kolm = r[2].quantity();
        if (kolm.isZero()) {
            kolm = Quantity::fromWhole(1);
        }
        if (!db.exec(sql, {multiply<2>(cena, kolm), r[0]})) {
            return false;
        }
    }
    return tx.commit();
}

bool cardNumbers(db::Database& db) {
    auto rows = db.query(u"SELECT rowid, num_all FROM materspr_dop2");
    if (!rows) {
        return false;
    }
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    for (auto r : *rows) {
        if (!db.exec(u"UPDATE materspr_dop2 SET num_card = ? WHERE rowid = ?",
                     {leadingNumber(r[1].text()), r[0]})) {
            return false;
        }
    }
    return tx.commit();
}

bool meansToOperations(db::Database& db) {
    auto any = db.scalar(u"SELECT count(*) FROM documents WHERE coalesce(id_means, 0) <> 0");
    if (!any || any->integer() == 0) {
        return true;
    }
    schema::BulkRewrite bulk(db);
    return bulk.isActive() &&
           bulk.postings({{QStringLiteral("id_means"),
                           QStringLiteral("(SELECT d.id_means FROM documents d WHERE d.counter = "
                                          "operab.counter)")}},
                         QStringLiteral("counter IN (SELECT counter FROM documents WHERE "
                                        "coalesce(id_means, 0) <> 0)")) &&
           bulk.documents({{QStringLiteral("id_means"), QStringLiteral("0")}},
                          QStringLiteral("coalesce(id_means, 0) <> 0")) &&
           bulk.commit();
}

bool taxCategory(db::Database& db) {
    // Fixed assets (101, 102) commissioned from 2013, except buildings and structures.
    return db.exec(
        u"UPDATE materspr_dop SET katnal = 1 WHERE datvvod >= '2013-01-01' AND "
        u"c_mat IN (SELECT c_tab FROM materspr WHERE substr(sch, 1, 3) IN "
        u"('101', '102') AND substr(sch, 1, 6) NOT IN ('101 01', '101 02', '101 03'))");
}

bool seedEnumeration(db::Database& db, const QString& group,
                     const std::vector<std::pair<const char*, QString>>& rows) {
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    for (const auto& [kod, im] : rows) {
        if (!db.exec(u"INSERT INTO table_enumerate (gr, kod, im, fl_def, ret_urn, fl_sel) "
                     u"VALUES (?, ?, ?, 0, 'vorn', 0)",
                     {group, QString::fromLatin1(kod), im})) {
            return false;
        }
    }
    return tx.commit();
}

bool registerKinds(db::Database& db) {
    return seedEnumeration(db, QStringLiteral("013"),
                           {{"01", QStringLiteral("Реестр соглашений")},
                            {"02", QStringLiteral("Реестр контрактов (открытый)")},
                            {"03", QStringLiteral("Реестр контрактов (закрытый)")}});
}

bool legalForms(db::Database& db) {
    return seedEnumeration(
        db, QStringLiteral("011"),
        {{"001", QStringLiteral("Полное товарищество")},
         {"002", QStringLiteral("Товарищество на вере (коммандитное товарищество)")},
         {"003", QStringLiteral("Общество с ограниченной ответственностью")},
         {"004", QStringLiteral("Общество с дополнительной ответственностью")},
         {"005", QStringLiteral("Акционерное общество")},
         {"006", QStringLiteral("Открытое акционерное общество")},
         {"007", QStringLiteral("Закрытое акционерное общество")},
         {"008", QStringLiteral("Производственный кооператив (артель)")},
         {"009", QStringLiteral("Муниципальное унитарное предприятие")}});
}

// The ten depreciation groups of the classification of fixed assets (Government Decree of the
// Russian Federation of 1 January 2002 No. 1), by useful life.
bool depreciationGroups(db::Database& db) {
    static const char* const groups[] = {
        "Первая группа (имущество со сроком полезного использования от 1 года до 2 лет включительно)",
        "Вторая группа (имущество со сроком полезного использования свыше 2 лет до 3 лет включительно)",
        "Третья группа (имущество со сроком полезного использования свыше 3 лет до 5 лет включительно)",
        "Четвертая группа (имущество со сроком полезного использования свыше 5 лет до 7 лет включительно)",
        "Пятая группа (имущество со сроком полезного использования свыше 7 лет до 10 лет включительно)",
        "Шестая группа (имущество со сроком полезного использования свыше 10 лет до 15 лет включительно)",
        "Седьмая группа (имущество со сроком полезного использования свыше 15 лет до 20 лет включительно)",
        "Восьмая группа (имущество со сроком полезного использования свыше 20 лет до 25 лет включительно)",
        "Девятая группа (имущество со сроком полезного использования свыше 25 лет до 30 лет включительно)",
        "Десятая группа (имущество со сроком полезного использования свыше 30 лет)",
    };
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    int id = 0;
    for (const char* im : groups) {
        if (!db.exec(u"INSERT INTO table_gr_amort (id, im) VALUES (?, ?)",
                     {++id, QString::fromUtf8(im)})) {
            return false;
        }
    }
    return tx.commit();
}

bool firstValueIncreases(db::Database& db) {
    // An earlier edition without the columns of a price change kept none to carry.
    if (!hasColumns(db, QStringLiteral("materspr_dop2"),
                    {"c_mat", "oldcena", "ch_date", "ch_name", "ch_prich"}) ||
        !db.tableExists(QStringLiteral("materspr"))) {
        return true;
    }
    auto rows = db.query(
        u"SELECT m.c_tab, m.cena, d.oldcena, d.ch_date, d.ch_name, d.ch_prich "
        u"FROM materspr m JOIN materspr_dop2 d ON d.c_mat = m.c_tab "
        u"WHERE coalesce(d.ch_date, '') <> '' ORDER BY m.c_tab");
    if (!rows) {
        return false;
    }
    // Cut to the new table's columns whatever catalog the connection writes through.
    const db::TableDef* def = schema::catalog().find(u"materspr_moderniz");
    const db::Column* name = def->column(u"doc_name");
    const db::Column* reason = def->column(u"prichina");
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    for (auto r : *rows) {
        const Money cena = r[1].money();
        const Money oldcena = r[2].money();
        if (cena == oldcena) {
            continue;
        }
        if (!db.exec(
                u"INSERT INTO materspr_moderniz (c_mat, sum_up, doc_date, doc_name, doc_num, "
                u"prichina, soder) VALUES (?, ?, ?, ?, '', ?, '')",
                {r[0], cena - oldcena, r[3], name->normalize(r[4]), reason->normalize(r[5])})) {
            return false;
        }
    }
    return tx.commit();
}

void jobTitles(db::Database& db) {
    if (hasColumns(db, QStringLiteral("konfigb"), {"glavdolg"})) {
        db.exec(u"UPDATE konfigb SET glavdolg = ? WHERE trim(coalesce(glavdolg, '')) = ''",
                {kChiefAccountant});
    }
    if (hasColumns(db, QStringLiteral("bankrekb"), {"gb_dolg"})) {
        db.exec(u"UPDATE bankrekb SET gb_dolg = ? WHERE trim(coalesce(gb_dolg, '')) = ''",
                {kChiefAccountant});
    }
    if (hasColumns(db, QStringLiteral("bankrekb"), {"ruk_dolg"})) {
        db.exec(u"UPDATE bankrekb SET ruk_dolg = ? WHERE trim(coalesce(ruk_dolg, '')) = ''",
                {kHead});
    }
}

void convert(db::Database& db, const UpgradeStep& step) {
    switch (step.then) {
        case Conversion::None:
            break;
        case Conversion::LineSums:
            lineSums(db, step.table);
            break;
        case Conversion::CardNumbers:
            cardNumbers(db);
            break;
        case Conversion::MeansToOperations:
            meansToOperations(db);
            break;
        case Conversion::TaxCategory:
            taxCategory(db);
            break;
        case Conversion::SortNumbers:
            db.exec(u"UPDATE ZR_DocumTableDokumOsn SET Num_Sort = ID");
            break;
        case Conversion::RegisterKinds:
            registerKinds(db);
            break;
    }
}

// The property-tax base that an earlier edition left in the working folder, if any. False
// when the database refused its rows; a file that cannot be read is recorded and left.
bool importTaxBase(db::Database& db, cls_Error& error) {
    const QString path = paths::local(QStringLiteral("dat\\tmp\\tmp_table_nalog2.dbf"));
    if (!QFile::exists(path)) {
        return true;
    }
    dbf::Error e;
    auto file = dbf::Table::open(path, &e);
    std::optional<std::vector<dbf::Record>> records;
    if (file) {
        records = file->readAll(&e);
    }
    if (!records) {
        recordFailure(error, e.number, e.text(), path, QStringLiteral("importTaxBase"), 0);
        return true;
    }
    const db::TableDef* def = schema::catalog().find(u"table_nalog2");
    static const char* const kColumns[] = {"c_org",   "i_month",  "i_year",  "kodmat", "immat",
                                           "datvvod", "cenapost", "cenaost", "kolm",   "oststoim",
                                           "imxr",    "immol",    "vidb",    "sch"};
    QStringList names;
    std::vector<int> fields;
    std::vector<const db::Column*> columns;
    for (const char* c : kColumns) {
        names << q(QString::fromLatin1(c));
        fields.push_back(file->fieldIndex(QString::fromLatin1(c)));
        columns.push_back(def->column(QString::fromLatin1(c)));
    }
    const QString sql = QStringLiteral("INSERT INTO table_nalog2 (%1) VALUES (%2)")
                            .arg(names.join(QLatin1String(", ")),
                                 QStringList(names.size(), QStringLiteral("?")).join(u','));
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    for (const auto& record : *records) {
        db::Args args;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const db::Value v = fields[i] >= 0 ? record[std::size_t(fields[i])] : db::Value();
            args.push_back(columns[i]->normalize(v));
        }
        if (!db.exec(sql, args)) {
            return false;
        }
    }
    return tx.commit();
}

// A creation and the contents that come with it.
void createTable(db::Database& db, cls_Error& error, const QString& table) {
    if (db.tableExists(table)) {
        return;
    }
    const db::TableDef* def = schema::catalog().find(table);
    if (!def) {
        return;
    }
    // The table and its first rows together: a start cut short between them would leave the
    // table to every later start without its rows, since only the run that makes it fills it.
    db::Transaction tx(db);
    bool ok = tx.isActive() && db.exec(def->createSql());
    for (const auto& sql : def->indexSql()) {
        ok = ok && db.exec(sql);
    }
    if (table == u"table_razdel3mui") {
        ok = ok && legalForms(db);
    } else if (table == u"materspr_moderniz") {
        ok = ok && firstValueIncreases(db);
    } else if (table == u"table_gr_amort") {
        ok = ok && depreciationGroups(db);
    } else if (table == u"table_nalog2") {
        ok = ok && importTaxBase(db, error);
    }
    // Rows that could not be written take the table back with them: made empty, it would
    // never be filled, and a later start makes both.
    if (ok) {
        tx.commit();
    }
}

// A unique index cannot be made over rows that repeat its key: the first row of each key
// (the lowest rowid, the one that lookups took) stays, the others go. The count removed.
std::optional<int> removeRepeats(db::Database& db, const db::TableDef& table,
                                 const db::Index& index) {
    QStringList columns;
    for (const auto& c : index.columns) {
        columns << q(c);
    }
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid NOT IN (SELECT min(rowid) FROM %1 "
                                "GROUP BY %2)")
                     .arg(q(table.name), columns.join(QLatin1String(", "))))) {
        return std::nullopt;
    }
    return db.changes();
}

void reportRepeats(cls_Error& error, const db::TableDef& table, int removed) {
    const QString message = QStringLiteral(
                                "При обновлении базы данных из таблицы %1 удалены повторяющиеся "
                                "записи: %2. Из каждой группы повторов оставлена первая запись.")
                                .arg(table.name)
                                .arg(removed);
    QFile log(QDir(paths::programFolder()).filePath(QStringLiteral("errlog.log")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        log.write(cls_Error::logRecord(QDateTime::currentDateTime(), 0, message, table.name, 0,
                                       QStringLiteral("start_check")));
    }
    error.ui().messageBox(message, ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
}

// Makes the index as the table's declaration gives it, when the database lacks it or holds it
// on other columns. False when it was as declared, or its table or a column is missing.
bool makeIndex(db::Database& db, cls_Error& error, const db::TableDef& table,
               const db::Index& index) {
    const auto columns = storedColumns(db, table.name);
    if (columns.empty()) {
        return false;
    }
    for (const auto& c : index.columns) {
        if (!findColumn(columns, c)) {
            return false;
        }
    }
    QStringList held;
    if (auto rows =
            db.query(u"SELECT name FROM pragma_index_info(?) ORDER BY seqno", {index.name})) {
        for (auto r : *rows) {
            held << r[0].text().toLower();
        }
    }
    QStringList declared;
    for (const auto& c : index.columns) {
        declared << c.toLower();
    }
    const auto unique = db.scalar(u"SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?",
                                  {table.name, index.name});
    if (held == declared && unique && (unique->integer() != 0) == index.unique) {
        return false;
    }
    // One table with one index of the name: only this one is made again.
    db::TableDef only{table.name, {}, {index}};
    db::Transaction tx(db);
    std::optional<int> removed = 0;
    if (index.unique && tx.isActive()) {
        removed = removeRepeats(db, table, index);
    }
    const bool made = tx.isActive() && removed &&
                      db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(q(index.name))) &&
                      db.exec(only.indexSql().constFirst()) && tx.commit();
    if (made && *removed > 0) {
        reportRepeats(error, table, *removed);
    }
    return made;
}

// Makes the table's rules as declared, where the database lacks one or holds it otherwise,
// and then makes its repeated columns true on every row, in one transaction: a database that
// lacked a rule may have been written without it. False when all were as declared.
bool makeTriggers(db::Database& db, const db::TableDef& table) {
    if (table.triggers.empty() || !db.tableExists(table.name)) {
        return false;
    }
    std::vector<const db::Trigger*> lacking;
    for (const auto& trigger : table.triggers) {
        const auto held = db.scalar(
            u"SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?", {trigger.name});
        if (!held || held->isNull() || held->text() != trigger.sql) {
            lacking.push_back(&trigger);
        }
    }
    if (lacking.empty()) {
        return false;
    }
    db::Transaction tx(db);
    bool ok = tx.isActive();
    for (const db::Trigger* trigger : lacking) {
        ok = ok && db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(q(trigger->name))) &&
             db.exec(trigger->sql);
    }
    for (const QString& statement : table.refresh) {
        ok = ok && db.exec(statement);
    }
    return ok && tx.commit();
}

void runSteps(db::Database& db, cls_Error& error) {
    for (const auto& step : upgradeSteps()) {
        switch (step.kind) {
            case Kind::Create:
                createTable(db, error, step.table);
                break;
            case Kind::Column: {
                if (!isDeclared(step)) {
                    break;
                }
                // The conversion runs only in the run that adds the column: a start cut
                // short between the two would leave the column to every later start
                // without its values, so both are written together or not at all.
                db::Transaction tx(db);
                if (tx.isActive() &&
                    Table_Add_Column(db, step.table, step.column, step.widenBelow)) {
                    convert(db, step);
                }
                tx.commit();
                break;
            }
            case Kind::Scale:
                if (isDeclared(step)) {
                    Table_Ch_DecimalPlaces(db, step.table, step.column.name, step.column.decimals);
                }
                break;
            case Kind::TargetArticles:
                error.Modify_Cstat();
                break;
            case Kind::JobTitles:
                jobTitles(db);
                break;
            case Kind::Triggers:
                if (const db::TableDef* t = schema::catalog().find(step.table)) {
                    makeTriggers(db, *t);
                }
                break;
            case Kind::Index:
                if (const db::TableDef* t = schema::catalog().find(step.table)) {
                    for (const auto& ix : t->indexes) {
                        if (ix.name == step.index) {
                            makeIndex(db, error, *t, ix);
                        }
                    }
                }
                break;
        }
    }
}

// Tables, columns and indexes that came into the catalog without a step of their own: a
// database made by an earlier build lacks them, and what writes them (the journal's delete
// writes the operation log) would fail there. The tables come before the steps, which may
// read them (the target-article conversion keeps its mark among the parameters), except those
// that a step creates with their contents; the columns and indexes after, so that a step's
// own addition and conversion come first.
void createLackingTables(db::Database& db, cls_Error& error) {
    for (const auto* t : schema::catalog().tables()) {
        if (!db.tableExists(t->name) && !createdByStep(t->name)) {
            createTable(db, error, t->name);
        }
    }
}

// The guard of a bulk rewrite never outlives its transaction; a row left (written by hand, or
// by a program that committed without taking it back) would keep the rules of the journal and
// the turnovers off for every writer, so it goes, and both tables are counted whole again.
void releaseBulkGuard(db::Database& db) {
    const QString guard = QLatin1String(schema::kept::kGuardTable);
    const auto held = db.tableExists(guard)
                          ? db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q(guard)))
                          : std::nullopt;
    if (!held || held->integer() == 0) {
        return;
    }
    db::Transaction tx(db);
    bool ok = tx.isActive() && db.exec(QStringLiteral("DELETE FROM %1").arg(q(guard)));
    for (const char* table : {"documents_journal", "operab_months"}) {
        if (const db::TableDef* t = schema::catalog().find(QString::fromLatin1(table))) {
            for (const QString& statement : t->refresh) {
                ok = ok && db.exec(statement);
            }
        }
    }
    if (ok) {
        tx.commit();
    }
}

void completeCatalog(db::Database& db, cls_Error& error) {
    for (const auto* t : schema::catalog().tables()) {
        if (!db.tableExists(t->name)) {
            createTable(db, error, t->name);
            continue;
        }
        for (const auto& c : t->columns) {
            if (c.type == db::ColumnType::AutoInt) {
                continue;  // a key cannot be added to a table that has rows
            }
            Table_Add_Column(db, t->name, c);
        }
        for (const auto& ix : t->indexes) {
            makeIndex(db, error, *t, ix);
        }
    }
    // The rules read other tables, which are all there by now.
    for (const auto* t : schema::catalog().tables()) {
        makeTriggers(db, *t);
    }
}

// A new database gets the catalog, except the tables that the steps create with their
// contents, and the rows that a step would have seeded; tables it already has are kept. The
// delivered reference data comes in the same transaction, so that a start cut short leaves a
// database that the next start still finds new.
void createNewDatabase(db::Database& db) {
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return;
    }
    for (const auto* t : schema::catalog().tables()) {
        if (createdByStep(t->name)) {
            continue;
        }
        if (!db.exec(t->createSql())) {
            return;
        }
        for (const auto& sql : t->indexSql()) {
            if (!db.exec(sql)) {
                return;
            }
        }
    }
    for (const auto* t : schema::catalog().tables()) {
        for (const auto& trigger : t->triggers) {
            if (!db.exec(trigger.sql)) {
                return;
            }
        }
    }
    // The register kinds too: the database has c_vidreestr from here on, and only the run
    // that adds that column seeds them.
    if (!delivered::load(db, delivered::builtIn()) || !registerKinds(db)) {
        return;
    }
    tx.commit();
}

// Every edition kept documents: a database without them is a new one, whatever tables the
// services made in it before the upgrade ran.
bool isNewDatabase(db::Database& db) {
    return !db.tableExists(QStringLiteral("documents"));
}

}  // namespace

const std::vector<UpgradeStep>& upgradeSteps() {
    static const std::vector<UpgradeStep> steps = buildSteps();
    return steps;
}

int StoredColumn::width() const {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:N?VAR)?CHAR(?:ACTER)?\\s*\\(\\s*(\\d+)"),
        QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(declaredType);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

int StoredColumn::decimals() const {
    static const QRegularExpression re(QStringLiteral("\\(\\s*\\d+\\s*,\\s*(\\d+)\\s*\\)"));
    auto m = re.match(declaredType);
    if (m.hasMatch()) {
        return m.captured(1).toInt();
    }
    return declaredType.contains(QLatin1String("INT"), Qt::CaseInsensitive) ? 0 : -1;
}

std::vector<StoredColumn> storedColumns(db::Database& db, const QString& table) {
    std::vector<StoredColumn> out;
    auto rows = db.query(
        u"SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {table});
    if (!rows) {
        return out;
    }
    const QByteArray tableName = table.toUtf8();
    for (auto r : *rows) {
        StoredColumn c;
        c.name = r[0].text();
        c.declaredType = r[1].text();
        c.notNull = r[2].integer() != 0;
        c.defaultSql = r[3].isNull() ? QString() : r[3].text();
        c.primaryKey = int(r[4].integer());
        const QByteArray columnName = c.name.toUtf8();
        const char* collation = nullptr;
        int autoinc = 0;
        if (sqlite3_table_column_metadata(db.handle(), "main", tableName.constData(),
                                          columnName.constData(), nullptr, &collation, nullptr,
                                          nullptr, &autoinc) == SQLITE_OK) {
            c.collation = QString::fromUtf8(collation ? collation : "");
            c.autoIncrement = autoinc != 0;
        }
        out.push_back(std::move(c));
    }
    return out;
}

bool Table_Add_Column(db::Database& db, const QString& table, const db::Column& definition,
                      int widenBelow) {
    db::Column column = definition;
    column.name = column.name.toLower();
    const auto columns = storedColumns(db, table);
    if (columns.empty()) {
        return false;  // the database has no such table
    }
    const StoredColumn* present = findColumn(columns, column.name);
    if (!present) {
        return db.exec(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table), column.sqlDefinition()));
    }
    // A text column of undeclared width holds any length: it is never narrower.
    const int width = present->width();
    if (widenBelow <= 0 || width < 0 || width >= widenBelow) {
        return false;
    }
    column.name = present->name;
    // A column that now refuses null takes its empty value where the old one held null.
    QString value = q(present->name);
    if (!column.nullable) {
        const db::Value empty = column.emptyValue();
        value = QStringLiteral("coalesce(%1, %2)")
                    .arg(value, empty.isText() ? QStringLiteral("'%1'").arg(empty.text().replace(
                                                     QLatin1Char('\''), QLatin1String("''")))
                                               : empty.text());
    }
    return rebuildWithColumn(db, table, present->name, column.sqlDefinition(), value);
}

bool Table_Ch_DecimalPlaces(db::Database& db, const QString& table, const QString& column,
                            int decimals) {
    const auto columns = storedColumns(db, table);
    const StoredColumn* present = findColumn(columns, column);
    if (!present || present->decimals() == decimals) {
        return false;
    }
    StoredColumn redefined = *present;
    redefined.declaredType = db::col::B(present->name, decimals).sqlType();
    redefined.collation.clear();
    redefined.primaryKey = 0;
    // Fewer decimals round the values that the column keeps, as a redefinition would.
    const QString value = QStringLiteral("vround(%1, %2)").arg(q(present->name)).arg(decimals);
    return rebuildWithColumn(db, table, present->name, definitionOf(redefined, false), value);
}

int schemaLevel(db::Database& db) {
    const auto level = db.scalar(u"PRAGMA user_version");
    return level ? int(level->integer()) : 0;
}

QString newerDatabaseText(db::Database& db, const QString& folder) {
    if (schemaLevel(db) <= kSchemaLevel) {
        return {};
    }
    return QStringLiteral(
               "База данных в папке %1 обновлена более новой версией программы.\r\r"
               "Эта версия программы не может работать с ней: установите новую версию.")
        .arg(QDir::toNativeSeparators(folder));
}

bool start_check(db::Database& db, cls_Error& error) {
    ErrorHandlerScope recorded(
        db, [&error](const db::DbError& e, const std::source_location& where) {
            recordFailure(error, e.number, e.message, e.statement,
                          QString::fromUtf8(where.function_name()), int(where.line()));
        });
    error.ClearFlag();
    db::ExclusiveUse alone(db);
    if (!alone) {
        // Another program has the database open: the next start tries again.
        error.ClearFlag();
        return false;
    }
    if (schemaLevel(db) > kSchemaLevel) {
        // This catalog would make the newer program's indexes and rules over as its own (and
        // a unique index of its own drop the rows that one allows): the opening refuses it.
        error.ClearFlag();
        return false;
    }
    const bool fresh = isNewDatabase(db);
    if (fresh) {
        createNewDatabase(db);
    } else {
        createLackingTables(db, error);
    }
    runSteps(db, error);
    completeCatalog(db, error);
    releaseBulkGuard(db);
    if (!fresh) {
        // A database made by an earlier build takes what this build delivers anew; a failure
        // is recorded and the next start tries again.
        delivered::upgrade(db, delivered::builtIn());
    }
    // Marked whatever a step met: every step tests again at the next start.
    if (schemaLevel(db) < kSchemaLevel) {
        db.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaLevel));
    }
    return true;
}

}  // namespace vorn::shell
