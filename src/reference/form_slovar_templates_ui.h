#pragma once

// The window of form_slovar_templates: the grid panel of the templates, "Показать все
// записи" for the cash expense requests, "Выбрать" and "Отмена" in selection mode.

#include "reference/form_slovar_templates.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QPushButton;

namespace vorn::panels {
class m_grid_panel;
}

namespace vorn::reference {

class SlovarTemplatesDialog : public QDialog {
    Q_OBJECT
public:
    // The window takes the form over: a browse window lives on its own.
    SlovarTemplatesDialog(std::unique_ptr<form_slovar_templates> form, shell::Session& session,
                          QWidget* parent = nullptr);
    ~SlovarTemplatesDialog() override;

    form_slovar_templates& form() { return *form_; }
    panels::m_grid_panel* panel;
    QCheckBox* chkAll;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

protected:
    void reject() override;

private:
    std::unique_ptr<form_slovar_templates> form_;
};

// The picker with the arguments of its callers (kind, key, selection mode, filter, budget
// code, extra) and the caller's suggested name: in selection mode, modal, G_Return when it
// closed; in browse mode it is shown and nothing comes back. Nothing when it did not open.
std::optional<XValue> openSlovarTemplates(shell::Session& session, const std::vector<XValue>& args,
                                          std::optional<QString> m_NewString, QWidget* parent,
                                          const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::reference
