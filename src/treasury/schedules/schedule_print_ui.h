#pragma once

// The prints of schedules and registers as the editors call them: the variant list over the
// editor, the window of the print settings, and the stored cut switch.

#include "treasury/schedules/form_ap_document.h"
#include "treasury/schedules/form_ap_reestr.h"
#include "treasury/schedules/schedule_print.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace vorn::treasury {

// "Настройки печати:": the options of the schedule print, read from their parameters when it
// opens and stored when it closes.
class SchedulePrintSettingsDialog : public QDialog {
    Q_OBJECT
public:
    SchedulePrintSettingsDialog(shell::Session& session, QWidget* parent = nullptr);
    void done(int result) override;
    const SchedulePrintSettings& settings() const { return settings_; }

private:
    shell::Session& session_;
    SchedulePrintSettings settings_;
    QCheckBox* dashes_;
    QCheckBox* points_;
    QCheckBox* article_;
    std::array<QRadioButton*, 3> signs_{};
    std::vector<std::pair<QString, QCheckBox*>> blanks_;
};

form_ap_document::PrintSchedule schedulePrint(shell::Session& session, QWidget* parent);
form_ap_reestr::PrintRegister registerPrint(shell::Session& session);

}  // namespace vorn::treasury
