// The one-off corrections of the administration window: the merge and grouping of materials,
// the numbers of fixed assets, the account-group replacement, the 2017 income postings and the
// correspondences of the corrections of errors.

#include "admin/corrections/account_groups.h"
#include "admin/corrections/asset_numbers.h"
#include "admin/corrections/asset_split.h"
#include "admin/corrections/corrections_buttons.h"
#include "admin/corrections/form_changekods.h"
#include "admin/corrections/material_corrections.h"
#include "admin/corrections/parentalfee_clearing.h"
#include "admin/corrections/parentalfee_import.h"
#include "admin/corrections/posting_corrections.h"
#include "admin/updates/code_update.h"
#include "admin/admin_parameters.h"
#include "admin/exclusive_test.h"
#include "shell/app/forms.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "support/peer.h"
#include "updates_test.h"

#include <cmath>
#include <set>

namespace vorn::admin::corrections {
namespace {

using dbf::Field;

class Corrections : public test::UpdatesTest {
protected:
    void SetUp() override {
        UpdatesTest::SetUp();
        for (const char* t : {"materspr", "materspr_dop", "materspr_dop2", "materspr_drag",
                              "materspr_harakt", "materspr_moderniz", "ostatmat", "ostatb",
                              "dvimat", "table_mater_zabal", "table_dogovors_mat", "roadsheets",
                              "MenuDokumAtrib", "dishes", "menu_products", "table_nalog2"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(t)));
        }
    }
    // An item; its key.
    std::int64_t item(const QString& kod, const QString& imma, const QString& immat, int org = 0,
                      QString sch = {}) {
        if (sch.isEmpty()) {
            sch = kod.left(3) + " " + kod.mid(3, 2);
        }
        EXPECT_TRUE(db->insert(u"materspr", {{"kod", kod},
                                             {"sch", sch},
                                             {"imma", imma},
                                             {"immat", immat},
                                             {"c_org", org},
                                             {"cena", 10.0}}));
        return db->lastInsertId();
    }
    void numbers(std::int64_t key, const QString& numSch, const QString& numAll, int card = 0) {
        ASSERT_TRUE(db->insert(u"materspr_dop2", {{"c_mat", key},
                                                  {"num_sch", numSch},
                                                  {"num_all", numAll},
                                                  {"num_card", card},
                                                  {"okof", "ok"}}));
    }
    void balance(int org, const QString& date, const QString& kodmat, const QString& sch,
                 double kolm = 1, double summ = 100, const QString& koran2 = {}) {
        ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", org},
                                             {"datoper", QDate::fromString(date, Qt::ISODate)},
                                             {"kodmat", kodmat},
                                             {"sch", sch},
                                             {"vidb", "1"},
                                             {"kolm", kolm},
                                             {"summ", summ},
                                             {"koran2", koran2}}));
    }
    // A material line in a document of the organisation.
    void line(int org, const QString& date, const QString& kodmat) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", QDate::fromString(date, Qt::ISODate)},
                                              {"numdok", "1"}}));
        const std::int64_t counter = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"dvimat", {{"counter", counter}, {"id", 1}, {"kodmat", kodmat}}));
    }
    QStringList flags() { return rowsOf(QStringLiteral("20")); }
};

// --- merge ---------------------------------------------------------------------------------

TEST_F(Corrections, TheMergeMovesEveryReferenceToTheFirstItemOfEqualNamesAndDropsTheOthers) {
    const auto first = item("105020000001", "Мел", "Мел белый", 5);
    const auto second = item("105020000002", "Мел", "Мел белый", 7);
    item("105020000003", "мел", "Мел белый");             // letter case counts
    const auto blanks = item("105020000004", "Мел  ", "Мел белый   ");  // trailing blanks do not
    item("105020000005", " Мел", "Мел белый");            // leading blanks do
    item("105030000001", "Мел", "Мел белый");             // another account group
    item("105020000006", "Мел", "Мел серый");             // another full name
    item("101020000001", "Мел", "Мел белый");             // fixed assets are never merged
    item("101020000002", "Мел", "Мел белый");
    for (const auto key : {second, blanks}) {
        for (const char* t : {"materspr_dop", "materspr_dop2", "materspr_drag", "materspr_harakt",
                              "materspr_moderniz"}) {
            ASSERT_TRUE(db->insert(QString::fromLatin1(t), {{"c_mat", key}}));
        }
    }
    ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", first}, {"prim1", "свой"}}));
    line(5, "2024-03-01", "105020000002");
    balance(7, "2024-01-01", "105020000004", "105 02 000");
    ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"kodmat", "105020000002"}}));
    ASSERT_TRUE(db->insert(u"table_dogovors_mat", {{"gr", "2"}, {"kod", "105020000002"}}));
    ASSERT_TRUE(db->insert(u"table_dogovors_mat", {{"gr", "3"}, {"kod", "105020000002"}}));
    ASSERT_TRUE(db->insert(u"roadsheets", {{"kod_fuel", "105020000004"}, {"kod_auto", "x"}}));
    ASSERT_TRUE(db->insert(u"MenuDokumAtrib", {{"ID_Kod", "105020000002"}}));
    ASSERT_TRUE(db->insert(u"dishes", {{"kodmat", "105020000002"}}));
    ASSERT_TRUE(db->insert(u"menu_products", {{"kodmat", "105020000004"}}));
    ASSERT_TRUE(db->insert(u"table_nalog2", {{"kodmat", "105020000002"}}));
    ASSERT_TRUE(db->insert(u"dvimat", {{"counter", 0}, {"kodmat", "105020000003"}}));

    answers.expect(kMergeDone);
    ASSERT_TRUE(runMerge(*session));

    EXPECT_EQ(cells("SELECT kod, c_org FROM materspr ORDER BY c_tab"),
              "105020000001|5; 105020000003|0; 105020000005|0; 105030000001|0; "
              "105020000006|0; 101020000001|0; 101020000002|0");
    EXPECT_EQ(cells("SELECT kodmat FROM dvimat ORDER BY c_tab"), "105020000001; 105020000003");
    EXPECT_EQ(cells("SELECT kodmat FROM ostatmat"), "105020000001");
    EXPECT_EQ(cells("SELECT kodmat FROM table_mater_zabal"), "105020000001");
    EXPECT_EQ(cells("SELECT gr, kod FROM table_dogovors_mat ORDER BY c_tab"),
              "2|105020000001; 3|105020000002");
    EXPECT_EQ(cells("SELECT kod_fuel, kod_auto FROM roadsheets"), "105020000001|x");
    EXPECT_EQ(cells("SELECT ID_Kod FROM MenuDokumAtrib"), "105020000001");
    EXPECT_EQ(cells("SELECT kodmat FROM dishes UNION ALL SELECT kodmat FROM menu_products UNION "
                    "ALL SELECT kodmat FROM table_nalog2"),
              "105020000001; 105020000001; 105020000001");
    for (const char* t : {"materspr_dop2", "materspr_drag", "materspr_harakt", "materspr_moderniz"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(t)), 0) << t;
    }
    EXPECT_EQ(cells("SELECT c_mat, prim1 FROM materspr_dop"), QString::number(first) + "|свой");
    // A second run finds nothing more.
    answers.expect(kMergeDone);
    ASSERT_TRUE(runMerge(*session));
    EXPECT_EQ(count("SELECT count(*) FROM materspr"), 7);
}

TEST_F(Corrections, ThreeEqualItemsGoIntoTheFirst) {
    item("105010000003", "Бумага", "А4");
    item("105010000001", "Бумага", "А4");
    item("105010000002", "Бумага", "А4");
    line(5, "2024-02-01", "105010000001");
    line(5, "2024-02-01", "105010000002");
    answers.expect(kMergeDone);
    ASSERT_TRUE(runMerge(*session));
    EXPECT_EQ(cells("SELECT kod FROM materspr"), "105010000003");
    EXPECT_EQ(cells("SELECT DISTINCT kodmat FROM dvimat"), "105010000003");
}

// Every column of the catalog that names an item by its code is moved by the merge or named as
// one it leaves, so that a table added later is not forgotten.
TEST(MergeColumns, EveryItemCodeColumnOfTheCatalogIsMovedOrNamedAsLeft) {
    std::set<QString> known;
    for (const auto* list : {&mergedColumns(), &columnsLeftByMerge()}) {
        for (const ItemCodeColumn& c : *list) {
            known.insert(QString::fromLatin1(c.table).toLower() + "." +
                         QString::fromLatin1(c.column).toLower());
        }
    }
    QStringList missing;
    for (const db::TableDef* t : shell::schema::catalog().tables()) {
        for (const db::Column& c : t->columns) {
            const QString name = c.name.toLower();
            const bool itemCode = name == "kodmat" || name == "id_kod" || name == "kod_fuel" ||
                                  name == "kod_auto" ||
                                  (t->name.toLower() == "table_dogovors_mat" && name == "kod");
            const QString full = t->name.toLower() + "." + name;
            if (itemCode && !known.count(full)) {
                missing << full;
            }
            if (itemCode) {
                known.erase(full);
            }
        }
    }
    EXPECT_EQ(missing, QStringList());
    // And every column named is one the catalog has.
    EXPECT_TRUE(known.empty()) << (known.empty() ? "" : known.begin()->toStdString());
}

// --- grouping ------------------------------------------------------------------------------

TEST_F(Corrections, TheGroupingAddsEqualRowsExactlyAndDropsTheEmptyOnes) {
    session->pub.m_kodorg = 5;
    balance(5, "2024-01-01", "105010000001", "105 01 000", 2, 200.10);
    balance(5, "2024-01-01", "105010000001", "105 01 000", 3, 300.20);
    balance(5, "2024-01-01", "105010000001", "105 01 000", 0.1, 0.1, "другой");
    balance(5, "2024-01-01", "105010000002", "105 01 000", 0, 0);
    balance(5, "2024-01-01", "105010000003", "105 01 000", 0, 5);
    balance(7, "2024-01-01", "105010000001", "105 01 000", 0, 0);
    balance(5, "2023-01-01", "105010000001", "105 01 000", 0, 0);
    const QString others = cells("SELECT * FROM ostatmat WHERE c_org <> 5 OR datoper < '2024'");
    answers.expect(kGroupingDone);
    ASSERT_TRUE(runGrouping(*session));
    EXPECT_EQ(cells("SELECT kodmat, kolm, summ, koran2 FROM ostatmat WHERE c_org = 5 AND datoper "
                    ">= '2024' ORDER BY kodmat, koran2"),
              "105010000001|5|500.3|; 105010000001|0.1|0.1|другой; 105010000003|0|5|");
    EXPECT_EQ(cells("SELECT * FROM ostatmat WHERE c_org <> 5 OR datoper < '2024'"), others);
}

// --- numbers of fixed assets ---------------------------------------------------------------

TEST_F(Corrections, RegisterNumbersFollowTheGreatestOfTheOrganisationAndTheSharedItems) {
    session->pub.m_kodorg = 5;
    numbers(item("101010000001", "a", "a", 5), "0007", "0020");
    numbers(item("101010000002", "b", "b", 0), "0005", "0030");
    numbers(item("101010000003", "c", "c", 7), "0050", "0090");  // another organisation's
    numbers(item("101020000001", "d", "d", 5), "0001", "0001");
    const auto a = item("101010000010", "e", "e", 5);
    const auto b = item("101010000011", "f", "f", 5);
    const auto half = item("101020000002", "g", "g", 0);
    const auto otherYear = item("101010000012", "h", "h", 5);
    const auto noRow = item("101010000013", "i", "i", 5);
    numbers(b, "", "");
    numbers(a, "", "");
    numbers(half, "0003", "");
    numbers(otherYear, "", "");
    balance(5, "2024-01-01", "101010000011", "101 01 000");
    line(5, "2024-05-01", "101010000010");
    line(5, "2024-05-01", "101020000002");
    balance(5, "2023-01-01", "101010000012", "101 01 000");
    line(7, "2024-05-01", "101010000012");
    balance(5, "2024-01-01", "101010000013", "101 01 000");
    answers.expect(kNumbersQuestion, ui::kAnswerYes).expect(kNumbersDone);
    ASSERT_TRUE(runRegisterNumbers(*session));
    EXPECT_EQ(cells("SELECT c_mat, num_sch, num_all FROM materspr_dop2 WHERE c_mat IN (?, ?, ?, "
                    "?) ORDER BY c_mat",
                    {a, b, half, otherYear}),
              QStringList({QString::number(a) + "|0008|0031", QString::number(b) + "|0009|0032",
                           QString::number(half) + "|0004|0033",
                           QString::number(otherYear) + "||"})
                  .join("; "));
    EXPECT_EQ(count("SELECT count(*) FROM materspr_dop2 WHERE c_mat = ?", {noRow}), 0);
}

TEST_F(Corrections, ANumberPastFourDigitsRefusesTheRunWithNothingChanged) {
    session->pub.m_kodorg = 5;
    numbers(item("101010000001", "a", "a", 5), "0001", "9999");
    numbers(item("101010000002", "b", "b", 5), "", "");
    numbers(item("101010000003", "c", "c", 5), "", "");
    line(5, "2024-05-01", "101010000002");
    line(5, "2024-05-01", "101010000003");
    const QString before = cells("SELECT * FROM materspr_dop2 ORDER BY rowid");
    answers.expect(kNumbersQuestion, ui::kAnswerYes).expect(kNumberTooLarge);
    EXPECT_FALSE(runRegisterNumbers(*session));
    EXPECT_EQ(cells("SELECT * FROM materspr_dop2 ORDER BY rowid"), before);
    // No leaves everything as it was.
    answers.expect(kNumbersQuestion, ui::kAnswerNo);
    EXPECT_FALSE(runRegisterNumbers(*session));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Corrections, CardNumbersGoInTheOrderOfReceipt) {
    session->pub.m_kodorg = 5;
    numbers(item("101010000001", "a", "a", 0), "0001", "0001", 40);
    numbers(item("101010000009", "z", "z", 7), "0001", "0001", 90);
    const auto march = item("101010000002", "b", "b", 5);
    const auto february = item("101010000003", "c", "c", 5);
    const auto bare = item("101010000004", "d", "d", 5);
    const auto undated = item("101010000005", "e", "e", 5);
    for (auto [key, date] : {std::pair{march, QDate(2024, 3, 1)}, {february, QDate(2024, 2, 1)},
                             {undated, QDate()}}) {
        ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", key}, {"datpost", date}}));
        numbers(key, "", "");
    }
    numbers(bare, "", "");
    for (const char* kod : {"101010000002", "101010000003", "101010000004", "101010000005"}) {
        balance(5, "2024-01-01", kod, "101 01 000");
    }
    answers.expect(kCardsQuestion, ui::kAnswerYes).expect(kCardsDone);
    ASSERT_TRUE(runCardNumbers(*session));
    EXPECT_EQ(cells("SELECT c_mat, num_card FROM materspr_dop2 WHERE c_mat IN (?, ?, ?, ?) ORDER "
                    "BY num_card",
                    {march, february, bare, undated}),
              QStringList({QString::number(bare) + "|0", QString::number(undated) + "|41",
                           QString::number(february) + "|42", QString::number(march) + "|43"})
                  .join("; "));
}

// --- split of shared fixed assets ----------------------------------------------------------

TEST_F(Corrections, TheSplitGivesASharedAssetToItsOneUserAndListsTheOthers) {
    ASSERT_TRUE(db->exec(u"DELETE FROM konfigb"));
    for (int org : {5, 7}) {
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", org}, {"organ", QString("Орг %1").arg(org)}}));
    }
    const auto only5 = item("101010000001", "Один", "Один", 0);
    const auto both = item("101010000002", "Оба", "Оба", 0);
    const auto mixed = item("103010000003", "Смесь", "Смесь", 0);
    const auto zabal = item("101010000004", "Забаланс", "Забаланс", 0);
    const auto unused = item("101010000005", "Никто", "Никто", 0);
    const auto owned = item("101010000006", "Свой", "Свой", 7);
    const auto stock = item("105010000007", "Запас", "Запас", 0);
    balance(5, "2024-01-01", "101010000001", "101 01 000");
    line(5, "2024-02-01", "101010000001");
    balance(5, "2024-01-01", "101010000002", "101 01 000", 1, 10);
    balance(7, "2024-01-01", "101010000002", "101 01 000", 2, 20);
    line(5, "2024-02-01", "101010000002");
    balance(5, "2024-01-01", "103010000003", "103 01 000");
    line(7, "2024-03-01", "103010000003");
    line(5, "2024-03-02", "103010000003");
    ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"kodmat", "101010000004"}, {"c_org", 5}}));
    line(5, "2024-02-01", "101010000006");
    line(5, "2024-02-01", "105010000007");
    std::vector<QString> shown;
    const QString tmp = dat() + "/tmp";
    QDir().mkpath(tmp);
    ASSERT_TRUE(test::writeFile(tmp + "/tmp_kodmat_check2.dbf", "left over"));
    AssetSplit split(*session, tmp, [&](const ChecksResult& r) {
        shown.push_back(r.cursor.left(13) + ":" + QString::number(count(
                                                      "SELECT count(*) FROM " + r.cursor)));
        // The file is there while its view is open.
        for (const CheckTable& t : splitCheckTables()) {
            EXPECT_TRUE(QFile::exists(tmp + "/" + t.file)) << t.file.toStdString();
        }
    });
    answers.expect(kSplitDone);
    ASSERT_TRUE(split.run());
    EXPECT_EQ(cells("SELECT c_tab, c_org FROM materspr WHERE c_tab IN (?, ?, ?, ?, ?, ?, ?) ORDER "
                    "BY c_tab",
                    {only5, both, mixed, zabal, unused, owned, stock}),
              QStringList({QString::number(only5) + "|5", QString::number(both) + "|0",
                           QString::number(mixed) + "|0", QString::number(zabal) + "|5",
                           QString::number(unused) + "|0", QString::number(owned) + "|7",
                           QString::number(stock) + "|0"})
                  .join("; "));
    EXPECT_EQ(split.listed()[0], QStringList({"остатки|1|101010000002|Оба|1|10|Орг 5||",
                                              "остатки|1|101010000002|Оба|2|20|Орг 7||"}));
    ASSERT_EQ(split.listed()[1].size(), 2);
    EXPECT_TRUE(split.listed()[1][0].startsWith("операции|1|2024-03-01|"));
    EXPECT_TRUE(split.listed()[1][0].endsWith("|103010000003|Смесь|0|0|Орг 7||"));
    EXPECT_TRUE(split.listed()[2].isEmpty());
    EXPECT_EQ(shown.size(), 2u);
    for (const CheckTable& t : splitCheckTables()) {
        EXPECT_FALSE(QFile::exists(tmp + "/" + t.file));
    }
}

TEST_F(Corrections, WithNoSharedAssetTheSplitShowsNothingAndStillEnds) {
    item("101010000001", "Свой", "Свой", 7);
    int views = 0;
    AssetSplit split(*session, dat() + "/tmp", [&](const ChecksResult&) { ++views; });
    answers.expect(kSplitDone);
    ASSERT_TRUE(split.run());
    EXPECT_EQ(views, 0);
}

// A statement that fails part way: its message, and nothing of the correction stays.
TEST_F(Corrections, AFailedStatementLeavesTheDataAsItWas) {
    item("105020000001", "Мел", "Мел");
    item("105020000002", "Мел", "Мел");
    line(5, "2024-03-01", "105020000002");
    ASSERT_TRUE(db->exec(u"CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON main.materspr BEGIN "
                         u"SELECT RAISE(ABORT, 'отказано'); END"));
    const QString before = cells("SELECT * FROM materspr") + cells("SELECT * FROM dvimat");
    answers.expect("error №: ");
    EXPECT_FALSE(runMerge(*session));
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(answers.shown().back().text.contains("отказано"));
    EXPECT_EQ(answers.shown().back().caption, " Error !");
    EXPECT_EQ(cells("SELECT * FROM materspr") + cells("SELECT * FROM dvimat"), before);
}

TEST_F(Corrections, TheCheckTablesHaveTheirFieldsInOrder) {
    ASSERT_EQ(splitCheckTables().size(), 3u);
    EXPECT_EQ(splitCheckTables()[0].fields.join(","),
              "n_table,vidb,kodmat,imma,kolm,summ,org,kodxr,kodmol");
    EXPECT_EQ(splitCheckTables()[1].fields.join(","),
              "n_table,numdok,datdok,vidb,schd,schk,kodmat,imma,kolm,summ,org,kodxr,kodmol");
    EXPECT_EQ(splitCheckTables()[2].file, "tmp_kodmat_check3.dbf");
}

// --- account groups ------------------------------------------------------------------------

class AccountGroups : public Corrections {
protected:
    void SetUp() override {
        Corrections::SetUp();
        session->pub.m_year = 2024;
        session->pub.m_kodorg = 1;
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE '20%'"));
    }
    bool run(bool limited, const QString& from = "3", const QString& to = "2") {
        return change_gr_sch(*session, from[0], to[0], limited);
    }
    void yes(const QString& done) {
        answers.expect("выполняется для ВСЕХ", ui::kAnswerYes)
            .expect("Действительно выполнить", ui::kAnswerYes)
            .expect(done);
    }
    QString materials() {
        return cells("SELECT kod, sch, c_org, tmp_kod FROM materspr ORDER BY c_tab");
    }
    QString balances() {
        return cells("SELECT c_org, kodmat, sch FROM ostatmat ORDER BY c_tab");
    }
};

TEST_F(AccountGroups, EachItemOfTheOldGroupGetsOneCopyThatTakesTheYearsBalancesAndLines) {
    const auto x = item("101030000001", "Стол", "Стол", 0, "101 03");
    ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", x}, {"prim1", "p"}, {"bib_fond", true}}));
    numbers(x, "0004", "0010", 3);
    numbers(item("101020000007", "Был", "Был", 0, "101 02"), "0002", "0011");
    item("101030000002", "Не тот", "Не тот", 0, "101 01");  // its 108 balance is left
    item("101020000003", "Уже там", "Уже там", 1, "101 02");
    ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 1}, {"data", QDate(2024, 1, 1)},
                                       {"sch", "101 33 310"}, {"vidb", "1"}}));
    ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 1}, {"data", QDate(2023, 1, 1)},
                                       {"sch", "101 33 310"}, {"vidb", "1"}}));
    balance(1, "2024-01-01", "101030000001", "101 33 310");
    balance(1, "2024-01-01", "101030000001", "108 55 000");
    balance(1, "2024-01-01", "101030000002", "108 55 000");
    balance(1, "2024-01-01", "101020000003", "101 23 310");
    balance(1, "2024-01-01", "101039999999", "101 33 310");  // not in the directory
    balance(1, "2023-01-01", "101030000001", "101 33 310");  // an earlier year
    line(1, "2024-02-01", "101030000001");
    line(1, "2023-02-01", "101030000001");
    yes("выполнена успешно по ВСЕМ Организациям");
    ASSERT_TRUE(run(false));
    EXPECT_EQ(materials(),
              "101030000001|101 03|0|; 101020000007|101 02|0|; 101030000002|101 01|0|; "
              "101020000003|101 02|1|; 101020000008|101 02|0|101030000001");
    EXPECT_EQ(balances(),
              "1|101020000008|101 32 000; 1|101020000008|108 55 000; 1|101030000002|108 55 000; "
              "1|101020000003|101 22 000; 1|101039999999|101 33 310; 1|101030000001|101 33 310");
    EXPECT_EQ(cells("SELECT sch FROM ostatb ORDER BY data DESC"), "101 32 000; 101 33 310");
    EXPECT_EQ(cells("SELECT kodmat FROM dvimat ORDER BY c_tab"), "101020000008; 101030000001");
    // The copy's attribute rows: no library mark for 3 to 2; the next register numbers.
    EXPECT_EQ(cells("SELECT d.prim1, d.bib_fond, e.num_sch, e.num_all, e.num_card, e.okof FROM "
                    "materspr m JOIN materspr_dop d ON d.c_mat = m.c_tab JOIN materspr_dop2 e ON "
                    "e.c_mat = m.c_tab WHERE m.kod = '101020000008'"),
              "p|0|0003|0012|3|ok");
    EXPECT_EQ(flags(), QStringList({"2024_10103_10102=1"}));
    // Done once.
    answers.expect("уже выполнена.\r\rПовторять замену - нет необходимости.");
    EXPECT_FALSE(run(false));
    EXPECT_TRUE(answers.finished());
}

TEST_F(AccountGroups, AGeneratedCodeThatExistsRefusesTheRunWithNothingChanged) {
    item("101030000001", "Стол", "Стол", 0, "101 03");
    item("101020000001", "Шкаф", "Шкаф", 0, "101 02");
    item("101020000002", "Чужой счёт", "Чужой счёт", 0, "101 01");  // holds the next code
    balance(1, "2024-01-01", "101030000001", "101 33 310");
    ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 1}, {"data", QDate(2024, 1, 1)},
                                       {"sch", "101 33 310"}, {"vidb", "1"}}));
    const QString before = materials() + balances() + cells("SELECT sch FROM ostatb");
    answers.expect("выполняется для ВСЕХ", ui::kAnswerYes)
        .expect("Действительно выполнить", ui::kAnswerYes)
        .expect(kCodeExists);
    EXPECT_FALSE(run(false));
    EXPECT_EQ(materials() + balances() + cells("SELECT sch FROM ostatb"), before);
    EXPECT_EQ(flags(), QStringList({"2024_10103_10102=0"}));
}

TEST_F(AccountGroups, ALimitedRunTouchesOnlyItsOrganisationAndKeepsItsOwnFlag) {
    const auto shared = item("101070000001", "Книга", "Книга", 0, "101 07");
    ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", shared}, {"bib_fond", false}}));
    item("101080000004", "Другая", "Другая", 12, "101 08");
    for (int org : {1, 12}) {
        balance(org, "2024-01-01", "101070000001", "101 77 310");
        balance(org, "2024-01-01", "101070000001", "108 57 000");
        line(org, "2024-02-01", "101070000001");
    }
    // Organisation 12 done first: organisation 1's run is not taken for done by its flag.
    session->pub.m_kodorg = 12;
    yes("выполнена успешно");
    ASSERT_TRUE(run(true, "7", "8"));
    session->pub.m_kodorg = 1;
    yes("выполнена успешно");
    ASSERT_TRUE(run(true, "7", "8"));
    EXPECT_EQ(flags(), QStringList({"2024_10107_10108_12=1", "2024_10107_10108_1=1"}));
    // Each limited run made its own copy, numbered over every organisation's items; the one
    // copy of a run serves both of its balances. The library mark is set.
    EXPECT_EQ(balances(),
              "1|101080000006|101 78 000; 1|101080000006|108 57 000; "
              "12|101080000005|101 78 000; 12|101080000005|108 57 000");
    EXPECT_EQ(cells("SELECT DISTINCT d.bib_fond FROM materspr m JOIN materspr_dop d ON d.c_mat = "
                    "m.c_tab WHERE m.tmp_kod = '101070000001'"),
              "1");
    // The whole database's run after them finds nothing of the year left in the old group: it
    // makes no copy and only clears the markers of the target group.
    const QString limited = balances() + cells("SELECT kod, sch, c_org FROM materspr");
    yes("выполнена успешно");
    ASSERT_TRUE(run(false, "7", "8"));
    EXPECT_EQ(balances() + cells("SELECT kod, sch, c_org FROM materspr"), limited);
    EXPECT_EQ(count("SELECT count(*) FROM materspr WHERE tmp_kod <> ''"), 0);
    EXPECT_EQ(flags().last(), "2024_10107_10108=1");
}

TEST_F(AccountGroups, BeforeTwentyEighteenTheButtonsRefuse) {
    session->pub.m_year = 2017;
    answers.expect(kGroupsBefore2018);
    EXPECT_FALSE(run(false));
    EXPECT_EQ(flags(), QStringList());
}

// --- income postings of 2017 ---------------------------------------------------------------

TEST_F(Corrections, TheIncomePostingsOf2017AreMovedThenTheReversedOnesDeleted) {
    const QString income01 = "000 1 01 02010 01 0000 110";
    const QString income02 = "000 1 01 02010 02 0000 110";
    auto posting = [this](const QString& date, const QString& schd, const QString& schk,
                          const QString& kod) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", QDate::fromString(date, Qt::ISODate)},
                                              {"numdok", "1"}}));
        const auto counter = db->lastInsertId();
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter}, {"sumop", 10.0}, {"schd", schd},
                                           {"schk", schk}, {"kodandopd", kod}}));
        const auto id = db->scalar(u"SELECT id FROM operab WHERE rowid = ?", {db->lastInsertId()});
        EXPECT_TRUE(db->insert(u"dvimat", {{"counter", counter}, {"id", id->integer()},
                                           {"kodmat", "m"}}));
    };
    posting("2017-03-01", "205 11 560", "401 10 111", income01);
    posting("2017-03-01", "205 11 560", "401 10 111", income02);
    posting("2017-04-01", "210 02 111", "205 11 660", income01);
    posting("2016-04-01", "210 02 111", "205 11 660", income01);
    session->pub.m_year = 2018;
    EXPECT_FALSE(runIncomeCorrection(*session));  // nothing, not a word
    EXPECT_TRUE(answers.shown().empty());
    session->pub.m_year = 2017;
    answers.expect(kIncomeQuestion, ui::kAnswerYes).expect(kIncomeDone);
    ASSERT_TRUE(runIncomeCorrection(*session));
    EXPECT_EQ(cells("SELECT schd, schk FROM operab ORDER BY rowid"),
              "210 02 111|401 10 111; 205 11 560|401 10 111; 210 02 111|205 11 660");
    EXPECT_EQ(count("SELECT count(*) FROM dvimat"), 3);
}

// --- correspondences of the corrections of errors ------------------------------------------

const std::vector<Field> kPairFields = {
    Field::N("fl_year", 4), Field::C("schd", 10),       Field::C("schk", 10),
    Field::C("im", 100),    Field::C("kor_razdel", 10), Field::C("kor_gruppa", 10),
    Field::L("is_a"),       Field::L("is_b"),           Field::L("is_k"),
    Field::L("fl_user"),    Field::C("zur", 10),        Field::C("listzur", 50)};

TEST_F(Corrections, TheCorrespondencesOfTheFileAreAddedOnceForEveryYearOfIt) {
    ASSERT_TRUE(db->exec(u"DELETE FROM korschb"));
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2024}, {"schd", "401 10 000"},
                                        {"schk", "304 06 000"}, {"im", "своё"}}));
    write("u_korschb_isp", kPairFields,
          {{2024, "401 10 000", "304 06 000", "из файла", "1", "2", true, true, true, false, "1", "1"},
           {2024, "401 20 000", "304 06 000", "новая", "1", "2", true, false, true, false, "1", "1,2"},
           {2024, "401 20 000", "304 06 000", "дважды", "1", "2", true, false, true, false, "1", "1"},
           {1999, "401 20 000", "304 06 000", "старый год", "1", "2", true, false, true, false, "1", "1"}});
    answers.expect(kCorrespondenceQuestion, ui::kAnswerYes).expect(updates::kUpdateDone);
    ASSERT_TRUE(runCorrespondenceUpdate(*session, folder()));
    EXPECT_EQ(cells("SELECT fl_year, schd, im, is_b, listzur FROM korschb ORDER BY rowid"),
              "2024|401 10 000|своё|0|; 2024|401 20 000|новая|0|1,2; 1999|401 20 000|старый "
              "год|0|1");
    // Without a file nothing is added and the update still ends well.
    QFile::remove(folder() + "/u_korschb_isp.dbf");
    answers.expect(kCorrespondenceQuestion, ui::kAnswerYes).expect(updates::kUpdateDone);
    EXPECT_TRUE(runCorrespondenceUpdate(*session, folder()));
}

TEST_F(Corrections, ADamagedFileOfCorrespondencesIsRefusedWithNothingAdded) {
    write("u_korschb_isp", kPairFields,
          {{2024, "401 20 000", "304 06 000", "новая", "1", "2", true, false, true, false, "1", "1"}});
    const QString path = folder() + "/u_korschb_isp.dbf";
    QByteArray bytes = test::readFile(path);
    bytes.chop(20);
    ASSERT_TRUE(test::writeFile(path, bytes));
    const QString before = cells("SELECT * FROM korschb ORDER BY rowid");
    answers.expect(kCorrespondenceQuestion, ui::kAnswerYes).expect("u_korschb_isp");
    EXPECT_FALSE(runCorrespondenceUpdate(*session, folder()));
    EXPECT_EQ(cells("SELECT * FROM korschb ORDER BY rowid"), before);
}

// --- beside another workstation -----------------------------------------------------------

// --- the clearing of the parental fees ---------------------------------------------------------

const char* const kFeeTables[] = {"RP_Nachisl", "RP_NachislList", "RP_Posech", "RP_PosechList",
                                  "RP_Transfer", "RP_Viplate", "RP_ViplateList", "RP_Uchet",
                                  "RP_Deti", "RP_Grup", "RP_Tarif", "RP_GrafRab", "RP_Lgot",
                                  "RP_Prazd"};

// Two rows in every fee table, of two organisations where the table names one.
void feeRows(db::Database& db) {
    for (const char* t : kFeeTables) {
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t))) << t;
        }
    }
    ASSERT_TRUE(db.exec(u"UPDATE RP_Grup SET ID_Org = ID + 4"));
}

QString feeCounts(db::Database& db) {
    QStringList out;
    for (const char* t : kFeeTables) {
        out << QString::number(db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t))->integer());
    }
    return out.join(u' ');
}

TEST_F(Corrections, TheClearingEmptiesTheFeeTablesOfEveryOrganisationByTheAnswers) {
    struct Case {
        std::vector<int> answers;  // to the questions in their order
        const char* counts;        // of kFeeTables after the run
    } cases[] = {
        {{ui::kAnswerNo}, "2 2 2 2 2 2 2 2 2 2 2 2 2 2"},
        {{ui::kAnswerYes, ui::kAnswerNo}, "0 0 0 0 0 0 0 2 2 2 2 2 2 2"},
        {{ui::kAnswerYes, ui::kAnswerYes, ui::kAnswerNo, ui::kAnswerNo},
         "0 0 0 0 0 0 0 0 2 2 2 2 2 2"},
        {{ui::kAnswerYes, ui::kAnswerYes, ui::kAnswerNo, ui::kAnswerYes},
         "0 0 0 0 0 0 0 0 2 0 2 2 2 2"},
        {{ui::kAnswerYes, ui::kAnswerYes, ui::kAnswerYes, ui::kAnswerYes},
         "0 0 0 0 0 0 0 0 0 0 2 2 2 2"},
    };
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"numdok", "7"}}));
    for (const Case& c : cases) {
        for (const char* t : kFeeTables) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(t)));
        }
        feeRows(*db);
        const QStringList questions = {"ОЧИСТИТЬ Базу родительской платы",
                                       "Удалить детей из групп ?", "Удалить детей ?",
                                       "Удалить группы ?"};
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            answers.expect(questions[int(i)], c.answers[i]);
        }
        if (c.answers.size() > 1) {
            answers.expect("База родительской платы очищена");
        }
        EXPECT_EQ(runParentalFeeClearing(*session), c.answers.size() > 1) << c.counts;
        EXPECT_TRUE(answers.finished()) << c.counts;
        EXPECT_EQ(feeCounts(*db), c.counts);
    }
    EXPECT_EQ(cells("SELECT numdok FROM documents"), "7");  // the ledger is not touched
}

TEST_F(Corrections, TheClearingIsOfferedOnItsServiceDateOnly) {
    EXPECT_EQ(clearingServiceDate(*session), QDate(2000, 1, 1));
    session->odate.SetCurDate(QDate(2000, 1, 1));
    EXPECT_TRUE(clearingOffered(*session));
    session->odate.SetCurDate(QDate(2024, 1, 1));
    EXPECT_FALSE(clearingOffered(*session));
    ASSERT_TRUE(setExactParameter(*db, "rp_clear_date", "01.01.2024"));
    EXPECT_TRUE(clearingOffered(*session));
    ASSERT_TRUE(setExactParameter(*db, "rp_clear_date", "32.01.2024"));  // not a date
    EXPECT_EQ(clearingServiceDate(*session), QDate(2000, 1, 1));
}

// --- the import of the parental fees from another database --------------------------------

class FeeImportTest : public Corrections {
protected:
    void SetUp() override {
        Corrections::SetUp();
        for (const char* t : kFeeTables) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(t)));
        }
        session->pub.m_kodorg = 5;
        if (count("SELECT count(*) FROM konfigb WHERE c_tab = 5") == 0) {
            ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 5}, {"organ", "Здешний сад"}}));
        }
        // Rows of the working database before the import, so that the new keys differ from
        // the other database's.
        ASSERT_TRUE(db->insert(u"RP_Grup", {{"Name", "здешняя"}, {"ID_Org", 5}}));
        ASSERT_TRUE(db->insert(u"RP_Deti", {{"NameF", "Здешний"}, {"ID_Org", 5}}));
        ASSERT_TRUE(db->insert(u"RP_Lgot", {{"Name", "здешняя"}, {"Kof", 1.0}}));
        ASSERT_TRUE(db->exec(u"INSERT INTO RP_GrafRab (Name) VALUES ('здешний')"));
        ASSERT_TRUE(db->exec(u"INSERT INTO RP_Nachisl (ID_Grup) VALUES (1)"));
        ASSERT_TRUE(db->exec(u"INSERT INTO RP_NachislList (ID_Nachisl) VALUES (1)"));
    }

    QString otherFolder() const { return prog.file("other"); }

    // Another database of this program with two organisations, B's rows first; the key of A.
    std::int64_t makeOther() {
        auto other = test::freshDatabase(otherFolder());
        EXPECT_TRUE(other);
        other->setCatalog(&shell::schema::catalog());
        shell::PublicVars vars;
        shell::cls_Error error(*other, vars, ui::installedOne());
        EXPECT_TRUE(shell::start_check(*other, error));
        for (const char* t : kFeeTables) {
            EXPECT_TRUE(other->exec(QStringLiteral("DELETE FROM %1").arg(t)));
        }
        EXPECT_TRUE(other->exec(u"DELETE FROM konfigb"));
        std::int64_t a = 0;
        for (const char* letter : {"B", "A"}) {
            const QString x = QString::fromLatin1(letter);
            EXPECT_TRUE(other->insert(u"konfigb", {{"organ", "Сад " + x}}));
            const std::int64_t org = other->lastInsertId();
            a = org;
            const auto add = [&](const char* table,
                                 std::vector<std::pair<QString, db::Value>> values) {
                EXPECT_TRUE(other->insert(QString::fromLatin1(table), values)) << table;
                return other->lastInsertId();
            };
            const auto graf = add("RP_GrafRab", {{"Name", "график " + x}});
            add("RP_GrafRab", {{"Name", "ничей " + x}});
            const auto lgot = add("RP_Lgot", {{"Name", "льгота " + x}, {"Kof", 0.5}});
            const auto lgot2 = add("RP_Lgot", {{"Name", "вторая " + x}, {"Kof", 0.25}});
            const auto grup = add("RP_Grup", {{"Name", "группа " + x}, {"ID_Org", org},
                                              {"ID_GrafRab", graf}, {"ID_Bank", 3}});
            const auto grup2 = add("RP_Grup", {{"Name", "младшая " + x}, {"ID_Org", org},
                                               {"ID_GrafRab", graf}});
            const auto deti =
                add("RP_Deti", {{"NameF", "Иванов " + x}, {"ID_Org", org}, {"Sch", "00" + x}});
            const auto uchet = add("RP_Uchet", {{"ID_Deti", deti}, {"ID_Grup", grup},
                                                {"ID_Lgota", lgot}, {"ID_Lgota2", lgot2}});
            const auto uchet2 = add("RP_Uchet", {{"ID_Deti", deti}, {"ID_Grup", grup2}});
            add("RP_Tarif", {{"ID_Grup", grup}, {"Summa", 100.0}, {"Tip", "м"}});
            const auto posech = add("RP_Posech", {{"ID_Grup", grup}, {"Date", QDate(2024, 1, 1)}});
            add("RP_PosechList", {{"ID_Posech", posech}, {"ID_Dety", deti}, {"Day", 20}});
            const auto nachisl = add("RP_Nachisl", {{"ID_Grup", grup}, {"ID_Posech", posech},
                                                    {"ID_Provodka", 77}, {"Summa", 50.0}});
            const auto line = add("RP_NachislList", {{"ID_Nachisl", nachisl}, {"ID_Dety", deti},
                                                     {"Summa", 50.0}});
            add("RP_NachislList", {{"ID_Nachisl", nachisl}, {"ID_Dety", deti}, {"Summa", -5.0},
                                   {"DateKor", QDate(2024, 1, 1)}, {"ID_Kor", line}});
            add("RP_Transfer", {{"ID_Deti", deti}, {"ID_GrupIn", grup}, {"ID_UchetIn", uchet},
                                {"ID_GrupOut", grup2}, {"ID_UchetOut", uchet2}, {"ID_Org", org}});
            const auto viplate = add("RP_Viplate", {{"ID_Grup", grup}, {"Data", QDate(2024, 1, 9)}});
            // A payment line posted by a document of that database whose counter happens to
            // be the accrual's key, and one not posted.
            add("RP_ViplateList", {{"ID_Viplate", viplate}, {"ID_Deti", deti},
                                   {"ID_Nachisl", nachisl}, {"Summa", 45.0}, {"Bank_Num", "12"}});
            add("RP_ViplateList", {{"ID_Viplate", viplate}, {"ID_Deti", deti},
                                   {"ID_Nachisl", -1}, {"Summa", 5.0}});
            add("RP_ViplateList", {{"ID_Viplate", 0}, {"ID_Deti", deti}, {"ID_Nachisl", grup},
                                   {"Summa", -3.0}});
        }
        return a;
    }

    // Every link of the imported rows followed to the names it reaches, for organisation 5.
    QString imported() {
        QStringList out;
        out << cells("SELECT g.Name, r.Name, g.ID_Bank FROM RP_Grup g JOIN RP_GrafRab r ON "
                     "r.ID = g.ID_GrafRab WHERE g.ID_Org = 5 ORDER BY g.ID");
        out << cells("SELECT d.NameF, g.Name, l.Name, l2.Name FROM RP_Uchet u JOIN RP_Deti d ON "
                     "d.ID = u.ID_Deti AND d.ID_Org = 5 JOIN RP_Grup g ON g.ID = u.ID_Grup AND "
                     "g.ID_Org = 5 LEFT JOIN RP_Lgot l ON l.ID = u.ID_Lgota LEFT JOIN RP_Lgot l2 "
                     "ON l2.ID = u.ID_Lgota2 ORDER BY u.ID");
        out << cells("SELECT g.Name, t.Summa FROM RP_Tarif t JOIN RP_Grup g ON g.ID = t.ID_Grup");
        out << cells("SELECT g.Name, d.NameF, pl.Day FROM RP_PosechList pl JOIN RP_Posech p ON "
                     "p.ID = pl.ID_Posech JOIN RP_Grup g ON g.ID = p.ID_Grup JOIN RP_Deti d ON "
                     "d.ID = pl.ID_Dety");
        out << cells("SELECT g.Name, n.ID_Provodka, n.ID_Posech = p.ID, d.NameF, l.Summa, "
                     "coalesce(k.Summa, '-') FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = "
                     "l.ID_Nachisl JOIN RP_Grup g ON g.ID = n.ID_Grup JOIN RP_Posech p ON "
                     "p.ID_Grup = g.ID JOIN RP_Deti d ON d.ID = l.ID_Dety LEFT JOIN "
                     "RP_NachislList k ON k.ID = l.ID_Kor AND k.ID_Nachisl = n.ID ORDER BY l.ID");
        out << cells("SELECT d.NameF, gi.Name, go.Name, ui.ID_Grup = gi.ID, uo.ID_Grup = go.ID, "
                     "t.ID_Org FROM RP_Transfer t JOIN RP_Deti d ON d.ID = t.ID_Deti JOIN RP_Grup "
                     "gi ON gi.ID = t.ID_GrupIn JOIN RP_Grup go ON go.ID = t.ID_GrupOut JOIN "
                     "RP_Uchet ui ON ui.ID = t.ID_UchetIn JOIN RP_Uchet uo ON uo.ID = "
                     "t.ID_UchetOut");
        out << cells("SELECT g.Name, d.NameF, pl.ID_Nachisl, pl.Summa, pl.Bank_Num FROM "
                     "RP_ViplateList pl JOIN RP_Viplate v ON v.ID = pl.ID_Viplate JOIN RP_Grup g "
                     "ON g.ID = v.ID_Grup JOIN RP_Deti d ON d.ID = pl.ID_Deti ORDER BY pl.ID");
        out << cells("SELECT g.Name, d.NameF, pl.Summa FROM RP_ViplateList pl JOIN RP_Grup g ON "
                     "g.ID = pl.ID_Nachisl JOIN RP_Deti d ON d.ID = pl.ID_Deti WHERE "
                     "pl.ID_Viplate = 0");
        return out.join(u'\n');
    }
};

TEST_F(FeeImportTest, TheChosenOrganisationsRowsLandUnderTheWorkingOneWithEveryLinkWhole) {
    makeOther();
    const QByteArray before = test::readFile(otherFolder() + "/kestro-2011.db");
    answers.expect("Действительно импортировать данные о Родительской Плате", ui::kAnswerYes);
    answers.answerDialog(otherFolder());
    answers.expect("Сад B", ui::kAnswerNo);
    answers.expect("Сад A", ui::kAnswerYes);
    answers.expect("Групп: 2, детей: 1, постановок на учёт: 2, начислений: 1, оплат: 3.\r"
                   "Не перенесены проводки начислений и оплат: 2, банки групп: 1.");
    FeeImport import(*session);
    ASSERT_TRUE(import.run());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(imported(),
              "группа A|график A|0; младшая A|график A|0\n"
              "Иванов A|группа A|льгота A|вторая A; Иванов A|младшая A||\n"
              "группа A|100\n"
              "группа A|Иванов A|20\n"
              "группа A|-1|1|Иванов A|50|-; группа A|-1|1|Иванов A|-5|50\n"
              "Иванов A|группа A|младшая A|1|1|5\n"
              "группа A|Иванов A|-1|45|12; группа A|Иванов A|-1|5|\n"
              "группа A|Иванов A|-3");
    // Only the schedules and coefficients named come, nothing of B, and what was here stays.
    EXPECT_EQ(cells("SELECT Name FROM RP_GrafRab ORDER BY ID"), "здешний; график A");
    EXPECT_EQ(cells("SELECT Name FROM RP_Lgot ORDER BY ID"), "здешняя; льгота A; вторая A");
    EXPECT_EQ(cells("SELECT Name, ID_Org FROM RP_Grup ORDER BY ID"),
              "здешняя|5; группа A|5; младшая A|5");
    EXPECT_EQ(cells("SELECT NameF, ID_Org FROM RP_Deti ORDER BY ID"), "Здешний|5; Иванов A|5");
    EXPECT_EQ(test::readFile(otherFolder() + "/kestro-2011.db"), before);  // only read
}

// Every field that is not a link comes whole: texts at their column's length in Cyrillic with
// 'ё', the largest amounts below zero with kopecks, the leap day.
TEST_F(FeeImportTest, EveryFieldOfTheRowsComesWhole) {
    makeOther();
    const char* const carried[] = {
        "RP_GrafRab",  "RP_Lgot",    "RP_Grup",       "RP_Deti",    "RP_Uchet",
        "RP_Tarif",    "RP_Posech",  "RP_PosechList", "RP_Nachisl", "RP_NachislList",
        "RP_Transfer", "RP_Viplate", "RP_ViplateList"};
    const auto edge = [](const db::Column& c) -> db::Value {
        switch (c.type) {
            case db::ColumnType::Char: {
                QString t;
                while (t.size() < c.width) {
                    t += QStringLiteral("Ёлка ёж «№7» ");
                }
                t.truncate(c.width);
                t.back() = QChar(u'ё');
                return t;
            }
            case db::ColumnType::Num:
                return -(std::pow(10.0, 15 - c.decimals) - std::pow(10.0, -c.decimals));
            case db::ColumnType::Date:
                return QDate(2024, 2, 29);
            default:
                return std::int64_t(2147483647);
        }
    };
    // The columns of a table that are neither its key, a link nor a work column.
    const auto plain = [](const db::TableDef& t) {
        std::vector<const db::Column*> out;
        for (const db::Column& c : t.columns) {
            if (!c.name.startsWith(u"ID", Qt::CaseInsensitive) &&
                c.name.compare(u"tmp_id", Qt::CaseInsensitive) != 0) {
                out.push_back(&c);
            }
        }
        return out;
    };
    std::map<QString, std::int64_t> before;
    {
        auto other = db::Database::open(otherFolder());
        ASSERT_TRUE(other);
        for (const char* name : carried) {
            const db::TableDef* t = shell::schema::catalog().find(QString::fromLatin1(name));
            QStringList sets;
            db::Args values;
            for (const db::Column* c : plain(*t)) {
                sets << db::Database::quoteName(c->name) + " = ?";
                values.push_back(edge(*c));
            }
            // Every child its own account, as the import asks.
            ASSERT_TRUE(
                other->exec(QStringLiteral("UPDATE %1 SET %2").arg(name, sets.join(u", ")), values))
                << name;
            if (QByteArrayView(name) == "RP_Deti") {
                ASSERT_TRUE(other->exec(u"UPDATE RP_Deti SET Sch = 'Ё' || ID"));
            }
            before[QString::fromLatin1(name)] =
                db->scalar(QStringLiteral("SELECT coalesce(max(ID), 0) FROM %1").arg(name))
                    ->integer();
        }
    }
    FeeImport import(*session);
    import.choose = [](const std::vector<SourceOrganisation>& list)
                        ->std::optional<int> {
                            return list.back().key;
};
answers.expect("Групп: 2, детей: 1");
ASSERT_TRUE(import.runFrom(otherFolder()));
for (const char* name : carried) {
    const db::TableDef* t = shell::schema::catalog().find(QString::fromLatin1(name));
    QStringList columns;
    for (const db::Column* c : plain(*t)) {
        columns << db::Database::quoteName(c->name);
    }
    auto rows = db->query(QStringLiteral("SELECT %1 FROM %2 WHERE ID > ?")
                              .arg(columns.join(u", "), QString::fromLatin1(name)),
                          {before[QString::fromLatin1(name)]});
    ASSERT_TRUE(rows) << name;
    EXPECT_FALSE(rows->empty()) << name;
    for (const auto& r : rows->data) {
        for (std::size_t i = 0; i < r.size(); ++i) {
            const db::Column* c = plain(*t)[i];
            if (c->name == u"Sch") {
                EXPECT_TRUE(r[i].text().startsWith(u'Ё')) << r[i].text().toStdString();
                continue;
            }
            EXPECT_EQ(r[i].text().toStdString(), c->normalize(edge(*c)).text().toStdString())
                << name << "." << c->name.toStdString();
        }
    }
}
}  // namespace

TEST_F(FeeImportTest, AFolderNotOursOrDamagedIsRefusedWithNothingChanged) {
    makeOther();
    const QString garbage = prog.file("garbage");
    ASSERT_TRUE(test::writeFile(garbage + "/kestro-2011.db", QByteArray(8192, 'x')));
    const QString foreign = prog.file("foreign");
    {
        auto f = db::Database::open(foreign);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->exec(u"CREATE TABLE konfigb (c_tab INTEGER)"));
    }
    // A container whose pages are cut off half-way.
    const QString cut = prog.file("cut");
    QByteArray whole = test::readFile(otherFolder() + "/kestro-2011.db");
    ASSERT_TRUE(test::writeFile(cut + "/kestro-2011.db", whole.left(whole.size() / 2)));
    const struct {
        QString folder;
        const char* message;
    } cases[] = {
        {prog.file("empty"), "в папке нет файла kestro-2011.db"},
        {garbage, "испорчена или не является базой этой программы"},
        {foreign, "испорчена или не является базой этой программы"},
        {cut, "испорчена или не является базой этой программы"},
        {dat(), "это папка текущей базы"},
    };
    QDir().mkpath(prog.file("empty"));
    const QString before = feeCounts(*db);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        answers.expect(c.message);
        EXPECT_FALSE(FeeImport(*session).runFrom(c.folder));
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(feeCounts(*db), before);
    }
}

TEST_F(FeeImportTest, NoToTheQuestionOrCancelStartsNothing) {
    makeOther();
    const QString before = feeCounts(*db);
    answers.expect("Действительно импортировать", ui::kAnswerNo);
    EXPECT_FALSE(runFeeImport(*session));
    EXPECT_TRUE(answers.finished());
    // Cancel at the organisations: nothing copied either.
    answers.expect("Действительно импортировать", ui::kAnswerYes);
    answers.answerDialog(otherFolder());
    answers.expect("Сад B", ui::kAnswerCancel);
    EXPECT_FALSE(runFeeImport(*session));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(feeCounts(*db), before);
}

TEST_F(FeeImportTest, AnOlderEditionWithoutATableOrColumnGivesTheRest) {
    makeOther();
    {
        auto other = db::Database::open(otherFolder());
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->exec(u"DROP TABLE RP_Transfer"));
        ASSERT_TRUE(other->exec(u"ALTER TABLE RP_Deti DROP COLUMN Num_Strah"));
    }
    FeeImport import(*session);
    import.choose = [](const std::vector<SourceOrganisation>& list) -> std::optional<int> {
        return list.back().key;
    };
    answers.expect("Групп: 2, детей: 1");
    ASSERT_TRUE(import.runFrom(otherFolder()));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer"), 0);
    EXPECT_EQ(cells("SELECT NameF, ID_Org FROM RP_Deti ORDER BY ID"), "Здешний|5; Иванов A|5");
}

// The same database taken twice would give every child twice, and the bank's registry names a
// child by its personal account: the payments of either would be refused from then on.
TEST_F(FeeImportTest, ADatabaseTakenAgainIsRefusedByTheChildrensAccounts) {
    makeOther();
    const auto takeA = [](const std::vector<SourceOrganisation>& list) -> std::optional<int> {
        return list.back().key;
    };
    // An account of another organisation is no hindrance: the registries of two institutions
    // may number alike.
    ASSERT_TRUE(db->insert(u"RP_Deti", {{"NameF", "Чужой"}, {"ID_Org", 6}, {"Sch", "00A"}}));
    FeeImport first(*session);
    first.choose = takeA;
    answers.expect("Данные о Родительской Плате импортированы.");
    ASSERT_TRUE(first.runFrom(otherFolder()));
    const QString before = feeCounts(*db);
    FeeImport again(*session);
    again.choose = takeA;
    answers.expect("в текущей организации уже есть ребёнок с лицевым счётом 00A");
    EXPECT_FALSE(again.runFrom(otherFolder()));
    EXPECT_TRUE(answers.finished()) << answers.pending().join(", ").toStdString();
    EXPECT_EQ(feeCounts(*db), before);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Deti WHERE Sch = '00A' AND ID_Org = 5"), 1);
}

TEST_F(FeeImportTest, AFailedWriteKeepsNothingOfTheImport) {
    makeOther();
    const QString before = feeCounts(*db);
    // The accrual lines cannot be written: the groups and children written before go too.
    ASSERT_TRUE(db->exec(u"CREATE TRIGGER stop BEFORE INSERT ON RP_NachislList "
                         u"BEGIN SELECT RAISE(ABORT, 'stopped'); END"));
    FeeImport import(*session);
    import.choose = [](const std::vector<SourceOrganisation>& list) -> std::optional<int> {
        return list.back().key;
    };
    answers.expect("error №:");
    EXPECT_FALSE(import.runFrom(otherFolder()));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(feeCounts(*db), before);
}

// Rows of an organisation that the database does not hold would be seen by nobody: without
// a working organisation the import is refused before any other database is read.
TEST_F(FeeImportTest, WithoutAWorkingOrganisationNothingIsImported) {
    makeOther();
    const QString before = feeCounts(*db);
    for (int org : {0, 99}) {
        SCOPED_TRACE(org);
        session->pub.m_kodorg = org;
        answers.expect("Действительно импортировать", ui::kAnswerYes)
            .expect("Не выбрана текущая организация");
        EXPECT_FALSE(runFeeImport(*session));
        answers.expect("Не выбрана текущая организация");
        EXPECT_FALSE(FeeImport(*session).runFrom(otherFolder()));
        EXPECT_TRUE(answers.finished()) << answers.pending().join(", ").toStdString();
        EXPECT_EQ(feeCounts(*db), before);
    }
}

class BesideAPeer : public Corrections {
protected:
    void SetUp() override {
        Corrections::SetUp();
        item("105020000001", "Мел", "Мел");
        item("105020000002", "Мел", "Мел");
        line(5, "2024-02-01", "105020000002");
        balance(5, "2024-01-01", "105020000001", "105 02 000", 1, 10);
        balance(5, "2024-01-01", "105020000001", "105 02 000", 2, 20);
        numbers(item("101010000001", "a", "a", 5), "", "");
        ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", db->scalar(u"SELECT c_tab FROM materspr "
                                                                     u"WHERE kod = '101010000001'")
                                                                ->integer()}}));
        balance(5, "2024-01-01", "101010000001", "101 01 000");
        item("101030000001", "Стол", "Стол", 0, "101 03");
        balance(1, "2024-01-01", "101030000001", "101 33 310");
        ASSERT_TRUE(setExactParameter(*db, "2024_10103_10102", "0"));
        feeRows(*db);
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"datdok", QDate(2017, 3, 1)},
                                              {"numdok", "1"}}));
        ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()}, {"sumop", 1.0},
                                           {"schd", "205 11 560"}, {"schk", "401 10 111"},
                                           {"vidb", "1"}, {"andopd", "Д"},
                                           {"kodandopd", "000 1 01 02010 01 0000 110"}}));
    }
    QString dump() {
        QString out;
        for (const char* t : {"materspr", "materspr_dop", "materspr_dop2", "ostatmat", "ostatb",
                              "dvimat", "documents", "operab", "documents_journal", "admin",
                              "RP_Nachisl", "RP_Uchet", "RP_Deti", "RP_Grup"}) {
            out += cells(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t)) + "\n";
        }
        return out;
    }
    struct Case {
        const char* button;
        int year;
        int organisation;
        int questions;
        const char* stopAt;
    };
    static std::vector<Case> cases() {
        return {{"Command2", 2024, 5, 0, "dvimat.kodmat"},
                {"Command10", 2024, 5, 0, "ostatmat"},
                {"Command17", 2024, 5, 1, "materspr_dop2.num_sch"},
                {"Command21", 2024, 5, 1, "materspr_dop2.num_card"},
                {"cmd2018_10103_10102", 2024, 1, 2, "materspr"},
                {"Command16", 2017, 5, 1, "operab.schd"},
                {"cmdOsToOrg", 2024, 5, 0, "materspr.c_org"},
                {"changekods.Command2", 2017, 5, 2, "operab.kodandopd"},
                {"changekods.Command1", 2017, 5, 2, "operab.kodandopd"},
                {"Command11", 2024, 5, 4, "-RP_Grup"}};
    }
};

TEST_F(BesideAPeer, AnotherWorkstationInRefusesEveryCorrectionWithNothingChanged) {
    shell::FormRegistry forms;
    registerButtons(forms, *session);
    test::Peer peer(QStringLiteral(CHECKS_PEER_PATH), {prog.path(), QStringLiteral("post")});
    ASSERT_EQ(peer.ask(QStringLiteral("post 1")), QStringLiteral("ok 1"));
    ASSERT_TRUE(db->exec(u"DELETE FROM operab WHERE counter IN (SELECT counter FROM documents "
                         u"WHERE c_org = 9)"));
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE c_org = 9"));
    const QString withPeer = dump();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.button);
        session->pub.m_year = c.year;
        session->pub.m_kodorg = c.organisation;
        for (int i = 0; i < c.questions; ++i) {
            answers.expect(QString(), ui::kAnswerYes);
        }
        answers.expect(kBusyText.left(15));
        if (QString::fromLatin1(c.button).startsWith("changekods.")) {
            form_changekods form(*session);
            form.Init();
            form.date1 = QDate(c.year, 1, 1);
            form.date2 = QDate(c.year, 12, 31);
            form.budgetKinds = {"1"};
            form.clickCodeKind(form_changekods::Income);
            form.txtKod1 = "000 1 01 02010 01 0000 110";
            form.txtKod2 = "000 1 01 02010 01 0000 120";
            form.txtKodAdmOld = "000";
            form.txtKodAdmNew = "182";
            EXPECT_FALSE(QString::fromLatin1(c.button).endsWith("2") ? form.Command2()
                                                                     : form.Command1());
        } else {
            ASSERT_TRUE(forms.open(QStringLiteral("form_admin.") + c.button, {false}));
        }
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(dump(), withPeer);
    }
}

TEST_F(BesideAPeer, ACorrectionKilledInsideItsTransactionLeavesTheDatabaseAsBefore) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.button);
        const QString before = dump();
        db->close();
        {
            test::Peer other(QStringLiteral(CORRECTIONS_PEER_PATH),
                             {prog.path(), QString::fromLatin1(c.button), QString::number(c.year),
                              QString::number(c.organisation), QString::fromLatin1(c.stopAt),
                              QStringLiteral("whole")});
            ASSERT_EQ(other.reply(), QStringLiteral("at ") + c.stopAt);
            other.kill();
        }
        ASSERT_TRUE(db->reopen());
        EXPECT_EQ(dump(), before);
    }
}

}  // namespace
}  // namespace vorn::admin::corrections
