// The card of an account: the compared part of the account, the money figures and the
// material figures with their conditions, and the table of the period.

#include "material_fixture.h"
#include "materials/cards/card_matsch.h"

namespace vorn::materials {
namespace {

Money m(double v) {
    return Money::fromDouble(v);
}
Quantity q(double v) {
    return Quantity::fromDouble(v);
}

class Card : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        item({.kod = "M1", .sch = "105 36", .immat = "Мука"});
        item({.kod = "M2", .sch = "105 36", .immat = "Соль"});
        balance({.kodmat = "M1", .sch = "105 36 000", .kolm = 10, .summ = 100});
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 1},
                                           {"data", QDate(2024, 1, 1)},
                                           {"sch", "105 36 000"},
                                           {"vidb", "1"},
                                           {"sumd", 100},
                                           {"sumk", 0}}));
    }
    CardFilter filter(QDate from, QDate to, const char* sch = "105 36 000") {
        CardFilter f;
        f.from = from;
        f.to = to;
        f.sch = sch;
        f.vidbs = {"1"};
        return f;
    }
    CardMatSch card(const CardFilter& f, QDate d0 = QDate(2024, 1, 1)) {
        auto c = computeCardMatSch(*db, 1, 2024, d0, QDate(2024, 1, 1), f);
        EXPECT_TRUE(c);
        return c ? *c : CardMatSch{};
    }
};

TEST_F(Card, TheAccountPartAndTheAccountsOwnBalanceDate) {
    struct Case {
        const char* sch;
        const char* part;
    };
    for (const Case& c :
         {Case{"105 00 000", "105"}, Case{"105 30 000", "105 3"}, Case{"105 36 000", "105 36"}}) {
        EXPECT_EQ(cardAccountPart(c.sch), c.part) << c.sch;
    }
    balance({.kodmat = "M2", .sch = "105 36 000", .kolm = 1, .summ = 5, .on = QDate(2023, 12, 1)});
    balance({.kodmat = "M2", .sch = "105 36 000", .kolm = 1, .summ = 5, .on = QDate(2024, 2, 1)});
    // The earliest of the working year's, even before the parameter's date; another year's
    // rows do not count.
    const QDate d0(2024, 3, 1);
    EXPECT_EQ(card(filter(QDate(2024, 3, 1), QDate(2024, 3, 31)), d0).balanceDate,
              QDate(2024, 1, 1));
    EXPECT_EQ(card(filter(QDate(2024, 3, 1), QDate(2024, 3, 31), "105 30 000"), d0).balanceDate,
              d0);
}

TEST_F(Card, MoneyAndMaterialFiguresWithACreditBalanceAndBothSides) {
    const auto in = operation(QDate(2024, 1, 10), "105 36 340", "302 34 000", 30);
    line(in, {.oper = "20", .kodmat = "M1", .kolm = 3, .summ = 30});
    const auto out = operation(QDate(2024, 2, 5), "401 20 272", "105 36 440", 200);
    line(out, {.oper = "30", .kodmat = "M1", .kolm = 2, .summ = 20});
    line(out, {.oper = "30", .kodmat = "M1", .kolm = 2, .summ = 20});  // identical: both count
    const auto both = operation(QDate(2024, 2, 6), "105 36 340", "105 36 440", 7);
    line(both, {.oper = "20", .kodmat = "M2", .kolm = 1, .summ = 7, .kodxr = "02"});
    line(both, {.oper = "30", .kodmat = "M2", .kolm = 1, .summ = 7});
    const CardMatSch c = card(filter(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(c.S0, m(100));
    EXPECT_EQ(c.B, m(130));
    EXPECT_EQ(c.TD, m(7));
    EXPECT_EQ(c.TK, m(207));
    EXPECT_EQ(c.E, m(-70));  // a credit balance
    EXPECT_EQ(c.Q0, q(13));
    EXPECT_EQ(c.M0, m(130));
    EXPECT_EQ(c.QD, q(1));
    EXPECT_EQ(c.QK, q(5));
    EXPECT_EQ(c.MK, m(47));
    EXPECT_EQ(c.Q1, q(9));
    EXPECT_EQ(c.M1, m(90));
    // Document, operation, its lines; the document of each operation once.
    std::vector<int> formats;
    for (const CardRow& r : c.rows) {
        formats.push_back(r.formatline);
    }
    EXPECT_EQ(formats, (std::vector<int>{1, 2, 0, 0, 1, 2, 0, 0}));
    EXPECT_EQ(c.rows[2].credit, "2.000");
    EXPECT_EQ(c.rows[1].creditSum, m(200));
    EXPECT_FALSE(c.rows[1].debitSum);
    const std::vector<QString> texts = cardTexts(c, filter(QDate(2024, 2, 1), QDate(2024, 2, 29)),
                                                 {.year = 2024, .vidbCode = "1"});
    ASSERT_EQ(texts.size(), 25u);
    EXPECT_EQ(texts[0], "1 105 36 000");
    EXPECT_EQ(texts[1], "за  февраль 2024 года");
    EXPECT_EQ(texts[3], "Все склады.");
    EXPECT_EQ(texts[4], "Все коды МОЛ.");
    EXPECT_EQ(texts[7], "130,00");
    EXPECT_EQ(texts[8], "0,00");
    EXPECT_EQ(texts[11], "0,00");  // a credit balance: the debit text reads zero
    EXPECT_EQ(texts[12], "-70,00");
    EXPECT_EQ(texts[13], "13,000");
    EXPECT_EQ(texts[15], "");
    EXPECT_EQ(texts[19], "5,000");
    // Not a whole month: both dates.
    EXPECT_EQ(cardTexts(c, filter(QDate(2024, 1, 1), QDate(2024, 1, 30)), {.year = 2024})[1],
              "за период с 01.01.2024 по 30.01.2024");
    EXPECT_EQ(cardTexts(c, filter(QDate(2024, 1, 1), QDate(2024, 1, 31)), {.year = 2024})[1],
              "за  январь 2024 года");
    // An empty period: figures over no rows are 0 and the table is empty.
    const CardMatSch empty = card(filter(QDate(2024, 5, 1), QDate(2024, 5, 31)));
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_TRUE(empty.TD.isZero() && empty.QD.isZero() && empty.MK.isZero());
}

TEST_F(Card, InternalMovesCountOnlyWithAPlace) {
    const auto mv = operation(QDate(2024, 3, 5), "105 36 340", "105 36 440", 0, "90");
    line(mv, {.oper = "20", .kodmat = "M1", .kolm = 4, .summ = 40, .kodxr = "02"});
    line(mv, {.oper = "30", .kodmat = "M1", .kolm = 4, .summ = 40, .kodxr = "01"});
    CardFilter f = filter(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_TRUE(card(f).rows.empty());
    f.kodxr = "02";
    const CardMatSch into = card(f);
    EXPECT_EQ(into.QD, q(4));
    EXPECT_TRUE(into.QK.isZero());
    EXPECT_TRUE(into.Q0.isZero());  // the stored balance is at place 01
    f.kodxr = "01";
    const CardMatSch from = card(f);
    EXPECT_EQ(from.QK, q(4));
    EXPECT_EQ(from.Q0, q(10));
}

TEST_F(Card, TheItemGroupIsComparedByItsCodeAsWritten) {
    // Codes with a leading zero and with letters, as the book of groups holds them.
    for (const char* g : {"01", "А1"}) {
        ASSERT_TRUE(db->insert(u"table_mater_group", {{"kod", g}, {"im", g}, {"fl_sel", false}}));
    }
    ASSERT_TRUE(db->exec(u"UPDATE table_mater_group SET fl_sel = 1 WHERE kod = 'А1'"));
    item({.kod = "G1", .sch = "105 36", .immat = "Гречка", .groupmat = "01"});
    item({.kod = "G2", .sch = "105 36", .immat = "Рис", .groupmat = "А1"});
    balance({.kodmat = "G1", .sch = "105 36 000", .kolm = 2, .summ = 20});
    balance({.kodmat = "G2", .sch = "105 36 000", .kolm = 3, .summ = 30});
    const auto in = operation(QDate(2024, 2, 10), "105 36 340", "302 34 000", 11);
    line(in, {.oper = "20", .kodmat = "G1", .kolm = 1, .summ = 5});
    line(in, {.oper = "20", .kodmat = "G2", .kolm = 1, .summ = 6});
    struct Case {
        CardFilter::Group group;
        const char* code;
        double q0, qd;
        const char* items;
    };
    const Case cases[] = {
        {CardFilter::Group::One, "01", 2, 1, "G1"},
        {CardFilter::Group::One, "А1", 3, 1, "G2"},
        {CardFilter::Group::One, "1", 0, 0, ""},
        {CardFilter::Group::Selected, "", 3, 1, "G2"},
        // Every other item: M1 and M2 have no group, G1 another one.
        {CardFilter::Group::Excluded, "", 12, 1, "G1"},
    };
    for (const Case& c : cases) {
        CardFilter f = filter(QDate(2024, 2, 1), QDate(2024, 2, 29));
        f.group = c.group;
        f.groupCode = c.code;
        const CardMatSch got = card(f);
        QStringList items;
        for (const CardRow& r : got.rows) {
            if (r.formatline == 0) {
                items << r.kodmat;
            }
        }
        EXPECT_EQ(got.Q0, q(c.q0)) << c.code;
        EXPECT_EQ(got.QD, q(c.qd)) << c.code;
        EXPECT_EQ(items.join(u','), c.items) << c.code;
    }
}

TEST_F(Card, APeriodBeforeTheBalanceDateAddsUp) {
    // D0 in March: the lines from the period's start to the day before D0 are taken away.
    const auto in = operation(QDate(2024, 2, 10), "105 36 340", "302 34 000", 30);
    line(in, {.oper = "20", .kodmat = "M1", .kolm = 3, .summ = 30});
    const CardMatSch c =
        card(filter(QDate(2024, 2, 1), QDate(2024, 2, 29), "105 30 000"), QDate(2024, 3, 1));
    // No stored balance on 1 March: the opening is minus February's receipt.
    EXPECT_EQ(c.Q0, q(-3));
    EXPECT_EQ(c.QD, q(3));
    EXPECT_TRUE(c.Q1.isZero());
    EXPECT_EQ(c.B + c.TD - c.TK, c.E);
}

}  // namespace
}  // namespace vorn::materials
