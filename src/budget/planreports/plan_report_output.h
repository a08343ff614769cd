#pragma once

// The one output stage that every plan report ends in: the report's tables written as the
// template's table blocks, the heading texts from the organisation's requisites, the window's
// choices and the print parameters, and the change statements laid out one sheet per
// amendment date.

#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::budget {

// One result table of a report: its columns in the order the template's block takes them,
// the last one `formatline` where the report has format lines.
struct ReportTable {
    db::TableDef layout;  // the name is the report's own (tmpTable, tmpTable1 ...)
    std::vector<std::vector<db::Value>> rows;
    int column(const QString& name) const;  // -1 when the table has no such column
};

// What a report hands to the output stage.
struct PlanReportResult {
    QString templateName;             // with ".xlt", as the reports name it
    std::vector<ReportTable> tables;  // tmpTable first
    const ReportTable* table(const QString& name) const;
};

// What the texts of the output stage are made of, read once per print.
struct PlanTextValues {
    QString kind;  // "D", "R" or "I"
    QString code;  // the report's code without blanks
    int year = 0;
    QDate date;  // the working date
    QString organfull, rukfio, glavfio, okpo, dolg;
    QString vidbLabel;     // the budget-kind chooser's name label
    QString podrazdLabel;  // the name of the chosen subdivision
    QString setPar9Org;
    QString setPar9Rub;  // "3" thousands
    QString nameUbpGrs;
    QString glbuhname;
    QString oktmo;
    QString uchreditel, raspor, glraspor, naimbudget;
};
// The values of the session and of the window's labels.
PlanTextValues planTextValues(shell::Session& session, const QString& kind, const QString& code,
                              const QString& vidbLabel, const QString& podrazdLabel);

// The 28 texts of every plan report (index 1 to 28; 0 unused); a text that is not set for the
// plan kind stays empty, so that its tag vanishes.
std::array<QString, 29> planReportTexts(const PlanTextValues& v);
// Text 7 and text 23 of a date: "05 | 03 | 24" and "\"5\" марта 2024 г.".
QString shortDateText(const QDate& date);
QString longDateText(const QDate& date);

// The table of one amendment date's sheet: which table of the report it is taken from and
// which of its columns, in order; "" an empty column, "#" the line number on the sheet.
struct DatedSheetTable {
    QString source;
    QStringList columns;
};
// The reports whose change lines get a sheet per amendment date, with the tables of a sheet;
// empty for the others.
std::vector<DatedSheetTable> datedSheetTables(const QString& kind, const QString& code);
// The names of the sheets for the ordered dates: "Изм. " and the day; a day already named by
// an earlier date of another month or year takes its month and year after it, so that every
// sheet has a name of its own.
QStringList datedSheetNames(const std::vector<QDate>& dates);

struct PlanOutputPlace {
    QString templatesFolder;
    QString outputFolder;
    bool excelFast = false;  // the parameter excel_fast is "1": tables written cell by cell
    QString cursorPrefix = QStringLiteral("tmp_plan_print_");
};
// The folders of the program and the parameter excel_fast.
PlanOutputPlace planOutputPlace(shell::Session& session);

struct PlanOutput {
    bool printed = false;  // a workbook was saved
    QString file;          // the saved workbook
    int sheets = 0;        // the per-date sheets made
};

// Fills the report's template: the texts, then the tables by the routing of the report's kind
// and code; saves the workbook into the output folder and shows it. A per-date report without
// any amendment date prints nothing and says nothing. The cursors it writes are dropped.
PlanOutput runPlanOutput(db::Database& db, const PlanReportResult& result,
                         const PlanTextValues& texts, const PlanOutputPlace& place);

}  // namespace vorn::budget
