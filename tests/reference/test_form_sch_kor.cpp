/*
 * Runs the list form of accounts and account pairs through its grid panel on a test database; mode
 * 1 shows rows of schetab and mode 2 rows of korschb. Each test fills the tables, calls open to
 * build the form and its panel, then clicks the panel's buttons and compares what is listed and
 * stored. The editor is a callback that notes the key it is asked for and returns `saved`. A
 * message a click should raise is given to `answers` before that click.
 */
#include "reference/form_sch_kor.h"

#include "reference_fixture.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/m_grid_panel.h"

using namespace vorn;
using reference::form_sch_kor;

namespace {

class ChartList : public test::ReferenceBooks {
protected:
    // The panel of the list in a mode, with an editor that answers from `saved`.
    void open(int mode) {
        form = std::make_unique<form_sch_kor>(*session);
        form->Init(mode);
        // The panel below is built on *functions, so this object has to exist first.
        functions = std::make_unique<panels::ad_main_functions>(*db, session->pub, windows);
        panel = std::make_unique<panels::GridPanelState>(*db, session->pub, *functions,
                                                         ui::installedOne());
        // The lambda captures the fixture and reads `saved` at the moment of the click, so a test
        // can change the editor's answer after open.
        form->describe(*panel, [this](std::int64_t key) {
            asked.push_back(key);
            return saved;
        });
        ASSERT_TRUE(panel->Init());
        panel->m_button_visible(QStringLiteral("init"));
    }
    // Reads the column row by row from the panel's model, so a comparison checks the order of the
    // list as well as its contents.
    QStringList shown(const char* column) {
        QStringList out;
        for (int r = 0; r < panel->model().rowCount(); ++r) {
            out << panel->model().value(r, column).text();
        }
        return out;
    }

    // Members are destroyed in reverse order: the panel goes before the functions it was built on,
    // and those go before the windows.
    test::FakeWindows windows;
    std::unique_ptr<panels::ad_main_functions> functions;
    std::unique_ptr<form_sch_kor> form;
    std::unique_ptr<panels::GridPanelState> panel;
    // Keys passed to the editor, oldest first; 0 stands for a new record.
    std::vector<std::int64_t> asked;
    // Empty means the editor was cancelled, otherwise it is the key of the row it saved.
    std::optional<std::int64_t> saved;
};

TEST_F(ChartList, TheChartOfTheWorkingYearOpensItsEditorAndGoesToTheSavedAccount) {
    addAccount("401 20 271");
    addAccount("201 11 510");
    addAccount("101 11 310", 2023);
    open(1);
    EXPECT_EQ(form->caption(), " План счетов на 2024");
    EXPECT_EQ(form->editFormName(), "form_sch_kor_edit_sch");
    // The 2023 account is left out, and the two of 2024 come by code although they were added the
    // other way round.
    EXPECT_EQ(shown("sch"), QStringList({"201 11 510", "401 20 271"}));
    EXPECT_EQ(panel->headers(), QStringList({"№", "Счет", "Наименование", "Ан.", "Журнал"}));
    // Cancelled: the list stays on its row.
    panel->rowChanged(1);
    panel->clicked(panels::GridPanelState::Edit);
    EXPECT_EQ(asked.back(), panel->current().key());
    EXPECT_EQ(panel->currentRow(), 1);
    // Saved: the new key becomes current.
    saved = addAccount("301 11 730");
    panel->clicked(panels::GridPanelState::Add);
    EXPECT_EQ(asked.back(), 0);
    EXPECT_EQ(shown("sch"), QStringList({"201 11 510", "301 11 730", "401 20 271"}));
    // The new account lands at row 1, the row that was current before, so the key is compared and
    // not the row number.
    EXPECT_EQ(panel->current().key(), *saved);
}

TEST_F(ChartList, TheCorrespondencesOfTheYearAreListedAndTheCurrentOneDeletedAfterTheQuestion) {
    addPair("401 20 211", "302 11 830");
    const auto second = addPair("206 11 560", "302 11 730");
    addPair("109 61 211", "302 11 730", 2023);
    open(2);
    EXPECT_EQ(form->editFormName(), "form_sch_kor_edit_kor");
    EXPECT_EQ(shown("schd"), QStringList({"206 11 560", "401 20 211"}));
    // 206 sorts before 401, so the pair added second is at the top and is current without any
    // selection.
    ASSERT_EQ(panel->current().key(), second);
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
    panel->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(shown("schd"), QStringList({"401 20 211"}));
    // Three pairs were added and one deleted: 401 20 211 and the unlisted pair of 2023 remain.
    EXPECT_EQ(count(u"SELECT count(*) FROM korschb"), 2);
}

TEST_F(ChartList, AnAccountOrAPairThatTheYearsPostingsCarryIsNotDeleted) {
    addAccount("401 20 271");
    addAccount("201 11 510");
    addAccount("302 11 730");
    addAccount("109 61 211");
    addPosting(QDate(2024, 3, 4), "401 20 271", "302 11 730");
    addPosting(QDate(2023, 12, 31), "109 61 211", "201 11 510");  // another year
    // The only posting with 201 11 510 is of 2023, so this balance row alone must keep the account
    // from being deleted.
    ASSERT_TRUE(db->insert(
        u"ostatb",
        {{"c_org", 7}, {"data", QDate(2024, 1, 1)}, {"sch", "201 11 510"}, {"sumd", 10.0}}));
    open(1);
    struct Case {
        const char* code;
        bool deleted;
    } cases[] = {{"401 20 271", false},  // debit of a posting
                 {"302 11 730", false},  // credit of a posting
                 {"201 11 510", false},  // an opening balance of the year
                 {"109 61 211", true}};  // postings of another year only
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The row is found by its code, because the list is sorted and the cases are not in its
        // order.
        panel->rowChanged(shown("sch").indexOf(c.code));
        if (c.deleted) {
            answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
        } else {
            answers.expect("Данная запись не может быть удалена.");
        }
        panel->clicked(panels::GridPanelState::Delete);
        EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE sch = ?", {c.code}),
                  c.deleted ? 0 : 1);
    }

    addPair("401 20 271", "302 11 730");
    // Both accounts of this pair are in use, one in a posting and one in a balance, but no posting
    // of 2024 joins them. A pair is held only by a posting with the same debit and credit, so this
    // one can go.
    addPair("401 20 271", "201 11 510");
    // Replaces the form, the functions and the panel by those of the pair list, on the same
    // database.
    open(2);
    panel->rowChanged(shown("schk").indexOf("302 11 730"));
    answers.expect("Данная запись не может быть удалена.");
    panel->clicked(panels::GridPanelState::Delete);
    panel->rowChanged(shown("schk").indexOf("201 11 510"));
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
    panel->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(shown("schk"), QStringList({"302 11 730"}));
}

}  // namespace
