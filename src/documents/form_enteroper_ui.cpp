#include "documents/form_enteroper_ui.h"

#include "shell/forms/dialog_ui.h"
#include "ui/grids/record_edit_forms.h"

#include "documents/form_enteroper_print_ui.h"
#include "documents/panel_setters.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/controls/base_combo_ui.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/left_checks_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/grids/cursor_model.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

namespace vorn::documents {
namespace {

struct GridColumn {
    const char* heading;
    const char* field;
};

// The operation list, in its display order; the key rides along hidden.
const GridColumn kColumns[] = {
    {"Дебет", "schd"},
    {"Ан.", "kspad"},
    {"Код", "kodad"},
    {"Кредит", "schk"},
    {"Ан.", "kspak"},
    {"Код", "kodak"},
    {"Сумма", "sumop"},
    {"КВР", "vrash"},
    {"Кор.Ан.3", "koran3"},
    {"Тип Ср.", "meanstype"},
    {"ЭКР", "stat"},
    {"ФКР", "razdel"},
    {"Подразд-е", "podrazd"},
    {"КЦСР", "cstat"},
    {"ВБ", "vidb"},
    {"АД", "andopd"},
    {"Код Ан. Доп. Д.", "kodandopd"},
    {"АК", "andopk"},
    {"Код Ан. Доп. К.", "kodandopk"},
    {"Ст.Ан.1", "statan"},
    {"Ст.Ан.2", "statan2"},
    {"Ст.Ан.3", "statan3"},
    {"Кор.Ан.1", "koran"},
    {"Кор.Ан.2", "koran2"},
    {"", "tmpEdit_id"},
};
constexpr int kKeyColumn = 24;
constexpr int kSumColumn = 6;

// The amount as the list shows it: "9 999 999 999.99".
class AmountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale&) const override {
        const QString plain = Money::fromStored(value.toString().toDouble()).toString();
        const bool negative = plain.startsWith(QLatin1Char('-'));
        QString whole =
            plain.mid(negative ? 1 : 0, plain.indexOf(QLatin1Char('.')) - (negative ? 1 : 0));
        for (int i = int(whole.size()) - 3; i > 0; i -= 3) {
            whole.insert(i, QLatin1Char(' '));
        }
        return (negative ? QStringLiteral("-") : QString()) + whole +
               plain.mid(plain.indexOf(QLatin1Char('.')));
    }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

QString amountText(Money m) {
    return m.toString().rightJustified(15);
}

}  // namespace

EnterOperDialog::EnterOperDialog(form_enteroper& form, shell::Session& session, QWidget* parent,
                                 PrintWindows print)
    : QDialog(parent),
      form_(form),
      session_(session),
      lookup_(session, this, [this](QDialog& d) { return execDialog(d); }),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      ad_main_functions1_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)),
      print_(std::move(print)) {
    setWindowTitle(QStringLiteral("  Ввод / редактирование проводок"));
    // No close box and no minimise button: "запись" or "отмена" end the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    build();
    bindKeys();
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->availableGeometry();
        resize(s.width() > 850 ? s.width() - 26 : 850, s.height() > 600 ? s.height() - 40 : 600);
    }
    refresh();
}

EnterOperDialog::~EnterOperDialog() = default;

void EnterOperDialog::build() {
    auto& params = session_.oadm;
    auto* top = new QVBoxLayout(this);

    // The header.
    auto* head = new QGridLayout;
    txtKodDok = new controls::base_text(params, this);
    txtKodDok->setMaxLength(2);
    txtNumDok = new QLineEdit(this);
    controls::fitToColumn(*txtNumDok, u"documents", u"numdok");
    txtSoder = new QLineEdit(this);
    controls::fitToColumn(*txtSoder, u"documents", u"soder");
    // Plain boxes: a paste longer than the document keeps is refused whole.
    controls::refuseLongPastes(*txtNumDok);
    controls::refuseLongPastes(*txtSoder);
    const controls::CalendarOpener calendar =
        panels::tmp_date_dialog::opener(*ad_main_functions1_, this);
    txtDateCreate = new controls::cls_date(params, session_.odate, session_.ui(), calendar, this);
    txtDatDok = new controls::cls_date(params, session_.odate, session_.ui(), calendar, this);
    txtDateCreate->setObjectName(QStringLiteral("txtDateCreate"));
    txtDatDok->setObjectName(QStringLiteral("txtDatDok"));
    cboRsch = new controls::base_combo(params, this);
    head->addWidget(new QLabel(QStringLiteral("Тип Док.:"), this), 0, 0);
    head->addWidget(txtKodDok, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("№ Док.:"), this), 0, 2);
    head->addWidget(txtNumDok, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Д.созд:"), this), 0, 4);
    head->addWidget(txtDateCreate, 0, 5);
    head->addWidget(new QLabel(QStringLiteral("Д.пров:"), this), 0, 6);
    head->addWidget(txtDatDok, 0, 7);
    head->addWidget(new QLabel(QStringLiteral("р/с:"), this), 0, 8);
    head->addWidget(cboRsch, 0, 9);
    head->addWidget(new QLabel(QStringLiteral("Содержание:"), this), 1, 0);
    head->addWidget(txtSoder, 1, 1, 1, 9);
    top->addLayout(head);

    // The list and its totals.
    auto* middle = new QHBoxLayout;
    grdProv = new QTableView(this);
    QStringList fields;
    QStringList headings;
    for (const GridColumn& c : kColumns) {
        fields << QString::fromUtf8(c.field);
        headings << QString::fromUtf8(c.heading);
    }
    model_ = new grids::CursorModel(session_.database(), kOperationList, fields, this);
    model_->setHeadings(headings);
    grdProv->setModel(model_);
    grdProv->setItemDelegateForColumn(kSumColumn, new AmountDelegate(grdProv));
    grdProv->setColumnHidden(kKeyColumn, true);
    grdProv->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProv->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProv->verticalHeader()->setDefaultSectionSize(20);
    middle->addWidget(grdProv, 3);
    auto* totals = new QVBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("cумма по документу:"), this));
    txtSumDok = new QLineEdit(this);
    txtSumDok->setReadOnly(true);
    txtSumDok->setAlignment(Qt::AlignRight);
    totals->addWidget(txtSumDok);
    lstSumDok = new QTreeWidget(this);
    lstSumDok->setColumnCount(3);
    lstSumDok->setHeaderHidden(true);
    lstSumDok->setRootIsDecorated(false);
    lstSumDok->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lstSumDok->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstSumDok->setMinimumWidth(380);
    totals->addWidget(lstSumDok);
    middle->addLayout(totals);
    top->addLayout(middle, 1);

    // The operation commands.
    auto* commands = new QHBoxLayout;
    auto button = [&](const QString& text) {
        auto* b = new QPushButton(text, this);
        commands->addWidget(b);
        return b;
    };
    cmdDokNew = button(QStringLiteral("новая"));
    cmdDokChange = button(QStringLiteral("изменение"));
    cmdDokDelete = button(QStringLiteral("удаление"));
    cmdTwoRecords = button(QStringLiteral("Вторые записи"));
    commands->addStretch();
    cmdPrint = button(QStringLiteral("печать"));
    cmdDokSave = button(QStringLiteral("запись"));
    cmdDokCancel = button(QStringLiteral("отмена"));
    top->addLayout(commands);

    // The panel of one operation.
    auto* box = new QGroupBox(this);
    auto* panel = new QGridLayout(box);
    Cls_text_schD = new controls::cls_text_sch(context_, false, box);
    Cls_text_schK = new controls::cls_text_sch(context_, false, box);
    Cls_text_anD = new controls::cls_text_an(context_, box);
    Cls_text_anK = new controls::cls_text_an(context_, box);
    // The row's own caption ("Д:", "К:") names the account; the analytics read "Ан:".
    for (auto* account : {Cls_text_schD, Cls_text_schK}) {
        account->Cls_text1->Label1->hide();
    }
    for (auto* analytics : {Cls_text_anD, Cls_text_anK}) {
        analytics->Cls_text1->Label1->setText(QStringLiteral("Ан:"));
    }
    Cls_text_dohD = new controls::cls_text_doh(context_, box);
    Cls_text_dohK = new controls::cls_text_doh(context_, box);
    txtSum = new controls::base_sum(params, session_.ui(), box);
    txtSum->set_null_value(Money());
    txtNds = new controls::base_sum(params, session_.ui(), box);
    txtNds->set_null_value(Money());
    auto text = [&](int width) {
        auto* t = new controls::base_text(params, box);
        t->setMaxLength(width);
        return t;
    };
    txtVidb = text(1);
    Cls_text_ekr1 = new controls::cls_text_ekr(context_, false, box);
    Cls_text_fkr1 = new controls::cls_text_fkr(context_, false, box);
    Cls_text_podr1 = new controls::cls_text_podr(context_, false, box);
    txtPodr = Cls_text_podr1->Cls_text1->Base_text1;
    Cls_text_kcsr1 = new controls::cls_text_kcsr(context_, false, box);
    Cls_text_kvr1 = new controls::cls_text_kvr(context_, false, box);
    txtStDop = text(20);
    txtStAn = text(10);
    txtStAn2 = text(10);
    txtStAn3 = text(10);
    txtKorAn = text(30);
    txtKorAn2 = text(30);
    txtKorAn3 = text(30);
    txtDkd = text(50);
    txtRasdd = text(27);
    // A caption's double click may empty its box (form_enteroper_codes_ui.cpp).
    auto label = [&](const QString& t) { return new controls::ClickLabel(t, box); };
    // Each side in a line of its own across the panel: the account's name takes the room
    // that its analytics and extra code leave, so that it reads whole on one line.
    auto side = [&](int row, const QString& caption, controls::cls_text_sch* account,
                    controls::cls_text_an* analytics, controls::cls_text_doh* extra) {
        auto* line = new QHBoxLayout;
        line->addWidget(label(caption));
        account->setMinimumWidth(360);
        // The item's code box and its list button whole.
        analytics->setMinimumWidth(analytics->Cls_text1->Label2->x());
        extra->setMinimumWidth(270);
        line->addWidget(account, 3);
        line->addWidget(analytics, 1);
        line->addWidget(extra, 1);
        panel->addLayout(line, row, 0, 1, 9);
    };
    side(0, QStringLiteral("Д:"), Cls_text_schD, Cls_text_anD, Cls_text_dohD);
    side(1, QStringLiteral("К:"), Cls_text_schK, Cls_text_anK, Cls_text_dohK);
    // The amounts and the budget kind in a line of their own: the kind's name takes what the
    // boxes leave (form_enteroper_header_ui.cpp adds the kind's cell).
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(label(QStringLiteral("Сумма:")));
    txtSum->setFixedWidth(200);
    amounts->addWidget(txtSum);
    amounts->addSpacing(12);
    amounts->addWidget(label(QStringLiteral("-НДС")));
    txtNds->setFixedWidth(200);
    amounts->addWidget(txtNds);
    amounts->addSpacing(12);
    amounts->addWidget(label(QStringLiteral("ВБ:")));
    panel->addLayout(amounts, 2, 0, 1, 9);
    // The classification in two lines across the panel, so that each code has room for its
    // name.
    auto* codes = new QVBoxLayout;
    auto* expense = new QHBoxLayout;
    expense->addWidget(Cls_text_ekr1, 1);
    expense->addWidget(Cls_text_fkr1, 1);
    expense->addWidget(Cls_text_podr1, 1);
    auto* target = new QHBoxLayout;
    target->addWidget(Cls_text_kcsr1, 1);
    target->addWidget(Cls_text_kvr1, 1);
    target->addStretch(1);
    codes->addLayout(expense);
    codes->addLayout(target);
    panel->addLayout(codes, 3, 0, 1, 9);
    auto pair = [&](int row, int column, const QString& caption, QWidget* w) {
        panel->addWidget(label(caption), row, column, Qt::AlignRight);
        panel->addWidget(w, row, column + 1);
    };
    pair(5, 0, QStringLiteral("КодЦели:"), txtStDop);
    pair(5, 2, QStringLiteral("Ст. А1:"), txtStAn);
    pair(5, 4, QStringLiteral("Ст. А2:"), txtStAn2);
    pair(6, 0, QStringLiteral("К.Ан:"), txtKorAn);
    pair(6, 2, QStringLiteral("К.Ан:"), txtKorAn2);
    pair(6, 4, QStringLiteral("К.Ан:"), txtKorAn3);
    pair(7, 0, QStringLiteral("Дополн. классиф-ция"), txtDkd);
    pair(7, 2, QStringLiteral("по субвенциям:"), txtRasdd);
    pair(7, 4, QStringLiteral("Раз.Д:"), txtStAn3);
    auto* boxes = new QHBoxLayout;
    chkBackKass = new QCheckBox(QStringLiteral("возврат кассовых"), box);
    chkBack_Old_Y = new QCheckBox(QStringLiteral("оплата Кредиторки прошлых лет"), box);
    chkBack_Old_D = new QCheckBox(QStringLiteral("возврат Дебиторки прошлых лет"), box);
    chkBO_Next = new QCheckBox(QStringLiteral("БО на следующий год"), box);
    chkNot_KassOp = new QCheckBox(QStringLiteral("не кассовая операция"), box);
    chkBackKass->setToolTip(
        QStringLiteral(" Пометить, если проводка является возвратом кассовых расходов "));
    chkNot_KassOp->setToolTip(
        QStringLiteral(" Пометить, если проводка является \"не кассовой\" операцией "));
    for (QCheckBox* c : {chkBackKass, chkBack_Old_Y, chkBack_Old_D, chkBO_Next, chkNot_KassOp}) {
        boxes->addWidget(c);
    }
    boxes->addStretch();
    panel->addLayout(boxes, 8, 0, 1, 6);
    // The operation's commands stand in a line of their own under its flags and names, so
    // that the panel fits a screen 1280 pixels wide.
    auto* flags = new QHBoxLayout;
    flags->addStretch();
    cmdMat = new QPushButton(QStringLiteral("мат. учет"), box);
    cmdProvSave = new QPushButton(QStringLiteral("сохранить"), box);
    cmdProvCancel = new QPushButton(QStringLiteral("отменить"), box);
    flags->addWidget(cmdMat);
    flags->addWidget(cmdProvSave);
    flags->addWidget(cmdProvCancel);
    panel->addLayout(flags, 10, 0, 1, 9);
    top->addWidget(box);

    panelBoxes_ = {Cls_text_schD, Cls_text_schK,  Cls_text_anD,   Cls_text_anK,  Cls_text_dohD,
                   Cls_text_dohK, txtSum,         txtNds,         txtVidb,       Cls_text_ekr1,
                   Cls_text_fkr1, Cls_text_podr1, Cls_text_kcsr1, Cls_text_kvr1, txtStDop,
                   txtStAn,       txtStAn2,       txtStAn3,       txtKorAn,      txtKorAn2,
                   txtKorAn3,     txtDkd,         txtRasdd,       chkBackKass,   chkBack_Old_Y,
                   chkBack_Old_D, chkBO_Next,     chkNot_KassOp};
    buildPairs(panel);

    connect(cmdDokNew, &QPushButton::clicked, this, [this] { run([this] { form_.cmdDokNew(); }); });
    connect(cmdDokChange, &QPushButton::clicked, this,
            [this] { run([this] { form_.cmdDokChange(); }); });
    connect(cmdDokDelete, &QPushButton::clicked, this,
            [this] { run([this] { form_.cmdDokDelete(); }); });
    connect(cmdProvSave, &QPushButton::clicked, this,
            [this] { run([this] { form_.cmdProvSave(); }); });
    connect(cmdProvCancel, &QPushButton::clicked, this,
            [this] { run([this] { form_.cmdProvCancel(); }); });
    connect(cmdDokSave, &QPushButton::clicked, this, [this] {
        run([this] { form_.cmdDokSave(); });
        if (form_.closed()) {
            accept();
        }
    });
    connect(cmdDokCancel, &QPushButton::clicked, this, [this] {
        form_.cmdDokCancel();
        accept();
    });
    connect(grdProv->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (showing_ || form_.panelOpen()) {
                    return;
                }
                const QString key = model_->text(now.row(), kKeyColumn);
                form_.showRow(key.isEmpty() ? std::nullopt : std::optional(key.toLongLong()));
                showPanel();
            });
    for (auto* account : {Cls_text_schD, Cls_text_schK}) {
        connect(account->Cls_text1->Base_text1, &QLineEdit::editingFinished, this,
                [this] { accountsChanged(); });
    }
    // The lookups come with the header; the contract's picker among the shortcuts uses them.
    wireHeader(head, amounts);
    wireShortcuts(head, commands, flags);
    wireCodeFields(panel);
    hookEditorPrint(
        *this, *cmdPrint, form_, session_, *commands,
        [this](const std::function<void()>& command) { run(command); }, print_);
    // Enter ends the typing of a box: no button is pressed by it, the commands have their own
    // keys.
    shell::enterPressesNoButton(this);
}

void EnterOperDialog::bindKeys() {
    // The keys of the list, and the write, rest while the panel holds an operation.
    auto key = [this](const QKeySequence& sequence, QPushButton* button) {
        auto* s = new QShortcut(sequence, this);
        connect(s, &QShortcut::activated, button, [this, button] {
            if (button->isEnabled() && !form_.panelOpen()) {
                button->click();
            }
        });
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_N), cmdDokNew);
    key(QKeySequence(Qt::CTRL | Qt::Key_M), cmdDokChange);
    key(QKeySequence(Qt::CTRL | Qt::Key_Delete), cmdDokDelete);
    key(QKeySequence(Qt::CTRL | Qt::Key_S), cmdDokSave);
    key(QKeySequence(Qt::CTRL | Qt::Key_R), cmdTwoRecords);
}

void EnterOperDialog::run(const std::function<void()>& command) {
    // What was typed reaches the form before any command reads it; an amount or a date still
    // being typed is read first, the kind and the budget kind typed or refused are checked
    // again, and a refused one stops the command.
    if (!controls::base_sum::takeFocused(*this) || !controls::cls_date::takeFocused(*this) ||
        !leftChecks_->take()) {
        return;
    }
    takeHeader();
    takePanel();
    command();
    refresh();
}

void EnterOperDialog::accountsChanged() {
    if (!form_.panelOpen()) {
        return;
    }
    // The analytic kind and the extra code's variant follow each account.
    const QString d = Cls_text_schD->get_value();
    const QString k = Cls_text_schK->get_value();
    const QString kindD = Cls_text_anD->set_sch(d);
    const QString kindK = Cls_text_anK->set_sch(k);
    Cls_text_dohD->set_sch(d);
    Cls_text_dohK->set_sch(k);
    form_.open.debitAnalytic = !kindD.trimmed().isEmpty() && kindD != u"00";
    form_.open.creditAnalytic = !kindK.trimmed().isEmpty() && kindK != u"00";
    form_.open.debitExtra = !Cls_text_dohD->get_variant().isEmpty();
    form_.open.creditExtra = !Cls_text_dohK->get_variant().isEmpty();
    Cls_text_anD->set_enabled(form_.open.debitAnalytic);
    Cls_text_anK->set_enabled(form_.open.creditAnalytic);
    Cls_text_dohD->set_enabled(form_.open.debitExtra);
    Cls_text_dohK->set_enabled(form_.open.creditExtra);
    applyPairs();
}

void EnterOperDialog::takeHeader() {
    form_.header.koddok = txtKodDok->text();
    form_.header.numdok = txtNumDok->text();
    form_.header.soder = txtSoder->text();
    form_.header.datecreate = txtDateCreate->get_value();
    form_.header.datdok = txtDatDok->get_value();
    form_.header.rsch = cboRsch->currentData().toString();
    takeContract();
}

void EnterOperDialog::takePanel() {
    if (!form_.panelOpen()) {
        return;
    }
    Operation& o = form_.panel;
    takeLookupFields(o);
    o.schd = Cls_text_schD->get_value();
    o.schk = Cls_text_schK->get_value();
    o.kspad = Cls_text_anD->get_an();
    o.kodad = Cls_text_anD->get_kodan();
    o.kspak = Cls_text_anK->get_an();
    o.kodak = Cls_text_anK->get_kodan();
    o.andopd = Cls_text_dohD->get_variant();
    o.kodandopd = joinExtraCode(Cls_text_dohD->get_adm(), Cls_text_dohD->get_value());
    o.andopk = Cls_text_dohK->get_variant();
    o.kodandopk = joinExtraCode(Cls_text_dohK->get_adm(), Cls_text_dohK->get_value());
    o.sumop = txtSum->money();
    o.nds = txtNds->money();
    o.vidb = txtVidb->text();
    o.stat = Cls_text_ekr1->get_value();
    o.statadm = Cls_text_ekr1->get_adm();
    o.razdel = Cls_text_fkr1->get_value();
    o.podrazd = txtPodr->text();
    o.cstat = Cls_text_kcsr1->get_value();
    o.vrash = Cls_text_kvr1->get_value();
    o.statdop = txtStDop->text();
    o.statan = txtStAn->text();
    o.statan2 = txtStAn2->text();
    o.statan3 = txtStAn3->text();
    o.koran = txtKorAn->text();
    o.koran2 = txtKorAn2->text();
    o.koran3 = txtKorAn3->text();
    o.dkd = txtDkd->text();
    o.rasdd = txtRasdd->text();
    o.backkass = chkBackKass->isChecked();
    o.back_old_y = chkBack_Old_Y->isChecked();
    o.back_old_d = chkBack_Old_D->isChecked();
    o.bo_next = chkBO_Next->isChecked();
    o.not_kassop = chkNot_KassOp->isChecked();
    takePairs(o);
}

void EnterOperDialog::showPanel() {
    const Operation& o = form_.panel;
    showLookupFields(o);
    Cls_text_schD->set_value(o.schd);
    Cls_text_schK->set_value(o.schk);
    // The kind shown is the one the item belongs to: the check of the accounts that follows
    // clears the item only when an account now names another kind.
    Cls_text_anD->set_an(o.kspad);
    Cls_text_anD->save_an = o.kspad;
    Cls_text_anD->set_kodan(o.kodad);
    Cls_text_anK->set_an(o.kspak);
    Cls_text_anK->save_an = o.kspak;
    Cls_text_anK->set_kodan(o.kodak);
    // Each picker is told its account first, so that the check of the accounts that follows
    // finds it told and leaves the variant alone; then it is set up for the variant the
    // operation holds (its mask and its book of codes), which need not be the account's
    // default, and takes the code. On the open panel a variant that the account does not
    // allow gives way to the account's default, as a newly typed account would have it.
    const std::tuple<controls::cls_text_doh*, const QString&, const QString&, const QString&>
        extras[] = {{Cls_text_dohD, o.schd, o.andopd, o.kodandopd},
                    {Cls_text_dohK, o.schk, o.andopk, o.kodandopk}};
    for (const auto& [picker, account, variant, code] : extras) {
        picker->set_sch(account);
        if (form_.panelOpen() && !picker->array_var_kbk.contains(variant)) {
            picker->save_sch.clear();  // told again, it takes the account's default
            picker->set_sch(account);
            continue;
        }
        picker->clear_values(variant);
        picker->set_adm(code.left(3));
        picker->set_value(code.mid(4));
    }
    txtSum->setValue(controls::ScaledNumber{o.sumop.units(), 2});
    txtNds->setValue(controls::ScaledNumber{o.nds.units(), 2});
    txtVidb->setText(o.vidb);
    Cls_text_ekr1->set_value(o.stat);
    Cls_text_ekr1->set_adm(o.statadm);
    Cls_text_fkr1->set_value(o.razdel);
    Cls_text_podr1->set_value(o.podrazd);  // and the name of that subdivision beside it
    Cls_text_kcsr1->set_value(o.cstat);
    Cls_text_kvr1->set_value(o.vrash);
    txtStDop->setText(o.statdop);
    txtStAn->setText(o.statan);
    txtStAn2->setText(o.statan2);
    txtStAn3->setText(o.statan3);
    txtKorAn->setText(o.koran);
    txtKorAn2->setText(o.koran2);
    txtKorAn3->setText(o.koran3);
    txtDkd->setText(o.dkd);
    txtRasdd->setText(o.rasdd);
    chkBackKass->setChecked(o.backkass);
    chkBack_Old_Y->setChecked(o.back_old_y);
    chkBack_Old_D->setChecked(o.back_old_d);
    chkBO_Next->setChecked(o.bo_next);
    chkNot_KassOp->setChecked(o.not_kassop);
    showPairs();
}

void EnterOperDialog::refresh() {
    showing_ = true;
    const bool panel = form_.panelOpen();
    const form_enteroper::Focus focus = form_.focus;
    // The header.
    txtKodDok->setText(form_.header.koddok);
    txtNumDok->setText(form_.header.numdok);
    txtSoder->setText(form_.header.soder);
    txtDateCreate->set_value(form_.header.datecreate);
    txtDatDok->set_value(form_.header.datdok);
    cboRsch->clear();
    for (const auto& a : form_.rschRows) {
        cboRsch->addItem(QLatin1Char(' ') + a.rsch + QStringLiteral("  ") + a.im, a.rsch);
    }
    cboRsch->setCurrentIndex(std::max(0, cboRsch->findData(form_.header.rsch)));
    cboRsch->setEnabled(form_.rschEnabled);
    showHeader();
    showContract();

    // The list, standing on the current operation.
    model_->reload();
    const int row =
        form_.current ? model_->findRow(kKeyColumn, QString::number(*form_.current)) : -1;
    if (row >= 0) {
        grdProv->selectRow(row);
    } else {
        grdProv->clearSelection();
    }
    grdProv->setEnabled(!panel);
    // The total in the amount mask, as the operation's sum shows it.
    txtSumDok->setText(controls::NumberMask(controls::kAmountMask)
                           .display({form_.txtSumDok.units(), 2})
                           .trimmed());
    lstSumDok->clear();
    if (!form_.lstSumDok.empty()) {
        lstSumDok->addTopLevelItem(
            new QTreeWidgetItem({QStringLiteral("   счет"), QStringLiteral("     дебет"),
                                 QStringLiteral("     кредит")}));
        for (const AccountTotal& t : form_.lstSumDok) {
            lstSumDok->addTopLevelItem(new QTreeWidgetItem(
                {QLatin1Char(' ') + t.account, amountText(t.debit), amountText(t.credit)}));
        }
    }

    // The panel and the commands of the state.
    showPanel();
    for (QWidget* w : panelBoxes_) {
        w->setEnabled(panel);
    }
    if (panel) {
        accountsChanged();
        const QString kind = form_.header.koddok.trimmed();
        txtNds->setEnabled(kind == u"31" || kind == u"32" || kind == u"01");
    }
    cmdProvSave->setEnabled(panel);
    cmdProvCancel->setEnabled(panel);
    cmdMat->setEnabled(panel && form_.pairState.matUchet);
    for (QPushButton* b : {cmdDokNew, cmdDokChange, cmdDokDelete}) {
        b->setEnabled(!panel);
    }
    showing_ = false;

    switch (focus.where) {
        case form_enteroper::Focus::Where::Kind:
            txtKodDok->setFocus();
            break;
        case form_enteroper::Focus::Where::Number:
            txtNumDok->setFocus();
            break;
        case form_enteroper::Focus::Where::Grid:
            grdProv->setFocus();
            break;
        case form_enteroper::Focus::Where::NewButton:
            cmdDokNew->setFocus();
            break;
        case form_enteroper::Focus::Where::Panel: {
            QWidget* target = Cls_text_schD;
            switch (focus.field) {
                case PanelField::Credit:
                    target = Cls_text_schK;
                    break;
                case PanelField::DebitAnalytic:
                    target = Cls_text_anD;
                    break;
                case PanelField::CreditAnalytic:
                    target = Cls_text_anK;
                    break;
                case PanelField::DebitExtra:
                    target = Cls_text_dohD;
                    break;
                case PanelField::CreditExtra:
                    target = Cls_text_dohK;
                    break;
                case PanelField::BudgetKind:
                    target = txtVidb;
                    break;
                case PanelField::Article:
                    target = Cls_text_ekr1;
                    break;
                case PanelField::Subdivision:
                    target = txtPodr;
                    break;
                case PanelField::Section:
                    target = Cls_text_fkr1;
                    break;
                case PanelField::TransferKind:
                    target = txtStAn2;
                    break;
                case PanelField::Debit:
                    break;
            }
            target->setFocus();
            break;
        }
        case form_enteroper::Focus::Where::None:
            break;
    }
    showShortcuts();
}

std::optional<form_enteroper::Result> runEnterOper(shell::Session& session,
                                                   const QVariantList& args, QWidget* parent,
                                                   const std::function<int(QDialog&)>& execDialog,
                                                   const PrintWindows& print) {
    form_enteroper form(session);
    const std::int64_t counter = args.value(0).toLongLong();
    if (!form.Init(counter, args.value(1).toString())) {
        return std::nullopt;
    }
    if (form.m_error_flag()) {
        return form.result();
    }
    EnterOperDialog dialog(form, session, parent, print);
    execDialog(dialog);
    return form.result();
}

void registerRecordEditForms(grids::RecordEditForms& forms, shell::Session& session,
                             QWidget& parent, const PrintWindows& print,
                             const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_enteroper"),
              [&session, &parent, print,
               execDialog](const std::vector<shell::XValue>& args) -> shell::XValue {
                  const auto at = [&args](std::size_t i) {
                      return i < args.size() ? args[i] : shell::XValue();
                  };
                  const QVariantList given{
                      at(0).isNumber() ? QVariant(qlonglong(at(0).number())) : QVariant(),
                      at(1).isText() ? QVariant(at(1).text()) : QVariant()};
                  const auto result = runEnterOper(session, given, &parent, execDialog, print);
                  if (!result || result->m_return_value == 0) {
                      return shell::XValue(false);
                  }
                  return shell::XValue(static_cast<long long>(result->m_return_value));
              });
}

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const PrintWindows& print, const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_enteroper"),
              [&session, &parent, print, execDialog](const QVariantList& args) {
                  runEnterOper(session, args, &parent, execDialog, print);
              });
}

}  // namespace vorn::documents
