/*
 * Runs form_spr_grid_any, a record window whose columns, key, search fields, conditions and total
 * come from a parameter struct, over a temporary table of five contracts. SetUp fills the table,
 * contracts() gives the base parameters, a test adjusts them, and open() builds and initialises
 * the window. After each action the tests read back the keys in grid order, the current key or the
 * total, so a change to one of the five rows can alter expected values in many tests. Parameters
 * that the window reads at opening, such as the one for the hot find, have to be set before
 * open().
 */
#include "ui/grids/form_spr_grid_any.h"

#include "grids_fixture.h"

#include <deque>

using namespace vorn;
using namespace vorn::grids;

namespace {

// A book of contracts as the contract lookup shows it: a text number, the counterparty's
// name, the obligation group, the amount, and an end date that the selective condition
// reads; one row of another organisation.
class RecordWindow : public test::GridsTest {
protected:
    // The base SetUp has to run first, because the table is created through db straight after it.
    void SetUp() override {
        GridsTest::SetUp();
        ASSERT_TRUE(db->exec(
            u"CREATE TEMP TABLE dogs (c_tab INTEGER, num TEXT, im TEXT, ob_gr TEXT, summa REAL, "
            u"ob_date_end TEXT, itog INTEGER, fl_def INTEGER, c_org INTEGER)"));
        const struct {
            int key;
            const char* num;
            const char* im;
            const char* gr;
            double summa;
            const char* end;
            int itog;
            int org;
        } rows[] = {
            {10, "1", "ООО \"Ромашка\"", "001", 100.25, "", 0, 5},
            {11, "12/24", "Иванов Иван", "002", 200.0, "2023-12-31", 0, 5},
            {12, "  7", "Петров и сыновья", "001", 300.5, "2025-01-31", 1, 5},
            {13, "АБ-3", "O'Brien & Co", "002", 50.0, "2024-06-30", 0, 5},
            {14, "99", "Чужая организация", "001", 1000.0, "", 0, 6},
        };
        // Eight values are bound to nine columns: fl_def, the last but one, is a literal 0, so no
        // row starts out marked.
        for (const auto& r : rows) {
            ASSERT_TRUE(db->exec(u"INSERT INTO dogs VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)",
                                 {r.key, r.num, r.im, r.gr, r.summa, r.end, r.itog, r.org}));
        }
    }

    // The fourth cell is the ordering, the fifth switches searching on, and the seventh is the
    // ordering for the print. The grid puts a mark column at 0, so the tests count num as 2, im as
    // 3, ob_gr as 4 and summa as 5. ob_gr has neither an ordering nor a search.
    static controls::ColumnCells columns() {
        return {{"c_tab", "", "0"},
                {"num", "Номер", "60", "num", "1"},
                {"im", "Контрагент", "", "im,num", "1", "", "im"},
                {"ob_gr", "Группа", "40"},
                {"summa", "Сумма", "80", "summa desc"},
                {"ob_date_end", "", "0"},
                {"itog", "", "0"}};
    }

    static SprGridAnyParams contracts() {
        SprGridAnyParams p;
        p.lCaption = "  Договора ";
        p.lNameArray = columns();
        p.lKeyField = "c_tab";
        p.lFieldIm = "im";
        p.lTable = "dogs";
        // Only organisation 5 is current, so contract 14 stays out of the rows and the totals
        // unless a test replaces this scope.
        p.lC_Org = true;
        p.lSumCol = "summa";
        return p;
    }

    void open(SprGridAnyParams p) {
        // The new window is constructed before the assignment destroys the old one, so for a
        // moment both exist. Init runs after the old one is gone.
        form = std::make_unique<form_spr_grid_any>(*session, std::move(p));
        form->Init();
    }

    std::vector<int> keys() const {
        std::vector<int> out;
        for (int r = 0; r < form->rowCount(); ++r) {
            out.push_back(int(form->model().value(r, "c_tab").integer()));
        }
        return out;
    }
    // The row's key c_tab, whichever field the window takes as its key.
    int currentKey() const {
        // 0 means that no row is current; no contract has that key.
        return form->current() < 0 ? 0 : int(form->currentField("c_tab").integer());
    }
    void hot(const QString& keys) {
        for (QChar c : keys) {
            form->func_hot_find(c);
        }
    }

    std::unique_ptr<form_spr_grid_any> form;
};

TEST_F(RecordWindow, OpensOnTheKeyItIsGivenOrOnTheFirstRow) {
    // With num as the key the rows run in text order: "  7", "1", "12/24", "АБ-3". That is why a
    // text key that is not found lands on contract 12 and a numeric one on contract 10. "2" occurs
    // inside "12/24" but begins no number, so it counts as not found.
    const struct {
        const char* what;
        QString keyField;
        db::Value value;
        int current;
    } cases[] = {
        {"a numeric key", "c_tab", 12, 12},
        {"a numeric key that is not there", "c_tab", 99, 10},
        {"no key", "c_tab", db::Value(), 10},
        {"a text key, stored with leading blanks", "num", "  7", 12},
        {"a text key ignores trailing blanks", "num", "АБ-3  ", 13},
        {"the beginning of a text key", "num", "12/", 11},
        {"the beginning of a trimmed text key", "num", "7", 12},
        {"a text key that is not there: the first in the key's order", "num", "XX", 12},
        {"a text value that begins no key", "num", "2", 12},
    };
    for (const auto& c : cases) {
        SprGridAnyParams p = contracts();
        p.lKeyField = c.keyField;
        p.lValue = c.value;
        open(p);
        EXPECT_EQ(currentKey(), c.current) << c.what;
        EXPECT_EQ(form->rowCount(), 4) << "only the current organisation's rows";
    }
}

TEST_F(RecordWindow, ChoosesTheKeyOfTheCurrentRowAndNothingFromAnEmptyGrid) {
    SprGridAnyParams p = contracts();
    p.lValue = 13;
    open(p);
    EXPECT_EQ(form->edtIm(), "O'Brien & Co");
    form->cmdOk();
    ASSERT_TRUE(form->m_return_value());
    EXPECT_EQ(form->m_return_value()->integer(), 13);

    p = contracts();
    // Bound as a value, the quotes are part of the name that is looked for, and no contract has
    // that name. Pasted into the text, the same characters would make the condition true for every
    // row.
    p.lWhere = {"im = ?", {"x' OR '1'='1"}};
    open(p);
    EXPECT_EQ(form->rowCount(), 0) << "a caller's condition binds its values";
    form->cmdOk();
    EXPECT_FALSE(form->m_return_value());
}

TEST_F(RecordWindow, ACompleteQueryIsUsedAsItStands) {
    SprGridAnyParams p = contracts();
    p.lTable.clear();
    // The query carries its own organisation condition and bound value, so the window's scope is
    // switched off along with the table.
    p.lC_Org = false;
    // fl_def is selected as a constant 0, which gives the query a mark field although it takes
    // none from the table.
    p.lSQL = {
        "SELECT 0 AS fl_def, c_tab, num, im, ob_gr, summa FROM dogs WHERE c_org = ? "
        "ORDER BY summa DESC",
        {6}};
    open(p);
    EXPECT_EQ(keys(), std::vector<int>{14});
    p.lSQL.args = {5};
    open(p);
    // The query's own order by amount stands: 300.5, 200, 100.25, 50. The window adds no ordering,
    // so OrderTable is empty.
    EXPECT_EQ(keys(), (std::vector<int>{12, 11, 10, 13}));
    EXPECT_TRUE(form->OrderTable().isEmpty());
}

TEST_F(RecordWindow, SortingKeepsTheRowAndAColumnWithoutOrderingDoesNothing) {
    open(contracts());
    EXPECT_EQ(keys(), (std::vector<int>{10, 11, 12, 13})) << "the key field orders by default";
    form->setCurrent(2);  // 12
    form->set_order(4);   // the group: no ordering
    EXPECT_EQ(keys(), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(form->sortedColumn(), 0);
    form->set_order(3);  // the name
    // The Latin O of O'Brien sorts before the Cyrillic names. Contract 12 moves from row 2 to row
    // 3 and stays current, because the row is found again by its key and not by its position.
    EXPECT_EQ(keys(), (std::vector<int>{13, 11, 10, 12}));
    EXPECT_EQ(currentKey(), 12);
    EXPECT_EQ(form->OrderTableForPrint(), "im") << "the seventh cell";
    // The sorted column gets one picture and a column that could be sorted gets another.
    EXPECT_EQ(form->model().headerPicture(3), "grafic\\add\\down2.bmp");
    EXPECT_EQ(form->model().headerPicture(2), "grafic\\add\\ardn1.bmp");
    form->set_order(5);
    EXPECT_EQ(keys(), (std::vector<int>{12, 11, 10, 13}));
    EXPECT_EQ(currentKey(), 12);
    EXPECT_EQ(form->OrderTableForPrint(), "summa desc") << "no seventh cell: the column's order";
    form->set_order(0);  // the mark column is never sorted
    EXPECT_EQ(form->sortedColumn(), 5);
}

TEST_F(RecordWindow, HotFindFindsByEitherFieldAndByAnyPart) {
    // Has to come before open(): without this parameter the hot find stays off, whatever fields
    // are named.
    session->oadm.SelectParameter("active_hotfind", {}, {}, "1");
    SprGridAnyParams p = contracts();
    p.lFieldFind1 = "num";
    p.lFieldFind2 = "im";
    open(p);
    // A text is tried against both fields and the first matching row in grid order wins. "1*4"
    // finds "12/24": the 1, any run, then a 4.
    const struct {
        const char* typed;
        bool anyPart;
        int found;  // 0: no row is current
    } cases[] = {
        {"аб", false, 13},    // the first field, any letter case
        {"пет", false, 12},   // the second field
        {"12/", false, 11},   // the first of two
        {"сынов", false, 0},  // not at the start
        {"сынов", true, 12},  // any part
        {"o'b", false, 13},   // a quote is only itself
        {"\"ром", true, 10},  // so is a double quote
        {"1*4", true, 11},    // * any run
        {"zzz", true, 0},
    };
    for (const auto& c : cases) {
        // Set before the text, because the search runs when the text arrives and uses the switch
        // as it stands.
        form->setHotFindAnyPart(c.anyPart);
        form->hotFindTyped(c.typed);
        EXPECT_EQ(currentKey(), c.found) << c.typed;
        EXPECT_EQ(form->current() < 0, c.found == 0) << c.typed;
    }
    // The switch is stored as a parameter; the last case left it on.
    EXPECT_EQ(session->oadm.SelectParameter("chk_find_value"), "1");
}

TEST_F(RecordWindow, HotFindKeysBuildTheTextAndABlankFirstIsDropped) {
    session->oadm.SelectParameter("active_hotfind", {}, {}, "1");
    SprGridAnyParams p = contracts();
    p.lFieldFind1 = "im";
    open(p);
    // A false answer means that the key was not taken. The blank below is taken, though it does
    // not yet show the box.
    EXPECT_FALSE(form->func_hot_find(QChar('+'))) << "not a key of the hot find";
    EXPECT_TRUE(form->func_hot_find(QChar(' ')));
    EXPECT_FALSE(form->hotFindShown());
    EXPECT_EQ(form->current(), -1) << "a blank finds nothing";
    hot("ив");
    EXPECT_EQ(form->txtHotFind(), "ив") << "the blank went with the next key";
    EXPECT_TRUE(form->hotFindShown());
    EXPECT_EQ(currentKey(), 11);
    // "иво" begins no name, so no row is current. Backspace does not just shorten the text but
    // searches again, and "ив" finds contract 11 once more.
    hot("о");
    EXPECT_EQ(form->current(), -1);
    form->func_hot_find(form_spr_grid_any::kBackspace);
    EXPECT_EQ(currentKey(), 11);
    form->func_hot_find(form_spr_grid_any::kBackspace);
    form->func_hot_find(form_spr_grid_any::kBackspace);
    EXPECT_FALSE(form->hotFindShown()) << "Backspace on the last character hides the box";
    EXPECT_EQ(form->txtHotFind(), "");
    // In Unicode both letters lie outside the run from А to я, so a plain range check would refuse
    // them.
    hot("Ёё");
    EXPECT_EQ(form->txtHotFind(), "Ёё") << "Ё and ё are letters of the hot find";
}

TEST_F(RecordWindow, HotFindIsOffUnlessTheParameterTurnsItOn) {
    SprGridAnyParams p = contracts();
    // The search field is named, so the parameter alone keeps the hot find off here.
    p.lFieldFind1 = "im";
    open(p);
    EXPECT_FALSE(form->active_hotfind());
    EXPECT_FALSE(form->func_hot_find(QChar('a')));
    EXPECT_EQ(form->txtHotFind(), "");
}

TEST_F(RecordWindow, SelectiveAndSummaryRowsShowOnlyWhenTheirTogglesArePressed) {
    SprGridAnyParams p = contracts();
    // Holds while its toggle is up and takes contracts without an end date or ending in 2024 or
    // later, which leaves out 11. Dates written year first compare correctly as text.
    p.lFieldSel = GridCondition::written("ob_date_end = '' OR ob_date_end >= ?", {"2024-01-01"});
    // Rows have to meet this condition until optItog is pressed; only contract 12 has itog set.
    p.lFieldItog = GridCondition::isTrue("itog");
    open(p);
    EXPECT_TRUE(form->optItogEnabled());
    EXPECT_TRUE(form->optRet_urnEnabled());
    EXPECT_EQ(form->cmdMarkTip(), " Пометить код как итоговый ");
    EXPECT_EQ(keys(), std::vector<int>{12}) << "both conditions hold";
    form->setOptItog(true);
    EXPECT_EQ(keys(), (std::vector<int>{10, 12, 13}));
    form->setOptRet_urn(true);
    EXPECT_EQ(keys(), (std::vector<int>{10, 11, 12, 13}));
    // Rows 0 to 3 are contracts 10 to 13 here, since both toggles are down and nothing is hidden.
    const auto colour = [this](int row) { return form->model().backColour(row, 2); };
    EXPECT_EQ(colour(1), ColourNumber::fromRgb(192, 192, 192)) << "outside the selection";
    EXPECT_EQ(colour(2), ColourNumber::fromRgb(124, 190, 190)) << "a summary row";
    EXPECT_EQ(colour(0), ColourNumber::fromRgb(210, 240, 240));
}

TEST_F(RecordWindow, TheTotalFollowsEveryFilter) {
    SprGridAnyParams p = contracts();
    p.lFieldSel = GridCondition::written("ob_date_end = '' OR ob_date_end >= ?", {"2024-01-01"});
    p.lGrField = "ob_gr";
    open(p);
    form->findValueDialog = [](const FindValueArgs& args, int) -> std::optional<ValueFilter> {
        if (args.lColFiltr.isEmpty()) {
            return std::nullopt;
        }
        return ValueFilter{args.lColFiltr, true, "о"};
    };
    // Money counts hundredths: 100.25 + 300.50 + 50.00 = 450.75.
    EXPECT_EQ(form->txtSum(), Money::fromUnits(45075)) << "10, 12 and 13";
    form->setOptRet_urn(true);
    // Contract 11 adds 200.00; the 1000.00 of the other organisation is not counted.
    EXPECT_EQ(form->txtSum(), Money::fromUnits(65075)) << "every row of the organisation";
    form->groupChosen("002");
    EXPECT_EQ(keys(), (std::vector<int>{11, 13}));
    EXPECT_EQ(form->txtSum(), Money::fromUnits(25000));
    // An empty group lifts the group filter, so the filter by value below starts from all four
    // rows.
    form->groupChosen("");
    form->setOptFiltr(true);
    form->optFiltrClick(false, 3);  // the name, "о" anywhere
    // Contract 13 drops out because the O of O'Brien is Latin and the text looked for is Cyrillic.
    // The rest add up to 600.75.
    EXPECT_EQ(keys(), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(form->txtSum(), Money::fromUnits(60075));
    EXPECT_EQ(form->current(), 0);
    form->setOptRet_urn(false);  // the own conditions again: the filter by value goes
    EXPECT_TRUE(form->optFiltr()) << "the toggle stays down";
    EXPECT_EQ(keys(), (std::vector<int>{10, 12, 13}));
    EXPECT_EQ(form->txtSum(), Money::fromUnits(45075));
}

TEST_F(RecordWindow, TheFilterToggleNeedsASearchableColumnAndAText) {
    open(contracts());
    // The dialog below captures both variables by reference, so a later change to answer is what
    // the next opening returns.
    std::vector<FindValueArgs> asked;
    std::optional<ValueFilter> answer;
    form->findValueDialog = [&](const FindValueArgs& args, int) {
        asked.push_back(args);
        return answer;
    };
    form->setOptFiltr(true);
    form->optFiltrClick(false, 0);  // the mark column
    // No dialog was opened, so there is no answer that could lift the toggle; it stays down. A
    // dialog closed without a text does lift it, as column 2 shows below.
    EXPECT_TRUE(form->optFiltr());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(form->rowCount(), 4);
    form->optFiltrClick(false, 4);  // a column that is not searched
    EXPECT_TRUE(asked.empty());
    form->optFiltrClick(false, 2);  // closed without a text
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lColFiltr, "num");
    EXPECT_FALSE(form->optFiltr());
    EXPECT_EQ(form->rowCount(), 4);
    answer = ValueFilter{"num", false, "12/2"};
    form->optFiltrClick(true, 2);  // from the menu: the toggle turns over first
    EXPECT_TRUE(form->optFiltr());
    EXPECT_EQ(keys(), std::vector<int>{11});
    // The toggle turns up, which lifts the filter without asking again: all four rows are back.
    form->optFiltrClick(true, 2);
    EXPECT_EQ(form->rowCount(), 4);
}

TEST_F(RecordWindow, FindMovesOnAndStartsAgainFromTheTop) {
    open(contracts());
    // The dialog answers nothing, so cmdFind only settles the column. The test then makes the
    // calls that carry a search text.
    form->findValueDialog = [](const FindValueArgs&, int) { return std::nullopt; };
    form->cmdFind(4);
    EXPECT_EQ(form->column_for_find(), "") << "not a searched column";
    form->cmdFind(3);
    ASSERT_EQ(form->column_for_find(), "im");
    // "Иванов Иван" has only capital И, so the match shows that letter case is ignored.
    form->func_find_callback("и", "1", "0");
    EXPECT_EQ(currentKey(), 11);
    form->func_find_callback("и", "1", "1");
    EXPECT_EQ(currentKey(), 12);
    form->func_find_callback("и", "1", "1");
    EXPECT_EQ(currentKey(), 11) << "past the last match it starts from the first row";
    // Contract 12 ends in "я", but "0" looks at the beginnings only, so nothing matches.
    form->func_find_callback("я", "0", "1");
    EXPECT_EQ(currentKey(), 10) << "nothing anywhere: the first row";
    form->func_find_callback("я", "0", "0");
    EXPECT_EQ(form->current(), -1) << "without next: past the last row";
}

TEST_F(RecordWindow, ReadsTheParametersOfTheWindowAndStoresItsView) {
    open(contracts());
    EXPECT_EQ(form->caption(), "Договора");
    EXPECT_FALSE(form->optView());
    EXPECT_TRUE(form->cNameCursor().startsWith("tmpTable_spr_"));
    EXPECT_EQ(form->SaveReportType(), "00");
    form->setOptView(true);
    // Copied beforehand, because it is needed after Destroy to check that the cursor is gone.
    const QString cursor = form->cNameCursor();
    form->Destroy();
    EXPECT_EQ(session->oadm.SelectParameter("spr_grid_view"), "2");
    EXPECT_FALSE(db->cursorExists(cursor));
    SprGridAnyParams p = contracts();
    p.lReportType = "5";
    open(p);
    EXPECT_TRUE(form->optView());
    // The report type is padded to two digits, "5" to "05"; an empty one gives "00", as above.
    EXPECT_EQ(form->templateName(), "spr_template_05.xlt");
}

}  // namespace
