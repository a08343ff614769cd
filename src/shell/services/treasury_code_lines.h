#pragma once

// The budget-code lines of cash expense requests.

#include "platform/db/database.h"

#include <functional>

namespace vorn::shell {

// The budget-code fields of an operation that a request line is derived from.
struct PostingCodeParts {
    QString statadm;  // chapter
    QString razdel;
    QString cstat;
    QString vrash;
    QString stat;
    QString andopd;     // the debit extra code's kind
    QString kodandopd;  // the debit extra code, written with blanks
};

// The payer's half of a request line as an operation gives it: its type ("10", "20", "31"),
// the code without blanks, and the expense code composed from the parts whatever the type
// came out as. `partPresent` when any part but the chapter is written.
struct PayerCode {
    QString type;
    QString code;
    QString expenseCode;
    bool partPresent = false;
};

// The chapter falls back to `chapter()` (asked only when the operation has none), then "000";
// an empty part is written as zeros of its width, and with `offBudget` the section, target
// article and expense kind are zeros in any case.
PayerCode payerCodeOf(const PostingCodeParts& parts, const std::function<QString()>& chapter,
                      int sizeCstat, bool offBudget = false);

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
    // found). Opens no transaction of its own. False when a read or a write failed: the lines
    // are then written in part, and the caller's transaction is to be taken back.
    bool ZR_Docum_Update_Table(long long requestKey = -1, long long counter = -1,
                               bool editCursor = false, bool extraBudgetary = false);

private:
    db::Database& db_;
    PublicVars& vars_;
    OrgKeys& keys_;
    OrgRequisites& requisites_;
};

}  // namespace vorn::shell
