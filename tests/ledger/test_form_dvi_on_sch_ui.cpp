// The window of the movement by masks: a computation through its controls, the ticks in the
// grid, the hidden totals, and the error handler before it restored once it closes.

#include "ledger/form_dvi_on_sch_ui.h"
#include "ledger_test.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "ui/controls/base_combo_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/koran_kinds.h"
#include "ui/controls/record_lookup.h"

#include <QDir>
#include <QFile>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace vorn::test {
namespace {

using namespace ledger;

// The drill-down's window: it keeps what it was asked and gives back its answer.
class FakeLookup : public controls::RecordLookup {
public:
    // Left empty, the fake answers as a cancelled window does; a value put here comes back as the
    // key of the chosen record.
    std::optional<db::Value> answer;
    // One entry for each opening, in order. Its size tells whether a step opened the window at
    // all, so a test that walks through several cells clears it between them.
    std::vector<controls::RecordLookupRequest> asked;
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override {
        asked.push_back(request);
        return answer;
    }
};

// The tests start from the books of LedgerTest with one posting added: document 12 of 4 March
// 2024, debit 209 99 560, credit 401 10 172, sum 75.50. The 75.50 expected further down is this
// posting.
class DviOnSchWindows : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 4)}, {"koddok", "38"}, {"numdok", "12"}}));
        // The posting is tied to its document by the id of the row inserted last, so no other
        // insert may come between the two.
        ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                           {"schd", "209 99 560"},
                                           {"schk", "401 10 172"},
                                           {"sumop", 75.5},
                                           {"vidb", "1"}}));
    }
    // March, every budget kind, the accounts 209 on both sides.
    static void computeMarch(DviOnSchWindow& window) {
        window.Cls_vidb1->set_vidb(QStringLiteral("*"));
        window.Cls_daterange1->set_date1(QDate(2024, 3, 1));
        window.Cls_daterange1->set_date2(QDate(2024, 3, 31));
        // The posting is found although only its debit, 209 99 560, fits the mask; its credit is
        // 401 10 172. One matching side is enough even when both masks are filled in.
        window.Cls_text_schD->Cls_text1->Base_text1->setText(QStringLiteral("209 00 000"));
        window.Cls_text_schK->Cls_text1->Base_text1->setText(QStringLiteral("209 00 000"));
        // The click comes last because it starts the computation, which has to find the dates, the
        // kind and the masks already in the controls.
        window.lblSelect->click();
    }
};

TEST_F(DviOnSchWindows, ComputesThroughItsControlsAndRestoresTheHandlerBefore) {
    bool before = false;
    // The handler in force until now is kept and put back at the end: the one set here holds a
    // reference to a local of this test and must not stay in the connection after it returns.
    const db::ErrorHandler saved = db->setErrorHandler(
        [&](const db::DbError&, const std::source_location&) { before = true; });
    {
        // The block ends the window's life before the failing query below, which has to meet the
        // handler set above again.
        DviOnSchWindow window(*session, nullptr);
        EXPECT_EQ(window.windowTitle(), QStringLiteral(" Движение по счетам"));
        EXPECT_EQ(window.Cls_daterange1->lbl1->text(), QStringLiteral("с:"));
        EXPECT_EQ(window.Cls_vidb1->lblCaption->text(), QStringLiteral("Б-т:"));
        // With VORN_SHOT naming a folder, a picture of the window is saved there. Nothing checked
        // below depends on it.
        if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
            window.show();
            window.grab().save(QString::fromLocal8Bit(to) + "/form_dvi_on_sch.png");
        }
        EXPECT_TRUE(window.optShema[0]->isChecked());
        EXPECT_FALSE(window.chk[0]->isEnabled());
        computeMarch(window);
        auto* m = window.grdOnsch->model();
        // Of the five rows, index 2 is the posting and index 4 the closing balance. One more
        // posting makes six, which the drill-down test uses as its sign of a new computation.
        ASSERT_EQ(m->rowCount(), 5);
        EXPECT_EQ(m->data(m->index(2, 14)).toString(), QStringLiteral("12"));
        EXPECT_EQ(m->data(m->index(2, 7)).toString(), QStringLiteral("75.50"));
        EXPECT_EQ(m->data(m->index(4, 15)).toString(), QStringLiteral("остаток на 31.03.24"));
        // The closing row is a summary row, and ticking it by hand adds its own debit balance of
        // 75.50 to the label.
        ASSERT_TRUE(m->setData(m->index(4, 0), Qt::Checked, Qt::CheckStateRole));
        EXPECT_EQ(window.lblSumD->text(), QStringLiteral("75.50"));
        // Hiding the summary rows does not take their ticks away: row 4 leaves the view but still
        // counts, so the label keeps 75.50.
        window.opt1->setChecked(true);
        EXPECT_TRUE(window.grdOnsch->isRowHidden(4));
        EXPECT_FALSE(window.grdOnsch->isRowHidden(2));
        EXPECT_EQ(window.lblSumD->text(), QStringLiteral("75.50"));
        // A new computation brings new rows without ticks, and the label has to follow them down
        // to 0.00.
        window.lblSelect->click();
        EXPECT_EQ(window.lblSumD->text(), QStringLiteral("0.00"));
    }
    // The column does not exist, so the query must fail, and the flag shows who hears of it: it
    // turns true only if the window has given the handler's place back.
    db->query(u"SELECT no_such_column FROM documents");
    EXPECT_TRUE(before);
    db->setErrorHandler(saved);
}

TEST_F(DviOnSchWindows, AMaskIsShownWithoutAnAccountsNameOrAWordThatItIsWrong) {
    DviOnSchWindow window(*session, nullptr);
    window.show();
    for (controls::cls_text_sch* box : {window.Cls_text_schD, window.Cls_text_schK}) {
        // A mask of the chart's synthetic account, and one that is no account at all.
        for (const char* mask : {"209 00 000", "205 21 000"}) {
            // The box gets the focus and its text, then loses the focus to the dates, and the
            // pending events are run, so that whatever the box does on being left has happened
            // before its label is looked at.
            box->Cls_text1->Base_text1->setFocus();
            box->Cls_text1->Base_text1->setText(QString::fromUtf8(mask));
            window.Cls_daterange1->setFocus();
            QApplication::processEvents();
            EXPECT_FALSE(box->Cls_text1->Label2->isVisible()) << mask;
        }
    }
    // The same after a computation: the label stays hidden, and the mask that gets no name still
    // finds the posting.
    computeMarch(window);
    EXPECT_FALSE(window.Cls_text_schD->Cls_text1->Label2->isVisible());
    EXPECT_EQ(window.grdOnsch->model()->data(window.grdOnsch->model()->index(2, 7)).toString(),
              QStringLiteral("75.50"));
}

// The analytics and the type of means chosen in their pickers narrow the statement to the
// postings that carry them: a code, the marked codes, all but the marked ones.
TEST_F(DviOnSchWindows, TheAnalyticsAndTheTypeOfMeansChosenNarrowThePostings) {
    // K1 is marked in fl_sel and K2 is not, so the row for the marked codes stands for K1 and the
    // row for all but the marked ones leaves K1 out.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO table_spr_koran (kod, im, fl_sel) VALUES "
                 u"('K1', 'Первый', 1), ('K2', 'Второй', 0)"));
    // The key 70 links this type of means to the posting below, which carries it in id_means; the
    // picker is set by the code БЮ.
    ASSERT_TRUE(db->exec(u"INSERT INTO table_enumerate (c_tab, gr, kod) VALUES (70, '010', 'БЮ')"));
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"c_org", 5}, {"datdok", QDate(2024, 3, 5)}, {"koddok", "38"}, {"numdok", "13"}}));
    // This posting of 20.00 carries both the code K1 and the type of means, the one from SetUp
    // carries neither. Each filter therefore splits the whole 95.50 into 20.00 and 75.50.
    ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                       {"schd", "209 99 560"},
                                       {"schk", "401 10 172"},
                                       {"sumop", 20.0},
                                       {"koran", "K1"},
                                       {"id_means", 70},
                                       {"vidb", "1"}}));
    DviOnSchWindow window(*session, nullptr);
    // The debit turnover of the period, "обороты".
    const auto turnover = [&] {
        // Each call computes again, so that a picker changed just before it is taken into account.
        computeMarch(window);
        auto* m = window.grdOnsch->model();
        // The turnover row is looked for by its text, since its index moves with the number of
        // postings that pass the filter. If it is missing, "none" fails the comparison with a
        // readable value.
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->data(m->index(r, 15)).toString() == QStringLiteral("обороты")) {
                return m->data(m->index(r, 7)).toString();
            }
        }
        return QStringLiteral("none");
    };
    EXPECT_EQ(turnover().toStdString(), "95.50");
    controls::cls_text_koran* koran = window.Cls_text_koran[0];
    koran->set_value(QStringLiteral("K1"));
    EXPECT_EQ(turnover().toStdString(), "20.00");
    koran->Base_combo1->setCurrentIndex(int(controls::KoranRow::Selected));
    EXPECT_EQ(turnover().toStdString(), "20.00");
    // A posting without a code is kept when the marked codes are left out: 95.50 less the 20.00 of
    // K1 gives 75.50.
    koran->Base_combo1->setCurrentIndex(int(controls::KoranRow::AllButSelected));
    EXPECT_EQ(turnover().toStdString(), "75.50");
    // The analytics go back to all codes first, so that the 20.00 below comes from the type of
    // means alone.
    koran->Base_combo1->setCurrentIndex(int(controls::KoranRow::All));
    window.Cls_text_koran_means->set_value(QStringLiteral("БЮ"));
    EXPECT_EQ(turnover().toStdString(), "20.00");
}

TEST_F(DviOnSchWindows, PrintWritesTheStatementUnderTheOrganisationShownInTheWorkbook) {
    // The print fills a template taken from the program's folder, so the template has to lie there
    // before the button is clicked.
    ProgramFolder prog;
    QDir(prog.path()).mkpath("templates");
    const QString name = QStringLiteral("t_Движение по счетам.xlsx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, prog.file("templates/" + name)));
    // With showing turned off the workbook is not opened on the screen, but its path is still
    // recorded. The record is emptied so that the print below is its only entry.
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    DviOnSchWindow window(*session, nullptr);
    EXPECT_EQ(window.cmdPrint->toolTip(), QStringLiteral(" Печать выборки "));
    computeMarch(window);
    window.opt1->setChecked(true);
    window.cmdPrint->click();
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown()[0], &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(1, 1), session->oorg.GetCur_organfull());
    // The summary rows hidden: the posting is the only row.
    EXPECT_EQ(sheet.text(5, 14), QStringLiteral("12"));
    // Row 5 is the first line of the table. The empty amount in row 6 shows that no summary row
    // was written after the posting.
    EXPECT_EQ(sheet.number(5, 6), 75.5);
    EXPECT_TRUE(sheet.text(6, 6).isEmpty());

    // Another organisation chosen in the toolbar while the window stays open: the rows are
    // still the computation's, and so is the name above them.
    ASSERT_TRUE(
        db->exec(u"INSERT OR REPLACE INTO konfigb (c_tab, organfull) VALUES "
                 u"(5, 'Школа № 5'), (6, 'Школа № 6')"));
    // The organisation's name is reloaded by FillValues, so it has to be called after the table
    // changes and again after m_kodorg does.
    ASSERT_TRUE(session->oorg.FillValues());
    // Computed while organisation 5 is the current one. Organisation 6 is chosen afterwards with
    // no new computation, so the print has to use the name that belongs to the rows.
    computeMarch(window);
    session->pub.m_kodorg = 6;
    ASSERT_TRUE(session->oorg.FillValues());
    desktop::clearShown();
    window.cmdPrint->click();
    ASSERT_EQ(desktop::shown().size(), 1);
    const auto again = xlsx::Workbook::open(desktop::shown()[0], &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->sheet(1).text(1, 1), QStringLiteral("Школа № 5"));
    EXPECT_EQ(again->sheet(1).text(5, 14), QStringLiteral("12"));
}

TEST_F(DviOnSchWindows, ADocumentBackFromTheDrillDownComputesAgainACancelDoesNot) {
    FakeLookup lookup;
    DviOnSchWindow window(*session, nullptr);
    // The window works through this pointer, so the fake is declared before it and outlives it.
    window.setLookup(&lookup);
    computeMarch(window);
    auto* m = window.grdOnsch->model();
    ASSERT_EQ(m->rowCount(), 5);
    // Another posting, seen only by a new computation.
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"c_org", 5}, {"datdok", QDate(2024, 3, 9)}, {"koddok", "38"}, {"numdok", "13"}}));
    // Until the window computes again the model cannot know this posting: 5 rows mean the old
    // statement still stands, 6 mean a new one.
    ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                       {"schd", "209 99 560"},
                                       {"schk", "401 10 172"},
                                       {"sumop", 4.5},
                                       {"vidb", "1"}}));
    // Cancelled: the statement stays.
    window.grdOnsch->setCurrentIndex(m->index(2, 7));
    // The drill-down starts from the current cell, which is why a cell is made current before each
    // call. The fake has no answer yet, so this one ends as a cancel.
    window.call_documents();
    ASSERT_EQ(lookup.asked.size(), 1u);
    EXPECT_EQ(lookup.asked[0].book.save_caption, " Расшифровка по документам");
    EXPECT_EQ(m->rowCount(), 5);
    // Not an amount: nothing opens.
    window.grdOnsch->setCurrentIndex(m->index(2, 14));
    window.call_documents();
    EXPECT_EQ(lookup.asked.size(), 1u);
    // A document chosen: computed again, with the new posting.
    lookup.answer = db::Value(std::int64_t(1));
    window.grdOnsch->setCurrentIndex(m->index(2, 8));
    window.call_documents();
    ASSERT_EQ(lookup.asked.size(), 2u);
    // The test still reads through m here, so a computation has to refill the model the grid
    // already has and not put another in its place.
    EXPECT_EQ(m->rowCount(), 6);
}

// The right button released on a cell: the context menu that opened, if any, with its entry
// chosen.
QStringList rightClickAndChoose(QTableView& grid, const QModelIndex& cell) {
    QStringList entries;
    // The choice is scheduled before the click, because an open menu may hold the click until it
    // is closed; the timer then fires while the menu is up. Without a popup it leaves the list
    // empty, which the caller reads as no menu.
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        for (QAction* a : menu->actions()) {
            entries << a->text();
        }
        QAction* first = menu->actions().value(0);
        // A real click on the first entry both chooses it and closes the menu. The texts are
        // collected before that, while the menu is still open.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(first).center());
    });
    // Through the window, as the pointer's button comes, so that the toolkit makes the context
    // menu request of it.
    const QPoint at = grid.viewport()->mapTo(grid.window(), grid.visualRect(cell).center());
    QTest::mouseClick(grid.window()->windowHandle(), Qt::RightButton, {}, at);
    // When no menu opened, the timer may still be waiting. It writes to a local of this function,
    // so it has to run before the return.
    QApplication::processEvents();
    return entries;
}

TEST_F(DviOnSchWindows, TheRightButtonOpensTheDrillDownOnTheTwoAmountsOnly) {
    FakeLookup lookup;
    DviOnSchWindow window(*session, nullptr);
    window.setLookup(&lookup);
    window.show();
    // The window handle and the places of the cells are needed by the clicks, so the window must
    // really be on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    computeMarch(window);
    auto* m = window.grdOnsch->model();
    ASSERT_EQ(m->rowCount(), 5);
    const int sumD = 7;
    const int sumK = 8;
    // The headers tie the numbers 7 and 8 to the two amounts, so a moved column is noticed here
    // and not as a puzzling failure in the cases.
    ASSERT_EQ(m->headerData(sumD, Qt::Horizontal).toString(), QStringLiteral("Сумма Д"));
    ASSERT_EQ(m->headerData(sumK, Qt::Horizontal).toString(), QStringLiteral("Сумма К"));
    // The two flags are separate: menu says whether a menu opens on the cell, lists whether its
    // entry then asks the lookup. The closing row has the first without the second.
    struct Case {
        int row;
        int column;
        bool menu;
        bool lists;
    } cases[] = {
        {2, sumD, true, true},   // the posting's debit side
        {2, sumK, true, true},   // its credit side
        {4, sumD, true, false},  // the closing row leads to no postings
        {2, 14, false, false},   // the document number: no menu
        {2, 1, false, false},    // nor on any other column
    };
    QStringList listed;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << ", " << c.column);
        lookup.asked.clear();
        const QModelIndex cell = m->index(c.row, c.column);
        ASSERT_FALSE(window.grdOnsch->isColumnHidden(c.column));
        const QStringList entries = rightClickAndChoose(*window.grdOnsch, cell);
        EXPECT_EQ(entries, c.menu ? QStringList{QStringLiteral("    Расшифровка по документам")}
                                  : QStringList{});
        if (c.menu) {
            // The clicked cell became current before the entry was chosen.
            EXPECT_EQ(window.grdOnsch->currentIndex(), cell);
        }
        if (!c.lists) {
            EXPECT_TRUE(lookup.asked.empty());
            continue;
        }
        ASSERT_EQ(lookup.asked.size(), 1u);
        // The form counts its columns from 1 and the grid from 0, so the debit amount in grid
        // column 7 is position 8 for the drill-down.
        const auto expected =
            window.form().drillDown(c.row, c.column + 1, session->pub.m_gl_enumerate);
        ASSERT_TRUE(expected);
        EXPECT_EQ(lookup.asked[0].book.save_sql.sql, expected->sql);
        listed << expected->sql;
    }
    // The two columns list the two sides.
    EXPECT_NE(listed.value(0), listed.value(1));
}

TEST_F(DviOnSchWindows, TheProgramsKeysDoNothingWhileItIsOpenAndAnswerAgainAfter) {
    // Another window's assignments, which answer wherever the program is active.
    QWidget other;
    int fired = 0;
    std::vector<std::unique_ptr<QShortcut>> keys;
    for (QKeySequence k : {QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_N),
                           QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::CTRL | Qt::Key_S),
                           QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_P),
                           QKeySequence(Qt::CTRL | Qt::Key_Delete)}) {
        keys.push_back(std::make_unique<QShortcut>(k, &other));
        // In this context a shortcut answers while another window of the program is active, so a
        // count of zero below is the doing of the window under test.
        keys.back()->setContext(Qt::ApplicationShortcut);
        QObject::connect(keys.back().get(), &QShortcut::activated, [&fired] { ++fired; });
    }
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    {
        auto window = std::make_unique<DviOnSchWindow>(*session, nullptr);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        for (auto& k : keys) {
            const QKeyCombination c = k->key()[0];
            if (c.key() == Qt::Key_F1) {
                continue;  // in a mask F1 is the box's own: it opens the chart
            }
            QTest::keyClick(focus, c.key(), c.keyboardModifiers());
        }
        // F1 is tried on the grid, where no mask box takes it for itself.
        QTest::keyClick(window->grdOnsch, Qt::Key_F1);
        EXPECT_EQ(fired, 0);
        // The window's own key still works: Esc closes it.
        QTest::keyClick(window->grdOnsch, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // With the window gone, two presses must give two firings. This also proves that the shortcuts
    // work at all, without which the zero above would mean nothing.
    QTest::keyClick(&other, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&other, Qt::Key_F1);
    EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace vorn::test
