// The journal window's budget filter, its command column with the picture twins and the
// archive buttons, its keys, and the place of the window and of its splitters.

#include "documents/form_enterdoc_new_ui.h"
#include "documents/journal_layout.h"
#include "shell/services/session.h"
#include "ui/controls/base_combo_ui.h"
#include "ui/controls/control_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::documents {

namespace {

// The journal's smallest size, which the screen placement only ever widens.
constexpr QSize kDesigned(840, 560);
constexpr int kCaptionWidth = 84;
constexpr int kPictureSide = 22;

QToolButton* pictureButton(QWidget* parent, const char* name, const char* stored,
                           const char* tip = "") {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    const QString file = controls::pictureFile(QString::fromLatin1(stored));
    if (!file.isEmpty()) {
        b->setIcon(QIcon(file));
    }
    b->setToolTip(QString::fromUtf8(tip));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(kPictureSide, kPictureSide);
    return b;
}

// The splitter's first pane `first` long, the second taking the rest of `extent`.
void setFirst(QSplitter* s, int first, int extent) {
    s->setSizes({first, extent - first - s->handleWidth()});
}

// A dragged splitter stops inside its range, and `kept` remembers where it stands.
void holdDragged(QSplitter* s, int& kept, int lowPercent, int highPercent) {
    QObject::connect(s, &QSplitter::splitterMoved, s, [=, &kept](int position) {
        const int extent = s->orientation() == Qt::Vertical ? s->height() : s->width();
        kept = JournalLayout::within(position, extent, lowPercent, highPercent);
        if (kept != position) {
            setFirst(s, kept, extent);
        }
    });
}

}  // namespace

QWidget* JournalWindow::makeBudgetFilter() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Бюджет:"), box));
    Cls_vidb1 = new controls::cls_vidb(filterContext, box);
    // The class's own caption gives way to the journal's, and its members close up.
    const int shift = Cls_vidb1->cboVidb->x();
    Cls_vidb1->lblCaption->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{
             Cls_vidb1->cboVidb, Cls_vidb1->txtVidb, Cls_vidb1->Shape1, Cls_vidb1->cmdVidb,
             Cls_vidb1->lblVidbSign, Cls_vidb1->lblVidbIm}) {
        w->move(w->x() - shift, w->y());
    }
    Cls_vidb1->lblVidbIm->resize(120, Cls_vidb1->lblVidbIm->height());
    Cls_vidb1->setFixedSize(Cls_vidb1->lblVidbIm->geometry().right() + 1, Cls_vidb1->height());
    // Every budget kind first, whatever kind the organisation defaults to.
    Cls_vidb1->set_vidb(QStringLiteral("*"));
    Cls_vidb1->interactiveChange = [this] { budgetChosen(); };
    // After the marking the class opens, the marked kinds may be others.
    connect(Cls_vidb1->cmdVidb, &QToolButton::clicked, this, [this] { budgetChosen(); });
    row->addWidget(Cls_vidb1);
    return box;
}

void JournalWindow::budgetChosen() {
    const bool all = Cls_vidb1->filter().chosen() == 0;
    form_->budgetChanged(all ? QStringList() : Cls_vidb1->getvidbcodes());
    showLoaded();
}

void JournalWindow::kindChosen(int row) {
    cboVidDok->setCurrentIndex(row);
    form_->chooseKind(row);
    lblTip->setText(form_->lblTip());
    showLoaded();
}

QLayout* JournalWindow::makeCommandColumn() {
    auto* column = new QVBoxLayout;
    column->addStretch(1);
    // The archive just above the commands.
    cmdExport = pictureButton(this, "cmdExport", "grafic\\rxm\\arrow-step-over.bmp",
                              " Экспорт выбранных операций ");
    cmdImport = pictureButton(this, "cmdImport", "grafic\\rxm\\arrow-curve-180-left.bmp",
                              " Импорт операций из файла ");
    auto* archive = new QHBoxLayout;
    archive->addStretch(1);
    archive->addWidget(cmdExport);
    archive->addWidget(cmdImport);
    column->addLayout(archive);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(2);
    int row = 0;
    auto command = [&](const char* name, const char* caption, QToolButton* twin) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(kCaptionWidth);
        grid->addWidget(twin, row, 0);
        grid->addWidget(b, row, 1);
        ++row;
        return b;
    };
    cmdNewPic = pictureButton(this, "cmdNewPic", "grafic\\wizbmps\\wznew.bmp");
    cmdCopyPic = pictureButton(this, "cmdCopyPic", "grafic\\wizbmps\\wzcopy.bmp");
    cmdEditPic = pictureButton(this, "cmdEditPic", "grafic\\wizbmps\\wzedit.bmp");
    cmdDeletePic = pictureButton(this, "cmdDeletePic", "grafic\\wizbmps\\wzdelete.bmp");
    cmdPrintReestrPic =
        pictureButton(this, "cmdPrintReestrPic", "grafic\\wizbmps\\wzprint.bmp",
                      " Печать реестра платежек на расчетную дату выбранной организации ");
    cmdImportReestrPic = pictureButton(this, "cmdImportReestrPic", "grafic\\wizbmps\\wzrun.bmp",
                                       " Экспорт Реестра Платежек в Формате казначейства ");
    cmdPrintPic = pictureButton(this, "cmdPrintPic", "grafic\\wizbmps\\wzprint.bmp");
    cmdNew = command("cmdNew", " Добавить", cmdNewPic);
    cmdCopy = command("cmdCopy", "Копировать", cmdCopyPic);
    cmdEdit = command("cmdEdit", " Изменить", cmdEditPic);
    cmdDelete = command("cmdDelete", " Удалить", cmdDeletePic);
    cmdPrint61 = command("cmdPrintReestr", "Приказ 61н", cmdPrintReestrPic);
    cmdReestr = command("cmdImportReestr", " Реестр ПлП ", cmdImportReestrPic);
    cmdPrintDoc = command("cmdPrint", "   Печать", cmdPrintPic);
    cmdPrint61->setToolTip(
        QStringLiteral(" Печать реестра платежек на расчетную дату выбранной организации "));
    cmdReestr->setToolTip(QStringLiteral(" Экспорт Реестра Платежек в Формате казначейства "));
    // Copy and the payment register come with their own commands, the two prints with the
    // print forms.
    for (QPushButton* b : {cmdCopy, cmdPrint61, cmdReestr, cmdPrintDoc}) {
        b->setEnabled(false);
    }
    // A twin presses its captioned button, and is enabled while that one is.
    const std::pair<QToolButton*, QPushButton*> twins[] = {{cmdCopyPic, cmdCopy},
                                                           {cmdDeletePic, cmdDelete},
                                                           {cmdPrintReestrPic, cmdPrint61},
                                                           {cmdImportReestrPic, cmdReestr},
                                                           {cmdPrintPic, cmdPrintDoc}};
    for (const auto& [twin, pressed] : twins) {
        twin->setEnabled(pressed->isEnabled());
        connect(twin, &QToolButton::clicked, pressed, &QPushButton::click);
        pressed->installEventFilter(this);
        pressed->setProperty("twin", QVariant::fromValue<QObject*>(twin));
    }
    // The add and edit twins wait for their commands, which repeat Add and Edit.
    cmdNewPic->setEnabled(false);
    cmdEditPic->setEnabled(false);
    column->addLayout(grid);

    connect(cmdExport, &QToolButton::clicked, this, [this] { form_->cmdExport(); });
    connect(cmdImport, &QToolButton::clicked, this, [this] {
        if (form_->cmdImport()) {
            showLoaded();
        }
    });
    connect(cmdPrint, &QToolButton::clicked, this, [this] { excelList(); });
    return column;
}

void JournalWindow::makeKeys() {
    // The program's own assignments of these keys rest while the journal is active.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_N),
          QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::CTRL | Qt::Key_S),
          QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_P),
          QKeySequence(Qt::CTRL | Qt::Key_Delete)}) {
        new QShortcut(keys, this, [] {});
    }
    lblCboVidDok->installEventFilter(this);
    holdDragged(Splitter21, documentsHeight_, JournalLayout::kDocumentsLow,
                JournalLayout::kDocumentsHigh);
    holdDragged(Splitter11, operationsWidth_, JournalLayout::kOperationsLow,
                JournalLayout::kOperationsHigh);
}

void JournalWindow::keyPressEvent(QKeyEvent* event) {
    // What no box took for itself closes the journal.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdExit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool JournalWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watchingForRest_) {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
                // Whatever the user does acts on the whole list.
                readRest();
                break;
            case QEvent::Paint:
                if (watched == Cls_grid_form1->viewport()) {
                    // Once the first screen is on the screen.
                    QTimer::singleShot(0, this, [this] { readRest(); });
                }
                break;
            default:
                break;
        }
    }
    if (watched == lblCboVidDok && event->type() == QEvent::MouseButtonDblClick) {
        kindChosen(0);
        return true;
    }
    if (event->type() == QEvent::EnabledChange) {
        if (auto* twin = qobject_cast<QWidget*>(watched->property("twin").value<QObject*>())) {
            twin->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JournalWindow::excelList() {
    if (!Cls_grid_form1->isVisible()) {
        return;
    }
    auto& state = Cls_grid_form1->state();
    form_->cmdPrint(state.cNameCursor(), state.model().filter(), state.shownOrderSql());
}

void JournalWindow::setPrintDocument(std::function<void(std::int64_t counter)> print) {
    cmdPrintDoc->setEnabled(true);
    connect(cmdPrintDoc, &QPushButton::clicked, this, [this, print = std::move(print)] {
        // The grid takes the focus back before its current row is read.
        Cls_grid_form1->setFocus();
        print(currentCounter());
        Cls_grid_form1->setFocus();
    });
}

void JournalWindow::setPrintRegistry(std::function<void(const JournalRegistryRow& row)> print) {
    cmdPrint61->setEnabled(true);
    connect(cmdPrint61, &QPushButton::clicked, this, [this, print = std::move(print)] {
        Cls_grid_form1->setFocus();
        JournalRegistryRow row;
        row.counter = currentCounter();
        row.from = form_->periodFrom;
        row.to = form_->periodTo;
        // The filter in force: a sort shows every document again while filter_outer keeps
        // the earlier filter.
        const grids::GridCondition& filter = Cls_grid_form1->state().model().filter();
        if (!filter.isEmpty()) {
            // A filter that cannot be read lets nothing through rather than everything.
            row.filtered = form_->filteredCounters(filter).value_or(std::vector<std::int64_t>{});
        }
        print(row);
        Cls_grid_form1->setFocus();
    });
}

void JournalWindow::placeOnScreen(const QRect& screen) {
    setMinimumSize(kDesigned);
    const QRect designed(pos(), size().expandedTo(kDesigned));
    const QRect placed = JournalLayout::placeOnScreen(screen, designed);
    move(placed.topLeft());
    resize(placed.size());
    openingSplitters();
}

void JournalWindow::openingSplitters() {
    // Measured in the window's present size: the horizontal one at four fifths of the
    // window's height from its top.
    layout()->activate();
    documentsHeight_ =
        std::max(1, height() * JournalLayout::kDocumentsOpening / 100 - Splitter21->y());
    const int stored = session_.oadm
                           .SelectParameterLocSet(QStringLiteral("doc_mat_spl_lef"), 0, 0,
                                                  QString::number(JournalLayout::kStoredOperations))
                           .trimmed()
                           .toInt();
    operationsWidth_ = JournalLayout::openingOperations(stored, width());
    holdSplitters();
}

void JournalWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A splitter not yet shown shares its room out anew when it is; the places are taken
    // again once the window stands in its final size.
    if (!shown_) {
        shown_ = true;
        openingSplitters();
    }
}

void JournalWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    holdSplitters();
}

void JournalWindow::holdSplitters() {
    if (documentsHeight_ <= 0) {
        return;  // not placed yet
    }
    // A smaller window pulls a splitter back inside its range; a larger one leaves it.
    const int high = Splitter21->height() * JournalLayout::kDocumentsHigh / 100;
    documentsHeight_ = std::min(documentsHeight_, std::max(high, 1));
    setFirst(Splitter21, documentsHeight_, Splitter21->height());
    if (form_->fl_matgrid_visible) {
        const int wide = Splitter11->width() * JournalLayout::kOperationsHigh / 100;
        operationsWidth_ = std::min(operationsWidth_, std::max(wide, 1));
        setFirst(Splitter11, operationsWidth_, Splitter11->width());
    }
}

}  // namespace vorn::documents
