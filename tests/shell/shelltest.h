#pragma once

// What the shell's tests share: a program folder whose dat holds a database brought to the
// catalog, and a session of the program on it for the test's lifetime.

#include "platform/ui/ui.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::test {

class ShellDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        auto fresh = freshDatabase(prog.file("dat"));
        ASSERT_TRUE(fresh);
        fresh->setCatalog(&shell::schema::catalog());
        shell::PublicVars vars;
        shell::cls_Error error(*fresh, vars, ui::installedOne());
        ASSERT_TRUE(shell::start_check(*fresh, error));
        db = fresh.get();
        session = std::make_unique<shell::Session>(std::move(fresh), vars, ui::installedOne());
    }

    ProgramFolder prog;
    std::unique_ptr<shell::Session> session;
    db::Database* db = nullptr;  // the session's
};

}  // namespace vorn::test
