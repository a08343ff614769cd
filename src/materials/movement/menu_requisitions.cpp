#include "materials/movement/menu_requisitions.h"

#include "documents/numbering.h"
#include "platform/db/database.h"

#include <algorithm>

namespace vorn::materials {

std::vector<MenuLine> menuLines(db::Database& db, std::int64_t menu) {
    std::vector<MenuLine> out;
    auto rows = db.query(
        u"SELECT a.ID, a.ID_Kod, m.immat, m.edizm, a.Kol, a.Cena, a.Opis "
        u"FROM MenuDokumAtrib a JOIN materspr m ON m.kod = a.ID_Kod "
        u"WHERE a.ID_Menu = ? ORDER BY a.ID",
        {menu});
    if (!rows) {
        return out;
    }
    for (const auto& r : *rows) {
        out.push_back({r[0].integer(), r[1].text(), r[2].text(), r[3].text(), r[4].fixed<4>(),
                       r[5].money(), r[6].text()});
    }
    return out;
}

Money menuTotal(db::Database& db, std::int64_t menu) {
    auto total = db.scalar(u"SELECT vsum(Cena) FROM MenuDokumAtrib WHERE ID_Menu = ?", {menu});
    return total ? total->money() : Money();
}

Money averageSum(const UnitPrice& average, MenuQuantity kol) {
    if (average.per().isZero()) {
        return {};
    }
    // sum (kopecks) times kol (ten-thousandths) over per (thousandths): kopecks times ten.
    const __int128 num = static_cast<__int128>(average.sum().units()) * kol.units();
    return Money::fromUnits(
        fixed_detail::roundDiv(num, static_cast<__int128>(average.per().units()) * 10));
}

QString childDayCost(Money total, int children) {
    if (children == 0) {
        return {};
    }
    const auto cost = divide<4>(total, Fixed<0>::fromWhole(children));
    return cost->toString(QLatin1Char(','));
}

QString nextMenuNumber(db::Database& db, int year) {
    std::int64_t largest = 0;
    if (auto rows = db.query(u"SELECT Numer FROM MenuDokum WHERE Date >= ? AND Date <= ?",
                             {QDate(year, 1, 1), QDate(year, 12, 31)})) {
        for (const auto& r : *rows) {
            largest =
                std::max(largest, documents::DocumentNumbering::valueOf(r[0].text()).value_or(0));
        }
    }
    return QString::number(largest + 1);
}

bool retried(db::Database& db, const std::function<bool()>& step, const AttemptHook& hook) {
    for (int attempt = 1; attempt <= 4; ++attempt) {
        db::Transaction point(db);
        if (point.isActive() && step() && (!hook || hook(attempt)) && point.commit()) {
            return true;
        }
        point.rollback();
    }
    return false;
}

bool deleteMenuRequisition(db::Database& db, std::int64_t menu, const AttemptHook& hook) {
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    const bool ok = retried(
        db,
        [&] {
            return db.exec(u"DELETE FROM MenuDokum WHERE ID = ?", {menu}) &&
                   db.exec(u"DELETE FROM MenuDokumAtrib WHERE ID_Menu = ?", {menu});
        },
        hook);
    return ok && t.commit();
}

}  // namespace vorn::materials
