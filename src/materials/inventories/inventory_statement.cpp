#include "materials/inventories/inventory_statement.h"

#include "ledger/period_balance.h"
#include "materials/balances/material_opening.h"
#include "materials/inventories/inventory_columns.h"
#include "platform/db/database.h"
#include "platform/db/functions.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <map>
#include <tuple>

namespace vorn::materials::inventories {

namespace {

const QString k10537 = QStringLiteral("105 37");

db::SqlCondition begins(const QString& column, const QString& head) {
    return {QStringLiteral("substr(%1, 1, %2) = ?").arg(column).arg(head.size()), {head}};
}

db::SqlCondition anyOf(std::initializer_list<db::SqlCondition> parts) {
    db::SqlCondition out;
    QStringList sql;
    for (const db::SqlCondition& p : parts) {
        sql << p.sql;
        out.args.insert(out.args.end(), p.args.begin(), p.args.end());
    }
    out.sql = QStringLiteral("(") + sql.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    return out;
}

db::SqlCondition negated(const db::SqlCondition& c) {
    return {QStringLiteral("NOT (") + c.sql + QStringLiteral(")"), c.args};
}

// Either account of the operation begins with `head`.
db::SqlCondition eitherSide(const QString& head) {
    return anyOf({begins(QStringLiteral("o.schd"), head), begins(QStringLiteral("o.schk"), head)});
}

// The operations between "105 37" and an account outside 105 are left out whole.
db::SqlCondition no10537Outside() {
    db::SqlCondition w;
    for (const auto& [side, other] :
         {std::pair{QStringLiteral("o.schd"), QStringLiteral("o.schk")},
          std::pair{QStringLiteral("o.schk"), QStringLiteral("o.schd")}}) {
        db::SqlCondition both = begins(side, k10537);
        both.append(negated(begins(other, QStringLiteral("105"))));
        w.append(negated(both));
    }
    return w;
}

db::SqlCondition dates(const QDate& from, const QDate& to) {
    return {QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {from, to}};
}

void add(db::SqlCondition& w, const ColumnCondition& c, const QString& column) {
    if (c) {
        w.append(c(column));
    }
}

struct Figures {
    Quantity kolm_o1;
    Money summ_o1;
    Quantity kolm_on;
    Money summ_on;
    Quantity kolm_d;
    Money summ_d;
    Quantity kolm_k;
    Money summ_k;
    Quantity kolm_ok;
    Money summ_ok;

    void add(const InventoryLine& l) {
        kolm_o1 += l.kolm_o1;
        summ_o1 += l.summ_o1;
        kolm_on += l.kolm_o1 + l.kolm_on_d - l.kolm_on_k;
        summ_on += l.summ_o1 + l.summ_on_d - l.summ_on_k;
        kolm_d += l.kolm_d;
        summ_d += l.summ_d;
        kolm_k += l.kolm_k;
        summ_k += l.summ_k;
        kolm_ok += l.kolm_o1 + l.kolm_ok_d - l.kolm_ok_k;
        summ_ok += l.summ_o1 + l.summ_ok_d - l.summ_ok_k;
    }
    bool idle(bool withOpening) const {
        return kolm_on.isZero() && summ_on.isZero() && kolm_d.isZero() && summ_d.isZero() &&
               kolm_k.isZero() && summ_k.isZero() &&
               (!withOpening || (kolm_o1.isZero() && summ_o1.isZero()));
    }
    // Into a row: an item's figures whole, a total's amounts alone.
    void into(InventoryRow& r, bool total) const {
        r.summ_o1 = summ_o1;
        r.summ_on = summ_on;
        r.summ_d = summ_d;
        r.summ_k = summ_k;
        r.summ_ok = summ_ok;
        if (!total) {
            r.kolm_o1 = kolm_o1;
            r.kolm_on = kolm_on;
            r.kolm_d = kolm_d;
            r.kolm_k = kolm_k;
            r.kolm_ok = kolm_ok;
        }
    }
};

Price priceOf(Money summ, Quantity kolm) {
    if (kolm.isZero()) {
        return Price::fromUnits(summ.units() * (Price::kFactor / Money::kFactor));
    }
    return *divide<6>(summ, kolm);
}

void setPrices(InventoryRow& r) {
    if (r.isTotal()) {
        r.cena_o1 = r.cena_on = r.cena_d = r.cena_k = r.cena_ok = Price();
        return;
    }
    r.cena_o1 = priceOf(r.summ_o1, r.kolm_o1);
    r.cena_on = priceOf(r.summ_on, r.kolm_on);
    r.cena_d = priceOf(r.summ_d, r.kolm_d);
    r.cena_k = priceOf(r.summ_k, r.kolm_k);
    r.cena_ok = priceOf(r.summ_ok, r.kolm_ok);
}

// A group of lines: the row it makes (its texts) and its sums, kept in the order of its key.
struct Group {
    InventoryRow row;
    Figures sums;
};
// The groups of a view, found by their key as the lines come, handed on in the order of
// their keys.
class Groups {
public:
    Group* find(const QString& key) {
        const auto i = index_.constFind(key);
        return i == index_.constEnd() ? nullptr : &groups_[*i].second;
    }
    Group& add(const QString& key, Group g) {
        index_.insert(key, groups_.size());
        groups_.emplace_back(key, std::move(g));
        return groups_.back().second;
    }
    std::vector<std::pair<QString, const Group*>> ordered() const {
        std::vector<std::pair<QString, const Group*>> out;
        out.reserve(groups_.size());
        for (const auto& [key, g] : groups_) {
            out.emplace_back(key, &g);
        }
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return out;
    }

private:
    QHash<QString, std::size_t> index_;
    std::deque<std::pair<QString, Group>> groups_;
};

Group& groupOf(Groups& groups, const QStringList& parts, const InventoryLine& l,
               const std::function<void(InventoryRow&)>& texts) {
    const QString key = parts.join(QChar(0x1f));
    if (Group* found = groups.find(key)) {
        return *found;
    }
    Group g;
    g.row.kodmat = l.kodmat;
    g.row.edizm = l.edizm;
    g.row.immat = l.immat;
    g.row.groupmat = l.groupmat;
    g.row.kodxr = l.kodxr;
    g.row.imxr = l.imxr;
    g.row.kodmol = l.kodmol;
    g.row.immol = l.immol;
    texts(g.row);
    return groups.add(key, std::move(g));
}

// Keeps a name only on the first row of its run: emptied when it is empty or repeats the
// last name kept.
void suppress(std::vector<InventoryRow*>& rows, QString InventoryRow::*field) {
    QString last;
    for (InventoryRow* r : rows) {
        QString& v = r->*field;
        if (!v.isEmpty() && v != last) {
            last = v;
        } else {
            v.clear();
        }
    }
}

// A row's sort key, in the collation's order of texts (trailing blanks aside): a row kind as
// one byte, a text by its collation key, a date by its ISO text.
using KeyOf = std::function<std::string(const InventoryRow&)>;
void put(std::string& k, int n) {
    k.push_back(char('0' + n));
}
void put(std::string& k, const QString& t) {
    db::appendSortKey(t.toStdString(), k);
}
void put(std::string& k, const QDate& d) {
    db::appendSortKey(d.toString(Qt::ISODate).toStdString(), k);
}
template <typename... Fields>
KeyOf byFields(Fields... fields) {
    return [=](const InventoryRow& r) {
        std::string k;
        (put(k, r.*fields), ...);
        return k;
    };
}

// The positions of `rows` in the order of their keys, equal keys in their order.
template <typename Row>
std::vector<std::size_t> orderOf(const std::vector<Row>& rows, const KeyOf& key,
                                 const InventoryRow& (*row)(const Row&)) {
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        keys.emplace_back(key(row(rows[i])), i);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> out;
    out.reserve(keys.size());
    for (const auto& [k, i] : keys) {
        out.push_back(i);
    }
    return out;
}
const InventoryRow& itself(const InventoryRow& r) {
    return r;
}

}  // namespace

bool passesSideTest(const QString& account, bool only10537) {
    return account.startsWith(k10537) == only10537;
}

bool leavesOutMoves(int view, bool place, bool person, bool noInternalMoves) {
    if (view != 1 || person) {
        return false;
    }
    return !place || noInternalMoves;
}

InventoryAccountTerms inventoryAccountTerms(const QString& chosen) {
    const QString a = chosen.trimmed().isEmpty() ? QString() : chosen;
    InventoryAccountTerms t;
    const db::SqlCondition balanceNot10537 = negated(begins(QStringLiteral("dv.sch"), k10537));
    if (a.isEmpty()) {
        t.postings =
            anyOf({eitherSide(QStringLiteral("105")), eitherSide(QStringLiteral("108 56"))});
        t.postings.append(no10537Outside());
        t.balances = anyOf({begins(QStringLiteral("dv.sch"), QStringLiteral("105")),
                            begins(QStringLiteral("dv.sch"), QStringLiteral("108 56"))});
        t.balances.append(balanceNot10537);
        return t;
    }
    const bool synthetic = a.mid(4, 2) == QLatin1String("00");
    const bool group = !synthetic && a.mid(5, 1) == QLatin1String("0");
    if (synthetic || group) {
        const QString head = a.left(synthetic ? 3 : 5);
        t.postings = eitherSide(head);
        t.postings.append(no10537Outside());
        t.balances = begins(QStringLiteral("dv.sch"), head);
        t.balances.append(balanceNot10537);
        return t;
    }
    t.subAccount = true;
    t.only10537 = a.left(6) == k10537;
    t.postings = eitherSide(a.left(6));
    t.balances = begins(QStringLiteral("dv.sch"), a.left(6));
    return t;
}

std::optional<InventorySelection> selectInventories(db::Database& db, const InventoryFilters& f,
                                                    int kodOrg, int year,
                                                    const QDate& balanceDate) {
    InventorySelection s;
    s.save_kodvar = f.view;
    s.from = f.from;
    s.to = f.to;
    s.balanceDate = balanceDate;
    s.filterOnKoran = f.filterOnKoran;
    s.fl_no_koran = f.noKoran;
    const InventoryAccountTerms account = inventoryAccountTerms(f.account);
    s.only10537 = account.only10537;
    if (account.subAccount) {
        // A sub-account's balances may be stored on a later day than the parameter's.
        const auto earliest = db.scalar(
            u"SELECT min(datoper) FROM ostatmat WHERE c_org = ? AND sch = ? AND datoper >= ? "
            u"AND datoper <= ?",
            {kodOrg, f.account, QDate(year, 1, 1), QDate(year, 12, 31)});
        if (!earliest) {
            return std::nullopt;
        }
        if (!earliest->isNull() && earliest->date().isValid()) {
            s.balanceDate = earliest->date();
        }
    }
    db::Args kinds;
    for (const QString& k : f.kinds) {
        kinds.push_back(k);
    }
    db::SqlCondition ops = db::SqlCondition::in(QStringLiteral("o.vidb"), kinds);
    ops.append({QStringLiteral("d.c_org = ?"), {kodOrg}});
    ops.append(account.postings);
    db::SqlCondition bal = db::SqlCondition::in(QStringLiteral("dv.vidb"), kinds);
    bal.append({QStringLiteral("dv.c_org = ?"), {kodOrg}});
    bal.append(account.balances);
    for (const auto& [column, value] : {std::pair{QStringLiteral("dv.kodmat"), f.item},
                                        std::pair{QStringLiteral("dv.kodxr"), f.place},
                                        std::pair{QStringLiteral("dv.kodmol"), f.person}}) {
        if (!value.trimmed().isEmpty()) {
            const db::SqlCondition eq{column + QStringLiteral(" = ?"), {value.trimmed()}};
            ops.append(eq);
            bal.append(eq);
        }
    }
    if (leavesOutMoves(f.view, !f.place.trimmed().isEmpty(), !f.person.trimmed().isEmpty(),
                       f.noInternalMoves)) {
        ops.append({QStringLiteral("d.koddok <> ?"), {QStringLiteral("90")}});
    }
    add(ops, f.group, QStringLiteral("mdop.groupmat"));
    add(bal, f.group, QStringLiteral("mdop.groupmat"));
    if (f.filterOnKoran) {
        const QString names[] = {QStringLiteral("koran"), QStringLiteral("koran2"),
                                 QStringLiteral("koran3")};
        for (std::size_t i = 0; i < 3; ++i) {
            add(ops, f.koran[i], QStringLiteral("o.") + names[i]);
            add(bal, f.koran[i], QStringLiteral("dv.") + names[i]);
        }
        add(ops, f.means, QStringLiteral("o.id_means"));
        add(bal, f.means, QStringLiteral("dv.id_means"));
    }
    s.operations = ops;
    s.balances = bal;
    const ledger::OpeningSpan opening = ledger::openingSpan(s.balanceDate, s.from);
    const ledger::OpeningSpan closing = ledger::openingSpan(s.balanceDate, s.to.addDays(1));
    s.save_where1 = db::SqlCondition::join(ops, spanDates(opening));
    s.where1Sign = opening.sign;
    s.save_where2 = db::SqlCondition::join(ops, dates(s.from, s.to));
    s.save_where3 = db::SqlCondition::join(ops, spanDates(closing));
    s.where3Sign = closing.sign;
    s.save_where4 =
        db::SqlCondition::join(bal, {QStringLiteral("dv.datoper = ?"), {s.balanceDate}});
    return s;
}

namespace {

// The item counts only with its materspr_dop row: the pair is joined as one.
constexpr const char* kItemPair =
    " LEFT JOIN (materspr m JOIN materspr_dop mdop ON mdop.c_mat = m.c_tab) ON m.kod = dv.kodmat";

enum Col {
    cKodmat,
    cEdizm,
    cImmat,
    cGroupmat,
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
    cCounter,
    cId,
    cOper,
    cKolm,
    cSumm,
    cKoran,
};

// The document's kind, number and content only for the view that shows them (by documents).
QString linesStatement(bool documentTexts) {
    return QStringLiteral(
               "SELECT dv.kodmat, IFNULL(m.edizm, ''), IFNULL(m.immat, ''), "
               "IFNULL(mdop.groupmat, ''), d.datdok, %1, o.vidb, o.schd, "
               "o.schk, o.sumop, dv.kodxr, dv.kodmol, d.counter, o.id, dv.oper, dv.kolm, dv.summ, "
               "IFNULL(o.koran, ''), IFNULL(o.koran2, ''), IFNULL(o.koran3, '') FROM ")
               .arg(documentTexts ? QStringLiteral("d.koddok, d.numdok, d.soder")
                                  : QStringLiteral("'', '', ''")) +
           QString::fromLatin1(kMaterialLines) + QString::fromLatin1(kItemPair);
}

QString balancesStatement() {
    return QStringLiteral(
               "SELECT dv.kodmat, IFNULL(m.edizm, ''), IFNULL(m.immat, ''), "
               "IFNULL(mdop.groupmat, ''), dv.datoper, '', '', 'остатки', dv.vidb, '', '', 0, "
               "dv.kodxr, dv.kodmol, dv.c_tab, 0, '00', dv.kolm, dv.summ, IFNULL(dv.koran, ''), "
               "IFNULL(dv.koran2, ''), IFNULL(dv.koran3, ''), dv.sch FROM ") +
           QString::fromLatin1(kStoredBalances) + QString::fromLatin1(kItemPair);
}

}  // namespace

bool readInventoryLines(db::Database& db, int kodOrg, const InventorySelection& s,
                        const std::function<void(const InventoryLine&)>& each) {
    // The places of the organisation with their persons.
    QHash<QPair<QString, QString>, QPair<QString, QString>> names;
    if (!db.forEachRow(u"SELECT x.kod, x.im, p.kodmol, p.im FROM mestxr x JOIN mol p ON "
                       u"p.c_xr = x.c_tab WHERE x.c_org = ?",
                       {kodOrg}, [&](const db::StreamedRow& r) {
                           auto t = [&](int i) {
                               const std::string_view b = r.text(i);
                               return QString::fromUtf8(b.data(), qsizetype(b.size()));
                           };
                           names.insert({t(0), t(2)}, {t(1), t(3)});
                       })) {
        return false;
    }
    std::int64_t tmp = 0;
    auto common = [&](const auto& r, int gr) {
        InventoryLine l;
        l.gr = gr;
        l.tmp_id = ++tmp;
        l.kodmat = r.text(cKodmat);
        l.edizm = r.text(cEdizm);
        l.immat = r.text(cImmat);
        l.groupmat = r.text(cGroupmat);
        l.datdok = r.date(cDate);
        l.koddok = r.text(cKoddok);
        l.numdok = r.text(cNumdok);
        l.soder = r.text(cSoder);
        l.vidb = r.text(cVidb);
        l.schd = r.text(cSchd);
        l.schk = r.text(cSchk);
        l.sumop = r.money(cSumop);
        l.kodxr = r.text(cKodxr);
        l.kodmol = r.text(cKodmol);
        const auto n = names.constFind({l.kodxr, l.kodmol});
        if (n != names.constEnd()) {
            l.imxr = n->first;
            l.immol = n->second;
        }
        l.counter = r.integer(cCounter);
        l.id = r.integer(cId);
        if (s.filterOnKoran) {
            l.koran = s.fl_no_koran[0] ? QString() : r.text(cKoran);
            l.koran2 = s.fl_no_koran[1] ? QString() : r.text(cKoran + 1);
            l.koran3 = s.fl_no_koran[2] ? QString() : r.text(cKoran + 2);
        }
        return l;
    };
    // A line of kind `gr`; with `toEnd` its line of kind 3 as well.
    std::function<void(const Streamed&, int, int, bool)> line;
    line = [&](const Streamed& r, int gr, int sign, bool toEnd) {
        InventoryLine l = common(r, gr);
        const QString oper = r.text(cOper);
        const Quantity q = r.quantity(cKolm) * sign;
        const Money a = r.money(cSumm) * sign;
        auto counted = [&](const QString& account, const QString& want) {
            const QString head = account.left(3);
            return oper == want && (head == QLatin1String("105") || head == QLatin1String("108")) &&
                   passesSideTest(account, s.only10537);
        };
        Quantity* kolm = nullptr;
        Money* summ = nullptr;
        if (counted(l.schd, QStringLiteral("20"))) {
            l.sch = l.schd.left(6);
            kolm = gr == 1 ? &l.kolm_on_d : gr == 2 ? &l.kolm_d : &l.kolm_ok_d;
            summ = gr == 1 ? &l.summ_on_d : gr == 2 ? &l.summ_d : &l.summ_ok_d;
        } else if (counted(l.schk, QStringLiteral("30"))) {
            l.sch = l.schk.left(6);
            kolm = gr == 1 ? &l.kolm_on_k : gr == 2 ? &l.kolm_k : &l.kolm_ok_k;
            summ = gr == 1 ? &l.summ_on_k : gr == 2 ? &l.summ_k : &l.summ_ok_k;
        } else {
            l.sch = QStringLiteral("      ");
        }
        if (kolm) {
            *kolm = q;
            *summ = a;
        }
        each(l);
        if (toEnd) {
            line(r, 3, 1, false);
        }
    };

    MaterialOpeningQuery q;
    const bool texts = s.save_kodvar == 2;
    q.lines = linesStatement(texts);
    q.linesWhere = s.operations;
    q.balances = balancesStatement();
    q.balancesWhere = s.balances;
    const int sign1 = ledger::openingSpan(s.balanceDate, s.from).sign;
    const int sign3 = ledger::openingSpan(s.balanceDate, s.to.addDays(1)).sign;
    // A period that starts on or after the balance date: the lines up to its end are those
    // before it and those of it, so each line read gives its line of kind 3 as well, and the
    // lines are read once.
    const bool joined = sign1 >= 0 && sign3 > 0;
    q.eachLine = [&](const db::StreamedRow& r) { line(Streamed{r}, 1, sign1, joined); };
    const auto opening = materialOpening(db, s.balanceDate, s.from, q);
    if (!opening) {
        return false;
    }
    for (const db::Row& r : opening->stored) {
        const Held h{r};
        InventoryLine l = common(h, 4);
        l.sch = h.text(cKoran + 3).left(6);
        l.kolm_o1 = h.quantity(cKolm);
        l.summ_o1 = h.money(cSumm);
        each(l);
    }
    if (!db.forEachRow(linesStatement(texts) + QStringLiteral(" WHERE ") + s.save_where2.sql,
                       s.save_where2.args,
                       [&](const db::StreamedRow& r) { line(Streamed{r}, 2, 1, joined); })) {
        return false;
    }
    if (!joined) {
        MaterialOpeningQuery toEnd = q;
        toEnd.balances.clear();
        toEnd.eachLine = [&](const db::StreamedRow& r) { line(Streamed{r}, 3, sign3, false); };
        if (!materialOpening(db, s.balanceDate, s.to.addDays(1), toEnd)) {
            return false;
        }
    }
    return true;
}

std::optional<InventoryStatement> inventoryStatement(const LineSource& source, int view,
                                                     const InventoryFilters& f,
                                                     const InventorySettings& settings) {
    InventoryStatement out;
    out.view = view;
    const bool koranColumns = f.filterOnKoran;
    const bool vidbColumn = settings.vidb;
    const bool groupColumn = !koranColumns && settings.grmat;
    std::vector<InventoryRow> rows;
    auto keep = [&](const Group& g, bool total, bool mayDrop) {
        if (mayDrop && !f.allMat && g.sums.idle(settings.ost)) {
            return;
        }
        InventoryRow r = g.row;
        g.sums.into(r, total);
        rows.push_back(std::move(r));
    };
    const auto noTexts = [](InventoryRow&) {};

    if (view == 1) {
        Groups items;
        Group total;
        total.row.gr = 3;
        source([&](const InventoryLine& l) {
            groupOf(items, {l.kodmat, l.immat, l.edizm}, l, noTexts).sums.add(l);
            total.sums.add(l);
        });
        for (const auto& [key, gp] : items.ordered()) {
            const Group& g = *gp;
            keep(g, false, true);
        }
        keep(total, true, true);
    } else if (view == 2) {
        Groups items;
        Group total;
        total.row.gr = 3;
        source([&](const InventoryLine& l) {
            if (l.gr != 2) {
                return;
            }
            const QStringList key{QString::number(l.id),
                                  l.kodmat,
                                  l.edizm,
                                  l.immat,
                                  l.groupmat,
                                  l.datdok.toString(Qt::ISODate),
                                  l.koddok,
                                  l.numdok,
                                  l.soder,
                                  l.vidb,
                                  l.schd,
                                  l.schk,
                                  l.kodxr,
                                  l.imxr,
                                  l.kodmol,
                                  l.immol};
            groupOf(items, key, l, [&](InventoryRow& r) {
                r.id = l.id;
                r.datdok = l.datdok;
                r.koddok = l.koddok;
                r.numdok = l.numdok;
                r.soder = l.soder;
                r.vidb = l.vidb;
                r.schd = l.schd;
                r.schk = l.schk;
            }).sums.add(l);
            total.sums.add(l);
        });
        for (const auto& [key, gp] : items.ordered()) {
            const Group& g = *gp;
            InventoryRow r = g.row;
            g.sums.into(r, false);
            // The document's rows show the period alone.
            r.kolm_o1 = r.kolm_on = r.kolm_ok = Quantity();
            r.summ_o1 = r.summ_on = r.summ_ok = Money();
            rows.push_back(std::move(r));
        }
        InventoryRow t = total.row;
        total.sums.into(t, true);
        t.summ_o1 = t.summ_on = t.summ_ok = Money();
        rows.push_back(std::move(t));
    } else if (view == 3 || view == 5) {
        const bool chess = view == 5;
        Groups items;
        Groups persons;
        Groups places;
        Group total;
        total.row.gr = 3;
        total.row.gr3 = 2;
        source([&](const InventoryLine& l) {
            QStringList key{l.kodxr, l.imxr, l.kodmol, l.immol, l.kodmat, l.immat};
            if (!chess) {
                key << l.sch;
                if (vidbColumn) {
                    key << l.vidb;
                }
                if (koranColumns) {
                    key << l.koran << l.koran2 << l.koran3;
                } else if (groupColumn) {
                    key << l.groupmat;
                }
            }
            groupOf(items, key, l, [&](InventoryRow& r) {
                if (!chess) {
                    r.sch = l.sch;
                    if (vidbColumn) {
                        r.vidb = l.vidb;
                    }
                    if (koranColumns) {
                        r.koran = l.koran;
                        r.koran2 = l.koran2;
                        r.koran3 = l.koran3;
                    }
                    if (!groupColumn) {
                        r.groupmat.clear();
                    }
                }
                r.imxr_str = l.imxr;
                r.immol_str = l.immol;
            }).sums.add(l);
            if (!chess) {
                groupOf(persons, {l.kodxr, l.imxr, l.kodmol, l.immol}, l, [&](InventoryRow& r) {
                    r.kodmat.clear();
                    r.immat.clear();
                    r.edizm.clear();
                    r.groupmat.clear();
                    r.gr3 = 3;
                    r.imxr_str = l.imxr;
                    r.immol_str = QString::fromUtf8(kInventoryTotalPrefix) + l.immol;
                }).sums.add(l);
                groupOf(places, {l.kodxr, l.imxr}, l, [&](InventoryRow& r) {
                    r.kodmat.clear();
                    r.immat.clear();
                    r.edizm.clear();
                    r.groupmat.clear();
                    r.kodmol.clear();
                    r.immol.clear();
                    r.gr2 = 3;
                    r.gr3 = 3;
                    r.imxr_str = QString::fromUtf8(kInventoryTotalPrefix) + l.imxr;
                }).sums.add(l);
                total.sums.add(l);
            }
        });
        for (const auto& [key, gp] : items.ordered()) {
            const Group& g = *gp;
            keep(g, false, true);
        }
        if (!chess) {
            for (const auto& [key, gp] : persons.ordered()) {
                const Group& g = *gp;
                keep(g, true, false);
            }
            for (const auto& [key, gp] : places.ordered()) {
                const Group& g = *gp;
                keep(g, true, false);
            }
            keep(total, true, false);
        }
    } else if (view == 4) {
        Groups items;
        Groups persons;
        Group total;
        total.row.gr = 3;
        total.row.gr3 = 2;
        source([&](const InventoryLine& l) {
            QStringList key{l.immol, l.kodmat, l.immat};
            if (vidbColumn) {
                key << l.vidb;
            }
            groupOf(items, key, l, [&](InventoryRow& r) {
                r.kodxr.clear();
                r.imxr.clear();
                r.kodmol.clear();
                r.groupmat.clear();
                if (vidbColumn) {
                    r.vidb = l.vidb;
                }
                r.immol_str = l.immol;
            }).sums.add(l);
            groupOf(persons, {l.immol}, l, [&](InventoryRow& r) {
                r.kodxr.clear();
                r.imxr.clear();
                r.kodmol.clear();
                r.kodmat.clear();
                r.immat.clear();
                r.edizm.clear();
                r.groupmat.clear();
                r.gr3 = 3;
                r.immol_str = QString::fromUtf8(kInventoryTotalPrefix) + l.immol;
            }).sums.add(l);
            total.sums.add(l);
        });
        for (const auto& [key, gp] : items.ordered()) {
            const Group& g = *gp;
            keep(g, false, true);
        }
        for (const auto& [key, gp] : persons.ordered()) {
            const Group& g = *gp;
            keep(g, true, false);
        }
        keep(total, true, false);
    } else {
        return std::nullopt;
    }

    // The names shown once per run, in the order the names are read in.
    if (view == 3 || view == 4) {
        const KeyOf key =
            view == 3 ? byFields(&InventoryRow::gr, &InventoryRow::imxr, &InventoryRow::gr2,
                                 &InventoryRow::immol, &InventoryRow::gr3, &InventoryRow::immat)
                      : byFields(&InventoryRow::gr, &InventoryRow::immol, &InventoryRow::gr2,
                                 &InventoryRow::gr3, &InventoryRow::immat);
        std::vector<InventoryRow*> order;
        for (std::size_t i : orderOf(rows, key, &itself)) {
            order.push_back(&rows[i]);
        }
        if (view == 3) {
            suppress(order, &InventoryRow::imxr_str);
        }
        suppress(order, &InventoryRow::immol_str);
    }

    if (view == 5) {
        // The pairs, in the order of place code, place name, person code and person name.
        std::map<std::tuple<QString, QString, QString, QString>, std::size_t> pairs;
        for (const InventoryRow& r : rows) {
            pairs.emplace(std::tuple{r.kodxr, r.imxr, r.kodmol, r.immol}, 0);
        }
        if (pairs.empty()) {
            return std::nullopt;
        }
        std::size_t n = 0;
        for (auto& [key, index] : pairs) {
            index = n++;
            out.arr_for_shahmatka.push_back({QStringLiteral("F_%1").arg(n, 3, 10, QLatin1Char('0')),
                                             std::get<0>(key), std::get<1>(key), std::get<2>(key),
                                             std::get<3>(key)});
        }
        out.arr_for_shahmatka.push_back(
            {QStringLiteral("Total"), {}, QStringLiteral("Итого"), {}, {}});
        // One row per item code, its cells pair by pair.
        std::map<QString, InventoryRow> byItem;
        for (const InventoryRow& r : rows) {
            auto [it, fresh] = byItem.try_emplace(r.kodmat);
            InventoryRow& item = it->second;
            if (fresh) {
                item.kodmat = r.kodmat;
                item.immat = r.immat;
                item.chess_k.assign(n, Quantity());
                item.chess_s.assign(n, Money());
            }
            const QString stem = get_field_name(out.arr_for_shahmatka, r.kodxr, r.kodmol);
            const std::size_t p = std::size_t(stem.mid(2).toInt() - 1);
            item.chess_k[p] += r.kolm_ok;
            item.chess_s[p] += r.summ_ok;
            item.total_k += r.kolm_ok;
            item.total_s += r.summ_ok;
        }
        std::vector<InventoryRow> board;
        InventoryRow total;
        total.gr = 3;
        total.gr2 = 2;
        total.gr3 = 2;
        total.immat = QString::fromUtf8(kChessTotalName);
        total.formatline = 2;
        total.chess_k.assign(n, Quantity());
        total.chess_s.assign(n, Money());
        for (auto& [kod, item] : byItem) {
            for (std::size_t p = 0; p < n; ++p) {
                total.chess_s[p] += item.chess_s[p];
            }
            total.total_s += item.total_s;
            board.push_back(std::move(item));
        }
        board.push_back(std::move(total));
        rows = std::move(board);
    } else {
        for (InventoryRow& r : rows) {
            setPrices(r);
        }
    }

    KeyOf order;
    switch (view) {
        case 2:
            order = byFields(&InventoryRow::gr, &InventoryRow::immat, &InventoryRow::datdok,
                             &InventoryRow::imxr, &InventoryRow::immol, &InventoryRow::vidb,
                             &InventoryRow::schd, &InventoryRow::schk);
            break;
        case 3:
            order = byFields(&InventoryRow::gr, &InventoryRow::imxr, &InventoryRow::gr2,
                             &InventoryRow::immol, &InventoryRow::gr3, &InventoryRow::groupmat,
                             &InventoryRow::immat, &InventoryRow::sch, &InventoryRow::vidb,
                             &InventoryRow::koran, &InventoryRow::koran2, &InventoryRow::koran3);
            break;
        case 4:
            order = byFields(&InventoryRow::gr, &InventoryRow::immol, &InventoryRow::gr2,
                             &InventoryRow::gr3, &InventoryRow::immat, &InventoryRow::vidb);
            break;
        default:
            order = byFields(&InventoryRow::gr, &InventoryRow::immat);
            break;
    }
    {
        std::vector<InventoryRow> sorted;
        sorted.reserve(rows.size());
        for (std::size_t i : orderOf(rows, order, &itself)) {
            sorted.push_back(std::move(rows[i]));
        }
        rows = std::move(sorted);
    }
    int c_tab = 0;
    for (InventoryRow& r : rows) {
        r.c_tab = ++c_tab;
    }
    out.rows = std::move(rows);
    return out;
}

std::optional<InventoryStatement> computeInventoryStatement(db::Database& db, int kodOrg,
                                                            const InventorySelection& s,
                                                            const InventoryFilters& f,
                                                            const InventorySettings& settings) {
    bool read = true;
    auto statement = inventoryStatement(
        [&](const std::function<void(const InventoryLine&)>& each) {
            read = readInventoryLines(db, kodOrg, s, each);
        },
        s.save_kodvar, f, settings);
    if (!read) {
        return std::nullopt;
    }
    return statement;
}

}  // namespace vorn::materials::inventories
