/*
 * Tests of the attendance sheet form, driven through its methods against a real database with
 * every message box scripted in advance. A test opens the form through open(), picks a group so
 * that the lines are filled from its schedule, changes header or line figures and saves; the
 * result is then read back from RP_Posech and RP_PosechList. Messages have to be scripted before
 * the call that raises them, and each test ends by checking that the script was used up. The
 * database, the answers and the record of opened forms come from the fixture, and the callbacks
 * given to the form lead back into it.
 */
#include "parentalfees/attendance/form_rod_plata_posech2.h"

#include "group_month_fixture.h"

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

// The callbacks made in open() capture this, so a form has to be destroyed before its fixture. The
// tests keep theirs in local unique_ptrs, which go at the end of the test body.
class Sheets : public test::GroupMonthFixture {
protected:
    // No arguments give a new sheet for the month of the working date; a key as the first argument
    // opens that stored sheet. An invalid date, the default, stands for the fixture's workDate.
    // The result is null when Init refuses, so callers check it before use.
    std::unique_ptr<form_rod_plata_posech2> open(const QVariantList& args = {},
                                                 QDate working = {}) {
        auto f = std::make_unique<form_rod_plata_posech2>(
            *db, answers, org, 5, working.isValid() ? working : workDate,
            [this](const QString& form, const QVariantList& a) { return openForm(form, a); },
            [this](form_rod_plata_edit_grup& chooser) {
                // Read when the chooser comes up, not when the form is built, so a test can put in
                // another script between two calls of editChildren().
                if (inChooser) {
                    inChooser(chooser);
                }
            });
        if (!f->Init(args)) {
            return nullptr;
        }
        return f;
    }
    // One text per line, "name#child days hours". The child's key is needed because two children
    // share the name Иванов Пётр Ильич and could not be told apart otherwise.
    static QStringList lines(const form_rod_plata_posech2& f) {
        QStringList out;
        for (const auto& l : f.lines()) {
            out << QStringLiteral("%1#%2 %3 %4")
                       .arg(l.name)
                       .arg(l.child)
                       .arg(l.days)
                       .arg(l.hours.toString());
        }
        return out;
    }
};

TEST_F(Sheets, TheMonthsDaysAndHoursOfTheSchedule) {
    struct Case {
        const char* what;
        const char* schedule;  // the update of schedule 1
        const char* holidays;  // the holidays stored, any year
        // A worked Saturday adds its hours but no day: 23 days at 10 hours and 6 hours more give
        // 23 and 236.00. A day off takes away both, 22 and 220.00.
        int days;
        // July 2024 has 23 days from Monday to Friday, so 10 hours a day make 230.00. With 8 hours
        // they make 184, and the Thursday cut to 7 leaves 183.00.
        const char* hours;
    } cases[] = {
        {"Monday to Friday", "", "", 23, "230.00"},
        {"a Wednesday off", "", "('2000-07-10', 0)", 22, "220.00"},
        {"a Saturday worked", "", "('1999-07-06', 6)", 23, "236.00"},
        {"a short Thursday", "D_PN = 8, D_VT = 8, D_SR = 8, D_CHT = 8, D_PT = 8",
         "('2000-07-11', 7)", 23, "183.00"},
        {"holidays not counted", "Prazd = 0", "('2000-07-10', 0), ('2000-07-06', 6)", 23, "230.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one database, so the holidays and the schedule are put back first;
        // otherwise the 8-hour days of one case would carry over into the next.
        ASSERT_TRUE(db->execScript(
            u"DELETE FROM RP_Prazd; UPDATE RP_GrafRab SET Prazd = 1, D_PN = 10, D_VT = 10, "
            u"D_SR = 10, D_CHT = 10, D_PT = 10;"));
        // SET or VALUES with nothing after it is no valid SQL, so a case that leaves a text out
        // skips the statement.
        if (*c.schedule) {
            ASSERT_TRUE(db->exec(QStringLiteral("UPDATE RP_GrafRab SET %1").arg(c.schedule)));
        }
        if (*c.holidays) {
            ASSERT_TRUE(db->exec(
                QStringLiteral("INSERT INTO RP_Prazd (Date, Work) VALUES %1").arg(c.holidays)));
        }
        // A new form for each case, with the group chosen after the tables are changed, so that
        // the figures are worked out from this case's schedule and holidays.
        auto f = open();
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->chooseGroup(1));
        EXPECT_EQ(f->days(), c.days);
        EXPECT_EQ(f->hours()->toString(), c.hours);
        // Every child of the month gets them, the one registered on the 20th too.
        ASSERT_EQ(f->lines().size(), 3u);
        EXPECT_EQ(f->lines()[2].days, c.days);
        EXPECT_EQ(f->lines()[2].hours.toString(), c.hours);
    }
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, ANewSheetIsSavedWithItsLines) {
    auto f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title(), "Табель посещения за июль :");
    EXPECT_EQ(f->state(), form_rod_plata_posech2::State::New);
    // Hidden Пчёлка and the other organisation's group are not offered.
    QStringList groups;
    for (const auto& g : f->groups()) {
        groups << g.name;
    }
    EXPECT_EQ(groups, QStringList({"Без графика", "Ромашка", "Солнышко"}));
    ASSERT_TRUE(f->chooseGroup(1));
    EXPECT_EQ(lines(*f),
              QStringList({"Иванов Пётр Ильич#1 23 230.00", "Иванов Пётр Ильич#3 23 230.00",
                           "Петрова Анна Олеговна#2 23 230.00"}));
    // Line setters take an index into lines(), not a child's key: index 1 is child 3 and index 2
    // is child 2, as the stored rows below confirm.
    EXPECT_TRUE(f->setLineDays(0, 20));
    // Units are hundredths: 19950 is 199.50 hours, and the column gives it back as 199.5.
    EXPECT_TRUE(f->setLineHours(1, Money::fromUnits(19950)));
    // A negative figure and an index past the three lines are turned down by the return value
    // alone; no message is scripted for them.
    EXPECT_FALSE(f->setLineDays(0, -1));
    EXPECT_FALSE(f->setLineDays(5, 1));
    // A child attends no more days than July has, nor more than 24 hours a day of them.
    answers.expect("Дней в этом месяце: 31. Количество дней 40 не принято.");
    EXPECT_FALSE(f->setLineDays(1, 40));
    answers.expect(
        "Часов в этом месяце не больше 744.00 (по 24 на каждый день). Количество "
        "часов 800.00 не принято.");
    EXPECT_FALSE(f->setLineHours(2, Money::fromWhole(800)));
    EXPECT_EQ(answers.shown().back().caption, "Предупреждение:");
    EXPECT_TRUE(f->setLineDays(2, 31));
    ASSERT_TRUE(f->save());
    const auto key = db->scalar(u"SELECT ID FROM RP_Posech WHERE ID_Grup = 1")->integer();
    EXPECT_EQ(f->G_Return, key);
    EXPECT_EQ(f->G_iIDActivTable, key);
    EXPECT_EQ(rows(u"SELECT Date, DateOtr FROM RP_Posech"), QStringList({"2024-07-01|"}));
    // Ordered by ID, the rows come back as they were inserted, which is the order of the form's
    // lines. The refused 40 days and 800 hours left nothing behind: child 3 still has 23 days and
    // child 2 has 230 hours.
    EXPECT_EQ(rows(u"SELECT ID_Dety, Day, Clock FROM RP_PosechList ORDER BY ID"),
              QStringList({"1|20|230", "3|23|199.5", "2|31|230"}));

    // Opened again: the stored lines in their order, the schedule's figures in the header.
    auto again = open({QVariant::fromValue(key)});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->state(), form_rod_plata_posech2::State::Editing);
    EXPECT_EQ(lines(*again),
              QStringList({"Иванов Пётр Ильич#1 20 230.00", "Иванов Пётр Ильич#3 23 199.50",
                           "Петрова Анна Олеговна#2 31 230.00"}));
    EXPECT_EQ(again->days(), 23);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, ACellTypedIsTakenWholeOrRefusedSaid) {
    auto f = open();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->chooseGroup(1));
    // Blanks around the figure are ignored and a comma serves as the decimal sign, so "199,5" is
    // read as 199.50.
    EXPECT_TRUE(f->typeLineCell(0, CellFigure::Days, " 20 "));
    EXPECT_TRUE(f->typeLineCell(1, CellFigure::Hours, "199,5"));
    // Refused, said, and the line keeps its figure: no rounding, no 0 for a lone comma.
    const struct {
        const char* typed;
        // A part of the message is enough for answers.expect(), so only the words that tell one
        // refusal from another are given.
        const char* said;
    } refused[] = {{"199,555", "после запятой больше 2"},
                   {",", "не число"},
                   {"", "Введите количество часов."},
                   {"-5", "не меньше нуля"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        answers.expect(QString::fromUtf8(r.said));
        EXPECT_FALSE(f->typeLineCell(1, CellFigure::Hours, QString::fromUtf8(r.typed)));
        EXPECT_EQ(f->lines()[1].hours.toString(), "199.50");
        // After a refusal the focus is on the list, where the figure can be typed again.
        EXPECT_EQ(f->focus(), form_rod_plata_posech2::Field::List);
    }
    answers.expect("целое число");
    // The same kind of text is judged by its column: a fraction is fine for hours but not for
    // days.
    EXPECT_FALSE(f->typeLineCell(0, CellFigure::Days, "20,5"));
    EXPECT_EQ(answers.shown().back().caption, "Предупреждение:");
    EXPECT_EQ(f->lines()[0].days, 20);
    ASSERT_TRUE(f->save());
    EXPECT_EQ(rows(u"SELECT ID_Dety, Day, Clock FROM RP_PosechList ORDER BY ID"),
              QStringList({"1|20|230", "3|23|199.5", "2|23|230"}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, TheHeaderFieldsKeepTheirLimitsAndAskBeforeFillingTheLines) {
    auto f = open({}, QDate(2024, 6, 10));  // June: 30 days
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->chooseGroup(1));
    // The lines follow the month of the working date, so June gives other children than July. Its
    // 20 weekdays at 10 hours make the 200.00 seen in the lines below.
    EXPECT_EQ(f->lines().size(), 3u);  // Петрова comes in July, Сидоров leaves on the 30th
    // Past the month's days and hours the field keeps the month's own, and says so.
    answers.expect("Дней в этом месяце: 30. Введённое количество дней 40 уменьшено до 30.");
    // Unlike a line setter, which refuses a figure that is too big and keeps the old one, the
    // header field lowers it to the limit: 40 becomes 30, and 800 hours become 30 × 24 = 720.00.
    f->typeDays(40);
    EXPECT_EQ(f->days(), 30);
    EXPECT_EQ(answers.shown().back().caption, "Предупреждение:");
    answers.expect(
        "Часов в этом месяце не больше 720.00 (по 24 на каждый день). Введённое количество "
        "часов 800.00 уменьшено до 720.00.");
    f->typeHours(Money::fromWhole(800));
    EXPECT_EQ(f->hours(), Money::fromWhole(720));
    f->typeDays(30);  // the limit itself is taken without a word
    f->typeHours(Money::fromWhole(720));
    answers.expect("Занести данное количество дней всем детям ?", ui::kAnswerYes);
    // Typing changes only the header; the lines are touched when the field is left and the
    // question is answered with yes. Here the days go to every line as 30, while the no to the
    // hours leaves 200.00 in the lines and 720.00 in the header.
    f->leaveDays();
    answers.expect("Занести данное количество часов всем детям ?", ui::kAnswerNo);
    f->leaveHours();
    f->leaveDays();  // nothing typed since: not asked again
    EXPECT_EQ(lines(*f),
              QStringList({"Иванов Пётр Ильич#1 30 200.00", "Иванов Пётр Ильич#3 30 200.00",
                           "Сидоров Олег Ильич#4 30 200.00"}));
    // Index 2 is the question about the days, coming after the two limit warnings. It is asked
    // with the second answer as the default one, since a yes overwrites the figure of every line.
    EXPECT_EQ(answers.shown()[2].caption, "Предупреждение...");
    EXPECT_EQ(answers.shown()[2].flags & ui::kDefault2, ui::kDefault2);

    // Emptied fields are lacking and refuse the save.
    f->typeDays(std::nullopt);
    EXPECT_TRUE(f->highlighted(form_rod_plata_posech2::Field::Days));
    answers.expect("Введите количество дней в месяце");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->focus(), form_rod_plata_posech2::Field::Days);
    // The days have to be filled in again first: save() checks them before the hours and would
    // stop there. The field is not left, so no question about the lines comes up.
    f->typeDays(3);
    f->typeHours(std::nullopt);
    answers.expect("Введите количество часов в месяце");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count(u"RP_Posech"), 0);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, OneSheetPerGroupAndMonth) {
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Posech (ID, ID_Grup, Date) VALUES (7, 4, '2024-07-01')"));
    auto f = open();
    ASSERT_TRUE(f);
    for (const auto& g : f->groups()) {
        EXPECT_NE(g.key, 4);  // not offered
    }
    // Picked all the same (the list was read before): refused, the box emptied.
    answers.expect("У выбранной группы в этом месяце уже есть табель посещения.");
    // True here does not mean that the group was taken, only that the form stays open; the outcome
    // is in group(). False is kept for the case where the form closes, as with a group that has no
    // schedule.
    EXPECT_TRUE(f->chooseGroup(4));
    EXPECT_EQ(f->group(), std::nullopt);
    EXPECT_EQ(answers.shown().back().caption, "Ошибка:");
    EXPECT_TRUE(answers.shown().back().text.contains("\nВыберите другую группу."));

    // Another workstation saves group 1's sheet while this one fills it.
    ASSERT_TRUE(f->chooseGroup(1));
    // Written after the group was chosen, so the check made at that choice could not see it.
    // save() has to look again, or the group would end up with two sheets for July.
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Posech (ID_Grup, Date) VALUES (1, '2024-07-01')"));
    answers.expect("У выбранной группы в этом месяце уже есть табель посещения.");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->group(), std::nullopt);
    answers.expect("Выберите группу");
    // The refusal before emptied the group box, so a second attempt stops at the missing group and
    // does not reach the table.
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count(u"RP_PosechList"), 0);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, ThePreviousGroupIsSavedWhenAnotherIsChosen) {
    auto f = open();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->chooseGroup(1));
    answers.expect("Сохранить данные предыдущей группы.", ui::kAnswerYes);
    ASSERT_TRUE(f->chooseGroup(4));
    EXPECT_EQ(f->group(), 4);
    EXPECT_TRUE(f->lines().empty());  // Ромашка has no children
    EXPECT_EQ(rows(u"SELECT ID_Grup FROM RP_Posech"), QStringList({"1"}));
    EXPECT_EQ(count(u"RP_PosechList"), 3);
    // The new sheet stays new: the second group gets a sheet of its own.
    ASSERT_TRUE(f->save());
    EXPECT_EQ(rows(u"SELECT ID_Grup FROM RP_Posech ORDER BY ID"), QStringList({"1", "4"}));

    // A failed save of the previous group keeps it chosen.
    auto g = open();
    ASSERT_TRUE(g);
    // The sheets are deleted after g read its list, in which groups 1 and 4 were left out. The
    // choice is still accepted, because it is checked against RP_Posech at that moment and not
    // against the list.
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_Posech"));
    ASSERT_TRUE(g->chooseGroup(4));
    // With the days empty, the save that comes before the change of group is bound to fail.
    g->typeDays(std::nullopt);
    answers.expect("Сохранить данные предыдущей группы.", ui::kAnswerYes);
    answers.expect("Введите количество дней в месяце");
    // Two messages in a row: the yes starts the save, and the save then asks for the days. The
    // change of group is dropped, so the figures not yet saved stay on the screen.
    ASSERT_TRUE(g->chooseGroup(1));
    EXPECT_EQ(g->group(), 4);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, AGroupWithoutScheduleClosesTheForm) {
    auto f = open();
    ASSERT_TRUE(f);
    answers.expect("У выбранной группы отсутствует график работы.");
    EXPECT_FALSE(f->chooseGroup(2));
    EXPECT_TRUE(f->closing());
    EXPECT_EQ(answers.shown().back().caption, "Ошибка:");
    // A stored sheet of such a group does not open.
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Posech (ID, ID_Grup, Date) VALUES (8, 2, '2024-07-01')"));
    answers.expect("У выбранной группы отсутствует график работы.");
    // Init fails in both cases and open() gives null. The message belongs to sheet 8 only; for a
    // key that is not in the table nothing is said.
    EXPECT_FALSE(open({8}));
    EXPECT_FALSE(open({99}));  // gone
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, AUsedSheetCannotBeChanged) {
    ASSERT_TRUE(db->execScript(
        u"INSERT INTO RP_Posech (ID, ID_Grup, Date, DateOtr) VALUES (5, 1, '2024-07-01', "
        u"'2024-07-20'); INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day, Clock) VALUES "
        u"(5, 1, 4, 40);"));
    auto f = open({5, true});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->used());
    EXPECT_EQ(f->title(), "Табель посещения за июль ( проведён ) :");
    EXPECT_EQ(f->cancelCaption(), "Закрыть");
    // From here on each way of changing the sheet is tried in turn. None has any effect and none
    // raises a message, so nothing is scripted for them.
    f->typeDays(1);
    f->leaveDays();
    EXPECT_FALSE(f->setLineDays(0, 9));
    EXPECT_FALSE(f->setLineHours(0, Money::fromWhole(1)));
    f->editChildren();
    // Both return true although they do nothing, since true only says that the form need not
    // close. The empty list of opened forms below shows that addGroup() stopped before opening the
    // group form.
    EXPECT_TRUE(f->chooseGroup(4));
    EXPECT_TRUE(f->addGroup());
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->group(), 1);
    // The header shows the schedule's 23 days, whereas the line keeps the stored 4.
    EXPECT_EQ(f->days(), 23);
    EXPECT_EQ(lines(*f), QStringList({"Иванов Пётр Ильич#1 4 40.00"}));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(rows(u"SELECT ID_Grup, DateOtr FROM RP_Posech"), QStringList({"1|2024-07-20"}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, TheChildrenAreEditedThroughTheChooser) {
    auto f = open();
    ASSERT_TRUE(f);
    answers.expect("Выберите группу");
    f->editChildren();
    EXPECT_EQ(f->focus(), form_rod_plata_posech2::Field::Group);
    ASSERT_TRUE(f->chooseGroup(1));
    // Typed but not left, so the lines stay at 23 and 230.00. The header now differs from them,
    // which lets the checks below tell a kept line from a new one.
    f->typeDays(5);
    f->typeHours(Money::fromWhole(50));
    QStringList shownLeft;
    inChooser = [&](form_rod_plata_edit_grup& c) {
        // The left side lists the children who are not in the sheet. It is empty at first because
        // choosing the group had put all of them in.
        shownLeft = texts(c.left());
        c.removeAll();  // both Ивановы and Петрова go
        // The child registered on the 20th is not offered for the month; the two Ивановы
        // are two entries.
        c.add(1);  // Иванов #3
        EXPECT_TRUE(c.commit());
    };
    f->editChildren();
    EXPECT_TRUE(shownLeft.isEmpty());
    // Child 3 was taken out and put back before commit(), so the line is kept with its 23 and
    // 230.00 and does not get the header's 5 and 50.00.
    EXPECT_EQ(lines(*f), QStringList({"Иванов Пётр Ильич#3 23 230.00"}));

    // Moved in again: a new line with the header's days and hours.
    inChooser = [&](form_rod_plata_edit_grup& c) {
        shownLeft = texts(c.left());
        c.addAll();
        EXPECT_TRUE(c.commit());
    };
    f->editChildren();
    // Only child 1 is offered. Петрова was taken out as well, but she registered on the 20th and
    // so cannot be brought back through the chooser.
    EXPECT_EQ(shownLeft, QStringList({"Иванов Пётр Ильич#1"}));
    // Child 1 was out of the sheet after the first commit, so this is a new line: it goes to the
    // end and takes 5 and 50.00 from the header.
    EXPECT_EQ(lines(*f),
              QStringList({"Иванов Пётр Ильич#3 23 230.00", "Иванов Пётр Ильич#1 5 50.00"}));

    // Everything out: no lines.
    inChooser = [](form_rod_plata_edit_grup& c) {
        c.removeAll();
        EXPECT_TRUE(c.commit());
    };
    f->editChildren();
    EXPECT_TRUE(f->lines().empty());
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, TheAddGroupButtonChoosesTheNewGroup) {
    auto f = open();
    ASSERT_TRUE(f);
    // True again without a group: the group form was opened but brought no new key, so the choice
    // stays empty.
    EXPECT_TRUE(f->addGroup());  // nothing saved there
    EXPECT_EQ(f->group(), std::nullopt);
    addsGroup = true;
    ASSERT_TRUE(f->addGroup());
    EXPECT_EQ(opened, QStringList({"form_rod_plata_grup", "form_rod_plata_grup"}));
    EXPECT_EQ(f->group(), 9);  // hidden, offered as the new group
    EXPECT_EQ(f->groups().back().name, "Солнышко");
    EXPECT_EQ(f->days(), 23);
    // The new group's key must not be passed on as the result of this form; G_Return stays -1
    // until a sheet is saved.
    EXPECT_EQ(f->G_Return, -1);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, AFailedWriteLeavesNothing) {
    auto f = open();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->chooseGroup(1));
    // The trigger lets the row in RP_Posech through and fails on the first line, so the save
    // breaks off halfway. The count of 0 then shows that the sheet's own row is undone together
    // with its lines.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON RP_PosechList BEGIN "
                 u"SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(f->save());
    EXPECT_EQ(count(u"RP_Posech"), 0);
    EXPECT_EQ(f->G_Return, -1);

    // An edited sheet keeps its lines.
    ASSERT_TRUE(db->execScript(
        u"DROP TRIGGER refuse; INSERT INTO RP_Posech (ID, ID_Grup, Date) VALUES (5, 1, "
        u"'2024-07-01'); INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day, Clock) VALUES "
        u"(5, 1, 4, 40); CREATE TEMP TRIGGER refuse BEFORE INSERT ON RP_PosechList BEGIN "
        u"SELECT RAISE(ABORT, 'refused'); END;"));
    auto g = open({5});
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->setLineDays(0, 9));
    EXPECT_FALSE(g->save());
    EXPECT_EQ(rows(u"SELECT ID_Grup FROM RP_Posech"), QStringList({"1"}));
    // The old line is back with its 4 days, neither lost nor changed to 9: a failed save of a
    // stored sheet undoes all that it had done.
    EXPECT_EQ(rows(u"SELECT ID_Dety, Day FROM RP_PosechList"), QStringList({"1|4"}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Sheets, ASheetUsedOrDeletedElsewhereIsNotWrittenOver) {
    ASSERT_TRUE(db->execScript(
        u"INSERT INTO RP_Posech (ID, ID_Grup, Date, DateOtr) VALUES (5, 1, '2024-07-01', ''); "
        u"INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day, Clock) VALUES (5, 1, 4, 40);"));
    auto f = open({5});
    ASSERT_TRUE(f);
    ASSERT_FALSE(f->used());
    EXPECT_TRUE(f->setLineDays(0, 9));
    // Meanwhile another workstation saves the month's accrual from the sheet.
    ASSERT_TRUE(db->exec(u"UPDATE RP_Posech SET DateOtr = '2024-07-20' WHERE ID = 5"));
    answers.expect(
        "По этому табелю посещаемости уже произведены начисления на другом рабочем "
        "месте. Изменения не сохранены.");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(answers.shown().back().caption, "Ошибка:");
    EXPECT_EQ(rows(u"SELECT DateOtr FROM RP_Posech"), QStringList({"2024-07-20"}));
    EXPECT_EQ(rows(u"SELECT ID_Dety, Day FROM RP_PosechList"), QStringList({"1|4"}));
    EXPECT_EQ(f->G_Return, -1);

    // Deleted meanwhile: no lines are written under a sheet that is gone.
    ASSERT_TRUE(db->exec(u"UPDATE RP_Posech SET DateOtr = '' WHERE ID = 5"));
    auto g = open({5});
    ASSERT_TRUE(g);
    ASSERT_TRUE(db->execScript(u"DELETE FROM RP_PosechList; DELETE FROM RP_Posech;"));
    answers.expect("Этот табель посещаемости уже удалён. Изменения не сохранены.");
    // The refusal has to come before any insert; otherwise RP_PosechList would hold lines whose
    // sheet no longer exists.
    EXPECT_FALSE(g->save());
    EXPECT_EQ(count(u"RP_Posech"), 0);
    EXPECT_EQ(count(u"RP_PosechList"), 0);
    EXPECT_TRUE(answers.finished());
}

}  // namespace
