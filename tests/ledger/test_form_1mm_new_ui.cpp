// The window of the statement of cash movements: opened by its name without arguments, its
// settings button opening the column dialog on its group, its build in the browse with the
// switches the workstation keeps, and a line's receipt leading to its postings while its codes
// and its stored opening lead nowhere.

#include "ledger/form_1mm_new_ui.h"
#include "ledger_test.h"
#include "shell/app/forms.h"
#include "ui/controls/record_lookup.h"

#include <QMainWindow>
#include <QPushButton>

namespace vorn::test {
namespace {

using namespace ledger;

// One cash account with an opening of 10 and a receipt of 2.50 is taken through the window from
// its opening by name to its closing. The window is found among the main window's children, its
// settings button is checked through a handler that records its arguments, and the build is
// inspected in the afterShown hook, which has to run during the click on cmdGo. The lookup given
// to the window notes each request and chooses nothing, so a drill shows itself only as a recorded
// request.
class FakeLookup : public controls::RecordLookup {
public:
    std::vector<controls::RecordLookupRequest> asked;
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override {
        asked.push_back(request);
        return std::nullopt;
    }
};

class CashMovementWindowTest : public LedgerTest {
protected:
    void SetUp() override {
        // The base goes first: the lines below use its session and its database.
        LedgerTest::SetUp();
        session->oorg.SetConsolidate(1);
        main.resize(1000, 700);
        main.show();
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                           {"data", QDate(2024, 1, 1)},
                                           {"vidb", "1"},
                                           {"sch", "201 11 510"},
                                           {"sumd", 10},
                                           {"sumk", 0},
                                           {"stat", "211"}}));
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 4)}, {"koddok", "38"}, {"numdok", "3"}}));
        // lastInsertId is evaluated before this insert runs, so it still gives the id of the
        // document just added.
        ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                           {"schd", "201 11 510"},
                                           {"schk", "205 31 560"},
                                           {"sumop", 2.5},
                                           {"vidb", "1"},
                                           {"stat", "211"}}));
    }
    QMainWindow main;
};

TEST_F(CashMovementWindowTest, OpenedByItsNameShowsTheCodesAndTheirPostings) {
    shell::FormRegistry forms;
    registerCashMovementForm(forms, *session, main, menu, nullptr, nullptr, {});
    QVariantList asked;
    forms.add(QStringLiteral("form_simpleobor_set_view"),
              [&](const QVariantList& args) { asked = args; });
    ASSERT_TRUE(forms.open(QStringLiteral("form_1mm_new")));
    auto* window = main.findChild<CashMovementWindow*>(QStringLiteral("form_1mm_new"));
    ASSERT_TRUE(window);
    FakeLookup lookup;
    window->setLookup(&lookup);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Сведения о движении денежных средств"));
    EXPECT_EQ(menu.get(), 1);
    // Its settings are the column dialog's group 6.
    ASSERT_TRUE(window->cmdSettings->isEnabled());
    window->cmdSettings->click();
    // Fatal, because the next line reads asked[2].
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[2].toInt(), form_1mm_new::kSettingsVariant);
    // The year's opening on, the rest at their defaults: by sections, the financing of 402 20
    // and of 031.
    session->oadm.SelectParameterLocSet(QStringLiteral("1mm_var6_ost"), 0, 0, QStringLiteral("0"));
    // The switch is changed after the window has opened and before cmdGo, so the build has to pick
    // up the value stored by then.
    ASSERT_TRUE(
        session->oadm.UpdateParameterLocSet(QStringLiteral("1mm_var6_ost"), QStringLiteral("1")));
    window->cls_vidb1->set_vidb(QStringLiteral("*"));
    window->cls_daterange1->set_date1(QDate(2024, 3, 1));
    window->cls_daterange1->set_date2(QDate(2024, 3, 31));
    bool shown = false;
    // The hook captures the test's locals by reference, which holds because the window is deleted
    // before the test body ends.
    window->afterShown = [&](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        shown = true;
        EXPECT_EQ(toolbar.reportName(), QStringLiteral("report_1mm"));
        auto& m = browse.model();
        // A wrong row count is reported through ADD_FAILURE and not a fatal assertion, so the hook
        // still goes on to close the browse.
        if (m.rowCount() == 2) {
            ASSERT_EQ(m.columnCount(), 9);
            EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Вид расх."));
            EXPECT_EQ(m.headerData(5, Qt::Horizontal).toString(),
                      QStringLiteral("Финансирование с 402 20"));
            // The opening is the 10 stored in ostatb. The receipt of 2.50 is not added to it but
            // has its own column, two lines below.
            EXPECT_EQ(m.data(m.index(0, 4)).toString(), QStringLiteral("10,00"));
            EXPECT_EQ(m.data(m.index(0, 5)).toString(), QStringLiteral("0,00"));
            EXPECT_EQ(m.data(m.index(0, 7)).toString(), QStringLiteral("2,50"));
            EXPECT_EQ(m.data(m.index(1, 0)).toString(), QStringLiteral("Всего"));
        } else {
            ADD_FAILURE() << "rows: " << m.rowCount();
        }
        // Pictures are saved only when the variable names a folder; otherwise this step does
        // nothing.
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            window->grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/cash_movement.png"));
            browse.grab().save(QString::fromLocal8Bit(to) +
                               QStringLiteral("/cash_movement_browse.png"));
        }
        EXPECT_FALSE(window->drill(browse, 0, 3));
        // The stored opening has no postings behind it.
        EXPECT_FALSE(window->drill(browse, 0, window->form().position(CashFigure::YearOpening)));
        EXPECT_TRUE(lookup.asked.empty());
        // Positions count from 1 and model columns from 0: the receipt at position 8 is the 2,50
        // read above from model column 7.
        EXPECT_EQ(window->form().position(CashFigure::Receipt), 8);
        window->drill(browse, 0, window->form().position(CashFigure::Receipt));
        // Exactly one request: the two drills before it must have left the list empty.
        EXPECT_EQ(lookup.asked.size(), 1u);
        browse.close();
    };
    window->cmdGo->click();
    EXPECT_TRUE(shown);
    window->close();
    // Deleting the window takes it off the main window's list of children, so the main window does
    // not delete it again. It also goes while the lookup it points to still exists.
    delete window;
    EXPECT_EQ(menu.get(), 0);
}

}  // namespace
}  // namespace vorn::test
