/*
 * Sets the asset balances of the statement's item rows against those worked out from the general
 * ledger, and exports one summary sheet or a sheet for each budget kind. The print function reads
 * the item rows first, then fills a scope, reads the ledger for it and hands both lists to a sheet
 * builder that touches no database. The two sides meet by equal text of budget kind,
 * classification label and six-character account, so trimming, padding and cutting must stay alike
 * on both. A failed query comes back as an empty optional and ends the print with an empty result.
 */
#include "materials/fixedassets/printforms/ledger_reconciliation.h"

#include "ledger/period_balance.h"
#include "materials/fixedassets/printforms/form_rows.h"
#include "materials/inventories/inventory_forms.h"
#include "materials/inventories/inventory_reconciliation.h"
#include "materials/print_cursors.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/session.h"

#include <array>
#include <map>
#include <set>
#include <tuple>

namespace vorn::materials::fixedassets {

namespace {

using namespace db::col;
using form_rows::among;

// The columns every statement of the ledger side gives: the sum, the pair of accounts, the
// budget kind and the classification.
constexpr const char* kGrouped = "o.schd, o.schk, o.vidb, o.statadm, o.razdel, o.cstat, o.vrash";

// The postings of a side (over "o", the postings or their months) of the organisation and
// kinds, read by the side's account from its index.
db::SqlCondition sideOf(const QString& column, const ReconciliationScope& s) {
    // Accounts compare as text, so this range takes '101 34' and leaves '201 11'. It is wider than
    // isReconciledAssetAccount: rows of 105, 109 and 108 56 are read here and dropped in post.
    db::SqlCondition w{QStringLiteral("%1 >= ? AND %1 < ? AND o.doc_c_org = ?").arg(column),
                       {QStringLiteral("1"), QStringLiteral("2"), s.kodOrg}};
    w.append(among(QStringLiteral("o.vidb"), s.kinds));
    return w;
}
// The postings of the internal moves, by the documents' index of kinds.
db::SqlCondition notInternal(const ReconciliationScope& s) {
    // Goes with the dated postings alone. The monthly sums are read unfiltered, and span subtracts
    // the same moves from them through internalMoves.
    return {QStringLiteral("o.counter NOT IN (SELECT k.counter FROM documents k WHERE k.c_org = ? "
                           "AND k.koddok = ?)"),
            {s.kodOrg, QStringLiteral("90")}};
}

// Select list and grouping share kGrouped, so they cannot drift apart. post reads by position: 0
// is the sum, 1 to 7 these columns, 8 the side. A column added to kGrouped moves the side.
QString groupBy() {
    return QStringLiteral(" GROUP BY ") + QString::fromLatin1(kGrouped);
}

// A posting between two class 1 accounts arrives twice, tagged 'D' and 'K', and post books just
// the tagged account of such a row. 500 from debit 101 to credit 104 gives 101 a debit of 500 and
// 104 a credit of 500, with nothing doubled.
ledger::OpeningQuery ledgerQuery(const ReconciliationScope& s) {
    const QString grouped = QString::fromLatin1(kGrouped);
    ledger::OpeningQuery q;
    q.dateColumn = QStringLiteral("o.doc_datdok");
    q.postings =
        QStringLiteral("SELECT vsum(o.sumop) AS sumop, %1, 'D' AS side FROM operab o").arg(grouped);
    q.postingsWhere = db::SqlCondition::join(sideOf(QStringLiteral("o.schd"), s), notInternal(s));
    q.postingsTail = groupBy();
    q.morePostings =
        QStringLiteral("SELECT vsum(o.sumop) AS sumop, %1, 'K' AS side FROM operab o").arg(grouped);
    q.morePostingsWhere =
        db::SqlCondition::join(sideOf(QStringLiteral("o.schk"), s), notInternal(s));
    q.morePostingsTail = groupBy();
    q.monthColumn = QStringLiteral("o.month");
    // Dividing by 100.0 and not by 100 keeps the fraction: 12345 becomes 123.45, the scale of
    // sumop in the dated postings.
    q.months =
        QStringLiteral("SELECT sum(o.kop) / 100.0 AS sumop, %1, 'D' AS side FROM operab_months o")
            .arg(grouped);
    q.monthsWhere = sideOf(QStringLiteral("o.schd"), s);
    q.monthsTail = groupBy();
    q.moreMonths =
        QStringLiteral("SELECT sum(o.kop) / 100.0 AS sumop, %1, 'K' AS side FROM operab_months o")
            .arg(grouped);
    q.moreMonthsWhere = sideOf(QStringLiteral("o.schk"), s);
    q.moreMonthsTail = groupBy();
    return q;
}

// The internal moves of whole months, which the months hold with every other kind, to be
// taken back out of them: both sides of each.
db::SqlCondition internalMoves(const ReconciliationScope& s, const QDate& first,
                               const QDate& last) {
    // The sum is negated, and side 'B' makes post book it on both accounts with the same sign as
    // the months. An internal move of 500 that the months added to a debit is followed by -500 on
    // that debit, leaving zero. The last date is exclusive.
    db::SqlCondition w{
        QStringLiteral(
            "SELECT -vsum(o.sumop) AS sumop, %1, 'B' AS side FROM documents k CROSS JOIN "
            "operab o ON "
            "o.counter = k.counter WHERE k.c_org = ? AND k.koddok = ? AND "
            "o.doc_datdok >= ? AND o.doc_datdok < ?")
            .arg(QString::fromLatin1(kGrouped)),
        {s.kodOrg, QStringLiteral("90"), first, last}};
    const db::SqlCondition kinds = among(QStringLiteral("o.vidb"), s.kinds);
    w.sql += QStringLiteral(" AND ") + kinds.sql + groupBy();
    w.args.insert(w.args.end(), kinds.args.begin(), kinds.args.end());
    return w;
}

// The statement's sums of a line.
using Sums = std::array<Money, 4>;
// The addition goes by position, so both sides must keep the order reconciliationSheet fills:
// opening value, opening depreciation, closing value, closing depreciation.
Sums& operator+=(Sums& a, const Sums& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] += b[i];
    }
    return a;
}

}  // namespace

// Tests the start of the text, so longer accounts follow their first six characters: '108 56 310'
// is out, '108 51 310' is in. Accounts of 104 must pass, because ledgerAssetBalances turns them
// into the depreciation of their asset accounts.
bool isReconciledAssetAccount(const QString& a) {
    return a.startsWith(u'1') && !a.startsWith(u"105") && !a.startsWith(u"109") &&
           a.left(6) != u"108 56";
}

// Builds its texts from the same ledgerQuery and internalMoves as the real reading, but runs
// nothing. An entry of args belongs to the statement at the same index; args may be null when just
// the texts are wanted.
QStringList ledgerStatements(const ReconciliationScope& s, std::vector<db::Args>* args) {
    const ledger::OpeningQuery q = ledgerQuery(s);
    const QDate first(s.year, 1, 1);
    const db::SqlCondition dates{QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok < ?"),
                                 {first, s.periodEnd.addDays(1)}};
    const db::SqlCondition months{QStringLiteral("o.month >= ? AND o.month < ?"),
                                  {first, s.periodEnd.addDays(1)}};
    QStringList out;
    auto add = [&](const QString& head, const db::SqlCondition& where, const db::SqlCondition& span,
                   const QString& tail) {
        const db::SqlCondition w = db::SqlCondition::join(where, span);
        out << head + QStringLiteral(" WHERE ") + w.sql + tail;
        if (args) {
            args->push_back(w.args);
        }
    };
    add(q.postings, q.postingsWhere, dates, q.postingsTail);
    add(q.morePostings, q.morePostingsWhere, dates, q.morePostingsTail);
    add(q.months, q.monthsWhere, months, q.monthsTail);
    add(q.moreMonths, q.moreMonthsWhere, months, q.moreMonthsTail);
    const db::SqlCondition internal = internalMoves(s, first, s.periodEnd.addDays(1));
    out << internal.sql;
    if (args) {
        args->push_back(internal.args);
    }
    return out;
}

std::optional<std::vector<LedgerAssetBalance>> ledgerAssetBalances(db::Database& db,
                                                                   const ReconciliationScope& s) {
    // No kinds is a valid empty ledger side, told apart from the nullopt of a failed query.
    if (s.kinds.isEmpty()) {
        return std::vector<LedgerAssetBalance>{};
    }
    // The pairs of the year's journals that count.
    std::set<std::pair<QString, QString>> counted;
    const auto pairs = db.query(u"SELECT schd, schk, zur FROM korschb WHERE fl_year = ?", {s.year});
    if (!pairs) {
        return std::nullopt;
    }
    for (auto r : *pairs) {
        // A pair found in several journals counts as soon as one of them counts. Both accounts are
        // trimmed here and again at the lookup in post; trimming in one place alone would make
        // padded accounts miss.
        if (inventories::isCountedJournal(r[2].text())) {
            counted.insert({r[0].text().trimmed(), r[1].text().trimmed()});
        }
    }
    // Per budget kind, account and code: the opening, the debit and the credit.
    struct Movement {
        Money opening, debit, credit;
    };
    std::map<std::tuple<QString, QString, QString>, Movement> by;
    // Gives the running movement of a key, made with zero amounts at first use. The account is cut
    // to six characters, so '101 34 310' and '101 34 320' add up under '101 34'.
    auto at = [&](const db::Row& r, int account) -> Movement& {
        const QString label = inventories::ledgerLabel(r[4].text(), r[5].text(), r[6].text(),
                                                       r[7].text(), r[3].text(), s.cstatSize);
        return by[{r[3].text().trimmed(), r[account].text().left(6), label}];
    };
    // Rows of sums: 'D' the debit side's, 'K' the credit side's, 'B' both (the internal moves
    // taken back); into the opening with the span's sign, or into the turnovers.
    auto post = [&](const db::Rows& rows, int sign, bool opening) {
        for (auto r : rows) {
            const QString schd = r[1].text(), schk = r[2].text(), side = r[8].text();
            // Applied to 'B' rows as well, so an internal move is taken out just when the months'
            // rows of its pair were let in.
            if (!counted.count({schd.trimmed(), schk.trimmed()})) {
                continue;
            }
            const Money sum = Money::fromDouble(r[0].real());
            if (side != u"K" && isReconciledAssetAccount(schd)) {
                Movement& m = at(r, 1);
                (opening ? m.opening : m.debit) += sign > 0 ? sum : -sum;
            }
            if (side != u"D" && isReconciledAssetAccount(schk)) {
                Movement& m = at(r, 2);
                if (opening) {
                    // The opening is kept as debit less credit. A credit of 300 in a span with a
                    // positive sign lowers it by 300; with a negative sign it raises it by 300.
                    m.opening -= sign > 0 ? sum : -sum;
                } else {
                    m.credit += sign > 0 ? sum : -sum;
                }
            }
        }
    };
    const ledger::OpeningQuery q = ledgerQuery(s);
    // Reads a span's postings and takes its months' internal moves back out.
    auto span = [&](const ledger::OpeningSpan& sp, const ledger::OpeningQuery& query,
                    bool opening) -> bool {
        const auto got = ledger::openingSources(db, sp, query);
        if (!got) {
            return false;
        }
        // Stored balances belong to an account and not to a pair, so the journal test does not
        // apply. Their account stands at index 2, while the kind and the code parts keep places 3
        // to 7 as in the postings.
        if (opening) {
            for (auto r : got->stored) {
                const QString sch = r[2].text();
                if (!isReconciledAssetAccount(sch)) {
                    continue;
                }
                const QString label = inventories::ledgerLabel(
                    r[4].text(), r[5].text(), r[6].text(), r[7].text(), r[3].text(), s.cstatSize);
                by[{r[3].text().trimmed(), sch.left(6), label}].opening +=
                    r[0].money() - r[1].money();
            }
        }
        // Must follow the stored balances: when no days lie between the balance date and 1 January
        // they are the whole opening, and returning earlier would lose them.
        if (sp.empty()) {
            return true;
        }
        post(got->postings, sp.sign, opening);
        // The dated postings already leave internal moves out, so the correction covers the whole
        // months of the span and no more. Subtracting over the full span would also take out moves
        // of the odd days, which were never added.
        const ledger::MonthCut cut = ledger::cutAtMonths(sp.from, sp.before);
        if (cut.hasMonths()) {
            const db::SqlCondition internal = internalMoves(s, cut.first, cut.last);
            const auto moves = db.query(internal.sql, internal.args);
            if (!moves) {
                return false;
            }
            post(*moves, sp.sign, opening);
        }
        return true;
    };
    const QDate first(s.year, 1, 1);
    ledger::OpeningQuery open = q;
    open.balances = QStringLiteral(
        "SELECT b.sumd, b.sumk, b.sch, b.vidb, b.statadm, b.razdel, b.cstat, b.vrash FROM ostatb "
        "b");
    open.balancesWhere = {QStringLiteral("b.c_org = ? AND b.sch >= ? AND b.sch < ? AND (b.sumd <> "
                                         "0 OR b.sumk <> 0)"),
                          {s.kodOrg, QStringLiteral("1"), QStringLiteral("2")}};
    open.balancesWhere.append(among(QStringLiteral("b.vidb"), s.kinds));
    if (!span(ledger::openingSpan(s.balanceDate, first), open, true)) {
        return std::nullopt;
    }
    // A period that ends before 1 January of the working year has no turnovers to read, and its
    // closing balances then equal the opening ones.
    if (s.periodEnd >= first &&
        !span(ledger::openingSpan(first, s.periodEnd.addDays(1)), q, false)) {
        return std::nullopt;
    }
    // Each account into its asset account: its own balance, or a depreciation's turned.
    std::map<std::tuple<QString, QString, QString>, LedgerAssetBalance> paired;
    for (const auto& [k, m] : by) {
        const auto& [vidb, sch, label] = k;
        const bool depreciation = sch.startsWith(u"104");
        // pairOf must be set once an account of 104 turns up, since calling an empty std::function
        // throws. Its answer is cut to six characters like the other accounts, which lets the
        // depreciation land on the line of its asset.
        const QString asset = depreciation ? s.pairOf(sch).left(6) : sch;
        LedgerAssetBalance& b = paired[{vidb, label, asset}];
        b.vidb = vidb;
        b.label = label;
        b.sch = asset;
        const Money closing = m.opening + m.debit - m.credit;
        // Depreciation stands as a credit, negative in debit less credit, and is subtracted to
        // come out positive. Account 104 34 with opening -800 and a credit of 50 closes at -850
        // and gives depreciation of 800 and 850. Accumulating also lets several depreciation
        // accounts share one asset account.
        if (depreciation) {
            b.openingDepreciation -= m.opening;
            b.closingDepreciation -= closing;
        } else {
            b.opening += m.opening;
            b.closing += closing;
        }
    }
    std::vector<LedgerAssetBalance> out;
    for (auto& [k, b] : paired) {
        out.push_back(b);
    }
    return out;
}

std::optional<std::vector<StatementAssetRow>> statementAssetRows(shell::Session& session,
                                                                 const PrintFormsPreparation& p) {
    db::Database& db = session.database();
    const bool ownKind = form_rows::hasColumn(db, p, QStringLiteral("vidb"));
    db::Args args;
    const QString rows = form_rows::itemRows(p, args);
    // An empty literal in place of a missing kind column keeps the later columns at the same
    // indexes. EXISTS, unlike a join, cannot repeat a row when the directory holds its code twice.
    const auto got = db.query(
        QStringLiteral("SELECT g.kodxr, %1, g.sch, g.kodmat, g.numinv, g.immat, g.cena_o1, "
                       "g.summ_o1, g.cena_ok, g.am_nach, g.kolm_ok FROM %2 WHERE EXISTS (SELECT 1 "
                       "FROM materspr m WHERE m.kod = g.kodmat) ORDER BY g.rn")
            .arg(ownKind ? QStringLiteral("g.vidb") : QStringLiteral("''"), rows),
        args);
    if (!got) {
        return std::nullopt;
    }
    const int size = session.pub.m_size_cstat;
    // Cuts or pads to an exact width: for 4, '31' gets two spaces and '310200' becomes '3102'.
    // Labels are compared as whole strings, so the width matters even for an empty part.
    auto fit = [](const QString& v, int n) { return v.left(n).leftJustified(n, u' '); };
    std::map<QString, inventories::KbkParts> places;
    std::map<QString, QString> adm;
    std::vector<StatementAssetRow> out;
    for (auto r : *got) {
        const QString place = r[0].text().trimmed();
        auto it = places.find(place);
        if (it == places.end()) {
            const QString podrazd =
                session.oorg.Get_mestxr_param(place, QStringLiteral("podrazd")).text().trimmed();
            inventories::KbkParts k;
            k.section = fit(podrazd, 4);
            k.cstat = fit(
                session.oorg.Get_podrazd_param(podrazd, QStringLiteral("cstat")).text().trimmed(),
                size);
            k.vrash = fit(
                session.oorg.Get_podrazd_param(podrazd, QStringLiteral("vrash")).text().trimmed(),
                3);
            it = places.emplace(place, k).first;
        }
        // Works on a copy, because vidb and adm belong to the row, while the cached entry is
        // shared by the items of the place and holds just what the place decides.
        inventories::KbkParts k = it->second;
        k.vidb = ownKind ? r[1].text().trimmed() : p.vidb.trimmed();
        auto a = adm.find(k.vidb);
        if (a == adm.end()) {
            a = adm.emplace(
                       k.vidb,
                       fit(session.oorg.Get_statadm(session.pub.m_kodorg, k.vidb).trimmed(), 3))
                    .first;
        }
        k.adm = a->second;
        StatementAssetRow row;
        row.vidb = k.vidb;
        row.label = inventories::kbkLabel(k);
        row.sch = r[2].text().left(6);
        row.kodmat = r[3].text().trimmed();
        row.numinv = r[4].text();
        row.immat = r[5].text();
        row.cena_o1 = form_rows::value5(r[6]);
        row.summ_o1 = r[7].money();
        row.cena_ok = form_rows::value5(r[8]);
        row.am_nach = r[9].money();
        row.kolm_ok = r[10].quantity();
        out.push_back(std::move(row));
    }
    return out;
}

FormTable reconciliationSheet(const std::vector<StatementAssetRow>& statement,
                              const std::vector<LedgerAssetBalance>& ledger) {
    // The match key (kind, account, code with account, style) and the sheet's order (kind,
    // its part: 0 header, 1 accounts, 2 total; account; rank: header, total, lines; code).
    using Key = std::tuple<QString, QString, QString, int>;
    using Order = std::tuple<QString, int, QString, int, QString>;
    struct Line {
        Order order;
        QString vidb, caption;
        int style = 0;
        std::optional<Sums> st, lg;
    };
    std::map<Key, Line> lines;
    Sums stAll{}, lgAll{};
    // A row adds to its account line, its code line and the total of its kind, and makes sure that
    // both headers exist. As the two lists go through here, a code known to one side alone still
    // gets its line, with zeros for the other.
    auto add = [&](const QString& vidb, const QString& sch, const QString& label, const Sums& s,
                   bool ledgerSide) {
        const QString code = label + u'.' + sch;
        auto put = [&](const Key& k, const Order& o, const QString& kindColumn,
                       const QString& caption, const Sums& sums) {
            // try_emplace leaves an existing line as it is, so later rows just add to it. The
            // style is part of the key because other lines would collide without it: the header
            // and the total of a kind differ by styles 1 and 4 alone.
            auto [it, fresh] =
                lines.try_emplace(k, Line{o, kindColumn, caption, std::get<3>(k), {}, {}});
            std::optional<Sums>& side = ledgerSide ? it->second.lg : it->second.st;
            if (!side) {
                side = Sums{};
            }
            *side += sums;
        };
        const QString total = QStringLiteral("Итого по ВБ ") + vidb;
        // The order tuples do the layout. For one kind they give its header (part 0), then for
        // each account the header, the sums and the code lines (part 1, ranks 0, 1 and 2), and
        // last the kind's total (part 2).
        put({vidb, {}, {}, 1}, {vidb, 0, {}, 0, {}}, vidb, {}, {});
        put({vidb, sch, {}, 6}, {vidb, 1, sch, 0, {}}, {}, {}, {});
        put({vidb, sch, {}, 5}, {vidb, 1, sch, 1, {}}, {}, sch + QStringLiteral(" 000"), s);
        put({vidb, sch, code, 0}, {vidb, 1, sch, 2, code}, {}, code, s);
        put({vidb, {}, {}, 4}, {vidb, 2, {}, 0, {}}, {}, total, s);
        (ledgerSide ? lgAll : stAll) += s;
    };
    for (const StatementAssetRow& r : statement) {
        // The opening depreciation is derived as value less residual: 1000 less 400 gives 600. The
        // closing one is read directly from am_nach.
        add(r.vidb, r.sch, r.label, {r.cena_o1, r.cena_o1 - r.summ_o1, r.cena_ok, r.am_nach},
            false);
    }
    for (const LedgerAssetBalance& b : ledger) {
        add(b.vidb, b.sch, b.label,
            {b.opening, b.openingDepreciation, b.closing, b.closingDepreciation}, true);
    }
    std::vector<const Line*> sorted;
    for (const auto& [k, l] : lines) {
        sorted.push_back(&l);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Line* a, const Line* b) { return a->order < b->order; });
    FormTable t;
    t.columns = {C("vidb", 1),     C("text", 254),   B("st_o_bal", 2), B("st_o_dep", 2),
                 B("lg_o_bal", 2), B("lg_o_dep", 2), B("st_k_bal", 2), B("st_k_dep", 2),
                 B("lg_k_bal", 2), B("lg_k_dep", 2), I("formatline")};
    // Sums holds the opening pair and then the closing pair, while the sheet shows statement and
    // ledger side by side for each date. The crossed indexes here must match t.columns.
    auto row = [&](const QString& vidb, const QString& caption, const Sums& st, const Sums& lg,
                   int style) {
        t.rows.push_back(
            {vidb, caption, st[0], st[1], lg[0], lg[1], st[2], st[3], lg[2], lg[3], style});
    };
    for (const Line* l : sorted) {
        row(l->vidb, l->caption, l->st.value_or(Sums{}), l->lg.value_or(Sums{}), l->style);
    }
    row({}, QStringLiteral("ВСЕГО:"), stAll, lgAll, 3);
    return t;
}

FormTable reconciliationItemSheet(const QString& vidb,
                                  const std::vector<StatementAssetRow>& statement,
                                  const std::vector<LedgerAssetBalance>& ledger) {
    // The ledger's closing balances: per account, per code with account, for the kind.
    std::pair<Money, Money> kind;
    std::map<QString, std::pair<Money, Money>> accounts;
    std::map<QString, std::pair<Money, Money>> codes;
    for (const LedgerAssetBalance& b : ledger) {
        if (b.vidb != vidb) {
            continue;
        }
        // Entries arise just for what the ledger holds, which is how the count tests below tell a
        // missing balance, printed blank, from a zero one.
        for (auto* to : {&kind, &accounts[b.sch], &codes[b.label + u'.' + b.sch]}) {
            to->first += b.closing;
            to->second += b.closingDepreciation;
        }
    }
    // Order within the kind: account, code (the account's header and total first), rank
    // (the code's header, items, total), name, item code, inventory number.
    using Order = std::tuple<QString, QString, int, int, QString, QString, QString>;
    struct Line {
        QString caption, kodmat, numinv;
        Quantity kol;
        Money cena, am;
        std::optional<std::pair<Money, Money>> lg;
        int style;
        bool sums;
    };
    std::map<Order, Line> lines;
    Money allCena, allAm;
    bool any = false;
    for (const StatementAssetRow& r : statement) {
        if (r.vidb != vidb) {
            continue;
        }
        any = true;
        const QString code = r.label + u'.' + r.sch;
        auto put = [&](const Order& o, const Line& l) -> Line& {
            // An existing line is returned unchanged, so its ledger balance is set once and not
            // repeated per item. The references taken below stay valid over later insertions, as
            // std::map does not move its elements.
            return lines.try_emplace(o, l).first->second;
        };
        put({r.sch, {}, 0, 0, {}, {}, {}}, {{}, {}, {}, {}, {}, {}, {}, 6, false});
        Line& account = put({r.sch, {}, 0, 1, {}, {}, {}},
                            {r.sch + QStringLiteral(" 000"),
                             {},
                             {},
                             {},
                             {},
                             {},
                             accounts.count(r.sch) ? std::optional(accounts[r.sch]) : std::nullopt,
                             5,
                             true});
        put({r.sch, code, 0, 0, {}, {}, {}}, {code, {}, {}, {}, {}, {}, {}, 2, false});
        // Rows equal in name, item code and inventory number under one code share a line and add
        // up.
        Line& item = put({r.sch, code, 1, 0, r.immat, r.kodmat, r.numinv},
                         {r.immat, r.kodmat, r.numinv, {}, {}, {}, {}, 0, true});
        Line& total = put({r.sch, code, 2, 0, {}, {}, {}},
                          {QStringLiteral("Итого по счету") + u'\n' + code,
                           {},
                           {},
                           {},
                           {},
                           {},
                           codes.count(code) ? std::optional(codes[code]) : std::nullopt,
                           4,
                           true});
        item.kol += r.kolm_ok;
        // The amounts go to three levels at once, the quantity to the item line alone. Items of
        // 100 and 250 under one code show as such, with 350 at the code and at the account.
        for (Line* l : {&account, &item, &total}) {
            l->cena += r.cena_ok;
            l->am += r.am_nach;
        }
        allCena += r.cena_ok;
        allAm += r.am_nach;
    }
    FormTable t;
    // An amount a row does not carry prints as an empty cell.
    t.columns = {C("vidb", 1),           C("text", 254),          C("kodmat", 12),
                 C("numinv", 20),        B("kolm_ok", 3).null(),  B("cena_ok", 2).null(),
                 B("am_nach", 2).null(), B("lg_k_bal", 2).null(), B("lg_k_dep", 2).null(),
                 I("formatline")};
    if (!any) {
        return t;
    }
    t.rows.push_back({vidb, QString(), QString(), QString(), db::Value(), db::Value(), db::Value(),
                      db::Value(), db::Value(), 1});
    for (const auto& [o, l] : lines) {
        const bool item = l.style == 0;
        t.rows.push_back(
            {QString(), l.caption, l.kodmat, l.numinv, item ? db::Value(l.kol) : db::Value(),
             l.sums ? db::Value(l.cena) : db::Value(), l.sums ? db::Value(l.am) : db::Value(),
             l.lg ? db::Value(l.lg->first) : db::Value(),
             l.lg ? db::Value(l.lg->second) : db::Value(), l.style});
    }
    // The ledger figures here sum the kind's balances over all its ledger accounts, including
    // those without item lines above.
    t.rows.push_back({QString(), QStringLiteral("ВСЕГО:"), QString(), QString(), db::Value(),
                      allCena, allAm, kind.first, kind.second, 3});
    return t;
}

shell::ExcelResult printReconciliation(shell::Session& s, const QString& code,
                                       shell::CExportTableToExcel& excel,
                                       const PrintFormsPreparation& p) {
    const bool byKind = code.trimmed() == u"13";
    db::Database& db = s.database();
    const bool ownKind = form_rows::hasColumn(db, p, QStringLiteral("vidb"));
    // Without a kind column the rows take the chosen kind, so one must have been chosen.
    if (!ownKind && p.vidb.trimmed().isEmpty()) {
        s.ui().messageBox(QString::fromUtf8(kKindMessage), ui::kOk + ui::kIconInformation,
                          QStringLiteral(" Информация"));
        return {};
    }
    const QDate first(s.pub.m_year, 1, 1);
    excel.SetText(4, excel.GetDateStr(QStringLiteral("d0.mm.YY"), first));
    excel.SetText(5, excel.GetDateStr(QStringLiteral("d0.mm.YY"), p.to));
    excel.SetText(25, excel.GetDateStr(QStringLiteral("d0 MM2 YY г."), p.to));
    if (!byKind) {
        excel.SetText(28, p.kindCaption);
    }
    const auto st = statementAssetRows(s, p);
    if (!st) {
        return {};
    }
    std::set<QString> kinds;
    for (const StatementAssetRow& r : *st) {
        kinds.insert(r.vidb);
    }
    if (kinds.empty()) {
        return {};  // nothing to set against the ledger, and nothing said
    }
    QString wrongMonth;
    const auto balance = ledger::balanceDate(
        s.oadm.SelectParameter(QStringLiteral("begin_month"), {}, {}, QStringLiteral("1")),
        s.pub.m_year, &wrongMonth);
    if (!balance) {
        s.ui().messageBox(wrongMonth, ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return {};
    }
    ReconciliationScope scope;
    scope.kodOrg = s.pub.m_kodorg;
    scope.year = s.pub.m_year;
    scope.balanceDate = *balance;
    scope.periodEnd = p.to;
    // The ledger is read for the chooser's kinds and not for those found in the rows, so the
    // summary sheet can also show ledger balances of a kind without items.
    scope.kinds = p.kinds;
    scope.cstatSize = s.pub.m_size_cstat;
    scope.pairOf = [&s](const QString& a) { return s.oerror.get_sch_os_amort(a); };
    const auto lg = ledgerAssetBalances(db, scope);
    if (!lg) {
        return {};
    }
    PrintCursors cursors(s, QStringLiteral("tmpTable_"));
    const QString title = QStringLiteral("Сверка Оборотной ведомости с Книгой-Главной");
    if (!byKind) {
        excel.SetText(27, title);
        const FormTable t = reconciliationSheet(*st, *lg);
        const QString name = cursors.make(t.columns, t.rows);
        if (name.isEmpty()) {
            return {};
        }
        return excel.lAddList(name, true);
    }
    const QStringList names(kinds.begin(), kinds.end());
    shell::ExcelResult r;
    // names comes from a set, so the sheets stand in ascending order of kind without repeats. Text
    // 28 changes with the kind and must be set before its sheet is exported.
    for (int i = 0; i < names.size(); ++i) {
        excel.SetText(27, title);
        excel.SetText(28, names[i]);
        const FormTable t = reconciliationItemSheet(names[i], *st, *lg);
        const QString name = cursors.make(t.columns, t.rows);
        if (name.isEmpty()) {
            return {};
        }
        // Kept hidden to the end, so that every sheet is named before the workbook is saved.
        r = excel.lAddList(name, true, true);
        if (!r || !r.workbook) {
            return {};
        }
        r.workbook->sheet(i + 1).setName(inventories::reconciliationSheetName(names[i]));
    }
    // kinds is not empty here, so the loop has run and r.workbook is set. Deleting from the end
    // leaves the numbers of the named sheets alone: with 2 kinds and 5 sheets it removes 5, 4 and
    // 3.
    while (r.workbook->sheetCount() > int(names.size())) {
        r.workbook->deleteSheet(r.workbook->sheetCount());
    }
    r.workbook->selectSheet(1);
    return excel.SaveAndShow();
}

}  // namespace vorn::materials::fixedassets
