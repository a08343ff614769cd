/*
 * Checks that a table declared in code turns into the expected SQL and into rules for shaping
 * values, and that a catalog creates such a table in a real database. The first test compares
 * texts and needs no database; the second creates the table twice and then writes through a
 * prepared writer.
 */
#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::db;

namespace {

TEST(Catalog, DeclaresColumnsWithTheirTypesAndEmptyValues) {
    TableDef t{"viddokb",
               {col::Auto("c_tab"), col::C("koddok", 2), col::I("repeatnum"), col::B("nds", 2),
                col::D("datb"), col::T("stamp"), col::L("fl_sel"), col::M("note"),
                col::C("kbk", 20).null(), col::C("vidb", 2).byDefault("4")},
               {{"viddokb_kod", {"koddok"}, true}}};
    // The nullable kbk loses both NOT NULL and its default, while the date and stamp columns carry
    // no collation.
    EXPECT_EQ(t.createSql(),
              "CREATE TABLE IF NOT EXISTS \"viddokb\" (\"c_tab\" INTEGER PRIMARY KEY AUTOINCREMENT, "
              "\"koddok\" VARCHAR(2) COLLATE CP1251 NOT NULL DEFAULT '', \"repeatnum\" INTEGER NOT NULL DEFAULT 0, "
              "\"nds\" DOUBLE(15,2) NOT NULL DEFAULT 0, \"datb\" TEXT NOT NULL DEFAULT '', "
              "\"stamp\" TEXT NOT NULL DEFAULT '', \"fl_sel\" INTEGER NOT NULL DEFAULT 0, "
              "\"note\" TEXT COLLATE CP1251 NOT NULL DEFAULT '', \"kbk\" VARCHAR(20) COLLATE CP1251, "
              "\"vidb\" VARCHAR(2) COLLATE CP1251 NOT NULL DEFAULT '4')");
    EXPECT_EQ(t.indexSql(), QStringList({"CREATE UNIQUE INDEX IF NOT EXISTS \"viddokb_kod\" ON \"viddokb\" (\"koddok\")"}));
    EXPECT_EQ(t.column(u"KODDOK")->width, 2);
    // A null stays null in a nullable column; elsewhere it turns into the column's default, here
    // "4".
    EXPECT_EQ(t.column(u"kbk")->normalize(Value()), Value());
    EXPECT_EQ(t.column(u"vidb")->normalize(Value()), Value("4"));
    // The double 1.005 lies slightly below its decimal form, so rounding its binary value would
    // give 1.00.
    EXPECT_EQ(t.column(u"nds")->normalize(Value(1.005)), Value(1.01));
    EXPECT_EQ(t.column(u"fl_sel")->normalize(Value(7)), Value(1));
}

TEST(Catalog, CreatesWhatIsMissingAndWritesThroughPreparedWriters) {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir.path());
    Catalog catalog;
    catalog.add({"spanalb", {col::Auto("c_tab"), col::C("kodan", 2), col::C("naim", 5)}, {}});
    db->setCatalog(&catalog);
    ASSERT_TRUE(catalog.createMissing(*db));
    ASSERT_TRUE(catalog.createMissing(*db));  // a second time changes nothing
    EXPECT_TRUE(db->tableExists("SPANALB"));
    EXPECT_EQ(db->columnsOf("spanalb"), QStringList({"c_tab", "kodan", "naim"}));

    TableWriter w(*db, "spanalb", {"kodan", "naim"});
    ASSERT_TRUE(w.isValid());
    ASSERT_TRUE(w.insert({"01", "Контрагенты"}));
    EXPECT_EQ(db->lastInsertId(), 1);
    // The width of 5 counts characters and not UTF-8 bytes, so five Cyrillic letters remain.
    EXPECT_EQ(db->scalar(u"SELECT naim FROM spanalb")->text(), "Контр");
    EXPECT_FALSE(TableWriter(*db, "spanalb", {"no_such_column"}).isValid());
}

}  // namespace
