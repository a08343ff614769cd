/*
 * Builds the editor window of an expense schedule over a form_ap_document: a header page, then a
 * page with a grid for each kind of line. Most edits are written to form_.header as they are made,
 * so a save has little left to collect. In the other direction showHeader(), showPosting() and
 * showTotals() fill the boxes from the form, and showing_ keeps the handlers that would derive new
 * values from acting while the header is filled. Line editor and posting are opened through
 * callbacks that hand back session.pub.G_Return. A successful save or print closes the form and
 * accepts the dialog; leaving any other way goes through reject().
 */
#include "treasury/schedules/form_ap_document_ui.h"

#include "reference/counterparty_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "treasury/schedules/header_templates_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/number_mask.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/form_select_any2_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/panel_windows_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn::treasury {

namespace {

// What the request number box takes typed.
constexpr int kRequestNumberTyped = 3;

QLineEdit* box(QWidget* parent, const char* name, int most) {
    return lineBox(parent, name, most);
}

// Totals are computed, never typed, so the box is read-only and takes no focus; the Tab key passes
// it by.
QLineEdit* sumBox(QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(110);
    return b;
}

// Money counts in hundredths here: 1234567 units stand for 12345.67.
QString figure(Money m) {
    static const controls::NumberMask mask(QStringLiteral("99 999 999.99"));
    return mask.display(controls::ScaledNumber{m.units(), 2});
}

QLabel* label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

}  // namespace

// functions_ is built on *windows_, lookup_ on the member execDialog_ (the parameter has been
// moved from), and context_ on lookup_. Members are initialised in the order the class declares
// them, so that order has to be kept there.
ApDocumentDialog::ApDocumentDialog(form_ap_document& form, shell::Session& session, QWidget* parent,
                                   ExecDialog execDialog, form_ap_document::OpenForm lineEditor,
                                   form_ap_document::OpenForm posting)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      functions_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)),
      lookup_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_ap_document"));
    setWindowTitle(form.caption());
    // Makes every date panel of the window, on the header, in the request group and on the pages,
    // with the one functions_ shared by all. The check for impossible dates is attached before
    // Init().
    const auto date = [&](QWidget* owner, const char* name) {
        auto* d = new panels::m_date_panel(*functions_, owner);
        d->setObjectName(QString::fromLatin1(name));
        refuseImpossibleDates(*d, session_.ui());
        d->Init();
        return d;
    };

    pages = new QTabWidget(this);
    auto* first = new QWidget(pages);
    pages->addTab(first, QStringLiteral("Расходное расписание"));
    txtNOM_RR = box(first, "txtNOM_RR", 13);
    DATE_FORM_RR = date(first, "DATE_FORM_RR");
    DATE_UTV = date(first, "DATE_UTV");
    cmbVID_RR = new QComboBox(first);
    cmbVID_RR->addItems(form_ap_document::kSecrecy);
    ID_UBP = new controls::m_bank_rec_select(
        context_,
        [this](int mode, std::int64_t key, int tip) {
            const auto chosen =
                reference::openBankrek(session_, {mode, qlonglong(key), tip}, this, execDialog_);
            // The selector's answer travels through G_Return, with -1 for nothing chosen.
            session_.pub.G_Return = chosen ? int(*chosen) : -1;
        },
        first);
    ID_UBP->state.m_n_bank_rek_tip = 5;
    ID_UBP->setMinimumSize(420, 24);
    txtLS_UBP = box(first, "txtLS_UBP", 20);
    chkRASP_SCH = new QCheckBox(QStringLiteral("Лицевой счёт организации (\"03...\")"), first);
    m_NOTE_COD = new QComboBox(first);
    m_NOTE_COD->setObjectName(QStringLiteral("m_NOTE_COD"));
    m_NOTE_COD->setEditable(true);
    m_NOTE_COD->lineEdit()->setMaxLength(5);
    controls::refuseLongPastes(*m_NOTE_COD->lineEdit());
    m_NOTE_COD->setMinimumWidth(90);
    // A blank entry comes first, so the box starts empty and the user can pick "no code" from the
    // list.
    m_NOTE_COD->addItem(QString());
    // The box holds the code; each entry of the list tells its text beside the pointer.
    for (const auto& [kod, opis] : form.noteCodes()) {
        m_NOTE_COD->addItem(kod);
        // count() - 1 is the entry just added; the blank one at 0 has no tooltip.
        m_NOTE_COD->setItemData(m_NOTE_COD->count() - 1, opis, Qt::ToolTipRole);
    }
    txtNOTE_RR = box(first, "txtNOTE_RR", 254);
    cmbTYPE_KBK = new QComboBox(first);
    cmbTYPE_KBK->addItems(form_ap_document::kCodeTypes);
    cmdTemplate = new QPushButton(QStringLiteral("шаблон"), first);
    cmdTemplate->setAutoDefault(false);

    auto* g = new QGridLayout(first);
    int r = 0;
    auto* head = new QHBoxLayout;
    head->addWidget(label(first, QStringLiteral("Номер:")));
    head->addWidget(txtNOM_RR);
    head->addWidget(label(first, QStringLiteral("Дата:")));
    head->addWidget(DATE_FORM_RR);
    head->addWidget(label(first, QStringLiteral("Дата ввода в действие:")));
    head->addWidget(DATE_UTV);
    head->addStretch(1);
    head->addWidget(cmdTemplate);
    g->addLayout(head, r++, 0, 1, 2);
    // Adds a captioned row and moves r on. It shares r with the rows laid out by hand around it,
    // so the calls must stay in the order of the rows on screen.
    const auto row = [&](const QString& caption, QWidget* w) {
        g->addWidget(label(first, caption), r, 0);
        g->addWidget(w, r++, 1);
    };
    row(QStringLiteral("Секретность:"), cmbVID_RR);
    row(QStringLiteral("Участник бюджетного процесса (УБП):"), ID_UBP);
    auto* account = new QHBoxLayout;
    account->addWidget(txtLS_UBP);
    account->addWidget(chkRASP_SCH);
    g->addWidget(label(first, QStringLiteral("Лицевой счёт:")), r, 0);
    g->addLayout(account, r++, 1);
    auto* note = new QHBoxLayout;
    note->addWidget(m_NOTE_COD);
    note->addWidget(txtNOTE_RR, 1);
    g->addWidget(label(first, QStringLiteral("Специальные указания:")), r, 0);
    g->addLayout(note, r++, 1);
    row(QStringLiteral("Тип БК:"), cmbTYPE_KBK);

    auto* totals = new QGridLayout;
    const QString heads[] = {QStringLiteral("(текущий)"), QStringLiteral("(1 год)"),
                             QStringLiteral("(2 год)")};
    for (int y = 0; y < 3; ++y) {
        totals->addWidget(label(first, heads[y]), 0, y + 1, Qt::AlignCenter);
    }
    const QString switches[] = {QStringLiteral("Бюджетные ассигнования"),
                                QStringLiteral("Лимиты бюджетных обязательств"),
                                QStringLiteral("Предельные объёмы финансорования")};
    // Rows 0 to 2 are the kinds of lines, each with its switch; row 3 is the total, which has a
    // caption in place of a switch.
    for (int k = 0; k < 4; ++k) {
        if (k < 3) {
            chkEnable[std::size_t(k)] = new QCheckBox(switches[k], first);
            totals->addWidget(chkEnable[std::size_t(k)], k + 1, 0);
        } else {
            totals->addWidget(label(first, form_ap_document::kTotalCaption), k + 1, 0);
        }
        for (int y = 0; y < 3; ++y) {
            if (k == 2 && y > 0) {
                // No box is made for sums[2][1] and sums[2][2], which is why showTotals() tests
                // each pointer before writing to it.
                continue;  // financing has the current year only
            }
            sums[std::size_t(k)][std::size_t(y)] = sumBox(first);
            totals->addWidget(sums[std::size_t(k)][std::size_t(y)], k + 1, y + 1);
        }
    }
    g->addLayout(totals, r++, 0, 1, 2);

    auto* request = new QGroupBox(QStringLiteral("Заявка на кассовый расход:"), first);
    auto* rl = new QHBoxLayout(request);
    chkNOM_PP = new QCheckBox(QStringLiteral("Номер"), request);
    txtNOM_PP = box(request, "txtNOM_PP", kRequestNumberTyped);
    chkDATE_PP = new QCheckBox(QStringLiteral("Дата"), request);
    DATE_PP = date(request, "DATE_PP");
    cmdPosting = new QPushButton(request);
    cmdPosting->setAutoDefault(false);
    rl->addWidget(chkNOM_PP);
    rl->addWidget(txtNOM_PP);
    rl->addWidget(chkDATE_PP);
    rl->addWidget(DATE_PP);
    rl->addStretch(1);
    rl->addWidget(cmdPosting);
    g->addWidget(request, r++, 0, 1, 2);
    g->setRowStretch(r, 1);

    // The header is tab 0 and the kind with index k is tab k + 1. The switches, the copying and
    // the focus handler all count on this, so kLineKinds must run in the order of lineKindIndex()
    // and no tab may be put in between.
    for (LineKind kind : kLineKinds) {
        const auto k = std::size_t(lineKindIndex(kind));
        auto* page = new QWidget(pages);
        pages->addTab(page, lineKindCaption(kind));
        auto* pl = new QVBoxLayout(page);
        auto* top = new QHBoxLayout;
        top->addWidget(label(page, QStringLiteral("Дата ввода в действие:")));
        pageDates[k] = date(page, "DATE_UTV_PAGE");
        top->addWidget(pageDates[k]);
        top->addStretch(1);
        for (int y = 0; y < 3; ++y) {
            if (kind == LineKind::POF && y > 0) {
                continue;
            }
            top->addWidget(label(page, heads[y]));
            pageSums[k][std::size_t(y)] = sumBox(page);
            top->addWidget(pageSums[k][std::size_t(y)]);
        }
        pl->addLayout(top);
        lines[k] = new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, page);
        lines[k]->m_Label->setText(lineKindCaption(kind) + QLatin1Char(':'));
        pl->addWidget(lines[k], 1);
        // The grid's state is described before Init() is called on the panel, and the button
        // handler and the visible buttons are set in between.
        form.describeLines(lines[k]->state(), kind, lineEditor);
        // The print action of the panel serves here to copy lines into other kinds. copyInto()
        // returns the kinds to refresh; each grid is reloaded and its tab brought forward, so with
        // several the last stays in front. For index 2 that is tab 3. With none returned only the
        // totals are redrawn.
        lines[k]->state().m_buton_print = [this, kind] {
            for (LineKind changed : form_.copyInto(kind)) {
                const auto c = std::size_t(lineKindIndex(changed));
                lines[c]->m_updategrid();
                pages->setCurrentIndex(int(c) + 1);
            }
            showTotals();
            return true;
        };
        lines[k]->m_button_visible(
            QStringLiteral("init добавить редактировать копировать отчёт удалить"));
        lines[k]->Init();
        lines[k]->m_BCopy->setText(QStringLiteral("Скопировать в ..."));
        // Every reload of a page brings its totals anew from its lines, and page 1 after them.
        auto reload = lines[k]->state().afterUpdate;
        // reload is captured by value because afterUpdate is being replaced by this very lambda:
        // reading it from the state at call time would make it call itself. The earlier callback
        // runs first and may be empty.
        lines[k]->state().afterUpdate = [this, reload] {
            if (reload) {
                reload();
            }
            showTotals();
        };
        // Changes the date of this kind alone, while a change of DATE_UTV on the first page
        // redraws the dates of all three.
        pageDates[k]->state().m_interactive_change = [this, k] {
            form_.header.enteredOn[k] = pageDates[k]->m_getdata();
        };
    }

    cmdSave = new QPushButton(QStringLiteral("Записать"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    // Without this Enter in a box would press one of the buttons, as Qt makes those of a dialog
    // auto-default.
    for (auto* b : {cmdSave, cmdCancel, cmdPrint}) {
        b->setAutoDefault(false);
    }
    m_PrintDel = new QCheckBox(QStringLiteral("\"Резать\" печатную форму"), this);
    m_PrintDel->setObjectName(QStringLiteral("m_PrintDel"));
    m_PrintDel->setChecked(form_.cutPrint);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_PrintDel);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    ID_UBP->Init();
    // The first filling comes before the connections below, so those handlers do not see it. When
    // a template is applied showHeader() runs again with them in place, and then showing_ and the
    // saved copy of the header matter.
    showHeader();

    connect(txtNOM_RR, &QLineEdit::textChanged, this,
            [this](const QString& t) { form_.header.NOM_RR = t; });
    // accountChanged() can alter RASP_SCH, so the tick is set again from the header after each
    // change of the account.
    connect(txtLS_UBP, &QLineEdit::textChanged, this, [this](const QString& t) {
        form_.accountChanged(t);
        chkRASP_SCH->setChecked(form_.header.RASP_SCH);
    });
    connect(chkRASP_SCH, &QCheckBox::toggled, this,
            [this](bool on) { form_.header.RASP_SCH = on; });
    connect(txtNOTE_RR, &QLineEdit::textChanged, this,
            [this](const QString& t) { form_.header.NOTE_RR = t; });
    connect(m_NOTE_COD, &QComboBox::editTextChanged, this, [this](const QString& code) {
        // The code is put into the box by showHeader() as well, and the stored note must not then
        // give way to the one that goes with the code.
        if (showing_) {
            return;
        }
        form_.noteCodeChanged(code);
        txtNOTE_RR->setText(form_.header.NOTE_RR);
    });
    // The list index is itself the stored value, as text: the second entry gives "1". An index of
    // -1, no selection, is stored as "0".
    connect(cmbVID_RR, &QComboBox::currentIndexChanged, this,
            [this](int i) { form_.header.VID_RR = QString::number(std::max(0, i)); });
    connect(cmbTYPE_KBK, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Only the first two characters of the entry are stored; showHeader() finds the entry
        // again by that prefix. value() gives an empty string for an index of -1 and does not
        // fail.
        form_.header.TYPE_KBK = form_ap_document::kCodeTypes.value(i).left(2);
    });
    DATE_FORM_RR->state().m_interactive_change = [this] {
        form_.header.DATE_FORM_RR = DATE_FORM_RR->m_getdata();
    };
    DATE_UTV->state().m_interactive_change = [this] {
        // The dates of the pages may differ from the header's. Were this to run while a header is
        // being shown, entryDateChanged() could put the header's date in place of the stored ones.
        if (showing_) {
            return;
        }
        form_.entryDateChanged(DATE_UTV->m_getdata());
        for (std::size_t k = 0; k < 3; ++k) {
            pageDates[k]->m_setdata(form_.header.enteredOn[k]);
        }
    };
    DATE_PP->state().m_interactive_change = [this] { form_.header.DATE_PP = DATE_PP->m_getdata(); };
    connect(txtNOM_PP, &QLineEdit::textChanged, this,
            [this](const QString& t) { form_.header.NOM_PP = t; });
    // The tick is kept in the form, apart from the number itself: clearing it disables the box but
    // leaves NOM_PP as it was.
    connect(chkNOM_PP, &QCheckBox::toggled, this, [this](bool on) {
        form_.numberTicked = on;
        txtNOM_PP->setEnabled(on);
    });
    connect(chkDATE_PP, &QCheckBox::toggled, this, [this](bool on) {
        form_.dateTicked = on;
        DATE_PP->setEnabled(on);
    });
    // A kind switched off keeps its tab, but everything on it is disabled. The totals are worked
    // out again because enabled[k] has changed.
    for (std::size_t k = 0; k < 3; ++k) {
        connect(chkEnable[k], &QCheckBox::toggled, this, [this, k](bool on) {
            form_.header.enabled[k] = on;
            pages->widget(int(k) + 1)->setEnabled(on);
            showTotals();
        });
    }
    // While a header is shown the key is only stored, with kNoRequisites for zero or less, so the
    // stored account stays. When the user chooses, participantChosen() decides whether the account
    // box is refreshed; its setText() then runs accountChanged() and so brings the tick up to date
    // too.
    ID_UBP->state.m_name_org_interactive_change = [this](std::int64_t key, std::int64_t) {
        if (showing_) {
            form_.header.ID_UBP = key > 0 ? key : kNoRequisites;
        } else if (form_.participantChosen(key)) {
            txtLS_UBP->setText(form_.header.LS_UBP);
        }
        return true;
    };
    connect(cmdTemplate, &QPushButton::clicked, this, [this] {
        // Only an applied template changes what is on screen; with another outcome the boxes are
        // left as they are.
        if (form_.cmdTemplate(templateDialogsOver(this)) == HeaderTemplates::Outcome::Applied) {
            showHeader();
        }
    });
    connect(cmdPosting, &QPushButton::clicked, this, [this, posting] {
        form_.cmdPosting(posting);
        // Number, date, both ticks and the caption of the button are read again whatever the
        // posting's editor answered.
        showPosting();
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        // Ctrl+S presses this button without moving the focus, so a date panel may still be the
        // one being typed in. The text boxes need no such step, as they write to the header at
        // each textChanged. If cmdSave() returns false, the window stays open with everything in
        // it.
        panels::m_date_panel::takeFocused(*this);
        if (form_.cmdSave()) {
            form_.close();
            accept();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &ApDocumentDialog::reject);
    connect(m_PrintDel, &QCheckBox::toggled, this, [this](bool on) { form_.cutPrint = on; });
    // A print that did not happen (the list left, the settings chosen) leaves the editor open.
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        panels::m_date_panel::takeFocused(*this);
        if (form_.cmdPrint()) {
            form_.close();
            accept();
        }
    });
    // The first page is entered at its number, a table's page at its grid.
    connect(pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0) {
            txtNOM_RR->setFocus();
        } else if (page <= int(lines.size())) {
            // Tab 2 is lines[1]. The handler also runs when the copying brings a tab forward, so
            // the focus lands in the grid that received the lines.
            lines[std::size_t(page - 1)]->m_Grild->setFocus();
        }
    });
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, cmdSave, &QPushButton::click);
    controls::takeProgramKeys(*this);
    // Has to come after everything is laid out, as sizeHint() depends on it. Width and height are
    // raised separately: a hint of 1000 by 500 becomes 1000 by 600.
    setFixedSize(sizeHint().expandedTo(QSize(900, 600)));
}

ApDocumentDialog::~ApDocumentDialog() {
    // The panels read the form's descriptions: they go before the form does.
    for (auto* p : lines) {
        // Left to Qt, the panels would be deleted by the QWidget destructor, after the members of
        // this class are gone. Deleting a child here also takes it off its parent's list, so it is
        // not deleted twice.
        delete p;
    }
}

// Fills the window from the header without letting the filling change it. setText() and
// setChecked() fire the same handlers as the user's typing, and these write to form_.header, so
// the boxes are filled from a copy and the copy is put back at the end.
void ApDocumentDialog::showHeader() {
    showing_ = true;
    const ScheduleHeader h = form_.header;
    txtNOM_RR->setText(h.NOM_RR);
    DATE_FORM_RR->m_setdata(h.DATE_FORM_RR);
    DATE_UTV->m_setdata(h.DATE_UTV);
    // Text that is no number gives 0 and so the first entry; a stored "7" is shown as entry 3.
    cmbVID_RR->setCurrentIndex(std::clamp(h.VID_RR.toInt(), 0, 3));
    ID_UBP->m_set_org(qlonglong(h.ID_UBP));
    txtLS_UBP->setText(h.LS_UBP);
    chkRASP_SCH->setChecked(h.RASP_SCH);
    m_NOTE_COD->setEditText(h.NOTE_CODE);
    txtNOTE_RR->setText(h.NOTE_RR);
    for (int i = 0; i < form_ap_document::kCodeTypes.size(); ++i) {
        if (form_ap_document::kCodeTypes[i].startsWith(h.TYPE_KBK)) {
            cmbTYPE_KBK->setCurrentIndex(i);
        }
    }
    for (std::size_t k = 0; k < 3; ++k) {
        chkEnable[k]->setChecked(h.enabled[k]);
        // Set outright and not left to the toggled handler: that signal comes only when the tick
        // changes, and at the first filling it is not connected yet.
        pages->widget(int(k) + 1)->setEnabled(h.enabled[k]);
        pageDates[k]->m_setdata(h.enteredOn[k]);
    }
    // Undoes what the handlers wrote meanwhile, such as RASP_SCH set by accountChanged() or a
    // VID_RR of "7" turned into "3" by the clamped list. It must precede showPosting() and
    // showTotals(), which read the form and not the copy.
    form_.header = h;
    showing_ = false;
    showPosting();
    showTotals();
}

// Fills the request group from the form. The boxes are enabled here directly, because a tick that
// is already off sends no toggled signal and its box would stay enabled.
void ApDocumentDialog::showPosting() {
    chkNOM_PP->setChecked(form_.numberTicked);
    chkDATE_PP->setChecked(form_.dateTicked);
    txtNOM_PP->setEnabled(form_.numberTicked);
    DATE_PP->setEnabled(form_.dateTicked);
    // Typing stops at three characters; the posting's number, or one stored longer, is shown
    // whole, as it is written back.
    txtNOM_PP->setMaxLength(std::max<int>(kRequestNumberTyped, int(form_.header.NOM_PP.size())));
    // The limit has to be raised first: with a limit of 3 a number of five characters would be cut
    // by setText(), and the textChanged handler would write the cut text back into NOM_PP.
    txtNOM_PP->setText(form_.header.NOM_PP);
    DATE_PP->m_setdata(form_.header.DATE_PP);
    cmdPosting->setText(form_.postingCaption());
}

// m_update_sum() is called once, before any box is written. The first page takes its figures from
// the summary it returns, the other pages theirs from header.totals.
void ApDocumentDialog::showTotals() {
    const form_ap_document::Summary s = form_.m_update_sum();
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t y = 0; y < 3; ++y) {
            if (QLineEdit* b = sums[k][y]) {
                // Row 3 exists in sums only; rows and pageSums are read for k below 3.
                b->setText(figure(k < 3 ? s.rows[k][y] : s.total[y]));
            }
            if (k < 3) {
                if (QLineEdit* b = pageSums[k][y]) {
                    b->setText(figure(form_.header.totals[k][y]));
                }
            }
        }
    }
}

// Cancel, Esc and the window's close button all arrive here through QDialog, so the form is
// cancelled and closed before the dialog goes.
void ApDocumentDialog::reject() {
    form_.cmdCancel();
    form_.close();
    QDialog::reject();
}

void openApDocument(shell::Session& session, shell::FormRegistry& forms, const QVariantList& args,
                    QWidget* parent, const ApDocumentDialog::ExecDialog& execDialog,
                    const form_ap_document::PrintSchedule& print) {
    // Declared before the dialog, which refers to it until its own destructor has run.
    form_ap_document form(session, print);
    const TemplateDialogs dialogs{[parent](grids::form_select_any2& list) {
                                      return grids::SelectAny2Dialog::run(list, parent);
                                  },
                                  grids::SelectAny2Dialog::nameEntry(parent)};
    // When open() returns false no window is built at all.
    if (!form.open(form_ap_document::arguments(args, session.oorg.GetCur_glava().trimmed()),
                   dialogs)) {
        return;
    }
    // Turns the name of a registered form into a callback. nullopt means that the form could not
    // be opened, which differs from an answer of -1. G_Return is shared by all forms, so it is
    // read at once, before another form can overwrite it. The name is captured by value, as the
    // lambda outlives this call.
    const auto byName = [&forms, &session](const QString& name) {
        return [&forms, &session, name](const QVariantList& a) -> std::optional<int> {
            if (!forms.open(name, a)) {
                return std::nullopt;
            }
            return session.pub.G_Return;
        };
    };
    ApDocumentDialog dialog(form, session, parent, execDialog,
                            byName(QStringLiteral("form_ap_document_table")),
                            byName(QStringLiteral("form_ap_provodka")));
    execDialog(dialog);
}

}  // namespace vorn::treasury
