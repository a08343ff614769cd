// The journal's copy command: what it hands the copy dialog, and the editor on the copy.

#include "documents/journal_copy.h"
#include "journal_fixture.h"
#include "shell/services/cls_document.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

// Fixture that runs the copy command with its dialog and the editor replaced by recorders: the
// dialog's input goes to given, the counters sent to the editor go to edited. No window opens and
// no copy is made; copyTo plays the dialog's result.
class JournalCopyTest : public test::JournalDatabase {
protected:
    void set(const char* key, const char* value) {
        // The old row goes first, so the key is left with a single value; trim also finds a code
        // stored with padding.
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE trim(kod) = ?", {QString::fromLatin1(key)}));
        session->oadm.InsertParameter(QString::fromLatin1(key), QString::fromLatin1(value));
    }

    // What the dialog was given.
    struct Given {
        std::int64_t counter = 0;
        QDate datdok;
        QString koddok, numdok, soder, rsch;
    };

    // Kept in the fixture because the copy command is built on a reference to it. A further call
    // of command() replaces it, so the earlier command must no longer be used then.
    std::unique_ptr<form_enterdoc_new> j = nullptr;
    std::vector<Given> given;
    std::vector<std::int64_t> edited;
    // 0 stands for a dialog closed without a copy. It is read when the dialog is called, so a test
    // may set it before or after command().
    std::int64_t copyTo = 0;  // what the dialog answers

    std::unique_ptr<JournalCopy> command() {
        j = journal();
        j->editor = [this](std::int64_t counter) {
            edited.push_back(counter);
            // Spelled out so that the lambda returns the 64-bit type and not int.
            return std::int64_t(0);
        };
        auto c = std::make_unique<JournalCopy>(*session, *j);
        c->copyDialog = [this](const shell::cls_Document& d) {
            given.push_back({d.GetCounter(), d.Get_d_datdok(), d.Get_d_koddok(), d.Get_d_numdok(),
                             d.Get_d_soder(), d.Get_d_rsch()});
            return copyTo;
        };
        return c;
    }
};

TEST_F(JournalCopyTest, TheDialogGetsTheSourceTheWorkingDateAndTheProposedNumber) {
    const std::int64_t src = doc(QDate(2024, 1, 20), "01", "4", "Взнос");
    doc(QDate(2024, 2, 2), "01", "9");
    auto c = command();
    EXPECT_EQ(c->cmdCopy(src), 0);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].counter, src);
    // The working date, not the source's 20 January.
    EXPECT_EQ(given[0].datdok, QDate(2024, 3, 15));
    EXPECT_EQ(given[0].koddok, "01");
    // One more than 9, the highest number of the kind, and not one more than the source's 4.
    EXPECT_EQ(given[0].numdok, "10");
    EXPECT_EQ(given[0].soder, "Взнос");
    // Closed without a copy: no editor opens.
    EXPECT_TRUE(edited.empty());
}

TEST_F(JournalCopyTest, TheProposalFollowsTheCopyRule) {
    struct Case {
        const char* kind;
        const char* rsch;
        // Run from the loop right before its own case, so the settings and documents of a later
        // case do not exist yet during an earlier one.
        std::function<void()> setUp;
        const char* expected;
    } cases[] = {
        {"31", "", [this] { set("auto_num_31", "0"); }, ""},
        {"32", "", [this] { set("auto_num_32", "1"); }, "1"},
        // Per settlement account: kind "24" does not count, another account does not.
        {"21", "40101",
         [this] {
             set("par_plpnum", "2");
             doc(QDate(2024, 2, 1), "21", "5");
             doc(QDate(2024, 2, 1), "24", "30");
             const std::int64_t other = doc(QDate(2024, 2, 1), "21", "8");
             // Number 5 goes to account 40101 and number 8 to 40999. For a source on 40101 the
             // highest number is then 5 and the proposal 6, neither 9 nor 31.
             ASSERT_TRUE(db->exec(u"UPDATE documents SET rsch = '40101' WHERE numdok = '5'"));
             ASSERT_TRUE(
                 db->exec(u"UPDATE documents SET rsch = '40999' WHERE counter = ?", {other}));
         },
         "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The recorder is shared by the cases, and each expects exactly one entry.
        given.clear();
        c.setUp();
        const std::int64_t src = doc(QDate(2024, 1, 5), c.kind, "");
        ASSERT_TRUE(db->exec(u"UPDATE documents SET rsch = ? WHERE counter = ?", {c.rsch, src}));
        auto cmd = command();
        cmd->cmdCopy(src);
        ASSERT_EQ(given.size(), 1u);
        EXPECT_EQ(given[0].numdok, c.expected);
        EXPECT_EQ(given[0].rsch, c.rsch);
    }
}

TEST_F(JournalCopyTest, AfterACopyTheEditorOpensOnItAndTheJournalStandsOnTheSource) {
    const std::int64_t src = doc(QDate(2024, 3, 1), "38", "4");
    // Made by hand, as the replaced dialog creates nothing and only returns this counter.
    const std::int64_t copy = doc(QDate(2024, 3, 15), "38", "5");
    copyTo = copy;
    auto c = command();
    // The two counters part here: the command returns the source for the journal to stand on,
    // while the editor receives the copy.
    EXPECT_EQ(c->cmdCopy(src), src);
    EXPECT_EQ(edited, std::vector<std::int64_t>{copy});
}

TEST_F(JournalCopyTest, WithoutACurrentDocumentNothingHappens) {
    auto c = command();
    EXPECT_EQ(c->cmdCopy(0), 0);
    EXPECT_EQ(c->cmdCopy(12345), 0);  // gone meanwhile
    // Both calls end before the dialog, so neither recorder has an entry.
    EXPECT_TRUE(given.empty());
    EXPECT_TRUE(edited.empty());
}

TEST_F(JournalCopyTest, TheRegisterDialogOpensAboveAndLeftOfItsButton) {
    EXPECT_EQ(JournalCopy::selectListAt({100, 50}, {10, 20}, {500, 600}), QPoint(254, 280));
}

}  // namespace
