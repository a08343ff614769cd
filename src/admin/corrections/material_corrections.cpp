#include "admin/corrections/material_corrections.h"

#include "admin/bulk_change.h"
#include "admin/corrections/corrections_run.h"
#include "platform/db/database.h"
#include "shell/services/session.h"

#include <QDate>

namespace vorn::admin::corrections {

const QString kMergeDone = QStringLiteral("Объединение прошло !!!");
const QString kGroupingDone = QStringLiteral("Остатки на начало года сгруппированы !!!");

const std::vector<ItemCodeColumn>& mergedColumns() {
    static const std::vector<ItemCodeColumn> columns = {
        {"dvimat", "kodmat"},
        {"ostatmat", "kodmat"},
        {"table_mater_zabal", "kodmat"},
        {"table_dogovors_mat", "kod", "gr = '2'"},
        {"roadsheets", "kod_fuel"},
        {"MenuDokumAtrib", "ID_Kod"},
        {"dishes", "kodmat"},
        {"menu_products", "kodmat"},
        {"table_nalog2", "kodmat"},
    };
    return columns;
}

const std::vector<ItemCodeColumn>& columnsLeftByMerge() {
    // The log keeps the lines as they were written; the vehicle of a waybill is a fixed asset.
    static const std::vector<ItemCodeColumn> columns = {
        {"log_dvimat", "kodmat"},
        {"roadsheets", "kod_auto"},
    };
    return columns;
}

const std::vector<const char*>& itemAttributeTables() {
    static const std::vector<const char*> tables = {"materspr_dop", "materspr_dop2",
                                                    "materspr_drag", "materspr_harakt",
                                                    "materspr_moderniz"};
    return tables;
}

bool mergeIdenticalMaterials(db::Database& db) {
    // Each merged item with the code of the item it goes into: the first entered of its group
    // and names. rtrim keeps leading blanks and letter case; NULL names are empty ones.
    if (!db.exec(u"DROP TABLE IF EXISTS temp.merged_items") ||
        !db.exec(u"CREATE TEMP TABLE merged_items (c_tab INTEGER PRIMARY KEY, kod TEXT, "
                 u"survivor TEXT)") ||
        !db.exec(u"INSERT INTO temp.merged_items (c_tab, kod, survivor) SELECT c_tab, kod, "
                 u"survivor FROM (SELECT c_tab, kod, row_number() OVER w AS n, first_value(kod) "
                 u"OVER w AS survivor FROM materspr WHERE substr(kod, 1, 3) = '105' WINDOW w AS "
                 u"(PARTITION BY substr(kod, 1, 5), rtrim(coalesce(imma, ''), ' ') COLLATE "
                 u"BINARY, rtrim(coalesce(immat, ''), ' ') COLLATE BINARY ORDER BY c_tab)) WHERE "
                 u"n > 1") ||
        !db.exec(u"CREATE INDEX temp.merged_items_kod ON merged_items (kod)")) {
        return false;
    }
    for (const ItemCodeColumn& c : mergedColumns()) {
        const QString column = QString::fromLatin1(c.column);
        QString sql = QStringLiteral(
                          "UPDATE %1 SET %2 = (SELECT m.survivor FROM temp.merged_items m WHERE "
                          "m.kod = %1.%2 LIMIT 1) WHERE %2 IN (SELECT kod FROM temp.merged_items "
                          "WHERE kod <> survivor)")
                          .arg(QString::fromLatin1(c.table), column);
        if (c.condition) {
            sql += QStringLiteral(" AND ") + QString::fromLatin1(c.condition);
        }
        if (!db.exec(sql)) {
            return false;
        }
    }
    for (const char* table : itemAttributeTables()) {
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE c_mat IN (SELECT c_tab FROM "
                                    "temp.merged_items)")
                         .arg(QString::fromLatin1(table)))) {
            return false;
        }
    }
    return db.exec(u"DELETE FROM materspr WHERE c_tab IN (SELECT c_tab FROM temp.merged_items)") &&
           db.exec(u"DROP TABLE temp.merged_items");
}

bool groupMaterialBalances(db::Database& db, int organisation, int year) {
    const QString scope = QStringLiteral("c_org = ? AND datoper BETWEEN ? AND ?");
    const db::Args args = {organisation, QDate(year, 1, 1), QDate(year, 12, 31)};
    static const QString grouped = QStringLiteral(
        "datoper, kodmat, kodxr, kodmol, c_org, vidb, sch, fl_tmp, fl_err, koran, koran2, "
        "koran3, id_means");
    return db.exec(u"DROP TABLE IF EXISTS temp.grouped_balances") &&
           db.exec(QStringLiteral("CREATE TEMP TABLE grouped_balances AS SELECT %1, vsumq(kolm) "
                                  "AS kolm, vsum(summ) AS summ FROM ostatmat WHERE %2 GROUP BY %1 "
                                  "ORDER BY min(c_tab)")
                       .arg(grouped, scope),
                   args) &&
           db.exec(QStringLiteral("DELETE FROM ostatmat WHERE %1").arg(scope), args) &&
           db.exec(QStringLiteral("INSERT INTO ostatmat (%1, kolm, summ) SELECT %1, kolm, summ "
                                  "FROM temp.grouped_balances WHERE NOT (kolm = 0 AND summ = 0) "
                                  "ORDER BY rowid")
                       .arg(grouped)) &&
           db.exec(u"DROP TABLE temp.grouped_balances");
}

bool runMerge(shell::Session& session) {
    return runGuarded(
        session,
        [&session](BulkChange&) {
            return mergeIdenticalMaterials(session.database()) ? Work::Done : Work::Failed;
        },
        kMergeDone);
}

bool runGrouping(shell::Session& session) {
    return runGuarded(
        session,
        [&session](BulkChange&) {
            return groupMaterialBalances(session.database(), session.pub.m_kodorg,
                                         session.pub.m_year)
                       ? Work::Done
                       : Work::Failed;
        },
        kGroupingDone);
}

}  // namespace vorn::admin::corrections
