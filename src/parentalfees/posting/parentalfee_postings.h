#pragma once

// The accounts of the postings of parental fees, per organisation under the keys "РП_" + the
// posting ("Н" accrual and write-off, "Вк" cash desk, "Вб" bank, "Вп" food) + the side; the
// posting forms take their defaults from here, and the delivered pairs hold every pair these
// give (tests/documents/test_default_postings.cpp).

#include "shell/services/default_postings.h"
#include "shell/services/default_setting.h"

#include <array>

namespace vorn::parentalfees {

inline constexpr shell::DefaultSetting kAccrualDebit{"РП_Н_Д", "205 81 560"};
inline constexpr shell::DefaultSetting kAccrualCredit{"РП_Н_К", "401 10 180"};
inline constexpr shell::DefaultSetting kCashDebit{"РП_Вк_Д", "201 34 510"};
inline constexpr shell::DefaultSetting kCashCredit{"РП_Вк_К", "205 81 660"};
inline constexpr shell::DefaultSetting kBankDebit{"РП_Вб_Д", "201 11 510"};
inline constexpr shell::DefaultSetting kBankCredit{"РП_Вб_К", "205 81 660"};
inline constexpr shell::DefaultSetting kFoodDebit{"РП_Вп_Д", "105 32 340"};
inline constexpr shell::DefaultSetting kFoodCredit{"РП_Вп_К", "205 81 660"};

// The six keys of a posting's account panel, in the order of its fields: debit account,
// credit account, debit code kind, debit code, credit code kind, credit code.
using PanelKeys = std::array<shell::DefaultSetting, 6>;

inline constexpr PanelKeys kAccrualKeys = {{kAccrualDebit,
                                            kAccrualCredit,
                                            {"РП_Н_Д_Ан_Тип", "Д"},
                                            {"РП_Н_Д_Ан", "000 3 03 02030 03 0000 180"},
                                            {"РП_Н_К_Ан_Тип", "Д"},
                                            {"РП_Н_К_Ан", "000 3 03 02030 03 0000 180"}}};
inline constexpr PanelKeys kCashKeys = {{kCashDebit,
                                         kCashCredit,
                                         {"РП_Вк_Д_Ан_Тип", "И"},
                                         {"РП_Вк_Д_Ан", "000 08 02 01 00 03 0000 510"},
                                         {"РП_Вк_К_Ан_Тип", "Д"},
                                         {"РП_Вк_К_Ан", "000 3 03 02030 03 1000 180"}}};
inline constexpr PanelKeys kBankKeys = {{kBankDebit,
                                         kBankCredit,
                                         {"РП_Вб_Д_Ан_Тип", "И"},
                                         {"РП_Вб_Д_Ан", "000 08 02 01 00 03 0000 510"},
                                         {"РП_Вб_К_Ан_Тип", "Д"},
                                         {"РП_Вб_К_Ан", "000 3 03 02030 03 1000 180"}}};
inline constexpr PanelKeys kFoodKeys = {{kFoodDebit,
                                         kFoodCredit,
                                         {"РП_Вп_Д_Ан_Тип", ""},
                                         {"РП_Вп_Д_Ан", ""},
                                         {"РП_Вп_К_Ан_Тип", "Д"},
                                         {"РП_Вп_К_Ан", "000 3 03 02030 03 1000 180"}}};

// The type of means of each posting, per organisation ("0" none).
inline constexpr shell::DefaultSetting kAccrualMeans{"rodpl_nachisl_means", "0"};
inline constexpr shell::DefaultSetting kPaymentMeans{"rodpl_viplata_means", "0"};

using shell::postings::Rule;

inline constexpr shell::postings::DefaultPosting kDefaultPostings[] = {
    // A write-off against the budget posts the accrual's accounts with a negative amount.
    {"accrual and write-off",
     "38",
     {Rule::Fixed, kAccrualDebit.value},
     {Rule::Fixed, kAccrualCredit.value}},
    {"payment at the cash desk",
     "01",
     {Rule::Fixed, kCashDebit.value},
     {Rule::Fixed, kCashCredit.value}},
    {"payment to the bank",
     "21",
     {Rule::Fixed, kBankDebit.value},
     {Rule::Fixed, kBankCredit.value}},
    {"payment in food", "38", {Rule::Fixed, kFoodDebit.value}, {Rule::Fixed, kFoodCredit.value}},
};

}  // namespace vorn::parentalfees
