/*
 * Checks the registry window by driving its real widgets over a database that the fixture seeds
 * with a few documents for one organisation. Each test makes a form object, gives it a kind number
 * through Init, builds a RegistryDialog on it, and then compares row counts, texts and widget
 * states with the seeded rows. The working date is 15 March 2024, so a request dated April stays
 * out of the list until the end bound is switched off. Session parameters are shared state: some
 * choices reach them at once, others when the window is destroyed. The form is declared before the
 * window because the window is built on it and has to be destroyed first.
 */
#include "treasury/registries/form_rf_slovar_ui.h"

#include "reference/screenshot_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/d_selectdate_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace vorn::treasury {
namespace {

// The session's organisation and the seeded documents carry the same number, which ties the rows
// to the lists under test.
constexpr int kOrg = 5;

class RegistryWindow : public test::ShellDatabase {
protected:
    // The base SetUp runs first because the session and the database used below come from it. A
    // failed ASSERT here ends the setup, and GoogleTest then skips the test body, so no test runs
    // on half-filled tables.
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = 2024;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        // These openers just note the name they were called by. The form form_rf_add_platp is
        // deliberately absent from the list: the typing test expects the request's add button to
        // be disabled and the edit button's tooltip to name that form. The loop variable is
        // captured by value, since the lambda outlives the iteration.
        for (const char* name : {"form_ap_reestr", "form_uf_docum", "form_zv_docum",
                                 "form_sm_docum", "form_zn_edit", "form_rf_filesave"}) {
            forms.add(QString::fromUtf8(name),
                      [this, name](const QVariantList&) { opened << QString::fromUtf8(name); });
        }
        ASSERT_TRUE(
            db->insert(u"bankrekb", {{"org", "МБОУ Школа № 1"}, {"mn_ok", "УФК по области"}}));
        // The id has to be read before the next insert replaces it. Later rows refer to this bank
        // client by id, and its mn_ok text is what the request list shows as a name.
        const auto client = db->lastInsertId();
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", kOrg}, {"koddok", "22"}, {"numdok", "17"}, {"datdok", QDate(2024, 3, 12)}}));
        const auto doc = db->lastInsertId();
        // Matches the session's organisation and year, and its code "01" is the podrazd of both
        // operations below.
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", kOrg}, {"fl_year", 2024}, {"kod", "01"}}));
        // Two operations of one document, differing in razdel and sum. The detail list joins their
        // codes, so the second reads 075-0702-0110012345-244-226.
        for (const auto& [razdel, sum] : {std::pair{"0701", 1500.0}, {"0702", 250.5}}) {
            ASSERT_TRUE(db->insert(u"operab", {{"counter", doc},
                                               {"bvisible", true},
                                               {"podrazd", "01"},
                                               {"statadm", "075"},
                                               {"razdel", razdel},
                                               {"cstat", "0110012345"},
                                               {"vrash", "244"},
                                               {"stat", "226"},
                                               {"sumop", sum}}));
        }
        // Requests 5 and 10 fall in the working month and 11 in April, so kind 2 starts with two
        // rows. Request 10 alone carries the document's id; the others hold 0 and therefore have
        // no detail lines.
        for (const auto& [n, m, d, posted] :
             {std::tuple{"5", 3, 4, false}, {"10", 3, 5, true}, {"11", 4, 2, false}}) {
            ASSERT_TRUE(db->insert(u"RF_Zayvka", {{"ID_Org", kOrg},
                                                  {"Num_ZVK", n},
                                                  {"Date_ZVK", QDate(2024, m, d)},
                                                  {"LS_PAY", "03234643"},
                                                  {"ID_Org_RCP", client},
                                                  {"ID_Doc", posted ? doc : 0}}));
        }
        ASSERT_TRUE(db->insert(u"AP_Reestr", {{"ID_Org", kOrg},
                                              {"NOM_R_RR", "3"},
                                              {"DATE_R_RR", QDate(2024, 3, 2)},
                                              {"LS_UBP", "01234"},
                                              {"ID_UBP", client}}));
        // Parent ids are taken right after the parent's insert, here and for UF_Docum and ZN_Docum
        // below. Each of these three parents gets one child, which gives the detail count of 1 for
        // kinds 5, 6 and 9.
        const auto reg = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"AP_Docum", {{"ID_Reestr", reg},
                                             {"NOM_RR", "1"},
                                             {"DATE_FORM_RR", QDate(2024, 3, 2)},
                                             {"ID_UBP", client},
                                             {"SUM_BA_1Y", 1000.0},
                                             {"ID_PP", 7}}));
        ASSERT_TRUE(db->insert(u"UF_Docum", {{"ID_Org", kOrg},
                                             {"NOM_UF", "2"},
                                             {"DATE_UF", QDate(2024, 3, 6)},
                                             {"ID_PL", client}}));
        const auto uf = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"UF_Docum_Table", {{"ID_Docum", uf},
                                                   {"KOD_DOC", "PP"},
                                                   {"NAME_PP", "Платёжное поручение"},
                                                   {"NOM_PP", "44"},
                                                   {"KBK", "07507010110012345244226"},
                                                   {"TYPE_KBK", "10"},
                                                   {"SUM_PP", 99.0}}));
        // This row has its date in DATE_POD, while the refresh test adds one with DATE_ZV instead;
        // kind 7 is expected to list both.
        ASSERT_TRUE(db->insert(u"ZV_Docum", {{"ID_Org", kOrg},
                                             {"NOM_ZV", "4"},
                                             {"DATE_POD", QDate(2024, 3, 9)},
                                             {"LS_UBP", "05234"}}));
        ASSERT_TRUE(db->insert(u"MS_Docum", {{"ID_Org", kOrg},
                                             {"NOM_SM", "6"},
                                             {"DATE_SM", QDate(2024, 3, 11)},
                                             {"LS_PBS", "02234"}}));
        ASSERT_TRUE(db->insert(u"ZN_Docum", {{"C_Org", kOrg},
                                             {"NOM_ZN", "8"},
                                             {"DATE_ZN", QDate(2024, 3, 13)},
                                             {"LS", "06234"},
                                             {"ID_UBP", client}}));
        const auto zn = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"ZN_D_Table", {{"ID_Docum", zn},
                                               {"KBK", "07507010110012345244226"},
                                               {"TYPE_KBK", "10"},
                                               {"SUMMA", 300.0},
                                               {"PURPOSE", "На хозяйственные нужды"}}));
    }

    // Holds the message texts a test expects to be shown, so that a message is answered by the
    // script and not by a user.
    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    // Names noted by the stub openers, in the order in which they were called.
    QStringList opened;
};

TEST_F(RegistryWindow, EveryKindShowsItsListWithTheLinesOfTheCurrentDocument) {
    // A detailRows of 0 differs from -1: kind 2 shows its detail panel, but the panel is empty
    // because the first request, number 5, has no document. Kinds 7 and 8 have the panel hidden.
    const struct {
        int kind;
        int rows;
        int detailRows;  // -1: no detail panel
    } cases[] = {{2, 2, 0}, {5, 1, 1}, {6, 1, 1}, {7, 1, -1}, {8, 1, -1}, {9, 1, 1}};
    for (const auto& c : cases) {
        form_rf_slovar form(*session, forms);
        ASSERT_TRUE(form.Init(c.kind));
        RegistryDialog w(form, *session);
        w.show();
        // A child widget reports isVisible() as false until its window is shown, so the panel
        // check below means something only after this wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.m_Grild1->model()->rowCount(), c.rows) << c.kind;
        EXPECT_EQ(w.m_Panel2->isVisible(), c.detailRows >= 0) << c.kind;
        // The second grid's rows are read just for the kinds that show a detail panel.
        if (c.detailRows >= 0) {
            EXPECT_EQ(w.m_Grild2->model()->rowCount(), c.detailRows) << c.kind;
        }
        test::shoot(w, QStringLiteral("rf_slovar_%1.png").arg(c.kind).toUtf8().constData());
    }
}

// Follows one window through a search and then through the filter, with the detail list following
// the current row. The steps build on each other: the second key press relies on the text left by
// the first, and the last count relies on the end bound already being off.
TEST_F(RegistryWindow, TypingInTheListFindsAndTheFilterPanelBoundsIt) {
    form_rf_slovar form(*session, forms);
    ASSERT_TRUE(form.Init(2));
    RegistryDialog w(form, *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Without its editor the request's add and edit wait, saying why.
    EXPECT_FALSE(w.buttons[form_rf_slovar::Add]->isEnabled());
    EXPECT_EQ(w.buttons[form_rf_slovar::Edit]->toolTip(),
              "Эта форма ещё не построена (form_rf_add_platp)");
    EXPECT_FALSE(w.buttons[form_rf_slovar::CopyItem]->isVisible());
    EXPECT_EQ(w.m_Grild1->model()->headerData(4, Qt::Horizontal).toString(), "Наименование ФК");
    // The request row stores just ID_Org_RCP; the text comes from the mn_ok column of the bank
    // client with that id.
    EXPECT_EQ(w.m_Grild1->model()->index(0, 4).data().toString(), "УФК по области");
    EXPECT_EQ(w.m_Grild2->model()->rowCount(), 0);
    w.m_Grild1->setFocus();
    // The key is sent to the list, yet the character lands in the find box. "1" is the start of
    // number 10, so the current row moves from 0 to 1 and the detail list is read again for that
    // request.
    QTest::keyClick(w.m_Grild1, Qt::Key_1);
    EXPECT_EQ(w.m_Find->text(), "1");
    EXPECT_EQ(w.m_Grild1->currentIndex().row(), 1);
    EXPECT_EQ(w.m_Grild2->model()->rowCount(), 2) << "the posted request's operations";
    EXPECT_EQ(w.m_Grild2->model()->index(1, 1).data().toString(), "075-0702-0110012345-244-226");
    QTest::keyClick(w.m_Grild1, Qt::Key_1);
    // The request "11" is of April: nothing begins with "11", and the row stays.
    EXPECT_EQ(w.m_Find->text(), "1");
    EXPECT_EQ(w.m_Grild1->currentIndex().row(), 1);
    QTest::mouseClick(w.m_Filter, Qt::LeftButton);
    EXPECT_TRUE(w.m_FiltrPanel->isVisible());
    test::shoot(w, "rf_slovar_filter.png");
    // The click unchecks the end bound, and the April request 11 joins the list: two rows become
    // three.
    w.m_Finish->click();
    EXPECT_EQ(w.m_Grild1->model()->rowCount(), 3);
    EXPECT_FALSE(w.m_Finish->isChecked());
    QTest::mouseClick(w.m_FilterClose, Qt::LeftButton);
    EXPECT_FALSE(w.m_FiltrPanel->isVisible());
    EXPECT_EQ(w.m_Grild1->model()->rowCount(), 3) << "a hidden panel keeps its bounds";
    session->oorg.SetParamAdmins("m_Finish", "T", 0);
}

// Enter in the list or the find box chooses nothing and runs none of the list's buttons (the
// first of them adds a document, the last deletes one).
TEST_F(RegistryWindow, EnterInTheListRunsNoCommand) {
    form_rf_slovar form(*session, forms);
    ASSERT_TRUE(form.Init(5));
    RegistryDialog w(form, *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Push buttons in a QDialog are autoDefault unless told otherwise, so an Enter that the
    // focused widget lets through could press one of them. The list here is the helper's result
    // and hides the fixture's member of the same name; joining it makes a failure print its
    // entries.
    const QStringList opened =
        test::pressEnterInWidgets(w, std::vector<QWidget*>{w.m_Grild1, w.m_Find});
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_TRUE(w.isVisible());
}

TEST_F(RegistryWindow, ADatePickedFromTheCalendarBoundsTheListAtOnce) {
    // The requests of 4 and 5 March are in the working month; a bound picked from the
    // calendar never passes through the entry field, and the list must follow it all the same.
    const struct {
        // True tries the start bound, false the end bound.
        bool start;
        // Object name of the calendar's day button. 1 March 2024 is a Friday, and the cells count
        // from Monday 26 February as cell1, so cell8 is 4 March and cell9 is 5 March.
        const char* cell;
        // Starting on 5 March leaves request 10, and ending on 4 March leaves request 5, so one
        // row remains either way.
        int rows;
    } cases[] = {{true, "cell9", 1}, {false, "cell8", 1}};
    for (const auto& c : cases) {
        form_rf_slovar form(*session, forms);
        ASSERT_TRUE(form.Init(2));
        RegistryDialog w(form, *session);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.m_Filter, Qt::LeftButton);
        ASSERT_EQ(w.m_Grild1->model()->rowCount(), 2);
        // The pick must be queued before the button is clicked: the calendar is modal, and its own
        // event loop runs the timer while the click below is still waiting.
        QTimer::singleShot(0, [cell = c.cell] {
            if (auto* d = qobject_cast<panels::d_selectdate*>(QApplication::activeModalWidget())) {
                d->findChild<QToolButton*>(QString::fromLatin1(cell))->click();
            }
        });
        panels::paneldate* panel = c.start ? w.m_DateSt : w.m_DateFn;
        panel->m_Edit->m_Button->click();
        EXPECT_EQ(panel->m_getdata(), QDate(2024, 3, c.start ? 5 : 4)) << c.cell;
        // The picked date has to travel from the panel to the form's bound and from there to the
        // list; checking all three shows where the chain broke.
        EXPECT_EQ(c.start ? form.m_DateSt : form.m_DateFn, panel->m_getdata()) << c.cell;
        EXPECT_EQ(w.m_Grild1->model()->rowCount(), c.rows) << c.cell;
    }
}

TEST_F(RegistryWindow, TheSplitterStaysBetweenThirtyAndSeventyPercent) {
    form_rf_slovar form(*session, forms);
    ASSERT_TRUE(form.Init(5));
    RegistryDialog w(form, *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Each case holds the percentage asked for the upper part and the range accepted afterwards.
    // Asking for 95 must end near 70 and 5 near 30, while 50 is left alone; the one percent either
    // way absorbs integer division.
    for (const auto& [asked, low, high] : {std::tuple{95, 69, 71}, {5, 29, 31}, {50, 49, 51}}) {
        const QList<int> sizes = w.m_Spliter1->sizes();
        const int total = sizes[0] + sizes[1];
        w.m_Spliter1->setSizes({total * asked / 100, total - total * asked / 100});
        // QSplitter does not emit splitterMoved for setSizes, just for a moved handle, so the
        // signal is sent by hand to make the window apply its limits. With a total of 400, the
        // first case asks for 380 and should be brought back to about 280.
        emit w.m_Spliter1->splitterMoved(total * asked / 100, 1);
        const int top = w.m_Spliter1->sizes()[0] * 100 / total;
        EXPECT_GE(top, low) << asked;
        EXPECT_LE(top, high) << asked;
    }
}

TEST_F(RegistryWindow, TheShellsRefreshReadsTheListAgain) {
    form_rf_slovar form(*session, forms);
    ASSERT_TRUE(form.Init(7));
    RegistryDialog w(form, *session);
    ASSERT_EQ(w.m_Grild1->model()->rowCount(), 1);
    // Inserted behind the window's back: the list already read still has one row, and only a new
    // read can show two.
    ASSERT_TRUE(db->insert(u"ZV_Docum",
                           {{"ID_Org", kOrg}, {"NOM_ZV", "5"}, {"DATE_ZV", QDate(2024, 3, 1)}}));
    // The registry is registered with the refresh when it is opened by name.
    forms.add("form_rf_slovar", [this](const QVariantList& args) {
        // The last argument receives the dialog and returns 0 at once, so opening the registry by
        // name does not wait for a user.
        openRegistry(*session, forms, args, nullptr, [](QDialog&) { return 0; });
    });
    ASSERT_TRUE(forms.open("form_rf_slovar", {7}));
    // The refresh is handed the window built by hand above, which is the one whose rows are
    // checked. After the reading, the current row must be the first.
    shell::prog_orgrefresh({&w}, &w);
    EXPECT_EQ(w.m_Grild1->model()->rowCount(), 2);
    EXPECT_EQ(w.m_Grild1->currentIndex().row(), 0);
}

// Init accepts the unknown number 12 as well; the refusal comes later, as a message and a closed
// window once the window is activated.
TEST_F(RegistryWindow, AnUnknownKindClosesWhenItBecomesActive) {
    form_rf_slovar form(*session, forms);
    ASSERT_TRUE(form.Init(12));
    auto* w = new RegistryDialog(form, *session);
    QPointer<RegistryDialog> alive(w);
    // The message has to be scripted before show(), because activation can bring it up as soon as
    // events are processed.
    answers.expect("Вызван неизвестный словарь.");
    w->show();
    // Activation arrives through the event loop, so the test lets it run for a while before
    // looking at the result.
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(w->isVisible());
    delete w;
}


// Walks through the print settings panel: how it opens, how its boxes affect one another, what
// hides it, and when each choice is stored.
TEST_F(RegistryWindow, TheFifthChoiceShowsTheSettingsUntilClosedOrLeft) {
    // Both parameters are stored before the window is built, since the panel takes its starting
    // state from them.
    ASSERT_TRUE(session->oorg.SetParamAdmins("ZS_Ruk_Del", "T", 0));
    ASSERT_TRUE(session->oorg.SetParamAdmins("ZS_SumRazdel", "4", 0));
    {
        form_rf_slovar form(*session, forms);
        ASSERT_TRUE(form.Init(2));
        RegistryDialog w(form, *session);
        std::vector<QStringList> offered;
        // Takes the place of the choice dialog: it notes the offered rows and answers "5", the
        // settings entry. It runs again at the second click on the report button, adding its rows
        // once more, so the count is checked after the first click.
        form.chooseVariant = [&](grids::form_select_any_arr& list) {
            for (int r = 0; r < list.rows().rowCount(); ++r) {
                offered.push_back({list.rows().cell(r, 0).trimmed(), list.rows().cell(r, 1).trimmed()});
            }
            return grids::SelectAnyArrResult{true, QStringLiteral("5")};
        };
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_FALSE(w.m_Setting_Print_ZS->isVisible());
        QPushButton* report = w.buttons[form_rf_slovar::Report];
        ASSERT_TRUE(report->isEnabled());
        report->click();
        // This is an ASSERT because the next line indexes the fifth entry.
        ASSERT_EQ(offered.size(), 5u);
        EXPECT_EQ(offered[4][1], "--- Настройка печати ---");
        ASSERT_TRUE(w.m_Setting_Print_ZS->isVisible());
        // Stored "T" at opening: the head's two boxes are disabled; "4" shows no option.
        EXPECT_FALSE(w.settingBoxes.at("ZS_Ruk_Dol")->isEnabled());
        EXPECT_FALSE(w.settingBoxes.at("ZS_Ruk_FIO")->isEnabled());
        EXPECT_TRUE(w.settingBoxes.at("ZS_Buch_FIO")->isEnabled());
        for (QRadioButton* r : w.signOptions) {
            EXPECT_FALSE(r->isChecked());
        }
        // The test stores no grouping value, and the first option is then the checked one.
        EXPECT_TRUE(w.groupOptions[0]->isChecked());
        // These two boxes exclude each other: checking the second clears the first.
        w.settingBoxes.at("ZS_KBK")->click();
        w.settingBoxes.at("ZS_KBK2")->click();
        EXPECT_FALSE(w.settingBoxes.at("ZS_KBK")->isChecked());
        EXPECT_TRUE(w.settingBoxes.at("ZS_KBK2")->isChecked());
        // The stored "T" becomes "F", which enables the boxes that depend on it.
        w.settingBoxes.at("ZS_Ruk_Del")->click();
        EXPECT_TRUE(w.settingBoxes.at("ZS_Ruk_Dol")->isEnabled());
        w.groupOptions[1]->click();
        EXPECT_TRUE(w.groupOptions[1]->isChecked());
        EXPECT_FALSE(w.groupOptions[0]->isChecked());
        // The grouping is stored at the click, with values counted from 1, so option index 1 gives
        // "2". The sign option clicked next behaves differently and waits until the window goes.
        EXPECT_EQ(session->oorg.GetParamAdmins("ZS_SumGroup1", "", 0), "2");
        w.signOptions[1]->click();
        test::shoot(w, "rf_slovar_print_settings.png");
        w.settingsClose->click();
        EXPECT_FALSE(w.m_Setting_Print_ZS->isVisible());
        // Shown again, it hides when the focus goes to the list.
        report->click();
        ASSERT_TRUE(w.m_Setting_Print_ZS->isVisible());
        w.m_Grild1->setFocus();
        // Lets the focus change and whatever it queued be handled before the panel is checked.
        QApplication::processEvents();
        EXPECT_FALSE(w.m_Setting_Print_ZS->isVisible());
        EXPECT_EQ(session->oorg.GetParamAdmins("ZS_SumRazdel", "", 0), "4") << "stored at closing";
    }
    // The inner block has destroyed the window by now, which is what writes the sign option: "4"
    // while it was open, "2" for option index 1 afterwards.
    EXPECT_EQ(session->oorg.GetParamAdmins("ZS_SumRazdel", "", 0), "2");
    EXPECT_EQ(session->oorg.GetParamAdmins("ZS_KBK2", "", 0), "T");
    EXPECT_EQ(session->oorg.GetParamAdmins("ZS_Ruk_Del", "", 0), "F");
}

TEST_F(RegistryWindow, ThePrintChoiceOfTheCashRequestForms) {
    form_rf_slovar form(*session, forms);
    ASSERT_TRUE(form.Init(2));
    RegistryDialog w(form, *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Proves that the handler ran; without this flag, the expectations inside it could be skipped
    // unnoticed.
    bool seen = false;
    form.chooseVariant = [&](grids::form_select_any_arr& list) {
        // The dialog is built on the same list the form offers, but it is shown and not executed,
        // so the handler goes on to the picture and returns an empty result without waiting for a
        // choice.
        grids::SelectAnyArrDialog d(list, &w);
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        seen = true;
        test::shoot(d, "rf_slovar_print_choice.png");
        return grids::SelectAnyArrResult{};
    };
    w.buttons[form_rf_slovar::Report]->click();
    EXPECT_TRUE(seen);
    // The detail list of kind 2 has no commands.
    for (QPushButton* b : w.detailButtons) {
        EXPECT_FALSE(b->isEnabled());
    }
}

}  // namespace
}  // namespace vorn::treasury
