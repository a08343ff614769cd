// The window of the journal of inter-budget transfers: opened by its name without arguments,
// its build in the browse in the groups the workstation keeps, its settings button opening the
// column dialog on the journal's group, a posting's sum leading to it, and its print.

#include "ledger/form_5mm_transf_ui.h"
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

// Two incoming transfers, 600 under administrator 802 and 250 under 803, are shown by the window
// in one test and printed by it in the other. The first test opens the window through the registry
// and inspects the browse in the afterShown hook during the click on cmdGo; the second constructs
// the window itself and reads the printed workbook. Both use the same selection, but only the
// first stores a grouping beforehand, so the second shows the default one. The lookup records
// requests and chooses nothing.
class FakeLookup : public controls::RecordLookup {
public:
    std::vector<controls::RecordLookupRequest> asked;
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override {
        asked.push_back(request);
        return std::nullopt;
    }
};

class TransferJournalWindowTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        session->oorg.SetConsolidate(1);
        main.resize(1000, 700);
        main.show();
        // The pairs differ in number, administrator and sum but share the date and the rest of the
        // income code, so only the administrator can tell their codes apart.
        for (auto [num, adm, sum] : {std::tuple{"3", "802", 600.0}, {"4", "803", 250.0}}) {
            ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                                  {"datdok", QDate(2024, 3, 4)},
                                                  {"koddok", "38"},
                                                  {"numdok", num},
                                                  {"soder", "Поступила дотация"}}));
            // The counter is the id of the document inserted just above; the argument is evaluated
            // before this insert changes the last id.
            ASSERT_TRUE(db->insert(
                u"operab", {{"counter", db->lastInsertId()},
                            {"schd", "201 11 510"},
                            {"schk", "205 51 660"},
                            {"andopk", "Д"},
                            {"kodandopk", QString::fromUtf8(adm) + " 2 02 15001 05 0000 150"},
                            {"sumop", sum},
                            {"vidb", "1"}}));
        }
    }
    // Every budget kind and the whole of March 2024, which takes in both documents of 4 March. It
    // has to be called before the build or the print.
    void choose(TransferJournalWindow& window) {
        window.cls_vidb1->set_vidb(QStringLiteral("*"));
        window.cls_daterange1->set_date1(QDate(2024, 3, 1));
        window.cls_daterange1->set_date2(QDate(2024, 3, 31));
    }
    QMainWindow main;
};

TEST_F(TransferJournalWindowTest, OpenedByItsNameShowsTheGroupsOfTheWorkstation) {
    // Stored before the window is opened; with "2" the browse below is grouped by administrator.
    session->oadm.InsertParameterLocSet(QStringLiteral("5mm_var7_ved"), QStringLiteral("2"));
    shell::FormRegistry forms;
    registerTransferJournalForm(forms, *session, main, menu, nullptr, nullptr, {});
    QVariantList asked;
    forms.add(QStringLiteral("form_simpleobor_set_view"),
              [&](const QVariantList& args) { asked = args; });
    ASSERT_TRUE(forms.open(QStringLiteral("form_5mm_transf")));
    auto* window = main.findChild<TransferJournalWindow*>(QStringLiteral("form_5mm_transf"));
    ASSERT_TRUE(window);
    FakeLookup lookup;
    window->setLookup(&lookup);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Журнал движения межбюджетных трансфертов"));
    EXPECT_EQ(menu.get(), 1);
    ASSERT_TRUE(window->cmdSettings->isEnabled());
    window->cmdSettings->click();
    // Fatal, so that asked[2] is not read from a shorter list.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[2].toInt(), 7);
    choose(*window);
    bool shown = false;
    window->afterShown = [&](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        shown = true;
        // A failed ASSERT returns from the hook at once. The destructor closes the browse on that
        // way out too, as well as at the normal end.
        struct Closing {
            report::BrowseWindow& b;
            ~Closing() { b.close(); }
        } closing{browse};
        EXPECT_EQ(toolbar.reportName(), QStringLiteral("report_5mm"));
        auto& m = browse.model();
        ASSERT_EQ(m.columnCount(), 8);
        // By administrator: each group's line, then its posting; the total last.
        ASSERT_EQ(m.rowCount(), 5);
        EXPECT_EQ(m.data(m.index(0, 2)).toString(), QStringLiteral("802"));
        EXPECT_EQ(m.data(m.index(0, 7)).toString(), QStringLiteral("600,00"));
        // A posting is named by its document's code and number: "38" and "3" give "38 3".
        EXPECT_EQ(m.data(m.index(1, 1)).toString(), QStringLiteral("38 3"));
        EXPECT_EQ(m.data(m.index(1, 6)).toString(),
                  QStringLiteral("802 2 02 15001 05 0000 150"));
        EXPECT_EQ(m.data(m.index(2, 2)).toString(), QStringLiteral("803"));
        // Five rows are two groups of a line and a posting each, 0 to 3, and the total at index 4.
        EXPECT_EQ(m.data(m.index(4, 2)).toString(), QStringLiteral("Всего"));
        // 600 + 250.
        EXPECT_EQ(m.data(m.index(4, 7)).toString(), QStringLiteral("850,00"));
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            window->grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/5mm.png"));
            browse.grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/5mm_browse.png"));
        }
        // Row 1 is a posting, but position 3 is not its sum, so nothing may be asked.
        EXPECT_FALSE(window->drill(browse, 1, 3));
        EXPECT_TRUE(lookup.asked.empty());
        // The result is left unchecked because the fake chooses nothing; the one recorded request
        // shows that the sum leads on.
        window->drill(browse, 1, kTransferSumPosition);
        EXPECT_EQ(lookup.asked.size(), 1u);
    };
    window->cmdGo->click();
    EXPECT_TRUE(shown);
    window->close();
    // The window goes before the locals that its hook and its lookup pointer refer to.
    delete window;
    EXPECT_EQ(menu.get(), 0);
}

TEST_F(TransferJournalWindowTest, ItsPrintTakesTheGroupsAndTheOrganisation) {
    ProgramFolder prog;
    // The print takes its template from the program folder, so the file has to be copied there
    // before print() is called.
    QDir(prog.path()).mkpath("templates");
    const QString name = QStringLiteral("t_Журнал движения межбюджетных трансфертов.xlsx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, prog.file("templates/" + name)));
    desktop::setShowingEnabled(false);
    // The list of shown files outlives a single test, so it is emptied for the count below to mean
    // this print alone.
    desktop::clearShown();
    // The window takes over the form through the unique_ptr. Standing on the stack with main as
    // its parent, it is destroyed before main, a member of the fixture, and so leaves the parent's
    // list in time.
    TransferJournalWindow window(std::make_unique<form_5mm_transf>(StatementContext{
                                     session->database(), session->ui(), menu, session->oadm,
                                     session->pub}),
                                 *session, &main, nullptr, nullptr, nullptr, {});
    // Without the column dialog among the forms its button is off.
    EXPECT_FALSE(window.cmdSettings->isEnabled());
    choose(window);
    // Printing needs no earlier build in the browse: cmdGo is not clicked in this test.
    ASSERT_TRUE(window.print());
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown()[0], &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(1, 1), session->oorg.GetCur_organfull());
    // The workstation's first reading stores the default: by income code, one group here.
    EXPECT_EQ(sheet.text(3, 1),
              QStringLiteral("за период с 01.03.2024 по 31.03.2024 по коду дохода"));
    // Sheet columns count from 1, so 3, 7 and 8 here are columns 2, 6 and 7 of the browse model:
    // the group, the posting's code and the sum.
    EXPECT_EQ(sheet.text(6, 3), QStringLiteral("802 2 02 15001 05 0000 150"));
    EXPECT_EQ(sheet.text(7, 7), QStringLiteral("802 2 02 15001 05 0000 150"));
    EXPECT_EQ(sheet.text(10, 3), QStringLiteral("Всего"));
    // The cell holds the bare number, while the browse writes the same total as 850,00.
    EXPECT_EQ(sheet.text(10, 8), QStringLiteral("850"));
}

}  // namespace
}  // namespace vorn::test
