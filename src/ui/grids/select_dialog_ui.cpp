/*
 * Provides the frame of a selection dialog: a list, two buttons and the ways to confirm a row. A
 * derived dialog hands its rows to showRows and then picks the starting row with standOn. The OK
 * button, a double click and Ctrl+W all meet in chooseNow, which asks the derived choose() whether
 * the dialog may close. Moves in the list reach the derived class through rowChanged.
 */
#include "ui/grids/select_dialog_ui.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vorn::grids {

// CustomizeWindowHint switches off the default window decorations, so only the title asked for
// here remains and there is no close box.
SelectDialogBase::SelectDialogBase(const char* name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QString::fromLatin1(name));
    setModal(true);
    // An empty caption, not the program's name that the desktop would show for none.
    setWindowTitle(QStringLiteral(" "));
    auto* column = new QVBoxLayout(this);
    lstSelectAny = new QTreeView(this);
    lstSelectAny->setObjectName(QStringLiteral("lstSelectAny"));
    lstSelectAny->setHeaderHidden(true);
    lstSelectAny->setRootIsDecorated(false);
    lstSelectAny->setUniformRowHeights(true);
    lstSelectAny->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstSelectAny->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSelectAny->setSelectionBehavior(QAbstractItemView::SelectRows);
    column->addWidget(lstSelectAny, 1);
    // Kept as a member so that derived dialogs can add their own buttons to the row.
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    cmdOk = new QPushButton(QStringLiteral("Выбрать"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Отменить"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons_->addWidget(cmdOk);
    buttons_->addWidget(cmdCancel);
    column->addLayout(buttons_);
    connect(cmdOk, &QPushButton::clicked, this, &SelectDialogBase::chooseNow);
    connect(cmdCancel, &QPushButton::clicked, this, &SelectDialogBase::reject);
    // The clicked row is made current first, since the choice works on the current row.
    connect(lstSelectAny, &QTreeView::doubleClicked, this, [this](const QModelIndex& at) {
        lstSelectAny->setCurrentIndex(at);
        chooseNow();
    });
    // Needed for Ctrl+W: key presses go to the focused list, not to the dialog.
    lstSelectAny->installEventFilter(this);
}

// The rows are not copied, so the model has to live as long as the list shows it.
void SelectDialogBase::showRows(QAbstractItemModel* rows, const std::vector<int>& widths) {
    lstSelectAny->setModel(rows);
    for (int c = 0; c < int(widths.size()); ++c) {
        lstSelectAny->setColumnHidden(c, widths[c] == 0);
        lstSelectAny->setColumnWidth(c, widths[c]);
    }
    lstSelectAny->header()->setStretchLastSection(true);
    // Connected after setModel, because the view gets its selection model from that call.
    connect(lstSelectAny->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& at) {
                // Clearing the selection reports an invalid index; it is dropped here, so
                // rowChanged receives real rows only.
                if (at.isValid()) {
                    rowChanged(at.row());
                }
            });
}

// Works with models that load in portions: with 100 rows loaded and 100 more per fetch, standing
// on row 250 fetches twice and stops at 300. A row of -1 never fetches. A row still past the end
// after that is treated like -1.
void SelectDialogBase::standOn(int row) {
    QAbstractItemModel* m = lstSelectAny->model();
    while (m && row >= m->rowCount() && m->canFetchMore({})) {
        m->fetchMore({});
    }
    if (m && row >= 0 && row < m->rowCount()) {
        const QModelIndex at = m->index(row, 0);
        lstSelectAny->setCurrentIndex(at);
        lstSelectAny->scrollTo(at);
    } else if (lstSelectAny->selectionModel()) {
        // clear() drops the current index too, so currentRow() then gives -1.
        lstSelectAny->selectionModel()->clear();
    }
    lstSelectAny->setFocus();
}

int SelectDialogBase::currentRow() const {
    const QModelIndex at = lstSelectAny->currentIndex();
    return at.isValid() ? at.row() : -1;
}

bool SelectDialogBase::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+W (key code 23) in the list chooses, as in every list of the program.
    if (watched == lstSelectAny && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl; Ctrl+Shift+W goes on to the list as usual.
        if (key->key() == Qt::Key_W && key->modifiers() == Qt::ControlModifier) {
            chooseNow();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// When choose() returns false the dialog stays open and the user can pick another row.
void SelectDialogBase::chooseNow() {
    if (choose()) {
        accept();
    }
}

}  // namespace vorn::grids
