/*
 * Tests the line editor form_sm_table on its own: which arguments open it, what it fills in and
 * what cmdSave writes to MS_Docum_Table. The page a line is opened from supplies its first code
 * type, but the kind stored in Tip is worked out from the code type at save and decides the page
 * and total the line belongs to. Nothing is written before cmdSave, so an open editor can fall
 * behind the table; the last test covers rows changed or deleted in that time.
 */
#include "treasury/statements/form_sm_table.h"

#include "changed_elsewhere.h"
#include "treasury/statements/form_sm_docum.h"
#include "treasury_documents_fixture.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/m_grid_panel.h"

namespace vorn::treasury {
namespace {

using Colour = form_sm_table::PeriodColour;

// Gives each test one stored statement and opens line editors under it.
class EstimateLineEditor : public test::TreasuryDocuments {
protected:
    void SetUp() override {
        TreasuryDocuments::SetUp();
        ASSERT_TRUE(db->insert(u"MS_Docum", {{"ID_Org", kOrg}, {"NOM_SM", "1"}}));
        statement = db->lastInsertId();
    }
    // Without `line` the editor starts a new line. With `copy` true it takes that line's values
    // but not its key, so its save inserts.
    std::unique_ptr<form_sm_table> editor(const shell::XValue& kind, const shell::XValue& line = {},
                                          const shell::XValue& copy = {}) {
        auto f = std::make_unique<form_sm_table>(*db, session->ui());
        EXPECT_TRUE(f->open(kind, double(statement), line, copy));
        return f;
    }
    std::int64_t statement = 0;
};

TEST_F(EstimateLineEditor, WrongArgumentsOpenNothing) {
    form_sm_table f(*db, session->ui());
    EXPECT_FALSE(f.open(shell::XValue(1.0), double(statement))) << "a kind that is no text";
    EXPECT_FALSE(f.open(shell::XValue("Х"), double(statement)));
    EXPECT_FALSE(f.open(shell::XValue(""), double(statement)));
    EXPECT_FALSE(f.open(shell::XValue("Д"), shell::XValue("1"))) << "a statement that is no number";
    // The same object opens properly after four refusals, so a refused open leaves nothing that
    // blocks the next.
    EXPECT_TRUE(f.open(shell::XValue("Д"), double(statement)));
}

TEST_F(EstimateLineEditor, ThePageSetsTheCodeTypeAndTheCodeTypeTheKindAndItsFields) {
    const struct {
        const char* page;
        const char* type;
    } pages[] = {{"Д", "20"}, {"Р", "10"}, {"И", "31"}};
    for (const auto& p : pages) {
        auto f = editor(shell::XValue(p.page));
        EXPECT_EQ(f->typeKbk, p.type) << p.page;
        EXPECT_EQ(f->caption(), "Создание: Бюджетной росписи...");
        EXPECT_EQ(f->m_NOM_NR, "1");
        // Type 0 is the month, so a new line starts at month 1.
        EXPECT_EQ(f->periodType, 0);
        EXPECT_EQ(f->period, 1);
    }
    // The first flag opens the boxes for KOD_IF and NAME_IF, the second those for KOD_NI. Income
    // uses the first group, expenses the second, sources both. Two blanks and an empty text both
    // mean no code type.
    const struct {
        const char* type;
        const char* kind;
        form_sm_table::Opened opened;
    } types[] = {
        {"20", "Д", {true, false}}, {"10", "Р", {false, true}}, {"31", "И", {true, true}},
        {"32", "И", {true, true}},  {"  ", "", {false, false}}, {"", "", {false, false}},
    };
    for (const auto& t : types) {
        EXPECT_EQ(form_sm_table::kindOfType(t.type), t.kind) << t.type;
        EXPECT_EQ(form_sm_table::openedBy(t.type), t.opened) << t.type;
    }
}

TEST_F(EstimateLineEditor, ThePeriodIsColouredNeverRefused) {
    // The upper limit depends on the type: 12 months, 4 quarters or 1 year. Zero is yellow
    // whatever the type.
    const struct {
        int type, period;
        Colour colour;
    } cases[] = {
        {0, 0, Colour::Yellow}, {0, 1, Colour::White}, {0, 12, Colour::White},
        {0, 13, Colour::Red},   {1, 4, Colour::White}, {1, 5, Colour::Red},
        {2, 1, Colour::White},  {2, 3, Colour::Red},   {2, 0, Colour::Yellow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form_sm_table::periodColour(c.type, c.period), c.colour)
            << c.type << "/" << c.period;
    }
    // The colour is a hint: period 3 of a year is red, yet it is saved unchanged.
    auto f = editor(shell::XValue("Р"));
    f->periodType = 2;
    f->period = 3;
    ASSERT_TRUE(f->cmdSave());
    EXPECT_EQ(text("SELECT PERIOD_TYPE || '/' || PERIOD FROM MS_Docum_Table"), "2/3");
}

// A line added from "Доходы" whose code type is changed to expenses is an expense line.
TEST_F(EstimateLineEditor, TheKindFollowsTheCodeTypeAtSave) {
    auto f = editor(shell::XValue("Д"));
    f->typeKbk = "10";
    // The blanks are removed and the code is cut to 20 digits: 3 + 4 + 10 + 3 already fill them,
    // so 241 is left out.
    f->kbk = "075 0702 0100000001 611 241";
    f->podrazdel = "0702001";
    f->m_SUM_DOH = Money::fromUnits(12345);
    // Spaces around the number are trimmed, as the stored "4" shows.
    f->m_NOM_NR = " 4 ";
    f->m_KOD_NI = "НИ1";
    const auto key = f->cmdSave();
    ASSERT_TRUE(key);
    EXPECT_EQ(f->G_Return, *key);
    EXPECT_EQ(text("SELECT Tip || '|' || TYPE_KBK_D || '|' || KBK_D || '|' || POD_KBK || '|' || "
                   "NOM_NR || '|' || SUM_DOH || '|' || KOD_NI || '|' || ID_Docum FROM "
                   "MS_Docum_Table WHERE ID = ?",
                   {*key}),
              QStringLiteral("Р|10|07507020100000001611|0702001|4|123.45|НИ1|%1").arg(statement))
        << "a ten-character target article leaves the article out of the code";
    // Opens the statement after the save to see the line from its side: 123.45 counts as expenses
    // and nothing as income.
    form_sm_docum header(*session);
    ASSERT_TRUE(header.open(double(statement)));
    EXPECT_EQ(header.m_SUM_RASH, Money::fromUnits(12345));
    EXPECT_EQ(header.m_SUM_DOH, Money());
    // Listed on the page of expenses, not on the one it was added from.
    test::ScriptedAnswers answers;
    test::FakeWindows windows;
    panels::ad_main_functions functions(*db, session->pub, windows);
    // A fresh panel per kind, so rows loaded for one page cannot be mistaken for those of the
    // other.
    for (const auto& [kind, rows] : {std::pair{kExpenseLine, 1}, {kIncomeLine, 0}}) {
        panels::GridPanelState page(*db, session->pub, functions, answers);
        header.describeLines(page, kind, {});
        ASSERT_TRUE(page.Init());
        EXPECT_EQ(page.model().rowCount(), rows) << kind.toStdString();
    }

    // Sources take either code type; no code type gives no kind.
    for (const char* type : {"31", "32", "  "}) {
        auto s = editor(shell::XValue("И"));
        // Replaces the "31" that the page set at opening. Without this the three lines would all
        // be stored alike.
        s->typeKbk = QString::fromUtf8(type);
        s->kbk = "07501050201040000510";
        ASSERT_TRUE(s->cmdSave());
    }
    // Lines after the first one only. The last pair is a bare colon: two blanks are stored as an
    // empty type with an empty kind.
    EXPECT_EQ(text("SELECT group_concat(Tip || ':' || TYPE_KBK_D, ',') FROM (SELECT * FROM "
                   "MS_Docum_Table WHERE ID > ? ORDER BY ID)",
                   {*key}),
              "И:31,И:32,:");
}

TEST_F(EstimateLineEditor, EditAndCopyOfAStoredLine) {
    // The number and the name carry spare spaces, which must be gone when the editor shows them.
    ASSERT_TRUE(db->insert(u"MS_Docum_Table", {{"ID_Docum", statement},
                                               {"Tip", "Д"},
                                               {"NOM_NR", "7 "},
                                               {"TYPE_KBK_D", "20"},
                                               {"KBK_D", "07511301990040000130"},
                                               {"PERIOD_TYPE", "1"},
                                               {"PERIOD", "3"},
                                               {"SUM_DOH", 40},
                                               {"KOD_IF", "ИФ"},
                                               {"NAME_IF", " Родительская плата "}}));
    const auto id = db->lastInsertId();
    auto f = editor(shell::XValue("Д"), double(id));
    EXPECT_EQ(f->caption(), "Редактирование: Бюджетной росписи...");
    EXPECT_EQ(f->lineId(), id);
    EXPECT_EQ(f->m_NOM_NR, "7");
    // The stored digit serves as the index into kPeriodTypes: "1" gives the quarter.
    EXPECT_EQ(form_sm_table::kPeriodTypes[f->periodType], "1 - Квартал");
    EXPECT_EQ(f->period, 3);
    EXPECT_EQ(f->m_NAME_IF, "Родительская плата");
    EXPECT_EQ(f->m_SUM_DOH, Money::fromUnits(4000));
    f->m_SUM_DOH = Money::fromUnits(4100);
    EXPECT_EQ(f->cmdSave(), id);

    // Opened after the save above, so the copy starts from 41.00 and not from the 40 first
    // inserted.
    auto copy = editor(shell::XValue("Д"), double(id), true);
    EXPECT_EQ(copy->caption(), "Копирование: Бюджетной росписи...");
    EXPECT_EQ(copy->lineId(), -1);
    const auto made = copy->cmdSave();
    ASSERT_TRUE(made);
    EXPECT_NE(*made, id);
    // Two rows match: the edited original and its copy.
    EXPECT_EQ(count("SELECT count(*) FROM MS_Docum_Table WHERE SUM_DOH = 41 AND KOD_IF = 'ИФ'"), 2);
    auto cancelled = editor(shell::XValue("Д"), double(id));
    cancelled->cmdCancel();
    EXPECT_EQ(cancelled->G_Return, -1);
}

TEST_F(EstimateLineEditor, ALineOrStatementDeletedOnAnotherWorkstationIsNotSavedAndTheBoxesStay) {
    const auto lines = [&] { return count("SELECT count(*) FROM MS_Docum_Table"); };
    // Saves a line of 5.00 and returns its key, or -1 if the save failed.
    const auto stored = [&] {
        auto f = editor(shell::XValue("Д"));
        f->m_SUM_DOH = Money::fromUnits(500);
        return f->cmdSave().value_or(-1);
    };
    test::ScriptedAnswers answers;

    // A line deleted there before its editor opens here: the editor stays on that line and its
    // save enters no new one.
    const auto gone = stored();
    ASSERT_TRUE(db->exec(u"DELETE FROM MS_Docum_Table WHERE ID = ?", {gone}));
    // Opening succeeds although the row is gone, and the key is kept. If it fell back to a new
    // line, the save would insert the deleted line again.
    auto late = editor(shell::XValue("Д"), double(gone));
    EXPECT_EQ(late->lineId(), gone);
    late->m_SUM_DOH = Money::fromUnits(700);
    answers.expect("Строка не найдена: она удалена на другом рабочем месте.");
    EXPECT_FALSE(late->cmdSave());
    EXPECT_EQ(lines(), 0);

    // A line deleted there while its editor is open here.
    const auto open = stored();
    // This time the row was there at opening, so the loss can be noticed only at the save.
    auto editing = editor(shell::XValue("Д"), double(open));
    ASSERT_TRUE(db->exec(u"DELETE FROM MS_Docum_Table WHERE ID = ?", {open}));
    answers.expect("Строка не найдена: она удалена на другом рабочем месте.");
    EXPECT_FALSE(editing->cmdSave());
    EXPECT_EQ(editing->G_Return, -1);
    EXPECT_EQ(lines(), 0);

    // A line another workstation changed while its editor is open here is not written over;
    // the editor's own saves one after another go through.
    const auto changed = stored();
    auto twice = editor(shell::XValue("Д"), double(changed));
    ASSERT_TRUE(db->exec(u"UPDATE MS_Docum_Table SET KOD_IF = 'Там' WHERE ID = ?", {changed}));
    twice->m_SUM_DOH = Money::fromUnits(800);
    answers.expect(test::kChangedElsewhere);
    EXPECT_FALSE(twice->cmdSave());
    // The row still has the other workstation's KOD_IF and the old amount 5, so the refused save
    // wrote neither field.
    EXPECT_EQ(count("SELECT count(*) FROM MS_Docum_Table WHERE ID = ? AND KOD_IF = 'Там' AND "
                    "SUM_DOH = 5",
                    {changed}),
              1);
    // A newly opened editor reads the changed row and may save over it, twice in a row.
    auto again = editor(shell::XValue("Д"), double(changed));
    again->m_SUM_DOH = Money::fromUnits(800);
    ASSERT_EQ(again->cmdSave(), changed);
    again->m_SUM_DOH = Money::fromUnits(900);
    EXPECT_EQ(again->cmdSave(), changed);
    EXPECT_EQ(count("SELECT count(*) FROM MS_Docum_Table WHERE ID = ? AND SUM_DOH = 9", {changed}),
              1);
    // Empties the table so that the final count of zero concerns only the lines made below.
    ASSERT_TRUE(db->exec(u"DELETE FROM MS_Docum_Table"));

    // A new line and a copy under a statement deleted there meanwhile.
    const auto source = stored();
    auto added = editor(shell::XValue("Р"));
    // Opened while its source still exists, so it already holds the values when the source is
    // deleted with the statement.
    auto copied = editor(shell::XValue("Д"), double(source), true);
    added->m_KOD_IF = "ИФ";
    added->m_SUM_DOH = Money::fromUnits(900);
    ASSERT_TRUE(dropStatement(*db, statement));
    for (auto* f : {added.get(), copied.get()}) {
        answers.expect(
            "Сведения о сметных назначениях не найдены: они удалены на другом "
            "рабочем месте.");
        EXPECT_FALSE(f->cmdSave());
        // Neither editor took a key. A new line has no row of its own to miss, so the save must
        // look for the statement, or it would insert a line belonging to nothing.
        EXPECT_EQ(f->lineId(), -1);
        EXPECT_EQ(f->G_Return, -1);
    }
    EXPECT_EQ(lines(), 0);
    // What the user typed survives the refusal and can still be read or copied from the boxes.
    EXPECT_EQ(added->m_KOD_IF, "ИФ");
    EXPECT_EQ(added->m_SUM_DOH, Money::fromUnits(900));
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
