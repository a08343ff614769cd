#pragma once

// The accounts that the documents of material movement post by default: the internal move
// entered by hand (kind "90"), the posting of a menu-requisition (kind "43") and the fuel a
// waybill writes off (the same kind, its own credit account). The forms of
// the subsystem take their defaults from here; the delivered pairs of accounts hold every
// pair these give for each kind of institution (tests/documents/test_default_postings.cpp).

#include "shell/services/default_postings.h"
#include "shell/services/default_setting.h"

namespace vorn::materials::movement {

// The expense account of a menu-requisition's food products, per organisation and year.
inline constexpr shell::DefaultSetting kMenuWriteOffAccount{"sch_10502_spisanie", "401 20 272"};
// The food-products account it credits, from working year 2019.
inline constexpr const char* kMenuFoodAccount = "105 32 442";
// The fuel account that a waybill's write-off credits, from working year 2019.
inline constexpr const char* kFuelAccount = "105 33 443";

using shell::postings::Account;
using shell::postings::Rule;

inline constexpr shell::postings::DefaultPosting kDefaultPostings[] = {
    // An internal move carries the first two accounts of the chosen group of non-financial
    // assets: those of the chart with a KOSGU part, in code order.
    {"internal move",
     "90",
     {Rule::GroupFirst},
     {Rule::GroupSecond},
     "101, 102, 103, 105, 106, 107, 108, 111"},
    {"menu-requisition",
     "43",
     {Rule::Fixed, kMenuWriteOffAccount.value},
     {Rule::Fixed, kMenuFoodAccount}},
    {"waybill fuel write-off",
     "43",
     {Rule::Fixed, kMenuWriteOffAccount.value},
     {Rule::Fixed, kFuelAccount}},
};

}  // namespace vorn::materials::movement
