#pragma once

// What the windows of the two registries of material lines (form_opermat_ui and
// form_opermat_move_ui) build alike: the grid of their rows and the buttons below it.

#include <QString>
#include <QStringList>

class QPushButton;
class QTableWidget;
class QWidget;

namespace vorn::materials {

// The registry's grid "grdOperMat": read-only, one whole row chosen at a time, headed by
// `headers`.
QTableWidget* journalGrid(QWidget* parent, const QStringList& headers);
// A button of the row below the grid, named `name`, with its text and tip; never a default
// button.
QPushButton* journalButton(QWidget* parent, const char* name, const char* text, const char* tip);

}  // namespace vorn::materials
