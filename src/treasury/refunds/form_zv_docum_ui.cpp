/*
 * Builds and runs the window in which a refund request is edited, saved and printed.
 * openRefundRequest opens a form_zv_docum, hands it to a RefundDialog and runs that in a loop that
 * brings the window back when a print is cancelled. Between window and form everything passes
 * through form_.shown: showBoxes copies it into the boxes, takeBoxes copies the boxes back, and
 * saving, printing and choosing a recipient all start with takeBoxes. The form has to be opened
 * before the dialog is built, because the constructor already shows its values. The print flag
 * skips the window and goes straight to printRefund.
 */
#include "treasury/refunds/form_zv_docum_ui.h"

#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "treasury/records/editor_modes.h"
#include "treasury/refunds/refund_print.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/budget_code_ui.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/form_select_any_arr.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/grids/m_srch_select_ui.h"
#include "ui/panels/m_date_panel_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

// A list that a request needs: light yellow while nothing is chosen.
void yellowWhileUnchosen(QComboBox* box) {
    // The box is also the context of the connection, so the lambda's pointer cannot outlive it.
    const auto paint = [box] {
        box->setStyleSheet(box->currentIndex() < 0
                               ? QStringLiteral("QComboBox { %1 }").arg(backStyle(kYellowBack))
                               : QString());
    };
    QObject::connect(box, &QComboBox::currentIndexChanged, box, paint);
    // The signal comes only when the index changes, so a list that starts with nothing chosen
    // would stay uncoloured without this first call.
    paint();
}

// Filling an empty QComboBox selects its first entry, so a list made here starts at index 0, not
// at -1. showBoxes then sets the index from the request, which is what makes an unchosen value
// show as unchosen.
QComboBox* listBox(QWidget* parent, const char* name, const QStringList& entries) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->addItems(entries);
    b->setMinimumContentsLength(30);
    b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return b;
}

// The page's controls follow its check box; the box itself stays enabled.
void followCheck(QWidget* page, QCheckBox* check) {
    const auto apply = [page, check] {
        // Only direct children are touched, since the parts inside a composite control are
        // disabled along with it. Labels are passed over and stay readable. The children are
        // looked up on each toggle, so a control added to the page later is covered too.
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w != check && !qobject_cast<QLabel*>(w)) {
                w->setEnabled(check->isChecked());
            }
        }
    };
    QObject::connect(check, &QCheckBox::toggled, page, apply);
    // Sets the starting state: a box that is unchecked from the start sends no toggled signal, and
    // its page would otherwise stay enabled.
    apply();
}

}  // namespace

std::optional<QString> chooseFromList(const QList<QStringList>& rows, const QString& current,
                                      QWidget* parent) {
    grids::SelectArray array(rows.begin(), rows.end());
    grids::form_select_any_arr list({}, {}, array, 2, QStringLiteral("20,420"), current);
    const grids::SelectAnyArrResult r = grids::SelectAnyArrDialog::run(list, parent);
    // A cancelled list gives nullopt, so the caller can tell it from a choice whose text is empty.
    if (!r.m_Flag_SelectAny) {
        return std::nullopt;
    }
    return r.m_String_SelectAny;
}

// Members are initialised in the order the header declares them, and that order matters here:
// lookup_ is given the member execDialog_, because the parameter has been moved from by then, and
// context_ is given lookup_. The body then creates the controls, shows the request, and only after
// that attaches the colouring and the reactions.
RefundDialog::RefundDialog(form_zv_docum& form, shell::Session& session, QWidget* parent,
                           ExecDialog execDialog)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      lookup_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      utility_(session, this) {
    setObjectName(QStringLiteral("form_zv_docum"));
    setWindowTitle(form.caption());
    // These four helpers make the controls that recur over the pages. Each control is a child of
    // its page, which followCheck relies on, and has the name of its member as its object name.
    const auto picker = [this](QWidget* page, const char* name, int tip) {
        return requisitesPicker(context_, session_, this, execDialog_, page, name, tip);
    };
    const auto datePanel = [this](QWidget* page, const char* name) {
        auto* d = new panels::m_date_panel(utility_.ad_main_functions1, page);
        d->setObjectName(QString::fromLatin1(name));
        refuseImpossibleDates(*d, session_.ui());
        return d;
    };
    const auto account = [this](QWidget* page, const char* name) {
        auto* a =
            new grids::m_srch_select(session_.database(), QString::fromLatin1(name), false, page);
        a->setObjectName(QString::fromLatin1(name));
        a->Init(session_.pub.m_kodorg);
        return a;
    };
    const auto sum = [this](QWidget* page, const char* name) {
        auto* s = new controls::base_sum(session_.oadm, session_.ui(), page);
        s->setObjectName(QString::fromLatin1(name));
        return s;
    };
    pages = new QTabWidget(this);

    // Page 1 "Основные".
    auto* p1 = new QWidget(pages);
    txtNOM_ZV = codeBox(p1, "txtNOM_ZV", form_zv_docum::kNumberWidth);
    m_DATE_ZV = datePanel(p1, "m_DATE_ZV");
    m_DATE_POD = datePanel(p1, "m_DATE_POD");
    m_UBP = picker(p1, "m_UBP", form_zv_docum::kBodiesType);
    m_LS_UBP = account(p1, "m_LS_UBP");
    // Ten places here against twelve in txtINN and txtINN_POL: an organisation's INN has ten
    // digits, a person's has twelve, and a payer or recipient may be a person.
    txtINN_UBP = codeBox(p1, "txtINN_UBP", 10);
    txtKPP_UBP = codeBox(p1, "txtKPP_UBP", 9);
    m_GRS = picker(p1, "m_GRS", form_zv_docum::kBodiesType);
    txtGLAVA_GRS = codeBox(p1, "txtGLAVA_GRS", 3);
    m_FO = picker(p1, "m_FO", form_zv_docum::kBodiesType);
    m_TOFK = picker(p1, "m_TOFK", form_zv_docum::kBodiesType);
    {
        auto* f = new QFormLayout(p1);
        f->addRow(QStringLiteral("Номер:"), txtNOM_ZV);
        auto* dates = new QHBoxLayout;
        dates->addWidget(m_DATE_ZV);
        dates->addWidget(new QLabel(QStringLiteral("Дата подписания:"), p1));
        dates->addWidget(m_DATE_POD);
        dates->addStretch(1);
        f->addRow(QStringLiteral("Дата:"), dates);
        f->addRow(QStringLiteral("ПБС/АДБ/АИФДБ:"), m_UBP);
        f->addRow(QStringLiteral("Лицевой счёт:"), m_LS_UBP);
        auto* codes = new QHBoxLayout;
        codes->addWidget(txtINN_UBP);
        codes->addWidget(new QLabel(QStringLiteral("КПП:"), p1));
        codes->addWidget(txtKPP_UBP);
        codes->addStretch(1);
        f->addRow(QStringLiteral("ИНН:"), codes);
        f->addRow(QStringLiteral("ГРБС/ГАДБ/ГАИФДБ:"), m_GRS);
        f->addRow(QStringLiteral("Код по БК:"), txtGLAVA_GRS);
        f->addRow(QStringLiteral("Финансовый орган:"), m_FO);
        f->addRow(QStringLiteral("Орган ФК:"), m_TOFK);
    }
    pages->addTab(p1, QStringLiteral("Основные"));

    // Page 2 "Реквизиты документа".
    auto* p2 = new QWidget(pages);
    m_KBK = new controls::m_kod_bk(context_, p2);
    m_KBK->setObjectName(QStringLiteral("m_KBK"));
    m_KBK->setMinimumSize(620, 70);
    // The order of the entries is part of the stored data: the request keeps the position in the
    // list counted from one, so entries of this list, cmbSEQ and cmbVID_PL cannot be reordered
    // without changing what saved requests mean.
    cmbVID_S = listBox(p2, "cmbVID_S", form_zv_docum::kVidS);
    txtOKATO = codeBox(p2, "txtOKATO", 11);
    txtSUM_V = sum(p2, "txtSUM_V");
    txtSUM_R = sum(p2, "txtSUM_R");
    txtKOD_V = codeBox(p2, "txtKOD_V", 3);
    // The Tab key passes over the currency code; it is reached by a mouse click.
    txtKOD_V->setFocusPolicy(Qt::ClickFocus);
    cmbSEQ = listBox(p2, "cmbSEQ", form_zv_docum::kSeq);
    cmbVID_PL = listBox(p2, "cmbVID_PL", form_zv_docum::kVidPl);
    txtNAZN_PL = lineBox(p2, "txtNAZN_PL", 210);
    txtADD_KLASS = codeBox(p2, "txtADD_KLASS", form_zv_docum::kTargetCodeWidth);
    {
        auto* f = new QFormLayout(p2);
        f->addRow(m_KBK);
        f->addRow(QStringLiteral("Вид средств для осуществления возврата:"), cmbVID_S);
        f->addRow(QStringLiteral("Код ОКАТО:"), txtOKATO);
        f->addRow(QStringLiteral("Сумма в валюте:"), txtSUM_V);
        f->addRow(QStringLiteral("Сумма в рублях:"), txtSUM_R);
        f->addRow(QStringLiteral("Код валюты:"), txtKOD_V);
        f->addRow(QStringLiteral("Очерёдность платежа:"), cmbSEQ);
        f->addRow(QStringLiteral("Вид платежа:"), cmbVID_PL);
        f->addRow(QStringLiteral("Назначение платежа (примечание):"), txtNAZN_PL);
        f->addRow(QStringLiteral("Код цели субсидии / субвенции:"), txtADD_KLASS);
    }
    pages->addTab(p2, QStringLiteral("Реквизиты документа"));

    // Page 3 "Основание".
    auto* p3 = new QWidget(pages);
    // The check box has to be a direct child of the page like the controls it governs; followCheck
    // leaves it out by comparing pointers, otherwise unticking it would disable it for good.
    chkDO_Enable = new QCheckBox(QStringLiteral("Заполнить раздел"), p3);
    chkDO_Enable->setObjectName(QStringLiteral("chkDO_Enable"));
    txtVID_DO = lineBox(p3, "txtVID_DO", 160);
    txtNOM_DO = lineBox(p3, "txtNOM_DO", 45);
    m_DATE_DO = datePanel(p3, "m_DATE_DO");
    {
        auto* f = new QFormLayout(p3);
        f->addRow(chkDO_Enable);
        f->addRow(QStringLiteral("Вид документа:"), txtVID_DO);
        f->addRow(QStringLiteral("Номер:"), txtNOM_DO);
        f->addRow(QStringLiteral("Дата:"), m_DATE_DO);
    }
    pages->addTab(p3, QStringLiteral("Основание"));

    // Page 4 "Возврат".
    auto* p4 = new QWidget(pages);
    chkNOM_Enable = new QCheckBox(QStringLiteral("Заполнить раздел"), p4);
    chkNOM_Enable->setObjectName(QStringLiteral("chkNOM_Enable"));
    txtNOM_DOC = lineBox(p4, "txtNOM_DOC", 50);
    m_DATE_DOC = datePanel(p4, "m_DATE_DOC");
    txtSUM_M = sum(p4, "txtSUM_M");
    txtINN = codeBox(p4, "txtINN", 12);
    txtKPP = codeBox(p4, "txtKPP", 9);
    {
        auto* f = new QFormLayout(p4);
        f->addRow(new QLabel(QStringLiteral("Реквизиты возвращаемого документа:"), p4));
        f->addRow(new QLabel(
            QStringLiteral("(Заполняется в случае возврата с невыясненных поступлений:)"), p4));
        f->addRow(chkNOM_Enable);
        f->addRow(QStringLiteral("Номер документа:"), txtNOM_DOC);
        f->addRow(QStringLiteral("Дата документа:"), m_DATE_DOC);
        f->addRow(QStringLiteral("Сумма:"), txtSUM_M);
        f->addRow(QStringLiteral("ИНН плательщика:"), txtINN);
        f->addRow(QStringLiteral("КПП плательщика:"), txtKPP);
    }
    pages->addTab(p4, QStringLiteral("Возврат"));

    // Page 5 "Получатель".
    auto* p5 = new QWidget(pages);
    m_POL = picker(p5, "m_POL", form_zv_docum::kRecipientType);
    txtINN_POL = codeBox(p5, "txtINN_POL", 12);
    txtKPP_POL = codeBox(p5, "txtKPP_POL", 9);
    m_LS_POL = account(p5, "m_LS_POL");
    m_BS_POL = account(p5, "m_BS_POL");
    txtNAME_BIC = lineBox(p5, "txtNAME_BIC", 160);
    txtBIC_BANK = codeBox(p5, "txtBIC_BANK", 9);
    txtBS_KS_BANK = codeBox(p5, "txtBS_KS_BANK", 20);
    txtKBK_RCP = codeBox(p5, "txtKBK_RCP", 20);
    txtOKATO_POL = codeBox(p5, "txtOKATO_POL", 11);
    {
        auto* f = new QFormLayout(p5);
        f->addRow(QStringLiteral("Получатель:"), m_POL);
        auto* codes = new QHBoxLayout;
        codes->addWidget(txtINN_POL);
        codes->addWidget(new QLabel(QStringLiteral("КПП:"), p5));
        codes->addWidget(txtKPP_POL);
        codes->addStretch(1);
        f->addRow(QStringLiteral("ИНН:"), codes);
        f->addRow(QStringLiteral("Лицевой счёт:"), m_LS_POL);
        f->addRow(QStringLiteral("Банковский счёт:"), m_BS_POL);
        f->addRow(QStringLiteral("Наименование банка:"), txtNAME_BIC);
        f->addRow(QStringLiteral("БИК банка:"), txtBIC_BANK);
        f->addRow(QStringLiteral("Корреспондентский счёт банка:"), txtBS_KS_BANK);
        f->addRow(QStringLiteral("КБК получателя:"), txtKBK_RCP);
        f->addRow(QStringLiteral("ОКАТО:"), txtOKATO_POL);
    }
    pages->addTab(p5, QStringLiteral("Получатель"));

    cmdSave = formButton(this, "cmdSave", "Записать");
    cmdPrint = formButton(this, "cmdPrint", "Печать");
    cmdCancel = formButton(this, "cmdCancel", "Отмена");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    // Needs every control above to exist. It also comes before yellowWhileUnchosen and
    // followCheck, whose first pass then works on the stored values.
    showBoxes();
    // Colour is only a hint: takeBoxes reads an empty box like any other and refuses nothing for
    // it. Boxes outside this list, such as txtOKATO, txtADD_KLASS and the payer's txtINN and
    // txtKPP, are not marked.
    for (QLineEdit* b : {txtNOM_ZV, txtINN_UBP, txtKPP_UBP, txtGLAVA_GRS, txtNAZN_PL, txtVID_DO,
                         txtNOM_DO, txtNOM_DOC, txtINN_POL, txtKPP_POL}) {
        yellowWhileEmpty(b);
    }
    yellowWhileZero(txtSUM_R);
    yellowWhileZero(txtSUM_M);
    yellowWhileUnchosen(cmbSEQ);
    yellowWhileUnchosen(cmbVID_PL);
    followCheck(p3, chkDO_Enable);
    followCheck(p4, chkNOM_Enable);

    // The pickers' reactions come after the stored values are shown, so that a request keeps
    // what it was saved with until its counterparty is chosen again.
    m_UBP->state.m_name_org_interactive_change = [this](std::int64_t key, std::int64_t) {
        form_.participantChosen(key);
        showParticipant();
        return true;
    };
    // The boxes are read first so that the form works from what is on the screen and not from what
    // was last shown. After that showRecipient rewrites the recipient's boxes except txtKBK_RCP,
    // which keeps its text when another recipient is chosen.
    m_POL->state.m_name_org_interactive_change = [this](std::int64_t key, std::int64_t) {
        takeBoxes();
        form_.recipientChosen(key);
        showRecipient();
        return true;
    };

    connect(cmdSave, &QPushButton::clicked, this, &RefundDialog::save);
    connect(cmdPrint, &QPushButton::clicked, this, &RefundDialog::print);
    connect(cmdCancel, &QPushButton::clicked, this, &RefundDialog::reject);
    pressOn(this, QKeySequence(Qt::CTRL | Qt::Key_S), cmdSave);
    pressOn(this, QKeySequence(Qt::CTRL | Qt::Key_P), cmdPrint);
    controls::takeProgramKeys(*this);
    pages->setCurrentIndex(0);
    txtNOM_ZV->setFocus();
    // Comes last because the size hint depends on all the pages and buttons. The larger value wins
    // in each direction: a hint of 700 by 520 gives a window of 760 by 520.
    setFixedSize(sizeHint().expandedTo(QSize(760, 480)));
}

RefundDialog::~RefundDialog() = default;

// Shared by showBoxes and the reaction of m_UBP, so both put the same fields on the screen.
void RefundDialog::showParticipant() {
    const RefundRequest& r = form_.shown;
    m_LS_UBP->set_value(r.LS_UBP);
    txtINN_UBP->setText(r.INN_UBP);
    txtKPP_UBP->setText(r.KPP_UBP);
}

void RefundDialog::showRecipient() {
    const RefundRequest& r = form_.shown;
    txtINN_POL->setText(r.INN_POL);
    txtKPP_POL->setText(r.KPP_POL);
    txtOKATO_POL->setText(r.OKATO_POL);
    m_LS_POL->set_value(r.LS_POL);
    m_BS_POL->set_value(r.BS_POL);
    txtNAME_BIC->setText(r.NAME_BIC);
    txtBIC_BANK->setText(r.BIC_BANK);
    txtBS_KS_BANK->setText(r.BS_KS_BANK);
}

// The counterpart of takeBoxes: a field added to one has to be added to the other, or it is either
// never shown or never read back. It runs once, from the constructor; when the window is opened
// again after a print, the boxes still hold what they held.
void RefundDialog::showBoxes() {
    const RefundRequest& r = form_.shown;
    txtNOM_ZV->setText(r.NOM_ZV);
    m_DATE_ZV->Init(shell::XValue(r.DATE_ZV));
    m_DATE_POD->Init(shell::XValue(r.DATE_POD));
    m_UBP->m_set_org(qlonglong(r.ID_UBP));
    showParticipant();
    m_GRS->m_set_org(qlonglong(r.ID_GRS));
    txtGLAVA_GRS->setText(r.GLAVA_GRS);
    m_FO->m_set_org(qlonglong(r.ID_FO));
    m_TOFK->m_set_org(qlonglong(r.ID_TOFK));
    m_KBK->m_set_tip_kbk(r.TYPE_KBK);
    m_KBK->m_set_kbk({shell::XValue(r.KBK)});
    txtADD_KLASS->setText(r.ADD_KLASS);
    // Stored values count from one and list positions from zero: 3 selects index 2, and 0, meaning
    // nothing chosen, gives -1, which clears the selection. takeBoxes adds the one back, so both
    // survive a round trip.
    cmbVID_S->setCurrentIndex(r.VID_S - 1);
    txtOKATO->setText(r.OKATO);
    // The amount is passed as whole units with two decimal places, so 12345 units stand for 123.45
    // and no floating-point value comes in between.
    txtSUM_V->setValue(controls::ScaledNumber{r.SUM_V.units(), 2});
    txtSUM_R->setValue(controls::ScaledNumber{r.SUM_R.units(), 2});
    txtKOD_V->setText(r.KOD_V);
    cmbSEQ->setCurrentIndex(r.SEQ - 1);
    cmbVID_PL->setCurrentIndex(r.VID_PL - 1);
    txtNAZN_PL->setText(r.NAZN_PL);
    chkDO_Enable->setChecked(r.DO_Enable);
    txtVID_DO->setText(r.VID_DO);
    txtNOM_DO->setText(r.NOM_DO);
    m_DATE_DO->Init(shell::XValue(r.DATE_DO));
    chkNOM_Enable->setChecked(r.NOM_Enable);
    txtNOM_DOC->setText(r.NOM_DOC);
    m_DATE_DOC->Init(shell::XValue(r.DATE_DOC));
    txtSUM_M->setValue(controls::ScaledNumber{r.SUM_M.units(), 2});
    txtINN->setText(r.INN);
    txtKPP->setText(r.KPP);
    // The stored recipient is set first and showRecipient fills its details from the request
    // afterwards. The reaction of m_POL is not attached yet, so recipientChosen does not replace
    // them here.
    m_POL->m_set_org(qlonglong(r.ID_POL));
    showRecipient();
    txtKBK_RCP->setText(r.KBK_RCP);
}

bool RefundDialog::takeBoxes() {
    // A keyboard shortcut saves without moving the focus, so an amount still being typed has to be
    // taken here. The check comes before the first assignment: when it fails, form_.shown is left
    // as it was.
    for (controls::base_sum* s : {txtSUM_V, txtSUM_R, txtSUM_M}) {
        if (s->hasFocus() && !s->take()) {
            return false;
        }
    }
    // Each date panel is brought up to date before m_getdata reads it below, for the same reason.
    for (panels::m_date_panel* d : {m_DATE_ZV, m_DATE_POD, m_DATE_DO, m_DATE_DOC}) {
        d->state().m_updatedate();
    }
    // A reference, so each assignment below goes straight into the form's request.
    RefundRequest& r = form_.shown;
    r.NOM_ZV = txtNOM_ZV->text();
    r.DATE_ZV = m_DATE_ZV->m_getdata();
    r.DATE_POD = m_DATE_POD->m_getdata();
    r.ID_UBP = chosenRequisites(m_UBP);
    r.LS_UBP = m_LS_UBP->get_value();
    r.INN_UBP = txtINN_UBP->text();
    r.KPP_UBP = txtKPP_UBP->text();
    r.ID_GRS = chosenRequisites(m_GRS);
    r.GLAVA_GRS = txtGLAVA_GRS->text();
    r.ID_FO = chosenRequisites(m_FO);
    r.ID_TOFK = chosenRequisites(m_TOFK);
    r.TYPE_KBK = m_KBK->m_get_tip_kbk(QStringLiteral("C")).text();
    r.KBK = m_KBK->m_get_kbk();
    r.ADD_KLASS = txtADD_KLASS->text();
    // With nothing chosen the index is -1 and the request gets 0, the value showBoxes turns back
    // into an empty choice.
    r.VID_S = cmbVID_S->currentIndex() + 1;
    r.OKATO = txtOKATO->text();
    r.SUM_V = txtSUM_V->money();
    r.SUM_R = txtSUM_R->money();
    r.KOD_V = txtKOD_V->text();
    r.SEQ = cmbSEQ->currentIndex() + 1;
    r.VID_PL = cmbVID_PL->currentIndex() + 1;
    r.NAZN_PL = txtNAZN_PL->text();
    // The fields of an unticked section are still read and kept, so ticking it again brings them
    // back. The flag alone tells whether the section counts.
    r.DO_Enable = chkDO_Enable->isChecked();
    r.VID_DO = txtVID_DO->text();
    r.NOM_DO = txtNOM_DO->text();
    r.DATE_DO = m_DATE_DO->m_getdata();
    r.NOM_Enable = chkNOM_Enable->isChecked();
    r.NOM_DOC = txtNOM_DOC->text();
    r.DATE_DOC = m_DATE_DOC->m_getdata();
    r.SUM_M = txtSUM_M->money();
    r.INN = txtINN->text();
    r.KPP = txtKPP->text();
    r.ID_POL = chosenRequisites(m_POL);
    // The recipient's details come from the boxes, not from the directory entry behind ID_POL, so
    // corrections made by hand are what gets saved.
    r.INN_POL = txtINN_POL->text();
    r.KPP_POL = txtKPP_POL->text();
    r.OKATO_POL = txtOKATO_POL->text();
    r.LS_POL = m_LS_POL->get_value();
    r.BS_POL = m_BS_POL->get_value();
    r.NAME_BIC = txtNAME_BIC->text();
    r.BIC_BANK = txtBIC_BANK->text();
    r.BS_KS_BANK = txtBS_KS_BANK->text();
    r.KBK_RCP = txtKBK_RCP->text();
    return true;
}

void RefundDialog::save() {
    // A failed write has been reported; the window stays so that nothing typed is lost.
    if (takeBoxes() && form_.cmdSave() && form_.closing()) {
        accept();
    }
}

void RefundDialog::print() {
    // The request is saved first because the print is given only its key, see savedKey. If reading
    // or saving fails, the window stays open and nothing is printed.
    if (!takeBoxes() || !form_.cmdSave(true)) {
        return;
    }
    // Ends the window with a result of its own, distinct from QDialog's Rejected (0) and Accepted
    // (1), which runRefundDialog recognises.
    done(kPrint);
}

int runRefundDialog(RefundDialog& dialog, const ExecDialog& execDialog,
                    const std::function<bool(std::int64_t)>& print) {
    // The same dialog object is run each time, so its boxes keep their contents between rounds.
    // For example, the window ends with 2, the choice of the form is cancelled, the window opens
    // again and is left by cancelling: the result is 0. If the print is done, the loop stops and
    // the result stays 2. With an empty `print` the window simply opens again.
    int result = execDialog(dialog);
    while (result == RefundDialog::kPrint) {
        if (print && print(dialog.savedKey())) {
            break;
        }
        result = execDialog(dialog);
    }
    return result;
}

// Besides the cancel button, the Esc key and closing the window by its frame also come here, since
// QDialog routes both through reject. The form is told of the cancel only if it is not closing
// already.
void RefundDialog::reject() {
    if (!form_.closing()) {
        form_.cmdCancel();
    }
    QDialog::reject();
}

namespace {

// The print's list of forms, shown under `parent` for as long as the print runs.
bool printRefund(shell::Session& session, std::int64_t key, QWidget* parent) {
    shell::ListChoice& lists = session.oorg;
    // The chooser belongs to the session, which other windows share, so the current one is kept
    // and put back once the print has ended.
    const shell::ListChoice::ListChooser before = lists.listChooser();
    // `parent` is captured as a plain pointer and has to live until the chooser is restored.
    lists.setListChooser([parent](const QList<QStringList>& rows, const QString& current) {
        return chooseFromList(rows, current, parent);
    });
    RefundPrint print(session);
    // False here makes runRefundDialog show the window again.
    const bool done = print.m_print(qlonglong(key));
    lists.setListChooser(before);
    return done;
}

}  // namespace

int openRefundRequest(shell::Session& session, const QVariantList& args, QWidget* parent,
                      const ExecDialog& execDialog) {
    // A key that is no number opens a new request; the flags count only as logicals.
    const shell::XValue key = formArgument(args, 0);
    const auto flag = [&args](int i) {
        const shell::XValue v = formArgument(args, i);
        return v.isLogical() && v.logical();
    };
    // With the print flag set no form or window is created, and the copy flag is not looked at. A
    // key that is no number is passed on as -1, and session.pub.G_Return is returned as it stands
    // after the print.
    if (flag(2)) {
        printRefund(session, key.isNumber() ? std::int64_t(key.number()) : -1, parent);
        return session.pub.G_Return;
    }
    // Declared before the dialog, which keeps a reference to it: locals are destroyed in reverse
    // order, so the form outlives the window.
    form_zv_docum form(session);
    // Has to precede the dialog, whose constructor reads form.shown.
    form.open(key, flag(1));
    RefundDialog dialog(form, session, parent, execDialog);
    // The print's lists go under the caller's window, because the dialog itself is closed while
    // the print runs. The result of the loop is not needed: the outcome is taken from the form.
    runRefundDialog(dialog, execDialog,
                    [&session, parent](std::int64_t k) { return printRefund(session, k, parent); });
    session.pub.G_Return = form.G_Return;
    return form.G_Return;
}

}  // namespace vorn::treasury
