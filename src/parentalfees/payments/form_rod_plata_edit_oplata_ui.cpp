#include "parentalfees/payments/form_rod_plata_edit_oplata_ui.h"

#include "parentalfees/attendance/month_list_ui.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "shell/services/session.h"
#include "ui/panels/m_slovar_panel_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

using panels::DictionaryPanelState;

EditOplataDialog::~EditOplataDialog() {
    // The boxes close their cursors while the database is still there.
    delete m_Grup;
    delete m_Deti;
}

EditOplataDialog::EditOplataDialog(form_rod_plata_edit_oplata& form, shell::Session& session,
                                   QWidget* parent)
    : QDialog(parent), form_(form) {
    setWindowTitle(form.caption());
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    top->addLayout(f);
    auto* dateRow = new QHBoxLayout;
    m_Day = new QLineEdit(QString::number(form.m_Day), this);
    numberField(m_Day, 0);
    m_Day->setMaximumWidth(60);
    m_Month = new QLabel(form.monthText(), this);
    dateRow->addWidget(m_Day);
    dateRow->addWidget(m_Month, 1);
    f->addRow(QStringLiteral("Дата:"), dateRow);
    m_Summa = new QLineEdit(form.m_Summa.toString(), this);
    numberField(m_Summa, 2, true);
    m_Summa->setToolTip(QStringLiteral("сумма начисляемая за одну выплату"));
    f->addRow(QStringLiteral("Сумма:"), m_Summa);
    m_Grup = chooserBox(
        session,
        [this](const panels::DictionaryNames&) {
            return panels::BoundSql{form_rod_plata_edit_oplata::groupList(), form_.groupArgs()};
        },
        QStringLiteral("RP_Grup_oplata"), {}, this);
    f->addRow(QStringLiteral("Группа:"), m_Grup);
    m_Deti = chooserBox(
        session,
        [this](const panels::DictionaryNames&) {
            return panels::BoundSql{form_rod_plata_edit_oplata::childList(), form_.childArgs()};
        },
        QStringLiteral("RP_Deti_oplata"), {DictionaryPanelState::Edit}, this);
    f->addRow(QStringLiteral("ФИО реб.:"), m_Deti);
    for (auto* box : {m_Grup, m_Deti}) {
        box->setMinimumWidth(300);
    }
    m_Vozvrat = new QCheckBox(form_rod_plata_edit_oplata::kVozvrat, this);
    m_Vozvrat->setChecked(form.m_Vozvrat);
    top->addWidget(m_Vozvrat);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_Create = new QPushButton(QStringLiteral("Создать"), this);
    m_Create->setDefault(true);
    m_Cancel = new QPushButton(QStringLiteral("Отменить"), this);
    buttons->addWidget(m_Create);
    buttons->addWidget(m_Cancel);
    for (auto [w, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{m_Day, "m_Day"},
                                                                 {m_Month, "m_Month"},
                                                                 {m_Summa, "m_Summa"},
                                                                 {m_Grup, "m_Grup"},
                                                                 {m_Deti, "m_Deti"},
                                                                 {m_Vozvrat, "m_Vozvrat"},
                                                                 {m_Create, "m_Create"},
                                                                 {m_Cancel, "m_Cancel"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }
    DictionaryPanelState& deti = m_Deti->state();
    deti.m_cFormEdit = [this](const panels::DictionaryEdit&) -> std::optional<int> {
        return form_.pickChild();
    };
    m_Grup->Init(keyOf(form.m_Grup));
    m_Deti->Init(keyOf(form.m_Deti));
    if (form.groupLocked()) {
        m_Grup->state().m_setenabled(false);
    }
    if (form.childLocked()) {
        deti.m_setenabled(false);
    }
    m_Grup->state().onChange = [this] {
        form_.m_Grup = chosenKey(m_Grup);
        m_Deti->state().m_update(keyOf(form_.m_Deti));
        colour();
    };
    deti.onChange = [this] {
        form_.m_Deti = chosenKey(m_Deti);
        colour();
    };
    colour();
    connect(m_Day, &QLineEdit::editingFinished, this, &EditOplataDialog::leaveDay);
    connect(m_Summa, &QLineEdit::textEdited, this,
            [this] { paintLacking(m_Summa, !amountIn(*m_Summa)); });
    connect(m_Create, &QPushButton::clicked, this, [this, &ui = session.ui()] {
        leaveDay();
        const auto summa = typedAmount(*m_Summa, ui);
        paintLacking(m_Summa, !summa);
        if (!summa) {
            m_Summa->setFocus();
            return;
        }
        form_.m_Summa = *summa;
        form_.m_Vozvrat = m_Vozvrat->isChecked();
        if (form_.save()) {
            accept();
        }
    });
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void EditOplataDialog::leaveDay() {
    bool ok = false;
    const int day = m_Day->text().toInt(&ok);
    form_.m_Day = ok ? day : 0;
    form_.leaveDay();
    m_Day->setText(QString::number(form_.m_Day));
}

// An empty choice is highlighted.
void EditOplataDialog::colour() {
    paintLacking(m_Grup->m_ComboBox, !form_.m_Grup);
    paintLacking(m_Deti->m_ComboBox, !form_.m_Deti);
}

}  // namespace vorn::parentalfees
