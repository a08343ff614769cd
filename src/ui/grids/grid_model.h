#pragma once

// The rows of a cursor as the grids show them. The model keeps only the order of the rows
// that the filter lets through (their rowids) and reads the rows themselves by pages as the
// view asks for them, so a cursor of a year of documents opens, sorts and scrolls at once.
// It also answers, for every cell, the colours and the boldness that the rules applied to
// its column give it; the widgets turn those answers into brushes and fonts.

#include "platform/db/database.h"
#include "ui/grids/grid_colours.h"
#include "ui/grids/grid_condition.h"
#include "ui/grids/grid_description.h"

#include <QAbstractTableModel>
#include <QDate>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vorn::grids {

// A date as the cursors keep it, the text 'YYYY-MM-DD'; nothing for any other value.
std::optional<QDate> storedDate(const db::Value& value);

// The rules that a column's cells are painted by, as the grid has applied them: the host's
// rules for whole rows, the column's own, the locked columns' colour, in the order the grid
// applies them, the later replacing the earlier. A cell without a back-colour rule has the
// palette's back_color; without a text rule it is black; without a bold rule, normal.
struct CellRules {
    std::optional<ColourRule> back;
    std::optional<ColourRule> text;
    std::optional<GridCondition> bold;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        ValueRole = Qt::UserRole + 1,  // the stored value, as a QVariant
        BackColourRole,                // the colour numbers red + 256 × green + 65536 × blue
        TextColourRole,
        BoldRole,
        HeaderPictureRole,  // the stored path of the header's picture, or nothing
    };
    static constexpr int kPageRows = 200;

    explicit GridModel(db::Database& db, QObject* parent = nullptr);

    // Shows `cursor` through `columns` (model column i shows columns[i].field), its rows in
    // `order` (the descriptions' order text; ties and no order keep the cursor's own order)
    // and only those that `filter` lets through. With firstIsCheckBox the first column is a
    // check box. False, with no rows shown, when the cursor cannot be read. With inOrder the
    // cursor's rows already stand in `order`, and with no filter they are taken as they
    // stand, with no sort.
    bool attach(const QString& cursor, GridDescription columns, bool firstIsCheckBox,
                const QString& order = {}, const GridCondition& filter = {}, bool inOrder = false);
    void detach();
    // Orders and filters the rows again. False, with no rows shown, when the query fails.
    bool arrange(const QString& order, const GridCondition& filter);
    // Reads the rows again in the same order and filter, after the host added or removed
    // rows of the cursor.
    bool requery() { return arrange(order_, filter_); }
    // Drops what was read, after the host changed values in the cursor.
    void refresh();

    const QString& cursor() const { return cursor_; }
    const QString& order() const { return order_; }
    const GridCondition& filter() const { return filter_; }
    const GridDescription& columns() const { return columns_; }
    bool firstIsCheckBox() const { return checkBox_; }

    // A field of the cursor in a row (0 first); null past the rows or for a missing field.
    db::Value value(int row, const QString& field) const;
    std::int64_t rowIdAt(int row) const;
    int rowOfRowId(std::int64_t rowId) const;  // -1 when the filter hides it
    // The first row from `from` on that meets the condition; -1 when none does.
    int firstRowWhere(const GridCondition& condition, int from = 0) const;
    // What a cell shows as text.
    QString cellText(int row, int column) const;

    // Writes go to the cursor only when it is writable (the hosts that mark rows).
    void setWritable(bool on) { writable_ = on; }
    bool isWritable() const { return writable_; }
    bool setField(int row, const QString& field, const db::Value& value);
    // Sets the field in every row that the filter lets through and that meets `among`.
    bool setFieldWhere(const QString& field, const db::Value& value,
                       const GridCondition& among = {});

    // The rules by model column; a column past the end has none.
    void setRules(std::vector<CellRules> rules);
    const std::vector<CellRules>& rules() const { return rules_; }
    void setPalette(const GridPalette& palette);
    const GridPalette& palette() const { return palette_; }
    ColourNumber backColour(int row, int column) const;
    ColourNumber textColour(int row, int column) const;
    bool isBold(int row, int column) const;

    void setHeaderPicture(int column, const QString& stored);
    QString headerPicture(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Page {
        std::vector<std::vector<db::Value>> values;  // by row: the cursor's fields
        std::vector<std::vector<char>> holds;        // by row: the rules' conditions
    };
    const Page* page(int row) const;
    int fieldIndex(const QString& field) const;
    bool holds(int row, const GridCondition& condition) const;
    void compileRules();
    void clearPages() const;

    db::Database& db_;
    QString cursor_;
    GridDescription columns_;
    bool checkBox_ = false;
    QString order_;
    GridCondition filter_;
    bool writable_ = false;
    QStringList fields_;  // the cursor's fields, in its order
    std::vector<std::int64_t> ids_;
    mutable std::unordered_map<int, Page> pages_;

    std::vector<CellRules> rules_;
    GridPalette palette_ = GridPalette::defaults();
    std::vector<GridCondition> conditions_;  // every condition the rules ask, once
    std::unordered_map<const void*, int> conditionIndex_;
    std::vector<QString> pictures_;
};

}  // namespace vorn::grids
