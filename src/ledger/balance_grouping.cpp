#include "ledger/balance_grouping.h"

#include "platform/text.h"

#include <QStringList>

#include <map>
#include <tuple>

namespace vorn::ledger {

namespace {

// What the zero test compares, each text without its trailing blanks: the account by its
// first six characters and its tail from n, the item and the classification without the
// subdivision, the kind and the extra code. Rows of one account start have one n, so rows
// the test takes together have one key.
struct ZeroTestKey {
    int c_org = 0;
    QDate data;
    QStringList texts;
    friend bool operator<(const ZeroTestKey& a, const ZeroTestKey& b) {
        return std::tie(a.c_org, a.data, a.texts) < std::tie(b.c_org, b.data, b.texts);
    }
};

ZeroTestKey zeroTestKey(const BalanceRow& r) {
    const int from = BalanceGrouping::zeroTestFrom(r.sch);
    QStringList texts;
    for (const QString& t : {r.sch.left(6), r.sch.mid(from - 1), r.an, r.kodan, r.stat, r.razdel,
                             r.cstat, r.vrash, r.vidb, r.andop, r.kodandop}) {
        texts << text::rightTrimmed(t);
    }
    return {r.c_org, r.data, texts};
}

// The fields by which rows are one combination: every code field, texts without their
// trailing blanks.
struct CodesKey {
    int c_org = 0;
    QDate data;
    std::int64_t id_means = 0;
    std::int64_t c_dogovor = 0;
    QStringList texts;
    friend bool operator<(const CodesKey& a, const CodesKey& b) {
        return std::tie(a.c_org, a.data, a.id_means, a.c_dogovor, a.texts) <
               std::tie(b.c_org, b.data, b.id_means, b.c_dogovor, b.texts);
    }
};

CodesKey codesKey(const BalanceRow& r) {
    QStringList texts;
    for (const auto& f : textFields()) {
        texts << text::rightTrimmed(r.*f.member);
    }
    return {r.c_org, r.data, r.id_means, r.c_dogovor, texts};
}

}  // namespace

void BalanceGrouping::clearCash(BalanceRow& row) {
    if (!row.sch.startsWith(QLatin1String("201 11"))) {
        return;
    }
    for (QString* field : {&row.rsch, &row.podrazd, &row.razdel, &row.cstat, &row.vrash, &row.stat,
                           &row.statadm, &row.statan, &row.statan2, &row.statan3, &row.statdop,
                           &row.koran, &row.koran2, &row.koran3}) {
        field->clear();
    }
    row.id_means = 0;
    row.meanstype.clear();
}

int BalanceGrouping::zeroTestFrom(const QString& sch) {
    static const char* const kByDigit[] = {"205", "206", "208",    "209",    "301",
                                           "302", "303", "304 01", "304 02", "304 03"};
    for (const char* prefix : kByDigit) {
        if (sch.startsWith(QLatin1String(prefix))) {
            return 9;
        }
    }
    return 8;
}

std::vector<BalanceRow> BalanceGrouping::group(std::vector<BalanceRow> source) {
    for (BalanceRow& row : source) {
        clearCash(row);
    }
    struct Group {
        BalanceRow row;
        Money debit;
        Money credit;
    };
    // The groups in the order of their first rows; each row finds its group, and each group
    // its zero test's sum, by key rather than by a pass over all the others.
    std::vector<Group> groups;
    std::map<CodesKey, std::size_t> groupOf;
    std::map<ZeroTestKey, Money> zeroTests;
    for (const BalanceRow& row : source) {
        const auto [it, added] = groupOf.try_emplace(codesKey(row), groups.size());
        if (added) {
            groups.push_back({row, row.sumd, row.sumk});
        } else {
            groups[it->second].debit += row.sumd;
            groups[it->second].credit += row.sumk;
        }
        zeroTests[zeroTestKey(row)] += row.balance();
    }
    std::vector<BalanceRow> out;
    for (Group& g : groups) {
        const Money test = zeroTests[zeroTestKey(g.row)];
        if (test.isZero()) {
            continue;
        }
        const Money net = g.debit - g.credit;
        g.row.sumd = net > Money() ? net : Money();
        g.row.sumk = net < Money() ? -net : Money();
        if (g.row.sumd.isZero() && g.row.sumk.isZero()) {
            continue;
        }
        g.row.c_tab = 0;
        g.row.fl_sel = false;
        out.push_back(std::move(g.row));
    }
    return out;
}

}  // namespace vorn::ledger
