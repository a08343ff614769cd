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
#include <vector>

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

bool isClass(const QString& account, const QStringList& classes) {
    return classes.contains(account.left(3));
}

// What a line is, by its direction and the classes of its operation's accounts.
enum class LineKind { None, Receipt, Disposal, WriteOff, Accrual };
LineKind lineKind(const QString& oper, const QString& schd, const QString& schk,
                  const QStringList& classes) {
    const QStringList depreciation{QStringLiteral("104")};
    if (oper == QLatin1String("20")) {
        return isClass(schd, classes)        ? LineKind::Receipt
               : isClass(schd, depreciation) ? LineKind::WriteOff
                                             : LineKind::None;
    }
    if (oper == QLatin1String("30")) {
        return isClass(schk, classes)        ? LineKind::Disposal
               : isClass(schk, depreciation) ? LineKind::Accrual
                                             : LineKind::None;
    }
    return LineKind::None;
}

// A line's figures inside a period: the amounts moved between an asset and its depreciation,
// or between the asset accounts, are no receipt, disposal or depreciation of the period.
struct InPeriod {
    Quantity kolm_d;
    Money summ_d;
    Quantity kolm_k;
    Money summ_k;
    Money am_d;
    Money am_k;
};
InPeriod inPeriod(LineKind kind, const QString& schd, const QString& schk, Quantity q, Money a) {
    const QStringList depreciation{QStringLiteral("104")};
    const QStringList assetsOrTreasury{QStringLiteral("101"), QStringLiteral("102"),
                                       QStringLiteral("108")};
    InPeriod p;
    switch (kind) {
        case LineKind::Receipt:
            p.kolm_d = q;
            p.summ_d = isClass(schk, depreciation) ? Money() : a;
            break;
        case LineKind::Disposal:
            p.kolm_k = q;
            p.summ_k = isClass(schd, depreciation) ? Money() : a;
            break;
        case LineKind::WriteOff:
            p.am_d = isClass(schk, assetsOrTreasury) ? Money() : a;
            break;
        case LineKind::Accrual:
            p.am_k = isClass(schd, assetsOrTreasury) ? Money() : a;
            break;
        case LineKind::None:
            break;
    }
    return p;
}

// A line's figures in a span from the balance date (selections 1 and 3): receipts and
// disposals whole, depreciation signed, plus for an accrual and minus for a write-off.
void spanFigures(MovementRow& row, LineKind kind, Quantity q, Money a, Quantity MovementRow::*kolmD,
                 Money MovementRow::*summD, Quantity MovementRow::*kolmK, Money MovementRow::*summK,
                 Money MovementRow::*am) {
    switch (kind) {
        case LineKind::Receipt:
            row.*kolmD = q;
            row.*summD = a;
            break;
        case LineKind::Disposal:
            row.*kolmK = q;
            row.*summK = a;
            break;
        case LineKind::Accrual:
            row.*am = a;
            break;
        case LineKind::WriteOff:
            row.*am = -a;
            break;
        case LineKind::None:
            break;
    }
}

// The balance rows of the asset classes alone.
db::SqlCondition ofClasses(const QStringList& classes) {
    db::Args a;
    for (const QString& c : classes) {
        a.push_back(c);
    }
    return db::SqlCondition::in(QStringLiteral("substr(dv.sch, 1, 3)"), a);
}

// What every row looks up: the names of its place and person, and its item's unit balance
// value on the statement's dates.
class Lookups {
public:
    Lookups(db::Database& db, shell::OrgRequisites& org, int year, std::vector<QDate> dates)
        : db_(db), org_(org), year_(year), dates_(std::move(dates)) {}

    bool load() {
        // Places with their persons, of every organisation.
        if (!db_.forEachRow(u"SELECT x.c_org, x.kod, x.im, p.kodmol, p.im FROM mestxr x JOIN "
                            u"mol p ON p.c_xr = x.c_tab",
                            {}, [&](const db::StreamedRow& r) {
                                Streamed c{r};
                                names_.emplace(std::tuple{c.integer(0), c.text(1), c.text(3)},
                                               std::pair{c.text(2), c.text(4)});
                            })) {
            return false;
        }
        // The items modernised in the working year or later: only theirs change by the date.
        return db_.forEachRow(u"SELECT DISTINCT c_mat FROM materspr_moderniz WHERE doc_date >= ?",
                              {QDate(year_, 1, 1)},
                              [&](const db::StreamedRow& r) { modernised_.insert(r.integer(0)); });
    }
    void name(std::int64_t org, const QString& place, const QString& person,
              std::optional<QString>& imxr, std::optional<QString>& immol) const {
        const auto n = names_.find(std::tuple{org, place, person});
        if (n != names_.end()) {
            imxr = n->second.first;
            immol = n->second.second;
        }
    }
    // The item's unit balance value on each date, in their order.
    const std::vector<Money>& unitValues(std::int64_t item, Money price) {
        if (!modernised_.contains(item)) {
            plain_.assign(dates_.size(), price);
            return plain_;
        }
        auto found = values_.find(item);
        if (found == values_.end()) {
            std::vector<Money> v;
            for (const QDate& d : dates_) {
                v.push_back(org_.GetBalansCenaOnDate(item, d, price));
            }
            found = values_.insert(item, v);
        }
        return *found;
    }

private:
    db::Database& db_;
    shell::OrgRequisites& org_;
    int year_;
    std::vector<QDate> dates_;
    std::map<std::tuple<std::int64_t, QString, QString>, std::pair<QString, QString>> names_;
    QSet<std::int64_t> modernised_;
    QHash<std::int64_t, std::vector<Money>> values_;
    std::vector<Money> plain_;
};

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
    Lookups look(db_, org_, year_, {s.balanceDate, s.from, s.to});
    if (!look.load()) {
        return false;
    }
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
        look.name(c.integer(cOrg), row.kodxr, row.kodmol, row.imxr, row.immol);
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
            const auto& v = look.unitValues(c.integer(cItem), c.money(cCena));
            row.cena_o1 = v[0];
            row.cena_on = v[1];
            row.cena_ok = v[2];
        }
        return row;
    };
    // A material line in selection 1, 2 or 3, with the sign of its span; with `toEnd` also in
    // selection 3.
    auto line = [&](const auto& c, int selection, int lineSign, bool toEnd) {
        MovementRow base = common(c, selection);
        const bool receipt = base.oper == QLatin1String("20");
        base.sch = assetAccount(receipt ? base.schd : base.schk, base.kodmat);
        const Quantity kolm = c.quantity(cKolm);
        const Money summ = c.money(cSumm);
        const LineKind kind = lineKind(base.oper, base.schd, base.schk, classes);
        auto put = [&](MovementRow row, int gr, int sign) {
            row.gr = gr;
            const Quantity q = kolm * sign;
            const Money a = summ * sign;
            switch (gr) {
                case 1:
                    spanFigures(row, kind, q, a, &MovementRow::kolm_on_d, &MovementRow::summ_on_d,
                                &MovementRow::kolm_on_k, &MovementRow::summ_on_k,
                                &MovementRow::am_on);
                    break;
                case 2: {
                    const InPeriod p = inPeriod(kind, row.schd, row.schk, q, a);
                    row.kolm_d = p.kolm_d;
                    row.summ_d = p.summ_d;
                    row.kolm_k = p.kolm_k;
                    row.summ_k = p.summ_k;
                    row.am_d = p.am_d;
                    row.am_k = p.am_k;
                    break;
                }
                default:
                    spanFigures(row, kind, q, a, &MovementRow::kolm_ok_d, &MovementRow::summ_ok_d,
                                &MovementRow::kolm_ok_k, &MovementRow::summ_ok_k,
                                &MovementRow::am_ok);
                    break;
            }
            hand(row);
        };
        if (toEnd) {
            put(base, selection, lineSign);
            put(std::move(base), 3, 1);
        } else {
            put(std::move(base), selection, lineSign);
        }
    };

    MaterialOpeningQuery q;
    q.lines = linesStatement(koran, documentTexts);
    q.linesWhere = s.operations;
    q.balances = balancesStatement(koran);
    q.balancesWhere = db::SqlCondition::join(s.balances, ofClasses(classes));
    const int sign1 = ledger::openingSpan(s.balanceDate, s.from).sign;
    const int sign3 = ledger::openingSpan(s.balanceDate, s.to.addDays(1)).sign;
    // A period that starts on or after the balance date: the lines up to its end are those
    // before it and those of it, so each line read gives its row of selection 3 as well, and
    // the lines are read once.
    const bool joined = sign1 >= 0 && sign3 > 0;
    q.eachLine = [&](const db::StreamedRow& r) { line(Streamed{r}, 1, sign1, joined); };
    const auto opening = materialOpening(db_, s.balanceDate, s.from, q);
    if (!opening) {
        return false;
    }
    const QString period =
        linesStatement(koran, documentTexts) + QStringLiteral(" WHERE ") + s.save_where2.sql;
    if (!db_.forEachRow(period, s.save_where2.args,
                        [&](const db::StreamedRow& r) { line(Streamed{r}, 2, 1, joined); })) {
        return false;
    }
    if (!joined) {
        MaterialOpeningQuery toEnd = q;
        toEnd.balances.clear();
        toEnd.eachLine = [&](const db::StreamedRow& r) { line(Streamed{r}, 3, sign3, false); };
        if (!materialOpening(db_, s.balanceDate, s.to.addDays(1), toEnd)) {
            return false;
        }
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

bool MovementQuery::runQuarterly(const StatementSelection& s, shell::cls_Counter& counter,
                                 const std::function<void(const QuarterRow&)>& each) {
    counter.Init(0);
    const QDate january(year_, 1, 1);
    Lookups look(db_, org_, year_,
                 {january, QDate(year_, 3, 31), QDate(year_, 6, 30), QDate(year_, 9, 30),
                  QDate(year_, 12, 31)});
    if (!look.load()) {
        return false;
    }
    const QStringList classes = assetClasses(s.account);
    auto common = [&](const auto& c, int gr) {
        QuarterRow row;
        row.gr = gr;
        row.kodmat = c.text(cKodmat);
        row.kodxr = c.text(cKodxr);
        row.kodmol = c.text(cKodmol);
        look.name(c.integer(cOrg), row.kodxr, row.kodmol, row.imxr, row.immol);
        if (!c.isNull(cItem)) {
            const auto& v = look.unitValues(c.integer(cItem), c.money(cCena));
            row.cena_o1 = v[0];
            for (std::size_t q = 0; q < 4; ++q) {
                row.cena_kv[q] = v[q + 1];
            }
        }
        row.tmp_id = std::int64_t(counter.GetCounter());
        return row;
    };
    const db::SqlCondition* quarters[] = {&s.save_where1, &s.save_where2, &s.save_where3,
                                          &s.save_where4};
    for (std::size_t q = 0; q < 4; ++q) {
        const QString sql =
            linesStatement(false, false) + QStringLiteral(" WHERE ") + quarters[q]->sql;
        if (!db_.forEachRow(sql, quarters[q]->args, [&](const db::StreamedRow& r) {
                const Streamed c{r};
                QuarterRow row = common(c, int(q) + 1);
                const QString schd = c.text(cSchd);
                const QString schk = c.text(cSchk);
                const InPeriod p = inPeriod(lineKind(c.text(cOper), schd, schk, classes), schd,
                                            schk, c.quantity(cKolm), c.money(cSumm));
                row.kolm_kv_d[q] = p.kolm_d;
                row.summ_kv_d[q] = p.summ_d;
                row.kolm_kv_k[q] = p.kolm_k;
                row.summ_kv_k[q] = p.summ_k;
                row.am_kv_d[q] = p.am_d;
                row.am_kv_k[q] = p.am_k;
                each(row);
            })) {
            return false;
        }
    }
    const db::SqlCondition stored = db::SqlCondition::join(s.save_where5, ofClasses(classes));
    if (!db_.forEachRow(balancesStatement(false) + QStringLiteral(" WHERE ") + stored.sql,
                        stored.args, [&](const db::StreamedRow& r) {
                            const Streamed c{r};
                            QuarterRow row = common(c, 5);
                            row.kolm_o1 = c.quantity(cKolm);
                            row.summ_o1 = c.money(cSumm);
                            each(row);
                        })) {
        return false;
    }
    counter.SetCounter(0);
    return true;
}

}  // namespace vorn::materials::fixedassets
