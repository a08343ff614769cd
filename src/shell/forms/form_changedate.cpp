#include "shell/forms/form_changedate.h"

#include "platform/ui/ui.h"
#include "shell/maintenance/autosave.h"
#include "shell/maintenance/start_check.h"
#include "shell/services/date_entry.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

namespace vorn::shell {

form_changedate::form_changedate(Session& session, Blokirovka& lock)
    : session_(session), lock_(lock) {}

const std::vector<std::pair<QString, QString>>& form_changedate::defaultParameters() {
    static const std::vector<std::pair<QString, QString>> p = {
        {QStringLiteral("txt_backcolor_p"), QStringLiteral("15263425")},
        {QStringLiteral("txt_forecolor_p"), QStringLiteral("5177344")},
        {QStringLiteral("txt_backcolor_a"), QStringLiteral("16448150")},
        {QStringLiteral("txt_forecolor_a"), QStringLiteral("5177344")},
        {QStringLiteral("pic_sprtext"), QStringLiteral("2")},
        {QStringLiteral("spr_grid_view"), QStringLiteral("1")},
        {QStringLiteral("param_dvi_on_an"), QStringLiteral("0,0,0,0,0,0,0,0,0,0,0")},
        {QStringLiteral("begin_month"), QStringLiteral("1")},
        {QStringLiteral("flag_cutgorod"), QStringLiteral("0")},
        {QStringLiteral("lbl_forecolor_nor"), QStringLiteral("5177344")},
        {QStringLiteral("lbl_forecolor_err"), QStringLiteral("128")},
        {QStringLiteral("chk_find_value"), QStringLiteral("0")},
        {QStringLiteral("dat_pereozenki"), QStringLiteral("01.01.2007")},
        {QStringLiteral("amort_decimals"), QStringLiteral("2")},
        {QStringLiteral("spr_entervarious"), QStringLiteral("1")},
        {QStringLiteral("nalog_stavka"), QStringLiteral("2,20")},
        {QStringLiteral("sum_nach_full_amort"), QStringLiteral("1")},
        {QStringLiteral("sum_rasch_ost_avans"), QStringLiteral("1")},
    };
    return p;
}

void form_changedate::Init() {
    lock_.set(1);
    if (session_.pub.m_for_first_click_dateform) {
        cancelEnabled_ = false;
        start_check(session_.database(), session_.oerror);
        session_.oadm.SessionOn();
        for (const auto& [key, value] : defaultParameters()) {
            session_.oadm.SelectParameter(key, {}, {}, value);
        }
        session_.pub.m_for_first_click_dateform = false;
    }
    box_ = session_.odate.GetDate();
    save_oldDate = box_;
}

bool form_changedate::leaveDateBox(const QDate& date) {
    box_ = date;
    return session_.odate.SetCurDate(date);
}

bool form_changedate::leaveDateBox(const QString& typed) {
    const std::optional<QDate> date = WholeDateEntry(session_.ui()).take(typed);
    return date && leaveDateBox(*date);
}

bool form_changedate::btnOk() {
    if (!box_.isValid() || box_.year() < 2011) {
        session_.ui().messageBox(QStringLiteral("Программа работает начиная с 2011-го года !"),
                                 ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    session_.odate.SetDate();
    if (headBarDate) {
        headBarDate(session_.odate.GetDate());
    }
    if (save_oldDate.year() != session_.odate.GetDate().year() &&
        session_.ui().messageBox(QStringLiteral("Переходим в другой год ???"),
                                 ui::kYesNo + ui::kIconInformation + ui::kDefault1,
                                 QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    makeDailyAutosave(session_.database(), session_.pub, session_.oadm, today());
    session_.odate.SetScreenCaption();
    return true;
}

void form_changedate::btnCancel() {
    if (!cancelEnabled_) {
        return;
    }
    session_.odate.SetCurDate(save_oldDate);
    session_.odate.SetDate();
    if (headBarDate) {
        headBarDate(session_.odate.GetDate());
    }
}

void form_changedate::Destroy() {
    lock_.set(0);
}

}  // namespace vorn::shell
