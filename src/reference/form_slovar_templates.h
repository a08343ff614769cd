#pragma once

// form_slovar_templates: the saved header templates of the Treasury requests (cash-withdrawal
// requests, cash expense requests, card cash requests) on a grid panel. In selection mode the
// picker hands back what its caller is to do: apply a template (its key), overwrite one
// (minus its key), create one (the name typed) or nothing (0). It writes nothing itself but
// the deletes of the panel. The plain half; the window lays out the panel and the buttons.

#include "shell/services/xvalue.h"
#include "ui/grids/form_enter_string.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class GridPanelState;
}

namespace vorn::reference {

using shell::XValue;

class form_slovar_templates {
public:
    enum class Kind { Withdrawal, ExpenseRequest, CardRequest };

    static inline const QString kCaption = QStringLiteral("Справочник шаблонов...");
    static inline const QString kTitle = QStringLiteral("Шаблоны:");
    static inline const QString kNameCaption = QStringLiteral("Введите имя шаблона");
    static inline const QString kShowAll = QStringLiteral("Показать все записи");

    // The name of a new template: form_enter_string with its caption and starting text.
    using EnterName = std::function<grids::EnterStringResult(
        const QString& caption, const grids::EnterStringResult& start)>;

    // The kind (a table name), the key to stand on (-1: the first row), selection mode, a
    // filter that is not used, the caller's budget code (cash expense requests only) and a
    // value that is not used. A kind the picker does not know leaves it closed: isOpen().
    form_slovar_templates(shell::Session& session, const XValue& cTip, const XValue& nID = {},
                          const XValue& lSelect = {}, const XValue& cFilter = {},
                          const XValue& oDop1 = {}, const XValue& oDop2 = {});

    bool isOpen() const { return kind_.has_value(); }
    const QString& _cTip() const { return cTip_; }
    const QString& _dop1() const { return dop1_; }
    bool selection() const { return select_; }
    std::int64_t startKey() const { return nID_; }
    // "Показать все записи" belongs to the cash expense requests in selection mode.
    bool showAllShown() const { return select_ && kind_ == Kind::ExpenseRequest; }

    // The caller's suggested name of a new template; without it "Добавить..." does nothing.
    std::optional<QString> m_NewString;
    EnterName enterName;
    // Run when a command ends the picker; the window closes.
    std::function<void()> onClose;

    // The panel for the kind: its query, captions, delete and the hooks of its buttons.
    void describe(panels::GridPanelState& panel);
    // The check box changed: the list is built again.
    void setShowAll(bool on);
    bool showAll() const { return showAll_; }

    // "Выбрать" (and a double click in selection mode), "Отмена".
    void cmdSelect();
    void cmdCancel();
    // The panel's "Добавить..." and "Редактировать..."; true: the panel's own action is
    // replaced.
    bool m_buton_add();
    bool m_buton_edit();

    // What the caller reads when the window has closed: a key, minus a key, a name or 0.
    const XValue& G_Return() const { return G_Return_; }
    bool closed() const { return closed_; }

private:
    std::int64_t currentKey() const;
    void close(XValue result);

    shell::Session& session_;
    std::optional<Kind> kind_;
    QString cTip_;
    QString dop1_;
    bool select_ = false;
    std::int64_t nID_ = -1;
    bool showAll_ = false;
    bool closed_ = false;
    XValue G_Return_;
    panels::GridPanelState* panel_ = nullptr;
};

}  // namespace vorn::reference
