/*
 * Holds the state and actions of the budget book window apart from its widget. Init comes first:
 * it locks the menu, names the temporary cursor and sets the period, and Destroy undoes the lock,
 * the error handling and the cursor. lblSelect then computes a book from the public choices, keeps
 * the result and its lines in memory and writes the lines to the cursor for the grid. Columns,
 * drill-down and print work from that kept result, not from the current choices, so they agree
 * with the book that was computed.
 */
#include "ledger/form_booksb_new.h"

#include "ledger/book_print.h"
#include "ledger/period_balance.h"
#include "platform/paths.h"
#include "shell/services/cls_error.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "ui/grids/cls_grid_form.h"

#include <QDir>

#include <array>

namespace vorn::ledger {

namespace {

// Init reads these two settings and the setters write them, "1" for on. Under a changed name a
// stored choice would no longer be found.
const QString kDopKrKey = QStringLiteral("fl_dopkr_booksb");
const QString kDopTsKey = QStringLiteral("fl_dopts_booksb");

// One entry of a column set. A column shown only with an option is, without it, a hidden
// column over `placeholder`, so that every later entry keeps its position.
enum Flag : unsigned {
    Amount = 1,
    // Consulted only for Shown::Always entries; the others follow their option alone.
    Hidden = 2,
    Search = 4,
    Centre = 8,
    NoValueFilter = 16,
    NameWidth = 32,  // 240 beside the analytics columns, else 298
};
enum class Shown { Always, WithKr, WithTs };
// The tables fill this by position, so the order of the members is fixed. {"stat_str", "ЭКР", 28,
// Centre, "stat"} means field stat_str, caption ЭКР, width 28, centred, with stat as the field of
// the value filter.
struct Entry {
    const char* field;
    const char* caption = "";
    int width = 0;
    unsigned flags = 0;
    const char* valueField = "";
    Shown shown = Shown::Always;
    const char* placeholder = "";
};
using Set = std::array<Entry, kBookColumnEntries>;

constexpr Entry hidden(const char* field) {
    return {field, "", 0, Hidden};
}
constexpr Entry amount(const char* field, const char* caption, int width) {
    return {field, caption, width, Amount | NoValueFilter};
}
// In set 1 the second position shows koran with dopKr on and is a hidden column over gr1 with it
// off; either way "im" stays sixth.
constexpr Entry kr(const char* field, const char* caption, int width, const char* placeholder) {
    return {field, caption, width, 0, "", Shown::WithKr, placeholder};
}
constexpr Entry ts(const char* placeholder) {
    return {"meanstype", "ТипСредств", 80, 0, "", Shown::WithTs, placeholder};
}

constexpr Entry kDate{"datdok_str", "Дата", 50, NoValueFilter};
constexpr Entry kNumber{"numdok_str", "Номер", 40, Search, "numdok"};
constexpr Entry kContent{"soder_str", "Содержание", 300, Search, "soder"};

// Indexed by layout number less one. Write out all 17 entries of a set: an eighteenth does not
// compile, but a short set does, and the language fills it up with entries whose field is null. In
// the period sets entries 14 to 16 are sumdo, sumop and sumend; the sets with one amount hide 14
// and 15 and show sumop at 16. drillDown goes by column number, so a moved entry changes what a
// number means.
const std::array<Set, 8> kSets{{
    // 1: income and sources of financing for the period.
    {{{"kod", "Код", 146},
      kr("koran", "Кор.Ан. 1", 80, "gr1"),
      kr("koran2", "Кор.Ан. 2", 80, "gr1"),
      kr("koran3", "Кор.Ан. 3", 80, "gr1"),
      ts("gr1"),
      {"im", "Наименование", 342, NoValueFilter},
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      amount("sumplan", "план", 90),
      amount("sumdo", "на начало месяца", 90),
      amount("sumop", "за месяц", 90),
      amount("sumend", "на конец месяца", 90),
      hidden("sumop")}},
    // 2: income by documents.
    {{kDate,
      kNumber,
      kContent,
      {"kod", "Код", 146},
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("sumop"),
      hidden("sumop"),
      amount("sumop", "Сумма", 90),
      hidden("sumop")}},
    // 3: income by dates.
    {{kDate,
      {"kod", "Код", 146},
      {"im", "Наименование", 470, NoValueFilter},
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("gr1"),
      hidden("sumop"),
      hidden("sumop"),
      amount("sumop", "Сумма", 90),
      hidden("sumop")}},
    // 4: expenditure for the period, expanded.
    {{{"razdel_str", "ФКР", 32, 0, "razdel"},
      {"podrazd_str", "Подр-е", 66, 0, "podrazd"},
      {"stat_str", "ЭКР", 28, Centre, "stat"},
      {"cstat_str", "КЦСР", 64, Centre, "cstat"},
      {"vrash_str", "КВР", 28, Centre, "vrash"},
      kr("koran", "Кор.Ан. 1", 80, "stat"),
      kr("koran2", "Кор.Ан. 2", 80, "stat"),
      kr("koran3", "Кор.Ан. 3", 80, "stat"),
      kr("statan", "Ст.Ан.1", 40, "stat"),
      kr("statan2", "Ст.Ан.2", 40, "stat"),
      kr("statan3", "Ст.Ан.3", 40, "stat"),
      ts("gr1"),
      {"im", "Наименование экономической статьи", 0, NameWidth, "stat"},
      amount("sumdo", "на начало месяца", 84),
      amount("sumop", "за месяц", 84),
      amount("sumend", "на конец месяца", 84),
      hidden("sumop")}},
    // 5: expenditure for the period, collapsed.
    {{{"stat_str", "ЭКР", 28, 0, "stat"},
      {"razdel_str", "ФКР", 32, 0, "razdel"},
      {"podrazd_str", "Подр-е", 66, 0, "podrazd"},
      kr("koran", "Кор.Ан. 1", 80, "stat"),
      kr("koran2", "Кор.Ан. 2", 80, "stat"),
      kr("koran3", "Кор.Ан. 3", 80, "stat"),
      kr("statan", "Ст.Ан.1", 40, "stat"),
      kr("statan2", "Ст.Ан.2", 40, "stat"),
      kr("statan3", "Ст.Ан.3", 40, "stat"),
      ts("stat"),
      {"im", "Наименование подразделения", 0, NameWidth, "podrazd"},
      hidden("stat"),
      hidden("stat"),
      amount("sumdo", "на начало месяца", 84),
      amount("sumop", "за месяц", 84),
      amount("sumend", "на конец месяца", 84),
      hidden("sumop")}},
    // 6: expenditure by documents.
    {{kDate,
      kNumber,
      kContent,
      {"razdel", "ФКР", 32},
      {"podrazd", "Подр-е", 66, Centre},
      {"stat", "ЭКР", 28, Centre},
      {"cstat", "КЦСР", 64, Centre},
      {"vrash", "КВР", 28, Centre},
      hidden("stat"),
      hidden("stat"),
      hidden("stat"),
      hidden("stat"),
      hidden("stat"),
      hidden("sumop"),
      hidden("sumop"),
      amount("sumop", "Сумма", 90),
      hidden("sumop")}},
    // 7: expenditure by dates.
    {{kDate,
      {"razdel", "ФКР", 32},
      {"podrazd", "Подр-е", 66},
      {"stat", "ЭКР", 28, Centre},
      {"cstat", "КЦСР", 64, Centre},
      {"vrash", "КВР", 28, Centre},
      {"im", "Наименование экономической статьи", 305, 0, "stat"},
      hidden("stat"),
      hidden("stat"),
      hidden("stat"),
      hidden("stat"),
      hidden("stat"),
      hidden("stat"),
      hidden("sumop"),
      hidden("sumop"),
      amount("sumop", "Сумма", 90),
      hidden("sumop")}},
    // 8: expenditure for the period without subdivisions.
    {{{"razdel_str", "ФКР", 32, 0, "razdel"},
      {"cstat_str", "КЦСР", 64, Centre, "cstat"},
      {"vrash_str", "КВР", 28, Centre, "vrash"},
      {"stat_str", "ЭКР", 28, Centre, "stat"},
      kr("koran", "Кор.Ан. 1", 80, "stat"),
      kr("koran2", "Кор.Ан. 2", 80, "stat"),
      kr("koran3", "Кор.Ан. 3", 80, "stat"),
      kr("statan", "Ст.Ан.1", 40, "stat"),
      kr("statan2", "Ст.Ан.2", 40, "stat"),
      kr("statan3", "Ст.Ан.3", 40, "stat"),
      ts("gr1"),
      hidden("stat"),
      {"im", "Наименование экономической статьи", 0, NameWidth, "stat"},
      amount("sumdo", "на начало месяца", 84),
      amount("sumop", "за месяц", 84),
      amount("sumend", "на конец месяца", 84),
      hidden("sumop")}},
}};

grids::GridCondition isTwo(const char* field) {
    return grids::GridCondition::equal(QString::fromLatin1(field), 2);
}

}  // namespace

// Only references are kept, so the session and the lock must outlive the form; Destroy uses both,
// even from the destructor.
form_booksb_new::form_booksb_new(shell::Session& session, shell::Blokirovka& lock)
    : s_(session), lock_(lock) {}

form_booksb_new::~form_booksb_new() {
    Destroy();
}

// The position carries meaning: the window passes the index plus one as `view`, so " по
// документам" at index 2 is view 3. A reordered list would show one name and compute another.
const QStringList& form_booksb_new::views() {
    static const QStringList kViews{QStringLiteral(" за период (развернуто)"),
                                    QStringLiteral(" за период (свернуто)"),
                                    QStringLiteral(" по документам"), QStringLiteral(" по датам"),
                                    QStringLiteral(" за период (без подразделений)")};
    return kViews;
}

bool form_booksb_new::Init() {
    // Nothing is locked yet, so a refusal leaves open_ false and a later Destroy does nothing.
    if (!s_.oadm.CheckOpenYear()) {
        return false;
    }
    lock_.set(1);
    open_ = true;
    errors_ = std::make_unique<shell::ErrorHandlerScope>(s_.database(), s_.oerror);
    cursorName_ = s_.oadm.GetNameCursor(QStringLiteral("tmpTable_book_"));
    const QDate today = s_.odate.GetDate();
    // A month on and a day back finds the last day whatever the month's length: in February of a
    // leap year, 1 February leads to 1 March and then to 29 February.
    from = QDate(today.year(), today.month(), 1);
    to = from.addMonths(1).addDays(-1);
    // The default is "0"; blanks around the value are ignored, and only "1" switches an option on.
    auto stored = [this](const QString& key) {
        return s_.oadm.SelectParameter(key, {}, {}, QStringLiteral("0")).trimmed() ==
               QLatin1String("1");
    };
    dopKr_ = stored(kDopKrKey);
    dopTs_ = stored(kDopTsKey);
    return true;
}

void form_booksb_new::Destroy() {
    if (!open_) {
        return;
    }
    open_ = false;
    // The flag cleared and the handler of the opening put back.
    errors_.reset();
    s_.database().dropCursor(cursorName_);
    lock_.set(0);
    s_.oadm.UseInTables();
}

// The grid takes its columns from result_->dopKr and not from dopKr_, so a book already shown
// keeps the columns it was computed with.
void form_booksb_new::setDopKr(bool on) {
    dopKr_ = on;
    s_.oadm.UpdateParameter(kDopKrKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void form_booksb_new::setDopTs(bool on) {
    dopTs_ = on;
    s_.oadm.UpdateParameter(kDopTsKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool form_booksb_new::lblSelect() {
    const auto& books = budgetBooks();
    BookChoice c;
    // An empty combo box reports -1; such a row leaves c.book at its initial value.
    if (bookRow >= 0 && bookRow < int(books.size())) {
        c.book = books[std::size_t(bookRow)].code;
    }
    c.view = view;
    c.from = from;
    c.to = to;
    // Pieces that are not whole numbers are left out: "12, 7,,x" gives 12 and 7, because toInt
    // reports failure for x.
    for (const QString& code : s_.oorg.GetConsolidateString().split(u',', Qt::SkipEmptyParts)) {
        bool number = false;
        const int org = code.trimmed().toInt(&number);
        if (number) {
            c.organisations.push_back(org);
        }
    }
    c.kinds = kinds;
    c.koran = koran;
    c.dopKr = dopKr_;
    c.dopTs = dopTs_;
    BudgetBookComputation computation(s_.database(), s_.ui(), s_.oadm, s_.pub.m_year);
    // Held in a local first, so the early return below leaves result_, lines_ and the cursor
    // untouched.
    auto result = computation.run(c);
    if (!result) {
        return false;
    }
    BookNames names(s_.database(), s_.pub.m_year);
    // Has to come before the move, since arrangeBook still reads the local result.
    lines_ = arrangeBook(*result, names);
    result_ = std::move(result);
    // The book is headed and signed by the organisation it was computed for, whatever the
    // toolbar has chosen since.
    organfull_ = s_.oorg.GetCur_organfull();
    glavfio_ = s_.oorg.GetCur_glavfio();
    return writeCursor();
}

bool form_booksb_new::writeCursor() {
    db::Database& db = s_.database();
    db.dropCursor(cursorName_);
    const db::TableDef layout = bookCursorLayout(cursorName_);
    if (!db.createCursor(cursorName_, layout)) {
        return false;
    }
    // No column names are listed, so values go in by position. The 38 values below must match
    // bookCursorLayout in number and order; a column added there needs its value at the same place
    // here.
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(db::Database::quoteName(cursorName_),
                                    db::placeholders(qsizetype(layout.columns.size())));
    // The cursor is the program's own temporary table: no transaction, which would take the
    // shared database's write lock for a report that writes nothing there.
    for (const BookLine& r : lines_) {
        if (!db.exec(insert, {r.gr1,
                              r.gr2,
                              r.gr3,
                              r.gr4,
                              r.kod,
                              r.kod_sort,
                              r.im,
                              r.datdok,
                              r.numdok,
                              r.soder,
                              r.razdel,
                              r.podrazd,
                              r.stat,
                              r.cstat,
                              r.vrash,
                              r.c_org,
                              r.datdok_str,
                              r.numdok_str,
                              r.soder_str,
                              r.razdel_str,
                              r.podrazd_str,
                              r.stat_str,
                              r.cstat_str,
                              r.vrash_str,
                              r.koran,
                              r.koran2,
                              r.koran3,
                              r.statan,
                              r.statan2,
                              r.statan3,
                              qint64(r.id_means),
                              r.meanstype,
                              r.sumplan,
                              r.sumdo,
                              r.sumop,
                              r.sumend,
                              r.formatline,
                              r.c_tab})) {
            return false;
        }
    }
    return true;
}

// Static, so the options come in as arguments; describe passes those of the last computation. A
// set number outside 1 to 8 gives an empty description.
grids::GridDescription form_booksb_new::columnSet(int set, bool dopKr, bool dopTs) {
    grids::GridDescription out;
    if (set < 1 || set > int(kSets.size())) {
        return out;
    }
    const grids::GridCondition groupRow = isTwo("gr2") || isTwo("gr3") || isTwo("gr4");
    for (const Entry& e : kSets[std::size_t(set - 1)]) {
        grids::GridColumn c;
        // An Always entry asks its Hidden flag, the others ask their option. With dopKr off, koran
        // in set 4 takes the branch below and becomes a hidden column over stat.
        const bool shown = e.shown == Shown::Always   ? !(e.flags & Hidden)
                           : e.shown == Shown::WithKr ? dopKr
                                                      : dopTs;
        if (!shown) {
            c.field = QString::fromLatin1(e.shown == Shown::Always ? e.field : e.placeholder);
            c.hidden = true;
            c.noValueFilter = true;
            out.push_back(c);
            continue;
        }
        c.field = QString::fromLatin1(e.field);
        c.caption = QString::fromUtf8(e.caption);
        // NameWidth overrides the entry's own width, which is 0 in the tables: the name column
        // gives up 58 units while the analytics columns are shown.
        c.width = (e.flags & NameWidth) ? (dopKr ? 240 : 298) : e.width;
        c.searchable = e.flags & Search;
        c.noValueFilter = e.flags & NoValueFilter;
        c.valueFilterField = QString::fromLatin1(e.valueField);
        if (e.flags & Centre) {
            c.alignment = grids::CellAlignment::Centre;
        }
        if (e.flags & Amount) {
            c.format = QStringLiteral("Z");
            c.displayMask = QStringLiteral("9 999 999 999.99");
            c.negativeInRed = true;
            c.boldWhen = groupRow;
        }
        out.push_back(c);
    }
    return out;
}

// Before the first computation this gives set 1 with both options off. It has to run again after
// each computation, because another book or view can bring another layout.
void form_booksb_new::describe(grids::GridFormState& grid) const {
    using grids::ColourRule;
    using grids::PaletteColour;
    grid.save_array(columnSet(result_ ? result_->layout : 1, save_fl_dop_kr(), save_fl_dop_ts()));
    grid.SaveTable = cursorName_;
    grid.SaveKeyField = QStringLiteral("c_tab");
    grid.color_on_lock = grids::GridCondition::always();
    // The first match wins: a row with 2 in both gr3 and gr4 gets color_gr1, and color_gr3 is left
    // for rows with 2 in gr4 alone.
    grid.SetAll_DynamicBackColor = ColourRule::choose(
        isTwo("gr3"), PaletteColour::color_gr1,
        ColourRule::choose(
            isTwo("gr2"), PaletteColour::color_gr2,
            ColourRule::choose(isTwo("gr4"), PaletteColour::color_gr3, PaletteColour::back_color)));
    // Applies to the whole row. A row with 2 only in gr2 is not bold here, but its amounts are,
    // through boldWhen in columnSet.
    grid.SetAll_DynamicFontBold = isTwo("gr3") || isTwo("gr4");
}

// The same three tests as groupRow in columnSet, so the rows this filter keeps are the ones with
// bold amounts. Change both together.
grids::GridCondition form_booksb_new::totalsFilter() {
    return isTwo("gr2") || isTwo("gr3") || isTwo("gr4");
}

// The pointer leads into lines_ and is valid only until the next successful computation replaces
// them.
const BookLine* form_booksb_new::line(int c_tab) const {
    // The lines are numbered from 1 in their order.
    if (c_tab < 1 || c_tab > int(lines_.size())) {
        return nullptr;
    }
    return &lines_[std::size_t(c_tab - 1)];
}

// Takes the line from memory and pairs it with the result it came from; the current choices play
// no part.
std::optional<BookDrill> form_booksb_new::drillDown(int c_tab, int column) const {
    const BookLine* l = line(c_tab);
    if (!l || !result_) {
        return std::nullopt;
    }
    return bookDrillDown(*result_, *l, column, s_.pub.m_gl_enumerate);
}

// c_tab is a line's place within one computation, so the same line may have another number after
// the next. The condition finds it by content, and the lowest c_tab wins.
std::optional<int> form_booksb_new::refind(const grids::GridCondition& condition) const {
    if (!result_) {
        return std::nullopt;
    }
    db::Args args;
    const QString where = condition.sql(args);
    const auto found = s_.database().scalar(
        QStringLiteral("SELECT \"c_tab\" FROM %1 WHERE %2 ORDER BY \"c_tab\" LIMIT 1")
            .arg(db::Database::quoteName(cursorName_), where),
        args);
    if (!found || found->isNull()) {
        return std::nullopt;
    }
    return int(found->integer());
}

// Layout, book and period come from result_, and the organisation's names from what lblSelect
// saved, so later changes in the toolbar do not reach the printout. The working date and the
// excel_fast setting are read at the moment of printing.
shell::ExcelResult form_booksb_new::cmdPrint(const QString& gridCursor,
                                             const grids::GridCondition& filter,
                                             const QString& order) {
    if (!result_) {
        return {};
    }
    BookPrint p;
    p.layout = result_->layout;
    p.dopKr = result_->dopKr;
    p.organfull = organfull_;
    // Found by the computed code and not by bookRow, which may point to another book by now.
    for (const BookEntry& b : budgetBooks()) {
        if (b.code == result_->book) {
            p.caption = b.caption;
        }
    }
    p.from = result_->from;
    p.to = result_->to;
    p.glavfio = glavfio_;
    p.workingDate = s_.odate.GetDate();
    p.cellByCell =
        s_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() == QLatin1String("1");
    p.templatesFolder = QDir(paths::programFolder()).filePath(QStringLiteral("templates"));
    p.outputFolder = paths::local(QStringLiteral("Выходные формы"));
    p.cursorName = s_.oadm.GetNameCursor(QStringLiteral("tmp_booksb_print_"));
    return printBook(s_.database(), gridCursor, filter, order, p);
}

// Moves only the choices; result_ keeps its own period, and a print goes on using that.
void form_booksb_new::orgrefresh() {
    moveToWorkingMonth(from, to, s_.odate.GetDate(), s_.pub.m_year);
}

}  // namespace vorn::ledger
