// The editor's window over its form: a document of two operations entered and written
// through the controls, and a refusal of the panel that keeps what was typed.
// With VORN_SHOT the screen is saved there (xwd) before the write, to be looked at.

#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/grids/record_edit_forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <tuple>

using namespace vorn;
using namespace vorn::documents;

namespace {

class EditorWindow : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        // The organisation keeps the budget institution's chart, which the delivered one is.
        session->oadm.parameter("2011_plan_sch_", "2", 5, 2024);
        // The income code that its credit account 401 10 172 takes when none is typed.
        session->oadm.parameter("default_doh_172_", "100 1 14 02053 05 0000 410", 5, 2024);
    }

    void type(controls::cls_text_sch* account, const QString& code) {
        QLineEdit* box = account->Cls_text1->Base_text1;
        box->setText(code);
        emit box->editingFinished();
    }

    void enterOperation(EnterOperDialog& w, const QString& d, const QString& k, int kopecks) {
        w.cmdDokNew->click();
        ASSERT_TRUE(w.cmdProvSave->isEnabled());
        EXPECT_FALSE(w.grdProv->isEnabled());
        type(w.Cls_text_schD, d);
        type(w.Cls_text_schK, k);
        w.txtSum->setValue({kopecks, 2});
        w.cmdProvSave->click();
    }
};

TEST_F(EditorWindow, WritesADocumentOfTwoOperationsEnteredThroughThePanel) {
    test::ScriptedAnswers answers;
    // The expense operation takes the organisation's default subdivision from the pair rules.
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                         {"fl_year", 2024},
                                         {"kod", "0702000001"},
                                         {"cstat", "0110012345"},
                                         {"vrash", "244"},
                                         {"fl_def", true}}));
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    EXPECT_EQ(w.windowTitle(), "  Ввод / редактирование проводок");
    EXPECT_FALSE(w.cmdProvSave->isEnabled());
    w.txtKodDok->setText("01");
    w.txtNumDok->setText("12");
    w.txtSoder->setText("Поступление и оплата");
    enterOperation(w, "201 11 510", "401 10 172", 15000000);
    enterOperation(w, "206 26 560", "302 26 730", 2550);
    EXPECT_EQ(w.grdProv->model()->rowCount(), 2);
    EXPECT_TRUE(w.grdProv->isEnabled());
    EXPECT_EQ(w.txtSumDok->text(), "150 025,50");  // in the amount mask
    EXPECT_EQ(w.grdProv->model()->index(0, 6).data().toString().toDouble(), 150000);
    ASSERT_EQ(w.lstSumDok->topLevelItemCount(), 5);
    EXPECT_EQ(w.lstSumDok->topLevelItem(0)->text(0), "   счет");
    EXPECT_EQ(w.lstSumDok->topLevelItem(2)->text(0), " 20626560");
    EXPECT_EQ(w.lstSumDok->topLevelItem(2)->text(1), QString("25.50").rightJustified(15));

    if (const QByteArray shot = qgetenv("VORN_SHOT"); !shot.isEmpty()) {
        // For a look at the window on a real screen: the widgets as drawn, and the screen.
        w.resize(1200, 720);
        w.grdProv->selectRow(1);
        if (QTest::qWaitForWindowExposed(&w)) {
            w.repaint();
            QApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(shot) + ".png");
            QProcess::execute("xwd", {"-root", "-silent", "-out", QString::fromLocal8Bit(shot)});
        }
    }

    answers.expect("Записать документ ?", ui::kAnswerYes);
    w.cmdDokSave->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(form.closed());
    const std::int64_t counter = form.result().m_return_value;
    EXPECT_EQ(db->scalar(u"SELECT numdok FROM documents WHERE counter = ?", {counter})->text(),
              "12");
    EXPECT_EQ(db->scalar(u"SELECT group_concat(schd, '|') FROM (SELECT schd FROM operab WHERE "
                         u"counter = ? ORDER BY id)",
                         {counter})
                  ->text(),
              "201 11 510|206 26 560");
}

// Enter ends the typing of a box of the header or of the operation panel: it runs none of
// the editor's commands (a new operation, the write of the document, its cancel, the print,
// the material lines, the store of the operation).
TEST_F(EditorWindow, EnterInABoxRunsNoCommand) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.txtKodDok->setText("01");
    QStringList opened =
        test::pressEnterInWidgets(w, std::vector<QWidget*>{w.txtNumDok, w.txtSoder});
    w.cmdDokNew->click();
    ASSERT_TRUE(form.panelOpen());
    opened << test::pressEnterInWidgets(w, std::vector<QWidget*>{w.txtSum});
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(form.panelOpen());
    EXPECT_EQ(w.grdProv->model()->rowCount(), 0);
    EXPECT_TRUE(answers.finished());
    w.cmdProvCancel->click();
}

// Ctrl+S leaves the focus in the date box typed in: a date that does not exist is refused
// with the box's message before anything is asked or written; a date typed is written.
TEST_F(EditorWindow, CtrlSChecksTheDateTypedLast) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.txtKodDok->setText("01");
    w.txtNumDok->setText("12");
    enterOperation(w, "201 11 510", "401 10 172", 15000);
    QLineEdit* date = w.txtDatDok->BASE_TEXT1;
    date->setFocus();
    date->setText("31.02.2024");
    answers.expect("31.02.2024");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(form.closed());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents", {})->integer(), 0);
    date->setFocus();
    date->setText("14.03.2024");
    answers.expect("Записать документ ?", ui::kAnswerYes);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(form.closed());
    EXPECT_EQ(db->scalar(u"SELECT datdok FROM documents WHERE counter = ?",
                         {form.result().m_return_value})
                  ->date(),
              QDate(2024, 3, 14));
}

TEST_F(EditorWindow, ARefusedOperationStaysOnThePanelAsTyped) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.cmdDokNew->click();
    type(w.Cls_text_schD, "201 11 510");
    w.txtKorAn->setText("К1");
    answers.expect("Введите Кредит");
    w.cmdProvSave->click();
    EXPECT_TRUE(w.cmdProvSave->isEnabled());
    EXPECT_EQ(w.Cls_text_schD->get_value(), "201 11 510");
    EXPECT_EQ(w.txtKorAn->text(), "К1");
    EXPECT_EQ(w.grdProv->model()->rowCount(), 0);
    // "отменить" clears the panel and closes it.
    w.cmdProvCancel->click();
    EXPECT_FALSE(w.cmdProvSave->isEnabled());
    EXPECT_EQ(w.txtKorAn->text(), "");
    // "отмена" leaves with nothing written.
    w.cmdDokCancel->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(count("documents"), 0);
}

// A stored operation opened for a change keeps the additional code of each side, in the
// variant it was stored with, also where that is not the account's default one; showing
// such a code looks it up in the book of its variant, with no error of the database.
TEST_F(EditorWindow, AChangedOperationKeepsTheAdditionalCodesItWasStoredWith) {
    test::ScriptedAnswers answers;
    // The income account also takes sources of financing; its default stays income.
    ASSERT_TRUE(
        db->exec(u"UPDATE schetab SET andop_i = 1 WHERE fl_year = 2024 AND "
                 u"sch = '401 10 172'"));
    ASSERT_EQ(db->scalar(u"SELECT andop_def FROM schetab WHERE fl_year = 2024 AND "
                         u"sch = '401 10 172'",
                         {})
                  ->text(),
              "Д");
    struct Case {
        const char* variant;
        const char* code;
    };
    const Case cases[] = {{"И", "092 01 05 02 01 10 0000 510"},
                          {"Д", "092 1 13 01990 10 0000 130"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", QDate(2024, 3, 15)},
                                              {"datecreate", QDate(2024, 3, 15)},
                                              {"koddok", "01"},
                                              {"numdok", "4"}}));
        const std::int64_t counter = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", "201 11 510"},
                                           {"schk", "401 10 172"},
                                           {"andopk", c.variant},
                                           {"kodandopk", c.code},
                                           {"sumop", 250.0},
                                           {"vidb", "1"}}));
        form_enteroper form(*session);
        ASSERT_TRUE(form.Init(counter));
        EnterOperDialog w(form, *session);
        w.show();
        w.grdProv->selectRow(0);
        w.cmdDokChange->click();
        ASSERT_TRUE(w.cmdProvSave->isEnabled()) << c.variant;
        EXPECT_EQ(w.Cls_text_dohK->get_variant(), c.variant);
        EXPECT_EQ(w.Cls_text_dohK->cmdVariant->text(), c.variant);
        w.txtSum->setValue({30000, 2});
        w.cmdProvSave->click();
        ASSERT_FALSE(w.cmdProvSave->isEnabled()) << c.variant << ": the change was refused";
        const documents::Operation& stored = form.lists().rows()[0].op;
        EXPECT_EQ(stored.andopk, c.variant);
        EXPECT_EQ(stored.kodandopk, c.code);
        EXPECT_EQ(stored.sumop, Money::fromWhole(300));
    }
}

// An operation with an article opened for a change makes both sides expenditure sides, but
// an account without additional codes keeps its picker closed.
TEST_F(EditorWindow, AChangedExpenseOperationLeavesTheSideWithoutCodesClosed) {
    test::ScriptedAnswers answers;
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                          {"datdok", QDate(2024, 3, 15)},
                                          {"datecreate", QDate(2024, 3, 15)},
                                          {"koddok", "01"},
                                          {"numdok", "4"}}));
    const std::int64_t counter = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                       {"schd", "302 26 830"},
                                       {"schk", "201 11 610"},
                                       {"sumop", 10.0},
                                       {"vidb", "1"},
                                       {"stat", "226"}}));
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init(counter));
    EnterOperDialog w(form, *session);
    w.show();
    w.grdProv->selectRow(0);
    for (int twice = 0; twice < 2; ++twice) {
        w.cmdDokChange->click();
        ASSERT_TRUE(w.cmdProvSave->isEnabled());
        EXPECT_EQ(w.Cls_text_dohD->get_variant(), "Р") << twice;
        EXPECT_EQ(w.Cls_text_dohK->get_variant(), "") << twice;
        EXPECT_FALSE(w.Cls_text_dohK->isEnabled()) << twice;
        w.cmdProvCancel->click();
    }
}

// Moving through the list with the keyboard shows each row's additional code in its own
// variant, whichever row was shown before it.
TEST_F(EditorWindow, MovingThroughTheListShowsEachRowsAdditionalCodeInItsVariant) {
    test::ScriptedAnswers answers;
    ASSERT_TRUE(
        db->exec(u"UPDATE schetab SET andop_i = 1 WHERE fl_year = 2024 AND "
                 u"sch = '401 10 172'"));
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                          {"datdok", QDate(2024, 3, 15)},
                                          {"datecreate", QDate(2024, 3, 15)},
                                          {"koddok", "01"},
                                          {"numdok", "4"}}));
    const std::int64_t counter = db->lastInsertId();
    struct Row {
        const char* variant;
        const char* adm;
        const char* code;
    };
    const Row rows[] = {{"И", "092", "01 05 02 01 10 0000 510"},
                        {"Д", "093", "1 13 01990 10 0000 130"}};
    for (const Row& r : rows) {
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", "201 11 510"},
                                           {"schk", "401 10 172"},
                                           {"andopk", r.variant},
                                           {"kodandopk", QString(r.adm) + " " + r.code},
                                           {"sumop", 10.0},
                                           {"vidb", "1"}}));
    }
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init(counter));
    EnterOperDialog w(form, *session);
    w.show();
    w.grdProv->setFocus();
    w.grdProv->setCurrentIndex(w.grdProv->model()->index(0, 0));
    for (int row : {0, 1, 0, 1}) {
        if (row != w.grdProv->currentIndex().row()) {
            QTest::keyClick(w.grdProv, row == 1 ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(w.grdProv->currentIndex().row(), row);
        EXPECT_EQ(w.Cls_text_dohK->get_variant(), rows[row].variant) << row;
        EXPECT_EQ(w.Cls_text_dohK->get_adm(), rows[row].adm) << row;
        EXPECT_EQ(w.Cls_text_dohK->get_value(), rows[row].code) << row;
    }
}

// An expense operation with every field filled, opened for a change and stored with a new
// amount only, comes back as it was stored but for the amount: nothing the opening proposes
// replaces what the operation held.
TEST_F(EditorWindow, AChangeOfTheAmountAloneLeavesEveryOtherFieldAsStored) {
    test::ScriptedAnswers answers;
    // The organisation's default subdivision proposes another target article and expense
    // kind than the operation holds.
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                         {"fl_year", 2024},
                                         {"kod", "0702000001"},
                                         {"cstat", "0110012345"},
                                         {"vrash", "244"},
                                         {"fl_def", true}}));
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "4"}, {"im", "субсидии"}}));
    const std::int64_t means = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                          {"datdok", QDate(2024, 3, 15)},
                                          {"datecreate", QDate(2024, 3, 15)},
                                          {"koddok", "01"},
                                          {"numdok", "4"}}));
    const std::int64_t counter = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                       {"schd", "401 20 226"},
                                       {"schk", "302 26 730"},
                                       {"sumop", 250.0},
                                       {"vidb", "1"},
                                       {"stat", "226"},
                                       {"statadm", "092"},
                                       {"razdel", "0702"},
                                       {"podrazd", "0702000001"},
                                       {"cstat", "0220054321"},
                                       {"vrash", "247"},
                                       {"statdop", "Ц1"},
                                       {"statan", "01"},
                                       {"statan2", "02"},
                                       {"koran", "К1"},
                                       {"koran2", "К2"},
                                       {"koran3", "К3"},
                                       {"id_means", means},
                                       {"bo_next", true},
                                       {"not_kassop", true}}));
    const std::int64_t id = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"operab_dop", {{"counter", counter},
                                           {"id", id},
                                           {"dkd", "Д17"},
                                           {"rasdd", "000 2 02 30024 04 0000 150"},
                                           {"nds", 12.5}}));
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init(counter));
    EnterOperDialog w(form, *session);
    w.show();
    const documents::Operation before = form.lists().rows()[0].op;
    ASSERT_EQ(before.podrazd, "0702000001");
    w.grdProv->selectRow(0);
    w.cmdDokChange->click();
    ASSERT_TRUE(w.cmdProvSave->isEnabled());
    w.txtSum->setValue({30000, 2});
    w.cmdProvSave->click();
    ASSERT_FALSE(w.cmdProvSave->isEnabled()) << "the change was refused";
    documents::Operation expected = before;
    expected.sumop = Money::fromWhole(300);
    // The accounts name their analytic kind, "00" for none, as a newly entered one does.
    expected.kspad = expected.kspak = QStringLiteral("00");
    const documents::Operation& after = form.lists().rows()[0].op;
    const std::pair<const char*, QString documents::Operation::*> texts[] = {
        {"schd", &documents::Operation::schd},       {"stat", &documents::Operation::stat},
        {"statadm", &documents::Operation::statadm}, {"razdel", &documents::Operation::razdel},
        {"podrazd", &documents::Operation::podrazd}, {"cstat", &documents::Operation::cstat},
        {"vrash", &documents::Operation::vrash},     {"statdop", &documents::Operation::statdop},
        {"statan", &documents::Operation::statan},   {"statan2", &documents::Operation::statan2},
        {"koran", &documents::Operation::koran},     {"koran2", &documents::Operation::koran2},
        {"koran3", &documents::Operation::koran3},   {"dkd", &documents::Operation::dkd},
        {"rasdd", &documents::Operation::rasdd},     {"andopd", &documents::Operation::andopd},
        {"andopk", &documents::Operation::andopk},   {"meanstype", &documents::Operation::meanstype},
        {"vidb", &documents::Operation::vidb},       {"kodandopd", &documents::Operation::kodandopd},
        {"kodandopk", &documents::Operation::kodandopk},
    };
    for (const auto& [name, field] : texts) {
        EXPECT_EQ(after.*field, expected.*field) << name;
    }
    EXPECT_EQ(after.nds, expected.nds);
    EXPECT_EQ(after.id_means, expected.id_means);
    EXPECT_TRUE(after.bo_next);
    EXPECT_TRUE(after.not_kassop);
    EXPECT_EQ(after, expected);
}

// An expense operation stored without a subdivision, opened for a change, keeps its section,
// target article and expense kind: the organisation's default subdivision is not put over
// them, and the store asks for the subdivision as it does of any operation.
TEST_F(EditorWindow, AChangedOperationWithoutASubdivisionKeepsItsClassification) {
    test::ScriptedAnswers answers;
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                         {"fl_year", 2024},
                                         {"kod", "0702000001"},
                                         {"cstat", "0110012345"},
                                         {"vrash", "244"},
                                         {"fl_def", true}}));
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                         {"fl_year", 2024},
                                         {"kod", "0113000002"},
                                         {"cstat", "0220054321"},
                                         {"vrash", "247"}}));
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                          {"datdok", QDate(2024, 3, 15)},
                                          {"datecreate", QDate(2024, 3, 15)},
                                          {"koddok", "01"},
                                          {"numdok", "4"}}));
    const std::int64_t counter = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                       {"schd", "401 20 226"},
                                       {"schk", "302 26 730"},
                                       {"sumop", 250.0},
                                       {"vidb", "1"},
                                       {"stat", "226"},
                                       {"statadm", "092"},
                                       {"razdel", "0113"},
                                       {"cstat", "0220054321"},
                                       {"vrash", "247"}}));
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init(counter));
    EnterOperDialog w(form, *session);
    w.show();
    w.grdProv->selectRow(0);
    w.cmdDokChange->click();
    EXPECT_EQ(w.txtPodr->text(), "");
    EXPECT_EQ(w.Cls_text_fkr1->get_value(), "0113");
    EXPECT_EQ(w.Cls_text_kcsr1->get_value(), "0220054321");
    EXPECT_EQ(w.Cls_text_kvr1->get_value(), "247");
    w.txtSum->setValue({30000, 2});
    answers.expect("Введите Подразделение на Проводку");
    w.cmdProvSave->click();
    ASSERT_TRUE(w.cmdProvSave->isEnabled());
    w.txtPodr->setText("0113000002");
    emit w.txtPodr->editingFinished();
    w.cmdProvSave->click();
    ASSERT_FALSE(w.cmdProvSave->isEnabled()) << "the change was refused";
    const documents::Operation& o = form.lists().rows()[0].op;
    EXPECT_EQ(o.podrazd, "0113000002");
    EXPECT_EQ(o.razdel, "0113");
    EXPECT_EQ(o.cstat, "0220054321");
    EXPECT_EQ(o.vrash, "247");
    EXPECT_EQ(o.sumop, Money::fromWhole(300));
    // A new operation of the pair still takes the default subdivision.
    w.cmdDokNew->click();
    type(w.Cls_text_schD, "401 20 226");
    type(w.Cls_text_schK, "302 26 730");
    EXPECT_EQ(w.txtPodr->text(), "0702000001");
    EXPECT_EQ(w.Cls_text_kvr1->get_value(), "244");
}

// A number or a content pasted longer than the document keeps is refused whole: the box
// keeps what it had, and a paste that fits goes in as it stands.
TEST_F(EditorWindow, APasteLongerThanTheNumberOrTheContentIsRefusedWhole) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    for (QLineEdit* box : {w.txtNumDok, w.txtSoder}) {
        const int width = box->maxLength();
        ASSERT_LT(width, 255);
        box->setText("12");
        box->end(false);
        QApplication::clipboard()->setText(QString(width - 1, QChar(u'7')));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "12");
        box->clear();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString(width - 1, QChar(u'7')));
    }
}

TEST_F(EditorWindow, MovingThroughTheListShowsEachRowsFlagsAndNoneOfThePrevious) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    enterOperation(w, "201 11 510", "401 10 172", 100);
    w.cmdDokNew->click();
    type(w.Cls_text_schD, "201 11 510");
    type(w.Cls_text_schK, "401 10 172");
    w.chkBackKass->setChecked(true);
    w.chkBO_Next->setChecked(true);
    w.cmdProvSave->click();
    ASSERT_EQ(w.grdProv->model()->rowCount(), 2);
    struct Row {
        int row;
        bool backkass, bo_next;
    };
    for (const Row& r : {Row{1, true, true}, Row{0, false, false}, Row{1, true, true}}) {
        w.grdProv->selectRow(r.row);
        EXPECT_EQ(w.chkBackKass->isChecked(), r.backkass) << r.row;
        EXPECT_EQ(w.chkBO_Next->isChecked(), r.bo_next) << r.row;
        EXPECT_FALSE(w.chkBackKass->isEnabled());
    }
    // "изменение" opens the panel on the current row; its store changes that row alone.
    w.grdProv->selectRow(0);
    w.cmdDokChange->click();
    ASSERT_TRUE(w.cmdProvSave->isEnabled());
    EXPECT_EQ(w.txtSum->money(), Money::fromWhole(1));
    w.txtSum->setValue({700, 2});
    w.cmdProvSave->click();
    EXPECT_EQ(form.lists().rows()[0].op.sumop, Money::fromWhole(7));
    EXPECT_TRUE(form.lists().rows()[1].op.backkass);
    EXPECT_EQ(w.txtSumDok->text(), "7,00");  // the second was stored without an amount
}

// The operation's five flags with their captions, and the tooltips of the two that have one.
TEST_F(EditorWindow, TheOperationFlagsShowTheirCaptionsAndTips) {
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    struct Flag {
        QCheckBox* box;
        const char* caption;
        const char* tip;
    };
    const Flag flags[] = {
        {w.chkBackKass, "возврат кассовых",
         " Пометить, если проводка является возвратом кассовых расходов "},
        {w.chkBack_Old_Y, "оплата Кредиторки прошлых лет", ""},
        {w.chkNot_KassOp, "не кассовая операция",
         " Пометить, если проводка является \"не кассовой\" операцией "},
        {w.chkBack_Old_D, "возврат Дебиторки прошлых лет", ""},
        {w.chkBO_Next, "БО на следующий год", ""},
    };
    for (const Flag& f : flags) {
        EXPECT_EQ(f.box->text(), QString::fromUtf8(f.caption));
        EXPECT_EQ(f.box->toolTip(), QString::fromUtf8(f.tip)) << f.caption;
    }
}

// A stored operation opened for a change keeps the analytic items of its two sides: the
// panel's check of the accounts reads the kind they already hold.
TEST_F(EditorWindow, AChangedOperationKeepsTheItemsItWasStoredWith) {
    test::ScriptedAnswers answers;
    ASSERT_TRUE(
        db->exec(u"DELETE FROM schetab WHERE fl_year = 2024 AND sch IN ('206 26 560', "
                 u"'302 26 730')"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO schetab (fl_year, sch, imsch, an) VALUES "
                 u"(2024, '206 26 560', 'Авансы', '03'), (2024, '302 26 730', 'Расчеты', "
                 u"'04')"));
    for (auto [key, kind, item] : {std::tuple{1, "03", "007"}, {2, "04", "101"}}) {
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_tab", key}, {"kod", kind}, {"c_org", 5}}));
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", key}, {"kodan", item}, {"im", "Петров"}}));
    }
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                          {"datdok", QDate(2024, 3, 15)},
                                          {"datecreate", QDate(2024, 3, 15)},
                                          {"koddok", "38"},
                                          {"numdok", "4"}}));
    const std::int64_t counter = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                       {"schd", "206 26 560"},
                                       {"kspad", "03"},
                                       {"kodad", "007"},
                                       {"schk", "302 26 730"},
                                       {"kspak", "04"},
                                       {"kodak", "101"},
                                       {"sumop", 250.0},
                                       {"vidb", "1"}}));
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init(counter));
    EnterOperDialog w(form, *session);
    w.show();
    w.grdProv->selectRow(0);
    w.cmdDokChange->click();
    ASSERT_TRUE(w.cmdProvSave->isEnabled());
    EXPECT_EQ(w.Cls_text_anD->get_kodan(), QStringLiteral("007"));
    EXPECT_EQ(w.Cls_text_anK->get_kodan(), QStringLiteral("101"));
    w.txtSum->setValue({30000, 2});
    w.cmdProvSave->click();
    ASSERT_FALSE(w.cmdProvSave->isEnabled()) << "the change was refused";
    const documents::Operation& stored = form.lists().rows()[0].op;
    EXPECT_EQ(stored.kodad, QStringLiteral("007"));
    EXPECT_EQ(stored.kodak, QStringLiteral("101"));
    EXPECT_EQ(stored.sumop, Money::fromWhole(300));
    // Another account of another kind on the panel still clears the item it held.
    w.cmdDokChange->click();
    type(w.Cls_text_schK, "401 10 172");
    EXPECT_EQ(w.Cls_text_anK->get_kodan(), QString());
}

}  // namespace

// A listed operation's document opens in the editor as the record windows' edit form: "N"
// never opens it, and the editor left through "отмена" gives back the document's counter,
// which makes the listing run again and stand on it.
TEST_F(EditorWindow, OpensAsTheEditFormOfTheRecordWindows) {
    std::int64_t counter = 0;
    {
        test::ScriptedAnswers answers;
        auto form = std::make_unique<form_enteroper>(*session);
        ASSERT_TRUE(form->Init());
        form->header.koddok = "01";
        form->header.numdok = "31";
        ASSERT_TRUE(form->cmdDokNew());
        form->panel = test::posting("201 11 510", "401 10 172", 4);
        ASSERT_TRUE(form->cmdProvSave());
        answers.expect("Записать документ ?", ui::kAnswerYes);
        ASSERT_TRUE(form->cmdDokSave());
        counter = form->result().m_return_value;
    }
    ASSERT_GT(counter, 0);

    grids::RecordEditForms forms;
    QWidget parent;
    QStringList shown;
    registerRecordEditForms(forms, *session, parent, {}, [&](QDialog& d) {
        auto* editor = qobject_cast<EnterOperDialog*>(&d);
        shown << (editor ? editor->txtNumDok->text() : QStringLiteral("?"));
        if (editor) {
            editor->cmdDokCancel->click();
        }
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(forms.has("form_enteroper"));

    const shell::XValue refused = forms.open("form_enteroper", {counter, "N", 0, 0});
    EXPECT_TRUE(refused.isLogical() && !refused.logical());
    EXPECT_TRUE(shown.isEmpty());

    const shell::XValue left = forms.open("form_enteroper", {counter, "E", 0, 0});
    ASSERT_TRUE(left.isNumber());
    EXPECT_EQ(std::int64_t(left.number()), counter);
    EXPECT_EQ(shown, QStringList{"31"});
}

// A kind or a date that its box refused when it was left, or that was typed and never left,
// is not written: neither a click on the write button (which takes the focus from the box),
// nor a second click with the text unchanged, nor Ctrl+S from inside the box stores it.
TEST_F(EditorWindow, AHeaderValueItsBoxRefusesIsNotWrittenByAClickOrAKey) {
    enum class Way { Click, ClickTwice, Key };
    const struct {
        const char* name;
        controls::base_text* EnterOperDialog::*box;
        const char* typed;
        const char* refusal;
    } cases[] = {
        {"kind not in the book", &EnterOperDialog::txtKodDok, "77",
         "Тип документа введен неверно."},
        {"posting date of another year", nullptr, "14.03.2023", "Год   2024   изменять нельзя"},
    };
    for (const auto& c : cases) {
        for (Way way : {Way::Click, Way::ClickTwice, Way::Key}) {
            SCOPED_TRACE(std::string(c.name) + " way " + std::to_string(int(way)));
            test::ScriptedAnswers answers;
            form_enteroper form(*session);
            ASSERT_TRUE(form.Init());
            EnterOperDialog w(form, *session);
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.txtKodDok->setText("01");
            w.txtNumDok->setText("12");
            enterOperation(w, "201 11 510", "401 10 172", 15000);
            QLineEdit* box = c.box ? w.*c.box : w.txtDatDok->BASE_TEXT1;
            box->setFocus();
            QApplication::processEvents();
            box->selectAll();
            QTest::keyClicks(box, c.typed);
            answers.expect(c.refusal);
            if (way == Way::Key) {
                QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
            } else {
                QTest::mouseClick(w.cmdDokSave, Qt::LeftButton);
                QApplication::processEvents();
                if (way == Way::ClickTwice) {
                    EXPECT_EQ(QApplication::focusWidget(), box);
                    answers.expect(c.refusal);
                    QTest::mouseClick(w.cmdDokSave, Qt::LeftButton);
                }
            }
            QApplication::processEvents();
            EXPECT_TRUE(answers.finished());
            EXPECT_FALSE(form.closed());
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(count("documents"), 0);
            // The window goes with a text its box takes.
            box->setText(c.box ? "01" : "15.03.2024");
        }
    }
}

// The budget kind that its box refused is not stored with the operation by a click on the
// operation's store button.
TEST_F(EditorWindow, ABudgetKindItsBoxRefusesIsNotStoredByAClick) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtKodDok->setText("01");
    w.cmdDokNew->click();
    type(w.Cls_text_schD, "201 11 510");
    type(w.Cls_text_schK, "401 10 172");
    w.txtSum->setValue({15000, 2});
    w.txtVidb->setFocus();
    QApplication::processEvents();
    w.txtVidb->selectAll();
    QTest::keyClicks(w.txtVidb, "Z");
    for (int click = 0; click < 2; ++click) {
        answers.expect("Вид бюджета введен неверно.");
        QTest::mouseClick(w.cmdProvSave, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(answers.finished());
        EXPECT_TRUE(form.panelOpen());
        EXPECT_EQ(QApplication::focusWidget(), w.txtVidb);
        EXPECT_EQ(w.grdProv->model()->rowCount(), 0);
    }
    // The kind mended, the operation goes in.
    w.txtVidb->selectAll();
    QTest::keyClicks(w.txtVidb, "1");
    QTest::mouseClick(w.cmdProvSave, Qt::LeftButton);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(w.grdProv->model()->rowCount(), 1);
}

// Accounts whose additional code is an income code: the code must be given on each side,
// the pair of accounts being allowed; an operation without it is refused and stays typed.
TEST_F(EditorWindow, AnIncomeSideWithoutItsCodeIsRefused) {
    test::ScriptedAnswers answers;
    ASSERT_TRUE(test::ensurePair(*db, 2024, "205 31 560", "401 10 131"));
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.cmdDokNew->click();
    type(w.Cls_text_schD, "205 31 560");
    type(w.Cls_text_schK, "401 10 131");
    w.txtSum->setValue({1000, 2});
    ASSERT_EQ(w.Cls_text_dohD->get_variant(), "Д");
    ASSERT_EQ(w.Cls_text_dohK->get_variant(), "Д");
    answers.expect("Введите дополнительную аналитику на Дебет");
    w.cmdProvSave->click();
    EXPECT_TRUE(w.cmdProvSave->isEnabled());
    EXPECT_EQ(w.grdProv->model()->rowCount(), 0);
    EXPECT_EQ(w.Cls_text_dohD->get_variant(), "Д");
    EXPECT_TRUE(answers.finished());
}
