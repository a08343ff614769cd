/*
 * Drives the journal's window without a user: contract picker, form chooser and document opener
 * are replaced by lambdas, and cell commands are called directly. One document carries two
 * postings, of which each of the two options tried shows one. The tests follow a contract from the
 * picker into the grid and the documents table, and check printing, the window's placement and the
 * help pane. Data inserted in SetUp() must be there before a window is built, because the grid is
 * expected to be filled straight away.
 */
#include "contract_fixture.h"
#include "treasury/contracts/limit_journal_ui.h"
#include "ui/grids/cls_grid_ui.h"
#include "ui/grids/form_spravka_ui.h"

#include <QBrush>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>

#include <ostream>

// Lets GoogleTest show a QString as readable text. It stands in the global namespace, where
// QString is declared, so that argument-dependent lookup finds it.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

class LimitJournalWindowTest : public test::ContractDatabase {
protected:
    void SetUp() override {
        ContractDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        // c_dogovor is not given, so the document starts without a contract and the picker is
        // first called with 0.
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", kOrg},
                                              {"datdok", QDate(2024, 3, 5)},
                                              {"koddok", "06"},
                                              {"numdok", "1"},
                                              {"soder", "Принятие БО"}}));
        doc = db->lastInsertId();
        // Both postings belong to the same document but fall under different options: 208 31
        // against 201 11 is listed at first, 502 11 against 502 12 once optLimits is checked.
        // Either way the grid has one row.
        for (const char* schd : {"208 31 ", "502 11 "}) {
            ASSERT_TRUE(db->insert(u"operab", {{"counter", doc},
                                               {"schd", schd},
                                               {"schk", schd[0] == '5' ? "502 12 " : "201 11 "},
                                               {"vidb", "1"},
                                               {"sumop", "1234567.50"}}));
        }
        key = contract("7", item("100", "ООО Ромашка"));
        auto kind = db->scalar(u"SELECT id FROM table_enumerate2 WHERE gr = '001' LIMIT 1");
        ASSERT_TRUE(kind);
        ASSERT_TRUE(
            db->update(u"table_dogovors", {{"ob_vid", kind->integer()}}, u"c_tab = ?", {key}));
    }
    // A cell of the journal's columns; the grid's first column is the mark.
    static QString cell(grids::cls_grid& g, int row, int column) {
        // Shifts past the mark: journal column 0, the date, is model column 1, and column 14, the
        // contract's number, is model column 15.
        return g.model()->index(row, column + 1).data().toString();
    }
    static QColor subjectColour(grids::cls_grid& g, int row) {
        // Model column 13 is journal column 12, counted past the mark. Its background tells
        // whether the row has a contract: (255, 225, 225) without one, (240, 246, 240) with one.
        return g.model()->index(row, 13).data(Qt::BackgroundRole).value<QBrush>().color();
    }

    test::ScriptedAnswers answers;
    std::int64_t doc = 0;
    std::int64_t key = 0;
};

TEST_F(LimitJournalWindowTest, ShowsAttachesAndOpens) {
    int opened = 0;
    // The callback stands in for opening the document. It checks that the key of the row's
    // document arrives, and counts the calls.
    LimitJournalWindow w(*session, [&](std::int64_t counter) {
        EXPECT_EQ(counter, doc);
        ++opened;
        return true;
    });
    EXPECT_EQ(w.windowTitle(), LimitJournalWindow::kCaption);
    grids::cls_grid& g = *w.grdLimiti;
    // Grid and form must work on the same cursor; otherwise a recompute() of the form would not
    // reach what is shown.
    EXPECT_EQ(g.gridModel().cursor(), w.form().cursor());
    EXPECT_TRUE(w.form().cursor().startsWith(form_limiti::kCursorPrefix));
    ASSERT_EQ(g.model()->rowCount(), 1);  // option 1 only: the advance
    // One mark column and the sixteen journal columns, 0 to 15, so the last header sits at model
    // index 16.
    ASSERT_EQ(g.model()->columnCount(), 17);
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), "Дата");
    EXPECT_EQ(g.model()->headerData(16, Qt::Horizontal).toString(), "Контрагент по Дог.");
    EXPECT_EQ(cell(g, 0, 0), "05.03.24");
    EXPECT_EQ(cell(g, 0, 4).trimmed(), "1 234 567,50");
    EXPECT_EQ(subjectColour(g, 0), QColor(255, 225, 225));

    // Replaces the picker, which is given the document's present contract, 0 for none, and answers
    // with the chosen key.
    w.pickContract = [&](std::int64_t current) -> std::optional<std::int64_t> {
        EXPECT_EQ(current, 0);
        return key;
    };
    w.cellCommand(0, 14);
    EXPECT_EQ(cell(g, 0, 14), "7");
    EXPECT_EQ(cell(g, 0, 15), "ООО Ромашка");
    EXPECT_EQ(cell(g, 0, 13), "15.01.24");
    EXPECT_EQ(subjectColour(g, 0), QColor(240, 246, 240));
    // Despite its name, count() returns the single value of the query, here the contract's key and
    // not a number of rows. The check shows that the choice was stored and not just displayed.
    EXPECT_EQ(count("SELECT c_dogovor FROM documents WHERE counter = ?", {doc}), key);

    // A cancelled picker writes nothing and leaves the row as it was.
    w.pickContract = [&](std::int64_t current) -> std::optional<std::int64_t> {
        EXPECT_EQ(current, key);
        return std::nullopt;
    };
    // Asked from column 12 this time, with the contract stored a moment ago as the current one.
    w.cellCommand(0, 12);
    EXPECT_EQ(cell(g, 0, 14), "7");
    EXPECT_EQ(count("SELECT c_dogovor FROM documents WHERE counter = ?", {doc}), key);

    // Column 3 leads to the document, not to the picker, and the row becomes the current one.
    w.cellCommand(0, 3);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(g.currentIndex().row(), 0);

    w.optLimits->setChecked(true);
    // The option is followed by an explicit recompute(), after which the other posting of the same
    // document takes the place of the first.
    w.recompute();
    ASSERT_EQ(g.model()->rowCount(), 1);
    EXPECT_EQ(cell(g, 0, 6).trimmed(), "502 11");
    EXPECT_EQ(cell(g, 0, 14), "7");  // the document's contract, read again
}

TEST_F(LimitJournalWindowTest, PrintsTheChosenFormOrNothing) {
    LimitJournalWindow w(*session, {});
    w.choosePrint = [] { return std::optional<QString>(); };
    w.print();  // cancelled: no template is even looked for
    EXPECT_TRUE(answers.finished());
    w.choosePrint = [] { return std::optional<QString>(QStringLiteral("1")); };
    // No template in this program folder: the engine says so, and nothing is saved.
    answers.expect("Нет файла шаблона");
    // Both messages are scripted before print(), since they come up while it runs; finished()
    // afterwards confirms that both were met.
    answers.expect("Не открываеться файл шаблона");
    w.print();
    EXPECT_TRUE(answers.finished());
}

TEST_F(LimitJournalWindowTest, PlacementOnTheScreen) {
    // The size is the screen less 26 in width and 40 in height: 1280 - 26 = 1254 and 1024 - 40 =
    // 984.
    EXPECT_EQ(LimitJournalWindow::placement(QRect(0, 0, 1280, 1024)), QRect(8, 6, 1254, 984));
    // A small screen keeps the design size.
    EXPECT_EQ(LimitJournalWindow::placement(QRect(0, 0, 850, 600)),
              QRect(QPoint(8, 6), LimitJournalWindow::kDesignSize));
    // Width and height are settled separately: 800 - 26 = 774 is below the design width, which is
    // kept, while 768 - 40 = 728 is used as the height.
    EXPECT_EQ(LimitJournalWindow::placement(QRect(0, 0, 800, 768)),
              QRect(8, 6, LimitJournalWindow::kDesignSize.width(), 728));
}

TEST_F(LimitJournalWindowTest, TheHelpPaneShowsThePageUnderTheGridWhileHelpIsOn) {
    {
        LimitJournalWindow off(*session, {});
        // This window is not shown, so isVisible() would be false in any case; isVisibleTo() asks
        // whether the button would appear along with its window.
        EXPECT_FALSE(off.cmdHelp->isVisibleTo(&off));
        off.dim_viewhelp();
        EXPECT_EQ(off.helpPane(), nullptr);
    }
    // Set before the second window is built; the first has already gone out of scope.
    session->pub.m_helpenabled = true;
    const QString page = prog.file("HELP/" + LimitJournalWindow::kHelpPage);
    ASSERT_TRUE(
        test::writeFile(page, "<html><body><p>Журнал бюджетных обязательств</p></body></html>"));
    LimitJournalWindow w(*session, {});
    // The window gets a real size and is shown, because the visibility checks and the splitter
    // sizes below depend on it.
    w.resize(1000, 700);
    w.show();
    EXPECT_TRUE(w.cmdHelp->isVisible());
    // The pane does not exist until help is asked for: the splitter holds one widget before the
    // click and two after it.
    EXPECT_EQ(w.splitter->count(), 1);
    w.cmdHelp->click();
    ASSERT_NE(w.helpPane(), nullptr);
    EXPECT_TRUE(w.helpPane()->isVisible());
    EXPECT_EQ(w.splitter->widget(1), w.helpPane());
    EXPECT_EQ(w.helpPane()->source().toLocalFile(), page);
    EXPECT_TRUE(w.helpPane()->toPlainText().contains("Журнал бюджетных обязательств"));
    // A second call keeps the one pane.
    w.dim_viewhelp();
    EXPECT_EQ(w.splitter->count(), 2);

    // The split stays between a fifth and four fifths of the whole.
    for (const QList<int>& asked : {QList<int>{10, 590}, QList<int>{590, 10}}) {
        // The requests are far outside the limits: 10 of 600 is under 2 percent, 590 of 600 over
        // 98. setSizes() does not emit splitterMoved(), so keepSplit() is called directly.
        w.splitter->setSizes(asked);
        w.keepSplit();
        const QList<int> sizes = w.splitter->sizes();
        // The splitter spreads its real height in the asked proportion, so the share is compared
        // and not the pixels. The bounds 0.19 and 0.81 leave one hundredth for rounding to whole
        // pixels.
        const double share = double(sizes[0]) / (sizes[0] + sizes[1]);
        EXPECT_GE(share, 0.19);
        EXPECT_LE(share, 0.81);
    }
}

}  // namespace
}  // namespace vorn::treasury
