// The advance report of a kind "40" document: the header saved and read again, what the save
// and the opening refuse, the figures taken from the operations under both settings, and
// form 0504505 as another spreadsheet program reads it.

#include "cashdocs/advance/form_viddok_avans.h"
#include "output/print_fixture.h"
#include "shell/services/session.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::AdvanceHeader;
using cashdocs::form_viddok_avans;

class AdvanceReport : public PrintDatabase {
protected:
    void SetUp() override {
        PrintDatabase::SetUp();
        ASSERT_TRUE(
            db->insert(u"spanalb", {{"kod", "08"}, {"im", "Подотчетные лица"}, {"c_org", 5}}));
        const auto kind = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
        ASSERT_TRUE(db->insert(
            u"analb", {{"c_an", kind}, {"kodan", "0001"}, {"im", "Иванов Иван Иванович"}}));
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind}, {"kodan", "0002"}, {"im", "Орлов"}}));
        lyceum = db->scalar(u"SELECT c_tab FROM bankrekb WHERE org = 'МБОУ Лицей № 2'")->integer();
    }

    // A report of 1 000 spent on travel and 250.50 on materials, 49.50 paid back to the cash
    // desk, of person 0001.
    std::int64_t report(QDate date = QDate(2024, 3, 5)) {
        const auto counter = document("40", date, " 12 ");
        EXPECT_TRUE(db->update(u"documents", {{"soder", "Командировка в Тулу"}}, u"counter = ?",
                               {counter}));
        operation(counter, {"401 20 226", "208 26 667", 1000, "", "", "08", "0001"});
        operation(counter, {"105 34 340", "208 34 667", 250.50, "", "", "08", "0001"});
        operation(counter, {"201 34 510", "208 26 667", 49.50, "", "", "08", "0001"});
        return counter;
    }
    // An advance issued to a person from the cash desk by a document of its own.
    void issue(QDate date, double sum, const char* account = "208 26 567",
               const char* person = "0001", const char* vidb = "4") {
        const auto counter = document("02", date, " 3 ");
        operation(counter, {account, "201 34 610", sum, "08", person, "", "", vidb});
    }
    int headerRows(std::int64_t counter) {
        return int(
            db->scalar(u"SELECT count(*) FROM table_viddok_avans WHERE counter = ?", {counter})
                ->integer());
    }

    ScriptedAnswers answers;
    std::int64_t lyceum = 0;
};

TEST_F(AdvanceReport, TheHeaderIsSavedAndReadAgainAsOneRow) {
    const auto counter = report();
    {
        form_viddok_avans form(*session);
        ASSERT_TRUE(form.Init(counter));
        EXPECT_FALSE(form.m_Edit);
        EXPECT_EQ(form.shown.c_tab_org, 0);
        EXPECT_EQ(form.shown.s_prim, "");
        // A requisites row chosen gives its name and address.
        form.takeRequisites(lyceum);
        EXPECT_EQ(form.shown.im_org2, "МБОУ Лицей № 2");
        EXPECT_EQ(form.shown.adr_org2, "г. Тула, ул. Мира, 2");
        form.shown.adr_org2 = "г. Тула, ул. Мира, 2, каб. 5";
        form.shown.s_prim = "  командировка: семинар  ";
        ASSERT_TRUE(form.cmdSave());
        EXPECT_TRUE(form.m_Edit);
    }
    form_viddok_avans again(*session);
    ASSERT_TRUE(again.Init(counter));
    EXPECT_TRUE(again.m_Edit);
    EXPECT_EQ(again.shown.c_tab_org, lyceum);
    EXPECT_EQ(again.shown.im_org2, "МБОУ Лицей № 2");
    EXPECT_EQ(again.shown.adr_org2, "г. Тула, ул. Мира, 2, каб. 5");
    // Stored as typed (the column's trailing blanks are no part of a text); the print trims.
    EXPECT_EQ(again.shown.s_prim, "  командировка: семинар");
    again.shown.s_prim = "семинар";
    again.shown.c_tab_org = 0;
    ASSERT_TRUE(again.cmdSave());
    EXPECT_EQ(headerRows(counter), 1);
    EXPECT_EQ(cashdocs::readAdvanceHeader(*db, counter)->s_prim, "семинар");
    EXPECT_EQ(cashdocs::readAdvanceHeader(*db, counter)->c_tab_org, 0);
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(AdvanceReport, AnOpeningOnNoAdvanceReportIsRefused) {
    const auto other = document("41");
    const auto report = this->report();
    for (const std::int64_t counter : {std::int64_t(0), std::int64_t(-1), other, report + 100}) {
        SCOPED_TRACE(counter);
        answers.expect("по записанному документу вида \"40\"");
        form_viddok_avans form(*session);
        EXPECT_FALSE(form.Init(counter));
    }
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(headerRows(other), 0);
}

TEST_F(AdvanceReport, ASaveOfBadInputIsRefusedAndWritesNothing) {
    const auto counter = report();
    const struct {
        const char* what;
        std::function<void(AdvanceHeader&)> change;
        const char* message;  // empty: stored
        form_viddok_avans::Focus focus;
    } cases[] = {
        {"a purpose of 255 characters", [](AdvanceHeader& h) { h.s_prim = QString(255, u'ж'); },
         "\"Назначение аванса\" длиннее 254", form_viddok_avans::Focus::Prim},
        {"a name of 255 characters", [](AdvanceHeader& h) { h.im_org2 = QString(255, u'ж'); },
         "\"Наименование\" длиннее 254", form_viddok_avans::Focus::ImOrg},
        {"an address of 300 characters", [](AdvanceHeader& h) { h.adr_org2 = QString(300, u'a'); },
         "\"Адрес\" длиннее 254", form_viddok_avans::Focus::AdrOrg},
        {"requisites that are no longer there", [](AdvanceHeader& h) { h.c_tab_org = 9999; },
         "удалена из справочника реквизитов", form_viddok_avans::Focus::Org},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form_viddok_avans form(*session);
        ASSERT_TRUE(form.Init(counter));
        c.change(form.shown);
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(form.cmdSave());
        EXPECT_EQ(form.focus, c.focus);
        EXPECT_EQ(headerRows(counter), 0);
    }
    // 254 characters fit whole.
    form_viddok_avans form(*session);
    ASSERT_TRUE(form.Init(counter));
    form.shown.s_prim = QString(254, u'ж');
    ASSERT_TRUE(form.cmdSave());
    EXPECT_EQ(cashdocs::readAdvanceHeader(*db, counter)->s_prim.size(), 254);

    // The document deleted by another workstation while the window is open.
    const auto gone = this->report();
    form_viddok_avans late(*session);
    ASSERT_TRUE(late.Init(gone));
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {gone}));
    late.shown.s_prim = "семинар";
    answers.expect("Документ удален");
    EXPECT_FALSE(late.cmdSave());
    EXPECT_EQ(headerRows(gone), 0);
    EXPECT_TRUE(answers.finished());
}

TEST_F(AdvanceReport, TheFiguresComeFromTheOperations) {
    const auto counter = report();
    // Another person's advance and an advance of the day after count for nobody here.
    issue(QDate(2024, 3, 5), 700, "208 26 567", "0002");
    issue(QDate(2024, 3, 6), 10);
    const cashdocs::AdvanceFigures f =
        cashdocs::advanceFigures(*db, 5, doc(counter), cashdocs::AdvanceRules{});
    EXPECT_EQ(f.person, "Иванов Иван Иванович");
    EXPECT_EQ(f.spent, Money::fromDouble(1250.50));
    EXPECT_EQ(f.returned, Money::fromDouble(49.50));
    EXPECT_EQ(f.paidOut, Money());
    EXPECT_EQ(f.received, Money());
    EXPECT_EQ(f.overspend(), Money::fromDouble(1250.50));
    ASSERT_EQ(f.entries.size(), 3u);
    EXPECT_EQ(f.entries[0].debit, "4 401 20 226");
    EXPECT_EQ(f.entries[0].credit, "4 208 26 667");
    ASSERT_EQ(f.expenses.size(), 2u);
    // Without an item on the debit side an expense is named by the document's content.
    EXPECT_EQ(f.expenses[1].name, "Командировка в Тулу");
    EXPECT_EQ(f.expenses[1].debit, "4 105 34 340");
    EXPECT_EQ(f.expenses[1].sum, Money::fromDouble(250.50));

    // The received advance by the two settings: the report's day or the day of the last
    // issue, on every settlement account of the person or on those the report credits.
    issue(QDate(2024, 3, 1), 500);
    issue(QDate(2024, 3, 4), 1200);
    issue(QDate(2024, 3, 4), 100, "208 31 567");
    const struct {
        bool byUsed, lastDay;
        double received, remainder, overspend;
    } cases[] = {
        {false, false, 0, 0, 1250.50},
        {false, true, 1300, 49.50, 0},
        {true, true, 1200, 0, 50.50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.byUsed << c.lastDay);
        const auto g = cashdocs::advanceFigures(*db, 5, doc(counter), {c.byUsed, c.lastDay});
        EXPECT_EQ(g.received, Money::fromDouble(c.received));
        EXPECT_EQ(g.remainder(), Money::fromDouble(c.remainder));
        EXPECT_EQ(g.overspend(), Money::fromDouble(c.overspend));
    }
    issue(QDate(2024, 3, 5), 1300);
    EXPECT_EQ(cashdocs::advanceFigures(*db, 5, doc(counter), {}).received, Money::fromWhole(1300));
    // An advance of another budget kind is settled on that kind's account: it is no advance of
    // this report, on either setting.
    issue(QDate(2024, 3, 5), 400, "208 26 567", "0001", "2");
    for (const bool byUsed : {false, true}) {
        SCOPED_TRACE(byUsed);
        EXPECT_EQ(cashdocs::advanceFigures(*db, 5, doc(counter), {byUsed, false}).received,
                  Money::fromWhole(1300));
    }

    // The settings are read from the database, with their defaults stored when missing.
    EXPECT_FALSE(cashdocs::advanceRules(*session).lastIssueDay);
    EXPECT_EQ(session->oadm.SelectParameter("sum_rasch_ost_avans", {}, {}, "x"), "1");
    ASSERT_TRUE(session->oadm.UpdateParameter("sum_rasch_pol_avans", "2"));
    const cashdocs::AdvanceRules rules = cashdocs::advanceRules(*session);
    EXPECT_TRUE(rules.lastIssueDay);
    EXPECT_FALSE(rules.byUsedAccounts);

    // A report without settlement operations names nobody and spends nothing.
    const auto bare = document("40");
    operation(bare, {"401 20 226", "302 26 730", 5});
    const auto none = cashdocs::advanceFigures(*db, 5, doc(bare), {});
    EXPECT_EQ(none.person, "");
    EXPECT_EQ(none.spent, Money());
    EXPECT_TRUE(none.expenses.empty());
    EXPECT_EQ(none.entries.size(), 1u);

    // An overspend paid to the person through the bank within the report is no advance
    // received.
    const auto paid = document("40");
    operation(paid, {"401 20 226", "208 26 667", 30, "", "", "08", "0001"});
    operation(paid, {"208 26 567", "201 11 610", 20, "08", "0001"});
    const auto p = cashdocs::advanceFigures(*db, 5, doc(paid), {});
    EXPECT_EQ(p.paidOut, Money::fromWhole(20));
    EXPECT_EQ(p.spent, Money::fromWhole(30));
    EXPECT_EQ(p.received, Money::fromWhole(1300));
    EXPECT_EQ(p.expenses.size(), 1u);
}

TEST_F(AdvanceReport, ThePrintOfAKind40DocumentIsReadBack) {
    const auto counter = report();
    issue(QDate(2024, 3, 5), 1300);
    form_viddok_avans form(*session);
    ASSERT_TRUE(form.Init(counter));
    form.takeRequisites(lyceum);
    form.shown.s_prim = "Командировка на семинар";
    QString saved;
    const auto front = printedBy([&] { return bool(form.cmdPrint()); }, "40", &saved, 1);
    EXPECT_EQ(saved, "240305 Авансовый отчет (Ф-0504505).xlsx");
    if (!front) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_EQ(rowWith(*front, "0504505"),
              (QStringList{"от 05 марта 2024 г.", "Форма по ОКУД", "0504505"}));
    EXPECT_TRUE(anyContains(*front, "АВАНСОВЫЙ ОТЧЕТ № 12"));
    EXPECT_EQ(rowWith(*front, "Учреждение"),
              (QStringList{"Учреждение", "МБОУ Школа № 1", "по ОКПО", "12345678"}));
    EXPECT_EQ(rowWith(*front, "Подотчетное лицо").value(1), "Иванов Иван Иванович");
    EXPECT_EQ(rowWith(*front, "Назначение аванса").value(1), "Командировка на семинар");
    EXPECT_EQ(rowWith(*front, "Организация, адрес").value(1),
              "МБОУ Лицей № 2, г. Тула, ул. Мира, 2");
    EXPECT_EQ(rowWith(*front, "Получен аванс"), (QStringList{"Получен аванс", "030", "1,300.00"}));
    EXPECT_EQ(rowWith(*front, "Израсходовано"), (QStringList{"Израсходовано", "050", "1,250.50"}));
    EXPECT_EQ(rowWith(*front, "Остаток"), (QStringList{"Остаток", "060", "49.50"}));
    // A zero prints blank, and the earlier balance is left to be written by hand.
    EXPECT_EQ(rowWith(*front, "Перерасход"), (QStringList{"Перерасход", "070"}));
    EXPECT_EQ(rowWith(*front, "Предыдущий аванс: остаток"),
              (QStringList{"Предыдущий аванс: остаток", "010"}));
    EXPECT_EQ(rowWith(*front, "4 401 20 226"),
              (QStringList{"4 401 20 226", "1,000.00", "4 208 26 667", "1,000.00"}));
    EXPECT_EQ(rowWith(*front, "4 201 34 510"),
              (QStringList{"4 201 34 510", "49.50", "4 208 26 667", "49.50"}));
    EXPECT_TRUE(anyContains(*front, "Одна тысяча двести пятьдесят рублей 50 копеек"));
    EXPECT_EQ(rowWith(*front, "Остаток внесен в сумме"),
              (QStringList{"Остаток внесен в сумме", "49,50", "руб."}));
    EXPECT_EQ(rowWith(*front, "Главный бухгалтер").value(1), "Петрова А.А.");

    const auto back = printedBy([&] { return bool(form.cmdPrint()); }, "40b", nullptr, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(rowWith(*back, "Командировка в Тулу"),
              (QStringList{"1", "05.03.2024", "12", "Командировка в Тулу", "1,000.00", "1,000.00",
                           "4 401 20 226"}));
    EXPECT_EQ(rowWith(*back, "4 105 34 340").value(0), "2");
    EXPECT_FALSE(anyContains(*back, "201 34 510"));
}

}  // namespace
}  // namespace vorn::test
