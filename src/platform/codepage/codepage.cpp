#include "platform/codepage/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace vorn::codepage {
namespace {

// The 256 code points of code page 1251, read once from iconv so that the table and the
// converter can never disagree.
struct Table {
    std::array<char32_t, 256> toUnicode{};
    // The byte of every character of the basic plane, 0 where the code page lacks it (only the
    // character 0 itself is byte 0): one look-up a character, as the exchange writers need.
    std::array<unsigned char, 0x10000> fromBasic{};
    bool ok = false;

    Table() {
        iconv_t cd = iconv_open("UTF-32LE", "CP1251");
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            return;
        }
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char32_t out = 0;
            char* inPtr = &in;
            size_t inLeft = 1;
            char* outPtr = reinterpret_cast<char*>(&out);
            size_t outLeft = sizeof(out);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
                outLeft == 0) {
                toUnicode[b] = out;
                if (out < 0x10000) {
                    fromBasic[out] = static_cast<unsigned char>(b);
                }
            } else {
                toUnicode[b] = 0xFFFD;  // 0x98 is unassigned in code page 1251
            }
        }
        iconv_close(cd);
        ok = true;
    }
};

const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

QString Cp1251Result::errorText() const {
    if (ok) {
        return {};
    }
    return QStringLiteral("Символ \"%1\" (позиция %2) нельзя записать в кодировке 1251")
        .arg(badChar)
        .arg(badIndex + 1);
}

bool cp1251Available() {
    return table().ok;
}

std::optional<unsigned char> cp1251Byte(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<unsigned char>(codePoint);
    }
    if (codePoint >= 0x10000) {
        return std::nullopt;
    }
    const unsigned char b = table().fromBasic[codePoint];
    if (b == 0) {
        return std::nullopt;
    }
    return b;
}

QByteArray toCp1251Replacing(const QString& text) {
    QByteArray out;
    appendCp1251Replacing(out, text);
    return out;
}

void appendCp1251Replacing(QByteArray& out, QStringView text) {
    // The code page holds no character beyond the basic plane, so each half of a surrogate
    // pair is a character it lacks, as is a lone half: every UTF-16 unit is one byte.
    const auto& bytes = table().fromBasic;
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *to++ = static_cast<char>(u);
        } else {
            const unsigned char b = bytes[u];
            *to++ = b ? static_cast<char>(b) : '?';
        }
    }
}

Cp1251Result toCp1251(const QString& text) {
    Cp1251Result r;
    r.bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text.at(i).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        auto b = cp1251Byte(cp);
        if (!b) {
            r.ok = false;
            r.badIndex = i;
            r.badChar = text.mid(i, width);
            return r;
        }
        r.bytes.append(static_cast<char>(*b));
        i += width - 1;
    }
    return r;
}

QString fromCp1251(const QByteArray& bytes) {
    const auto& t = table();
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        s.append(QChar(static_cast<char16_t>(b < 0x80 ? b : t.toUnicode[b])));
    }
    return s;
}

}  // namespace vorn::codepage
