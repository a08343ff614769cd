#pragma once

// The third stage of the fixed-asset statement for view 4, the working year in quarters on
// balance value: the quarterly movement rows summed into one row per item, every balance
// revalued at the unit value of its quarter's last day, and the grand total, written into the
// statement cursor. Nothing is rounded.

#include "materials/fixedassets/statement/statement_movement.h"
#include "materials/fixedassets/statement/statement_views.h"
#include "platform/db/catalog.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace vorn::materials::fixedassets {

// Quantity, sum and balance value of one figure.
struct QuarterFigure {
    Quantity kolm;
    Money summ;
    Value5 bal;
};

struct QuarterlyRow {
    int c_tab = 0;
    int gr = 1;
    int gr2 = 1;
    int gr3 = 1;
    QString kodmat;
    QString numinv;
    QString immat;
    QuarterFigure o1;
    // Per quarter: receipts, disposals, the balance at its end.
    std::array<QuarterFigure, 4> d{};
    std::array<QuarterFigure, 4> k{};
    std::array<QuarterFigure, 4> o{};
    bool fl_sel = false;
};

class QuarterlyView {
public:
    // `byInventoryNumber`: ob_var1_kod other than "0"; `allMat`: chkAllMat ticked.
    QuarterlyView(db::Database& db, bool byInventoryNumber, bool allMat)
        : db_(db), byInventoryNumber_(byInventoryNumber), allMat_(allMat) {}

    void add(const QuarterRow& row);
    // The item rows and the grand total in the statement's order, numbered; nothing when the
    // items' names could not be read.
    std::optional<std::vector<QuarterlyRow>> finish();

private:
    db::Database& db_;
    bool byInventoryNumber_;
    bool allMat_;
    QHash<QString, int> index_;
    std::vector<QuarterlyRow> items_;
    QuarterlyRow grand_;
};

// The 47 columns of the statement cursor of view 4.
db::TableDef quarterlyLayout(const QString& name);
bool writeQuarterly(db::Database& db, const QString& name, const std::vector<QuarterlyRow>& rows);

}  // namespace vorn::materials::fixedassets
