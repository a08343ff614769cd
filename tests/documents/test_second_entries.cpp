// Second entries: the pairs a correspondence lists, the operation they prepare on the panel
// from the first one, and the material lines of capital investments.

#include "documents/second_entries.h"
#include "shortcut_fixture.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

class SecondEntriesTest : public test::ShortcutDatabase {
protected:
    // The document's only operation, standing under the list's cursor.
    std::unique_ptr<form_enteroper> withSource(const Operation& source,
                                               const std::vector<MaterialLine>& lines = {}) {
        auto form = open();
        EXPECT_TRUE(form->cmdDokNew());
        for (const MaterialLine& l : lines) {
            EXPECT_TRUE(form->lists().addLine(l));
        }
        form->panel = source;
        EXPECT_TRUE(form->cmdProvSave());
        return form;
    }
};

TEST_F(SecondEntriesTest, AreRefusedWithoutAnOperationOrWithoutPairsOfTheExactPair) {
    // A class-5 pair that differs from the source in the group's first digit only.
    pair("501 13 226", "302 26 730", QString::number(pair("401 20 226", "302 26 730")));
    pair("501 93 226", "302 26 730");
    test::ScriptedAnswers answers;
    {
        auto form = open();
        SecondEntries entries(*session, *form, window);
        answers.expect("Не выбрана проводка для ввода вторых записей");
        EXPECT_FALSE(entries.cmdTwoRecords());
    }
    struct Case {
        const char* d;
        const char* k;
    };
    for (const Case c : {Case{"401 20 226", "302 26 730"}, Case{"501 93 226", "302 26 730"}}) {
        auto form = withSource(test::posting(c.d, c.k, 10, "226"));
        SecondEntries entries(*session, *form, window);
        answers.expect(
            QString("На проводку     %1 - %2\nне занесено введение вторых записей").arg(c.d, c.k));
        EXPECT_FALSE(entries.cmdTwoRecords()) << c.d;
        EXPECT_FALSE(form->panelOpen());
    }
    EXPECT_TRUE(window.asked.empty());
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
}

TEST_F(SecondEntriesTest, ACapitalInvestmentMovesToTheAssetWithItsItemAndLines) {
    const std::int64_t asset = pair("101 11 310", "106 11 410");
    const std::int64_t other = pair("106 11 410", "401 20 272");
    pair("106 11 310", "302 31 730", QString("%1,%2").arg(other).arg(asset));
    Operation source = test::posting("106 11 310", "302 31 730", 1200, "310");
    source.kspad = "01";
    source.kodad = "0007";
    source.kspak = "02";
    source.kodak = "0100";
    source.podrazd = "0701000000";
    source.razdel = "0701";
    const std::vector<MaterialLine> lines = {
        {.kodoper = "20",
         .kodmat = "M1",
         .kolmat = Quantity::fromWhole(2),
         .summat = Money::fromWhole(700),
         .kodmol = "001",
         .kodxr = "00001",
         .id_komu = 3},
        {.kodoper = "30", .kodmat = "M9", .summat = Money::fromWhole(1)},
        {.kodoper = "20", .kodmat = "M2", .summat = Money::fromWhole(500)},
    };
    test::ScriptedAnswers answers;
    auto form = withSource(source, lines);
    const std::int64_t sourceKey = *form->current;
    SecondEntries entries(*session, *form, window);

    // Closed without a choice: nothing at all.
    EXPECT_FALSE(entries.cmdTwoRecords());
    EXPECT_FALSE(form->panelOpen());
    ASSERT_EQ(window.asked.size(), 1u);
    const controls::RecordBook& book = window.asked[0].book;
    EXPECT_EQ(book.save_caption, "Выберите Операцию");
    EXPECT_EQ(book.save_where.args, (db::Args{other, asset}));
    EXPECT_EQ(book.save_order, "schd, schk");
    EXPECT_TRUE(book.save_editformname.isEmpty());
    EXPECT_TRUE(book.save_value.isNull());

    window.answer = db::Value(static_cast<long long>(asset));
    ASSERT_TRUE(entries.cmdTwoRecords());
    EXPECT_TRUE(form->panelOpen());
    EXPECT_TRUE(form->fl_NewProv);
    const Operation& o = form->panel;
    EXPECT_EQ(o.schd, "101 11 310");
    EXPECT_EQ(o.schk, "106 11 410");
    EXPECT_EQ(o.sumop, Money::fromWhole(1200));
    EXPECT_EQ(o.vidb, "1");
    // The new credit on 106 brings the kind of the source's debit on 106, and its item.
    EXPECT_EQ(o.kspak, "01");
    EXPECT_EQ(o.kodak, "0007");
    EXPECT_EQ(entries.focusAfter, ShortcutFocus::CreditAnalytic);

    // Every receipt leaves 106 and, the new debit being an asset, arrives there; all unkeyed.
    std::vector<std::pair<QString, QString>> added;
    for (const MaterialLine& l : form->lists().lines(0)) {
        added.push_back({l.kodoper, l.kodmat});
    }
    EXPECT_EQ(added, (std::vector<std::pair<QString, QString>>{
                         {"30", "M1"}, {"30", "M2"}, {"20", "M1"}, {"20", "M2"}}));
    const MaterialLine first = form->lists().lines(0).front();
    EXPECT_EQ(first.kolmat, Quantity::fromWhole(2));
    EXPECT_EQ(first.kodmol, "001");
    EXPECT_EQ(first.kodxr, "00001");
    EXPECT_EQ(first.id_komu, 3);
    EXPECT_EQ(form->lists().lines(sourceKey).size(), 3u);

    // Stored, the lines join the new operation and the source keeps its own.
    ASSERT_TRUE(form->cmdProvSave());
    const std::int64_t stored = *form->current;
    EXPECT_NE(stored, sourceKey);
    EXPECT_EQ(form->lists().lines(stored).size(), 4u);
    EXPECT_TRUE(form->lists().lines(0).empty());
    EXPECT_EQ(form->lists().lines(sourceKey).size(), 3u);
}

TEST_F(SecondEntriesTest, IncomeCodesCrossSides) {
    const std::int64_t next = pair("209 30 560", "205 21 660");
    pair("205 21 560", "401 10 121", QString::number(next));
    Operation source = test::posting("205 21 560", "401 10 121", 50);
    source.andopd = "Д";
    source.kodandopd = "100 1 11 05035 05 0000 120";
    source.andopk = "Д";
    source.kodandopk = "100 2 02 15001 05 0000 150";
    test::ScriptedAnswers answers;
    auto form = withSource(source);
    SecondEntries entries(*session, *form, window);
    window.answer = db::Value(static_cast<long long>(next));
    ASSERT_TRUE(entries.cmdTwoRecords());
    EXPECT_EQ(form->panel.andopd, "Д");
    EXPECT_EQ(form->panel.kodandopd, source.kodandopk);
    EXPECT_EQ(form->panel.kodandopk, source.kodandopd);
}

TEST(SecondEntryRules, ItemsComeFromTheSideOfTheSameSyntheticAndKind) {
    Operation s;
    s.schd = "106 11 310";
    s.kspad = "01";
    s.kodad = "D";
    s.schk = "106 21 310";
    s.kspak = "01";
    s.kodak = "K";
    struct Case {
        bool debit;
        const char* kind;
        const char* account;
        std::optional<QString> item;
    };
    const Case cases[] = {
        // Both sides match: the one opposite to the new side wins.
        {true, "01", "106 31 410", QString("K")}, {false, "01", "106 31 410", QString("D")},
        {true, "00", "106 31 410", std::nullopt}, {true, "", "106 31 410", std::nullopt},
        {true, "02", "106 31 410", std::nullopt}, {true, "01", "101 11 310", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(carriedItem(c.debit, c.kind, c.account, s), c.item) << c.account << c.debit;
    }
    s.schk = "302 31 730";
    s.kspak = "02";
    EXPECT_EQ(carriedItem(true, "01", "106 31 410", s), QString("D"));
    EXPECT_EQ(carriedItem(false, "02", "302 34 730", s), QString("K"));
}

TEST(SecondEntryRules, IncomeCodesComeFromTheOppositeSideFirst) {
    struct Case {
        const char* andopd;
        const char* andopk;
        std::optional<QString> toDebit, toCredit;
    };
    const Case cases[] = {
        {"Д", "Д", QString("K"), QString("D")},
        {"Д", "", QString("D"), QString("D")},
        {"И", "Д", QString("K"), QString("K")},
        {"", "И", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Operation s;
        s.andopd = c.andopd;
        s.kodandopd = "D";
        s.andopk = c.andopk;
        s.kodandopk = "K";
        EXPECT_EQ(carriedIncome(true, s), c.toDebit) << c.andopd << "/" << c.andopk;
        EXPECT_EQ(carriedIncome(false, s), c.toCredit) << c.andopd << "/" << c.andopk;
    }
}

TEST(SecondEntryRules, LinesOfCapitalInvestments) {
    const std::vector<MaterialLine> source = {{.id = 4, .kodoper = "20", .kodmat = "A"},
                                              {.id = 4, .kodoper = "30", .kodmat = "B"}};
    struct Case {
        const char *sD, *sK, *nD, *nK;
        const char* kinds;  // the kodoper of the lines, in order
    };
    const Case cases[] = {
        {"106 11 310", "302 31 730", "101 11 310", "106 11 410", "30 20"},
        {"106 11 310", "302 31 730", "401 20 272", "106 11 410", "30"},
        {"302 31 730", "106 11 310", "106 11 410", "401 20 272", "20"},
        {"401 20 226", "302 26 730", "302 26 830", "201 11 610", ""},
    };
    for (const Case& c : cases) {
        QStringList kinds;
        for (const MaterialLine& l : secondEntryLines(c.sD, c.sK, c.nD, c.nK, source)) {
            EXPECT_EQ(l.id, 0);
            EXPECT_EQ(l.kodmat, "A");
            kinds << l.kodoper;
        }
        EXPECT_EQ(kinds.join(' '), c.kinds) << c.sD << " " << c.nD;
    }
}

}  // namespace
