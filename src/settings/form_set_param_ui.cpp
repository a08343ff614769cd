/*
 * Builds, fills and runs the parameter dialog for one variant of a form_set_param. The constructor
 * makes one page per variant in a stacked widget, wires its controls and fills them from the form.
 * After that the form holds the state and the widgets mirror it: a user's change usually goes
 * through pull(), then a setter of the form, then showGroup(), which shows what the form made of
 * it. The flag showing_ is set while widgets are being filled, so that the handlers wired here do
 * not take a refill for an edit. done() collects the remaining values and ends the form's work
 * once, and openSetParam then reads the outcome from the form.
 */
#include "settings/form_set_param_ui.h"

#include "reference/editor_keys_ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/picture_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn::settings {

namespace {

using F = ParamField;

// The dialog's size: no variant changes it.
constexpr int kWidth = 640;
constexpr int kHeight = 420;

// Shared by the "same person" labels of variants 1 and 7.
const QString kSamePersonTip = QStringLiteral(
    " если стоит галочка, то перенесется на того же МОЛ, у которого находились ОС, если галочку "
    "убрать, то можно выбрать конкретного МОЛ, кому поставить всю выборку ОС ");

// The parent owns the label, so callers may drop the pointer after adding it to a row.
QLabel* caption(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(false);
    return l;
}

// The code box's check, followed by the host's reaction to it.
void afterCheck(controls::CodeBox* box, std::function<void()> then) {
    // The present check is copied out before the next statement replaces it. Reading box->check
    // inside the lambda instead would make the lambda call itself without end.
    auto prior = box->check;
    box->check = [prior, then = std::move(then)] {
        // A box may have no check of its own, and calling an empty std::function throws.
        if (prior) {
            prior();
        }
        then();
    };
}

// A picker lays its boxes out in the width it is given.
void sized(QWidget* picker, int width) {
    picker->setMinimumSize(width, 24);
}

// Null is accepted because some pages have the control without its label: offBalanceAccountLabel,
// for one, exists only where a label text was given.
void setShown(QWidget* w, const ParamControl& c) {
    if (w) {
        w->setVisible(c.visible);
    }
}

}  // namespace

// Reports a press of the left button, not its release. A disabled label emits nothing; this
// matters because showGroup() disables such a label together with its check box, and a click must
// not change a flag that is locked.
void FlipLabel::mousePressEvent(QMouseEvent* event) {
    if (isEnabled() && event->button() == Qt::LeftButton) {
        emit clicked();
    }
    QLabel::mousePressEvent(event);
}

// Works on the caller's form through form_, so the form has to outlive the dialog. context_
// carries lookup_ and goes to the code pickers; filterContext_ has null in that place and goes to
// the cls_vidb and cls_rub controls. Pages are built for each variant, not just the current one,
// and the current one is selected at the end.
SetParamDialog::SetParamDialog(form_set_param& form, shell::Session& session, QWidget* parent,
                               std::function<int(QDialog&)> execDialog)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      form_(form),
      session_(session),
      lookup_(session, this, execDialog),
      records_(session, this, nullptr, execDialog),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_set_param"));
    setWindowTitle(form.caption());
    setFixedSize(kWidth, kHeight);

    lblCaption_ = caption(this, form.heading());
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    stack_ = new QStackedWidget(this);
    // Container 0 is never shown: variant 0 opens the first group.
    stack_->addWidget(new QWidget(stack_));
    // Pages are added in ascending order after the blank page 0, so a page's index equals its
    // variant number: variant 7 is page 7. The setCurrentIndex() call below depends on this.
    for (int v = 1; v <= form_set_param::kVariants; ++v) {
        stack_->addWidget(buildGroup(v));
    }
    cmdOk_ = shell::button(this, "cmdOk", QStringLiteral("  ОК"));
    cmdOk_->setIcon(controls::pictureIcon(QStringLiteral("grafic\\rxm\\save_new.bmp"),
                                          style()->standardIcon(QStyle::SP_DialogSaveButton)));
    connect(cmdOk_, &QPushButton::clicked, this, [this] {
        // The form must receive what the boxes hold before confirm() works on it. accept() then
        // leads to done(), which pulls again and finishes the form.
        pull();
        form_.confirm();
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption_);
    layout->addWidget(stack_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    layout->addLayout(buttons);

    // Filling a page makes its widgets emit signals although the handlers are already connected.
    // This does no harm, since showGroup() sets showing_ and the handlers return while it is set.
    for (int v = 1; v <= form_set_param::kVariants; ++v) {
        wire(v);
        showGroup(v);
    }
    stack_->setCurrentIndex(form.variant());
    // F1 and the Ctrl keys of the windows behind do nothing while the dialog is open; Esc
    // closes it.
    reference::installEditorKeys(this, [] {});
    // Enter presses the default button, so the dialog can be confirmed at once with the values it
    // opened with.
    cmdOk_->setDefault(true);
    cmdOk_->setFocus();
}

SetParamDialog::~SetParamDialog() = default;

// Creates the page of one variant and records its controls in groups_[variant]. Controls the
// variant does not use stay null there, and wire(), showGroup() and pull() decide by those
// pointers what to handle. A new control therefore needs a field in Group and a branch in those
// methods, not just a widget here.
QWidget* SetParamDialog::buildGroup(int variant) {
    auto* c = new QWidget(stack_);
    c->setObjectName(QStringLiteral("contPar%1").arg(variant));
    Group& g = groups_[variant];
    g.container = c;
    // A variant without a group or without keys keeps an empty page, which still holds its index
    // in the stack. Variants 4 and 6 are built even without keys, because their controls come from
    // the mapping lists and the contract columns. The entry in groups_ is made before this return,
    // so that groups_.at(variant) finds it later.
    if (!form_.hasGroup(variant) ||
        (form_set_param::keysOf(variant).empty() && variant != 4 && variant != 6)) {
        return c;
    }
    const ParamGroup& p = form_.group(variant);
    auto* rows = new QVBoxLayout(c);
    rows->setContentsMargins(4, 4, 4, 4);
    auto line = [&](std::initializer_list<QWidget*> widgets) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : widgets) {
            h->addWidget(w);
        }
        // The stretch takes the spare width, which keeps the widgets of a row together at the
        // left.
        h->addStretch();
        rows->addLayout(h);
    };
    // Makes a check box and a separate label, and hands both back through the reference
    // parameters. The label's object name comes from the box's: "chkPar1_mol" gives "lblPar1_mol".
    // The parameter flips tells whether a click on the label should act on the flag as well.
    auto check = [&](QCheckBox*& box, FlipLabel*& label, const char* name, const QString& text,
                     bool flips) {
        box = new QCheckBox(c);
        box->setObjectName(QString::fromLatin1(name));
        label = new FlipLabel(text, c);
        label->setObjectName(
            QString::fromLatin1(name).replace(QLatin1String("chk"), QLatin1String("lbl")));
        // wire() tests whether this property exists, not what it holds, so it must be left unset
        // on a label that does flip.
        if (!flips) {
            label->setProperty("flips", false);
        }
        line({box, label});
    };
    // Adds the account picker, and beside it the item picker if the group has an Item key. An
    // empty text leaves out the caption row.
    auto account = [&](const QString& text) {
        if (!text.isEmpty()) {
            line({caption(c, text)});
        }
        g.account = new controls::cls_text_sch(context_, false, c);
        g.account->setObjectName(QStringLiteral("Cls_text_sch1"));
        sized(g.account, 280);
        if (p.has(F::Item)) {
            g.item = new controls::cls_text_an(context_, c);
            g.item->setObjectName(QStringLiteral("Cls_text_an1"));
            sized(g.item, 300);
            line({g.account, g.item});
        } else {
            line({g.account});
        }
    };
    // Place and person are made together. showGroup() tests g.place alone and then uses g.person
    // too, so one must not be created without the other.
    auto placePerson = [&](const QString& text) {
        if (!text.isEmpty()) {
            line({caption(c, text)});
        }
        g.place = new controls::cls_text_xr(context_, c);
        g.place->setObjectName(QStringLiteral("Cls_text_xr1"));
        g.place->fl_empty_im_with_empty_kod = true;
        sized(g.place, 290);
        g.person = new controls::cls_text_mol(context_, c);
        g.person->setObjectName(QStringLiteral("Cls_text_mol1"));
        g.person->fl_empty_im_with_empty_kod = true;
        sized(g.person, 290);
        line({g.place, g.person});
    };
    // The given condition is appended to those the picker already has, so it narrows the list and
    // does not replace it. Without a label text no label is made and offBalanceAccountLabel stays
    // null.
    auto offBalanceAccount = [&](const db::SqlCondition& list, const QString& lookupCaption,
                                 const QString& label) {
        g.offBalanceAccount = new controls::cls_text_sch(context_, false, c);
        g.offBalanceAccount->setObjectName(variant == 14 ? QStringLiteral("Cls_text_schZab")
                                                         : QStringLiteral("Cls_text_sch2"));
        g.offBalanceAccount->Cls_text1->save_where.append(list);
        g.offBalanceAccount->Cls_text1->save_caption = lookupCaption;
        sized(g.offBalanceAccount, 420);
        if (!label.isEmpty()) {
            g.offBalanceAccountLabel = caption(c, label);
            g.offBalanceAccountLabel->setObjectName(QStringLiteral("lblSchZab"));
            line({g.offBalanceAccountLabel, g.offBalanceAccount});
        } else {
            line({g.offBalanceAccount});
        }
    };
    auto income = [&] {
        g.income = new controls::cls_text_doh(context_, c);
        g.income->setObjectName(QStringLiteral("Cls_text_doh1"));
        // Income codes only: the variant button may not change the kind.
        g.income->clear_values(QStringLiteral("Д"));
        g.income->flag_ChangeVariant = false;
        sized(g.income, 480);
        line({g.income});
    };
    auto expenseKind = [&] {
        // A ClickLabel and not a plain caption, because wire() clears the code when it is
        // double-clicked.
        g.expenseKindLabel = new controls::ClickLabel(QStringLiteral("КВР п.:"), c);
        g.expenseKindLabel->setObjectName(QStringLiteral("lblKVR_peredacha"));
        g.expenseKind = new controls::cls_txt_spr_enum(context_, records_, c);
        g.expenseKind->setObjectName(QStringLiteral("Cls_txt_spr_enum_kvr_peredacha"));
        g.expenseKind->book.save_field_gr_value = QStringLiteral("014");
        g.expenseKind->book.save_field_view = g.expenseKind->book.save_field_kod;
        sized(g.expenseKind, 200);
        g.expenseKind->setToolTip(
            QStringLiteral(" Вид расходов (КВР) при безвозмездной передаче "));
        line({g.expenseKindLabel, g.expenseKind});
    };
    auto kosgu = [&] {
        g.kosgu = new controls::cls_text_kosgu(context_, false, c);
        g.kosgu->setObjectName(QStringLiteral("Cls_text_kosgu1"));
        sized(g.kosgu, 420);
        // Appended to the picker's own conditions, which stay in force.
        g.kosgu->Cls_text1->save_where.append(form_set_param::kosguCodes());
        line({g.kosgu});
    };
    const QString offBalanceList = QStringLiteral(" Забалансовые счета");
    const QString expenseAccount = QStringLiteral("Счет расходов (при выбытии / приеме):");
    const QString otherPlace = QStringLiteral("переносить на другого МОЛ / Склад");
    // Each helper appends its row to the page when called, so the order of the calls within a case
    // is the order of the rows from top to bottom.
    switch (variant) {
        case 1:
            account(QStringLiteral("Счет расходов:"));
            income();
            check(g.offBalance, g.offBalanceLabel, "chkPar1_zab",
                  QStringLiteral("сразу ставить на забаланс"), true);
            // Replaces the name that check() derived from the box, "lblPar1_zab". Variants 2 and 7
            // rename their off-balance label in the same way.
            g.offBalanceLabel->setObjectName(QStringLiteral("lblPar1_zabal"));
            offBalanceAccount(form_set_param::offBalanceAccounts(), offBalanceList, {});
            check(g.samePerson, g.samePersonLabel, "chkPar1_mol",
                  QStringLiteral("ставить на того же МОЛ"), true);
            g.samePersonLabel->setToolTip(kSamePersonTip);
            placePerson({});
            expenseKind();
            kosgu();
            break;
        case 2: {
            account(QStringLiteral("Счет расходов:"));
            g.writeOff = new QRadioButton(QStringLiteral(" Списание"), c);
            g.writeOff->setToolTip(QStringLiteral(
                " Формируются проводки по ОСТАТОЧНОЙ стоимости и начисленной амортизации "));
            g.transfer = new QRadioButton(QStringLiteral(" Безвозмездная передача"), c);
            g.transfer->setToolTip(QStringLiteral(
                " Формируются проводки по БАЛАНСОВОЙ стоимости и начисленной амортизации "));
            // The group makes the two buttons exclude each other, which wire() relies on when it
            // listens to one of them. The ids 1 and 2 are the same numbers that
            // setPostingVariant() is given.
            auto* opt = new QButtonGroup(c);
            opt->setObjectName(QStringLiteral("optVarProv"));
            opt->addButton(g.writeOff, 1);
            opt->addButton(g.transfer, 2);
            line({g.writeOff, g.transfer});
            income();
            check(g.offBalance, g.offBalanceLabel, "chkPar2_zab",
                  QStringLiteral("ставить на забаланс"), true);
            g.offBalanceLabel->setObjectName(QStringLiteral("lblPar2_zabal"));
            offBalanceAccount(form_set_param::offBalanceAccounts(), offBalanceList, {});
            expenseKind();
            break;
        }
        case 3:
            placePerson(QStringLiteral("на кого переносить:"));
            account(expenseAccount);
            {
                // The label is owned by the page and needs no field in Group, since its click is
                // not wired and its state is not changed later. The inner braces keep the
                // initialised variable out of reach of the later case labels; C++ forbids a jump
                // past such a declaration within the same scope.
                FlipLabel* none = nullptr;
                check(g.retam, none, "chkPar3_retam",
                      QStringLiteral("Формировать откат амортизации"), false);
                break;
            }
        case 7:
            check(g.onlyMarked, g.onlyMarkedLabel, "chkPar7_sel",
                  QStringLiteral("списывать только помеченные ОС"), true);
            account(QStringLiteral("Счет списания:"));
            check(g.offBalance, g.offBalanceLabel, "chkPar7_zab",
                  QStringLiteral("сразу ставить на забаланс"), true);
            g.offBalanceLabel->setObjectName(QStringLiteral("lblPar7_zabal"));
            offBalanceAccount(form_set_param::offBalanceAccounts(), offBalanceList, {});
            check(g.samePerson, g.samePersonLabel, "chkPar7_mol",
                  QStringLiteral("ставить на того же МОЛ"), true);
            g.samePersonLabel->setToolTip(kSamePersonTip);
            placePerson({});
            break;
        case 8:
            placePerson(QStringLiteral("Переместить на:"));
            kosgu();
            break;
        case 11:
        case 13: {
            placePerson({});
            FlipLabel* none = nullptr;
            // The box is held in g.retam for both variants, so wiring and filling need no
            // distinction; the object name and the account row below are what differ.
            check(g.retam, none, variant == 11 ? "chkPar11_retam" : "chkPar13_retam", otherPlace,
                  false);
            if (variant == 11) {
                account(expenseAccount);
            } else {
                account(QStringLiteral("Счет перемещения"));
                // Variant 13 limits the choice to the product accounts; variant 11 leaves the
                // picker's conditions as they are.
                g.account->Cls_text1->save_where.append(form_set_param::productAccounts());
                g.account->Cls_text1->save_caption = QStringLiteral(" Счет перемещения");
            }
            break;
        }
        case 12:
            line({caption(c, QStringLiteral("Вид бюджета для изменения:"))});
            g.budgetKind = new controls::cls_vidb(filterContext_, c);
            g.budgetKind->setObjectName(QStringLiteral("Cls_vidb1"));
            g.budgetKind->lblCaption->setText(QStringLiteral("Б-т:"));
            // The control's own initial size becomes its minimum, so the layout cannot squeeze it
            // below that.
            g.budgetKind->setMinimumSize(g.budgetKind->size());
            line({g.budgetKind});
            account(expenseAccount);
            break;
        case 4:
            buildMapping(g, c, rows);
            break;
        case 5: {
            auto combo = [&](QComboBox*& box, const char* name, const QString& label,
                             const QStringList& items) {
                box = new QComboBox(c);
                box->setObjectName(QString::fromLatin1(name));
                box->addItems(items);
                box->setFixedWidth(200);
                line({caption(c, label), box});
            };
            // The order of the items matters: wire() gives the form the item's index plus one, so
            // the first item means 1 and the second 2. Reordering them would change the meaning of
            // values already set.
            combo(g.cashNumbering, "cboKassNum", QStringLiteral("Нумерация кассовой книги:"),
                  {QStringLiteral("  Сквозная"),
                   QStringLiteral("  по Видам Бюджета ") + QString(26, u' ')});
            combo(g.cashContent, "cboKassSoder", QStringLiteral("Содержание операции:"),
                  {QStringLiteral("  Содержание проводки"),
                   QStringLiteral("  от кого получено (кому выдано)    ")});
            combo(g.cashLines, "cboKassView", QStringLiteral("Выводить:"),
                  {QStringLiteral("  по Проводкам "),
                   QStringLiteral("  по Документам") + QString(35, u' ')});
            break;
        }
        case 6: {
            line({caption(c, QStringLiteral("Колонки:"))});
            auto* grid = new QGridLayout;
            int i = 0;
            // The boxes go down six rows and then start a new pair of grid columns, the box in the
            // left one and its caption in the right. The entry with i = 7 lands in row 1, with the
            // box in column 2 and the caption in column 3. The position in g.columns is the index
            // used with form_.column() and setColumn(), so the order of contractColumns() must be
            // kept.
            for (const ContractColumn& col : form_set_param::contractColumns()) {
                auto* box = new QCheckBox(c);
                box->setObjectName(QString::fromLatin1(col.control));
                g.columns.push_back(box);
                grid->addWidget(box, i % 6, (i / 6) * 2);
                grid->addWidget(caption(c, QString::fromUtf8(col.caption)), i % 6, (i / 6) * 2 + 1);
                ++i;
            }
            grid->setColumnStretch(4, 1);
            rows->addLayout(grid);
            break;
        }
        case 9: {
            line({caption(c, QStringLiteral("Наим. Организации для форм Приложений:"))});
            g.orgName = new controls::base_text(session_.oadm, c);
            g.orgName->setObjectName(QStringLiteral("txtNaimOrg"));
            g.orgName->setMaxLength(form_set_param::kTextLength);
            controls::refuseLongPastes(*g.orgName);
            g.orgName->setMinimumWidth(560);
            // Lets eventFilter() select the whole text when the box gets the focus.
            g.orgName->installEventFilter(this);
            line({g.orgName});
            g.unit = new controls::cls_rub(filterContext_, c);
            g.unit->setObjectName(QStringLiteral("Cls_rub1"));
            g.unit->setMinimumSize(g.unit->size());
            line({g.unit});
            FlipLabel* none = nullptr;
            check(g.kosguCode, none, "chkPar9_kodan",
                  QStringLiteral("КОСГУ как код аналитического показателя"), false);
            line({caption(c, QStringLiteral("Код Гл. распорядителя по сводному реестру"))});
            g.registerCode = new controls::base_text(session_.oadm, c);
            g.registerCode->setObjectName(QStringLiteral("txtKodOnSvodReestr"));
            g.registerCode->setMaxLength(form_set_param::kTextLength);
            controls::refuseLongPastes(*g.registerCode);
            g.registerCode->setMinimumWidth(200);
            g.registerCode->installEventFilter(this);
            line({g.registerCode});
            break;
        }
        case 10:
            line({caption(c, QStringLiteral("Вид бюджета по умолчанию:"))});
            // The same field of Group serves variant 12, but the value travels differently: here
            // interactiveChange in wire() passes it on at once, while variant 12 leaves it to
            // pull().
            g.budgetKind = new controls::cls_vidb(filterContext_, c);
            g.budgetKind->setObjectName(QStringLiteral("Cls_vidb1"));
            g.budgetKind->lblCaption->setText(QStringLiteral("Б-т:"));
            g.budgetKind->setMinimumSize(g.budgetKind->size());
            line({g.budgetKind});
            line({caption(c, QStringLiteral("Подразделение по умолчанию:"))});
            g.subdivision = new controls::cls_text_podr(context_, false, c);
            g.subdivision->setObjectName(QStringLiteral("Cls_text_podr1"));
            sized(g.subdivision, 420);
            line({g.subdivision});
            break;
        case 14:
            placePerson(QStringLiteral("Переместить на:"));
            offBalanceAccount(form_set_param::leaseAccounts(), QStringLiteral(" Счет Забаланса"),
                              QStringLiteral("Счет забаланса"));
            break;
        default:
            break;
    }
    // Pushes the rows to the top of the page when it is taller than they need.
    rows->addStretch();
    return c;
}

// Builds the three rows of variant 4; each pairs two choices and has a button that saves the link
// between them. The combos are filled from the lists of form_.mapping() here and nowhere else, and
// showMapping() later sets only indexes. The lists must therefore keep their order and length
// while the dialog is open.
void SetParamDialog::buildMapping(Group& g, QWidget* c, QVBoxLayout* rows) {
    auto saveButton = [&](const char* name, const QString& tip) {
        auto* b = new QPushButton(c);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(controls::pictureIcon(QStringLiteral("grafic\\wizbmps\\wzsave.bmp"),
                                         style()->standardIcon(QStyle::SP_DialogSaveButton)));
        b->setToolTip(tip);
        b->setFixedWidth(30);
        return b;
    };
    auto combo = [&](const char* name, int width) {
        auto* box = new QComboBox(c);
        box->setObjectName(QString::fromLatin1(name));
        box->setFixedWidth(width);
        return box;
    };
    auto row = [&](const QString& label, std::initializer_list<QWidget*> widgets) {
        auto* h = new QHBoxLayout;
        auto* l = caption(c, label);
        // A common caption width makes the controls of the three rows start at the same place.
        l->setFixedWidth(80);
        h->addWidget(l);
        for (QWidget* w : widgets) {
            h->addWidget(w);
        }
        h->addStretch();
        rows->addLayout(h);
    };
    const ImportMapping& m = form_.mapping();
    g.cboVidB = combo("cboVidB", 151);
    for (const QString& code : m.budgetKinds) {
        // The padding is for show. The handlers pass the index and not the text, so the spaces do
        // not reach the form.
        g.cboVidB->addItem(QString(6, u' ') + code);
    }
    g.account = new controls::cls_text_sch(context_, false, c);
    g.account->setObjectName(QStringLiteral("Cls_text_sch1"));
    g.account->Cls_text1->save_where.append(form_set_param::settlementAccounts());
    g.account->Cls_text1->save_caption = QStringLiteral(" Счет Расчетов");
    sized(g.account, 260);
    g.cmdSavePar1 =
        saveButton("cmdSavePar1", QStringLiteral(" Привязка счета расходов к бюджету "));
    row(QStringLiteral("ВБ -> счет"),
        {caption(c, QStringLiteral("Б-т:")), g.cboVidB, g.account, g.cmdSavePar1});
    g.cboURMsch = combo("cboURMsch", 151);
    g.cboURMsch2 = combo("cboURMsch2", 151);
    // Both combos offer the same accounts, but their choices are separate: one is linked to an
    // account, the other to a budget kind.
    for (const QString& account : m.personalAccounts) {
        g.cboURMsch->addItem(QLatin1Char(' ') + account);
        g.cboURMsch2->addItem(QLatin1Char(' ') + account);
    }
    g.cboRsch = combo("cboRsch", 200);
    // The drop-down list is wider than the closed box, leaving room for the account number
    // together with its name.
    g.cboRsch->view()->setMinimumWidth(451);
    for (const auto& a : m.accounts) {
        g.cboRsch->addItem(QLatin1Char(' ') + a.rsch + QStringLiteral("  ") + a.im.trimmed());
    }
    g.cmdSavePar2 =
        saveButton("cmdSavePar2", QStringLiteral(" Привязка лиц.сч. УРМ к лиц.сч. в Бухгалтерии "));
    row(QStringLiteral("л/с -> л/с"),
        {caption(c, QStringLiteral("УРМ:")), g.cboURMsch, caption(c, QStringLiteral("Наш:")),
         g.cboRsch, g.cmdSavePar2});
    g.cboVidB2 = combo("cboVidB2", 151);
    for (const QString& kind : m.kinds) {
        g.cboVidB2->addItem(QString(6, u' ') + kind + QString(11, u' '));
    }
    g.command3 =
        saveButton("Command3", QStringLiteral(" Привязка бюджета к лицевому счету Кристы "));
    row(QStringLiteral("л/с -> ВБ"), {caption(c, QStringLiteral("УРМ:")), g.cboURMsch2,
                                      caption(c, QStringLiteral("Б-т:")), g.cboVidB2, g.command3});
}

// Brings the choices of variant 4 in line with the form's mapping. The page must have been built,
// since the controls are used without a test; the callers see to that. An index of -1 leaves a
// combo with nothing selected.
void SetParamDialog::showMapping() {
    Group& g = groups_.at(4);
    const ImportMapping& m = form_.mapping();
    showing_ = true;
    g.cboVidB->setCurrentIndex(m.budgetKind);
    g.account->set_value(m.settlementAccount);
    g.cboURMsch->setCurrentIndex(m.personal);
    g.cboRsch->setCurrentIndex(m.account);
    g.cboURMsch2->setCurrentIndex(m.personalForKind);
    g.cboVidB2->setCurrentIndex(m.kind);
    // The flag is cleared outright and not put back to an earlier value, so this must not be
    // called in the middle of another fill.
    showing_ = false;
}

// Connects the controls of one page to the form. The handlers hold g by reference, which means the
// entry in groups_ and not the local name, so entries must not be moved or removed once this has
// run.
void SetParamDialog::wire(int variant) {
    Group& g = groups_.at(variant);
    // Each reaction gives the form what the other boxes hold first, so that showing the
    // rules' outcome keeps what was typed there.
    auto react = [this, variant](std::function<void()> change) {
        return [this, variant, change = std::move(change)] {
            // Besides refills, signals from pages other than the current one are dropped. pull()
            // reads the page of form_.variant(), so with variant 1 open a handler of page 7 would
            // mix the values of one page with a change meant for another.
            if (showing_ || variant != form_.variant()) {
                return;
            }
            pull();
            change();
            showGroup(variant);
        };
    };
    if (g.account && form_.group(variant).has(F::Account)) {
        // Attached behind the box's own check, so get_value() is read after that check has run.
        // pull() does not collect the account; this is how it reaches the form.
        afterCheck(g.account->Cls_text1->Base_text1,
                   react([this, &g] { form_.setAccount(g.account->get_value()); }));
    }
    if (g.place) {
        // The place too is passed on here and not by pull(). The refill that follows gives the
        // person picker the place the form now holds for it.
        connect(g.place, &controls::cls_text_xr::checked, this,
                react([this, &g] { form_.setPlace(g.place->get_kod()); }));
    }
    auto box = [&](QCheckBox* b, FlipLabel* label, F field) {
        if (!b) {
            return;
        }
        // toggled also fires when showGroup() sets the box, which is why the showing_ test in
        // react() is needed. The form has the last word: the refill sets the box to the flag the
        // form kept.
        connect(b, &QCheckBox::toggled, this,
                react([this, b, field] { form_.setCheck(field, b->isChecked()); }));
        // The label asks the form to act and does not touch the box; the refill then shows the
        // result.
        if (label && !label->property("flips").isValid()) {
            connect(label, &FlipLabel::clicked, this,
                    react([this, field] { form_.clickLabel(field); }));
        }
    };
    box(g.offBalance, g.offBalanceLabel, F::OffBalance);
    box(g.samePerson, g.samePersonLabel, F::SamePerson);
    box(g.onlyMarked, g.onlyMarkedLabel, F::OnlyMarked);
    box(g.retam, nullptr, F::Retam);
    if (g.writeOff) {
        // One connection covers both buttons. Choosing the transfer unchecks the write-off in the
        // exclusive group, so its toggled signal comes either way: checked gives 1, unchecked
        // gives 2.
        connect(g.writeOff, &QRadioButton::toggled, this,
                react([this, &g] { form_.setPostingVariant(g.writeOff->isChecked() ? 1 : 2); }));
    }
    if (g.expenseKindLabel) {
        connect(g.expenseKindLabel, &controls::ClickLabel::doubleClicked, this,
                react([this] { form_.clearExpenseKind(); }));
    }
    box(g.kosguCode, nullptr, F::KosguCode);
    if (g.unit) {
        // The form counts units from 1 and the combo from 0; showGroup() takes the one off again.
        connect(g.unit->cboRub, &QComboBox::activated, this,
                react([this, &g] { form_.setUnit(g.unit->cboRub->currentIndex() + 1); }));
    }
    // These three combos exist on the page of variant 5; elsewhere the pointers are null and the
    // loop does nothing.
    for (auto [combo, field] :
         {std::pair{g.cashNumbering, F::CashNumbering}, std::pair{g.cashContent, F::CashContent},
          std::pair{g.cashLines, F::CashLines}}) {
        if (combo) {
            connect(combo, &QComboBox::activated, this, react([this, combo, field] {
                        form_.setCashBook(field, combo->currentIndex() + 1);
                    }));
        }
    }
    for (std::size_t i = 0; i < g.columns.size(); ++i) {
        QCheckBox* b = g.columns[i];
        // Does without react(): the flag goes straight to the form under its index, with no pull()
        // before it and no refill after it.
        connect(b, &QCheckBox::toggled, this, [this, b, i, variant] {
            if (!showing_ && variant == form_.variant()) {
                form_.setColumn(int(i), b->isChecked());
            }
        });
    }
    if (variant == 10) {
        g.budgetKind->interactiveChange = [this, &g] {
            if (!showing_ && form_.variant() == 10) {
                const QString kind = g.budgetKind->get_kod();
                // The second argument tells whether a kind is chosen, so an empty code is passed
                // on as "none". pull() does the same for variant 12.
                form_.setDefaultBudgetKind(kind, !kind.isEmpty());
            }
        };
        afterCheck(g.subdivision->Cls_text1->Base_text1, [this, &g] {
            if (!showing_ && form_.variant() == 10) {
                form_.setDefaultSubdivision(g.subdivision->get_value());
                // Shows the subdivision as the form keeps it, which need not be the text that was
                // typed.
                showGroup(10);
            }
        });
    }
    if (variant == 4 && g.cboVidB) {
        // The counterpart of react() for variant 4. The typed settlement account goes to the form
        // before the change, for two reasons: a save button then works with the account on screen,
        // and showMapping(), which writes the form's account back into the box, does not overwrite
        // it with an older one.
        auto mapped = [this](std::function<void()> change) {
            return [this, change = std::move(change)] {
                if (!showing_ && form_.variant() == 4) {
                    form_.setSettlementAccount(groups_.at(4).account->get_value());
                    change();
                    showMapping();
                }
            };
        };
        connect(g.cboVidB, &QComboBox::activated, this,
                mapped([this, &g] { form_.chooseBudgetKind(g.cboVidB->currentIndex()); }));
        connect(g.cboURMsch, &QComboBox::activated, this,
                mapped([this, &g] { form_.choosePersonal(g.cboURMsch->currentIndex()); }));
        connect(g.cboURMsch2, &QComboBox::activated, this,
                mapped([this, &g] { form_.choosePersonalForKind(g.cboURMsch2->currentIndex()); }));
        connect(g.cboRsch, &QComboBox::activated, this,
                mapped([this, &g] { form_.chooseAccount(g.cboRsch->currentIndex()); }));
        connect(g.cboVidB2, &QComboBox::activated, this,
                mapped([this, &g] { form_.chooseKind(g.cboVidB2->currentIndex()); }));
        connect(g.cmdSavePar1, &QPushButton::clicked, this,
                mapped([this] { form_.saveBudgetKindAccount(); }));
        connect(g.cmdSavePar2, &QPushButton::clicked, this,
                mapped([this] { form_.savePersonalAccount(); }));
        connect(g.command3, &QPushButton::clicked, this,
                mapped([this] { form_.savePersonalKind(); }));
    }
}

// Copies the form's state of one variant to its page: values, and where the branch does so,
// enabled and visible states. It overwrites what the boxes hold, so anything typed has to be given
// to the form first, as react() does through pull(). A variant without a group is left alone.
void SetParamDialog::showGroup(int variant) {
    if (!form_.hasGroup(variant)) {
        return;
    }
    const ParamGroup& p = form_.group(variant);
    Group& g = groups_.at(variant);
    showing_ = true;
    auto flag = [&](QCheckBox* b, QLabel* label, F field) {
        // A box whose field is missing from the group keeps its state, as p.at() is then not asked
        // for it.
        if (b && p.has(field)) {
            b->setChecked(p.flag(field));
            b->setEnabled(p.at(field).enabled);
            if (label) {
                label->setEnabled(p.at(field).enabled);
            }
        }
    };
    if (g.account && p.has(F::Account)) {
        g.account->set_value(p.value(F::Account));
        g.account->set_enabled(p.at(F::Account).enabled);
    }
    // Kind, account and extra condition are set again on each fill, so after a change of account
    // the picker works with the one the form now holds.
    if (g.item) {
        g.item->set_an(p.itemKind);
        g.item->save_an = p.itemKind;
        g.item->save_sch = p.value(F::Account);
        // Keeps items with a non-blank okato: coalesce turns NULL into an empty string and trim
        // does the same to a value of spaces, so both are left out. The empty condition in the
        // other branch also removes one set by an earlier fill.
        g.item->local_where =
            p.itemsWithOkatoOnly
                ? db::SqlCondition{QStringLiteral("trim(coalesce(okato, '')) <> ''"), {}}
                : db::SqlCondition{};
        g.item->set_kodan(p.value(F::Item));
        g.item->set_enabled(p.at(F::Item).enabled);
    }
    if (g.income) {
        // The income value is one string: three characters, a separator, then the code. For "AAA
        // BBB", left(3) gives "AAA" and mid(4) gives "BBB", skipping the separator at index 3.
        // pull() joins the parts in the same form, so the two places must be changed together. An
        // empty value gives two empty parts.
        const QString income = p.value(F::Income);
        g.income->set_adm(income.left(3));
        g.income->set_value(income.mid(4));
        g.income->set_enabled(p.at(F::Income).enabled);
    }
    flag(g.offBalance, g.offBalanceLabel, F::OffBalance);
    if (g.offBalanceAccount) {
        g.offBalanceAccount->set_value(p.value(F::OffBalanceAccount));
        g.offBalanceAccount->set_enabled(p.at(F::OffBalanceAccount).enabled);
        setShown(g.offBalanceAccount, p.at(F::OffBalanceAccount));
        setShown(g.offBalanceAccountLabel, p.at(F::OffBalanceAccount));
    }
    flag(g.samePerson, g.samePersonLabel, F::SamePerson);
    flag(g.onlyMarked, g.onlyMarkedLabel, F::OnlyMarked);
    flag(g.retam, nullptr, F::Retam);
    if (g.place) {
        g.place->set_kod(p.value(F::Place));
        g.place->set_enabled(p.at(F::Place).enabled);
        g.person->save_xr = p.personPlace;
        g.person->set_kod(p.value(F::Person));
        g.person->set_enabled(p.at(F::Person).enabled);
    }
    if (g.expenseKind) {
        const ParamControl& k = p.at(F::ExpenseKind);
        g.expenseKind->set_kod(k.value);
        g.expenseKind->setEnabled(k.enabled);
        setShown(g.expenseKind, k);
        setShown(g.expenseKindLabel, k);
    }
    if (g.kosgu) {
        g.kosgu->set_value(p.value(F::Kosgu));
        setShown(g.kosgu, p.at(F::Kosgu));
    }
    if (g.writeOff) {
        // Anything but "2" shows as a write-off, an empty value included.
        const bool transfer = p.value(F::PostingVariant) == QLatin1String("2");
        g.writeOff->setChecked(!transfer);
        // Needed as well as the line above: Qt does not let the checked button of an exclusive
        // group be unchecked directly. Checking the transfer is what releases the write-off.
        g.transfer->setChecked(transfer);
    }
    // A code the control already shows is not set again, so a refill leaves the current choice
    // undisturbed.
    if (g.budgetKind && g.budgetKind->get_kod() != p.value(F::BudgetKind)) {
        g.budgetKind->set_vidb(p.value(F::BudgetKind));
    }
    if (g.orgName) {
        g.orgName->setText(p.value(F::OrgName));
        g.registerCode->setText(p.value(F::RegisterCode));
        // Loading the stored unit is no choice of the user's: the current unit stays.
        const QSignalBlocker quiet(g.unit->cboRub);
        // The stored unit counts from 1: "2" selects index 1. Empty or non-numeric text converts
        // to 0 and is raised to 1, giving the first item, and a number above 3 gives the third, so
        // the index stays within 0 to 2.
        g.unit->cboRub->setCurrentIndex(std::clamp(p.value(F::Unit).trimmed().toInt(), 1, 3) - 1);
    }
    flag(g.kosguCode, nullptr, F::KosguCode);
    for (auto [combo, field] :
         {std::pair{g.cashNumbering, F::CashNumbering}, std::pair{g.cashContent, F::CashContent},
          std::pair{g.cashLines, F::CashLines}}) {
        if (combo) {
            // The same conversion with two items: "2" selects the second, while an empty value
            // falls back to the first.
            combo->setCurrentIndex(std::clamp(p.value(field).trimmed().toInt(), 1, 2) - 1);
        }
    }
    for (std::size_t i = 0; i < g.columns.size(); ++i) {
        g.columns[i]->setChecked(form_.column(int(i)));
    }
    if (g.subdivision) {
        g.subdivision->set_value(p.value(F::Subdivision));
    }
    // Cleared before showMapping(), which sets and clears the flag for its own fill.
    showing_ = false;
    if (variant == 4 && g.cboVidB) {
        showMapping();
    }
}

// Gives the form the values that have no change handler of their own, such as the person, the item
// or the income. The account, the place and the check boxes are missing on purpose of the design:
// their handlers in wire() report them. It reads the page of the current variant and changes no
// widget, so it may be called repeatedly.
void SetParamDialog::pull() {
    const Group& g = groups_.at(form_.variant());
    if (g.item) {
        form_.setItem(g.item->get_kodan());
    }
    if (g.person) {
        form_.setPerson(g.person->get_kod());
    }
    if (g.offBalanceAccount) {
        form_.setOffBalanceAccount(g.offBalanceAccount->get_value());
    }
    if (g.income) {
        // Joined with one space, the layout that showGroup() splits by position. The split fits
        // only if the first part is three characters long.
        form_.setIncome(g.income->get_adm() + QLatin1Char(' ') + g.income->get_value());
    }
    if (g.expenseKind) {
        form_.setExpenseKind(g.expenseKind->get_kod());
    }
    if (g.kosgu) {
        form_.setKosgu(g.kosgu->get_value());
    }
    // Variant 10 has this control too, but there its value is a default that wire() passes on
    // through setDefaultBudgetKind().
    if (g.budgetKind && form_.variant() == 12) {
        const QString kind = g.budgetKind->get_kod();
        form_.setBudgetKind(kind, !kind.isEmpty());
    }
    if (g.orgName) {
        form_.setText(ParamField::OrgName, g.orgName->text());
        form_.setText(ParamField::RegisterCode, g.registerCode->text());
    }
}

bool SetParamDialog::eventFilter(QObject* watched, QEvent* event) {
    // The texts of the plan print settings are selected on entry, to be typed over.
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // Put off until the event loop runs again, because the mouse press that brought the
            // focus is handled after this event and would drop a selection made now. With the box
            // as context the call is cancelled if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Places the dialog by the mouse pointer. It is meant to run before the dialog is shown, while
// widgetAt() still finds the window behind it.
void SetParamDialog::placeFromPointer() {
    const QPoint cursor = QCursor::pos();
    QWidget* under = QApplication::widgetAt(cursor);
    // Falls back from the window under the pointer to the parent's window, and then to none; in
    // the last case the pointer stays in screen coordinates.
    QWidget* window = under ? under->window() : parentWidget() ? parentWidget()->window() : nullptr;
    const QPoint pointer = window ? window->mapFromGlobal(cursor) : cursor;
    const QRect main = controls::mainArea(this);
    // If the form gives no position, the dialog is not moved.
    if (auto at = form_.place(pointer, frameGeometry().size(), main.size())) {
        move(controls::onScreen(*at, this));
    }
}

// QDialog sends both accept() and reject() through here, so this is the common end of OK and Esc.
void SetParamDialog::done(int result) {
    if (!finished_) {
        // Set before the steps below, so that a further call, even one made from within them, does
        // not pull or call Destroy() a second time. It still reaches QDialog::done().
        finished_ = true;
        // Enter and Esc close the dialog with the focus still in a box: its code is checked
        // as leaving the box checks it, so that the group keeps what was typed there.
        if (auto* box = qobject_cast<controls::base_text*>(focusWidget())) {
            // Runs before pull() and Destroy(). For a code such as the account this check is the
            // way into the form, as pull() does not read it.
            box->Valid(false);
        }
        // Esc keeps what was changed as OK does; only the result tells them apart.
        pull();
        form_.Destroy();
    }
    QDialog::done(result);
}

// Opens the dialog for one request and returns what the form holds afterwards. The return value of
// execDialog is not used: confirm() is called from the OK button alone, and the result is taken
// from the form.
SetParamResult openSetParam(shell::Session& session, const SetParamRequest& request,
                            QWidget* parent, const std::function<int(QDialog&)>& execDialog) {
    // Declared first, so it is in force while the form is created and until the dialog and the
    // form are gone again.
    shell::ErrorHandlerScope shown(session.database(), session.oerror);
    form_set_param form(session, request);
    // Declared after the form because it refers to it; locals are destroyed in reverse order, so
    // the dialog goes first.
    SetParamDialog dialog(form, session, parent, execDialog);
    dialog.placeFromPointer();
    execDialog(dialog);
    return {form.m_return_value(), form.l_p_kosgu()};
}

}  // namespace vorn::settings
