#pragma once

// form_select_any2: the rows of a table with a hidden key, to pick one by its key: the named
// templates of cash orders, expense schedules, notices and cash-withdrawal requests. In
// template mode it also takes the wish to save the current document as a new template or
// over the chosen one. Rows can be deleted from it. The window is form_select_any2_ui.h.

#include "shell/services/xvalue.h"
#include "ui/grids/form_enter_string.h"
#include "ui/grids/grid_sql.h"
#include "ui/grids/selection_list.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::ui {
class Ui;
}

namespace vorn::grids {

using shell::XValue;

// What the caller reads: m_FlagString and m_Flag_SelectAny both true, overwrite template
// m_Number_SelectAny; m_FlagString alone, a new template named m_NewString;
// m_Flag_SelectAny alone, apply template m_Number_SelectAny; neither, nothing.
struct SelectAny2Result {
    bool m_Flag_SelectAny = false;
    double m_Number_SelectAny = 0;
    bool m_FlagString = false;
    QString m_NewString;
};

class form_select_any2 {
public:
    static inline const QString kNewTemplate = QStringLiteral("Новый шаблон");
    static inline const QString kNameCaption = QStringLiteral("Введите имя шаблона");
    // The name of a new template: form_enter_string, with its caption and starting values.
    using EnterName =
        std::function<EnterStringResult(const QString& caption, const EnterStringResult& start)>;

    // The key to stand on (row 1 when empty or not found), left and top (placed when not
    // empty), the key field and the first field of the first table (from which rows are
    // deleted), an optional second field of the first table or of a second table joined by
    // its link field to the first field, a condition and an ordering of the first table's
    // fields, and template mode.
    form_select_any2(db::Database& db, ui::Ui& ui, const XValue& value, const XValue& left,
                     const XValue& top, const QString& keyField, const QString& firstField,
                     const QString& firstTable, const QString& secondField = {},
                     const QString& secondTable = {}, const QString& linkField = {},
                     const SqlCondition& condition = {}, const std::vector<OrderTerm>& order = {},
                     bool templateMode = false, SelectAny2Result start = {},
                     EnterName enterName = {});

    bool templateMode() const { return templateMode_; }
    std::optional<int> left() const { return left_; }
    std::optional<int> top() const { return top_; }
    const std::vector<int>& widths() const { return widths_; }
    SelectionList& list() { return list_; }

    // Each answers true when the dialog closes.
    bool cmdOk();       // "Выбрать", a double click, a right click, Ctrl+W
    bool m_BtUpdate();  // "Обновить": over the chosen template
    bool m_BtAdd();     // "Добавить": a new template, named by the user
    // "Удалить": the chosen row goes from the first table after a question; the dialog
    // stays open on the row that took its place. True when a row was deleted.
    bool cmdDelete();

    SelectAny2Result result;

private:
    bool chosenKey(double& key);

    db::Database& db_;
    ui::Ui& ui_;
    SelectionList list_;
    QString keyField_;
    QString nameField_;  // where a new template's name goes
    QString table_;
    bool templateMode_;
    EnterName enterName_;
    std::optional<int> left_;
    std::optional<int> top_;
    std::vector<int> widths_;
};

}  // namespace vorn::grids
