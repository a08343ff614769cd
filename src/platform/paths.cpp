#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

void setProgramFolder(const QString& folder) {
    overrideFolder() = folder;
}

QString local(const QString& stored) {
    return local(stored, programFolder());
}

namespace {
// Spells each part of an absolute, clean path as it is on disk, as far as the parts exist.
QString resolveCase(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path)) {
        return path;
    }
    QStringList parts = path.split(QLatin1Char('/'));
    QString done = parts.first();  // "" before the root slash
    for (qsizetype i = 1; i < parts.size(); ++i) {
        QString folder = done.isEmpty() ? QStringLiteral("/") : done;
        QString found = parts[i].isEmpty() ? QString() : findIgnoringCase(folder, parts[i]);
        if (found.isEmpty()) {
            // Nothing further exists: the rest is kept as stored.
            return done + QLatin1Char('/') + parts.mid(i).join(QLatin1Char('/'));
        }
        done = found;
    }
    return done;
}
}  // namespace

QString local(const QString& stored, const QString& base) {
    QString p = stored;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    bool trailing = p.endsWith(QLatin1Char('/'));
    QString out =
        QDir::isAbsolutePath(p) ? QDir::cleanPath(p) : QDir::cleanPath(QDir(base).filePath(p));
    out = resolveCase(out);
    return trailing && !out.endsWith(QLatin1Char('/')) ? out + QLatin1Char('/') : out;
}

QString findIgnoringCase(const QString& folder, const QString& name) {
    QDir dir(folder);
    if (dir.exists(name)) {
        return dir.filePath(name);
    }
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0) {
            return dir.filePath(e);
        }
    }
    return {};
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
