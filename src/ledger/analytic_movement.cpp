#include "ledger/analytic_movement.h"

#include "ledger/journal_code.h"
#include "platform/db/functions.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace vorn::ledger {

using F = AnalyticField;

const std::array<AnalyticField, kAnalyticFields> kAnalyticStoredOrder{
    F::Vidb,   F::Razdel, F::Podrazd, F::Stat,    F::Cstat,   F::Vrash,
    F::Koran,  F::Statan, F::Statdop, F::Statan3, F::Vr,      F::Koran2,
    F::Koran3, F::Dohod,  F::Means,   F::Kosgu,   F::StatAdm, F::Dog,
};

AnalyticSwitches readAnalyticSwitches(const QString& stored) {
    AnalyticSwitches s{};
    for (int i = 0; i < kAnalyticFields; ++i) {
        const int at = 2 * i;  // position 2i-1 counted from 1
        s[int(kAnalyticStoredOrder[i])] = at < stored.size() && stored[at] == QLatin1Char('1');
    }
    // The switches added last, for a text written before them.
    if (stored.size() <= 29) {
        s[int(F::Kosgu)] = true;
    }
    if (stored.size() <= 31) {
        s[int(F::StatAdm)] = true;
    }
    if (stored.size() <= 33) {
        s[int(F::Dog)] = false;
    }
    return s;
}

QString writeAnalyticSwitches(const AnalyticSwitches& switches) {
    QStringList out;
    for (AnalyticField f : kAnalyticStoredOrder) {
        out << (on(switches, f) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return out.join(QLatin1Char(','));
}

namespace {

// The expense classification the income code excludes.
constexpr std::array kExpense{F::StatAdm, F::Stat,   F::Cstat,  F::Vrash,
                              F::Podrazd, F::Razdel, F::Statan, F::Statdop};

}  // namespace

void analyticSwitchChanged(AnalyticSwitches& switches, AnalyticField field) {
    if (field == F::Dohod) {
        for (AnalyticField f : kExpense) {
            switches[int(f)] = false;
        }
    } else if (std::find(kExpense.begin(), kExpense.end(), field) != kExpense.end()) {
        switches[int(F::Dohod)] = false;
    }
}

AnalyticAccountRule analyticAccountRule(const QString& account) {
    const QString a = account.leftJustified(10, QLatin1Char(' '), true);
    const bool tenthZero = a[9] == QLatin1Char('0');
    if (a.mid(4, 6) == QLatin1String("00 000")) {
        return {3, {}};
    }
    if (a.mid(4, 5) == QLatin1String("00 00") && !tenthZero) {
        return {3, a[9]};
    }
    if (a.mid(7, 3) == QLatin1String("000")) {
        return {6, {}};
    }
    if (a.mid(8, 2) == QLatin1String("00")) {
        return {8, {}};
    }
    if (a.mid(7, 2) == QLatin1String("00") && !tenthZero) {
        return {6, a[9]};
    }
    return {10, {}};
}

QString pairedAccount(const QString& account) {
    const QString a = account.leftJustified(10, QLatin1Char(' '), true);
    if (a.startsWith(QLatin1String("302"))) {
        return QStringLiteral("206 ") + a.mid(4);
    }
    if (a.startsWith(QLatin1String("206"))) {
        return QStringLiteral("302 ") + a.mid(4);
    }
    return {};
}

int kosguStart(const QString& account) {
    static const QStringList kThree{QStringLiteral("109"), QStringLiteral("307")};
    static const QStringList kSix{QStringLiteral("210 02"), QStringLiteral("210 04"),
                                  QStringLiteral("304 04"), QStringLiteral("304 05"),
                                  QStringLiteral("304 84"), QStringLiteral("304 86"),
                                  QStringLiteral("304 94"), QStringLiteral("304 96")};
    const QChar first = account.isEmpty() ? QChar() : account[0];
    if (first == QLatin1Char('4') || first == QLatin1Char('5') ||
        kThree.contains(account.left(3)) || kSix.contains(account.left(6))) {
        return 8;
    }
    return 9;
}

namespace {

db::SqlCondition oneAccount(const QString& column, const QString& account) {
    const AnalyticAccountRule rule = analyticAccountRule(account);
    const QString a = account.leftJustified(10, QLatin1Char(' '), true);
    db::SqlCondition w = prefixCondition(column, a.left(rule.length));
    if (!rule.tenth.isNull()) {
        w.append({QStringLiteral("substr(%1, 10, 1) = ?").arg(column), {QString(rule.tenth)}});
    }
    return w;
}

}  // namespace

db::SqlCondition analyticAccountCondition(const QString& column, const QString& account,
                                          const QString& pair) {
    db::SqlCondition w = oneAccount(column, account);
    if (pair.isEmpty()) {
        return w;
    }
    const db::SqlCondition b = oneAccount(column, pair);
    db::Args args = w.args;
    args.insert(args.end(), b.args.begin(), b.args.end());
    return {QStringLiteral("((%1) OR (%2))").arg(w.sql, b.sql), args};
}

std::optional<QString> analyticInputMessage(const ItemMovementChoice& choice) {
    if (choice.account.trimmed().isEmpty()) {
        return QStringLiteral("Выберите счет.");
    }
    return kindsAndPeriodMessage(choice);
}

std::optional<QString> kindsAndPeriodMessage(const ItemMovementChoice& choice,
                                             const QString& notDone) {
    if (choice.kinds.isEmpty()) {
        return QStringLiteral("Список видов бюджета пуст: не выбран ни один вид бюджета. ") +
               notDone;
    }
    if (!choice.from.isValid() || !choice.to.isValid()) {
        return QStringLiteral("Не задан период: укажите обе даты. ") + notDone;
    }
    return std::nullopt;
}

namespace {

// What each source names a grouping code by: a posting's debit side, its credit side, and a
// stored balance; %1 is the side's account and %2 where its KOSGU part starts.
struct Source {
    const char* account;
    const char* an;
    const char* kod;
    const char* dohod;
    const char* own;       // the prefix of the classification columns
    const char* contract;  // the contract's key
};
constexpr Source kDebit{"o.schd", "o.kspad", "o.kodad", "o.kodandopd", "o.", "d.c_dogovor"};
constexpr Source kCredit{"o.schk", "o.kspak", "o.kodak", "o.kodandopk", "o.", "d.c_dogovor"};
constexpr Source kStored{"b.sch", "b.an", "b.kodan", "b.kodandop", "b.", "b.c_dogovor"};

QString column(const Source& s, AnalyticField f, int kosgu) {
    const QString own = QString::fromUtf8(s.own);
    const QString account = QString::fromUtf8(s.account);
    switch (f) {
        case F::StatAdm:
            return own + QStringLiteral("statadm");
        case F::Vidb:
            return own + QStringLiteral("vidb");
        case F::Vr:
            return QStringLiteral("substr(%1, 5, 2)").arg(account);
        case F::Kosgu:
            return QStringLiteral("substr(%1, %2)").arg(account).arg(kosgu);
        case F::Razdel:
            return own + QStringLiteral("razdel");
        case F::Podrazd:
            return own + QStringLiteral("podrazd");
        case F::Stat:
            return own + QStringLiteral("stat");
        case F::Cstat:
            return own + QStringLiteral("cstat");
        case F::Vrash:
            return own + QStringLiteral("vrash");
        case F::Dohod:
            return QString::fromUtf8(s.dohod);
        case F::Koran:
            return own + QStringLiteral("koran");
        case F::Koran2:
            return own + QStringLiteral("koran2");
        case F::Koran3:
            return own + QStringLiteral("koran3");
        case F::Statan:
            return own + QStringLiteral("statan");
        case F::Statdop:
            return own + QStringLiteral("statdop");
        case F::Statan3:
            return own + QStringLiteral("statan3");
        case F::Means:
            return QStringLiteral("coalesce(%1id_means, 0)").arg(own);
        case F::Dog:
            return QStringLiteral("coalesce(%1, 0)").arg(QString::fromUtf8(s.contract));
    }
    return {};
}

}  // namespace

db::SqlCondition itemMovementFilter(const ItemMovementChoice& c, const QString& org,
                                    const QString& own) {
    const int organisation = c.organisation;
    return statementFilter(
        [organisation](const QString& column) {
            return db::SqlCondition{column + QStringLiteral(" = ?"), {organisation}};
        },
        c.kinds, c.koran, c.means, org, own);
}

namespace {

// The postings carry their document's organisation and date, which their account indexes
// hold; the document itself is read only for its contract.
bool withDocument(const ItemMovementChoice& c) {
    return on(c.switches, F::Dog);
}

db::SqlCondition postingFilter(const ItemMovementChoice& c, bool document) {
    db::SqlCondition w;
    if (document) {
        w.append({QStringLiteral("d.counter = o.counter"), {}});
    }
    w.append(itemMovementFilter(c, QStringLiteral("o.doc_"), QStringLiteral("o.")));
    return w;
}

db::SqlCondition days(const QDate& from, const QDate& to) {
    return {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok <= ?"), {from, to}};
}

QString postingsFrom(const ItemMovementChoice& c) {
    return withDocument(c) ? QStringLiteral(" FROM operab o CROSS JOIN documents d")
                           : QStringLiteral(" FROM operab o");
}

// A source's rows under the choice: the account and, with an item given, the item.
db::SqlCondition sourceWhere(const ItemMovementChoice& c, const Source& s) {
    db::SqlCondition w = &s == &kStored
                             ? itemMovementFilter(c, QStringLiteral("b."), QStringLiteral("b."))
                             : postingFilter(c, withDocument(c));
    w.append(analyticAccountCondition(QString::fromUtf8(s.account), c.account, c.pair));
    if (!c.itemCode.trimmed().isEmpty()) {
        w.append({QStringLiteral("%1 = ? AND %2 = ?")
                      .arg(QString::fromUtf8(s.an), QString::fromUtf8(s.kod)),
                  {c.itemKind, c.itemCode}});
    }
    return w;
}

// The keys of a side's postings of the choice's account, kinds and organisation in [from,
// before), which the side's index gives alone: the postings are then read in the order they
// are stored, where the index's order of dates would read a page for nearly every posting
// once a period's postings lie spread over the whole table.
db::SqlCondition inStoredOrder(const ItemMovementChoice& c, const Source& s, const QDate& from,
                               const QDate& before) {
    const QString account =
        QString::fromUtf8(s.account).replace(QStringLiteral("o."), QStringLiteral("p."));
    db::SqlCondition inner = analyticAccountCondition(account, c.account, c.pair);
    db::Args kinds;
    for (const QString& k : c.kinds) {
        kinds.emplace_back(k);
    }
    inner.append(db::SqlCondition::in(QStringLiteral("p.vidb"), kinds));
    inner.append({QStringLiteral("p.doc_c_org = ? AND p.doc_datdok >= ? AND p.doc_datdok < ?"),
                  {c.organisation, from, before}});
    return {QStringLiteral("o.id IN (SELECT p.id FROM operab p WHERE %1)").arg(inner.sql),
            inner.args};
}

struct Statement {
    QString sql;  // up to the condition
    QString tail;
};

// One source summed per item and switched code; `amounts` is its sum columns.
Statement grouped(const ItemMovementChoice& c, const Source& s, const QString& amounts,
                  const QString& from) {
    const int kosgu = kosguStart(c.account);
    QStringList select{QString::fromUtf8(s.an) + QStringLiteral(" AS an"),
                       QString::fromUtf8(s.kod) + QStringLiteral(" AS kod")};
    QStringList group{QString::fromUtf8(s.an), QString::fromUtf8(s.kod)};
    for (int f = 0; f < kAnalyticFields; ++f) {
        if (c.switches[f]) {
            const QString col = column(s, AnalyticField(f), kosgu);
            select << col + QStringLiteral(" AS f%1").arg(f);
            group << col;
        }
    }
    select << amounts;
    return {QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + from,
            QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", "))};
}

// One source's rows, each with its item, its switched codes in the order of their switches,
// its amount, whether it is a debit and whether the amount is in kopecks: summed by the caller
// as the engine reads them. The kept months (operab_months "o") name every code as the
// postings do and hold their sums in kopecks.
QString streamed(const ItemMovementChoice& c, const Source& s, const QString& from,
                 bool months = false) {
    const int kosgu = kosguStart(c.account);
    QStringList select{QString::fromUtf8(s.an), QString::fromUtf8(s.kod)};
    for (int f = 0; f < kAnalyticFields; ++f) {
        if (c.switches[f]) {
            select << column(s, AnalyticField(f), kosgu);
        }
    }
    select << (months ? QStringLiteral("o.kop") : QStringLiteral("o.sumop"))
           << (&s == &kDebit ? QStringLiteral("1") : QStringLiteral("0"))
           << (months ? QStringLiteral("1") : QStringLiteral("0"));
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + from;
}

struct Sums {
    Money nd, nk, od, ok;
};

struct Key {
    QString an;
    QString kod;
    std::array<QString, kAnalyticFields> fields;
    bool operator<(const Key& o) const {
        return std::tie(an, kod, fields) < std::tie(o.an, o.kod, o.fields);
    }
};

Key keyOf(const db::Row& r, const AnalyticSwitches& on) {
    Key k{rtrim(r["an"].text()), rtrim(r["kod"].text()), {}};
    for (int f = 0; f < kAnalyticFields; ++f) {
        if (on[f]) {
            const db::Value& v = r[QStringLiteral("f%1").arg(f)];
            k.fields[f] = f == int(F::Means) || f == int(F::Dog) ? QString::number(v.integer())
                                                                 : rtrim(v.text());
        }
    }
    return k;
}

std::string_view trimmedBytes(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Postings summed by item and switched code as they are read, a year of them without a sort:
// the codes compare as the statement's grouping did, trailing blanks aside; the type of means
// and the contract as numbers.
class PostingSums {
public:
    explicit PostingSums(const AnalyticSwitches& on) : on_(on) {}

    // A row of `streamed`: counted in the opening with `sign`, or in the period's turnovers.
    void add(const db::StreamedRow& row, bool opening, int sign) {
        key_.clear();
        int col = 0;
        auto text = [&](int at) {
            const std::string_view t = trimmedBytes(row.bytes(at));
            const auto size = std::uint32_t(t.size());
            key_.append(reinterpret_cast<const char*>(&size), sizeof size);
            key_.append(t);
        };
        text(col++);
        text(col++);
        for (int f = 0; f < kAnalyticFields; ++f) {
            if (!on_[f]) {
                continue;
            }
            if (f == int(F::Means) || f == int(F::Dog)) {
                const std::int64_t n = row.integer(col++);
                key_.append(reinterpret_cast<const char*>(&n), sizeof n);
            } else {
                text(col++);
            }
        }
        auto [it, fresh] = index_.try_emplace(key_, lines_.size());
        if (fresh) {
            Key k;
            k.an = rtrim(row.value(0).text());
            k.kod = rtrim(row.value(1).text());
            int at = 2;
            for (int f = 0; f < kAnalyticFields; ++f) {
                if (on_[f]) {
                    k.fields[f] = f == int(F::Means) || f == int(F::Dog)
                                      ? QString::number(row.integer(at))
                                      : rtrim(row.value(at).text());
                    ++at;
                }
            }
            lines_.push_back({std::move(k), {}});
        }
        Sums& sums = lines_[it->second].second;
        const Money amount =
            row.integer(col + 2) != 0 ? Money::fromUnits(row.integer(col)) : row.value(col).money();
        const bool debit = row.integer(col + 1) != 0;
        if (opening) {
            (debit ? sums.nd : sums.nk) += amount * sign;
        } else {
            (debit ? sums.od : sums.ok) += amount;
        }
    }

    void into(std::map<Key, Sums>& groups) const {
        for (const auto& [key, sums] : lines_) {
            Sums& s = groups[key];
            s.nd += sums.nd;
            s.nk += sums.nk;
            s.od += sums.od;
            s.ok += sums.ok;
        }
    }

private:
    const AnalyticSwitches& on_;
    std::string key_;
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<std::pair<Key, Sums>> lines_;
};

Money net(Money d, Money k) {
    return d > k ? d - k : Money();
}

ItemMovementRow subtotal(const std::vector<ItemMovementRow>& rows, std::size_t from,
                         std::size_t to) {
    ItemMovementRow s;
    s.grItog = 2;
    s.an = rows[from].an;
    s.kod = rows[from].kod;
    Money nd, nk, kd, kk;
    for (std::size_t i = from; i < to; ++i) {
        nd += rows[i].sumNd;
        nk += rows[i].sumNk;
        kd += rows[i].sumKd;
        kk += rows[i].sumKk;
        s.sumOd += rows[i].sumOd;
        s.sumOk += rows[i].sumOk;
    }
    s.sumNd = net(nd, nk);
    s.sumNk = net(nk, nd);
    s.sumKd = net(kd, kk);
    s.sumKk = net(kk, kd);
    return s;
}

void netInto(Money d, Money k, Money& outD, Money& outK) {
    const Money diff = d - k;
    outD = diff > Money() ? diff : Money();
    outK = diff < Money() ? -diff : Money();
}

// Both sides' turnovers of [from, before) summed into `sums`, in the opening with `sign` or in
// the period's turnovers: the whole months from the kept sums when `months`, the days around
// them from the postings, each side through its own index.
bool readSpan(db::Database& db, const ItemMovementChoice& c, const QDate& from, const QDate& before,
              bool months, bool opening, int sign, PostingSums& sums) {
    const MonthCut cut =
        months ? cutAtMonths(from, before) : MonthCut{from, before, before, before};
    const auto add = [&](const db::StreamedRow& row) { sums.add(row, opening, sign); };
    const QString fromPostings = postingsFrom(c);
    for (const Source* side : {&kDebit, &kCredit}) {
        for (const auto& [a, b] :
             {std::pair{cut.from, cut.first}, std::pair{cut.last, cut.before}}) {
            if (!(a < b)) {
                continue;
            }
            db::SqlCondition w = sourceWhere(c, *side);
            w.append({QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok < ?"), {a, b}});
            w.append(inStoredOrder(c, *side, a, b));
            if (!db.forEachRow(streamed(c, *side, fromPostings) + QStringLiteral(" WHERE ") + w.sql,
                               w.args, add)) {
                return false;
            }
        }
        if (cut.hasMonths()) {
            db::SqlCondition w = sourceWhere(c, *side);
            w.append({QStringLiteral("o.month >= ? AND o.month < ?"), {cut.first, cut.last}});
            if (!db.forEachRow(streamed(c, *side, QStringLiteral(" FROM operab_months o"), true) +
                                   QStringLiteral(" WHERE ") + w.sql,
                               w.args, add)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool keptMonthsServe(const ItemMovementChoice& choice) {
    return !withDocument(choice);
}

std::optional<ItemMovement> analyticMovement(db::Database& db, const ItemMovementChoice& c,
                                             TurnoverSource source) {
    ItemMovement out;
    out.switches = c.switches;
    out.account = c.account;
    out.pair = c.pair;

    const OpeningSpan span = openingSpan(c.balanceDate, c.from);
    const db::SqlCondition opening =
        span.empty() ? db::SqlCondition{QStringLiteral("0"), {}}
                     : db::SqlCondition{QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok < ?"),
                                        {span.from, span.before}};
    for (int i = 0; i < 4; ++i) {
        out.saveWhere[i] = postingFilter(c, true);
        out.saveWhere[i].append(i < 2 ? opening : days(c.from, c.to));
    }

    // The stored balances at the balance date, by the rule every book of the ledger shares; the
    // postings that carry them to the period's first day are read below with the period's own,
    // with the span's sign.
    const auto stored = grouped(c, kStored, QStringLiteral("vsum(b.sumd) AS d, vsum(b.sumk) AS k"),
                                QStringLiteral(" FROM ostatb b"));
    OpeningQuery q;
    q.balances = stored.sql;
    q.balancesWhere = sourceWhere(c, kStored);
    q.balancesTail = stored.tail;
    const auto sources = openingSources(db, openingSpan(c.balanceDate, c.balanceDate), q);
    if (!sources) {
        return std::nullopt;
    }
    std::map<Key, Sums> groups;
    for (const db::Row& r : sources->stored) {
        Sums& s = groups[keyOf(r, c.switches)];
        s.nd += r["d"].money();
        s.nk += r["k"].money();
    }

    // A year's turnovers come back as the few sums its months keep, not as every posting.
    const bool months = source == TurnoverSource::KeptMonths && keptMonthsServe(c);
    PostingSums postings(c.switches);
    if (!span.empty() &&
        !readSpan(db, c, span.from, span.before, months, true, span.sign, postings)) {
        return std::nullopt;
    }
    if (!readSpan(db, c, c.from, c.to.addDays(1), months, false, 0, postings)) {
        return std::nullopt;
    }
    postings.into(groups);

    // The first column of the first row, trimmed; empty without a row; nothing on failure.
    const auto firstText = [&db](const QString& sql,
                                 const db::Args& args) -> std::optional<QString> {
        const auto rows = db.query(sql, args);
        if (!rows) {
            return std::nullopt;
        }
        return rows->data.empty() || rows->data[0][0].isNull() ? QString()
                                                               : rtrim(rows->data[0][0].text());
    };
    // The item's name, from the organisation's analytic kind of the item.
    std::map<std::pair<QString, QString>, QString> names;
    const auto nameOf = [&](const QString& an, const QString& kod) -> std::optional<QString> {
        const auto found = names.find({an, kod});
        if (found != names.end()) {
            return found->second;
        }
        const auto im = firstText(
            QStringLiteral("SELECT a.im FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
                           "WHERE s.c_org = ? AND s.kod = ? AND a.kodan = ? ORDER BY a.c_tab "
                           "LIMIT 1"),
            {c.organisation, an, kod});
        if (im) {
            names.emplace(std::pair{an, kod}, *im);
        }
        return im;
    };
    std::map<qint64, QString> meansCodes;
    std::map<qint64, QString> contracts;
    const auto lookup = [&](std::map<qint64, QString>& cache, const QString& sql,
                            qint64 key) -> std::optional<QString> {
        const auto found = cache.find(key);
        if (found != cache.end()) {
            return found->second;
        }
        const auto text = firstText(sql, {key});
        if (text) {
            cache.emplace(key, *text);
        }
        return text;
    };

    std::vector<ItemMovementRow> detail;
    for (const auto& [key, s] : groups) {
        const Money kd = s.nd + s.od;
        const Money kk = s.nk + s.ok;
        if (!c.allRows && (s.nd - s.nk).isZero() && s.od.isZero() && s.ok.isZero() &&
            (kd - kk).isZero()) {
            continue;
        }
        ItemMovementRow r;
        r.an = key.an;
        r.kod = key.kod;
        const auto im = nameOf(key.an, key.kod);
        if (!im) {
            return std::nullopt;
        }
        r.im = *im;
        r.fields = key.fields;
        if (on(c.switches, F::Means)) {
            const auto code = lookup(
                meansCodes,
                QStringLiteral(
                    "SELECT kod FROM table_enumerate WHERE gr = '010' AND c_tab = ? LIMIT 1"),
                key.fields[int(F::Means)].toLongLong());
            if (!code) {
                return std::nullopt;
            }
            r.meanstype = *code;
        }
        if (on(c.switches, F::Dog)) {
            const auto name =
                lookup(contracts,
                       QStringLiteral("SELECT ob_name FROM table_dogovors WHERE c_tab = ? LIMIT 1"),
                       key.fields[int(F::Dog)].toLongLong());
            if (!name) {
                return std::nullopt;
            }
            r.imDogovor = *name;
        }
        r.sumNd = net(s.nd, s.nk);
        r.sumNk = net(s.nk, s.nd);
        r.sumOd = s.od;
        r.sumOk = s.ok;
        r.sumKd = net(kd, kk);
        r.sumKk = net(kk, kd);
        detail.push_back(std::move(r));
    }

    // By the name in the code page's order (no name first), then the switched codes in the
    // order of their switches; rows equal on all of these keep the order of their item.
    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(detail.size());
    for (std::size_t i = 0; i < detail.size(); ++i) {
        std::string k;
        db::appendSortKey(detail[i].im.toStdString(), k);
        for (int f = 0; f < kAnalyticFields; ++f) {
            if (!c.switches[f]) {
                continue;
            }
            if (f == int(F::Means) || f == int(F::Dog)) {
                // A key compares as the number it is, 9 before 10.
                const auto n = std::uint64_t(detail[i].fields[f].toLongLong()) ^ (1ULL << 63);
                for (int shift = 56; shift >= 0; shift -= 8) {
                    k.push_back(char((n >> shift) & 0xFF));
                }
            } else {
                db::appendSortKey(detail[i].fields[f].toStdString(), k);
            }
        }
        order.emplace_back(std::move(k), i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<ItemMovementRow> sorted;
    sorted.reserve(detail.size());
    for (const auto& o : order) {
        sorted.push_back(std::move(detail[o.second]));
    }
    int counter = 0;
    ItemMovementRow total;
    total.grItog = 3;
    total.im = QStringLiteral("ИТОГО:");
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j].kod == sorted[i].kod) {
            sorted[j].counter = ++counter;
            out.rows.push_back(sorted[j]);
            ++j;
        }
        const ItemMovementRow s = subtotal(sorted, i, j);
        total.sumNd += s.sumNd;
        total.sumNk += s.sumNk;
        total.sumOd += s.sumOd;
        total.sumOk += s.sumOk;
        total.sumKd += s.sumKd;
        total.sumKk += s.sumKk;
        out.rows.push_back(s);
        i = j;
    }
    if (!out.rows.empty()) {
        ItemMovementRow saldo;
        saldo.grItog = 3;
        saldo.im = QStringLiteral("Сальдо:");
        netInto(total.sumNd, total.sumNk, saldo.sumNd, saldo.sumNk);
        netInto(total.sumOd, total.sumOk, saldo.sumOd, saldo.sumOk);
        netInto(total.sumKd, total.sumKk, saldo.sumKd, saldo.sumKk);
        out.rows.push_back(total);
        out.rows.push_back(saldo);
    }
    blankRepeatedNames(out.rows, c.subtotalsHidden);
    return out;
}

namespace {

// A condition on the debit side, the credit side, or either, by the amount's column.
db::SqlCondition bySide(int position, const std::function<db::SqlCondition(bool debit)>& side) {
    if (position == kOpeningDebitPosition + 2) {
        return side(true);
    }
    if (position == kCreditTurnoverPosition) {
        return side(false);
    }
    const db::SqlCondition d = side(true);
    const db::SqlCondition k = side(false);
    db::Args args = d.args;
    args.insert(args.end(), k.args.begin(), k.args.end());
    return {QStringLiteral("((%1) OR (%2))").arg(d.sql, k.sql), args};
}

}  // namespace

std::optional<db::SqlCondition> analyticDrillDown(const ItemMovement& statement,
                                                  const ItemMovementRow& row, int position) {
    if (position < kOpeningDebitPosition || position > kCreditTurnoverPosition || row.grItog == 3) {
        return std::nullopt;
    }
    db::SqlCondition w = statement.saveWhere[position - kOpeningDebitPosition];
    const QString an = rtrim(row.an);
    const QString kod = rtrim(row.kod);
    if (!an.isEmpty()) {
        w.append(bySide(position, [&](bool debit) {
            return db::SqlCondition{debit ? QStringLiteral("o.kspad = ? AND o.kodad = ?")
                                          : QStringLiteral("o.kspak = ? AND o.kodak = ?"),
                                    {an, kod}};
        }));
    }
    const QString vr = rtrim(row.field(F::Vr));
    w.append(bySide(position, [&](bool debit) {
        const QString col = debit ? QStringLiteral("o.schd") : QStringLiteral("o.schk");
        db::SqlCondition a = analyticAccountCondition(col, statement.account, statement.pair);
        if (!vr.isEmpty()) {
            a.append({QStringLiteral("substr(%1, 5, 2) = ?").arg(col), {vr}});
        }
        return a;
    }));
    const QString kosgu = rtrim(row.field(F::Kosgu));
    if (!kosgu.isEmpty()) {
        const int start = kosguStart(statement.account);
        w.append(bySide(position, [&](bool debit) {
            return db::SqlCondition{
                QStringLiteral("rtrim(substr(%1, %2)) = ?")
                    .arg(debit ? QStringLiteral("o.schd") : QStringLiteral("o.schk"))
                    .arg(start),
                {kosgu}};
        }));
    }
    // The codes a row holds narrow whenever it holds them.
    for (const auto& [field, col] :
         {std::pair{F::Vidb, "o.vidb"}, std::pair{F::Razdel, "o.razdel"},
          std::pair{F::Podrazd, "o.podrazd"}, std::pair{F::Stat, "o.stat"},
          std::pair{F::Cstat, "o.cstat"}, std::pair{F::Vrash, "o.vrash"}}) {
        const QString value = rtrim(row.field(field));
        if (!value.isEmpty()) {
            w.append({QStringLiteral("rtrim(%1) = ?").arg(QLatin1String(col)), {value}});
        }
    }
    const QString dohod = rtrim(row.field(F::Dohod));
    if (!dohod.isEmpty()) {
        w.append(
            {QStringLiteral("(rtrim(o.kodandopd) = ? OR rtrim(o.kodandopk) = ?)"), {dohod, dohod}});
    }
    // A detail row stands for the postings of its codes, an empty one for those without it,
    // for the codes the statement was grouped by.
    if (row.grItog == 1) {
        for (const auto& [field, col] :
             {std::pair{F::StatAdm, "o.statadm"}, std::pair{F::Koran, "o.koran"},
              std::pair{F::Koran2, "o.koran2"}, std::pair{F::Koran3, "o.koran3"},
              std::pair{F::Statan, "o.statan"}, std::pair{F::Statdop, "o.statdop"},
              std::pair{F::Statan3, "o.statan3"}}) {
            if (on(statement.switches, field)) {
                w.append({QStringLiteral("rtrim(coalesce(%1, '')) = ?").arg(QLatin1String(col)),
                          {rtrim(row.field(field))}});
            }
        }
        if (on(statement.switches, F::Means)) {
            w.append({QStringLiteral("coalesce(o.id_means, 0) = ?"),
                      {row.field(F::Means).toLongLong()}});
        }
        if (on(statement.switches, F::Dog)) {
            w.append(
                {QStringLiteral("coalesce(d.c_dogovor, 0) = ?"), {row.field(F::Dog).toLongLong()}});
        }
    }
    return w;
}

void blankRepeatedNames(std::vector<ItemMovementRow>& rows, bool subtotalsHidden) {
    std::optional<QString> last;
    for (ItemMovementRow& r : rows) {
        if (subtotalsHidden && r.grItog == 2) {
            continue;
        }
        if (last && r.im == *last) {
            r.im.clear();
        } else {
            last = r.im;
        }
    }
}

}  // namespace vorn::ledger
