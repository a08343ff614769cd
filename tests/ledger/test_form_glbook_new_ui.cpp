// The general ledger window over its form: what only the window shows — the grid after the
// first computation, the column switches by label and by box, the totals-only button against
// the grid's filter, and the drill-down's return onto the same line.

#include "glbook_session.h"
#include "ledger/glbook/form_glbook_new_ui.h"
#include "ui/controls/record_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QToolButton>

namespace vorn::test {
namespace {

using ledger::GlbookWindow;

// The drill-down's window: it keeps what it was asked and gives back its answer.
class FakeLookup : public controls::RecordLookup {
public:
    std::optional<db::Value> answer;
    std::vector<controls::RecordLookupRequest> asked;
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override {
        asked.push_back(request);
        return answer;
    }
};

class GlbookWindowTest : public GlbookSession {
protected:
    std::unique_ptr<GlbookWindow> window() {
        auto w = std::make_unique<GlbookWindow>(opened(), *session, nullptr, nullptr,
                                                [](QDialog& d) { return d.exec(); });
        w->setLookup(&lookup);
        w->Cls_daterange1->set_date1(QDate(2024, 3, 1));
        w->Cls_daterange1->set_date2(QDate(2024, 3, 31));
        w->Cls_vidb1->set_vidb(QStringLiteral("*"));
        w->show();
        QApplication::processEvents();
        return w;
    }
    static int rowOf(GlbookWindow& w, int gr, const QString& sch) {
        auto& state = w.Cls_grid_form1->state();
        for (int row = 0; row < state.model().rowCount(); ++row) {
            if (state.model().value(row, "gr").integer() == gr &&
                state.model().value(row, "sch").text().startsWith(sch)) {
                return row;
            }
        }
        return -1;
    }
    FakeLookup lookup;
};

// The ledger and its turnover sheet open on the organisation's default budget kind of its
// settings, as the user of a budgetary institution working in kind 4 set it.
TEST_F(GlbookWindowTest, OpensOnTheOrganisationsDefaultBudgetKind) {
    session->oadm.InsertParameter("set_par10_vidb_", "4", true, {});
    GlbookWindow w(opened(), *session, nullptr, nullptr, [](QDialog& d) { return d.exec(); });
    EXPECT_EQ(w.Cls_vidb1->filter().get_kod(), "4");
}

TEST_F(GlbookWindowTest, TheGridShowsAfterTheFirstComputationWithItsSwitches) {
    auto w = window();
    EXPECT_FALSE(w->Cls_grid_form1->isVisible());
    // Before the computation the switches change nothing on screen.
    QTest::mouseClick(w->lblColumnSwitches[0], Qt::LeftButton);
    EXPECT_FALSE(w->form().switches[0]);
    w->compute();
    ASSERT_TRUE(w->Cls_grid_form1->isVisible());
    EXPECT_TRUE(w->Cls_grid_form1->isColumnHidden(2)) << "grid columns 3 and 4 follow the switch";
    EXPECT_TRUE(w->Cls_grid_form1->isColumnHidden(3));
    EXPECT_EQ(w->Cls_grid_form1->state().lockCount(), 2);
    // The label applies the switch at once, the box at the next computation.
    QTest::mouseClick(w->lblColumnSwitches[1], Qt::LeftButton);
    EXPECT_TRUE(w->Cls_grid_form1->isColumnHidden(4));
    w->chkColumns[2]->click();
    EXPECT_FALSE(w->Cls_grid_form1->isColumnHidden(8));
    w->compute();
    EXPECT_TRUE(w->Cls_grid_form1->isColumnHidden(8));
    EXPECT_FALSE(w->Cls_grid_form1->isColumnHidden(6)) << "the period's turnover stays";
}

TEST_F(GlbookWindowTest, TotalsOnlyAgainstTheFilterAndTheComputation) {
    auto w = window();
    w->toggleTotals();
    EXPECT_FALSE(w->cmdTotals->isChecked()) << "nothing before the first computation";
    w->compute();
    const int all = w->Cls_grid_form1->state().model().rowCount();
    w->toggleTotals();
    EXPECT_TRUE(w->cmdTotals->isChecked());
    EXPECT_EQ(w->cmdTotals->toolTip(), " показывать все ");
    const int totals = w->Cls_grid_form1->state().model().rowCount();
    EXPECT_LT(totals, all);
    for (int row = 0; row < totals; ++row) {
        const auto gr = w->Cls_grid_form1->state().model().value(row, "gr").integer();
        EXPECT_TRUE(gr == 1 || gr == 4) << gr;
    }
    // A filter from the context menu over the totals, then dropped: the button is released.
    w->Cls_grid_form1->filterWindow = [](QPoint, const QString&, const QString&) {
        return std::optional<grids::FindAnswer>(grids::FindAnswer{QStringLiteral("0"), true});
    };
    w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(0, 1));
    w->func_filtr(true);
    EXPECT_TRUE(w->Cls_grid_form1->state().SaveFilter);
    EXPECT_TRUE(w->cmdTotals->isChecked());
    w->func_filtr(true);
    EXPECT_FALSE(w->cmdTotals->isChecked());
    w->toggleTotals();
    ASSERT_TRUE(w->cmdTotals->isChecked());
    w->compute();
    EXPECT_FALSE(w->cmdTotals->isChecked()) << "a computation shows all lines again";
    EXPECT_EQ(w->Cls_grid_form1->state().model().rowCount(), all);
    EXPECT_EQ(w->cmdTotals->toolTip(), " показывать только итоговые строки ");
}

TEST_F(GlbookWindowTest, ADocumentBackFromTheDrillDownRecomputesOnTheSameLine) {
    auto w = window();
    w->compute();
    const int row = rowOf(*w, ledger::kSubtotal, "401 20");
    ASSERT_GE(row, 0);
    auto& state = w->Cls_grid_form1->state();
    const QString sch1 = state.model().value(row, "sch1").text();
    // The period's debit of the subtotal.
    state.setCurrentRow(row);
    w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(row, 6));
    ASSERT_EQ(w->Cls_grid_form1->activeColumn(), 7);
    // A posting more, seen only by a new computation.
    const auto d = doc(QDate(2024, 3, 20));
    op(d, "201 11 510", "401 10 172", 1, "1");
    lookup.answer = db::Value(std::int64_t(d));
    w->call_documents();
    ASSERT_EQ(lookup.asked.size(), 1u);
    EXPECT_EQ(lookup.asked[0].book.save_caption, " Расшифровка по документам");
    const int now = state.currentRow();
    ASSERT_GE(now, 0);
    EXPECT_EQ(state.model().value(now, "sch1").text(), sch1);
    EXPECT_GE(rowOf(*w, ledger::kDetail, "401 10 172"), 0) << "computed again";
    // Nothing back: nothing changes; the text column has no documents behind it.
    lookup.answer.reset();
    w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(now, 6));
    w->call_documents();
    EXPECT_EQ(state.currentRow(), now);
    w->Cls_grid_form1->setCurrentIndex(w->Cls_grid_form1->gridModel().index(now, 1));
    w->call_documents();
    EXPECT_EQ(lookup.asked.size(), 2u);
}

TEST_F(GlbookWindowTest, ACancelledPrintChoiceWritesNothing) {
    auto w = window();
    int asked = 0;
    w->choosePrint = [&asked](grids::form_select_any_arr&) {
        ++asked;
        return grids::SelectAnyArrResult{};
    };
    w->print();
    EXPECT_EQ(asked, 0) << "nothing before the first computation";
    w->compute();
    w->print();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QDir(prog.file("Выходные формы")).exists());
}

// Postings with their whole budget code: the ledger's account column reads each code text
// whole, whatever the width the ledger describes.
TEST_F(GlbookWindowTest, TheCodeTextsOfTheAccountsAreShownWhole) {
    ASSERT_TRUE(
        db->exec(u"UPDATE operab SET statadm = '075', razdel = '0702', "
                 u"cstat = '0110000590', vrash = '611', stat = '226'"));
    auto w = window();
    w->compute();
    ASSERT_TRUE(w->Cls_grid_form1->isVisible());
    const auto& model = w->Cls_grid_form1->state().model();
    int column = -1;
    for (std::size_t c = 0; c < model.columns().size(); ++c) {
        if (model.columns()[c].field == QLatin1String("sch1")) {
            column = int(c);
        }
    }
    ASSERT_GE(column, 0);
    int widest = 0;
    QString longest;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString text = model.cellText(r, column);
        const int width = w->Cls_grid_form1->fontMetrics().horizontalAdvance(text);
        if (width > widest) {
            widest = width;
            longest = text;
        }
    }
    EXPECT_GE(longest.trimmed().size(), 30) << longest.toStdString();
    EXPECT_GT(w->Cls_grid_form1->columnWidth(column), widest) << longest.toStdString();
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w->resize(1240, 700);
        QApplication::processEvents();
        w->grab().save(QString::fromLocal8Bit(to) + "_glbook.png");
    }
}

}  // namespace
}  // namespace vorn::test
