#pragma once

// Fetching one file over HTTP into a folder: the body is taken whole only when it stays
// within a size limit and the answer is a success, written under a passing name first and
// renamed into place, so that a failed or cut-off download never leaves a partial file under
// the file's name. Tests put a stand-in in place of the network.

#include <QString>
#include <QUrl>

#include <functional>

namespace vorn::net {

struct DownloadLimits {
    qint64 maxBytes = 16LL * 1024 * 1024;
    int timeoutMs = 30000;
};

// Downloads `url` (http or https only) into `folder` under `name`; true when the whole file
// is there. *error says why not.
bool downloadFile(const QUrl& url, const QString& folder, const QString& name,
                  QString* error = nullptr, const DownloadLimits& limits = {});

// A stand-in for the network while it is set; an empty function restores the network.
using Downloader = std::function<bool(const QUrl& url, const QString& folder, const QString& name,
                                      QString* error)>;
void setDownloader(Downloader downloader);

}  // namespace vorn::net
