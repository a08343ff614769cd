#pragma once

// The rows of a cursor for a list or a grid, read a page at a time as the view scrolls to
// them: a list over a cursor of thousands of rows reads only those it shows.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::grids {

class CursorModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPage = 200;

    // The columns of the cursor that the view shows, in order. The rows are in the order in
    // which they were stored (the order of the query that made the cursor).
    CursorModel(db::Database& db, const QString& cursor, const QStringList& columns,
                QObject* parent = nullptr);

    // Reads the cursor again from its first row (after its rows changed).
    void reload();
    // How many rows the cursor holds, read or not.
    int totalRows() const { return total_; }
    // The text of a row (0 first) in a column, reading pages up to it; empty past the end.
    QString text(int row, int column);
    // The row (0 first) of the first row whose column, without its blanks, equals `value`
    // without its blanks; -1 when none does.
    int findRow(int column, const QString& value);

    // The column headings, for views that show them.
    void setHeadings(const QStringList& headings) { headings_ = headings; }
    // The number masks of the columns ("9 999 999 999.99"; empty: shown as stored): a masked
    // column shows its numbers in the mask, right-aligned.
    void setMasks(const QStringList& masks) { masks_ = masks; }
    // The pictures beside the column headings (the arrows of a sort), one per column; an
    // empty value shows none.
    void setHeaderPictures(std::vector<QVariant> pictures);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void fetchTo(int row);

    db::Database& db_;
    QString cursor_;
    QStringList columns_;
    QStringList headings_;
    QStringList masks_;
    std::vector<QVariant> pictures_;
    int total_ = 0;
    std::vector<std::int64_t> rowids_;
    std::vector<QStringList> rows_;
};

}  // namespace vorn::grids
