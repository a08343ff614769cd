#pragma once

// The organisation service object oorg: its parameter stores, the requisites and lookups,
// keys of new rows and counters, long texts, the exchange-file field writer, the numbered
// choice, the helpers of report columns, the Treasury code lines and the parental-fee
// routines. Each lives in a component of its own that a form can include and construct
// alone; oorg joins them under their names.

#include "shell/services/exchange_fields.h"
#include "shell/services/list_choice.h"
#include "shell/services/long_texts.h"
#include "shell/services/org_helpers.h"
#include "shell/services/org_keys.h"
#include "shell/services/org_parameters.h"
#include "shell/services/org_requisites.h"
#include "shell/services/parental_fees.h"
#include "shell/services/treasury_code_lines.h"

namespace vorn::shell {

class cls_Org : public OrgParameters,
                public OrgRequisites,
                public OrgKeys,
                public LongTexts,
                public ExchangeFields,
                public ListChoice,
                public OrgHelpers,
                public TreasuryCodeLines,
                public ParentalFees {
public:
    // `parameters` is the general store of oadm.
    cls_Org(db::Database& db, PublicVars& vars, ParameterReader& parameters, const cls_Date& date,
            ui::Ui& ui)
        : OrgParameters(db, vars),
          OrgRequisites(db, vars, parameters, date, ui),
          OrgKeys(db),
          LongTexts(db),
          ExchangeFields(ui),
          ListChoice(vars, *this),
          OrgHelpers(vars, parameters, *this),
          TreasuryCodeLines(db, vars, *this, *this),
          ParentalFees(db, vars, *this, date, ui) {}
    cls_Org(const cls_Org&) = delete;
    cls_Org& operator=(const cls_Org&) = delete;

    // Consolidation mode 0 and the counters back to 0.
    void Init() {
        OrgRequisites::Init();
        resetCounters();
    }
};

}  // namespace vorn::shell
