#include "ledger/form_zurnals_new_ui.h"

#include "shell/services/session.h"
#include "ui/controls/base_combo_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/control_look.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::ledger {

namespace {

const char* const kShowTotals = " показывать только итоговые строки ";
const char* const kShowAll = " показывать все ";

QToolButton* pictureButton(QWidget* parent, const char* name, const char* picture,
                           const char* tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setIcon(QIcon(controls::pictureFile(QString::fromUtf8(picture))));
    b->setToolTip(QString::fromUtf8(tip));
    b->setAutoRaise(true);
    b->setIconSize(QSize(24, 24));
    return b;
}

}  // namespace

JournalsWindow::JournalsWindow(std::unique_ptr<form_zurnals_new> form, shell::Session& session,
                               controls::MarkingDialogs* marking, QWidget* parent)
    : QWidget(parent),
      form_(std::move(form)),
      session_(session),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, marking} {
    setWindowTitle(QString::fromUtf8(form_zurnals_new::kCaption));
    auto& params = session_.oadm;

    cboZurnal = new controls::base_combo(params, this);
    cboZurnal->setObjectName(QStringLiteral("cboZurnal"));
    cboZurnal->setMinimumWidth(300);
    cboZurnal->setMaxVisibleItems(24);
    for (const auto& z : form_->journals) {
        cboZurnal->addItem(z.display);
    }
    cls_daterange1 = new controls::cls_daterange(filterContext_, session_.odate, session_.ui(),
                                                 controls::CalendarOpener(), this);
    cls_daterange1->set_date1(form_->from);
    cls_daterange1->set_date2(form_->to);
    cls_daterange1->setMinimumSize(cls_daterange1->size());
    cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    cls_vidb1->setMinimumSize(cls_vidb1->size());
    auto koran = [this, marking](int kind, const controls::BookCondition& where) {
        auto* k = new controls::cls_text_koran(context_, marking, this);
        k->fill_data(kind, true, where);
        k->Cls_text1->Label2->hide();
        // Without its name the picker ends after its marking button.
        const int end = k->cmdSelGroup->mapTo(k, QPoint(k->cmdSelGroup->width(), 0)).x();
        k->setMinimumSize(end + 12, k->height());
        return k;
    };
    cls_text_koran1 = koran(1, {});
    cls_text_koran2 = koran(2, {});
    cls_text_koran3 = koran(3, {});
    cls_text_koran_means = koran(11, {QStringLiteral("gr = ?"), {QStringLiteral("010")}});

    cboCollapseOstat = new controls::base_combo(params, this);
    cboCollapseOstat->setObjectName(QStringLiteral("cboCollapseOstat"));
    cboCollapseOstat->setToolTip(QStringLiteral(" Уровень свернутости остатков "));
    cboCollapseOstat->addItems(form_->collapseEntries());
    cboCollapseOstat->setCurrentIndex(form_->collapse - 1);

    chkWithEmpty = new QCheckBox(this);
    chkWithEmpty->setChecked(form_->withEmpty);
    lblWithEmpty = new QLabel(QStringLiteral(" с закрытыми итогами"), this);
    chkNoSch210 = new QCheckBox(this);
    chkNoSch210->setChecked(form_->noSch210);
    lblNoSch210 = new QLabel(QStringLiteral(" без счета \"210 02\""), this);
    for (QLabel* l : {lblWithEmpty, lblNoSch210}) {
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
    }

    lblSelect = new QToolButton(this);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    lblSelect->setText(QStringLiteral("применить"));
    lblSelect->setToolTip(QStringLiteral(" Расчитать "));
    lblSelect->setAutoRaise(true);
    optView = pictureButton(this, "optView", "grafic\\wizbmps\\filter.xpm", kShowTotals);
    optView->setCheckable(true);
    cmdPrint = pictureButton(this, "cmdPrint", "grafic\\wizbmps\\wzprint.bmp", " Печать ");
    cmdExit = pictureButton(this, "cmdExit", "grafic\\wizbmps\\wzclose.bmp", " Выход ");

    cls_grid_form1 =
        new grids::cls_grid_form(session_.database(), session_.oadm, session_.ui(), this);
    cls_grid_form1->setObjectName(QStringLiteral("cls_grid_form1"));
    cls_grid_form1->setHost(this);
    cls_grid_form1->setHeaderHeight(32);
    auto& state = cls_grid_form1->state();
    state.SaveKeyField = QStringLiteral("c_tab");
    state.color_on_lock = grids::GridCondition::always();
    using grids::GridCondition;
    using grids::PaletteColour;
    const GridCondition totals = GridCondition::equal(QStringLiteral("gr"), 3) ||
                                 GridCondition::equal(QStringLiteral("gr"), 5);
    const GridCondition subtotal = GridCondition::equal(QStringLiteral("gr2"), 3);
    const GridCondition balances = GridCondition::equal(QStringLiteral("gr"), 2) ||
                                   GridCondition::equal(QStringLiteral("gr"), 4) ||
                                   GridCondition::equal(QStringLiteral("gr2"), 2);
    state.SetAll_DynamicBackColor = grids::ColourRule::choose(
        totals, PaletteColour::color_gr1,
        grids::ColourRule::choose(subtotal, PaletteColour::color_gr3,
                                  grids::ColourRule::choose(balances, PaletteColour::color_gr2,
                                                            PaletteColour::back_color)));
    cls_grid_form1->hide();

    // The band of choices; what stands at the right keeps to the right edge.
    auto* line1 = new QHBoxLayout;
    line1->addWidget(new QLabel(QStringLiteral("Журнал:"), this));
    line1->addWidget(cboZurnal, 1);
    line1->addWidget(cls_daterange1);
    auto* line2 = new QHBoxLayout;
    line2->addWidget(cls_vidb1);
    line2->addStretch(1);
    line2->addWidget(new QLabel(QStringLiteral("Уровень\nостатков:"), this));
    line2->addWidget(cboCollapseOstat);
    auto* line3 = new QHBoxLayout;
    // The pickers' marking buttons reach past their frames: room between them.
    for (auto* k : {cls_text_koran1, cls_text_koran2, cls_text_koran3, cls_text_koran_means}) {
        line3->addWidget(k);
        line3->addSpacing(24);
    }
    line3->addStretch(1);
    auto* choices = new QVBoxLayout;
    choices->addLayout(line1);
    choices->addLayout(line2);
    auto* switches = new QVBoxLayout;
    for (auto [box, label] : {std::pair{chkWithEmpty, lblWithEmpty}, {chkNoSch210, lblNoSch210}}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(box);
        row->addWidget(label);
        row->addStretch(1);
        switches->addLayout(row);
    }
    auto* band = new QHBoxLayout;
    band->addLayout(choices, 1);
    band->addLayout(switches);
    band->addWidget(lblSelect);
    band->addWidget(optView);
    band->addWidget(cmdPrint);
    band->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(band);
    // The pickers take the whole width under the band.
    layout->addLayout(line3);
    layout->addWidget(cls_grid_form1, 1);
    // Holds the band at the top while the grid is hidden.
    layout->addStretch(0);
    setMinimumSize(1000, 600);

    connect(cboZurnal, &QComboBox::currentIndexChanged, this,
            [this](int row) { journalChanged(row); });
    connect(cboCollapseOstat, &QComboBox::currentIndexChanged, this,
            [this](int row) { form_->collapse = row + 1; });
    connect(chkWithEmpty, &QCheckBox::clicked, this, [this](bool on) { form_->setWithEmpty(on); });
    connect(chkNoSch210, &QCheckBox::clicked, this, [this](bool on) { form_->setNoSch210(on); });
    connect(lblSelect, &QToolButton::clicked, this, [this] { lblSelectClicked(); });
    connect(optView, &QToolButton::toggled, this, [this](bool on) { optViewToggled(on); });
    connect(cmdPrint, &QToolButton::clicked, this, [this] { cmdPrintClicked(); });
    connect(cmdExit, &QToolButton::clicked, this, &QWidget::close);

    // The keys the rest of the program gives meaning to do nothing here; Esc closes.
    for (const char* key : {"F1", "Ctrl+N", "Ctrl+M", "Ctrl+S", "Ctrl+R", "Ctrl+P", "Ctrl+Del"}) {
        new QShortcut(QKeySequence(QString::fromLatin1(key)), this, [] {});
    }
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { cmdExit->click(); });

    cboZurnal->setCurrentIndex(form_->journal);
    journalChanged(form_->journal);
    cboZurnal->setFocus();
}

JournalsWindow::~JournalsWindow() {
    disconnect();
    cls_grid_form1->setHost(nullptr);
    // The grid lets go of its cursor before the form drops the result.
    cls_grid_form1->state().model().detach();
}

void JournalsWindow::journalChanged(int row) {
    form_->chooseJournal(row);
    const bool shown = form_->noSch210Shown();
    chkNoSch210->setVisible(shown);
    lblNoSch210->setVisible(shown);
}

form_zurnals_new::Inputs JournalsWindow::inputs() const {
    auto choice = [](const controls::cls_text_koran* k) {
        return PickerChoice{k->currentRow(), k->get_value()};
    };
    form_zurnals_new::Inputs in;
    in.kinds = cls_vidb1->getvidbcodes();
    in.koran1 = choice(cls_text_koran1);
    in.koran2 = choice(cls_text_koran2);
    in.koran3 = choice(cls_text_koran3);
    in.means = choice(cls_text_koran_means);
    return in;
}

void JournalsWindow::lblSelectClicked() {
    form_->from = cls_daterange1->get_date1();
    form_->to = cls_daterange1->get_date2();
    if (!form_->lblSelect(inputs())) {
        return;
    }
    showRows(false);
}

void JournalsWindow::showRows(bool keepView, std::int64_t standOn) {
    auto& state = cls_grid_form1->state();
    state.SaveTable = form_->cNameCursor();
    state.SaveFieldDef = false;
    state.SaveTableInOrder = !keepView;
    if (!keepView) {
        // A computation from the band starts from the journal's own order, unfiltered.
        state.OrderTable = QStringLiteral("c_tab");
        state.filter_outer = {};
        state.SaveFilter = false;
        releaseView();
    }
    state.first_lock_column = 6;
    cls_grid_form1->save_array(form_zurnals_new::gridDescription());
    cls_grid_form1->load_table();
    // The check box column of the grid's copy is not one of the journal's.
    cls_grid_form1->setColumnHidden(0, true);
    if (cls_grid_form1->lockedView()) {
        cls_grid_form1->lockedView()->setColumnHidden(0, true);
    }
    if (keepView) {
        cls_grid_form1->set_filter();
    }
    if (standOn != 0) {
        const int row = state.model().firstRowWhere(
            grids::GridCondition::equal(QStringLiteral("counter"), qint64(standOn)));
        const int at = row >= 0 ? row : (state.model().rowCount() > 0 ? 0 : -1);
        state.setCurrentRow(at);
        cls_grid_form1->setCurrentIndex(at >= 0 ? cls_grid_form1->gridModel().index(at, 1)
                                                : QModelIndex());
    }
    cls_grid_form1->show();
    // A new journal starts at its left edge, the locked columns beside the balances.
    if (!keepView) {
        cls_grid_form1->horizontalScrollBar()->setValue(0);
    }
}

void JournalsWindow::releaseView() {
    const QSignalBlocker quiet(optView);
    optView->setChecked(false);
    optView->setToolTip(QString::fromUtf8(kShowTotals));
    beforeView_.reset();
}

void JournalsWindow::optViewToggled(bool pressed) {
    if (cls_grid_form1->isHidden()) {
        releaseView();
        return;
    }
    auto& state = cls_grid_form1->state();
    if (pressed) {
        optView->setToolTip(QString::fromUtf8(kShowAll));
        beforeView_ = state.filter_outer;
        state.filter_outer = state.filter_outer && form_zurnals_new::totalsOnly();
    } else {
        optView->setToolTip(QString::fromUtf8(kShowTotals));
        state.filter_outer = beforeView_.value_or(grids::GridCondition());
        beforeView_.reset();
    }
    cls_grid_form1->set_filter();
}

void JournalsWindow::cmdPrintClicked() {
    if (cls_grid_form1->isHidden()) {
        return;
    }
    // The rows the grid shows: the filter in force, not filter_outer, which a sort leaves
    // holding the filter set before it while every row is shown again.
    auto& state = cls_grid_form1->state();
    form_->cmdPrint(state.cNameCursor(), state.model().filter(), state.shownOrderSql());
}

void JournalsWindow::orgrefresh() {
    form_->from = cls_daterange1->get_date1();
    form_->to = cls_daterange1->get_date2();
    form_->orgrefresh();
    cls_daterange1->set_date1(form_->from);
    cls_daterange1->set_date2(form_->to);
    cls_daterange1->setMinimumSize(cls_daterange1->size());
}

void JournalsWindow::call_documents() {
    auto& state = cls_grid_form1->state();
    const int row = state.currentRow();
    if (row < 0) {
        return;
    }
    const std::int64_t counter = state.model().value(row, QStringLiteral("counter")).integer();
    if (form_->call_documents(counter)) {
        showRows(true, counter);
    }
    cls_grid_form1->setFocus();
}

void JournalsWindow::func_filtr(bool fromMenu) {
    GridHost::func_filtr(fromMenu);
    if (!cls_grid_form1->state().SaveFilter) {
        releaseView();
    }
}

bool JournalsWindow::eventFilter(QObject* watched, QEvent* event) {
    QCheckBox* box = watched == lblWithEmpty  ? chkWithEmpty
                     : watched == lblNoSch210 ? chkNoSch210
                                              : nullptr;
    if (box) {
        auto* label = static_cast<QLabel*>(watched);
        if (event->type() == QEvent::MouseButtonRelease) {
            box->click();
            return true;
        }
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            label->setAutoFillBackground(event->type() == QEvent::Enter);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JournalsWindow::closeEvent(QCloseEvent* event) {
    form_->collapse = cboCollapseOstat->currentIndex() + 1;
    form_->Destroy();
    event->accept();
}

}  // namespace vorn::ledger
