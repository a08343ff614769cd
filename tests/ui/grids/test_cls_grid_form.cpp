#include "ui/grids/cls_grid_form.h"

#include "ui/grids/grids_test.h"

using namespace vorn;
using namespace vorn::grids;

namespace {

using Keys = std::vector<int>;

// The filter window as a test answers it.
GridFormState::FilterWindow answering(std::optional<FindAnswer> answer,
                                      QString* askedField = nullptr) {
    return [answer, askedField](const QString&, const QString& field) {
        if (askedField) {
            *askedField = field;
        }
        return answer;
    };
}

class JournalGrid : public test::GridFixture {};

// --- load and columns ------------------------------------------------------------------

TEST_F(JournalGrid, ADescriptionOf14FieldsGives15ColumnsWithTheFirstOfWidthZero) {
    GridDescription d;
    for (int i = 0; i < 14; ++i) {
        d.push_back(GridColumn::fromCells({i % 2 ? "im" : "numdok", "", i == 3 ? "55" : ""}));
    }
    d[5].hidden = true;
    grid->save_array(d);
    ASSERT_TRUE(grid->load_table());
    EXPECT_EQ(grid->columnCount(), 15);
    EXPECT_EQ(grid->loadWidth(1), 0);
    EXPECT_EQ(grid->loadWidth(5), 55);  // description row 4
    EXPECT_FALSE(grid->loadWidth(2));
    EXPECT_TRUE(grid->isHidden(7));
    EXPECT_FALSE(grid->isHidden(6));
    EXPECT_EQ(grid->descriptionRow(1), 0);
    EXPECT_EQ(grid->descriptionRow(15), 14);
    EXPECT_EQ(grid->descriptionRow(16), -1);
    EXPECT_EQ(grid->model().headerData(0, Qt::Horizontal).toString(), "v");
    EXPECT_EQ(grid->model().headerData(1, Qt::Horizontal).toString(), "numdok");
    EXPECT_EQ(grid->model().rowCount(), 6);
    EXPECT_EQ(grid->currentRow(), 0);
    // The grid's cursor is the host's rows behind a fl_def of false, for the hosts to use.
    EXPECT_EQ(db->columnsOf(grid->cNameCursor()).first(), "fl_def");
    EXPECT_EQ(
        db->scalar("SELECT count(*) FROM " + grid->cNameCursor() + " WHERE fl_def = 0")->integer(),
        6);
}

// A host whose cursor carries its own mark is shown without a copy: its later writes reach
// the grid at its next load, and the grid leaves the cursor to the host when it goes.
TEST_F(JournalGrid, AHostCursorShownAsItStandsIsNotCopied) {
    ASSERT_TRUE(db->exec(u"CREATE TEMP TABLE shown AS SELECT 0 AS fl_def, * FROM host"));
    grid->SaveTable = "shown";
    grid->SaveTableShown = true;
    grid->OrderTable = "numdok";
    loadJournal();
    EXPECT_EQ(grid->cNameCursor(), "shown");
    EXPECT_EQ(grid->model().rowCount(), 6);
    ASSERT_TRUE(db->exec(u"DELETE FROM shown WHERE c_tab = ?", {grid->model().value(0, "c_tab")}));
    ASSERT_TRUE(grid->load_table());
    EXPECT_EQ(grid->model().rowCount(), 5);
    // Back to a copy: the host's cursor is the grid's no more.
    grid->SaveTableShown = false;
    ASSERT_TRUE(grid->load_table());
    EXPECT_NE(grid->cNameCursor(), "shown");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM " + grid->cNameCursor())->integer(), 5);
    grid->SaveTableShown = true;
    ASSERT_TRUE(grid->load_table());
    grid.reset();
    EXPECT_TRUE(db->cursorExists("shown"));
}

// A host that writes its rows in the grid's order has them taken as they stand: the same
// rows in the same order as the grid's own sort gives, ties kept in the cursor's order.
TEST_F(JournalGrid, RowsWrittenInTheOrderAreTakenAsTheyStand) {
    grid->OrderTable = "datdok,numdok";
    loadJournal();
    QStringList sorted;
    for (int r = 0; r < grid->model().rowCount(); ++r) {
        sorted << grid->model().value(r, "c_tab").text();
    }
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TABLE ordered AS SELECT 0 AS fl_def, * FROM host "
                 u"ORDER BY datdok, numdok"));
    grid->SaveTable = "ordered";
    grid->SaveTableShown = true;
    grid->SaveTableInOrder = true;
    grid->OrderTable = "datdok,numdok";
    ASSERT_TRUE(grid->load_table());
    QStringList taken;
    for (int r = 0; r < grid->model().rowCount(); ++r) {
        taken << grid->model().value(r, "c_tab").text();
    }
    EXPECT_EQ(taken, sorted);
    EXPECT_EQ(sorted, QStringList({"6", "2", "1", "4", "3", "5"}));
}

TEST_F(JournalGrid, FortyRowsFillAll41ColumnsAndOneMoreIsPastTheLimit) {
    GridDescription d(40, GridColumn::fromCells({"im"}));
    grid->save_array(d);
    ASSERT_TRUE(grid->load_table());
    EXPECT_EQ(grid->columnCount(), 41);
    d.push_back(GridColumn::fromCells({"im"}));
    grid->save_array(d);
    EXPECT_FALSE(grid->load_table());
    EXPECT_EQ(grid->columnCount(), 0);
    // With the host's first field as column 1, the 41 rows fit.
    grid->SaveFieldDef = true;
    ASSERT_TRUE(grid->load_table());
    EXPECT_EQ(grid->columnCount(), 41);
    EXPECT_EQ(grid->descriptionRow(1), 1);
    EXPECT_TRUE(grid->model().firstIsCheckBox());
}

TEST_F(JournalGrid, ALoadFollowsTheHostsFirstOrderAndAHostCursorThatIsMissingShowsNothing) {
    grid->save_array(journal());
    grid->OrderTable = "summa desc";
    ASSERT_TRUE(grid->load_table());
    EXPECT_EQ(shownKeys(), (Keys{6, 1, 4, 5, 3, 2}));
    grid->SaveTable = "no_such_cursor";
    EXPECT_FALSE(grid->load_table());
    EXPECT_EQ(grid->model().rowCount(), 0);
    EXPECT_EQ(grid->currentRow(), -1);
}

// --- sort --------------------------------------------------------------------------------

TEST_F(JournalGrid, SortKeepsTheCurrentRecordAndMarksTheSortableHeaders) {
    loadJournal();
    grid->setCurrentRow(3);                   // document 4
    ASSERT_TRUE(grid->set_order("Column3"));  // the date, then the number
    EXPECT_EQ(shownKeys(), (Keys{6, 2, 1, 4, 3, 5}));
    EXPECT_EQ(currentKey(), 4);
    EXPECT_EQ(grid->OrderTable, "datdok,numdok");
    EXPECT_EQ(grid->model().headerPicture(2), GridFormState::kPictureSorted);
    for (int c : {1, 3, 4}) {
        EXPECT_EQ(grid->model().headerPicture(c), GridFormState::kPictureSortable) << c;
    }
    EXPECT_TRUE(grid->model().headerPicture(0).isEmpty());

    ASSERT_TRUE(grid->set_order(5));  // amounts, largest first
    EXPECT_EQ(shownKeys(), (Keys{6, 1, 4, 5, 3, 2}));
    EXPECT_EQ(currentKey(), 4);
    EXPECT_EQ(grid->model().headerPicture(2), GridFormState::kPictureSortable);
    EXPECT_EQ(grid->model().headerPicture(4), GridFormState::kPictureSorted);

    // Text sorts in the order of the code page, capitals first, whatever the host wrote.
    ASSERT_TRUE(grid->set_order("Column4"));
    EXPECT_EQ(shownKeys(), (Keys{5, 3, 1, 6, 2, 4}));
}

TEST_F(JournalGrid, AHeaderWithoutAnOrderAndTheFlDefColumnSortNothing) {
    GridDescription d = journal();
    d[0].order.clear();
    grid->save_array(d);
    ASSERT_TRUE(grid->load_table());
    grid->setCurrentRow(2);
    EXPECT_FALSE(grid->set_order("Column2"));
    EXPECT_FALSE(grid->set_order("Column1"));
    EXPECT_FALSE(grid->set_order("Header3"));
    EXPECT_EQ(shownKeys(), (Keys{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(grid->currentRow(), 2);
    for (int c = 0; c < grid->columnCount(); ++c) {
        EXPECT_TRUE(grid->model().headerPicture(c).isEmpty());
    }
}

TEST_F(JournalGrid, SortingWhileFilteredShowsEveryRowAndTheNextFilterCommandClears) {
    loadJournal();
    grid->func_filtr(true, 4, answering(FindAnswer{"ив", false}));
    ASSERT_EQ(shownKeys(), (Keys{1, 4}));
    ASSERT_TRUE(grid->set_order(2));
    EXPECT_EQ(grid->model().rowCount(), 6);
    EXPECT_TRUE(grid->SaveFilter);
    EXPECT_EQ(currentKey(), 1);
    // The next command switches the filter off without asking.
    grid->func_filtr(true, 4, [](const QString&, const QString&) -> std::optional<FindAnswer> {
        ADD_FAILURE() << "asked";
        return std::nullopt;
    });
    EXPECT_FALSE(grid->SaveFilter);
    EXPECT_TRUE(grid->filter_outer.isEmpty());
    EXPECT_EQ(grid->model().rowCount(), 6);
}

// --- search ------------------------------------------------------------------------------

TEST_F(JournalGrid, SearchWhileTypingFindsTheFirstRowThatBeginsOrContainsTheText) {
    loadJournal();
    QString mask = "not opened";
    ASSERT_TRUE(grid->func_find(4, [&mask](const QString& m) { mask = m; }));
    EXPECT_TRUE(mask.isEmpty());
    EXPECT_EQ(grid->column_for_find, "im");
    const struct {
        const char* typed;
        bool anyPart;
        int key;  // 0: no row current
    } steps[] = {
        {"и", false, 1},     {"иванова", false, 4}, {"ИВАНОВА", false, 4},
        {"мария", false, 0}, {"мария", true, 4},    {"ива*ма", true, 4},
        {"o'b", false, 3},   {"\"ром", true, 2},    {"нет такого", true, 0},
    };
    for (const auto& s : steps) {
        grid->func_find_callback(s.typed, s.anyPart, false);
        EXPECT_EQ(currentKey(), s.key) << s.typed;
    }
    // The next button after a search that found nothing looks from the top.
    grid->func_find_callback("ив", false, true);
    EXPECT_EQ(currentKey(), 1);
}

TEST_F(JournalGrid, TheNextButtonWrapsAndStaysOnTheLastRow) {
    loadJournal();
    ASSERT_TRUE(grid->func_find(4, {}));
    grid->func_find_callback("ив", false, false);
    ASSERT_EQ(currentKey(), 1);
    grid->func_find_callback("ив", false, true);
    EXPECT_EQ(currentKey(), 4);
    grid->func_find_callback("ив", false, true);  // past the last match: the first again
    EXPECT_EQ(currentKey(), 1);
    // Nothing matches: the first row becomes current.
    grid->setCurrentRow(3);
    grid->func_find_callback("нет такого", false, true);
    EXPECT_EQ(grid->currentRow(), 0);
    // The only match is the last row of the cursor: the button stays on it.
    grid->func_find_callback("итог", false, false);
    ASSERT_EQ(currentKey(), 6);
    grid->func_find_callback("итог", false, true);
    EXPECT_EQ(currentKey(), 6);
}

TEST_F(JournalGrid, SearchSeesOnlyTheFilteredRowsInTheirOrder) {
    loadJournal();
    grid->filter_outer = !GridCondition::isTrue("itog");
    grid->set_filter();
    ASSERT_TRUE(grid->set_order(5));  // unfiltered again, amounts largest first
    grid->filter_outer = GridCondition::compare("summa", GridCondition::Op::Less, 400);
    grid->set_filter();
    ASSERT_EQ(shownKeys(), (Keys{4, 5, 3, 2}));
    ASSERT_TRUE(grid->func_find(4, {}));
    grid->func_find_callback("и", false, false);
    EXPECT_EQ(currentKey(), 4);
    grid->func_find_callback("о", false, false);
    EXPECT_EQ(currentKey(), 2);  // O'Brien begins with a Latin O
}

TEST_F(JournalGrid, SearchRefusesColumnOneAndUnsearchableColumns) {
    loadJournal();
    bool opened = false;
    const auto open = [&opened](const QString&) { opened = true; };
    EXPECT_FALSE(grid->func_find(1, open));
    EXPECT_FALSE(grid->func_find(3, open));  // the date has no cell 5
    EXPECT_FALSE(opened);
    EXPECT_TRUE(grid->column_for_find.isEmpty());
    grid->setCurrentRow(2);
    grid->func_find_callback("и", false, false);  // no running search
    EXPECT_EQ(grid->currentRow(), 2);
}

// --- filters -----------------------------------------------------------------------------

TEST_F(JournalGrid, ATypedFilterAndAFilterByValueOnAnotherColumnBothHold) {
    loadJournal();
    QString field;
    grid->func_filtr(true, 4, answering(FindAnswer{"ИВ", false}, &field));
    EXPECT_EQ(field, "im");
    EXPECT_TRUE(grid->SaveFilter);
    EXPECT_EQ(shownKeys(), (Keys{1, 4}));
    EXPECT_EQ(currentKey(), 1);
    ASSERT_TRUE(grid->func_filtr_on_value(2));  // number "3" of document 1
    EXPECT_EQ(shownKeys(), (Keys{1}));
    // Hosts read the whole filter back for their own queries over the grid's cursor.
    db::Args args;
    const QString where = grid->set_filter(true).sql(args);
    EXPECT_EQ(
        db->scalar("SELECT group_concat(c_tab) FROM " + grid->cNameCursor() + " WHERE " + where,
                   args)
            ->text(),
        "1");
    EXPECT_EQ(grid->set_filter(true).fields(), (QStringList{"im", "numdok"}));
}

TEST_F(JournalGrid, FilterByValueOnADateComparesItsTextTwin) {
    loadJournal();
    grid->setCurrentRow(3);  // 15.01.2024, as document 1
    ASSERT_TRUE(grid->func_filtr_on_value(3));
    EXPECT_TRUE(grid->SaveFilter);
    EXPECT_EQ(shownKeys(), (Keys{1, 4}));
    EXPECT_EQ(currentKey(), 1);
    EXPECT_EQ(grid->filter_outer.fields(), (QStringList{"dat_txt"}));
}

TEST_F(JournalGrid, AHostConditionWithAlternativesKeepsItsMeaningWhenTheUserFilters) {
    loadJournal();
    grid->filter_outer = GridCondition::isTrue("itog") ||
                         GridCondition::compare("summa", GridCondition::Op::Less, 0);
    grid->set_filter();
    ASSERT_EQ(shownKeys(), (Keys{2, 6}));
    grid->func_filtr(true, 4, answering(FindAnswer{"ООО", false}));
    EXPECT_EQ(shownKeys(), (Keys{2}));
    // Switching the filter off takes the host's condition too.
    grid->func_filtr(true, 4, {});
    EXPECT_EQ(shownKeys(), (Keys{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(grid->filter_outer.isEmpty());
}

TEST_F(JournalGrid, QuotesInATypedTextOrACellFilterForExactlyThatText) {
    loadJournal();
    grid->setCurrentRow(1);  // ООО "Ромашка"
    ASSERT_TRUE(grid->func_filtr_on_value(4));
    EXPECT_EQ(shownKeys(), (Keys{2}));
    grid->func_filtr(true, 4, {});
    grid->func_filtr(true, 4, answering(FindAnswer{"o'brien & co", false}));
    EXPECT_EQ(shownKeys(), (Keys{3}));
    grid->func_filtr(true, 4, {});
    grid->func_filtr(true, 4, answering(FindAnswer{"x' OR '1'='1", true}));
    EXPECT_EQ(grid->model().rowCount(), 0);
    EXPECT_EQ(grid->currentRow(), -1);
}

TEST_F(JournalGrid, FilterByValueRefusesWhatItCannotCompare) {
    GridDescription d = journal();
    d[0].noValueFilter = true;
    d[1].valueFilterField.clear();
    grid->save_array(d);
    ASSERT_TRUE(grid->load_table());
    grid->setCurrentRow(0);
    EXPECT_FALSE(grid->func_filtr_on_value(1));
    EXPECT_FALSE(grid->func_filtr_on_value(2));  // cell 16
    EXPECT_FALSE(grid->func_filtr_on_value(3));  // a date without its text twin
    EXPECT_FALSE(grid->func_filtr_on_value(5));  // an amount
    EXPECT_FALSE(grid->SaveFilter);
    EXPECT_EQ(grid->model().rowCount(), 6);
}

TEST_F(JournalGrid, TheFilterCommandWhereItCannotFilterStillSwitchesTheFlag) {
    loadJournal();
    bool asked = false;
    const auto ask = [&asked](const QString&, const QString&) -> std::optional<FindAnswer> {
        asked = true;
        return FindAnswer{"и", false};
    };
    grid->func_filtr(true, 1, ask);
    EXPECT_TRUE(grid->SaveFilter);
    grid->func_filtr(true, 3, ask);  // off again, cleared without asking
    EXPECT_FALSE(grid->SaveFilter);
    grid->func_filtr(true, 3, ask);  // on, on a column without cell 5
    EXPECT_TRUE(grid->SaveFilter);
    EXPECT_FALSE(asked);
    EXPECT_EQ(grid->model().rowCount(), 6);
    grid->func_filtr(true, 4, ask);
    EXPECT_FALSE(grid->SaveFilter);
    EXPECT_FALSE(asked);
}

TEST_F(JournalGrid, AFilterWindowClosedEmptyTurnsTheFilterOffAndLeavesTheRows) {
    loadJournal();
    grid->func_filtr(true, 4, answering(FindAnswer{"ив", false}));
    grid->func_filtr(false, 4, answering(FindAnswer{"   ", true}));
    EXPECT_FALSE(grid->SaveFilter);
    EXPECT_EQ(shownKeys(), (Keys{1, 4}));
    grid->SaveFilter = true;
    grid->func_filtr(false, 4, answering(std::nullopt));  // Esc
    EXPECT_FALSE(grid->SaveFilter);
    EXPECT_EQ(shownKeys(), (Keys{1, 4}));
}

TEST_F(JournalGrid, SetFilterKeepsTheCurrentRecordWhenItStaysInView) {
    loadJournal();
    grid->setCurrentRow(3);
    grid->filter_outer = !GridCondition::isTrue("itog");
    EXPECT_EQ(grid->set_filter().identity(), grid->filter_outer.identity());
    EXPECT_EQ(currentKey(), 4);
    grid->filter_outer = GridCondition::isTrue("itog");
    grid->set_filter();
    EXPECT_EQ(currentKey(), 6);
}

// --- the right button --------------------------------------------------------------------

TEST_F(JournalGrid, TheRightButtonCallsTheHostsMenuWhereCell19IsSet) {
    GridDescription d = journal();
    d[2].hostMenu = "2";
    grid->save_array(d);
    ASSERT_TRUE(grid->load_table());
    EXPECT_EQ(grid->hostMenuFor("Column4"), "2");
    EXPECT_TRUE(grid->hostMenuFor("Column3").isEmpty());
    EXPECT_TRUE(grid->hostMenuFor("").isEmpty());  // counts as Column2
    d[0].hostMenu = "7";
    grid->save_array(d);
    ASSERT_TRUE(grid->load_table());
    EXPECT_EQ(grid->hostMenuFor(""), "7");
}

// --- marks -------------------------------------------------------------------------------

TEST_F(JournalGrid, HostsMarkRowsInAWritableCursorAndTheirRulePaintsThem) {
    grid->SaveEnableRW = true;
    grid->SetAll_DynamicBackColor = ColourRule::choose(
        GridCondition::isTrue("fl_sel"), PaletteColour::color_sel, PaletteColour::back_color);
    loadJournal();
    const GridModel& m = grid->model();
    const auto back = [&m](int row) {
        return ColourNumber{m.data(m.index(row, 2), GridModel::BackColourRole).toInt()};
    };
    EXPECT_EQ(back(1), grid->palette().back_color);
    grid->setCurrentRow(1);
    ASSERT_TRUE(grid->setCurrentField("fl_sel", true));
    EXPECT_EQ(back(1), grid->palette().color_sel);
    EXPECT_EQ(back(0), grid->palette().back_color);
    // Every row the filter lets through, as Ctrl+A does for the directory of materials.
    grid->filter_outer = GridCondition::typed("im", "ив", false);
    grid->set_filter();
    ASSERT_TRUE(grid->model().setFieldWhere("fl_sel", true));
    EXPECT_EQ(
        db->scalar("SELECT group_concat(c_tab) FROM " + grid->cNameCursor() + " WHERE fl_sel = 1")
            ->text(),
        "1,2,4");
    // A cursor the host did not make writable keeps its marks.
    grid->SaveEnableRW = false;
    ASSERT_TRUE(grid->load_table());
    EXPECT_FALSE(grid->setCurrentField("fl_sel", true));
}

// --- colours and locked columns ------------------------------------------------------------

class GridColours : public test::GridFixture {
protected:
    // Number, date, name, amount in red, amount in its own colour; a total row and a
    // negative amount among the documents.
    void loadPainted() {
        GridDescription d = journal();
        d[1].backColour = ColourRule::rgb(1, 1, 1);
        d[1].backWhen = GridCondition::isTrue("itog");
        d[2].backColour = ColourRule::rgb(2, 2, 2);
        d[2].textColour = ColourRule(PaletteColour::color_gr2);
        d[2].textWhen = GridCondition::compare("summa", GridCondition::Op::Less, 0);
        d[2].boldWhen = GridCondition::isTrue("itog");
        GridColumn own = d[3];
        own.textColour = ColourRule::rgb(0, 0, 255);
        d.push_back(own);
        grid->SetAll_DynamicBackColor = ColourRule::choose(
            GridCondition::isTrue("itog"), PaletteColour::color_gr1, PaletteColour::back_color);
        grid->SetAll_DynamicForeColor = ColourRule::rgb(9, 9, 9);
        grid->SetAll_DynamicFontBold = GridCondition::compare("summa", GridCondition::Op::Less, 0);
        grid->save_array(d);
        ASSERT_TRUE(grid->load_table());
    }

    ColourNumber back(int key, int column) {
        return ColourNumber{cell(key, column, GridModel::BackColourRole).toInt()};
    }
    ColourNumber text(int key, int column) {
        return ColourNumber{cell(key, column, GridModel::TextColourRole).toInt()};
    }
    bool bold(int key, int column) { return cell(key, column, GridModel::BoldRole).toBool(); }

    // Through the model's data, as the view reads it; the grid column counted from 1.
    QVariant cell(int key, int column, int role) {
        const GridModel& m = grid->model();
        const int row = m.firstRowWhere(GridCondition::equal("c_tab", key));
        EXPECT_GE(row, 0) << key;
        return m.data(m.index(row, column - 1), role);
    }

    const GridPalette& palette() { return grid->palette(); }
};

TEST_F(GridColours, TheFirstRuleThatAppliesPaintsTheCell) {
    loadPainted();
    const ColourNumber grey9 = ColourNumber::fromRgb(9, 9, 9);
    const struct {
        const char* what;
        int key;
        int column;
        ColourNumber back;
        ColourNumber text;
        bool bold;
    } cells[] = {
        {"the rows' rules", 2, 2, palette().back_color, grey9, true},
        {"the rows' rules on a total", 6, 2, palette().color_gr1, grey9, false},
        {"cell 11 where cell 12 holds", 6, 3, ColourNumber::fromRgb(1, 1, 1), grey9, false},
        {"cell 11 elsewhere: the third group", 2, 3, palette().color_gr3, grey9, true},
        {"cell 11 alone holds everywhere; cell 13 where 14 holds; cell 15 over the rows'", 2, 4,
         ColourNumber::fromRgb(2, 2, 2), palette().color_gr2, false},
        {"cell 13 elsewhere is black", 6, 4, ColourNumber::fromRgb(2, 2, 2), kBlack, true},
        {"cell 10 on a negative", 2, 5, palette().back_color, kNegativeRed, true},
        {"cell 10 elsewhere is black, not the rows' colour", 6, 5, palette().color_gr1, kBlack,
         false},
        {"cell 13 replaces cell 10", 2, 6, palette().back_color, ColourNumber::fromRgb(0, 0, 255),
         true},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(back(c.key, c.column), c.back) << c.what;
        EXPECT_EQ(text(c.key, c.column), c.text) << c.what;
        EXPECT_EQ(bold(c.key, c.column), c.bold) << c.what;
    }
}

TEST_F(GridColours, WithoutTheColumnRulesOnlyTheRowsRulesPaint) {
    grid->enable_dynamic_column_color = false;
    loadPainted();
    for (int column = 2; column <= 6; ++column) {
        EXPECT_EQ(back(6, column), palette().color_gr1) << column;
        EXPECT_EQ(text(2, column), ColourNumber::fromRgb(9, 9, 9)) << column;
        EXPECT_TRUE(bold(2, column)) << column;
        EXPECT_FALSE(bold(6, column)) << column;
    }
}

TEST_F(GridColours, TheFirstLoadLocksTheColumnsItWasToldAndPaintsThemInEveryRow) {
    grid->color_on_lock = GridCondition::always();
    grid->first_lock_column = 3;
    loadPainted();
    EXPECT_EQ(grid->lockCount(), 3);
    EXPECT_EQ(grid->first_lock_column, 0);
    for (int key : {1, 2, 6}) {
        for (int column = 1; column <= 3; ++column) {
            EXPECT_EQ(back(key, column), palette().lock_color) << key << " " << column;
        }
        EXPECT_EQ(back(key, 4), ColourNumber::fromRgb(2, 2, 2)) << key;
    }
    EXPECT_EQ(text(2, 2), ColourNumber::fromRgb(9, 9, 9));  // only the back colour is locked
    // A sort is a load after the first: the user's lock stays.
    ASSERT_TRUE(grid->set_order(2));
    EXPECT_EQ(grid->lockCount(), 3);
    EXPECT_EQ(back(6, 3), palette().lock_color);
}

TEST_F(GridColours, TheMenuLocksUpToTheActiveColumnAndUnlocksAgain) {
    grid->color_on_lock = GridCondition::always();
    loadPainted();
    grid->set_lockcolumns(std::nullopt, false, 4);
    EXPECT_EQ(grid->lockCount(), 4);
    EXPECT_EQ(back(1, 4), palette().lock_color);
    EXPECT_EQ(back(1, 5), palette().back_color);
    grid->set_lockcolumns(std::nullopt, false, 2);  // the same entry again: all unlocked
    EXPECT_EQ(grid->lockCount(), 0);
    EXPECT_EQ(back(1, 4), ColourNumber::fromRgb(2, 2, 2));
    EXPECT_EQ(back(6, 2), palette().color_gr1);
    grid->set_lockcolumns(std::nullopt, false, 1);  // column 1 locks nothing
    EXPECT_EQ(grid->lockCount(), 0);
    // Up to the last column and back: every column has its own colours again.
    std::vector<ColourNumber> before;
    for (int column = 1; column <= grid->columnCount(); ++column) {
        before.push_back(back(6, column));
    }
    grid->set_lockcolumns(std::nullopt, false, grid->columnCount());
    EXPECT_EQ(grid->lockCount(), grid->columnCount());
    EXPECT_EQ(back(6, grid->columnCount()), palette().lock_color);
    grid->set_lockcolumns(0, false);
    EXPECT_EQ(grid->lockCount(), 0);
    for (int column = 1; column <= grid->columnCount(); ++column) {
        EXPECT_EQ(back(6, column), before[std::size_t(column - 1)]) << column;
    }
}

TEST_F(GridColours, WithoutALockConditionLockedColumnsAreNotPainted) {
    grid->first_lock_column = 2;
    loadPainted();
    EXPECT_EQ(grid->lockCount(), 2);
    EXPECT_EQ(back(6, 2), palette().color_gr1);
}

TEST_F(GridColours, TheFirstGridStoresTheMissingPaletteWithItsDefaults) {
    const QStringList rows = adminRows();
    for (const char* row :
         {"grd_backcolor=15791856", "grd_lockcolor=14475730", "grd_color_gr1=16764108",
          "grd_color_gr2=16768255", "grd_color_gr3=14475730", "grd_color_sel=13152000"}) {
        EXPECT_TRUE(rows.contains(row)) << row;
    }
    EXPECT_EQ(palette(), GridPalette::defaults());
    // A stored text that is no number is black.
    admParameters.UpdateParameter("grd_lockcolor", "зелёный");
    grid->set_color_palette();
    EXPECT_EQ(palette().lock_color, kBlack);
}

TEST_F(GridColours, ANewPaletteShowsWithoutALoadAndOnlyAfterOk) {
    grid->color_on_lock = GridCondition::always();
    grid->first_lock_column = 1;
    loadPainted();
    const ColourNumber green = ColourNumber::fromRgb(0, 128, 0);
    admParameters.UpdateParameter("grd_color_gr1", QString::number(green.value));
    grid->grid_color_settings([] { return false; });  // closed with Esc
    EXPECT_EQ(back(6, 2), GridPalette::defaults().color_gr1);
    grid->grid_color_settings([] { return true; });
    EXPECT_EQ(back(6, 2), green);
    EXPECT_EQ(back(6, 1), palette().lock_color);
    EXPECT_EQ(grid->lockCount(), 1);
}

}  // namespace
