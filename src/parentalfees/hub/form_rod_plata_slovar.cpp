/*
 * Runs a window of two linked lists, where a register number picks the definition that supplies
 * each list's select, forms, delete rules and menu. Init resets both panels, fetches the
 * definition and loads the upper list. Loading the upper list always reloads the lower one,
 * because the lower select may take arguments from the current upper row. Buttons, double clicks
 * and menu entries all act on the current rows or on the strings of marked keys, then reload the
 * panel they changed. Results go out through G_Return and closeRequested_, and services that are
 * not supplied switch their functions off.
 */
#include "parentalfees/hub/form_rod_plata_slovar.h"

#include "parentalfees/hub/register_deletes.h"
#include "parentalfees/posting/fee_forms.h"
#include "parentalfees/posting/fee_ledger.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "ui/panels/ad_main_functions.h"

#include <algorithm>

namespace vorn::parentalfees {

namespace {

constexpr int kMinPercent = 30;
constexpr int kMaxPercent = 70;
constexpr int kButtonHeight = 24;
constexpr int kButtonWidth = 100;
constexpr int kSplitterHeight = 4;

// Accepts numeric variants alone: a text such as "12", a boolean or an invalid variant gives
// nullopt, although QVariant itself could convert some of them. Callers can therefore tell a
// missing number from a real 0.
std::optional<std::int64_t> numberOf(const QVariant& v) {
    bool ok = false;
    const int type = v.typeId();
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double ||
        type == QMetaType::UInt || type == QMetaType::ULongLong) {
        const std::int64_t n = v.toLongLong(&ok);
        if (ok) {
            return n;
        }
    }
    return std::nullopt;
}

// Null becomes 0 so that a form receives a number and not an invalid variant. There is no branch
// for dates: whatever is not null, integer or real leaves as text, which is why formValueOf
// returns dates before it gets here.
QVariant variantOf(const db::Value& v) {
    if (v.isNull()) {
        return QVariant(qlonglong(0));
    }
    if (v.isInteger()) {
        return QVariant(qlonglong(v.integer()));
    }
    if (v.isReal()) {
        return QVariant(v.real());
    }
    return QVariant(v.text());
}

// Types outside the list, an invalid variant among them, end as a default-constructed db::Value,
// so an argument without a value still takes up its place in the bound list.
db::Value dbValueOf(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Bool:
            return db::Value(v.toBool());
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return db::Value(qlonglong(v.toLongLong()));
        case QMetaType::Double:
            return db::Value(v.toDouble());
        case QMetaType::QDate:
            return db::Value(v.toDate());
        case QMetaType::QString:
            return db::Value(v.toString());
        default:
            break;
    }
    return db::Value();
}

}  // namespace

form_rod_plata_slovar::Arguments form_rod_plata_slovar::arguments(const QVariantList& args) {
    Arguments a;
    // QVariantList::value gives an invalid variant past the end of the list, so a short list is
    // accepted: a missing register number becomes 0 and missing keys stay empty.
    a.iNum = int(numberOf(args.value(0)).value_or(0));
    a._ID = numberOf(args.value(1));
    // Picker mode needs a real boolean true. A numeric 1 in this place leaves it off, since the
    // type is tested before the value.
    a._lButton = args.value(2).typeId() == QMetaType::Bool && args.value(2).toBool();
    a._Par_1 = numberOf(args.value(3));
    a._Par_2 = numberOf(args.value(4));
    return a;
}

form_rod_plata_slovar::form_rod_plata_slovar(db::Database& db, shell::PublicVars& pub,
                                             panels::ad_main_functions& ad_main_functions1,
                                             ui::Ui& ui, Services services)
    : db_(db), pub_(pub), f_(ad_main_functions1), ui_(ui), services_(std::move(services)) {
    for (int p = 0; p < 2; ++p) {
        panels_[p].state = std::make_unique<panels::GridPanelState>(db_, pub_, f_, ui_);
        // The lambda reads the panel's definition when it is called, so resetPanel can swap
        // definitions without installing it again. It holds this, so the object must stay at its
        // address for as long as the panel states live.
        panels_[p].state->m_cTableSelect = [this, p] { return boundSelect(Panel(p)); };
    }
}

// The panels close their result sets as they go.
form_rod_plata_slovar::~form_rod_plata_slovar() = default;

// Only puts the definition in place; no rows are read here, so a load has to follow. Column names
// and count are copied into the state because the search works from the state, not from the
// definition.
void form_rod_plata_slovar::resetPanel(Panel p, const PanelDefinition& def) {
    PanelSlot& slot = panels_[p];
    slot.def = def;
    panels::GridPanelState& s = *slot.state;
    s.m_cColumnName = def.m_cColumnName;
    s.m_iTableCount = def.m_iTableCount;
}

// The order matters. The arguments are stored first because selects may ask for _Par_1 and _Par_2
// through valueOf, the month is taken before the definition is requested, and the old result sets
// are closed before new cursor names are given out.
void form_rod_plata_slovar::Init(const Arguments& args) {
    // 1. The picker mode.
    args_ = args;
    m_lbutton = args._lButton;
    // 2. The row numberer, made once.
    if (!oCounter) {
        oCounter = std::make_unique<shell::cls_Counter>(db::Value(0));
    }
    // 3. The working date and its month.
    takeBounds();
    // 4. The results.
    G_iIDActivTable = -1;
    G_Return = -1;
    closeRequested_ = false;
    caption_ = kCaption;
    // 5 to 7. The definitions reset to their defaults, the result sets of the register before
    // closed (so that no row of it is sought again); the register chooser on the register.
    Destroy();
    resetPanel(Panel1, {});
    // Chooser entries count from 0 and registers from 1, so register 8 stands at index 7;
    // chooseRegister adds the 1 back.
    panels_[Panel1].chooserIndex = args.iNum - 1;
    resetPanel(Panel2, {});
    panels_[Panel2].chooserIndex = 0;
    // 8. New result-set names.
    panels_[Panel1].state->m_cNameCursor = f_.get_cursor_name(QStringLiteral("Panel1"));
    panels_[Panel2].state->m_cNameCursor = f_.get_cursor_name(QStringLiteral("Panel2"));
    // 10. The register's definition.
    RegisterStart start;
    start.picker = m_lbutton;
    start.par1 = args._Par_1;
    start.par2 = args._Par_2;
    // The definition is given the first day of the month and not the working day: with a working
    // date of 17 March it receives 1 March.
    start.workDate = m_DateSt;
    // Read at every start.
    start.formaOplaty = services_.formaOplaty ? services_.formaOplaty() : QStringLiteral("0");
    definition_ = registerDefinition(args.iNum, start);
    // An unknown register leaves the window without a definition. The error caption doubles as the
    // flag that Activate tests, and buttonEnabled answers false for every button while definition_
    // is empty.
    if (!definition_) {
        caption_ = kErrorCaption;
        for (auto& slot : panels_) {
            slot.state->m_updategrid();  // the empty definition: nothing loaded
        }
        return;
    }
    if (!definition_->caption.isEmpty()) {
        caption_ = definition_->caption;
    }
    resetPanel(Panel1, definition_->panel1);
    // Panel 2's chooser, where the register has one, starts on its first entry.
    resetPanel(Panel2, definition_->lowerChooser.empty() ? definition_->panel2
                                                         : definition_->lowerChooser.front().panel);
    // 11. Loaded on the key asked for.
    m_iSlovar = args.iNum;
    // m_iSlovar has to be set before this call, because applyColours picks the colouring rule by
    // it. Without a key in the arguments the first row becomes current.
    m_updategrild1(args._ID);
}

// Returns false when Init found no definition, after telling the user and asking for the window to
// be closed. The message waits until here, so Init itself stays silent.
bool form_rod_plata_slovar::Activate() {
    if (caption_ != kErrorCaption) {
        return true;
    }
    ui_.messageBox(kUnknown, ui::kOk | ui::kIconStop, kUnknownCaption);
    closeRequested_ = true;
    return false;
}

// Also called by Init in mid-life, so it empties the definitions but keeps the state objects,
// which are used again for the next register.
void form_rod_plata_slovar::Destroy() {
    for (auto& slot : panels_) {
        if (slot.state) {
            // An empty definition closes the panel's result set.
            slot.def = {};
            slot.state->m_updategrid();
        }
    }
}

// Called before every load and not just at the start, so a change of the working date takes effect
// with the next refresh. The selects read the bounds through valueOf.
void form_rod_plata_slovar::takeBounds() {
    const QDate work = services_.workDate ? services_.workDate() : QDate();
    const Month m = monthOf(work);
    m_DateSt = m.first;
    m_DateFn = m.last;
}

void form_rod_plata_slovar::m_updategrild1(const std::optional<std::int64_t>& iActivID) {
    // 1, 2. The colours and the month's bounds.
    applyColours(Panel1);
    takeBounds();
    // 3 to 16: the rows, the number column, the row asked for, the marks of panel 2 cleared
    // and panel 2 loaded for the current row.
    load(Panel1, iActivID, std::nullopt);
    // Only the marks of panel 2 go here, since its rows are about to be replaced by those of
    // another parent row. m_activstr1 is left alone, so marked rows of panel 1 survive a reload.
    m_activstr.clear();
    m_updategrild2();
    // Colours are set again because the rules are built per column, and the load may have changed
    // how many columns the grid has.
    applyColours(Panel1);
}

void form_rod_plata_slovar::m_updategrild2(const std::optional<std::int64_t>& iActivID,
                                           const std::optional<std::int64_t>& nActivID2) {
    takeBounds();
    load(Panel2, iActivID, nActivID2);
    m_activstr.clear();
    applyColours(Panel2);
}

// Reloads a panel and decides which row becomes current. With a key the order is: the key, the
// second key, then the row that was current before. If 42 was asked for, 43 is the second and 41
// was current, a list without 42 and 43 lands on 41; if 41 is gone too, rowChanged gets -1 and not
// the first row.
void form_rod_plata_slovar::load(Panel p, const std::optional<std::int64_t>& id,
                                 const std::optional<std::int64_t>& second) {
    panels::GridPanelState& s = *panels_[p].state;
    const PanelDefinition& def = panels_[p].def;
    // Must be read before the reload below, which replaces the rows. It stays -1 when no key was
    // asked for, as the first row is then taken anyway.
    const std::int64_t previous = id && s.current().isValid() ? s.current().key() : -1;
    // A filter of the search box does not outlive the rows it filtered; its text stays.
    s.dropFind();
    s.m_updategrid(id ? panels::XValue(qlonglong(*id)) : panels::XValue());
    // Computed rows are given back only after m_updategrid has read them; releasing them earlier
    // would take them away from the load.
    if (def.source != Source::Query && services_.releaseRows) {
        services_.releaseRows(def.source);
    }
    auto rowOf = [&](std::int64_t key) {
        return s.model().rowCount() > 0 && s.hasKey()
                   ? s.model().firstRowWhere(
                         grids::GridCondition::equal(QStringLiteral("ID"), qlonglong(key)))
                   : -1;
    };
    int row = -1;
    if (!id) {
        row = s.model().rowCount() > 0 ? 0 : -1;
    } else {
        row = rowOf(*id);
        if (row < 0 && second) {
            row = rowOf(*second);
        }
        if (row < 0 && previous != -1) {
            row = rowOf(previous);
        }
    }
    s.rowChanged(row);
}

// Register 11 greys rows of panel 1 by their own Ignore_KB column; everywhere else the marks
// decide. rowColour makes the same choice in C++, so the two have to be changed together.
void form_rod_plata_slovar::applyColours(Panel p) {
    panels::GridPanelState& s = *panels_[p].state;
    const int columns = s.model().columnCount();
    grids::ColourRule white = grids::ColourRule::rgb(255, 255, 255);
    grids::ColourRule rule = white;
    if (p == Panel1 && m_iSlovar == 11) {
        rule = grids::ColourRule::choose(grids::GridCondition::isTrue(QStringLiteral("Ignore_KB")),
                                         grids::ColourRule::rgb(192, 192, 192), white);
    } else {
        const QString& marks = p == Panel1 ? m_activstr1 : m_activstr;
        if (!marks.isEmpty()) {
            // Each key stands in the mark string with a blank on both sides: marking 12 and then 7
            // gives " 12  7 ". Searching for " 7 " finds 7 but not 17 or 70. Every writer and
            // reader of these strings, SQL included, depends on this form.
            rule = grids::ColourRule::choose(
                grids::GridCondition::written(QStringLiteral("instr(?, ' ' || ID || ' ') > 0"),
                                              {marks}),
                grids::ColourRule::rgb(0, 150, 0), white);
        }
    }
    // One copy of the rule per column colours the whole row. The max keeps a negative column count
    // from turning into a huge unsigned size.
    std::vector<grids::CellRules> rules(std::size_t(std::max(0, columns)));
    for (auto& r : rules) {
        r.back = rule;
    }
    s.model().setRules(std::move(rules));
}

// The same test as the instr condition in applyColours, with the key wrapped in blanks so that
// part of a longer number does not match.
bool form_rod_plata_slovar::marked(Panel panel, std::int64_t key) const {
    const QString& marks = panel == Panel1 ? m_activstr1 : m_activstr;
    return marks.contains(u' ' + QString::number(key) + u' ');
}

// Gives the colour for one row without going through the grid's rules. Rows outside the model are
// white, so -1 for no current row is a valid argument.
std::array<int, 3> form_rod_plata_slovar::rowColour(Panel panel, int row) const {
    const panels::GridPanelState& s = *panels_[panel].state;
    if (row < 0 || row >= s.model().rowCount()) {
        return {255, 255, 255};
    }
    if (panel == Panel1 && m_iSlovar == 11) {
        return s.model().value(row, QStringLiteral("Ignore_KB")).logical()
                   ? std::array<int, 3>{192, 192, 192}
                   : std::array<int, 3>{255, 255, 255};
    }
    return marked(panel, s.model().value(row, QStringLiteral("ID")).integer())
               ? std::array<int, 3>{0, 150, 0}
               : std::array<int, 3>{255, 255, 255};
}

// Starts Init with nothing but the register number, so the key and the two parameters of the first
// call are not carried over. Entry 6 opens register 7.
void form_rod_plata_slovar::chooseRegister(int entry) {
    if (entry < 0 || entry >= chooserEntries().size()) {
        return;
    }
    // The marks of panel 1 stay; everything else starts again.
    Arguments a;
    a.iNum = entry + 1;
    Init(a);
}

void form_rod_plata_slovar::chooseLower(int entry) {
    if (!definition_ || entry < 0 || entry >= int(definition_->lowerChooser.size())) {
        return;
    }
    // The definition must be swapped before the reload, because boundSelect builds the select of
    // panel 2 from whatever definition stands there at that moment.
    resetPanel(Panel2, definition_->lowerChooser[std::size_t(entry)].panel);
    panels_[Panel2].chooserIndex = entry;
    // The first group becomes current, and panel 2 follows it.
    m_updategrild1();
}

// Turns a symbolic argument of a definition into a value at the moment of the call. Row1 and Row2
// read the current rows, so the same definition gives different values as the user moves. Selects,
// delete guards and delete targets all bind through here.
db::Value form_rod_plata_slovar::valueOf(const Arg& a) const {
    switch (a.kind) {
        case Arg::Kind::Row1:
            return panels_[Panel1].state->current()[a.field];
        case Arg::Kind::Row2:
            return panels_[Panel2].state->current()[a.field];
        case Arg::Kind::DateSt:
            return db::Value(m_DateSt);
        case Arg::Kind::DateFn:
            return db::Value(m_DateFn);
        case Arg::Kind::WorkDate:
            return db::Value(services_.workDate ? services_.workDate() : QDate());
        case Arg::Kind::KodOrg:
            return db::Value(pub_.m_kodorg);
        case Arg::Kind::Par1:
            return args_._Par_1 ? db::Value(qlonglong(*args_._Par_1)) : db::Value();
        case Arg::Kind::Par2:
            return args_._Par_2 ? db::Value(qlonglong(*args_._Par_2)) : db::Value();
        case Arg::Kind::Constant:
            break;
    }
    return dbValueOf(a.value);
}

// Constants and dates are returned with their own type, because the way through db::Value and
// variantOf would pass dates on as text. The remaining kinds are looked up by valueOf.
QVariant form_rod_plata_slovar::formValueOf(const Arg& a) const {
    switch (a.kind) {
        case Arg::Kind::Constant:
            return a.value;
        case Arg::Kind::DateSt:
            return m_DateSt;
        case Arg::Kind::DateFn:
            return m_DateFn;
        case Arg::Kind::WorkDate:
            return services_.workDate ? services_.workDate() : QDate();
        default:
            break;
    }
    // A key of an empty panel goes as 0, the key of no row.
    return variantOf(valueOf(a));
}

// Builds what a panel reads. A panel with a computed source gets its rows from the service, for
// the current row of panel 1 and the month; the others get their SQL with values bound. An empty
// result means there is nothing to load.
panels::BoundSql form_rod_plata_slovar::boundSelect(Panel p) const {
    const PanelDefinition& def = panels_[p].def;
    if (def.source != Source::Query) {
        if (!services_.computedRows) {
            return {};
        }
        return services_.computedRows(def.source, panels_[Panel1].state->current(),
                                      Month{m_DateSt, m_DateFn});
    }
    if (def.m_cTableSelect.isEmpty()) {
        return {};
    }
    panels::BoundSql out{def.m_cTableSelect.sql, {}};
    // Values are pushed in the order of the definition, which must match the order of the
    // placeholders in its SQL.
    for (const auto& a : def.m_cTableSelect.args) {
        out.args.push_back(valueOf(a));
    }
    return out;
}

// Without the service the answer is false, so the buttons that rest on it are disabled and do not
// fail when pressed.
bool form_rod_plata_slovar::formBuilt(const FormCall& c) const {
    return !c.isEmpty() && services_.formBuilt && services_.formBuilt(c.form);
}

// Each panel shows either its label or its chooser. A picker is tied to one register, so panel 1
// gets the label there; panel 2 has a chooser only when the register defines one.
bool form_rod_plata_slovar::labelVisible(Panel p) const {
    if (p == Panel1) {
        return m_lbutton;
    }
    return !definition_ || definition_->lowerChooser.empty();
}

bool form_rod_plata_slovar::chooserVisible(Panel p) const {
    if (p == Panel1) {
        return !m_lbutton;
    }
    return !labelVisible(Panel2);
}

// The position of an item is the index that chooseRegister and chooseLower expect, so the lists
// must not be sorted or filtered for display.
QStringList form_rod_plata_slovar::chooserItems(Panel p) const {
    if (p == Panel1) {
        return chooserEntries();
    }
    QStringList out;
    if (definition_) {
        for (const auto& e : definition_->lowerChooser) {
            out << e.text;
        }
    }
    return out;
}

// The third button has two meanings: on panel 1 the register's own tool, on panel 2 a copy of the
// current row. buttonEnabled and callOf make the same distinction.
QString form_rod_plata_slovar::buttonCaption(Panel p, Button b) const {
    switch (b) {
        case Add:
            return p == Panel2 && definition_ ? definition_->add2Caption : kAddCaption;
        case Edit:
            return kEdit;
        case Third:
            if (p == Panel1) {
                return definition_ ? definition_->thirdCaption : QStringLiteral("Отчёт");
            }
            return kCopy;
        case Delete:
            return p == Panel1 && definition_ ? definition_->deleteCaption
                                              : QStringLiteral("Удалить");
        case ButtonCount:
            break;
    }
    return {};
}

// add, edit and tool ask this again before they act, so a call that arrives by menu or double
// click obeys the same rule as the button on the screen.
bool form_rod_plata_slovar::buttonEnabled(Panel p, Button b) const {
    if (!definition_) {
        return false;
    }
    const PanelDefinition& def = panels_[p].def;
    switch (b) {
        case Add:
            return formBuilt(def.m_cTableAdd);
        case Edit:
            return formBuilt(def.m_cTableEdit);
        case Third:
            if (p == Panel1) {
                return formBuilt(definition_->thirdCall);
            }
            // Copying opens the edit form with an extra argument, so it needs that form as well as
            // the register's consent.
            return definition_->copyFollowsEdit && formBuilt(def.m_cTableEdit);
        case Delete:
            if (p == Panel1 && m_iSlovar == 11) {
                return bool(services_.registryImport);
            }
            return !def.m_cTableDelet.isEmpty();
        case ButtonCount:
            break;
    }
    return false;
}

// Gives the form's name and its arguments, with row values read now. Delete has no form and yields
// nullopt, as does an empty call. A copy is the edit call with true appended last: a call defined
// with two arguments gets true as its third.
std::optional<std::pair<QString, QVariantList>> form_rod_plata_slovar::callOf(Panel panel,
                                                                              Button button,
                                                                              bool copy) const {
    if (!definition_) {
        return std::nullopt;
    }
    const PanelDefinition& def = panels_[panel].def;
    const FormCall* c = nullptr;
    switch (button) {
        case Add:
            c = &def.m_cTableAdd;
            break;
        case Edit:
            c = &def.m_cTableEdit;
            break;
        case Third:
            c = panel == Panel1 ? &definition_->thirdCall : &def.m_cTableEdit;
            // Replaces the caller's flag: the tool of panel 1 never gets the extra argument, and
            // the third button of panel 2 always does.
            copy = panel == Panel2;
            break;
        default:
            return std::nullopt;
    }
    if (c->isEmpty()) {
        return std::nullopt;
    }
    QVariantList args;
    for (const auto& a : c->args) {
        args << formValueOf(a);
    }
    if (copy) {
        args << true;
    }
    return std::make_pair(c->form, args);
}

// Chooses the row to stand on after a form. A form that returned 57 leads to row 57; one that
// returned nothing left -1, so the row that was current before is sought again.
void form_rod_plata_slovar::afterForm(Panel panel, std::optional<std::int64_t> previous) {
    const std::optional<std::int64_t> saved =
        G_iIDActivTable > 0 ? std::optional<std::int64_t>(G_iIDActivTable) : previous;
    if (panel == Panel1) {
        m_updategrild1(saved);
    } else {
        m_updategrild2(saved);
    }
}

void form_rod_plata_slovar::add(Panel panel) {
    if (!buttonEnabled(panel, Add) || !services_.openForm) {
        return;
    }
    // callOf has a value here, because buttonEnabled has already found the call not empty. edit
    // relies on the same check before it dereferences the result.
    const auto c = callOf(panel, Add);
    const std::int64_t previous = panels_[panel].state->current().key();
    G_iIDActivTable = -1;
    G_Return = -1;
    G_iIDActivTable = services_.openForm(c->first, c->second).value_or(-1);
    G_Return = G_iIDActivTable;
    // A picker skips the reload, as the window is about to go. If the form returned no key,
    // G_Return is -1, the same answer as exit gives.
    if (panel == Panel1 && m_lbutton) {
        // A picker closes at once on the row just added.
        closeRequested_ = true;
        return;
    }
    afterForm(panel, previous);
}

void form_rod_plata_slovar::edit(Panel panel, bool copy) {
    if (!buttonEnabled(panel, copy ? Third : Edit) || !services_.openForm) {
        return;
    }
    const std::int64_t previous = panels_[panel].state->current().key();
    if (previous == 0) {
        return;  // an empty list: nothing to edit or copy
    }
    const auto c = callOf(panel, Edit, copy);
    G_iIDActivTable = -1;
    G_Return = -1;
    G_iIDActivTable = services_.openForm(c->first, c->second).value_or(-1);
    G_Return = G_iIDActivTable;
    afterForm(panel, previous);
}

void form_rod_plata_slovar::choose() {
    const auto row = panels_[Panel1].state->current();
    // 0 says that the user confirmed an empty list, while exit answers -1, so the caller can tell
    // the two apart.
    G_Return = row.isValid() ? int(row.key()) : 0;
    closeRequested_ = true;
}

void form_rod_plata_slovar::exit() {
    G_Return = -1;
    closeRequested_ = true;
}

// An empty target, or one marked ownRoutine, counts as success; otherwise a definition without a
// second target would make every attempt in remove fail.
bool form_rod_plata_slovar::runTarget(const DeleteTarget& t) {
    if (t.ownRoutine || t.isEmpty()) {
        return true;
    }
    db::Args args;
    for (const auto& a : t.where.args) {
        args.push_back(valueOf(a));
    }
    // A table name cannot be bound, so it is quoted and put into the text, while the values are
    // bound. One arg call fills both places, so a %2 inside the first text is not replaced by the
    // second.
    return db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2")
                        .arg(db::Database::quoteName(t.table), t.where.sql),
                    args);
}

// Checks, asks, deletes and reloads, in that order. The refusal is tested once before the question
// and once more inside the transaction. The current rows must not move until the deletes are done,
// because runTarget reads them through valueOf.
void form_rod_plata_slovar::remove(Panel panel) {
    if (!definition_) {
        return;
    }
    const PanelDefinition& def = panels_[panel].def;
    // 1. Register 11 reads the bank's registry in place of a delete.
    if (panel == Panel1 && m_iSlovar == 11) {
        if (services_.registryImport) {
            services_.registryImport();
        }
        return;
    }
    if (def.m_cTableDelet.isEmpty()) {
        return;
    }
    const panels::PanelRow row1 = panels_[Panel1].state->current();
    const panels::PanelRow row2 = panels_[Panel2].state->current();
    const panels::PanelRow& row = panel == Panel1 ? row1 : row2;
    // 2. The guard: panel 1 refuses when its query finds a row, panel 2 by its sense; a
    // guard that cannot be read refuses too. 3. The register's own checks.
    const auto refusal = [&]() -> std::optional<QString> {
        bool refused = def.m_cTableDeletIF.kind == DeleteGuard::Kind::Refuse;
        if (def.m_cTableDeletIF.kind == DeleteGuard::Kind::Query) {
            db::Args args;
            for (const auto& a : def.m_cTableDeletIF.query.args) {
                args.push_back(valueOf(a));
            }
            const auto rows =
                db_.query(QStringLiteral("SELECT ") + def.m_cTableDeletIF.query.sql, args);
            // The flag matters for panel 2 only. If the query returns one row, panel 1 refuses;
            // panel 2 refuses with m_cTableDeletIF1 set and goes on without it. If the query
            // returns nothing, the answers are reversed.
            const bool refuseWhenFound = panel == Panel1 || def.m_cTableDeletIF1;
            refused = !rows || (refuseWhenFound ? !rows->empty() : rows->empty());
        }
        if (refused) {
            return kCannotDelete;
        }
        // Reached only when the guard of the definition has let the row pass, so these checks can
        // add a refusal but not lift one.
        return deleteRefusal(db_, services_.fees, m_iSlovar, int(panel), row1, row2);
    };
    if (const auto r = refusal()) {
        ui_.messageBox(*r, ui::kOk | ui::kIconExclamation, panels::GridPanelState::kWarning);
        return;
    }
    // 4, 5. A row, and the user's yes.
    if (row.key() == 0) {
        return;
    }
    if (ui_.messageBox(panels::GridPanelState::kConfirm,
                       ui::kYesNo | ui::kIconExclamation | ui::kDefault2,
                       panels::GridPanelState::kWarning) != ui::kAnswerYes) {
        return;
    }
    // The row after the deleted one in the rows as they stand, or the first after the last.
    const auto& model = panels_[panel].state->model();
    const int current = panels_[panel].state->currentRow();
    // The key is noted now, while the model still holds the old rows; a row index would point
    // elsewhere after the delete. With keys 10, 20 and 30, deleting 20 notes 30 and deleting 30
    // notes 10.
    std::optional<std::int64_t> next;
    if (model.rowCount() > 0) {
        const int after = current + 1 < model.rowCount() ? current + 1 : 0;
        next = model.value(after, QStringLiteral("ID")).integer();
    }
    // 6. Up to four attempts, each inside the one transaction: an error is noted, not shown,
    // and the attempt runs on; after the fourth failure nothing stays deleted.
    {
        // The order of these three declarations counts. The transaction is destroyed first, then
        // the handler scope, then the flag, so an error raised while the transaction ends still
        // finds the handler and the flag alive.
        bool failed = false;
        shell::ErrorHandlerScope quiet(
            db_, [&failed](const db::DbError&, const std::source_location&) { failed = true; });
        db::Transaction transaction(db_);
        // Checked again inside the transaction: another workstation may have posted the row,
        // or entered records on it, while the question was open.
        std::optional<QString> now = transaction.isActive() ? refusal() : std::nullopt;
        if (now) {
            transaction.rollback();
            ui_.messageBox(*now, ui::kOk | ui::kIconExclamation, panels::GridPanelState::kWarning);
            return;
        }
        for (int attempt = 1; attempt <= panels::GridPanelState::kDeleteTries; ++attempt) {
            // Clears what the previous attempt left in the flag; without it one failure would
            // spoil all later attempts. An inactive transaction counts as a failure at once.
            failed = !transaction.isActive();
            if (!failed) {
                // The call stands left of the || on purpose. Each step runs even when an earlier
                // one failed, and the flag is read after the call, so an error that only the
                // handler saw is kept although the step returned true. Swapping the operands would
                // break both.
                failed = !deleteSteps(db_, m_iSlovar, int(panel), row1, row2) || failed;
                failed = !runTarget(def.m_cTableDelet1) || failed;
                failed = !runTarget(def.m_cTableDelet) || failed;
            }
            if (!failed) {
                break;
            }
            if (attempt == panels::GridPanelState::kDeleteTries) {
                // Ends the transaction, so the commit below is passed over when the last attempt
                // has failed, and the user gets one message and not two.
                transaction.rollback();
                ui_.messageBox(panels::GridPanelState::kDeleteFailed, ui::kOk | ui::kIconStop,
                               panels::GridPanelState::kDeleteFailedCaption);
            }
        }
        // An end that cannot be written undoes the delete as a fourth failure does, and is
        // told the same way.
        if (transaction.isActive() && !transaction.commit()) {
            transaction.rollback();
            ui_.messageBox(panels::GridPanelState::kDeleteFailed, ui::kOk | ui::kIconStop,
                           panels::GridPanelState::kDeleteFailedCaption);
        }
    }
    // 7. The panel again, on the row after.
    if (panel == Panel1) {
        // Reached after a failed delete as well, so the panel shows what the database holds in
        // either case.
        m_updategrild1(next);
    } else {
        m_updategrild2(next);
    }
}

// Opens the register's own tool. The returned key is ignored and nothing is reloaded, so G_Return
// and both panels stay as they were.
void form_rod_plata_slovar::tool() {
    if (!buttonEnabled(Panel1, Third) || !services_.openForm) {
        return;
    }
    const auto c = callOf(Panel1, Third);
    services_.openForm(c->first, c->second);
}

void form_rod_plata_slovar::doubleClicked(Panel panel) {
    // In a picker only the upper list chooses; a double click in the lower one still opens the
    // edit form.
    if (panel == Panel1 && m_lbutton) {
        choose();
    } else {
        edit(panel);
    }
}

bool form_rod_plata_slovar::rightReleased(Panel panel,
                                          const std::function<void(const QString&)>& runMenu) {
    const QString& menu = panels_[panel].def.m_cTableMenu;
    if (menu.isEmpty() || !runMenu) {
        return false;
    }
    // Holds 1 or 2 only while runMenu runs. The choice must reach menuChosen before runMenu
    // returns; a later one would find -1 in m_menu and do nothing.
    m_NumMenuPanel = int(panel) + 1;
    runMenu(menu);
    m_NumMenuPanel = -1;
    return true;
}

// The position in a list is the bar number that menuChosen receives, separators included. A Button
// entry carries a Button value and a Command entry a number for m_menu, so the same value means
// different things by kind. An unknown name gives no bars.
std::vector<form_rod_plata_slovar::MenuBar> form_rod_plata_slovar::menuBars(const QString& menu) {
    using K = MenuBar::Kind;
    if (menu == u"menu_rp_nach1") {
        return {{K::Button, QStringLiteral("Добавить..."), Add},
                {K::Button, QStringLiteral("Редактировать..."), Edit},
                {K::Button, QStringLiteral("Удалить"), Delete},
                {K::Separator, {}, 0},
                {K::Command, QStringLiteral("Отработать в хозяйственном учёте..."), 1},
                {K::Command, QStringLiteral("Откатить отработку в хозяйственном учёте"), 2}};
    }
    if (menu == u"menu_rp_viplata") {
        // Here adding, editing and deleting are commands and not buttons, because the menu serves
        // both panels and m_menu picks the panel. The two entries with value 1 therefore do the
        // same thing.
        return {{K::Command, QStringLiteral("Добавить..."), 5},
                {K::Command, QStringLiteral("Редактировать..."), 6},
                {K::Command, QStringLiteral("Удалить"), 7},
                {K::Separator, {}, 0},
                {K::Command, QStringLiteral("Отработать в хозяйственном учёте..."), 1},
                {K::Command, QStringLiteral("Отработать возврат денег родителям"), 1},
                {K::Command, QStringLiteral("Отработать списание по бюджету"), 3},
                {K::Separator, {}, 0},
                {K::Command, QStringLiteral("Откатить проводку"), 2}};
    }
    if (menu == u"rp_form_rod_plata_slovar") {
        return {{K::Command, QStringLiteral("Снять с учёта"), 1}};
    }
    return {};
}

// For menu_rp_viplata, bar 4 carries command 1 and goes to m_menu, while bar 3 is a separator and
// does nothing.
void form_rod_plata_slovar::menuChosen(const QString& menu, int bar) {
    const std::vector<MenuBar> bars = menuBars(menu);
    if (bar < 0 || bar >= int(bars.size())) {
        return;
    }
    const MenuBar& b = bars[std::size_t(bar)];
    if (b.kind == MenuBar::Kind::Button) {
        // The menu of the accruals presses the buttons of their upper panel.
        pressButton(Panel1, Button(b.value));
    } else if (b.kind == MenuBar::Kind::Command) {
        m_menu(b.value);
    }
}

void form_rod_plata_slovar::pressButton(Panel panel, Button button) {
    switch (button) {
        case Add:
            add(panel);
            break;
        case Edit:
            edit(panel);
            break;
        case Delete:
            remove(panel);
            break;
        default:
            break;
    }
}

// What a number does depends on the register and the panel under the menu: 2 rolls back an accrual
// in register 7, but batches or a single line in register 8. Combinations not listed are ignored.
void form_rod_plata_slovar::m_menu(int n) {
    if (n == 0) {
        return;
    }
    const int panel = m_NumMenuPanel;
    if (m_iSlovar == 7 && panel == 1) {
        if (n == 1) {
            postAccrual();
        } else if (n == 2) {
            rollBackAccrual();
        }
    } else if (m_iSlovar == 8 && (panel == 1 || panel == 2)) {
        const Panel p = panel == 1 ? Panel1 : Panel2;
        // Tested without regard to the panel: a write-off is posted for the current row of panel 1
        // even when the menu was opened on panel 2.
        if (n == 3) {
            postWriteOff();
        } else if (n >= 5 && n <= 7) {
            pressButton(p, n == 5 ? Add : n == 6 ? Edit : Delete);
        } else if (n == 1) {
            p == Panel1 ? postBatches() : postLines();
        } else if (n == 2) {
            p == Panel1 ? rollBackBatches() : rollBackLine();
        }
    } else if (m_iSlovar == 9 && panel == 2 && n == 1) {
        deregisterChild();
    }
}

bool form_rod_plata_slovar::sure(const QString& question) {
    return ui_.messageBox(question, ui::kYesNo | ui::kIconExclamation | ui::kDefault2,
                          kMenuCaption) == ui::kAnswerYes;
}

void form_rod_plata_slovar::openPosted(std::int64_t counter) {
    if (services_.ledger) {
        services_.ledger->openDocument(counter);
    }
}

void form_rod_plata_slovar::postAccrual() {
    // The key is read before the form opens and used for the reload, so the same row stays current
    // and shows the new state.
    const std::int64_t id = panels_[Panel1].state->current().key();
    G_iIDActivTable = G_Return = int(id);
    if (services_.openForm) {
        services_.openForm(FeeForms::kAccrual, {qlonglong(id)});
    }
    m_updategrild1(id);
}

void form_rod_plata_slovar::rollBackAccrual() {
    const panels::PanelRow row = panels_[Panel1].state->current();
    // A positive number here means that the row is posted. Anything else leaves nothing to roll
    // back, and the user is told so before any question is asked.
    const std::int64_t counter = row[QStringLiteral("ID_Provodka")].integer();
    if (counter <= 0) {
        ui_.messageBox(kNotPosted, ui::kOk | ui::kIconExclamation, kMenuCaption);
        return;
    }
    if (!sure(kSureDelete) || !services_.ledger) {
        return;
    }
    const std::int64_t id = row.key();
    services_.ledger->rollBack({counter}, id);
    G_iIDActivTable = G_Return = int(id);
    m_updategrild1(id);
}

void form_rod_plata_slovar::postBatches() {
    const std::int64_t id = panels_[Panel1].state->current().key();
    G_iIDActivTable = G_Return = int(id);
    // Without marks the current row is sent as a list of one in the same form: key 15 becomes " 15
    // ". The form thus gets one kind of list in both cases.
    const QString list = m_activstr1.isEmpty() ? u' ' + QString::number(id) + u' ' : m_activstr1;
    if (services_.openForm) {
        services_.openForm(FeeForms::kPayment, {list, QString(), QString(), FeeForms::kBatches});
    }
    m_updategrild1(id);
}

// Takes back the documents behind the lines of the marked batches, or of the current one. DISTINCT
// matters because several lines can share a document, which must be passed on once only.
void form_rod_plata_slovar::rollBackBatches() {
    const std::int64_t id = panels_[Panel1].state->current().key();
    G_iIDActivTable = G_Return = int(id);
    // Payment lines only: opening balances hold a group in their link, never a document.
    auto counters = m_activstr1.isEmpty()
                        ? db_.queryIntegers(
                              u"SELECT DISTINCT ID_Nachisl FROM RP_ViplateList WHERE "
                              u"ID_Viplate = ? AND ID_Viplate <> 0 AND ID_Nachisl > 0 ORDER BY 1",
                              {id})
                        : db_.queryIntegers(
                              u"SELECT DISTINCT ID_Nachisl FROM RP_ViplateList WHERE "
                              u"ID_Viplate <> 0 AND ID_Nachisl > 0 AND "
                              u"instr(?, ' ' || ID_Viplate || ' ') > 0 ORDER BY 1",
                              {m_activstr1});
    // A failed query and batches without posted lines both end here without a message.
    if (!counters || counters->empty()) {
        return;
    }
    if (!sure(kSureDelete) || !services_.ledger) {
        return;
    }
    services_.ledger->rollBack(*counters);
    m_updategrild1(id);
}

void form_rod_plata_slovar::postWriteOff() {
    const std::int64_t id = panels_[Panel1].state->current().key();
    G_iIDActivTable = G_Return = int(id);
    if (services_.openForm) {
        // Uses the accrual form with a mode in third place; the empty variant keeps the second
        // place occupied so that the mode does not slip forward.
        services_.openForm(FeeForms::kAccrual, {qlonglong(id), QVariant(), FeeForms::kWriteOff});
    }
    m_updategrild1(id);
}

// Opens the existing document when there is nothing left to post, and the payment form otherwise.
// The reload that follows a posting drops the marks of panel 2, so they cannot be posted again by
// accident.
void form_rod_plata_slovar::postLines() {
    const panels::PanelRow row = panels_[Panel2].state->current();
    const std::int64_t id = row.key();
    const QString name = row[QStringLiteral("FIO")].text();
    if (m_activstr.isEmpty()) {
        const std::int64_t counter = row[QStringLiteral("ID_Nachisl")].integer();
        if (counter > 0) {
            openPosted(counter);
            return;
        }
        G_iIDActivTable = G_Return = int(id);
        if (services_.openForm) {
            services_.openForm(FeeForms::kPayment, {u' ' + QString::number(id) + u' ', name,
                                                    row[QStringLiteral("Tip")].text()});
        }
        m_updategrild2(id);
        return;
    }
    // The smallest number tells whether a marked line is still open. Numbers 120, 0 and 135 give
    // 0, so the form opens with all the marks; 120, 120 and 135 give 120, and that document is
    // shown.
    auto smallest = db_.scalar(
        u"SELECT min(ID_Nachisl) FROM RP_ViplateList WHERE "
        u"instr(?, ' ' || ID || ' ') > 0",
        {m_activstr});
    if (smallest && !smallest->isNull() && smallest->integer() > 0) {
        openPosted(smallest->integer());
        return;
    }
    G_iIDActivTable = G_Return = int(id);
    if (services_.openForm) {
        services_.openForm(FeeForms::kPayment, {m_activstr, name});
    }
    m_updategrild2(id);
}

// Works on the current line alone, whatever is marked; the reload then clears the marks of panel
// 2.
void form_rod_plata_slovar::rollBackLine() {
    const panels::PanelRow row = panels_[Panel2].state->current();
    const std::int64_t counter = row[QStringLiteral("ID_Nachisl")].integer();
    if (counter <= 0) {
        ui_.messageBox(kNotPosted, ui::kOk | ui::kIconExclamation, kMenuCaption);
        return;
    }
    if (!sure(kSureRollBack) || !services_.ledger) {
        return;
    }
    services_.ledger->rollBack({counter});
    const std::int64_t id = row.key();
    G_iIDActivTable = G_Return = int(id);
    m_updategrild2(id);
}

void form_rod_plata_slovar::deregisterChild() {
    const std::int64_t group = panels_[Panel1].state->current().key();
    panels::GridPanelState& s = *panels_[Panel2].state;
    const std::int64_t child = s.current().key();
    if (services_.openForm) {
        services_.openForm(QStringLiteral("form_rod_plata_uchet_1"),
                           {qlonglong(child), qlonglong(group)});
    }
    // The row below, or the first after the last, stands in when the child is no longer listed.
    std::optional<std::int64_t> noted;
    const int rows = s.model().rowCount();
    if (rows > 0) {
        const int next = s.currentRow() + 1 < rows ? s.currentRow() + 1 : 0;
        // Moves the current row while the model still holds the rows from before the form. load
        // then also sees this row as the previous one, so both of its fallbacks lead to the same
        // place.
        s.rowChanged(next);
        noted = s.current().key();
    }
    m_updategrild2(child, noted);
}

// Toggles the mark of the current row and steps on, so repeated presses walk down the list and
// start again at the top. It works in register 8 only, the one whose posting commands read the
// marks.
void form_rod_plata_slovar::mark(Panel panel) {
    panels::GridPanelState& s = *panels_[panel].state;
    if (m_iSlovar != 8 || !s.current().isValid()) {
        return;
    }
    const panels::PanelRow row = s.current();
    // A write-off against the budget is posted by its own document, never by the marks.
    const bool writeOff = panel == Panel2 && row[QStringLiteral("Tip")].text() == u"с";
    if (!writeOff) {
        QString& marks = panel == Panel1 ? m_activstr1 : m_activstr;
        const QString item = u' ' + QString::number(row.key()) + u' ';
        // Toggling 9 in " 5  9 " leaves " 5 ". Removing the key with both its blanks keeps the
        // remaining entries intact.
        if (marks.contains(item)) {
            marks.remove(item);
        } else {
            marks += item;
        }
    }
    const int rows = s.model().rowCount();
    // Also done for a row that cannot be marked, so such a row does not stop the walk. The row was
    // read above, before the current one changes here.
    s.rowChanged(s.currentRow() + 1 < rows ? s.currentRow() + 1 : 0);
    applyColours(panel);
    if (panel == Panel1) {
        // The step has changed the parent row, so the lower list must follow; this clears the
        // marks of panel 2.
        m_updategrild2();
    }
}

// Sends keys typed in the grid to the search text. False means the key was not used and findText_
// is unchanged, which leaves it to the caller.
bool form_rod_plata_slovar::gridKey(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QString typed = findText_;
    // Trailing blanks are dropped before the key is applied, so Backspace removes a visible
    // letter: "abc " becomes "ab". On an empty text chop does nothing, yet the key still counts as
    // used.
    while (typed.endsWith(u' ')) {
        typed.chop(1);
    }
    if (key == Qt::Key_Backspace) {
        typed.chop(1);
    } else {
        // Shift and the numeric keypad still produce ordinary characters; with Ctrl, Alt or
        // another modifier the key is a command and must not end up in the search.
        const Qt::KeyboardModifiers other = modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        // Codes 33 to 255 of the one-byte code page: every printable character but the
        // blank, Cyrillic letters included.
        if (other != Qt::NoModifier || text.size() != 1 || text.front().unicode() < 33 ||
            !text.front().isPrint() || text.front().isSpace()) {
            return false;
        }
        typed += text;
    }
    findEdited(typed);
    return true;
}

void form_rod_plata_slovar::findEdited(const QString& text) {
    findText_ = text;
    panels::GridPanelState& s = *panels_[Panel1].state;
    // A definition may leave the count out; it is then taken from the names, so "A,B,C" gives 3.
    // It has to be known before the search below runs.
    if (s.m_iTableCount <= 0 && !s.m_cColumnName.isEmpty()) {
        s.m_iTableCount = int(s.m_cColumnName.split(u',').size());
    }
    s.findTextEdited(text);
    // The filter has changed the rows, so the first match becomes current, or none when nothing
    // matches. Panel 2 is reloaded afterwards because it depends on that row.
    s.rowChanged(s.model().rowCount() > 0 ? 0 : -1);
    m_updategrild2();
}

// For a height of 600 the range is 180 to 420, so 100 becomes 180 and 500 becomes 420. std::clamp
// needs its lower bound not above the upper one; the max keeps that true for a negative height as
// well.
int form_rod_plata_slovar::clampSplitter(int position, int height) {
    const int low = height * kMinPercent / 100;
    const int high = height * kMaxPercent / 100;
    return std::clamp(position, low, std::max(low, high));
}

// Width and height are treated separately, and a small main window leaves its direction as it was.
// setLeft and setTop keep the opposite edge and so change the size, which is why the size is set
// after them. A main window 1024 wide gives left 8 and width 998.
QRect form_rod_plata_slovar::startGeometry(const QRect& current, const QSize& mainWindow) {
    QRect r = current;
    if (mainWindow.width() > 850) {
        r.setLeft(8);
        r.setWidth(mainWindow.width() - 26);
    }
    if (mainWindow.height() > 600) {
        r.setTop(6);
        r.setHeight(mainWindow.height() - 40);
    }
    return r;
}

// Only calculates rectangles; the caller applies them. Parts that are not shown keep an empty
// rectangle.
form_rod_plata_slovar::Layout form_rod_plata_slovar::Resize(const QSize& window,
                                                            int splitterPosition) const {
    Layout l;
    const int w = window.width();
    int usable = window.height();
    if (m_lbutton) {
        // In a picker the buttons take a strip at the bottom. In a window of 800 by 600 exit
        // starts at 700, 576 and ok at 600, 576, which leaves 576 for the panels.
        l.exit = QRect(w - kButtonWidth, usable - kButtonHeight, kButtonWidth, kButtonHeight);
        l.ok = QRect(l.exit.left() - kButtonWidth, l.exit.top(), kButtonWidth, kButtonHeight);
        usable = l.exit.top();
    }
    // Taken from the splitter position as passed in, before it is limited: position 300 in a
    // window 600 high gives 480, enough to leave the lower part its smallest share.
    l.minimumHeight = splitterPosition + window.height() * kMinPercent / 100;
    if (!panelVisible(Panel2)) {
        if (panelVisible(Panel1)) {
            l.panel1 = QRect(0, 0, w, usable);
        }
        return l;
    }
    // A splitter below the usable height is pushed up.
    const int split = std::min(clampSplitter(splitterPosition, window.height()),
                               std::max(0, usable - kSplitterHeight));
    // At 800 by 600 without buttons, position 500 is limited to 420; the splitter takes 420 to 424
    // and panel 2 the remaining 176. In a picker panel 2 gets 152. The max keeps its height from
    // going negative in a very low window.
    l.panel1 = QRect(0, 0, w, split);
    l.splitter = QRect(0, split, w, kSplitterHeight);
    l.panel2 = QRect(0, split + kSplitterHeight, w, std::max(0, usable - split - kSplitterHeight));
    return l;
}

}  // namespace vorn::parentalfees
