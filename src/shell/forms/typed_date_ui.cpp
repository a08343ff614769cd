#include "shell/forms/typed_date_ui.h"

#include "shell/services/date_entry.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace vorn::shell {

DateTypingFilter* DateTypingFilter::attach(QLineEdit* box, QChar separator) {
    return new DateTypingFilter(box, separator);
}

DateTypingFilter::DateTypingFilter(QLineEdit* box, QChar separator)
    : QObject(box), box_(box), separator_(separator) {
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::textEdited, this, [this] {
        if (active_) {
            tidy();
        }
    });
}

void DateTypingFilter::tidy() {
    const DateTyping t = tidyTypedDate(box_->text(), box_->cursorPosition(), separator_);
    if (t.text != box_->text()) {
        box_->setText(t.text);
    }
    box_->setCursorPosition(t.cursor);
    emit typed();
}

bool DateTypingFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_ || !active_ || event->type() != QEvent::KeyPress || box_->isReadOnly()) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool plain =
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!plain || text.size() != 1 || !text[0].isPrint()) {
        return QObject::eventFilter(watched, event);
    }
    const int selectionStart = box_->hasSelectedText() ? box_->selectionStart() : -1;
    const int selectionLength = box_->hasSelectedText() ? int(box_->selectedText().size()) : 0;
    const DateTyping t = typeOverDate({box_->text(), box_->cursorPosition()}, text[0],
                                      selectionStart, selectionLength, separator_);
    if (t.text != box_->text()) {
        box_->setText(t.text);
    }
    box_->setCursorPosition(t.cursor);
    emit typed();
    return true;
}

TypedDateBox::TypedDateBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(10);
    DateTypingFilter::attach(this);
}

void TypedDateBox::setDate(const QDate& date) {
    shown_ = date;
    setText(editingText(date));
}

bool TypedDateBox::commit() {
    if (!onCommit || checking_) {
        return true;
    }
    checking_ = true;
    const bool ok = onCommit(text());
    checking_ = false;
    if (!ok) {
        // Back into the box once the toolkit has finished moving the focus away.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    }
    return ok;
}

bool TypedDateBox::commitChanged() {
    return text() == editingText(shown_) || commit();
}

void TypedDateBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && commitOnReturn && event->modifiers() == Qt::NoModifier) {
        commitChanged();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && escapeReverts && text() != editingText(shown_)) {
        setText(editingText(shown_));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TypedDateBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only the user's leaving counts: a message box or another window taking the focus for a
    // while is no leaving.
    const bool leaving = event->reason() == Qt::TabFocusReason ||
                         event->reason() == Qt::BacktabFocusReason ||
                         event->reason() == Qt::MouseFocusReason;
    if (leaving && commitOnLeave) {
        commitChanged();
    }
}

}  // namespace vorn::shell
