/*
 * Drives the editor of one schedule line without a window: the tests set its public fields, call
 * the methods that take typed values, and read back the fields, the stored rows or the kept
 * settings. The fixture makes one schedule before a test starts, and editor() turns an argument
 * list into an opened form. A message the form should show is queued in ScriptedAnswers before the
 * call that raises it. Percentages and the remembered code live in the session's settings, so what
 * one form leaves there is seen by the next one opened in the same test.
 */
#include "treasury/schedules/form_ap_document_table.h"

#include "changed_elsewhere.h"
#include "schedule_fixture.h"

#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it stands in the global
// namespace beside QString; with it a failed comparison shows the text itself in quotes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

Money rub(double v) {
    return Money::fromDouble(v);
}

class LineEditor : public test::ScheduleDatabase {
protected:
    // The register row is made first because schedule() takes its id; doc is then the schedule
    // that the tests open their lines under.
    void SetUp() override {
        ScheduleDatabase::SetUp();
        doc = schedule(reestr("1", QDate(2024, 3, 1)), "1", QDate(2024, 3, 5));
    }
    // Refused arguments are recorded as a failure and the form comes back unopened but not null.
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    std::unique_ptr<form_ap_document_table> editor(const QVariantList& args) {
        auto f = std::make_unique<form_ap_document_table>(*session);
        const auto a = form_ap_document_table::arguments(args);
        EXPECT_TRUE(a);
        if (a) {
            f->open(*a);
        }
        return f;
    }
    // "?" is the default handed to the lookup, so a test that reads "?" back knows that nothing is
    // stored under the key for that organisation.
    QString parameter(const char* key, int org) {
        return session->oorg.GetParamAdmins(QString::fromUtf8(key), "?", org);
    }
    std::int64_t doc = 0;
};

TEST(LineArguments, RefusedUnlessKindAndScheduleAreNumbersAndTheTypeText) {
    // The three refusals differ in one thing at a time: the kind given as text, the type given as
    // a number, and the schedule left out.
    EXPECT_FALSE(form_ap_document_table::arguments({"901", "1", "10", 5}));
    EXPECT_FALSE(form_ap_document_table::arguments({"901", 1, 10, 5}));
    EXPECT_FALSE(form_ap_document_table::arguments({"901", 1, "10"}));
    // The positions are code, kind, type, schedule, line and copy flag; here 7 is the line and the
    // last value asks for a copy.
    const auto a = form_ap_document_table::arguments({"901", 2, "31", 5, 7, true});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->tip, 2);
    EXPECT_EQ(a->typeKbk, "31");
    EXPECT_EQ(a->line, 7);
    EXPECT_TRUE(a->copy);
}

TEST_F(LineEditor, SumsAndPercentagesFollowEachOther) {
    auto f = editor({"901", 1, "10", qlonglong(doc)});
    EXPECT_EQ(f->caption(), "Создание:Строчки таблицы ...");
    EXPECT_EQ(f->coefficients, (std::array<Money, 2>{rub(100), rub(100)}));
    // Both percentages stand at 100, so the sum typed for the first year is repeated unchanged in
    // the two plan years.
    f->sumTyped(rub(333.33));
    EXPECT_EQ(f->sums, (std::array<Money, 3>{rub(333.33), rub(333.33), rub(333.33)}));
    // 50 % of 333.33 is 166.665, which rounds up to 166.67. Index 2 is the second plan year, while
    // its percentage sits at index 1 of coefficients.
    f->coefficientTyped(2, rub(50));
    EXPECT_EQ(f->sums[2], rub(166.67)) << "half of 333.33, to the kopeck";
    // The other direction: 111.11 of 333.33 is 33.333... %, kept to two places as 33.33.
    f->planSumTyped(1, rub(111.11));
    EXPECT_EQ(f->coefficients[0], rub(33.33));
    // With a first sum of zero there is nothing to divide by, so a plan sum of 5 must give a
    // percentage of zero.
    f->sumTyped(Money());
    f->planSumTyped(1, rub(5));
    EXPECT_EQ(f->coefficients[0], Money()) << "no share of nothing";
}

TEST_F(LineEditor, ABoxLeftAsItWasLeavesTheStoredSumsAlone) {
    // 0.01 of 300.00 shows as 0.00 %: the sums made again from the rounded percentage lost it.
    const auto stored = line(doc, 1, "90107010000000000111226", 300);
    auto f = editor({"901", 1, "10", qlonglong(doc), qlonglong(stored)});
    const std::array<Money, 3> sums{rub(300), rub(150), rub(0.01)};
    ASSERT_EQ(f->sums, sums);
    EXPECT_EQ(f->coefficients, (std::array<Money, 2>{rub(50), Money()}));
    // Each call hands a box the value it already shows, as happens when the focus passes through
    // it. Taking 0.00 % of 300.00 again would turn the stored 0.01 into zero.
    f->sumTyped(f->sums[0]);
    f->planSumTyped(2, f->sums[2]);
    f->coefficientTyped(2, f->coefficients[1]);
    EXPECT_EQ(f->sums, sums);
    f->cmdCancel();
    EXPECT_EQ(parameter("AP_R2", 0), "?") << "no percentage kept from a line merely looked at";
}

TEST_F(LineEditor, ALineOfSumZeroMerelyOpenedLeavesThePercentagesAlone) {
    // The percentages are kept under organisation 0, apart from the remembered code's switch,
    // which is kept under kOrg.
    ASSERT_TRUE(session->oorg.SetParamAdmins("AP_R1", "80.00", 0));
    const auto zero = line(doc, 1, "90107010000000000111226", 0);
    {
        auto f = editor({"901", 1, "10", qlonglong(doc), qlonglong(zero)});
        EXPECT_EQ(f->caption(), "Редактирование:Строчки таблицы ...");
        EXPECT_EQ(f->coefficients, (std::array<Money, 2>{Money(), Money()}));
        // A line of sum zero shows 0 % in both boxes; if cancelling kept those, the stored 80.00
        // would be lost for the next new line.
        f->cmdCancel();
    }
    EXPECT_EQ(parameter("AP_R1", 0), "80.00");
    EXPECT_EQ(session->pub.G_Return, -1);
    {
        // A new line starts from the stored percentages: 80 % of 10 is 8. Neither save nor cancel
        // is called in this block, yet 25.50 is expected in the settings once the form has gone
        // out of scope.
        auto f = editor({"901", 1, "10", qlonglong(doc)});
        f->sumTyped(rub(10));
        EXPECT_EQ(f->sums[1], rub(8));
        f->coefficientTyped(2, rub(25.5));
    }
    EXPECT_EQ(parameter("AP_R1", 0), "80.00");
    EXPECT_EQ(parameter("AP_R2", 0), "25.50");
}

TEST_F(LineEditor, TheSubdivisionMustMatchTheSectionOfAnExpenditureCode) {
    test::ScriptedAnswers answers;
    auto f = editor({"901", 1, "10", qlonglong(doc)});
    // The section is characters 4 to 7 of the code, here 0701. The subdivision 0702000001 begins
    // with another section and is refused, while 0701000001 begins with the same one and passes.
    f->kbk = "90107010000000000111226";
    answers.expect("Выберите подразделение");
    EXPECT_FALSE(f->cmdSave());
    f->podKod = "0702000001";
    answers.expect("Раздел и целевая статья должны совпадать");
    EXPECT_FALSE(f->cmdSave());
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 0);
    f->podKod = "0701000001";
    f->sumTyped(rub(12));
    ASSERT_TRUE(f->cmdSave());
    // A successful save leaves the new row's id in G_Return, which is how the caller learns which
    // line was written.
    EXPECT_EQ(session->pub.G_Return, f->m_id_edit);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE ID = ? AND Year = 0 AND Enable "
                    "AND Tip = 1 AND SUM_2Y = 12",
                    {f->m_id_edit}),
              1);

    // No subdivision is chosen here and no message is queued, yet the save goes through.
    auto sources = editor({"901", 2, "31", qlonglong(doc)});
    sources->kbk = "90101020000000000710";
    EXPECT_TRUE(sources->cmdSave()) << "codes of sources are not tested";
}

TEST_F(LineEditor, TheRememberedCodeIsThatOfTheKind) {
    {
        auto f = editor({"901", 1, "10", qlonglong(doc)});
        EXPECT_TRUE(f->remember);
        EXPECT_EQ(f->kbk, "");
        f->kbk = "90107010000000000111226";
        f->podKod = "0701000001";
        ASSERT_TRUE(f->cmdSave());
    }
    // These forms are temporaries that are opened, read and destroyed at once; they leave the
    // remembered code as it was for the next one.
    EXPECT_EQ(editor({"901", 1, "10", qlonglong(doc)})->kbk, "90107010000000000111226");
    EXPECT_EQ(editor({"901", 1, "10", qlonglong(doc)})->podKod, "0701000001");
    // Kind 2 finds nothing, so a code saved under kind 1 is not offered to it.
    EXPECT_EQ(editor({"901", 2, "10", qlonglong(doc)})->kbk, "");
    {
        // Switching the memory off outlasts the form: the setting becomes "F", and the next editor
        // of the same kind starts blank although a code was saved before.
        auto f = editor({"901", 1, "10", qlonglong(doc)});
        f->remember = false;
    }
    EXPECT_EQ(parameter("ZN_KBK_SAVE", kOrg), "F");
    EXPECT_EQ(editor({"901", 1, "10", qlonglong(doc)})->kbk, "");
}

TEST_F(LineEditor, ACopyIsANewRowAndTheSourceStays) {
    const auto source = line(doc, 3, "90107010000000000111226", 40);
    // The kind 1 and the schedule doc + 50 contradict the source line on purpose; the form must
    // take both from the line itself.
    auto f = editor({"901", 1, "10", qlonglong(doc + 50), qlonglong(source), true});
    EXPECT_EQ(f->caption(), "Копирование:Строчки таблицы ...");
    EXPECT_EQ(f->m_nTip, 3) << "the line's own kind and schedule";
    EXPECT_EQ(f->m_nIDDocumn, doc);
    ASSERT_TRUE(f->cmdSave());
    EXPECT_NE(f->m_id_edit, source);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE ID_Docum = ? AND Tip = 3", {doc}),
              2);
    // This form writes Year 0 for a line of type "10", as the subdivision test shows, so 2024
    // still standing here proves the source was not rewritten.
    EXPECT_EQ(count("SELECT Year FROM AP_Docum_Table WHERE ID = ?", {source}), 2024);
}

TEST_F(LineEditor, ALineOrScheduleDeletedOnAnotherWorkstationIsNotSavedAndTheBoxesStay) {
    const auto lines = [&] { return count("SELECT count(*) FROM AP_Docum_Table", {}); };
    const char* const kbk = "90107010000000000111226";
    test::ScriptedAnswers answers;

    // A line deleted there before its editor opens here: the editor stays on that line and its
    // save enters no new one.
    const auto gone = line(doc, 3, kbk, 40);
    ASSERT_TRUE(db->exec(u"DELETE FROM AP_Docum_Table WHERE ID = ?", {gone}));
    // The id names a row that no longer exists. Falling back to the creating mode would make the
    // save bring back a line that somebody else deleted.
    auto late = editor({"901", 3, "10", qlonglong(doc), qlonglong(gone)});
    EXPECT_EQ(late->mode(), form_ap_document_table::Mode::Edit);
    late->kbk = kbk;
    late->podKod = "0701";
    answers.expect("Строка не найдена: она удалена на другом рабочем месте.");
    EXPECT_FALSE(late->cmdSave());
    EXPECT_EQ(lines(), 0);

    // A line deleted there while its editor is open here.
    const auto open = line(doc, 3, kbk, 40);
    auto editing = editor({"901", 3, "10", qlonglong(doc), qlonglong(open)});
    ASSERT_TRUE(db->exec(u"DELETE FROM AP_Docum_Table WHERE ID = ?", {open}));
    answers.expect("Строка не найдена: она удалена на другом рабочем месте.");
    EXPECT_FALSE(editing->cmdSave());
    EXPECT_EQ(lines(), 0);

    // A line another workstation changed while its editor is open here is not written over;
    // the editor's own saves one after another go through.
    const auto changed = line(doc, 3, kbk, 40);
    // The form read the row before the note was changed, so its save has to notice that the stored
    // row is no longer the one it opened.
    auto twice = editor({"901", 3, "10", qlonglong(doc), qlonglong(changed)});
    ASSERT_TRUE(db->exec(u"UPDATE AP_Docum_Table SET NOTE = 'Там' WHERE ID = ?", {changed}));
    twice->note = "Здесь";
    answers.expect(test::kChangedElsewhere);
    EXPECT_FALSE(twice->cmdSave());
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table WHERE ID = ? AND NOTE = 'Там'", {changed}),
              1);
    // A fresh editor starts from the changed row. After its first save it must take its own write
    // as the known state, otherwise the second save would be refused as a change made elsewhere.
    auto again = editor({"901", 3, "10", qlonglong(doc), qlonglong(changed)});
    again->note = "Первое";
    ASSERT_TRUE(again->cmdSave());
    again->note = "Второе";
    EXPECT_TRUE(again->cmdSave());
    EXPECT_EQ(
        count("SELECT count(*) FROM AP_Docum_Table WHERE ID = ? AND NOTE = 'Второе'", {changed}),
        1);
    ASSERT_TRUE(db->exec(u"DELETE FROM AP_Docum_Table"));

    // A new line and a copy under a schedule deleted there meanwhile.
    const auto source = line(doc, 3, kbk, 40);
    auto added = editor({"901", 3, "10", qlonglong(doc)});
    auto copied = editor({"901", 3, "10", qlonglong(doc), qlonglong(source), true});
    added->kbk = kbk;
    added->podKod = "0701";
    added->sumTyped(rub(12.5));
    // Both forms are already open when the lines and then the schedule go. The copy's source line
    // is gone as well, but the message expected is the one about the schedule.
    ASSERT_TRUE(db->exec(u"DELETE FROM AP_Docum_Table WHERE ID_Docum = ?", {doc}));
    ASSERT_TRUE(db->exec(u"DELETE FROM AP_Docum WHERE ID = ?", {doc}));
    for (auto* f : {added.get(), copied.get()}) {
        answers.expect("Расходное расписание не найдено: оно удалено на другом рабочем месте.");
        EXPECT_FALSE(f->cmdSave());
        EXPECT_EQ(f->m_id_edit, -1);
    }
    EXPECT_EQ(lines(), 0);
    // Earlier saves in this test succeeded and returned a row id, so -1 shows that the refused
    // ones did not leave a stale id for the caller.
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_EQ(added->kbk, kbk);
    EXPECT_EQ(added->sums[0], rub(12.5));
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
