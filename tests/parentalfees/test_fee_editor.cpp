/*
 * Tests the fee editor without its window: values are put straight into its members, save,
 * saveAndContinue or cancel is called, and the messages, the returned key and the table rows are
 * compared. One editor class serves schedules, coefficients, holidays and tariffs, and the kind
 * decides the table and the checks. An editor must pass Init, done here by open(), before it is
 * used. A copy is written to its table as soon as it opens, so several tests watch what becomes of
 * that row when the editor is saved, cancelled or destroyed. Refusals are queued in the scripted
 * answers before the call that raises them.
 */
#include "parentalfees/master/fee_editor.h"

#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

using Kind = FeeEditor::Kind;
using Field = FeeEditor::Field;

class FeeEditors : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Each of the four edited tables starts with one row under key 1. Group 2 has no tariff,
        // which leaves it free for the tests that need the same start date in another group.
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_GrafRab (ID, Name, Prazd, D_PN, D_SB) VALUES (1, 'Пятидневка', 1, 10.5, 0);
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Prazd (ID, Name, Date, Work) VALUES (1, 'Новый год', '2000-12-31', 0);
            INSERT INTO RP_Tarif (ID, ID_Grup, Date, Summa, Tip) VALUES
                (1, 1, '2024-09-01', 2500.50, 'д');
            INSERT INTO RP_Grup (ID) VALUES (1), (2);
        )"));
    }

    // The arguments depend on the kind: a tariff takes its group, then the row, then the copy
    // flag; the other kinds take the row, then the copy flag. Leaving out the row opens a new
    // record. The result is null when Init refuses, so callers can test the pointer. The date
    // given here, 2024-03-15, is what new holidays and tariffs propose.
    std::unique_ptr<FeeEditor> open(Kind kind, const QVariantList& args) {
        auto e = std::make_unique<FeeEditor>(*db, answers, kind, QDate(2024, 3, 15));
        if (!e->Init(FeeEditor::Call::fromArgs(kind, args))) {
            return nullptr;
        }
        return e;
    }

    std::int64_t count(const QString& sql, const db::Args& args = {}) {
        return db->scalar(sql, args)->integer();
    }

    test::ScriptedAnswers answers;
};

// Each check's message, caption and focus, in the order the checks run; nothing written.
TEST_F(FeeEditors, RefusalsNameTheirCaseAndField) {
    // A case fills a freshly opened editor just far enough to fail one check. Where two values are
    // wrong at once, the expected message shows which check comes first.
    struct Case {
        Kind kind;
        std::function<void(FeeEditor&)> fill;
        QString text;
        QString caption;
        Field focus;
    } cases[] = {
        {Kind::Schedule, [](FeeEditor& e) { e.m_Name = "   "; }, "Введите название графика работы",
         "Предупреждение:", Field::Name},
        {Kind::Schedule, [](FeeEditor& e) { e.m_Name = "Пятидневка  "; },
         "График работы с таким названием уже есть.\r Смените название графика работы.",
         "Предупреждение", Field::Name},
        {Kind::Coefficient,
         [](FeeEditor& e) {
             // Both the name and the coefficient are wrong here, and the name is the one reported.
             // The next case has a good name, and so gets as far as the coefficient.
             e.m_Name = "";
             e.m_Kof = *Fixed<4>::parse(u"-0.5");
         },
         "Введите название льготы", "Предупреждение:", Field::Name},
        {Kind::Coefficient,
         [](FeeEditor& e) {
             e.m_Name = "Половина";
             e.m_Kof = *Fixed<4>::parse(u"-0.5");
         },
         "Коэффициент должен быть больше нуля.", "Предупреждение:", Field::Kof},
        {Kind::Coefficient, [](FeeEditor& e) { e.m_Name = "Полная "; },
         "Льгота с таким названием уже есть.\r Смените название льготы.", "Предупреждение",
         Field::Name},
        {Kind::Holiday,
         [](FeeEditor& e) {
             e.m_Name = "";
             // The date is missing as well, but the name is asked for first.
             e.m_DateSt = QDate();
         },
         "Введите название праздника.", "Предупреждение:", Field::Name},
        {Kind::Holiday,
         [](FeeEditor& e) {
             e.m_Name = "Праздник";
             e.m_DateSt = QDate();
         },
         "Введите дату праздника.", "Предупреждение:", Field::Date},
        {Kind::Holiday,
         [](FeeEditor& e) {
             e.m_Name = "Канун";
             // The year plays no part in the clash: 2031-12-31 meets the seeded holiday of
             // 2000-12-31.
             e.m_DateSt = QDate(2031, 12, 31);
         },
         "Праздник с такой датой уже есть.\r Смените дату.", "Предупреждение:", Field::Date},
        {Kind::Tariff, [](FeeEditor& e) { e.setSumma(Money::fromWhole(100)); },
         "Выберете тип оплаты.", "Предупреждение:", Field::Tip},
        {Kind::Tariff,
         [](FeeEditor& e) {
             // With the type chosen, the check that stopped the case before this one passes and
             // the negative amount is reached.
             e.m_Tip = 0;
             e.setSumma(Money::fromWhole(-5));
         },
         "Введите сумму оплаты.", "Предупреждение:", Field::Summa},
        {Kind::Tariff,
         [](FeeEditor& e) {
             e.m_Tip = 0;
             e.setSumma(Money::fromWhole(100));
             // Type and amount are good, so what remains is the start date, which group 1 already
             // has in its seeded tariff.
             e.m_DateSt = QDate(2024, 9, 1);
         },
         "Тариф с такой начальной датой уже есть.\r Смените название дату.",
         "Предупреждение:", Field::Date},
    };
    // int(c.kind) indexes this list, so its order must stay that of the Kind enumerators.
    const QString tables[] = {"RP_GrafRab", "RP_Lgot", "RP_Prazd", "RP_Tarif"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A tariff does not open without a group, so it gets group 1; the other kinds open a new
        // record with no arguments.
        auto e = open(c.kind, c.kind == Kind::Tariff ? QVariantList{1} : QVariantList{});
        ASSERT_TRUE(e);
        c.fill(*e);
        const auto before = count("SELECT count(*) FROM " + tables[int(c.kind)]);
        answers.expect(c.text);
        EXPECT_FALSE(e->save());
        // back() on an empty list is undefined, so the test stops here if no message was shown.
        ASSERT_FALSE(answers.shown().empty());
        // Other tests expect a message by its opening words alone, so the whole text is compared
        // here.
        EXPECT_EQ(answers.shown().back().text, c.text);
        EXPECT_EQ(answers.shown().back().caption, c.caption);
        EXPECT_EQ(answers.shown().back().flags & ui::kIconExclamation, ui::kIconExclamation);
        EXPECT_EQ(e->focus(), c.focus);
        // A highlight follows from the field's own value, such as an empty name or a negative
        // coefficient. A clash depends on the rows in the table, so for those messages the
        // highlight is not required.
        EXPECT_TRUE(e->highlighted(c.focus) || c.text.contains("уже есть"));
        EXPECT_EQ(count("SELECT count(*) FROM " + tables[int(c.kind)]), before);
        // -1 means that no row was saved.
        EXPECT_EQ(e->G_Return, -1);
    }
    EXPECT_TRUE(answers.finished());
}

TEST_F(FeeEditors, NamesDifferInCaseNotInBlanksAndAZeroCoefficientIsFree) {
    auto e = open(Kind::Coefficient, {});
    ASSERT_TRUE(e);
    // Case makes a different name: "ПОЛНАЯ" is accepted beside the seeded "Полная". A trailing
    // blank does not, as the refusal of "Полная " in the test above shows.
    e->m_Name = "ПОЛНАЯ";
    EXPECT_TRUE(e->save());
    const auto key = e->G_Return;
    EXPECT_GT(key, 1);
    EXPECT_EQ(e->G_iIDActivTable, key);

    auto free = open(Kind::Coefficient, {});
    free->m_Name = "Бесплатно";
    // A default Fixed is zero. It is neither highlighted nor refused, while -0.5 is refused in the
    // test above.
    free->m_Kof = Fixed<4>();
    EXPECT_FALSE(free->highlighted(Field::Kof));
    EXPECT_TRUE(free->save());
    EXPECT_EQ(count("SELECT count(*) FROM RP_Lgot WHERE Name = 'Бесплатно' AND Kof = 0"), 1);

    // Editing a row does not clash with itself.
    auto edit = open(Kind::Coefficient, {1});
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->mode(), FeeEditor::Mode::Edit);
    EXPECT_EQ(edit->saveCaption(), "Редактировать");
    EXPECT_EQ(edit->caption(), "Редактирование коэф. оплаты...");
    // Saving and going on to the next record is offered for a new record, not for an edit.
    EXPECT_FALSE(edit->continueVisible());
    // Four decimals are the full precision of Fixed<4>, so 0.3333 must come back unrounded.
    edit->m_Kof = *Fixed<4>::parse(u"0.3333");
    EXPECT_TRUE(edit->save());
    EXPECT_EQ(edit->G_Return, 1);
    EXPECT_EQ(db->scalar(u"SELECT Kof FROM RP_Lgot WHERE ID = 1")->fixed<4>().toString(), "0.3333");
    EXPECT_TRUE(answers.shown().empty());
}

// After saveAndContinue the editor is ready for another new record but keeps the values typed so
// far. The name therefore has to change before the next save, while the hours carry over.
TEST_F(FeeEditors, SaveAndContinueInsertsOnceForEachName) {
    auto e = open(Kind::Schedule, {});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->caption(), "Добавление нового графика работы...");
    ASSERT_TRUE(e->continueVisible());
    e->m_Name = "Шестидневка";
    // Entry 5 of the days goes to column D_SB, and 450 units of two decimals are 4.5, the value
    // counted at the end.
    e->m_Days[5] = Fixed<2>::fromUnits(450);
    EXPECT_TRUE(e->saveAndContinue());
    const int first = e->G_Return;
    // With no current row the next save inserts. Were the key kept, that save would overwrite the
    // row just written.
    EXPECT_EQ(e->m_iidactiv, -1);
    // The name is still "Шестидневка", so the second press meets the row the first one wrote. The
    // refusal leaves the earlier key in G_Return.
    answers.expect("График работы с таким названием уже есть.");
    EXPECT_FALSE(e->saveAndContinue());
    EXPECT_EQ(e->G_Return, first);
    e->m_Name = "Шестидневка 2";
    EXPECT_TRUE(e->saveAndContinue());
    const int second = e->G_Return;
    EXPECT_GT(second, first);
    e->cancel();
    // Cancelling after a save keeps the last saved key; without any save it would be -1, as the
    // tariff copy test shows.
    EXPECT_EQ(e->G_Return, second);
    // Both rows have 4.5 although the hours were set once, before the first save.
    EXPECT_EQ(
        count("SELECT count(*) FROM RP_GrafRab WHERE Name LIKE 'Шестидневка%' AND D_SB = 4.5"), 2);
    EXPECT_TRUE(answers.finished());
}

TEST_F(FeeEditors, HolidaysAreKeptInTheYear2000) {
    auto e = open(Kind::Holiday, {});
    ASSERT_TRUE(e);
    // The proposed date keeps the current year; the year is changed to 2000 when the record is
    // saved.
    EXPECT_EQ(e->m_DateSt, QDate(2024, 3, 15));
    e->m_Name = "Женский день";
    e->m_DateSt = QDate(2027, 3, 8);
    // Money units are hundredths, so 700 is 7.00.
    e->m_Work = Money::fromUnits(700);
    EXPECT_TRUE(e->save());
    EXPECT_EQ(db->scalar(u"SELECT Date FROM RP_Prazd WHERE ID = ?", {e->G_Return})->text(),
              "2000-03-08");

    auto again = open(Kind::Holiday, {});
    again->m_Name = "Другой";
    // 2031-03-08 and the earlier 2027-03-08 both come down to 2000-03-08, so the second one
    // clashes.
    again->m_DateSt = QDate(2031, 3, 8);
    answers.expect("Праздник с такой датой уже есть.");
    EXPECT_FALSE(again->save());

    auto leap = open(Kind::Holiday, {});
    leap->m_Name = "Високосный";
    // The year 2000 was a leap year, so 29 February keeps its day when the year is replaced.
    leap->m_DateSt = QDate(2024, 2, 29);
    EXPECT_TRUE(leap->save());
    EXPECT_EQ(db->scalar(u"SELECT Date FROM RP_Prazd WHERE ID = ?", {leap->G_Return})->text(),
              "2000-02-29");

    // A copy of the last day of the year lands on the first day of the next, and is moved back
    // into the year 2000 when saved.
    auto copy = open(Kind::Holiday, {1, true});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->caption(), "Добавление копии праздника...");
    EXPECT_EQ(copy->m_Name, "Новый год");
    // The copy is in the table before any save, and m_iidactiv holds its key.
    EXPECT_EQ(db->scalar(u"SELECT Date FROM RP_Prazd WHERE ID = ?", {copy->m_iidactiv})->text(),
              "2001-01-01");
    EXPECT_TRUE(copy->save());
    EXPECT_EQ(db->scalar(u"SELECT Date FROM RP_Prazd WHERE ID = ?", {copy->G_Return})->text(),
              "2000-01-01");
    EXPECT_TRUE(answers.finished());
}

TEST_F(FeeEditors, TariffCopyIsProposedADayLaterAndGoesWhenLeft) {
    // The arguments are group 1, row 1 and the copy flag.
    auto copy = open(Kind::Tariff, {1, 1, true});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->caption(), "Добавление копии записи тарифа...");
    EXPECT_EQ(copy->saveCaption(), "Сохранить");
    // The seeded tariff starts on 2024-09-01, and the copy is moved one day on. With the same date
    // it would clash with its own source in the group.
    EXPECT_EQ(copy->m_DateSt, QDate(2024, 9, 2));
    EXPECT_EQ(copy->summa().toString(), "2500.50");
    // The type is held as an index and stored as a letter: these tests show 1 as 'д', 2 as 'ч' and
    // 3 as 'И'.
    EXPECT_EQ(copy->m_Tip, 1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Tarif WHERE ID_Grup = 1 AND Date = '2024-09-02' AND "
                    "Tip = 'д'"),
              1);
    // Cancelling deletes the row that opening the copy had inserted, which brings the table back
    // to one tariff.
    copy->cancel();
    EXPECT_EQ(count("SELECT count(*) FROM RP_Tarif"), 1);
    EXPECT_EQ(copy->G_Return, -1);

    // A window closed by its frame takes its copy along.
    {
        auto closed = open(Kind::Coefficient, {1, true});
        ASSERT_TRUE(closed);
        EXPECT_EQ(closed->m_Name, "Полная (копия)");
        // The second row is there while the editor lives. Leaving the block runs the destructor,
        // and the count after it shows that the unsaved copy went too.
        EXPECT_EQ(count("SELECT count(*) FROM RP_Lgot"), 2);
    }
    EXPECT_EQ(count("SELECT count(*) FROM RP_Lgot"), 1);

    // A saved copy stays.
    auto kept = open(Kind::Schedule, {1, true});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->m_Name, "Пятидневка (копия)");
    EXPECT_TRUE(kept->m_Prazd);
    EXPECT_TRUE(kept->save());
    // Saving a copy updates the row made on opening and inserts no other, so the returned key is
    // the one the editor held all along.
    EXPECT_EQ(kept->G_Return, kept->m_iidactiv);
    // Destroying the editor removes an unsaved copy, so this shows that a saved one is no longer
    // taken for such.
    kept.reset();
    EXPECT_EQ(count("SELECT count(*) FROM RP_GrafRab WHERE Name = 'Пятидневка (копия)' AND "
                    "D_PN = 10.5 AND Prazd = 1"),
              1);
}

TEST_F(FeeEditors, TariffsOfAGroup) {
    // Without a group the window does not open, and a row that is gone opens nothing either.
    EXPECT_FALSE(open(Kind::Tariff, {}));
    // A null group is treated like a missing one.
    EXPECT_FALSE(open(Kind::Tariff, {QVariant()}));
    EXPECT_FALSE(open(Kind::Tariff, {1, 99}));
    EXPECT_FALSE(open(Kind::Schedule, {99, true}));
    // The refused copy of row 99 must not leave a half-made row behind, since copies are inserted
    // on opening.
    EXPECT_EQ(count("SELECT count(*) FROM RP_GrafRab"), 1);

    // The same start date in another group.
    auto other = open(Kind::Tariff, {2});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->m_DateSt, QDate(2024, 3, 15));
    // Type and amount start out empty in a new tariff and both are required, so they are
    // highlighted from the beginning.
    EXPECT_TRUE(other->highlighted(Field::Tip));
    EXPECT_TRUE(other->highlighted(Field::Summa));
    other->m_Tip = 3;
    // One unit is 0.01, the smallest amount above zero, and it is accepted.
    other->setSumma(Money::fromUnits(1));
    other->m_DateSt = QDate(2024, 9, 1);
    EXPECT_TRUE(other->save());
    // The columns are joined to be compared in one go: group 2, type 'И' and amount 0.01 give
    // "2И0.01".
    EXPECT_EQ(
        db->scalar(u"SELECT ID_Grup || Tip || Summa FROM RP_Tarif WHERE ID = ?", {other->G_Return})
            ->text(),
        "2И0.01");

    // An empty start date is stored empty; a second one in the group clashes.
    auto empty = open(Kind::Tariff, {2});
    empty->m_Tip = 0;
    empty->setSumma(Money::fromWhole(10));
    // A null date is accepted and stored as an empty string. It then counts as a date like
    // another, which is why the second tariff without one is refused below.
    empty->m_DateSt = QDate();
    EXPECT_TRUE(empty->save());
    EXPECT_EQ(db->scalar(u"SELECT Date FROM RP_Tarif WHERE ID = ?", {empty->G_Return})->text(), "");
    auto second = open(Kind::Tariff, {2});
    second->m_Tip = 0;
    second->setSumma(Money::fromWhole(20));
    second->m_DateSt = QDate();
    answers.expect("Тариф с такой начальной датой уже есть.");
    EXPECT_FALSE(second->save());

    // Editing keeps the group.
    auto edit = open(Kind::Tariff, {3, 1});
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->caption(), "Редактирование записи тарифа...");
    edit->m_Tip = 2;
    EXPECT_TRUE(edit->save());
    // The editor was opened with group 3 for a row of group 1, and the row stays in group 1.
    EXPECT_EQ(db->scalar(u"SELECT ID_Grup || Tip FROM RP_Tarif WHERE ID = 1")->text(), "1ч");
    EXPECT_TRUE(answers.finished());
}

// A row deleted or changed at another workstation while its window was open: the save says so
// and writes nothing, the other workstation's row stays as it left it, and the window keeps
// what was typed. An edit and a copy alike: the copy is the window's own row from the moment
// it opens.
// A new tariff of a group another workstation deleted while the window was open would be a
// tariff of no group: refused, nothing written, the window keeping what was typed.
TEST_F(FeeEditors, ATariffOfAGroupDeletedMeanwhileIsNotWritten) {
    auto e = open(Kind::Tariff, {2});
    ASSERT_TRUE(e);
    // The group goes after Init has accepted it, so the check made on opening cannot catch this;
    // save has to look again.
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_Grup WHERE ID = 2"));
    e->m_Tip = 3;
    e->setSumma(Money::fromWhole(3000));
    // Runs while the message is on show. A message waits for the user, and a transaction still
    // open then would hold the database for as long as it stays unanswered.
    answers.onMessage = [this](const QString&) { EXPECT_FALSE(db->inTransaction()); };
    answers.expect("Группа удалена с другого рабочего места. Запись не произведена.");
    EXPECT_FALSE(e->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(e->G_Return, -1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Tarif WHERE ID_Grup = 2"), 0);
    EXPECT_EQ(e->summa(), Money::fromWhole(3000));
}

// Each round opens an editor, changes or deletes the row behind its back, types something and
// expects save to refuse. Two messages are told apart: one for a row that is gone, one for a row
// that no longer holds what the editor read.
TEST_F(FeeEditors, ARowDeletedOrChangedMeanwhileIsNotOverwritten) {
    const QString deleted = "Запись удалена с другого рабочего места. Запись не произведена.";
    const QString changed =
        "Запись изменена с другого рабочего места после того, как карточка была открыта. Запись "
        "не произведена: закройте карточку и откройте её снова.";
    struct Case {
        Kind kind;
        QVariantList args;
        QString table;
        // What the other workstation did to the row; empty: it deleted it.
        QString other;
    } cases[] = {
        {Kind::Schedule, {1}, "RP_GrafRab", ""},
        {Kind::Coefficient, {1}, "RP_Lgot", ""},
        {Kind::Holiday, {1}, "RP_Prazd", ""},
        {Kind::Tariff, {1, 1}, "RP_Tarif", ""},
        {Kind::Coefficient, {1, true}, "RP_Lgot", ""},
        {Kind::Schedule, {1}, "RP_GrafRab", "UPDATE RP_GrafRab SET D_SB = 5"},
        {Kind::Coefficient, {1}, "RP_Lgot", "UPDATE RP_Lgot SET Kof = 0.5"},
        {Kind::Holiday, {1}, "RP_Prazd", "UPDATE RP_Prazd SET Work = 4"},
        {Kind::Tariff, {1, 1}, "RP_Tarif", "UPDATE RP_Tarif SET Summa = 2600"},
        {Kind::Tariff, {1, 1, true}, "RP_Tarif", "UPDATE RP_Tarif SET Tip = 'м'"},
        {Kind::Schedule, {1, true}, "RP_GrafRab", "UPDATE RP_GrafRab SET Prazd = 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.table + " " + c.other).toStdString());
        // The round before has deleted or altered rows, so all four tables are filled anew and key
        // 1 exists again.
        ASSERT_TRUE(
            db->execScript(uR"(
            DELETE FROM RP_GrafRab; DELETE FROM RP_Lgot; DELETE FROM RP_Prazd; DELETE FROM RP_Tarif;
            INSERT INTO RP_GrafRab (ID, Name, Prazd, D_PN, D_SB) VALUES (1, 'Пятидневка', 1, 10.5, 0);
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Prazd (ID, Name, Date, Work) VALUES (1, 'Новый год', '2000-12-31', 0);
            INSERT INTO RP_Tarif (ID, ID_Grup, Date, Summa, Tip) VALUES
                (1, 1, '2024-09-01', 2500.50, 'д');
        )"));
        auto e = open(c.kind, c.args);
        ASSERT_TRUE(e);
        // These statements have no WHERE, so in the copy rounds they reach the row the editor made
        // for itself as well as its source.
        ASSERT_TRUE(
            db->exec(c.other.isEmpty() ? QStringLiteral("DELETE FROM %1").arg(c.table) : c.other));
        // Taken after the other workstation's change and before the save. It joins the key with
        // the columns the test types into, in key order, so that a row written, added or lost by
        // the refused save would alter the text.
        const QString before =
            db->scalar(QStringLiteral("SELECT group_concat(x, ';') FROM (SELECT quote(ID) || "
                                      "quote(%1) AS x FROM %2 ORDER BY ID)")
                           .arg(c.kind == Kind::Tariff ? "Summa || Tip" : "Name", c.table))
                ->text();
        // The typed values differ from the seeded ones and from those of the other workstation, so
        // a save that got through would show.
        if (c.kind == Kind::Tariff) {
            e->m_Tip = 3;
            e->setSumma(Money::fromWhole(3000));
        } else {
            e->m_Name = "Набрано";
        }
        answers.expect(c.other.isEmpty() ? deleted : changed);
        EXPECT_FALSE(e->save());
        EXPECT_EQ(e->G_Return, -1);
        EXPECT_EQ(e->G_iIDActivTable, -1);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(x, ';') FROM (SELECT quote(ID) "
                                            "|| quote(%1) AS x FROM %2 ORDER BY ID)")
                                 .arg(c.kind == Kind::Tariff ? "Summa || Tip" : "Name", c.table))
                      ->text(),
                  before);
        if (c.kind == Kind::Tariff) {
            EXPECT_EQ(e->m_Tip, 3);
            EXPECT_EQ(e->summa(), Money::fromWhole(3000));
        } else {
            EXPECT_EQ(e->m_Name, "Набрано");
        }
        EXPECT_TRUE(answers.finished());
    }

    // Saved once, the window measures its next save by its own write, not by its opening.
    auto e = open(Kind::Coefficient, {1});
    ASSERT_TRUE(e);
    e->m_Name = "Первая";
    ASSERT_TRUE(e->save());
    e->m_Name = "Вторая";
    EXPECT_TRUE(e->save());
    EXPECT_EQ(db->scalar(u"SELECT Name FROM RP_Lgot WHERE ID = 1")->text(), "Вторая");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
