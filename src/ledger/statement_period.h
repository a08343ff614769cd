#pragma once

// The statement of operations for a period: every posting of the chosen organisations whose
// document is dated within the period, one row each, in the order of date, kind, number,
// accounts and codes.

#include "ledger/statement_filter.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vorn::ledger {

struct PeriodStatementRow {
    QDate datdok;
    QString viddok;  // empty when the document's kind is missing from viddokb
    QString numdok;
    QString vidb;
    QString schd;
    QString schk;
    Money sumop;
    QString podrazd;
    QString razdel;
    QString stat;
    QString cstat;
    QString vrash;
    QString soder;
};

// "Ведомость операций за период с  01.03.2024  по  31.03.2024"; an empty date as fifty blanks.
QString periodStatementTitle(const QDate& from, const QDate& to);

// Nothing when the statement failed.
std::optional<std::vector<PeriodStatementRow>> periodStatement(db::Database& db,
                                                               const StatementChoice& choice);

// The statement it reads, as it binds it.
db::SqlCondition periodStatementQuery(const StatementChoice& choice);

// The postings of documents "d" and operab "o" under a condition, in the order of date, kind,
// number, accounts, subdivision, section, article, target article and expenditure kind; equal
// postings in the order they were written. What the statements that list postings share. The
// period statement reads the documents of the period first, then their postings. A statement
// of an account reads its postings first, from the account indexes that hold every column it
// lists (its condition is over operab "o" alone), then their documents, each once and in the
// order of their keys; a posting without its document is not listed.
enum class ListingReads { Documents, Postings };
std::optional<std::vector<PeriodStatementRow>> listPostings(
    db::Database& db, const db::SqlCondition& where, ListingReads reads = ListingReads::Documents);
// The same rows handed to `each` in their order, each one the caller's to keep (to move
// from), once `count` has been told how many there are; false when a statement failed.
bool listPostings(db::Database& db, const db::SqlCondition& where, ListingReads reads,
                  const std::function<void(std::size_t)>& count,
                  const std::function<void(PeriodStatementRow&)>& each);
// The same as a listing that reads its postings first, over the postings of several conditions
// over operab "o" alone, each read through its own index, no posting under two of them (an
// account's debit side, and its credit side less the debit side's). `range`, when given, is a
// condition over the journal's rows of documents (documents_journal "j") that holds the
// documents of the postings: when they are most of its rows, they are read from there.
bool listPostings(db::Database& db, const std::vector<db::SqlCondition>& parts,
                  const db::SqlCondition& range, const std::function<void(std::size_t)>& count,
                  const std::function<void(PeriodStatementRow&)>& each);
// The statements a listing runs, as it binds them: the one over documents and postings, or the
// postings (of each part) and then their documents.
std::vector<db::SqlCondition> postingListQueries(const db::SqlCondition& where,
                                                 ListingReads reads = ListingReads::Documents);
// With a range, also the count of its documents and the statement that reads them.
std::vector<db::SqlCondition> postingListQueries(const std::vector<db::SqlCondition>& parts,
                                                 const db::SqlCondition& range = {});

// The short names of document kinds (viddokb.viddok), each read once; empty for a kind the
// book lacks.
class DocumentKindNames {
public:
    explicit DocumentKindNames(db::Database& db) : db_(db) {}
    QString operator()(const QString& koddok);

private:
    db::Database& db_;
    std::map<QString, QString> names_;
};

// odate.DateToStr in its default layout: "dd.MM.yyyy", fifty blanks for an empty date.
QString statementDate(const QDate& date);

}  // namespace vorn::ledger
