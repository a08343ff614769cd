#include "materials/fixedassets/statement/statement_movement.h"

#include "ledger/period_balance.h"
#include "materials/balances/material_opening.h"
#include "platform/db/database.h"
#include "shell/services/cls_counter.h"
#include "shell/services/cls_error.h"
#include "shell/services/org_requisites.h"

#include <QHash>
#include <QSet>

#include <array>
#include <map>
#include <tuple>

namespace vorn::materials::fixedassets {

namespace {

// The columns of both statements, in this order.
enum Col {
    cKodmat,
    cDate,
    cKoddok,
    cNumdok,
    cSoder,
    cVidb,
    cSchd,
    cSchk,
    cSumop,
    cKodxr,
    cKodmol,
    cOrg,
    cCounter,
    cId,
    cOper,
    cKolm,
    cSumm,
    cItem,
    cCena,
    cSumUchet,
    cKoran,
};

// The item of a line counts only with its materspr_dop row: the pair is joined as one.
constexpr const char* kItemPair =
    " LEFT JOIN (materspr m JOIN materspr_dop mdop ON mdop.c_mat = m.c_tab) ON m.kod = dv.kodmat";

struct Streamed {
    const db::StreamedRow& r;
    QString text(int i) const {
        const std::string_view b = r.text(i);
        return QString::fromUtf8(b.data(), qsizetype(b.size()));
    }
    bool isNull(int i) const { return r.type(i) == db::StreamedRow::Type::Null; }
    std::int64_t integer(int i) const { return r.integer(i); }
    Money money(int i) const { return r.money(i); }
    Quantity quantity(int i) const { return r.fixed<3>(i); }
    QDate date(int i) const { return QDate::fromString(text(i), Qt::ISODate); }
};

struct Held {
    const db::Row& r;
    QString text(int i) const { return r[i].text(); }
    bool isNull(int i) const { return r[i].isNull(); }
    std::int64_t integer(int i) const { return r[i].integer(); }
    Money money(int i) const { return r[i].money(); }
    Quantity quantity(int i) const { return r[i].template fixed<3>(); }
    QDate date(int i) const { return r[i].date(); }
};

bool isClass(const QString& account, const QStringList& classes) {
    return classes.contains(account.left(3));
}

}  // namespace

QStringList assetClasses(const QString& account) {
    if (account.startsWith(QLatin1String("106"))) {
        return {QStringLiteral("106")};
    }
    return {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
            QStringLiteral("108"), QStringLiteral("111")};
}

QString MovementQuery::linesStatement(bool koran, bool documentTexts) {
    return QStringLiteral(
               "SELECT dv.kodmat, d.datdok, %1, o.vidb, o.schd, o.schk, o.sumop, dv.kodxr, "
               "dv.kodmol, d.c_org, d.counter, o.id, dv.oper, dv.kolm, dv.summ, m.c_tab, m.cena, "
               "mdop.sum_uchet%2 FROM ")
               .arg(documentTexts ? QStringLiteral("d.koddok, d.numdok, d.soder")
                                  : QStringLiteral("'', '', ''"),
                    koran ? QStringLiteral(", o.koran, o.koran2, o.koran3") : QString()) +
           QString::fromLatin1(kMaterialLines) + QString::fromLatin1(kItemPair);
}

QString MovementQuery::balancesStatement(bool koran) {
    return QStringLiteral(
               "SELECT dv.kodmat, dv.datoper, '', '', 'остатки', dv.vidb, dv.sch, dv.sch, 0, "
               "dv.kodxr, dv.kodmol, dv.c_org, dv.c_tab, 0, '00', dv.kolm, dv.summ, m.c_tab, "
               "m.cena, mdop.sum_uchet%1 FROM ")
               .arg(koran ? QStringLiteral(", IFNULL(dv.koran, ''), IFNULL(dv.koran2, ''), "
                                           "IFNULL(dv.koran3, '')")
                          : QString()) +
           QString::fromLatin1(kStoredBalances) +
           QStringLiteral(
               " JOIN materspr m ON m.kod = dv.kodmat JOIN materspr_dop mdop ON "
               "mdop.c_mat = m.c_tab");
}

bool MovementQuery::run(const StatementSelection& s, shell::cls_Counter& counter,
                        const std::function<void(const MovementRow&)>& each, bool documentTexts) {
    counter.Init(0);
    // Places with their persons, of every organisation.
    std::map<std::tuple<std::int64_t, QString, QString>, std::pair<QString, QString>> names;
    if (!db_.forEachRow(u"SELECT x.c_org, x.kod, x.im, p.kodmol, p.im FROM mestxr x JOIN mol p "
                        u"ON p.c_xr = x.c_tab",
                        {}, [&](const db::StreamedRow& r) {
                            Streamed c{r};
                            names.emplace(std::tuple{c.integer(0), c.text(1), c.text(3)},
                                          std::pair{c.text(2), c.text(4)});
                        })) {
        return false;
    }
    // The items modernised in the working year or later: only theirs change by the date.
    QSet<std::int64_t> modernised;
    if (!db_.forEachRow(u"SELECT DISTINCT c_mat FROM materspr_moderniz WHERE doc_date >= ?",
                        {QDate(year_, 1, 1)},
                        [&](const db::StreamedRow& r) { modernised.insert(r.integer(0)); })) {
        return false;
    }
    QHash<std::int64_t, std::array<Money, 3>> values;
    const std::array<QDate, 3> onDates{s.balanceDate, s.from, s.to};
    auto unitValues = [&](std::int64_t item, Money price) {
        if (!modernised.contains(item)) {
            return std::array<Money, 3>{price, price, price};
        }
        auto found = values.find(item);
        if (found == values.end()) {
            std::array<Money, 3> v;
            for (std::size_t i = 0; i < 3; ++i) {
                v[i] = org_.GetBalansCenaOnDate(item, onDates[i], price);
            }
            found = values.insert(item, v);
        }
        return *found;
    };
    QHash<QString, QString> mapped;  // a 104 account's asset account, where the item is no matter
    auto assetAccount = [&](const QString& account, const QString& kod) {
        if (account.left(3) != QLatin1String("104")) {
            return account.left(6);
        }
        if (account.startsWith(QLatin1String("104 59"))) {
            return rules_.get_sch_os_amort(account, {}, kod).left(6);
        }
        auto found = mapped.find(account);
        if (found == mapped.end()) {
            found = mapped.insert(account, rules_.get_sch_os_amort(account).left(6));
        }
        return *found;
    };

    const QStringList classes = assetClasses(s.account);
    const QStringList depreciation{QStringLiteral("104")};
    const QStringList assetsOrTreasury{QStringLiteral("101"), QStringLiteral("102"),
                                       QStringLiteral("108")};
    const bool concession = s.account.startsWith(QLatin1String("108 9"));
    const bool koran = s.filterOnKoran;

    auto hand = [&](MovementRow& row) {
        if (concession && !row.sch.startsWith(QLatin1String("108 9"))) {
            return;
        }
        row.tmp_id = std::int64_t(counter.GetCounter());
        each(row);
    };
    // One row of a line or balance, with what every selection shares.
    auto common = [&](const auto& c, int gr) {
        MovementRow row;
        row.gr = gr;
        row.kodmat = c.text(cKodmat);
        row.datdok = c.date(cDate);
        row.koddok = c.text(cKoddok);
        row.numdok = c.text(cNumdok);
        row.soder = c.text(cSoder);
        row.vidb = c.text(cVidb);
        row.schd = c.text(cSchd);
        row.schk = c.text(cSchk);
        row.sumop = c.money(cSumop);
        row.kodxr = c.text(cKodxr);
        row.kodmol = c.text(cKodmol);
        const auto n = names.find(std::tuple{c.integer(cOrg), row.kodxr, row.kodmol});
        if (n != names.end()) {
            row.imxr = n->second.first;
            row.immol = n->second.second;
        }
        row.counter = c.integer(cCounter);
        row.id = c.integer(cId);
        row.oper = c.text(cOper);
        if (koran) {
            row.koran = s.fl_no_koran[0] ? QString() : c.text(cKoran);
            row.koran2 = s.fl_no_koran[1] ? QString() : c.text(cKoran + 1);
            row.koran3 = s.fl_no_koran[2] ? QString() : c.text(cKoran + 2);
        }
        row.missingItem = c.isNull(cItem);
        if (!row.missingItem) {
            row.sum_uchet = c.integer(cSumUchet) != 0;
            const auto v = unitValues(c.integer(cItem), c.money(cCena));
            row.cena_o1 = v[0];
            row.cena_on = v[1];
            row.cena_ok = v[2];
        }
        return row;
    };
    // A material line in selection 1, 2 or 3, with the sign of its span.
    auto line = [&](const auto& c, int gr, int sign) {
        MovementRow row = common(c, gr);
        const bool receipt = row.oper == QLatin1String("20");
        row.sch = assetAccount(receipt ? row.schd : row.schk, row.kodmat);
        const Quantity q = c.quantity(cKolm) * sign;
        const Money a = c.money(cSumm) * sign;
        const bool debitAsset = isClass(row.schd, classes);
        const bool creditAsset = isClass(row.schk, classes);
        const bool debit104 = isClass(row.schd, depreciation);
        const bool credit104 = isClass(row.schk, depreciation);
        enum { None, Receipt, Disposal, WriteOff, Accrual } kind = None;
        if (receipt) {
            kind = debitAsset ? Receipt : debit104 ? WriteOff : None;
        } else if (row.oper == QLatin1String("30")) {
            kind = creditAsset ? Disposal : credit104 ? Accrual : None;
        }
        switch (gr) {
            case 1:
                if (kind == Receipt) {
                    row.kolm_on_d = q;
                    row.summ_on_d = a;
                } else if (kind == Disposal) {
                    row.kolm_on_k = q;
                    row.summ_on_k = a;
                } else if (kind == WriteOff || kind == Accrual) {
                    row.am_on = kind == Accrual ? a : -a;
                }
                break;
            case 2:
                // Inside the period the amounts moved between an asset and its depreciation,
                // or between the asset accounts, are no receipt, disposal or depreciation.
                if (kind == Receipt) {
                    row.kolm_d = q;
                    row.summ_d = credit104 ? Money() : a;
                } else if (kind == Disposal) {
                    row.kolm_k = q;
                    row.summ_k = debit104 ? Money() : a;
                } else if (kind == WriteOff) {
                    row.am_d = isClass(row.schk, assetsOrTreasury) ? Money() : a;
                } else if (kind == Accrual) {
                    row.am_k = isClass(row.schd, assetsOrTreasury) ? Money() : a;
                }
                break;
            default:
                if (kind == Receipt) {
                    row.kolm_ok_d = q;
                    row.summ_ok_d = a;
                } else if (kind == Disposal) {
                    row.kolm_ok_k = q;
                    row.summ_ok_k = a;
                } else if (kind == WriteOff || kind == Accrual) {
                    row.am_ok = kind == Accrual ? a : -a;
                }
                break;
        }
        hand(row);
    };

    MaterialOpeningQuery q;
    q.lines = linesStatement(koran, documentTexts);
    q.linesWhere = s.operations;
    q.balances = balancesStatement(koran);
    q.balancesWhere = db::SqlCondition::join(
        s.balances, db::SqlCondition::in(QStringLiteral("substr(dv.sch, 1, 3)"), [&] {
            db::Args a;
            for (const QString& c : classes) {
                a.push_back(c);
            }
            return a;
        }()));
    int sign1 = 0;
    q.eachLine = [&](const db::StreamedRow& r) { line(Streamed{r}, 1, sign1); };
    // Selection 1 reads its sign before its lines come: the span is known from the dates.
    sign1 = ledger::openingSpan(s.balanceDate, s.from).sign;
    const auto opening = materialOpening(db_, s.balanceDate, s.from, q);
    if (!opening) {
        return false;
    }
    const QString period =
        linesStatement(koran, documentTexts) + QStringLiteral(" WHERE ") + s.save_where2.sql;
    if (!db_.forEachRow(period, s.save_where2.args,
                        [&](const db::StreamedRow& r) { line(Streamed{r}, 2, 1); })) {
        return false;
    }
    MaterialOpeningQuery toEnd = q;
    toEnd.balances.clear();
    const int sign3 = ledger::openingSpan(s.balanceDate, s.to.addDays(1)).sign;
    toEnd.eachLine = [&](const db::StreamedRow& r) { line(Streamed{r}, 3, sign3); };
    if (!materialOpening(db_, s.balanceDate, s.to.addDays(1), toEnd)) {
        return false;
    }
    for (const db::Row& r : opening->stored) {
        MovementRow row = common(Held{r}, 4);
        row.sch = row.schd.left(6);
        row.kolm_o1 = r[cKolm].fixed<3>();
        row.summ_o1 = r[cSumm].money();
        hand(row);
    }
    counter.SetCounter(0);
    return true;
}

}  // namespace vorn::materials::fixedassets
