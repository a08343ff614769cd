#pragma once

#include "platform/db/database.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorn::shell {

class cls_Error;

// What the list of suspicious postings shows for one check.
struct PostingCheck {
    int number = 0;       // its place in the order, 1 to 32
    int fromYear = 0;     // the first working year in which it runs; 0: every year
    QString warning;      // " ошибки !!!" or " предупреждение !"
    QString descript;     // the message
    QString title;        // the listing's caption, leading blank included
    int listingKind = 0;  // 0 postings, 1 duplicated correspondences, 2 duplicated accounts
    QString pairs;        // the table of allowed pairs it judges by (pril5, pril6); empty: none
};

// The fixed catalogue of checks of a year's postings and reference books, in their order.
// Each selects the rows that break one accounting rule, for the organisation and working
// year given; the checks only read, except the two result sets of the material checks,
// which are cursors of this connection and stay until dropMaterialSets.
class PostingChecks {
public:
    static const std::vector<PostingCheck>& catalogue();
    static const PostingCheck* find(int number);

    // The material result sets that checks 31 and 32 take their postings from.
    static inline const QString kSumDvimat = QStringLiteral("tmp_cur_sum_dvimat");
    static inline const QString kIsNullDvimat = QStringLiteral("tmp_cur_isnull_dvimat");

    // The statement of the duplicated correspondences (23) or accounts (24) of the year bound
    // as ?1: fl_def, id, num and the duplicated codes; empty for any other check. The Checks
    // report what is left after their removal by the same grouping.
    static QString duplicatesSql(int number);

    PostingChecks(db::Database& db, cls_Error& rules, int kodOrg, int year);

    // How the checks reach the postings of the scope; the rows are the same either way.
    // Automatic reads every posting when the scope holds most of the documents, and goes
    // through the scope's documents otherwise (a database of many years or organisations).
    enum class Walk { Automatic, Postings, Documents };
    void setWalk(Walk walk) { walk_ = walk; }
    // The walk taken; Automatic is decided at its first use.
    Walk walk();

    // True when the check runs in the working year.
    bool runs(int number) const;
    // The number of rows the check selects; nothing when it does not run this year or its
    // query failed (the handler has been told).
    std::optional<long long> count(int number);
    // The rows the check selects: the listing columns of a posting check, or fl_def, id, num
    // and the duplicated codes of checks 23 and 24. Nothing as for count.
    std::optional<db::Rows> rows(int number);

    // A check that judges postings by a table of allowed pairs has nothing to judge them by
    // while that table holds no pair of the working year: it then flags nothing (count 0, no
    // rows), and unjudged gives the number of postings it would have judged.
    bool pairsMissing(int number);
    std::optional<long long> unjudged(int number);

    void dropMaterialSets();

private:
    struct Selection;
    std::optional<Selection> selection(int number);
    std::optional<db::Rows> select(int number, bool listing, bool judged = true);
    bool buildMaterialSet(int number);
    QString scopeFrom() const;
    QString scopeWhere();
    db::Args scopeArgs() const;

    db::Database& db_;
    cls_Error& rules_;
    int kodOrg_;
    int year_;
    Walk walk_ = Walk::Automatic;
};

}  // namespace vorn::shell
