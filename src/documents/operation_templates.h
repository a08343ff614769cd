#pragma once

// Operation templates: the codes of a typical operation kept under a name for the
// organisation and the document kind, and a new operation filled from them later. A template
// carries no amount. The list lets its rows be renamed and deleted; rows are created only by
// the save command.

#include "documents/panel_setters.h"
#include "ui/controls/record_lookup.h"

#include <QString>

#include <functional>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

inline const QString kTemplateTable = QStringLiteral("table_template_opera");

class OperationTemplates {
public:
    // The name window (form_enter_string4 in entry mode) with its initial text: the typed
    // text, nothing after Esc.
    using NameEntry = std::function<std::optional<QString>(const QString& initial)>;

    OperationTemplates(shell::Session& session, form_enteroper& form, controls::RecordLookup& list,
                       NameEntry askName);

    // cmdSaveTemplate: one row from the panel under the typed name, written at once (not
    // with the document). False when nothing was stored.
    bool cmdSaveTemplate();
    // The template list of the organisation and the document's kind.
    controls::RecordLookupRequest listRequest(int top, int left) const;
    // cmdOpenTemplate: the chosen template onto the panel, a new operation opened when none
    // is; false when nothing was filled.
    bool cmdOpenTemplate(int top = 0, int left = 0);
    // Fills the panel from a template row; false when the row is gone.
    bool fill(std::int64_t c_tab);

    // The variant button of an extra-code picker stepped to `variant`: the code went with it,
    // and the pair rules decide again what the panel opens.
    void variantChanged(bool debit, const QString& variant);

    ShortcutFocus focusAfter = ShortcutFocus::None;

private:
    shell::Session& session_;
    form_enteroper& form_;
    controls::RecordLookup& list_;
    NameEntry askName_;
    PanelSetters set_;
};

}  // namespace vorn::documents
