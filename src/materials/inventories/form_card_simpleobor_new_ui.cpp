/*
 * Turns the filter boxes into a set of conditions, has form_ compute the turnover statement from
 * them and shows the result in a grid. A computation runs through select(): filters() reads the
 * controls, form_.lblSelect computes, the conditions are copied for the operations bar and the
 * print heading, and loadGrid() refills the grid. The item card, the drill-down, the marks and the
 * print work on that computed statement and return early without one. After a saved card or a
 * chosen document line select() runs again, and the row is found anew by its data, since its old
 * number may no longer hold. The registration at the end opens the window, or raises the one
 * already open, and connects it to the card and settings dialogs.
 */
#include "materials/inventories/form_card_simpleobor_new_ui.h"

#include "materials/inventories/inventory_operations_ui.h"

#include "materials/form_materspr_edit_ui.h"
#include "materials/inventories/form_simpleobor_set_view_ui.h"
#include "materials/inventories/inventory_print.h"
#include "platform/paths.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/cls_error.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "ui/controls/call_documents.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_txt_spr_sprmat_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/cls_grid_form_menu_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vorn::materials::inventories {

namespace {

// The workstation parameter that keeps the chosen view. It holds the view's number, counted from
// 1, not the combo's index.
constexpr const char* kStoredView = "varview_ob_mat";

}  // namespace

// The members are built in the order the header declares them, and this list relies on it:
// context_ takes lookup_, lines_ takes execDialog_, and drillLookup_ takes the address of lines_.
// Reordering those declarations would hand out a member not yet built. The execDialog argument may
// be moved from here, so the body uses execDialog_.
InventoriesWindow::InventoriesWindow(shell::Session& session, controls::MarkingDialogs* marking,
                                     shell::Blokirovka& menuLock,
                                     const grids::RecordEditForms* editForms,
                                     std::function<int(QDialog&)> execDialog,
                                     std::function<bool(const QString&)> openCard, QWidget* parent)
    : QWidget(parent),
      session_(session),
      menuLock_(menuLock),
      form_(session),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, marking},
      // The handler before the window's comes back when it closes.
      errors_(std::make_unique<shell::ErrorHandlerScope>(session.database(), session.oerror)),
      execDialog_(execDialog ? std::move(execDialog) : [](QDialog& d) { return d.exec(); }),
      lines_(session, this, editForms, execDialog_),
      drillLookup_(&lines_),
      openCard_(std::move(openCard)) {
    // The registration finds an open window by this name, and the refresh after a change of
    // organisation is registered under it, so the strings must stay equal.
    setObjectName(QStringLiteral("form_card_simpleobor_new"));
    setWindowTitle(QString::fromUtf8(form_card_simpleobor_new::kCaption));
    menuLock_.set(1);
    // Comes before the operations bar and the item picker, which are both handed *records_.
    records_ = std::make_unique<grids::RecordLookupWindow>(session, this);
    operations_ = std::make_unique<InventoryOperationsBar>(session, *this, *records_, execDialog_);

    auto* outer = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    Cls_text_sch1 = new controls::cls_text_sch(context_, false, this);
    Cls_text_sch1->Cls_text1->Label1->setText(QStringLiteral("Счет:"));
    Cls_text_sch1->Cls_text1->save_caption = QStringLiteral(" Счета по Материальным запасам");
    // The material accounts without a KOSGU tail: 105 and "108 56".
    Cls_text_sch1->Cls_text1->save_where.append(
        {QStringLiteral("substr(sch, 8, 3) = '000' AND (substr(sch, 1, 3) = '105' OR "
                        "substr(sch, 1, 6) = '108 56')"),
         {}});
    filters->addWidget(Cls_text_sch1, 0, 0);
    Cls_txt_spr_sprmat1 = new controls::cls_txt_spr_sprmat(
        session.database(), session.pub, session.oadm, session.oorg, *records_, this);
    Cls_txt_spr_sprmat1->setMinimumWidth(320);
    filters->addWidget(Cls_txt_spr_sprmat1, 1, 0);
    Cls_text_xr1 = new controls::cls_text_xr(context_, this);
    Cls_text_mol1 = new controls::cls_text_mol(context_, this);
    controls::pairPlaceAndPerson(*Cls_text_xr1, *Cls_text_mol1);
    // Room for the name beside the code.
    Cls_text_xr1->setMinimumWidth(260);
    Cls_text_mol1->setMinimumWidth(260);
    filters->addWidget(Cls_text_xr1, 0, 1);
    filters->addWidget(Cls_text_mol1, 1, 1);
    const controls::CalendarOpener noCalendar;
    Cls_daterange1 =
        new controls::cls_daterange(filterContext_, session.odate, session.ui(), noCalendar, this);
    Cls_daterange1->lbl1->setText(QStringLiteral("за период с:"));
    Cls_daterange1->lbl2->setText(QStringLiteral("по:"));
    // The size the box was built with becomes its minimum, so the layout can widen it but not
    // squeeze it.
    Cls_daterange1->setMinimumSize(Cls_daterange1->size());
    filters->addWidget(Cls_daterange1, 0, 2);
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->lblCaption->setText(QStringLiteral("Б-т:"));
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    filters->addWidget(Cls_vidb1, 1, 2);
    Cls_text_koran_grmat1 = new controls::cls_text_koran(context_, marking, this);
    // This box stands outside the analytics strip: it stays on screen, and filters() passes its
    // condition on, even when the strip is not in use.
    Cls_text_koran_grmat1->fill_data(4, true);
    Cls_text_koran_grmat1->setMinimumWidth(Cls_text_koran_grmat1->partsWidth());
    filters->addWidget(Cls_text_koran_grmat1, 1, 3);
    outer->addLayout(filters);

    // The analytics strip, with the type of means: in use when the database says so; else
    // none of its filters takes part in anything.
    fl_filter_on_koran =
        session.oadm
            .SelectParameter(QStringLiteral("filter_on_koran_in_obor"), {}, {}, QStringLiteral("0"))
            .trimmed() == QLatin1String("1");
    // The strip is built in full even when it is not in use, and only hidden. filters() calls on
    // Cls_text_koran_means whatever the flag says, so that pointer has to be valid.
    koranStrip = new QFrame(this);
    koranStrip->setFixedHeight(form_card_simpleobor_new::kKoranStripHeight);
    auto* strip = new QHBoxLayout(koranStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    // The arrays count from 0, the analytics from 1: the box at index 0 is filled with
    // fill_data(1), its check box is named chkNo_koran1 and its state is kept under
    // ob_mat_nosel_koran1.
    for (int i = 0; i < 3; ++i) {
        Cls_text_koran[i] = new controls::cls_text_koran(context_, marking, koranStrip);
        Cls_text_koran[i]->fill_data(i + 1, true);
        strip->addWidget(Cls_text_koran[i]);
        chkNoKoran[i] = new QCheckBox(QStringLiteral("без колонки"), koranStrip);
        chkNoKoran[i]->setObjectName(QStringLiteral("chkNo_koran%1").arg(i + 1));
        chkNoKoran[i]->setToolTip(QStringLiteral(" Не отображать колонку Кор.Ан.%1 ").arg(i + 1));
        // The workstation keeps each box as it was last set.
        const QString key = QStringLiteral("ob_mat_nosel_koran%1").arg(i + 1);
        // The stored state goes in before toggled is connected. In the other order, restoring a
        // "1" would at once write it back.
        chkNoKoran[i]->setChecked(
            session.oadm.SelectParameterLocSet(key, 0, 0, QStringLiteral("0")).trimmed() ==
            QLatin1String("1"));
        // The key is captured by value because it is a local of the loop body, gone long before
        // the box is clicked.
        connect(chkNoKoran[i], &QCheckBox::toggled, this, [this, key](bool on) {
            session_.oadm.UpdateParameterLocSet(key,
                                                on ? QStringLiteral("1") : QStringLiteral("0"));
        });
        strip->addWidget(chkNoKoran[i]);
    }
    Cls_text_koran_means = new controls::cls_text_koran(context_, marking, koranStrip);
    Cls_text_koran_means->fill_data(11, true, {QStringLiteral("gr = ?"), {QStringLiteral("010")}});
    strip->addWidget(Cls_text_koran_means);
    koranStrip->setVisible(fl_filter_on_koran);
    outer->addWidget(koranStrip);

    auto* bar = new QHBoxLayout;
    cboVar = new QComboBox(this);
    cboVar->addItems(form_card_simpleobor_new::viewList());
    // Views count from 1 and the combo from 0, hence the subtraction: view 3 is index 2. The index
    // is set before currentIndexChanged is connected, so opening the window stores nothing.
    cboVar->setCurrentIndex(form_card_simpleobor_new::storedView(session.oadm.SelectParameterLocSet(
                                QString::fromLatin1(kStoredView), 0, 0, QStringLiteral("3"))) -
                            1);
    chkAll = new QCheckBox(QStringLiteral(" Все"), this);
    chkAll->setToolTip(QStringLiteral(" все материалы, также без остатков и оборотов "));
    chkNoPer = new QCheckBox(QStringLiteral("без внутр. перемещений"), this);
    chkNoPer->setObjectName(QStringLiteral("chkNo_vnper"));
    chkNoPer->setToolTip(QStringLiteral(" Не учитывать внутренние перемещения "));
    chkNoPer->setChecked(
        session.oadm
            .SelectParameterLocSet(QStringLiteral("ob_mat_nosel_vnper"), 0, 0, QStringLiteral("0"))
            .trimmed() == QLatin1String("1"));
    connect(chkNoPer, &QCheckBox::toggled, this, [this](bool on) {
        session_.oadm.UpdateParameterLocSet(QStringLiteral("ob_mat_nosel_vnper"),
                                            on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    lblSelect = new QPushButton(QStringLiteral("применить"), this);
    lblSelect->setToolTip(QStringLiteral(" Расчитать "));
    optItog = new QToolButton(this);
    optItog->setCheckable(true);
    optItog->setText(QStringLiteral("Σ"));
    optItog->setToolTip(QStringLiteral(" показывать только итоговые строки "));
    cmdSettings = new QPushButton(QStringLiteral("Настройка"), this);
    cmdSettings->setObjectName(QStringLiteral("cmdSettings"));
    cmdSettings->setToolTip(QStringLiteral(" Настройка "));
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral(" Печать "));
    cmdExit = new QPushButton(QStringLiteral("Выход"), this);
    cmdExit->setToolTip(QStringLiteral(" Выход "));
    lblVar = new QLabel(QStringLiteral("Вариант\nотображения:"), this);
    bar->addWidget(lblVar);
    bar->addWidget(cboVar);
    bar->addWidget(chkAll);
    bar->addWidget(chkNoPer);
    bar->addWidget(lblSelect);
    bar->addWidget(optItog);
    bar->addStretch();
    bar->addWidget(cmdSettings);
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdExit);
    outer->addLayout(bar);

    grid = new grids::cls_grid_form(session.database(), session.oadm, session.ui(), this);
    grid->setObjectName(QStringLiteral("cls_grid_form1"));
    grid->setHost(this);
    // The columns are described already here, so the grid has its description before the first
    // computation; loadGrid() describes them again for the view computed.
    form_.describe(grid->state());
    // The help pane, once made, stands under the grid.
    Splitter21 = new QSplitter(Qt::Vertical, this);
    Splitter21->setObjectName(QStringLiteral("Splitter21"));
    // Neither the grid nor the help pane can be dragged down to nothing.
    Splitter21->setChildrenCollapsible(false);
    Splitter21->addWidget(grid);
    outer->addWidget(Splitter21, 1);

    connect(lblSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSettings, &QPushButton::clicked, this, &InventoriesWindow::settings);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(optItog, &QToolButton::toggled, this, [this](bool on) {
        form_.setTotalsOnly(on);
        applyTotals();
    });
    // Choosing a view computes nothing. The grid keeps the statement it has, and the code that
    // works on its rows asks form_.save_kodvar() for the view, not this combo. Only the boxes that
    // depend on the view change at once.
    connect(cboVar, &QComboBox::currentIndexChanged, this, [this, &session](int index) {
        session.oadm.UpdateParameterLocSet(QString::fromLatin1(kStoredView),
                                           QString::number(index + 1));
        showInterplay();
    });
    connect(Cls_text_xr1, &controls::cls_text_xr::checked, this, [this] { showInterplay(); });
    connect(Cls_text_sch1->Cls_text1->Base_text1, &QLineEdit::editingFinished, this,
            [this] { narrowItems(); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { openItemCard(); });
    // A click on a header that sorts drops the marks, as "Сортировка" does; the grid's own
    // handler has sorted by then. The locked columns have a header of their own.
    for (QHeaderView* header : grid->findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal) {
            continue;
        }
        // Header sections count from 0 and descriptions from 1, so section 2 is described(3).
        connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
            const grids::GridColumn* d = grid->state().described(section + 1);
            // The first section, and a column whose description has no order, keep the marks when
            // clicked.
            if (section >= 1 && d && !d->order.isEmpty()) {
                dropMarks();
            }
        });
    }
    // The signals that normally call these two have not fired yet, so the item picker's condition
    // and the dependent boxes get their first state by hand.
    narrowItems();
    showInterplay();
    controls::takeProgramKeys(*this);
    resize(1100, 640);
    Cls_text_sch1->setFocus();
}

InventoriesWindow::~InventoriesWindow() {
    // The grid is a child widget, deleted only in the QWidget destructor, and by then the GridHost
    // part of this object is already gone. Clearing the host here keeps the grid from calling into
    // it during that time.
    grid->setHost(nullptr);
    // Pairs with set(1) in the constructor. It stands in the destructor, so the lock ends however
    // the window goes away.
    menuLock_.set(0);
}

// Ties the item picker to the account. The condition is replaced whole, so nothing of an earlier
// account's condition lingers.
void InventoriesWindow::narrowItems() {
    Cls_txt_spr_sprmat1->Cls_txt_spr1->save_where =
        form_.itemPickerCondition(Cls_text_sch1->get_value());
}

// The rules themselves live in form_card_simpleobor_new; this method only gathers their arguments
// and applies the answers. With the combo at index 2, a place chosen and no person, the second
// rule is asked as view_fl_no_per(3, true, false).
void InventoriesWindow::showInterplay() {
    const bool place = !Cls_text_xr1->get_kod().isEmpty();
    Cls_text_mol1->setEnabled(form_card_simpleobor_new::personEnabled(Cls_text_xr1->get_kod()));
    chkNoPer->setVisible(form_card_simpleobor_new::view_fl_no_per(
        cboVar->currentIndex() + 1, place, !Cls_text_mol1->get_kod().isEmpty()));
}

// Dates, codes and flags are copied, but koran, group and means are functions that hold a pointer
// to their control and read it when called. A kept InventoryFilters therefore follows later
// changes in those boxes and must not be used once the window is gone.
InventoryFilters InventoriesWindow::filters() const {
    InventoryFilters f;
    f.view = cboVar->currentIndex() + 1;
    f.from = Cls_daterange1->get_date1();
    f.to = Cls_daterange1->get_date2();
    f.kind = Cls_vidb1->get_kod();
    f.kinds = Cls_vidb1->getvidbcodes();
    // A value of nothing but spaces counts as no account. Any other goes on exactly as the control
    // gives it, unlike the item below, which is trimmed.
    f.account =
        Cls_text_sch1->get_value().trimmed().isEmpty() ? QString() : Cls_text_sch1->get_value();
    f.item = Cls_txt_spr_sprmat1->get_value().trimmed();
    f.place = Cls_text_xr1->get_kod();
    // A disabled person box can still hold a code from earlier; it must not narrow the statement
    // then.
    f.person = Cls_text_mol1->isEnabled() ? Cls_text_mol1->get_kod() : QString();
    f.filterOnKoran = fl_filter_on_koran;
    // With the strip not in use, koran and noKoran stay as InventoryFilters creates them, so
    // whoever reads them has to look at filterOnKoran first.
    if (f.filterOnKoran) {
        for (int i = 0; i < 3; ++i) {
            const controls::cls_text_koran* k = Cls_text_koran[i];
            f.koran[i] = [k](const QString& column) { return k->condition(column); };
            f.noKoran[i] = chkNoKoran[i]->isChecked();
        }
    }
    const controls::cls_text_koran* group = Cls_text_koran_grmat1;
    f.group = [group](const QString& column) { return group->condition(column); };
    const controls::cls_text_koran* means = Cls_text_koran_means;
    f.means = [means](const QString& column) { return means->condition(column, true); };
    // The box keeps its remembered check while showInterplay() hides it, so the check counts only
    // when the box can be seen. In Qt isVisible() is also false as long as the window itself is
    // not shown.
    f.noInternalMoves = chkNoPer->isVisible() && chkNoPer->isChecked();
    f.allMat = chkAll->isChecked();
    return f;
}

// Returns false when the focused date box cannot be taken or form_ does not compute. The grid, the
// print heading and the conditions held by operations_ then stay as the last successful run left
// them, and callers must not go on to look for a row.
bool InventoriesWindow::select(bool lFromMenu) {
    // F5 leaves the focus in the period box it was typed in.
    if (!controls::cls_date::takeFocused(*this)) {
        return false;
    }
    // Read only after the date box has been taken; otherwise a date still being typed would be
    // missed. The same copy serves the computation and the operations, so the two cannot differ.
    const InventoryFilters f = filters();
    if (!form_.lblSelect(f, lFromMenu)) {
        return false;
    }
    // The operations act on the rows of this computation, whatever the boxes say later.
    operations_->computedKind = f.kind;
    operations_->computedAccount = f.account;
    operations_->computedKinds = f.kinds;
    operations_->computedFrom = f.from;
    operations_->computedTo = f.to;
    // The statement takes the organisation at work alone, whatever the consolidation.
    operations_->computedOrg = session_.pub.m_kodorg;
    operations_->outdated = false;
    computedHeading_ = printHeading();
    loadGrid();
    grid->setFocus();
    return true;
}

// The order matters: column settings and description first, then the reset of sort and filter,
// then the load, and the totals condition last, because the reset clears filter_outer.
void InventoriesWindow::loadGrid() {
    auto& state = grid->state();
    // When form_ has no columns to give, the grid keeps the saved columns and the header height it
    // already has.
    if (const auto& columns = form_.columns()) {
        grid->save_array(columns->rows);
        grid->setHeaderHeight(columns->headerHeight);
    }
    form_.describe(state);
    // Cleared before load_table(), or the sort and filter set on the former rows would still stand
    // in the state while the new ones load.
    if (form_.gridReset()) {
        state.OrderTable.clear();
        state.SaveFilter = false;
        state.filter_outer = {};
    }
    grid->load_table();
    shownView_ = form_.save_kodvar();
    applyTotals();
}

// When totalsFilter() gives nothing, the grid's filter and the button's hint both stay untouched.
// A filter that is given replaces filter_outer whole.
void InventoriesWindow::applyTotals() {
    if (const auto filter = form_.totalsFilter()) {
        grid->state().filter_outer = *filter;
        grid->set_filter();
        // What the next click does; the simple view has no totals to show alone.
        optItog->setToolTip(form_.save_kodvar() != 3 ? QString()
                            : form_.totalsOnly() ? QStringLiteral(" показывать все ")
                                                 : QStringLiteral(" показывать только Итоговые "));
    }
}

// Goes from the grid row to the statement row by c_tab, opens the card, computes again if it was
// saved, and comes back through cardRow and c_tab. Row numbers cannot serve as the link, because
// the grid may be sorted or filtered while the statement's rows are not.
void InventoriesWindow::openItemCard() {
    const auto& st = form_.statement();
    const int row = grid->state().currentRow();
    if (!st || row < 0 || !openCard_) {
        return;
    }
    const std::int64_t key = grid->state().model().value(row, QStringLiteral("c_tab")).integer();
    const InventoryRow* current = nullptr;
    for (const InventoryRow& r : st->rows) {
        if (r.c_tab == key) {
            current = &r;
        }
    }
    if (!current) {
        return;
    }
    const auto again = form_card_simpleobor_new::cardRow(*st, *current);
    if (!again) {
        return;  // a total row has no item
    }
    // A copy, not the pointer: select(true) computes the statement again, and `current` points
    // into the old rows. cardRow needs this row's data afterwards.
    const InventoryRow found = *current;
    if (!openCard_(current->kodmat)) {
        return;
    }
    if (!select(true)) {
        return;
    }
    const auto& now = *form_.statement();
    const auto at = form_card_simpleobor_new::cardRow(now, found);
    // cardRow may give no index, or one past the end of the new rows: with 12 rows, index 11 is
    // the last that can be read and 12 gives key 0.
    const std::int64_t c_tab = at && *at < int(now.rows.size()) ? now.rows[*at].c_tab : 0;
    const int shown = grid->state().model().firstRowWhere(
        grids::GridCondition::equal(QStringLiteral("c_tab"), c_tab));
    grid->standOn(shown);
}

void InventoriesWindow::settings() {
    if (!openSettings) {
        return;
    }
    // The window is opened as a top-level one, so x() and y() are screen coordinates, to which the
    // button's place inside the window is added. With the window at (100, 50) and the button at
    // (700, 120) the dialog is asked for at (665, 110); the registration converts that to the
    // parent's coordinates.
    const QPoint at(x() + cmdSettings->x() - 135, y() + cmdSettings->y() - 60);
    if (openSettings(kSettingsVariant, at)) {
        select();
    }
}

PrintHeading InventoriesWindow::printHeading() const {
    // What heads the print: the boxes and the organisation as they stand, taken when the
    // statement is computed.
    PrintHeading h;
    h.account = Cls_text_sch1->get_value().trimmed();
    h.kind = Cls_vidb1->get_kod();
    h.kindCode = Cls_vidb1->get_value();
    h.kindSign = Cls_vidb1->lblVidbSign->text();
    h.kindName = Cls_vidb1->lblVidbIm->text();
    // The name is used only when its box holds a code, so text standing there without one does not
    // get into the heading.
    h.place = Cls_text_xr1->get_kod().isEmpty() ? QString() : Cls_text_xr1->get_im();
    h.person = Cls_text_mol1->get_kod().isEmpty() ? QString() : Cls_text_mol1->get_im();
    h.from = Cls_daterange1->get_date1();
    h.to = Cls_daterange1->get_date2();
    h.year = session_.pub.m_year;
    h.organfull = session_.oorg.GetCur_organfull();
    return h;
}

// The view is the computed one, so choosing another in the combo without computing does not affect
// the print.
QString InventoriesWindow::print() {
    if (!form_.statement()) {
        return {};
    }
    return printInventoryStatement(session_, grid->state(), form_.save_kodvar(),
                                   form_.arr_for_shahmatka(), computedHeading_)
        .file;
}

void InventoriesWindow::func_filtr(bool fromMenu) {
    // The base goes first, because the test below reads the SaveFilter it leaves behind.
    GridHost::func_filtr(fromMenu);
    if (!grid->state().SaveFilter && optItog->isChecked()) {
        // Turning the filter off took the totals-only condition with it: the toggle is
        // released, and the grid shows what the released toggle shows.
        optItog->setChecked(false);
    }
}

void InventoriesWindow::set_order() {
    // The marks go only when the grid reports that it did sort; otherwise the rows were not
    // reloaded and the marks still hold.
    if (grid->set_order()) {
        dropMarks();
    }
}

void InventoriesWindow::dropMarks() {
    // A sort reloads the rows: the marks do not survive it, as after a computation.
    auto& model = grid->state().model();
    // A model that cannot be written to is left alone. Otherwise only rows that carry a mark are
    // changed, and the viewport is repainted to show it.
    if (model.isWritable()) {
        model.setFieldWhere(QStringLiteral("fl_sel"), db::Value(false),
                            grids::GridCondition::isTrue(QStringLiteral("fl_sel")));
        grid->viewport()->update();
    }
}

// Shows the documents behind the current cell, and after a choice computes the statement again and
// returns to the same row. Without a statement, a current row, a described column or a drill-down
// for that cell it does nothing.
void InventoriesWindow::call_documents() {
    if (!form_.statement() || !drillLookup_) {
        return;
    }
    grid->setFocus();
    const int column = grid->activeColumn();
    auto& state = grid->state();
    const int row = state.currentRow();
    const int described = state.descriptionRow(column);
    if (row < 0 || described < 1) {
        return;
    }
    // The lambda lets form_ read the current row's fields by name without knowing the grid. The
    // answer holds both the list's query and `refind`, the condition that finds this row later. It
    // has to be taken now, since select() below replaces the rows.
    const auto drill = form_.drillDown(
        [&](const QString& name) { return state.model().value(row, name); }, described + 1);
    if (!drill) {
        return;
    }
    controls::call_documents Call_documents1(*drillLookup_);
    Call_documents1.origin = [this] { return controls::inMainArea(this); };
    Call_documents1.pointer = [this] { return mapFromGlobal(QCursor::pos()); };
    Call_documents1.save_keyfield = QStringLiteral("id");
    Call_documents1.save_fieldim = QStringLiteral("immat");
    Call_documents1.save_editformname = QStringLiteral("form_call_dvimat");
    Call_documents1.save_value = 0;
    Call_documents1.fill_array(QStringLiteral("2"));
    Call_documents1.save_sql = drill->list.sql;
    Call_documents1.save_sqlArgs = drill->list.args;
    // At the left edge of the active column, at the pointer's height.
    Call_documents1.call_form(
        0, std::max(Splitter21->x() + grid->columnViewportPosition(column - 1), 1));
    if (Call_documents1.save_value.isEmpty()) {
        return;
    }
    // Computed with the filters as the window shows them now; the copy comes back without
    // sort and filter, the totals-only toggle applied again.
    if (!select()) {
        return;
    }
    // The row may be missing from the new statement, for instance when the filters were changed in
    // the meantime; the current row then stays where the load put it.
    const int found = state.model().firstRowWhere(drill->refind);
    if (found >= 0) {
        state.setCurrentRow(found);
        // The grid's state and the view each keep a current position, so both are moved. Active
        // columns count from 1 and model columns from 0: column 4 is index 3, and the lower bound
        // keeps a column of 0 from giving -1.
        grid->setCurrentIndex(grid->gridModel().index(found, std::max(column - 1, 0)));
    }
    grid->setFocus();
}

// Flips the mark of the current row alone. canMark decides from the computed view and the row's
// gr3, so rows it rejects are left as they are.
void InventoriesWindow::grid_string_selection() {
    auto& state = grid->state();
    const int row = state.currentRow();
    if (!form_.statement() || row < 0 ||
        !form_card_simpleobor_new::canMark(form_.save_kodvar(),
                                           int(state.model().value(row, "gr3").integer()))) {
        return;
    }
    const bool marked = state.model().value(row, "fl_sel").integer() != 0;
    state.setCurrentField(QStringLiteral("fl_sel"), db::Value(!marked));
    grid->viewport()->update();
}

// Sets marks and never flips them: a second call leaves the marked rows marked.
void InventoriesWindow::grid_all_string_selection() {
    if (!form_.statement() || form_.save_kodvar() != 3) {
        return;
    }
    // Every item row the grid shows now; one hidden by a filter stays as it was.
    auto& state = grid->state();
    // setCurrentField writes to the current row, so the loop has to move that row along. The
    // user's place is remembered here and put back at the end; a negative number means there was
    // none to restore.
    const int back = state.currentRow();
    for (int row = 0; row < state.model().rowCount(); ++row) {
        if (state.model().value(row, "gr3").integer() == 1) {
            state.setCurrentRow(row);
            state.setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
        }
    }
    if (back >= 0) {
        state.setCurrentRow(back);
        grid->setCurrentIndex(grid->gridModel().index(back, std::max(grid->activeColumn() - 1, 0)));
    }
    grid->viewport()->update();
}

void InventoriesWindow::show_select_window() {
    operations_->show_select_window();
}

// Values other than "1" and "2" open no menu. The menu is a local object, so an openMenu that
// replaces exec() may use it only during the call.
void InventoriesWindow::do_grid_menu(const QString& value) {
    if (value != u"1" && value != u"2") {
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("do_grid_menu"));
    if (value == u"1") {
        connect(menu.addAction(QStringLiteral("   Карточка Материала")), &QAction::triggered, this,
                &InventoriesWindow::call_materspr);
        menu.addSeparator();
    }
    // The shared menu without its drill-down and the separator after it.
    const auto& shared = grids::menu_for_grid();
    // Skips exactly two entries by position. This holds only while the shared menu begins with the
    // drill-down and its separator; if its head changes, this offset must change too.
    const std::vector<grids::JournalMenuEntry> rest(shared.begin() + 2, shared.end());
    grids::fillGridMenu(menu, *this, rest);
    if (grid->openMenu) {
        grid->openMenu(menu);
    } else {
        menu.exec(QCursor::pos());
    }
}

void InventoriesWindow::dim_viewhelp() {
    if (!session_.pub.m_helpenabled) {
        return;
    }
    // The pane is made on first use and belongs to the splitter, so later calls reuse it. It stays
    // hidden until its page is set below, which happens at each call and brings an already open
    // pane back to the start page.
    if (!class_html1) {
        class_html1 = new QTextBrowser(Splitter21);
        class_html1->setObjectName(QStringLiteral("class_html1"));
        Splitter21->addWidget(class_html1);
        class_html1->hide();
    }
    class_html1->setSource(QUrl::fromLocalFile(paths::local(QString::fromLatin1(kHelpPage))));
    class_html1->show();
}

// form_ receives both dates, may change them, and the period boxes then show the outcome. Nothing
// is computed here: the grid keeps the former statement until the next select().
void InventoriesWindow::orgrefresh() {
    QDate from = Cls_daterange1->get_date1();
    QDate to = Cls_daterange1->get_date2();
    form_.orgrefresh(from, to);
    Cls_daterange1->set_date1(from);
    Cls_daterange1->set_date2(to);
}

void InventoriesWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F5) {
        select();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The session, the parent and the menu lock are captured by reference in the stored functions, and
// marking and editForms as bare pointers, so they all must live as long as the forms can be
// opened. execDialog is copied.
void registerInventoryForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                            const std::function<int(QDialog&)>& execDialog,
                            controls::MarkingDialogs* marking, shell::Blokirovka& menuLock,
                            const grids::RecordEditForms* editForms) {
    shell::addOrgRefresh(QStringLiteral("form_card_simpleobor_new"), [](QWidget* w) {
        if (auto* window = qobject_cast<InventoriesWindow*>(w)) {
            window->orgrefresh();
        }
    });
    forms.add(QStringLiteral("form_card_simpleobor_new"),
              [&session, &parent, execDialog, marking, &menuLock, editForms](const QVariantList&) {
                  // A second request brings the open window forward instead of making another.
                  // This matters for the menu lock too: with two windows, closing one would
                  // release the lock while the other was still open.
                  if (auto* open = parent.findChild<InventoriesWindow*>(
                          QStringLiteral("form_card_simpleobor_new"))) {
                      open->raise();
                      open->activateWindow();
                      return;
                  }
                  auto openCard = [&session, &parent, execDialog](const QString& code) {
                      const shell::XValue back = materials::openMaterialCard(
                          session,
                          {shell::XValue(code), shell::XValue(QStringLiteral("E")),
                           shell::XValue(0), shell::XValue(0), shell::XValue(QString())},
                          &parent, execDialog);
                      // Only a nonzero number counts as a saved card. Zero, or an answer that is
                      // no number, makes openItemCard() stop without computing again.
                      return back.isNumber() && back.number() != 0;
                  };
                  auto* window = new InventoriesWindow(session, marking, menuLock, editForms,
                                                       execDialog, openCard, &parent);
                  // The window gives the place in screen coordinates, while the dialog takes it
                  // relative to the parent.
                  window->openSettings = [&session, &parent, execDialog](int variant, QPoint at) {
                      return form_simpleobor_set_view_open(session, parent, execDialog, variant,
                                                           parent.mapFromGlobal(at));
                  };
                  // Makes it a window of its own although it has a parent. It remains the parent's
                  // child, which is what lets the search above find it.
                  window->setWindowFlag(Qt::Window);
                  // Closing deletes the window, which runs the destructor and so releases the
                  // menu; a window that was merely hidden would keep the menu locked and still be
                  // found by the search above.
                  window->setAttribute(Qt::WA_DeleteOnClose);
                  window->show();
              });
    // The column dialog by its name, for the reports of other folders that keep their settings
    // in it: left and top in the main window, then the variant.
    forms.add(QStringLiteral("form_simpleobor_set_view"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  // A variant that is absent or null is passed on as no value, not as 0. Arguments
                  // 100, 40, 5 mean variant 5 at (100, 40); with 100, 40 alone the place is given
                  // and the variant is left open.
                  const std::optional<int> variant =
                      args.size() > 2 && !args[2].isNull() ? std::optional<int>(args[2].toInt())
                                                           : std::nullopt;
                  const std::optional<QPoint> at =
                      args.size() > 1 && !args[1].isNull()
                          ? std::optional<QPoint>(QPoint(args[0].toInt(), args[1].toInt()))
                          : std::nullopt;
                  form_simpleobor_set_view_open(session, parent, execDialog, variant, at);
              });
}

}  // namespace vorn::materials::inventories
