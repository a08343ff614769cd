#include "budget/planreports/plan_print.h"

#include "budget/plan/form_budb.h"
#include "budget/planreports/plan_allocation_notice.h"
#include "budget/planreports/plan_cash_plans.h"
#include "budget/planreports/plan_consolidated.h"
#include "budget/planreports/plan_ebudget.h"
#include "budget/planreports/plan_estimate_changes.h"
#include "budget/planreports/plan_estimates.h"
#include "budget/planreports/plan_income_sources.h"
#include "budget/planreports/plan_kind_groups.h"
#include "budget/planreports/plan_kosgu_schedules.h"
#include "budget/planreports/plan_means_schedule.h"
#include "budget/planreports/plan_report_menu.h"
#include "budget/planreports/plan_schedules.h"
#include "budget/planreports/plan_site_export.h"
#include "budget/planreports/plan_three_year.h"
#include "budget/planreports/plan_three_year_schedules.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <QDir>

namespace vorn::budget {

const std::vector<PlanReportDefinition>& planReportDefinitions() {
    static const std::vector<PlanReportDefinition> all = [] {
        std::vector<PlanReportDefinition> v;
        for (auto family :
             {scheduleReports, incomeSourceReports, threeYearScheduleReports, cashPlanReports,
              threeYearReports, kindGroupReports, consolidatedReports, meansScheduleReports,
              ebudgetReports, siteExportReports, estimateReports, estimateChangeReports,
              kosguScheduleReports, allocationNoticeReports}) {
            for (PlanReportDefinition& d : family()) {
                v.push_back(std::move(d));
            }
        }
        return v;
    }();
    return all;
}

const PlanReportDefinition* planReportDefinition(const QString& kind, const QString& code) {
    const QString c = code.trimmed();
    for (const PlanReportDefinition& d : planReportDefinitions()) {
        if (d.kind == kind && d.code == c) {
            return &d;
        }
    }
    return nullptr;
}

PlanPrint::PlanPrint(shell::Session& session, const form_budb& window, Chooser chooser,
                     PlanOutputPlace place)
    : s_(session), window_(window), chooser_(std::move(chooser)), place_(std::move(place)) {}

PlanOutput PlanPrint::cmdPrint(std::optional<QPoint> at) {
    const PlanMenuContext context{s_.pub.m_year, s_.odate.GetDate(), window_.fl_lim};
    grids::form_select_any_arr menu = planReportChooser(window_.str_budb, context, at);
    const auto chosen = chosenReport(window_.str_budb, chooser_(menu));
    if (!chosen) {
        return {};  // cancelled: nothing printed, nothing said
    }
    return print(chosen->code);
}

PlanOutput PlanPrint::print(const QString& code) {
    const PlanReportDefinition* d = planReportDefinition(window_.str_budb, code);
    if (!d) {
        QString caption;
        const PlanMenuContext context{s_.pub.m_year, s_.odate.GetDate(), window_.fl_lim};
        for (const PlanMenuRow& r : planReportMenu(window_.str_budb, context)) {
            if (r.code.trimmed() == code.trimmed()) {
                caption = r.caption.trimmed();
            }
        }
        s_.ui().messageBox(QStringLiteral("Отчет \"%1\" пока не строится.").arg(caption),
                           ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
        return {};
    }
    PlanReportScope scope = planReportScope(s_, window_);
    // The list declares which reports print in the settings' unit; the others keep roubles
    // whatever their builder does with the divisor.
    if (const auto entry = planReport(window_.str_budb, code); !entry || !entry->thousands) {
        scope.divisor = 1;
    }
    const auto totals = amendmentTotals(s_.database(), scope.tables);
    if (!totals) {
        return {};  // the database said what went wrong
    }
    shell::cls_Org& org = s_.oorg;
    const SiteExportPlace site{s_.ui(), paths::programFolder(), QDir::homePath(), siteRowsShow_,
                               [](const QString& program, const QStringList& arguments) {
                                   return desktop::startDetached(program, arguments);
                               }};
    PlanReportInput in{s_.database(), scope, *totals, s_.oorg.GetCur_organfull(), &s_.oadm};
    in.printSettings = settings::planPrintSettings(s_.oadm);
    in.oktmo = org.GetNameOrg(org.Get_org_def(s_.pub.m_kodorg), QStringLiteral("okato")).trimmed();
    in.site = &site;
    in.orgParameter = [this](const QString& key, const QString& fallback) {
        return s_.oadm.SelectParameter(key, shell::KeyPart(true), {}, fallback);
    };
    const auto result = d->build(in);
    if (!result) {
        return {};
    }
    const auto& rows = window_.vidb.rows();
    const int chosen = window_.vidb.chosen();
    const QString vidbLabel =
        chosen >= 0 && chosen < int(rows.size()) ? rows[std::size_t(chosen)].name : QString();
    const PlanTextValues texts =
        planTextValues(s_, window_.str_budb, code, vidbLabel, window_.lblPodrazd);
    return runPlanOutput(s_.database(), *result, texts, place_);
}

}  // namespace vorn::budget
