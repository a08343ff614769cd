#pragma once

// The window of form_analitika_new: groups on the left, their entries on the right in the
// journal grid with the reference grids' context menu, the buttons of each list above it.
// Every action goes to the form or to the grid; the window shows their lists.

#include "reference/form_analitika_new.h"
#include "ui/grids/cls_grid_form_ui.h"

#include <QDialog>

class QHBoxLayout;
class QToolButton;

namespace vorn::reference {

class ListView;

class AnalitikaDialog : public QDialog, public grids::GridHost {
    Q_OBJECT
public:
    AnalitikaDialog(form_analitika_new& form, shell::Session& session, QWidget* parent = nullptr);
    ~AnalitikaDialog() override;

    ListView* leftList() const { return left_; }
    grids::cls_grid_form* rightList() const { return right_; }
    QToolButton* optView() const { return optView_; }
    QToolButton* cmdPrint() const { return cmdPrint_; }
    // After a change of organisation.
    void orgrefresh();

    // --- what the grid's menu calls on this window -------------------------------------
    const std::vector<grids::JournalMenuEntry>& gridMenu() const override;
    void add_edit_grid_line(bool isNew, bool fromMenu) override;
    void delete_grid_line() override;
    // The dictionary has no copy of an entry: the menu's bar does nothing here.
    void copy_grid_line() override {}
    // As the grid's, and a filter switched off releases optView.
    void func_filtr(bool fromMenu) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* button(const QString& caption, const QString& tip, QHBoxLayout* row);
    void showLists();
    void layRight();
    // The entry the form holds current, shown current in the grid.
    void standOnCurrent();
    std::optional<std::int64_t> keyAt(int row) const;

    form_analitika_new& form_;
    ListView* left_ = nullptr;
    grids::cls_grid_form* right_ = nullptr;
    QToolButton* optView_ = nullptr;
    QToolButton* cmdPrint_ = nullptr;
    int rightLayout_ = 0;
    bool syncing_ = false;
};

}  // namespace vorn::reference
