#pragma once

// The editor's shortcuts (second entries, templates, the link to a basis document) fill the
// operation panel as if the user had typed each value: through the same validations and pair
// rules that the panel's own boxes run. These are those setters, working on the form's panel
// without a window; the window shows the panel again afterwards.

#include "documents/form_enteroper.h"

#include <QString>

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

// Where a shortcut leaves the focus: the window turns it into a box.
enum class ShortcutFocus { None, Kind, Debit, Sum, DebitAnalytic, CreditAnalytic };

class PanelSetters {
public:
    PanelSetters(shell::Session& session, form_enteroper& form) : session_(session), form_(form) {}

    // An account as the account box takes it: the analytic kind of its side (the item is
    // emptied when the kind changes, all three when the chart lacks the account) and the
    // variant of its extra code (emptied when the variant changes). Both accounts set, the
    // pair rules run once.
    void setAccount(bool debit, const QString& account);
    void setAccounts(const QString& schd, const QString& schk);

    // What the pair rules left open, as the boxes are enabled after the accounts.
    bool expenseOpen() const;
    bool incomeSectionOpen() const;
    // The transfer expense kind is shown in place of analytic article 2.
    bool transferShown();
    bool analyticOpen(bool debit) const;
    bool extraOpen(bool debit) const;
    QString extraVariant(bool debit) const;

    // The budget kind validated; false after its message.
    bool setVidb(const QString& vidb);
    // The article and its administrator; an empty administrator takes the organisation's
    // default for the operation's budget kind.
    void setArticle(const QString& stat, const QString& statadm, bool admDefault = true);
    void setSubdivision(const QString& podrazd);
    void setCorrespondent(int which, const QString& kod);
    void setPurpose(const QString& statdop);
    void setIncomeSection(const QString& statan3);
    // An extra code as its picker takes it: administrator and code apart.
    void setExtra(bool debit, const QString& adm, const QString& code);

private:
    shell::Session& session_;
    form_enteroper& form_;
};

// An extra code as the working list keeps it: administrator, a blank, the code; empty when
// both are.
QString joinExtraCode(const QString& adm, const QString& code);

}  // namespace vorn::documents
