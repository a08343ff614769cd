/*
 * Checks how cls_Material prices stock and counts what is on hand, against a real database made
 * anew for each test. A test writes opening balances with opening() and movements with post(),
 * then asks through price() or onHand(). Both build a new cls_Material per call, so a change to
 * params made between two calls reaches the second one. Expected values are worked out by hand
 * from quantity and sum: opening plus receipts minus issues. The last test leaves the fixture and
 * its parameter map, and reads the settings through AdmParameters instead.
 */
#include "shell/services/cls_adm.h"
#include "shell/services/cls_material.h"
#include "shell/services/public_vars.h"
#include "shell/schema/schema.h"
#include "support/testsupport.h"

#include <QHash>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::shell;

namespace {

// Settings are looked up by name, organisation and year, so these two numbers are also part of
// keys such as "date_ostat_mat3/2024".
constexpr int kOrg = 3;
constexpr int kYear = 2024;

// Holds the database and the directory rows shared by the tests; balances and movements are left
// to each test, as their numbers decide the expected price.
class MaterialTest : public ::testing::Test {
protected:
    // The four items differ in pruch and price: FIX, with pruch "1", keeps its directory price,
    // while the others can be averaged. An ASSERT that fails inside item(), place() or person()
    // ends that helper alone; SetUp itself runs on with the test already marked as failed.
    void SetUp() override {
        db = test::freshDatabase(dir.path());
        ASSERT_TRUE(db);
        db->setCatalog(&schema::catalog());
        ASSERT_TRUE(schema::catalog().createMissing(*db));
        item("FIX", "1", 7.5);
        item("M1", "2", 9.99);
        item("M2", "2", 1);
        item("OS", "2", 1000);
        // Two storage places of the organisation; Ivanov answers for both.
        place(1, "01");
        place(2, "02");
        // The first argument is the c_tab of a place, so codes 001 and 003 belong to place 01 and
        // code 002 to place 02. One name under two codes is what the search by name needs, and
        // Петров in the same place is the one it must leave out.
        person(1, "001", "Иванов");
        person(2, "002", "Иванов");
        person(1, "003", "Петров");
    }

    void item(const char* kod, const char* pruch, double cena) {
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", kod}, {"pruch", pruch}, {"cena", cena}}));
    }
    void place(int key, const char* kod) {
        ASSERT_TRUE(db->insert(u"mestxr", {{"c_tab", key}, {"c_org", kOrg}, {"kod", kod}}));
    }
    void person(int placeKey, const char* kod, const char* im) {
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", placeKey}, {"kodmol", kod}, {"im", im}}));
    }
    // The default date is 1 January of kYear, the balance date used when no date_ostat_mat setting
    // exists. A row with another date is ignored until that setting names it.
    void opening(const char* kod, double kolm, double summ, const char* xr = "01",
                 const char* mol = "001", const char* vidb = "2", const char* sch = "105 36",
                 QDate date = QDate(kYear, 1, 1)) {
        ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", kOrg},
                                             {"datoper", date},
                                             {"kodmat", kod},
                                             {"kodxr", xr},
                                             {"kodmol", mol},
                                             {"vidb", vidb},
                                             {"sch", sch},
                                             {"kolm", kolm},
                                             {"summ", summ}}));
    }
    // In oper, "20" adds to the stock and "30" takes from it; kolm and summ are given as positive
    // numbers in both cases.
    struct Line {
        const char* oper;
        double kolm;
        double summ;
        const char* xr = "01";
        const char* mol = "001";
    };
    // One document with one operation and its material lines; returns the operation's id.
    long long post(QDate date, const char* kod, std::vector<Line> lines,
                   const char* schd = "105 36 340", const char* schk = "105 36 440",
                   const char* vidb = "2", int org = kOrg) {
        // EXPECT is used here because the ASSERT macros return without a value, which a function
        // returning long long cannot do.
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org}, {"datdok", date}, {"koddok", "01"}}));
        // Has to be read before the next insert, which replaces the last inserted id with that of
        // the operab row.
        const auto counter = static_cast<long long>(db->lastInsertId());
        EXPECT_TRUE(db->insert(
            u"operab",
            {{"counter", counter}, {"schd", schd}, {"schk", schk}, {"vidb", vidb}, {"sumop", 1}}));
        const auto id = static_cast<long long>(db->lastInsertId());
        for (const auto& l : lines) {
            EXPECT_TRUE(db->insert(u"dvimat", {{"counter", counter},
                                               {"id", id},
                                               {"oper", l.oper},
                                               {"kodmat", kod},
                                               {"kolm", l.kolm},
                                               {"summ", l.summ},
                                               {"kodxr", l.xr},
                                               {"kodmol", l.mol}}));
        }
        return id;
    }
    // A unit price is kept as a sum and the quantity it is for, and is divided only here. A price
    // of nothing must still have a quantity other than zero, since 0 / 0 would not compare equal
    // to 0.
    static double asDouble(const UnitPrice& p) { return p.sum().toStored() / p.per().toStored(); }
    // The lookup joins name, organisation, "/" and year, so a setting for all organisations and
    // years is found as "calc_cena_sred0/0". A key not in params yields the default passed by the
    // caller. The lambda holds this, so the object must not outlive the fixture.
    cls_Material material() {
        return cls_Material(
            *db, kOrg, kYear, [this](const QString& n, int org, int year, const QString& deflt) {
                return params.value(n + QString::number(org) + "/" + QString::number(year), deflt);
            });
    }
    // The end date itself is included, and a null date sets no upper limit. vidb is a db::Value so
    // that a test can pass the budget kind as text or as a number.
    double price(const char* kind, QDate end, const char* kod, db::Value vidb = "2",
                 const char* xr = "01", const char* mol = "001", long long without = 0,
                 bool lastDay = false) {
        return asDouble(
            material().CalcCenaSr(kind, false, end, kod, vidb, xr, mol, {}, without, lastDay));
    }
    // Unlike price(), this counts movements strictly before the date, and by default passes no
    // budget kind. Any column other than "kolm" gives the sum.
    double onHand(QDate date, const char* kod, const char* column, const char* account = "",
                  const char* xr = "01", const char* mol = "001", bool lastDay = false,
                  db::Value vidb = "") {
        const auto b = material().GetPrihRashOnDate(date, kod, xr, mol, account, vidb, {}, 0, lastDay);
        return QLatin1String(column) == QLatin1String("kolm") ? b.kolm.toStored()
                                                                : b.summ.toStored();
    }

    // Declared before db on purpose: members are destroyed in reverse order, so the database is
    // closed before its directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    QHash<QString, QString> params;
};

TEST_F(MaterialTest, TheDirectoryPriceForAFixedPriceItemAndForStockTakingAndReceiptLines) {
    opening("FIX", 10, 1000);
    opening("M1", 10, 100);
    // The balance alone would average 1000 / 10 = 100; the directory's 7.5 wins because of the
    // item's pruch.
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 3, 31), "FIX"), 7.5);
    // M1 would average 100 / 10 = 10, so 9.99 shows that kinds "10" and "20" take the directory
    // price even for an averaged item.
    EXPECT_DOUBLE_EQ(price("10", QDate(kYear, 3, 31), "M1"), 9.99);
    EXPECT_DOUBLE_EQ(price("20", QDate(kYear, 3, 31), "M1"), 9.99);
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 3, 31), "NONE"), 0);
}

TEST_F(MaterialTest, TheAveragePriceOfOpeningReceiptsAndIssues) {
    opening("M1", 10, 100);
    post(QDate(kYear, 2, 10), "M1", {{"20", 5, 80}}, "105 36 340", "302 34 730");
    post(QDate(kYear, 3, 1), "M1", {{"30", 3, 30}}, "401 20 272", "105 36 440");
    post(QDate(kYear, 4, 1), "M1", {{"30", 11, 1000}});  // after the end date
    // Quantity 10 + 5 - 3 = 12 and sum 100 + 80 - 30 = 150 give 12.5. With the April issue, 1 unit
    // is left against a sum of -850, and the price becomes 0 rather than negative.
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 3, 31), "M1"), 12.5);
    // Past the end date the issue takes everything and more: no price.
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 4, 30), "M1"), 0);
}

TEST_F(MaterialTest, NothingLeftButAKopeckIsPricedAtTheKopeck) {
    opening("M2", 2, 10.01);
    post(QDate(kYear, 2, 1), "M2", {{"30", 2, 10}});
    // The quantity is 2 - 2 = 0 and the sum 10.01 - 10 = 0.01, so there is nothing to divide by
    // and the remaining sum itself is the price.
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 12, 31), "M2"), 0.01);
}

TEST_F(MaterialTest, TheLastDayFlagLeavesOutTheIssuesOfTheEndDateButKeepsItsReceipts) {
    opening("M1", 10, 100);
    post(QDate(kYear, 3, 1), "M1", {{"20", 10, 300}});
    post(QDate(kYear, 3, 1), "M1", {{"30", 10, 0}});
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 3, 1), "M1"), 40);  // 400 / 10
    // With the flag set, the issue of 10 made on 1 March is not deducted, while the receipt of
    // that day stays: 400 / 20 = 20.
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 3, 1), "M1", "2", "01", "001", 0, true), 20);
    const long long issue = post(QDate(kYear, 3, 1), "M1", {{"30", 5, 0}});
    // Passing an operation's id leaves that operation out, so an issue can be priced as if it were
    // not yet posted. Counting it would leave 5 units for 400, a price of 80.
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 3, 1), "M1", "2", "01", "001", issue), 40);
}

TEST_F(MaterialTest, OnHandCountsTheLinesBeforeTheDate) {
    opening("M1", 10, 100);
    post(QDate(kYear, 3, 13), "M1", {{"20", 4, 40}});
    post(QDate(kYear, 3, 14), "M1", {{"30", 3, 30}});
    post(QDate(kYear, 3, 15), "M1", {{"30", 1, 10}});
    // The issue of the 15th is not counted: 10 + 4 - 3 = 11, and in money 100 + 40 - 30 = 110.
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 3, 15), "M1", "kolm"), 11);
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 3, 15), "M1", "summ"), 110);
    // The last day here is the day before the date, so the flag drops the issue of the 14th and
    // leaves 10 + 4 = 14.
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 3, 15), "M1", "kolm", "", "01", "001", true), 14);
    // A null date gives the opening balance without any movements.
    EXPECT_DOUBLE_EQ(onHand(QDate(), "M1", "kolm"), 10);
}

TEST_F(MaterialTest, OnHandByAccountTakesTheSideOfTheLineKind) {
    opening("M1", 10, 100, "01", "001", "2", "105 36");
    opening("M1", 7, 70, "01", "001", "2", "105 32");
    post(QDate(kYear, 2, 1), "M1", {{"20", 5, 50}}, "106 11 340", "302 34 730");  // via 106
    post(QDate(kYear, 2, 2), "M1", {{"20", 2, 20}}, "105 32 340", "302 34 730");
    post(QDate(kYear, 2, 3), "M1", {{"30", 1, 10}}, "105 32 340", "105 36 440");  // 105 36 side
    // The receipt of 5 is missing even without an account filter, since its debit account is 106
    // 11 and not one of the 105 accounts. What remains is 10 + 7 opening, 2 received and 1 issued.
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 3, 1), "M1", "kolm"), 17 + 2 - 1);
    // A receipt is matched by its debit account and an issue by its credit account. The last
    // operation has 105 32 on the debit side, but as an issue it counts against 105 36, so it
    // changes nothing here.
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 3, 1), "M1", "kolm", "105 32"), 7 + 2);
    // An account given with its last part, 340, still finds the balance stored as "105 36" and the
    // issue credited to "105 36 440".
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 3, 1), "M1", "kolm", "105 36 340"), 10 - 1);
}

TEST_F(MaterialTest, AMoveLeavesOnePlaceAndReachesTheOtherOnTheSameDay) {
    opening("M1", 10, 100);
    // Both halves of the move are lines of one operation, so they share a date and differ in kind,
    // place and person.
    post(QDate(kYear, 5, 20), "M1", {{"30", 4, 40, "01", "001"}, {"20", 4, 40, "02", "002"}});
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 5, 20), "M1", "kolm", "", "01", "001"), 10);
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 5, 21), "M1", "kolm", "", "01", "001"), 6);
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 5, 21), "M1", "summ", "", "02", "002"), 40);
    // Empty place and person mean no restriction, and the two halves cancel out: 10 - 4 + 4 = 10.
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 5, 21), "M1", "kolm", "", "", ""), 10);
}

TEST_F(MaterialTest, ByThePersonsNameEveryPlaceOfThatNameCounts) {
    opening("M1", 10, 100, "01", "001");
    opening("M1", 10, 300, "01", "003");  // Petrov's
    post(QDate(kYear, 2, 1), "M1", {{"20", 10, 200, "02", "002"}});
    params["calc_cena_sred0/0"] = "0";
    // Had the 300 of Петров been included, the result would be 600 / 30 = 20.
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 12, 31), "M1"), 15);  // (100 + 200) / 20
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 3, 1), "M1", "kolm"), 20);
    params["calc_cena_sred0/0"] = "1";
    // With "1" the place and person codes are matched as given, so the receipt at 02 under 002
    // drops out and 100 / 10 is left.
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 12, 31), "M1"), 10);
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 3, 1), "M1", "kolm"), 10);
}

TEST_F(MaterialTest, TheBudgetKindRestrictsUnlessSwitchedOff) {
    opening("M1", 10, 100, "01", "001", "2");
    opening("M1", 10, 300, "01", "001", "4");
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 12, 31), "M1", "2"), 10);
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 12, 31), "M1", 4), 30);  // given as a number
    params["calc_cena_vidb_sred0/0"] = "0";
    // With the restriction off both balances are averaged: (100 + 300) / 20 = 20.
    EXPECT_DOUBLE_EQ(price("30", QDate(kYear, 12, 31), "M1", "2"), 20);
}

TEST_F(MaterialTest, TheBalanceDateIsTheOrganisationsSetting) {
    opening("M1", 10, 100, "01", "001", "2", "105 36", QDate(kYear, 1, 1));
    opening("M1", 8, 80, "01", "001", "2", "105 36", QDate(kYear, 7, 1));
    post(QDate(kYear, 3, 1), "M1", {{"30", 1, 10}});
    auto m = material();
    EXPECT_EQ(m.GetOst("datoper", "M1", "", "", "", "")->date(), QDate(kYear, 1, 1));
    // The result is a value or nothing: the longer account finds the row stored as "105 36", while
    // 105 34 below has no row and gives an empty result.
    EXPECT_EQ(m.GetOst("kolm", "M1", "", "", "105 36 340", "")->quantity(),
              Quantity::fromWhole(10));
    EXPECT_FALSE(m.GetOst("kolm", "M1", "", "", "105 34", ""));
    params[QStringLiteral("date_ostat_mat%1/%2").arg(kOrg).arg(kYear)] = "01.07.2024";
    EXPECT_EQ(material().GetOst("summ", "M1", "", "", "", "")->money(), Money::fromWhole(80));
    EXPECT_DOUBLE_EQ(onHand(QDate(kYear, 8, 1), "M1", "kolm"), 8);  // the March issue is before
    // The settings page keeps the date as the short text of the program's other dates.
    params[QStringLiteral("date_ostat_mat%1/%2").arg(kOrg).arg(kYear)] = "01/07/24";
    EXPECT_EQ(material().GetOst("datoper", "M1", "", "", "", "")->date(), QDate(kYear, 7, 1));
    EXPECT_EQ(material().GetOst("summ", "M1", "", "", "", "")->money(), Money::fromWhole(80));
}

TEST_F(MaterialTest, TheOpeningWearOfAFixedAsset) {
    opening("OS", 2, 1500, "01", "001", "2", "101 34");
    opening("OS", 1, 999.99, "02", "002", "2", "101 34");
    auto m = material();
    // The opening sum less the directory price times the quantity: 1500 - 2 * 1000 = -500.
    EXPECT_EQ(m.GetBeginIznos("OS", "01", "001", "2", "101 34"), Money::fromWhole(-500));
    // Without place, person and account both balances add up: -500 and 999.99 - 1000 = -0.01,
    // which is -50001 in hundredths.
    EXPECT_EQ(m.GetBeginIznos("OS", "", "", 2, ""), Money::fromUnits(-50001));
    EXPECT_EQ(m.GetBeginIznos("M2", "", "", "", ""), Money());
}

TEST_F(MaterialTest, WorkingCopiesStandInForTheTables) {
    opening("M1", 10, 100);
    // WHERE 0 selects no rows, so the cursor has the columns of dvimat and starts out empty.
    ASSERT_TRUE(db->createCursor("tmp_lines", u"SELECT * FROM dvimat WHERE 0"));
    // An operation with no material lines: its date and accounts are in the database, while its
    // line will exist only in the cursor.
    const long long op = post(QDate(kYear, 2, 1), "M1", {});
    const auto counter = db->scalar(u"SELECT counter FROM operab WHERE id = ?", {op})->integer();
    ASSERT_TRUE(
        db->exec(u"INSERT INTO tmp_lines (counter, id, oper, kodmat, kolm, summ, kodxr, "
                 u"kodmol) VALUES (?, ?, '20', 'M1', 10, 300, '01', '001')",
                 {static_cast<long long>(counter), op}));
    cls_Material::Tables copies;
    copies.dvimat = "tmp_lines";
    // Only dvimat is replaced, and the line in the cursor gives (100 + 300) / 20 = 20. The same
    // question put to the table itself finds no line and stays at 10.
    EXPECT_DOUBLE_EQ(asDouble(material().CalcCenaSr("30", false, {}, "M1", "2", "01", "001", copies)), 20);
    EXPECT_DOUBLE_EQ(price("30", {}, "M1"), 10);
}

TEST(MaterialSettings, TheSettingsComeFromTheParameterStore) {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir.path());
    ASSERT_TRUE(db);
    db->setCatalog(&schema::catalog());
    ASSERT_TRUE(schema::catalog().createMissing(*db));
    PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    AdmParameters adm(*db, vars);
    adm.InsertParameter("date_ostat_mat", "01.04.2024", kOrg, kYear);
    cls_Material m(*db, vars, adm);
    EXPECT_EQ(m.balanceDate(), QDate(kYear, 4, 1));
    // A setting read for the first time is stored with its default.
    EXPECT_TRUE(m.CalcCenaSr("30", false, {}, "NONE", "", "", "").isZero());
    // The default passed here is "x", so getting "1" proves that the earlier price calculation
    // stored the setting.
    EXPECT_EQ(adm.SelectParameter("calc_cena_sred", 0, 0, "x"), "1");
}

}  // namespace
