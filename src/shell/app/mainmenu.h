#pragma once

// The main menu `kestro`: eight pads of bars, each bar naming what it opens. The model
// knows nothing of widgets; the menu bar of the main window is drawn from it.

#include "shell/app/forms.h"
#include "shell/services/menu_lock.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace vorn::shell {

// What a bar runs: a form or program by its name, with its arguments in order. `needs`
// lists every name that must be built before the bar can open anything (a launcher and
// the form it launches).
struct MenuAction {
    QString program;
    QVariantList args;
    QStringList needs;
};

struct MenuBar {
    QString text;
    bool separator = false;
    MenuAction action;
    std::vector<MenuBar> popup;  // a bar with a popup runs nothing itself
    bool hasPopup() const { return !popup.empty(); }
};

struct MenuPad {
    QString text;
    int digit = 0;  // reached with Alt and this digit
    std::vector<MenuBar> bars;
    MenuAction action;  // a pad without bars runs this at once
};

class MainMenu {
public:
    MainMenu(const FormRegistry& registry, Blokirovka& lock);

    static const std::vector<MenuPad>& pads();
    // The whole menu as a reviewer reads it: a line per pad and per bar, by its path of
    // positions (separators counted), with its text, what it runs and what it needs beyond
    // its program. tests/golden/shell/app/mainmenu.txt holds it.
    static QString listing();

    // A bar can be chosen when it is no separator and every form it needs is built; a popup
    // when one of its bars can.
    bool isAvailable(const MenuBar& bar) const;
    // What the disabled bar's tooltip says; empty for an available bar.
    QString unavailableReason(const MenuBar& bar) const;
    bool padsAvailable() const { return !lock_.locked(); }

    // Runs a bar or a pad without bars. Nothing happens while the menu is locked or the bar
    // is not available; false then.
    bool choose(const MenuBar& bar) const;
    bool choose(const MenuPad& pad) const;

    Blokirovka& lock() const { return lock_; }

private:
    bool run(const MenuAction& action) const;
    const FormRegistry& registry_;
    Blokirovka& lock_;
};

}  // namespace vorn::shell
