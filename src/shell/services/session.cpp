#include "shell/services/session.h"

#include "shell/services/query_functions.h"

namespace vorn::shell {

Session::Session(std::unique_ptr<db::Database> database, PublicVars vars, ui::Ui& ui,
                 const QDate& today)
    : database_(std::move(database)),
      ui_(ui),
      pub(std::move(vars)),
      oerror(*database_, pub, ui),
      odate(pub, today),
      oadm(*database_, pub, odate, ui),
      oorg(*database_, pub, oadm, odate, ui),
      errors_(*database_, oerror) {
    // The services that report queries call per row; the connection keeps them on a reopen.
    registerQueryFunctions(*database_);
}

}  // namespace vorn::shell
