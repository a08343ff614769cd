#pragma once

// The document's own fields at the top of the editor (kind, dates, settlement account) and
// the budget kind beside them: what each accepts, the names it shows and the number that a
// new document is proposed. The widget hands each field's value here when the field is
// left and shows the labels and the number that come back.

#include "documents/numbering.h"
#include "ui/controls/record_lookup.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

class form_enteroper;

class HeaderFields {
public:
    HeaderFields(shell::Session& session, form_enteroper& form);

    // The names shown beside the fields.
    QString lblKodVid;   // the kind's designation
    QString lblKodNaim;  // the kind's name, or the refusal
    QString lblVidb;     // the budget kind's type and name
    QString prefix;      // the kind's prefix, trimmed, for the number

    // The kinds the user may choose; empty when every kind is open (login 1).
    QStringList userKinds();

    // The kind field left (or chosen, or shown for a stored document): false keeps the
    // focus in it after the message. May propose the number.
    bool validKind();
    // The account combo changed: a payment order numbered per account follows it.
    void rschChanged(const QString& rsch);

    // Either date field left: another month is asked about, another year refused. An
    // empty date is refused too, since neither the question nor the number can do without.
    bool validDate(const QDate& date);

    // The budget kind of the operation validated: false keeps the focus. `found` tells the
    // caller to set the article's administrator for the budget kind.
    struct VidbOutcome {
        bool accepted = true;
        bool found = false;
    };
    VidbOutcome validVidb(const QString& vidb);
    // A new operation starts with the default budget kind: its name is shown, and for cash
    // orders and advance reports numbered by budget kind it decides the number. The field's
    // own validation speaks when the kind is wrong; this stays silent.
    void newOperation(const QString& vidb);

    // The lookups of the kind and of the budget kind, anchored at top and left of the form:
    // the kinds the user may choose in code order, the budget kinds of the working year, each
    // standing on the code typed. The key chosen is the code.
    controls::RecordLookupRequest kindLookup(const QString& typed, int top, int left);
    controls::RecordLookupRequest vidbLookup(const QString& typed, int top, int left);

    DocumentNumbering& numbering() { return numbering_; }

private:
    bool perAccountKind() const;
    // The kind's type and name as the label shows them; nothing for a kind not of the year.
    std::optional<QString> kindLabel(const QString& vidb);

    shell::Session& session_;
    form_enteroper& form_;
    DocumentNumbering numbering_;
};

}  // namespace vorn::documents
