#include "shell/services/workstation_settings.h"

#include "platform/text.h"
#include "shell/services/adm_parameters.h"

namespace vorn::shell {

// --- the workstation table -----------------------------------------------------------------

namespace {
QString localColumn(int selector) {
    return selector == 2 ? QStringLiteral("varother") : QStringLiteral("varvalue");
}
}  // namespace

QString WorkstationSettings::SelectParameterLocSet(const QString& name, int organisation, int year,
                                                   const QString& byDefault, int column) {
    // Read without asking to write, so that a workstation table that cannot be written still
    // gives its stored values; only a missing key needs the table writable.
    {
        local_settings::Access table(report_, localColumn(column), false);
        if (!table.ok()) {
            return byDefault;
        }
        auto rows = table.rows();
        if (!rows) {
            return byDefault;
        }
        for (const auto& [key, value] : *rows) {
            if (AdmParameters::keyMatches(key, name, organisation, year)) {
                return text::rightTrimmed(value);
            }
        }
    }
    local_settings::Access table(report_, localColumn(column), true);
    if (table.ok()) {
        table.append(AdmParameters::composeKey(name, organisation, year), byDefault);
    }
    return byDefault;
}

bool WorkstationSettings::UpdateParameterLocSet(const QString& name, const QString& value,
                                                int organisation, int year, int column) {
    local_settings::Access table(report_, localColumn(column), true);
    if (!table.ok()) {
        return false;
    }
    const auto written = table.update(
        [&](const QString& key) {
            return AdmParameters::keyMatches(key, name, organisation, year);
        },
        value);
    return written && *written > 0;
}

void WorkstationSettings::InsertParameterLocSet(const QString& name, const QString& value,
                                                int organisation, int year, int column) {
    local_settings::Access table(report_, localColumn(column), true);
    if (table.ok()) {
        table.append(AdmParameters::composeKey(name, organisation, year), value);
    }
}

}  // namespace vorn::shell
