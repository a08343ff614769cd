/*
 * Lays out the controls of the budget book window and carries the user's actions to its form and
 * the results back to the grid. A computation copies the controls into the form and, only if the
 * form succeeds, describes and reloads the grid. Drill-down, print and the totals filter work only
 * while a computed book is visible. The form has to be opened by Init before it comes here,
 * because the constructor shows its period and options; closing the window ends it through
 * Destroy.
 */
#include "ledger/form_booksb_new_ui.h"

#include "ledger/drill_window_ui.h"
#include "ledger/glbook/form_glbook_new_ui.h"
#include "shell/services/session.h"
#include "ui/controls/call_documents.h"
#include "ui/controls/control_look.h"
#include "ui/controls/placement_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::ledger {

namespace {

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

BooksbWindow::BooksbWindow(std::unique_ptr<form_booksb_new> form, shell::Session& session,
                           controls::MarkingDialogs* marking,
                           const grids::RecordEditForms* editForms,
                           std::function<int(QDialog&)> execDialog, QWidget* parent)
    : QWidget(parent),
      form_(std::move(form)),
      session_(session),
      filterContext_{session.database(), session.pub, session.oadm, marking} {
    setObjectName(QStringLiteral("form_booksb_new"));
    setWindowTitle(QString::fromUtf8(form_booksb_new::kCaption));
    ownLookup_ = std::make_unique<grids::RecordLookupWindow>(session, this, editForms,
                                                             std::move(execDialog));
    lookup_ = ownLookup_.get();

    cboBook = new QComboBox(this);
    cboBook->setObjectName(QStringLiteral("cboBook"));
    // The order must stay that of budgetBooks(): readChoosers passes the row number, and the form
    // looks up the code by it.
    for (const BookEntry& b : budgetBooks()) {
        // The list shows each title indented by four blanks.
        cboBook->addItem(QStringLiteral("    ") + b.caption, b.code);
    }
    cboVarView = new QComboBox(this);
    cboVarView->setObjectName(QStringLiteral("cboVarView"));
    cboVarView->addItems(form_booksb_new::views());
    cboBook->setCurrentIndex(0);
    cboVarView->setCurrentIndex(0);

    const controls::CalendarOpener noCalendar;
    Cls_daterange1 =
        new controls::cls_daterange(filterContext_, session.odate, session.ui(), noCalendar, this);
    Cls_daterange1->set_date1(form_->from);
    Cls_daterange1->set_date2(form_->to);
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_koran1 = new controls::cls_koran(filterContext_, this);
    // The choosers place their members themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{Cls_daterange1, Cls_vidb1, Cls_koran1}) {
        // A widget with neither a layout nor a size hint of its own can be squeezed to nothing by
        // the strip's layouts, so the present size becomes the minimum.
        w->setMinimumSize(w->size());
    }

    // Box and label come in by reference, so the members themselves are set. The check mark is set
    // before the toggled connections below exist, so showing a stored option does not write it
    // back to the settings.
    auto option = [this](QCheckBox*& box, OptionLabel*& label, const char* text, bool on) {
        box = new QCheckBox(this);
        box->setChecked(on);
        label = new OptionLabel(QString::fromUtf8(text), this);
        connect(label, &OptionLabel::clicked, box, &QCheckBox::toggle);
    };
    option(chkDopKr, lblDopKr, " с графами КорАн.1,2,3", form_->dopKr());
    option(chkDopTs, lblDopTs, " с графой Тип Средств", form_->dopTs());
    connect(chkDopKr, &QCheckBox::toggled, this, [this](bool on) { form_->setDopKr(on); });
    connect(chkDopTs, &QCheckBox::toggled, this, [this](bool on) { form_->setDopTs(on); });

    lblSelect = new OptionLabel(QStringLiteral("применить"), this);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    lblSelect->setToolTip(QStringLiteral(" Расчитать "));
    QFont bold = lblSelect->font();
    bold.setBold(true);
    lblSelect->setFont(bold);
    optView =
        pictureButton(this, "optView", "grafic\\rxm\\funnel.bmp", form_booksb_new::kTotalsOnlyTip);
    optView->setText(QStringLiteral("Σ"));
    optView->setCheckable(true);
    cmdPrint = pictureButton(this, "cmdPrint", "grafic\\wizbmps\\wzprint.bmp", " Печать ");
    // Shown where the picture is missing.
    cmdPrint->setText(QStringLiteral("Печать"));
    cmdExit = pictureButton(this, "cmdExit", "grafic\\wizbmps\\wzclose.bmp", " Выход ");
    // Shown where the picture is missing.
    cmdExit->setText(QStringLiteral("Выход"));
    connect(lblSelect, &OptionLabel::clicked, this, &BooksbWindow::compute);
    // Unlike toggled, clicked is not emitted by setChecked, so showTotalsPressed can set the
    // button without running toggleTotals again.
    connect(optView, &QToolButton::clicked, this, &BooksbWindow::toggleTotals);
    connect(cmdPrint, &QToolButton::clicked, this, &BooksbWindow::print);
    connect(cmdExit, &QToolButton::clicked, this, &QWidget::close);

    // Two rows: the book, the view and the period with the commands at the right; the budget
    // kinds and the analytics with the options at the right.
    auto* choices = new QGridLayout;
    choices->setVerticalSpacing(2);
    choices->addWidget(new QLabel(QStringLiteral("Книга:"), this), 0, 0);
    choices->addWidget(cboBook, 0, 1);
    auto* viewLabel = new QLabel(QStringLiteral("Вариант\nотображения:"), this);
    choices->addWidget(viewLabel, 1, 0);
    choices->addWidget(cboVarView, 1, 1);
    auto* first = new QHBoxLayout;
    first->addLayout(choices);
    first->addSpacing(12);
    first->addWidget(Cls_daterange1);
    first->addStretch(1);
    first->addWidget(chkDopKr);
    first->addWidget(lblDopKr);
    first->addSpacing(12);
    first->addWidget(lblSelect);
    first->addSpacing(6);
    first->addWidget(optView);
    first->addWidget(cmdPrint);
    first->addWidget(cmdExit);
    auto* second = new QHBoxLayout;
    second->addWidget(Cls_vidb1);
    second->addWidget(Cls_koran1);
    second->addStretch(1);
    second->addWidget(chkDopTs);
    second->addWidget(lblDopTs);
    auto* strip = new QVBoxLayout;
    strip->setSpacing(2);
    strip->addLayout(first);
    strip->addLayout(second);

    Cls_grid_form1 = new grids::cls_grid_form(session.database(), session.oadm, session.ui(), this);
    Cls_grid_form1->setObjectName(QStringLiteral("Cls_grid_form1"));
    Cls_grid_form1->setHost(this);
    // Two-line captions.
    Cls_grid_form1->setHeaderHeight(32);
    // Nothing is computed yet, so this gives column set 1; the grid stays hidden and unloaded
    // until showComputed.
    form_->describe(Cls_grid_form1->state());
    Cls_grid_form1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    // Factor 1 against the 0 of the stretch below: a visible grid takes the spare height, a hidden
    // one leaves it to the stretch.
    layout->addWidget(Cls_grid_form1, 1);
    // Until the first computation the strip stays at the top of the empty window.
    layout->addStretch(0);

    setMinimumSize(layout->minimumSize());
    makeKeys();
    cboBook->setFocus();
    // The size follows the screen: 1920 by 1040 gives a window of 1894 by 1000, while 800 by 600
    // stays 800 by 600.
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->availableGeometry();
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

BooksbWindow::~BooksbWindow() {
    // The grid is a child widget, deleted by ~QWidget after this destructor has run, so it must
    // let go of its host while the host still exists.
    Cls_grid_form1->setHost(nullptr);
}

// Between computations the form's fields may lag behind the controls. The view list counts from 0,
// the form from 1.
void BooksbWindow::readChoosers() {
    form_->bookRow = cboBook->currentIndex();
    form_->view = cboVarView->currentIndex() + 1;
    form_->from = Cls_daterange1->get_date1();
    form_->to = Cls_daterange1->get_date2();
    form_->kinds = Cls_vidb1->getvidbcodes();
    form_->koran = Cls_koran1->codes();
}

void BooksbWindow::makeKeys() {
    // The program's own assignments of these keys rest while the books are active; they are
    // theirs again in any other window.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_N),
          QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::CTRL | Qt::Key_S),
          QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_P),
          QKeySequence(Qt::CTRL | Qt::Key_Delete)}) {
        // The shortcut takes the key press and the empty slot does nothing with it. The default
        // context, Qt::WindowShortcut, ties it to the active window.
        new QShortcut(keys, this, [] {});
    }
}

void BooksbWindow::compute() {
    readChoosers();
    if (!form_->lblSelect()) {
        return;
    }
    showComputed();
}

// The new columns come first, then sort and filters are cleared, then the rows are loaded. A sort
// on kod left over from set 1 would name a column that set 4 does not have.
void BooksbWindow::showComputed() {
    auto& state = Cls_grid_form1->state();
    form_->describe(state);
    state.OrderTable.clear();
    state.SaveFilter = false;
    state.filter_outer = {};
    showTotalsPressed(false);
    Cls_grid_form1->show();
    Cls_grid_form1->load_table();
}

void BooksbWindow::showTotalsPressed(bool pressed) {
    optView->setChecked(pressed);
    optView->setToolTip(QString::fromUtf8(pressed ? form_booksb_new::kShowAllTip
                                                  : form_booksb_new::kTotalsOnlyTip));
}

// `pressed` is the state Qt has already given the button, so a refusal has to release it again. An
// empty condition lifts the totals filter.
void BooksbWindow::toggleTotals(bool pressed) {
    if (!form_->computed() || !Cls_grid_form1->isVisible()) {
        showTotalsPressed(false);
        return;
    }
    auto& state = Cls_grid_form1->state();
    state.SaveFilter = false;
    state.filter_outer = pressed ? form_booksb_new::totalsFilter() : grids::GridCondition();
    Cls_grid_form1->set_filter();
    showTotalsPressed(pressed);
}

// The base class acts first, because the state is judged after it. With neither SaveFilter nor an
// outer condition left, no totals filter is in force and the button is released.
void BooksbWindow::func_filtr(bool fromMenu) {
    GridHost::func_filtr(fromMenu);
    const auto& state = Cls_grid_form1->state();
    if (!state.SaveFilter && state.filter_outer.isEmpty()) {
        showTotalsPressed(false);
    }
}

void BooksbWindow::call_documents() {
    if (!form_->computed() || !Cls_grid_form1->isVisible()) {
        return;
    }
    Cls_grid_form1->setFocus();
    const int column = Cls_grid_form1->activeColumn();
    auto& state = Cls_grid_form1->state();
    const int row = state.currentRow();
    if (row < 0) {
        return;
    }
    // The number is read from the row's data and not from its place: with totals only or another
    // sort, row 0 may well carry c_tab 5.
    const int c_tab = int(state.model().value(row, QStringLiteral("c_tab")).integer());
    const auto drill = form_->drillDown(c_tab, column);
    if (!drill) {
        return;
    }
    // `column` counts from 1 with the mark column first, the grid's own columns from 0, hence
    // column - 1.
    if (!showPostings(*lookup_, *this, *Cls_grid_form1,
                      Cls_grid_form1->columnViewportPosition(column - 1), drill->variant,
                      drill->statement)) {
        return;
    }
    // Computed again with the choices as they stand now; a refused computation keeps the book
    // as it is shown.
    compute();
    // `drill` is a local value, so it is still there after compute has replaced the lines. The way
    // back takes two steps: refind gives the line's present c_tab, then the model gives the row
    // that holds it.
    if (const auto at = form_->refind(drill->refind)) {
        const int found =
            state.model().firstRowWhere(grids::GridCondition::equal(QStringLiteral("c_tab"), *at));
        if (found >= 0) {
            state.setCurrentRow(found);
            Cls_grid_form1->setCurrentIndex(
                Cls_grid_form1->gridModel().index(found, std::max(column - 1, 0)));
        }
    }
    Cls_grid_form1->setFocus();
}

void BooksbWindow::print() {
    if (!form_->computed() || !Cls_grid_form1->isVisible()) {
        return;
    }
    // Filter and order are the grid's own, so a totals-only view or a changed sort is printed as
    // shown.
    const auto& state = Cls_grid_form1->state();
    // The engine has told the user what went wrong with the template.
    form_->cmdPrint(state.cNameCursor(), state.model().filter(), state.shownOrderSql());
}

// The controls are read first because the user may have changed the dates since the last
// computation, and the form moves its own copies, which are then shown again.
void BooksbWindow::orgrefresh() {
    form_->from = Cls_daterange1->get_date1();
    form_->to = Cls_daterange1->get_date2();
    form_->orgrefresh();
    Cls_daterange1->set_date1(form_->from);
    Cls_daterange1->set_date2(form_->to);
}

void BooksbWindow::keyPressEvent(QKeyEvent* event) {
    // What no box took for itself closes the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Going through the button gives Esc and "Выход" one path: close, then closeEvent.
        cmdExit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BooksbWindow::closeEvent(QCloseEvent* event) {
    // Frees the menu and drops the cursor at once, even if the widget is deleted later. The form's
    // destructor calls Destroy again, which then finds open_ false and returns.
    form_->Destroy();
    QWidget::closeEvent(event);
}

}  // namespace vorn::ledger
