#pragma once

// The icon of a picture delivered with the program, by its stored path
// ("grafic\wizbmps\wzsave.bmp"), and what a window shows where the picture is missing.

#include "ui/controls/control_look.h"

#include <QIcon>

namespace vorn::controls {

inline QIcon pictureIcon(const QString& stored, const QIcon& missing = {}) {
    const QString file = pictureFile(stored);
    return file.isEmpty() ? missing : QIcon(file);
}

}  // namespace vorn::controls
