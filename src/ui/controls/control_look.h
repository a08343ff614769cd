#pragma once

// The look that every input field of the program takes from the database's parameters: one
// pair of colours while the field does not have the focus, another while it has it, and the
// picture of the lookup buttons. A control reads them once, when it is made, so a change of
// the settings reaches only the controls made afterwards.

#include "shell/services/parameter_stores.h"

#include <QString>

namespace vorn::controls {

// A colour as the parameters store it: the decimal text of red + 256 × green + 65536 × blue.
struct ColourNumber {
    int value = 0;

    static ColourNumber fromRgb(int red, int green, int blue) {
        return {red + 256 * green + 65536 * blue};
    }
    // The stored text: an empty or unreadable text is 0 (black), as a number read from text
    // is everywhere in the program; a number outside the colours is cut to them.
    static ColourNumber fromText(const QString& text);
    int red() const { return value & 0xFF; }
    int green() const { return (value >> 8) & 0xFF; }
    int blue() const { return (value >> 16) & 0xFF; }
    friend bool operator==(ColourNumber, ColourNumber) = default;
};

// The four colours of a field, the properties save_backcolor_p ... save_forecolor_a.
struct FocusColours {
    ColourNumber save_backcolor_p;
    ColourNumber save_forecolor_p;
    ColourNumber save_backcolor_a;
    ColourNumber save_forecolor_a;

    // Read with the key alone: no organisation, no year, no default, so a key that is still
    // missing is stored empty and reads as black.
    static FocusColours read(shell::ParameterReader& parameters);
    ColourNumber background(bool focused) const {
        return focused ? save_backcolor_a : save_backcolor_p;
    }
    ColourNumber text(bool focused) const { return focused ? save_forecolor_a : save_forecolor_p; }
};

// The picture of the lookup buttons, as a stored path: pic_sprtext "1" gives the back arrow,
// any other value the history picture.
QString lookupPicture(shell::ParameterReader& parameters);

inline const QString kPictureBack = QStringLiteral("grafic\\rxm\\back.bmp");
inline const QString kPictureHistory = QStringLiteral("grafic\\rxm\\hist_16.bmp");

// The file of a stored picture path under the program folder. The pictures are kept in the
// repository as XPM text beside the names the forms use, so a name ending in .bmp (or .ico, a
// window's icon) is found as the same name with .xpm when there is no such file. Empty when
// neither exists.
QString pictureFile(const QString& stored);

}  // namespace vorn::controls
