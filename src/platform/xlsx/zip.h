#pragma once

// The zip container of a workbook: its parts in memory, in their stored order.

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace vorn::xlsx {

struct ZipLimits {
    qint64 maxEntry = 256ll << 20;  // one part, unpacked
    qint64 maxTotal = 1ll << 30;    // all parts, unpacked
    int maxEntries = 20000;
};

using ZipEntries = std::vector<std::pair<QString, QByteArray>>;

// Reads every file of a zip archive. False with a message when the file is not a zip, is
// damaged or exceeds the limits.
bool readZip(const QString& path, ZipEntries* entries, QString* error,
             const ZipLimits& limits = {});

// A part too large to be held, written piece by piece: its size in bytes, and what hands
// the pieces in order to `put` (which says false when the archive could not take one).
struct ZipStreamedPart {
    qint64 size = 0;
    std::function<bool(const std::function<bool(const char*, qint64)>& put, QString* error)> write;
};

// Writes the entries as a deflated zip archive at `path` (replacing it). An entry named in
// `streamed` takes its bytes from there instead of from the entry.
bool writeZip(const QString& path, const ZipEntries& entries, QString* error,
              const std::map<QString, ZipStreamedPart>& streamed = {});

}  // namespace vorn::xlsx
