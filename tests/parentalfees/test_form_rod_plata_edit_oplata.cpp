/*
 * Exercises the single payment form without its window: a test opens it from an argument list,
 * sets its public fields as the window would, calls save() and compares the stored rows. A payment
 * is a line in RP_ViplateList that hangs on a batch in RP_Viplate, and save() has to keep the two
 * consistent. A new payment is opened with false, a date, the child and the group, in that order;
 * an existing one with its line key alone. Messages are queued in answers before the call that
 * shows them.
 */
#include "parentalfees/payments/form_rod_plata_edit_oplata.h"

#include "group_month_fixture.h"
#include "support/write_faults.h"

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

using Form = form_rod_plata_edit_oplata;

class SinglePayments : public test::GroupMonthFixture {
protected:
    // Gives null when Init refuses the arguments, so a test can check that a form does not open.
    // The callback logs the form asked for and its arguments, then answers with picked as it
    // stands at that moment, so a test may set picked after opening.
    std::unique_ptr<Form> open(const QVariantList& args) {
        auto f = std::make_unique<Form>(
            *db, answers, 5, workDate, [this](const QString& form, const QVariantList& a) {
                opened << form + ":" + QVariant(a).toStringList().join(',');
                return picked;
            });
        if (!f->Init(Form::Call::fromArgs(args))) {
            return nullptr;
        }
        return f;
    }
    // Lists the batch's key, group and date, then the line's child, ID_Nachisl, amount, date and
    // kind, as in "4|1|2017-03-01|3|-1|310|2017-03-31|б". The order is by line key, so value(0) is
    // the oldest line.
    QStringList lines() {
        return rows(
            u"SELECT l.ID_Viplate, b.ID_Grup, b.Data, l.ID_Deti, l.ID_Nachisl, l.Summa, "
            u"l.Data, l.Tip FROM RP_ViplateList l JOIN RP_Viplate b ON b.ID = "
            u"l.ID_Viplate ORDER BY l.ID");
    }
    int picked = -1;
};

// The stored kind depends on the box and the sign together: ticked with -120 gives "в", ticked
// with 120 gives "с", and unticked gives an empty kind, for zero as well.
TEST_F(SinglePayments, NewPaymentsGoIntoTheOneBatchOfTheMonth) {
    struct Case {
        int day;
        const char* amount;
        bool box;
        const char* stored;  // amount, date and kind
        const char* told;    // the day put right
    } cases[] = {
        {31, "-120.00", true, "-120|2024-06-30|в",
         "Дня 31 в этом месяце нет: оплата датирована 30.06.2024."},  // June has 30 days
        {0, "120.00", true, "120|2024-06-01|с",
         "Дня 0 в этом месяце нет: оплата датирована 01.06.2024."},
        {15, "120.00", false, "120|2024-06-15|", nullptr},
        {15, "0", false, "0|2024-06-15|", nullptr},
    };
    QStringList expected;
    for (const auto& c : cases) {
        auto f = open({false, QDate(2024, 6, 10), 1, 1});
        ASSERT_TRUE(f);
        EXPECT_EQ(f->caption(), "Создание: Оплата...");
        EXPECT_EQ(f->monthText(), "Июня 2024г.");
        EXPECT_TRUE(f->groupLocked());
        EXPECT_TRUE(f->childLocked());
        EXPECT_EQ(f->m_Day, 10);
        f->m_Day = c.day;
        if (c.told) {
            answers.expect(QString::fromUtf8(c.told));
        }
        // Leaving the day box moves a day outside the month to its nearest end, 31 to 30 June and
        // 0 to 1 June, and says so. Day 15 passes without a message, so nothing is queued for it.
        f->leaveDay();
        f->m_Summa = *Money::parse(QString::fromUtf8(c.amount));
        f->m_Vozvrat = c.box;
        ASSERT_TRUE(f->save());
        EXPECT_EQ(f->G_Return, f->G_iIDActivTable);
        EXPECT_EQ(db->scalar(u"SELECT max(ID) FROM RP_ViplateList")->integer(), f->G_Return);
        // The leading 1 only holds the place of the batch key, which is read after the loop and
        // put in its stead. The replacement covers exactly one character, so the placeholder must
        // stay one digit long.
        expected << QStringLiteral("1|1|2024-06-01|1|-1|") + c.stored;
    }
    // One batch, dated the month's first day, for the four.
    const auto batch = db->scalar(u"SELECT min(ID) FROM RP_Viplate")->text();
    for (auto& e : expected) {
        e.replace(0, 1, batch);
    }
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(count(u"RP_Viplate"), 1);
    EXPECT_TRUE(answers.finished());
}

// A payment of a month that has no batch yet, stopped at any row its save writes (the batch, the
// line): neither stays, and the open window then saves both.
TEST_F(SinglePayments, ASaveStoppedAtAnyWriteLeavesNeitherBatchNorLine) {
    // Held outside the callbacks so that one form lives through the stopped saves; it is opened
    // and filled only the first time. The counts of one at the end therefore also show that no
    // stopped attempt left a row behind.
    std::unique_ptr<Form> f;
    bool finished = false;
    const auto faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            if (!f) {
                f = open({false, QDate(2024, 6, 10), 1, 1});
                ASSERT_TRUE(f);
                f->m_Summa = Money::fromWhole(120);
            }
        },
        [&] { return f->save(); }, &finished, QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    EXPECT_EQ(count(u"RP_Viplate"), 1);
    EXPECT_EQ(count(u"RP_ViplateList"), 1);
}

TEST_F(SinglePayments, AnEditedLineKeepsItsChildBatchAndBankKind) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (4, 1, '2017-03-01');
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
            (7, 4, 3, -1, 300, '2017-03-09', 'б'), (8, 4, 1, -1, -20, '2017-03-10', 'в');
    )"));
    auto f = open({7});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->caption(), "Редактирование: Оплата...");
    EXPECT_EQ(f->monthText(), "Марта 2017г.");
    EXPECT_EQ(f->m_Day, 9);
    EXPECT_FALSE(f->m_Vozvrat);
    EXPECT_EQ(f->m_Grup, 1);
    EXPECT_EQ(f->m_Deti, 3);
    EXPECT_TRUE(f->groupLocked() && f->childLocked());
    EXPECT_EQ(f->pickChild(), -1);  // fixed
    // leaveDay() is not called here: save() itself puts the day right, 40 becoming 31 March, and
    // tells the user.
    f->m_Day = 40;
    f->m_Summa = Money::fromWhole(310);
    answers.expect("Дня 40 в этом месяце нет: оплата датирована 31.03.2017.");
    ASSERT_TRUE(f->save());
    EXPECT_EQ(f->G_Return, 7);
    auto g = open({8});
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->m_Vozvrat);
    g->m_Vozvrat = false;
    ASSERT_TRUE(g->save());
    EXPECT_EQ(lines(), QStringList({"4|1|2017-03-01|3|-1|310|2017-03-31|б",
                                    "4|1|2017-03-01|1|-1|-20|2017-03-10|"}));
    // Posted on another workstation while the window was open: the posted line keeps what
    // its document carries.
    auto posted = open({7});
    ASSERT_TRUE(posted);
    // An ID_Nachisl other than -1 is what makes the line count as posted. The refused save leaves
    // the 310 stored earlier, not the 999 entered.
    ASSERT_TRUE(db->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = 55 WHERE ID = 7"));
    posted->m_Summa = Money::fromWhole(999);
    answers.expect("Эта выплата уже проведена. Изменения не сохранены.");
    EXPECT_FALSE(posted->save());
    EXPECT_EQ(posted->G_Return, -1);
    EXPECT_EQ(lines().value(0), "4|1|2017-03-01|3|55|310|2017-03-31|б");
    // Gone: not opened; gone meanwhile: said, nothing written.
    EXPECT_FALSE(open({99}));
    auto h = open({8});
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_ViplateList WHERE ID = 8"));
    answers.expect("Запись удалена с другого рабочего места. Запись не произведена.");
    EXPECT_FALSE(h->save());
    EXPECT_TRUE(answers.finished());
}

// An edited line changed or deleted at another workstation while the window was open: the save
// says so and writes nothing, and the window keeps what was typed. Posted there, it is told as
// before, whatever else changed with it; a change of another line of the batch is none of its.
TEST_F(SinglePayments, AnEditedLineChangedOrDeletedMeanwhileIsNotOverwritten) {
    const QString changed =
        "Запись изменена с другого рабочего места после того, как карточка была открыта. Запись "
        "не произведена: закройте карточку и откройте её снова.";
    struct Case {
        QString other;
        QString said;  // empty: saved
    } cases[] = {
        {"UPDATE RP_ViplateList SET Summa = 350 WHERE ID = 7", changed},
        {"UPDATE RP_ViplateList SET Data = '2017-03-12' WHERE ID = 7", changed},
        {"UPDATE RP_ViplateList SET Tip = '' WHERE ID = 7", changed},
        {"DELETE FROM RP_ViplateList WHERE ID = 7",
         "Запись удалена с другого рабочего места. Запись не произведена."},
        {"UPDATE RP_ViplateList SET Summa = 350, ID_Nachisl = 55 WHERE ID = 7",
         "Эта выплата уже проведена. Изменения не сохранены."},
        {"UPDATE RP_ViplateList SET Summa = 25 WHERE ID = 8", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.toStdString());
        // Both tables are rebuilt for each case, because every case alters or deletes a line.
        ASSERT_TRUE(
            db->execScript(uR"(
            DELETE FROM RP_Viplate; DELETE FROM RP_ViplateList;
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (4, 1, '2017-03-01');
            INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip)
                VALUES (7, 4, 3, -1, 300, '2017-03-09', 'б'), (8, 4, 1, -1, -20, '2017-03-10', 'в');
        )"));
        auto f = open({7});
        ASSERT_TRUE(f);
        ASSERT_TRUE(db->execScript(c.other));
        // Taken after the other workstation's change and before the save, so the later comparison
        // shows that this save added nothing to that change.
        const QString before = lines().join(" / ");
        f->m_Day = 11;
        f->m_Summa = Money::fromWhole(-40);
        f->m_Vozvrat = true;
        if (c.said.isEmpty()) {
            EXPECT_TRUE(f->save());
            EXPECT_EQ(lines().value(0), "4|1|2017-03-01|3|-1|-40|2017-03-11|в");
            continue;
        }
        answers.expect(c.said);
        EXPECT_FALSE(f->save());
        EXPECT_EQ(f->G_Return, -1);
        EXPECT_EQ(lines().join(" / "), before);
        EXPECT_EQ(f->m_Day, 11);
        EXPECT_EQ(f->m_Summa, Money::fromWhole(-40));
        EXPECT_TRUE(f->m_Vozvrat);
        EXPECT_TRUE(answers.finished());
    }
}

TEST_F(SinglePayments, WithoutGroupOrChildNothingIsSaved) {
    // The group is the last argument. Given as -1 it leaves m_Grup empty yet still locks the box,
    // whereas the null child further down leaves its box open.
    auto f = open({false, QDate(2024, 6, 10), 1, -1});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->m_Grup, std::nullopt);
    EXPECT_TRUE(f->groupLocked());
    answers.expect("Выберите группу и ребёнка");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(answers.shown().back().caption, "Ошибка");
    EXPECT_EQ(answers.shown().back().flags, ui::kIconStop);

    // The child box: the group's children of the month's end and the child given.
    auto g = open({false, QDate(2024, 6, 10), QVariant(), 1});
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->childLocked());
    QStringList children;
    // childList() is a select without its leading SELECT, and childArgs() supplies the values for
    // its placeholders, so the two have to be changed together.
    auto r = db->query(QStringLiteral("SELECT ") + Form::childList(), g->childArgs());
    for (auto row : *r) {
        children << row[0].text() + "#" + row[1].text();
    }
    // Сидоров left on the 30th, the month's last day; Петрова comes in July.
    EXPECT_EQ(children,
              QStringList({"Иванов Пётр Ильич#1", "Иванов Пётр Ильич#3", "Сидоров Олег Ильич#4"}));
    picked = 3;
    EXPECT_EQ(g->pickChild(), 3);
    EXPECT_EQ(opened, QStringList({"form_rod_plata_slovar:1,-1,true,1"}));
    EXPECT_EQ(g->m_Deti, 3);
    // The trigger lets the batch be inserted and stops the line after it. No batch left afterwards
    // shows that both writes are undone together.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON RP_ViplateList BEGIN "
                 u"SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(g->save());
    EXPECT_EQ(count(u"RP_Viplate"), 0);  // the batch made for it went with it
    EXPECT_TRUE(answers.finished());
}

}  // namespace
