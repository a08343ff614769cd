#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace vorn::paths {
namespace {
QString& overrideFolder() {
    static QString f;
    return f;
}
}  // namespace

QString programFolder() {
    if (!overrideFolder().isEmpty()) {
        return overrideFolder();
    }
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    return QDir::currentPath();
}

void setProgramFolder(const QString& folder) { overrideFolder() = folder; }

QString local(const QString& stored) { return local(stored, programFolder()); }

QString local(const QString& stored, const QString& base) {
    QString p = stored;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    bool trailing = p.endsWith(QLatin1Char('/'));
    QString out = QDir::isAbsolutePath(p) ? QDir::cleanPath(p) : QDir::cleanPath(QDir(base).filePath(p));
    return trailing && !out.endsWith(QLatin1Char('/')) ? out + QLatin1Char('/') : out;
}

QString safeFileName(const QString& name) {
    QString out;
    for (QChar c : name) {
        static const QString bad = QStringLiteral("/\\:*?\"<>|");
        out.append(bad.contains(c) || c.unicode() < 32 ? QLatin1Char('_') : c);
    }
    out = out.trimmed();
    while (out.startsWith(QLatin1Char('.'))) {
        out[0] = QLatin1Char('_');
    }
    return out.isEmpty() ? QStringLiteral("_") : out;
}

}  // namespace vorn::paths
