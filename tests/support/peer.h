#pragma once

// A second program on a shared database: the peer is a separate process driven over a pipe,
// so every wait ends because the peer was told to act, never because time passed.

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace vorn::test {

class Peer {
public:
    explicit Peer(const QString& program, const QStringList& arguments = {}) {
        proc_.start(program, arguments);
        EXPECT_TRUE(proc_.waitForStarted());
    }
    ~Peer() {
        if (proc_.state() == QProcess::NotRunning) {
            return;
        }
        proc_.write("quit\n");
        proc_.closeWriteChannel();
        if (!proc_.waitForFinished(10000)) {
            proc_.kill();
            proc_.waitForFinished();
        }
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    void send(const QString& command) {
        proc_.write((command + QLatin1Char('\n')).toUtf8());
        proc_.waitForBytesWritten();
    }
    QString reply() {
        while (!proc_.canReadLine()) {
            if (!proc_.waitForReadyRead(30000)) {
                return QStringLiteral("no reply");
            }
        }
        return QString::fromUtf8(proc_.readLine()).trimmed();
    }
    QString ask(const QString& command) {
        send(command);
        return reply();
    }
    // Ends the peer as a crash would, whatever it holds, and waits until it is gone.
    void kill() {
        proc_.kill();
        proc_.waitForFinished();
    }

private:
    QProcess proc_;
};

}  // namespace vorn::test
