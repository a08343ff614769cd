#pragma once

// The menu requisitions of a kindergarten kitchen (MenuDokum with its product lines
// MenuDokumAtrib): what the registry and the editor share: the lines as they are listed, the
// sums, the cost of a child-day, the next number and the retried deletes.

#include "platform/db/fixed.h"
#include "platform/db/unit_price.h"
#include "platform/ui/ui.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::materials {

// The quantity of a product line: four decimals, as the column keeps it.
using MenuQuantity = Fixed<4>;

// One line of a requisition joined with its item; a line whose item is gone is not listed.
struct MenuLine {
    std::int64_t id = 0;
    QString kod, immat, edizm;
    MenuQuantity kol;
    Money cena;  // the line's sum, not a price
    QString opis;
};

// The lines of the requisition whose item is in the directory, in the order of their keys.
std::vector<MenuLine> menuLines(db::Database& db, std::int64_t menu);
// The sum of every line of the requisition, listed or not.
Money menuTotal(db::Database& db, std::int64_t menu);

// The exact average price times a quantity of four decimals, rounded once to kopecks; 0 for
// a price that has no quantity to go by.
Money averageSum(const UnitPrice& average, MenuQuantity kol);

// The cost of a child-day as the registry lists it: the total over the children with four
// decimals after a comma; empty when no child was counted.
QString childDayCost(Money total, int children);

// One more than the largest number among the requisitions of the year in every organisation
// (the whole number a number begins with, 0 for one that begins otherwise); "1" for none.
QString nextMenuNumber(db::Database& db, int year);

// A test's hand on a retried delete: false fails that attempt (1 to 4).
using AttemptHook = std::function<bool(int attempt)>;

// Runs `step` in a savepoint of the open transaction, up to four times while it fails; true
// once one attempt went through.
bool retried(db::Database& db, const std::function<bool()>& step, const AttemptHook& hook);

// The delete of a requisition with its lines in one transaction, retried; false after the
// rollback (the caller tells the user).
bool deleteMenuRequisition(db::Database& db, std::int64_t menu, const AttemptHook& hook);

// The messages of a write that the caller tells in its own words (a retried roll-back, a
// posting whose checks have run before): each is answered with its default button unseen.
class QuietUi : public ui::Ui {
public:
    int messageBox(const QString&, int, const QString&) override { return ui::kAnswerOk; }
    void waitWindow(const QString&) override {}
    QString getFile(const QString&, const QString&, const QString&) override { return {}; }
    QString putFile(const QString&, const QString&, const QString&) override { return {}; }
    QString getDir(const QString&, const QString&) override { return {}; }
    void printOnMainWindow(const QStringList&) override {}
    std::optional<ui::Rgb> getColor(const ui::Rgb&, const QString&) override {
        return std::nullopt;
    }
};

}  // namespace vorn::materials
