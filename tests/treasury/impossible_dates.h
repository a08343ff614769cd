#pragma once

// A date that does not exist typed into each date panel of a window, as the keys would type
// it: the panels that put their last date back without saying so.

#include "platform/ui/scriptedui.h"
#include "shell/services/date_entry.h"
#include "ui/panels/m_date_panel_ui.h"

#include <QStringList>
#include <QWidget>

namespace vorn::test {

inline QStringList silentOnImpossibleDates(QWidget& window, ui::ScriptedUi& answers) {
    QStringList silent;
    for (auto* panel : window.findChildren<panels::m_date_panel*>()) {
        panels::DatePanelState& s = panel->state();
        const auto before = answers.shown().size();
        answers.expect(QStringLiteral("Такой даты нет: 31.02.2024"));
        s.gotFocus();
        for (QChar k : QStringLiteral("31022024")) {
            const shell::DateTyping t = shell::typeOverDate({s.text(), s.cursor()}, k);
            s.typed(t.text, t.cursor);
        }
        s.lostFocus();
        if (answers.shown().size() == before) {
            silent << panel->objectName();
        }
    }
    return silent;
}

// A year typed in full that the panels do not use as typed (1500 is taken as 1760) typed into
// each date panel of a window: the panels that take another year without saying so.
inline QStringList silentOnYearsNotUsed(QWidget& window, ui::ScriptedUi& answers) {
    QStringList silent;
    for (auto* panel : window.findChildren<panels::m_date_panel*>()) {
        panels::DatePanelState& s = panel->state();
        const auto before = answers.shown().size();
        answers.expect(QStringLiteral("01.03.1760"));
        s.gotFocus();
        for (QChar k : QStringLiteral("01031500")) {
            const shell::DateTyping t = shell::typeOverDate({s.text(), s.cursor()}, k);
            s.typed(t.text, t.cursor);
        }
        s.lostFocus();
        if (answers.shown().size() == before || s.m_getdata() != QDate(1760, 3, 1)) {
            silent << panel->objectName();
        }
    }
    return silent;
}

}  // namespace vorn::test
