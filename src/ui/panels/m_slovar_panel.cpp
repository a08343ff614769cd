/*
 * Runs the choice of a dictionary row without widgets: the host's query fills a cursor, a row is
 * looked up in it by id, and signals tell the display to redraw. m_update() is the centre, and
 * clearing, filtering, adding, editing and enabling lead back to it; it closes the cursor, runs
 * the query again and settles the value. In list mode the chosen id is read from the cursor row at
 * pointer_, while single-choice mode keeps it in m_nIDActiv and its code in text_.
 */
#include "ui/panels/m_slovar_panel.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/public_vars.h"

namespace vorn::panels {

DictionaryPanelState::DictionaryPanelState(db::Database& db, shell::PublicVars& pub,
                                           ad_main_functions& ad_main_functions1, ui::Ui& ui,
                                           Flavour flavour, QObject* parent)
    : QObject(parent), db_(db), pub_(pub), f_(ad_main_functions1), ui_(ui), flavour_(flavour) {}

DictionaryPanelState::~DictionaryPanelState() {
    closeCursor();
}

// Drops the cursor by openName_, the name it was created under, since m_cNameCursor is a public
// field and may have changed meanwhile. With nothing open it only resets the pointer.
void DictionaryPanelState::closeCursor() {
    if (open_) {
        db_.dropCursor(openName_);
    }
    open_ = false;
    pointer_ = {};
}

bool DictionaryPanelState::runInto(const BoundSql& sql) {
    closeCursor();
    // An empty query stands for "no rows": the old cursor is already closed, and rowsChanged still
    // goes out so that the display lets go of its list.
    if (sql.isEmpty() || m_cNameCursor.isEmpty()) {
        emit rowsChanged();
        return false;
    }
    open_ = db_.createCursor(m_cNameCursor, QStringLiteral("SELECT ") + sql.sql, sql.args);
    // Name and pointer are set before the signal, because its receivers read them to build the new
    // list.
    openName_ = m_cNameCursor;
    pointer_ = {openName_, 1};
    emit rowsChanged();
    return open_;
}

bool DictionaryPanelState::hasKey() const {
    return open_ && db_.columnsOf(openName_).contains(kKey, Qt::CaseInsensitive);
}

std::int64_t DictionaryPanelState::rowCount() const {
    if (!open_) {
        return 0;
    }
    const auto n = db_.scalar(
        QStringLiteral("SELECT count(*) FROM temp.%1").arg(db::Database::quoteName(openName_)));
    return n ? n->integer() : 0;
}

db::Value DictionaryPanelState::field(const QString& name) const {
    if (!open_ || !db_.columnsOf(openName_).contains(name, Qt::CaseInsensitive)) {
        return {};
    }
    // Rows are addressed by position in rowid order, so recno 3 reads with OFFSET 2. The column
    // name was checked above, as it goes into the statement as an identifier and cannot be bound
    // as an argument.
    const auto v =
        db_.scalar(QStringLiteral("SELECT %1 FROM temp.%2 ORDER BY rowid LIMIT 1 OFFSET ?")
                       .arg(db::Database::quoteName(name), db::Database::quoteName(openName_)),
                   {qlonglong(pointer_.recno - 1)});
    return v ? *v : db::Value();
}

QList<int> DictionaryPanelState::columnWidths() const {
    QList<int> out;
    // "100,200" gives 100 and 200; a part that is not a whole number gives 0.
    for (const QString& w : m_ColumnWidths.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        out << w.trimmed().toInt();
    }
    return out;
}

bool DictionaryPanelState::Init(const XValue& _nID) {
    // Emptied widths bring back the default pair together with two shown columns. Otherwise the
    // host's m_ColumnCount stands, which is 1 unless it was set.
    if (m_ColumnWidths.isEmpty()) {
        m_ColumnWidths = kColumnWidths;
        m_ColumnCount = 2;
    }
    if (m_cConstText.isEmpty()) {
        m_cConstText = kConstText;
    }
    text_ = m_cConstText;
    if (m_cNameCursor.isEmpty()) {
        m_cNameCursor = kNameCursor;
    }
    // The name must be final before m_update(), which creates the cursor under it.
    m_cNameCursor = f_.get_cursor_name(m_cNameCursor);
    m_update(_nID);
    emit changed();
    return true;
}

// The id to choose and, by the panel's own lists, the previous id: found by the key's type
// in the panel, and never by an empty key in the select box.
bool DictionaryPanelState::findKey(double id, double last) {
    if (!hasKey()) {
        return false;
    }
    if (selectBox()) {
        // The new id is tried before the previous one and 0 is skipped: with id 0 and last 7, only
        // 7 is searched. When both fail the pointer rests on row 1, but the caller leaves the
        // value empty.
        for (const double k : {id, last}) {
            if (k != 0 && f_.find_cursor(pointer_, kKey, k)) {
                return true;
            }
        }
        pointer_.recno = 1;
        return false;
    }
    return f_.find_cursor(pointer_, kKey, id, last);
}

bool DictionaryPanelState::findBlankCode() {
    return f_.find_cursor(pointer_, kCode, QString());
}

// The argument's type picks the action. A text becomes the filter id list; a number is the id to
// choose and ends filter mode, 0 or less meaning a clear; logical true ends the filter too. A
// missing value or logical false keeps filter and choice and only runs the query again.
bool DictionaryPanelState::m_update(const XValue& value) {
    const double previous = m_lEnable ? m_nIDActiv : -1;
    double id = previous;
    bool clear = false;
    if (value.isText()) {
        m_cFilter = value.text();
    } else if (isNumeric(value)) {
        m_cFilter.clear();
        id = value.number();
        clear = id <= 0;
    } else if (!value.isMissing() && !(value.isLogical() && !value.logical())) {
        m_cFilter.clear();
    }
    DictionaryNames names{id, -1, m_cTip, m_cFilter};

    // Single-choice mode accepts the id only if the query made for it returns a row; otherwise the
    // id stays -1 and the constant text is shown. The panel's hook runs before m_nIDActiv is
    // reset, so m_getcurid() still gives the old id there.
    if (m_lEnable) {
        value_.clear();
        if (!selectBox()) {
            changeEvent();  // the hook runs before the new row is read
        }
        closeCursor();
        m_nIDActiv = -1;
        text_ = m_cConstText;
        if (id > 0 && m_cSelectText && runInto(m_cSelectText(names)) && rowCount() > 0) {
            m_nIDActiv = id;
            text_ = field(kCode).text();
        }
        finish();
        return true;
    }

    if (m_cNameCursor.isEmpty()) {
        return false;
    }
    // The previous id exists only in the cursor's current row, so it is read before the value is
    // emptied and the cursor closed. It lets a plain refresh find the same row in the new result.
    names.nIDLast = open_ && hasKey() && !value_.isEmpty() ? field(kKey).real() : -1;
    value_.clear();
    if (selectBox()) {
        changeEvent();  // the hook runs with the list emptied
    }
    closeCursor();
    const QStringList ids = m_cFilter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A list of one id is a plain choice, not a filter: "42" becomes id 42 with an empty
    // m_cFilter, while "42 57" stays a filter. The names are changed as well because the host's
    // query reads them.
    if (ids.size() == 1) {
        id = ids.front().toDouble();
        m_cFilter.clear();
        names._nID = id;
        names.m_cFilter.clear();
    }
    const BoundSql list = m_cSelectText ? m_cSelectText(names) : BoundSql{};
    if (list.isEmpty()) {
        // No query, and no dictionary of our own to fall back on: an empty combo.
        runInto({});
        finish();
        return false;
    }
    if (!m_cFilter.isEmpty()) {
        const BoundSql filter = m_cSelectFilter ? m_cSelectFilter(names) : BoundSql{};
        if (filter.isEmpty()) {
            runInto({});
            finish();
            return false;
        }
        runInto(filter);
        // The constant text lasts only if the cursor did not open. With an open one, the hook goes
        // to row 1 and takes its code as the value.
        value_ = m_cConstText;
        changeEvent();
        finish();
        return true;
    }
    runInto(list);
    // A clear leaves the select box at row 1 without a value, while the panel settles on a row
    // with a blank code if it finds one. The select box has run its hook above, so only the panel
    // runs it here.
    if (clear) {
        if (selectBox()) {
            pointer_.recno = 1;
        } else if (findBlankCode()) {
            value_ = field(kCode).text();
        }
        if (!selectBox()) {
            changeEvent();
        }
        finish();
        return true;
    }
    if (findKey(id, names.nIDLast)) {
        value_ = field(kCode).text();
    } else if (!selectBox() && findBlankCode()) {
        value_ = field(kCode).text();
    }
    changeEvent();
    finish();
    return true;
}

void DictionaryPanelState::finish() {
    emit changed();
    if (afterUpdate) {
        afterUpdate();
    }
}

// The result's type follows the mode: a number normally, the whole id list as text in filter mode.
// For the filter "12 15 19", _lFlagFirst gives the number 12, which m_edit() needs because its
// form takes a single id.
XValue DictionaryPanelState::m_getcurid(bool _lFlagFirst) const {
    if (m_lEnable) {
        return m_nIDActiv;
    }
    if (!m_cFilter.isEmpty()) {
        if (_lFlagFirst) {
            return m_cFilter.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0).toDouble();
        }
        return m_cFilter;
    }
    if (value_.isEmpty() || !hasKey()) {
        return -1;
    }
    return field(kKey).real();
}

// The class's own step comes before the host's hook, so onChange reads a settled row. In filter
// mode a pick of row 3 therefore ends at row 1 with that row's code.
void DictionaryPanelState::m_comboboxupdate() {
    if (!m_lEnable && !m_cFilter.isEmpty() && open_) {
        pointer_.recno = 1;
        value_ = field(kCode).text();
    }
    if (onChange) {
        onChange();
    }
}

void DictionaryPanelState::m_filter() {
    if (selectBox() || !d_selectform) {
        return;
    }
    const XValue answer = d_selectform(m_cTip, m_cFilter, m_getcurid());
    // Only a non-empty text or a positive id changes the choice; with any other answer the panel
    // stays as it was.
    if ((answer.isText() && !answer.text().isEmpty()) ||
        (isNumeric(answer) && answer.number() > 0)) {
        m_update(answer);
    }
}

// The New button goes straight to the form. lostFocus() passes true and gets there only outside
// single-choice and filter mode, with a typed code still left after the check against the list,
// and after the user says yes.
bool DictionaryPanelState::m_addnew(bool _lCreatNew) {
    if (!m_cFormAdd) {
        return false;
    }
    std::optional<QString> code;
    if (m_lTyping && !value_.trimmed().isEmpty()) {
        code = value_.trimmed();
        // A code that the list holds already is a choice, not a new row. The select box
        // takes whatever was typed.
        if (!selectBox() && open_) {
            const auto known = db_.scalar(
                QStringLiteral("SELECT count(*) FROM temp.%1 WHERE vlower(trim(%2)) = ?")
                    .arg(db::Database::quoteName(openName_), db::Database::quoteName(kCode)),
                {code->toLower()});
            if (known && known->integer() > 0) {
                code.reset();
            }
        }
    }
    if (_lCreatNew) {
        if (m_lEnable || !m_cFilter.isEmpty() || !code) {
            m_update();
            return false;
        }
        if (ui_.messageBox(kCreateNew, ui::kYesNo | ui::kIconQuestion | ui::kDefault1, kWarning) !=
            ui::kAnswerYes) {
            m_update(-1);
            return false;
        }
    }
    if (const auto answer = m_cFormAdd(DictionaryAdd{m_cTip, code})) {
        pub_.G_Return = *answer;
    }
    if (pub_.G_Return > 0) {
        m_update(pub_.G_Return);
    } else if (code) {
        // With no id to choose, a refresh replaces the typed code, so that text without a saved
        // row does not remain as the value.
        m_update();
    }
    return true;
}

bool DictionaryPanelState::m_edit() {
    if (!m_cFormEdit) {
        return false;
    }
    if (!m_lEnable && m_cNameCursor.isEmpty()) {
        return false;
    }
    const DictionaryEdit edit{m_getcurid(true).number(), m_cTip};
    if (const auto answer = m_cFormEdit(edit)) {
        pub_.G_Return = *answer;
    }
    if (pub_.G_Return > 0) {
        m_update(pub_.G_Return);
    }
    return true;
}

// Anything but logical true switches off. The panel's buttons stay usable beside a disabled combo,
// while those of the select box follow it.
XValue DictionaryPanelState::m_setenabled(const XValue& _bEnabled) {
    const bool on = _bEnabled.isLogical() && _bEnabled.logical();
    comboEnabled_ = on;
    if (selectBox()) {
        buttonsEnabled_ = on;
    }
    m_update();
    return _bEnabled;
}

bool DictionaryPanelState::m_setbuttonvisible(const XValue& _nTeg, const XValue& _bVisible) {
    if (!isNumeric(_nTeg)) {
        return false;
    }
    // Teg 0 addresses all four buttons and 1 to 4 a single one. A fraction is refused: 2.5 is cut
    // to 2, which no longer equals the argument.
    const int teg = int(_nTeg.number());
    if (teg < 0 || teg > 4 || teg != _nTeg.number()) {
        return false;
    }
    const bool visible = _bVisible.isLogical() ? _bVisible.logical() : true;
    for (int b = 1; b <= 4; ++b) {
        if (teg == 0 || teg == b) {
            visible_[b] = visible;
        }
    }
    emit changed();
    return true;
}

void DictionaryPanelState::chosen(std::int64_t recno) {
    if (!open_ || recno < 1 || recno > rowCount()) {
        return;
    }
    pointer_.recno = recno;
    value_ = field(kCode).text();
    m_comboboxupdate();
    emit changed();
}

void DictionaryPanelState::typed(const QString& text) {
    // A maximum of 0 means no limit; with 5, "abcdefg" is kept as "abcde".
    value_ = m_nMaxLength > 0 ? text.left(m_nMaxLength) : text;
    m_comboboxupdate();
    emit changed();
}

void DictionaryPanelState::lostFocus() {
    // buttonClicked() raises m_lBlok while its action runs, so a form taking the focus does not
    // also start the new-row question. One loss of focus uses the flag up.
    if (m_lBlok) {
        m_lBlok = false;
        return;
    }
    m_addnew(true);
}

void DictionaryPanelState::buttonClicked(Button button) {
    m_lBlok = true;
    switch (button) {
        case Clear:
            m_clear();
            break;
        case Filter:
            m_filter();
            break;
        case New:
            m_addnew();
            break;
        case Edit:
            m_edit();
            break;
    }
    m_lBlok = false;
}

}  // namespace vorn::panels
