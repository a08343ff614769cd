#include "reference/form_sch_kor_ui.h"

#include "shell/services/session.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/panel_windows_ui.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::reference {

SchKorWindow::SchKorWindow(form_sch_kor& form, shell::Session& session, Editor editor,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("form_sch_kor"));
    setWindowTitle(form.caption());
    windows_ = std::make_unique<panels::QtPanelWindows>(session.ui(), this);
    functions_ =
        std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_);
    auto* layout = new QVBoxLayout(this);
    panel = new panels::m_grid_panel(session.database(), session.pub, *functions_, session.ui(),
                                     panels::GridPanelState::Flavour::Panel, this);
    panel->setMinimumSize(780, 480);
    // The panel's title says which list this is, not its placeholder dashes.
    panel->m_Label->setText(form.caption().trimmed());
    form.describe(panel->state(),
                  [editor](std::int64_t key) { return editor(key, QCursor::pos()); });
    layout->addWidget(panel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdExit = new QPushButton(QStringLiteral("  Закрыть"), this);
    cmdExit->setAutoDefault(false);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    panel->Init();
    panel->m_button_visible(QStringLiteral("init"));
}

SchKorWindow::~SchKorWindow() = default;

}  // namespace vorn::reference
