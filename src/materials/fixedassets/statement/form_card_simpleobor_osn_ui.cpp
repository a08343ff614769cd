#include "materials/fixedassets/statement/form_card_simpleobor_osn_ui.h"

#include "materials/fixedassets/operations/operations_bar_ui.h"
#include "platform/paths.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"
#include "materials/form_materspr_edit_ui.h"
#include "materials/inventories/form_simpleobor_set_view_ui.h"
#include "materials/inventories/inventory_forms.h"
#include "ui/controls/call_documents.h"
#include "ui/grids/cls_grid_form_menu_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_txt_spr_sprmat_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/placement_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/controls/place_pickers_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::materials::fixedassets {

namespace {

QToolButton* pictureButton(QWidget* parent, const char* name, const char* picture,
                           const char* tip, const char* text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(controls::pictureFile(QString::fromUtf8(picture))));
    b->setToolTip(QString::fromUtf8(tip));
    // Shown where the picture is missing.
    b->setText(QString::fromUtf8(text));
    b->setAutoRaise(true);
    return b;
}

// The accounts the account picker offers: the fixed assets of the working year whose
// operation code is "000".
db::SqlCondition assetAccounts() {
    db::SqlCondition c;
    QStringList any;
    auto prefix = [&](const char* p) {
        const QString text = QString::fromUtf8(p);
        c.args.emplace_back(text);
        any << QStringLiteral("substr(sch, 1, %1) = ?").arg(text.size());
    };
    for (const char* p : {"101", "102", "103", "106", "111 6", "108 51", "108 52", "108 54",
                          "108 55", "108 91", "108 92", "108 95"}) {
        prefix(p);
    }
    c.sql = QStringLiteral("substr(sch, 8, 3) = '000' AND (") + any.join(QStringLiteral(" OR ")) +
            QStringLiteral(")");
    return c;
}

}  // namespace

StatementLabel::StatementLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAutoFillBackground(false);
    setCursor(Qt::PointingHandCursor);
}

void StatementLabel::paintAs(const QColor& colour) {
    if (!colour.isValid()) {
        setAutoFillBackground(false);
        return;
    }
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}

void StatementLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void StatementLabel::enterEvent(QEnterEvent* event) {
    paintAs(hoverColour);
    QLabel::enterEvent(event);
}

void StatementLabel::leaveEvent(QEvent* event) {
    paintAs(leaveColour);
    QLabel::leaveEvent(event);
}

SimpleOborOsnWindow::SimpleOborOsnWindow(std::unique_ptr<form_card_simpleobor_osn> form,
                                         shell::Session& session,
                                         controls::MarkingDialogs* marking,
                                         const grids::RecordEditForms* editForms,
                                         std::function<int(QDialog&)> execDialog, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      form_(std::move(form)),
      session_(session),
      execDialog_(std::move(execDialog)),
      lookup_(session, this, execDialog_),
      records_(session, this, editForms, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, marking},
      marking_(marking),
      drillLookup_(&records_) {
    setObjectName(QStringLiteral("form_card_simpleobor_osn"));
    operations_ = std::make_unique<OperationsBar>(session, *this, records_, execDialog_);
    setWindowTitle(QString::fromUtf8(form_card_simpleobor_osn::kCaption));
    setWindowIcon(QIcon(controls::pictureFile(QStringLiteral("grafic\\rxm\\vornik.ico"))));

    // --- the top band --------------------------------------------------------------------
    const controls::CalendarOpener noCalendar;
    Cls_daterange1 =
        new controls::cls_daterange(filterContext_, session.odate, session.ui(), noCalendar, this);
    Cls_daterange1->lbl1->setText(QStringLiteral("за период с:"));
    Cls_daterange1->lbl2->setText(QStringLiteral("по:"));
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_text_sch1 = new controls::cls_text_sch(context_, false, this);
    Cls_text_sch1->Cls_text1->Label1->setText(QStringLiteral("Счет:"));
    Cls_text_sch1->Cls_text1->save_caption = QStringLiteral(" Счета по Основным средствам");
    Cls_text_sch1->Cls_text1->save_where.append(assetAccounts());
    Cls_text_sch1->Cls_text1->save_maskkod = QStringLiteral("999 XX XXX");
    Cls_text_xr1 = new controls::cls_text_xr(context_, this);
    Cls_text_mol1 = new controls::cls_text_mol(context_, this);
    Cls_text_xr1->Cls_text1->Label1->setText(QStringLiteral("Склад:"));
    Cls_text_mol1->Cls_text1->Label1->setText(QStringLiteral("М О Л:"));
    Cls_text_mol1->set_enabled(false);
    Cls_txt_spr_sprmat1 = new controls::cls_txt_spr_sprmat(
        session.database(), session.pub, session.oadm, session.oorg, records_, this);
    Cls_txt_spr_sprmat1->Label1->setText(QStringLiteral("Мат-л:"));
    itemFilter_ = form_card_simpleobor_osn::itemFilterAtOpening();
    auto before = Cls_txt_spr_sprmat1->Cls_txt_spr1->beforeOpening;
    Cls_txt_spr_sprmat1->Cls_txt_spr1->beforeOpening = [this, before] {
        if (before) {
            before();
        }
        Cls_txt_spr_sprmat1->Cls_txt_spr1->save_where = itemFilter_;
    };
    Cls_text_koran_grmat1 = new controls::cls_text_koran(context_, marking, this);
    Cls_text_koran_grmat1->fill_data(4, true);

    // --- the analytics band ------------------------------------------------------------------
    koranBand = new QWidget(this);
    koranBand->setObjectName(QStringLiteral("koranBand"));
    koranBand->setFixedHeight(form_card_simpleobor_osn::i_const_filter_on_koran);
    auto* band = new QHBoxLayout(koranBand);
    band->setContentsMargins(4, 0, 4, 0);
    static const char* kNoKoranTips[] = {" Не отображать колонку Кор.Ан.1 ",
                                         " Не отображать колонку Кор.Ан.2 ",
                                         " Не отображать колонку Кор.Ан.3 "};
    for (int i = 0; i < 3; ++i) {
        Cls_text_koran[std::size_t(i)] = new controls::cls_text_koran(context_, marking, koranBand);
        Cls_text_koran[std::size_t(i)]->fill_data(i + 1, true);
        auto* box = new QCheckBox(koranBand);
        box->setObjectName(QStringLiteral("chkNo_koran%1").arg(i + 1));
        box->setToolTip(QString::fromUtf8(kNoKoranTips[i]));
        const QString key = QStringLiteral("ob_osn_nosel_koran%1").arg(i + 1);
        box->setChecked(session.oadm.SelectParameterLocSet(key, 0, 0, QStringLiteral("0"))
                            .trimmed() == QLatin1String("1"));
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
            session_.oadm.UpdateParameterLocSet(key, on ? QStringLiteral("1")
                                                        : QStringLiteral("0"));
        });
        chkNo_koran[std::size_t(i)] = box;
        band->addWidget(Cls_text_koran[std::size_t(i)]);
        band->addWidget(box);
    }
    Cls_text_koran_means = new controls::cls_text_koran(context_, marking, koranBand);
    Cls_text_koran_means->fill_data(11, true);
    band->addWidget(Cls_text_koran_means);
    band->addStretch(1);

    // --- the view list and the commands -----------------------------------------------------
    cboVarView = new QComboBox(this);
    cboVarView->setObjectName(QStringLiteral("cboVarView"));
    cboVarView->addItems(form_card_simpleobor_osn::views());
    cboVarView->view()->setMinimumWidth(200);
    chkNo_vnper = new QCheckBox(this);
    chkNo_vnper->setObjectName(QStringLiteral("chkNo_vnper"));
    chkNo_vnper->setToolTip(QStringLiteral(" Не учитывать внутренние перемещения "));
    chkNo_vnper->setChecked(
        session.oadm.SelectParameterLocSet(QStringLiteral("ob_osn_nosel_vnper"), 0, 0,
                                           QStringLiteral("0"))
            .trimmed() == QLatin1String("1"));
    chkNo_vnper->hide();
    connect(chkNo_vnper, &QCheckBox::toggled, this, [this](bool on) {
        session_.oadm.UpdateParameterLocSet(QStringLiteral("ob_osn_nosel_vnper"),
                                            on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    chkAllMat = new QCheckBox(this);
    chkAllMat->setObjectName(QStringLiteral("chkAllMat"));
    lblAllMat_chk = new StatementLabel(QStringLiteral(" Все"), this);
    lblAllMat_chk->setObjectName(QStringLiteral("lblAllMat_chk"));
    lblAllMat_chk->hoverColour = palette().color(QPalette::Button);
    connect(lblAllMat_chk, &StatementLabel::clicked, chkAllMat, &QCheckBox::toggle);
    lblSelect = new StatementLabel(QStringLiteral("применить"), this);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    lblSelect->setToolTip(QStringLiteral(" Расчитать "));
    lblSelect->hoverColour = QColor(237, 190, 188);
    lblSelect->leaveColour = QColor(193, 230, 232);
    lblSelect->setAutoFillBackground(true);
    {
        QPalette p = lblSelect->palette();
        p.setColor(QPalette::Window, lblSelect->leaveColour);
        lblSelect->setPalette(p);
        QFont bold = lblSelect->font();
        bold.setBold(true);
        lblSelect->setFont(bold);
        lblSelect->setMargin(3);
    }
    optView = pictureButton(this, "optView", "grafic\\rxm\\funnel.bmp",
                            form_card_simpleobor_osn::kTotalsOnlyTip, "Σ");
    optView->setCheckable(true);
    cmdSetView = pictureButton(this, "cmdSetView", "grafic\\wizbmps\\wzedit.bmp", " Настройка ",
                               "Настройка");
    cmdPrint =
        pictureButton(this, "cmdPrint", "grafic\\wizbmps\\wzprint.bmp", " Печать ", "Печать");
    cmdExit = pictureButton(this, "cmdExit", "grafic\\wizbmps\\wzclose.bmp", " Выход ", "Выход");

    // --- the grid ----------------------------------------------------------------------------
    Cls_grid_form1 = new grids::cls_grid_form(session.database(), session.oadm, session.ui(), this);
    Cls_grid_form1->setObjectName(QStringLiteral("Cls_grid_form1"));
    Cls_grid_form1->setHost(this);
    Cls_grid_form1->setHeaderHeight(32);
    Cls_grid_form1->hide();

    // --- layout --------------------------------------------------------------------------------
    // The choosers place their members themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Cls_daterange1, Cls_vidb1, Cls_text_koran_grmat1, Cls_text_koran[0], Cls_text_koran[1],
             Cls_text_koran[2], Cls_text_koran_means}) {
        w->setMinimumSize(w->size());
    }
    Cls_text_sch1->setMinimumWidth(200);
    Cls_text_xr1->setMinimumWidth(200);
    Cls_text_mol1->setMinimumWidth(200);
    Cls_txt_spr_sprmat1->setMinimumWidth(300);
    // Four rows: the period and budget kinds; the account, place and person; the item and
    // group; the view list with the switches and the commands at the right.
    auto* first = new QHBoxLayout;
    first->addWidget(Cls_daterange1);
    first->addWidget(Cls_vidb1);
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->addWidget(Cls_text_sch1, 1);
    second->addWidget(Cls_text_xr1, 1);
    second->addWidget(Cls_text_mol1, 1);
    auto* third = new QHBoxLayout;
    third->addWidget(Cls_txt_spr_sprmat1, 2);
    third->addWidget(Cls_text_koran_grmat1, 1);
    auto* fourth = new QHBoxLayout;
    fourth->addWidget(new QLabel(QStringLiteral("Вариант\nотображения:"), this));
    fourth->addWidget(cboVarView);
    fourth->addWidget(chkNo_vnper);
    fourth->addStretch(1);
    fourth->addWidget(chkAllMat);
    fourth->addWidget(lblAllMat_chk);
    fourth->addSpacing(8);
    fourth->addWidget(lblSelect);
    fourth->addWidget(optView);
    fourth->addWidget(cmdSetView);
    fourth->addWidget(cmdPrint);
    fourth->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addLayout(third);
    layout->addLayout(fourth);
    layout->addWidget(koranBand);
    Splitter21 = new QSplitter(Qt::Vertical, this);
    Splitter21->setObjectName(QStringLiteral("Splitter21"));
    Splitter21->setChildrenCollapsible(false);
    Splitter21->addWidget(Cls_grid_form1);
    layout->addWidget(Splitter21, 1);
    layout->addStretch(0);

    // --- behaviour ---------------------------------------------------------------------------
    connect(cboVarView, &QComboBox::activated, this, [this](int row) {
        form_->setView(row + 1);
        view_fl_no_per();
    });
    connect(Cls_text_sch1->Cls_text1->Base_text1, &QLineEdit::editingFinished, this,
            &SimpleOborOsnWindow::accountLeft);
    connect(Cls_text_xr1->Cls_text1->Base_text1, &QLineEdit::editingFinished, this,
            &SimpleOborOsnWindow::placeLeft);
    connect(Cls_text_xr1, &controls::cls_text_xr::checked, this, &SimpleOborOsnWindow::placeLeft);
    connect(Cls_text_mol1->Cls_text1->Base_text1, &QLineEdit::editingFinished, this,
            &SimpleOborOsnWindow::view_fl_no_per);
    connect(lblSelect, &StatementLabel::clicked, this, &SimpleOborOsnWindow::compute);
    connect(optView, &QToolButton::clicked, this, &SimpleOborOsnWindow::applyTotals);
    connect(cmdSetView, &QToolButton::clicked, this, &SimpleOborOsnWindow::settings);
    connect(cmdPrint, &QToolButton::clicked, this, &SimpleOborOsnWindow::print);
    connect(cmdExit, &QToolButton::clicked, this, &QWidget::close);
    // A sort stands for a new copy of the statement, whose rows carry no marks.
    connect(&Cls_grid_form1->state(), &grids::GridFormState::sorted, this, [this] {
        Cls_grid_form1->gridModel().setFieldWhere(QStringLiteral("fl_sel"), db::Value(false),
                                                  grids::GridCondition::isTrue("fl_sel"));
    });

    // --- Init ----------------------------------------------------------------------------------
    form_->Init();
    form_->describe(Cls_grid_form1->state());
    setMinimumSize(layout->minimumSize());
    makeKeys();
    cboVarView->setCurrentIndex(form_->view() - 1);
    view_fl_no_per();
    koranBand->setVisible(form_->fl_filter_on_koran());
    chkAllMat->setChecked(false);
    Cls_text_sch1->Cls_text1->Base_text1->setFocus();
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->availableGeometry();
        QRect g(s.left() + 8, s.top() + 6, minimumWidth(), minimumHeight());
        if (s.width() > 850) {
            g.setWidth(s.width() - 26);
        }
        if (s.height() > 600) {
            g.setHeight(s.height() - 40);
        }
        setGeometry(g);
    }
}

SimpleOborOsnWindow::~SimpleOborOsnWindow() {
    Cls_grid_form1->setHost(nullptr);
    form_->Destroy();
}

void SimpleOborOsnWindow::makeKeys() {
    // The program's own assignments of its keys rest while the statement is active.
    controls::takeProgramKeys(*this);
}

void SimpleOborOsnWindow::view_fl_no_per() {
    chkNo_vnper->setVisible(form_card_simpleobor_osn::view_fl_no_per(
        cboVarView->currentIndex() + 1, Cls_text_xr1->get_kod(), Cls_text_mol1->get_kod()));
}

void SimpleOborOsnWindow::placeLeft() {
    const QString place = Cls_text_xr1->get_kod();
    if (place != heldPlace_) {
        heldPlace_ = place;
        Cls_text_mol1->save_xr = place;
        Cls_text_mol1->set_kod(QString());
    }
    Cls_text_mol1->set_enabled(!place.isEmpty());
    view_fl_no_per();
}

void SimpleOborOsnWindow::accountLeft() {
    itemFilter_ = form_->itemFilterForAccount(Cls_text_sch1->get_value());
}

StatementFilters SimpleOborOsnWindow::filters() const {
    StatementFilters f;
    f.view = cboVarView->currentIndex() + 1;
    for (int i = 0; i < 3; ++i) {
        f.noKoran[std::size_t(i)] = chkNo_koran[std::size_t(i)]->isChecked();
        const controls::cls_text_koran* k = Cls_text_koran[std::size_t(i)];
        f.koran[std::size_t(i)] = [k](const QString& column) { return k->condition(column); };
    }
    f.from = Cls_daterange1->get_date1();
    f.to = Cls_daterange1->get_date2();
    f.kinds = Cls_vidb1->getvidbcodes();
    const controls::cls_text_koran* group = Cls_text_koran_grmat1;
    f.group = [group](const QString& column) { return group->condition(column); };
    const controls::cls_text_koran* means = Cls_text_koran_means;
    f.means = [means](const QString& column) { return means->condition(column, true); };
    f.account = Cls_text_sch1->get_value().trimmed();
    f.item = Cls_txt_spr_sprmat1->get_value().trimmed();
    f.place = Cls_text_xr1->get_kod();
    f.person = Cls_text_mol1->get_kod();
    f.noInternalMoves = chkNo_vnper->isChecked();
    f.allMat = chkAllMat->isChecked();
    return f;
}

void SimpleOborOsnWindow::compute() {
    StatementFilters f = filters();
    if (!form_->lblSelect(f)) {
        return;
    }
    operations_->computedKind = Cls_vidb1->get_kod();
    operations_->computedOrg = session_.oorg.GetConsolidate() == 1 ? session_.pub.m_kodorg : 0;
    operations_->outdated = false;
    f.filterOnKoran = form_->statement().last() && form_->statement().last()->filterOnKoran;
    operations_->computedNarrowed = narrowsItems(f);
    computedHeading_ = printHeading();
    auto& state = Cls_grid_form1->state();
    form_->describe(state);
    state.OrderTable.clear();
    state.SaveFilter = false;
    state.filter_outer = {};
    Cls_grid_form1->show();
    Cls_grid_form1->load_table();
    applyTotals();
}

void SimpleOborOsnWindow::applyTotals() {
    const bool pressed = optView->isChecked();
    if (!form_->computed() || !Cls_grid_form1->isVisible()) {
        return;
    }
    const auto filter = form_card_simpleobor_osn::totalsFilter(form_->save_kodvar(), pressed);
    if (!filter) {
        return;
    }
    auto& state = Cls_grid_form1->state();
    state.SaveFilter = false;
    state.filter_outer = *filter;
    Cls_grid_form1->set_filter();
    if (form_->save_kodvar() == 3) {
        optView->setToolTip(QString::fromUtf8(pressed ? form_card_simpleobor_osn::kShowAllTip
                                                      : form_card_simpleobor_osn::kTotalsTip));
    }
}

void SimpleOborOsnWindow::func_filtr(bool fromMenu) {
    GridHost::func_filtr(fromMenu);
    if (!Cls_grid_form1->state().SaveFilter) {
        optView->setChecked(false);
    }
}

void SimpleOborOsnWindow::call_documents() {
    if (!form_->computed() || !Cls_grid_form1->isVisible()) {
        return;
    }
    Cls_grid_form1->setFocus();
    const int column = Cls_grid_form1->activeColumn();
    auto& state = Cls_grid_form1->state();
    const int row = state.currentRow();
    const int described = state.descriptionRow(column);
    if (row < 0 || described < 1) {
        return;
    }
    const auto drill = form_->drillDown(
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
    // Beside the clicked cell, at the pointer's height.
    Call_documents1.call_form(
        0, std::max(Cls_grid_form1->x() + Cls_grid_form1->columnViewportPosition(column - 1), 1));
    if (Call_documents1.save_value.isEmpty()) {
        return;
    }
    compute();
    const int found = state.model().firstRowWhere(drill->refind);
    if (found >= 0) {
        state.setCurrentRow(found);
        Cls_grid_form1->setCurrentIndex(
            Cls_grid_form1->gridModel().index(found, std::max(column - 1, 0)));
    }
    Cls_grid_form1->setFocus();
}

void SimpleOborOsnWindow::grid_string_selection() {
    if (!form_->computed() || !Cls_grid_form1->isVisible()) {
        return;
    }
    auto& state = Cls_grid_form1->state();
    const int row = state.currentRow();
    if (row < 0 ||
        !form_card_simpleobor_osn::canMark(form_->save_kodvar(),
                                           int(state.model().value(row, "gr3").integer()))) {
        return;
    }
    const bool marked = state.model().value(row, "fl_sel").integer() != 0;
    state.setCurrentField(QStringLiteral("fl_sel"), db::Value(!marked));
    Cls_grid_form1->viewport()->update();
}

void SimpleOborOsnWindow::grid_all_string_selection() {
    if (!form_->computed() || !Cls_grid_form1->isVisible() || form_->save_kodvar() != 3) {
        return;
    }
    auto& state = Cls_grid_form1->state();
    const int back = state.currentRow();
    for (int row = 0; row < state.model().rowCount(); ++row) {
        if (state.model().value(row, "gr3").integer() == 1) {
            state.setCurrentRow(row);
            state.setCurrentField(QStringLiteral("fl_sel"), db::Value(true));
        }
    }
    if (back >= 0) {
        state.setCurrentRow(back);
        Cls_grid_form1->setCurrentIndex(Cls_grid_form1->gridModel().index(
            back, std::max(Cls_grid_form1->activeColumn() - 1, 0)));
    }
    Cls_grid_form1->viewport()->update();
}

void SimpleOborOsnWindow::do_grid_menu(const QString& value) {
    if (value != u"1" && value != u"2") {
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("do_grid_menu"));
    if (value == u"1") {
        connect(menu.addAction(QStringLiteral("   Карточка ОС")), &QAction::triggered, this,
                &SimpleOborOsnWindow::call_materspr);
        menu.addSeparator();
    }
    // The shared menu without its drill-down and the separator after it.
    const auto& shared = grids::menu_for_grid();
    const std::vector<grids::JournalMenuEntry> rest(shared.begin() + 2, shared.end());
    grids::fillGridMenu(menu, *this, rest);
    if (Cls_grid_form1->openMenu) {
        Cls_grid_form1->openMenu(menu);
    } else {
        menu.exec(QCursor::pos());
    }
}

void SimpleOborOsnWindow::show_select_window() {
    operations_->show_select_window();
}

void SimpleOborOsnWindow::call_materspr() {
    if (!form_->computed() || !Cls_grid_form1->isVisible()) {
        return;
    }
    auto& state = Cls_grid_form1->state();
    const int row = state.currentRow();
    if (row < 0) {
        return;
    }
    const QString code = state.model().value(row, "kodmat").text().trimmed();
    if (code.isEmpty()) {
        return;
    }
    const grids::GridCondition again =
        form_->cardRow([&](const QString& name) { return state.model().value(row, name); });
    const shell::XValue back =
        openCard ? openCard(code)
                 : openMaterialCard(session_,
                                    {shell::XValue(code), shell::XValue(QStringLiteral("E"))},
                                    this, execDialog_);
    if (!back.isEmpty()) {
        compute();
        const int found = state.model().firstRowWhere(again);
        const int at = found >= 0 ? found : (state.model().rowCount() > 0 ? 0 : -1);
        if (at >= 0) {
            state.setCurrentRow(at);
            Cls_grid_form1->setCurrentIndex(Cls_grid_form1->gridModel().index(
                at, std::max(Cls_grid_form1->activeColumn() - 1, 0)));
        }
    }
    Cls_grid_form1->setFocus();
}

void SimpleOborOsnWindow::dim_viewhelp() {
    if (!session_.pub.m_helpenabled) {
        return;
    }
    if (!class_html1) {
        class_html1 = new QTextBrowser(Splitter21);
        class_html1->setObjectName(QStringLiteral("class_html1"));
        Splitter21->addWidget(class_html1);
        class_html1->setSource(QUrl::fromLocalFile(
            paths::local(QStringLiteral("HELP\\spravka_card_simpleobor_osn.html"))));
    }
    class_html1->show();
}

void SimpleOborOsnWindow::show_print_forms() {
    StatementPrintForms forms(session_);
    if (!forms.mayOpen(form_->computed() && Cls_grid_form1->isVisible(), form_->save_kodvar())) {
        return;
    }
    // The forms are headed and signed by the organisation at work: a statement computed for
    // another one would go out under its name and commission. A consolidated statement is
    // headed by the organisation at work whichever it is.
    const int computedFor = operations_->computedOrg;
    if (computedFor != 0 &&
        !statementOfOrganisation(session_.ui(), computedFor, session_.pub.m_kodorg)) {
        return;
    }
    Cls_grid_form1->setFocus();
    // Beside the pointer: 3 pixels right of the active column's left edge, 50 above.
    const int column = std::max(Cls_grid_form1->activeColumn() - 1, 0);
    const QPoint pointer = Cls_grid_form1->mapFromGlobal(QCursor::pos());
    const QPoint at = Cls_grid_form1->mapTo(window(), QPoint(0, 0)) +
                      QPoint(Cls_grid_form1->columnViewportPosition(column) + 3, pointer.y() - 50);
    grids::form_select_any_arr list = printFormsDialog(at);
    const grids::SelectAnyArrResult chosen =
        choosePrintForm ? choosePrintForm(list) : grids::SelectAnyArrDialog::run(list, this);
    if (!chosen.m_Flag_SelectAny) {
        return;
    }
    forms.dispatch(chosen.m_String_SelectAny, printPreparation());
}

PrintFormsPreparation SimpleOborOsnWindow::printPreparation() const {
    PrintFormsPreparation p;
    auto& state = Cls_grid_form1->state();
    p.statement = state.cNameCursor();
    p.gridFilter = state.model().filter();
    p.from = Cls_daterange1->get_date1();
    p.to = Cls_daterange1->get_date2();
    p.vidb = Cls_vidb1->get_kod();
    p.kindCaption = inventories::budgetKindCaption(
        Cls_vidb1->get_value(), Cls_vidb1->lblVidbSign->text(), Cls_vidb1->lblVidbIm->text());
    p.account = Cls_text_sch1->get_value();
    p.placeCode = Cls_text_xr1->get_kod();
    p.placeName = p.placeCode.isEmpty() ? QString() : Cls_text_xr1->get_im();
    p.personCode = Cls_text_mol1->get_kod();
    p.personName = p.personCode.isEmpty() ? QString() : Cls_text_mol1->get_im();
    p.vidbColumn = session_.oadm.SelectParameterLocSet(QStringLiteral("ob_var3_vidb"), 0, 0,
                                                       QStringLiteral("1"))
                       .trimmed() == u"1";
    p.inventoryColumns = session_.oadm.SelectParameterLocSet(QStringLiteral("ob_var3_ved"), 0, 0,
                                                             QStringLiteral("1"))
                             .trimmed() == u"1";
    p.cellByCell = session_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {},
                                                 QStringLiteral("0"))
                       .trimmed() != u"0";
    p.kinds = Cls_vidb1->getvidbcodes();
    if (const auto& last = form_->statement().last()) {
        p.organisations = last->organisations;
        p.period = last->save_where2;
    }
    return p;
}

void SimpleOborOsnWindow::print() {
    if (!form_->computed() || !Cls_grid_form1->isVisible()) {
        return;
    }
    auto& state = Cls_grid_form1->state();
    const StatementPrintSource grid{form_->save_kodvar(), state.cNameCursor(),
                                    state.model().filter(), state.shownOrderSql()};
    form_->cmdPrint(grid, computedHeading_);
}

StatementPrintHeading SimpleOborOsnWindow::printHeading() const {
    StatementPrintHeading h;
    h.account = Cls_text_sch1->get_value();
    h.vidbCode = Cls_vidb1->get_kod();
    h.vidbShown = Cls_vidb1->cboVidb->currentText();
    h.vidbSign = Cls_vidb1->lblVidbSign->text();
    h.vidbName = Cls_vidb1->lblVidbIm->text();
    // The names of a chosen place and person; none chosen, none printed.
    h.place = Cls_text_xr1->get_kod().isEmpty() ? QString() : Cls_text_xr1->get_im();
    h.person = Cls_text_mol1->get_kod().isEmpty() ? QString() : Cls_text_mol1->get_im();
    h.from = Cls_daterange1->get_date1();
    h.to = Cls_daterange1->get_date2();
    return h;
}

void SimpleOborOsnWindow::settings() {
    if (!openSettings) {
        return;
    }
    const int variant = form_card_simpleobor_osn::settingsVariant(cboVarView->currentIndex() + 1);
    const QPoint at(x() + cmdSetView->x() - 135, y() + cmdSetView->y() - 60);
    if (openSettings(variant, at)) {
        compute();
    }
}

void SimpleOborOsnWindow::orgrefresh() {
    QDate from = Cls_daterange1->get_date1();
    QDate to = Cls_daterange1->get_date2();
    form_->orgrefresh(from, to);
    Cls_daterange1->set_date1(from);
    Cls_daterange1->set_date2(to);
}

void SimpleOborOsnWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdExit->click();
        return;
    }
    // F1, which the boxes with a lookup keep for themselves, is the window's help elsewhere.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        dim_viewhelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SimpleOborOsnWindow::closeEvent(QCloseEvent* event) {
    form_->Destroy();
    QWidget::closeEvent(event);
}

}  // namespace vorn::materials::fixedassets

namespace vorn::materials::fixedassets {

void registerStatementForms(shell::FormRegistry& forms, shell::Session& session,
                            QWidget& parent, const std::function<int(QDialog&)>& execDialog,
                            shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                            const grids::RecordEditForms* editForms) {
    const QString name = QStringLiteral("form_card_simpleobor_osn");
    if (!shell::hasOrgRefresh(name)) {
        shell::addOrgRefresh(name, [](QWidget* w) {
            if (auto* window = qobject_cast<SimpleOborOsnWindow*>(w)) {
                window->orgrefresh();
            }
        });
    }
    forms.add(name, [&session, &parent, execDialog, &menuLock, marking,
                     editForms](const QVariantList&) {
        auto form = std::make_unique<form_card_simpleobor_osn>(session, menuLock);
        auto* window = new SimpleOborOsnWindow(std::move(form), session, marking, editForms,
                                               execDialog, &parent);
        // The column settings shared with the inventories statement.
        window->openSettings = [&session, &parent, execDialog](int variant, QPoint at) {
            return inventories::form_simpleobor_set_view_open(session, parent, execDialog, variant,
                                                              parent.mapFromGlobal(at));
        };
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::materials::fixedassets
