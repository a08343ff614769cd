#include "parentalfees/master/form_rod_plata_grup_ui.h"

#include "parentalfees/master/fee_editor.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "shell/services/xvalue.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/panels/m_slovar_panel_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

namespace {

using Field = form_rod_plata_grup::Field;
using panels::DictionaryPanelState;
using shell::XValue;

// A list without parameters.
std::function<panels::BoundSql(const panels::DictionaryNames&)> listOf(const QString& sql) {
    return [sql](const panels::DictionaryNames&) { return panels::BoundSql{sql, {}}; };
}

}  // namespace

GrupDialog::~GrupDialog() {
    // The boxes close their cursors while the database is still there.
    delete m_GrafRab;
    delete m_BankRek;
}

GrupDialog::GrupDialog(form_rod_plata_grup& form, shell::Session& session, QWidget* parent)
    : QDialog(parent), form_(form) {
    const shell::cls_Date& odate = session.odate;
    setWindowTitle(form.caption());
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    top->addLayout(f);
    m_Name = new QLineEdit(this);
    m_Name->setMaxLength(50);
    controls::refuseLongPastes(*m_Name);
    f->addRow(QStringLiteral("Название:"), m_Name);
    m_GrafRab = chooserBox(session, listOf(form_rod_plata_grup::scheduleList()),
                           QStringLiteral("RP_GrafRab_grup"),
                           {DictionaryPanelState::New, DictionaryPanelState::Edit}, this);
    m_GrafRab->setMinimumWidth(260);
    f->addRow(QStringLiteral("График работы:"), m_GrafRab);
    m_Prim = new QLineEdit(this);
    m_Prim->setMaxLength(254);
    controls::refuseLongPastes(*m_Prim);
    f->addRow(QStringLiteral("Примечание:"), m_Prim);
    auto* m_Tarif = new QGroupBox(QStringLiteral("Тариф группы:"), this);
    auto* tf = new QFormLayout(m_Tarif);
    m_Tip = new QComboBox(m_Tarif);
    m_Tip->addItems(FeeEditor::kTipTexts);
    tf->addRow(QStringLiteral("Тип оплаты:"), m_Tip);
    m_Summa = numberBox(m_Tarif, 2, 0.0);
    tf->addRow(QStringLiteral("Тариф:"), m_Summa);
    m_DateSt = new panels::paneldate(odate, m_Tarif);
    panels::tellCorrections(*m_DateSt, session.ui());
    m_DateSt->Init(XValue(form.m_DateSt));
    tf->addRow(QStringLiteral("Действует с:"), m_DateSt);
    top->addWidget(m_Tarif);
    auto* f2 = new QFormLayout;
    top->addLayout(f2);
    m_BankRek = chooserBox(session, listOf(form_rod_plata_grup::bankList()),
                           QStringLiteral("bankrekb_grup"),
                           {DictionaryPanelState::Clear, DictionaryPanelState::Edit}, this);
    m_BankRek->state().m_ColumnCount = 2;
    m_BankRek->state().m_ColumnWidths = QStringLiteral("150,300");
    m_BankRek->setMinimumWidth(260);
    f2->addRow(QStringLiteral("Банковские реквизиты:"), m_BankRek);
    m_VisibleGroop = new QCheckBox(QStringLiteral("Скрыть группу"), this);
    f2->addRow(m_VisibleGroop);
    m_Group_Num = new QLineEdit(this);
    m_Group_Num->setMaxLength(17);
    controls::refuseLongPastes(*m_Group_Num);
    m_Group_Num->installEventFilter(this);
    f2->addRow(QStringLiteral("Реквизиты для номера: (садик группа)"), m_Group_Num);
    m_Group_Vospit = new QLineEdit(this);
    m_Group_Vospit->setMaxLength(90);
    controls::refuseLongPastes(*m_Group_Vospit);
    f2->addRow(QStringLiteral("ФИО Воспитателя"), m_Group_Vospit);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_BAdd = new QPushButton(form.saveCaption(), this);
    Command1 = new QPushButton(FeeEditor::kContinue, this);
    Command7 = new QPushButton(FeeEditor::kCancel, this);
    m_BAdd->setVisible(form.saveVisible());
    Command1->setVisible(form.continueVisible());
    buttons->addWidget(m_BAdd);
    buttons->addWidget(Command1);
    buttons->addWidget(Command7);
    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {m_Name, "m_Name"}, {m_GrafRab, "m_GrafRab"}, {m_Prim, "m_Prim"}, {m_Tip, "m_Tip"},
             {m_Summa, "m_Summa"}, {m_DateSt, "m_DateSt"}, {m_BankRek, "m_BankRek"},
             {m_VisibleGroop, "m_VisibleGroop"}, {m_Group_Num, "m_Group_Num"},
             {m_Group_Vospit, "m_Group_Vospit"}, {m_BAdd, "m_BAdd"}, {Command1, "Command1"},
             {Command7, "Command7"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }
    // The boxes' forms go through the form, which re-reads its own lists; a key answered
    // above 0 is then chosen by the box, and every change of a box is the form's.
    DictionaryPanelState& graf = m_GrafRab->state();
    graf.m_cFormAdd = [this](const panels::DictionaryAdd&) -> std::optional<int> {
        take();
        return form_.newSchedule();
    };
    graf.m_cFormEdit = [this](const panels::DictionaryEdit&) -> std::optional<int> {
        take();
        return form_.pickSchedule();
    };
    DictionaryPanelState& bank = m_BankRek->state();
    bank.m_cFormEdit = [this](const panels::DictionaryEdit&) -> std::optional<int> {
        take();
        return form_.pickBank();
    };
    m_GrafRab->Init(keyOf(form.m_GrafRab));
    m_BankRek->Init(keyOf(form.m_BankRek));
    graf.onChange = [this] {
        form_.chooseSchedule(chosenKey(m_GrafRab));
        colour();
    };
    bank.onChange = [this] {
        form_.chooseBank(chosenKey(m_BankRek));
        colour();
    };
    showForm();
    connect(m_Name, &QLineEdit::textEdited, this, [this] { take(); colour(); });
    connect(m_Tip, &QComboBox::activated, this, [this] { take(); colour(); });
    connect(m_Summa, &QDoubleSpinBox::valueChanged, this, [this] { take(); colour(); });
    connect(m_BAdd, &QPushButton::clicked, this, [this] { save(true); });
    connect(Command1, &QPushButton::clicked, this, [this] { save(false); });
    connect(Command7, &QPushButton::clicked, this, [this] { reject(); });
    focusField();
}

void GrupDialog::fillChoosers() {
    m_GrafRab->state().m_update(keyOf(form_.m_GrafRab));
    m_BankRek->state().m_update(keyOf(form_.m_BankRek));
}

void GrupDialog::showForm() {
    m_Name->setText(form_.m_Name);
    m_Prim->setText(form_.m_Prim);
    m_Tip->setCurrentIndex(form_.m_Tip);
    m_Summa->setValue(form_.summa().toStored());
    m_DateSt->m_setdata(XValue(form_.m_DateSt));
    m_VisibleGroop->setChecked(form_.m_VisibleGroop);
    m_Group_Num->setText(form_.m_Group_Num);
    m_Group_Vospit->setText(form_.m_Group_Vospit);
    fillChoosers();
    colour();
}

void GrupDialog::take() {
    form_.m_Name = m_Name->text();
    form_.m_Prim = m_Prim->text();
    form_.m_Tip = m_Tip->currentIndex();
    form_.setSumma(Money::fromDouble(m_Summa->value()));
    form_.m_DateSt = m_DateSt->m_getdata();
    form_.m_VisibleGroop = m_VisibleGroop->isChecked();
    form_.m_Group_Num = m_Group_Num->text();
    form_.m_Group_Vospit = m_Group_Vospit->text();
    form_.chooseSchedule(chosenKey(m_GrafRab));
    form_.chooseBank(chosenKey(m_BankRek));
}

void GrupDialog::colour() {
    paintLacking(m_Name, form_.highlighted(Field::Name));
    paintLacking(m_GrafRab->m_ComboBox, form_.highlighted(Field::GrafRab));
    paintLacking(m_Tip, form_.highlighted(Field::Tip));
    paintLacking(m_Summa, form_.highlighted(Field::Summa));
    paintLacking(m_BankRek->m_ComboBox, !form_.m_BankRek);
}

void GrupDialog::focusField() {
    QWidget* w = m_Name;
    switch (form_.focus()) {
    case Field::Name:
        break;
    case Field::Tip:
        w = m_Tip;
        break;
    case Field::Summa:
        w = m_Summa;
        break;
    case Field::GrafRab:
        w = m_GrafRab->m_ComboBox;
        break;
    case Field::GroupNum:
        w = m_Group_Num;
        break;
    }
    w->setFocus();
}

bool GrupDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_Group_Num && event->type() == QEvent::FocusOut) {
        form_.m_Group_Num = m_Group_Num->text();
        if (!form_.leaveGroupNum()) {
            m_Group_Num->setText(form_.m_Group_Num);
            m_Group_Num->setFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GrupDialog::save(bool renumber) {
    take();
    if (!form_.leaveGroupNum()) {
        m_Group_Num->setText(form_.m_Group_Num);
        m_Group_Num->setFocus();
        return;
    }
    const bool saved = renumber ? form_.save() : form_.saveAndContinue();
    colour();
    if (saved) {
        accept();
    } else {
        focusField();
    }
}

void GrupDialog::reject() {
    form_.cancel();
    QDialog::reject();
}

}  // namespace vorn::parentalfees
