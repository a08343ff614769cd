#include "platform/net/download.h"

#include "platform/write_refusal.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

#include <cerrno>

namespace vorn::net {
namespace {

Downloader& standIn() {
    static Downloader d;
    return d;
}

bool fail(QString* error, const QString& message) {
    if (error) {
        *error = message;
    }
    return false;
}

}  // namespace

void setDownloader(Downloader downloader) {
    standIn() = std::move(downloader);
}

bool downloadFile(const QUrl& url, const QString& folder, const QString& name, QString* error,
                  const DownloadLimits& limits) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String("..")) {
        return fail(error, QStringLiteral("недопустимое имя файла %1").arg(name));
    }
    if (standIn()) {
        return standIn()(url, folder, name, error);
    }
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return fail(error, QStringLiteral("недопустимый адрес %1").arg(url.toString()));
    }
    if (!QDir().mkpath(folder)) {
        return fail(error, QStringLiteral("папка %1 не создана").arg(folder));
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(limits.timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > limits.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        loop.exec();
    }
    if (!tooLarge) {
        body += reply->readAll();
        tooLarge = body.size() > limits.maxBytes;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString replyError = reply->errorString();
    const bool failed = reply->error() != QNetworkReply::NoError;
    reply->deleteLater();
    if (tooLarge) {
        return fail(error, QStringLiteral("файл больше %1 байт").arg(limits.maxBytes));
    }
    if (failed || status < 200 || status > 299) {
        return fail(error, replyError);
    }
    QSaveFile out(QDir(folder).filePath(name));
    errno = 0;
    if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.flush() ||
        !out.commit()) {
        return fail(error, QStringLiteral("файл %1 не записан: %2")
                               .arg(out.fileName(), paths::writeRefusal(errno, out.errorString())));
    }
    return true;
}

}  // namespace vorn::net
