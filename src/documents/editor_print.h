#pragma once

// The print command of the document editor: the print window of the document's kind, with
// the document written first for the kinds whose windows work on a stored document. Printing
// from the editor is a workstation option. The windows belong to later subsystems; a window
// that is not given leaves its kinds without print.

#include "documents/form_enteroper.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
class cls_Document;
}  // namespace vorn::shell

namespace vorn::documents {

// What the cash and payment windows start from when their table holds no row for the
// document: the m_PlatPor_ values, handed as one value. The accounts and the payee stay unset
// for a document without operations.
struct PlatPor {
    QString m_PlatPor_ndp;
    QDate m_PlatPor_ddp;
    Money m_PlatPor_sumpl;
    std::optional<QString> m_PlatPor_schd;
    std::optional<QString> m_PlatPor_schk;
    std::optional<QString> m_PlatPor_give;
};

// The invoice window's totals when it stored the invoice: the sum of its lines and their VAT.
struct InvoiceTotals {
    Money m_store_sumop;
    Money m_store_sumnds;
};

// form_dvimat on the operation being edited (oDocument, the mode, every material line of the
// document): the lines after a save, nothing after a close without saving.
using MaterialWindow = std::function<std::optional<std::vector<MaterialLine>>(
    const shell::cls_Document& oDocument, int m_what_run_of_dvimat,
    const std::vector<MaterialLine>& lines)>;

struct PrintWindows {
    // form_viddok_sfak on a written document: its totals when it stored, nothing when it was
    // closed without storing or stored no lines.
    std::function<std::optional<InvoiceTotals>(std::int64_t counter)> form_viddok_sfak;
    std::function<void(std::int64_t counter)> form_viddok_avans;
    // form_print_24_zr on the working operations: G_Return, the stored request's key or -1.
    std::function<std::int64_t(std::int64_t counter, bool onWorkingList, const QString& number,
                               const QDate& date, const QString& rsch)>
        form_print_24_zr;
    // form_viddok_pko, form_viddok_rko, form_viddok_platpor by name, on the document's counter
    // (the key of its unsaved rows while it has never been written).
    std::function<void(const QString& form, std::int64_t counter, const PlatPor& values)> cash;
    // The material lines' window of "мат. учет" (subsystem 19).
    MaterialWindow form_dvimat;
};

class EditorPrint {
public:
    static constexpr const char* kSwitchedOff =
        "Печатные формы по данной кнопке вызываются при установке параметра \"Печать из "
        "операций\" в \"Настройках системы\".";

    EditorPrint(form_enteroper& form, shell::Session& session, PrintWindows windows)
        : form_(form), session_(session), windows_(std::move(windows)) {}

    // The click of cmdPrint.
    void cmdPrint();

    // The values for the cash and payment windows, from the working list.
    PlatPor platPor() const;
    // The print table of a cash or payment kind, empty for the others.
    static QString printTable(const QString& koddok);
    // The window of a cash or payment kind, empty for the others.
    static QString cashForm(const QString& koddok);

private:
    void invoice();
    void cash(const QString& kind);

    form_enteroper& form_;
    shell::Session& session_;
    PrintWindows windows_;
};

}  // namespace vorn::documents
