/*
 * Drives the schedule editor form_ap_document without a window, and checks what it writes to
 * AP_Docum and to its lines in AP_Docum_Table. Arguments are parsed first, then the editor opens
 * on a new, stored or copied schedule; a test changes its header and ends with cmdSave or
 * cmdCancel. Results are read back by SQL, because the header in memory and the stored record can
 * differ. Statements run straight on the database while an editor is open play the part of another
 * workstation. Line kinds are numbered from 1 in the tables but from 0 in the header's arrays.
 */
#include "treasury/schedules/form_ap_document.h"

#include "changed_elsewhere.h"
#include "schedule_fixture.h"

#include <ostream>

// Being inline, this definition can be repeated in another test source linked into the same
// program.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

Money rub(double v) {
    return Money::fromDouble(v);
}

// Gives each test a register dated 1 March 2024 and records what the editor would show or print:
// the number of selection lists, and each printout as id/variant.
class ScheduleEditor : public test::ScheduleDatabase {
protected:
    void SetUp() override {
        ScheduleDatabase::SetUp();
        reg = reestr("1", QDate(2024, 3, 1));
    }
    // Parses the arguments, with 075 as the chapter code when none is given, and opens the editor.
    // The form is returned even when open refuses, so a test that needs it open has to check
    // opened first; the flag always tells of the latest call. The list callback answers with an
    // empty result, as if nothing had been chosen.
    std::unique_ptr<form_ap_document> editor(const QVariantList& args) {
        auto f = std::make_unique<form_ap_document>(
            *session, [this](std::int64_t id, const QString& variant) {
                printed.push_back(QString::number(id) + "/" + variant);
                return true;
            });
        opened =
            f->open(form_ap_document::arguments(args, "075"), {[this](grids::form_select_any2&) {
                                                                   ++listsShown;
                                                                   return grids::SelectAny2Result{};
                                                               },
                                                               {}});
        return f;
    }
    // Reads one whole-number column of a schedule. The column name goes into the SQL text because
    // a name cannot be bound as a parameter; the id is bound.
    std::int64_t stored(const char* field, std::int64_t id) {
        return count(QStringLiteral("SELECT %1 FROM AP_Docum WHERE ID = ?").arg(field).toUtf8(),
                     {id});
    }
    std::int64_t reg = 0;
    bool opened = false;
    int listsShown = 0;
    std::vector<QString> printed;
};

// A text in first place is the chapter code and shifts the rest by one; otherwise the default 075
// is used. Register and id are -1 when left out. The value after the print flag is read by its
// type: a boolean means copy, a text is the print variant. The variant comes out one lower than
// passed, "3" as "2" and "2" as "1", and is "1" when absent.
TEST(ScheduleArguments, WithOrWithoutTheChapterCode) {
    struct Case {
        QVariantList args;
        QString kodppp;
        std::int64_t reestr, id;
        bool print, copy;
        QString variant;
    } cases[] = {
        {{7}, "075", 7, -1, false, false, "1"},
        {{"901", 7}, "901", 7, -1, false, false, "1"},
        {{"901", 7, 3, false, true}, "901", 7, 3, false, true, "1"},
        {{7, 3, false, true}, "075", 7, 3, false, true, "1"},
        {{7, 3, true, "2"}, "075", 7, 3, true, false, "1"},
        {{7, 3, true, "3"}, "075", 7, 3, true, false, "2"},
        {{"x"}, "x", -1, -1, false, false, "1"},
    };
    for (const Case& c : cases) {
        const auto a = form_ap_document::arguments(c.args, "075");
        EXPECT_EQ(a.kodppp, c.kodppp);
        EXPECT_EQ(a.reestr, c.reestr);
        EXPECT_EQ(a.id, c.id);
        EXPECT_EQ(a.print, c.print);
        EXPECT_EQ(a.copy, c.copy);
        EXPECT_EQ(a.variant, c.variant);
    }
}

TEST_F(ScheduleEditor, ANewScheduleIsNumberedOverTheYearAndWrittenAtOnce) {
    // Three schedules to number against. The 12 counts though it lies in a different register, А7
    // is not a number, and the 40 belongs to the year before, so the new one becomes 13.
    schedule(reestr("2", QDate(2024, 1, 1), kOrg + 1), "12", QDate(2024, 2, 1));
    schedule(reg, "А7", QDate(2024, 2, 1));
    schedule(reg, "40", QDate(2023, 12, 31));
    auto f = editor({"901", qlonglong(reg)});
    ASSERT_TRUE(opened);
    EXPECT_EQ(f->caption(), "Создание:Расходного расписания...");
    EXPECT_EQ(f->header.NOM_RR, "13");
    EXPECT_EQ(f->m_kodppp, "901");
    EXPECT_EQ(listsShown, 1);
    EXPECT_TRUE(f->pending());
    // The record exists as soon as the editor opens, which gives the lines an id to hang on. The
    // editor itself remembers the real register for the save.
    EXPECT_EQ(stored("ID_Reestr", f->m_id_edit), -1) << "outside the register until saved";
    EXPECT_EQ(f->m_id_reestr, reg);
    EXPECT_EQ(f->header.DATE_UTV, QDate(2024, 3, 11));
    line(f->m_id_edit, 1, "901", 10);
    // Cancelling a new schedule has to delete both the record and the line added to it just above,
    // or they would remain outside any register.
    f->cmdCancel();
    f->close();
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum"), 3) << "the three of before";
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 0);

    EXPECT_FALSE(editor({"901", 0})->pending());
    EXPECT_FALSE(opened) << "no register, no editor";
    // With the print flag set, nothing opens: the id and the variant go straight to the print
    // callback, and "3" arrives there as "2".
    editor({qlonglong(reg), 5, true, "3"});
    EXPECT_FALSE(opened);
    EXPECT_EQ(printed, std::vector<QString>{"5/2"});
}

// Follows one schedule through switching a kind off, saving, switching it on and saving again. The
// lines stay in the table throughout, and just their Enable mark and the header sums change.
TEST_F(ScheduleEditor, AKindSwitchedOffStoresNothingAndComesBack) {
    const auto id = schedule(reg, "1", QDate(2024, 3, 5));
    line(id, 1, "901", 10);
    line(id, 1, "902", 5.55);
    line(id, 2, "901", 3);
    line(id, 3, "901", 7);
    auto f = editor({qlonglong(reg), qlonglong(id), false});
    ASSERT_TRUE(opened);
    // 10 and 5.55 make 15.55. The second year holds half of each line, 5.00 and 2.78, so 7.78, and
    // the third one kopeck a line.
    EXPECT_EQ(f->header.totals[0], (KindTotals{rub(15.55), rub(7.78), rub(0.02)}));
    EXPECT_EQ(f->header.totals[2], (KindTotals{rub(7), Money(), Money()}));
    f->header.enabled[2] = true;
    auto sum = f->m_update_sum();
    // All three kinds add up for the first year: 15.55 + 3 + 7 = 25.55. The second year is 7.78 +
    // 1.50 = 9.28, without the 3.50 that half of the financing line would add.
    EXPECT_EQ(sum.total, (KindTotals{rub(25.55), rub(9.28), rub(0.03)}))
        << "the plan years of financing never count";
    f->header.enabled[0] = false;
    sum = f->m_update_sum();
    EXPECT_EQ(sum.rows[0], KindTotals{});
    // Without the allocations 3 + 7 remain.
    EXPECT_EQ(sum.total[0], rub(10));
    ASSERT_TRUE(f->cmdSave());
    // The kind that is off loses its date and its sums in the record, while the limits keep their
    // 1.5 and financing is stored with zeros for the plan years.
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID = ? AND DATE_UTV_BA = '' AND "
                    "SUM_BA_1Y = 0 AND SUM_BA_2Y = 0 AND SUM_POF_1Y = 7 AND SUM_POF_2Y = 0 AND "
                    "SUM_POF_3Y = 0 AND SUM_LBO_2Y = 1.5",
                    {id}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE Tip = 1 AND NOT Enable"), 2);
    // The sum 15.55 comes back without retyping, since it is worked out again from the lines that
    // were kept. Their mark is set again as well, so all four count as enabled.
    f->header.enabled[0] = true;
    f->header.enteredOn[0] = QDate(2024, 3, 6);
    ASSERT_TRUE(f->cmdSave());
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID = ? AND DATE_UTV_BA = '2024-03-06' "
                    "AND SUM_BA_1Y = 15.55",
                    {id}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE Enable AND Year = 2024"), 4);

    // The year on the lines is taken from this date; without a date it is stored as 0 on all four.
    f->header.DATE_FORM_RR = QDate();
    ASSERT_TRUE(f->cmdSave());
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE Year = 0"), 4);
}

TEST_F(ScheduleEditor, FinancingCopiedIntoAllocationsByThePercentages) {
    // The percentage for the third year. None is stored for the second, which then takes the full
    // amount: 10.01 gives 10.01 and 5.01.
    ASSERT_TRUE(session->oorg.SetParamAdmins("AP_R2", "50", 0));
    const auto id = schedule(reg, "1", QDate(2024, 3, 5));
    line(id, 3, "901", 10.01);
    // An allocation already present. It has to be gone after the copy, because the question about
    // clearing is answered with yes.
    line(id, 1, "999", 1);
    auto f = editor({qlonglong(reg), qlonglong(id), false});
    test::ScriptedAnswers answers;
    // The questions come in pairs for each target table, first whether to clear it and then
    // whether to copy. The limits are refused on both, so copyInto names the allocations alone as
    // changed.
    answers.expect("Очистить таблицу \"Бюджетные ассигнования\" перед копированием ?",
                   ui::kAnswerYes);
    answers.expect(
        "Скопировать таблицу \"Предельные объёмы финансирования\" в \n\"Бюджетные "
        "ассигнования\" ?",
        ui::kAnswerYes);
    answers.expect("Очистить таблицу \"Лимиты бюджетных обязательств\"", ui::kAnswerNo);
    answers.expect("Скопировать таблицу \"Предельные объёмы финансирования\" в \n\"Лимиты",
                   ui::kAnswerNo);
    EXPECT_EQ(f->copyInto(LineKind::POF), std::vector<LineKind>{LineKind::BA});
    auto rows = db->query(u"SELECT KBK, SUM_1Y, SUM_2Y, SUM_3Y FROM AP_Docum_Table WHERE Tip = 1");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0][0].text(), "901");
    EXPECT_EQ((*rows)[0][2].money(), rub(10.01));
    EXPECT_EQ((*rows)[0][3].money(), rub(5.01)) << "half of 10.01, to the kopeck";
    // The header totals follow the copy at once, without reopening the editor.
    EXPECT_EQ(f->header.totals[0], (KindTotals{rub(10.01), rub(10.01), rub(5.01)}));
}

// Copying without clearing adds lines and does not merge equal codes: one limit line plus two
// rounds of two makes five, with 901 among them twice. Its second year is 5, half of 10 as in the
// source line, so between these two tables the plan years are carried over as they stand.
TEST_F(ScheduleEditor, AllocationsCopiedTwiceIntoLimitsWithoutClearing) {
    const auto id = schedule(reg, "1", QDate(2024, 3, 5));
    line(id, 1, "901", 10);
    line(id, 1, "902", 20);
    line(id, 2, "903", 1);
    auto f = editor({qlonglong(reg), qlonglong(id), false});
    test::ScriptedAnswers answers;
    for (int round = 0; round < 2; ++round) {
        answers.expect("Очистить таблицу \"Лимиты", ui::kAnswerNo);
        answers.expect("Скопировать таблицу \"Бюджетные ассигнования\" в \n\"Лимиты",
                       ui::kAnswerYes);
        answers.expect("Очистить таблицу Предельные", ui::kAnswerNo);
        answers.expect("Скопировать таблицу \"Бюджетные ассигнования\" в \n\"Предельные",
                       ui::kAnswerNo);
        f->copyInto(LineKind::BA);
    }
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE Tip = 2"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE Tip = 2 AND KBK = '901' AND "
                    "SUM_2Y = 5"),
              2);
}

TEST_F(ScheduleEditor, ACopyTakesTheHeaderOnly) {
    // Gives the source a posting, so that the test can see the copy start without one. Sharing the
    // link would tie two schedules to one document.
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", kOrg}, {"koddok", "24"}, {"numdok", "31"}}));
    const auto source = schedule(reg, "5", QDate(2024, 3, 5), db->lastInsertId());
    line(source, 1, "901", 10);
    {
        auto f = editor({qlonglong(reg), qlonglong(source), false, true});
        ASSERT_TRUE(opened);
        EXPECT_EQ(f->caption(), "Копирование:Расходного расписания...");
        // The copy is a record of its own with the number and date of the source. Lines, totals
        // and the posting stay behind, and no selection list is shown, unlike for a new schedule.
        EXPECT_NE(f->m_id_edit, source);
        EXPECT_EQ(f->header.NOM_RR, "5");
        EXPECT_EQ(f->header.DATE_FORM_RR, QDate(2024, 3, 5));
        EXPECT_EQ(f->m_ID_Doc_PP, -1);
        EXPECT_EQ(f->header.NOM_PP, "");
        EXPECT_EQ(f->header.totals[0], KindTotals{});
        EXPECT_EQ(listsShown, 0);
        f->cmdCancel();
    }
    // Cancelling takes away the copy; the source and its single line must survive.
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 1);
}

TEST_F(ScheduleEditor, ThePostingBoxFollowsItsDocument) {
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"c_org", kOrg}, {"koddok", "24"}, {"numdok", "р31"}, {"datdok", QDate(2024, 3, 7)}}));
    const auto doc = db->lastInsertId();
    const auto id = schedule(reg, "1", QDate(2024, 3, 5));
    {
        auto f = editor({qlonglong(reg), qlonglong(id), false});
        // Without a linked document the button offers to create one, and the editor shows its own
        // payment number.
        EXPECT_EQ(f->postingCaption(), "Создать проводку");
        EXPECT_TRUE(f->numberTicked);
        EXPECT_EQ(f->header.NOM_PP, "17");
        std::vector<QVariantList> calls;
        // The callback stands in for the posting window. It receives the type AP, the linked
        // document or -1 when there is none, and the schedule's id, and returns the id of the
        // document it made.
        f->cmdPosting([&](const QVariantList& args) -> std::optional<int> {
            calls.push_back(args);
            return int(doc);
        });
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], (QVariantList{"AP", -1, qlonglong(id)}));
        EXPECT_EQ(f->postingCaption(), "Обновить проводку");
        // Once linked, number and date are shown from the document and their ticks are cleared.
        EXPECT_EQ(f->header.NOM_PP, "р31");
        EXPECT_EQ(f->header.DATE_PP, QDate(2024, 3, 7));
        EXPECT_FALSE(f->numberTicked);
        EXPECT_FALSE(f->dateTicked);
        f->cmdCancel();
    }
    // The link is written to the record at the moment of posting and not at the save. The document
    // exists from then on, and losing the link would lead to a second posting.
    EXPECT_EQ(stored("ID_PP", id), doc) << "the link is kept though the editor was cancelled";

    {
        auto f = editor({qlonglong(reg), qlonglong(id), false});
        EXPECT_EQ(f->m_ID_Doc_PP, doc);
        std::vector<QVariantList> calls;
        f->cmdPosting([&](const QVariantList& args) -> std::optional<int> {
            calls.push_back(args);
            return int(doc);
        });
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], (QVariantList{"AP", qlonglong(doc), qlonglong(id)}))
            << "posted again, the document is rebuilt, not made a second time";
        ASSERT_TRUE(f->cmdSave());
    }
    // While a document is linked, the record's own payment number and date are saved empty, as the
    // document holds them.
    EXPECT_EQ(
        count("SELECT count(*) FROM AP_Docum WHERE ID = ? AND NOM_PP = '' AND DATE_PP = ''", {id}),
        1);
    // The stored link now points to nothing. The editor notices this when it opens, and the save
    // then writes -1 over the old id.
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {doc}));
    auto f = editor({qlonglong(reg), qlonglong(id), false});
    EXPECT_EQ(f->m_ID_Doc_PP, -1) << "a deleted posting drops the link";
    ASSERT_TRUE(f->cmdSave());
    EXPECT_EQ(stored("ID_PP", id), -1);
}

// Two workstations with the same schedule open: what one of them did to it meanwhile is not
// undone, nor reported as saved, by the other's save.
TEST_F(ScheduleEditor, ASaveAfterAnotherWorkstation) {
    const auto id = schedule(reg, "1", QDate(2024, 3, 5));
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"c_org", kOrg}, {"koddok", "24"}, {"numdok", "р31"}, {"datdok", QDate(2024, 3, 7)}}));
    const auto doc = db->lastInsertId();
    {
        auto ours = editor({qlonglong(reg), qlonglong(id), false});
        // Posted there after this editor opened.
        ASSERT_TRUE(db->exec(u"UPDATE AP_Docum SET ID_PP = ? WHERE ID = ?", {doc, id}));
        std::vector<QVariantList> calls;
        ours->cmdPosting([&](const QVariantList& args) -> std::optional<int> {
            calls.push_back(args);
            return int(doc);
        });
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], (QVariantList{"AP", qlonglong(doc), qlonglong(id)}))
            << "the posting made there is rebuilt, not made a second time";
        EXPECT_EQ(stored("ID_PP", id), doc);
        EXPECT_EQ(ours->postingCaption(), "Обновить проводку");
    }

    test::ScriptedAnswers answers;
    answers.expect("Расходное расписание не найдено: оно удалено на другом рабочем месте.");
    auto ours = editor({qlonglong(reg), qlonglong(id), false});
    // The record vanishes while the editor is open. The save must report that and return false,
    // and must not bring the schedule back by inserting it again.
    ASSERT_TRUE(db->exec(u"DELETE FROM AP_Docum WHERE ID = ?", {id}));
    EXPECT_FALSE(ours->cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum WHERE ID = ?", {id}), 0);
}

// What another workstation saved to the schedule while this editor had it open is not
// written over: the save is refused, the boxes keep what was typed, and the window's own
// saves one after another still go through.
TEST_F(ScheduleEditor, AHeaderChangedOnAnotherWorkstationWhileOpenIsNotWrittenOver) {
    const auto id = schedule(reg, "1", QDate(2024, 3, 5));
    auto f = editor({qlonglong(reg), qlonglong(id), false});
    ASSERT_TRUE(opened);
    // Changes a field that this editor does not touch itself. The save is refused even so, which
    // means the whole header is compared and not just the boxes that were edited.
    ASSERT_TRUE(db->exec(u"UPDATE AP_Docum SET NOTE_RR = 'там' WHERE ID = ?", {id}));
    f->header.NOM_RR = "2";
    {
        test::ScriptedAnswers answers;
        answers.expect(test::kChangedElsewhere);
        EXPECT_FALSE(f->cmdSave());
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_EQ(
        db->scalar(u"SELECT NOM_RR || '/' || NOTE_RR FROM AP_Docum WHERE ID = ?", {id})->text(),
        "1/там");
    EXPECT_EQ(f->header.NOM_RR, "2");

    test::ScriptedAnswers answers;
    // A fresh editor reads the changed note, so its save is accepted. The second save in a row
    // shows that the state compared against moves on with each save; held at the state of opening,
    // the editor would take its own first save for someone else's.
    auto again = editor({qlonglong(reg), qlonglong(id), false});
    again->header.NOM_RR = "2";
    ASSERT_TRUE(again->cmdSave());
    again->header.NOM_RR = "3";
    EXPECT_TRUE(again->cmdSave());
    EXPECT_EQ(
        db->scalar(u"SELECT NOM_RR || '/' || NOTE_RR FROM AP_Docum WHERE ID = ?", {id})->text(),
        "3/там");
    EXPECT_TRUE(answers.finished());
}

TEST_F(ScheduleEditor, TheHeadersReactions) {
    // Tip 1 marks the instructions, and tip 2 is there to be left out: its code finds no text and
    // does not appear in noteCodes. The blank after Срочно checks that the text is trimmed.
    ASSERT_TRUE(db->insert(u"sl_slovar", {{"tip", 1}, {"kod", "01"}, {"opis", "Срочно "}}));
    ASSERT_TRUE(db->insert(u"sl_slovar", {{"tip", 2}, {"kod", "02"}, {"opis", "Чужое"}}));
    ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "Школа"}, {"lnrs", "03456"}, {"tip", 5}}));
    const auto school = db->lastInsertId();
    auto f = editor({qlonglong(reg)});
    f->noteCodeChanged("01");
    EXPECT_EQ(f->header.NOTE_RR, "Срочно");
    f->noteCodeChanged("02");
    EXPECT_EQ(f->header.NOTE_RR, "") << "a code not among the instructions empties the text";
    EXPECT_EQ(f->noteCodes().size(), 1u);

    EXPECT_TRUE(f->participantChosen(school));
    EXPECT_EQ(f->header.LS_UBP, "03456");
    EXPECT_TRUE(f->header.RASP_SCH);
    // Typing an account clears the mark set by the chosen participant. Choosing the same
    // participant again then returns false, and the typed 02111 stays in place of 03456.
    f->accountChanged("02111");
    EXPECT_FALSE(f->header.RASP_SCH);
    EXPECT_FALSE(f->participantChosen(school));
    EXPECT_EQ(f->header.LS_UBP, "02111");

    // A new entry date goes to the kinds that already have one; the empty date in the middle has
    // to stay empty.
    f->header.enteredOn = {QDate(2024, 3, 1), QDate(), QDate(2024, 3, 2)};
    f->entryDateChanged(QDate(2024, 4, 1));
    EXPECT_EQ(f->header.enteredOn[0], QDate(2024, 4, 1));
    EXPECT_FALSE(f->header.enteredOn[1].isValid());
    EXPECT_EQ(f->header.enteredOn[2], QDate(2024, 4, 1));
}

}  // namespace
}  // namespace vorn::treasury
