#pragma once

// The budget estimate of the year on the working date, per taxpayer number and budget code of
// every organisation of the database, written as a free table for the official site's parser
// program and handed to it with the folder the user chose.

#include "budget/planreports/plan_print.h"
#include "platform/dbf/dbf.h"

#include <functional>

namespace vorn::ui {
class Ui;
}

namespace vorn::budget {

struct SiteEstimateRow {
    QString inn, kbk, imrazdel, imcstat, imvrash;
    Money summa;
};

// The plan rows of the year, kinds and subdivision of the scope of every organisation known to
// konfigb (the consolidation plays no part), each less its quarter amendments from the working
// date to 31 December, summed per taxpayer number, code and names, in that order.
std::optional<std::vector<SiteEstimateRow>> siteEstimateRows(db::Database& db,
                                                             const PlanReportScope& scope);
// One row per taxpayer number with the total of its amounts; the code and names left empty.
std::vector<SiteEstimateRow> siteEstimateTotals(const std::vector<SiteEstimateRow>& rows);

// The table the parser reads: inn (12 characters, or as many as the longest number the cards
// hold, which keep it as free text), kbk (20 characters, 17 before 2016), the three names of
// 254 characters and the amount with two decimals, text in code page 1251.
std::vector<dbf::Field> siteEstimateFields(int year, int innWidth = 12);
bool writeSiteEstimate(const QString& path, int year, const std::vector<SiteEstimateRow>& rows,
                       dbf::Error* error);
// The parser's arguments: "kestro", the year, the table and the folder ending in one separator.
QStringList siteParserArguments(int year, const QString& table, const QString& folder);

// Everything the export reaches besides the database.
struct SiteExportPlace {
    ui::Ui& ui;
    QString programFolder;
    QString startFolder;  // where the folder dialog opens: the user's home
    // Shows the rows in a read-only window and returns when the user has closed it.
    std::function<void(const QString& title, const std::vector<SiteEstimateRow>&)> show;
    // Starts a program without waiting; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> start;
};
enum class SiteExportOutcome { Failed, NoData, Cancelled, NoParser, Started };
// The rows, then their totals, each shown; no rows: "Данных не обнаружено."; the folder asked
// (cancel: nothing written); the table written into save/ of the program folder, replacing an
// earlier one; the parser started from Parser/ of the program folder, or its absence told.
SiteExportOutcome exportSiteEstimate(db::Database& db, const PlanReportScope& scope,
                                     const SiteExportPlace& place);

// The builders of this family: the export, which leaves no workbook to print.
std::vector<PlanReportDefinition> siteExportReports();

}  // namespace vorn::budget
