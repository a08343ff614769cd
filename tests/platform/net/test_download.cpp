// The download of one file against a small server of the test's own on the loopback.

#include "platform/net/download.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace vorn::test {
namespace {

// Answers every request with `status` and `body`.
class TinyServer {
public:
    TinyServer(int status, QByteArray body) : status_(status), body_(std::move(body)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                if (!s->readAll().contains("\r\n\r\n")) {
                    return;
                }
                s->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status_) +
                         " X\r\nConnection: close\r\nContent-Length: " +
                         QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                s->disconnectFromHost();
            });
        });
    }
    QUrl url() const {
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1/get_file.php?name=1").arg(server_.serverPort()));
    }

private:
    QTcpServer server_;
    int status_;
    QByteArray body_;
};

TEST(Download, TheFileIsWrittenWholeOrNotAtAll) {
    struct Case {
        int status;
        qint64 size;
        qint64 limit;
        bool ok;
    };
    const Case cases[] = {
        {200, 1000, 1000, true}, {200, 100000, 1000, false}, {404, 10, 1000, false}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        TinyServer server(c.status, QByteArray(c.size, 'x'));
        QString error;
        net::DownloadLimits limits;
        limits.maxBytes = c.limit;
        limits.timeoutMs = 5000;
        EXPECT_EQ(net::downloadFile(server.url(), dir.path(), QStringLiteral("update_ver.xml"),
                                    &error, limits),
                  c.ok)
            << c.status << " " << c.size << " " << error.toStdString();
        const QString path = QDir(dir.path()).filePath(QStringLiteral("update_ver.xml"));
        EXPECT_EQ(QFile::exists(path), c.ok) << c.size;
        if (c.ok) {
            EXPECT_EQ(QFileInfo(path).size(), c.size);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.ok ? 1 : 0);
    }
}

TEST(Download, RefusesOtherSchemesAndNames) {
    QTemporaryDir dir;
    EXPECT_FALSE(net::downloadFile(QUrl(QStringLiteral("file:///etc/passwd")), dir.path(),
                                   QStringLiteral("a")));
    EXPECT_FALSE(net::downloadFile(QUrl(QStringLiteral("http://127.0.0.1:1/")), dir.path(),
                                   QStringLiteral("../a")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
}  // namespace vorn::test
