/*
 * Builds the journal's window and connects its controls to a form_limiti, which holds the rows and
 * does the database work. recompute() copies the filter controls into the form, has it read the
 * journal and brings the grid up to date; the constructor ends with a first such reading. A
 * context click on a cell goes to cellCommand(), which opens the document or picks a contract
 * depending on the column. The grid and the form share one journal cursor, so every change of the
 * rows is followed by a requery or refresh of the grid. Printing and help work beside this on
 * demand.
 */
#include "treasury/contracts/limit_journal_ui.h"

#include "documents/journal_layout.h"
#include "platform/paths.h"
#include "shell/services/session.h"
#include "treasury/contracts/limit_journal_print.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/cls_grid_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/grids/form_spravka.h"
#include "ui/grids/form_spravka_ui.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

struct Column {
    const char* field;
    const char* caption;
    int width;
};
// A place in this table is the column number cellCommand() works with; the grid's own number is
// one higher because the mark comes first. Moving an entry means checking the two constants below
// and the index of the amount in journalColumns().
const Column kColumns[] = {
    {"datdok", "Дата", 80},
    {"numdok", "№ док", 70},
    {"koddok", "Тип", 40},
    {"soder", "Содержание", 220},
    {"sumop", "Сумма", 110},
    {"vidb", "ВБ", 30},
    {"schd", "Дебет", 80},
    {"schk", "Кредит", 80},
    {"stat", "Эк.Ст.", 50},
    {"razdel", "Раздел", 50},
    {"cstat", "Ц. Стат.", 90},
    {"vrash", "Вид Р", 50},
    {"ob_soder", "Содержание Дог.", 200},
    {"ob_date", "Дата Д.", 80},
    {"ob_num", "№ Дог.", 70},
    {"im_kontr", "Контрагент по Дог.", 200},
};
// Places 0 to 11 show the document and 12 to 15 its contract, so a click at 11 opens the document
// and one at 12 opens the contract picker. Both constants are 12 because the subject is the first
// contract column.
constexpr int kDocumentColumns = 12;
constexpr int kContractSubject = 12;

grids::GridDescription journalColumns() {
    grids::GridDescription columns;
    for (const Column& c : kColumns) {
        grids::GridColumn g;
        g.field = QString::fromLatin1(c.field);
        g.caption = QString::fromUtf8(c.caption);
        g.width = c.width;
        columns.push_back(std::move(g));
    }
    // Index 4 is sumop, the amount.
    columns[4].displayMask = QStringLiteral("999 999 999.99");
    return columns;
}

// The rules of the grid's columns, the mark's first: the rows still waiting for a contract
// stand out in the contract's subject.
std::vector<grids::CellRules> journalRules() {
    // One entry more than kColumns, for the mark: the subject at place 12 has its rule at 13. A
    // row with c_dogovor 0 gets the reddish background, others the greenish one.
    std::vector<grids::CellRules> rules(std::size(kColumns) + 1);
    rules[kContractSubject + 1].back = grids::ColourRule::choose(
        grids::GridCondition::equal(QStringLiteral("c_dogovor"), 0),
        grids::ColourRule::rgb(255, 225, 225), grids::ColourRule::rgb(240, 246, 240));
    return rules;
}

}  // namespace

// Asks for the design size, 8 pixels right of and 6 below the screen's top left corner;
// placeOnScreen() has the last word on the result.
QRect LimitJournalWindow::placement(const QRect& screen) {
    return documents::JournalLayout::placeOnScreen(
        screen, QRect(screen.topLeft() + QPoint(8, 6), kDesignSize));
}

// The order of the steps counts. The date controls are filled from the form first, because the
// closing recompute() reads them back into it, and the grid, the pickers and the connections exist
// before that first reading.
LimitJournalWindow::LimitJournalWindow(shell::Session& session, OpenDocument openDocument,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      errors_(session.database(), session.oerror),
      form_(session),
      openDocument_(std::move(openDocument)),
      lookup_(session, this),
      records_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_limiti"));
    setWindowTitle(kCaption);
    setMinimumSize(kDesignSize);
    const QScreen* screen = QGuiApplication::primaryScreen();
    setGeometry(placement(screen ? screen->availableGeometry() : QRect(QPoint(), kDesignSize)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    cls_daterange1 = new controls::cls_daterange(filterContext_, session.odate, session.ui(),
                                                 controls::CalendarOpener(), this);
    // Its present size becomes its minimum, so the layout cannot squeeze it.
    cls_daterange1->setMinimumSize(cls_daterange1->size());
    cls_daterange1->set_date1(form_.date1);
    cls_daterange1->set_date2(form_.date2);
    cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    cls_vidb1->setMinimumSize(420, 26);
    auto* sources = new QVBoxLayout;
    optAccepted = new QRadioButton(QStringLiteral(" из принятых обязательств"), this);
    optAccepted->setObjectName(QStringLiteral("optAccepted"));
    optLimits = new QRadioButton(QStringLiteral(" из, сформированных по ним, лимитов"), this);
    optLimits->setObjectName(QStringLiteral("optLimits"));
    // Both buttons have the same parent, so Qt unchecks one when the other is checked, and
    // recompute() needs to test just one of them.
    optAccepted->setChecked(true);
    sources->addWidget(optAccepted);
    sources->addWidget(optLimits);
    top->addWidget(cls_vidb1);
    top->addLayout(sources);
    // The period and the buttons keep to the right edge as the window grows.
    top->addStretch(1);
    top->addWidget(cls_daterange1);
    cmdApply = new QPushButton(QStringLiteral("применить"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setToolTip(QStringLiteral(" Расчитать "));
    cmdApply->setFlat(true);
    top->addWidget(cmdApply);
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral(" Печать "));
    top->addWidget(cmdPrint);
    cmdHelp = new QToolButton(this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setText(QStringLiteral("?"));
    cmdHelp->setToolTip(QStringLiteral(" Справка "));
    // Without help on the workstation the entry has nothing to show.
    cmdHelp->setVisible(session.pub.m_helpenabled);
    top->addWidget(cmdHelp);
    cmdExit = new QPushButton(QStringLiteral("Выход"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral(" Выход "));
    top->addWidget(cmdExit);
    layout->addLayout(top);

    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    grdLimiti = new grids::cls_grid(session.database(), splitter);
    grdLimiti->setObjectName(QStringLiteral("grdLimiti"));
    grdLimiti->setContextMenuPolicy(Qt::CustomContextMenu);
    splitter->addWidget(grdLimiti);
    layout->addWidget(splitter, 1);

    cls_txt_spr_dogovor1 = new controls::cls_txt_spr_dogovor(context_, records_, this);
    cls_txt_spr_dogovor1->hide();
    // Returns a value just when the key differs from the row's contract. A row on contract 15
    // gives nothing if the key is still 15, and 0 if the key has become 0, which attach() takes as
    // no contract.
    pickContract = [this](std::int64_t current) -> std::optional<std::int64_t> {
        cls_txt_spr_dogovor1->set_value(db::Value(current));
        cls_txt_spr_dogovor1->openList({{10, 10}});
        // A cancelled picker stays on the row's contract: nothing to write.
        const std::int64_t chosen = cls_txt_spr_dogovor1->key();
        return chosen == current ? std::nullopt : std::optional<std::int64_t>(chosen);
    };
    choosePrint = [this]() -> std::optional<QString> {
        grids::SelectArray forms;
        for (const LimitJournalPrintChoice& c : LimitJournalPrint::choices()) {
            forms.push_back({c.code, c.text});
        }
        grids::form_select_any_arr list(shell::XValue(), shell::XValue(), std::move(forms), 2,
                                        QStringLiteral("0,500"),
                                        shell::XValue(LimitJournalPrint::choices().front().code));
        const grids::SelectAnyArrResult chosen = grids::SelectAnyArrDialog::run(list, this);
        if (!chosen.m_Flag_SelectAny) {
            return std::nullopt;
        }
        return chosen.m_String_SelectAny;
    };

    connect(cmdApply, &QPushButton::clicked, this, &LimitJournalWindow::recompute);
    connect(cmdPrint, &QPushButton::clicked, this, &LimitJournalWindow::print);
    connect(cmdHelp, &QToolButton::clicked, this, &LimitJournalWindow::dim_viewhelp);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(splitter, &QSplitter::splitterMoved, this, [this] { keepSplit(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape clicks the exit button, so both ways out end in close().
    connect(esc, &QShortcut::activated, cmdExit, &QPushButton::click);
    controls::takeProgramKeys(*this);
    connect(grdLimiti, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = grdLimiti->indexAt(at);
        // The mark's column (the first) has no command of its own.
        if (index.isValid() && index.column() > 0) {
            // The clicked cell becomes current first, so the selection matches the row the command
            // works on. Taking one off turns the grid column into a place in kColumns: grid column
            // 13 becomes 12, the contract's subject.
            grdLimiti->setCurrentIndex(index);
            cellCommand(index.row(), index.column() - 1);
        }
    });
    recompute();
}

// Done in the body because form_ is destroyed right after it, while the grid, a child widget, is
// deleted later still by the base class.
LimitJournalWindow::~LimitJournalWindow() {
    // The grid lets go of the journal cursor before the form drops it.
    grdLimiti->gridModel().detach();
}

// The one place where the window's filter controls reach the form. Until it runs, changed dates or
// kinds affect neither the grid nor the print.
void LimitJournalWindow::recompute() {
    form_.date1 = cls_daterange1->get_date1();
    form_.date2 = cls_daterange1->get_date2();
    form_.kinds = cls_vidb1->getvidbcodes();
    form_.source = optLimits->isChecked() ? ObligationSource::Limits : ObligationSource::Accepted;
    const bool ok = form_.recompute();
    // A model with a cursor was bound by an earlier call. If the first reading fails the grid
    // stays unbound, and the next successful call binds it.
    if (!grdLimiti->gridModel().cursor().isEmpty()) {
        // Even a failed reading changed the cursor: the grid shows what it holds now.
        grdLimiti->gridModel().requery();
    } else if (ok) {
        grdLimiti->gridModel().setRules(journalRules());
        grdLimiti->bind(form_.cursor(), QStringLiteral("mark"), journalColumns());
        // The mark is a box to tick, no wider than it.
        grdLimiti->setColumnWidth(0, 20);
    }
    // Column 1 is the document date; column 0 is the mark.
    if (grdLimiti->model()->rowCount() > 0) {
        grdLimiti->setCurrentIndex(grdLimiti->model()->index(0, 1));
    }
    grdLimiti->setFocus();
}

// Takes a row of the journal and a place in kColumns, without the mark.
void LimitJournalWindow::cellCommand(int row, int column) {
    if (row < 0 || row >= form_.rowCount()) {
        return;
    }
    // A copy, because recompute() below rereads the journal while the counter and the column are
    // still needed.
    const LimitJournalRow r = form_.row(row);
    if (column < kDocumentColumns) {
        // A row without a document, a missing opener or an opener that returns false leaves the
        // journal as it was, with no new reading.
        if (r.counter == 0 || !openDocument_ || !openDocument_(r.counter)) {
            grdLimiti->setFocus();
            return;
        }
        recompute();
        // The document may now stand elsewhere. Its first posting is selected, which can be above
        // the clicked one; if it has left the journal the first row is taken, and an empty journal
        // selects nothing.
        const int at = form_.rowOfDocument(r.counter);
        if (at >= 0) {
            grdLimiti->setCurrentIndex(grdLimiti->model()->index(at, column + 1));
        }
        return;
    }
    if (pickContract) {
        const auto chosen = pickContract(r.c_dogovor);
        // Attaching changes this row alone, so a refresh is enough and the journal is not read
        // again.
        if (form_.attach(row, chosen)) {
            grdLimiti->gridModel().refresh();
        }
    }
    grdLimiti->setFocus();
}

// Prints the journal as last read. A cancelled choice prints nothing, and the result of the print
// is not needed here because the engine reports its own failures.
void LimitJournalWindow::print() {
    const std::optional<QString> code = choosePrint ? choosePrint() : std::nullopt;
    if (code) {
        LimitJournalPrint(session_, form_).print(*code);
    }
}

// The help pane is made on the first call and reused afterwards, with its page set anew on each
// call.
void LimitJournalWindow::dim_viewhelp() {
    const grids::form_spravka help(session_.pub.m_helpenabled, paths::programFolder(), kHelpPage);
    if (!help.helpEnabled()) {
        return;
    }
    if (!help_) {
        help_ = new grids::HelpBrowser(splitter);
        help_->setObjectName(QStringLiteral("viewhelp"));
        splitter->addWidget(help_);
        // Hidden at once so that the test below treats the first call like any other opening of
        // the pane.
        help_->hide();
    }
    help_->setSource(QUrl::fromLocalFile(help.page()));
    if (help_->isHidden()) {
        help_->show();
        // The rounding goes to the grid: a height of 500 gives 334 and 166. A pane already showing
        // keeps the split the user dragged.
        const int whole = splitter->height();
        splitter->setSizes({whole - whole / 3, whole / 3});
    }
    // setSizes() is not a move of the handle and sends no splitterMoved, so the limits are applied
    // by hand.
    keepSplit();
}

// Runs after each move of the handle and after help is opened; without a visible help pane there
// is no split to limit.
void LimitJournalWindow::keepSplit() {
    if (!help_ || help_->isHidden()) {
        return;
    }
    const QList<int> sizes = splitter->sizes();
    // The sum is zero while the splitter has no size yet, and there is nothing to divide.
    const int whole = sizes.value(0) + sizes.value(1);
    if (whole <= 0) {
        return;
    }
    // The second pane gets what is left of the whole, so the total stays the same: if 550 of 600
    // is limited to 480, help gets 120. An unchanged size is not set again.
    const int first = documents::JournalLayout::within(sizes.value(0), whole, 20, 80);
    if (first != sizes.value(0)) {
        splitter->setSizes({first, whole - first});
    }
}

}  // namespace vorn::treasury
