/*
 * Shows the plan window and passes the user's actions to form_budb, which holds the rows, the
 * filters and the panel's values. Most commands go through run: the form does the work, showState
 * redraws the widgets from it, and placeFocus puts the focus where the form asked. What is typed
 * in the edit panel lives only in the boxes until takePanel copies it into the form, so a save
 * takes the panel first; a redraw without that would overwrite the typing. While showState fills
 * the widgets, showing_ keeps their signals from being read as the user's choices.
 */
#include "budget/plan/form_budb_ui.h"

#include "budget/planreports/plan_print.h"
#include "budget/planreports/plan_site_export.h"
#include "platform/report/report_browse_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include "budget/plan/form_budb_new_his_ui.h"
#include "reference/form_stat_analitika_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/income_code.h"
#include "ui/controls/number_mask.h"
#include "ui/controls/picture_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::budget {

namespace {

// The export's rows in a read-only window in front of the plan window, which is modal: a
// window of the main window behind it would take no click nor key, and the export would wait
// for it for ever. The user looks at the rows, may print them, and closes the window (Esc or
// its button) before the export goes on.
void showSiteRows(QWidget* over, const QString& title, const std::vector<SiteEstimateRow>& rows) {
    report::Report r;
    r.layout.name = QStringLiteral("smeta_site_export");
    r.layout.title = title;
    r.layout.columns = {
        {QStringLiteral("ИНН"), 12},          {QStringLiteral("КБК"), 20},
        {QStringLiteral("Раздел"), 30},       {QStringLiteral("Целевая статья"), 30},
        {QStringLiteral("Вид расходов"), 30}, {QStringLiteral("Сумма"), 15, report::Align::Right}};
    // The cells follow the order of the columns set above; a column added there needs its cell at
    // the same place here.
    for (const SiteEstimateRow& e : rows) {
        r.rows.push_back({{e.inn, e.kbk, e.imrazdel.trimmed(), e.imcstat.trimmed(),
                           e.imvrash.trimmed(), report::money(e.summa.units())}});
    }
    report::browseOver(over, r, 0);
}

}  // namespace

namespace {

const QString kSumMask = QStringLiteral("9 999 999 999.99");

// The mask gets the sum as whole hundredths with a scale of 2: 1234567.89 is passed as 123456789
// and 2. Trimming drops the blanks that a short number may leave in the mask.
QString shownSum(Money m) {
    return controls::NumberMask(kSumMask).display({m.units(), 2}).trimmed();
}

// A free-text field of the panel whose own check may keep the focus in it.
class CheckedText : public controls::base_text {
public:
    using controls::base_text::base_text;
    std::function<bool()> check;
    // A right click passes without the check, and so does a box that was given none. Otherwise the
    // answer of check decides whether the focus may leave.
    bool Valid(bool rightClick) override { return rightClick || !check || check(); }
};

QToolButton* toolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                        const char* tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(QString::fromUtf8(tip));
    b->setAutoRaise(true);
    // A click on the button leaves the focus in the box where the user was typing, so the click
    // alone does not set off that box's leaving check.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Gives the grid the form's rows without a copy of its own, so reset must follow each rebuild of
// them. Columns 0 to 11 are texts, 12 to 15 the quarters and 16 to 19 the year totals; the hidden
// columns, the widths, the totals bar and the right click in PlanWindow count on the same numbers.
class PlanModel : public QAbstractTableModel {
public:
    PlanModel(form_budb& form, QObject* parent) : QAbstractTableModel(parent), form_(form) {}
    // A full reset makes the view drop its current row and selection, which is why showState sets
    // the row again afterwards.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(form_.tmp_cursor_budb().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(planColumns().size());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        if (section == 0) {
            return form_.codeHeader();
        }
        if (section == 1 && !form_.statanHeader().isEmpty()) {
            return form_.statanHeader();
        }
        // Sections 16 to 19 take their headers from the working year: for 2024, section 16 asks
        // for item 0, "на 2024 год", and section 17 for item 1, the year after. value gives an
        // empty text past the end of the list.
        if (section >= 16) {
            return form_.yearHeaders().value(section - 16);
        }
        return QString::fromUtf8(planColumns()[std::size_t(section)].header);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        const PlanGridRow& r = form_.tmp_cursor_budb()[std::size_t(index.row())];
        const int c = index.column();
        if (role == Qt::TextAlignmentRole) {
            return c >= 12 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                           : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (role == Qt::ToolTipRole && c == 11) {
            return form_budb::nameTip(r.im);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        // The texts stand in column order, with the name last at index 11, and the sums below
        // continue from 12: column 16 reads sums[4], the year's total. The pointers save copying
        // twelve strings for one cell.
        const QString* texts[] = {&r.razdel, &r.statan, &r.statan2,   &r.statdop,
                                  &r.razd,   &r.cstat,  &r.vrash,     &r.koran,
                                  &r.koran2, &r.koran3, &r.meanstype, &r.im};
        if (c < 12) {
            return *texts[c];
        }
        const Money sums[] = {r.sum1, r.sum2, r.sum3, r.sum4, r.on_god, r.year2, r.year3, r.year4};
        return shownSum(sums[c - 12]);
    }

private:
    form_budb& form_;
};

// The form's kind has to be set before the window is built: it decides once which columns are
// hidden and which pickers the panel lays out. buildPanel comes before wire, which connects the
// panel's boxes, and showState comes last because it fills the widgets made by both. The form and
// the session are used after the constructor returns and must outlive the window.
PlanWindow::PlanWindow(form_budb& form, shell::Session& session, const shell::FormRegistry* forms,
                       QWidget* parent, controls::MarkingDialogs* marking)
    : QDialog(parent),
      form_(form),
      session_(session),
      forms_(forms),
      lookup_(session, this),
      records_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, marking} {
    setObjectName(QStringLiteral("form_budb"));
    setWindowTitle(form_.caption());
    setWindowIcon(controls::pictureIcon(QStringLiteral("grafic\\Transfrm.ico")));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->setObjectName(QStringLiteral("Cls_vidb1"));
    Cls_vidb1->lblCaption->setText(QStringLiteral("Б-т:"));
    // The chooser places its members itself.
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    top->addWidget(Cls_vidb1, 2);
    cboPodrazd = new QComboBox(this);
    cboPodrazd->setObjectName(QStringLiteral("cboPodrazd"));
    cboPodrazd->setMinimumWidth(120);
    lblPodrazd = new QLabel(this);
    top->addWidget(cboPodrazd);
    top->addWidget(lblPodrazd, 2);
    Command1 = toolButton(this, "Command1", QStyle::SP_FileDialogDetailedView,
                          " Ведение уточнений плановых назначений ");
    cmdPrint =
        toolButton(this, "cmdPrint", QStyle::SP_DialogSaveButton, " Печать плановых назначений ");
    cmdSetView =
        toolButton(this, "cmdSetView", QStyle::SP_FileDialogContentsView, " Настройка Печати ");
    cmdCopyToNextYear =
        new QPushButton(QStringLiteral("Скопировать данные с предыдущего года"), this);
    cmdCopyToNextYear->setObjectName(QStringLiteral("cmdCopyToNextYear"));
    cmdExit = toolButton(this, "cmdExit", QStyle::SP_DialogCloseButton, " Выход ");
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, cmdPrint, cmdSetView,
                                                      cmdCopyToNextYear, cmdExit}) {
        top->addWidget(w);
    }
    outer->addLayout(top);

    grdBudB = new QTableView(this);
    grdBudB->setObjectName(QStringLiteral("grdBudB"));
    model_ = new PlanModel(form_, this);
    grdBudB->setModel(model_);
    grdBudB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBudB->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBudB->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBudB->verticalHeader()->setDefaultSectionSize(20);
    grdBudB->setContextMenuPolicy(Qt::CustomContextMenu);
    grdBudB->installEventFilter(this);
    const bool income = form_.str_budb == kIncomePlan;
    // Column 1 is shown for income and expenditure under different headers and hidden for sources.
    // Columns 2, 4, 5 and 6 hold parts of the code that only an expenditure row shows.
    grdBudB->setColumnHidden(1, !income && !form_.expenditure());
    for (int c : {2, 4, 5, 6}) {
        grdBudB->setColumnHidden(c, !form_.expenditure());
    }
    // The codes take what they need; the name takes what is left.
    const int widths[] = {90, 50, 50, 60, 50, 90, 40,  50, 50, 50,
                          60, 0,  95, 95, 95, 95, 105, 95, 95, 95};
    // A width of 0 marks column 11, the name, which is left out here because the stretch mode set
    // below gives it its width.
    for (int c = 0; c < 20; ++c) {
        if (widths[c] > 0) {
            grdBudB->setColumnWidth(c, widths[c]);
        }
    }
    grdBudB->horizontalHeader()->setSectionResizeMode(11, QHeaderView::Stretch);
    grdBudB->horizontalHeader()->setMinimumSectionSize(30);
    outer->addWidget(grdBudB, 1);

    // The totals stand under their columns, placed by hand as the columns move.
    totalsBar_ = new QWidget(this);
    totalsBar_->setFixedHeight(24);
    const char* totalNames[] = {"txtSum1kv",  "txtSum2kv",   "txtSum3kv",   "txtSum4kv",
                                "txtSumYear", "txtSumYear2", "txtSumYear3", "txtSumYear4"};
    // Index i here belongs to grid column 12 + i, so txtSum[4], the year's total, stands under
    // column 16. The boxes are in no layout; alignTotals gives them their places.
    for (int i = 0; i < 8; ++i) {
        txtSum[i] = new QLineEdit(totalsBar_);
        txtSum[i]->setObjectName(QString::fromLatin1(totalNames[i]));
        txtSum[i]->setReadOnly(true);
        txtSum[i]->setFocusPolicy(Qt::NoFocus);
        txtSum[i]->setAlignment(Qt::AlignRight);
    }
    outer->addWidget(totalsBar_);
    outer->addWidget(buildPanel());
    wire();

    setMinimumSize(1000, 600);
    form_.focus = form_budb::Focus::Grid;
    showState();
}

PlanWindow::~PlanWindow() = default;

// Makes the pickers of all plan kinds and hides those that the current kind does not use.
// takePanel and showPanel can then read and fill them without asking whether they exist. The boxes
// are children of contButtons, which deletes them with itself.
QWidget* PlanWindow::buildPanel() {
    auto* contButtons = new QWidget(this);
    contButtons->setObjectName(QStringLiteral("contButtons"));
    auto* g = new QGridLayout(contButtons);
    Cls_text_ekr1 = new controls::cls_text_ekr(context_, false, contButtons);
    Cls_text_doh1 = new controls::cls_text_doh(context_, contButtons);
    Cls_text_doh1->flag_ChangeVariant = false;
    Cls_text_fkr1 = new controls::cls_text_fkr(context_, true, contButtons);
    Cls_text_kcsr1 = new controls::cls_text_kcsr(context_, true, contButtons);
    Cls_text_kvr1 = new controls::cls_text_kvr(context_, true, contButtons);
    Cls_text_kosgu1 = new controls::cls_text_kosgu(context_, true, contButtons);
    auto* st1 = new CheckedText(session_.oadm, contButtons);
    auto* st2 = new CheckedText(session_.oadm, contButtons);
    auto* stDop = new CheckedText(session_.oadm, contButtons);
    st1->check = [this, st1] { return form_.leaveStAn(st1->text(), Cls_text_ekr1->get_value()); };
    st2->check = [this, st2] { return form_.leaveStAn(st2->text(), Cls_text_ekr1->get_value()); };
    stDop->check = [this, stDop] { return form_.leaveStDop(stDop->text()); };
    txtStAn = st1;
    txtStAn2 = st2;
    txtStDop = stDop;
    txtStAn->setMaxLength(10);
    txtStAn2->setMaxLength(10);
    txtStDop->setMaxLength(20);
    for (int i = 0; i < 3; ++i) {
        txtKorAn[i] = new controls::base_text(session_.oadm, contButtons);
        txtKorAn[i]->setMaxLength(30);
    }
    Cls_txt_spr_enum1 = new controls::cls_txt_spr_enum(context_, records_, contButtons);
    Cls_txt_spr_enum1->book.save_field_gr_value = QStringLiteral("010");
    Cls_txt_spr_enum1->book.save_field_view = Cls_txt_spr_enum1->book.save_field_kod;
    Cls_txt_spr_enum1->setToolTip(QStringLiteral(" Тип Средств "));
    // Indexes 0 to 3 are the quarters and 4 to 6 the three later plan years. takePanel and
    // showPanel list the sums in the same order, and a change in one place alone would put a sum
    // in the wrong column.
    for (int i = 0; i < 7; ++i) {
        txtSums[i] = new controls::base_sum(session_.oadm, session_.ui(), contButtons);
        txtSums[i]->set_inputmask(QStringLiteral("999999999999.99"));
    }
    cmdAdd = new QPushButton(contButtons);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdChange = new QPushButton(QStringLiteral("Изменить."), contButtons);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    cmdDelete = new QPushButton(contButtons);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));

    auto label = [contButtons](const QString& text) {
        auto* l = new QLabel(text, contButtons);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const bool r = form_.expenditure();
    const bool d = form_.str_budb == kIncomePlan;
    if (r) {
        g->addWidget(label(QStringLiteral("Статья расхода:")), 0, 0);
        g->addWidget(Cls_text_ekr1, 0, 1, 1, 5);
        g->addWidget(label(QStringLiteral("Раздел:")), 1, 0);
        g->addWidget(Cls_text_fkr1, 1, 1);
        g->addWidget(label(QStringLiteral("Целевая статья:")), 1, 2);
        g->addWidget(Cls_text_kcsr1, 1, 3);
        g->addWidget(label(QStringLiteral("Вид расх.:")), 1, 4);
        g->addWidget(Cls_text_kvr1, 1, 5);
        Cls_text_doh1->hide();
        Cls_text_kosgu1->hide();
    } else {
        g->addWidget(label(d ? QStringLiteral("Статья дохода:") : QStringLiteral("Статья ИФДБ:")),
                     0, 0);
        g->addWidget(Cls_text_doh1, 0, 1, 1, 5);
        if (d) {
            g->addWidget(label(QStringLiteral("КОСГУ:")), 1, 4);
            g->addWidget(Cls_text_kosgu1, 1, 5);
        } else {
            Cls_text_kosgu1->hide();
        }
        for (QWidget* w : std::initializer_list<QWidget*>{Cls_text_ekr1, Cls_text_fkr1,
                                                          Cls_text_kcsr1, Cls_text_kvr1}) {
            w->hide();
        }
        Cls_text_doh1->clear_values(d ? controls::kIncome : controls::kSource);
        Cls_text_doh1->set_adm_default();
    }
    int row = 2;
    // An income row has no analytic articles, so both boxes are hidden. For sources they are
    // shown, but showPanel keeps them read-only.
    if (!d) {
        g->addWidget(label(QStringLiteral("Ст. А1:")), row, 0);
        g->addWidget(txtStAn, row, 1);
        g->addWidget(label(QStringLiteral("Ст. А2:")), row, 2);
        g->addWidget(txtStAn2, row, 3);
    } else {
        txtStAn->hide();
        txtStAn2->hide();
    }
    g->addWidget(label(QStringLiteral("КодЦели:")), row, 4);
    g->addWidget(txtStDop, row, 5);
    ++row;
    for (int i = 0; i < 3; ++i) {
        g->addWidget(label(QStringLiteral("К.Ан: %1").arg(i + 1)), row, i * 2);
        g->addWidget(txtKorAn[i], row, i * 2 + 1);
    }
    ++row;
    auto* meansLabel = new controls::ClickLabel(QStringLiteral("тип средств"), contButtons);
    meansLabel->setObjectName(QStringLiteral("Label1"));
    // Both sides are cleared by hand here instead of through run: run would refill the panel from
    // the form's copy and wipe out what the user has typed in the other boxes since editing began.
    connect(meansLabel, &controls::ClickLabel::doubleClicked, this, [this] {
        form_.clearMeans();
        Cls_txt_spr_enum1->set_value(db::Value(0));
    });
    g->addWidget(meansLabel, row, 0);
    g->addWidget(Cls_txt_spr_enum1, row, 1);
    ++row;
    const QStringList years = form_.panelYearCaptions();
    // Quarter i has its label in column 2i and its box in 2i + 1. The fourth lands in columns 6
    // and 7, which leaves column 8 to the buttons.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(label(QStringLiteral("%1  кв:").arg(i + 1)), row, i * 2 > 6 ? 6 : i * 2);
    }
    // Quarters on one line, the plan years under them.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(txtSums[i], row, i * 2 + 1);
    }
    ++row;
    // The later years follow the quarters in txtSums, so the first of them is txtSums[4]. value
    // gives an empty label if the form has fewer captions.
    for (int i = 0; i < 3; ++i) {
        lblYear[i] = label(years.value(i));
        g->addWidget(lblYear[i], row, i * 2);
        g->addWidget(txtSums[4 + i], row, i * 2 + 1);
    }
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdChange);
    buttons->addWidget(cmdDelete);
    // The buttons span the panel from the top: row is 6 by now, the line of the plan years, so row
    // + 1 makes seven grid rows, 0 to 6.
    g->addLayout(buttons, 0, 8, row + 1, 1);
    return contButtons;
}

// Connects the widgets to the form's commands. It has to run after setModel, since the grid gets a
// new selection model with its model and a connection to the earlier one would hear nothing.
void PlanWindow::wire() {
    Cls_vidb1->interactiveChange = [this] {
        run([this] { form_.chooseVidb(Cls_vidb1->filter().chosen()); });
    };
    connect(Cls_vidb1->cboVidb, &QComboBox::activated, this, [this] {
        if (!showing_) {
            run([this] { form_.chooseVidb(Cls_vidb1->filter().chosen()); });
        }
    });
    // activated comes only from the user's choice. Clearing, refilling and setting the index in
    // showState do not raise it, so a redraw cannot start another rebuild from here.
    connect(cboPodrazd, &QComboBox::activated, this,
            [this](int row) { run([this, row] { form_.choosePodrazd(row); }); });
    // The form's current row follows the grid, except while showState is moving the grid to the
    // form's row. -1 stands for no row, as in the form.
    connect(grdBudB->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (!showing_) {
                    form_.current = now.isValid() ? now.row() : -1;
                }
            });
    connect(grdBudB, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A click below the last row gives an invalid index and is ignored. Columns 12 to 15 are
        // the four quarters; the year columns from 16 on give no notice.
        const QModelIndex index = grdBudB->indexAt(at);
        if (index.isValid() && index.column() >= 12 && index.column() <= 15) {
            form_.quarterNotice();
        }
    });
    connect(grdBudB->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { alignTotals(); });
    connect(grdBudB->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { alignTotals(); });
    // In edit this button saves, so the boxes are copied into the form first. That must happen
    // before run, whose redraw fills the boxes from the form: if the save is refused, the user
    // gets back the values just taken and not the older ones. In browse the button starts a new
    // row and nothing is taken from the panel.
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        // Ctrl+S leaves the focus in its box: an analytic article typed there is checked
        // as when the box is left.
        if (form_.editing() && (!controls::base_text::takeFocused(*this) || !takePanel())) {
            return;  // the refused box keeps the focus and what was typed
        }
        run([this] { form_.cmdAdd(); });
    });
    connect(cmdChange, &QPushButton::clicked, this, [this] { run([this] { form_.cmdChange(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { run([this] { form_.cmdDelete(); }); });
    connect(Command1, &QToolButton::clicked, this, [this] { openAmendments(); });
    connect(cmdCopyToNextYear, &QPushButton::clicked, this,
            [this] { run([this] { form_.cmdCopyToNextYear(); }); });
    connect(cmdExit, &QToolButton::clicked, this, &QDialog::accept);
    // There may be no registry, or one without this form. The button is then disabled and sends no
    // click, which is why the handler uses forms_ without testing it.
    const bool hasSetParam = forms_ && forms_->has(QStringLiteral("form_set_param"));
    cmdSetView->setEnabled(hasSetParam);
    connect(cmdSetView, &QToolButton::clicked, this, [this] {
        // The lower left corner of the button in the window's coordinates. The form receives it
        // with the vertical value first.
        const QPoint at = cmdSetView->mapTo(this, QPoint(0, cmdSetView->height()));
        forms_->open(QStringLiteral("form_set_param"), {at.y(), at.x(), 9});
    });
    // The print object lives for one click, and its menu opens over this window. The callback for
    // the site rows is set before cmdPrint, which may need it while it runs.
    connect(cmdPrint, &QToolButton::clicked, this, [this] {
        PlanPrint print(
            session_, form_,
            [this](grids::form_select_any_arr& menu) {
                return grids::SelectAnyArrDialog::run(menu, this);
            },
            planOutputPlace(session_));
        print.setSiteRowsShow(
            [this](const QString& title, const std::vector<SiteEstimateRow>& rows) {
                showSiteRows(this, title, rows);
            });
        print.cmdPrint(controls::inMainArea(cmdPrint, QPoint(0, cmdPrint->height())));
    });
    for (int i = 0; i < 3; ++i) {
        connect(txtKorAn[i], &QLineEdit::editingFinished, this, [this, i] {
            // editingFinished comes on Enter and again when the focus leaves. The modified flag
            // lets a typed code be checked once, and it is cleared before the call because a
            // message box opened there takes the focus and would raise the signal again.
            if (!showing_ && form_.editing() && txtKorAn[i]->isModified()) {
                txtKorAn[i]->setModified(false);
                form_.leaveKorAn(i + 1, txtKorAn[i]->text());
            }
        });
        connect(txtKorAn[i], &controls::base_text::lookupRequested, this,
                [this, i] { openLookup(3 + i); });
    }
    connect(txtStAn, &controls::base_text::lookupRequested, this, [this] { openLookup(0); });
    connect(txtStAn2, &controls::base_text::lookupRequested, this, [this] { openLookup(1); });
    connect(txtStDop, &controls::base_text::lookupRequested, this, [this] { openLookup(2); });
}

// Opens the code book of one box: 0 and 1 are the analytic articles, 2 the additional code, 3 to 5
// the three correspondence codes. Outside editing it does nothing. The choice goes into the box
// alone and reaches the form with takePanel at the save.
void PlanWindow::openLookup(int field) {
    if (!form_.editing()) {
        return;
    }
    if (field <= 1) {
        // The articles are picked only for expenditure, the one kind for which showPanel makes
        // their boxes writable.
        if (form_.str_budb != kExpenditurePlan) {
            return;
        }
        controls::base_text* box = field == 0 ? txtStAn : txtStAn2;
        if (auto chosen =
                reference::pickStatAn(session_, this, Cls_text_ekr1->get_value().trimmed(),
                                      box->text().trimmed(), true, execDialog)) {
            box->setText(chosen->trimmed());
        }
        return;
    }
    controls::CodeBook book;
    book.save_field1 = QStringLiteral("kod");
    book.save_field2 = QStringLiteral("im");
    book.save_order = QStringLiteral("kod");
    controls::base_text* box = txtStDop;
    if (field == 2) {
        book.save_table = QStringLiteral("table_stat_dop");
        book.save_caption = QStringLiteral(" дополнительные коды (подвиды)");
    } else {
        // Turns the field number into a code number from 1 to 3. Field 3 gives 1 and the table
        // without a digit; field 4 gives 2, the box txtKorAn[1] and "table_spr_koran2".
        const int n = field - 2;
        box = txtKorAn[n - 1];
        book.save_field3 = QStringLiteral("fl_def");
        book.save_table =
            n == 1 ? QStringLiteral("table_spr_koran") : QStringLiteral("table_spr_koran%1").arg(n);
        book.save_caption =
            QStringLiteral(" Дополнительная аналитика для кореспонденции счетов v%1").arg(n);
        book.save_nomodify = false;
    }
    const QPoint at = box->mapTo(this, QPoint(0, box->height()));
    // When the book is closed without a choice, the box keeps its text.
    if (auto chosen = lookup_.choose({book, box->text().trimmed(), at.y(), at.x()})) {
        box->setText(chosen->trimmed());
        // setText clears the box's modified flag, so the editingFinished handler would pass over a
        // chosen code. It is checked here directly.
        if (field >= 3) {
            form_.leaveKorAn(field - 2, box->text());
        }
    }
}

// With no current row the key is 0: Init gives its message and no dialog opens. The rows are read
// again in either case, since amendments change the row's sums, and the key taken here is the one
// the rebuild returns to. his is declared outside the dialog's block because the dialog works on
// it by reference.
void PlanWindow::openAmendments() {
    const QString label = form_.amendmentLabel();
    const std::int64_t key = form_.takeAmendmentKey();
    form_budb_new_his his(session_, key, label, form_.fl_lim);
    if (his.Init()) {
        AmendmentDialog dialog(his, session_, this);
        execDialog(dialog);
    }
    run([this] {
        form_.refreshrecordsource();
        form_.focus = form_budb::Focus::Grid;
    });
}

// Copies the boxes into the form's panel, including those hidden for this kind. It stops at the
// first sum that does not take, leaving the focus there; by then the texts and the earlier sums
// are already in the form. The caller must not save after false, and the next attempt copies
// everything again from the start.
bool PlanWindow::takePanel() {
    form_budb::Panel& p = form_.panel;
    p.statadm = Cls_text_ekr1->get_adm();
    p.stat = Cls_text_ekr1->get_value();
    p.docAdm = Cls_text_doh1->get_adm();
    p.docCode = Cls_text_doh1->get_value();
    p.section = Cls_text_fkr1->get_value();
    p.cstat = Cls_text_kcsr1->get_value();
    p.vrash = Cls_text_kvr1->get_value();
    p.kosgu = Cls_text_kosgu1->get_value();
    p.statan = txtStAn->text();
    p.statan2 = txtStAn2->text();
    p.statdop = txtStDop->text();
    p.koran = txtKorAn[0]->text();
    p.koran2 = txtKorAn[1]->text();
    p.koran3 = txtKorAn[2]->text();
    p.id_means = Cls_txt_spr_enum1->key();
    Money* sums[] = {&p.sum1, &p.sum2, &p.sum3, &p.sum4, &p.year2, &p.year3, &p.year4};
    for (int i = 0; i < 7; ++i) {
        if (!txtSums[i]->take()) {
            txtSums[i]->setFocus();
            return false;
        }
        *sums[i] = txtSums[i]->money();
    }
    return true;
}

// Fills the boxes from the form's panel and opens or locks them by its state. It overwrites
// whatever is typed, so during editing it should run only after takePanel or when the typing is to
// be dropped, as on cancel.
void PlanWindow::showPanel() {
    const form_budb::Panel& p = form_.panel;
    const bool edit = form_.editing();
    Cls_text_ekr1->set_adm(p.statadm);
    Cls_text_ekr1->set_value(p.stat);
    Cls_text_fkr1->set_value(p.section);
    Cls_text_kcsr1->set_value(p.cstat);
    Cls_text_kvr1->set_value(p.vrash);
    if (!form_.expenditure()) {
        Cls_text_doh1->set_adm(p.docAdm);
        Cls_text_doh1->set_value(p.docCode);
        Cls_text_kosgu1->set_value(p.kosgu);
    }
    txtStAn->setText(p.statan);
    txtStAn2->setText(p.statan2);
    txtStDop->setText(p.statdop);
    txtKorAn[0]->setText(p.koran);
    txtKorAn[1]->setText(p.koran2);
    txtKorAn[2]->setText(p.koran3);
    Cls_txt_spr_enum1->set_value(db::Value(p.id_means));
    const Money sums[] = {p.sum1, p.sum2, p.sum3, p.sum4, p.year2, p.year3, p.year4};
    for (int i = 0; i < 7; ++i) {
        txtSums[i]->setValue({sums[i].units(), 2});
        // In browse the sum boxes stand empty whatever the panel holds; the grid shows the sums of
        // the rows. In edit a sum stays visible, zero included.
        if (!edit) {
            txtSums[i]->clear();
        }
        txtSums[i]->setReadOnly(!edit);
    }
    Cls_text_ekr1->set_enabled(edit);
    Cls_text_doh1->set_enabled(edit, false);
    for (controls::CodePicker* c : std::initializer_list<controls::CodePicker*>{
             Cls_text_fkr1, Cls_text_kcsr1, Cls_text_kvr1, Cls_text_kosgu1}) {
        c->set_enabled(edit);
    }
    // The analytic articles can be typed only for an expenditure row, the same condition under
    // which openLookup offers their book.
    const bool stAnWritable = edit && form_.expenditure();
    txtStAn->setReadOnly(!stAnWritable);
    txtStAn2->setReadOnly(!stAnWritable);
    txtStDop->setReadOnly(!edit);
    for (auto* k : txtKorAn) {
        k->setEnabled(edit);
    }
    Cls_txt_spr_enum1->setEnabled(edit);
    cmdAdd->setText(form_.cmdAddCaption());
    cmdDelete->setText(form_.cmdDeleteCaption());
    cmdChange->setEnabled(form_.cmdChangeEnabled());
}

// Redraws the whole window from the form. showing_ is set for the length of it, so that the
// handlers which test it do not write half-filled widgets back. The model is reset before the
// current row is set, because the reset would drop that row again.
void PlanWindow::showState() {
    showing_ = true;
    model_->reset();
    Cls_vidb1->setEnabled(form_.filtersEnabled());
    cboPodrazd->setEnabled(form_.expenditure() && form_.filtersEnabled());
    cboPodrazd->clear();
    for (const Subdivision& s : form_.podrazd) {
        cboPodrazd->addItem(s.kod + QStringLiteral("  ") + s.org.trimmed());
    }
    cboPodrazd->setCurrentIndex(form_.podrazdChosen);
    lblPodrazd->setText(form_.lblPodrazd);
    grdBudB->setEnabled(!form_.editing());
    if (form_.current >= 0) {
        grdBudB->setCurrentIndex(model_->index(form_.current, 0));
    } else {
        grdBudB->clearSelection();
    }
    const form_budb::Totals t = form_.totals();
    // Unlike the panel's seven sums, this list has the year's total at index 4, between the
    // quarters and the later years, to match grid column 16.
    const Money sums[] = {t.sum1, t.sum2, t.sum3, t.sum4, t.year, t.year2, t.year3, t.year4};
    for (int i = 0; i < 8; ++i) {
        txtSum[i]->setText(shownSum(sums[i]));
    }
    cmdCopyToNextYear->setVisible(form_.cmdCopyToNextYearVisible);
    showPanel();
    showing_ = false;
    alignTotals();
}

void PlanWindow::alignTotals() {
    // Each total stands under its column.
    auto* header = grdBudB->horizontalHeader();
    // x0 is the left edge of the grid's cells as seen from the bar. With the grid and the bar both
    // at 9, row numbers 30 wide and a frame of 1, it is 31, and a column at 700 in the header puts
    // its total at 731. Scrolling right by 100 makes the header's position 600 and moves the total
    // to 631.
    const int x0 =
        grdBudB->x() - totalsBar_->x() + grdBudB->verticalHeader()->width() + grdBudB->frameWidth();
    for (int i = 0; i < 8; ++i) {
        const int c = 12 + i;
        // The width never falls below 20, even when the column is dragged narrower.
        txtSum[i]->setFixedWidth(qMax(20, header->sectionSize(c)));
        txtSum[i]->move(x0 + header->sectionViewportPosition(c), 0);
    }
}

void PlanWindow::placeFocus() {
    // Into a picker's code box: the picker itself is only the frame of its parts and takes
    // no key.
    auto into = [](controls::cls_text* picker) { picker->Base_text1->setFocus(); };
    switch (form_.focus) {
        case form_budb::Focus::Grid:
            grdBudB->setFocus();
            break;
        case form_budb::Focus::Ekr:
            into(Cls_text_ekr1->Cls_text1);
            break;
        case form_budb::Focus::Doh:
            into(Cls_text_doh1->Cls_text1);
            break;
        case form_budb::Focus::Section:
            into(Cls_text_fkr1->Cls_text1);
            break;
        case form_budb::Focus::Cstat:
            into(Cls_text_kcsr1->Cls_text1);
            break;
        case form_budb::Focus::Vrash:
            into(Cls_text_kvr1->Cls_text1);
            break;
        case form_budb::Focus::None:
            break;
    }
    // The request is used up once. A later command that asks for no focus then leaves it where the
    // user has it.
    form_.focus = form_budb::Focus::None;
}

// The order matters: the grid is disabled during editing and the pickers outside it, and a
// disabled widget takes no focus. showState has to switch them to the new state before placeFocus
// chooses among them.
void PlanWindow::run(const std::function<void()>& command) {
    command();
    showState();
    placeFocus();
}

// For a changed organisation the subdivisions are read before the rows, because the list of
// expenditure rows depends on the chosen subdivision.
void PlanWindow::orgrefresh() {
    run([this] {
        if (form_.expenditure()) {
            form_.refresh_podrazd();
        }
        form_.refreshrecordsource();
    });
}

bool PlanWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdBudB && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int c = grdBudB->currentIndex().column();
        // From these columns Tab leaves the grid for the add button, and returning true keeps the
        // grid from handling the key as well. From the others, such as 9 or 15, the key goes on to
        // the grid. With no current cell the column is -1 and matches none.
        if (key->key() == Qt::Key_Tab && (c == 0 || c == 5 || c == 6 || c == 7 || c == 8 ||
                                          c == 11 || c == 12 || c == 13 || c == 14)) {
            cmdAdd->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The keys press the buttons instead of calling the form, so they take the same path as a click,
// with the panel taken before a save, and a disabled button ignores them. The add and delete
// buttons have two meanings, so each key also tests the state: Ctrl+S does not start a new row and
// Ctrl+Del does not cancel an edit.
void PlanWindow::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool edit = form_.editing();
    if (ctrl && event->key() == Qt::Key_N && !edit) {
        cmdAdd->click();
    } else if (ctrl && event->key() == Qt::Key_M && !edit) {
        cmdChange->click();
    } else if (ctrl && event->key() == Qt::Key_S && edit) {
        cmdAdd->click();
    } else if (ctrl && event->key() == Qt::Key_Delete && !edit) {
        cmdDelete->click();
    } else if (event->key() == Qt::Key_Escape) {
        // Esc cancels an edit. In browse it is swallowed, since QDialog would close the window on
        // it.
        if (edit) {
            cmdDelete->click();
        }
    } else {
        QDialog::keyPressEvent(event);
    }
}

void PlanWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The stretched name column takes up the change of width and shifts the sum columns to its
    // right, so their totals have to move too.
    alignTotals();
}

}  // namespace vorn::budget
