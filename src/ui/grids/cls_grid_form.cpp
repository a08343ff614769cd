/*
 * Runs the grid's logic between a host's cursor and the GridModel that shows it. load_table copies
 * or borrows the cursor, attaches it with the described columns and rebuilds colours and locks;
 * sorting and filtering then rearrange the model's rows, and searching only moves the current row.
 * moveTo announces the row these operations end on. Colours are built in layers in rules_, and
 * they reach the model only through applyRules.
 */
#include "ui/grids/cls_grid_form.h"

#include <algorithm>

namespace vorn::grids {

GridFormState::GridFormState(db::Database& db, shell::ParameterReader& parameters,
                             const QString& cursorName, QObject* parent)
    : QObject(parent), db_(db), parameters_(parameters), cNameCursor_(cursorName), model_(db) {
    set_color_palette();
}

GridFormState::~GridFormState() {
    // The model lets go of the cursor before it is dropped. Only the grid's own copy is dropped
    // here; a cursor shown through SaveTableShown stays with its host.
    model_.detach();
    db_.dropCursor(cNameCursor_);
}

int GridFormState::descriptionRow(int gridColumn) const {
    if (gridColumn < 1 || gridColumn > columnCount()) {
        return -1;
    }
    // Without SaveFieldDef the added fl_def column shifts the description by one, so grid column 5
    // shows row 4. The flag saved by the last load is used, because the host may already have set
    // SaveFieldDef for the next one.
    return loadedFieldDef_ ? gridColumn : gridColumn - 1;
}

const GridColumn* GridFormState::described(int gridColumn) const {
    if (descriptionRow(gridColumn) < 1) {
        return nullptr;
    }
    // The model's columns include fl_def, so the index follows the grid column and not the
    // description row. The pointer leads into the model's list and should not be kept across a
    // load.
    return &model_.columns()[std::size_t(gridColumn - 1)];
}

std::optional<int> GridFormState::loadWidth(int gridColumn) const {
    if (descriptionRow(gridColumn) == 0) {
        return 0;  // fl_def is there for the hosts, not for the eye
    }
    const GridColumn* d = described(gridColumn);
    return d ? d->width : std::nullopt;
}

bool GridFormState::isHidden(int gridColumn) const {
    const GridColumn* d = described(gridColumn);
    return d && d->hidden;
}

void GridFormState::save_array(GridDescription description) {
    array_cursor_ = std::move(description);
}

bool GridFormState::load_table() {
    loadedFieldDef_ = SaveFieldDef;
    GridDescription columns;
    if (!SaveFieldDef) {
        GridColumn flDef;
        flDef.field = QStringLiteral("fl_def");
        flDef.caption = QStringLiteral("v");
        columns.push_back(flDef);
    }
    columns.insert(columns.end(), array_cursor_.begin(), array_cursor_.end());
    rules_.resize(columns.size());
    // The limit counts the added fl_def column too, which leaves room for 40 described columns in
    // that case. An empty description fails the load.
    bool ok = int(columns.size()) <= kMaxColumns && !array_cursor_.empty();
    shown_.clear();
    if (ok && SaveTableShown) {
        // A copy of an earlier load would be shown in place of the host's rows.
        db_.dropCursor(cNameCursor_);
        shown_ = SaveTable;
    } else if (ok) {
        // The name comes from the host, never from the user, and is quoted. The copy keeps
        // the host's order of rows; the grid shows them in OrderTable's.
        ok = db_.createCursor(cNameCursor_,
                              (SaveFieldDef ? QStringLiteral("SELECT * FROM %1")
                                            : QStringLiteral("SELECT 0 AS fl_def, * FROM %1"))
                                  .arg(db::Database::quoteName(SaveTable)));
    }
    model_.setWritable(SaveEnableRW);
    std::vector<QString> pictures;
    // Attaching renews the columns, so the header pictures are set aside and put back below if the
    // column count is unchanged. That keeps the sort mark over a reload.
    for (int c = 0; c < model_.columnCount(); ++c) {
        pictures.push_back(model_.headerPicture(c));
    }
    if (ok) {
        ok = model_.attach(cNameCursor(), std::move(columns), true, OrderTable, {},
                           SaveTableInOrder);
    }
    if (!ok) {
        model_.detach();
        rules_.clear();
    }
    // With the rules per column switched off, the columns keep the rules they had.
    set_columns_color(true);
    if (pictures.size() == std::size_t(model_.columnCount())) {
        for (std::size_t c = 0; c < pictures.size(); ++c) {
            model_.setHeaderPicture(int(c), pictures[c]);
        }
    }
    // With color_on_lock set, set_lockcolumns builds these same layers itself before it paints the
    // locked columns.
    if (!color_on_lock) {
        set_all_color();
        set_columns_color(false);
    }
    set_lockcolumns(first_lock_column, true);
    applyRules();
    // currentRowChanged goes out before loaded, and both go out after a failed load as well; only
    // the return value tells the host of the failure.
    moveTo(model_.rowCount() > 0 ? 0 : -1);
    emit loaded();
    return ok;
}

bool GridFormState::set_order(const QString& columnName) {
    return set_order(columnNumber(columnName));
}

bool GridFormState::set_order(int gridColumn) {
    const GridColumn* d = described(gridColumn);
    if (!d || d->order.isEmpty()) {
        return false;
    }
    const bool hadCurrent = current_ >= 0;
    // The key is read before the rows are rearranged, since current_ is only a position and will
    // point at another record afterwards. If several rows share the key, the first of them becomes
    // current.
    const db::Value key = hadCurrent ? model_.value(current_, SaveKeyField) : db::Value();
    OrderTable = d->order;
    // As a load does: every row again, without the active filter; filter_outer and
    // SaveFilter stay as they were.
    model_.arrange(OrderTable, {});
    for (int c = 1; c <= columnCount(); ++c) {
        const GridColumn* other = described(c);
        if (other && !other->order.isEmpty()) {
            // Only the sorted column gets the sorted picture, and the other sortable ones go back
            // to the plain mark. Model columns count from 0, hence c - 1.
            model_.setHeaderPicture(c - 1, c == gridColumn ? kPictureSorted : kPictureSortable);
        }
    }
    emit sorted();
    moveTo(hadCurrent ? model_.firstRowWhere(GridCondition::equal(SaveKeyField, key)) : -1);
    return true;
}

bool GridFormState::func_find(int gridColumn,
                              const std::function<void(const QString& mask)>& openWindow) {
    // Cleared first, so that after a refused search func_find_callback does nothing instead of
    // continuing on the earlier column.
    column_for_find.clear();
    if (gridColumn == 1) {
        return false;
    }
    const GridColumn* d = described(gridColumn);
    if (!d || !d->searchable) {
        return false;
    }
    column_for_find = d->field;
    if (openWindow) {
        openWindow(QString());
    }
    return true;
}

void GridFormState::func_find_callback(const QString& value, bool anyPart, bool next) {
    if (column_for_find.isEmpty()) {
        return;
    }
    const GridCondition match = GridCondition::typed(column_for_find, value, anyPart);
    const int rows = model_.rowCount();
    if (!next) {
        moveTo(model_.firstRowWhere(match, 0));
        return;
    }
    // With no row current (a search that found nothing) the next match is looked for from
    // the top.
    const int from = current_ < 0 ? 0 : std::min(current_ + 1, rows - 1);
    int row = model_.firstRowWhere(match, from);
    // A miss below the current row starts again from the top. If nothing matches at all, the first
    // row becomes current, whereas a first search that finds nothing leaves no row current.
    if (row < 0) {
        row = model_.firstRowWhere(match, 0);
    }
    if (row < 0) {
        row = rows > 0 ? 0 : -1;
    }
    moveTo(row);
}

void GridFormState::func_filtr(bool fromMenu, int gridColumn, const FilterWindow& askFilter) {
    if (fromMenu) {
        SaveFilter = !SaveFilter;
    }
    if (!SaveFilter) {
        // Switching the filter off empties the whole condition, the host's part included.
        filter_outer = {};
        set_filter();
        return;
    }
    const GridColumn* d = gridColumn == 1 ? nullptr : described(gridColumn);
    if (!d || !d->searchable) {
        return;
    }
    const auto answer = askFilter ? askFilter(d->filterMask, d->field) : std::nullopt;
    const GridCondition typed =
        answer ? GridCondition::typed(d->field, answer->text, answer->anyPart) : GridCondition();
    if (typed.isEmpty()) {
        SaveFilter = false;
        return;
    }
    // The && here joins two conditions into a new one, so each further filter narrows the rows
    // left by those before it.
    const GridCondition joined = filter_outer && typed;
    model_.arrange(model_.order(), joined);
    moveTo(model_.rowCount() > 0 ? 0 : -1);
    filter_outer = joined;
}

bool GridFormState::func_filtr_on_value(int gridColumn) {
    const GridColumn* d = gridColumn == 1 ? nullptr : described(gridColumn);
    if (!d || d->noValueFilter || current_ < 0) {
        return false;
    }
    const QString field = d->valueField();
    const db::Value v = model_.value(current_, field);
    // Dates and numbers are left to their text twins (cell 17).
    if (!v.isText() || storedDate(v)) {
        return false;
    }
    QString text = v.text();
    while (text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
    }
    const GridCondition joined = filter_outer && GridCondition::equal(field, text);
    model_.arrange(model_.order(), joined);
    moveTo(model_.rowCount() > 0 ? 0 : -1);
    SaveFilter = true;
    filter_outer = joined;
    return true;
}

std::optional<db::Rows> GridFormState::everyRow(const QString& columns) const {
    const QString order = shownOrderSql();
    // There is no WHERE, which is what brings in the hidden rows. The rowid settles ties, so rows
    // with equal sort values come in the cursor's own order; an order of "name" becomes "ORDER BY
    // name, rowid".
    return db_.query(
        QStringLiteral("SELECT %1 FROM temp.%2 ORDER BY %3")
            .arg(columns, db::Database::quoteName(cNameCursor()),
                 order.isEmpty() ? QStringLiteral("rowid") : order + QStringLiteral(", rowid")));
}

GridCondition GridFormState::set_filter(bool returnOnly) {
    if (returnOnly) {
        return filter_outer;
    }
    // The record is remembered by its row id, with 0 for none, because its position changes with
    // the filter. If the new filter hides it, the first row becomes current.
    const std::int64_t record = current_ >= 0 ? model_.rowIdAt(current_) : 0;
    model_.arrange(model_.order(), filter_outer);
    int row = record ? model_.rowOfRowId(record) : -1;
    if (row < 0 && model_.rowCount() > 0) {
        row = 0;
    }
    moveTo(row);
    return filter_outer;
}

void GridFormState::set_color_palette() {
    palette_ = GridPalette::read(parameters_);
    model_.setPalette(palette_);
    emit paletteChanged();
}

void GridFormState::set_all_color() {
    // A setting that is absent leaves that part of the rule as it was.
    for (CellRules& r : rules_) {
        if (SetAll_DynamicBackColor) {
            r.back = SetAll_DynamicBackColor;
        }
        if (SetAll_DynamicForeColor) {
            r.text = SetAll_DynamicForeColor;
        }
        if (SetAll_DynamicFontBold) {
            r.bold = SetAll_DynamicFontBold;
        }
    }
    applyRules();
}

void GridFormState::set_columns_color(bool clear) {
    if (!enable_dynamic_column_color) {
        return;
    }
    // Both bounds are needed, since rules_ and the model's columns are filled separately and
    // rules_ is empty after a failed load. The fl_def column has no description and is passed
    // over.
    for (int c = 1; c <= int(rules_.size()) && c <= columnCount(); ++c) {
        const GridColumn* d = described(c);
        if (!d) {
            continue;
        }
        CellRules& r = rules_[std::size_t(c - 1)];
        if (clear) {
            r = {};
            continue;
        }
        // Red for negatives comes first, so a text colour given in the description replaces it.
        if (d->negativeInRed) {
            r.text = ColourRule::choose(
                GridCondition::compare(d->field, GridCondition::Op::Less, 0), kNegativeRed, kBlack);
        }
        if (d->backColour) {
            r.back = d->backWhen ? ColourRule::choose(*d->backWhen, *d->backColour,
                                                      PaletteColour::color_gr3)
                                 : *d->backColour;
        }
        if (d->textColour) {
            r.text = d->textWhen ? ColourRule::choose(*d->textWhen, *d->textColour, kBlack)
                                 : *d->textColour;
        }
        if (d->boldWhen) {
            r.bold = d->boldWhen;
        }
    }
    applyRules();
}

void GridFormState::set_lockcolumns(std::optional<int> count, bool fromLoad, int activeColumn) {
    int locked = 0;
    // Without a count, a load keeps the present locks. From the menu, active column 4 locks four
    // columns if none is locked, active column 1 locks none, and any existing lock is released.
    if (!count || *count == 0) {
        if (fromLoad) {
            locked = lockCount_;
        } else if (lockCount_ == 0) {
            locked = activeColumn > 1 ? activeColumn : 0;
        }
    } else {
        locked = *count;
        if (fromLoad) {
            // The request is used up, so later loads pass 0 and keep whatever is locked by then.
            first_lock_column = 0;
        }
    }
    // A load with fewer columns cuts the locks down: 5 locked over 3 columns become 3.
    setLockCount(std::clamp(locked, 0, columnCount()));
    if (!color_on_lock) {
        return;
    }
    // Backgrounds are dropped first so that released columns lose the lock colour. The layers then
    // go on in order, grid-wide, per column and lock, and the later one wins.
    for (CellRules& r : rules_) {
        r.back.reset();
    }
    set_all_color();
    set_columns_color(false);
    const ColourRule lock =
        ColourRule::choose(*color_on_lock, PaletteColour::lock_color, PaletteColour::back_color);
    for (int c = 0; c < lockCount_ && c < int(rules_.size()); ++c) {
        rules_[std::size_t(c)].back = lock;
    }
    applyRules();
}

void GridFormState::setLockCount(int count) {
    if (count != lockCount_) {
        lockCount_ = count;
        emit lockCountChanged(count);
    }
}

void GridFormState::grid_color_settings(const std::function<bool()>& colourWindow) {
    if (colourWindow && colourWindow()) {
        set_color_palette();
        // Passed as a load, so a count of 0 keeps the locks and only repaints them; a menu call
        // would release them.
        set_lockcolumns(first_lock_column, true);
    }
}

void GridFormState::setCurrentRow(int row) {
    // No signal is sent, unlike in moveTo, because the user's move came from the grid itself. A
    // row outside the model means none.
    current_ = row >= 0 && row < model_.rowCount() ? row : -1;
}

void GridFormState::moveTo(int row) {
    current_ = row >= 0 && row < model_.rowCount() ? row : -1;
    // Sent even when the number is unchanged, since after a sort or filter the same position can
    // hold another record.
    emit currentRowChanged(current_);
}

bool GridFormState::setCurrentField(const QString& field, const db::Value& value) {
    return model_.setField(current_, field, value);
}

QString GridFormState::hostMenuFor(const QString& columnName) const {
    // An empty name stands for column 2, the first described column when fl_def is added.
    const int column = columnName.trimmed().isEmpty() ? 2 : columnNumber(columnName);
    const GridColumn* d = described(column);
    return d ? d->hostMenu : QString();
}

}  // namespace vorn::grids
