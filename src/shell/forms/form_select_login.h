#pragma once

// form_select_login: the user's name from table_logins and a password checked against its
// stored hash. A password found there in the clear (as an outside user editor may write
// it) is accepted once and replaced by its hash. After a few wrong passwords in a row each
// further try has to wait, longer each time, so that passwords cannot be tried at speed. The
// count of wrong passwords lives with the user in table_logins: a new start, or another
// workstation, goes on with the same wait; a right password clears it. A database of an
// earlier build has no such count until the start brings it up to date, after the login:
// the dialog then counts in memory, for this start alone.

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::shell {

struct PublicVars;

class form_select_login {
public:
    struct User {
        QString kod;
        int c_tab = 0;
    };

    using Clock = std::chrono::steady_clock;

    // Wrong passwords in a row that cost nothing; the refusal after them makes the next try
    // wait kFirstWait, and each further one doubles the wait up to kLongestWait.
    static constexpr int kFreeTries = 3;
    static constexpr std::chrono::seconds kFirstWait{2};
    static constexpr std::chrono::seconds kLongestWait{60};

    form_select_login(db::Database& db, PublicVars& vars, ui::Ui& ui);

    // Times the wait; a steady clock, so that setting the computer's time neither ends nor
    // lengthens it.
    std::function<Clock::time_point()> clock = [] { return Clock::now(); };
    // Dates the refusals that are stored, from which a later start reckons what is left of
    // the wait.
    std::function<QDateTime()> wallClock = [] { return QDateTime::currentDateTime(); };

    void Init();
    const std::vector<User>& users() const { return users_; }
    int selected() const { return selected_; }  // from 0; -1 for an empty list
    void select(int row);

    // How long the next try must still wait; zero when it may go now.
    std::chrono::milliseconds waitLeft() const;

    // True when the dialog closes with m_kodlogin set. A try during the wait is refused
    // without looking at the password (and without a message: the dialog shows the wait).
    bool cmdOk(const QString& typed);
    void cmdCancel();

private:
    db::Database& db_;
    PublicVars& vars_;
    ui::Ui& ui_;
    // The wait that the stored refusals of the selected user leave.
    void loadWait();
    static std::chrono::seconds waitAfter(int refusals);

    std::vector<User> users_;
    int selected_ = -1;
    Clock::time_point notBefore_{};
    // Whether table_logins keeps the count; without it, each user's refusals and the end of
    // his wait in this dialog.
    bool countStored_ = true;
    struct Refusals {
        int count = 0;
        Clock::time_point notBefore{};
    };
    std::map<int, Refusals> refusals_;
};

}  // namespace vorn::shell
