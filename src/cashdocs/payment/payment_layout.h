#pragma once

// report_viddok_platpor: the payment order drawn as the bank's form 0401060 from the print
// values of the window.

#include "platform/report/form_layout.h"

namespace vorn::cashdocs {

report::form::Layout report_viddok_platpor();

}  // namespace vorn::cashdocs
