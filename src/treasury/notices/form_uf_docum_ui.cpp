/*
 * Builds and runs the two Qt dialogs in which a notice and a single line of it are edited, and
 * holds the functions that open them. The values under edit live in a form object that the dialog
 * refers to: showForm writes them into the boxes, takeBoxes reads the boxes back, and showMarks
 * colours boxes by what the form finds missing or wrong. Buttons and pickers run takeBoxes, let
 * the form change its values, then run showForm, so typed text is not lost. showing_ stays up
 * while showForm fills the boxes and keeps the change hooks still. The open functions create the
 * form before the dialog and leave the outcome in G_Return.
 */
#include "treasury/notices/form_uf_docum_ui.h"

#include "platform/ui/ui.h"
#include "reference/counterparty_forms_ui.h"
#include "shell/services/session.h"
#include "treasury/notices/form_uv_findlist_ui.h"
#include "treasury/records/editor_boxes_ui.h"
#include "treasury/records/typed_amount.h"
#include "ui/controls/budget_code_ui.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/form_select_any2_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/panel_windows_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn::treasury {

namespace {

QLineEdit* box(QWidget* parent, const char* name, int most) {
    QLineEdit* b = lineBox(parent, name, most);
    // paint changes only the palette, so the box has to fill its own background for the colour to
    // be drawn.
    b->setAutoFillBackground(true);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Qt makes push buttons in a dialog auto-default, and Enter in a text box would then press one
    // of them. With this off, Enter cannot save or cancel by accident.
    b->setAutoDefault(false);
    return b;
}

// Routes the keys through the button's click, so a shortcut and the mouse share one handler. A
// disabled button ignores click, hence its shortcut does nothing either. The window owns the
// shortcut and deletes it.
void shortcut(QWidget* window, const QKeySequence& keys, QPushButton* target) {
    auto* s = new QShortcut(keys, window);
    QObject::connect(s, &QShortcut::activated, target, &QPushButton::click);
}

// Unpacks a colour number with red in the lowest byte, then green, then blue. For 0x0080FF the
// green is (value >> 8) & 0xFF = 0x80 and the blue is 0, while red is 0xFF. Both palette roles are
// set because text boxes draw with Base and combo boxes with Button, and the callers pass either
// kind.
void paint(QWidget* w, controls::ColourNumber c) {
    QPalette p = w->palette();
    const QColor colour(c.red(), (c.value >> 8) & 0xFF, (c.value >> 16) & 0xFF);
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
}

// The items keep the order given, and the forms count positions from 1 while the combo box counts
// from 0. Callers therefore subtract 1 when showing a position and add 1 when reading it back.
QComboBox* list(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setAutoFillBackground(true);
    return c;
}

// The panel keeps using the functions object it is given, so the dialogs hold that object in
// adMain_ for as long as their date panels are in use.
panels::m_date_panel* datePanel(panels::ad_main_functions& functions, ui::Ui& ui, QWidget* parent,
                                const char* name) {
    auto* d = new panels::m_date_panel(functions, parent);
    d->setObjectName(QString::fromLatin1(name));
    // A typed date that does not exist is refused with a word, not just put back.
    refuseImpossibleDates(*d, ui);
    // Room for the date in words beside its two buttons.
    d->setMaximumWidth(190);
    return d;
}

// The requisites dictionary as the pickers open it: its answer in G_Return.
controls::BankRecChooser::Dictionary dictionary(shell::Session& session, QWidget* parent,
                                                const ExecDialog& execDialog) {
    // The returned function outlives this call: it copies execDialog and the parent pointer but
    // holds the session by reference, so the session must outlast the picker.
    return [&session, parent, execDialog](int mode, std::int64_t key, int tip) {
        // Reset first, so that closing the dictionary without a choice leaves -1 and not the
        // answer of an earlier dialog.
        session.pub.G_Return = -1;
        if (auto chosen =
                reference::openBankrek(session, {mode, qlonglong(key), tip}, parent, execDialog)) {
            session.pub.G_Return = int(*chosen);
        }
    };
}

// Given to the recipient picker of the line dialog and to the pickers NoticeDialog::picker makes,
// so a change here moves them all together.
constexpr int kNoticeRequisites = 6;

}  // namespace

// --- the line ----------------------------------------------------------------------------

NoticeLineDialog::NoticeLineDialog(form_uf_docum_table& form, shell::Session& session,
                                   QWidget* parent, ExecDialog execDialog,
                                   ChooseSource chooseSource)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      chooseSource_(std::move(chooseSource)),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      adMain_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)),
      lookup_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    // The constructor works in a fixed order: create the boxes, lay them out, hide or lock what
    // the mode does not use, fill them from the form, and only then connect the hooks. Connecting
    // earlier would let the first fill come back as if the user had typed it.
    setObjectName(QStringLiteral("form_uf_docum_table"));
    setWindowTitle(form.caption());
    // Read once, so the mode is settled for the life of the dialog. It decides which recipient box
    // is shown, whether the restore buttons appear and which rows are hidden.
    const bool details = form.newDetails();
    kind = list(this, "kind", documentKindItems());
    name = box(this, "NAME_PP", 160);
    cmdDocument = button(this, "cmdDocument", "Документ");
    // Without a chooser there is nothing the button could open. The click handler tests the same
    // function again before calling it.
    cmdDocument->setEnabled(static_cast<bool>(chooseSource_));
    number = box(this, "NOM_PP", 15);
    date = datePanel(*adMain_, session.ui(), this, "DATE_PP");
    recipient =
        new controls::m_bank_rec_select(context_, dictionary(session, this, execDialog_), this);
    recipient->setObjectName(QStringLiteral("ID_PP"));
    recipient->state.m_n_bank_rek_tip = kNoticeRequisites;
    recipient->setMinimumSize(360, 24);
    recipientName = box(this, "CNAME_PP", 160);
    inn = box(this, "INN_PP", 12);
    kpp = box(this, "KPP_PP", 9);
    okato = box(this, "OKATO", 11);
    account = new NoticeAccountBox(session.database(), QStringLiteral("m_srch_select"), this);
    account->setObjectName(QStringLiteral("LS_UBP"));
    account->Init(session.pub.m_kodorg);
    code = new controls::m_kod_bk(context_, this);
    code->setObjectName(QStringLiteral("m_kod_bk"));
    code->setMinimumSize(560, 64);
    addKlass = box(this, "ADD_KLASS", 22);
    sum = box(this, "SUM_PP", 20);
    // Allows an optional minus, up to 17 digits or spaces, and a point or comma with at most two
    // decimals: "1 234,5" can be typed, a third decimal cannot. It also lets through an empty box
    // or a lone minus, so save still has to check that the text is an amount.
    sum->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[\\d ]{0,17}([.,]\\d{0,2})?")), sum));
    purpose = box(this, "PURPOSE", 210);
    note = box(this, "NOTE", 254);
    requestNumber = box(this, "NOM_ZR", 15);
    requestDate = datePanel(*adMain_, session.ui(), this, "DATE_ZR");
    fund = list(this, "FUND_SOURCE", fundSourceItems());
    cmdSave = button(this, "cmdSave", "Записать");
    cmdCancel = button(this, "cmdCancel", "Отмена");

    using F = form_uf_docum_table::Field;
    auto* g = new QGridLayout;
    int r = 0;
    // Makes the small button that puts one field back. The object name carries the field's number,
    // which the sorting step further down reads, so the two must agree on the name's form.
    const auto restore = [this, details](F f) -> QWidget* {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("restore%1").arg(int(f)));
        b->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        b->setToolTip(QStringLiteral("Вернуть значение уточняемого документа"));
        // Clicking the button leaves the focus in the box being edited, and Tab passes over it.
        b->setFocusPolicy(Qt::NoFocus);
        // Each button is created in both modes and hidden when not needed, so restoreButtons is
        // filled the same way either way.
        b->setVisible(details);
        restoreButtons.push_back(b);
        connect(b, &QToolButton::clicked, this, [this, f] {
            // The other boxes are stored before the form restores its field; otherwise showForm
            // would write back old values over what was just typed in them.
            takeBoxes();
            form_.restore(f);
            showForm();
        });
        return b;
    };
    // Adds a captioned row and moves r on. The label is returned so that the caller can hide it
    // along with its box; hiding the box alone would leave the caption standing.
    const auto row = [&](const char* caption, QWidget* w, QWidget* extra = nullptr) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        g->addWidget(label, r, 0);
        g->addWidget(w, r, 1);
        if (extra) {
            g->addWidget(extra, r, 2);
        }
        ++r;
        return label;
    };
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kind, 1);
    kindRow->addWidget(cmdDocument);
    g->addWidget(new QLabel(QStringLiteral("Код документа:"), this), r, 0);
    g->addLayout(kindRow, r++, 1);
    row("Наименование ПД:", name);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(number);
    numberRow->addWidget(new QLabel(QStringLiteral("Дата:"), this));
    numberRow->addWidget(date);
    numberRow->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Номер:"), this), r, 0);
    g->addLayout(numberRow, r++, 1);
    // The two recipient boxes share their row: the picker for a clarified document, the
    // typed name for new details.
    auto* recipientRow = new QHBoxLayout;
    recipientRow->addWidget(recipient, 1);
    recipientRow->addWidget(recipientName, 1);
    g->addWidget(new QLabel(QStringLiteral("Получатель:"), this), r, 0);
    // r is not advanced here because the restore button on the next statement belongs in the same
    // row, in column 2, and it is that statement which moves on.
    g->addLayout(recipientRow, r, 1);
    g->addWidget(restore(F::Name), r++, 2);
    row("ИНН:", inn, restore(F::Inn));
    row("КПП:", kpp, restore(F::Kpp));
    row("ОКАТО:", okato, restore(F::Okato));
    row("№ банковского счёта:", account, restore(F::Account));
    // The code control spans the caption and box columns, so it gets no label from row() and its
    // restore button is placed by hand.
    g->addWidget(code, r, 0, 1, 2);
    g->addWidget(restore(F::Kbk), r++, 2);
    row("Код цели:", addKlass, restore(F::AddKlass));
    row("Сумма:", sum, restore(F::Sum));
    row("Назначение платежа:", purpose, restore(F::Purpose));
    QLabel* noteLabel = row("Примечание:", note);
    QLabel* requestLabel = row("Номер заявки на кассовый расход:", requestNumber);
    QLabel* requestDateLabel = row("Дата заявки на кассовый расход:", requestDate);
    QLabel* fundLabel = row("Вид средств:", fund, restore(F::Fund));
    // The buttons stand in the order of the fields they restore.
    std::vector<QToolButton*> ordered(10);
    // mid(7) drops the seven letters of "restore", so "restore3" goes to slot 3. Ten fields were
    // given a button above, and their Field values have to run from 0 to 9: a larger one would
    // write outside the vector, and a gap would leave a null pointer in restoreButtons.
    for (QToolButton* b : restoreButtons) {
        ordered[std::size_t(b->objectName().mid(7).toInt())] = b;
    }
    restoreButtons = ordered;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // Boxes that are locked or hidden here are still filled by showForm and read by takeBoxes, so
    // their values pass through the dialog unchanged. A box left out of showForm would wipe its
    // field on the next takeBoxes.
    if (details) {
        recipient->hide();
        for (QWidget* w : {static_cast<QWidget*>(kind), static_cast<QWidget*>(name),
                           static_cast<QWidget*>(cmdDocument), static_cast<QWidget*>(number),
                           static_cast<QWidget*>(date)}) {
            w->setEnabled(false);
        }
        for (QWidget* w :
             {static_cast<QWidget*>(note), static_cast<QWidget*>(noteLabel),
              static_cast<QWidget*>(requestNumber), static_cast<QWidget*>(requestLabel),
              static_cast<QWidget*>(requestDate), static_cast<QWidget*>(requestDateLabel)}) {
            w->hide();
        }
    } else {
        recipientName->hide();
        fund->hide();
        fundLabel->hide();
    }

    // Initialised and filled while its hook is still unset, so neither step reaches setRecipient
    // and no recipient change is recorded on opening.
    recipient->Init();
    showForm();
    // The chosen key reaches the form only through this hook, since takeBoxes does not read the
    // picker. Typed text is stored first, setRecipient then changes what depends on the recipient,
    // and showForm displays it. A true answer from setRecipient sends the user on to the account.
    recipient->state.m_name_org_interactive_change = [this](std::int64_t key, std::int64_t) {
        if (showing_) {
            return true;
        }
        takeBoxes();
        const bool focus = form_.setRecipient(key);
        showForm();
        if (focus) {
            account->setFocus();
        }
        return true;
    };
    // activated comes from the user's choice alone, not from setCurrentIndex, so no showing_ test
    // is needed. The first item has index 0 and is passed to the form as position 1.
    connect(kind, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        takeBoxes();
        form_.chooseKind(index + 1);
        showForm();
    });
    // While the user types, the form is brought up to date and the colours redrawn, but the boxes
    // are not refilled: running showForm here would move the cursor and could rewrite half-typed
    // text.
    for (QLineEdit* e : {name, number, recipientName, inn, kpp, okato, addKlass, sum, purpose}) {
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!showing_) {
                takeBoxes();
                showMarks();
            }
        });
    }
    account->changed = [this] {
        if (!showing_) {
            takeBoxes();
            showMarks();
        }
    };
    connect(fund, qOverload<int>(&QComboBox::activated), this, [this] {
        takeBoxes();
        showMarks();
    });
    connect(cmdDocument, &QPushButton::clicked, this, [this] {
        if (!chooseSource_) {
            return;
        }
        // Stored before the chooser opens, since showForm refills every box after a document is
        // taken and would otherwise bring back the values from before the typing.
        takeBoxes();
        session_.pub.G_Return = -1;
        const auto chosen = chooseSource_(form_.m_DocID);
        // Both an absent answer and an identifier of 0 or less mean nothing was chosen, and the
        // line stays as it was.
        if (chosen && chosen->G_Return > 0) {
            form_.takeSource(chosen->G_Return, chosen->G_Return_Tip_Doc);
            showForm();
        }
    });
    // The dialog closes only when save succeeds; after a refusal it stays open with everything
    // typed still in place.
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (save()) {
            accept();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), cmdSave);
    controls::takeProgramKeys(*this);
    adjustSize();
    // Fixed after the mode's boxes are hidden and the values filled, so the size fits the rows
    // that are really shown.
    setFixedSize(sizeHint());
}

NoticeLineDialog::~NoticeLineDialog() = default;

// Writes the form's values into the boxes. Hooks that fire meanwhile see showing_ and do nothing;
// without that, takeBoxes would run halfway through and copy boxes not yet filled over the new
// values.
void NoticeLineDialog::showForm() {
    showing_ = true;
    const NoticeLine& v = form_.v;
    // Position 1 is the first item. Position 0 gives index -1, which a combo box shows as no
    // selection.
    kind->setCurrentIndex(form_.kindPosition - 1);
    name->setText(v.NAME_PP);
    // So is the number of the document chosen.
    number->setMaxLength(std::max<int>(form_uf_docum_table::numberWidth(), v.NOM_PP.size()));
    // The limit had to be raised before this, because QLineEdit cuts text to its maximum length as
    // it is set, and the next takeBoxes would store the cut number. A shorter number later brings
    // the limit back to the usual width.
    number->setText(v.NOM_PP);
    date->m_setdata(v.DATE_PP);
    // An identifier of 0 or less is shown as no recipient by passing -1.
    recipient->m_set_org(qlonglong(v.ID_PP > 0 ? v.ID_PP : -1));
    recipientName->setText(v.CNAME_PP);
    inn->setText(v.INN_PP);
    kpp->setText(v.KPP_PP);
    okato->setText(v.OKATO);
    account->set_value(v.LS_UBP);
    // The type is set before the code itself. An empty type is passed as two blanks, and an empty
    // code is not passed on at all.
    code->m_set_tip_kbk(v.TYPE_KBK.isEmpty() ? shell::XValue(QStringLiteral("  "))
                                             : shell::XValue(v.TYPE_KBK));
    if (!v.KBK.isEmpty()) {
        code->m_set_kbk({v.KBK});
    }
    addKlass->setText(v.ADD_KLASS);
    // What was typed stays while it stands for the line's amount, and a sum the line cannot
    // keep stays too (the save refuses it) until the line's amount itself changes. An empty
    // box shows the amount.
    const auto typed = typedAmount(sum->text());
    // There are three reasons to rewrite the box: it is blank, its text is an amount other than
    // the line's, or its text is no amount and the line's amount has changed since it was last
    // shown. So "100,5" stays for a line of 100.50, while unreadable text left over an amount of
    // 100 gives way once a chosen document makes it 250.
    if (sum->text().trimmed().isEmpty() || (typed ? *typed != v.SUM_PP : v.SUM_PP != shownSum_)) {
        sum->setText(v.SUM_PP.toString(QLatin1Char(',')));
    }
    // Remembers the amount the box was last matched with, which the test above needs when the text
    // cannot be read as an amount.
    shownSum_ = v.SUM_PP;
    // A purpose taken from a payment order is shown whole, however long, for the user to
    // shorten: the save refuses it while it is longer than the line keeps.
    purpose->setMaxLength(std::max<int>(form_uf_docum_table::purposeWidth(), v.PURPOSE.size()));
    purpose->setText(v.PURPOSE);
    note->setText(v.NOTE);
    requestNumber->setText(v.NOM_ZR);
    requestDate->m_setdata(v.DATE_ZR);
    fund->setCurrentIndex(form_.fundPosition - 1);
    // Lowered before the marks are drawn; from here on edits count as the user's again.
    showing_ = false;
    showMarks();
}

// Colours from the form's values and not from the boxes, so takeBoxes or showForm must have run
// just before, or the colours lag behind the text. The kind is judged by the code at its position,
// the rest by neededMark or by the form's own mark for the field.
void NoticeLineDialog::showMarks() {
    using F = form_uf_docum_table::Field;
    paint(kind, form_uf_docum_table::neededMark(documentKindCode(form_.kindPosition)));
    paint(name, form_uf_docum_table::neededMark(form_.v.NAME_PP));
    paint(number, form_uf_docum_table::neededMark(form_.v.NOM_PP));
    for (auto [w, f] : {std::pair<QWidget*, F>{recipientName, F::Name},
                        {inn, F::Inn},
                        {kpp, F::Kpp},
                        {okato, F::Okato},
                        {account, F::Account},
                        {addKlass, F::AddKlass},
                        {sum, F::Sum},
                        {purpose, F::Purpose},
                        {fund, F::Fund}}) {
        paint(w, form_.mark(f));
    }
}

// Copies the boxes into the form without checking them; the form's save does the checking. The
// recipient's identifier is left out on purpose of this path, as it changes through the picker's
// hook.
void NoticeLineDialog::takeBoxes() {
    // Runs before the date panels are read, so that a date still being typed counts. Ctrl+S
    // reaches the save without moving the focus, and nothing else would finish that entry.
    panels::m_date_panel::takeFocused(*this);
    NoticeLine& v = form_.v;
    form_.kindPosition = kind->currentIndex() + 1;
    v.NAME_PP = name->text();
    v.NOM_PP = number->text();
    v.DATE_PP = date->m_getdata();
    v.CNAME_PP = recipientName->text();
    v.INN_PP = inn->text();
    v.KPP_PP = kpp->text();
    v.OKATO = okato->text();
    v.LS_UBP = account->get_value();
    v.TYPE_KBK = code->m_get_tip_kbk().text();
    v.KBK = code->m_get_kbk();
    v.ADD_KLASS = addKlass->text();
    // Text that is not an amount leaves the line's sum and shownSum_ as they were. That is why
    // save looks at the text itself before it calls this.
    if (auto amount = typedAmount(sum->text())) {
        v.SUM_PP = *amount;
        shownSum_ = *amount;
    }
    v.PURPOSE = purpose->text();
    v.NOTE = note->text();
    v.NOM_ZR = requestNumber->text();
    v.DATE_ZR = requestDate->m_getdata();
    form_.fundPosition = fund->currentIndex() + 1;
}

// Returns true only when the form has stored the line. The sum is checked first because takeBoxes
// would quietly keep the previous amount in place of an unreadable one, and that old amount would
// be saved.
bool NoticeLineDialog::save() {
    if (!typedAmount(sum->text())) {
        session_.ui().messageBox(QStringLiteral("Сумма указывается числом с двумя знаками после "
                                                "запятой"),
                                 ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        sum->setFocus();
        return false;
    }
    takeBoxes();
    const auto saved = form_.save();
    // An empty answer is a refusal by the form: result_ keeps its value and the dialog remains
    // open.
    if (!saved) {
        return false;
    }
    result_ = *saved;
    return true;
}

// --- the notice --------------------------------------------------------------------------

controls::m_bank_rec_select* NoticeDialog::picker(const char* name,
                                                  std::function<bool(std::int64_t)> take,
                                                  QWidget* focus) {
    // Makes one of the notice's pickers. take hands the chosen key to the form and says whether
    // the focus should move on to the focus box; take functions that return false are given no
    // such box.
    auto* p =
        new controls::m_bank_rec_select(context_, dictionary(session_, this, execDialog_), this);
    p->setObjectName(QString::fromLatin1(name));
    p->state.m_n_bank_rek_tip = kNoticeRequisites;
    p->setMinimumSize(420, 24);
    // Unlike in the line dialog, this hook is set as soon as the picker exists, before it is
    // initialised. It relies on showing_ being up whenever the program itself changes the picker.
    p->state.m_name_org_interactive_change = [this, take, focus](std::int64_t key, std::int64_t) {
        if (showing_) {
            return true;
        }
        // The whole header is stored before take runs, so that the form works on what is on the
        // screen and showForm does not undo recent typing.
        takeBoxes();
        const bool moved = take(key);
        showForm();
        if (moved && focus) {
            focus->setFocus();
        }
        return true;
    };
    return p;
}

// Builds three pages and the buttons below them, fills the boxes from the form, then attaches the
// line panels and the button handlers. The form is held by reference and has to outlive the
// dialog; print may be null, and the print settings then stay unconnected.
NoticeDialog::NoticeDialog(form_uf_docum& form, shell::Session& session, QWidget* parent,
                           ExecDialog execDialog, FindListMemory* memory, NoticePrint* print)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      memory_(memory),
      print_(print),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      adMain_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)),
      lookup_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_uf_docum"));
    setWindowTitle(form.caption());
    db::Database& db = session.database();
    // The changed hook is attached after Init, so initialising the box does not count as an edit.
    const auto accountBox = [&](const char* name) {
        auto* b = new NoticeAccountBox(db, QStringLiteral("m_srch_select"), this);
        b->setObjectName(QString::fromLatin1(name));
        b->Init(session.pub.m_kodorg);
        b->setAutoFillBackground(true);
        b->changed = [this] {
            if (!showing_) {
                takeBoxes();
                showMarks();
            }
        };
        return b;
    };
    pages = new QTabWidget(this);
    auto* main = new QWidget;
    auto* lines = new QWidget;
    auto* more = new QWidget;
    pages->addTab(main, QStringLiteral("Основные"));
    pages->addTab(lines, QStringLiteral("Реквизиты документов"));
    pages->addTab(more, QStringLiteral("Дополнительны поля"));

    number = box(main, "NOM_UF", 15);
    date = datePanel(*adMain_, session.ui(), main, "DATE_UF");
    // Created before its picker, because picker copies the pointer when it is called. Swapped
    // round, the picker would keep an unset pointer and moving the focus would fail. The payer's
    // account and the financial body's account come first for the same reason.
    participantAccount = accountBox("LS_UBP");
    participant = picker(
        "ID_UBP", [this](std::int64_t k) { return form_.setParticipant(k); }, participantAccount);
    chief = picker(
        "ID_GRS",
        [this](std::int64_t k) {
            form_.setChief(k);
            return false;
        },
        nullptr);
    chapter = box(main, "GLAVA_GRS", 3);
    treasury = picker(
        "ID_TOFK",
        [this](std::int64_t k) {
            form_.setTreasury(k);
            return false;
        },
        nullptr);
    requestNumber = box(main, "NOM_ZF", 15);
    requestDate = datePanel(*adMain_, session.ui(), main, "DATE_ZF");
    payerAccount = accountBox("BS_PL");
    payer = picker(
        "ID_PL", [this](std::int64_t k) { return form_.setPayer(k); }, payerAccount);
    payerInn = box(main, "INN_PL", 12);
    payerKpp = box(main, "KPP_PL", 9);
    // The three boxes stand for three separate header fields in this order: index 0 is PASP, 1 is
    // PASP2 and 2 is PASP3. showForm and takeBoxes rely on the same order.
    for (int i = 0; i < 3; ++i) {
        passport[i] = box(main, i == 0 ? "PASP" : (i == 1 ? "PASP2" : "PASP3"), 254);
    }
    signDate = datePanel(*adMain_, session.ui(), main, "DATE_POD");
    fund = list(main, "FUND_SOURCE", fundSourceItems());

    auto* g = new QGridLayout(main);
    int r = 0;
    // Shares the counter r between pages, so r has to go back to 0 before the third page's grid is
    // filled.
    const auto row = [&](QGridLayout* grid, const char* caption, QWidget* w) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption)), r, 0);
        grid->addWidget(w, r++, 1);
    };
    auto* head = new QHBoxLayout;
    head->addWidget(number);
    head->addWidget(new QLabel(QStringLiteral("Дата:")));
    head->addWidget(date);
    head->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Номер:")), r, 0);
    g->addLayout(head, r++, 1);
    row(g, "Участник бюджетного процесса:", participant);
    row(g, "Лицевой счёт:", participantAccount);
    row(g, "Главный распорядитель бюджетных средств:", chief);
    row(g, "Код по БК:", chapter);
    row(g, "Орган ФК (Кому):", treasury);
    auto* request = new QHBoxLayout;
    request->addWidget(requestNumber);
    request->addWidget(new QLabel(QStringLiteral("Дата:")));
    request->addWidget(requestDate);
    request->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Номер запроса (заявления)")), r, 0);
    g->addLayout(request, r++, 1);
    row(g, "Плательщик:", payer);
    auto* codes = new QHBoxLayout;
    codes->addWidget(new QLabel(QStringLiteral("ИНН:")));
    codes->addWidget(payerInn);
    codes->addWidget(new QLabel(QStringLiteral("КПП:")));
    codes->addWidget(payerKpp);
    codes->addStretch(1);
    // This row has no caption of its own: the codes go under the payer in column 1 and column 0
    // stays empty.
    g->addLayout(codes, r++, 1);
    row(g, "№ банковского счёта:", payerAccount);
    g->addWidget(new QLabel(QStringLiteral("Паспортные данные плательщика:")), r, 0);
    for (QLineEdit* p : passport) {
        g->addWidget(p, r++, 1);
    }
    row(g, "Дата подписания:", signDate);
    row(g, "Вид средств:", fund);
    g->setRowStretch(r, 1);

    auto* l = new QVBoxLayout(lines);
    upper = new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, lines);
    upper->setObjectName(QStringLiteral("upper"));
    upper->m_Label->setText(form_uf_docum::kUpperLabel);
    lower = new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, lines);
    lower->setObjectName(QStringLiteral("lower"));
    lower->m_Label->setText(form_uf_docum::kLowerLabel);
    l->addWidget(upper, 3);
    l->addWidget(lower, 2);

    budgetName = box(more, "NAME_BUD", 254);
    financialAccount = accountBox("LS_FO");
    financialBody = picker(
        "ID_UBP_FO", [this](std::int64_t k) { return form_.setFinancialBody(k); },
        financialAccount);
    headPosition = box(more, "DOL_RUK", 100);
    headName = box(more, "NAME_RUK", 50);
    executorPosition = box(more, "DOL_ISP", 100);
    executorName = box(more, "NAME_ISP", 50);
    executorPhone = box(more, "TEL_ISP", 50);
    auto* m = new QGridLayout(more);
    r = 0;
    row(m, "Наименование бюджета:", budgetName);
    row(m, "Финансовый орган:", financialBody);
    row(m, "Лицевой счёт ФО:", financialAccount);
    // Puts the boxes of one signature side by side with a small caption under each. A null phone
    // leaves the third column out, as for the head, who has no phone box.
    const auto signature = [&](const char* caption, QLineEdit* position, QLineEdit* person,
                               QLineEdit* phone) {
        m->addWidget(new QLabel(QString::fromUtf8(caption)), r, 0);
        auto* s = new QGridLayout;
        const auto under = [&](int column, QLineEdit* e, const char* text) {
            auto* label = new QLabel(QString::fromUtf8(text));
            label->setToolTip(label->text());
            s->addWidget(e, 0, column);
            s->addWidget(label, 1, column, Qt::AlignHCenter);
        };
        under(0, position, "(должность)");
        under(1, person, "(расшифровка подписи)");
        if (phone) {
            under(2, phone, "(телефон)");
        }
        m->addLayout(s, r++, 1);
    };
    signature("Руководитель:", headPosition, headName, nullptr);
    signature("Ответственный исполнитель:", executorPosition, executorName, executorPhone);
    m->setRowStretch(r, 1);

    cmdSave = button(this, "cmdSave", "Записать");
    cmdCancel = button(this, "cmdCancel", "Отмена");
    cmdPrint = button(this, "cmdPrint", "Печать");
    cmdTemplate = button(this, "cmdTemplate", "шаблон");
    cmdTemplate->setFocusPolicy(Qt::NoFocus);
    // A child of the dialog that is in no layout, so it can float over the pages. It stays hidden
    // until showPrintSettings centres and raises it.
    printSettings = new QFrame(this);
    printSettings->setObjectName(QStringLiteral("printSettings"));
    printSettings->setFrameStyle(QFrame::Panel | QFrame::Raised);
    printSettings->setAutoFillBackground(true);
    auto* ps = new QVBoxLayout(printSettings);
    ps->addWidget(new QLabel(QStringLiteral("Настройки печати:"), printSettings));
    UF_UFPP_Full =
        new QCheckBox(QStringLiteral("Полностью выводить новые реквизиты."), printSettings);
    UF_Purpose_2 = new QCheckBox(
        QStringLiteral("Во втором разделе не выводить \"Назначение платежа\""), printSettings);
    UF_Summa_2 = new QCheckBox(QStringLiteral("Выводить сумму во втором разделе."), printSettings);
    printSettingsClose = button(printSettings, "printSettingsClose", "Закрыть");
    for (QWidget* w :
         {static_cast<QWidget*>(UF_UFPP_Full), static_cast<QWidget*>(UF_Purpose_2),
          static_cast<QWidget*>(UF_Summa_2), static_cast<QWidget*>(printSettingsClose)}) {
        ps->addWidget(w);
    }
    printSettings->hide();
    // The boxes are ticked before the signals are connected, so showing the stored settings does
    // not write them back. Later each toggle goes straight into print_->settings, with no separate
    // confirmation.
    if (print_) {
        UF_UFPP_Full->setChecked(print_->settings.UF_UFPP_Full);
        UF_Purpose_2->setChecked(print_->settings.UF_Purpose_2);
        UF_Summa_2->setChecked(print_->settings.UF_Summa_2);
        connect(UF_UFPP_Full, &QCheckBox::toggled, this,
                [this](bool on) { print_->settings.UF_UFPP_Full = on; });
        connect(UF_Purpose_2, &QCheckBox::toggled, this,
                [this](bool on) { print_->settings.UF_Purpose_2 = on; });
        connect(UF_Summa_2, &QCheckBox::toggled, this,
                [this](bool on) { print_->settings.UF_Summa_2 = on; });
    }
    connect(printSettingsClose, &QPushButton::clicked, this, [this] {
        printSettings->hide();
        activateWindow();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdTemplate);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // The pickers start empty, which is no choice of the user's: their hooks keep still.
    showing_ = true;
    // Init can fire the hook that picker has already attached. With showing_ up the hook returns
    // at once; otherwise takeBoxes would copy the still empty boxes over the header.
    for (auto* p : {participant, chief, treasury, payer, financialBody}) {
        p->Init();
    }
    showForm();

    for (QLineEdit* e :
         {number, chapter, requestNumber, payerInn, payerKpp, passport[0], passport[1], passport[2],
          budgetName, headPosition, headName, executorPosition, executorName, executorPhone}) {
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!showing_) {
                takeBoxes();
                showMarks();
            }
        });
    }
    // Index 1 is the page with the two line panels, by the order of the addTab calls above. Moving
    // a tab means changing this number.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) {
            upper->setFocus();
        }
    });

    // Gives both panels their descriptions and the function that opens a line. This has to come
    // before the panels' Init calls below, which work from the state set up here.
    form.describeLines(
        upper->state(), lower->state(),
        [this](std::int64_t notice, std::optional<std::int64_t> line,
               std::optional<std::int64_t> clarified, std::optional<int> fundPosition) {
            // The argument positions are fixed: notice, line, clarified line, fund position. One
            // that is absent is sent as an invalid QVariant and not left out, so those after it do
            // not shift.
            QVariantList args{qlonglong(notice)};
            args << (line ? QVariant(qlonglong(*line)) : QVariant());
            args << (clarified ? QVariant(qlonglong(*clarified)) : QVariant());
            args << (fundPosition ? QVariant(*fundPosition) : QVariant());
            return openNoticeLine(session_, args, this, execDialog_);
        });
    for (auto* p : {upper, lower}) {
        p->m_button_visible(QStringLiteral("init добавить редактировать удалить"));
    }
    upper->Init();
    lower->Init();

    // The form may change any header field here, so the boxes are stored before and refilled
    // after.
    connect(cmdTemplate, &QPushButton::clicked, this, [this] {
        takeBoxes();
        form_.cmdTemplate();
        showForm();
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        takeBoxes();
        if (form_.save()) {
            accept();
        }
    });
    // The dialog closes only if cmdPrint returns true. Otherwise it stays open, and the notice can
    // still be edited or its print settings changed.
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        takeBoxes();
        if (form_.cmdPrint()) {
            accept();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &NoticeDialog::reject);
    shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), cmdSave);
    shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_P), cmdPrint);
    controls::takeProgramKeys(*this);
    resize(820, 640);
    setFixedSize(size());
}

// The panels are deleted in the destructor body, while the dialog's members still exist; left to
// Qt they would go later, with the other children, after those members were destroyed. A deleted
// widget removes itself from its parent, so Qt does not delete it twice.
NoticeDialog::~NoticeDialog() {
    // The panels call the form's descriptions: they go before the form does.
    delete upper;
    delete lower;
}

// Fills the pages from the header with showing_ raised, which keeps the picker and account hooks
// from storing a half-filled page. Each field set here is read back in takeBoxes, so a new box
// must be added to both: missing here, it would overwrite its field with a blank.
void NoticeDialog::showForm() {
    showing_ = true;
    const NoticeHeader& h = form_.h;
    number->setText(h.NOM_UF);
    date->m_setdata(h.DATE_UF);
    // An identifier of 0 or less means no organisation and is passed as -1; the same rule holds
    // for the other four pickers.
    participant->m_set_org(qlonglong(h.ID_UBP > 0 ? h.ID_UBP : -1));
    participantAccount->set_value(h.LS_UBP);
    chief->m_set_org(qlonglong(h.ID_GRS > 0 ? h.ID_GRS : -1));
    chapter->setText(h.GLAVA_GRS);
    treasury->m_set_org(qlonglong(h.ID_TOFK > 0 ? h.ID_TOFK : -1));
    requestNumber->setText(h.NOM_ZF);
    requestDate->m_setdata(h.DATE_ZF);
    payer->m_set_org(qlonglong(h.ID_PL > 0 ? h.ID_PL : -1));
    payerInn->setText(h.INN_PL);
    payerKpp->setText(h.KPP_PL);
    payerAccount->set_value(h.BS_PL);
    passport[0]->setText(h.PASP);
    passport[1]->setText(h.PASP2);
    passport[2]->setText(h.PASP3);
    signDate->m_setdata(h.DATE_POD);
    fund->setCurrentIndex(h.fundPosition - 1);
    budgetName->setText(h.NAME_BUD);
    financialBody->m_set_org(qlonglong(h.ID_UBP_FO > 0 ? h.ID_UBP_FO : -1));
    financialAccount->set_value(h.LS_FO);
    headPosition->setText(h.DOL_RUK);
    headName->setText(h.NAME_RUK);
    executorPosition->setText(h.DOL_ISP);
    executorName->setText(h.NAME_ISP);
    executorPhone->setText(h.TEL_ISP);
    showing_ = false;
    showMarks();
}

// The text boxes are judged by what they show, but the accounts by the form's header, so takeBoxes
// must run first when an account changes. Both accounts get the same mark and change colour
// together.
void NoticeDialog::showMarks() {
    for (QLineEdit* e :
         {number, budgetName, headPosition, headName, executorPosition, executorName}) {
        paint(e, form_uf_docum::neededMark(e->text()));
    }
    paint(participantAccount, form_.accountsMark());
    paint(financialAccount, form_.accountsMark());
}

// Copies the boxes into the header unchecked. Unlike the line dialog it reads the pickers'
// identifiers as well. Handlers call it before any form action, since the form sees the header and
// not the boxes.
void NoticeDialog::takeBoxes() {
    panels::m_date_panel::takeFocused(*this);
    NoticeHeader& h = form_.h;
    h.NOM_UF = number->text();
    h.DATE_UF = date->m_getdata();
    h.ID_UBP = participant->m_get_org();
    h.LS_UBP = participantAccount->get_value();
    h.ID_GRS = chief->m_get_org();
    h.GLAVA_GRS = chapter->text();
    h.ID_TOFK = treasury->m_get_org();
    h.NOM_ZF = requestNumber->text();
    h.DATE_ZF = requestDate->m_getdata();
    h.ID_PL = payer->m_get_org();
    h.INN_PL = payerInn->text();
    h.KPP_PL = payerKpp->text();
    h.BS_PL = payerAccount->get_value();
    h.PASP = passport[0]->text();
    h.PASP2 = passport[1]->text();
    h.PASP3 = passport[2]->text();
    h.DATE_POD = signDate->m_getdata();
    // The fund box has no handler of its own, so its choice reaches the form here. No selection is
    // index -1 and becomes position 0.
    h.fundPosition = fund->currentIndex() + 1;
    h.NAME_BUD = budgetName->text();
    h.ID_UBP_FO = financialBody->m_get_org();
    h.LS_FO = financialAccount->get_value();
    h.DOL_RUK = headPosition->text();
    h.NAME_RUK = headName->text();
    h.DOL_ISP = executorPosition->text();
    h.NAME_ISP = executorName->text();
    h.TEL_ISP = executorPhone->text();
}

void NoticeDialog::showPrintSettings() {
    // The size is settled first because the centring below uses it: in an 820 wide dialog a 300
    // wide frame starts at (820 - 300) / 2 = 260.
    printSettings->adjustSize();
    printSettings->move((width() - printSettings->width()) / 2,
                        (height() - printSettings->height()) / 2);
    printSettings->raise();
    printSettings->show();
    printSettingsClose->setFocus();
}

// Overrides the one function through which Qt sends the ways of giving up a dialog. Save and print
// close through accept instead, so cancel does not touch a notice that was just stored.
void NoticeDialog::reject() {
    // "Отмена", Esc and the close box alike: an unsaved notice goes with its lines.
    form_.cancel();
    QDialog::reject();
}

// --- opening -----------------------------------------------------------------------------

int openNotice(shell::Session& session, const QVariantList& args, QWidget* parent,
               const ExecDialog& execDialog, FindListMemory* memory) {
    // An argument that is absent or not a number gives an empty value; the call below then passes
    // -1 to open.
    const auto number = [&args](int i) -> std::optional<qlonglong> {
        if (i < args.size() && isNumberArgument(args[i])) {
            return args[i].toLongLong();
        }
        return std::nullopt;
    };
    // Only a real boolean true counts. A missing argument, or a number such as 1, is read as
    // false.
    const auto flag = [&args](int i) {
        return i < args.size() && args[i].typeId() == QMetaType::Bool && args[i].toBool();
    };
    // The print settings are read as the editor opens and stored as it closes, whichever way.
    NoticePrint print(session);
    // Captured by reference in the print function, which is made before the dialog exists. It
    // points to the dialog only while that is running and is null otherwise, and the request to
    // show the settings is then ignored.
    NoticeDialog* shown = nullptr;
    form_uf_docum form(
        session,
        [parent, execDialog](grids::form_select_any2& list) {
            grids::SelectAny2Dialog dialog(list, parent);
            execDialog(dialog);
            return list.result;
        },
        [&print, &shown](std::int64_t id) {
            return print.m_print(id, [&shown] {
                if (shown) {
                    shown->showPrintSettings();
                }
            });
        },
        grids::SelectAny2Dialog::nameEntry(parent));
    // If the form refuses to open, no dialog is made, but the settings are still stored and the
    // form's result is still returned.
    if (form.open(number(0).value_or(-1), flag(1), flag(2))) {
        // The dialog lives inside this block, so it is destroyed before the form and print objects
        // it refers to.
        NoticeDialog dialog(form, session, parent, execDialog, memory, &print);
        shown = &dialog;
        execDialog(dialog);
        shown = nullptr;
    }
    print.storeSettings();
    // Set after the dialog has closed, because the pickers inside it use G_Return for their own
    // answers.
    session.pub.G_Return = form.result();
    return form.result();
}

// Opens one line for editing and returns the dialog's result. Arguments that cannot be read end
// the call with -1, both returned and in G_Return, before a form is made.
int openNoticeLine(shell::Session& session, const QVariantList& args, QWidget* parent,
                   const ExecDialog& execDialog, FindListMemory* memory) {
    const auto a = form_uf_docum_table::arguments(args);
    session.pub.G_Return = -1;
    if (!a) {
        return -1;
    }
    // Declared before the dialog, which holds a reference to it, so it is destroyed after the
    // dialog.
    form_uf_docum_table form(session);
    form.open(*a);
    NoticeLineDialog::ChooseSource choose;
    // Without a memory the chooser stays empty and the dialog disables its document button. With
    // one, the chooser starts from the document the line currently refers to.
    if (memory) {
        choose = [&session, memory, parent, execDialog](std::int64_t current) {
            return openFindList(session, *memory, {3, qlonglong(current), true}, parent,
                                execDialog);
        };
    }
    NoticeLineDialog dialog(form, session, parent, execDialog, std::move(choose));
    execDialog(dialog);
    // Written last, since pickers and the document chooser overwrite G_Return while the dialog is
    // open.
    session.pub.G_Return = dialog.result();
    return dialog.result();
}

}  // namespace vorn::treasury
