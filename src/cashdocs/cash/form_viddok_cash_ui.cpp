/*
 * Builds the cash order's dialog over a form_viddok_cash and carries values between its boxes and
 * that form. The constructor lays out the widgets and ends in showForm; from then on takeEntries
 * copies the boxes back before a save, a print or a picker, and the form does the checks and the
 * database work. eventFilter colours the focused box, opens the pickers and checks an account when
 * its box is left. Two flags hold that check back: busy_ while a picker or a print runs, closing_
 * once the dialog is on its way out. openCashOrder prepares the form and runs the dialog.
 */
#include "cashdocs/cash/form_viddok_cash_ui.h"

#include "cashdocs/cash/cash_layout.h"
#include "platform/report/form_layout_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/form_enter_string_ui.h"
#include "ui/grids/form_select_any2_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace vorn::cashdocs {
namespace {

// eventFilter gives these to a box as the focus comes and goes; the amount's words and the
// identity document have focus colours of their own there.
const QColor kFocused(150, 250, 250);
const QColor kUnfocused(215, 215, 215);

// The account list floats over the window with a close box of its own, and the right mouse
// button confirms as Enter does.
class AccountList : public grids::SelectAnyArrDialog {
public:
    AccountList(grids::form_select_any_arr& form, QWidget* parent)
        : SelectAnyArrDialog(form, parent) {
        // Qt::CustomizeWindowHint drops the default title bar hints, so the title and the close
        // box have to be named here to appear.
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        // An item view gets its mouse events on the viewport, so a filter on the list itself would
        // miss the clicks.
        lstSelectAny->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == lstSelectAny->viewport() && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex at = lstSelectAny->indexAt(mouse->position().toPoint());
            // The row under the mouse becomes the current one before the confirmation, since cmdOk
            // takes the current row. A click below the last row finds no valid index and confirms
            // the row that was current already.
            if (at.isValid()) {
                lstSelectAny->setCurrentIndex(at);
            }
            cmdOk->click();
            return true;
        }
        return SelectAnyArrDialog::eventFilter(watched, event);
    }
};

}  // namespace

// The form must have been through Init by now, because showForm copies its fields into the boxes
// at the end. The form and the session are held by reference and have to outlive the dialog.
CashOrderDialog::CashOrderDialog(form_viddok_cash& form, shell::Session& session, QWidget* parent,
                                 std::function<int(QDialog&)> execDialog,
                                 const grids::RecordEditForms* editForms)
    : QDialog(parent, shell::kNoWindowButtons),
      form_(form),
      session_(session),
      services_(session, this, execDialog, editForms) {
    const CashOrderTraits& t = form_.traits;
    const bool out = t.kind == CashKind::Disbursement;
    setObjectName(t.form);
    setWindowTitle(t.caption);
    // Boxes made here report their events to eventFilter, which is how they get their focus colour
    // and keys; the date and the amount are made without it and stay outside that filter. A `most`
    // of 0 sets no length limit.
    auto text = [&](const char* name, int most = 0) {
        auto* b = new controls::base_text(session.oadm, this);
        b->setObjectName(QString::fromLatin1(name));
        if (most > 0) {
            b->setMaxLength(most);
        }
        b->installEventFilter(this);
        return b;
    };
    auto label = [&](const QString& caption) { return new QLabel(caption, this); };

    txtNdp_ = text("txtNdp", 10);
    txtDdp_ =
        new controls::cls_date(session.oadm, session.odate, session.ui(),
                               panels::tmp_date_dialog::opener(*services_.adMain, this), this);
    txtDdp_->setObjectName(QStringLiteral("txtDdp"));
    txtKodStrPodr_ = text("txtKodStrPodr");
    // The limit of 10 is the length of the mask set below: 3 + 1 + 2 + 1 + 3 characters, spaces
    // included.
    txtDebet_ = text("txtDebet", 10);
    controls::setMaskedEntry(*txtDebet_, QStringLiteral("999 XX XXX"));
    txtKodAn_ = text("txtKodAn");
    txtKredit_ = text("txtKredit", 10);
    controls::setMaskedEntry(*txtKredit_, QStringLiteral("999 XX XXX"));
    txtSumpl_ = new controls::base_sum(session.oadm, session.ui(), this);
    txtSumpl_->setObjectName(QStringLiteral("txtSumpl"));
    txtSumpl_->set_inputmask(t.amountMask);
    txtSumProp_ = text("txtSumProp", 240);
    txtKodNaz_ = text("txtKodNaz");
    txtGive_ = text("txtGive");
    // The free texts the order stores take no more than their columns hold, so that the save
    // never keeps them cut.
    for (auto [box, column] : {std::pair{txtKodStrPodr_, u"kodstrpodr"},
                               {txtKodAn_, u"kodan"},
                               {txtKodNaz_, u"kodnaz"},
                               {txtGive_, u"give"}}) {
        controls::fitToColumn(*box, t.table, column);
    }
    txtGive_->setToolTip(QStringLiteral("фамилия, имя, отчество"));
    txtOsnov_ = text("txtOsnov", 255);
    txtPril_ = text("txtPril", 255);
    // One member serves both kinds of order, and its object name and the caption beside it tell
    // which text it holds. takeEntries and showForm can therefore treat it alike for both.
    txtOwn_ = text(out ? "txtPo" : "txtVTomChisle", 255);
    if (out) {
        txtOwn_->setToolTip(QStringLiteral(
            "наименование, номер, дата и место выдачи документа, удостоверяющего личность "
            "получателя (Шаблоны: F1, ПрКнМыш)"));
        // Without this the right mouse button would bring up the edit menu of the box as well as
        // the template list that eventFilter opens.
        txtOwn_->setContextMenuPolicy(Qt::NoContextMenu);
        org_ = new controls::cls_txt_spr_bankrek(services_.context, services_.records, this);
        org_->setObjectName(QStringLiteral("Cls_txt_spr_bankrek1"));
        org_->fl_Resize = true;
        txtRukOrg_ = text("txtRukOrg");
        txtRukOrg_->setToolTip(QStringLiteral("расшифровка подписи"));
    } else {
        txtNaimOrg_ = text("txtNaimOrg");
    }
    // The right mouse button opens the account list over these two boxes, so their own menu is
    // turned off too.
    txtDebet_->setContextMenuPolicy(Qt::NoContextMenu);
    txtKredit_->setContextMenuPolicy(Qt::NoContextMenu);
    txtStrPodr_ = text("txtStrPodr");
    txtOkpo_ = text("txtOkpo");
    txtINN_ = text("txtINN", 12);
    // Lets in up to 12 digits and also an empty box. Whether the length is acceptable is not
    // settled here but by innAcceptable, which print calls.
    txtINN_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,12}")), txtINN_));
    controls::refuseNonDigitPastes(*txtINN_);
    txtGlBuh_ = text("txtGlBuh");
    txtGlBuh_->setToolTip(QStringLiteral("расшифровка подписи"));
    txtGiveKass_ = text("txtGiveKass");
    txtGiveKass_->setToolTip(QStringLiteral("расшифровка подписи"));
    chkWithNul_ = new QCheckBox(QStringLiteral("печатать строку суммы слитно"), this);
    chkWithNul_->setObjectName(QStringLiteral("chkWithNul"));
    chkWithNul_->setToolTip(QStringLiteral("Печать суммы слитно (рубли и копейки в одной строке)"));
    if (t.statementSwitch) {
        chkVedKBK_ = new QCheckBox(QStringLiteral("в ведомости \"Ф-0504501\" - КБК"), this);
        chkVedKBK_->setObjectName(QStringLiteral("chkVedKBK"));
        // The box is set before its signal is connected, so showing the stored state does not
        // write the parameter again; a later click does, at once and without waiting for the save.
        chkVedKBK_->setChecked(form_.chkVedKBK);
        connect(chkVedKBK_, &QCheckBox::toggled, this, [this](bool on) { form_.setVedKBK(on); });
    }
    cmdSave_ = new QPushButton(QStringLiteral(" Сохранить"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel_ = new QPushButton(QStringLiteral("  Отменить "), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdPrint_ = new QPushButton(this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdPrint_->setToolTip(QStringLiteral("Печать"));
    // Without templates the pointer stays null, and the layout and the loop over the buttons below
    // test it for that reason.
    if (t.templates) {
        cmdDescSh1_ = new QPushButton(this);
        cmdDescSh1_->setObjectName(QStringLiteral("cmdDescSh1"));
        cmdDescSh1_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
        cmdDescSh1_->setToolTip(QStringLiteral("Сохранить как Шаблон"));
        connect(cmdDescSh1_, &QPushButton::clicked, this, [this] { saveTemplate(); });
    }

    // The layout: the organisation's header, the number and date, the accounts, the person and
    // the texts, the signatures, the buttons.
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(label(QStringLiteral("Организация")), row, 0);
    // The cast gives both arms of the conditional one type, as the two pointers are of different
    // widget classes.
    grid->addWidget(out ? static_cast<QWidget*>(org_) : txtNaimOrg_, row, 1, 1, 5);
    ++row;
    grid->addWidget(label(QStringLiteral("Структурное подразделение")), row, 0);
    grid->addWidget(txtStrPodr_, row, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("ОКПО")), row, 4);
    grid->addWidget(txtOkpo_, row, 5);
    ++row;
    grid->addWidget(label(QStringLiteral("ИНН")), row, 4);
    grid->addWidget(txtINN_, row, 5);
    ++row;
    grid->addWidget(label(t.numberLabel), row, 0);
    grid->addWidget(txtNdp_, row, 1);
    grid->addWidget(label(QStringLiteral("Дата")), row, 2);
    grid->addWidget(txtDdp_, row, 3);
    ++row;
    // The accounts get a grid of their own, so their column widths do not follow the rows around
    // them. Captions take rows 0 and 1, boxes row 2, and "Кредит" spans columns 1 to 3 over its
    // three boxes.
    auto* accounts = new QGridLayout;
    accounts->addWidget(label(QStringLiteral("Дебет")), 0, 0);
    accounts->addWidget(label(QStringLiteral("Кредит")), 0, 1, 1, 3);
    accounts->addWidget(label(QStringLiteral("Сумма,  руб. коп.")), 0, 4);
    accounts->addWidget(label(QStringLiteral("Код целевого назначения")), 0, 5);
    accounts->addWidget(label(QStringLiteral("код структурного\nподразделения")), 1, 1);
    accounts->addWidget(label(QStringLiteral("корреспондирующий\nсчет, субсчет")), 1, 2);
    accounts->addWidget(label(QStringLiteral("код аналитического\nучета")), 1, 3);
    accounts->addWidget(txtDebet_, 2, 0);
    accounts->addWidget(txtKodStrPodr_, 2, 1);
    accounts->addWidget(txtKredit_, 2, 2);
    accounts->addWidget(txtKodAn_, 2, 3);
    accounts->addWidget(txtSumpl_, 2, 4);
    accounts->addWidget(txtKodNaz_, 2, 5);
    grid->addLayout(accounts, row, 0, 1, 6);
    ++row;
    grid->addWidget(label(t.partyLabel), row, 0);
    grid->addWidget(txtGive_, row, 1, 1, 5);
    ++row;
    grid->addWidget(label(QStringLiteral("Основание")), row, 0);
    grid->addWidget(txtOsnov_, row, 1, 1, 5);
    ++row;
    grid->addWidget(label(QStringLiteral("Сумма прописью")), row, 0);
    grid->addWidget(txtSumProp_, row, 1, 1, 5);
    ++row;
    grid->addWidget(label(t.ownLabel), row, 0);
    // With the template button the text spans columns 1 to 4 and leaves column 5 to the button;
    // without it the text runs through column 5.
    grid->addWidget(txtOwn_, row, 1, 1, cmdDescSh1_ ? 4 : 5);
    if (cmdDescSh1_) {
        grid->addWidget(cmdDescSh1_, row, 5, Qt::AlignLeft);
    }
    ++row;
    grid->addWidget(label(QStringLiteral("Приложение")), row, 0);
    grid->addWidget(txtPril_, row, 1, 1, 5);
    if (out) {
        ++row;
        grid->addWidget(label(QStringLiteral("Руководитель организации")), row, 0);
        grid->addWidget(txtRukOrg_, row, 1, 1, 2);
    }
    ++row;
    grid->addWidget(label(QStringLiteral("Главный бухгалтер")), row, 0);
    grid->addWidget(txtGlBuh_, row, 1, 1, 2);
    ++row;
    grid->addWidget(label(QStringLiteral("Выдал кассир")), row, 0);
    grid->addWidget(txtGiveKass_, row, 1, 1, 2);
    ++row;
    grid->addWidget(chkWithNul_, row, 0, 1, 3);
    if (chkVedKBK_) {
        grid->addWidget(chkVedKBK_, row, 3, 1, 3);
    }
    ++row;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint_);
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, row, 0, 1, 6);

    // Tab walks the texts that differ between orders; the rest take the mouse.
    for (QWidget* w : findChildren<QWidget*>()) {
        // Runs after the widgets are made, because findChildren sees just those that exist.
        // Qt::StrongFocus contains the Qt::TabFocus bit, so such a widget drops to Qt::ClickFocus,
        // while a label with no focus policy fails the test and stays as it is.
        if (w->focusPolicy() & Qt::TabFocus) {
            w->setFocusPolicy(Qt::ClickFocus);
        }
    }
    const std::vector<QWidget*> order{txtGive_, txtOsnov_, txtPril_, txtOwn_};
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Gives Tab back to these four, which the loop above has just taken from them along with
        // the others; the two steps cannot change places.
        order[i]->setFocusPolicy(Qt::StrongFocus);
        if (i > 0) {
            setTabOrder(order[i - 1], order[i]);
        }
    }

    // The buttons take no focus, so that a click leaves the focused box where it is: the save
    // lets an account box that has the focus check itself first, the cancel checks nothing.
    cmdSave_->setFocusPolicy(Qt::NoFocus);
    cmdCancel_->setFocusPolicy(Qt::NoFocus);
    connect(cmdSave_, &QPushButton::clicked, this, [this] {
        // As the button takes no focus, focusWidget() still names the box being typed in. For
        // another kind of widget the cast gives null, which matches neither account box, and the
        // save goes ahead.
        auto* box = qobject_cast<controls::base_text*>(focusWidget());
        if ((box == txtDebet_ || box == txtKredit_) && !form_.accountLeft(box->text())) {
            return;
        }
        save();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { print(); });
    // Enter ends the typing of a box; the commands have their own keys.
    for (QPushButton* b : {cmdSave_, cmdCancel_, cmdPrint_, cmdDescSh1_}) {
        // cmdDescSh1_ is null in an order without templates.
        if (b) {
            // A push button in a QDialog is an auto-default button unless told otherwise, and
            // Enter in a text box would then click one of them.
            b->setAutoDefault(false);
        }
    }
    auto* ctrlS = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(ctrlS, &QShortcut::activated, this, [this] {
        // Ignored while a picker or a print runs, so that the key cannot start a save underneath
        // it.
        if (!busy_) {
            save();
        }
    });
    auto* ctrlP = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(ctrlP, &QShortcut::activated, this, [this] {
        if (!busy_) {
            print();
        }
    });
    // The amount goes into the form first, because amountLeft makes the words from
    // form_.shown.sumpl and not from the box.
    connect(txtSumpl_, &QLineEdit::editingFinished, this, [this] {
        form_.shown.sumpl = txtSumpl_->money();
        form_.amountLeft();
        txtSumProp_->setText(form_.txtSumProp);
    });

    // The dialogs that ask the user are kept in function members, and the methods below reach them
    // just through these. openAccounts, openTemplates and print take an empty member as no choice
    // made.
    chooseAccount = [this](const std::vector<form_viddok_cash::Account>& list,
                           int start) -> std::optional<QString> {
        grids::SelectArray rows;
        for (const auto& a : list) {
            rows.push_back({a.sch, a.imsch, a.an});
        }
        // Must come before list[start] is read below: accountStart gives 0 for an empty list too,
        // and that index would lie outside it.
        if (rows.empty()) {
            return std::nullopt;
        }
        // Wide enough for the analytics column beside the name.
        grids::form_select_any_arr picker({}, {}, rows, 3, QStringLiteral("100,420,50"),
                                          list[std::size_t(start)].sch.trimmed(), 300, 620);
        picker.setHeadings(
            {QStringLiteral("Счет"), QStringLiteral("Наименование"), QStringLiteral("Ан-ка")});
        AccountList window(picker, this);
        window.setWindowTitle(QStringLiteral(" Выберите счет; Выбор: ПрКнМыш, Enter"));
        services_.execDialog(window);
        if (!picker.result.m_Flag_SelectAny) {
            return std::nullopt;
        }
        return picker.result.m_String_SelectAny;
    };
    chooseTemplate = [this]() -> std::optional<std::int64_t> {
        grids::form_select_any2 list(
            session_.database(), session_.ui(), {}, {}, {}, QStringLiteral("c_tab"),
            QStringLiteral("im"), QStringLiteral("desc_sh"), {}, {}, {},
            db::SqlCondition{QStringLiteral("tip = ?"), {QStringLiteral("rko")}});
        // The list shows templates with the same `tip` that form_viddok_cash writes and
        // applyTemplate asks for, so a choice made here is found again by its c_tab.
        const grids::SelectAny2Result r = grids::SelectAny2Dialog::run(list, this);
        if (!r.m_Flag_SelectAny) {
            return std::nullopt;
        }
        return std::int64_t(r.m_Number_SelectAny);
    };
    askTemplateName = [this](const QString& shown) -> std::optional<QString> {
        const grids::EnterStringResult r = grids::EnterStringDialog::ask(
            QStringLiteral(" Введите наименование Шаблона"), {}, {}, {false, shown}, this);
        if (!r.m_Flag_Select) {
            return std::nullopt;
        }
        return r.m_NewString;
    };
    choosePrint = [this](const std::vector<PrintEntry>& entries) -> std::optional<QString> {
        grids::SelectArray rows;
        for (const PrintEntry& e : entries) {
            rows.push_back({e.code, e.caption});
        }
        // The menu opens 300 above the print button, measured inside the window, and no higher
        // than its top edge: a button at 520 gives 220, one at 250 gives 0.
        const QPoint at = cmdPrint_->mapTo(window(), QPoint(0, 0));
        grids::form_select_any_arr menu(at.y() - 300 > 0 ? at.y() - 300 : 0, at.x(), rows, 2,
                                        QStringLiteral("0,500"), QStringLiteral("1"));
        const grids::SelectAnyArrResult r = grids::SelectAnyArrDialog::run(menu, this);
        if (!r.m_Flag_SelectAny) {
            return std::nullopt;
        }
        return r.m_String_SelectAny;
    };
    showLayout = [this](const LayoutPrint& p) {
        report::form::preview(cashOrderLayout(form_.traits.kind, p), cashOrderValues(p), this);
    };
    // At least 780 wide, with the height left to the layout: a hint of 700 by 600 becomes 780 by
    // 600, and one of 900 by 600 stays. It has to follow the filling of the grid, or the hint
    // would leave out the rows added later.
    setFixedSize(sizeHint().expandedTo(QSize(780, 0)));
    showForm();
}

CashOrderDialog::~CashOrderDialog() = default;

// Copies the form into the boxes and is the counterpart of takeEntries. A box added to one of them
// belongs in the other as well, or its text is lost on the way.
void CashOrderDialog::showForm() {
    const CashOrder& o = form_.shown;
    txtNdp_->setText(o.ndp);
    txtDdp_->set_value(o.ddp);
    txtKodStrPodr_->setText(o.kodstrpodr);
    txtDebet_->setText(o.debet);
    txtKodAn_->setText(o.kodan);
    txtKredit_->setText(o.kredit);
    // The number is passed as units with two decimals, so 12550 units show as 125.50.
    txtSumpl_->setValue(controls::ScaledNumber{o.sumpl.units(), 2});
    txtSumProp_->setText(form_.txtSumProp);
    txtKodNaz_->setText(o.kodnaz);
    txtGive_->setText(o.give);
    txtOsnov_->setText(o.osnov);
    txtPril_->setText(o.pril);
    txtOwn_->setText(o.own);
    // org_ and txtRukOrg_ are made in the same branch of the constructor, so this one test covers
    // both; in the other branch txtNaimOrg_ exists in their place.
    if (org_) {
        org_->Cls_txt_spr1->save_value = qlonglong(form_.orgRequisites);
        org_->set_im(form_.orgShown);
        txtRukOrg_->setText(form_.txtRukOrg);
    } else {
        txtNaimOrg_->setText(form_.txtNaimOrg);
    }
    txtStrPodr_->setText(form_.txtStrPodr);
    txtOkpo_->setText(form_.txtOkpo);
    txtINN_->setText(form_.txtINN);
    txtGlBuh_->setText(form_.txtGlBuh);
    txtGiveKass_->setText(form_.txtGiveKass);
    chkWithNul_->setChecked(form_.chkWithNul);
    applyFocus();
}

// Copies every box into the form without checking anything. It has to run before a form method
// that reads `shown`, which otherwise still holds the values of the last copy.
void CashOrderDialog::takeEntries() {
    CashOrder& o = form_.shown;
    o.ndp = txtNdp_->text();
    o.ddp = txtDdp_->get_value();
    o.kodstrpodr = txtKodStrPodr_->text();
    o.debet = txtDebet_->text();
    o.kodan = txtKodAn_->text();
    o.kredit = txtKredit_->text();
    o.sumpl = txtSumpl_->money();
    // The words are taken as they stand in the box and not made from the amount, so a wording
    // typed by hand reaches the print.
    form_.txtSumProp = txtSumProp_->text();
    o.kodnaz = txtKodNaz_->text();
    o.give = txtGive_->text();
    o.osnov = txtOsnov_->text();
    o.pril = txtPril_->text();
    o.own = txtOwn_->text();
    if (org_) {
        form_.orgRequisites = org_->key();
        form_.orgShown = org_->get_im();
        form_.txtRukOrg = txtRukOrg_->text();
    } else {
        form_.txtNaimOrg = txtNaimOrg_->text();
    }
    form_.txtStrPodr = txtStrPodr_->text();
    form_.txtOkpo = txtOkpo_->text();
    form_.txtINN = txtINN_->text();
    form_.txtGlBuh = txtGlBuh_->text();
    form_.txtGiveKass = txtGiveKass_->text();
    form_.chkWithNul = chkWithNul_->isChecked();
}

// Carries out what Init or the last refused save asked for. Focus::None leaves the cursor in the
// box where the user was working.
void CashOrderDialog::applyFocus() {
    switch (form_.focus) {
        case form_viddok_cash::Focus::Give:
            txtGive_->setFocus();
            break;
        case form_viddok_cash::Focus::Number:
            txtNdp_->setFocus();
            break;
        case form_viddok_cash::Focus::None:
            break;
    }
}

bool CashOrderDialog::takeTyped() {
    // The save's and the print's buttons and keys leave the focus in its box: what was typed in
    // the amount or the date is read first, and the amount's words follow it as when the box
    // is left.
    const controls::ScaledNumber before = txtSumpl_->value();
    // False means that a box refused what was typed in it, and the save or the print then stops.
    // The test ends at the first refusal, so the date is not read after a refused amount.
    if (!controls::base_sum::takeFocused(*this) || !controls::cls_date::takeFocused(*this)) {
        return false;
    }
    // The words are made again just for a changed amount; without this test each save or print
    // would wipe out a wording typed by hand.
    if (txtSumpl_->value() != before) {
        form_.shown.sumpl = txtSumpl_->money();
        form_.amountLeft();
        txtSumProp_->setText(form_.txtSumProp);
    }
    return true;
}

// The order matters: takeTyped settles a half-typed amount or date, takeEntries copies the boxes,
// and cmdSave works from that copy.
void CashOrderDialog::save() {
    if (!takeTyped()) {
        return;
    }
    takeEntries();
    if (form_.cmdSave()) {
        // Set before accept(), since a closing dialog takes the focus from its box, and an account
        // box would answer that with its check and perhaps a message.
        closing_ = true;
        accept();
        return;
    }
    applyFocus();
}

void CashOrderDialog::print() {
    // The print is of what the window shows: an amount or a date still being typed included.
    if (!takeTyped()) {
        return;
    }
    takeEntries();
    // Checked before the print menu opens, so a wrong number costs the user no choice. The save
    // has no such check and stores the order regardless.
    if (!innAcceptable(form_.txtINN)) {
        session_.ui().messageBox(QString::fromUtf8(kWrongInn), ui::kOk + ui::kIconExclamation,
                                 QStringLiteral(" Ошибка"));
        txtINN_->setFocus();
        return;
    }
    // Built after takeEntries, so that the print uses the boxes' current texts, and before the
    // menu, so that the layout and the workbooks start from the same values.
    const cash_print values(session_, form_);
    // Stays on through the preview or the export as well as the menu, and each way out below has
    // to turn it off, or the shortcuts and the account check would stay dead.
    busy_ = true;
    const std::optional<QString> code =
        choosePrint ? choosePrint(printMenu(form_.traits.kind)) : std::nullopt;
    if (!code) {
        busy_ = false;
        return;
    }
    // Code "1" opens the printed layout; another code is looked up as a workbook, and one without
    // a workbook ends with nothing printed.
    if (*code == u"1") {
        if (showLayout) {
            showLayout(values.layout());
        }
    } else if (const std::optional<CashWorkbook> book = values.workbook(*code)) {
        exportCashWorkbook(session_, *book);
    }
    busy_ = false;
}

void CashOrderDialog::openAccounts(bool debit) {
    takeEntries();
    controls::base_text* box = accountBox(debit);
    const auto list = form_.accounts();
    // Opening the list takes the focus from the account box. With m_Valid off accountLeft accepts
    // whatever the box holds, and busy_ keeps eventFilter from asking it at all, so no message
    // comes up over the list.
    form_.m_Valid = false;
    busy_ = true;
    const std::optional<QString> chosen =
        chooseAccount ? chooseAccount(list, form_viddok_cash::accountStart(list, box->text()))
                      : std::nullopt;
    busy_ = false;
    // Has to be on again before the check of the chosen account below, which would otherwise pass
    // without looking at the database.
    form_.m_Valid = true;
    if (chosen) {
        box->setText(chosen->trimmed());
        (debit ? form_.shown.debet : form_.shown.kredit) = box->text();
        // A choice from the list goes through the same check as typed text, and a refusal puts the
        // cursor back in the box.
        if (!form_.accountLeft(box->text())) {
            box->setFocus();
        }
    }
}

void CashOrderDialog::openTemplates() {
    takeEntries();
    busy_ = true;
    const std::optional<std::int64_t> chosen = chooseTemplate ? chooseTemplate() : std::nullopt;
    busy_ = false;
    // Just the identity document's box is written anew; the others still show what takeEntries has
    // copied. A cancelled list or a template deleted meanwhile leaves the box as it was.
    if (chosen && form_.applyTemplate(*chosen)) {
        txtOwn_->setText(form_.shown.own);
    }
}

void CashOrderDialog::saveTemplate() {
    // The template is stored from form_.shown.own, so the text in the box has to be copied there
    // first.
    takeEntries();
    busy_ = true;
    form_.saveTemplate(askTemplateName);
    busy_ = false;
}

// Returning true keeps an event from the box, as for the keys and clicks that open a list.
// Colouring and the account check let it pass on, because the box still has to handle its own
// focus change.
bool CashOrderDialog::eventFilter(QObject* watched, QEvent* event) {
    const bool debitBox = watched == txtDebet_;
    const bool accountBoxes = debitBox || watched == txtKredit_;
    // F1 opens the account list from one of the two account boxes, chosen by pickerOnCredit; the
    // right mouse button opens it from both.
    const bool pickerBox = form_.traits.pickerOnCredit ? watched == txtKredit_ : debitBox;
    const bool ownBox = watched == txtOwn_ && form_.traits.templates;
    if (auto* w = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            const bool words = watched == txtSumProp_;
            QPalette pal = w->palette();
            // The identity document comes first in the choice, then the amount's words, and the
            // other boxes share kFocused.
            pal.setColor(QPalette::Base, ownBox  ? QColor(255, 206, 231)
                                         : words ? QColor(250, 250, 250)
                                                 : kFocused);
            w->setPalette(pal);
        } else if (event->type() == QEvent::FocusOut) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Base, kUnfocused);
            w->setPalette(pal);
        }
    }
    if (accountBoxes && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        openAccounts(debitBox);
        return true;
    }
    if ((pickerBox || ownBox) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (ownBox) {
            openTemplates();
        } else {
            openAccounts(debitBox);
        }
        return true;
    }
    if (ownBox && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        openTemplates();
        return true;
    }
    // Not asked while the dialog closes or a picker is open, since the focus then moves without
    // the user leaving the box.
    if (accountBoxes && event->type() == QEvent::FocusOut && !closing_ && !busy_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window taking the focus is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto* box = static_cast<controls::base_text*>(watched);
            if (!form_.accountLeft(box->text())) {
                // Queued, because the focus is still on its way to the next widget during this
                // event and would end up there after a direct call. With the box as context, Qt
                // drops the call if the box is destroyed first.
                QMetaObject::invokeMethod(
                    box, [box] { box->setFocus(); }, Qt::QueuedConnection);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The cancel button comes here too. The flag has to be set ahead of the base call, which hides the
// window and so takes the focus from its box.
void CashOrderDialog::reject() {
    // Esc closes whatever an account box holds.
    closing_ = true;
    QDialog::reject();
}

// Returns after the dialog is closed and passes on no result, so a caller cannot tell from it
// whether the order was saved. execDialog must hold a function, since calling an empty
// std::function throws.
void openCashOrder(shell::Session& session, CashKind kind, std::optional<std::int64_t> counter,
                   const documents::PlatPor& values, QWidget* parent,
                   const std::function<int(QDialog&)>& execDialog,
                   const grids::RecordEditForms* editForms) {
    form_viddok_cash form(session, kind);
    // Runs before the dialog is made, whose constructor copies the form into its boxes. The form
    // is declared first and so outlives the dialog that refers to it.
    form.Init(counter, values);
    if (kind == CashKind::Receipt) {
        ReceiptOrderDialog dialog(form, session, parent, execDialog, editForms);
        execDialog(dialog);
    } else {
        DisbursementOrderDialog dialog(form, session, parent, execDialog, editForms);
        execDialog(dialog);
    }
}

}  // namespace vorn::cashdocs
