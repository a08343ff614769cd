#include "parentalfees/accruals/form_rod_plata_nachisl.h"

#include "group_month_fixture.h"
#include "support/write_faults.h"

#include <array>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

using Form = form_rod_plata_nachisl;

Money money(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

Form::Line line(const char* kof, int days, const char* hours = "0") {
    Form::Line l;
    l.kof = *Form::Coefficient::parse(QString::fromUtf8(kof));
    l.days = days;
    l.hours = money(hours);
    return l;
}

class Accruals : public test::GroupMonthFixture {
protected:
    void SetUp() override {
        GroupMonthFixture::SetUp();
        // Group 1's tariff in force in July is the June one; August's is not yet.
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_Tarif (ID_Grup, Date, Summa, Tip) VALUES (1, '2024-01-01', 100, 'д'),
                (1, '2024-06-01', 2300, 'м'), (1, '2024-08-01', 999, 'ч'), (4, '2024-07-01', 900, 'И');
        )"));
    }
    std::unique_ptr<Form> open(const QVariantList& args = {}) {
        auto f = std::make_unique<Form>(
            *db, answers, org, 5, workDate,
            [this](const QString& form, const QVariantList& a) { return openForm(form, a); },
            [this](form_rod_plata_edit_grup& chooser) {
                if (inChooser) {
                    inChooser(chooser);
                }
            });
        if (!f->Init(args)) {
            return nullptr;
        }
        return f;
    }
    // Group 1 accrued by the day at 50.00, every child's amount recomputed at that rate.
    std::unique_ptr<Form> openDailyAt50() {
        auto f = open();
        if (!f) {
            return nullptr;
        }
        f->chooseGroup(1);
        f->chooseTip(Form::Daily);
        f->typeRate(money("50.00"));
        answers.expect("Пересчитать сумму у всех детей согласно новому тарифу ?", ui::kAnswerYes);
        f->leaveRate();
        return f;
    }
    // Group 1 sharing out a total, its three children each with these days and coefficient.
    std::unique_ptr<Form> openSharing(int days, const std::array<const char*, 3>& kofs) {
        auto f = open();
        if (!f) {
            return nullptr;
        }
        f->chooseGroup(1);
        f->chooseTip(Form::FromTotal);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(f->setLineDays(i, days));
            EXPECT_TRUE(f->setLineKof(i, *Form::Coefficient::parse(QString::fromUtf8(kofs[i]))));
        }
        return f;
    }
    // Accrual 3 of group 1 for July, unposted, with one line of child 1.
    bool storeUnpostedAccrual() {
        return db->execScript(
            uR"(
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka, Day, Clock, Summa, Tip) VALUES
                (3, 1, '2024-07-01', -1, 20, 200, 2300, 'м');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Kof, Day, Summa, DateKor) VALUES
                (3, 1, 1, 20, 2300, '');
        )");
    }
    static QStringList lines(const Form& f) {
        QStringList out;
        for (const auto& l : f.lines()) {
            out << QStringLiteral("#%1 %2 %3 %4 = %5")
                       .arg(l.child)
                       .arg(l.kof.toString())
                       .arg(l.days)
                       .arg(l.hours.toString())
                       .arg(l.amount.toString());
        }
        return out;
    }
};

TEST(AccrualFormulas, EachTypeGivesItsAmount) {
    struct Case {
        const char* what;
        int tip;
        const char* rate;
        std::optional<int> monthDays;
        Form::Line line;
        std::optional<Money> amount;
    } cases[] = {
        {"monthly", Form::Monthly, "300.00", 20, line("0.5", 10), money("75.00")},
        {"monthly without days", Form::Monthly, "300.00", 0, line("1", 10), Money()},
        {"monthly, days field empty", Form::Monthly, "300.00", std::nullopt, line("1", 10),
         Money()},
        {"daily", Form::Daily, "50.00", 20, line("1", 12), money("600.00")},
        {"hourly", Form::Hourly, "12.50", 20, line("0.8", 3, "80"), money("800.00")},
        {"monthly, a third", Form::Monthly, "1000.00", 21, line("0.3333", 7), money("111.10")},
        {"no type", Form::None, "10.00", 20, line("1", 1), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Form::amountOf(c.tip, money(c.rate), c.monthDays, c.line), c.amount) << c.what;
    }
    // "Из итоговой суммы": 900.00 over 20 days × 1 and 10 days × 0.5.
    const std::vector<Form::Line> two{line("1", 20), line("0.5", 10)};
    EXPECT_EQ(Form::priceOf(money("900.00"), two), money("36.00"));
    EXPECT_EQ(Form::priceOf(money("900.00"), {}), Money());
    EXPECT_EQ(Form::priceOf(money("900.00"), {line("0", 20)}), Money());
}

TEST_F(Accruals, ANewAccrualFromTheTariffAndTheStays) {
    // Петрова's stay from the 15th ends in August: she counts from the 15th to the month's end.
    ASSERT_TRUE(
        db->exec(u"UPDATE RP_Uchet SET DateSt = '2024-07-15', DateFn = '2024-08-10' "
                 u"WHERE ID = 2"));
    auto f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title(), "Ведомость расчётов род. платы за июль :");
    EXPECT_EQ(f->saveCaption(), "Сохранить");
    f->chooseGroup(1);
    EXPECT_EQ(f->days(), 23);
    EXPECT_EQ(f->hours(), money("230.00"));
    EXPECT_EQ(f->tip(), Form::Monthly);  // the June tariff, not August's
    EXPECT_EQ(f->rate(), money("2300.00"));
    EXPECT_EQ(lines(*f),
              QStringList({"#1 1.0000 23 230.00 = 2300.00", "#3 0.5000 23 230.00 = 1150.00",
                           "#2 0.5000 13 130.00 = 650.00"}));
    EXPECT_EQ(f->total(), money("4100.00"));
    ASSERT_TRUE(f->save());
    const auto key = db->scalar(u"SELECT ID FROM RP_Nachisl")->integer();
    EXPECT_EQ(f->G_Return, key);
    EXPECT_EQ(rows(u"SELECT ID_Grup, ID_Posech, Date, ID_Provodka, Day, Clock, Summa, Tip FROM "
                   u"RP_Nachisl"),
              QStringList({"1|-1|2024-07-01|-1|23|230|2300|м"}));
    EXPECT_EQ(rows(u"SELECT ID_Dety, Kof, Day, Summa, DateKor FROM RP_NachislList ORDER BY ID"),
              QStringList({"1|1|23|2300|", "3|0.5|23|1150|", "2|0.5|13|650|"}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Accruals, AChildMovedMidMonthCountsItsDaysInEachGroup) {
    // Сидоров leaves "Солнышко" on Monday the 15th for "Ромашка"; a tariff of group 1 that
    // comes in on the 10th is August's business, not July's.
    ASSERT_TRUE(
        db->execScript(uR"(
        UPDATE RP_Uchet SET DateFn = '2024-07-15' WHERE ID = 4;
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (6, '2024-07-16', '', 4, 4, 1);
        INSERT INTO RP_Tarif (ID_Grup, Date, Summa, Tip) VALUES (1, '2024-07-10', 150, 'д');
    )"));
    auto first = open();
    ASSERT_TRUE(first);
    first->chooseGroup(1);
    EXPECT_EQ(first->tip(), Form::Monthly);
    EXPECT_EQ(first->rate(), money("2300.00"));
    EXPECT_EQ(lines(*first),
              QStringList({"#1 1.0000 23 230.00 = 2300.00", "#3 0.5000 23 230.00 = 1150.00",
                           "#2 0.5000 8 80.00 = 400.00", "#4 1.0000 11 110.00 = 1100.00"}));
    ASSERT_TRUE(first->save());
    auto second = open();
    ASSERT_TRUE(second);
    second->chooseGroup(4);
    EXPECT_EQ(second->tip(), Form::FromTotal);
    EXPECT_EQ(lines(*second), QStringList({"#4 1.0000 12 120.00 = 900.00"}));
    ASSERT_TRUE(second->save());
    // The child's July: 23 days over the two groups, each group's amount its own.
    EXPECT_EQ(rows(u"SELECT n.ID_Grup, l.Day, l.Summa FROM RP_NachislList l JOIN RP_Nachisl n "
                   u"ON n.ID = l.ID_Nachisl WHERE l.ID_Dety = 4 ORDER BY n.ID_Grup"),
              QStringList({"1|11|1100", "4|12|900"}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Accruals, TheLinesAndTheHeaderRecompute) {
    auto f = openDailyAt50();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lines()[0].amount, money("1150.00"));
    EXPECT_TRUE(f->setLineDays(0, 12));
    EXPECT_EQ(f->lines()[0].amount, money("600.00"));
    EXPECT_TRUE(f->setLineKof(1, *Form::Coefficient::parse(u"0.8")));
    EXPECT_EQ(f->lines()[1].amount, money("920.00"));
    f->chooseTip(Form::Hourly);
    EXPECT_TRUE(f->rateEnabled());
    EXPECT_EQ(f->rateLabel(), "Тариф:");
    f->typeRate(money("12.50"));
    answers.expect("Пересчитать сумму", ui::kAnswerNo);
    f->leaveRate();
    EXPECT_TRUE(f->setLineHours(1, money("80")));
    EXPECT_EQ(f->lines()[1].amount, money("800.00"));
    EXPECT_FALSE(f->setLineHours(1, money("-1")));

    // "Из итоговой суммы": the total is distributed by days times coefficients.
    f->chooseTip(Form::FromTotal);
    EXPECT_FALSE(f->rateEnabled());
    EXPECT_TRUE(f->totalEnabled());
    EXPECT_EQ(f->rateLabel(), "Цена одного дня:");
    EXPECT_TRUE(f->setLineDays(0, 20));
    EXPECT_TRUE(f->setLineKof(0, *Form::Coefficient::parse(u"1")));
    EXPECT_TRUE(f->setLineDays(1, 10));
    EXPECT_TRUE(f->setLineKof(1, *Form::Coefficient::parse(u"0.5")));
    EXPECT_TRUE(f->setLineKof(2, Form::Coefficient()));
    f->typeTotal(money("900.00"));
    EXPECT_EQ(f->rate(), money("36.00"));
    EXPECT_EQ(f->lines()[0].amount, money("720.00"));
    EXPECT_EQ(f->lines()[1].amount, money("180.00"));
    EXPECT_EQ(f->lines()[2].amount, Money());
    EXPECT_EQ(f->total(), money("900.00"));
    // Hourly again: the rate may be typed again.
    f->chooseTip(Form::Hourly);
    EXPECT_TRUE(f->rateEnabled());
    EXPECT_FALSE(f->totalEnabled());

    // The days field's limit, told, and its question; the hours field's.
    answers.expect("Дней в этом месяце: 31. Введённое количество дней 40 уменьшено до 31.");
    f->typeDays(40);
    EXPECT_EQ(f->days(), 31);
    EXPECT_EQ(f->focus(), Form::Field::Days);
    answers.expect("Занести данное количество дней всем детям ?", ui::kAnswerYes);
    f->leaveDays();
    EXPECT_EQ(f->lines()[0].days, 31);
    answers.expect(
        "Часов в этом месяце не больше 744.00 (по 24 на каждый день). Введённое количество "
        "часов 800.00 уменьшено до 744.00.");
    f->typeHours(money("800"));
    EXPECT_EQ(f->hours(), money("744"));
    answers.expect("Занести данное количество часов всем детям ?", ui::kAnswerYes);
    f->leaveHours();
    EXPECT_EQ(f->lines()[0].hours, money("744"));
    // The rate is the price that "Из итоговой суммы" left: 36.00 × 744 × 1.
    EXPECT_EQ(f->lines()[0].amount, money("26784.00"));
    // A child's days or hours past the month's are refused, and the line keeps its figures
    // and its amount; the month's own figures are taken.
    answers.expect("Дней в этом месяце: 31. Количество дней 32 не принято.");
    EXPECT_FALSE(f->setLineDays(0, 32));
    answers.expect(
        "Часов в этом месяце не больше 744.00 (по 24 на каждый день). Количество "
        "часов 744.01 не принято.");
    EXPECT_FALSE(f->setLineHours(0, money("744.01")));
    EXPECT_EQ(f->lines()[0].days, 31);
    EXPECT_EQ(f->lines()[0].hours, money("744"));
    EXPECT_EQ(f->lines()[0].amount, money("26784.00"));
    EXPECT_TRUE(f->setLineDays(0, 31));
    EXPECT_TRUE(f->setLineHours(0, money("744")));

    // Without a type the recomputations are refused.
    f->chooseTip(Form::None);
    EXPECT_TRUE(f->highlighted(Form::Field::Tip));
    f->typeDays(3);
    answers.expect("Занести данное количество дней всем детям ?", ui::kAnswerYes);
    answers.expect("Неизвестный тип оплаты.");
    f->leaveDays();
    EXPECT_EQ(f->focus(), Form::Field::Tip);
    answers.expect("Введите тариф");
    f->typeRate(Money());
    EXPECT_FALSE(f->save());
    f->typeRate(money("1"));
    answers.expect("Выберите тип оплаты");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count(u"RP_Nachisl"), 0);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Accruals, ACellTypedIsTakenWholeOrRefusedSaid) {
    auto f = openDailyAt50();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->typeLineCell(0, CellFigure::Coefficient, "0,5"));
    EXPECT_EQ(f->lines()[0].amount, money("575.00"));
    EXPECT_TRUE(f->typeLineCell(1, CellFigure::Amount, "1 234,56"));
    EXPECT_EQ(f->lines()[1].amount, money("1234.56"));
    const Money total = f->total();
    const Form::Line before = f->lines()[1];
    // Refused, said, and the line keeps its figures and the total with them.
    const struct {
        CellFigure figure;
        const char* typed;
        const char* said;
    } refused[] = {
        {CellFigure::Coefficient, "0,33333", "после запятой больше 4"},
        {CellFigure::Amount, "1234,567", "после запятой больше 2"},
        {CellFigure::Amount, ",", "не число"},
        {CellFigure::Amount, "", "Введите сумму."},
        {CellFigure::Days, "-1", "не меньше нуля"},
        {CellFigure::Hours, "8 ч", "не число"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        answers.expect(QString::fromUtf8(r.said));
        EXPECT_FALSE(f->typeLineCell(1, r.figure, QString::fromUtf8(r.typed)));
        const Form::Line& now = f->lines()[1];
        EXPECT_EQ(now.kof, before.kof);
        EXPECT_EQ(now.days, before.days);
        EXPECT_EQ(now.hours, before.hours);
        EXPECT_EQ(now.amount, before.amount);
        EXPECT_EQ(f->total(), total);
    }
    EXPECT_TRUE(answers.finished());
}

TEST_F(Accruals, ATotalDistributedIsAccruedToTheKopeck) {
    auto f = openSharing(20, {"1", "1", "1"});
    ASSERT_TRUE(f);
    // Three equal shares of 100.00 round down to 33.33: the last share takes the kopeck left.
    f->typeTotal(money("100.00"));
    EXPECT_EQ(lines(*f), QStringList({"#1 1.0000 20 230.00 = 33.33", "#3 1.0000 20 230.00 = 33.33",
                                      "#2 1.0000 20 80.00 = 33.34"}));
    // Two halves of 0.05 round up to 0.03 each; a line that takes no share after the last that
    // does keeps none.
    EXPECT_TRUE(f->setLineKof(2, Form::Coefficient()));
    f->typeTotal(money("0.05"));
    EXPECT_EQ(lines(*f), QStringList({"#1 1.0000 20 230.00 = 0.03", "#3 1.0000 20 230.00 = 0.02",
                                      "#2 0.0000 20 80.00 = 0.00"}));
    EXPECT_TRUE(f->setLineKof(2, *Form::Coefficient::parse(u"1")));
    f->typeTotal(money("1000.00"));
    ASSERT_TRUE(f->save());
    EXPECT_EQ(db->scalar(u"SELECT vsum(Summa) FROM RP_NachislList")->money(), money("1000.00"));
    EXPECT_EQ(rows(u"SELECT Summa FROM RP_NachislList ORDER BY ID"),
              QStringList({"333.33", "333.33", "333.34"}));
}

TEST_F(Accruals, ATotalDistributedInWholeRoublesIsAccruedWhole) {
    org.RP_Set_Round(0);
    auto f = openSharing(20, {"1", "1", "1"});
    ASSERT_TRUE(f);
    // The shares in whole roubles, as they are saved: 33.33 each were saved as 33, 99 in all.
    f->typeTotal(money("100.00"));
    EXPECT_EQ(lines(*f), QStringList({"#1 1.0000 20 230.00 = 33.00", "#3 1.0000 20 230.00 = 33.00",
                                      "#2 1.0000 20 80.00 = 34.00"}));
    // A total with kopecks has no shares in whole roubles that add up to it: it is sent back
    // to be typed, where the last share took 34.50 and was saved as 35, 101 in all.
    f->typeTotal(money("100.50"));
    answers.expect(
        "Суммы родительской платы ведутся в целых рублях: введите сумму 100,50 без копеек.");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count(u"RP_NachislList"), 0);
    f->typeTotal(money("100.00"));
    ASSERT_TRUE(f->save());
    EXPECT_EQ(db->scalar(u"SELECT vsum(Summa) FROM RP_NachislList")->money(), money("100.00"));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Accruals, WholeRoublesAreSavedRoundedHalfAway) {
    org.RP_Set_Round(0);
    auto f = open();
    ASSERT_TRUE(f);
    f->chooseGroup(1);
    EXPECT_TRUE(f->setLineAmount(0, money("123.56")));
    EXPECT_TRUE(f->setLineAmount(1, money("123.50")));
    EXPECT_TRUE(f->setLineAmount(2, money("123.49")));
    EXPECT_EQ(f->total(), money("371.00"));
    ASSERT_TRUE(f->save());
    EXPECT_EQ(rows(u"SELECT Summa FROM RP_NachislList ORDER BY ID"),
              QStringList({"124", "124", "123"}));
    // A line edit is rounded at once: 2300 / 23 × 7 × 0.5 = 350.
    EXPECT_TRUE(f->setLineDays(1, 7));
    EXPECT_EQ(f->lines()[1].amount, money("350.00"));
    EXPECT_TRUE(f->setLineKof(1, *Form::Coefficient::parse(u"0.3333")));
    EXPECT_EQ(f->lines()[1].amount, money("233.00"));  // 233.31
}

// A line's amount goes from its exact figure to the fee rounding in one step: 50.00 a day by
// 0.8099 is 40.495, which is 40.50 to the kopeck and 40 in whole roubles, not 41 by way of
// 40.50. A share of a total is rounded in the same one step.
TEST_F(Accruals, AnAmountIsRoundedOnceToTheFeeRounding) {
    struct Case {
        int decimals;
        const char* kof;
        const char* amount;
    } cases[] = {
        {0, "0.8099", "40.00"},
        {0, "0.8101", "41.00"},
        {2, "0.8099", "40.50"},
        {2, "0.8098", "40.49"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kof) + " to " + std::to_string(c.decimals));
        org.RP_Set_Round(c.decimals);
        auto f = openDailyAt50();
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->setLineDays(0, 1));
        EXPECT_TRUE(f->setLineKof(0, *Form::Coefficient::parse(QString::fromUtf8(c.kof))));
        EXPECT_EQ(f->lines()[0].amount, money(c.amount));
        // Applied to every child, the days give each line the same.
        f->typeDays(1);
        answers.expect("Занести данное количество дней всем детям ?", ui::kAnswerYes);
        f->leaveDays();
        EXPECT_EQ(f->lines()[0].amount, money(c.amount));
        EXPECT_TRUE(answers.finished());
    }
    // 100 shared out over 0.61 and twice 0.94: its day price of 100 / 2.49 by 0.61 is
    // 24.497992, 24 in whole roubles (not 25 by way of 24.50), by 0.94 37.751004, 38, and the
    // last takes the 38 left.
    org.RP_Set_Round(0);
    auto f = openSharing(1, {"0.61", "0.94", "0.94"});
    ASSERT_TRUE(f);
    f->typeTotal(money("100.00"));
    QStringList amounts;
    for (const auto& l : f->lines()) {
        amounts << l.amount.toString();
    }
    EXPECT_EQ(amounts, QStringList({"24.00", "38.00", "38.00"}));
    // To the kopeck, 999.99 over 7, 6 and 1 days: 7 of 14 are 499.995, 500.00 half away (by
    // way of a day price of 71.427857 it was 499.99), 6 are 428.567, and the last the rest.
    org.RP_Set_Round(2);
    f = openSharing(1, {"1", "1", "1"});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->setLineDays(0, 7));
    EXPECT_TRUE(f->setLineDays(1, 6));
    f->typeTotal(money("999.99"));
    amounts.clear();
    for (const auto& l : f->lines()) {
        amounts << l.amount.toString();
    }
    EXPECT_EQ(amounts, QStringList({"500.00", "428.57", "71.42"}));
    EXPECT_EQ(f->rate(), money("71.43"));
}

// What the list shows is what the save stores, whichever way the amounts were computed: at
// 50.00 a day, 0.8099 gives 40.495 and 0.8089 40.445. To the kopeck they were shown as 40.50
// and 40.45 after a new rate, a new type or hours given to every child, and then saved as 41
// and 40 in whole roubles, or as 40.5 and 40.5 in tenths.
TEST_F(Accruals, TheAmountsShownAreTheAmountsSaved) {
    struct Case {
        int decimals;
        std::array<const char*, 3> amounts;
        const char* total;
    } cases[] = {
        {0, {"40.00", "40.00", "50.00"}, "130.00"},
        {1, {"40.50", "40.40", "50.00"}, "130.90"},
        {2, {"40.50", "40.45", "50.00"}, "130.95"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimals);
        org.RP_Set_Round(c.decimals);
        ASSERT_TRUE(db->execScript(u"DELETE FROM RP_NachislList; DELETE FROM RP_Nachisl;"));
        auto f = openDailyAt50();
        ASSERT_TRUE(f);
        const std::array<const char*, 3> kofs{"0.8099", "0.8089", "1"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(f->setLineDays(i, 1));
            EXPECT_TRUE(f->setLineHours(i, money("1")));
            EXPECT_TRUE(f->setLineKof(i, *Form::Coefficient::parse(QString::fromUtf8(kofs[i]))));
        }
        const auto shown = [&f] {
            QStringList out;
            for (const auto& l : f->lines()) {
                out << l.amount.toString();
            }
            return out;
        };
        const QStringList expected{c.amounts[0], c.amounts[1], c.amounts[2]};
        // A new rate and back.
        f->typeRate(money("25.00"));
        answers.expect("Пересчитать сумму у всех детей согласно новому тарифу ?", ui::kAnswerYes);
        f->leaveRate();
        f->typeRate(money("50.00"));
        answers.expect("Пересчитать сумму у всех детей согласно новому тарифу ?", ui::kAnswerYes);
        f->leaveRate();
        EXPECT_EQ(shown(), expected) << "rate";
        // A new type: by the hour, one hour each.
        f->chooseTip(Form::Hourly);
        EXPECT_EQ(shown(), expected) << "type";
        // The hours given to every child.
        f->typeHours(money("2"));
        answers.expect("Занести данное количество часов всем детям ?", ui::kAnswerYes);
        f->leaveHours();
        f->typeHours(money("1"));
        answers.expect("Занести данное количество часов всем детям ?", ui::kAnswerYes);
        f->leaveHours();
        EXPECT_EQ(shown(), expected) << "hours";
        EXPECT_EQ(f->total(), money(c.total));
        ASSERT_TRUE(f->save());
        EXPECT_EQ(rows(u"SELECT printf('%.2f', Summa) FROM RP_NachislList ORDER BY ID"), expected);
        EXPECT_EQ(db->scalar(u"SELECT vsum(Summa) FROM RP_NachislList")->money(), money(c.total));
        EXPECT_TRUE(answers.finished());
    }
}

// "Итого начислено" is the sum of the amounts as they are saved: two lines of 10.50 typed are
// saved as 11 and 11 in whole roubles, and the total said 21 where 22 was accrued.
TEST_F(Accruals, TheTotalIsTheSumOfTheAmountsSaved) {
    struct Case {
        int decimals;
        const char* typed;
        const char* total;
    } cases[] = {
        {0, "10.50", "22.00"},
        {1, "10.55", "21.20"},
        {2, "10.50", "21.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimals);
        org.RP_Set_Round(c.decimals);
        ASSERT_TRUE(db->execScript(u"DELETE FROM RP_NachislList; DELETE FROM RP_Nachisl;"));
        auto f = open();
        ASSERT_TRUE(f);
        f->chooseGroup(1);
        EXPECT_TRUE(f->setLineAmount(0, money(c.typed)));
        EXPECT_TRUE(f->setLineAmount(1, money(c.typed)));
        EXPECT_TRUE(f->setLineAmount(2, Money()));
        EXPECT_EQ(f->total(), money(c.total));
        ASSERT_TRUE(f->save());
        EXPECT_EQ(db->scalar(u"SELECT vsum(Summa) FROM RP_NachislList")->money(), money(c.total));
    }
}

TEST_F(Accruals, TheSheetIsTakenAndReleased) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Posech (ID, ID_Grup, Date) VALUES (6, 1, '2024-07-01');
        INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day, Clock) VALUES
            (6, 3, 10, 100), (6, 2, 5, 50), (6, 1, 20, 200);
    )"));
    auto f = open();
    ASSERT_TRUE(f);
    answers.expect("Выберите группу");
    f->setUseSheet(true);
    EXPECT_FALSE(f->useSheet());
    f->chooseGroup(4);
    answers.expect("У выбранной группы в этом месяце нет табеля посещения.");
    f->setUseSheet(true);
    EXPECT_FALSE(f->useSheet());
    answers.expect("Сохранить данные предыдущей группы.", ui::kAnswerNo);
    f->chooseGroup(1);
    f->setUseSheet(true);
    ASSERT_TRUE(f->useSheet());
    // Петрова, registered on the 20th, was not there on the 1st.
    EXPECT_EQ(lines(*f),
              QStringList({"#3 0.5000 10 100.00 = 500.00", "#1 1.0000 20 200.00 = 2000.00"}));
    ASSERT_TRUE(f->save());
    const auto key = db->scalar(u"SELECT ID FROM RP_Nachisl")->integer();
    EXPECT_EQ(rows(u"SELECT ID_Posech FROM RP_Nachisl"), QStringList({"6"}));
    EXPECT_EQ(rows(u"SELECT DateOtr FROM RP_Posech"), QStringList({"2024-07-15"}));

    // Opened again, unticked and saved: the sheet is free and the link -1.
    auto again = open({QVariant::fromValue(key)});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->saveCaption(), "Редактировать");
    EXPECT_TRUE(again->useSheet());
    EXPECT_EQ(again->days(), 23);
    EXPECT_EQ(lines(*again), lines(*f));
    again->setUseSheet(false);
    EXPECT_EQ(lines(*again), lines(*f));
    ASSERT_TRUE(again->save());
    EXPECT_EQ(rows(u"SELECT ID_Posech FROM RP_Nachisl"), QStringList({"-1"}));
    EXPECT_EQ(rows(u"SELECT DateOtr FROM RP_Posech"), QStringList({""}));

    // Taken again, then another group chosen: the box is unticked and the link dropped.
    auto third = open({QVariant::fromValue(key)});
    ASSERT_TRUE(third);
    third->setUseSheet(true);
    answers.expect("Сохранить данные предыдущей группы.", ui::kAnswerNo);
    third->chooseGroup(4);
    EXPECT_FALSE(third->useSheet());
    EXPECT_EQ(third->sheet(), std::nullopt);
    // Ромашка's total has no child to go to: no price.
    answers.expect("Введите тариф");
    EXPECT_FALSE(third->save());
    EXPECT_EQ(third->focus(), Form::Field::Rate);
    third->chooseTip(Form::Daily);
    third->typeRate(money("10"));
    ASSERT_TRUE(third->save());
    EXPECT_EQ(rows(u"SELECT ID_Grup, ID_Posech, Tip FROM RP_Nachisl"), QStringList({"4|-1|д"}));
    EXPECT_EQ(rows(u"SELECT DateOtr FROM RP_Posech"), QStringList({""}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Accruals, ACorrectionIsKeptAndASecondAccrualRefused) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka, Day, Clock, Summa, Tip) VALUES
            (3, 1, '2024-07-01', -1, 20, 200, 2300, 'м'), (4, 4, '2024-07-01', 55, 0, 0, 1, 'д');
        INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Kof, Day, Summa, DateKor, ID_Kor) VALUES
            (3, 1, 1, 20, 2300, '', 0), (3, 1, 1, 0, -100, '2024-07-10', 7);
    )"));
    EXPECT_FALSE(open({4}));  // posted: never opened
    auto f = open({3});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->days(), 20);  // the accrual's own
    EXPECT_EQ(lines(*f), QStringList({"#1 1.0000 20 0.00 = 2300.00"}));
    EXPECT_TRUE(f->setLineAmount(0, money("2000")));
    ASSERT_TRUE(f->save());
    EXPECT_EQ(rows(u"SELECT Summa, DateKor, ID_Kor FROM RP_NachislList ORDER BY DateKor"),
              QStringList({"2000||0", "-100|2024-07-10|7"}));

    // A new accrual: group 1 has one, so picking it is refused and the box goes back.
    auto g = open();
    ASSERT_TRUE(g);
    answers.expect("У выбранной группы в этом месяце уже есть ведомость расчёта.");
    g->chooseGroup(1);
    EXPECT_EQ(g->group(), std::nullopt);
    answers.expect("У выбранной группы в этом месяце уже есть ведомость расчёта.");
    g->chooseGroup(4);
    EXPECT_EQ(g->group(), std::nullopt);  // posted, but there all the same
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_Nachisl WHERE ID = 4"));
    g->chooseGroup(4);
    EXPECT_EQ(g->group(), 4);
    g->chooseTip(Form::Daily);
    g->typeRate(money("10"));
    // Meanwhile another workstation accrues group 4.
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Nachisl (ID_Grup, Date) VALUES (4, '2024-07-01')"));
    answers.expect("У выбранной группы в этом месяце уже есть начисления.");
    EXPECT_FALSE(g->save());
    EXPECT_EQ(g->group(), std::nullopt);
    EXPECT_EQ(count(u"RP_Nachisl"), 2);
    EXPECT_TRUE(answers.finished());
}

// Saved again, the accrual's lines are written anew: a correction kept goes on naming the
// line of its child, not the line that was replaced.
TEST_F(Accruals, ACorrectionKeptNamesTheNewLineOfItsChild) {
    ASSERT_TRUE(storeUnpostedAccrual());
    ASSERT_TRUE(db->exec(
        u"INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Kof, Summa, DateKor, ID_Kor) SELECT "
        u"3, 1, 1, -100, '2024-07-10', ID FROM RP_NachislList WHERE ID_Nachisl = 3"));
    auto f = open({3});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->setLineAmount(0, money("2000")));
    ASSERT_TRUE(f->save());
    EXPECT_EQ(
        rows(u"SELECT CAST(l.Summa AS INTEGER) || '|' || l.ID_Dety FROM RP_NachislList k JOIN "
             u"RP_NachislList l ON l.ID = k.ID_Kor AND l.DateKor = '' WHERE k.DateKor <> ''"),
        QStringList({"2000|1"}));
}

// A child whose line has corrections is not dropped from the accrual: the corrections would
// name a line that is gone. A child without corrections is.
TEST_F(Accruals, AChildWithCorrectionsStaysInTheAccrual) {
    ASSERT_TRUE(storeUnpostedAccrual());
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Kof, Day, Summa, DateKor) VALUES
            (3, 2, 0.5, 20, 1150, '');
        INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Kof, Summa, DateKor, ID_Kor) SELECT
            3, 1, 1, -100, '2024-07-10', ID FROM RP_NachislList WHERE ID_Dety = 1;
    )"));
    const auto* corrected =
        u"SELECT l.ID_Dety || '|' || CAST(l.Summa AS INTEGER) FROM RP_NachislList k LEFT JOIN "
        u"RP_NachislList l ON l.ID = k.ID_Kor AND l.DateKor = '' WHERE k.DateKor <> ''";
    auto f = open({3});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->lines().size(), 2u);
    inChooser = [](form_rod_plata_edit_grup& c) {
        c.remove(0);  // Иванов #1, corrected
        EXPECT_TRUE(c.commit());
    };
    f->editChildren();
    ASSERT_EQ(lines(*f).size(), 1);
    answers.expect("Иванов Пётр Ильич");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(rows(u"SELECT ID_Dety FROM RP_NachislList WHERE DateKor = '' ORDER BY ID"),
              QStringList({"1", "2"}));
    EXPECT_EQ(rows(corrected), QStringList({"1|2300"}));
    EXPECT_TRUE(answers.finished());

    auto g = open({3});
    ASSERT_TRUE(g);
    inChooser = [](form_rod_plata_edit_grup& c) {
        c.remove(1);  // Петрова #2, without corrections
        EXPECT_TRUE(c.commit());
    };
    g->editChildren();
    ASSERT_TRUE(g->save());
    EXPECT_EQ(rows(u"SELECT ID_Dety FROM RP_NachislList WHERE DateKor = '' ORDER BY ID"),
              QStringList({"1"}));
    EXPECT_EQ(rows(corrected), QStringList({"1|2300"}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Accruals, AnAccrualPostedMeanwhileIsNotSaved) {
    ASSERT_TRUE(storeUnpostedAccrual());
    auto f = open({3});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->setLineAmount(0, money("1")));
    ASSERT_TRUE(db->exec(u"UPDATE RP_Nachisl SET ID_Provodka = 81 WHERE ID = 3"));
    answers.expect("проведено на другом рабочем месте");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(rows(u"SELECT ID_Provodka FROM RP_Nachisl"), QStringList({"81"}));
    EXPECT_EQ(rows(u"SELECT Summa FROM RP_NachislList"), QStringList({"2300"}));
    EXPECT_EQ(f->G_Return, -1);
    EXPECT_TRUE(answers.finished());
}

// The save rewrites the header and every line: what another workstation changed in either
// while the window was open is kept, and the save refused. The form's own saves one after
// another go through.
TEST_F(Accruals, AChangeMadeElsewhereWhileOpenIsNotWrittenOver) {
    ASSERT_TRUE(storeUnpostedAccrual());
    const char* const changes[] = {"UPDATE RP_Nachisl SET Summa = 2400 WHERE ID = 3",
                                   "UPDATE RP_NachislList SET Day = 19 WHERE ID_Nachisl = 3"};
    for (const char* change : changes) {
        auto f = open({3});
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->setLineAmount(0, money("1")));
        ASSERT_TRUE(db->exec(QString::fromUtf8(change)));
        const QStringList there = rows(
            u"SELECT Summa FROM RP_Nachisl UNION ALL "
            u"SELECT Summa || '/' || Day FROM RP_NachislList");
        answers.expect("изменена с другого рабочего места");
        EXPECT_FALSE(f->save()) << change;
        EXPECT_EQ(rows(u"SELECT Summa FROM RP_Nachisl UNION ALL "
                       u"SELECT Summa || '/' || Day FROM RP_NachislList"),
                  there)
            << change;
        EXPECT_EQ(f->G_Return, -1);
        EXPECT_EQ(lines(*f), QStringList({"#1 1.0000 20 0.00 = 1.00"})) << "the boxes stay";
    }
    auto g = open({3});
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->setLineAmount(0, money("5")));
    ASSERT_TRUE(g->save());
    EXPECT_TRUE(g->setLineAmount(0, money("6")));
    ASSERT_TRUE(g->save());
    EXPECT_EQ(rows(u"SELECT Summa FROM RP_NachislList"), QStringList({"6"}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Accruals, AFailureAfterTheHeaderLeavesNothing) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Posech (ID, ID_Grup, Date) VALUES (6, 1, '2024-07-01');
        INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day, Clock) VALUES (6, 1, 20, 200);
    )"));
    auto f = open();
    ASSERT_TRUE(f);
    f->chooseGroup(1);
    f->setUseSheet(true);
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON RP_NachislList BEGIN "
                 u"SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count(u"RP_Nachisl"), 0);
    EXPECT_EQ(count(u"RP_NachislList"), 0);
    EXPECT_EQ(rows(u"SELECT DateOtr FROM RP_Posech"), QStringList({""}));
    EXPECT_EQ(f->G_Return, -1);
}

TEST_F(Accruals, TheChildrenAndTheAddGroupButton) {
    auto f = open();
    ASSERT_TRUE(f);
    f->chooseGroup(1);
    inChooser = [](form_rod_plata_edit_grup& c) {
        c.remove(0);  // Иванов #1
        EXPECT_TRUE(c.commit());
    };
    f->editChildren();
    EXPECT_EQ(lines(*f), QStringList({"#3 0.5000 23 230.00 = 1150.00",
                                      "#2 0.5000 8 80.00 = 400.00"}));  // from the 20th
    inChooser = [](form_rod_plata_edit_grup& c) {
        c.addAll();
        EXPECT_TRUE(c.commit());
    };
    f->editChildren();
    // Back with coefficient 0 and amount 0, to be entered in the list.
    EXPECT_EQ(lines(*f).back(), "#1 0.0000 23 230.00 = 0.00");

    addsGroup = true;
    answers.expect("Сохранить данные предыдущей группы.", ui::kAnswerNo);
    f->addGroup();
    EXPECT_EQ(f->group(), 9);
    EXPECT_EQ(f->rate(), Money());  // no tariff
    EXPECT_TRUE(f->lines().empty());
    EXPECT_EQ(f->G_Return, -1);
    EXPECT_TRUE(answers.finished());
}

// A new accrual from the sheet, and a stored one with a line's amount changed, stopped at any
// row the save writes: nothing is kept, and the save then goes through.
TEST_F(Accruals, ANewOrChangedAccrualStoppedAtAnyWriteLeavesNothing) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Posech (ID, ID_Grup, Date) VALUES (6, 1, '2024-07-01');
        INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day, Clock) VALUES (6, 1, 20, 200);
    )"));
    bool finished = false;
    std::unique_ptr<Form> f;
    auto faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            f.reset();
            f = open();
            ASSERT_TRUE(f);
            f->chooseGroup(1);
            f->setUseSheet(true);
        },
        [&] { return f->save(); }, &finished, QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    const auto key = db->scalar(u"SELECT ID FROM RP_Nachisl")->integer();
    faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            f.reset();
            f = open({qlonglong(key)});
            ASSERT_TRUE(f);
            EXPECT_TRUE(f->setLineAmount(0, money("2000")));
        },
        [&] { return f->save(); }, &finished, QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}

}  // namespace
