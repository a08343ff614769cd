/*
 * Shows the choice held by a form_consolidate and turns buttons, double clicks and keys into calls
 * on it. The form owns the rows and the two current rows; the trees are a copy, filled afresh
 * after each move, and a change of the current item goes back to the form by its index. Leaving
 * through ok() writes the marks, leaving by the close box does not, and the form's kind decides
 * which ways out exist. ConsolidationDialogs makes a form for one run and hands the window to the
 * caller's exec function.
 */
#include "settings/form_consolidate_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn::settings {

namespace {

// A width of 0 hides the column but keeps its place, so column c of the tree still shows
// columns[c] of a row.
QTreeWidget* list(QWidget* parent, const char* name, const std::vector<int>& widths) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setColumnCount(int(widths.size()));
    l->setHeaderHidden(true);
    l->setRootIsDecorated(false);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        l->setColumnWidth(int(c), widths[c]);
        l->setColumnHidden(int(c), widths[c] == 0);
    }
    return l;
}

}  // namespace

// The form is held by reference and must outlive the window. The kind settles the title bar here:
// the organisations' window gets a maximize button, the other two a close box.
ConsolidateDialog::ConsolidateDialog(form_consolidate& form, int left, int top, QWidget* parent)
    : QDialog(parent, form.kind() == form_consolidate::Kind::Org
                          ? shell::kNoWindowButtons | Qt::WindowMaximizeButtonHint
                          : Qt::Dialog | Qt::WindowCloseButtonHint),
      form_(form),
      left_(left),
      top_(top) {
    setObjectName(
        form.kind() == form_consolidate::Kind::Org    ? QStringLiteral("form_consolidate_org")
        : form.kind() == form_consolidate::Kind::Vidb ? QStringLiteral("form_consolidate_vidb")
                                                      : QStringLiteral("form_consolidate_any"));
    setWindowTitle(form_.caption());
    auto* grid = new QGridLayout(this);
    lstAvailable_ = list(this, "lstAvailable", form_.columnWidths());
    lstSelected_ = list(this, "lstSelected", form_.columnWidths());
    grid->addWidget(new QLabel(form_.lblAvailable(), this), 0, 0);
    grid->addWidget(new QLabel(form_.lblSelected(), this), 0, 2);
    grid->addWidget(lstAvailable_, 1, 0);
    grid->addWidget(lstSelected_, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    // Each button is paired with the form method it calls, so one loop wires all four through
    // run().
    const std::tuple<const char*, QStyle::StandardPixmap, void (form_consolidate::*)()> buttons[] =
        {
            {"cmdAdd", QStyle::SP_ArrowRight, &form_consolidate::cmdAdd},
            {"cmdAddAll", QStyle::SP_MediaSeekForward, &form_consolidate::cmdAddAll},
            {"cmdRemove", QStyle::SP_ArrowLeft, &form_consolidate::cmdRemove},
            {"cmdRemoveAll", QStyle::SP_MediaSeekBackward, &form_consolidate::cmdRemoveAll},
        };
    for (const auto& [name, icon, action] : buttons) {
        auto* b = shell::iconButton(this, name, icon, QString());
        // A button that took no focus leaves it on the list, so the list's current row and
        // selection stay visible while rows are moved.
        b->setFocusPolicy(Qt::NoFocus);
        moves->addWidget(b);
        // The method pointer is captured by value because the array is gone once the constructor
        // returns.
        connect(b, &QToolButton::clicked, this, [this, action] { run(action); });
    }
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    auto* cmdOk = shell::button(this, "cmdOk", QStringLiteral("ОК"));
    grid->addWidget(cmdOk, 2, 2, Qt::AlignRight);
    connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    for (auto* l : {lstAvailable_, lstSelected_}) {
        l->installEventFilter(this);
        connect(l, &QTreeWidget::itemDoubleClicked, this, [this, l] {
            run(l == lstAvailable_ ? &form_consolidate::cmdAdd : &form_consolidate::cmdRemove);
        });
        // Keeps the form's current row in step with the tree, since the moves take their row from
        // the form and not from the widget. With no current item the index is -1, the form's value
        // for none.
        connect(l, &QTreeWidget::currentItemChanged, this, [this, l] {
            const int row = l->indexOfTopLevelItem(l->currentItem());
            (l == lstAvailable_ ? form_.currentAvailable : form_.currentSelected) = row;
        });
    }
    // Comes after the connections and the event filter, so the first filling follows the same path
    // as the later ones.
    showLists();
    // The organisations' window can grow from its opening size; the other two stay at 760 by 420.
    if (form_.kind() == form_consolidate::Kind::Org) {
        setMinimumSize(793, 456);
        resize(793, 456);
    } else {
        resize(760, 420);
        setFixedSize(size());
    }
}

// The base class runs first and places the window; the move below then replaces that position. A
// top of 0 keeps the base position even when a left was given.
void ConsolidateDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (top_ == 0 || form_.kind() == form_consolidate::Kind::Org) {
        return;  // centred
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Negative coordinates become 0, and a coordinate of 0 is not corrected any further.
    int left = std::max(left_, 0);
    int top = std::max(top_, 0);
    // Pulls a window that would cross the right edge back inside, 7 pixels from it. On a screen
    // 1920 wide, a left of 1300 with a width of 760 ends at 2060, so left becomes 1920 - 760 - 7 =
    // 1153.
    if (left != 0 && left + width() > screen.width()) {
        left = screen.width() - width() - 7;
    }
    // The same for the bottom edge with 26 pixels left free: on a screen 1080 high, a top of 700
    // with a height of 420 gives 1080 - 420 - 26 = 634.
    if (top != 0 && top + height() > screen.height()) {
        top = screen.height() - height() - 26;
    }
    move(left, top);
}

// Rebuilds both trees from the form, then restores the current row and the focus the form asks
// for. Tree index and form index are the same number, so the rows must be added in the form's
// order and the trees left unsorted.
void ConsolidateDialog::showLists() {
    for (auto* l : {lstAvailable_, lstSelected_}) {
        // Without the blocker, clearing the tree would report a changed current item and overwrite
        // the form's current row before it is read below.
        QSignalBlocker quiet(l);
        l->clear();
        const auto& rows = l == lstAvailable_ ? form_.lstAvailable() : form_.lstSelected();
        for (const auto& r : rows) {
            auto* item = new QTreeWidgetItem(l);
            for (int c = 0; c < r.columns.size(); ++c) {
                item->setText(c, r.columns[c]);
            }
        }
    }
    auto* focus = form_.focusOnAvailable() ? lstAvailable_ : lstSelected_;
    const int row = focus == lstAvailable_ ? form_.currentAvailable : form_.currentSelected;
    auto* other = focus == lstAvailable_ ? lstSelected_ : lstAvailable_;
    // One list at a time shows a selection, the one that has the focus.
    other->clearSelection();
    // The form's row may be -1, and then no item is made current here.
    if (row >= 0 && row < focus->topLevelItemCount()) {
        QSignalBlocker quiet(focus);
        focus->setCurrentItem(focus->topLevelItem(row));
    }
    // When this brings the focus to a list without a current row, the FocusIn branch of
    // eventFilter picks its first row.
    focus->setFocus();
}

// The form changes first and the trees follow; action works on the current rows that the
// currentItemChanged handler has stored.
void ConsolidateDialog::run(void (form_consolidate::*action)()) {
    (form_.*action)();
    showLists();
}

void ConsolidateDialog::ok() {
    form_.cmdOk();
    accept();
}

void ConsolidateDialog::reject() {
    // Esc writes the marks in two of the dialogs and does nothing in the organisations'.
    if (form_.kind() != form_consolidate::Kind::Org) {
        // Goes through ok() and not the base reject(), so the dialog ends as Accepted.
        ok();
    }
}

void ConsolidateDialog::closeEvent(QCloseEvent* event) {
    // The title bar's close box writes nothing; the organisations' dialog has none.
    if (form_.kind() == form_consolidate::Kind::Org && result() != QDialog::Accepted) {
        event->ignore();
        return;
    }
    // The base closeEvent is not called, because it would end in the overridden reject(). A window
    // already hidden needs no done().
    if (isVisible() && result() != QDialog::Accepted) {
        done(QDialog::Rejected);  // not reject(): that is Esc, which writes
    }
    event->accept();
}

// Watches both trees for two things: the arrival of the focus and Ctrl+W, the keyboard's way to
// move the current row to the other list.
bool ConsolidateDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* l = qobject_cast<QTreeWidget*>(watched);
    if (l && (l == lstAvailable_ || l == lstSelected_)) {
        if (event->type() == QEvent::FocusIn) {
            int& current = l == lstAvailable_ ? form_.currentAvailable : form_.currentSelected;
            // A list that gains the focus with rows but no current one gets row 0, so that the
            // next move has a row to take. The form's value is set here directly and does not
            // depend on the tree's signal.
            if (current < 0 && l->topLevelItemCount() > 0) {
                current = 0;
                l->setCurrentItem(l->topLevelItem(0));
            }
            (l == lstAvailable_ ? lstSelected_ : lstAvailable_)->clearSelection();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The modifiers are compared as a whole, so Ctrl+Shift+W does not match. Returning
            // true keeps the key from the tree.
            if (key->key() == Qt::Key_W && key->modifiers() == Qt::ControlModifier) {
                run(l == lstAvailable_ ? &form_consolidate::cmdAdd : &form_consolidate::cmdRemove);
                return true;
            }
        }
    }
    // FocusIn also continues to here, so the tree still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

// The dialog lives on the stack, so execDialog_ has to return after the dialog has ended, not
// before. Its result is not needed: the window has already written the marks or left them.
void ConsolidationDialogs::run(form_consolidate& form, int left, int top) {
    ConsolidateDialog dialog(form, left, top, &parent_);
    execDialog_(dialog);
}

void ConsolidationDialogs::consolidateAny(int left, int top, const QString& table,
                                          const QString& codeField, const QString& nameField,
                                          const controls::BookCondition& where) {
    // The form is a local that outlives the dialog, since run() returns first.
    auto form = form_consolidate::any(session_, table, codeField, nameField, where);
    run(form, left, top);
}

void ConsolidationDialogs::consolidateVidb(int left, int top) {
    auto form = form_consolidate::vidb(session_);
    run(form, left, top);
}

void ConsolidationDialogs::consolidateOrg() {
    auto form = form_consolidate::org(session_);
    // The position is not used for this kind; showEvent leaves the window where the base class put
    // it.
    run(form, 0, 0);
}

}  // namespace vorn::settings
