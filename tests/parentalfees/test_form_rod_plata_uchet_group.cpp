#include "parentalfees/master/form_rod_plata_uchet_group.h"

#include "parentalfees/master/form_rod_plata_edit_grup.h"

#include "shell/services/cls_org.h"
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

// Groups А (1) and Б (2) of organisation 5, March 2024. In А: Андреев owes 700.00 (opening
// 500.00, accrual 1 200.00, payment 1 000.00), Борисова is 300.00 ahead, Васильев comes on
// 31 March, Григорьев already has an open stay in Б since January.
class Transfer : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'А', 5, 1), (2, 'Б', 5, 1);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Андреев', 'Иван', '', 5), (2, 'Борисова', 'Анна', '', 5),
                (3, 'Васильев', 'Олег', '', 5), (4, 'Григорьев', 'Лев', '', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
                (1, '2024-01-10', '', 1, 1, 1, -1), (2, '2024-01-10', '', 2, 1, 1, 1),
                (3, '2024-03-31', '', 3, 1, 1, -1), (4, '2024-01-10', '', 4, 1, 1, -1),
                (5, '2024-01-01', '', 4, 2, 1, -1);
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (0, 1, 1, -500, '');
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 1, '2024-03-01');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa) VALUES (1, 1, 1200);
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 1, '2024-03-01');
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (1, 1, -1, 1000, '2024-03-10'), (1, 2, -1, 300, '2024-03-12');
        )"));
    }
    std::unique_ptr<form_rod_plata_uchet_group> open(const QVariantList& args) {
        auto f = std::make_unique<form_rod_plata_uchet_group>(
            *db, answers, oorg, QDate(2024, 3, 15), 5, form_rod_plata_uchet_group::OpenForm{},
            [this](form_rod_plata_edit_grup& c) {
                if (chooser) {
                    chooser(c);
                }
            });
        f->Init(args);
        return f;
    }
    static QString shown(const form_rod_plata_uchet_group& f) {
        QStringList out;
        for (const auto& r : f.rows()) {
            out << QString::number(r.number) + " " + r.nameF + " " + r.balance.toString();
        }
        return out.join(", ");
    }
    QString stays(std::int64_t child) {
        QStringList out;
        const auto rows = db->query(u"SELECT ID_Grup, DateSt, DateFn FROM RP_Uchet WHERE "
                                    u"ID_Deti = ? ORDER BY ID", {child});
        for (auto r : *rows) {
            out << r[0].text() + ":" + r[1].text() + "-" + r[2].text();
        }
        return out.join(" ");
    }
    QString transfers() {
        QStringList out;
        const auto rows = db->query(u"SELECT ID_Deti, Summa, DateIn, ID_GrupIn, ID_UchetIn, "
                                    u"DateOut, ID_GrupOut FROM RP_Transfer ORDER BY ID");
        for (auto r : *rows) {
            out << r[0].text() + " " + r[1].money().toString() + " " + r[2].text() + " " +
                       r[3].text() + "/" + r[4].text() + " " + r[5].text() + " " + r[6].text();
        }
        return out.join("; ");
    }

    std::function<void(form_rod_plata_edit_grup&)> chooser;
    test::ScriptedAnswers answers;
    shell::cls_Org oorg{*db, vars, admParameters, date, answers};
};

TEST_F(Transfer, TheMonthsAndTheirDays) {
    const auto items = form_rod_plata_uchet_group::monthItems(2024);
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items[2], "3 Март 2024 - Апрель 2024");
    EXPECT_EQ(items[11], "12 Декабрь 2024 - Январь 2025");
    auto f = open({1});
    EXPECT_EQ(f->m_Date, 3);
    EXPECT_EQ(f->lastDay(), QDate(2024, 3, 31));
    EXPECT_EQ(f->firstDay(), QDate(2024, 4, 1));
    f->m_Date = 12;
    EXPECT_EQ(f->firstDay(), QDate(2025, 1, 1));
}

// The balance carried with every date counting; a stay begun on the month's last day is not
// listed; an advance goes negative; a child already open in the new group keeps that stay.
TEST_F(Transfer, TheListedChildrenMoveWithTheirBalances) {
    auto f = open({1});
    ASSERT_EQ(f->newGroups().size(), 1u);
    EXPECT_EQ(shown(*f), "1 Андреев 700.00, 2 Борисова -300.00, 3 Григорьев 0.00");
    f->m_Check = true;
    EXPECT_EQ(shown(*f), "1 Андреев 700.00");
    f->m_Check = false;
    answers.expect("Выберите группу ребёнка");
    EXPECT_FALSE(f->m_creatdata());
    EXPECT_EQ(f->focus(), form_rod_plata_uchet_group::Field::GrupNew);
    f->m_GrupNew = 2;
    ASSERT_TRUE(f->m_creatdata());
    EXPECT_EQ(stays(1), "1:2024-01-10-2024-03-31 2:2024-04-01-");
    EXPECT_EQ(db->scalar(u"SELECT ID_Lgota2 || Opis FROM RP_Uchet WHERE ID_Deti = 2 AND ID_Grup = 2")
                  ->text(),
              "1Перевод из А в Б");
    EXPECT_EQ(stays(3), "1:2024-03-31-");
    EXPECT_EQ(stays(4), "1:2024-01-10-2024-03-31 2:2024-01-01-");
    EXPECT_EQ(transfers(), "1 700.00 2024-03-31 1/1 2024-04-01 2; "
                           "2 -300.00 2024-03-31 1/2 2024-04-01 2; "
                           "4 0.00 2024-03-31 1/4 2024-04-01 2");
    EXPECT_TRUE(f->notMoved().empty());
    EXPECT_TRUE(answers.finished());
}

TEST_F(Transfer, DebtorsOnlyAndWithoutTheMoney) {
    auto f = open({1});
    f->m_GrupNew = 2;
    f->m_Check = true;
    f->m_Check2 = false;
    ASSERT_TRUE(f->m_creatdata());
    EXPECT_EQ(transfers(), "1 0.00 2024-03-31 1/1 2024-04-01 2");
    EXPECT_EQ(stays(2), "1:2024-01-10-");
}

// Opened for one child the list holds that child alone; another old group lists them all.
TEST_F(Transfer, OneChildFromTheMenu) {
    auto f = open({1, 2});
    EXPECT_EQ(shown(*f), "1 Борисова -300.00");
    f->chooseOldGroup(1);
    EXPECT_EQ(shown(*f), "1 Андреев 700.00, 2 Борисова -300.00, 3 Григорьев 0.00");
}

// A stay transferred again rewrites its row; two open old stays give one new stay and a row
// for each.
TEST_F(Transfer, AgainAndTwoOldStays) {
    ASSERT_TRUE(db->execScript(uR"(
        DELETE FROM RP_Uchet WHERE ID_Deti <> 1;
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
            (9, '2024-02-01', '', 1, 1, 1, -1);
        INSERT INTO RP_Transfer (ID_Deti, Summa, DateIn, ID_GrupIn, ID_UchetIn, DateOut,
            ID_GrupOut, ID_UchetOut, ID_Org) VALUES (1, 5, '2024-01-31', 1, 1, '2024-02-01', 2, 77, 5);
    )"));
    auto f = open({1});
    f->m_GrupNew = 2;
    ASSERT_TRUE(f->m_creatdata());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Uchet WHERE ID_Grup = 2")->integer(), 1);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Transfer")->integer(), 2);
    EXPECT_EQ(db->scalar(u"SELECT group_concat(ID_UchetIn || '>' || DateIn) FROM RP_Transfer")
                  ->text(),
              "1>2024-03-31,9>2024-03-31");
}

// A child with two open stays in the old group moves with its balance once: the second stay's
// transfer carries nothing, or the child's debt would leave the old group twice and arrive twice.
TEST_F(Transfer, TwoOldStaysOfAChildCarryItsBalanceOnce) {
    ASSERT_TRUE(
        db->execScript(uR"(
        DELETE FROM RP_Uchet WHERE ID_Deti <> 1;
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
            (9, '2024-02-01', '', 1, 1, 1, -1);
    )"));
    auto f = open({1});
    EXPECT_EQ(shown(*f), "1 Андреев 700.00, 2 Андреев 700.00");
    f->m_GrupNew = 2;
    ASSERT_TRUE(f->m_creatdata());
    EXPECT_EQ(transfers(),
              "1 700.00 2024-03-31 1/1 2024-04-01 2; "
              "1 0.00 2024-03-31 1/9 2024-04-01 2");
    // April: the debt stands in the new group alone.
    oorg.GetBalans("tmp_after", QDate(2024, 4, 1), QDate(2024, 4, 30));
    const auto opening = db->query(
        u"SELECT ID_Grup, vround(NachBal + StNach - StVipl + StPer, 2) FROM tmp_after "
        u"WHERE ID_Dety = 1 ORDER BY ID_Grup");
    ASSERT_EQ(opening->size(), 2u);
    EXPECT_EQ((*opening)[0][1].money(), Money());
    EXPECT_EQ((*opening)[1][1].money(), Money::fromWhole(700));
}

// The two-list chooser: a child taken off the list stays behind; put back, it moves again.
TEST_F(Transfer, TheListEditedInTheChooser) {
    auto f = open({1});
    chooser = [](form_rod_plata_edit_grup& c) {
        ASSERT_EQ(c.right().size(), 4u);  // Васильев is in the list, not yet shown
        EXPECT_TRUE(c.left().empty());
        c.remove(0);  // Андреев Иван
        EXPECT_TRUE(c.commit());
    };
    ASSERT_TRUE(f->editList());
    EXPECT_EQ(shown(*f), "1 Борисова -300.00, 2 Григорьев 0.00");
    chooser = [](form_rod_plata_edit_grup& c) {
        ASSERT_EQ(c.left().size(), 1u);
        EXPECT_EQ(c.left()[0].text, "Андреев Иван");
        c.add(0);
        EXPECT_TRUE(c.commit());
    };
    ASSERT_TRUE(f->editList());
    EXPECT_EQ(shown(*f), "1 Андреев 700.00, 2 Борисова -300.00, 3 Григорьев 0.00");
    f->chooseOldGroup(std::nullopt);
    answers.expect("Выберите группу");
    EXPECT_FALSE(f->editList());
    EXPECT_TRUE(answers.finished());
}

// A child with two open stays in the old group is two entries of the same name and key: put
// back, each brings its own stay, not the first one twice.
TEST_F(Transfer, TwoStaysOfAChildPutBackAreBothListedAgain) {
    ASSERT_TRUE(
        db->execScript(uR"(
        DELETE FROM RP_Uchet WHERE ID_Deti <> 1;
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
            (9, '2024-02-01', '', 1, 1, 1, -1);
    )"));
    const auto listed = [this] {
        return db
            ->scalar(
                u"SELECT group_concat(ID_Uchet) FROM (SELECT ID_Uchet FROM "
                u"tmp_RP_Perevod ORDER BY ID_Uchet)")
            ->text();
    };
    auto f = open({1});
    ASSERT_EQ(listed(), "1,9");
    chooser = [](form_rod_plata_edit_grup& c) {
        c.removeAll();
        EXPECT_TRUE(c.commit());
    };
    ASSERT_TRUE(f->editList());
    ASSERT_EQ(listed(), "");
    chooser = [](form_rod_plata_edit_grup& c) {
        ASSERT_EQ(c.left().size(), 2u);
        c.addAll();
        EXPECT_TRUE(c.commit());
    };
    ASSERT_TRUE(f->editList());
    EXPECT_EQ(listed(), "1,9");
    EXPECT_EQ(listed(), "1,9");
}

TEST_F(Transfer, AFailureLeavesEveryChildWhereItWas) {
    ASSERT_TRUE(db->exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON RP_Transfer WHEN "
                         u"(SELECT count(*) FROM RP_Transfer) >= 1 BEGIN "
                         u"SELECT RAISE(ABORT, 'refused'); END"));
    auto f = open({1});
    f->m_GrupNew = 2;
    EXPECT_FALSE(f->m_creatdata());
    EXPECT_EQ(stays(1), "1:2024-01-10-");
    EXPECT_EQ(stays(2), "1:2024-01-10-");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Transfer")->integer(), 0);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Uchet")->integer(), 5);
}

// A child whose old registration went while the window was open is not moved: the message,
// and the list of such children with the old registration, the child, the category and the
// balance shown.
// An old stay closed at another workstation while the window was open is not moved: its end
// date would be put off to the month's last day and the child moved after all.
TEST_F(Transfer, AnOldStayClosedMeanwhileKeepsItsEndAndIsListedAsNotMoved) {
    auto f = open({1});
    f->m_GrupNew = 2;
    ASSERT_TRUE(db->exec(u"UPDATE RP_Uchet SET DateFn = '2024-03-10' WHERE ID = 1"));
    answers.expect("Не удалось перенести следующих детей: (для просмотра нажмите ОК)");
    ASSERT_TRUE(f->m_creatdata());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(stays(1), "1:2024-01-10-2024-03-10");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Transfer WHERE ID_Deti = 1")->integer(), 0);
    ASSERT_EQ(f->notMoved().size(), 1u);
    EXPECT_EQ(f->notMoved()[0].child, 1);
    EXPECT_EQ(stays(2), "1:2024-01-10-2024-03-31 2:2024-04-01-");
}

TEST_F(Transfer, AChildWhoseOldStayWentIsListedAsNotMoved) {
    auto f = open({1});
    f->m_GrupNew = 2;
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_Uchet WHERE ID = 2"));
    answers.expect("Не удалось перенести следующих детей: (для просмотра нажмите ОК)");
    ASSERT_TRUE(f->m_creatdata());
    EXPECT_TRUE(answers.finished());
    ASSERT_EQ(f->notMoved().size(), 1u);
    const auto& c = f->notMoved()[0];
    EXPECT_EQ(c.stay, 2);
    EXPECT_EQ(c.child, 2);
    EXPECT_EQ(c.lgota, 1);
    EXPECT_EQ(c.balance.toString(), "-300.00");
    EXPECT_EQ(stays(1), "1:2024-01-10-2024-03-31 2:2024-04-01-");
}

}  // namespace
