#pragma once

// Two commands of the operation panel: the copy of the current operation as a new one, and
// the material lines of the operation being edited ("мат. учет"), whose window reads the
// document and the operation from oDocument and the mode, and after which the operation's
// amount follows its lines.

#include "documents/editor_print.h"
#include "documents/form_enteroper.h"

#include <QString>

#include <functional>
#include <vector>

namespace vorn::shell {
class Session;
class cls_Document;
}  // namespace vorn::shell

namespace vorn::documents {

// m_what_run_of_dvimat: 2 receipt at the debit side, 3 issue from the credit side, 4 a move
// (each line received and issued), 0 none of them.
int dvimatMode(const QString& schd, const QString& schk);
// The amount the operation takes from its lines after the material window; nothing when it
// keeps its own (a move within one account, or no lines).
std::optional<Money> amountFromLines(const QString& schd, const QString& schk,
                                     const std::vector<MaterialLine>& lines);

class OperationCopy {
public:
    OperationCopy(shell::Session& session, form_enteroper& form) : session_(session), form_(form) {}

    // cmdProvCopy: the current operation opened as a new one; its material lines stay with
    // it. False, after the message, when the list is empty.
    bool cmdProvCopy();

    // cmdProvMat: oDocument filled from the header and the panel, the mode, the material
    // window (given) on every line of the document, the lines it saved put back into
    // tmpEditMat, then the amount, also after a close without saving. False when the lines
    // could not be put back (the handler has been told).
    bool cmdProvMat(shell::cls_Document& oDocument, const MaterialWindow& form_dvimat);
    // The key of the operation's lines: 0 while it is a new one.
    std::int64_t materialKey() const;
    void fillDocument(shell::cls_Document& oDocument) const;

private:
    shell::Session& session_;
    form_enteroper& form_;
};

}  // namespace vorn::documents
