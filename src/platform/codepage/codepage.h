#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vorn::codepage {

// The outcome of turning program text into code page 1251. A character that the
// code page cannot hold is never dropped: the conversion stops and names it.
struct Cp1251Result {
    QByteArray bytes;
    bool ok = true;
    qsizetype badIndex = -1;  // index in the source text of the first character that did not fit
    QString badChar;          // that character (a surrogate pair stays whole)

    QString errorText() const;
};

Cp1251Result toCp1251(const QString& text);
// The same for text meant for people or for a file that must be written whole: a character
// that the code page lacks becomes "?".
QByteArray toCp1251Replacing(const QString& text);
// The same bytes appended to `out`, one for every UTF-16 unit of the text.
void appendCp1251Replacing(QByteArray& out, QStringView text);
QString fromCp1251(const QByteArray& bytes);

// True when the converter for code page 1251 is available on this machine.
bool cp1251Available();

// The code page 1251 byte of one Unicode code point, or nothing when the code page lacks it.
std::optional<unsigned char> cp1251Byte(char32_t codePoint);

}  // namespace vorn::codepage
