// The list of suspicious postings and its drill-down as the user meets them: a year with one
// posting whose pair of accounts is not allowed.

#include "ui/grids/form_work_on_error_ui.h"

#include "grids_fixture.h"
#include "ui/controls/call_documents.h"
#include "ui/grids/form_spr_grid_any_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace vorn;
using namespace vorn::grids;

namespace {

// Each test starts from one posting, a documents row and an operab row tied to it by counter. Its
// accounts 201 11 510 and 401 10 173 are a pair that is not allowed, so the checks find exactly
// one thing to report.
class WorkOnErrorWindow : public test::GridsTest {
protected:
    void SetUp() override {
        GridsTest::SetUp();
        add("documents", {{"c_org", 5},
                          {"datdok", QDate(2024, 2, 1)},
                          {"koddok", "01"},
                          {"numdok", "7"},
                          {"soder", "Оплата связи"}});
        // Taken right after the documents row goes in, because the next insert would replace the
        // last id and the operab row would be tied to the wrong document.
        counter = db->lastInsertId();
        add("operab", {{"counter", counter},
                       {"sumop", 150.25},
                       {"schd", "201 11 510"},
                       {"schk", "401 10 173"}});
    }
    // A second posting, whose article is unknown and whose pair is not allowed either: the
    // list then has the article's check first and the pair's second.
    void unknownArticle() {
        add("documents", {{"c_org", 5}, {"datdok", QDate(2024, 2, 2)}, {"koddok", "01"}});
        // The id is read while the arguments are built, before this insert runs, so it is still
        // that of the document just added.
        add("operab", {{"counter", db->lastInsertId()},
                       {"sumop", 10},
                       {"schd", "201 11 510"},
                       {"schk", "401 10 173"},
                       {"stat", "999"}});
    }
    void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

    std::int64_t counter = 0;
    // What the form asked to have listed, in order. The callbacks add to it, so its size tells how
    // many times a listing was opened.
    std::vector<shell::PostingListingRequest> listings;
};

TEST_F(WorkOnErrorWindow, TheNumberColumnOnlyMovesAndTheOthersOpenTheListing) {
    // The callback notes the request and answers 0 instead of opening a window, which keeps the
    // test to what the form asks for.
    shell::form_work_on_error form(*session,
                                   [this](const shell::PostingListingRequest& r) {
                                       listings.push_back(r);
                                       return shell::XValue(0);
                                   },
                                   {});
    WorkOnErrorDialog dialog(form, *session);
    dialog.show();
    QTableView* grid = dialog.grid();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // The third column holds the number of postings found, here the single one from SetUp.
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "  -  1");
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "Описание возможных ошибок");
    // Enter acts on the current cell, so the column matters as much as the row: column 0 is the
    // number and opens nothing, column 3 is the description and opens the listing.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    key(grid, Qt::Key_Return);
    EXPECT_TRUE(listings.empty()) << "Enter on the number does nothing";
    grid->setCurrentIndex(grid->model()->index(0, 3));
    key(grid, Qt::Key_Return);
    ASSERT_EQ(listings.size(), 1u);
    // The button works from the same current cell as Enter did, so the count goes from 1 to 2.
    dialog.findChild<QPushButton*>("cmdRun")->click();
    EXPECT_EQ(listings.size(), 2u);
    EXPECT_EQ(listings.back().top, 6);
    dialog.findChild<QPushButton*>("cmdCancel")->click();
    // The list lives in a cursor of the database, and closing the window has to drop it, or it
    // would outlast the form.
    EXPECT_FALSE(db->cursorExists(shell::form_work_on_error::kList));
}

TEST_F(WorkOnErrorWindow, TheRowChosenInTheGridIsTheOneListed) {
    unknownArticle();
    shell::form_work_on_error form(*session,
                                   [this](const shell::PostingListingRequest& r) {
                                       listings.push_back(r);
                                       return shell::XValue(0);
                                   },
                                   {});
    WorkOnErrorDialog dialog(form, *session);
    dialog.show();
    QTableView* grid = dialog.grid();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Row 1 is the check of the pair, since the unknown article comes first. The caption below
    // tells the two apart: a form that kept to its first row would ask for the article's listing.
    grid->setCurrentIndex(grid->model()->index(1, 3));
    key(grid, Qt::Key_Return);
    ASSERT_EQ(listings.size(), 1u);
    EXPECT_EQ(listings.front().caption, " Этих проводок нет в корреспонденции счетов.");
    dialog.reject();
}

TEST_F(WorkOnErrorWindow, TheDrillDownListShowsThePostingsTheirTotalAndGivesTheKey) {
    // Here the form is driven without its window. Its callback opens the real lookup window, so
    // the whole way from the check to the chosen key is run.
    shell::form_work_on_error form(
        *session,
        [this](const shell::PostingListingRequest& r) {
            // The lookup is given a callback in place of the modal run: it looks at the list,
            // presses OK and returns the result at once.
            RecordLookupWindow window(*session, nullptr, nullptr, [&](QDialog& d) {
                d.show();
                auto& list = static_cast<SprGridAnyDialog&>(d);
                // The request's caption begins with a blank, and the window title has to come
                // without it.
                EXPECT_EQ(list.windowTitle(), "Этих проводок нет в корреспонденции счетов.");
                EXPECT_EQ(list.form().rowCount(), 1);
                list.findChild<QPushButton*>("cmdOk")->click();
                return d.result();
            });
            // Caption and statement must be set before call_form, which shows the window.
            // save_value is read after it, when OK has put the key of the chosen posting there,
            // and that key is the answer the form gets.
            controls::call_documents Call_documents1(window);
            Call_documents1.fill_array("3");
            Call_documents1.save_caption = r.caption;
            Call_documents1.save_sql = r.sql;
            Call_documents1.call_form(r.top, r.left);
            listings.push_back(r);
            return Call_documents1.save_value;
        },
        {});
    form.Init();
    // Read after Init, so the first run of the checks is not counted and the difference of 1 is
    // the run that follows the confirmed posting.
    const int before = form.generation();
    form.call_documents();
    ASSERT_EQ(listings.size(), 1u);
    EXPECT_EQ(form.generation(), before + 1) << "the confirmed posting runs the checks again";
    // The second run rebuilds the list, yet the form must still stand on row 1.
    EXPECT_EQ(form.current(), 1);
}

// What the user met: the tables of allowed pairs as delivered, empty for the year, and a
// posting whose article, expense kind and section those tables would judge. Each such check
// says once that it could not judge, with no count and nothing to list, and flags nothing.
TEST_F(WorkOnErrorWindow, ACheckWhoseTableOfPairsIsEmptySaysSoOnceAndFlagsNothing) {
    // The test means nothing if these tables hold rows: the checks would then judge the posting
    // and give no notice.
    ASSERT_EQ(db->scalar(u"SELECT count(*) FROM pril5")->integer(), 0);
    ASSERT_EQ(db->scalar(u"SELECT count(*) FROM pril6")->integer(), 0);
    // There is no WHERE because SetUp left a single posting. Article, expense kind and section are
    // all filled, so both checks have something to judge and their silence can come just from the
    // empty tables.
    ASSERT_TRUE(
        db->exec(u"UPDATE operab SET schd = '401 20 225', stat = '225', vrash = '244', "
                 u"razdel = '0701'"));
    shell::form_work_on_error form(*session,
                                   [this](const shell::PostingListingRequest& r) {
                                       listings.push_back(r);
                                       return shell::XValue(0);
                                   },
                                   {});
    WorkOnErrorDialog dialog(form, *session);
    dialog.show();
    QTableView* grid = dialog.grid();
    auto* model = grid->model();
    QStringList notices;
    // Other checks may add rows of their own, so the notices are picked out by their text and not
    // by their row number.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString text = model->index(row, 3).data().toString();
        // This holds for all rows: a mismatch reported against an empty table would flag a posting
        // that nobody could have judged.
        EXPECT_FALSE(text.contains("не соответствуют друг другу")) << text.toStdString();
        if (text.contains("пуста")) {
            notices << text;
            EXPECT_EQ(model->index(row, 1).data().toString(), " предупреждение !");
            EXPECT_EQ(model->index(row, 2).data().toString().trimmed(), "");
            // Enter on the description opens a listing for an ordinary row. For a notice it must
            // not, which the check of listings after the loop confirms.
            grid->setCurrentIndex(model->index(row, 3));
            key(grid, Qt::Key_Return);
        }
    }
    // The whole list is compared, so a notice given twice, or the two in the other order, fails as
    // surely as a missing one.
    EXPECT_EQ(notices,
              QStringList({" Таблица \"Соответствие видов расходов и КОСГУ расходов (pril5)\" на "
                           "2024 год пуста - проверка не выполнена",
                           " Таблица \"Соответствие разделов и видов расходов (pril6)\" на 2024 "
                           "год пуста - проверка не выполнена"}));
    EXPECT_TRUE(listings.empty()) << "a notice has nothing to list";
    dialog.reject();
}

}  // namespace
