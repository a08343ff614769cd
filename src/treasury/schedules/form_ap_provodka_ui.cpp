/*
 * Shows one form_ap_provodka in a modal window and carries the user's entries back to it. The
 * constructor fills the controls from the form; nothing returns until "Записать" is clicked, when
 * take() copies the controls into the form and save() runs on them. The window closes as accepted
 * only if save() gives a counter, and otherwise stays open for another attempt. openApProvodka()
 * ties this together for callers, who supply the function that runs the dialog and find the answer
 * in G_Return.
 */
#include "treasury/schedules/form_ap_provodka_ui.h"

#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/panel_windows_ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

// Empty choices are light yellow, as every form of the system shows them.
const QString kEmptyBox = QStringLiteral("background-color: #FFFF80;");

}  // namespace

// functions_ is built on *windows_, so windows_ has to be declared before it in the class; members
// are initialised in the order of their declaration, not of this list.
ApProvodkaDialog::ApProvodkaDialog(form_ap_provodka& form, shell::Session& session, QWidget* parent)
    : QDialog(parent),
      form_(form),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      functions_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)) {
    setObjectName(QStringLiteral("form_ap_provodka"));
    setWindowTitle(form.caption());
    setModal(true);

    m_date = new panels::m_date_panel(*functions_, this);
    m_date->setObjectName(QStringLiteral("m_date"));
    refuseImpossibleDates(*m_date, session.ui());
    m_date->Init();
    m_date->m_setdata(form.date);
    txtPrefix = new QLineEdit(form.prefix, this);
    txtNumber = new QLineEdit(form.number, this);
    txtSuffix = new QLineEdit(form.suffix, this);
    txtPrefix->setMaximumWidth(40);
    txtSuffix->setMaximumWidth(40);
    cmbAccount = new QComboBox(this);
    int accountAt = -1;
    for (const auto& a : form.accounts()) {
        if (a.rsch == form.account) {
            // The count before the item is added is the position that item will get.
            accountAt = cmbAccount->count();
        }
        // The bare rsch travels as the item's data, since the shown text also holds the name;
        // take() reads the data.
        cmbAccount->addItem(a.rsch + QStringLiteral("  ") + a.name, a.rsch);
    }
    // Set explicitly even for -1, because a QComboBox selects its first item by itself when it is
    // filled. A stored account that is no longer in the list thus shows as empty instead of as the
    // first account.
    cmbAccount->setCurrentIndex(accountAt);
    cmbBudget = new QComboBox(this);
    for (const auto& b : form.budgets()) {
        cmbBudget->addItem(b.shown);
    }
    // The items stand in the order of budgets(), so the index of the box and the position in the
    // form are the same number.
    cmbBudget->setCurrentIndex(form.budget);

    auto* group = new QGroupBox(QStringLiteral("Создавать проводки для:"), this);
    optFinancing = new QRadioButton(QStringLiteral("Финансирования"), group);
    optDistribution = new QRadioButton(QStringLiteral("Распределения"), group);
    optBoth = new QRadioButton(QStringLiteral("обе проводки"), group);
    auto* gl = new QVBoxLayout(group);
    gl->addWidget(optFinancing);
    gl->addWidget(optDistribution);
    gl->addWidget(optBoth);
    switch (form.option) {
        case form_ap_provodka::Option::Financing:
            optFinancing->setChecked(true);
            break;
        case form_ap_provodka::Option::Distribution:
            optDistribution->setChecked(true);
            break;
        case form_ap_provodka::Option::Both:
            optBoth->setChecked(true);
            break;
    }

    cmdSave = new QPushButton(QStringLiteral("Записать"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdSave->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Дата проводки:"), this), 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Номер проводки:"), this), 1, 0);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(txtPrefix);
    numbers->addWidget(txtNumber);
    numbers->addWidget(txtSuffix);
    grid->addLayout(numbers, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Лицевой/Расчётный счёт:"), this), 2, 0);
    grid->addWidget(cmbAccount, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Вид бюджета:"), this), 3, 0);
    grid->addWidget(cmbBudget, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(group);
    all->addLayout(buttons);

    // The header of a posting made earlier stays as it was written.
    if (form.existing()) {
        // The budget kind and the choice of operations stay enabled, as they shape the operations
        // that a rebuild makes anew. take() still reads the disabled controls, so their values are
        // stored among the settings as well.
        for (QWidget* w : {static_cast<QWidget*>(m_date), static_cast<QWidget*>(txtPrefix),
                           static_cast<QWidget*>(txtNumber), static_cast<QWidget*>(txtSuffix),
                           static_cast<QWidget*>(cmbAccount)}) {
            w->setEnabled(false);
        }
    }
    connect(txtNumber, &QLineEdit::textChanged, this, [this] { mark(); });
    connect(cmbAccount, &QComboBox::currentIndexChanged, this, [this] { mark(); });
    connect(cmbBudget, &QComboBox::currentIndexChanged, this, [this] { mark(); });
    // take() has to come first, because save() sees only the fields of the form. After a failure
    // the cursor moves only if the date was the reason.
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        take();
        if (form_.save()) {
            accept();
        } else if (form_.focus() == form_ap_provodka::Focus::Date) {
            m_date->m_Date->setFocus();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The signals were connected after the controls had been filled, so the first marking needs
    // its own call.
    mark();
}

ApProvodkaDialog::~ApProvodkaDialog() = default;

void ApProvodkaDialog::take() {
    form_.date = m_date->m_getdata();
    form_.prefix = txtPrefix->text();
    form_.number = txtNumber->text();
    form_.suffix = txtSuffix->text();
    form_.account =
        cmbAccount->currentIndex() >= 0 ? cmbAccount->currentData().toString() : QString();
    form_.budget = cmbBudget->currentIndex();
    // The three buttons share one parent and exclude each other, so two tests are enough and the
    // distribution is what remains.
    form_.option = optFinancing->isChecked() ? form_ap_provodka::Option::Financing
                   : optBoth->isChecked()    ? form_ap_provodka::Option::Both
                                             : form_ap_provodka::Option::Distribution;
}

// The colour is only a hint: cmdSave stays enabled with an empty number, account or budget kind.
// An empty style sheet brings back the normal look.
void ApProvodkaDialog::mark() {
    txtNumber->setStyleSheet(txtNumber->text().trimmed().isEmpty()
                                 ? QStringLiteral("QLineEdit { ") + kEmptyBox + " }"
                                 : QString());
    for (QComboBox* c : {cmbAccount, cmbBudget}) {
        c->setStyleSheet(c->currentIndex() < 0 ? QStringLiteral("QComboBox { ") + kEmptyBox + " }"
                                               : QString());
    }
}

void openApProvodka(shell::Session& session, const QVariantList& args, QWidget* parent,
                    const std::function<int(QDialog&)>& execDialog) {
    // Set before anything can end the call, so refused arguments and a cancelled window leave the
    // same -1. save() replaces it with the counter.
    session.pub.G_Return = -1;
    form_ap_provodka form(session);
    if (!form.open(args)) {
        return;
    }
    ApProvodkaDialog dialog(form, session, parent);
    execDialog(dialog);
}

}  // namespace vorn::treasury
