// The window of the schedule print's settings: one code separator at a time, and every control
// kept for all organisations when it closes.

#include "treasury/schedules/schedule_print_ui.h"

#include "platform/shell/desktop.h"
#include "schedule_fixture.h"
#include "shell/services/session.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>

namespace vorn::treasury {
namespace {

class SettingsWindow : public test::ScheduleDatabase {};

TEST_F(SettingsWindow, SeparatorsExcludeEachOtherAndEveryControlIsStoredAtClosing) {
    // Both flags are stored before the dialog is built, since its controls have to show the stored
    // state from the start.
    ASSERT_TRUE(session->oorg.SetParamAdmins("AP_KBK", "T", 0));
    ASSERT_TRUE(session->oorg.SetParamAdmins("AP_Isp_FIO", "T", 0));
    SchedulePrintSettingsDialog dialog(*session);
    EXPECT_EQ(dialog.windowTitle(), "Настройки печати:");
    auto* dashes = dialog.findChild<QCheckBox*>("AP_KBK");
    auto* points = dialog.findChild<QCheckBox*>("AP_KBK2");
    auto* fio = dialog.findChild<QCheckBox*>("AP_Isp_FIO");
    auto* date = dialog.findChild<QCheckBox*>("AP_Date");
    ASSERT_TRUE(dashes && points && fio && date);
    EXPECT_TRUE(dashes->isChecked());
    EXPECT_TRUE(fio->isChecked());
    points->setChecked(true);
    EXPECT_FALSE(dashes->isChecked()) << "switching one separator on switches the other off";
    fio->setChecked(false);
    date->setChecked(true);
    // The buttons are taken by position, so their order in the group matters: the third is the
    // dash. The assertion on the size guards the index below.
    const auto signs = dialog.findChild<QGroupBox*>("AP_SumRazdel")->findChildren<QRadioButton*>();
    ASSERT_EQ(signs.size(), 3);
    signs[2]->setChecked(true);
    // Accepting closes the window and stores the controls. Reading back under another organisation
    // then proves that the values do not belong to the one that was current.
    dialog.accept();

    session->pub.m_kodorg = kOrg + 3;
    const SchedulePrintSettings stored = SchedulePrintSettings::load(*session);
    EXPECT_FALSE(stored.dashes);
    EXPECT_TRUE(stored.points);
    EXPECT_EQ(stored.decimalSign(), "-");
    EXPECT_EQ(stored.blanked, (QSet<QString>{"AP_Date"}));
}

// The editors opened in print mode print through the hooks, from the program's templates.
TEST_F(SettingsWindow, TheEditorsInPrintModePrintTheirVariantsTemplates) {
    // The hooks take their templates from the program folder, so the three workbooks have to be
    // there before an editor opens.
    QDir(prog.path()).mkpath("templates");
    for (const QString& t : {kRegisterTemplate, scheduleTemplate("1"), scheduleTemplate("2")}) {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + t, prog.file("templates/" + t)));
    }
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    const std::int64_t reg = reestr("7", QDate(2024, 3, 5));
    const std::int64_t s = schedule(reg, "15", QDate(2024, 3, 10));
    // Answers any selection with an empty result, so no window waits for input during the print.
    const TemplateDialogs none{[](grids::form_select_any2&) { return grids::SelectAny2Result{}; },
                               {}};
    // The choice is one ahead of the variant: "2" prints the template of variant "1" and "3" that
    // of variant "2", as the names collected below show.
    for (const char* choice : {"2", "3"}) {
        form_ap_document editor(*session, schedulePrint(*session, nullptr));
        // In print mode open returns false, because the editor prints and is not shown as a
        // window.
        EXPECT_FALSE(editor.open(
            form_ap_document::arguments({QVariant::fromValue<qlonglong>(reg),
                                         QVariant::fromValue<qlonglong>(s), true, QString(choice)},
                                        "075"),
            none));
    }
    form_ap_reestr registerEditor(*session, registerPrint(*session));
    EXPECT_FALSE(registerEditor.open(
        form_ap_reestr::arguments({QVariant::fromValue<qlonglong>(reg), true}), none));
    QStringList names;
    for (const QString& f : desktop::shown()) {
        // Drops the six digits of the day and the blank after them, leaving the template's name.
        names << QFileInfo(f).completeBaseName().mid(7);
    }
    // The order counts: the two schedules as the loop printed them, then the register.
    EXPECT_EQ(names, (QStringList{"AP_Расходное расписание", "AP_Расходное расписание_1",
                                  "AP_Реестр расходных расписаний"}));
}

}  // namespace
}  // namespace vorn::treasury
