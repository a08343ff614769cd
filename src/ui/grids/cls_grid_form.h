#pragma once

// cls_grid_form, the grid of the system's journals and registers, as its logic: the copy of
// the host's cursor, the columns its description gives, the sort that keeps the current
// record, the search as the user types, the filters joined with the host's condition, the
// colour rules and the locked leading columns. The widget over it (cls_grid_form_ui.h)
// lays out the grid, hands it the user's clicks and keys and opens the windows it asks for.
//
// Grid columns are numbered from 1 as the hosts count them; column 1 is the check box of
// fl_def (or of the host's first field with SaveFieldDef set).

#include "platform/db/database.h"
#include "shell/services/parameter_stores.h"
#include "ui/grids/grid_colours.h"
#include "ui/grids/grid_condition.h"
#include "ui/grids/grid_description.h"
#include "ui/grids/grid_model.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace vorn::grids {

// What the search and filter window gives back: the typed text and its any-part box.
struct FindAnswer {
    QString text;
    bool anyPart = false;
};

class GridFormState : public QObject {
    Q_OBJECT
public:
    static inline const QString kCursorPrefix = QStringLiteral("tmpCls_grid_");
    static inline const QString kPictureSorted = QStringLiteral("grafic\\add\\down2.bmp");
    static inline const QString kPictureSortable = QStringLiteral("grafic\\add\\ardn1.bmp");
    static constexpr int kMaxColumns = 41;

    // The grid's cursor is named `cursorName` (oadm.GetNameCursor with kCursorPrefix); the
    // palette is read from `parameters`, which stores the keys that are missing.
    GridFormState(db::Database& db, shell::ParameterReader& parameters, const QString& cursorName,
                  QObject* parent = nullptr);
    ~GridFormState() override;  // the grid's cursor is closed

    // --- what the host sets -------------------------------------------------------------
    QString SaveTable;   // the host's cursor
    QString OrderTable;  // the order of the next load; a sort replaces it
    QString SaveKeyField = QStringLiteral("c_tab");  // finds the current record again
    bool SaveFieldDef = false;  // the host's first field is column 1 (else fl_def is)
    bool SaveEnableRW = false;  // the grid's cursor takes writes (the hosts that mark rows)
    // The host's cursor is shown as it stands, with no copy of its rows: its first field is
    // fl_def (unless SaveFieldDef), and the host loads the grid again whenever it replaces
    // or changes the cursor. For long lists, whose copy costs as much as their reading.
    bool SaveTableShown = false;
    // The host's rows already stand in OrderTable's order (its cursor was written in it, by
    // the same collation): a load takes them as they stand instead of sorting them.
    bool SaveTableInOrder = false;
    bool enable_string_select = false;  // Space and Ctrl+A call the host
    // The filter: the host's condition, which the host writes here and applies with
    // set_filter, and the user's conditions that the grid joins to it with and. Hosts read
    // the whole of it back for their own queries over the grid's cursor.
    GridCondition filter_outer;
    bool SaveFilter = false;  // a user filter is on
    QString column_for_find;  // the field the running search compares

    // Colours and locked columns.
    std::optional<GridCondition> color_on_lock;  // none: locked columns are not painted
    int first_lock_column = 0;  // columns to lock at the next load; back to 0 once applied
    bool enable_dynamic_column_color = true;  // false: cells 10 to 15 are ignored
    std::optional<ColourRule> SetAll_DynamicBackColor;
    std::optional<ColourRule> SetAll_DynamicForeColor;
    std::optional<GridCondition> SetAll_DynamicFontBold;

    // The cursor the grid shows: its own copy, or the host's with SaveTableShown.
    const QString& cNameCursor() const { return shown_.isEmpty() ? cNameCursor_ : shown_; }
    const GridDescription& array_cursor() const { return array_cursor_; }
    const GridPalette& palette() const { return palette_; }
    GridModel& model() { return model_; }
    const GridModel& model() const { return model_; }

    // --- columns ------------------------------------------------------------------------
    int columnCount() const { return model_.columnCount(); }
    // The description row (1 first) that a grid column shows: 0 for the fl_def column, -1
    // outside the grid.
    int descriptionRow(int gridColumn) const;
    // The description of a grid column; nothing for the fl_def column and outside.
    const GridColumn* described(int gridColumn) const;
    // The width that a load gives a column: none when it is fitted to its contents.
    std::optional<int> loadWidth(int gridColumn) const;
    bool isHidden(int gridColumn) const;

    // --- the methods of the grid --------------------------------------------------------
    // Takes the description for the next load.
    void save_array(GridDescription description);
    // Copies the host's cursor into the grid's cursor and shows it. False, with nothing
    // shown, when the host's cursor cannot be read or the description is past 41 columns.
    bool load_table();
    // Sorts by the order of a column's header; false when it has none (nothing changes).
    bool set_order(int gridColumn);
    bool set_order(const QString& columnName);
    // Starts the search on a column: false when it cannot be searched; otherwise the
    // window is opened with its input mask, and each of its steps comes back through
    // func_find_callback.
    bool func_find(int gridColumn, const std::function<void(const QString& mask)>& openWindow);
    void func_find_callback(const QString& value, bool anyPart, bool next);
    // The filter command; askFilter opens the filter window over a field with its mask and
    // gives back what was typed, or nothing when it was closed.
    using FilterWindow =
        std::function<std::optional<FindAnswer>(const QString& mask, const QString& field)>;
    void func_filtr(bool fromMenu, int gridColumn, const FilterWindow& askFilter);
    // Adds the condition that the column's field equals the current row's value.
    bool func_filtr_on_value(int gridColumn);
    // Applies filter_outer (with returnOnly, only returns it).
    GridCondition set_filter(bool returnOnly = false);
    // The ORDER BY terms of the order the grid shows its rows in, for the hosts' own queries
    // over the grid's cursor (the cursor itself keeps the host's order).
    QString shownOrderSql() const { return orderSql(model_.order()); }
    // The given columns of every row of the grid's copy, also those its filter hides (a mark
    // stays on its row while the row is hidden), in the order the grid shows them; nothing
    // when the copy cannot be read.
    std::optional<db::Rows> everyRow(const QString& columns = QStringLiteral("*")) const;

    // --- colours and locked columns -----------------------------------------------------
    void set_color_palette();
    void set_all_color();
    void set_columns_color(bool clear);
    // A count locks that many leading columns; none or 0 from the menu locks up to the
    // active column when nothing is locked and unlocks everything otherwise, and from a
    // load keeps what is locked.
    void set_lockcolumns(std::optional<int> count, bool fromLoad, int activeColumn = 0);
    int lockCount() const { return lockCount_; }
    // After the colour window (true when its OK stored the palette): the palette is read
    // again and the locked columns repainted.
    void grid_color_settings(const std::function<bool()>& colourWindow);

    // --- the current row ----------------------------------------------------------------
    int currentRow() const { return current_; }  // -1: none
    void setCurrentRow(int row);                 // the user moved
    // Writes a field of the current row of the grid's cursor (SaveEnableRW).
    bool setCurrentField(const QString& field, const db::Value& value);

    // What the right button on a column does: the host's menu value (cell 19), or empty for
    // the standard menu.
    QString hostMenuFor(const QString& columnName) const;

signals:
    void loaded();  // the columns are new: their widths, captions and visibility
    // A sort put the rows in a new order (a header or the menu); the host whose rows carry
    // state of their own (marks) that a sort must not keep clears it here.
    void sorted();
    void currentRowChanged(int row);
    void lockCountChanged(int count);
    void paletteChanged();

private:
    void moveTo(int row);
    void applyRules() { model_.setRules(rules_); }
    void setLockCount(int count);

    db::Database& db_;
    shell::ParameterReader& parameters_;
    const QString cNameCursor_;
    QString shown_;  // the host's cursor, when the last load showed it without a copy
    GridDescription array_cursor_;
    GridPalette palette_;
    GridModel model_;
    std::vector<CellRules> rules_;  // by model column
    int lockCount_ = 0;
    int current_ = -1;
    bool loadedFieldDef_ = false;  // SaveFieldDef as the last load found it
};

}  // namespace vorn::grids
