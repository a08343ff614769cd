/*
 * Builds the two-page dialog over a child's account and moves values between its widgets and the
 * form object, which holds the data and does the database work. The form must have been
 * initialised, because the constructor reads its sum, key and filter at once. Choices in the
 * filter and group box go to the form, which has the ledger panel read again; the panel's rebuild
 * signal then refills the box. First-page fields reach the form when the save button is clicked,
 * and the dialog closes itself after a successful save.
 */
#include "parentalfees/master/form_rod_plata_deti_stat_ui.h"

#include "parentalfees/attendance/month_list_ui.h"
#include "parentalfees/master/fee_editor.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/number_mask.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/m_slovar_panel_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorn::parentalfees {

using panels::DictionaryPanelState;
using panels::GridPanelState;

// The form outlives the dialog, and its callback captures this dialog, so it is cleared before the
// panels go.
DetiStatDialog::~DetiStatDialog() {
    // The panels close their cursors while the database is still there.
    form_.currentGroupChanged = nullptr;
    // Qt would delete these children itself, but not until the base class destructor runs. A child
    // deleted here leaves its parent's list, so it is not deleted twice.
    delete m_NameFNO;
    delete m_Uchet;
    delete M_grid_panel1;
}

DetiStatDialog::DetiStatDialog(form_rod_plata_deti_stat& form, shell::Session& session,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), form_(form) {
    setWindowTitle(form_rod_plata_deti_stat::kCaption);
    resize(860, 560);
    auto* top = new QVBoxLayout(this);
    m_Page = new QTabWidget(this);
    top->addWidget(m_Page, 1);

    // "Лицевой счёт"
    auto* p1 = new QWidget(m_Page);
    auto* l1 = new QVBoxLayout(p1);
    auto* f = new QFormLayout;
    l1->addLayout(f);
    m_NameFNO = chooserBox(
        session, [this](const panels::DictionaryNames&) { return form_.childList(); },
        QStringLiteral("RP_Deti_stat"), {DictionaryPanelState::Edit}, p1);
    m_NameFNO->state().m_lEnable = true;
    m_NameFNO->state().m_cConstText = form_rod_plata_deti_stat::kNobody;
    m_NameFNO->setMinimumWidth(360);
    f->addRow(QStringLiteral("Ребёнок:"), m_NameFNO);
    // The balance is put in here and not in showChild, so an amount already typed stays when the
    // child card is saved.
    m_Sum = new QLineEdit(form.m_Sum.toString(), p1);
    numberField(m_Sum, 2, true);
    m_Sum->setMaximumWidth(140);
    f->addRow(QStringLiteral("Начальный баланс:"), m_Sum);
    m_Sch = new QLineEdit(p1);
    // By itself QLineEdit cuts a longer paste to the limit without notice, which could leave a
    // shortened account number; the call below deals with that case.
    m_Sch->setMaxLength(20);
    controls::refuseLongPastes(*m_Sch);
    m_Sch->setMaximumWidth(200);
    f->addRow(QStringLiteral("№ л/с плательщика:"), m_Sch);
    // A click on the caption toggles the box, as the caption is the box's own.
    m_Ignore_KB =
        new QCheckBox(QStringLiteral("Не выдавать данные по ребёнку в файл Клиент Банк"), p1);
    f->addRow(m_Ignore_KB);
    m_Uchet = new panels::m_grid_panel(session, GridPanelState::Flavour::Older, p1);
    m_Uchet->m_Label->setText(QStringLiteral("Учёт:"));
    m_Uchet->m_BAdd->setText(QStringLiteral("Доп. функции"));
    l1->addWidget(m_Uchet, 1);
    m_Page->addTab(p1, QStringLiteral("Лицевой счёт"));

    // "Баланс"
    auto* p2 = new QWidget(m_Page);
    auto* l2 = new QVBoxLayout(p2);
    auto* filter = new QHBoxLayout;
    l2->addLayout(filter);
    m_Filter = new QCheckBox(QStringLiteral("Все группы"), p2);
    m_Filter->setChecked(form.m_Filter);
    m_LabGroup = new QLabel(QStringLiteral("Группа:"), p2);
    m_ComGroup = new QComboBox(p2);
    m_ComGroup->setMinimumWidth(260);
    filter->addWidget(m_Filter);
    filter->addSpacing(20);
    filter->addWidget(m_LabGroup);
    filter->addWidget(m_ComGroup);
    filter->addStretch();
    M_grid_panel1 = new panels::m_grid_panel(session, GridPanelState::Flavour::Panel, p2);
    M_grid_panel1->m_Label->setText(QStringLiteral("Баланс:"));
    M_grid_panel1->m_BAdd->setText(QStringLiteral("Оплата"));
    M_grid_panel1->m_BCopy->setText(QStringLiteral("Начисление"));
    M_grid_panel1->m_BEdit->setText(QStringLiteral("Редактировать..."));
    M_grid_panel1->m_BDel->setText(QStringLiteral("Удалить"));
    l2->addWidget(M_grid_panel1, 1);
    m_Page->addTab(p2, QStringLiteral("Баланс"));

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    m_BEdit = new QPushButton(QStringLiteral("пересчитать переводы"), this);
    Command1 = new QPushButton(QStringLiteral("Перевести..."), this);
    m_BAdd = new QPushButton(FeeEditor::kSave, this);
    Command7 = new QPushButton(FeeEditor::kCancel, this);
    buttons->addWidget(m_BEdit);
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(m_BAdd);
    buttons->addWidget(Command7);
    // Object names let the widgets be found with findChild or addressed in a style sheet.
    for (auto [w, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{m_Page, "m_Page"},
                                                                 {m_NameFNO, "m_NameFNO"},
                                                                 {m_Sum, "m_Sum"},
                                                                 {m_Sch, "m_Sch"},
                                                                 {m_Ignore_KB, "m_Ignore_KB"},
                                                                 {m_Uchet, "m_Uchet"},
                                                                 {m_Filter, "m_Filter"},
                                                                 {m_ComGroup, "m_ComGroup"},
                                                                 {M_grid_panel1, "M_grid_panel1"},
                                                                 {m_BAdd, "m_BAdd"},
                                                                 {Command7, "Command7"},
                                                                 {m_BEdit, "m_BEdit"},
                                                                 {Command1, "Command1"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }

    m_NameFNO->state().m_cFormEdit = [this](const panels::DictionaryEdit&) -> std::optional<int> {
        const int key = form_.editChild();
        // The form has read the child again just when the key is positive, so otherwise there is
        // nothing new to show.
        if (key > 0) {
            showChild();
        }
        return key;
    };
    // The key is passed as a double, which holds whole numbers exactly up to 2^53.
    m_NameFNO->Init(double(form.m_iidactivuch));
    showChild();
    // Describing comes before Init for both grids, because Init reads through the handlers that
    // the form sets here.
    form.describeUchet(m_Uchet->state());
    m_Uchet->Init();
    form.describeLedger(M_grid_panel1->state());
    connect(&M_grid_panel1->state(), &GridPanelState::rebuiltGrid, this,
            &DetiStatDialog::fillGroups);
    form.currentGroupChanged = [this] { showGroup(); };
    M_grid_panel1->Init();
    // Called directly as well, so the box is filled even if the signal has not come during Init.
    fillGroups();
    colour();

    // textChanged also fires for setText, so an account brought in by showChild is coloured too.
    // The sum uses textEdited, which answers to typing alone.
    connect(m_Sch, &QLineEdit::textChanged, this, [this] { colour(); });
    connect(m_Sum, &QLineEdit::textEdited, this,
            [this](const QString& text) { paintLacking(m_Sum, !Money::parse(text)); });
    // Page 1 is the balance. Reading it on each visit brings in what the registration windows of
    // the first page have changed.
    connect(m_Page, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1 && form_.m_iidactivuch > 0) {
            M_grid_panel1->m_updategrid();
        }
    });
    // clicked and, below, activated come from the user's own actions, so setting these widgets
    // from code does not call the form back.
    connect(m_Filter, &QCheckBox::clicked, this, [this](bool on) { form_.setAllGroups(on); });
    connect(m_ComGroup, &QComboBox::activated, this, [this](int i) {
        form_.chooseGroup(i < 0
                              ? std::nullopt
                              : std::optional<std::int64_t>(m_ComGroup->itemData(i).toLongLong()));
    });
    connect(m_BEdit, &QPushButton::clicked, this, [this] { form_.recalculate(); });
    connect(Command1, &QPushButton::clicked, this, [this] { form_.transfer(); });
    connect(m_BAdd, &QPushButton::clicked, this, [this, &ui = session.ui()] {
        // An emptied box is 0.00, as in the child card; a text that is no amount is refused
        // saying why.
        const controls::NumberMask mask(controls::kAmountMask);
        const auto typed = mask.read(m_Sum->text());
        paintLacking(m_Sum, !typed.number);
        if (!typed.number) {
            // The save button is reachable from both pages, so the page with the faulty field is
            // brought forward before the message and the focus.
            m_Page->setCurrentIndex(0);
            ui.messageBox(mask.refusalText(typed.refusal, m_Sum->text()),
                          ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение:"));
            m_Sum->setFocus();
            return;
        }
        // The number is brought to two decimals and passed on as whole hundredths: 150.5 becomes
        // 15050 units, that is 150.50.
        form_.m_Sum = Money::fromUnits(typed.number->rescaled(2).units);
        form_.m_Sch = m_Sch->text();
        form_.m_Ignore_KB = m_Ignore_KB->isChecked();
        // If the save is refused the dialog stays open with what was typed.
        if (form_.save()) {
            accept();
        }
    });
    connect(Command7, &QPushButton::clicked, this, &QDialog::reject);
}

void DetiStatDialog::showChild() {
    // Setting the text recolours the field through textChanged. The first call comes before that
    // connection exists, which is why the constructor calls colour() itself.
    m_Sch->setText(form_.m_Sch);
    m_Ignore_KB->setChecked(form_.m_Ignore_KB);
}

void DetiStatDialog::fillGroups() {
    // Clearing and filling move the box's current index, the first item added being selected by
    // Qt. Signals are held back meanwhile, and showGroup then sets the proper entry.
    const QSignalBlocker quiet(m_ComGroup);
    m_ComGroup->clear();
    for (const auto& g : form_.groups()) {
        m_ComGroup->addItem(g.name, qint64(g.id));
    }
    showGroup();
}

// The box shows the ledger's current group; it is open to a choice only while one group is
// shown.
void DetiStatDialog::showGroup() {
    const QSignalBlocker quiet(m_ComGroup);
    const auto g = form_.currentGroup();
    // findData gives -1 for a group that is not listed, which leaves the box blank just as having
    // no group does. The key is compared as qint64, the type fillGroups stored.
    m_ComGroup->setCurrentIndex(g ? m_ComGroup->findData(qint64(*g)) : -1);
    m_LabGroup->setEnabled(!form_.m_Filter);
    m_ComGroup->setEnabled(!form_.m_Filter);
}

void DetiStatDialog::colour() {
    paintLacking(m_Sch, form_rod_plata_deti_stat::accountMarked(m_Sch->text()));
}

}  // namespace vorn::parentalfees
