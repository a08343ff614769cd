// One program writes steadily, transaction after transaction, while three workstations write
// now and then and a fourth only reads, each a separate process on one database: how long a
// waiting workstation waits for its turn, set beside the length of one transaction.
//   build/bin/bench_lockwait [seconds] [folder]   (default 20 seconds in a temporary folder)

#include "platform/db/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace vorn;
using namespace vorn::db;

namespace {

constexpr int kWaitingWriters = 3;
constexpr int kSteadyRows = 20;  // rows in each of the steady writer's transactions
const QString kPayload = QString(80, QLatin1Char('x'));

// Milliseconds, the median and the longest.
struct Summary {
    std::size_t count = 0;
    double median = 0;
    double longest = 0;
};

Summary summarize(std::vector<double> ms) {
    Summary s;
    s.count = ms.size();
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        s.median = ms[ms.size() / 2];
        s.longest = ms.back();
    }
    return s;
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// A child: answers "ready" once the database is open, starts on "go" and stops at "stop" (or
// when the parent goes away).
class Child {
public:
    explicit Child(const QString& folder) {
        db_ = Database::open(folder);
        if (!db_) {
            std::cout << "cannot open " << folder.toStdString() << std::endl;
            return;
        }
        std::cout << "ready" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        listener_ = std::thread([this] {
            std::string rest;
            std::getline(std::cin, rest);
            stop_ = true;
        });
    }
    ~Child() {
        if (listener_.joinable()) {
            listener_.join();
        }
    }
    bool opened() const { return bool(db_); }
    bool stopped() const { return stop_; }
    Database& db() { return *db_; }

private:
    std::unique_ptr<Database> db_;
    std::atomic<bool> stop_{false};
    std::thread listener_;
};

int runSteady(Child& child) {
    std::vector<double> lengths;
    std::vector<double> waits;
    while (!child.stopped()) {
        QElapsedTimer t;
        t.start();
        Transaction tx(child.db());
        waits.push_back(msSince(t));
        t.start();
        for (int i = 0; tx.isActive() && i < kSteadyRows; ++i) {
            child.db().exec(u"INSERT INTO written (who, v) VALUES (?, ?)", {0, kPayload});
        }
        if (tx.commit()) {
            lengths.push_back(msSince(t));
        }
    }
    Summary length = summarize(std::move(lengths));
    Summary wait = summarize(std::move(waits));
    std::printf(
        "  steady writer    : %6zu transactions of %.2f ms (median), %.2f ms longest; "
        "wait %.2f ms (median), %.2f ms longest\n",
        length.count, length.median, length.longest, wait.median, wait.longest);
    return 0;
}

int runWaiting(Child& child, int number) {
    std::vector<double> waits;
    int refused = 0;
    // Each workstation writes at its own pace, so that they do not arrive in step.
    const int pauseMs = 30 + 15 * number;
    while (!child.stopped()) {
        QThread::msleep(pauseMs);
        QElapsedTimer t;
        t.start();
        Transaction tx(child.db());
        waits.push_back(msSince(t));
        if (!tx.isActive()) {
            ++refused;
            continue;
        }
        child.db().exec(u"INSERT INTO written (who, v) VALUES (?, ?)", {number, kPayload});
        tx.commit();
    }
    Summary s = summarize(std::move(waits));
    std::printf(
        "  waiting writer %d : %6zu turns, wait %10.2f ms (median), %10.2f ms longest, "
        "%d refused\n",
        number, s.count, s.median, s.longest, refused);
    return 0;
}

int runReader(Child& child) {
    std::vector<double> reads;
    while (!child.stopped()) {
        QThread::msleep(20);
        QElapsedTimer t;
        t.start();
        auto v =
            child.db().scalar(u"SELECT v FROM written WHERE id = (SELECT max(id) FROM written)");
        if (v) {
            reads.push_back(msSince(t));
        }
    }
    Summary s = summarize(std::move(reads));
    std::printf("  reader           : %6zu reads, one takes %9.2f ms (median), %8.2f ms longest\n",
                s.count, s.median, s.longest);
    return 0;
}

int runChild(const QStringList& args) {
    const QString role = args.value(2);
    Child child(args.value(3));
    if (!child.opened()) {
        return 1;
    }
    if (role == QLatin1String("steady")) {
        return runSteady(child);
    }
    if (role == QLatin1String("reader")) {
        return runReader(child);
    }
    return runWaiting(child, args.value(4).toInt());
}

struct Started {
    QString name;
    std::unique_ptr<QProcess> process;
};

int runParent(int seconds, const QString& folder) {
    {
        auto db = Database::open(folder);
        if (!db || !db->exec(u"CREATE TABLE IF NOT EXISTS written (id INTEGER PRIMARY KEY, who "
                             u"INTEGER, v TEXT)")) {
            std::printf("cannot make the database in %s\n", qPrintable(folder));
            return 1;
        }
    }
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<Started> children;
    auto start = [&](const QString& name, const QStringList& args) {
        Started c{name, std::make_unique<QProcess>()};
        c.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        c.process->start(self, QStringList{QStringLiteral("--child")} + args);
        children.push_back(std::move(c));
    };
    start(QStringLiteral("steady"), {QStringLiteral("steady"), folder});
    for (int i = 1; i <= kWaitingWriters; ++i) {
        start(QStringLiteral("waiting"), {QStringLiteral("waiting"), folder, QString::number(i)});
    }
    start(QStringLiteral("reader"), {QStringLiteral("reader"), folder});
    for (auto& c : children) {
        while (!c.process->canReadLine() && c.process->waitForReadyRead(30000)) {
        }
        const QByteArray line = c.process->readLine().trimmed();
        if (line != "ready") {
            std::printf("%s did not start: %s\n", qPrintable(c.name), line.constData());
            return 1;
        }
    }
    std::printf(
        "lock wait: a steady writer (%d rows a transaction), %d waiting writers and a "
        "reader for %d s\n",
        kSteadyRows, kWaitingWriters, seconds);
    std::fflush(stdout);
    for (auto& c : children) {
        c.process->write("go\n");
        c.process->waitForBytesWritten();
    }
    QThread::sleep(seconds);
    for (auto& c : children) {
        c.process->write("stop\n");
        c.process->waitForBytesWritten();
    }
    int failed = 0;
    for (auto& c : children) {
        // A writer that is still waiting gets its turn once the steady writer has stopped.
        if (!c.process->waitForFinished(300000)) {
            c.process->kill();
            c.process->waitForFinished();
        }
        std::fputs(c.process->readAllStandardOutput().constData(), stdout);
        failed += c.process->exitCode() != 0;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child")) {
        return runChild(args);
    }
    const int seconds = args.size() > 1 ? std::max(1, args.value(1).toInt()) : 20;
    QTemporaryDir temporary;
    const QString folder = args.size() > 2 ? args.value(2) : temporary.path();
    return runParent(seconds, folder);
}
