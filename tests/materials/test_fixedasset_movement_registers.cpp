// The register of electric-grid objects, the register of objects leased out and the
// statements of fixed assets received and disposed by documents, printed from the fixed-asset
// statement by places: their tables, their edge cases and a workbook read back by LibreOffice.

#include "fixedasset_forms_fixture.h"
#include "materials/fixedassets/printforms/movement_registers.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>

namespace vorn::materials::fixedassets {
namespace {

// Fixture for the registers printed from the statement. A test seeds cards with asset() and ledger
// entries with document(), calls compute(3), and asks for a register after that, because the
// register reads the statement table named in preparation(). Place 01 gets two persons so that a
// move between persons can be told from a move between places.
class MovementRegisters : public test::FixedAssetFormsDatabase {
protected:
    void SetUp() override {
        FixedAssetFormsDatabase::SetUp();
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "P1"}, {"imdok", "Приходная накладная"}}));
        // The trailing spaces are deliberate: the printed text is expected as "Акт о списании №
        // 14", with a single space before the number sign, so the register has to trim the name.
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "05"}, {"imdok", "Акт о списании  "}}));
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "07"}, {"imdok", "Накладная на перемещение"}}));
    }
    // Returns the card's key, which tests use as c_mat to change the card's attribute rows.
    // Because the method returns a value it cannot hold gtest's ASSERT macros, which need a void
    // function.
    std::int64_t asset(const QString& kod, const QString& name, double cena, double qty,
                       double residual, const QString& zav = {}) {
        // The inventory number takes the last two digits of the code, so 101340000001 becomes
        // ИН-01 in the expected tables.
        const auto key = item({.kod = kod,
                               .sch = "101 34",
                               .immat = name,
                               .cena = cena,
                               .numinv = "ИН-" + kod.right(2),
                               .zavNum = zav,
                               .datvvod = QDate(2021, 2, 3)});
        // With no quantity and no residual there is no balance row at all, so such an item reaches
        // the statement through its documents alone. Either value on its own is enough for a row.
        if (qty != 0 || residual != 0) {
            balance({.kodmat = kod, .sch = "101 34 000", .kolm = qty, .summ = residual});
        }
        return key;
    }
    // A document of one kind and number with its operations, each with one material line.
    struct Move {
        const char* schd;
        const char* schk;
        // In these tests "20" brings the line's quantity and sum in for the person and "30" takes
        // them out.
        const char* oper;
        double kolm;
        double summ;
        const char* kodmol = "001";
    };
    void document(const QString& koddok, const QString& numdok, const QDate& on,
                  const QString& kodmat, std::initializer_list<Move> moves) {
        ASSERT_TRUE(db->insert(
            u"documents", {{"c_org", 1}, {"datdok", on}, {"koddok", koddok}, {"numdok", numdok}}));
        // The key just given to the document is read back as the greatest one, so nothing else may
        // insert into documents between the insert and this query. The same holds for operab
        // below.
        const auto counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        for (const Move& m : moves) {
            ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                               {"schd", m.schd},
                                               {"schk", m.schk},
                                               {"sumop", m.summ},
                                               {"vidb", "1"}}));
            const auto id = db->scalar(u"SELECT max(id) FROM operab")->integer();
            line(id, {.oper = m.oper,
                      .kodmat = kodmat,
                      .kolm = m.kolm,
                      .summ = m.summ,
                      .kodmol = m.kodmol});
        }
    }
};

TEST_F(MovementRegisters, TheGridObjectsOfMarchAndTheLeasedOnes) {
    const auto lathe = asset("101340000001", "Станок", 10000, 1, 6000, "З-77");
    const auto line = asset("101340000002", "Линия ЛЭП", 50000, 1, 20000);
    // Created with a quantity of 1 because asset() writes no balance row for 0 and 0. The quantity
    // is zeroed below, which leaves a balance row that holds nothing.
    const auto gone = asset("101340000003", "Кабель", 1000, 1, 0);
    // The lathe has its classifier code in okof and the line in okof3. Both must come out in the
    // same printed column, so each of the two cards fills just one of the fields.
    ASSERT_TRUE(
        db->exec(u"UPDATE materspr_dop2 SET id_gr_amort = 3, okof = '330.28', mes_isp = "
                 "84 WHERE c_mat = ?",
                 {lathe}));
    ASSERT_TRUE(db->exec(u"UPDATE materspr_dop2 SET okof3 = '220.42' WHERE c_mat = ?", {line}));
    // All three are flagged as leased, the empty cable too, so its absence from the lease register
    // can come only from its empty balance and not from the flag.
    for (auto key : {lathe, line, gone}) {
        ASSERT_TRUE(
            db->exec(u"UPDATE materspr_dop SET fl_arenda = 1, km_arenda = 'Сдано в "
                     "Аренду 01.02.2024' WHERE c_mat = ?",
                     {key}));
    }
    ASSERT_TRUE(db->exec(u"UPDATE ostatmat SET kolm = 0 WHERE kodmat = '101340000003'"));
    compute(3);
    // The date chooses the monthly column. The last column is the price less the residual: 50,000
    // - 20,000 = 30,000 for the line and 10,000 - 6,000 = 4,000 for the lathe. The emptied cable
    // is still listed here, with zeros for its amounts.
    const auto grid = gridObjectsRegister(*db, preparation(), QDate(2024, 3, 20));
    ASSERT_TRUE(grid);
    // By name; only the fourth of the thirteen monthly columns, March, holds the residual.
    EXPECT_EQ(listing(*grid),
              QStringLiteral(
                  "1|ИН-03|Кабель|0|2021-02-03|||нет|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0\n"
                  "2|ИН-02|Линия ЛЭП|50000|2021-02-03|220.42||нет|0|20000|0|0|0|20000|0|0|0|0|0|0|"
                  "0|0|0|0|30000\n"
                  "3|ИН-01|Станок|10000|2021-02-03|330.28|Третья группа (имущество со сроком "
                  "полезного использования свыше 3 лет до 5 лет включительно)|нет|84|0|0|0|0|6000|"
                  "0|0|0|0|0|0|0|0|0|0|4000"))
        << listing(*grid).toStdString();
    const auto lease = leaseRegister(*db, preparation());
    ASSERT_TRUE(lease);
    // The cable holds neither a quantity nor a value: not listed; the line has no factory number.
    EXPECT_EQ(listing(*lease),
              QStringLiteral("101 34|ИН-02|Линия ЛЭП|2021-02-03|1|50000|30000|20000|Сдано в "
                             "Аренду 01.02.2024\n"
                             "101 34|ИН-01 /\nЗ-77|Станок|2021-02-03|1|10000|4000|6000|Сдано в "
                             "Аренду 01.02.2024"))
        << listing(*lease).toStdString();
}

TEST_F(MovementRegisters, ReceiptsAndDisposalsByDocuments) {
    // Two units at 10,000 are worth 20,000 and the residual is 12,000, so the lathe is worn by
    // 8,000 of 20,000, or 40 %. Each unit carries 6,000 of residual, the sum used by the move
    // below.
    asset("101340000001", "Станок", 10000, 2, 12000);
    asset("101340000002", "Пресс", 0, 0, 0);
    // The stool's document 13 has the same pair of operations as the lathe's document 12. What
    // sets it apart is its kind, 90, so the tables must choose by the kind and not by the
    // postings.
    asset("101340000003", "Стол", 500, 1, 500);
    // Bought: two presses for 7,000.00 (no price: the sum is the value).
    document("P1", "11", QDate(2024, 3, 4), "101340000002",
             {{"101 34 310", "302 34 734", "20", 2, 7000}});
    // A move between persons in one document: in both tables, with the price's value.
    document("07", "12", QDate(2024, 3, 5), "101340000001",
             {{"101 34 000", "101 34 000", "20", 1, 6000, "002"},
              {"101 34 000", "101 34 000", "30", 1, 6000, "001"}});
    // An internal move: in neither.
    document("90", "13", QDate(2024, 3, 6), "101340000003",
             {{"101 34 000", "101 34 000", "20", 1, 500, "002"},
              {"101 34 000", "101 34 000", "30", 1, 500, "001"}});
    // A disposal with its depreciation taken back.
    document(
        "05", "14", QDate(2024, 3, 7), "101340000001",
        {{"401 10 172", "101 34 410", "30", 1, 4000}, {"104 34 410", "101 34 410", "20", 0, 2000}});
    compute(3);
    // In both tables the lathe stands by its price times the quantity, 1 x 10,000, not by the
    // 6,000 of its lines. It also precedes the press although its document is the later one, so
    // rows are not in document order.
    const auto eight = movementByDocuments(*db, preparation(), QStringLiteral("8"));
    ASSERT_TRUE(eight);
    EXPECT_EQ(listing(eight->receipts),
              QStringLiteral("1|Станок|03.02.2021|1|10000|0|10000|Накладная на перемещение № 12 "
                             "от 05.03.2024 г.\n"
                             "2|Пресс|03.02.2021|2|7000|0|7000|Приходная накладная № 11 от "
                             "04.03.2024 г."))
        << listing(eight->receipts).toStdString();
    // Document 14 has two operations and gives one row. The 2,000 posted from 104 is its
    // depreciation, and 10,000 - 2,000 = 8,000 is the remainder.
    EXPECT_EQ(listing(eight->disposals),
              QStringLiteral("1|Станок|03.02.2021|1|10000|0|10000|Накладная на перемещение № 12 "
                             "от 05.03.2024 г.\n"
                             "2|Станок|03.02.2021|1|10000|2000|8000|Акт о списании № 14 от "
                             "07.03.2024 г."))
        << listing(eight->disposals).toStdString();
    // Forms 20 and 23 add the inventory number; 23 prints the wear and residual value of the
    // item's rows held at the end in the receipts.
    const auto twenty = movementByDocuments(*db, preparation(), QStringLiteral("20"));
    ASSERT_TRUE(twenty);
    // The leading line break in the searched text pins the press to the start of the second row.
    EXPECT_TRUE(listing(twenty->receipts).contains(u"\n2|Пресс|ИН-02|03.02.2021|2|7000|"));
    const auto t23 = movementByDocuments(*db, preparation(), QStringLiteral("23"));
    ASSERT_TRUE(t23);
    // Index 6 is the seventh column, after number, name, inventory number, date, quantity and
    // value. The prefixes checked below rely on the wear standing there.
    EXPECT_EQ(t23->receipts.columns[6].name, u"pr_izn");
    const QStringList r23 = listing(t23->receipts).split(u'\n');
    // Fatal on a mismatch, since the rows are then read by index.
    ASSERT_EQ(r23.size(), 2);
    // The lathe is held by Петров alone at the end: his row's 40 % and 6,000.00; the presses
    // their own row's 0 % and 7,000.00.
    EXPECT_TRUE(r23[0].startsWith(u"1|Станок|ИН-01|03.02.2021|1|10000|40|6000|"))
        << r23[0].toStdString();
    EXPECT_TRUE(r23[1].startsWith(u"2|Пресс|ИН-02|03.02.2021|2|7000|0|7000|"))
        << r23[1].toStdString();
    // The three forms' result sets whole, column names first.
    QByteArray all;
    for (const char* code : {"8", "20", "23"}) {
        const auto t = movementByDocuments(*db, preparation(), QString::fromUtf8(code));
        ASSERT_TRUE(t);
        // The golden text marks a section with the form's code only, so receipts must come before
        // disposals for the two to be told apart.
        for (const FormTable* table : {&t->receipts, &t->disposals}) {
            QStringList names;
            for (const db::Column& c : table->columns) {
                names << c.name;
            }
            all += "== " + QByteArray(code) + "\n" + names.join(u'|').toUtf8() + "\n" +
                   fixedassets::listing(*table).toUtf8() + "\n";
        }
    }
    // goldenDiff gives an empty text when the output agrees with the stored file. Column names are
    // part of it, so a renamed or reordered column shows up as well as a changed value.
    EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/fixedasset_movement_registers.txt"), all),
              "");
}

TEST_F(MovementRegisters, AnItemGoneByThePeriodsEndShowsNoWear) {
    // No opening balance: the cabinet comes and goes within March, and no row of it holds anything
    // at the end from which wear could be worked out.
    asset("101340000004", "Шкаф", 800, 0, 0);
    document("P1", "21", QDate(2024, 3, 4), "101340000004",
             {{"101 34 310", "302 34 734", "20", 1, 800}});
    document("05", "22", QDate(2024, 3, 20), "101340000004",
             {{"401 10 172", "101 34 410", "30", 1, 800}});
    compute(3);
    const auto t = movementByDocuments(*db, preparation(), QStringLiteral("23"));
    ASSERT_TRUE(t);
    // The value received is still 800, while wear and residual print as 0 and 0.
    EXPECT_TRUE(listing(t->receipts).startsWith(u"1|Шкаф|ИН-04|03.02.2021|1|800|0|0|"))
        << listing(t->receipts).toStdString();
    EXPECT_EQ(t->disposals.rows.size(), 1u);
    // With an account of 106 chosen, only the 106 accounts' lines count.
    PrintFormsPreparation p = preparation();
    // The statement is not computed again. Both documents post on 101 34, so this account leaves
    // nothing in either table.
    p.account = QStringLiteral("106 31 000");
    const auto other = movementByDocuments(*db, p, QStringLiteral("23"));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->receipts.rows.empty());
    EXPECT_TRUE(other->disposals.rows.empty());
}

TEST_F(MovementRegisters, ABalanceValueIsThePriceTimesTheQuantityExactly) {
    asset("101340000005", "Кабель", 333.33, 0, 0);
    document("P1", "31", QDate(2024, 3, 4), "101340000005",
             {{"101 34 310", "302 34 734", "20", 0.5, 166.67}});
    compute(3);
    const auto t = movementByDocuments(*db, preparation(), QStringLiteral("8"));
    ASSERT_TRUE(t);
    // 0.5 x 333.33 = 166.665, kept to the tenth of a kopeck. The line's own sum, 166.67, must not
    // replace it, nor may the product be rounded to it.
    EXPECT_TRUE(listing(t->receipts).startsWith(u"1|Кабель|03.02.2021|0.5|166.665|0|166.665|"))
        << listing(t->receipts).toStdString();
}

TEST_F(MovementRegisters, AnItemWhoseStatementRowsNetToNilHasNotMoved) {
    asset("101340000006", "Стул", 100, 0, 0);
    document("P1", "41", QDate(2024, 3, 4), "101340000006",
             {{"101 34 310", "302 34 734", "20", 0.1, 10}});
    // Must come before the edits below, which change the computed statement directly.
    compute(3);
    // Its rows' receipts 0.1 + 0.2 - 0.3 are nil, which doubles would not add up to.
    const QString statement = db::Database::quoteName(preparation().statement);
    ASSERT_TRUE(db->exec(
        QStringLiteral("UPDATE %1 SET kolm_d = 0.1, kolm_k = 0 WHERE kodmat = '101340000006'")
            .arg(statement)));
    // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which a plain test against zero would take
    // for a movement and list with document 41.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO %1 (kodmat, gr3, kolm_d, kolm_k) VALUES "
                                        "('101340000006', 1, 0.2, 0), ('101340000006', 1, -0.3, 0)")
                             .arg(statement)));
    const auto t = movementByDocuments(*db, preparation(), QStringLiteral("8"));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->receipts.rows.empty()) << listing(t->receipts).toStdString();
    EXPECT_TRUE(t->disposals.rows.empty()) << listing(t->disposals).toStdString();
}

TEST_F(MovementRegisters, NoMovementGivesTwoEmptyTables) {
    asset("101340000001", "Станок", 10000, 2, 12000);
    compute(3);
    const auto t = movementByDocuments(*db, preparation(), QStringLiteral("8"));
    // Having nothing to print is a result with two empty tables, not a failure.
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->receipts.rows.empty());
    EXPECT_TRUE(t->disposals.rows.empty());
}

TEST_F(MovementRegisters, TheStatementByDocumentsReadsBack) {
    asset("101340000001", "Станок", 10000, 2, 12000);
    document("07", "12", QDate(2024, 3, 5), "101340000001",
             {{"101 34 000", "101 34 000", "20", 1, 6000, "002"},
              {"101 34 000", "101 34 000", "30", 1, 6000, "001"}});
    compute(3);
    const auto excel = engine("20");
    ASSERT_TRUE(printMovementForm(*session, QStringLiteral("20"), *excel, preparation()));
    ASSERT_EQ(desktop::shown().size(), 1);
    keep(desktop::shown().front(), QStringLiteral("movement_20.xlsx"));
    const auto read = readBack(desktop::shown().front(), {"Станок", "по 31"}, true);
    // The workbook has been produced and counted by now, so a machine where LibreOffice gives no
    // result skips just the comparison of its cells.
    if (!read) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    // The same line appears twice because the move stands once among the receipts and once among
    // the disposals, and numbering starts again at 1 in the second table.
    EXPECT_EQ(read->join(u'\n'),
              QStringLiteral("за период с 01.03.2024 г. по 31.03.2024 г.\n"
                             "1|Станок|ИН-01|03.02.2021|1.000|10,000.00|10,000.00|Накладная на "
                             "перемещение № 12 от 05.03.2024 г.\n"
                             "1|Станок|ИН-01|03.02.2021|1.000|10,000.00|10,000.00|Накладная на "
                             "перемещение № 12 от 05.03.2024 г."))
        << read->join(u'\n').toStdString();
}

}  // namespace
}  // namespace vorn::materials::fixedassets
