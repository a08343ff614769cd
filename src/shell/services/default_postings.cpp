/*
 * Turns default postings, written as rules, into concrete pairs of debit and credit accounts.
 * `expand` first collects the source groups of the chart that match the prefixes of a posting,
 * then has `account` work out both sides for each group by its rule. Some rules rebuild the code
 * of the source group, others look into the chart or ask `cls_Error`. Accounts are ten-character
 * texts such as 101 34 310, and the code relies on those fixed positions: seven characters up to
 * the last blank, then a three-digit part.
 */
#include "shell/services/default_postings.h"

#include "shell/services/cls_error.h"

#include <algorithm>
#include <set>

namespace vorn::shell::postings {
namespace {

// The KOSGU part of an asset's increase, from its account.
QString increaseCode(const QString& a) {
    if (a.startsWith(u"111 6")) {
        return QStringLiteral("352");
    }
    if (a.startsWith(u"103") || a.startsWith(u"108 55")) {
        return QStringLiteral("330");
    }
    if (a.startsWith(u"102") || a.startsWith(u"108 54")) {
        return QStringLiteral("320");
    }
    return QStringLiteral("310");
}

QString increase(const QString& a) {
    return a.left(7) + increaseCode(a);
}

QString decrease(const QString& a) {
    // The decrease differs from the increase in its first digit: 101 34 000 gives 101 34 310 above
    // and 101 34 410 here, and a 103 account gives 330 and 430.
    return a.left(7) + u'4' + increaseCode(a).mid(1);
}

QString valuable(const QString& a) {
    QString v = a;
    // Changes the first digit of the group, so 101 34 000 becomes 101 24 000. The account must not
    // be empty, so a posting with a valuable rule needs source prefixes.
    v[4] = u'2';
    return v;
}

// The accounts of a group with a KOSGU part, in code order.
std::vector<QString> ofGroup(const std::vector<QString>& chart, const QString& a) {
    std::vector<QString> out;
    for (const QString& sch : chart) {
        // Six characters cover the account and its group, as in 101 34; the group's own entry,
        // ending in 000, is left out.
        if (sch.size() == 10 && sch.left(6) == a.left(6) && !sch.endsWith(u"000")) {
            out.push_back(sch);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool derived(Rule r) {
    // The three rules named here build the account from the posting alone; the others use the
    // source account, `ReceiptOn` for its last three digits.
    return r != Rule::Fixed && r != Rule::Converted && r != Rule::Settlement;
}

QString account(const Account& x, const QString& a, const std::vector<QString>& chart,
                const cls_Error& rules) {
    const QString text = QString::fromUtf8(x.text);
    const QString side = x.side ? QString(QLatin1Char(x.side)) : QString();
    switch (x.rule) {
        case Rule::Fixed:
            return text;
        case Rule::Increase:
            return increase(a);
        case Rule::Decrease:
            return decrease(a);
        case Rule::Depreciation:
            return rules.get_sch_os_amort(decrease(a), QStringLiteral("K"));
        case Rule::MaterialReceipt:
            return a.left(7) + rules.Get_105_KOSGU(a, QStringLiteral("D"));
        case Rule::MaterialIssue:
            return a.left(7) + rules.Get_105_KOSGU(a, QStringLiteral("K"));
        case Rule::WithCode:
            return a.left(7) + text;
        case Rule::Converted:
            return rules.convert_sch_dk(text, side, QString::fromUtf8(x.kosgu));
        // The converted account keeps nine characters and takes its tenth from the posting.
        case Rule::Settlement:
            return rules.convert_sch_dk(text, side, QString::fromUtf8(x.kosgu)).left(9) +
                   QLatin1Char(x.last);
        case Rule::GroupFirst:
        case Rule::GroupSecond: {
            const auto group = ofGroup(chart, a);
            const std::size_t n = x.rule == Rule::GroupFirst ? 0 : 1;
            // A group with too few accounts in the chart gives an empty account; the pair is still
            // added by `expand`.
            return group.size() > n ? group[n] : QString();
        }
        case Rule::ValuableIncrease:
            return increase(valuable(a));
        case Rule::ValuableDepreciation:
            return rules.get_sch_os_amort(decrease(valuable(a)), QStringLiteral("K"));
        case Rule::ReceiptOn:
            return text.left(7) + rules.Get_105_KOSGU(a, QStringLiteral("D"));
    }
    return {};
}

}  // namespace

std::vector<Pair> expand(const DefaultPosting& posting, const std::vector<QString>& chart,
                         const cls_Error& rules) {
    std::vector<QString> sources;
    const QStringList prefixes = QString::fromUtf8(posting.sources).split(u',', Qt::SkipEmptyParts);
    if (prefixes.isEmpty()) {
        // One empty source makes a posting without prefixes yield exactly one pair. Prefixes that
        // match nothing in the chart yield none.
        sources.push_back(QString());
    } else {
        std::set<QString> groups;
        for (const QString& sch : chart) {
            // A group account of a total (the second digit of its group 0, as 101 30) is
            // no account to work on, but for the single group of 102.
            if (sch.size() != 10 || (sch.at(5) == u'0' && !sch.startsWith(u"102"))) {
                continue;
            }
            // Accounts of one group fall together: 101 34 310 and 101 34 410 both become 101 34
            // 000. The set keeps one of them, also when several prefixes match, and puts the
            // sources in code order whatever the order of the chart.
            const QString group = sch.left(7) + QStringLiteral("000");
            for (const QString& p : prefixes) {
                if (group.startsWith(p.trimmed())) {
                    groups.insert(group);
                }
            }
        }
        sources.assign(groups.begin(), groups.end());
    }
    std::vector<Pair> out;
    for (const QString& a : sources) {
        Pair p;
        p.operation = QString::fromUtf8(posting.operation);
        p.koddok = QString::fromUtf8(posting.koddok);
        p.debit = account(posting.debit, a, chart, rules);
        p.credit = account(posting.credit, a, chart, rules);
        p.debitDerived = derived(posting.debit.rule);
        p.creditDerived = derived(posting.credit.rule);
        p.source = a;
        out.push_back(p);
    }
    return out;
}

std::vector<Pair> expand(std::span<const DefaultPosting> postings,
                         const std::vector<QString>& chart, const cls_Error& rules) {
    std::vector<Pair> out;
    for (const auto& p : postings) {
        // Pairs follow the order of the postings and, within one, that of its sources; equal pairs
        // from different postings are all kept.
        auto pairs = expand(p, chart, rules);
        out.insert(out.end(), pairs.begin(), pairs.end());
    }
    return out;
}

}  // namespace vorn::shell::postings
