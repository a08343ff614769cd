#pragma once

// What the three statements of operations share: the choice of the window (period,
// organisations, budget kinds, correspondent analytics), its conditions over the postings and
// the stored balances with every code bound, and the account scope of an entered code.

#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::ledger {

struct StatementChoice {
    QDate from;  // invalid: no lower bound
    QDate to;    // invalid: nothing is on or before it
    std::vector<int> organisations;
    QStringList kinds;  // the budget kinds
    QStringList koran;  // empty: no condition on the correspondent analytics
};

// The organisations, budget kinds and correspondent analytics of the choice over the postings
// (operab "o", the organisation its document's as the posting holds it, which the account
// indexes give), over the postings through their documents (documents "d", for a statement
// that reads the documents of a period first) or over the stored balances (ostatb "b").
db::SqlCondition postingChoice(const StatementChoice& choice);
db::SqlCondition documentChoice(const StatementChoice& choice);
db::SqlCondition balanceChoice(const StatementChoice& choice);

// The period of the choice over the postings' own copy of their documents' date.
db::SqlCondition postingPeriod(const StatementChoice& choice);
// The organisations and the period of the choice over the journal's rows of documents
// (documents_journal "j"): the documents of every posting the two above take.
db::SqlCondition journalRange(const StatementChoice& choice);

// An empty list of organisations or budget kinds would select nothing at all: the message that
// says which one, rather than a statement that looks as if nothing was posted.
std::optional<QString> emptyListMessage(const StatementChoice& choice);

// The codes an entered account code stands for: a synthetic summary code (201 00 000) its
// synthetic account, a group summary code (201 11 000) its group, any other code itself.
class AccountScope {
public:
    explicit AccountScope(const QString& entered);

    const QString& code() const { return code_; }  // ten characters
    int prefix() const { return prefix_; }         // 3, 6, or 0 for the code itself
    bool contains(const QString& sch) const;
    // The same test on a column, every character of the code bound (a "%" the mask lets in is a
    // "%"), in the form an index on the column serves.
    db::SqlCondition condition(const QString& column) const;
    // A posting (operab "o") whose debit or credit account is in the scope, or both.
    db::SqlCondition touchedBy() const;
    // The same postings in two parts, each served by one side's index: those whose debit
    // account is in the scope, and those whose credit account is while their debit one is not.
    std::vector<db::SqlCondition> sides() const;

private:
    QString code_;
    QString exact_;  // the code without its trailing blanks
    int prefix_ = 0;
};

}  // namespace vorn::ledger
