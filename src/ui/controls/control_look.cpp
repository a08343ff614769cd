/*
 * Turns parameter texts into field colours and the choice of the button picture, and finds picture
 * files on disk. FocusColours::read() and lookupPicture() both read through parameterAlone(),
 * while pictureFile() takes a stored path, such as the one lookupPicture() returns, and needs no
 * parameters.
 */
#include "ui/controls/control_look.h"

#include "platform/paths.h"

#include <QFileInfo>

#include <algorithm>

namespace vorn::controls {
namespace {

QString parameterAlone(shell::ParameterReader& parameters, const char* key) {
    return parameters.parameter(QString::fromLatin1(key), QString(), std::nullopt, std::nullopt);
}

}  // namespace

ColourNumber ColourNumber::fromText(const QString& text) {
    // The leading digits, as a number read from text: "15263425 " and "15263425abc" are
    // the same colour, "" and "abc" are 0.
    const QString t = text.trimmed();
    long long n = 0;
    for (QChar c : t) {
        // The size test stops the loop before n can overflow, however many digits follow.
        // "16777216" leaves the loop as 16777216 and is cut to 16777215 below; "-5" stops at the
        // sign and gives 0.
        if (!c.isDigit() || n > 0xFFFFFF) {
            break;
        }
        n = n * 10 + c.digitValue();
    }
    return {int(std::min<long long>(n, 0xFFFFFF))};
}

FocusColours FocusColours::read(shell::ParameterReader& parameters) {
    return {ColourNumber::fromText(parameterAlone(parameters, "txt_backcolor_p")),
            ColourNumber::fromText(parameterAlone(parameters, "txt_forecolor_p")),
            ColourNumber::fromText(parameterAlone(parameters, "txt_backcolor_a")),
            ColourNumber::fromText(parameterAlone(parameters, "txt_forecolor_a"))};
}

QString lookupPicture(shell::ParameterReader& parameters) {
    return parameterAlone(parameters, "pic_sprtext") == QLatin1String("1") ? kPictureBack
                                                                           : kPictureHistory;
}

QString pictureFile(const QString& stored) {
    const QString file = paths::local(stored);
    // A file under the stored name itself wins over its XPM twin.
    if (QFileInfo(file).isFile()) {
        return file;
    }
    if (stored.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ||
        stored.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
        // Both endings are four characters long, so "hist_16.bmp" becomes "hist_16.xpm".
        const QString xpm = paths::local(stored.left(stored.size() - 4) + QStringLiteral(".xpm"));
        if (QFileInfo(xpm).isFile()) {
            return xpm;
        }
    }
    return {};
}

}  // namespace vorn::controls
