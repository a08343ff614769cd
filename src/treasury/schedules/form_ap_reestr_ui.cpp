/*
 * Builds the register editor's window over an already opened form_ap_reestr and runs it until it
 * closes. The constructor lays out both pages, shows the header and only then connects the
 * controls, so that later edits go straight into the form's header. A template works the other way
 * round: the form changes its header and showHeader puts it on the screen, with showing_ telling
 * the participant's handler that nobody is choosing. Save and print close the form and accept,
 * while cancelling goes through reject. openApReestr keeps the form alive around the dialog.
 */
#include "treasury/schedules/form_ap_reestr_ui.h"

#include "reference/counterparty_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "treasury/schedules/header_templates_ui.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/form_select_any2_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/panel_windows_ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

QLineEdit* box(QWidget* parent, const char* name, int most) {
    return lineBox(parent, name, most);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
}

// The captions come as narrow literals with Cyrillic in them, hence the explicit UTF-8 decoding.
QLabel* label(QWidget* parent, const char* text) {
    return new QLabel(QString::fromUtf8(text), parent);
}

// Boxes a register needs are light yellow while empty, as every form of the system shows them.
void markBox(QLineEdit* b) {
    // Blanks alone count as empty. An empty style sheet takes the yellow off and gives the box its
    // inherited look back.
    b->setStyleSheet(b->text().trimmed().isEmpty()
                         ? QStringLiteral("QLineEdit { background-color: #FFFF80; }")
                         : QString());
}

}  // namespace

// Members are initialised in the order the class declares them, and that order matters: functions_
// is built on *windows_, and context_ takes lookup_. The execDialog parameter has been moved from
// by the time lookup_ is made, so lookup_ gets the member execDialog_ instead.
ApReestrDialog::ApReestrDialog(form_ap_reestr& form, shell::Session& session, QWidget* parent,
                               ExecDialog execDialog, form_ap_reestr::OpenSchedule openSchedule)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      functions_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)),
      lookup_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_ap_reestr"));
    setWindowTitle(form.caption());

    // The pickers get their answer through G_Return, not through a return value: the chosen key,
    // or -1 when the list was left without a choice. The lambda captures only the dialog, so it
    // may be called long after the constructor has ended.
    const auto dictionary = [this](int mode, std::int64_t key, int tip) {
        const auto chosen =
            reference::openBankrek(session_, {mode, qlonglong(key), tip}, this, execDialog_);
        session_.pub.G_Return = chosen ? int(*chosen) : -1;
    };
    // Pickers and dates are created with the dialog as parent. Adding them to the header page's
    // layout below moves them under that page.
    const auto picker = [&](const char* name) {
        auto* p = new controls::m_bank_rec_select(context_, dictionary, this);
        p->setObjectName(QString::fromLatin1(name));
        p->state.m_n_bank_rek_tip = form_ap_reestr::kRequisitesType;
        p->setMinimumSize(420, 24);
        return p;
    };
    const auto date = [&](const char* name) {
        auto* d = new panels::m_date_panel(*functions_, this);
        d->setObjectName(QString::fromLatin1(name));
        refuseImpossibleDates(*d, session_.ui());
        return d;
    };

    pages = new QTabWidget(this);
    auto* headerPage = new QWidget(pages);
    auto* schedulesPage = new QWidget(pages);
    pages->addTab(headerPage, QStringLiteral("Реестр расходного расписания"));
    pages->addTab(schedulesPage, QStringLiteral("Расходные расписания"));

    txtNOM_R_RR = box(headerPage, "txtNOM_R_RR", 13);
    DATE_R_RR = date("DATE_R_RR");
    DATE_UTV_R_R = date("DATE_UTV_R_R");
    ID_GRS = picker("ID_GRS");
    ID_UBP = picker("ID_UBP");
    txtLS_UBP = box(headerPage, "txtLS_UBP", 20);
    txtNAME_BUD = box(headerPage, "txtNAME_BUD", 254);
    ID_FO = picker("ID_FO");
    txtDOL_RUK = box(headerPage, "txtDOL_RUK", 100);
    txtNAME_RUK = box(headerPage, "txtNAME_RUK", 50);
    DATE_POD_RR = date("DATE_POD_RR");
    txtDOL_ISP = box(headerPage, "txtDOL_ISP", 100);
    txtNAME_ISP = box(headerPage, "txtNAME_ISP", 50);
    txtTEL_ISP = box(headerPage, "txtTEL_ISP", 50);
    DATE_POD_RR_ISP = date("DATE_POD_RR_ISP");
    txtKOD_PPP = box(headerPage, "txtKOD_PPP", 3);
    ID_TOFK = picker("ID_TOFK");
    ID_TOFK->state.m_c_str_emty_org = form_ap_reestr::kNoTreasuryBody;
    cmdTemplate = button(headerPage, "cmdTemplate", QStringLiteral("шаблон"));

    auto* g = new QGridLayout(headerPage);
    // r is the grid row being filled. The last item placed in a row carries the r++, so an item
    // added after it would land one row lower.
    int r = 0;
    auto* first = new QHBoxLayout;
    first->addWidget(label(headerPage, "Номер:"));
    first->addWidget(txtNOM_R_RR);
    first->addWidget(label(headerPage, "Дата:"));
    first->addWidget(DATE_R_RR);
    first->addWidget(label(headerPage, "Дата ввода в действие:"));
    first->addWidget(DATE_UTV_R_R);
    first->addStretch(1);
    first->addWidget(cmdTemplate);
    g->addLayout(first, r++, 0, 1, 4);
    // The label is placed with r as it stands and the widget moves r on, so the two calls must
    // keep this order. The widget spans columns 1 to 3.
    const auto row = [&](const char* caption, QWidget* w) {
        g->addWidget(label(headerPage, caption), r, 0);
        g->addWidget(w, r++, 1, 1, 3);
    };
    row("Главный распорядитель бюджетных средств:", ID_GRS);
    auto* code = new QHBoxLayout;
    code->addWidget(txtKOD_PPP);
    code->addStretch(1);
    g->addWidget(label(headerPage, "Код по БК:"), r, 0);
    g->addLayout(code, r++, 1, 1, 3);
    row("Распорядитель бюджетных средств:", ID_UBP);
    row("Лицевой счёт:", txtLS_UBP);
    row("Наименование бюджета:", txtNAME_BUD);
    row("Финансовый орган:", ID_FO);
    row("Орган ФК (Откуда):", ID_TOFK);
    g->addWidget(label(headerPage, "Руководитель (уполномеченное лицо):"), r++, 0, 1, 4);
    g->addWidget(txtDOL_RUK, r, 0);
    g->addWidget(txtNAME_RUK, r, 1);
    g->addWidget(DATE_POD_RR, r++, 2);
    g->addWidget(label(headerPage, "(должность)"), r, 0);
    g->addWidget(label(headerPage, "(расшифровка подписи)"), r, 1);
    g->addWidget(label(headerPage, "(дата подписания)"), r++, 2);
    g->addWidget(label(headerPage, "Ответственный исполнитель:"), r++, 0, 1, 4);
    g->addWidget(txtDOL_ISP, r, 0);
    g->addWidget(txtNAME_ISP, r, 1);
    g->addWidget(txtTEL_ISP, r, 2);
    g->addWidget(DATE_POD_RR_ISP, r++, 3);
    g->addWidget(label(headerPage, "(должность)"), r, 0);
    g->addWidget(label(headerPage, "(расшифровка подписи)"), r, 1);
    g->addWidget(label(headerPage, "(телефон)"), r, 2);
    g->addWidget(label(headerPage, "(дата подписания)"), r++, 3);
    // r is 14 here: rows 0 to 7 hold the fields down to the treasury body, and the two signature
    // blocks take three rows each, 8 to 10 and 11 to 13. The empty row 14 takes the spare height,
    // so the filled rows stay together at the top.
    g->setRowStretch(r, 1);

    schedules =
        new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, schedulesPage);
    schedules->m_Label->setText(form_ap_reestr::kSchedulesTitle);
    auto* s = new QVBoxLayout(schedulesPage);
    s->addWidget(schedules);

    cmdSave = button(this, "cmdSave", QStringLiteral("Записать"));
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Отмена"));
    cmdPrint = button(this, "cmdPrint", QStringLiteral("Печать"));
    chkCut = new QCheckBox(QStringLiteral("\"Резать\" печатную форму"), this);
    chkCut->setObjectName(QStringLiteral("chkCut"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkCut);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    for (auto* p : {ID_GRS, ID_UBP, ID_FO, ID_TOFK}) {
        p->Init();
    }
    DATE_R_RR->Init();
    DATE_UTV_R_R->Init();
    DATE_POD_RR->Init();
    DATE_POD_RR_ISP->Init();
    // The first showing comes after the controls' Init and before the handlers below are set, so
    // filling the screen cannot yet write anything into the header.
    showHeader();
    chkCut->setChecked(form.cutPrint);

    // The screen and the form hold the same header at every moment, so that whatever opens
    // from here (the schedule editor takes the code as shown) reads what the user sees.
    const auto text = [this](QLineEdit* b, QString RegisterHeader::*field) {
        // textChanged also fires for setText, not only for typing, so this handler runs during
        // later calls of showHeader too. The text goes into the header as typed, blanks included.
        connect(b, &QLineEdit::textChanged, this, [this, field](const QString& t) {
            form_.header.*field = t;
            markEmpty();
        });
    };
    text(txtNOM_R_RR, &RegisterHeader::NOM_R_RR);
    text(txtLS_UBP, &RegisterHeader::LS_UBP);
    text(txtNAME_BUD, &RegisterHeader::NAME_BUD);
    text(txtDOL_RUK, &RegisterHeader::DOL_RUK);
    text(txtNAME_RUK, &RegisterHeader::NAME_RUK);
    text(txtDOL_ISP, &RegisterHeader::DOL_ISP);
    text(txtNAME_ISP, &RegisterHeader::NAME_ISP);
    text(txtTEL_ISP, &RegisterHeader::TEL_ISP);
    text(txtKOD_PPP, &RegisterHeader::KOD_PPP);
    const auto dated = [this](panels::m_date_panel* d, QDate RegisterHeader::*field) {
        // d and field are captured by value because the handler outlives this helper's call.
        d->state().m_interactive_change = [this, d, field] {
            form_.header.*field = d->m_getdata();
        };
    };
    dated(DATE_R_RR, &RegisterHeader::DATE_R_RR);
    dated(DATE_UTV_R_R, &RegisterHeader::DATE_UTV_R_R);
    dated(DATE_POD_RR, &RegisterHeader::DATE_POD_RR);
    dated(DATE_POD_RR_ISP, &RegisterHeader::DATE_POD_RR_ISP);
    // Any key that is not positive is kept as kNoRequisites, so the header has one value for "none
    // chosen": 57 stays 57, while 0 and -1 both become kNoRequisites.
    const auto keyed = [this](controls::m_bank_rec_select* p, std::int64_t RegisterHeader::*field) {
        p->state.m_name_org_interactive_change = [this, field](std::int64_t key, std::int64_t) {
            form_.header.*field = key > 0 ? key : kNoRequisites;
            return true;
        };
    };
    keyed(ID_GRS, &RegisterHeader::ID_GRS);
    keyed(ID_FO, &RegisterHeader::ID_FO);
    keyed(ID_TOFK, &RegisterHeader::ID_TOFK);
    // The participant's picker needs its own handler because a user's choice may also fill the
    // personal account. While showHeader is running only the key is taken over; otherwise a
    // template with a participant and an empty account would have the account filled in behind its
    // back. When participantChosen answers true the account is already in the header, and the box
    // only has to show it and take the focus.
    ID_UBP->state.m_name_org_interactive_change = [this](std::int64_t key, std::int64_t) {
        if (showing_) {
            form_.header.ID_UBP = key > 0 ? key : kNoRequisites;
        } else if (form_.participantChosen(key)) {
            txtLS_UBP->setText(form_.header.LS_UBP);
            txtLS_UBP->setFocus();
        }
        return true;
    };
    connect(chkCut, &QCheckBox::toggled, this, [this](bool on) { form_.cutPrint = on; });

    // The panel gets its descriptions before its Init below. openSchedule is moved away here and
    // must not be used further down.
    form.describeSchedules(schedules->state(), std::move(openSchedule));
    schedules->m_button_visible(
        QStringLiteral("init добавить редактировать копировать отчёт удалить"));
    schedules->Init();

    connect(cmdTemplate, &QPushButton::clicked, this, [this] {
        // Only Applied means the header was filled from a template. After saving or overwriting
        // one, the screen already shows what the header holds.
        if (form_.cmdTemplate(templateDialogsOver(this)) == HeaderTemplates::Outcome::Applied) {
            showHeader();
        }
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        // Ctrl+S presses the button without moving the focus, so a date box may still be the one
        // being typed in. Its date is taken first, so that cmdSave writes it.
        panels::m_date_panel::takeFocused(*this);
        // A failed write leaves both the form and the window open, with the entered values still
        // there for another try.
        if (form_.cmdSave()) {
            // accept does not pass through reject, so the form has to be closed here.
            form_.close();
            accept();
        }
    });
    // The same path as saving, with the print in place of the plain save: the window stays open
    // when cmdPrint answers false.
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        panels::m_date_panel::takeFocused(*this);
        if (form_.cmdPrint()) {
            form_.close();
            accept();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &ApReestrDialog::reject);
    // The shortcuts click the buttons instead of calling the form, so keyboard and mouse run the
    // same handler, and a disabled button would disable its shortcut as well.
    for (const auto& [keys, target] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_S), cmdSave},
                                       std::pair{QKeySequence(Qt::CTRL | Qt::Key_P), cmdPrint}}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, target, &QPushButton::click);
    }
    controls::takeProgramKeys(*this);
    // The size hint is known only once the layouts are filled, so this comes last. expandedTo
    // takes the larger of each side: a hint of 1000 by 500 gives a fixed window of 1000 by 560.
    setFixedSize(sizeHint().expandedTo(QSize(900, 560)));
}

// Deleting a child widget by hand also takes it off its parent, so the base destructor does not
// delete it a second time.
ApReestrDialog::~ApReestrDialog() {
    // The panel reads the form's descriptions: it goes before the form does.
    delete schedules;
}

void ApReestrDialog::showHeader() {
    showing_ = true;
    // A copy, because the setters below can fire the handlers that write into form_.header while
    // it is being shown. Reading from the header itself could pick up a value changed halfway
    // through.
    const RegisterHeader h = form_.header;
    txtNOM_R_RR->setText(h.NOM_R_RR);
    DATE_R_RR->m_setdata(h.DATE_R_RR);
    DATE_UTV_R_R->m_setdata(h.DATE_UTV_R_R);
    ID_GRS->m_set_org(qlonglong(h.ID_GRS));
    ID_UBP->m_set_org(qlonglong(h.ID_UBP));
    ID_FO->m_set_org(qlonglong(h.ID_FO));
    ID_TOFK->m_set_org(qlonglong(h.ID_TOFK));
    txtLS_UBP->setText(h.LS_UBP);
    txtNAME_BUD->setText(h.NAME_BUD);
    txtDOL_RUK->setText(h.DOL_RUK);
    txtNAME_RUK->setText(h.NAME_RUK);
    DATE_POD_RR->m_setdata(h.DATE_POD_RR);
    txtDOL_ISP->setText(h.DOL_ISP);
    txtNAME_ISP->setText(h.NAME_ISP);
    txtTEL_ISP->setText(h.TEL_ISP);
    DATE_POD_RR_ISP->m_setdata(h.DATE_POD_RR_ISP);
    txtKOD_PPP->setText(h.KOD_PPP);
    // Whatever the handlers wrote during the filling is replaced by the header as it was at the
    // start.
    form_.header = h;
    // Needed although the text handlers mark too: setText with an unchanged text fires nothing,
    // and on the first showing the handlers are not connected yet.
    markEmpty();
    showing_ = false;
}

// Marks six text boxes only. The number, the personal account and the budget code keep their
// normal look when empty.
void ApReestrDialog::markEmpty() {
    for (QLineEdit* b :
         {txtNAME_BUD, txtDOL_RUK, txtNAME_RUK, txtDOL_ISP, txtNAME_ISP, txtTEL_ISP}) {
        markBox(b);
    }
}

void ApReestrDialog::reject() {
    // "Отмена", Esc and the close box alike: an unsaved register goes with the window.
    form_.cmdCancel();
    form_.close();
    QDialog::reject();
}

void openApReestr(shell::Session& session, const QVariantList& args, QWidget* parent,
                  const ExecDialog& execDialog, const form_ap_reestr::OpenSchedule& openSchedule,
                  const form_ap_reestr::PrintRegister& print) {
    // Declared before the dialog and so destroyed after it, since the dialog holds a reference to
    // the form for its whole life.
    form_ap_reestr form(session, print);
    // The list a new register opens with appears before the editor does, over its opener.
    const TemplateDialogs dialogs{[parent](grids::form_select_any2& list) {
                                      return grids::SelectAny2Dialog::run(list, parent);
                                  },
                                  grids::SelectAny2Dialog::nameEntry(parent)};
    if (!form.open(form_ap_reestr::arguments(args), dialogs)) {
        return;
    }
    ApReestrDialog dialog(form, session, parent, execDialog, openSchedule);
    // The dialog's result code is dropped: by now the dialog's own handlers have saved or
    // cancelled through the form.
    execDialog(dialog);
}

// The returned function keeps references to forms and session, so both must outlive it.
form_ap_reestr::OpenSchedule scheduleEditorByName(shell::FormRegistry& forms,
                                                  shell::Session& session) {
    return [&forms, &session](const QVariantList& args) -> std::optional<int> {
        // When the form did not open, G_Return may still hold the answer of some earlier form, so
        // nothing is returned instead of reading it.
        if (!forms.open(QStringLiteral("form_ap_document"), args)) {
            return std::nullopt;
        }
        return session.pub.G_Return;
    };
}

}  // namespace vorn::treasury
