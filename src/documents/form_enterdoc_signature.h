#pragma once

// form_enterdoc_signature: a new document made as a copy of one document of the journal, on
// a date, number, content and (for a document of one operation) amount that the user may
// change. The document row, its operations with their extra codes, material lines and cash
// request lines, and the print-form rows of its kind are copied in one transaction; the
// dialog computes no number, it only tests the one it is given or that the user types.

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

class form_enterdoc_signature {
public:
    static constexpr const char* kHeading = "Копирование Документа";
    static constexpr const char* kSeveralNote =
        "в копируемом документе разнесено несколько проводок, если нужно изменить суммы - "
        "нажмите редактирование созданного документа и поменяйте необходимые суммы.";

    explicit form_enterdoc_signature(shell::Session& session);

    // The source as the journal's copy command prepared it, read once: its counter, the
    // proposed date and number, its kind, content and settlement account.
    void Init(const shell::cls_Document& oDocument);

    // --- the controls -------------------------------------------------------------------
    QString txtVidDok;    // the kind's designation, empty when the kind has no row
    QString txtImVidDok;  // its name
    QDate txtDatDok;
    QString txtNumDok;
    QString txtSoder;
    Money txtSumop;
    bool txtSumopEnabled = false;  // the source has exactly one operation
    QString txtImSumop;            // the note beside a disabled amount

    // "Создать Копию  ->": true when the copy was written (the dialog closes); false after a
    // refusal or a failed write, with the dialog's values kept and nothing written.
    bool cmdNext();
    // Where the focus goes after a refusal.
    bool focusNumber = false;

    // The new document's counter after a successful copy; nothing otherwise.
    std::optional<std::int64_t> m_tmp_copy_doc_newcounter;

    // Runs inside the transaction after every statement and before the commit; false fails
    // the copy. Tests hold or break a copy there.
    std::function<bool()> beforeCommit;

private:
    bool numberTaken(const QString& number);
    // The writes of the copy, inside the transaction; the new counter, or nothing after the
    // first statement that failed.
    std::optional<std::int64_t> writeCopy(const QString& number);
    bool copyOperations(std::int64_t counter);
    bool copyPrintRows(std::int64_t counter, const QString& number);
    bool copyRequest(std::int64_t counter);

    shell::Session& session_;
    std::int64_t source_ = 0;
    QString koddok_;
    QString rsch_;
    int operations_ = 0;
    // The request lines this copy made: they belong to the copied request, once it exists.
    std::vector<std::int64_t> newRequestLines_;
};

}  // namespace vorn::documents
