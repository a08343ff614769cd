/*
 * Runs start_check against real databases on disk, from an empty one through several older forms
 * to one marked by a newer program. Most tests build a starting state by hand, with olderEdition
 * or from a recorded earlier build, call run(), and read back the tables, the error flag and the
 * log. layoutOf and differences compare the outcome with a reference that the catalog creates
 * directly, and snapshot shows whether a repeated start changed anything. The tables that triggers
 * keep up to date are checked after each write against the same figures computed afresh from their
 * source rows. Separate processes stand in for other programs, where locking or a killed start
 * matters.
 */
#include "shell/maintenance/start_check.h"

#include "platform/dbf/dbf.h"
#include "platform/paths.h"
#include "shell/maintenance/delivered_data.h"
#include "shell/maintenance/earlier_builds.h"
#include "shell/schema/schema.h"
#include "shell/service_fakes.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "support/peer.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <set>

// GoogleTest finds PrintTo through argument-dependent lookup, so the overload has to sit in the
// namespace of QString. The two macros open and close that namespace when Qt is built inside one
// and expand to nothing otherwise.
QT_BEGIN_NAMESPACE
// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace vorn;
using namespace vorn::shell;
using Kind = UpgradeStep::Kind;

namespace {

// The layout of every table, columns by lower-case name (added columns come last, so the
// order may differ from a new database's).
using Layout = std::map<std::string, std::map<std::string, std::string>>;

Layout layoutOf(db::Database& db) {
    Layout out;
    // The underscore is a wildcard in LIKE, so it is escaped to match only names that really begin
    // with sqlite_, such as sqlite_sequence. Those belong to SQLite and are not part of the
    // catalog.
    auto tables = db.query(
        u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
        u"LIKE 'sqlite\\_%' ESCAPE '\\'");
    for (auto t : *tables) {
        auto& cols = out[t[0].text().toLower().toStdString()];
        // The indexes beside the columns, each by its columns in order.
        auto indexes = db.query(
            u"SELECT l.name, (SELECT group_concat(name, ', ') FROM (SELECT name FROM "
            u"pragma_index_info(l.name) ORDER BY seqno)) FROM pragma_index_list(?) l "
            u"WHERE l.origin = 'c'",
            {t[0].text()});
        // Origin 'c' keeps the indexes made by CREATE INDEX and leaves out those that SQLite makes
        // itself for keys and constraints. The names are joined in seqno order, so an index on (a,
        // b) differs from one on (b, a).
        for (auto ix : *indexes) {
            cols["index " + ix[0].text().toLower().toStdString()] =
                ix[1].text().toLower().toStdString();
        }
        // The rules the table carries, as written.
        auto rules =
            db.query(u"SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?",
                     {t[0].text()});
        // Trigger text is compared letter for letter, unlike names and types, because its string
        // literals depend on case. A difference in spacing alone therefore counts as a difference.
        for (auto r : *rules) {
            cols["trigger " + r[0].text().toLower().toStdString()] = r[1].text().toStdString();
        }
        // A column becomes a text such as "VARCHAR(30) notnull=1 default='' collate=CP1251". The
        // type is put in upper case, so the letter case of a hand-written CREATE TABLE does not
        // matter.
        for (const auto& c : storedColumns(db, t[0].text())) {
            cols[c.name.toLower().toStdString()] =
                QStringLiteral("%1 notnull=%2 default=%3 collate=%4")
                    .arg(c.declaredType.toUpper())
                    .arg(c.notNull)
                    .arg(c.defaultSql, c.collation)
                    .toStdString();
        }
    }
    return out;
}

// Everything a run could change: the definitions and every row of every table.
QStringList snapshot(db::Database& db) {
    QStringList out;
    // The fixed order by type and name keeps two snapshots comparable whatever order the objects
    // were created in.
    auto objects = db.query(u"SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    for (auto o : *objects) {
        out << o[0].text() + " " + o[2].text();
        // sqlite_master also lists sqlite_sequence once a table uses AUTOINCREMENT, so the stored
        // key sequences are part of the snapshot. A run that merely advanced a sequence would show
        // up.
        if (o[0].text() == u"table") {
            auto rows = db.query(
                QStringLiteral("SELECT * FROM %1").arg(db::Database::quoteName(o[1].text())));
            for (const auto& r : rows->data) {
                QStringList cells;
                for (const auto& v : r) {
                    // A null is written differently from an empty text, so a conversion that
                    // turned one into the other would not go unnoticed.
                    cells << (v.isNull() ? QStringLiteral("<null>") : v.text());
                }
                out << "  " + cells.join(QLatin1Char('|'));
            }
        }
    }
    return out;
}

// Names the tables and columns in which two layouts differ.
std::string differences(const Layout& a, const Layout& b) {
    std::string out;
    std::set<std::string> tables;
    // The names of both sides are gathered first, so a table held by only one of them is reported
    // too. An empty result means that the layouts agree, which is what callers compare with.
    for (const auto& [t, c] : a) {
        tables.insert(t);
    }
    for (const auto& [t, c] : b) {
        tables.insert(t);
    }
    for (const auto& t : tables) {
        auto ia = a.find(t);
        auto ib = b.find(t);
        if (ia == a.end() || ib == b.end()) {
            // A table missing on one side has no columns there to compare, so the loop goes on
            // before the end iterator could be dereferenced.
            out += t + (ia == a.end() ? " missing in the first\n" : " missing in the second\n");
            continue;
        }
        std::set<std::string> cols;
        for (const auto& [c, d] : ia->second) {
            cols.insert(c);
        }
        for (const auto& [c, d] : ib->second) {
            cols.insert(c);
        }
        for (const auto& c : cols) {
            auto da = ia->second.count(c) ? ia->second.at(c) : "<none>";
            auto db = ib->second.count(c) ? ib->second.at(c) : "<none>";
            if (da != db) {
                out += t + "." + c + ": " + da + " | " + db + "\n";
            }
        }
    }
    return out;
}

// Names are lowered here because the steps and the catalog may spell a table in different letter
// cases; callers must look them up in lower case.
std::set<QString> tablesCreatedBySteps() {
    std::set<QString> out;
    for (const auto& s : upgradeSteps()) {
        if (s.kind == Kind::Create) {
            out.insert(s.table.toLower());
        }
    }
    return out;
}

// The database starts empty and each test gives it the form it needs before run(). db opens inside
// dir, and error refers to db and vars, so these must stay declared in this order; destruction in
// reverse closes the database before its folder is removed.
class StartCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db);
        vars.m_pathdat = dir.path();
    }

    // A database of an earlier edition: every table that it already had, without the columns
    // that the steps add and with the widened columns narrower; tables that a step creates
    // are missing, except `limb` and `tickets`, which it had in an older form.
    void olderEdition() {
        // The older form is derived from the current steps and catalog instead of being written
        // out, so a newly added step is covered without a change here. added, narrowed and
        // indexedBefore are keyed by lower-case table name.
        const auto created = tablesCreatedBySteps();
        std::map<QString, std::set<QString>> added;
        std::map<QString, std::map<QString, int>> narrowed;
        for (const auto& s : upgradeSteps()) {
            if (s.kind != Kind::Column) {
                continue;
            }
            // A step with a widening width must find a column narrower than that width or it does
            // nothing. Two thirds of it is below for any such width: 30 gives 20.
            if (s.widenBelow > 0) {
                narrowed[s.table.toLower()][s.column.name.toLower()] = s.widenBelow * 2 / 3;
            } else {
                // A step without a widening width adds its column, so the older table must lack
                // it.
                added[s.table.toLower()].insert(s.column.name.toLower());
            }
        }
        // Indexes that a step makes: those on one column are missing, the others stand on
        // their first column only, as an index that a later edition widened.
        std::map<QString, std::set<QString>> indexedBefore;
        for (const auto& s : upgradeSteps()) {
            if (s.kind == Kind::Index) {
                indexedBefore[s.table.toLower()].insert(s.index);
            }
        }
        // Set after the loop so that it overrides whatever the steps gave. The upgrade test stores
        // a number of exactly 20 characters here and expects it back whole after the widening.
        narrowed["documents"]["numdok"] = 20;
        // Wider than its widening width, narrower than the step's own width: left alone.
        narrowed["doveren3"]["nomer_doc"] = 30;
        for (const auto* t : schema::catalog().tables()) {
            const QString key = t->name.toLower();
            // limb and tickets are kept although steps create them, so the run also meets tables
            // that exist already and have to be completed, not created.
            if (created.count(key) && key != u"limb" && key != u"tickets") {
                continue;
            }
            // Only the name and the indexes are taken over, and the columns follow one by one. The
            // catalog's triggers are left behind, so the run has to add them for the layouts to
            // agree.
            db::TableDef old{t->name, {}, t->indexes};
            for (const auto& c : t->columns) {
                if (added[key].count(c.name.toLower())) {
                    continue;
                }
                db::Column oc = c;
                if (auto it = narrowed[key].find(c.name.toLower()); it != narrowed[key].end()) {
                    oc.width = it->second;
                }
                old.columns.push_back(oc);
            }
            // An index cannot be made over a column that the older table lacks, so such an index
            // is dropped from the definition. The iterator moves on by erase or by one step, never
            // both.
            for (auto it = old.indexes.begin(); it != old.indexes.end();) {
                bool missing = false;
                for (const auto& col : it->columns) {
                    missing = missing || !old.column(col);
                }
                if (indexedBefore[key].count(it->name)) {
                    // The number of columns has to be read before the list is cut to its first
                    // entry, or each index would look like a single-column one. An index on (a, b)
                    // is left as (a); an index on (a) disappears.
                    missing = missing || it->columns.size() == 1;
                    it->columns = it->columns.mid(0, 1);
                }
                it = missing ? old.indexes.erase(it) : it + 1;
            }
            // Uses the same SQL generator as the catalog, so the older tables differ from today's
            // only where the loops above changed the definition.
            ASSERT_TRUE(db->exec(old.createSql())) << t->name.toStdString();
            for (const auto& sql : old.indexSql()) {
                ASSERT_TRUE(db->exec(sql));
            }
        }
    }

    // True means that the run was carried through, even if single steps failed. It is false when
    // another program holds the database or when a newer program has marked it.
    bool run() { return start_check(*db, error); }

    // Read afresh from the program folder at each call. Many tests take an empty log as proof that
    // no step failed, since a failing step leaves its message there.
    QByteArray errlog() const { return test::readFile(program.file("errlog.log")); }

    test::ProgramFolder program;
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db = test::freshDatabase(dir.path());
    PublicVars vars;
    cls_Error error{*db, vars, ui::installedOne()};
};

TEST_F(StartCheck, ANewDatabaseGetsTheWholeCatalogAndItsFirstRows) {
    // The parameter service may have stored a setting before the first upgrade.
    ASSERT_TRUE(db->exec(schema::catalog().find(u"admin")->createSql()));
    // A setting stored before the first upgrade must come through it. Had the run written a
    // default over it, the '0' read back below would be gone.
    ASSERT_TRUE(db->exec(u"INSERT INTO admin (kod, parameter) VALUES ('flag_logpass', '0')"));
    ASSERT_TRUE(run());
    EXPECT_EQ(db->scalar(u"SELECT parameter FROM admin WHERE kod = 'flag_logpass'")->text(), u"0");
    QTemporaryDir other;
    // The reference is made by the catalog alone, in a folder of its own, without start_check.
    // Agreement therefore shows that the upgrade steps and the catalog describe the same database.
    auto reference = test::freshDatabase(other.path());
    ASSERT_TRUE(schema::catalog().createMissing(*reference));
    Layout actual = layoutOf(*db);
    EXPECT_EQ(differences(actual, layoutOf(*reference)), "");
    // The seeded rows are counted by group: nine for 011 and three for 013. Asking for exactly two
    // groups also catches a seed that ended up under another gr.
    auto groups = db->query(
        u"SELECT gr, count(*) FROM table_enumerate WHERE ret_urn = 'vorn' "
        u"AND fl_def = 0 AND fl_sel = 0 GROUP BY gr ORDER BY gr");
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ((*groups)[0][0].text(), u"011");
    EXPECT_EQ((*groups)[0][1].integer(), 9);
    EXPECT_EQ((*groups)[1][0].text(), u"013");
    EXPECT_EQ((*groups)[1][1].integer(), 3);
    EXPECT_TRUE(errlog().isEmpty()) << errlog().toStdString();
    EXPECT_FALSE(error.GetFlag());
    // The marker of the target-article conversion is written: a new database needs none.
    EXPECT_EQ(db->scalar(u"SELECT parameter FROM admin WHERE kod = 'modify_cstat_2016'")->text(),
              u"1");
}

// The journal of a new database opens in every delivered year without asking for the codes.
TEST_F(StartCheck, ANewDatabaseGetsTheDeliveredDataAndItsYearsAreOpen) {
    ASSERT_TRUE(run());
    test::MemoryParameters parameters;
    // No answer is scripted, so the test has nothing ready for a dialog about codes should
    // CheckOpenYear ask for one.
    test::ScriptedAnswers nothingShown;
    PeriodGuards guards(*db, vars, parameters, ui::installedOne());
    for (int y = 2024; y <= 2027; ++y) {
        EXPECT_TRUE(guards.CheckOpenYear(y)) << y;
    }
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM viddokb WHERE kod = '21'")->integer(), 1);
    // A later start leaves the rows alone, a user's change too.
    ASSERT_TRUE(db->exec(u"DELETE FROM schetab WHERE fl_year = 2024 AND sch = '401 20 211'"));
    // The delivered data has already been taken, so this run must not bring the deleted account
    // back; the count of 0 below would become 1 if it did.
    ASSERT_TRUE(run());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM schetab WHERE fl_year = 2024 AND "
                         u"sch = '401 20 211'")
                  ->integer(),
              0);
}

// Two programs started at once on a new folder: whichever makes the database loads the data,
// the other is refused or finds the database made; a start after them finds the data once.
TEST_F(StartCheck, TwoProgramsStartingOnANewFolderLoadTheDeliveredDataOnce) {
    QTemporaryDir folder;
    QProcess first;
    QProcess second;
    // Both processes are started before either is waited for, so that their starts overlap. Which
    // of them wins is left open.
    for (QProcess* p : {&first, &second}) {
        p->start(QStringLiteral(START_PEER_PATH), {folder.path(), program.path()});
    }
    for (QProcess* p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString said = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
        // The order of the two is not fixed, so each of the three words is accepted from either
        // process. What must hold is the state afterwards.
        EXPECT_TRUE(said == u"done" || said == u"skipped" || said == u"no database")
            << said.toStdString();
    }
    QProcess after;
    after.start(QStringLiteral(START_PEER_PATH), {folder.path(), program.path()});
    // With both gone, nothing can hold the database, so this start has to report "done". It also
    // completes the work if neither of the first two did.
    ASSERT_TRUE(after.waitForFinished(120000));
    EXPECT_EQ(QString::fromUtf8(after.readAllStandardOutput()).trimmed(), "done");

    // freshDatabase opens the database that the processes left in the folder; the counts below
    // read their rows.
    auto made = test::freshDatabase(folder.path());
    ASSERT_TRUE(made);
    std::int64_t delivered = 0;
    for (const auto& a : delivered::builtIn().accounts) {
        // contains() adds 1 for an account whose years include 2026 and 0 otherwise, giving the
        // number of rows for that year. Data loaded twice would make the table hold double that.
        delivered += a.years.contains(2026);
    }
    EXPECT_EQ(made->scalar(u"SELECT count(*) FROM schetab WHERE fl_year = 2026")->integer(),
              delivered);
    EXPECT_EQ(made->scalar(u"SELECT count(*) FROM zurnals")->integer(),
              std::int64_t(delivered::builtIn().journals.size()));
}

TEST_F(StartCheck, AnOlderEditionIsBroughtUpToTheCatalogAndASecondRunChangesNothing) {
    olderEdition();
    // Rows that the conversions read, and texts that the widening must keep.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO documents (counter, c_org, numdok) VALUES "
                 u"(1, 1, '12345678901234567890'), (2, 1, 'B-7')"));
    // Operations are linked to the two documents above by counter, so the steps that carry
    // document values over to operations have rows to work on.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO operab (id, counter, sumop) VALUES (1, 1, 10.5), (2, 2, 3)"));
    // The first line has quantity 0, which is reckoned as 1, and a price that needs rounding:
    // 10.005 becomes 10.01. The second gives 2.5 * 3.333 = 8.3325, which becomes 8.33.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO table_viddok_sfak_mat (counter, cena, kolm) VALUES "
                 u"(1, 10.005, 0), (1, 2.5, 3.333)"));
    // Three items differ by account so that the katnal conversion can be seen to choose: 101 04 is
    // expected to get 1, while 101 02 and 105 02 stay at 0.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO materspr (c_tab, kod, sch, cena) VALUES "
                 u"(1, '101040000001', '101 04', 500), (2, '101020000001', '101 02', 900), "
                 u"(3, '105020000001', '105 02', 40)"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO materspr_dop (c_mat, datvvod) VALUES (1, '2014-03-01'), "
                 u"(2, '2015-01-01'), (3, '2016-01-01')"));
    // num_card is taken from the digits at the start of num_all: '15/2' gives 15, and 'ab', which
    // has none, gives 0.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO materspr_dop2 (c_mat, num_all, oldcena) VALUES "
                 u"(1, '15/2', 450), (2, 'ab', 900)"));
    // The keys 5 and 9 leave a gap on purpose. Num_Sort must come out as 5,9, which shows that it
    // is filled from ID and not by counting rows.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO ZR_DocumTableDokumOsn (ID, ID_ZR_Docum) VALUES (5, 1), (9, 1)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO konfigb (c_tab, organ) VALUES (1, 'Школа')"));
    ASSERT_TRUE(db->exec(u"INSERT INTO bankrekb (c_tab, org) VALUES (1, 'Поставщик')"));
    // limb is one of the two tables that stand in their older form. Its amount must survive, and
    // the missing month columns must be added with 0.
    ASSERT_TRUE(db->exec(u"INSERT INTO limb (c_tab, c_org, sum1) VALUES (1, 1, 100)"));
    // The blanks inside the code are what the conversion removes: '01 2 03' has to read '01203'
    // afterwards.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO tsp12 (cstat, im, fl_year) VALUES ('01 2 03', 'Статья', 2016)"));

    ASSERT_TRUE(run());

    QTemporaryDir other;
    auto reference = test::freshDatabase(other.path());
    ASSERT_TRUE(schema::catalog().createMissing(*reference));
    Layout actual = layoutOf(*db);
    // One difference is expected and spelled out. The column is 30 wide, which is not below its
    // widening width, so the step leaves it, although the catalog declares 50. Anything else in
    // this text is a table or column that the steps failed to bring up.
    EXPECT_EQ(differences(actual, layoutOf(*reference)),
              "doveren3.nomer_doc: VARCHAR(30) notnull=1 default='' collate=CP1251 | "
              "VARCHAR(50) notnull=1 default='' collate=CP1251\n");

    // Both texts must come back unchanged from the rebuilt table, the 20-character one in full.
    auto docs = db->query(u"SELECT numdok FROM documents ORDER BY counter");
    EXPECT_EQ((*docs)[0][0].text(), u"12345678901234567890");
    EXPECT_EQ((*docs)[1][0].text(), u"B-7");
    auto sums = db->query(u"SELECT summ FROM table_viddok_sfak_mat ORDER BY rowid");
    EXPECT_EQ((*sums)[0][0].money(), Money::parse(u"10.01"));  // kolm 0 counts as 1
    EXPECT_EQ((*sums)[1][0].money(), Money::parse(u"8.33"));
    auto cards = db->query(u"SELECT num_card FROM materspr_dop2 ORDER BY c_mat");
    EXPECT_EQ((*cards)[0][0].integer(), 15);
    EXPECT_EQ((*cards)[1][0].integer(), 0);
    auto katnal = db->query(u"SELECT katnal FROM materspr_dop ORDER BY c_mat");
    EXPECT_EQ((*katnal)[0][0].integer(), 1);
    EXPECT_EQ((*katnal)[1][0].integer(), 0);  // 101 02: buildings are taxed as before
    EXPECT_EQ((*katnal)[2][0].integer(), 0);  // inventories
    EXPECT_EQ(db->scalar(u"SELECT group_concat(Num_Sort) FROM ZR_DocumTableDokumOsn")->text(),
              u"5,9");
    EXPECT_EQ(db->scalar(u"SELECT glavdolg FROM konfigb")->text(), u"Главный бухгалтер");
    EXPECT_EQ(db->scalar(u"SELECT ruk_dolg || '/' || gb_dolg FROM bankrekb")->text(),
              u"Руководитель/Главный бухгалтер");
    EXPECT_EQ(db->scalar(u"SELECT sum1 || '/' || month5 FROM limb")->text(), u"100.0/0.0");
    EXPECT_EQ(db->scalar(u"SELECT cstat FROM tsp12")->text(), u"01203");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_enumerate WHERE gr = '013'")->integer(), 3);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_enumerate WHERE gr = '011'")->integer(), 9);
    // An older database takes the delivered data at its start.
    std::int64_t accounts = 0;
    // The table holds one row for each account and year, so an account contributes the length of
    // its range with both ends counted: 2024 to 2026 would give 3.
    for (const auto& a : delivered::builtIn().accounts) {
        accounts += a.years.to - a.years.from + 1;
    }
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM schetab")->integer(), accounts);
    // The stored digest equals that of the built-in data, which marks the delivery as taken.
    EXPECT_EQ(delivered::takenDigest(*db), delivered::builtIn().digest);
    EXPECT_TRUE(errlog().isEmpty()) << errlog().toStdString();

    // The user clears a job title, types another and deletes a seeded row: the next run
    // fills the empty title only.
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET glavdolg = ''"));
    // A title that is not empty belongs to the user, so the default must not replace it on the
    // next run.
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET gb_dolg = 'Бухгалтер'"));
    // The seed belongs to the first upgrade. A row that the user removed must stay removed, and
    // the snapshot comparison below would show its return.
    ASSERT_TRUE(db->exec(u"DELETE FROM table_enumerate WHERE gr = '013' AND kod = '02'"));
    const QStringList before = snapshot(*db);
    ASSERT_TRUE(run());
    EXPECT_EQ(db->scalar(u"SELECT glavdolg FROM konfigb")->text(), u"Главный бухгалтер");
    // The refilled title is the one change this run is meant to make. Emptying it again puts that
    // field back as it was in the snapshot, so equality proves that nothing else moved.
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET glavdolg = ''"));
    EXPECT_EQ(snapshot(*db), before);
    EXPECT_EQ(db->scalar(u"SELECT gb_dolg FROM bankrekb")->text(), u"Бухгалтер");
}

TEST_F(StartCheck, ARebuiltTableKeepsEveryRowItsIndexesAndItsKeySequence) {
    // The table is written by hand with one trait of each kind that a rebuild could lose: an
    // autoincrement key, a collation, defaults, a nullable column and an index.
    ASSERT_TRUE(
        db->exec(u"CREATE TABLE documents (counter INTEGER PRIMARY KEY AUTOINCREMENT, "
                 u"c_org INTEGER NOT NULL DEFAULT 0, numdok VARCHAR(20) COLLATE CP1251 "
                 u"NOT NULL DEFAULT '', soder VARCHAR(254) COLLATE CP1251, "
                 u"sumd DOUBLE(15,2) NOT NULL DEFAULT 0)"));
    ASSERT_TRUE(db->exec(u"CREATE INDEX documents_org ON documents (c_org, numdok)"));
    for (int i = 1; i <= 50; ++i) {
        // Every seventh row has a null in soder, and the numbers contain a sign outside ASCII, so
        // the copy is tested on nulls and on text encoding as well as on plain values.
        ASSERT_TRUE(db->exec(
            u"INSERT INTO documents (c_org, numdok, soder, sumd) VALUES (?, ?, ?, ?)",
            {i % 3, QStringLiteral("№ %1").arg(i),
             i % 7 ? db::Value(QStringLiteral("текст %1").arg(i)) : db::Value(), i * 1.25}));
    }
    // Keys 46 to 50 disappear while the table's sequence still stands at 50. Only a rebuild that
    // carries the sequence over will go on from there.
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter > 45"));
    const auto before = db->query(u"SELECT * FROM documents ORDER BY counter")->data;

    // The column is 20 wide, below the widening width of 30, so it has to be redefined. SQLite has
    // no statement to change a column's type, which is why the table is built anew.
    EXPECT_TRUE(Table_Add_Column(*db, "documents", db::col::C("numdok", 30), 30));

    EXPECT_EQ(db->query(u"SELECT * FROM documents ORDER BY counter")->data, before);
    const auto cols = storedColumns(*db, "documents");
    // Five columns, as before: the widened numdok takes the place of the old one and is not added
    // beside it. soder must still accept nulls, since the step concerned another column.
    ASSERT_EQ(cols.size(), 5u);
    EXPECT_EQ(cols[2].width(), 30);
    EXPECT_EQ(cols[2].collation, u"CP1251");
    EXPECT_FALSE(cols[3].notNull);
    EXPECT_TRUE(cols[0].autoIncrement);
    EXPECT_EQ(
        db->scalar(u"SELECT count(*) FROM sqlite_master WHERE name = 'documents_org'")->integer(),
        1);
    // Keys deleted before the rebuild are not handed out again.
    ASSERT_TRUE(db->exec(u"INSERT INTO documents (numdok) VALUES ('new')"));
    // 51 follows the old sequence. A sequence restarted from the highest remaining key would give
    // 46 and hand a deleted document's key to a new one.
    EXPECT_EQ(db->lastInsertId(), 51);
    // The width is now 30, which is no longer below 30, so the same step finds nothing to do. This
    // is what makes a repeated start cheap.
    EXPECT_FALSE(Table_Add_Column(*db, "documents", db::col::C("numdok", 30), 30));
}

TEST_F(StartCheck, ColumnStepsAddWidenOrLeaveAlone) {
    ASSERT_TRUE(
        db->exec(u"CREATE TABLE t (Code VARCHAR(10) NOT NULL DEFAULT '', "
                 u"wide VARCHAR(40) NOT NULL DEFAULT '', mid VARCHAR(30) NOT NULL DEFAULT '', "
                 u"free TEXT NOT NULL DEFAULT '', opt VARCHAR(5))"));
    ASSERT_TRUE(db->exec(u"INSERT INTO t (Code, wide) VALUES ('a', 'b')"));
    // changed is the expected return value of Table_Add_Column. A widenBelow of 0 asks only for
    // the column to be there, while a positive one also asks for a redefinition when the stored
    // width is smaller.
    struct Case {
        const char* what;
        db::Column column;
        int widenBelow;
        bool changed;
        QString declared;  // of the column afterwards
    };
    // The cases share one table and run in this order, each on what the earlier ones left. Code is
    // still VARCHAR(10) when it is asked for as CODE, and is widened to 50 only later.
    const Case cases[] = {
        {"a new column is added last, in lower case", db::col::I("New_Col").byDefault(7), 0, true,
         "INTEGER"},
        {"a column present under another case is not added again", db::col::C("CODE", 10), 0, false,
         "VARCHAR(10)"},
        {"a column already wider is never narrowed", db::col::C("wide", 30), 30, false,
         "VARCHAR(40)"},
        {"a column between the widening width and the new width stays", db::col::C("mid", 50), 20,
         false, "VARCHAR(30)"},
        {"a column narrower than the widening width is redefined", db::col::C("code", 50), 20, true,
         "VARCHAR(50)"},
        {"text of undeclared width holds any length", db::col::C("free", 50), 20, false, "TEXT"},
        {"a column that refused nothing is redefined to refuse null", db::col::C("opt", 10), 10,
         true, "VARCHAR(10)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Table_Add_Column(*db, "t", c.column, c.widenBelow), c.changed) << c.what;
        bool found = false;
        for (const auto& col : storedColumns(*db, "t")) {
            // Names are matched without regard to case, as SQLite does, because the step may spell
            // the column otherwise than the table.
            if (col.name.compare(c.column.name, Qt::CaseInsensitive) == 0) {
                found = true;
                // Only the part before the first blank is compared, so the expected text holds the
                // type and its width and nothing that may follow it.
                EXPECT_EQ(col.declaredType.section(' ', 0, 0), c.declared) << c.what;
            }
        }
        EXPECT_TRUE(found) << c.what;
    }
    // The order and spelling of the existing columns survive the rebuilds: Code keeps its capital
    // although the step said "code". The added column is last and in lower case.
    EXPECT_EQ(db->columnsOf("t"), QStringList({"Code", "wide", "mid", "free", "opt", "new_col"}));
    // The text reads 'a', 'b', the default 7 and an empty opt between brackets. In SQL a null
    // operand makes the whole concatenation null, so this also shows that the null in opt became
    // an empty text.
    EXPECT_EQ(db->scalar(u"SELECT Code || wide || new_col || '[' || opt || ']' FROM t")->text(),
              u"ab7[]");
    // A missing table is no error for a column step: it reports that nothing changed.
    EXPECT_FALSE(Table_Add_Column(*db, "no_such_table", db::col::I("x")));
}

TEST_F(StartCheck, ScaleStepsSetTheDecimalsOfANumberColumn) {
    ASSERT_TRUE(
        db->exec(u"CREATE TABLE m (a DOUBLE(15,4) NOT NULL DEFAULT 0, b INTEGER NOT NULL "
                 u"DEFAULT 0, c DOUBLE(15,6) NOT NULL DEFAULT 0)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO m VALUES (1.2345, 3, 0.1234567)"));
    // Column a already has four decimals, so nothing is done, and asking for it as "A" shows that
    // the name is matched in any letter case.
    EXPECT_FALSE(Table_Ch_DecimalPlaces(*db, "m", "A", 4));
    EXPECT_TRUE(Table_Ch_DecimalPlaces(*db, "m", "b", 4));
    // Going from six decimals to four changes the column once; the repeated call finds the scale
    // in place and returns false.
    EXPECT_TRUE(Table_Ch_DecimalPlaces(*db, "m", "c", 4));
    EXPECT_FALSE(Table_Ch_DecimalPlaces(*db, "m", "c", 4));
    EXPECT_FALSE(Table_Ch_DecimalPlaces(*db, "no_such_table", "c", 4));
    const auto cols = storedColumns(*db, "m");
    EXPECT_EQ(cols[1].declaredType, u"DOUBLE(15,4)");
    EXPECT_EQ(cols[2].decimals(), 4);
    EXPECT_TRUE(cols[1].notNull);
    // The values follow the new scale: 0.1234567 is rounded to 0.1235, and the integer 3 becomes
    // the real 3.0. Column a, which was not rebuilt for its own sake, still reads 1.2345.
    EXPECT_EQ(db->scalar(u"SELECT a || '/' || b || '/' || c FROM m")->text(), u"1.2345/3.0/0.1235");
}

TEST_F(StartCheck, ConversionsOfTheRunThatAddsTheColumn) {
    // Without documents that carry a source of funds, no operation changes.
    ASSERT_TRUE(
        db->exec(u"CREATE TABLE documents (counter INTEGER PRIMARY KEY, id_means INTEGER)"));
    ASSERT_TRUE(db->exec(u"CREATE TABLE operab (id INTEGER PRIMARY KEY, counter INTEGER)"));
    // A 0 and a null both count as no source of funds, so neither document has anything to pass
    // on.
    ASSERT_TRUE(db->exec(u"INSERT INTO documents VALUES (1, 0), (2, NULL)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO operab VALUES (1, 1), (2, 2)"));
    ASSERT_TRUE(run());
    // The column has been added and left null in both rows, so an operation without a source stays
    // distinguishable from one that was given a value.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM operab WHERE id_means IS NULL")->integer(), 2);

    // With them, the source moves to the operations once.
    QTemporaryDir second;
    // A second database is needed because the conversion belongs to the run that adds the column,
    // and the first database has it by now.
    auto db2 = test::freshDatabase(second.path());
    ASSERT_TRUE(
        db2->exec(u"CREATE TABLE documents (counter INTEGER PRIMARY KEY, id_means INTEGER)"));
    ASSERT_TRUE(db2->exec(u"CREATE TABLE operab (id INTEGER PRIMARY KEY, counter INTEGER)"));
    ASSERT_TRUE(db2->exec(u"INSERT INTO documents VALUES (1, 4), (2, 0)"));
    ASSERT_TRUE(db2->exec(u"INSERT INTO operab VALUES (1, 1), (2, 1), (3, 2)"));
    PublicVars vars2;
    cls_Error error2(*db2, vars2, ui::installedOne());
    ASSERT_TRUE(start_check(*db2, error2));
    // Both operations of document 1 take its 4, while the operation of document 2, whose source is
    // 0, keeps a null, shown as n.
    EXPECT_EQ(db2->scalar(u"SELECT group_concat(coalesce(id_means, 'n')) FROM operab")->text(),
              u"4,4,n");
    // The source has moved and not been copied, so the documents end with nothing in that field.
    EXPECT_EQ(db2->scalar(u"SELECT sum(id_means) FROM documents")->integer(), 0);
}

// A start cut short (the program killed, the power gone) while a step fills what it has just
// added must not leave the addition without its rows or values: the next start, finding the
// column or the table there, would never fill it. Each is written with its filling or not at
// all. A rule of the test holds the filling for as long as it needs, after a first write that
// puts the database's journal beside it.
TEST_F(StartCheck, AStartCutShortWhileAStepFillsItsAdditionLeavesItToTheNextStart) {
    // older builds the database, rule is the event part of a trigger, and shows is a query whose
    // text must equal filled after the next start. holdMs is how long the journal file must stand
    // without a break before the peer counts as being inside the filling.
    struct Case {
        const char* what;
        std::vector<QString> older;
        QString rule;  // the rule that holds the filling
        QString shows;
        QString filled;
        int holdMs = 1000;  // the journal's standing that tells the filling under way
    };
    const QString enumerate = schema::catalog().find(u"table_enumerate")->createSql();
    const QString documents =
        "CREATE TABLE documents (counter INTEGER PRIMARY KEY, id_means INTEGER)";
    // Each case aims its trigger at one filling only, through the table and, for the seeds, the
    // value of gr. The first two databases already have a documents table, while the last has none
    // and so passes through the making of a new one.
    const std::vector<Case> cases = {
        {"the source of funds moved to the postings of a new column",
         {documents, "INSERT INTO documents VALUES (100, 0)",
          "CREATE TABLE operab (id INTEGER PRIMARY KEY, counter INTEGER)",
          "INSERT INTO documents VALUES (1, 4), (2, 0)",
          "INSERT INTO operab VALUES (1, 1), (2, 1), (3, 2)"},
         "BEFORE UPDATE ON operab",
         "SELECT group_concat(coalesce(id_means, 'n')) || ' ' || (SELECT sum(id_means) FROM "
         "documents) FROM operab",
         "4,4,n 0"},
        {"the legal forms seeded into the enumerations with a new table",
         {documents, "INSERT INTO documents VALUES (100, 0)", enumerate},
         "BEFORE INSERT ON table_enumerate WHEN NEW.gr = '011'",
         "SELECT count(*) FROM table_enumerate WHERE gr = '011'",
         "9"},
        // A new database: the catalog and the delivered data are written first, which the
        // journal may stand through for a while before the seed.
        {"the register kinds seeded into a new database",
         {enumerate},
         "BEFORE INSERT ON table_enumerate WHEN NEW.gr = '013'",
         "SELECT count(*) FROM table_enumerate WHERE gr = '013'",
         "3",
         5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        {
            // The inner block closes this connection before the peer starts. With it still open,
            // the peer would be refused exclusive use and never reach the filling.
            auto older = test::freshDatabase(folder.path());
            ASSERT_TRUE(older);
            std::vector<QString> sql = c.older;
            // The trigger first writes a row, which brings the journal file into being, and then
            // counts a threefold join of 3000 rows, 27 thousand million combinations. That is far
            // more than can be done within the 60 seconds allowed below.
            sql.insert(sql.end(),
                       {"CREATE TABLE slow (x INTEGER)", "CREATE TABLE reached (x INTEGER)",
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                        "< 3000) INSERT INTO slow SELECT i FROM n",
                        "CREATE TRIGGER slow_filling " + c.rule +
                            " BEGIN INSERT INTO reached VALUES (1); SELECT count(*) FROM slow "
                            "a, slow b, slow c; END"});
            for (const QString& statement : sql) {
                ASSERT_TRUE(older->exec(statement)) << statement.toStdString();
            }
        }
        QProcess cut;
        // The peer is a process of its own because it has to be killed in the middle of a
        // transaction, which could not be done to a call inside the test.
        cut.start(QStringLiteral(START_PEER_PATH), {folder.path(), program.path()});
        ASSERT_TRUE(cut.waitForStarted());
        // The filling is under way once the database's journal has stood for a while.
        const QString journal = QDir(folder.path()).filePath("kestro-2011.db-journal");
        QElapsedTimer waited;
        waited.start();
        // A timer that was never started is invalid, and the loop uses that state to mean that no
        // journal is there at the moment.
        QElapsedTimer standing;
        bool held = false;
        // Three things end the wait: the journal has stood long enough, a minute has passed, or
        // the peer has exited by itself. In the last two cases held stays false and the assertion
        // below tells of it.
        while (!held && waited.elapsed() < 60000 && cut.state() == QProcess::Running) {
            if (!QFileInfo::exists(journal)) {
                // Short transactions make and remove the journal quickly. Starting over whenever
                // it is gone keeps several of them from adding up to one long standing.
                standing.invalidate();
            } else if (!standing.isValid()) {
                standing.start();
            } else {
                // The third case waits 5000 ms instead of 1000, because the writing of a new
                // catalog and its data can itself keep the journal in place for a while.
                held = standing.elapsed() > c.holdMs;
            }
            QThread::msleep(20);
        }
        ASSERT_TRUE(held) << "the peer never reached the filling";
        // kill() gives the peer no chance to commit or roll back, so its journal stays beside the
        // database. SQLite undoes the unfinished transaction from it when the database is next
        // used.
        cut.kill();
        ASSERT_TRUE(cut.waitForFinished());

        auto next = test::freshDatabase(folder.path());
        ASSERT_TRUE(next);
        // The trigger was committed with the older database and would hold this start just as it
        // held the peer, so it goes first.
        ASSERT_TRUE(next->exec(u"DROP TRIGGER slow_filling"));
        PublicVars nextVars;
        cls_Error nextError(*next, nextVars, ui::installedOne());
        ASSERT_TRUE(start_check(*next, nextError));
        // The full result can appear only if the cut start left no trace of the column or table.
        // Had the addition been committed alone, this start would have passed over the filling.
        EXPECT_EQ(next->scalar(c.shows)->text(), c.filled);
    }
}

TEST_F(StartCheck, ValueIncreasesComeFromItemsWhosePriceChanged) {
    // The tables have only the columns that the conversion reads, apart from what the run itself
    // adds to them.
    ASSERT_TRUE(db->exec(u"CREATE TABLE materspr (c_tab INTEGER PRIMARY KEY, cena REAL)"));
    ASSERT_TRUE(
        db->exec(u"CREATE TABLE materspr_dop2 (c_mat INTEGER, oldcena REAL, "
                 u"ch_date TEXT, ch_name TEXT, ch_prich TEXT)"));
    // Item 1 rose from 1000.25 to 1200.5. Item 2 has the same price in both tables, item 3 has no
    // change date, and item 4 has no row in materspr_dop2, so one increase is left to record.
    ASSERT_TRUE(db->exec(u"INSERT INTO materspr VALUES (1, 1200.5), (2, 300), (3, 80), (4, 99)"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO materspr_dop2 VALUES "
                 u"(1, 1000.25, '2020-05-01', 'Акт 5', 'Достройка'), "
                 u"(2, 300, '2020-05-01', 'Акт 6', 'Ремонт'), "  // the same price
                 u"(3, 50, '', 'Акт 7', 'Ремонт')"));            // no change date
    ASSERT_TRUE(run());
    auto rows = db->query(
        u"SELECT c_mat, sum_up, doc_date, doc_name, prichina, doc_num, soder "
        u"FROM materspr_moderniz");
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]["c_mat"].integer(), 1);
    // The amount is the difference between the present and the former price: 1200.5 - 1000.25 =
    // 200.25.
    EXPECT_EQ((*rows)[0]["sum_up"].money(), Money::parse(u"200.25"));
    EXPECT_EQ((*rows)[0]["doc_date"].text(), u"2020-05-01");
    EXPECT_EQ((*rows)[0]["doc_name"].text(), u"Акт 5");
    EXPECT_EQ((*rows)[0]["prichina"].text(), u"Достройка");
    // The former table has nothing to offer for these two columns, so they must be empty; joining
    // them checks both at once.
    EXPECT_EQ((*rows)[0]["doc_num"].text() + (*rows)[0]["soder"].text(), u"");
}

TEST_F(StartCheck, ANewTaxBaseTakesTheRowsThatAnEarlierEditionLeftInTheWorkingFolder) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE documents (counter INTEGER PRIMARY KEY)"));
    // Without the file the new table stays empty.
    ASSERT_TRUE(run());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_nalog2")->integer(), 0);

    // The file is looked for under the program folder, not in the database's own folder, so the
    // path is made there.
    ASSERT_TRUE(QDir(program.path()).mkpath("dat/tmp"));
    using F = dbf::Field;
    const std::vector<F> fields = {
        F::N("c_org", 5),        F::N("i_month", 2),     F::N("i_year", 4),
        F::C("kodmat", 12),      F::C("immat", 150),     F::D("datvvod"),
        F::N("cenapost", 12, 2), F::N("cenaost", 12, 2), F::N("kolm", 5),
        F::N("oststoim", 12, 2), F::C("imxr", 30),       F::C("immol", 30),
        F::C("vidb", 1),         F::C("sch", 6),         F::N("cenaostl", 12, 2)};
    // The second record has a null date and empty texts, to show that gaps in the file arrive as
    // empty values and do not stop the import.
    const std::vector<dbf::Record> records = {
        {1, 3, 2014, "101040000001", "Котёл", QDate(2013, 5, 6), 1000.5, 800.25, 1, 700.0, "Склад",
         "Иванов", "4", "101 04", 99.0},
        {2, 12, 2014, "101040000002", "Станок", QDate(), 10.0, 5.0, 2, 4.0, "", "", "2", "101 04",
         0.0}};
    dbf::Error e;
    ASSERT_TRUE(
        dbf::Table::create(program.file("dat/tmp/tmp_table_nalog2.dbf"), fields, records, &e))
        << e.text().toStdString();
    // The file is read only by the run that creates the table. The first run made it empty, so it
    // has to go before the import can take place.
    ASSERT_TRUE(db->exec(u"DROP TABLE table_nalog2"));
    ASSERT_TRUE(run());
    auto rows = db->query(
        u"SELECT c_org, i_month, kodmat, immat, datvvod, cenaost, immol, sch, "
        u"cenaostl FROM table_nalog2 ORDER BY c_org");
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]["immat"].text(), u"Котёл");
    // The date field of the file is stored as text in year-month-day order, as the other dates in
    // the database are.
    EXPECT_EQ((*rows)[0]["datvvod"].text(), u"2013-05-06");
    EXPECT_EQ((*rows)[0]["cenaost"].money(), Money::parse(u"800.25"));
    EXPECT_EQ((*rows)[0]["immol"].text(), u"Иванов");
    // The file holds 99 in this field for the first row, yet the table shows 0: the import takes a
    // chosen list of columns, not whatever the file has.
    EXPECT_EQ((*rows)[0]["cenaostl"].money(), Money());  // not a column that is taken
    EXPECT_EQ((*rows)[1]["i_month"].integer(), 12);
    EXPECT_EQ((*rows)[1]["datvvod"].text(), u"");
    // Only messages that name this table matter here, so the log is searched instead of being
    // required to be empty.
    EXPECT_FALSE(errlog().contains("nalog2")) << errlog().toStdString();
}

TEST_F(StartCheck, ATableThatExistsInAnOlderFormIsNotCreatedAgain) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE documents (counter INTEGER PRIMARY KEY)"));
    // This is a table that a step would otherwise create and fill. It stands here with a row of
    // its own and fewer columns than the catalog gives it.
    ASSERT_TRUE(db->exec(u"CREATE TABLE table_razdel3mui (c_tab INTEGER PRIMARY KEY, im TEXT)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO table_razdel3mui VALUES (1, 'ООО')"));
    ASSERT_TRUE(run());
    // It keeps its rows and gets the columns that it lacked, last.
    EXPECT_EQ(db->columnsOf("table_razdel3mui").mid(0, 3), QStringList({"c_tab", "im", "c_org"}));
    // The nine rows of group 011 are seeded together with the creation of table_razdel3mui. As it
    // existed already, the step was passed over and so was its seed.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_enumerate WHERE gr = '011'")->integer(), 0);
    EXPECT_TRUE(db->tableExists("tspgs"));
    // A table that came into the catalog without a step of its own is made all the same:
    // what writes it (the journal's delete clears the waybills' links) must find it.
    EXPECT_TRUE(db->tableExists("roadsheets"));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_razdel3mui")->integer(), 1);
}

// Every build made a database from the catalog of its day; a later start brings each to the
// catalog of today, keeping what it held.
TEST_F(StartCheck, TheDatabaseOfEachEarlierBuildGetsWhatItLacks) {
    const auto builds = test::earlierBuilds();
    // Guards against a loop that passes because it has nothing to go through.
    ASSERT_GE(builds.size(), 2u);
    QTemporaryDir other;
    auto reference = test::freshDatabase(other.path());
    ASSERT_TRUE(schema::catalog().createMissing(*reference));
    // Taken once, since the catalog does not change between the builds; each upgraded database is
    // held against the same layout.
    const Layout today = layoutOf(*reference);
    for (const auto& build : builds) {
        SCOPED_TRACE(build.when.toStdString());
        QTemporaryDir folder;
        auto earlier = test::freshDatabase(folder.path());
        ASSERT_TRUE(test::makeEarlierBuild(*earlier, build));
        ASSERT_TRUE(
            earlier->exec(u"INSERT INTO documents (counter, c_org, numdok) VALUES (7, 1, 'N-7')"));
        ASSERT_TRUE(earlier->exec(u"INSERT INTO operab (counter, sumop) VALUES (7, 12.5)"));
        ASSERT_TRUE(earlier->exec(
            u"INSERT INTO korschb (fl_year, schd, schk) VALUES (2024, '101', '302')"));
        // Each database gets an error object of its own, so that a flag raised by one build cannot
        // be mistaken for a failure of another.
        cls_Error earlierError{*earlier, vars, ui::installedOne()};
        ASSERT_TRUE(start_check(*earlier, earlierError));
        EXPECT_EQ(differences(layoutOf(*earlier), today), "");
        EXPECT_EQ(earlier->scalar(u"SELECT numdok FROM documents WHERE counter = 7")->text(),
                  u"N-7");
        EXPECT_EQ(earlier->scalar(u"SELECT sumop FROM operab WHERE counter = 7")->money(),
                  Money::parse(u"12.50"));
        // The operation was written without this key in mind; after the start it holds the
        // organisation of document 7, which is 1.
        EXPECT_EQ(earlier->scalar(u"SELECT doc_c_org FROM operab WHERE counter = 7")->integer(), 1);
        EXPECT_FALSE(earlierError.GetFlag());
    }
    EXPECT_TRUE(errlog().isEmpty()) << errlog().toStdString();
}

// The last earlier build whose database had no such table.
std::optional<test::EarlierBuild> lastBuildWithout(const char* table) {
    // A later match replaces the earlier one, so the result is the last in the order of
    // earlierBuilds(). tables names what a build lacked, not what it had. The result is empty if
    // no build lacked the table, and callers assert that before using it.
    std::optional<test::EarlierBuild> found;
    for (const auto& b : test::earlierBuilds()) {
        if (b.tables.count(QString::fromUtf8(table))) {
            found = b;
        }
    }
    return found;
}

// The journal's rows of a database of the build before them are made at the upgrade, and
// stay what the documents, their operations and their history hold through every write of
// any of them. What they must hold is read here as the journal once read it, document by
// document, with the program's own exact sum.
TEST_F(StartCheck, TheJournalsRowsFollowEveryWriteOfTheirDocuments) {
    const auto build = lastBuildWithout("documents_journal");
    ASSERT_TRUE(build);
    ASSERT_TRUE(test::makeEarlierBuild(*db, *build));
    ASSERT_FALSE(db->tableExists(QStringLiteral("documents_journal")));
    ASSERT_TRUE(db->exec(
        u"INSERT INTO documents (counter, c_org, datdok, datecreate, koddok, numdok, soder, "
        u"rsch, c_dogovor) VALUES (1, 3, '2024-02-10', '2024-02-09', '01', '1', 'Оплата', "
        u"'40701', 4), (2, 3, '2024-03-05', '2024-03-05', '21', '2', 'Сбор  ', '', 0), "
        u"(3, 4, '2024-03-06', '2024-03-06', '24', '', '', '', 0)"));
    // Document 1 gets 10.1 and 0.2, document 2 a single amount on an account that one of the two
    // sums leaves out, and document 3 none. The last operation belongs to document 9, which does
    // not exist and must give no journal row.
    ASSERT_TRUE(db->exec(
        u"INSERT INTO operab (counter, schd, kspad, kodad, schk, kspak, kodak, sumop, vidb) "
        u"VALUES (1, '201 11 510', '03', 'A1', '401 10 172', '04', 'B1', 10.1, '2'), "
        u"(1, '302 11 830', '', '', '201 11 510', '', '', 0.2, '2'), "
        u"(2, '501 13 226', '08', 'C1', '502 11 226', '', '', 30, '2'), "
        u"(9, '201 11 510', '', '', '401 10 172', '', '', 40, '2')"));
    // Document 1 has two history rows, and the journal must show the first of them, WS-1. Document
    // 3 has none and must show nulls.
    ASSERT_TRUE(db->exec(
        u"INSERT INTO documents_dop (counter, im_comp, rec_insert, rec_update) VALUES "
        u"(1, 'WS-1', 'made', ''), (1, 'WS-2', 'again', 'changed'), (2, 'WS-3', 'x', 'y')"));
    ASSERT_TRUE(run());
    const QString fields = QStringLiteral(
        "counter, c_org, datdok, koddok, numdok, datecreate, soder, rsch, c_dogovor, sumdok, "
        "sumdok_no500, kspad, kodad, kspak, kodak, im_comp, rec_insert, rec_update");
    // Nulls are written as "-" so that they differ from empty texts. The 18 values are those of
    // fields, in the same order, and a query read through this function must return its columns
    // likewise.
    const auto listing = [&](const QString& select) {
        std::string out;
        auto rows = db->query(select);
        EXPECT_TRUE(rows.has_value()) << select.toStdString();
        for (auto r : rows.value_or(db::Rows{})) {
            QStringList values;
            for (int i = 0; i < 18; ++i) {
                values << (r[i].isNull() ? QStringLiteral("-") : r[i].text());
            }
            out += values.join(u'|').toStdString() + '\n';
        }
        return out;
    };
    // The second sum leaves out operations whose debit account begins with 5, 017 or 018, or whose
    // credit account begins with 017 or 018. A credit account that begins with 5 is not left out.
    const QString counted = QStringLiteral(
        "o.schd NOT LIKE '5%' AND o.schd NOT LIKE '017%' AND o.schd NOT LIKE '018%' AND o.schk "
        "NOT LIKE '017%' AND o.schk NOT LIKE '018%'");
    // Codes come from the operation with the lowest id and history from the row with the lowest
    // c_tab. Left joins keep documents that have neither. A CASE without ELSE yields null for an
    // uncounted operation, so a document with no counted operation has a null sum, not 0.
    const QString expected =
        QStringLiteral(
            "SELECT d.counter, d.c_org, d.datdok, d.koddok, d.numdok, d.datecreate, d.soder, "
            "d.rsch, d.c_dogovor, (SELECT vsum(o.sumop) FROM operab o WHERE o.counter = "
            "d.counter), (SELECT vsum(CASE WHEN %1 THEN o.sumop END) FROM operab o WHERE "
            "o.counter = d.counter), f.kspad, f.kodad, f.kspak, f.kodak, h.im_comp, "
            "h.rec_insert, h.rec_update FROM documents d LEFT JOIN operab f ON f.id = (SELECT "
            "min(x.id) FROM operab x WHERE x.counter = d.counter) LEFT JOIN documents_dop h ON "
            "h.c_tab = (SELECT min(x.c_tab) FROM documents_dop x WHERE x.counter = d.counter) "
            "ORDER BY d.counter")
            .arg(counted);
    const QString held =
        QStringLiteral("SELECT %1 FROM documents_journal ORDER BY counter").arg(fields);
    // The literal rows pin the values that the upgrade must produce: 10.1 + 0.2 = 10.3 in both
    // sums of document 1, and 30 beside a null for document 2, whose only operation is on 501.
    EXPECT_EQ(listing(held),
              "1|3|2024-02-10|01|1|2024-02-09|Оплата|40701|4|10.3|10.3|03|A1|04|B1|WS-1|made|\n"
              "2|3|2024-03-05|21|2|2024-03-05|Сбор  ||0|30|-|08|C1|||WS-3|x|y\n"
              "3|4|2024-03-06|24||2024-03-06|||0|-|-|-|-|-|-|-|-|-\n");
    // The query agrees with the literal rows at this point, so it can serve as the measure for the
    // changes below.
    EXPECT_EQ(listing(held), listing(expected));
    // The list of a period is one range of the journal's index, in its order.
    const QStringList plan = test::queryPlan(
        *db,
        QStringLiteral("SELECT %1 FROM documents_journal d WHERE d.c_org = ? AND d.datdok "
                       "BETWEEN ? AND ? ORDER BY d.datdok, d.koddok, d.numdok, d.counter")
            .arg(fields),
        {3, QDate(2024, 1, 1), QDate(2024, 12, 31)});
    // A single search step means that no separate sort was needed, and COVERING means that the
    // table itself is not read. An added column in fields or a changed order would break one or
    // the other.
    EXPECT_EQ(plan, QStringList({"SEARCH d USING COVERING INDEX documents_journal_list (c_org=? "
                                 "AND datdok>? AND datdok<?)"}));

    // The changes build on one another, so their order matters. After the second, document 1 holds
    // 11.15 + 0.2 = 11.35 in both sums; moving the 0.2 to account 018 10 leaves 11.35 in the first
    // sum and lowers the second to 11.15.
    const char* const changes[][2] = {
        {"an operation added",
         "INSERT INTO operab (counter, schd, schk, sumop) VALUES (3, "
         "'017 11', '201 11 510', 7.25)"},
        {"an amount changed", "UPDATE operab SET sumop = 11.15 WHERE counter = 1 AND sumop > 10"},
        {"the first operation's codes changed",
         "UPDATE operab SET kspad = '04', kodad = 'B2', kspak = '', kodak = '' WHERE id = 1"},
        {"an account changed to one left out of a sum",
         "UPDATE operab SET schk = '018 10' WHERE id = 2"},
        {"an operation moved to another document", "UPDATE operab SET counter = 2 WHERE id = 2"},
        {"the first operation deleted", "DELETE FROM operab WHERE id = 1"},
        {"an operation given another key",
         "UPDATE operab SET id = 100 WHERE counter = 2 AND "
         "sumop = 30"},
        {"the first history row changed",
         "UPDATE documents_dop SET rec_update = 'later' WHERE "
         "c_tab = 1"},
        {"the first history row deleted", "DELETE FROM documents_dop WHERE c_tab = 1"},
        {"a history row moved to another document",
         "UPDATE documents_dop SET counter = 3 WHERE c_tab = 3"},
        {"a history row written",
         "INSERT INTO documents_dop (counter, im_comp) VALUES (2, "
         "'WS-9')"},
        {"a document re-dated, renamed and moved",
         "UPDATE documents SET datdok = '2024-01-02', koddok = '10', numdok = '7', soder = "
         "'Другое', rsch = '1', c_dogovor = 5, datecreate = '2024-01-01', c_org = 5 WHERE "
         "counter = 2"},
        {"a document renumbered", "UPDATE documents SET counter = 20 WHERE counter = 2"},
        {"the document of lone operations written after them",
         "INSERT INTO documents (counter, c_org, datdok) VALUES (9, 6, '2024-05-01')"},
        {"a document deleted before its operations", "DELETE FROM documents WHERE counter = 1"},
        {"the operations of a deleted document deleted", "DELETE FROM operab WHERE counter = 1"},
        {"every operation of a document deleted", "DELETE FROM operab WHERE counter = 9"},
        {"a field the journal does not show changed",
         "UPDATE documents SET dopdocs = 'x', tmp_counter = 4"},
    };
    // Both sides are read again after each change, so a trigger that misses one kind of write
    // fails under the name of that write.
    for (const auto& c : changes) {
        SCOPED_TRACE(c[0]);
        ASSERT_TRUE(db->exec(QString::fromUtf8(c[1])));
        EXPECT_EQ(listing(held), listing(expected));
    }
    // Document 1 was deleted, document 2 became 20 and document 9 was added, which leaves 3, 9 and
    // 20.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents_journal")->integer(), 3);
    // A second start finds the rules as they are and leaves the rows.
    const auto before = listing(held);
    // The mark is written straight into the journal and disagrees with the document on purpose. It
    // would be overwritten if the next start computed the rows again.
    ASSERT_TRUE(db->exec(u"UPDATE documents_journal SET soder = 'left alone' WHERE counter = 3"));
    ASSERT_TRUE(run());
    EXPECT_EQ(db->scalar(u"SELECT soder FROM documents_journal WHERE counter = 3")->text(),
              u"left alone");
    // A database that lost a rule is written anew whole at the next start.
    ASSERT_TRUE(db->exec(u"DROP TRIGGER journal_posting_insert"));
    // With one rule gone the rows can no longer be relied on, so the run fills the journal anew.
    // The mark set above disappears with that, and the listing equals the one taken before it.
    ASSERT_TRUE(run());
    EXPECT_EQ(listing(held), listing(expected));
    EXPECT_EQ(listing(held), before);
    EXPECT_FALSE(error.GetFlag());
}

// The rules write only what the table they watch feeds: a new operation adds its kopecks to
// the sums already held and replaces the codes only when it comes first. These are the writes
// where that could drift from the journal's rows counted anew.
TEST_F(StartCheck, TheJournalsRowsStayExactThroughWritesAddedToWhatTheyHold) {
    // The journal and its rules are in place before the first document is written, so the rows
    // here come from the triggers alone and not from an upgrade.
    ASSERT_TRUE(run());
    ASSERT_TRUE(
        db->exec(u"INSERT INTO documents (counter, c_org, datdok, koddok, numdok) VALUES "
                 u"(1, 3, '2024-02-10', '01', '1'), (2, 3, '2024-02-11', '01', '2'), "
                 u"(3, 3, '2024-02-12', '01', '3')"));
    // Reads the twelve columns that the triggers keep, nulls shown as "-". counted returns the
    // same columns in the same order from the documents, operations and history themselves.
    const auto listing = [&] {
        std::string out;
        auto rows = db->query(
            u"SELECT counter, datdok, numdok, sumdok, sumdok_no500, kspad, kodad, kspak, kodak, "
            u"im_comp, rec_insert, rec_update FROM documents_journal ORDER BY counter");
        for (auto r : rows.value_or(db::Rows{})) {
            QStringList values;
            for (int i = 0; i < 12; ++i) {
                values << (r[i].isNull() ? QStringLiteral("-") : r[i].text());
            }
            out += values.join(u'|').toStdString() + '\n';
        }
        return out;
    };
    // Nothing here is read from the journal, so an error that had crept into the stored sums
    // cannot hide in the comparison.
    const auto counted = [&] {
        std::string out;
        auto rows = db->query(
            u"SELECT d.counter, d.datdok, d.numdok, (SELECT vsum(o.sumop) FROM operab o WHERE "
            u"o.counter = d.counter), (SELECT vsum(CASE WHEN o.schd NOT LIKE '5%' AND o.schd "
            u"NOT LIKE '017%' AND o.schd NOT LIKE '018%' AND o.schk NOT LIKE '017%' AND o.schk "
            u"NOT LIKE '018%' THEN o.sumop END) FROM operab o WHERE o.counter = d.counter), "
            u"f.kspad, f.kodad, f.kspak, f.kodak, h.im_comp, h.rec_insert, h.rec_update FROM "
            u"documents d LEFT JOIN operab f ON f.id = (SELECT min(x.id) FROM operab x WHERE "
            u"x.counter = d.counter) LEFT JOIN documents_dop h ON h.c_tab = (SELECT min(x.c_tab) "
            u"FROM documents_dop x WHERE x.counter = d.counter) ORDER BY d.counter");
        for (auto r : rows.value_or(db::Rows{})) {
            QStringList values;
            for (int i = 0; i < 12; ++i) {
                values << (r[i].isNull() ? QStringLiteral("-") : r[i].text());
            }
            out += values.join(u'|').toStdString() + '\n';
        }
        return out;
    };
    // rowOfTwo guards against the two readings being wrong in the same way: where it is given, the
    // row of document 2 must match a text worked out by hand.
    struct Change {
        const char* what;
        const char* sql;
        const char* rowOfTwo;  // what the second document's row then holds; empty: not checked
    };
    // Amounts are chosen to betray inexact sums. 0.1 - 0.1 must be 0 and not null, three times 0.1
    // must be 0.3, and adding 1000000000000.01 gives 1000000000000.31; taking 1000000000000 away
    // again leaves 0.31. Key 10 comes before 50, so its codes replace 03 and A until that row is
    // deleted.
    const Change changes[] = {
        {"amounts that sum to nothing",
         "INSERT INTO operab (id, counter, schd, schk, kspad, kodad, sumop) VALUES "
         "(50, 2, '201', '401', '03', 'A', 0.1), (51, 2, '201', '401', '04', 'B', -0.1)",
         "2|2024-02-11|2|0|0|03|A|||-|-|-\n"},
        {"kopecks added one by one",
         "INSERT INTO operab (id, counter, schd, schk, sumop) VALUES (52, 2, '201', '401', 0.1), "
         "(53, 2, '201', '401', 0.1), (54, 2, '201', '401', 0.1)",
         "2|2024-02-11|2|0.3|0.3|03|A|||-|-|-\n"},
        {"an operation of a left-out account only",
         "INSERT INTO operab (id, counter, schd, schk, sumop) VALUES (55, 3, '501 13', '502', 7)",
         ""},
        {"then one that is counted",
         "INSERT INTO operab (id, counter, schd, schk, sumop) VALUES (56, 3, '201', '018 10', 8), "
         "(57, 3, '201', '401', 9.99)",
         ""},
        {"an operation written with a key before the first",
         "INSERT INTO operab (id, counter, schd, schk, kspad, kodad, kspak, kodak, sumop) VALUES "
         "(10, 2, '201', '401', '08', 'C', '03', 'D', 1000000000000.01)",
         "2|2024-02-11|2|1000000000000.31|1000000000000.31|08|C|03|D|-|-|-\n"},
        {"an operation written after the first",
         "INSERT INTO operab (id, counter, schd, schk, kspad, kodad, sumop) VALUES "
         "(60, 2, '201', '401', '10', 'E', -1000000000000)",
         "2|2024-02-11|2|0.31|0.31|08|C|03|D|-|-|-\n"},
        {"an operation of no document", "INSERT INTO operab (counter, sumop) VALUES (99, 5)", ""},
        {"operations copied into another document",
         "INSERT INTO operab (counter, schd, schk, kspad, kodad, sumop) SELECT 1, schd, schk, "
         "kspad, kodad, sumop FROM operab WHERE counter = 2 ORDER BY id",
         ""},
        {"the first operation deleted while others remain", "DELETE FROM operab WHERE id = 10",
         "2|2024-02-11|2|-999999999999.7|-999999999999.7|03|A|||-|-|-\n"},
        {"an operation moved to another document and back",
         "UPDATE operab SET counter = 3 WHERE id = 60; UPDATE operab SET counter = 2 WHERE id = "
         "60",
         "2|2024-02-11|2|-999999999999.7|-999999999999.7|03|A|||-|-|-\n"},
        {"every amount of a document changed at once",
         "UPDATE operab SET sumop = sumop + 0.01 WHERE counter = 2 AND id <> 60", ""},
        {"a history row written",
         "INSERT INTO documents_dop (c_tab, counter, im_comp, rec_insert) "
         "VALUES (20, 2, 'WS-2', 'made')",
         ""},
        {"a history row written after the first",
         "INSERT INTO documents_dop (c_tab, counter, im_comp, rec_insert) VALUES (21, 2, 'WS-3', "
         "'again')",
         ""},
        {"a history row written with a key before the first",
         "INSERT INTO documents_dop (c_tab, counter, im_comp, rec_insert, rec_update) VALUES (5, "
         "2, 'WS-1', 'first', 'then')",
         ""},
        {"a document written with its own key",
         "UPDATE documents SET numdok = '2a', datdok = '2024-02-01' WHERE counter = 2",
         "2|2024-02-01|2a|-999999999999.65|-999999999999.65|03|A|||WS-1|first|then\n"},
        {"a document written anew in its own place",
         "INSERT OR REPLACE INTO documents (counter, c_org, datdok, koddok, numdok) VALUES "
         "(2, 3, '2024-04-01', '01', 'R')",
         "2|2024-04-01|R|-999999999999.65|-999999999999.65|03|A|||WS-1|first|then\n"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // execScript is used because one of the changes consists of two statements, a move to
        // another document and the move back.
        ASSERT_TRUE(db->execScript(QString::fromUtf8(c.sql)));
        EXPECT_EQ(listing(), counted());
        // An empty text means that only the comparison with the counted rows applies to this
        // change.
        if (*c.rowOfTwo != '\0') {
            auto two = db->query(
                u"SELECT counter, datdok, numdok, sumdok, sumdok_no500, kspad, kodad, kspak, "
                u"kodak, im_comp, rec_insert, rec_update FROM documents_journal WHERE counter = 2");
            // Exactly one row must be there: a rule that inserted a second row for the document,
            // or removed the only one, is caught before the values are read.
            ASSERT_TRUE(two && two->size() == 1);
            QStringList values;
            for (int i = 0; i < 12; ++i) {
                values << ((*two)[0][i].isNull() ? QStringLiteral("-") : (*two)[0][i].text());
            }
            EXPECT_EQ(values.join(u'|').toStdString() + '\n', c.rowOfTwo);
        }
    }
    EXPECT_FALSE(error.GetFlag());
}

// A pair of accounts is one row in its year. An earlier database may hold it twice: the first
// row stays (the one that lookups took), the others go, and the start says how many.
// The postings of a database of the build before their document keys came take their
// documents' organisation and date at the upgrade, and keep them through every later write of
// either table; a posting whose document is gone holds none.
TEST_F(StartCheck, PostingsCarryTheirDocumentsOrganisationAndDate) {
    // columns of a build names what it lacked, as "table.column". Searching from the back finds
    // the most recent build without doc_c_org, the one from which the upgrade has to add it.
    const auto builds = test::earlierBuilds();
    // The last build without the keys.
    const auto withoutKeys = std::find_if(builds.rbegin(), builds.rend(), [](const auto& b) {
        return b.columns.count(QStringLiteral("operab.doc_c_org")) > 0;
    });
    ASSERT_NE(withoutKeys, builds.rend());
    ASSERT_TRUE(test::makeEarlierBuild(*db, *withoutKeys));
    // Confirms the starting point: with the column already there, the test would pass without the
    // upgrade having done anything.
    ASSERT_FALSE(db->columnsOf(QStringLiteral("operab")).contains(u"doc_c_org"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO documents (counter, c_org, datdok, numdok) VALUES "
                 u"(1, 3, '2024-02-10', '1'), (2, 4, '2024-03-05', '2')"));
    // The last posting refers to document 9, which does not exist yet, so its keys must stay null
    // until that document is written.
    ASSERT_TRUE(db->exec(
        u"INSERT INTO operab (counter, schd, schk, sumop, vidb) VALUES "
        u"(1, '201 11 510', '401 10 172', 10, '2'), (1, '302 11 830', '201 11 510', 20, '2'), "
        u"(2, '201 11 510', '401 10 172', 30, '2'), (9, '201 11 510', '401 10 172', 40, '2')"));
    ASSERT_TRUE(run());
    // Each posting gives "counter:organisation:date", with none for a null. The order by id keeps
    // a posting in its place even when it moves to another document.
    auto keys = [&] {
        std::string out;
        auto rows = db->query(
            u"SELECT counter, coalesce(doc_c_org, 'none'), coalesce(doc_datdok, 'none') FROM "
            u"operab ORDER BY id");
        for (auto r : *rows) {
            out += QStringLiteral("%1:%2:%3 ")
                       .arg(r[0].text(), r[1].text(), r[2].text())
                       .toStdString();
        }
        return out;
    };
    EXPECT_EQ(keys(), "1:3:2024-02-10 1:3:2024-02-10 2:4:2024-03-05 9:none:none ");
    // The sums of an organisation's period come from the account index alone.
    const QStringList plan =
        test::queryPlan(*db,
                        QStringLiteral("SELECT vsum(o.sumop) FROM operab o WHERE o.schd = ? AND "
                                       "o.vidb = ? AND o.doc_c_org = ? "
                                       "AND o.doc_datdok >= ? AND o.doc_datdok < ?"),
                        {"201 11 510", "2", 3, QDate(2024, 1, 1), QDate(2024, 4, 1)});
    // The equal conditions come first in the index and the date range last, so one stretch of it
    // answers the query, and sumop is stored there too. SQLite prints > and < in a plan for
    // inclusive bounds as well.
    EXPECT_EQ(plan, QStringList({"SEARCH o USING COVERING INDEX operab_schd (schd=? AND vidb=? "
                                 "AND doc_c_org=? AND doc_datdok>? AND doc_datdok<?)"}));

    struct Change {
        const char* what;
        const char* sql;
        const char* expected;
    };
    // Each expected text describes the state after that change and those before it. A posting
    // cannot hold keys of its own: 8 and 2020-01-01 written for document 2 turn back into 5 and
    // 2024-03-05. When a document goes or takes another number, its postings fall back to none.
    const Change changes[] = {
        {"a document re-dated", "UPDATE documents SET datdok = '2024-02-11' WHERE counter = 1",
         "1:3:2024-02-11 1:3:2024-02-11 2:4:2024-03-05 9:none:none "},
        {"a document moved to another organisation",
         "UPDATE documents SET c_org = 5 WHERE counter = 2",
         "1:3:2024-02-11 1:3:2024-02-11 2:5:2024-03-05 9:none:none "},
        {"a posting written with other keys than its document's",
         "UPDATE operab SET doc_c_org = 8, doc_datdok = '2020-01-01' WHERE counter = 2",
         "1:3:2024-02-11 1:3:2024-02-11 2:5:2024-03-05 9:none:none "},
        {"a posting moved to another document", "UPDATE operab SET counter = 2 WHERE sumop = 20",
         "1:3:2024-02-11 2:5:2024-03-05 2:5:2024-03-05 9:none:none "},
        {"the document of a lone posting written after it",
         "INSERT INTO documents (counter, c_org, datdok) VALUES (9, 6, '2024-05-01')",
         "1:3:2024-02-11 2:5:2024-03-05 2:5:2024-03-05 9:6:2024-05-01 "},
        {"a document renumbered", "UPDATE documents SET counter = 10 WHERE counter = 9",
         "1:3:2024-02-11 2:5:2024-03-05 2:5:2024-03-05 9:none:none "},
        {"a document deleted before its postings", "DELETE FROM documents WHERE counter = 1",
         "1:none:none 2:5:2024-03-05 2:5:2024-03-05 9:none:none "},
        {"a posting written with keys of its own",
         "INSERT INTO operab (counter, schd, sumop, doc_c_org, doc_datdok) VALUES "
         "(2, '201 11 510', 50, 1, '2000-01-01')",
         "1:none:none 2:5:2024-03-05 2:5:2024-03-05 9:none:none 2:5:2024-03-05 "},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(QString::fromUtf8(c.sql)));
        EXPECT_EQ(keys(), c.expected);
    }
    // A second start finds the rules as they are and leaves them.
    const auto before =
        db->scalar(u"SELECT group_concat(sql, ';') FROM sqlite_master WHERE type = 'trigger'");
    // The texts of the triggers are compared before and after, so a start that dropped them and
    // made them in another form would be noticed.
    ASSERT_TRUE(run());
    EXPECT_EQ(db->scalar(u"SELECT group_concat(sql, ';') FROM sqlite_master WHERE type = "
                         u"'trigger'")
                  ->text(),
              before->text());
    EXPECT_FALSE(error.GetFlag());
}

// A database whose account indexes end at the amount, as the build before this one made them,
// gets them with the other account and the classification, its postings kept; the listing of an
// account's postings then reads the index alone.
TEST_F(StartCheck, TheAccountIndexesOfTheBuildBeforeGainTheListedColumns) {
    // A complete database is made first and then set back in one respect, so the indexes are the
    // only thing the second run has to correct.
    ASSERT_TRUE(run());
    ASSERT_TRUE(
        db->exec(u"INSERT INTO documents (counter, c_org, datdok) VALUES (1, 3, "
                 u"'2024-02-10')"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO operab (counter, schd, schk, sumop, vidb) VALUES "
                 u"(1, '201 11 510', '401 10 172', 10, '2')"));
    // The indexes are made again under their own names but end at sumop. The run therefore has to
    // compare the columns of an index, since its presence alone says nothing.
    for (const char* side : {"schd", "schk"}) {
        ASSERT_TRUE(db->exec(QStringLiteral("DROP INDEX operab_%1").arg(QLatin1String(side))));
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE INDEX operab_%1 ON operab (%1, vidb, "
                                            "doc_c_org, doc_datdok, counter, sumop)")
                                 .arg(QLatin1String(side))));
    }
    ASSERT_TRUE(run());
    const db::TableDef* operab = shell::schema::catalog().find(QStringLiteral("operab"));
    ASSERT_TRUE(operab);
    // The check covers each index that the catalog gives the table, not just the two replaced
    // ones, and compares the columns in their order.
    for (const auto& ix : operab->indexes) {
        const auto held = db->scalar(
            u"SELECT group_concat(name, ', ') FROM (SELECT name FROM pragma_index_info(?) ORDER "
            u"BY seqno)",
            {ix.name});
        EXPECT_EQ(held->text(), ix.columns.join(QStringLiteral(", "))) << ix.name.toStdString();
    }
    const QStringList plan = test::queryPlan(
        *db,
        QStringLiteral(
            "SELECT o.id, o.counter, o.vidb, o.schd, o.schk, o.sumop, o.podrazd, "
            "o.razdel, o.stat, o.cstat, o.vrash, o.statadm FROM operab o WHERE o.schd = ? "
            "AND o.vidb = ? AND o.doc_c_org = ? AND o.doc_datdok >= ? AND "
            "o.doc_datdok <= ?"),
        {"201 11 510", "2", 3, QDate(2024, 1, 1), QDate(2024, 12, 31)});
    // id needs no column in the index, because it is the row's own key and SQLite stores that in
    // each index entry. The other listed columns must be there, or the plan would lose the word
    // COVERING.
    EXPECT_EQ(plan, QStringList({"SEARCH o USING COVERING INDEX operab_schd (schd=? AND vidb=? "
                                 "AND doc_c_org=? AND doc_datdok>? AND doc_datdok<?)"}));
    EXPECT_EQ(db->scalar(u"SELECT sumop FROM operab WHERE counter = 1")->money(),
              Money::fromWhole(10));
    EXPECT_FALSE(error.GetFlag());
}

// Each month's turnovers as the database keeps them, and as the postings give them, over
// every column the months are kept by, a row a line.
const char* const kTurnoverColumns =
    "schd, schk, vidb, kspad, kodad, kspak, kodak, kodandopd, kodandopk, statadm, razdel, cstat, "
    "vrash, stat, podrazd, koran, koran2, koran3, statan, statan2, statan3, statdop";

// moneyColumn names the column whose amounts are to be written as whole units, so that they
// compare with the integers in kop; -1 means that there is none. Values are separated by "|" and
// each row ends with a newline.
std::string textOf(const db::Rows& rows, int moneyColumn) {
    std::string out;
    for (auto r : rows) {
        for (int i = 0; i < int(rows.columns.size()); ++i) {
            const QString v =
                i == moneyColumn ? QString::number(r[i].money().units()) : r[i].text();
            out += v.toStdString() + (i + 1 < int(rows.columns.size()) ? "|" : "\n");
        }
    }
    return out;
}

// kop is stored as an integer already, so no column needs converting. The columns and their order
// must match those of summedTurnovers, because the two results are compared as text.
std::string keptTurnovers(db::Database& db) {
    const auto rows = db.query(QStringLiteral("SELECT doc_c_org, month, %1, id_means, kop, n FROM "
                                              "operab_months ORDER BY doc_c_org, month, %1, "
                                              "id_means")
                                   .arg(QLatin1String(kTurnoverColumns)));
    return rows ? textOf(*rows, -1) : "no rows";
}

// Cutting the date to seven characters and adding -01 puts 2024-02-25 into the month 2024-02-01. A
// null id_means counts as 0, as the stored months have it, and postings without a document are
// left out. The sum stands second from the end, before the count.
std::string summedTurnovers(db::Database& db) {
    const auto rows = db.query(
        QStringLiteral("SELECT doc_c_org, substr(doc_datdok, 1, 7) || '-01' AS m, %1, "
                       "ifnull(id_means, 0) AS means, vsum(sumop), count(*) FROM operab WHERE "
                       "doc_c_org IS NOT NULL GROUP BY doc_c_org, m, %1, means ORDER BY "
                       "doc_c_org, m, %1, means")
            .arg(QLatin1String(kTurnoverColumns)));
    return rows ? textOf(*rows, int(rows->columns.size()) - 2) : "no rows";
}

// The turnovers by month of a database of the build before them are summed at the upgrade,
// and stay the sums of the postings through every later write of a posting or a document.
TEST_F(StartCheck, MonthlyTurnoversStayTheSumsOfThePostings) {
    const auto build = lastBuildWithout("operab_months");
    ASSERT_TRUE(build);
    ASSERT_TRUE(test::makeEarlierBuild(*db, *build));
    // The table must be missing, or the run would find months already there and the summing at the
    // upgrade would not be tested.
    ASSERT_FALSE(db->tableExists(QStringLiteral("operab_months")));
    // That build kept the postings' document keys by its rules.
    for (const auto& rule : schema::catalog().find(u"operab")->triggers) {
        ASSERT_TRUE(db->exec(rule.sql));
    }
    // The documents come before the operations so that the rules just created can find the
    // organisation and date for each posting as it is written.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO documents (counter, c_org, datdok, numdok) VALUES "
                 u"(1, 3, '2024-02-10', '1'), (2, 3, '2024-02-25', '2'), "
                 u"(3, 4, '2024-03-05', '3')"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO operab (counter, schd, schk, sumop, vidb, kodad) VALUES "
                 u"(1, '201 11 510', '401 10 172', 10.01, '2', ''), "
                 u"(2, '201 11 510', '401 10 172', 0.02, '2', ''), "
                 u"(2, '302 11 830', '201 11 510', 20, '2', 'a1'), "
                 u"(3, '201 11 510', '401 10 172', 30, '2', ''), "
                 u"(9, '201 11 510', '401 10 172', 40, '2', '')"));
    ASSERT_TRUE(run());
    // The two lambdas shorten the repeated comparison; each call reads the database again.
    auto kept = [&] { return keptTurnovers(*db); };
    auto summed = [&] { return summedTurnovers(*db); };
    // February of organisation 3 holds two accounts' sums; the posting without a document
    // counts nowhere.
    EXPECT_EQ(db->scalar(u"SELECT group_concat(doc_c_org || ' ' || month || ' ' || schd || ' ' "
                         u"|| kop || ' ' || n, '; ') FROM (SELECT * FROM operab_months ORDER BY "
                         u"doc_c_org, month, schd)")
                  ->text(),
              u"3 2024-02-01 201 11 510 1003 2; 3 2024-02-01 302 11 830 2000 1; "
              u"4 2024-03-01 201 11 510 3000 1");
    // The literal text above pins the first state: 10.01 + 0.02 is kept as 1003 with 2 postings.
    // From here on the comparison with the postings is enough.
    EXPECT_EQ(kept(), summed());

    // The changes run one after another and rely on that: the posting of 5 becomes 11.5, then 12.5
    // when 1 is added to each amount, and is found by that value when it is deleted. They touch
    // amounts, accounts, analytics, documents and keys, and the last one writes values that do not
    // change.
    const char* const changes[] = {
        "INSERT INTO operab (counter, schd, schk, sumop, vidb) VALUES "
        "(1, '201 11 510', '401 10 172', 5, '2')",
        "INSERT INTO operab (counter, schd, schk, sumop, vidb, doc_c_org, doc_datdok) VALUES "
        "(3, '201 11 510', '401 10 172', 7, '2', 8, '2000-01-01')",
        "UPDATE operab SET sumop = 11.5 WHERE counter = 1 AND sumop = 5",
        "UPDATE operab SET schd = '201 11 610' WHERE counter = 2 AND sumop = 0.02",
        "UPDATE operab SET kodad = 'b2', cstat = '0210070590' WHERE schd = '302 11 830'",
        "UPDATE operab SET sumop = sumop + 1",
        "UPDATE operab SET counter = 3 WHERE counter = 2 AND schd = '302 11 830'",
        "UPDATE documents SET datdok = '2024-04-01' WHERE counter = 1",
        "UPDATE documents SET c_org = 5 WHERE counter = 3",
        "INSERT INTO documents (counter, c_org, datdok) VALUES (9, 6, '2024-05-01')",
        "UPDATE documents SET counter = 10 WHERE counter = 9",
        "DELETE FROM documents WHERE counter = 2",
        "DELETE FROM operab WHERE counter = 1 AND sumop = 12.5",
        "DELETE FROM operab WHERE counter = 3",
        "UPDATE operab SET vidb = '2' WHERE vidb = '2'",
    };
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(db->exec(QString::fromUtf8(change)));
        EXPECT_EQ(kept(), summed());
        // A month's row has to go with its last posting. One left behind with a count of 0, or
        // taken below it, would mean that a posting was subtracted wrongly.
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM operab_months WHERE n <= 0")->integer(), 0);
    }
    // A second start finds the turnovers as they are and leaves them.
    const std::string before = kept();
    // The months already agree with the postings, and a repeated start must neither add them a
    // second time nor lose any.
    ASSERT_TRUE(run());
    EXPECT_EQ(kept(), before);
    EXPECT_FALSE(error.GetFlag());
}

// The build that kept the months by fewer columns: its months gain the analytic columns and
// a key over them, and are summed again, since each of its rows may hold postings that differ
// there; postings that differ only by an analytic column or by an empty type of means keep
// rows of their own, and later writes keep them so.
TEST_F(StartCheck, MonthsKeptByFewerColumnsAreSummedAgainByTheAnalytics) {
    const auto builds = test::earlierBuilds();
    ASSERT_FALSE(builds.empty());
    const auto& build = builds.back();
    // Makes sure that the chosen build is one whose months lacked the analytic columns, since it
    // is simply taken as the last in the list.
    ASSERT_TRUE(build.columns.count(QStringLiteral("operab_months.koran")));
    ASSERT_TRUE(test::makeEarlierBuild(*db, build));
    ASSERT_TRUE(db->tableExists(QStringLiteral("operab_months")));
    // The key is given in its narrower form. Under it, two rows that differ only in koran could
    // not stand side by side, so the run has to replace the key before it sums the months again.
    ASSERT_TRUE(
        db->exec(u"CREATE UNIQUE INDEX operab_months_key ON operab_months (schd, schk, vidb, "
                 u"doc_c_org, month, kspad, kodad, kspak, kodak, kodandopd, kodandopk, statadm, "
                 u"razdel, cstat, vrash, stat)"));
    for (const auto& rule : schema::catalog().find(u"operab")->triggers) {
        ASSERT_TRUE(db->exec(rule.sql));
    }
    ASSERT_TRUE(
        db->exec(u"INSERT INTO documents (counter, c_org, datdok, numdok) VALUES "
                 u"(1, 3, '2024-02-10', '1'), (2, 3, '2024-02-25', '2')"));
    // Five postings agree in each column that the older months were kept by. They differ only in
    // koran, statan and id_means, including a null beside a 7.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO operab (counter, schd, schk, sumop, vidb, koran, statan, "
                 u"id_means) VALUES "
                 u"(1, '205 21 561', '401 10 121', 10, '2', 'A', '', NULL), "
                 u"(1, '205 21 561', '401 10 121', 20, '2', 'B', '', NULL), "
                 u"(2, '205 21 561', '401 10 121', 30, '2', 'B', '', NULL), "
                 u"(2, '205 21 561', '401 10 121', 40, '2', 'B', 's1', 7), "
                 u"(2, '205 21 561', '401 10 121', 50, '2', 'B', 's1', NULL)"));
    // What that build's rules had summed, by its columns alone.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO operab_months (doc_c_org, month, schd, schk, vidb, kop, n) VALUES "
                 u"(3, '2024-02-01', '205 21 561', '401 10 121', '2', 15000, 5)"));
    ASSERT_TRUE(run());
    // The one row of 15000 splits into four that add up to the same: 1000 for A, 20 + 30 = 5000
    // for B, and under s1 5000 without a type of means and 4000 with type 7.
    EXPECT_EQ(db->scalar(u"SELECT group_concat(koran || '/' || statan || '/' || id_means || ' ' "
                         u"|| kop || ' ' || n, '; ') FROM (SELECT * FROM operab_months ORDER BY "
                         u"koran, statan, id_means)")
                  ->text(),
              u"A//0 1000 1; B//0 5000 2; B/s1/0 5000 1; B/s1/7 4000 1");
    EXPECT_EQ(keptTurnovers(*db), summedTurnovers(*db));
    // Each write moves a posting between rows that differ only by the added columns, which the
    // older key could not tell apart. The null and the 0 of id_means must end in the same row, in
    // both directions.
    const char* const changes[] = {
        "UPDATE operab SET koran = 'A' WHERE sumop = 20",
        "UPDATE operab SET id_means = 7 WHERE sumop = 50",
        "UPDATE operab SET id_means = NULL WHERE sumop = 40",
        "UPDATE operab SET podrazd = '01', statdop = 'x', koran3 = 'k' WHERE sumop = 30",
        "DELETE FROM operab WHERE id_means IS NULL",
    };
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(db->exec(QString::fromUtf8(change)));
        // Compared after each change, so the failure names the write that went wrong through
        // SCOPED_TRACE.
        EXPECT_EQ(keptTurnovers(*db), summedTurnovers(*db));
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM operab_months WHERE n <= 0")->integer(), 0);
    }
    const std::string before = keptTurnovers(*db);
    ASSERT_TRUE(run());
    EXPECT_EQ(keptTurnovers(*db), before);
    EXPECT_FALSE(error.GetFlag());
}

TEST_F(StartCheck, RepeatedPairsOfAYearAreRemovedKeepingTheFirstAndCounted) {
    olderEdition();
    // The catalog's index would refuse the repeated rows, so it is replaced by one of the same
    // name that is not unique. The run has to notice that difference as well.
    ASSERT_TRUE(db->exec(u"DROP INDEX IF EXISTS korschb_year_pair"));
    ASSERT_TRUE(db->exec(u"CREATE INDEX korschb_year_pair ON korschb (fl_year, schd, schk)"));
    // Rows 2 and 4 repeat row 1, and row 6 repeats row 5 because a trailing blank does not make a
    // difference to the comparison. Row 3 is in another year and stays. That makes the 3 removals
    // named in the message.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO korschb (c_tab, fl_year, schd, schk, im) VALUES "
                 u"(1, 2024, '101 12', '302 26', 'first'), (2, 2024, '101 12', '302 26', "
                 u"'second'), (3, 2025, '101 12', '302 26', 'another year'), "
                 u"(4, 2024, '101 12', '302 26', 'third'), (5, 2024, '201 11', '401 10', "
                 u"'alone'), (6, 2024, '201 11', '401 10 ', 'trailing blank')"));
    test::ScriptedAnswers answers;
    answers.expect(
        "При обновлении базы данных из таблицы korschb удалены повторяющиеся записи: 3. Из "
        "каждой группы повторов оставлена первая запись.");
    ASSERT_TRUE(run());
    // One message for the table, whatever the number of groups in which repeats were found.
    EXPECT_EQ(answers.shown().size(), 1u);
    // The delivered pairs that the start adds come after the rows of the test.
    EXPECT_EQ(db->scalar(u"SELECT group_concat(im, ', ') FROM (SELECT im FROM korschb WHERE "
                         u"c_tab <= 6 ORDER BY c_tab)")
                  ->text(),
              u"first, another year, alone");
    // The layout comparison used elsewhere does not see uniqueness, so it is asked for here
    // directly.
    EXPECT_EQ(db->scalar(u"SELECT \"unique\" FROM pragma_index_list('korschb') WHERE name = "
                         u"'korschb_year_pair'")
                  ->integer(),
              1);
    // The removal is noted in the log as well as shown, so the user can still look it up after
    // closing the message.
    EXPECT_TRUE(errlog().contains("korschb")) << errlog().toStdString();
    // The pair cannot come twice again, and a later start has nothing to remove.
    EXPECT_FALSE(
        db->exec(u"INSERT INTO korschb (fl_year, schd, schk) VALUES "
                 u"(2024, '101 12', '302 26')"));
    // With the index unique, no repeats can exist, so this start shows nothing and the number of
    // messages stays at 1.
    ASSERT_TRUE(run());
    EXPECT_EQ(answers.shown().size(), 1u);
}

// The Treasury offices and the values per account of an older build held a key twice when two
// workstations saved it at once: the first row of each key stays, and the key is unique after.
TEST_F(StartCheck, TheTreasuryRowsOfOneKeyAreFoldedIntoTheirFirst) {
    olderEdition();
    // The script can create both tables because olderEdition leaves them out. They carry no unique
    // key, so the repeated rows below can be written.
    ASSERT_TRUE(db->execScript(uR"(
        CREATE TABLE FL_TOFK ("KOD_TOFK_PAY" VARCHAR(4) NOT NULL DEFAULT '',
            "INN_OK_PAY" VARCHAR(12) NOT NULL DEFAULT '', "NM_OK_PAY" VARCHAR(254) NOT NULL
            DEFAULT '', "NAME_BUDG" VARCHAR(254) NOT NULL DEFAULT '');
        CREATE TABLE FL_TOFK_RSCH ("Rsch" VARCHAR(20) NOT NULL DEFAULT '', "ID_Org" INTEGER NOT
            NULL DEFAULT 0, "KOD_TOFK_PAY" VARCHAR(4) NOT NULL DEFAULT '', "VneBud" INTEGER NOT
            NULL DEFAULT 0, "NameBud" VARCHAR(255) NOT NULL DEFAULT '', "KodPPP" VARCHAR(3) NOT
            NULL DEFAULT '');
        CREATE INDEX FL_TOFK_RSCH_rsch ON FL_TOFK_RSCH (Rsch, ID_Org);
    )"));
    ASSERT_TRUE(db->exec(
        u"INSERT INTO FL_TOFK (KOD_TOFK_PAY, NAME_BUDG) VALUES ('4600', 'first'), "
        u"('4600', 'second'), ('4700', 'alone')"));
    // Here the key is the account together with the organisation. The two rows of organisation 5
    // repeat each other, while the row of organisation 6 has the same account but is a key of its
    // own.
    ASSERT_TRUE(db->exec(
        u"INSERT INTO FL_TOFK_RSCH (Rsch, ID_Org, KodPPP) VALUES ('03123456789', 5, '074'), "
        u"('03123456789', 5, '075'), ('03123456789', 6, '076')"));
    test::ScriptedAnswers answers;
    // Each table reports its own removals, so two messages are expected, in the order in which the
    // tables are handled.
    answers.expect("из таблицы FL_TOFK удалены повторяющиеся записи: 1.")
        .expect("из таблицы FL_TOFK_RSCH удалены повторяющиеся записи: 1.");
    ASSERT_TRUE(run());
    EXPECT_EQ(db->scalar(u"SELECT group_concat(NAME_BUDG, ', ') FROM FL_TOFK")->text(),
              u"first, alone");
    // 074 came first for organisation 5 and is kept; 075 is dropped, and with it the value that
    // differed. Nothing is merged between the repeated rows.
    EXPECT_EQ(db->scalar(u"SELECT group_concat(KodPPP, ', ') FROM FL_TOFK_RSCH")->text(),
              u"074, 076");
    // 4700 was there once before the upgrade, so a second row must now be refused by the unique
    // index.
    EXPECT_FALSE(db->exec(u"INSERT INTO FL_TOFK (KOD_TOFK_PAY) VALUES ('4700')"));
    // The office's budget name is as long as the dialog's.
    EXPECT_EQ(db->scalar(u"SELECT type FROM pragma_table_info('FL_TOFK') WHERE name = 'NAME_BUDG'")
                  ->text(),
              u"VARCHAR(255)");
}

TEST_F(StartCheck, AnOlderParentalFeeDatabaseGainsItsSheetsAndExactCoefficients) {
    olderEdition();
    // The accrual lines as delivered: coefficients of two decimals, no index.
    ASSERT_TRUE(db->execScript(uR"(
        DROP TABLE RP_NachislList;
        CREATE TABLE RP_NachislList ("ID" INTEGER PRIMARY KEY AUTOINCREMENT,
            "ID_Nachisl" INTEGER NOT NULL DEFAULT 0, "ID_Dety" INTEGER NOT NULL DEFAULT 0,
            "Kof" DOUBLE(15,2) NOT NULL DEFAULT 0, "Day" INTEGER NOT NULL DEFAULT 0,
            "Clock" DOUBLE(15,2) NOT NULL DEFAULT 0, "Summa" DOUBLE(15,2) NOT NULL DEFAULT 0,
            "DateKor" TEXT NOT NULL DEFAULT '', "ID_Comment" INTEGER NOT NULL DEFAULT 0,
            "ID_Kor" INTEGER NOT NULL DEFAULT 0, "tmp_id" INTEGER NOT NULL DEFAULT 0);
        INSERT INTO RP_NachislList (ID, ID_Nachisl, Kof, Summa) VALUES (4, 2, 0.5, 100);
    )"));
    // The attendance and tariff tables must be missing at first, so that finding them below shows
    // the run made them.
    ASSERT_FALSE(db->tableExists("RP_Posech"));
    ASSERT_TRUE(run());
    for (const char* t : {"RP_Posech", "RP_PosechList", "RP_Tarif"}) {
        EXPECT_TRUE(db->tableExists(t)) << t;
    }
    // layoutOf gives names in lower case, which is why the pairs below are written so although the
    // tables use capitals.
    const auto layout = layoutOf(*db);
    for (const auto& [table, index] : std::vector<std::pair<std::string, std::string>>{
             {"rp_nachisllist", "index rp_nachisllist_nachisl"},
             {"rp_nachisllist", "index rp_nachisllist_dety"},
             {"rp_viplatelist", "index rp_viplatelist_deti"},
             {"rp_viplatelist", "index rp_viplatelist_bank"},
             {"rp_deti", "index rp_deti_sch"},
             {"rp_uchet", "index rp_uchet_deti"},
             {"rp_uchet", "index rp_uchet_grup"},
             {"rp_nachisl", "index rp_nachisl_grup_date"},
             {"rp_posech", "index rp_posech_grup_date"}}) {
        // Only the presence of the index is tested. at() throws if the table itself is missing,
        // which fails the test as well.
        EXPECT_TRUE(layout.at(table).count(index)) << table << " " << index;
    }
    for (const auto& c : storedColumns(*db, "RP_NachislList")) {
        if (c.name == u"Kof") {
            EXPECT_EQ(c.decimals(), 4);
        }
    }
    // The line kept, and a coefficient of a third read back whole.
    db->setCatalog(&schema::catalog());
    // With two decimals 0.3333 would come back as 0.33. The older 0.5 reads the same before and
    // after the change of scale.
    ASSERT_TRUE(db->insert(u"RP_NachislList", {{"ID_Nachisl", 2}, {"Kof", 0.3333}}));
    EXPECT_EQ(db->scalar(u"SELECT group_concat(Kof, '/') FROM (SELECT Kof FROM RP_NachislList "
                         u"ORDER BY ID)")
                  ->text(),
              u"0.5/0.3333");
    EXPECT_EQ(db->scalar(u"SELECT Summa FROM RP_NachislList WHERE ID = 4")->integer(), 100);
    EXPECT_TRUE(errlog().isEmpty()) << errlog().toStdString();
}

TEST_F(StartCheck, AFailingStepLeavesATraceAndTheRunGoesOn) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE documents (counter INTEGER PRIMARY KEY)"));
    // Invoice lines without a price: the line sums cannot be computed.
    ASSERT_TRUE(db->exec(u"CREATE TABLE table_viddok_sfak_mat (counter INTEGER, kolm REAL)"));
    // The row is needed for the step to have a sum to compute; the table has kolm but no cena, so
    // the computation fails.
    ASSERT_TRUE(db->exec(u"INSERT INTO table_viddok_sfak_mat VALUES (1, 2)"));
    ASSERT_TRUE(db->exec(u"CREATE TABLE konfigb (c_tab INTEGER PRIMARY KEY, organ TEXT)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO konfigb VALUES (1, 'Школа')"));
    test::ScriptedAnswers nothingShown;
    // run() still returns true. The failure is kept in the error flag and the log, and no dialog
    // is scripted for it.
    ASSERT_TRUE(run());
    EXPECT_TRUE(error.GetFlag());
    EXPECT_TRUE(errlog().contains("cena")) << errlog().toStdString();
    // This value is filled by another step, so finding it shows that the failure did not end the
    // run.
    EXPECT_EQ(db->scalar(u"SELECT glavdolg FROM konfigb")->text(), u"Главный бухгалтер");
}

// A new table whose first rows cannot be written is not kept empty, which no later start
// would fill: it is made again, with its rows, once they can be written.
TEST_F(StartCheck, ANewTableWhoseFirstRowsFailComesWithThemAtALaterStart) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE documents (counter INTEGER PRIMARY KEY)"));
    // The enumeration table is made beforehand so that a trigger can be put on it before the run
    // that seeds it.
    ASSERT_TRUE(db->exec(schema::catalog().find(u"table_enumerate")->createSql()));
    // The trigger refuses group 011 alone, so other seeds are written. Being TEMP, it exists for
    // this connection and is not stored in the database.
    ASSERT_TRUE(
        db->execScript(u"CREATE TEMP TRIGGER refuse_forms BEFORE INSERT ON table_enumerate "
                       u"WHEN NEW.gr = '011' BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const QString forms = QStringLiteral("SELECT count(*) FROM table_enumerate WHERE gr = '011'");
    {
        test::ScriptedAnswers nothingShown;
        ASSERT_TRUE(run());
    }
    EXPECT_TRUE(error.GetFlag());
    EXPECT_TRUE(errlog().contains("refused")) << errlog().toStdString();
    // No part of the group may remain. A few rows left behind would make it hard for a later start
    // to tell a half-written seed from a finished one.
    EXPECT_EQ(db->scalar(forms)->integer(), 0);
    ASSERT_TRUE(db->execScript(u"DROP TRIGGER refuse_forms;"));
    // table_razdel3mui was not kept by the failed run, so the step finds it missing, creates it
    // and this time succeeds with the nine rows.
    ASSERT_TRUE(run());
    EXPECT_TRUE(db->tableExists("table_razdel3mui"));
    EXPECT_EQ(db->scalar(forms)->integer(), 9);
}

TEST_F(StartCheck, ARunThatMeetsAFailureGivesTheDatabaseBackToOtherPrograms) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE documents (counter INTEGER PRIMARY KEY)"));
    ASSERT_TRUE(db->exec(u"CREATE TABLE table_viddok_sfak_mat (counter INTEGER, kolm REAL)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO table_viddok_sfak_mat VALUES (1, 2)"));
    test::ScriptedAnswers nothingShown;
    ASSERT_TRUE(run());
    // Asserts that the failure really took place; otherwise the check of the peer would say
    // nothing about the path after an error.
    ASSERT_TRUE(error.GetFlag());
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    // db is still open here, so the peer can get in only if the run went back from exclusive to
    // shared use despite the failed step.
    EXPECT_EQ(peer.ask("open " + dir.path() + " 50"), "ok");
}

// A newer program may keep an index otherwise (not unique, so that a key repeats) and a rule
// of its own. This one, started on that database, would make both over as its catalog has
// them and drop the repeated rows: it leaves the database as it is, and its opening says why.
TEST_F(StartCheck, ADatabaseOfANewerProgramIsLeftAsItIs) {
    // A database that no program marked (an earlier build's) takes the catalog's level.
    ASSERT_EQ(schemaLevel(*db), 0);
    ASSERT_TRUE(run());
    // A run that is carried through writes the level into the database, and that is what later
    // programs compare with their own.
    EXPECT_EQ(schemaLevel(*db), kSchemaLevel);
    EXPECT_TRUE(newerDatabaseText(*db, dir.path()).isEmpty());

    ASSERT_TRUE(db->exec(u"DROP INDEX FL_TOFK_kod"));
    // In this form the index is not unique and has a second column, so two offices with the code
    // 0100 can stand side by side. An upgrade by this catalog would have to delete one of them.
    ASSERT_TRUE(db->exec(u"CREATE INDEX FL_TOFK_kod ON FL_TOFK (KOD_TOFK_PAY, INN_OK_PAY)"));
    ASSERT_TRUE(db->exec(
        u"INSERT INTO FL_TOFK (KOD_TOFK_PAY, INN_OK_PAY, NM_OK_PAY) VALUES ('0100', '1', 'A'), "
        u"('0100', '2', 'B')"));
    ASSERT_TRUE(db->exec(u"DROP TRIGGER journal_document_insert"));
    ASSERT_TRUE(db->exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaLevel + 1)));
    // Taken after all the changes that a newer program might have made, so it holds the repeated
    // rows, the other index and the missing trigger.
    const QStringList before = snapshot(*db);

    test::ScriptedAnswers nothingShown;
    // The level is one above the program's own. The refusal has to come before the first step,
    // because any of them could already remove rows.
    EXPECT_FALSE(run());
    EXPECT_EQ(snapshot(*db), before);
    // The level is kept in the database header and not in sqlite_master, so the snapshot does not
    // cover it and it is checked by itself.
    EXPECT_EQ(schemaLevel(*db), kSchemaLevel + 1);
    EXPECT_FALSE(error.GetFlag());
    EXPECT_TRUE(errlog().isEmpty()) << errlog().toStdString();
    // The refusal is not a failure, so neither the flag nor the log may speak of one, and
    // exclusive use must not be kept for the rest of the session.
    EXPECT_FALSE(db->isExclusive());
    const QString said = newerDatabaseText(*db, dir.path());
    EXPECT_TRUE(said.contains(u"более новой версией программы")) << said.toStdString();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(dir.path()))) << said.toStdString();
}

TEST_F(StartCheck, IsSkippedWithoutAWordWhileAnotherProgramHasTheDatabaseOpen) {
    test::ScriptedAnswers nothingShown;
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dir.path()), "ok");
    // The steps need the database for themselves. With a peer in it the run gives up at once and
    // leaves the work to a later start, which is why the absence of documents is checked next.
    EXPECT_FALSE(run());
    EXPECT_FALSE(db->tableExists("documents"));
    EXPECT_FALSE(error.GetFlag());
    EXPECT_TRUE(errlog().isEmpty());
    EXPECT_FALSE(db->isExclusive());
    // The database is still ours to use, shared.
    EXPECT_TRUE(db->exec(u"CREATE TEMP TABLE probe (x)"));

    // The next start finds it free.
    ASSERT_EQ(peer.ask("close"), "ok");
    // Nothing was recorded by the skipped start that could keep this one from doing the whole
    // work.
    EXPECT_TRUE(run());
    EXPECT_TRUE(db->tableExists("documents"));
    EXPECT_FALSE(db->isExclusive());
    // The database is shared again after a successful run too, while db remains open on this side.
    EXPECT_EQ(peer.ask("open " + dir.path()), "ok");
}

}  // namespace
