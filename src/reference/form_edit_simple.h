#pragma once

// form_edit_simple: one row of the storage places (mestxr), of the responsible persons of a
// place (mol) or of the analytic kinds (spanalb), created or changed. It proposes the next
// free code of a new row, checks the code and the name for uniqueness in their scope and the
// subdivision of a place, writes the row and gives back its key. The plain half; the widget
// lays out the boxes and hands every action here.

#include "shell/services/record_stamp.h"
#include "ui/grids/form_spr_grid.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::reference {

struct EditSimpleCall {
    std::optional<int> left;
    std::optional<int> top;
    std::int64_t id = 0;  // 0 for a new row
    QString table;
    QVariantList extra;  // only the first is read: the place of a person

    // left, top, id, table name and up to six extra values; an id that is empty, false or
    // not a number stands for a new row.
    static EditSimpleCall fromArgs(const QVariantList& args);
};

class form_edit_simple {
public:
    enum class Field { Kod, Im, Text1 };
    enum class Book { None, Places, Persons, Kinds };

    form_edit_simple(shell::Session& session, EditSimpleCall call);

    // The code reference window over the subdivisions; the chosen code, nothing on cancel.
    std::function<std::optional<QString>(const grids::SprGridParams&)> sprGrid;

    void Init();

    // --- state ----------------------------------------------------------------------------
    const EditSimpleCall& call() const { return call_; }
    Book book() const { return book_; }
    // The table written: "mestxr", "mol" or "spanalb"; empty for any other name.
    QString tableName() const;
    std::int64_t save_id() const { return call_.id; }
    const QString& save_table() const { return call_.table; }
    const QVariantList& save_var() const { return call_.extra; }
    int save_lenpadl() const { return save_lenpadl_; }
    bool kodEnabled() const { return kodEnabled_; }
    bool thirdRowShown() const { return book_ == Book::Places || book_ == Book::Persons; }
    QString thirdLabel() const;
    Field focus() const { return focus_; }
    QString txtKod;
    QString txtIm;
    QString txtText1;

    // The code proposed for a new row of a scope: the largest number among its codes plus
    // one, zero-padded to `width`; when that no longer fits, the smallest free number that
    // does; empty when every number of the width is taken.
    static QString proposal(const std::vector<QString>& codes, int width);

    // --- actions --------------------------------------------------------------------------
    // Leaving the code box: trimmed and zero-padded to the code's width.
    void leaveKod();
    // The subdivision picker of a place (right click or F1 on the third box).
    void pickSubdivision();
    // OK: true when the row was written and the window closes.
    bool cmdOk();
    // Cancel or Esc.
    void cmdClose();

    // --- result ---------------------------------------------------------------------------
    // The saved row's key (the typed code for a book other than the three); nothing after
    // Cancel.
    std::optional<QVariant> m_return_value;

private:
    bool refuse(const QString& text, int icon, Field field);
    bool exists(const QString& column, const QString& value, bool excludeSelf);
    QString scopeSql() const;
    db::Args scopeArgs() const;
    QString codeColumn() const;

    shell::Session& session_;
    EditSimpleCall call_;
    Book book_ = Book::None;
    int save_lenpadl_ = 0;
    bool kodEnabled_ = true;
    Field focus_ = Field::Kod;
    // The row as it was read, for a change: what another workstation did to it since.
    shell::RecordStamp read_;
};

}  // namespace vorn::reference
