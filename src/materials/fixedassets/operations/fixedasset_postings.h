#pragma once

// The accounts that the operations of the fixed-asset statement post by default. A is the
// statement's account (such as 101 34 000); the rules that derive an operation's accounts from
// it are those of the operations (asset codes 310/410, 320/420 for 102, 330/430 for 103; the
// depreciation account by get_sch_os_amort; the 304 06 forms by convert_sch_dk). The
// operations take their default accounts from here, and the delivered pairs hold every pair
// these give for each kind of institution (tests/documents/test_default_postings.cpp).

#include "shell/services/default_postings.h"
#include "shell/services/default_setting.h"

namespace vorn::materials::fixedassets {

// Write-off and transfer (op 2), write-off of low-value assets (op 7), transfer to and from
// the treasury accounts (ops 3 and 17), transfer to especially valuable accounts (op 11),
// change of budget kind (op 14), and the depreciation account of op 4.
inline constexpr shell::DefaultSetting kWriteOffExpense{"set_par2_schk", "401 20 242"};
inline constexpr shell::DefaultSetting kLowValueWriteOff{"set_par7_schkor", "401 20 271"};
inline constexpr shell::DefaultSetting kTreasuryExpense{"set_par3_schkor", "401 20 241"};
inline constexpr shell::DefaultSetting kValuableSettlement{"set_par11_schkor", "304 04 000"};
inline constexpr shell::DefaultSetting kBudgetKindSettlement{"set_par12_schkor", "304 06 000"};
inline constexpr shell::DefaultSetting kDepreciationExpense{"2011_sch_amortiz", "401 20 271"};
// The income of an acceptance from the treasury accounts, from working year 2018.
inline constexpr const char* kTreasuryIncome = "401 10 199";
// The depreciation of a 111 6 account is charged to this account whatever the setting says.
inline constexpr const char* kIntangibleRightsExpense = "401 20 226";

using shell::postings::Account;
using shell::postings::Rule;

inline constexpr const char* kAssets = "101, 102, 103, 111";
// The accounts whose items carry depreciation.
inline constexpr const char* kDepreciable = "101, 102, 111";
inline constexpr const char* kRealEstate =
    "101 11, 101 12, 101 13, 101 21, 101 22, 101 23, 101 31, 101 32, 101 33";
inline constexpr const char* kMovable =
    "101 14, 101 15, 101 16, 101 17, 101 18, 101 24, 101 25, 101 26, 101 27, 101 28, 101 34, "
    "101 35, 101 36, 101 37, 101 38";

inline constexpr Account kValuableC{Rule::Converted, kValuableSettlement.value, 'D', "310"};
inline constexpr Account kKindD1{Rule::Settlement, kBudgetKindSettlement.value, 'D', "", '1'};
inline constexpr Account kKindD2{Rule::Settlement, kBudgetKindSettlement.value, 'D', "", '2'};
inline constexpr Account kKindK1{Rule::Settlement, kBudgetKindSettlement.value, 'K', "", '1'};
inline constexpr Account kKindK2{Rule::Settlement, kBudgetKindSettlement.value, 'K', "", '2'};

inline constexpr shell::postings::DefaultPosting kDefaultPostings[] = {
    // Op 2 (kind "41" for the expense accounts 241, 242 and 251, else "43"): the write-off on
    // residual value closes the depreciation against the asset; the transfer on balance value
    // closes it against the expense account.
    {"op 2: write-off or transfer",
     "41",
     {Rule::Fixed, kWriteOffExpense.value},
     {Rule::Decrease},
     kAssets},
    {"op 2: write-off, depreciation", "41", {Rule::Depreciation}, {Rule::Decrease}, kDepreciable},
    {"op 2: transfer, depreciation",
     "41",
     {Rule::Depreciation},
     {Rule::Fixed, kWriteOffExpense.value},
     kDepreciable},
    {"op 7: low-value write-off",
     "43",
     {Rule::Fixed, kLowValueWriteOff.value},
     {Rule::Decrease},
     kAssets},
    {"op 7: low-value write-off, depreciation",
     "43",
     {Rule::Depreciation},
     {Rule::Decrease},
     kDepreciable},
    {"op 8: internal move", "90", {Rule::Increase}, {Rule::Increase}, kAssets},
    // Lease out and back (ops 15, 16): a 111 6 account keeps 310 here.
    {"op 15/16: lease", "90", {Rule::Increase}, {Rule::Decrease}, "101, 102, 103"},
    {"op 15/16: lease", "90", {Rule::WithCode, "310"}, {Rule::WithCode, "410"}, "111"},
    // Op 3: the disposal onto the treasury accounts and their acceptance (all four postings are
    // written, at zero too); op 17 back from them (its acceptance follows each item's directory
    // account and takes the same income account).
    {"op 3: to the treasury, disposal",
     "43",
     {Rule::Fixed, kTreasuryExpense.value},
     {Rule::Decrease},
     kAssets},
    {"op 3: to the treasury, disposal of depreciation",
     "43",
     {Rule::Depreciation},
     {Rule::Fixed, kTreasuryExpense.value},
     kAssets},
    {"op 3: to the treasury, acceptance",
     "43",
     {Rule::Fixed, "108 51 310"},
     {Rule::Fixed, kTreasuryIncome},
     kRealEstate},
    {"op 3: to the treasury, acceptance of depreciation",
     "43",
     {Rule::Fixed, kTreasuryIncome},
     {Rule::Fixed, "104 51 411"},
     kRealEstate},
    {"op 3: to the treasury, acceptance",
     "43",
     {Rule::Fixed, "108 52 310"},
     {Rule::Fixed, kTreasuryIncome},
     kMovable},
    {"op 3: to the treasury, acceptance of depreciation",
     "43",
     {Rule::Fixed, kTreasuryIncome},
     {Rule::Fixed, "104 52 411"},
     kMovable},
    {"op 3: to the treasury, acceptance",
     "43",
     {Rule::Fixed, "108 54 320"},
     {Rule::Fixed, kTreasuryIncome},
     "102"},
    {"op 3: to the treasury, acceptance of depreciation",
     "43",
     {Rule::Fixed, kTreasuryIncome},
     {Rule::Fixed, "104 54 421"},
     "102"},
    {"op 3: to the treasury, acceptance",
     "43",
     {Rule::Fixed, "108 55 330"},
     {Rule::Fixed, kTreasuryIncome},
     "103"},
    {"op 17: from the treasury, disposal",
     "43",
     {Rule::Fixed, kTreasuryExpense.value},
     {Rule::Decrease},
     "108"},
    {"op 17: from the treasury, disposal of depreciation",
     "43",
     {Rule::Depreciation},
     {Rule::Fixed, kTreasuryExpense.value},
     "108 51, 108 52, 108 54, 108 91, 108 92"},
    // Op 18: treasury assets into concession (kind "41").
    {"op 18: concession", "41", {Rule::Fixed, "108 91 310"}, {Rule::Decrease}, "108 51"},
    {"op 18: concession", "41", {Rule::Fixed, "108 92 310"}, {Rule::Decrease}, "108 52"},
    {"op 18: concession", "41", {Rule::Fixed, "108 95 330"}, {Rule::Decrease}, "108 55"},
    {"op 18: concession, depreciation",
     "41",
     {Rule::Depreciation},
     {Rule::Fixed, "104 59 411"},
     "108 51, 108 52"},
    {"op 18: concession, depreciation",
     "41",
     {Rule::Fixed, "104 55 411"},
     {Rule::Fixed, "104 59 411"},
     "108 55"},
    // Op 4: the month's depreciation (kind "43").
    {"op 4: depreciation",
     "43",
     {Rule::Fixed, kDepreciationExpense.value},
     {Rule::Depreciation},
     "101, 102, 111 1, 111 2, 111 3, 111 4, 111 5, 111 7, 111 8, 111 9"},
    {"op 4: depreciation of rights",
     "43",
     {Rule::Fixed, kIntangibleRightsExpense},
     {Rule::Depreciation},
     "111 6"},
    // Op 11, budgetary and autonomous institutions only: through 304 04 310 onto the account of
    // especially valuable property (its group's first digit 2).
    {"op 11: to especially valuable, disposal", "43", kValuableC, {Rule::Decrease}, kAssets, "БА"},
    {"op 11: to especially valuable, disposal of depreciation",
     "43",
     {Rule::Depreciation},
     kValuableC,
     kAssets,
     "БА"},
    {"op 11: to especially valuable, acceptance",
     "43",
     {Rule::ValuableIncrease},
     kValuableC,
     kAssets,
     "БА"},
    {"op 11: to especially valuable, acceptance of depreciation",
     "43",
     kValuableC,
     {Rule::ValuableDepreciation},
     kAssets,
     "БА"},
    // Op 14: through 304 06, the last digit 2 for kind "1" and 1 for any other.
    {"op 14: change of budget kind, disposal", "43", kKindD1, {Rule::Decrease}, kAssets},
    {"op 14: change of budget kind, disposal", "43", kKindD2, {Rule::Decrease}, kAssets},
    {"op 14: change of budget kind, disposal of depreciation",
     "43",
     {Rule::Depreciation},
     kKindK1,
     kAssets},
    {"op 14: change of budget kind, disposal of depreciation",
     "43",
     {Rule::Depreciation},
     kKindK2,
     kAssets},
    {"op 14: change of budget kind, acceptance", "43", {Rule::Increase}, kKindK1, kAssets},
    {"op 14: change of budget kind, acceptance", "43", {Rule::Increase}, kKindK2, kAssets},
    {"op 14: change of budget kind, acceptance of depreciation",
     "43",
     kKindD1,
     {Rule::Depreciation},
     kAssets},
    {"op 14: change of budget kind, acceptance of depreciation",
     "43",
     kKindD2,
     {Rule::Depreciation},
     kAssets},
};

}  // namespace vorn::materials::fixedassets
