#pragma once

// form_edit_simple2: one item of an enumeration group of table_enumerate, new or changed,
// with at most one default item per group; the same window edits the fuel norms of the
// waybills (roadsheets_norm). The window is form_edit_simple2_ui.h.

#include "shell/services/xvalue.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace vorn::db {
class Database;
}

namespace vorn::ui {
class Ui;
}

namespace vorn::grids {

using shell::XValue;

class form_edit_simple2 {
public:
    static inline const QString kCaption = QStringLiteral("  Введите/измените параметры");
    static inline const QString kEnumerate = QStringLiteral("table_enumerate");
    static inline const QString kFuelNorms = QStringLiteral("roadsheets_norm");

    enum class Field { Kod, Im };
    // What OK did: saved (the window closes), or refused with the focus for that field.
    struct Outcome {
        bool saved = false;
        Field focus = Field::Kod;
    };

    // The key of the row to change (empty or false for a new one; the variant "N" or "E" is
    // taken but the key decides), the point near which the window opens, the table and the
    // group of the item.
    form_edit_simple2(db::Database& db, ui::Ui& ui, const XValue& id, const XValue& variant,
                      const XValue& left, const XValue& top, const XValue& tableName,
                      const XValue& groupCode = {}, const XValue& var3 = {});

    bool isEnumerate() const { return save_table == kEnumerate; }
    bool isFuelNorm() const { return save_table == kFuelNorms; }
    QString kodLabel() const;
    // The default check box "параметр по-умолчанию", for enumerations only.
    bool showsDefault() const { return isEnumerate(); }
    // 20 pixels left of the point and 10 above it, pulled inside; nothing without a top.
    std::optional<QPoint> place(QSize window, QSize mainWindow) const;

    // What the fields start with.
    QString txtKod;
    QString txtIm;
    bool chkFlag = false;

    // "  ОК": refusals are told through the message interface and write nothing.
    Outcome cmdOk(const QString& kod, const QString& im, bool flag);
    // " Отмена" or Esc.
    void cmdClose() { m_return_value = false; }

    // The key of the saved row, the typed code for a table the window does not know, false
    // after Cancel.
    XValue m_return_value = false;

    int save_id = 0;
    QString save_table;
    QString save_var2;
    XValue save_var3;

private:
    Outcome refuse(const QString& text, int icon, Field focus);
    Outcome saveEnumerate(const QString& kod, const QString& im, bool flag);
    Outcome saveFuelNorm(const QString& kod, const QString& im);

    db::Database& db_;
    ui::Ui& ui_;
    std::optional<QPoint> point_;
};

// A typed fuel norm: the number it reads as, with a decimal comma or point and digit groups;
// nothing when it is no number that the norm's column holds whole.
std::optional<double> fuelNorm(const QString& typed);

}  // namespace vorn::grids
