#pragma once

// The plan reports the print button of a plan window offers: one declared table of every
// report, in the order the lists show them, with the builder each one is made by and whether
// it prints in the unit of the plan print settings.

#include "ui/grids/form_select_any_arr.h"

#include <QDate>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace vorn::budget {

// Who makes the rows of a report.
enum class PlanReportBuilder {
    Own,           // the report's own builder
    CommonIncome,  // the common income and sources report
    ForPrint,      // the window's first report-data builder
    ForPrint2,     // the window's second report-data builder
};
QString builderName(PlanReportBuilder b);

struct PlanReportEntry {
    QString kind;  // "D", "I" or "R"
    QString code;  // as the dialog returns it, without blanks
    PlanReportBuilder builder = PlanReportBuilder::Own;
    bool thousands = false;  // divides its amounts by the settings' divisor
};

// What a caption may name: the working year and date, and the limits mode of the window.
struct PlanMenuContext {
    int year = 0;
    QDate date;
    bool limits = false;
    QString siteName = QStringLiteral("bus.gov.ru");
};

struct PlanMenuRow {
    QString code;     // stored with one leading blank, " 1", " 12"
    QString caption;  // stored with five leading blanks
};

// The list of reports of a plan kind, in the order shown; empty for an unknown kind.
std::vector<PlanMenuRow> planReportMenu(const QString& kind, const PlanMenuContext& context);
// The report of a plan kind and a chosen code (blanks around it ignored); nothing when the pair
// names no report.
std::optional<PlanReportEntry> planReport(const QString& kind, const QString& code);
// Every declared report, in the lists' order.
const std::vector<PlanReportEntry>& planReports();

// The list dialog of a plan kind's reports: the code hidden, the captions 700 wide, standing
// on code 1; at the given place of the main window (the print button), else centred.
grids::form_select_any_arr planReportChooser(const QString& kind, const PlanMenuContext& context,
                                             std::optional<QPoint> at = std::nullopt);
// The report the dialog's result names; nothing when the user cancelled.
std::optional<PlanReportEntry> chosenReport(const QString& kind,
                                            const grids::SelectAnyArrResult& result);

}  // namespace vorn::budget
