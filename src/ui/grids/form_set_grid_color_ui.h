#pragma once

// The grid colours dialog over its form (form_set_grid_color.h): six samples, each with its
// paint and default buttons, and OK. Esc closes it without storing.

#include "shell/forms/dialog_ui.h"
#include "ui/grids/form_set_grid_color.h"

#include <array>
#include <optional>

class QLineEdit;

namespace vorn::grids {

class GridColourDialog : public shell::CentredDialog {
    Q_OBJECT
public:
    // Placed near (left, top) of the main window, or centred on it without a top.
    GridColourDialog(form_set_grid_color& form, std::optional<int> left = std::nullopt,
                     std::optional<int> top = std::nullopt, QWidget* parent = nullptr);

    // The dialog, modal: m_return_value, true when OK stored the colours.
    static bool run(shell::AdmParameters& oadm, ui::Ui& ui, std::optional<int> left,
                    std::optional<int> top, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void paintSamples();

    form_set_grid_color& form_;
    std::optional<int> left_;
    std::optional<int> top_;
    std::array<QLineEdit*, 6> samples_{};
};

}  // namespace vorn::grids
