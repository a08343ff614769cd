#include "parentalfees/master/form_rod_plata_deti_stat.h"

#include "parentalfees/records/balances.h"
#include "shell/services/cls_org.h"
#include "shell/shell_fixture.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/m_grid_panel.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;
using panels::GridPanelState;

namespace {

// Андреев (1) in group А (1) of organisation 5 since January 2024, working date 15 March
// 2024: an opening balance of 500.00, the March accrual of 1 200.00 and a payment of
// 1 000.00 on 15 March. Group Б (2) is empty.
class Statement : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (1, 'А', 5, 1), (2, 'Б', 5, 1);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org, Sch) VALUES
                (1, 'Андреев', 'Иван', '', 5, ' 12 '), (2, 'Борисов', 'Лев', '', 5, '');
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
                (1, '2024-01-10', '', 1, 1, 1, -1);
            INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (1, 0, 1, 1, -500, '');
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka) VALUES (1, 1, '2024-03-01', -1);
            INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Summa, DateKor) VALUES
                (1, 1, 1, 1200, '');
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 1, '2024-03-01');
            INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
                (2, 1, 1, -1, 1000, '2024-03-15', '');
        )"));
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    }
    // The transfer of 31 March from А to Б with 700.00.
    void transferToB() {
        ASSERT_TRUE(
            db->execScript(uR"(
            UPDATE RP_Uchet SET DateFn = '2024-03-31' WHERE ID = 1;
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, ID_Lgota2) VALUES
                (2, '2024-04-01', '', 1, 2, 1, -1);
            INSERT INTO RP_Transfer (ID, ID_Deti, Summa, DateIn, ID_GrupIn, ID_UchetIn, DateOut,
                                     ID_GrupOut, ID_UchetOut, ID_Org) VALUES
                (1, 1, 700, '2024-03-31', 1, 1, '2024-04-01', 2, 2, 5);
        )"));
    }
    std::unique_ptr<form_rod_plata_deti_stat> open(const QVariantList& args) {
        auto f = std::make_unique<form_rod_plata_deti_stat>(
            *db, answers, oorg, QDate(2024, 3, 15),
            [this](const QString& form, const QVariantList& a) {
                opened.push_back({form, a});
                if (!wrote.isEmpty()) {
                    EXPECT_TRUE(db->execScript(wrote));
                }
                return answer;
            });
        if (!f->Init(args)) {
            return nullptr;
        }
        f->describeLedger(ledger);
        ledger.Init();
        return f;
    }
    static QString shown(const form_rod_plata_deti_stat& f) {
        QStringList out;
        for (const auto& r : f.ledger()) {
            out << r.Opis.trimmed() + " " + r.Date.toString("dd.MM") + " " + r.GrupName + " " +
                       r.summa.toString() + " " + r.SummaAll.toString();
        }
        return out.join("; ");
    }
    // Makes the row of the kind and key current in the ledger panel.
    bool select(const QString& tip, std::int64_t id) {
        auto& m = ledger.model();
        for (int r = 0; r < m.rowCount(); ++r) {
            if (m.value(r, "Tip").text() == tip && m.value(r, "ID").integer() == id) {
                ledger.rowChanged(r);
                return true;
            }
        }
        return false;
    }
    QString count(const char* sql) { return db->scalar(QString::fromUtf8(sql))->text(); }

    test::ScriptedAnswers answers;
    shell::cls_Org oorg{*db, vars, admParameters, date, answers};
    test::FakeWindows windows;
    panels::ad_main_functions functions{*db, vars, windows};
    GridPanelState ledger{*db, vars, functions, answers};
    std::vector<std::pair<QString, QVariantList>> opened;
    int answer = -1;
    // What the window opened from the statement writes.
    QString wrote;
};

TEST_F(Statement, TheLedgerOfOneGroupWithItsRunningBalance) {
    auto f = open({1, 1});
    ASSERT_TRUE(f);
    EXPECT_EQ(shown(*f),
              "^^^ Начальный баланс  А 500.00 500.00; <-- Начисление 01.03 А 1200.00 1700.00; "
              "--> Оплата 15.03 А -1000.00 700.00");
    // Labels are padded to 20, and the grid reads the same rows.
    EXPECT_EQ(f->ledger()[0].Opis, "^^^ Начальный баланс");
    EXPECT_EQ(f->ledger()[1].Opis, "<-- Начисление      ");
    EXPECT_EQ(f->ledger()[1].DatOper, QDate(2024, 3, 1));
    ASSERT_EQ(ledger.model().rowCount(), 3);
    EXPECT_EQ(ledger.model().value(2, "SummaAll").money().toString(), "700.00");
    // The first page: the child, the balance of the group, the account trimmed.
    EXPECT_EQ(f->m_NameFNO, "Андреев Иван");
    EXPECT_EQ(f->m_Sum.toString(), "500.00");
    EXPECT_EQ(f->m_IDPlata, 1);
    EXPECT_EQ(f->m_Sch, "12");
}

// The transfer's two rows; one group alone ends at its own balance; a group that is gone
// keeps its rows under its own caption.
TEST_F(Statement, TransferRowsAndTheGroupFilter) {
    transferToB();
    auto f = open({1});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->m_IDGroup, 2);  // the latest registration's
    EXPECT_EQ(f->m_Sum.toString(), "0.00");
    EXPECT_EQ(f->m_IDPlata, -1);
    EXPECT_EQ(shown(*f),
              "^^^ Начальный баланс  А 500.00 500.00; <-- Начисление 01.03 А 1200.00 1700.00; "
              "--> Оплата 15.03 А -1000.00 700.00; <<-> Перевод 31.03 А -700.00 0.00; "
              "<->> Перевод 01.04 Б 700.00 700.00");
    ASSERT_EQ(f->groups().size(), 2u);
    EXPECT_EQ(f->groups()[0].name, "А");
    f->setAllGroups(false);  // the current row's group, the first row's at the first build
    EXPECT_EQ(f->ledger().size(), 4u);
    EXPECT_EQ(f->ledger().back().SummaAll.toString(), "0.00");
    f->chooseGroup(2);
    EXPECT_EQ(shown(*f), "<->> Перевод 01.04 Б 700.00 700.00");
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_Grup WHERE ID = 2"));
    f->setAllGroups(true);
    EXPECT_EQ(f->ledger().back().GrupName, "Группа удалена :(");
    EXPECT_EQ(f->groups()[1].name, "Группа удалена :(");
}

// An opening balance sorts at its group's first entry, after a transfer of that day; a
// group without entries puts it on top.
TEST_F(Statement, OpeningBalancesSortAtTheirGroupsFirstEntry) {
    transferToB();
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (3, 0, 1, 2, 40, ''), (4, 0, 1, 7, -5, '');
        INSERT INTO RP_Grup (ID, Name, ID_Org) VALUES (7, 'В', 5);
    )"));
    auto f = open({1});
    ASSERT_TRUE(f);
    QStringList kinds;
    for (const auto& r : f->ledger()) {
        kinds << r.Tip + r.GrupName;
    }
    EXPECT_EQ(kinds.join(" "), "2В 2А 3А 4А 0А 1Б 2Б");
    EXPECT_EQ(f->ledger().back().SummaAll.toString(), "665.00");
}

// Each move out takes the balance of its old group by its day; a payment counts by its own
// date, so a payment of 28 March in the April batch leaves the group at zero by the same
// balances as the hub's.
TEST_F(Statement, RecalculatedTransfersLeaveTheOldGroupAtZero) {
    transferToB();
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (5, 1, 1, -1, 100, '2024-03-20');
    )"));
    auto f = open({1});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->recalculate());
    EXPECT_EQ(count("SELECT Summa FROM RP_Transfer WHERE ID = 1"), "600");
    EXPECT_EQ(f->ledger().back().SummaAll.toString(), "600.00");

    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (2, 1, '2024-04-01');
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (6, 2, 1, -1, 50, '2024-03-28');
    )"));
    EXPECT_TRUE(f->recalculate());
    EXPECT_EQ(count("SELECT Summa FROM RP_Transfer WHERE ID = 1"), "550");
    oorg.GetBalans("stat_balans", QDate(2024, 3, 1), QDate(2024, 3, 31),
                   shell::ParentalFees::BalansGroup(1LL));
    const auto closing =
        db->scalar(QStringLiteral("SELECT %1 FROM stat_balans b WHERE b.ID_Dety = 1")
                       .arg(balanceColumns(QStringLiteral("b")).closing));
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->money().toString(), "0.00");
}

// A later move out of the group come to counts the amount just set; a move whose old group
// holds nothing by its day keeps its amount.
TEST_F(Statement, LaterMovesCountTheAmountsSetBeforeThem) {
    transferToB();
    ASSERT_TRUE(
        db->execScript(uR"(
        UPDATE RP_Transfer SET Summa = 10 WHERE ID = 1;
        INSERT INTO RP_Transfer (ID, ID_Deti, Summa, DateIn, ID_GrupIn, ID_UchetIn, DateOut,
                                 ID_GrupOut, ID_UchetOut, ID_Org) VALUES
            (2, 1, 3, '2024-04-30', 2, 2, '2024-05-01', 1, 3, 5),
            (3, 1, 9, '2024-01-31', 7, 0, '2024-02-01', 1, 1, 5);
    )"));
    auto f = open({1});
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->recalculate());
    EXPECT_EQ(
        count("SELECT group_concat(printf('%.2f', Summa), ' ') FROM (SELECT Summa FROM RP_Transfer "
              "ORDER BY ID)"),
        "709.00 709.00 9.00");
}

TEST_F(Statement, UndoingATransferFromEitherRow) {
    for (const QString tip : {QStringLiteral("0"), QStringLiteral("1")}) {
        SCOPED_TRACE(tip.toStdString());
        ASSERT_TRUE(db->exec(u"DELETE FROM RP_Transfer"));
        ASSERT_TRUE(db->exec(u"DELETE FROM RP_Uchet WHERE ID = 2"));
        transferToB();
        auto f = open({1, 1});
        ASSERT_TRUE(f);
        ASSERT_TRUE(select(tip, 1));
        answers.expect("Вы уверены", ui::kAnswerYes);
        ledger.clicked(GridPanelState::Delete);
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer"), "0");
        EXPECT_EQ(count("SELECT group_concat(ID || ':' || DateFn) FROM RP_Uchet"), "1:");
        EXPECT_EQ(f->ledger().size(), 3u);
    }
    // No: the transfer stays, and the refusal follows.
    auto f = open({1, 1});
    transferToB();
    ledger.m_updategrid();
    ASSERT_TRUE(select("0", 1));
    answers.expect("Вы уверены", ui::kAnswerNo).expect("Данная запись не может быть удалена.");
    ledger.clicked(GridPanelState::Delete);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer"), "1");
}

// Rows of the working month that are not posted may change and go; others are refused,
// and their edit opens the correction or says what a change would do.
TEST_F(Statement, WhatMayChangeAndBeDeleted) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka) VALUES
            (2, 1, '2024-02-01', -1), (3, 1, '2024-03-01', 77);
        INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Summa, DateKor) VALUES
            (2, 2, 1, 900, ''), (3, 3, 1, 50, ''), (4, 1, 1, -20, '2024-03-05');
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (7, 1, 1, 44, 10, '2024-03-02');
    )"));
    auto f = open({1, 1});
    ASSERT_TRUE(f);
    struct Case {
        const char* tip;
        std::int64_t id;
        const char* editOpens;  // or the message shown
    } cases[] = {
        {"3", 1, "form_rod_plata_edit_nachisl"},
        {"3", 2, "form_rod_plata_edit_koreckt"},  // last month's
        {"3", 3, "form_rod_plata_edit_koreckt"},  // posted
        {"4", 2, "form_rod_plata_edit_oplata"},
        {"4", 7, "Изменение этой записи повлияет на оборотку"},  // posted
        {"5", 4, "form_rod_plata_edit_koreckt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tip) + " " + std::to_string(c.id));
        opened.clear();
        ASSERT_TRUE(select(c.tip, c.id));
        const QString opens = QString::fromUtf8(c.editOpens);
        if (!opens.startsWith("form_")) {
            answers.expect(opens);
        }
        ledger.clicked(GridPanelState::Edit);
        if (opens.startsWith("form_")) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].first, opens);
            EXPECT_EQ(opened[0].second.last().toLongLong(), c.id);
        }
        EXPECT_TRUE(answers.finished());
    }
    for (auto [tip, id] : {std::pair{"3", 2}, {"3", 3}, {"4", 7}, {"2", 1}}) {
        ASSERT_TRUE(select(tip, id));
        answers.expect("Данная запись не может быть удалена.");
        ledger.clicked(GridPanelState::Delete);
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_EQ(count("SELECT count(*) FROM RP_NachislList"), "4");
    // A payment of the month goes after the question; the ledger loses it.
    ASSERT_TRUE(select("4", 2));
    answers.expect("Вы уверены", ui::kAnswerYes);
    ledger.clicked(GridPanelState::Delete);
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID = 2"), "0");
    EXPECT_FALSE(select("4", 2));
}

// "Оплата" and "Начисление" open their editors for the statement's group and land on the
// key answered; "Начисление" does nothing on an empty ledger.
TEST_F(Statement, NewPaymentsAndAccruals) {
    auto f = open({1, 1});
    ASSERT_TRUE(f);
    ASSERT_TRUE(
        db->exec(u"INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, "
                 u"Summa, Data) VALUES (9, 1, 1, 0, 5, '2024-03-15')"));
    answer = 9;
    ledger.clicked(GridPanelState::Add);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "form_rod_plata_edit_oplata");
    EXPECT_EQ(opened[0].second[1].toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(opened[0].second[2].toLongLong(), 1);
    EXPECT_EQ(opened[0].second[3].toLongLong(), 1);
    EXPECT_EQ(ledger.current()["ID"].integer(), 9);
    ledger.clicked(GridPanelState::Report);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].first, "form_rod_plata_edit_nachisl");

    opened.clear();
    auto empty = open({2});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->m_IDGroup, 0);
    EXPECT_TRUE(empty->ledger().empty());
    ledger.clicked(GridPanelState::Report);
    EXPECT_TRUE(opened.empty());
}

TEST_F(Statement, SavingTheFirstPage) {
    EXPECT_FALSE(open({}));
    EXPECT_FALSE(open({QStringLiteral("1")}));
    auto f = open({1, 1});
    ASSERT_TRUE(f);
    f->m_Sum = Money::fromDouble(150);
    f->m_Sch = QStringLiteral(" 7 ");
    f->m_Ignore_KB = true;
    ASSERT_TRUE(f->save());
    EXPECT_EQ(f->G_Return, 1);
    EXPECT_EQ(
        count("SELECT group_concat(ID || ':' || printf('%.2f', Summa)) FROM RP_ViplateList WHERE "
              "ID_Viplate = 0"),
        "1:-150.00");
    EXPECT_EQ(count("SELECT Sch || ',' || Ignore_KB FROM RP_Deti WHERE ID = 1"), "7,1");
    f->m_Sum = Money();
    ASSERT_TRUE(f->save());
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Viplate = 0"), "0");
    // A group given to the statement without a balance there gets a row.
    auto b = open({1, 2});
    b->m_Sum = Money::fromDouble(-30);
    ASSERT_TRUE(b->save());
    EXPECT_EQ(count("SELECT group_concat(ID_Nachisl || ':' || printf('%.2f', Summa)) FROM "
                    "RP_ViplateList WHERE "
                    "ID_Viplate = 0"),
              "2:30.00");
    // A child without registrations has no group for a balance.
    auto none = open({2});
    none->m_Sum = Money::fromDouble(10);
    answers.expect("начальный баланс сохранить некуда");
    EXPECT_FALSE(none->save());
    EXPECT_EQ(none->G_Return, -1);
    none->m_Sum = Money();
    none->m_Sch = QStringLiteral("55");
    EXPECT_TRUE(none->save());
    EXPECT_EQ(count("SELECT Sch FROM RP_Deti WHERE ID = 2"), "55");
}

// The child or its opening balance in the statement's group deleted or changed at another
// workstation while the statement was open: the save says so and writes nothing, the other's
// rows stay, and the first page keeps what was typed. A balance in another group is no
// part of what the save writes.
TEST_F(Statement, AChildOrItsBalanceChangedOrDeletedMeanwhileIsNotOverwritten) {
    const QString deleted = "Запись удалена с другого рабочего места. Запись не произведена.";
    const QString changed =
        "Запись изменена с другого рабочего места после того, как карточка была открыта. Запись "
        "не произведена: закройте карточку и откройте её снова.";
    struct Case {
        QString other;
        QString text;
    } cases[] = {
        {"INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES "
         "(3, 0, 1, 2, -70, '')",
         ""},
        {"UPDATE RP_Deti SET Sch = '12-001' WHERE ID = 1", changed},
        {"UPDATE RP_ViplateList SET Summa = -600 WHERE ID = 1", changed},
        {"DELETE FROM RP_ViplateList WHERE ID = 1", changed},
        {"DELETE FROM RP_NachislList; DELETE FROM RP_ViplateList; DELETE FROM RP_Uchet WHERE "
         "ID_Deti = 1; DELETE FROM RP_Deti WHERE ID = 1",
         deleted},
    };
    const auto rows = [this] {
        return count(
            "SELECT coalesce((SELECT quote(Sch) || quote(Ignore_KB) FROM RP_Deti WHERE "
            "ID = 1), '-') || '/' || coalesce((SELECT group_concat(x, ';') FROM (SELECT "
            "quote(ID) || quote(ID_Nachisl) || quote(Summa) AS x FROM RP_ViplateList "
            "ORDER BY ID)), '')");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.toStdString());
        auto f = open({1, 1});
        ASSERT_TRUE(f);
        ASSERT_TRUE(db->execScript(c.other));
        const QString before = rows();
        f->m_Sum = Money::fromDouble(150);
        f->m_Sch = "99";
        if (c.text.isEmpty()) {
            EXPECT_TRUE(f->save());
            EXPECT_EQ(count("SELECT group_concat(Summa, ';') FROM (SELECT Summa FROM "
                            "RP_ViplateList WHERE ID IN (1, 3) ORDER BY ID)"),
                      "-150.0;-70.0");
            continue;
        }
        answers.expect(c.text);
        EXPECT_FALSE(f->save());
        EXPECT_EQ(f->G_Return, -1);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(f->m_Sum, Money::fromDouble(150));
        EXPECT_EQ(f->m_Sch, "99");
        EXPECT_TRUE(answers.finished());
    }
}

// What a window opened from the statement writes is this workstation's own: the card changing
// the child's account, the registration editor the balance, are no changes from elsewhere.
TEST_F(Statement, WhatItsOwnWindowsWroteIsNoChangeFromElsewhere) {
    auto f = open({1, 1});
    ASSERT_TRUE(f);
    wrote =
        "UPDATE RP_Deti SET Sch = '12-001' WHERE ID = 1; UPDATE RP_ViplateList SET Summa = "
        "-600 WHERE ID = 1;";
    answer = 1;
    EXPECT_EQ(f->editChild(), 1);
    EXPECT_EQ(f->m_Sch, "12-001");
    wrote.clear();
    f->m_Sum = Money::fromDouble(650);
    EXPECT_TRUE(f->save());
    EXPECT_EQ(count("SELECT Sch || '/' || (SELECT Summa FROM RP_ViplateList WHERE ID = 1) FROM "
                    "RP_Deti WHERE ID = 1"),
              "12-001/-650.0");
    // A second save measures itself by the first.
    f->m_Sch = "12-002";
    EXPECT_TRUE(f->save());
    EXPECT_TRUE(answers.finished());
}

// The newest of several registrations is not deleted here; the only one is.
TEST_F(Statement, TheRegistrationsGrid) {
    transferToB();
    auto f = open({1});
    GridPanelState uchet{*db, vars, functions, answers, GridPanelState::Flavour::Older};
    f->describeUchet(uchet);
    uchet.Init();
    ASSERT_EQ(uchet.model().rowCount(), 2);
    EXPECT_EQ(uchet.model().value(0, "Grup").text(), "Б");
    EXPECT_EQ(uchet.model().value(1, "NachBal").money().toString(), "500.00");
    uchet.rowChanged(0);
    answers.expect("Данная запись не может быть удалена.");
    uchet.clicked(GridPanelState::Delete);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet"), "2");
    uchet.rowChanged(1);
    answers.expect("Вы уверены", ui::kAnswerYes);
    uchet.clicked(GridPanelState::Delete);
    EXPECT_EQ(count("SELECT group_concat(ID) FROM RP_Uchet"), "2");
    uchet.rowChanged(0);
    answers.expect("Вы уверены", ui::kAnswerYes);
    uchet.clicked(GridPanelState::Delete);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet"), "0");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
