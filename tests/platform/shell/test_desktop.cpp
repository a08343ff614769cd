#include "platform/shell/desktop.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vorn;

namespace {

// Skipping empty parts drops the piece after the last line break; an empty argument would vanish
// as well.
QStringList linesOf(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).split('\n', Qt::SkipEmptyParts);
}

// Text that a command interpreter would act on reaches the program as it stands.
const QStringList kTricky = {"a b", "\"quoted\"", "$(touch pwned)", "x; rm -rf y", "Ёлка*.xlsx"};

TEST(Desktop, RunsAProgramWithItsArgumentsAndFolder) {
    QTemporaryDir tmp;
    const QString out = tmp.filePath("out.txt");
    QStringList args{out};
    args << kTricky;
    EXPECT_EQ(desktop::run(STAND_IN_PATH, args, tmp.path()), 3);
    // The program reports its folder with symbolic links resolved, so the expected path is
    // resolved too.
    QStringList expected{QDir(tmp.path()).canonicalPath()};
    expected << kTricky;
    EXPECT_EQ(linesOf(test::readFile(out)), expected);
    EXPECT_FALSE(QFile::exists(tmp.filePath("pwned")));
}

TEST(Desktop, StartsWithoutWaitingAndTellsWhatCannotStart) {
    QTemporaryDir tmp;
    const QString fifo = tmp.filePath("pipe");
    // The pipe has to exist before the start, or the program would create an ordinary file of that
    // name.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(desktop::startDetached(STAND_IN_PATH, {fifo, "one"}, tmp.path()));
    QFile pipe(fifo);
    ASSERT_TRUE(pipe.open(QIODevice::ReadOnly));  // blocks until the program writes
    EXPECT_EQ(linesOf(pipe.readAll()), QStringList({QDir(tmp.path()).canonicalPath(), "one"}));

    EXPECT_FALSE(desktop::startDetached(tmp.filePath("missing"), {}));
    EXPECT_EQ(desktop::run("no-such-program-anywhere", {}), -1);
    QFile plain(tmp.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(desktop::startDetached(plain.fileName(), {}));  // not a program
    EXPECT_TRUE(desktop::findProgram("").isEmpty());
}

TEST(Desktop, OpensFilesThroughTheDesktopOpener) {
    QList<QUrl> opened;
    desktop::setOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    QTemporaryDir tmp;
    EXPECT_TRUE(desktop::openWithDefault(tmp.filePath("отчет.xlsx")));
    // The opener holds a reference to the local list, so it is cleared before the list goes away.
    desktop::setOpener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), tmp.filePath("отчет.xlsx"));
}

// The text program chosen by the user gets the file's path whole as its one argument.
TEST(Desktop, OpensATextFileInTheChosenTextProgram) {
    QTemporaryDir tmp;
    const QString fifo = tmp.filePath("файл $(touch pwned).ZR3");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    qputenv("VORN_TEXT_PROGRAM", STAND_IN_PATH);
    const bool showing = desktop::showingEnabled();
    desktop::setShowingEnabled(true);
    const bool started = desktop::openAsText(fifo);
    // Settings are restored before the assertion, which leaves the test when it fails.
    desktop::setShowingEnabled(showing);
    qunsetenv("VORN_TEXT_PROGRAM");
    ASSERT_TRUE(started);
    QFile pipe(fifo);
    ASSERT_TRUE(pipe.open(QIODevice::ReadOnly));   // blocks until the program writes
    EXPECT_EQ(linesOf(pipe.readAll()).size(), 1);  // its folder, and no further argument
    EXPECT_FALSE(QFile::exists(tmp.filePath("pwned")));

    desktop::setShowingEnabled(false);
    desktop::clearShown();
    EXPECT_TRUE(desktop::openAsText(tmp.filePath("a.txt")));
    EXPECT_EQ(desktop::shown(), QStringList{tmp.filePath("a.txt")});
    desktop::clearShown();
    desktop::setShowingEnabled(showing);
}

}  // namespace
