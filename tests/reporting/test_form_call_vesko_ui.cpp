// The window of the launch form: what only a window shows, the labels that act as their boxes,
// the editable database folder and what closing the window stores.

#include "platform/report/report_browse_ui.h"
#include "reporting/form_call_vesko_ui.h"
#include "reporting_test.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

namespace vorn::test {
namespace {

// With VORN_SHOT, the window as it is shown, saved under its name.
void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

class CallVeskoWindowTest : public ReportingTest {
protected:
    std::unique_ptr<reporting::CallVeskoWindow> window(QWidget* parent = nullptr) {
        auto w = std::make_unique<reporting::CallVeskoWindow>(
            std::make_unique<reporting::form_call_vesko>(*session, menu), *session, nullptr,
            parent);
        w->setWindowFlag(Qt::Window);
        return w;
    }
};

TEST_F(CallVeskoWindowTest, ShowsTheFormAndActsThroughIt) {
    session->oadm.InsertParameter("check_for_plan", "0");
    auto w = window();
    shoot(*w, "form_call_vesko");
    EXPECT_EQ(w->windowTitle(), " Вызов программы отчетных форм");
    EXPECT_TRUE(menu.locked());
    EXPECT_EQ(w->txtPath->text(), reporting::form_call_vesko::defaultProgramFolder());
    EXPECT_TRUE(w->txtPathDB->isReadOnly());
    EXPECT_TRUE(w->chk5Prov->isChecked());
    EXPECT_FALSE(w->chkLimFromAssig->isEnabled());
    EXPECT_FALSE(w->lblLimFromAssig_chk->isEnabled());
    EXPECT_EQ(w->Label11->text(), "Казенному плану счетов");
    EXPECT_EQ(w->cmdRun->focusPolicy(), Qt::ClickFocus);
    // The label of the plan source ticks its box and clears the other.
    auto* label = w->findChild<QLabel*>("Label13");
    ASSERT_TRUE(label);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(w->chk5Plan->isChecked());
    EXPECT_FALSE(w->chk5Prov->isChecked());
    EXPECT_TRUE(w->chkLimFromAssig->isEnabled());
    QTest::mouseClick(w->lblNextAssigFromCurrent_chk, Qt::LeftButton);
    EXPECT_TRUE(w->chkNextAssigFromCurrent->isChecked());
    EXPECT_EQ(session->oadm.SelectParameter("500_next_assig_from_current"), "1");
    // A double click lets the folder be typed; leaving the box stores it.
    QTest::mouseDClick(w->txtPathDB, Qt::LeftButton);
    EXPECT_FALSE(w->txtPathDB->isReadOnly());
    w->txtPathDB->setText(dbFolder);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w->txtPathDB, &out);
    EXPECT_EQ(session->oorg.GetLocalSettings("rkdb_m_2024_7701234567", QString()), dbFolder);
    w->Cls_vidb1->set_vidb("x");
    w->close();
    EXPECT_FALSE(menu.locked());
    EXPECT_EQ(session->oadm.SelectParameter("call_otch_vidb_", true, true), "x");
}

TEST_F(CallVeskoWindowTest, ARunShowsEachListInTheBrowseWindow) {
    pair("302 11 730", "201 11 510", "");
    post({.schd = "302 11 730", .schk = "201 11 510", .numdok = "77"});
    session->oorg.SetLocalSettings("rkdb_m_2024_7701234567", dbFolder);
    // The reporting program's folder in the test's own, where the run leaves its table.
    const QString rk = prog.file(QStringLiteral("rk"));
    session->pub.m_pathdat = prog.file(QStringLiteral("dat"));
    ASSERT_TRUE(
        db->insert(u"admin", {{"kod", QStringLiteral("path_to_vorn_%1").arg(session->pub.m_kodorg)},
                              {"parameter", rk}}));
    QMainWindow main;
    main.resize(900, 600);
    main.show();
    QTest::qWaitForWindowExposed(&main);
    auto w = window(&main);
    int rows = -1;
    QString title;
    bool closedMeanwhile = true;
    bool enabledMeanwhile = true;
    w->listShown = [&](report::BrowseWindow& b) {
        rows = b.model().rowCount();
        title = b.windowTitle();
        // The window waits for the list: neither closed by its close box nor run again.
        enabledMeanwhile = w->isEnabled();
        closedMeanwhile = w->close();
        b.close();
    };
    answers.expect("пустой журнал операций");
    // The posting without a journal is not handed over: the table goes out empty.
    answers.expect("Нет никаких данных");
    QTest::mouseClick(w->cmdRun, Qt::LeftButton);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(title, "У этих проводок пустой журнал операций.");
    EXPECT_FALSE(closedMeanwhile);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(QFile::exists(QDir(rk).filePath(QStringLiteral("res/01234567.dbf"))));
}

}  // namespace
}  // namespace vorn::test
