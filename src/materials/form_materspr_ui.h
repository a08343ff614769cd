#pragma once

// The window of form_materspr: the filters, the command buttons and the grid of the items.
// Marks live in the grid's cursor (fl_sel); the commands are given the grid's rows that pass
// its filter, in the order it shows them.

#include "materials/form_materspr.h"
#include "ui/grids/cls_grid_form_ui.h"

#include <QDialog>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QToolButton;

namespace vorn::controls {
class cls_groupmat;
class MarkingDialogs;
struct FilterContext;
}  // namespace vorn::controls

namespace vorn::materials {

class MaterialsWindow : public QDialog, public grids::GridHost {
    Q_OBJECT
public:
    // The material-group control marks its groups in `marking`'s dialog (none: the button does
    // nothing).
    MaterialsWindow(form_materspr& form, shell::Session& session,
                    controls::MarkingDialogs* marking, QWidget* parent = nullptr);
    ~MaterialsWindow() override;

    grids::cls_grid_form* gridForm() const { return grid_; }
    QComboBox* accountCombo() const { return cboFiltrSch_; }

    // The label "применить".
    void apply();
    void cmdNew();
    void cmdEdit();
    void cmdCopy();
    void cmdDelete();
    // " Удалить всю выборку" of the delete button's menu.
    void deleteAll();

    // The grid's hooks.
    void grid_string_selection() override;
    void grid_all_string_selection() override;
    void add_edit_grid_line(bool isNew, bool fromMenu) override;
    void delete_grid_line() override { cmdDelete(); }
    void copy_grid_line() override { cmdCopy(); }
    void func_filtr(bool fromMenu) override;
    const std::vector<grids::JournalMenuEntry>& gridMenu() const override;

    // The keys of the rows that pass the grid's filter, in its order; only the marked ones.
    std::vector<std::int64_t> shownKeys(bool markedOnly) const;
    std::optional<std::int64_t> currentKey() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* button(const QString& caption, const QString& tip, QHBoxLayout* row);
    void showList(std::optional<std::int64_t> key);
    void removeRows(const std::vector<std::int64_t>& keys);

    form_materspr& form_;
    shell::Session& session_;
    std::unique_ptr<controls::FilterContext> context_;
    QComboBox* cboFiltrSch_ = nullptr;
    controls::cls_groupmat* groupmat_ = nullptr;
    QToolButton* optView_ = nullptr;
    QToolButton* cmdDelete_ = nullptr;
    grids::cls_grid_form* grid_ = nullptr;
    QBoxLayout* head_ = nullptr;
    int oneRowWidth_ = 0;
};

}  // namespace vorn::materials
