// The download of one file against a small server of the test's own on the loopback.

#include "platform/net/download.h"
#include "support/testsupport.h"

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
    // Listens on a free port that the system picks, so tests can run side by side. The handlers
    // keep `this`, so the object has to stay where it is.
    TinyServer(int status, QByteArray body) : status_(status), body_(std::move(body)) {
        server_.listen(QHostAddress::LocalHost);
        // Runs from the event loop of the test's own thread. The tests start no loop themselves,
        // so the server answers while `downloadFile` waits.
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            // The socket is also the context object, so the handler goes away together with it.
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                if (!s->readAll().contains("\r\n\r\n")) {
                    return;
                }
                // The blank line ends the request head, and only then is the reply sent.
                // Content-Length announces the true size of the body.
                s->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status_) +
                         " X\r\nConnection: close\r\nContent-Length: " +
                         QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                // Closes only after the bytes still waiting have been written, so a large body is
                // not cut off.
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
    // A body of exactly the limit is accepted. The 404 body would fit the limit, so its status
    // alone must refuse it.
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
        // Counts all the files, so a partial download under another name would be noticed too.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.ok ? 1 : 0);
    }
}

// A disk that fills while the file is written (the limit of the process stands for it here)
// is told with the file and the reason, and nothing is left under its name; with room again
// the same download is written whole.
TEST(Download, AFileTheDiskRefusesIsToldWithTheReason) {
    QTemporaryDir dir;
    TinyServer server(200, QByteArray(10000, 'x'));
    net::DownloadLimits limits;
    limits.timeoutMs = 5000;
    const QString name = QStringLiteral("update_ver.xml");
    QString error;
    {
        // Lets 1000 of the 10000 bytes reach the disk. The block lifts the limit before the second
        // attempt.
        FileSizeLimit full(1000);
        EXPECT_FALSE(net::downloadFile(server.url(), dir.path(), name, &error, limits));
    }
    EXPECT_TRUE(error.contains(name + QStringLiteral(" не записан: файл больше, чем может "
                                                     "принять диск")))
        << error.toStdString();
    // Hidden entries count as well, so no temporary file may stay behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    ASSERT_TRUE(net::downloadFile(server.url(), dir.path(), name, &error, limits))
        << error.toStdString();
    EXPECT_EQ(QFileInfo(QDir(dir.path()).filePath(name)).size(), 10000);
}

// A local address must not be copied from, and a name with `../` would lead out of the given
// folder. Both calls leave out the error and the limits, which are optional.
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
