#include "ui/controls/cls_txt_spr_ui.h"

#include <QCursor>

namespace vorn::controls {

namespace {

constexpr int kHeight = 21;

}  // namespace

cls_txt_spr::cls_txt_spr(shell::ParameterReader& parameters, RecordLookup& lookup, QWidget* parent)
    : QWidget(parent), lookup_(lookup) {
    Base_text1 = new CodeBox(parameters, this);
    Shape3 = new QFrame(this);
    Shape3->setFrameShape(QFrame::Box);
    Base_button1 = new base_button(parameters, this);
    Base_button1->setFocusPolicy(Qt::NoFocus);  // no part in the Tab order
    // What is typed into the box is replaced, when the box is left, by the key's text.
    Base_text1->check = [this] { runValid(false); };
    Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        RightClick(offsets);
    };
    connect(Base_button1, &QToolButton::clicked, this, [this] { RightClick(); });
    fit(200, kHeight + 1);
}

void cls_txt_spr::runValid(bool chosen) {
    if (valid) {
        valid(chosen);
    }
}

bool cls_txt_spr::RightClick(std::optional<std::pair<int, int>> offsets) {
    if (beforeOpening) {
        beforeOpening();
    }
    QWidget* form = Base_text1->window();
    QPoint at =
        offsets ? QPoint(offsets->second, offsets->first) : form->mapFromGlobal(QCursor::pos());
    at += Base_text1->mapTo(form, QPoint(0, 0));
    // The window gets a copy of the settings: the lookup can be opened again and again.
    RecordLookupRequest request{*this, at.y(), at.x()};
    last_ = request;
    const auto chosen = lookup_.choose(request);
    if (!chosen || chosen->isNull() || (chosen->isText() && chosen->text().isEmpty())) {
        return false;
    }
    save_value = *chosen;
    runValid(true);
    return true;
}

void cls_txt_spr::set_value(const db::Value& key) {
    save_value = key;
    runValid(false);
}

void cls_txt_spr::set_enabled(bool enabled) {
    Base_text1->setEnabled(enabled);
    Base_button1->setEnabled(enabled);
    setEnabled(enabled);
}

void cls_txt_spr::fit(int width, int height) {
    resize(width, height);
    Base_text1->setGeometry(0, 0, std::max(0, width - 24), std::max(0, height - 1));
    Shape3->setGeometry(width - 23, 0, 23, std::max(0, height - 1));
    Base_button1->setGeometry(width - 21, 1, 20, std::max(0, height - 3));
}

}  // namespace vorn::controls
