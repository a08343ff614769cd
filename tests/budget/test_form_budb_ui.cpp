#include "budget_test.h"

#include "budget/plan/form_budb_new_his_ui.h"
#include "budget/plan/form_budb_ui.h"
#include "plan_print_fixture.h"
#include "platform/report/report_browse_ui.h"
#include "shell/app/forms.h"
#include "support/testsupport.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace vorn::test {
namespace {

using budget::form_budb;
using budget::PlanWindow;

class PlanWindowUi : public BudgetTest {};

TEST_F(PlanWindowUi, ShowsTheKindsColumnsTotalsAndOpensTheSettingsByName) {
    plan({.stat = "211", .sum1 = 1000, .sum2 = 0.5});
    plan({.stat = "213", .sum1 = 300});
    ASSERT_TRUE(prog.deliverPictures());
    form_budb form(*session, "R", false);
    ASSERT_TRUE(form.Init());
    shell::FormRegistry forms;
    QVariantList opened;
    forms.add("form_set_param", [&opened](const QVariantList& args) { opened = args; });
    PlanWindow w(form, *session, &forms);
    w.show();
    EXPECT_EQ(w.windowTitle(), " Бюджетные ассигнования по расходам");
    EXPECT_FALSE(w.windowIcon().isNull()) << "the delivered grafic\\Transfrm.ico";
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.windowIcon().pixmap(32).save(QString::fromLocal8Bit(to) + "/form_budb.icon.png");
    }
    auto* model = w.grdBudB->model();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(16, Qt::Horizontal).toString(), "на 2030 год");
    EXPECT_EQ(model->headerData(19, Qt::Horizontal).toString(), "на 2033 год");
    EXPECT_EQ(model->index(0, 12).data().toString(), "1 000,00");
    EXPECT_FALSE(w.grdBudB->isColumnHidden(5));
    EXPECT_EQ(w.txtSum[0]->text(), "1 300,00");
    EXPECT_EQ(w.txtSum[4]->text(), "1 300,50");
    EXPECT_FALSE(w.cmdCopyToNextYear->isVisible());
    ASSERT_TRUE(w.cmdSetView->isEnabled());
    w.cmdSetView->click();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[2].toInt(), 9);
    EXPECT_TRUE(w.cmdPrint->isEnabled());

    // Ctrl+M, a sum, Ctrl+S: the row is changed and the window is back in browse.
    QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(form.editing());
    EXPECT_FALSE(w.grdBudB->isEnabled());
    EXPECT_FALSE(w.Cls_vidb1->isEnabled());
    EXPECT_EQ(w.cmdAdd->text(), "Сохранить");
    w.txtSums[0]->setValue({150000, 2});
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form.editing());
    EXPECT_EQ(w.cmdAdd->text(), "Новая.");
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE stat = '211' AND sum1 = 1500"), 1);
    EXPECT_EQ(w.txtSum[0]->text(), "1 800,00");
}

// On a screen of 1280 pixels the budget kind's chooser keeps the room its members are placed
// in: squeezed by the row, the kind's name was cut off under the department's list.
TEST_F(PlanWindowUi, TheBudgetKindsNameIsNotCutOnANarrowScreen) {
    form_budb form(*session, "R", false);
    ASSERT_TRUE(form.Init());
    shell::FormRegistry forms;
    PlanWindow w(form, *session, &forms);
    w.resize(1280, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    const QLabel* name = w.Cls_vidb1->lblVidbIm;
    EXPECT_GE(w.Cls_vidb1->width(), name->geometry().right() + 1);
    EXPECT_GE(w.cboPodrazd->x(), w.Cls_vidb1->geometry().right());
}

// Ctrl+S leaves the focus in the amount box being typed in: a wrong amount there is refused
// and nothing is saved; the amount typed is what the row keeps.
TEST_F(PlanWindowUi, CtrlSSavesTheAmountTypedLastOrNothing) {
    plan({.stat = "211", .sum1 = 1000, .sum2 = 0.5});
    form_budb form(*session, "R", false);
    ASSERT_TRUE(form.Init());
    PlanWindow w(form, *session, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(form.editing());
    w.txtSums[1]->setFocus();
    w.txtSums[1]->setText("1 234 567,891");
    answers.expect("после запятой больше 2 цифр");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(form.editing());
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE stat = '211' AND sum2 = 0.5"), 1);
    w.txtSums[1]->setFocus();
    w.txtSums[1]->setText("1.234,56");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form.editing());
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE stat = '211' AND sum2 = 1234.56"), 1);
}

// "Изменить." on a row of ЭКР 211 shows 211 in the article box whatever the row's
// administrator, the box takes a typed article where the user clicks it, and the row is saved
// with it.
TEST_F(PlanWindowUi, ChangingARowShowsItsArticleAndTheArticleBoxTakesTyping) {
    for (const char* statadm : {"", "075"}) {
        SCOPED_TRACE(statadm);
        ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
        const auto key = plan({.stat = "211", .statadm = statadm, .sum1 = 1000});
        form_budb form(*session, "R", false);
        ASSERT_TRUE(form.Init());
        PlanWindow w(form, *session, nullptr);
        w.resize(1100, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);  // "Изменить."
        ASSERT_TRUE(form.editing());
        auto* box = w.Cls_text_ekr1->Cls_text1->Base_text1;
        // The keys go to the box itself, not to the frame around its parts.
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text().trimmed(), "211");
        EXPECT_EQ(w.Cls_text_ekr1->get_adm().trimmed(), statadm);
        // What is under the user's pointer in the middle of the box is the box itself.
        const QPoint middle = box->mapTo(&w, box->rect().center());
        EXPECT_EQ(w.childAt(middle), box);
        EXPECT_TRUE(box->isEnabled());
        EXPECT_FALSE(box->isReadOnly());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), "3");
        EXPECT_EQ(w.Cls_text_ekr1->get_value().trimmed(), "213");
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            w.grab().save(QString::fromLocal8Bit(to) + "/form_budb_change.png");
        }
        w.cmdAdd->click();  // "Сохранить"
        EXPECT_FALSE(form.editing());
        EXPECT_EQ(
            count("SELECT count(*) FROM budb WHERE c_tab = ? AND stat = '213' AND statadm = ?",
                  {key, statadm}),
            1);
    }
}

// The analytic article is checked against the economic article the box shows now: on a new
// row (no article read from a row) and after the article of a changed row was typed over.
TEST_F(PlanWindowUi, TheAnalyticArticleIsCheckedAgainstTheArticleTyped) {
    for (const char* kod : {"07", "09"}) {
        ASSERT_TRUE(
            db->insert(u"table_stat_an", {{"stat", "213"}, {"kod", kod}, {"fl_year", kYear}}));
    }
    const auto key = plan({.stat = "211", .sum1 = 1000});
    form_budb form(*session, "R", false);
    ASSERT_TRUE(form.Init());
    PlanWindow w(form, *session, nullptr);
    w.resize(1100, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    const auto typeArticle = [&](const char* stat) {
        auto* box = w.Cls_text_ekr1->Cls_text1->Base_text1;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(stat));
        ASSERT_EQ(w.Cls_text_ekr1->get_value().trimmed(), stat);
    };
    // Into the analytic article and out of it by Tab: whether the focus went on.
    const auto leaves = [&](const char* kod) {
        w.txtStAn->setFocus();
        w.txtStAn->setText(QString::fromLatin1(kod));
        QTest::keyClick(w.txtStAn, Qt::Key_Tab);
        QApplication::processEvents();
        return QApplication::focusWidget() != w.txtStAn;
    };
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "change" : "new");
        if (change) {
            w.grdBudB->setCurrentIndex(w.grdBudB->model()->index(0, 0));  // the row of 211
        }
        QTest::keyClick(&w, change ? Qt::Key_M : Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(form.editing());
        typeArticle("213");
        EXPECT_FALSE(leaves("08"));
        EXPECT_TRUE(leaves(change ? "09" : "07"));
        w.txtSums[0]->setValue({100, 2});
        if (!change) {
            w.Cls_text_kcsr1->set_value("0110000010");
            w.Cls_text_kvr1->set_value("111");
            w.Cls_text_fkr1->set_value("0102");
        }
        w.cmdAdd->click();  // "Сохранить"
        ASSERT_FALSE(form.editing());
    }
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE stat = '213' AND statan = '07'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE c_tab = ? AND stat = '213' AND statan = '09'",
                    {key}),
              1);
}

// An analytic article that its box refuses is not stored: neither Ctrl+S from inside the box
// nor a click on "Сохранить", which takes the focus from it, writes the row.
TEST_F(PlanWindowUi, AnAnalyticArticleItsBoxRefusesIsNotSavedByKeyOrClick) {
    ASSERT_TRUE(db->insert(u"table_stat_an", {{"stat", "211"}, {"kod", "07"}, {"fl_year", kYear}}));
    plan({.stat = "211", .sum1 = 1000});
    form_budb form(*session, "R", false);
    ASSERT_TRUE(form.Init());
    PlanWindow w(form, *session, nullptr);
    w.resize(1100, 700);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.grdBudB->setCurrentIndex(w.grdBudB->model()->index(0, 0));
    QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(form.editing());
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Ctrl+S" : "click");
        w.txtStAn->setFocus();
        QApplication::processEvents();
        w.txtStAn->selectAll();
        QTest::keyClicks(w.txtStAn, "08");
        if (byKey) {
            QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        } else {
            QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        }
        QApplication::processEvents();
        EXPECT_TRUE(form.editing());
        EXPECT_EQ(QApplication::focusWidget(), w.txtStAn);
        EXPECT_EQ(count("SELECT count(*) FROM budb WHERE statan = '08'"), 0);
    }
    w.txtStAn->selectAll();
    QTest::keyClicks(w.txtStAn, "07");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form.editing());
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE stat = '211' AND statan = '07'"), 1);
}

// An income code typed short and saved after Yes keeps the programme and the tail in their
// places of razdel, and "Изменить." shows the parts as they were typed.
TEST_F(PlanWindowUi, AnIncomeCodeTypedShortKeepsItsProgrammeInPlace) {
    form_budb form(*session, "D", false);
    ASSERT_TRUE(form.Init());
    PlanWindow w(form, *session, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(form.editing());
    w.Cls_text_doh1->set_adm("182");
    w.Cls_text_doh1->Cls_text1->Base_text1->setText("1 01 02010 1");
    w.Cls_text_doh1->Base_text3->setText("1000");
    w.Cls_text_doh1->Base_text4->setText("110");
    w.txtSums[0]->setValue({500, 2});
    answers.expect("Код Доходов - некорректен !!!", ui::kAnswerYes);
    w.cmdAdd->click();  // "Сохранить"
    EXPECT_TRUE(answers.finished());
    ASSERT_FALSE(form.editing());
    auto stored = db->scalar(u"SELECT razdel FROM budb WHERE fl_what = 'D'");
    ASSERT_TRUE(stored);
    const QString razdel = stored->text();
    EXPECT_EQ(razdel.mid(18, 4), "1000") << razdel.toStdString();
    EXPECT_EQ(razdel.mid(23, 3), "110") << razdel.toStdString();

    QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(form.editing());
    EXPECT_EQ(w.Cls_text_doh1->get_body_value().trimmed(), "1 01 02010 1");
    EXPECT_EQ(w.Cls_text_doh1->get_programma(), "1000");
    EXPECT_EQ(w.Cls_text_doh1->get_xvostik(), "110");
}

TEST_F(PlanWindowUi, TheIncomeWindowHidesTheExpenditureColumnsAndShowsTheCopyButton) {
    form_budb form(*session, "D", true);
    ASSERT_TRUE(form.Init());
    PlanWindow w(form, *session, nullptr);
    w.show();
    EXPECT_EQ(w.windowTitle(), " Бюджетные лимиты по доходам");
    EXPECT_FALSE(w.grdBudB->isColumnHidden(1));
    EXPECT_EQ(w.grdBudB->model()->headerData(1, Qt::Horizontal).toString(), "Косгу");
    for (int c : {2, 4, 5, 6}) {
        EXPECT_TRUE(w.grdBudB->isColumnHidden(c));
    }
    EXPECT_TRUE(w.cmdCopyToNextYear->isVisible());
    EXPECT_FALSE(w.cmdSetView->isEnabled());
    EXPECT_FALSE(w.cboPodrazd->isEnabled());
    EXPECT_EQ(w.txtSum[4]->text(), "0,00");
}

// The amendment's date is typed whole or refused: 31.02 is not put right into another day of
// February, an emptied box adds nothing, and a date that exists is the one stored.
TEST_F(PlanWindowUi, TheAmendmentDateIsTypedWholeOrRefused) {
    const auto key = plan({.stat = "211", .sum2 = 200});
    budget::form_budb_new_his his(*session, key, QStringLiteral("211"), false);
    ASSERT_TRUE(his.Init());
    budget::AmendmentDialog d(his, *session);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    QWidget* typing = d.txtDate->BASE_TEXT1;
    const auto typeDate = [&](const char* digits) {
        typing->setFocus();
        QTest::keyClick(typing, Qt::Key_Home);
        QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(typing, Qt::Key_Delete);
        QTest::keyClicks(typing, QString::fromLatin1(digits));
    };
    d.cboField->setCurrentIndex(1);
    d.txtSum->setText(QStringLiteral("10"));
    typeDate("31022030");
    answers.expect("Такой даты нет: 31.02.2030");
    d.cmdAdd->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM budb_history"), 0);

    typeDate("");
    d.txtSum->setText(QStringLiteral("10"));
    answers.expect("Укажите дату уточнения.");
    d.cmdAdd->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM budb_history"), 0);

    typeDate("15032030");
    d.txtSum->setText(QStringLiteral("10"));
    d.cmdAdd->click();
    EXPECT_EQ(count("SELECT count(*) FROM budb_history WHERE c_budb = ? AND field_izm = 'sum2' "
                    "AND date_oper = '2030-03-15' AND sum_izm = 10",
                    {key}),
              1);
}

// The estimate export for the site chosen from the plan window's print list: its two
// read-only windows in front of the plan window, which is modal as the program opens it, each
// closed by Esc; the folder asked, the table written and the parser started with its four
// arguments.
class PlanWindowPrint : public PlanPrintFixture {};

TEST_F(PlanWindowPrint, TheSiteExportRunsFromThePrintButton) {
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET inn = '7701234567'"));
    const QString parser = prog.file("Parser/Parser.exe");
    const QString record = prog.file("arguments.txt");
    ASSERT_TRUE(writeFile(parser, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; "
                                                 "done > '%1.part' && mv '%1.part' '%1'\n")
                                      .arg(record)
                                      .toUtf8()));
    QFile(parser).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScriptedAnswers answers;
    answers.answerDialog(prog.file("site"));

    form_budb form(*session, "R", false);
    ASSERT_TRUE(form.Init());
    QMainWindow main;
    main.resize(1000, 700);
    main.show();
    PlanWindow w(form, *session, nullptr);
    w.setWindowModality(Qt::ApplicationModal);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // What the user does in the windows that open: the export's row of the list, then each
    // rows window looked at and closed by Esc; a window the plan window blocks takes no key,
    // and is closed here only so that the test goes on.
    QStringList chosen;
    QStringList browsed;
    QStringList inFront;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* list =
                qobject_cast<grids::SelectAnyArrDialog*>(QApplication::activeModalWidget());
            list && list->isVisible()) {
            QAbstractItemModel* rows = list->lstSelectAny->model();
            for (int r = 0; r < rows->rowCount(); ++r) {
                const QString code = rows->index(r, 0).data().toString().trimmed();
                const QString text = rows->index(r, 1).data().toString().trimmed();
                if (text.startsWith("Выгрузка бюджетной сметы")) {
                    chosen << code + " " + text;
                    list->lstSelectAny->setCurrentIndex(rows->index(r, 0));
                    list->cmdOk->click();
                    return;
                }
            }
            list->cmdCancel->click();
            return;
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (auto* b : top->findChildren<report::BrowseWindow*>()) {
                if (b->isVisible()) {
                    browsed << QString::number(b->model().rowCount());
                    QWidget* front = QApplication::activeModalWidget();
                    if (front && front == b->window()) {
                        inFront << QStringLiteral("yes");
                        QTest::keyClick(front, Qt::Key_Escape);
                    } else {
                        inFront << QStringLiteral("blocked");
                        b->close();
                    }
                    return;
                }
            }
        }
    });
    user.start();
    w.cmdPrint->click();
    user.stop();

    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0], "30 Выгрузка бюджетной сметы за 2030 год на 15.03.2030 на bus.gov.ru");
    EXPECT_EQ(browsed, (QStringList{"3", "1"})) << "the rows, then the totals per number";
    EXPECT_EQ(inFront, (QStringList{"yes", "yes"}))
        << "each rows window takes the user's keys over the modal plan window";
    const QString table = prog.file("save/smeta_site_export.dbf");
    EXPECT_TRUE(QFile::exists(table));
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(record) && t.elapsed() < 20000) {
        QThread::msleep(20);
    }
    EXPECT_EQ(QString::fromUtf8(readFile(record)),
              QStringLiteral("kestro\n2030\n%1\n%2/\n").arg(table, prog.file("site")));
}

}  // namespace
}  // namespace vorn::test
