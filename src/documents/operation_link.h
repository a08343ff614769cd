#pragma once

// The link of an operation to an operation of a basis document: the document kinds name the
// kinds whose documents may serve as basis of theirs; the command lists those kinds'
// operations of the working year through the drill-down, copies the chosen one's codes and
// amount into the open fields of the panel and remembers its key as the operation's link.
// Nothing is written: the link reaches the database with the operation and the document.

#include "documents/panel_setters.h"
#include "ui/controls/record_lookup.h"

#include <QString>
#include <QStringList>

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

class OperationLink {
public:
    OperationLink(shell::Session& session, form_enteroper& form, controls::RecordLookup& window)
        : session_(session), form_(form), window_(window), set_(session, form) {}

    // dopkod, dopkod2, dopkod3 of the kind that are not empty.
    QStringList linkedKinds(const QString& koddok);
    static QString noLinkMessage(const QString& koddok);
    // The operations of the organisation's documents of those kinds in the working year, as
    // the drill-down's first column set reads them, keyed by the operation's id.
    controls::BookCondition listQuery(const QStringList& kinds) const;
    // The drill-down's window as the command opens it.
    controls::RecordLookupRequest listRequest(const QStringList& kinds, int top, int left) const;

    // cmdLinkToDok: false when nothing was copied.
    bool cmdLinkToDok(int top = 0, int left = 0);
    // Fills the panel from the operation with that id; false when it is gone.
    bool fill(std::int64_t id);
    ShortcutFocus focusAfter = ShortcutFocus::None;

    // A double click on either label of the contract: the document goes without one.
    static void clearContract(DocumentHeader& header) { header.c_dogovor = 0; }

private:
    // The receipts of an operation as the issue lines that a link to it copies.
    std::vector<MaterialLine> issuesOf(std::int64_t id);

    shell::Session& session_;
    form_enteroper& form_;
    controls::RecordLookup& window_;
    PanelSetters set_;
};

}  // namespace vorn::documents
