/*
 * Checks that a backup of the data folder can be put back over later data, that a refused or
 * failed restore leaves the later data in place, and that a start after an interrupted restore
 * opens one whole state. The fixture makes a backup of two documents and then adds a third
 * document and a file, so a count of 2 means the archived state and 3 the later one. Tests script
 * the message boxes in advance through answers, run the restore or a start-up form, and compare
 * the database rows and the folder's files with the two recorded states. Restores run on the
 * fixture's open session, while tests of the start-up form and of killed runs close that database
 * first.
 */
#include "admin/admin_parameters.h"
#include "admin/data_backup.h"
#include "admin/data_restore.h"
#include "admin_test.h"
#include "platform/archive/archive.h"
#include "shell/app/head_bar.h"
#include "shell/forms/form_select_db.h"
#include "shell/maintenance/folder_swap.h"
#include "shell/maintenance/start_check.h"
#include "support/peer.h"
#include "support/rawarchives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::admin {
namespace {

class Restore : public test::AdminTest {
protected:
    // The order matters: the archived state is recorded before the backup, and the current state
    // after the additions that follow it. Tests rely on the two states differing both in rows and
    // in files.
    void SetUp() override {
        AdminTest::SetUp();
        addDocument("2024-02-01", "A-1");
        addDocument("2024-03-01", "A-2");
        QDir().mkpath(prog.file("save"));
        QDir().mkpath(dat() + "/tmp");
        ASSERT_TRUE(test::writeFile(dat() + "/tmp/note.txt", "архив"));
        archived_ = data();
        DataBackup backup(*session);
        answers.expect("Резервная копия сделана:");
        // The command returns the folder of the written archive with a trailing separator, not the
        // file path it was given.
        ASSERT_EQ(backup.cmdCopy(zip()), QDir::toNativeSeparators(prog.file("save") + "/"));
        // The backup clears tmp\ once its archive holds what it clears.
        archivedFiles_ = files(dat());
        // The note is gone from disk after the backup but is inside the archive, so a restore must
        // bring it back. It is therefore added by hand to the expected files on the next line.
        EXPECT_EQ(archivedFiles_.count("tmp/note.txt"), 0u);
        archivedFiles_["tmp/note.txt"] = "архив";
        // Then the data goes on.
        addDocument("2024-04-01", "B-1");
        ASSERT_TRUE(test::writeFile(dat() + "/new.txt", "made after the archive"));
        // Recorded last, once B-1 and new.txt exist. Any refused restore is compared with exactly
        // this state.
        current_ = data();
        currentFiles_ = files(dat());
    }
    QString zip() const { return QDir::toNativeSeparators(prog.file("save/dat030525.zip")); }

    // The hooks capture the fixture and only count their calls, so a test can tell whether the
    // restore got as far as closing windows and upgrading.
    DataRestore restore() {
        DataRestore r(*session);
        r.closeOtherWindows = [this] { ++closed_; };
        r.upgrade = [this] { ++upgraded_; };
        return r;
    }

    QStringList archived_, current_;
    // Relative file path to content. Comparing whole maps also catches files that were added or
    // lost, not just changed ones.
    std::map<QString, QByteArray> archivedFiles_, currentFiles_;
    int closed_ = 0;
    int upgraded_ = 0;
};

TEST_F(Restore, PutsBackTheArchivedDataOnTheSameConnectionAndWritesGoThere) {
    answers
        .expect("Действительно восстановить Данные ???\r\rСтарые данные будут СТЕРТЫ !!!",
                ui::kAnswerYes)
        .expect("Данные восстановлены.");
    // The returned field and the stored read folder must both be the folder of the archive, ready
    // for the next pick.
    const QString field = restore().cmdRestore(zip());
    EXPECT_EQ(field, QDir::toNativeSeparators(prog.file("save") + "/"));
    EXPECT_EQ(exactParameter(*db, kPathForReadDb), field);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(upgraded_, 1);
    EXPECT_EQ(data(), archived_);
    EXPECT_EQ(files(dat()), archivedFiles_);
    EXPECT_EQ(leftovers(), QStringList());
    // The former data is kept whole in the safety archive.
    ASSERT_TRUE(archive::extract(DataRestore::safetyArchive(), prog.file("kept")).ok);
    // The safety archive carries its files under dat/, hence the extra folder level after
    // extraction. It must match the state before the restore, including B-1 and new.txt.
    EXPECT_EQ(files(prog.file("kept/dat")), currentFiles_);

    // What is written now is in the restored folder, and another program sees it there.
    const std::int64_t after = addDocument("2024-05-01", "C-1");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM documents WHERE counter = ?"), {after}),
              1);
    // A second connection opened by path proves that the session writes to the folder now named
    // dat. A connection still holding the replaced file would pass the count above and yet leave
    // C-1 unseen here.
    auto other = test::freshDatabase(dat());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->scalar(u"SELECT numdok FROM documents WHERE counter = ?", {after})->text(),
              "C-1");
}

TEST_F(Restore, LeavesTheReferenceNamesOnTheTablesSoThatLaterChangesAreSeen) {
    // With the reference cache switched on, the names name cached copies only while the
    // document editor is open; after a restore, done or failed, the pickers and checks read
    // the tables, so a pair added or removed afterwards is offered as it now stands.
    struct Case {
        const char* name;
        // When set, the safety archive cannot be written and the restore ends in its refusal,
        // which covers the failed path as well.
        bool safetyBlocked;
        const char* lastMessage;
    };
    for (const Case& c : {Case{"restored", false, "Данные восстановлены."},
                          Case{"refused", true, "Не удалось сохранить текущие данные"}}) {
        SCOPED_TRACE(c.name);
        if (c.safetyBlocked) {
            // A folder with something in it takes the name of the partly written safety archive,
            // so no file can be made under that name.
            QDir().mkpath(prog.file("save/auto/recovery.zip.part/blocked"));
        }
        session->oadm.SetCacheSpr(true);
        answers.expect("Действительно восстановить", ui::kAnswerYes).expect(c.lastMessage);
        restore().cmdRestore(zip());
        const shell::PublicVars& pub = session->pub;
        // Pairs the address of each public name with the table it has to equal after the restore.
        // The names are read through pointers, after the restore has run.
        for (const auto& [name, table] :
             {std::pair{&pub.m_gl_korschb, "korschb"}, std::pair{&pub.m_gl_schetab, "schetab"},
              std::pair{&pub.m_gl_analb, "analb"}, std::pair{&pub.m_gl_tsp17, "tsp17"}}) {
            EXPECT_EQ(*name, QString::fromLatin1(table));
        }
        // Counts through the public name, while the insert and delete below address korschb
        // directly. If the name still led to a cached copy, the count would stay 0 after the
        // insert.
        const auto offered = [&] {
            const auto n = db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE im = ?")
                                          .arg(db::Database::quoteName(pub.m_gl_korschb)),
                                      {QStringLiteral("new pair")});
            // A failed query gives -1, which matches neither the expected 1 nor the expected 0.
            return n ? n->integer() : -1;
        };
        ASSERT_TRUE(db->exec(
            u"INSERT INTO korschb (fl_year, schd, schk, im) VALUES (?, ?, ?, ?)",
            {2024, QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("new pair")}));
        EXPECT_EQ(offered(), 1);
        ASSERT_TRUE(db->exec(u"DELETE FROM korschb WHERE im = ?", {QStringLiteral("new pair")}));
        EXPECT_EQ(offered(), 0);
        // Clears the obstacle, and the next line switches the cache off again, so neither setting
        // outlives its case.
        QDir(prog.file("save/auto/recovery.zip.part")).removeRecursively();
        session->oadm.SetCacheSpr(false);
    }
}

// The second backup holds one organisation with the old chief accountant. Afterwards that name is
// changed and a second organisation added, so a restore must both shorten the list and bring back
// the name.
TEST_F(Restore, TheToolbarAndThePrintsTakeTheOrganisationsOfTheRestoredData) {
    ASSERT_TRUE(db->insert(u"konfigb", {{"organ", "Школа"}, {"glavfio", "Архивная А.А."}}));
    const int school = int(db->lastInsertId());
    const QString second = QDir::toNativeSeparators(prog.file("save/dat311224.zip"));
    answers.expect("Резервная копия сделана:");
    DataBackup(*session).cmdCopy(second);
    // After the backup: the chief accountant changes, an organisation is added.
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET glavfio = ? WHERE c_tab = ?",
                         {QStringLiteral("Новая Б.Б."), school}));
    ASSERT_TRUE(db->insert(u"konfigb", {{"organ", "Сад"}}));
    shell::head_bar bar(*db, session->pub, ui::installedOne());
    // Lets the toolbar reload the requisites when it loads, which is why the new name is already
    // current in the checks before the loop.
    bar.fillValues = [this] { session->oorg.FillValues(); };
    session->pub.m_kodorg = school;
    bar.load();
    ASSERT_EQ(bar.organisations().size(), 2u);
    ASSERT_EQ(session->oorg.GetCur_glavfio(), "Новая Б.Б.");

    // The second pass leaves the refresh hook unset: the requisites must then be reread by the
    // restore itself, without help from the toolbar.
    for (const bool withToolbar : {true, false}) {
        SCOPED_TRACE(withToolbar ? "toolbar" : "requisites only");
        DataRestore r = restore();
        if (withToolbar) {
            r.refreshOrganisations = [&bar, this] { bar.refresh_org(session->pub.m_kodorg); };
        }
        answers.expect("Действительно восстановить", ui::kAnswerYes)
            .expect("Данные восстановлены.");
        r.cmdRestore(second);
        EXPECT_EQ(session->pub.m_kodorg, school);
        EXPECT_EQ(session->oorg.GetCur_glavfio(), "Архивная А.А.");
        if (withToolbar) {
            ASSERT_EQ(bar.organisations().size(), 1u);
            EXPECT_EQ(bar.organisations()[0].organ, "Школа");
        }
        // Puts the later name back into the restored table and rereads it, so that the next pass
        // starts from a stale value. Without this, the second pass would find the archived name
        // already loaded and prove nothing.
        ASSERT_TRUE(db->exec(u"UPDATE konfigb SET glavfio = ? WHERE c_tab = ?",
                             {QStringLiteral("Новая Б.Б."), school}));
        ASSERT_TRUE(session->oorg.FillValues());
    }
}

// Restores twice. The first restore puts the later state into the safety archive; the second reads
// that archive and must end in the later state, although it writes its own safety archive under
// the same name.
TEST_F(Restore, TheSafetyArchiveOfTheLastRestoreUndoesIt) {
    answers.expect("Действительно восстановить", ui::kAnswerYes).expect("Данные восстановлены.");
    restore().cmdRestore(zip());
    ASSERT_EQ(data(), archived_);
    // Picked to go back, it is read before the present data takes its name.
    answers.expect("Действительно восстановить", ui::kAnswerYes).expect("Данные восстановлены.");
    restore().cmdRestore(QDir::toNativeSeparators(DataRestore::safetyArchive()));
    EXPECT_EQ(data(), current_);
    // Hidden entries are listed too, so a temporary copy left behind by the second restore would
    // show here.
    EXPECT_EQ(QDir(prog.file("save/auto"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"recovery.zip"}));
}

TEST_F(Restore, TheStartUpRestoreReadsTheSameArchive) {
    // The program's own start-up restore of dat\ takes the backup as well.
    db->close();
    // The form works from its own variables and not from the session, as it would at a start of
    // the program.
    shell::PublicVars vars;
    shell::form_select_db f(vars, ui::installedOne());
    f.Init();
    // The dialog answer supplies the archive path that the form asks for after the question is
    // accepted.
    answers.expect("Действительно восстановить", ui::kAnswerYes)
        .expect("Выберите Архив Базы")
        .answerDialog(zip());
    ASSERT_TRUE(f.cmdLoadFromRar());
    auto restored = f.takeDatabase();
    auto rows = restored->query(u"SELECT numdok FROM documents ORDER BY counter");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // Rows come in key order, so the second is A-2; B-1, added after the backup, must not be
    // there.
    EXPECT_EQ((*rows)[1][0].text(), "A-2");
}

// Runs a table of unusable archives through one check. Each must end in the error message with its
// own reason, and the rows and files must equal the later state after each, so the cases do not
// build on one another.
TEST_F(Restore, RefusedArchivesLeaveTheDataFolderAsItWas) {
    struct Case {
        const char* what;
        // Writes the archive of the case to the path it is given. It is called inside the loop,
        // while the locals that it captures by reference still exist.
        std::function<void(const QString&)> make;
        const char* reason;
    };
    const QString scratch = prog.file("make");
    // The container of the data folder, the same in both places.
    const auto twoContainers = [this](const char* one, const char* other) {
        // The two entry names are captured by value because the outer call has returned by the
        // time this runs. The container is read only then, from the data folder as it stands.
        return [this, one, other](const QString& p) {
            const QByteArray container = test::readFile(dat() + "/kestro-2011.db");
            test::writeFile(p, test::storedZip({{one, container}, {other, container}}));
        };
    };
    const std::vector<Case> cases = {
        {"not an archive", [](const QString& p) { test::writeFile(p, "junk"); }, ".zip"},
        {"no container",
         [&](const QString& p) {
             test::writeFile(scratch + "/a/dat/a.txt", "a");
             archive::addFolder(p, scratch + "/a/dat");
         },
         "в архиве нет папки с файлом kestro-2011.db"},
        {"a failing container",
         [&](const QString& p) {
             test::writeFile(scratch + "/b/dat/kestro-2011.db", "not a database");
             archive::addFolder(p, scratch + "/b/dat");
         },
         "испорчена"},
        {"an empty container",
         [](const QString& p) {
             // An entry of the right name with no bytes: the container is found, so the reason is
             // damage and not absence.
             test::writeFile(p, test::storedZip({{"dat/kestro-2011.db", ""}}));
         },
         "испорчена"},
        {"a foreign container",
         [&](const QString& p) {
             auto foreign = test::freshDatabase(scratch + "/c/dat");
             // An ASSERT inside a lambda leaves only the lambda. The test then goes on, and the
             // archive is not made.
             ASSERT_TRUE(foreign && foreign->exec(u"CREATE TABLE documents (x TEXT)"));
             // The connection is closed before the folder is packed, so that the archive gets the
             // finished file.
             foreign.reset();
             archive::addFolder(p, scratch + "/c/dat");
         },
         "испорчена"},
        {"a newer program's container",
         [&](const QString& p) {
             ASSERT_TRUE(QDir().mkpath(scratch + "/d/dat"));
             ASSERT_TRUE(QFile::copy(dat() + "/kestro-2011.db", scratch + "/d/dat/kestro-2011.db"));
             auto newer = test::freshDatabase(scratch + "/d/dat");
             // One level above the program's own, the smallest step that counts as newer. The rest
             // is a copy of the current container, so the level alone decides the refusal.
             ASSERT_TRUE(newer && newer->exec(QStringLiteral("PRAGMA user_version = %1")
                                                  .arg(shell::kSchemaLevel + 1)));
             newer.reset();
             archive::addFolder(p, scratch + "/d/dat");
         },
         "обновлена более новой версией программы"},
        {"two containers side by side",
         twoContainers("prog/dat/kestro-2011.db", "prog/dat2019/kestro-2011.db"),
         "в нескольких папках архива (prog/dat, prog/dat2019)"},
        {"two containers in folders of one name in different case",
         twoContainers("dat/kestro-2011.db", "DAT/KESTRO-2011.DB"),
         "в нескольких папках архива (DAT, dat)"},
        {"a climbing entry",
         [&](const QString& p) {
             const QByteArray container = test::readFile(dat() + "/kestro-2011.db");
             // The second name resolves to evil.txt one level above the folder extracted into,
             // since one .. cancels dat and the other leaves the root. A proper container sits
             // beside it, so the refusal comes from the path alone.
             test::writeFile(p, test::storedZip({{"dat/kestro-2011.db", container},
                                                 {"dat/../../evil.txt", "x"}}));
         },
         "за пределы папки"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The number is raised before use, giving in/case1.zip, in/case2.zip and so on, so no case
        // meets the file of an earlier one.
        const QString archive = prog.file(QStringLiteral("in/case%1.zip").arg(++n));
        QDir().mkpath(prog.file("in"));
        c.make(archive);
        answers.expect("Действительно восстановить", ui::kAnswerYes)
            .expect("При восстановлении произошла ошибка.");
        // The counter runs on over the cases, so the check below compares against its value just
        // before this restore.
        const int upgradedBefore = upgraded_;
        restore().cmdRestore(archive);
        // Reading the last of an empty list would be undefined, so the test stops here if no
        // message was shown.
        ASSERT_FALSE(answers.shown().empty());
        const QString told = answers.shown().back().text;
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.reason))) << told.toStdString();
        EXPECT_EQ(data(), current_);
        EXPECT_EQ(files(dat()), currentFiles_);
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_FALSE(QFile::exists(prog.path() + "/evil.txt"));
        // The upgrade and the read folder follow a failed restore too.
        EXPECT_EQ(upgraded_, upgradedBefore + 1);
        EXPECT_EQ(exactParameter(*db, kPathForReadDb),
                  QDir::toNativeSeparators(prog.file("in") + "/"));
    }
}

// Packs a good container together with a symbolic link to a file outside the folder. The link
// alone must make the restore refuse the archive.
TEST_F(Restore, ALinkInTheArchiveIsRefused) {
    const QString src = prog.file("linked/dat");
    QDir().mkpath(src);
    ASSERT_TRUE(QFile::copy(dat() + "/kestro-2011.db", src + "/kestro-2011.db"));
    ASSERT_TRUE(QFile::link("/etc/passwd", src + "/passwd"));
    const QString archive = prog.file("linked.zip");
    // The option stores the link itself; without it zip would follow the link and pack an ordinary
    // file. The folder is named relative to linked, so the entries begin with dat/.
    const auto zipped = test::runOtherProgram("zip", {"-r", "--symlinks", archive, "dat"}, 30000,
                                              prog.file("linked"));
    // The archive depends on an outside tool, so where that does not work the test is skipped and
    // not failed.
    if (zipped.verdict != test::OtherProgram::Verdict::Accepted) {
        GTEST_SKIP() << "no zip program to make an archive with a link: "
                     << zipped.text.toStdString();
    }
    answers.expect("Действительно восстановить", ui::kAnswerYes)
        .expect("При восстановлении произошла ошибка.");
    restore().cmdRestore(archive);
    EXPECT_TRUE(answers.shown().back().text.contains("не является обычным файлом"));
    EXPECT_EQ(data(), current_);
    EXPECT_EQ(files(dat()), currentFiles_);
}

TEST_F(Restore, WithoutTheSafetyArchiveNothingIsReplaced) {
    // An earlier safety archive stays as it was, and the restore ends before it starts.
    ASSERT_TRUE(test::writeFile(prog.file("save/auto/recovery.zip"), "earlier"));
    QDir().mkpath(prog.file("save/auto/recovery.zip.part/blocked"));
    answers.expect("Действительно восстановить", ui::kAnswerYes)
        .expect("Не удалось сохранить текущие данные");
    // The archive itself is good here. The one obstacle is the folder standing where the new
    // safety archive would be written.
    restore().cmdRestore(zip());
    EXPECT_TRUE(answers.shown().back().text.contains("Данные не восстановлены."));
    EXPECT_EQ(test::readFile(prog.file("save/auto/recovery.zip")), QByteArray("earlier"));
    EXPECT_EQ(data(), current_);
    EXPECT_EQ(files(dat()), currentFiles_);
    // Unlike a refusal of the archive itself, this end comes before the upgrade step, so the hook
    // must not have run.
    EXPECT_EQ(upgraded_, 0);
    EXPECT_EQ(leftovers(), QStringList());
    // The connection is back in the folder.
    EXPECT_GT(addDocument("2024-06-01"), 0);
}

// Covers the ends that come before the database is taken over. The returned field must equal the
// one passed in, and neither hook may run.
TEST_F(Restore, RefusalsBeforeAnythingIsTouched) {
    struct Case {
        const char* what;
        QString pathdat;
        QString field;
        // The messages in the order they must appear, each with the button to press. The network
        // case lists only its refusal, so that check comes before the question.
        std::vector<std::pair<const char*, int>> answers;
    };
    const std::vector<Case> cases = {
        {"a network folder",
         "\\\\server\\share\\dat\\",
         zip(),
         {{"Восстанавливать Базу можно только с головной машины !", ui::kAnswerOk}}},
        {"No to the question", "dat\\", zip(), {{"Действительно восстановить", ui::kAnswerNo}}},
        {"no archive picked",
         "dat\\",
         QDir::toNativeSeparators(prog.file("save") + "/"),
         {{"Действительно восстановить", ui::kAnswerYes},
          {"выберите файл для восстановления", ui::kAnswerOk}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session->pub.m_pathdat = c.pathdat;
        for (const auto& [text, answer] : c.answers) {
            answers.expect(QString::fromUtf8(text), answer);
        }
        // With only a folder in the field, the question is still asked first and the request to
        // pick a file follows.
        EXPECT_EQ(restore().cmdRestore(c.field), c.field);
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(data(), current_);
        EXPECT_EQ(files(dat()), currentFiles_);
        EXPECT_FALSE(db->isExclusive());
        // Both counters only grow from zero, so a zero sum means that neither hook was called.
        EXPECT_EQ(closed_ + upgraded_, 0);
    }
}

// The other workstation is a second process on dat\: what it writes stays in dat\.
TEST_F(Restore, IsRefusedWhileAnotherWorkstationHasTheDatabaseOpen) {
    // Gives the second process a table of its own to write to, apart from the rows that the
    // comparison below covers.
    ASSERT_TRUE(db->exec(u"CREATE TABLE shared_rows (v TEXT)"));
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dat()), "ok");
    answers.expect("Действительно восстановить", ui::kAnswerYes).expect("База занята !!!");
    restore().cmdRestore(zip());
    // The other process writes after the refusal. Finding its row through this session shows that
    // both still use the same file, which a folder swapped underneath would break.
    ASSERT_EQ(peer.ask("insert theirs"), "ok");
    ASSERT_EQ(peer.ask("close"), "ok");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM shared_rows")), 1);
    EXPECT_EQ(data(), current_);
    // The refusal comes before the present data is archived, so no safety archive may appear.
    EXPECT_FALSE(QFile::exists(DataRestore::safetyArchive()));
    EXPECT_EQ(closed_ + upgraded_, 0);
}

// Another run of the program restores dat\ and is killed at each step of its restore: the next
// start opens a whole folder, the former one until the restored one is in its place.
TEST_F(Restore, AKillAtEachStepLeavesAWholeFolderForTheNextStart) {
    db->close();
    struct Case {
        const char* step;
        // How many documents the next start must find: 3 for the former data, 2 for the restored.
        int documents;
        const char* told;
    };
    // The step that completes the restore comes last. The first two leave the three documents in
    // place for the following case, while after the last the folder holds two. A kill right after
    // the safety archive has moved nothing, so the start has nothing to tell.
    const Case cases[] = {{"safety", 3, nullptr},
                          {"aside", 3, "возвращены прежние данные"},
                          {"in", 2, "оставлены восстановленные данные"}};
    shell::PublicVars vars;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // A fatal failure inside a helper only returns from the helper; the wrapper makes it end
        // this test as well.
        ASSERT_NO_FATAL_FAILURE(
            killAtStep(QStringLiteral(RESTORE_PEER_PATH), {prog.path(), zip(), c.step}, c.step));

        shell::form_select_db f(vars, ui::installedOne());
        if (c.told) {
            answers.expect(QString::fromUtf8(c.told));
        }
        f.Init();
        ASSERT_TRUE(f.cmdOk());
        auto opened = f.takeDatabase();
        EXPECT_EQ(opened->scalar(u"SELECT count(*) FROM documents")->integer(), c.documents);
        EXPECT_EQ(leftovers(), QStringList());
    }
}

// Another run of the program undoes the last restore from its safety archive and is killed at
// each step: the next start opens the data that the run left, says which, and leaves no copy;
// the safety archive holds the data asked for again unless the undo took place.
TEST_F(Restore, AKilledUndoOfTheLastRestoreIsFinishedOrItsArchivePutBack) {
    answers.expect("Действительно восстановить", ui::kAnswerYes).expect("Данные восстановлены.");
    restore().cmdRestore(zip());
    ASSERT_EQ(data(), archived_);
    db->close();
    const QString safety = DataRestore::safetyArchive();
    const QByteArray asked = test::readFile(safety);  // the data before the last restore
    // Unpacks an archive and counts its documents, clearing the earlier extraction first so that
    // no old file can answer for a new one. Any failure gives -1, which no expected count equals.
    auto documentsIn = [this](const QString& archive) -> qint64 {
        QDir(prog.file("kept")).removeRecursively();
        if (!archive::extract(archive, prog.file("kept")).ok) {
            return -1;
        }
        auto kept = test::freshDatabase(prog.file("kept/dat"));
        return kept ? kept->scalar(u"SELECT count(*) FROM documents")->integer() : -1;
    };
    struct Case {
        const char* step;
        qint64 documents;  // what the start opens
        const char* told;
        bool putBack;  // the safety archive holds the asked-for data again
    };
    // The undo that stands comes last: the others leave the state they began with.
    const Case cases[] = {
        {"safety", 2, "В папке dat\\ оставлены прежние данные.", true},
        {"aside", 2, "В папку dat\\ возвращены прежние данные.", true},
        {"in", 3, "оставлены восстановленные данные, прежние сохранены в архиве", false},
    };
    shell::PublicVars vars;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_NO_FATAL_FAILURE(killAtStep(QStringLiteral(RESTORE_PEER_PATH),
                                           {prog.path(), QDir::toNativeSeparators(safety), c.step},
                                           c.step));
        const QDir autoFolder(prog.file("save/auto"));
        // The kill leaves one hidden working folder beside the safety archive. Checking it here
        // shows that the start below has something to clear away; afterwards the listing must hold
        // recovery.zip alone.
        ASSERT_EQ(autoFolder.entryList({".restore-*"}, QDir::Dirs | QDir::Hidden).size(), 1);

        shell::form_select_db f(vars, ui::installedOne());
        answers.expect(QString::fromUtf8(c.told));
        f.Init();
        // The message must already have come from Init, before anything is opened.
        ASSERT_FALSE(answers.shown().empty());
        const QString told = answers.shown().back().text;
        // Compares the presence of the words with the flag, so it fails both when the notice is
        // absent and when it appears after a completed undo.
        EXPECT_EQ(told.contains("возвращен на место"), c.putBack) << told.toStdString();
        ASSERT_TRUE(f.cmdOk());
        auto opened = f.takeDatabase();
        EXPECT_EQ(opened->scalar(u"SELECT count(*) FROM documents")->integer(), c.documents);
        // Closes the database before the folders are examined and the next run is started on them.
        opened.reset();
        EXPECT_EQ(autoFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({"recovery.zip"}));
        EXPECT_EQ(leftovers(), QStringList());
        if (c.putBack) {
            // Byte for byte the archive that was picked. A plain truth test keeps the contents of
            // two archives out of the failure text.
            EXPECT_TRUE(test::readFile(safety) == asked);
        } else {
            // The undo has taken place, so the archive now holds what it replaced: the two
            // documents of the first restore.
            EXPECT_EQ(documentsIn(safety), 2);
        }
    }
}

// The states that a kill leaves at each stage of the restore of a folder that is not the
// program's own dat\: the next start that opens the folder finds it whole, former or restored.
TEST_F(Restore, AStartAfterACutRestoreOpensAWholeFolder) {
    const QString other = prog.file("other");
    // The session's folder is copied as another data folder, and the start lists it.
    db->close();
    for (const auto& [rel, bytes] : test::folderTree(dat())) {
        // Folders appear in the tree with a marker in place of bytes. Only files are written to
        // the copy, so a folder without files is not carried over.
        if (bytes != "<dir>") {
            ASSERT_TRUE(test::writeFile(other + "/" + rel, bytes));
        }
    }
    struct Case {
        const char* what;
        // Carries the swap up to one stage and stops there. Its assertions leave only this
        // function and not the test.
        std::function<void(shell::DataFolderSwap&)> cut;
        int documents;  // what the opened folder holds
        const char* told;
    };
    // The completed swap comes last, since it alone changes the count from 3 to 2; the cases
    // before it need the former data back in the folder.
    const std::vector<Case> cases = {
        {"after the safety archive", [](shell::DataFolderSwap& s) { ASSERT_TRUE(s.begin()); }, 3,
         nullptr},
        {"between the renames",
         [](shell::DataFolderSwap& s) {
             ASSERT_TRUE(s.begin());
             ASSERT_TRUE(s.stepAside());
         },
         3, "возвращены прежние данные"},
        {"after the renames",
         [](shell::DataFolderSwap& s) {
             ASSERT_TRUE(s.begin());
             ASSERT_TRUE(s.stepAside());
             // The archive unpacks to a dat folder inside the staging folder, and that inner
             // folder is what takes the place of the data.
             ASSERT_TRUE(s.moveIn(s.staging() + "/dat"));
         },
         2, "оставлены восстановленные данные"},
    };
    shell::PublicVars vars;
    int row = 0;
    {
        shell::form_select_db f(vars, ui::installedOne());
        f.Init();
        // The dialog answer names the container in the copied folder, which puts that folder on
        // the form's list.
        answers.answerDialog(other + "/kestro-2011.db");
        f.cmdSelectPath();
        row = f.selected();
        // The position found here is used again to select the folder on a new form in each case.
        ASSERT_GT(row, 1);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::DataFolderSwap swap(QDir::cleanPath(other), "20250305_101500");
        // The archive is unpacked into staging before the swap begins, so the last case has a
        // complete folder to move in.
        ASSERT_TRUE(archive::extract(zip(), swap.staging()).ok);
        c.cut(swap);
        shell::form_select_db f(vars, ui::installedOne());
        f.Init();
        // The message is expected only after the folder has been selected, so it must come from
        // opening the folder and not from Init.
        f.select(row);
        if (c.told) {
            answers.expect(QString::fromUtf8(c.told));
        }
        ASSERT_TRUE(f.cmdOk());
        auto opened = f.takeDatabase();
        EXPECT_EQ(opened->scalar(u"SELECT count(*) FROM documents")->integer(), c.documents);
        opened.reset();
        // The pattern needs a dot after the name, so it skips the data folder itself and catches
        // siblings such as staging or set-aside copies.
        EXPECT_EQ(QDir(prog.path()).entryList({"other.*"}, QDir::Dirs | QDir::Files),
                  QStringList());
    }
}

// Every table comes back as the backup found it, field by field, with the key counters of
// its tables, so that a key given after the backup is given again after the restore and no
// row keeps a key another row took.
TEST_F(Restore, EveryTableAndItsKeyCounterComeBackAsArchived) {
    // Turns the whole database into lines of table name and cells, in table and then row order, so
    // two states compare as lists. SQLite's statistics tables are left out, but sqlite_sequence
    // stays in, which brings the key counters into the comparison.
    const auto everything = [this] {
        QStringList out;
        auto tables = db->query(
            u"SELECT name FROM sqlite_master WHERE type = 'table' AND name "
            u"NOT LIKE 'sqlite_stat%' ORDER BY name");
        EXPECT_TRUE(tables);
        for (const auto& t : *tables) {
            const QString name = t[0].text();
            auto rows = db->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                      .arg(db::Database::quoteName(name)));
            EXPECT_TRUE(rows) << name.toStdString();
            // A failed query has been reported just above; the empty list lets the walk go on to
            // the next table.
            for (const auto& r : rows ? rows->data : std::vector<std::vector<db::Value>>{}) {
                QStringList cells;
                for (const db::Value& v : r) {
                    cells << v.text();
                }
                // The archive folders are written after the backup and after the restore.
                const bool folders = name == u"admin"
                                         ? cells.join(u'|').contains(u"|path_for_")
                                         : name == u"sqlite_sequence" && cells.value(0) == u"admin";
                // Rows that record an archive folder differ by design, and writing them can move
                // the key counter of admin, so both are left out. The other rows of admin are
                // still compared.
                if (!folders) {
                    out << name + ": " + cells.join(u'|');
                }
            }
        }
        return out;
    };
    ASSERT_TRUE(db->insert(u"konfigb", {{"organ", "Школа «Ёлочка» № 1"}}));
    const auto org = db->lastInsertId();
    // Values at the edges: a leap day, and Cyrillic texts that take two bytes a letter in UTF-8,
    // so 254 letters make 508 bytes.
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", org},
                                          {"datdok", QDate(2024, 2, 29)},
                                          {"numdok", QString(30, u'ё')},
                                          {"soder", QString(254, u'Ж')}}));
    // Kept for the key check at the end. With a counter of 4, the document added after the backup
    // takes 5; the restored key counter is back at 4, so the next document takes 5 again. A key
    // counter that had survived the restore would give 6.
    const auto counter = db->lastInsertId();
    // The sum has 15 significant digits, as many as a double is sure to carry there and back
    // unchanged.
    ASSERT_TRUE(db->insert(
        u"operab", {{"counter", counter}, {"sumop", -9999999999999.99}, {"schd", "201 11 510"}}));
    const QString second = QDir::toNativeSeparators(prog.file("save/dat311224.zip"));
    answers.expect("Резервная копия сделана:");
    DataBackup(*session).cmdCopy(second);
    ASSERT_TRUE(QFileInfo::exists(second));
    const QStringList archived = everything();

    // What follows the backup: a row of a new key, a row changed, a row deleted.
    addDocument("2024-12-31", "после");
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET organ = 'другое' WHERE c_tab = ?", {org}));
    ASSERT_TRUE(db->exec(u"DELETE FROM operab WHERE counter = ?", {counter}));
    // Proves that the changes show in the listing; otherwise the equality after the restore would
    // say nothing.
    ASSERT_NE(everything(), archived);

    answers.expect("Действительно восстановить", ui::kAnswerYes).expect("Данные восстановлены.");
    restore().cmdRestore(second);
    const QStringList restored = everything();
    EXPECT_EQ(restored.size(), archived.size());
    // Stops at the shorter list, as a difference in length is already reported, and leaves after
    // the first differing row, since one lost row would shift all those behind it.
    for (qsizetype i = 0; i < std::min(restored.size(), archived.size()); ++i) {
        if (restored[i] != archived[i]) {
            ADD_FAILURE() << "first difference: " << archived[i].left(200).toStdString()
                          << " came back as " << restored[i].left(200).toStdString();
            break;
        }
    }
    // The next document takes the key the one made after the backup had.
    EXPECT_EQ(addDocument("2024-12-31", "снова"), counter + 1);
}

}  // namespace
}  // namespace vorn::admin
