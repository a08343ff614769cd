/*
 * Serves a tree of coded rows out of a database cursor, keeping the nodes in memory by code for a
 * window to show. Init makes the cursor, loads the top level and opens the path to the starting
 * value; after that a left click loads one node's children at a time, or cmdFill builds the whole
 * tree at once. Both ways read through rows() and add through addNode, so they share the same
 * checks and pictures. Searching works on the cursor's rowids and needs the full build first.
 * Destroy undoes what Init set up and does nothing without it.
 */
#include "ui/grids/form_spr_tree.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "ui/grids/value_filter.h"

#include <QSet>

#include <limits>

namespace vorn::grids {

namespace {

const QString kViewParameter = QStringLiteral("spr_grid_view");

// The number the tree control's refusal of a node is reported under: none the handler
// knows, so that it says "Произошла ошибка" like any unforeseen failure.
constexpr int kNodeRefused = 1429;

// A column the book does not name becomes NULL, so rowSelect keeps its six columns in the same
// positions whichever fields are set.
QString column(const QString& field) {
    return field.trimmed().isEmpty() ? QStringLiteral("NULL")
                                     : db::Database::quoteName(field.trimmed());
}

}  // namespace

// lFieldForFind and lFlNoFind are not taken from the request and keep their defaults.
SprTreeParams SprTreeParams::fromLookup(const controls::TreeLookupRequest& request) {
    const controls::TreeBook& b = request.book;
    SprTreeParams p;
    p.lTop = request.top;
    p.lLeft = request.left;
    p.lCaption = b.save_caption;
    p.lFieldKod = b.save_field_kod;
    p.lFieldKodParent = b.save_field_kod_parent;
    p.lValue = b.save_value;
    p.lFieldIm = b.save_field_im;
    p.lSQL = b.save_sql;
    p.lArgs = b.save_sqlArgs;
    p.lEditFormName = b.save_editformname;
    p.lFieldDef = b.save_field_def;
    p.lFieldFlPic = b.save_field_fl_pic;
    p.lFieldFlReturn = b.save_field_fl_return;
    p.lFlNoKodToText = b.save_fl_no_kod_to_text;
    return p;
}

// No database work happens here; the cursor and the nodes come with Init.
form_spr_tree::form_spr_tree(shell::Session& session, SprTreeParams params)
    : session_(session), params_(std::move(params)) {}

form_spr_tree::~form_spr_tree() {
    Destroy();
}

void form_spr_tree::Init() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    // Destroy drops the cursor by this same name.
    cNameCursor_ = session_.oadm.GetNameCursor(QStringLiteral("tmpTree_spr_"));
    // An error while the window is open is shown, and the loading goes on with the next row.
    errors_ = std::make_unique<shell::ErrorHandlerScope>(session_.database(), session_.oerror);
    cursorReady_ = session_.database().createCursor(cNameCursor_, params_.lSQL, params_.lArgs);
    clear();
    // NULL, empty and blank parents all count as top level. When no parent field is named, p is
    // NULL in every row, so every row lands here.
    for (const Row& r : rows(QStringLiteral("coalesce(trim(p), '') = ''"), {})) {
        addNode(r, 1, {});
    }
    click_fill_ = false;
    // Stored "1" reads as false and anything else as true; Destroy writes "2" for true.
    optView_ = session_.oadm.SelectParameter(kViewParameter, {}, {}, QStringLiteral("1")) !=
               QLatin1String("1");

    const QString value = params_.lValue.trimmed();
    if (value.isEmpty()) {
        focusOnTree_ = false;
        return;
    }
    // The path runs from the value's parent up to a top-level code; a cycle of parents ends
    // the walk where it would come round again.
    std::vector<QString> path;
    // Holding the value itself from the start also stops a row that is its own parent.
    QSet<QString> seen{value};
    QString current = value;
    while (true) {
        const auto row = rowOfCode(current);
        if (!row || row->parent.isEmpty() || seen.contains(row->parent)) {
            break;
        }
        path.push_back(row->parent);
        seen.insert(row->parent);
        current = row->parent;
    }
    // Walked from the top down, since addNode takes a child only under a node already held. For
    // value 1.2.3 under 1.2 under 1 the path is [1.2, 1]: the children of 1 are loaded first,
    // which brings in 1.2, then the children of 1.2, which bring in the value.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (loadChildren(*it) > 0) {
            TreeNode& n = nodes_[*it];
            n.picture = 3;
            n.expandedPicture = 4;
        }
    }
    select(value);
    // Acts as a left click on the value, so its own children are loaded and its name is shown;
    // with the value not found nothing is selected and the call changes nothing.
    mouseUp(Button::Left);
    focusOnTree_ = true;
}

// Runs once, whether called directly or by the destructor.
void form_spr_tree::Destroy() {
    if (destroyed_ || !initialised_) {
        return;
    }
    destroyed_ = true;
    session_.oadm.UpdateParameter(kViewParameter,
                                  optView_ ? QStringLiteral("2") : QStringLiteral("1"));
    errors_.reset();  // clears the error flag and puts the previous handler back
    session_.database().dropCursor(cNameCursor_);
}

// The pointer leads into nodes_, so it must not be kept across a load, a fill or a clear.
const TreeNode* form_spr_tree::node(const QString& key) const {
    auto it = nodes_.constFind(key);
    return it == nodes_.constEnd() ? nullptr : &*it;
}

// Opens every ancestor but not the node itself. An unknown key leaves the selection as it was. The
// climb ends because a node is only ever hung on one added before it, so parents cannot form a
// ring.
bool form_spr_tree::select(const QString& key) {
    auto it = nodes_.find(key);
    if (it == nodes_.end()) {
        return false;
    }
    selected_ = key;
    for (QString p = it->parent; !p.isEmpty();) {
        TreeNode& ancestor = nodes_[p];
        ancestor.expanded = true;
        p = ancestor.parent;
    }
    return true;
}

void form_spr_tree::setExpanded(const QString& key, bool expanded) {
    auto it = nodes_.find(key);
    if (it != nodes_.end()) {
        // A node without loaded children stays closed.
        it->expanded = expanded && !it->children.empty();
    }
}

// The row's columns under fixed names, so that a book whose columns are called p or im reads
// the same as any.
QString form_spr_tree::rowSelect() const {
    // The condition given to rows() is put outside the inner SELECT, so it uses the fixed names k,
    // p and rid. All names go into one arg() call, so a percent mark inside a name is not taken
    // for a placeholder.
    return QStringLiteral(
               "SELECT rid, k, p, n, pic, ret FROM (SELECT rowid AS rid, %1 AS k, %2 AS p, "
               "%3 AS n, %4 AS pic, %5 AS ret FROM %6)")
        .arg(column(params_.lFieldKod), column(params_.lFieldKodParent), column(params_.lFieldIm),
             column(params_.lFieldFlPic), column(params_.lFieldFlReturn),
             db::Database::quoteName(cNameCursor_));
}

// A failed query and a cursor that was not created both give an empty list, which callers cannot
// tell from no rows.
std::vector<form_spr_tree::Row> form_spr_tree::rows(const QString& where, const db::Args& args,
                                                    bool firstOnly) const {
    std::vector<Row> out;
    if (!cursorReady_) {
        return out;
    }
    const QString sql =
        rowSelect() + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
        QStringLiteral(" ORDER BY rid") + (firstOnly ? QStringLiteral(" LIMIT 1") : QString());
    auto found = session_.database().query(sql, args);
    if (!found) {
        return out;
    }
    out.reserve(found->size());
    for (const auto& r : *found) {
        // Code and parent are trimmed because they serve as node keys; the name is kept whole and
        // addNode cuts its tail.
        out.push_back({r[0].integer(), r[1].text().trimmed(), r[2].text().trimmed(), r[3].text(),
                       r[4], r[5]});
    }
    return out;
}

// The code must come trimmed, as only the stored side is trimmed in the query. Among duplicate
// codes the lowest rowid wins.
std::optional<form_spr_tree::Row> form_spr_tree::rowOfCode(const QString& code) const {
    auto found = rows(QStringLiteral("trim(k) = ?"), {code}, true);
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

void form_spr_tree::reportRefused(const QString& key) {
    session_.oerror.ErrorGenerate(kNodeRefused,
                                  QStringLiteral("Узел \"%1\" не может быть добавлен").arg(key), {},
                                  QStringLiteral("form_spr_tree"), 0, true);
}

// Refuses an empty code, a code already held and a parent not yet held, reporting each; the caller
// goes on with its next row.
bool form_spr_tree::addNode(const Row& row, int levelDefault, const QString& parentKey) {
    // The control keys its nodes by code and hangs a child on a node it holds already.
    if (row.kod.isEmpty() || nodes_.contains(row.kod) ||
        (!parentKey.isEmpty() && !nodes_.contains(parentKey))) {
        reportRefused(row.kod);
        return false;
    }
    TreeNode n;
    n.key = row.kod;
    QString name = row.im;
    while (!name.isEmpty() && name.back().isSpace()) {
        name.chop(1);
    }
    // Code "12" with name "Steel  " gives "12 - Steel", or just "Steel" when codes are left out.
    // Leading spaces stay.
    n.text = params_.lFlNoKodToText ? name : row.kod + QStringLiteral(" - ") + name;
    n.parent = parentKey;
    // The row's own picture number comes first, then the returnable flag, and the caller's default
    // only when the book names neither field.
    if (!params_.lFieldFlPic.trimmed().isEmpty()) {
        n.picture = int(row.pic.integer());
    } else if (!params_.lFieldFlReturn.trimmed().isEmpty()) {
        n.picture = row.ret.logical() ? 2 : 1;
    } else {
        n.picture = levelDefault;
    }
    n.expandedPicture = n.picture;
    if (parentKey.isEmpty()) {
        topLevel_.push_back(n.key);
    } else {
        nodes_[parentKey].children.push_back(n.key);
    }
    added_.push_back(n.key);
    nodes_.insert(n.key, n);
    return true;
}

// Counts the children really added, so refused rows do not make the parent look like a branch.
int form_spr_tree::loadChildren(const QString& key) {
    int count = 0;
    for (const Row& r : rows(QStringLiteral("trim(p) = ?"), {key})) {
        count += addNode(r, 2, key) ? 1 : 0;
    }
    return count;
}

void form_spr_tree::clear() {
    nodes_.clear();
    topLevel_.clear();
    added_.clear();
    selected_.clear();
    // Changes at each emptying, so that a view built from earlier nodes can be told to be out of
    // date.
    ++generation_;
}

// Returns true just for the right button, even with nothing selected.
bool form_spr_tree::mouseUp(Button button) {
    auto it = nodes_.find(selected_);
    if (it == nodes_.end()) {
        return button == Button::Right;
    }
    it->expandedPicture = 4;
    if (!params_.lFieldIm.trimmed().isEmpty()) {
        edtIm_ = it->text;
    }
    // After cmdFill the whole tree is held, so clicks load nothing more.
    if (button == Button::Left && !click_fill_) {
        if (it->children.empty() && loadChildren(selected_) > 0) {
            // Looked up afresh, because loadChildren has inserted into nodes_ since the first
            // lookup.
            TreeNode& n = nodes_[selected_];
            n.picture = 3;
            n.expandedPicture = 4;
            n.expanded = true;
            select(selected_);
        }
        focusOnTree_ = true;
    }
    return button == Button::Right;
}

void form_spr_tree::cmdFill() {
    if (params_.lFlNoFind) {
        return;
    }
    // Copied before clear() empties selected_.
    const QString noted = selected_;
    const auto all = rows({}, {});
    // With no rows the present tree stays untouched.
    if (all.empty()) {
        focusOnTree_ = false;
        return;
    }
    clear();
    // Rows come in rowid order, so a parent has to stand before its children in the cursor to be
    // there when they are added.
    for (const Row& r : all) {
        if (addNode(r, 2, r.parent) && !r.parent.isEmpty()) {
            TreeNode& parent = nodes_[r.parent];
            parent.picture = 3;
            parent.expandedPicture = 4;
        }
    }
    select(noted);
    // Lets cmdFind open and stops mouseUp from loading children.
    click_fill_ = true;
    focusOnTree_ = true;
}

// The full build is required because the search finds rows in the cursor, while select() can only
// go to a node already held.
form_spr_tree::FindStep form_spr_tree::cmdFind() {
    if (params_.lFieldForFind.trimmed().isEmpty()) {
        return FindStep::Nothing;
    }
    if (!click_fill_) {
        session_.ui().messageBox(kFindNeedsBuild, ui::kIconInformation,
                                 QStringLiteral(" Информация"));
        return FindStep::Refused;
    }
    return FindStep::OpenPopup;
}

void form_spr_tree::func_find_callback(const QString& text, const QString& anyPart,
                                       const QString& next) {
    const bool following = next == QLatin1String("1");
    const SqlCondition match = ValueFilter{{}, anyPart == QLatin1String("1"), text}.condition(
        column(params_.lFieldForFind));
    // The rowid bound is the first placeholder, so its argument goes ahead of the condition's own.
    // The brackets keep the condition whole beside the bound.
    auto firstFrom = [&](std::int64_t from) -> std::optional<std::int64_t> {
        db::Args args{from};
        args.insert(args.end(), match.args.begin(), match.args.end());
        auto found = session_.database().scalar(
            QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? AND (%2) ORDER BY rowid LIMIT 1")
                .arg(db::Database::quoteName(cNameCursor_), match.sql),
            args);
        return found ? std::optional(found->integer()) : std::nullopt;
    };
    auto edge = [&](const char* order) -> std::optional<std::int64_t> {
        auto found = session_.database().scalar(
            QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid %2 LIMIT 1")
                .arg(db::Database::quoteName(cNameCursor_), QLatin1String(order)));
        return found ? std::optional(found->integer()) : std::nullopt;
    };
    if (!cursorReady_) {
        return;
    }
    // With rows 1 to 5 and matches at 2 and 4, a new search stops at 2; the next one starts at 3
    // and stops at 4; the one after starts at 5, finds nothing and comes round to 2.
    if (following) {
        std::optional<std::int64_t> start;
        if (findRid_) {
            auto after = session_.database().scalar(
                QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT 1")
                    .arg(db::Database::quoteName(cNameCursor_)),
                {*findRid_});
            if (after) {
                start = after->integer();
            }
        }
        if (!start) {
            start = edge("DESC");
        }
        findRid_ = start;
        auto hit = start ? firstFrom(*start) : std::nullopt;
        if (!hit) {
            hit = firstFrom(std::numeric_limits<std::int64_t>::min());
        }
        // A continued search that matches nowhere goes to the first row, whereas a new one leaves
        // findRid_ empty and the selection alone.
        findRid_ = hit ? hit : edge("ASC");
    } else {
        findRid_ = firstFrom(std::numeric_limits<std::int64_t>::min());
    }
    if (findRid_) {
        auto found = rows(QStringLiteral("rid = ?"), {*findRid_});
        if (!found.empty() && !found.front().kod.isEmpty()) {
            select(found.front().kod);
        }
    }
    focusOnTree_ = true;
}

// Sets the return value only on success. When the book names a returnable flag, it is read again
// from the cursor, and a row without it is refused with a message.
bool form_spr_tree::cmdOk() {
    if (selected_.isEmpty() || !nodes_.contains(selected_)) {
        return false;
    }
    if (!params_.lFieldFlReturn.trimmed().isEmpty()) {
        const auto row = rowOfCode(selected_);
        if (!row || !row->ret.logical()) {
            session_.ui().messageBox(kNotReturnable, ui::kIconInformation,
                                     QStringLiteral("Информация"));
            return false;
        }
    }
    m_return_value_ = selected_;
    return true;
}

}  // namespace vorn::grids
