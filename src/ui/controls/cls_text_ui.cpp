#include "ui/controls/cls_text_ui.h"

#include "ui/controls/control_palette_ui.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QResizeEvent>

namespace vorn::controls {

namespace {

constexpr int kCaptionWidth = 78;
constexpr int kButtonWidth = 20;
constexpr int kHeight = 21;

}  // namespace

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

bool CodeBox::Valid(bool) {
    // The check shows its status in the name label and never keeps the focus here: the host
    // reads the status before it saves.
    if (check) {
        check();
    }
    return true;
}

void CodeBox::RightClick(int top, int left) {
    if (lookup) {
        lookup(std::pair{top, left});
    } else {
        base_text::RightClick(top, left);
    }
}

void setFoxMask(QLineEdit& box, const QString& mask) {
    if (mask.isEmpty()) {
        box.setInputMask({});
        return;
    }
    QString qt;
    for (QChar c : mask) {
        if (c == QLatin1Char('9')) {
            qt += QLatin1Char('0');
        } else if (c == QLatin1Char('X')) {
            qt += QLatin1Char('x');
        } else {
            qt += QLatin1Char('\\');
            qt += c;
        }
    }
    setMaskedEntry(box, qt);
}

cls_text::cls_text(shell::ParameterReader& parameters, CodeLookup& lookup, QWidget* parent)
    : QWidget(parent), lookup_(lookup) {
    Label1 = new ClickLabel(QStringLiteral("Label"), this);
    Base_text1 = new CodeBox(parameters, this);
    Shape3 = new QFrame(this);
    Shape3->setFrameShape(QFrame::Box);
    Base_button1 = new base_button(parameters, this);
    Base_button1->setFocusPolicy(Qt::NoFocus);  // no part in the Tab order
    Label2 = new ClickLabel(this);
    Label2->setWordWrap(true);
    Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        standardOpening(offsets);
    };
    connect(Base_button1, &QToolButton::clicked, this, [this] {
        if (Base_text1->lookup) {
            Base_text1->lookup(std::nullopt);
        }
    });
    place(100, false);
}

bool cls_text::standardOpening(std::optional<std::pair<int, int>> offsets) {
    auto chosen = ask(*this, Base_text1->text().trimmed(), *Base_text1, offsets);
    if (!chosen) {
        return false;
    }
    Base_text1->setText(*chosen);
    Base_text1->setFocus(Qt::OtherFocusReason);
    return true;
}

std::optional<QString> cls_text::ask(const CodeBook& book, const QString& code, QWidget& box,
                                     std::optional<std::pair<int, int>> offsets, bool pointer) {
    LookupRequest request{book, code};
    QPoint at;
    if (offsets) {
        at = QPoint(offsets->second, offsets->first);
    } else if (pointer) {
        // The offset of the pointer over whatever control it is above (the button, when the
        // button was clicked).
        const QPoint global = QCursor::pos();
        QWidget* under = QApplication::widgetAt(global);
        at = (under ? under : &box)->mapFromGlobal(global);
    }
    at += box.mapTo(box.window(), QPoint(0, 0));
    request.top = at.y();
    request.left = at.x();
    if (prepareRequest) {
        prepareRequest(request);
    }
    auto chosen = lookup_.choose(request);
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

void cls_text::show(const CheckShown& shown) {
    Label2->setText(shown.text);
    if (shown.colour) {
        QPalette p = Label2->palette();
        p.setColor(QPalette::WindowText, toColor(*shown.colour));
        Label2->setPalette(p);
    }
}

void cls_text::place(int boxWidth, bool textOnly, int lead) {
    const int boxLeft = textOnly ? 0 : kCaptionWidth + lead;
    Label1->setGeometry(0, 0, kCaptionWidth - 2, kHeight);
    Base_text1->setGeometry(boxLeft, 0, boxWidth, kHeight);
    const int buttonLeft = boxLeft + boxWidth + (textOnly ? 3 : 2);
    Shape3->setGeometry(boxLeft + boxWidth + 1, 0, kButtonWidth + 4, kHeight);
    Base_button1->setGeometry(buttonLeft, 1, kButtonWidth, kHeight - 2);
    Label2->move(buttonLeft + kButtonWidth + 6, 0);
    Label1->setVisible(!textOnly);
    Label2->setVisible(!textOnly);
}

void cls_text::fit(int width, int height, bool textOnly) {
    if (textOnly) {
        return;
    }
    resize(width, height);
    const int nameWidth = width - Label2->x();
    if (nameWidth >= 0) {
        Label2->resize(nameWidth, std::max(height, kHeight));
    }
}

CodePicker::CodePicker(shell::ParameterReader& parameters, CodeLookup& lookup, CodeCheck check,
                       bool textOnly, QWidget* parent)
    : QWidget(parent), fl_text_only(textOnly), check_(check) {
    Cls_text1 = new cls_text(parameters, lookup, this);
    Cls_text1->Base_text1->check = [this] { this->check(); };
    Cls_text1->Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        Cls_text1->standardOpening(offsets);
        this->check();
    };
    connect(Cls_text1->Label1, &ClickLabel::doubleClicked, this, [this] { clear(); });
    setMinimumHeight(kHeight);
}

void CodePicker::applyLayout(int boxWidth) {
    Cls_text1->place(boxWidth, fl_text_only);
    if (fl_text_only) {
        Cls_text1->resize(boxWidth + kButtonWidth + 6, kHeight);
    }
}

void CodePicker::clear() {
    Cls_text1->Base_text1->clear();
    check();
}

int CodePicker::check() {
    const CheckShown shown = check_.standard(*Cls_text1, get_value());
    Cls_text1->show(shown);
    return shown.status;
}

void CodePicker::set_value(const QString& code) {
    Cls_text1->Base_text1->setText(code);
    check();
}

QString CodePicker::get_im() {
    check();
    return Cls_text1->Label2->text();
}

void CodePicker::set_enabled(bool enabled) {
    Cls_text1->Base_text1->setEnabled(enabled);
    Cls_text1->Base_button1->setEnabled(enabled);
    setEnabled(enabled);
}

void CodePicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Cls_text1->fit(width(), height(), fl_text_only);
}

}  // namespace vorn::controls
