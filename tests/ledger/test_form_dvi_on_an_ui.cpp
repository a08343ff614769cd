// The window of the movement by analytics: its switches from and back to the database, the
// workstation's choice of the empty rows, a computation through its controls, and the
// drill-down that computes again and returns to its item.

#include "ledger/form_dvi_on_an_ui.h"
#include "ledger_test.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "ui/controls/base_combo_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/koran_kinds.h"
#include "ui/controls/record_lookup.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vorn::test {
namespace {

using namespace ledger;

// Exercises the analytics movement window through its own controls: stored switches, account box,
// computation, drill-down and prints. The fixture stores one analytic kind with two items and one
// March posting for each, 75.50 and 10.00, from which the expected figures follow. Most cases go
// through `computeMarch`, which fills the controls, has the account taken and then computes. Grid
// prints depend on that earlier computation, while the forms with their own figures read the
// controls when printed. The fake lookup returns a preset answer, so a cancelled and a completed
// drill-down can both be played.
class FakeLookup : public controls::RecordLookup {
public:
    // Empty means that nothing was chosen; a value plays a chosen posting.
    std::optional<db::Value> answer;
    std::vector<controls::RecordLookupRequest> asked;
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override {
        asked.push_back(request);
        return answer;
    }
};

class DviOnAnWindows : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", "03"}, {"im", "Контрагенты"}}));
        // Read before the items are inserted, since each insert changes the last id and both items
        // must point to the kind.
        const auto kind = db->lastInsertId();
        for (auto [kod, im] : {std::pair{"1", "Поставщик"}, {"2", "Арендатор"}}) {
            ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind}, {"kodan", kod}, {"im", im}}));
        }
        post(QDate(2024, 3, 4), "1", 75.5);
        post(QDate(2024, 3, 6), "2", 10);
    }
    // Stores a document and its single posting. The document's id is read while the arguments of
    // the second insert are built, before that insert can change it. A failed ASSERT leaves this
    // helper but not its caller.
    void post(const QDate& day, const char* kodad, double sum) {
        ASSERT_TRUE(db->insert(
            u"documents", {{"c_org", 5}, {"datdok", day}, {"koddok", "38"}, {"numdok", "12"}}));
        ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                           {"schd", "209 99 560"},
                                           {"kspad", "03"},
                                           {"kodad", kodad},
                                           {"schk", "401 10 172"},
                                           {"sumop", sum},
                                           {"vidb", "1"}}));
    }
    QString stored() {
        return session->oadm.SelectParameter(QString::fromUtf8(form_dvi_on_an::kParameter));
    }
    // The order matters: `setText` does not act as leaving the box, so `accountChecked()` is
    // called by hand to take over the account's kind, and the click on `lblSelect` then computes
    // with it.
    static void computeMarch(DviOnAnWindow& window) {
        window.Cls_vidb1->set_vidb(QStringLiteral("*"));
        window.Cls_daterange1->set_date1(QDate(2024, 3, 1));
        window.Cls_daterange1->set_date2(QDate(2024, 3, 31));
        window.Cls_text_sch1->Cls_text1->Base_text1->setText(QStringLiteral("209 99 560"));
        window.accountChecked();
        window.lblSelect->click();
    }
};

TEST_F(DviOnAnWindows, MissingSwitchesOpenAsTheDefaultAndAreStoredOnClosing) {
    { DviOnAnWindow(*session, nullptr).close(); }
    EXPECT_EQ(stored(), QString::fromUtf8(kAnalyticSwitchesDefault));
}

TEST_F(DviOnAnWindows, SwitchesReadAsStoredAndWrittenBackWhole) {
    // An old text of eleven values covers positions 0 to 10. Of the positions it lacks, 15 and 16
    // open switched on and the others off.
    session->oadm.InsertParameter(QString::fromUtf8(form_dvi_on_an::kParameter),
                                  QStringLiteral("0,0,0,0,0,0,0,0,0,0,0"));
    {
        DviOnAnWindow window(*session, nullptr);
        EXPECT_EQ(window.windowTitle(), QStringLiteral(" Движение по аналитике"));
        // KOSGU and the administrator added after an old text: on.
        for (int i = 0; i < kAnalyticFields; ++i) {
            EXPECT_EQ(window.chk[i]->isChecked(), i == 15 || i == 16) << i;
        }
        // "доходы" clears the expense switches; "экр" then clears "доходы".
        window.chk[16]->click();  // адм off
        window.chk[3]->click();   // экр on
        window.chk[13]->click();  // доходы on: экр off
        EXPECT_FALSE(window.chk[3]->isChecked());
        EXPECT_TRUE(window.chk[13]->isChecked());
        window.chk[3]->click();  // экр on: доходы off
        EXPECT_FALSE(window.chk[13]->isChecked());
        window.close();
    }
    // The stored text is completed to eighteen values. After the clicks, 3 is on because it was
    // clicked last of the excluding pair, 13 is off, 16 was switched off by hand and 15 kept its
    // default.
    EXPECT_EQ(stored(), QStringLiteral("0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,1,0,0"));
}

TEST_F(DviOnAnWindows, EmptyRowsChoiceWrittenAtOnceAndAComputationThroughTheControls) {
    DviOnAnWindow window(*session, nullptr);
    EXPECT_EQ(window.Cls_daterange1->lbl1->text(), QStringLiteral("с:"));
    EXPECT_EQ(window.Cls_vidb1->lblCaption->text(), QStringLiteral("Б-т:"));
    // An optional screenshot: without the variable the window is not shown here, and the checks
    // below do not need it to be.
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        window.show();
        window.grab().save(QString::fromLocal8Bit(to) + "/form_dvi_on_an.png");
    }
    const QString setting = QString::fromUtf8(form_dvi_on_an::kAllRowsSetting);
    // The setting is read back right after each click, with the window still open, so it cannot
    // depend on the closing that stores the switches.
    EXPECT_EQ(session->oadm.SelectParameterLocSet(setting), QStringLiteral("0"));
    window.chkAllRowDviOnAn->click();
    EXPECT_EQ(session->oadm.SelectParameterLocSet(setting), QStringLiteral("1"));
    // Switches the choice back off, so the six rows expected below are computed without the extra
    // empty rows.
    window.chkAllRowDviOnAn->click();

    // The pair box only for 302 and 206.
    window.Cls_text_sch1->Cls_text1->Base_text1->setText(QStringLiteral("302 11 000"));
    window.accountChecked();
    // `isVisibleTo` tells whether the box would be visible if the window were shown; `isVisible`
    // would be false for a window that has not been shown.
    EXPECT_TRUE(window.chk302and206->isVisibleTo(&window));
    EXPECT_EQ(window.chk302and206->toolTip(),
              QStringLiteral(" вместе с соответствующим 206-м счетом "));

    computeMarch(window);
    EXPECT_FALSE(window.chk302and206->isVisibleTo(&window));
    // Nothing in the test types the kind: it comes from the account when `accountChecked()` runs.
    EXPECT_EQ(window.Cls_text_an1->get_an(), QStringLiteral("03"));
    auto* m = window.grdOnAn->model();
    // Two items by name, each with its subtotal, then the totals.
    ASSERT_EQ(m->rowCount(), 6);
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral("Арендатор"));
    EXPECT_EQ(m->data(m->index(2, 2)).toString(), QStringLiteral("Поставщик"));
    EXPECT_EQ(m->data(m->index(2, 22)).toString(), QStringLiteral("75.50"));
    EXPECT_EQ(m->data(m->index(4, 2)).toString(), QStringLiteral("ИТОГО:"));
    // Nothing precedes March and nothing is credited, so the closing balance of the total equals
    // its debit turnover: 75.50 + 10.00 = 85.50.
    EXPECT_EQ(m->data(m->index(4, 24)).toString(), QStringLiteral("85.50"));
    // Ticking column 0 adds the row to the sum under the grid; with one item ticked it shows that
    // item's 75.50.
    ASSERT_TRUE(m->setData(m->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(window.lblSumD->text(), QStringLiteral("75.50"));
    // This option hides the subtotal rows but has to leave both total rows in view.
    window.opt1->setChecked(true);
    EXPECT_TRUE(window.grdOnAn->isRowHidden(1));
    EXPECT_FALSE(window.grdOnAn->isRowHidden(4));
    EXPECT_FALSE(window.grdOnAn->isRowHidden(5));
}

// The account box names only the working year's accounts that carry an analytic kind and
// belong to the organisation's chart (the plan kind "1": is_k); any other chart row is marked
// wrong, though the analytics box still takes the kind the chart gives it.
TEST_F(DviOnAnWindows, TheAccountBoxNamesOnlyAnalyticAccountsOfTheOrganisationsChart) {
    const struct {
        const char* sch;
        const char* an;
        int isK;
        int year;
        bool named;
    } cases[] = {
        {"205 00 000", "", 1, 2024, false},    // a synthetic account without a kind
        {"205 21 000", "03", 0, 2024, false},  // not in the government chart
        {"205 22 000", "03", 1, 2025, false},  // another year's
        {"205 23 000", "03", 1, 2024, true},
    };
    // All the chart rows are stored before the window is built, so the result does not depend on
    // when the window reads the chart.
    for (const auto& c : cases) {
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", c.year},
                                            {"sch", c.sch},
                                            {"imsch", QStringLiteral("Счет ") + c.sch},
                                            {"an", c.an},
                                            {"is_k", c.isK}}));
    }
    DviOnAnWindow window(*session, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sch);
        window.Cls_text_sch1->Cls_text1->Base_text1->setText(QString::fromUtf8(c.sch));
        // `check()` is called for the name beside the account and `accountChecked()` for the kind
        // in the analytics box; together they stand in for leaving the box.
        window.Cls_text_sch1->check();
        window.accountChecked();
        EXPECT_EQ(window.Cls_text_sch1->Cls_text1->Label2->text(),
                  c.named ? QStringLiteral("Счет ") + c.sch : controls::kWrongAccount);
        // The kind depends on the year and not on `is_k`: "205 21 000" is marked wrong yet gives
        // "03", while "205 22 000" belongs to 2025 and gives nothing.
        EXPECT_EQ(window.Cls_text_an1->get_an(),
                  c.year == 2024 ? QString::fromUtf8(c.an) : QString());
    }
}

// An account typed short of its mask is completed with zeros, and the window takes the kind
// and the pair box of the completed account; an emptied box leaves no kind behind.
TEST_F(DviOnAnWindows, AnAccountTypedShortOrEmptiedIsTakenWhenTheBoxIsLeft) {
    for (auto [sch, an] : {std::pair{"302 00 000", "03"}, {"205 77 000", "05"}}) {
        ASSERT_TRUE(db->insert(
            u"schetab",
            {{"fl_year", 2024}, {"sch", sch}, {"imsch", "Расчеты"}, {"an", an}, {"is_k", 1}}));
    }
    DviOnAnWindow window(*session, nullptr);
    window.show();
    // Real key presses and focus changes need a window on the screen, unlike the cases that call
    // the checks directly.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* box = window.Cls_text_sch1->Cls_text1->Base_text1;
    // Replaces the text as a user would. Tab moves the focus away, and that alone must complete
    // the account; no check is called by hand. With an empty `typed` the box stays cleared.
    const auto leave = [&](const QString& typed) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    // The order of the cases matters: the emptied box follows "302", so there is a kind "03" and a
    // visible pair box for it to clear.
    const struct {
        const char* typed;
        const char* account;
        const char* kind;
        bool pair;
    } cases[] = {
        {"20577000", "205 77 000", "05", false},
        {"302", "302 00 000", "03", true},
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        leave(QString::fromLatin1(c.typed));
        // Trimmed because an emptied box with a mask can still return the mask's spaces.
        EXPECT_EQ(box->text().trimmed(), QString::fromLatin1(c.account));
        EXPECT_EQ(window.Cls_text_an1->get_an(), QString::fromLatin1(c.kind));
        EXPECT_EQ(window.chk302and206->isVisibleTo(&window), c.pair);
    }
}

TEST_F(DviOnAnWindows, APostingChosenComputesAgainAndReturnsToTheItem) {
    // Declared before the window, which holds a pointer to it, so it is destroyed after the
    // window.
    FakeLookup lookup;
    DviOnAnWindow window(*session, nullptr);
    window.setLookup(&lookup);
    computeMarch(window);
    // The pointer is kept across the second computation, so that computation has to refill this
    // model and not put another in its place.
    auto* m = window.grdOnAn->model();
    ASSERT_EQ(m->rowCount(), 6);
    // A new item sorted first, seen only by a new computation.
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", db->scalar(u"SELECT c_tab FROM spanalb")->integer()},
                                      {"kodan", "3"},
                                      {"im", "Абонент"}}));
    post(QDate(2024, 3, 9), "3", 1);
    window.grdOnAn->setCurrentIndex(m->index(2, 22));
    window.call_documents();
    ASSERT_EQ(lookup.asked.size(), 1u);
    // The lookup was asked but gave no answer, so nothing is computed again and the new item
    // "Абонент" is still absent.
    EXPECT_EQ(m->rowCount(), 6);
    // Not an amount of the opening or the turnover: nothing opens.
    window.grdOnAn->setCurrentIndex(m->index(2, 24));
    window.call_documents();
    EXPECT_EQ(lookup.asked.size(), 1u);
    // With an answer the window computes again: three items with subtotals and two totals make 3 *
    // 2 + 2 = 8 rows.
    lookup.answer = db::Value(std::int64_t(1));
    window.grdOnAn->setCurrentIndex(m->index(2, 22));
    window.call_documents();
    ASSERT_EQ(lookup.asked.size(), 2u);
    ASSERT_EQ(m->rowCount(), 8);
    // "Абонент" takes rows 0 and 1 and "Арендатор" 2 and 3, so "Поставщик" moves from row 2 to row
    // 4. The selection must follow the item and not the row number.
    EXPECT_EQ(window.grdOnAn->currentIndex().row(), 4);
    EXPECT_EQ(m->data(m->index(4, 2)).toString(), QStringLiteral("Поставщик"));
}

TEST_F(DviOnAnWindows, PrintsTheStatementWithTheTextsOfItsControls) {
    ProgramFolder prog;
    QDir(prog.path()).mkpath("templates");
    const QString name = QStringLiteral("Движение по аналитике.xlsx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, prog.file("templates/" + name)));
    // Nothing is opened on the desktop; the path of the finished workbook is taken from the list
    // of shown files, cleared here of earlier prints.
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    DviOnAnWindow window(*session, nullptr);
    EXPECT_EQ(window.cmdPrint->toolTip(), QStringLiteral(" Печать выборки "));
    computeMarch(window);
    ASSERT_TRUE(window.print(ItemMovementForm::Statement).ok);
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown()[0], &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(1, 1), session->oorg.GetCur_organfull());
    EXPECT_TRUE(sheet.text(3, 1).startsWith(QStringLiteral("Счет: 209 99 560  -")));
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("Все коды аналитики."));
    EXPECT_TRUE(sheet.text(5, 1).endsWith(QStringLiteral("c  01.03.24  по  31.03.24")));
    // Grid row 0 is printed on sheet row 8 and grid row 2 on sheet row 10; the subtotal of
    // "Арендатор" takes row 9 between them.
    EXPECT_EQ(sheet.text(8, 2), QStringLiteral("Арендатор"));
    EXPECT_EQ(sheet.text(10, 2), QStringLiteral("Поставщик"));
}

// Another organisation chosen in the toolbar while the window stays open: the prints of the
// grid's rows name the organisation they were computed for and its items, not the other's
// items of the same codes.
TEST_F(DviOnAnWindows, PrintsOfTheGridsRowsKeepTheOrganisationTheyWereComputedFor) {
    ProgramFolder prog;
    QDir(prog.path()).mkpath("templates");
    for (const char* name :
         {"Движение по аналитике.xlsx", "Оборотно-сальдовая ведомость по счету.xlsx",
          "Инвентаризационная опись остатков на счетах учета (Ф-0504082).xlsx"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + QString::fromUtf8(name),
                                prog.file(QStringLiteral("templates/") + QString::fromUtf8(name))));
    }
    desktop::setShowingEnabled(false);
    // Replaces a row that may already be there, so the names of both organisations are known
    // whatever was stored before.
    ASSERT_TRUE(
        db->exec(u"INSERT OR REPLACE INTO konfigb (c_tab, organfull) VALUES "
                 u"(5, 'Школа № 5'), (6, 'Школа № 6')"));
    // The other organisation gets the same kind "03" and the same item code "1" under another
    // name. A print that looked items up by code for the current organisation would show "Чужой
    // поставщик".
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 6}, {"kod", "03"}, {"im", "Контрагенты"}}));
    ASSERT_TRUE(db->insert(
        u"analb", {{"c_an", db->lastInsertId()}, {"kodan", "1"}, {"im", "Чужой поставщик"}}));
    ASSERT_TRUE(session->oorg.FillValues());
    DviOnAnWindow window(*session, nullptr);
    computeMarch(window);
    // Changes the current organisation after the computation. `FillValues()` is needed for `oorg`
    // to load the values of the new code; the window is not told and keeps its rows.
    session->pub.m_kodorg = 6;
    ASSERT_TRUE(session->oorg.FillValues());
    for (const ItemMovementForm form :
         {ItemMovementForm::Statement, ItemMovementForm::TurnoverSheet}) {
        // Cleared in each pass, otherwise the second form would find two workbooks and read the
        // first one again.
        desktop::clearShown();
        ASSERT_TRUE(window.print(form).ok) << int(form);
        ASSERT_EQ(desktop::shown().size(), 1);
        QString error;
        const auto wb = xlsx::Workbook::open(desktop::shown()[0], &error);
        ASSERT_TRUE(wb) << error.toStdString();
        const xlsx::Sheet sheet = wb->sheet(1);
        EXPECT_FALSE(sheet.cellsContaining(QStringLiteral("Школа № 5")).empty()) << int(form);
        EXPECT_FALSE(sheet.cellsContaining(QStringLiteral("Поставщик")).empty()) << int(form);
        EXPECT_TRUE(sheet.cellsContaining(QStringLiteral("Школа № 6")).empty()) << int(form);
        EXPECT_TRUE(sheet.cellsContaining(QStringLiteral("Чужой")).empty()) << int(form);
    }
    // The inventory of the balances is signed by the commission of that organisation too.
    ASSERT_TRUE(session->oorg.SetParamAdmins(QStringLiteral("АС_ПредКомФИО"),
                                             QStringLiteral("Комиссаров Пятой"), 5));
    ASSERT_TRUE(session->oorg.SetParamAdmins(QStringLiteral("АС_ПредКомФИО"),
                                             QStringLiteral("Комиссаров Шестой"), 6));
    desktop::clearShown();
    ASSERT_TRUE(window.print(ItemMovementForm::Inventory).ok);
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown()[0], &error);
    ASSERT_TRUE(wb) << error.toStdString();
    EXPECT_FALSE(wb->sheet(1).cellsContaining(QStringLiteral("Комиссаров Пятой")).empty());
    EXPECT_TRUE(wb->sheet(1).cellsContaining(QStringLiteral("Шестой")).empty());
}

// The analytics and the type of means chosen in their pickers narrow the items' turnovers,
// the whole month's as well as a part's.
TEST_F(DviOnAnWindows, TheAnalyticsAndTheTypeOfMeansChosenNarrowTheTurnovers) {
    ASSERT_TRUE(
        db->exec(u"INSERT INTO table_spr_koran (kod, im, fl_sel) VALUES "
                 u"('K1', 'Первый', 1), ('K2', 'Второй', 0)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO table_enumerate (c_tab, gr, kod) VALUES (70, '010', 'БЮ')"));
    // Marks the posting of item "1" alone; the one of item "2" keeps neither an analytics code nor
    // a type of means, which makes the two filters tell them apart.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET koran = 'K1', id_means = 70 WHERE kodad = '1'"));
    DviOnAnWindow window(*session, nullptr);
    // The debit turnover of "ИТОГО:" over March, then over its first five days.
    const auto turnover = [&](int lastDay) {
        window.Cls_vidb1->set_vidb(QStringLiteral("*"));
        window.Cls_daterange1->set_date1(QDate(2024, 3, 1));
        window.Cls_daterange1->set_date2(QDate(2024, 3, lastDay));
        window.Cls_text_sch1->Cls_text1->Base_text1->setText(QStringLiteral("209 99 560"));
        window.accountChecked();
        window.lblSelect->click();
        auto* m = window.grdOnAn->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->data(m->index(r, 2)).toString() == QStringLiteral("ИТОГО:")) {
                return m->data(m->index(r, 22)).toString().toStdString();
            }
        }
        // Built as `std::string` because both returns must give the lambda the same type.
        return std::string("none");
    };
    EXPECT_EQ(turnover(31), "85.50");
    controls::cls_text_koran* koran = window.Cls_text_koran[0];
    for (int lastDay : {31, 5}) {
        koran->set_value(QStringLiteral("K1"));
        EXPECT_EQ(turnover(lastDay), "75.50") << lastDay;
        // K1 is the selected code, so everything but it leaves the 10.00 of 6 March. Over the
        // first five days that posting falls out too, no item is left, and the total row is
        // missing.
        koran->Base_combo1->setCurrentIndex(int(controls::KoranRow::AllButSelected));
        EXPECT_EQ(turnover(lastDay), lastDay == 31 ? "10.00" : "none") << lastDay;
        // Reset before the type of means is chosen, so the 75.50 below is due to that filter
        // alone.
        koran->Base_combo1->setCurrentIndex(int(controls::KoranRow::All));
        window.Cls_text_koran_means->set_value(QStringLiteral("БЮ"));
        EXPECT_EQ(turnover(lastDay), "75.50") << lastDay;
        // Reset for the next pass of the loop, which begins with the analytics filter.
        window.Cls_text_koran_means->Base_combo1->setCurrentIndex(int(controls::KoranRow::All));
    }
}

// The forms of their own figures read the budget kinds and the period when printed: with no
// kind to take, or a date missing, they say so and write no workbook, as the statement does.
TEST_F(DviOnAnWindows, OwnFiguresWithoutAKindOrADateAreRefusedWithAMessage) {
    ProgramFolder prog;
    QDir(prog.path()).mkpath("templates");
    // The templates are taken from the menu itself. `QFile::copy` does not overwrite, so two
    // entries naming one template would fail here.
    for (const ItemMovementMenuEntry& e : itemMovementMenu()) {
        const QString name = QString::fromUtf8(e.templateName).replace(".xlt", ".xlsx");
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, prog.file("templates/" + name)));
    }
    desktop::setShowingEnabled(false);
    DviOnAnWindow window(*session, nullptr);
    // Computed while the budget kinds are still selected, because the Statement printed further
    // down needs these rows.
    computeMarch(window);
    ASSERT_TRUE(db->exec(u"UPDATE vidbudb SET fl_sel = 0"));
    window.Cls_vidb1->set_vidb(QStringLiteral("v"));
    // Guards the premise: with no kind marked in `vidbudb`, the choice "v" must give an empty
    // list, or the refusals below would prove nothing.
    ASSERT_TRUE(window.Cls_vidb1->getvidbcodes().isEmpty());
    for (ItemMovementForm form : {ItemMovementForm::Settlements, ItemMovementForm::Card,
                                  ItemMovementForm::Appendix, ItemMovementForm::Receivables}) {
        // A new script for each form, so each of the four has to give the message itself.
        ScriptedAnswers answers;
        answers.expect(QStringLiteral("не выбран ни один вид бюджета. Форма не напечатана."));
        desktop::clearShown();
        EXPECT_FALSE(window.print(form).ok) << int(form);
        EXPECT_TRUE(desktop::shown().empty()) << int(form);
    }
    // The grid's forms print what the last computation left.
    desktop::clearShown();
    EXPECT_TRUE(window.print(ItemMovementForm::Statement).ok);
    window.Cls_vidb1->set_vidb(QStringLiteral("*"));
    // One of the refused forms now prints with nothing changed but the choice of kinds, which ties
    // the refusal to the empty list.
    EXPECT_TRUE(window.print(ItemMovementForm::Settlements).ok);
    // A null `QDate` empties the second date, and the assertion makes sure that the control did
    // not put another in its place. The kinds are valid here, so the missing date is the one
    // reason left to refuse.
    window.Cls_daterange1->set_date2(QDate());
    ASSERT_FALSE(window.Cls_daterange1->get_date2().isValid());
    ScriptedAnswers answers;
    answers.expect(QStringLiteral("Не задан период: укажите обе даты. Форма не напечатана."));
    EXPECT_FALSE(window.print(ItemMovementForm::Card).ok);
}

}  // namespace
}  // namespace vorn::test
