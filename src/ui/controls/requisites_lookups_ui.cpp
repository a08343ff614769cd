/*
 * Puts the chooser on screen as a disabled text box with three square buttons. The key and the
 * text live in state: a click or a key from the host changes state first, and shown() then copies
 * its text into the box. layOut() measures nothing itself but hands the size and the usable
 * buttons to chooserLayout and applies the answer.
 */
#include "ui/controls/requisites_lookups_ui.h"

#include "ui/controls/control_look.h"

#include <QIcon>
#include <QStyle>

namespace vorn::controls {

namespace {

// Falls back to an icon of the current style when no picture file is found. The parent owns the
// button, and a click on it does not take the keyboard focus from the field being edited.
QToolButton* pictureButton(QWidget* parent, const QString& picture, QStyle::StandardPixmap other,
                           const QString& tip) {
    auto* b = new QToolButton(parent);
    const QString file = pictureFile(picture);
    b->setIcon(file.isEmpty() ? parent->style()->standardIcon(other) : QIcon(file));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

m_bank_rec_select::m_bank_rec_select(PickerContext& context, BankRecChooser::Dictionary dictionary,
                                     QWidget* parent)
    : QWidget(parent),
      lookups_(context.db, context.org, context.vars),
      state(lookups_, context.vars, std::move(dictionary)) {
    m_NameOrg = new base_text(context.parameters, this);
    m_NameOrg->setEnabled(false);
    m_NameOrg->setMaxLength(255);
    m_Clear =
        pictureButton(this, QStringLiteral("grafic\\кисточка.bmp"), QStyle::SP_DialogResetButton,
                      QStringLiteral("Отменить выбор организации (очистить)"));
    m_Edit = pictureButton(this, QStringLiteral("grafic\\wizbmps\\wzedit.bmp"),
                           QStyle::SP_FileDialogDetailedView,
                           QStringLiteral("Редактировать выбранную организацию"));
    m_Slovar = pictureButton(this, kPictureHistory, QStyle::SP_FileDialogContentsView,
                             QStringLiteral("Вызвать словарь, для выбора организации"));
    // In each handler shown() must come after the call on state, or the box would keep the
    // previous name.
    connect(m_Clear, &QToolButton::clicked, this, [this] {
        state.clear();
        shown();
    });
    connect(m_Edit, &QToolButton::clicked, this, [this] {
        state.edit();
        shown();
    });
    connect(m_Slovar, &QToolButton::clicked, this, [this] {
        state.choose();
        shown();
    });
    resize(300, 21);
}

void m_bank_rec_select::Init() {
    state.Init();
    shown();
    // Qt holds back the resize event of a widget that is not visible yet, so the children are
    // placed here without waiting for one.
    layOut();
}

void m_bank_rec_select::m_set_org(const shell::XValue& key) {
    state.m_set_org(key);
    shown();
}

void m_bank_rec_select::shown() {
    m_NameOrg->setText(state.shown());
    // Puts the start of the name in view when it is longer than the box.
    m_NameOrg->setCursorPosition(0);
}

void m_bank_rec_select::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void m_bank_rec_select::layOut() {
    // The order must match that of buttonLeft in ChooserLayout: the first button gets the place at
    // the right edge.
    const std::array<QToolButton*, 3> buttons{m_Slovar, m_Edit, m_Clear};
    std::array<bool, 3> usable{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A host hides a button for good by disabling or hiding it; a button not yet shown
        // with its container is not hidden.
        const bool hidden =
            buttons[i]->isHidden() && buttons[i]->testAttribute(Qt::WA_WState_ExplicitShowHide);
        usable[i] = buttons[i]->isEnabled() && !hidden;
    }
    const ChooserLayout layout = chooserLayout(width(), height(), usable);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (layout.buttonLeft[i]) {
            buttons[i]->setGeometry(*layout.buttonLeft[i], 0, height(), height());
        } else {
            buttons[i]->hide();
        }
    }
    // The box ends exactly where the leftmost placed button begins, so the two never overlap; with
    // no button placed it fills the whole width.
    m_NameOrg->setGeometry(0, 0, layout.nameWidth, height());
}

}  // namespace vorn::controls
