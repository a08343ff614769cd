#pragma once

// form_select_mol: one storage place of the working organisation and one responsible person
// of it, for the opening balances. The plain half: the place is tested before the person; an
// accepted choice is handed back as a value, a cancel hands back nothing.

#include "ui/controls/filter_controls.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

struct SelectedMol {
    QString kodxr, kodmol, immol;
    friend bool operator==(const SelectedMol&, const SelectedMol&) = default;
};

class form_select_mol {
public:
    static constexpr const char* kCaption = " Выберите МОЛ";
    static constexpr const char* kNoPlace = "Обязательно нужно выбрать Склад";
    static constexpr const char* kNoPerson = "Обязательно нужно выбрать МОЛ";

    explicit form_select_mol(shell::Session& session);

    // The lists of cls_xrmol: "*" first, then the places, or the persons of one place.
    std::vector<controls::FilterRow> places() const;
    std::vector<controls::FilterRow> persons(const QString& place) const;

    // "ОК" with the lists' choice (the trimmed first columns and the person's name): none,
    // after its message, while the place or else the person stands on "*".
    std::optional<SelectedMol> accept(const QString& place, const QString& person,
                                      const QString& name);

    // The dialog's top left corner: an edge given as 0 keeps the designed one.
    static QPoint position(QPoint designed, int nLeft, int nTop);

private:
    shell::Session& s_;
};

}  // namespace vorn::materials
