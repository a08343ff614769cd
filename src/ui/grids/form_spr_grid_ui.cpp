/*
 * Shows the rows of a form_spr_grid in a modal dialog and turns clicks, keys and typing into calls
 * on that form, which does the data work. The form answers through callbacks set in the
 * constructor: rowsChanging frees the model's query, rowsChanged runs it anew, and currentMoved
 * brings the table's selection to the form's current row. The two sides agree on a row by its rid,
 * which the model reads from a hidden column. The syncing_ flag keeps a selection set by the
 * program from being sent back to the form. On closing, the query is released before the form's
 * Destroy, and the destructor clears the callbacks.
 */
#include "ui/grids/form_spr_grid_ui.h"

#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/control_palette_ui.h"
#include "ui/controls/picture_ui.h"
#include "ui/controls/text_mask.h"
#include "ui/grids/form_enter_string3_ui.h"
#include "ui/grids/form_find_value_ui.h"
#include "ui/grids/reference_strip_ui.h"
#include "ui/grids/window_place_ui.h"

#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace vorn::grids {

namespace {

constexpr int kFlagWidth = 20;
constexpr int kCodeWidth = 105;  // the design width of the code column and its search box
constexpr int kDesignWidth = 552;
constexpr int kDesignHeight = 456;
constexpr int kToolStrip = 30;  // the tool buttons and toggles above the grid

// Picks the QVariant type by what the value holds, so that a whole number is bound as a number and
// not as text. A value of none of these types becomes an empty QVariant, which is bound as NULL.
QVariant toVariant(const db::Value& v) {
    const auto& s = v.storage();
    if (std::holds_alternative<std::int64_t>(s)) {
        return QVariant(qlonglong(std::get<std::int64_t>(s)));
    }
    if (std::holds_alternative<double>(s)) {
        return QVariant(std::get<double>(s));
    }
    if (std::holds_alternative<QString>(s)) {
        return QVariant(std::get<QString>(s));
    }
    if (std::holds_alternative<QByteArray>(s)) {
        return QVariant(std::get<QByteArray>(s));
    }
    return QVariant();
}

QIcon picture(const char* stored) {
    return controls::pictureIcon(QString::fromLatin1(stored));
}

}  // namespace

// --- the model ----------------------------------------------------------------------------

SprGridModel::SprGridModel(form_spr_grid& form, shell::Session& session, QObject* parent)
    : QSqlQueryModel(parent), form_(form), session_(session) {}

// The form supplies both the SELECT and its values, which are bound by position, so the order of
// viewArgs must follow the ? marks of viewSql. Sorting and filtering therefore need no code in the
// model.
void SprGridModel::reload() {
    QSqlQuery q(session_.database().qtConnection());
    q.prepare(form_.viewSql());
    for (const db::Value& v : form_.viewArgs()) {
        q.addBindValue(toVariant(v));
    }
    q.exec();
    setQuery(std::move(q));
}

// Drops the query, and with it the open cursor that could keep the form from changing or dropping
// the table being read. The model has no rows or columns until the next reload.
void SprGridModel::release() {
    clear();
}

// The rid stands in column 4 of the view, which fitColumns hides. A row outside the rows fetched
// so far gives nullopt.
std::optional<std::int64_t> SprGridModel::ridAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return std::nullopt;
    }
    return QSqlQueryModel::data(index(row, 4)).toLongLong();
}

// The base model may read its rows in batches, so rowCount can be less than the size of the list.
// Rows are fetched until the position is covered or none are left; false means that the list has
// no such position.
bool SprGridModel::fetchTo(int position) {
    while (position >= rowCount() && canFetchMore()) {
        fetchMore();
    }
    return position >= 0 && position < rowCount();
}

QVariant SprGridModel::data(const QModelIndex& idx, int role) const {
    if (!idx.isValid()) {
        return {};
    }
    if (role == Qt::BackgroundRole) {
        // The base class is asked directly, because this override returns nothing for the text of
        // column 0. The flag and the origin in hidden column 3 decide the colour of the whole row,
        // whichever cell is being painted.
        const bool flag = QSqlQueryModel::data(index(idx.row(), 0)).toInt() != 0;
        const QString origin = QSqlQueryModel::data(index(idx.row(), 3)).toString();
        if (auto c = form_.rowColour(flag, origin)) {
            return QBrush(controls::toColor(*c));
        }
        return {};
    }
    if (idx.column() == 0) {
        if (role == Qt::CheckStateRole) {
            return QSqlQueryModel::data(idx).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        }
        // The flag shows as a check box, so its number is kept from appearing beside it.
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            return {};
        }
    }
    return QSqlQueryModel::data(idx, role);
}

QVariant SprGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < 3) {
        if (role == Qt::DisplayRole) {
            static const char* const titles[] = {"v", "Код", "Наименование"};
            if (section == 1 && !form_.params().lHeading1.isEmpty()) {
                return form_.params().lHeading1;
            }
            return QString::fromUtf8(titles[section]);
        }
        if (role == Qt::DecorationRole && section > 0) {
            // Relies on the values of SprColumn being the numbers of the columns. The flag column,
            // 0, gets no arrow.
            const bool sorted = int(form_.sortedColumn()) == section;
            return picture(sorted ? "grafic\\add\\down2.bmp" : "grafic\\add\\ardn1.bmp");
        }
    }
    return QSqlQueryModel::headerData(section, orientation, role);
}

// Without the flag for user checking, a click on the box does not change it. The mark is set
// through cmdMark, which writes the database first.
Qt::ItemFlags SprGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// --- the window ---------------------------------------------------------------------------

SprGridDialog::SprGridDialog(form_spr_grid& form, shell::Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      form_(form),
      session_(session) {
    setObjectName(QStringLiteral("form_spr_grid"));
    setModal(true);
    setWindowIcon(picture("grafic\\book.ico"));
    setMinimumSize(kDesignWidth, kDesignHeight);
    resize(kDesignWidth, kDesignHeight);

    model_ = new SprGridModel(form_, session_, this);
    grdSpr_ = new QTableView(this);
    grdSpr_->setObjectName(QStringLiteral("grdSpr"));
    grdSpr_->setModel(model_);
    grdSpr_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSpr_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSpr_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSpr_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grdSpr_->verticalHeader()->hide();
    grdSpr_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdSpr_->verticalHeader()->setDefaultSectionSize(17);
    grdSpr_->horizontalHeader()->setSectionsClickable(true);
    grdSpr_->horizontalHeader()->setHighlightSections(false);
    grdSpr_->setWordWrap(false);
    grdSpr_->installEventFilter(this);
    grdSpr_->viewport()->installEventFilter(this);

    edtIm_ = new QPlainTextEdit(this);
    edtIm_->setObjectName(QStringLiteral("edtIm"));
    edtIm_->setReadOnly(true);
    edtIm_->setFocusPolicy(Qt::ClickFocus);

    makeChoiceButtons(this, cmdOk_, cmdCancel_);

    cmdNew_ = stripTool(this, "cmdNew", "grafic\\wizbmps\\wznew.bmp",
                        QStringLiteral(" Добавить новый аналитический код "));
    cmdEdit_ = stripTool(this, "cmdEdit", "grafic\\wizbmps\\wzedit.bmp",
                         QStringLiteral(" Редактировать аналитический код "));
    cmdDelete_ = stripTool(this, "cmdDelete", "grafic\\wizbmps\\wzdelete.bmp",
                           QStringLiteral(" Удалить аналитический код "));
    cmdMark_ = stripTool(this, "cmdMark", "grafic\\login_s.bmp", {});
    cmdFind_ =
        stripTool(this, "cmdFind", "grafic\\wizbmps\\wzlocate.bmp", QStringLiteral(" Поиск "));
    optFiltr_ = stripToggle(this, "optFiltr", "grafic\\wizbmps\\filter.bmp", {});
    optFiltr_->setToolTip(QStringLiteral(" Фильтр "));
    optView_ = stripToggle(this, "optView", "grafic\\wizbmps\\wzlocate.bmp", {});
    optItog_ = stripToggle(this, "optItog", "", QStringLiteral("Ит"));
    optRet_urn_ = stripToggle(this, "optRet_urn", "", QStringLiteral("Все"));

    txtFindKod_ = new controls::base_text(session_.oadm, this);
    txtFindKod_->setObjectName(QStringLiteral("txtFindKod"));
    txtFindIm_ = new controls::base_text(session_.oadm, this);
    txtFindIm_->setObjectName(QStringLiteral("txtFindIm"));
    for (auto* box : {txtFindKod_, txtFindIm_}) {
        box->setFocusPolicy(Qt::ClickFocus);
        box->installEventFilter(this);
    }

    // What the form asks of the window.
    form_.rowsChanging = [this] { model_->release(); };
    // The order counts: the rows must be there before one can be made current. The widths are set
    // again each time because clearing the model removes its columns, and the header loses their
    // widths and hidden state with them.
    form_.rowsChanged = [this] {
        model_->reload();
        fitColumns();
        syncToggles();
        syncCurrent();
    };
    form_.currentMoved = [this] { syncCurrent(); };
    form_.editDialog = [this](const SprEditRequest& r) -> std::optional<SprEditResult> {
        // A named editor is opened by whoever set namedEditDialog. If nobody did, nullopt is
        // returned and the form takes it as a cancel.
        if (!r.editForm.isEmpty()) {
            return namedEditDialog ? namedEditDialog(r) : std::nullopt;
        }
        // At the pointer, a little lower.
        EnterString3Args settings = r.settings;
        settings.nLeft = QCursor::pos().x();
        settings.nTop = QCursor::pos().y() + 10;
        form_enter_string3 dialogForm(settings, r.shown);
        EnterString3Dialog dialog(dialogForm, session_.oadm, this);
        execDialog(dialog);
        if (!dialogForm.result()) {
            return std::nullopt;
        }
        // The standard dialog yields just a code and a name. The three other fields stay empty,
        // and the form reads them only after a named editor.
        return SprEditResult{*dialogForm.result(), {}, {}, {}};
    };
    form_.findValueDialog = [this](const FindValueArgs& a,
                                   SprColumn column) -> std::optional<ValueFilter> {
        // Beside the active column, near the window's top.
        FindValueArgs args = a;
        // columnViewportPosition is counted from the inside of the grid, so the grid's place and
        // its frame are added before the point is turned into screen coordinates.
        const QPoint at = mapToGlobal(QPoint(
            grdSpr_->x() + grdSpr_->frameWidth() + grdSpr_->columnViewportPosition(int(column)) + 3,
            4));
        args.lLeft = at.x();
        args.lTop = at.y();
        form_find_value dialogForm(session_.oadm, args);
        FindValueDialog dialog(dialogForm, session_.oadm, this);
        execDialog(dialog);
        return dialogForm.m_str_filtr_for_spr();
    };

    // Called once the callbacks are set and the widgets exist, because a load during Init reaches
    // the model, the toggles and the selection through them. The caption, the mask and the enabled
    // buttons are read from the form after it.
    form_.Init();
    setWindowTitle(form_.caption());
    cmdMark_->setEnabled(form_.EnableDefault());
    cmdMark_->setToolTip(form_.cmdMarkTip());
    optItog_->setEnabled(form_.optItogEnabled());
    optRet_urn_->setEnabled(form_.optRet_urnEnabled());
    controls::setMaskedEntry(*txtFindKod_, controls::qtInputMask(form_.maskkod()));
    // With a mask, the mask itself fixes the length of the entry, so a limit is set just for codes
    // without one.
    if (form_.maskkod().isEmpty()) {
        txtFindKod_->setMaxLength(form_.lenghtkod());
    }

    // Belongs to the selection model made by setModel, so giving the grid another model later
    // would lose this connection. The column is remembered even during a sync, as filter, search
    // and Enter depend on it.
    connect(grdSpr_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    activeColumn_ = SprColumn(current.column());
                }
                // syncCurrent is moving the selection to where the form already stands. Reporting
                // it back would be needless, and while the selection is being cleared it would
                // wipe the form's current row.
                if (syncing_) {
                    return;
                }
                form_.setCurrent(current.isValid() ? model_->ridAt(current.row()) : std::nullopt);
                edtIm_->setPlainText(form_.edtIm());
            });
    connect(grdSpr_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        form_.orderBy(SprColumn(section));
        afterOperation();
    });
    connect(cmdOk_, &QPushButton::clicked, this, &SprGridDialog::choose);
    connect(cmdCancel_, &QPushButton::clicked, this, &SprGridDialog::reject);
    connect(cmdNew_, &QToolButton::clicked, this, [this] { menuCall(calls::cmdNew, {}); });
    connect(cmdEdit_, &QToolButton::clicked, this, [this] { menuCall(calls::cmdEdit, {}); });
    connect(cmdDelete_, &QToolButton::clicked, this, [this] { menuCall(calls::cmdDelete, {}); });
    connect(cmdMark_, &QToolButton::clicked, this, [this] { menuCall(calls::cmdMark, {}); });
    connect(cmdFind_, &QToolButton::clicked, this, [this] { menuCall(calls::cmdFind, {}); });
    connectStripToggles(
        this, form_, optFiltr_, optView_, optItog_, optRet_urn_, [this] { return activeColumn_; },
        [this] { afterOperation(); }, [this] { layOut(); });
    // textEdited comes from the user's typing and not from setText, so text put in by the program
    // starts no search.
    connect(txtFindKod_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.findWhileTyping(SprColumn::Code, text); });
    connect(txtFindIm_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.findWhileTyping(SprColumn::Name, text); });

    // A widened code column widens the window, so that the name keeps its width.
    resize(kDesignWidth + widened(), kDesignHeight);
    setTabOrder(grdSpr_, cmdOk_);
    syncToggles();
    layOut();
    syncCurrent();
    grdSpr_->setFocus();
}

// The callbacks hold this window's pointer, and the form lives on after it. Left in place, the
// next load or edit would call into a destroyed dialog.
SprGridDialog::~SprGridDialog() {
    form_.rowsChanging = nullptr;
    form_.rowsChanged = nullptr;
    form_.currentMoved = nullptr;
    form_.editDialog = nullptr;
    form_.findValueDialog = nullptr;
}

// cmdOk has to come first: accept leads to done, which releases the rows and calls the form's
// Destroy, and the current row could not be read after that.
void SprGridDialog::choose() {
    form_.cmdOk();
    accept();
}

// The tool buttons and outside callers share this entry, so both get the same refresh afterwards.
// False means that the call is not known here. cmdOk returns early because the window is closing
// and there is nothing to refresh.
bool SprGridDialog::menuCall(const QString& call, const QVariantList&) {
    if (call == calls::cmdOk) {
        choose();
        return true;
    }
    if (call == calls::cmdNew) {
        form_.cmdNew();
    } else if (call == calls::cmdEdit) {
        form_.cmdEdit();
    } else if (call == calls::deleteallan) {
        form_.deleteallan();
    } else if (!runStripCall(form_, call, activeColumn_)) {
        return false;
    }
    afterOperation();
    return true;
}

void SprGridDialog::afterOperation() {
    syncToggles();
    syncCurrent();
    grdSpr_->setFocus();
}

void SprGridDialog::syncToggles() {
    syncStripToggles(form_, optFiltr_, optItog_, optRet_urn_, optView_);
}

// Carries the form's current row into the grid, never the other way. The full name is set here in
// both branches, because the handler of the selection returns before doing so while syncing_ is
// set.
void SprGridDialog::syncCurrent() {
    syncing_ = true;
    const auto rid = form_.current();
    const int position = rid ? form_.positionOf(*rid) : -1;
    // The row may lie beyond those fetched so far, and an index made for it would be invalid, so
    // the model is first made to reach it.
    if (position >= 0 && model_->fetchTo(position)) {
        const QModelIndex idx = model_->index(position, int(activeColumn_));
        grdSpr_->selectionModel()->setCurrentIndex(
            idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grdSpr_->scrollTo(idx);
    } else {
        // No current row, or one that the list does not show: the selection is taken off rather
        // than left on a row the form does not mean.
        grdSpr_->selectionModel()->clearCurrentIndex();
        grdSpr_->clearSelection();
    }
    edtIm_->setPlainText(form_.edtIm());
    syncing_ = false;
}

int SprGridDialog::codeWidth() const {
    const auto& p = form_.params();
    const int asked = p.lColumnWidth1 > 0 ? p.lColumnWidth1 : kCodeWidth;
    // The widths were chosen for a smaller font than ours: a column too narrow for the codes
    // of its book (the mask's length, or the code length up to twelve) is widened to them.
    const int places =
        form_.maskkod().isEmpty() ? std::min(form_.lenghtkod(), 12) : int(form_.maskkod().size());
    // Measured with the grid's own font. If a digit is 8 pixels wide, a mask of 20 places needs 20
    // * 8 + 12 = 172, which beats the default of 105. A code length of 50 without a mask counts as
    // 12 places and needs 108.
    const int fitted =
        grdSpr_->fontMetrics().horizontalAdvance(QString(places, QLatin1Char('0'))) + 12;
    return std::max(asked, fitted);
}

int SprGridDialog::widened() const {
    const auto& p = form_.params();
    // The part of the code column beyond the width asked for, 172 - 105 = 67 in the case of a
    // 20-place mask. It is never negative, since codeWidth starts from the same asked width and
    // can just grow.
    return codeWidth() - (p.lColumnWidth1 > 0 ? p.lColumnWidth1 : kCodeWidth);
}

void SprGridDialog::fitColumns() {
    const auto& p = form_.params();
    // The widening is taken out first, so that the name column is reckoned as if the code column
    // had its asked width. With the default widths, a window of 552 leaves 402 for the name, and
    // one widened by 67 leaves 402 as well.
    const int w = width() - widened();
    grdSpr_->setColumnWidth(0, kFlagWidth);
    grdSpr_->setColumnWidth(1, codeWidth());
    // A given lColumnWidth2 holds at the design width of 552, and any further width of the window
    // goes to the name: at 652 it is 100 pixels wider.
    grdSpr_->setColumnWidth(2,
                            p.lColumnWidth1 > 0 ? w - (kDesignWidth - p.lColumnWidth2) : w - 150);
    grdSpr_->setColumnHidden(3, true);
    grdSpr_->setColumnHidden(4, true);
}

void SprGridDialog::layOut() {
    const int w = width();
    const int h = height();
    // The tool buttons to the left of the strip above the grid, the toggles at its right.
    int x = 2;
    for (QToolButton* b : {cmdNew_, cmdEdit_, cmdDelete_, cmdMark_, cmdFind_}) {
        b->setGeometry(x, 2, 26, 26);
        x += 28;
    }
    // Four toggles at a step of 30 end near the right edge: at a width of 552 they start at 430,
    // 460, 490 and 520.
    x = w - 2 - 4 * 30;
    for (QToolButton* b : {optFiltr_, optView_, optItog_, optRet_urn_}) {
        b->setGeometry(x, 2, 28, 26);
        x += 30;
    }
    const bool shown = form_.optView();
    // The grid gives up 50 pixels when the full name is shown. At a height of 456 it ends at 408
    // without the text; with it, the grid ends at 358 and the text fills 360 to 408. The bottom
    // row starts at 418 either way.
    grdSpr_->setGeometry(0, kToolStrip, w, h - kToolStrip - (shown ? 98 : 48));
    edtIm_->setGeometry(0, h - 96, w, 48);
    edtIm_->setVisible(shown);
    const int code = codeWidth();
    const int bottom = h - 38;
    txtFindKod_->setGeometry(kFlagWidth + 2, bottom + 2, code, 24);
    // Adding the widening back cancels the growth of the code box, so the name box keeps 209
    // pixels at the default width and simply moves right. 120 is the least it can shrink to.
    txtFindIm_->setGeometry(35 + code, bottom + 2, std::max(314 - code + widened(), 120), 24);
    cmdOk_->setGeometry(w - 190, bottom, 90, 28);
    cmdCancel_->setGeometry(w - 96, bottom, 90, 28);
    fitColumns();
}

void SprGridDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

void SprGridDialog::showEvent(QShowEvent* event) {
    // Placed on the first showing only, so that a window hidden and shown again stays where the
    // user moved it.
    if (!placed_) {
        placed_ = true;
        placeReferenceWindow(this, {form_.params().lLeft, form_.params().lTop});
    }
    QDialog::showEvent(event);
}

bool SprGridDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdSpr_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // In the flag column Enter chooses nothing. The key is still taken there, so that
            // neither the grid nor the dialog acts on it.
            if (activeColumn_ != SprColumn::Flag && form_.enterChooses()) {
                choose();
            }
            return true;
        }
    }
    if (stripGridMouse(*grdSpr_, watched, event, *this, this, QStringLiteral("menu_for_statan"),
                       [this] { choose(); })) {
        return true;
    }
    if ((watched == txtFindKod_ || watched == txtFindIm_) && event->type() == QEvent::KeyPress) {
        // Enter in a search box chooses the row it found, as Enter in the grid does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && form_.enterChooses()) {
            choose();
            return true;
        }
    }
    if ((watched == txtFindKod_ || watched == txtFindIm_) && event->type() == QEvent::FocusIn) {
        // Entered, the box offers its text to be typed over; after the click has placed the
        // caret.
        auto* box = static_cast<QLineEdit*>(watched);
        // The box is given as the timer's context, so the call is dropped if the box is destroyed
        // before it runs.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Accepting and rejecting both end here, so the rows are released and the form is told to clean up
// whichever way the window closes.
void SprGridDialog::done(int r) {
    // The cursor is let go before the form drops it.
    model_->release();
    form_.Destroy();
    QDialog::done(r);
}

}  // namespace vorn::grids
