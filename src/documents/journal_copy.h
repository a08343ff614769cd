#pragma once

// The journal's copy command and the commands of its picture buttons: a copy of the current
// document made through the copy dialog and then opened in the editor, the export of the
// payment-order register, and the add and edit twins with the edit button's menu.

#include "documents/form_enterdoc_new.h"

#include <QPoint>

#include <cstdint>
#include <functional>

namespace vorn::shell {
class Session;
class cls_Document;
}  // namespace vorn::shell

namespace vorn::documents {

class JournalCopy {
public:
    JournalCopy(shell::Session& session, form_enterdoc_new& journal)
        : session_(session), journal_(journal) {}

    // The copy dialog on the prepared source (oDocument): m_tmp_copy_doc_newcounter, 0 when
    // it wrote nothing.
    std::function<std::int64_t(const shell::cls_Document& oDocument)> copyDialog;

    // What the dialog is given: the source's counter, kind, content and settlement account,
    // the working date and the number the copy rule proposes. False when there is no source.
    bool prepare(std::int64_t source, shell::cls_Document& oDocument);

    // The copy of the current document (0: none, nothing happens): after a copy the editor
    // opens on it. The counter to stand on after the reload, the source's; 0 when nothing was
    // copied.
    std::int64_t cmdCopy(std::int64_t current);

    // Where form_select_list opens: the journal's, the container's and the button's corners
    // added, less 390 down and 356 across.
    static QPoint selectListAt(QPoint journal, QPoint container, QPoint button);

private:
    shell::Session& session_;
    form_enterdoc_new& journal_;
};

}  // namespace vorn::documents
