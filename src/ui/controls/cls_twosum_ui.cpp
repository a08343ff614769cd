#include "ui/controls/cls_twosum_ui.h"

#include "ui/controls/base_sum_ui.h"
#include "ui/controls/control_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStyle>

namespace vorn::controls {
namespace {

QLabel* sign(QWidget* parent, const char* name, const QString& picture,
             QStyle::StandardPixmap or_) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    const QString file = pictureFile(picture);
    // Without the program's pictures the sign is the toolkit's own.
    label->setPixmap(file.isEmpty() ? parent->style()->standardIcon(or_).pixmap(16, 16)
                                    : QPixmap(file));
    label->hide();
    return label;
}

void paintDisabled(base_sum* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, colour);
    box->setPalette(p);
}

}  // namespace

cls_twosum::cls_twosum(shell::ParameterReader& parameters, ui::Ui& ui, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("cls_twosum"));
    setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Base_sum1 = new base_sum(parameters, ui, this);
    Base_sum1->setObjectName(QStringLiteral("Base_sum1"));
    Base_sum2 = new base_sum(parameters, ui, this);
    Base_sum2->setObjectName(QStringLiteral("Base_sum2"));
    for (base_sum* box : {Base_sum1, Base_sum2}) {
        box->setEnabled(false);
        box->setFocusPolicy(Qt::NoFocus);
    }
    imgYes =
        sign(this, "imgYes", QStringLiteral("grafic\\rxm\\yes.bmp"), QStyle::SP_DialogApplyButton);
    imgNo =
        sign(this, "imgNo", QStringLiteral("grafic\\rxm\\no.bmp"), QStyle::SP_DialogCancelButton);
    row->addWidget(Base_sum1, 1);
    row->addWidget(imgYes);
    row->addWidget(imgNo);
    row->addWidget(Base_sum2, 1);
}

void cls_twosum::set_sum1(Money sum) {
    Base_sum1->setValue(ScaledNumber{sum.units(), 2});
}

void cls_twosum::set_sum2(Money sum) {
    Base_sum2->setValue(ScaledNumber{sum.units(), 2});
}

Money cls_twosum::get_sum1() const {
    return Base_sum1->money();
}

Money cls_twosum::get_sum2() const {
    return Base_sum2->money();
}

void cls_twosum::set_enabled(bool enabled) {
    // The boxes only show: they stay disabled; the signs and the container follow the flag.
    imgYes->setEnabled(enabled);
    imgNo->setEnabled(enabled);
    setEnabled(enabled);
}

void cls_twosum::check_equals() {
    const bool agree = sumsAgree(get_sum1(), get_sum2());
    imgYes->setVisible(agree);
    imgNo->setVisible(!agree);
    for (base_sum* box : {Base_sum1, Base_sum2}) {
        paintDisabled(box, agree ? kAgreeing : kDisagreeing);
    }
}

}  // namespace vorn::controls
