#include "materials/form_komissiya.h"

#include "platform/ui/ui.h"
#include "shell/services/session.h"

namespace vorn::materials {

form_komissiya::form_komissiya(shell::Session& session) : s_(session) {
    for (const auto& k : output::commissionKeys()) {
        fields.push_back(s_.oorg.cGetParamAdmins(k.key, k.byDefault));
    }
}

QString form_komissiya::fieldName(int field) {
    switch (field) {
        case 0:
            return QStringLiteral("Председатель комиссии (должность)");
        case 1:
            return QStringLiteral("Председатель комиссии (расшифровка подписи)");
        case 18:
            return QStringLiteral("Назначенная приказом");
        case 19:
            return QStringLiteral("Номер приказа");
        case 20:
            return QStringLiteral("Дата приказа");
        default:
            return QStringLiteral("Член комиссии %1 (%2)")
                .arg((field - 2) / 2 + 1)
                .arg((field - 2) % 2 == 0 ? QStringLiteral("должность")
                                          : QStringLiteral("расшифровка подписи"));
    }
}

bool form_komissiya::save() {
    return store(s_, fields);
}

bool form_komissiya::store(shell::Session& session, const std::vector<QString>& fields) {
    // The commission is the working organisation's: one kept for none is read by no act.
    if (!session.oadm.CheckOrganisationChosen()) {
        return false;
    }
    const auto& keys = output::commissionKeys();
    for (int i = 0; i < int(fields.size()); ++i) {
        if (fields[i].trimmed().size() > kFieldWidth) {
            session.ui().messageBox(
                QStringLiteral("Поле \"%1\" длиннее %2 символов: сократите его !")
                    .arg(fieldName(i))
                    .arg(kFieldWidth),
                ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
            return false;
        }
    }
    // The commission is stored whole or not at all.
    return session.oorg.inTransaction([&] {
        for (int i = 0; i < int(fields.size()); ++i) {
            if (!session.oorg.SetParamAdmins(keys[i].key, fields[i])) {
                return false;
            }
        }
        return true;
    });
}

}  // namespace vorn::materials
