#pragma once

// form_spr_tree: the tree reference window. It shows a hierarchical book (rows of a code, the
// code of the parent row and a name) as a tree, loads each level when its node is clicked,
// builds the whole tree on request and then finds rows through the find popup; it picks one
// code and writes no table. This is the window's plain half: the cursor of the caller's query,
// the nodes as the tree control holds them, the loading, the find and the choice. The widget
// (form_spr_tree_ui.h) mirrors the nodes into a tree view and hands every action here.

#include "platform/db/value.h"
#include "shell/services/cls_error.h"
#include "ui/controls/tree_lookup.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::grids {

// The window's fifteen arguments. The query is a statement the program writes, with the
// values it binds; what a user typed never enters it as text.
struct SprTreeParams {
    int lTop = 0;  // 0: the window opens centred
    int lLeft = 0;
    QString lCaption;
    QString lFieldKod;        // the code column: the node's key and the value returned
    QString lFieldKodParent;  // the parent's code; empty marks a top-level row
    QString lValue;           // the code to open on
    QString lFieldIm;         // the name column; empty: the name panel stays blank
    QString lSQL;
    db::Args lArgs;
    QString lEditFormName;   // kept; nothing of the window depends on it
    QString lFieldDef;       // kept; nothing of the window depends on it
    QString lFieldFlPic;     // a numeric column with each node's picture; empty: none
    QString lFieldFlReturn;  // a logical column, true where the code may be returned
    bool lFlNoKodToText = false;
    QString lFieldForFind;   // the column the find searches; empty: the find does nothing
    bool lFlNoFind = false;  // the full build is off, and with it the find

    // What the tree code lookup passes: the first thirteen arguments, so no find.
    static SprTreeParams fromLookup(const controls::TreeLookupRequest& request);
};

// One node of the tree, as the tree control holds it. Pictures are numbers of the window's
// image list: 1 a top-level node at opening (or a code that may not be returned), 2 a node
// added later (or one that may), 3 a node with children added, 4 the expanded picture.
struct TreeNode {
    QString key;
    QString text;
    QString parent;  // the parent node's key; empty at the top level
    int picture = 0;
    int expandedPicture = 0;
    bool expanded = false;
    std::vector<QString> children;
};

class form_spr_tree {
public:
    static inline const QString kNotReturnable =
        QStringLiteral("Код невозможно вернуть из-за ограничений бизнес-логики !");
    static inline const QString kFindNeedsBuild =
        QStringLiteral("Поиск возможен только после заполнения всей таблицы.");

    form_spr_tree(shell::Session& session, SprTreeParams params);
    ~form_spr_tree();
    form_spr_tree(const form_spr_tree&) = delete;
    form_spr_tree& operator=(const form_spr_tree&) = delete;

    void Init();
    // Every way of closing ends here; also run by the destructor when the widget did not.
    void Destroy();

    const SprTreeParams& params() const { return params_; }
    const QString& caption() const { return params_.lCaption; }
    const QString& cNameCursor() const { return cNameCursor_; }
    bool click_fill() const { return click_fill_; }

    // --- the nodes ------------------------------------------------------------------------
    const std::vector<QString>& topLevel() const { return topLevel_; }
    const TreeNode* node(const QString& key) const;
    // Every key in the order the nodes were added since the tree was last cleared.
    const std::vector<QString>& added() const { return added_; }
    // Bumped whenever the tree is cleared, so that a view knows to start over.
    int generation() const { return generation_; }
    const QString& selected() const { return selected_; }
    // Selects the node of the key, opening its collapsed ancestors; false, and nothing
    // changes, when there is no such node (the selections that may name a missing code are
    // made this way, without a word).
    bool select(const QString& key);
    // The user opened or closed a node in the view.
    void setExpanded(const QString& key, bool expanded);

    // --- the panel and the focus ----------------------------------------------------------
    const QString& edtIm() const { return edtIm_; }
    bool optView() const { return optView_; }
    void setOptView(bool on) { optView_ = on; }
    // Where the focus goes after the last action: the tree, or else "Отмена".
    bool focusOnTree() const { return focusOnTree_; }

    // --- actions --------------------------------------------------------------------------
    enum class Button { Left, Right, Middle };
    // A mouse button released over the tree, after the view has selected the node under it.
    // True when the window's context menu is to be shown.
    bool mouseUp(Button button);
    void cmdFill();
    enum class FindStep { Nothing, Refused, OpenPopup };
    FindStep cmdFind();
    void func_find_callback(const QString& text, const QString& anyPart, const QString& next);
    // True when the window closes with the code.
    bool cmdOk();
    const std::optional<QString>& m_return_value() const { return m_return_value_; }

private:
    struct Row {
        std::int64_t rid = 0;
        QString kod;
        QString parent;
        QString im;
        db::Value pic;
        db::Value ret;
    };

    QString rowSelect() const;
    std::vector<Row> rows(const QString& where, const db::Args& args, bool firstOnly = false) const;
    std::optional<Row> rowOfCode(const QString& code) const;
    bool addNode(const Row& row, int levelDefault, const QString& parentKey);
    int loadChildren(const QString& key);
    void clear();
    void reportRefused(const QString& key);

    shell::Session& session_;
    SprTreeParams params_;
    bool initialised_ = false;
    bool destroyed_ = false;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
    QString cNameCursor_;
    bool cursorReady_ = false;
    bool click_fill_ = false;

    QHash<QString, TreeNode> nodes_;
    std::vector<QString> topLevel_;
    std::vector<QString> added_;
    int generation_ = 0;
    QString selected_;
    QString edtIm_;
    bool optView_ = false;
    bool focusOnTree_ = false;
    std::optional<std::int64_t> findRid_;
    std::optional<QString> m_return_value_;
};

}  // namespace vorn::grids
