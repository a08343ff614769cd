/*
 * Copies the book's rows into a temporary cursor and answers the rest (counts, finds, filters, the
 * current row) with small queries over that copy. Init prepares the names, loads the cursor and
 * picks the starting row, so it has to run before anything reads; Destroy stores the view toggle
 * and drops the cursor. A change of order runs from set_order through load_table and set_filter to
 * applyFilter, so a reload also renews the filter and the current row. Rows are known by the
 * cursor's rowid, which follows the loading order and means nothing after the next load.
 */
#include "ui/grids/form_spr_grid.h"

#include "platform/db/database.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QRegularExpression>

namespace vorn::grids {

namespace {

// Compared without regard to case. A third field of this name brings row colours and the hiding of
// summary rows; with another name it is only a default mark.
const QString kSummaryField = QStringLiteral("fl_itog");
const QString kCachePrefix = QStringLiteral("tmp_m_");

// A place of the arguments that takes a text: a text, or nothing (left out, null, false).
std::optional<QString> textAt(const QVariantList& args, int i) {
    // An empty text means "not given", while an empty optional means a value of the wrong kind, so
    // fromArgs can tell the two apart.
    if (i >= args.size() || !args[i].isValid() || args[i].isNull()) {
        return QString();
    }
    const QVariant& v = args[i];
    // false counts as left out; true has no reading as a text and is refused.
    if (v.typeId() == QMetaType::Bool) {
        return v.toBool() ? std::nullopt : std::optional<QString>(QString());
    }
    // A number is taken as its text, so 12 arrives as "12".
    if (v.typeId() == QMetaType::QString || v.canConvert<double>()) {
        return v.toString();
    }
    return std::nullopt;
}

// The same split as in textAt: a missing place or false gives 0, true is refused.
std::optional<int> numberAt(const QVariantList& args, int i) {
    if (i >= args.size() || !args[i].isValid() || args[i].isNull()) {
        return 0;
    }
    const QVariant& v = args[i];
    if (v.typeId() == QMetaType::Bool) {
        return v.toBool() ? std::nullopt : std::optional<int>(0);
    }
    bool ok = false;
    const int n = v.toInt(&ok);
    // A text is refused even when it reads as a number: 12 gives 12, "12" gives nothing.
    return ok && v.typeId() != QMetaType::QString ? std::optional<int>(n) : std::nullopt;
}

// Strict about the kind: the numbers 0 and 1 are refused, only a missing place is read as false.
std::optional<bool> logicalAt(const QVariantList& args, int i) {
    if (i >= args.size() || !args[i].isValid() || args[i].isNull()) {
        return false;
    }
    if (args[i].typeId() != QMetaType::Bool) {
        return std::nullopt;
    }
    return args[i].toBool();
}

// Lets orderSql tell a plain field name from an expression: "kod" passes, "kod desc" and "t.kod"
// do not.
bool isIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

}  // namespace

std::optional<SprGridParams> SprGridParams::fromArgs(const QVariantList& args) {
    // The places run from 0 to 21; a longer list is refused whole rather than cut.
    if (args.size() > 22) {
        return std::nullopt;
    }
    SprGridParams p;
    bool ok = true;
    // These helpers write a default into the field even on a refusal and go on. That does no harm,
    // because ok stays false once it has fallen and p is then not handed out.
    auto text = [&](int i, QString& to) {
        auto v = textAt(args, i);
        ok = ok && v.has_value();
        to = v.value_or(QString());
    };
    auto number = [&](int i, int& to) {
        auto v = numberAt(args, i);
        ok = ok && v.has_value();
        to = v.value_or(0);
    };
    auto logical = [&](int i, bool& to) {
        auto v = logicalAt(args, i);
        ok = ok && v.has_value();
        to = v.value_or(false);
    };
    text(0, p.lValue);
    text(1, p.lField1);
    text(2, p.lField2);
    text(3, p.lField3);
    text(4, p.lTable);
    QString where;
    text(5, where);
    // The place is kept so that the later ones hold their numbers, but only a blank is taken
    // there; lWhere stays empty in the result.
    ok = ok && where.trimmed().isEmpty();
    text(6, p.lOrder);
    text(7, p.lCaption);
    logical(8, p.lNoModify);
    text(9, p.lEditFormName);
    text(10, p.lMaskKod);
    number(11, p.lLenghtKod);
    logical(12, p.lStrtranKod);
    text(13, p.lMaskIm);
    number(14, p.lLenghtIm);
    number(15, p.lTop);
    number(16, p.lLeft);
    logical(17, p.lRet_urn);
    logical(18, p.lC_Org);
    number(19, p.lColumnWidth1);
    number(20, p.lColumnWidth2);
    logical(21, p.lYear);
    if (!ok) {
        return std::nullopt;
    }
    return p;
}

// No database work happens here, which leaves the owner room to set the callbacks before Init
// makes its first load.
form_spr_grid::form_spr_grid(shell::Session& session, SprGridParams params)
    : session_(session), params_(std::move(params)) {}

form_spr_grid::~form_spr_grid() {
    Destroy();
}

void form_spr_grid::Init() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    // load_table creates the cursor under this name, so it must be known before set_order below.
    cNameCursor_ = session_.oadm.GetNameCursor(QStringLiteral("tmpTable_spr_"));
    // An error of the engine while the window is open is shown and the work goes on.
    errors_ = std::make_unique<shell::ErrorHandlerScope>(session_.database(), session_.oerror);
    // The queries use these trimmed copies, not the raw parameters, so blanks around a table or
    // field name do not matter.
    caption_ = params_.lCaption.trimmed();
    SaveValue_ = params_.lValue.trimmed();
    SaveTable_ = params_.lTable.trimmed();
    SaveField1_ = params_.lField1.trimmed();
    SaveField2_ = params_.lField2.trimmed();
    SaveField3_ = params_.lField3.trimmed();
    EnableDefault_ = !SaveField3_.isEmpty();
    // The cached copies of the reference tables are read-only, whatever the caller says.
    EnableNoModify_ = params_.lNoModify || SaveTable_.startsWith(kCachePrefix, Qt::CaseInsensitive);
    EditFormName_ = params_.lEditFormName.trimmed().isEmpty() ? QStringLiteral("form_enter_string3")
                                                              : params_.lEditFormName.trimmed();
    FieldOrder_ = params_.lOrder.trimmed().isEmpty() ? SaveField1_ : params_.lOrder.trimmed();
    // Needs the table and field names set above, as the load builds its statement from them. There
    // is no current row to come back to yet, hence the initial flag.
    set_order(FieldOrder_, true);
    // A code that is not shown exactly falls back on the first row beginning with it: "12" stands
    // on "1205" when there is no "12". If that fails too, the first row chosen during the load
    // stays current.
    if (!SaveValue_.isEmpty() && !standOn(SaveValue_)) {
        const auto prefix = firstRid(
            {QStringLiteral("substr(trim(kod), 1, ?) = ?"), {int(SaveValue_.size()), SaveValue_}});
        if (prefix) {
            moveTo(prefix);
        }
    }
    // Any stored value but "1" puts the toggle down; Destroy writes "2" for down and "1" for up.
    optView_ = session_.oadm.SelectParameter(QStringLiteral("spr_grid_view"), {}, {},
                                             QStringLiteral("1")) != QLatin1String("1");
}

void form_spr_grid::Destroy() {
    // Without Init there is nothing to release, and after an explicit call the destructor's own
    // call must not drop the cursor again.
    if (destroyed_ || !initialised_) {
        return;
    }
    destroyed_ = true;
    session_.oadm.UpdateParameter(QStringLiteral("spr_grid_view"),
                                  optView_ ? QStringLiteral("2") : QStringLiteral("1"));
    errors_.reset();  // clears the error flag and puts the previous handler back
    session_.database().dropCursor(cNameCursor_);
}

EnterString3Args form_spr_grid::editSettings() const {
    // A code or a name longer than the book's column holds is not taken, whatever length the
    // caller allows (the window's own is 30 for a code, the dialog's 254 for a name): the
    // table would keep only its start, and two codes alike in it would become one.
    int lenghtkod = this->lenghtkod();
    // The column only narrows the length: with a width of 10 an allowance of 30 becomes 10, while
    // 6 stays 6. A width of 0 or less sets no limit.
    if (const int width = shell::schema::textWidth(SaveTable_, SaveField1_);
        width > 0 && lenghtkod > width) {
        lenghtkod = width;
    }
    int lenghtim = params_.lLenghtIm;
    // A length of 0 leaves the limit to the dialog, so the dialog's own limit is what gets
    // compared. With a column of 100, 0 becomes 100; with one of 300, 0 is passed on as it is.
    if (const int width = shell::schema::textWidth(SaveTable_, SaveField2_);
        width > 0 && (lenghtim > 0 ? lenghtim : form_enter_string3::kNameLength) > width) {
        lenghtim = width;
    }
    return {0,
            0,
            QStringLiteral("form_spr_grid"),
            params_.lMaskKod,
            lenghtkod,
            params_.lStrtranKod,
            params_.lMaskIm,
            lenghtim};
}

bool form_spr_grid::summaryFlag() const {
    return SaveField3_.compare(kSummaryField, Qt::CaseInsensitive) == 0;
}

QString form_spr_grid::cmdMarkTip() const {
    return summaryFlag() ? QStringLiteral(" Пометить код как итоговый ")
                         : QStringLiteral(" Пометить код используемым по умолчанию ");
}

QString form_spr_grid::quoted(const QString& name) const {
    return db::Database::quoteName(name);
}

// Puts an empty SQL text in place of an absent field, so the cursor has the same columns whatever
// the book offers.
QString form_spr_grid::fieldOrEmpty(const QString& field) const {
    return field.isEmpty() ? QStringLiteral("''") : quoted(field);
}

// Plain names are quoted and other parts go in as written: in "kod, im desc" the first is quoted
// and the second is not.
QString form_spr_grid::orderSql() const {
    QStringList parts;
    for (const QString& part : FieldOrder_.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        parts << (isIdentifier(p) ? quoted(p) : p);
    }
    // SaveSelect ends in ORDER BY, so some term must follow even when no order and no code field
    // were given.
    return parts.isEmpty() ? QStringLiteral("rowid") : parts.join(u", ");
}

// These limits are part of the load itself, so no later find or filter can reach rows of another
// organisation or year when the flags are set.
SqlCondition form_spr_grid::scope() const {
    SqlCondition c;
    if (params_.lC_Org) {
        c = SqlCondition::join(c, {QStringLiteral("c_org = ?"), {session_.pub.m_kodorg}});
    }
    if (params_.lYear) {
        c = SqlCondition::join(c, {QStringLiteral("fl_year = ?"), {session_.pub.m_year}});
    }
    return c;
}

// Renames the book's fields to fl_def, kod, im and ret_urn, which the rest of the class relies on.
// The coalesce calls matter to set_filter: a comparison with null is not true, so without them
// fl_def = 0 and ret_urn <> 'old' would also hide rows whose mark was never filled in.
QString form_spr_grid::SaveSelect() const {
    QString sql =
        QStringLiteral("SELECT %1 AS fl_def, %2 AS kod, %3 AS im, %4 AS ret_urn FROM %5")
            .arg(SaveField3_.isEmpty() ? QStringLiteral("0")
                                       : QStringLiteral("coalesce(%1, 0)").arg(quoted(SaveField3_)),
                 fieldOrEmpty(SaveField1_), fieldOrEmpty(SaveField2_),
                 params_.lRet_urn ? QStringLiteral("coalesce(ret_urn, '')") : QStringLiteral("''"),
                 quoted(SaveTable_));
    const SqlCondition where = SqlCondition::join(params_.lWhere, scope());
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where.sql;
    }
    // Left open on purpose of the caller: the text cannot run until an order is appended, as
    // cursorSql does.
    return sql + QStringLiteral(" ORDER BY");
}

// Repeats the join of SaveSelect in the same sequence so that the values meet their placeholders;
// change the two together.
db::Args form_spr_grid::selectArgs() const {
    return SqlCondition::join(params_.lWhere, scope()).args;
}

QString form_spr_grid::cursorSql() const {
    return SaveSelect() + QLatin1Char(' ') + orderSql();
}

// Anything but exactly the code field counts as the name, a comma-separated list included.
SprColumn form_spr_grid::sortedColumn() const {
    return FieldOrder_ == SaveField1_ ? SprColumn::Code : SprColumn::Name;
}

std::optional<controls::ColourNumber> form_spr_grid::rowColour(bool flDef,
                                                               const QString& retUrn) const {
    if (!summaryFlag()) {
        return std::nullopt;
    }
    // The summary flag is tested first, so a summary row marked "old" still gets the summary
    // colour.
    if (flDef) {
        return controls::ColourNumber::fromRgb(124, 190, 190);
    }
    if (params_.lRet_urn && retUrn.trimmed() == QLatin1String("old")) {
        return controls::ColourNumber::fromRgb(192, 192, 192);
    }
    return controls::ColourNumber::fromRgb(210, 240, 240);
}

// --- the rows shown ---------------------------------------------------------------------

SqlCondition form_spr_grid::viewCondition() const {
    return filter_;
}

QString form_spr_grid::viewSql() const {
    // Gives the same five columns and no rows, so the grid has a valid statement to run even when
    // the cursor could not be made.
    if (!cursorReady_) {
        return QStringLiteral(
            "SELECT 0 AS fl_def, '' AS kod, '' AS im, '' AS ret_urn, 0 AS rid "
            "WHERE 0");
    }
    QString sql = QStringLiteral("SELECT fl_def, kod, im, ret_urn, rowid AS rid FROM temp.%1")
                      .arg(quoted(cNameCursor_));
    if (!filter_.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + filter_.sql;
    }
    return sql + QStringLiteral(" ORDER BY rowid");
}

db::Args form_spr_grid::viewArgs() const {
    return filter_.args;
}

// Finds the first shown row, in loading order, that meets `extra`; an empty `extra` gives the
// first row shown. With `from` 7 the search begins after row 7, or at it when inclusive. A failed
// query and no match both give nothing.
std::optional<std::int64_t> form_spr_grid::firstRid(const SqlCondition& extra,
                                                    std::optional<std::int64_t> from,
                                                    bool inclusive) const {
    if (!cursorReady_) {
        return std::nullopt;
    }
    SqlCondition where = SqlCondition::join(filter_, extra);
    if (from) {
        where = SqlCondition::join(
            where, {inclusive ? QStringLiteral("rowid >= ?") : QStringLiteral("rowid > ?"),
                    {qint64(*from)}});
    }
    QString sql = QStringLiteral("SELECT rowid FROM temp.%1").arg(quoted(cNameCursor_));
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where.sql;
    }
    auto v =
        session_.database().scalar(sql + QStringLiteral(" ORDER BY rowid LIMIT 1"), where.args);
    if (!v || v->isNull()) {
        return std::nullopt;
    }
    return v->integer();
}

int form_spr_grid::rowCount() const {
    if (!cursorReady_) {
        return 0;
    }
    QString sql = QStringLiteral("SELECT count(*) FROM temp.%1").arg(quoted(cNameCursor_));
    if (!filter_.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + filter_.sql;
    }
    auto v = session_.database().scalar(sql, filter_.args);
    return v ? int(v->integer()) : 0;
}

std::vector<SprRow> form_spr_grid::shownRows() const {
    std::vector<SprRow> out;
    if (!cursorReady_) {
        return out;
    }
    auto rows = session_.database().query(viewSql(), viewArgs());
    if (!rows) {
        return out;
    }
    // Read by position, so the indexes must follow the column list of viewSql, where rid comes
    // last.
    for (auto r : *rows) {
        out.push_back({r[4].integer(), r[0].logical(), r[1].text(), r[2].text(), r[3].text()});
    }
    return out;
}

std::optional<SprRow> form_spr_grid::currentRow() const {
    return current_ ? rowAt(*current_) : std::nullopt;
}

// Looks up the rowid without the filter, so a hidden row is returned as well; positionOf tells
// whether a row is shown.
std::optional<SprRow> form_spr_grid::rowAt(std::int64_t rid) const {
    if (!cursorReady_) {
        return std::nullopt;
    }
    auto rows = session_.database().query(
        QStringLiteral("SELECT fl_def, kod, im, ret_urn FROM temp.%1 WHERE rowid = ?")
            .arg(quoted(cNameCursor_)),
        {qint64(rid)});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    auto r = (*rows)[0];
    return SprRow{rid, r[0].logical(), r[1].text(), r[2].text(), r[3].text()};
}

std::optional<std::int64_t> form_spr_grid::previousRid(std::int64_t rid) const {
    if (!cursorReady_) {
        return std::nullopt;
    }
    const SqlCondition where =
        SqlCondition::join(filter_, {QStringLiteral("rowid < ?"), {qint64(rid)}});
    auto v = session_.database().scalar(
        QStringLiteral("SELECT rowid FROM temp.%1 WHERE %2 ORDER BY rowid DESC LIMIT 1")
            .arg(quoted(cNameCursor_), where.sql),
        where.args);
    if (!v || v->isNull()) {
        return std::nullopt;
    }
    return v->integer();
}

// Counts the row itself under the filter, then the shown rows before it. With rowids 2, 5 and 9
// shown, 9 gives 2 and 4 gives -1.
int form_spr_grid::positionOf(std::int64_t rid) const {
    if (!cursorReady_) {
        return -1;
    }
    SqlCondition shown = SqlCondition::join(filter_, {QStringLiteral("rowid = ?"), {qint64(rid)}});
    const QString from =
        QStringLiteral("SELECT count(*) FROM temp.%1 WHERE ").arg(quoted(cNameCursor_));
    auto is = session_.database().scalar(from + shown.sql, shown.args);
    if (!is || is->integer() == 0) {
        return -1;
    }
    SqlCondition before = SqlCondition::join(filter_, {QStringLiteral("rowid < ?"), {qint64(rid)}});
    auto n = session_.database().scalar(from + before.sql, before.args);
    return n ? int(n->integer()) : -1;
}

QString form_spr_grid::edtIm() const {
    auto row = currentRow();
    return row ? row->im : QString();
}

// Tells the widget, unlike setCurrent, which the grid uses for its own moves. An empty rid leaves
// no current row.
void form_spr_grid::moveTo(std::optional<std::int64_t> rid) {
    current_ = rid;
    if (currentMoved) {
        currentMoved();
    }
}

// Searches under the current filter. When nothing matches, the current row is left alone, which
// Init and set_order count on.
bool form_spr_grid::standOn(const QString& code) {
    auto rid = firstRid({QStringLiteral("trim(kod) = ?"), {code.trimmed()}});
    if (rid) {
        moveTo(rid);
    }
    return rid.has_value();
}

// --- toggles, order and filters ---------------------------------------------------------

void form_spr_grid::setOptItog(bool down) {
    optItog_ = down;
    set_filter(false);
}

void form_spr_grid::setOptRet_urn(bool down) {
    optRet_urn_ = down;
    set_filter(false);
}

void form_spr_grid::load_table() {
    // Must come before the cursor is rebuilt, so that its readers have let go of it.
    if (rowsChanging) {
        rowsChanging();
    }
    // On failure the flag turns false, and the reading methods then give empty results instead of
    // querying a cursor that is not there.
    cursorReady_ = session_.database().createCursor(cNameCursor_, cursorSql(), selectArgs());
    // The old rowid would point at some other row of the new cursor. With it cleared, set_filter
    // below settles on the first row shown.
    current_.reset();
    set_filter(false);
}

void form_spr_grid::set_order(const QString& order, bool initial) {
    std::optional<QString> remembered;
    // The code is remembered rather than the rowid, because the rows are numbered afresh by the
    // load.
    if (!initial) {
        if (auto row = currentRow()) {
            remembered = row->kod.trimmed();
        }
    }
    FieldOrder_ = order;
    load_table();
    if (remembered) {
        standOn(*remembered);
    }
}

void form_spr_grid::orderBy(SprColumn column) {
    const QString& field = column == SprColumn::Code   ? SaveField1_
                           : column == SprColumn::Name ? SaveField2_
                                                       : QString();
    // The flag column, or a field that the book was opened without, leaves the order as it is.
    if (!field.isEmpty()) {
        set_order(field, false);
    }
}

SqlCondition form_spr_grid::set_filter(bool returnOnly) {
    SqlCondition standard;
    // Both toggles start up, so the first load already hides summary rows and, where the book has
    // the origin mark, the "old" ones.
    if (summaryFlag() && optItogEnabled() && !optItog_) {
        standard = SqlCondition::join(standard, {QStringLiteral("fl_def = 0"), {}});
    }
    if (params_.lRet_urn && optRet_urnEnabled() && !optRet_urn_) {
        standard = SqlCondition::join(standard, {QStringLiteral("ret_urn <> 'old'"), {}});
    }
    // Applying it passes no user condition, so a toggle or a reload also drops the filter set in
    // the dialog. With returnOnly nothing changes, which lets optFiltrClick add its own condition.
    if (!returnOnly) {
        applyFilter(standard, std::nullopt);
    }
    return standard;
}

void form_spr_grid::applyFilter(const SqlCondition& standard, std::optional<SqlCondition> user) {
    userFilter_ = std::move(user);
    filter_ = userFilter_ ? SqlCondition::join(*userFilter_, standard) : standard;
    // The current row stays where it is while it is shown.
    if (!current_ || positionOf(*current_) < 0 || userFilter_) {
        // A dialog filter starts at its first row even if the current one is still shown. When no
        // row passes, there is no current row.
        current_ = firstRid({});
    }
    // Called last, so a listener already sees the new filter and the new current row.
    if (rowsChanged) {
        rowsChanged();
    }
}

SqlCondition form_spr_grid::columnMatch(const QString& column, const QString& text,
                                        bool anyPart) const {
    return ValueFilter{column, anyPart, text.toLower()}.condition();
}

void form_spr_grid::findWhileTyping(SprColumn column, const QString& text) {
    // Only the typed text is trimmed, not the column, so a value stored with leading blanks is not
    // matched. An emptied box matches any value that is not null, and a text without a match
    // leaves no current row.
    const QString t = text.trimmed();
    const QString name = column == SprColumn::Name ? QStringLiteral("im") : QStringLiteral("kod");
    // Case counts here, unlike the find dialog.
    moveTo(firstRid({QStringLiteral("substr(%1, 1, ?) = ?").arg(name), {int(t.size()), t}}));
}

void form_spr_grid::cmdFind(SprColumn active) {
    // Cleared first, so that a callback arriving after a call on the flag column finds no column
    // and does nothing.
    column_for_find_.clear();
    if (active == SprColumn::Flag) {
        return;
    }
    column_for_find_ = active == SprColumn::Code ? QStringLiteral("kod") : QStringLiteral("im");
    if (findValueDialog) {
        FindValueArgs args;
        // The callback holds this object by pointer, so the popup must not call it once the
        // window's object is gone.
        args.callback = [this](const QString& text, const QString& anyPart, const QString& next) {
            func_find_callback(text, anyPart, next);
        };
        findValueDialog(args, active);
    }
}

void form_spr_grid::func_find_callback(const QString& text, const QString& anyPart,
                                       const QString& next) {
    if (column_for_find_.isEmpty()) {
        return;
    }
    const SqlCondition match = columnMatch(column_for_find_, text, anyPart == QLatin1String("1"));
    std::optional<std::int64_t> found;
    if (next == QLatin1String("1")) {
        std::optional<std::int64_t> from;
        bool inclusive = false;
        // A current row hidden by the filter gives no starting point, and the search then begins
        // at the first row.
        if (current_ && positionOf(*current_) >= 0) {
            from = current_;
            // On the last row the search starts at that row.
            inclusive = !firstRid({}, current_, false).has_value();
        }
        found = firstRid(match, from, inclusive);
        // Wraps round to the top: with matches on rows 2 and 4 of 5, the search goes from 2 to 4
        // and from 4 back to 2. With no match at all it ends on the first row shown, whereas a
        // fresh search leaves no current row.
        if (!found) {
            found = firstRid(match);
        }
        if (!found) {
            found = firstRid({});
        }
    } else {
        found = firstRid(match);
    }
    moveTo(found);
}

void form_spr_grid::setOptFiltr(bool down) {
    optFiltr_ = down;
}

void form_spr_grid::optFiltrClick(bool fromMenu, SprColumn active) {
    // The menu item has to flip the toggle itself; for the button, setOptFiltr has already stored
    // the new state.
    if (fromMenu) {
        optFiltr_ = !optFiltr_;
    }
    if (!optFiltr_) {
        set_filter(false);
        return;
    }
    if (active == SprColumn::Flag) {
        return;
    }
    const bool code = active == SprColumn::Code;
    FindValueArgs args;
    args.lInputMask = code ? params_.lMaskKod : params_.lMaskIm;
    args.lColFiltr = code ? QStringLiteral("kod") : QStringLiteral("im");
    std::optional<ValueFilter> condition;
    if (findValueDialog) {
        condition = findValueDialog(args, active);
    }
    // Cancelling leaves filter_ and the current row untouched; only the toggle goes back.
    if (!condition) {
        optFiltr_ = false;
        if (rowsChanged) {
            rowsChanged();  // the toggle is up again; the rows are as they were
        }
        return;
    }
    // The dialog's condition is added to the standard one, so hidden summary and "old" rows stay
    // hidden under it.
    applyFilter(set_filter(true), condition->condition());
}

// --- choice -----------------------------------------------------------------------------

void form_spr_grid::cmdOk() {
    auto row = currentRow();
    // Trimming serves only the test for a blank. With a blank code or no row, an earlier result is
    // not overwritten.
    if (row && !row->kod.trimmed().isEmpty()) {
        m_return_value_ = row->kod;
    }
}

bool form_spr_grid::enterChooses() {
    // Asked at each call instead of being kept in a field as optView_ is.
    return session_.oadm.SelectParameter(QStringLiteral("spr_entervarious")) == QLatin1String("1");
}

}  // namespace vorn::grids
