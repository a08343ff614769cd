#pragma once

// The window of form_spr_tree: a tree view that mirrors the form's nodes, the name panel, its
// toggle, the find and build buttons and OK and Cancel. Every action goes to the form; the
// window only shows what the form holds.

#include "ui/grids/form_spr_tree.h"
#include "ui/grids/grid_menus.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn::shell {
class Session;
}

namespace vorn::grids {

class SprTreeDialog : public QDialog, public GridMenuHost {
    Q_OBJECT
public:
    SprTreeDialog(form_spr_tree& form, shell::Session& session, QWidget* parent = nullptr);
    ~SprTreeDialog() override;

    // Every dialog that the window opens passes here; tests answer them.
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); };

    bool menuCall(const QString& call, const QVariantList& args) override;
    QTreeWidget* tree() const { return oleTree_; }
    QTreeWidgetItem* item(const QString& key) const { return items_.value(key); }
    // The picture of the image list under its number.
    static QIcon picture(int number);

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void layOut();
    void choose();
    void find();
    void takeFocus();

    form_spr_tree& form_;
    shell::Session& session_;
    QTreeWidget* oleTree_;
    QPlainTextEdit* edtIm_;
    QToolButton* optView_;
    QToolButton* cmdFind_;
    QToolButton* cmdFill_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    QHash<QString, QTreeWidgetItem*> items_;
    int generation_ = -1;
    std::size_t shown_ = 0;
    bool syncing_ = false;
    bool placed_ = false;
};

}  // namespace vorn::grids
