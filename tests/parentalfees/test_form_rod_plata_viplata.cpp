#include "parentalfees/payments/form_rod_plata_viplata.h"

#include "group_month_fixture.h"
#include "support/write_faults.h"

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

using Form = form_rod_plata_viplata;

// July 2024, group 1. Иванов #1 owes 150.00 (accrued in June), Иванов #3 paid 80.00 ahead
// (an opening balance), Сидоров is removed on the 20th and owes 40.00 (accrued in July). A
// transfer of Иванов #1 dated the 1st and a payment of the 1st.
class Batches : public test::GroupMonthFixture {
protected:
    void SetUp() override {
        GroupMonthFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            UPDATE RP_Uchet SET DateFn = '2024-07-20' WHERE ID = 4;
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 1, '2024-06-01'),
                (2, 1, '2024-07-01');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa) VALUES (1, 1, 150),
                (2, 4, 40);
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (0, 3, 1, 80, '');
        )"));
    }
    std::unique_ptr<Form> open(const QVariantList& args = {}) {
        auto f = std::make_unique<Form>(
            *db, answers, 5, workDate,
            [this](const QString& form, const QVariantList& a) { return openForm(form, a); });
        if (!f->Init(args)) {
            return nullptr;
        }
        return f;
    }
    QStringList stored() {
        return rows(
            u"SELECT b.ID_Grup, l.ID_Deti, l.ID_Nachisl, l.Summa, l.Data, l.Tip, "
            u"l.Bank_Num, l.PLat_Num FROM RP_ViplateList l JOIN RP_Viplate b ON b.ID = "
            u"l.ID_Viplate ORDER BY l.ID");
    }
};

TEST_F(Batches, TheBoxClosesADebtOrAnOverpayment) {
    auto f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title(), "Выплаты родителей за июль :");
    f->chooseGroup(1);
    EXPECT_EQ(f->current(), 1);
    EXPECT_EQ(f->figures().closing, Money::fromWhole(150));
    EXPECT_EQ(f->boxCaption(), "Списание по бюджету");
    f->setBox(true);
    EXPECT_EQ(f->amount(), Money::fromWhole(150));
    // The box follows the child made current: Сидоров, removed, owes 40.00.
    f->typeName("сид");
    EXPECT_EQ(f->current(), 4);
    EXPECT_EQ(f->amount(), Money::fromWhole(40));
    f->typeName("Ив");
    EXPECT_EQ(f->amount(), Money::fromWhole(150));
    f->typeDate(QDate(2024, 7, 10));
    ASSERT_TRUE(f->add());
    EXPECT_EQ(f->current(), 3);  // the next child
    // Switched on, the box takes the balance as it stands: 80.00 paid ahead.
    f->setBox(true);
    EXPECT_EQ(f->amount(), Money::fromWhole(-80));
    ASSERT_TRUE(f->add());
    ASSERT_TRUE(f->save());
    EXPECT_EQ(stored(), QStringList({"1|1|-1|150|2024-07-10|с||", "1|3|-1|-80|2024-07-10|в||"}));
    // Either line closes the balance.
    auto again = open({f->G_Return});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->title(), "Редактирование выплаты родителей за июль :");
    again->moveChild(1);
    EXPECT_EQ(again->figures().closing, Money());
    again->moveChild(3);
    EXPECT_EQ(again->figures().closing, Money());
    EXPECT_TRUE(answers.finished());
}

// The lines of the list count before the batch is saved: a part paid here and the rest written
// off here leave the debt closed, not the part paid twice.
TEST_F(Batches, TheFiguresCountTheLinesOfTheList) {
    auto f = open();
    ASSERT_TRUE(f);
    f->chooseGroup(1);
    f->typeDate(QDate(2024, 7, 5));
    f->typeAmount(Money::fromWhole(100));
    ASSERT_TRUE(f->add());
    f->moveChild(1);
    EXPECT_EQ(f->figures().paid, Money::fromWhole(100));
    EXPECT_EQ(f->figures().closing, Money::fromWhole(50));
    f->setBox(true);
    EXPECT_EQ(f->amount(), Money::fromWhole(50));
    f->typeDate(QDate(2024, 7, 10));
    ASSERT_TRUE(f->add());
    f->moveChild(1);
    EXPECT_EQ(f->figures().closing, Money());
    // A line of the month before counts in the opening balance of the date's month.
    f->typeDate(QDate(2024, 6, 30));
    f->typeAmount(Money::fromWhole(7));
    ASSERT_TRUE(f->add());
    f->moveChild(1);
    f->typeDate(QDate(2024, 7, 1));
    EXPECT_EQ(f->figures().opening, Money::fromWhole(143));
    EXPECT_EQ(f->figures().closing, Money::fromWhole(-7));
    f->selectLine(f->shown().back(), true);
    ASSERT_EQ(f->lines()[std::size_t(f->shown().back())].summa, Money::fromWhole(50));
    f->typeAmount(Money::fromWhole(43));
    ASSERT_TRUE(f->edit());
    EXPECT_EQ(f->figures().closing, Money());
    ASSERT_TRUE(f->save());
    // Opened again, a line removed from the list no longer counts, though it is still stored.
    auto again = open({f->G_Return});
    ASSERT_TRUE(again);
    again->moveChild(1);
    again->typeDate(QDate(2024, 7, 1));
    EXPECT_EQ(again->figures().closing, Money());
    again->selectLine(again->shown().back(), true);
    again->remove();
    again->moveChild(1);
    again->typeDate(QDate(2024, 7, 1));
    EXPECT_EQ(again->figures().paid, Money::fromWhole(100));
    EXPECT_EQ(again->figures().closing, Money::fromWhole(43));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Batches, TheFiguresOfTheFirstDay) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Transfer (ID_Deti, Summa, DateIn, ID_GrupIn, DateOut, ID_GrupOut) VALUES
            (1, 30, '2024-06-30', 4, '2024-07-01', 1), (1, 5, '2024-07-14', 4, '2024-07-15', 1);
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (9, 1, '2024-07-01');
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (9, 1, -1, 20, '2024-07-01');
    )"));
    auto f = open({9});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->current(), 1);
    EXPECT_EQ(f->figures().opening, Money::fromWhole(180));  // 150 + the transfer of the 1st
    EXPECT_EQ(f->figures().paid, Money::fromWhole(20));      // the payment of the 1st
    EXPECT_EQ(f->figures().closing, Money::fromWhole(165));  // the later transfer too
    // A child without records: nothing.
    f->moveChild(3);
    f->moveChild(5);  // not in the list (comes in September): nothing changes
    EXPECT_EQ(f->current(), 3);
}

TEST_F(Batches, TheChecksOfALine) {
    auto f = open();
    ASSERT_TRUE(f);
    answers.expect("Выберите группу");
    EXPECT_FALSE(f->add());
    answers.expect("Выберите группу");
    EXPECT_FALSE(f->save());
    f->chooseGroup(1);
    answers.expect("Введите сумму");
    EXPECT_FALSE(f->add());
    f->typeAmount(Money::fromWhole(10));
    f->typeDate(QDate());
    answers.expect("Введите дату");
    EXPECT_FALSE(f->add());
    f->typeDate(QDate(2024, 7, 2));
    ASSERT_TRUE(f->add());
    f->moveChild(1);
    answers.expect(
        "Запись с этим ребёнком и датой уже есть.\nВыберите другую дату или "
        "отредактируйте уже занесённую запись.");
    EXPECT_FALSE(f->add());
    f->typeDate(QDate(2024, 7, 3));
    ASSERT_TRUE(f->add());
    EXPECT_EQ(f->lines().size(), 2u);
    // A group that has a batch: refused, the choice goes back.
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Viplate (ID_Grup, Data) VALUES (4, '2024-07-01')"));
    answers.expect("У выбранной группы в этом месяце уже есть выплаты.");
    f->chooseGroup(4);
    EXPECT_EQ(f->group(), 1);
    EXPECT_EQ(f->lines().size(), 2u);
    // Another group: the question; No leaves nothing saved and starts afresh.
    answers.expect("Сохранить данные предыдущей группы.", ui::kAnswerNo);
    f->chooseGroup(3);
    EXPECT_TRUE(f->lines().empty());
    EXPECT_EQ(count(u"RP_ViplateList"), 1);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Batches, ASaveKeepsWhatCameMeanwhile) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (9, 1, '2024-07-01');
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip,
                                    Bank_Num, PLat_Num) VALUES
            (20, 9, 1, -1, 20, '2024-07-01', 'б', '5551', '12'),
            (21, 9, 3, -1, 30, '2024-07-02', '', '', ''),
            (22, 9, 4, -1, 40, '2024-07-03', '', '', '');
    )"));
    auto f = open({9});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->shown(), std::vector<int>({0, 1, 2}));
    // Meanwhile: the bank's registry brings a line, another workstation posts line 21.
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip,
                                    Bank_Num) VALUES (23, 9, 1, -1, 5, '2024-07-05', 'б', '77');
        UPDATE RP_ViplateList SET ID_Nachisl = 88 WHERE ID = 21;
    )"));
    f->selectLine(2, true);  // Сидоров's 40.00: removed
    f->remove();
    f->selectLine(0, true);  // the imported line: a new amount
    f->typeAmount(Money::fromWhole(25));
    ASSERT_TRUE(f->edit());
    ASSERT_TRUE(f->save());
    EXPECT_EQ(f->G_Return, 9);
    EXPECT_EQ(rows(u"SELECT ID, ID_Nachisl, Summa, Tip, Bank_Num, PLat_Num FROM RP_ViplateList "
                   u"WHERE ID_Viplate = 9 ORDER BY ID"),
              QStringList({"20|-1|25|б|5551|12", "21|88|30|||", "23|-1|5|б|77|"}));
    // A posted line is not removed from the list.
    auto g = open({9});
    g->selectLine(1, true);
    answers.expect("Данная запись не может быть удалена.");
    g->remove();
    EXPECT_EQ(g->lines().size(), 3u);
    // Nor changed: its document carries its amount, and the save would not write the change.
    g->typeAmount(Money::fromWhole(99));
    answers.expect("Эта оплата уже проведена. Изменения не сохранены.");
    EXPECT_FALSE(g->edit());
    EXPECT_EQ(g->lines()[1].summa, Money::fromWhole(30));
    EXPECT_EQ(Form::rp_viplata_tip("б"),
              QStringLiteral("Из системы клиент-банк").leftJustified(30));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Batches, TheAddGroupButton) {
    auto f = open();
    ASSERT_TRUE(f);
    f->G_iIDActivTable = 44;
    addsGroup = true;
    f->addGroup();
    EXPECT_EQ(f->group(), 9);
    EXPECT_EQ(f->G_iIDActivTable, 44);
    EXPECT_EQ(f->G_Return, 44);
}

TEST_F(Batches, ALineChangedHereAndPostedElsewhereStopsTheSave) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (9, 1, '2024-07-01');
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
            (20, 9, 1, -1, 20, '2024-07-01', ''), (21, 9, 3, -1, 30, '2024-07-02', '');
    )"));
    const QStringList before = stored();
    struct Case {
        const char* what;
        std::function<void(Form&)> change;
    } cases[] = {
        {"edited",
         [](Form& f) {
             f.selectLine(0, true);
             f.typeAmount(Money::fromWhole(25));
             ASSERT_TRUE(f.edit());
         }},
        {"removed",
         [](Form& f) {
             f.selectLine(0, true);
             f.remove();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open({9});
        ASSERT_TRUE(f);
        c.change(*f);
        // Another workstation posts line 20 meanwhile: its document carries 20.00.
        ASSERT_TRUE(db->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = 88 WHERE ID = 20"));
        answers.expect(
            "Оплата, изменённая или удалённая здесь, уже проведена на другом рабочем "
            "месте. Изменения не сохранены.");
        EXPECT_FALSE(f->save());
        EXPECT_EQ(f->G_Return, -1);
        QStringList posted = before;
        posted[0].replace("|-1|", "|88|");
        EXPECT_EQ(stored(), posted);
        ASSERT_TRUE(db->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = -1 WHERE ID = 20"));
    }
    EXPECT_TRUE(answers.finished());
}

TEST_F(Batches, APreviousGroupNotSavedStaysChosenWithItsLines) {
    auto f = open();
    ASSERT_TRUE(f);
    f->chooseGroup(1);
    f->typeAmount(Money::fromWhole(10));
    f->typeDate(QDate(2024, 7, 2));
    ASSERT_TRUE(f->add());
    // Another workstation enters the batch of group 1 meanwhile: the save is refused, and
    // the line typed here is not lost with the change of group.
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Viplate (ID_Grup, Data) VALUES (1, '2024-07-01')"));
    answers.expect("Сохранить данные предыдущей группы.", ui::kAnswerYes);
    answers.expect("У выбранной группы в этом месяце уже есть выплаты.");
    f->chooseGroup(4);
    EXPECT_EQ(f->group(), 1);
    ASSERT_EQ(f->lines().size(), 1u);
    EXPECT_EQ(f->lines()[0].summa, Money::fromWhole(10));
    EXPECT_EQ(count(u"RP_Viplate"), 1);
    // Answered No, the lines are left and the other group is taken.
    answers.expect("Сохранить данные предыдущей группы.", ui::kAnswerNo);
    f->chooseGroup(4);
    EXPECT_EQ(f->group(), 4);
    EXPECT_TRUE(f->lines().empty());
    EXPECT_TRUE(answers.finished());
}

// A batch with a line removed and another changed, stopped at any row the save writes: the
// batch stays as it was, and the save then goes through.
TEST_F(Batches, ASaveStoppedAtAnyWriteLeavesTheBatchAsItWas) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (9, 1, '2024-07-01');
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip,
                                    Bank_Num, PLat_Num) VALUES
            (20, 9, 1, -1, 20, '2024-07-01', 'б', '5551', '12'),
            (21, 9, 3, -1, 30, '2024-07-02', '', '', ''),
            (22, 9, 4, -1, 40, '2024-07-03', '', '', '');
    )"));
    bool finished = false;
    std::unique_ptr<Form> f;
    auto faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            f.reset();
            f = open({9});
            ASSERT_TRUE(f);
            f->selectLine(2, true);
            f->remove();
            f->selectLine(0, true);
            f->typeAmount(Money::fromWhole(25));
            ASSERT_TRUE(f->edit());
        },
        [&] { return f->save(); }, &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}

}  // namespace
