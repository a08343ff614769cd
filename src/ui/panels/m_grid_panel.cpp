/*
 * Runs the host's select, copies its rows into a temporary cursor and keeps the state of the grid,
 * its buttons and its find box. m_updategrid() is the centre: Init(), add(), edit() and remove()
 * end in it and hand over the key of the row to land on. Finding works on the cursor alone:
 * applyFind() rewrites the shown mark of its rows and requeries model_, without running the host's
 * select again. Changes go out as signals, and rebuilding_ holds back those of applyFind() and
 * selectRow() while the rows are being replaced. The two flavours share this code and part at the
 * older() tests.
 */
#include "ui/panels/m_grid_panel.h"

#include "platform/db/database.h"
#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "ui/panels/ad_main_functions.h"

#include <algorithm>
#include <cmath>

namespace vorn::panels {

namespace {

// Two helper columns at the end of the cursor: the text in which typed words are looked for, and
// the 1 or 0 that the model's condition tests to show a row.
const QString kFind = QStringLiteral("_find");
const QString kShown = QStringLiteral("_shown");
// Between the texts of two columns in a row's find text: no typed word holds it, so a word
// is found in one column or not at all, as if each column were searched alone.
const QChar kColumnBreak = QLatin1Char('\n');

// Found by kindOf() for a column of the query; it decides the column's type in the cursor, its
// mask and how its values read in the find text.
enum class Kind { Character, Integer, Real, Date, Logical };

struct ColumnKind {
    Kind kind = Kind::Character;
    int decimals = 0;
};

// The decimals a number needs, up to six.
int decimalsOf(double x) {
    // For 2.125 the scaled values are 2.125, 21.25, 212.5 and 2125, so the answer is 3. The
    // tolerance takes up the rounding of binary fractions, which would otherwise make a number
    // like 0.07 look longer than it is.
    for (int d = 0; d < 6; ++d) {
        const double scaled = x * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6) {
            return d;
        }
    }
    return 6;
}

// What a query's column holds, by its values: the engine keeps no declared type for the
// columns of a result, and dates travel as text. A column of numbers with fractions shows at
// least the two decimals of an amount.
ColumnKind kindOf(const db::Rows& rows, int column, bool logical) {
    if (logical) {
        return {Kind::Logical, 0};
    }
    ColumnKind k;
    bool seen = false;
    // Numbers outweigh text: once one is seen, later texts are passed over, while the first filled
    // text before any number settles the column at once. The values 5 and 2.125 give Integer
    // first, then Real with max(0, 2, 3) = 3 decimals. Nulls and empty texts decide nothing, so a
    // column of nothing else stays Character.
    for (const auto& row : rows.data) {
        const db::Value& v = row[std::size_t(column)];
        if (v.isInteger()) {
            if (!seen) {
                k = {Kind::Integer, 0};
                seen = true;
            }
        } else if (v.isReal()) {
            k.kind = Kind::Real;
            k.decimals = std::max({k.decimals, 2, decimalsOf(v.real())});
            seen = true;
        } else if (v.isText() && !seen && !v.text().isEmpty()) {
            return {grids::storedDate(v) ? Kind::Date : Kind::Character, 0};
        }
    }
    return k;
}

bool isNumeric(Kind k) {
    return k == Kind::Integer || k == Kind::Real;
}

// A value as the filter reads it: a number ten characters wide with five decimals and the
// decimal comma, a date as the program shows it followed by its four-digit year, a logical
// in the words a user may type for it, a text folded (lower-cased, ё as е) as the words are.
QString searchedText(const db::Value& v, Kind kind) {
    if (v.isNull()) {
        return {};
    }
    switch (kind) {
        case Kind::Integer:
        case Kind::Real: {
            // Fewer decimals where the whole part needs the room of the ten characters.
            QString text;
            // 1234.5 fits with five decimals as 1234,50000; 12345.5 would take eleven characters
            // and becomes 12345,5000. A whole part longer than ten digits leaves the loop without
            // decimals and keeps its full length, as rightJustified() does not cut. 5 gets three
            // spaces in front.
            for (int decimals = 5; decimals >= 0; --decimals) {
                text = QString::number(v.real(), 'f', decimals);
                if (text.size() <= 10) {
                    break;
                }
            }
            return text.replace(QLatin1Char('.'), QLatin1Char(','))
                .rightJustified(10, QLatin1Char(' '));
        }
        case Kind::Date: {
            // The year right-aligned in ten characters after the short form.
            const auto d = grids::storedDate(v);
            // 5 March 2024 gives 05.03.24, six spaces and 2024, so both the short form and the
            // full year can be found. A text that is no date gives an empty string and matches no
            // word.
            return d ? d->toString(QStringLiteral("dd.MM.yy")) +
                           d->toString(QStringLiteral("yyyy")).rightJustified(10, QLatin1Char(' '))
                     : QString();
        }
        case Kind::Logical:
            return v.logical() ? QStringLiteral("1 .t. да") : QStringLiteral("0 .f. нет");
        case Kind::Character:
            break;
    }
    return text::folded(v.text());
}

QString numberMask(int decimals) {
    QString mask = QStringLiteral("999 999 999");
    if (decimals > 0) {
        mask += QLatin1Char('.') + QString(decimals, QLatin1Char('9'));
    }
    return mask;
}

QStringList captionsOf(const QString& text) {
    // Splitting an empty text would give a list of one empty caption, and captionCount() would
    // then be 1 instead of 0.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

}  // namespace

// In the newer flavour a count of zero or less means that it is taken from the captions; in the
// older one it is used as the host sets it. db, pub, ad_main_functions1 and ui are kept by
// reference and must outlive this object, as the destructor still uses the database.
GridPanelState::GridPanelState(db::Database& db, shell::PublicVars& pub,
                               ad_main_functions& ad_main_functions1, ui::Ui& ui, Flavour flavour,
                               QObject* parent)
    : QObject(parent),
      m_iTableCount(flavour == Flavour::Older ? 0 : -1),
      m_cNameCursor(flavour == Flavour::Older ? QStringLiteral("curGridCursor")
                                              : QStringLiteral("CurInfoPrib")),
      db_(db),
      pub_(pub),
      f_(ad_main_functions1),
      ui_(ui),
      flavour_(flavour),
      model_(db) {}

GridPanelState::~GridPanelState() {
    closeCursor();
}

int GridPanelState::captionCount() const {
    return int(captionsOf(m_cColumnName).size());
}

bool GridPanelState::hasKey() const {
    return fields_.contains(kKey, Qt::CaseInsensitive);
}

// Gives -1 when there is no current row or the query has no key column.
std::int64_t GridPanelState::currentKey() const {
    if (currentRow_ < 0 || currentRow_ >= model_.rowCount() || !hasKey()) {
        return -1;
    }
    return model_.value(currentRow_, kKey).integer();
}

// The model lets go of the cursor before it is dropped. The name dropped is the one the cursor was
// opened under, since m_cNameCursor may have been changed in between.
void GridPanelState::closeCursor() {
    model_.detach();
    if (open_) {
        db_.dropCursor(openName_);
    }
    open_ = false;
    openName_.clear();
    fields_.clear();
    searchFields_.clear();
}

bool GridPanelState::Init(const XValue& key) {
    if (!older()) {
        m_cNameCursor = f_.get_cursor_name(m_cNameCursor);
        if (m_iTableCount <= 0 && captionCount() > 0) {
            m_iTableCount = captionCount();
        }
    }
    m_updategrid(key);
    Resize();
    return true;
}

// Rebuilds the cursor and picks the current row: that of key, else the row that was current
// before, else the first. The old key has to be read before closeCursor(), after which there are
// no fields left to read it from.
void GridPanelState::m_updategrid(const XValue& key) {
    rebuilding_ = true;
    const std::int64_t remembered = currentKey();
    const bool wasOpen = open_ && openName_ == m_cNameCursor;
    closeCursor();
    currentRow_ = -1;
    // Runs at the first opening or after a change of the cursor's name. A repeated rebuild under
    // the same name leaves the buttons as the host has set them since.
    if (!wasOpen && !older()) {
        m_button_visible(QStringLiteral("m_updategrid"));
    }
    if (!older() && m_iTableCount <= 0 && captionCount() > 0) {
        m_iTableCount = captionCount();
    }
    // Without a select the old cursor is already closed and nothing replaces it. The newer flavour
    // also disables the panel and marks the error; the older one leaves both as they were.
    const BoundSql select = m_cTableSelect ? m_cTableSelect() : BoundSql{};
    if (select.isEmpty()) {
        if (!older()) {
            panelEnabled_ = false;
            errorShown_ = true;
        }
        headers_.clear();
        rebuilding_ = false;
        emit rebuiltGrid();
        emit changed();
        return;
    }
    panelEnabled_ = true;
    errorShown_ = false;
    // A host that writes the number column's caption among its own names it itself; the
    // panel's own caption goes in front once, so the next rebuild finds it there.
    if (!m_cColumnName.contains(kNumberCaption)) {
        m_cColumnName = m_cColumnName.isEmpty() ? kNumberCaption
                                                : kNumberCaption + QLatin1Char(',') + m_cColumnName;
        // The count grows with the caption: two captions of the host give 2 and then 3, which
        // stands for the number column and two columns of the query.
        ++m_iTableCount;
    }
    // If the query fails, open_ is still false and fields_ is empty, so applyFind() returns at
    // once and rowOfKey() finds nothing.
    buildCursor(select);
    if (!older()) {
        // New rows all start as shown, so the text still in the find box is applied to them again.
        // This comes before the key is looked up, because row numbers count the rows left by the
        // filter.
        applyFind(false);
    }
    int row = rowOfKey(key);
    if (row < 0) {
        row = rowOfKey(XValue(qlonglong(remembered)));
    }
    if (row < 0 && model_.rowCount() > 0) {
        row = 0;
    }
    currentRow_ = row;
    // Cleared before the signals, so that a row change that they or the host's hooks bring about
    // is taken by rowChanged() again.
    rebuilding_ = false;
    emit rebuiltGrid();
    if (!older() && m_grid_update_item) {
        m_grid_update_item();
    }
    emit changed();
    emit focusRequested(Focus::Grid);
    if (afterUpdate) {
        afterUpdate();
    }
}

// Copies the result of the select into a temporary cursor with the row number in front and the two
// helper columns behind, then describes the visible columns to the model. False when the query or
// the cursor's creation fails; open_ is then not set.
bool GridPanelState::buildCursor(const BoundSql& select) {
    const auto rows = db_.query(QStringLiteral("SELECT ") + select.sql, select.args);
    if (!rows) {
        return false;  // the engine has told the host's handler
    }
    // The query's columns behind the row number, a repeated name made distinct so that the
    // cursor can hold both.
    QStringList names{kRowNumber};
    for (const QString& c : rows->columns) {
        QString name = c;
        // Names are compared without case: after NAME a second Name becomes Name_2 and a third
        // Name_3.
        for (int n = 2; names.contains(name, Qt::CaseInsensitive); ++n) {
            name = c + QLatin1Char('_') + QString::number(n);
        }
        names << name;
    }
    // The first entry stands for the row number, so kinds[i] belongs to names[i], and column c of
    // the query has its kind at c + 1.
    std::vector<ColumnKind> kinds{{Kind::Integer, 0}};
    for (int c = 0; c < rows->columns.size(); ++c) {
        kinds.push_back(
            kindOf(*rows, c, logicalColumns.contains(rows->columns[c], Qt::CaseInsensitive)));
    }
    // The number column is counted in. A count above the columns there are is cut to them, and a
    // negative one shows none.
    const int visible = std::clamp(m_iTableCount, 0, int(names.size()));

    db::TableDef layout;
    for (std::size_t i = 0; i < std::size_t(names.size()); ++i) {
        const QString& name = names[int(i)];
        switch (kinds[i].kind) {
            case Kind::Real:
                layout.columns.push_back(db::col::B(name, kinds[i].decimals).null());
                break;
            case Kind::Integer:
            case Kind::Logical:
                layout.columns.push_back(db::col::I(name).null());
                break;
            case Kind::Character:
            case Kind::Date:
                layout.columns.push_back(db::col::C(name, 0).null());
                break;
        }
    }
    // These two follow the named columns, in the order in which the insert below fills them.
    layout.columns.push_back(db::col::C(kFind, 0).null());
    layout.columns.push_back(db::col::I(kShown).null());
    if (!db_.createCursor(m_cNameCursor, layout)) {
        return false;
    }
    open_ = true;
    openName_ = m_cNameCursor;
    fields_ = names;

    // The insert names no columns, so its values must come in the layout's order. Three columns of
    // the query make four names and six placeholders.
    const QString insert =
        QStringLiteral("INSERT INTO temp.%1 VALUES (%2)")
            .arg(db::Database::quoteName(m_cNameCursor),
                 QStringList(names.size() + 2, QStringLiteral("?")).join(QLatin1Char(',')));
    std::int64_t number = 0;
    for (const auto& data : rows->data) {
        db::Args args{++number};
        QStringList texts{searchedText(db::Value(number), Kind::Integer)};
        for (std::size_t c = 0; c < data.size(); ++c) {
            args.push_back(data[c]);
            // Hidden columns stay out of the find text, so a filter does not keep a row for a
            // value the user can't see. With visible at 3, the number and the query's first two
            // columns go in.
            if (int(c) + 1 < visible) {
                texts << searchedText(data[c], kinds[c + 1].kind);
            }
        }
        args.push_back(texts.join(kColumnBreak));
        args.push_back(1);
        db_.exec(insert, args);
    }

    const QStringList captions = captionsOf(m_cColumnName);
    grids::GridDescription columns;
    headers_.clear();
    for (int i = 0; i < visible; ++i) {
        grids::GridColumn c;
        c.field = names[i];
        // A column beyond the captions has an empty header, not its field's name.
        c.caption =
            i < captions.size() && !captions[i].isEmpty() ? captions[i] : QStringLiteral(" ");
        if (isNumeric(kinds[std::size_t(i)].kind)) {
            c.displayMask = numberMask(kinds[std::size_t(i)].decimals);
            if (!older()) {
                c.format = QStringLiteral("Z");
            }
        }
        // The columns the search mode goes through, from left to right: visible text columns
        // without the row number.
        if (i > 0 && kinds[std::size_t(i)].kind == Kind::Character) {
            searchFields_ << names[i];
        }
        headers_ << (i < captions.size() ? captions[i] : QString());
        columns.push_back(std::move(c));
    }
    // The condition on the shown mark is what makes a filter work: applyFind() changes the mark
    // and a requery drops the rows marked 0.
    model_.attach(m_cNameCursor, std::move(columns), false, {},
                  grids::GridCondition::isTrue(kShown));
    return true;
}

// Gives -1 when there is no such row among those shown, no key column or no number in key. In the
// older flavour 0 also stands for no key.
int GridPanelState::rowOfKey(const XValue& key) const {
    if (!hasKey() || !isNumeric(key) || (older() && key.number() == 0)) {
        return -1;
    }
    const double k = key.number();
    // A whole number is looked up as an integer, 15.0 as 15, and one with a fraction as it is.
    const db::Value v = k == std::floor(k) ? db::Value(qlonglong(k)) : db::Value(k);
    return model_.firstRowWhere(grids::GridCondition::equal(kKey, v));
}

// Filter mode leaves the rows that hold all the typed words, while search mode shows all rows and
// moves to the first one that begins with the text. Does nothing while no cursor is open.
void GridPanelState::applyFind(bool userEdit) {
    Q_UNUSED(userEdit);
    if (!open_) {
        return;
    }
    QString text = findText_.trimmed();
    const QString cursor = QStringLiteral("temp.") + db::Database::quoteName(openName_);
    const QStringList words = mode_ == FindMode::Filter
                                  ? text::folded(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                  : QStringList();
    // Search mode comes here as well, since its list of words is empty; this brings back the rows
    // an earlier filter had hidden.
    if (words.isEmpty()) {
        db_.exec(QStringLiteral("UPDATE %1 SET %2 = 1").arg(cursor, kShown));
    } else {
        QStringList terms;
        db::Args args;
        // Two words give two conditions joined by AND, so they may stand in different columns and
        // in any order. The words are bound as arguments, so a quote in one is plain text to the
        // statement.
        for (const QString& w : words) {
            terms << QStringLiteral("instr(%1, ?) > 0").arg(kFind);
            args.push_back(w);
        }
        db_.exec(QStringLiteral("UPDATE %1 SET %2 = (%3)").arg(cursor, kShown, terms.join(" AND ")),
                 args);
    }
    // Before any row is picked, as the row numbers below are those of the model after the new
    // marks.
    model_.requery();
    if (mode_ == FindMode::Filter) {
        selectRow(model_.rowCount() > 0 ? 0 : -1);
    } else if (!text.isEmpty()) {
        int hit = -1;
        // The columns are tried in their order: a match in the first one wins even when a later
        // column has a match in a higher row.
        for (const QString& field : searchFields_) {
            hit = model_.firstRowWhere(grids::GridCondition::compare(
                field, grids::GridCondition::Op::BeginsWith, text.toLower()));
            if (hit >= 0) {
                break;
            }
        }
        if (hit >= 0) {
            selectRow(hit);
        } else {
            // The last character begins nothing: it is taken back, so the text in the box is
            // always one that was found (the panel leaves a single character in place).
            if (older() || text.size() > 1) {
                // One character goes at a time: if nothing begins with "abx", the box returns to
                // "ab" and the current row stays.
                text.chop(1);
            }
            findText_ = text;
        }
    }
    findCursor_ = int(findText_.size());
    if (!rebuilding_) {
        emit changed();
        emit focusRequested(Focus::Find);
    }
}

// The hook runs even if the number is unchanged: after a filter, row 0 may be a different record.
// A row of -1 means that none is current.
void GridPanelState::selectRow(int row) {
    currentRow_ = row;
    if (!rebuilding_) {
        emit changed();
        if (!older() && m_grid_update_item) {
            m_grid_update_item();
        }
    }
}

// Takes a list of words or numbers parted by spaces. "init" first sets the starting state, and the
// named buttons are then switched on; a name never switches one off. So "init 4 8" sets Add, Edit
// and Delete by the host's texts, then turns on Report and the side panel. A list with "resize"
// changes nothing, and false is returned for a value that is no text.
bool GridPanelState::m_button_visible(const XValue& words) {
    if (!words.isText()) {
        return false;
    }
    const QString list = QLatin1Char(' ') + words.text().toLower() + QLatin1Char(' ');
    if (list.contains(u"resize")) {
        return true;
    }
    if (list.contains(u"init")) {
        enabled_[Add] = bool(m_cTableAdd);
        enabled_[Edit] = bool(m_cTableEdit);
        // Copying goes through the host's edit, so without one it is off; with one, its state is
        // left as it was.
        if (!m_cTableEdit) {
            enabled_[Copy] = false;
        }
        enabled_[Delete] = bool(m_cTableDelet);
        enabled_[Report] = false;
        enabled_[Save] = false;
        toggleShown_ = false;
        sideShown_ = false;
    }
    if (list.contains(u"m_updategrid")) {
        setAddEditDeleteFromTexts(false);
    }
    for (const QString& w : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (w == u"добавить" || w == u"1") {
            enabled_[Add] = true;
        } else if (w == u"редактировать" || w == u"2") {
            enabled_[Edit] = true;
        } else if (w == u"копировать" || w == u"3") {
            enabled_[Copy] = true;
        } else if (w == u"отчёт" || w == u"4") {
            enabled_[Report] = true;
        } else if (w == u"сохранить" || w == u"5") {
            enabled_[Save] = true;
        } else if (w == u"удалить" || w == u"6") {
            enabled_[Delete] = true;
        } else if (w == u"фильтр_кнопка" || w == u"7") {
            toggleShown_ = true;
        } else if (w == u"фильтр_панэль" || w == u"8") {
            sideShown_ = true;
        }
    }
    toggleCaption_ = sideShown_ ? closeText_ : openText_;
    emit changed();
    return true;
}

// With disableToo the three buttons follow the host's texts both ways; without it a missing text
// leaves its button as it is.
void GridPanelState::setAddEditDeleteFromTexts(bool disableToo) {
    const bool texts[] = {bool(m_cTableAdd), bool(m_cTableEdit), bool(m_cTableDelet)};
    const Button buttons[] = {Add, Edit, Delete};
    for (int i = 0; i < 3; ++i) {
        if (texts[i] || disableToo) {
            enabled_[buttons[i]] = texts[i];
        }
    }
}

bool GridPanelState::m_set_filter_buttons_text(const XValue& open, const XValue& close) {
    if (open.isText()) {
        openText_ = open.text();
    }
    if (close.isText()) {
        closeText_ = close.text();
    }
    // Chosen anew by the side panel's state, which also replaces a caption set through
    // setFilterToggleCaption().
    toggleCaption_ = sideShown_ ? closeText_ : openText_;
    emit changed();
    return open.isText() || close.isText();
}

bool GridPanelState::m_filter_panel_update(const XValue& choice) {
    if (!isNumeric(choice)) {
        return false;
    }
    if (m_filter_panel_update_hook) {
        // A fraction is cut off, so 2.9 reaches the hook as 2. The answer is true for a number
        // even if there is no hook.
        m_filter_panel_update_hook(int(choice.number()));
    }
    return true;
}

void GridPanelState::Resize() {
    if (older()) {
        setAddEditDeleteFromTexts(true);
    }
    emit changed();
}

void GridPanelState::findTextEdited(const QString& text) {
    findText_ = text;
    findCursor_ = int(text.size());
    applyFind(true);
}

void GridPanelState::modeClicked() {
    mode_ = mode_ == FindMode::Filter ? FindMode::Search : FindMode::Filter;
    // The text in the box stays and is read in the new mode: as words to filter by, or as the
    // beginning to search for.
    applyFind(false);
    // Sent here too, because applyFind() gives no signal while no cursor is open.
    emit changed();
}

void GridPanelState::setFilterMode() {
    // The rows are not filtered here; the text in the box takes effect at the next applyFind().
    mode_ = FindMode::Filter;
    emit changed();
}

// Typing in the grid goes on in the find box: with "ab" there, the key c makes "abc", and
// Backspace takes the last character away. The host's key hook sees the key first, whatever is
// done with it afterwards. False means that the key was not used for finding.
bool GridPanelState::gridKey(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    if (!older() && m_grild_keypress) {
        m_grild_keypress(key, modifiers);
    }
    if (!older() && !open_) {
        return false;
    }
    QString typed = findText_.trimmed();
    if (key == Qt::Key_Backspace) {
        typed.chop(1);
    } else {
        // Shift and the keypad still give plain characters; with Ctrl or Alt held, the key is a
        // command and not text to find.
        const Qt::KeyboardModifiers other = modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (other != Qt::NoModifier || text.size() != 1 || !text.front().isPrint() ||
            text == u" ") {
            return false;
        }
        typed += text;
    }
    findText_ = typed;
    findCursor_ = int(typed.size());
    applyFind(true);
    emit focusRequested(Focus::Find);
    return true;
}

void GridPanelState::gridDoubleClicked() {
    // If hook() gives false, the double click counts as a click on Edit, and m_buton_edit then has
    // its turn before edit().
    if (hook(m_grid_dbclick)) {
        return;
    }
    clicked(Edit);
}

void GridPanelState::gridRightReleased() {
    if (m_cTableMenu) {
        m_cTableMenu(current());
    }
}

void GridPanelState::rowChanged(int row) {
    // A report of the row that is already current is dropped, so a view that sets its row on
    // changed and reports it back starts no endless round.
    if (row == currentRow_ || rebuilding_) {
        return;
    }
    selectRow(row);
}

void GridPanelState::filterToggleClicked() {
    sideShown_ = !sideShown_;
    toggleCaption_ = sideShown_ ? closeText_ : openText_;
    emit changed();
}

void GridPanelState::setFilterToggleCaption(int which) {
    // 1 gives the opening text, any other number the closing one; whether the side panel is shown
    // does not change.
    toggleCaption_ = which == 1 ? openText_ : closeText_;
    emit changed();
}

// The host's own hook comes first, and the panel's action follows when hook() gives false. Report
// and Save have no action of their own, and Copy does nothing in the older flavour.
void GridPanelState::clicked(Button button) {
    switch (button) {
        case Add:
            if (!hook(m_buton_add)) {
                add();
            }
            break;
        case Edit:
            if (!hook(m_buton_edit)) {
                edit(false);
            }
            break;
        case Copy:
            if (!older() && !hook(m_buton_copy)) {
                edit(true);
            }
            break;
        case Delete:
            if (!hook(m_buton_delete)) {
                remove();
            }
            break;
        case Report:
            hook(m_buton_print);
            break;
        case Save:
            hook(m_buton_save);
            break;
        case ButtonCount:
            break;
    }
}

void GridPanelState::add() {
    if (!m_cTableAdd || m_cNameCursor.isEmpty()) {
        return;
    }
    // Read before the host's code runs, so the row the user came from is known if nothing is
    // added.
    const std::int64_t remembered = currentKey();
    if (const auto answer = m_cTableAdd(current())) {
        pub_.G_Return = *answer;
    }
    // A G_Return of 57 lands on the row with key 57; zero or less goes back to the row that was
    // current. Without an answer G_Return counts as it stands after the host's call.
    m_updategrid(pub_.G_Return > 0 ? XValue(pub_.G_Return) : XValue(qlonglong(remembered)));
    emit focusRequested(Focus::Add);
}

// Serves both Edit and Copy, told apart for the host by asNew. A row with key 0 is not edited.
void GridPanelState::edit(bool asNew) {
    if (!m_cTableEdit || m_cNameCursor.isEmpty() || !hasKey()) {
        return;
    }
    const PanelRow row = current();
    const std::int64_t key = row.key();
    if (key == 0) {
        return;
    }
    // Set before the host's call, so that without an answer, and unless the host changes it, the
    // grid returns to the edited row.
    pub_.G_Return = int(key);
    if (const auto answer = m_cTableEdit(row, asNew)) {
        pub_.G_Return = *answer;
    }
    m_updategrid(pub_.G_Return > 0 ? XValue(pub_.G_Return) : XValue(qlonglong(key)));
    emit focusRequested(Focus::Edit);
}

// Without a table name the host's statement is run as it is; otherwise the delete is put together
// from the quoted table name and the condition.
bool GridPanelState::runDelete(const PanelDelete& d) {
    if (d.table.isEmpty()) {
        return db_.exec(d.statement.sql, d.statement.args);
    }
    return db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2")
                        .arg(db::Database::quoteName(d.table), d.where.sql),
                    d.where.args);
}

// Asks the host's permission, then the user, and deletes the dependent rows and the row itself in
// one transaction. The host's functions get the row as it was at the start, so they all speak of
// the same record.
void GridPanelState::remove() {
    if (!m_cTableDelet || m_cNameCursor.isEmpty()) {
        return;
    }
    const PanelRow row = current();
    const PanelDelete main = m_cTableDelet(row);
    if (main.isEmpty()) {
        return;
    }
    const DeletePermission permission = m_cTableDeletIF ? m_cTableDeletIF(row) : DeletePermission{};
    // A check that could not run refuses the delete as well: nothing is deleted that the
    // host's check has not let through.
    auto refusedByQuery = [this, &permission] {
        const auto found =
            db_.query(QStringLiteral("SELECT ") + permission.query.sql, permission.query.args);
        return !found || !found->empty();
    };
    // Always goes on without a query and Never refuses without one; otherwise a single row found
    // by the host's query is enough to refuse.
    if (permission.rule != DeletePermission::Rule::Always) {
        if (permission.rule == DeletePermission::Rule::Never || refusedByQuery()) {
            ui_.messageBox(kRefused, ui::kOk | ui::kIconExclamation, kWarning);
            return;
        }
    }
    if (row.key() == 0) {
        return;
    }
    if (ui_.messageBox(kConfirm, ui::kYesNo | ui::kIconExclamation | ui::kDefault2, kWarning) !=
        ui::kAnswerYes) {
        return;
    }
    const PanelDelete dependent = m_cTableDelet1 ? m_cTableDelet1(row) : PanelDelete{};
    {
        bool failed = false;
        // In this block a database error sets failed instead of reaching the usual handler, so the
        // attempts below can be repeated quietly. It stands before the transaction so that it
        // covers its start and its end.
        shell::ErrorHandlerScope quiet(
            db_, [&failed](const db::DbError&, const std::source_location&) { failed = true; });
        db::Transaction transaction(db_);
        // Asked again under the write lock: another workstation may have come to use the row
        // while the question was open.
        if (transaction.isActive() && permission.rule == DeletePermission::Rule::UnlessFound &&
            refusedByQuery()) {
            transaction.rollback();
            ui_.messageBox(kRefused, ui::kOk | ui::kIconExclamation, kWarning);
            return;
        }
        for (int attempt = 1; attempt <= kDeleteTries; ++attempt) {
            // Starts each attempt afresh. If the transaction could not begin, all attempts fail
            // without running a statement, and the last one tells the user.
            failed = !transaction.isActive();
            if (!failed && !dependent.isEmpty()) {
                runDelete(dependent);
            }
            if (!failed) {
                // The dependent rows go first, and the main delete runs just if that raised no
                // error.
                runDelete(main);
            }
            if (!failed) {
                break;
            }
            if (attempt == kDeleteTries) {
                // Undone before it is told: the message does not hold the others' writes.
                transaction.rollback();
                ui_.messageBox(kDeleteFailed, ui::kOk | ui::kIconStop, kDeleteFailedCaption);
            }
        }
        // An end that cannot be written undoes the delete as a fourth failure does, and is
        // told the same way.
        if (transaction.isActive() && !transaction.commit()) {
            transaction.rollback();
            ui_.messageBox(kDeleteFailed, ui::kOk | ui::kIconStop, kDeleteFailedCaption);
        }
    }
    // The row after the deleted one, or the first after the last.
    std::int64_t next = -1;
    // The delete went to the host's tables and not to the cursor, so the deleted row still stands
    // at currentRow_ and its neighbour can be read. Of five rows, row 2 leads to row 3 and row 4
    // back to row 0. This has to happen before m_updategrid() closes the cursor.
    if (model_.rowCount() > 0 && hasKey()) {
        const int after = currentRow_ + 1 < model_.rowCount() ? currentRow_ + 1 : 0;
        next = model_.value(after, kKey).integer();
    }
    m_updategrid(XValue(qlonglong(next)));
    emit focusRequested(Focus::Delete);
}

}  // namespace vorn::panels
