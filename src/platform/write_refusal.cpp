/*
 * Turns the errno value of a failed write into a short Russian phrase for the user; the second
 * overload asks the first and falls back on the caller's own text when no phrase comes back.
 */
#include "platform/write_refusal.h"

#include <cerrno>

namespace vorn::paths {

QString writeRefusal(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return QStringLiteral("нет права на запись в папку");
        case EROFS:
            return QStringLiteral("папка открыта только для чтения");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("нет места на диске");
        case EFBIG:
            return QStringLiteral("файл больше, чем может принять диск");
        case ENAMETOOLONG:
            return QStringLiteral("имя файла длиннее, чем допускает файловая система");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("папка не найдена");
        default:
            return {};
    }
}

QString writeRefusal(int error, const QString& otherwise) {
    const QString why = writeRefusal(error);
    // An empty phrase is the mark of an unlisted value, so a case added above must return some
    // text, or `otherwise` would take its place.
    return why.isEmpty() ? otherwise : why;
}

}  // namespace vorn::paths
