#pragma once

// form_ap_reestr: one register of expense schedules. Its header page edits the register's
// row, its schedules page lists the register's schedules and opens the schedule editor over
// them. A new register or a copy is written the moment the editor opens, so that schedules
// can be added under it at once; left without "Записать" or "Печать" it goes again with
// everything made under it. A copy takes the source's schedules and lines along, its dates
// moved so that the source's first date becomes today. The plain half; the window is
// form_ap_reestr_ui.h.

#include "shell/services/record_stamp.h"
#include "treasury/records/pending_record.h"
#include "treasury/schedules/header_templates.h"
#include "treasury/schedules/schedule_records.h"

#include <QVariantList>

#include <functional>

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class GridPanelState;
}

namespace vorn::treasury {

class form_ap_reestr {
public:
    static inline const QString kCaption = QStringLiteral("Реестра расходного расписания...");
    static inline const QString kNoTreasuryBody =
        QStringLiteral("ФК берётся из бюд.рек. распрорядителя бюджетных средств");
    static inline const QString kSchedulesTitle =
        QStringLiteral("Расходные расписания этого реестра:");
    static inline const QString kCutParameter = kCutPrintKey;
    // Requisites of the expense schedule (tip of bankrekb) are what the pickers offer.
    static constexpr int kRequisitesType = 5;

    enum class Mode { New, Edit, Copy, Print };

    // What the opener gives, in order: the register's id (anything but a number counts as
    // -1), the print flag and the copy flag.
    struct Arguments {
        std::int64_t id = -1;
        bool print = false;
        bool copy = false;
    };
    static Arguments arguments(const QVariantList& args);

    // The print of a register (its own form); the schedule editor opened with the arguments
    // of its callers, answering what it left in G_Return.
    using PrintRegister = std::function<void(std::int64_t id)>;
    using OpenSchedule = std::function<std::optional<int>(const QVariantList& args)>;

    // `today` is the computer's date, from which a copy moves its dates.
    form_ap_reestr(shell::Session& session, PrintRegister print,
                   std::function<QDate()> today = &QDate::currentDate);
    // A register still unsaved goes with the editor.
    ~form_ap_reestr();

    // Opens the editor: false when there is no window to show (print mode, or a new register
    // or a copy that could not be written; the database's handler has said why). A new
    // register offers the template list at once through `dialogs`.
    bool open(const Arguments& args, const TemplateDialogs& dialogs);

    Mode mode() const { return mode_; }
    QString caption() const;
    std::int64_t id() const { return id_; }
    // The register is unsaved and would be deleted on closing.
    bool pending() const { return guard_.pending(); }

    // The header as the screen holds it.
    RegisterHeader header;
    // '"Резать" печатную форму'.
    bool cutPrint = true;

    // The participant chosen: an empty personal account takes the participant's; true when
    // it did, and the account is to have the focus.
    bool participantChosen(std::int64_t key);
    // The template button.
    HeaderTemplates::Outcome cmdTemplate(const TemplateDialogs& dialogs);

    // "Записать": the header written, the register kept; false when the write failed and the
    // editor stays open.
    bool cmdSave();
    // "Печать": as "Записать", then the print of the register.
    bool cmdPrint();
    // "Отмена".
    void cmdCancel();
    // The editor closes, whichever way: the cut switch is stored, an unsaved register goes.
    void close();

    // The schedules page.
    void describeSchedules(panels::GridPanelState& panel, OpenSchedule openSchedule);

private:
    HeaderTemplates templates();
    RegisterHeader defaults() const;

    shell::Session& session_;
    PrintRegister print_;
    std::function<QDate()> today_;
    Mode mode_ = Mode::New;
    std::int64_t id_ = -1;
    // What was read of the stored register, for the save to tell a change made elsewhere.
    shell::RecordStamp read_;
    PendingRecord guard_;
    bool closed_ = false;
};

}  // namespace vorn::treasury
