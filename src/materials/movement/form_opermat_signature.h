#pragma once

// form_opermat_signature: the header step of an internal move (kind "90") entered by hand,
// without its window. It shows the document held in oDocument, takes the group of material
// accounts, opens the material line editor in its internal-move mode and, when that saves,
// writes the document, its one operation and its lines through the write of documents.

#include "documents/editor_print.h"
#include "shell/services/cls_document.h"

#include <QDate>
#include <QString>

#include <functional>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

class form_opermat_signature {
public:
    static constexpr int kInternalMove = 5;
    static constexpr int kSaved = 88;

    // `editor` opens the line editor on the document, a mode and the lines; the lines it
    // saved, or nothing when it was closed without saving.
    form_opermat_signature(shell::Session& session, shell::cls_Document& oDocument,
                           documents::MaterialWindow editor);

    // The boxes.
    QDate date;
    QString number, content;
    QString vidb;     // the budget-kind chooser: empty while no single kind is chosen
    QString account;  // the group account, "NNN NN 000"
    // The kind's code and name from viddokb, read-only.
    const QString& kindCode() const { return kindCode_; }
    const QString& kindName() const { return kindName_; }
    // The account box is fixed when the document came with a debit account (the registry's
    // filter gave the group).
    bool accountFixed() const { return accountFixed_; }
    const QString& save_vidb() const { return save_vidb_; }

    enum class Focus { None, Account };
    Focus focus = Focus::None;

    // 5 while open; 88 once the lines are saved and the document written.
    int m_what_run_of_dvimat = kInternalMove;

    // "Далее   ->": the checks, the line editor, the write. True when the step closes (the
    // editor closed without saving, or the document was written); false when it stays open
    // after a message.
    bool cmdNext();
    bool closed() const { return closed_; }

    // Runs inside the write's transaction before the commit; false fails the write.
    std::function<bool()> beforeCommit;

private:
    bool write(const std::vector<documents::MaterialLine>& lines);

    shell::Session& s_;
    shell::cls_Document& doc_;
    documents::MaterialWindow editor_;
    QString kindCode_, kindName_, save_vidb_;
    QByteArray openedStamp_;  // of a stored move, taken when the step opens
    bool accountFixed_ = false;
    bool closed_ = false;
};

}  // namespace vorn::materials
