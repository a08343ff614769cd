#include "ledger/balance_grouping.h"

#include "platform/text.h"

#include <algorithm>

namespace vorn::ledger {

namespace {

// The fields the zero test compares: the account by its first six characters and its tail
// from n, the item and the classification without the subdivision, the kind and the extra
// code.
bool sameForZeroTest(const BalanceRow& a, const BalanceRow& b, int from) {
    auto same = [](const QString& x, const QString& y) {
        return text::rightTrimmed(x) == text::rightTrimmed(y);
    };
    return a.c_org == b.c_org && a.data == b.data && same(a.sch.left(6), b.sch.left(6)) &&
           same(a.sch.mid(from - 1), b.sch.mid(from - 1)) && same(a.an, b.an) &&
           same(a.kodan, b.kodan) && same(a.stat, b.stat) && same(a.razdel, b.razdel) &&
           same(a.cstat, b.cstat) && same(a.vrash, b.vrash) && same(a.vidb, b.vidb) &&
           same(a.andop, b.andop) && same(a.kodandop, b.kodandop);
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
    std::vector<Group> groups;
    for (const BalanceRow& row : source) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&row](const Group& g) { return g.row.sameCodes(row); });
        if (it == groups.end()) {
            groups.push_back({row, row.sumd, row.sumk});
        } else {
            it->debit += row.sumd;
            it->credit += row.sumk;
        }
    }
    std::vector<BalanceRow> out;
    for (Group& g : groups) {
        const int from = zeroTestFrom(g.row.sch);
        Money test;
        for (const BalanceRow& row : source) {
            if (sameForZeroTest(g.row, row, from)) {
                test += row.balance();
            }
        }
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
