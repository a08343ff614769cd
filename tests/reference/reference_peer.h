#pragma once

// What the second workstations of the reference books' tests share: the answers they give to
// the message boxes and the opening of their session on a data folder.

#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <memory>

namespace vorn::test::referencepeer {

// Answers every box with its default button and keeps what it was shown.
class Answers : public ui::ScriptedUi {
public:
    Answers() {
        onUnexpected = [](const QString&) {};
    }
    // The text of the last box; empty before the first.
    QString last() const { return shown().empty() ? QString() : shown().back().text; }
};

// The session on the database of `folder`, as the program opens it there; none when the
// database does not open.
inline std::unique_ptr<shell::Session> openSession(const QString& folder, ui::Ui& answers,
                                                   const db::OpenOptions& options = {}) {
    auto database = db::Database::open(folder, options);
    if (!database) {
        return nullptr;
    }
    database->setCatalog(&shell::schema::catalog());
    shell::PublicVars vars;
    vars.m_pathdat = folder;
    return std::make_unique<shell::Session>(std::move(database), vars, answers);
}

}  // namespace vorn::test::referencepeer
