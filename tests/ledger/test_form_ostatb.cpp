#include "ledger_test.h"

#include "ledger/form_ostatb.h"
#include "ledger/form_ostatb_perenos.h"
#include "support/testsupport.h"
#include "support/write_faults.h"

#include <functional>

namespace vorn::test {
namespace {

using ledger::form_ostatb;
using Focus = form_ostatb::Focus;

class Editor : public LedgerTest {
protected:
    // An entry that passes every check on an account without analytics.
    static form_ostatb::Entry good() {
        form_ostatb::Entry e;
        e.sch = "101 11 310";
        e.an = "00";
        e.sumd = Money::fromWhole(100);
        return e;
    }
};

TEST_F(Editor, OpensLockedOnJanuaryOfTheDefaultKindAndUnlocksOnClose) {
    bal({"101 11 310", 100});
    bal({"101 11 310", 200, 0, "2"});
    bal({"101 11 310", 300, 0, "1", 3});
    {
        auto f = editor();
        EXPECT_TRUE(menu.locked());
        EXPECT_EQ(f->month, 1);
        EXPECT_EQ(f->str_filter.kinds, QStringList{"1"});
        ASSERT_EQ(f->cursor_ostatb().size(), 1u);
        EXPECT_EQ(f->totalDebit, Money::fromWhole(100));
        EXPECT_FALSE(f->editMode());
    }
    EXPECT_FALSE(menu.locked());
}

TEST_F(Editor, AYearWithoutItsChartDoesNotOpen) {
    ASSERT_TRUE(db->exec(u"DELETE FROM korschb"));
    answers.expect("Заполните справочники КБК на текущий год.");
    form_ostatb f(*session, menu);
    EXPECT_FALSE(f.Init());
    EXPECT_FALSE(menu.locked());
}

TEST_F(Editor, AnEmptyMonthHasZeroTotalsAndAKindChoiceWithoutKindsListsNothing) {
    bal({"101 11 310", 100});
    auto f = editor();
    f->month = 2;
    f->lblSelect();
    EXPECT_TRUE(f->cursor_ostatb().empty());
    EXPECT_EQ(f->totalDebit, Money());
    EXPECT_EQ(f->current, -1);
    EXPECT_FALSE(f->accountCalculation());
    // The marked kinds with none marked: no kind, so no row at all.
    f->month = 1;
    f->vidb.choose(1);
    f->lblSelect();
    EXPECT_TRUE(f->str_filter.kinds.isEmpty());
    EXPECT_TRUE(f->cursor_ostatb().empty());
}

TEST_F(Editor, TheAddChecksRunInOrderEachWithItsMessageAndFocus) {
    struct Case {
        const char* name;
        std::function<void(form_ostatb&)> setup;
        const char* message;
        Focus focus;
    };
    const Case cases[] = {
        {"closed month before anything else",
         [this](form_ostatb& f) {
             closePeriod("31.01.2024");
             f.entry = {};
         },
         "Дата 01.01.2024 находится в заблокированном периоде.", Focus::Stay},
        {"no account", [](form_ostatb& f) { f.entry.sch.clear(); }, "Выберите счет.",
         Focus::Account},
        {"an account of zeros", [](form_ostatb& f) { f.entry.sch = "000 00 000"; },
         "Выберите счет.", Focus::Account},
        {"no sums",
         [](form_ostatb& f) {
             f.entry.sch.clear();
             f.entry.sch = "101 11 310";
             f.entry.sumd = Money();
         },
         "С нулями заносить не обязательно", Focus::Debit},
        {"all kinds", [](form_ostatb& f) { f.vidb.choose(0); },
         "Выберите вид бюджета, на который занести данные.", Focus::Stay},
        {"the marked kinds", [](form_ostatb& f) { f.vidb.choose(1); },
         "Выберите вид бюджета, на который занести данные.", Focus::Stay},
        {"an item missing",
         [](form_ostatb& f) {
             f.entry.sch = "205 21 560";
             f.entry.an = "03";
         },
         "Выберите аналитику.", Focus::Analytics},
        {"an account missing from the chart",
         [](form_ostatb& f) {
             f.entry.sch = "999 99 999";
             f.entry.an = "";
         },
         "Выберите аналитику.", Focus::Analytics},
        {"an income code missing",
         [](form_ostatb& f) {
             f.entry.extraEnabled = true;
             f.entry.variant = "Д";
             f.entry.adm = "075";
             f.entry.code = "   ";
         },
         "Выберите код Дохода/Источника.", Focus::ExtraCode},
        {"a source code missing",
         [](form_ostatb& f) {
             f.entry.extraEnabled = true;
             f.entry.variant = "И";
         },
         "Выберите код Дохода/Источника.", Focus::ExtraCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closePeriod("");
        auto f = editor();
        f->entry = good();
        c.setup(*f);
        answers.expect(c.message);
        EXPECT_FALSE(f->cmdInsert());
        EXPECT_EQ(f->focus, c.focus);
        EXPECT_EQ(answers.shown().back().text.left(20), QString::fromUtf8(c.message).left(20));
        EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 0);
    }
}

// Without a working organisation the line would belong to none, and no book would ever show
// it: the add is refused with the message that says what to choose.
TEST_F(Editor, AnAddWithoutAWorkingOrganisationIsRefused) {
    session->pub.m_kodorg = 0;
    auto f = editor();
    f->entry = good();
    answers.expect("Не выбрана рабочая организация.");
    EXPECT_FALSE(f->cmdInsert());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 0);
}

TEST_F(Editor, AnAddStoresTheSumsAsTypedWithoutAContractAndStandsOnTheNewRow) {
    bal({"302 26 730", 0, 5});
    auto f = editor();
    f->entry = good();
    f->entry.sumk = Money::fromWhole(40);
    f->entry.kodan = "7";  // no item on an account without analytics
    f->entry.statadm = "075";
    f->entry.rsch = " 40102810 ";
    f->entry.statan = " 12 ";
    ASSERT_TRUE(f->cmdInsert());
    EXPECT_EQ(f->focus, Focus::Account);
    auto rows = db->query(
        u"SELECT sumd, sumk, an, kodan, andop, trim(kodandop), c_dogovor, "
        u"rsch, statan, vidb, data, c_org FROM ostatb WHERE sch = '101 11 310'");
    ASSERT_EQ(rows->size(), 1u);
    const auto r = (*rows)[0];
    EXPECT_EQ(r[0].money(), Money::fromWhole(100));
    EXPECT_EQ(r[1].money(), Money::fromWhole(40));
    EXPECT_EQ(r[2].text(), "00");
    EXPECT_EQ(r[3].text(), "");
    EXPECT_EQ(r[4].text(), "");
    EXPECT_EQ(r[5].text(), "");
    EXPECT_TRUE(r[6].isNull() || r[6].integer() == 0);
    EXPECT_EQ(r[7].text(), "40102810");
    EXPECT_EQ(r[8].text(), "12");
    EXPECT_EQ(r[9].text(), "1");
    EXPECT_EQ(r[10].date(), QDate(2024, 1, 1));
    EXPECT_EQ(r[11].integer(), 5);
    ASSERT_NE(f->currentRow(), nullptr);
    EXPECT_EQ(f->currentRow()->sch, "101 11 310");
    // The panel is empty again but for the department and the settlement account.
    EXPECT_TRUE(f->entry.sch.isEmpty());
    EXPECT_EQ(f->entry.statadm, "075");
    EXPECT_EQ(f->entry.rsch, " 40102810 ");

    // An income code comes with its kind.
    f->entry = good();
    f->entry.extraEnabled = true;
    f->entry.variant = "Д";
    f->entry.adm = "075";
    f->entry.code = "2 02 30024 04 0000 150";
    f->month = 4;
    ASSERT_TRUE(f->cmdInsert());
    auto income = db->query(u"SELECT andop, kodandop, data FROM ostatb WHERE andop <> ''");
    ASSERT_EQ(income->size(), 1u);
    EXPECT_EQ((*income)[0][0].text(), "Д");
    EXPECT_EQ((*income)[0][1].text(), "075 2 02 30024 04 0000 150");
    EXPECT_EQ((*income)[0][2].date(), QDate(2024, 4, 1));
}

TEST_F(Editor, TheAccountCalculationTellsTheNettedBalanceOfEitherSign) {
    bal({"101 11 310", 150});
    bal({"101 11 310", 0, 100});
    bal({"205 21 560", 100});
    bal({"205 21 560", 0, 150});
    auto f = editor();
    f->current = 0;
    EXPECT_EQ(*f->accountCalculation(),
              "по счету  \"101 11 310\"\n\n"
              "        150,00   -         100,00\n"
              "         50,00   -");
    f->current = 2;
    EXPECT_EQ(*f->accountCalculation(),
              "по счету  \"205 21 560\"\n\n"
              "        100,00   -         150,00\n"
              "          0,00   -          50,00");
    answers.expect("по счету", ui::kAnswerOk);
    f->showAccountCalculation();
    EXPECT_EQ(answers.shown().back().caption, " Калькуляция по Счету");
    // In edit mode the copy's values count, as the grid shows them.
    ASSERT_TRUE(f->cmdEnableGrid());
    f->current = 0;
    ASSERT_TRUE(f->setCell(0, "sumd", "90"));
    EXPECT_TRUE(f->accountCalculation()->endsWith("          0,00   -          10,00"));
}

TEST_F(Editor, TheModeSwitchIsRefusedInAClosedMonthEitherWay) {
    bal({"101 11 310", 100});
    auto f = editor();
    ASSERT_TRUE(f->cmdEnableGrid());
    closePeriod("31.01.2024");
    answers.expect("находится в заблокированном периоде.");
    EXPECT_FALSE(f->cmdEnableGrid());
    EXPECT_TRUE(f->editMode());
    closePeriod("");
    answers.expect("Сохранить изменения ???", ui::kAnswerNo);
    ASSERT_TRUE(f->cmdEnableGrid());
    closePeriod("31.01.2024");
    answers.expect("находится в заблокированном периоде.");
    EXPECT_FALSE(f->cmdEnableGrid());
    EXPECT_FALSE(f->editMode());
}

TEST_F(Editor, LeavingEditModeWritesOnlyTheRowsThatChangedAndNoLeavesAllAsItWas) {
    const auto a = bal({"101 11 310", 100});
    const auto b = bal({"302 26 730", 0, 30});
    auto f = editor();
    ASSERT_TRUE(f->cmdEnableGrid());
    EXPECT_EQ(f->rows().size(), 2u);
    ASSERT_TRUE(f->setCell(0, "sumd", "1 234,50"));
    ASSERT_TRUE(f->setCell(0, "sch", "101 12 310"));
    ASSERT_TRUE(f->setCell(0, "kodandop", "075 1"));
    answers.expect("Сохранить изменения ???", ui::kAnswerNo);
    ASSERT_TRUE(f->cmdEnableGrid());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE sumd = 100 AND sch = '101 11 310'"), 1);
    EXPECT_EQ(f->cursor_ostatb()[0].sumd, Money::fromWhole(100));

    ASSERT_TRUE(f->cmdEnableGrid());
    ASSERT_TRUE(f->setCell(0, "sumd", "1 234,50"));
    ASSERT_TRUE(f->setCell(0, "kodandop", "075 1"));
    // Meanwhile another workstation changes the row this one leaves alone.
    ASSERT_TRUE(db->exec(u"UPDATE ostatb SET sumk = 31 WHERE c_tab = ?", {b}));
    answers.expect("Сохранить изменения ???", ui::kAnswerYes);
    ASSERT_TRUE(f->cmdEnableGrid());
    EXPECT_FALSE(f->editMode());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE c_tab = ? AND sumd = 1234.5 AND "
                    "kodandop = '075 1' AND andop = ''",
                    {a}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE c_tab = ? AND sumk = 31", {b}), 1);
    // The list is reloaded and stands on the row that was current.
    EXPECT_EQ(f->currentRow()->c_tab, a);
}

TEST_F(Editor, WhileAskingToSaveTheGridStillShowsTheEdits) {
    bal({"101 11 310", 100});
    auto f = editor();
    ASSERT_TRUE(f->cmdEnableGrid());
    ASSERT_TRUE(f->setCell(0, "sumd", "2 000,50"));
    // What the grid shows at the moment the question is on the screen.
    QString asked;
    std::optional<Money> shown;
    answers.onUnexpected = [&](const QString& text) {
        asked = text;
        shown = f->rows().empty() ? Money() : f->rows()[0].sumd;
    };
    ASSERT_TRUE(f->cmdEnableGrid());
    answers.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    EXPECT_TRUE(asked.contains("Сохранить изменения ???"));
    EXPECT_EQ(shown, Money::fromUnits(200050));
    // The default answer, No, writes nothing and the list shows the stored row again.
    EXPECT_FALSE(f->editMode());
    EXPECT_EQ(f->rows()[0].sumd, Money::fromWhole(100));
}

TEST_F(Editor, ASumThatIsNotAWholeAmountIsRefusedAndTheRowKept) {
    bal({"101 11 310", 100});
    auto f = editor();
    EXPECT_FALSE(f->setCell(0, "sumd", "5"));  // list mode: nothing can be typed
    ASSERT_TRUE(f->cmdEnableGrid());
    // Each refusal says what is wrong with the number, not only that it is too long.
    const std::pair<const char*, const char*> refused[] = {
        {"12,345", "после запятой больше 2 цифр"},
        {"abc", "не число"},
        {"1000000000000", "до запятой не больше 12 цифр"},
        {"1.23,45", "Неверно разделены разряды"},
    };
    for (const auto& [typed, why] : refused) {
        answers.expect(why);
        EXPECT_FALSE(f->setCell(0, "sumd", typed)) << typed;
    }
    EXPECT_FALSE(f->setCell(0, "iman", "x"));  // read-only columns change through lookups
    EXPECT_EQ(f->rows()[0].sumd, Money::fromWhole(100));
    EXPECT_TRUE(f->setCell(0, "sumd", ""));
    EXPECT_EQ(f->rows()[0].sumd, Money());
}

TEST_F(Editor, ASumWithItsDigitsGroupedIsTakenWhole) {
    bal({"101 11 310", 100});
    auto f = editor();
    ASSERT_TRUE(f->cmdEnableGrid());
    const std::pair<QString, std::int64_t> taken[] = {
        {"1.234,56", 123456},
        {"1,234.56", 123456},
        {QString::fromUtf8("1\u00a0234\u00a0567,8"), 123456780},
        {"999 999 999 999,99", 99999999999999},
        {"-12,5", -1250},
    };
    for (const auto& [typed, units] : taken) {
        ASSERT_TRUE(f->setCell(0, "sumk", typed)) << typed.toStdString();
        EXPECT_EQ(f->rows()[0].sumk, Money::fromUnits(units)) << typed.toStdString();
    }
}

TEST_F(Editor, MarksAreForListModeAndTheLookupsAndDelForEditMode) {
    bal({"101 11 310", 100});
    auto f = editor();
    f->current = 0;
    f->toggleMark();
    EXPECT_TRUE(f->cursor_ostatb()[0].fl_sel);
    EXPECT_FALSE(f->setMeans(0, 40, "ТС"));
    ASSERT_TRUE(f->cmdEnableGrid());
    EXPECT_FALSE(f->rows()[0].fl_sel);  // the copy starts unmarked
    f->toggleMark();
    EXPECT_FALSE(f->rows()[0].fl_sel);
    EXPECT_TRUE(f->setMeans(0, 40, "ТС"));
    EXPECT_FALSE(f->setMeans(0, 40, "ТС"));  // the same choice changes nothing
    EXPECT_TRUE(f->setContract(0, 50, "Дог"));
    EXPECT_TRUE(f->setItem(0, "03", "0007", "ООО"));
    EXPECT_EQ(f->rows()[0].iman, "03 - 0007 - ООО");
    EXPECT_FALSE(f->setItem(0, "03", "0007 ", "ООО"));
    EXPECT_FALSE(f->setItem(0, "03", "", ""));  // a cancelled lookup
    EXPECT_TRUE(f->clearCell(0, "meanstype"));
    EXPECT_FALSE(f->clearCell(0, "meanstype"));
    EXPECT_TRUE(f->clearCell(0, "im_dogovor"));
    EXPECT_EQ(f->rows()[0].c_dogovor, 0);
    answers.expect("Сохранить изменения ???", ui::kAnswerYes);
    ASSERT_TRUE(f->cmdEnableGrid());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE an = '03' AND kodan = '0007' AND "
                    "coalesce(id_means, 0) = 0"),
              1);
}

TEST_F(Editor, AChangeOfOrganisationInEditModeFirstAsksToSave) {
    bal({"101 11 310", 100});
    bal({"101 11 310", 700}, 6);
    auto f = editor();
    ASSERT_TRUE(f->cmdEnableGrid());
    ASSERT_TRUE(f->setCell(0, "sumd", "120"));
    session->pub.m_kodorg = 6;
    answers.expect("Сохранить изменения ???", ui::kAnswerYes);
    f->orgrefresh();
    EXPECT_FALSE(f->editMode());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE c_org = 5 AND sumd = 120"), 1);
    ASSERT_EQ(f->cursor_ostatb().size(), 1u);
    EXPECT_EQ(f->cursor_ostatb()[0].sumd, Money::fromWhole(700));
}

TEST_F(Editor, TheAdditionalCodeIsLookedUpWhenLeftAndItsTextKept) {
    ASSERT_TRUE(db->insert(u"table_stat_dop", {{"kod", "2101"}, {"im", "Цель"}}));
    auto f = editor();
    EXPECT_TRUE(f->checkStatDop(" 2101 "));
    EXPECT_TRUE(f->checkStatDop(""));
    answers.expect("Статья введена неверно.\nнажмите F1 или F2 для выбора из справочника");
    EXPECT_FALSE(f->checkStatDop("9999"));
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
}

TEST_F(Editor, ASubdivisionBringsItsSectionArticleAndExpenseKind) {
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                         {"fl_year", 2024},
                                         {"kod", "0701000000"},
                                         {"cstat", "0210100590"},
                                         {"vrash", "611"},
                                         {"fl_def", 1}}));
    auto f = editor();
    const auto codes = f->subdivisionCodes("0701");
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->razdel, "0701");
    EXPECT_EQ(codes->cstat, "0210100590");
    EXPECT_EQ(codes->vrash, "611");
    EXPECT_FALSE(f->subdivisionCodes("0702"));
    EXPECT_EQ(f->defaultSubdivision(), "0701000000");
}

TEST_F(Editor, TheConversionButtonShowsIn2023WithADebitOn303Only) {
    struct Case {
        int year;
        Bal row;
        bool shown;
    } cases[] = {
        {2023, {"303 02 831", 10}, true},  {2023, {"303 07 731", 0, 10}, false},
        {2023, {"303 10 731", 5}, true},   {2024, {"303 02 831", 10}, false},
        {2023, {"302 26 730", 10}, false},
    };
    openYear(2023);
    for (const Case& c : cases) {
        ASSERT_TRUE(db->exec(u"DELETE FROM ostatb"));
        session->pub.m_year = c.year;
        bal(c.row);
        auto f = editor();
        EXPECT_EQ(f->show303, c.shown) << c.year << " " << c.row.sch;
    }
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// The grids' columns are declared once; their listing is reviewed when it changes.
TEST(BalanceGrids, TheColumnsMatchTheirListing) {
    QByteArray listing = "form_ostatb\n";
    int n = 0;
    for (const auto& c : ledger::balanceColumns()) {
        listing += QStringLiteral("  %1 \"%2\" %3 mask \"%4\" length %5%6\n")
                       .arg(++n)
                       .arg(QString::fromUtf8(c.caption), QString::fromLatin1(c.field),
                            QString::fromLatin1(c.mask))
                       .arg(c.length)
                       .arg(c.editable ? "" : " read-only")
                       .toUtf8();
    }
    listing += "form_ostatb_perenos\n";
    n = 0;
    for (const auto& c : ledger::moveColumns()) {
        listing += QStringLiteral("  %1 \"%2\" %3 mask \"%4\"\n")
                       .arg(++n)
                       .arg(QString::fromUtf8(c.caption), QString::fromLatin1(c.field),
                            QString::fromLatin1(c.mask))
                       .toUtf8();
    }
    EXPECT_EQ(goldenDiff("ledger/columns.txt", listing), "");
}

}  // namespace
// A save stopped at any of its rows writes none of them, and keeps the edits in edit mode:
// the user, told to try again, saves them by the same button without typing them anew.
TEST_F(Editor, ASaveThatCannotBeWrittenKeepsTheEditsForTheNextSave) {
    bal({"101 11 310", 100});
    bal({"302 26 730", 0, 30});
    bal({"205 21 560", 10});
    auto f = editor();
    ASSERT_TRUE(f->cmdEnableGrid());
    ASSERT_TRUE(f->setCell(0, "sumd", "1 000,50"));
    ASSERT_TRUE(f->setCell(1, "sumk", "2000"));
    ASSERT_TRUE(f->setCell(2, "sumd", "3000"));
    bool finished = false;
    const auto faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            ASSERT_TRUE(f->editMode());
            EXPECT_EQ(f->rows()[0].sumd, Money::fromUnits(100050));
            answers.expect("Сохранить изменения ???", ui::kAnswerYes);
        },
        [&] { return f->cmdEnableGrid() && !f->editMode(); }, &finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    EXPECT_EQ(
        count("SELECT count(*) FROM ostatb WHERE sumd = 1000.5 OR sumk = 2000 OR sumd = 3000"), 3);
}

}  // namespace vorn::test
