#pragma once

// What the shell's tests share: a program folder whose dat holds a database brought to the
// catalog, installed as the program's current one for the test's lifetime.

#include "shell/services/cls_error.h"
#include "shell/services/globals.h"
#include "shell/schema/schema.h"
#include "shell/maintenance/start_check.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::test {

class ShellDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        shell::pub = shell::PublicVars{};
        db = freshDatabase(prog.file("dat"));
        ASSERT_TRUE(db);
        db->setCatalog(&shell::schema::catalog());
        shell::cls_Error error(shell::pub);
        ASSERT_TRUE(shell::start_check(*db, error));
        shell::pub.database = db.get();
    }
    void TearDown() override { shell::pub.database = nullptr; }

    ProgramFolder prog;
    std::unique_ptr<db::Database> db;
};

}  // namespace vorn::test
