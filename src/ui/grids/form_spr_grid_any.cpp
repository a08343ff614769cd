/*
 * Runs a lookup window's logic without widgets: the caller's column cells and conditions become a
 * SELECT stored in a named cursor, which the grid model then reads. Init must come first: it
 * copies the parameters into working state, loads the rows and picks the starting one, while
 * Destroy releases the cursor. Loading, toggles, groups and the value filter all end in one filter
 * condition that narrows the model and feeds the total. Finds leave the rows alone and move the
 * current index, from which the chosen key is read. Grid column 0 is the mark, so grid column n is
 * entry n - 1 of the described columns throughout.
 */
#include "ui/grids/form_spr_grid_any.h"

#include "platform/db/database.h"
#include "shell/services/session.h"
#include "ui/grids/grid_sql.h"

#include <QRegularExpression>

namespace vorn::grids {

namespace {

const QString kCachePrefix = QStringLiteral("tmp_m_");
const QString kSorted = QStringLiteral("grafic\\add\\down2.bmp");
const QString kSortable = QStringLiteral("grafic\\add\\ardn1.bmp");

// Lets a description row stop early: a cell past its end reads as an empty string, so a row of
// three cells gives a column without order, search, mask or print order.
QString cell(const QStringList& cells, int i) {
    return i < cells.size() ? cells[i] : QString();
}

// An ordering item of the source: a field, perhaps with its table's alias, and a direction.
const QRegularExpression& orderItem() {
    // In a dotted item group 1 is the alias and group 2 the field; in a plain one group 1 is the
    // field and group 2 stays empty. Group 3 holds the direction, if written.
    static const QRegularExpression re(
        QStringLiteral(
            "^([A-Za-z_][A-Za-z0-9_]*)(?:\\.([A-Za-z_][A-Za-z0-9_]*))?(?:\\s+(asc|desc))?$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

}  // namespace

RecordColumn RecordColumn::fromCells(const QStringList& cells) {
    RecordColumn c;
    c.field = cell(cells, 0).trimmed();
    c.caption = cell(cells, 1).trimmed();
    // The width keeps three cases apart: "120" sets 120, "0" sets 0, which load_table turns into a
    // hidden column, and a blank or non-numeric cell leaves the optional empty.
    bool ok = false;
    const int width = cell(cells, 2).trimmed().toInt(&ok);
    if (ok) {
        c.width = width;
    }
    c.order = cell(cells, 3).trimmed();
    c.searchable = cell(cells, 4).trimmed() == QLatin1String("1");
    c.mask = cell(cells, 5).trimmed();
    c.printOrder = cell(cells, 6).trimmed();
    return c;
}

// Copies one opening's parameters; the place comes from the request itself, the rest from its
// book. The conditions lWhere and lSQL stay SQL for the query, while lFieldItog and lFieldSel
// become grid conditions because they are evaluated later, over the fields of the loaded result.
SprGridAnyParams SprGridAnyParams::fromRequest(const controls::RecordLookupRequest& request) {
    const controls::RecordBook& b = request.book;
    SprGridAnyParams p;
    p.lCaption = b.save_caption;
    p.lNameArray = b.array_cursor;
    p.lKeyField = b.save_keyfield;
    p.lValue = b.save_value;
    p.lFieldIm = b.save_fieldim;
    p.lTable = b.save_table;
    p.lWhere = b.save_where;
    p.lOrder = b.save_order;
    p.lSQL = b.save_sql;
    p.lEditFormName = b.save_editformname;
    p.lTop = request.top;
    p.lLeft = request.left;
    p.lFieldDef = b.save_fielddef;
    p.lFieldItog = GridCondition::written(b.save_fielditog.sql, b.save_fielditog.args);
    p.lFieldSel = GridCondition::written(b.save_fieldsel.sql, b.save_fieldsel.args);
    p.lC_Org = b.save_c_org;
    p.lVar1 = b.save_var1;
    p.lVar2 = b.save_var2;
    p.lVar3 = b.save_var3;
    p.lReportType = b.save_reporttype;
    p.lSumCol = b.save_sumcol;
    p.lWidth = b.save_width;
    p.lHeight = b.save_heigh;
    p.lGrField = b.save_grfield;
    p.lFieldFind1 = b.save_fieldfind1;
    p.lFieldFind2 = b.save_fieldfind2;
    return p;
}

// Reads no rows yet. Init loads them and fires rowsChanging, rowsChanged and currentMoved along
// the way, so an owner that wants to hear the first load must set these callbacks between
// construction and Init.
form_spr_grid_any::form_spr_grid_any(shell::Session& session, SprGridAnyParams params)
    : session_(session), params_(std::move(params)), model_(session.database()) {}

form_spr_grid_any::~form_spr_grid_any() {
    Destroy();
}

// Null, blank text and a numeric zero count as no key. The text "0" is a key, since text is tested
// for blankness alone.
bool form_spr_grid_any::isEmptyKey(const db::Value& key) {
    if (key.isNull()) {
        return true;
    }
    if (key.isText()) {
        return key.text().trimmed().isEmpty();
    }
    return key.real() == 0;
}

void form_spr_grid_any::Init() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    for (const QStringList& cells : params_.lNameArray) {
        // Description rows past the limit are dropped without a message, and their cells no longer
        // count towards seven_.
        if (int(array_cursor_.size()) == kMaxDescribed) {
            break;
        }
        array_cursor_.push_back(RecordColumn::fromCells(cells));
        // One row with a seventh cell is enough to switch the whole window to separate print
        // orderings; see set_order.
        seven_ = seven_ || cells.size() >= 7;
    }
    // From here array_cursor_ is the only column description; params() shows an empty one.
    params_.lNameArray.clear();
    caption_ = params_.lCaption.trimmed();
    SaveTable_ = params_.lTable.trimmed();
    EditFormName_ = params_.lEditFormName.trimmed();
    SaveSumCol_ = params_.lSumCol.trimmed();
    // Pads to at least two characters without cutting: "5" becomes "05", an empty type becomes
    // "00" and "123" stays.
    SaveReportType_ = params_.lReportType.trimmed().rightJustified(2, QLatin1Char('0'));
    EnableNoModify_ = SaveTable_.startsWith(kCachePrefix, Qt::CaseInsensitive);

    cNameCursor_ = session_.oadm.GetNameCursor(kCursorPrefix);
    // The two parameters are read differently: a value other than "0" turns hot find on, but the
    // any-part box needs exactly "1".
    active_hotfind_ = session_.oadm.SelectParameter(QStringLiteral("active_hotfind"), {}, {},
                                                    QStringLiteral("0")) != QLatin1String("0");
    chkHotFindAnyPart_ = session_.oadm.SelectParameter(QStringLiteral("chk_find_value"), {}, {},
                                                       QStringLiteral("0")) == QLatin1String("1");
    // An error of the engine while the window is open is shown and the work goes on.
    errors_ = std::make_unique<shell::ErrorHandlerScope>(session_.database(), session_.oerror);

    // A complete query starts without an added ordering, so the order its author gave stands. A
    // built query falls back to the key field when no order was passed.
    if (params_.lSQL.isEmpty()) {
        OrderTable_ =
            params_.lOrder.trimmed().isEmpty() ? params_.lKeyField.trimmed() : params_.lOrder;
    }
    // The order matters: position searches the rows that load_table has just attached.
    load_table();
    position();
    optView_ = session_.oadm.SelectParameter(QStringLiteral("spr_grid_view"), {}, {},
                                             QStringLiteral("1")) != QLatin1String("1");
}

void form_spr_grid_any::Destroy() {
    // Makes the call harmless when the widget has already closed the window, since the destructor
    // calls it again. Without Init there is no cursor to drop, and saving would overwrite the
    // stored view with the default "1".
    if (destroyed_ || !initialised_) {
        return;
    }
    destroyed_ = true;
    session_.oadm.UpdateParameter(QStringLiteral("spr_grid_view"),
                                  optView_ ? QStringLiteral("2") : QStringLiteral("1"));
    errors_.reset();  // clears the error flag and puts the previous handler back
    // The model reads from the cursor, so it lets go before the cursor is dropped.
    model_.detach();
    session_.database().dropCursor(cNameCursor_);
}

QString form_spr_grid_any::cmdMarkTip() const {
    return optItogEnabled() ? QStringLiteral(" Пометить код как итоговый ")
                            : QStringLiteral(" Пометить код используемым по умолчанию ");
}

bool form_spr_grid_any::editAvailable() const {
    if (EditFormName_.isEmpty()) {
        return true;  // add and edit say that there is no form
    }
    return !editFormExists || editFormExists(EditFormName_);
}

QString form_spr_grid_any::keyField() const {
    return params_.lKeyField.trimmed();
}

QString form_spr_grid_any::markField() const {
    const QString f = params_.lFieldDef.trimmed();
    return f.isEmpty() ? kNoMark : f;
}

// --- the query --------------------------------------------------------------------------

QString form_spr_grid_any::orderSql(const QString& order) const {
    QStringList items;
    for (const QString& part : order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto m = orderItem().match(part.trimmed());
        if (!m.hasMatch()) {
            continue;  // an ordering names fields; anything else is left out
        }
        QString item = db::Database::quoteName(m.captured(1));
        if (!m.captured(2).isEmpty()) {
            item += QLatin1Char('.') + db::Database::quoteName(m.captured(2));
        }
        if (m.captured(3).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0) {
            item += QStringLiteral(" DESC");
        }
        items << item;
    }
    return items.join(QStringLiteral(", "));
}

QString form_spr_grid_any::SaveSelect() const {
    // A caller's complete query is used as it is: lTable, lWhere, lC_Org and the described columns
    // do not shape it. It must itself supply the fields that the grid, the mark and the key name.
    if (!params_.lSQL.isEmpty()) {
        return params_.lSQL.sql;
    }
    QStringList select;
    const QString def = params_.lFieldDef.trimmed();
    // The first selected field must carry the name that markField returns, as the mark column
    // looks it up. Without a mark field a constant 0 takes the name fl_def; with one, the alias
    // keeps the field's own name after coalesce has turned nulls into 0.
    select << (def.isEmpty()
                   ? QStringLiteral("0 AS fl_def")
                   : QStringLiteral("coalesce(%1, 0) AS %1").arg(db::Database::quoteName(def)));
    bool keyDescribed = false;
    for (const RecordColumn& c : array_cursor_) {
        select << db::Database::quoteName(c.field);
        // Keeps the key from being selected twice when a column already shows it, whatever the
        // case of its letters.
        keyDescribed = keyDescribed || c.field.compare(keyField(), Qt::CaseInsensitive) == 0;
    }
    // The key is read even when no column shows it: the choice and the actions need it.
    if (!keyDescribed && !keyField().isEmpty()) {
        select << db::Database::quoteName(keyField());
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(select.join(QStringLiteral(", ")), db::Database::quoteName(SaveTable_));
    SqlCondition where = params_.lWhere;
    // selectArgs repeats this join. Both must add the same conditions in the same order, or the
    // bound values no longer line up with the question marks.
    if (params_.lC_Org) {
        where = SqlCondition::join(where, {QStringLiteral("c_org = ?"), {session_.pub.m_kodorg}});
    }
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where.sql;
    }
    return sql;
}

// Gives the values for the placeholders of SaveSelect, in the order they appear there. The
// ordering adds none, because orderSql produces names and directions only.
db::Args form_spr_grid_any::selectArgs() const {
    if (!params_.lSQL.isEmpty()) {
        return params_.lSQL.args;
    }
    SqlCondition where = params_.lWhere;
    if (params_.lC_Org) {
        where = SqlCondition::join(where, {QStringLiteral("c_org = ?"), {session_.pub.m_kodorg}});
    }
    return where.args;
}

// Rebuilds the result set from the current ordering and leaves the first shown row current, or
// none. A caller that wants to keep its row must remember the key beforehand and stand on it
// afterwards, as set_order does.
void form_spr_grid_any::load_table() {
    // Readers of the old rows and then the model are released before the cursor of the same name
    // is created again.
    if (rowsChanging) {
        rowsChanging();
    }
    model_.detach();
    QString sql = SaveSelect();
    const QString order = orderSql(OrderTable_);
    if (!order.isEmpty()) {
        // After a header click this is also appended to a caller's complete query, so a query
        // whose columns offer orderings has to accept an ORDER BY at its end.
        sql += QStringLiteral(" ORDER BY ") + order;
    }
    session_.database().createCursor(cNameCursor_, sql, selectArgs());
    GridDescription columns;
    GridColumn mark;
    mark.field = markField();
    mark.caption = QStringLiteral("v");
    // With no mark field the column stays in place at width 0, so the numbering of the columns
    // after it does not shift.
    if (params_.lFieldDef.trimmed().isEmpty()) {
        mark.width = 0;
    }
    columns.push_back(mark);
    for (const RecordColumn& c : array_cursor_) {
        GridColumn g;
        g.field = c.field;
        g.caption = c.shownCaption();
        g.width = c.width;
        g.hidden = c.width && *c.width == 0;
        g.order = c.order;
        g.searchable = c.searchable;
        g.filterMask = c.mask;
        columns.push_back(g);
    }
    loaded_ = model_.attach(cNameCursor_, columns, true);
    // Has to follow attach: the rules are sized by the model's column count.
    setRowColours();
    setHeaderPictures();
    // The old index would point at an unrelated row of the new result, and applyFilter would take
    // that row's key for the one to keep.
    current_ = -1;
    set_filter(false);
}

// Picks one background rule and gives it to all cells of a row. With both conditions present
// lFieldSel is asked first: one outcome goes on to lFieldItog, the other is grey whatever
// lFieldItog says. With neither, an empty rule list is set.
void form_spr_grid_any::setRowColours() {
    const GridCondition& itog = params_.lFieldItog;
    const GridCondition& sel = params_.lFieldSel;
    const ColourRule grey = ColourRule::rgb(192, 192, 192);
    const ColourRule summary = ColourRule::rgb(124, 190, 190);
    const ColourRule plain = ColourRule::rgb(210, 240, 240);
    std::optional<ColourRule> rule;
    if (!itog.isEmpty() && !sel.isEmpty()) {
        rule = ColourRule::choose(sel, ColourRule::choose(itog, summary, plain), grey);
    } else if (!itog.isEmpty()) {
        rule = ColourRule::choose(itog, summary, plain);
    } else if (!sel.isEmpty()) {
        rule = ColourRule::choose(sel, plain, grey);
    }
    std::vector<CellRules> rules;
    if (rule) {
        rules.assign(std::size_t(model_.columnCount()),
                     CellRules{rule, std::nullopt, std::nullopt});
    }
    model_.setRules(std::move(rules));
}

void form_spr_grid_any::setHeaderPictures() {
    // Starts at 1 to pass over the mark column. A column without an ordering gets no picture,
    // which matches set_order ignoring a click on it.
    for (int c = 1; c <= int(array_cursor_.size()); ++c) {
        if (!array_cursor_[std::size_t(c - 1)].order.isEmpty()) {
            model_.setHeaderPicture(c, c == sortedColumn_ ? kSorted : kSortable);
        }
    }
}

// Chooses the starting row: an exact key match, then for text values the first key that begins
// with the value, then the first row. With the value "12" and no such key, a row with key "1205"
// is taken. An empty window ends with -1.
void form_spr_grid_any::position() {
    const db::Value& value = params_.lValue;
    int row = -1;
    if (!isEmptyKey(value) && !keyField().isEmpty()) {
        row = model_.firstRowWhere(GridCondition::equal(keyField(), value));
        if (row < 0 && value.isText()) {
            const QString prefix = value.text();
            row = model_.firstRowWhere(
                GridCondition::written(QStringLiteral("substr(trim(%1), 1, ?) = ?")
                                           .arg(db::Database::quoteName(keyField())),
                                       {int(prefix.size()), prefix}));
        }
    }
    moveTo(row >= 0 ? row : (rowCount() > 0 ? 0 : -1));
}

// Stores the index unchecked and tells the widget. Callers pass search results straight in, so a
// negative row is normal and means that no row is current.
void form_spr_grid_any::moveTo(int row) {
    current_ = row;
    if (currentMoved) {
        currentMoved();
    }
}

db::Value form_spr_grid_any::currentField(const QString& field) const {
    // The index may be -1 or lie past the end; a null value then makes currentKey count as empty,
    // so nothing can be chosen.
    if (current_ < 0 || current_ >= model_.rowCount()) {
        return {};
    }
    return model_.value(current_, field);
}

db::Value form_spr_grid_any::currentKey() const {
    return currentField(keyField());
}

QString form_spr_grid_any::edtIm() const {
    const QString f = params_.lFieldIm.trimmed();
    return f.isEmpty() ? QString() : currentField(f).text();
}

// On failure the current row stays and currentMoved is not called, which lets the caller decide
// what to do instead.
bool form_spr_grid_any::standOnKey(const db::Value& key) {
    if (isEmptyKey(key) || keyField().isEmpty()) {
        return false;
    }
    const int row = model_.firstRowWhere(GridCondition::equal(keyField(), key));
    if (row >= 0) {
        moveTo(row);
    }
    return row >= 0;
}

// --- toggles, order and filters ---------------------------------------------------------

void form_spr_grid_any::setOptItog(bool down) {
    optItog_ = down;
    set_filter(false);
}

void form_spr_grid_any::setOptRet_urn(bool down) {
    optRet_urn_ = down;
    set_filter(false);
}

void form_spr_grid_any::groupChosen(const QString& value) {
    group_ = value.trimmed();
    set_filter(false);
}

void form_spr_grid_any::set_order(int column) {
    if (column < 1 || column > int(array_cursor_.size())) {
        return;  // the mark column is never sorted
    }
    const RecordColumn& c = array_cursor_[std::size_t(column - 1)];
    if (c.order.isEmpty()) {
        return;
    }
    // Taken before the reload, which resets the current row.
    const db::Value remembered = currentKey();
    OrderTable_ = c.order;
    // Without a seventh cell in the description the print ordering stays empty; with one, a column
    // whose own seventh cell is blank prints in its screen order.
    OrderTableForPrint_ = seven_ ? (c.printOrder.isEmpty() ? c.order : c.printOrder) : QString();
    sortedColumn_ = column;
    load_table();
    // When the key is gone from the shown rows, the row picked by the reload is announced, so
    // currentMoved fires in both cases.
    if (!standOnKey(remembered)) {
        moveTo(current_);
    }
}

// Combines the window's own conditions with AND. A toggle that is up restricts the rows and one
// that is down lifts its restriction: with both up and group "12" chosen, a row must meet
// lFieldItog and lFieldSel and have "12" in the group field. With returnOnly no state changes.
GridCondition form_spr_grid_any::set_filter(bool returnOnly) {
    GridCondition own;
    if (optItogEnabled() && !optItog_) {
        own = own && params_.lFieldItog;
    }
    if (optRet_urnEnabled() && !optRet_urn_) {
        own = own && params_.lFieldSel;
    }
    if (hasGroup() && !group_.isEmpty()) {
        own = own && GridCondition::equal(params_.lGrField.trimmed(), group_);
    }
    if (!returnOnly) {
        applyFilter(own);
    }
    return own;
}

void form_spr_grid_any::applyFilter(const GridCondition& condition) {
    // Must be read before arrange, because current_ is an index into the rows as shown so far.
    const db::Value key = currentKey();
    // Replaces the whole condition, so a filter by value applied earlier drops out here, while
    // optFiltr_ keeps its state.
    filter_ = condition;
    if (loaded_) {
        model_.arrange({}, filter_);
    }
    recomputeTotal();
    // The current row stays where it is while it is shown.
    int row = -1;
    if (!isEmptyKey(key) && !keyField().isEmpty()) {
        row = model_.firstRowWhere(GridCondition::equal(keyField(), key));
    }
    current_ = row >= 0 ? row : (rowCount() > 0 ? 0 : -1);
    if (rowsChanged) {
        rowsChanged();
    }
}

// Sums in the database over the cursor with the same condition that narrows the grid, so it must
// run after filter_ is set. The total is zeroed first and stays zero without a sum column, without
// loaded rows or when the query gives no value.
void form_spr_grid_any::recomputeTotal() {
    txtSum_ = Money();
    if (!hasSum() || !loaded_) {
        return;
    }
    db::Args args;
    const QString sql = QStringLiteral("SELECT vsum(%1) FROM temp.%2 WHERE %3")
                            .arg(db::Database::quoteName(SaveSumCol_),
                                 db::Database::quoteName(cNameCursor_), filter_.sql(args));
    if (auto v = session_.database().scalar(sql, args)) {
        txtSum_ = v->money();
    }
}

void form_spr_grid_any::cmdFind(int activeColumn) {
    // Cleared first, so that after a refused find a late callback has no column and does nothing.
    column_for_find_.clear();
    if (activeColumn < 1 || activeColumn > int(array_cursor_.size()) ||
        !array_cursor_[std::size_t(activeColumn - 1)].searchable) {
        return;
    }
    column_for_find_ = array_cursor_[std::size_t(activeColumn - 1)].field;
    if (findValueDialog) {
        FindValueArgs args;
        // The callback captures this object, so it must not be called after the window object is
        // gone.
        args.callback = [this](const QString& text, const QString& anyPart, const QString& next) {
            func_find_callback(text, anyPart, next);
        };
        findValueDialog(args, activeColumn);
    }
}

void form_spr_grid_any::func_find_callback(const QString& text, const QString& anyPart,
                                           const QString& next) {
    if (column_for_find_.isEmpty()) {
        return;
    }
    const GridCondition match =
        GridCondition::typed(column_for_find_, text, anyPart == QLatin1String("1"));
    int found = -1;
    // Find next starts below the current row and wraps once: from row 3 it begins at row 4, then
    // tries again from row 0. If nothing matches it goes to the first row, unlike a first find,
    // which leaves no row current.
    if (next == QLatin1String("1")) {
        const int from = std::min(current_ + 1, rowCount() - 1);
        found = model_.firstRowWhere(match, from);
        if (found < 0) {
            found = model_.firstRowWhere(match, 0);
        }
        if (found < 0 && rowCount() > 0) {
            found = 0;
        }
    } else {
        found = model_.firstRowWhere(match, 0);  // nothing found: past the last row
    }
    moveTo(found);
}

void form_spr_grid_any::optFiltrClick(bool fromMenu, int activeColumn) {
    // The menu has to flip the toggle itself; a click on the toggle arrives with the state already
    // changed.
    if (fromMenu) {
        optFiltr_ = !optFiltr_;
    }
    if (!optFiltr_) {
        set_filter(false);
        return;
    }
    if (activeColumn < 1 || activeColumn > int(array_cursor_.size()) ||
        !array_cursor_[std::size_t(activeColumn - 1)].searchable) {
        return;  // the toggle stays down and nothing is filtered
    }
    const RecordColumn& c = array_cursor_[std::size_t(activeColumn - 1)];
    FindValueArgs args;
    args.lInputMask = c.mask;
    args.lColFiltr = c.field;
    std::optional<ValueFilter> typed;
    if (findValueDialog) {
        typed = findValueDialog(args, activeColumn);
    }
    if (!typed || typed->text.isEmpty()) {
        optFiltr_ = false;
        if (rowsChanged) {
            rowsChanged();  // the toggle is up again; the rows are as they were
        }
        return;
    }
    // Asks set_filter for the own conditions without applying them, so the rows are arranged once
    // with everything combined. As this bypasses applyFilter, the current row is not kept and the
    // first match becomes current.
    filter_ = set_filter(true) && GridCondition::typed(c.field, typed->text, typed->anyPart);
    if (loaded_) {
        model_.arrange({}, filter_);
    }
    recomputeTotal();
    current_ = rowCount() > 0 ? 0 : -1;
    if (rowsChanged) {
        rowsChanged();
    }
}

// --- hot find ---------------------------------------------------------------------------

namespace {

// The keys that the hot find takes: digits, Latin and Cyrillic letters, Ё and ё, a blank and
// a hyphen (and Backspace).
bool hotKey(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451 || u == u' ' || u == u'-';
}

bool allBlank(const QString& s) {
    return s.trimmed().isEmpty();
}

}  // namespace

// Adds one grid key to the search text and searches at once. Backspace is tested apart because
// hotKey does not accept it.
bool form_spr_grid_any::func_hot_find(QChar key) {
    if (!active_hotfind_ || params_.lFieldFind1.trimmed().isEmpty()) {
        return false;
    }
    if (key != kBackspace && !hotKey(key)) {
        return false;
    }
    QString text = txtHotFind_;
    // Keeps leading blanks from piling up: after a single blank, typing "a" gives "a" and not a
    // blank followed by "a".
    if (allBlank(text.left(3))) {
        text.clear();
    }
    if (key == kBackspace) {
        text.chop(1);
    } else {
        text += key;
    }
    hotFindShown_ = !allBlank(text);
    txtHotFind_ = text;
    // Passing false keeps a trailing blank, which someone typing two words in the grid needs
    // before the second word.
    func_hot_find_locate(false);
    return true;
}

void form_spr_grid_any::hotFindTyped(const QString& text) {
    txtHotFind_ = text;
    func_hot_find_locate(true);
}

void form_spr_grid_any::hotFindLeft() {
    func_hot_find_locate(true);
}

// Stores the choice under the parameter that Init reads, then repeats the search, since the same
// text may now match another row.
void form_spr_grid_any::setHotFindAnyPart(bool on) {
    chkHotFindAnyPart_ = on;
    session_.oadm.UpdateParameter(QStringLiteral("chk_find_value"),
                                  on ? QStringLiteral("1") : QStringLiteral("0"));
    func_hot_find_locate(true);
}

// Either field may match; the second takes part only when it is named. The text is lowered before
// comparing, and the box decides between a match anywhere and one at the beginning.
GridCondition form_spr_grid_any::hotCondition(const QString& text) const {
    const QString lowered = text.toLower();
    const auto op = chkHotFindAnyPart_ ? GridCondition::Op::Matches : GridCondition::Op::BeginsWith;
    GridCondition c = GridCondition::compare(params_.lFieldFind1.trimmed(), op, lowered);
    if (!params_.lFieldFind2.trimmed().isEmpty()) {
        c = c || GridCondition::compare(params_.lFieldFind2.trimmed(), op, lowered);
    }
    return c;
}

void form_spr_grid_any::func_hot_find_locate(bool fromBox) {
    if (params_.lFieldFind1.trimmed().isEmpty()) {
        return;
    }
    QString text = txtHotFind_;
    if (fromBox) {
        while (text.endsWith(QLatin1Char(' '))) {
            text.chop(1);
        }
        txtHotFind_ = text;
    }
    // Clearing the text hides the box and leaves the current row alone. Other text is searched
    // from row 0 each time, and one without a match leaves no row current.
    if (text.isEmpty()) {
        hotFindShown_ = false;
        return;
    }
    moveTo(model_.firstRowWhere(hotCondition(text), 0));
}

// --- choice -----------------------------------------------------------------------------

void form_spr_grid_any::cmdOk() {
    // With no current row or an empty key m_return_value_ is left untouched, so the caller can
    // tell from the unset optional that nothing was chosen.
    const db::Value key = currentKey();
    if (!isEmptyKey(key)) {
        m_return_value_ = key;
    }
}

bool form_spr_grid_any::enterChooses() {
    return session_.oadm.SelectParameter(QStringLiteral("spr_entervarious")) == QLatin1String("1");
}

}  // namespace vorn::grids
