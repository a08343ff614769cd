#pragma once

// The workstation table read and written in the general key layout of oadm (a name, the
// year's digits and the organisation code), as SelectParameter reads the table admin.

#include "shell/services/local_settings.h"

#include <QString>

namespace vorn::shell {

class WorkstationSettings {
public:
    explicit WorkstationSettings(local_settings::Reporter report) : report_(std::move(report)) {}

    // Organisation and year: 0 for none. Column: 1 (or 0) varvalue, 2 varother.
    QString SelectParameterLocSet(const QString& name, int organisation = 0, int year = 0,
                                  const QString& byDefault = {}, int column = 1);
    // False when no row was written.
    bool UpdateParameterLocSet(const QString& name, const QString& value, int organisation = 0,
                               int year = 0, int column = 1);
    void InsertParameterLocSet(const QString& name, const QString& value, int organisation = 0,
                               int year = 0, int column = 1);

private:
    local_settings::Reporter report_;
};

}  // namespace vorn::shell
