/*
 * Runs one modal prompt in two modes and hands what was typed to the caller. In search mode each
 * edit, toggle and button press goes out through `step` while the prompt is still open. In filter
 * mode nothing leaves until exec() has returned, and then only an accepted prompt gives an answer.
 * Both modes read the widgets through answer(), so the text is normalised alike.
 */
#include "ui/grids/cls_grid_form_find_ui.h"

#include "shell/forms/dialog_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/text_mask.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vorn::grids {

GridFindPrompt::GridFindPrompt(bool filterMode, const QString& mask, QWidget* parent)
    : QDialog(parent, shell::kNoWindowButtons) {
    setObjectName(QStringLiteral("grid_find_prompt"));
    setWindowTitle(filterMode ? QStringLiteral(" Фильтр по значению")
                              : QStringLiteral("  Поиск значения"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("txtValue"));
    // The mask is applied before the signals are connected, so setting it up cannot report a step.
    // Without a mask the entry stays free.
    if (!mask.isEmpty()) {
        controls::setMaskedEntry(*text_, controls::qtInputMask(mask));
    }
    anyPart_ = new QCheckBox(QStringLiteral("с любой частью"), this);
    anyPart_->setObjectName(QStringLiteral("chkAnyPart"));
    anyPart_->setToolTip(QStringLiteral(" поиск фразы в любом месте "));
    auto* go = shell::button(this, "cmdGo",
                             filterMode ? QStringLiteral(" Применить") : QStringLiteral(" далее"));
    grid->addWidget(text_, 0, 0, 1, 2);
    grid->addWidget(anyPart_, 1, 0);
    grid->addWidget(go, 1, 1);
    if (filterMode) {
        connect(go, &QPushButton::clicked, this, &QDialog::accept);
        connect(text_, &QLineEdit::returnPressed, this, &QDialog::accept);
    } else {
        // An edit or toggle reports next = false with the new value; the button reports next =
        // true with the value unchanged.
        connect(text_, &QLineEdit::textChanged, this, [this] { report(false); });
        connect(anyPart_, &QCheckBox::toggled, this, [this] { report(false); });
        connect(go, &QPushButton::clicked, this, [this] { report(true); });
        connect(text_, &QLineEdit::returnPressed, this, &QDialog::accept);
    }
}

FindAnswer GridFindPrompt::answer() const {
    // Typing "  ABC " gives "abc".
    return {text_->text().trimmed().toLower(), anyPart_->isChecked()};
}

void GridFindPrompt::report(bool next) {
    // An empty std::function throws when called, and `step` is empty until search() sets it.
    if (step) {
        const FindAnswer a = answer();
        step(a.text, a.anyPart, next);
    }
}

void GridFindPrompt::search(QWidget* parent, QPoint at, const QString& mask, const Step& step) {
    GridFindPrompt prompt(false, mask, parent);
    prompt.step = step;
    prompt.move(at);
    prompt.exec();
}

std::optional<FindAnswer> GridFindPrompt::filter(QWidget* parent, QPoint at, const QString& mask) {
    GridFindPrompt prompt(true, mask, parent);
    prompt.move(at);
    // Esc gives nullopt, which differs from accepting an empty box: that gives an answer with
    // empty text.
    if (prompt.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return prompt.answer();
}

}  // namespace vorn::grids
