#include "platform/archive/archive.h"

#include "platform/write_refusal.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace vorn::archive {
namespace {

constexpr qint64 kChunk = 256 * 1024;

struct ReaderFree {
    void operator()(struct archive* a) const { archive_read_free(a); }
};
struct WriterFree {
    void operator()(struct archive* a) const { archive_write_free(a); }
};
struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using Reader = std::unique_ptr<struct archive, ReaderFree>;
using Writer = std::unique_ptr<struct archive, WriterFree>;
using Entry = std::unique_ptr<archive_entry, EntryFree>;

QString errorOf(struct archive* a) {
    const char* s = archive_error_string(a);
    return s ? QString::fromUtf8(s) : QStringLiteral("неизвестная ошибка");
}

// What the disk refused while the archive was written: the library says only that it could
// not open the unfinished file or write to it, not why.
QString writeFailureOf(struct archive* a) {
    const QString why = paths::writeRefusal(archive_errno(a));
    return why.isEmpty() ? errorOf(a) : why;
}

QString failure(const QString& archivePath, const QString& what) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(archivePath), what);
}

// A bound as the user reads it: "8 ГБ", "1 МБ".
QString sizeText(qint64 bytes) {
    if (bytes >= (qint64(1) << 30) && bytes % (qint64(1) << 30) == 0) {
        return QStringLiteral("%1 ГБ").arg(bytes >> 30);
    }
    if (bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0) {
        return QStringLiteral("%1 МБ").arg(bytes >> 20);
    }
    return QStringLiteral("%1 байт").arg(bytes);
}

Reader openReader(const QString& path, QString* error) {
    Reader a(archive_read_new());
    archive_read_support_format_zip(a.get());
    archive_read_support_format_rar(a.get());
    archive_read_support_format_rar5(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(path).constData(), kChunk) !=
        ARCHIVE_OK) {
        *error = failure(path, errorOf(a.get()));
        return nullptr;
    }
    return a;
}

QString nameOf(archive_entry* e) {
    if (const char* u = archive_entry_pathname_utf8(e)) {
        return QString::fromUtf8(u);
    }
    const char* p = archive_entry_pathname(e);
    return p ? QFile::decodeName(p) : QString();
}

// The entry's path split into its parts, or nothing when it is not a plain relative path.
std::optional<QStringList> safeParts(const QString& stored) {
    QString name = stored;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) ||
        (name.size() >= 2 && name[1] == QLatin1Char(':'))) {
        return std::nullopt;
    }
    QStringList parts;
    for (const QString& p : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) {
            return std::nullopt;
        }
        if (p != QLatin1String(".")) {
            parts << p;
        }
    }
    return parts;
}

enum class Kind { File, Folder, Skipped };

struct Checked {
    Kind kind;
    QString relative;  // where it lands under the target
};

// The whole archive passes this before anything is written.
std::optional<std::vector<Checked>> check(const QString& path, const ExtractOptions& options,
                                          QString* error) {
    Reader a = openReader(path, error);
    if (!a) {
        return std::nullopt;
    }
    std::vector<Checked> out;
    qint64 total = 0;
    bool required = options.requiredFile.isEmpty();
    archive_entry* e = nullptr;
    int rc;
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
        const QString name = nameOf(e);
        const auto parts = safeParts(name);
        if (!parts) {
            *error = failure(path, QStringLiteral("путь %1 ведёт за пределы папки").arg(name));
            return std::nullopt;
        }
        const auto type = archive_entry_filetype(e);
        if (archive_entry_hardlink(e) || archive_entry_symlink(e) ||
            (type != AE_IFREG && type != AE_IFDIR)) {
            *error = failure(path, QStringLiteral("%1 не является обычным файлом").arg(name));
            return std::nullopt;
        }
        if (int(out.size()) >= options.maxEntries) {
            *error = failure(path, QStringLiteral("слишком много файлов в архиве"));
            return std::nullopt;
        }
        // Compared before it is added: declared sizes near the largest number must not wrap
        // the sum round to a small one.
        const qint64 size = archive_entry_size_is_set(e) ? archive_entry_size(e) : 0;
        if (size < 0 || size > options.maxTotalBytes - total) {
            *error = failure(path, QStringLiteral("архив слишком велик: его файлы больше %1")
                                       .arg(sizeText(options.maxTotalBytes)));
            return std::nullopt;
        }
        total += size;
        if (type == AE_IFDIR && !options.onlyFiles.isEmpty()) {
            out.push_back({Kind::Skipped, QString()});
        } else if (type == AE_IFDIR) {
            if (options.keepPaths && !parts->isEmpty()) {
                out.push_back({Kind::Folder, parts->join(QLatin1Char('/'))});
            } else {
                out.push_back({Kind::Folder, QString()});
            }
        } else {
            if (parts->isEmpty()) {
                *error = failure(path, QStringLiteral("путь %1 ведёт за пределы папки").arg(name));
                return std::nullopt;
            }
            if (!options.onlyFiles.isEmpty() &&
                !options.onlyFiles.contains(parts->last(), Qt::CaseInsensitive)) {
                out.push_back({Kind::Skipped, QString()});
                continue;
            }
            out.push_back(
                {Kind::File, options.keepPaths ? parts->join(QLatin1Char('/')) : parts->last()});
            required =
                required || parts->last().compare(options.requiredFile, Qt::CaseInsensitive) == 0;
        }
    }
    if (rc != ARCHIVE_EOF) {
        *error = failure(path, errorOf(a.get()));
        return std::nullopt;
    }
    if (!required) {
        *error = failure(
            path, QStringLiteral("в архиве нет папки с файлом %1").arg(options.requiredFile));
        return std::nullopt;
    }
    return out;
}

// True when `path` (existing) resolves inside `root` (canonical), so that a link already
// lying in the target cannot carry a write elsewhere.
bool staysInside(const QString& path, const QString& root) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return !c.isEmpty() && (c == root || c.startsWith(root + QLatin1Char('/')));
}

void removeWritten(const QString& target, const QStringList& files) {
    for (const QString& f : files) {
        QFile::remove(QDir(target).filePath(f));
    }
}

bool addFile(struct archive* a, const QString& file, const QString& name, QString* error) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), in.errorString());
        return false;
    }
    const QFileInfo info(file);
    Entry e(archive_entry_new());
    archive_entry_set_pathname_utf8(e.get(), name.toUtf8().constData());
    archive_entry_set_filetype(e.get(), AE_IFREG);
    archive_entry_set_perm(e.get(), 0644);
    archive_entry_set_size(e.get(), in.size());
    archive_entry_set_mtime(e.get(), info.lastModified().toSecsSinceEpoch(), 0);
    if (archive_write_header(a, e.get()) != ARCHIVE_OK) {
        *error = writeFailureOf(a);
        return false;
    }
    QByteArray buffer;
    qint64 written = 0;
    while (!(buffer = in.read(kChunk)).isEmpty()) {
        if (archive_write_data(a, buffer.constData(), size_t(buffer.size())) < 0) {
            *error = writeFailureOf(a);
            return false;
        }
        written += buffer.size();
    }
    if (written != info.size() || in.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), in.errorString());
        return false;
    }
    return true;
}

bool addDir(struct archive* a, const QString& name, QString* error) {
    Entry e(archive_entry_new());
    archive_entry_set_pathname_utf8(e.get(), (name + QLatin1Char('/')).toUtf8().constData());
    archive_entry_set_filetype(e.get(), AE_IFDIR);
    archive_entry_set_perm(e.get(), 0755);
    if (archive_write_header(a, e.get()) != ARCHIVE_OK) {
        *error = writeFailureOf(a);
        return false;
    }
    return true;
}

}  // namespace

Result addFolder(const QString& archivePath, const QString& folder) {
    return addFolder(archivePath, folder, AddOptions{});
}

Result addFolder(const QString& archivePath, const QString& folder, const AddOptions& options) {
    Result r;
    const QDir dir(folder);
    if (!dir.exists()) {
        r.error = failure(folder, QStringLiteral("папка не найдена"));
        return r;
    }
    const QString base = QFileInfo(QDir::cleanPath(dir.absolutePath())).fileName();
    const QString temporary = archivePath + QStringLiteral(".part");
    QFile::remove(temporary);
    {
        Writer a(archive_write_new());
        archive_write_set_format_zip(a.get());
        archive_write_set_options(a.get(), "zip:hdrcharset=UTF-8");
        if (archive_write_open_filename(a.get(), QFile::encodeName(temporary).constData()) !=
            ARCHIVE_OK) {
            r.error = failure(archivePath, writeFailureOf(a.get()));
            return r;
        }
        QString error;
        bool ok = addDir(a.get(), base, &error);
        // Sorted, so that two archives of one folder list the same entries in the same order.
        QHash<QString, qint64> sizes;
        QStringList found;
        QDirIterator it(dir.absolutePath(),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        auto skipped = [&options](const QString& rel) {
            for (const QString& s : options.skip) {
                if (rel == s || rel.startsWith(s + QLatin1Char('/'))) {
                    return true;
                }
            }
            return false;
        };
        while (it.hasNext()) {
            const QString rel = dir.relativeFilePath(it.next());
            if (!skipped(rel)) {
                found << rel;
            }
        }
        for (auto s = options.substitutes.begin(); s != options.substitutes.end(); ++s) {
            if (!found.contains(s.key())) {
                found << s.key();
            }
        }
        found.sort();
        for (const QString& rel : found) {
            if (!ok) {
                break;
            }
            const QFileInfo info(options.substitutes.value(rel, dir.filePath(rel)));
            const QString name = base + QLatin1Char('/') + rel;
            if (info.isSymLink()) {
                continue;  // a link is not data of the folder, and extraction would refuse it
            }
            if (info.isDir()) {
                ok = addDir(a.get(), name, &error);
            } else if (info.isFile()) {
                ok = addFile(a.get(), info.filePath(), name, &error);
                if (ok) {
                    r.files << name;
                    sizes.insert(name, info.size());
                }
            }
        }
        if (ok && archive_write_close(a.get()) != ARCHIVE_OK) {
            ok = false;
            error = writeFailureOf(a.get());
        }
        if (ok && options.readBack) {
            a.reset();
            QString unread;
            const auto read = readBack(temporary, &unread);
            if (!read) {
                ok = false;
                error = unread.mid(unread.indexOf(QLatin1String(": ")) + 2);
            } else if (*read != sizes) {
                ok = false;
                error = QStringLiteral("архив прочитан не таким, каким был записан");
            }
        }
        if (!ok) {
            a.reset();
            QFile::remove(temporary);
            r.files.clear();
            r.error = failure(archivePath, error);
            return r;
        }
    }
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(archivePath).constData()) != 0) {
        const int why = errno;
        QFile::remove(temporary);
        r.files.clear();
        const QString reason = paths::writeRefusal(why);
        r.error = failure(archivePath,
                          QStringLiteral("не удалось переименовать готовый архив") +
                              (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
        return r;
    }
    r.ok = true;
    return r;
}

Result extract(const QString& archivePath, const QString& target, const ExtractOptions& options) {
    Result r;
    auto plan = check(archivePath, options, &r.error);
    if (!plan) {
        return r;
    }
    if (!QDir().mkpath(target)) {
        r.error = failure(target, QStringLiteral("не удалось создать папку"));
        return r;
    }
    const QString root = QFileInfo(target).canonicalFilePath();
    Reader a = openReader(archivePath, &r.error);
    if (!a) {
        return r;
    }
    const QDir out(root);
    archive_entry* e = nullptr;
    qint64 total = 0;
    auto fail = [&](const QString& what) {
        removeWritten(root, r.files);
        r.files.clear();
        r.error = failure(archivePath, what);
        return r;
    };
    for (const Checked& item : *plan) {
        int rc = archive_read_next_header(a.get(), &e);
        if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) {
            return fail(errorOf(a.get()));
        }
        if (item.kind == Kind::Skipped) {
            continue;
        }
        if (item.kind == Kind::Folder) {
            if (!item.relative.isEmpty()) {
                if (!out.mkpath(item.relative) || !staysInside(out.filePath(item.relative), root)) {
                    return fail(QStringLiteral("не удалось создать %1").arg(item.relative));
                }
            }
            continue;
        }
        const QString dest = out.filePath(item.relative);
        const QString parent = QFileInfo(dest).absolutePath();
        if (!QDir().mkpath(parent) || !staysInside(parent, root) || QFileInfo(dest).isSymLink()) {
            return fail(QStringLiteral("не удалось записать %1").arg(item.relative));
        }
        // The disk's reason is taken before the unfinished file goes, which may change it.
        auto refused = [&](QSaveFile& file) {
            const QString why = paths::writeRefusal(errno, file.errorString());
            file.cancelWriting();
            return fail(QStringLiteral("%1: %2").arg(item.relative, why));
        };
        QSaveFile file(dest);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly)) {
            return refused(file);
        }
        QByteArray buffer(kChunk, Qt::Uninitialized);
        la_ssize_t n;
        while ((n = archive_read_data(a.get(), buffer.data(), size_t(buffer.size()))) > 0) {
            // What the headers declared passed the check; what is written is counted here,
            // so that an archive whose sizes lie is stopped all the same.
            if (n > options.maxTotalBytes - total) {
                file.cancelWriting();
                return fail(QStringLiteral("архив слишком велик: его файлы больше %1, "
                                           "распаковка остановлена")
                                .arg(sizeText(options.maxTotalBytes)));
            }
            if (file.write(buffer.constData(), n) != n) {
                return refused(file);
            }
            total += n;
        }
        if (n < 0) {
            file.cancelWriting();
            return fail(errorOf(a.get()));
        }
        // The last bytes may still be in the write buffer: a commit alone would not tell that
        // the disk refused them, and the file would take its name cut short.
        if (!file.flush() || !file.commit()) {
            return refused(file);
        }
        if (!r.files.contains(item.relative)) {
            r.files << item.relative;
        }
    }
    r.ok = true;
    return r;
}

std::optional<QHash<QString, qint64>> readBack(const QString& archivePath, QString* error) {
    QString ignored;
    QString& err = error ? *error : ignored;
    Reader a = openReader(archivePath, &err);
    if (!a) {
        return std::nullopt;
    }
    QHash<QString, qint64> out;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    archive_entry* e = nullptr;
    int rc;
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
        if (archive_entry_filetype(e) != AE_IFREG) {
            continue;
        }
        const QString name = nameOf(e);
        qint64 total = 0;
        la_ssize_t n;
        while ((n = archive_read_data(a.get(), buffer.data(), size_t(buffer.size()))) > 0) {
            total += n;
        }
        // A warning here is a checksum that does not match: the file did not read back.
        if (n < 0) {
            err = failure(archivePath, errorOf(a.get()));
            return std::nullopt;
        }
        out.insert(name, total);
    }
    if (rc != ARCHIVE_EOF) {
        err = failure(archivePath, errorOf(a.get()));
        return std::nullopt;
    }
    return out;
}

QStringList entries(const QString& archivePath, QString* error) {
    QString ignored;
    QString& err = error ? *error : ignored;
    QStringList out;
    Reader a = openReader(archivePath, &err);
    if (!a) {
        return {};
    }
    archive_entry* e = nullptr;
    int rc;
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
        out << nameOf(e);
    }
    if (rc != ARCHIVE_EOF) {
        err = failure(archivePath, errorOf(a.get()));
        return {};
    }
    return out;
}

}  // namespace vorn::archive
