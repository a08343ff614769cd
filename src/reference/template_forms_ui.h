#pragma once

// The template windows as other forms open them by name: the shipped form templates
// form_shablons and the saved request templates form_slovar_templates.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::reference {

// form_shablons (variant) and form_slovar_templates (kind, key, selection mode, filter,
// budget code, extra; opened by name its result is not read: the request windows call
// openSlovarTemplates).
void registerTemplateForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                           const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::reference
