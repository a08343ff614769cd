/*
 * Tests the group editor without its window: a form is opened from an argument list, its fields
 * are set directly, and save() or saveAndContinue() is judged by the stored groups, tariffs and
 * children's accounts. No arguments mean a new group, a key means editing, and a key with true
 * means a copy, which is stored on opening and taken out again by cancel(). Saving an existing
 * group also asks whether to renumber the children's accounts, so a test must queue that answer
 * before calling save().
 */
#include "parentalfees/master/form_rod_plata_grup.h"

#include "shell/shell_fixture.h"
#include "support/statements_run.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

using Grup = form_rod_plata_grup;
using Field = Grup::Field;

// Organisation 5 with the groups "Солнышко" (1, two tariffs, prefix 12-) and "Пчёлка" (2),
// organisation 6 with "Чужая" (3); children present in group 1 (one with an account, one gone
// from it), and a child of group 2 holding 12-001.
class GroupEditor : public test::ShellFixture {
protected:
    // Several rows are there for one edge each: bank 99 of group 2 has no row in bankrekb, tariff
    // 2 starts after the working date of 15 March 2024, and child 5 left group 1 in February.
    // Account 12-001 carries group 1's prefix but belongs to a child of group 2.
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_GrafRab (ID, Name) VALUES (1, 'пятидневка'), (2, 'Круглосуточно');
            INSERT INTO bankrekb (c_tab, smallorg, org) VALUES (7, 'Банк', 'Банк полный');
            INSERT INTO RP_Grup (ID, Name, Opis, ID_Org, ID_GrafRab, ID_Bank, Group_Num, vospit)
                VALUES (1, 'Солнышко', 'младшая', 5, 1, 7, '12-', 'Иванова'),
                       (2, 'Пчёлка', '', 5, 2, 99, '', ''), (3, 'Чужая', '', 6, 1, -1, '', '');
            INSERT INTO RP_Tarif (ID, ID_Grup, Date, Summa, Tip) VALUES
                (1, 1, '2024-01-01', 1000, 'м'), (2, 1, '2024-09-01', 1500, 'д'),
                (3, 2, '2024-01-01', 900, 'м');
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org, Sch) VALUES
                (1, 'Яковлев', 'Ян', '', 5, ''), (2, 'Абрамова', 'Ася', '', 5, ''),
                (3, 'Борисов', 'Борис', '', 5, '77-005'), (4, 'Гусев', 'Гена', '', 5, '12-001'),
                (5, 'Ушедший', 'Уш', '', 5, '');
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup) VALUES
                (1, '2024-01-10', '', 1, 1), (2, '2024-01-10', '', 2, 1), (3, '2024-01-10', '', 3, 1),
                (4, '2024-01-10', '', 4, 2), (5, '2024-01-10', '2024-02-01', 5, 1);
        )"));
    }

    // Gives null when Init refuses, as it does for an unknown key. Requests to open other forms
    // are recorded in opened and get answer as it stands at the time of the call, so a test can
    // set it after opening the editor.
    std::unique_ptr<Grup> open(const QVariantList& args, int organisation = 5) {
        auto g = std::make_unique<Grup>(*db, answers, organisation, QDate(2024, 3, 15),
                                        [this](const QString& f, const QVariantList& a) {
                                            opened.push_back({f, a});
                                            return answer;
                                        });
        if (!g->Init(Grup::Call::fromArgs(args))) {
            return nullptr;
        }
        return g;
    }

    // Joins the accounts of the first five children in key order, leaving an empty place for a
    // child without one. "12-003,12-002,77-005,12-001," thus ends with child 5, who has none.
    QString accounts() {
        QStringList out;
        auto rows = db->query(u"SELECT Sch FROM RP_Deti ORDER BY ID LIMIT 5");
        for (auto r : *rows) {
            out << r[0].text();
        }
        return out.join(',');
    }
    std::int64_t count(const QString& sql) { return db->scalar(sql)->integer(); }

    test::ScriptedAnswers answers;
    std::vector<std::pair<QString, QVariantList>> opened;
    int answer = -1;
};

TEST_F(GroupEditor, ANewGroupWritesOneGroupAndItsFirstTariff) {
    auto g = open({});
    ASSERT_TRUE(g);
    EXPECT_EQ(g->caption(), "Добавление новой группы...");
    EXPECT_TRUE(g->continueVisible());
    EXPECT_FALSE(g->saveVisible());
    EXPECT_EQ(g->m_DateSt, QDate(2024, 3, 15));
    ASSERT_EQ(g->schedules().size(), 2u);
    EXPECT_EQ(g->schedules()[0].columns[0], "Круглосуточно");
    // The steps build on one editor: each fill cures the refusal before it and brings out the
    // next, so their order follows the order of the form's checks. "Пчёлка  " is refused as a
    // duplicate despite its trailing spaces, while "Чужая" passes because that group belongs to
    // organisation 6.
    struct Step {
        std::function<void(Grup&)> fill;
        QString text;
        Field focus;
    } steps[] = {
        {[](Grup&) {}, "Введите название группы", Field::Name},
        {[](Grup& e) { e.m_Name = "Пчёлка  "; }, "Выберите тип оплаты.", Field::Tip},
        {[](Grup& e) { e.m_Tip = 3; }, "Введите сумму оплаты.", Field::Summa},
        {[](Grup& e) { e.setSumma(Money::fromWhole(5000)); },
         "Такая группа уже есть.\r Смените название группы.", Field::Name},
        {[](Grup& e) { e.m_Name = "Чужая"; }, "Выберите график работы", Field::GrafRab},
    };
    for (const auto& s : steps) {
        s.fill(*g);
        answers.expect(s.text);
        EXPECT_FALSE(g->saveAndContinue());
        // The whole text is compared because expect() may be given just a part of a message, as
        // the prefix test does.
        EXPECT_EQ(answers.shown().back().text, s.text);
        EXPECT_EQ(g->focus(), s.focus);
    }
    // The argument is the schedule's key, not its place in the list: 2 is "Круглосуточно", which
    // comes first. The stored row also shows the prefix trimmed to "AB" and -1 for no bank chosen.
    g->chooseSchedule(2);
    g->m_Group_Num = " AB ";
    EXPECT_TRUE(g->saveAndContinue());
    EXPECT_TRUE(answers.finished());
    const auto key = g->G_Return;
    EXPECT_EQ(db->scalar(u"SELECT Name || '|' || ID_Org || '|' || ID_GrafRab || '|' || ID_Bank || "
                         u"'|' || Group_Num FROM RP_Grup WHERE ID = ?",
                         {key})
                  ->text(),
              "Чужая|5|2|-1|AB");
    // The parts run together without separators: count 1, date 2024-03-15, amount 5000.0 and kind
    // "И", which is what m_Tip 3 is stored as. The date is the working date the editor started
    // with.
    EXPECT_EQ(db->scalar(u"SELECT count(*) || Date || Summa || Tip FROM RP_Tarif WHERE ID_Grup = ?",
                         {key})
                  ->text(),
              "12024-03-155000.0И");
}

TEST_F(GroupEditor, NoGroupIsStoredWhileNoOrganisationIsChosen) {
    // A new database before its first organisation: a group kept for none is listed nowhere.
    auto g = open({}, 0);
    ASSERT_TRUE(g);
    // Everything else is filled in validly, so the missing organisation is the only thing left to
    // refuse.
    g->m_Name = "Ромашка";
    g->m_Tip = 0;
    g->setSumma(Money::fromWhole(1000));
    g->chooseSchedule(1);
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(g->saveAndContinue());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM RP_Grup"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Tarif"), 3);
}

TEST_F(GroupEditor, EditingChangesTheLatestTariffAndAGoneRequisitesKeySavesMinusOne) {
    auto g = open({2});
    ASSERT_TRUE(g);
    EXPECT_EQ(g->caption(), "Редактирование записи группы...");
    EXPECT_EQ(g->saveCaption(), "Редактировать");
    EXPECT_FALSE(g->m_BankRek);
    answers.expect("Изменить лицевые счета детей ?", ui::kAnswerNo);
    EXPECT_TRUE(g->save());
    EXPECT_EQ(count("SELECT ID_Bank FROM RP_Grup WHERE ID = 2"), -1);

    auto s = open({1});
    EXPECT_EQ(s->m_BankRek, 7);
    // The tariff taken for editing is the one with the latest date, even though September 2024
    // lies after the working date.
    EXPECT_EQ(s->m_iIDEditTarif, 2);
    EXPECT_EQ(s->m_Tip, 1);
    s->setSumma(Money::fromWhole(1600));
    s->m_DateSt = QDate(2024, 1, 1);  // another tariff's date is no refusal here
    answers.expect("Изменить лицевые счета детей ?", ui::kAnswerNo);
    EXPECT_TRUE(s->save());
    // Still two rows: the save rewrote tariff 2 in place, both date and amount, and left tariff 1
    // at 1000. The inner select fixes the order in which group_concat joins them.
    EXPECT_EQ(db->scalar(u"SELECT group_concat(Date || '=' || Summa, ';') FROM "
                         u"(SELECT * FROM RP_Tarif WHERE ID_Grup = 1 ORDER BY ID)")
                  ->text(),
              "2024-01-01=1000.0;2024-01-01=1600.0");
    EXPECT_FALSE(open({42}));
    EXPECT_TRUE(answers.finished());
}

// The group, or the tariff the window shows, deleted or changed at another workstation while
// the window was open, or a later tariff added there: the save says so, writes nothing over
// the other's rows and asks nothing about accounts; the window keeps what was typed.
TEST_F(GroupEditor, AGroupOrItsTariffDeletedOrChangedMeanwhileIsNotOverwritten) {
    const QString deleted = "Запись удалена с другого рабочего места. Запись не произведена.";
    const QString changed =
        "Запись изменена с другого рабочего места после того, как карточка была открыта. Запись "
        "не произведена: закройте карточку и откройте её снова.";
    struct Case {
        QVariantList args;
        QString other;
        QString text;
    } cases[] = {
        {{2}, "DELETE FROM RP_Tarif WHERE ID = 3;", changed},
        {{1}, "UPDATE RP_Grup SET EnableFlag = 1 WHERE ID = 1;", changed},
        {{1}, "UPDATE RP_Tarif SET Summa = 1700 WHERE ID = 2;", changed},
        {{2},
         "INSERT INTO RP_Tarif (ID, ID_Grup, Date, Summa, Tip) VALUES (9, 2, '2024-09-01', 950, "
         "'м');",
         changed},
        // A copy is the window's own from its opening; the other workstation may still reach it.
        {{1, true}, "UPDATE RP_Grup SET Opis = 'чужое' WHERE Name LIKE '%(копия)';", changed},
    };
    // quote() turns NULL into text. Without it one NULL column would make the whole joined row
    // NULL, and group_concat would drop that row from the comparison.
    const auto rows = [this] {
        return db
            ->scalar(
                u"SELECT (SELECT group_concat(x, ';') FROM (SELECT quote(ID) || quote(Name) "
                u"|| quote(Opis) || quote(EnableFlag) AS x FROM RP_Grup ORDER BY ID)) || '/' "
                u"|| (SELECT group_concat(y, ';') FROM (SELECT quote(ID) || quote(Date) || "
                u"quote(Summa) || quote(Tip) AS y FROM RP_Tarif ORDER BY ID))")
            ->text();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.toStdString());
        auto g = open(c.args);
        ASSERT_TRUE(g);
        ASSERT_TRUE(db->execScript(c.other));
        const QString before = rows();
        // Valid values for the name, kind and amount, so that the refusal can be put down to the
        // other workstation's change. They are checked again after the save to show that the form
        // kept them.
        g->m_Name = "Радуга";
        g->m_Tip = 0;
        g->setSumma(Money::fromWhole(1234));
        answers.expect(c.text);
        EXPECT_FALSE(g->save());
        EXPECT_EQ(g->G_Return, -1);
        EXPECT_EQ(g->G_iIDActivTable, -1);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(g->m_Name, "Радуга");
        EXPECT_EQ(g->m_Tip, 0);
        EXPECT_EQ(g->summa(), Money::fromWhole(1234));
        EXPECT_TRUE(answers.finished());
        g->cancel();
    }
}

TEST_F(GroupEditor, AccountsGoAlphabeticallyToTheLowestFreeNumbers) {
    auto g = open({1});
    answers.expect("Изменить лицевые счета детей ?", ui::kAnswerYes)
        .expect("Заменять уже присвоенные лицевые счета ?", ui::kAnswerNo);
    EXPECT_TRUE(g->save());
    // Абрамова comes first, finds 12-001 taken by a child of another group and gets 12-002;
    // Яковлев gets 12-003. Борисов keeps 77-005 because the second answer was No, and child 5 is
    // passed over as no longer present.
    EXPECT_EQ(accounts(), "12-003,12-002,77-005,12-001,");
    // The question opens with its second button as the default, so pressing Enter without reading
    // changes no accounts.
    EXPECT_EQ(answers.shown()[0].flags, ui::kYesNo | ui::kIconQuestion | ui::kDefault2);

    // Yes to both with an empty prefix empties the accounts of the children present.
    g->m_Group_Num = "";
    answers.expect("Изменить лицевые счета детей ?", ui::kAnswerYes)
        .expect("Заменять уже присвоенные лицевые счета ?", ui::kAnswerYes);
    EXPECT_TRUE(g->save());
    // 12-001 stays, as its owner is in group 2 and the renumbering reaches only the children of
    // the group being saved.
    EXPECT_EQ(accounts(), ",,,12-001,");
    EXPECT_TRUE(answers.finished());
}

TEST_F(GroupEditor, NumbersPastTheLastAreNamed) {
    // Takes 12-002 to 12-999, with 12-001 already in use. Taking the last three characters of '00'
    // and the number pads it: 2 gives 002, 45 gives 045 and 999 stays 999. The owners are in
    // organisation 6, so a number counts as taken across organisations.
    ASSERT_TRUE(db->exec(uR"(
        WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 999)
        INSERT INTO RP_Deti (NameF, ID_Org, Sch) SELECT 'Полный', 6, '12-' || substr('00' || i, -3)
        FROM n)"));
    std::optional<QStringList> left;
    const QStringList statements =
        test::statementsRun(*db, [&] { left = Grup::numberAccounts(*db, 1, "12-", false); });
    ASSERT_TRUE(left);
    // The result names, in alphabetical order, the children for whom no number was left. Борисов
    // is not among them because he already has an account and replacing was not asked for.
    EXPECT_EQ(left->join(';'), "Абрамова Ася;Яковлев Ян");
    EXPECT_EQ(count("SELECT count(*) FROM RP_Deti WHERE ID IN (1, 2) AND Sch = ''"), 2);
    // The children are read for the taken numbers once, not once for each of the 999 tried.
    EXPECT_LE(statements.filter(QRegularExpression("^SELECT .*FROM RP_Deti")).size(), 2)
        << statements.join('\n').left(2000).toStdString();
}

TEST_F(GroupEditor, ThePrefixKeepsDigitsCapitalsAndMinus) {
    auto g = open({});
    // The small Latin letter, the space and the Cyrillic letter are taken out, leaving "12-". The
    // first leave returns false and sends the focus back; the second passes because the field now
    // holds the corrected prefix.
    g->m_Group_Num = "12-a б";
    answers.expect("В номере можно использоввать только:");
    EXPECT_FALSE(g->leaveGroupNum());
    EXPECT_EQ(g->m_Group_Num, "12-");
    EXPECT_EQ(g->focus(), Field::GroupNum);
    EXPECT_EQ(answers.shown().back().text,
              "В номере можно использоввать только:\r\t1. Цифры [0;9]\r\t2. Заглавные "
              "английские буквы [A;Z]\r\t3. Знак минус [-]\r\rИ он должен быть от 1 до 17 "
              "символов");
    EXPECT_EQ(answers.shown().back().caption, "Предупреждение...");
    EXPECT_TRUE(g->leaveGroupNum());
    g->m_Group_Num = "";
    EXPECT_TRUE(g->leaveGroupNum());
    EXPECT_TRUE(answers.finished());
}

TEST_F(GroupEditor, ACancelledCopyLeavesNothingAndTheChoosersAnswer) {
    {
        auto g = open({1, true});
        ASSERT_TRUE(g);
        EXPECT_EQ(g->caption(), "Добавление копии записи группы...");
        EXPECT_EQ(g->m_Name, "Солнышко (копия)");
        EXPECT_EQ(count("SELECT count(*) FROM RP_Grup"), 4);
        // The copy brings its tariffs along: the date 2024-09-01 is now found twice, once for
        // group 1 and once for the copy.
        EXPECT_EQ(count("SELECT count(*) FROM RP_Tarif WHERE Date = '2024-09-01'"), 2);
        g->cancel();
    }
    EXPECT_EQ(count("SELECT count(*) FROM RP_Grup"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Tarif"), 3);

    auto g = open({});
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_GrafRab (ID, Name) VALUES (9, 'Новый')"));
    // The same answer goes to all three forms opened below. As a schedule 9 exists and is taken
    // over; the row was added after the editor opened, as if the schedule form had just created
    // it.
    answer = 9;
    g->newSchedule();
    EXPECT_EQ(g->m_GrafRab, 9);
    g->pickSchedule();
    g->pickBank();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].first, "form_rod_plata_grrab");
    // The schedule list is opened with the current choice, the 9 just taken, while the bank list
    // gets -1 because no bank is chosen.
    EXPECT_EQ(opened[1].second, (QVariantList{3, qint64(9), true}));
    EXPECT_EQ(opened[2].first, "form_bankrek");
    EXPECT_EQ(opened[2].second, (QVariantList{qint64(-1)}));
    EXPECT_FALSE(g->m_BankRek);  // 9 is no row of the requisites
}

}  // namespace

TEST_F(GroupEditor, SchedulesAndBanksComeAlphabeticallyWhateverTheCaseOfTheirLetters) {
    // Capital Cyrillic letters stand before every small one in the engine's own order.
    ASSERT_TRUE(db->execScript(uR"(
        INSERT INTO RP_GrafRab (ID, Name) VALUES (3, 'вечерняя'), (4, 'Дневная');
        INSERT INTO bankrekb (c_tab, smallorg, org) VALUES (8, 'альфа', 'альфа'), (9, 'Вега', 'Вега');
    )"));
    // Opened after the inserts, so that the new rows are in the lists it reads.
    auto g = open({});
    ASSERT_TRUE(g);
    QStringList schedules;
    for (const auto& c : g->schedules()) {
        schedules << c.columns.value(0);
    }
    // By character code the order would be "Дневная", "Круглосуточно", "вечерняя", "пятидневка"; a
    // plain ORDER BY on the name would give that and fail here.
    EXPECT_EQ(schedules, (QStringList{"вечерняя", "Дневная", "Круглосуточно", "пятидневка"}));
    QStringList banks;
    for (const auto& c : g->banks()) {
        banks << c.columns.value(0);
    }
    // The first column shown is the short name from smallorg: "Банк", not "Банк полный".
    EXPECT_EQ(banks, (QStringList{"альфа", "Банк", "Вега"}));
}
