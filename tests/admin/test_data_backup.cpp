#include "admin/admin_parameters.h"
#include "admin/data_backup.h"
#include "admin_test.h"
#include "platform/archive/archive.h"
#include "shell/forms/form_select_db.h"
#include "support/peer.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>
#include <optional>

namespace vorn::admin {
namespace {

// The files that a backup clears once they are in its archive (the exchange files not yet sent
// or read, and the *.BAK copies), and files beside them that it keeps.
const std::map<QString, QByteArray> kCleared = {{"old.BAK", "b"},
                                                {"old.bak", "c"},
                                                {"tmp/work.dbf", "t"},
                                                {"export/out.txt", "отправить"},
                                                {"import/in.txt", "прочитать"}};
const std::map<QString, QByteArray> kKept = {{"keep.dbf", "k"}, {"tmp/sub/deeper.txt", "d"}};

class Backup : public test::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        addDocument("2024-02-01", "A-1");
        QDir().mkpath(prog.file("save"));
        for (const auto& [rel, bytes] : kCleared) {
            ASSERT_TRUE(test::writeFile(dat() + "/" + rel, bytes));
        }
        for (const auto& [rel, bytes] : kKept) {
            ASSERT_TRUE(test::writeFile(dat() + "/" + rel, bytes));
        }
        before_ = files(dat());
    }
    QString target() const { return QDir::toNativeSeparators(prog.file("save/dat030525.zip")); }
    // The snapshots that lie in save\ of the program folder.
    QStringList snapshots() const {
        return QDir(prog.file("save")).entryList({".snapshot-*"}, QDir::Dirs | QDir::Hidden);
    }

    std::map<QString, QByteArray> before_;
};

TEST_F(Backup, WithoutAFileNothingIsClearedAndNoArchiveIsMade) {
    const QString folder = QDir::toNativeSeparators(prog.file("save") + "/");
    for (const QString& field : {folder, QString(" "), QString()}) {
        answers.expect("введите файл для копирования");
        EXPECT_EQ(DataBackup(*session).cmdCopy(field), field);
    }
    EXPECT_EQ(files(dat()), before_);
    EXPECT_EQ(
        QDir(prog.file("save")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
    EXPECT_FALSE(db->isExclusive());
}

TEST_F(Backup, TheArchiveHoldsTheDataFolderAndWhatItClearsWithoutItsLocks) {
    ASSERT_TRUE(test::writeFile(target(), "an earlier archive of that name"));
    answers.expect("Резервная копия сделана:");
    const QString field = DataBackup(*session).cmdCopy(target());
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_TRUE(answers.shown().back().text.contains(target())) << "it says where the copy is";
    EXPECT_EQ(field, QDir::toNativeSeparators(prog.file("save") + "/"));
    EXPECT_EQ(exactParameter(*db, kPathForSaveDb), field);
    const QStringList stored = archive::entries(target());
    EXPECT_TRUE(stored.contains("dat/kestro-2011.db"));
    for (const QString& e : stored) {
        EXPECT_FALSE(e.endsWith(".lock") || e.endsWith(".queue") || e.contains(".rows") ||
                     e.endsWith("-journal") || e.contains(".snapshot"))
            << e.toStdString();
    }
    ASSERT_TRUE(archive::extract(target(), prog.file("check")).ok);
    // Every file as it was before the backup, the cleared ones too.
    EXPECT_EQ(files(prog.file("check/dat")), before_);
    auto copy = test::freshDatabase(prog.file("check/dat"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->scalar(u"SELECT numdok FROM documents")->text(), "A-1");
    // The data folder keeps its folders and what is not cleared.
    auto after = before_;
    for (const auto& [rel, bytes] : kCleared) {
        after.erase(rel);
    }
    EXPECT_EQ(files(dat()), after);
    EXPECT_EQ(
        QDir(prog.file("save")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList({"dat030525.zip"}));
}

TEST_F(Backup, AnArchiveThatIsNotMadeClearsNothingAndLeavesTheEarlierOne) {
    // Files that no archive under the limit holds, so that the archive fills the disk while
    // the snapshot of the database still fits.
    const qint64 database = QFileInfo(dat() + "/kestro-2011.db").size();
    const rlim_t limit = rlim_t(database + (512 << 10));
    QByteArray noise(int(limit) + (1 << 20), Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    struct Case {
        const char* what;
        QString target;
        std::function<void()> prepare;
        bool fullDisk = false;
    };
    const std::vector<Case> cases = {
        // The archive is written beside its name first; that place is taken.
        {"the place of the archive taken", target(),
         [this] { QDir().mkpath(target() + ".part/blocked"); }},
        {"a folder that is not there", QDir::toNativeSeparators(prog.file("missing/dat.zip")),
         [] {}},
        {"the disk full", target(),
         [&] {
             QDir(target() + ".part").removeRecursively();
             ASSERT_TRUE(test::writeFile(dat() + "/export/large.bin", noise));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(test::writeFile(target(), "an earlier archive of that name"));
        for (const auto& [rel, bytes] : kCleared) {
            ASSERT_TRUE(test::writeFile(dat() + "/" + rel, bytes));
        }
        c.prepare();
        before_ = files(dat());
        answers.expect("Резервная копия не сделана:");
        {
            std::optional<test::FileSizeLimit> full;
            if (c.fullDisk) {
                full.emplace(limit);
            }
            EXPECT_EQ(DataBackup(*session).cmdCopy(c.target), c.target);
        }
        EXPECT_TRUE(answers.shown().back().text.contains(QFileInfo(c.target).path()))
            << answers.shown().back().text.toStdString();
        EXPECT_EQ(test::readFile(target()), QByteArray("an earlier archive of that name"));
        EXPECT_EQ(files(dat()), before_);
        EXPECT_FALSE(exactParameter(*db, kPathForSaveDb).has_value());
        EXPECT_FALSE(db->isExclusive());
        EXPECT_EQ(snapshots(), QStringList());
    }
}

// The file of the database itself, or one that the open database keeps beside it, picked as
// the archive: the finished archive would take its place, and the data it copies be lost.
TEST_F(Backup, TheDatabasesOwnFilesAreRefusedAsTheArchive) {
    for (const char* name : {"kestro-2011.db", "kestro-2011.db-journal", "kestro-2011.lock",
                             "kestro-2011.queue", "kestro-2011.rows"}) {
        SCOPED_TRACE(name);
        const QString file = QDir::toNativeSeparators(dat() + "/" + QString::fromLatin1(name));
        const bool existed = QFileInfo::exists(file);
        const QByteArray bytes = existed ? test::readFile(file) : QByteArray();
        answers.expect("Резервная копия не сделана:");
        EXPECT_EQ(DataBackup(*session).cmdCopy(file), file);
        EXPECT_TRUE(answers.shown().back().text.contains(file))
            << answers.shown().back().text.toStdString();
        EXPECT_EQ(QFileInfo::exists(file), existed);
        EXPECT_EQ(test::readFile(file), bytes);
        EXPECT_EQ(files(dat()), before_);
        EXPECT_FALSE(exactParameter(*db, kPathForSaveDb).has_value());
        EXPECT_FALSE(db->isExclusive());
    }
    // The database is whole and open.
    EXPECT_EQ(db->scalar(u"SELECT numdok FROM documents")->text(), "A-1");
    EXPECT_EQ(snapshots(), QStringList());
}

// An archive named into the data folder itself holds the folder and not itself, whatever its
// name begins with.
TEST_F(Backup, AnArchiveInTheDataFolderDoesNotTakeItselfIn) {
    for (const char* name : {"копия.zip", "..копия.zip"}) {
        SCOPED_TRACE(name);
        const QString file = QDir::toNativeSeparators(dat() + "/" + QString::fromUtf8(name));
        answers.expect("Резервная копия сделана:");
        DataBackup(*session).cmdCopy(file);
        ASSERT_FALSE(answers.shown().empty());
        EXPECT_TRUE(answers.shown().back().text.startsWith("Резервная копия сделана:"))
            << answers.shown().back().text.toStdString();
        const QStringList stored = archive::entries(file);
        EXPECT_TRUE(stored.contains("dat/kestro-2011.db"));
        for (const QString& e : stored) {
            EXPECT_FALSE(e.contains(QString::fromUtf8(name))) << e.toStdString();
        }
        EXPECT_FALSE(QFile::exists(file + ".part"));
        QFile::remove(file);
    }
}

// Another run of the program is killed while it writes its backup: the exchange files stay
// where they were, and the snapshot that it left goes at the next start.
TEST_F(Backup, AKilledBackupClearsNothingAndItsSnapshotGoesAtTheNextStart) {
    db->close();
    ASSERT_NO_FATAL_FAILURE(killAtStep(QStringLiteral(RESTORE_PEER_PATH),
                                       {prog.path(), target(), "snapshot", "backup"}, "snapshot"));
    EXPECT_EQ(files(dat()), before_);
    EXPECT_FALSE(QFile::exists(target()));
    const QStringList left = snapshots();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(QFile::exists(prog.file("save/" + left[0] + "/kestro-2011.db")));

    shell::PublicVars vars;
    shell::form_select_db start(vars, ui::installedOne());
    start.Init();
    EXPECT_EQ(snapshots(), QStringList());
    EXPECT_TRUE(start.cmdOk());
}

// The other workstation is a second process on dat\.
TEST_F(Backup, IsRefusedWhileAnotherWorkstationHasTheDatabaseOpen) {
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dat()), "ok");
    const auto before = files(dat());
    answers.expect(
        "База занята !!!\r\rчтобы выполнить данную операцию - нужно выйти из "
        "программы на всех клиентских машинах.");
    EXPECT_EQ(DataBackup(*session).cmdCopy(target()), target());
    EXPECT_EQ(files(dat()), before);
    EXPECT_FALSE(QFile::exists(target()));
    ASSERT_EQ(peer.ask("close"), "ok");
}

}  // namespace
}  // namespace vorn::admin
