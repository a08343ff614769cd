#include "ui/controls/cls_txt_spr_sprmat_ui.h"

#include "ui/controls/control_palette_ui.h"

#include <QResizeEvent>

namespace vorn::controls {

namespace {

constexpr int kCaptionWidth = 44;
constexpr int kBoxWidth = 110;
constexpr int kHeight = 21;

}  // namespace

cls_txt_spr_sprmat::cls_txt_spr_sprmat(db::Database& db, const shell::PublicVars& vars,
                                       shell::ParameterReader& parameters,
                                       shell::OrgRequisites& oorg, RecordLookup& lookup,
                                       QWidget* parent)
    : QWidget(parent), item_(db, oorg, CodeCheck(db, vars, parameters)) {
    Label1 = new ClickLabel(QStringLiteral("Мат-л:"), this);
    Cls_txt_spr1 = new cls_txt_spr(parameters, lookup, this);
    Cls_txt_spr1->Base_text1->setMaxLength(12);
    static_cast<RecordBook&>(*Cls_txt_spr1) = SprMatItem::book();
    Label2 = new ClickLabel(this);
    Label2->setWordWrap(true);
    // The box shows the stored code again whatever was typed: a code comes only from the
    // window or from set_value.
    Cls_txt_spr1->valid = [this](bool chosen) {
        if (chosen) {
            item_.chosen(Cls_txt_spr1->save_value.text());
        } else {
            item_.check();
        }
        show();
    };
    Cls_txt_spr1->beforeOpening = [this] { Cls_txt_spr1->save_value = item_.get_value(); };
    connect(Label1, &ClickLabel::doubleClicked, this, [this] {
        item_.clear();
        show();
    });
    resize(kCaptionWidth + kBoxWidth + 300, kHeight);
}

void cls_txt_spr_sprmat::set_value(const QString& code) {
    item_.set_value(code);
    show();
}

void cls_txt_spr_sprmat::set_enabled(bool enabled) {
    Cls_txt_spr1->set_enabled(enabled);
    setEnabled(enabled);
}

void cls_txt_spr_sprmat::show() {
    Cls_txt_spr1->Base_text1->setText(item_.box);
    Cls_txt_spr1->save_value = item_.get_value();
    Label2->setText(item_.label.text);
    if (item_.label.colour) {
        QPalette p = Label2->palette();
        p.setColor(QPalette::WindowText, toColor(*item_.label.colour));
        Label2->setPalette(p);
    }
}

void cls_txt_spr_sprmat::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Label1->setGeometry(0, 0, kCaptionWidth - 2, kHeight);
    Cls_txt_spr1->setGeometry(kCaptionWidth, 0, kBoxWidth, kHeight);
    Cls_txt_spr1->fit(kBoxWidth, kHeight);
    const int nameLeft = kCaptionWidth + kBoxWidth + 6;
    Label2->setGeometry(nameLeft, 0, std::max(0, width() - nameLeft), height());
}

}  // namespace vorn::controls
