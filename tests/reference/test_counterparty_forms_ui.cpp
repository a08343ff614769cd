/*
 * Checks that the menu opens the counterparties and the subdivisions, through the same registry
 * and lock the menu is built on. The forms are registered with a callback that notes the dialog
 * and returns Rejected in place of running it, so the order and number of openings can be compared
 * afterwards.
 */
#include "reference/counterparty_forms_ui.h"

#include "reference/form_bankrek_ui.h"
#include "reference/form_sprpodrb_ui.h"
#include "reference_test.h"
#include "shell/app/forms.h"
#include "shell/app/mainmenu.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/menu_lock.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QDialog>

using namespace vorn;
using namespace vorn::reference;

namespace {

// Looks through the bars directly on the pads, not through their popups; null when none of them
// starts `program`.
const shell::MenuBar* barOf(const QString& program) {
    for (const auto& pad : shell::MainMenu::pads()) {
        for (const auto& bar : pad.bars) {
            if (bar.action.program == program) {
                return &bar;
            }
        }
    }
    return nullptr;
}

class CounterpartyForms : public test::ReferenceTest {};

// The reference books' bars of the menu open their windows, the counterparties as the
// reference book itself (mode 1), the subdivisions on the first row.
TEST_F(CounterpartyForms, TheMenuOpensTheCounterpartiesAndTheSubdivisions) {
    shell::FormRegistry registry;
    shell::Blokirovka lock;
    QWidget main;
    QStringList opened;
    registerCounterpartyForms(registry, *session, main, [&](QDialog& d) {
        if (auto* b = qobject_cast<BankrekDialog*>(&d)) {
            // The dialog is never shown, so isVisible would be false for its parts; isVisibleTo
            // tells whether the card list would appear with it. True is written as 1.
            opened << QStringLiteral("form_bankrek %1").arg(b->cardList()->isVisibleTo(b));
        } else if (qobject_cast<SprpodrbDialog*>(&d)) {
            opened << QStringLiteral("form_sprpodrb");
        }
        return int(QDialog::Rejected);
    });
    shell::MainMenu menu(registry, lock);
    for (const char* program : {"form_bankrek", "form_sprpodrb"}) {
        const shell::MenuBar* bar = barOf(QString::fromUtf8(program));
        ASSERT_TRUE(bar) << program;
        EXPECT_TRUE(menu.isAvailable(*bar)) << program;
        EXPECT_TRUE(menu.choose(*bar)) << program;
    }
    EXPECT_EQ(opened, QStringList({"form_bankrek 1", "form_sprpodrb"}));
    EXPECT_TRUE(shell::hasOrgRefresh("form_sprpodrb"));
    // A call in a mode the window does not know opens nothing.
    opened.clear();
    // Mode 5 is refused before a dialog is made: the callback is not called and the result is
    // false.
    EXPECT_FALSE(openBankrek(*session, {5, 1, 1}, &main, [&](QDialog&) {
        opened << "opened";
        return int(QDialog::Rejected);
    }));
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
