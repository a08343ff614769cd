#pragma once

// form_set_grid_color: the six colours that every journal grid paints with, shown on samples
// that the user repaints through the system's colour dialog or takes back to their defaults,
// and stored for the whole database on OK. The dialog is form_set_grid_color_ui.h.

#include "platform/ui/ui.h"
#include "shell/services/adm_parameters.h"
#include "ui/grids/grid_colours.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

namespace vorn::grids {

// Where a dialog opened near a point appears: 90 left of and 70 above it, not past the
// top left corner, and moved back inside `area` (7 from its right edge, 26 from its bottom)
// where it would pass it. Without a top the dialog keeps `designed`.
QPoint placeNear(std::optional<int> left, std::optional<int> top, QSize dialog, QSize area,
                 QPoint designed);

class form_set_grid_color {
public:
    static inline const QString kCaption = QStringLiteral("  Настройка цветов таблицы");

    struct Sample {
        const char* name;           // the sample box
        const char* paintButton;    // opens the colour dialog
        const char* defaultButton;  // takes the default back
        QString text;
        PaletteKey key;
        ColourNumber colour;
    };

    form_set_grid_color(shell::AdmParameters& oadm, ui::Ui& ui);

    // Puts the stored colours on the samples (a key still missing is stored with its
    // default first).
    void Init();
    const std::array<Sample, 6>& samples() const { return samples_; }

    // The paint button of a sample: the colour dialog from the sample's colour; a cancel
    // changes nothing.
    void paint(int sample);
    void setDefault(int sample);
    // Stores the six colours and closes with m_return_value true.
    void cmdOk();

    // True once OK stored the colours; Esc leaves it false.
    bool m_return_value = false;

private:
    shell::AdmParameters& oadm_;
    ui::Ui& ui_;
    std::array<Sample, 6> samples_;
};

}  // namespace vorn::grids
