#include "shell/forms/form_select_db.h"

#include "platform/archive/archive.h"
#include "platform/dbf/dbf.h"
#include "shell/maintenance/folder_swap.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/local_settings.h"
#include "shell/services/public_vars.h"
#include "support/peer.h"
#include "support/rawarchives.h"
#include "support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <map>

#include <unistd.h>

using namespace vorn;
using namespace vorn::shell;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(test::writeFile(path, bytes));
}

// The rows of the workstation table: name, value, default, other.
std::vector<dbf::Record> settings() {
    dbf::Error e;
    auto t = dbf::Table::open(local_settings::path(), &e);
    EXPECT_TRUE(t) << e.text().toStdString();
    return t ? *t->readAll(&e) : std::vector<dbf::Record>{};
}

QStringList shownFolders(const form_select_db& f) {
    QStringList out;
    for (const auto& e : f.entries()) {
        out << form_select_db::entryText(e);
    }
    return out;
}

// A data folder with a container of the system in it.
void makeDatabase(const QString& folder) {
    auto db = test::freshDatabase(folder);
    ASSERT_TRUE(db);
    db::Transaction tx(*db);  // one commit for the whole catalog
    ASSERT_TRUE(schema::catalog().createMissing(*db));
    ASSERT_TRUE(db->exec(u"CREATE TABLE t (x TEXT)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO t VALUES ('первая')"));
    ASSERT_TRUE(tx.commit());
}

// The scripted answers, which also let a test act at each step that the wait window names.
class Answers : public test::ScriptedAnswers {
public:
    void waitWindow(const QString& text) override {
        ScriptedAnswers::waitWindow(text);
        if (onStep && !text.isEmpty()) {
            onStep(text);
        }
    }
    std::function<void(const QString&)> onStep;
};

class SelectDb : public ::testing::Test {
protected:
    test::ProgramFolder prog;
    Answers answers;
    PublicVars vars;
};

TEST_F(SelectDb, FirstStartListsTheProgramsOwnFolder) {
    form_select_db f(vars, ui::installedOne());
    f.Init();
    EXPECT_EQ(shownFolders(f), QStringList({" dat\\"}));
    EXPECT_EQ(f.selected(), 1);
    EXPECT_TRUE(f.lastOpened().isEmpty());
    EXPECT_EQ(f.pathToUpdate(), "c:\\Обновление Кестро\\");
    EXPECT_TRUE(vars.m_helpenabled);
    EXPECT_FALSE(vars.m_errlogenabled);
    EXPECT_TRUE(QFileInfo(prog.file("dat/tmp")).isDir());
    QStringList names;
    for (const auto& r : settings()) {
        names << r[0].text().trimmed();
    }
    EXPECT_EQ(names,
              QStringList({"path_to_db", "path_to_update", "help_enabled", "errlog_enabled"}));
    EXPECT_FALSE(settings()[0][2].logical());  // "dat\" is not the default until marked
}

TEST_F(SelectDb, AddingMarkingAndRemovingFolders) {
    makeDatabase(prog.file("bases/org1"));
    writeFile(prog.file("bases/org2/KESTRO-2011.db"), "");
    writeFile(prog.file("bases/other/ledger.db"), "x");
    form_select_db f(vars, ui::installedOne());
    f.Init();
    answers.answerDialog(prog.file("bases/missing.db"))
        .expect("Файл не выбран !!!")
        .answerDialog(prog.file("bases/other/ledger.db"))
        .expect("наш должен называться kestro-2011")
        .answerDialog(prog.file("bases/org1/kestro-2011.db"));
    f.cmdSelectPath();
    const QString org1 = prog.file("bases/org1") + "/";
    ASSERT_EQ(f.entries().size(), 2u);
    EXPECT_EQ(f.selectedFolder(), org1);

    answers.answerDialog(prog.file("bases/org2/KESTRO-2011.db"));
    f.cmdSelectPath();
    answers.answerDialog(prog.file("bases/org1/kestro-2011.db"));  // already listed
    f.select(1);
    f.cmdSelectPath();
    EXPECT_EQ(f.entries().size(), 3u);
    EXPECT_EQ(f.selected(), 2);

    f.cmdMarkDefaultPath();
    EXPECT_EQ(f.selected(), 2);
    EXPECT_TRUE(f.entries()[1].isDefault);
    EXPECT_EQ(form_select_db::entryText(f.entries()[1]), " " + org1 + "  v");
    form_select_db again(vars, ui::installedOne());
    again.Init();
    EXPECT_EQ(again.selected(), 2);  // the default is preselected

    f.select(1);
    answers.expect("Удалить этот путь не представляется возможным.");
    f.cmdDeletePath();
    EXPECT_EQ(f.entries().size(), 3u);
    f.select(3);
    f.cmdDeletePath();  // the last one: the new last is selected
    EXPECT_EQ(f.entries().size(), 2u);
    EXPECT_EQ(f.selected(), 2);
}

// The workstation table keeps a folder in 254 characters: a longer one would be kept cut,
// and the cut text names another folder, so it is refused with a word and nothing is kept.
TEST_F(SelectDb, AFolderLongerThanTheTableKeepsIsRefusedNotCut) {
    const QString deep = prog.file("bases/" + QString(130, u'a') + "/" + QString(120, u'б'));
    ASSERT_GT(deep.size() + 1, 254);
    makeDatabase(deep);
    form_select_db f(vars, ui::installedOne());
    f.Init();
    answers.answerDialog(deep + "/kestro-2011.db")
        .expect("Путь длиннее 254 символов и не может быть сохранён")
        .answerDialog(QString());  // the file dialog again: the user gives up
    f.cmdSelectPath();
    EXPECT_EQ(shownFolders(f), QStringList({" dat\\"}));

    const QString stored = "c:\\Обновление Кестро\\";
    struct Case {
        QString typed;
        bool kept;
    };
    const QString fits = "e:\\" + QString(250, u'о');  // 254 with its backslash
    for (const Case& c : {Case{fits + "о", false}, Case{fits, true}}) {
        SCOPED_TRACE(c.typed.size());
        if (!c.kept) {
            answers.expect("Путь длиннее 254 символов и не может быть сохранён");
        }
        f.setPathToUpdate(c.typed);
        const QString now = c.kept ? fits + "\\" : stored;
        EXPECT_EQ(f.pathToUpdate(), now);
        QStringList values;
        for (const auto& r : settings()) {
            if (r[0].text().trimmed() == "path_to_update") {
                values << r[1].text().trimmed();
            }
        }
        EXPECT_EQ(values, QStringList({now}));
    }
}

// A folder named in Russian words with blanks is kept and opened as it is; one with a letter
// that the workstation table cannot keep is refused with a word, not left out of the list.
TEST_F(SelectDb, AFolderIsKeptWithItsLettersAndBlanksOrRefused) {
    const QString russian = prog.file("Базы данных/Школа № 5 (ёлка)");
    const QString foreign = prog.file("Базы/Қазақ");  // Қ is not in code page 1251
    makeDatabase(russian);
    makeDatabase(foreign);
    form_select_db f(vars, ui::installedOne());
    f.Init();
    answers.answerDialog(foreign + "/kestro-2011.db")
        .expect("Путь не может быть сохранён: Символ \"Қ\"")
        .answerDialog(russian + "/kestro-2011.db");
    f.cmdSelectPath();
    EXPECT_TRUE(answers.shown().back().text.contains(QDir::toNativeSeparators(foreign)));
    EXPECT_EQ(shownFolders(f), QStringList({" dat\\", " " + russian + "/"}));
    EXPECT_EQ(f.selected(), 2);
    ASSERT_TRUE(f.cmdOk());
    EXPECT_EQ(vars.m_pathdat, russian + "/");
    auto db = f.takeDatabase();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->scalar(u"SELECT x FROM t")->text(), "первая");

    answers.expect("Путь не может быть сохранён");
    f.setPathToUpdate("e:\\Қазақ");
    EXPECT_EQ(f.pathToUpdate(), "c:\\Обновление Кестро\\");
}

// The program's own dat\ gets a new empty database by itself only on a workstation that has
// not worked in it: once it has, a missing container means the data has gone, and a new one is
// made only on the user's word.
TEST_F(SelectDb, AnEmptyDatabaseTakesTheFormerOnesPlaceInDatOnlyOnTheUsersWord) {
    const QString container = prog.file("dat/kestro-2011.db");
    {
        form_select_db first(vars, ui::installedOne());
        first.Init();
        ASSERT_TRUE(first.cmdOk());  // the first start: made without a question
        ASSERT_TRUE(first.takeDatabase());
    }
    ASSERT_TRUE(QFile::remove(container));
    for (const int answer : {ui::kAnswerNo, ui::kAnswerYes}) {
        SCOPED_TRACE(answer);
        form_select_db f(vars, ui::installedOne());
        f.Init();
        EXPECT_EQ(f.lastOpened(), "dat\\");
        answers.expect("Файл Базы данных не найден !!!", answer);
        EXPECT_EQ(f.cmdOk(), answer == ui::kAnswerYes);
        EXPECT_TRUE(answers.shown().back().text.contains(QDir::toNativeSeparators(container)));
        EXPECT_EQ(bool(f.takeDatabase()), answer == ui::kAnswerYes);
        EXPECT_EQ(QFileInfo::exists(container), answer == ui::kAnswerYes);
    }
}

TEST_F(SelectDb, OpeningMovesTheLastOpenedMarkAndAFailureLeavesIt) {
    makeDatabase(prog.file("bases/org1"));
    form_select_db f(vars, ui::installedOne());
    f.Init();
    answers.answerDialog(prog.file("bases/org1/kestro-2011.db"));
    f.cmdSelectPath();
    ASSERT_TRUE(f.cmdOk());
    EXPECT_TRUE(f.closed());
    const QString org1 = f.selectedFolder();
    EXPECT_EQ(vars.m_pathdat, org1);
    EXPECT_EQ(f.lastOpened(), org1);
    auto db = f.takeDatabase();
    ASSERT_TRUE(db);

    QDir(prog.file("bases/org1")).removeRecursively();
    form_select_db g(vars, ui::installedOne());
    g.Init();
    EXPECT_EQ(g.lastOpened(), org1);
    g.select(2);
    answers.expect("Файл Базы данных не найден !!!");
    EXPECT_FALSE(g.cmdOk());
    EXPECT_FALSE(g.closed());
    EXPECT_TRUE(vars.m_pathdat.isEmpty());
    g.select(1);
    ASSERT_TRUE(g.cmdOk());  // the program's own dat\ starts empty
    EXPECT_EQ(g.lastOpened(), "dat\\");
    EXPECT_EQ(settings()[0][3].text().left(1), "1");
    EXPECT_NE(settings()[2][3].text().left(1), "1");
}

// Without a default the folder opened last is preselected; a default, once marked, wins.
TEST_F(SelectDb, TheFolderOpenedLastIsPreselectedUnlessAnotherIsTheDefault) {
    makeDatabase(prog.file("bases/org1"));
    makeDatabase(prog.file("bases/org2"));
    {
        form_select_db f(vars, ui::installedOne());
        f.Init();
        answers.answerDialog(prog.file("bases/org1/kestro-2011.db"));
        f.cmdSelectPath();
        answers.answerDialog(prog.file("bases/org2/kestro-2011.db"));
        f.cmdSelectPath();
        f.select(2);
        ASSERT_TRUE(f.cmdOk());
    }
    form_select_db again(vars, ui::installedOne());
    again.Init();
    EXPECT_EQ(again.selectedFolder(), prog.file("bases/org1") + "/");
    EXPECT_EQ(again.lastOpened(), again.selectedFolder());
    again.select(3);
    again.cmdMarkDefaultPath();
    form_select_db marked(vars, ui::installedOne());
    marked.Init();
    EXPECT_EQ(marked.selectedFolder(), prog.file("bases/org2") + "/");
}

// An empty file is what a lost container looks like, and a journal without its container what
// is left of one lost while it was written. What the program's own dat\ holds in place of a
// sound container is reported damaged under the file's name and what is wrong with it, and
// left as it is: no fresh database takes its place there, where a missing one would be made.
TEST_F(SelectDb, ADamagedOrLostContainerIsNamedAndLeftAsItIs) {
    struct Case {
        const char* what;
        const char* file;
        QByteArray bytes;
        const char* cause;
    };
    const std::vector<Case> cases = {
        {"empty", "kestro-2011.db", "", "пуст"},
        {"not a database", "kestro-2011.db", QByteArray("PK\3\4 a zip, not ours ").repeated(40),
         "не является базой данных программы"},
        // The container went while a workstation was writing it: its journal is what puts it
        // right once it is found again, and a new container would take that journal's pages.
        {"journal without its container", "kestro-2011.db-journal",
         QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7 pages of the lost one ").repeated(40),
         "остался журнал незавершенной записи"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(prog.file("dat")).removeRecursively();
        const QString file = prog.file(QStringLiteral("dat/%1").arg(c.file));
        writeFile(file, c.bytes);
        form_select_db f(vars, ui::installedOne());
        f.Init();
        const auto before = test::folderTree(prog.file("dat"));
        answers.expect("скорее всего файл базы данных испорчен");
        EXPECT_FALSE(f.cmdOk());
        EXPECT_FALSE(f.takeDatabase());
        ASSERT_FALSE(answers.shown().empty());
        const QString text = answers.shown().back().text;
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(file))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cause))) << text.toStdString();
        EXPECT_EQ(test::folderTree(prog.file("dat")), before);
        EXPECT_TRUE(vars.m_pathdat.isEmpty());
    }
}

// A database that a newer program brought up to its tables is not opened: this program's
// upgrade would make them over as its own. The message says why, and the file is left alone.
TEST_F(SelectDb, ADatabaseOfANewerProgramIsRefusedAndLeftAsItIs) {
    makeDatabase(prog.file("bases/org1"));
    {
        auto db = test::freshDatabase(prog.file("bases/org1"));
        ASSERT_TRUE(db &&
                    db->exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaLevel + 1)));
    }
    const QByteArray before = test::readFile(prog.file("bases/org1/kestro-2011.db"));
    form_select_db f(vars, ui::installedOne());
    f.Init();
    answers.answerDialog(prog.file("bases/org1/kestro-2011.db"));
    f.cmdSelectPath();
    answers.expect("обновлена более новой версией программы");
    EXPECT_FALSE(f.cmdOk());
    EXPECT_FALSE(f.closed());
    EXPECT_FALSE(f.takeDatabase());
    EXPECT_TRUE(vars.m_pathdat.isEmpty());
    EXPECT_EQ(test::readFile(prog.file("bases/org1/kestro-2011.db")), before);
}

// A container named in another case is not taken for a missing or damaged one: the message
// names the file, and neither it nor the folder is changed (the program's own folder gets no
// new empty database beside it).
TEST_F(SelectDb, AContainerNamedInAnotherCaseIsRefusedByItsName) {
    for (const char* folder : {"dat", "bases/org2"}) {
        SCOPED_TRACE(folder);
        makeDatabase(prog.file(QStringLiteral("%1/tmpmade").arg(folder)));
        ASSERT_TRUE(
            QFile::rename(prog.file(QStringLiteral("%1/tmpmade/kestro-2011.db").arg(folder)),
                          prog.file(QStringLiteral("%1/KESTRO-2011.DB").arg(folder))));
        QDir().mkpath(prog.file(QStringLiteral("%1/tmp").arg(folder)));  // the working folder
        const auto before = test::folderTree(prog.file(folder));
        form_select_db f(vars, ui::installedOne());
        f.Init();
        if (QLatin1String(folder) != QLatin1String("dat")) {
            answers.answerDialog(prog.file(QStringLiteral("%1/KESTRO-2011.DB").arg(folder)));
            f.cmdSelectPath();
        }
        answers.expect(
            "Файл Базы данных назван \"KESTRO-2011.DB\", а должен называться "
            "\"kestro-2011.db\"");
        EXPECT_FALSE(f.cmdOk());
        EXPECT_FALSE(f.takeDatabase());
        const auto after = test::folderTree(prog.file(folder));
        QStringList names, namesBefore;
        for (const auto& [name, bytes] : after) {
            names << name;
        }
        for (const auto& [name, bytes] : before) {
            namesBefore << name;
        }
        EXPECT_EQ(names.join(", ").toStdString(), namesBefore.join(", ").toStdString());
        EXPECT_EQ(after.at("KESTRO-2011.DB"), before.at("KESTRO-2011.DB"));
    }
}

TEST_F(SelectDb, AFolderThatCannotBeWrittenIsSaidToBeReadOnly) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders and files";
    }
    makeDatabase(prog.file("dat"));
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
    const auto writable = readOnly | QFile::WriteOwner;
    struct Case {
        const char* what;
        QString path;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"data folder", prog.file("dat"), "Папка Базы данных доступна только для чтения !!!"},
        {"container", prog.file("dat/kestro-2011.db"),
         "Файл Базы данных доступен только для чтения !!!"},
    };
    form_select_db f(vars, ui::installedOne());
    f.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::setPermissions(c.path, readOnly));
        answers.expect(c.message);
        EXPECT_FALSE(f.cmdOk());
        EXPECT_TRUE(answers.shown().back().text.contains(QDir::toNativeSeparators(c.path)));
        ASSERT_TRUE(QFile::setPermissions(c.path, writable));
    }

    // A program folder that cannot be written has no room for the workstation's table, nor
    // for the restore's safety archive and its swap.
    QFile::remove(local_settings::path());
    ASSERT_TRUE(QFile::setPermissions(prog.path(), readOnly));
    form_select_db g(vars, ui::installedOne());
    answers.expect("Папка программы доступна только для чтения !!!");
    g.Init();
    answers.expect("Папка программы доступна только для чтения !!!");
    EXPECT_FALSE(g.cmdLoadFromRar());
    ASSERT_TRUE(QFile::setPermissions(prog.path(), writable));
    EXPECT_TRUE(QFileInfo::exists(prog.file("dat/kestro-2011.db")));
}

// A first start on a full disk (the limit of the process stands for it here) says why the
// workstation's table was not made, where it opened without a word and with no folder to
// open; the next start, with room again, makes it.
TEST_F(SelectDb, AWorkstationTableTheDiskRefusesIsToldWithTheReason) {
    {
        test::FileSizeLimit full(100);
        form_select_db f(vars, ui::installedOne());
        answers.expect("не удалось записать файл (файл больше, чем может принять диск)");
        f.Init();
    }
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_TRUE(answers.shown().front().text.contains(local_settings::path()))
        << answers.shown().front().text.toStdString();
    EXPECT_TRUE(answers.finished());
    form_select_db g(vars, ui::installedOne());
    g.Init();
    EXPECT_EQ(shownFolders(g), QStringList({" dat\\"}));
}

TEST_F(SelectDb, CancelLeavesNoFolder) {
    form_select_db f(vars, ui::installedOne());
    f.Init();
    f.cmdCancel();
    EXPECT_TRUE(f.closed());
    EXPECT_TRUE(vars.m_pathdat.isEmpty());
    EXPECT_TRUE(vars.m_database.isEmpty());
}

TEST_F(SelectDb, AnUnreadableTableIsSetAsideAndReported) {
    writeFile(local_settings::path(), "this is no table");
    answers.expect("отложена");
    form_select_db f(vars, ui::installedOne());
    f.Init();
    ASSERT_FALSE(f.setAside().isEmpty());
    EXPECT_EQ(test::readFile(f.setAside()), QByteArray("this is no table"));
    EXPECT_EQ(shownFolders(f), QStringList({" dat\\"}));
}

// A well-formed table that is not laid out as ours: the dialog reads what it needs by name,
// and a table without those fields is put aside like an unreadable one.
TEST_F(SelectDb, ATableWithoutOurFieldsIsSetAside) {
    using dbf::Field;
    struct Case {
        const char* what;
        std::vector<Field> fields;
        dbf::Record row;
    } cases[] = {
        {"other names",
         {Field::C("name", 60), Field::C("value", 254), Field::L("isdefault"),
          Field::C("other", 100)},
         {"path_to_db", "d:\\bases\\", true, "1"}},
        {"two of the four",
         {Field::C("varname", 60), Field::C("varvalue", 254)},
         {"path_to_db", "d:\\bases\\"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(local_settings::path());
        dbf::Error e;
        ASSERT_TRUE(dbf::Table::create(local_settings::path(), c.fields, {c.row}, &e))
            << e.text().toStdString();
        const QByteArray table = test::readFile(local_settings::path());
        answers.expect("отложена");
        form_select_db f(vars, ui::installedOne());
        f.Init();
        ASSERT_FALSE(f.setAside().isEmpty());
        EXPECT_EQ(test::readFile(f.setAside()), table);
        EXPECT_EQ(shownFolders(f), QStringList({" dat\\"}));
        QFile::remove(f.setAside());
    }
}

TEST_F(SelectDb, TheFieldsAreFoundByNameInAnyOrder) {
    using dbf::Field;
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(local_settings::path(),
                                   {Field::C("varother", 100), Field::L("vardefault"),
                                    Field::C("varvalue", 254), Field::C("varname", 60)},
                                   {{" ", false, "dat\\", "path_to_db"},
                                    {"1", true, "d:\\bases\\", "path_to_db"},
                                    {" ", false, "e:\\updates\\", "path_to_update"}},
                                   &e))
        << e.text().toStdString();
    form_select_db f(vars, ui::installedOne());
    f.Init();
    EXPECT_TRUE(f.setAside().isEmpty());
    EXPECT_EQ(shownFolders(f), QStringList({" dat\\", " d:\\bases\\  v"}));
    EXPECT_EQ(f.selected(), 2);
    EXPECT_EQ(f.lastOpened(), "d:\\bases\\");
    EXPECT_EQ(f.pathToUpdate(), "e:\\updates\\");
}

TEST_F(SelectDb, ADamagedTableIsSetAsideWithItsCauseAndTheWorkstationStartsAfresh) {
    struct Case {
        const char* name;
        std::vector<dbf::Field> fields;
        int at;  // the byte made wrong
        char value;
        const char* cause;
    };
    auto withNumber = local_settings::layout();
    withNumber.push_back(dbf::Field::N(QStringLiteral("VARNUM"), 4));
    const Case cases[] = {
        // The update folder appended at the start went where the uncounted row is.
        {"a row the header does not count", local_settings::layout(), 4, 1,
         "в файле 2 записей, а в заголовке учтены только 1"},
        {"a number all decimals", withNumber, 32 + 4 * 32 + 17, 4,
         "поле VARNUM: знаков после запятой 4 при длине поля 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<dbf::Record> rows = {{"path_to_db", "d:\\Кестро\\dat\\", true, ""},
                                         {"help_enabled", "0", false, ""}};
        for (auto& r : rows) {
            r.resize(c.fields.size(), 0);
        }
        dbf::Error e;
        ASSERT_TRUE(dbf::Table::create(local_settings::path(), c.fields, rows, &e));
        QByteArray damaged = test::readFile(local_settings::path());
        damaged[c.at] = c.value;
        writeFile(local_settings::path(), damaged);

        answers.expect("отложена");
        form_select_db f(vars, ui::installedOne());
        f.Init();
        ASSERT_FALSE(f.setAside().isEmpty());
        EXPECT_EQ(test::readFile(f.setAside()), damaged);
        const QString shown = answers.shown().back().text;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.cause))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(f.setAside())));
        EXPECT_EQ(shownFolders(f), QStringList({" dat\\"}));
        EXPECT_TRUE(vars.m_helpenabled);  // the set-aside table's "0" is not read
        EXPECT_EQ(settings().size(), 4u);
        QFile::remove(f.setAside());
        QFile::remove(local_settings::path());
    }
}

class Restore : public SelectDb {
protected:
    QString dat() const { return prog.file("dat"); }
    // dat\ as it was archived, then changed.
    QString archived() {
        makeDatabase(dat());
        writeFile(dat() + "/tmp/note.txt", "архив");
        writeFile(dat() + "/old.dbf", "old");
        const QString zip = prog.file("save/day 2024.07.20.zip");
        QDir().mkpath(prog.file("save"));
        EXPECT_TRUE(archive::addFolder(zip, dat()).ok);
        before_ = test::folderTree(dat());
        writeFile(dat() + "/new.txt", "made after the archive");
        QFile::remove(dat() + "/old.dbf");
        current_ = test::folderTree(dat());
        return zip;
    }
    std::map<QString, QByteArray> before_, current_;
};

TEST_F(Restore, PutsBackTheArchivedFolderFileForFileBehindASafetyArchive) {
    const QString zip = archived();
    form_select_db f(vars, ui::installedOne());
    f.Init();
    answers.expect("Действительно восстановить Данные ???", ui::kAnswerYes)
        .expect("Выберите Архив Базы")
        .answerDialog(zip);
    ASSERT_TRUE(f.cmdLoadFromRar());
    EXPECT_TRUE(f.closed());
    EXPECT_EQ(vars.m_pathdat, "dat\\");
    auto db = f.takeDatabase();
    db.reset();
    auto restored = test::folderTree(dat());
    restored.erase("kestro-2011.lock");
    before_.erase("kestro-2011.lock");
    EXPECT_EQ(restored, before_);

    const QStringList safety = QDir(prog.file("save/auto")).entryList({"repair_*.zip"});
    ASSERT_EQ(safety.size(), 1);
    EXPECT_TRUE(safety[0].contains(QRegularExpression("^repair_\\d{8}_\\d{6}\\.zip$")));
    ASSERT_TRUE(archive::extract(prog.file("save/auto/" + safety[0]), prog.file("check")).ok);
    // The safety archive holds the data, not the locks of the programs that had it open.
    auto kept = test::folderTree(prog.file("check/dat"));
    EXPECT_EQ(kept.count("kestro-2011.lock") + kept.count("kestro-2011.queue"), 0u);
    current_.erase("kestro-2011.lock");
    current_.erase("kestro-2011.queue");
    EXPECT_EQ(kept, current_);
    EXPECT_EQ(QDir(prog.path()).entryList({"dat.*"}, QDir::Dirs), QStringList());
}

TEST_F(Restore, RefusedArchivesLeaveTheDataFolderAsItWas) {
    archived();
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no container",
         [](const QString& p) {
             writeFile(QFileInfo(p).absolutePath() + "/src/dat/a.txt", "a");
             archive::addFolder(p, QFileInfo(p).absolutePath() + "/src/dat");
         },
         "в архиве нет папки с файлом kestro-2011.db"},
        {"damaged container",
         [](const QString& p) {
             writeFile(QFileInfo(p).absolutePath() + "/bad/dat/kestro-2011.db", "not a database");
             archive::addFolder(p, QFileInfo(p).absolutePath() + "/bad/dat");
         },
         "Произошла ошибка при выборе базы."},
        {"empty container",
         [](const QString& p) {
             writeFile(p, test::storedZip({{"dat/kestro-2011.db", ""}}));
         },
         "Произошла ошибка при выборе базы."},
        {"another program's database",
         [](const QString& p) {
             const QString folder = QFileInfo(p).absolutePath() + "/foreign/dat";
             auto db = test::freshDatabase(folder);
             ASSERT_TRUE(db && db->exec(u"CREATE TABLE documents (x TEXT)"));
             db.reset();
             archive::addFolder(p, folder);
         },
         "Произошла ошибка при выборе базы."},
        {"a newer program's database",
         [](const QString& p) {
             const QString folder = QFileInfo(p).absolutePath() + "/newer/dat";
             makeDatabase(folder);
             auto db = test::freshDatabase(folder);
             ASSERT_TRUE(
                 db && db->exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaLevel + 1)));
             db.reset();
             archive::addFolder(p, folder);
         },
         "обновлена более новой версией программы"},
        {"container named in another case",
         [](const QString& p) {
             const QString folder = QFileInfo(p).absolutePath() + "/upper/dat";
             auto db = test::freshDatabase(folder + "/made");
             ASSERT_TRUE(db && schema::catalog().createMissing(*db));
             db.reset();
             ASSERT_TRUE(
                 QFile::rename(folder + "/made/kestro-2011.db", folder + "/KESTRO-2011.DB"));
             QDir(folder + "/made").removeRecursively();
             archive::addFolder(p, folder);
         },
         "Файл Базы данных назван \"KESTRO-2011.DB\""},
        {"not an archive", [](const QString& p) { writeFile(p, "junk"); }, ".zip"},
        {"climbing entry",
         [](const QString& p) {
             writeFile(p,
                       test::storedZip({{"dat/kestro-2011.db", "x"}, {"dat/../../evil.txt", "x"}}));
         },
         "за пределы папки"},
        {"absolute entry",
         [](const QString& p) {
             writeFile(p, test::storedZip({{"/tmp/evil.txt", "x"}}));
         },
         "за пределы папки"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString zip = prog.file(QStringLiteral("in/case%1.zip").arg(++n));
        QDir().mkpath(prog.file("in"));
        c.make(zip);
        form_select_db f(vars, ui::installedOne());
        f.Init();
        answers.expect("Действительно восстановить", ui::kAnswerYes)
            .expect("Выберите Архив Базы")
            .answerDialog(zip)
            .expect(c.message)
            .expect("При распаковке произошла ошибка");
        EXPECT_FALSE(f.cmdLoadFromRar());
        EXPECT_FALSE(f.closed());
        EXPECT_EQ(test::folderTree(dat()), current_);
        EXPECT_EQ(QDir(prog.path()).entryList({"dat.*"}, QDir::Dirs), QStringList());
    }
}

TEST_F(Restore, ReadsAnOlderRarArchiveOfTheFolder) {
    archived();
    const QString rar = prog.file("save/old.rar");
    ASSERT_TRUE(archive::extract(prog.file("save/day 2024.07.20.zip"), prog.file("unpacked")).ok);
    const QByteArray container = test::readFile(prog.file("unpacked/dat/kestro-2011.db"));
    writeFile(
        rar, test::storedRar(
                 {{"dat", {}, true}, {"dat\\kestro-2011.db", container}, {"dat\\old.dbf", "old"}}));
    form_select_db f(vars, ui::installedOne());
    f.Init();
    answers.expect("Действительно восстановить", ui::kAnswerYes)
        .expect("Выберите Архив Базы")
        .answerDialog(rar);
    ASSERT_TRUE(f.cmdLoadFromRar());
    auto db = f.takeDatabase();
    EXPECT_EQ(db->scalar(u"SELECT x FROM t")->text(), "первая");
    EXPECT_EQ(test::readFile(dat() + "/old.dbf"), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(dat() + "/new.txt"));
}

TEST_F(Restore, IsRefusedWhileAnotherProgramHasTheDatabaseOpen) {
    const QString zip = archived();
    auto other = test::freshDatabase(dat());
    form_select_db f(vars, ui::installedOne());
    f.Init();
    answers.expect("Действительно восстановить", ui::kAnswerYes)
        .expect("Выберите Архив Базы")
        .answerDialog(zip)
        .expect("открыта на другом рабочем месте");
    EXPECT_FALSE(f.cmdLoadFromRar());
    EXPECT_EQ(test::folderTree(dat()), current_);
}

// The other program is a second process on dat\, as another workstation would be over the
// network: what it writes must stay in dat\, whether it has the database shared or alone.
TEST_F(Restore, IsRefusedWhileAnotherWorkstationHasTheDatabaseOpenInEitherMode) {
    const QString zip = archived();
    {
        auto db = test::freshDatabase(dat());
        ASSERT_TRUE(db->exec(u"CREATE TABLE shared_rows (v TEXT)"));
    }
    int written = 0;
    for (bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "alone" : "shared");
        test::Peer peer(QStringLiteral(DB_PEER_PATH));
        ASSERT_EQ(peer.ask("open " + dat()), "ok");
        if (alone) {
            ASSERT_EQ(peer.ask("exclusive"), "ok");
        }
        form_select_db f(vars, ui::installedOne());
        f.Init();
        answers.expect("Действительно восстановить", ui::kAnswerYes)
            .expect("Выберите Архив Базы")
            .answerDialog(zip)
            .expect("открыта на другом рабочем месте");
        EXPECT_FALSE(f.cmdLoadFromRar());
        ASSERT_EQ(peer.ask("insert theirs"), "ok");
        ++written;
        ASSERT_EQ(peer.ask("close"), "ok");
        auto db = test::freshDatabase(dat());
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM shared_rows")->integer(), written);
        EXPECT_EQ(test::readFile(dat() + "/new.txt"), QByteArray("made after the archive"));
        EXPECT_EQ(QDir(prog.file("save/auto")).entryList(QDir::Files), QStringList());
    }
}

TEST_F(Restore, NoOtherWorkstationCanOpenTheFolderUntilTheSwapIsDone) {
    const QString zip = archived();
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    QStringList steps;
    answers.onStep = [&](const QString& step) {
        steps << step;
        EXPECT_EQ(peer.ask("open " + dat() + " 50"), "fail 108") << step.toStdString();
    };
    form_select_db f(vars, ui::installedOne());
    f.Init();
    answers.expect("Действительно восстановить", ui::kAnswerYes)
        .expect("Выберите Архив Базы")
        .answerDialog(zip);
    ASSERT_TRUE(f.cmdLoadFromRar());
    answers.onStep = nullptr;
    EXPECT_EQ(steps, QStringList({"Сохранение текущих данных ...", "Распаковка архива ..."}));
    // The restored database is everyone's once the restore is over.
    EXPECT_EQ(peer.ask("open " + dat() + " 50"), "ok");
    EXPECT_FALSE(QFile::exists(dat() + "/new.txt"));
}

// The state that a kill between the two renames of the swap leaves: dat\ stepped aside, the
// restored folder not yet in its place.
class RestoreCut : public Restore {
protected:
    void cutBetweenTheRenames() {
        const QString zip = archived();
        swap = std::make_unique<DataFolderSwap>(QDir::cleanPath(dat()), "20240720_093015");
        ASSERT_TRUE(archive::extract(zip, swap->staging()).ok);
        ASSERT_TRUE(swap->begin());
        ASSERT_TRUE(swap->stepAside());
    }
    QStringList leftovers() const {
        return QDir(prog.path()).entryList({"dat.*"}, QDir::Dirs | QDir::Files);
    }
    std::unique_ptr<DataFolderSwap> swap;
};

TEST_F(RestoreCut, TheNextStartPutsTheFormerFolderBackAndOpensIt) {
    cutBetweenTheRenames();
    form_select_db f(vars, ui::installedOne());
    answers.expect("В папку dat\\ возвращены прежние данные.");
    f.Init();
    ASSERT_TRUE(f.cmdOk());
    auto db = f.takeDatabase();
    EXPECT_EQ(db->scalar(u"SELECT x FROM t")->text(), "первая");
    EXPECT_EQ(test::readFile(dat() + "/new.txt"), QByteArray("made after the archive"));
    EXPECT_EQ(leftovers(), QStringList());
}

// Another program on this workstation still at its restore holds the folder aside: the start
// leaves the swap to it and makes no empty database where dat\ was.
TEST_F(RestoreCut, AStartThatCannotPutItRightMakesNoEmptyDatabase) {
    cutBetweenTheRenames();
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + swap->aside()), "ok");
    {
        form_select_db f(vars, ui::installedOne());
        answers.expect("Восстановление данных из архива в папку dat\\ не завершено");
        f.Init();
        answers.expect("Файл Базы данных не найден !!!");
        EXPECT_FALSE(f.cmdOk());
        EXPECT_FALSE(QFileInfo::exists(dat()));
        answers.expect("не завершено");
        EXPECT_FALSE(f.cmdLoadFromRar());
    }
    ASSERT_EQ(peer.ask("close"), "ok");
    form_select_db g(vars, ui::installedOne());
    answers.expect("возвращены прежние данные");
    g.Init();
    ASSERT_TRUE(g.cmdOk());
    EXPECT_EQ(test::readFile(dat() + "/new.txt"), QByteArray("made after the archive"));
}

TEST_F(Restore, CancelledInTheFileDialogTouchesNothing) {
    archived();
    form_select_db f(vars, ui::installedOne());
    f.Init();
    answers.expect("Действительно восстановить", ui::kAnswerYes)
        .expect("Выберите Архив Базы")
        .answerDialog("");
    EXPECT_FALSE(f.cmdLoadFromRar());
    EXPECT_EQ(test::folderTree(dat()), current_);
    EXPECT_FALSE(QFileInfo::exists(prog.file("save/auto")) &&
                 !QDir(prog.file("save/auto")).isEmpty());
}

}  // namespace

namespace {

TEST(SelectDbImport, TheFirstStartTakesTheFoldersOfTheOlderEditionBesideIt) {
    QTemporaryDir base;
    const QString program = base.filePath("KESTRO-НП-2011");
    const QString older = base.filePath("kestro НП");
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QDir().mkpath(older));
    EXPECT_EQ(form_select_db::olderEditionFolder(program), older);
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(QDir(older).filePath(local_settings::kFileName),
                                   local_settings::layout(),
                                   {{"path_to_db", "D:\\Kestro НП\\dat\\", true, "1"},
                                    {"path_to_db", "\\\\server\\bases\\org2\\", true, " "},
                                    {"help_enabled", "0", false, " "}},
                                   &e))
        << e.text().toStdString();
    paths::setProgramFolder(program);
    PublicVars vars;
    {
        test::ScriptedAnswers answers;
        form_select_db f(vars, ui::installedOne());
        f.Init();
    }
    auto rows =
        dbf::Table::open(QDir(program).filePath(local_settings::kFileName), &e)->readAll(&e);
    paths::setProgramFolder({});
    ASSERT_TRUE(rows);
    ASSERT_GE(rows->size(), 3u);
    // The older edition's own folder moves to this edition's name and keeps its mark; the
    // other folder is copied unmarked; keys and varother stay as they were.
    EXPECT_EQ((*rows)[0][1].text().trimmed(), "D:\\kestro-НП-2011\\DAT\\");
    EXPECT_TRUE((*rows)[0][2].logical());
    EXPECT_EQ((*rows)[0][3].text().trimmed(), "1");
    EXPECT_EQ((*rows)[1][1].text().trimmed(), "\\\\server\\bases\\org2\\");
    EXPECT_FALSE((*rows)[1][2].logical());
    EXPECT_EQ((*rows)[2][0].text().trimmed(), "help_enabled");
    EXPECT_EQ((*rows)[2][1].text().trimmed(), "0");
    EXPECT_FALSE(vars.m_helpenabled);  // the imported switch holds
}

TEST(SelectDbImport, WithoutAnOlderEditionTheTableStartsWithTheProgramsOwnFolder) {
    QTemporaryDir base;
    EXPECT_TRUE(form_select_db::olderEditionRows(base.path()).empty());
    EXPECT_EQ(form_select_db::olderEditionFolder("/opt/vorn"), "/opt/vorn/kestro НП");
}

}  // namespace
