#pragma once

// What the windows of the master data share: the light yellow of a value that is missing, a
// chooser box (the select-box flavour of the dictionary panel) over a list of a form, and a
// box for a number of fixed decimals.

#include "shell/services/xvalue.h"
#include "ui/panels/m_slovar_panel_ui.h"

#include <QAbstractSpinBox>
#include <QColor>
#include <QDoubleSpinBox>
#include <QPalette>
#include <QValidator>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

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

// A chooser box over `list` (Kod, the further columns, ID), its result set named after
// `cursor`, with the given buttons shown.
inline panels::m_slovar_panel* chooserBox(
    shell::Session& session, std::function<panels::BoundSql(const panels::DictionaryNames&)> list,
    const QString& cursor, std::initializer_list<panels::DictionaryPanelState::Button> buttons,
    QWidget* parent) {
    auto* box = new panels::m_slovar_panel(
        session, panels::DictionaryPanelState::Flavour::SelectBox, parent);
    panels::DictionaryPanelState& s = box->state();
    s.m_cSelectText = std::move(list);
    s.m_cNameCursor = cursor;
    for (const auto b : buttons) {
        s.m_setbuttonvisible(b);
    }
    return box;
}

// A form's key as the box asks for it: -1 for none.
inline double keyOf(const std::optional<std::int64_t>& key) {
    return key ? double(*key) : -1.0;
}

// The key of the box's chosen row; none when nothing is chosen.
inline std::optional<std::int64_t> chosenKey(panels::m_slovar_panel* box) {
    const shell::XValue id = box->state().m_getcurid();
    return id.isNumber() && id.number() > 0 ? std::optional<std::int64_t>(id.number())
                                            : std::nullopt;
}

// A number box that takes a decimal point typed where the program's language writes a comma
// as that comma: the toolkit's box refuses the point without a word and joins the digits after
// it to the whole part, so that "1234.5" became 12345.
class DecimalBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString& input, int& pos) const override {
        const QString point = locale().decimalPoint();
        if (point != QLatin1String(".") && locale().groupSeparator() != QLatin1String(".")) {
            input.replace(QLatin1Char('.'), point);
        }
        return QDoubleSpinBox::validate(input, pos);
    }
    // A box emptied by the user holds 0: the toolkit's box put the former amount back without
    // a word, and a cleared amount was stored as it stood before.
    void fixup(QString& input) const override {
        if (input.trimmed().isEmpty() && minimum() <= 0.0 && maximum() >= 0.0) {
            input = textFromValue(0.0);
            return;
        }
        QDoubleSpinBox::fixup(input);
    }
};

inline QDoubleSpinBox* numberBox(QWidget* parent, int decimals, double minimum) {
    auto* box = new DecimalBox(parent);
    box->setDecimals(decimals);
    box->setRange(minimum, 999999999.0);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace vorn::parentalfees
