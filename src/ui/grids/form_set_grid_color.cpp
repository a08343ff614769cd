#include "ui/grids/form_set_grid_color.h"

namespace vorn::grids {

QPoint placeNear(std::optional<int> left, std::optional<int> top, QSize dialog, QSize area,
                 QPoint designed) {
    if (!top) {
        return designed;
    }
    int x = std::max(0, left.value_or(0) - 90);
    int y = std::max(0, *top - 70);
    if (x != 0 && x + dialog.width() > area.width()) {
        x = area.width() - dialog.width() - 7;
    }
    if (y != 0 && y + dialog.height() > area.height()) {
        y = area.height() - dialog.height() - 26;
    }
    return {x, y};
}

form_set_grid_color::form_set_grid_color(shell::AdmParameters& oadm, ui::Ui& ui)
    : oadm_(oadm),
      ui_(ui),
      samples_{{
          {"txtBackColor",
           "cmdBackColor",
           "cmdGetDefaultBackColor",
           QStringLiteral("  основной цвет таблицы"),
           paletteKeys()[0],
           {}},
          {"txtLockColor",
           "cmdLockColor",
           "cmdGetDefaultLockColor",
           QStringLiteral("  цвет закрепленных столбцов"),
           paletteKeys()[1],
           {}},
          {"txtColorGr1",
           "cmdColorGr1",
           "cmdGetDefaultColorGr1",
           QStringLiteral("  цвет 1-й типовой группы"),
           paletteKeys()[2],
           {}},
          {"txtColorGr2",
           "cmdColorGr2",
           "cmdGetDefaultColorGr2",
           QStringLiteral("  цвет 2-й типовой группы"),
           paletteKeys()[3],
           {}},
          {"txtColorGr3",
           "cmdColorGr3",
           "cmdGetDefaultColorGr3",
           QStringLiteral("  цвет 3-й типовой группы"),
           paletteKeys()[4],
           {}},
          {"txtColorSel",
           "cmdColorSel",
           "cmdGetDefaultColorSel",
           QStringLiteral("  цвет помеченной строки"),
           paletteKeys()[5],
           {}},
      }} {}

void form_set_grid_color::Init() {
    const GridPalette stored = GridPalette::read(oadm_);
    for (Sample& s : samples_) {
        s.colour = stored[s.key.colour];
    }
}

void form_set_grid_color::paint(int sample) {
    if (sample < 0 || sample >= int(samples_.size())) {
        return;
    }
    Sample& s = samples_[std::size_t(sample)];
    const ui::Rgb from{s.colour.red(), s.colour.green(), s.colour.blue()};
    if (auto chosen = ui_.getColor(from, s.text.trimmed())) {
        s.colour = ColourNumber::fromRgb(chosen->red, chosen->green, chosen->blue);
    }
}

void form_set_grid_color::setDefault(int sample) {
    if (sample >= 0 && sample < int(samples_.size())) {
        samples_[std::size_t(sample)].colour = samples_[std::size_t(sample)].key.byDefault;
    }
}

void form_set_grid_color::cmdOk() {
    for (const Sample& s : samples_) {
        oadm_.UpdateParameter(QString::fromLatin1(s.key.key), QString::number(s.colour.value));
    }
    m_return_value = true;
}

}  // namespace vorn::grids
