#pragma once

// form_analitika_new: two two-level dictionaries of the organisation, groups on the left and
// their entries on the right. Mode 1: analytic kinds and their items; mode 2: storage places
// and their responsible persons. The plain half: the two lists as cursors, their layouts,
// the editors' protocol and the deletes, each refused while something refers to the row.

#include "reference/list_cursor.h"
#include "ui/grids/grid_description.h"

#include <QString>
#include <QStringList>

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

namespace vorn::reference {

// One column of a list: its field, caption, width and the order a click on its header sets;
// a hidden column has width 0.
struct DictionaryColumn {
    QString field;
    QString caption;
    int width = 0;
    QStringList order;
    bool hidden() const { return width == 0; }
};

class form_analitika_new {
public:
    enum class Focus { Left, Right };

    // An empty or unknown mode is mode 1.
    form_analitika_new(shell::Session& session, int mode);

    // The editors, opened modally by the window: the key of the saved row, nothing after a
    // cancel. A left row: the key (nothing for a new row) and the table; a right row: the key,
    // the group's code and key and the layout in force.
    std::function<std::optional<std::int64_t>(std::optional<std::int64_t> key,
                                              const QString& table)>
        editLeft;
    std::function<std::optional<std::int64_t>(std::optional<std::int64_t> key, const QString& group,
                                              std::int64_t groupKey, int layout)>
        editRight;

    int Save_kod_spr() const { return mode_; }
    QString caption() const;
    const std::vector<DictionaryColumn>& leftColumns() const;
    // The right list's five columns of a layout (1 to 4); empty for another number.
    static std::vector<DictionaryColumn> gridColumns(int layout);
    // The same as the right grid's description: a hidden row is the field kod without a
    // caption, every shown one can be searched.
    static grids::GridDescription set_grid_columns(int layout);
    int Save_variant_columns() const { return layout_; }
    const QString& Save_order_table() const { return order_; }
    Focus focus() const { return focus_; }

    ListCursor& left() { return left_; }
    ListCursor& right() { return right_; }

    // The left list again (at opening and after a change of organisation), on `key` or the
    // first row; the right list follows.
    bool load_left_table(std::optional<std::int64_t> key = {});
    // A click on a column header: the column's order, the current row kept.
    void set_order_left_table(const QString& field);
    // The left list's current row moved: the right list is its entries, unsorted, on `key`
    // or the first row.
    bool load_right_table(std::optional<std::int64_t> key = {});
    void setLeftCurrent(int row);

    // The editors; true when a row was saved (the list is loaded again on it).
    bool add_edit_spr_line(bool add);
    bool add_edit_grid_line(bool add);
    // The deletes, after the question; true when the row went. The right list's next row is
    // `next`, the one that followed in the grid as shown, else the one after in the cursor.
    bool cmdDeleteSpr();
    bool delete_grid_line(std::optional<std::int64_t> next = std::nullopt);
    // The grid over the right list moved: its current row is the entry with `key`.
    void setRightCurrentKey(std::optional<std::int64_t> key);

    // The right grid's rows that pass its filter, in its order, into the dictionary
    // template; the texts are the caption and the five column captions.
    bool cmdPrint(const grids::GridFormState& grid);

private:
    QString leftTable() const {
        return mode_ == 2 ? QStringLiteral("mestxr") : QStringLiteral("spanalb");
    }
    bool askDelete();
    std::optional<QString> usage(std::int64_t key, const QString& group, const QString& entry);
    void stop(const QString& text);

    shell::Session& session_;
    int mode_ = 1;
    int layout_ = 0;
    QString order_ = QStringLiteral("kod,im");
    Focus focus_ = Focus::Left;
    ListCursor left_;
    ListCursor right_;
};

}  // namespace vorn::reference
