#pragma once

// cls_txt_tree: a code box whose lookup is the tree reference window, with its caption and
// the name of the code; cls_txt_tree_okp: the product-classifier picker built on it.

#include "ui/controls/cls_text_ui.h"
#include "ui/controls/okp_book.h"
#include "ui/controls/tree_lookup.h"

#include <QWidget>

namespace vorn::controls {

class cls_txt_tree : public QWidget, public TreeBook {
    Q_OBJECT
public:
    cls_txt_tree(shell::ParameterReader& parameters, TreeLookup& lookup, QWidget* parent = nullptr);

    CodeBox* Base_text1;
    QFrame* Shape1;
    base_button* Base_button1;
    ClickLabel* Label1;
    ClickLabel* Label2;

    // Called before the window opens, for a picker to bring its settings up to date.
    std::function<void()> prepare;
    // A code chosen in the window, already stored in save_value; the picker checks it.
    std::function<void()> chosen;
    // The window over the settings, anchored at the given offsets (top, left) or else at the
    // pointer's offset over the control. True when a code was chosen.
    bool openTree(std::optional<std::pair<int, int>> offsets);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TreeLookup& lookup_;
};

class cls_txt_tree_okp : public QWidget {
    Q_OBJECT
public:
    cls_txt_tree_okp(db::Database& db, const shell::PublicVars& vars,
                     shell::ParameterReader& parameters, TreeLookup& lookup,
                     QWidget* parent = nullptr);

    cls_txt_tree* Cls_txt_tree1;

    QString get_value() const { return book_.save_value; }
    void set_value(const QString& code);
    QString get_im();
    void set_enabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show();

    OkpBook book_;
};

}  // namespace vorn::controls
