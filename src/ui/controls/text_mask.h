#pragma once

// The input masks of the program's text boxes as the forms write them ("999", "9999",
// "999 9 99 99999 99 9999 999", "999 9999 XXXXXXXXXX 999  XXXX"), in the toolkit's own
// form: "9" a place for a digit, "#" for a digit or a sign, "X" for any character, "A" for a
// letter, "N" for a letter or a digit, "!" for a character made upper case; every other
// character stands as it is between the places. Every place may be left unfilled.

#include <QString>

namespace vorn::controls {

// The mask for QLineEdit::setInputMask; empty for an empty mask.
QString qtInputMask(const QString& mask);

}  // namespace vorn::controls
