#pragma once

// The code reference window as the reference books' pickers open it: modal over `parent`,
// through the dialog runner the form was given; the chosen code, nothing on cancel.

#include "ui/grids/form_spr_grid.h"

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace vorn::reference {

using SprGridOpener = std::function<std::optional<QString>(const grids::SprGridParams&)>;

SprGridOpener sprGridOpener(shell::Session& session, QWidget* parent,
                            std::function<int(QDialog&)> execDialog);

}  // namespace vorn::reference
