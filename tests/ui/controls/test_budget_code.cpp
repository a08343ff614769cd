/*
 * Checks how a budget code is joined from its parts, cut back into them and validated against the
 * reference books. S is the width of the target article, 7 or 10, and an expenditure code has 13 +
 * S characters: 3 for the chapter, 4 for the section, S, then 3 and 3. The first tests call plain
 * functions on text and values. The later ones use a database whose rows differ in year,
 * organisation and summary flag, so that each outcome of a check has a row behind it.
 */
#include "ui/controls/budget_code.h"

#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::controls;
using shell::XValue;

namespace {

TEST(BudgetCode, TheArgumentsBecomeOneCodeOfTheTargetArticlesWidth) {
    // An empty value, which is not the same as empty text: {"075", none} is a code with the rest
    // in zeros, while {"", ""} is refused.
    const XValue none;
    // One, two or five arguments make a code; none, three or four are refused, and so is a number.
    // A lone text loses its blanks and is filled with zeros on the right: "0750104" with S 7 gets
    // 13 more, 20 characters in all. With five arguments each empty one is filled to its own
    // width, so a missing target article is seven or ten zeros in the middle.
    const struct {
        std::vector<XValue> args;
        int s;
        std::optional<QString> code;  // normalised; nothing: refused
    } cases[] = {
        {{"0750104"}, 7, "07501040000000000000"},
        {{"0750104"}, 10, "07501040000000000000000"},
        {{"075 0104 0110020590 244 226"}, 10, "07501040110020590244226"},
        {{"07501040110020590244226"}, 10, "07501040110020590244226"},
        {{"07501040110020590244226"}, 7, "07501040110020590244"},  // cut at 13 + S
        {{"075 0104 0110020 244 226"}, 7, "07501040110020244226"},
        {{"075", none}, 7, "07500000000000000000"},
        {{"075", none}, 10, "07500000000000000000000"},
        {{none, "0104 0110020590 244 226"}, 10, "00001040110020590244226"},
        {{"075", none, none, none, none}, 10, "07500000000000000000000"},
        {{"075", "0104", none, "244", none}, 7, "07501040000000244000"},
        {{"075", "0104", none, "244", none}, 10, "07501040000000000244000"},
        {{none, none, none, none, none}, 7, "00000000000000000000"},
        {{"00010000000000000000"}, 7, "00010000000000000000"},
        {{""}, 7, std::nullopt},
        {{5}, 7, std::nullopt},
        {{"075", "0104", "0110020"}, 7, std::nullopt},
        {{"075", "0104", "0110020", "244"}, 7, std::nullopt},
        {{}, 7, std::nullopt},
        {{"", ""}, 7, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.args.size()) + " arguments, S " + std::to_string(c.s) +
                     (c.code ? ", " + c.code->toStdString() : ""));
        const auto joined = joinKbkArguments(c.args, c.s);
        // Fatal, because the next lines read both optionals and an empty one must not be
        // dereferenced.
        ASSERT_EQ(joined.has_value(), c.code.has_value());
        if (joined) {
            EXPECT_EQ(normaliseKbk(*joined, c.s), *c.code);
        }
    }
}

TEST(BudgetCode, ACodeIsCutIntoTheEntriesOfEveryTypeAndJoinedBack) {
    const struct {
        int s;
        QString code;
        KbkParts parts;
    } cases[] = {
        {7, "07501040110020244226", {"075", "0104", "0110020", "244", "226"}},
        {10, "07501040110020590244226", {"075", "0104", "0110020590", "244", "226"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(cutExpenditure(c.code, c.s), c.parts);
        // The chapter "999" does not show up in the result: it is a fallback, and the parts bring
        // their own "075".
        EXPECT_EQ(joinExpenditure(c.parts, "999", c.s), c.code);
    }
    // Income and source codes keep 20 characters whatever S; positions after 20 reach only
    // the expenditure parts.
    const QString income = "18210102010011000110";
    // The first three characters are the chapter and the other 17 are spaced into groups of 1, 2,
    // 5, 2, 4 and 3.
    EXPECT_EQ(cutIncome(income), (KbkIncome{"182", "1 01 02010 01 1000 110"}));
    EXPECT_EQ(cutIncome(income + "999"), cutIncome(income));
    const QString source = "07501050201100000510";
    // A source code is grouped differently after the chapter: 2, 2, 2, 2, 2, 4 and 3.
    EXPECT_EQ(cutSource(source), (KbkIncome{"075", "01 05 02 01 10 0000 510"}));
}

TEST(BudgetCode, EmptyExpenditurePartsStandAsZerosAndShortOnesAsTheyAre) {
    // An empty or blank part becomes zeros of its full width, and an empty chapter takes glava
    // first: "812" with section "0104" starts 8120104. A part that has something in it is not
    // padded, so "075", "01", "0110", "24", "2" join to the 12 characters 075010110242. Blanks
    // inside a part are dropped, as in "0 104".
    const struct {
        KbkParts parts;
        const char* glava;
        int s;
        const char* code;
    } cases[] = {
        {{}, "075", 7, "07500000000000000000"},
        {{}, "", 7, "00000000000000000000"},
        {{"   ", "", "", "", ""}, "", 10, "00000000000000000000000"},
        {{"", "0104", "", "", ""}, "812", 10, "81201040000000000000000"},
        {{"075", "01", "0110", "24", "2"}, "", 10, "075010110242"},
        {{"075", "0 104", "", "", ""}, "", 7, "07501040000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(joinExpenditure(c.parts, c.glava, c.s), c.code);
    }
}

TEST(BudgetCode, TheTypeIsChosenByItsCodeOrNumber) {
    // Text is matched by the code it starts with, blanks around it ignored, and a number by its
    // order: 1 to 4 are positions 2 to 5. The two failures differ. Unknown text moves the choice
    // to kNoKbkType, while a number out of range, a fraction, a logical or an empty value gives no
    // position at all.
    const struct {
        XValue arg;
        std::optional<int> position;
        bool ok;
    } cases[] = {
        {"10", 2, true},
        {" 20 ", 3, true},
        {"31", 4, true},
        {"32 - источники ВНЕШНЕГО", 5, true},
        {"10 - расходы", 2, true},
        {"1", kNoKbkType, false},
        {"", kNoKbkType, false},
        {"40", kNoKbkType, false},
        {1, 2, true},
        {4, 5, true},
        {5, std::nullopt, false},
        {0, std::nullopt, false},
        {2.5, std::nullopt, false},
        {true, std::nullopt, false},
        {XValue(), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg.isText() ? c.arg.text().toStdString() : std::to_string(c.arg.number()));
        const KbkTypeChoice got = kbkTypeChoice(c.arg);
        EXPECT_EQ(got.position, c.position);
        EXPECT_EQ(got.ok, c.ok);
    }
    // The second argument picks the kind of answer: "N" gives the position as a number, "X" a
    // logical, and an empty value, empty text or 7 the two-character code. With no type chosen
    // that code is two blanks.
    EXPECT_EQ(kbkTypeOf(kNoKbkType, {}).text(), "  ");
    EXPECT_EQ(kbkTypeOf(kNoKbkType, "N").number(), 1);
    EXPECT_EQ(kbkTypeOf(5, 7).text(), "32");
    EXPECT_EQ(kbkTypeOf(3, "").text(), "20");
    EXPECT_EQ(kbkTypeOf(4, "N").number(), 4);
    EXPECT_TRUE(kbkTypeOf(2, "X").isLogical());
}

TEST(BudgetCode, APartIsCutToItsWidthAndYellowUntilItIsFull) {
    // Blanks do not count towards the width: " 244 " is kept as typed and is full at 3. Longer
    // text is cut first and judged after, so "2441" becomes "244" and is complete.
    const struct {
        const char* typed;
        int width;
        const char* kept;
        ColourNumber colour;
    } cases[] = {
        {"", 3, "", kPartIncomplete},
        {"24", 3, "24", kPartIncomplete},
        {"244", 3, "244", kPartComplete},
        {"2441", 3, "244", kPartComplete},
        {" 244 ", 3, " 244 ", kPartComplete},
        {"01100205901", 10, "0110020590", kPartComplete},
        {"0110020590", 7, "0110020", kPartComplete},
        {"011002", 7, "011002", kPartIncomplete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(guardPart(c.typed, c.width), (GuardedPart{c.kept, c.colour}));
    }
}

class BudgetCodeBooks : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The odd rows are there to be turned down: 0709 belongs to 2023, 0100 and 0100000000 are
        // summary rows, and the subdivision 0104000002 belongs to organisation 6.
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO tsp1n (razdel, im, fl_itog, fl_year) VALUES
                ('0100', 'Общегосударственные вопросы', 1, 2024),
                ('0104', 'Функционирование правительства', 0, 2024),
                ('0709', 'Другие вопросы образования', 0, 2023);
            INSERT INTO tsp12 (cstat, im, fl_itog, fl_year) VALUES
                ('0110020590', 'Обеспечение деятельности', 0, 2024),
                ('0100000000', 'Программа', 1, 2024);
            INSERT INTO tsp13 (vrash, im, fl_itog, fl_year) VALUES ('244', 'Закупка', 0, 2024);
            INSERT INTO tsp14 (stat, im, fl_itog, fl_year) VALUES ('226', 'Услуги', 0, 2024);
            INSERT INTO sprpodrb (c_org, fl_year, kod, org, cPPP, cstat, vrash) VALUES
                (5, 2024, '0104000001', 'Аппарат', '075', '0110020590', '244'),
                (5, 2024, '0709000000', 'Без кодов', '', '', ''),
                (6, 2024, '0104000002', 'Чужое', '812', '9990000000', '111');
        )"));
    }
    // Built with the fixture, before SetUp() inserts the rows, so the checks below depend on the
    // books being read at the time of the call.
    BudgetCodeParts parts{*db, vars};
};

TEST_F(BudgetCodeBooks, EachPartIsCheckedAgainstTheWorkingYear) {
    using F = BudgetCodeParts::Found;
    // A code from another year is Missing just like an unknown one, and so is the mere beginning
    // of a code, such as "0110020" or "24". A summary row is found but may not be used, and its
    // message is the same for a section and a target article.
    const struct {
        KbkPart part;
        const char* code;
        F found;
        const char* message;
    } cases[] = {
        {KbkPart::Section, "0104", F::Valid, ""},
        {KbkPart::Section, " 0104 ", F::Valid, ""},
        {KbkPart::Section, "0100", F::Summary,
         "На итоговые позиции разносить НЕЛЬЗЯ !\rнажмите F1 или F2 для выбора из справочника"},
        {KbkPart::Section, "0709", F::Missing,
         "Раздел введен неверно.\rнажмите F1 или F2 для выбора из справочника"},
        {KbkPart::Section, "", F::Missing,
         "Раздел введен неверно.\rнажмите F1 или F2 для выбора из справочника"},
        {KbkPart::TargetArticle, "0110020590", F::Valid, ""},
        {KbkPart::TargetArticle, "0110020", F::Missing,
         "Цел.Статья введена неверно.\rнажмите F1 или F2 для выбора из справочника"},
        {KbkPart::TargetArticle, "0100000000", F::Summary,
         "На итоговые позиции разносить НЕЛЬЗЯ !\rнажмите F1 или F2 для выбора из справочника"},
        {KbkPart::ExpenseKind, "244", F::Valid, ""},
        {KbkPart::ExpenseKind, "24", F::Missing,
         "Вид Расхода введен неверно.\rнажмите F1 или F2 для выбора из справочника"},
        {KbkPart::EconomicArticle, "226", F::Valid, ""},
        {KbkPart::EconomicArticle, "225", F::Missing,
         "Статья введена неверно.\rнажмите F1 или F2 для выбора из справочника"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const F got = parts.check(c.part, c.code);
        EXPECT_EQ(got, c.found);
        EXPECT_EQ(BudgetCodeParts::message(c.part, got), c.message);
    }
}

TEST_F(BudgetCodeBooks, ASubdivisionGivesItsCodesOnlyInTheOrganisationAndYear) {
    auto fill = parts.subdivisionFill("0104000001");
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->ppp, "075");
    EXPECT_EQ(fill->cstat, "0110020590");
    EXPECT_EQ(fill->vrash, "244");
    fill = parts.subdivisionFill("0709000000");
    // The row exists with empty codes, so a result with empty fields comes back; no result is kept
    // for a subdivision that is not found.
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->ppp, "");
    // The row is there for 2024, but under another organisation.
    EXPECT_FALSE(parts.subdivisionFill("0104000002"));
    EXPECT_FALSE(parts.subdivisionFill(""));
}

TEST_F(BudgetCodeBooks, TheListsAreReadOnlyOverTheWorkingYear) {
    const CodeBook b = parts.listBook(KbkPart::ExpenseKind, false);
    EXPECT_EQ(b.save_table, "tsp13");
    EXPECT_EQ(b.save_field1, "vrash");
    EXPECT_TRUE(b.save_nomodify);
    EXPECT_TRUE(b.save_year);
    EXPECT_EQ(b.save_caption, " Выберите Вид Расхода.; Выбор: ПрКнМыш, Enter");
}

}  // namespace
