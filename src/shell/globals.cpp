#include "shell/globals.h"

#include "shell/cls_error.h"

namespace vorn::shell {

PublicVars pub;
cls_Error oerror(pub);

}  // namespace vorn::shell
