#pragma once

// What the windows of the master data share: the light yellow of a value that is missing and a
// box for a number of fixed decimals.

#include <QAbstractSpinBox>
#include <QColor>
#include <QDoubleSpinBox>
#include <QPalette>

namespace vorn::parentalfees {

inline void paintLacking(QWidget* w, bool lacking) {
    if (!w) {
        return;
    }
    QPalette p = w->palette();
    const QColor colour = lacking ? QColor(255, 255, 128) : QColor(Qt::white);
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
}

inline QDoubleSpinBox* numberBox(QWidget* parent, int decimals, double minimum) {
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(decimals);
    box->setRange(minimum, 999999999.0);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace vorn::parentalfees
