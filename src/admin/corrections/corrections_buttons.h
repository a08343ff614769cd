#pragma once

// The one-off corrections of the administration window, registered as its tools: the
// account-group replacements, the 2017 income postings, the correspondences of the corrections
// of errors, the numbers of the fixed assets, and the merge and grouping of materials.

#include "admin/checks/checks_routine.h"

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::admin::corrections {

// The group buttons take the window's "only the current organisation" as their argument; the
// split shows its check tables through `show` (none shown without it).
void registerButtons(shell::FormRegistry& forms, shell::Session& session,
                     ShowResult show = {});

}  // namespace vorn::admin::corrections
