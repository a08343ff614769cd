#pragma once

// form_enter_string2: the new value of one classification column of postings, for the
// search and bulk replacement of codes. The value is typed with the column's input mask or
// picked from the column's reference table in a lookup list. The window is
// form_enter_string2_ui.h.

#include "shell/services/xvalue.h"
#include "ui/grids/cursor_model.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
struct PublicVars;
}

namespace vorn::grids {

using shell::XValue;

struct EnterString2Result {
    bool m_Flag_Select = false;
    QString m_KodReplace;  // the box's value with the blanks its mask puts in
};

// A column whose codes are replaced, and where its codes are looked up.
struct ReplaceColumn {
    enum class Rows { None, WorkingYear, OrganisationAndYear, All };
    QString code;         // the operab column; the additional codes with _d or _i
    QString captionText;  // after " Введите "
    QString mask;         // "9" a digit, "X" any character, a blank stays in the value
    QString table;        // empty: no lookup
    QString codeField;
    QString nameField;
    Rows rows = Rows::None;
};

class form_enter_string2 {
public:
    static inline const QString kLookupCaption =
        QStringLiteral(" Выберите код.; Выбор: ПрКнМыш, Enter");

    // The columns, in the order the replacement form offers them.
    static const std::vector<ReplaceColumn>& columns();
    // The column of a code; a code not among them has no caption, mask or lookup.
    static ReplaceColumn column(const QString& code);
    // The columns as text, one line each, for the listing that keeps them reviewed.
    static QString listing();
    // A mask of the forms as the toolkit's input mask: "9" a digit that may be left out, "X"
    // any character that may be left out, every other character a fixed one.
    static QString toolkitMask(const QString& mask);

    // Left and top (each places the window when it is not empty), the column, a caption in
    // place of the built one, and a value to start the box with.
    form_enter_string2(db::Database& db, const shell::PublicVars& pub, const XValue& left,
                       const XValue& top, const QString& columnCode, const XValue& caption = {},
                       const XValue& initial = {}, EnterString2Result start = {});
    ~form_enter_string2();
    form_enter_string2(const form_enter_string2&) = delete;
    form_enter_string2& operator=(const form_enter_string2&) = delete;

    QString caption() const;
    const ReplaceColumn& replaced() const { return column_; }
    const QString& initialText() const { return initial_; }
    std::optional<int> left() const { return left_; }
    std::optional<int> top() const { return top_; }

    // Enter in the box: its value as the replacement.
    void confirm(const QString& boxValue);

    // The lookup over the column's reference rows, starting on the first whose code begins
    // with the box's value without its blanks (the first row when none does or the value is
    // empty): the row to start on (0 first). Nothing, and no list, while the box is empty or
    // the column has no lookup table.
    std::optional<int> openLookup(const QString& boxValue);
    // The list while it is open; null otherwise.
    CursorModel* lookupRows() const { return lookup_.get(); }
    // The chosen row's code, without its blanks, for the box.
    QString lookupCode(int row);
    void closeLookup();

    EnterString2Result result;

private:
    db::Database& db_;
    const shell::PublicVars& pub_;
    ReplaceColumn column_;
    QString caption_;
    QString initial_;
    std::optional<int> left_;
    std::optional<int> top_;
    QString cursor_;
    std::unique_ptr<CursorModel> lookup_;
};

}  // namespace vorn::grids
