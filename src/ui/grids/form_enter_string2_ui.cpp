/*
 * Contains two modal dialogs: the box for the new code and the list it can be picked from. Enter
 * in the box passes its value to the form, while F1 or a right click has the form open its cursor
 * and runs the list over that model. The list reports only a row number, which lookup turns into a
 * code before it closes the cursor. ask ties form and window together and returns the form's
 * result.
 */
#include "ui/grids/form_enter_string2_ui.h"

#include "ui/controls/base_text_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/grids/dialog_place_ui.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace vorn::grids {

CodeLookupDialog::CodeLookupDialog(CursorModel& rows, int start, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("code_lookup"));
    setModal(true);
    setWindowTitle(form_enter_string2::kLookupCaption);
    // Set before the metrics are taken, so that the column width and the window size below follow
    // this font.
    setFont(QFont(QStringLiteral("Verdana"), 8));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    list = new QTreeView(this);
    list->setObjectName(QStringLiteral("list"));
    // The view does not take ownership of the model; it belongs to the form.
    list->setModel(&rows);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setContextMenuPolicy(Qt::NoContextMenu);
    rows.setHeadings({QStringLiteral("Код"), QStringLiteral("Наименование")});
    const QFontMetrics m(font());
    list->setColumnWidth(1, 80 * m.averageCharWidth());
    list->header()->setStretchLastSection(true);
    // Two filters are needed: mouse events arrive at the viewport, key presses at the view itself.
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    column->addWidget(list);
    resize(110 * m.averageCharWidth(), 30 * m.height());
    const QModelIndex first = rows.index(std::max(start, 0), 0);
    list->setCurrentIndex(first);
    list->scrollTo(first, QAbstractItemView::PositionAtTop);
    list->setFocus();
}

// Without a current row nothing is accepted and the list stays open. The row is stored before
// accept() so that it can be read once exec returns.
void CodeLookupDialog::choose() {
    if (list->currentIndex().isValid()) {
        chosen_ = list->currentIndex().row();
        accept();
    }
}

bool CodeLookupDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const QModelIndex at =
            list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The row under the pointer becomes current first; a right click on the empty space below
        // the rows chooses the row that was current already.
        if (at.isValid()) {
            list->setCurrentIndex(at);
        }
        choose();
        return true;
    }
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The modifiers must be Ctrl alone, so Ctrl+Shift+W does not choose.
        const bool ctrlW =
            key == Qt::Key_W && static_cast<QKeyEvent*>(event)->modifiers() == Qt::ControlModifier;
        if (key == Qt::Key_Return || key == Qt::Key_Enter || ctrlW) {
            choose();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CodeLookupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // At the top of the main window, across its middle.
    const QRect area = controls::mainArea(this);
    // In an area 1200 wide, a list 800 wide starts 200 from the left; one wider than the area
    // starts at its left edge.
    move(area.left() + std::max(0, (area.width() - frameGeometry().width()) / 2), area.top());
}

EnterString2Dialog::EnterString2Dialog(form_enter_string2& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      form_(form) {
    setObjectName(QStringLiteral("form_enter_string2"));
    setModal(true);
    setWindowTitle(form_.caption());
    auto* column = new QVBoxLayout(this);
    txtKodReplace = new QLineEdit(this);
    txtKodReplace->setObjectName(QStringLiteral("txtKodReplace"));
    // The mask precedes the text, so that the starting value is laid into the mask's places.
    controls::setMaskedEntry(*txtKodReplace,
                             form_enter_string2::toolkitMask(form_.replaced().mask));
    if (!form_.initialText().isEmpty()) {
        txtKodReplace->setText(form_.initialText());
    }
    txtKodReplace->setMinimumWidth(360);
    txtKodReplace->installEventFilter(this);
    // With the box's own menu off, the right button is left to the lookup that eventFilter opens.
    txtKodReplace->setContextMenuPolicy(Qt::NoContextMenu);
    column->addWidget(txtKodReplace);
    // QLineEdit emits this only for input its mask accepts; the 0 and x places may stay empty, so
    // a partly typed code can be confirmed.
    connect(txtKodReplace, &QLineEdit::returnPressed, this, [this] {
        form_.confirm(boxValue());
        accept();
    });
    txtKodReplace->setFocus();
}

// With the mask "999" and 12 typed this gives "12 ", where text() would give "12".
QString EnterString2Dialog::boxValue() const {
    // With a mask, the blanks of the places not typed stay in the value.
    return txtKodReplace->inputMask().isEmpty() ? txtKodReplace->text()
                                                : txtKodReplace->displayText();
}

void EnterString2Dialog::lookup() {
    // Nothing comes back for an empty box, a column without a lookup or a cursor that could not be
    // created; the box then stays as it is.
    const std::optional<int> start = form_.openLookup(boxValue());
    if (!start || !form_.lookupRows()) {
        return;
    }
    CodeLookupDialog list(*form_.lookupRows(), *start, this);
    list.exec();
    if (list.chosen() >= 0) {
        txtKodReplace->setText(form_.lookupCode(list.chosen()));
    }
    // Runs after a choice and after Esc alike, and only once lookupCode has read the row.
    form_.closeLookup();
    txtKodReplace->setFocus();
}

// Returning true keeps the handled key or click from reaching the box itself.
bool EnterString2Dialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtKodReplace) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            lookup();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            lookup();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EnterString2Dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placeInMainWindow(this, form_.left(), form_.top());
}

EnterString2Result EnterString2Dialog::ask(db::Database& db, const shell::PublicVars& pub,
                                           const XValue& left, const XValue& top,
                                           const QString& column, const XValue& caption,
                                           const XValue& initial, const EnterString2Result& start,
                                           QWidget* parent) {
    // The form is declared before the dialog and so outlives it. After Esc its result still equals
    // start, since only confirm changes it.
    form_enter_string2 form(db, pub, left, top, column, caption, initial, start);
    EnterString2Dialog dialog(form, parent);
    dialog.exec();
    return form.result;
}

}  // namespace vorn::grids
