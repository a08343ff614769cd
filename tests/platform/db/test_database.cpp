/*
 * Runs the Database class against real SQLite files in temporary folders, from opening a container
 * to reading, writing, transactions, cursors, bounded read-only queries and cached lookups.
 * DatabaseTest prepares a catalogued table operab, LookupTest a small book of names with a
 * function that counts reads, and the DatabaseOpen tests prepare their folders themselves.
 * Failures are watched through the installed error handler or the DbError passed to open, so a
 * test can check the number and the message as well as the refusal. Where a value is shaped on
 * writing, the test reads it back from the table and compares what was stored.
 */
#include "platform/db/database.h"
#include "platform/db/functions.h"
#include "platform/db/streamed_values.h"
#include "platform/db/tempfiles.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <optional>
#include <random>

#include <unistd.h>

using namespace vorn;
using namespace vorn::db;

namespace {

// The test framework builds a new fixture for each test, so a test starts with its own folder, an
// empty operab and ids counted from 1, whatever ran before it.
class DatabaseTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may use db without
    // checking it. The catalog is complete before the connection gets its address and before the
    // table is created from it.
    void SetUp() override {
        db = test::freshDatabase(dir.path());
        ASSERT_TRUE(db);
        catalog.add(
            TableDef{QStringLiteral("operab"),
                     {col::Auto(QStringLiteral("id")), col::I(QStringLiteral("counter")),
                      col::C(QStringLiteral("schd"), 10), col::C(QStringLiteral("schk"), 10),
                      col::B(QStringLiteral("sumop"), 2), col::D(QStringLiteral("datop")),
                      col::L(QStringLiteral("fl_sel"))},
                     {{QStringLiteral("operab_schd"), {QStringLiteral("schd")}}}});
        db->setCatalog(&catalog);
        ASSERT_TRUE(catalog.createMissing(*db));
    }

    // The result is dereferenced unchecked, so the table has to exist; count(*) itself gives a row
    // even for an empty table.
    int count(const QString& table) {
        return int(db->scalar(QStringLiteral("SELECT count(*) FROM ") + Database::quoteName(table))
                       ->integer());
    }

    // Members are destroyed in reverse order: the connection closes first, then the catalog it
    // points to goes, and the folder with the files is removed last.
    QTemporaryDir dir;
    Catalog catalog;
    std::unique_ptr<Database> db;
};

TEST_F(DatabaseTest, CreatesTheContainerWithRollbackJournal) {
    EXPECT_TRUE(QFile::exists(dir.filePath("kestro-2011.db")));
    EXPECT_TRUE(QFile::exists(dir.filePath("kestro-2011.lock")));
    // SQLite answers "delete" when its rollback journal is a file removed at the end of a
    // transaction; write-ahead logging would answer "wal".
    EXPECT_EQ(db->scalar(u"PRAGMA journal_mode")->text(), QStringLiteral("delete"));
}

TEST_F(DatabaseTest, WritesCutTextAndRoundAmountsHalfAwayFromZero) {
    // The double 2.675 lies a little below 2.675, so rounding its binary value would give 2.67;
    // the expected 268 units need the decimal value to be rounded. -0.125 is exact in binary, and
    // rounding half to even would give -0.12 and not -0.13.
    ASSERT_TRUE(db->insert(u"operab", {{"schd", "401 20 271 and more"},
                                       {"schk", "302 11 73  "},
                                       {"sumop", 2.675},
                                       {"datop", QDate(2024, 7, 20)},
                                       {"fl_sel", true}}));
    ASSERT_TRUE(db->insert(u"operab", {{"schd", "x"}, {"sumop", -0.125}, {"counter", nullptr}}));
    auto rows =
        db->query(u"SELECT schd, schk, sumop, datop, fl_sel, counter FROM operab ORDER BY id");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]["schd"].text(), QStringLiteral("401 20 271"));
    EXPECT_EQ((*rows)[0]["schk"].text(), QStringLiteral("302 11 73"));  // no trailing blanks
    EXPECT_EQ((*rows)[0]["sumop"].money(), Money::fromUnits(268));
    EXPECT_EQ((*rows)[0]["datop"].date(), QDate(2024, 7, 20));
    EXPECT_EQ((*rows)[0]["fl_sel"].integer(), 1);
    EXPECT_EQ((*rows)[1]["sumop"].money(), Money::fromUnits(-13));
    EXPECT_EQ((*rows)[1]["counter"].integer(), 0);  // null became the column's empty value
    // The second insert names no date, so what is read is the empty default of the column.
    EXPECT_EQ((*rows)[1]["datop"].text(), QString());
}

// Rows written several to a statement and the rest one at a time: every row keeps its own
// values, whether a value is copied, borrowed, kept bound from the row before or bound anew.
TEST_F(DatabaseTest, RowWriterWritesEveryRowWithItsOwnValues) {
    ASSERT_TRUE(db->exec(u"CREATE TEMP TABLE rw (n INTEGER, x REAL, t TEXT, b TEXT)"));
    const std::string kept = "kept";
    const std::string other = "other";
    const int rows = 150;  // two statements of 64 rows and 22 rows alone
    {
        RowWriter w(*db, QStringLiteral("rw"), 4);
        for (int i = 0; i < rows; ++i) {
            // Rows 3, 10, 17 and so on leave column 0 unset. They must read back as NULL and not
            // repeat the number bound for the row before, which a reused statement would otherwise
            // still hold.
            if (i % 7 != 3) {
                w.setInteger(0, i);
            }
            w.setReal(1, i % 2 ? 0.5 : 1.25);
            // This string dies at the end of the turn, while its row may still wait for a
            // statement of 64 rows to fill. Both forms of setText therefore have to keep the
            // characters themselves.
            const std::string text = "т" + std::to_string(i);
            if (i % 3 == 0) {
                w.setText(2, std::string_view(text));
            } else {
                w.setText(2, QString::fromStdString(text));
            }
            // Borrowed text has to stay in place until its row is written, and both strings are
            // declared outside the writer's block and outlive it. Rows 1 to 4 borrow the same
            // text, row 5 another one, so runs of an unchanged value alternate with a change.
            w.setBorrowedText(3, i % 5 == 0 ? std::string_view(other) : std::string_view(kept));
            ASSERT_TRUE(w.next());
        }
        // The last 22 rows never fill a statement of 64, so the table is sure to hold them only
        // once finish has succeeded; it is read after that.
        ASSERT_TRUE(w.finish());
    }
    // The order of rowid is the order of writing, so result row i is the row written in turn i.
    // The column n could not serve for this, as it is NULL in some rows.
    const auto got = db->query(u"SELECT n, x, t, b FROM rw ORDER BY rowid");
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), std::size_t(rows));
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(i);
        const Row r = (*got)[i];
        if (i % 7 == 3) {
            EXPECT_TRUE(r[0].isNull());
        } else {
            EXPECT_EQ(r[0].integer(), i);
        }
        EXPECT_EQ(r[1].real(), i % 2 ? 0.5 : 1.25);
        EXPECT_EQ(r[2].text(), QStringLiteral("т%1").arg(i));
        EXPECT_EQ(r[3].text(), QString::fromStdString(i % 5 == 0 ? other : kept));
    }
}

TEST_F(DatabaseTest, UpdatesShapeValuesAsInsertsDoAndChangeOnlyTheRowsTheyPick) {
    // Neither this table nor the note column added below is declared in the catalog, so there is
    // no width or precision to shape a value by. The column sumop has no type here, and SQLite
    // keeps the number as it comes.
    ASSERT_TRUE(db->exec(u"CREATE TABLE loose (id INTEGER PRIMARY KEY, schd VARCHAR(3), sumop)"));
    ASSERT_TRUE(db->exec(u"ALTER TABLE operab ADD COLUMN note TEXT"));
    struct Case {
        const char* what;
        const char* table;
        const char* column;
        Value written;
        Value stored;
    };
    const Case cases[] = {
        {"text is cut at the column's width", "operab", "schd", "401 20 271 and more",
         "401 20 271"},
        {"trailing blanks are dropped", "operab", "schk", "302 11 73  ", "302 11 73"},
        {"an amount rounds half away from zero", "operab", "sumop", 2.675, 2.68},
        {"a negative amount rounds away from zero", "operab", "sumop", -0.125, -0.13},
        {"a null number becomes the column's empty value", "operab", "counter", nullptr, 0},
        {"a null text becomes the empty text", "operab", "schd", nullptr, ""},
        {"a date is stored as its text", "operab", "datop", QDate(2024, 7, 20), "2024-07-20"},
        {"a column that the catalog does not declare is written as given", "operab", "note", "a  ",
         "a  "},
        {"text of a table outside the catalog is written as given", "loose", "schd", "401 20  ",
         "401 20  "},
        {"a number of a table outside the catalog is written as given", "loose", "sumop", 2.675,
         2.675},
    };
    for (const auto& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        const QString read = QStringLiteral("SELECT %1 FROM %2 WHERE id = ?")
                                 .arg(Database::quoteName(column), Database::quoteName(table));
        // Every case starts from the same two rows, 1 and 2. Row 1 is updated, and row 2 stands by
        // to show a condition that picks too much.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(Database::quoteName(table))));
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO %1 (id, %2) VALUES (1, '7'), (2, '7')")
                                 .arg(Database::quoteName(table), Database::quoteName(column))));
        // Read back and not assumed, because the type of the column decides what '7' becomes: an
        // integer in counter, a real in the sumop of operab, a text in schd.
        const Value untouched = *db->scalar(read, {2});
        ASSERT_TRUE(db->update(table, {{column, c.written}}, u"id = ?", {1})) << c.what;
        EXPECT_EQ(db->changes(), 1) << c.what;
        EXPECT_EQ(*db->scalar(read, {1}), c.stored) << c.what;
        EXPECT_EQ(*db->scalar(read, {2}), untouched) << c.what;
    }
    int refused = 0;
    db->setErrorHandler([&](const DbError&, const std::source_location&) { ++refused; });
    // With no column to set there is no statement to run. The call must return false and tell the
    // handler once, not pass for an update that found nothing.
    EXPECT_FALSE(db->update(u"operab", {}, u"id = ?", {1}));  // nothing to set
    EXPECT_EQ(refused, 1);
}

// Keys compared as they are stored; the rows of the call go with the caller's transaction.
TEST_F(DatabaseTest, UpsertUpdatesEveryMatchingRowOrInsertsOne) {
    for (auto [counter, schd] : {std::pair{5, "a"}, {5, "b"}, {6, "c"}}) {
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter}, {"schd", schd}}));
    }
    // Gives each row as one line in the order of insertion. An empty schk leaves two blanks side
    // by side, as in "6 c  0.00".
    auto rows = [&] {
        QStringList out;
        const auto stored = db->query(u"SELECT counter, schd, schk, sumop FROM operab ORDER BY id");
        for (auto r : *stored) {
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r[0].text(), r[1].text(), r[2].text(), r[3].money().toString());
        }
        return out;
    };
    {
        Transaction t(*db);
        ASSERT_TRUE(t.isActive());
        // Two rows have counter 5 and both must change, which a statement for a single row would
        // miss. The new text is cut to ten characters, "302 11 73 ", and then loses its trailing
        // blank; 1.005 becomes 1.01.
        ASSERT_TRUE(db->upsert(u"operab", {{"counter", 5}},
                               {{"schk", "302 11 73 and more"}, {"sumop", 1.005}}));
        EXPECT_EQ(rows(), QStringList({"5 a 302 11 73 1.01", "5 b 302 11 73 1.01", "6 c  0.00"}));
        // A key longer than its column is found again as it was stored.
        ASSERT_TRUE(db->upsert(u"operab", {{"counter", 7}, {"schd", "401 20 271 and more"}},
                               {{"sumop", 2.675}}));
        ASSERT_TRUE(db->upsert(u"operab", {{"counter", 7}, {"schd", "401 20 271 and more"}},
                               {{"sumop", -0.125}}));
        // Three rows from the start and one inserted make four. Had the second call compared the
        // uncut key with the stored "401 20 271", it would have found nothing and inserted a
        // fifth.
        EXPECT_EQ(rows().size(), 4u);
        EXPECT_EQ(rows().last(), "7 401 20 271  -0.13");
        // Inside a transaction of the caller upsert must neither commit nor end it, or the
        // rollback at the end of this block would have nothing left to undo.
        EXPECT_TRUE(db->inTransaction());
    }  // not committed: neither the updates nor the insert stay
    EXPECT_EQ(rows(), QStringList({"5 a  0.00", "5 b  0.00", "6 c  0.00"}));

    // Outside a transaction the call makes its own; a table outside the catalog takes the
    // values as given.
    ASSERT_TRUE(db->exec(u"CREATE TABLE loose (k VARCHAR(2), v)"));
    // The key keeps its trailing blank in a table outside the catalog. The third call finds it
    // again in that form and replaces 2.675 with 0.125, while "other" stays a row of its own.
    ASSERT_TRUE(db->upsert(u"loose", {{"k", "key "}}, {{"v", 2.675}}));
    ASSERT_TRUE(db->upsert(u"loose", {{"k", "other"}}, {{"v", "x"}}));
    ASSERT_TRUE(db->upsert(u"loose", {{"k", "key "}}, {{"v", 0.125}}));
    // The transaction that upsert opened for itself is closed again when it returns; left open, it
    // would swallow the caller's next writes.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(u"SELECT group_concat(k || '=' || v, ';') FROM loose")->text(),
              "key =0.125;other=x");
}

TEST_F(DatabaseTest, RolledBackTransactionLeavesNothing) {
    {
        Transaction t(*db);
        ASSERT_TRUE(t.isActive());
        ASSERT_TRUE(db->insert(u"operab", {{"schd", "101"}}));
        {
            Transaction inner(*db);  // a savepoint of the outer one
            ASSERT_TRUE(db->insert(u"operab", {{"schd", "102"}}));
            // Committing the inner transaction merely releases its savepoint. The row 102 is
            // visible inside the outer one, hence the count of 2, and disappears with it when that
            // is dropped without a commit.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_EQ(count("operab"), 2);
    }  // not committed
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count("operab"), 0);

    // Now the other way round: the inner transaction goes out of scope uncommitted and takes 102
    // with it, while the outer one remains usable and commits 101 alone.
    Transaction t(*db);
    ASSERT_TRUE(db->insert(u"operab", {{"schd", "101"}}));
    {
        Transaction inner(*db);
        ASSERT_TRUE(db->insert(u"operab", {{"schd", "102"}}));
    }  // only the inner work is undone
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(count("operab"), 1);
}

// A statement run again binds each value anew: texts of every length after one another (a
// long one, then a short one, a broken surrogate, then a plain one) each come back whole and
// alone, and a NULL after a text stays NULL.
TEST_F(DatabaseTest, EachRunBindsItsOwnValuesWhateverTheRunBeforeBound) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE texts (n INTEGER, t TEXT)"));
    // A high surrogate without its partner has no UTF-8 form. The expected text is therefore
    // computed with Qt's own conversion, which puts a replacement character in its place.
    const QString broken = QStringLiteral("конец") + QChar(0xD800);
    // The first text takes 10000 bytes in UTF-8 and the next one 2, so leftovers of a reused
    // buffer or a stale length would show at once. Value() stands for NULL, while the null QString
    // in row 6 is still a text, an empty one.
    const std::vector<std::pair<int, Value>> rows = {
        {1, QString(5000, QChar(u'я'))},
        {2, QStringLiteral("ab")},
        {3, broken},
        {4, QStringLiteral("Ёлка")},
        {5, Value()},
        {6, QString()},
    };
    for (const auto& [n, v] : rows) {
        // The text of the statement is the same in every turn, so a statement that is kept and run
        // again meets all six kinds of value in a row.
        ASSERT_TRUE(db->exec(u"INSERT INTO texts (n, t) VALUES (?, ?)", {n, v}));
    }
    const auto read = db->query(u"SELECT t FROM texts ORDER BY n");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), rows.size());
    EXPECT_EQ((*read)[0][0].text(), QString(5000, QChar(u'я')));
    EXPECT_EQ((*read)[1][0].text(), "ab");
    EXPECT_EQ((*read)[2][0].text(), QString::fromUtf8(broken.toUtf8())) << "as Qt writes it";
    EXPECT_EQ((*read)[3][0].text(), "Ёлка") << "nothing carried over from the broken text";
    // Row 5 has to be NULL though a text was bound just before it, and row 6 has to be an empty
    // text though a NULL was.
    EXPECT_TRUE((*read)[4][0].isNull());
    EXPECT_FALSE((*read)[5][0].isNull());
    EXPECT_EQ((*read)[5][0].text(), "");
}

// An amount read from a streamed row is the one Value::money gives for every kind of value
// a column may hold: whole numbers, stored fractions, texts and NULL.
TEST_F(DatabaseTest, StreamedAmountsReadAsValuesReadThem) {
    // The values sit where conversions tend to differ: 0.1 + 0.2 is slightly more than 0.3,
    // 1234.565 and -0.005 lie at half a hundredth, and 9007199254740993 is 2^53 + 1, which a
    // double cannot hold.
    const QString sql = QStringLiteral(
        "SELECT 12, 0.1 + 0.2, 1234.565, -0.005, '17.25', 'abc', NULL, 9007199254740993");
    const auto held = db->query(sql);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->size(), 1u);
    int read = 0;
    // Both readers run the same statement, so a difference lies in how a value is converted and
    // not in the data. money is compared at two decimals, fixed<3> with quantity at three.
    EXPECT_TRUE(db->forEachRow(sql, {}, [&](const StreamedRow& r) {
        for (int c = 0; c < r.columnCount(); ++c) {
            const Value v = (*held)[0][c];
            EXPECT_EQ(r.money(c), v.money()) << "column " << c;
            EXPECT_EQ(r.fixed<3>(c), v.quantity()) << "column " << c;
        }
        ++read;
    }));
    EXPECT_EQ(read, 1);
}

// The pool of repeating texts gives each row the text that decoding it would, trimmed where
// asked, while a text met before, in the row before or further back, is the one made then.
TEST_F(DatabaseTest, PooledTextsAreTheTextsDecodedAndShared) {
    const QString sql = QStringLiteral(
        "SELECT * FROM (VALUES ('  Ёлка '), ('abc'), ('  Ёлка '), ('abc'), (''), (NULL), "
        "(12), ('   '), ('abc'))");
    std::vector<QString> plain, trimmed, expected;
    // Two pools read the same rows: keep gives the texts as they are, trim without the blanks
    // around them. A pool has one mode for its whole life.
    TextPool keep, trim(true);
    ASSERT_TRUE(db->forEachRow(sql, {}, [&](const StreamedRow& r) {
        expected.push_back(QString::fromUtf8(r.text(0)));
        plain.push_back(keep.get(r, 0));
        trimmed.push_back(trim.get(r, 0));
    }));
    ASSERT_EQ(plain.size(), 9u);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i], expected[i]) << i;
        EXPECT_EQ(trimmed[i], expected[i].trimmed()) << i;
    }
    EXPECT_EQ(plain[6], "12") << "a number as the engine writes it";
    EXPECT_TRUE(plain[4].isNull() && plain[5].isNull()) << "an empty text is none";
    // QString shares its buffer between copies, so equal addresses prove that the pool handed out
    // the same text again; comparing the contents would also pass for a second decoding.
    EXPECT_EQ(plain[2].constData(), plain[0].constData()) << "met two rows before";
    EXPECT_EQ(plain[8].constData(), plain[3].constData());
    // Trimming must not cost the sharing: rows 0 and 2 hold the same blanks around the word and
    // have to get one trimmed text.
    EXPECT_EQ(trimmed[2].constData(), trimmed[0].constData());
    // One pool serves every column: the same bytes in another column are the same text.
    TextPool two;
    ASSERT_TRUE(db->forEachRow(u"SELECT 'x', 'x', 'y'", {}, [&](const StreamedRow& r) {
        const QString x = two.get(r, 0);
        EXPECT_EQ(two.get(r, 1).constData(), x.constData());
        EXPECT_EQ(two.get(r, 2), "y");
    }));
}

// As the pool grows past its first slots, every text met before is still found and shared,
// and the text it holds is the one it gives.
TEST_F(DatabaseTest, PooledTextsStaySharedAsThePoolGrows) {
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
        "SELECT 'код ' || (i % 1000), i FROM n");
    // The first 1000 rows bring a new text each while the pool grows; the next 1000 bring them
    // again, so that row 1000 must find the text of row 0. An entry lost while growing would be
    // decoded anew and have another address.
    TextPool pool;
    std::vector<QString> first(1000);
    int read = 0;
    ASSERT_TRUE(db->forEachRow(sql, {}, [&](const StreamedRow& r) {
        const int i = int(r.integer(1));
        const QString& held = pool.held(r, 0);
        EXPECT_EQ(held, QStringLiteral("код %1").arg(i % 1000)) << i;
        if (i < 1000) {
            // The copy shares the buffer of the pool's text and keeps it alive. Its address
            // therefore cannot pass to another string before it is compared in the second half.
            first[std::size_t(i)] = held;
        } else {
            EXPECT_EQ(held.constData(), first[std::size_t(i % 1000)].constData()) << i;
        }
        ++read;
    }));
    EXPECT_EQ(read, 2000);
    // Past its limit the pool keeps no more texts, and still gives each row its own.
    TextPool full;
    read = 0;
    ASSERT_TRUE(db->forEachRow(
        u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
        u"SELECT 'т' || i, 'т' || (i + 1) FROM n",
        {}, [&](const StreamedRow& r) {
            // Both references are in use at once, so the second call must not overwrite the text
            // the first one refers to, even when the pool keeps no more. The rows hold 20001
            // different texts: row 0 gives 0 and 1, row 1 gives 1 and 2.
            const QString& a = full.held(r, 0);
            const QString& b = full.held(r, 1);
            EXPECT_EQ(a, QStringLiteral("т%1").arg(read));
            EXPECT_EQ(b, QStringLiteral("т%1").arg(read + 1));
            ++read;
        }));
    EXPECT_EQ(read, 20000);
}

TEST_F(DatabaseTest, CursorJoinsWithTablesAndCanBeUpdated) {
    // The condition sumop > 5 below leaves out the 4.5, so the cursor gets 10.5 for "401 20 271"
    // and 7.0 for "302 11 730".
    for (auto [d, s] : {std::pair{"401 20 271", 10.5}, {"401 20 271", 4.5}, {"302 11 730", 7.0}}) {
        ASSERT_TRUE(db->insert(u"operab", {{"schd", d}, {"sumop", s}}));
    }
    // A name is used up by asking for it: two calls in a row differ though no cursor has been
    // created in between.
    QString cur = db->nextCursorName(QStringLiteral("tmp_"));
    QString next = db->nextCursorName(QStringLiteral("tmp_"));
    EXPECT_NE(cur, next);
    ASSERT_TRUE(db->createCursor(
        cur, u"SELECT schd, vsum(sumop) AS total FROM operab WHERE sumop > ? GROUP BY schd",
        {5.0}));
    EXPECT_TRUE(db->cursorExists(cur));
    // The cursor takes updates like a table. The total of 10.5 becomes 21.00, which is 2100 units,
    // and the other group keeps its 700.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE %1 SET total = total * 2 WHERE schd = ?").arg(cur),
                         {"401 20 271"}));
    auto rows =
        db->query(QStringLiteral("SELECT o.id, c.total FROM operab o JOIN %1 c ON c.schd = o.schd "
                                 "ORDER BY o.id")
                      .arg(cur));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0]["total"].money(), Money::fromUnits(2100));
    EXPECT_EQ((*rows)[2]["total"].money(), Money::fromUnits(700));
    // Rows read as the engine holds them, without building them.
    std::vector<std::pair<QString, double>> streamed;
    EXPECT_TRUE(
        db->forEachRow(QStringLiteral("SELECT schd, total, NULL FROM %1 ORDER BY schd").arg(cur),
                       {}, [&](const StreamedRow& r) {
                           EXPECT_EQ(r.columnCount(), 3);
                           EXPECT_EQ(r.type(0), StreamedRow::Type::Text);
                           EXPECT_EQ(r.type(1), StreamedRow::Type::Real);
                           EXPECT_EQ(r.type(2), StreamedRow::Type::Null);
                           const std::string_view schd = r.bytes(0);
                           streamed.emplace_back(
                               QString::fromUtf8(schd.data(), qsizetype(schd.size())), r.real(1));
                           // The text of any value, read in fewer calls.
                           EXPECT_EQ(r.text(0), schd);
                           // SQLite writes a real with its decimal point even when it is whole, so
                           // 7 reads "7.0". For NULL the view has no address at all, which tells
                           // it from an empty text.
                           EXPECT_EQ(r.text(1), r.real(1) == 7.0 ? "7.0" : "21.0");
                           EXPECT_EQ(r.text(2), std::string_view());
                           EXPECT_EQ(r.text(2).data(), nullptr);
                           // A column's type with its text in one call: the text of text
                           // only, after a number was read as text too.
                           EXPECT_EQ(r.cell(0).type, StreamedRow::Type::Text);
                           EXPECT_EQ(r.cell(0).text, schd);
                           EXPECT_EQ(r.cell(1).type, StreamedRow::Type::Real);
                           EXPECT_EQ(r.cell(1).text.data(), nullptr);
                           EXPECT_EQ(r.cell(2).type, StreamedRow::Type::Null);
                           EXPECT_EQ(r.cell(2).text.data(), nullptr);
                       }));
    EXPECT_EQ(streamed,
              (std::vector<std::pair<QString, double>>{{"302 11 730", 7.0}, {"401 20 271", 21.0}}));
    // The keys alone, in the order of the query, as a grid takes them.
    EXPECT_EQ(
        db->queryIntegers(QStringLiteral("SELECT rowid FROM %1 ORDER BY total DESC").arg(cur)),
        (std::vector<std::int64_t>{2, 1}));
    // The grids read the same cursor through the Qt connection.
    {
        // The query has a block of its own and is finished before dropCursor: SQLite refuses to
        // drop a table that a running statement on the connection still reads.
        QSqlQuery q(db->qtConnection());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(cur)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
    }
    EXPECT_TRUE(db->dropCursor(cur));
    EXPECT_FALSE(db->cursorExists(cur));
}

TEST_F(DatabaseTest, ACursorMadeAgainUnderItsNameIsReadWithItsNewColumns) {
    // A statement kept from the first reading of the cursor is prepared again by the engine at
    // its first step; the columns are those of the cursor as it now stands, whichever reader.
    const QString cur = db->nextCursorName(QStringLiteral("tmp_"));
    const QString all = QStringLiteral("SELECT * FROM %1").arg(cur);
    ASSERT_TRUE(db->createCursor(cur, u"SELECT 1 AS a"));
    ASSERT_TRUE(db->query(all));
    // Both readers run before the cursor is dropped, so a statement kept by either of them was
    // made for a table with the single column a.
    ASSERT_TRUE(db->queryReadOnly(all, {}, ReadBounds{}));
    ASSERT_TRUE(db->dropCursor(cur));
    ASSERT_TRUE(db->createCursor(cur, u"SELECT 2 AS a, 'x' AS b, 3 AS c"));
    // Names taken from the old statement would give one column here instead of three, and looking
    // up "c" would find nothing.
    for (const auto& rows : {db->query(all), db->queryReadOnly(all, {}, ReadBounds{})}) {
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->columns, (QStringList{"a", "b", "c"}));
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ((*rows)[0]["c"].integer(), 3);
    }
    // Made again empty, with fewer columns: the names come without a row to read.
    ASSERT_TRUE(db->dropCursor(cur));
    // WHERE 0 creates the table with its column but without a row, so the names have to come from
    // the statement and not from a first row.
    ASSERT_TRUE(db->createCursor(cur, u"SELECT 1 AS z WHERE 0"));
    for (const auto& rows : {db->query(all), db->queryReadOnly(all, {}, ReadBounds{})}) {
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->columns, QStringList{"z"});
        EXPECT_TRUE(rows->empty());
    }
}

TEST_F(DatabaseTest, FailuresReachTheInstalledHandlerWithTheirNumbers) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE u (k TEXT COLLATE CP1251 UNIQUE)"));
    std::vector<int> numbers;
    db->setErrorHandler(
        [&](const DbError& e, const std::source_location&) { numbers.push_back(e.number); });
    EXPECT_TRUE(db->exec(u"INSERT INTO u VALUES (?)", {"a"}));
    // The UNIQUE index compares with the column's collation, for which "a" and "a  " are the same
    // key, so this is a duplicate.
    EXPECT_FALSE(db->exec(u"INSERT INTO u VALUES (?)", {"a  "}));  // trailing blanks ignored
    EXPECT_FALSE(db->exec(u"SELECT k FROM missing_table"));
    // A placeholder without a value is an error. SQLite by itself would take it as NULL, and the
    // query would quietly find nothing.
    EXPECT_FALSE(db->exec(u"SELECT * FROM u WHERE k = ?", {}));  // a value is missing
    EXPECT_FALSE(db->exec(u"DELETE FROM u; DROP TABLE u"));      // one statement per call
    // In order: the duplicate key, the missing table, the missing value and the second statement.
    // The successful insert has reported nothing.
    EXPECT_EQ(numbers, (std::vector<int>{1884, 1806, 1001, 1001}));
    // The text with two statements is refused before its first part runs; otherwise the DELETE
    // would have emptied the table.
    EXPECT_EQ(count("u"), 1);
    EXPECT_EQ(db->lastError().statement, QStringLiteral("DELETE FROM u; DROP TABLE u"));
}

TEST_F(DatabaseTest, TextOrdersAsCodePage1251) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE t (s TEXT COLLATE CP1251)"));
    const QStringList words = {"я", "Б", "А", "ё", "Ё", "Z", "a", "Я", "е", "ж", "№"};
    for (const auto& w : words) {
        ASSERT_TRUE(db->exec(u"INSERT INTO t VALUES (?)", {w}));
    }
    auto rows = db->query(u"SELECT s FROM t ORDER BY s");
    QStringList got;
    for (auto r : *rows) {
        got << r[0].text();
    }
    // The byte order of code page 1251: Latin, Ё (A8), № (B9)... ё (B8) before №, then А..Я, а..я.
    EXPECT_EQ(got, QStringList({"Z", "a", "Ё", "ё", "№", "А", "Б", "Я", "е", "ж", "я"}));
    // The sort key orders as the collation does, trailing blanks aside, and leaves numbers
    // before text.
    ASSERT_TRUE(db->exec(u"INSERT INTO t VALUES (?), (?), (?)", {"я  ", 5, "Я "}));
    // "я" and "я  " have equal sort keys, so rowid settles their order and the one inserted first
    // comes first. Without it the expected list would not be certain.
    rows = db->query(u"SELECT s FROM t ORDER BY vorder(s), rowid");
    got.clear();
    for (auto r : *rows) {
        got << r[0].text();
    }
    EXPECT_EQ(got, QStringList(
                       {"5", "Z", "a", "Ё", "ё", "№", "А", "Б", "Я", "Я ", "е", "ж", "я", "я  "}));
    // vfold is vlower with ё taken as е, on the quick way and on the long one alike, as
    // text::folded is in the program.
    const struct {
        const char* text;
        const char* upper;
        const char* lower;
        const char* folded;
    } cases[] = {
        {"ёжик Ёлка", "ЁЖИК ЁЛКА", "ёжик ёлка", "ежик елка"},
        {"ПРОВОДКА 401 20 Qz", "ПРОВОДКА 401 20 QZ", "проводка 401 20 qz", "проводка 401 20 qz"},
        {"Ђурђевић џ", "ЂУРЂЕВИЋ Џ", "ђурђевић џ", "ђурђевић џ"},
        {"Ça va, Ёж №5", "ÇA VA, ЁЖ №5", "ça va, ёж №5", "ça va, еж №5"},  // past the Cyrillic
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db->scalar(u"SELECT vupper(?)", {c.text})->text(), QString(c.upper)) << c.text;
        EXPECT_EQ(db->scalar(u"SELECT vlower(?)", {c.text})->text(), QString(c.lower)) << c.text;
        EXPECT_EQ(db->scalar(u"SELECT vfold(?)", {c.text})->text(), QString(c.folded)) << c.text;
    }
}

TEST(SortKey, KeysCompareAsTheCollationComparesTheTexts) {
    // The words are chosen to collide: some differ by trailing blanks alone, some are the
    // beginning of others, some differ in case, and a few have characters that the code page
    // lacks.
    const QStringList words = {"",  " ",      "a",       "a ",     "ab",      "aB", "Z",
                               "я", "ю",      "Я",       "яя",     "я а",     "ё",  "Ё",
                               "№", "€",      "中",      "中文",   "A\u0301", "1",  "10",
                               "9", "Иванов", "Иванова", "иванов", "Ива"};
    for (const QString& a : words) {
        // The 26 words make 676 ordered pairs, a word with itself included. As both directions of
        // a pair are compared, checking "less" and "equal" settles "greater" as well.
        for (const QString& b : words) {
            const QByteArray ua = a.toUtf8();
            const QByteArray ub = b.toUtf8();
            std::string ka;
            std::string kb;
            // appendSortKey adds to the string it is given, so both keys start empty in every
            // turn; a key left over from the pair before would take part in the comparison.
            appendSortKey(std::string_view(ua.constData(), std::size_t(ua.size())), ka);
            appendSortKey(std::string_view(ub.constData(), std::size_t(ub.size())), kb);
            const int byKeys = ka.compare(kb);
            const int byCollation =
                compareCp1251(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
            EXPECT_EQ(byKeys < 0, byCollation < 0) << a.toStdString() << " | " << b.toStdString();
            EXPECT_EQ(byKeys == 0, byCollation == 0) << a.toStdString() << " | " << b.toStdString();
        }
    }
}

TEST_F(DatabaseTest, ExactSumOfAMillionAmountsWhereTheEngineSumDrifts) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE m (v REAL)"));
    // The fixed seed repeats the same amounts from run to run with the same standard library, so a
    // failure can be looked into again.
    std::mt19937_64 rng(42);
    // The amounts run from -100000.00 to 100000.00. A million of them stay within 10^13 units,
    // which fits both the 64-bit sum and, exactly, a double.
    std::uniform_int_distribution<std::int64_t> kopecks(-10'000'000, 10'000'000);
    std::int64_t exact = 0;
    {
        // One transaction for the whole million; without it each insert would be a commit of its
        // own, with a journal written and removed every time.
        Transaction t(*db);
        for (int i = 0; i < 1'000'000; ++i) {
            std::int64_t k = kopecks(rng);
            exact += k;
            ASSERT_TRUE(db->exec(u"INSERT INTO m VALUES (?)", {Money::fromUnits(k)}));
        }
        ASSERT_TRUE(t.commit());
    }
    auto ours = db->scalar(u"SELECT vsum(v) FROM m")->money();
    EXPECT_EQ(ours.units(), exact);
    double naive = db->scalar(u"SELECT sum(v) FROM m")->real();
    // This checks the data and not vsum: were the engine's sum exact for these amounts, the
    // comparison above would prove little.
    EXPECT_NE(naive * 100.0, double(exact)) << "the engine's own sum happened to be exact";
    // Ten times 0.1.
    ASSERT_TRUE(db->exec(u"DELETE FROM m"));
    // Adding the double 0.1 ten times one by one ends at 0.9999999999999999, while vsum has to
    // give exactly 1.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(db->exec(u"INSERT INTO m VALUES (0.1)"));
    }
    EXPECT_EQ(db->scalar(u"SELECT vsum(v) FROM m")->real(), 1.0);
    EXPECT_NE(db->scalar(u"SELECT sum(v) FROM m")->real(), 1.0);
    // With no rows to add the result is NULL, as with the engine's own sum, so a caller can tell
    // "nothing" from a total of zero.
    EXPECT_TRUE(db->scalar(u"SELECT vsum(v) FROM m WHERE v > 5")->isNull());
    EXPECT_EQ(db->scalar(u"SELECT vround(2.675, 2)")->real(), 2.68);
    EXPECT_EQ(db->scalar(u"SELECT vround(-0.125, 2)")->real(), -0.13);
}

TEST(DatabaseOpen, AFileThatIsNotADatabaseIsNeverOverwritten) {
    QTemporaryDir dir;
    QFile f(dir.filePath("kestro-2011.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is a letter, not a database");
    // Closing flushes the text to disk, so that open meets the finished file and not an empty one.
    f.close();
    DbError e;
    // Called with default options. Even then a file already standing under the container's name
    // must not be replaced by a new database.
    EXPECT_FALSE(Database::open(dir.path(), {}, &e));
    EXPECT_EQ(e.number, 2091);
    EXPECT_TRUE(e.message.contains("kestro-2011.db"));
    // The bytes are compared after the refusal, so even a header written before the check would be
    // noticed.
    EXPECT_EQ(test::readFile(dir.filePath("kestro-2011.db")),
              QByteArray("this is a letter, not a database"));
}

// An empty file is what a lost container looks like: the engine would take it for a new
// database and the program would start on nothing.
TEST(DatabaseOpen, AnEmptyContainerIsRefusedAndLeftAsItIs) {
    // Permission to create a container must make no difference: the file exists, and its being
    // empty is no reason to fill it. The size after the refusal is checked for the same reason.
    for (bool create : {true, false}) {
        SCOPED_TRACE(create ? "create" : "open only");
        QTemporaryDir dir;
        ASSERT_TRUE(test::writeFile(dir.filePath("kestro-2011.db"), {}));
        OpenOptions o;
        o.create = create;
        DbError e;
        EXPECT_FALSE(Database::open(dir.path(), o, &e));
        EXPECT_EQ(e.number, 2091);
        EXPECT_TRUE(e.message.contains("kestro-2011.db"));
        EXPECT_EQ(QFileInfo(dir.filePath("kestro-2011.db")).size(), 0);
    }
}

// So that no later start, and no other program, ever finds a container of ours empty.
TEST(DatabaseOpen, ANewContainerHasItsHeaderBeforeAnythingIsWritten) {
    QTemporaryDir dir;
    auto db = Database::open(dir.path());
    ASSERT_TRUE(db);
    // SQLite leaves a new database at zero bytes until something is written to it. As an empty
    // container is refused, creation has to put the header on disk itself, or the next start would
    // be turned away.
    EXPECT_TRUE(test::readFile(dir.filePath("kestro-2011.db")).startsWith("SQLite format 3"));
    EXPECT_EQ(QDir(dir.path()).entryList({"kestro-2011.db.*"}, QDir::Files), QStringList());
    // The connection is closed before the folder is opened again, so the second open depends on
    // what is in the file.
    db.reset();
    EXPECT_TRUE(Database::open(dir.path()));
}

TEST(DatabaseOpen, AContainerThatCannotBeWrittenIsReported) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only files";
    }
    QTemporaryDir dir;
    // The connection made here is a temporary and closes at the end of the statement. What stays
    // is a valid container, so the later refusal can come from the file's permissions alone.
    ASSERT_TRUE(Database::open(dir.path()));
    const QString file = dir.filePath("kestro-2011.db");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    DbError e;
    EXPECT_FALSE(Database::open(dir.path(), {}, &e));
    EXPECT_EQ(e.number, 1705);
    EXPECT_TRUE(e.message.contains("только для чтения"));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(DatabaseOpen, AFolderThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    QFile f(dir.filePath("plain-file"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    DbError e;
    // A folder below a plain file can be neither made nor written, whoever runs the test.
    EXPECT_FALSE(Database::open(dir.filePath("plain-file/dat"), {}, &e));
    EXPECT_EQ(e.number, 1705);
    EXPECT_TRUE(e.message.contains("plain-file/dat"));

    // Without permission to create, a folder that is absent gives number 1, while the place that
    // could not be written gave 1705, so a caller can tell the two apart.
    OpenOptions noCreate;
    noCreate.create = false;
    EXPECT_FALSE(Database::open(dir.filePath("absent"), noCreate, &e));
    EXPECT_EQ(e.number, 1);
}

TEST(DatabaseOpen, ReopenKeepsTheDataAndLosesTheCursors) {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir.path());
    ASSERT_TRUE(db->exec(u"CREATE TABLE k (v INTEGER)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO k VALUES (5)"));
    ASSERT_TRUE(db->createCursor("cur_1", u"SELECT v FROM k"));
    // The same object goes on with a new connection. Committed rows survive in the file, cursors
    // do not, and functions such as vround have to be registered anew, as SQLite keeps them per
    // connection.
    ASSERT_TRUE(db->reopen());
    EXPECT_FALSE(db->cursorExists("cur_1"));
    EXPECT_EQ(db->scalar(u"SELECT v FROM k")->integer(), 5);
    EXPECT_EQ(db->scalar(u"SELECT vround(1.005, 2)")->real(), 1.01);  // functions again
}

// Every connection, the reopened one too, keeps as many pages as it was told, and by default
// more than the engine's own 2 MB.
TEST(DatabaseOpen, TheConnectionKeepsThePageCacheItWasOpenedWith) {
    QTemporaryDir dir;
    OpenOptions o;
    // SQLite reads a negative cache_size as KiB and a positive one as a number of pages, so 12345
    // KiB must come back as -12345. The setting belongs to the connection and has to be made again
    // on reopen.
    o.pageCacheKib = 12345;
    auto db = Database::open(dir.path(), o);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->scalar(u"PRAGMA cache_size")->integer(), -12345);
    ASSERT_TRUE(db->reopen());
    EXPECT_EQ(db->scalar(u"PRAGMA cache_size")->integer(), -12345);
    db.reset();
    auto usual = Database::open(dir.path());
    ASSERT_TRUE(usual);
    // The engine's own default is -2000; a larger cache is a more negative number, hence "less
    // than".
    EXPECT_LT(usual->scalar(u"PRAGMA cache_size")->integer(), -2000);
}

TEST(Collation, ComparesAsCodePageBytesIgnoringTrailingBlanks) {
    // The lengths handed over are bytes of UTF-8, not characters; strlen gives just that.
    auto cmp = [](const char* a, const char* b) {
        return compareCp1251(a, int(strlen(a)), b, int(strlen(b)));
    };
    EXPECT_EQ(cmp("abc", "abc   "), 0);
    EXPECT_LT(cmp("ab", "abc"), 0);
    // In the code page Ё is A8 and ё is B8, both before А at C0. Я at DF comes right before а at
    // E0, so capitals precede small letters.
    EXPECT_LT(cmp("Ё", "А"), 0);
    EXPECT_GT(cmp("ё", "Ё"), 0);
    EXPECT_LT(cmp("Я", "а"), 0);
    EXPECT_LT(cmp("я", "漢"), 0);  // outside the code page: after every byte
}

TEST(LikeEscape, EscapesWildcardsOfTypedText) {
    // The percent sign, the underscore and the backslash itself each get a backslash in front.
    // SQLite's LIKE has no escape character by default, so a statement using this text must say
    // ESCAPE '\'.
    EXPECT_EQ(Database::likeEscape(u"50%_a\\b"), QStringLiteral("50\\%\\_a\\\\b"));
}

}  // namespace

TEST_F(DatabaseTest, ReadOnlyQueriesRefuseWhatWrites) {
    ASSERT_TRUE(db->exec(u"INSERT INTO operab (counter, schd) VALUES (1, '101')"));
    auto rows = db->queryReadOnly(u"SELECT schd FROM operab WHERE counter = ?", {1});
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0]["schd"].text(), "101");
    int refused = 0;
    db->setErrorHandler([&](const DbError& e, const std::source_location&) {
        ++refused;
        EXPECT_FALSE(e.message.isEmpty());
    });
    for (const char* sql :
         {"DELETE FROM operab", "UPDATE operab SET schd = ''", "SELECT 1; DELETE FROM operab",
          "CREATE TABLE x (a)", "ATTACH DATABASE 'other.db' AS other", "PRAGMA user_version = 5",
          "BEGIN"}) {
        EXPECT_FALSE(db->queryReadOnly(QString::fromUtf8(sql))) << sql;
    }
    // Seven texts, one report each: none is refused silently and none is reported twice.
    EXPECT_EQ(refused, 7);
    db->setErrorHandler({});
    EXPECT_EQ(count("operab"), 1);
}

namespace {

// Every row of a recursion that never ends, or of one that stops at `limit`.
QString endless(const char* select) {
    return QStringLiteral("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) ") +
           QString::fromUtf8(select);
}
// The LIMIT inside the recursion ends it after the rows 1 to `limit`, so the outer select sees
// exactly that many.
QString counted(int limit, const char* select) {
    return QStringLiteral(
               "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r "
               "LIMIT %1) ")
               .arg(limit) +
           QString::fromUtf8(select);
}

}  // namespace

TEST_F(DatabaseTest, ReadOnlyQueriesAreStoppedAtTheirBoundsAndTheConnectionGoesOn) {
    ReadBounds small;
    small.bytes = 16 << 20;
    // Raised far above the 16 MB for memory, so that the growing group_concat meets the memory
    // bound first and not the bound on a single value.
    small.valueBytes = 1000000000;
    struct Case {
        const char* what;
        QString sql;
        ReadBounds bounds;
        const char* message;
    };
    const Case cases[] = {
        {"endless rows",
         endless("SELECT x FROM r"),
         {},
         "Запрос вернул больше 1048576 строк: выполнение остановлено"},
        {"the rows held", endless("SELECT printf('%.*c', 1000, 'x') FROM r"), small,
         "Запрос занял больше 16 МБ памяти: выполнение остановлено"},
        {"the engine's own memory", endless("SELECT group_concat(x) FROM r"), small,
         "Запрос занял больше 16 МБ памяти: выполнение остановлено"},
        {"one value too long",
         "SELECT length(randomblob(20000000))",
         {},
         "В запросе получилось значение больше 16 МБ: выполнение остановлено"},
    };
    // The value -1 asks SQLite for the present limit without changing it. It is compared after
    // every case, as a bound left behind would restrict the connection's ordinary work.
    const int length = sqlite3_limit(db->handle(), SQLITE_LIMIT_LENGTH, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DbError> errors;
        db->setErrorHandler(
            [&](const DbError& e, const std::source_location&) { errors.push_back(e); });
        // The refused query runs in the middle of a transaction that has already written. Stopping
        // the query must not roll that back: four cases commit one row each, hence the count of 4
        // at the end.
        Transaction t(*db);
        ASSERT_TRUE(db->insert(u"operab", {{"schd", "101"}}));
        EXPECT_FALSE(db->queryReadOnly(c.sql, {}, c.bounds));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].message, QString::fromUtf8(c.message));
        db->setErrorHandler({});
        // The work around it goes on, and the connection has its own limits again.
        EXPECT_TRUE(t.commit());
        EXPECT_EQ(sqlite3_limit(db->handle(), SQLITE_LIMIT_LENGTH, -1), length);
    }
    EXPECT_EQ(count("operab"), 4);
    // The same expression that was refused above passes through scalar, because the bounds belong
    // to the read-only call and not to the connection.
    EXPECT_EQ(db->scalar(u"SELECT length(randomblob(20000000))")->integer(), 20000000);
    // The numbers 1 to 3000000 joined with commas take 22888895 characters, more than the 16777216
    // that a bounded query may hold in one value.
    auto long_ = db->scalar(counted(3000000, "SELECT length(group_concat(x)) FROM r"));
    ASSERT_TRUE(long_);
    EXPECT_GT(long_->integer(), 16 << 20);
}

// Statements that never give a row: nothing but their time, or the temporary files their sort
// spills to, stops them.
TEST_F(DatabaseTest, ReadOnlyQueriesWithoutARowAreStoppedByTheirTimeOrTheirDisk) {
    ReadBounds shortTime;
    shortTime.milliseconds = 300;
    ReadBounds smallDisk;
    smallDisk.temporaryBytes = 4 << 20;
    // Ten minutes, so that the time bound cannot stop the endless sort before its files have
    // passed 4 MB.
    smallDisk.milliseconds = 600000;
    // A sort spills to disk what passes the page cache: a small one spills a few MB at a time.
    ASSERT_TRUE(db->exec(u"PRAGMA cache_size = -2048"));
    const char* const inTime = "Запрос выполнялся дольше 0.3 с: выполнение остановлено";
    struct Case {
        const char* what;
        QString sql;
        ReadBounds bounds;
        const char* message;
    } cases[] = {
        {"no row", endless("SELECT x FROM r WHERE x < 0"), shortTime, inTime},
        {"a count", endless("SELECT count(*) FROM r"), shortTime, inTime},
        {"sorted", endless("SELECT x FROM r ORDER BY x"), smallDisk,
         "Запрос занял больше 4 МБ на диске под временные файлы: выполнение остановлено"},
    };
    // Measured beforehand, so that temporary files already open do not count against the queries;
    // what matters is that the figure returns to where it was.
    const std::int64_t before = temporaryBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DbError> errors;
        db->setErrorHandler(
            [&](const DbError& e, const std::source_location&) { errors.push_back(e); });
        EXPECT_FALSE(db->queryReadOnly(c.sql, {}, c.bounds));
        db->setErrorHandler({});
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].message, QString::fromUtf8(c.message));
    }
    // The sort's files went with it, and a sort within the bounds ends.
    EXPECT_EQ(temporaryBytes(), before);
    auto sorted = db->queryReadOnly(counted(100000, "SELECT x FROM r ORDER BY -x"), {}, smallDisk);
    ASSERT_TRUE(sorted);
    ASSERT_EQ(sorted->size(), 100000u);
    // Sorting by -x turns the order round, so the last number comes first, which shows that the
    // sort ran to its end.
    EXPECT_EQ((*sorted)[0]["x"].integer(), 100000);
}

TEST_F(DatabaseTest, ReadOnlyQueriesWithinTheirBoundsReturnEveryRow) {
    ReadBounds thousand;
    // The bound includes its own number: 1000 rows pass and 1001 are refused. The 200000 rows run
    // under the default bounds, which the test above shows to stop at 1048576.
    thousand.rows = 1000;
    struct Case {
        int rows;
        ReadBounds bounds;
        bool whole;
    } cases[] = {{1000, thousand, true}, {1001, thousand, false}, {200000, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        int refused = 0;
        db->setErrorHandler([&](const DbError&, const std::source_location&) { ++refused; });
        auto rows = db->queryReadOnly(counted(c.rows, "SELECT x, 'Строка ' || x AS name FROM r"),
                                      {}, c.bounds);
        db->setErrorHandler({});
        // A query past its bound gives no result at all and not its first thousand rows, so a
        // caller cannot take a part for the whole.
        ASSERT_EQ(bool(rows), c.whole);
        EXPECT_EQ(refused, c.whole ? 0 : 1);
        if (rows) {
            ASSERT_EQ(rows->size(), std::size_t(c.rows));
            EXPECT_EQ((*rows)[c.rows - 1]["name"].text(), QStringLiteral("Строка %1").arg(c.rows));
        }
    }
}

// A lookup over a small book, counting how often its statement really runs.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::freshDatabase(dir.path());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(u"CREATE TABLE names (code TEXT, name TEXT)"));
        ASSERT_TRUE(db->exec(u"INSERT INTO names VALUES ('A', 'Один'), ('B', 'Два')"));
        ASSERT_TRUE(db->exec(u"CREATE TABLE items (code TEXT)"));
        // One commit, not one a row.
        Transaction t(*db);
        ASSERT_TRUE(t.isActive());
        for (int i = 0; i < 300; ++i) {
            // The codes run A, B, C and round again. C has no row in names, so every third item
            // stands for a lookup that finds nothing.
            ASSERT_TRUE(db->exec(u"INSERT INTO items VALUES (?)", {QString(QChar(u'A' + i % 3))}));
        }
        ASSERT_TRUE(t.commit());
        // The function returns 1 whatever happens, so it does not change what the lookup finds; it
        // merely raises `reads` when the lookup's statement reaches a matching row.
        ASSERT_TRUE(db->registerFunction("counted", 0, false, [this](const Args&) {
            ++reads;
            return Value(1);
        }));
        // The statement takes the second argument as ?2 and does not use the first, so tests can
        // vary the first without changing the names found.
        ASSERT_TRUE(db->registerLookup("name_of", 2,
                                       "SELECT name FROM names WHERE code = ?2 AND counted() = 1"));
    }

    // The names of the items in their order, "-" for none.
    QStringList names(Database& on, const QString& firstArgument = QStringLiteral("1")) {
        // A lookup without a row gives NULL, which coalesce turns into "-". A failed query gives
        // the single word "refused", so a comparison in a test shows what happened.
        QStringList out;
        auto rows = on.query(
            QStringLiteral("SELECT coalesce(name_of(%1, code), '-') FROM items ORDER BY rowid")
                .arg(firstArgument));
        if (!rows) {
            return {QStringLiteral("refused")};
        }
        for (const auto& r : *rows) {
            out << r[0].text();
        }
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    int reads = 0;
};

TEST_F(LookupTest, ReadsEachArgumentOnceUntilTheDatabaseChanges) {
    // The 300 items hold three codes. A and B are read and counted once each, so 2 stands for one
    // reading per code instead of 200.
    const QStringList first = names(*db);
    ASSERT_EQ(first.size(), 300);
    EXPECT_EQ(first.mid(0, 4), (QStringList{"Один", "Два", "-", "Один"}));
    EXPECT_EQ(reads, 2);  // a code without a name is read once too, but finds no row to count

    // Nothing changed: the next statement reads nothing.
    names(*db);
    EXPECT_EQ(reads, 2);

    // A change of this connection, committed: read anew.
    ASSERT_TRUE(db->exec(u"UPDATE names SET name = 'Уно' WHERE code = 'A'"));
    EXPECT_EQ(names(*db).mid(0, 2), (QStringList{"Уно", "Два"}));
    // Changing the name of A alone makes B be read again too, so the count rises by two: a change
    // discards the answers as a whole, not by row.
    EXPECT_EQ(reads, 4);

    // Another program's commit: read anew as well.
    auto other = Database::open(dir.path());
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(u"UPDATE names SET name = 'Дос' WHERE code = 'B'"));
    EXPECT_EQ(names(*db).mid(0, 2), (QStringList{"Уно", "Дос"}));
    EXPECT_EQ(reads, 6);
}

TEST_F(LookupTest, InsideATransactionEachStatementSeesItsOwnWrites) {
    // Fills the answers before the transaction starts, so that the first name read inside it would
    // be the old one if they were still used.
    names(*db);
    {
        Transaction t(*db);
        ASSERT_TRUE(t.isActive());
        ASSERT_TRUE(db->exec(u"UPDATE names SET name = 'Уно' WHERE code = 'A'"));
        // The change is not committed yet, but this connection already sees it, and so must the
        // lookup. The second update checks the same against an answer read inside the transaction.
        EXPECT_EQ(names(*db).mid(0, 1), (QStringList{"Уно"}));
        ASSERT_TRUE(db->exec(u"UPDATE names SET name = 'Ein' WHERE code = 'A'"));
        EXPECT_EQ(names(*db).mid(0, 1), (QStringList{"Ein"}));
    }  // rolled back
    // After the rollback "Ein" never existed; an answer kept from inside the transaction would
    // still show it.
    EXPECT_EQ(names(*db).mid(0, 1), (QStringList{"Один"}));
}

TEST_F(LookupTest, AStatementBegunBeforeATransactionKeepsNothingOfIt) {
    // The first row is read outside the transaction, the second inside it after its write.
    std::optional<Transaction> t;
    QStringList seen;
    ASSERT_TRUE(db->forEachRow(
        u"SELECT name_of(1, code) FROM items WHERE rowid <= 2 ORDER BY rowid", {},
        [&](const StreamedRow& row) {
            seen << row.value(0).text();
            // Holds for the first row alone. B has not been looked up yet at that moment, so the
            // second row reads its new name, which is valid just inside this transaction.
            if (!t) {
                t.emplace(*db);
                ASSERT_TRUE(t->isActive());
                ASSERT_TRUE(db->exec(u"UPDATE names SET name = 'Дос' WHERE code = 'B'"));
            }
        }));
    EXPECT_EQ(seen, (QStringList{"Один", "Дос"}));
    t.reset();  // rolled back
    // "Дос" was read by a statement begun outside the transaction but came from an uncommitted
    // write, so it must not be among the answers kept after the rollback.
    EXPECT_EQ(names(*db).mid(0, 2), (QStringList{"Один", "Два"}));
}

TEST_F(LookupTest, ALookupThatCallsAnotherKeepsItsOwnAnswers) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE partners (code TEXT, partner TEXT)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO partners VALUES ('A', 'B'), ('B', 'A')"));
    ASSERT_TRUE(db->registerLookup("partner_name", 2,
                                   "SELECT name_of(1, partner) FROM partners WHERE code = ?2"));
    // For A the outer lookup finds partner B and the inner one its name, "Два"; for B it is the
    // reverse. Were the answers of the two lookups mixed, a code would come back in place of a
    // name or the names would be swapped.
    auto rows =
        db->query(u"SELECT partner_name(1, code) FROM items WHERE rowid <= 2 ORDER BY rowid");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][0].text(), "Два");
    EXPECT_EQ((*rows)[1][0].text(), "Один");
}

TEST_F(LookupTest, AFirstArgumentThatChangesFromRowToRowStillGivesEveryName) {
    // With rowid as the first argument no two of the 300 calls have the same arguments, so kept
    // answers never help here, and the result still has to be right.
    const QStringList byRow = names(*db, QStringLiteral("rowid"));
    ASSERT_EQ(byRow.size(), 300);
    // The last three items are rows 298 to 300 and have the codes A, B and C again, so the end of
    // the list repeats its beginning.
    EXPECT_EQ(byRow.mid(297), (QStringList{"Один", "Два", "-"}));
    EXPECT_EQ(names(*db), byRow);
}

TEST_F(LookupTest, AFailingStatementFailsTheQueryThatCallsIt) {
    // Registering succeeds although the table does not exist. The fault shows when the lookup is
    // called, and it must fail the whole query instead of passing for "no name".
    ASSERT_TRUE(db->registerLookup("broken", 1, "SELECT name FROM no_such_table WHERE code = ?1"));
    EXPECT_FALSE(db->query(u"SELECT broken(code) FROM items"));
    // The connection goes on.
    EXPECT_EQ(names(*db).mid(0, 1), (QStringList{"Один"}));
}

TEST_F(LookupTest, ATextFunctionGetsTheEngineTextOfEachArgumentAndOutlivesAReopen) {
    ASSERT_TRUE(db->registerTextFunction("bracketed", 4,
                                         [](std::span<const std::string_view> a, std::string& out) {
                                             for (std::string_view t : a) {
                                                 out += '[';
                                                 out += t;
                                                 out += ']';
                                             }
                                         }));
    EXPECT_TRUE(db->hasFunction("bracketed"));
    // Used before and after the reopen, so both times the same call is compared. NULL arrives as
    // an empty text, the number as its digits, and the bytes 41 and 42 of the blob as "AB".
    const auto value = [&] {
        auto v = db->scalar(u"SELECT bracketed(NULL, 12, 'Код', x'4142')");
        return v ? v->text() : QStringLiteral("refused");
    };
    EXPECT_EQ(value(), QStringLiteral("[][12][Код][AB]"));
    // Each call starts from an empty value.
    auto rows = db->query(u"SELECT bracketed(code, '', '', '') FROM items ORDER BY rowid LIMIT 2");
    ASSERT_TRUE(rows);
    QStringList got;
    for (const auto& r : *rows) {
        got << r[0].text();
    }
    EXPECT_EQ(got, (QStringList{"[A][][][]", "[B][][][]"}));
    // The new connection knows nothing of functions registered on the old one, so Database has to
    // register this one again without being asked.
    ASSERT_TRUE(db->reopen());
    EXPECT_EQ(value(), QStringLiteral("[][12][Код][AB]"));
}

TEST_F(LookupTest, KnowsTheFunctionsRegisteredOnIt) {
    EXPECT_TRUE(db->hasFunction("counted"));
    // Names of functions are compared without regard to case, as SQLite itself does when a query
    // calls them.
    EXPECT_TRUE(db->hasFunction("NAME_OF"));
    EXPECT_FALSE(db->hasFunction("vsum_of_nothing"));
}
