#include "parentalfees/master/form_rod_plata_uchet_ui.h"

#include "parentalfees/master/fee_editor.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "shell/services/xvalue.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

namespace {

using shell::XValue;

void fill(QComboBox* box, const std::vector<form_rod_plata_uchet::Choice>& list,
          const std::optional<std::int64_t>& chosen) {
    box->clear();
    box->addItem(QString());
    for (const auto& c : list) {
        box->addItem(c.text, qint64(c.key));
        if (chosen == c.key) {
            box->setCurrentIndex(box->count() - 1);
        }
    }
}

// An empty choice is highlighted.
void paintChoice(QComboBox* box) { paintLacking(box, box->currentIndex() <= 0); }

std::optional<std::int64_t> chosenKey(QComboBox* box) {
    const QVariant v = box->currentData();
    return v.isValid() ? std::optional<std::int64_t>(v.toLongLong()) : std::nullopt;
}

}  // namespace

UchetDialog::UchetDialog(form_rod_plata_uchet& form, const shell::cls_Date& odate, QWidget* parent)
    : QDialog(parent), form_(form) {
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
    m_DateSt1->Init(XValue(form.m_DateSt1));
    u->addRow(QStringLiteral("Дата постановки на учёт:"), m_DateSt1);
    m_LabFn = new QCheckBox(QStringLiteral("снятия:"), m_Uchet);
    m_DateFn1 = new panels::paneldate(odate, m_Uchet);
    m_DateFn1->Init(XValue(form.m_DateFn1));
    u->addRow(m_LabFn, m_DateFn1);
    m_Grup = new QComboBox(m_Uchet);
    m_Button3 = chooserButton(QStringLiteral("+"), "m_Button3", m_Uchet);
    m_Button4 = chooserButton(QStringLiteral("..."), "m_Button4", m_Uchet);
    auto* g = new QHBoxLayout;
    g->addWidget(m_Grup, 1);
    g->addWidget(m_Button3);
    g->addWidget(m_Button4);
    u->addRow(QStringLiteral("Группа:"), g);
    m_Lgot = new QComboBox(m_Uchet);
    m_LgotNew = chooserButton(QStringLiteral("+"), "m_LgotNew", m_Uchet);
    m_LgotEdit = chooserButton(QStringLiteral("..."), "m_LgotEdit", m_Uchet);
    auto* l = new QHBoxLayout;
    l->addWidget(m_Lgot, 1);
    l->addWidget(m_LgotNew);
    l->addWidget(m_LgotEdit);
    u->addRow(QStringLiteral("Категория льгот:"), l);
    m_Lgot2 = new QComboBox(m_Uchet);
    m_Button1 = chooserButton(QStringLiteral("x"), "m_Button1", m_Uchet);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(m_Lgot2, 1);
    l2->addWidget(m_Button1);
    u->addRow(QStringLiteral("Льгота соц. защиты:"), l2);
    m_Sum = numberBox(m_Uchet, 2, -999999999.0);
    u->addRow(QStringLiteral("Нач. баланс:"), m_Sum);
    top->addWidget(m_Uchet);
    auto* f2 = new QFormLayout;
    top->addLayout(f2);
    m_Prim = new QLineEdit(this);
    m_Prim->setMaxLength(254);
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
    m_Grup->setEnabled(!form.grupLocked());
    m_Button3->setVisible(!form.grupLocked());
    m_Button4->setVisible(!form.grupLocked());
    for (QComboBox* box : {m_Grup, m_Lgot, m_Lgot2}) {
        connect(box, &QComboBox::currentIndexChanged, box, [box] { paintChoice(box); });
    }
    showForm();
    connect(m_LabFn, &QCheckBox::toggled, m_DateFn1, &QWidget::setEnabled);
    connect(m_Button3, &QToolButton::clicked, this, [this] { take(); form_.newGroup(); showForm(); });
    connect(m_Button4, &QToolButton::clicked, this, [this] { take(); form_.pickGroup(); showForm(); });
    connect(m_LgotNew, &QToolButton::clicked, this,
            [this] { take(); form_.newCoefficient(); showForm(); });
    connect(m_LgotEdit, &QToolButton::clicked, this,
            [this] { take(); form_.pickCoefficient(); showForm(); });
    connect(m_Button1, &QToolButton::clicked, this, [this] {
        take();
        form_.m_Lgot2.reset();
        showForm();
    });
    connect(m_BAdd, &QPushButton::clicked, this, [this] {
        take();
        if (form_.save()) {
            accept();
        } else if (form_.focus() == form_rod_plata_uchet::Field::Grup) {
            m_Grup->setFocus();
        } else {
            m_Lgot->setFocus();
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
    fill(m_Grup, form_.groups(), form_.m_Grup);
    fill(m_Lgot, form_.coefficients(), form_.m_Lgot);
    fill(m_Lgot2, form_.coefficients(), form_.m_Lgot2);
    for (QComboBox* box : {m_Grup, m_Lgot, m_Lgot2}) {
        paintChoice(box);
    }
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

UchetCloseDialog::UchetCloseDialog(form_rod_plata_uchet_1& form, const shell::cls_Date& odate,
                                   QWidget* parent)
    : QDialog(parent), form_(form) {
    setWindowTitle(form_rod_plata_uchet_1::kCaption);
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    top->addLayout(f);
    m_DateFn1 = new panels::paneldate(odate, this);
    m_DateFn1->setObjectName(QStringLiteral("m_DateFn1"));
    m_DateFn1->Init(XValue(form.m_DateFn1));
    m_DateFn1->m_setdata(XValue(form.m_DateFn1));
    f->addRow(QStringLiteral("Дата снятия с учёта:"), m_DateFn1);
    m_Grup = new QComboBox(this);
    m_Grup->setObjectName(QStringLiteral("m_Grup"));
    m_Grup->addItem(QString());
    for (const auto& s : form.stays()) {
        m_Grup->addItem(s.groupName + QStringLiteral("  ") + s.start.toString(QStringLiteral("dd.MM.yyyy")));
    }
    m_Grup->setCurrentIndex(form.chosen() + 1);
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
    connect(m_Grup, &QComboBox::activated, this, [this](int index) {
        form_.m_DateFn1 = m_DateFn1->m_getdata();
        form_.choose(index - 1);
        m_DateFn1->m_setdata(XValue(form_.m_DateFn1));
    });
    connect(m_BAdd, &QPushButton::clicked, this, [this] {
        form_.m_DateFn1 = m_DateFn1->m_getdata();
        if (form_.ok()) {
            accept();
        } else {
            m_Grup->setFocus();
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
