/*
 * Shows the two linked lists of a form_analitika_new and passes the user's actions to it. The form
 * owns both cursors and their current rows; the left view reads its cursor directly, while the
 * right grid loads the form's right cursor by table name into a model of its own. A move on the
 * left goes through the form, then layRight reloads the grid and standOnCurrent puts it on the
 * form's key. Moves in the grid go back to the form as keys, and syncing_ mutes that path while
 * the window itself moves the grid.
 */
#include "reference/form_analitika_new_ui.h"

#include "reference/editor_keys_ui.h"
#include "reference/list_view_ui.h"
#include "shell/services/session.h"
#include "ui/grids/cls_grid_form_menu.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn::reference {

namespace {

class BlankCellsShowNothing : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call comes first because it fills option->text from the index; text cleared
        // before it would be set again.
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.trimmed().isEmpty()) {
            option->text.clear();
        }
    }
};

}  // namespace

AnalitikaDialog::AnalitikaDialog(form_analitika_new& form, shell::Session& session, QWidget* parent)
    : QDialog(parent), form_(form) {
    setWindowTitle(form_.caption());
    // The lists' views read their cursors as they are made: the cursors come first.
    form_.load_left_table();
    auto* outer = new QHBoxLayout(this);

    auto* leftBox = new QVBoxLayout;
    auto* leftButtons = new QHBoxLayout;
    connect(button("Добавить", " Добавить запись ", leftButtons), &QToolButton::clicked, this,
            [this] {
                form_.add_edit_spr_line(true);
                showLists();
            });
    connect(button("Изменить", " Редактировать запись ", leftButtons), &QToolButton::clicked, this,
            [this] {
                form_.add_edit_spr_line(false);
                showLists();
            });
    connect(button("Удалить", " Удалить запись ", leftButtons), &QToolButton::clicked, this,
            [this] {
                form_.cmdDeleteSpr();
                showLists();
            });
    leftButtons->addStretch();
    leftBox->addLayout(leftButtons);
    QStringList fields, headings;
    for (const DictionaryColumn& c : form_.leftColumns()) {
        fields << c.field;
        headings << (c.caption.isEmpty() ? c.field : c.caption);
    }
    left_ = new ListView(session.database(), form_.left(), fields, headings, this);
    std::vector<int> widths;
    for (int i = 0; i < int(form_.leftColumns().size()); ++i) {
        const DictionaryColumn& c = form_.leftColumns()[std::size_t(i)];
        // A hidden column keeps its place in the view instead of being left out, because the
        // header click below uses the section number as an index into leftColumns().
        left_->setColumnHidden(i, c.hidden());
        widths.push_back(c.width);
    }
    if (widths.size() > 2) {
        // The third column has room for at least six digits in the dialog's font: a width of 40
        // grows to 48 if "000000" measures 48, and a width of 60 stays.
        widths[2] = std::max(widths[2], fontMetrics().horizontalAdvance("000000"));
    }
    left_->fitColumns(std::move(widths));
    left_->setMinimumWidth(form_.Save_kod_spr() == 2 ? 420 : 270);
    // This ends in layRight, which uses right_, and right_ is created further down: the left row
    // must not move before the constructor gets there.
    left_->moved = [this](int row) {
        form_.setLeftCurrent(row);
        layRight();
    };
    connect(left_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        form_.set_order_left_table(form_.leftColumns()[std::size_t(section)].field);
        showLists();
    });
    leftBox->addWidget(left_);
    outer->addLayout(leftBox);

    auto* rightBox = new QVBoxLayout;
    auto* rightButtons = new QHBoxLayout;
    connect(button("Добавить", " Добавить запись ", rightButtons), &QToolButton::clicked, this,
            [this] { add_edit_grid_line(true, false); });
    connect(button("Изменить", " Редактировать запись ", rightButtons), &QToolButton::clicked, this,
            [this] { add_edit_grid_line(false, false); });
    connect(button("Удалить", " Удалить запись ", rightButtons), &QToolButton::clicked, this,
            [this] { delete_grid_line(); });
    optView_ = button("Итоги", " показывать только итоговые строки ", rightButtons);
    optView_->setObjectName(QStringLiteral("optView"));
    optView_->setCheckable(true);
    connect(optView_, &QToolButton::clicked, this, [this] {
        right_->set_filter();
        standOnCurrent();
    });
    cmdPrint_ = button("Печать", " Печать ", rightButtons);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    connect(cmdPrint_, &QToolButton::clicked, this, [this] { form_.cmdPrint(right_->state()); });
    rightButtons->addStretch();
    connect(button("Выход", " Выход ", rightButtons), &QToolButton::clicked, this,
            &QDialog::reject);
    rightBox->addLayout(rightButtons);
    right_ = new grids::cls_grid_form(session.database(), session.oadm, session.ui(), this);
    right_->setObjectName(QStringLiteral("cls_grid_form1"));
    right_->setHost(this);
    // A long name is shown cut with an ellipsis; an item without bank requisites holds blanks
    // there, which are no text cut short and show nothing.
    right_->setItemDelegate(new BlankCellsShowNothing(right_));
    // "Банк. реквизит" takes two lines in the narrow column of kind 04.
    right_->setHeaderHeight(2 * fontMetrics().height() + 6);
    auto& state = right_->state();
    state.SaveTable = form_.right().name();
    state.SaveKeyField = QStringLiteral("c_tab");
    // The locked columns are always painted in the lock colour.
    state.color_on_lock = grids::GridCondition::always();
    // The current row can change in the grid's state or in the view's selection, so both are
    // connected and both hand the form a key, not a row number.
    connect(&state, &grids::GridFormState::currentRowChanged, this, [this](int row) {
        if (!syncing_) {
            form_.setRightCurrentKey(keyAt(row));
        }
    });
    connect(right_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) {
                if (!syncing_ && now.isValid()) {
                    form_.setRightCurrentKey(keyAt(now.row()));
                }
            });
    connect(right_, &QAbstractItemView::doubleClicked, this,
            [this] { add_edit_grid_line(false, false); });
    rightBox->addWidget(right_, 1);
    outer->addLayout(rightBox, 1);

    // While the window is open the keys of the windows behind do nothing, Ctrl+S neither;
    // Esc closes it (keyPressEvent of the dialog).
    installEditorKeys(this, [] {});

    showLists();
    resize(900, 560);
}

// The child widgets are deleted by the base destructor, when this class's members are already gone
// but its connections still stand. A signal sent during that teardown would run a lambda on dead
// members, so the grid is cut off from the window here, while right_ is still alive.
AnalitikaDialog::~AnalitikaDialog() {
    right_->selectionModel()->disconnect(this);
    right_->state().disconnect(this);
    right_->setHost(nullptr);
}

QToolButton* AnalitikaDialog::button(const QString& caption, const QString& tip, QHBoxLayout* row) {
    // The program folder has no pictures for these commands: they show their names.
    auto* b = new QToolButton(this);
    b->setToolTip(tip);
    b->setText(caption);
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
}

// Gives nothing for a row outside the model, so callers may pass -1 for "no row" or a neighbour
// past either end without checking.
std::optional<std::int64_t> AnalitikaDialog::keyAt(int row) const {
    const auto& model = right_->state().model();
    if (row < 0 || row >= model.rowCount()) {
        return std::nullopt;
    }
    return model.value(row, QStringLiteral("c_tab")).integer();
}

void AnalitikaDialog::layRight() {
    auto& state = right_->state();
    // rightLayout_ starts at 0, so the first layout from 1 to 4 builds the columns. After that, a
    // move between two groups of layout 1 reloads just the rows, and a move from layout 1 to 4
    // rebuilds the columns too.
    if (form_.Save_variant_columns() != rightLayout_) {
        right_->save_array(form_analitika_new::set_grid_columns(form_.Save_variant_columns()));
        rightLayout_ = form_.Save_variant_columns();
    }
    // Every reload shows the whole list unsorted.
    state.SaveTable = form_.right().name();
    state.OrderTable.clear();
    state.SaveFilter = false;
    state.filter_outer = {};
    // setChecked does not emit clicked, so releasing the button here does not run set_filter
    // again.
    optView_->setChecked(false);
    // Loading may move the grid's current row. Were that reported to the form, it would overwrite
    // the key that standOnCurrent is about to look up.
    syncing_ = true;
    right_->load_table();
    syncing_ = false;
    standOnCurrent();
}

void AnalitikaDialog::standOnCurrent() {
    const auto key = form_.right().currentKey();
    auto& state = right_->state();
    const int row = key ? state.model().firstRowWhere(
                              grids::GridCondition::equal(QStringLiteral("c_tab"), *key))
                        : -1;
    syncing_ = true;
    state.setCurrentRow(row);
    right_->setCurrentIndex(row >= 0 ? right_->shownIndex(row) : QModelIndex());
    syncing_ = false;
    // The form gets the key of the row the state now holds, not the one looked up: if its entry is
    // not among the grid's rows, the form must not go on pointing at it.
    form_.setRightCurrentKey(keyAt(state.currentRow()));
}

const std::vector<grids::JournalMenuEntry>& AnalitikaDialog::gridMenu() const {
    return grids::menu_for_grid_spr();
}

void AnalitikaDialog::add_edit_grid_line(bool isNew, bool) {
    // The form edits its own current entry, so it is first set to the row the grid holds.
    form_.setRightCurrentKey(keyAt(right_->state().currentRow()));
    // A cancelled editor skips the reload, which would drop the grid's filter and order.
    if (form_.add_edit_grid_line(isNew)) {
        layRight();
        right_->setFocus();
    }
}

void AnalitikaDialog::delete_grid_line() {
    right_->setFocus();
    const int row = right_->state().currentRow();
    form_.setRightCurrentKey(keyAt(row));
    // The row that followed the deleted one as the grid shows it, the one before after the
    // last.
    const int count = right_->state().model().rowCount();
    // The neighbour is read before the delete, while the row numbers still hold. With five rows,
    // deleting row 2 gives the key of row 3, and deleting row 4, the last, gives row 3 as well; a
    // single row gives -1 and so no key.
    const auto next = keyAt(row + 1 < count ? row + 1 : row - 1);
    // An empty `next` would make the form take the following row of its own cursor; -1 tells it
    // that the grid has no neighbour to offer.
    if (form_.delete_grid_line(next ? next : std::optional<std::int64_t>(-1))) {
        layRight();
    }
    right_->setFocus();
}

void AnalitikaDialog::func_filtr(bool fromMenu) {
    // The grid's own handling runs first because it may change SaveFilter, which is tested next.
    GridHost::func_filtr(fromMenu);
    if (!right_->state().SaveFilter) {
        optView_->setChecked(false);
    }
    standOnCurrent();
}

void AnalitikaDialog::showLists() {
    left_->showCursor();
    layRight();
}

void AnalitikaDialog::orgrefresh() {
    // The form's cursors must be reloaded before showLists, which displays what they hold.
    form_.load_left_table();
    showLists();
    left_->setFocus();
}

void AnalitikaDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vorn::reference
