#pragma once

// The computation of the fixed-asset statement behind "применить": the window's filters in as
// values, the statement cursor out. The window, the settings dialog, the drill-down, the item
// card and the operations that write documents all compute the statement again through it.
// It keeps what the last computation used: the view, the conditions its drill-down and print
// forms run again, and the cursor's name.

#include "materials/fixedassets/statement/statement_columns.h"
#include "materials/fixedassets/statement/statement_quarterly.h"
#include "materials/fixedassets/statement/statement_selection.h"
#include "materials/fixedassets/statement/statement_views.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials::fixedassets {

class FixedAssetStatement {
public:
    static constexpr const char* kNotBuilt = "Форма пока не реализована !!!";

    explicit FixedAssetStatement(shell::Session& session);
    ~FixedAssetStatement();
    FixedAssetStatement(const FixedAssetStatement&) = delete;
    FixedAssetStatement& operator=(const FixedAssetStatement&) = delete;

    // The first stage alone: the view check, the dates, the lists and the conditions. Nothing,
    // after its message, for a view that is not built, an empty date or an empty list of
    // organisations or budget kinds; the last computation stays as it was.
    std::optional<StatementSelection> select(const StatementFilters& filters);

    // "применить": the statement cursor of view 1, 3, 4 or 6 made anew under cNameCursor. False
    // when nothing was computed (after a message where the user must be told, or after the
    // database's handler told a failed statement: no statement is shown from a part of its
    // rows); the previous statement then stays.
    bool lblSelect(const StatementFilters& filters);

    // The organisations of the consolidation that the database has.
    std::vector<int> organisations();

    // --- what the last computation used -------------------------------------------------
    const QString& cNameCursor() const { return cNameCursor_; }
    const std::optional<StatementSelection>& last() const { return last_; }
    int save_kodvar() const { return last_ ? last_->save_kodvar : 0; }
    const std::vector<StatementRow>& rows() const { return rows_; }                // views 1, 3, 6
    const std::vector<QuarterlyRow>& quarterlyRows() const { return quarterly_; }  // view 4
    // The grid's column set of the last computation, built before its cursor.
    const ColumnSet& columns() const { return columns_; }
    ColumnSet& columns() { return columns_; }

private:
    shell::Session& s_;
    QString cNameCursor_;
    std::optional<StatementSelection> last_;
    std::vector<StatementRow> rows_;
    std::vector<QuarterlyRow> quarterly_;
    ColumnSet columns_;
};

}  // namespace vorn::materials::fixedassets
