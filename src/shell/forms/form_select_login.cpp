/*
 * Checks a user's password and makes repeated wrong ones wait. Init reads the users, preselects
 * the one remembered in the login_def row and works out his wait; select does the same for another
 * user. cmdOk refuses while waitLeft is above zero, then either logs the user in and remembers the
 * name, or counts the refusal and sets a new wait. The wait in force is notBefore_, a steady clock
 * time that belongs to the selected user, so it is reloaded whenever the selection changes.
 */
#include "shell/forms/form_select_login.h"
#include "platform/text.h"

#include "platform/db/database.h"
#include "platform/password/password.h"
#include "platform/ui/ui.h"
#include "shell/services/local_settings.h"
#include "shell/services/public_vars.h"

#include <algorithm>

namespace vorn::shell {
namespace {

const QString kLoginDef = QStringLiteral("login_def");

// The workstation's login_def rows, read and written in the table itself.
struct LoginDef {
    bool found = false;
    QString value;
};

// Names are compared without trailing blanks, and the first matching row wins. A table that cannot
// be read gives the same answer as a missing row: found is false.
LoginDef readLoginDef(db::Database& db) {
    local_settings::Access table(local_settings::reporterFor(db), {}, false);
    auto rows = table.ok() ? table.rows() : std::nullopt;
    for (const auto& [name, value] : rows ? *rows : std::vector<std::pair<QString, QString>>{}) {
        if (text::rightTrimmed(name) == kLoginDef) {
            return {true, text::rightTrimmed(value)};
        }
    }
    return {};
}

void writeLoginDef(db::Database& db, const QString& name, bool append) {
    local_settings::Access table(local_settings::reporterFor(db), {}, true);
    if (!table.ok()) {
        return;
    }
    if (append) {
        table.append(kLoginDef, name);
    } else {
        table.update([](const QString& n) { return text::rightTrimmed(n) == kLoginDef; }, name);
    }
}

}  // namespace

form_select_login::form_select_login(db::Database& db, PublicVars& vars, ui::Ui& ui)
    : db_(db), vars_(vars), ui_(ui) {}

void form_select_login::Init() {
    LoginDef def = readLoginDef(db_);
    if (!def.found) {
        // An empty row is added now, so that the update after a login has a row to change.
        writeLoginDef(db_, {}, true);
    }
    const QStringList columns = db_.columnsOf(QStringLiteral("table_logins"));
    const auto has = [&columns](const char* name) {
        return columns.contains(QLatin1String(name), Qt::CaseInsensitive);
    };
    // Both columns are needed: the count gives the length of the wait, the time its start.
    countStored_ = has("fail_count") && has("fail_time");
    refusals_.clear();
    users_.clear();
    selected_ = -1;
    if (auto rows = db_.query(u"SELECT c_tab, kod FROM table_logins ORDER BY rowid")) {
        for (const auto& r : *rows) {
            users_.push_back({text::rightTrimmed(r["kod"].text()), int(r["c_tab"].integer())});
        }
    }
    // There is no break, so among users of the same name the last one is selected. Without a match
    // the first user is taken.
    for (size_t i = 0; i < users_.size(); ++i) {
        if (users_[i].kod == def.value) {
            selected_ = int(i);
        }
    }
    if (selected_ < 0 && !users_.empty()) {
        selected_ = 0;
    }
    loadWait();
}

void form_select_login::select(int row) {
    if (row >= 0 && row < int(users_.size())) {
        selected_ = row;
        loadWait();
    }
}

// With kFreeTries at 3, refusals 0 to 2 give no wait, 3 gives 2 s, 4 gives 4 s, 7 gives 32 s, and
// 8 would give 64 s but is cut to 60.
std::chrono::seconds form_select_login::waitAfter(int refusals) {
    if (refusals < kFreeTries) {
        return std::chrono::seconds::zero();
    }
    // The doubling stops at the longest wait long before the shift could overflow.
    const int doublings = std::min(refusals - kFreeTries, 16);
    return std::min<std::chrono::seconds>(kFirstWait * (1 << doublings), kLongestWait);
}

// Turns the stored wall clock date into a steady clock deadline. With 5 refusals the wait is 8 s;
// if the last was 3 s ago, notBefore_ becomes now plus 5 s. No count, an empty or unreadable date,
// or a wait already over leaves notBefore_ at its zero value, which means no wait.
void form_select_login::loadWait() {
    notBefore_ = {};
    if (selected_ < 0) {
        return;
    }
    if (!countStored_) {
        notBefore_ = refusals_[users_[selected_].c_tab].notBefore;
        return;
    }
    auto row = db_.query(u"SELECT fail_count, fail_time FROM table_logins WHERE c_tab = ?",
                         {users_[selected_].c_tab});
    if (!row || row->empty()) {
        return;
    }
    const auto wait = waitAfter(int((*row)[0][0].integer()));
    const QDateTime last =
        QDateTime::fromString((*row)[0][1].text(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (wait.count() == 0 || !last.isValid()) {
        return;
    }
    // A clock set back makes the refusal lie ahead: the wait is then whole, never longer.
    const auto passed = std::chrono::seconds(std::max<qint64>(0, last.secsTo(wallClock())));
    if (passed < wait) {
        notBefore_ = clock() + (wait - passed);
    }
}

std::chrono::milliseconds form_select_login::waitLeft() const {
    // Rounded up, so that a rest of 0.4 ms counts as 1 ms and cmdOk still refuses; rounding down
    // would let the try through early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(notBefore_ - clock());
    return std::max(left, std::chrono::milliseconds::zero());
}

bool form_select_login::cmdOk(const QString& typed) {
    if (waitLeft() > std::chrono::milliseconds::zero()) {
        return false;
    }
    const QString pass = text::rightTrimmed(typed);
    if (selected_ >= 0) {
        const QString name = users_[selected_].kod;
        auto rows = db_.query(u"SELECT c_tab, kod, pas FROM table_logins ORDER BY rowid");
        for (const auto& r : rows ? *rows : db::Rows{}) {
            const QString stored = text::rightTrimmed(r["pas"].text());
            // Users may share a name, so each row with the selected name is tried, and the
            // password decides which c_tab logs in.
            if (text::rightTrimmed(r["kod"].text()) != name || !password::matches(pass, stored)) {
                continue;
            }
            const int user = int(r["c_tab"].integer());
            // Only a password that has just matched is rewritten, so the hash is made from the
            // text the user knows.
            if (!password::isHash(stored)) {
                db_.exec(u"UPDATE table_logins SET pas = ? WHERE c_tab = ?",
                         {password::hash(pass), user});
            }
            vars_.m_kodlogin = user;
            writeLoginDef(db_, name, false);
            if (countStored_) {
                // Clears the count of the selected entry, the same c_tab that the refusals below
                // are added to.
                db_.exec(u"UPDATE table_logins SET fail_count = 0, fail_time = '' WHERE c_tab = ?",
                         {users_[selected_].c_tab});
            }
            return true;
        }
    }
    ui_.messageBox(QStringLiteral("Неверный пароль"), ui::kIconStop, QStringLiteral(" Ошибка"));
    if (selected_ >= 0 && !countStored_) {
        Refusals& r = refusals_[users_[selected_].c_tab];
        if (const auto wait = waitAfter(++r.count); wait.count() > 0) {
            // Kept in the map as well, so that loadWait finds the deadline again when the user
            // selects another name and comes back.
            notBefore_ = r.notBefore = clock() + wait;
        }
    } else if (selected_ >= 0) {
        // Counted in the database, in one statement, so that two workstations trying the same
        // name both add to it; dated from the answer, so that reading the message is no gain.
        const int user = users_[selected_].c_tab;
        db_.exec(
            u"UPDATE table_logins SET fail_count = fail_count + 1, fail_time = ? WHERE c_tab = ?",
            {wallClock().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), user});
        // Read back rather than reckoned here, since another workstation may have added to the
        // count in the meantime.
        auto count = db_.scalar(u"SELECT fail_count FROM table_logins WHERE c_tab = ?", {user});
        const auto wait = waitAfter(count ? int(count->integer()) : 0);
        if (wait.count() > 0) {
            notBefore_ = clock() + wait;
        }
    }
    return false;
}

void form_select_login::cmdCancel() {
    // Zero stands for no user logged in.
    vars_.m_kodlogin = 0;
}

}  // namespace vorn::shell
