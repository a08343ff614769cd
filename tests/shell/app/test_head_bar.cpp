#include "shell/app/head_bar.h"

#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/public_vars.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace vorn;
using namespace vorn::shell;

class HeadBar : public test::ShellDatabase {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShellDatabase::SetUp());
        bar.emplace(*db, session->pub, ui::installedOne());
        for (const char* name : {"МБДОУ № 1", "МБДОУ № 2"}) {
            ASSERT_TRUE(db->insert(u"konfigb", {{"organ", name}}));
        }
        bar->fillValues = [this] { ++filled; };
        bar->orgrefresh = [this] { ++refreshed; };
    }

    std::optional<head_bar> bar;
    int filled = 0, refreshed = 0;
};

TEST_F(HeadBar, TheFirstOrganisationIsCurrentAndAChoiceRefreshesTheForms) {
    bar->load();
    ASSERT_EQ(bar->organisations().size(), 2u);
    EXPECT_EQ(session->pub.m_kodorg, 1);
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(bar->chooseOrganisation(2));
    EXPECT_EQ(session->pub.m_kodorg, 2);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(bar->chooseOrganisation(7));  // not listed
    EXPECT_EQ(session->pub.m_kodorg, 2);
}

TEST_F(HeadBar, AStartTakesTheOrganisationMarkedForUseByDefault) {
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET fl_def = ? WHERE c_tab = 2", {true}));
    bar->load();
    EXPECT_EQ(session->pub.m_kodorg, 2);
    // A current organisation stays whatever is marked.
    ASSERT_TRUE(bar->chooseOrganisation(2));
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET fl_def = (c_tab = 1)"));
    bar->load();
    EXPECT_EQ(session->pub.m_kodorg, 2);
}

TEST_F(HeadBar, TheMarkingDialogOpensOnlyWhenGivenAndWhileTheBarIsFree) {
    bar->load();
    EXPECT_FALSE(bar->markOrganisations());
    int opened = 0;
    bar->openMarking = [&] { ++opened; };
    bar->setEnabled(false);
    EXPECT_FALSE(bar->markOrganisations());
    bar->setEnabled(true);
    EXPECT_TRUE(bar->markOrganisations());
    EXPECT_EQ(opened, 1);
    // Choosing the marked mode opens it first; the other modes do not.
    EXPECT_TRUE(bar->chooseConsolidation(head_bar::kMarked));
    EXPECT_TRUE(bar->chooseConsolidation(head_bar::kAll));
    EXPECT_EQ(opened, 2);
}

TEST_F(HeadBar, ALockedBarChangesNeitherOrganisationNorDate) {
    bar->load();
    bool asked = false;
    bar->changeDate = [&] {
        asked = true;
        return true;
    };
    bar->setEnabled(false);
    EXPECT_FALSE(bar->chooseOrganisation(2));
    EXPECT_FALSE(bar->cmddate());
    EXPECT_FALSE(asked);
    EXPECT_EQ(session->pub.m_kodorg, 1);
    bar->setEnabled(true);
    EXPECT_TRUE(bar->cmddate());
    EXPECT_TRUE(asked);
    EXPECT_EQ(refreshed, 1);
    bar->changeDate = [] { return false; };  // cancelled: nothing to refresh
    EXPECT_FALSE(bar->cmddate());
    EXPECT_EQ(refreshed, 1);
}

TEST_F(HeadBar, RefreshAfterEditingKeepsTheGivenOrganisation) {
    bar->load();
    ASSERT_TRUE(db->insert(u"konfigb", {{"organ", "ЦБ"}}));
    bar->refresh_org(3);
    EXPECT_EQ(bar->organisations().size(), 3u);
    EXPECT_EQ(session->pub.m_kodorg, 3);
    db->exec(u"DELETE FROM konfigb");
    bar->refresh_org(3);
    EXPECT_EQ(session->pub.m_kodorg, 0);
}

// The organisations list hands back the organisation under its cursor: another one than the
// one at work refreshes the open forms, with its requisites loaded first; the same one (its
// card edited) loads its requisites again and leaves the forms as they are.
TEST_F(HeadBar, RefreshToAnotherOrganisationRefreshesTheOpenForms) {
    bar->load();
    ASSERT_EQ(session->pub.m_kodorg, 1);
    std::vector<int> seen;
    bar->orgrefresh = [&] {
        ++refreshed;
        seen.push_back(session->pub.m_kodorg);
    };
    const int loaded = filled;
    bar->refresh_org(1);
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(filled, loaded + 1);
    bar->refresh_org(2);
    EXPECT_EQ(session->pub.m_kodorg, 2);
    EXPECT_EQ(filled, loaded + 2);
    EXPECT_EQ(seen, std::vector<int>{2});
    // The organisation at work deleted in the list: the first one left becomes current.
    ASSERT_TRUE(db->exec(u"DELETE FROM konfigb WHERE c_tab = 2"));
    bar->refresh_org(2);
    EXPECT_EQ(session->pub.m_kodorg, 1);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST_F(HeadBar, AnOrganisationWithoutItsShortNameIsNamedByItsFullName) {
    ASSERT_TRUE(db->insert(u"konfigb", {{"organfull", "МБОУ Школа № 3"}}));
    bar->load();
    ASSERT_EQ(bar->organisations().size(), 3u);
    EXPECT_EQ(bar->organisations()[0].organ, QStringLiteral("МБДОУ № 1"));
    EXPECT_EQ(bar->organisations()[2].organ, QStringLiteral("МБОУ Школа № 3"));
}

TEST_F(HeadBar, TheFirstLoadChoosesTheCurrentOrganisationAndEveryChoiceIsPassedOn) {
    std::vector<int> modes;
    bar->setConsolidate = [&](int mode) { modes.push_back(mode); };
    EXPECT_EQ(bar->consolidation(), 0);
    bar->load();
    EXPECT_EQ(bar->consolidation(), head_bar::kCurrent);
    EXPECT_TRUE(bar->chooseConsolidation(head_bar::kMarked));
    bar->refresh_org(2);  // a reload keeps the user's choice
    EXPECT_EQ(bar->consolidation(), head_bar::kMarked);
    EXPECT_EQ(refreshed, 1);  // organisation 2 is at work now
    refreshed = 0;
    for (int wrong : {0, 4, -1}) {
        EXPECT_FALSE(bar->chooseConsolidation(wrong)) << wrong;
    }
    bar->setEnabled(false);
    EXPECT_FALSE(bar->chooseConsolidation(head_bar::kAll));
    EXPECT_EQ(modes, (std::vector<int>{1, 3}));
    EXPECT_EQ(refreshed, 0);  // only the organisation and the date refresh the forms
}

TEST_F(HeadBar, ATypedDateIsConfirmedOnlyWhenItIsADateAndANewOne) {
    test::ScriptedAnswers answers;
    bar->load();
    bar->setDate(QDate(2024, 3, 15));
    std::vector<QDate> applied;
    bool accept = true;
    bar->applyDate = [&](const QDate& d) {
        applied.push_back(d);
        if (accept) {
            bar->setDate(d);
        }
        return accept;
    };
    answers.expect("Такой даты нет: 31.02.2024");
    EXPECT_FALSE(bar->enterDate("31.02.2024"));
    answers.expect("Такой даты нет: 00.00.0000");
    EXPECT_FALSE(bar->enterDate("00.00.0000"));
    EXPECT_TRUE(bar->enterDate("15.03.24"));  // the working date already: nothing to do
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(bar->enterDate("29.02.2024"));
    EXPECT_EQ(bar->date(), QDate(2024, 2, 29));
    EXPECT_EQ(refreshed, 1);
    accept = false;  // the confirmation refused it (another year not wanted)
    EXPECT_FALSE(bar->enterDate("10.01.2023"));
    EXPECT_EQ(bar->date(), QDate(2024, 2, 29));
    EXPECT_EQ(refreshed, 1);
    bar->setEnabled(false);
    EXPECT_FALSE(bar->enterDate("01.03.2024"));
    EXPECT_EQ(applied, (std::vector<QDate>{QDate(2024, 2, 29), QDate(2023, 1, 10)}));
}

// The box reads the organisations again before it is used: one added by another workstation
// is listed; the current one stays with nothing set going; a current one removed meanwhile
// gives way as at a start.
TEST_F(HeadBar, ARereadListsWhatAnotherWorkstationAddedAndKeepsTheCurrentOne) {
    bar->load();
    ASSERT_TRUE(bar->chooseOrganisation(2));
    const int filledBefore = filled;
    ASSERT_TRUE(db->insert(u"konfigb", {{"organ", "МБДОУ № 3"}}));
    bar->reread();
    ASSERT_EQ(bar->organisations().size(), 3u);
    EXPECT_EQ(bar->organisations()[2].organ, "МБДОУ № 3");
    EXPECT_EQ(session->pub.m_kodorg, 2);
    EXPECT_EQ(filled, filledBefore);
    const int refreshedBefore = refreshed;
    ASSERT_TRUE(db->exec(u"DELETE FROM konfigb WHERE c_tab = 2"));
    bar->reread();
    EXPECT_EQ(bar->organisations().size(), 2u);
    EXPECT_EQ(session->pub.m_kodorg, 1);
    EXPECT_EQ(filled, filledBefore + 1);
    // The open forms follow the organisation that took the removed one's place.
    EXPECT_EQ(refreshed, refreshedBefore + 1);
}
