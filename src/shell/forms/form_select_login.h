#pragma once

// form_select_login: the user's name from table_logins and a password checked against its
// stored hash. A password found there in the clear (as an outside user editor may write
// it) is accepted once and replaced by its hash.

#include <QString>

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

    form_select_login(db::Database& db, PublicVars& vars, ui::Ui& ui);

    void Init();
    const std::vector<User>& users() const { return users_; }
    int selected() const { return selected_; }  // from 0; -1 for an empty list
    void select(int row);

    // True when the dialog closes with m_kodlogin set.
    bool cmdOk(const QString& typed);
    void cmdCancel();

private:
    db::Database& db_;
    PublicVars& vars_;
    ui::Ui& ui_;
    std::vector<User> users_;
    int selected_ = -1;
};

}  // namespace vorn::shell
