/*
 * Drives the settings dialog of the treasury file through its real widgets and then looks at the
 * form object behind it and at the stored parameters. The fixture writes two accounts and a few
 * administrator parameters, lets the account box read them, and builds the form from the box's
 * list, so that order matters. A dialog made in a test shares the form and the box with the
 * fixture. Typed values are therefore checked twice, in the widget and in the form, and a saved
 * value is read back through the import class.
 */
#include "treasury/settings/form_file_settings_ui.h"

#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "treasury/engine/fk_import.h"
#include "ui/controls/base_text_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup. QString lives in the global namespace, so
// the function must stand here, outside vorn::treasury, to be picked for failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

using F = form_file_settings::Field;
constexpr int kOrg = 5;

class FileSettingsWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        // The second account becomes the main one below, so a form that merely took the first
        // account of the list would fail the opening test.
        for (const char* rsch : {"03111111111", "03222222222"}) {
            ASSERT_TRUE(
                db->insert(u"table_rsch", {{"c_org", kOrg}, {"rsch", rsch}, {"im", "Счёт"}}));
        }
        ASSERT_TRUE(session->oorg.SetParamAdmins("m_Osn", "03222222222", kOrg));
        ASSERT_TRUE(session->oorg.SetParamAdmins("KOD_UBP", "12345678", kOrg));
        box = new AccountBox(*db);
        ASSERT_TRUE(box->Init(kOrg));
        // The accounts are taken from the box, so Init has to succeed before the form is built.
        form = std::make_unique<form_file_settings>(session->oorg, *db, answers, kOrg,
                                                    box->state().accounts());
        form->open();
    }

    static QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }
    // Compares the whole caption and returns null when no button carries it. Callers click the
    // result directly, so a renamed caption shows up as a crash and not as a failed check.
    QPushButton* button(QWidget& parent, const char* text) {
        for (auto* b : parent.findChildren<QPushButton*>()) {
            if (b->text() == QString::fromUtf8(text)) {
                return b;
            }
        }
        return nullptr;
    }

    ui::ScriptedUi answers;
    AccountBox* box = nullptr;
    std::unique_ptr<form_file_settings> form;
};

TEST_F(FileSettingsWindow, OpensOnTheMainAccountWithItsPagesAndColours) {
    FileSettingsDialog dialog(*form, box, {});
    EXPECT_EQ(dialog.windowTitle(), "Параметры файла ...");
    EXPECT_EQ(box->get_value(), "03222222222");
    EXPECT_TRUE(dialog.mainBox()->isChecked());
    QStringList tabs;
    for (int i = 0; i < dialog.pages()->count(); ++i) {
        tabs << dialog.pages()->tabText(i);
    }
    EXPECT_EQ(tabs,
              QStringList({"Почтовая информация", "Подписи", "Настройки ФК", "Настройки файла"}));
    EXPECT_EQ(dialog.levelBox()->currentText(), "3 - местный бюджет");
    EXPECT_EQ(base(dialog.fieldBox(F::NameFo)), QColor(255, 255, 128));
    EXPECT_EQ(base(dialog.fieldBox(F::KodUbp)), QColor(Qt::white));
    auto* code = static_cast<QLineEdit*>(dialog.fieldBox(F::KodTofk));
    EXPECT_EQ(code->maxLength(), 4);
    // Three characters of the four keep the box yellow, and the fourth turns it white: a code that
    // is only partly typed is marked like a missing one.
    code->setText("123");
    EXPECT_EQ(base(code), QColor(255, 255, 128));
    code->setText("1234");
    EXPECT_EQ(base(code), QColor(Qt::white));
    // Runs only with VORN_SHOT set, which holds the path of the picture. VORN_PAGE picks the page,
    // and Qt reads an unset number as 0, the first page.
    if (qEnvironmentVariableIsSet("VORN_SHOT")) {
        dialog.show();
        dialog.pages()->setCurrentIndex(qEnvironmentVariableIntValue("VORN_PAGE"));
        QApplication::processEvents();
        dialog.grab().save(qEnvironmentVariable("VORN_SHOT"));
    }
}

// Enter ends the typing of a value: it opens no list of the "..." buttons and neither saves
// nor cancels.
TEST_F(FileSettingsWindow, EnterInABoxRunsNoCommand) {
    FileSettingsDialog dialog(*form, box, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QStringList opened = test::pressEnterInWidgets(
        dialog, std::vector<QWidget*>{dialog.fieldBox(F::KodTofk), dialog.fieldBox(F::NameFo),
                                      dialog.fieldBox(F::KodUbp)});
    // Joining the names makes a failure print which widgets opened something, where a bare count
    // would not.
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FileSettingsWindow, AnotherAccountLoadsItsValuesAndSaveStoresWhatIsShown) {
    FileSettingsDialog dialog(*form, box, [] { return std::optional<std::int64_t>(); });
    // Setting the box's text from code does not emit textActivated, so the signal is emitted by
    // hand to stand for the user's choice.
    emit box->textActivated("03111111111");
    ASSERT_EQ(form->account(), "03111111111");
    EXPECT_FALSE(dialog.mainBox()->isChecked());
    static_cast<QLineEdit*>(dialog.fieldBox(F::KodUbp))->setText("87654321");
    static_cast<QPlainTextEdit*>(dialog.fieldBox(F::NameTofk))->setPlainText("  УФК  ");
    dialog.levelBox()->setCurrentIndex(0);
    // The picker closed without a choice changes nothing.
    dialog.pick(form_file_settings::Pick::Sender);
    EXPECT_EQ(form->value(F::KodUbp), "87654321");
    button(dialog, "Сохранить")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    m_class_fk_import o(&session->oorg, session->pub, answers);
    // The values are read back for the account just edited. The later call without an account gets
    // the main one, whose code must still be 12345678.
    o.param_file_load(shell::XValue(QStringLiteral("03111111111")));
    EXPECT_EQ(o.kod_ubp, "87654321");
    // The name was typed with two blanks on both sides and comes back without them.
    EXPECT_EQ(o.name_tofk, "УФК");
    EXPECT_EQ(o.budg_level, "1");
    o.param_file_load();
    EXPECT_EQ(o.kod_ubp, "12345678");
    EXPECT_EQ(session->oorg.GetParamAdmins("m_Osn", {}, kOrg), "03222222222");
}

// A paste longer than what a box still holds is refused whole rather than stored cut to the
// box: the code of the participant names the file, the names go into its header.
TEST_F(FileSettingsWindow, APasteLongerThanTheBoxIsRefusedWhole) {
    FileSettingsDialog dialog(*form, box, {});
    dialog.show();
    // The first two texts are one character too long: nine digits where eight fit, five where four
    // fit.
    for (const auto& [field, text] : {std::pair{F::KodUbp, QStringLiteral("987654321")},
                                      std::pair{F::KodTofk, QStringLiteral("46001")},
                                      std::pair{F::NameFo, QString(256, u'Ф')}}) {
        auto* edit = static_cast<QLineEdit*>(dialog.fieldBox(field));
        SCOPED_TRACE(edit->objectName().toStdString());
        const QString before = form->value(field);
        const QString shown = edit->text();
        dialog.pages()->setCurrentIndex(0);
        edit->setFocus();
        // With everything selected, the paste may use the full length of the box, so a refusal
        // here is due to the text's own length.
        edit->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), shown);
        EXPECT_EQ(form->value(field), before);
    }
    // One that fits replaces the selection whole.
    auto* code = static_cast<QLineEdit*>(dialog.fieldBox(F::KodUbp));
    code->setFocus();
    code->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("87654321"));
    QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->value(F::KodUbp), "87654321");
    dialog.reject();
}

// A name box of several lines keeps what it held when a paste would pass its length, and says
// why beside the box, as the boxes of one line do.
TEST_F(FileSettingsWindow, ANameBoxOfSeveralLinesTellsWhyAPasteWasRefused) {
    FileSettingsDialog dialog(*form, box, {});
    dialog.show();
    auto* name = static_cast<QPlainTextEdit*>(dialog.fieldBox(F::NameTofk));
    name->setPlainText(QStringLiteral("УФК"));
    dialog.pages()->setCurrentIndex(0);
    name->setFocus();
    name->moveCursor(QTextCursor::End);
    // The box holds 3 characters and nothing is selected. The message names 498 pasted against 497
    // still free, so the limit is 3 + 497 = 500 and this paste is one too long.
    QApplication::clipboard()->setText(QString(498, u'Л'));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->toPlainText(), "УФК");
    EXPECT_EQ(form->value(F::NameTofk), "УФК");
    EXPECT_EQ(QToolTip::text(), controls::pasteRefused(498, 497));
    // One that fits is taken whole.
    QApplication::clipboard()->setText(QStringLiteral(" по Липецкой области"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->value(F::NameTofk), "УФК по Липецкой области");
    dialog.reject();
}

}  // namespace
}  // namespace vorn::treasury
