/*
 * Turns the forms' masks into QLineEdit masks and tells whether a text fills them. qtInputMask
 * writes the translation; maskPlaces reads a toolkit mask back into one flag per shown character,
 * and firstFreePlace, maskFilled and fillsMask build on those flags. fillsMaskHead walks the
 * form's own mask instead, since the toolkit form no longer tells where the head ends.
 */
#include "ui/controls/text_mask.h"

#include <algorithm>
#include <vector>

namespace vorn::controls {

QString qtInputMask(const QString& mask) {
    if (mask.isEmpty()) {
        return {};
    }
    // The toolkit's characters that mean something of their own are escaped when they
    // stand for themselves.
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    QString out;
    for (QChar c : mask) {
        switch (c.unicode()) {
            // The toolkit's 0, x, a and n permit a character where 9, X, A and N demand one, so a
            // partly filled box still counts as acceptable input.
            case '9':
                out += QLatin1Char('0');
                break;
            case '#':
                out += QLatin1Char('#');
                break;
            case 'X':
                out += QLatin1Char('x');
                break;
            case 'A':
                out += QLatin1Char('a');
                break;
            case 'N':
                out += QLatin1Char('n');
                break;
            case '!':
                // ">" starts upper case and the closing "!" ends it again, so only this one place
                // is affected.
                out += QStringLiteral(">x!");
                break;
            default:
                if (special.contains(c)) {
                    out += QLatin1Char('\\');
                }
                out += c;
        }
    }
    return out;
}

namespace {

// The places of a toolkit mask, by position: true for a place, false for a character that
// stands between them; and the character that shows an unfilled place.
struct MaskPlaces {
    std::vector<bool> places;
    QChar blank = QLatin1Char(' ');
};

// Escape marks and case switches add no entry, which keeps the indexes equal to positions in the
// shown text: ">x!0" gives two places, and "\#0" gives a fixed character and then a place.
MaskPlaces maskPlaces(const QString& qtMask) {
    MaskPlaces out;
    QString mask = qtMask;
    // The toolkit reads the first ';' as the start of the blank character.
    if (const qsizetype delimiter = mask.indexOf(QLatin1Char(';')); delimiter >= 0) {
        if (delimiter + 1 < mask.size()) {
            out.blank = mask[delimiter + 1];
        }
        mask.truncate(delimiter);
    }
    static const QString placeChars = QStringLiteral("AaNnXx90DdHhBb#");
    static const QString caseChars = QStringLiteral("<>!");
    bool escape = false;
    for (QChar c : mask) {
        if (escape) {
            out.places.push_back(false);
            escape = false;
        } else if (c == QLatin1Char('\\')) {
            escape = true;
        } else if (caseChars.contains(c)) {
            continue;  // changes the case of what follows and takes no place
        } else {
            out.places.push_back(placeChars.contains(c));
        }
    }
    return out;
}

}  // namespace

int firstFreePlace(const QString& qtMask, const QString& display) {
    if (qtMask.isEmpty()) {
        return -1;
    }
    const MaskPlaces m = maskPlaces(qtMask);
    for (std::size_t i = 0; i < m.places.size(); ++i) {
        // A text that ends before the place counts as unfilled there. With "000;_" and "12_" the
        // result is 2.
        if (m.places[i] && (qsizetype(i) >= display.size() || display[qsizetype(i)] == m.blank)) {
            return int(i);
        }
    }
    return -1;
}

bool maskFilled(const QString& qtMask, const QString& display) {
    return firstFreePlace(qtMask, display) < 0;
}

bool fillsMask(const QString& mask, const QString& code) {
    if (mask.isEmpty()) {
        return true;
    }
    // The mask is translated first because maskPlaces knows only the toolkit's characters. "9999"
    // has four places, so "12 4" with its blank removed is too short.
    const MaskPlaces m = maskPlaces(qtInputMask(mask));
    const auto places = std::count(m.places.begin(), m.places.end(), true);
    return QString(code).remove(QLatin1Char(' ')).size() >= places;
}

bool fillsMaskHead(const QString& mask, const QString& code, bool blanksRemoved) {
    static const QString placeChars = QStringLiteral("9X#AN!");
    const qsizetype lastDigit = mask.lastIndexOf(QLatin1Char('9'));
    // For "999 9999 XXXXXXXXXX 999  XXXX" the last "9" is at index 22, so the head is 23
    // characters long and holds 20 required places.
    const qsizetype headEnd = lastDigit >= 0 ? lastDigit + 1 : mask.size();
    qsizetype required = 0;
    bool filled = true;
    for (qsizetype i = 0; i < headEnd; ++i) {
        if (!placeChars.contains(mask[i]) || mask[i] == QLatin1Char('#')) {
            continue;
        }
        ++required;
        // Code and mask are compared index by index, so here the code must still carry the
        // characters that stand between the places.
        if (i >= code.size() || code[i] == QLatin1Char(' ')) {
            filled = false;
        }
    }
    if (blanksRemoved) {
        return QString(code).remove(QLatin1Char(' ')).size() >= required;
    }
    return filled;
}

}  // namespace vorn::controls
