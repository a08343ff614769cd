#include "materials/movement/opening_rows.h"

namespace vorn::materials {

std::vector<OpeningRow> readOpeningRows(db::Database& db, int org, const QString& where,
                                        const db::Args& args, const QStringList& order) {
    static const QStringList sortable = {"c_tab", "kodmat", "immat", "kolm",    "summ", "kodmol",
                                         "immol", "kodxr",  "imxr",  "datoper", "sch",  "vidb"};
    QStringList by;
    for (const QString& column : order) {
        if (sortable.contains(column)) {
            by << column;
        }
    }
    by << QStringLiteral("c_tab");
    db::Args bound{org};
    bound.insert(bound.end(), args.begin(), args.end());
    auto rows = db.query(
        QStringLiteral(
            "SELECT * FROM (SELECT b.c_tab AS c_tab, b.kodmat AS kodmat, "
            "(SELECT immat FROM materspr i WHERE trim(i.kod) = trim(b.kodmat) "
            "AND (i.c_org = 0 OR i.c_org = b.c_org) ORDER BY i.c_org DESC LIMIT 1) AS immat, "
            "b.kolm AS kolm, b.summ AS summ, b.kodmol AS kodmol, "
            "(SELECT p.im FROM mol p JOIN mestxr x ON p.c_xr = x.c_tab WHERE x.c_org = b.c_org "
            "AND trim(x.kod) = trim(b.kodxr) AND trim(p.kodmol) = trim(b.kodmol) LIMIT 1) AS immol, "
            "b.kodxr AS kodxr, (SELECT x.im FROM mestxr x WHERE x.c_org = b.c_org "
            "AND trim(x.kod) = trim(b.kodxr) LIMIT 1) AS imxr, b.datoper AS datoper, "
            "b.sch AS sch, b.vidb AS vidb, b.koran AS koran, b.koran2 AS koran2, "
            "b.koran3 AS koran3, b.id_means AS id_means FROM ostatmat b "
            "WHERE b.c_org = ? AND (%1)) ORDER BY %2")
            .arg(where.isEmpty() ? QStringLiteral("1") : where, by.join(QStringLiteral(", "))),
        bound);
    std::vector<OpeningRow> out;
    for (auto r : rows.value_or(db::Rows{})) {
        OpeningRow o;
        o.c_tab = r["c_tab"].integer();
        o.kodmat = r["kodmat"].text().trimmed();
        o.immat = r["immat"].text().trimmed();
        o.kolm = r["kolm"].quantity();
        o.summ = r["summ"].money();
        o.kodmol = r["kodmol"].text().trimmed();
        o.immol = r["immol"].text().trimmed();
        o.kodxr = r["kodxr"].text().trimmed();
        o.imxr = r["imxr"].text().trimmed();
        o.datoper = r["datoper"].date();
        o.sch = r["sch"].text().trimmed();
        o.vidb = r["vidb"].text().trimmed();
        o.koran = r["koran"].text().trimmed();
        o.koran2 = r["koran2"].text().trimmed();
        o.koran3 = r["koran3"].text().trimmed();
        o.id_means = r["id_means"].integer();
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace vorn::materials
