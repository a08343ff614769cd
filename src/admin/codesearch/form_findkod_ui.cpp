/*
 * Shows a search over accounting operations as a dialog: criteria boxes on top, the result grid
 * below, and a bottom row with the password box, the total and the action buttons. The form object
 * holds the rows, the marks, the current row and the lock; the table model reads them live from it
 * and keeps no copy. After an action that may change the rows the window calls refresh(), which
 * resets the model, restores the current cell and updates the total and the buttons; a change
 * within one row goes through rowChanged instead. Two views share the model and one selection
 * model, so that the leading columns stay visible. The constructor fills the form's hooks for
 * books, analytic trees and code entry with modal dialogs.
 */
#include "admin/codesearch/form_findkod_ui.h"

#include "platform/paths.h"
#include "reference/form_stat_analitika_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/number_mask.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/grids/form_enter_string2_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/grids/form_spr_grid_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::admin {
namespace {

// The mark, the amount, the date, the kind, the number and the type of means.
constexpr int kFixedColumns = 6;

// The columns whose right click opens the row's document.
bool drillColumn(const QString& field) {
    // Matched by field name, not by position: moving a column in fields() leaves the drill-down
    // intact, while kFixedColumns counts positions and has to follow such a move.
    for (const char* f : {"sumop", "datdok", "viddok", "numdok", "soder", "meanstype"}) {
        if (field == QLatin1String(f)) {
            return true;
        }
    }
    return false;
}

// The criteria controls place their boxes and buttons themselves and tell the layout no size
// of their own: each keeps at least the width that shows every part it has not hidden, so
// that a narrower window leaves no box cut off or lying under its neighbour.
void keepParts(QWidget* control) {
    // Starts from the minimum already set, so the call can widen a control but not narrow it. With
    // shown parts at x 0 to 60 and 64 to 164 and a smaller minimum before, the result is 164.
    int right = control->minimumWidth();
    for (const QWidget* part : control->findChildren<QWidget*>()) {
        // A list that drops down is a window of its own.
        bool hidden = part->window() != control->window();
        // Climbs from the part to the control, so a part inside a hidden container counts as
        // hidden too. Before the window is first shown isHidden() is true for children nobody has
        // hidden; the explicit show/hide attribute singles out those that were really hidden by a
        // call.
        for (const QWidget* w = part; w && w != control; w = w->parentWidget()) {
            hidden = hidden || (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden());
        }
        // A box that holds parts of its own is as wide as it was made, not as its parts.
        if (!hidden && part->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
            // The part's right edge is mapped into the control's own coordinates, because a nested
            // part's x is relative to its direct parent.
            right = std::max(right, part->mapTo(control, QPoint(part->width(), 0)).x());
        }
    }
    control->setMinimumWidth(right);
}

// An index outside the columns gives an empty name. Header clicks rely on this: logicalIndexAt
// returns -1 to the right of the last section.
QString fieldOf(int column) {
    const auto& f = form_findkod::fields();
    return column >= 0 && column < int(f.size()) ? QString::fromLatin1(f[std::size_t(column)].name)
                                                 : QString();
}

// A typed cell takes the mask of its column, or at most what its column stores.
class FieldDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // The index is used unchecked: a delegate is asked for an editor on an existing cell, so
        // the column lies within fields().
        const auto& f = form_findkod::fields()[std::size_t(index.column())];
        auto* box = new QLineEdit(parent);
        const QString mask = QString::fromUtf8(f.mask);
        // A mask takes precedence over the width. A field with neither, whose width is 0, gets a
        // box without a limit of its own.
        if (!mask.isEmpty()) {
            controls::setFoxMask(*box, mask);
        } else if (f.width > 0) {
            box->setMaxLength(f.width);
            controls::refuseLongPastes(*box);
        }
        return box;
    }
    // Runs after createEditor has set the limit and before the text is filled in.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // A stored code longer than what typing takes is shown whole, not cut to the limit.
        auto* box = qobject_cast<QLineEdit*>(editor);
        const QString stored = index.data(Qt::EditRole).toString();
        // QLineEdit cuts a text set beyond its maximum length, so the limit has to rise before the
        // base class writes the value. A stored code of 23 characters in a column of 20 raises it
        // to 23; a shorter one leaves 20. A masked box is passed over, as its mask defines its
        // length.
        if (box && box->inputMask().isEmpty() && stored.size() > box->maxLength()) {
            box->setMaxLength(int(stored.size()));
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
};

}  // namespace

FindKodModel::FindKodModel(form_findkod& form, QObject* parent)
    : QAbstractTableModel(parent), form_(form) {}

// The form sends no signals, so the views learn of a new set or order of rows only by this call,
// made once the form has changed. A reset also drops the views' current cell, which refresh() puts
// back.
void FindKodModel::reset() {
    beginResetModel();
    endResetModel();
}

// Announces the whole row, which repaints it in both views and, through the window's connection to
// dataChanged, updates the total. A row out of range, such as -1 for none, is ignored.
void FindKodModel::rowChanged(int row) {
    if (row >= 0 && row < rowCount()) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

// A table has no child rows, so a valid parent has to report zero; columnCount follows the same
// rule.
int FindKodModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : form_.rowCount();
}

int FindKodModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(form_findkod::fields().size());
}

QVariant FindKodModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const QString field = fieldOf(index.column());
    // The mark column answers the check state alone and gives no text, so the cell shows just its
    // box.
    if (index.column() == 0) {
        return role == Qt::CheckStateRole
                   ? QVariant(form_.flag(index.row()) ? Qt::Checked : Qt::Unchecked)
                   : QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QString v = form_.value(index.row(), field);
        // The form gives the date as ISO text: 2024-03-05 is shown as 05.03.2024, while an editor
        // receives the ISO text itself. A text that is no date parses to an invalid QDate and is
        // shown empty.
        if (field == QLatin1String("datdok") && role == Qt::DisplayRole) {
            return QDate::fromString(v, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
        }
        return v;
    }
    if (role == Qt::TextAlignmentRole && field == QLatin1String("sumop")) {
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

// Both ways of changing a cell end here: a click on the mark box and a finished editor. The form
// does the change and may refuse a typed value; then false is returned, no change is announced and
// the cell keeps showing what the form holds.
bool FindKodModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) {
        return false;
    }
    bool ok = false;
    if (index.column() == 0 && role == Qt::CheckStateRole) {
        // setFlag also moves the form's total by the row's amount, so the total label is right
        // once rowChanged has fired below.
        form_.setFlag(index.row(), value.toInt() == Qt::Checked);
        ok = true;
    } else if (role == Qt::EditRole) {
        ok = form_.setCell(index.row(), fieldOf(index.column()), value.toString());
    }
    if (ok) {
        rowChanged(index.row());
    }
    return ok;
}

// Marks can be set while the window is locked; typing into the other cells needs both the unlocked
// form and an editable field. The lock is read at each query, so no copy of it can go stale here.
Qt::ItemFlags FindKodModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid()) {
        return f;
    }
    if (index.column() == 0) {
        return f | Qt::ItemIsUserCheckable;
    }
    const auto& field = form_findkod::fields()[std::size_t(index.column())];
    if (form_.unlocked() && field.editable) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

// The row header shows nothing but the pointer at the form's current row. It follows a move only
// because the window announces the header rows affected when the current cell changes.
QVariant FindKodModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section == form_.current ? QStringLiteral("▶") : QString();
    }
    return QString::fromUtf8(form_findkod::fields()[std::size_t(section)].caption);
}

// The order of construction matters: the criteria come first so that their rows stand on top, then
// the grid, the fixed view over it, the bottom row and the form's hooks; clearing the criteria and
// setting the lock come last because they reach into controls made before.
FindKodWindow::FindKodWindow(std::unique_ptr<form_findkod> form, shell::Session& session,
                             QWidget* parent)
    : QDialog(parent),
      form_(std::move(form)),
      session_(session),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_findkod"));
    setWindowTitle(QString::fromUtf8(form_findkod::kCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setMinimumSize(793, 456);

    auto* outer = new QVBoxLayout(this);
    auto* criteriaRows = new QVBoxLayout;
    criteriaRows->setSpacing(4);
    outer->addLayout(criteriaRows);
    buildCriteria(criteriaRows);

    grdFind = new QTableView(this);
    grdFind->setObjectName(QStringLiteral("grdFind"));
    model_ = new FindKodModel(*form_, this);
    grdFind->setModel(model_);
    grdFind->setItemDelegate(new FieldDelegate(grdFind));
    grdFind->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFind->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    grdFind->verticalHeader()->setDefaultSectionSize(20);
    grdFind->setContextMenuPolicy(Qt::CustomContextMenu);
    grdFind->horizontalHeader()->setSectionsClickable(true);
    grdFind->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Traced through the widths: the mark gets 24 pixels, a width of 0 gives 84, 3 characters give
    // 40, 20 give 176, and 50 would give 416 but are held at 220.
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int w = form_findkod::fields()[std::size_t(c)].width;
        // Numbers and dates by their own width; texts by their length, the long ones cut.
        const int width = c == 0 ? 24 : w == 0 ? 84 : std::clamp(w * 8 + 16, 40, 220);
        grdFind->setColumnWidth(c, width);
    }
    outer->addWidget(grdFind, 1);
    // The first six columns stay in place when the grid scrolls sideways: a view of them
    // alone lies over the grid's left edge, on the same rows, marks and current cell.
    frozen_ = new QTableView(grdFind);
    frozen_->setObjectName(QStringLiteral("grdFindFixed"));
    frozen_->setModel(model_);
    // Has to follow setModel, which gives the view a selection model of its own. With the shared
    // one a click in either view moves the current cell of both, and a single currentChanged
    // connection serves the two.
    frozen_->setSelectionModel(grdFind->selectionModel());
    frozen_->setItemDelegate(new FieldDelegate(frozen_));
    frozen_->setSelectionMode(QAbstractItemView::SingleSelection);
    frozen_->setEditTriggers(grdFind->editTriggers());
    // A click on the fixed columns must not take the keyboard focus: the F1 and Enter handling in
    // eventFilter watches grdFind, not this view.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setDefaultSectionSize(20);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setContextMenuPolicy(Qt::CustomContextMenu);
    frozen_->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setFrameShape(QFrame::NoFrame);
    // The hidden columns still exist in this view, so a column number means the same field in both
    // and indexes can be passed between them.
    for (int c = 0; c < model_->columnCount(); ++c) {
        frozen_->setColumnWidth(c, grdFind->columnWidth(c));
        frozen_->setColumnHidden(c, c >= kFixedColumns);
    }
    // Both are children of grdFind; the viewport has to lie below, or it would cover the fixed
    // columns.
    grdFind->viewport()->stackUnder(frozen_);
    // The two bars drive each other. This does not loop, because setValue emits valueChanged only
    // when the value really changes.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged,
            grdFind->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(grdFind->verticalScrollBar(), &QAbstractSlider::valueChanged,
            frozen_->verticalScrollBar(), &QAbstractSlider::setValue);
    // The fixed view covers the first columns of the grid, headers included, so clicks there reach
    // it and not grdFind; both views therefore lead to the same handlers.
    for (QTableView* view : {grdFind, frozen_}) {
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int c) { headerLeftClick(c); });
        connect(view->horizontalHeader(), &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) {
                    headerRightClick(view->horizontalHeader()->logicalIndexAt(at));
                });
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { cellMenu(view, at); });
    }
    placeFixedColumns();
    connect(grdFind->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) {
                // The form's current row follows the grid here, and the header rows between the
                // old and the new one are repainted so that the pointer moves: going from row 7 to
                // row 3 announces 3 to 7. Row -1, none, is raised to 0 for the lower bound.
                const int before = form_->current;
                form_->current = now.row();
                model_->headerDataChanged(Qt::Vertical, std::max(0, std::min(before, now.row())),
                                          std::max(before, now.row()));
            });
    // Covers changes of single rows. A model reset does not emit dataChanged, so refresh() updates
    // the total itself.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { showTotal(); });

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    txtAdminPassword = new QLineEdit(this);
    txtAdminPassword->setObjectName(QStringLiteral("txtAdminPassword"));
    // Read-only until a double click opens it; eventFilter handles that click and the Enter that
    // follows the typing.
    txtAdminPassword->setReadOnly(true);
    txtAdminPassword->setFocusPolicy(Qt::ClickFocus);
    txtAdminPassword->setEchoMode(QLineEdit::Password);
    txtAdminPassword->setMaximumWidth(140);
    txtAdminPassword->installEventFilter(this);
    bottom->addWidget(txtAdminPassword);
    auto* warn = new QLabel(QStringLiteral("Важно !!!   -"), this);
    warn->setObjectName(QStringLiteral("Label_important"));
    bottom->addWidget(warn);
    bottom->addWidget(new QLabel(
        QStringLiteral("При внесением именений обязательно сделайте резервную копию !!!"), this));
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Ит:"), this));
    txtSumColumn = new QLabel(this);
    txtSumColumn->setObjectName(QStringLiteral("txtSumColumn"));
    txtSumColumn->setMinimumWidth(110);
    txtSumColumn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSumColumn->setFrameShape(QFrame::StyledPanel);
    bottom->addWidget(txtSumColumn);
    // Also adds the button to the bottom row, so the order of these calls is the order on screen.
    auto iconButton = [this, bottom](const char* name, QStyle::StandardPixmap icon,
                                     const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        bottom->addWidget(b);
        return b;
    };
    cmdDeleteSelected = iconButton("cmdDeleteSelected", QStyle::SP_TrashIcon,
                                   QStringLiteral(" Удалить помеченные операции "));
    cmdSaveChanges = iconButton("cmdSaveChanges", QStyle::SP_DialogSaveButton,
                                QStringLiteral(" Записать изменения "));
    QToolButton* print =
        iconButton("cmdPrint", QStyle::SP_FileDialogDetailedView, QStringLiteral(" Печать "));
    QToolButton* exit =
        iconButton("cmdExit", QStyle::SP_DialogCloseButton, QStringLiteral(" Выход "));
    // The form gets the period's first date as the box shows it now, which may differ from the one
    // searched with. The result of the call is not looked at: refresh() runs after a refusal as
    // well.
    connect(cmdDeleteSelected, &QToolButton::clicked, this, [this] {
        form_->cmdDeleteSelected(Cls_daterange1->get_date1());
        refresh();
    });
    connect(cmdSaveChanges, &QToolButton::clicked, this, [this] {
        form_->cmdSaveChanges(Cls_daterange1->get_date1());
        refresh();
    });
    // Prints the rows of the result but takes the criteria as they stand in the boxes now. Nothing
    // in the rows changes, so there is no refresh.
    connect(print, &QToolButton::clicked, this, [this] {
        form_->cmdPrint(paths::programFolder(), criteria());
        grdFind->setFocus();
    });
    connect(exit, &QToolButton::clicked, this, [this] { close(); });

    // The form asks for a code through this hook and waits: exec() returns when the dialog is
    // closed, and the answer is then read from the grid object. That object is declared before the
    // dialog, so it outlives it.
    form_->openBook = [this](const form_findkod::CellBook& book,
                             const QString& value) -> std::optional<QString> {
        grids::SprGridParams p;
        p.lValue = value;
        p.lField1 = book.codeField;
        p.lField2 = book.nameField;
        p.lField3 = book.markField;
        p.lTable = book.table;
        p.lOrder = book.codeField;
        p.lCaption = book.caption;
        p.lYear = book.workingYear;
        grids::form_spr_grid grid(session_, p);
        grids::SprGridDialog dialog(grid, session_, this);
        dialog.exec();
        return grid.m_return_value();
    };
    form_->openAnalytic = [this](const QString& stat,
                                 const QString& value) -> std::optional<QString> {
        reference::form_stat_analitika tree(session_, stat, value, true);
        // Init() runs before the dialog is built on the tree.
        tree.Init();
        reference::StatAnalitikaDialog dialog(tree, session_, this);
        dialog.exec();
        return tree.m_return_value;
    };
    // Installed once the fixed view exists, because a resize of the grid goes straight to
    // placeFixedColumns(), which uses it.
    grdFind->installEventFilter(this);
    form_->enterCode = [this](const QString& key) -> std::optional<QString> {
        const QPoint at = grdFind->mapToGlobal(QPoint(40, 0));
        const auto r = grids::EnterString2Dialog::ask(session_.database(), session_.pub, at.x(),
                                                      at.y(), key, {}, {}, {}, this);
        // Leaving without a confirmed code is passed on as no value, which differs from a
        // confirmed empty text.
        if (!r.m_Flag_Select) {
            return std::nullopt;
        }
        return r.m_KodReplace;
    };

    clearCriteria();
    syncLock();
    // Nearly the whole main window, as the opener is laid out.
    if (parent && parent->width() > 850) {
        // A parent of 1280 by 1024 gives 1254 by 984. The height does not drop below 600: a parent
        // 1200 wide and 580 high gives 1174 by 600.
        resize(parent->width() - 26, parent->height() > 600 ? parent->height() - 40 : 600);
    } else {
        resize(1100, 700);
    }
}

FindKodWindow::~FindKodWindow() = default;

// Makes the controls, fits them and lays them out in five rows. The steps depend on each other:
// the captions not wanted are hidden first, then keepParts() measures what is left, then the rows
// are filled.
void FindKodWindow::buildCriteria(QVBoxLayout* rows) {
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->lblCaption->setText(QStringLiteral("Бт:"));
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    Cls_daterange1 = new controls::cls_daterange(filterContext_, session_.odate, session_.ui(),
                                                 controls::CalendarOpener(), this);
    // These two controls are held at the full size they were made with, so they need no pass
    // through keepParts() below.
    Cls_daterange1->setMinimumSize(Cls_daterange1->size());
    auto check = [this](const char* name) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setToolTip(QStringLiteral(" Исключая "));
        return c;
    };
    Cls_text_schD = new controls::cls_text_sch(context_, false, this);
    Cls_text_schK = new controls::cls_text_sch(context_, false, this);
    Cls_text_schK->Cls_text1->Label1->setText(QStringLiteral("Сч.К.:"));
    chkSchD = check("chkSchD");
    chkSchK = check("chkSchK");
    Cls_text_anD = new controls::cls_text_an(context_, this);
    Cls_text_anK = new controls::cls_text_an(context_, this);
    for (auto* an : {Cls_text_anD, Cls_text_anK}) {
        an->Base_text2->setReadOnly(false);
        an->Cls_text1->Label2->hide();
    }
    for (auto* s : {Cls_text_schD, Cls_text_schK}) {
        s->Cls_text1->Label2->hide();
    }
    Cls_text_dohD = new controls::cls_text_doh(context_, this);
    Cls_text_dohK = new controls::cls_text_doh(context_, this);
    for (auto* d : {Cls_text_dohD, Cls_text_dohK}) {
        d->set_flag_novalid(true);
        // The same two variants that ExtraCodeCriterion knows; criteria() reads back the chosen
        // one.
        d->set_array_var_kbk(QStringLiteral("Д"), QStringLiteral("И"));
    }
    txtSoder = new QLineEdit(this);
    txtSoder->setObjectName(QStringLiteral("txtSoder"));
    txtSoder->setMaxLength(210);
    controls::refuseLongPastes(*txtSoder);
    Cls_text_podr1 = new controls::cls_text_podr(context_, false, this);
    Cls_text_fkr1 = new controls::cls_text_fkr(context_, false, this);
    Cls_text_ekr1 = new controls::cls_text_ekr(context_, false, this);
    Cls_text_ekr1->fl_no_valid_adm = true;
    Cls_text_kcsr1 = new controls::cls_text_kcsr(context_, false, this);
    Cls_text_kvr1 = new controls::cls_text_kvr(context_, false, this);
    Cls_text_fkrRD = new controls::cls_text_fkr(context_, false, this);
    // A second control of the class used for the section above, but its value goes to statan3. Its
    // list is narrowed by the first four characters of the subdivision codes: a subdivision
    // 07020015 would admit the section 0702. The organisation and the year are bound as values, in
    // the order of the question marks.
    Cls_text_fkrRD->Cls_text1->Label1->setText(QStringLiteral("РД:"));
    // The income section offers the sections that begin a subdivision of the organisation.
    Cls_text_fkrRD->Cls_text1->save_where = {
        QStringLiteral("razdel IN (SELECT substr(kod, 1, 4) FROM sprpodrb WHERE c_org = ? AND "
                       "fl_year = ?)"),
        {session_.pub.m_kodorg, session_.pub.m_year}};
    // The income section is left out on purpose: its name label stays visible and takes the free
    // width of the last row.
    for (auto* p : std::initializer_list<controls::CodePicker*>{
             Cls_text_podr1, Cls_text_fkr1, Cls_text_ekr1, Cls_text_kcsr1, Cls_text_kvr1}) {
        p->Cls_text1->Label2->hide();
    }
    chkPodrazd = check("chkPodrazd");
    chkRazdel = check("chkRazdel");
    chkStat = check("chkStat");
    chkCstat = check("chkCstat");
    chkVrash = check("chkVrash");
    txtStatDop = new QLineEdit(this);
    txtStatDop->setObjectName(QStringLiteral("txtStatDop"));
    txtStatDop->setMaxLength(20);
    controls::refuseLongPastes(*txtStatDop);
    txtSumop = new controls::base_sum(session_.oadm, session_.ui(), this);
    txtSumop->setObjectName(QStringLiteral("txtSumop"));
    // Shared by the three choosers, which differ in the kind and in an optional condition on their
    // book. The size is taken as the minimum after filling; keepParts() may still widen it.
    auto koran = [this](int kind, const controls::BookCondition& where) {
        auto* k = new controls::cls_text_koran(context_, nullptr, this);
        k->fill_data(kind, true, where);
        k->Cls_text1->Label2->hide();
        k->setMinimumSize(k->size());
        return k;
    };
    Cls_text_koran1 = koran(1, {});
    Cls_text_koran2 = koran(2, {});
    Cls_text_koran_means = koran(11, {QStringLiteral("gr = ?"), {QStringLiteral("010")}});
    txtDkd = new QLineEdit(this);
    txtDkd->setObjectName(QStringLiteral("txtDkd"));
    txtDkd->setMaxLength(50);
    controls::refuseLongPastes(*txtDkd);
    chkDkd = new QCheckBox(this);
    chkDkd->setObjectName(QStringLiteral("chkDkd"));
    chkDkd->setToolTip(QStringLiteral(" Не пустой (выбранный) код "));
    // For these two boxes a right click opens the lookup in place of the usual edit menu. The
    // event filter gives F1 the same effect.
    for (QLineEdit* box : {txtDkd, txtStatDop}) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        box->installEventFilter(this);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box] { criterionLookup(box); });
    }
    auto* cmdFind = new QPushButton(QStringLiteral("Поиск"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    auto* cmdClear = new QPushButton(QStringLiteral("очистить"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    connect(cmdFind, &QPushButton::clicked, this, [this] { find(); });
    // clearCriteria() empties the form's result as well, so the grid has to be refreshed to drop
    // the rows it still shows.
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        clearCriteria();
        refresh();
    });

    // Has to come after the Label2 captions were hidden above, or their room would be counted in
    // the minimum width.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Cls_text_schD, Cls_text_schK, Cls_text_anD, Cls_text_anK, Cls_text_dohD, Cls_text_dohK,
             Cls_text_podr1, Cls_text_fkr1, Cls_text_ekr1, Cls_text_kcsr1, Cls_text_kvr1,
             Cls_text_fkrRD, Cls_text_koran1, Cls_text_koran2, Cls_text_koran_means}) {
        keepParts(control);
    }

    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    // Each row lays out its own controls side by side: the rows need not share columns, so
    // that every row fits the window as the main window opens it.
    auto row = [this, rows](std::initializer_list<QWidget*> controls,
                            QWidget* stretched = nullptr) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        for (QWidget* c : controls) {
            // The stretched control takes the width the row leaves over. Without one, a stretch at
            // the end takes it and the controls stay together on the left.
            line->addWidget(c, c == stretched ? 1 : 0);
        }
        if (!stretched) {
            line->addStretch(1);
        }
        rows->addLayout(line);
    };
    auto* dkdLabel = label("Доп.Код:");
    // The label is not kept in a member: eventFilter recognises it by this object name, so the two
    // texts have to stay equal. A double click on it empties the box beside it.
    dkdLabel->setObjectName(QStringLiteral("lblDkd"));
    dkdLabel->installEventFilter(this);
    txtStatDop->setMinimumWidth(100);
    txtSumop->setMinimumWidth(100);
    txtDkd->setMinimumWidth(160);
    txtSoder->setMinimumWidth(160);
    row({Cls_vidb1, Cls_daterange1, cmdFind, cmdClear});
    row({Cls_text_schD, chkSchD, Cls_text_anD, Cls_text_dohD, label("Содерж-е:"), txtSoder},
        txtSoder);
    row({Cls_text_schK, chkSchK, Cls_text_anK, Cls_text_dohK, label("Код цели:"), txtStatDop});
    row({Cls_text_podr1, chkPodrazd, Cls_text_fkr1, chkRazdel, Cls_text_ekr1, chkStat,
         Cls_text_kcsr1, chkCstat});
    row({Cls_text_kvr1, chkVrash, label("Сумма:"), txtSumop, dkdLabel, txtDkd, chkDkd});
    // The income section shows the name of its code in what the row leaves.
    row({Cls_text_koran1, Cls_text_koran2, Cls_text_koran_means, Cls_text_fkrRD}, Cls_text_fkrRD);
}

// A snapshot of the controls, taken anew for each search and each print; it changes nothing in the
// window. The D and K sides are read from separate controls of the same classes.
FindCriteria FindKodWindow::criteria() const {
    FindCriteria c;
    c.kinds = Cls_vidb1->getvidbcodes();
    c.from = Cls_daterange1->get_date1();
    c.to = Cls_daterange1->get_date2();
    c.schD = Cls_text_schD->get_value();
    c.notSchD = chkSchD->isChecked();
    c.kspad = Cls_text_anD->get_an();
    c.kodad = Cls_text_anD->get_kodan();
    c.schK = Cls_text_schK->get_value();
    c.notSchK = chkSchK->isChecked();
    c.kspak = Cls_text_anK->get_an();
    c.kodak = Cls_text_anK->get_kodan();
    auto extra = [](const controls::cls_text_doh* d) {
        ExtraCodeCriterion e;
        // A control without a chosen variant counts as "Д", so the criterion does not leave here
        // with an empty variant. clearCriteria() sets the same one.
        e.variant = d->get_variant().isEmpty() ? QStringLiteral("Д") : d->get_variant();
        e.adm = d->get_adm();
        e.body = d->get_body_value();
        e.programma = d->get_programma();
        e.xvostik = d->get_xvostik();
        return e;
    };
    c.dohD = extra(Cls_text_dohD);
    c.dohK = extra(Cls_text_dohK);
    c.soder = txtSoder->text();
    c.podrazd = Cls_text_podr1->get_value();
    c.notPodrazd = chkPodrazd->isChecked();
    c.razdel = Cls_text_fkr1->get_value();
    c.notRazdel = chkRazdel->isChecked();
    c.stat = Cls_text_ekr1->get_value();
    c.notStat = chkStat->isChecked();
    // The administrator part comes from the same control as the article above it, which holds
    // both.
    c.statadm = Cls_text_ekr1->get_adm();
    c.cstat = Cls_text_kcsr1->get_value();
    c.notCstat = chkCstat->isChecked();
    c.vrash = Cls_text_kvr1->get_value();
    c.notVrash = chkVrash->isChecked();
    c.statan3 = Cls_text_fkrRD->get_value();
    c.statdop = txtStatDop->text();
    c.sumop = txtSumop->money();
    // These three hand over ready conditions instead of codes. They name their columns with the
    // alias o, so the search statement has to use that alias for the operations.
    c.koran1 = Cls_text_koran1->get_where_string(QStringLiteral("o.koran"));
    c.koran2 = Cls_text_koran2->get_where_string(QStringLiteral("o.koran2"));
    c.means = Cls_text_koran_means->get_where_string(QStringLiteral("o.id_means"), true);
    c.dkd = txtDkd->text();
    c.chkDkd = chkDkd->isChecked();
    return c;
}

// Empties the code and text boxes, the amount and the form's result. The budget kinds, the period,
// the check boxes and the three cls_text_koran choosers are left as they stand. It does not touch
// the grid: a caller that already shows rows has to call refresh() afterwards, as the clear button
// does.
void FindKodWindow::clearCriteria() {
    for (auto* s : {Cls_text_schD, Cls_text_schK}) {
        s->set_value(QString());
    }
    for (auto* an : {Cls_text_anD, Cls_text_anK}) {
        an->set_an(QString());
        an->set_kodan(QString());
    }
    for (auto* d : {Cls_text_dohD, Cls_text_dohK}) {
        d->clear_values(QStringLiteral("Д"));
    }
    for (auto* p : std::initializer_list<controls::CodePicker*>{Cls_text_podr1, Cls_text_fkr1,
                                                                Cls_text_ekr1, Cls_text_kcsr1,
                                                                Cls_text_kvr1, Cls_text_fkrRD}) {
        p->set_value(QString());
    }
    Cls_text_ekr1->set_adm(QString());
    txtStatDop->clear();
    txtSumop->setValue(controls::ScaledNumber{0, 2});
    txtSoder->clear();
    txtDkd->clear();
    form_->cmdClear();
}

// The grid is refreshed whether or not the search succeeded, so it shows what the form holds now.
// With nothing found the focus stays where it was and the criteria can be corrected at once.
void FindKodWindow::find() {
    form_->cmdFind(criteria());
    refresh();
    if (form_->rowCount() > 0) {
        grdFind->setFocus();
    }
}

// Brings the window in line with the form after a change of rows, order or lock. The reset comes
// first: it clears the selection without a currentChanged signal, so form_->current survives and
// can be used to select the row again.
void FindKodWindow::refresh() {
    model_->reset();
    placeFixedColumns();
    if (form_->current >= 0) {
        // At least column 1, so the mark column does not become the current cell; without a
        // current cell, where column() gives -1, it is column 1 too.
        grdFind->setCurrentIndex(
            model_->index(form_->current, std::max(1, grdFind->currentIndex().column())));
    }
    showTotal();
    syncLock();
}

void FindKodWindow::showTotal() {
    // The total of the marked amounts in the box's own mask: digit groups, a decimal comma.
    static const controls::NumberMask mask(QStringLiteral("999 999 999.99"));
    // The units are taken with two decimals: 1234567 units are 12 345,67. trimmed() drops the
    // blanks that the mask leaves before a short number.
    txtSumColumn->setText(mask.display({form_->txtSumColumn.units(), 2}).trimmed());
}

// The buttons depend on the lock alone, not on whether there are rows or marks.
void FindKodWindow::syncLock() {
    cmdDeleteSelected->setEnabled(form_->unlocked());
    cmdSaveChanges->setEnabled(form_->unlocked());
}

// A right click has two meanings by column: a code cell opens its lookup at once, a drill-down
// cell offers a menu with one entry. Code cells are tested first. The point is in viewport
// coordinates, as a scroll area reports it, so it fits indexAt() as it is and is mapped through
// the viewport for the menu.
void FindKodWindow::cellMenu(QTableView* view, const QPoint& at) {
    const QModelIndex index = view->indexAt(at);
    if (index.isValid() && (form_findkod::cellBook(fieldOf(index.column())) ||
                            form_findkod::analyticCell(fieldOf(index.column())))) {
        grdFind->setCurrentIndex(index);
        if (form_->cellLookup(index.row(), fieldOf(index.column()))) {
            model_->rowChanged(index.row());
        }
        return;
    }
    if (!index.isValid() || !drillColumn(fieldOf(index.column()))) {
        return;
    }
    // Selecting the cell first is what sets form_->current through currentChanged;
    // call_documents() takes no row and has nothing else to go by.
    grdFind->setCurrentIndex(index);
    QMenu menu(this);
    QAction* drill = menu.addAction(QStringLiteral("    Расшифровка по документам"));
    // exec() returns null when the menu is dismissed, which equals no action, so nothing happens
    // then.
    if (menu.exec(view->viewport()->mapToGlobal(at)) == drill) {
        form_->call_documents();
        refresh();
    }
}

// Called after a reset, on a resize of the grid and once at construction. The widths are copied
// from grdFind, whose columns lead.
void FindKodWindow::placeFixedColumns() {
    // A reset of the rows may give the view its columns back.
    int width = 0;
    for (int c = 0; c < model_->columnCount(); ++c) {
        frozen_->setColumnHidden(c, c >= kFixedColumns);
        if (c < kFixedColumns) {
            frozen_->setColumnWidth(c, grdFind->columnWidth(c));
            width += grdFind->columnWidth(c);
        }
    }
    // Starts right of the row header and inside the frame: with a header 30 pixels wide and a
    // frame of 1 the view begins at x = 31. Its height covers the column header and the viewport
    // together, so that the rows of both views line up.
    frozen_->setGeometry(grdFind->verticalHeader()->width() + grdFind->frameWidth(),
                         grdFind->frameWidth(), width,
                         grdFind->viewport()->height() + grdFind->horizontalHeader()->height());
}

void FindKodWindow::criterionLookup(QLineEdit* box) {
    if (box == txtStatDop) {
        // Calling an empty std::function would throw, hence the test.
        if (!form_->openBook) {
            return;
        }
        // The box changes only when a code with something other than blanks was chosen; a cancel
        // keeps the typed text.
        if (const auto chosen = form_->openBook(form_findkod::purposeBook(), box->text().trimmed());
            chosen && !chosen->trimmed().isEmpty()) {
            box->setText(*chosen);
        }
        return;
    }
    grids::SelectArray rows;
    QString current;
    const QString typed = box->text().trimmed();
    for (const auto& c : form_->dkdChoices()) {
        // The choices carry the paired code, the box does not, so they are compared through
        // dkdOf(): the typed code 123 selects the line "123   -   456". When several lines share a
        // code, the first one stays current.
        if (current.isEmpty() && form_findkod::dkdOf(c.kod) == typed) {
            current = c.kod;
        }
        rows.push_back({c.kod, c.im});
    }
    const QPoint at = mapFromGlobal(QCursor::pos());
    // The list takes the vertical position before the horizontal one. It opens at the mouse
    // pointer, also when F1 called it.
    grids::form_select_any_arr list(at.y(), at.x(), std::move(rows), 2, QStringLiteral("360,162"),
                                    current);
    const auto chosen = grids::SelectAnyArrDialog::run(list, this);
    if (chosen.m_Flag_SelectAny) {
        box->setText(form_findkod::dkdOf(chosen.m_String_SelectAny));
    }
}

// The mark header marks or clears the rows, a replaceable column asks for a code through
// enterCode, and other headers do nothing and skip the refresh.
void FindKodWindow::headerLeftClick(int column) {
    const QString field = fieldOf(column);
    if (column == 0) {
        form_->selectAll();
    } else if (form_findkod::replaceable(field)) {
        form_->replaceColumn(field);
    } else {
        return;
    }
    refresh();
}

// Sorts by the clicked column; the mark column has no useful order of its own and stands for the
// order by counter. The refresh then selects the current operation at its new row.
void FindKodWindow::headerRightClick(int column) {
    const QString field = fieldOf(column);
    const QString order = column == 0 ? QStringLiteral("counter") : field;
    if (form_->setOrder(order)) {
        refresh();
    }
}

// Returning true consumes an event, so the control and the dialog do not see it. The resize is
// only observed and goes on to the grid as usual.
bool FindKodWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdFind && event->type() == QEvent::Resize) {
        placeFixedColumns();
    }
    if (watched == grdFind && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        const QModelIndex index = grdFind->currentIndex();
        // F1 is consumed on a cell with a lookup; on other cells it passes on.
        if (index.isValid() && (form_findkod::cellBook(fieldOf(index.column())) ||
                                form_findkod::analyticCell(fieldOf(index.column())))) {
            if (form_->cellLookup(index.row(), fieldOf(index.column()))) {
                model_->rowChanged(index.row());
            }
            return true;
        }
    }
    // Enter in the grid stays there: the window would take it for "Поиск", whose search reloads
    // the result and loses its marks and the replacements not yet saved.
    if (watched == grdFind && event->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
         static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
        return true;
    }
    if ((watched == txtDkd || watched == txtStatDop) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        criterionLookup(static_cast<QLineEdit*>(watched));
        return true;
    }
    if (watched->objectName() == QLatin1String("lblDkd") &&
        event->type() == QEvent::MouseButtonDblClick) {
        txtDkd->clear();
        return true;
    }
    if (watched == txtAdminPassword) {
        // Opens the box once. Later double clicks fall through and select text as in an ordinary
        // box.
        if (event->type() == QEvent::MouseButtonDblClick && !form_->passwordOpen()) {
            form_->openPassword();
            txtAdminPassword->setReadOnly(false);
            txtAdminPassword->setFocusPolicy(Qt::StrongFocus);
            txtAdminPassword->setStyleSheet(
                QStringLiteral("QLineEdit { background: rgb(230, 230, 250); }"));
            txtAdminPassword->setFocus();
            return true;
        }
        if (event->type() == QEvent::KeyPress && form_->passwordOpen()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Only an accepted password needs a refresh, which enables the delete and save
                // buttons through syncLock().
                if (form_->enterPassword(txtAdminPassword->text())) {
                    refresh();
                }
                // The box is emptied after each Enter, accepted or not, ready for another typing.
                // The key is consumed, so it does not reach the dialog and start a search.
                txtAdminPassword->clear();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vorn::admin
