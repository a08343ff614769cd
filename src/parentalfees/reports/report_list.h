#pragma once

// The parental-fee reports of the report chooser: one declaration of every report, in the
// order the chooser lists them, with its template, the guards its body begins with and the
// body that prints it.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::parentalfees::reports {

// Who prints a report.
enum class Body {
    MemorialGroups,      // the memorial order of the groups
    MemorialGroup,       // the memorial order of the chosen group's children
    MemorialGroupsDays,  // the same of the groups, with days, from the balance service
    MemorialGroupDays,   // the same of the children, with days
    TownOrder,           // the town memorial order
    Compensation,        // the quarterly compensation
    Quarterly,           // the quarterly reports
    Vouchers,            // payment vouchers
    Receipts,            // simplified receipts
    Statements,          // statements of debts, group list, timesheet, payment acceptance
    Lists,               // child turnover, balance lists and the site export
};

struct FeeReport {
    int number = 0;  // 1 to 31, the row of the list
    QString name;
    // The template files as the report names them (".XLT", ".xlt"); several for a report that
    // chooses one when it prints.
    QStringList templates;
    bool groupGuard = false;
    bool childGuard = false;
    Body body = Body::MemorialGroups;
};

// Every report in the order of the list.
const std::vector<FeeReport>& feeReports();
// The report of exactly this name (compared whole, in one Unicode form); nullptr for none.
const FeeReport* feeReport(const QString& name);

// The workbook file that stands for a template name: the same base name with ".xlsx", in the
// composed Unicode form, so that a "ё" typed as "е" and its mark names the same file.
QString workbookFile(const QString& templateName);
// Whether two names are the same once both are in the composed form.
bool sameName(const QString& a, const QString& b);

// The quarterly reports (their names contain "Квартальный отчёт") and the prepayment reports
// ("Тальмир с учетом предоплаты"), which the chooser shows their own options for.
bool isQuarterly(const QString& name);
bool isPrepayment(const QString& name);

// The listing of the declaration, one line per report: number, name, templates, guards, body.
QString reportListing();

}  // namespace vorn::parentalfees::reports
