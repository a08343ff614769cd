#include "parentalfees/master/child_ledger.h"

#include "platform/codepage/codepage.h"
#include "platform/db/database.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::parentalfees {

namespace {

const QString kGroupGone = QStringLiteral("Группа удалена :(");

// An empty date stands before every other.
auto dateKey(const QDate& d) {
    return std::make_tuple(d.isValid(), d.isValid() ? d.toJulianDay() : 0);
}

void runningTotals(std::vector<LedgerRow>& rows) {
    Money total;
    for (auto& r : rows) {
        total += r.summa;
        r.SummaAll = total;
    }
}

}  // namespace

QString ledgerTip(LedgerKind kind) {
    return QString::number(int(kind));
}

QString ledgerLabel(LedgerKind kind) {
    static const QString labels[] = {
        QStringLiteral("<<-> Перевод"),         QStringLiteral("<->> Перевод"),
        QStringLiteral("^^^ Начальный баланс"), QStringLiteral("<-- Начисление"),
        QStringLiteral("--> Оплата"),           QStringLiteral("!-- Коректировка")};
    return labels[int(kind)].leftJustified(20, QLatin1Char(' '));
}

std::optional<std::vector<LedgerRow>> childLedger(db::Database& db, std::int64_t child) {
    // Opening balances are the rows of no batch; payments those of a batch that exists.
    const auto rows = db.query(
        u"SELECT e.Tip, e.ID, e.Date, e.summa, e.ID_Grup, e.DatOper, g.ID AS found, "
        u"trim(g.Name) AS GrupName FROM ("
        u"SELECT 0 AS Tip, t.ID, t.DateIn AS Date, -t.Summa AS summa, t.ID_GrupIn AS ID_Grup, "
        u"'' AS DatOper FROM RP_Transfer t WHERE t.ID_Deti = ?1 "
        u"UNION ALL SELECT 1, t.ID, t.DateOut, t.Summa, t.ID_GrupOut, '' FROM RP_Transfer t "
        u"WHERE t.ID_Deti = ?1 "
        u"UNION ALL SELECT 2, v.ID, '', -v.Summa, v.ID_Nachisl, '' FROM RP_ViplateList v "
        u"WHERE v.ID_Deti = ?1 AND v.ID_Viplate = 0 "
        u"UNION ALL SELECT 3, l.ID, n.Date, l.Summa, n.ID_Grup, n.Date FROM RP_NachislList l "
        u"JOIN RP_Nachisl n ON n.ID = l.ID_Nachisl WHERE l.ID_Dety = ?1 AND "
        u"coalesce(l.DateKor, '') = '' "
        u"UNION ALL SELECT 4, v.ID, v.Data, -v.Summa, b.ID_Grup, '' FROM RP_ViplateList v "
        u"JOIN RP_Viplate b ON b.ID = v.ID_Viplate WHERE v.ID_Deti = ?1 "
        u"UNION ALL SELECT 5, l.ID, l.DateKor, l.Summa, n.ID_Grup, n.Date FROM RP_NachislList l "
        u"JOIN RP_Nachisl n ON n.ID = l.ID_Nachisl WHERE l.ID_Dety = ?1 AND "
        u"coalesce(l.DateKor, '') <> '') e LEFT JOIN RP_Grup g ON g.ID = e.ID_Grup",
        {child});
    if (!rows) {
        return std::nullopt;
    }
    std::vector<LedgerRow> out;
    for (auto r : *rows) {
        LedgerRow row;
        row.kind = LedgerKind(r["Tip"].integer());
        row.Tip = ledgerTip(row.kind);
        row.Opis = ledgerLabel(row.kind);
        row.ID = r["ID"].integer();
        row.Date = row.kind == LedgerKind::Opening ? QDate() : r["Date"].date();
        row.summa = r["summa"].money();
        row.ID_Grup = r["ID_Grup"].integer();
        row.DatOper = r["DatOper"].date();
        row.GrupName = r["found"].isNull() ? kGroupGone : r["GrupName"].text();
        row.sortDate = row.Date;
        out.push_back(row);
    }
    // An opening balance stands at the first dated entry of its group.
    std::map<std::int64_t, QDate> first;
    for (const auto& r : out) {
        if (r.kind != LedgerKind::Opening && r.Date.isValid()) {
            auto [it, made] = first.try_emplace(r.ID_Grup, r.Date);
            if (!made && r.Date < it->second) {
                it->second = r.Date;
            }
        }
    }
    for (auto& r : out) {
        if (r.kind == LedgerKind::Opening) {
            const auto it = first.find(r.ID_Grup);
            r.sortDate = it == first.end() ? QDate() : it->second;
        }
    }
    // Rows equal in date, kind and group keep the order of their keys.
    std::stable_sort(out.begin(), out.end(), [](const LedgerRow& a, const LedgerRow& b) {
        return std::make_tuple(dateKey(a.sortDate), int(a.kind), a.ID_Grup, a.ID) <
               std::make_tuple(dateKey(b.sortDate), int(b.kind), b.ID_Grup, b.ID);
    });
    runningTotals(out);
    return out;
}

std::vector<LedgerRow> shownLedger(const std::vector<LedgerRow>& ledger,
                                   std::optional<std::int64_t> group) {
    std::vector<LedgerRow> out;
    for (const auto& r : ledger) {
        if (!group || r.ID_Grup == *group) {
            out.push_back(r);
        }
    }
    runningTotals(out);
    return out;
}

std::vector<LedgerGroup> ledgerGroups(const std::vector<LedgerRow>& ledger) {
    std::vector<LedgerGroup> out;
    for (const auto& r : ledger) {
        const bool known = std::any_of(out.begin(), out.end(), [&r](const LedgerGroup& g) {
            return g.id == r.ID_Grup && g.name == r.GrupName;
        });
        if (!known) {
            out.push_back({r.ID_Grup, r.GrupName});
        }
    }
    // By name in the code page's order, as the names are stored.
    std::stable_sort(out.begin(), out.end(), [](const LedgerGroup& a, const LedgerGroup& b) {
        return std::make_tuple(codepage::toCp1251Replacing(a.name), a.id) <
               std::make_tuple(codepage::toCp1251Replacing(b.name), b.id);
    });
    return out;
}

std::optional<std::vector<TransferAmount>> recalculatedTransfers(db::Database& db,
                                                                 std::int64_t child) {
    auto entries = childLedger(db, child);
    if (!entries) {
        return std::nullopt;
    }
    // A correction counts on the date of its accrual here.
    for (auto& e : *entries) {
        if (e.kind == LedgerKind::Correction) {
            e.Date = e.DatOper;
        }
    }
    std::vector<LedgerRow> moves;
    for (const auto& e : *entries) {
        if (e.kind == LedgerKind::TransferOut) {
            moves.push_back(e);
        }
    }
    std::stable_sort(moves.begin(), moves.end(), [](const LedgerRow& a, const LedgerRow& b) {
        return std::make_tuple(dateKey(a.Date), a.ID) < std::make_tuple(dateKey(b.Date), b.ID);
    });
    std::vector<TransferAmount> changed;
    for (const auto& move : moves) {
        Money balance;
        Money stored;
        int counted = 0;
        for (const auto& e : *entries) {
            const bool self = e.kind == LedgerKind::TransferOut && e.ID == move.ID;
            if (self) {
                stored = -e.summa;  // the amount as it stands now
                continue;
            }
            // An empty date is on or before any day.
            if (e.ID_Grup == move.ID_Grup && (!e.Date.isValid() || e.Date <= move.Date)) {
                balance += e.summa;
                ++counted;
            }
        }
        if (counted == 0 || balance == stored) {
            continue;
        }
        changed.push_back({move.ID, balance});
        // Both rows of the transfer carry the new amount for the moves after it.
        for (auto& e : *entries) {
            if (e.ID == move.ID && e.kind == LedgerKind::TransferOut) {
                e.summa = -balance;
            } else if (e.ID == move.ID && e.kind == LedgerKind::TransferIn) {
                e.summa = balance;
            }
        }
    }
    return changed;
}

}  // namespace vorn::parentalfees
