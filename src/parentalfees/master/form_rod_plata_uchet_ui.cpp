#include "parentalfees/master/form_rod_plata_uchet_ui.h"

#include "parentalfees/master/fee_editor.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "shell/services/session.h"
#include "shell/services/xvalue.h"
#include "ui/controls/base_text_ui.h"
#include "ui/panels/m_slovar_panel_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

namespace {

using panels::DictionaryPanelState;
using shell::XValue;

}  // namespace

UchetDialog::~UchetDialog() {
    // The boxes close their cursors while the database is still there.
    delete m_Grup;
    delete m_Lgot;
    delete m_Lgot2;
}

UchetDialog::UchetDialog(form_rod_plata_uchet& form, shell::Session& session, QWidget* parent)
    : QDialog(parent), form_(form) {
    const shell::cls_Date& odate = session.odate;
    setWindowTitle(form_rod_plata_uchet::kCaption);
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    top->addLayout(f);
    m_NameFNO = new QLineEdit(this);
    m_NameFNO->setReadOnly(true);
    f->addRow(QStringLiteral("ФИО ребёнка:"), m_NameFNO);
    auto* m_Uchet = new QGroupBox(QStringLiteral("Постановка на учёт:"), this);
    auto* u = new QFormLayout(m_Uchet);
    m_DateSt1 = new panels::paneldate(odate, m_Uchet);
    panels::tellCorrections(*m_DateSt1, session.ui());
    m_DateSt1->Init(XValue(form.m_DateSt1));
    u->addRow(QStringLiteral("Дата постановки на учёт:"), m_DateSt1);
    m_LabFn = new QCheckBox(QStringLiteral("снятия:"), m_Uchet);
    m_DateFn1 = new panels::paneldate(odate, m_Uchet);
    panels::tellCorrections(*m_DateFn1, session.ui());
    m_DateFn1->Init(XValue(form.m_DateFn1));
    u->addRow(m_LabFn, m_DateFn1);
    // The group's list holds the group asked for and the one chosen before even when hidden.
    const bool locked = form.grupLocked();
    m_Grup = chooserBox(
        session,
        [this](const panels::DictionaryNames& n) {
            return panels::BoundSql{form_rod_plata_uchet::groupList(),
                                    form_.groupArgs(std::int64_t(n._nID), std::int64_t(n.nIDLast))};
        },
        QStringLiteral("RP_Grup_uchet"),
        locked ? std::initializer_list<DictionaryPanelState::Button>{}
               : std::initializer_list<DictionaryPanelState::Button>{DictionaryPanelState::New,
                                                                     DictionaryPanelState::Edit},
        m_Uchet);
    u->addRow(QStringLiteral("Группа:"), m_Grup);
    const auto coefficients = [](const panels::DictionaryNames&) {
        return panels::BoundSql{form_rod_plata_uchet::coefficientList(), {}};
    };
    m_Lgot = chooserBox(session, coefficients, QStringLiteral("RP_Lgot_uchet"),
                        {DictionaryPanelState::New, DictionaryPanelState::Edit}, m_Uchet);
    u->addRow(QStringLiteral("Категория льгот:"), m_Lgot);
    m_Lgot2 = chooserBox(session, coefficients, QStringLiteral("RP_Lgot2_uchet"),
                         {DictionaryPanelState::Clear}, m_Uchet);
    u->addRow(QStringLiteral("Льгота соц. защиты:"), m_Lgot2);
    for (auto* box : {m_Grup, m_Lgot, m_Lgot2}) {
        box->setMinimumWidth(260);
    }
    m_Sum = numberBox(m_Uchet, 2, -999999999.0);
    u->addRow(QStringLiteral("Нач. баланс:"), m_Sum);
    top->addWidget(m_Uchet);
    auto* f2 = new QFormLayout;
    top->addLayout(f2);
    m_Prim = new QLineEdit(this);
    m_Prim->setMaxLength(254);
    controls::refuseLongPastes(*m_Prim);
    f2->addRow(QStringLiteral("Примечание:"), m_Prim);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_BAdd = new QPushButton(FeeEditor::kSave, this);
    Command7 = new QPushButton(FeeEditor::kCancel, this);
    buttons->addWidget(m_BAdd);
    buttons->addWidget(Command7);
    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {m_NameFNO, "m_NameFNO"}, {m_DateSt1, "m_DateSt1"}, {m_LabFn, "m_LabFn"},
             {m_DateFn1, "m_DateFn1"}, {m_Grup, "m_Grup"}, {m_Lgot, "m_Lgot"},
             {m_Lgot2, "m_Lgot2"}, {m_Sum, "m_Sum"}, {m_Prim, "m_Prim"}, {m_BAdd, "m_BAdd"},
             {Command7, "Command7"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }
    // The boxes' forms go through the form; a key answered above 0 is then chosen by the box,
    // and every change of a box is the form's.
    DictionaryPanelState& grup = m_Grup->state();
    grup.m_cFormAdd = [this](const panels::DictionaryAdd&) -> std::optional<int> {
        take();
        return form_.newGroup();
    };
    grup.m_cFormEdit = [this](const panels::DictionaryEdit&) -> std::optional<int> {
        take();
        return form_.pickGroup();
    };
    DictionaryPanelState& lgot = m_Lgot->state();
    lgot.m_cFormAdd = [this](const panels::DictionaryAdd&) -> std::optional<int> {
        take();
        return form_.newCoefficient();
    };
    lgot.m_cFormEdit = [this](const panels::DictionaryEdit&) -> std::optional<int> {
        take();
        return form_.pickCoefficient();
    };
    m_Grup->Init(keyOf(form.m_Grup));
    m_Lgot->Init(keyOf(form.m_Lgot));
    m_Lgot2->Init(keyOf(form.m_Lgot2));
    if (locked) {
        grup.m_setenabled(false);
    }
    grup.onChange = [this] {
        form_.m_Grup = chosenKey(m_Grup);
        colour();
    };
    lgot.onChange = [this] {
        form_.m_Lgot = chosenKey(m_Lgot);
        colour();
    };
    m_Lgot2->state().onChange = [this] {
        form_.m_Lgot2 = chosenKey(m_Lgot2);
        colour();
    };
    showForm();
    connect(m_LabFn, &QCheckBox::toggled, m_DateFn1, &QWidget::setEnabled);
    connect(m_BAdd, &QPushButton::clicked, this, [this] {
        take();
        if (form_.save()) {
            accept();
        } else if (form_.focus() == form_rod_plata_uchet::Field::Grup) {
            m_Grup->m_ComboBox->setFocus();
        } else {
            m_Lgot->m_ComboBox->setFocus();
        }
    });
    connect(Command7, &QPushButton::clicked, this, &QDialog::reject);
}

void UchetDialog::showForm() {
    m_NameFNO->setText(form_.m_NameFNO);
    m_DateSt1->m_setdata(XValue(form_.m_DateSt1));
    m_LabFn->setChecked(form_.m_LabFn);
    m_DateFn1->setEnabled(form_.m_LabFn);
    m_DateFn1->m_setdata(XValue(form_.m_DateFn1));
    colour();
    m_Sum->setValue(form_.m_Sum.toStored());
    m_Prim->setText(form_.m_Prim);
}

void UchetDialog::take() {
    form_.m_DateSt1 = m_DateSt1->m_getdata();
    form_.m_LabFn = m_LabFn->isChecked();
    form_.m_DateFn1 = m_DateFn1->m_getdata();
    form_.m_Grup = chosenKey(m_Grup);
    form_.m_Lgot = chosenKey(m_Lgot);
    form_.m_Lgot2 = chosenKey(m_Lgot2);
    form_.m_Sum = Money::fromDouble(m_Sum->value());
    form_.m_Prim = m_Prim->text();
}

// An empty choice is highlighted.
void UchetDialog::colour() {
    paintLacking(m_Grup->m_ComboBox, !form_.m_Grup);
    paintLacking(m_Lgot->m_ComboBox, !form_.m_Lgot);
    paintLacking(m_Lgot2->m_ComboBox, !form_.m_Lgot2);
}

UchetCloseDialog::~UchetCloseDialog() {
    delete m_Grup;  // its cursor closed while the database is still there
}

UchetCloseDialog::UchetCloseDialog(form_rod_plata_uchet_1& form, shell::Session& session,
                                   QWidget* parent)
    : QDialog(parent), form_(form) {
    const shell::cls_Date& odate = session.odate;
    setWindowTitle(form_rod_plata_uchet_1::kCaption);
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    top->addLayout(f);
    m_DateFn1 = new panels::paneldate(odate, this);
    panels::tellCorrections(*m_DateFn1, session.ui());
    m_DateFn1->setObjectName(QStringLiteral("m_DateFn1"));
    m_DateFn1->Init(XValue(form.m_DateFn1));
    m_DateFn1->m_setdata(XValue(form.m_DateFn1));
    f->addRow(QStringLiteral("Дата снятия с учёта:"), m_DateFn1);
    m_Grup = chooserBox(
        session,
        [this](const panels::DictionaryNames&) {
            return panels::BoundSql{form_rod_plata_uchet_1::stayList(), form_.stayArgs()};
        },
        QStringLiteral("RP_Uchet_close"), {}, this);
    m_Grup->setObjectName(QStringLiteral("m_Grup"));
    m_Grup->setMinimumWidth(300);
    m_Grup->state().m_ColumnCount = 2;
    m_Grup->state().m_ColumnWidths = QStringLiteral("200,100");
    m_Grup->Init(form.chosen() >= 0 ? double(form.stays()[std::size_t(form.chosen())].id) : -1.0);
    f->addRow(QStringLiteral("Группа:"), m_Grup);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_BAdd = new QPushButton(QStringLiteral("ОК"), this);
    Command7 = new QPushButton(FeeEditor::kCancel, this);
    m_BAdd->setObjectName(QStringLiteral("m_BAdd"));
    Command7->setObjectName(QStringLiteral("Command7"));
    buttons->addWidget(m_BAdd);
    buttons->addWidget(Command7);
    // A stay chosen proposes its end date again.
    m_Grup->state().onChange = [this] {
        const auto key = chosenKey(m_Grup);
        int index = -1;
        for (int i = 0; key && i < int(form_.stays().size()); ++i) {
            if (form_.stays()[std::size_t(i)].id == *key) {
                index = i;
            }
        }
        form_.m_DateFn1 = m_DateFn1->m_getdata();
        form_.choose(index);
        m_DateFn1->m_setdata(XValue(form_.m_DateFn1));
    };
    connect(m_BAdd, &QPushButton::clicked, this, [this] {
        form_.m_DateFn1 = m_DateFn1->m_getdata();
        if (form_.ok()) {
            accept();
        } else {
            m_Grup->m_ComboBox->setFocus();
        }
    });
    connect(Command7, &QPushButton::clicked, this, [this] { reject(); });
}

void UchetCloseDialog::reject() {
    form_.cancel();
    QDialog::reject();
}

UchetMenuDialog::UchetMenuDialog(form_rod_plata_uchet_menu& form, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(form_rod_plata_uchet_menu::kCaption);
    auto* top = new QVBoxLayout(this);
    Command1 = new QPushButton(form.command1Caption(), this);
    Command2 = new QPushButton(QStringLiteral("2. Поставить на учёт"), this);
    Command3 = new QPushButton(QStringLiteral("3. Массовый перевод в другую группу"), this);
    Command7 = new QPushButton(FeeEditor::kCancel, this);
    for (auto [b, name] : std::initializer_list<std::pair<QPushButton*, const char*>>{
             {Command1, "Command1"}, {Command2, "Command2"}, {Command3, "Command3"},
             {Command7, "Command7"}}) {
        b->setObjectName(QString::fromLatin1(name));
        top->addWidget(b);
    }
    connect(Command1, &QPushButton::clicked, this, [this, &form] { form.command1(); accept(); });
    connect(Command2, &QPushButton::clicked, this, [this, &form] { form.command2(); accept(); });
    connect(Command3, &QPushButton::clicked, this, [this, &form] { form.command3(); accept(); });
    connect(Command7, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace vorn::parentalfees
