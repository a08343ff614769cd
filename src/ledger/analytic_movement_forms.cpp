/*
 * Builds three printed forms from the postings and the stored balances: the balances by item, the
 * card of an account and the receivables. Each form puts its conditions into an OpeningQuery, lets
 * openingSources fetch stored sums and posting sums up to a day, and adds them up itself, the
 * postings under the sign returned with them. The first two share one set of conditions for the
 * debit, credit and stored sides; the receivables build their own. The card and the receivables
 * then query the postings of the period directly. A failed statement makes the whole form return
 * nothing, so no partial result reaches the caller.
 */
#include "ledger/analytic_movement_forms.h"

#include "ledger/journal_code.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::ledger {

namespace {

// Carries over just the organisation, the kinds and the three analytics, so that
// itemMovementFilter can be reused. The type of means keeps its empty default and narrows nothing;
// the account and the item are added by sideWhere.
ItemMovementChoice filterChoice(const ItemFormsChoice& c) {
    ItemMovementChoice f;
    f.organisation = c.organisation;
    f.kinds = c.kinds;
    f.koran = c.koran;
    return f;
}

// The accounts of these prints: the chosen one under its mask (no case that compares the
// tenth character alone), or the settlement accounts when none is chosen; the paired one too.
db::SqlCondition accountRule(const QString& column, const QString& account, const QString& pair) {
    // Without a chosen account the pair is not looked at. An account starting with "000" counts as
    // none chosen.
    if (account.trimmed().isEmpty() || account.startsWith(QLatin1String("000"))) {
        return {QStringLiteral("(substr(%1, 1, 3) IN ('206', '208', '302', '303') OR "
                               "substr(%1, 1, 6) = '304 03')")
                    .arg(column),
                {}};
    }
    db::SqlCondition w = maskCondition(column, account);
    if (pair.isEmpty()) {
        return w;
    }
    // The arguments must follow the order of the placeholders: those of the account first, then
    // those of the pair. The outer brackets keep the OR from swallowing the conditions joined to
    // it later.
    const db::SqlCondition b = maskCondition(column, pair);
    db::Args args = w.args;
    args.insert(args.end(), b.args.begin(), b.args.end());
    return {QStringLiteral("((%1) OR (%2))").arg(w.sql, b.sql), args};
}

// The column names of one side of the books, with the alias the queries give each table: o for
// postings, b for stored balances. One query builder can thus serve debit, credit and stored rows.
struct Side {
    const char* account;
    const char* an;
    const char* kod;
};
constexpr Side kDebit{"o.schd", "o.kspad", "o.kodad"};
constexpr Side kCredit{"o.schk", "o.kspak", "o.kodak"};
constexpr Side kStored{"b.sch", "b.an", "b.kodan"};

// Conditions of one side in the order join, filter, account, item. The stored side is recognised
// by the address of kStored, so callers must pass that very object and not a copy. For postings
// the organisation is read from the document (d.) and the rest from the posting (o.); a stored
// balance has both in its own row (b.).
db::SqlCondition sideWhere(const ItemFormsChoice& c, const Side& s) {
    const bool stored = &s == &kStored;
    db::SqlCondition w =
        stored ? db::SqlCondition{} : db::SqlCondition{QStringLiteral("d.counter = o.counter"), {}};
    w.append(itemMovementFilter(filterChoice(c),
                                stored ? QStringLiteral("b.") : QStringLiteral("d."),
                                stored ? QStringLiteral("b.") : QStringLiteral("o.")));
    w.append(accountRule(QString::fromUtf8(s.account), c.account, c.pair));
    // A blank item code means every item, and then the item kind is not compared either.
    if (!c.itemCode.trimmed().isEmpty()) {
        w.append({QStringLiteral("%1 = ? AND %2 = ?")
                      .arg(QString::fromUtf8(s.an), QString::fromUtf8(s.kod)),
                  {c.itemKind, c.itemCode}});
    }
    return w;
}

// The join has no condition of its own: whoever uses this text must add d.counter = o.counter to
// the WHERE, or each posting would be paired with every document and the sums multiplied.
const QString kPostings = QStringLiteral(" FROM operab o CROSS JOIN documents d");

// The name of an item of the organisation, empty when it has none; nothing on failure.
class Names {
public:
    Names(db::Database& db, int organisation) : db_(db), organisation_(organisation) {}
    std::optional<QString> item(const QString& an, const QString& kod) {
        // The separator keeps pairs apart that would read the same when glued together: kind "1"
        // with code "23" and kind "12" with code "3". Where several names match, the one with the
        // lowest c_tab is taken.
        return cached(items_, an + QLatin1Char('\x1f') + kod,
                      QStringLiteral("SELECT a.im FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
                                     "WHERE s.c_org = ? AND s.kod = ? AND a.kodan = ? ORDER BY "
                                     "a.c_tab LIMIT 1"),
                      {organisation_, an, kod});
    }
    std::optional<QString> account(const QString& sch, int year) {
        // The year is not part of the cache key, so one Names object must be asked for a single
        // year throughout.
        return cached(accounts_, sch,
                      QStringLiteral("SELECT imsch FROM schetab WHERE sch = ? AND fl_year = ? "
                                     "LIMIT 1"),
                      {sch, year});
    }

private:
    // Keeps a missing or null name as an empty text, so it is not queried again. A failed query is
    // returned as nothing and not cached, which lets callers tell "no name" from "no answer".
    std::optional<QString> cached(std::map<QString, QString>& cache, const QString& key,
                                  const QString& sql, const db::Args& args) {
        const auto found = cache.find(key);
        if (found != cache.end()) {
            return found->second;
        }
        const auto rows = db_.query(sql, args);
        if (!rows) {
            return std::nullopt;
        }
        const QString text = rows->data.empty() || rows->data[0][0].isNull()
                                 ? QString()
                                 : rtrim(rows->data[0][0].text());
        cache.emplace(key, text);
        return text;
    }

    db::Database& db_;
    int organisation_;
    std::map<QString, QString> items_;
    std::map<QString, QString> accounts_;
};

}  // namespace

// Sums credit minus debit per code and item as of the end of c.to, drops the zero sums and names
// the rest. The rows come out in the order of the map's key: code, then item kind, item code and
// account parts.
std::optional<std::vector<ItemBalance>> itemBalances(db::Database& db, const ItemFormsChoice& c) {
    const QString columns = QStringLiteral(
        "%1 AS an, %2 AS kod, %3 AS sch, %4statadm AS statadm, %4razdel AS razdel, "
        "%4cstat AS cstat, %4vrash AS vrash, %4vidb AS vidb");
    // The numbers are the positions of the eight columns above; the two sums follow them. A column
    // added to one list needs the other changed too.
    const QString group = QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8");
    const auto select = [&](const Side& s, const char* own, const char* sums, const QString& from) {
        return QStringLiteral("SELECT ") +
               columns.arg(QString::fromUtf8(s.an), QString::fromUtf8(s.kod),
                           QString::fromUtf8(s.account), QString::fromUtf8(own)) +
               QStringLiteral(", ") + QString::fromUtf8(sums) + from;
    };
    OpeningQuery q;
    q.postings = select(kDebit, "o.", "vsum(o.sumop) AS d, 0 AS k", kPostings);
    q.postingsWhere = sideWhere(c, kDebit);
    q.postingsTail = group;
    q.morePostings = select(kCredit, "o.", "0 AS d, vsum(o.sumop) AS k", kPostings);
    q.morePostingsWhere = sideWhere(c, kCredit);
    q.morePostingsTail = group;
    q.balances = select(kStored, "b.", "vsum(b.sumd) AS d, vsum(b.sumk) AS k",
                        QStringLiteral(" FROM ostatb b"));
    q.balancesWhere = sideWhere(c, kStored);
    q.balancesTail = group;
    // The balance at the end of the last day is the opening of the day after.
    const auto sources = openingSources(db, openingSpan(c.balanceDate, c.to.addDays(1)), q);
    if (!sources) {
        return std::nullopt;
    }
    using Key = std::tuple<QString, QString, QString, QString, QString>;
    std::map<Key, Money> sums;  // credit minus debit
    const auto add = [&](const db::Row& r, int sign) {
        // Every part is padded or cut to a fixed width, so the codes line up and sort by position.
        // With cstatSize 7, the parts "001", "0702", "1234567", "244", kind "4" and account "302
        // 21 007" give "001.07021234567244.4.302.21".
        const QString sch = r["sch"].text().leftJustified(10, QLatin1Char(' '), true);
        const QString code = r["statadm"].text().leftJustified(3, QLatin1Char(' '), true) +
                             QLatin1Char('.') +
                             r["razdel"].text().leftJustified(4, QLatin1Char(' '), true) +
                             r["cstat"].text().leftJustified(c.cstatSize, QLatin1Char(' '), true) +
                             r["vrash"].text().leftJustified(3, QLatin1Char(' '), true) +
                             QLatin1Char('.') + r["vidb"].text().left(1) + QLatin1Char('.') +
                             sch.left(3) + QLatin1Char('.') + sch.mid(4, 2);
        // Only characters 1-3 and 5-6 of the account enter the key, so "302 21 001" and "302 21
        // 002" of one item add up in one row when the other parts agree.
        sums[{code, rtrim(r["an"].text()), rtrim(r["kod"].text()), sch.left(3), sch.mid(4, 2)}] +=
            (r["k"].money() - r["d"].money()) * sign;
    };
    for (const db::Row& r : sources->stored) {
        add(r, 1);
    }
    for (const db::Row& r : sources->postings) {
        // Stored balances always count with plus, postings with the sign that openingSources chose
        // for them.
        add(r, sources->postingSign);
    }
    Names names(db, c.organisation);
    std::vector<ItemBalance> out;
    for (const auto& [key, amount] : sums) {
        // Tested after all sources are added, since a stored balance and the postings may cancel
        // out; it also spares the name query.
        if (amount.isZero()) {
            continue;
        }
        ItemBalance b;
        // The order of the members here must match the order of the parts in Key.
        std::tie(b.code, b.an, b.kod, b.synthetic, b.group) = key;
        auto name = names.item(b.an, b.kod);
        // An item without a name takes the name of its account, for example "302 21 000", in the
        // year of the choice. A failed first query skips this and ends in the return below.
        if (name && name->isEmpty()) {
            name = names.account(b.synthetic + QLatin1Char(' ') + b.group + QStringLiteral(" 000"),
                                 c.year);
        }
        if (!name) {
            return std::nullopt;
        }
        b.name = *name;
        b.debtor = b.synthetic == QLatin1String("205") || b.synthetic == QLatin1String("206") ||
                   b.synthetic == QLatin1String("208");
        // The sums are credit minus debit, so these accounts are turned round to show a debt owed
        // to the organisation as positive: on 206, debit 500 and credit 200 give -300 and are
        // shown as 300. On other accounts a debit balance stays negative.
        b.amount = b.debtor ? -amount : amount;
        out.push_back(std::move(b));
    }
    return out;
}

namespace {

// Leaves the difference on the larger side and zero on the other: debit 700 and credit 1000 give 0
// and 300. Equal sums give zero on both.
void netInto(Money d, Money k, Money& outD, Money& outK) {
    const Money diff = d - k;
    outD = diff > Money() ? diff : Money();
    outK = diff < Money() ? -diff : Money();
}

}  // namespace

// Returns the opening row, one row per posting side in the period, and the closing row. The first
// and last rows are present even when nothing moved.
std::optional<std::vector<AccountCardRow>> accountCard(db::Database& db, const ItemFormsChoice& c) {
    OpeningQuery q;
    q.postings = QStringLiteral("SELECT vsum(o.sumop) AS d, 0 AS k") + kPostings;
    q.postingsWhere = sideWhere(c, kDebit);
    q.morePostings = QStringLiteral("SELECT 0 AS d, vsum(o.sumop) AS k") + kPostings;
    q.morePostingsWhere = sideWhere(c, kCredit);
    q.balances = QStringLiteral("SELECT vsum(b.sumd) AS d, vsum(b.sumk) AS k FROM ostatb b");
    q.balancesWhere = sideWhere(c, kStored);
    const auto sources = openingSources(db, openingSpan(c.balanceDate, c.from), q);
    if (!sources) {
        return std::nullopt;
    }
    // The full sums are kept beside the netted opening row, because the closing balance is worked
    // out from them.
    Money d, k;
    for (const db::Row& r : sources->stored) {
        d += r["d"].money();
        k += r["k"].money();
    }
    for (const db::Row& r : sources->postings) {
        d += r["d"].money() * sources->postingSign;
        k += r["k"].money() * sources->postingSign;
    }
    const auto dateText = [](const QDate& day) {
        return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    std::vector<AccountCardRow> out;
    AccountCardRow opening;
    opening.text = QStringLiteral("на дату ") + dateText(c.from);
    opening.formatLine = 1;
    netInto(d, k, opening.balanceDebit, opening.balanceCredit);
    out.push_back(opening);

    // A card row with its sort keys; the date is kept as a date because the row holds it as text,
    // where "02.01" would sort before "01.02" wrongly by day first.
    struct Line {
        QDate date;
        QString zur;
        AccountCardRow row;
    };
    std::vector<Line> lines;
    const bool everyItem = c.itemCode.trimmed().isEmpty();
    Names names(db, c.organisation);
    // A posting whose debit and credit both meet the conditions is read twice and gives two rows,
    // one on each side.
    for (const Side* side : {&kDebit, &kCredit}) {
        const bool debit = side == &kDebit;
        db::SqlCondition w = sideWhere(c, *side);
        w.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {c.from, c.to}});
        // The year comes first because its placeholder stands in the subquery of the SELECT list,
        // ahead of those in the WHERE.
        db::Args args{c.year};
        args.insert(args.end(), w.args.begin(), w.args.end());
        const auto rows = db.query(
            QStringLiteral("SELECT d.datdok, o.schd, o.schk, o.vidb, o.sumop, d.soder, %1 AS an, "
                           "%2 AS kod, (SELECT z.zur FROM korschb z WHERE z.schd = o.schd AND "
                           "z.schk = o.schk AND z.fl_year = ? LIMIT 1) AS zur")
                    .arg(QString::fromUtf8(side->an), QString::fromUtf8(side->kod)) +
                kPostings + QStringLiteral(" WHERE ") + w.sql +
                QStringLiteral(" ORDER BY d.datdok, o.id"),
            args);
        if (!rows) {
            return std::nullopt;
        }
        for (const db::Row& r : *rows) {
            Line l;
            l.date = r["datdok"].date();
            l.zur = r["zur"].isNull() ? QString() : rtrim(r["zur"].text());
            l.row.date = dateText(l.date);
            l.row.journal = l.zur;
            const QString vidb = rtrim(r["vidb"].text());
            QString text = vidb + QLatin1Char(' ') + rtrim(r["schd"].text()) +
                           QStringLiteral(" - ") + vidb + QLatin1Char(' ') +
                           rtrim(r["schk"].text()) + QLatin1Char('\n');
            // The item is named only when the card covers all items; with one chosen it would be
            // the same on every row. Here a missing name gets a fixed text and not the account's
            // name.
            if (everyItem) {
                const auto name = names.item(rtrim(r["an"].text()), rtrim(r["kod"].text()));
                if (!name) {
                    return std::nullopt;
                }
                text += (name->trimmed().isEmpty() ? QStringLiteral("нет наименования")
                                                   : name->trimmed()) +
                        QStringLiteral(",\n");
            }
            text += rtrim(r["soder"].text());
            // The limit applies to the whole text, so a long description loses its end while the
            // accounts and the item name in front of it are kept first.
            l.row.text = text.left(254);
            (debit ? l.row.debit : l.row.credit) = r["sumop"].money();
            lines.push_back(std::move(l));
        }
    }
    // The two sides were read one after the other and must be merged by date and journal. The
    // stable sort keeps debit rows before credit rows where both are equal, and each side in the
    // order of o.id.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.date, a.zur) < std::tie(b.date, b.zur);
    });
    AccountCardRow closing;
    closing.text = QStringLiteral("на дату ") + dateText(c.to);
    closing.formatLine = 2;
    for (Line& l : lines) {
        closing.debit += l.row.debit;
        closing.credit += l.row.credit;
        out.push_back(std::move(l.row));
    }
    // Opening sums plus turnovers, netted once: an opening debit of 100 with turnovers of 50 debit
    // and 200 credit compares 150 with 200 and closes at 50 credit.
    netInto(d + closing.debit, k + closing.credit, closing.balanceDebit, closing.balanceCredit);
    out.push_back(closing);
    return out;
}

// Gives one row per kind and six-character account, ordered by code, with the balance at the
// start, the change and the balance at the end. An account with only an opening or only turnovers
// still gets its row, and zero rows are kept.
std::optional<std::vector<ReceivableRow>> receivables(db::Database& db, const ItemFormsChoice& c) {
    // The accounts 205 and 209 without 205 51, of the organisations chosen and the kinds.
    const auto where = [&](const QString& org, const QString& own, const QString& account) {
        db::SqlCondition w;
        // When no organisation condition is supplied, the sums run over all organisations.
        if (c.organisations) {
            w.append(c.organisations(org + QStringLiteral("c_org")));
        }
        w.append(db::SqlCondition::in(own + QStringLiteral("vidb"), [&] {
            db::Args out;
            for (const QString& k : c.kinds) {
                out.push_back(k);
            }
            return out;
        }()));
        w.append({QStringLiteral("substr(%1, 1, 3) IN ('205', '209') AND substr(%1, 1, 6) <> "
                                 "'205 51'")
                      .arg(account),
                  {}});
        return w;
    };
    // A debit adds to the receivable, a credit takes from it.
    const auto postings = [&](const char* account, int sign) {
        // The sign travels as a column because openingSources hands back debit and credit postings
        // in one list, where the side could not be told otherwise. It is constant within a query,
        // so grouping by the first two columns is enough.
        return QStringLiteral(
                   "SELECT o.vidb AS vidb, substr(%1, 1, 6) AS sch, vsum(o.sumop) AS s, "
                   "%2 AS sign")
                   .arg(QString::fromUtf8(account))
                   .arg(sign) +
               kPostings;
    };
    const QString group = QStringLiteral(" GROUP BY 1, 2");
    OpeningQuery q;
    q.postings = postings("o.schd", 1);
    q.postingsWhere = db::SqlCondition::join(
        {QStringLiteral("d.counter = o.counter"), {}},
        where(QStringLiteral("d."), QStringLiteral("o."), QStringLiteral("o.schd")));
    q.postingsTail = group;
    q.morePostings = postings("o.schk", -1);
    q.morePostingsWhere = db::SqlCondition::join(
        {QStringLiteral("d.counter = o.counter"), {}},
        where(QStringLiteral("d."), QStringLiteral("o."), QStringLiteral("o.schk")));
    q.morePostingsTail = group;
    q.balances = QStringLiteral(
        "SELECT b.vidb AS vidb, substr(b.sch, 1, 6) AS sch, vsum(b.sumd) AS d, vsum(b.sumk) AS k "
        "FROM ostatb b");
    q.balancesWhere = where(QStringLiteral("b."), QStringLiteral("b."), QStringLiteral("b.sch"));
    q.balancesTail = group;
    const auto sources = openingSources(db, openingSpan(c.balanceDate, c.from), q);
    if (!sources) {
        return std::nullopt;
    }
    std::map<QString, ReceivableRow> rows;
    // The map key and the printed code at once: kind "4" and "205 21" give "4 205 21 000". All
    // three sources must build it here, or their sums would land in different rows.
    const auto codeOf = [](const db::Row& r) {
        return rtrim(r["vidb"].text()) + QLatin1Char(' ') + r["sch"].text() +
               QStringLiteral(" 000");
    };
    for (const db::Row& r : sources->stored) {
        rows[codeOf(r)].atStart += r["d"].money() - r["k"].money();
    }
    for (const db::Row& r : sources->postings) {
        // Two signs meet: that of the side and that of the opening. A credit of 200 takes 200 off
        // when postingSign is 1 and adds 200 when it is -1.
        rows[codeOf(r)].atStart += r["s"].money() * (r["sign"].integer() * sources->postingSign);
    }
    for (const auto& [account, sign] : {std::pair{"o.schd", 1}, std::pair{"o.schk", -1}}) {
        db::SqlCondition w = db::SqlCondition::join(
            {QStringLiteral("d.counter = o.counter"), {}},
            where(QStringLiteral("d."), QStringLiteral("o."), QString::fromUtf8(account)));
        w.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {c.from, c.to}});
        const auto moved =
            db.query(postings(account, sign) + QStringLiteral(" WHERE ") + w.sql + group, w.args);
        if (!moved) {
            return std::nullopt;
        }
        for (const db::Row& r : *moved) {
            // The deviation is the fall of the debt, so debits lower it and credits raise it.
            rows[codeOf(r)].deviation -= r["s"].money() * r["sign"].integer();
        }
    }
    std::vector<ReceivableRow> out;
    for (auto& [code, r] : rows) {
        r.code = code;
        // With 1000 at the start, debits of 300 and credits of 500, the deviation is 200 and the
        // end 800.
        r.atEnd = r.atStart - r.deviation;
        out.push_back(r);
    }
    return out;
}

}  // namespace vorn::ledger
