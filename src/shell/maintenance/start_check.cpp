#include "shell/maintenance/start_check.h"

#include "platform/db/fixed.h"
#include "platform/dbf/dbf.h"
#include "platform/paths.h"
#include "shell/services/cls_error.h"
#include "shell/services/globals.h"
#include "shell/schema/schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>

#include <sqlite3.h>

namespace vorn::shell {

using namespace db::col;
using Kind = UpgradeStep::Kind;

namespace {

const QString kChiefAccountant = QStringLiteral("Главный бухгалтер");
const QString kHead = QStringLiteral("Руководитель");

UpgradeStep create(const QString& table) {
    return {Kind::Create, table, {}, 0, Conversion::None};
}

UpgradeStep add(const QString& table, db::Column column, int widenBelow = 0,
                Conversion then = Conversion::None) {
    return {Kind::Column, table, std::move(column), widenBelow, then};
}

UpgradeStep then(const QString& table, db::Column column, Conversion conversion) {
    return add(table, std::move(column), 0, conversion);
}

UpgradeStep scale(const QString& table, const QString& column, int decimals) {
    return {Kind::Scale, table, B(column, decimals), 0, Conversion::None};
}

db::Column emptyText(db::Column c) {
    return c.byDefault(QStringLiteral(""));
}

std::vector<UpgradeStep> buildSteps() {
    std::vector<UpgradeStep> s;
    auto months = [&s](const QString& table) {
        for (int m = 1; m <= 12; ++m) {
            s.push_back(add(table, B(QStringLiteral("month%1").arg(m), 2)));
        }
        for (int y = 1; y <= 4; ++y) {
            s.push_back(add(table, B(QStringLiteral("year%1").arg(y), 2)));
        }
    };
    // The order is the order in which the editions added them: a later step may read what an
    // earlier one made (the first value increases read the change columns of items).
    // Receipts and driving licences.
    s.push_back(create("tickets"));
    s.push_back(create("tickets_spec"));
    s.push_back(create("driver_license"));
    s.push_back(add("tickets", I("doc_counter")));
    // Waybills, correspondences, material lines, children, invoice lines, item cards.
    s.push_back(add("roadsheets", C("kodmol_mehanik", 3)));
    s.push_back(add("korschb", L("kbk_r").byDefault(false)));
    s.push_back(add("dvimat", I("id_komu")));
    s.push_back(add("RP_Deti", C("Num_Strah", 20)));
    s.push_back(then("table_viddok_sfak_mat", B("summ", 2), Conversion::LineSums));
    s.push_back(then("table_spr_uslugi", B("summ", 2), Conversion::LineSums));
    s.push_back(add("materspr_dop2", I("auto_norm")));
    s.push_back(then("materspr_dop2", I("num_card"), Conversion::CardNumbers));
    // Types of means.
    s.push_back(add("documents", I("id_means").null()));
    s.push_back(add("ostatb", I("id_means").null()));
    s.push_back(add("budb", I("id_means").null()));
    s.push_back(add("vidbudb", C("prik", 4).null()));
    s.push_back(add("tsp17", C("dopkod", 12).null()));
    s.push_back(add("tsp17", C("imdop", 254).null()));
    s.push_back(then("operab", I("id_means").null(), Conversion::MeansToOperations));
    // Refund requests, material balances, contracts and their financing schedules.
    s.push_back(add("ZV_Docum", emptyText(C("ADD_KLASS", 20))));
    s.push_back(add("ZV_Docum", emptyText(C("OKATO_POL", 11))));
    s.push_back(add("ZV_Docum", emptyText(C("KBK_RCP", 20))));
    s.push_back(add("ostatmat", emptyText(C("koran", 30).null())));
    s.push_back(add("ostatmat", emptyText(C("koran2", 30).null())));
    s.push_back(add("ostatmat", emptyText(C("koran3", 30).null())));
    s.push_back(add("ostatmat", I("id_means").null().byDefault(0)));
    s.push_back(add("table_dogovors_dop", emptyText(C("dolruk", 60).null())));
    s.push_back(add("table_dogovors_dop", D("docosndate").null()));
    s.push_back(add("table_dogovors_dop", emptyText(C("docosnnum", 15).null())));
    s.push_back(add("table_dogovors_dop", L("ispoldoc").null().byDefault(false)));
    s.push_back(add("table_dogovors", L("sved_bo_flag").null().byDefault(false)));
    s.push_back(add("table_dogovors", D("sved_bo_date").null()));
    s.push_back(add("table_dogovors", emptyText(C("sved_bo_num", 15).null())));
    s.push_back(add("table_dogovors", C("ob_num", 45), 45));
    s.push_back(add("table_dogovors", B("ob_avans", 2).null()));
    for (const auto& c : {C("type_kbk", 2), C("kbk_ist", 27), C("add_klass", 20), C("note", 254),
                          C("kod_okp", 15), C("edizm", 20), B("kolm", 3)}) {
        s.push_back(add("table_dogovors_cena", db::Column(c).null()));
    }
    for (int y = 1; y <= 5; ++y) {
        s.push_back(add("table_dogovors_cena", B(QStringLiteral("sum_%1_year").arg(y), 2).null()));
    }
    for (const char* m :
         {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}) {
        s.push_back(
            add("table_dogovors_cena", B(QStringLiteral("sum_") + QLatin1String(m), 2).null()));
    }
    // Tax fields of invoices, document prefixes, contracts, parental fees, subsidy codes.
    s.push_back(create("table_viddok_sfak_kod"));
    s.push_back(add("table_viddok_sfak", C("n104", 26).null()));
    s.push_back(add("table_viddok_sfak", C("n105", 12).null()));
    s.push_back(add("table_viddok_sfak", C("n106", 3).null()));
    s.push_back(add("table_viddok_sfak", C("n107", 10).null()));
    s.push_back(add("table_viddok_sfak", C("n108", 15).null()));
    s.push_back(add("table_viddok_sfak", C("n109", 10).null()));
    s.push_back(add("table_viddok_sfak", C("n110", 2).null()));
    s.push_back(add("viddokb", C("prefix", 8).null()));
    s.push_back(add("table_dogovors_dop", emptyText(C("numr_br", 30).null())));
    s.push_back(add("table_dogovors_dop", D("date_br").null()));
    s.push_back(add("table_dogovors_dop", B("sum_br", 2).null()));
    s.push_back(add("table_dogovors_dop", emptyText(C("osn_br", 150).null())));
    s.push_back(add("ostatb", I("c_dogovor").null()));
    s.push_back(add("sprpodrb", I("id_means").null()));
    s.push_back(add("bankrekb", C("okato", 11).null()));
    s.push_back(add("table_dogovors_dop", L("fl_smp").byDefault(false)));
    s.push_back(add("table_dogovors", I("id_oper_bo").byDefault(0)));
    for (const char* t : {"RP_Grup", "RP_Deti", "RP_Uchet", "RP_NachislList"}) {
        s.push_back(add(t, I("tmp_id").byDefault(0)));
    }
    s.push_back(add("RP_Grup", emptyText(C("vospit", 90))));
    for (const char* t : {"tsp17", "ostatb_dop", "operab_dop", "table_template_opera"}) {
        s.push_back(add(t, C("dkd", 50), 50));
    }
    s.push_back(then("materspr_dop", I("katnal").byDefault(0), Conversion::TaxCategory));
    // Workstations; card cash requests.
    s.push_back(create("table_network"));
    s.push_back(add("operab", L("not_kassop").byDefault(false)));
    s.push_back(create("ZN_Docum"));
    s.push_back(add("ZN_Docum", I("ID_Docum")));
    s.push_back(add("ZR_Docum", C("OSN_PLAT", 1)));
    s.push_back(create("ZN_D_Table"));
    s.push_back(add("ZN_D_Table", I("ID_Operab")));
    s.push_back(add("ZN_D_Table", C("KodFin", 1)));
    s.push_back(add("ZN_D_Table", C("EClass", 3)));
    s.push_back(create("ZN_Docum_Template"));
    s.push_back(add("ZN_Docum_Template", C("Nom_Bo", 16), 16));
    // Accruals of parental fees; basis documents; rights to fixed assets.
    s.push_back(add("RP_Nachisl", I("Day")));
    s.push_back(add("RP_Nachisl", B("Clock", 2)));
    s.push_back(add("RP_Nachisl", B("Summa", 2)));
    s.push_back(add("RP_Nachisl", C("Tip", 1)));
    s.push_back(add("RP_NachislList", D("DateKor")));
    s.push_back(add("RP_NachislList", I("ID_Comment")));
    s.push_back(add("RP_NachislList", I("ID_Kor")));
    s.push_back(then("ZR_DocumTableDokumOsn", I("Num_Sort"), Conversion::SortNumbers));
    s.push_back(add("materspr_dop2", B("kadastrcena", 2)));
    s.push_back(add("materspr_dop2", C("svedpost", 150)));
    s.push_back(add("materspr_dop2", C("sved_out", 150)));
    s.push_back(add("materspr_dop2", C("pravoobl", 150)));
    s.push_back(add("materspr_dop2", C("ogranich", 150)));
    // Institutions, property tax and the precious metals of items.
    s.push_back(create("table_razdel3mui"));
    s.push_back(add("ZR_DocumTableDokumOsn", C("OSN_PLAT", 1)));
    s.push_back(add("tplat", C("uin", 20)));
    s.push_back(create("materspr_drag"));
    s.push_back(create("materspr_harakt"));
    s.push_back(create("table_nalog2"));
    for (const char* c :
         {"cenaostl", "oststoiml", "cenaost3", "oststoim3", "cenaostd", "oststoimd"}) {
        s.push_back(add("table_nalog2", B(c, 2)));
    }
    // Target articles of ten characters, then without blanks.
    for (const char* t :
         {"tsp12", "operab", "ostatb", "budb", "sprpodrb", "table_dogovors_cena", "log_operab"}) {
        s.push_back(add(t, C("cstat", 10), 10));
    }
    s.push_back(add("RF_DocumTable", C("statia", 10), 10));
    s.push_back(add("RF_ZayvkaTable", C("statia", 10), 10));
    s.push_back(add("UV_DocumTable", C("urstbk_statia", 10), 10));
    s.push_back(add("UV_DocumTable", C("urstbk_change_statia", 10), 10));
    s.push_back({Kind::TargetArticles, {}, {}, 0, Conversion::None});
    // Budget codes of 23 characters, obligation numbers, changes of value, job titles.
    s.push_back(add("materspr_dop", L("sum_uchet").byDefault(false)));
    s.push_back(add("ZN_D_Table", C("kbk", 23), 23));
    s.push_back(add("AP_Docum_Table", C("kbk", 23), 23));
    for (const char* c : {"kbk_pay", "kbk_rcp", "add_klass_pay", "add_klass_rcp"}) {
        s.push_back(add("ZR_DocumTable", C(c, 23), 23));
    }
    s.push_back(add("ZR_Docum", C("nom_bo", 19), 19));
    s.push_back(add("ZN_Docum", C("nom_bo", 19), 19));
    s.push_back(add("ZR_Docum", C("kod_income", 1)));
    s.push_back(add("materspr_dop2", D("ch_date")));
    s.push_back(add("materspr_dop2", C("ch_prich", 100)));
    s.push_back(add("materspr_dop2", C("ch_name", 200)));
    s.push_back(add("analb", C("dolgnost", 100)));
    s.push_back(add("materspr_dop2", C("nsvedpost", 20)));
    s.push_back(add("materspr_dop2", C("nsved_out", 20)));
    s.push_back(add("bankrekb", C("kod_bp", 8), 8));
    s.push_back(add("operab", L("back_old_d").byDefault(false)));
    s.push_back(add("operab", L("bo_next").byDefault(false)));
    s.push_back(add("materspr_dop2", C("okof3", 20)));
    // Fixed-asset classifier, limits, pairs of codes, leases, plan months.
    s.push_back(create("table_spr_okof3"));
    s.push_back(create("limb"));
    s.push_back(create("limb_history"));
    s.push_back(scale("materspr_dop2", "nizn", 6));
    s.push_back(add("RP_Grup", L("fl_sel").byDefault(false)));
    s.push_back(create("materspr_moderniz"));
    s.push_back(create("pril5"));
    s.push_back(add("materspr_dop", L("bib_fond").byDefault(false)));
    s.push_back(create("tspgs"));
    s.push_back(add("materspr_dop", L("fl_arenda").byDefault(false)));
    s.push_back(add("materspr_dop", C("km_arenda", 254)));
    s.push_back(add("documents", C("numdok", 30), 30));
    s.push_back(add("materspr_dop", D("dobescen")));
    s.push_back(add("ZN_D_Table", C("symbol_kas", 3)));
    months("budb");
    months("limb");
    s.push_back(add("tsp2n", C("kosgu", 150), 150));
    // Widened below 20 only: numbers of 20 to 49 characters are left as they are.
    s.push_back(add("doveren3", C("nomer_doc", 50), 20));
    s.push_back(create("pril6"));
    // Job titles; menus; registers of contracts.
    s.push_back(add("konfigb", C("glavdolg", 90)));
    for (const char* c : {"ruk_dolg", "ruk_fio", "gb_dolg", "gb_fio"}) {
        s.push_back(add("bankrekb", C(c, 90)));
    }
    s.push_back({Kind::JobTitles, {}, {}, 0, Conversion::None});
    s.push_back(scale("menu_dishes", "vixod", 4));
    s.push_back(scale("menu_products", "kol_product", 4));
    s.push_back(scale("MenuDokumAtrib", "kol", 4));
    s.push_back(scale("dishes", "kol_product", 4));
    s.push_back(scale("dishes_list", "vixod", 4));
    s.push_back(add("materspr_dop2", C("docpr_vid", 100)));
    s.push_back(add("materspr_dop2", C("docpr_num", 50)));
    s.push_back(add("materspr_dop2", D("docpr_date")));
    s.push_back(add("materspr_dop2", C("docpr_prim", 150)));
    s.push_back(add("table_dogovors_dop", I("c_vidreestr").null().byDefault(0), 0,
                    Conversion::RegisterKinds));
    s.push_back(add("ZR_Docum", C("nom_reestr", 30)));
    s.push_back(add("ZR_Docum", C("vid_reestr", 2)));
    s.push_back(add("ZR_Docum", C("id_doc", 20)));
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
    db::Transaction tx(db);
    return db.exec(
               u"UPDATE operab SET id_means = (SELECT d.id_means FROM documents d "
               u"WHERE d.counter = operab.counter) WHERE counter IN "
               u"(SELECT counter FROM documents WHERE coalesce(id_means, 0) <> 0)") &&
           db.exec(u"UPDATE documents SET id_means = 0 WHERE coalesce(id_means, 0) <> 0") &&
           tx.commit();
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

bool firstValueIncreases(db::Database& db) {
    if (!hasColumns(db, QStringLiteral("materspr_dop2"),
                    {"c_mat", "oldcena", "ch_date", "ch_name", "ch_prich"}) ||
        !db.tableExists(QStringLiteral("materspr"))) {
        return false;
    }
    auto rows = db.query(
        u"SELECT m.c_tab, m.cena, d.oldcena, d.ch_date, d.ch_name, d.ch_prich "
        u"FROM materspr m JOIN materspr_dop2 d ON d.c_mat = m.c_tab "
        u"WHERE coalesce(d.ch_date, '') <> '' ORDER BY m.c_tab");
    if (!rows) {
        return false;
    }
    db::Transaction tx(db);
    for (auto r : *rows) {
        const Money cena = r[1].money();
        const Money oldcena = r[2].money();
        if (cena == oldcena) {
            continue;
        }
        if (!db.exec(u"INSERT INTO materspr_moderniz (c_mat, sum_up, doc_date, doc_name, doc_num, "
                     u"prichina, soder) VALUES (?, ?, ?, ?, '', ?, '')",
                     {r[0], cena - oldcena, r[3], r[4].text().left(100), r[5].text().left(200)})) {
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

// The property-tax base that an earlier edition left in the working folder, if any.
void importTaxBase(db::Database& db, cls_Error& error) {
    const QString path = paths::local(QStringLiteral("dat\\tmp\\tmp_table_nalog2.dbf"));
    if (!QFile::exists(path)) {
        return;
    }
    dbf::Error e;
    auto file = dbf::Table::open(path, &e);
    std::optional<std::vector<dbf::Record>> records;
    if (file) {
        records = file->readAll(&e);
    }
    if (!records) {
        recordFailure(error, e.number, e.text(), path, QStringLiteral("importTaxBase"), 0);
        return;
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
    for (const auto& record : *records) {
        db::Args args;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const db::Value v = fields[i] >= 0 ? record[std::size_t(fields[i])] : db::Value();
            args.push_back(columns[i]->normalize(v));
        }
        if (!db.exec(sql, args)) {
            return;
        }
    }
    tx.commit();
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
    db::Transaction tx(db);
    bool ok = db.exec(def->createSql());
    for (const auto& sql : def->indexSql()) {
        ok = ok && db.exec(sql);
    }
    if (ok) {
        tx.commit();
    } else {
        return;
    }
    if (table == u"table_razdel3mui") {
        legalForms(db);
    } else if (table == u"materspr_moderniz") {
        firstValueIncreases(db);
    } else if (table == u"table_nalog2") {
        importTaxBase(db, error);
    }
}

void runSteps(db::Database& db, cls_Error& error) {
    for (const auto& step : upgradeSteps()) {
        switch (step.kind) {
            case Kind::Create:
                createTable(db, error, step.table);
                break;
            case Kind::Column:
                if (Table_Add_Column(db, step.table, step.column, step.widenBelow)) {
                    convert(db, step);
                }
                break;
            case Kind::Scale:
                Table_Ch_DecimalPlaces(db, step.table, step.column.name, step.column.decimals);
                break;
            case Kind::TargetArticles:
                error.Modify_Cstat();
                break;
            case Kind::JobTitles:
                jobTitles(db);
                break;
        }
    }
}

// A new database gets the catalog, except the tables that the steps create with their
// contents, and the rows that a step would have seeded; tables it already has are kept.
void createNewDatabase(db::Database& db) {
    std::vector<QString> createdBySteps;
    for (const auto& step : upgradeSteps()) {
        if (step.kind == Kind::Create) {
            createdBySteps.push_back(step.table.toLower());
        }
    }
    db::Transaction tx(db);
    for (const auto* t : schema::catalog().tables()) {
        if (std::find(createdBySteps.begin(), createdBySteps.end(), t->name.toLower()) !=
            createdBySteps.end()) {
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
    if (tx.commit()) {
        registerKinds(db);
    }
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
    redefined.declaredType = QStringLiteral("DOUBLE(15,%1)").arg(decimals);
    redefined.collation.clear();
    redefined.primaryKey = 0;
    // Fewer decimals round the values that the column keeps, as a redefinition would.
    const QString value = QStringLiteral("vround(%1, %2)").arg(q(present->name)).arg(decimals);
    return rebuildWithColumn(db, table, present->name, definitionOf(redefined, false), value);
}

bool start_check(db::Database& db, cls_Error& error) {
    auto handler = [&error](const db::DbError& e, const std::source_location& where) {
        recordFailure(error, e.number, e.message, e.statement,
                      QString::fromUtf8(where.function_name()), int(where.line()));
    };
    db::ErrorHandler saved = db.setErrorHandler(handler);
    error.ClearFlag();
    if (!db.tryExclusive()) {
        // Another program has the database open: the next start tries again.
        error.ClearFlag();
        db.setErrorHandler(std::move(saved));
        return false;
    }
    if (isNewDatabase(db)) {
        createNewDatabase(db);
    }
    runSteps(db, error);
    db.releaseExclusive();
    db.setErrorHandler(std::move(saved));
    return true;
}

bool start_check() {
    return pub.database && start_check(*pub.database, oerror);
}

}  // namespace vorn::shell
