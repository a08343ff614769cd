/*
 * Computes a year's ledger from stored balances and grouped postings, and builds the condition
 * that leads from an amount in it back to its postings. The run splits postings into debit and
 * credit rows, merges them with the balances by a joined text key, and adds each merged row to a
 * detail, a subtotal and an account total. Only then are the sums netted, gathered into a grand
 * total, sorted and numbered. The result also keeps the filters and layout it was made with, and
 * the drill-down reads them, so a line must be passed with the result it came from. A failed query
 * yields no result rather than a partial ledger.
 */
#include "ledger/glbook/glbook.h"

#include "ledger/drill_list.h"
#include "ledger/journal_code.h"
#include "platform/db/functions.h"
#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace vorn::ledger {

namespace {

// The six amounts a source row carries, in the cursor's order.
enum Amount { kOst1d, kOst1k, kOstnd, kOstnk, kObord, kObork };
using Sums = std::array<Money, 6>;

void add(Sums& to, const Sums& from) {
    for (std::size_t i = 0; i < to.size(); ++i) {
        to[i] += from[i];
    }
}

// The postings of a span of dates as sums over what a line is keyed by: the account pair,
// the extra codes, the budget kind and code, whether the pair is in the year's
// correspondence with a journal that counts, that journal, and whether it is a salary
// posting of journal 6. The fields travel joined in one key, which the engine groups by as
// plain bytes (no collation to call for every comparison of a year of postings); the
// program splits it again. The one value it binds is the year.
const char* const kPostingSelect =
    "SELECT t.gkey, vsum(t.sumop) AS sumop FROM (SELECT o.schd || '\x1f' || o.schk || '\x1f' || "
    "o.kodandopd || '\x1f' || o.kodandopk || '\x1f' || o.vidb || '\x1f' || o.razdel || "
    "'\x1f' || o.statadm || '\x1f' || o.stat || '\x1f' || o.cstat || '\x1f' || o.vrash || "
    "'\x1f' || CASE WHEN k.c_tab IS NULL THEN '0' ELSE '1' END || '\x1f' || "
    "coalesce(k.zur, '') || '\x1f' || "
    "CASE WHEN (substr(o.schd, 1, 6) = '401 20' OR substr(o.schd, 1, 3) = '106') AND "
    "substr(o.schk, 1, 3) = '302' AND substr(ltrim(o.kodak), 1, 2) = 'зп' THEN '1' ELSE '0' "
    "END AS gkey, o.sumop "
    "FROM documents d JOIN operab o ON o.counter = d.counter "
    "LEFT JOIN korschb k ON k.fl_year = ? AND k.schd = o.schd AND k.schk = o.schk AND "
    "trim(k.zur) <> '' AND substr(ltrim(k.zur), 1, 1) <> 'з'";
// Closes the subquery that kPostingSelect leaves open, so a WHERE has to go between the two. There
// it filters single postings by the aliases o, d and k, before they are summed.
const char* const kPostingGroup = ") t GROUP BY t.gkey";
// The positions of the fields after the split, in the order kPostingSelect joins them. A field
// added to one must be added at the same place in the other. kKeyFields stays last, where its
// value is the number of fields, 13.
enum KeyField {
    kSchd,
    kSchk,
    kKodandopd,
    kKodandopk,
    kVidb,
    kRazdel,
    kStatadm,
    kStat,
    kCstat,
    kVrash,
    kPaired,
    kPairZur,
    kSalaryPosting,
    kKeyFields
};

// The stored balances with the journal of their account. The one value it binds is the year.
const char* const kBalanceSelect =
    "SELECT b.sch, b.kodandop, b.vidb, b.razdel, b.statadm, b.stat, b.cstat, b.vrash, b.sumd, "
    "b.sumk, CASE WHEN substr(b.sch, 1, 3) = '302' AND substr(ltrim(b.kodan), 1, 2) = 'зп' "
    "THEN 1 ELSE 0 END AS salary, "
    "(SELECT s.zur FROM schetab s WHERE s.fl_year = ? AND s.sch = b.sch ORDER BY s.c_tab "
    "LIMIT 1) AS szur FROM ostatb b";

// Both accounts begin with 5. run() repeats this test on the split key to tell plan rows from the
// others, so the two must agree.
const QString kPlan = QStringLiteral("(substr(o.schd, 1, 1) = '5' AND substr(o.schk, 1, 1) = '5')");

// Pads and also cuts, so the result is exactly the given width: with width 3, "12" becomes "12 "
// and "12345" becomes "123". The fixed positions used in Texts rely on this.
QString padded(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '), true);
}

QString withoutBlanks(QString text) {
    text.remove(QLatin1Char(' '));
    return text;
}

db::Args valuesOf(const QStringList& list) {
    db::Args out;
    for (const QString& v : list) {
        out.push_back(v);
    }
    return out;
}

// A side of a source row, as step 7 keys it.
struct Keyed {
    QString sch;
    // The budget kind, or the vbrefer that stands for it when aliases are on.
    QString k;
    QString razdel;
    QString statadm;
    QString stat;
    QString cstat;
    QString vrash;
    // The extra code of this side. When it is filled, run() blanks razdel, statadm, cstat and
    // vrash, so a row is classified by one or the other.
    QString extra;
    // The journal: "6" for salary, "9" for plan rows, a single blank for a balance whose account
    // has none, otherwise the one found for the pair or the account.
    QString zur;
    Sums sums{};
};

// Chooses the level from which an account enters the grand total: subtotals for the accounts
// listed here, account totals for the rest. With subtotals of 100 debit and 40 credit, a listed
// account adds 100 and 40, while another adds only the net 60 debit. Only the first six characters
// matter, so a subtotal and its account total get the same answer and no account is added twice.
bool inListA(const QString& sch) {
    for (const char* p : {"205", "208", "209", "303"}) {
        if (begins(sch, p)) {
            return true;
        }
    }
    const QString g6 = sch.left(6);
    return g6 == QLatin1String("210 10") || g6 == QLatin1String("304 04") ||
           g6 == QLatin1String("304 06");
}

// The texts of the three levels of a keyed row, and what its detail line keeps.
struct LineTexts {
    QString detail;
    QString subtotal;
    QString total;
    // Empty where the line is not tied to one stat; the drill-down then sets no condition on it.
    QString detailStat;
    QString detailExtra;
    // The account group with " 000" in place of the last part, as in "205 31 000".
    QString subtotalSch;
};

// Builds the printed texts of a row for one layout and variant. The texts are also parts of the
// line keys, so what a variant leaves out of a text can decide which rows fall into one line.
class Texts {
public:
    Texts(bool newLayout, int variant, int cstatSize)
        : new_(newLayout), variant_(variant), cstatSize_(cstatSize) {}

    // The leading part of a line's text. A filled extra code gives its first three characters, a
    // dot, and what follows the fourth character with the blanks removed. Otherwise the four
    // fields are padded and joined: with a cstat width of 10 that is 3 + 1 + 4 + 10 + 3 = 21
    // characters, with a width of 7 it is 18.
    QString classification(const Keyed& r) const {
        if (!r.extra.trimmed().isEmpty()) {
            return r.extra.left(3) + u'.' + withoutBlanks(r.extra.mid(4, new_ ? 23 : 19));
        }
        return padded(r.statadm, 3) + u'.' + padded(r.razdel, 4) + padded(r.cstat, cstatSize_) +
               padded(r.vrash, 3);
    }

    // For account "205 31 560" and kind "2", a5 is "20531", o3 is "560", g6 is "205 31" and ka5 is
    // "2.20531".
    LineTexts of(const Keyed& r) const {
        const QString a5 = r.sch.left(3) + r.sch.mid(4, 2);
        const QString o3 = padded(r.sch.mid(7, 3), 3);
        const QString e = padded(r.stat, 3);
        const QString g6 = r.sch.left(6);
        const QString c = classification(r);
        const QString ka5 = r.k + u'.' + a5;
        LineTexts t;
        t.detailExtra = r.extra;
        t.subtotalSch = g6 + QStringLiteral(" 000");
        if (!new_) {
            const QString text =
                c + QStringLiteral("   ") + ka5 + u'.' + o3 + QStringLiteral("   ") + e;
            // The positions here count on an 18-character classification and a one-character kind:
            // the kind and account then start at 21, and the account's last part ends at 32.
            // Cutting at 34 and trimming drops the stat, and the last three characters give way to
            // "000".
            QString sub = rtrim(text.left(34));
            sub.chop(3);
            sub += QStringLiteral("000");
            t.subtotal = sub;
            t.total = QStringLiteral("000.00000000000000   ") + text.mid(21, 7);
            // The second variant ends the text before the stat and keeps no stat either, so rows
            // that differ only in stat become one detail line.
            t.detail = variant_ == 2 ? text.left(32) : text;
            t.detailStat = variant_ == 2 ? QString() : r.stat;
            // The third variant splits subtotals by stat as well, and the stat in the text is what
            // separates them in the subtotal key.
            if (variant_ == 3) {
                t.subtotal += QStringLiteral("   ") + e;
                t.subtotalSch += QStringLiteral("   ") + e;
            }
            return t;
        }
        const QString s = ka5 + u'.' + o3 + QStringLiteral("  ") + e;
        const QString tail = QStringLiteral("  ") + ka5 + QString(10, QLatin1Char(' '));
        switch (variant_) {
            case 2:
                // Skips the three characters and the dot at the front, leaving 17 characters, as
                // many as the zeros in the total's text.
                t.detail = c.mid(4, 17) + QStringLiteral("  ") + s;
                t.subtotal = c.mid(4, 17) + QStringLiteral("  ") + ka5 + QStringLiteral(" 000");
                t.total = QStringLiteral("00000000000000000") + tail;
                break;
            case 3:
                // Of a 21-character classification the first 18 stay, which drops the three of
                // vrash. The total's text has the same width.
                t.detail = c.left(18) + QStringLiteral("  ") + s;
                t.subtotal = c.left(18) + QStringLiteral("  ") + ka5 + QStringLiteral(" 000");
                t.total = QStringLiteral("000.00000000000000") + tail;
                // Rows whose codes agree in the first 23 characters can now share a detail line.
                // glbookDrillDown has to compare codes cut to the same length for this variant.
                t.detailExtra = r.extra.left(23);
                break;
            default:
                t.detail = c + QStringLiteral("  ") + s;
                t.subtotal = c + QStringLiteral("  ") + ka5 + QStringLiteral(".000");
                t.total = QStringLiteral("000.00000000000000000") + tail;
                t.detailStat = r.stat;
                break;
        }
        return t;
    }

private:
    bool new_;
    int variant_;
    int cstatSize_;
};

// The ten amounts of a line from the sums of its rows: the balances netted, the turnovers
// as they are.
void settle(GlbookRow& line, const Sums& s) {
    // Balances are debit minus credit, so a negative one is a credit balance. Stored 100 and 30
    // give b0 = 70; postings of 20 and 50 between the opening date and the period give bn = 40;
    // turnovers of 10 and 60 in the period give bk = -10.
    const Money b0 = s[kOst1d] - s[kOst1k];
    const Money bn = b0 + s[kOstnd] - s[kOstnk];
    const Money bk = bn + s[kObord] - s[kObork];
    const Netted n0 = net(b0);
    const Netted nn = net(bn);
    const Netted nk = net(bk);
    line.ost1d = n0.debit;
    line.ost1k = n0.credit;
    line.ostnd = nn.debit;
    line.ostnk = nn.credit;
    line.obord = s[kObord];
    line.obork = s[kObork];
    // The turnovers since the opening date. When the period starts before that date the first term
    // is negative and takes the earlier postings out again.
    line.obngd = s[kOstnd] + s[kObord];
    line.obngk = s[kOstnk] + s[kObork];
    line.ostkd = nk.debit;
    line.ostkk = nk.credit;
}

// A line being gathered: its rows add to sums, and the amounts in row are filled only when
// settle() runs on the finished sums.
struct Line {
    GlbookRow row;
    Sums sums{};
};

// A detail or subtotal line: its level, text and account, and the keyed row's kind and code.
void fill(GlbookRow& row, int gr, const QString& sch1, const QString& sch, const Keyed& r,
          const QString& extra) {
    // Runs again for each source row that falls into the line. That does no harm, as the values
    // written are all part of the line's key or follow from it. The journal and stat are left to
    // the caller, since a subtotal spans journals.
    row.gr = gr;
    row.formatline = gr == kDetail ? 0 : 1;
    row.sch1 = sch1;
    row.gr1 = r.sch.left(6);
    row.gr2 = r.k;
    row.sch = sch;
    row.vidb = r.k;
    row.razdel = r.razdel;
    row.statadm = r.statadm;
    row.cstat = r.cstat;
    row.vrash = r.vrash;
    row.kodandop = extra;
}

// Each part is closed by the separator, so "ab" with "c" and "a" with "bc" give different keys.
QString joinKey(std::initializer_list<QString> parts) {
    QString key;
    for (const QString& p : parts) {
        key += p;
        key += QChar(0x1f);
    }
    return key;
}

// Sorts by account group, then kind, and within them puts the account total first, then its
// subtotals, then its details. The leading digit outranks everything else and keeps the grand
// total last.
std::string orderKey(const GlbookRow& r) {
    std::string key;
    const int level = r.gr == kAccountTotal ? 0 : r.gr == kSubtotal ? 1 : 2;
    key += r.gr == kGrandTotal ? '1' : '0';
    key += '\x01';
    db::appendSortKey(r.gr1.toStdString(), key);
    db::appendSortKey(r.gr2.toStdString(), key);
    key += char('0' + level);
    key += '\x01';
    db::appendSortKey(r.sch1.toStdString(), key);
    db::appendSortKey(r.zur.toStdString(), key);
    return key;
}

// The end date is excluded. Callers pass the day after the last one wanted, so a period to 31
// March asks for dates before 1 April and keeps documents that carry a time on the last day.
db::SqlCondition dates(const QDate& from, const QDate& before) {
    return {QStringLiteral("d.datdok >= ? AND d.datdok < ?"), {from, before}};
}

}  // namespace

GlbookComputation::GlbookComputation(db::Database& db, ui::Ui& ui,
                                     shell::ParameterReader& parameters, int year, int cstatSize)
    : db_(db), ui_(ui), parameters_(parameters), year_(year), cstatSize_(cstatSize) {}

namespace {

// What every condition of a run holds: the organisations, the budget kinds, the
// correspondent analytics when some are chosen, and never an internal move of materials.
db::SqlCondition postingFilter(const GlbookChoice& c) {
    db::SqlCondition w;
    db::Args orgs;
    for (int org : c.organisations) {
        orgs.push_back(org);
    }
    w.append(db::SqlCondition::in(QStringLiteral("o.vidb"), valuesOf(c.kinds)));
    // No chosen analytics means no restriction, unlike an empty list of organisations or kinds,
    // which run() refuses.
    if (!c.koran.isEmpty()) {
        w.append(db::SqlCondition::in(QStringLiteral("o.koran"), valuesOf(c.koran)));
    }
    w.append(db::SqlCondition::in(QStringLiteral("d.c_org"), orgs));
    w.append({QStringLiteral("d.koddok <> '90'"), {}});
    return w;
}

// The same choices as for postings, against the balance table's alias b. The date is not included,
// and statements() adds its own.
db::SqlCondition balanceFilter(const GlbookChoice& c) {
    db::SqlCondition w;
    db::Args orgs;
    for (int org : c.organisations) {
        orgs.push_back(org);
    }
    w.append(db::SqlCondition::in(QStringLiteral("b.c_org"), orgs));
    w.append(db::SqlCondition::in(QStringLiteral("b.vidb"), valuesOf(c.kinds)));
    if (!c.koran.isEmpty()) {
        w.append(db::SqlCondition::in(QStringLiteral("b.koran"), valuesOf(c.koran)));
    }
    return w;
}

// Which postings the sources can take at all.
db::SqlCondition candidates(const GlbookChoice& c) {
    // onlyPlan has an effect only together with withPlan. The conditions on k need the join in
    // kPostingSelect, so they cannot be used where that alias is absent.
    if (c.withPlan && c.onlyPlan) {
        return {kPlan, {}};
    }
    if (c.withPlan) {
        return {QStringLiteral("(k.c_tab IS NOT NULL OR ") + kPlan + u')', {}};
    }
    return {QStringLiteral("k.c_tab IS NOT NULL"), {}};
}

}  // namespace

std::vector<std::pair<QString, db::SqlCondition>> GlbookComputation::statements(
    const GlbookChoice& choice, const QDate& balanceDate) const {
    db::SqlCondition postings = db::SqlCondition::join(postingFilter(choice), candidates(choice));
    postings.append(dates(choice.from, choice.to.addDays(1)));
    db::SqlCondition balances = balanceFilter(choice);
    balances.append({QStringLiteral("b.data = ?"), {balanceDate}});
    db::SqlCondition p{QString::fromUtf8(kPostingSelect) + QStringLiteral(" WHERE ") +
                           postings.sql + QString::fromUtf8(kPostingGroup),
                       {year_}};
    // The year is bound first because its placeholder stands in the join, ahead of those in WHERE.
    // The balance statement below has it in the select list, with the same effect.
    p.args.insert(p.args.end(), postings.args.begin(), postings.args.end());
    db::SqlCondition b{QString::fromUtf8(kBalanceSelect) + QStringLiteral(" WHERE ") + balances.sql,
                       {year_}};
    b.args.insert(b.args.end(), balances.args.begin(), balances.args.end());
    return {{QStringLiteral("postings"), p}, {QStringLiteral("balances"), b}};
}

std::optional<GlbookResult> GlbookComputation::run(const GlbookChoice& choice) {
    // An empty list would select nothing: say which one, rather than show an empty ledger
    // as if the period had no postings.
    if (choice.organisations.empty()) {
        ui_.messageBox(QStringLiteral("Список организаций пуст: не выбрана ни одна организация. "
                                      "Книга не рассчитана."),
                       ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    if (choice.kinds.isEmpty()) {
        ui_.messageBox(QStringLiteral("Список видов бюджета пуст: не выбран ни один вид бюджета. "
                                      "Книга не рассчитана."),
                       ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    QString message;
    const auto opening =
        balanceDate(parameters_.parameter(QStringLiteral("begin_month"), QStringLiteral("1"),
                                          std::nullopt, std::nullopt),
                    year_, &message);
    // The text shown is the one balanceDate put into message.
    if (!opening) {
        ui_.messageBox(message, ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    // Any value other than "1", once trimmed, leaves aliases off.
    const bool alias = parameters_
                           .parameter(QStringLiteral("glbook_alias_vb"), QStringLiteral("0"),
                                      std::nullopt, std::nullopt)
                           .trimmed() == QLatin1String("1");
    GlbookResult result;
    result.alias = alias;
    result.newLayout = year_ >= 2016;
    // Out-of-range values are pulled in, 0 to 1 and 7 to 3, and the clamped value is kept in the
    // result so that the drill-down sees the variant the texts were built with.
    result.variant = std::clamp(choice.variant, 1, 3);
    result.year = year_;

    // A period that starts before the opening date has its postings up to that date taken
    // away from the stored balances (they are in the period's turnovers), so that its opening,
    // its closing and the year's turnovers each count every posting once.
    const OpeningSpan span = openingSpan(*opening, choice.from);
    const db::SqlCondition filter = postingFilter(choice);
    // With no span both ends are the opening date, and "from X and before X" matches no document,
    // so save_where1 selects nothing.
    const QDate spanFrom = span.empty() ? *opening : span.from;
    const QDate spanBefore = span.empty() ? *opening : span.before;
    // The three filters serve the drill-down: the postings between the opening date and the
    // period, those of the period, and those from the opening date to the period's end.
    result.save_where1 = db::SqlCondition::join(filter, dates(spanFrom, spanBefore));
    result.save_where2 = db::SqlCondition::join(filter, dates(choice.from, choice.to.addDays(1)));
    result.save_where3 = db::SqlCondition::join(filter, dates(*opening, choice.to.addDays(1)));

    // Decides whether ordinary postings and stored balances count at all; it is false only when
    // the plan alone was asked for.
    const bool postingsCount = !(choice.withPlan && choice.onlyPlan);
    const bool planCounts = choice.withPlan;
    OpeningQuery q;
    q.postings = QString::fromUtf8(kPostingSelect);
    q.postingsArgs = {year_};
    q.postingsWhere = db::SqlCondition::join(filter, candidates(choice));
    q.postingsTail = QString::fromUtf8(kPostingGroup);
    if (postingsCount) {
        q.balances = QString::fromUtf8(kBalanceSelect);
        q.balancesArgs = {year_};
        q.balancesWhere = balanceFilter(choice);
    } else {
        // Only the plan: no stored balance counts.
        q.balances = QStringLiteral("SELECT 1 FROM ostatb b");
        // A condition that is never true, so the balance query still runs but returns no rows.
        q.balancesWhere = {QStringLiteral("0 = 1"), {}};
    }
    const auto opened = openingSources(db_, span, q);
    if (!opened) {
        return std::nullopt;
    }
    const db::SqlCondition periodWhere =
        db::SqlCondition::join(q.postingsWhere, dates(choice.from, choice.to.addDays(1)));
    db::Args periodArgs = q.postingsArgs;
    periodArgs.insert(periodArgs.end(), periodWhere.args.begin(), periodWhere.args.end());
    const auto period = db_.query(
        q.postings + QStringLiteral(" WHERE ") + periodWhere.sql + q.postingsTail, periodArgs);
    if (!period) {
        return std::nullopt;
    }
    std::map<QString, QString> aliases;
    if (alias) {
        const auto rows =
            db_.query(u"SELECT vidb, vbrefer FROM vidbudb WHERE fl_year = ?", {year_});
        if (!rows) {
            return std::nullopt;
        }
        for (const db::Row& r : *rows) {
            // Trailing blanks go from both columns because the kinds looked up later are trimmed
            // the same way.
            aliases.emplace(rtrim(r["vidb"].text()), rtrim(r["vbrefer"].text()));
        }
    }

    // Step 7: the source rows keyed.
    std::map<QString, Keyed> keyed;
    // Adds one side to the merged rows. Blanking the four fields when there is an extra code lets
    // rows that differ only in them merge, and clearing a code made of blanks keeps it from
    // forming a key of its own. The alias is put in before the key is built, so kinds with the
    // same alias merge too; a kind without one gets an empty text.
    auto put = [&](Keyed r) {
        if (!r.extra.trimmed().isEmpty()) {
            r.razdel = QString(4, QLatin1Char(' '));
            r.statadm = QString(3, QLatin1Char(' '));
            r.cstat = QString(cstatSize_, QLatin1Char(' '));
            r.vrash = QString(3, QLatin1Char(' '));
        } else {
            r.extra.clear();
        }
        if (alias) {
            const auto it = aliases.find(r.k);
            r.k = it == aliases.end() ? QString() : it->second;
        }
        const QString key =
            joinKey({r.sch, r.k, r.razdel, r.statadm, r.stat, r.cstat, r.vrash, r.extra, r.zur});
        auto [it, fresh] = keyed.try_emplace(key, r);
        if (!fresh) {
            add(it->second.sums, r.sums);
        }
    };
    // Only the account and the extra code depend on the side; the other fields belong to the
    // posting and are the same for both.
    auto side = [](const QStringList& f, bool debit) {
        Keyed r;
        r.sch = rtrim(f[debit ? kSchd : kSchk]);
        r.extra = rtrim(f[debit ? kKodandopd : kKodandopk]);
        r.k = rtrim(f[kVidb]);
        r.razdel = rtrim(f[kRazdel]);
        r.statadm = rtrim(f[kStatadm]);
        r.stat = rtrim(f[kStat]);
        r.cstat = rtrim(f[kCstat]);
        r.vrash = rtrim(f[kVrash]);
        return r;
    };
    // Turns each group into a row for its debit account and one for its credit account. A sum of
    // 100 from "205 31 560" to "401 10 130" puts 100 into the debit column of the first and 100
    // into the credit column of the second. The sign lets the same code add postings or take them
    // away.
    auto postingRows = [&](const db::Rows& rows, int debitColumn, int creditColumn, int sign) {
        for (const db::Row& row : rows) {
            const Money sum = row["sumop"].money() * sign;
            const QStringList f = row["gkey"].text().split(QChar(0x1f));
            // Lets the code below index the fields by KeyField without checking the range.
            if (f.size() != kKeyFields) {
                continue;
            }
            const bool plan = begins(f[kSchd], "5") && begins(f[kSchk], "5");
            if (postingsCount && f[kPaired] == u'1') {
                const QString zur =
                    f[kSalaryPosting] == u'1' ? QStringLiteral("6") : f[kPairZur].trimmed();
                for (bool debit : {true, false}) {
                    Keyed r = side(f, debit);
                    // Only this side is left out; the other side of the posting still counts.
                    if (begins(r.sch, "000")) {
                        continue;
                    }
                    r.zur = zur;
                    r.sums[std::size_t(debit ? debitColumn : creditColumn)] = sum;
                    put(r);
                }
            }
            // Not an alternative to the block above: a plan posting whose pair is in the
            // correspondence goes through both, under the pair's journal and under "9".
            if (planCounts && plan) {
                for (bool debit : {true, false}) {
                    Keyed r = side(f, debit);
                    r.zur = QStringLiteral("9");
                    r.sums[std::size_t(debit ? debitColumn : creditColumn)] = sum;
                    put(r);
                }
            }
        }
    };
    postingRows(*period, kObord, kObork, 1);
    postingRows(opened->postings, kOstnd, kOstnk, opened->postingSign);
    if (postingsCount) {
        for (const db::Row& row : opened->stored) {
            Keyed r;
            r.sch = rtrim(row["sch"].text());
            r.extra = rtrim(row["kodandop"].text());
            r.k = rtrim(row["vidb"].text());
            r.razdel = rtrim(row["razdel"].text());
            r.statadm = rtrim(row["statadm"].text());
            r.stat = rtrim(row["stat"].text());
            r.cstat = rtrim(row["cstat"].text());
            r.vrash = rtrim(row["vrash"].text());
            // The salary mark comes before the account's own journal, as it does for postings. The
            // journal is part of the key, so a balance and a turnover share a detail line only if
            // their journals agree.
            r.zur = row["salary"].integer() == 1 ? QStringLiteral("6")
                    : row["szur"].isNull()       ? QStringLiteral(" ")
                                                 : row["szur"].text().trimmed();
            r.sums[kOst1d] = row["sumd"].money();
            r.sums[kOst1k] = row["sumk"].money();
            put(r);
        }
    }

    // Step 8: the three levels.
    const Texts texts(result.newLayout, result.variant, cstatSize_);
    std::map<QString, Line> details;
    std::map<QString, Line> subtotals;
    std::map<QString, Line> totals;
    // Every merged row is added to one line at each of the three levels, so each level sums the
    // same rows and none is computed from another.
    for (const auto& [key, r] : keyed) {
        const LineTexts t = texts.of(r);
        const QString g6 = r.sch.left(6);
        const QString extra23 = r.extra.left(23);
        auto line = [&](std::map<QString, Line>& level, const QString& lineKey) -> Line& {
            auto [it, fresh] = level.try_emplace(lineKey);
            add(it->second.sums, r.sums);
            return it->second;
        };
        Line& d = line(details, joinKey({g6, r.k, r.sch, r.razdel, r.statadm, r.cstat, r.vrash,
                                         t.detailExtra, r.zur, t.detail, t.detailStat}));
        fill(d.row, kDetail, t.detail, r.sch, r, t.detailExtra);
        d.row.zur = r.zur;
        d.row.stat = t.detailStat;
        // Neither the full account nor the journal is in this key, so the subtotal joins the
        // accounts of a group across journals.
        Line& s =
            line(subtotals,
                 joinKey({g6, r.k, r.razdel, r.statadm, r.cstat, r.vrash, extra23, t.subtotal}));
        fill(s.row, kSubtotal, t.subtotal, t.subtotalSch, r, extra23);
        Line& a = line(totals, joinKey({g6, r.k}));
        a.row.gr = kAccountTotal;
        a.row.formatline = 2;
        a.row.sch1 = t.total;
        a.row.gr1 = g6;
        a.row.gr2 = r.k;
        a.row.sch = g6 + QStringLiteral(" 000");
        a.row.vidb = r.k;
    }

    // Step 9: the grand total.
    GlbookRow grand;
    grand.gr = kGrandTotal;
    grand.formatline = 3;
    grand.sch1 = QString(40, QLatin1Char(' ')) + QStringLiteral("ИТОГО   ");
    // Takes lines that are already settled, so debit and credit balances of different accounts
    // stay side by side in the grand total and do not cancel out.
    auto addLine = [&grand](const GlbookRow& l) {
        grand.ost1d += l.ost1d;
        grand.ost1k += l.ost1k;
        grand.ostnd += l.ostnd;
        grand.ostnk += l.ostnk;
        grand.obord += l.obord;
        grand.obork += l.obork;
        grand.obngd += l.obngd;
        grand.obngk += l.obngk;
        grand.ostkd += l.ostkd;
        grand.ostkk += l.ostkk;
    };

    std::vector<std::pair<std::string, GlbookRow>> out;
    out.reserve(details.size() + subtotals.size() + totals.size() + 1);
    for (auto& [key, l] : details) {
        settle(l.row, l.sums);
        // std::move is only a cast here. The row is moved inside emplace_back, after orderKey has
        // read it, whatever order the arguments are evaluated in.
        out.emplace_back(orderKey(l.row), std::move(l.row));
    }
    for (auto& [key, l] : subtotals) {
        // Subtotals are settled even when they are not shown, because the grand total takes the
        // accounts of inListA from them.
        settle(l.row, l.sums);
        if (inListA(l.row.sch)) {
            addLine(l.row);
        }
        if (choice.subtotals) {
            out.emplace_back(orderKey(l.row), std::move(l.row));
        }
    }
    for (auto& [key, l] : totals) {
        settle(l.row, l.sums);
        if (!inListA(l.row.sch)) {
            addLine(l.row);
        }
        out.emplace_back(orderKey(l.row), std::move(l.row));
    }
    out.emplace_back(orderKey(grand), grand);
    // Lines can have equal sort keys, for instance details whose shortened texts coincide; a
    // stable sort leaves those in the order of their map keys.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    result.rows.reserve(out.size());
    for (auto& [key, row] : out) {
        // Numbers the rows from 1 in their final order, so this has to follow the sort.
        row.c_tab = int(result.rows.size()) + 1;
        result.rows.push_back(std::move(row));
    }
    return result;
}

std::optional<db::SqlCondition> glbookDrillDown(const GlbookResult& result, const GlbookRow& line,
                                                int position, const QString& enumerate) {
    if (line.gr == kGrandTotal || position < 5 || position > 12) {
        return std::nullopt;
    }
    // Positions 5 and 6 look at the span between the opening date and the period, 7 and 8 at the
    // period, and 9 to 12 at everything from the opening date to the period's end.
    const db::SqlCondition* when = position <= 6   ? &result.save_where1
                                   : position <= 8 ? &result.save_where2
                                                   : &result.save_where3;
    // Positions 7 and 9 take the debit side alone, 8 and 10 the credit side alone. The others are
    // balances, which postings on either side change, so both sides are searched.
    const bool debit = position != 8 && position != 10;
    const bool credit = position != 7 && position != 9;
    // A subtotal holds its extra code cut, and so do the details of the new layout's third
    // variant.
    const bool cut =
        line.gr == kSubtotal || (line.gr == kDetail && result.newLayout && result.variant == 3);
    const QString extra = rtrim(line.kodandop);
    auto sideOf = [&](const char* account, const char* code) {
        db::SqlCondition s;
        // A detail knows its full account; the higher levels carry " 000" at the end, so only the
        // six characters of the group can be compared.
        if (line.gr == kDetail) {
            s.append({QStringLiteral("o.%1 = ?").arg(QLatin1String(account)), {rtrim(line.sch)}});
        } else {
            s.append({QStringLiteral("substr(o.%1, 1, 6) = ?").arg(QLatin1String(account)),
                      {line.sch.left(6)}});
        }
        if (!extra.isEmpty()) {
            s.append(
                {cut ? QStringLiteral("rtrim(substr(o.%1, 1, 23)) = ?").arg(QLatin1String(code))
                     : QStringLiteral("o.%1 = ?").arg(QLatin1String(code)),
                 {extra}});
        }
        return s;
    };
    db::SqlCondition sides;
    if (debit && credit) {
        const db::SqlCondition d = sideOf("schd", "kodandopd");
        const db::SqlCondition c = sideOf("schk", "kodandopk");
        sides = {QStringLiteral("(") + d.sql + QStringLiteral(") OR (") + c.sql + u')', d.args};
        // The credit values follow the debit ones, as their placeholders do in the text.
        sides.args.insert(sides.args.end(), c.args.begin(), c.args.end());
    } else {
        sides = debit ? sideOf("schd", "kodandopd") : sideOf("schk", "kodandopk");
    }
    db::SqlCondition w = db::SqlCondition::join(*when, sides);
    const QString vidb = rtrim(line.vidb);
    if (!vidb.isEmpty()) {
        // With aliases on, the line holds a vbrefer that may stand for several kinds, so the kinds
        // are looked up again for the year of the result.
        if (result.alias) {
            w.append({QStringLiteral("o.vidb IN (SELECT v.vidb FROM vidbudb v WHERE v.fl_year = ? "
                                     "AND v.vbrefer = ?)"),
                      {result.year, vidb}});
        } else {
            w.append({QStringLiteral("o.vidb = ?"), {vidb}});
        }
    }
    // Fields left blank in the line set no condition. An account total has none of them filled, so
    // it reaches the postings of its whole group and kind.
    if (!line.razdel.trimmed().isEmpty()) {
        w.append({QStringLiteral("trim(o.razdel) = ?"), {line.razdel.trimmed()}});
    }
    for (const auto& [column, value] :
         {std::pair{"statadm", line.statadm}, std::pair{"stat", line.stat},
          std::pair{"cstat", line.cstat}, std::pair{"vrash", line.vrash}}) {
        if (!value.trimmed().isEmpty()) {
            w.append({QStringLiteral("o.%1 = ?").arg(QLatin1String(column)), {rtrim(value)}});
        }
    }
    return postingsDrillList(w, enumerate);
}

}  // namespace vorn::ledger
