/*
 * Builds and drives the Qt window over a form_bankrek, which keeps the data, the checks and the
 * writes. A user action normally follows one path: typed values are copied into the form, the
 * form's method runs, the widgets are filled again from the form, and the dialog ends once the
 * form reports itself closed. The two grids read the form's own list tables and report row moves
 * back to it, and a flag tells a move by the user from one caused by redrawing. One table of boxes
 * drives the creating, filling and reading of the one-line fields. Widgets have to exist before
 * they are connected or redrawn, because both look them up by object name.
 */
#include "reference/form_bankrek_ui.h"

#include "platform/paths.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/list_refresh_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/panel_windows_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vorn::reference {

namespace {

// The editor's one-line boxes: the field of Requisite each shows, its caption, the column of
// bankrekb it is stored in (which gives its width), a digits-only pattern and the page it
// stands on (0 the head of the panel).
struct Box {
    // Becomes the widget's object name, by which field() finds the box. The constructor and
    // showForm() also spell some of these names out, such as "txtNrs" and "txtSmallOrg", so a
    // rename here must be repeated there.
    const char* name;
    // A pointer to member, so that the same row serves showForm(), which reads the value out of
    // form_.shown, and takeEntries(), which writes it back.
    QString Requisite::*field;
    const char* caption;
    const char16_t* column;
    // Null accepts any characters. The patterns start at zero digits, so an empty box still counts
    // as acceptable input; QLineEdit sends editingFinished only for acceptable input, and the
    // handler of "р/с:" relies on that signal.
    const char* digits;
    // An index into the constructor's pages array. No row names page 1: the bank page is filled by
    // hand after the loop.
    int page;
};
// The order of rows is the order on screen within each page. Go by the field and the column, not
// by the widget's name, to learn what a box edits: m_INN_OK, for instance, shows and stores rs
// under the caption "ОГРН:".
const Box kBoxes[] = {
    {"txtSmallOrg", &Requisite::smallorg, "Краткое наименование:", u"smallorg", nullptr, 0},
    {"txtInn", &Requisite::inn, "ИНН:", u"inn", "\\d{0,12}", 0},
    {"txtKpp", &Requisite::kpp, "КПП:", u"kpp", "\\d{0,15}", 0},
    {"txtNrs", &Requisite::nrs, "р/с:", u"nrs", "\\d{0,20}", 0},
    {"m_Kod_BP", &Requisite::kod_bp, "Код:", u"kod_bp", nullptr, 0},
    {"txtLnrs", &Requisite::lnrs, "лиц. сч.:", u"lnrs", nullptr, 0},
    {"txtOkpo", &Requisite::okpo, "ОКПО:", u"okpo", "\\d{0,8}", 0},
    {"txtOkato", &Requisite::okato, "ОКТМО:", u"okato", "\\d{0,11}", 0},
    {"txtAdress", &Requisite::adress, "Адрес:", u"adress", nullptr, 0},
    {"m_MN_OK", &Requisite::mn_ok, "Наименование ФК:", u"mn_ok", nullptr, 2},
    {"m_KOD_TOFK", &Requisite::kod_tofk, "Код TO ФК:", u"kod_tofk", nullptr, 2},
    {"m_NO_Name", &Requisite::no_name, "Наименование налогового органа:", u"no_name", nullptr, 3},
    {"m_NO_INN", &Requisite::no_inn, "ИНН:", u"no_inn", "\\d{0,10}", 3},
    {"m_NO_OKATO", &Requisite::no_okato, "Код по ОКТМО:", u"no_okato", "\\d{0,11}", 3},
    {"txtprim", &Requisite::prim1, "Примечание:", u"prim1", nullptr, 4},
    {"txtRuk_dolg", &Requisite::ruk_dolg, "Руководитель, должность:", u"ruk_dolg", nullptr, 4},
    {"txtRuk_fio", &Requisite::ruk_fio, "ФИО:", u"ruk_fio", nullptr, 4},
    {"txtGb_dolg", &Requisite::gb_dolg, "Главный бухгалтер, должность:", u"gb_dolg", nullptr, 4},
    {"txtGb_fio", &Requisite::gb_fio, "ФИО:", u"gb_fio", nullptr, 4},
    {"m_INN_OK", &Requisite::rs, "ОГРН:", u"rs", nullptr, 4},
};

}  // namespace

// The form cannot be copied, so the dialog works on the caller's object, which must outlive it.
// The mode is read here for the window's buttons and again below for its size: fixed in mode 2,
// resizable in the others.
BankrekDialog::BankrekDialog(form_bankrek& form, shell::Session& session, QWidget* parent)
    : QDialog(parent, form.m_mode() == 2
                          ? shell::kNoWindowButtons
                          : Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      form_(form),
      session_(session) {
    setObjectName(QStringLiteral("form_bankrek"));
    setWindowTitle(QStringLiteral(" Банковские реквизиты"));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // The lists, the card list over the requisites list, two thirds to one.
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("Splitter21"));
    lists_ = new QWidget(splitter_);
    auto* listsLayout = new QVBoxLayout(lists_);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    auto* cardsHead = new QHBoxLayout;
    cardsHead->addStretch();
    razdel_ = shell::button(lists_, "m_Razdel", form_.razdelCaption());
    cardsHead->addWidget(razdel_);
    listsLayout->addLayout(cardsHead);
    // The order of creation matters: ad_main_functions1_ is built on *windows_, and both grid
    // panels are built on *ad_main_functions1_.
    windows_ = std::make_unique<panels::QtPanelWindows>(session.ui(), this);
    ad_main_functions1_ =
        std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_);
    cards_ = new panels::m_grid_panel(session.database(), session.pub, *ad_main_functions1_,
                                      session.ui(), panels::GridPanelState::Flavour::Panel, lists_);
    cards_->setObjectName(QStringLiteral("m_grid_panel1"));
    listsLayout->addWidget(cards_, 2);
    requisites_ =
        new panels::m_grid_panel(session.database(), session.pub, *ad_main_functions1_,
                                 session.ui(), panels::GridPanelState::Flavour::Panel, lists_);
    requisites_->setObjectName(QStringLiteral("m_grid_panel2"));
    listsLayout->addWidget(requisites_, 1);
    splitter_->addWidget(lists_);
    body->addWidget(splitter_, 1);

    // The requisites editor.
    editor_ = new QWidget(this);
    editor_->setObjectName(QStringLiteral("Panel1"));
    editor_->setFixedWidth(470);
    auto* ed = new QVBoxLayout(editor_);
    auto* head = new QFormLayout;
    auto* tabs = new QTabWidget(editor_);
    tabs->setObjectName(QStringLiteral("m_List"));
    // Index 0 is the head above the tabs, and the loop below fills 1 to 4, matching Box::page. A
    // box with a page above 4 would index past the array.
    QFormLayout* pages[5] = {head, nullptr, nullptr, nullptr, nullptr};
    const char* pageNames[] = {"", "Банк", "Фед. казначейство", "Налоговый орган", "Дополнительно"};
    for (int p = 1; p < 5; ++p) {
        auto* page = new QWidget(tabs);
        pages[p] = new QFormLayout(page);
        tabs->addTab(page, QString::fromUtf8(pageNames[p]));
    }
    auto* group = new QHBoxLayout;
    // Registered in texts_ but absent from kBoxes, so takeEntries() does not read it back: its
    // value comes from form_.txtAn alone, which showForm() puts here.
    auto* txtAn = text("txtAn", editor_, 2);
    txtAn->setReadOnly(true);
    txtAn->setMaximumWidth(40);
    txtAn->setToolTip(QStringLiteral("F1 или ПрКн мыши  -  для выбора из справочника"));
    for (const Box& b : kBoxes) {
        // Width 0 sets no limit in text(); the limit is left to fitToColumn(), which goes by the
        // column of bankrekb.
        auto* t = text(b.name, editor_, 0);
        controls::fitToColumn(*t, u"bankrekb", b.column);
        if (b.digits) {
            t->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QString::fromLatin1(b.digits)), t));
        }
        // This box stands in one row with the analytic group, and the name editors and the
        // own-organisation mark are added right after it. They therefore land between "Краткое
        // наименование:" and "ИНН:", and moving the row in kBoxes would move them too.
        if (QLatin1String(b.name) == QLatin1String("txtSmallOrg")) {
            // Read-only even during an edit: the short name comes from the reference picker, which
            // is why takeEntries() passes over it.
            t->setReadOnly(true);
            t->setToolTip(QStringLiteral("F1 или ПрКн мыши  -  для выбора из справочника"));
            group->addWidget(txtAn);
            group->addWidget(t, 1);
            head->addRow(QString::fromUtf8(b.caption), group);
            // The full name and the bank's name, one shown at a time.
            combo1_ = new QComboBox(editor_);
            combo1_->setObjectName(QStringLiteral("Combo1"));
            combo1_->addItems({QStringLiteral("полное"), QStringLiteral("по требованию банка")});
            auto* copyName = shell::button(editor_, "m_ButtonPastle", QStringLiteral(">>"));
            buttons_.push_back(copyName);
            auto* nameHead = new QHBoxLayout;
            nameHead->addWidget(new QLabel(QStringLiteral("Наименование:"), editor_));
            nameHead->addWidget(combo1_);
            nameHead->addWidget(copyName);
            nameHead->addStretch();
            head->addRow(nameHead);
            txtOrg_ = new QPlainTextEdit(editor_);
            txtOrg_->setObjectName(QStringLiteral("txtOrg"));
            txtOrgBank_ = new QPlainTextEdit(editor_);
            txtOrgBank_->setObjectName(QStringLiteral("txtOrgBank"));
            for (auto* box : {txtOrg_, txtOrgBank_}) {
                box->setFixedHeight(54);
                head->addRow(box);
            }
            chkOrgDef_ = new QCheckBox(QStringLiteral("Наша Орг-ция:"), editor_);
            chkOrgDef_->setObjectName(QStringLiteral("chkOrgDef"));
            chkOrgDef_->setToolTip(QStringLiteral(
                " Данные реквизиты будут выбираться, по-умолчанию, на текущую организацию "));
            head->addRow(chkOrgDef_);
            connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { showForm(); });
            // Copies from the box on show to the hidden one: with "полное" selected the full name
            // goes into the bank's name, with the other entry the reverse.
            connect(copyName, &QPushButton::clicked, this, [this] {
                QPlainTextEdit* from = combo1_->currentIndex() == 0 ? txtOrg_ : txtOrgBank_;
                QPlainTextEdit* to = from == txtOrg_ ? txtOrgBank_ : txtOrg_;
                to->setPlainText(from->toPlainText());
            });
            // The row was already added as part of the group, so the common addRow() below must
            // not add the box a second time.
            continue;
        }
        pages[b.page]->addRow(QString::fromUtf8(b.caption), t);
    }
    bankName_ = text("cls_txt_spr_bank1", editor_, 254);
    bankName_->setReadOnly(true);
    bankBoxes_ = new QLabel(editor_);
    bankBoxes_->setObjectName(QStringLiteral("lblBankBoxes"));
    auto* clearBank = shell::button(editor_, "cmdClearBank", QStringLiteral("X"));
    clearBank->setToolTip(QStringLiteral(" Очистить Банк "));
    buttons_.push_back(clearBank);
    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(bankName_, 1);
    bankRow->addWidget(clearBank);
    // Inserted at row 0 so that the bank's name stands above the label with its details, which is
    // added after it.
    pages[1]->insertRow(0, QStringLiteral("Банк:"), bankRow);
    pages[1]->addRow(bankBoxes_);
    ed->addLayout(head);
    ed->addWidget(tabs);
    auto* editButtons = new QHBoxLayout;
    for (auto [name, caption] :
         {std::pair{"cmdAdd", " Новая"}, std::pair{"cmdChange", " Изменить"},
          std::pair{"cmdDelete", " Удалить"}, std::pair{"cmdCopy", " Копировать"},
          std::pair{"cmdExit", " Выход"}}) {
        auto* b = shell::button(editor_, name, QString::fromUtf8(caption));
        buttons_.push_back(b);
        editButtons->addWidget(b);
    }
    ed->addLayout(editButtons);
    ed->addStretch();
    body->addWidget(editor_);

    // The picker's bar.
    pickerBar_ = new QWidget(this);
    pickerBar_->setObjectName(QStringLiteral("Panel_button"));
    auto* pick = new QHBoxLayout(pickerBar_);
    pick->addStretch();
    for (auto [name, caption] :
         {std::pair{"Command1", " Выбрать"}, std::pair{"Command2", " Отмена"}}) {
        auto* b = shell::button(pickerBar_, name, QString::fromUtf8(caption));
        buttons_.push_back(b);
        pick->addWidget(b);
    }
    outer->addWidget(pickerBar_);

    // Every action goes to the form.
    auto on = [this](const char* name, std::function<void()> action) {
        connect(button(name), &QPushButton::clicked, this,
                [this, action, name = QString::fromLatin1(name)] {
                    if (!helpTakes(name)) {
                        act(action);
                    }
                });
    };
    // The button has two roles, save during an edit and new entry otherwise. The test of flag_edit
    // is the one showForm() uses for the caption, so caption and action agree; "cmdDelete" below
    // works the same way with cancel and delete.
    on("cmdAdd", [this] {
        if (form_.flag_edit) {
            form_.save();
        } else {
            form_.newEntry();
        }
    });
    on("cmdChange", [this] { form_.change(); });
    on("cmdDelete", [this] {
        if (form_.flag_edit) {
            form_.cancel();
        } else {
            form_.deleteRow();
        }
    });
    on("cmdCopy", [this] { form_.copy(); });
    on("cmdExit", [this] { form_.cmdExit(); });
    on("cmdClearBank", [this] { form_.setBank(0); });
    on("Command1", [this] { form_.choose(); });
    on("Command2", [this] { form_.cancelWindow(); });
    // Connected directly because razdel_ is not in buttons_, so button("m_Razdel") would find
    // nothing. Its click also does not pass through helpTakes().
    connect(razdel_, &QPushButton::clicked, this,
            [this] { act([this] { form_.toggleEditor(); }); });
    // act() copies the typed account into the form first, so leaveAccount() works on the new
    // number, and the code it may fill in appears with the redraw that follows.
    connect(field("txtNrs"), &QLineEdit::editingFinished, this,
            [this] { act([this] { form_.leaveAccount(); }); });
    connect(field("txtSmallOrg"), &controls::base_text::lookupRequested, this,
            [this](int, int) { act([this] { form_.pickShortName(); }); });
    connect(bankName_, &controls::base_text::lookupRequested, this,
            [this](int, int) { act([this] { form_.pickBank(); }); });
    connect(field("txtAn"), &controls::base_text::lookupRequested, this,
            [this](int, int) { act([this] { form_.pickGroup(); }); });
    // Set before setUpPanels(), with the widgets already built, since showForm() dereferences the
    // results of its name lookups without testing them.
    form_.changed = [this] { showForm(); };
    setUpPanels();
    // A card another workstation adds or changes shows while the window stays open, so that
    // it is not entered a second time.
    new controls::ListRefresh(*this, session_.database(), [this] {
        // Redraws only when something was read. During an edit refresh() does nothing and gives
        // false; an unconditional showForm() would then put form_.shown over text typed since the
        // last action.
        if (form_.refresh()) {
            showForm();
        }
    });
    lists_->setToolTip(controls::ListRefresh::hint());

    if (form_.m_mode() == 2) {
        setFixedSize(520, 640);
    } else {
        setMinimumSize(900, 600);
        resize(1200, 760);
    }
    showForm();
}

// Creates a box and enters it in texts_, the list field() searches; a box made any other way would
// not be found by name. A width of 0 or less sets no length limit here.
controls::base_text* BankrekDialog::text(const char* name, QWidget* parent, int width) {
    auto* t = new controls::base_text(session_.oadm, parent);
    t->setObjectName(QString::fromLatin1(name));
    if (width > 0) {
        t->setMaxLength(width);
    }
    texts_.push_back(t);
    return t;
}

// Gives null for an unknown name. Callers with a fixed name use the result untested, so those
// names must match the ones given at creation.
controls::base_text* BankrekDialog::field(const char* name) const {
    for (auto* t : texts_) {
        if (t->objectName() == QLatin1String(name)) {
            return t;
        }
    }
    return nullptr;
}

QPushButton* BankrekDialog::button(const char* name) const {
    for (auto* b : buttons_) {
        if (b->objectName() == QLatin1String(name)) {
            return b;
        }
    }
    return nullptr;
}

// The common path of user actions, and its order matters. The typed values go in first, because
// the redraw afterwards would otherwise replace them with the form's older ones and save() would
// write those. The closed state is tested last, since the action itself may have closed the form.
void BankrekDialog::act(const std::function<void()>& action) {
    takeEntries();
    action();
    showForm();
    if (form_.closed()) {
        // The test is whether a result is present, not its value, so a key of 0 would still end in
        // accept(). The base class's reject() is called directly because the form is already
        // closed and needs no cancelling.
        form_.m_return_value ? accept() : QDialog::reject();
    }
}

// Copies the widgets into the form, during an edit only. Outside one the boxes merely show stored
// values, and copying the names back would strip their line breaks from form_.shown without any
// change by the user.
void BankrekDialog::takeEntries() {
    if (!form_.flag_edit) {
        return;
    }
    for (const Box& b : kBoxes) {
        if (auto* t = field(b.name); t && QLatin1String(b.name) != QLatin1String("txtSmallOrg")) {
            form_.shown.*b.field = t->text();
        }
    }
    form_.shown.org = form_bankrek::withoutLineBreaks(txtOrg_->toPlainText());
    form_.shown.orgbankname = form_bankrek::withoutLineBreaks(txtOrgBank_->toPlainText());
    form_.chkOrgDef = chkOrgDef_->isChecked();
}

// Fills the whole window from the form and overwrites whatever the widgets hold, so typed values
// must have been taken beforehand. It may run again from within itself: choosing another row at
// its end makes the form report a change, which calls it anew.
void BankrekDialog::showForm() {
    const bool editing = form_.flag_edit;
    const int mode = form_.m_mode();
    for (const Box& b : kBoxes) {
        auto* t = field(b.name);
        // Filling the box by program sends no textChanged, so the redraw is not taken for typing.
        const QSignalBlocker quiet(t);
        t->setText(form_.shown.*b.field);
        t->setReadOnly(!editing || QLatin1String(b.name) == QLatin1String("txtSmallOrg"));
    }
    field("txtAn")->setText(form_.txtAn);
    txtOrg_->setPlainText(form_.shown.org);
    txtOrgBank_->setPlainText(form_.shown.orgbankname);
    txtOrg_->setVisible(combo1_->currentIndex() == 0);
    txtOrgBank_->setVisible(combo1_->currentIndex() == 1);
    txtOrg_->setReadOnly(!editing);
    txtOrgBank_->setReadOnly(!editing);
    button("m_ButtonPastle")
        ->setToolTip(
            combo1_->currentIndex() == 0
                ? QStringLiteral(
                      " копировать \"Полное Наименование\" в \"Наименование для Банка\" ")
                : QStringLiteral(
                      " копировать \"Наименование для Банка\" в \"Полное Наименование\" "));
    button("m_ButtonPastle")->setEnabled(editing);
    chkOrgDef_->setChecked(form_.chkOrgDef);
    chkOrgDef_->setEnabled(editing && form_.ownMarkable());
    const form_bankrek::Bank bank = form_.bank();
    {
        const QSignalBlocker quiet(bankName_);
        bankName_->setText(bank.im);
    }
    bankBoxes_->setText(QStringLiteral("БИК: %1   ОКПО: %2\nкор/с: %3\nАдрес: %4")
                            .arg(bank.bik, bank.okpo, bank.korsch, bank.adress));
    button("cmdClearBank")->setEnabled(editing);
    button("cmdAdd")->setText(editing ? QStringLiteral(" Сохранить") : QStringLiteral(" Новая"));
    button("cmdDelete")
        ->setText(editing ? QStringLiteral(" Отменить") : QStringLiteral(" Удалить"));
    button("cmdChange")->setEnabled(!editing);
    button("cmdCopy")->setEnabled(!editing);
    button("cmdChange")->setVisible(form_.changeAndCopyShown());
    button("cmdCopy")->setVisible(form_.changeAndCopyShown());
    button("Command1")->setEnabled(!editing);

    // Mode 2 hides both lists. Mode 4 keeps their container but hides the card list, leaving the
    // requisites list with the picker's bar, and the editor when it has been toggled on.
    lists_->setVisible(mode != 2);
    cards_->setVisible(mode == 1 || mode == 3);
    razdel_->setVisible(mode == 1 || mode == 3);
    razdel_->setText(form_.razdelCaption());
    // The panels keep their own enabled state; their container holds them while editing.
    lists_->setEnabled(!editing);
    editor_->setVisible(mode == 2 || form_.editorVisible());
    pickerBar_->setVisible(mode == 4);
    // The panels show the form's lists again, standing on the form's current rows.
    syncing_ = true;
    // The key -1 stands for no current row, here and in the hooks that compare against it.
    cards_->m_updategrid(shell::XValue(qlonglong(form_.cards().currentKey().value_or(-1))));
    requisites_->m_updategrid(
        shell::XValue(qlonglong(form_.requisites().currentKey().value_or(-1))));
    syncing_ = false;
    // A row the find box hides does not stay the form's current one: the panel then stands on
    // another row, or on none, and the commands act on the row the grid shows, as after a
    // move in the grid (the form's change shows the window again).
    if (editing) {
        return;
    }
    const auto shownKey = [](panels::m_grid_panel* panel) -> std::optional<std::int64_t> {
        const panels::PanelRow row = panel->state().current();
        return row.isValid() ? std::optional(row.key()) : std::nullopt;
    };
    // Two empty values compare equal, so an empty list causes no further call and the repetition
    // ends once panel and form agree. If the form stands on key 7 and the find box leaves only key
    // 9, cardRowChanged() gets the row of 9, and the redraw it causes finds both on 9.
    if (mode == 1 || mode == 3) {
        if (const auto shown = shownKey(cards_); shown != form_.cards().currentKey()) {
            form_.cardRowChanged(shown ? form_.cards().rowOf(*shown) : -1);
            return;
        }
    }
    // The requisites are checked in mode 4 alone: in the other modes setUpPanels() hides that
    // panel's find box.
    if (mode == 4) {
        if (const auto shown = shownKey(requisites_); shown != form_.requisites().currentKey()) {
            form_.requisiteRowChanged(shown ? form_.requisites().rowOf(*shown) : -1);
        }
    }
}

BankrekDialog::~BankrekDialog() = default;

// Wraps an action so that a panel's button takes the same path through act() as the dialog's own.
// The hook answers true each time; a result of the form's method, such as that of m_buton_print(),
// is dropped.
std::function<bool()> BankrekDialog::hookOf(std::function<void()> action) {
    return [this, action] {
        act(action);
        return true;
    };
}

// Gives nothing when the grid shows as many rows as the form's list, which the report reads as
// every card. An empty vector is a different answer: the find box hides all the cards.
std::optional<std::vector<std::int64_t>> BankrekDialog::shownCards() const {
    const grids::GridModel& shown = cards_->state().model();
    if (shown.rowCount() == form_.cards().count()) {
        return std::nullopt;
    }
    std::vector<std::int64_t> keys;
    keys.reserve(std::size_t(shown.rowCount()));
    for (int row = 0; row < shown.rowCount(); ++row) {
        // The column is the alias "ID" from the card panel's select below, so the two must keep
        // the same name.
        keys.push_back(shown.value(row, QStringLiteral("ID")).integer());
    }
    return keys;
}

void BankrekDialog::setUpPanels() {
    const int mode = form_.m_mode();
    const bool lists = mode == 1 || mode == 3;
    // Both panels read the form's own lists, in the form's order.
    panels::GridPanelState& c = cards_->state();
    // The select is built when the panel asks for it, so it uses the list's table name of that
    // moment. The name is quoted into the text because an SQL parameter cannot stand for a table.
    // Ordering by rowid keeps the form's order, which matches rows found through rowOf().
    c.m_cTableSelect = [this] {
        return panels::BoundSql{QStringLiteral("name, name_full, id AS ID FROM %1 ORDER BY rowid")
                                    .arg(db::Database::quoteName(form_.cards().name())),
                                {}};
    };
    c.m_cColumnName = QStringLiteral("Краткое название,Полное наименование");
    c.m_cNameCursor = QStringLiteral("bankreklist");
    c.m_buton_add = hookOf([this] { form_.m_buton_add(); });
    c.m_buton_edit = hookOf([this] { form_.m_buton_edit(); });
    c.m_buton_delete = hookOf([this] { form_.m_buton_delete(); });
    // shownCards() runs at the click, so the report follows what the find box shows at that time.
    c.m_buton_print = hookOf([this] { form_.m_buton_print(shownCards()); });
    c.m_grid_dbclick = hookOf([this] { form_.m_buton_edit(); });
    c.m_grid_update_item = [this] {
        if (syncing_) {
            return;
        }
        const std::int64_t key = cards_->state().current().key();
        // A call for the row the form already stands on is ignored, which spares reading the card
        // again and a needless redraw.
        if (key != form_.cards().currentKey().value_or(-1)) {
            act([this, key] { form_.cardRowChanged(form_.cards().rowOf(key)); });
        }
    };
    panels::GridPanelState& r = requisites_->state();
    r.m_cTableSelect = [this] {
        return panels::BoundSql{
            QStringLiteral("tipname, fullname, c_tab AS ID FROM %1 ORDER BY rowid")
                .arg(db::Database::quoteName(form_.requisites().name())),
            {}};
    };
    r.m_cColumnName = QStringLiteral("Тип,Полное наименование");
    r.m_cNameCursor = QStringLiteral("bankrekb");
    // The panel's report button is reused to show or hide the editor. It is visible in mode 4
    // only, where it gets its own caption below.
    r.m_buton_print = hookOf([this] { form_.toggleEditor(); });
    r.m_grid_dbclick = hookOf([this] {
        if (form_.m_mode() == 4) {
            form_.choose();
        }
    });
    r.m_grid_update_item = [this] {
        if (syncing_) {
            return;
        }
        const std::int64_t key = requisites_->state().current().key();
        if (key != form_.requisites().currentKey().value_or(-1)) {
            // Goes to the form without act(): the lists are disabled during an edit, so there are
            // no typed values to take, and a row move does not end the dialog.
            form_.requisiteRowChanged(form_.requisites().rowOf(key));
            showForm();
        }
    };
    // Row changes reported while the panels load are ignored, since the form already stands on the
    // rows passed to Init().
    syncing_ = true;
    cards_->Init(shell::XValue(qlonglong(form_.cards().currentKey().value_or(-1))));
    requisites_->Init(shell::XValue(qlonglong(form_.requisites().currentKey().value_or(-1))));
    syncing_ = false;
    cards_->m_button_visible(QStringLiteral("init добавить редактировать удалить отчёт"));
    cards_->m_Label->setText(QStringLiteral("Список организаций"));
    requisites_->m_Label->setText(QStringLiteral("Банковские реквизиты"));
    if (mode == 4) {
        requisites_->m_button_visible(QStringLiteral("init отчёт"));
        requisites_->button(panels::GridPanelState::Report)
            ->setText(QStringLiteral("Показать реквизиты"));
        requisites_->button(panels::GridPanelState::Report)->setIcon({});
    } else {
        requisites_->m_button_visible(QStringLiteral("init"));
        requisites_->m_Find->hide();
        requisites_->m_LabelFind->hide();
    }
    cards_->setVisible(lists);
    showForm();
}

// Creates the help pane once, as the splitter's second part, hidden until helpTakes() shows it.
// With help disabled help_ stays null, and helpTakes() then lets each click through.
void BankrekDialog::dim_viewhelp() {
    if (!session_.pub.m_helpenabled || help_) {
        return;
    }
    help_ = new QTextBrowser(splitter_);
    help_->setObjectName(QStringLiteral("viewhelp"));
    splitter_->addWidget(help_);
    help_->hide();
    const QString page = paths::local(QStringLiteral("HELP\\spravka_bankrek.html"));
    help_->setSource(QUrl::fromLocalFile(page));
}

void BankrekDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Near the caller's point: 90 to its left and 70 above it, kept inside the main window.
    const BankrekCall& call = form_.call();
    if (call.left || call.top) {
        // No larger than the main window it is kept inside: on a low screen its commands at
        // the bottom would lie past the screen's edge.
        const QSize frame = frameGeometry().size() - size();
        // The minimum size wins over the main window's area. With a frame of 16 by 39, an area of
        // 1000 by 700 reduces 1200 by 760 to 984 by 661; an area of 800 by 500 would give 784 by
        // 461, which is raised to 900 by 600. In mode 2 the fixed size is also the minimum, so it
        // stays 520 by 640.
        resize(size().boundedTo(controls::mainArea(this).size() - frame).expandedTo(minimumSize()));
        controls::moveNear(this, QPoint(call.left.value_or(0), call.top.value_or(0)), 90, 70);
    }
}

// True means the click was used up by the help mode and its action must not run. The two ways out
// stay usable, so the window can be left while help is on; buttons without a help passage, such as
// "cmdAdd", are consumed without showing anything.
bool BankrekDialog::helpTakes(const QString& name) {
    if (!help_ || !flag_spravka) {
        return false;
    }
    if (name == QLatin1String("Command2") || name == QLatin1String("cmdExit")) {
        return false;
    }
    if (name == QLatin1String("cmdChange") || name == QLatin1String("cmdCopy") ||
        name == QLatin1String("Command1")) {
        QUrl page = help_->source();
        page.setFragment(QStringLiteral("sil2"));
        help_->setSource(page);
        help_->show();
        // The page under the lists, a third of their height, when it has no room yet.
        const QList<int> sizes = splitter_->sizes();
        // A pane that already has room keeps the height the user gave it. The list's part is
        // computed as the remainder so the total is preserved: 500 becomes 334 and 166.
        if (sizes.size() == 2 && sizes[1] == 0) {
            const int whole = sizes[0];
            splitter_->setSizes({whole - whole / 3, whole / 3});
        }
    }
    return true;
}

// Marks the widgets that take part in help with a help cursor, or restores their usual one when
// ordinary is true. If the pointer file is absent, Qt's own "what's this" cursor is used.
void BankrekDialog::help_on_element(bool ordinary) {
    const QString pointer = paths::local(QStringLiteral("grafic\\new\\HELP_L.CUR"));
    const QCursor help =
        QFileInfo(pointer).isFile() ? QCursor(QPixmap(pointer)) : QCursor(Qt::WhatsThisCursor);
    QList<QWidget*> targets{button("Command1"), button("Command2"), button("cmdChange"),
                            cards_->m_LabelFind, requisites_->m_LabelFind};
    for (QWidget* w : targets) {
        if (ordinary) {
            w->unsetCursor();
        } else {
            w->setCursor(help);
        }
    }
}

// Receives the keys the focused control left unhandled, so Ctrl combinations that a text box
// handles itself still work there.
void BankrekDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc is the editor's cancel in the editor alone, its exit elsewhere.
        if (form_.m_mode() == 2) {
            act([this] { form_.cancel(); });
        } else {
            // Esc must not reach QDialog, which would call reject() and close the window in the
            // middle of an edit; cmdExit() refuses while one is open.
            act([this] { form_.cmdExit(); });
        }
        return;
    }
    if (event->key() == Qt::Key_F1 || (event->modifiers() & Qt::ControlModifier)) {
        return;  // the program's hot keys rest while the window is open
    }
    QDialog::keyPressEvent(event);
}

// QDialog's close event ends up here. The closed() test keeps a form that has already finished,
// and may hold a result, from being cancelled afterwards.
void BankrekDialog::reject() {
    // The window's close box: as " Отмена".
    if (!form_.closed()) {
        form_.cancelWindow();
    }
    QDialog::reject();
}

}  // namespace vorn::reference
