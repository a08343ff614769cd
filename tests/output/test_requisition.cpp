// The requisitions, consignment notes and the card: the lines of a move and of other kinds,
// the parties of the first line, the off-balance receiver, each code's slots and columns.

#include "output/asset_forms.h"
#include "print_fixture.h"

using namespace vorn;
using namespace vorn::output;

namespace {

class Requisition : public test::PrintDatabase {
protected:
    FormContent print(std::int64_t counter, const char* code) {
        return requisition(*session, doc(counter), frameHeader(*session, doc(counter), code), code);
    }
    static QString slot(const FormContent& c, int n) {
        return c.texts.count(n) ? c.texts.at(n) : QString("<none>");
    }
    // A move of two items from Иванов to Орлова.
    std::int64_t move() {
        item("000000000301", "Бумага", 0, {}, false, "пач");
        item("000000000302", "Ручка", 0, {}, false, "шт");
        const auto counter = document("90");
        const auto a = operation(counter, {"105 36 340", "105 36 440", 0});
        line(counter, a, "20", "000000000301", 10, 2500, "02");
        line(counter, a, "30", "000000000301", 10, 2500, "01");
        const auto b = operation(counter, {"105 36 340", "105 36 440", 0});
        line(counter, b, "20", "000000000302", 4, 100, "02");
        line(counter, b, "30", "000000000302", 4, 100, "01");
        line(counter, b, "30", "000000000302", 1, 25, "01");  // an issue without its receipt
        const auto c = operation(counter, {"401 20 272", "105 36 440", 0});
        line(counter, c, "20", "000000000302", 1, 25, "02");  // not between asset accounts
        return counter;
    }
};

TEST_F(Requisition, AMovePairsTheNthReceiptWithTheNthIssue) {
    const auto lines = movementLines(*session, doc(move()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].immat, "Бумага");
    EXPECT_EQ(lines[0].immold, "Орлова О.О.");
    EXPECT_EQ(lines[0].immolk, "Иванов И.И.");
    EXPECT_EQ(lines[0].imxrd, "Склад");
    EXPECT_EQ(lines[0].schd, "4 105 36 340");
    EXPECT_EQ(lines[0].cena, Money::fromWhole(250));
    EXPECT_EQ(lines[1].immat, "Ручка");
    EXPECT_EQ(lines[1].kolm, Quantity::fromWhole(4));
    const FormContent c = print(move(), "6");
    EXPECT_EQ(slot(c, 6), "Иванов И.И.");
    EXPECT_EQ(slot(c, 7), "Орлова О.О.");
    EXPECT_EQ(slot(c, 5), "Иванов И.И.");
    EXPECT_EQ(slot(c, 11), "Кладовщик");
    EXPECT_EQ(slot(c, 12), "Завхоз");
    EXPECT_EQ(slot(c, 17), "Склад (Иванов И.И.)");
    EXPECT_EQ(slot(c, 18), "Склад (Орлова О.О.)");
    EXPECT_EQ(slot(c, 9), "4 105 36 340");
    EXPECT_EQ(slot(c, 1), "МБОУ Школа № 1");
    EXPECT_EQ(slot(c, 2), "05 марта 2024 г.");
    EXPECT_EQ(slot(c, 3), "12");
    EXPECT_EQ(slot(c, 4), "05.03.2024");
    EXPECT_EQ(slot(c, 8), "Сидоров С.С.");
    EXPECT_EQ(slot(c, 10), "12345678");
    EXPECT_EQ(slot(c, 35), "март 2024 г.");
    EXPECT_EQ(slot(c, 40), "\"05\"   марта   2024 г.");
    ASSERT_EQ(c.blocks.at(0).rows.size(), 2u);
    const db::Args& r = c.blocks[0].rows[0];
    EXPECT_EQ(r.size(), 11u);
    EXPECT_EQ(r[3].text(), "пач");
    EXPECT_EQ(r[4].text(), "");  // no such unit among the OKEI codes
    EXPECT_EQ(c.blocks[0].rows[1][4].text(), "796");
    EXPECT_EQ(r[6].quantity(), r[7].quantity());
    EXPECT_TRUE(c.cellByCell);
    EXPECT_TRUE(c.zerosBlank);
}

TEST_F(Requisition, OtherKindsPrintEveryLineButIssuesFromInvestmentsToAssets) {
    item("000000000101", "Ноутбук", 50000, QDate(2020, 1, 15));
    const auto counter = document("41");
    const auto in = operation(counter, {"101 34 310", "106 31 310", 50000});
    line(counter, in, "20", "000000000101", 1, 50000, "02");
    line(counter, in, "30", "000000000101", 1, 50000, "01");
    const auto lines = movementLines(*session, doc(counter));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].immold, "Орлова О.О.");
    EXPECT_EQ(lines[0].immolk, "");
    const FormContent c = print(counter, "6");
    EXPECT_EQ(slot(c, 6), "");
    EXPECT_EQ(slot(c, 17), "");
    EXPECT_EQ(slot(c, 18), "Склад (Орлова О.О.)");
}

TEST_F(Requisition, TheOffBalanceReceiverOfAWriteOff) {
    ASSERT_TRUE(db->insert(
        u"schetab",
        {{"fl_year", 2024}, {"sch", "07"}, {"imsch", " Награды, призы, кубки и ценные подарки "}}));
    item("000000000401", "Кубок", 0, {}, false);
    auto writeOff = [&] {
        const auto counter = document("43");
        const auto id = operation(counter, {"401 20 272", "105 36 440", 0});
        line(counter, id, "30", "000000000401", 2, 800, "01");
        return counter;
    };
    const auto without = writeOff();
    FormContent c = print(without, "6");
    for (int s : {7, 9, 12, 18}) {
        EXPECT_EQ(slot(c, s), "") << s;
    }
    EXPECT_EQ(slot(c, 6), "Иванов И.И.");
    // A row of another quantity is no match; one of this item, day, kind and quantity is.
    ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"c_org", 5},
                                                  {"data", QDate(2024, 3, 5)},
                                                  {"vidb", "4"},
                                                  {"kodmat", "000000000401"},
                                                  {"kolm", 3},
                                                  {"sch", "07"},
                                                  {"kodxr", "01"},
                                                  {"kodmol", "01"}}));
    EXPECT_EQ(slot(print(without, "6"), 7), "");
    ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"c_org", 5},
                                                  {"data", QDate(2024, 3, 5)},
                                                  {"vidb", "4"},
                                                  {"kodmat", "000000000401"},
                                                  {"kolm", 2},
                                                  {"sch", "07"},
                                                  {"kodxr", "01"},
                                                  {"kodmol", "02"}}));
    c = print(writeOff(), "6");
    EXPECT_EQ(slot(c, 7), "Орлова О.О.");
    EXPECT_EQ(slot(c, 12), "Завхоз");
    EXPECT_EQ(slot(c, 18), "Склад (Орлова О.О.)");
    EXPECT_EQ(slot(c, 9), "Награды, призы, кубки и ценные подарки");
}

TEST_F(Requisition, TheReleaseNoteNamesTheReceivingCounterpartyAndItsTotalsInWords) {
    item("000000000301", "Бумага", 0, {}, false, "пач");
    const auto counter = document("42");
    const auto id = operation(counter, {"401 20 272", "105 36 440", 0, "03", "0007"});
    line(counter, id, "30", "000000000301", 1, 100.10);
    line(counter, id, "30", "000000000301", 2, 200.20);
    line(counter, id, "30", "000000000301", 3, 300.25);
    const FormContent c = print(counter, "20");
    EXPECT_EQ(slot(c, 5), "МБОУ Лицей № 2");
    EXPECT_EQ(slot(c, 33), "Шестьсот рублей 55 копеек");
    EXPECT_EQ(slot(c, 34), "Три наименования");
    EXPECT_EQ(slot(c, 31), "7100000001");
    EXPECT_EQ(slot(c, 32), "710001001");
    EXPECT_EQ(slot(c, 15), "Петрова А.А.");
    const auto& rows = c.blocks.at(0).rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 13u);
    EXPECT_EQ(rows[2][9].money(), Money());
    EXPECT_EQ(rows[2][10].money(), Money::fromDouble(300.25));
    EXPECT_EQ(rows[2][11].text(), "4 401 20 272");
    // For a move the giving person stands there.
    EXPECT_EQ(slot(print(move(), "20"), 5), "Иванов И.И.");
    // Without lines: a zero total and a count of zero.
    const FormContent empty = print(document("42"), "20");
    EXPECT_EQ(slot(empty, 33), "Ноль рублей 00 копеек");
    EXPECT_EQ(slot(empty, 34), "Ноль наименований");
    EXPECT_EQ(slot(empty, 5), "");
}

TEST_F(Requisition, TheConsignmentNoteIsCopiedFastAndTheCardCarriesTheLife) {
    item("000000000101", "Ноутбук", 50000, QDate(2020, 1, 15), true, "шт", 84);
    const auto counter = document("41");
    const auto out = operation(counter, {"401 20 241", "101 34 410", 50000});
    line(counter, out, "30", "000000000101", 1, 50000);
    const FormContent fast = print(counter, "19");
    EXPECT_FALSE(fast.cellByCell);
    ASSERT_EQ(fast.blocks.at(0).rows.size(), 1u);
    EXPECT_EQ(fast.blocks[0].rows[0].size(), 8u);
    EXPECT_EQ(fast.blocks[0].rows[0][2].text(), "4 401 20 241");
    const FormContent card = print(counter, "21");
    EXPECT_TRUE(card.cellByCell);
    EXPECT_EQ(slot(card, 30), "Склад");
    EXPECT_EQ(slot(card, 31), "''05'' марта 2024 г.");
    const db::Args& r = card.blocks.at(0).rows.at(0);
    EXPECT_EQ(r[0].text(), "Ноутбук");
    EXPECT_EQ(r[4].text(), "796");
    EXPECT_EQ(r[6].integer(), 84);
    EXPECT_EQ(r[8].date(), QDate(2024, 3, 5));
}

TEST_F(Requisition, TheRequisitionReadBack) {
    const auto rows = printed(move(), "6");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*rows, "ТРЕБОВАНИЕ-НАКЛАДНАЯ № 12"));
    EXPECT_TRUE(anyContains(*rows, "0504204"));
    const QStringList paper = test::PrintDatabase::rowWith(*rows, "Бумага");
    EXPECT_TRUE(paper.contains("пач")) << paper.join('|').toStdString();
    EXPECT_TRUE(paper.contains("2,500.00")) << paper.join('|').toStdString();
    EXPECT_TRUE(paper.contains("4 105 36 440")) << paper.join('|').toStdString();
    EXPECT_TRUE(anyContains(*rows, "Склад (Орлова О.О.)"));
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
}

TEST_F(Requisition, TheReleaseNoteAndTheCardReadBack) {
    item("000000000301", "Бумага", 0, {}, false, "шт");
    const auto counter = document("42");
    const auto id = operation(counter, {"401 20 272", "105 36 440", 0, "03", "0007"});
    line(counter, id, "30", "000000000301", 2, 200.20);
    const auto release = printed(counter, "20");
    if (!release) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*release, "Двести рублей 20 копеек"));
    EXPECT_TRUE(anyContains(*release, "Одно наименование"));
    EXPECT_TRUE(anyContains(*release, "МБОУ Лицей № 2"));
    const auto card = printed(counter, "21");
    ASSERT_TRUE(card);
    EXPECT_TRUE(anyContains(*card, "0504206"));
    EXPECT_TRUE(test::PrintDatabase::rowWith(*card, "Бумага").contains("796"));
    const auto fast = printed(counter, "19");
    ASSERT_TRUE(fast);
    EXPECT_TRUE(anyContains(*fast, "0504234"));
    EXPECT_TRUE(test::PrintDatabase::rowWith(*fast, "Бумага").contains("4 401 20 272"));
}

}  // namespace
