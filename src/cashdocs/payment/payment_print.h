#pragma once

// The payment order on paper: the values the window shows put into the forms the bank takes
// (payment order, collection order, payment request), the notice 0504805 made from the
// document's stored postings, and the menu that chooses among them. What each form prints is
// computed as values first, so that it is known without a workbook.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "ui/grids/form_select_any_arr.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::cashdocs {

class form_viddok_platpor;

// The print values under the names the layout reads them by (m_PlatPor_ndp ...).
using PrintValues = std::map<QString, QString>;

// The 20 digits of field 104 at their places in the box's mask "999 9 99 99999 99 9999 999";
// a box typed in part gives what stands at those places.
QString n104Digits(const QString& box);
// The term as typed, or nothing when the box holds only the mask's points.
QString termText(const QString& box);
// Every print value of the window as it is now, saved or not.
PrintValues printValues(const form_viddok_platpor& form);

// The name the layout printer goes by in the menu.
inline const QString kLayoutPrinterName = QStringLiteral("просмотр, печать и PDF");
// The six rows of the menu, codes "1" to "6", captions after three blanks.
grids::SelectArray paymentPrintMenu();
grids::form_select_any_arr printMenuDialog(std::optional<QPoint> button = std::nullopt);

// A form of the bank of entries 2 to 5: its template and the output name's beginning.
struct BankForm {
    QString templateFile;  // with ".xlt", as the engine takes it
    QString outputPrefix;  // followed by the order's number and ".xls"
};
std::optional<BankForm> bankForm(int entry);
// Slots 1 to 32 of a bank form; `treasury` is the payer's Treasury office to print the payer
// under (entry 3), empty to print the payer alone.
std::map<int, QString> bankFormSlots(const PrintValues& values, const QString& treasury = {});

// The notice 0504805 of a saved document.
struct NoticeContent {
    std::map<int, QString> texts;
    QDate datdok;
    // tmpTable: 21 columns and the row kind (formatline), in the order they are written.
    std::vector<db::Args> rows;
};
// Nothing for an unsaved document or one without a posting that the notice takes.
std::optional<NoticeContent> noticeContent(shell::Session& session, std::int64_t counter);

// The print button of the window: the menu, then the chosen form.
class PlatporPrint {
public:
    // The menu's dialog, modal: the chosen code, nothing when it was cancelled.
    using Chooser = std::function<std::optional<QString>(grids::form_select_any_arr&)>;
    // Entry 1: the layout previewed over the values, with the printer's choice and PDF.
    using LayoutPrinter = std::function<void(const PrintValues&)>;

    PlatporPrint(shell::Session& session, Chooser choose, LayoutPrinter layout)
        : session_(session), choose_(std::move(choose)), layout_(std::move(layout)) {}

    // The saved workbook, empty when nothing was written.
    QString cmdPrint(const form_viddok_platpor& form, std::optional<QPoint> button = {});
    QString printBankForm(int entry, const PrintValues& values, std::int64_t payerKey);
    QString printNotice(std::int64_t counter);

private:
    shell::Session& session_;
    Chooser choose_;
    LayoutPrinter layout_;
};

}  // namespace vorn::cashdocs
