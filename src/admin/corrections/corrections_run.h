#pragma once

// What the one-off corrections of the administration window share: the run of a correction's
// statements in the guard of whole-database changes (refused while another workstation is in,
// one transaction, the closing message after the commit), and the message of a failure, after
// which nothing of the correction stays.

#include <QString>

#include <functional>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}
namespace vorn::admin {
class BulkChange;
}

namespace vorn::admin::corrections {

// The statements of `work` in one guarded transaction; its closing message once kept. False
// when refused, when `work` gave up (it has told the user: nothing more is said) or failed
// (the failure is told as "error №: ... message: ... !!!"); nothing of it stays then.
enum class Work { Done, Failed, Stopped };
bool runGuarded(shell::Session& session, const std::function<Work(BulkChange&)>& work,
                const QString& closing);

// "error №: <n> message: <text> !!!" under " Error !" with the stop icon.
void tellFailure(shell::Session& session, int number, const QString& message);

}  // namespace vorn::admin::corrections
