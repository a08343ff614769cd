/*
 * Shows the movement by analytics in a grid, with the filters, the grouping boxes and the buttons
 * for computing and printing. The controls are gathered into one choice, which select checks and
 * hands to the form; the model then draws the form's statement, and row visibility and the two
 * sums come from the form's ticks. Because the model reads the form directly, a change there has
 * to be followed by a reload or a redraw. Printing uses the kept statement or, for forms with
 * figures of their own, the choice as it stands at that moment. The drill-down computes again when
 * its list reports a result, and then looks for the same item.
 */
#include "ledger/form_dvi_on_an_ui.h"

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
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QCursor>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::ledger {

namespace {

// kOpeningDebitPosition counts from 1 and grid columns from 0, hence the - 1. Both bounds are
// included, which makes six adjacent columns.
bool isSum(int column) {
    return column >= kOpeningDebitPosition - 1 && column <= kOpeningDebitPosition + 4;
}

}  // namespace

namespace {

std::vector<const char*> headersOf(const decltype(kAnalyticColumns)& columns) {
    std::vector<const char*> out;
    for (const auto& c : columns) {
        out.push_back(c.header);
    }
    return out;
}

}  // namespace

// Draws the statement straight from the form and keeps no copy of the rows. Row numbers index the
// statement's rows and the ticks alike, so the model must be reloaded after a computation that
// changes them.
class DviOnAnWindow::Model : public TickedModel {
public:
    explicit Model(form_dvi_on_an& form)
        : TickedModel(form.ticks(), headersOf(kAnalyticColumns)), form_(form) {}

    QVariant data(const QModelIndex& index, int role) const override {
        const ItemMovementRow& r = form_.statement().rows[index.row()];
        const int column = index.column();
        if (role == Qt::BackgroundRole) {
            // The highlight follows the current row kept in the ticks, not the view's selection,
            // which is why a change of the current cell is followed by a redraw.
            return QColor(
                QRgb(analyticRowColour(r.grItog, index.row() == form_.ticks().current(), column)));
        }
        if (role == Qt::CheckStateRole && column == 0) {
            return tickState(index.row());
        }
        // Amounts in rows of any kind but 1 are bold.
        if (role == Qt::FontRole && isSum(column) && r.grItog != 1) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if (role == Qt::TextAlignmentRole && isSum(column)) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        if (column == 1) {
            return r.kod;
        }
        if (column == 2) {
            return r.im;
        }
        if (isSum(column)) {
            // The order must match the columns: opening, turnover and closing, debit before credit
            // in each pair. The first amount column gives index 0 and the last gives 5.
            const std::array<Money, 6> sums{r.sumNd, r.sumNk, r.sumOd, r.sumOk, r.sumKd, r.sumKk};
            return sums[column - (kOpeningDebitPosition - 1)].toString();
        }
        // By now the code, the name and the amounts have been answered, so the only column without
        // a field is the tick column, which has no text.
        const auto& field = kAnalyticColumns[column].field;
        if (!field) {
            return {};
        }
        // The type of means and the contract are shown from members of their own; the other
        // groupings go through field().
        if (*field == AnalyticField::Means) {
            return r.meanstype;
        }
        if (*field == AnalyticField::Dog) {
            return r.imDogovor;
        }
        return r.field(*field);
    }

private:
    form_dvi_on_an& form_;
};

// The stored switches are read before anything is drawn, with kAnalyticSwitchesDefault handed over
// as the default. The model refers to the form object, so form_ has to be created before model_
// and must not be replaced while the model is in use.
DviOnAnWindow::DviOnAnWindow(shell::Session& session, controls::MarkingDialogs* marking,
                             QWidget* parent, const grids::RecordEditForms* editForms,
                             std::function<int(QDialog&)> execDialog)
    : QWidget(parent),
      session_(session),
      form_(std::make_unique<form_dvi_on_an>(
          session.oadm.SelectParameter(QString::fromUtf8(form_dvi_on_an::kParameter), {}, {},
                                       QString::fromUtf8(kAnalyticSwitchesDefault)))),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, marking},
      errors_(std::make_unique<shell::ErrorHandlerScope>(session.database(), session.oerror)),
      model_(std::make_unique<Model>(*form_)) {
    setObjectName(QStringLiteral("form_dvi_on_an"));
    // Without a function from the caller, dialogs run modally through exec().
    if (!execDialog) {
        execDialog = [](QDialog& d) { return d.exec(); };
    }
    ownRecords_ = std::make_unique<grids::RecordLookupWindow>(session, this, editForms,
                                                              std::move(execDialog));
    // ownRecords_ keeps the lookup alive; the drill-down goes through the plain pointer.
    records_ = ownRecords_.get();
    setWindowTitle(QString::fromUtf8(form_dvi_on_an::kCaption));
    auto* outer = new QVBoxLayout(this);
    auto* filters = new QGridLayout;

    // The accounts that carry an analytic kind, a typed one completed with zeros.
    Cls_text_sch1 = new controls::cls_text_sch(context_, false, this);
    Cls_text_sch1->Cls_text1->Label1->setText(QStringLiteral("Счет:"));
    Cls_text_sch1->Cls_text1->Base_text1->setText(QString());
    Cls_text_sch1->Cls_text1->save_where.append({QStringLiteral("an <> '' AND an <> '00'"), {}});
    Cls_text_sch1->Cls_text1->save_caption = QStringLiteral(" Аналитические счета");
    Cls_text_sch1->Cls_text1->save_padr = true;
    filters->addWidget(Cls_text_sch1, 0, 0);
    chk302and206 = new QCheckBox(this);
    chk302and206->setObjectName(QStringLiteral("chk302and206"));
    // Hidden until accountChecked finds an account that has a pair.
    chk302and206->hide();
    filters->addWidget(chk302and206, 0, 1);
    Cls_text_an1 = new controls::cls_text_an(context_, this);
    Cls_text_an1->Cls_text1->Label1->setText(QStringLiteral("Ан-ка:"));
    filters->addWidget(Cls_text_an1, 1, 0, 1, 2);
    const controls::CalendarOpener noCalendar;
    Cls_daterange1 =
        new controls::cls_daterange(filterContext_, session.odate, session.ui(), noCalendar, this);
    Cls_daterange1->lbl1->setText(QStringLiteral("с:"));
    // The size the control has at this point becomes its minimum, so the layout cannot squeeze it.
    Cls_daterange1->setMinimumSize(Cls_daterange1->size());
    filters->addWidget(Cls_daterange1, 0, 2);
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->lblCaption->setText(QStringLiteral("Б-т:"));
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    filters->addWidget(Cls_vidb1, 1, 2);
    for (int i = 0; i < 3; ++i) {
        Cls_text_koran[i] = new controls::cls_text_koran(context_, marking, this);
        // The three pickers take the numbers 1 to 3, one more than their index.
        Cls_text_koran[i]->fill_data(i + 1, true);
        Cls_text_koran[i]->setMinimumWidth(Cls_text_koran[i]->partsWidth());
        filters->addWidget(Cls_text_koran[i], i, 3);
    }
    Cls_text_koran_means = new controls::cls_text_koran(context_, marking, this);
    Cls_text_koran_means->fill_data(11, true, {QStringLiteral("gr = ?"), {QStringLiteral("010")}});
    filters->addWidget(Cls_text_koran_means, 2, 0, 1, 3);
    outer->addLayout(filters);

    // A box with a label turns over on a click of its text as on the box itself.
    auto* switches = new QGridLayout;
    for (int i = 0; i < kAnalyticFields; ++i) {
        const AnalyticSwitchBox& s = kAnalyticSwitchBoxes[i];
        chk[i] = new QCheckBox(s.label ? QString::fromUtf8(s.label) : QString(), this);
        chk[i]->setObjectName(QString::fromUtf8(s.box));
        if (s.tooltip) {
            chk[i]->setToolTip(QString::fromUtf8(s.tooltip));
        }
        // Nine boxes to a line: box 8 ends the first line and box 9 starts the second, at row 1,
        // column 0.
        switches->addWidget(chk[i], i / 9, i % 9);
        // clicked comes from the user alone, while setChecked emits toggled. showSwitches can
        // therefore set all the boxes from inside this handler without calling it again.
        connect(chk[i], &QCheckBox::clicked, this, [this, i](bool checked) {
            form_->boxChanged(kAnalyticSwitchBoxes[i].field, checked);
            showSwitches();
        });
    }
    outer->addLayout(switches);

    auto* bar = new QHBoxLayout;
    lblSelect = new QPushButton(QStringLiteral("применить"), this);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    opt1 = new QToolButton(this);
    opt1->setCheckable(true);
    opt1->setText(QStringLiteral("Σ"));
    opt1->setToolTip(QStringLiteral(" итоговые строки не показывать "));
    chkAllRowDviOnAn = new QCheckBox(this);
    chkAllRowDviOnAn->setObjectName(QStringLiteral("chkAllRowDviOnAn"));
    chkAllRowDviOnAn->setToolTip(QStringLiteral(" Показывать \"нулевые\" аналитические строки "));
    auto* allLabel = new QLabel(QStringLiteral("Все"), this);
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral(" Печать выборки "));
    cmdExit = new QPushButton(QStringLiteral("Выход"), this);
    cmdExit->setToolTip(QStringLiteral(" Выход "));
    lblSumD = new QLabel(QStringLiteral("0.00"), this);
    lblSumK = new QLabel(QStringLiteral("0.00"), this);
    bar->addWidget(lblSelect);
    bar->addWidget(opt1);
    bar->addWidget(chkAllRowDviOnAn);
    bar->addWidget(allLabel);
    bar->addStretch();
    bar->addWidget(lblSumD);
    bar->addWidget(lblSumK);
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdExit);
    outer->addLayout(bar);

    grdOnAn = new QTableView(this);
    grdOnAn->setObjectName(QStringLiteral("grdOnAn"));
    grdOnAn->setModel(model_.get());
    grdOnAn->setSelectionMode(QAbstractItemView::SingleSelection);
    grdOnAn->verticalHeader()->hide();
    outer->addWidget(grdOnAn, 1);

    // The workstation's choice is written back at once, and at every change.
    const QString allRows = QString::fromUtf8(form_dvi_on_an::kAllRowsSetting);
    // A value that is not a number reads as 0 and leaves the box clear. What matters for the
    // computation is the stored setting, since choice reads that and not the box.
    const bool keep =
        session.oadm.SelectParameterLocSet(allRows, 0, 0, QStringLiteral("0")).trimmed().toInt() ==
        1;
    chkAllRowDviOnAn->setChecked(keep);
    session.oadm.UpdateParameterLocSet(allRows, keep ? QStringLiteral("1") : QStringLiteral("0"));
    connect(chkAllRowDviOnAn, &QCheckBox::clicked, this, [this, allRows](bool checked) {
        session_.oadm.UpdateParameterLocSet(allRows,
                                            checked ? QStringLiteral("1") : QStringLiteral("0"));
    });

    // The window takes the account after the picker's own check has completed it.
    controls::CodeBox* account = Cls_text_sch1->Cls_text1->Base_text1;
    // The earlier function is copied into the closure before the member is overwritten. Reading
    // account->check from inside the closure instead would make it call itself without end.
    account->check = [this, own = account->check] {
        if (own) {
            own();
        }
        accountChecked();
    };
    connect(lblSelect, &QPushButton::clicked, this, &DviOnAnWindow::select);
    connect(cmdPrint, &QPushButton::clicked, this, &DviOnAnWindow::printMenu);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // The toggle only hides or shows rows of the statement already held; the database is not read.
    connect(opt1, &QToolButton::toggled, this, [this](bool pressed) {
        form_->setSubtotalsHidden(pressed);
        opt1->setToolTip(pressed ? QStringLiteral(" показывать итоговые строки ")
                                 : QStringLiteral(" итоговые строки не показывать "));
        refresh();
    });
    connect(grdOnAn->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        // Only the header of the tick column acts. It changes the ticks behind the model's back,
        // so the grid and the sums are brought up to date by hand.
        if (col == 0) {
            form_->ticks().header();
            model_->redraw();
            showSums();
        }
    });
    // The right button on an opening or turnover amount opens the drill-down there; the cell
    // clicked becomes current first, so that the entry lists what was clicked.
    grdOnAn->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdOnAn, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const auto amount = [](int position) {
            return position >= kOpeningDebitPosition && position <= kCreditTurnoverPosition;
        };
        if (drillMenu(*grdOnAn, *this, at, amount,
                      QStringLiteral("    Расшифровка по документам"))) {
            call_documents();
        }
    });
    // Any data change the model reports makes both sums be read again from the ticks.
    connect(model_.get(), &QAbstractItemModel::dataChanged, this, [this] { showSums(); });
    // setModel gives the view a new selection model, so this connection has to come after it. When
    // no cell is current, row() is -1 and that is what the ticks receive.
    connect(grdOnAn->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) {
                form_->ticks().setCurrent(now.row());
                model_->redraw();
            });
    showSwitches();
    // The program's F1, Ctrl+N, Ctrl+M, Ctrl+S, Ctrl+R, Ctrl+P and Ctrl+Del do nothing here.
    controls::takeProgramKeys(*this);
    Cls_text_sch1->setFocus();
}

// Defined here because the owned Model must be a complete type where it is destroyed.
DviOnAnWindow::~DviOnAnWindow() = default;

// All the boxes are set again, not just the one clicked, because the exclusion may have cleared
// others.
void DviOnAnWindow::showSwitches() {
    for (int i = 0; i < kAnalyticFields; ++i) {
        chk[i]->setChecked(form_->switchOn(kAnalyticSwitchBoxes[i].field));
    }
}

void DviOnAnWindow::accountChecked() {
    const QString account = Cls_text_sch1->get_value();
    // The analytics picker learns the account first; the pair box then appears or disappears. Its
    // tick is left as it was, and choice ignores it while the box is hidden.
    Cls_text_an1->set_sch(account);
    const bool shown = form_dvi_on_an::pairShown(account);
    chk302and206->setVisible(shown);
    if (shown) {
        chk302and206->setToolTip(form_dvi_on_an::pairTooltip(account));
    }
}

ItemMovementChoice DviOnAnWindow::choice(QString* message) const {
    ItemMovementChoice c;
    c.account = Cls_text_sch1->get_value();
    // isVisibleTo tells whether the box itself was hidden, even when the window is not on the
    // screen. A tick left over from an earlier account is thus not counted.
    if (chk302and206->isVisibleTo(this) && chk302and206->isChecked()) {
        c.pair = pairedAccount(c.account);
    }
    c.itemKind = Cls_text_an1->get_an();
    c.itemCode = Cls_text_an1->get_kodan();
    c.from = Cls_daterange1->get_date1();
    c.to = Cls_daterange1->get_date2();
    // When no balance date can be had the choice carries an invalid QDate, and the explanation
    // goes to message if the caller gave one.
    c.balanceDate =
        balanceDate(session_.oadm.parameter(QStringLiteral("begin_month"), QStringLiteral("1"),
                                            std::nullopt, std::nullopt),
                    session_.pub.m_year, message)
            .value_or(QDate());
    c.organisation = session_.pub.m_kodorg;
    c.kinds = Cls_vidb1->getvidbcodes();
    for (int i = 0; i < 3; ++i) {
        const controls::cls_text_koran* k = Cls_text_koran[i];
        // The closure keeps a pointer to the picker and asks for the condition when it is called,
        // not now. The picker must still exist then, and its selection at that time is what
        // counts.
        c.koran[i] = [k](const QString& column) { return k->condition(column); };
    }
    const controls::cls_text_koran* means = Cls_text_koran_means;
    c.means = [means](const QString& column) { return means->condition(column, true); };
    c.allRows = session_.oadm
                    .SelectParameterLocSet(QString::fromUtf8(form_dvi_on_an::kAllRowsSetting), 0, 0,
                                           QStringLiteral("0"))
                    .trimmed() == QLatin1String("1");
    return c;
}

void DviOnAnWindow::select() {
    QString message;
    const ItemMovementChoice c = choice(&message);
    // A fault in the input takes the place of a message about the balance date, so the user sees
    // one box at most. Nothing is computed once there is a message.
    const auto wrong = analyticInputMessage(c);
    if (wrong) {
        message = *wrong;
    }
    if (!message.isEmpty()) {
        session_.ui().messageBox(message, ui::kIconExclamation, QStringLiteral(" Ошибка"));
        if (c.account.trimmed().isEmpty()) {
            Cls_text_sch1->setFocus();
        }
        return;
    }
    // If the computation fails, the grid, its columns and the organisation details remember the
    // previous statement.
    if (form_->compute(session_.database(), c)) {
        // These details are fixed together with the statement, so printing it later names the
        // organisation it was computed for, even if the session has moved to another.
        computedFor_ = {session_.oorg.GetCur_organfull(), session_.oorg.GetCur_glavfio(),
                        session_.oorg.GetCur_okpo(), session_.oorg.GetCur_organ(),
                        session_.pub.m_kodorg};
        // The model is reloaded first, because refresh and the test below count its rows.
        model_->reload();
        for (int col = 0; col < kAnalyticColumnCount; ++col) {
            grdOnAn->setColumnHidden(col, !form_->columnShown(col));
        }
        refresh();
        showSums();
        grdOnAn->setFocus();
        if (model_->rowCount() > 0) {
            // Column 1 is the code; column 0 holds the ticks. Making the cell current also passes
            // the row to the ticks through currentChanged.
            grdOnAn->setCurrentIndex(model_->index(0, 1));
        }
    }
}

void DviOnAnWindow::refresh() {
    // The view hides rows by number, so the state of each one is set again, shown as well as
    // hidden.
    for (int r = 0; r < model_->rowCount(); ++r) {
        grdOnAn->setRowHidden(r, !form_->ticks().visible(r));
    }
    model_->redraw();
}

void DviOnAnWindow::showSums() {
    lblSumD->setText(form_->ticks().sumd().toString());
    lblSumK->setText(form_->ticks().sumk().toString());
}

void DviOnAnWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape goes through closeEvent like the exit button, so the switches are stored as well.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DviOnAnWindow::closeEvent(QCloseEvent* event) {
    // The switches as they stand, applied or not.
    if (!stored_) {
        session_.oadm.UpdateParameter(QString::fromUtf8(form_dvi_on_an::kParameter),
                                      form_->storedText());
        // A further close event finds the flag set and does not write the switches again.
        stored_ = true;
    }
    QWidget::closeEvent(event);
}

void DviOnAnWindow::printMenu() {
    grids::SelectArray forms;
    for (const ItemMovementMenuEntry& e : itemMovementMenu()) {
        // The form's number travels as text with a leading space, " 3" for form 3; toInt below
        // ignores the space.
        forms.push_back({QStringLiteral(" %1").arg(int(e.form)), QString::fromUtf8(e.caption)});
    }
    // The list opens under the button, in coordinates of the top-level window; the top is passed
    // before the left.
    const QPoint at = cmdPrint->mapTo(window(), QPoint(0, cmdPrint->height()));
    grids::form_select_any_arr list(at.y(), at.x(), std::move(forms), 2, QStringLiteral("0,500"),
                                    shell::XValue());
    const grids::SelectAnyArrResult chosen = grids::SelectAnyArrDialog::run(list, this);
    // Leaving the list without a choice prints nothing.
    if (chosen.m_Flag_SelectAny) {
        print(ItemMovementForm(chosen.m_String_SelectAny.toInt()));
    }
}

ItemMovementPrinted DviOnAnWindow::print(ItemMovementForm form) {
    // A form of its own figures reads the choice as it stands now: without a budget kind or a
    // date of the period it would come out empty as if nothing were owed.
    const ItemMovementChoice now = choice(nullptr);
    if (ownFigures(form)) {
        if (const auto wrong = kindsAndPeriodMessage(now, QStringLiteral("Форма не напечатана."))) {
            session_.ui().messageBox(*wrong, ui::kIconExclamation, QStringLiteral(" Ошибка"));
            return {};
        }
    }
    ItemMovementPrint p;
    p.organfull = session_.oorg.GetCur_organfull();
    p.glavfio = session_.oorg.GetCur_glavfio();
    p.okpo = session_.oorg.GetCur_okpo();
    p.organisation = session_.pub.m_kodorg;
    p.workingDate = session_.odate.GetDate();
    p.cellByCell =
        session_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() != QLatin1String("0");
    const QDir program(paths::programFolder());
    p.templatesFolder = program.filePath(QStringLiteral("templates"));
    p.outputFolder = paths::local(QStringLiteral("Выходные формы"));
    p.cursorName = session_.oadm.GetNameCursor(QStringLiteral("tmp_dvi_on_an_print_"));
    controls::VidbFilter& kinds = Cls_vidb1->filter();
    // The chosen index may lie outside the rows, when no budget kind is picked for instance; the
    // budget text then stays as it was initialised.
    if (kinds.chosen() >= 0 && kinds.chosen() < int(kinds.rows().size())) {
        const controls::FilterRow& row = kinds.rows()[std::size_t(kinds.chosen())];
        p.budgetText = budgetKindText(row.code, row.sign, row.name);
    }
    p.account = Cls_text_sch1->get_value();
    p.accountName = Cls_text_sch1->Cls_text1->Label2->text();
    p.itemText = itemPickerText(Cls_text_an1->get_an(), Cls_text_an1->get_kodan(),
                                Cls_text_an1->Cls_text1->Label2->text());
    p.from = Cls_daterange1->get_date1();
    p.to = Cls_daterange1->get_date2();
    p.incomeNow = form_->switchOn(AnalyticField::Dohod);
    p.subtotalsHidden = form_->subtotalsHidden();
    p.organ = session_.oorg.GetCur_organ();
    // Forms that print the kept statement take the organisation saved with it, overwriting the
    // session's values set above. Forms with their own figures keep the current ones.
    if (!ownFigures(form)) {
        p.organfull = computedFor_.organfull;
        p.glavfio = computedFor_.glavfio;
        p.okpo = computedFor_.okpo;
        p.organ = computedFor_.organ;
        p.organisation = computedFor_.organisation;
    }
    // The commission that signs is that of the organisation the print speaks for.
    for (std::size_t i = 0; i < kCommissionKeys.size(); ++i) {
        // This has to follow the replacement above, since p.organisation decides whose commission
        // is read.
        p.commission[i] = session_.oorg.cGetParamAdmins(QString::fromUtf8(kCommissionKeys[i]), {},
                                                        p.organisation);
    }
    p.kindsNames = Cls_vidb1->getvidbstring(true);
    p.singleKind = Cls_vidb1->get_kod();
    // The forms of their own figures read the choice as it stands now.
    ColumnCondition organisations;
    const shell::OrgCondition orgs = session_.oorg.get_where_string();
    if (!orgs.isEmpty()) {
        // The condition is put together for whatever column the print asks about: the column's
        // name, a space and the session's text, with its arguments. It is captured by value
        // because the closure outlives this block. Without a condition, organisations stays an
        // empty function.
        organisations = [orgs](const QString& column) {
            return db::SqlCondition{column + QLatin1Char(' ') + orgs.sql, orgs.args};
        };
    }
    p.own = ownFiguresChoice(now, session_.pub.m_year, session_.pub.m_size_cstat,
                             std::move(organisations));
    return printItemMovement(session_.database(), form, form_->statement(), p);
}

void DviOnAnWindow::call_documents() {
    grdOnAn->setFocus();
    // With no current cell there is no amount to open.
    const QModelIndex current = grdOnAn->currentIndex();
    if (!current.isValid()) {
        return;
    }
    // The form expects the position on display, counted from 1, while current.column() is the
    // model's number. Hidden columns keep their visual index, so the position does not shift with
    // the switches.
    const int position = grdOnAn->horizontalHeader()->visualIndex(current.column()) + 1;
    const auto list = form_->drillDown(current.row(), position, session_.pub.m_gl_enumerate);
    if (!list) {
        return;
    }
    // A copy, because select() below replaces the statement and a reference into its rows would be
    // left dangling.
    const ItemMovementRow item = form_->statement().rows[current.row()];
    // On false the method ends here, and the statement is not computed again.
    if (!showPostings(*records_, *this, *grdOnAn, grdOnAn->columnViewportPosition(current.column()),
                      QStringLiteral("3"), *list)) {
        return;
    }
    // Computes with the filters and switches as they stand now and moves to the first row, so the
    // earlier place has to be found again.
    select();
    const int row = form_->rowOfItem(item.an, item.kod);
    // The item may have moved to another row or gone. If it is gone, the position that select()
    // left stays; otherwise the same column is made current again.
    if (row >= 0) {
        grdOnAn->setCurrentIndex(model_->index(row, current.column()));
    }
    grdOnAn->setFocus();
}

}  // namespace vorn::ledger
