#include "parentalfees/payments/form_rod_plata_oplat_add.h"

#include "group_month_fixture.h"

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

using Form = form_rod_plata_oplat_add;

// July's batch of group 1. Иванов #1 owes 200.00 (an accrual of June and a payment of May
// before the month, 100.00 accrued in July); Иванов #3 paid ahead 80.00; Сидоров, removed in
// June, has nothing; an imported line, a posted line and a write-off in the batch.
class BatchLines : public test::GroupMonthFixture {
protected:
    void SetUp() override {
        GroupMonthFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            UPDATE RP_Uchet SET DateFn = '2024-07-20' WHERE ID = 4;
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 1, '2024-06-01'),
                (2, 1, '2024-07-01');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa) VALUES (1, 1, 250), (2, 1, 100);
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 1, '2024-05-01'),
                (2, 1, '2024-07-01');
            INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip,
                                        Bank_Num, PLat_Num) VALUES
                (1, 1, 1, -1, 150, '2024-05-10', '', '', ''),
                (2, 0, 3, 1, 80, '', '', '', ''),
                (3, 2, 3, -1, 20, '2024-07-03', 'б', '5551', '12'),
                (4, 2, 1, 71, 50, '2024-07-04', '', '', ''),
                (5, 2, 4, -1, 30, '2024-07-05', 'с', '', '');
        )"));
    }
    std::unique_ptr<Form> open(const QVariantList& args) {
        auto f = std::make_unique<Form>(*db, answers);
        if (!f->Init(Form::Call::fromArgs(args))) {
            return nullptr;
        }
        return f;
    }
    QStringList line(std::int64_t id) {
        return rows(
            u"SELECT ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip, Bank_Num, PLat_Num "
            u"FROM RP_ViplateList WHERE ID = ?",
            {id});
    }
};

TEST_F(BatchLines, TheFiguresAndTheBox) {
    auto f = open({2});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->caption(), "Добавление новой оплаты...");
    // Registered on the 1st: Петрова, who comes on the 20th, is not listed.
    QStringList names;
    for (const auto& c : f->children()) {
        names << c.fullName() + "#" + QString::number(c.id);
    }
    EXPECT_EQ(names,
              QStringList({"Иванов Пётр Ильич#1", "Иванов Пётр Ильич#3", "Сидоров Олег Ильич#4"}));
    EXPECT_EQ(f->current(), 1);
    EXPECT_EQ(f->m_Date, QDate(2024, 7, 1));
    // 250 accrued before, 150 paid before; 100 accrued and 50 paid in July.
    EXPECT_EQ(f->figures().opening, Money::fromWhole(100));
    EXPECT_EQ(f->figures().accrued, Money::fromWhole(100));
    EXPECT_EQ(f->figures().paid, Money::fromWhole(50));
    EXPECT_EQ(f->figures().closing, Money::fromWhole(150));
    EXPECT_EQ(f->boxCaption(), "Списание по бюджету");
    f->setBox(true);
    EXPECT_EQ(f->amount(), Money::fromWhole(150));
    EXPECT_FALSE(f->amountEnabled());
    // Another child: the box follows that child, and an advance of a child still registered
    // is refused.
    answers.expect("Возврат родительской платы можно сделать только у ребёнка снятого с учёта");
    f->choose(3);
    EXPECT_EQ(f->figures().closing, Money::fromWhole(-100));  // 80 ahead, 20 paid in July
    EXPECT_EQ(f->boxCaption(), "Возврат родительской платы");
    EXPECT_FALSE(f->box());
    EXPECT_EQ(f->amount(), Money());
    // Сидоров, removed, with a write-off of 30.00 in July: -30.00 to give back; found by
    // the start of his surname.
    f->typeName("сИД");
    EXPECT_EQ(f->current(), 4);
    f->typeName("Яковлев");  // not in the group's list: Сидоров stays
    f->setBox(true);
    EXPECT_EQ(f->amount(), Money::fromWhole(-30));
    f->m_Date = QDate(2024, 7, 25);
    ASSERT_TRUE(f->save());
    EXPECT_EQ(line(f->G_Return), QStringList({"2|4|-1|-30|2024-07-25|в||"}));
    EXPECT_EQ(f->G_iIDActivTable, f->G_Return);
    // Now at zero: refused.
    auto g = open({2});
    g->choose(4);
    answers.expect("нулевой баланс");
    g->setBox(true);
    EXPECT_FALSE(g->box());
    EXPECT_TRUE(answers.finished());
}

TEST_F(BatchLines, TheSaveChecks) {
    auto f = open({2});
    ASSERT_TRUE(f);
    f->typeAmount(Money::fromWhole(-50));
    EXPECT_EQ(f->amount(), Money());
    EXPECT_TRUE(f->highlighted(Form::Field::Amount));
    answers.expect("Введите сумму");
    EXPECT_FALSE(f->save());
    f->typeAmount(Money::fromWhole(40));
    f->m_Date = QDate();
    answers.expect("Введите дату");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(answers.shown().back().caption, "Предупреждение");
    f->choose(99);
    answers.expect("Выберите ребёнка");
    EXPECT_FALSE(f->save());
    f->choose(1);
    f->m_Date = QDate(2024, 7, 4);  // the posted line's day
    answers.expect("Запись с этим ребёнком и датой уже есть.\nВыберите другую дату.");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->focus(), Form::Field::Date);
    f->m_Date = QDate(2024, 7, 6);
    ASSERT_TRUE(f->save());
    EXPECT_EQ(line(f->G_Return), QStringList({"2|1|-1|40|2024-07-06|||"}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(BatchLines, EditCopyAndView) {
    EXPECT_FALSE(open({}));    // no batch
    EXPECT_FALSE(open({99}));  // a batch that is gone
    // A posted line: shown only; its copy is a new line, not posted.
    auto posted = open({2, 4});
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->caption(), "Редактирование оплаты:");
    EXPECT_TRUE(posted->viewOnly());
    EXPECT_FALSE(posted->save());
    auto copy = open({2, 4, true});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->caption(), "Копирование оплаты:");
    EXPECT_FALSE(copy->viewOnly());
    answers.expect("Запись с этим ребёнком и датой уже есть.");
    EXPECT_FALSE(copy->save());
    copy->m_Date = QDate(2024, 7, 9);
    ASSERT_TRUE(copy->save());
    EXPECT_EQ(line(copy->G_Return), QStringList({"2|1|-1|50|2024-07-09|||"}));
    // The imported line stays "б" when edited; its copy is blank and without bank numbers.
    auto bank = open({2, 3});
    ASSERT_TRUE(bank);
    bank->typeAmount(Money::fromWhole(25));
    ASSERT_TRUE(bank->save());
    EXPECT_EQ(line(3), QStringList({"2|3|-1|25|2024-07-03|б|5551|12"}));
    auto bankCopy = open({2, 3, true});
    bankCopy->m_Date = QDate(2024, 7, 10);
    ASSERT_TRUE(bankCopy->save());
    EXPECT_EQ(line(bankCopy->G_Return), QStringList({"2|3|-1|25|2024-07-10|||"}));
    // A write-off opens fixed: its child, amount and box.
    auto writeOff = open({2, 5});
    ASSERT_TRUE(writeOff);
    EXPECT_TRUE(writeOff->box());
    EXPECT_FALSE(writeOff->boxEnabled());
    EXPECT_FALSE(writeOff->childEnabled());
    EXPECT_EQ(writeOff->boxCaption(), "Списание по бюджету");
    EXPECT_TRUE(writeOff->showRemoved());
    EXPECT_EQ(writeOff->current(), 4);
    // Posted meanwhile: refused, nothing changed.
    auto late = open({2, 3});
    ASSERT_TRUE(db->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = 90 WHERE ID = 3"));
    answers.expect("Эта оплата уже проведена. Изменения не сохранены.");
    EXPECT_FALSE(late->save());
    EXPECT_TRUE(answers.finished());
}

// A payment edited into a write-off replaces the payment: it writes off the debt the payment
// was made against, and the child is then at zero.
TEST_F(BatchLines, AnEditedPaymentTurnedIntoAWriteOffClosesTheBalance) {
    ASSERT_TRUE(db->exec(
        u"INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip, "
        u"Bank_Num, PLat_Num) VALUES (6, 2, 1, -1, 30, '2024-07-08', '', '', '')"));
    auto f = open({2, 6});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->figures().closing, Money::fromWhole(120));  // the panel counts the line
    EXPECT_EQ(f->boxCaption(), "Списание по бюджету");
    f->setBox(true);
    EXPECT_EQ(f->amount(), Money::fromWhole(150));
    ASSERT_TRUE(f->save());
    EXPECT_EQ(line(6), QStringList({"2|1|-1|150|2024-07-08|с||"}));
    auto after = open({2});
    after->choose(1);
    EXPECT_EQ(after->figures().closing, Money());
    EXPECT_TRUE(answers.finished());
}

// An edited line changed or deleted at another workstation while the window was open: the save
// says so and writes nothing, and the window keeps what was typed. Posted there, it is told as
// before, whatever else changed with it; a change of another line of the batch is none of its.
TEST_F(BatchLines, AnEditedLineChangedOrDeletedMeanwhileIsNotOverwritten) {
    const QString changed =
        "Запись изменена с другого рабочего места после того, как карточка была открыта. Запись "
        "не произведена: закройте карточку и откройте её снова.";
    struct Case {
        QString other;
        QString said;  // empty: saved
    } cases[] = {
        {"UPDATE RP_ViplateList SET Summa = 40 WHERE ID = 3", changed},
        {"UPDATE RP_ViplateList SET Data = '2024-07-08' WHERE ID = 3", changed},
        {"UPDATE RP_ViplateList SET PLat_Num = '13' WHERE ID = 3", changed},
        {"DELETE FROM RP_ViplateList WHERE ID = 3",
         "Запись удалена с другого рабочего места. Запись не произведена."},
        {"UPDATE RP_ViplateList SET Summa = 40, ID_Nachisl = 90 WHERE ID = 3",
         "Эта оплата уже проведена. Изменения не сохранены."},
        {"UPDATE RP_ViplateList SET Summa = 60 WHERE ID = 4", ""},
    };
    const auto all = [this] {
        return rows(
                   u"SELECT ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip, Bank_Num, "
                   u"PLat_Num "
                   u"FROM RP_ViplateList ORDER BY ID")
            .join(" / ");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.toStdString());
        ASSERT_TRUE(
            db->execScript(uR"(
            DELETE FROM RP_ViplateList WHERE ID = 3;
            INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip,
                                        Bank_Num, PLat_Num) VALUES
                (3, 2, 3, -1, 20, '2024-07-03', 'б', '5551', '12');
        )"));
        auto f = open({2, 3});
        ASSERT_TRUE(f);
        ASSERT_TRUE(db->execScript(c.other));
        const QString before = all();
        f->typeAmount(Money::fromWhole(25));
        f->m_Date = QDate(2024, 7, 6);
        if (c.said.isEmpty()) {
            EXPECT_TRUE(f->save());
            EXPECT_EQ(line(3), QStringList({"2|3|-1|25|2024-07-06|б|5551|12"}));
            continue;
        }
        answers.expect(c.said);
        EXPECT_FALSE(f->save());
        EXPECT_EQ(f->G_Return, -1);
        EXPECT_EQ(all(), before);
        EXPECT_EQ(f->amount(), Money::fromWhole(25));
        EXPECT_EQ(f->m_Date, QDate(2024, 7, 6));
        EXPECT_EQ(f->current(), 3);
        EXPECT_TRUE(answers.finished());
    }
}

}  // namespace
