#pragma once

// form_booksb_new, the window of the budget books: its plain half. The book and view lists,
// the two stored column options, the computation into the window's cursor, the eight column
// sets of the grid, the colours of its rows and the move of whole-month bounds after a change
// of the working date. The widget (form_booksb_new_ui.h) lays it out.

#include "ledger/book_drill.h"
#include "ledger/book_views.h"
#include "ledger/budget_book.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "ui/grids/grid_condition.h"
#include "ui/grids/grid_description.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
class Blokirovka;
class ErrorHandlerScope;
}  // namespace vorn::shell
namespace vorn::grids {
class GridFormState;
}

namespace vorn::ledger {

// Every column set hands the grid this many entries, so that the amounts keep their places.
inline constexpr int kBookColumnEntries = 17;

class form_booksb_new {
public:
    static constexpr const char* kCaption = " Книги Бюджетные";
    static constexpr const char* kTotalsOnlyTip = " показывать только итоговые строки ";
    static constexpr const char* kShowAllTip = " показывать все ";

    form_booksb_new(shell::Session& session, shell::Blokirovka& lock);
    ~form_booksb_new();
    form_booksb_new(const form_booksb_new&) = delete;
    form_booksb_new& operator=(const form_booksb_new&) = delete;

    // False, after CheckOpenYear's message, when the year's chart or correspondence is
    // missing. Otherwise the menu is locked, the period is the working month and the column
    // options are read from their settings.
    bool Init();
    // Drops the cursor, puts the error handler back and frees the menu.
    void Destroy();

    static const QStringList& views();

    // --- the choices as the window shows them ---------------------------------------------
    int bookRow = 0;  // 0-based row of budgetBooks()
    int view = 1;     // 1 to 5
    QDate from;
    QDate to;
    QStringList kinds;
    QStringList koran;
    bool dopKr() const { return dopKr_; }
    bool dopTs() const { return dopTs_; }
    // Stored at once, shown at the next computation.
    void setDopKr(bool on);
    void setDopTs(bool on);

    // --- the computation -----------------------------------------------------------------
    // "применить": the book of the chosen row into the cursor. False, after the computation's
    // message, when nothing was computed (the last result stays).
    bool lblSelect();
    bool computed() const { return result_.has_value(); }
    const BookResult* result() const { return result_ ? &*result_ : nullptr; }
    const std::vector<BookLine>& lines() const { return lines_; }
    const QString& cursorName() const { return cursorName_; }
    // What the last computation used, whatever the controls show now.
    int save_kodvar() const { return result_ ? result_->layout : 0; }
    bool save_fl_dop_kr() const { return result_ && result_->dopKr; }
    bool save_fl_dop_ts() const { return result_ && result_->dopTs; }

    // The 17 entries of column set 1 to 8.
    static grids::GridDescription columnSet(int set, bool dopKr, bool dopTs);
    // The grid's source, key, colours and bold type; the columns of the last computation.
    void describe(grids::GridFormState& grid) const;
    // Only the group and total rows.
    static grids::GridCondition totalsFilter();

    // --- the drill-down and the print ------------------------------------------------------
    const BookLine* line(int c_tab) const;
    // The postings behind the amount of line c_tab in grid column `column` (the mark column
    // counted as 1), by the last computation; nothing where no postings stand behind it.
    std::optional<BookDrill> drillDown(int c_tab, int column) const;
    // The first line of the cursor that a drill-down's `refind` finds (after the book was
    // computed again), to stand on.
    std::optional<int> refind(const grids::GridCondition& condition) const;
    // The rows of the grid's cursor under its filter and in its order, into the template of the
    // computed layout; nothing before the first computation.
    shell::ExcelResult cmdPrint(const QString& gridCursor, const grids::GridCondition& filter,
                                const QString& order);

    // prog_orgrefresh: whole-month bounds move to the working month; nothing is recomputed.
    void orgrefresh();

private:
    bool writeCursor();

    shell::Session& s_;
    shell::Blokirovka& lock_;
    bool open_ = false;
    bool dopKr_ = false;
    bool dopTs_ = false;
    QString cursorName_;
    std::optional<BookResult> result_;
    std::vector<BookLine> lines_;
    QString organfull_;  // the organisation of the last computation, as its print names it
    QString glavfio_;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
};

}  // namespace vorn::ledger
