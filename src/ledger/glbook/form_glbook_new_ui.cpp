/*
 * Builds the ledger's window and carries its actions to the form and back to the grid. Check boxes
 * and the variant list write into the form as they change, while dates, budget kinds and analytics
 * are collected by readChoosers just before they are needed. A computation then goes through the
 * form's lblSelect into its cursor, and showComputed loads that cursor into the grid, hidden until
 * then. The form must have passed Init before it is handed over, and closing the window ends it
 * through Destroy.
 */
#include "ledger/glbook/form_glbook_new_ui.h"

#include "ledger/drill_window_ui.h"

#include "shell/services/session.h"
#include "ui/controls/call_documents.h"
#include "ui/controls/control_look.h"
#include "ui/controls/placement_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::ledger {

OptionLabel::OptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

// The underline and colour mark the label as clickable while the pointer is over it; leaveEvent
// removes them by clearing the whole style sheet, so no other style set on the label would
// survive.
void OptionLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
}

void OptionLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    setStyleSheet(QString());
}

// A disabled label stays silent, which matters for the plan-only label while the plan is off.
void OptionLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (isEnabled()) {
        emit clicked();
    }
}

namespace {

// The parent owns the button. The tip is decoded as UTF-8 because the tips are Russian; the object
// name is plain Latin.
QToolButton* pictureButton(QWidget* parent, const char* name, const char* picture,
                           const char* tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(controls::pictureFile(QString::fromUtf8(picture))));
    b->setToolTip(QString::fromUtf8(tip));
    b->setAutoRaise(true);
    return b;
}

}  // namespace

GlbookWindow::GlbookWindow(std::unique_ptr<form_glbook_new> form, shell::Session& session,
                           controls::MarkingDialogs* marking,
                           const grids::RecordEditForms* editForms,
                           std::function<int(QDialog&)> execDialog, QWidget* parent)
    : QWidget(parent),
      form_(std::move(form)),
      session_(session),
      filterContext_{session.database(), session.pub, session.oadm, marking} {
    setWindowTitle(QString::fromUtf8(form_glbook_new::kCaption));
    // ownLookup_ holds the window's lifetime and lookup_ is the plain pointer that call_documents
    // works through, so the first must live as long as the second is used.
    ownLookup_ = std::make_unique<grids::RecordLookupWindow>(session, this, editForms,
                                                             std::move(execDialog));
    lookup_ = ownLookup_.get();
    // print goes through this stored function and not straight to the dialog, so the choice can be
    // supplied in another way.
    choosePrint = [this](grids::form_select_any_arr& menu) {
        return grids::SelectAnyArrDialog::run(menu, this);
    };

    // The strip of choosers and options.
    const controls::CalendarOpener noCalendar;
    Cls_daterange1 =
        new controls::cls_daterange(filterContext_, session.odate, session.ui(), noCalendar, this);
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_koran1 = new controls::cls_koran(filterContext_, this);
    // The choosers place their members themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{Cls_daterange1, Cls_vidb1, Cls_koran1}) {
        // Their size is taken as the minimum because a layout cannot work out the room needed by
        // members placed by hand and could squeeze them.
        w->setMinimumSize(w->size());
    }
    // The captions, the variants and the switches were filled by the form's Init and are only
    // copied here.
    lblVariant = new QLabel(form_->variantCaption, this);
    lblCode = new QLabel(form_->codeCaption, this);
    cboCollapseEKR = new QComboBox(this);
    cboCollapseEKR->addItems(form_->variants);
    // Variant 1 to 3 stands at row 0 to 2; the same shift is made back wherever the row is read.
    cboCollapseEKR->setCurrentIndex(form_->variant - 1);
    lblColumns = new QLabel(QStringLiteral("Колонки:"), this);
    const char* const columnTexts[4] = {"ост. нач. года", "ост. нач. пер.", "обор. с нач. года",
                                        "ост. на конец пер."};
    auto* columns = new QGridLayout;
    columns->setHorizontalSpacing(2);
    columns->setVerticalSpacing(0);
    columns->addWidget(lblColumns, 0, 0, 1, 4);
    // Boxes and labels fill two rows under the heading, two pairs to a row: switch 3 goes to row
    // 2, its box in column 2 and its label in column 3.
    for (int i = 0; i < 4; ++i) {
        chkColumns[std::size_t(i)] = new QCheckBox(this);
        chkColumns[std::size_t(i)]->setChecked(form_->switches[std::size_t(i)]);
        lblColumnSwitches[std::size_t(i)] =
            new OptionLabel(QString::fromUtf8(columnTexts[i]), this);
        columns->addWidget(chkColumns[std::size_t(i)], 1 + i / 2, (i % 2) * 2);
        columns->addWidget(lblColumnSwitches[std::size_t(i)], 1 + i / 2, (i % 2) * 2 + 1);
        // The box only changes the switch, which the grid follows at the next computation;
        // the label applies it at once.
        connect(chkColumns[std::size_t(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { form_->switches[std::size_t(i)] = on; });
        // toggle runs the box's own handler before it returns, so the switch already has its new
        // value when the grid's columns are set from it.
        connect(lblColumnSwitches[std::size_t(i)], &OptionLabel::clicked, this, [this, i] {
            chkColumns[std::size_t(i)]->toggle();
            if (form_->computed()) {
                const auto [a, b] = form_glbook_new::switchColumns(i);
                grid_column_hide(a, b, form_->switches[std::size_t(i)]);
            }
        });
    }
    // Box and label are taken by reference because the members themselves are filled here. The
    // starting state is set before the callers connect toggled, so it does not write back to the
    // form.
    auto option = [this](QCheckBox*& box, OptionLabel*& label, const char* text, bool on) {
        box = new QCheckBox(this);
        box->setChecked(on);
        label = new OptionLabel(QString::fromUtf8(text), this);
        connect(label, &OptionLabel::clicked, box, &QCheckBox::toggle);
    };
    option(chkPlan, lblPlan, " С планом", form_->withPlan);
    option(chkOnlyPlan, lblOnlyPlan, " Только план", form_->onlyPlan);
    option(chkPodItog, lblPodItog, " С подитогами", form_->subtotals);
    option(chkAlias, lblAlias, "по алиасам ВБ:", form_->alias());
    // Matches withPlan, which Init sets to false; from then on the plan's box opens and closes
    // this pair.
    chkOnlyPlan->setEnabled(false);
    lblOnlyPlan->setEnabled(false);
    connect(chkPlan, &QCheckBox::toggled, this, [this](bool on) {
        form_->withPlan = on;
        chkOnlyPlan->setEnabled(on);
        lblOnlyPlan->setEnabled(on);
    });
    connect(chkOnlyPlan, &QCheckBox::toggled, this, [this](bool on) { form_->onlyPlan = on; });
    connect(chkPodItog, &QCheckBox::toggled, this, [this](bool on) { form_->subtotals = on; });
    connect(chkAlias, &QCheckBox::toggled, this, [this](bool on) { form_->setAlias(on); });
    // activated comes only from the user's choice, not from the setCurrentIndex above.
    connect(cboCollapseEKR, &QComboBox::activated, this,
            [this](int row) { form_->variant = row + 1; });

    lblSelect = new OptionLabel(QStringLiteral("применить"), this);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    lblSelect->setToolTip(QStringLiteral(" Расчитать "));
    QFont bold = lblSelect->font();
    bold.setBold(true);
    lblSelect->setFont(bold);
    cmdTotals = pictureButton(this, "cmdTotals", "grafic\\rxm\\funnel.bmp",
                              form_glbook_new::kTotalsOnlyTip);
    cmdTotals->setText(QStringLiteral("Σ"));
    cmdTotals->setCheckable(true);
    cmdPrint = pictureButton(this, "cmdPrint", "grafic\\wizbmps\\wzprint.bmp", " Печать ");
    cmdExit = pictureButton(this, "cmdExit", "grafic\\wizbmps\\wzclose.bmp", " Выход ");
    connect(lblSelect, &OptionLabel::clicked, this, &GlbookWindow::compute);
    // The button is checkable and has already flipped itself when clicked arrives, so toggleTotals
    // sets its state again from the form.
    connect(cmdTotals, &QToolButton::clicked, this, [this] { toggleTotals(); });
    connect(cmdPrint, &QToolButton::clicked, this, &GlbookWindow::print);
    connect(cmdExit, &QToolButton::clicked, this, &QWidget::close);

    // Two rows: the period, the variant and the switches with the commands at the right; the
    // budget kinds and the analytics with the options at the right.
    auto* first = new QHBoxLayout;
    first->addWidget(Cls_daterange1);
    first->addSpacing(12);
    auto* variantBox = new QGridLayout;
    variantBox->setVerticalSpacing(0);
    variantBox->addWidget(lblVariant, 0, 0, 1, 2);
    variantBox->addWidget(lblCode, 1, 0);
    variantBox->addWidget(cboCollapseEKR, 1, 1);
    first->addLayout(variantBox);
    first->addSpacing(12);
    first->addLayout(columns);
    first->addStretch(1);
    first->addWidget(lblSelect);
    first->addSpacing(6);
    first->addWidget(cmdTotals);
    first->addWidget(cmdPrint);
    first->addWidget(cmdExit);
    auto* second = new QHBoxLayout;
    second->addWidget(Cls_vidb1);
    second->addWidget(Cls_koran1);
    second->addStretch(1);
    for (auto [box, label] : {std::pair{chkPlan, lblPlan}, std::pair{chkOnlyPlan, lblOnlyPlan},
                              std::pair{chkPodItog, lblPodItog}}) {
        second->addWidget(box);
        second->addWidget(label);
        second->addSpacing(8);
    }
    // Here the label stands before its box, as its text ends in a colon.
    second->addWidget(lblAlias);
    second->addWidget(chkAlias);
    auto* strip = new QVBoxLayout;
    strip->setSpacing(2);
    strip->addLayout(first);
    strip->addLayout(second);

    Cls_grid_form1 = new grids::cls_grid_form(session.database(), session.oadm, session.ui(), this);
    Cls_grid_form1->setObjectName(QStringLiteral("Cls_grid_form1"));
    // The grid calls back into this window for its menu; the destructor withdraws the pointer.
    Cls_grid_form1->setHost(this);
    Cls_grid_form1->setHeaderHeight(46);
    // The description must be in the state before showComputed loads the table for the first time.
    form_->describe(Cls_grid_form1->state());
    // The flag column and "Счет" stay in place at the first computation.
    Cls_grid_form1->state().first_lock_column = 2;
    // Being hidden also means that nothing has been shown yet: toggleTotals and print test for it.
    Cls_grid_form1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(Cls_grid_form1, 1);
    // Until the first computation the strip stays at the top of the empty window.
    layout->addStretch(0);

    cmdExit->setFocus();
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->availableGeometry();
        // Starts from at most 1000 by 600 and grows on a larger screen: an available area of 1920
        // by 1040 gives 1894 by 1000, one of 800 by 600 stays at 800 by 600.
        QRect g(s.left() + 8, s.top() + 6, std::min(s.width(), 1000), std::min(s.height(), 600));
        if (s.width() > 850) {
            g.setWidth(s.width() - 26);
        }
        if (s.height() > 600) {
            g.setHeight(s.height() - 40);
        }
        setGeometry(g);
    }
}

// The grid is a child and is deleted by QWidget's destructor, after this one has run; without the
// reset it could still call a host that is gone.
GlbookWindow::~GlbookWindow() {
    Cls_grid_form1->setHost(nullptr);
}

// Must run before every use of the form's dates, kinds or analytics, as those choosers send no
// changes to it. The check boxes need no reading, their handlers keep the form current.
void GlbookWindow::readChoosers() {
    form_->from = Cls_daterange1->get_date1();
    form_->to = Cls_daterange1->get_date2();
    form_->kinds = Cls_vidb1->getvidbcodes();
    form_->koran = Cls_koran1->codes();
    form_->variant = cboCollapseEKR->currentIndex() + 1;
}

// When the form refuses or fails, the grid keeps what it was showing.
void GlbookWindow::compute() {
    readChoosers();
    if (!form_->lblSelect()) {
        return;
    }
    showComputed();
}

// Needs a computed form, since the result is dereferenced below. Sorting and filter of the
// previous table are dropped, so the new one opens complete and in its computed order.
void GlbookWindow::showComputed() {
    auto& state = Cls_grid_form1->state();
    Cls_grid_form1->show();
    state.OrderTable.clear();
    state.SaveFilter = false;
    state.filter_outer = {};
    // setChecked does not emit clicked, so this releases the button without running toggleTotals.
    cmdTotals->setChecked(false);
    cmdTotals->setToolTip(QString::fromUtf8(form_->totalsTip()));
    Cls_grid_form1->load_table();
    // The text of a line is read whole, and so is an amount of the mask's width; the headings
    // take two lines instead.
    int text = 220;
    // Measured in bold because the account and grand totals are drawn so and take more room than
    // the same text in the plain font.
    QFont bold = Cls_grid_form1->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (const GlbookRow& r : form_->result()->rows) {
        text = std::max(text, metrics.horizontalAdvance(r.sch1) + 12);
    }
    // The locked columns have a view of their own, which may be absent; where it exists, both need
    // the same width for the account column, index 1 after the flag column.
    for (QTableView* view :
         {static_cast<QTableView*>(Cls_grid_form1), Cls_grid_form1->lockedView()}) {
        if (view) {
            view->setColumnWidth(1, text);
        }
    }
    // The period's turnover has no switch, so applySwitches below would not give these two their
    // width.
    for (int column : {7, 8}) {
        Cls_grid_form1->setColumnWidth(column - 1, amountWidth());
    }
    applySwitches();
}

// Brings in boxes ticked since the last computation, which had changed only the form until now.
void GlbookWindow::applySwitches() {
    for (int i = 0; i < 4; ++i) {
        const auto [a, b] = form_glbook_new::switchColumns(i);
        grid_column_hide(a, b, form_->switches[std::size_t(i)]);
    }
}

// At least the 80 of the grid's description, more when the font needs it: a text 95 wide gives
// 107, one 50 wide stays at 80.
int GlbookWindow::amountWidth() const {
    return std::max(80, fontMetrics().horizontalAdvance(QStringLiteral("9 999 999 999,99")) + 12);
}

// Takes column numbers counted from 1 and shifts them to Qt's indexes from 0. Despite the name,
// true for the last argument shows the pair.
void GlbookWindow::grid_column_hide(int first, int second, bool shown) {
    for (int column : {first, second}) {
        Cls_grid_form1->setColumnHidden(column - 1, !shown);
        if (shown) {
            Cls_grid_form1->setColumnWidth(column - 1, amountWidth());
        }
    }
}

void GlbookWindow::toggleTotals() {
    // The grid's test comes first, so with no grid on screen the form's flag is not turned. The
    // button has already pressed itself and must be released by hand.
    if (!Cls_grid_form1->isVisible() || !form_->toggleTotalsOnly()) {
        cmdTotals->setChecked(false);
        return;
    }
    auto& state = Cls_grid_form1->state();
    state.SaveFilter = false;
    // Replaces whatever outer filter was there; releasing the button leaves the grid with an empty
    // one, not with the earlier filter.
    state.filter_outer =
        form_->totalsOnly ? form_glbook_new::totalsFilter() : grids::GridCondition();
    Cls_grid_form1->set_filter();
    cmdTotals->setChecked(form_->totalsOnly);
    cmdTotals->setToolTip(QString::fromUtf8(form_->totalsTip()));
}

void GlbookWindow::func_filtr(bool fromMenu) {
    // The base does the filtering first, since the test below looks at the state it leaves. If the
    // filter is now empty while the totals view was on, the flag and button are released to agree
    // with the grid.
    GridHost::func_filtr(fromMenu);
    auto& state = Cls_grid_form1->state();
    if (!state.SaveFilter && state.filter_outer.isEmpty() && form_->totalsOnly) {
        form_->totalsOnly = false;
        cmdTotals->setChecked(false);
        cmdTotals->setToolTip(QString::fromUtf8(form_->totalsTip()));
    }
}

// The row is set both in the grid's state and in the view, as call_documents reads the first and
// the user sees the second. A line not found gives a negative row and clears the view's current
// cell.
void GlbookWindow::standOn(int c_tab) {
    auto& state = Cls_grid_form1->state();
    const int row =
        state.model().firstRowWhere(grids::GridCondition::equal(QStringLiteral("c_tab"), c_tab));
    state.setCurrentRow(row);
    Cls_grid_form1->setCurrentIndex(row >= 0 ? Cls_grid_form1->gridModel().index(row, 1)
                                             : QModelIndex());
}

void GlbookWindow::call_documents() {
    if (!form_->computed()) {
        return;
    }
    Cls_grid_form1->setFocus();
    // Counted from 1, as drillDown expects; the viewport position below needs it less one.
    const int position = Cls_grid_form1->activeColumn();
    auto& state = Cls_grid_form1->state();
    const int row = state.currentRow();
    if (row < 0) {
        return;
    }
    // The row on screen depends on sorting and filter, so the line is identified by its c_tab and
    // not by the row.
    const int c_tab = int(state.model().value(row, QStringLiteral("c_tab")).integer());
    const auto statement = form_->drillDown(c_tab, position);
    if (!statement) {
        return;
    }
    // A copy on purpose: the recomputation replaces the rows this text comes from. The line is
    // known to exist because drillDown returned a statement for it.
    const QString sch1 = form_->row(c_tab)->sch1;
    // On false nothing is recomputed, and the grid keeps its filter, sorting and place.
    if (!showPostings(*lookup_, *this, *Cls_grid_form1,
                      Cls_grid_form1->columnViewportPosition(position - 1), QStringLiteral("1"),
                      *statement, 0)) {
        return;
    }
    // The new figures follow the choosers as they stand now, which may differ from those of the
    // table just left.
    readChoosers();
    const auto at = form_->recomputeAfterDrill(sch1);
    showComputed();
    // Comes after showComputed, because the row can only be found in the newly loaded table.
    if (at) {
        standOn(*at);
    }
    Cls_grid_form1->setFocus();
}

void GlbookWindow::print() {
    if (!form_->computed() || !Cls_grid_form1->isVisible()) {
        return;
    }
    // The left edge is kept from going below zero: a window at 8 and 500 wide would give -67 and
    // gets 0.
    grids::form_select_any_arr menu(
        controls::inMainArea(this).y(), std::max(0, controls::inMainArea(this).x() + width() - 575),
        {{QStringLiteral("1"), QStringLiteral("  Журнал КНИГА-ГЛАВНАЯ")},
         {QStringLiteral("2"), QStringLiteral("  Оборотно-сальдовая ведомость")}},
        2, QStringLiteral("0,300"), QStringLiteral("1"), 120, 320);
    const grids::SelectAnyArrResult chosen = choosePrint(menu);
    if (!chosen.m_Flag_SelectAny) {
        return;
    }
    readChoosers();
    // Any answer other than \"2\" means the ledger.
    const GlbookPrintKind kind = chosen.m_String_SelectAny == QLatin1String("2")
                                     ? GlbookPrintKind::TurnoverSheet
                                     : GlbookPrintKind::Ledger;
    // The list of shown lines costs a query and is used by the ledger alone, so the other print
    // gets an empty one.
    form_->cmdPrint(kind, kind == GlbookPrintKind::Ledger
                              ? form_->shownRows(Cls_grid_form1->state())
                              : std::vector<GlbookRow>{});
}

// Goes through close, so that closeEvent runs and the options are stored just as with the exit
// button.
void GlbookWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The menu is freed and the settings are written at closing, without waiting for the window object
// to be deleted.
void GlbookWindow::closeEvent(QCloseEvent* event) {
    form_->Destroy();
    QWidget::closeEvent(event);
}

}  // namespace vorn::ledger
