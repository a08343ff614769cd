#include "documents/form_enterdoc_set_view.h"

#include "journal_fixture.h"

namespace vorn::test {
namespace {

using documents::form_enterdoc_set_view;
using documents::JournalSettings;

class SetView : public JournalDatabase {};

TEST_F(SetView, OpeningWritesEveryKeyBackAsOneOrZero) {
    struct Case {
        const char* key;
        const char* stored;  // nullptr: the workstation lacks the key
        const char* after;
    };
    const std::vector<Case> cases = {
        {"doc_col_rsch", nullptr, "1"}, {"doc_col_d_cre", nullptr, "0"},
        {"doc_col_sum", "2", "0"},      {"doc_col_kontr", "", "0"},
        {"doc_col_dupd", " 1", "1"},    {"doc_sel_mat_grd", "0", "0"},
    };
    for (const Case& c : cases) {
        if (c.stored) {
            setting(c.key, c.stored);
        }
    }
    form_enterdoc_set_view dialog(session->oadm);
    dialog.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(session->oadm.SelectParameterLocSet(c.key, 0, 0, "missing"), c.after);
        EXPECT_EQ(dialog.value(c.key), QLatin1String(c.after) == QLatin1String("1"));
    }
    EXPECT_FALSE(dialog.m_return_value);
}

TEST_F(SetView, AChangeIsStoredAtOnceWhateverTheAnswer) {
    {
        form_enterdoc_set_view dialog(session->oadm);
        dialog.Init();
        dialog.setValue("doc_col_kontr", false);  // the single column stays as it was
        dialog.setValue("doc_col_k_1col", true);
        // Left with Esc: no OK.
        EXPECT_FALSE(dialog.m_return_value);
    }
    const JournalSettings s = JournalSettings::read(session->oadm);
    EXPECT_FALSE(s.kontr);
    EXPECT_TRUE(s.k_1col);
    EXPECT_TRUE(s.rsch);
    EXPECT_EQ(session->oadm.SelectParameterLocSet("doc_col_kontr"), "0");
}

TEST(SetViewPlace, KeepsTheDialogOnTheScreen) {
    struct Case {
        int left, top, expectLeft, expectTop;
    };
    // A dialog of 300 x 400 on a screen of 1280 x 900.
    const Case cases[] = {
        {100, 100, 100, 100}, {1100, 100, 973, 100}, {-5, -3, 0, 0},
        {100, 700, 100, 474}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto p = documents::placeSetView(c.left, c.top, 300, 400, 1280, 900);
        EXPECT_EQ(p.left, c.expectLeft) << c.left;
        EXPECT_EQ(p.top, c.expectTop) << c.top;
    }
}

}  // namespace
}  // namespace vorn::test
