// The window of the turnover statements of contracts: opened by its name without arguments,
// the columns the workstation keeps in its grid and its print, and a contract's payments leading
// to their postings while its name leads nowhere.

#include "ledger/form_dogovor_vedomost_ui.h"
#include "ledger_test.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/app/forms.h"
#include "ui/controls/record_lookup.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>

namespace vorn::test {
namespace {

using namespace ledger;

// Checks that the contract statement gives the right figures both in the window's browse and in
// the workbook it prints. The fixture stores one contract with two postings, and both cases write
// the workstation's column settings before the window exists. The first case opens the window
// through the form registry and inspects the browse inside the `afterShown` callback, which has to
// run while `cmdGo` is being clicked. The second builds the window directly, prints without that
// click and reads the workbook back. The fake lookup records requests and returns no choice, so
// drill-downs can be counted without a picker.
class FakeLookup : public controls::RecordLookup {
public:
    std::vector<controls::RecordLookupRequest> asked;
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override {
        asked.push_back(request);
        return std::nullopt;
    }
};

class DogovorVedomostWindowTest : public LedgerTest {
protected:
    // A failed ASSERT here makes googletest skip the test body, so the cases can rely on the
    // contract and both postings being stored.
    void SetUp() override {
        LedgerTest::SetUp();
        session->oorg.SetConsolidate(1);
        main.resize(1000, 700);
        main.show();
        ASSERT_TRUE(db->insert(u"table_dogovors", {{"c_org", 5},
                                                   {"c_analb", 1},
                                                   {"ob_name", "Поставка бумаги"},
                                                   {"ob_num", "12"},
                                                   {"ob_date", QDate(2024, 1, 15)},
                                                   {"ob_sum", 1000}}));
        // Read at once: the insert into `documents` below replaces the last id, and the document
        // has to carry the contract's.
        const std::int64_t contract = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", QDate(2024, 3, 4)},
                                              {"koddok", "38"},
                                              {"numdok", "3"},
                                              {"c_dogovor", contract}}));
        // Kept in a variable because both postings need the document's id, and the first of them
        // already changes the last inserted id.
        const std::int64_t counter = db->lastInsertId();
        // Account 302 34 is on the credit side here and gives the 300,00 of column 4; in the next
        // posting it is on the debit side and gives the 120,50 of column 5. The closing balance is
        // 300 - 120.5 = 179.5.
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", "106 34 340"},
                                           {"schk", "302 34 730"},
                                           {"sumop", 300},
                                           {"vidb", "1"}}));
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", "302 34 730"},
                                           {"schk", "201 11 510"},
                                           {"sumop", 120.5},
                                           {"vidb", "1"}}));
    }
    QMainWindow main;
};

TEST_F(DogovorVedomostWindowTest, OpenedByItsNameShowsTheContractsInTheWorkstationsColumns) {
    // The workstation shows the contract's number beside the defaults (name and sum).
    session->oadm.InsertParameterLocSet(QStringLiteral("dog_ved_field04"), QStringLiteral("1"));
    shell::FormRegistry forms;
    registerDogovorVedomostForm(forms, *session, main, menu, nullptr, nullptr, {});
    ASSERT_TRUE(forms.open(QStringLiteral("form_dogovor_vedomost")));
    auto* window = main.findChild<DogovorVedomostWindow*>(QStringLiteral("form_dogovor_vedomost"));
    ASSERT_TRUE(window);
    FakeLookup lookup;
    window->setLookup(&lookup);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Аналитическая ведомость по договорам"));
    EXPECT_EQ(menu.get(), 1);
    // No dialog of parameters among the registered forms: its button is off.
    EXPECT_FALSE(window->cmdColumns->isEnabled());
    window->cls_vidb1->set_vidb(QStringLiteral("*"));
    window->cls_daterange1->set_date1(QDate(2024, 3, 1));
    window->cls_daterange1->set_date2(QDate(2024, 3, 31));
    bool shown = false;
    // Must be set before the click. A failed ASSERT inside the lambda leaves the lambda and not
    // the test, so `shown` is set first and tells apart a callback that failed from one that did
    // not run.
    window->afterShown = [&](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        shown = true;
        // The browse is closed whatever the checks find.
        struct Closing {
            report::BrowseWindow& b;
            ~Closing() { b.close(); }
        } closing{browse};
        EXPECT_EQ(toolbar.reportName(), QStringLiteral("report_dogovor_vedomost"));
        auto& m = browse.model();
        // With the number switched on, the opening balance is column 3, the turnovers are 4 and 5
        // and the closing balance is 6. Without it the later positions would move one to the left.
        ASSERT_EQ(m.columnCount(), 7);
        EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Номер Договора"));
        ASSERT_EQ(m.rowCount(), 2);
        EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("Поставка бумаги"));
        EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("12"));
        EXPECT_EQ(m.data(m.index(0, 2)).toString(), QStringLiteral("1 000,00"));
        EXPECT_EQ(m.data(m.index(0, 4)).toString(), QStringLiteral("300,00"));
        EXPECT_EQ(m.data(m.index(0, 5)).toString(), QStringLiteral("120,50"));
        EXPECT_EQ(m.data(m.index(0, 6)).toString(), QStringLiteral("179,50"));
        EXPECT_EQ(m.data(m.index(1, 0)).toString(), QStringLiteral("Итого"));
        // Screenshots are saved when the variable names a folder; the result of saving is not
        // checked, so a wrong folder does not fail the test.
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            window->grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/dogovor.png"));
            browse.grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/dogovor_browse.png"));
        }
        // Two cells that must not reach the lookup: the contract's number, and the payments column
        // of the "Итого" row, which belongs to no single contract.
        EXPECT_FALSE(window->drill(browse, 0, 1));
        EXPECT_FALSE(window->drill(browse, 1, window->form().paymentsPosition()));
        EXPECT_TRUE(lookup.asked.empty());
        window->drill(browse, 0, window->form().paymentsPosition());
        EXPECT_EQ(lookup.asked.size(), 1u);
    };
    window->cmdGo->click();
    EXPECT_TRUE(shown);
    window->close();
    // Deleted by hand so that the menu count is read after both the closing and the destructor.
    delete window;
    EXPECT_EQ(menu.get(), 0);
}

TEST_F(DogovorVedomostWindowTest, ItsPrintTakesTheWorkstationsColumnsAndTheOrganisation) {
    ProgramFolder prog;
    QDir(prog.path()).mkpath("templates");
    const QString name = QStringLiteral("t_Аналитическая ведомость по договорам.xlsx");
    // `QFile::copy` neither creates folders nor overwrites a file, hence the `mkpath` above and a
    // program folder without this template.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, prog.file("templates/" + name)));
    // The workstation shows the number and not the sum.
    session->oadm.InsertParameterLocSet(QStringLiteral("dog_ved_field04"), QStringLiteral("1"));
    session->oadm.InsertParameterLocSet(QStringLiteral("dog_ved_field07"), QStringLiteral("0"));
    // The workbook is recorded in `desktop::shown()` instead of being opened, and the list is
    // cleared so that the count below covers this print alone.
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    // Passed `&main` but living on the stack: it is destroyed at the end of the test body, before
    // the fixture's main window.
    DogovorVedomostWindow window(std::make_unique<form_dogovor_vedomost>(
                                     StatementContext{session->database(), session->ui(), menu,
                                                      session->oadm, session->pub},
                                     session->oadm),
                                 *session, &main, nullptr, nullptr, nullptr, {});
    window.cls_vidb1->set_vidb(QStringLiteral("*"));
    window.cls_daterange1->set_date1(QDate(2024, 3, 1));
    window.cls_daterange1->set_date2(QDate(2024, 3, 31));
    ASSERT_TRUE(window.print());
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown()[0], &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(1, 1), session->oorg.GetCur_organfull());
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("за период с 01.03.2024 по 31.03.2024"));
    EXPECT_EQ(sheet.text(5, 2), QStringLiteral("Номер договора"));
    // Column 3 holds the opening balance because field07 removed the sum; the closing balance
    // therefore lands in column 6. Cells of the sheet are counted from 1, those of the browse
    // model from 0.
    EXPECT_EQ(sheet.text(5, 3), QStringLiteral("Остаток на начало"));
    EXPECT_EQ(sheet.text(6, 1), QStringLiteral("Поставка бумаги"));
    EXPECT_EQ(sheet.text(6, 2), QStringLiteral("12"));
    EXPECT_EQ(sheet.text(6, 6), QStringLiteral("179.5"));
    EXPECT_EQ(sheet.text(7, 1), QStringLiteral("Итого"));
}

}  // namespace
}  // namespace vorn::test
