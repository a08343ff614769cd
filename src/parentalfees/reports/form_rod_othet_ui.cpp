#include "parentalfees/reports/form_rod_othet_ui.h"

#include "parentalfees/master/master_widgets_ui.h"
#include "shell/services/xvalue.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn::parentalfees::reports {

OthetDialog::OthetDialog(form_rod_othet& form, const shell::cls_Date& odate, ui::Ui& ui,
                         QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QString::fromLatin1(form_rod_othet::kFormName));
    setWindowTitle(QString::fromUtf8(form_rod_othet::kCaption));
    auto* top = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    m_LabelDate = new QLabel(QStringLiteral("Выберите месяц:"), this);
    m_dDateEnd = new panels::paneldate(odate, this);
    panels::tellCorrections(*m_dDateEnd, ui);
    m_dDateEnd->setObjectName(QStringLiteral("m_dDateEnd"));
    Label1 = new QLabel(QStringLiteral("по"), this);
    m_dDateEndFn = new panels::paneldate(odate, this);
    panels::tellCorrections(*m_dDateEndFn, ui);
    m_dDateEndFn->setObjectName(QStringLiteral("m_dDateEndFn"));
    if (form.m_dDateEnd) {
        m_dDateEnd->m_setdata(shell::XValue(*form.m_dDateEnd));
    }
    dates->addWidget(m_LabelDate);
    dates->addWidget(m_dDateEnd);
    dates->addWidget(Label1);
    dates->addWidget(m_dDateEndFn);
    dates->addStretch();
    top->addLayout(dates);

    m_List = new QListWidget(this);
    m_List->setObjectName(QStringLiteral("m_List"));
    m_List->addItems(form.names());
    m_List->setMinimumSize(560, 260);
    top->addWidget(m_List, 1);

    auto* options = new QGridLayout;
    m_Check1 = new QCheckBox(QStringLiteral("отображать нули"), this);
    m_Check1->setChecked(form.showZeros);
    options->addWidget(m_Check1, 0, 0);
    m_SortLabel = new QLabel(QStringLiteral("Упорядочить по столбцу:"), this);
    m_SortCombo = new QComboBox(this);
    m_SortCombo->setMaxVisibleItems(20);
    options->addWidget(m_SortLabel, 1, 0);
    options->addWidget(m_SortCombo, 1, 1);
    m_DayPrice = new QCheckBox(QStringLiteral("Род. плата - за день"), this);
    RP_Dety_Group = new QCheckBox(QStringLiteral("Объединять детей"), this);
    RP_Dety_Group->setObjectName(QStringLiteral("RP_Dety_Group"));
    RP_Dety_Group->setChecked(form.mergeChildren);
    m_EnableFree = new QCheckBox(QStringLiteral("скрывать со льготой 100%"), this);
    options->addWidget(m_DayPrice, 2, 0);
    options->addWidget(RP_Dety_Group, 2, 1);
    options->addWidget(m_EnableFree, 3, 0);
    m_LabelSummaPred = new QLabel(QStringLiteral("Сумма предоплаты:"), this);
    m_RodPlataSummaPred = new DecimalBox(this);
    m_RodPlataSummaPred->setObjectName(QStringLiteral("m_RodPlataSummaPred"));
    m_RodPlataSummaPred->setDecimals(2);
    m_RodPlataSummaPred->setRange(-9999999.99, 9999999.99);
    m_RodPlataSummaPred->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_RodPlataSummaPred->setValue(form.prepaymentSum().toStored());
    options->addWidget(m_LabelSummaPred, 4, 0);
    options->addWidget(m_RodPlataSummaPred, 4, 1);
    top->addLayout(options);

    Command1 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                               QStringLiteral("Печать"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    top->addLayout(buttons);

    if (form.current() >= 0) {
        m_List->setCurrentRow(form.current());
    }
    applyOptions();
    connect(m_List, &QListWidget::currentRowChanged, this, [this](int row) {
        form_.select(row);
        applyOptions();
    });
    connect(m_List, &QListWidget::itemDoubleClicked, this, [this] { print(); });
    // The window stores the tick when it closes, printed or not.
    connect(RP_Dety_Group, &QCheckBox::toggled, this,
            [this](bool on) { form_.mergeChildren = on; });
    connect(Command1, &QPushButton::clicked, this, [this] { print(); });
    // A value of zero or less becomes 0.00 while the user types.
    connect(m_RodPlataSummaPred, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        form_.setPrepaymentSum(Money::fromDouble(v));
        if (v < 0) {
            m_RodPlataSummaPred->setValue(0.0);
        }
    });
    m_RodPlataSummaPred->installEventFilter(this);
}

bool OthetDialog::eventFilter(QObject* watched, QEvent* e) {
    // The prepayment's whole text is selected when the box is entered.
    if (watched == m_RodPlataSummaPred && e->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, m_RodPlataSummaPred, &QDoubleSpinBox::selectAll);
    }
    return QDialog::eventFilter(watched, e);
}

void OthetDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (form_.closesAtOnce()) {
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void OthetDialog::applyOptions() {
    const bool q = form_.quarterlyShown();
    m_SortLabel->setVisible(q);
    m_SortCombo->setVisible(q);
    m_DayPrice->setVisible(q);
    RP_Dety_Group->setVisible(q);
    m_EnableFree->setVisible(q);
    if (q) {
        const QSignalBlocker block(m_SortCombo);
        m_SortCombo->clear();
        m_SortCombo->addItems(form_.sortOrders());
        m_SortCombo->setCurrentIndex(form_.sortOrder() - 1);
    }
    m_LabelSummaPred->setVisible(form_.prepaymentShown());
    m_RodPlataSummaPred->setVisible(form_.prepaymentShown());
}

void OthetDialog::take() {
    const QDate d = m_dDateEnd->m_getdata();
    form_.m_dDateEnd = d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    const QDate fn = m_dDateEndFn->m_getdata();
    form_.m_dDateEndFn = fn.isValid() ? std::optional<QDate>(fn) : std::nullopt;
    form_.endTypedInPart = !fn.isValid() && m_dDateEndFn->m_Edit->state().typedInPart();
    form_.showZeros = m_Check1->isChecked();
    form_.dayPrice = m_DayPrice->isChecked();
    form_.mergeChildren = RP_Dety_Group->isChecked();
    form_.hideFree = m_EnableFree->isChecked();
    if (form_.quarterlyShown()) {
        form_.setSortOrder(m_SortCombo->currentIndex() + 1);
    }
    form_.setPrepaymentSum(Money::fromDouble(m_RodPlataSummaPred->value()));
}

void OthetDialog::print() {
    take();
    if (form_.print()) {
        accept();
        return;
    }
    if (form_.dateFocusAsked()) {
        m_dDateEnd->setFocus();
    } else if (form_.endFocusAsked()) {
        m_dDateEndFn->setFocus();
    }
}

}  // namespace vorn::parentalfees::reports
