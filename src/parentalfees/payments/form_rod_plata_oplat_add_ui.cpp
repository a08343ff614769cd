#include "parentalfees/payments/form_rod_plata_oplat_add_ui.h"

#include "parentalfees/attendance/month_list_ui.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "shell/services/xvalue.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

using Form = form_rod_plata_oplat_add;

OplatAddDialog::OplatAddDialog(form_rod_plata_oplat_add& form, const shell::cls_Date& odate,
                               QWidget* parent)
    : QDialog(parent), form_(form) {
    setWindowTitle(form.caption());
    setMinimumWidth(480);
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    top->addLayout(f);
    m_Deti = new QComboBox(this);
    // The name is typed to search the list by surname.
    m_Deti->setEditable(true);
    m_Deti->setInsertPolicy(QComboBox::NoInsert);
    m_ShowRemoved = new QCheckBox(QStringLiteral("Показывать отчисленных"), this);
    auto* childRow = new QHBoxLayout;
    childRow->addWidget(m_Deti, 1);
    childRow->addWidget(m_ShowRemoved);
    f->addRow(QStringLiteral("Ребёнок:"), childRow);
    m_Data = new panels::paneldate(odate, this);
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
         std::initializer_list<std::pair<QWidget*, const char*>>{{m_Deti, "m_Deti"},
                                                                 {m_ShowRemoved, "m_ShowRemoved"},
                                                                 {m_Data, "m_Data"},
                                                                 {m_Summa, "m_Summa"},
                                                                 {m_Box, "m_Box"},
                                                                 {m_Save, "m_Save"},
                                                                 {m_Cancel, "m_Cancel"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }
    m_Save->setVisible(!form.viewOnly());
    m_Deti->setEnabled(form.childEnabled());
    m_ShowRemoved->setEnabled(form.childEnabled());
    m_Data->setEnabled(!form.viewOnly());
    m_Box->setEnabled(form.boxEnabled());
    fillChildren();
    showForm();

    connect(m_Deti, &QComboBox::activated, this, [this](int index) {
        const auto& list = form_.children();
        form_.choose(index >= 0 && index < int(list.size())
                         ? std::optional<std::int64_t>(list[std::size_t(index)].id)
                         : std::nullopt);
        showForm();
    });
    connect(m_Deti->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.typeName(text);
        const QSignalBlocker quiet(m_Deti);
        for (int i = 0; i < int(form_.children().size()); ++i) {
            if (form_.current() && form_.children()[std::size_t(i)].id == *form_.current()) {
                m_Deti->setCurrentIndex(i);
            }
        }
        m_Deti->lineEdit()->setText(text);  // the search text, until the box is left
        showForm();
    });
    connect(m_ShowRemoved, &QCheckBox::clicked, this, [this](bool on) {
        form_.setShowRemoved(on);
        fillChildren();
        showForm();
    });
    connect(m_Summa, &QLineEdit::editingFinished, this, [this] {
        form_.typeAmount(Money::parse(m_Summa->text()).value_or(Money()));
        showForm();
    });
    connect(m_Box, &QCheckBox::clicked, this, [this](bool on) {
        form_.setBox(on);
        showForm();
    });
    connect(m_Save, &QPushButton::clicked, this, [this] {
        form_.typeAmount(Money::parse(m_Summa->text()).value_or(Money()));
        form_.m_Date = m_Data->m_getdata();
        if (form_.save()) {
            accept();
            return;
        }
        showForm();
        switch (form_.focus()) {
            case Form::Field::Child:
                m_Deti->setFocus();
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

void OplatAddDialog::fillChildren() {
    const QSignalBlocker quiet(m_Deti);
    m_Deti->clear();
    for (const auto& c : form_.children()) {
        m_Deti->addItem(c.removed.isValid()
                            ? c.fullName() +
                                  QStringLiteral("  (снят %1)")
                                      .arg(c.removed.toString(QStringLiteral("dd.MM.yyyy")))
                            : c.fullName());
    }
    // The name box stays empty for a new line until a child is picked.
    int current = -1;
    if (form_.mode() != Form::Mode::Add) {
        for (int i = 0; i < int(form_.children().size()); ++i) {
            if (form_.current() && form_.children()[std::size_t(i)].id == *form_.current()) {
                current = i;
            }
        }
    }
    m_Deti->setCurrentIndex(current);
}

void OplatAddDialog::showForm() {
    {
        const QSignalBlocker quiet(m_ShowRemoved);
        m_ShowRemoved->setChecked(form_.showRemoved());
    }
    {
        const QSignalBlocker quiet(m_Box);
        m_Box->setChecked(form_.box());
    }
    m_Box->setText(form_.boxCaption());
    m_Summa->setText(form_.amount().toString());
    m_Summa->setEnabled(form_.amountEnabled());
    paintLacking(m_Summa, form_.highlighted(Form::Field::Amount));
    paintLacking(m_Deti, form_.highlighted(Form::Field::Child));
    const auto& fig = form_.figures();
    m_Start->setText(fig.opening.toString());
    m_Nach->setText(fig.accrued.toString());
    m_Vipl->setText(fig.paid.toString());
    m_End->setText(fig.closing.toString());
}

}  // namespace vorn::parentalfees
