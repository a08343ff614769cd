/*
 * Drives the save dialog the way a user does, with typed keys, mouse clicks and clipboard pastes,
 * then checks the widgets, the form behind them and the stored parameters. A test gets a form of
 * one kind from opened(), puts a FileSaveDialog over it and looks its controls up by name. The
 * form is declared before the dialog, so it outlives the dialog that refers to it. Importing is
 * answered by a fake writer that records its parameters and loads nothing. Messages are scripted
 * with answers.expect before the action that raises them.
 */
#include "request_files_fixture.h"

#include "treasury/docfiles/form_rf_filesave_ui.h"
#include "treasury/engine/fk_import.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/m_date_panel_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vorn::treasury {
namespace {

using shell::XValue;

class FileSaveWindow : public test::RequestFiles {
protected:
    void SetUp() override {
        RequestFiles::SetUp();
        functions = std::make_unique<panels::ad_main_functions>(*db, session->pub, windows);
        // A failed insert is a fatal assertion in SetUp, so GoogleTest skips the test body instead
        // of running it without the account.
        ASSERT_TRUE(db->insert(u"table_rsch",
                               {{"c_org", kOrg}, {"rsch", "03234643210"}, {"im", "Лицевой счёт"}}));
    }

    std::unique_ptr<form_rf_filesave> opened(int kind, std::int64_t key = 1) {
        form_rf_filesave::Services s{
            *db,
            session->oorg,
            session->pub,
            answers,
            [this] {
                auto o = std::make_unique<m_class_fk_import>(
                    &session->oorg, session->pub, answers, [] { return kToday; },
                    WriterSources{.db = db});
                // The fake writer reports success and keeps its parameters in apCalls. It captures
                // the fixture, so a form must not be used after its test has ended.
                o->registerWriter(QStringLiteral("import_ap_1_0"),
                                  [this](m_class_fk_import&, const std::vector<XValue>& p) {
                                      apCalls.push_back(p);
                                      return WriterResult(true);
                                  });
                return o;
            },
            {},
            [] { return QDate(2024, 7, 20); },
            out};
        auto f = std::make_unique<form_rf_filesave>(std::move(s));
        // Opening succeeds even for the key -1 that NoDocumentClosesTheWindow passes; there the
        // complaint comes when the dialog is shown.
        EXPECT_TRUE(f->open(XValue(double(key)), XValue(kind)));
        return f;
    }

    // The window as a picture, when a folder for them is given.
    void shoot(QDialog& dialog, const char* name) {
        if (qEnvironmentVariableIsSet("VORN_SHOTS")) {
            dialog.show();
            // Pending events are handled before the grab, so the picture shows the window after
            // its layout and painting.
            QApplication::processEvents();
            dialog.grab().save(qEnvironmentVariable("VORN_SHOTS") + u'/' +
                               QString::fromLatin1(name) + QStringLiteral(".png"));
        }
    }

    template <class T>
    T* child(QDialog& d, const char* name) {
        return d.findChild<T*>(QString::fromLatin1(name));
    }

    // Declared before functions, which is built over it, so it is destroyed after functions.
    test::FakeWindows windows;
    std::unique_ptr<panels::ad_main_functions> functions;
    std::vector<std::vector<XValue>> apCalls;
};

TEST_F(FileSaveWindow, TheRequestsOptionsFollowTheVersion) {
    auto form = opened(2);
    FileSaveDialog dialog(*form, *db, kOrg, *functions);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Сохранение заявки в файл..."));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dialog.formatList()->currentIndex(), 3);
    EXPECT_TRUE(dialog.folderBox()->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(dialog, "m_SED_Def")->isEnabled());
    // A child of a hidden window reports isVisible() as false, so the visibility checks mean
    // something just after show().
    dialog.show();
    EXPECT_FALSE(dialog.control("m_FileVerGroup")->isVisible());
    EXPECT_TRUE(dialog.control("m_Pocht")->isVisible());
    shoot(dialog, "zs_current");
    dialog.formatList()->setCurrentIndex(1);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the test emits
    // it by hand to make the form follow the version.
    emit dialog.formatList()->activated(1);
    EXPECT_TRUE(dialog.control("m_FileVerGroup")->isVisible());
    EXPECT_TRUE(dialog.control("m_File_Log")->isVisible());
    EXPECT_FALSE(dialog.control("m_Pocht")->isVisible());
    EXPECT_FALSE(dialog.control("m_ZS_Mode_File")->isVisible());
    EXPECT_EQ(form->versionText(), QStringLiteral("2007.07"));
    shoot(dialog, "zs_2007");
    dialog.reject();
}

TEST_F(FileSaveWindow, TheScheduleOptionsAndSave) {
    auto form = opened(4);
    FileSaveDialog dialog(*form, *db, kOrg, *functions);
    dialog.show();
    auto* all = static_cast<QCheckBox*>(dialog.control("AP_FullFromTo"));
    auto* from = static_cast<QCheckBox*>(dialog.control("AP_FullFrom"));
    // Ticked before the box that overrides it: AP_FullFromTo disables AP_FullFrom but must leave
    // its tick, and the save below still stores that tick as "T".
    from->setChecked(true);
    all->setChecked(true);
    EXPECT_FALSE(from->isEnabled());
    EXPECT_FALSE(dialog.control("AP_FullTo")->isEnabled());
    EXPECT_TRUE(from->isChecked());
    shoot(dialog, "ap");
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(apCalls.size(), 1u);
    EXPECT_TRUE(apCalls[0][1].logical());
    EXPECT_EQ(session->oorg.GetParamAdmins(QStringLiteral("AP_FullFrom")), QStringLiteral("T"));
}

TEST_F(FileSaveWindow, TheParentalFeeBoxesTakeAtMostTheirLength) {
    // Thirteen characters, stored before the form opens so that the form finds them when it reads
    // its parameters.
    session->oorg.SetParamAdmins(QStringLiteral("RP_KPP"), QStringLiteral("4826010011234"));
    auto form = opened(8);
    FileSaveDialog dialog(*form, *db, kOrg, *functions);
    dialog.show();
    EXPECT_FALSE(child<QPushButton>(dialog, "m_PochInf")->isVisible());
    // A stored text longer than its box is shown whole.
    auto* kpp = static_cast<QLineEdit*>(dialog.control("m_KPP"));
    EXPECT_EQ(kpp->text(), QStringLiteral("4826010011234"));
    auto* pod = static_cast<QLineEdit*>(dialog.control("m_Pod"));
    pod->setFocus();
    // Five digits typed, three kept: the box stops at its length, and the form's field holds the
    // same "123" as the box. The next box keeps six of ten in the same way.
    QTest::keyClicks(pod, QStringLiteral("12345"));
    EXPECT_EQ(pod->text(), QStringLiteral("123"));
    EXPECT_EQ(form->rpPod, QStringLiteral("123"));
    auto* code = static_cast<QLineEdit*>(dialog.control("m_Usl_Kod"));
    QTest::keyClicks(code, QStringLiteral("1234567890"));
    EXPECT_EQ(form->rpUslKod, QStringLiteral("123456"));
    // A pasted name longer than its box is refused whole, not stored cut short.
    auto* name = static_cast<QLineEdit*>(dialog.control("m_Nas_punkt"));
    name->setFocus();
    QApplication::clipboard()->setText(QStringLiteral(
        "МБДОУ Детский сад комбинированного вида № 125 города Липецка Липецкой обл."));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(form->rpNasPunkt, QString());
    auto* sch = static_cast<QComboBox*>(dialog.control("m_Sch"));
    ASSERT_TRUE(sch);
    sch->lineEdit()->setFocus();
    // Cleared first, so the empty text after pasting 21 digits shows that the paste was refused
    // and is not simply cut.
    sch->lineEdit()->clear();
    QApplication::clipboard()->setText(QStringLiteral("032346432100000000001"));
    QTest::keyClick(sch->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sch->lineEdit()->text(), QString());
    shoot(dialog, "rp");
    dialog.reject();
}

TEST_F(FileSaveWindow, TheDirectoriesAndTheirDates) {
    auto form = opened(9);
    FileSaveDialog dialog(*form, *db, kOrg, *functions);
    dialog.show();
    auto* three = dialog.control("DK_File_3");
    EXPECT_TRUE(three->isEnabled());
    static_cast<QCheckBox*>(dialog.control("DK"))->setChecked(false);
    EXPECT_FALSE(three->isEnabled());
    static_cast<QCheckBox*>(dialog.control("DK"))->setChecked(true);
    auto* start = static_cast<panels::m_date_panel*>(dialog.control("m_Date_St"));
    EXPECT_EQ(start->state().m_getdata(), QDate(2024, 1, 1));
    auto* end = static_cast<panels::m_date_panel*>(dialog.control("m_Date_Fn"));
    EXPECT_FALSE(end->state().m_getdata().isValid());
    // A date that does not exist is refused with a word and the box stays empty.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    end->m_Date->setFocus();
    // Scripted before typing, because the message comes up while the keys are still being sent:
    // 31.02.2024 is complete with the eighth digit.
    answers.expect(QStringLiteral("Такой даты нет: 31.02.2024"));
    QTest::keyClicks(end->m_Date, QStringLiteral("31022024"));
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(end->state().m_getdata().isValid());
    static_cast<QCheckBox*>(dialog.control("DK_Log_View"))->setChecked(true);
    shoot(dialog, "dk");
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    // Cancel still keeps this option, and it is read back under organisation 0, not under kOrg.
    EXPECT_EQ(session->oorg.GetParamAdmins(QStringLiteral("DK_Log_View"), {}, 0),
              QStringLiteral("T"));
}

TEST_F(FileSaveWindow, NoDocumentClosesTheWindow) {
    auto form = opened(2, -1);
    FileSaveDialog dialog(*form, *db, kOrg, *functions);
    answers.expect(QStringLiteral("Не выбран реестр"));
    dialog.show();
    // The window closes itself in answer to being shown, so the queued events are handled before
    // its visibility is checked.
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
