// The template windows opened by name (declared with the counterparty forms).

#include "reference/counterparty_forms_ui.h"
#include "reference/form_shablons_ui.h"
#include "reference/form_slovar_templates_ui.h"
#include "shell/app/forms.h"

namespace vorn::reference {

namespace {

XValue fromVariant(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::UnknownType:
            return {};
        case QMetaType::Bool:
            return XValue(v.toBool());
        case QMetaType::QString:
            return XValue(v.toString());
        default:
            return v.canConvert<double>() ? XValue(v.toDouble()) : XValue();
    }
}

}  // namespace

void registerTemplateForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                           const std::function<int(QDialog&)>& execDialog) {
    forms.add(
        QStringLiteral("form_shablons"), [&session, &parent, execDialog](const QVariantList& args) {
            const bool given =
                !args.isEmpty() && !args[0].isNull() && !args[0].toString().trimmed().isEmpty();
            openShablons(session, given ? args[0].toInt() : 1, &parent, execDialog);
        });
    forms.add(QStringLiteral("form_slovar_templates"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  std::vector<XValue> given;
                  for (const QVariant& a : args) {
                      given.push_back(fromVariant(a));
                  }
                  openSlovarTemplates(session, given, std::nullopt, &parent, execDialog);
              });
}

}  // namespace vorn::reference
