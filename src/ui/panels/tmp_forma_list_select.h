#pragma once

// The list chooser's logic: which columns of the caller's array it shows, how a value is
// written into the list, the rows and the selection. The modal window over it is
// tmp_forma_list_select (tmp_forma_list_select_ui.h).

#include "ui/panels/panel_values.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::ui {
class Ui;
}

namespace vorn::panels {

// The caller's array: rows, each with its columns (column 1 first).
using ListArray = std::vector<std::vector<XValue>>;

// One item of a column list: the array's column (1 first) and the width its texts are
// padded or cut to (0: as they are).
struct ListColumn {
    int column = 1;
    int width = 0;
    friend bool operator==(const ListColumn&, const ListColumn&) = default;
};

// "1-10,3-15,4,5": items N or N-W separated by commas or blanks; a plain number is the one
// column to show; anything else, or a list without items, shows column 1.
std::vector<ListColumn> parseListColumns(const XValue& columnList);

// A value as the list writes it, padded with blanks or cut to `width` when it is above 0.
QString listValueText(const XValue& value, int width = 0);

class ListSelectState {
public:
    static inline const QString kCaption = QStringLiteral("Список выбора:");
    static inline const QString kHeading = QStringLiteral("Версия отчёта:");

    // Fills the list from the array's rows for as long as a row has the first listed column,
    // and selects the first row. A heading or caption that is not a non-empty text keeps
    // the default.
    ListSelectState(const ListArray& array, const XValue& columnList = {},
                    const XValue& heading = {}, const XValue& caption = {});
    // The chooser over the array; nothing when no array is named (null), after telling the
    // user through `ui`.
    static std::optional<ListSelectState> open(ui::Ui& ui, const ListArray* array,
                                               const XValue& columnList = {},
                                               const XValue& heading = {},
                                               const XValue& caption = {});

    // Writes the value as text: with only a width given, into the first column of a new row;
    // with a row, into that row's first column; with a row and a column, there. Rows and
    // columns count from 1; a row or column that is not a number above 0 counts as not
    // given. Returns the length of the text written.
    int m_addlist(const XValue& value, const XValue& width = {}, const XValue& row = {},
                  const XValue& column = {});
    // Selects a row (1 first) when it is a number within the rows; false changes nothing.
    bool m_item_select(const XValue& row);

    // "Выбрать" or a double click: G_Return becomes the selected row.
    void choose() { G_Return = selected_; }
    // "Отменить".
    void cancel() { G_Return = -1; }

    const QString& heading() const { return heading_; }
    const QString& caption() const { return caption_; }
    int columnCount() const { return columnCount_; }
    int rowCount() const { return int(rows_.size()); }
    const std::vector<QStringList>& rows() const { return rows_; }
    int selected() const { return selected_; }  // 0 while there is no row
    // The characters of the longest row, all its texts together.
    int longestRow() const;

    // The chosen row, -1 on cancel; closing the window otherwise leaves what the caller set.
    int G_Return = -1;

private:
    std::vector<QStringList> rows_;
    int columnCount_ = 1;
    int selected_ = 0;
    QString heading_ = kHeading;
    QString caption_ = kCaption;
};

}  // namespace vorn::panels
