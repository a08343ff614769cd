#include "output/document_lines.h"

#include "output/print_frame.h"
#include "platform/db/database.h"

#include <map>

namespace vorn::output {

namespace {

constexpr const char* kOperationColumns =
    "o.id, o.sumop, o.vidb, o.schd, o.schk, o.kspad, o.kodad, o.kspak, o.kodak, o.statadm, "
    "o.razdel, o.cstat, o.vrash, o.statan2, o.andopd, o.kodandopd, o.andopk, o.kodandopk";

OperationRow operationOf(const db::Row& r) {
    OperationRow o;
    o.id = r["id"].integer();
    o.sumop = r["sumop"].money();
    auto t = [&r](const char* c) { return r[c].text(); };
    o.vidb = t("vidb");
    o.schd = t("schd");
    o.schk = t("schk");
    o.kspad = t("kspad");
    o.kodad = t("kodad");
    o.kspak = t("kspak");
    o.kodak = t("kodak");
    o.statadm = t("statadm");
    o.razdel = t("razdel");
    o.cstat = t("cstat");
    o.vrash = t("vrash");
    o.statan2 = t("statan2");
    o.andopd = t("andopd");
    o.kodandopd = t("kodandopd");
    o.andopk = t("andopk");
    o.kodandopk = t("kodandopk");
    return o;
}

Item itemOf(db::Database& db, const QString& kod) {
    Item item;
    const db::Rows m = rowsOf(db.query(
        u"SELECT c_tab, immat, numinv, edizm, cena FROM materspr WHERE kod = ? ORDER BY c_tab "
        u"LIMIT 1",
        {kod}));
    if (m.empty()) {
        return item;
    }
    item.found = true;
    item.immat = m[0]["immat"].text().trimmed();
    item.numinv = m[0]["numinv"].text().trimmed();
    item.edizm = m[0]["edizm"].text().trimmed();
    item.cena = m[0]["cena"].money();
    const std::int64_t key = m[0]["c_tab"].integer();
    const db::Rows d = rowsOf(db.query(
        u"SELECT datizg, datpost, datvvod, zav_num, im_orgizg FROM materspr_dop WHERE c_mat = ? "
        u"LIMIT 1",
        {key}));
    if (!d.empty()) {
        item.hasDop = true;
        item.datizg = d[0]["datizg"].date();
        item.datpost = d[0]["datpost"].date();
        item.datvvod = d[0]["datvvod"].date();
        item.zav_num = d[0]["zav_num"].text().trimmed();
        item.im_orgizg = d[0]["im_orgizg"].text().trimmed();
    }
    const db::Rows d2 = rowsOf(
        db.query(u"SELECT okof, nizn, mes_isp FROM materspr_dop2 WHERE c_mat = ? LIMIT 1", {key}));
    if (!d2.empty()) {
        item.hasDop2 = true;
        item.okof = d2[0]["okof"].text().trimmed();
        item.nizn = d2[0]["nizn"].real();
        item.mes_isp = int(d2[0]["mes_isp"].integer());
    }
    return item;
}

}  // namespace

std::vector<OperationRow> operationsOf(db::Database& db, std::int64_t counter) {
    std::vector<OperationRow> out;
    for (const db::Row r :
         rowsOf(db.query(QStringLiteral("SELECT %1 FROM operab o WHERE o.counter = ? ORDER BY o.id")
                             .arg(QLatin1String(kOperationColumns)),
                         {counter}))) {
        out.push_back(operationOf(r));
    }
    return out;
}

std::vector<MaterialLine> materialLinesOf(db::Database& db, std::int64_t counter) {
    std::vector<MaterialLine> out;
    std::map<QString, Item> items;
    for (const db::Row r : rowsOf(db.query(
             QStringLiteral("SELECT %1, l.c_tab AS line, l.oper, l.kodmat, l.kolm, l.summ, "
                            "l.kodxr, l.kodmol FROM operab o JOIN dvimat l ON l.id = o.id WHERE "
                            "o.counter = ? ORDER BY o.id, l.c_tab")
                 .arg(QLatin1String(kOperationColumns)),
             {counter}))) {
        MaterialLine l;
        l.op = operationOf(r);
        l.c_tab = r["line"].integer();
        l.oper = r["oper"].text().trimmed();
        l.kodmat = r["kodmat"].text().trimmed();
        l.kolm = r["kolm"].quantity();
        l.summ = r["summ"].money();
        l.kodxr = r["kodxr"].text().trimmed();
        l.kodmol = r["kodmol"].text().trimmed();
        auto it = items.find(l.kodmat);
        if (it == items.end()) {
            it = items.emplace(l.kodmat, itemOf(db, l.kodmat)).first;
        }
        l.item = it->second;
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace vorn::output
