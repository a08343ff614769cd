// The exchange archive between two databases: what the import matches, adds and keeps, and
// the archives from outside that it refuses with the receiving database untouched.

#include "documents/document_archive.h"
#include "platform/archive/archive.h"
#include "platform/dbf/dbf.h"
#include "shell/shelltest.h"
#include "support/peer.h"
#include "support/rawarchives.h"
#include "support/write_faults.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::documents;

namespace {

using Pairs = std::vector<std::pair<QString, db::Value>>;

// Moves documents from one database to another through an archive file and checks what arrives.
// The inherited db and session stand for the sending organisation 5; other and receiving stand for
// organisation 7, which already holds reference rows under clashing codes. SetUp fills both sides,
// exported() writes the archive from the first and import() or importFrom() reads it into the
// second, while the tests look at the result through one() and snapshot(). Messages and dialogs
// are answered from a script, so an expected answer must be queued before the call that shows it.
class Exchange : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        // A message that no test has queued fails the test that caused it, so a wording or a
        // dialog that changes in the archive code shows up here at once.
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->pub.m_kodlogin = 1;

        auto fresh = test::freshDatabase(otherFolder.filePath("dat"));
        ASSERT_TRUE(fresh);
        // The catalogue is set before start_check runs on the new database, and the session is
        // built only when that check has succeeded.
        fresh->setCatalog(&shell::schema::catalog());
        shell::PublicVars vars;
        shell::cls_Error error(*fresh, vars, ui::installedOne());
        ASSERT_TRUE(shell::start_check(*fresh, error));
        // The plain pointer is taken before the move below: after it fresh is empty and the
        // session holds the database. It stays usable for as long as receiving lives.
        other = fresh.get();
        receiving = std::make_unique<shell::Session>(std::move(fresh), vars, ui::installedOne());
        receiving->pub.m_kodorg = 7;
        receiving->pub.m_year = 2024;
        receiving->pub.m_kodlogin = 1;

        fillSource();
        fillReceiving();
    }

    // The assertion ends put() alone, not its caller: after a refused insert the filling goes on
    // and later rows may hang on a wrong key. Look at the first failure reported, not the last.
    void put(db::Database& d, const char* table, const Pairs& values) {
        ASSERT_TRUE(d.insert(QString::fromLatin1(table), values)) << table;
    }
    // Finds the key of the row just inserted as the highest value in the column. It must be called
    // right after the insert and before another row goes into the same table. The result is
    // dereferenced without a check, so the table and the column have to exist.
    std::int64_t key(db::Database& d, const char* table, const char* column) {
        return d.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(column, table))->integer();
    }

    // Organisation 5: two documents of kind 01 in March and one of kind 02, with analytics
    // of kind 01, subdivision 12, a place with its person and two items on the lines.
    void fillSource() {
        put(*db, "spanalb", {{"c_org", 5}, {"kod", "01"}, {"im", "Виды"}});
        // Two different things identify a kind: its code "01", which the operations carry, and the
        // key of its spanalb row, which analb.c_an points to. The codes of the analytic items are
        // unique within such a kind.
        const auto kind = key(*db, "spanalb", "c_tab");
        put(*db, "analb", {{"c_an", kind}, {"kodan", "0001"}, {"im", "Альфа"}, {"okato", "123"}});
        put(*db, "analb", {{"c_an", kind}, {"kodan", "0002"}, {"im", "Бета"}});
        put(*db, "sprpodrb", {{"c_org", 5}, {"fl_year", 2024}, {"kod", "12"}, {"org", "Цех"}});
        put(*db, "mestxr", {{"c_org", 5}, {"kod", "00001"}, {"im", "Склад"}, {"podrazd", "12"}});
        const auto place = key(*db, "mestxr", "c_tab");
        put(*db, "mol", {{"c_xr", place}, {"kodmol", "001"}, {"im", "Иванов"}});
        put(*db, "materspr",
            {{"c_org", 5},
             {"kod", "101340000001"},
             {"sch", "101 34"},
             {"numinv", "И-1"},
             {"imma", "Стол"},
             {"immat", "Стол письменный"},
             {"cena", 1500.5}});
        // Organisation 0 marks an item shared between organisations. The import is expected to add
        // it under 0 again, while the table above goes to the organisation that receives it.
        put(*db, "materspr",
            {{"c_org", 0},
             {"kod", "105360000004"},
             {"sch", "105 36"},
             {"numinv", ""},
             {"imma", "Бумага"},
             {"immat", "Бумага А4"},
             {"cena", 300.0}});
        const auto paper = key(*db, "materspr", "c_tab");
        // The card number 0040 is here so that the import can be seen to drop it: the first test
        // expects kadastrcena to arrive and num_sch to be empty.
        put(*db, "materspr_dop2", {{"c_mat", paper}, {"kadastrcena", "77"}, {"num_sch", "0040"}});
        put(*db, "materspr_drag", {{"c_mat", paper}, {"zoloto", 1.25}});

        // The helpers build on each other: document() leaves its key in counter, operation() hangs
        // on that and leaves operation_id, and line() uses both. A call made out of turn attaches
        // its row to the previous document or operation.
        document("01", QDate(2024, 3, 5), "15");
        operation("01", "0001", "01", "0002", "12");
        line("101340000001", "00001", "001");
        line("105360000004", "00001", "001");
        put(*db, "tplat", {{"counter", counter}, {"ndp", "7"}, {"sumpl", 10.0}});
        // A second payment order of the same document, which must not arrive: the import test
        // finds order 7 alone.
        put(*db, "tplat", {{"counter", counter}, {"ndp", "8"}});
        document("01", QDate(2024, 3, 20), "16");
        // Kind 02 has no spanalb row on either side, so its code 0009 has nothing to be matched
        // with and must travel as it stands.
        operation("02", "0009", "00", "", "");
        document("02", QDate(2024, 3, 21), "17");
        operation("", "", "", "", "");
        // April lies outside the March scope, so this document must stay behind. It also leaves
        // counter pointing at itself, which matters to a test that adds lines to an earlier
        // document.
        document("01", QDate(2024, 4, 2), "18");
    }

    // Organisation 7 already has item "Бета" of kind 01 as 0001, places 00001, 00002 and
    // 00099 under other names, and the table under another code.
    void fillReceiving() {
        put(*other, "spanalb", {{"c_org", 7}, {"kod", "01"}});
        // Бета is 0002 at the source and 0001 here, while Альфа is 0001 there and missing here.
        // The two codes therefore swap on import: 0001 becomes 0002 and 0002 becomes 0001. Copying
        // codes unchanged would point both sides of the posting at the wrong item.
        put(*other, "analb",
            {{"c_an", key(*other, "spanalb", "c_tab")}, {"kodan", "0001"}, {"im", "Бета"}});
        // The codes leave a gap after 00002. A new place is expected to take 00003, the first free
        // code, and not 00100, which counting on from the highest would give.
        for (const char* code : {"00001", "00002", "00099"}) {
            put(*other, "mestxr",
                {{"c_org", 7}, {"kod", code}, {"im", QStringLiteral("Место ") + code}});
        }
        // The same table as the source's 101340000001 with another code. The import must find this
        // row and rewrite the line to 101340000009 instead of adding a second table.
        put(*other, "materspr",
            {{"c_org", 7},
             {"kod", "101340000009"},
             {"sch", "101 34"},
             {"numinv", "И-1"},
             {"imma", "Стол"},
             {"immat", "Стол письменный"},
             {"cena", 1500.5}});
        // An item of a third organisation that holds the code ending in 0011. The imported paper
        // has to become 105360000012, which shows that numbering looks beyond the organisation's
        // own items.
        put(*other, "materspr",
            {{"c_org", 3}, {"kod", "105360000011"}, {"sch", "105 36"}, {"imma", "Другое"}});
    }

    // Inserts a document of organisation 5 and remembers its key in counter for the operations,
    // lines and payment orders that follow.
    void document(const char* kind, const QDate& date, const char* number) {
        put(*db, "documents",
            {{"c_org", 5},
             {"koddok", kind},
             {"datdok", date},
             {"datecreate", date},
             {"numdok", number},
             {"soder", "Текст"}});
        counter = key(*db, "documents", "counter");
    }
    // Hangs an operation on the current document and remembers its key. The link id_link_op is set
    // to 99, a key with no meaning in another database, so that a test can see it arrive as 0,
    // while backkass must arrive as set.
    void operation(const char* kspad, const char* kodad, const char* kspak, const char* kodak,
                   const char* podrazd) {
        put(*db, "operab",
            {{"counter", counter},
             {"schd", "201 11 510"},
             {"schk", "401 10 172"},
             {"sumop", 100.25},
             {"kspad", kspad},
             {"kodad", kodad},
             {"kspak", kspak},
             {"kodak", kodak},
             {"podrazd", podrazd},
             {"backkass", true},
             {"id_link_op", 99}});
        operation_id = key(*db, "operab", "id");
    }
    // Adds a movement of an item to the current operation. The place and the person are codes, so
    // on import they have to be translated together: a person is looked up within a place.
    void line(const char* item, const char* place, const char* person) {
        put(*db, "dvimat",
            {{"counter", counter},
             {"id", operation_id},
             {"kodmat", item},
             {"kodxr", place},
             {"kodmol", person},
             {"oper", "20"},
             {"kolm", 2.0},
             {"summ", 3.0}});
    }

    // Both ends of the period are in March and the last member is left unset, which puts no limit
    // on the kinds a user may see. An empty kind selects documents of every kind.
    ExportScope march(const QString& kind = "01") {
        return {QDate(2024, 3, 1), QDate(2024, 3, 31), kind, std::nullopt};
    }
    DocumentArchive sourceArchive() {
        return {*db, session->pub, session->oadm, session->oorg, ui::installedOne()};
    }
    DocumentArchive receivingArchive() {
        return {*other, receiving->pub, receiving->oadm, receiving->oorg, ui::installedOne()};
    }
    // Writes the archive under one fixed name in work, so a second call in a test replaces the
    // first file. The check is an EXPECT because the fatal assertions of the test library cannot
    // be used in a function that returns a value.
    QString exported(const ExportScope& scope) {
        const QString path = work.filePath("exchange.rar");
        answers.expect("Файл создан.");
        EXPECT_TRUE(sourceArchive().exportTo(path, scope));
        return path;
    }
    // For imports that should end with the plain closing message. A test that expects a refusal,
    // or a closing message with a count, calls importFrom() itself, since the answer queued here
    // would not fit.
    ImportOutcome import(const QString& path) {
        answers.expect("Импорт выполнен.");
        return receivingArchive().importFrom(path, std::nullopt);
    }

    // Every row of the receiving database's tables that an import may touch.
    QString snapshot() {
        // Gives one line per table with its name and its number of rows, or -1 if the query fails.
        // Equal snapshots mean that no rows were added or removed on balance; tests that need the
        // content unchanged as well compare the bytes of the database file.
        QString out;
        for (const char* t :
             {"documents", "documents_dop", "operab", "tplat", "dvimat", "materspr", "materspr_dop",
              "materspr_dop2", "materspr_drag", "sprpodrb", "analb", "mestxr", "mol"}) {
            auto rows = other->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
            out += QStringLiteral("%1 %2\n").arg(t).arg(rows ? int(rows->size()) : -1);
        }
        return out;
    }
    QString one(const QString& sql, const db::Args& args = {}) {
        auto v = other->scalar(sql, args);
        return v ? v->text() : QStringLiteral("<none>");
    }

    test::ScriptedAnswers answers;
    QTemporaryDir otherFolder;
    QTemporaryDir work;
    // Declared after otherFolder and therefore destroyed before it: the session goes first, and
    // then the folder that holds its database is removed.
    std::unique_ptr<shell::Session> receiving;
    // Not owned: it points at the database that was moved into the receiving session.
    db::Database* other = nullptr;
    std::int64_t counter = 0;
    std::int64_t operation_id = 0;
};

TEST_F(Exchange, DocumentsArriveWithNewKeysAndTheirReferencesMatchedOrAdded) {
    const QString path = exported(march());
    const ImportOutcome first = import(path);
    ASSERT_TRUE(first.ok);
    // Documents 15 and 16 arrive, in that order. The checks below rely on it: index 0 is the one
    // with analytics, lines and payment orders, index 1 the one with the unknown kind 02.
    ASSERT_EQ(first.counters.size(), 2u);
    const auto doc = first.counters[0];

    EXPECT_EQ(one("SELECT c_org || '/' || numdok || '/' || datdok FROM documents WHERE counter = ?",
                  {doc}),
              "7/15/2024-03-05");
    // Alpha is new in kind 01 and takes the next free code; Beta is found under 0001.
    EXPECT_EQ(one("SELECT kodad || '/' || kodak || '/' || backkass || '/' || sumop || '/' || "
                  "id_link_op FROM operab WHERE counter = ?",
                  {doc}),
              "0002/0001/1/100.25/0");
    EXPECT_EQ(one("SELECT okato FROM analb WHERE im = 'Альфа'"), "123");
    // The postings take the organisation and date of the document they arrived with.
    EXPECT_EQ(one("SELECT group_concat(doc_c_org || '/' || doc_datdok) FROM operab WHERE counter "
                  "= ?",
                  {doc}),
              "7/2024-03-05");
    // Kind 02 does not exist here: the codes stay and nothing is added.
    EXPECT_EQ(
        one("SELECT kspad || '/' || kodad FROM operab WHERE counter = ?", {first.counters[1]}),
        "02/0009");
    // Subdivision 12 did not exist for organisation 7, so it is added for the year 2024 under its
    // own code.
    EXPECT_EQ(one("SELECT org FROM sprpodrb WHERE c_org = 7 AND fl_year = 2024 AND kod = '12'"),
              "Цех");

    // The table exists under another code; the paper is new and shared, as every 105 item.
    EXPECT_EQ(one("SELECT group_concat(kodmat || ':' || kodxr || ':' || kodmol, ' ') FROM "
                  "(SELECT * FROM dvimat WHERE counter = ? ORDER BY rowid)",
                  {doc}),
              "101340000009:00003:001 105360000012:00003:001");
    // The paper keeps organisation 0, so it is shared here too and does not become an item of
    // organisation 7.
    EXPECT_EQ(one("SELECT c_org FROM materspr WHERE kod = '105360000012'"), "0");
    // The value written as the text "77" reads back as 77.0, a number. Nothing follows the slash
    // because the card number 0040 is not taken over.
    EXPECT_EQ(one("SELECT d.kadastrcena || '/' || d.num_sch FROM materspr_dop2 d JOIN materspr m "
                  "ON m.c_tab = d.c_mat WHERE m.kod = '105360000012'"),
              "77.0/");
    EXPECT_EQ(one("SELECT zoloto FROM materspr_drag d JOIN materspr m ON m.c_tab = d.c_mat "
                  "WHERE m.kod = '105360000012'"),
              "1.25");
    EXPECT_EQ(one("SELECT im || '/' || podrazd FROM mestxr WHERE c_org = 7 AND kod = '00003'"),
              "Склад/12");
    // The person is joined through the new place's key, which proves that he was added under 00003
    // and not under the existing place 00001, whose code he had at the source.
    EXPECT_EQ(one("SELECT m.im FROM mol m JOIN mestxr x ON x.c_tab = m.c_xr WHERE x.kod = '00003'"),
              "Иванов");
    // Only the first payment order of a document.
    EXPECT_EQ(one("SELECT group_concat(ndp || ':' || c_org) FROM tplat WHERE counter = ?", {doc}),
              "7:7");

    // Each document has its entry in the log, with copies of its operations and lines.
    EXPECT_EQ(one("SELECT group_concat(d.counter || ':' || (SELECT count(*) FROM log_operab o "
                  "WHERE o.log_id = m.log_id) || ':' || (SELECT count(*) FROM log_dvimat l "
                  "WHERE l.log_id = m.log_id)) FROM log_main_file m JOIN log_documents d ON "
                  "d.log_id = m.log_id WHERE m.type_oper = 'ADD'"),
              QStringLiteral("%1:1:2,%2:1:0").arg(first.counters[0]).arg(first.counters[1]));

    // A second import adds the documents again and finds every reference row it added.
    const QString before = snapshot();
    const ImportOutcome second = import(path);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.counters.size(), 2u);
    EXPECT_NE(second.counters[0], doc);
    EXPECT_EQ(one("SELECT count(*) FROM documents WHERE numdok = '15'"), "2");
    // Five counts joined as text, not added up: 3 items (two of before and the paper), 2 analytic
    // items, 4 places, 1 person and 1 subdivision. A second import that added a reference row
    // again would raise one of the digits.
    EXPECT_EQ(one("SELECT count(*) FROM materspr") + one("SELECT count(*) FROM analb") +
                  one("SELECT count(*) FROM mestxr") + one("SELECT count(*) FROM mol") +
                  one("SELECT count(*) FROM sprpodrb"),
              "32411");
    EXPECT_NE(snapshot(), before);
}

// A new fixed asset is numbered as every new item is: the first of its register gets "0001".
TEST_F(Exchange, TheFirstImportedAssetOpensTheRegisters) {
    // Account 101 38 has no item in the receiving database, so there is no number to continue
    // from.
    put(*db, "materspr",
        {{"c_org", 5}, {"kod", "101380000003"}, {"sch", "101 38"}, {"imma", "Шкаф"},
         {"immat", "Шкаф книжный"}, {"cena", 900.0}});
    put(*db, "materspr_dop2",
        {{"c_mat", key(*db, "materspr", "c_tab")}, {"num_sch", "0040"}, {"num_all", "0077"}});
    // The fixture's filling ended on the April document 18. Both keys are set back to document 15
    // and its operation, or the new line would hang on a document that the March export leaves
    // out.
    counter = db->scalar(u"SELECT counter FROM documents WHERE numdok = '15'")->integer();
    operation_id = db->scalar(u"SELECT min(id) FROM operab WHERE counter = ?", {counter})->integer();
    line("101380000003", "00001", "001");
    ASSERT_TRUE(import(exported(march())).ok);
    // The source numbers 0040 and 0077 must not be seen here. With nothing to follow, the code
    // gets 0001 after its account, and both register numbers start at 0001.
    EXPECT_EQ(one("SELECT m.kod || '/' || m.c_org || '/' || d.num_sch || '/' || d.num_all FROM "
                  "materspr_dop2 d JOIN materspr m ON m.c_tab = d.c_mat WHERE m.sch = '101 38'"),
              "101380000001/7/0001/0001");
}

TEST_F(Exchange, WhatIsExportedFollowsThePeriodTheKindAndTheUsersKinds) {
    struct Case {
        const char* what;
        ExportScope scope;
        const char* numbers;  // the numbers that arrive, empty for no archive
    };
    // The third case has an empty kind but a user limited to kind 02: of the documents 15, 16 and
    // 17 in March the limit leaves 17. The last period is empty, which has to end in a message and
    // no file.
    const Case cases[] = {
        {"one kind", march("01"), "15,16"},
        {"every kind", march(""), "15,16,17"},
        {"every kind the user may see",
         {QDate(2024, 3, 1), QDate(2024, 3, 31), "", QStringList{"02"}},
         "17"},
        {"no document in the period", {QDate(2024, 5, 1), QDate(2024, 5, 31), "", {}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = work.filePath(QStringLiteral("%1.rar").arg(c.what));
        // With nothing chosen the export must return false and create no file, so there is nothing
        // to import and the case ends here.
        if (QString(c.numbers).isEmpty()) {
            answers.expect("Не выбрано ни одного документа.");
            EXPECT_FALSE(sourceArchive().exportTo(path, c.scope));
            EXPECT_FALSE(QFileInfo::exists(path));
            continue;
        }
        answers.expect("Файл создан.");
        ASSERT_TRUE(sourceArchive().exportTo(path, c.scope));
        // Clears what the previous case brought, so that the numbers read below belong to this
        // archive alone.
        other->exec(u"DELETE FROM documents");
        ASSERT_TRUE(import(path).ok);
        EXPECT_EQ(one("SELECT group_concat(numdok) FROM (SELECT numdok FROM documents ORDER BY "
                      "counter)"),
                  c.numbers);
    }
}

TEST_F(Exchange, ClosedPeriodAndOtherKindsAreLeftOut) {
    // An empty kind, so the archive holds 15, 16 and 17 and the import has to sort them out.
    const QString path = exported(march(""));
    // The period is closed up to 10.03.2024: document 15 of 5 March falls inside it, document 16
    // of 20 March does not.
    receiving->oadm.InsertParameter("date_close_period", "10.03.2024", true);
    answers.expect("Дата 05.03.2024 находится в заблокированном периоде.");
    // The document of a kind the user may not see has no message of its own: the closing
    // one counts it.
    answers.expect(
        "Импорт выполнен.\rНе загружено документов видов, недоступных "
        "пользователю: 1.");
    const ImportOutcome outcome = receivingArchive().importFrom(path, QStringList{"01"});
    ASSERT_TRUE(outcome.ok);
    // The outcome counts both reasons together: 15 for its date and 17 for its kind. The closing
    // message counts 1, because the closed date was already reported by a message of its own.
    EXPECT_EQ(outcome.leftOut, 2);
    EXPECT_EQ(one("SELECT group_concat(numdok) FROM documents"), "16");
    EXPECT_EQ(answers.shown().back().text.toStdString(),
              "Импорт выполнен.\rНе загружено "
              "документов видов, недоступных пользователю: 1.");
    // Every kind taken: the message as it always was.
    const QString oneKind = exported(march("01"));
    // Queued ahead of import(), which adds the closing message: the answers are then in the order
    // in which the messages appear.
    answers.expect("Дата 05.03.2024 находится в заблокированном периоде.");
    ASSERT_TRUE(import(oneKind).ok);
    EXPECT_EQ(answers.shown().back().text.toStdString(), "Импорт выполнен.");
}

TEST_F(Exchange, TheCommandsAskFirstAndTheImportAsksAgainForAFileThatIsNotThere) {
    // The three rounds are a refusal at the question, a consent with no file chosen, and a consent
    // with a file. The first two must return false without any further message, since an
    // unexpected one fails the test.
    answers.expect("Выгрузить выбранные документы ???", ui::kAnswerNo);
    EXPECT_FALSE(sourceArchive().cmdExport(march()));
    answers.expect("Выгрузить выбранные документы ???", ui::kAnswerYes).answerDialog("");
    EXPECT_FALSE(sourceArchive().cmdExport(march()));
    const QString path = work.filePath("chosen.rar");
    answers.expect("Выгрузить выбранные документы ???", ui::kAnswerYes)
        .answerDialog(path)
        .expect("Файл создан.");
    EXPECT_TRUE(sourceArchive().cmdExport(march()));

    answers.expect("Загрузить документы из файла ???", ui::kAnswerNo);
    EXPECT_FALSE(receivingArchive().cmdImport(std::nullopt));
    // A file that does not exist leads to a message and to the file dialog again, not to the end
    // of the command. The second answer is the archive exported above, and its two documents are
    // the first ones in this database.
    answers.expect("Загрузить документы из файла ???", ui::kAnswerYes)
        .answerDialog(work.filePath("missing.rar"))
        .expect("Файл не выбран !!!")
        .answerDialog(path)
        .expect("Импорт выполнен.");
    EXPECT_TRUE(receivingArchive().cmdImport(std::nullopt));
    EXPECT_EQ(one("SELECT count(*) FROM documents"), "2");
}

// A zip of the tables with exp_mol stored as a link to a file outside.
QByteArray withLink(const std::vector<test::StoredEntry>& tables, const QString& path) {
    // Written with libarchive directly, since the entry needs a file type and a link target. The
    // link has size 0 and no data; the remaining tables go in as ordinary files, so the link is
    // the one thing to object to.
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, QFile::encodeName(path).constData());
    for (const auto& t : tables) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, t.name.constData());
        archive_entry_set_perm(e, 0644);
        if (t.name.endsWith("exp_mol.dbf")) {
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_symlink(e, "/etc/passwd");
            archive_entry_set_size(e, 0);
            archive_write_header(a, e);
        } else {
            archive_entry_set_filetype(e, AE_IFREG);
            // The size has to be known before the header is written, because the entry's data is
            // accepted up to that size.
            archive_entry_set_size(e, t.data.size());
            archive_write_header(a, e);
            archive_write_data(a, t.data.constData(), size_t(t.data.size()));
        }
        archive_entry_free(e);
    }
    // Closing writes the zip's directory at the end of the file. Reading the file back before this
    // would give an archive without it.
    archive_write_close(a);
    archive_write_free(a);
    return test::readFile(path);
}

// The tables of a good archive, laid out so that a test can pack them again as it likes.
std::vector<test::StoredEntry> tablesOf(const QString& archivePath, const QString& folder) {
    // Drops the folder stored in the archive, so the tables land directly in the target folder.
    // Below they are given the prefix exp_dir_10/ again, which later lookups need: they search for
    // a name that begins with '/'. The result is in order of file name.
    archive::ExtractOptions flat;
    flat.keepPaths = false;
    EXPECT_TRUE(archive::extract(archivePath, folder, flat).ok);
    std::vector<test::StoredEntry> out;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile f(QDir(folder).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        out.push_back({("exp_dir_10/" + name).toUtf8(), f.readAll()});
    }
    return out;
}

// What goes to another organisation is its tables alone: the mark of the run that made it,
// with that run's process and host, stays behind.
TEST_F(Exchange, AnExportedArchiveHoldsItsThirteenTablesAndNothingElse) {
    QStringList files;
    for (const QString& e : archive::entries(exported(march()))) {
        EXPECT_TRUE(e.startsWith("exp_dir_")) << e.toStdString();
        // Folder entries end with '/' and are passed over. For files everything after the first
        // '/' is kept, so a file in a deeper folder would show its path and fail the comparison.
        if (!e.endsWith('/')) {
            files << e.section('/', 1);
        }
    }
    // Both lists are sorted because the order of entries in the archive is not what is tested.
    files.sort();
    QStringList tables;
    for (const QString& t : DocumentArchive::tableNames()) {
        tables << t + ".dbf";
    }
    tables.sort();
    EXPECT_EQ(tables.size(), 13);
    EXPECT_EQ(files, tables);
}

// The postings' copies of their document's organisation and date stay out of the file: it
// keeps the layout that the other side reads.
TEST_F(Exchange, TheOperationsFileKeepsItsLayout) {
    // Hides the fixture's folder of the same name within this test: exported() still writes to the
    // fixture's one, while the tables are unpacked here.
    QTemporaryDir work;
    const auto tables = tablesOf(exported(march()), work.filePath("tables"));
    ASSERT_FALSE(tables.empty());
    dbf::Error error;
    auto file = dbf::Table::open(work.filePath("tables/exp_operab.dbf"), &error);
    ASSERT_TRUE(file);
    // fieldIndex() gives a negative number for a field that is not there. Finding sumop and
    // bo_next first shows that the file was read properly, so that the two negative answers below
    // mean absence.
    EXPECT_GE(file->fieldIndex(u"sumop"), 0);
    EXPECT_GE(file->fieldIndex(u"bo_next"), 0);
    EXPECT_LT(file->fieldIndex(u"doc_c_org"), 0);
    EXPECT_LT(file->fieldIndex(u"doc_datdok"), 0);
}

TEST_F(Exchange, ArchivesFromOutsideAreRefusedWholeAndChangeNothing) {
    const QString good = exported(march());
    const auto tables = tablesOf(good, work.filePath("tables"));
    ASSERT_EQ(tables.size(), 13u);
    // Copies the good tables without one of them. The suffix .dbf is part of the comparison, so
    // leaving out exp_materspr would not also leave out exp_materspr_dop.
    auto without = [&](const char* name) {
        std::vector<test::StoredEntry> e;
        for (const auto& t : tables) {
            if (!t.name.endsWith(QByteArray(name) + ".dbf")) {
                e.push_back(t);
            }
        }
        return e;
    };
    // Works on its own copy of the tables, so the cases do not build on each other.
    auto plus = [&](test::StoredEntry extra) {
        auto e = tables;
        e.push_back(std::move(extra));
        return e;
    };
    // exp_mol with columns of its own.
    dbf::Error error;
    // A readable table with the right file name and a wrong set of fields. It reaches the check of
    // columns, where a broken file would already be turned away for another reason.
    const QString odd = work.filePath("odd/exp_mol.dbf");
    QDir().mkpath(work.filePath("odd"));
    ASSERT_TRUE(
        dbf::Table::create(odd, {dbf::Field::C("c_xr", 5), dbf::Field::C("fio", 20)}, {}, &error));
    auto oddMol = without("exp_mol");
    oddMol.push_back({"exp_mol.dbf", test::readFile(odd)});
    // The second half goes, and with it the directory that a zip keeps at its end.
    QByteArray truncated = test::readFile(good);
    truncated.chop(truncated.size() / 2);

    struct Case {
        const char* what;
        QByteArray bytes;
        // An entry's name where one entry is at fault, and the archive's own name where the file
        // cannot be read as an archive at all.
        const char* names;  // what the message must name
    };
    const Case cases[] = {
        {"a table missing", test::storedZip(without("exp_analb")), "exp_analb.dbf"},
        {"a table twice", test::storedZip(plus({"other/exp_documents.dbf", tables[0].data})),
         "exp_documents.dbf"},
        {"a climbing path", test::storedZip(plus({"../exp_evil.txt", "x"})), "exp_evil.txt"},
        {"an absolute path", test::storedZip(plus({"/tmp/exp_evil.txt", "x"})), "exp_evil.txt"},
        {"a truncated zip", truncated, "crafted.zip"},
        {"a table with other columns", test::storedZip(oddMol), "exp_mol.dbf"},
        {"not an archive", "PK but nothing else", "crafted.zip"},
        {"a link", withLink(tables, work.filePath("link.zip")), "exp_mol.dbf"},
    };
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One name for all cases: each run replaces the file, and the cases that blame the archive
        // look for this name.
        const QString path = work.filePath("crafted.zip");
        ASSERT_TRUE(test::writeFile(path, c.bytes));
        answers.expect("Возникли ошибки с доступностью необходимых файлов для импорта.");
        EXPECT_FALSE(receivingArchive().importFrom(path, std::nullopt).ok);
        ASSERT_FALSE(answers.shown().empty());
        EXPECT_TRUE(answers.shown().back().text.contains(c.names))
            << answers.shown().back().text.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_FALSE(QFileInfo::exists(work.filePath("exp_evil.txt")));
    EXPECT_FALSE(QFileInfo::exists("/tmp/exp_evil.txt"));

    // The times a table is repeated, in words that agree with their number.
    for (const auto& [copies, said] : {std::pair{2, "встречается 2 раза"},
                                       {5, "встречается 5 раз"},
                                       {12, "встречается 12 раз"},
                                       {22, "встречается 22 раза"}}) {
        // The forms follow the Russian rule for numbers: 2 and 22 take "раза", 5 takes "раз", and
        // 12 takes "раз" although it ends in 2. The loop starts at 1 because the tables already
        // hold one exp_documents, so 12 copies need 11 additions, each in a folder of its own.
        auto entries = tables;
        for (int i = 1; i < copies; ++i) {
            entries.push_back(
                {"copy" + QByteArray::number(i) + "/exp_documents.dbf", tables[0].data});
        }
        const QString path = work.filePath("repeated.zip");
        ASSERT_TRUE(test::writeFile(path, test::storedZip(entries)));
        answers.expect("Возникли ошибки с доступностью необходимых файлов для импорта.");
        EXPECT_FALSE(receivingArchive().importFrom(path, std::nullopt).ok);
        ASSERT_FALSE(answers.shown().empty());
        EXPECT_TRUE(answers.shown().back().text.endsWith(QString::fromUtf8(said)))
            << answers.shown().back().text.toStdString();
    }

    // An entry beside the tables is not taken out of the archive at all.
    const QString extra = work.filePath("extra.zip");
    // Unlike a path that leads outside, an unknown file inside the folder does not stop the
    // import: it succeeds, and no file of that name may appear anywhere under the program's
    // folder.
    ASSERT_TRUE(test::writeFile(extra, test::storedZip(plus({"exp_dir_10/run.exe", "MZ"}))));
    ASSERT_TRUE(import(extra).ok);
    for (QDirIterator it(prog.path(), QDirIterator::Subdirectories); it.hasNext();) {
        EXPECT_NE(QFileInfo(it.next()).fileName(), "run.exe");
    }
}

TEST_F(Exchange, AFailingRowImportsNothing) {
    const QString path = exported(march());
    // The trigger refuses the first movement line, at which point the document's other rows may
    // already be written; they have to go with it. It changes the database file itself, so it is
    // created before the bytes are read for comparison.
    ASSERT_TRUE(
        other->exec(u"CREATE TRIGGER no_lines BEFORE INSERT ON dvimat BEGIN "
                    u"SELECT RAISE(ABORT, 'refused'); END"));
    const QString before = snapshot();
    const QByteArray bytes = test::readFile(other->filePath());
    // Two messages are expected in this order: one for the failed statement and one that names the
    // archive.
    answers.expect("Произошла ошибка");  // the error handler on the failed statement
    answers.expect("Импорт из файла exchange.rar не выполнен");
    EXPECT_FALSE(receivingArchive().importFrom(path, std::nullopt).ok);
    EXPECT_EQ(snapshot(), before);
    // Nothing else either: the closed period was asked without storing its default.
    EXPECT_EQ(one("SELECT count(*) FROM admin WHERE kod LIKE 'date_close_period%'"), "0");
    EXPECT_TRUE(test::readFile(other->filePath()) == bytes);
}

// A table of an archive as bytes: where a field of a record lies, to damage it in place.
struct RawTable {
    QByteArray bytes;
    // Walks the field descriptors of a DBF header, 32 bytes each from byte 32 up to the mark 0x0D,
    // adding up lengths. The offset starts at 1 for the deletion flag that opens a record. With
    // fields of 4 and 10 bytes a record has 15, and the second field of record 1 lies at header +
    // 15 + 5. Records count from 0; an unknown name gives -1 and leaves length unset.
    int field(const char* name, int record, int* length) const {
        // The lengths are stored low byte first. The casts keep a byte above 127 from being taken
        // as negative, which would spoil the sum.
        const int header = quint8(bytes[8]) | quint8(bytes[9]) << 8;
        const int recordLength = quint8(bytes[10]) | quint8(bytes[11]) << 8;
        int offset = 1;
        for (int d = 32; d + 32 <= header && bytes[d] != 0x0D; d += 32) {
            const QByteArray n = bytes.mid(d, 11);
            const int len = quint8(bytes[d + 16]);
            // The comparison includes the closing zero of the name. Looking for "id" compares
            // three bytes, so a field whose name merely begins with id does not match.
            if (qstrnicmp(n.constData(), name, uint(qstrlen(name) + 1)) == 0) {
                *length = len;
                return header + record * recordLength + offset;
            }
            offset += len;
        }
        ADD_FAILURE() << "no field " << name;
        return -1;
    }
    // The field's bytes replaced by `text`, right-aligned as numbers are.
    void put(const char* name, int record, const QByteArray& text) {
        int length = 0;
        const int at = field(name, record, &length);
        ASSERT_GE(at, 0);
        ASSERT_LE(text.size(), length);
        bytes.replace(at, length, QByteArray(length - text.size(), ' ') + text);
    }
};

TEST_F(Exchange, DamagedValuesAreRefusedAtReadingNamingTheFileAndFieldAndChangeNoByte) {
    const auto tables = tablesOf(exported(march()), work.filePath("tables"));
    auto damaged = [&](const char* table, const char* field, const QByteArray& text) {
        auto entries = tables;
        for (auto& e : entries) {
            // The leading '/' and the suffix make the match exact: exp_tplat is found, and a
            // longer name that contains it is not.
            if (e.name.endsWith(QByteArray("/") + table + ".dbf")) {
                // The structure holds a copy of the bytes, so the damaged version has to be stored
                // back into the entry. The list of entries is itself a copy, which leaves the good
                // tables for the next case.
                RawTable t{e.data};
                t.put(field, 0, text);
                e.data = t.bytes;
            }
        }
        return test::storedZip(entries);
    };
    struct Case {
        const char* table;
        const char* field;
        // Eight characters fill a date exactly: 20241345 has the month 13 and the day 45. The
        // shorter texts are padded by put().
        QByteArray text;
        const char* says;
    };
    const Case cases[] = {
        // The engine would keep these as no value, and the write would fail on it.
        {"exp_operab", "sumop", "nan", "\"nan\" не число"},
        {"exp_tplat", "sumpl", "-inf", "\"-inf\" не число"},
        // No field of the export holds such an amount.
        {"exp_operab", "sumop", "1e300", "вне допустимых пределов"},
        {"exp_dvimat", "kolm", "99999999999999999", "вне допустимых пределов"},
        {"exp_documents", "datdok", "20241345", "\"20241345\" не дата"},
        {"exp_operab", "sumop", "12,3.4", "не число"},
    };
    const QByteArray bytes = test::readFile(other->filePath());
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field + " = " + c.text.toStdString());
        const QString path = work.filePath("damaged.zip");
        ASSERT_TRUE(test::writeFile(path, damaged(c.table, c.field, c.text)));
        answers.expect("Возникли ошибки с доступностью необходимых файлов для импорта.");
        EXPECT_FALSE(receivingArchive().importFrom(path, std::nullopt).ok);
        ASSERT_FALSE(answers.shown().empty());
        const QString said = answers.shown().back().text;
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.table) + ".dbf")) << said.toStdString();
        // Compared without regard to case, so the message may name the field as the file spells it
        // or as the program does.
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.field), Qt::CaseInsensitive))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        EXPECT_EQ(snapshot(), before);
        // Stronger than the snapshot: even a value changed inside a row, or a setting stored on
        // the way, would alter the file.
        EXPECT_TRUE(test::readFile(other->filePath()) == bytes);
    }
    EXPECT_EQ(one("SELECT count(*) FROM admin WHERE kod LIKE 'date_close_period%'"), "0");
    // A refusal must also remove the folder into which the archive was unpacked.
    EXPECT_TRUE(QDir(prog.file("save")).entryList({"imp_dir_*"}, QDir::Dirs).isEmpty());
}

// A damaged or hand-made archive whose rows share a key: every row of one document, operation
// or item would be taken for each of the others (N documents of one counter, N x N
// operations). It is refused at reading, naming the table, the key and both records.
TEST_F(Exchange, AKeyThatRepeatsInATableIsRefusedAtReadingAndChangesNoByte) {
    const auto tables = tablesOf(exported(march()), work.filePath("tables"));
    // Rebuilds the archive after letting the given function alter the bytes of one table in place.
    // The other tables stay as exported, so a refusal can be traced to that change.
    auto withTable = [&](const char* table, const std::function<void(QByteArray&)>& change) {
        auto entries = tables;
        for (auto& e : entries) {
            if (e.name.endsWith(QByteArray("/") + table + ".dbf")) {
                change(e.data);
            }
        }
        return test::storedZip(entries);
    };
    // The second record takes the first one's key.
    auto repeated = [&](const char* table, const char* field) {
        return withTable(table, [&](QByteArray& data) {
            // Used to find the two positions only; the change is made in data itself. The
            // replacement has the length of the field, so the positions stay valid. The table
            // needs at least two records.
            RawTable t{data};
            int length = 0;
            const int first = t.field(field, 0, &length);
            const int second = t.field(field, 1, &length);
            ASSERT_GE(first, 0);
            ASSERT_GE(second, 0);
            data.replace(second, length, data.mid(first, length));
        });
    };
    // Twenty thousand copies of the first document, all of one counter: the import this
    // refuses ran for longer than a quarter of an hour.
    const QByteArray many = withTable("exp_documents", [](QByteArray& data) {
        const int header = quint8(data[8]) | quint8(data[9]) << 8;
        const int recordLength = quint8(data[10]) | quint8(data[11]) << 8;
        const QByteArray one = data.mid(header, recordLength);
        const quint32 count = 20000;
        data = data.left(header);
        for (int i = 0; i < 4; ++i) {
            data[4 + i] = char((count >> (8 * i)) & 0xFF);
        }
        // One reservation for the header, the copies and the end mark, so that the buffer is not
        // enlarged again and again while it grows.
        data.reserve(header + qsizetype(count) * recordLength + 1);
        for (quint32 i = 0; i < count; ++i) {
            data += one;
        }
        data += '\x1A';
    });
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* table;
        const char* key;
    };
    const Case cases[] = {
        {"two documents of one counter", repeated("exp_documents", "counter"), "exp_documents",
         "counter"},
        {"twenty thousand documents of one counter", many, "exp_documents", "counter"},
        {"two operations of one key", repeated("exp_operab", "id"), "exp_operab", "id"},
        {"two items of one key", repeated("exp_materspr", "c_tab"), "exp_materspr", "c_tab"},
    };
    const QByteArray bytes = test::readFile(other->filePath());
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = work.filePath("repeated.zip");
        ASSERT_TRUE(test::writeFile(path, c.bytes));
        answers.expect("Возникли ошибки с доступностью необходимых файлов для импорта.");
        QElapsedTimer took;
        took.start();
        EXPECT_FALSE(receivingArchive().importFrom(path, std::nullopt).ok);
        // Ten seconds is the limit for a refusal, even with twenty thousand repeats. A check that
        // compared the rows pair by pair, or one made after the import had begun, would risk
        // exceeding it.
        EXPECT_LT(took.elapsed(), 10000);
        ASSERT_FALSE(answers.shown().empty());
        const QString said = answers.shown().back().text;
        // The message counts records from 1, while field() above counts from 0: the damaged record
        // 1 is reported as 2 and the one it repeats as 1. In the large file too the first repeat
        // is the one reported.
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.table) + ".dbf, запись 2: ключ " +
                                  QString::fromLatin1(c.key) + " = \""))
            << said.toStdString();
        EXPECT_TRUE(said.contains("уже есть в записи 1")) << said.toStdString();
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(test::readFile(other->filePath()) == bytes);
    }
    EXPECT_TRUE(QDir(prog.file("save")).entryList({"imp_dir_*"}, QDir::Dirs).isEmpty());
}

TEST_F(Exchange, FoldersThatAKilledImportLeftAreClearedByTheNext) {
    QDir save(prog.file("save"));
    ASSERT_TRUE(save.mkpath("imp_dir_dead/sub") && save.mkpath("imp_dir_alive"));
    // A mark of a program that no longer runs, and one of this program, which does.
    // The mark of a program killed in its import: made and left by a child that dies.
    const pid_t child = fork();
    if (child == 0) {
        // The child leaves through _exit(), which runs no destructors, so the lock file stays on
        // disk with the number of a process that has ended. A normal return would remove it. The
        // exit code tells the parent whether the lock was taken.
        QLockFile mark(save.filePath("imp_dir_dead/.run"));
        _exit(mark.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    // The wait also lets the system forget the child. Until then its process number remains in
    // use, and the mark could still pass for that of a running program.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(save.filePath("imp_dir_dead/.run")));
    // Held until the test ends, so that the import meets a folder whose owner is alive.
    QLockFile held(save.filePath("imp_dir_alive/.run"));
    ASSERT_TRUE(held.tryLock(0));
    ASSERT_TRUE(import(exported(march())).ok);
    EXPECT_FALSE(QFileInfo::exists(save.filePath("imp_dir_dead")));
    EXPECT_TRUE(QFileInfo::exists(save.filePath("imp_dir_alive")));
    // The list also shows that the import removed the folder it made for itself.
    EXPECT_EQ(save.entryList({"imp_dir_*"}, QDir::Dirs), QStringList{"imp_dir_alive"});
}

// An archive whose operations unpack to `bytes` of valid records (each a copy of the first
// exported one), the other tables as exported; deflated as it is written, so that neither it
// nor its making holds the records in memory.
void writeHugeArchive(const std::vector<test::StoredEntry>& tables, qint64 bytes,
                      const QString& path) {
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // The fastest compression is enough: the data is one record over and over, which shrinks well
    // at any level.
    archive_write_set_options(a, "zip:compression-level=1");
    ASSERT_EQ(archive_write_open_filename(a, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const auto& t : tables) {
        QByteArray data = t.data;
        QByteArray records;
        qint64 size = data.size();
        quint32 count = 0;
        const int header = quint8(data[8]) | quint8(data[9]) << 8;
        const int recordLength = quint8(data[10]) | quint8(data[11]) << 8;
        // Only the operations are enlarged. One block of whole records, 8 MiB at most, is prepared
        // here and written as often as needed. For the other tables count stays 0 and their data
        // goes out as it is.
        if (t.name.endsWith("exp_operab.dbf")) {
            count = quint32(bytes / recordLength);
            const QByteArray one = data.mid(header, recordLength);
            for (int i = 0; i < (8 << 20) / recordLength; ++i) {
                records += one;
            }
            data = data.left(header);
            for (int i = 0; i < 4; ++i) {
                data[4 + i] = char((count >> (8 * i)) & 0xFF);
            }
            // Header, records and the end mark of one byte. The size is declared before the data
            // is written, so it has to agree exactly with what the loop below sends.
            size = header + qint64(count) * recordLength + 1;
        }
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, t.name.constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, size);
        archive_write_header(a, e);
        archive_write_data(a, data.constData(), size_t(data.size()));
        if (count > 0) {
            qint64 left = qint64(count) * recordLength;
            while (left > 0) {
                // The last piece may be shorter than the block. Both the remainder and the block
                // are multiples of the record length, so the file never ends in the middle of a
                // record.
                const qint64 n = std::min<qint64>(left, records.size());
                archive_write_data(a, records.constData(), size_t(n));
                left -= n;
            }
            archive_write_data(a, "\x1A", 1);
        }
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

TEST_F(Exchange, AnArchiveTooLargeForMemoryIsRefusedUnderAMemoryLimitAndLeavesNothing) {
    const auto tables = tablesOf(exported(march()), work.filePath("tables"));
    const QString path = work.filePath("huge.zip");
    // 920 MiB of operations once unpacked, while the check below wants the archive itself under 64
    // MiB: its size on disk tells little about the memory it needs.
    writeHugeArchive(tables, qint64(920) << 20, path);
    ASSERT_LT(QFileInfo(path).size(), qint64(64) << 20);
    const QByteArray bytes = test::readFile(other->filePath());
    // The import runs in a child that may take 2 GiB at most, as a workstation with little
    // memory would: it must refuse the archive with its message rather than run out.
    const pid_t child = fork();
    if (child == 0) {
        // Set in the child alone, since a limit lowered this way would stay for the rest of the
        // test program. Two shifted by 30 bits is 2147483648 bytes, for both the soft and the hard
        // limit.
        const rlimit limit{rlim_t(2) << 30, rlim_t(2) << 30};
        setrlimit(RLIMIT_AS, &limit);
        answers.expect("exp_operab.dbf");
        const bool refused = !receivingArchive().importFrom(path, std::nullopt).ok;
        const bool told = !answers.shown().empty() &&
                          answers.shown().back().text.contains("больше, чем можно загрузить");
        // Failures noted in the child do not reach the parent, so the result travels as an exit
        // code. _exit() also skips the destructors of the temporary folders, which would otherwise
        // delete from the child what the parent still checks.
        _exit(refused && told ? 0 : refused ? 2 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal, as when memory runs out, has no exit code, so this is checked
    // before the code is read.
    ASSERT_TRUE(WIFEXITED(status)) << "the import did not end by itself: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: refused with another message, 3: imported";
    EXPECT_TRUE(test::readFile(other->filePath()) == bytes);
    EXPECT_TRUE(QDir(prog.file("save")).entryList({"imp_dir_*"}, QDir::Dirs).isEmpty());
}

TEST_F(Exchange, AnotherWorkstationWritesWhileALargeArchiveIsImported) {
    // Five thousand documents of three operations each.
    {
        // Twenty thousand rows in one transaction: committing each on its own would make the
        // preparation far slower. The block closes the transaction and the writers before the
        // export starts.
        db::Transaction t(*db);
        db::TableWriter docs(*db, "documents", {"c_org", "koddok", "datdok", "numdok", "soder"});
        db::TableWriter ops(*db, "operab",
                            {"counter", "schd", "schk", "sumop", "kspad", "kodad", "podrazd"});
        for (int i = 0; i < 5000; ++i) {
            // The day runs from 1 to 28, so all of these documents fall in March and into the
            // scope of the export.
            ASSERT_TRUE(
                docs.insert({5, "01", QDate(2024, 3, 1 + i % 28), QString::number(i), "Текст"}));
            // Read before the operations are inserted, since they would replace the last key with
            // their own.
            const auto counter = db->lastInsertId();
            for (int k = 0; k < 3; ++k) {
                ASSERT_TRUE(ops.insert({counter, "201 11 510", "401 10 172", 1.0 + k, "01",
                                        k ? "0001" : "0002", "12"}));
            }
        }
        ASSERT_TRUE(t.commit());
    }
    const QString path = exported(march());
    // As a workstation waits: the import's reads and its turn come between the other's writes.
    other->setBusyTimeout(30000);
    test::Peer peer(QStringLiteral(DOCUMENT_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + other->folder()), "ok");
    // The other process is already writing when the import starts, which makes the two compete
    // from the first read on.
    ASSERT_EQ(peer.ask("keepinserting"), "inserting");
    QElapsedTimer took;
    took.start();
    const ImportOutcome outcome = import(path);
    const double importMs = double(took.elapsed());
    ASSERT_TRUE(outcome.ok);
    // The five thousand documents made here and the two of kind 01 that the fixture has in March.
    EXPECT_EQ(outcome.counters.size(), 5002u);
    const QString said = peer.ask("stop");
    const QStringList words = said.split(' ');
    ASSERT_EQ(words.size(), 4) << said.toStdString();
    // The other went on writing all through; none of its writes waited longer than the
    // import's own writing takes, a few seconds at most.
    EXPECT_GE(words[1].toLongLong(), 2);
    EXPECT_LT(words[3].toDouble(), 5000) << "the import took " << importMs << " ms";
    // The answer to "stop" holds the number of rows written as its second word and the longest
    // wait as its fourth. Finding that many rows shows that the import lost none of the other's
    // work.
    EXPECT_EQ(one("SELECT count(*) FROM documents WHERE numdok = 'peer'"), words[1]);
}

TEST_F(Exchange, AnOldRarArchiveStillImports) {
    const auto tables = tablesOf(exported(march()), work.filePath("tables"));
    std::vector<test::StoredEntry> windows;
    // Taken by value, because the name is changed. The backslashes give names as Windows programs
    // wrote them, such as exp_dir_10\exp_tplat.dbf, and the import has to find the tables all the
    // same.
    for (auto t : tables) {
        t.name.replace('/', '\\');
        windows.push_back(t);
    }
    const QString path = work.filePath("old.rar");
    ASSERT_TRUE(test::writeFile(path, test::storedRar(windows)));
    EXPECT_EQ(import(path).counters.size(), 2u);
}

// Stopped at any row it writes, an import leaves the receiving database as it was; the same
// archive then imports whole.
TEST_F(Exchange, AnImportStoppedAtAnyWriteImportsNothing) {
    const QString path = exported(march());
    bool finished = false;
    // Calls importFrom() and not import(), which would queue a closing answer on each run; the
    // helper is given the answers and handles them itself.
    auto faults = test::stopAtEachWrite(
        *other, answers, {}, [&] { return receivingArchive().importFrom(path, std::nullopt).ok; },
        &finished, test::kLogTables + QStringList{"admin"});
    // Without this an empty list of faults would prove little: it shows that the import also got
    // through to its end.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}

// A value at an edge of what the column keeps: variant 0 fills a text to the column's length
// in Cyrillic with 'ё', gives an amount the most digits below zero and the leap day as date;
// variant 1 gives one letter, the smallest amount below zero and the empty date.
db::Value edge(const db::Column& c, int variant) {
    static const QString pattern = QStringLiteral("Ёлка ёжик «№ 7»; Щ-ъ ");
    switch (c.type) {
        case db::ColumnType::Char: {
            QString t;
            // Repeats the pattern until the width is reached and then cuts it to size. For a width
            // of 5 this gives "Ёлка " with a space at the end.
            while (t.size() < c.width) {
                t += pattern;
            }
            t.truncate(c.width);
            if (variant == 1) {
                t = t.left(1);
            }
            // A DBF text is padded with spaces, so one at the end could not be told from padding
            // and would be lost. It is replaced: "Ёлка " becomes "Ёлкаё", still 5 characters long.
            if (t.endsWith(QLatin1Char(' '))) {
                t.back() = QChar(u'ё');
            }
            return t;
        }
        case db::ColumnType::Num: {
            // Fifteen digits in total, which a double carries without loss. With 2 decimals it is
            // 10^13 - 0.01 = 9999999999999.99, made negative below.
            double x = std::pow(10.0, 15 - c.decimals) - std::pow(10.0, -c.decimals);
            if (variant == 1) {
                x = -std::pow(10.0, -c.decimals);  // -0.01 for an amount
            } else {
                x = -x;  // the largest, below zero
            }
            return x;
        }
        case db::ColumnType::Date:
            return variant == 0 ? db::Value(QDate(2024, 2, 29)) : db::Value(QString());
        case db::ColumnType::DateTime:
            return QStringLiteral("2024-12-31 23:59:59");
        case db::ColumnType::Logical:
            return variant == 0;
        default:
            return std::int64_t(variant == 0 ? 2147483647 : -1);
    }
}

}  // namespace

// Every field that the import carries comes back as it was written: texts at their column's
// full length in Cyrillic with 'ё', the largest amounts and negative ones with kopecks, the
// last and the leap day of a year and the empty date. A second document carries the other
// edge of each field. No code of these rows has a reference row, so none is translated.
TEST_F(Exchange, EveryCarriedFieldComesBackWhole) {
    const db::Catalog& catalog = shell::schema::catalog();
    // The columns of a table that travel unchanged: not its keys, not the organisation that
    // the receiving side gives.
    const auto carried = [&](const char* table, const QStringList& reads) {
        // Keeps the names that exist in the catalogue and are not generated keys. The counter, the
        // id and the organisation are left out as well, because they are meant to differ between
        // the two sides.
        QStringList out;
        const db::TableDef* def = catalog.find(QString::fromLatin1(table));
        for (const QString& name : reads) {
            const db::Column* c = def->column(name);
            if (c && c->type != db::ColumnType::AutoInt && name != u"counter" && name != u"id" &&
                name != u"c_org") {
                out << name;
            }
        }
        return out;
    };
    struct Source {
        const char* table;
        QStringList columns;
    };
    const QStringList documentReads{"datdok", "koddok", "numdok", "soder", "rsch", "datecreate"};
    // The order matters: index 0 is filled separately as the document, and index 3 is the table
    // that needs the key of an operation written at index 1.
    std::vector<Source> sources = {
        {"documents", carried("documents", documentReads)},
        {"operab", carried("operab", {"sumop",  "schd",      "kspad",    "kodad",   "podrazd",
                                      "schk",   "kspak",     "kodak",    "stat",    "razdel",
                                      "cstat",  "vrash",     "vidb",     "andopd",  "kodandopd",
                                      "andopk", "kodandopk", "backkass", "fl_tmp1", "fl_tmp2",
                                      "statan", "statdop",   "bvisible", "statan2", "statan3",
                                      "koran",  "koran2",    "koran3",   "statadm", "back_old_y"})},
        {"tplat",
         carried("tplat",
                 {"ndp",    "ddp", "sumpl",     "org",       "nrs",   "knrs", "inn",  "kpp",
                  "imbank", "mfo", "orgp",      "nrsp",      "knrsp", "innp", "kppp", "imbankp",
                  "mfop",   "opl", "naznplat1", "naznplat2", "n109",  "n108", "n107", "n105",
                  "n104",   "vpl", "n110",      "n106",      "n101",  "lsch", "lschp"})},
        {"dvimat",
         carried("dvimat", {"kodmat", "kodxr", "kodmol", "oper", "kolm", "summ", "fl_tmp"})},
    };
    // Removes the fixture's documents, or they would fall into the whole-year scope used below and
    // arrive along with the two under test.
    ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
    std::vector<std::int64_t> counters;
    for (int variant = 0; variant < 2; ++variant) {
        Pairs doc{{"c_org", 5}};
        for (const QString& c : sources[0].columns) {
            // The kind and the date are chosen by hand because the export selects by them: a kind
            // made of the pattern, or the empty date of variant 1, would keep the document out of
            // the archive.
            if (c == u"koddok") {
                doc.emplace_back(c, "01");
            } else if (c == u"datdok") {
                doc.emplace_back(c, variant == 0 ? QDate(2024, 2, 29) : QDate(2024, 12, 31));
            } else {
                doc.emplace_back(c, edge(*catalog.find(u"documents")->column(c), variant));
            }
        }
        put(*db, "documents", doc);
        counters.push_back(key(*db, "documents", "counter"));
        for (std::size_t s = 1; s < sources.size(); ++s) {
            Pairs row{{"counter", counters.back()}};
            if (s == 3) {
                row.emplace_back("id", key(*db, "operab", "id"));
            }
            for (const QString& c : sources[s].columns) {
                row.emplace_back(
                    c,
                    edge(*catalog.find(QString::fromLatin1(sources[s].table))->column(c), variant));
            }
            put(*db, sources[s].table, row);
        }
    }
    // Checks the source before it is used for comparison: had it already cut or rounded the
    // values, both sides would agree on the loss. The expected text is the largest amount with a
    // text of 27 characters, then -0.01 with one letter.
    ASSERT_EQ(db->scalar(u"SELECT group_concat(sumop || '/' || length(kodandopd), ' ') FROM "
                         u"operab WHERE counter >= ?",
                         {counters[0]})
                  ->text()
                  .toStdString(),
              "-9999999999999.99/27 -0.01/1");
    const ImportOutcome outcome =
        import(exported({QDate(2024, 1, 1), QDate(2024, 12, 31), "01", std::nullopt}));
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.counters.size(), 2u);
    // The documents are paired by position, so the import has to report them in the order in which
    // they were made here: the leap day first, then the last day of the year.
    for (std::size_t d = 0; d < 2; ++d) {
        for (const Source& s : sources) {
            const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE counter = ?")
                                    .arg(s.columns.join(u", "), QString::fromLatin1(s.table));
            auto sent = db->query(sql, {counters[d]});
            auto came = other->query(sql, {outcome.counters[d]});
            ASSERT_TRUE(sent && came);
            // One row per table and document, so the fields below are compared within the right
            // row.
            ASSERT_EQ(came->size(), 1u) << s.table;
            for (int c = 0; c < s.columns.size(); ++c) {
                EXPECT_EQ((*came)[0][c].text(), (*sent)[0][c].text())
                    << s.table << "." << s.columns[c].toStdString() << " of document " << d;
            }
        }
    }
}

// The reference rows that the import adds come with every field they carry: an item on each
// kind of account with its three cards, the place and person of its line, the analytic item
// and the subdivision of its operation, each filled to the edges of its columns.
TEST_F(Exchange, AddedReferenceRowsComeWithEveryField) {
    const db::Catalog& catalog = shell::schema::catalog();
    // Adds an edge value for each named column to the fixed ones given by the caller, which hold
    // the keys and codes that tie the rows together, and inserts the row.
    const auto fill = [&](const char* table, const QStringList& columns, int variant,
                          Pairs values) {
        const db::TableDef* def = catalog.find(QString::fromLatin1(table));
        for (const QString& c : columns) {
            values.emplace_back(c, edge(*def->column(c), variant));
        }
        put(*db, table, values);
        return values;
    };
    const QStringList item{"numinv", "imma", "immat", "edizm", "kod_zak", "cena", "pruch"};
    const QStringList card{"prim1",     "datpost",   "datvvod", "datizg",  "groupmat",
                           "groupmat2", "groupmat3", "model",   "zav_num", "im_orgizg",
                           "katnal",    "sum_uchet", "bib_fond"};
    // The register numbers num_sch and num_all are not listed, since the receiving side gives its
    // own.
    const QStringList card2{"kodizn",   "nizn",      "date_out",    "okof",        "mes_isp",
                            "oldcena",  "oldnizn",   "id_gr_amort", "metod_amort", "group_uchet",
                            "mesto",    "naznach",   "num_card",    "kadastrcena", "svedpost",
                            "sved_out", "pravoobl",  "ogranich",    "ch_date",     "ch_prich",
                            "ch_name",  "nsvedpost", "nsved_out",   "okof3"};
    const QStringList metals{"serebro", "zoloto", "palladiy", "platina", "iridiy",
                             "tantal",  "indiy",  "med",      "latun"};
    const QStringList subdivision{"org",   "cstat", "vrash",  "pnorg",   "pnruk",   "pnglb",
                                  "pninn", "pnsch", "pnnmb",  "fl_user", "fl_itog", "pnsch2",
                                  "ckod1", "ckod2", "pnorg2", "cppp",    "fl_def"};

    document("01", QDate(2024, 12, 31), "Ё-1");
    // The subdivision's code is itself filled to the width of its column. The same text goes into
    // the operation below, as the reference is found by it.
    const QString unit = edge(*catalog.find(u"sprpodrb")->column(u"kod"), 0).text();
    fill("sprpodrb", subdivision, 0, {{"c_org", 5}, {"fl_year", 2024}, {"kod", unit}});
    const auto kind = db->scalar(u"SELECT c_tab FROM spanalb WHERE c_org = 5 AND kod = '01'");
    fill("analb", {"im", "okato", "ved"}, 0, {{"c_an", kind->integer()}, {"kodan", "0007"}});
    operation("01", "0007", "", "", "");
    // The operation was inserted with an empty subdivision and gets the long code here; it has to
    // be exactly the text stored in sprpodrb.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET podrazd = ? WHERE id = ?", {unit, operation_id}));
    fill("mestxr", {"im", "podrazd"}, 0, {{"c_org", 5}, {"kod", "00007"}});
    fill("mol", {"im", "dolgnost"}, 0, {{"c_xr", key(*db, "mestxr", "c_tab")}, {"kodmol", "005"}});
    const std::pair<const char*, const char*> accounts[] = {{"101 38", "101380000005"},
                                                            {"105 36", "105360000006"}};
    // Variant 0 makes an asset on account 101 and variant 1 an item on account 105, so the own and
    // the shared item are covered with one edge each. Both lines hang on the single operation
    // above.
    for (int variant = 0; variant < 2; ++variant) {
        fill("materspr", item, variant,
             {{"c_org", 5}, {"sch", accounts[variant].first}, {"kod", accounts[variant].second}});
        const auto mat = key(*db, "materspr", "c_tab");
        fill("materspr_dop", card, variant, {{"c_mat", mat}});
        fill("materspr_dop2", card2, variant, {{"c_mat", mat}});
        fill("materspr_drag", metals, variant, {{"c_mat", mat}});
        line(accounts[variant].second, "00007", "005");
    }

    // A period of one day takes this document alone; those of the fixture lie in March and April.
    const QString path = exported({QDate(2024, 12, 31), QDate(2024, 12, 31), "01", std::nullopt});
    const ImportOutcome outcome = import(path);
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.counters.size(), 1u);
    // Taken again, the archive finds every row the first import added, and the lines and the
    // operation carry the codes of the first.
    const QString reference = QStringLiteral(
        "SELECT (SELECT count(*) FROM materspr) || '/' || (SELECT count(*) FROM materspr_dop) || "
        "'/' || (SELECT count(*) FROM materspr_dop2) || '/' || (SELECT count(*) FROM "
        "materspr_drag) || '/' || (SELECT count(*) FROM mestxr) || '/' || (SELECT count(*) FROM "
        "mol) || '/' || (SELECT count(*) FROM analb) || '/' || (SELECT count(*) FROM sprpodrb)");
    // Holds two placeholders for the same document, so its key is passed twice.
    const QString codes = QStringLiteral(
        "SELECT (SELECT group_concat(kodmat || ':' || kodxr || ':' || kodmol, ' ') FROM dvimat "
        "WHERE counter = ?) || ' ' || (SELECT kodad || ':' || podrazd FROM operab WHERE counter "
        "= ?)");
    const QString added = one(reference);
    const QString first = one(codes, {outcome.counters[0], outcome.counters[0]});
    // The codes come from what was free: the first item of 101 38, the paper's successor after
    // 0011, the place after 00002 and the analytic item after 0001. Both lines share one place and
    // one person, so these are added once.
    EXPECT_TRUE(first.startsWith(u"101380000001:00003:001 105360000012:00003:001 0002:"))
        << first.toStdString();
    const ImportOutcome again = import(path);
    ASSERT_TRUE(again.ok);
    ASSERT_EQ(again.counters.size(), 1u);
    EXPECT_EQ(one(reference).toStdString(), added.toStdString());
    EXPECT_EQ(one(codes, {again.counters[0], again.counters[0]}).toStdString(),
              first.toStdString());

    // Each row as the source holds it and as it arrived, found by its new codes.
    struct Pair {
        const char* what;
        QStringList columns;
        QString from;  // FROM ... WHERE of the source, then of the receiving side
        QString to;
        // Arguments for the placeholders of each side, kept apart because an item is found by its
        // code at the source and by its account at the receiver.
        db::Args fromArgs, toArgs;
    };
    // The place %1 takes the table of a card and %2 the condition on its item, as the cards hold
    // the key of the item and not its code.
    const QString mat = QStringLiteral("%1 x JOIN materspr m ON m.c_tab = x.c_mat WHERE %2");
    std::vector<Pair> pairs = {
        {"subdivision",
         subdivision,
         "sprpodrb WHERE c_org = 5 AND kod = ?",
         "sprpodrb WHERE c_org = 7 AND fl_year = 2024 AND kod = ?",
         {unit},
         {unit}},
        {"analytic item",
         {"im", "okato", "ved"},
         "analb WHERE kodan = '0007'",
         "analb WHERE c_an = (SELECT c_tab FROM spanalb WHERE c_org = 7 AND kod = '01') AND "
         "kodan = '0002'"},
        {"place",
         {"im", "podrazd"},
         "mestxr WHERE c_org = 5 AND kod = '00007'",
         "mestxr WHERE c_org = 7 AND kod = '00003'"},
        {"person",
         {"im", "dolgnost"},
         "mol WHERE kodmol = '005'",
         "mol WHERE c_xr = (SELECT c_tab FROM mestxr WHERE c_org = 7 AND kod = '00003')"},
    };
    for (const auto& [sch, code] : accounts) {
        const bool shared = QByteArray(sch).startsWith("105");
        // Account 105 36 already has an item of organisation 3 in the receiving database. Asking
        // for organisation 0 leaves it out, so that exactly one row is found.
        const QString here = shared ? QStringLiteral("= 0") : QStringLiteral("= 7");
        pairs.push_back({"item",
                         item,
                         "materspr WHERE kod = ?",
                         "materspr WHERE sch = ? AND c_org " + here,
                         {code},
                         {sch}});
        for (const auto& [table, columns] : {std::pair{"materspr_dop", card},
                                             {"materspr_dop2", card2},
                                             {"materspr_drag", metals}}) {
            QStringList qualified;
            for (const QString& c : columns) {
                // The cards are read in a join with materspr, where a column name present in both
                // tables would be ambiguous without the prefix.
                qualified << "x." + c;
            }
            pairs.push_back({table,
                             qualified,
                             mat.arg(table, "m.kod = ?"),
                             mat.arg(table, "m.sch = ? AND m.c_org " + here),
                             {code},
                             {sch}});
        }
    }
    for (const Pair& p : pairs) {
        const QString select = QStringLiteral("SELECT %1 FROM ").arg(p.columns.join(u", "));
        auto sent = db->query(select + p.from, p.fromArgs);
        auto came = other->query(select + p.to, p.toArgs);
        ASSERT_TRUE(sent && came) << p.what;
        // Exactly one row on either side: none would mean that the reference row was not added,
        // and several that the condition does not single it out.
        ASSERT_EQ(sent->size(), 1u) << p.what;
        ASSERT_EQ(came->size(), 1u) << p.what;
        for (int c = 0; c < p.columns.size(); ++c) {
            EXPECT_EQ((*came)[0][c].text().toStdString(), (*sent)[0][c].text().toStdString())
                << p.what << " " << p.columns[c].toStdString();
        }
    }
}
