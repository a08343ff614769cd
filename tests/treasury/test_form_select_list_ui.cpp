#include "treasury/payfiles/form_select_list_ui.h"

#include "platform/shell/desktop.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace vorn::treasury {
namespace {

using F = form_file_settings::Field;
constexpr int kOrg = 5;
const QDate kDay(2024, 3, 11);

class SelectListWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        desktop::setShowingEnabled(false);
        home = prog.file("home");
        ASSERT_TRUE(QDir().mkpath(home));
        for (const char* rsch : {"03123456789", "03123456790"}) {
            ASSERT_TRUE(
                db->insert(u"table_rsch", {{"c_org", kOrg}, {"rsch", rsch}, {"im", "Счёт"}}));
        }
        form = std::make_unique<form_select_list>(form_select_list::Services{
            *db, session->oorg, session->oadm, session->pub, answers, [] { return kDay; }, home});
    }

    static QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }

    // Typed as keys, letters of any alphabet among them.
    static void type(QWidget* box, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
    }

    // A picture of the window when asked for: VORN_SHOT names the folder.
    void shot(SelectListDialog& dialog, const QString& name) {
        if (!qEnvironmentVariableIsSet("VORN_SHOT")) {
            return;
        }
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(QDir(qEnvironmentVariable("VORN_SHOT")).filePath(name + ".png"));
    }

    ui::ScriptedUi answers;
    QString home;
    std::unique_ptr<form_select_list> form;
};

TEST_F(SelectListWindow, TheKindsThePanelsAndThePages) {
    SelectListDialog dialog(*form, 0, 0, QSize(1280, 900));
    EXPECT_EQ(dialog.windowTitle(), "Выгрузка реестра платёжных поручений в текстовый файл...");
    EXPECT_EQ(dialog.width(), 432);
    EXPECT_EQ(dialog.accountBox()->currentIndex(), -1);
    EXPECT_EQ(base(dialog.accountBox()), QColor(255, 255, 128));
    EXPECT_EQ(dialog.kindButton()->text(), "Заявки на кассовый расход");
    EXPECT_EQ(dialog.extensionButton()->text(), "PF");
    EXPECT_EQ(dialog.formatBox()->currentText(), "2005.12");
    QStringList tabs;
    for (int i = 0; i < dialog.pages()->count(); ++i) {
        tabs << dialog.pages()->tabText(i);
    }
    EXPECT_EQ(tabs, QStringList({"Настройки ФК", "Подписи", "Почтовая информация",
                                 "Настройки файла"}));
    // The budget levels in this dialog's own short words, the stored third one shown.
    QStringList levels;
    for (int i = 0; i < dialog.levelBox()->count(); ++i) {
        levels << dialog.levelBox()->itemText(i);
    }
    EXPECT_EQ(levels, QStringList({"1 - федеральный бюджет", "2 - бюджет субъекта РФ",
                                   "3 - местный бюджет", "4 - бюджет ГВФ РФ", "5 - бюджет ТГВФ",
                                   "6 - средства юридических лиц"}));
    EXPECT_EQ(dialog.levelBox()->currentText(), "3 - местный бюджет");
    EXPECT_FALSE(dialog.registerPanel()->isHidden());
    EXPECT_TRUE(dialog.exchangePanel()->isHidden());
    EXPECT_FALSE(dialog.tableButton()->isHidden());
    shot(dialog, "select_list_register");

    // The payment orders: their list ends with the client-bank entry; a current format shows
    // the exchange panel and the source filter, and hides the register's controls.
    QTest::mouseClick(dialog.kindButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.kindButton()->text(), "Платёжное поручение");
    EXPECT_EQ(dialog.formatBox()->itemText(dialog.formatBox()->count() - 1),
              form_select_list::clientBankEntry());
    dialog.formatBox()->setCurrentText("29.0");
    EXPECT_EQ(form->format(), "29.0");
    EXPECT_TRUE(dialog.registerPanel()->isHidden());
    EXPECT_FALSE(dialog.exchangePanel()->isHidden());
    EXPECT_TRUE(dialog.tableButton()->isHidden());
    EXPECT_FALSE(dialog.sourceBox()->isEnabled());
    dialog.sourceFilterBox()->setChecked(true);
    EXPECT_TRUE(dialog.sourceBox()->isEnabled());
    shot(dialog, "select_list_exchange");
    QTest::mouseClick(dialog.kindButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.formatBox()->currentText(), "29.0");
    for (int page = 1; page < 4; ++page) {
        dialog.pages()->setCurrentIndex(page);
        shot(dialog, QStringLiteral("select_list_page%1").arg(page + 1));
    }
}

TEST_F(SelectListWindow, WhatIsTypedGoesToTheFormAndWrongInputIsRefused) {
    SelectListDialog dialog(*form, 0, 0, QSize(1280, 900));
    dialog.accountBox()->setCurrentIndex(0);
    EXPECT_EQ(form->account(), "03123456789");
    EXPECT_EQ(base(dialog.accountBox()), QColor(Qt::white));
    // Letters in the digit boxes are not taken, nor a fifth digit of the office code.
    type(dialog.treasuryCodeBox(), "46a0b0x9");
    EXPECT_EQ(form->treasuryCode(), "4600");
    EXPECT_EQ(base(dialog.treasuryCodeBox()), QColor(Qt::white));
    type(dialog.chapterBox(), "7z");
    EXPECT_EQ(form->chapter, "7");
    EXPECT_EQ(base(dialog.chapterBox()), QColor(255, 255, 128));
    // The budget name is one text in both panels.
    type(dialog.budgetNameBox(), "Бюджет");
    EXPECT_EQ(form->header().value(F::NameBug), "Бюджет");
    // Save with the chapter unchecked and no orders on the day.
    answers.expect("нет платежек");
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible() || dialog.result() == 0);
    // The table button refuses the two-digit chapter code and puts the focus on it.
    answers.expect("Код по ППП должен состоять из 3 цифр");
    dialog.show();
    QTest::mouseClick(dialog.tableButton(), Qt::LeftButton);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(dialog.focusWidget(), dialog.chapterBox());
    shot(dialog, "select_list_refused");

    // A head's name typed on page 2, then Cancel: stored for the account.
    type(dialog.fieldBox(F::NameRuk), "Иванов");
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(session->oorg.GetParamAdmins("N_RUK03123456789", {}, kOrg), "Иванов");
}

// Enter ends the typing of a code or a name: it presses none of the buttons (it switched the
// kind of the file), and neither writes nor cancels.
TEST_F(SelectListWindow, EnterInABoxRunsNoCommand) {
    SelectListDialog dialog(*form, 0, 0, QSize(1280, 900));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QStringList opened = test::pressEnterInWidgets(
        dialog, std::vector<QWidget*>{dialog.treasuryCodeBox(), dialog.chapterBox(),
                                      dialog.budgetNameBox()});
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(answers.finished());
}

// A paste longer than what a box still holds is refused whole: the name of the Treasury body,
// the budget name and a digit code are not stored cut to the box.
TEST_F(SelectListWindow, APasteLongerThanTheBoxIsRefusedWhole) {
    SelectListDialog dialog(*form, 0, 0, QSize(1280, 900));
    dialog.show();
    dialog.accountBox()->setCurrentIndex(0);
    const struct {
        QLineEdit* box;
        QString text;
        std::function<QString()> kept;
    } cases[] = {
        {dialog.findChild<QLineEdit*>("m_NameFK"), QString(251, u'Ф'),
         [&] { return form->treasuryName; }},
        {dialog.budgetNameBox(), QStringLiteral("Бюджет ") + QString(250, u'б'),
         [&] { return form->header().value(F::NameBug); }},
        {dialog.treasuryCodeBox(), QStringLiteral("46001"), [&] { return form->treasuryCode(); }},
        {static_cast<QLineEdit*>(dialog.fieldBox(F::NameUbp)), QString(501, u'У'),
         [&] { return form->header().value(F::NameUbp); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.box);
        SCOPED_TRACE(c.box->objectName().toStdString());
        const QString before = c.kept();
        const QString shown = c.box->text();
        dialog.pages()->setCurrentIndex(c.box == dialog.fieldBox(F::NameUbp) ? 2 : 0);
        c.box->setFocus();
        QApplication::clipboard()->setText(c.text);
        QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.kept(), before);
        EXPECT_EQ(c.box->text(), shown);
    }
    // One that fits goes in whole.
    auto* name = dialog.findChild<QLineEdit*>("m_NameFK");
    name->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("УФК по Липецкой области"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->treasuryName, "УФК по Липецкой области");
    dialog.reject();
}

}  // namespace
}  // namespace vorn::treasury
