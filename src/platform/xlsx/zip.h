#pragma once

// The zip container of a workbook: its parts in memory, in their stored order.

#include <QByteArray>
#include <QString>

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

// Writes the entries as a deflated zip archive at `path` (replacing it).
bool writeZip(const QString& path, const ZipEntries& entries, QString* error);

}  // namespace vorn::xlsx
