/*
 * Defines one shared `pub` and the four services constructed from it, so `pub` must be defined
 * first.
 */
#include "shell/services/globals.h"

#include "shell/services/cls_adm.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_error.h"
#include "shell/services/cls_org.h"

namespace vorn::shell {

PublicVars pub;
cls_Adm oadm(pub);
cls_Date odate(pub);
cls_Error oerror(pub);
cls_Org oorg(pub);

}  // namespace vorn::shell
