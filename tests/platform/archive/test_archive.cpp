#include "platform/archive/archive.h"

#include "support/rawarchives.h"
#include "support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <limits>

#include <map>
#include <optional>

using namespace vorn;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(test::writeFile(path, bytes));
}

QByteArray binary() {
    QByteArray b;
    for (int i = 0; i < 300000; ++i) {
        b.append(char((qint64(i) * 7919) % 251));
    }
    return b;
}

// A zip archive whose entries a test chooses, links and climbing paths included.
struct ZipEntry {
    const char* name;
    int type = AE_IFREG;
    const char* link = nullptr;  // symlink target
    QByteArray data = "x";
};

void writeZip(const QString& path, const std::vector<ZipEntry>& entries) {
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const ZipEntry& z : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, z.name);
        archive_entry_set_filetype(e, z.type);
        archive_entry_set_perm(e, 0644);
        if (z.link) {
            archive_entry_set_symlink(e, z.link);
        }
        const bool hasData = z.type == AE_IFREG;
        archive_entry_set_size(e, hasData ? z.data.size() : 0);
        archive_write_header(a, e);
        if (hasData) {
            archive_write_data(a, z.data.constData(), size_t(z.data.size()));
        }
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

class Archive : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString at(const QString& rel) const { return tmp.filePath(rel); }
};

TEST_F(Archive, FolderRoundTripsFileForFile) {
    const QString dat = at("prog/dat");
    writeFile(dat + "/kestro-2011.db", binary());
    writeFile(dat + "/empty.txt", {});
    writeFile(dat + "/tmp/справка.txt", "текст");
    QDir().mkpath(dat + "/пустая");

    const QString zip = at("day 2024.07.20.zip");
    auto written = archive::addFolder(zip, dat);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_FALSE(QFile::exists(zip + ".part"));
    EXPECT_TRUE(archive::entries(zip).contains("dat/tmp/справка.txt"));

    auto back = archive::extract(zip, at("out"));
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(test::folderTree(at("out/dat")), test::folderTree(dat));
    EXPECT_EQ(back.files.size(), 3);
}

TEST_F(Archive, WithoutPathsEveryFileLandsInTheTarget) {
    const QString zip = at("a.zip");
    writeZip(zip, {{"dat/", AE_IFDIR},
                   {"dat/one.txt", AE_IFREG, nullptr, "1"},
                   {"dat/tmp/two.txt", AE_IFREG, nullptr, "2"},
                   {"other/one.txt", AE_IFREG, nullptr, "later"}});
    archive::ExtractOptions flat;
    flat.keepPaths = false;
    auto r = archive::extract(zip, at("out"), flat);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    std::map<QString, QByteArray> expected{{"one.txt", "later"}, {"two.txt", "2"}};
    EXPECT_EQ(test::folderTree(at("out")), expected);
}

TEST_F(Archive, OnlyTheNamedFilesAreWrittenYetEveryEntryIsChecked) {
    const QString zip = at("a.zip");
    writeZip(zip, {{"exp/", AE_IFDIR},
                   {"exp/Wanted.DBF", AE_IFREG, nullptr, "w"},
                   {"exp/other.exe", AE_IFREG, nullptr, "x"},
                   {"exp/sub/", AE_IFDIR}});
    archive::ExtractOptions only;
    only.keepPaths = false;
    only.onlyFiles = {"wanted.dbf"};
    auto r = archive::extract(zip, at("out"), only);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    std::map<QString, QByteArray> expected{{"Wanted.DBF", "w"}};
    EXPECT_EQ(test::folderTree(at("out")), expected);
    EXPECT_EQ(r.files, QStringList{"Wanted.DBF"});

    // A skipped entry is no way round the check of the whole archive.
    writeZip(zip, {{"wanted.dbf", AE_IFREG, nullptr, "w"}, {"../evil.dbf", AE_IFREG}});
    r = archive::extract(zip, at("out2"), only);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(QFileInfo::exists(at("out2/wanted.dbf")));
}

TEST_F(Archive, ReadsStoredRarWithWindowsPaths) {
    const QString path = at("old.rar");
    writeFile(path, test::storedRar({{"dat", {}, true},
                                     {"dat\\kestro-2011.db", "container"},
                                     {"dat\\tmp\\t.txt", "t"}}));
    auto r = archive::extract(path, at("out"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(test::readFile(at("out/dat/kestro-2011.db")), QByteArray("container"));
    EXPECT_EQ(test::readFile(at("out/dat/tmp/t.txt")), QByteArray("t"));
}

TEST_F(Archive, RefusesUnsafeArchivesWithNothingWritten) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* file;
    };
    const std::vector<Case> cases = {
        {"climbing zip",
         [](const QString& p) {
             writeZip(p, {{"ok.txt"}, {"../evil.txt"}});
         },
         "a.zip"},
        {"climbing inside",
         [](const QString& p) {
             writeZip(p, {{"ok.txt"}, {"a/../../evil.txt"}});
         },
         "b.zip"},
        {"absolute",
         [](const QString& p) {
             writeZip(p, {{"ok.txt"}, {"/tmp/evil.txt"}});
         },
         "c.zip"},
        {"symlink",
         [](const QString& p) {
             writeZip(p, {{"ok.txt"}, {"link", AE_IFLNK, "/etc/passwd"}});
         },
         "d.zip"},
        {"climbing rar",
         [](const QString& p) {
             writeFile(p, test::storedRar({{"ok.txt", "1"}, {"..\\evil.txt", "2"}}));
         },
         "f.rar"},
        {"climbing with backslashes",
         [](const QString& p) {
             writeFile(p, test::storedZip({{"ok.txt", "1"}, {"dat\\..\\..\\evil.txt", "2"}}));
         },
         "h.zip"},
        {"drive letter",
         [](const QString& p) {
             writeFile(p, test::storedRar({{"ok.txt", "1"}, {"C:\\evil.txt", "2"}}));
         },
         "g.rar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = at(QStringLiteral("target_%1").arg(c.file));
        writeFile(target + "/kept.txt", "before");
        const QString path = at(c.file);
        c.make(path);
        for (bool keep : {true, false}) {
            archive::ExtractOptions o;
            o.keepPaths = keep;
            auto r = archive::extract(path, target, o);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.error.contains(QString(c.file))) << r.error.toStdString();
        }
        std::map<QString, QByteArray> untouched{{"kept.txt", "before"}};
        EXPECT_EQ(test::folderTree(target), untouched);
        EXPECT_FALSE(QFile::exists(at("evil.txt")));
    }
}

TEST_F(Archive, RefusesWhatExceedsTheLimits) {
    const QString zip = at("big.zip");
    writeZip(zip, {{"a.txt", AE_IFREG, nullptr, QByteArray(1000, 'a')},
                   {"b.txt", AE_IFREG, nullptr, QByteArray(1000, 'b')}});
    archive::ExtractOptions small;
    small.maxTotalBytes = 1500;
    EXPECT_FALSE(archive::extract(zip, at("out1"), small).ok);
    archive::ExtractOptions few;
    few.maxEntries = 1;
    EXPECT_FALSE(archive::extract(zip, at("out2"), few).ok);
    EXPECT_TRUE(test::folderTree(at("out1")).empty());
    EXPECT_TRUE(test::folderTree(at("out2")).empty());
}

TEST_F(Archive, WhatIsWrittenIsCountedWhateverTheHeadersDeclare) {
    // Each header says ten bytes; the data is three megabytes.
    const QString zip = at("understated.zip");
    writeFile(zip, test::storedZip({{"dat/", {}, true},
                                    {"dat/kestro-2011.db", QByteArray(1000, 'k')},
                                    {"dat/a.bin", QByteArray(3 << 20, 'a'), false, 10}}));
    writeFile(at("out/kept.txt"), "before");
    archive::ExtractOptions bound;
    bound.maxTotalBytes = 1 << 20;
    auto r = archive::extract(zip, at("out"), bound);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("understated.zip")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains("его файлы больше 1 МБ, распаковка остановлена"))
        << r.error.toStdString();
    // The files written before the stop are gone; the emptied folder may stay.
    std::map<QString, QByteArray> left{{"dat", "<dir>"}, {"kept.txt", "before"}};
    EXPECT_EQ(test::folderTree(at("out")), left);
}

TEST_F(Archive, TheDefaultBoundRefusesMoreThanADataFolderHolds) {
    struct Case {
        const char* what;
        std::vector<test::StoredEntry> entries;
    };
    const std::vector<Case> cases = {
        {"twenty gigabytes", {{"dat\\kestro-2011.db", "x", false, qint64(20) << 30}}},
        {"a sum that would wrap round",
         {{"dat\\kestro-2011.db", "x", false, 1000},
          {"dat\\b.bin", "y", false, std::numeric_limits<qint64>::max()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString rar = at("declared.rar");
        writeFile(rar, test::storedRar(c.entries));
        auto r = archive::extract(rar, at("out"));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains("declared.rar: архив слишком велик: его файлы больше 8 ГБ"))
            << r.error.toStdString();
        EXPECT_TRUE(test::folderTree(at("out")).empty());
    }
}

TEST_F(Archive, AnArchiveWithoutTheRequiredFileIsRefused) {
    struct Case {
        const char* what;
        std::vector<test::StoredEntry> entries;
        bool ok;
    } cases[] = {
        {"in its folder", {{"dat", {}, true}, {"dat\\kestro-2011.db", "db"}}, true},
        {"at the top", {{"kestro-2011.db", "db"}}, true},
        {"in capitals", {{"DAT\\KESTRO-2011.DB", "db"}}, true},
        {"other files only", {{"dat", {}, true}, {"dat\\kestro-2010.db", "db"}}, false},
        {"a folder of the name", {{"kestro-2011.db", {}, true}, {"kestro-2011.db\\x", "x"}}, false},
    };
    archive::ExtractOptions o;
    o.requiredFile = "kestro-2011.db";
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = at(QStringLiteral("out%1").arg(++n));
        writeFile(at("a.rar"), test::storedRar(c.entries));
        auto r = archive::extract(at("a.rar"), target, o);
        EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(r.error.endsWith("a.rar: в архиве нет папки с файлом kestro-2011.db"))
                << r.error.toStdString();
            EXPECT_TRUE(test::folderTree(target).empty());
        }
    }
}

TEST_F(Archive, DamagedArchiveIsReportedByNameAndLeavesNothing) {
    writeFile(at("src/dat/a.bin"), binary());
    const QString zip = at("cut.zip");
    ASSERT_TRUE(archive::addFolder(zip, at("src/dat")).ok);
    QByteArray whole = test::readFile(zip);
    writeFile(zip, whole.left(whole.size() / 2));
    auto r = archive::extract(zip, at("out"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("cut.zip"));
    EXPECT_FALSE(QFile::exists(at("out/dat/a.bin")));

    writeFile(at("notes.zip"), "not an archive");
    EXPECT_FALSE(archive::extract(at("notes.zip"), at("out")).ok);
}

TEST_F(Archive, ALinkInTheTargetCannotCarryAWriteOutside) {
    QDir().mkpath(at("outside"));
    QDir().mkpath(at("target"));
    ASSERT_TRUE(QFile::link(at("outside"), at("target/sub")));
    const QString zip = at("a.zip");
    writeZip(zip, {{"sub/x.txt"}});
    EXPECT_FALSE(archive::extract(zip, at("target")).ok);
    EXPECT_TRUE(test::folderTree(at("outside")).empty());
}

TEST_F(Archive, WritingReplacesAnOlderArchiveAndFailsCleanly) {
    writeFile(at("dat/a.txt"), "new");
    const QString zip = at("a.zip");
    writeFile(zip, "old contents");
    ASSERT_TRUE(archive::addFolder(zip, at("dat")).ok);
    EXPECT_EQ(archive::entries(zip), QStringList({"dat/", "dat/a.txt"}));

    auto missing = archive::addFolder(at("b.zip"), at("nowhere"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(QFile::exists(at("b.zip")));
    // A place the disk refuses is told with the archive's name and why, not with the name of
    // the unfinished file the library could not open.
    // Bytes that no compression makes smaller than the disk takes.
    QByteArray noise(64 << 10, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    writeFile(at("dat/b.bin"), noise);
    const struct {
        QString archive;
        const char* reason;
        bool full = false;  // the disk takes no more than 16 kilobytes
    } refused[] = {
        {at("no/such/folder/c.zip"), "папка не найдена"},
        // 258 bytes in UTF-8: the file system keeps 255.
        {at(QString(127, QChar(0x416)) + ".zip"), "имя файла длиннее"},
        {at("d.zip"), "больше, чем может принять диск", true},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.reason);
        std::optional<test::FileSizeLimit> full;
        if (r.full) {
            full.emplace(16 << 10);
        }
        auto unwritable = archive::addFolder(r.archive, at("dat"));
        full.reset();
        EXPECT_FALSE(unwritable.ok);
        EXPECT_TRUE(unwritable.error.contains(QFileInfo(r.archive).fileName()))
            << unwritable.error.toStdString();
        EXPECT_TRUE(unwritable.error.contains(QString::fromUtf8(r.reason)))
            << unwritable.error.toStdString();
        EXPECT_FALSE(unwritable.error.contains(".part")) << unwritable.error.toStdString();
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.zip"});
}

}  // namespace

namespace {

TEST_F(Archive, AnArchiveReadsBackWholeOrNotAtAll) {
    writeFile(at("dat/a.bin"), binary());
    writeFile(at("dat/tmp/empty.txt"), {});
    const QString zip = at("a.zip");
    writeFile(zip, "an earlier archive");
    archive::AddOptions options;
    options.readBack = true;
    ASSERT_TRUE(archive::addFolder(zip, at("dat"), options).ok);
    const QHash<QString, qint64> files{{"dat/a.bin", binary().size()}, {"dat/tmp/empty.txt", 0}};
    EXPECT_EQ(archive::readBack(zip), files);

    // A byte of a file changed where it is stored: its checksum no longer holds.
    QByteArray stored = test::storedZip({{"dat/a.txt", "the data as it was written"}});
    writeFile(at("stored.zip"), stored);
    EXPECT_EQ(archive::readBack(at("stored.zip")), (QHash<QString, qint64>{{"dat/a.txt", 26}}));
    const qsizetype pos = stored.indexOf("as it was");
    ASSERT_GT(pos, 0);
    stored[pos] = 'A';
    writeFile(at("changed.zip"), stored);
    QString error;
    EXPECT_FALSE(archive::readBack(at("changed.zip"), &error));
    EXPECT_TRUE(error.contains("changed.zip")) << error.toStdString();

    const QByteArray whole = test::readFile(zip);
    writeFile(at("cut.zip"), whole.left(whole.size() / 2));
    EXPECT_FALSE(archive::readBack(at("cut.zip")));
}

}  // namespace

namespace {

// A disk that fills while a file is taken out (the limit of the process stands for it here):
// the extraction fails and leaves no file cut short under the file's name, though the last
// bytes of the file were still in the write buffer when the disk refused them.
TEST_F(Archive, AFileTheDiskCannotTakeWholeIsNotLeftCut) {
    writeFile(at("dat/a.txt"), QByteArray(6000, 'a'));
    const QString zip = at("a.zip");
    ASSERT_TRUE(archive::addFolder(zip, at("dat")).ok);

    test::FileSizeLimit full(1000);
    const auto r = archive::extract(zip, at("out"));
    full.lift();
    EXPECT_FALSE(r.ok);
    // Told by the file and the disk's reason, not as an unknown error.
    EXPECT_TRUE(r.error.contains("dat/a.txt: файл больше, чем может принять диск"))
        << r.error.toStdString();
    EXPECT_FALSE(QFile::exists(at("out/dat/a.txt")));
    EXPECT_TRUE(
        QDir(at("out/dat")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // There being room again, the same archive comes out whole.
    ASSERT_TRUE(archive::extract(zip, at("out")).ok);
    EXPECT_EQ(test::readFile(at("out/dat/a.txt")), QByteArray(6000, 'a'));
}

}  // namespace
