#pragma once

// form_work_on_error: the list of suspicious postings. It runs the checks of a year's postings
// and reference books (PostingChecks) for the current organisation and working year, shows a
// row for each check that found anything, and opens the listing of what a check found: the
// offending postings, through the drill-down, or the duplicated rows of the two reference
// checks. It only reads. The listing windows belong to the controls and grids above the shell,
// so the form is given them as callables.

#include "platform/db/value.h"
#include "shell/services/xvalue.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {

class Session;

// One row of tmp_table_on_error.
struct ErrorListRow {
    int counter = 0;
    QString warning;
    QString num_err;
    QString descript;
    // 0 postings, 1 duplicated correspondences, 2 duplicated accounts, 3 a notice (a check that
    // could not judge) with nothing to list
    int varview = 0;
};

// The drill-down over the postings a check found: its caption, the query of the rows (the
// flag fl_def, then the columns of the posting listing with analytics), and the anchor
// offsets within the form. It gives back what the drill-down left in save_value: the
// document's counter of the posting confirmed with OK, or 0.
struct PostingListingRequest {
    QString caption;
    QString sql;
    db::Args args;
    int top = 0;
    int left = 0;
};
using PostingListing = std::function<XValue(const PostingListingRequest&)>;

// The record reference window over the duplicated rows of a reference check, opened at the
// pointer; it returns nothing.
struct ReferenceColumn {
    QString field;
    QString header;
    int width = 0;
    friend bool operator==(const ReferenceColumn&, const ReferenceColumn&) = default;
};
struct ReferenceListingRequest {
    QString caption;
    std::vector<ReferenceColumn> columns;
    QString keyField;
    QString sql;
    db::Args args;
};
using ReferenceListing = std::function<void(const ReferenceListingRequest&)>;

class form_work_on_error {
public:
    static inline const QString kCaption = QStringLiteral(" Работа над Ошибками");
    static inline const QString kList = QStringLiteral("tmp_table_on_error");
    static inline const QString kNotice = QStringLiteral(" предупреждение !");
    static constexpr int kNothingToList = 3;

    form_work_on_error(Session& session, PostingListing postings, ReferenceListing references);
    ~form_work_on_error();
    form_work_on_error(const form_work_on_error&) = delete;
    form_work_on_error& operator=(const form_work_on_error&) = delete;

    // Opening: the list made empty, the checks run, the first row current.
    void Init();
    // Every way of closing ends here; also run by the destructor.
    void Destroy();

    // Runs every check of the working year and rebuilds the list.
    void grid_refresh();
    const std::vector<ErrorListRow>& rows() const { return rows_; }
    // The current row's number; nothing when no row is current.
    std::optional<int> current() const { return current_; }
    void setCurrent(std::optional<int> counter);
    // Bumped at each rebuild of the list, so that its grid reads it again.
    int generation() const { return generation_; }

    // The listing of the current row. activeColumnLeft is the left edge of the grid's active
    // column within the form: the posting listing opens there, 6 pixels from the top.
    void call_documents(int activeColumnLeft = 0);
    // Whether the grid's column (1 to 4) opens the listing on a double click, Enter or the
    // right button: the row number's column only moves in the grid.
    static bool columnOpensListing(int column) { return column >= 2 && column <= 4; }

    // The columns of the reference listings, by listing kind.
    static std::vector<ReferenceColumn> referenceColumns(int varview);

private:
    struct Rule {
        int check = 0;
        int varview = 0;
        QString title;
    };
    // The rows a check selects, written into a cursor of their own for the listing window.
    std::optional<QString> materialise(int check);

    Session& session_;
    PostingListing postings_;
    ReferenceListing references_;
    bool initialised_ = false;
    bool destroyed_ = false;
    std::vector<ErrorListRow> rows_;
    std::vector<Rule> save_array_;  // under the row's number - 1
    std::optional<int> current_;
    int generation_ = 0;
    QStringList listings_;  // the cursors of the listings opened, dropped at closing
};

}  // namespace vorn::shell
