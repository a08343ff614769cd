#include "admin/exclusive_test.h"
#include "admin/maintenance_frame.h"
#include "admin_test.h"

namespace vorn::admin {
namespace {

class Frame : public test::AdminTest {};

TEST_F(Frame, AnErrorIsShownOnlyWhileTheSwitchHoldsAtItsMomentAndTheActionGoesOn) {
    const QString structure = shell::cls_Error::textFor(1806);
    {
        MaintenanceFrame frame(*db, session->oerror);
        EXPECT_FALSE(db->exec(u"UPDATE no_such_table SET x = 1"));
        EXPECT_TRUE(frame.failed());  // recorded, not shown
        frame.clearFlag();
        EXPECT_FALSE(frame.failed());
        frame.l_flag_ErrorBox = true;
        answers.expect(structure.left(40));
        EXPECT_FALSE(db->exec(u"UPDATE no_such_table SET x = 2"));
        EXPECT_TRUE(frame.failed());
        // The statement after a failed one runs.
        EXPECT_TRUE(db->exec(u"UPDATE admin SET parameter = parameter"));
    }
    EXPECT_FALSE(session->oerror.GetFlag());
    {
        // An action that shows every error from its start.
        MaintenanceFrame frame(*db, session->oerror, true);
        answers.expect(structure.left(40));
        db->exec(u"UPDATE no_such_table SET x = 3");
    }
    {
        QuietFrame quiet(*db, session->oerror);
        db->exec(u"UPDATE no_such_table SET x = 4");
        EXPECT_TRUE(session->oerror.GetFlag());
    }
    // Afterwards the session's own handler shows errors again.
    answers.expect(structure.left(40));
    db->exec(u"UPDATE no_such_table SET x = 5");
}

TEST_F(Frame, TheExclusiveUseTestHoldsTheDatabaseUntilItIsGivenBack) {
    {
        ExclusiveUseTest alone(*db, session->oerror, session->ui());
        ASSERT_TRUE(alone);
        EXPECT_TRUE(db->isExclusive());
        alone.giveBack();
        EXPECT_FALSE(db->isExclusive());
    }
    EXPECT_FALSE(db->isExclusive());
}

}  // namespace
}  // namespace vorn::admin
