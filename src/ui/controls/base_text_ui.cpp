#include "ui/controls/base_text_ui.h"

#include "shell/schema/schema.h"
#include "ui/controls/control_palette_ui.h"
#include "ui/controls/text_mask.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace vorn::controls {

QString pastedTooShort(qsizetype pasted, qsizetype room) {
    return QStringLiteral("Вставлено %1 из %2 знаков: поле вмещает не больше.")
        .arg(std::max<qsizetype>(room, 0))
        .arg(pasted);
}

namespace {

// Takes the press delivered to the widget it watches, then goes; a press that never comes
// leaves it no longer than the leaving's own turn of the event loop.
class PressSwallower : public QObject {
public:
    explicit PressSwallower(QWidget& taker) : QObject(&taker), taker_(taker) {
        taker.installEventFilter(this);
        QTimer::singleShot(0, this, [this] { done(); });
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonDblClick) {
            return false;
        }
        done();
        return true;
    }

private:
    void done() {
        taker_.removeEventFilter(this);
        deleteLater();
    }

    QWidget& taker_;
};

}  // namespace

QWidget* pressTakingFocus(const QWidget& box) {
    QWidget* taker = QApplication::focusWidget();
    return QGuiApplication::mouseButtons() != Qt::NoButton && taker && taker != &box ? taker
                                                                                     : nullptr;
}

void keepFocusAfterRefusal(QWidget& box, QWidget* pressTaker) {
    if (pressTaker) {
        new PressSwallower(*pressTaker);
    }
    QTimer::singleShot(0, &box, [&box] { box.setFocus(Qt::OtherFocusReason); });
}

base_text::base_text(shell::ParameterReader& parameters, QWidget* parent)
    : QLineEdit(parent), colours_(FocusColours::read(parameters)) {
    paintFocusColours(*this, colours_, false);
}

bool base_text::Valid(bool) {
    return true;
}

bool base_text::takeFocused(const QWidget& window) {
    auto* box = qobject_cast<base_text*>(window.focusWidget());
    if (!box || box->checking_) {
        return true;
    }
    box->checking_ = true;
    const bool ok = box->Valid(false);
    box->checking_ = false;
    return ok;
}

void base_text::RightClick(int top, int left) {
    emit lookupRequested(top, left);
}

void base_text::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    paintFocusColours(*this, colours_, true);
    if (!holding_) {
        gotfocus_value_ = text();
    }
    holding_ = false;
}

void base_text::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A field that its check refuses keeps the focus; a popup or another window taking the
    // focus for a moment is no leaving.
    const bool leaving = event->reason() == Qt::TabFocusReason ||
                         event->reason() == Qt::BacktabFocusReason ||
                         event->reason() == Qt::MouseFocusReason;
    if (leaving && !checking_) {
        QWidget* taker = pressTakingFocus(*this);
        checking_ = true;
        const bool ok = Valid(false);
        checking_ = false;
        if (!ok) {
            // Back into the field as if it had never left: the value of the first focus
            // stays the one to compare with, and the click that left it does nothing.
            holding_ = true;
            keepFocusAfterRefusal(*this, taker);
            return;
        }
    }
    paintFocusColours(*this, colours_, false);
    gotfocus_value_.clear();
}

void base_text::keyPressEvent(QKeyEvent* event) {
    if (isLookupKey(*event)) {
        RightClick(10, 10);
        event->accept();
        return;
    }
    // A paste longer than the box takes goes in as far as it fits, and the box says what was
    // left out: the toolkit would cut it without a word.
    if (event->matches(QKeySequence::Paste) && inputMask().isEmpty() && !isReadOnly()) {
        const QString pasted = QGuiApplication::clipboard()->text();
        const qsizetype room = maxLength() - (text().size() - selectedText().size());
        if (pasted.size() > room) {
            insert(pasted.left(std::max<qsizetype>(room, 0)));
            QApplication::beep();
            QToolTip::showText(mapToGlobal(QPoint(0, height())),
                               pastedTooShort(pasted.size(), room), this);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void base_text::contextMenuEvent(QContextMenuEvent* event) {
    // The right button opens the field's lookup, not the editing menu of the toolkit.
    RightClick(event->pos().y(), event->pos().x());
    event->accept();
}

namespace {

class FirstFreePlace : public QObject {
public:
    static inline const QString kName = QStringLiteral("vorn_first_free_place");

    explicit FirstFreePlace(QLineEdit& box) : QObject(&box), box_(box) { setObjectName(kName); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::MouseButtonRelease:
                // After the press has put the cursor where the pointer was; a drag that
                // selected something keeps its selection.
                QTimer::singleShot(0, this, [this] { moveBack(); });
                break;
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                const QString typed = key->text();
                const bool typing = !typed.isEmpty() && typed[0].isPrint() &&
                                    !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
                if (typing || key->matches(QKeySequence::Paste)) {
                    moveBack();
                }
                break;
            }
            default:
                break;
        }
        return false;
    }

private:
    void moveBack() {
        if (box_.hasSelectedText()) {
            return;
        }
        const int free = firstFreePlace(box_.inputMask(), box_.displayText());
        if (free >= 0 && box_.cursorPosition() > free) {
            box_.setCursorPosition(free);
        }
    }

    QLineEdit& box_;
};

}  // namespace

void typeFromFirstFree(QLineEdit& box) {
    if (box.findChild<QObject*>(FirstFreePlace::kName, Qt::FindDirectChildrenOnly)) {
        return;
    }
    box.installEventFilter(new FirstFreePlace(box));
}

void setMaskedEntry(QLineEdit& box, const QString& toolkitMask) {
    box.setInputMask(toolkitMask);
    typeFromFirstFree(box);
}

namespace {

// Refuses a paste the box would not take whole: one longer than its room, or, for a box of
// digits, one with anything but digits, which the toolkit's validator drops without a word.
class WholePastes : public QObject {
public:
    enum Check { Length = 1, Digits = 2 };

    WholePastes(QObject* parent, int checks) : QObject(parent), checks_(checks) {}

    // A box checks its pastes through one filter, whichever of the calls below asked first.
    static void install(QLineEdit& box, int checks) {
        for (QObject* child : box.children()) {
            if (auto* held = dynamic_cast<WholePastes*>(child)) {
                held->checks_ |= checks;
                return;
            }
        }
        box.installEventFilter(new WholePastes(&box, checks));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || !box->inputMask().isEmpty()) {
            return QObject::eventFilter(watched, event);
        }
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                    if (const QString why = refusal(*box, QClipboard::Clipboard); !why.isEmpty()) {
                        refuse(*box, why);
                        return true;
                    }
                }
                break;
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                    QGuiApplication::clipboard()->supportsSelection()) {
                    if (const QString why = refusal(*box, QClipboard::Selection); !why.isEmpty()) {
                        refuse(*box, why);
                        return true;
                    }
                }
                break;
            case QEvent::ContextMenu: {
                QMenu* menu = box->createStandardContextMenu();
                if (QAction* paste = pasteAction(*menu);
                    paste && !refusal(*box, QClipboard::Clipboard).isEmpty()) {
                    paste->setEnabled(false);
                }
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The toolkit's menu names the paste by the text that ends in its keys.
    static QAction* pasteAction(const QMenu& menu) {
        const QString keys = QLatin1Char('\t') +
                             QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* a : menu.actions()) {
            if (a->objectName() == u"edit-paste" || a->text().endsWith(keys)) {
                return a;
            }
        }
        return nullptr;
    }
    static qsizetype room(const QLineEdit& box) {
        return box.maxLength() - (box.text().size() - box.selectedText().size());
    }
    // Why the paste is not taken; empty when it is.
    QString refusal(const QLineEdit& box, QClipboard::Mode mode) const {
        const QString pasted = QGuiApplication::clipboard()->text(mode);
        if ((checks_ & Digits) && !std::all_of(pasted.begin(), pasted.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            })) {
            return pasteNotDigits(pasted);
        }
        if ((checks_ & Length) && pasted.size() > room(box)) {
            return pasteRefused(pasted.size(), room(box));
        }
        return {};
    }
    static void refuse(QLineEdit& box, const QString& why) {
        QApplication::beep();
        QToolTip::showText(box.mapToGlobal(QPoint(0, box.height())), why, &box);
    }

    int checks_;
};

}  // namespace

void refuseLongPastes(QLineEdit& box) {
    WholePastes::install(box, WholePastes::Length);
}

void refuseNonDigitPastes(QLineEdit& box) {
    WholePastes::install(box, WholePastes::Digits);
}

void takeDigits(QLineEdit& box, int places) {
    box.setInputMask({});
    box.setMaxLength(places);
    box.setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(places)), &box));
    WholePastes::install(box, WholePastes::Length | WholePastes::Digits);
}

QString pasteNotDigits(const QString& pasted) {
    // A long paste is named by its start: the words are shown beside the box.
    constexpr qsizetype kShown = 40;
    const QString text = pasted.trimmed();
    return QStringLiteral("Текст «%1» не вставлен: поле принимает только цифры.")
        .arg(text.size() > kShown ? text.left(kShown) + QChar(0x2026) : text);
}

QString pasteRefused(qsizetype pasted, qsizetype room) {
    return QStringLiteral("Текст из %1 знаков не вставлен: поле вмещает ещё %2.")
        .arg(pasted)
        .arg(std::max<qsizetype>(room, 0));
}

void fitToColumn(QLineEdit& box, QStringView table, QStringView column) {
    if (const int width = shell::schema::textWidth(table, column); width > 0) {
        box.setMaxLength(width);
        // A paste longer than the room left is refused whole, not kept by its start; the
        // program's own text box takes what fits and says what was left out.
        if (!dynamic_cast<base_text*>(&box)) {
            refuseLongPastes(box);
        }
    }
}

}  // namespace vorn::controls
