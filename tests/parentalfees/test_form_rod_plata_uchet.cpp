#include "parentalfees/master/form_rod_plata_uchet.h"

#include "parentalfees/records/fee_records.h"
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

const QString kDeleted =
    QStringLiteral("Запись удалена с другого рабочего места. Запись не произведена.");
const QString kChanged = QStringLiteral(
    "Запись изменена с другого рабочего места после того, как карточка была открыта. Запись не "
    "произведена: закройте карточку и откройте её снова.");

// Child 1 with two stays in group 1 (one closed) sharing an opening debt of 150.00, and a stay
// in group 2 with an accrual, a sheet and a payment; child 2 with a stay in a group that is gone.
class Registrations : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'А', 5, 1), (2, 'Б', 5, 1);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 5), (2, 'Петрова', 'Анна', '', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
                (1, '2024-01-10', '2024-02-01', 1, 1, 1, -1), (2, '2024-03-01', '', 1, 1, 1, -1),
                (3, '2024-01-10', '', 1, 2, 1, -1), (4, '2024-01-10', '', 2, 9, 1, -1);
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (0, 1, 1, -150, '');
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 2, '2024-03-01');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa) VALUES (1, 1, 100);
            INSERT INTO RP_Posech (ID, ID_Grup, Date) VALUES (1, 2, '2024-04-01');
            INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day) VALUES (1, 1, 3);
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 2, '2024-03-01');
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (1, 1, -1, 50, '2024-03-20');
        )"));
    }

    std::unique_ptr<form_rod_plata_uchet> open(const QVariantList& args) {
        auto f = std::make_unique<form_rod_plata_uchet>(
            *db, answers, QDate(2026, 12, 28), 5,
            [this](const QString& form, const QVariantList& a) {
                opened << form + QStringLiteral(":") + QVariant(a).toStringList().join(',');
                return answer;
            });
        if (!f->Init(args)) {
            return nullptr;
        }
        return f;
    }
    QString balances() {
        QStringList out;
        auto rows = db->query(u"SELECT ID_Nachisl, Summa FROM RP_ViplateList WHERE ID_Viplate = 0 "
                              u"ORDER BY ID_Nachisl");
        for (auto r : *rows) {
            out << r[0].text() + "=" + r[1].money().toString();
        }
        return out.join(',');
    }

    test::ScriptedAnswers answers;
    QStringList opened;
    int answer = -1;
};

TEST_F(Registrations, TheProposedEndDateNeverMovesBack) {
    const std::array<QDate, 3> latest{QDate(2024, 3, 1), QDate(2024, 4, 1), QDate(2024, 3, 20)};
    struct Case {
        QDate stored;
        QDate proposed;
    } cases[] = {
        {QDate(), QDate(2024, 4, 2)},                   // empty: after the sheet
        {QDate(2024, 3, 1), QDate(2024, 4, 2)},         // the accrual's day moves it on
        {QDate(2024, 4, 1), QDate(2024, 4, 2)},         // on the sheet's day
        {QDate(2024, 5, 1), QDate(2024, 5, 1)},         // later than all: kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(proposedEndDate(c.stored, latest), c.proposed) << c.stored.toString().toStdString();
    }
    // The payment after the sheet moves it again, in order: accrual, sheet, payment.
    EXPECT_EQ(proposedEndDate(QDate(), {QDate(2024, 3, 1), QDate(2024, 3, 5), QDate(2024, 3, 5)}),
              QDate(2024, 3, 6));
    EXPECT_EQ(latestRecordDates(*db, 1, 2),
              (std::array<QDate, 3>{QDate(2024, 3, 1), QDate(2024, 4, 1), QDate(2024, 3, 20)}));

    auto f = open({1, 3});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->grupLocked());
    EXPECT_FALSE(f->m_LabFn);
    EXPECT_EQ(f->m_DateFn1, QDate(2024, 4, 2));
    EXPECT_EQ(f->m_NameFNO, "Пётр Иванов Ильич");
}

TEST_F(Registrations, ANewStayAndItsRefusals) {
    EXPECT_FALSE(open({0, -1}));
    auto f = open({1});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->m_DateSt1, QDate(2026, 12, 28));
    EXPECT_EQ(f->m_DateFn1, QDate(2026, 12, 29));
    EXPECT_FALSE(f->grupLocked());
    answers.expect("Выберите группу ребёнка");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->focus(), form_rod_plata_uchet::Field::Grup);
    f->m_Grup = 2;
    answers.expect("Выберите категорию льгот для ребёнка");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->focus(), form_rod_plata_uchet::Field::Lgot);
    f->m_Lgot = 1;
    f->m_Sum = Money::fromWhole(75);
    EXPECT_TRUE(f->save());
    EXPECT_EQ(db->scalar(u"SELECT DateSt || '|' || DateFn || '|' || ID_Lgota2 FROM RP_Uchet "
                         u"WHERE ID = ?",
                         {f->G_Return})
                  ->text(),
              "2026-12-28||-1");
    EXPECT_EQ(balances(), "1=-150.00,2=-75.00");
    EXPECT_TRUE(answers.finished());
}

TEST_F(Registrations, TheOpeningBalanceFollowsTheGroup) {
    // Two stays in group 1 share its row.
    auto f = open({1, 1});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->m_Sum.toString(), "150.00");
    EXPECT_TRUE(f->m_LabFn);
    f->m_Sum = Money::fromWhole(200);
    f->m_LabFn = false;
    EXPECT_TRUE(f->save());
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 1")->text(), "");
    auto g = open({1, 2});
    EXPECT_EQ(g->m_Sum.toString(), "200.00");
    // A move from A to B takes the row along; 0.00 deletes it.
    g->m_Grup = 2;
    EXPECT_TRUE(g->save());
    EXPECT_EQ(balances(), "2=-200.00");
    auto h = open({1, 2});
    h->m_Sum = Money();
    EXPECT_TRUE(h->save());
    EXPECT_EQ(balances(), "");
}

TEST_F(Registrations, AGoneStayOrAFailedBalanceWritesNothing) {
    auto f = open({1, 2});
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_Uchet WHERE ID = 2"));
    answers.expect(kDeleted);
    EXPECT_FALSE(f->save());
    EXPECT_EQ(balances(), "1=-150.00");
    EXPECT_EQ(f->G_Return, -1);

    // A key that matches no row: the defaults, and a save that writes nothing.
    auto stale = open({1, 77});
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->m_DateSt1, QDate(2026, 12, 28));
    stale->m_Grup = 2;
    stale->m_Lgot = 1;
    stale->m_Sum = Money::fromWhole(5);
    answers.expect(kDeleted);
    EXPECT_FALSE(stale->save());
    EXPECT_EQ(balances(), "1=-150.00");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Uchet")->integer(), 3);

    auto g = open({1, 3});
    g->m_Sum = Money::fromWhole(10);
    g->m_Prim = "изменено";
    ASSERT_TRUE(db->exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON RP_ViplateList BEGIN "
                         u"SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(g->save());
    EXPECT_EQ(db->scalar(u"SELECT Opis FROM RP_Uchet WHERE ID = 3")->text(), "");
    EXPECT_EQ(balances(), "1=-150.00");
    EXPECT_TRUE(answers.finished());
}

// A child deleted at another workstation while a new stay was being entered for it: the save
// says so and writes no stay or balance for no child.
TEST_F(Registrations, AChildDeletedMeanwhileGetsNoNewStay) {
    auto f = open({2});
    ASSERT_TRUE(f);
    ASSERT_TRUE(db->execScript(
        u"DELETE FROM RP_Uchet WHERE ID_Deti = 2; DELETE FROM RP_Deti WHERE ID = 2;"));
    f->m_Grup = 1;
    f->m_Lgot = 1;
    f->m_Sum = Money::fromWhole(20);
    answers.expect(kDeleted);
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->G_Return, -1);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Uchet WHERE ID_Deti = 2")->integer(), 0);
    EXPECT_EQ(balances(), "1=-150.00");
    EXPECT_TRUE(answers.finished());
}

TEST_F(Registrations, DeRegistration) {
    form_rod_plata_uchet_1 w(*db, answers, QDate(2024, 3, 15));
    ASSERT_TRUE(w.Init({1, 2}));
    ASSERT_EQ(w.stays().size(), 2u);
    EXPECT_EQ(w.chosen(), 0);  // by start date: group 2 first
    EXPECT_EQ(w.stays()[0].groupName, "Б");
    EXPECT_EQ(w.m_DateFn1, QDate(2024, 4, 2));
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 3")->text(), "2024-04-02");
    EXPECT_EQ(w.G_Return, 3);

    form_rod_plata_uchet_1 gone(*db, answers, QDate(2024, 3, 15));
    ASSERT_TRUE(gone.Init({2, 1}));
    ASSERT_EQ(gone.stays().size(), 1u);
    EXPECT_EQ(gone.stays()[0].groupName, "Группа удалена :(");
    EXPECT_EQ(gone.chosen(), -1);
    answers.expect("Выберите группу.");
    EXPECT_FALSE(gone.ok());
    gone.choose(0);
    EXPECT_TRUE(gone.ok());
    EXPECT_FALSE(form_rod_plata_uchet_1(*db, answers, QDate()).Init({QString("x")}));
    EXPECT_TRUE(answers.finished());
}

// The stay chosen for de-registration closed (by a transfer, say), deleted or otherwise
// changed at another workstation while the window was open: its end is not overwritten, and
// the window says so.
TEST_F(Registrations, ADeRegistrationOfAStayClosedOrGoneMeanwhileIsRefused) {
    form_rod_plata_uchet_1 w(*db, answers, QDate(2024, 3, 15));
    ASSERT_TRUE(w.Init({1, 2}));
    ASSERT_EQ(w.chosen(), 0);
    ASSERT_TRUE(db->exec(u"UPDATE RP_Uchet SET DateFn = '2024-03-31' WHERE ID = 3"));
    answers.expect(kChanged);
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 3")->text(), "2024-03-31");
    EXPECT_EQ(w.G_Return, -1);
    EXPECT_EQ(w.m_DateFn1, QDate(2024, 4, 2));

    form_rod_plata_uchet_1 noted(*db, answers, QDate(2024, 3, 15));
    ASSERT_TRUE(noted.Init({1, 1}));
    ASSERT_EQ(noted.chosen(), 0);
    ASSERT_TRUE(db->exec(u"UPDATE RP_Uchet SET ID_Lgota2 = 1 WHERE ID = 2"));
    answers.expect(kChanged);
    EXPECT_FALSE(noted.ok());
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 2")->text(), "");

    form_rod_plata_uchet_1 gone(*db, answers, QDate(2024, 3, 15));
    ASSERT_TRUE(gone.Init({1, 1}));
    ASSERT_EQ(gone.chosen(), 0);
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_Uchet WHERE ID = 2"));
    answers.expect(kDeleted);
    EXPECT_FALSE(gone.ok());
    EXPECT_EQ(gone.G_Return, -1);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Uchet WHERE ID = 2")->integer(), 0);
    EXPECT_TRUE(answers.finished());
}

// A stay, or the child's opening balance in its group, changed or deleted at another
// workstation while the editor was open: the save says so and writes neither, the other's rows
// stay and the editor keeps what was typed. A change to what the save does not rest on (another
// stay of the child) is no refusal.
TEST_F(Registrations, AStayOrItsBalanceChangedMeanwhileIsNotOverwritten) {
    struct Case {
        QVariantList args;
        QString other;
        QString text;  // empty: saved
    } cases[] = {
        {{1, 2}, "UPDATE RP_Uchet SET Opis = 'чужое' WHERE ID = 3", ""},
        {{1, 2}, "UPDATE RP_Uchet SET DateFn = '2024-03-31' WHERE ID = 2", kChanged},
        {{1, 2}, "UPDATE RP_ViplateList SET Summa = -175 WHERE ID_Viplate = 0", kChanged},
        {{1, 2}, "DELETE FROM RP_ViplateList WHERE ID_Viplate = 0", kChanged},
        {{1, 3},
         "INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES "
         "(0, 1, 2, -30, '')",
         kChanged},
        {{1, 2}, "DELETE FROM RP_Uchet WHERE ID = 2", kDeleted},
    };
    const auto rows = [this] {
        return db
            ->scalar(
                u"SELECT (SELECT group_concat(x, ';') FROM (SELECT quote(ID) || "
                u"quote(DateFn) || quote(Opis) AS x FROM RP_Uchet ORDER BY ID)) || '/' || "
                u"coalesce((SELECT group_concat(y, ';') FROM (SELECT quote(ID_Nachisl) || "
                u"quote(Summa) AS y FROM RP_ViplateList WHERE ID_Viplate = 0 ORDER BY ID)), "
                u"'')")
            ->text();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.toStdString());
        auto f = open(c.args);
        ASSERT_TRUE(f);
        ASSERT_TRUE(db->exec(c.other));
        const QString before = rows();
        f->m_Prim = "набрано";
        f->m_Sum = Money::fromWhole(60);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(f->save());
            EXPECT_EQ(db->scalar(u"SELECT Opis FROM RP_Uchet WHERE ID = 3")->text(), "чужое");
            EXPECT_EQ(balances(), "1=-60.00");
            continue;
        }
        answers.expect(c.text);
        EXPECT_FALSE(f->save());
        EXPECT_EQ(f->G_Return, -1);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(f->m_Prim, "набрано");
        EXPECT_EQ(f->m_Sum, Money::fromWhole(60));
        EXPECT_TRUE(answers.finished());
    }
}

// The child card's working list: the row read and written there, the database untouched.
TEST_F(Registrations, TheWorkingListOfAChildCard) {
    ASSERT_TRUE(db->exec(uR"(CREATE TEMP TABLE TmpUchetDety (ID INTEGER PRIMARY KEY
        AUTOINCREMENT, ID_Uchet INTEGER, ID_GrupOld INTEGER, ID_Grup INTEGER, DateSt TEXT,
        DateFn TEXT, ID_Lgota INTEGER, ID_Lgota2 INTEGER, Opis TEXT, Summa REAL, ID_Sum INTEGER,
        "Update" INTEGER))"));
    ASSERT_TRUE(db->exec(u"INSERT INTO TmpUchetDety VALUES (5, 3, 2, 2, '2024-01-10', '', 1, -1, "
                         u"'', 40, 9, 0)"));
    EXPECT_FALSE(open({-1, -1}));
    auto fresh = open({-1, -1, 1});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->m_NameFNO, "Новая запись");
    fresh->m_Grup = 1;
    fresh->m_Lgot = 1;
    fresh->m_Sum = Money::fromWhole(12);
    EXPECT_TRUE(fresh->save());
    EXPECT_EQ(db->scalar(u"SELECT ID_Uchet || ID_GrupOld || ID_Grup || '|' || Summa || ID_Sum || "
                         u"\"Update\" FROM TmpUchetDety WHERE ID = ?",
                         {fresh->G_Return})
                  ->text(),
              "-1-11|12.0-11");

    auto edit = open({1, 5, 1});
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->grupLocked());  // child 1 has records in group 2
    EXPECT_EQ(edit->m_lastgroup, 2);
    EXPECT_EQ(edit->m_Sum.toString(), "40.00");
    EXPECT_EQ(edit->m_DateFn1, QDate(2024, 4, 2));
    edit->m_Prim = "в списке";
    EXPECT_TRUE(edit->save());
    EXPECT_EQ(edit->G_Return, 5);
    EXPECT_EQ(db->scalar(u"SELECT Opis || \"Update\" FROM TmpUchetDety WHERE ID = 5")->text(),
              "в списке1");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Uchet")->integer(), 4);
    EXPECT_EQ(balances(), "1=-150.00");
}

TEST_F(Registrations, TheChoosersAndTheMenu) {
    ASSERT_TRUE(db->execScript(uR"(
        INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (2, 'Треть', 0.3333), (5, 'Часть', 0.145),
            (6, 'Шаг', 0.29);
        INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, EnableFlag) VALUES
            (3, 'Скрытая', 5, 1, 1), (4, 'Чужая', 6, 1, 0);
        UPDATE RP_Uchet SET ID_Grup = 3 WHERE ID = 2;
    )"));
    auto f = open({1, 2});
    QStringList groups, coefficients;
    for (const auto& c : f->groups()) {
        groups << c.text;
    }
    for (const auto& c : f->coefficients()) {
        coefficients << c.text;
    }
    EXPECT_EQ(groups.join(';'), "А;Б;Скрытая");
    EXPECT_EQ(coefficients.join(';'), "Полная ( 100 %);Треть ( 33 %);Часть ( 15 %);Шаг ( 29 %)");
    answer = 2;
    f->pickCoefficient();
    f->pickGroup();
    EXPECT_EQ(f->m_Lgot, 2);
    EXPECT_EQ(f->m_Grup, 2);
    EXPECT_EQ(opened.join(';'), "form_rod_plata_slovar:4,1,true;form_rod_plata_slovar:2,3,true");

    form_rod_plata_uchet_menu menu(*db, answers, [this](const QString& form, const QVariantList& a) {
        opened << form + QStringLiteral(":") + QVariant(a).toStringList().join(',');
        return -1;
    });
    EXPECT_FALSE(menu.Init({1, 7, -1}));  // no stay in that group
    ASSERT_TRUE(menu.Init({1, 1, -1}));
    EXPECT_EQ(menu.m_iidactiv, 1);  // the one stay left in group 1
    EXPECT_EQ(menu.command1Caption(), "1. Отменить снятие с учёта");
    answers.expect("Вы уверены, что хотите сделать отмену снаятия с учёта?", ui::kAnswerNo);
    menu.command1();
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 1")->text(), "2024-02-01");
    answers.expect("Вы уверены, что хотите сделать отмену снаятия с учёта?", ui::kAnswerYes);
    menu.command1();
    EXPECT_EQ(menu.command1Caption(), "1. Снять с учёта");
    opened.clear();
    menu.command1();
    menu.command2();
    menu.command3();
    EXPECT_EQ(opened.join(';'),
              "form_rod_plata_uchet_1:1,1;form_rod_plata_uchet:1;form_rod_plata_uchet_group:1,1");
    EXPECT_TRUE(answers.finished());
}

// The cancel of a leaving that another workstation re-dated since the menu showed it leaves
// the stay as it is there, and says so.
TEST_F(Registrations, TheCancelOfALeavingChangedElsewhereIsRefused) {
    form_rod_plata_uchet_menu menu(*db, answers, {});
    ASSERT_TRUE(menu.Init({1, 1, 1}));
    ASSERT_TRUE(db->exec(u"UPDATE RP_Uchet SET DateFn = '2024-03-01' WHERE ID = 1"));
    answers.expect("Вы уверены, что хотите сделать отмену снаятия с учёта?", ui::kAnswerYes);
    answers.expect(kChanged);
    menu.command1();
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 1")->text(), "2024-03-01");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
