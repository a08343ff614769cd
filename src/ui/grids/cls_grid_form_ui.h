#pragma once

// cls_grid_form: the grid of the journals and registers, over its logic (cls_grid_form.h).
// It shows the grid's cursor through a model that reads it by pages, keeps the locked
// leading columns in place while the others scroll sideways, and hands the header clicks,
// the right button and the row-marking keys to its logic and to the host form.

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_adm.h"
#include "ui/grids/cls_grid_form.h"
#include "ui/grids/cls_grid_form_menu.h"

#include <QPoint>
#include <QTableView>

#include <functional>
#include <optional>

class QMenu;

namespace vorn::grids {

class cls_grid_form;
class GridViewModel;

// The methods that the grid's menus, keys and search window call on the form that hosts
// it. Those the grid provides pass the call on to it; a host overrides what it does more
// of, and the rest (its drill-down, its lists of functions and print forms, its marks).
class GridHost {
public:
    virtual ~GridHost() = default;

    virtual void func_find();
    virtual void func_find_callback(const QString& value, bool anyPart, bool next);
    virtual void func_filtr(bool fromMenu);
    virtual void func_filtr_on_value();
    virtual void set_order();
    virtual void set_lockcolumns(std::optional<int> count = std::nullopt);
    virtual void grid_color_settings();

    virtual void call_documents() {}
    // Whether the form has its list of additional functions (Call_dop_functions1) and of
    // print forms (Call_print_forms1): their menu entries act only then.
    virtual bool hasDopFunctions() const { return false; }
    virtual void show_select_window() {}
    virtual bool hasPrintForms() const { return false; }
    virtual void show_print_forms() {}
    // Space and Ctrl+A in a cell, when the grid's enable_string_select is on.
    virtual void grid_string_selection() {}
    virtual void grid_all_string_selection() {}
    // The right button on a column whose description has cell 19.
    virtual void do_grid_menu(const QString& value) { Q_UNUSED(value); }
    // The entries that only menu_for_grid_spr has.
    virtual void add_edit_grid_line(bool isNew, bool fromMenu) {
        Q_UNUSED(isNew);
        Q_UNUSED(fromMenu);
    }
    virtual void delete_grid_line() {}
    virtual void copy_grid_line() {}
    // The menu of the right button: menu_for_grid, or menu_for_grid_spr for the hosts of
    // the reference style.
    virtual const std::vector<JournalMenuEntry>& gridMenu() const { return menu_for_grid(); }

protected:
    cls_grid_form* grid() const { return grid_; }

private:
    friend class cls_grid_form;
    cls_grid_form* grid_ = nullptr;
};

class cls_grid_form : public QTableView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 19;

    // The grid's cursor name comes from oadm (GetNameCursor); its palette from the
    // parameters, which the colour window writes.
    cls_grid_form(db::Database& db, shell::AdmParameters& parameters, shell::ReferenceCache& names,
                  ui::Ui& ui, QWidget* parent = nullptr);
    cls_grid_form(db::Database& db, shell::cls_Adm& oadm, ui::Ui& ui, QWidget* parent = nullptr)
        : cls_grid_form(db, oadm, oadm, ui, parent) {}
    ~cls_grid_form() override;

    GridFormState& state() { return state_; }
    GridModel& gridModel() { return state_.model(); }
    // The host form; without one the grid's own calls are passed on to it.
    void setHost(GridHost* host);
    GridHost& host() { return host_ ? *host_ : ownHost_; }
    // Hosts with captions of two or three lines raise it.
    void setHeaderHeight(int pixels);

    // --- the grid's methods, as hosts and menus call them --------------------------------
    void save_array(GridDescription description) { state_.save_array(std::move(description)); }
    bool load_table();
    bool set_order(const QString& columnName = {});
    void func_find();
    void func_find_callback(const QString& value, bool anyPart, bool next);
    void func_filtr(bool fromMenu);
    void func_filtr_on_value();
    GridCondition set_filter(bool returnOnly = false);
    void do_grid_menu(const QString& columnName);
    void set_lockcolumns(std::optional<int> count = std::nullopt);
    // The first argument is not used; without a top, the pointer's height is taken.
    void grid_color_settings(std::optional<int> left = std::nullopt,
                             std::optional<int> top = std::nullopt);

    // The grid column (1 first) of the current cell, or of the last one when no row is
    // current.
    int activeColumn() const;
    QTableView* lockedView() const { return locked_; }
    // A cell of the row to stand on: in `column` (of the view, the mark is 0) or the first
    // shown column after it. A hidden column made current scrolls the view past the shown
    // ones before it.
    QModelIndex shownIndex(int row, int column = 1) const;
    // Makes the row current (none for -1) in a shown column and scrolls it into view: a
    // current cell set alone keeps the scroll of the load before.
    void standOn(int row);

    // The windows the grid opens, which tests replace. The search window calls `step`
    // after every change of its text; the filter window gives back what was typed; the
    // colour window is given the place to open at (within the main window) and says
    // whether its OK stored the palette; the menu opener shows a menu at the pointer.
    std::function<void(QPoint at, const QString& mask,
                       const std::function<void(const QString&, bool, bool)>& step)>
        searchWindow;
    std::function<std::optional<FindAnswer>(QPoint at, const QString& mask, const QString& field)>
        filterWindow;
    std::function<bool(std::optional<int> left, std::optional<int> top)> colourWindow;
    std::function<void(QMenu& menu)> openMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void onLoaded();
    void onCurrentRow(int row);
    void onLock(int count);
    void onPalette();
    void lockedGeometry();
    int lockedWidth() const;
    void headerClicked(int section);
    // Where the search and filter windows open: over the header of the active column.
    QPoint findWindowPlace() const;
    // The host's marking keys; true when the key was theirs.
    bool markingKey(QKeyEvent* event);
    bool rightButtonReleased(QAbstractItemView* view, const QPoint& at);

    shell::AdmParameters& parameters_;
    ui::Ui& ui_;
    GridFormState state_;
    GridViewModel* viewModel_;
    QTableView* locked_;
    GridHost ownHost_;
    GridHost* host_ = nullptr;
    int lastColumn_ = 2;
    bool syncing_ = false;
};

}  // namespace vorn::grids
