/*
 * Shows the operations on materials in a grid under filters for month, account and budget kind,
 * and passes the user's commands to the form. The filters reach the form through readFilters,
 * which runs at construction and on "применить", so the commands work on the list as last built.
 * After a command or a new filter refreshGrid copies the form's rows into the grid and puts the
 * selection back from form_.current. The form is held by reference and closed in the destructor,
 * so it has to outlive the window.
 */
#include "materials/movement/form_opermat_ui.h"

#include "materials/movement/journal_window_ui.h"
#include "materials/movement/material_account_groups.h"
#include "platform/report/report_ui.h"
#include "shell/services/session.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorn::materials {

OpermatWindow::OpermatWindow(form_opermat& form, shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      form_(form),
      session_(session),
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_opermat"));
    setWindowTitle(QString::fromUtf8(form_opermat::kCaption));
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->addItems(form_opermat::monthEntries());
    // The form counts months from 1 and the box from 0, so March, month 3, is entry 2; readFilters
    // adds the 1 again.
    cboMonth->setCurrentIndex(form_.filter.month - 1);
    cboSch = new QComboBox(this);
    cboSch->setObjectName(QStringLiteral("cboSch"));
    // A width of its own: the chart's long names would push the filters and the buttons
    // beyond the screen. The list shows the names whole.
    cboSch->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboSch->setMinimumContentsLength(40);
    // The entry for all accounts carries an empty string as its data, which readFilters hands on
    // as an empty account filter.
    cboSch->addItem(QStringLiteral("  Все"), QString());
    for (const AccountGroup& g : materialAccountGroups(session.database(), session.pub.m_year)) {
        // The bare account is kept as the entry's data, apart from the text with its spaces and
        // name, so the layout of the text can change without touching the filter.
        cboSch->addItem(u' ' + g.sch + QStringLiteral("  ") + u' ' + g.imsch, g.sch);
    }
    // The width is measured from the entries, so this has to come after the last one is added.
    cboSch->view()->setMinimumWidth(cboSch->view()->sizeHintForColumn(0));
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    auto* apply = new QPushButton(QStringLiteral("применить"), this);
    apply->setFlat(true);
    apply->setObjectName(QStringLiteral("lblApply"));

    grdOperMat = journalGrid(this, form_opermat::columnHeaders());
    connect(grdOperMat->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Column 0 sorts by date and column 7 by item; clicks on the other headers are ignored.
        if (c == 0 || c == 7) {
            form_.sortBy(c == 0 ? form_opermat::Order::Date : form_opermat::Order::Item);
            refreshGrid();
        }
    });
    // The form learns the selected row from here. refreshGrid silences this signal while it
    // refills the grid.
    connect(grdOperMat, &QTableWidget::currentCellChanged, this,
            [this](int row) { form_.current = row; });

    struct Button {
        const char* name;
        const char* text;
        const char* tip;
        std::function<void()> run;
    };
    const Button buttons[] = {
        {"cmdPrint", "Печать", " Печать выборки ",
         [this] { report::preview(form_.printReport(), this); }},
        {"cmdDelete", "Удалить", " Удаление движения материала ",
         [this] { run(&form_opermat::cmdDelete); }},
        {"cmdChange", "Изменить", " Изменение движения материала ",
         [this] { run(&form_opermat::cmdChange); }},
        {"cmdExit", "Выход", " Выход ", [this] { close(); }},
    };
    auto* row = new QHBoxLayout;
    for (const Button& b : buttons) {
        auto* button = journalButton(this, b.name, b.text, b.tip);
        // connect stores its own copy of the action, so it outlives the local array of buttons.
        connect(button, &QPushButton::clicked, this, b.run);
        row->addWidget(button);
    }
    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("за:"), this), 0, 0);
    filters->addWidget(cboMonth, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("по счету:"), this), 0, 2);
    filters->addWidget(cboSch, 0, 3);
    filters->addWidget(Cls_vidb1, 0, 4);
    filters->addWidget(apply, 0, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grdOperMat, 1);
    layout->addLayout(row);
    connect(apply, &QPushButton::clicked, this, [this] {
        readFilters();
        form_.apply();
        refreshGrid();
    });
    // The first list is built by the same three steps as "применить", once all controls exist.
    readFilters();
    form_.apply();
    refreshGrid();
    resize(1100, 560);
}

OpermatWindow::~OpermatWindow() {
    // The form's close() is tied to the destruction of the window object, not to the press of the
    // exit button.
    form_.close();
}

void OpermatWindow::run(bool (form_opermat::*command)()) {
    // The commands act on the list as it was built: the filters count only after "применить".
    (form_.*command)();
    // The command's bool result is not looked at: the grid is filled again whether or not
    // something changed.
    refreshGrid();
    // A click on a button has taken the focus, and this gives it back so that the arrow keys move
    // through the list again.
    grdOperMat->setFocus();
}

void OpermatWindow::readFilters() {
    form_.filter.month = cboMonth->currentIndex() + 1;
    // Reads the data of the entry and not its visible text, so "Все" gives an empty string.
    form_.filter.account = cboSch->currentData().toString();
    form_.filter.vidbs = Cls_vidb1->getvidbcodes();
}

void OpermatWindow::orgrefresh() {
    // The boxes are deliberately not read here: a filter chosen but not yet applied would
    // otherwise slip into the new list.
    form_.apply();
    refreshGrid();
}

void OpermatWindow::refreshGrid() {
    const auto& rows = form_.rows();
    // Saved before the rows are replaced and used at the end to select the same row number, which
    // need not be the same operation after a deletion or a new sort.
    const int keep = form_.current;
    // Keeps the refill from reaching the currentCellChanged handler, which would overwrite
    // form_.current.
    QSignalBlocker block(grdOperMat);
    grdOperMat->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < grdOperMat->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(form_opermat::cell(rows[size_t(r)], c));
            if (c == 3 || c == 10 || c == 11) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grdOperMat->setItem(r, c, item);
        }
    }
    form_.current = keep;
    // With no selected row, a negative number, the current cell is left as it is.
    if (keep >= 0) {
        grdOperMat->setCurrentCell(keep, 0);
    }
}

void OpermatWindow::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Both shortcuts go through run(), so the grid is refilled and focused just as after a click.
    if (ctrl && event->key() == Qt::Key_M) {
        run(&form_opermat::cmdChange);
        return;
    }
    if (ctrl && event->key() == Qt::Key_Delete) {
        run(&form_opermat::cmdDelete);
        return;
    }
    // F1, Ctrl+N, Ctrl+S and Esc do nothing here.
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Escape ||
        (ctrl && (event->key() == Qt::Key_N || event->key() == Qt::Key_S))) {
        // A key event arrives accepted, so returning without the base class call ends it here;
        // QWidget would pass it on to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vorn::materials
