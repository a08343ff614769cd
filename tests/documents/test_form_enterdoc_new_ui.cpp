// The journal's window over its form: the documents with their operations and material
// lines, the material grid and a column switched off through the settings dialog.
// With VORN_SHOT the window is saved there (.png and .hidden.png), to be looked at.

#include "documents/form_enterdoc_new_ui.h"
#include "documents/form_enterdoc_set_view_ui.h"
#include "journal_fixture.h"
#include "shell/app/forms.h"
#include "shell/forms/form_changedate.h"
#include "shell/schema/schema.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/list_refresh_ui.h"
#include "ui/grids/cursor_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vorn::test {
namespace {

class JournalWindowTest : public JournalDatabase {
protected:
    void SetUp() override {
        JournalDatabase::SetUp();
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        const auto a = doc(QDate(2024, 3, 5), "10", "1", QStringLiteral("Перемещение"));
        const auto id = op(a, {"101 12 310", "101 13 310", 30});
        line(a, id, "20", "M1", "01", "001");
        line(a, id, "30", "M1", "02", "002");
        const auto b = doc(QDate(2024, 3, 6), "21", "2", QStringLiteral("Оплата"));
        op(b, {"401 20 226", "201 11 610", 100});
    }

    // The user moves to a row of the document grid.
    void stand(documents::JournalWindow& w, int row) {
        w.Cls_grid_form1->setCurrentIndex(w.Cls_grid_form1->shownIndex(row));
        QApplication::processEvents();
    }

    // The journal's window over a journal of its own, shown; its settings dialog answers No.
    documents::JournalWindow& shownWindow() {
        auto form = std::make_unique<documents::form_enterdoc_new>(*session);
        EXPECT_TRUE(form->Init());
        window_ = std::make_unique<documents::JournalWindow>(std::move(form), *session,
                                                             [](QPoint) { return false; });
        window_->resize(1200, 700);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }

    void shot(QWidget& w, const char* suffix) {
        if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
            w.repaint();
            QApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(to) + suffix);
        }
    }

    std::unique_ptr<documents::JournalWindow> window_;
};

TEST_F(JournalWindowTest, ShowsTheMaterialLinesAndLosesAColumnSwitchedOff) {
    auto form = std::make_unique<documents::form_enterdoc_new>(*session);
    ASSERT_TRUE(form->Init());
    bool uncheckRsch = false;
    documents::JournalWindow w(std::move(form), *session, [&](QPoint at) {
        documents::SetViewWindow dialog(session->oadm);
        dialog.placeAt(at);
        dialog.box("doc_col_rsch")->setChecked(!uncheckRsch);
        dialog.cmdOk->click();
        return dialog.form().m_return_value;
    });
    w.resize(1200, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // It opens at its left edge: the date, the first column shown, is in view whole.
    EXPECT_EQ(w.Cls_grid_form1->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(w.Cls_grid_form1->currentIndex(), w.Cls_grid_form1->shownIndex(0));
    // The period is typed: its boxes have no calendar button that would do nothing.
    EXPECT_FALSE(w.dateFrom->Command1->isVisible());
    EXPECT_FALSE(w.dateTo->Command1->isVisible());
    auto* ops = static_cast<grids::CursorModel*>(w.Cls_grid1->model());
    auto* lines = static_cast<grids::CursorModel*>(w.Cls_grid2->model());
    stand(w, 0);
    ASSERT_EQ(ops->totalRows(), 1);
    EXPECT_EQ(ops->text(0, 1).trimmed(), "101 12 310");
    // Every heading and value of the operations is shown whole, the sum in its mask.
    for (QTableView* grid :
         {static_cast<QTableView*>(w.Cls_grid1), static_cast<QTableView*>(w.Cls_grid2)}) {
        const QAbstractItemModel* m = grid->model();
        const QFontMetrics fm = grid->fontMetrics();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) {
                continue;
            }
            const QString value = m->index(0, c).data().toString();
            const QString heading = m->headerData(c, Qt::Horizontal).toString();
            EXPECT_GT(grid->columnWidth(c), fm.horizontalAdvance(value)) << value.toStdString();
            EXPECT_GE(grid->columnWidth(c), fm.horizontalAdvance(heading)) << heading.toStdString();
        }
    }
    const int sumColumn = 7;
    EXPECT_EQ(ops->headerData(sumColumn, Qt::Horizontal).toString(), "Сумма");
    EXPECT_EQ(ops->index(0, sumColumn).data().toString(), "30,00");
    ASSERT_TRUE(w.Cls_grid2->isVisible());
    ASSERT_EQ(lines->totalRows(), 1);  // the pair of the move
    EXPECT_EQ(lines->text(0, 4).trimmed(), "01");
    EXPECT_EQ(lines->text(0, 8).trimmed(), "02");
    auto rschShown = [&] {
        auto& state = w.Cls_grid_form1->state();
        for (int c = 1; c <= state.columnCount(); ++c) {
            if (const auto* d = state.described(c); d && d->caption == "р. счет") {
                return !state.isHidden(c);
            }
        }
        return false;
    };
    EXPECT_TRUE(rschShown());
    shot(w, ".png");

    uncheckRsch = true;
    w.cmdSetView->click();
    EXPECT_FALSE(rschShown());
    EXPECT_EQ(session->oadm.SelectParameterLocSet("doc_col_rsch"), "0");
    stand(w, 1);
    EXPECT_EQ(ops->text(0, 1).trimmed(), "401 20 226");
    EXPECT_EQ(lines->totalRows(), 0);
    shot(w, ".hidden.png");
}

// The journal opened from the menu opens its editor over itself: over the main window, the
// journal went behind it when the editor closed.
TEST_F(JournalWindowTest, TheEditorOpensOverTheJournal) {
    QWidget main;
    shell::FormRegistry forms;
    QWidget* editorParent = nullptr;
    documents::registerJournalForms(
        forms, *session, main,
        [&](QDialog& d) {
            editorParent = d.parentWidget();
            return 0;
        },
        nullptr);
    ASSERT_TRUE(forms.open(QStringLiteral("form_enterdoc_new")));
    auto* journal = main.findChild<documents::JournalWindow*>();
    ASSERT_TRUE(journal);
    journal->form().editor(0);
    EXPECT_EQ(editorParent, journal);
    journal->close();
}

// The register button opens the payment files' export dialog by its name, with a top and a
// left, once the Treasury's forms have given it; without it the button stays disabled.
TEST_F(JournalWindowTest, TheRegisterButtonOpensTheExportDialogByName) {
    QWidget main;
    shell::FormRegistry forms;
    documents::registerJournalForms(forms, *session, main, [](QDialog&) { return 0; }, nullptr);
    ASSERT_TRUE(forms.open(QStringLiteral("form_enterdoc_new")));
    auto* without = main.findChild<documents::JournalWindow*>();
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->cmdReestr->isEnabled());
    without->close();  // it deletes itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(main.findChild<documents::JournalWindow*>());

    QVariantList given;
    forms.add(QStringLiteral("form_select_list"), [&](const QVariantList& args) { given = args; });
    ASSERT_TRUE(forms.open(QStringLiteral("form_enterdoc_new")));
    auto* journal = main.findChild<documents::JournalWindow*>();
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->cmdReestr->isEnabled());
    journal->cmdReestr->click();
    ASSERT_EQ(given.size(), 2);
    EXPECT_EQ(given[0].typeId(), QMetaType::Int);
    EXPECT_EQ(given[1].typeId(), QMetaType::Int);
    journal->close();
}

// What another workstation wrote or deleted meanwhile shows when the journal comes back to the
// front, without a change of the period; its first activation reads nothing more. A command
// on a row whose document went shows the list read anew.
TEST_F(JournalWindowTest, BackInFrontTheJournalShowsWhatAnotherWorkstationDid) {
    auto& w = shownWindow();
    auto rows = [&] { return w.Cls_grid_form1->state().model().rowCount(); };
    auto front = [&](QWidget& window) {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    front(w);
    ASSERT_EQ(rows(), 2);
    const auto other = doc(QDate(2024, 3, 7), "10", "3", QStringLiteral("С другого места"));
    op(other, {"101 12 310", "302 26 730", 5});
    EXPECT_EQ(rows(), 2);
    QWidget elsewhere;
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    front(elsewhere);
    front(w);
    EXPECT_EQ(rows(), 3);

    // Deleted elsewhere while listed: "Изменить" says so and the row goes.
    ASSERT_TRUE(db->exec(u"DELETE FROM operab WHERE counter = ?", {other}));
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {other}));
    w.Cls_grid_form1->state().setCurrentRow(w.Cls_grid_form1->state().model().firstRowWhere(
        grids::GridCondition::equal(QStringLiteral("counter"), other)));
    ASSERT_EQ(w.currentCounter(), other);
    ScriptedAnswers answers;
    answers.expect("Документ удален с другого рабочего места.");
    w.cmdEdit->click();
    EXPECT_EQ(rows(), 2);
}

// While the journal stays in front: F5 reads it again at once, and a document that another
// workstation saves shows within seconds with no key at all. What this workstation's own
// connection writes is no cause to read it again.
TEST_F(JournalWindowTest, InFrontTheJournalShowsAnotherWorkstationsDocumentOnF5AndBySelf) {
    auto& w = shownWindow();
    auto rows = [&] { return w.Cls_grid_form1->state().model().rowCount(); };
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    ASSERT_EQ(rows(), 2);
    EXPECT_TRUE(w.Cls_grid_form1->toolTip().startsWith("F5"));
    auto elsewhere = db::Database::open(db->folder());
    ASSERT_TRUE(elsewhere);
    elsewhere->setCatalog(&shell::schema::catalog());
    auto written = [&](const char* number) {
        db::Database* ours = db;
        db = elsewhere.get();
        const auto d = doc(QDate(2024, 3, 7), "10", number, QStringLiteral("С другого места"));
        db = ours;
        return d;
    };
    written("3");
    QTest::qWait(200);
    EXPECT_EQ(rows(), 2);  // not before its time
    QTest::keyClick(w.Cls_grid_form1, Qt::Key_F5);
    EXPECT_EQ(rows(), 3);

    written("4");
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows() == 4; }, 10000));
    // Its own writes leave the list alone until asked.
    doc(QDate(2024, 3, 8), "10", "5");
    QTest::qWait(controls::ListRefresh::kEveryMs + 500);
    EXPECT_EQ(rows(), 4);
    QTest::keyClick(w.Cls_grid_form1, Qt::Key_F5);
    EXPECT_EQ(rows(), 5);
}

// A date given by the calendar reloads while the focus stays in the box; the grid, which
// shows the journal's cursor itself, shows the new period at once and not what the replaced
// cursor held.
TEST_F(JournalWindowTest, ADateFromTheCalendarShowsTheNewPeriodAtOnce) {
    doc(QDate(2024, 4, 2), "01", "3", QStringLiteral("Апрель"));
    auto& w = shownWindow();
    const auto& model = w.Cls_grid_form1->state().model();
    ASSERT_EQ(model.rowCount(), 2);
    w.dateTo->BASE_TEXT1->setFocus();
    QApplication::processEvents();
    // What the calendar does with its date: into the box, the box's check, then the click's
    // own handler.
    w.dateTo->set_value(QDate(2024, 4, 30));
    ASSERT_TRUE(w.dateTo->onValid());
    w.dateTo->command1Click();
    QApplication::processEvents();
    EXPECT_TRUE(w.dateTo->BASE_TEXT1->hasFocus());
    EXPECT_EQ(model.rowCount(), 3);
    // The last row is the April document, read from the new cursor.
    w.Cls_grid_form1->setCurrentIndex(w.Cls_grid_form1->shownIndex(2));
    QApplication::processEvents();
    EXPECT_EQ(w.currentCounter(), db->scalar(u"SELECT max(counter) FROM documents")->integer());
    // A click with nothing new loaded leaves the grid as it is.
    const int loads = w.form().loads();
    w.dateTo->command1Click();
    EXPECT_EQ(w.form().loads(), loads);
    EXPECT_EQ(model.rowCount(), 3);
}

// A long period shows its first screen first; the rest follows once that is painted, or
// before anything the user does, and the document that was current stays so, where it was.
// A delete takes the document out of what the grid shows and keeps the rest as it was: the
// user's filter stays, and the grid stands on the next document the filter shows.
TEST_F(JournalWindowTest, ADeleteUnderAFilterKeepsTheFilterAndStandsOnTheNextShownDocument) {
    const auto c = doc(QDate(2024, 3, 7), "21", "3", QStringLiteral("Оплата"));
    doc(QDate(2024, 3, 8), "10", "4", QStringLiteral("Перемещение"));
    const auto e = doc(QDate(2024, 3, 9), "21", "5", QStringLiteral("Оплата"));
    auto& w = shownWindow();
    auto& state = w.Cls_grid_form1->state();
    ASSERT_EQ(state.model().rowCount(), 5);
    int soder = 0;
    for (int col = 1; col <= state.columnCount() && soder == 0; ++col) {
        if (const auto* d = state.described(col); d && d->field == "soder") {
            soder = col;
        }
    }
    ASSERT_GT(soder, 0);
    // The user works in the grid: leaving the period's box has read the journal already.
    w.Cls_grid_form1->setFocus();
    stand(w, 1);
    ASSERT_TRUE(state.func_filtr_on_value(soder));
    ASSERT_EQ(state.model().rowCount(), 3);
    stand(w, 1);
    ASSERT_EQ(w.currentCounter(), c);

    ScriptedAnswers answers;
    answers.expect("Удалить текущий Документ ???", ui::kAnswerYes);
    w.delete_grid_line();
    EXPECT_TRUE(state.SaveFilter);
    EXPECT_EQ(state.model().rowCount(), 2);
    EXPECT_EQ(w.currentCounter(), e);
    // The row the commands act on is the one the grid shows as current.
    EXPECT_EQ(w.Cls_grid_form1->currentIndex().row(), state.currentRow());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents WHERE counter = ?", {c})->integer(), 0);
    // Deleting the last shown documents leaves none current, in the grid and for the commands.
    answers.expect("Удалить текущий Документ ???", ui::kAnswerYes);
    w.delete_grid_line();
    answers.expect("Удалить текущий Документ ???", ui::kAnswerYes);
    w.delete_grid_line();
    EXPECT_EQ(state.model().rowCount(), 0);
    EXPECT_EQ(w.currentCounter(), 0);
    EXPECT_FALSE(w.Cls_grid_form1->currentIndex().isValid());
    EXPECT_TRUE(answers.finished());
}

// A click on a heading of the operations grid puts the document's operations in that column's
// order, the operation that was current still current, and marks the heading.
TEST_F(JournalWindowTest, AClickOnAnOperationsHeadingSortsThemAndKeepsTheCurrentOne) {
    const auto c = doc(QDate(2024, 3, 7), "21", "3", QStringLiteral("Две оплаты"));
    op(c, {"401 20 225", "201 11 610", 100});
    op(c, {"401 20 226", "201 11 610", 40});
    auto& w = shownWindow();
    w.Cls_grid_form1->setFocus();
    stand(w, 2);
    ASSERT_EQ(w.currentCounter(), c);
    QTableView* ops = w.Cls_grid1;
    ASSERT_EQ(ops->model()->rowCount(), 2);
    const int sum = 7;
    ASSERT_EQ(ops->model()->headerData(sum, Qt::Horizontal).toString(), "Сумма");
    const auto sums = [ops, sum] {
        return QStringList{ops->model()->index(0, sum).data().toString(),
                           ops->model()->index(1, sum).data().toString()};
    };
    ASSERT_EQ(sums(), (QStringList{"100,00", "40,00"}));
    ops->setCurrentIndex(ops->model()->index(0, 1));

    QHeaderView* header = ops->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(sum) + 5, header->height() / 2));
    EXPECT_EQ(sums(), (QStringList{"40,00", "100,00"}));
    EXPECT_EQ(ops->currentIndex().row(), 1);
    EXPECT_FALSE(ops->model()->headerData(sum, Qt::Horizontal, Qt::DecorationRole).isNull());
}

TEST_F(JournalWindowTest, ALongPeriodShowsItsFirstScreenAndTheRestBeforeTheUserActs) {
    db::Transaction t(*db);
    for (int i = 0; i < 400; ++i) {
        doc(QDate(2024, 3, 7).addDays(i / 20), "01", QByteArray::number(100 + i).constData());
    }
    ASSERT_TRUE(t.commit());
    auto& w = shownWindow();
    auto& state = w.Cls_grid_form1->state();
    const auto rows = [&] { return state.model().rowCount(); };
    ASSERT_EQ(rows(), 402);
    const auto reload = [&] {
        w.form().chooseKind(0);
        w.showLoaded();
    };

    // From the top: the first screen, then the rest before the key is handled.
    int shown = 1;
    while (w.Cls_grid_form1->isColumnHidden(shown) || w.Cls_grid_form1->columnWidth(shown) == 0) {
        ++shown;
    }
    stand(w, 0);
    reload();
    EXPECT_TRUE(w.form().restPending());
    EXPECT_LT(rows(), 402);
    w.Cls_grid_form1->setCurrentIndex(w.Cls_grid_form1->gridModel().index(0, shown));
    QTest::keyClick(w.Cls_grid_form1, Qt::Key_Down);
    EXPECT_FALSE(w.form().restPending());
    EXPECT_EQ(rows(), 402);
    EXPECT_EQ(w.Cls_grid_form1->currentIndex().row(), 1);

    // Standing deep in the period: every document up to its day is in the first step, the
    // rest follows by itself, and the grid neither moves nor scrolls.
    stand(w, 200);
    static_cast<QTableView*>(w.Cls_grid_form1)
        ->scrollTo(w.Cls_grid_form1->gridModel().index(200, 1));
    const auto standing = w.currentCounter();
    const int top = w.Cls_grid_form1->verticalScrollBar()->value();
    reload();
    EXPECT_TRUE(w.form().restPending());
    EXPECT_EQ(w.currentCounter(), standing);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.form().restPending(); }, 2000));
    EXPECT_EQ(rows(), 402);
    EXPECT_EQ(w.currentCounter(), standing);
    EXPECT_EQ(state.currentRow(), 200);
    EXPECT_EQ(w.Cls_grid_form1->verticalScrollBar()->value(), top);

    // A longer period puts the standing document further down than the shorter one had rows:
    // the grid still scrolls to it.
    ASSERT_TRUE(w.form().setPeriodFrom(QDate(2024, 3, 20)));
    w.showLoaded();
    const int shortRows = rows();
    stand(w, shortRows - 5);
    const auto late = w.currentCounter();
    ASSERT_TRUE(w.form().setPeriodFrom(QDate(2024, 3, 1)));
    w.showLoaded();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.form().restPending(); }, 2000));
    EXPECT_EQ(w.currentCounter(), late);
    EXPECT_GT(state.currentRow(), shortRows);
    EXPECT_TRUE(w.Cls_grid_form1->viewport()->rect().intersects(
        w.Cls_grid_form1->visualRect(w.Cls_grid_form1->currentIndex())));
}

}  // namespace
}  // namespace vorn::test
