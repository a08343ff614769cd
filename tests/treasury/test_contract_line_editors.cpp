#include "treasury/contracts/contract_line_editors.h"

#include "contract_fixture.h"
#include "treasury/contracts/form_dogovor_edit.h"

#include <map>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

class LineEditors : public test::ContractDatabase {
protected:
    void SetUp() override {
        ContractDatabase::SetUp();
        contract = std::make_unique<form_dogovor_edit>(*session);
        contract->open(0);
    }
    std::unique_ptr<form_dogovor_cena> financing(std::int64_t key) {
        auto f = std::make_unique<form_dogovor_cena>(*session, contract->cena());
        f->open(key);
        return f;
    }
    // The line's columns by name; empty when the list has no such line.
    std::map<QString, db::Value> line(WorkingLines& lines, std::int64_t key) {
        const QStringList& columns =
            lines.kind() == WorkingLines::Kind::Financing ? financingColumns() : goodsColumns();
        std::map<QString, db::Value> out;
        if (auto rows = lines.rows(columns)) {
            for (const auto& r : *rows) {
                if (r["c_tab"].integer() == key) {
                    for (const QString& c : columns) {
                        out[c] = r[c];
                    }
                }
            }
        }
        EXPECT_FALSE(out.empty()) << "no line " << key;
        return out;
    }

    std::unique_ptr<form_dogovor_edit> contract;
    test::ScriptedAnswers answers;
};

TEST_F(LineEditors, AFinancingLineRefusesAnEmptyYearSumOrBudgetKind) {
    auto f = financing(0);
    EXPECT_EQ(f->i_year, 2024) << "a new line starts on the working year";
    EXPECT_EQ(f->type_kbk, "10");
    struct Case {
        int year;
        std::int64_t kopecks;
        const char* vidb;
        const char* message;
        form_dogovor_cena::Focus focus;
    } cases[] = {
        {0, 100, "1", "Год должен быть заполнен !!!", form_dogovor_cena::Focus::Year},
        {2024, 0, "1", "Сумма не может быть пустой !!!", form_dogovor_cena::Focus::Sum},
        {2024, 100, "", "Вид Бюджета должен быть определен !!!",
         form_dogovor_cena::Focus::BudgetKind},
    };
    for (const auto& c : cases) {
        f->i_year = c.year;
        f->cena = Money::fromUnits(c.kopecks);
        f->vidb = c.vidb;
        answers.expect(c.message);
        EXPECT_FALSE(f->ok()) << c.message;
        EXPECT_EQ(f->focus, c.focus);
    }
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    EXPECT_EQ(contract->cena().count(), 0) << "nothing is written";
    f->vidb = "1";
    f->cena = Money::fromUnits(-500);
    EXPECT_TRUE(f->ok()) << "a negative sum is taken";
    EXPECT_EQ(f->m_return_value, 1) << "the first line of an empty list";
}

TEST_F(LineEditors, CodesOfEachTypeAreStoredAndShown) {
    auto ten = financing(0);
    ten->vidb = "1";
    ten->cena = Money::fromUnits(10000);
    ten->razdel = "0702";
    ten->cstat = "0210000590";
    ten->vrash = "244";
    ASSERT_TRUE(ten->ok());
    auto first = line(contract->cena(), *ten->m_return_value);
    EXPECT_EQ(first["statadm"].text(), "000") << "an empty administrator";
    EXPECT_EQ(first["stat"].text(), "000") << "an empty article";
    EXPECT_EQ(first["kbk"].text(), "00007020210000590244000");
    EXPECT_EQ(first["kbk_ist"].text(), " ") << "the empty source code as the lookup gives it";

    for (const char* type : {"31", "32"}) {
        auto source = financing(0);
        source->vidb = "2";
        source->cena = Money::fromUnits(10000);
        source->type_kbk = type;
        source->istAdm = "075";
        source->istCode = "01050201100000 5100 510";
        source->razdel = "0102";
        ASSERT_TRUE(source->ok());
        auto r = line(contract->cena(), *source->m_return_value);
        EXPECT_EQ(r["kbk_ist"].text(), "075 01050201100000 5100 510");
        EXPECT_EQ(r["kbk"].text(), "075010502011000005100510") << type;
        EXPECT_EQ(r["razdel"].text(), "0102") << "the hidden parts as they stand";
    }
}

TEST_F(LineEditors, AStoredLineWithoutASourceShowsTheOrganisationsAdministrator) {
    ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", kOrg}, {"organ", "Школа"}, {"istadm", "092"}}));
    contract->cena().insert({{"c_tab", 4},
                             {"i_year", 2023},
                             {"vidb", "1"},
                             {"type_kbk", "10"},
                             {"kbk_ist", ""},
                             {"cena", 5.0},
                             {"kolm", 1.5},
                             {"note", "n"}});
    auto f = financing(4);
    EXPECT_EQ(f->key, 4);
    EXPECT_EQ(f->i_year, 2023);
    EXPECT_EQ(f->istAdm, "092");
    EXPECT_EQ(f->istCode, "");
    EXPECT_EQ(f->kolm, Quantity::fromUnits(1500));
    f->istCode = "01 02 00 00 00 0000 710";
    ASSERT_TRUE(f->ok());
    EXPECT_EQ(line(contract->cena(), 4)["kbk_ist"].text(), "092 01 02 00 00 00 0000 710");
    EXPECT_EQ(contract->cena().count(), 1) << "rewritten in place";
}

TEST_F(LineEditors, ANewLineComesAfterTheLargestKeyEvenWhenItWasDeleted) {
    for (int i = 0; i < 3; ++i) {
        auto f = financing(0);
        f->vidb = "1";
        f->cena = Money::fromUnits(100);
        ASSERT_TRUE(f->ok());
    }
    ASSERT_TRUE(contract->cena().remove(3));
    auto f = financing(0);
    f->vidb = "1";
    f->cena = Money::fromUnits(100);
    ASSERT_TRUE(f->ok());
    EXPECT_EQ(f->m_return_value, 4);
}

TEST_F(LineEditors, AnUnknownProductCodeIsStoredWithTheWarning) {
    auto f = financing(0);
    f->vidb = "1";
    f->cena = Money::fromUnits(100);
    f->kod_okp = "999999";
    ASSERT_TRUE(f->ok());
    auto r = line(contract->cena(), 1);
    EXPECT_EQ(r["kod_okp"].text(), "999999");
    EXPECT_EQ(r["immat"].text(), "НЕВЕРНЫЙ КОД !!!");
}

TEST_F(LineEditors, ASubdivisionFillsTheSectionTargetArticleAndExpenseKind) {
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", kOrg},
                                         {"fl_year", 2024},
                                         {"kod", "0702000001"},
                                         {"cstat", "0210000590"},
                                         {"vrash", "244"}}));
    ASSERT_TRUE(
        db->insert(u"sprpodrb", {{"c_org", kOrg}, {"fl_year", 2024}, {"kod", "0801000002"}}));
    auto f = financing(0);
    f->subdivisionChosen("0702000001");
    EXPECT_EQ(f->razdel, "0702");
    EXPECT_EQ(f->cstat, "0210000590");
    EXPECT_EQ(f->vrash, "244");
    f->subdivisionChosen("0801000002");
    EXPECT_EQ(f->razdel, "0801");
    EXPECT_EQ(f->cstat, "0000000000") << "zeros of the working width";
    EXPECT_EQ(f->vrash, "000");
}

TEST_F(LineEditors, PriceAndSumFollowEachOtherRoundedToKopecks) {
    form_dogovor_mat f(*session, contract->mat2(), form_dogovor_mat::kGoods);
    f.open(0);
    // The price of a sum over a quantity is shown rounded, and a price box left as shown gives
    // the sum back as it was: before, 10.00 over three units came back as 9.99.
    struct Case {
        std::int64_t quantity;  // thousandths
        std::int64_t sum;       // kopecks
        std::int64_t price;     // after leaving the sum
        std::int64_t typedPrice;
        std::int64_t sumAfter;  // after leaving the price
    } cases[] = {
        {4000, 1000, 250, 300, 1200}, {0, 1000, 1000, 700, 700},  // no quantity counts as one
        {3000, 1000, 333, 333, 1000}, {1500, 100, 67, 67, 100},  {3000, 1000, 333, 334, 1002},
    };
    for (const auto& c : cases) {
        f.kolm = Quantity::fromUnits(c.quantity);
        f.summ = Money::fromUnits(c.sum);
        f.sumLeft();
        EXPECT_EQ(f.price, Money::fromUnits(c.price)) << c.quantity << " " << c.sum;
        f.price = Money::fromUnits(c.typedPrice);
        f.priceLeft();
        EXPECT_EQ(f.summ, Money::fromUnits(c.sumAfter)) << c.quantity << " " << c.typedPrice;
    }
}

TEST_F(LineEditors, AStoredLineKeepsItsSumThroughItsPriceBox) {
    contract->mat2().insert(
        {{"c_tab", 1}, {"kod", "101"}, {"edizm", "кг"}, {"kolm", 3.0}, {"summ", 100.0}});
    form_dogovor_mat f(*session, contract->mat2(), form_dogovor_mat::kGoods);
    f.open(1);
    EXPECT_EQ(f.price, Money::fromUnits(3333));
    ASSERT_TRUE(f.priceLeft());
    EXPECT_EQ(f.summ, Money::fromUnits(10000));
    // The quantity alone changes neither; the price left as shown then follows the new one.
    f.kolm = Quantity::fromWhole(6);
    ASSERT_TRUE(f.priceLeft());
    EXPECT_EQ(f.summ, Money::fromUnits(20000));
}

// A price times a quantity the boxes take can make a sum past the sum box, or past any amount
// (it wrapped round to another number), and a sum over a few thousandths a price past its box:
// refused with the message, the values kept as they were.
TEST_F(LineEditors, APriceOrSumPastItsBoxIsRefused) {
    form_dogovor_mat f(*session, contract->mat2(), form_dogovor_mat::kGoods);
    f.open(0);
    constexpr std::int64_t kMost = 99'999'999'999'999;  // 999 999 999 999,99
    struct Case {
        bool fromPrice;
        std::int64_t quantity;  // thousandths
        std::int64_t amount;    // kopecks: the typed price or sum
        std::int64_t result;    // the sum or price worked out, or -1 when refused
    } cases[] = {
        {true, 999'999'999'999, kMost, -1},         // past any amount
        {true, 1'000'000'000, 10'000'000'000, -1},  // 10^14 roubles: past the box
        {true, 1'000, kMost, kMost},                // the most the box shows
        {true, 2'000, kMost / 2, kMost - 1},
        {true, -1'000'000'000, 10'000'000'000, -1},
        {false, 1, 100'000'000'000, -1},                 // 10^9 roubles over 0,001
        {false, 1, 99'999'999'999, 99'999'999'999'000},  // a thousandfold, still shown
        {false, 4'000, kMost, 25'000'000'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.quantity) + " " + std::to_string(c.amount));
        f.kolm = Quantity::fromUnits(c.quantity);
        f.summ = Money::fromUnits(7);
        f.price = Money::fromUnits(9);
        if (c.fromPrice) {
            f.price = Money::fromUnits(c.amount);
        } else {
            f.summ = Money::fromUnits(c.amount);
        }
        if (c.result < 0) {
            answers.expect(c.fromPrice ? form_dogovor_mat::kSumTooLong
                                       : form_dogovor_mat::kPriceTooLong);
        }
        const bool taken = c.fromPrice ? f.priceLeft() : f.sumLeft();
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(taken, c.result >= 0);
        if (c.fromPrice) {
            EXPECT_EQ(f.summ, Money::fromUnits(c.result >= 0 ? c.result : 7));
        } else {
            EXPECT_EQ(f.price, Money::fromUnits(c.result >= 0 ? c.result : 9));
        }
    }
}

TEST_F(LineEditors, GoodsTakeTheDirectorysUnitAndNameServicesTheirOwn) {
    ASSERT_TRUE(db->insert(u"materspr", {{"kod", "101"}, {"immat", "Уголь"}, {"edizm", "т"}}));
    ASSERT_TRUE(db->insert(u"table_spr_uslugi",
                           {{"gr", "00"}, {"kod", "000010"}, {"im", "Вывоз"}, {"edizm", "рейс"}}));
    contract->mat2().insert(
        {{"c_tab", 1}, {"kod", "101"}, {"edizm", "кг"}, {"kolm", 4.0}, {"summ", 10.0}});
    contract->mat2().insert({{"c_tab", 2}, {"kod", "555"}, {"edizm", "шт"}});
    form_dogovor_mat goods(*session, contract->mat2(), form_dogovor_mat::kGoods);
    goods.open(1);
    EXPECT_EQ(goods.edizm, "т") << "the directory's unit in place of the stored one";
    EXPECT_EQ(goods.im, "Уголь");
    EXPECT_EQ(goods.price, Money::fromUnits(250));
    ASSERT_TRUE(goods.ok());
    EXPECT_EQ(line(contract->mat2(), 1)["edizm"].text(), "т");

    form_dogovor_mat gone(*session, contract->mat2(), form_dogovor_mat::kGoods);
    gone.open(2);
    EXPECT_EQ(gone.im, "НЕВЕРНЫЙ КОД !!!") << "an item gone from the directory";
    EXPECT_EQ(gone.edizm, "");
    ASSERT_TRUE(gone.ok()) << "zero quantity and sum are taken";
    EXPECT_EQ(line(contract->mat2(), 2)["im"].text(), "НЕВЕРНЫЙ КОД !!!");

    form_dogovor_mat service(*session, contract->usl2(), form_dogovor_mat::kServices);
    service.open(0);
    answers.expect("Код должен быть выбран !!!");
    EXPECT_FALSE(service.ok());
    EXPECT_EQ(service.focus, form_dogovor_mat::Focus::Item);
    service.kod = "000010";
    service.edizm = "ч";
    service.itemValidated();
    EXPECT_EQ(service.im, "Вывоз");
    EXPECT_EQ(service.edizm, "ч") << "a service's unit is typed";
    ASSERT_TRUE(service.ok());
    EXPECT_EQ(service.m_return_value, 1);
    EXPECT_EQ(line(contract->usl2(), 1)["edizm"].text(), "ч");
}

}  // namespace
}  // namespace vorn::treasury
