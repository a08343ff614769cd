/*
 * Keeps the ledger's options, runs its computation and feeds the outcome to a grid and to the
 * prints. Init must succeed first; after it each lblSelect turns the option fields into a result
 * held in memory and copies its rows into a temporary cursor under one fixed name. The grid reads
 * the cursor, while drill-down and print go back to the rows in memory through c_tab, the row's
 * number counted from 1. Destroy ends what Init began and may be called more than once.
 */
#include "ledger/glbook/form_glbook_new.h"

#include "ledger/journal_code.h"
#include "platform/paths.h"
#include "shell/services/cls_error.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "ui/grids/cls_grid_form.h"

#include <QDir>

#include <map>

namespace vorn::ledger {

namespace {

// The settings that outlive the window. The first two are written back by Destroy, the third by
// setAlias.
const QString kVariantKey = QStringLiteral("param_glbook_variant");
const QString kColumnsKey = QStringLiteral("param_glbook_new");
const QString kAliasKey = QStringLiteral("glbook_alias_vb");

// The order of the columns is a contract: writeCursor inserts 25 values by place, without naming
// columns, so a column added or moved here must be added or moved there too.
db::TableDef cursorLayout(const QString& name) {
    using namespace db::col;
    db::TableDef t;
    t.name = name;
    t.columns = {
        C("sch1", 120), B("ost1d", 2),   B("ost1k", 2),   B("ostnd", 2), B("ostnk", 2),
        B("obord", 2),  B("obork", 2),   B("obngd", 2),   B("obngk", 2), B("ostkd", 2),
        B("ostkk", 2),  C("zur", 3),     I("formatline"), I("c_tab"),    I("gr"),
        C("gr1", 6),    C("gr2", 1),     C("sch", 16),    C("stat", 3),  C("vidb", 1),
        C("razdel", 4), C("statadm", 3), C("cstat", 10),  C("vrash", 3), C("kodandop", 27)};
    return t;
}

}  // namespace

// Only binds the references, so the session and the lock must outlive the form. Settings are read
// and the menu is locked in Init.
form_glbook_new::form_glbook_new(shell::Session& session, shell::Blokirovka& lock)
    : s_(session), lock_(lock) {}

// Covers a form dropped without its window being closed; after a close, Destroy finds open_ false
// and does nothing.
form_glbook_new::~form_glbook_new() {
    Destroy();
}

// A refusal comes before anything is locked or opened, so Destroy then has nothing to undo and
// stores no options.
bool form_glbook_new::Init() {
    if (!s_.oadm.CheckOpenYear()) {
        return false;
    }
    lock_.set(1);
    // From here on Destroy has work to do: it frees the menu, restores the error handler and drops
    // the cursor.
    open_ = true;
    errors_ = std::make_unique<shell::ErrorHandlerScope>(s_.database(), s_.oerror);
    // Taken once per opening; every computation drops and recreates the cursor under this same
    // name, which describe also gives to the grid.
    cursorName_ = s_.oadm.GetNameCursor(QStringLiteral("tmpTable_zur_"));
    // Year 2015 still gets the levels, 2016 already the variants. Both lists have three entries,
    // so a stored number from 1 to 3 fits either.
    if (s_.pub.m_year <= 2015) {
        variantCaption = QStringLiteral("Уровень свернутости");
        codeCaption = QStringLiteral("по ЭКР:");
        variants = {QStringLiteral(" 1-й ур-нь"), QStringLiteral(" 2-й ур-нь"),
                    QStringLiteral(" 3-й ур-нь")};
    } else {
        variantCaption = QStringLiteral("Вариант формирования");
        codeCaption = QStringLiteral("КБК:");
        variants = {QStringLiteral("  Полный  "), QStringLiteral("  ГРБС    "),
                    QStringLiteral("  ФК и ФО ")};
    }
    bool number = false;
    // A stored \" 2 \" gives 2; \"4\", \"0\" or a text that is no number gives 1, so the window
    // can use variant - 1 as a row of its list.
    const int stored =
        s_.oadm.SelectParameter(kVariantKey, {}, {}, QStringLiteral("1")).trimmed().toInt(&number);
    variant = number && stored >= 1 && stored <= 3 ? stored : 1;
    // These three are not kept in the settings: each opening starts with subtotals and without the
    // plan.
    subtotals = true;
    withPlan = false;
    onlyPlan = false;
    switches =
        parseSwitches(s_.oadm.SelectParameter(kColumnsKey, {}, {}, QStringLiteral("1,1,1,1")));
    alias_ = s_.oadm.SelectParameter(kAliasKey, {}, {}, QStringLiteral("0")).trimmed() ==
             QLatin1String("1");
    // Written once as read, so that the key stands in the store from the first opening.
    setAlias(alias_);
    return true;
}

// Clearing open_ first makes a second call harmless, as happens when the window's closing is
// followed by the destructor.
void form_glbook_new::Destroy() {
    if (!open_) {
        return;
    }
    open_ = false;
    s_.oadm.UpdateParameter(kColumnsKey, switchesText(switches));
    s_.oadm.UpdateParameter(kVariantKey, QString::number(variant));
    // The flag cleared and the handler of the opening put back.
    errors_.reset();
    s_.database().dropCursor(cursorName_);
    lock_.set(0);
}

// Unlike the column switches and the variant, which wait for Destroy, this option is written at
// every change, because the computation is not handed it in its choice.
void form_glbook_new::setAlias(bool on) {
    alias_ = on;
    s_.oadm.UpdateParameter(kAliasKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// One character per switch and one comma between, which puts switch i at character 2 * i, where
// parseSwitches looks for it.
QString form_glbook_new::switchesText(const ColumnSwitches& s) {
    QStringList parts;
    for (bool on : s) {
        parts << (on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return parts.join(u',');
}

// Reads by place and does not split at the commas, so the text must hold no spaces. A short text
// leaves the rest shown: \"0,1\" gives off, on, on, on.
ColumnSwitches form_glbook_new::parseSwitches(const QString& text) {
    ColumnSwitches s{true, true, true, true};
    for (int i = 0; i < 4; ++i) {
        const int at = 2 * i;  // characters 1, 3, 5 and 7
        s[std::size_t(i)] = at >= text.size() || text.at(at) != u'0';
    }
    return s;
}

// Numbers count from 1 with the flag column first and the account second, so 3 and 4 are ost1d and
// ost1k. Columns 7 and 8, the period's turnover, belong to no switch. An index outside 0 to 3 is
// clamped to the nearest pair.
std::pair<int, int> form_glbook_new::switchColumns(int index) {
    static const std::pair<int, int> kColumns[4] = {{3, 4}, {5, 6}, {9, 10}, {11, 12}};
    return kColumns[std::clamp(index, 0, 3)];
}

bool form_glbook_new::lblSelect() {
    GlbookChoice c;
    c.from = from;
    c.to = to;
    // Empty and non-numeric entries are passed over: \"12,,x,15\" gives organisations 12 and 15.
    for (const QString& code : s_.oorg.GetConsolidateString().split(u',', Qt::SkipEmptyParts)) {
        bool number = false;
        const int org = code.trimmed().toInt(&number);
        if (number) {
            c.organisations.push_back(org);
        }
    }
    c.kinds = kinds;
    c.koran = koran;
    c.withPlan = withPlan;
    // A plan-only choice left ticked has no effect once the plan itself is switched off.
    c.onlyPlan = withPlan && onlyPlan;
    c.subtotals = subtotals;
    c.variant = variant;
    GlbookComputation computation(s_.database(), s_.ui(), s_.oadm, s_.pub.m_year,
                                  s_.pub.m_size_cstat);
    // Held in a local first, so that a failed computation leaves the previous result, its heading
    // and its cursor untouched.
    auto result = computation.run(c);
    if (!result) {
        return false;
    }
    result_ = std::move(result);
    // The window clears its filter after a computation, and this flag has to agree with it.
    totalsOnly = false;
    // The window stays open while the toolbar chooses another organisation: the figures are
    // printed under the name and signatures of the one they were computed for.
    heading_.organfull = s_.oorg.GetCur_organfull();
    heading_.glavfio = s_.oorg.GetCur_glavfio();
    heading_.okpo = s_.oorg.GetCur_okpo();
    heading_.isp_fio = s_.oadm.SelectParameter(QStringLiteral("isp_fio_"), true, {}, QString());
    heading_.isp_dlg = s_.oadm.SelectParameter(QStringLiteral("isp_dlg_"), true, {}, QString());
    heading_.uchreditel =
        s_.oadm.SelectParameter(QStringLiteral("uchreditel_"), true, {}, QString());
    return writeCursor();
}

bool form_glbook_new::writeCursor() {
    db::Database& db = s_.database();
    // The name is the same each time, so the previous table must go before the new one can be
    // created.
    db.dropCursor(cursorName_);
    const db::TableDef layout = cursorLayout(cursorName_);
    if (!db.createCursor(cursorName_, layout)) {
        return false;
    }
    // The number of placeholders follows the layout; the list of values below has to match it in
    // count and order.
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(db::Database::quoteName(cursorName_),
                                    db::placeholders(qsizetype(layout.columns.size())));
    // The cursor is the program's own temporary table: no transaction, which would take the
    // shared database's write lock for a report that writes nothing there.
    for (const GlbookRow& r : result_->rows) {
        if (!db.exec(insert,
                     {r.sch1,    r.ost1d, r.ost1k, r.ostnd,   r.ostnk, r.obord,      r.obork,
                      r.obngd,   r.obngk, r.ostkd, r.ostkk,   r.zur,   r.formatline, r.c_tab,
                      r.gr,      r.gr1,   r.gr2,   r.sch,     r.stat,  r.vidb,       r.razdel,
                      r.statadm, r.cstat, r.vrash, r.kodandop})) {
            return false;
        }
    }
    return true;
}

// c_tab 1 is rows[0]. Null before the first computation and for a number out of range. The pointer
// holds only until the next lblSelect replaces the result.
const GlbookRow* form_glbook_new::row(int c_tab) const {
    if (!result_ || c_tab < 1 || c_tab > int(result_->rows.size())) {
        return nullptr;
    }
    return &result_->rows[std::size_t(c_tab - 1)];
}

// The order of the entries fixes the column numbers used by switchColumns and drillDown, since the
// grid puts its flag column before them.
grids::GridDescription form_glbook_new::gridDescription() {
    auto text = [](const char* field, const char* caption, int width) {
        grids::GridColumn c;
        c.field = QString::fromUtf8(field);
        c.caption = QString::fromUtf8(caption);
        c.width = width;
        c.searchable = true;
        return c;
    };
    auto amount = [](const char* field, const char* caption) {
        grids::GridColumn c;
        c.field = QString::fromUtf8(field);
        c.caption = QString::fromUtf8(caption);
        c.width = 80;
        c.format = QStringLiteral("Z");
        c.displayMask = QStringLiteral("9 999 999 999.99");
        c.negativeInRed = true;
        c.alignment = grids::CellAlignment::Right;
        c.noValueFilter = true;
        return c;
    };
    return {text("sch1", "Счет", 220),
            amount("ost1d", "Остаток Н.Г. Дебет"),
            amount("ost1k", "Остаток Н.Г. Кредит"),
            amount("ostnd", "Ост. Нач. Пер. Дебет"),
            amount("ostnk", "Ост. Нач. Пер. Кредит"),
            amount("obord", "  Оборот   Дебет"),
            amount("obork", "  Оборот   Кредит"),
            amount("obngd", "Оборот с Н.Г. Дебет"),
            amount("obngk", "Оборот с Н.Г. Кредит"),
            amount("ostkd", "Ост. Кон. Пер. Дебет"),
            amount("ostkk", "Ост. Кон. Пер. Кредит"),
            text("zur", "Жур- нал", 35)};
}

// Needs the cursor's name, so Init must have run; the cursor itself need not exist yet.
void form_glbook_new::describe(grids::GridFormState& grid) const {
    using grids::ColourRule;
    using grids::GridCondition;
    using grids::PaletteColour;
    grid.save_array(gridDescription());
    grid.SaveTable = cursorName_;
    grid.SaveKeyField = QStringLiteral("c_tab");
    grid.color_on_lock = GridCondition::always();
    const GridCondition total = GridCondition::equal(QStringLiteral("gr"), kAccountTotal);
    const GridCondition sub = GridCondition::equal(QStringLiteral("gr"), kSubtotal);
    const GridCondition grand = GridCondition::equal(QStringLiteral("gr"), kGrandTotal);
    // The first condition that holds decides: account total, then subtotal, then grand total, and
    // the plain background for the other lines.
    grid.SetAll_DynamicBackColor = ColourRule::choose(
        total, PaletteColour::color_gr3,
        ColourRule::choose(
            sub, PaletteColour::color_gr2,
            ColourRule::choose(grand, PaletteColour::color_gr1, PaletteColour::back_color)));
    // Subtotals are coloured but not bold.
    grid.SetAll_DynamicFontBold = total || grand;
}

// Subtotals are left out along with the detail lines.
grids::GridCondition form_glbook_new::totalsFilter() {
    return grids::GridCondition::equal(QStringLiteral("gr"), kAccountTotal) ||
           grids::GridCondition::equal(QStringLiteral("gr"), kGrandTotal);
}

// Only turns the flag; the caller must then put totalsFilter on the grid or take it off.
bool form_glbook_new::toggleTotalsOnly() {
    if (!computed()) {
        return false;
    }
    totalsOnly = !totalsOnly;
    return true;
}

// A line found proves that a result exists, so dereferencing it below needs no check of its own.
std::optional<db::SqlCondition> form_glbook_new::drillDown(int c_tab, int position) const {
    const GlbookRow* line = row(c_tab);
    if (!line) {
        return std::nullopt;
    }
    return glbookDrillDown(*result_, *line, position, s_.pub.m_gl_enumerate);
}

// Line numbers may shift between computations, so the line is sought by its text. The argument
// must not refer into the current result's rows, which lblSelect replaces. Nothing is returned if
// the computation fails or the text is gone.
std::optional<int> form_glbook_new::recomputeAfterDrill(const QString& sch1) {
    if (!lblSelect()) {
        return std::nullopt;
    }
    for (const GlbookRow& r : result_->rows) {
        if (r.sch1 == sch1) {
            return r.c_tab;
        }
    }
    return std::nullopt;
}

std::vector<GlbookRow> form_glbook_new::shownRows(const grids::GridFormState& grid) const {
    std::vector<GlbookRow> out;
    if (!result_) {
        return out;
    }
    db::Args args;
    // The call also fills args with the values of the condition, which the query below binds.
    const QString where = grid.filter_outer.sql(args);
    QString order = grid.shownOrderSql();
    // With no sorting chosen the lines come in the order they were computed.
    if (order.isEmpty()) {
        order = QStringLiteral("\"c_tab\"");
    }
    const auto rows =
        s_.database().query(QStringLiteral("SELECT \"c_tab\" FROM %1 WHERE %2 ORDER BY %3")
                                .arg(db::Database::quoteName(grid.cNameCursor()), where, order),
                            args);
    // A failed query gives an empty list, not an error.
    for (const db::Row& r : rows.value_or(db::Rows{})) {
        if (const GlbookRow* line = row(int(r["c_tab"].integer()))) {
            out.push_back(*line);
        }
    }
    return out;
}

GlbookPrinted form_glbook_new::cmdPrint(GlbookPrintKind kind, const std::vector<GlbookRow>& shown) {
    if (!result_) {
        return {};
    }
    // A copy, so the dates and folders set for this print do not stay in the heading kept from the
    // computation.
    GlbookPrintValues v = heading_;
    v.workingDate = s_.odate.GetDate();
    v.from = from;
    v.to = to;
    v.year = s_.pub.m_year;
    v.cellByCell =
        s_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() == QLatin1String("1");
    const QDir program(paths::programFolder());
    v.templatesFolder = program.filePath(QStringLiteral("templates"));
    v.outputFolder = paths::local(QStringLiteral("Выходные формы"));
    v.shownFolder = paths::local(QStringLiteral("dat\\tmp\\"));
    // A name apart from cursorName_, so the print does not touch the table the grid is showing.
    v.cursorName = s_.oadm.GetNameCursor(QStringLiteral("tmp_glbook_print_"));
    // Only the ledger follows the grid's filter and order; the other print takes all computed rows
    // and ignores the list passed in.
    return printGlbook(s_.database(), kind, kind == GlbookPrintKind::Ledger ? shown : result_->rows,
                       v, switches);
}

}  // namespace vorn::ledger
