/*
 * Builds the window over a form_dvi_on_sch and carries clicks to it and results back to the grid.
 * Filter controls are read into a MovementChoice when the user applies them; a successful
 * computation reloads the model, then hides columns and rows and refreshes the sums. Switch clicks
 * go to the form first and the boxes are then redrawn from it, so the form holds the true state.
 * The drill-down starts from the grid's current cell and ends, when a posting was chosen, in a
 * fresh computation. Printing uses the stored statement, not the filters on screen.
 */
#include "ledger/form_dvi_on_sch_ui.h"

#include "ledger/drill_window_ui.h"
#include "ledger/period_balance.h"
#include "ledger/ticked_model_ui.h"
#include "platform/paths.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/call_documents.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QCursor>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::ledger {

namespace {

std::vector<const char*> headersOf(const decltype(kMovementColumns)& columns) {
    std::vector<const char*> out;
    for (const auto& c : columns) {
        out.push_back(c.header);
    }
    return out;
}

}  // namespace

// Serves the statement's rows to the grid. It keeps a reference to the form and no copy of the
// rows, so after compute() has replaced them the window must call reload(). data() takes the grid
// row straight as the statement index, which holds because compute() builds one tick row per
// statement row in the same order.
class DviOnSchWindow::Model : public TickedModel {
public:
    explicit Model(form_dvi_on_sch& form)
        : TickedModel(form.ticks(), headersOf(kMovementColumns)), form_(form) {}

    QVariant data(const QModelIndex& index, int role) const override {
        const MovementRow& r = form_.statement().rows[index.row()];
        // The colour is worked out per cell from the ticks' current row, so moving the highlight
        // needs a redraw but no change to the statement.
        if (role == Qt::BackgroundRole) {
            return QColor(
                QRgb(movementRowColour(r.grItog, index.row() == form_.ticks().current())));
        }
        if (role == Qt::CheckStateRole && index.column() == 0) {
            return tickState(index.row());
        }
        // Columns 7, 8 and 17 are the debit sum, the credit sum and the difference, aligned right
        // as amounts.
        if (role == Qt::TextAlignmentRole &&
            (index.column() == 7 || index.column() == 8 || index.column() == 17)) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        using F = MovementField;
        // The case numbers are indices in kMovementColumns, so a column moved there must be moved
        // here too, and in the alignment test above. Column 0 falls to the default: it shows a
        // tick and no text.
        switch (index.column()) {
            case 1:
                return r.statadm;
            case 2:
                return r.field(F::Razdel);
            case 3:
                return r.field(F::Podrazd);
            case 4:
                return r.field(F::Stat);
            case 5:
                return r.field(F::Cstat);
            case 6:
                return r.field(F::Vrash);
            case 7:
                return r.sumd.toString();
            case 8:
                return r.sumk.toString();
            case 9:
                return r.field(F::Schd);
            case 10:
                return r.field(F::Schk);
            case 11:
                return r.field(F::Vidb);
            case 12:
                return r.datdok.isValid() ? r.datdok.toString(QStringLiteral("dd.MM.yy"))
                                          : QString();
            case 13:
                return r.viddok;
            case 14:
                return r.field(F::Numdok);
            case 15:
                return r.soder();
            case 16:
                return r.field(F::Rsch);
            case 17:
                return r.razn.toString();
            case 18:
                return r.meanstype;
            case 19:
                return r.field(F::Koran);
            case 20:
                return r.field(F::Koran2);
            case 21:
                return r.field(F::Koran3);
            case 22:
                return r.field(F::Statan);
            case 23:
                return r.field(F::Statan2);
            case 24:
                return r.field(F::Statan3);
            default:
                return {};
        }
    }

private:
    form_dvi_on_sch& form_;
};

DviOnSchWindow::DviOnSchWindow(shell::Session& session, controls::MarkingDialogs* marking,
                               QWidget* parent, const grids::RecordEditForms* editForms,
                               std::function<int(QDialog&)> execDialog)
    : QWidget(parent),
      session_(session),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, marking},
      // The handler before the window's comes back when it closes.
      errors_(std::make_unique<shell::ErrorHandlerScope>(session.database(), session.oerror)),
      model_(std::make_unique<Model>(form_)) {
    setObjectName(QStringLiteral("form_dvi_on_sch"));
    // An empty function would throw when called, so the plain modal exec() stands in when the
    // caller supplies none.
    if (!execDialog) {
        execDialog = [](QDialog& d) { return d.exec(); };
    }
    ownRecords_ = std::make_unique<grids::RecordLookupWindow>(session, this, editForms,
                                                              std::move(execDialog));
    records_ = ownRecords_.get();
    setWindowTitle(QString::fromUtf8(form_dvi_on_sch::kCaption));
    auto* outer = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    Cls_text_schD = new controls::cls_text_sch(context_, false, this);
    Cls_text_schK = new controls::cls_text_sch(context_, false, this);
    for (auto [box, caption] : {std::pair{Cls_text_schD, "Сч.Д.:"}, {Cls_text_schK, "Сч.К.:"}}) {
        box->Cls_text1->Label1->setText(QString::fromUtf8(caption));
        // A mask names no account of the chart: the box shows no account's name, nor that it
        // found none.
        box->Cls_text1->Label2->hide();
        controls::setMaskedEntry(*box->Cls_text1->Base_text1, QStringLiteral("999 XX XXX"));
        box->Cls_text1->Base_text1->setText(QString());
    }
    filters->addWidget(Cls_text_schD, 0, 0);
    filters->addWidget(Cls_text_schK, 1, 0);
    const controls::CalendarOpener noCalendar;
    Cls_daterange1 =
        new controls::cls_daterange(filterContext_, session.odate, session.ui(), noCalendar, this);
    Cls_daterange1->lbl1->setText(QStringLiteral("с:"));
    // The layout may otherwise squeeze the control; its present size becomes the least it can get.
    Cls_daterange1->setMinimumSize(Cls_daterange1->size());
    filters->addWidget(Cls_daterange1, 0, 1);
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->lblCaption->setText(QStringLiteral("Б-т:"));
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    filters->addWidget(Cls_vidb1, 1, 1);
    // Control i is filled with number i + 1 and stands in grid row i, so the first analytic gets 1
    // and the third gets 3.
    for (int i = 0; i < 3; ++i) {
        Cls_text_koran[i] = new controls::cls_text_koran(context_, marking, this);
        Cls_text_koran[i]->fill_data(i + 1, true);
        filters->addWidget(Cls_text_koran[i], i, 2);
    }
    Cls_text_koran_means = new controls::cls_text_koran(context_, marking, this);
    Cls_text_koran_means->fill_data(11, true, {QStringLiteral("gr = ?"), {QStringLiteral("010")}});
    // Row 2, spanning columns 0 and 1: the free place left of the third analytic, below the masks,
    // the period and the budget kinds.
    filters->addWidget(Cls_text_koran_means, 2, 0, 1, 2);
    outer->addLayout(filters);

    auto* schemes = new QHBoxLayout;
    const std::array<const char*, 3> names{"по документам", "по разделам", "свободная"};
    for (int i = 0; i < 3; ++i) {
        optShema[i] = new QRadioButton(QString::fromUtf8(names[i]), this);
        schemes->addWidget(optShema[i]);
        // clicked comes from the user and not from setChecked(), so showSwitches() can set the
        // buttons without coming back here. The buttons count from 0 and the schemes from 1.
        connect(optShema[i], &QRadioButton::clicked, this, [this, i] {
            form_.opt_click(i + 1);
            showSwitches();
        });
    }
    schemes->addStretch();
    outer->addLayout(schemes);
    auto* switches = new QGridLayout;
    for (int i = 0; i < kMovementSwitchCount; ++i) {
        const MovementSwitch& s = kMovementSwitches[i];
        chk[i] = new QCheckBox(s.label ? QString::fromUtf8(s.label) : QString(), this);
        chk[i]->setObjectName(QString::fromUtf8(s.box));
        // Eleven boxes to a row: switch 13, for instance, lands in row 1, column 2.
        switches->addWidget(chk[i], i / 11, i % 11);
        // Qt has already turned the box over by now. The form turns its own switch, and
        // showSwitches() then sets the box from the form, so the two cannot drift apart.
        connect(chk[i], &QCheckBox::clicked, this, [this, i] {
            form_.boxClick(i);
            showSwitches();
        });
    }
    outer->addLayout(switches);

    auto* bar = new QHBoxLayout;
    lblSelect = new QPushButton(QStringLiteral("применить"), this);
    opt1 = new QToolButton(this);
    opt1->setCheckable(true);
    opt1->setText(QStringLiteral("Σ"));
    opt1->setToolTip(QStringLiteral(" итоговые строки не показывать "));
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral(" Печать выборки "));
    cmdExit = new QPushButton(QStringLiteral("Выход"), this);
    cmdExit->setToolTip(QStringLiteral(" Выход "));
    lblSumD = new QLabel(QStringLiteral("0.00"), this);
    lblSumK = new QLabel(QStringLiteral("0.00"), this);
    bar->addWidget(lblSelect);
    bar->addWidget(opt1);
    bar->addStretch();
    bar->addWidget(lblSumD);
    bar->addWidget(lblSumK);
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdExit);
    outer->addLayout(bar);

    grdOnsch = new QTableView(this);
    // The view does not take ownership; model_ keeps it. This call also creates the selection
    // model that the currentChanged connection below relies on, so it has to come first.
    grdOnsch->setModel(model_.get());
    grdOnsch->setSelectionMode(QAbstractItemView::SingleSelection);
    grdOnsch->verticalHeader()->hide();
    outer->addWidget(grdOnsch, 1);

    connect(lblSelect, &QPushButton::clicked, this, &DviOnSchWindow::select);
    connect(cmdPrint, &QPushButton::clicked, this, &DviOnSchWindow::print);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // The tooltip names what the next press will do. The flag is kept in the ticks, where print()
    // also finds it, so the printed form leaves out the summary rows together with the grid.
    connect(opt1, &QToolButton::toggled, this, [this](bool pressed) {
        form_.ticks().hideTotals(pressed);
        opt1->setToolTip(pressed ? QStringLiteral(" показывать итоговые строки ")
                                 : QStringLiteral(" итоговые строки не показывать "));
        refresh();
    });
    connect(grdOnsch->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        // Column 0 holds the ticks; clicks on the other headers do nothing here.
        if (col == 0) {
            form_.ticks().header();
            model_->redraw();
            showSums();
        }
    });
    // The right button on an amount opens the drill-down there; the cell clicked becomes
    // current first, so that the entry lists what was clicked.
    grdOnsch->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdOnsch, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const auto amount = [](int position) {
            return position == kDebitPosition || position == kCreditPosition;
        };
        if (drillMenu(*grdOnsch, *this, at, amount,
                      QStringLiteral("    Расшифровка по документам"))) {
            call_documents();
        }
    });
    connect(model_.get(), &QAbstractItemModel::dataChanged, this, [this] { showSums(); });
    // When no cell is current the index is invalid and its row is -1, which is what the ticks then
    // receive. The redraw moves the highlight colour off the old row and onto the new one.
    connect(grdOnsch->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) {
                form_.ticks().setCurrent(now.row());
                model_->redraw();
            });
    optShema[0]->setChecked(true);
    showSwitches();
    controls::takeProgramKeys(*this);
    Cls_text_schD->setFocus();
}

// Defined here because a unique_ptr can delete its object only where the type is complete, and
// Model is completed in this source.
DviOnSchWindow::~DviOnSchWindow() = default;

// Copies the form's state into the buttons and boxes. The subtraction is within range because the
// form's constructor selects scheme 1 and opt_click() accepts nothing outside 1 to 3. The boxes
// are enabled in scheme 3 alone.
void DviOnSchWindow::showSwitches() {
    optShema[form_.scheme() - 1]->setChecked(true);
    for (int i = 0; i < kMovementSwitchCount; ++i) {
        chk[i]->setChecked(form_.switchOn(i));
        chk[i]->setEnabled(form_.boxesEnabled());
    }
}

// Collects the filters; the scheme and switches are not set here, since compute() adds them
// itself. The result holds callbacks that point at this window's controls, so it must not outlive
// the window.
MovementChoice DviOnSchWindow::choice(QString* message) const {
    MovementChoice c;
    c.debitMask = Cls_text_schD->get_value();
    c.creditMask = Cls_text_schK->get_value();
    c.from = Cls_daterange1->get_date1();
    c.to = Cls_daterange1->get_date2();
    // Without a balance date the choice carries an invalid one, and the caller learns of the
    // failure through the message.
    c.balanceDate =
        balanceDate(session_.oadm.parameter(QStringLiteral("begin_month"), QStringLiteral("1"),
                                            std::nullopt, std::nullopt),
                    session_.pub.m_year, message)
            .value_or(QDate());
    const shell::OrgCondition org = session_.oorg.get_where_string();
    if (!org.isEmpty()) {
        // The condition is captured by value because the callback runs after this method has
        // returned. It puts the column name and a space before the stored text and passes the
        // arguments along unchanged.
        c.organisation = [org](const QString& column) {
            return db::SqlCondition{column + QLatin1Char(' ') + org.sql, org.args};
        };
    }
    c.kinds = Cls_vidb1->getvidbcodes();
    for (int i = 0; i < 3; ++i) {
        const controls::cls_text_koran* k = Cls_text_koran[i];
        // The pointer is captured, not the analytic chosen: the control is asked for its condition
        // when the callback is called, once the query knows the column.
        c.koran[i] = [k](const QString& column) { return k->condition(column); };
    }
    const controls::cls_text_koran* means = Cls_text_koran_means;
    c.means = [means](const QString& column) { return means->condition(column, true); };
    return c;
}

// Checks the input, computes and shows the result. Both a rejected input and a failed computation
// leave the grid as it was, still showing the previous statement.
void DviOnSchWindow::select() {
    QString message;
    const MovementChoice c = choice(&message);
    // This finding replaces one already left by choice(), so the user sees a single message even
    // when both checks object.
    if (const auto wrong = movementInputMessage(c)) {
        message = *wrong;
    }
    if (!message.isEmpty()) {
        session_.ui().messageBox(message, ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return;
    }
    if (form_.compute(session_.database(), c)) {
        // Taken at success and kept, so that a later print names the organisation these rows
        // belong to even if the session's choice has changed since.
        computedOrganfull_ = session_.oorg.GetCur_organfull();
        // The reload comes before the hiding, as refresh() runs over the model's row count and
        // must meet the new rows, not the old ones.
        model_->reload();
        for (int col = 0; col < kMovementColumnCount; ++col) {
            grdOnsch->setColumnHidden(col, !form_.columnShown(col));
        }
        refresh();
        showSums();
        grdOnsch->setFocus();
    }
}

// Hides or shows each grid row by the ticks' answer for the same index. Hidden rows stay in the
// model, so row numbers still match the statement.
void DviOnSchWindow::refresh() {
    for (int r = 0; r < model_->rowCount(); ++r) {
        grdOnsch->setRowHidden(r, !form_.ticks().visible(r));
    }
    model_->redraw();
}

void DviOnSchWindow::showSums() {
    lblSumD->setText(form_.ticks().sumd().toString());
    lblSumK->setText(form_.ticks().sumk().toString());
}

// A plain QWidget does not close on Escape, so it is done here; other keys go on to the base
// class.
void DviOnSchWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Prints the last computed statement; changes made to the filters since then have no effect until
// select() runs again.
void DviOnSchWindow::print() {
    MovementPrint p;
    p.organfull = computedOrganfull_;
    p.workingDate = session_.odate.GetDate();
    // The text is trimmed before the comparison, so " 0 " counts as 0 and leaves this off. Other
    // text, an empty one included, turns it on.
    p.cellByCell =
        session_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() != QLatin1String("0");
    const QDir program(paths::programFolder());
    p.templatesFolder = program.filePath(QStringLiteral("templates"));
    p.outputFolder = paths::local(QStringLiteral("Выходные формы"));
    p.cursorName = session_.oadm.GetNameCursor(QStringLiteral("tmp_dvi_on_sch_print_"));
    // The engine has told the user what went wrong with the template.
    form_.print(session_.database(), p);
}

void DviOnSchWindow::call_documents() {
    grdOnsch->setFocus();
    const QModelIndex current = grdOnsch->currentIndex();
    if (!current.isValid()) {
        return;
    }
    // The position is the one on screen, counted from 1, and hidden columns still count. With the
    // columns in their own order "Сумма Д", index 7, gives 8 whether or not those before it are
    // hidden.
    const int position = grdOnsch->horizontalHeader()->visualIndex(current.column()) + 1;
    // An empty result means that the cell leads to no postings, and the command ends silently.
    const auto statement = form_.drillDown(current.row(), position, session_.pub.m_gl_enumerate);
    if (!statement) {
        return;
    }
    // A false return ends the command with the statement untouched; the recomputation below
    // follows a true one.
    if (!showPostings(*records_, *this, *grdOnsch,
                      grdOnsch->columnViewportPosition(current.column()), QStringLiteral("1"),
                      *statement)) {
        return;
    }
    // The filters as they now stand; the row that was current is not sought again.
    select();
    // Needed besides the focus set in select(), which returns without setting it when the input is
    // rejected or the computation fails.
    grdOnsch->setFocus();
}

}  // namespace vorn::ledger
