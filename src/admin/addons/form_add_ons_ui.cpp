/*
 * Shows the two add-on lists in a window and passes the user's actions to the form_add_ons object
 * it owns. The constructor builds the widgets, has the form read its lists and then refreshes the
 * tables. The tables hold the user's current row and the form holds the index it acts on, so
 * takeCurrent copies the one to the other before each run or deletion. Buttons, double clicks and
 * the Enter key all lead to the same form calls, and closing goes through the exit button's
 * handler.
 */
#include "admin/addons/form_add_ons_ui.h"

#include "ui/controls/window_keys_ui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::admin::addons {

int AddOnListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a cell, and cells have no rows or columns beneath them.
    return parent.isValid() ? 0 : int(rows_.size());
}

int AddOnListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 5;
}

QVariant AddOnListModel::data(const QModelIndex& index, int role) const {
    // The bound is checked because the list can have shrunk, as after Destroy, before a view
    // learns of it.
    if (role != Qt::DisplayRole || !index.isValid() || std::size_t(index.row()) >= rows_.size()) {
        return {};
    }
    const AddOnRow& r = rows_[std::size_t(index.row())];
    switch (index.column()) {
        case 0:
            return r.counter;
        case 1:
            return r.name;
        case 2:
            return r.date;
        case 3:
            return r.version;
        // Column 4, the description. The row's folder has no column of its own.
        default:
            return r.descript;
    }
}

QVariant AddOnListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return {};
    }
    // The five headings go with the 5 of columnCount and the cases in data; a new column has to be
    // added in all three.
    static const char* const headers[] = {"№", "файл", "дата", "версия", "Описание"};
    return section >= 0 && section < 5 ? QString::fromUtf8(headers[section]) : QVariant();
}

// Announces that rows_ has changed and makes the views read it anew. A reset also drops their
// current row, so callers select one again afterwards.
void AddOnListModel::refresh() {
    beginResetModel();
    endResetModel();
}

namespace {

QTableView* listView(QWidget* parent, const char* name, AddOnListModel* model) {
    auto* v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(name));
    // The model has to be set before the widths below, since the header has no sections to size
    // until a model gives it columns.
    v->setModel(model);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* h = v->horizontalHeader();
    const int widths[] = {36, 200, 80, 70};
    for (int c = 0; c < 4; ++c) {
        h->setSectionResizeMode(c, QHeaderView::Fixed);
        h->resizeSection(c, widths[c]);
    }
    // The description takes what the other columns leave.
    h->setSectionResizeMode(4, QHeaderView::Stretch);
    return v;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; with that off,
    // Enter on a table is left to eventFilter.
    b->setAutoDefault(false);
    return b;
}

void selectRow(QTableView* v, int row) {
    // An index of -1, from an empty list, leaves the table without a current row.
    if (row >= 0 && row < v->model()->rowCount()) {
        v->setCurrentIndex(v->model()->index(row, 0));
    }
}

}  // namespace

AddOnsWindow::AddOnsWindow(std::unique_ptr<form_add_ons> form, QWidget* parent)
    : QDialog(parent), form_(std::move(form)) {
    setObjectName(QStringLiteral("form_add_ons"));
    setWindowTitle(QString::fromUtf8(form_add_ons::kCaption));
    // It can be enlarged and maximised, not minimised.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(false);

    // The models are made while the lists are still empty; Init fills the lists further down, and
    // only the refresh after it makes the tables show them.
    modulModel_ = new AddOnListModel(form_->tmp_listmoduls(), this);
    functionModel_ = new AddOnListModel(form_->tmp_listfunctions(), this);

    auto* top = new QVBoxLayout(this);
    auto* lblMod1 = new QLabel(QStringLiteral("Подключенные модули:"), this);
    lblMod1->setObjectName(QStringLiteral("lblMod1"));
    top->addWidget(lblMod1);
    grdListModuls_ = listView(this, "grdListModuls", modulModel_);
    top->addWidget(grdListModuls_, 1);
    QPushButton* cmdRun1 = button(this, "cmdRun1", QStringLiteral(" Запуск"));
    auto* run1Row = new QHBoxLayout;
    run1Row->addStretch(1);
    run1Row->addWidget(cmdRun1);
    top->addLayout(run1Row);

    auto* lblMod2 = new QLabel(QStringLiteral("Дополнительные функции:"), this);
    lblMod2->setObjectName(QStringLiteral("lblMod2"));
    QPushButton* cmdDelete2 = button(this, "cmdDelete2", QString());
    cmdDelete2->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    cmdDelete2->setToolTip(QStringLiteral(" Удалить функцию "));
    auto* functionHead = new QHBoxLayout;
    functionHead->addWidget(lblMod2);
    functionHead->addStretch(1);
    functionHead->addWidget(cmdDelete2);
    top->addLayout(functionHead);
    grdListFunctions_ = listView(this, "grdListFunctions", functionModel_);
    top->addWidget(grdListFunctions_, 1);
    QPushButton* cmdRun2 = button(this, "cmdRun2", QStringLiteral(" Запуск"));
    cmdCancel_ = button(this, "cmdCancel", QStringLiteral(" Выход"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdRun2);
    bottom->addWidget(cmdCancel_);
    top->addLayout(bottom);

    // The window thus holds the menu lock from its construction until the exit button's handler or
    // the form's destructor releases it.
    form_->Init();
    refresh();

    connect(cmdRun1, &QPushButton::clicked, this, [this] {
        takeCurrent();
        form_->run_app();
    });
    connect(cmdRun2, &QPushButton::clicked, this, [this] {
        takeCurrent();
        form_->run_func();
    });
    connect(cmdDelete2, &QPushButton::clicked, this, [this] {
        takeCurrent();
        form_->cmdDelete2();
        // The order matters: the reset drops the selection, then the row the form has settled on
        // is selected. The focus goes back from the button to the list, so that Enter and the
        // arrow keys work there again.
        functionModel_->refresh();
        selectRow(grdListFunctions_, form_->currentFunction);
        grdListFunctions_->setFocus();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        form_->Destroy();
        // The base class's reject is named on purpose: this class's own presses the exit button,
        // which would lead straight back here.
        QDialog::reject();
    });
    // A double click presses the button instead of calling the form, so both take the same path,
    // takeCurrent included.
    connect(grdListModuls_, &QTableView::doubleClicked, cmdRun1, &QPushButton::click);
    connect(grdListFunctions_, &QTableView::doubleClicked, cmdRun2, &QPushButton::click);
    for (QTableView* v : {grdListModuls_, grdListFunctions_}) {
        v->installEventFilter(this);
    }
    controls::takeProgramKeys(*this);
    resize(640, 480);
    // The designed size is the smallest.
    setMinimumSize(size());
}

AddOnsWindow::~AddOnsWindow() = default;

void AddOnsWindow::refresh() {
    modulModel_->refresh();
    functionModel_->refresh();
    selectRow(grdListModuls_, form_->currentModule);
    selectRow(grdListFunctions_, form_->currentFunction);
}

// An index of -1 means an empty list and is kept. Otherwise the table's row is taken, and where
// the table has no current row its -1 becomes 0, the first row.
void AddOnsWindow::takeCurrent() {
    if (form_->currentModule >= 0) {
        form_->currentModule = std::max(0, grdListModuls_->currentIndex().row());
    }
    if (form_->currentFunction >= 0) {
        form_->currentFunction = std::max(0, grdListFunctions_->currentIndex().row());
    }
}

void AddOnsWindow::reject() {
    // Esc and the close box press the exit button.
    cmdCancel_->click();
}

bool AddOnsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the key of the main block and Enter that of the number pad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            takeCurrent();
            if (watched == grdListModuls_) {
                form_->run_app();
            } else {
                form_->run_func();
            }
            // The key is used up here, so neither the table nor the dialog acts on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AddOnsWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The window keeps an even height.
    if (event->size().height() % 2 != 0) {
        // A height of 481 becomes 480. The resize brings a second event, whose height is even, so
        // it ends there; and as the smallest height, 480, is even, the step down cannot go below
        // it.
        resize(event->size().width(), event->size().height() - 1);
    }
}

}  // namespace vorn::admin::addons
