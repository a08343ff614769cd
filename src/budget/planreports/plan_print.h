#pragma once

// The print button of a plan window: the list of the window's reports, the chosen report's
// rows from its builder, and the output stage. Each family of reports declares its builders
// in a table of its own; a report whose builder is not declared yet says so and prints
// nothing.

#include "budget/planreports/plan_report_frame.h"
#include "budget/planreports/plan_report_output.h"
#include "settings/form_set_param.h"
#include "ui/grids/form_select_any_arr.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vorn::shell {
class CodeHelpers;
class Session;
}  // namespace vorn::shell

namespace vorn::budget {

class form_budb;
struct SiteEstimateRow;
struct SiteExportPlace;

// What every builder is given: the scope of the click and what it computed once.
struct PlanReportInput {
    db::Database& db;
    const PlanReportScope& scope;
    // ut1 to ut4 of every amended plan row, by its key.
    const std::map<std::int64_t, AmendmentTotals>& totals;
    QString organfull;                    // the working organisation's full name
    shell::CodeHelpers* codes = nullptr;  // the code masks of the year
    // The plan print settings of the working organisation and its territory code (the own
    // bank requisites' okato), for the reports that print them.
    settings::PlanPrintSettings printSettings = {};
    QString oktmo = {};
    // What the export for the official site reaches; null where nothing may be asked.
    const SiteExportPlace* site = nullptr;
    // A parameter of the working organisation by its key, with its default.
    std::function<QString(const QString& key, const QString& fallback)> orgParameter = {};
};

using PlanReportBuild = std::function<std::optional<PlanReportResult>(const PlanReportInput&)>;

struct PlanReportDefinition {
    QString kind;
    QString code;
    PlanReportBuild build;
};

// Every builder declared, of every family.
const std::vector<PlanReportDefinition>& planReportDefinitions();
const PlanReportDefinition* planReportDefinition(const QString& kind, const QString& code);

class PlanPrint {
public:
    using Chooser = std::function<grids::SelectAnyArrResult(grids::form_select_any_arr&)>;

    PlanPrint(shell::Session& session, const form_budb& window, Chooser chooser,
              PlanOutputPlace place);

    // cmdPrint.Click: the list (at the print button's place in the main window when given), the
    // choice (cancel: nothing, silently), the report, the workbook.
    PlanOutput cmdPrint(std::optional<QPoint> at = std::nullopt);
    // The report of a code, as if it had been chosen; for the list's every road.
    PlanOutput print(const QString& code);
    // How the export for the official site shows its rows and their totals before it asks for
    // the folder; none: they are not shown.
    using SiteRowsShow =
        std::function<void(const QString& title, const std::vector<SiteEstimateRow>& rows)>;
    void setSiteRowsShow(SiteRowsShow show) { siteRowsShow_ = std::move(show); }

private:
    shell::Session& s_;
    const form_budb& window_;
    Chooser chooser_;
    PlanOutputPlace place_;
    SiteRowsShow siteRowsShow_;
};

}  // namespace vorn::budget
