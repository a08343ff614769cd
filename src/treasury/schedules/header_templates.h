#pragma once

// Header templates of registers (AP_Reestr_Template) and of expense schedules
// (AP_Docum_Template): an organisation's headers kept under a name, their dates as days from
// the document's own date, so that a template applied in another month gives dates at the
// same distance. The list is form_select_any2 over the organisation's templates, most used
// first; what the user does there decides whether a template is applied, saved anew or
// overwritten.

#include "treasury/schedules/schedule_records.h"
#include "ui/grids/form_select_any2.h"

#include <functional>

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

// Which of the two template tables.
enum class TemplateKind { Register, Schedule };
QString templateTable(TemplateKind kind);

// The windows a template button opens: the list over a prepared chooser, and the name of a new
// template (form_enter_string). Tests answer for both.
struct TemplateDialogs {
    std::function<grids::SelectAny2Result(grids::form_select_any2& list)> list;
    grids::form_select_any2::EnterName name;
};

class HeaderTemplates {
public:
    // The templates of `organisation`; the base of a document without a date is `workingDate`.
    HeaderTemplates(db::Database& db, ui::Ui& ui, int organisation, QDate workingDate)
        : db_(db), ui_(ui), organisation_(organisation), working_(workingDate) {}

    // The list of the organisation's templates of the kind, as the user leaves it.
    grids::SelectAny2Result choose(TemplateKind kind, const TemplateDialogs& dialogs);

    // What one use of the template button did.
    enum class Outcome { Nothing, Applied, Saved, Overwritten };

    // The template button of a register: the list, then apply into `header`, or save it as a
    // new template or over the chosen one.
    Outcome registerButton(RegisterHeader& header, const TemplateDialogs& dialogs);
    // The same for a schedule. `refreshTotals` brings the totals of `header` up to date from
    // the editor's pages before a save; an applied template's totals are the pages' until
    // the editor next reloads them.
    Outcome scheduleButton(ScheduleHeader& header, const TemplateDialogs& dialogs,
                           const std::function<void(ScheduleHeader&)>& refreshTotals = {});

    // The single steps. Saves answer the new key, or nothing when the write failed; an
    // overwrite and an apply raise the template's use counter; an apply of a template that no
    // longer exists changes nothing and answers false.
    std::optional<std::int64_t> saveRegister(const QString& name, const RegisterHeader& header);
    bool overwriteRegister(std::int64_t id, const RegisterHeader& header);
    bool applyRegister(std::int64_t id, RegisterHeader& header);
    std::optional<std::int64_t> saveSchedule(const QString& name, const ScheduleHeader& header);
    bool overwriteSchedule(std::int64_t id, const ScheduleHeader& header);
    bool applySchedule(std::int64_t id, ScheduleHeader& header);

private:
    using Values = std::vector<std::pair<QString, db::Value>>;
    Values registerValues(const RegisterHeader& header) const;
    Values scheduleValues(const ScheduleHeader& header) const;
    std::optional<std::int64_t> insert(TemplateKind kind, const QString& name, Values values);
    bool overwrite(TemplateKind kind, std::int64_t id, const Values& values);
    bool raiseRank(TemplateKind kind, std::int64_t id);

    db::Database& db_;
    ui::Ui& ui_;
    int organisation_;
    QDate working_;
};

}  // namespace vorn::treasury
