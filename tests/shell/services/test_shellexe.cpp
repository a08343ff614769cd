#include "shell/services/shellexe.h"

#include "platform/shell/desktop.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vorn;

TEST(Shellexe, OpensDocumentsWithTheDesktopAndRefusesWhatIsNotThere) {
    test::ProgramFolder prog;
    QDir().mkpath(prog.file("Выходные Формы"));
    QFile f(prog.file("Выходные Формы/240720 Касса.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QStringList opened;
    desktop::setOpener([&](const QUrl& u) {
        opened << u.toLocalFile();
        return true;
    });
    EXPECT_EQ(shell::shellexe(""), -1);
    EXPECT_EQ(shell::shellexe(" Выходные Формы\\240720 Касса.xlsx "), shell::kShellDone);
    EXPECT_EQ(shell::shellexe(prog.file("Выходные Формы"), {}, "explore"), shell::kShellDone);
    EXPECT_EQ(shell::shellexe("нет такого.xlsx"), shell::kShellFileNotFound);
    EXPECT_EQ(shell::shellexe(f.fileName(), {}, "print"), shell::kShellNoAssociation);
    desktop::setOpener({});
    EXPECT_EQ(opened, QStringList({f.fileName(), prog.file("Выходные Формы")}));
}

TEST(Shellexe, StartsAProgramWithItsParametersSplitAsACommandLineQuotesThem) {
    test::ProgramFolder prog;
    const QString fifo = prog.file("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString params = QStringLiteral("%1 \"C:\\Мои документы\\плп 1.txt\" $(id)").arg(fifo);
    EXPECT_EQ(shell::shellexe(STAND_IN_PATH, prog.path(), "Open", params), shell::kShellDone);
    QFile pipe(fifo);
    ASSERT_TRUE(pipe.open(QIODevice::ReadOnly));  // blocks until the program writes
    EXPECT_EQ(
        QString::fromUtf8(pipe.readAll()).split('\n', Qt::SkipEmptyParts),
        QStringList({QDir(prog.path()).canonicalPath(), "C:\\Мои документы\\плп 1.txt", "$(id)"}));
}
