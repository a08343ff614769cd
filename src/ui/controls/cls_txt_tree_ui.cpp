#include "ui/controls/cls_txt_tree_ui.h"

#include "ui/controls/control_palette_ui.h"

#include <QApplication>
#include <QCursor>
#include <QResizeEvent>

namespace vorn::controls {

namespace {

constexpr int kCaptionWidth = 78;
constexpr int kBoxWidth = 70;
constexpr int kButtonWidth = 20;
constexpr int kHeight = 21;

}  // namespace

cls_txt_tree::cls_txt_tree(shell::ParameterReader& parameters, TreeLookup& lookup, QWidget* parent)
    : QWidget(parent), lookup_(lookup) {
    Label1 = new ClickLabel(QStringLiteral("Label"), this);
    Base_text1 = new CodeBox(parameters, this);
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Base_button1 = new base_button(parameters, this);
    Base_button1->setFocusPolicy(Qt::NoFocus);
    Label2 = new ClickLabel(this);
    Label2->setWordWrap(true);
    Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) { openTree(offsets); };
    connect(Base_button1, &QToolButton::clicked, this, [this] { openTree(std::nullopt); });
    resize(kCaptionWidth + kBoxWidth + kButtonWidth + 200, kHeight);
}

bool cls_txt_tree::openTree(std::optional<std::pair<int, int>> offsets) {
    if (prepare) {
        prepare();
    }
    TreeLookupRequest request{*this};
    QPoint at;
    if (offsets) {
        at = QPoint(offsets->second, offsets->first);
    } else {
        const QPoint global = QCursor::pos();
        QWidget* under = QApplication::widgetAt(global);
        at = (under ? under : Base_text1)->mapFromGlobal(global);
    }
    at += Base_text1->mapTo(Base_text1->window(), QPoint(0, 0));
    request.top = at.y();
    request.left = at.x();
    auto code = lookup_.choose(request);
    if (!code || code->trimmed().isEmpty()) {
        return false;
    }
    save_value = *code;
    if (chosen) {
        chosen();
    }
    return true;
}

void cls_txt_tree::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Label1->setGeometry(0, 0, kCaptionWidth - 2, kHeight);
    Base_text1->setGeometry(kCaptionWidth, 0, kBoxWidth, kHeight);
    Shape1->setGeometry(kCaptionWidth + kBoxWidth + 1, 0, kButtonWidth + 4, kHeight);
    Base_button1->setGeometry(kCaptionWidth + kBoxWidth + 2, 1, kButtonWidth, kHeight - 2);
    const int nameLeft = kCaptionWidth + kBoxWidth + kButtonWidth + 8;
    Label2->setGeometry(nameLeft, 0, std::max(0, width() - nameLeft), height());
}

cls_txt_tree_okp::cls_txt_tree_okp(db::Database& db, const shell::PublicVars& vars,
                                   shell::ParameterReader& parameters, TreeLookup& lookup,
                                   QWidget* parent)
    : QWidget(parent), book_(db, vars, parameters) {
    Cls_txt_tree1 = new cls_txt_tree(parameters, lookup, this);
    setFoxMask(*Cls_txt_tree1->Base_text1, QStringLiteral("999999"));
    Cls_txt_tree1->Label1->setText(QStringLiteral("код ОКП:"));
    Cls_txt_tree1->Label2->clear();
    Cls_txt_tree1->Base_text1->check = [this] {
        book_.box = Cls_txt_tree1->Base_text1->text();
        book_.check(false);
        show();
    };
    Cls_txt_tree1->chosen = [this] { set_value(Cls_txt_tree1->save_value); };
    // The classifier is read when its window first opens, on the code last stored.
    Cls_txt_tree1->prepare = [this] {
        static_cast<TreeBook&>(*Cls_txt_tree1) = book_.book(book_.save_value);
    };
    connect(Cls_txt_tree1->Label1, &ClickLabel::doubleClicked, this, [this] {
        book_.clear();
        show();
    });
    resize(Cls_txt_tree1->size());
}

void cls_txt_tree_okp::set_value(const QString& code) {
    book_.set_value(code);
    Cls_txt_tree1->save_value = book_.save_value;
    show();
}

QString cls_txt_tree_okp::get_im() {
    book_.box = Cls_txt_tree1->Base_text1->text();
    const QString text = book_.get_im();
    show();
    return text;
}

void cls_txt_tree_okp::set_enabled(bool enabled) {
    Cls_txt_tree1->Base_text1->setEnabled(enabled);
    Cls_txt_tree1->Base_button1->setEnabled(enabled);
    setEnabled(enabled);
}

void cls_txt_tree_okp::show() {
    Cls_txt_tree1->Base_text1->setText(book_.box);
    Cls_txt_tree1->save_value = book_.save_value;
    Cls_txt_tree1->Label2->setText(book_.label.text);
    if (book_.label.colour) {
        QPalette p = Cls_txt_tree1->Label2->palette();
        p.setColor(QPalette::WindowText, toColor(*book_.label.colour));
        Cls_txt_tree1->Label2->setPalette(p);
    }
}

void cls_txt_tree_okp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Cls_txt_tree1->setGeometry(0, 0, width(), height());
}

}  // namespace vorn::controls
