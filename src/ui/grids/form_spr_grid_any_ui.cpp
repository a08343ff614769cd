/*
 * Shows a form_spr_grid_any in a modal dialog and turns clicks, keys and menu calls into calls on
 * that form. The form owns the rows, the current row, the filter and the toggles; after an
 * operation the window copies that state back into its widgets. The traffic the other way runs
 * through callbacks that the constructor installs before the form's Init and the destructor
 * removes. A shared flag, syncing_, keeps selection changes made by the window or by a reload from
 * being reported to the form as the user's. Closing by any button ends in done, which tells the
 * form to finish.
 */
#include "ui/grids/form_spr_grid_any_ui.h"

#include "ui/grids/column_widths_ui.h"

#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/controls/text_mask.h"
#include "ui/grids/cls_grid_ui.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/form_find_value_ui.h"
#include "ui/grids/grid_paint_ui.h"
#include "ui/grids/reference_strip_ui.h"
#include "ui/grids/window_place_ui.h"

#include <QCheckBox>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace vorn::grids {

namespace {

constexpr int kDesignWidth = 560;
constexpr int kDesignHeight = 420;
constexpr int kToolStrip = 30;  // the tool buttons and toggles above the grid
const QString kObligationGroups = QStringLiteral("ob_gr");
constexpr int kObligationGroupKind = 5;

}  // namespace

// Works in a strict order: widgets first, because the callbacks use them; then the callbacks, so
// that whatever Init raises reaches the window; then Init; then the parts that depend on the
// form's parameters; and last the signals and a full first synchronisation. The form and the
// session are held by reference and must outlive the dialog.
SprGridAnyDialog::SprGridAnyDialog(form_spr_grid_any& form, shell::Session& session,
                                   const RecordEditForms* editForms, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      form_(form),
      session_(session),
      editForms_(editForms) {
    setObjectName(QStringLiteral("form_spr_grid_any"));
    setModal(true);
    setWindowIcon(controls::pictureIcon(QStringLiteral("grafic\\book.ico")));
    resize(kDesignWidth, kDesignHeight);

    grdSpr_ = new cls_grid(form_.model(), this);
    grdSpr_->setObjectName(QStringLiteral("grdSpr"));
    grdSpr_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Key presses arrive at the grid itself but mouse events at its viewport, so the filter has to
    // sit on both.
    grdSpr_->installEventFilter(this);
    grdSpr_->viewport()->installEventFilter(this);

    edtIm_ = new QPlainTextEdit(this);
    edtIm_->setObjectName(QStringLiteral("edtIm"));
    // The full-name box only displays text: it takes no focus, so Tab and clicks leave the
    // keyboard with the grid.
    edtIm_->setReadOnly(true);
    edtIm_->setFocusPolicy(Qt::NoFocus);
    edtIm_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtIm_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    makeChoiceButtons(this, cmdOk_, cmdCancel_);

    cmdNew_ = stripTool(this, "cmdNew", "grafic\\wizbmps\\wznew.bmp",
                        QStringLiteral(" Добавить запись "));
    cmdEdit_ = stripTool(this, "cmdEdit", "grafic\\wizbmps\\wzedit.bmp",
                         QStringLiteral(" Редактировать запись "));
    cmdDelete_ = stripTool(this, "cmdDelete", "grafic\\wizbmps\\wzdelete.bmp",
                           QStringLiteral(" Удалить запись "));
    cmdMark_ = stripTool(this, "cmdMark", "grafic\\login_s.bmp", {});
    cmdFind_ =
        stripTool(this, "cmdFind", "grafic\\wizbmps\\wzlocate.bmp", QStringLiteral(" Поиск "));
    optFiltr_ = stripToggle(this, "optFiltr", "grafic\\wizbmps\\filter.bmp", {});
    optFiltr_->setToolTip(QStringLiteral(" Фильтр "));
    cmdPrint_ =
        stripTool(this, "cmdPrint", "grafic\\wizbmps\\wzprint.bmp", QStringLiteral(" Печать "));
    optView_ = stripToggle(this, "optView", "grafic\\wizbmps\\wzopen.bmp", {});
    optView_->setToolTip(QStringLiteral(" Полное наименование "));
    optItog_ = stripToggle(this, "optItog", "", QStringLiteral("Ит"));
    optRet_urn_ = stripToggle(this, "optRet_urn", "", QStringLiteral("Все"));

    imgSum_ = new QLabel(this);
    imgSum_->setObjectName(QStringLiteral("imgSum"));
    imgSum_->setText(QStringLiteral("Σ"));
    txtSum_ = new controls::base_sum(session_.oadm, session_.ui(), this);
    txtSum_->setObjectName(QStringLiteral("txtSum"));
    txtSum_->setReadOnly(true);
    txtSum_->setFocusPolicy(Qt::NoFocus);
    lblSum_ = new QLabel(QStringLiteral("руб."), this);
    lblSum_->setObjectName(QStringLiteral("lblSum"));

    txtHotFind_ = new controls::base_text(session_.oadm, this);
    txtHotFind_->setObjectName(QStringLiteral("txtHotFind"));
    txtHotFind_->installEventFilter(this);
    chkHotFindAnyPart_ = new QCheckBox(this);
    chkHotFindAnyPart_->setObjectName(QStringLiteral("chkHotFindAnyPart"));
    chkHotFindAnyPart_->setToolTip(QStringLiteral(" поиск фразы в любом месте "));
    // Without focus of its own, the check box does not end the typing in the hot-find box merely
    // by being clicked.
    chkHotFindAnyPart_->setFocusPolicy(Qt::NoFocus);

    // What the form asks of the window.
    form_.rowsChanging = [this] { syncing_ = true; };
    form_.rowsChanged = [this] {
        // Lowered first, because syncCurrent returns at once while the flag is up and the new
        // current row would not be shown.
        syncing_ = false;
        fitColumns();
        syncToggles();
        syncCurrent();
        txtSum_->setValue(controls::ScaledNumber{form_.txtSum().units(), 2});
    };
    form_.currentMoved = [this] { syncCurrent(); };
    // Opens the value prompt on a copy of the arguments with the position filled in. The exit code
    // of the dialog is not looked at: the answer is whatever filter the prompt's form holds
    // afterwards, and that may be none.
    form_.findValueDialog = [this](const FindValueArgs& a,
                                   int column) -> std::optional<ValueFilter> {
        // Beside the active column, near the window's top.
        FindValueArgs args = a;
        const QPoint at = mapToGlobal(QPoint(
            grdSpr_->x() + grdSpr_->frameWidth() + grdSpr_->columnViewportPosition(column) + 3, 6));
        args.lLeft = at.x();
        args.lTop = at.y();
        form_find_value dialogForm(session_.oadm, args);
        FindValueDialog dialog(dialogForm, session_.oadm, this);
        execDialog(dialog);
        return dialogForm.m_str_filtr_for_spr();
    };
    // With no set of edit forms every name counts as absent, and editForm below answers false
    // without opening anything.
    form_.editFormExists = [this](const QString& name) {
        return editForms_ && editForms_->has(name);
    };
    form_.editForm = [this](const QString& name, const std::vector<XValue>& args) {
        return editForms_ ? editForms_->open(name, args) : XValue(false);
    };

    form_.Init();
    const auto& p = form_.params();
    // A side that is not given keeps its present size: a width of 700 and no height gives 700 by
    // 420. Once either is given, the resulting size is also the smallest the user can shrink the
    // window to.
    if (p.lWidth > 0 || p.lHeight > 0) {
        resize(p.lWidth > 0 ? p.lWidth : width(), p.lHeight > 0 ? p.lHeight : height());
        setMinimumSize(size());
    }
    setWindowTitle(form_.caption());
    cmdMark_->setEnabled(form_.cmdMarkEnabled());
    cmdMark_->setToolTip(form_.cmdMarkTip());
    optItog_->setEnabled(form_.optItogEnabled());
    optRet_urn_->setEnabled(form_.optRet_urnEnabled());
    cmdNew_->setEnabled(form_.editAvailable());
    cmdEdit_->setEnabled(form_.editAvailable());
    // The casts give the list one element type; three different pointer classes would not deduce
    // to a common one.
    for (QWidget* w : {static_cast<QWidget*>(imgSum_), static_cast<QWidget*>(txtSum_),
                       static_cast<QWidget*>(lblSum_)}) {
        w->setVisible(form_.hasSum());
    }

    if (form_.hasGroup()) {
        // The obligation groups of contracts, standing on the default group, which filters
        // the rows at once.
        codeLookup_ = std::make_unique<CodeLookupWindow>(
            session_, this, [this](QDialog& d) { return execDialog(d); });
        pickers_ = std::make_unique<controls::PickerContext>(
            controls::PickerContext{session_.database(), session_.pub, session_.oadm, *codeLookup_,
                                    session_.oorg, session_.ui()});
        auto* groups = new controls::cls_text_koran(*pickers_, nullptr, this);
        groups->setObjectName(QStringLiteral("Cls_text_koran_gr"));
        groups->Cls_text1->Label2->hide();
        // For any other group field the combo is placed but not filled here, and a caller can
        // replace it through setGroupCombo.
        if (form_.params().lGrField.trimmed() == kObligationGroups) {
            groups->fill_data(kObligationGroupKind, true, {QStringLiteral("gr = ?"), {"002"}});
            // The contracts' lists hold the name of a contract's group, not its code: the rows
            // are compared with the name of the group chosen, and every row stays when none is.
            groups->interactiveChange = [this, groups] {
                form_.groupChosen(groups->chosenName());
                afterOperation();
            };
            form_.groupChosen(groups->chosenName());
        }
        setGroupCombo(groups);
    }

    // Tied to the selection model the grid has now. Giving the view another model would bring a
    // new selection model, and this connection would no longer follow the grid.
    connect(grdSpr_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // The column is remembered even while syncing, because it belongs to the window;
                // only the row is reported to the form, and only when the user moved it. An
                // invalid index keeps the last column and reports row -1.
                if (current.isValid()) {
                    activeColumn_ = current.column();
                }
                if (syncing_) {
                    return;
                }
                form_.setCurrent(current.isValid() ? current.row() : -1);
                edtIm_->setPlainText(form_.edtIm());
            });
    connect(grdSpr_, &cls_grid::set_order, this, [this](const QString& column) {
        // Brought to the zero-based numbering of activeColumn_, which menuCall passes to the same
        // method.
        form_.set_order(columnNumber(column) - 1);
        afterOperation();
    });
    connect(cmdOk_, &QPushButton::clicked, this, &SprGridAnyDialog::choose);
    connect(cmdCancel_, &QPushButton::clicked, this, &SprGridAnyDialog::reject);
    connect(cmdNew_, &QToolButton::clicked, this, [this] { editAt(QStringLiteral("N"), false); });
    connect(cmdEdit_, &QToolButton::clicked, this, [this] { editAt(QStringLiteral("E"), false); });
    connect(cmdDelete_, &QToolButton::clicked, this, [this] { menuCall(calls::cmdDelete, {}); });
    connect(cmdMark_, &QToolButton::clicked, this, [this] { menuCall(calls::cmdMark, {}); });
    connect(cmdFind_, &QToolButton::clicked, this, [this] { menuCall(calls::cmdFind, {}); });
    connect(cmdPrint_, &QToolButton::clicked, this, [this] {
        form_.cmdPrint();
        afterOperation();
    });
    connectStripToggles(
        this, form_, optFiltr_, optView_, optItog_, optRet_urn_, [this] { return activeColumn_; },
        [this] { afterOperation(); }, [this] { layOut(); });
    // textEdited comes only from the user's typing, not from setText, so syncHotFind cannot start
    // a new search. Only the row is synchronised here: afterOperation would move the focus to the
    // grid after the first letter.
    connect(txtHotFind_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.hotFindTyped(text);
        syncCurrent();
    });
    connect(txtHotFind_, &QLineEdit::editingFinished, this, [this] {
        form_.hotFindLeft();
        syncHotFind();
        syncCurrent();
    });
    connect(chkHotFindAnyPart_, &QCheckBox::clicked, this, [this](bool on) {
        form_.setHotFindAnyPart(on);
        afterOperation();
    });

    syncToggles();
    layOut();
    fitColumns();
    syncCurrent();
    txtSum_->setValue(controls::ScaledNumber{form_.txtSum().units(), 2});
    grdSpr_->setFocus();
}

// The callbacks capture this window while the form lives on, so each is cleared before the window
// is gone; a later call from the form would otherwise reach a destroyed object.
SprGridAnyDialog::~SprGridAnyDialog() {
    form_.rowsChanging = nullptr;
    form_.rowsChanged = nullptr;
    form_.currentMoved = nullptr;
    form_.findValueDialog = nullptr;
    form_.editForm = nullptr;
    form_.editFormExists = nullptr;
}

// Takes over the combo by making it a child of the window. Passing the same combo again only lays
// it out anew, and null removes the present one.
void SprGridAnyDialog::setGroupCombo(QWidget* combo) {
    if (groupCombo_ && groupCombo_ != combo) {
        // Deferred to the event loop, since the call may come from a handler of the old combo that
        // is still running.
        groupCombo_->deleteLater();
    }
    groupCombo_ = combo;
    if (combo) {
        combo->setParent(this);
        // Changing the parent hides a widget, so it has to be shown again explicitly.
        combo->show();
    }
    layOut();
}

// The form must record the choice first: accept leads to done, which calls the form's Destroy.
void SprGridAnyDialog::choose() {
    form_.cmdOk();
    accept();
}

// Works out where the edit form should appear and passes it to addchange, ten pixels below the
// pointer so that the pointer does not cover its corner.
void SprGridAnyDialog::editAt(const QString& variant, bool fromGrid) {
    // Near the pointer within the window, and from the grid beside the active column.
    QPoint at = controls::inMainArea(this) + mapFromGlobal(QCursor::pos());
    if (fromGrid) {
        at.rx() += grdSpr_->x() + grdSpr_->columnViewportPosition(activeColumn_);
    }
    form_.addchange(variant, at.x(), at.y() + 10);
    afterOperation();
}

// Entry point shared by the tool buttons and the grid's menu. The optional first argument tells
// whether the call came from the grid and matters only for add and edit. Calls not handled here go
// to runStripCall; one that it does not take returns false and leaves the window unsynchronised.
bool SprGridAnyDialog::menuCall(const QString& call, const QVariantList& args) {
    const bool fromGrid = !args.isEmpty() && args.front().toBool();
    if (call == calls::cmdOk) {
        choose();
        return true;
    }
    if (call == calls::cmdNew) {
        editAt(QStringLiteral("N"), fromGrid);
        return true;
    }
    if (call == calls::cmdEdit) {
        editAt(QStringLiteral("E"), fromGrid);
        return true;
    }
    if (call == calls::set_order) {
        grdSpr_->setFocus();
        form_.set_order(activeColumn_);
    } else if (!runStripCall(form_, call, activeColumn_)) {
        return false;
    }
    afterOperation();
    return true;
}

void SprGridAnyDialog::afterOperation() {
    syncToggles();
    syncCurrent();
    grdSpr_->setFocus();
}

void SprGridAnyDialog::syncToggles() {
    syncStripToggles(form_, optFiltr_, optItog_, optRet_urn_, optView_);
}

void SprGridAnyDialog::syncHotFind() {
    // Setting the text and the check mark from the form must not come back as signals and be
    // handled as input.
    const QSignalBlocker a(txtHotFind_), b(chkHotFindAnyPart_);
    // Rewriting equal text would throw the cursor to the end while the user is editing in the
    // middle of the phrase.
    if (txtHotFind_->text() != form_.txtHotFind()) {
        txtHotFind_->setText(form_.txtHotFind());
        txtHotFind_->setCursorPosition(int(form_.txtHotFind().size()));
    }
    chkHotFindAnyPart_->setChecked(form_.chkHotFindAnyPart());
    txtHotFind_->setVisible(form_.hotFindShown());
    chkHotFindAnyPart_->setVisible(form_.hotFindShown());
}

// Carries the form's current row to the grid, never the reverse. It returns at once while rows are
// being changed or when its own selection change leads back here.
void SprGridAnyDialog::syncCurrent() {
    if (syncing_) {
        return;
    }
    syncing_ = true;
    const int row = form_.current();
    auto& view = grdSpr_->viewModel();
    if (row >= 0 && row < view.rowCount()) {
        // A new result set may have fewer columns: active column 7 in a set of 5 becomes 4. The
        // inner max keeps the upper bound from falling below zero when there are no columns, as
        // clamp requires ordered bounds.
        const int column = std::clamp(activeColumn_, 0, std::max(0, view.columnCount() - 1));
        const QModelIndex idx = view.index(row, column);
        grdSpr_->selectionModel()->setCurrentIndex(
            idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grdSpr_->scrollTo(idx);
    } else {
        grdSpr_->selectionModel()->clearCurrentIndex();
        grdSpr_->clearSelection();
    }
    edtIm_->setPlainText(form_.edtIm());
    syncHotFind();
    syncing_ = false;
}

// Sizes every column to its contents, then applies the described widths. Grid column c belongs to
// description c - 1, because column 0 is the mark column.
void SprGridAnyDialog::fitColumns() {
    const auto& columns = form_.array_cursor();
    auto& view = grdSpr_->viewModel();
    if (view.columnCount() == 0) {
        return;
    }
    grdSpr_->resizeColumnsToContents();
    const bool mark = form_.cmdMarkEnabled();
    grdSpr_->setColumnWidth(0, mark ? 20 : 0);
    grdSpr_->setColumnHidden(0, !mark);
    for (int c = 1; c < view.columnCount() && c <= int(columns.size()); ++c) {
        const auto& w = columns[std::size_t(c - 1)].width;
        // Three cases: a positive width is applied through fitReadable, zero hides the column, and
        // no width at all leaves it visible at the size of its contents.
        if (w && *w > 0) {
            fitReadable(*grdSpr_, c, *w);
        }
        grdSpr_->setColumnHidden(c, w && *w == 0);
    }
}

// Places everything by hand from the window's size. At the design width of 560 the six left
// buttons end at 168, the combo takes 176 to 376 and the print button starts at 406, followed by
// three toggles from 438.
void SprGridAnyDialog::layOut() {
    const int w = width();
    const int h = height();
    int x = 2;
    for (QToolButton* b : {cmdNew_, cmdEdit_, cmdDelete_, cmdMark_, cmdFind_, optFiltr_}) {
        b->setGeometry(x, 2, 26, 26);
        x += 28;
    }
    if (groupCombo_) {
        groupCombo_->setGeometry(x + 6, 3, std::max(200, w - x - 6 - 5 * 30 - 40), 24);
    }
    x = w - 2 - 4 * 30;
    cmdPrint_->setGeometry(x - 32, 2, 26, 26);
    for (QToolButton* b : {optItog_, optRet_urn_, optView_}) {
        b->setGeometry(x, 2, 28, 26);
        x += 30;
    }
    const bool shown = form_.optView();
    // The full-name box takes 50 pixels from the grid. At a height of 420 the grid ends at 332
    // with the box below it from 336, or at 382 without it, just above the bottom row at 386.
    grdSpr_->setGeometry(0, kToolStrip, w, h - kToolStrip - (shown ? 98 : 48) + 10);
    edtIm_->setGeometry(0, h - 84, w, 46);
    edtIm_->setVisible(shown);
    const int bottom = h - 34;
    imgSum_->setGeometry(6, bottom + 4, 16, 20);
    txtSum_->setGeometry(24, bottom + 2, 130, 24);
    lblSum_->setGeometry(158, bottom + 6, 30, 18);
    const int hot = form_.hasSum() ? 196 : 6;
    // The box gives up room on the left for the sum but ends at the same place: at 560 wide it is
    // 136 from 196, or 326 from 6, both reaching 332 and staying clear of the Cancel button at
    // 370.
    txtHotFind_->setGeometry(hot, bottom + 2, std::max(80, w - 200 - hot - 28), 24);
    chkHotFindAnyPart_->setGeometry(txtHotFind_->geometry().right() + 4, bottom + 6, 20, 18);
    cmdCancel_->setGeometry(w - 190, bottom, 90, 28);
    cmdOk_->setGeometry(w - 96, bottom, 90, 28);
    syncHotFind();
}

void SprGridAnyDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

void SprGridAnyDialog::showEvent(QShowEvent* event) {
    // Only the first show places the window; a later one, such as after being minimised, keeps the
    // place the user gave it.
    if (!placed_) {
        placed_ = true;
        placeReferenceWindow(this, {form_.params().lLeft, form_.params().lTop});
    }
    QDialog::showEvent(event);
}

// Gives the grid its keyboard search and lets Enter choose. Keys are tried first, then the mouse
// handling shared with other grids, then the base class; returning true stops the widget from
// seeing the event.
bool SprGridAnyDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdSpr_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (form_.enterChooses()) {
                choose();
                return true;
            }
            return false;
        }
        QChar typed;
        if (key->key() == Qt::Key_Backspace) {
            // Backspace is passed as the form's own marker so that it can shorten the phrase.
            // Other keys count only when they produce exactly one character without Ctrl, which
            // leaves shortcuts and arrows to the grid.
            typed = form_spr_grid_any::kBackspace;
        } else if (key->text().size() == 1 && !(key->modifiers() & Qt::ControlModifier)) {
            typed = key->text().front();
        }
        if (!typed.isNull() && form_.func_hot_find(typed)) {
            syncCurrent();
            grdSpr_->setFocus();
            return true;
        }
    }
    if (watched == txtHotFind_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Caught before the line edit sees it, so that one Enter makes one choice. When Enter does
        // not choose, the key goes on to the box as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && form_.enterChooses()) {
            choose();
            return true;
        }
    }
    if (stripGridMouse(*grdSpr_, watched, event, *this, this, QStringLiteral("menu_for_spr"),
                       [this] { choose(); })) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Accept, reject and the title bar's close button all pass through here, so the form is told to
// finish on each of these ways out, before the base class hides the window and ends exec.
void SprGridAnyDialog::done(int r) {
    form_.Destroy();
    QDialog::done(r);
}

}  // namespace vorn::grids
