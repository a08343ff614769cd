/*
 * Shows the grid's rows and connects the widget to GridFormState, which keeps the logic. User
 * actions go from the menus to the host, whose default methods lead back to the grid and on to
 * state_; results return as state_ signals that the on... slots apply to the view. The locked
 * columns are a second table over the same model and selection, so widths, hidden flags, header
 * height and geometry are copied to it whenever they change. View columns count from 0, those of
 * state_ and lastColumn_ from 1. The flag syncing_ stops the view's own updates from being
 * reported back as user moves.
 */
#include "ui/grids/cls_grid_form_ui.h"

#include "ui/grids/column_widths_ui.h"

#include "ui/controls/control_palette_ui.h"
#include "ui/grids/cls_grid_form_find_ui.h"
#include "ui/grids/cls_grid_form_menu_ui.h"
#include "ui/grids/form_set_grid_color_ui.h"
#include "ui/grids/grid_paint_ui.h"

#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

namespace vorn::grids {

// --- the host's calls that the grid answers ------------------------------------------------

void GridHost::func_find() {
    // A host has a grid only between being set by setHost and being replaced; outside that time
    // this and the forwarding methods below do nothing.
    if (grid_) {
        grid_->func_find();
    }
}

void GridHost::func_find_callback(const QString& value, bool anyPart, bool next) {
    if (grid_) {
        grid_->func_find_callback(value, anyPart, next);
    }
}

void GridHost::func_filtr(bool fromMenu) {
    if (grid_) {
        grid_->func_filtr(fromMenu);
    }
}

void GridHost::func_filtr_on_value() {
    if (grid_) {
        grid_->func_filtr_on_value();
    }
}

void GridHost::set_order() {
    if (grid_) {
        grid_->set_order();
    }
}

void GridHost::set_lockcolumns(std::optional<int> count) {
    if (grid_) {
        grid_->set_lockcolumns(count);
    }
}

void GridHost::grid_color_settings() {
    if (grid_) {
        grid_->grid_color_settings();
    }
}

// --- the grid --------------------------------------------------------------------------

namespace {

// The look that both views of the grid share.
void shape(QTableView& view) {
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Scrolling by item makes the scroll bar count rows, so one view's value can be handed to the
    // other unchanged.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view.setWordWrap(false);
    view.verticalHeader()->hide();
    // The minimum is lowered first so that a larger one from the style cannot hold rows above
    // kRowHeight. Equal fixed heights also keep the rows of both views level.
    view.verticalHeader()->setMinimumSectionSize(8);
    view.verticalHeader()->setDefaultSectionSize(cls_grid_form::kRowHeight);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    view.horizontalHeader()->setSectionsClickable(true);
    view.horizontalHeader()->setHighlightSections(false);
    view.horizontalHeader()->setFixedHeight(cls_grid_form::kRowHeight);
}

}  // namespace

// Members are initialised in the order they are declared, and state_ has to stay ahead of
// viewModel_, which is built on its model.
cls_grid_form::cls_grid_form(db::Database& db, shell::AdmParameters& parameters,
                             shell::ReferenceCache& names, ui::Ui& ui, QWidget* parent)
    : QTableView(parent),
      parameters_(parameters),
      ui_(ui),
      state_(db, parameters, names.GetNameCursor(GridFormState::kCursorPrefix)),
      viewModel_(new GridViewModel(state_.model(), this)),
      locked_(new QTableView(this)) {
    setObjectName(QStringLiteral("cls_grid_form"));
    // The built-in host points back here, so host() has a working target even when no form was
    // set.
    ownHost_.grid_ = this;
    shape(*this);
    setModel(viewModel_);
    viewModel_->setBaseFont(font());

    // The locked columns are a second view over the same rows and selection, laid over the
    // leading columns of this one; it never takes the focus, so the keys come here.
    shape(*locked_);
    locked_->setObjectName(QStringLiteral("locked_columns"));
    locked_->setModel(viewModel_);
    // setModel gives a view a selection model of its own, so the shared one has to be put in
    // afterwards.
    locked_->setSelectionModel(selectionModel());
    locked_->setFocusPolicy(Qt::NoFocus);
    locked_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    locked_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    locked_->setFrameShape(QFrame::NoFrame);
    locked_->hide();
    // Viewport and overlay are siblings inside this widget; the stacking order keeps the scrolled
    // cells from covering the locked ones.
    viewport()->stackUnder(locked_);
    // The two scroll bars drive each other without looping, because setValue emits nothing when
    // the value is already the same.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, locked_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(locked_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                // Sections count from 0: with three locked columns, 0, 1 and 2 are copied to the
                // overlay.
                if (section < state_.lockCount()) {
                    locked_->setColumnWidth(section, size);
                    lockedGeometry();
                }
            });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &cls_grid_form::headerClicked);
    connect(locked_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &cls_grid_form::headerClicked);
    // Mouse events of a scroll area arrive at its viewport, so the right button is watched there
    // for both views.
    viewport()->installEventFilter(this);
    locked_->viewport()->installEventFilter(this);

    // The current row stays highlighted while the grid has not the focus.
    QPalette p = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    }
    setPalette(p);
    locked_->setPalette(p);

    connect(&state_, &GridFormState::loaded, this, &cls_grid_form::onLoaded);
    connect(&state_, &GridFormState::currentRowChanged, this, &cls_grid_form::onCurrentRow);
    connect(&state_, &GridFormState::lockCountChanged, this, &cls_grid_form::onLock);
    connect(&state_, &GridFormState::paletteChanged, this, &cls_grid_form::onPalette);
    // A change of the current cell during a model reset is not a move by the user; the flag keeps
    // it from overwriting the row that state_ holds.
    connect(viewModel_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { syncing_ = true; });
    connect(viewModel_, &QAbstractItemModel::modelReset, this, [this] { syncing_ = false; });
    // The column is remembered even while syncing_, so view column 4 is stored as 5. An invalid
    // cell leaves the last column as it was, which lets activeColumn() answer without a current
    // row.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    lastColumn_ = current.column() + 1;
                }
                if (!syncing_) {
                    state_.setCurrentRow(current.isValid() ? current.row() : -1);
                }
            });
    // The signal brings later palette changes; the first colours have to be fetched here.
    onPalette();

    // These are the default windows, and an owner may replace any of them after construction. The
    // filter prompt has no use for the field name that its callback receives.
    searchWindow = [this](QPoint at, const QString& mask,
                          const std::function<void(const QString&, bool, bool)>& step) {
        GridFindPrompt::search(this, at, mask, step);
    };
    filterWindow = [this](QPoint at, const QString& mask, const QString&) {
        return GridFindPrompt::filter(this, at, mask);
    };
    colourWindow = [this](std::optional<int> left, std::optional<int> top) {
        return GridColourDialog::run(parameters_, ui_, left, top, this);
    };
    openMenu = [](QMenu& menu) { menu.exec(QCursor::pos()); };
}

cls_grid_form::~cls_grid_form() {
    // The views let go of the model before the state drops the cursor.
    locked_->setModel(nullptr);
    setModel(nullptr);
    // viewModel_ is a child object, which Qt deletes in the base destructor, after state_ and its
    // model are gone. Cutting the link here keeps it from holding a destroyed source.
    viewModel_->setSourceModel(nullptr);
}

// The old host is released before the new one is taken, so setting the same host again leaves it
// attached. A null host brings back the built-in one.
void cls_grid_form::setHost(GridHost* host) {
    if (host_) {
        host_->grid_ = nullptr;
    }
    host_ = host;
    if (host_) {
        host_->grid_ = this;
    }
}

void cls_grid_form::setHeaderHeight(int pixels) {
    // Both headers need one height, or the locked rows would stand at another level than the
    // scrolling ones.
    horizontalHeader()->setFixedHeight(pixels);
    locked_->horizontalHeader()->setFixedHeight(pixels);
    lockedGeometry();
}

bool cls_grid_form::load_table() {
    return state_.load_table();
}

void cls_grid_form::onLoaded() {
    const int count = state_.columnCount();
    for (int c = 1; c <= count; ++c) {
        // An absent width does not equal 0, so the three cases stay apart: 0 hides the column, a
        // number sizes it, and no width fits it to its contents.
        const bool hidden = state_.isHidden(c) || state_.loadWidth(c) == 0;
        setColumnHidden(c - 1, hidden);
        if (hidden) {
            continue;
        }
        if (const auto w = state_.loadWidth(c)) {
            const GridColumn* d = state_.described(c);
            fitReadable(*this, c - 1, *w, d ? d->displayMask : QString());
        } else {
            resizeColumnToContents(c - 1);
        }
    }
    // This has to follow the loop, since the overlay copies the widths and hidden flags set there.
    onLock(state_.lockCount());
    // The row was stood on before its columns were hidden: a cell of a column now hidden
    // leaves the view scrolled past the shown columns before it.
    if (state_.currentRow() >= 0) {
        onCurrentRow(state_.currentRow());
    }
}

void cls_grid_form::onCurrentRow(int row) {
    // The row comes from state_, so the currentChanged signal that follows must not be sent back
    // to it.
    syncing_ = true;
    if (row < 0) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        // The last used column is kept if the new table still has it: with lastColumn_ 5 and three
        // columns, 4 is clamped to 2. The inner max keeps the range valid for a table without
        // columns.
        int column = std::clamp(lastColumn_ - 1, 0, std::max(0, state_.columnCount() - 1));
        // Hidden columns are passed over to the right. The search stops at the last column, even
        // if that one is hidden.
        while (column + 1 < state_.columnCount() && isColumnHidden(column)) {
            ++column;
        }
        const QModelIndex at = viewModel_->index(row, column);
        selectionModel()->setCurrentIndex(
            at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(at);
    }
    syncing_ = false;
}

void cls_grid_form::onPalette() {
    QPalette p = palette();
    // Only the base colour is replaced, so the highlight colours set in the constructor survive.
    p.setColor(QPalette::Base, controls::toColor(state_.palette().back_color));
    setPalette(p);
    locked_->setPalette(p);
}

void cls_grid_form::onLock(int count) {
    const int columns = state_.columnCount();
    for (int c = 0; c < columns; ++c) {
        // With a count of 2, the overlay shows columns 0 and 1, less those hidden in the main
        // view.
        locked_->setColumnHidden(c, c >= count || isColumnHidden(c));
        if (c < count) {
            locked_->setColumnWidth(c, columnWidth(c));
        }
    }
    // When every locked column is hidden the width is 0, and the overlay is hidden as well.
    locked_->setVisible(count > 0 && lockedWidth() > 0);
    lockedGeometry();
}

int cls_grid_form::lockedWidth() const {
    int width = 0;
    // Both bounds are needed, as the lock count may exceed the columns. Widths of 30 and 70 with a
    // hidden column between them give 100.
    for (int c = 0; c < state_.lockCount() && c < state_.columnCount(); ++c) {
        if (!isColumnHidden(c)) {
            width += columnWidth(c);
        }
    }
    return width;
}

void cls_grid_form::lockedGeometry() {
    locked_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // The overlay starts inside the frame and covers the header and the viewport, so it ends above
    // the horizontal scroll bar.
    locked_->setGeometry(frameWidth(), frameWidth(), lockedWidth(),
                         viewport()->height() + horizontalHeader()->height());
}

void cls_grid_form::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    lockedGeometry();
}

// Qt calls this when headers or scroll bars change the space left for the viewport, which can
// happen without a resize of the widget.
void cls_grid_form::updateGeometries() {
    QTableView::updateGeometries();
    lockedGeometry();
}

QModelIndex cls_grid_form::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // Moving left into a column that scrolled under the locked ones brings it out.
    const int locked = state_.lockCount() > 0 ? lockedWidth() : 0;
    // With 100 pixels locked and the target cell starting at 60, the scroll value drops by 40 and
    // the cell starts at 100, beside the overlay. This relies on horizontal scrolling by pixel.
    if (action == MoveLeft && current.column() >= state_.lockCount() &&
        visualRect(current).left() < locked) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                        visualRect(current).left() - locked);
    }
    return current;
}

void cls_grid_form::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // A locked column is always in view; only the rows scroll for it.
    if (index.isValid() && index.column() < state_.lockCount() &&
        state_.lockCount() < state_.columnCount()) {
        QTableView::scrollTo(viewModel_->index(index.row(), state_.lockCount()), hint);
        return;
    }
    QTableView::scrollTo(index, hint);
}

QModelIndex cls_grid_form::shownIndex(int row, int column) const {
    const int columns = viewModel_->columnCount();
    // Column 0 is the mark and is not offered. If column 1 is hidden and 2 has no width, the
    // result is 3; if nothing further right is shown, the requested column is returned after all.
    int c = std::max(column, 1);
    while (c < columns && (isColumnHidden(c) || columnWidth(c) == 0)) {
        ++c;
    }
    return viewModel_->index(row, c < columns ? c : std::max(column, 1));
}

void cls_grid_form::standOn(int row) {
    const QModelIndex at = row >= 0 ? shownIndex(row) : QModelIndex();
    setCurrentIndex(at);
    if (at.isValid()) {
        // Layout may still be pending after a load; running it now lets scrollTo measure the
        // present rows.
        doItemsLayout();
        scrollTo(at);
    }
}

int cls_grid_form::activeColumn() const {
    const QModelIndex c = currentIndex();
    return c.isValid() ? c.column() + 1 : lastColumn_;
}

void cls_grid_form::headerClicked(int section) {
    // Column 1 has no header action.
    if (section >= 1) {
        // The section counts from 0 and the name lookup from 1, so a click on section 3 asks for
        // column 4.
        set_order(columnName(section + 1));
    }
}

bool cls_grid_form::set_order(const QString& columnName) {
    int column = columnNumber(columnName);
    // An empty name means the active column, which replaces whatever the lookup gave.
    if (columnName.isEmpty()) {
        setFocus();
        column = activeColumn();
    }
    const bool sorted = state_.set_order(column);
    if (sorted) {
        // The sorted column's cell takes the focus, in the row found again.
        lastColumn_ = column;
        onCurrentRow(state_.currentRow());
    }
    setFocus();
    return sorted;
}

QPoint cls_grid_form::findWindowPlace() const {
    const int column = activeColumn() - 1;
    // For a frame of 1, a header of 19 and a column at 120, the point is (125, -15), which lies
    // above the grid's top edge.
    const QPoint inGrid(frameWidth() + columnViewportPosition(column) + 4,
                        frameWidth() + horizontalHeader()->height() - 35);
    return mapToGlobal(inGrid);
}

void cls_grid_form::func_find() {
    setFocus();
    state_.func_find(activeColumn(), [this](const QString& mask) {
        if (searchWindow) {
            searchWindow(findWindowPlace(), mask,
                         [this](const QString& value, bool anyPart, bool next) {
                             // Each step goes through the host, so a form that overrides the
                             // callback sees it first; the default one returns to
                             // func_find_callback below.
                             host().func_find_callback(value, anyPart, next);
                         });
        }
    });
    setFocus();
}

void cls_grid_form::func_find_callback(const QString& value, bool anyPart, bool next) {
    state_.func_find_callback(value, anyPart, next);
}

void cls_grid_form::func_filtr(bool fromMenu) {
    setFocus();
    state_.func_filtr(
        fromMenu, activeColumn(),
        [this](const QString& mask, const QString& field) -> std::optional<FindAnswer> {
            // A missing window counts as a cancelled one.
            if (!filterWindow) {
                return std::nullopt;
            }
            return filterWindow(findWindowPlace(), mask, field);
        });
    setFocus();
}

void cls_grid_form::func_filtr_on_value() {
    setFocus();
    state_.func_filtr_on_value(activeColumn());
    setFocus();
}

GridCondition cls_grid_form::set_filter(bool returnOnly) {
    const GridCondition f = state_.set_filter(returnOnly);
    if (!returnOnly) {
        setFocus();
    }
    return f;
}

void cls_grid_form::do_grid_menu(const QString& columnName) {
    const QString value = state_.hostMenuFor(columnName);
    // A column with its own host menu value hands the click over entirely, and the standard menu
    // is not built.
    if (!value.isEmpty()) {
        host().do_grid_menu(value);
        return;
    }
    const std::vector<JournalMenuEntry>& entries = host().gridMenu();
    // The menu lives on the stack and is gone when this method returns, so openMenu has to block
    // until the choice is made, as exec() does.
    QMenu menu(this);
    menu.setObjectName(&entries == &menu_for_grid_spr() ? QStringLiteral("menu_for_grid_spr")
                                                        : QStringLiteral("menu_for_grid"));
    fillGridMenu(menu, host(), entries);
    if (openMenu) {
        openMenu(menu);
    }
}

void cls_grid_form::set_lockcolumns(std::optional<int> count) {
    if (!count || *count == 0) {
        setFocus();
    }
    state_.set_lockcolumns(count, false, activeColumn());
    viewport()->update();
}

void cls_grid_form::grid_color_settings(std::optional<int>, std::optional<int> top) {
    setFocus();
    // The column's left edge and the height asked for, in the main window.
    QWidget* main = window();
    const int column = activeColumn() - 1;
    const int y = top ? *top : mapFromGlobal(QCursor::pos()).y();
    // The place is worked out before state_ is called and captured by value. It is relative to the
    // top-level window, as colourWindow expects.
    const QPoint at = mapTo(main, QPoint(frameWidth() + columnViewportPosition(column), y));
    // Without a colour window the callback reports false, the same as a window whose OK stored
    // nothing.
    state_.grid_color_settings([this, at] { return colourWindow && colourWindow(at.x(), at.y()); });
    viewport()->update();
}

bool cls_grid_form::markingKey(QKeyEvent* event) {
    if (!state_.enable_string_select) {
        return false;
    }
    // Space counts with any modifier but Ctrl, and A only with Ctrl; other keys keep their usual
    // meaning.
    if (event->key() == Qt::Key_Space && !(event->modifiers() & Qt::ControlModifier)) {
        host().grid_string_selection();
        return true;
    }
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        host().grid_all_string_selection();
        return true;
    }
    return false;
}

void cls_grid_form::keyPressEvent(QKeyEvent* event) {
    // The marking keys are tried first because the table view itself uses Space and Ctrl+A for
    // selecting.
    if (markingKey(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool cls_grid_form::rightButtonReleased(QAbstractItemView* view, const QPoint& at) {
    const QModelIndex index = view->indexAt(at);
    // Empty space and the mark column are refused, which lets eventFilter pass the release on.
    if (!index.isValid() || index.column() < 1) {
        return false;
    }
    setFocus();
    lastColumn_ = index.column() + 1;
    // The index may come from the overlay, but both views share viewModel_, so it is valid here
    // too. The row becomes current before the menu opens, so the entries act on the row that was
    // clicked.
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    do_grid_menu(columnName(index.column() + 1));
    return true;
}

bool cls_grid_form::eventFilter(QObject* watched, QEvent* event) {
    const bool mine = watched == viewport();
    if ((mine || watched == locked_->viewport()) && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the watched viewport, so the cell has to be looked up in the
        // view that owns it. A release that opened a menu is consumed and goes no further.
        if (mouse->button() == Qt::RightButton &&
            rightButtonReleased(mine ? static_cast<QAbstractItemView*>(this) : locked_,
                                mouse->position().toPoint())) {
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace vorn::grids
