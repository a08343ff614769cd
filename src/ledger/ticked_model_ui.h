#pragma once

// The grid model of a statement with ticked rows: its rows are the ticks' rows, column 0 the
// tick, the headers given; a window's model adds only what its cells show.

#include "ledger/ticked_rows.h"

#include <QAbstractTableModel>

#include <vector>

namespace vorn::ledger {

class TickedModel : public QAbstractTableModel {
public:
    TickedModel(TickedRows& ticks, std::vector<const char*> headers)
        : ticks_(ticks), headers_(std::move(headers)) {}

    int rowCount(const QModelIndex& = {}) const override { return int(ticks_.rows().size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(headers_.size()); }
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A tick changed by hand adds the row's sums or takes them away.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // A new statement.
    void reload();
    // The colours and sums after a tick, a toggle or a move of the current row.
    void redraw();

protected:
    // The tick of a row, for the cells' check state.
    QVariant tickState(int row) const;
    const TickedRows& ticks() const { return ticks_; }

private:
    TickedRows& ticks_;
    std::vector<const char*> headers_;
};

}  // namespace vorn::ledger
