#include "ui/controls/text_mask.h"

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

}  // namespace vorn::controls
