#include "shell/globals.h"

#include "shell/cls_adm.h"
#include "shell/cls_date.h"
#include "shell/cls_error.h"
#include "shell/cls_org.h"

namespace vorn::shell {

PublicVars pub;
cls_Adm oadm(pub);
cls_Date odate(pub);
cls_Error oerror(pub);
cls_Org oorg(pub);

}  // namespace vorn::shell
