#pragma once

// form_enter_string4: one value in a small window. In entry mode it gives back the text
// typed (the name of a new operation template); in edit mode it shows one text column of
// one row of a table, writes the changed text back and gives back the row's key (the rename
// of a template from the generic reference window). The window is form_enter_string4_ui.h.

#include "shell/services/xvalue.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace vorn::db {
class Database;
}

namespace vorn::grids {

using shell::XValue;

class form_enter_string4 {
public:
    static inline const QString kEditCaption =
        QStringLiteral(" Измените Значение  (Enter - подтверждение; ESC - отмена;)");
    static inline const QString kEntryCaption =
        QStringLiteral(" Введите Значение  (Enter - подтверждение; ESC - отмена;)");

    // The key of the row (edit mode), the variant ("E" edit, "N" refused, anything else
    // entry), the point near which the window opens (none, or a top of 0: centred), the
    // table, its key column and its text column (edit mode), and a text that takes the
    // place of the stored one when it is not empty.
    form_enter_string4(db::Database& db, const XValue& lActivID, const XValue& lOpenVariant,
                       const XValue& lLeft = {}, const XValue& lTop = {}, const XValue& lVar1 = {},
                       const XValue& lVar2 = {}, const XValue& lVar3 = {},
                       const XValue& lValString = {});

    // Variant "N": the window does not open and nothing is given back.
    bool refused() const { return refused_; }
    bool editMode() const { return edit_; }
    QString caption() const { return edit_ ? kEditCaption : kEntryCaption; }
    const QString& initialText() const { return initial_; }
    // The table and the column that edit mode writes; empty otherwise.
    QString table() const { return edit_ ? table_ : QString(); }
    QString textColumn() const { return edit_ ? textColumn_ : QString(); }
    // Where the window opens, counted from the main window's corner: 10 pixels left of the
    // point and 8 above it, pulled inside; nothing when it is centred.
    std::optional<QPoint> place(QSize window, QSize mainWindow) const;

    // OK, or Enter in the box: edit mode writes the trimmed text into the row and gives back
    // its key, and writes and gives back nothing for a blank text; entry mode gives back the
    // text, untrimmed.
    void cmdOk(const QString& text);

    // What the caller reads: nothing after Esc or a refusal.
    std::optional<XValue> m_return_value;

private:
    db::Database& db_;
    XValue id_;
    QString table_;
    QString keyColumn_;
    QString textColumn_;
    bool refused_ = false;
    bool edit_ = false;
    std::optional<QPoint> point_;
    QString initial_;
};

}  // namespace vorn::grids
