#pragma once

// The accounts that the operations of the inventories statement post by default: write-off
// (op 1) and the correction of residual sums (op 11) to the expense account, the internal
// move (op 8, kind "90"), the change of budget kind through 304 06 (op 14) and the own use of
// finished products (op 15, kind "35"). A is the statement's account (105 GG 000); the
// operations take their defaults from here, and the delivered pairs hold every pair these give
// (tests/documents/test_default_postings.cpp).

#include "shell/services/default_postings.h"
#include "shell/services/default_setting.h"

namespace vorn::materials::inventories {

inline constexpr shell::DefaultSetting kWriteOffAccount{"set_par1_schk", "401 20 272"};
inline constexpr shell::DefaultSetting kBudgetKindAccount{"set_par12_schkor", "304 06 000"};
inline constexpr shell::DefaultSetting kOwnUseAccount{"set_par13_schkor", "105 32 000"};
// The KOSGU parts that the write-off and the move of 105 36 offer from 2019.
inline constexpr const char* kPicker10536[] = {"346", "347", "349"};

using shell::postings::Account;
using shell::postings::Rule;

inline constexpr const char* kInventories = "105, 108 56";

inline constexpr shell::postings::DefaultPosting kDefaultPostings[] = {
    {"op 1/11: write-off",
     "43",
     {Rule::Fixed, kWriteOffAccount.value},
     {Rule::MaterialIssue},
     kInventories},
    {"op 1: write-off, 105 36 by 347",
     "43",
     {Rule::Fixed, kWriteOffAccount.value},
     {Rule::WithCode, "447"},
     "105 36"},
    {"op 1: write-off, 105 36 by 349",
     "43",
     {Rule::Fixed, kWriteOffAccount.value},
     {Rule::WithCode, "449"},
     "105 36"},
    {"op 8: internal move", "90", {Rule::MaterialReceipt}, {Rule::MaterialReceipt}, kInventories},
    {"op 8: internal move, 105 36 by 347",
     "90",
     {Rule::WithCode, "347"},
     {Rule::WithCode, "347"},
     "105 36"},
    {"op 8: internal move, 105 36 by 349",
     "90",
     {Rule::WithCode, "349"},
     {Rule::WithCode, "349"},
     "105 36"},
    // The issue from the old kind debits 304 06 83x, the receipt on the new kind credits
    // 304 06 73x; x is 2 for kind "1" and 1 for any other.
    {"op 14: change of budget kind, issue",
     "43",
     {Rule::Settlement, kBudgetKindAccount.value, 'D', "", '1'},
     {Rule::MaterialIssue},
     kInventories},
    {"op 14: change of budget kind, issue from kind 1",
     "43",
     {Rule::Settlement, kBudgetKindAccount.value, 'D', "", '2'},
     {Rule::MaterialIssue},
     kInventories},
    {"op 14: change of budget kind, receipt",
     "43",
     {Rule::MaterialReceipt},
     {Rule::Settlement, kBudgetKindAccount.value, 'K', "", '1'},
     kInventories},
    {"op 14: change of budget kind, receipt on kind 1",
     "43",
     {Rule::MaterialReceipt},
     {Rule::Settlement, kBudgetKindAccount.value, 'K', "", '2'},
     kInventories},
    {"op 15: own use of finished products",
     "35",
     {Rule::ReceiptOn, kOwnUseAccount.value},
     {Rule::MaterialIssue},
     "105 37"},
};

}  // namespace vorn::materials::inventories
