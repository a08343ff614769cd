// The register of a period over a list its host keeps: which record is current after the
// commands that read the list again.

#include "ui/grids/period_register_ui.h"

#include "platform/ui/ui.h"
#include "support/testsupport.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vorn;
using namespace vorn::grids;

namespace {

class PeriodRegister : public ::testing::Test {
protected:
    void SetUp() override {
        // A question or message that the test has not announced with expect fails it and prints
        // the text.
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    }
    // Records 10, 20 and 30, all dated within the year.
    RegisterActions actions() {
        // The fixture plays the host. The callbacks capture it and read keys and added when they
        // are called, so a test can change either one after the window is built.
        RegisterActions a;
        a.rows = [this](const QDate&, const QDate&) {
            std::vector<RegisterRow> out;
            for (std::int64_t key : keys) {
                out.push_back({key, {QString::number(key)}});
            }
            return out;
        };
        // Zero stands for an entry given up: nothing is appended and 0 goes back to the window. A
        // positive key is appended first, so the list read after the add already holds it.
        a.add = [this] {
            if (added > 0) {
                keys.push_back(added);
            }
            return added;
        };
        a.edit = [](std::int64_t) { return std::int64_t(0); };
        a.deleteQuestion = [](const RegisterRow& row) {
            return QStringLiteral("Удалить № %1 ?").arg(row.key);
        };
        a.remove = [this](std::int64_t key) {
            keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
        };
        a.print = [](std::int64_t) {};
        return a;
    }
    // The position in keys serves as the grid row because rows hands the records out in that
    // order. A failed ASSERT_NE leaves only this helper, not the test that called it.
    void goTo(PeriodRegisterWindow& w, std::int64_t key) {
        const auto at = std::find(keys.begin(), keys.end(), key);
        ASSERT_NE(at, keys.end());
        w.grid->setCurrentCell(int(at - keys.begin()), 0);
    }

    std::vector<std::int64_t> keys{10, 20, 30};
    std::int64_t added = 0;
    test::ScriptedAnswers answers;
};

TEST_F(PeriodRegister, AnAddGivenUpStaysOnTheRecordAndOneSavedBecomesCurrent) {
    PeriodRegisterWindow w(QStringLiteral("Реестр"), {{QStringLiteral("№")}, {}, {}}, 2024, answers,
                           actions());
    goTo(w, 20);
    w.add();
    EXPECT_EQ(w.currentKey(), 20);
    // The host's list becomes 10, 20, 30, 40, and the window has to move from 20 to the new key.
    added = 40;
    w.add();
    EXPECT_EQ(w.currentKey(), 40);
}

TEST_F(PeriodRegister, ADeleteLeavesTheNeighbourOfTheDeletedRecordCurrent) {
    struct Case {
        std::int64_t deleted;
        std::int64_t current;  // 0: none
    };
    // The middle one, the last one, then the last one left.
    for (const Case c : {Case{20, 30}, Case{30, 10}, Case{10, 0}}) {
        // The cases share keys and depend on their order: deleting 20 leaves 10 and 30, deleting
        // 30 leaves 10, and deleting 10 leaves an empty list with current key 0.
        SCOPED_TRACE(c.deleted);
        PeriodRegisterWindow w(QStringLiteral("Реестр"), {{QStringLiteral("№")}, {}, {}}, 2024,
                               answers, actions());
        goTo(w, c.deleted);
        // The answer has to be in place before remove, which asks the question while it runs.
        answers.expect(QStringLiteral("Удалить № %1 ?").arg(c.deleted), ui::kAnswerYes);
        w.remove();
        EXPECT_EQ(std::count(keys.begin(), keys.end(), c.deleted), 0);
        EXPECT_EQ(w.currentKey(), c.current);
        EXPECT_EQ(w.grid->rowCount(), int(keys.size()));
    }
}

}  // namespace
