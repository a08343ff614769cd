/*
 * Unpacks a zip archive into an ordered list of name and bytes, and packs such a list back, both
 * through libarchive. Reading counts the bytes as they come out of the decompressor and stops at
 * the first limit passed. Writing takes each part either from memory or from a callback that feeds
 * it in pieces. Both directions return false with a text in *error, and the archive handle is
 * released on every return path.
 */
#include "platform/xlsx/zip.h"

#include "platform/write_refusal.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace vorn::xlsx {

namespace {

struct ReadCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteCloser {
    void operator()(archive* a) const { archive_write_free(a); }
};

QString sizeText(qint64 bytes) {
    // Shifts round down: 1536 bytes give 1 КБ, and the default limit of 1 << 30 gives 1024 МБ.
    return bytes >= (1 << 20) ? QStringLiteral("%1 МБ").arg(bytes >> 20)
                              : QStringLiteral("%1 КБ").arg(bytes >> 10);
}

QString messageOf(archive* a) {
    const char* m = archive_error_string(a);
    return m ? QString::fromUtf8(m) : QStringLiteral("неизвестная ошибка архива");
}

// What the disk refused while a file was written: the library says only that it could not
// open the file (the temporary one of the save) or write to it, not why.
QString writeFailureOf(archive* a) {
    const QString why = paths::writeRefusal(archive_errno(a));
    // An error number with no explanation of its own falls back to the library's text.
    return why.isEmpty() ? messageOf(a) : why;
}

}  // namespace

bool readZip(const QString& path, ZipEntries* entries, QString* error, const ZipLimits& limits) {
    // After a failure the list keeps the parts read before it, so only a true result makes it
    // complete.
    entries->clear();
    std::unique_ptr<archive, ReadCloser> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    QByteArray local = QFile::encodeName(path);
    if (archive_read_open_filename(a.get(), local.constData(), 1 << 16) != ARCHIVE_OK) {
        *error = messageOf(a.get());
        return false;
    }
    qint64 total = 0;
    archive_entry* e = nullptr;
    int rc;
    // Any code but ARCHIVE_OK ends the loop, a warning included; the check after it accepts only
    // ARCHIVE_EOF.
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        // Counts stored parts, as directories never enter the list; with a limit of 20000, the
        // next header after 20000 stored parts is refused.
        if (int(entries->size()) >= limits.maxEntries) {
            *error = QStringLiteral("слишком много частей в архиве");
            return false;
        }
        QString name =
            QString::fromUtf8(archive_entry_pathname_utf8(e) ? archive_entry_pathname_utf8(e)
                                                             : archive_entry_pathname(e));
        if (archive_entry_filetype(e) == AE_IFDIR || name.endsWith(u'/')) {
            continue;
        }
        QByteArray data;
        char buf[1 << 16];
        la_ssize_t n;
        while ((n = archive_read_data(a.get(), buf, sizeof buf)) > 0) {
            total += n;
            // Tested before the append, so a part in memory never exceeds the limit; at most one
            // 64 KB block is unpacked beyond it.
            if (data.size() + n > limits.maxEntry) {
                *error = QStringLiteral("часть \"%1\" распаковывается больше чем в %2")
                             .arg(name, sizeText(limits.maxEntry));
                return false;
            }
            if (total > limits.maxTotal) {
                *error = QStringLiteral("архив распаковывается больше чем в %1")
                             .arg(sizeText(limits.maxTotal));
                return false;
            }
            data.append(buf, n);
        }
        // Zero is the normal end of a part, a negative count a read error.
        if (n < 0) {
            *error = messageOf(a.get());
            return false;
        }
        entries->emplace_back(name, std::move(data));
    }
    if (rc != ARCHIVE_EOF) {
        *error = messageOf(a.get());
        return false;
    }
    // Success means at least one part: an archive of directories alone fails here.
    if (entries->empty()) {
        *error = QStringLiteral("файл не является архивом zip");
        return false;
    }
    return true;
}

bool writeZip(const QString& path, const ZipEntries& entries, QString* error,
              const std::map<QString, ZipStreamedPart>& streamed) {
    std::unique_ptr<archive, WriteCloser> a(archive_write_new());
    archive_write_set_format_zip(a.get());
    archive_write_zip_set_compression_deflate(a.get());
    QByteArray local = QFile::encodeName(path);
    if (archive_write_open_filename(a.get(), local.constData()) != ARCHIVE_OK) {
        *error = writeFailureOf(a.get());
        return false;
    }
    for (const auto& [name, data] : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> e(archive_entry_new(),
                                                                        &archive_entry_free);
        QByteArray n = name.toUtf8();
        archive_entry_set_pathname_utf8(e.get(), n.constData());
        archive_entry_set_filetype(e.get(), AE_IFREG);
        archive_entry_set_perm(e.get(), 0644);
        // Only names in `entries` are written; a streamed part without an entry there is ignored.
        auto pieces = streamed.find(name);
        archive_entry_set_size(e.get(),
                               pieces == streamed.end() ? data.size() : pieces->second.size);
        // A fixed time keeps the output of the same workbook byte for byte the same.
        archive_entry_set_mtime(e.get(), 315532800, 0);
        if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK) {
            *error = writeFailureOf(a.get());
            return false;
        }
        // A short write counts as failure too, not only a negative result.
        auto put = [&](const char* bytes, qint64 size) {
            return archive_write_data(a.get(), bytes, size_t(size)) == size;
        };
        if (pieces == streamed.end()) {
            if (!put(data.constData(), data.size())) {
                *error = writeFailureOf(a.get());
                return false;
            }
        } else if (!pieces->second.write(put, error)) {
            // The callback's own reason wins; an empty one means the archive refused the bytes.
            // Nothing here clears *error, so it must come in empty.
            if (error->isEmpty()) {
                *error = writeFailureOf(a.get());
            }
            return false;
        }
    }
    // Closing writes the zip's central directory, so it can still fail on a full disk; the deleter
    // would drop that result.
    if (archive_write_close(a.get()) != ARCHIVE_OK) {
        *error = writeFailureOf(a.get());
        return false;
    }
    return true;
}

}  // namespace vorn::xlsx
