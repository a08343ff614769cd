#include "admin/admin_parameters.h"
#include "admin/data_backup.h"
#include "admin_test.h"
#include "platform/archive/archive.h"
#include "support/peer.h"

#include <QDir>
#include <QFile>

namespace vorn::admin {
namespace {

class Backup : public test::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        addDocument("2024-02-01", "A-1");
        QDir().mkpath(prog.file("save"));
    }
    QString target() const { return QDir::toNativeSeparators(prog.file("save/dat030525.zip")); }
};

TEST_F(Backup, WithoutAFileTheCleanUpIsDoneAndNoArchiveIsMade) {
    for (const char* f : {"old.BAK", "old.bak", "tmp/work.dbf", "export/out.txt", "import/in.txt",
                          "keep.dbf", "tmp/sub/deeper.txt"}) {
        ASSERT_TRUE(test::writeFile(dat() + "/" + f, "x"));
    }
    const QString folder = QDir::toNativeSeparators(prog.file("save") + "/");
    for (const QString& field : {folder, QString(" "), QString()}) {
        answers.expect("введите файл для копирования");
        EXPECT_EQ(DataBackup(*session).cmdCopy(field), field);
    }
    QStringList left;
    for (const auto& [rel, bytes] : test::folderTree(dat())) {
        if (!rel.startsWith("kestro-2011")) {
            left << rel;
        }
    }
    EXPECT_EQ(left, QStringList(
                        {"export", "import", "keep.dbf", "tmp", "tmp/sub", "tmp/sub/deeper.txt"}));
    EXPECT_EQ(QDir(prog.file("save")).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(db->isExclusive());
}

TEST_F(Backup, TheArchiveHoldsTheDataFolderWithoutItsLocksAndNamesItsFolder) {
    ASSERT_TRUE(test::writeFile(dat() + "/old.dbf", "old"));
    ASSERT_TRUE(test::writeFile(target(), "an earlier archive of that name"));
    answers.expect("Резервная копия сделана:");
    const QString field = DataBackup(*session).cmdCopy(target());
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_TRUE(answers.shown().back().text.contains(target())) << "it says where the copy is";
    EXPECT_EQ(field, QDir::toNativeSeparators(prog.file("save") + "/"));
    EXPECT_EQ(exactParameter(*db, kPathForSaveDb), field);
    const QStringList stored = archive::entries(target());
    EXPECT_TRUE(stored.contains("dat/kestro-2011.db"));
    EXPECT_TRUE(stored.contains("dat/old.dbf"));
    for (const QString& e : stored) {
        EXPECT_FALSE(e.endsWith(".lock") || e.endsWith(".queue") || e.contains(".rows") ||
                     e.endsWith("-journal") || e.contains(".snapshot"))
            << e.toStdString();
    }
    ASSERT_TRUE(archive::extract(target(), prog.file("check")).ok);
    auto copy = test::freshDatabase(prog.file("check/dat"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->scalar(u"SELECT numdok FROM documents")->text(), "A-1");
    EXPECT_EQ(
        QDir(prog.file("save")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList({"dat030525.zip"}));
}

TEST_F(Backup, AnArchiveThatCannotBeWrittenLeavesTheEarlierOneByteForByte) {
    ASSERT_TRUE(test::writeFile(target(), "an earlier archive of that name"));
    // The archive is written beside its name first; that place is taken.
    QDir().mkpath(target() + ".part/blocked");
    answers.expect("Резервная копия не сделана:");
    EXPECT_EQ(DataBackup(*session).cmdCopy(target()), target());
    EXPECT_TRUE(answers.shown().back().text.contains("dat030525.zip"));
    EXPECT_EQ(test::readFile(target()), QByteArray("an earlier archive of that name"));
    EXPECT_FALSE(exactParameter(*db, kPathForSaveDb).has_value());
    EXPECT_FALSE(db->isExclusive());

    answers.expect("Резервная копия не сделана:");
    const QString nowhere = QDir::toNativeSeparators(prog.file("missing/dat.zip"));
    EXPECT_EQ(DataBackup(*session).cmdCopy(nowhere), nowhere);
}

// The other workstation is a second process on dat\.
TEST_F(Backup, IsRefusedWhileAnotherWorkstationHasTheDatabaseOpen) {
    ASSERT_TRUE(test::writeFile(dat() + "/tmp/work.dbf", "theirs"));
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
