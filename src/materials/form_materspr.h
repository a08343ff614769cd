#pragma once

// form_materspr: the directory of material items and fixed assets, without its window. The
// list of the items the working organisation sees with their opening balances of the working
// year, its filters by account group and material group, and the commands: new and change
// through the item card, copy, the single delete with its usage checks, the selection delete
// and the printed list. The window shows the list through its grid and hands the grid's rows
// (marked, filtered, in its order) to the commands.

#include "reference/list_cursor.h"
#include "ui/grids/grid_description.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}
namespace vorn::grids {
class GridFormState;
}

namespace vorn::materials {

// One row of the account-group combo: "     Все" first, then the groups of items.
struct AccountGroupRow {
    QString shown;  // five blanks and the six characters of the group ("     101 08")
    QString name;
    QString group() const { return shown.trimmed(); }
};

class form_materspr {
public:
    static inline const QString kAll = QStringLiteral("     Все");
    static inline const QString kCaption = QStringLiteral(" Справочник материалов");

    explicit form_materspr(shell::Session& session);

    // The item card, opened modally: the key (0 for a new item) and, for a new item, the
    // account group; the key of the saved item, nothing when nothing was saved.
    std::function<std::optional<std::int64_t>(std::int64_t key, const QString& group)> openCard;

    // --- the filters ------------------------------------------------------------------
    const std::vector<AccountGroupRow>& accountGroups() const { return groups_; }
    int groupRow() const { return groupRow_; }
    void setGroupRow(int row);
    // The material-group codes the material-group control gives; empty: every group.
    void setMaterialGroups(const QStringList& codes) { materialGroups_ = codes; }

    // --- the list -----------------------------------------------------------------------
    // The 17 columns of the grid.
    static grids::GridDescription set_grid_columns();
    reference::ListCursor& list() { return list_; }
    // Loads the list again (the label "применить"), on `key` or the first row.
    bool load(std::optional<std::int64_t> key = {});

    // --- the commands -------------------------------------------------------------------
    // `current` is the key of the grid's current row, none when the grid has no row. Each
    // returns the key the grid is to stand on after a reload, none when nothing changed.
    std::optional<std::int64_t> cmdNew();
    std::optional<std::int64_t> cmdEdit(std::optional<std::int64_t> current);
    std::optional<std::int64_t> cmdCopy(std::optional<std::int64_t> current);
    // The copy without its question: the key of the copy, none when it was refused (the
    // message has been shown) or failed.
    std::optional<std::int64_t> copyItem(std::int64_t key);

    // Deletes one item: with its two questions and the message of the first usage found,
    // or silently. True when the item was deleted.
    bool delete_material(bool silent, std::optional<std::int64_t> key);
    // The delete button: the marked rows of the grid that pass its filter, and its current
    // row. True when something was deleted.
    bool cmdDelete(std::optional<std::int64_t> current, const std::vector<std::int64_t>& marked);
    // Deletes a selection silently after its two questions: the marked rows, or every row
    // that passes the grid's filter (refused on "     Все"). The keys that were deleted.
    std::vector<std::int64_t> deleteselects(bool markedMode, const std::vector<std::int64_t>& rows);

    // The first reason why the item cannot be deleted, in the message's words; empty when
    // nothing refers to it.
    QString usageOf(const QString& kod);

    // The printed list "t_Список выбранных материалов.xlt" of the rows that pass the grid's
    // filter, in its order; false when there is no current row (the message has been shown)
    // or the workbook was not made.
    bool cmdPrint(std::optional<std::int64_t> current, const grids::GridFormState& grid);

private:
    bool question(const QString& text);
    void error(const QString& text);

    shell::Session& s_;
    reference::ListCursor list_;
    std::vector<AccountGroupRow> groups_;
    int groupRow_ = 0;
    QStringList materialGroups_;
};

}  // namespace vorn::materials
