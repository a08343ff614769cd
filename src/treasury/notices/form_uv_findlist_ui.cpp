/*
 * Shows the source rows of one kind and month in a window and hands the picked row's key and kind
 * back to the caller. The form object owns the kind, the month and the list's statement, while the
 * widgets here only pass clicks and dates to it. After a change of kind the window is redrawn from
 * what the form accepted. openFindList ties the two together for one opening and copies the
 * answer's key into the session.
 */
#include "treasury/notices/form_uv_findlist_ui.h"

#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/panel_windows_ui.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorn::treasury {

FindListDialog::FindListDialog(form_uv_findlist& form, shell::Session& session, QWidget* parent)
    : QDialog(parent),
      form_(form),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      adMain_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)) {
    setObjectName(QStringLiteral("form_uv_findlist"));
    setWindowTitle(form_uv_findlist::kCaption);
    list = new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, this);
    settingsButton = new QPushButton(form_uv_findlist::kShowSettings, this);
    settingsButton->setObjectName(QStringLiteral("settingsButton"));
    // A push button in a QDialog is an auto-default one unless told otherwise, so Enter pressed in
    // another control could click it.
    settingsButton->setAutoDefault(false);
    settings = new QFrame(this);
    settings->setObjectName(QStringLiteral("settings"));
    settings->setFrameStyle(QFrame::StyledPanel);
    auto* g = new QGridLayout(settings);
    for (int i = 0; i < form_uv_findlist::kOptions; ++i) {
        options[i] = new QRadioButton(QString::number(i + 1), settings);
        optionLabels[i] = new QLabel(form_uv_findlist::labels()[i], settings);
        optionLabels[i]->setWordWrap(true);
        optionLabels[i]->setMinimumWidth(220);
        optionLabels[i]->installEventFilter(this);
        const bool enabled = form_uv_findlist::optionEnabled(i + 1);
        options[i]->setEnabled(enabled);
        optionLabels[i]->setEnabled(enabled);
        g->addWidget(options[i], i, 0);
        g->addWidget(optionLabels[i], i, 1);
        // clicked comes from the user's action only, not from setChecked, so showOption can set
        // the buttons without coming back here. Button index 2 stands for kind 3.
        connect(options[i], &QRadioButton::clicked, this, [this, i] { setOption(i + 1); });
    }
    // The six kinds take grid rows 0 to 5, so this caption falls on row 6, the month box on row 7
    // and the stretch on row 8.
    g->addWidget(new QLabel(form_uv_findlist::kMonthCaption, settings), form_uv_findlist::kOptions,
                 0, 1, 2);
    month = new panels::m_date_panel(*adMain_, settings);
    month->setObjectName(QStringLiteral("month"));
    // The box may be empty although the list has a month: the form then lists the month from its
    // arguments or the working date's.
    month->m_setdata(form.monthBox());
    refuseImpossibleDates(*month, session.ui());
    g->addWidget(month, form_uv_findlist::kOptions + 1, 0, 1, 2);
    g->setRowStretch(form_uv_findlist::kOptions + 2, 1);
    settings->hide();

    cmdSelect = new QPushButton(QStringLiteral("Выбрать"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (auto* b : {cmdSelect, cmdClose}) {
        b->setAutoDefault(false);
        b->setVisible(form.m_bselect);
    }

    auto* side = new QVBoxLayout;
    side->addWidget(settingsButton);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(settings);
    body->addWidget(list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    connect(settingsButton, &QPushButton::clicked, this, [this] {
        // isHidden tells the panel's own state even before the window is on screen. The caption is
        // picked after the switch, so it reads the new state.
        settings->setVisible(settings->isHidden());
        settingsButton->setText(settings->isHidden() ? form_uv_findlist::kShowSettings
                                                     : form_uv_findlist::kHideSettings);
    });
    // Every date the panel takes, typed, chosen in the calendar or cleared.
    month->state().m_interactive_change = [this] { form_.setMonthBox(month->m_getdata()); };
    connect(cmdSelect, &QPushButton::clicked, this, &FindListDialog::choose);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        result_ = form_.close();
        accept();
    });

    // The form must get the panel's state before load, which returns at once without it.
    form.describe(list->state());
    // Returning false leaves the double click to the panel.
    list->state().m_grid_dbclick = [this] {
        if (!form_.m_bselect) {
            return false;
        }
        choose();
        return true;
    };
    list->m_button_visible(QStringLiteral("init"));
    showOption();
    form.load();
    controls::takeProgramKeys(*this);
    resize(900, 520);
}

FindListDialog::~FindListDialog() {
    // The panel calls the form's descriptions: it goes before the form does.
    delete list;
}

// On a list without a current row the key is 0, and the window still closes with that answer.
void FindListDialog::choose() {
    result_ = form_.choose();
    accept();
}

// Picking the kind already shown reloads the list too. A disabled kind leaves the form as it was,
// and showOption then marks the old one again.
void FindListDialog::setOption(int option) {
    form_.setOption(option);
    showOption();
}

void FindListDialog::showOption() {
    for (int i = 0; i < form_uv_findlist::kOptions; ++i) {
        const bool on = form_.option() == i + 1;
        // Sibling radio buttons exclude each other, and Qt ignores unchecking the checked one.
        // Going from kind 1 to 3, the false for button 1 does nothing, and the true for button 3
        // clears it.
        options[i]->setChecked(on);
        optionLabels[i]->setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    }
    list->m_Label->setText(form_uv_findlist::listCaption(form_.option()));
}

// A QLabel has no click signal, so the release of a mouse button over an enabled label counts as
// choosing its kind.
bool FindListDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < form_uv_findlist::kOptions; ++i) {
            if (watched == optionLabels[i] && optionLabels[i]->isEnabled()) {
                setOption(i + 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<form_uv_findlist::Choice> openFindList(
    shell::Session& session, FindListMemory& memory, const QVariantList& args, QWidget* parent,
    const std::function<int(QDialog&)>& execDialog) {
    const auto a = form_uv_findlist::arguments(args);
    if (!a) {
        return std::nullopt;
    }
    // The form is declared before the dialog so that it is destroyed after it. Its destructor
    // stores the kind and month in the memory, even when the window was closed by its frame.
    form_uv_findlist form(session, memory, *a);
    FindListDialog dialog(form, session, parent);
    execDialog(dialog);
    // This result hides QDialog's integer one. "Закрыть" gives an answer too and sets G_Return to
    // -1, while closing by the frame leaves G_Return untouched.
    if (const auto r = dialog.result()) {
        session.pub.G_Return = int(r->G_Return);
        return r;
    }
    return std::nullopt;
}

}  // namespace vorn::treasury
