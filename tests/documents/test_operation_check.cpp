// The refusals and warnings that an operation meets before the editor keeps it, as a table:
// each case is one operation and what the tests find in it, in their order.

#include "documents/operation_check.h"
#include "shell/shelltest.h"

#include <map>

using namespace vorn;
using namespace vorn::documents;

namespace {

// The defaults form an operation that passes: a listed pair and a budget kind, with no further box
// open. A case names only the fields it changes. Keep the order of the members, as designated
// initialisers must follow it.
struct Entry {
    const char* schd = "201 11 510";
    const char* schk = "401 10 172";
    const char* stat = "";
    const char* vrash = "";
    const char* vidb = "1";
    const char* kodad = "";
    const char* kodak = "";
    const char* andopd = "";
    const char* kodandopd = "";
    const char* andopk = "";
    const char* kodandopk = "";
    const char* razdel = "";
    const char* podrazd = "";
    const char* statan2 = "";
    const char* koddok = "01";
    int year = 2024;
    // Says which boxes the editor has open. An empty value is asked for only where its box is
    // open.
    OpenFields open = {};
};

// found lists the expected tests in order. focus is compared only when something is found, so rows
// that pass can leave it out.
struct Case {
    const char* why;
    Entry e;
    std::vector<int> found;                // the tests that find something, in order
    PanelField focus = PanelField::Debit;  // of the first finding
};

const OpenFields kDebitAnalytic = {.debitAnalytic = true};
const OpenFields kCreditAnalytic = {.creditAnalytic = true};
const OpenFields kDebitExtra = {.debitExtra = true};
const OpenFields kCreditExtra = {.creditExtra = true};
// Opens three boxes at once, so that filling them one by one moves the refusal from 10 to 11 to
// 12. The analytic boxes of both sides stay closed.
const OpenFields kAll = {.article = true, .subdivision = true, .section = true};

// Numbers up to 13 are refusals and end the list; from 14 on they are warnings and can come
// together. With article 225, the debit 206 26 560 and the credit 302 26 730 both have 26 in the
// middle instead of 25, which gives 16 and 17. With article 226, the debit 401 20 225 has the
// wrong tail, but the settlement 302 26 matches the article and nothing is found.
const Case kCases[] = {
    {"an allowed pair passes", {}, {}},
    {"no debit", {.schd = ""}, {1}},
    {"a debit of zeros", {.schd = "000 00 000", .schk = ""}, {1}},
    {"no credit", {.schk = "  "}, {2}, PanelField::Credit},
    {"the debit's KOSGU", {.schd = "201 11 610"}, {3}},
    {"an internal move skips the KOSGU", {.schd = "201 11 610", .koddok = "90"}, {13}},
    {"an internal move of an allowed pair passes",
     {.schd = "402 20 226", .schk = "201 11 610", .koddok = "90"},
     {}},
    {"an internal move still needs its accounts",
     {.schk = "", .koddok = "90"},
     {2},
     PanelField::Credit},
    {"the credit's KOSGU", {.schk = "201 11 510"}, {4}, PanelField::Credit},
    {"debit analytics", {.open = kDebitAnalytic}, {5}, PanelField::DebitAnalytic},
    {"debit analytics given", {.kodad = "0001", .open = kDebitAnalytic}, {}},
    {"credit analytics", {.open = kCreditAnalytic}, {6}, PanelField::CreditAnalytic},
    {"an income code without its code",
     {.andopd = "Д", .kodandopd = "100 ", .open = kDebitExtra},
     {7},
     PanelField::DebitExtra},
    {"an expenditure side needs no code", {.andopd = "Р", .open = kDebitExtra}, {}},
    {"a source code without its code on the credit",
     {.andopk = "И", .kodandopk = "   ", .open = kCreditExtra},
     {8},
     PanelField::CreditExtra},
    {"a closed extra box is not asked", {.andopk = "И", .kodandopk = ""}, {}},
    {"the budget kind", {.vidb = " "}, {9}, PanelField::BudgetKind},
    {"the article", {.open = kAll}, {10}, PanelField::Article},
    {"the subdivision", {.stat = "226", .open = kAll}, {11}, PanelField::Subdivision},
    {"the section", {.stat = "226", .podrazd = "1", .open = kAll}, {12}, PanelField::Section},
    {"a pair outside the correspondences", {.schk = "401 10 180"}, {13}},
    {"class 5 ignores the group's first digit", {.schd = "501 23 226", .schk = "502 21 226"}, {}},
    {"class 5 against another class matches exactly",
     {.schd = "501 23 226", .schk = "201 11 610"},
     {13}},
    {"the tail up to 2015",
     {.schd = "402 20 226", .schk = "201 11 610", .stat = "225", .year = 2015},
     {14}},
    {"no tail from 2016, the expense kind instead",
     {.schd = "402 20 226", .schk = "201 11 610", .stat = "225", .vrash = "244", .year = 2016},
     {19}},
    {"the credit's tail",
     {.schd = "201 11 510", .schk = "401 20 226", .stat = "225"},
     {15},
     PanelField::Credit},
    {"the tail and the settlement's middle",
     {.schd = "401 20 226", .schk = "302 26 730", .stat = "225"},
     {14, 17}},
    {"a settlement of the same article excuses the tail",
     {.schd = "401 20 225", .schk = "302 26 730", .stat = "226"},
     {}},
    {"the middles of both sides",
     {.schd = "206 26 560", .schk = "302 26 730", .stat = "225"},
     {16, 17}},
    {"303 with 211", {.schd = "303 02 830", .schk = "201 11 610", .stat = "211"}, {18}},
    {"the credit's expense kind",
     {.schd = "201 11 510", .schk = "402 20 226", .vrash = "244"},
     {20},
     PanelField::Credit},
    {"a transfer without its kind",
     {.schd = "401 20 241", .schk = "101 12 410", .year = 2022},
     {21},
     PanelField::TransferKind},
    {"a transfer of a kind not allowed",
     {.schd = "401 20 241", .schk = "101 12 410", .statan2 = "806", .year = 2022},
     {22},
     PanelField::TransferKind},
    {"a transfer of an allowed kind",
     {.schd = "401 20 241", .schk = "101 12 410", .statan2 = "803", .year = 2022},
     {}},
    {"no transfer rules before 2022",
     {.schd = "401 20 241", .schk = "101 12 410", .year = 2021},
     {}},
};

// What each test says; the KOSGU tests show their own message.
const std::map<int, QString> kTexts = {
    {1, "Введите Дебет"},
    {2, "Введите Кредит"},
    {3, ""},
    {4, ""},
    {5, "Введите Аналитику на Дебет"},
    {6, "Введите Аналитику на Кредит"},
    {7, "Введите дополнительную аналитику на Дебет"},
    {8, "Введите дополнительную аналитику на Кредит"},
    {9, "Введите Вид бюджета на Проводку"},
    {10, "Введите Статью на Проводку"},
    {11, "Введите Подразделение на Проводку"},
    {12, "Введите Раздел на Проводку"},
    {13, "Такой проводки нет в корреспонденции счетов !"},
    {14, "статья ЭКР - не соответствует хвостику счета !!!"},
    {15, "статья ЭКР - не соответствует хвостику счета !!!"},
    {16, "статья ЭКР - не соответствует серединке счета !!!"},
    {17, "статья ЭКР - не соответствует серединке счета !!!"},
    {18, "303-й счет и 211-я статья - не должны существовать вместе !!!"},
    {19, "Хвостик счета 402 20 должен быть одинаков с КВР !!!"},
    {20, "Хвостик счета 402 20 должен быть одинаков с КВР !!!"},
    {21, "при безвозмездной передаче - КВР передачи должен быть заполнен !!!"},
    {22, "при безвозмездной передаче - КВР передачи должен быть \"802, 803, 804, 805\" !"},
};

// Prepares the correspondences for the table and for the two fixtures derived from it. Those use
// TEST_F, where no parameter is set, so they must not call GetParam().
class OperationChecks : public test::ShellDatabase, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        // The pairs that test 13 accepts. 501 13 226 with 502 11 226 is what lets 501 23 226 with
        // 502 21 226 pass. 501 13 226 with 201 11 610 is listed to show that 501 23 226 is still
        // refused against an account of another class.
        const char* pairs[][2] = {
            {"201 11 510", "401 10 172"}, {"501 13 226", "502 11 226"},
            {"402 20 226", "201 11 610"}, {"201 11 510", "401 20 226"},
            {"401 20 226", "302 26 730"}, {"401 20 225", "302 26 730"},
            {"206 26 560", "302 26 730"}, {"303 02 830", "201 11 610"},
            {"201 11 510", "402 20 226"}, {"401 20 241", "101 12 410"},
            {"501 13 226", "201 11 610"},
        };
        // Pairs are stored by year. A case with a year not listed here would meet test 13 before
        // any warning could be reached.
        for (int year : {2015, 2016, 2021, 2022, 2024}) {
            for (auto& p : pairs) {
                ASSERT_TRUE(test::ensurePair(*db, year, p[0], p[1]));
            }
        }
    }
};

// Copies all of the entry except koddok, year and open, which the tests hand over separately. A
// field added to Entry must be added here too, or its cases would run with the value left empty.
Operation operationOf(const Entry& e) {
    Operation o;
    o.schd = e.schd;
    o.schk = e.schk;
    o.stat = e.stat;
    o.vrash = e.vrash;
    o.vidb = e.vidb;
    o.kodad = e.kodad;
    o.kodak = e.kodak;
    o.andopd = e.andopd;
    o.kodandopd = e.kodandopd;
    o.andopk = e.andopk;
    o.kodandopk = e.kodandopk;
    o.razdel = e.razdel;
    o.podrazd = e.podrazd;
    o.statan2 = e.statan2;
    return o;
}

TEST_P(OperationChecks, FindWhatTheOperationBreaksInTheirOrder) {
    const Case& c = GetParam();
    // The year selects both the correspondences and the rules that apply, so it is set before the
    // check is made.
    session->pub.m_year = c.e.year;
    OperationCheck check(*db, session->pub, session->oerror, session->ui());
    // findings() only collects what is wrong; putting it to the user is the part of ask(), tested
    // further down.
    const auto found = check.findings(operationOf(c.e), c.e.open, c.e.koddok);
    std::vector<int> tests;
    for (const Finding& f : found) {
        tests.push_back(f.test);
    }
    EXPECT_EQ(tests, c.found) << c.why;
    // at() throws for a number without an entry, so a new test also needs its text in kTexts.
    for (const Finding& f : found) {
        EXPECT_EQ(f.message, kTexts.at(f.test)) << c.why;
    }
    // front() needs a non-empty list, and a case that passes has none.
    if (!found.empty()) {
        EXPECT_EQ(found.front().focus, c.focus) << c.why;
        // A refusal ends the list; warnings come only after every refusal passed.
        EXPECT_EQ(found.front().warning, found.front().test >= 14) << c.why;
    }
}

// Each row becomes a test of its own with a fresh SetUp, so no row can depend on the one before
// it.
INSTANTIATE_TEST_SUITE_P(Table, OperationChecks, ::testing::ValuesIn(kCases));

// Takes over the pairs from SetUp and runs without a row of the table.
class GeneratedMoves : public OperationChecks {};

// The writers of internal moves pair an account with itself, listed among the
// correspondences or not; an internal move entered by hand must be a listed pair.
TEST_F(GeneratedMoves, PassTheCorrespondencesThatAnEnteredMoveMeets) {
    session->pub.m_year = 2024;
    OperationCheck check(*db, session->pub, session->oerror, session->ui());
    // One account on both sides, with only the last group different. SetUp does not list this
    // pair.
    const Operation self = operationOf({.schd = "101 99 310", .schk = "101 99 410"});
    // The lambda holds check by reference, so the flag set between the calls applies to the later
    // ones.
    auto tests = [&](const char* koddok) {
        std::vector<int> out;
        for (const Finding& f : check.findings(self, {}, koddok)) {
            out.push_back(f.test);
        }
        return out;
    };
    EXPECT_EQ(tests("90"), std::vector<int>{13});
    check.generatedMoves = true;
    EXPECT_EQ(tests("90"), std::vector<int>{});
    // Only an internal move: another kind still needs its pair.
    EXPECT_EQ(tests("41"), std::vector<int>{13});
}

// Follows the same findings through ask(), where each one becomes a message box with a scripted
// answer.
class OperationCheckTexts : public OperationChecks {};

// What the user reads: a refusal in an error box; each warning as a question with No as
// the default, whose No refuses and whose Yes lets the next test run.
TEST_F(OperationCheckTexts, RefusalsAreShownAndWarningsAskedUntilANo) {
    test::ScriptedAnswers answers;
    session->pub.m_year = 2024;
    OperationCheck check(*db, session->pub, session->oerror, session->ui());
    Operation o = operationOf({.schd = "206 26 560", .schk = "302 26 730", .stat = "225"});
    // This operation is the table's row for 16 and 17. Yes to the first warning brings up the
    // second, and No to that one makes 17 the finding returned.
    answers.expect("серединке", ui::kAnswerYes).expect("серединке", ui::kAnswerNo);
    auto refused = check.ask(o, {}, "01");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->test, 17);
    // The credit, because the middle that does not match in the second warning is that of 302 26
    // 730.
    EXPECT_EQ(refused->focus, PanelField::Credit);
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[0].text,
              "статья ЭКР - не соответствует серединке счета !!!\n\nПодтвердите запись проводки.");
    EXPECT_EQ(answers.shown()[0].flags, ui::kYesNo + ui::kIconStop + ui::kDefault2);
    EXPECT_EQ(answers.shown()[0].caption, " Подтверждение");

    // With Yes to both, ask() returns nothing, which means that the operation may be kept.
    answers.expect("серединке", ui::kAnswerYes).expect("серединке", ui::kAnswerYes);
    EXPECT_FALSE(check.ask(o, {}, "01"));

    // A refusal takes one message and leaves no choice, so no answer is given with it. The text
    // names the account entered, and the hint checked below names the ending 510 that it should
    // have.
    answers.expect("КОСГУ счета \"201 11 610\" - не верный !!!");
    o.schd = "201 11 610";
    refused = check.ask(o, {}, "01");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->test, 3);
    EXPECT_TRUE(answers.shown().back().text.contains("Правильный КОСГУ должен иметь вид \"510\""));

    answers.expect("Такой проводки нет");
    // A fresh operation with the default debit. Only the credit is changed, to an account that
    // makes no listed pair with it.
    o = operationOf({.schk = "401 10 180"});
    ASSERT_TRUE(check.ask(o, {}, "01"));
    // A refusal has just an OK button and the exclamation icon, unlike the warnings above with
    // Yes, No and the stop icon.
    EXPECT_EQ(answers.shown().back().flags, ui::kOk + ui::kIconExclamation);
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
