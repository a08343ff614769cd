#include "ledger/reconciliation_act.h"

#include "ledger/journal_code.h"
#include "ledger/period_balance.h"
#include "platform/db/sql_condition.h"
#include "shell/services/propis.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::ledger {

namespace {

constexpr int kTextWidth = 250;

bool beginsAny(const QString& sch, std::initializer_list<const char*> heads) {
    return std::any_of(heads.begin(), heads.end(), [&](const char* h) { return begins(sch, h); });
}
bool equalsAny(const QString& sch, std::initializer_list<const char*> codes) {
    const QString exact = rtrim(sch);
    return std::any_of(codes.begin(), codes.end(),
                       [&](const char* c) { return exact == QLatin1String(c); });
}

// The assets a transfer of property moves, and the accounts on the other side of it.
bool assets(const QString& sch) {
    return beginsAny(sch, {"101", "102", "103", "105", "108"});
}
bool nonMonetaryDebit(const QString& schd, const QString& schk) {
    if (assets(schd)) {
        return begins(schk, "304 04") || equalsAny(schk, {"401 10 191", "401 10 195"});
    }
    if (begins(schd, "104")) {
        return begins(schk, "304 04") || equalsAny(schk, {"401 20 281", "401 20 251", "401 20 254",
                                                          "401 20 284", "401 20 286"});
    }
    return false;
}
bool nonMonetaryCredit(const QString& schd, const QString& schk) {
    if (assets(schk)) {
        return begins(schd, "304 04") ||
               equalsAny(schd, {"401 20 281", "401 20 251", "401 20 254", "401 20 284",
                                "401 20 286", "401 20 241", "401 20 244", "401 20 246"});
    }
    if (begins(schk, "104")) {
        return begins(schd, "304 04") || equalsAny(schd, {"401 10 195"});
    }
    return false;
}

struct Sums {
    Money debit;
    Money credit;
};

Netted netted(const Sums& s) {
    return net(s.debit - s.credit);
}

QString cut(const QString& text) {
    return text.left(kTextWidth);
}

QString shortDate(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yy"));
}
QString longDate(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The counterparty on its side of a posting: the debit side for a debit posting, except in
// the non-monetary act, where a transfer names the counterparty on the other side.
db::SqlCondition counterpartyCondition(const ActChoice& c) {
    return {QStringLiteral("((o.kspad = ? AND o.kodad = ?) OR (o.kspak = ? AND o.kodak = ?))"),
            {c.an, c.code, c.an, c.code}};
}

// No index finds a counterparty: the postings are read in their own order, each document by
// its key, which costs one pass over the postings and no random reads of them.
const QString kPostingColumns = QStringLiteral(
    "SELECT d.c_dogovor AS c_dogovor, o.schd AS schd, o.schk AS schk, o.kspad AS kspad, "
    "o.kodad AS kodad, o.kspak AS kspak, o.kodak AS kodak, o.sumop AS sumop "
    "FROM operab o CROSS JOIN documents d");

ActRow total(char group, std::int64_t contract, const QString& text, Money d, Money k) {
    ActRow r;
    r.group = group;
    r.contract = contract;
    r.text = text;
    r.debit = d;
    r.credit = k;
    return r;
}

QString openingText(const ActChoice& c) {
    return c.variant == 1 ? QStringLiteral("Сальдо на  ") + shortDate(c.from)
                          : QStringLiteral("Сальдо начальное");
}
QString closingText(const ActChoice& c) {
    return c.variant == 1 ? QStringLiteral("Сальдо на  ") + shortDate(c.to)
                          : QStringLiteral("Сальдо конечное");
}
db::Args kindArgs(const ActChoice& c) {
    db::Args kinds;
    for (const QString& k : c.kinds) {
        kinds.emplace_back(k);
    }
    return kinds;
}

const QString kTurnoverText = QStringLiteral("Обороты за период");

}  // namespace

ActSides actAccountSides(ActAccount account, bool on40141, const QString& schd,
                         const QString& schk) {
    auto both = [&](std::initializer_list<const char*> heads) {
        return ActSides{beginsAny(schd, heads), beginsAny(schk, heads)};
    };
    switch (account) {
        case ActAccount::Both206302:
            return both({"206", "302"});
        case ActAccount::A206:
            return both({"206"});
        case ActAccount::A302:
            return both({"302"});
        case ActAccount::A205:
            return on40141 ? ActSides{begins(schd, "401 41"), begins(schk, "205")} : both({"205"});
        case ActAccount::A304:
            return both({"304 01"});
        case ActAccount::A209:
            return both({"209"});
        case ActAccount::NonMonetary:
            return {nonMonetaryDebit(schd, schk), nonMonetaryCredit(schd, schk)};
    }
    return {};
}

bool actBalanceAccount(ActAccount account, const QString& sch) {
    switch (account) {
        case ActAccount::Both206302:
            return beginsAny(sch, {"206", "302"});
        case ActAccount::A206:
            return begins(sch, "206");
        case ActAccount::A302:
            return begins(sch, "302");
        case ActAccount::A205:
            return begins(sch, "205");
        case ActAccount::A304:
            return begins(sch, "304 01");
        case ActAccount::A209:
            return begins(sch, "209");
        case ActAccount::NonMonetary:
            return false;
    }
    return false;
}

db::SqlCondition actPostingWhere(const ActChoice& c) {
    db::SqlCondition w{QStringLiteral("d.c_org = ? AND d.counter = o.counter"), {c.org}};
    w.append(db::SqlCondition::in(QStringLiteral("o.vidb"), kindArgs(c)));
    w.append(counterpartyCondition(c));
    return w;
}

db::SqlCondition actBalanceWhere(const ActChoice& c) {
    db::SqlCondition w{QStringLiteral("b.c_org = ? AND b.an = ? AND b.kodan = ?"),
                       {c.org, c.an, c.code}};
    w.append(db::SqlCondition::in(QStringLiteral("b.vidb"), kindArgs(c)));
    return w;
}

ActSides actPostingSides(const ActChoice& c, const db::Row& r) {
    const QString schd = r["schd"].text();
    const QString schk = r["schk"].text();
    ActSides s = actAccountSides(c.account, c.on40141, schd, schk);
    const bool onDebit =
        rtrim(r["kspad"].text()) == rtrim(c.an) && rtrim(r["kodad"].text()) == rtrim(c.code);
    const bool onCredit =
        rtrim(r["kspak"].text()) == rtrim(c.an) && rtrim(r["kodak"].text()) == rtrim(c.code);
    if (c.account == ActAccount::NonMonetary) {
        s.debit = s.debit && onCredit;
        s.credit = s.credit && onDebit;
    } else {
        s.debit = s.debit && onDebit;
        s.credit = s.credit && onCredit;
    }
    return s;
}

std::optional<ReconciliationAct> reconciliationAct(db::Database& db, const ActChoice& c) {
    OpeningQuery q;
    q.postings = kPostingColumns;
    q.postingsWhere = actPostingWhere(c);
    q.balances = QStringLiteral(
        "SELECT coalesce(b.c_dogovor, 0) AS c_dogovor, b.sch AS sch, b.sumd AS sumd, "
        "b.sumk AS sumk FROM ostatb b");
    q.balancesWhere = actBalanceWhere(c);
    const auto sources = openingSources(db, openingSpan(c.balanceDate, c.from), q);
    if (!sources) {
        return std::nullopt;
    }

    std::map<std::int64_t, Sums> opening;
    std::map<std::int64_t, Sums> turnover;
    for (const db::Row& r : sources->stored) {
        if (actBalanceAccount(c.account, r["sch"].text())) {
            Sums& s = opening[r["c_dogovor"].integer()];
            s.debit += r["sumd"].money();
            s.credit += r["sumk"].money();
        }
    }
    for (const db::Row& r : sources->postings) {
        const ActSides sides = actPostingSides(c, r);
        if (sides.debit || sides.credit) {
            Sums& s = opening[r["c_dogovor"].integer()];
            const Money sum = r["sumop"].money() * sources->postingSign;
            s.debit += sides.debit ? sum : Money{};
            s.credit += sides.credit ? sum : Money{};
        }
    }

    // The period's postings with what their document lines show.
    db::SqlCondition where = actPostingWhere(c);
    where.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {c.from, c.to}});
    const auto period = db.query(
        kPostingColumns.left(kPostingColumns.indexOf(QStringLiteral(" FROM "))) +
            QStringLiteral(
                ", d.datdok AS datdok, d.koddok AS koddok, d.numdok AS numdok, d.soder AS soder, "
                "(SELECT v.viddok FROM viddokb v WHERE v.kod = d.koddok LIMIT 1) AS viddok, "
                "(SELECT v.imdok FROM viddokb v WHERE v.kod = d.koddok LIMIT 1) AS imdok, "
                "(SELECT t.ob_name FROM table_dogovors t WHERE t.c_tab = d.c_dogovor) AS ob_name "
                "FROM operab o CROSS JOIN documents d WHERE ") +
            where.sql,
        where.args);
    if (!period) {
        return std::nullopt;
    }

    // A line per document heading and account on one side.
    using LineKey = std::tuple<QDate, QString, QString, QString, QString, QString, std::int64_t,
                               QString, int, QString>;
    struct Line {
        Money sum;
        std::size_t first = 0;
    };
    std::map<LineKey, Line> lines;
    ReconciliationAct act;
    for (const db::Row& r : *period) {
        const ActSides sides = actPostingSides(c, r);
        if (!sides.debit && !sides.credit) {
            continue;
        }
        const std::int64_t contract = r["c_dogovor"].integer();
        const Money sum = r["sumop"].money();
        Sums& t = turnover[contract];
        t.debit += sides.debit ? sum : Money{};
        t.credit += sides.credit ? sum : Money{};
        if (!c.byDates) {
            continue;
        }
        // A kind missing from the book of kinds still names its lines, by its code.
        const QString kod = r["koddok"].text();
        const QString viddok = r["viddok"].isNull() ? kod : r["viddok"].text();
        const QString imdok = r["imdok"].isNull() ? kod : r["imdok"].text();
        for (int side : {0, 1}) {
            if (side == 0 ? !sides.debit : !sides.credit) {
                continue;
            }
            const QString account = (side == 0 ? r["schd"] : r["schk"]).text().left(6);
            LineKey key{r["datdok"].date(),
                        kod,
                        imdok,
                        viddok,
                        r["numdok"].text(),
                        r["soder"].text(),
                        contract,
                        r["ob_name"].text(),
                        side,
                        account};
            auto [it, fresh] = lines.try_emplace(key, Line{Money{}, r.index()});
            it->second.sum += sum;
        }
    }

    for (const auto& [contract, s] : opening) {
        act.contractNames.try_emplace(contract);
    }
    for (const auto& [contract, s] : turnover) {
        act.contractNames.try_emplace(contract);
    }
    if (!c.byContracts) {
        Sums o;
        Sums t;
        for (const auto& [k, s] : opening) {
            o.debit += s.debit;
            o.credit += s.credit;
        }
        for (const auto& [k, s] : turnover) {
            t.debit += s.debit;
            t.credit += s.credit;
        }
        opening = {{0, o}};
        turnover = {{0, t}};
    }
    if (opening.empty()) {
        opening[0] = {};
    }
    if (turnover.empty()) {
        turnover[0] = {};
    }
    std::map<std::int64_t, Sums> closing = opening;
    for (const auto& [k, s] : turnover) {
        closing[k].debit += s.debit;
        closing[k].credit += s.credit;
    }

    for (const auto& [k, s] : opening) {
        const Netted n = netted(s);
        act.rows.push_back(
            total(ActRow::Opening, c.byContracts ? k : 0, openingText(c), n.debit, n.credit));
    }
    int order = 0;
    for (const auto& [key, line] : lines) {
        const auto& [date, kod, imdok, viddok, numdok, soder, contract, obName, side, account] =
            key;
        ActRow r;
        r.group = ActRow::Document;
        r.order = order++;
        r.contract = c.byContracts ? contract : 0;
        r.date = date;
        const bool named = c.contractNames && !rtrim(obName).isEmpty();
        if (c.variant == 1) {
            r.text = shortDate(date) + u' ' + viddok + u' ' + numdok.trimmed() +
                     QStringLiteral(" - ") + (named ? rtrim(soder) : soder);
        } else {
            r.text = imdok.trimmed() + QStringLiteral(" (") + numdok.trimmed() +
                     QStringLiteral(" от ") + longDate(date) + u')';
        }
        if (named) {
            r.text += QStringLiteral("\n(") + rtrim(obName) + u')';
        }
        r.text = cut(r.text);
        r.account = c.variant == 3 ? account : QString();
        r.formatLine = 0;
        (side == 0 ? r.debit : r.credit) = line.sum;
        act.rows.push_back(std::move(r));
    }
    for (const auto& [k, s] : turnover) {
        act.rows.push_back(
            total(ActRow::Turnover, c.byContracts ? k : 0, kTurnoverText, s.debit, s.credit));
    }
    Sums all;
    for (const auto& [k, s] : closing) {
        const Netted n = netted(s);
        all.debit += n.debit;
        all.credit += n.credit;
        act.rows.push_back(
            total(ActRow::Closing, c.byContracts ? k : 0, closingText(c), n.debit, n.credit));
    }
    const Netted whole = netted(all);
    act.closingDebit = whole.debit;
    act.closingCredit = whole.credit;

    if (!act.contractNames.empty()) {
        db::Args keys;
        for (const auto& [k, name] : act.contractNames) {
            keys.emplace_back(k);
        }
        const db::SqlCondition in = db::SqlCondition::in(QStringLiteral("c_tab"), keys);
        const auto names = db.query(
            QStringLiteral("SELECT c_tab, ob_name FROM table_dogovors WHERE ") + in.sql, in.args);
        if (!names) {
            return std::nullopt;
        }
        for (const db::Row& r : *names) {
            act.contractNames[r["c_tab"].integer()] = r["ob_name"].text();
        }
    }
    return act;
}

std::vector<std::int64_t> actContracts(const ReconciliationAct& act) {
    std::vector<std::int64_t> out;
    for (const ActRow& r : act.rows) {
        if (r.group == ActRow::Closing) {
            out.push_back(r.contract);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

ActTableRow tableRow(const QString& col1, const QString& col2, const ActRow* r, int format) {
    ActTableRow t;
    t.col1 = col1;
    t.col2 = col2;
    t.formatLine = format;
    if (r) {
        t.account = r->account;
        t.debit = r->debit;
        t.credit = r->credit;
    }
    return t;
}

const ActRow* find(const ReconciliationAct& act, char group, std::int64_t contract) {
    for (const ActRow& r : act.rows) {
        if (r.group == group && r.contract == contract) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<ActTableRow> actTableVariant1(const ReconciliationAct& act, const ActChoice& c,
                                          std::optional<std::int64_t> contract) {
    std::vector<ActTableRow> out;
    if (!contract) {
        for (const ActRow& r : act.rows) {
            out.push_back(tableRow(r.text, {}, &r, 0));
        }
        return out;
    }
    auto totalRow = [&](char group, const QString& text) {
        const ActRow* r = find(act, group, *contract);
        out.push_back(tableRow(r ? r->text : text, {}, r, 0));
    };
    totalRow(ActRow::Opening, openingText(c));
    for (const ActRow& r : act.rows) {
        if (r.group == ActRow::Document && r.contract == *contract) {
            out.push_back(tableRow(r.text, {}, &r, 0));
        }
    }
    totalRow(ActRow::Turnover, kTurnoverText);
    totalRow(ActRow::Closing, closingText(c));
    return out;
}

std::vector<ActTableRow> actTableVariant23(const ReconciliationAct& act, const ActChoice& c) {
    std::vector<ActTableRow> out;
    auto plain = [&](const ActRow& r) {
        if (r.group == ActRow::Document) {
            return tableRow(shortDate(r.date), r.text, &r, 0);
        }
        ActTableRow t = tableRow(r.text, {}, &r, 1);
        t.account.clear();
        return t;
    };
    if (!c.byContracts) {
        for (const ActRow& r : act.rows) {
            out.push_back(plain(r));
        }
        return out;
    }
    auto sum = [&](char group, bool netIt) {
        Sums s;
        for (const ActRow& r : act.rows) {
            if (r.group == group) {
                s.debit += r.debit;
                s.credit += r.credit;
            }
        }
        if (netIt) {
            const Netted n = netted(s);
            s = {n.debit, n.credit};
        }
        ActTableRow t;
        t.debit = s.debit;
        t.credit = s.credit;
        t.formatLine = 1;
        return t;
    };
    auto withText = [](ActTableRow t, const char* col1, const char* col2, int format) {
        t.col1 = QString::fromUtf8(col1);
        t.col2 = QString::fromUtf8(col2);
        t.formatLine = format;
        t.account.clear();
        return t;
    };
    auto contractTotal = [&](char group, std::int64_t k, const char* text) {
        const ActRow* r = find(act, group, k);
        return withText(tableRow({}, {}, r, 2), "", text, 2);
    };
    out.push_back(withText(sum(ActRow::Opening, true), "сальдо начальное", "", 1));
    for (std::int64_t k : actContracts(act)) {
        const auto name = act.contractNames.find(k);
        out.push_back(tableRow(cut(QStringLiteral("      ") +
                                   (name == act.contractNames.end() ? QString() : name->second)),
                               {}, nullptr, 3));
        out.push_back(contractTotal(ActRow::Opening, k, "сальдо начальное"));
        std::vector<const ActRow*> docs;
        for (const ActRow& r : act.rows) {
            if (r.group == ActRow::Document && r.contract == k) {
                docs.push_back(&r);
            }
        }
        std::stable_sort(docs.begin(), docs.end(), [](const ActRow* a, const ActRow* b) {
            return std::tie(a->date, a->order) < std::tie(b->date, b->order);
        });
        for (const ActRow* r : docs) {
            out.push_back(tableRow(shortDate(r->date), r->text, r, 0));
        }
        out.push_back(contractTotal(ActRow::Turnover, k, "обороты по договору"));
        out.push_back(contractTotal(ActRow::Closing, k, "сальдо конечное"));
    }
    out.push_back(withText(sum(ActRow::Turnover, false), "обороты за период", "", 1));
    out.push_back(withText(sum(ActRow::Closing, true), "сальдо конечное", "", 1));
    return out;
}

QString actClosingStatement(Money debit, Money credit, const QString& figure,
                            const QString& ownName, const QString& counterpartyName) {
    if (debit.isZero() && credit.isZero()) {
        return QStringLiteral("задолженность отсутствует.");
    }
    const bool ours = !debit.isZero();
    const Money amount = ours ? debit : credit;
    QString words = shell::propis(amount, true);
    if (!words.isEmpty()) {
        words[0] = words[0].toUpper();
    }
    return QStringLiteral("задолженность в пользу ") + rtrim(ours ? ownName : counterpartyName) +
           u' ' + figure.trimmed() + QStringLiteral(" руб. (") + words + u')';
}

}  // namespace vorn::ledger
