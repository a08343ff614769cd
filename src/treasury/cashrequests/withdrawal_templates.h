#pragma once

// The saved headers of cash-withdrawal requests (RF_ZayvkaTemplate): a template keeps the
// payment kind, the Treasury office and the client, the persons, the extras, the personal
// account and the chapter under a name, and three dates as days from the request's date.
// The request editor applies one when it opens with a template id, and its button "Шаблон"
// offers the picker, whose answer applies, overwrites or creates a template.

#include "platform/db/value.h"
#include "shell/services/xvalue.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

class form_rf_add_platp;
struct WithdrawalHeader;

class WithdrawalTemplates {
public:
    // A date offset that stands for no date.
    static constexpr int kNoDate = -1000;
    // How long a template's name may be (cNameTemplate).
    static constexpr int kNameWidth = 50;
    static inline const QString kRefused = QStringLiteral("Данная запись не может быть обновлена");

    // The picker of the templates, standing on a key, with the proposed name of a new one:
    // a key to apply, minus a key to overwrite, a name to create, 0 (or an empty name) for
    // nothing.
    using Picker = std::function<shell::XValue(std::int64_t standOn, const QString& proposed)>;

    explicit WithdrawalTemplates(shell::Session& session) : session_(session) {}

    // The personal account, a blank and the recipient's name.
    static QString proposedName(const WithdrawalHeader& header);

    // m_setdocumtemplate: with an id that template is applied; without one the picker
    // decides.
    void m_setdocumtemplate(form_rf_add_platp& form, std::optional<std::int64_t> id,
                            const Picker& picker = {});

    // The template applied to the editor's header, its use counted; false when it is gone.
    bool apply(form_rf_add_platp& form, std::int64_t id);
    // A new template of the working organisation with the editor's values; a name longer than
    // kNameWidth is refused with a message.
    std::optional<std::int64_t> create(const form_rf_add_platp& form, const QString& name);
    // The editor's values into a template of the organisation (its name, rank and owner
    // kept); a common template is refused with its message.
    bool overwrite(const form_rf_add_platp& form, std::int64_t id);

private:
    std::vector<std::pair<QString, db::Value>> values(const form_rf_add_platp& form) const;

    shell::Session& session_;
};

}  // namespace vorn::treasury
