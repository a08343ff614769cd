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

// The first place of a box with the toolkit's mask `qtMask` (as QLineEdit::inputMask gives
// it, its blank character after the ';') that its shown text `display` leaves unfilled; -1
// when every place is filled or the box has no mask.
int firstFreePlace(const QString& qtMask, const QString& display);

// Whether every place of the mask is filled: a code shorter than its mask is incomplete.
bool maskFilled(const QString& qtMask, const QString& display);

// Whether a code taken out of a box with the form's mask `mask` ("9999999999",
// "999 9 99 99999 99 9999 999") fills all its places, its blanks left out: a code shorter than
// its mask names nothing of its book. An empty mask takes every code.
bool fillsMask(const QString& mask, const QString& code);

// Whether a code of a reference book, as its box with the form's mask `mask` gave it, fills
// the fixed head of the mask: every place up to its last "9". The places after it are the
// code's free tail (an additional code's "999 9999 XXXXXXXXXX 999  XXXX..." ends in a group
// of any length) and "#" places take blanks, so both may stay empty; a mask without a "9" is
// all head. With `blanksRemoved` the code has lost the mask's blanks, and only the number of
// its characters is compared. An empty mask takes every code.
bool fillsMaskHead(const QString& mask, const QString& code, bool blanksRemoved);

}  // namespace vorn::controls
