#pragma once

// The print of a cash expense request into the workbook of one of its five layouts: the print
// options kept for all organisations under the names of their boxes, the choice of the layout,
// the values of the template's tags and the lines of its table as a computation, and the cut
// of the rows left empty, made before the workbook is saved so that the saved file is the one
// shown.

#include "platform/db/fixed.h"
#include "shell/excel/row_cuts.h"
#include "treasury/schedules/schedule_print.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vorn::shell {
class Session;
class cls_Org;
}  // namespace vorn::shell

namespace vorn::treasury {

class form_print_24_zr;

struct RequestPrintOptions {
    // The check boxes of the panel: key (also the box's name), caption, default.
    struct Box {
        const char* key;
        const char* caption;
        bool byDefault;
        bool RequestPrintOptions::*value;
    };
    static const std::vector<Box>& boxes();
    static inline const QString kSignKey = QStringLiteral("ZR_SumRazdel");
    static inline const QString kZeroKey = QStringLiteral("ZR_SumNull");

    bool ZR_KBK = false;
    bool ZR_Table_Del = true;
    bool ZR_4_Raz_Full = true;
    QString ZR_SumRazdel = QStringLiteral("1");  // 1 ",", 2 ".", 3 "-"
    QString ZR_SumNull = QStringLiteral("1");    // 1 "0,00", 2 "0", 3 nothing
    bool ZR_Copy_Purpose = true;
    bool ZR_Copy_Purpose_Not_KBK = false;
    bool ZR_Ruk_Dol = true;
    bool ZR_Ruk_FIO = true;
    bool ZR_Buch_Dol = true;
    bool ZR_Buch_FIO = false;
    bool ZR_Summ_Null = true;
    bool ZR_KOD_IST_1 = false;
    bool ZR_Pl_Kod_SR = false;
    bool ZR_Not_Kod_C = false;
    bool ZR_Not_Kod_C_5 = false;
    bool ZR_Not_Kod_C5 = false;
    bool ZR_Not_Kod_C6 = false;
    bool Check2 = false;

    // The sign between rubles and kopecks; any stored value but 2 and 3 gives the comma.
    QString decimalSign() const;
    // What a zero sum prints as.
    QString zeroText() const;

    static RequestPrintOptions load(shell::cls_Org& oorg);
    void store(shell::cls_Org& oorg) const;
};

// The layouts of the print: "1" to "4" a template each, "5" the print options.
inline const QString kRequestFormKey = QStringLiteral("ZR_ПечФорма");
inline const QString kRequestSettingsEntry = QStringLiteral("5");
const std::vector<QStringList>& requestFormEntries();

// The template of a layout: the two-page layout takes the one without section 2 when
// sections 2 and 4 are cut and the header names no basis document.
struct RequestTemplate {
    int number = 0;  // 1 to 5, as the cut table counts them
    QString file;
};
std::optional<RequestTemplate> requestTemplate(const QString& entry, bool tableDel,
                                               bool headerBasisEmpty);

// The rows cut out of the first sheet for: the template, whether section 2 and section 4
// stand empty, the count of basis documents (at least 1) and of lines. Counted as the
// template stands, for cutRows.
std::vector<shell::RowCut> requestCuts(int templateNumber, bool tableDel, bool section2Empty,
                                       bool section4Empty, int basisCount, int lines);

// What the editor holds at the moment of printing, beyond the stored request.
struct RequestPrintInput {
    std::int64_t request = -1;
    QString number;
    QDate date;
    QString account;  // the payer account, trimmed
    std::int64_t documentKey = -1;
    bool tmpMode = false;  // the lines come from the document editor's working postings
    QString ownPurpose;    // the user's own part of the purpose
    QString sourceShown;   // the entry shown in "Источник средств:"
    Money sum;             // "Сумма (руб.):"
    Money vat;             // "Сумма НДС:"

    static RequestPrintInput fromEditor(const form_print_24_zr& form, const QString& sourceShown);
};

// The filled form before it goes into the workbook.
struct RequestPrintForm {
    RequestTemplate layout;
    std::vector<std::pair<QString, QString>> tags;
    // The table of section 5: row number, source of funds, payer code, -, recipient code, -,
    // amount, amount, purpose, -, note.
    std::vector<QStringList> lines;
    int basisCount = 1;
    bool section2Empty = false;
    bool section4Empty = false;
    std::vector<shell::RowCut> cuts;

    QString tag(const QString& name) const;
};

// The computation of the print of a request in a layout; nothing when the request is gone or
// the entry names no template.
std::optional<RequestPrintForm> computeRequestPrint(shell::Session& session,
                                                    const RequestPrintInput& input,
                                                    const QString& entry,
                                                    const RequestPrintOptions& options);

// The list of the layouts shown over the editor: its rows and the entry to stand on; the
// chosen code, nothing on cancel.
using ChooseRequestForm = std::function<std::optional<QString>(const std::vector<QStringList>& rows,
                                                               const QString& current)>;

// What the choice of the layout came to.
enum class RequestPrintResult {
    Cancelled,  // the list was left: the editor closes
    Settings,   // the options were asked for: the editor stays and shows them
    Printed,
    Failed  // the lines could not be gathered; the engine told of anything else
};

// The print as the button runs it: the list, the remembered layout (never the options entry),
// the form filled, cut and shown.
RequestPrintResult printRequest(shell::Session& session, const RequestPrintInput& input,
                                const RequestPrintOptions& options, const ChooseRequestForm& choose,
                                const SchedulePrintFolders& folders = {});
// One layout filled into its workbook, cut and shown.
bool printRequestForm(shell::Session& session, const RequestPrintForm& form,
                      const SchedulePrintFolders& folders = {});

}  // namespace vorn::treasury
