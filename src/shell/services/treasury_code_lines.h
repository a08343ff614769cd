#pragma once

// The budget-code lines of cash expense requests.

#include "platform/db/database.h"

namespace vorn::shell {

struct PublicVars;
class OrgKeys;
class OrgRequisites;

class TreasuryCodeLines {
public:
    TreasuryCodeLines(db::Database& db, PublicVars& vars, OrgKeys& keys, OrgRequisites& requisites)
        : db_(db), vars_(vars), keys_(keys), requisites_(requisites) {}
    TreasuryCodeLines(const TreasuryCodeLines&) = delete;
    TreasuryCodeLines& operator=(const TreasuryCodeLines&) = delete;

    // Builds or refreshes the payer's budget-code line of a cash expense request for each
    // operation of its document: the editor's work cursor tmpEdit with `editCursor`, else the
    // stored operations of the request's document (or of `counter` when the request is not
    // found). Opens no transaction of its own. Always true.
    bool ZR_Docum_Update_Table(long long requestKey = -1, long long counter = -1,
                               bool editCursor = false, bool extraBudgetary = false);

private:
    db::Database& db_;
    PublicVars& vars_;
    OrgKeys& keys_;
    OrgRequisites& requisites_;
};

}  // namespace vorn::shell
