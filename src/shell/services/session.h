#pragma once

// One run of the program on one database: the start-up makes it once the database is open.
// It owns the connection, the public variables and the service objects, under the names the
// whole system calls them by; forms and services are given what they use from it.

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_adm.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_error.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"

#include <memory>

namespace vorn::shell {

class Session {
public:
    // The database must be open. `vars` are the public variables as the start-up has
    // filled them so far (the data folder, the workstation); the working date starts today.
    Session(std::unique_ptr<db::Database> database, PublicVars vars, ui::Ui& ui,
            const QDate& today = QDate::currentDate());
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    db::Database& database() { return *database_; }
    ui::Ui& ui() { return ui_; }

private:
    std::unique_ptr<db::Database> database_;
    ui::Ui& ui_;

public:
    PublicVars pub;
    cls_Error oerror;
    cls_Date odate;
    cls_Adm oadm;
    cls_Org oorg;

private:
    // Every failed statement of the run reaches oerror, which shows it.
    ErrorHandlerScope errors_;
};

}  // namespace vorn::shell
