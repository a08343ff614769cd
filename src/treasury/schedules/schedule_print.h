#pragma once

// The print of an expense schedule and of a register of schedules into the workbooks of their
// templates: the settings of the schedule print (which header values stay blank, how codes and
// sums are written), the tags, the three tables of lines and the cut of the sections of empty
// tables. The cut is made before the workbook is saved, so the saved file is the one shown.

#include "shell/excel/row_cuts.h"
#include "treasury/schedules/schedule_records.h"

#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
class OrgRequisites;
class CExportTableToExcel;
}  // namespace vorn::shell

namespace vorn::treasury {

// The settings panel of the schedule print, kept for all organisations under the names of its
// controls.
struct SchedulePrintSettings {
    static inline const QString kDashKey = QStringLiteral("AP_KBK");
    static inline const QString kPointKey = QStringLiteral("AP_KBK2");
    static inline const QString kArticleKey = QStringLiteral("AP_KBK_STAT");
    static inline const QString kSignKey = QStringLiteral("AP_SumRazdel");
    // The keys of "НЕ ВЫВОДИТЬ на печать:" with the tags each leaves blank; AP_Date blanks the
    // workbook's date instead.
    struct Blank {
        const char* key;
        std::vector<const char*> tags;
    };
    static const std::vector<Blank>& blanks();
    static inline const QString kDateKey = QStringLiteral("AP_Date");

    bool dashes = false;    // 000-0000-0000000-000-000
    bool points = false;    // 000.0000.0000000.000.000; never both with dashes
    bool article = false;   // the whole stored code, else its first 20 characters
    int sign = 1;           // 1 ",", 2 ".", 3 "-"
    QSet<QString> blanked;  // keys of the fields left blank

    QString separator() const;
    QString decimalSign() const;
    bool blank(const QString& key) const { return blanked.contains(key); }

    static SchedulePrintSettings load(shell::Session& session);
    bool store(shell::Session& session) const;
    // Switching one separator on switches the other off.
    void setDashes(bool on);
    void setPoints(bool on);
};

// The ranges cut out of a filled sheet for the numbers of enabled lines of the three kinds:
// of sheet 1 of the schedule print, or of a schedule sheet of the register print. Counted in
// the sheet as filled (each table grown by its lines beyond the third), for cutRows.
std::vector<shell::RowCut> scheduleCuts(const std::array<int, 3>& lines, bool registerSheet);

// A line's code as the schedule print writes it: laid out as a code of type "10" with the
// separator of the settings, from the whole code or its first 20 characters, and the target
// code after the separator when the line has one.
QString printedScheduleCode(shell::OrgRequisites& requisites, const QString& kbk,
                            const QString& target, const SchedulePrintSettings& settings);

// Where the templates are read and the workbooks written; empty: the program's folders.
struct SchedulePrintFolders {
    QString templates;
    QString output;
};
// The templates of the program folder and the engine's own output folder, unless a caller
// names others.
void setFolders(shell::CExportTableToExcel& excel, const SchedulePrintFolders& folders);

// The template of a variant of the schedule print: "1" the schedule, any other the schedule on
// one page.
QString scheduleTemplate(const QString& variant);
inline const QString kRegisterTemplate = QStringLiteral("AP_Реестр расходных расписаний.xlsx");
inline const QString kVariantKey = QStringLiteral("AP_Д_ПечФорма");

// The variant list of the schedule print: the rows, the one to stand on and the choice.
// Nothing when the list was cancelled or the settings were chosen (`settingsChosen` then
// set); the chosen variant is remembered for the current organisation.
using ChooseVariant = std::function<std::optional<QString>(const std::vector<QStringList>& rows,
                                                           const QString& current)>;
std::optional<QString> chooseScheduleVariant(shell::Session& session, const ChooseVariant& choose,
                                             bool* settingsChosen = nullptr);

// The schedule print: false when its lines could not be gathered for the workbook. A schedule
// that does not exist prints nothing, and a template the engine cannot open is told by the
// engine; neither is a failure of the print, so the editor closes as after one.
bool printSchedule(shell::Session& session, std::int64_t id, const QString& variant,
                   const SchedulePrintSettings& settings, bool cut,
                   const SchedulePrintFolders& folders = {});
// The register print, the register on sheet 1 and schedule k on sheet k + 1; the settings of
// the schedule print do not apply. False when nothing was printed.
bool printRegister(shell::Session& session, std::int64_t id, bool cut,
                   const SchedulePrintFolders& folders = {});

}  // namespace vorn::treasury
