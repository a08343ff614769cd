#include "parentalfees/master/form_rod_plata_deti.h"

#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

// Organisation 5 with groups А and Б and a coefficient; child 1 (Иванов) with a stay in А that
// has an accrual, and an opening balance of 150.00 in А; child 3 of organisation 6 with the
// same names as a new child is given below.
class ChildCard : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'А', 5, 1), (2, 'Б', 5, 1);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, NameRod, ID_Org, DocNum) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 'Иванова', 5, 'Д-1'),
                (3, 'Сидоров', 'Олег', '', 'Сидорова', 6, '');
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
                (1, '2024-01-10', '', 1, 1, 1, -1);
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (0, 1, 1, -150, '');
        )"));
    }

    std::unique_ptr<form_rod_plata_deti> open(const QVariantList& args, int organisation = 5) {
        auto f = std::make_unique<form_rod_plata_deti>(
            *db, answers, QDate(2026, 12, 28), organisation,
            [this](const QString& form, const QVariantList& a) {
                opened << form + ":" + QVariant(a).toStringList().join(',');
                return answer;
            });
        if (!f->Init(args)) {
            return nullptr;
        }
        return f;
    }
    // A new child, first page filled.
    std::unique_ptr<form_rod_plata_deti> fresh(const QString& nameF, Money balance,
                                               int organisation = 5) {
        auto f = open({}, organisation);
        f->m_NameF = nameF;
        f->m_NameN = "Олег";
        f->m_Rod = "Мать";
        f->m_DateSt1 = QDate(2024, 9, 1);
        f->m_Grup = 1;
        f->m_Lgot = 1;
        f->m_Sum = balance;
        return f;
    }
    QString of(std::int64_t child) {
        QStringList out;
        auto u = db->query(u"SELECT ID_Grup, DateSt, DateFn FROM RP_Uchet WHERE ID_Deti = ? "
                           u"ORDER BY ID", {child});
        for (auto r : *u) {
            out << "stay " + r[0].text() + " " + r[1].text() + "-" + r[2].text();
        }
        auto b = db->query(u"SELECT ID_Nachisl, Summa FROM RP_ViplateList WHERE ID_Viplate = 0 "
                           u"AND ID_Deti = ? ORDER BY ID", {child});
        for (auto r : *b) {
            out << "opening " + r[0].text() + " " + r[1].money().toString();
        }
        return out.join("; ");
    }
    std::int64_t count(QStringView table) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))->integer();
    }

    test::ScriptedAnswers answers;
    QStringList opened;
    int answer = -1;
};

TEST_F(ChildCard, ANewChildWritesItsCardStayAndOpeningBalance) {
    struct Case {
        Money balance;
        QString written;
    } cases[] = {
        {Money::fromWhole(150), "stay 1 2024-09-01-; opening 1 -150.00"},
        {Money(), "stay 1 2024-09-01-"},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto f = fresh(QStringLiteral("Петров%1").arg(n++), c.balance);
        EXPECT_EQ(f->G_Return, -1);
        ASSERT_TRUE(f->save());
        const auto child = f->G_Return;
        EXPECT_GT(child, 3);
        EXPECT_EQ(of(child), c.written);
        auto r = db->query(u"SELECT ID_Org, DocNum, DocDateSt, DocDateFn FROM RP_Deti WHERE ID = ?",
                           {child});
        EXPECT_EQ((*r)[0][0].integer(), 5);
        EXPECT_EQ((*r)[0][1].text(), "");
        EXPECT_FALSE((*r)[0][2].date().isValid());
    }
    EXPECT_TRUE(answers.finished());
}

TEST_F(ChildCard, NoChildIsStoredWhileNoOrganisationIsChosen) {
    const auto children = count(u"RP_Deti");
    const auto stays = count(u"RP_Uchet");
    auto f = fresh("Петров", Money::fromWhole(150), 0);
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count(u"RP_Deti"), children);
    EXPECT_EQ(count(u"RP_Uchet"), stays);
}

TEST_F(ChildCard, TheChecksInOrderAndTheFullNameUniqueInTheOrganisation) {
    auto f = open({-1, -1, QString("иванов"), QString("пётр"), QString("ильич")});
    EXPECT_EQ(f->m_NameF, "Иванов");  // raised as typed
    EXPECT_TRUE(f->continueShown());
    f->m_NameF.clear();
    answers.expect("Введите Фамилию ребёнка");
    EXPECT_FALSE(f->save());
    f->m_NameF = "Иванов ";
    answers.expect("Введите ФИО родителя ребёнка");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->focus(), form_rod_plata_deti::Field::Rod);
    f->m_Rod = "Иванова";
    answers.expect("Ребёнок с такими ФИО уже есть.\n Смените ФИО.");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->focus(), form_rod_plata_deti::Field::NameF);
    f->m_NameO = "ильич";  // another case: another child
    answers.expect("Введите дату постановки на учёт");
    EXPECT_FALSE(f->save());
    f->m_DateSt1 = QDate(2024, 9, 1);
    answers.expect("Выберите группу ребёнка");
    EXPECT_FALSE(f->save());
    f->m_Grup = 2;
    answers.expect("Выберите категорию льгот для ребёнка");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count(u"RP_Deti"), 2);
    // The same names in another organisation are no obstacle.
    auto other = fresh("Сидоров", Money());
    EXPECT_TRUE(other->save());
    EXPECT_TRUE(answers.finished());
}

TEST_F(ChildCard, SaveAndContinueMakesAnotherChildWithTheSameStays) {
    auto f = fresh("Кузнецов", Money::fromWhole(80));
    f->m_Sch = "12";
    EXPECT_TRUE(form_rod_plata_deti::accountMarked(f->m_Sch));
    EXPECT_FALSE(form_rod_plata_deti::accountMarked("1234"));
    ASSERT_TRUE(f->saveAndContinue());
    const auto first = f->G_Return;
    EXPECT_EQ(f->m_nIDEdit, -1);
    f->m_NameN = "Иван";
    ASSERT_TRUE(f->saveAndContinue());
    EXPECT_NE(f->G_Return, first);
    EXPECT_EQ(of(first), of(f->G_Return));
    EXPECT_EQ(of(first), "stay 1 2024-09-01-; opening 1 -80.00");
    EXPECT_EQ(db->scalar(u"SELECT Sch FROM RP_Deti WHERE ID = ?", {f->G_Return})->text(), "12");
}

TEST_F(ChildCard, AnExistingChildLockedByRecordsAndMovedWithoutThem) {
    ASSERT_TRUE(db->execScript(uR"(
        INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 1, '2024-03-01');
        INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa) VALUES (1, 1, 100);
    )"));
    auto locked = open({1});
    ASSERT_TRUE(locked);
    EXPECT_FALSE(locked->continueShown());
    EXPECT_TRUE(locked->grupLocked());
    EXPECT_EQ(locked->m_DateFn1, QDate(2024, 3, 2));
    EXPECT_FALSE(locked->m_LabFn);
    EXPECT_EQ(locked->m_Sum.toString(), "150.00");
    EXPECT_EQ(locked->pickGroup(), -1);
    locked.reset();

    ASSERT_TRUE(db->exec(u"DELETE FROM RP_NachislList"));
    auto f = open({1});
    EXPECT_FALSE(f->grupLocked());
    f->m_Grup = 2;
    f->m_Sum = Money::fromWhole(200);
    ASSERT_TRUE(f->save());
    EXPECT_EQ(f->G_Return, 1);
    EXPECT_EQ(of(1), "stay 2 2024-01-10-; opening 2 -200.00");
    EXPECT_EQ(db->scalar(u"SELECT DocNum FROM RP_Deti WHERE ID = 1")->text(), "Д-1");
    EXPECT_EQ(count(u"RP_Uchet"), 1);
}

// Saving unchanged stores the first page again: a ticked end date becomes the one proposed.
TEST_F(ChildCard, AnUnchangedSaveStoresTheProposedEndDate) {
    ASSERT_TRUE(db->execScript(uR"(
        UPDATE RP_Uchet SET DateFn = '2024-02-01' WHERE ID = 1;
        INSERT INTO RP_Posech (ID, ID_Grup, Date) VALUES (1, 1, '2024-04-01');
        INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day) VALUES (1, 1, 3);
    )"));
    auto f = open({1});
    EXPECT_TRUE(f->m_LabFn);
    EXPECT_EQ(f->m_DateFn1, QDate(2024, 4, 2));
    ASSERT_TRUE(f->save());
    EXPECT_EQ(of(1), "stay 1 2024-01-10-2024-04-02; opening 1 -150.00");
}

TEST_F(ChildCard, AnOrphanOpeningBalanceGoesWithAPlainSave) {
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, "
                         u"Data) VALUES (0, 1, 2, -30, '')"));
    auto f = open({1});
    ASSERT_TRUE(f->save());
    EXPECT_EQ(of(1), "stay 1 2024-01-10-; opening 1 -150.00");
}

// The second page: the first page stored on the way there and read back; a save from there
// skips the first page's checks, and a first page never filled is left out.
TEST_F(ChildCard, ThePagesKeepTheWorkingListInStep) {
    auto f = open({});
    f->m_NameF = "Орлов";
    f->m_NameN = "Ян";
    f->m_Rod = "Мать";
    f->setPage(3);
    f->setPage(2);
    EXPECT_TRUE(f->stays().empty());  // nothing filled: no row
    ASSERT_TRUE(f->save());
    EXPECT_EQ(of(f->G_Return), "");

    auto g = fresh("Белов", Money::fromWhole(10));
    g->setPage(2);
    ASSERT_EQ(g->stays().size(), 1u);
    EXPECT_EQ(g->stays()[0].group, "А");
    ASSERT_TRUE(db->exec(u"UPDATE TmpUchetDety SET ID_Grup = 2, Summa = 25"));  // the editor
    g->setPage(1);
    EXPECT_EQ(g->m_Grup, 2);
    EXPECT_EQ(g->m_Sum.toString(), "25.00");
    g->addStay();
    EXPECT_EQ(opened.back(), "form_rod_plata_uchet:-1,-1,1");
}

// The child, a stay of it or an opening balance of it deleted or changed at another
// workstation while the card was open, or a stay added there (a transfer, say): the save,
// which makes the child's stays and balances those of the card, says so and writes nothing;
// the other workstation's rows stay and the card keeps what was typed.
TEST_F(ChildCard, AChildOrItsStaysChangedOrDeletedMeanwhileAreNotOverwritten) {
    const QString deleted = "Запись удалена с другого рабочего места. Запись не произведена.";
    const QString changed =
        "Запись изменена с другого рабочего места после того, как карточка была открыта. Запись "
        "не произведена: закройте карточку и откройте её снова.";
    struct Case {
        QString other;
        QString text;
    } cases[] = {
        {"DELETE FROM RP_Uchet WHERE ID = 1", changed},
        {"UPDATE RP_Deti SET Sch = '12-001' WHERE ID = 1", changed},
        {"UPDATE RP_Uchet SET DateFn = '2024-03-31' WHERE ID = 1", changed},
        {"UPDATE RP_ViplateList SET Summa = -200 WHERE ID_Deti = 1", changed},
        {"INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) "
         "VALUES (2, '2024-04-01', '', 1, 2, 1, -1)",
         changed},
        {"DELETE FROM RP_ViplateList WHERE ID_Deti = 1; DELETE FROM RP_Uchet WHERE ID_Deti = 1; "
         "DELETE FROM RP_Deti WHERE ID = 1",
         deleted},
    };
    const auto rows = [this] {
        return db
            ->scalar(
                u"SELECT coalesce((SELECT NameF || quote(Opis) || quote(Sch) FROM RP_Deti "
                u"WHERE ID = 1), '-') || '/' || coalesce((SELECT group_concat(x, ';') FROM "
                u"(SELECT quote(ID) || quote(ID_Grup) || quote(DateFn) AS x FROM RP_Uchet "
                u"ORDER BY ID)), '') || '/' || coalesce((SELECT group_concat(Summa, ';') "
                u"FROM RP_ViplateList), '')")
            ->text();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.toStdString());
        ASSERT_TRUE(
            db->execScript(uR"(
            DELETE FROM RP_ViplateList; DELETE FROM RP_Uchet; DELETE FROM RP_Deti WHERE ID = 1;
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, NameRod, ID_Org, DocNum) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 'Иванова', 5, 'Д-1');
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
                (1, '2024-01-10', '', 1, 1, 1, -1);
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (0, 1, 1, -150, '');
        )"));
        auto f = open({1});
        ASSERT_TRUE(f);
        ASSERT_TRUE(db->execScript(c.other));
        const QString before = rows();
        f->m_Prim = "примечание";
        f->m_Sum = Money::fromWhole(40);
        answers.expect(c.text);
        EXPECT_FALSE(f->save());
        EXPECT_EQ(f->G_Return, -1);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(f->m_Prim, "примечание");
        EXPECT_EQ(f->m_Sum, Money::fromWhole(40));
        EXPECT_TRUE(answers.finished());
    }
}

// A card opened over another one (from the list of a group's children in the group picker of
// the card below) has its own stays; once it is closed, the card below shows its stays again,
// and its save keeps them.
TEST_F(ChildCard, ACardOpenedOverAnotherLeavesItsStays) {
    auto below = open({1});
    ASSERT_EQ(below->stays().size(), 1u);
    {
        auto over = fresh("Белов", Money::fromWhole(10));
        over->setPage(2);
        ASSERT_EQ(over->stays().size(), 1u);
        EXPECT_EQ(over->stays()[0].start, QDate(2024, 9, 1));
        ASSERT_TRUE(over->save());
        EXPECT_EQ(of(over->G_Return), "stay 1 2024-09-01-; opening 1 -10.00");
    }
    const auto stays = below->stays();
    ASSERT_EQ(stays.size(), 1u);
    EXPECT_EQ(stays[0].start, QDate(2024, 1, 10));
    EXPECT_EQ(stays[0].balance.toString(), "150.00");
    below->m_Grup = 2;
    ASSERT_TRUE(below->save());
    EXPECT_EQ(of(1), "stay 2 2024-01-10-; opening 2 -150.00");
    below.reset();
    for (const QString& name : db->cursorNames()) {
        EXPECT_FALSE(name.startsWith("TmpUchetDety", Qt::CaseInsensitive)) << name.toStdString();
    }
    EXPECT_TRUE(answers.finished());
}

TEST_F(ChildCard, AFailedSaveLeavesNothing) {
    auto f = open({1});
    f->m_Grup = 2;
    f->m_Sum = Money::fromWhole(200);
    ASSERT_TRUE(db->exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON RP_ViplateList BEGIN "
                         u"SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(f->save());
    EXPECT_EQ(of(1), "stay 1 2024-01-10-; opening 1 -150.00");
    EXPECT_EQ(f->G_Return, -1);
    auto g = fresh("Новиков", Money::fromWhole(5));
    EXPECT_FALSE(g->save());
    EXPECT_EQ(count(u"RP_Deti"), 2);
    EXPECT_EQ(g->m_IDUchet, -1);
}

}  // namespace
