/*
 * Checks how RequisiteTables keeps requisites: a card in bankreklist, its rows in bankrekb tied to
 * it by id_list, and names too long for the column in SL_Text under the key id_org. Tests make a
 * card, work on its rows, and compare read() with what plain SQL finds. A thread through them is
 * that rows do not share a text record, so changing or deleting one leaves the other's name whole.
 * The rest covers type names, the own mark, and the check for uses before a delete.
 */
#include "reference/requisite_tables.h"

#include "reference_test.h"

#include <QSet>

using namespace vorn;
using namespace vorn::reference;

namespace {

class RequisiteTablesTest : public test::ReferenceTest {
protected:
    // Builds a new object for each call, so nothing held inside one can carry over to the next
    // check.
    RequisiteTables tables() { return RequisiteTables(*db, session->oorg); }

    // Returns the key of the card's row, c_tab, and not the id of the card; cardOf leads from one
    // to the other. Without a full name the short one serves as both. A failed creation is
    // recorded and gives 0.
    std::int64_t card(const QString& name, const QString& full = {}) {
        Requisite r;
        r.smallorg = name;
        r.org = full.isEmpty() ? name : full;
        auto key = tables().createCard(r);
        EXPECT_TRUE(key);
        return key.value_or(0);
    }

    std::int64_t cardOf(std::int64_t row) {
        return db->scalar(u"SELECT id_list FROM bankrekb WHERE c_tab = ?", {row})->integer();
    }

    // Counts pieces, not records: one long name can take several rows of SL_Text.
    int textRows() { return int(db->scalar(u"SELECT count(*) FROM SL_Text")->integer()); }
};

TEST(RequisiteTypes, NamesCountAndOtherValues) {
    // Names from m_get_tip carry fifty trailing blanks, while requisiteTypeName gives them bare.
    const QString blanks(50, QLatin1Char(' '));
    struct Case {
        shell::XValue tip;
        QString expected;
    } cases[] = {
        {1, QStringLiteral("Основной") + blanks},
        {4, QStringLiteral("Заявка на кассовый расход") + blanks},
        {6, QStringLiteral("Уведомление") + blanks},
        {-1, QStringLiteral("6")},
        {0, QStringLiteral("0")},
        {9, QStringLiteral("9")},
        {"1", blanks},
        {shell::XValue(), blanks},
    };
    // Only numbers are looked up: -1 asks for the count of types, 6, and numbers without a name
    // come back as digits. The text "1" and an empty value give just the blanks.
    for (const Case& c : cases) {
        EXPECT_EQ(m_get_tip(c.tip), c.expected) << c.expected.toStdString();
    }
    EXPECT_EQ(requisiteTypeName(2), "Платёжное поручение");
    EXPECT_EQ(requisiteTypeName(7), "7");
}

// The overflow rule: the column holds 254 characters, a longer name lives whole in SL_Text,
// and a row that once had a record keeps it whatever the later length.
TEST_F(RequisiteTablesTest, LongNamesOverflowAndReadBackWhole) {
    struct Case {
        int length;
        bool record;
    } cases[] = {{254, false}, {255, true}, {300, true}, {700, true}};
    for (const Case& c : cases) {
        QString name;
        for (int i = 0; i < c.length; ++i) {
            // The letters run through a cycle of 32, so a lost, doubled or swapped piece would
            // show, which a name of one repeated letter could hide.
            name += QChar(u'А' + i % 32);
        }
        const std::int64_t row = card(QStringLiteral("Краткое"), name);
        auto stored = db->query(u"SELECT org, id_org FROM bankrekb WHERE c_tab = ?", {row});
        ASSERT_TRUE(stored && !stored->empty());
        EXPECT_EQ((*stored)[0][0].text(), name.left(254)) << c.length;
        // At 254 characters the name fits the column and id_org stays unset; 255 is the first
        // length that needs a record.
        EXPECT_EQ((*stored)[0][1].integer() > 0, c.record) << c.length;
        EXPECT_EQ(tables().read(row)->org, name) << c.length;
        if (c.record) {
            EXPECT_EQ(session->oorg.Get_Text((*stored)[0][1].integer()), name);
        }
        auto full = db->scalar(u"SELECT name_full FROM bankreklist WHERE id = ?", {cardOf(row)});
        // The card keeps only the first 254 characters; the whole name is reached through the row.
        EXPECT_EQ(full->text(), name.left(254));
    }
}

TEST_F(RequisiteTablesTest, ARecordOnceMadeKeepsTheShortenedName) {
    const std::int64_t row = card(QStringLiteral("Длинное"), QString(300, QLatin1Char('x')));
    Requisite r = *tables().read(row);
    const std::int64_t key = r.id_org;
    ASSERT_GT(key, 0);
    r.org = QStringLiteral("Короткое 1");
    ASSERT_TRUE(tables().updateRow(row, r));
    // Ten characters would fit the column, yet the key stays and the record is rewritten. A record
    // left with the old text would bring the 300 characters back on reading.
    EXPECT_EQ(db->scalar(u"SELECT id_org FROM bankrekb WHERE c_tab = ?", {row})->integer(), key);
    EXPECT_EQ(session->oorg.Get_Text(key), "Короткое 1");
    EXPECT_EQ(tables().read(row)->org, "Короткое 1");
}

TEST_F(RequisiteTablesTest, ACardGoesWithAllItsRowsAndTheirRecords) {
    const std::int64_t main = card(QStringLiteral("Поставщик"), QString(260, QLatin1Char('п')));
    const std::int64_t id = cardOf(main);
    Requisite other = *tables().read(main);
    other.tip = 4;
    // With the key cleared, insertRow makes a new record for the long name. Left as read, the key
    // would still be that of the main row's record.
    other.id_org = 0;
    ASSERT_TRUE(tables().insertRow(other));
    const std::int64_t kept = card(QStringLiteral("Другой"));
    // Each name of 260 characters takes two rows, and the short name of the other card takes none.
    ASSERT_EQ(textRows(), 4);  // two records of two pieces
    // The added row is of type 4 and does not count as a main one.
    EXPECT_EQ(tables().mainRows(id), 1);

    ASSERT_TRUE(tables().deleteCard(id));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM bankrekb WHERE id_list = ?", {id})->integer(), 0);
    EXPECT_FALSE(db->scalar(u"SELECT 1 FROM bankreklist WHERE id = ?", {id}));
    EXPECT_TRUE(tables().read(kept));
    // The records are emptied, so nothing whole outlives its row.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM SL_Text WHERE textfull <> ''")->integer(), 0);
}

TEST_F(RequisiteTablesTest, ACopyHasRecordsOfItsOwnAndNoMark) {
    const QString name(400, QLatin1Char('z'));
    const std::int64_t source = card(QStringLiteral("Источник"), name);
    // The source is marked first, so that the copy's org_def of 0 shows the mark being dropped and
    // not merely absent.
    ASSERT_TRUE(tables().setOwnMark(source, 5));
    auto copy = tables().copyRow(source);
    ASSERT_TRUE(copy);
    Requisite c = *tables().read(*copy);
    const Requisite s = *tables().read(source);
    EXPECT_EQ(c.tip, s.tip);
    EXPECT_EQ(c.id_list, s.id_list);
    EXPECT_EQ(c.org_def, 0);
    EXPECT_EQ(c.org, name);
    EXPECT_NE(c.id_org, s.id_org);

    c.org = QStringLiteral("Копия");
    ASSERT_TRUE(tables().updateRow(*copy, c));
    // Had the two rows shared a record, shortening the copy's name would have changed the source's
    // as well, and deleting the copy would have emptied it.
    EXPECT_EQ(tables().read(source)->org, name);
    ASSERT_TRUE(tables().deleteRow(*copy));
    EXPECT_EQ(tables().read(source)->org, name);
}

TEST_F(RequisiteTablesTest, TheOwnMarkMovesWithinOneOrganisationOnly) {
    const std::int64_t first = card(QStringLiteral("Первая"));
    const std::int64_t second = card(QStringLiteral("Вторая"));
    const std::int64_t other = card(QStringLiteral("Чужая"));
    ASSERT_TRUE(tables().setOwnMark(first, 5));
    ASSERT_TRUE(tables().setOwnMark(other, 7));
    // Organisation 5 moves its mark from the first row to the second. The mark of organisation 7
    // has to stay, so clearing goes by organisation.
    ASSERT_TRUE(tables().setOwnMark(second, 5));
    EXPECT_EQ(tables().read(first)->org_def, 0);
    EXPECT_EQ(tables().read(second)->org_def, 5);
    EXPECT_EQ(tables().read(other)->org_def, 7);
    EXPECT_EQ(session->oorg.Get_org_def(5), second);
}

// Every column that holds a requisite row's key refuses its delete, the Treasury documents,
// the groups of kindergartens, receipts, advance reports and contracts among them.
TEST_F(RequisiteTablesTest, TheUsageTestLooksAtEveryReference) {
    const std::int64_t unused = card(QStringLiteral("Никем не названная"));
    QSet<QString> looked;
    for (const RequisiteReference& ref : requisiteReferences()) {
        const QString table = QString::fromUtf8(ref.table);
        if (!db->tableExists(table)) {
            continue;  // MS_Docum: this database does not hold it
        }
        looked.insert(table);
        // A new card for each reference: the refusal can then come only from the column filled
        // just below, not from one tried earlier.
        const std::int64_t row = card(table + "." + ref.column);
        ASSERT_TRUE(db->exec(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, ref.column), {row}))
            << ref.table << "." << ref.column;
        EXPECT_FALSE(tables().proverka_del(row)) << ref.table << "." << ref.column;
        EXPECT_EQ(tables().firstUse(row).value_or(QString()), table);
        // The row just inserted names another key, so it must not block this one. Without this
        // check, a test that refused everything would pass.
        EXPECT_TRUE(tables().proverka_del(unused)) << ref.table << "." << ref.column;
    }
    // The loop skips tables the database lacks and knows only the references it is given, so it
    // would pass with some missing. This list makes sure that these tables were really tried.
    for (const char* t :
         {"tplat", "table_viddok_sfak", "doveren3", "table_dogovors", "analb", "RF_Zayvka",
          "RF_ZayvkaTemplate", "ZR_Docum", "ZV_Docum", "ZN_Docum", "RP_Grup", "AP_Reestr",
          "AP_Docum", "UF_Docum", "tickets", "table_viddok_avans", "table_dogovors_dop"}) {
        EXPECT_TRUE(looked.contains(QString::fromUtf8(t))) << t;
    }
}

TEST_F(RequisiteTablesTest, ARowOfAnotherTypeTakesTheSourceValuesAndItsOwnRecord) {
    const QString name(270, QLatin1Char('r'));
    const std::int64_t main = card(QStringLiteral("Казначейство"), name);
    Requisite r = *tables().read(main);
    r.inn = QStringLiteral("7701234567");
    r.kod_tofk = QStringLiteral("0100");
    ASSERT_TRUE(tables().updateRow(main, r));
    // The card has no row of type 4 yet, so one is made from the main row, on the same card.
    auto made = tables().rowOfType(main, 4);
    ASSERT_TRUE(made);
    const Requisite m = *tables().read(*made);
    EXPECT_EQ(m.tip, 4);
    EXPECT_EQ(m.id_list, r.id_list);
    EXPECT_EQ(m.inn, "7701234567");
    EXPECT_EQ(m.kod_tofk, "0100");
    EXPECT_EQ(m.org, name);
    EXPECT_GT(m.id_org, 0);
    // The name is equal but the record is not: each row has to own its text, or a later change to
    // one would alter both.
    EXPECT_NE(m.id_org, r.id_org);
}

}  // namespace
