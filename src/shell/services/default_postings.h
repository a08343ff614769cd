#pragma once

// What an operation that writes its own documents posts by default, as data: the accounts of
// each posting and the rule that derives them from the account the operation works on (the
// account of a statement's filter, such as 101 34 000). The subsystems that generate documents
// keep their table of these next to their settings' defaults (materials/*/..._postings.h,
// parentalfees/posting/parentalfee_postings.h) and take their default accounts from there, so
// that the delivered pairs of accounts can be held against every default the program posts.

#include <QString>

#include <span>
#include <vector>

namespace vorn::shell {
class cls_Error;
}

namespace vorn::shell::postings {

// How one side of a default posting names its account. A is the account the operation
// works on, a group account "SSS GG 000"; A7 its first seven characters.
enum class Rule {
    Fixed,         // `text` as it stands
    Increase,      // A7 + the asset code of increase: 310; 320 for 102; 330 for 103; 352 for 111 6
    Decrease,      // A7 + the asset code of decrease: 410; 420; 430; 452
    Depreciation,  // the depreciation account of the decrease (get_sch_os_amort, side "K")
    MaterialReceipt,   // A7 + the KOSGU part of an inventory account on the debit (Get_105_KOSGU)
    MaterialIssue,     // the same on the credit
    WithCode,          // A7 + `text` (a KOSGU part the operation's picker offers)
    Converted,         // `text` turned to `side` by convert_sch_dk, with `kosgu` where it has none
    Settlement,        // the same, its last character then replaced by `last`
    GroupFirst,        // the first account of A's group with a KOSGU part, in code order
    GroupSecond,       // the second one
    ValuableIncrease,  // Increase of A with the first digit of its group made 2 (101 34 -> 101 24)
    ValuableDepreciation,  // Depreciation of that account
    ReceiptOn,             // the first seven characters of `text` + A's KOSGU part of a receipt
};

struct Account {
    Rule rule = Rule::Fixed;
    const char* text = "";
    char side = 0;  // 'D' or 'K', for Converted and Settlement
    const char* kosgu = "";
    char last = 0;  // for Settlement
};

// One posting of an operation. `sources` are the prefixes of the accounts the operation works
// on, separated by commas ("101, 102, 105 36"); empty when it posts fixed accounts only. `kinds`
// are the kinds of institution the operation serves (К, Б, А).
struct DefaultPosting {
    const char* operation;  // what posts it, for messages ("22.102 op 2: write-off")
    const char* koddok;     // the kind of the document it writes
    Account debit;
    Account credit;
    const char* sources = "";
    const char* kinds = "КБА";
};

// One pair that a default posting gives over a chart.
struct Pair {
    QString operation, koddok;
    QString debit, credit;
    // The side's account follows from the account worked on; a derived account that the
    // chart lacks means the operation cannot run on that account, not a missing pair.
    bool debitDerived = false, creditDerived = false;
    QString source;  // the account worked on, empty for fixed postings
};

// The pairs a posting gives over the accounts of one year's chart (ten-character codes): one
// per group account of the chart that one of its source prefixes matches, or one pair when it
// has no sources. The rules are those of the chart of accounts (oerror, working year).
std::vector<Pair> expand(const DefaultPosting& posting, const std::vector<QString>& chart,
                         const cls_Error& rules);
std::vector<Pair> expand(std::span<const DefaultPosting> postings,
                         const std::vector<QString>& chart, const cls_Error& rules);

}  // namespace vorn::shell::postings
