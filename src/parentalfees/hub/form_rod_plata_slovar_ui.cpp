/*
 * Builds the register hub's dialog and keeps it level with the plain form object it is given,
 * which holds the registers, rows and choices. Widget signals and key presses in the grids become
 * calls of that object; its answers come back through sync, which rewrites captions, visibility,
 * choosers, buttons and selected rows. A selection made by sync must not count as the user's, so
 * sync and the row handler share the syncing_ flag. The dialog closes itself through closeIfAsked,
 * or from showEvent when Activate answers false.
 */
#include "parentalfees/hub/form_rod_plata_slovar_ui.h"

#include "ui/grids/grid_paint_ui.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn::parentalfees {

namespace {

constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 480;

}  // namespace

// Both panels are built before the selection handlers are connected, because a view gets the
// selection model of its grid from setModel in buildPanel. The form is held by reference and has
// to outlive the dialog.
SlovarDialog::SlovarDialog(form_rod_plata_slovar& form, const QSize& mainWindow, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("form_rod_plata_slovar"));
    setModal(true);
    setMinimumSize(kDesignWidth, kDesignHeight);
    auto* layout = new QVBoxLayout(this);
    m_Spliter1 = new QSplitter(Qt::Vertical, this);
    m_Spliter1->setObjectName(QStringLiteral("m_Spliter1"));
    m_Spliter1->setChildrenCollapsible(false);
    // The order of these two calls puts panel 1 on top, since buildPanel ends by appending its
    // frame to the splitter.
    buildPanel(form_rod_plata_slovar::Panel1);
    buildPanel(form_rod_plata_slovar::Panel2);
    layout->addWidget(m_Spliter1, 1);
    auto* picker = new QHBoxLayout;
    picker->addStretch(1);
    m_Ok = new QPushButton(form_rod_plata_slovar::kOk, this);
    m_Ok->setObjectName(QStringLiteral("m_Ok"));
    m_Exit = new QPushButton(form_rod_plata_slovar::kExit, this);
    m_Exit->setObjectName(QStringLiteral("m_Exit"));
    picker->addWidget(m_Ok);
    picker->addWidget(m_Exit);
    layout->addLayout(picker);
    connect(m_Ok, &QPushButton::clicked, this, [this] {
        form_.choose();
        closeIfAsked();
    });
    connect(m_Exit, &QPushButton::clicked, this, [this] {
        form_.exit();
        closeIfAsked();
    });
    // Corrects a drag after the fact: at a height of 400 a handle moved to 100 is put back to 120,
    // which gives the sizes 120 and 280. setSizes does not emit splitterMoved, so the correction
    // does not call this handler again.
    connect(m_Spliter1, &QSplitter::splitterMoved, this, [this](int pos) {
        const int total = m_Spliter1->height();
        const int held = form_rod_plata_slovar::clampSplitter(pos, total);
        if (held != pos) {
            m_Spliter1->setSizes({held, total - held});
        }
    });
    for (int p = 0; p < 2; ++p) {
        auto& state = form_.panel(form_rod_plata_slovar::Panel(p));
        connect(&state, &panels::GridPanelState::changed, this, [this] { sync(); });
        // The model resets itself at every rebuild; the view only fits its columns again.
        connect(&state, &panels::GridPanelState::rebuiltGrid, this,
                [this, p] { panels_[p].m_Grild->resizeColumnsToContents(); });
        connect(panels_[p].m_Grild->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, p](const QModelIndex& now) {
                    // sync selects the row that the form already holds; without this return a
                    // refresh would report it back as the user's move and load panel 2 again.
                    if (syncing_) {
                        return;
                    }
                    // The new row is stored before panel 2 is loaded, because the details are
                    // those of panel 1's current row.
                    form_.panel(form_rod_plata_slovar::Panel(p)).rowChanged(now.row());
                    if (p == form_rod_plata_slovar::Panel1) {
                        form_.m_updategrild2();
                    }
                });
    }
    // For a main window of 1200 by 800 this gives 1174 by 760, placed at 8, 6.
    setGeometry(form_rod_plata_slovar::startGeometry(geometry(), mainWindow));
    // The numbers act as weights: QSplitter spreads its real height over them in proportion, so
    // equal values start the panels equal.
    m_Spliter1->setSizes({height() / 2, height() / 2});
    sync();
}

// Both panels get the same widgets apart from the search box: findLabel and m_Find stay null for
// panel 2, so code that uses them must check for panel 1 first.
void SlovarDialog::buildPanel(form_rod_plata_slovar::Panel p) {
    PanelWidgets& w = panels_[p];
    w.frame = new QWidget(m_Spliter1);
    w.frame->setObjectName(p == form_rod_plata_slovar::Panel1 ? QStringLiteral("m_Panel1")
                                                              : QStringLiteral("m_Panel2"));
    auto* v = new QVBoxLayout(w.frame);
    v->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    w.m_Label = new QLabel(w.frame);
    w.m_ComboTable = new QComboBox(w.frame);
    w.m_ComboTable->setObjectName(QStringLiteral("m_ComboTable"));
    top->addWidget(w.m_Label);
    top->addWidget(w.m_ComboTable, 1);
    if (p == form_rod_plata_slovar::Panel1) {
        w.findLabel = new QLabel(form_rod_plata_slovar::kFind, w.frame);
        w.m_Find = new QLineEdit(w.frame);
        w.m_Find->setObjectName(QStringLiteral("m_Find"));
        top->addWidget(w.findLabel);
        top->addWidget(w.m_Find);
        // textEdited reports the user's typing and not setText, so a search already run by gridKey
        // is not run again when eventFilter fills the box.
        connect(w.m_Find, &QLineEdit::textEdited, this,
                [this](const QString& t) { form_.findEdited(t); });
    }
    v->addLayout(top);
    w.m_Grild = new QTableView(w.frame);
    w.m_Grild->setObjectName(QStringLiteral("m_Grild"));
    w.m_Grild->setSelectionBehavior(QAbstractItemView::SelectRows);
    w.m_Grild->setSelectionMode(QAbstractItemView::SingleSelection);
    w.m_Grild->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w.m_Grild->verticalHeader()->hide();  // the rows carry their number in "№"
    // The rows in the colours of their marks (or, in register 11, of Ignore_KB).
    w.m_Grild->setModel(new grids::GridViewModel(form_.panel(p).model(), w.m_Grild));
    // The filter sees a key before the view does; otherwise the view would take typed letters for
    // its own jump to a matching row.
    w.m_Grild->installEventFilter(this);
    v->addWidget(w.m_Grild, 1);
    auto* row = new QHBoxLayout;
    // Indexed by the form's Button values, so the order has to follow Add, Edit, Third, Delete.
    // The third button keeps its copy name on panel 1 too, where it runs tool.
    static const char* names[] = {"m_BAdd", "m_BEdit", "m_BCopy", "m_BDel"};
    for (int b = 0; b < form_rod_plata_slovar::ButtonCount; ++b) {
        w.buttons[b] = new QPushButton(w.frame);
        w.buttons[b]->setObjectName(QString::fromLatin1(names[b]));
        row->addWidget(w.buttons[b], 1);  // the four share the width
    }
    v->addLayout(row);
    connect(w.buttons[form_rod_plata_slovar::Add], &QPushButton::clicked, this, [this, p] {
        form_.add(p);
        closeIfAsked();
    });
    connect(w.buttons[form_rod_plata_slovar::Edit], &QPushButton::clicked, this,
            [this, p] { form_.edit(p); });
    connect(w.buttons[form_rod_plata_slovar::Third], &QPushButton::clicked, this, [this, p] {
        if (p == form_rod_plata_slovar::Panel2) {
            form_.edit(p, true);
        } else {
            form_.tool();
        }
    });
    connect(w.buttons[form_rod_plata_slovar::Delete], &QPushButton::clicked, this, [this, p] {
        form_.remove(p);
        sync();
    });
    // activated comes from a choice of the user and not from setCurrentIndex, so sync can set the
    // chooser without starting a register again. The index is passed on as the entry number, which
    // ties the order of chooserItems to the entries the form expects.
    connect(w.m_ComboTable, &QComboBox::activated, this, [this, p](int index) {
        if (p == form_rod_plata_slovar::Panel1) {
            form_.chooseRegister(index);
        } else {
            form_.chooseLower(index);
        }
        sync();
    });
    // The right button pops the panel's menu over the row it was released on.
    w.m_Grild->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w.m_Grild, &QTableView::customContextMenuRequested, this,
            [this, p](const QPoint& at) { popMenu(p, at); });
    connect(w.m_Grild, &QTableView::doubleClicked, this, [this, p] {
        form_.doubleClicked(p);
        closeIfAsked();
    });
    m_Spliter1->addWidget(w.frame);
}

// The row under the pointer is selected first, so that the menu's commands work on the row it was
// popped over; on panel 1 a change of row also loads the details through the selection handler. A
// click below the rows leaves the current row as it was.
void SlovarDialog::popMenu(form_rod_plata_slovar::Panel p, const QPoint& at) {
    QTableView* grid = panels_[p].m_Grild;
    const QModelIndex index = grid->indexAt(at);
    if (index.isValid()) {
        grid->selectRow(index.row());
    }
    form_.rightReleased(p, [&](const QString& name) {
        QMenu menu(this);
        menu.setObjectName(name);
        const auto bars = form_rod_plata_slovar::menuBars(name);
        std::vector<QAction*> actions;
        for (const auto& bar : bars) {
            // Separators are stored too, so that a position in actions equals the position in
            // bars: with a button, a separator and a command, choosing the command reports 2.
            actions.push_back(bar.kind == form_rod_plata_slovar::MenuBar::Kind::Separator
                                  ? menu.addSeparator()
                                  : menu.addAction(bar.caption));
        }
        const QPoint global = grid->viewport()->mapToGlobal(at);
        QAction* chosen = popup ? popup(menu, global) : menu.exec(global);
        const auto found = std::find(actions.begin(), actions.end(), chosen);
        // A menu dismissed without a choice gives null, and then the form is told nothing.
        if (chosen && found != actions.end()) {
            form_.menuChosen(name, int(found - actions.begin()));
        }
    });
    sync();
}

// Copies one way, from the form to the widgets. Setting a widget can raise signals that lead back
// here; a nested call returns at once and the outer one finishes the pass.
void SlovarDialog::sync() {
    if (syncing_) {
        return;
    }
    syncing_ = true;
    setWindowTitle(form_.caption());
    for (int i = 0; i < 2; ++i) {
        const auto p = form_rod_plata_slovar::Panel(i);
        PanelWidgets& w = panels_[i];
        w.frame->setVisible(form_.panelVisible(p));
        w.m_Label->setText(form_.label(p));
        w.m_Label->setVisible(form_.labelVisible(p));
        w.m_ComboTable->setVisible(form_.chooserVisible(p));
        {
            QSignalBlocker block(w.m_ComboTable);
            const QStringList items = form_.chooserItems(p);
            if (w.m_ComboTable->count() != items.size()) {
                w.m_ComboTable->clear();
                w.m_ComboTable->addItems(items);
            }
            w.m_ComboTable->setCurrentIndex(form_.chooserIndex(p));
        }
        for (int b = 0; b < form_rod_plata_slovar::ButtonCount; ++b) {
            const auto button = form_rod_plata_slovar::Button(b);
            w.buttons[b]->setText(form_.buttonCaption(p, button));
            w.buttons[b]->setEnabled(form_.buttonEnabled(p, button));
        }
        const int row = form_.panel(p).currentRow();
        if (row >= 0 && w.m_Grild->model()) {
            w.m_Grild->selectRow(row);
        } else {
            w.m_Grild->clearSelection();  // no row is current
        }
    }
    m_Ok->setVisible(form_.pickerButtonsVisible());
    m_Exit->setVisible(form_.pickerButtonsVisible());
    syncing_ = false;
}

bool SlovarDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    for (int i = 0; i < 2; ++i) {
        const auto p = form_rod_plata_slovar::Panel(i);
        if (watched != panels_[i].m_Grild) {
            continue;
        }
        // Tested ahead of the search, so in register 8 the space marks a row on either panel.
        // Returning true keeps the key from the view, which would act on it as well.
        if (key->key() == Qt::Key_Space && form_.m_iSlovar == 8) {
            form_.mark(p);
            sync();
            return true;
        }
        if (p == form_rod_plata_slovar::Panel1 &&
            form_.gridKey(key->key(), key->text(), key->modifiers())) {
            // The form owns the search text, so the box is filled from it. With the focus moved
            // there, the next letters are typed into the box and reach the form through
            // textEdited.
            panels_[i].m_Find->setText(form_.findText());
            panels_[i].m_Find->setFocus();
            sync();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SlovarDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The panels were loaded before the window was shown: their columns are fitted now.
    for (auto& w : panels_) {
        w.m_Grild->resizeColumnsToContents();
    }
    // The rejection is left to the event loop, so that the dialog finishes showing before it is
    // closed.
    if (!form_.Activate()) {
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

// Accepts after a choice and after "Закрыть" alike, so the caller has to read the outcome from
// G_Return and not from the dialog's result code.
void SlovarDialog::closeIfAsked() {
    if (form_.closeRequested()) {
        accept();
    }
}

}  // namespace vorn::parentalfees
