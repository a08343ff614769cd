#include "ledger/balance_row.h"

#include "platform/text.h"

namespace vorn::ledger {

namespace {

bool sameText(const QString& a, const QString& b) {
    return text::rightTrimmed(a) == text::rightTrimmed(b);
}

// The column list of a read, in the order of BalanceRow, over the alias "o".
const QString kSelect = QStringLiteral(
    "SELECT o.c_tab, o.c_org, o.data, o.vidb, o.sch, o.sumd, o.sumk, o.an, o.kodan, o.andop, "
    "o.kodandop, o.statadm, o.razdel, o.podrazd, o.cstat, o.vrash, o.stat, o.statan, "
    "o.statan2, o.statan3, o.statdop, o.koran, o.koran2, o.koran3, o.rsch, "
    "coalesce(o.id_means, 0), coalesce(o.c_dogovor, 0), i.im, e.kod, d.ob_name "
    "FROM ostatb o "
    "LEFT JOIN (SELECT s.kod, a.kodan, a.im FROM spanalb s JOIN analb a ON a.c_an = s.c_tab "
    "WHERE s.c_org = ?) i ON rtrim(i.kod) = rtrim(o.an) AND rtrim(i.kodan) = rtrim(o.kodan) "
    "AND rtrim(o.kodan) <> '' "
    "LEFT JOIN table_enumerate e ON e.c_tab = o.id_means AND e.gr = '010' "
    "LEFT JOIN table_dogovors d ON d.c_tab = o.c_dogovor ");
const QString kOrder =
    QStringLiteral(" ORDER BY o.sch, o.razdel, o.podrazd, o.stat, o.cstat, o.vrash, o.c_tab");

BalanceRow fromRow(const db::Row& r) {
    BalanceRow b;
    int i = 0;
    b.c_tab = r[i++].integer();
    b.c_org = int(r[i++].integer());
    b.data = r[i++].date();
    b.vidb = r[i++].text();
    b.sch = r[i++].text();
    b.sumd = r[i++].money();
    b.sumk = r[i++].money();
    b.an = r[i++].text();
    b.kodan = r[i++].text();
    b.andop = r[i++].text();
    b.kodandop = r[i++].text();
    b.statadm = r[i++].text();
    b.razdel = r[i++].text();
    b.podrazd = r[i++].text();
    b.cstat = r[i++].text();
    b.vrash = r[i++].text();
    b.stat = r[i++].text();
    b.statan = r[i++].text();
    b.statan2 = r[i++].text();
    b.statan3 = r[i++].text();
    b.statdop = r[i++].text();
    b.koran = r[i++].text();
    b.koran2 = r[i++].text();
    b.koran3 = r[i++].text();
    b.rsch = r[i++].text();
    b.id_means = r[i++].integer();
    b.c_dogovor = r[i++].integer();
    const db::Value& name = r[i++];
    b.iman = name.isNull() ? QString() : itemText(b.an, b.kodan, name.text());
    b.meanstype = r[i++].text();
    b.im_dogovor = r[i++].text();
    return b;
}

}  // namespace

ExtraCode kodandop(const QString& stored) {
    ExtraCode c;
    c.administrator = stored.left(3);
    c.code = stored.mid(4);
    c.income = stored.size() > 5 && stored.at(5) == QLatin1Char(' ');
    c.source = stored.size() > 6 && stored.at(6) == QLatin1Char(' ');
    return c;
}

QString composeKodandop(const QString& administrator, const QString& code) {
    return administrator + QLatin1Char(' ') + code;
}

const std::vector<TextField>& textFields() {
    static const std::vector<TextField> fields = {
        {"vidb", &BalanceRow::vidb},       {"sch", &BalanceRow::sch},
        {"an", &BalanceRow::an},           {"kodan", &BalanceRow::kodan},
        {"andop", &BalanceRow::andop},     {"kodandop", &BalanceRow::kodandop},
        {"statadm", &BalanceRow::statadm}, {"razdel", &BalanceRow::razdel},
        {"podrazd", &BalanceRow::podrazd}, {"cstat", &BalanceRow::cstat},
        {"vrash", &BalanceRow::vrash},     {"stat", &BalanceRow::stat},
        {"statan", &BalanceRow::statan},   {"statan2", &BalanceRow::statan2},
        {"statan3", &BalanceRow::statan3}, {"statdop", &BalanceRow::statdop},
        {"koran", &BalanceRow::koran},     {"koran2", &BalanceRow::koran2},
        {"koran3", &BalanceRow::koran3},   {"rsch", &BalanceRow::rsch},
    };
    return fields;
}

bool BalanceRow::sameCodes(const BalanceRow& o) const {
    if (c_org != o.c_org || data != o.data || id_means != o.id_means || c_dogovor != o.c_dogovor) {
        return false;
    }
    for (const auto& f : textFields()) {
        if (!sameText(this->*f.member, o.*f.member)) {
            return false;
        }
    }
    return true;
}

bool BalanceRow::sameStored(const BalanceRow& o) const {
    return sumd == o.sumd && sumk == o.sumk && sameCodes(o);
}

QString shownField(const BalanceRow& row, QStringView field) {
    if (field == u"sumd") {
        return row.sumd.toString(QLatin1Char(','));
    }
    if (field == u"sumk") {
        return row.sumk.toString(QLatin1Char(','));
    }
    if (field == u"iman") {
        return row.iman;
    }
    if (field == u"meanstype") {
        return row.meanstype;
    }
    if (field == u"im_dogovor") {
        return row.im_dogovor;
    }
    for (const auto& f : textFields()) {
        if (field == QLatin1String(f.column)) {
            return row.*f.member;
        }
    }
    return {};
}

QString itemText(const QString& an, const QString& kodan, const QString& name) {
    return an.trimmed() + QStringLiteral(" - ") + kodan.trimmed() + QStringLiteral(" - ") + name;
}

std::optional<std::vector<BalanceRow>> readBalances(db::Database& db, int organisation,
                                                    const db::SqlCondition& where) {
    db::Args args{organisation};
    QString sql = kSelect;
    if (!where.isEmpty()) {
        sql += QStringLiteral("WHERE ") + where.sql;
        args.insert(args.end(), where.args.begin(), where.args.end());
    }
    auto rows = db.query(sql + kOrder, args);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<BalanceRow> out;
    out.reserve(rows->size());
    for (const auto& r : *rows) {
        out.push_back(fromRow(r));
    }
    return out;
}

db::SqlCondition BalanceFilter::condition(const QString& prefix, int organisation, int year) const {
    const QDate from = firstDay(year);
    db::SqlCondition c{QStringLiteral("%1c_org = ? AND %1data >= ? AND %1data < ?").arg(prefix),
                       {organisation, from, from.addMonths(1)}};
    db::Args codes(kinds.begin(), kinds.end());
    c.append(db::SqlCondition::in(prefix + QStringLiteral("vidb"), codes));
    return c;
}

std::optional<BalanceRow> readBalance(db::Database& db, std::int64_t key) {
    auto org = db.scalar(u"SELECT c_org FROM ostatb WHERE c_tab = ?", {key});
    if (!org || org->isNull()) {
        return std::nullopt;
    }
    auto rows = readBalances(db, int(org->integer()), {QStringLiteral("o.c_tab = ?"), {key}});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    return rows->front();
}

std::vector<std::pair<QString, db::Value>> storedValues(const BalanceRow& row, bool withContract) {
    std::vector<std::pair<QString, db::Value>> v = {
        {QStringLiteral("c_org"), row.c_org},       {QStringLiteral("data"), row.data},
        {QStringLiteral("sumd"), row.sumd},         {QStringLiteral("sumk"), row.sumk},
        {QStringLiteral("id_means"), row.id_means},
    };
    for (const auto& f : textFields()) {
        v.emplace_back(QString::fromLatin1(f.column), row.*f.member);
    }
    if (withContract) {
        v.emplace_back(QStringLiteral("c_dogovor"), row.c_dogovor);
    }
    return v;
}

std::optional<std::int64_t> insertBalance(db::Database& db, const BalanceRow& row,
                                          bool withContract) {
    if (!db.insert(u"ostatb", storedValues(row, withContract))) {
        return std::nullopt;
    }
    return db.lastInsertRowid(u"ostatb");
}

bool deleteBalances(db::Database& db, const std::vector<std::int64_t>& keys) {
    if (keys.empty()) {
        return true;
    }
    db::Args args(keys.begin(), keys.end());
    const QString marks = db::placeholders(qsizetype(keys.size()));
    return db.exec(QStringLiteral("DELETE FROM ostatb WHERE c_tab IN (%1)").arg(marks), args) &&
           db.exec(
               QStringLiteral("DELETE FROM operab_dop WHERE counter = 0 AND id IN (%1)").arg(marks),
               args);
}

}  // namespace vorn::ledger
