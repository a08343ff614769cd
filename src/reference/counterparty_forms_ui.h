#pragma once

// The counterparties window, the subdivisions window, the simple code-and-name editor, the
// bank editor and the template windows, as the menu and other forms open them.

#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell
namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::reference {

// Registers form_bankrek and form_sprpodrb, opened modally over `parent` through
// `execDialog`; the subdivisions window follows a change of organisation or date.
void registerCounterpartyForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                               const std::function<int(QDialog&)>& execDialog);

// The template windows as other forms open them by name: the shipped form templates
// form_shablons (variant) and the saved request templates form_slovar_templates (kind, key,
// selection mode, filter, budget code, extra; opened by name its result is not read: the
// request windows call openSlovarTemplates). Their own file is template_forms_ui.cpp.
void registerTemplateForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                           const std::function<int(QDialog&)>& execDialog);

// The edit forms that the record windows open by name: form_bank_edit, the bank lookup's, and
// form_bankrek, the requisites lookup's (the card's editor alone, mode 2).
void registerRecordEditForms(grids::RecordEditForms& forms, shell::Session& session,
                             QWidget& parent, const std::function<int(QDialog&)>& execDialog);

// form_bankrek with its arguments: the key of the row saved or chosen (G_Return above 0),
// nothing when the window closed otherwise or did not open. The organisation: the one whose own
// requisites the window marks (BankrekCall::organisation), the working one when none is given.
std::optional<std::int64_t> openBankrek(shell::Session& session, const QVariantList& args,
                                        QWidget* parent,
                                        const std::function<int(QDialog&)>& execDialog,
                                        std::optional<int> organisation = std::nullopt);
// form_edit_simple with its arguments: m_return_value, nothing after Cancel.
std::optional<QVariant> openEditSimple(shell::Session& session, const QVariantList& args,
                                       QWidget* parent,
                                       const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::reference
