#include "parentalfees/master/form_rod_plata_deti_ui.h"

#include "parentalfees/master/fee_editor.h"
#include "parentalfees/master/form_rod_plata_uchet.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "shell/services/session.h"
#include "shell/services/xvalue.h"
#include "ui/controls/base_text_ui.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/m_slovar_panel_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn::parentalfees {

namespace {
using panels::DictionaryPanelState;
using shell::XValue;

// The whole text selected when the box gets the focus.
class SelectingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

QLineEdit* box(QWidget* parent, int length, const char* name) {
    auto* e = new SelectingEdit(parent);
    e->setMaxLength(length);
    controls::refuseLongPastes(*e);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
}  // namespace

DetiDialog::~DetiDialog() {
    // The boxes close their cursors while the database is still there.
    delete m_Grup;
    delete m_Lgot;
    delete m_Lgot2;
    delete m_Uchet;
}

DetiDialog::DetiDialog(form_rod_plata_deti& form, shell::Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      form_(form) {
    setWindowTitle(form_rod_plata_deti::kCaption);
    resize(700, 560);
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    top->addLayout(f);
    m_NameF = box(this, 20, "m_NameF");
    m_NameN = box(this, 20, "m_NameN");
    m_NameO = box(this, 20, "m_NameO");
    m_Rod = box(this, 60, "m_Rod");
    m_Prim = box(this, 254, "m_Prim");
    f->addRow(QStringLiteral("Фамилия:"), m_NameF);
    f->addRow(QStringLiteral("Имя:"), m_NameN);
    f->addRow(QStringLiteral("Отчество:"), m_NameO);
    f->addRow(QStringLiteral("ФИО родителя:"), m_Rod);
    f->addRow(QStringLiteral("Примечание:"), m_Prim);

    m_Page = new QTabWidget(this);
    m_Page->setObjectName(QStringLiteral("m_Page"));
    top->addWidget(m_Page);
    auto* p1 = new QWidget(m_Page);
    auto* u = new QFormLayout(p1);
    m_DateSt1 = new panels::paneldate(session.odate, p1);
    panels::tellCorrections(*m_DateSt1, session.ui());
    m_DateSt1->setObjectName(QStringLiteral("m_DateSt1"));
    m_DateSt1->Init(XValue(form.m_DateSt1));
    u->addRow(QStringLiteral("Дата постановки на учёт:"), m_DateSt1);
    m_LabFn = new QCheckBox(QStringLiteral("снятия:"), p1);
    m_LabFn->setObjectName(QStringLiteral("m_LabFn"));
    m_DateFn1 = new panels::paneldate(session.odate, p1);
    panels::tellCorrections(*m_DateFn1, session.ui());
    m_DateFn1->setObjectName(QStringLiteral("m_DateFn1"));
    m_DateFn1->Init(XValue(form.m_DateFn1));
    u->addRow(m_LabFn, m_DateFn1);
    const bool locked = form.grupLocked();
    m_Grup = chooserBox(
        session,
        [this](const panels::DictionaryNames& n) {
            return panels::BoundSql{form_rod_plata_uchet::groupList(),
                                    {db::Value(form_.organisation()), std::int64_t(n._nID),
                                     std::int64_t(n.nIDLast)}};
        },
        QStringLiteral("RP_Grup_deti"),
        locked ? std::initializer_list<DictionaryPanelState::Button>{}
               : std::initializer_list<DictionaryPanelState::Button>{DictionaryPanelState::New,
                                                                     DictionaryPanelState::Edit},
        p1);
    m_Grup->setObjectName(QStringLiteral("m_Grup"));
    u->addRow(QStringLiteral("Группа:"), m_Grup);
    const auto coefficients = [](const panels::DictionaryNames&) {
        return panels::BoundSql{form_rod_plata_uchet::coefficientList(), {}};
    };
    m_Lgot = chooserBox(session, coefficients, QStringLiteral("RP_Lgot_deti"),
                        {DictionaryPanelState::New, DictionaryPanelState::Edit}, p1);
    m_Lgot->setObjectName(QStringLiteral("m_Lgot"));
    u->addRow(QStringLiteral("Категория льгот:"), m_Lgot);
    m_Lgot2 = chooserBox(session, coefficients, QStringLiteral("RP_Lgot2_deti"),
                         {DictionaryPanelState::Clear}, p1);
    m_Lgot2->setObjectName(QStringLiteral("m_Lgot2"));
    u->addRow(QStringLiteral("Льгота соц. защиты:"), m_Lgot2);
    for (auto* b : {m_Grup, m_Lgot, m_Lgot2}) {
        b->setMinimumWidth(280);
    }
    m_Sum = numberBox(p1, 2, -999999999.0);
    m_Sum->setObjectName(QStringLiteral("m_Sum"));
    u->addRow(QStringLiteral("Нач. баланс:"), m_Sum);
    m_Num_Svid = box(p1, 20, "m_Num_Svid");
    u->addRow(QStringLiteral("№ страхового свидетельства:"), m_Num_Svid);
    m_Page->addTab(p1, QStringLiteral("Группа постановки на учёт"));

    auto* p2 = new QWidget(m_Page);
    auto* l2 = new QVBoxLayout(p2);
    m_Uchet = new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Older, p2);
    m_Uchet->setObjectName(QStringLiteral("m_Uchet"));
    m_Uchet->m_Label->setText(QStringLiteral("Учёт:"));
    m_Uchet->setMinimumHeight(200);
    l2->addWidget(m_Uchet);
    m_Page->addTab(p2, QStringLiteral("Несколько групп"));

    auto* p3 = new QWidget(m_Page);
    auto* l3 = new QFormLayout(p3);
    m_Adress = box(p3, 50, "m_Adress");
    m_INN = box(p3, 12, "m_INN");
    m_INN->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_INN));
    m_Sch = box(p3, 20, "m_Sch");
    m_Ignore_KB = new QCheckBox(QStringLiteral("Не выдавать данные по ребёнку в файл Клиент Банк"), p3);
    m_Ignore_KB->setObjectName(QStringLiteral("m_Ignore_KB"));
    l3->addRow(QStringLiteral("Адрес плательщика:"), m_Adress);
    l3->addRow(QStringLiteral("ИНН плательщика:"), m_INN);
    l3->addRow(QStringLiteral("№ л/с плательщика:"), m_Sch);
    l3->addRow(m_Ignore_KB);
    m_Page->addTab(p3, QStringLiteral("Квитанция"));

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_BAdd = new QPushButton(FeeEditor::kSave, this);
    m_CopyButton = new QPushButton(QStringLiteral("Сохранить и продолжить"), this);
    Command7 = new QPushButton(FeeEditor::kCancel, this);
    m_BAdd->setObjectName(QStringLiteral("m_BAdd"));
    m_CopyButton->setObjectName(QStringLiteral("m_CopyButton"));
    Command7->setObjectName(QStringLiteral("Command7"));
    buttons->addWidget(m_BAdd);
    buttons->addWidget(m_CopyButton);
    buttons->addWidget(Command7);
    m_CopyButton->setVisible(form.continueShown());

    // The choosers' forms go through the form; a key answered above 0 is chosen by the box.
    DictionaryPanelState& grup = m_Grup->state();
    grup.m_cFormAdd = [this](const panels::DictionaryAdd&) -> std::optional<int> {
        takeFirstPage();
        return form_.newGroup();
    };
    grup.m_cFormEdit = [this](const panels::DictionaryEdit&) -> std::optional<int> {
        takeFirstPage();
        return form_.pickGroup();
    };
    DictionaryPanelState& lgot = m_Lgot->state();
    lgot.m_cFormAdd = [this](const panels::DictionaryAdd&) -> std::optional<int> {
        takeFirstPage();
        return form_.newCoefficient();
    };
    lgot.m_cFormEdit = [this](const panels::DictionaryEdit&) -> std::optional<int> {
        takeFirstPage();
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

    m_NameF->setText(form.m_NameF);
    m_NameN->setText(form.m_NameN);
    m_NameO->setText(form.m_NameO);
    m_Rod->setText(form.m_Rod);
    m_Prim->setText(form.m_Prim);
    m_Num_Svid->setText(form.m_Num_Svid);
    m_Adress->setText(form.m_Adress);
    m_INN->setText(form.m_INN);
    m_Sch->setText(form.m_Sch);
    m_Ignore_KB->setChecked(form.m_Ignore_KB);
    showFirstPage();
    // The registration editor on the working list, then the first page as the list has it.
    form.describeStays(m_Uchet->state());
    const auto add = m_Uchet->state().m_cTableAdd;
    m_Uchet->state().m_cTableAdd = [this, add](const panels::PanelRow& row) {
        const auto answer = add(row);
        showFirstPage();
        return answer;
    };
    const auto edit = m_Uchet->state().m_cTableEdit;
    m_Uchet->state().m_cTableEdit = [this, edit](const panels::PanelRow& row, bool asNew) {
        const auto answer = edit(row, asNew);
        showFirstPage();
        return answer;
    };
    m_Uchet->Init();
    // The first letter of a name raised as it is typed, the caret kept.
    for (auto* e : {m_NameF, m_NameN, m_NameO, m_Rod}) {
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& text) {
            const QString raised = form_rod_plata_deti::raiseFirst(text);
            if (raised != text) {
                const int caret = e->cursorPosition();
                e->setText(raised);
                e->setCursorPosition(caret);
            }
            colour();
        });
    }
    connect(m_Sch, &QLineEdit::textChanged, this, [this] { colour(); });
    connect(m_LabFn, &QCheckBox::toggled, m_DateFn1, &QWidget::setEnabled);
    // The first page is read from the boxes as it is left, whichever page comes next.
    connect(m_Page, &QTabWidget::currentChanged, this, [this](int index) {
        take();
        if (shownPage_ == 0) {
            takeFirstPage();
        }
        shownPage_ = index;
        form_.setPage(index + 1);
        if (index == 1) {
            showGrid();
        } else if (index == 0) {
            showFirstPage();
        }
    });
    connect(m_BAdd, &QPushButton::clicked, this, [this] {
        take();
        if (form_.save()) {
            accept();
        } else {
            afterSave();
        }
    });
    connect(m_CopyButton, &QPushButton::clicked, this, [this] {
        take();
        form_.saveAndContinue();
        afterSave();
    });
    connect(Command7, &QPushButton::clicked, this, &QDialog::reject);
}

// The focus where the form asks for it; a check of the first page shows that page.
void DetiDialog::afterSave() {
    using F = form_rod_plata_deti::Field;
    switch (form_.focus()) {
    case F::NameF: m_NameF->setFocus(); break;
    case F::NameN: m_NameN->setFocus(); break;
    case F::Rod: m_Rod->setFocus(); break;
    case F::DateSt: m_Page->setCurrentIndex(0); m_DateSt1->setFocus(); break;
    case F::Grup: m_Page->setCurrentIndex(0); m_Grup->m_ComboBox->setFocus(); break;
    case F::Lgot: m_Page->setCurrentIndex(0); m_Lgot->m_ComboBox->setFocus(); break;
    }
    if (m_Page->currentIndex() == 1) {
        showGrid();
    }
}

void DetiDialog::takeFirstPage() {
    form_.m_DateSt1 = m_DateSt1->m_getdata();
    form_.m_LabFn = m_LabFn->isChecked();
    form_.m_DateFn1 = m_DateFn1->m_getdata();
    form_.m_Grup = chosenKey(m_Grup);
    form_.m_Lgot = chosenKey(m_Lgot);
    form_.m_Lgot2 = chosenKey(m_Lgot2);
    form_.m_Sum = Money::fromDouble(m_Sum->value());
}

void DetiDialog::take() {
    form_.m_NameF = m_NameF->text();
    form_.m_NameN = m_NameN->text();
    form_.m_NameO = m_NameO->text();
    form_.m_Rod = m_Rod->text();
    form_.m_Prim = m_Prim->text();
    form_.m_Num_Svid = m_Num_Svid->text();
    form_.m_Adress = m_Adress->text();
    form_.m_INN = m_INN->text();
    form_.m_Sch = m_Sch->text();
    form_.m_Ignore_KB = m_Ignore_KB->isChecked();
    if (m_Page->currentIndex() == 0) {
        takeFirstPage();
    }
}

void DetiDialog::showFirstPage() {
    m_DateSt1->m_setdata(XValue(form_.m_DateSt1));
    m_LabFn->setChecked(form_.m_LabFn);
    m_DateFn1->setEnabled(form_.m_LabFn);
    m_DateFn1->m_setdata(XValue(form_.m_DateFn1));
    m_Grup->state().m_update(keyOf(form_.m_Grup));
    m_Lgot->state().m_update(keyOf(form_.m_Lgot));
    m_Lgot2->state().m_update(keyOf(form_.m_Lgot2));
    m_Sum->setValue(form_.m_Sum.toStored());
    colour();
}

void DetiDialog::showGrid() {
    m_Uchet->m_updategrid();
}

// Required names and choosers left empty are light yellow; so is an account of 1 to 3
// characters.
void DetiDialog::colour() {
    paintLacking(m_NameF, form_rod_plata_deti::marked(m_NameF->text()));
    paintLacking(m_NameN, form_rod_plata_deti::marked(m_NameN->text()));
    paintLacking(m_Rod, form_rod_plata_deti::marked(m_Rod->text()));
    paintLacking(m_Sch, form_rod_plata_deti::accountMarked(m_Sch->text()));
    paintLacking(m_Grup->m_ComboBox, !chosenKey(m_Grup));
    paintLacking(m_Lgot->m_ComboBox, !chosenKey(m_Lgot));
    paintLacking(m_Lgot2->m_ComboBox, !chosenKey(m_Lgot2));
}

}  // namespace vorn::parentalfees
