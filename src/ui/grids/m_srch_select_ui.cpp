#include "ui/grids/m_srch_select_ui.h"

#include "ui/controls/base_text_ui.h"
#include "ui/controls/control_palette_ui.h"

#include <QLineEdit>

namespace vorn::grids {

m_srch_select::m_srch_select(db::Database& db, const QString& name, bool listOnly, QWidget* parent)
    : QComboBox(parent), state_(db, name), list_(new GridModel(db, this)) {
    setObjectName(name);
    state_.listOnly = listOnly;
    setEditable(!listOnly);
    if (lineEdit()) {
        lineEdit()->setMaxLength(SrchSelectState::kMaxLength);
        // An account pasted longer than the box would keep its first characters only.
        controls::refuseLongPastes(*lineEdit());
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            state_.setText(text);
            InteractiveChange();
        });
    }
    connect(this, &QComboBox::textActivated, this, [this](const QString& text) {
        if (!showing_) {
            state_.setText(text);
            InteractiveChange();
        }
    });
}

bool m_srch_select::Init(int m_kodorg) {
    const QColor own = palette().color(isEditable() ? QPalette::Base : QPalette::Button);
    state_.Init(m_kodorg, ColourNumber::fromRgb(own.red(), own.green(), own.blue()));
    GridColumn rsch;
    rsch.field = QStringLiteral("rsch");
    list_->attach(state_.get_cursor_name(), {rsch}, false);
    showing_ = true;
    setModel(list_);
    setModelColumn(0);
    setCurrentIndex(-1);
    setEditText(QString());
    showing_ = false;
    InteractiveChange();
    return init_user();
}

void m_srch_select::showText(const QString& text) {
    showing_ = true;
    const int at = findText(text.trimmed());
    setCurrentIndex(at);
    if (isEditable()) {
        setEditText(text);
    }
    showing_ = false;
}

bool m_srch_select::set_value(const shell::XValue& value) {
    if (!state_.set_value(value)) {
        return false;
    }
    showText(state_.text());
    InteractiveChange();
    return true;
}

bool m_srch_select::set_backcolor_empty(const shell::XValue& colour) {
    if (!state_.set_backcolor_empty(colour)) {
        return false;
    }
    InteractiveChange();
    return true;
}

void m_srch_select::InteractiveChange() {
    if (!interactivechange_user()) {
        return;
    }
    QPalette p = palette();
    const QColor c = controls::toColor(state_.backColour());
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    setPalette(p);
}

}  // namespace vorn::grids
