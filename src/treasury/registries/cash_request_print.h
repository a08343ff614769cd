#pragma once

// The print of a cash-withdrawal request from its registry into one of four workbooks of the
// Treasury's form of the request for cash: the choice of the form (remembered per
// organisation), the texts and tags of the header, the cheque table and the table of budget
// lines as a computation, and the rows removed from the filled sheets (the reserved table rows
// left empty, the signature lines the settings drop), removed before the workbook is saved so
// that the saved file is the one shown.

#include "platform/db/value.h"
#include "shell/excel/row_cuts.h"
#include "treasury/registries/cash_print_settings.h"
#include "treasury/schedules/schedule_print.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

// The last form printed, stored as its form code "7" to "10".
inline const QString kCashFormKey = QStringLiteral("ЗФ_ПечФорма");
// The choice: code, title, form code, template (empty for the settings entry).
struct CashFormEntry {
    QString code;
    QString title;
    int form = 0;
    QString file;
};
const std::vector<CashFormEntry>& cashFormEntries();
// The entry of a form code 7 to 10; nullptr for any other.
const CashFormEntry* cashFormOf(int form);
inline constexpr int kCashSettingsForm = 11;

// The cells of one row of the cheque table and of the table of budget lines.
inline constexpr int kChequeCells = 137;
int budgetCells(int form);  // 145 for form 8, 137 for the others

// The rows removed from each sheet, counted in the sheet as the engine filled it (cutRows):
// the reserved rows a table of fewer than three rows left empty, and the three rows of each
// signature line the settings drop.
std::map<int, std::vector<shell::RowCut>> cashRequestCuts(int form, int chequeRows,
                                                          int budgetRows, bool dropHead,
                                                          bool dropChief);

struct CashRequestForm {
    int form = 0;
    QString file;
    QDate date;                   // the request's date: the engine's date tags and file name
    std::array<QString, 27> texts;  // slots 1 to 26; [0] unused
    std::vector<std::pair<QString, QString>> tags;
    std::vector<db::Args> cheques;  // kChequeCells values each
    std::vector<db::Args> lines;    // budgetCells(form) values each
    std::map<int, std::vector<shell::RowCut>> cuts;

    QString tag(const QString& name) const;
    // A cell of a table row counted from 1, as text; the cheque's dates as dd.mm.yyyy.
    static QString cell(const db::Args& row, int n);
};

// The form filled for the request `id`; nothing when the request is gone or `form` is not 7 to
// 10.
std::optional<CashRequestForm> computeCashRequest(shell::Session& session, std::int64_t id,
                                                  int form, const CashPrintSettings& settings);
// One form written into its workbook, its rows removed, saved and shown. False when it was not
// shown (the engine has told why).
bool printCashRequestForm(shell::Session& session, const CashRequestForm& form,
                          const SchedulePrintFolders& folders = {});

// The choice of the form: the rows (code, title) and the code given to stand on; the chosen
// code, nothing when cancelled.
using ChooseCashForm = std::function<std::optional<QString>(const std::vector<QStringList>& rows,
                                                            const QString& current)>;

enum class CashPrintResult { Cancelled, Settings, Printed, Gone, Failed };

// The print as the button runs it: the choice, the settings entry, the remembered form and the
// workbook.
CashPrintResult printCashRequest(shell::Session& session, std::int64_t id,
                                 const CashPrintSettings& settings, const ChooseCashForm& choose,
                                 const SchedulePrintFolders& folders = {});

}  // namespace vorn::treasury
