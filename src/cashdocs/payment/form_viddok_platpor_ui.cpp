/*
 * Builds the payment order window and carries values between its boxes and the form_viddok_platpor
 * it is given, which keeps the order and decides what the commands do. showForm and showSide copy
 * the form's state into the boxes and takeEntries copies the boxes back, so a command usually
 * takes the entries, calls the form and then shows what changed. Saving and printing first run
 * takeTyped, since a shortcut leaves the focus in a box still being typed in. openPlatpor loads
 * the form before the window exists, runs the window and returns the form's answer, not the
 * dialog's result code.
 */
#include "cashdocs/payment/form_viddok_platpor_ui.h"

#include "cashdocs/payment/payment_layout.h"
#include "platform/report/form_layout_ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/payment_code_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/controls/text_mask.h"
#include "ui/grids/form_enter_string_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolTip>

#include <algorithm>

namespace vorn::cashdocs {
namespace {

// What the number box takes typed.
constexpr int kNumberTyped = 6;

}  // namespace

// The boxes are made first, then laid out, then given their tab order; showForm comes last because
// it writes into every box. The window keeps a reference to form, so the form must outlive it.
// execDialog is taken by value and copied once more into the field-104 list's lambda, which runs
// long after the constructor has returned.
PlatporDialog::PlatporDialog(form_viddok_platpor& form, shell::Session& session, QWidget* parent,
                             std::function<int(QDialog&)> execDialog,
                             const grids::RecordEditForms* editForms)
    : QDialog(parent, shell::kNoWindowButtons),
      form_(form),
      session_(session),
      services_(session, this, execDialog, editForms) {
    setObjectName(QStringLiteral("form_viddok_platpor"));
    setWindowTitle(QStringLiteral(" Платежное Поручение"));
    // A limit of 0 sets no maximum here: the box is then bounded by a mask, by takeDigits, or is
    // read-only.
    auto text = [&](const char* name, int most = 0) {
        auto* t = new controls::base_text(session.oadm, this);
        t->setObjectName(QString::fromLatin1(name));
        if (most > 0) {
            t->setMaxLength(most);
            // A requisite or code pasted longer than its box is refused whole, not kept cut.
            controls::refuseLongPastes(*t);
        }
        return t;
    };
    auto digits = [&](const char* name, int most) {
        auto* t = text(name);
        controls::takeDigits(*t, most);
        return t;
    };
    auto label = [&](const char* caption) { return new QLabel(QString::fromUtf8(caption), this); };

    txtNdp_ = text("txtNdp", kNumberTyped);
    txtDdp_ =
        new controls::cls_date(session.oadm, session.odate, session.ui(),
                               panels::tmp_date_dialog::opener(*services_.adMain, this), this);
    txtDdp_->setObjectName(QStringLiteral("txtDdp"));
    txtSumpl_ = new controls::base_sum(session.oadm, session.ui(), this);
    txtSumpl_->setObjectName(QStringLiteral("txtSumpl"));
    txtSumpl_->set_inputmask(QStringLiteral("99999999999.99"));
    txtSumProp_ = text("txtSumProp", 240);

    // The suffix is empty for the payer and "p" for the payee, so the same code names the boxes
    // txtInn and txtInnp, just as the order's fields are inn and innp.
    auto side = [&](Side s, const char* suffix) {
        SideBoxes& b = boxes(s);
        const QString sfx = QString::fromLatin1(suffix);
        b.org = new controls::cls_txt_spr_bankrek(services_.context, services_.records, this);
        b.org->fl_Resize = true;  // the name takes the row
        b.org->setObjectName(s == Side::Payer ? QStringLiteral("Cls_txt_spr_bankrek1")
                                              : QStringLiteral("Cls_txt_spr_bankrek2"));
        // The temporary byte array lives until the whole call ends, and text() copies the name
        // into a QString before that, so passing its raw pointer on is enough.
        b.inn = digits(("txtInn" + sfx).toLatin1().constData(), 12);
        b.kpp = digits(("txtKpp" + sfx).toLatin1().constData(), 15);
        b.nrs = digits(("txtNrs" + sfx).toLatin1().constData(), 20);
        b.lsch = text(("txtLsch" + sfx).toLatin1().constData());
        b.lsch->setReadOnly(true);
        b.bank = new controls::cls_txt_spr_bank(services_.context, services_.records, this);
        b.bank->setObjectName(s == Side::Payer ? QStringLiteral("Cls_txt_spr_bank1")
                                               : QStringLiteral("Cls_txt_spr_bank2"));
        // A name typed or pasted is taken whole or not at all: the order stores no more.
        for (auto [box, column] :
             {std::pair{b.org->Cls_txt_spr1->Base_text1, s == Side::Payer ? u"org" : u"orgp"},
              std::pair{b.bank->Cls_txt_spr1->Base_text1,
                        s == Side::Payer ? u"imbank" : u"imbankp"}}) {
            controls::fitToColumn(*box, u"tplat", column);
            controls::refuseLongPastes(*box);
        }
        b.mfo = digits(("txtMfo" + sfx).toLatin1().constData(), 10);
        b.knrs = digits(("txtKnrs" + sfx).toLatin1().constData(), 20);
        // Whether a row was chosen or not, the side is filled again from the held key.
        controls::cls_txt_spr* box = b.org->Cls_txt_spr1;
        // Handlers by which the picker itself answers its button are removed, so that a click runs
        // just the sequence below and the list is not opened by two handlers.
        disconnect(box->Base_button1, nullptr, b.org, nullptr);
        // The entries are taken before the list opens because afterList ends in showSide, which
        // rewrites this side's boxes from the form; numbers typed but not yet taken would be lost.
        connect(box->Base_button1, &QToolButton::clicked, this, [this, s, org = b.org] {
            takeEntries();
            org->openList();
            afterList(s);
        });
        // The lookup started from the text box follows the same three steps as the button and only
        // hands the optional position on to the list.
        box->Base_text1->lookup = [this, s, org = b.org](std::optional<std::pair<int, int>> at) {
            takeEntries();
            org->openList(at);
            afterList(s);
        };
        // The signal comes on Enter as well as on leaving the box. The entries go to the form
        // first, since counterpartyNameLeft works on the stored name and key, and showSide then
        // displays whatever name it settled on.
        connect(box->Base_text1, &QLineEdit::editingFinished, this, [this, s] {
            takeEntries();
            form_.counterpartyNameLeft(s);
            showSide(s);
        });
        controls::cls_txt_spr* bankBox = b.bank->Cls_txt_spr1;
        // With key 0 nothing is touched, so a bank typed by hand keeps the BIK and account typed
        // with it. With a key, the entries are taken before setBank, because showSide rewrites the
        // whole side and not only the bank's boxes.
        auto bankChosen = [this, s, bank = b.bank] {
            if (bank->key() != 0) {
                takeEntries();
                form_.setBank(s, bank->key());
                showSide(s);
            }
        };
        disconnect(bankBox->Base_button1, nullptr, b.bank, nullptr);
        connect(bankBox->Base_button1, &QToolButton::clicked, this, [bank = b.bank, bankChosen] {
            bank->openList();
            bankChosen();
        });
        bankBox->Base_text1->lookup = [bank = b.bank,
                                       bankChosen](std::optional<std::pair<int, int>> at) {
            bank->openList(at);
            bankChosen();
        };
        // Leaving the box while it holds a bank puts that bank's numbers back as well.
        bankBox->Base_text1->check = [shown = bankBox->Base_text1->check, bankChosen] {
            // The picker's own check, captured before it was replaced, runs first, so that
            // bankChosen reads the key as that check left it.
            shown();
            bankChosen();
        };
    };
    side(Side::Payer, "");
    side(Side::Payee, "p");

    cboVpl_ = new QComboBox(this);
    cboVpl_->setObjectName(QStringLiteral("cboVpl"));
    cboVpl_->addItems(form_viddok_platpor::kVplEntries);
    txtOpl_ = text("txtOpl", 2);
    txtOpl_->setToolTip(QStringLiteral(" очередность платежа "));
    txtSrok_ = text("txtSrok");
    controls::setMaskedEntry(*txtSrok_, QStringLiteral("99.99.9999"));
    txtSrok_->setToolTip(QStringLiteral(" Срок платежа "));
    txtUIN_ = text("txtUIN", 20);
    txtUIN_->setToolTip(QStringLiteral(" уникальный идентификатор "));
    // save_gr has to be set before the object name, which is built from it: group 101 gives
    // Cls_text_plpkod101.
    auto code = [&](const char* group) {
        auto* c = new controls::cls_text_plpkod(services_.context, this);
        c->save_gr = QString::fromLatin1(group);
        c->setObjectName(QStringLiteral("Cls_text_plpkod") + c->save_gr);
        // The picker leaves its box where it is put: one size for both.
        c->setFixedSize(56, 24);
        c->Cls_text1->setGeometry(0, 0, 56, 24);
        return c;
    };
    kod101_ = code("101");
    kod106_ = code("106");
    kod110_ = code("110");
    txtN104_ = text("txtN104");
    controls::setMaskedEntry(*txtN104_,
                             controls::qtInputMask(QStringLiteral("999 9 99 99999 99 9999 999")));
    // The filter lets eventFilter answer F1, F2 and the right button in this box before the box
    // itself sees them.
    txtN104_->installEventFilter(this);
    txtN105_ = text("txtN105", 12);
    txtN107_ = text("txtN107", 10);
    txtN108_ = text("txtN108", 15);
    txtN109_ = text("txtN109", 10);
    edtMemPrim_ = new QPlainTextEdit(this);
    edtMemPrim_->setObjectName(QStringLiteral("edtMemPrim"));
    // Tab moves on to the next box; otherwise it would put a tab character into the purpose and
    // the keyboard walk would stop here.
    edtMemPrim_->setTabChangesFocus(true);
    // The two columns hold 508 characters: a longer text is refused as typed or pasted, so
    // that nothing is cut unseen when it is stored. A purpose that came longer (a template's
    // with its amount written in) can still be shortened.
    connect(edtMemPrim_, &QPlainTextEdit::textChanged, this, [this] {
        const QString now = edtMemPrim_->toPlainText();
        // A change is accepted if it fits or if the text did not grow. From 500 characters a paste
        // of 20 gives 520, over 508 and over 500, so it is undone and reported as 20 added with
        // room for 8. From a template's 530 characters, deleting one gives 529, still too long but
        // accepted because it is shorter than before.
        if (form_viddok_platpor::purposeFits(now) || now.size() <= purposeShown_.size()) {
            purposeShown_ = now;
            return;
        }
        const qsizetype added = now.size() - purposeShown_.size();
        const qsizetype room = cashdocs::kPurposeMost - purposeShown_.size();
        QTextCursor at = edtMemPrim_->textCursor();
        // After a paste the cursor may stand beyond the end of the text being restored: at 520
        // when only 500 characters come back. The position is cut to that length, as a cursor
        // cannot be set past the end.
        const int position = std::min<int>(at.position(), int(purposeShown_.size()));
        // Without the blocker, setPlainText would emit textChanged and enter this handler again.
        // It quiets only new signals: slots still waiting for the current one run afterwards.
        QSignalBlocker quiet(edtMemPrim_);
        edtMemPrim_->setPlainText(purposeShown_);
        // setPlainText moves the cursor to the start, so a fresh cursor is fetched and put back
        // near the place where the user was typing.
        at = edtMemPrim_->textCursor();
        at.setPosition(position);
        edtMemPrim_->setTextCursor(at);
        QApplication::beep();
        QToolTip::showText(edtMemPrim_->mapToGlobal(QPoint(0, edtMemPrim_->height())),
                           controls::pasteRefused(added, room), edtMemPrim_);
    });
    edtMemPrim_->installEventFilter(this);
    // Mouse presses arrive at the viewport while keys and focus changes arrive at the edit itself,
    // so both need the filter. The context menu is switched off below because the right button
    // opens the templates.
    edtMemPrim_->viewport()->installEventFilter(this);
    edtMemPrim_->setContextMenuPolicy(Qt::NoContextMenu);
    m_Shit_ = new QLabel(this);
    m_Shit_->setObjectName(QStringLiteral("m_Shit"));
    chkWithNul_ = new QCheckBox(this);
    chkWithNul_->setObjectName(QStringLiteral("chkWithNul"));
    chkWithNul_->setToolTip(QStringLiteral("Печать суммы с нулями или без"));
    lblWithNul_ = new QLabel(this);
    lblWithNul_->setObjectName(QStringLiteral("lblWithNul"));
    lblWithNul_->setToolTip(chkWithNul_->toolTip());
    connect(chkWithNul_, &QCheckBox::toggled, this, [this](bool on) {
        form_.chkWithNul = on;
        lblWithNul_->setText(form_viddok_platpor::withNulLabel(on));
    });
    txtVidPl_ = text("txtVidPl", 2);
    txtVidPl_->setToolTip(QStringLiteral(" вид операции "));
    cmdPlPorSh_ = new QPushButton(QStringLiteral("с о х р"), this);
    cmdPlPorSh_->setObjectName(QStringLiteral("cmdPlPorSh"));
    cmdPlPorSh_->setToolTip(QStringLiteral("Сохранить как Шаблон"));
    connect(cmdPlPorSh_, &QPushButton::clicked, this, [this] { saveTemplate(); });
    // Connected after the length check, and slots run in the order of connection, so a refused
    // paste is already undone when the characters are counted.
    connect(edtMemPrim_, &QPlainTextEdit::textChanged, this, [this] { showCount(); });
    // No value means that the dialog was left without confirming, which the form can tell from a
    // confirmed but empty name.
    askTemplateName = [this](const QString& shown) -> std::optional<QString> {
        const grids::EnterStringResult r = grids::EnterStringDialog::ask(
            QStringLiteral(" Введите наименование Шаблона"), {}, {}, {false, shown}, this);
        if (!r.m_Flag_Select) {
            return std::nullopt;
        }
        return r.m_NewString;
    };
    cmdSave_ = new QPushButton(QStringLiteral("Записать"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdPrint_ = new QPushButton(QStringLiteral("Печать"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint_->setToolTip(QStringLiteral("Печать ПлП"));
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { print(); });
    // Enter ends the typing of a box; the commands have their own keys.
    for (QPushButton* b : {cmdPlPorSh_, cmdSave_, cmdCancel_, cmdPrint_}) {
        b->setAutoDefault(false);
    }
    choosePrint = [this](grids::form_select_any_arr& menu) -> std::optional<QString> {
        const grids::SelectAnyArrResult r = grids::SelectAnyArrDialog::run(menu, this);
        if (!r.m_Flag_SelectAny) {
            return std::nullopt;
        }
        return r.m_String_SelectAny;
    };
    previewLayout = [this](const PrintValues& values) {
        report::form::preview(
            report_viddok_platpor(),
            [&values](const QString& name) {
                // A name the layout asks for and the values lack prints as empty text. The values
                // are held by reference, so this lookup is good only during the call to
                // previewLayout.
                const auto it = values.find(name);
                return it == values.end() ? QString() : it->second;
            },
            this);
    };

    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(label("№  ПлП:"), row, 0);
    grid->addWidget(txtNdp_, row, 1);
    grid->addWidget(label("Дата:"), row, 2);
    grid->addWidget(txtDdp_, row, 3);
    grid->addWidget(label("Сумма:"), row, 4);
    grid->addWidget(txtSumpl_, row, 5);
    ++row;
    grid->addWidget(label("Сумма прописью:"), row, 0);
    grid->addWidget(txtSumProp_, row, 1, 1, 5);
    // Each side takes five grid rows: the payer fills rows 2 to 6 and the payee rows 7 to 11. A
    // row added to this block moves everything below it for both sides.
    for (Side s : {Side::Payer, Side::Payee}) {
        SideBoxes& b = boxes(s);
        ++row;
        grid->addWidget(label(s == Side::Payer ? "Плательщик:" : "Получатель:"), row, 0);
        grid->addWidget(b.org, row, 1, 1, 5);
        ++row;
        grid->addWidget(label("ИНН:"), row, 0);
        grid->addWidget(b.inn, row, 1);
        grid->addWidget(label("КПП:"), row, 2);
        grid->addWidget(b.kpp, row, 3);
        grid->addWidget(label("Сч №:"), row, 4);
        grid->addWidget(b.nrs, row, 5);
        ++row;
        grid->addWidget(label("л/с:"), row, 4);
        grid->addWidget(b.lsch, row, 5);
        ++row;
        grid->addWidget(label(s == Side::Payer ? "Банк плательщика:" : "Банк получателя:"), row, 0);
        grid->addWidget(b.bank, row, 1, 1, 5);
        ++row;
        grid->addWidget(label("БИК:"), row, 0);
        grid->addWidget(b.mfo, row, 1);
        grid->addWidget(label("Сч №:"), row, 4);
        grid->addWidget(b.knrs, row, 5);
    }
    ++row;
    grid->addWidget(label("Вид пл.:"), row, 0);
    grid->addWidget(cboVpl_, row, 1);
    grid->addWidget(label("оч.пл.:"), row, 2);
    grid->addWidget(txtOpl_, row, 3);
    grid->addWidget(label("ср.пл.:"), row, 4);
    grid->addWidget(txtSrok_, row, 5);
    ++row;
    auto* codes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{kod101_, txtN104_, txtN105_, kod106_,
                                                      txtN107_, txtN108_, txtN109_, kod110_}) {
        codes->addWidget(w);
    }
    txtN104_->setMinimumWidth(200);
    grid->addLayout(codes, row, 0, 1, 6);
    ++row;
    grid->addWidget(label("вид оп.:"), row, 0);
    grid->addWidget(txtVidPl_, row, 1);
    auto* withNul = new QHBoxLayout;
    withNul->addWidget(chkWithNul_);
    withNul->addWidget(lblWithNul_);
    withNul->addStretch();
    grid->addLayout(withNul, row, 2, 1, 2);
    grid->addWidget(label("uin(код):"), row, 4);
    grid->addWidget(txtUIN_, row, 5);
    ++row;
    grid->addWidget(label("Назначение\nплатежа:"), row, 0);
    grid->addWidget(edtMemPrim_, row, 1, 1, 5);
    ++row;
    grid->addWidget(m_Shit_, row, 0);
    grid->addWidget(cmdPlPorSh_, row, 1, Qt::AlignLeft);
    ++row;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, row, 0, 1, 6);

    // Tab walks only the boxes that are filled for every order; the others take the mouse.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            w->setFocusPolicy(Qt::ClickFocus);
        }
    }
    const std::vector<QWidget*> order{payer_.org->Cls_txt_spr1->Base_text1,
                                      payee_.org->Cls_txt_spr1->Base_text1,
                                      kod101_->Cls_text1->Base_text1,
                                      kod106_->Cls_text1->Base_text1,
                                      kod110_->Cls_text1->Base_text1,
                                      txtN104_,
                                      txtN105_,
                                      txtN107_,
                                      txtN108_,
                                      txtN109_,
                                      txtSrok_,
                                      txtOpl_,
                                      txtVidPl_,
                                      txtUIN_,
                                      edtMemPrim_,
                                      cmdSave_,
                                      cmdCancel_};
    // setTabOrder links one pair at a time, so each box is tied to the one before it and the first
    // has nothing to be tied to.
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->setFocusPolicy(Qt::StrongFocus);
        if (i > 0) {
            setTabOrder(order[i - 1], order[i]);
        }
    }

    connect(cmdSave_, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    auto* ctrlS = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(ctrlS, &QShortcut::activated, this, [this] { save(); });
    auto* ctrlP = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(ctrlP, &QShortcut::activated, this, [this] { print(); });
    // amountLeft takes no argument, so the new amount must be in the order before the call.
    // Whatever the words box held is then replaced by the form's txtSumProp.
    connect(txtSumpl_, &QLineEdit::editingFinished, this, [this] {
        form_.shown.sumpl = txtSumpl_->money();
        form_.amountLeft();
        txtSumProp_->setText(form_.txtSumProp);
    });
    connect(txtN104_, &QLineEdit::editingFinished, this, [this] {
        form_.shown.n104 = txtN104_->text();
        form_.n104Left();
    });

    // Returns the chosen code, or nothing if the list was empty or left without a choice. The
    // result code of execDialog is not used: the choice is read from list, on which the window
    // works.
    chooseN104 = [this, execDialog](const std::vector<std::pair<QString, QString>>& codes,
                                    int start) -> std::optional<QString> {
        grids::SelectArray rows;
        for (const auto& [razdel, im] : codes) {
            rows.push_back({razdel, im.left(80)});
        }
        // This test must stay ahead of the use of codes[start] below, since with no codes there is
        // no row to index.
        if (rows.empty()) {
            return std::nullopt;
        }
        grids::form_select_any_arr list({}, {}, rows, 2, QStringLiteral("200,560"),
                                        codes[std::size_t(start)].first.trimmed());
        list.setHeadings({QStringLiteral("Раздел"), QStringLiteral("Наименование")});
        grids::SelectAnyArrDialog window(list, this);
        window.setWindowTitle(QStringLiteral(" Выберите код.; Выбор: ПрКнМыш, Enter"));
        execDialog(window);
        if (!list.result.m_Flag_SelectAny) {
            return std::nullopt;
        }
        return list.result.m_String_SelectAny;
    };
    // The larger of the two is taken in each dimension: a size hint of 700 by 500 gives a window
    // of 760 by 500. The hint is right only once all boxes are in the layout.
    setFixedSize(sizeHint().expandedTo(QSize(760, 0)));
    showForm();
}

PlatporDialog::~PlatporDialog() = default;

// Writes one side of the order into its boxes and overwrites what they hold, so callers that come
// from user input run takeEntries first.
void PlatporDialog::showSide(Side s) {
    SideBoxes& b = boxes(s);
    const PaymentOrder& o = form_.shown;
    const bool payer = s == Side::Payer;
    // The key is set along with the name because takeEntries reads both back: a picker left with
    // an older key would have that key stored beside the new name.
    b.org->Cls_txt_spr1->save_value = qlonglong(payer ? o.c_tab_org : o.c_tab_orgp);
    b.org->set_im(payer ? o.org : o.orgp);
    b.inn->setText(payer ? o.inn : o.innp);
    b.kpp->setText(payer ? o.kpp : o.kppp);
    b.nrs->setText(payer ? o.nrs : o.nrsp);
    b.lsch->setText(payer ? o.lsch : o.lschp);
    // The key is 0 when the order has only the bank's name and numbers. Leaving the bank box then
    // changes nothing, as bankChosen ignores key 0.
    b.bank->Cls_txt_spr1->save_value = qlonglong(form_.bankKey(s));
    b.bank->set_im(payer ? o.imbank : o.imbankp);
    b.mfo->setText(payer ? o.mfo : o.mfop);
    b.knrs->setText(payer ? o.knrs : o.knrsp);
}

// Fills the whole window from the form and ends by moving the focus to the box the form names.
// Entries not yet taken are overwritten.
void PlatporDialog::showForm() {
    const PaymentOrder& o = form_.shown;
    // Typing stops at six characters; the document's number is shown and printed whole
    // however long it is.
    txtNdp_->setMaxLength(std::max<int>(kNumberTyped, int(o.ndp.size())));
    // The limit has to be raised before the text is set, since a line edit cuts text to its
    // maximum length: a number of nine characters would lose its last three.
    txtNdp_->setText(o.ndp);
    txtDdp_->set_value(o.ddp);
    // The money's units go in with two decimals, so 12345 units show as 123.45.
    txtSumpl_->setValue(controls::ScaledNumber{o.sumpl.units(), 2});
    txtSumProp_->setText(form_.txtSumProp);
    showSide(Side::Payer);
    showSide(Side::Payee);
    cboVpl_->setCurrentIndex(form_.vplIndex);
    txtOpl_->setText(o.opl);
    txtSrok_->setText(form_.txtSrok);
    txtUIN_->setText(o.uin);
    kod101_->set_kod(o.n101);
    kod106_->set_kod(o.n106);
    kod110_->set_kod(o.n110);
    txtN104_->setText(o.n104);
    txtN105_->setText(o.n105);
    txtN107_->setText(o.n107);
    txtN108_->setText(o.n108);
    txtN109_->setText(o.n109);
    // The remembered text must be set first, because setPlainText sets off the length check, which
    // compares with it. A purpose of 530 characters passes as no longer than itself; compared with
    // an older, shorter text it would be refused and that text put back.
    purposeShown_ = o.purpose;
    edtMemPrim_->setPlainText(o.purpose);
    chkWithNul_->setChecked(form_.chkWithNul);
    // The label is set here as well, since the check box emits toggled only when its state really
    // changes.
    lblWithNul_->setText(form_viddok_platpor::withNulLabel(form_.chkWithNul));
    txtVidPl_->setText(form_.txtVidPl);
    showCount();
    applyFocus();
}

// The reverse of showForm: copies the boxes into the form as they stand, checking nothing. It has
// to run before a form method that reads the order and before the boxes are written again. The
// term is kept as text, and the account box lsch, being read-only, gives back what showSide put
// there.
void PlatporDialog::takeEntries() {
    PaymentOrder& o = form_.shown;
    o.ndp = txtNdp_->text();
    o.ddp = txtDdp_->get_value();
    o.sumpl = txtSumpl_->money();
    form_.txtSumProp = txtSumProp_->text();
    for (Side s : {Side::Payer, Side::Payee}) {
        SideBoxes& b = boxes(s);
        const bool payer = s == Side::Payer;
        (payer ? o.org : o.orgp) = b.org->get_im();
        (payer ? o.c_tab_org : o.c_tab_orgp) = b.org->key();
        (payer ? o.inn : o.innp) = b.inn->text();
        (payer ? o.kpp : o.kppp) = b.kpp->text();
        (payer ? o.nrs : o.nrsp) = b.nrs->text();
        (payer ? o.lsch : o.lschp) = b.lsch->text();
        (payer ? o.imbank : o.imbankp) = b.bank->get_im();
        (payer ? o.mfo : o.mfop) = b.mfo->text();
        (payer ? o.knrs : o.knrsp) = b.knrs->text();
    }
    form_.vplIndex = cboVpl_->currentIndex();
    o.opl = txtOpl_->text();
    form_.txtSrok = txtSrok_->text();
    o.uin = txtUIN_->text();
    o.n101 = kod101_->get_kod();
    o.n106 = kod106_->get_kod();
    o.n110 = kod110_->get_kod();
    o.n104 = txtN104_->text();
    o.n105 = txtN105_->text();
    o.n107 = txtN107_->text();
    o.n108 = txtN108_->text();
    o.n109 = txtN109_->text();
    o.purpose = edtMemPrim_->toPlainText();
    form_.chkWithNul = chkWithNul_->isChecked();
    form_.txtVidPl = txtVidPl_->text();
}

// At 210 characters the number is black and at 211 red. Black is set explicitly so that the red
// goes away once the text is shortened.
void PlatporDialog::showCount() {
    const int n = int(edtMemPrim_->toPlainText().size());
    m_Shit_->setText(QString::number(n));
    m_Shit_->setStyleSheet(n >= form_viddok_platpor::kLongPurpose ? QStringLiteral("color: red")
                                                                  : QStringLiteral("color: black"));
}

void PlatporDialog::changeEvent(QEvent* event) {
    // Qt sends this event both when the window gains and when it loses activation; the second test
    // keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        showCount();
    }
    QDialog::changeEvent(event);
}

// The entries are taken first because applying a template ends in showForm, which would otherwise
// reset every box to older values.
void PlatporDialog::openTemplates() {
    takeEntries();
    controls::RecordBook book;
    book.save_caption = QStringLiteral("Шаблоны назначений платежей");
    book.save_table = QStringLiteral("plpor_sh");
    book.save_fieldim = QStringLiteral("im");
    book.save_order = QStringLiteral("im");
    book.save_value = 0;
    book.save_array({
        {"c_tab", "", "0", "", "0", ""},
        {"im", "Наименование Шаблона", "220", "im", "1", ""},
        {"naznplat1", "Назначение платежа", "300", "naznplat1,im", "1", ""},
    });
    const std::optional<db::Value> chosen = services_.records.choose({book, 0, 0});
    // The chosen value is passed to applyTemplate as the template's c_tab. Without a choice, or
    // when the form declines the template, the boxes stay as they are.
    if (chosen && form_.applyTemplate(chosen->integer())) {
        showForm();
        // This must follow showForm, whose last step puts the focus on the box named by
        // form_.focus.
        edtMemPrim_->setFocus();
    }
}

// The entries are taken so that the form works with the purpose now on screen. The form calls
// askTemplateName itself if it needs a name.
void PlatporDialog::saveTemplate() {
    takeEntries();
    form_.saveTemplate(askTemplateName);
}

// Runs once the list has closed, when key() is the picker's final answer: the chosen row, the key
// held before, or 0.
void PlatporDialog::afterList(Side side) {
    SideBoxes& b = boxes(side);
    form_.counterpartyChosen(side, b.org->key());
    showSide(side);
}

// Puts the form's wish into effect: after a save that did not go through, it leads the user to the
// box the form named. None leaves the focus where it is.
void PlatporDialog::applyFocus() {
    switch (form_.focus) {
        case form_viddok_platpor::Focus::Payer:
            payer_.org->Cls_txt_spr1->Base_text1->setFocus();
            break;
        case form_viddok_platpor::Focus::Payee:
            payee_.org->Cls_txt_spr1->Base_text1->setFocus();
            break;
        case form_viddok_platpor::Focus::Number:
            txtNdp_->setFocus();
            break;
        case form_viddok_platpor::Focus::Term:
            txtSrok_->setFocus();
            break;
        case form_viddok_platpor::Focus::None:
            break;
    }
}

// Returns what the printer's cmdPrint returns, or an empty string if a preview is already open or
// the amount or date being typed is not accepted. takeTyped must come before takeEntries, which
// reads the values those boxes have already worked out.
QString PlatporDialog::print() {
    if (hotKeysOff_) {
        return {};
    }
    // The print is of what the window shows: an amount or a date still being typed included.
    if (!takeTyped()) {
        return {};
    }
    takeEntries();
    PlatporPrint printer(session_, choosePrint, [this](const PrintValues& values) {
        // Ctrl+P, Esc and Ctrl+S of the window stay off until the preview is closed.
        hotKeysOff_ = true;
        if (previewLayout) {
            previewLayout(values);
        }
        hotKeysOff_ = false;
    });
    // The point is the lower left corner of the print button in window coordinates.
    return printer.cmdPrint(form_, cmdPrint_->mapTo(window(), QPoint(0, cmdPrint_->height())));
}

bool PlatporDialog::takeTyped() {
    // Ctrl+S and Ctrl+P leave the focus in its box: what was typed in the amount or the date
    // is read first, and the amount's words follow it as when the box is left.
    const controls::ScaledNumber before = txtSumpl_->value();
    // The date is not read if the amount is refused. On false the caller must stop, as the box's
    // value does not stand for what was typed.
    if (!controls::base_sum::takeFocused(*this) || !controls::cls_date::takeFocused(*this)) {
        return false;
    }
    // Only a changed amount renews the words, so words edited by hand survive a save or print with
    // the same amount. The renewal happens here, before the caller's takeEntries reads the words
    // box back into the form.
    if (txtSumpl_->value() != before) {
        form_.shown.sumpl = txtSumpl_->money();
        form_.amountLeft();
        txtSumProp_->setText(form_.txtSumProp);
    }
    return true;
}

// The window closes only when the form reports the row saved. accept() leaves G_Return alone, so
// the caller gets what the form has set.
void PlatporDialog::save() {
    if (hotKeysOff_) {
        return;
    }
    if (!takeTyped()) {
        return;
    }
    takeEntries();
    if (form_.cmdSave()) {
        accept();
        return;
    }
    applyFocus();
}

// Offers the codes with the row matching the box's present text selected, which is why the entries
// are taken first. Leaving the list without a choice keeps the typed code.
void PlatporDialog::openN104(bool all) {
    takeEntries();
    const auto codes = form_.n104Codes(all);
    // Opening the list takes the focus from the box, which can end its editing and so call
    // n104Left. The flag is false for just as long as the list is open.
    form_.m_Valid_Plpor = false;
    const std::optional<QString> chosen =
        chooseN104 ? chooseN104(codes, form_viddok_platpor::n104Start(codes, form_.shown.n104))
                   : std::nullopt;
    form_.m_Valid_Plpor = true;
    if (chosen) {
        form_.shown.n104 = chosen->trimmed();
        txtN104_->setText(form_.shown.n104);
    }
}

// Returning true ends the event here, so the key or click does not reach the box. The loss of
// focus is only watched and still goes on to the edit, which needs it for its own state.
bool PlatporDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtMemPrim_->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        openTemplates();
        return true;
    }
    if (watched == edtMemPrim_) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            openTemplates();
            return true;
        }
        // Another window taking the focus is no leaving of the box.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            form_.shown.purpose = edtMemPrim_->toPlainText();
            if (!form_.purposeLeft()) {
                // The focus is still on its way to another box during this event, so setting it at
                // once could be undone. The queued call runs after the move is finished, and Qt
                // drops it if the edit is destroyed first.
                QMetaObject::invokeMethod(
                    edtMemPrim_, [this] { edtMemPrim_->setFocus(); }, Qt::QueuedConnection);
            }
        }
    }
    if (watched == txtN104_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F1 || key == Qt::Key_F2) {
            // F2 asks for all the codes of the year; F1 and the right button ask for the marked
            // ones.
            openN104(key == Qt::Key_F2);
            return true;
        }
    }
    if (watched == txtN104_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        openN104(false);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The cancel button, Esc and the close box all end up here. closing_ tells the last one apart: it
// leaves G_Return without a value, while the other two set it to false. While a preview is open
// the request is ignored.
void PlatporDialog::reject() {
    if (hotKeysOff_) {
        return;
    }
    if (!closing_) {
        form_.cmdCancel();
    }
    QDialog::reject();
}

void PlatporDialog::closeEvent(QCloseEvent* event) {
    // The close box writes nothing and gives no answer.
    closing_ = true;
    // QDialog's handler calls the virtual reject(), so the flag has to be set around this call.
    QDialog::closeEvent(event);
    // The window can still be open at this point if reject() ignored the request during a preview.
    // Were the flag left set, a later Esc or cancel would give no answer instead of false.
    closing_ = false;
}

// Gives false after a cancel and no value after the close box, so a caller must tell the two
// apart.
std::optional<bool> openPlatpor(shell::Session& session, std::optional<std::int64_t> counter,
                                const PlatPorValues& values, QWidget* parent,
                                const std::function<int(QDialog&)>& execDialog,
                                const grids::RecordEditForms* editForms) {
    form_viddok_platpor form(session);
    // Init must come before the window is made, because the window's constructor already shows the
    // form's values. The form is declared first and so is destroyed after the window that refers
    // to it.
    form.Init(counter, values);
    PlatporDialog dialog(form, session, parent, execDialog, editForms);
    execDialog(dialog);
    return form.G_Return;
}

}  // namespace vorn::cashdocs
