/*
 * Joins a form_ostat_transfert to its widgets and leaves the data work to the form. A command that
 * depends on typed values first copies the boxes into the form's entry with takeEntry. The command
 * then goes through run, which executes it, redraws list, boxes and buttons from the form's state,
 * and moves the focus where the form asked. The flag showing_ is up during the redraw, so signals
 * raised by filling the widgets are not taken for the user's actions. Closing the window calls the
 * form's Destroy.
 */
#include "budget/plan/form_ostat_transfert_ui.h"

#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/income_code.h"
#include "ui/controls/number_mask.h"
#include "ui/grids/column_widths_ui.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorn::budget {

// The members are initialised in the order the class declares them, and context_ is given lookup_,
// so lookup_ must stay declared before it. The filter choice is handed to the form and the state
// drawn at the end, once the widgets they touch exist.
TransferWindow::TransferWindow(std::unique_ptr<form_ostat_transfert> form, shell::Session& session,
                               QWidget* parent, controls::MarkingDialogs* marking)
    : QWidget(parent),
      form_(std::move(form)),
      session_(session),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, marking} {
    setObjectName(QStringLiteral("form_ostat_transfert"));
    setWindowTitle(QString::fromUtf8(form_ostat_transfert::kCaption));
    auto* outer = new QVBoxLayout(this);
    cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    auto* kinds = new QHBoxLayout;
    cls_vidb1->setMinimumSize(420, 26);
    kinds->addWidget(cls_vidb1);
    kinds->addStretch(1);
    outer->addLayout(kinds);
    grdOstatb = new QTableWidget(0, 7, this);
    grdOstatb->setObjectName(QStringLiteral("grdOstatb"));
    grdOstatb->setHorizontalHeaderLabels(
        {"ВБ", "Счет", "Сумма", "DKD", "КЦели", "Rasdd", "Наим-ние"});
    grdOstatb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOstatb->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOstatb->setSelectionMode(QAbstractItemView::SingleSelection);
    grdOstatb->verticalHeader()->setDefaultSectionSize(20);
    grdOstatb->horizontalHeader()->setStretchLastSection(true);
    grdOstatb->setColumnWidth(0, 30);
    // The widest balance the amount box takes, with its sign, is read whole.
    grids::fitReadable(*grdOstatb, 2, 0, controls::kAmountMask);
    grdOstatb->setColumnWidth(3, 260);
    grdOstatb->setColumnWidth(5, 200);
    outer->addWidget(grdOstatb, 1);

    auto* g = new QGridLayout;
    cls_text_sch1 = new controls::cls_text_sch(context_, false, this);
    // The cast assigns just the CodeBook part of the control, so that its lookup and check use the
    // form's account book while the rest of the control keeps its own state.
    static_cast<controls::CodeBook&>(*cls_text_sch1->Cls_text1) =
        form_ostat_transfert::accountBook();
    cls_text_doh1 = new controls::cls_text_doh(context_, this);
    cls_text_doh1->flag_ChangeVariant = false;
    txtSumO = new controls::base_sum(session_.oadm, session_.ui(), this);
    txtDkd = new controls::base_text(session_.oadm, this);
    txtDkd->setMaxLength(50);
    controls::refuseLongPastes(*txtDkd);
    txtStDop = new controls::base_text(session_.oadm, this);
    txtStDop->setMaxLength(10);
    controls::refuseLongPastes(*txtStDop);
    auto* dkd1 = new controls::ClickLabel(QStringLiteral("Дополн. классиф-ция"), this);
    auto* dkd2 = new controls::ClickLabel(QStringLiteral("по субвенциям:"), this);
    g->addWidget(cls_text_sch1, 1, 0, 1, 4);
    g->addWidget(cls_text_doh1, 2, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Сумма:"), this), 3, 0);
    g->addWidget(txtSumO, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("КодЦели:"), this), 3, 2);
    g->addWidget(txtStDop, 3, 3);
    g->addWidget(dkd1, 4, 0);
    g->addWidget(dkd2, 5, 0);
    g->addWidget(txtDkd, 4, 1, 2, 3);
    outer->addLayout(g);
    for (auto* l : {dkd1, dkd2}) {
        connect(l, &controls::ClickLabel::doubleClicked, this, [this] {
            // The boxes are read before the codes are cleared, because showEntry writes the whole
            // entry back: without this step an amount or account typed since the last redraw would
            // be replaced by the older values held in entry.
            takeEntry();
            form_->clearCodes();
            showEntry();
        });
    }

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    cmdNew = button("cmdNew", " Новая строка ");
    cmdEdit = button("cmdEdit", " Редактирование строки ");
    cmdDelete = button("cmdDelete", " Удаление текущей строки ");
    cmdSave = button("cmdSave", " Запись ");
    cmdCancel = button("cmdCancel", "Отмена");
    // The cancel takes no focus, so that a click leaves the amount box unread: an amount it
    // refuses does not keep the line from being cancelled.
    cmdCancel->setFocusPolicy(Qt::NoFocus);
    cmdExit = button("cmdExit", " Выход ");
    outer->addLayout(buttons);

    connect(cmdNew, &QPushButton::clicked, this, [this] {
        // New starts from what the boxes show at this moment; the redraw in run then puts back
        // whatever the form has made of it.
        takeEntry();
        run([this] { form_->cmdNew(); });
    });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { run([this] { form_->cmdEdit(); }); });
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { run([this] { form_->cmdDelete(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        // When the amount box refuses its text the save stops here, before the entry is touched
        // and before any redraw, so the typed line stays in the boxes for correction.
        if (!txtSumO->take()) {
            return;
        }
        takeEntry();
        run([this] { form_->cmdSave(); });
    });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { run([this] { form_->cmdCancel(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(grdOstatb, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Resizing the table in showState can move the current cell by itself. Without this check
        // that would overwrite form_->current just before showState uses it to select the row.
        if (!showing_) {
            form_->current = row;
        }
    });
    connect(cls_vidb1->cboVidb, &QComboBox::activated, this,
            [this] { form_->vidb.choose(cls_vidb1->filter().chosen()); });
    cls_vidb1->interactiveChange = [this] { form_->vidb.choose(cls_vidb1->filter().chosen()); };
    // Neither handler above has run yet, so the form is told the initial choice directly.
    form_->vidb.choose(cls_vidb1->filter().chosen());
    connect(txtDkd, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes on Enter and again on loss of focus, also when nothing was typed.
        // The modified mark limits the check to text the user has edited, and it is dropped before
        // the call so that a focus change during the check does not start it a second time.
        if (!showing_ && txtDkd->isModified()) {
            txtDkd->setModified(false);
            form_->leaveDkd(txtDkd->text());
        }
    });
    connect(txtStDop, &QLineEdit::editingFinished, this, [this] {
        if (!showing_ && txtStDop->isModified()) {
            txtStDop->setModified(false);
            form_->leaveStDop(txtStDop->text());
        }
    });
    connect(txtDkd, &controls::base_text::lookupRequested, this, [this] {
        // Choosing nothing leaves the box as it was. A chosen code is checked directly, because
        // setText clears the modified mark and the editingFinished handler would therefore pass it
        // over.
        if (auto chosen = lookup_.choose({form_->dkdBook(), txtDkd->text().trimmed()})) {
            txtDkd->setText(chosen->trimmed());
            form_->leaveDkd(txtDkd->text());
        }
    });
    connect(txtStDop, &controls::base_text::lookupRequested, this, [this] {
        controls::CodeBook book;
        book.save_field1 = QStringLiteral("kod");
        book.save_field2 = QStringLiteral("im");
        book.save_table = QStringLiteral("table_stat_dop");
        book.save_order = QStringLiteral("kod");
        book.save_caption = QStringLiteral(" дополнительные коды (подвиды)");
        if (auto chosen = lookup_.choose({book, txtStDop->text().trimmed()})) {
            txtStDop->setText(chosen->trimmed());
            form_->leaveStDop(txtStDop->text());
        }
    });
    setFixedSize(900, 560);
    showState();
}

TransferWindow::~TransferWindow() = default;

// Overwrites every field of the form's entry. A value the form has put into entry must therefore
// reach the boxes through showEntry before the next call, or it is lost.
void TransferWindow::takeEntry() {
    form_ostat_transfert::Entry& e = form_->entry;
    e.sch = cls_text_sch1->get_value();
    e.adm = cls_text_doh1->get_adm();
    e.code = cls_text_doh1->get_value();
    e.sumo = txtSumO->money();
    e.dkd = txtDkd->text();
    e.statdop = txtStDop->text();
}

// The reverse of takeEntry, which also sets what can be used: the boxes, Save and Cancel while a
// row is entered, New, Edit and Delete otherwise. Exit stays enabled in both states.
void TransferWindow::showEntry() {
    const form_ostat_transfert::Entry& e = form_->entry;
    const bool on = form_->entryMode();
    cls_text_sch1->set_value(e.sch);
    // The code boxes are cleared first and filled after; in the other order the clearing would
    // undo set_adm and set_value.
    if (on) {
        cls_text_doh1->clear_values(controls::kIncome);
    } else {
        cls_text_doh1->clear_values({});
    }
    cls_text_doh1->set_adm(e.adm);
    cls_text_doh1->set_value(e.code);
    // The amount goes over as whole hundredths with its scale: 1234.50 is passed as 123450 with 2
    // decimals.
    txtSumO->setValue({e.sumo.units(), 2});
    txtDkd->setText(e.dkd);
    txtStDop->setText(e.statdop);
    cls_text_sch1->set_enabled(on);
    cls_text_doh1->set_enabled(on, false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtSumO, txtDkd, txtStDop}) {
        w->setEnabled(on);
    }
    cmdSave->setEnabled(on);
    cmdCancel->setEnabled(on);
    cmdNew->setEnabled(!on);
    cmdEdit->setEnabled(!on);
    cmdDelete->setEnabled(!on);
}

void TransferWindow::showState() {
    // Raised before the first change to the table and lowered after showEntry, so that it covers
    // the whole redraw.
    showing_ = true;
    const auto& rows = form_->cursor_ostatb_dop();
    grdOstatb->setRowCount(int(rows.size()));
    const controls::NumberMask mask(controls::kAmountMask);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TransferBalance& r = rows[i];
        // The sign stands before the digits, not in a place of its own that the widest
        // balance would not leave it; the blanks of the unused places are not shown.
        const std::int64_t units = r.sumo.units();
        // For -5 units the mask is given 5 with 2 decimals, that is 0.05, and the minus is added
        // after trimming, so no blanks come between sign and digits.
        QString sum = mask.display({units < 0 ? -units : units, 2}).trimmed();
        if (units < 0) {
            sum.prepend(QLatin1Char('-'));
        }
        const QString cells[] = {r.vidb, r.sch, sum, r.dkd, r.statdop, r.rasdd, r.im};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 2) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The table owns its items: setItem deletes the one that stood in the cell, so a
            // redraw leaves nothing behind.
            grdOstatb->setItem(int(i), c, item);
        }
    }
    // -1 stands for no current row, and the grid's own selection is then left alone.
    if (form_->current >= 0) {
        grdOstatb->setCurrentCell(form_->current, 0);
    }
    showEntry();
    showing_ = false;
}

// Carries out the form's focus request once. It has to follow showState, since a box that is still
// disabled cannot take the focus.
void TransferWindow::placeFocus() {
    using F = form_ostat_transfert::Focus;
    switch (form_->focus) {
        case F::Grid:
            grdOstatb->setFocus();
            break;
        case F::Sum:
            txtSumO->setFocus();
            break;
        case F::Vidb:
            cls_vidb1->setFocus();
            break;
        case F::Account:
            cls_text_sch1->setFocus();
            break;
        case F::IncomeCode:
            cls_text_doh1->setFocus();
            break;
        case F::Dkd:
            txtDkd->setFocus();
            break;
        case F::None:
            break;
    }
    // Resetting the request keeps a later command that asks for no focus from pulling it back to
    // this widget.
    form_->focus = F::None;
}

// The result of a command is not looked at: a refused save or delete shows itself through the
// state the form is left in, which is redrawn either way.
void TransferWindow::run(const std::function<void()>& command) {
    command();
    showState();
    placeFocus();
}

void TransferWindow::load_table() {
    run([this] { form_->load_table(); });
}

void TransferWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (form_->entryMode()) {
            // Clicking the button sends Escape along the same path as the mouse, including the
            // redraw. The first Escape thus cancels the line and a further one, outside entry,
            // closes the window.
            cmdCancel->click();
        } else {
            close();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void TransferWindow::closeEvent(QCloseEvent* event) {
    // The Exit button and Escape both end in close(), so the form is shut down here for either of
    // them.
    form_->Destroy();
    QWidget::closeEvent(event);
}

}  // namespace vorn::budget
