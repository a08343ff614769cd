// The window of the movement by masks: a computation through its controls, the ticks in the
// grid, the hidden totals, and the error handler before it restored once it closes.

#include "ledger/form_dvi_on_sch_ui.h"
#include "ledger_test.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/record_lookup.h"

#include <QDir>
#include <QFile>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace vorn::test {
namespace {

using namespace ledger;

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

class DviOnSchWindows : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 4)}, {"koddok", "38"}, {"numdok", "12"}}));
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
        window.Cls_text_schD->Cls_text1->Base_text1->setText(QStringLiteral("209 00 000"));
        window.Cls_text_schK->Cls_text1->Base_text1->setText(QStringLiteral("209 00 000"));
        window.lblSelect->click();
    }
};

TEST_F(DviOnSchWindows, ComputesThroughItsControlsAndRestoresTheHandlerBefore) {
    bool before = false;
    const db::ErrorHandler saved = db->setErrorHandler(
        [&](const db::DbError&, const std::source_location&) { before = true; });
    {
        DviOnSchWindow window(*session, nullptr);
        EXPECT_EQ(window.windowTitle(), QStringLiteral(" Движение по счетам"));
        EXPECT_TRUE(window.optShema[0]->isChecked());
        EXPECT_FALSE(window.chk[0]->isEnabled());
        computeMarch(window);
        auto* m = window.grdOnsch->model();
        ASSERT_EQ(m->rowCount(), 5);
        EXPECT_EQ(m->data(m->index(2, 14)).toString(), QStringLiteral("12"));
        EXPECT_EQ(m->data(m->index(2, 7)).toString(), QStringLiteral("75.50"));
        EXPECT_EQ(m->data(m->index(4, 15)).toString(), QStringLiteral("остаток на 31.03.24"));
        ASSERT_TRUE(m->setData(m->index(4, 0), Qt::Checked, Qt::CheckStateRole));
        EXPECT_EQ(window.lblSumD->text(), QStringLiteral("75.50"));
        window.opt1->setChecked(true);
        EXPECT_TRUE(window.grdOnsch->isRowHidden(4));
        EXPECT_FALSE(window.grdOnsch->isRowHidden(2));
        EXPECT_EQ(window.lblSumD->text(), QStringLiteral("75.50"));
        window.lblSelect->click();
        EXPECT_EQ(window.lblSumD->text(), QStringLiteral("0.00"));
    }
    db->query(u"SELECT no_such_column FROM documents");
    EXPECT_TRUE(before);
    db->setErrorHandler(saved);
}

TEST_F(DviOnSchWindows, PrintWritesTheStatementUnderTheOrganisationShownInTheWorkbook) {
    ProgramFolder prog;
    QDir(prog.path()).mkpath("templates");
    const QString name = QStringLiteral("t_Движение по счетам.xlsx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, prog.file("templates/" + name)));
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
    EXPECT_EQ(sheet.number(5, 6), 75.5);
    EXPECT_TRUE(sheet.text(6, 6).isEmpty());
}

TEST_F(DviOnSchWindows, ADocumentBackFromTheDrillDownComputesAgainACancelDoesNot) {
    FakeLookup lookup;
    DviOnSchWindow window(*session, nullptr);
    window.setLookup(&lookup);
    computeMarch(window);
    auto* m = window.grdOnsch->model();
    ASSERT_EQ(m->rowCount(), 5);
    // Another posting, seen only by a new computation.
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"c_org", 5}, {"datdok", QDate(2024, 3, 9)}, {"koddok", "38"}, {"numdok", "13"}}));
    ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                       {"schd", "209 99 560"},
                                       {"schk", "401 10 172"},
                                       {"sumop", 4.5},
                                       {"vidb", "1"}}));
    // Cancelled: the statement stays.
    window.grdOnsch->setCurrentIndex(m->index(2, 7));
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
    EXPECT_EQ(m->rowCount(), 6);
}

}  // namespace
}  // namespace vorn::test
