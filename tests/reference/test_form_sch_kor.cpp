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
        functions = std::make_unique<panels::ad_main_functions>(*db, session->pub, windows);
        panel = std::make_unique<panels::GridPanelState>(*db, session->pub, *functions,
                                                         ui::installedOne());
        form->describe(*panel, [this](std::int64_t key) {
            asked.push_back(key);
            return saved;
        });
        ASSERT_TRUE(panel->Init());
        panel->m_button_visible(QStringLiteral("init"));
    }
    QStringList shown(const char* column) {
        QStringList out;
        for (int r = 0; r < panel->model().rowCount(); ++r) {
            out << panel->model().value(r, column).text();
        }
        return out;
    }

    test::FakeWindows windows;
    std::unique_ptr<panels::ad_main_functions> functions;
    std::unique_ptr<form_sch_kor> form;
    std::unique_ptr<panels::GridPanelState> panel;
    std::vector<std::int64_t> asked;
    std::optional<std::int64_t> saved;
};

TEST_F(ChartList, TheChartOfTheWorkingYearOpensItsEditorAndGoesToTheSavedAccount) {
    addAccount("401 20 271");
    addAccount("201 11 510");
    addAccount("101 11 310", 2023);
    open(1);
    EXPECT_EQ(form->caption(), " План счетов на 2024");
    EXPECT_EQ(form->editFormName(), "form_sch_kor_edit_sch");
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
    EXPECT_EQ(panel->current().key(), *saved);
}

TEST_F(ChartList, TheCorrespondencesOfTheYearAreListedAndTheCurrentOneDeletedAfterTheQuestion) {
    addPair("401 20 211", "302 11 830");
    const auto second = addPair("206 11 560", "302 11 730");
    addPair("109 61 211", "302 11 730", 2023);
    open(2);
    EXPECT_EQ(form->editFormName(), "form_sch_kor_edit_kor");
    EXPECT_EQ(shown("schd"), QStringList({"206 11 560", "401 20 211"}));
    ASSERT_EQ(panel->current().key(), second);
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
    panel->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(shown("schd"), QStringList({"401 20 211"}));
    EXPECT_EQ(count(u"SELECT count(*) FROM korschb"), 2);
}

}  // namespace
