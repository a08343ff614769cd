/*
 * Checks which menu bars can be opened and which arguments reach the form. The tree from
 * MainMenu::pads() is flattened into a map of paths, so a test picks a bar by its place. A
 * MainMenu built on a FormRegistry and a Blokirovka then answers for that bar, and forms
 * registered or locks set after it was built change its answers.
 */
#include "shell/app/mainmenu.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace vorn::shell;

namespace {

// The menu flattened: bar by its path in the listing.
std::map<QString, const MenuBar*> flatten() {
    std::map<QString, const MenuBar*> out;
    const auto& pads = MainMenu::pads();
    std::function<void(const QString&, const std::vector<MenuBar>&)> walk =
        [&](const QString& prefix, const std::vector<MenuBar>& bars) {
            for (size_t i = 0; i < bars.size(); ++i) {
                // Numbers start at 1 and separators count too: the third entry in the popup of the
                // second pad's fifth bar is "2/5/3".
                const QString path = prefix + "/" + QString::number(i + 1);
                out[path] = &bars[i];
                walk(path, bars[i].popup);
            }
        };
    for (size_t i = 0; i < pads.size(); ++i) {
        walk(QString::number(i + 1), pads[i].bars);
    }
    return out;
}

// The menu as the users know it; VORN_UPDATE_GOLDEN=1 lists it anew after a deliberate change.
TEST(MainMenu, TheMenuIsListedForReview) {
    const std::string diff = vorn::test::goldenDiff(QStringLiteral("shell/app/mainmenu.txt"),
                                                    MainMenu::listing().toUtf8());
    EXPECT_TRUE(diff.empty()) << diff;
}

TEST(MainMenu, ABarOpensItsFormOnlyWhenBuiltAndTheMenuIsFree) {
    FormRegistry registry;
    Blokirovka lock;
    MainMenu menu(registry, lock);
    auto bars = flatten();
    const MenuBar& limits = *bars.at("2/5/3");
    const MenuBar& plan = *bars.at("2/5");
    EXPECT_FALSE(menu.isAvailable(limits));
    EXPECT_FALSE(menu.isAvailable(plan));
    EXPECT_TRUE(menu.unavailableReason(limits).contains("form_budb"));
    EXPECT_FALSE(menu.choose(limits));

    QList<QVariantList> opened;
    registry.add("form_budb", [&](const QVariantList& a) { opened << a; });
    EXPECT_TRUE(menu.isAvailable(limits));
    // The parent bar opens up together with an entry of its popup.
    EXPECT_TRUE(menu.isAvailable(plan));
    EXPECT_TRUE(menu.unavailableReason(limits).isEmpty());
    EXPECT_FALSE(menu.isAvailable(*bars.at("2/5/6")));  // a separator

    lock.set(1);
    EXPECT_FALSE(menu.padsAvailable());
    EXPECT_FALSE(menu.choose(limits));
    // pads() is indexed from 0, so this is the pad whose paths begin with "8".
    EXPECT_FALSE(menu.choose(MainMenu::pads()[7]));
    lock.set(0);
    EXPECT_TRUE(menu.choose(limits));
    EXPECT_TRUE(menu.choose(*bars.at("2/5/2")));
    ASSERT_EQ(opened.size(), 2);
    // Bars 2/5/3 and 2/5/2 open the same form; only the arguments differ.
    EXPECT_EQ(opened[0], QVariantList({"R", true}));
    EXPECT_EQ(opened[1], QVariantList({"R"}));
}

TEST(MainMenu, TheSettingsBarNeedsTheLauncherAndTheForm) {
    FormRegistry registry;
    Blokirovka lock;
    MainMenu menu(registry, lock);
    // The temporary map is gone after this line, but the reference is to the MenuBar inside
    // pads(), not to a map entry.
    const MenuBar& settings = *flatten().at("7/3");
    registry.add("prog_do_form", [](const QVariantList&) {});
    EXPECT_FALSE(menu.isAvailable(settings));
    EXPECT_TRUE(menu.unavailableReason(settings).contains("form_parameters"));
    registry.add("form_parameters", [](const QVariantList&) {});
    EXPECT_TRUE(menu.isAvailable(settings));
}

}  // namespace
