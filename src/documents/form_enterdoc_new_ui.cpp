#include "documents/form_enterdoc_new_ui.h"

#include "documents/form_enterdoc_set_view_ui.h"
#include "documents/form_enteroper_ui.h"
#include "documents/journal_copy_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_combo_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/list_refresh_ui.h"
#include "ui/grids/cls_grid_form_menu.h"
#include "ui/grids/column_widths_ui.h"
#include "ui/grids/cursor_model.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::documents {

namespace {

// Rows read before the window shows a load: more than a tall screen shows.
constexpr int kFirstScreen = 120;
// The rest of a load is read once its first screen is painted, and at the latest after this.
constexpr int kRestAtLatestMs = 300;

QStringList fieldsOf(const grids::GridDescription& d) {
    QStringList f;
    for (const auto& c : d) {
        f << c.field;
    }
    return f;
}

QStringList captionsOf(const grids::GridDescription& d) {
    QStringList f;
    for (const auto& c : d) {
        f << c.caption;
    }
    return f;
}

// The described widths, widened where a heading, a mask or a value would be cut.
void widths(QTableView* view, const grids::GridDescription& d) {
    QStringList masks;
    for (const auto& c : d) {
        masks << c.displayMask;
    }
    if (auto* model = dynamic_cast<grids::CursorModel*>(view->model())) {
        model->setMasks(masks);
    }
    for (int i = 0; i < int(d.size()); ++i) {
        grids::fitReadable(*view, i, d[i].width.value_or(60), d[i].displayMask);
    }
}

// After the rows changed: a column widens for a value that needs it, and keeps a width the
// user gave it.
void widen(QTableView* view, const grids::GridDescription& d) {
    for (int i = 0; i < int(d.size()); ++i) {
        grids::fitReadable(*view, i, view->columnWidth(i), d[i].displayMask);
    }
}

}  // namespace

JournalWindow::JournalWindow(std::unique_ptr<form_enterdoc_new> form, shell::Session& session,
                             SetViewDialog setView, QWidget* parent)
    : QWidget(parent),
      filterContext{session.database(), session.pub, session.oadm},
      form_(std::move(form)),
      session_(session),
      setView_(std::move(setView)) {
    setWindowTitle(QString::fromUtf8(form_enterdoc_new::kTitle));
    auto& params = session_.oadm;
    // The period and the copy's date are typed: they have no calendar.
    const controls::CalendarOpener noCalendar;
    dateFrom = new controls::cls_date(params, session_.odate, session_.ui(), noCalendar, this);
    dateTo = new controls::cls_date(params, session_.odate, session_.ui(), noCalendar, this);
    dateFrom->set_value(form_->periodFrom);
    dateTo->set_value(form_->periodTo);
    // A date of another year is refused by the form and the box keeps the focus.
    dateFrom->onValid = [this] {
        const QDate d = dateFrom->get_value();
        return d == form_->periodFrom || form_->setPeriodFrom(d);
    };
    dateTo->onValid = [this] {
        const QDate d = dateTo->get_value();
        return d == form_->periodTo || form_->setPeriodTo(d);
    };
    dateFrom->onLostFocus = [this] { showLoaded(); };
    dateTo->onLostFocus = [this] { showLoaded(); };
    // A date from the calendar leaves the focus where it was, and the grid shows the
    // documents' cursor itself, which the new period has replaced.
    for (controls::cls_date* box : {dateFrom, dateTo}) {
        box->onClick = [this] {
            if (form_->loads() != shownLoad_) {
                showLoaded();
            }
        };
    }

    cboVidDok = new controls::base_combo(params, this);
    cboVidDok->setMaxVisibleItems(26);
    for (const auto& k : form_->kinds) {
        cboVidDok->addItem(k.viddok + QLatin1Char(' ') + k.kod.trimmed());
    }
    lblTip = new QLabel(form_->lblTip(), this);
    cboComp = new controls::base_combo(params, this);
    cboComp->addItems(form_->computers);
    cboComp->setCurrentIndex(form_->computerRow);
    cboComp->setEnabled(form_->computerEnabled);
    cmdSetView = new QToolButton(this);
    cmdSetView->setIcon(QIcon(controls::pictureFile(QStringLiteral("grafic\\paint.bmp"))));
    cmdSetView->setToolTip(QStringLiteral(" Настройка вида отображения "));
    cmdPrint = new QToolButton(this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrintList"));
    cmdPrint->setIcon(QIcon(controls::pictureFile(QStringLiteral("grafic\\wizbmps\\wzprint.bmp"))));
    cmdPrint->setToolTip(QStringLiteral(" Печать "));
    cmdExit = new QToolButton(this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setIcon(QIcon(controls::pictureFile(QStringLiteral("grafic\\wizbmps\\wzclose.bmp"))));
    cmdExit->setToolTip(QStringLiteral(" Выход "));

    auto* top = new QHBoxLayout;
    lblCboVidDok = new QLabel(QStringLiteral("Тип:"), this);
    top->addWidget(lblCboVidDok);
    top->addWidget(cboVidDok);
    lblTip->setFixedWidth(170);
    top->addWidget(lblTip);
    top->addWidget(cmdSetView);
    // What stands right of here keeps its distance from the right edge.
    top->addStretch(1);
    top->addWidget(makeBudgetFilter());
    top->addWidget(new QLabel(QStringLiteral("Компьютер:"), this));
    top->addWidget(cboComp);
    top->addWidget(new QLabel(QStringLiteral("за период с:"), this));
    top->addWidget(dateFrom);
    top->addWidget(new QLabel(QStringLiteral("по:"), this));
    top->addWidget(dateTo);
    top->addWidget(cmdPrint);
    top->addWidget(cmdExit);

    Cls_grid_form1 =
        new grids::cls_grid_form(session_.database(), session_.oadm, session_.ui(), this);
    Cls_grid_form1->setHost(this);
    QLayout* buttons = makeCommandColumn();
    auto* docsPane = new QWidget(this);
    auto* docsRow = new QHBoxLayout(docsPane);
    docsRow->setContentsMargins(0, 0, 0, 0);
    docsRow->addWidget(Cls_grid_form1, 1);
    docsRow->addLayout(buttons);

    Cls_grid1 = new QTableView(this);
    Cls_grid2 = new QTableView(this);
    for (QTableView* v : {Cls_grid1, Cls_grid2}) {
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->verticalHeader()->setDefaultSectionSize(grids::cls_grid_form::kRowHeight);
        v->verticalHeader()->hide();
    }
    connect(Cls_grid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortLines(true, section); });
    connect(Cls_grid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortLines(false, section); });
    Splitter11 = new QSplitter(Qt::Horizontal, this);
    Splitter11->addWidget(Cls_grid1);
    Splitter11->addWidget(Cls_grid2);
    Splitter21 = new QSplitter(Qt::Vertical, this);
    Splitter21->addWidget(docsPane);
    Splitter21->addWidget(Splitter11);
    Splitter21->setStretchFactor(0, 4);
    Splitter21->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Splitter21, 1);

    connect(cboVidDok, &QComboBox::activated, this, [this](int row) { kindChosen(row); });
    connect(cboComp, &QComboBox::activated, this, [this](int row) {
        form_->chooseComputer(row);
        showLoaded();
    });
    connect(&Cls_grid_form1->state(), &grids::GridFormState::currentRowChanged, this,
            [this](int) { showOperations(); });
    // The user's moves reach the grid's state without its signal.
    connect(Cls_grid_form1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                if (now.row() != before.row()) {
                    showOperations();
                }
            });
    connect(cmdNew, &QPushButton::clicked, this, [this] { add_edit_grid_line(true, false); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { add_edit_grid_line(false, false); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { delete_grid_line(); });
    connect(cmdSetView, &QToolButton::clicked, this, [this] { openSetView(); });
    connect(cmdExit, &QToolButton::clicked, this, &QWidget::close);
    makeKeys();
    // What another workstation writes shows while the journal stays in front too.
    refresh_ = new controls::ListRefresh(*this, session_.database(), [this] {
        form_->load_table();
        showLoaded();
    });
    Cls_grid_form1->setToolTip(controls::ListRefresh::hint());

    applyMaterialVisibility();
    showLoaded();
    placeOnScreen(QRect());
    // Later loads show their first screen before a long period is read whole.
    form_->firstScreen = kFirstScreen;
    form_->standingOn = [this] { return currentCounter(); };
}

JournalWindow::~JournalWindow() {
    if (watchingForRest_) {
        qApp->removeEventFilter(this);
    }
    form_->standingOn = nullptr;
    // The boxes lose their focus while the children go, after the form has gone.
    for (controls::cls_date* box : {dateFrom, dateTo}) {
        box->onValid = nullptr;
        box->onLostFocus = nullptr;
        box->onClick = nullptr;
    }
    disconnect();
    Cls_grid_form1->selectionModel()->disconnect(this);
    Cls_grid_form1->state().disconnect(this);
    Cls_grid_form1->setHost(nullptr);
    // The grid shows the form's cursor, which goes with the form.
    Cls_grid_form1->state().model().detach();
    // The grids let go of the cursors before the form drops them.
    Cls_grid1->setModel(nullptr);
    Cls_grid2->setModel(nullptr);
}

std::int64_t JournalWindow::currentCounter() const {
    const auto& state = Cls_grid_form1->state();
    const int row = state.currentRow();
    return row < 0 ? 0 : state.model().value(row, QStringLiteral("counter")).integer();
}

void JournalWindow::showLoaded(std::int64_t standOn) {
    const std::int64_t keep = standOn != 0 ? standOn : currentCounter();
    auto& state = Cls_grid_form1->state();
    state.SaveTable = form_->cNameCursor;
    state.SaveTableShown = true;
    // The documents are written in the journal's order (date, kind, number).
    state.SaveTableInOrder = true;
    shownLoad_ = form_->loads();
    state.SaveKeyField = QStringLiteral("counter");
    state.OrderTable = QString::fromLatin1(form_enterdoc_new::kDocumentOrder);
    Cls_grid_form1->save_array(form_->array_cursor);
    Cls_grid_form1->load_table();
    // The document that was current stays so; one that no longer passes leaves none current.
    if (keep != 0) {
        const auto find = [&] {
            return state.model().firstRowWhere(
                grids::GridCondition::equal(QStringLiteral("counter"), keep));
        };
        int row = find();
        if (row < 0 && form_->restPending()) {
            // Read up to the day of the document that was current, not of this one.
            form_->load_rest();
            Cls_grid_form1->load_table();
            row = find();
        }
        state.setCurrentRow(row);
        Cls_grid_form1->standOn(row);
    }
    if (form_->restPending()) {
        readRestSoon();
    }
    showOperations();
}

void JournalWindow::readRestSoon() {
    if (!watchingForRest_) {
        watchingForRest_ = true;
        qApp->installEventFilter(this);
    }
    // A window not shown paints nothing; its rest is read all the same.
    QTimer::singleShot(kRestAtLatestMs, this, [this] { readRest(); });
}

void JournalWindow::readRest() {
    if (watchingForRest_) {
        watchingForRest_ = false;
        qApp->removeEventFilter(this);
    }
    if (!form_->restPending()) {
        return;
    }
    auto& state = Cls_grid_form1->state();
    const int row = state.currentRow();
    const QModelIndex at = Cls_grid_form1->currentIndex();
    const int top = Cls_grid_form1->verticalScrollBar()->value();
    const int left = Cls_grid_form1->horizontalScrollBar()->value();
    form_->load_rest();
    // The rows read so far keep their places: the same document stays current, where it was.
    Cls_grid_form1->load_table();
    state.setCurrentRow(row);
    Cls_grid_form1->setCurrentIndex(
        row >= 0 ? Cls_grid_form1->shownIndex(row, at.isValid() ? at.column() : 1) : QModelIndex());
    Cls_grid_form1->verticalScrollBar()->setValue(top);
    Cls_grid_form1->horizontalScrollBar()->setValue(left);
}

void JournalWindow::showOperations() {
    form_->load_table_op(currentCounter());
    QStringList fields = fieldsOf(form_->array_cursor_op);
    if (!opModel_) {
        opModel_ =
            std::make_unique<grids::CursorModel>(session_.database(), form_->cNameCursorOp, fields);
        opModel_->setHeadings(captionsOf(form_->array_cursor_op));
        Cls_grid1->setModel(opModel_.get());
        widths(Cls_grid1, form_->array_cursor_op);
        connect(Cls_grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { showMaterial(); });
    } else {
        opModel_->reload();
        widen(Cls_grid1, form_->array_cursor_op);
    }
    showMaterial();
}

void JournalWindow::showMaterial() {
    if (!form_->fl_matgrid_visible) {
        return;
    }
    form_->load_table_mat(currentOperationId());
    if (!matModel_) {
        matModel_ = std::make_unique<grids::CursorModel>(session_.database(), form_->cNameCursorMat,
                                                         fieldsOf(form_->array_cursor_mat));
        matModel_->setHeadings(captionsOf(form_->array_cursor_mat));
        Cls_grid2->setModel(matModel_.get());
        widths(Cls_grid2, form_->array_cursor_mat);
    } else {
        matModel_->reload();
        widen(Cls_grid2, form_->array_cursor_mat);
    }
}

std::int64_t JournalWindow::currentOperationId() const {
    const int row = Cls_grid1->currentIndex().isValid() ? Cls_grid1->currentIndex().row() : 0;
    if (!opModel_ || row >= opModel_->totalRows()) {
        return 0;
    }
    return form_->operationAt(row);
}

void JournalWindow::sortLines(bool operations, int section) {
    QTableView* view = operations ? Cls_grid1 : Cls_grid2;
    grids::CursorModel* model = operations ? opModel_.get() : matModel_.get();
    if (!model) {
        return;
    }
    const int current = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    const std::optional<int> row =
        operations ? form_->sortOperations(section, current, currentCounter())
                   : form_->sortMaterial(section, current, currentOperationId());
    if (!row) {
        return;
    }
    model->reload();
    const grids::GridDescription& d = operations ? form_->array_cursor_op : form_->array_cursor_mat;
    std::vector<QVariant> pictures;
    for (int c = 0; c < int(d.size()); ++c) {
        const QString file = d[std::size_t(c)].order.isEmpty() ? QString()
                             : c == section ? QStringLiteral("grafic\\add\\down2.bmp")
                                            : QStringLiteral("grafic\\add\\ardn1.bmp");
        pictures.push_back(file.isEmpty() ? QVariant()
                                          : QVariant(QIcon(controls::pictureFile(file))));
    }
    model->setHeaderPictures(std::move(pictures));
    if (*row >= 0) {
        model->text(*row, 0);  // the rows read up to it, so the view can stand there
        view->setCurrentIndex(model->index(*row, section));
    }
    if (operations) {
        showMaterial();
    }
}

void JournalWindow::applyMaterialVisibility() {
    Cls_grid2->setVisible(form_->fl_matgrid_visible);
}

void JournalWindow::openSetView() {
    const QPoint at = mapToGlobal(cmdSetView->pos()) + QPoint(2, 2);
    const bool ok = setView_ && setView_(at);
    form_->setViewAnswered(ok);
    if (ok) {
        applyMaterialVisibility();
        showLoaded();
    }
}

const std::vector<grids::JournalMenuEntry>& JournalWindow::gridMenu() const {
    return grids::menu_for_grid_spr();
}

void JournalWindow::copy_grid_line() {
    cmdCopy->click();
}

void JournalWindow::add_edit_grid_line(bool isNew, bool) {
    const std::int64_t standOn = isNew ? form_->cmdNew() : form_->cmdEdit(currentCounter());
    if (standOn != 0) {
        showLoaded(standOn);
    } else {
        showIfReloaded();
    }
    Cls_grid_form1->setFocus();
}

void JournalWindow::delete_grid_line() {
    if (form_->cmdDelete(currentCounter())) {
        // The document leaves the rows shown, and the grid keeps its place: a load of the grid
        // would drop the user's filter and stand on another document at that place.
        auto& state = Cls_grid_form1->state();
        const int row = state.currentRow();
        state.model().requery();
        const int next = std::min(row, state.model().rowCount() - 1);
        state.setCurrentRow(next);
        Cls_grid_form1->standOn(next);
        showOperations();
    } else {
        showIfReloaded();
    }
    Cls_grid_form1->setFocus();
}

void JournalWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) {
        return;
    }
    if (!activatedBefore_) {
        activatedBefore_ = true;
        return;
    }
    // After the activation has been handled, outside whatever dialog gave the focus back.
    QTimer::singleShot(0, this, [this] {
        if (isActiveWindow() && !QApplication::activeModalWidget()) {
            refresh_->noteRead();
            form_->load_table();
            showLoaded();
        }
    });
}

void JournalWindow::showIfReloaded() {
    if (form_->takeListReloaded()) {
        showLoaded();
    }
}

void JournalWindow::closeEvent(QCloseEvent* event) {
    // Without the material grid the operations take the whole width; the place the user
    // left the splitter at is kept for the next time the grid is shown.
    const int operations = form_->fl_matgrid_visible || operationsWidth_ <= 0
                               ? Splitter11->sizes().value(0)
                               : operationsWidth_;
    session_.oadm.UpdateParameterLocSet(QStringLiteral("doc_mat_spl_lef"),
                                        QString::number(operations));
    event->accept();
}

void registerJournalForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          const std::function<int(QDialog&)>& execDialog,
                          controls::MarkingDialogs* marking, JournalPrintCommand print,
                          JournalRegistryCommand registry, PrintWindows editorPrint) {
    if (!shell::hasOrgRefresh(QStringLiteral("form_enterdoc_new"))) {
        shell::addOrgRefresh(QStringLiteral("form_enterdoc_new"), [](QWidget* w) {
            if (auto* journal = qobject_cast<JournalWindow*>(w)) {
                journal->form().orgrefresh();
                journal->dateFrom->set_value(journal->form().periodFrom);
                journal->dateTo->set_value(journal->form().periodTo);
                journal->showLoaded();
            }
        });
    }
    forms.add(QStringLiteral("form_enterdoc_new"), [&forms, &session, &parent, execDialog, marking,
                                                    print, registry,
                                                    editorPrint](const QVariantList&) {
        auto form = std::make_unique<form_enterdoc_new>(session);
        if (!form->Init()) {
            return;
        }
        auto* window = new JournalWindow(
            std::move(form), session,
            [&session, execDialog](QPoint at) {
                SetViewWindow dialog(session.oadm);
                dialog.placeAt(at);
                execDialog(dialog);
                return dialog.form().m_return_value;
            },
            &parent);
        // The editor opens over the journal, so that the journal comes back to the front
        // when the editor closes (over the main window it went behind that).
        window->form().editor = [&session, window, execDialog,
                                 editorPrint](std::int64_t counter) -> std::int64_t {
            QVariantList args;
            if (counter != 0) {
                args << QVariant::fromValue<qlonglong>(counter);
            }
            auto result = runEnterOper(session, args, window, execDialog, editorPrint);
            return result && result->m_call_form_enteroper ? *result->m_call_form_enteroper : 0;
        };
        window->filterContext.marking = marking;
        if (print) {
            window->setPrintDocument(
                [window, print](std::int64_t counter) { print(*window, counter); });
        }
        if (registry) {
            window->setPrintRegistry(
                [window, registry](const JournalRegistryRow& row) { registry(*window, row); });
        }
        window->setObjectName(QStringLiteral("form_enterdoc_new"));
        // The register's export dialog comes with the Treasury's forms, by its name.
        SelectListOpener selectList;
        if (forms.has(QStringLiteral("form_select_list"))) {
            selectList = [&forms](int top, int left) {
                forms.open(QStringLiteral("form_select_list"), {top, left});
            };
        }
        hookJournalCopy(*window, session, execDialog, selectList);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowFlag(Qt::Window);
        if (const QScreen* screen = parent.screen()) {
            window->placeOnScreen(screen->availableGeometry());
        }
        window->show();
        window->Cls_grid_form1->setFocus();
    });
}

}  // namespace vorn::documents
