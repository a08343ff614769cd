#pragma once

// The administrative service object oadm: the parameter stores, cursor names and the
// reference cache, this workstation's row and the head-bar lock, the period guards, the
// code helpers and the operation log. Each lives in a component of its own that a form can
// include and construct alone; oadm joins them under their names.

#include "shell/services/adm_parameters.h"
#include "shell/services/code_helpers.h"
#include "shell/services/operation_log.h"
#include "shell/services/period_guards.h"
#include "shell/services/reference_cache.h"
#include "shell/services/workstation_rows.h"
#include "shell/services/workstation_settings.h"

namespace vorn::shell {

class cls_Date;

class cls_Adm : public AdmParameters,
                public WorkstationSettings,
                public ReferenceCache,
                public WorkstationRows,
                public PeriodGuards,
                public CodeHelpers,
                public OperationLog {
public:
    cls_Adm(db::Database& db, PublicVars& vars, const cls_Date& date, ui::Ui& ui)
        : AdmParameters(db, vars),
          WorkstationSettings(local_settings::reporterFor(db)),
          ReferenceCache(db, vars),
          WorkstationRows(db, vars),
          PeriodGuards(db, vars, *this, ui),
          CodeHelpers(db, vars, *this),
          OperationLog(db, vars, *this, date) {}
    cls_Adm(const cls_Adm&) = delete;
    cls_Adm& operator=(const cls_Adm&) = delete;

    // One clock for every stamp that oadm writes.
    void setClock(const std::function<QDateTime()>& clock) {
        WorkstationRows::setClock(clock);
        OperationLog::setClock(clock);
    }
};

}  // namespace vorn::shell
