#include "materials/form_materspr_ui.h"

#include "shell/services/session.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/cls_grid_form_menu.h"
#include "ui/grids/grid_condition.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::materials {

namespace {
const QString kMark = QStringLiteral("fl_sel");
}

MaterialsWindow::MaterialsWindow(form_materspr& form, shell::Session& session,
                                 controls::MarkingDialogs* marking, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      form_(form),
      session_(session),
      context_(std::make_unique<controls::FilterContext>(
          controls::FilterContext{session.database(), session.pub, session.oadm, marking})) {
    setObjectName(QStringLiteral("form_materspr"));
    setWindowTitle(form_materspr::kCaption);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("по счету:"), this));
    cboFiltrSch_ = new QComboBox(this);
    cboFiltrSch_->setObjectName(QStringLiteral("cboFiltrSch"));
    for (const AccountGroupRow& g : form_.accountGroups()) {
        cboFiltrSch_->addItem(g.shown + g.name);
    }
    cboFiltrSch_->setMinimumWidth(330);
    connect(cboFiltrSch_, &QComboBox::currentIndexChanged, this,
            [this](int row) { form_.setGroupRow(row); });
    top->addWidget(cboFiltrSch_);
    groupmat_ = new controls::cls_groupmat(*context_, this);
    groupmat_->setObjectName(QStringLiteral("Cls_groupmat1"));
    groupmat_->setFixedSize(groupmat_->size());  // the control lays out its parts itself
    top->addWidget(groupmat_);
    auto* select = button(QStringLiteral("применить"), QString(), top);
    select->setObjectName(QStringLiteral("lblSelect"));
    select->setAutoRaise(true);
    connect(select, &QToolButton::clicked, this, &MaterialsWindow::apply);
    top->addStretch();
    // The commands keep to the right edge; on a main window too narrow for one row they go
    // below the filters (resizeEvent).
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    connect(
        button(QStringLiteral("Новый"), QStringLiteral(" Добавить новый ОС/Материал "), commands),
        &QToolButton::clicked, this, &MaterialsWindow::cmdNew);
    connect(button(QStringLiteral("Изменить"), QStringLiteral(" Изменить ОС/Материал "), commands),
            &QToolButton::clicked, this, &MaterialsWindow::cmdEdit);
    connect(button(QStringLiteral("Копия"), QStringLiteral(" Скопировать ОС/Материал "), commands),
            &QToolButton::clicked, this, &MaterialsWindow::cmdCopy);
    cmdDelete_ =
        button(QStringLiteral("Удалить"), QStringLiteral(" Удалить ОС/Материал "), commands);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    connect(cmdDelete_, &QToolButton::clicked, this, &MaterialsWindow::cmdDelete);
    cmdDelete_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cmdDelete_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral(" Удалить позицию"), this, &MaterialsWindow::cmdDelete);
        menu.addAction(QStringLiteral(" Удалить всю выборку"), this, &MaterialsWindow::deleteAll);
        menu.exec(cmdDelete_->mapToGlobal(at));
    });
    optView_ = button(QStringLiteral("Все строки"),
                      QStringLiteral(" показывать только итоговые строки "), commands);
    optView_->setObjectName(QStringLiteral("optView"));
    optView_->setCheckable(true);
    connect(optView_, &QToolButton::clicked, this, [this] {
        optView_->setToolTip(QString());
        grid_->state().filter_outer = {};
        grid_->state().SaveFilter = false;
        grid_->set_filter();
    });
    connect(button(QStringLiteral("Печать"), QStringLiteral(" Печать "), commands),
            &QToolButton::clicked, this, [this] {
                grid_->setFocus();
                form_.cmdPrint(currentKey(), grid_->state());
                grid_->setFocus();
            });
    connect(button(QStringLiteral("Выход"), QStringLiteral(" Выход "), commands),
            &QToolButton::clicked, this, &QDialog::reject);

    grid_ = new grids::cls_grid_form(session.database(), session.oadm, session.ui(), this);
    grid_->setObjectName(QStringLiteral("cls_grid_form1"));
    grid_->setHost(this);
    grid_->setHeaderHeight(32);
    auto& state = grid_->state();
    state.SaveTable = form_.list().name();
    state.SaveKeyField = QStringLiteral("c_tab");
    state.SaveEnableRW = true;
    state.enable_string_select = true;
    const auto marked = grids::GridCondition::isTrue(kMark);
    state.SetAll_DynamicBackColor = grids::ColourRule::choose(
        marked, grids::PaletteColour::color_sel, grids::PaletteColour::back_color);
    state.SetAll_DynamicForeColor =
        grids::ColourRule::choose(marked, grids::ColourRule::rgb(255, 20, 90), grids::kBlack);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &MaterialsWindow::cmdEdit);

    auto* layout = new QVBoxLayout(this);
    head_ = new QBoxLayout(QBoxLayout::TopToBottom);
    head_->addLayout(top);
    head_->addLayout(commands);
    layout->addLayout(head_);
    layout->addWidget(grid_, 1);
    // The least width is that of the two rows; the row of both is taken where it fits.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->activate();
    setMinimumSize(layout->minimumSize());
    const QMargins margins = layout->contentsMargins();
    oneRowWidth_ = top->minimumSize().width() + head_->spacing() + commands->minimumSize().width() +
                   margins.left() + margins.right();

    // The windows' own keys do nothing here; Esc closes the window (keyPressEvent).
    controls::takeProgramKeys(*this);
    resize(1100, 640);
    apply();
}

void MaterialsWindow::resizeEvent(QResizeEvent* event) {
    head_->setDirection(width() >= oneRowWidth_ ? QBoxLayout::LeftToRight
                                                : QBoxLayout::TopToBottom);
    QDialog::resizeEvent(event);
}

MaterialsWindow::~MaterialsWindow() {
    grid_->state().disconnect(this);
    grid_->setHost(nullptr);
}

QToolButton* MaterialsWindow::button(const QString& caption, const QString& tip,
                                     QHBoxLayout* row) {
    // The program folder has no pictures for these commands: they show their names.
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
}

void MaterialsWindow::apply() {
    form_.setMaterialGroups(groupmat_->codes());
    showList(currentKey());
}

void MaterialsWindow::showList(std::optional<std::int64_t> key) {
    form_.load(key);
    auto& state = grid_->state();
    grid_->save_array(form_materspr::set_grid_columns());
    state.SaveTable = form_.list().name();
    state.OrderTable.clear();
    state.SaveFilter = false;
    state.filter_outer = {};
    optView_->setChecked(false);
    grid_->load_table();
    const int row = key ? state.model().firstRowWhere(
                              grids::GridCondition::equal(QStringLiteral("c_tab"), *key))
                        : -1;
    grid_->standOn(row >= 0 ? row : (state.model().rowCount() > 0 ? 0 : -1));
    grid_->setFocus();
}

std::optional<std::int64_t> MaterialsWindow::currentKey() const {
    const auto& state = grid_->state();
    const int row = state.currentRow();
    if (row < 0 || row >= state.model().rowCount()) {
        return std::nullopt;
    }
    return state.model().value(row, QStringLiteral("c_tab")).integer();
}

std::vector<std::int64_t> MaterialsWindow::shownKeys(bool markedOnly) const {
    std::vector<std::int64_t> keys;
    const auto& model = grid_->state().model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (!markedOnly || model.value(row, kMark).integer() != 0) {
            keys.push_back(model.value(row, QStringLiteral("c_tab")).integer());
        }
    }
    return keys;
}

void MaterialsWindow::grid_string_selection() {
    auto& state = grid_->state();
    const int row = state.currentRow();
    if (row < 0) {
        return;
    }
    state.setCurrentField(kMark, state.model().value(row, kMark).integer() != 0 ? 0 : 1);
    grid_->viewport()->update();
}

void MaterialsWindow::grid_all_string_selection() {
    grid_->state().model().setFieldWhere(kMark, 1);
    grid_->viewport()->update();
}

void MaterialsWindow::add_edit_grid_line(bool isNew, bool) {
    isNew ? cmdNew() : cmdEdit();
}

void MaterialsWindow::cmdNew() {
    grid_->setFocus();
    if (const auto key = form_.cmdNew()) {
        showList(key);
    }
}

void MaterialsWindow::cmdEdit() {
    if (const auto key = form_.cmdEdit(currentKey())) {
        showList(key);
    }
}

void MaterialsWindow::cmdCopy() {
    if (const auto key = form_.cmdCopy(currentKey())) {
        showList(key);
    }
}

void MaterialsWindow::removeRows(const std::vector<std::int64_t>& keys) {
    // The deleted rows leave the grid's cursor; the marks of the others stay.
    // The row that was current stays current while it is there: rows deleted above it move it
    // up, and its old place then holds another item.
    auto& state = grid_->state();
    const auto current = currentKey();
    for (std::int64_t key : keys) {
        session_.database().exec(
            QStringLiteral("DELETE FROM %1 WHERE c_tab = ?").arg(state.cNameCursor()), {key});
    }
    state.model().requery();
    int row = current ? state.model().firstRowWhere(
                            grids::GridCondition::equal(QStringLiteral("c_tab"), *current))
                      : -1;
    if (row < 0) {
        row = std::min(state.currentRow(), state.model().rowCount() - 1);
    }
    grid_->standOn(row);
    grid_->setFocus();
}

void MaterialsWindow::cmdDelete() {
    grid_->setFocus();
    const auto current = currentKey();
    const auto marked = shownKeys(true);
    if (marked.size() > 1) {
        if (!current) {
            form_.cmdDelete(current, marked);
            return;
        }
        removeRows(form_.deleteselects(true, marked));
        return;
    }
    const auto key = marked.size() == 1 ? std::optional(marked.front()) : current;
    if (form_.cmdDelete(current, marked)) {
        removeRows({*key});
    }
}

void MaterialsWindow::deleteAll() {
    grid_->setFocus();
    removeRows(form_.deleteselects(false, shownKeys(false)));
}

void MaterialsWindow::func_filtr(bool fromMenu) {
    GridHost::func_filtr(fromMenu);
    if (!grid_->state().SaveFilter) {
        optView_->setChecked(false);
    }
}

const std::vector<grids::JournalMenuEntry>& MaterialsWindow::gridMenu() const {
    return grids::menu_for_grid_spr();
}

void MaterialsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vorn::materials
