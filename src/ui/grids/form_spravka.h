#pragma once

// The help viewer form_spravka as its logic: the caption, the start page of the help in the
// HELP folder beside the program, and whether the workstation shows help at all. The window
// over it is form_spravka_ui.h.

#include <QString>

namespace vorn::grids {

class form_spravka {
public:
    static inline const QString kProgramName = QStringLiteral("Кестро");
    static inline const QString kStartPage = QStringLiteral("spravka_begin.html");

    // With help switched on for the workstation (m_helpenabled) the window shows the start
    // page of the help delivered in `programFolder`.
    // A window with a help pane of its own gives its page's name in place of the start page.
    form_spravka(bool helpEnabled, const QString& programFolder,
                 const QString& pageName = kStartPage)
        : helpEnabled_(helpEnabled), programFolder_(programFolder), pageName_(pageName) {}

    static QString caption() {
        return QStringLiteral(" Справка по работе с программой \"") + kProgramName +
               QLatin1Char('"');
    }
    bool helpEnabled() const { return helpEnabled_; }
    // The page, whether or not it is there: the window does not test it.
    QString page() const { return programFolder_ + QStringLiteral("/HELP/") + pageName_; }

private:
    bool helpEnabled_;
    QString programFolder_;
    QString pageName_;
};

}  // namespace vorn::grids
