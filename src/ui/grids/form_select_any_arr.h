#pragma once

// form_select_any_arr: a list that the caller fills (print variants, print forms), to pick
// one row by its first column. The window is form_select_any_arr_ui.h.

#include "shell/services/xvalue.h"

#include <QAbstractTableModel>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::grids {

using shell::XValue;

// The caller's list: rows of texts, the first the value returned, the second the caption
// shown, any further ones shown as they are.
using SelectArray = std::vector<QStringList>;

struct SelectAnyArrResult {
    bool m_Flag_SelectAny = false;
    QString m_String_SelectAny;  // the chosen row's first column, trimmed
};

// The rows of the list, each cell with one leading blank, and the columns' headings when the
// caller gave them.
class ArrayModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ArrayModel(SelectArray rows, int columns, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QString cell(int row, int column) const;
    const QStringList& headings() const { return headings_; }
    void setHeadings(QStringList headings);

private:
    SelectArray rows_;
    int columns_;
    QStringList headings_;
};

class form_select_any_arr {
public:
    static constexpr QSize kDefaultSize{520, 300};

    // Top (when not empty the window is placed at it and at the left), left, the caller's
    // list (consumed), the number of list columns, their widths in pixels ("0,500": the
    // value hidden, the caption shown), the value to stand on (row 1 when empty or not
    // found) and the window's height and width when given.
    form_select_any_arr(const XValue& top, const XValue& left, SelectArray array, int columnCount,
                        const QString& columnWidths, const XValue& value, const XValue& height = {},
                        const XValue& width = {}, SelectAnyArrResult start = {});

    QSize size() const { return size_; }
    // Where the window goes, counted from the main window's corner, for the main window's
    // size; nothing when no top was given (the window is centred).
    std::optional<QPoint> place(QSize mainWindow) const;
    const std::vector<int>& widths() const { return widths_; }
    ArrayModel& rows() { return rows_; }
    // The lists of the program show no headings; a caller that names its columns gets them
    // shown above the list, one per column in order.
    void setHeadings(QStringList headings) { rows_.setHeadings(std::move(headings)); }

    int selected() const { return selected_; }
    bool select(int row);
    // "Выбрать", a double click or Ctrl+W: true when a row was chosen.
    bool cmdOk();

    SelectAnyArrResult result;

private:
    ArrayModel rows_;
    std::vector<int> widths_;
    std::optional<QPoint> at_;
    QSize size_ = kDefaultSize;
    int selected_ = -1;
};

}  // namespace vorn::grids
