#include "ui/grids/grid_menus.h"

#include "ui/grids/cls_grid_form_menu.h"

#include "support/testsupport.h"

#include <QStringList>

using namespace vorn;
using namespace vorn::grids;

namespace {

// A host that notes what it is asked, with the member objects it is given.
struct NotingHost : GridMenuHost {
    bool menuCall(const QString& call, const QVariantList& args) override {
        QStringList a;
        for (const auto& v : args) {
            a << v.toString();
        }
        calls << call + "(" + a.join(",") + ")";
        return true;
    }
    bool hasMember(const QString& name) const override { return members.contains(name); }
    QStringList members;
    QStringList calls;
};

// The menus as the users know them; VORN_UPDATE_GOLDEN=1 lists them anew after a change.
TEST(GridMenus, TheMenusAreListedForReview) {
    const std::string diff =
        test::goldenDiff(QStringLiteral("ui/grids/menus.txt"), gridMenusListing().toUtf8());
    EXPECT_TRUE(diff.empty()) << diff;
}

// The journal grid shows its menus from their own entries; they must be the listed menus,
// separators in their places.
TEST(GridMenus, TheJournalGridsMenusAreTheListedOnes) {
    const std::pair<const char*, const std::vector<JournalMenuEntry>*> menus[] = {
        {"menu_for_grid", &menu_for_grid()}, {"menu_for_grid_spr", &menu_for_grid_spr()}};
    for (const auto& [name, entries] : menus) {
        SCOPED_TRACE(name);
        QStringList listed, shown;
        for (const GridMenuEntry& e : gridMenu(QString::fromLatin1(name)).entries) {
            listed << e.prompt;
        }
        for (const JournalMenuEntry& e : *entries) {
            shown << (e.action ? e.caption : QString());
        }
        EXPECT_EQ(shown, listed);
    }
}

TEST(GridMenus, AnEntryNeedingAMemberTheHostLacksIsShownAndDoesNothing) {
    const GridMenu& menu = gridMenu("menu_for_grid");
    NotingHost host;
    for (const auto& e : menu.entries) {
        runMenuEntry(e, host);
    }
    EXPECT_EQ(host.calls, QStringList({"call_documents()", "func_find()", "func_filtr(true)",
                                       "func_filtr_on_value()", "set_order()", "set_lockcolumns()",
                                       "grid_color_settings()"}));
    host.calls.clear();
    host.members << "call_print_forms1";
    runMenuEntry(menu.entries[2], host);
    runMenuEntry(menu.entries[3], host);
    EXPECT_EQ(host.calls, QStringList({"show_print_forms()"}));
    EXPECT_TRUE(gridMenu("no_such_menu").entries.empty());
}

}  // namespace
