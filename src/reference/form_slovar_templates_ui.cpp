/*
 * Puts a form_slovar_templates into a dialog: the form decides and the dialog supplies the panel,
 * the name entry and the closing. A command in the form sets its result and calls onClose, which
 * accepts the dialog; Esc or closing the window goes through reject, which records a cancel first.
 * openSlovarTemplates runs the dialog modally for a selection and otherwise leaves it open on its
 * own.
 */
#include "reference/form_slovar_templates_ui.h"

#include "shell/services/session.h"
#include "ui/grids/form_enter_string_ui.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::reference {

SlovarTemplatesDialog::SlovarTemplatesDialog(std::unique_ptr<form_slovar_templates> form,
                                             shell::Session& session, QWidget* parent)
    : QDialog(parent), form_(std::move(form)) {
    setObjectName(QStringLiteral("form_slovar_templates"));
    setWindowTitle(form_slovar_templates::kCaption);
    auto* layout = new QVBoxLayout(this);
    panel = new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, this);
    panel->setMinimumSize(620, 320);
    panel->m_Label->setText(form_slovar_templates::kTitle);
    layout->addWidget(panel, 1);

    auto* buttons = new QHBoxLayout;
    chkAll = new QCheckBox(form_slovar_templates::kShowAll, this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    buttons->addWidget(chkAll);
    buttons->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("Выбрать"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps Cancel from becoming the default button when it gets the focus.
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    const bool select = form_->selection();
    chkAll->setVisible(form_->showAllShown());
    cmdSelect->setVisible(select);
    cmdCancel->setVisible(select);
    cmdSelect->setDefault(select);

    form_->enterName = [this](const QString& caption, const grids::EnterStringResult& start) {
        return grids::EnterStringDialog::ask(caption, {}, {}, start, this);
    };
    form_->onClose = [this] { QDialog::accept(); };
    // The query and hooks must be in the panel's state before Init starts it on the given key.
    form_->describe(panel->state());
    connect(chkAll, &QCheckBox::toggled, this, [this](bool on) { form_->setShowAll(on); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { form_->cmdSelect(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { form_->cmdCancel(); });
    panel->m_button_visible(QStringLiteral("init добавить редактировать удалить"));
    panel->Init(XValue(qlonglong(form_->startKey())));
}

SlovarTemplatesDialog::~SlovarTemplatesDialog() {
    // No command may call accept() on a dialog that is already being destroyed.
    form_->onClose = nullptr;
    // The panel calls the form's descriptions: it goes before the form does.
    delete panel;
}

void SlovarTemplatesDialog::reject() {
    // Esc and the window's close: nothing chosen.
    if (!form_->closed()) {
        // Without this, cmdCancel would call accept() and the dialog would end as accepted instead
        // of rejected.
        form_->onClose = nullptr;
        form_->cmdCancel();
    }
    QDialog::reject();
}

std::optional<XValue> openSlovarTemplates(shell::Session& session, const std::vector<XValue>& args,
                                          std::optional<QString> m_NewString, QWidget* parent,
                                          const std::function<int(QDialog&)>& execDialog) {
    // A missing argument becomes an empty value, which the form reads as its default.
    const auto at = [&args](std::size_t i) { return i < args.size() ? args[i] : XValue(); };
    auto form =
        std::make_unique<form_slovar_templates>(session, at(0), at(1), at(2), at(3), at(4), at(5));
    if (!form->isOpen()) {
        return std::nullopt;
    }
    // Must be set before the form is moved into a dialog below.
    form->m_NewString = std::move(m_NewString);
    if (!form->selection()) {
        auto* window = new SlovarTemplatesDialog(std::move(form), session, parent);
        // The browse window outlives this call and frees itself, and the form with it, when it is
        // closed.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return XValue(0);
    }
    SlovarTemplatesDialog window(std::move(form), session, parent);
    execDialog(window);
    // The result is copied out before the local window and its form are destroyed.
    return window.form().G_Return();
}

}  // namespace vorn::reference
