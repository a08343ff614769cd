/*
 * Builds the invoice window and carries data between its boxes and form_viddok_sfak, which holds
 * the state and does the work. The constructor creates the boxes, wires them and ends with
 * showForm. Later actions follow one path: takeEntries where typed text matters, a call to the
 * form, then showParties, showOptions, showLines or showForm to redraw what may have changed. The
 * line grid reads the form's cursor through model_, so the form must be initialised before the
 * dialog is built and must outlive it. openSfak keeps that order and returns the totals that a
 * save left behind.
 */
#include "cashdocs/invoice/form_viddok_sfak_ui.h"

#include "cashdocs/invoice/form_viddok_sfak_mat_ui.h"
#include "cashdocs/invoice/invoice_print.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_twosum_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/payment_code_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/cls_grid_ui.h"
#include "ui/grids/form_enter_string4_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace vorn::cashdocs {
namespace {

// When the picture file is not found, the style's standard icon stands in. The button takes no
// focus, so a click leaves the focus in the box being typed in, and the code behind a button
// cannot count on that box having been left.
QToolButton* pictureButton(QWidget* parent, const char* name, const QString& picture,
                           QStyle::StandardPixmap other, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    const QString file = controls::pictureFile(picture);
    b->setIcon(file.isEmpty() ? parent->style()->standardIcon(other) : QIcon(file));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// One party's picker and its caption. `clears` tells whether a double click on the caption goes to
// labelCleared; the seller's and the buyer's do not react.
struct PartyRow {
    Party party;
    const char* name;
    const char* label;
    bool clears;
};
// The order here is the order on the screen, two parties to a row. The pickers themselves are
// stored by their Party value, so moving a row changes the layout and nothing else.
constexpr PartyRow kPartyRows[kParties] = {
    {Party::Seller, "Cls_txt_spr_bankrek1", "Продавец :", false},
    {Party::Buyer, "Cls_txt_spr_bankrek2", "Покупатель :", false},
    {Party::Consignor, "Cls_txt_spr_bankrek3", "Грузоотправитель :", true},
    {Party::Consignee, "Cls_txt_spr_bankrek4", "Грузополучатель :", true},
    {Party::Payer, "Cls_txt_spr_bankrek5", "Плательщик :", true},
    {Party::Customer, "Cls_txt_spr_bankrek6", "Заказчик :", true},
    {Party::Receiver, "Cls_txt_spr_bankrek7", "Получатель :", true},
};

}  // namespace

// Boxes must exist before the code that reads them runs, so showForm comes last, after the grid
// has its cursor and columns. The callbacks editLine, choosePrint and askTemplateName are set here
// too, as replaceable functions that open the smaller windows.
SfakDialog::SfakDialog(form_viddok_sfak& form, shell::Session& session,
                       const grids::RecordEditForms* editForms, QWidget* parent,
                       std::function<int(QDialog&)> execDialog)
    : QDialog(parent, shell::kNoWindowButtons),
      form_(form),
      session_(session),
      services_(session, this, execDialog, editForms),
      model_(session.database()) {
    setObjectName(QStringLiteral("form_viddok_sfak"));
    setWindowTitle(form_viddok_sfak::kCaption);
    auto text = [&](const char* name, int most) {
        auto* t = new controls::base_text(session.oadm, this);
        t->setObjectName(QString::fromLatin1(name));
        t->setMaxLength(most);
        return t;
    };
    const controls::CalendarOpener calendar =
        panels::tmp_date_dialog::opener(*services_.adMain, this);
    auto date = [&](const char* name) {
        auto* d = new controls::cls_date(session.oadm, session.odate, session.ui(), calendar, this);
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };
    auto label = [&](const char* caption) { return new QLabel(QString::fromUtf8(caption), this); };
    // Besides making the box, this enters it in options_ under its option. showOptions goes
    // through all the options, so each needs its box before the first showForm.
    auto check = [&](SfakOption o, const char* name, const char* caption, const char* tip) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        if (tip) {
            c->setToolTip(QString::fromUtf8(tip));
        }
        options_[std::size_t(o)] = c;
        return c;
    };

    txtNumDok_ = text("txtNumDok", 254);
    txtNumDok_->setMaximumWidth(140);
    txtDatDok_ = date("txtDatDok");
    txtNumDokS_ = text("txtNumDokS", 254);
    txtNumDokS_->setMaximumWidth(140);
    txtDatDokS_ = date("txtDatDokS");
    txtNumDokA_ = text("txtNumDokA", 254);
    txtNumDokA_->setMaximumWidth(140);
    txtDatDokA_ = date("txtDatDokA");
    txt06_ = text("txt06", 254);
    txt06_2_ = date("txt06_2");
    txtNazPlat_ = text("txtNazPlat", 254);
    txtPrim1_ = text("txtPrim1", 254);
    txtRukDOL_ = text("txtRukDOL", 254);
    txtRukFIO_ = text("txtRukFIO", 254);
    txtGlavDOL_ = text("txtGlavDOL", 254);
    txtGlavFIO_ = text("txtGlavFIO", 254);

    auto* head = new QGridLayout;
    int row = 0;
    head->addWidget(label("Счет - Фактура"), row, 0);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(label("№"));
    numbers->addWidget(txtNumDok_);
    numbers->addWidget(label("от"));
    numbers->addWidget(txtDatDok_);
    numbers->addSpacing(12);
    numbers->addWidget(label("Счет:"));
    numbers->addWidget(label("№"));
    numbers->addWidget(txtNumDokS_);
    numbers->addWidget(label("от"));
    numbers->addWidget(txtDatDokS_);
    numbers->addSpacing(12);
    numbers->addWidget(label("Акт:"));
    numbers->addWidget(label("№"));
    numbers->addWidget(txtNumDokA_);
    numbers->addWidget(label("от"));
    numbers->addWidget(txtDatDokA_);
    numbers->addStretch();
    head->addLayout(numbers, row, 1, 1, 3);

    for (const PartyRow& p : kPartyRows) {
        auto* picker =
            new controls::cls_txt_spr_bankrek(services_.context, services_.records, this);
        picker->fl_Resize = true;
        picker->setObjectName(QString::fromLatin1(p.name));
        picker->setMinimumWidth(260);
        parties_[std::size_t(p.party)] = picker;
        // Whatever the list gave, the form decides what the parties hold.
        controls::cls_txt_spr* box = picker->Cls_txt_spr1;
        // Typed text is taken into the form before the list opens. The picker starts from the key
        // the form holds, and the key it has after the list closes goes to pickerChosen. A new
        // seller or buyer can change other parties as well, so all of them are shown again and not
        // just this one.
        auto chosen = [this, party = p.party, picker] {
            takeEntries();
            const std::int64_t before = partyKey(form_.shown.parties, party);
            picker->Cls_txt_spr1->save_value = qlonglong(before);
            picker->openList();
            form_.pickerChosen(party, picker->key());
            showParties();
        };
        // Connections from the button to the picker itself are cut, so a click runs `chosen`
        // without the picker's own handling beside it. The text box's lookup is led to the same
        // function, and both ways of opening the list end alike.
        disconnect(box->Base_button1, nullptr, picker, nullptr);
        connect(box->Base_button1, &QToolButton::clicked, this, chosen);
        box->Base_text1->lookup = [chosen](std::optional<std::pair<int, int>>) { chosen(); };
        // The name is chosen from the list, never typed.
        box->Base_text1->setReadOnly(true);
        // The row is recognised by its caption, so the text here must change together with the one
        // in kPartyRows, or the tooltip is lost.
        if (QString::fromUtf8(p.label) == u"Получатель :") {
            box->Base_text1->setToolTip(QStringLiteral(
                " Используется в печатной форме \"Счет\"  (по умолчанию равен \"Продавцу\")"));
        }
    }
    int partyAt = 0;
    for (const PartyRow& p : kPartyRows) {
        QLabel* caption = nullptr;
        if (p.clears) {
            auto* l = new controls::ClickLabel(QString::fromUtf8(p.label), this);
            connect(l, &controls::ClickLabel::doubleClicked, this, [this, party = p.party] {
                takeEntries();
                form_.labelCleared(party);
                showParties();
            });
            caption = l;
        } else {
            caption = label(p.label);
        }
        // Captions stand in columns 0 and 2, pickers in 1 and 3, below the row of numbers. The
        // fourth party has partyAt 3, giving row 1 + 3 / 2 = 2 and column (3 % 2) * 2 = 2.
        const int r = 1 + partyAt / 2;
        const int c = (partyAt % 2) * 2;
        head->addWidget(caption, r, c);
        head->addWidget(parties_[std::size_t(p.party)], r, c + 1);
        ++partyAt;
    }
    // Seven parties fill rows 1 to 4 and leave the right half of row 4 free. `row` becomes 1 + 8 /
    // 2 = 5, the next empty row, and the contract goes into the free half at row - 1. An even
    // number of parties would leave no such half.
    row = 1 + (kParties + 1) / 2;
    auto* contractLabel = new controls::ClickLabel(QStringLiteral("Договор :"), this);
    contract_ = new controls::cls_txt_spr_dogovor(services_.context, services_.records, this);
    contract_->setObjectName(QStringLiteral("Cls_txt_spr_dogovor1"));
    contract_->Cls_txt_spr1->Base_text1->setReadOnly(true);
    // The picker is emptied along with the form's contract, because takeEntries reads the key back
    // from the picker: a key left there would return to the form at the next action.
    connect(contractLabel, &controls::ClickLabel::doubleClicked, this, [this] {
        takeEntries();
        form_.contractCleared();
        contract_->set_value(qlonglong(0));
        contract_->set_im(QString());
    });
    head->addWidget(contractLabel, row - 1, 2);
    head->addWidget(contract_, row - 1, 3);

    head->addWidget(label("К платежно-расчетному документу № :"), row, 0);
    auto* pay = new QHBoxLayout;
    pay->addWidget(txt06_);
    pay->addWidget(label("от:"));
    pay->addWidget(txt06_2_);
    head->addLayout(pay, row, 1);
    head->addWidget(label("Назначение платежа :"), row, 2);
    head->addWidget(txtNazPlat_, row, 3);
    ++row;
    head->addWidget(label("Примечание :"), row, 0);
    head->addWidget(txtPrim1_, row, 1, 1, 3);
    ++row;

    // Tax requisites 104 to 110, as a payment order carries them.
    doh104_ = new controls::cls_text_doh(services_.context, this);
    doh104_->setObjectName(QStringLiteral("Cls_text_doh_104"));
    doh104_->clear_values(QStringLiteral("Д"));
    doh104_->cmdVariant->hide();
    doh104_->setMinimumSize(300, 24);
    auto code = [&](const char* group, int most) {
        auto* c = new controls::cls_text_plpkod(services_.context, this);
        c->save_gr = QString::fromLatin1(group);
        c->setObjectName(QStringLiteral("Cls_text_plpkod") + c->save_gr);
        c->setFixedSize(56, 24);
        c->Cls_text1->setGeometry(0, 0, 56, 24);
        // The header keeps three characters of 106 and two of 110.
        c->Cls_text1->Base_text1->setMaxLength(most);
        return c;
    };
    kod106_ = code("106", 3);
    kod110_ = code("110", 2);
    txtN105_ = text("txtN105", 12);
    txtN107_ = text("txtN107", 10);
    txtN108_ = text("txtN108", 15);
    txtN109_ = text("txtN109", 10);
    cmdSaveTemplate_ =
        pictureButton(this, "cmdSaveTemplate", QStringLiteral("grafic\\wizbmps\\wzsave.bmp"),
                      QStyle::SP_DialogSaveButton, QStringLiteral(" сохранить данные в шаблон "));
    cmdOpenTemplate_ =
        pictureButton(this, "cmdOpenTemplate", QStringLiteral("grafic\\wizbmps\\wzopen.bmp"),
                      QStyle::SP_DialogOpenButton, QStringLiteral(" загрузить данные из шаблона "));
    auto* taxes = new QHBoxLayout;
    const std::pair<const char*, QWidget*> requisites[] = {
        {"104:", doh104_},  {"105:", txtN105_}, {"106:", kod106_}, {"107:", txtN107_},
        {"108:", txtN108_}, {"109:", txtN109_}, {"110:", kod110_},
    };
    for (const auto& [caption, box] : requisites) {
        taxes->addWidget(label(caption));
        taxes->addWidget(box);
    }
    taxes->addWidget(cmdSaveTemplate_);
    taxes->addWidget(cmdOpenTemplate_);
    taxes->addStretch();
    head->addLayout(taxes, row, 0, 1, 4);

    // Signatories and options.
    ++row;
    auto* chkRuk = check(SfakOption::Ruk, "chkSfakRuk", "", " Исполнитель в актах ");
    auto* chkGlav = check(SfakOption::Glav, "chkSfakGlav", "", " Исполнитель в актах ");
    head->addWidget(label("Должность (Руководитель) :"), row, 0);
    head->addWidget(txtRukDOL_, row, 1);
    head->addWidget(label("ФИО (Руководитель) :"), row, 2);
    auto* ruk = new QHBoxLayout;
    ruk->addWidget(txtRukFIO_);
    ruk->addWidget(chkRuk);
    head->addLayout(ruk, row, 3);
    ++row;
    head->addWidget(label("Должность (Главный Бухгалтер) :"), row, 0);
    head->addWidget(txtGlavDOL_, row, 1);
    head->addWidget(label("ФИО (Главный Бухгалтер) :"), row, 2);
    auto* glav = new QHBoxLayout;
    glav->addWidget(txtGlavFIO_);
    glav->addWidget(chkGlav);
    head->addLayout(glav, row, 3);
    ++row;
    // One text serves as the tooltip of both the option's box and the text field beside it.
    const char* gruzTip =
        " при совпадении грузоотправителя с продавцом (грузополучателя с покупателем) печатать "
        "в оных данный текст ... ";
    auto* chkGruz =
        check(SfakOption::Gruz, "chkGruzoText", "Грузо - отправитель/получатель :", gruzTip);
    txtGruzoText_ = text("txtGruzoText", 254);
    txtGruzoText_->setToolTip(QString::fromUtf8(gruzTip));
    head->addWidget(chkGruz, row, 0);
    head->addWidget(txtGruzoText_, row, 1);
    auto* acts = new QHBoxLayout;
    acts->addWidget(
        check(SfakOption::AktImOrg, "chkAktImOrg", "в Акт - Наимен-е Получателя :", nullptr));
    acts->addWidget(
        check(SfakOption::AktFullBankRek, "chkAktFullBankRek", "Полные реквизиты в Акте", nullptr));
    acts->addWidget(check(SfakOption::SchetStrKods, "Check1", "Выводить", nullptr));
    acts->addWidget(label("в Счет"));
    acts->addStretch();
    head->addLayout(acts, row, 2, 1, 2);

    for (int i = 0; i < kOptions; ++i) {
        const auto o = SfakOption(i);
        QCheckBox* box = option(o);
        // The price option is connected further down, where its box is made: it goes through
        // chkNoNDSClicked, since the lines must be recomputed and shown again, not just the option
        // stored.
        if (o == SfakOption::NoNds) {
            continue;
        }
        // The `clicked` signal comes from the user's action and not from setChecked, so redrawing
        // the options does not store them again. showOptions follows because the Gruz option also
        // decides whether its text field is enabled.
        connect(box, &QCheckBox::clicked, this, [this, o](bool on) {
            form_.setOption(o, on);
            showOptions();
        });
    }
    connect(txtGruzoText_, &QLineEdit::editingFinished, this,
            [this] { form_.gruzTextLeft(txtGruzoText_->text()); });

    // The lines.
    grdMat_ = new grids::cls_grid(model_, this);
    grdMat_->setObjectName(QStringLiteral("grdMat"));
    // Cells are not edited in place; lines change through the buttons, which go to the form.
    grdMat_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMat_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMat_->setMinimumHeight(220);
    cmdNew_ = pictureButton(this, "cmdNew", QStringLiteral("grafic\\wizbmps\\wznew.bmp"),
                            QStyle::SP_FileIcon,
                            QStringLiteral(" Добавить новое наименование (товаров/услуг) "));
    cmdChange_ = pictureButton(this, "cmdChange", QStringLiteral("grafic\\wizbmps\\wzedit.bmp"),
                               QStyle::SP_FileDialogDetailedView,
                               QStringLiteral(" Редактировать наименование (товаров/услуг) "));
    cmdDelete_ = pictureButton(this, "cmdDelete", QStringLiteral("grafic\\wizbmps\\wzdelete.bmp"),
                               QStyle::SP_TrashIcon,
                               QStringLiteral(" Удалить наименование (товаров/услуг) "));
    Command1_ = new QPushButton(QStringLiteral("округлить"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setToolTip(QStringLiteral(" Подогнать сумму номенклатуры к сумме по документу "));
    auto* chkNoNDS = check(SfakOption::NoNds, "chkNoNDS", "Цена за еденицу - без учета НДС",
                           " установить флажок, если цены за услуги не включают НДС ");
    sums_ = new controls::cls_twosum(session.oadm, session.ui(), this);
    sums_->setObjectName(QStringLiteral("Cls_twosum1"));
    sums_->Base_sum1->setToolTip(QStringLiteral(" Сумма по документу "));
    sums_->Base_sum2->setToolTip(QStringLiteral(" Сумма по номенклатуре "));
    auto* lineButtons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNew_, cmdChange_, cmdDelete_}) {
        lineButtons->addWidget(w);
    }
    lineButtons->addWidget(Command1_);
    lineButtons->addWidget(chkNoNDS);
    lineButtons->addStretch();
    lineButtons->addWidget(sums_);
    connect(cmdNew_, &QToolButton::clicked, this, [this] { newLine(); });
    connect(cmdChange_, &QToolButton::clicked, this, [this] { changeLine(); });
    connect(cmdDelete_, &QToolButton::clicked, this, [this] { deleteLine(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { roundLines(); });
    // Prices and sums in the cursor change with this option, so the grid and both totals are read
    // again.
    connect(chkNoNDS, &QCheckBox::clicked, this, [this](bool on) {
        form_.chkNoNDSClicked(on);
        showLines();
    });
    connect(cmdSaveTemplate_, &QToolButton::clicked, this, [this] { saveTemplate(); });
    connect(cmdOpenTemplate_, &QToolButton::clicked, this, [this] { openTemplates(); });

    cmdSave_ = new QPushButton(QStringLiteral("  Запись"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdPrint_ = new QPushButton(QStringLiteral("  Печать"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { print(); });
    // Enter ends the typing of a box; the commands have their own keys.
    for (QPushButton* b : {Command1_, cmdSave_, cmdCancel_, cmdPrint_}) {
        b->setAutoDefault(false);
    }
    auto* ctrlP = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(ctrlP, &QShortcut::activated, this, [this] { print(); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    auto* ctrlS = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(ctrlS, &QShortcut::activated, this, [this] { save(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);

    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addLayout(lineButtons);
    all->addWidget(grdMat_, 1);
    all->addLayout(buttons);

    // The empty second argument puts the editor in line mode, and the point gives its left and
    // top. Without ОК m_return_value stays empty and nothing is returned, so changeLine leaves the
    // lines alone. The edited values are read from the form, not from the dialog.
    editLine = [this](const InvoiceLine& line, QPoint at) -> std::optional<InvoiceLine> {
        form_viddok_sfak_mat editor(session_, {false, QString(), at.x(), at.y()}, line);
        SfakMatDialog dialog(editor, session_, this);
        services_.execDialog(dialog);
        if (!editor.m_return_value) {
            return std::nullopt;
        }
        return editor.values;
    };
    choosePrint = [this](grids::form_select_any_arr& menu) -> std::optional<QString> {
        const grids::SelectAnyArrResult r = grids::SelectAnyArrDialog::run(menu, this);
        if (!r.m_Flag_SelectAny) {
            return std::nullopt;
        }
        return r.m_String_SelectAny;
    };
    // The name window is given the save button's position within this dialog. A cancelled window,
    // or a result that is not text, gives no name, and by cmdSaveTemplate's rule no template is
    // stored then.
    askTemplateName = [this]() -> std::optional<QString> {
        const QPoint at = cmdSaveTemplate_->mapTo(this, QPoint(0, 0));
        grids::form_enter_string4 name(session_.database(), 0, QString(), at.x(), at.y());
        const auto typed = grids::EnterString4Dialog::run(name, this);
        if (!typed || !typed->isText()) {
            return std::nullopt;
        }
        return typed->text();
    };

    grids::GridDescription columns;
    // Each call adds one grid column, in screen order. `field` must be a column of the lines'
    // cursor; an empty mask is passed where no number format is wanted.
    auto column = [&](const char* field, const char* caption, int width, const char* mask) {
        grids::GridColumn c;
        c.field = QString::fromLatin1(field);
        c.caption = QString::fromUtf8(caption);
        c.width = width;
        c.displayMask = QString::fromLatin1(mask);
        columns.push_back(c);
    };
    column("kod", "Код", 60, "");
    column("im", "Наименование Услуги", 300, "");
    column("edizm", "Ед.изм.", 60, "");
    column("kolm", "Кол-во", 100, "999 999 999.999");
    column("cena", "Цена за ед.", 110, "999 999 999.999");
    column("summ", "Сумма", 130, "999 999 999 999.99");
    column("nal", "%НДС", 50, "");
    column("sumnal", "Сумма НДС", 130, "999 999 999 999.99");
    model_.attach(form_.cNameCursor(), columns, false);
    // The columns exist in the grid once the model is attached, so their widths are set after
    // that. Every entry of `columns` must carry a width, because it is read here without a test.
    for (int c = 0; c < int(columns.size()); ++c) {
        grdMat_->setColumnWidth(c, *columns[std::size_t(c)].width);
    }
    // form_.current follows the grid by the line's rowid, not by its row number, which shifts when
    // lines are added or deleted. An invalid index, as when the model loses its current row, is
    // ignored, so the remembered line survives a requery and showLines can return to it.
    connect(grdMat_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid()) {
                    form_.current = model_.rowIdAt(now.row());
                }
            });
    // As large as the lines want, within the screen the window opens on.
    QSize size = sizeHint().expandedTo(QSize(1100, 640));
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize());
    }
    resize(size);
    showForm();
}

SfakDialog::~SfakDialog() {
    // The grid lets the cursor go before the form drops it.
    model_.detach();
}

// Each picker is loaded from the keys the form holds. The name is emptied before the key is set,
// and for key 0 once more after it, so that the name of an earlier party does not remain beside an
// empty or different key.
void SfakDialog::showParties() {
    for (const PartyRow& p : kPartyRows) {
        controls::cls_txt_spr_bankrek* picker = party(p.party);
        const std::int64_t key = partyKey(form_.shown.parties, p.party);
        picker->set_im(QString());
        picker->set_value(qlonglong(key));
        if (key == 0) {
            picker->set_im(QString());
        }
    }
}

void SfakDialog::showOptions() {
    for (int i = 0; i < kOptions; ++i) {
        // Signals are blocked while the box is set, so that showing a stored option does not act
        // as a change of it. The blocker ends with each turn of the loop.
        QSignalBlocker quiet(option(SfakOption(i)));
        option(SfakOption(i))->setChecked(form_.options[SfakOption(i)]);
    }
    txtGruzoText_->setText(form_.options.txtGruzoText);
    txtGruzoText_->setEnabled(form_.txtGruzoTextEnabled());
}

// To be called after anything that may have changed the lines. The cursor is read again first,
// because the row looked up below must be a row of the new contents; the totals come from the
// form, which computed them.
void SfakDialog::showLines() {
    model_.requery();
    sums_->set_sum1(form_.postings());
    sums_->set_sum2(form_.linesTotal());
    sums_->check_equals();
    if (form_.current) {
        // The remembered line is found by rowid, since its row may have moved. When it is no
        // longer there, as after a deletion, the result is negative and the grid's own current row
        // is left as it is.
        const int r = model_.rowOfRowId(*form_.current);
        if (r >= 0) {
            grdMat_->setCurrentIndex(grdMat_->model()->index(r, 0));
        }
    }
}

// Overwrites every box with what the form holds, the counterpart of takeEntries. Text typed since
// the last takeEntries would be lost, so a caller acting in the middle of editing takes the
// entries first, as openTemplates does. A field added to the header needs a line in both methods.
void SfakDialog::showForm() {
    const InvoiceHeader& h = form_.shown;
    txtNumDok_->setText(form_.txtNumDok);
    txtDatDok_->set_value(form_.txtDatDok);
    txtNumDokS_->setText(h.numdoks);
    txtDatDokS_->set_value(h.datdoks);
    txtNumDokA_->setText(h.numdoka);
    txtDatDokA_->set_value(h.datdoka);
    txt06_->setText(h.txt06);
    txt06_2_->set_value(h.txt06_2);
    txtNazPlat_->setText(h.nazplat);
    txtPrim1_->setText(h.prim1);
    txtRukDOL_->setText(h.rukdol);
    txtRukFIO_->setText(h.rukfio);
    txtGlavDOL_->setText(h.glavdol);
    txtGlavFIO_->setText(h.glavfio);
    doh104_->set_adm(h.tax.adm104);
    doh104_->set_value(h.tax.income104);
    txtN105_->setText(h.tax.n105);
    kod106_->set_kod(h.tax.n106);
    txtN107_->setText(h.tax.n107);
    txtN108_->setText(h.tax.n108);
    txtN109_->setText(h.tax.n109);
    kod110_->set_kod(h.tax.n110);
    contract_->set_value(qlonglong(form_.contract));
    showParties();
    showOptions();
    showLines();
}

// Copies the boxes into the form without checking or storing anything. Parties and options are
// left out on purpose of the data flow: their handlers write them to the form at the moment they
// change, and the party pickers merely show the form's keys. The contract is different: its picker
// is the source, and its key is read here each time.
void SfakDialog::takeEntries() {
    InvoiceHeader& h = form_.shown;
    form_.txtNumDok = txtNumDok_->text();
    form_.txtDatDok = txtDatDok_->get_value();
    h.numdoks = txtNumDokS_->text();
    h.datdoks = txtDatDokS_->get_value();
    h.numdoka = txtNumDokA_->text();
    h.datdoka = txtDatDokA_->get_value();
    h.txt06 = txt06_->text();
    h.txt06_2 = txt06_2_->get_value();
    h.nazplat = txtNazPlat_->text();
    h.prim1 = txtPrim1_->text();
    h.rukdol = txtRukDOL_->text();
    h.rukfio = txtRukFIO_->text();
    h.glavdol = txtGlavDOL_->text();
    h.glavfio = txtGlavFIO_->text();
    h.tax.adm104 = doh104_->get_adm();
    h.tax.income104 = doh104_->get_value();
    h.tax.n105 = txtN105_->text();
    h.tax.n106 = kod106_->get_kod();
    h.tax.n107 = txtN107_->text();
    h.tax.n108 = txtN108_->text();
    h.tax.n109 = txtN109_->text();
    h.tax.n110 = kod110_->get_kod();
    form_.contract = contract_->key();
}

void SfakDialog::save() {
    // Ctrl+S leaves the focus in its box: a date typed there is checked first, as when the box
    // is left.
    if (!controls::cls_date::takeFocused(*this)) {
        return;
    }
    takeEntries();
    // The window closes after a successful save alone. When cmdSave gives false it stays open with
    // everything typed still in the boxes, so the user can correct it and save again.
    if (form_.cmdSave()) {
        accept();
    }
}

void SfakDialog::newLine() {
    const QPoint at = cmdNew_->mapTo(this, QPoint(0, 0));
    // The request takes top before left, hence y before x. A closed list gives no value and an
    // empty choice a null one; in both cases no line is added.
    const auto chosen = services_.records.choose(form_.directoryRequest(at.y(), at.x()));
    if (chosen && !chosen->isNull()) {
        form_.cmdNew(chosen->integer());
    }
    showLines();
    grdMat_->setFocus();
}

// Nothing happens when the form has no line to edit, for instance one without a code. The values
// that come back go to cmdChange, which gives them to every line of that code and not just to the
// one selected, so the whole grid is shown again.
void SfakDialog::changeLine() {
    const std::optional<InvoiceLine> line = form_.lineToChange();
    if (!line) {
        return;
    }
    // The point is in screen coordinates, and the editor's place() shifts it further by 20 and 10.
    // With the button at 300, 500 on the screen, the point is 273, 497 and the editor opens at
    // 253, 487 if it fits.
    const QPoint at = mapToGlobal(cmdNew_->pos()) - QPoint(27, 3);
    if (const std::optional<InvoiceLine> values = editLine ? editLine(*line, at) : std::nullopt) {
        form_.cmdChange(*values);
    }
    showLines();
}

void SfakDialog::deleteLine() {
    form_.cmdDelete();
    showLines();
    // Deleting ends with the focus in the grid, so the user can go on with the keyboard from the
    // lines.
    grdMat_->setFocus();
}

void SfakDialog::roundLines() {
    form_.Command1();
    showLines();
}

void SfakDialog::openTemplates() {
    // showForm below rewrites all boxes, not just those a template fills. Taking the entries first
    // keeps the numbers, dates and names typed so far; the template then replaces its own fields
    // in the form, and the rest comes back unchanged.
    takeEntries();
    const QPoint at = cmdOpenTemplate_->mapTo(this, QPoint(0, 0));
    const auto chosen = services_.records.choose(form_.templateRequest(at.y(), at.x()));
    if (chosen && !chosen->isNull() && form_.applyTemplate(chosen->integer())) {
        showForm();
    }
}

void SfakDialog::saveTemplate() {
    // The template is made from the form's fields, so what is still in the boxes has to reach the
    // form before the name is asked.
    takeEntries();
    form_.cmdSaveTemplate(askTemplateName);
}

void SfakDialog::print() {
    // The print is of the dates the window shows: one still being typed is checked first.
    if (!controls::cls_date::takeFocused(*this)) {
        return;
    }
    // The form is filled from the boxes but not saved here, so the printout shows what the window
    // holds, including changes that are not stored yet.
    takeEntries();
    grids::SelectArray rows;
    for (const PrintVariant& v : invoicePrintMenu()) {
        rows.push_back({QLatin1Char(' ') + v.code, QStringLiteral("  ") + v.caption});
    }
    grids::form_select_any_arr menu({}, {}, rows, 2, QStringLiteral("0,600"), QStringLiteral("1"),
                                    int(rows.size()) * 20 + 60);
    const std::optional<QString> code = choosePrint ? choosePrint(menu) : std::nullopt;
    if (!code || code->isEmpty()) {
        return;
    }
    // Two steps: the content of the chosen form is put together from the session and the form, and
    // it is exported when there is any. Without content nothing is exported.
    if (const std::optional<InvoiceForm> content = invoiceForm(session_, form_, *code)) {
        exportInvoiceForm(session_, form_, *content);
    }
}

// Leaving by Отмена does not call cmdSave, so m_store is not set here and header entries stay
// unsaved. Options are another matter: each was stored when it was changed, and cancelling does
// not take them back.
void SfakDialog::reject() {
    QDialog::reject();
}

// Runs the window for one document from opening to close. Init comes before the dialog, whose
// constructor already shows the form's data and attaches its cursor. The inner block destroys the
// dialog, and with it the grid's hold on the cursor, while the form is still whole. The dialog's
// own result is not looked at: m_store is set by a save only, so an empty result means that
// nothing was saved.
std::optional<documents::InvoiceTotals> openSfak(shell::Session& session, std::int64_t counter,
                                                 const grids::RecordEditForms* editForms,
                                                 QWidget* parent,
                                                 const std::function<int(QDialog&)>& execDialog) {
    form_viddok_sfak form(session);
    form.Init(counter);
    {
        SfakDialog dialog(form, session, editForms, parent, execDialog);
        execDialog(dialog);
    }
    return form.m_store;
}

}  // namespace vorn::cashdocs
