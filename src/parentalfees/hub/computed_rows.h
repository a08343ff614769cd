#pragma once

// The rows of the hub's computed panels for the month: the settlements register 9 (the
// groups of the organisation with their balances, and the children of the current group),
// the client-bank register 11 (every child with a personal account, over all its groups) and
// the corrections register 12 (the month's correction lines, each group's and child's
// corrected lines before them). The balances are computed by oorg.GetBalans into sets of
// their own at every load; nothing is kept between loads.

#include "parentalfees/hub/register_table.h"
#include "parentalfees/records/fee_records.h"
#include "ui/panels/m_grid_panel.h"

#include <cstdint>
#include <functional>

namespace vorn::shell {
class cls_Org;
}

namespace vorn::parentalfees {

class ComputedRows {
public:
    static inline const QString kTransfer = QStringLiteral("Перевод");
    static inline const QString kGone = QStringLiteral("Снят с учёта");
    static inline const QString kCorrected = QStringLiteral(">>> Начисление");
    // The sets the balance service makes for panel 1 and for panel 2.
    static inline const QString kUpper = QStringLiteral("tmp_RP_Upd1");
    static inline const QString kLower = QStringLiteral("tmp_RP_Upd2");

    // `organisation` gives the current organisation when the rows are computed.
    ComputedRows(db::Database& db, shell::cls_Org& oorg, std::function<int()> organisation);

    // The query (after SELECT) of the panel's rows; the balance sets it reads are made now.
    panels::BoundSql rows(Source source, const panels::PanelRow& row1, const Month& month);
    // Closes the balance sets of the panel once its rows are read. The groups' figures per
    // child are kept for the load of the children's panel that follows at once, so that one
    // load of both panels computes the month once; any other use of them drops them.
    void release(Source source);

private:
    void dropKept();

    db::Database& db_;
    shell::cls_Org& oorg_;
    std::function<int()> organisation_;
    // The figures of every group and child of the last load of the groups, and their month.
    QString kept_;
    Month keptMonth_;
};

}  // namespace vorn::parentalfees
