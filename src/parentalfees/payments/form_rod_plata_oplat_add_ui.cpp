#include "parentalfees/payments/form_rod_plata_oplat_add_ui.h"

#include "parentalfees/payments/child_search_ui.h"

#include "parentalfees/attendance/month_list_ui.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "shell/services/xvalue.h"
#include "ui/controls/left_checks_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

using Form = form_rod_plata_oplat_add;

OplatAddDialog::OplatAddDialog(form_rod_plata_oplat_add& form, const shell::cls_Date& odate,
                               ui::Ui& ui, QWidget* parent)
    : QDialog(parent), form_(form) {
    setWindowTitle(form.caption());
    setMinimumWidth(480);
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    top->addLayout(f);
    search_ = new ChildSearch(this, f,
                              {.search = [this](const QString& text) { form_.typeName(text); },
                               .move =
                                   [this](std::int64_t id) {
                                       nameShown_ = true;
                                       form_.choose(id);
                                   },
                               .showRemoved = [this](bool on) { form_.setShowRemoved(on); },
                               .changed = [this] { showForm(); },
                               .next = [this] { m_Data->setFocus(); },
                               .left =
                                   [this] {
                                       nameShown_ = true;
                                       showForm();
                                   }});
    m_Name = search_->m_Name;
    m_Children = search_->m_Children;
    m_ShowRemoved = search_->m_ShowRemoved;
    m_Data = new panels::paneldate(odate, this);
    panels::tellCorrections(*m_Data, ui);
    m_Data->Init(shell::XValue(form.m_Date));
    f->addRow(QStringLiteral("Дата:"), m_Data);
    m_Summa = new QLineEdit(form.amount().toString(), this);
    numberField(m_Summa, 2);
    f->addRow(QStringLiteral("Сумма:"), m_Summa);
    m_Box = new QCheckBox(this);
    f->addRow(m_Box);
    auto figure = [this, f](const QString& label) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        f->addRow(label, e);
        return e;
    };
    m_Start = figure(QStringLiteral("Остаток на начало рачётного периода:"));
    m_Nach = figure(QStringLiteral("Начислено:"));
    m_Vipl = figure(QStringLiteral("Оплачено:"));
    m_End = figure(QStringLiteral("Остаток на конец рачётного периода:"));
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_Save = new QPushButton(QStringLiteral("Сохранить"), this);
    m_Cancel = new QPushButton(QStringLiteral("Отменить"), this);
    buttons->addWidget(m_Save);
    buttons->addWidget(m_Cancel);
    for (auto [w, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{m_Data, "m_Data"},
                                                                 {m_Summa, "m_Summa"},
                                                                 {m_Box, "m_Box"},
                                                                 {m_Save, "m_Save"},
                                                                 {m_Cancel, "m_Cancel"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }
    m_Save->setVisible(!form.viewOnly());
    search_->setEnabled(form.childEnabled());
    m_Data->setEnabled(!form.viewOnly());
    m_Box->setEnabled(form.boxEnabled());
    nameShown_ = form.mode() != Form::Mode::Add;
    showForm();
    search_->showList(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_Data, m_Summa, m_Box}) {
        search_->hideOnFocus(w);
    }
    // Leaving the name box shows the current child.
    connect(m_Name, &QLineEdit::editingFinished, this, [this] {
        nameShown_ = true;
        showForm();
    });

    // An amount that is no number is told as the box is left, and the box keeps it.
    checkAmountWhenLeft(*new controls::LeftChecks(this), *m_Summa, ui, [this](const Money& amount) {
        form_.typeAmount(amount);
        showForm();
    });
    connect(m_Box, &QCheckBox::clicked, this, [this](bool on) {
        form_.setBox(on);
        showForm();
    });
    connect(m_Save, &QPushButton::clicked, this, [this, &ui] {
        if (m_Summa->isEnabled()) {
            const auto amount = typedAmount(*m_Summa, ui);
            if (!amount) {
                m_Summa->setFocus();
                return;
            }
            form_.typeAmount(*amount);
        }
        form_.m_Date = m_Data->m_getdata();
        if (form_.save()) {
            accept();
            return;
        }
        showForm();
        switch (form_.focus()) {
            case Form::Field::Child:
                m_Name->setFocus();
                break;
            case Form::Field::Amount:
                m_Summa->setFocus();
                break;
            case Form::Field::Date:
                m_Data->setFocus();
                break;
        }
    });
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void OplatAddDialog::showForm() {
    search_->fill(form_.children(), form_.current(), form_.showRemoved());
    if (nameShown_) {
        search_->showName(form_.children(), form_.current());
    }
    {
        const QSignalBlocker quiet(m_Box);
        m_Box->setChecked(form_.box());
    }
    m_Box->setText(form_.boxCaption());
    showAmount(*m_Summa, form_.amount());
    m_Summa->setEnabled(form_.amountEnabled());
    paintLacking(m_Summa, form_.highlighted(Form::Field::Amount));
    paintLacking(m_Name, form_.highlighted(Form::Field::Child));
    const auto& fig = form_.figures();
    m_Start->setText(fig.opening.toString());
    m_Nach->setText(fig.accrued.toString());
    m_Vipl->setText(fig.paid.toString());
    m_End->setText(fig.closing.toString());
}

}  // namespace vorn::parentalfees
