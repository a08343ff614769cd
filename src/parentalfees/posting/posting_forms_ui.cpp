#include "parentalfees/posting/posting_forms_ui.h"

#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/text_mask.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vorn::parentalfees {

namespace {

const QColor kWrong(255, 0, 0);

void markBox(QLineEdit* box, bool wrong) {
    QPalette p = box->palette();
    p.setColor(QPalette::Text,
               wrong ? kWrong : box->style()->standardPalette().color(QPalette::Text));
    box->setPalette(p);
}

void setMasked(QLineEdit* box, const QString& mask, int length, const QString& text) {
    const QString qt = mask.isEmpty() ? QString() : controls::qtInputMask(mask);
    if (box->inputMask() != qt) {
        box->setInputMask(qt);
    }
    if (length > 0) {
        box->setMaxLength(length);
    }
    box->setText(text);
}

}  // namespace

// --- the account panel ------------------------------------------------------------------------

AccountPanelWidget::AccountPanelWidget(AccountPanel& panel, QWidget* parent)
    : QWidget(parent), panel_(panel) {
    setObjectName(QStringLiteral("m_PanelKod"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    const auto box = [this](const char* name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(width);
        e->installEventFilter(this);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        controls::refuseLongPastes(*e);
        return e;
    };
    txtD = box("txtD", 90);
    txtK = box("txtK", 90);
    txtAndopD = box("txtAndopD", 24);
    txtAndopK = box("txtAndopK", 24);
    txtKodandopD = box("txtKodandopD", 220);
    txtKodandopK = box("txtKodandopK", 220);
    for (QLineEdit* e : {txtD, txtK}) {
        e->setInputMask(controls::qtInputMask(AccountPanel::kAccountMask));
    }
    for (QLineEdit* e : {txtAndopD, txtAndopK}) {
        e->setMaxLength(1);
        e->setFocusPolicy(Qt::ClickFocus);  // not in the tab order
    }
    lblD = new QLabel(this);
    lblD->setObjectName(QStringLiteral("lblD"));
    lblK = new QLabel(this);
    lblK->setObjectName(QStringLiteral("lblK"));
    g->addWidget(new QLabel(QStringLiteral("Д:"), this), 0, 0);
    g->addWidget(txtD, 0, 1);
    g->addWidget(lblD, 0, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("К:"), this), 1, 0);
    g->addWidget(txtK, 1, 1);
    g->addWidget(lblK, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Дебет источника: "), this), 2, 0, 1, 2);
    g->addWidget(txtAndopD, 2, 2);
    g->addWidget(txtKodandopD, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Кредит источника: "), this), 3, 0, 1, 2);
    g->addWidget(txtAndopK, 3, 2);
    g->addWidget(txtKodandopK, 3, 3);
    g->setColumnStretch(3, 1);
    const auto onLeave = [this](QLineEdit* e, AccountPanel::Side side, Box kind) {
        connect(e, &QLineEdit::editingFinished, this, [this, side, kind] {
            if (!syncing_) {
                left(side, kind);
            }
        });
    };
    onLeave(txtD, AccountPanel::Debit, Box::Account);
    onLeave(txtK, AccountPanel::Credit, Box::Account);
    onLeave(txtAndopD, AccountPanel::Debit, Box::Type);
    onLeave(txtAndopK, AccountPanel::Credit, Box::Type);
    onLeave(txtKodandopD, AccountPanel::Debit, Box::Code);
    onLeave(txtKodandopK, AccountPanel::Credit, Box::Code);
    sync();
}

void AccountPanelWidget::pull() {
    panel_.side[AccountPanel::Debit].account = txtD->text();
    panel_.side[AccountPanel::Credit].account = txtK->text();
    panel_.side[AccountPanel::Debit].type = txtAndopD->text();
    panel_.side[AccountPanel::Credit].type = txtAndopK->text();
    panel_.side[AccountPanel::Debit].code = txtKodandopD->text();
    panel_.side[AccountPanel::Credit].code = txtKodandopK->text();
}

void AccountPanelWidget::sync() {
    syncing_ = true;
    const auto& d = panel_.side[AccountPanel::Debit];
    const auto& k = panel_.side[AccountPanel::Credit];
    txtD->setText(d.account);
    txtK->setText(k.account);
    lblD->setText(d.accountLabel);
    lblK->setText(k.accountLabel);
    txtAndopD->setText(d.type);
    txtAndopK->setText(k.type);
    setMasked(txtKodandopD, d.codeMask, d.codeLength, d.code);
    setMasked(txtKodandopK, k.codeMask, k.codeLength, k.code);
    txtKodandopD->setEnabled(d.codeEnabled);
    txtKodandopK->setEnabled(k.codeEnabled);
    markBox(txtD, d.accountWrong);
    markBox(txtK, k.accountWrong);
    markBox(txtAndopD, d.typeWrong);
    markBox(txtAndopK, k.typeWrong);
    markBox(txtKodandopD, d.codeWrong);
    markBox(txtKodandopK, k.codeWrong);
    for (QLabel* l : {lblD, lblK}) {
        l->setStyleSheet(l == lblD ? (d.accountWrong ? "color: red" : "")
                                   : (k.accountWrong ? "color: red" : ""));
    }
    syncing_ = false;
}

void AccountPanelWidget::left(AccountPanel::Side side, Box box) {
    pull();
    switch (box) {
        case Box::Account:
            panel_.accountLeft(side, true);
            break;
        case Box::Type:
            panel_.typeLeft(side, true);
            break;
        case Box::Code:
            panel_.codeLeft(side, true);
            break;
    }
    sync();
}

std::optional<int> AccountPanelWidget::runList(const AccountPanel::PickList& list) {
    if (pick) {
        return pick(list);
    }
    if (list.rows.empty()) {
        return std::nullopt;
    }
    QString widths;
    for (int i = 0; i < list.headings.size(); ++i) {
        widths += (i ? QStringLiteral(",") : QString()) +
                  (i + 1 == list.headings.size() ? QStringLiteral("400") : QStringLiteral("100"));
    }
    grids::form_select_any_arr picker({}, {}, list.rows, int(list.headings.size()), widths, {});
    picker.setHeadings(list.headings);
    picker.select(list.start);
    grids::SelectAnyArrDialog window(picker, this);
    window.setWindowTitle(list.title);
    window.exec();
    if (!picker.result.m_Flag_SelectAny) {
        return std::nullopt;
    }
    return picker.selected();
}

void AccountPanelWidget::openList(AccountPanel::Side side, Box box, bool full) {
    pull();
    std::optional<AccountPanel::PickList> list;
    if (box == Box::Account) {
        list = panel_.accountList(side, full);
    } else if (box == Box::Code) {
        list = panel_.codeList(side, full);
    } else if (!full) {
        list = panel_.typeList(side);
    }
    if (!list) {
        return;
    }
    const std::optional<int> row = runList(*list);
    if (!row || *row < 0 || *row >= int(list->rows.size())) {
        return;
    }
    const QString value = list->rows[std::size_t(*row)].value(list->valueColumn);
    if (box == Box::Account) {
        panel_.pickAccount(side, value);
    } else if (box == Box::Code) {
        panel_.pickCode(side, value);
    } else {
        panel_.pickType(side, value);
    }
    sync();
}

bool AccountPanelWidget::eventFilter(QObject* watched, QEvent* event) {
    const auto sideOf = [this](QObject* w) {
        return w == txtD || w == txtAndopD || w == txtKodandopD ? AccountPanel::Debit
                                                                : AccountPanel::Credit;
    };
    const auto boxOf = [this](QObject* w) {
        return w == txtD || w == txtK             ? Box::Account
               : w == txtAndopD || w == txtAndopK ? Box::Type
                                                  : Box::Code;
    };
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Box box = boxOf(watched);
        if (key->key() == Qt::Key_F1 || key->key() == Qt::Key_F2) {
            openList(sideOf(watched), box, key->key() == Qt::Key_F2);
            return true;
        }
        if (key->key() == Qt::Key_Escape && box == Box::Account && cancel) {
            cancel();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        openList(sideOf(watched), boxOf(watched), false);
        return true;
    } else if (event->type() == QEvent::FocusOut && !syncing_) {
        // The focus going out of the panel: all six again, silently.
        QWidget* next = QApplication::focusWidget();
        if (!next || !isAncestorOf(next)) {
            pull();
            panel_.panelLeft();
            sync();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- the windows --------------------------------------------------------------------------------

PostingDialog::PostingDialog(PostingForm& form, shell::Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      base_(form),
      lookup_(session, this),
      records_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setWindowTitle(PostingForm::kCaption);
    setModal(true);
    setMinimumWidth(620);  // the names of the accounts and the budget kind beside their boxes
    auto* v = new QVBoxLayout(this);
    top_ = new QWidget(this);
    auto* f = new QFormLayout(top_);
    f->setContentsMargins(0, 0, 0, 0);
    v->addWidget(top_);
    m_dDate = new panels::paneldate(session.odate, this);
    panels::tellCorrections(*m_dDate, session.ui());
    m_dDate->setObjectName(QStringLiteral("m_dDate"));
    m_dDate->Init(shell::XValue(form.date));
    m_Summa = new QLineEdit(form.amount().toString(QLatin1Char(',')), this);
    m_Summa->setObjectName(QStringLiteral("m_Summa"));
    m_Summa->setReadOnly(true);
    m_Summa->setAlignment(Qt::AlignRight);
    m_Budjet = new QComboBox(this);
    m_Budjet->setObjectName(QStringLiteral("m_Budjet"));
    for (const BudgetKind& b : form.budgets()) {
        m_Budjet->addItem(b.vidb + QStringLiteral("  ") + b.sign + QStringLiteral("  ") + b.im);
    }
    m_Budjet->setCurrentIndex(form.budget);
    m_VidB = new QLabel(form.budgetName(), this);
    m_VidB->setObjectName(QStringLiteral("m_VidB"));
    auto* budget = new QHBoxLayout;
    budget->addWidget(m_Budjet);
    budget->addWidget(m_VidB, 1);
    auto* rows = new QFormLayout;
    rows->addRow(QStringLiteral("Дата документа:"), m_dDate);
    rows->addRow(QStringLiteral("Сумма:"), m_Summa);
    rows->addRow(QStringLiteral("Вид бюджета:"), budget);
    v->addLayout(rows);
    m_PanelKod = new AccountPanelWidget(form.panel, this);
    m_PanelKod->cancel = [this] { reject(); };
    v->addWidget(m_PanelKod);
    auto* means = new QHBoxLayout;
    lblMeans = new QLabel(QStringLiteral("ТипСр.:"), this);
    lblMeans->installEventFilter(this);
    Cls_txt_spr_enum1 = new controls::cls_txt_spr_enum(context_, records_, this);
    Cls_txt_spr_enum1->setObjectName(QStringLiteral("Cls_txt_spr_enum1"));
    Cls_txt_spr_enum1->book.save_field_gr_value = PostingForm::kMeansGroup;
    Cls_txt_spr_enum1->book.save_field_view = QStringLiteral("kod");
    Cls_txt_spr_enum1->setToolTip(PostingForm::kMeansTip);
    Cls_txt_spr_enum1->setFocusPolicy(Qt::NoFocus);
    Cls_txt_spr_enum1->setMinimumWidth(160);
    Cls_txt_spr_enum1->set_value(db::Value(qlonglong(form.means())));
    // Every value set in the picker is stored at once.
    auto shown = Cls_txt_spr_enum1->Cls_txt_spr1->valid;
    Cls_txt_spr_enum1->Cls_txt_spr1->valid = [this, shown](bool chosen) {
        if (shown) {
            shown(chosen);
        }
        if (chosen) {
            base_.setMeans(Cls_txt_spr_enum1->key());
        }
    };
    means->addWidget(lblMeans);
    means->addWidget(Cls_txt_spr_enum1);
    means->addStretch(1);
    m_BAdd = new QPushButton(QStringLiteral("Сохранить"), this);
    m_BAdd->setObjectName(QStringLiteral("m_BAdd"));
    Command7 = new QPushButton(QStringLiteral("Отменить"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    // Enter ends the typing of an account or a code: it neither posts nor cancels.
    for (QPushButton* b : {m_BAdd, Command7}) {
        b->setAutoDefault(false);
        means->addWidget(b);
    }
    v->addLayout(means);
    connect(m_Budjet, &QComboBox::activated, this, [this](int index) {
        base_.budget = index;
        m_VidB->setText(base_.budgetName());
    });
    connect(m_BAdd, &QPushButton::clicked, this, [this] {
        pullCommon();
        if (save()) {
            accept();
        } else {
            focusAfter();
        }
    });
    connect(Command7, &QPushButton::clicked, this, &QDialog::reject);
}

bool PostingDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblMeans && event->type() == QEvent::MouseButtonDblClick) {
        Cls_txt_spr_enum1->set_value(db::Value(qlonglong(0)));
        base_.setMeans(0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PostingDialog::pullCommon() {
    base_.date = m_dDate->m_getdata();
    base_.budget = m_Budjet->currentIndex();
    m_PanelKod->pull();
}

void PostingDialog::focusAfter() {
    m_PanelKod->sync();
    switch (base_.focus) {
        case PostingForm::Focus::Budget:
            m_Budjet->setFocus();
            break;
        case PostingForm::Focus::Date:
            m_dDate->setFocus();
            break;
        default:
            break;
    }
}

NachislDocDialog::NachislDocDialog(form_rod_plata_nachisl_doc& form, shell::Session& session,
                                   QWidget* parent)
    : PostingDialog(form, session, parent), form_(form) {
    setObjectName(form_rod_plata_nachisl_doc::kFormName);
    top_->hide();
}

bool NachislDocDialog::save() {
    return form_.cmdSave();
}

ViplataDocDialog::ViplataDocDialog(form_rod_plata_viplata_doc& form, shell::Session& session,
                                   QWidget* parent)
    : PostingDialog(form, session, parent), form_(form) {
    setObjectName(form_rod_plata_viplata_doc::kFormName);
    auto* f = static_cast<QFormLayout*>(top_->layout());
    m_Name = new QLineEdit(form.m_Name, top_);
    m_Name->setObjectName(QStringLiteral("m_Name"));
    m_Name->setReadOnly(true);
    f->addRow(QStringLiteral("ФИО:"), m_Name);
    m_Mesto = new QComboBox(this);
    m_Mesto->setObjectName(QStringLiteral("m_Mesto"));
    for (const auto& p : form_rod_plata_viplata_doc::places()) {
        m_Mesto->addItem(p.name);
    }
    m_Mesto->setCurrentIndex(-1);
    static_cast<QFormLayout*>(layout()->itemAt(1)->layout())
        ->addRow(QStringLiteral("Приход:"), m_Mesto);
    connect(m_Mesto, &QComboBox::activated, this, [this](int index) {
        form_.choosePlace(index);
        m_PanelKod->sync();
    });
}

bool ViplataDocDialog::save() {
    const bool closed = form_.cmdSave();
    if (!closed && form_.focus == PostingForm::Focus::Place) {
        m_Mesto->setFocus();
    }
    return closed;
}

}  // namespace vorn::parentalfees
