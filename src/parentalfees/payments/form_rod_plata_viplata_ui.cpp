#include "parentalfees/payments/form_rod_plata_viplata_ui.h"

#include "parentalfees/payments/child_search_ui.h"

#include "parentalfees/attendance/month_list_ui.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "shell/services/xvalue.h"
#include "ui/controls/left_checks_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

using Form = form_rod_plata_viplata;

ViplataDialog::ViplataDialog(form_rod_plata_viplata& form, const shell::cls_Date& odate,
                             ui::Ui& ui, QWidget* parent)
    : QDialog(parent), form_(form) {
    setWindowTitle(Form::kCaption);
    resize(820, 640);
    auto* top = new QVBoxLayout(this);
    m_Title = new QLabel(this);
    top->addWidget(m_Title);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(new QLabel(QStringLiteral("Группа:"), this));
    m_Grup = new QComboBox(this);
    m_Grup->setMinimumWidth(260);
    m_AddGrup = new QToolButton(this);
    m_AddGrup->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    groupRow->addWidget(m_Grup, 1);
    groupRow->addWidget(m_AddGrup);
    top->addLayout(groupRow);
    m_Grid = new QTableWidget(0, 7, this);
    m_Grid->setHorizontalHeaderLabels({QStringLiteral("Фамилия"), QStringLiteral("Имя"),
                                       QStringLiteral("Отчество"), QStringLiteral("Дата"),
                                       QStringLiteral("Сумма"), QStringLiteral("Проведён"),
                                       QStringLiteral("Примечание")});
    m_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_Grid->verticalHeader()->hide();
    m_Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_Grid->horizontalHeader()->setStretchLastSection(true);
    top->addWidget(m_Grid, 1);
    auto* panel = new QHBoxLayout;
    top->addLayout(panel);
    auto* left = new QFormLayout;
    panel->addLayout(left, 1);
    search_ = new ChildSearch(this, left,
                              {.search = [this](const QString& text) { form_.typeName(text); },
                               .move = [this](std::int64_t id) { form_.moveChild(id); },
                               .showRemoved = [this](bool on) { form_.setShowRemoved(on); },
                               .changed =
                                   [this] {
                                       showChildren();
                                       showPanel();
                                   },
                               .next = [this] { m_Data->setFocus(); },
                               .left = [this] { showPanel(); }});
    m_Name = search_->m_Name;
    m_Children = search_->m_Children;
    m_ChildrenLabel = search_->m_ChildrenLabel;
    m_ShowRemoved = search_->m_ShowRemoved;
    m_Data = new panels::paneldate(odate, this);
    panels::tellCorrections(*m_Data, ui);
    m_Data->Init(shell::XValue(form.m_Date));
    left->addRow(QStringLiteral("Дата:"), m_Data);
    m_Summa = new QLineEdit(this);
    numberField(m_Summa, 2, true);
    left->addRow(QStringLiteral("Сумма:"), m_Summa);
    m_Box = new QCheckBox(this);
    left->addRow(m_Box);
    auto* right = new QFormLayout;
    panel->addLayout(right);
    auto figure = [this, right](const QString& label) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        right->addRow(label, e);
        return e;
    };
    m_Start = figure(QStringLiteral("Остаток на начало рас. пер.:"));
    m_Nach = figure(QStringLiteral("Начислено:"));
    m_Vipl = figure(QStringLiteral("Оплачено:"));
    m_End = figure(QStringLiteral("Остаток на конец рас. пер.:"));
    auto* lineButtons = new QHBoxLayout;
    m_Add = new QPushButton(QStringLiteral("Добавить"), this);
    m_Edit = new QPushButton(QStringLiteral("Редактировать"), this);
    m_Del = new QPushButton(QStringLiteral("Удалить"), this);
    lineButtons->addWidget(m_Add);
    lineButtons->addWidget(m_Edit);
    lineButtons->addWidget(m_Del);
    right->addRow(lineButtons);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_Save = new QPushButton(QStringLiteral("Сохранить"), this);
    m_Cancel = new QPushButton(QStringLiteral("Отменить"), this);
    buttons->addWidget(m_Save);
    buttons->addWidget(m_Cancel);
    for (auto [w, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{m_Grup, "m_Grup"},
                                                                 {m_Grid, "m_Grid"},
                                                                 {m_Data, "m_Data"},
                                                                 {m_Summa, "m_Summa"},
                                                                 {m_Box, "m_Box"},
                                                                 {m_Add, "m_Add"},
                                                                 {m_Edit, "m_Edit"},
                                                                 {m_Del, "m_Del"},
                                                                 {m_Save, "m_Save"},
                                                                 {m_Cancel, "m_Cancel"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }
    showAll();
    search_->showList(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_Data, m_Summa, m_Box}) {
        search_->hideOnFocus(w);
    }

    // The date and the amount of the panel into the form; false, the amount's refusal told,
    // when the amount typed is no number.
    auto takeEntry = [this, &ui] {
        const auto amount = typedAmount(*m_Summa, ui);
        if (!amount) {
            m_Summa->setFocus();
            return false;
        }
        form_.typeDate(m_Data->m_getdata());
        form_.typeAmount(*amount);
        return true;
    };
    connect(m_Grup, &QComboBox::activated, this, [this](int index) {
        form_.chooseGroup(groupAt(form_.groups(), index));
        showAll();
        focusField();
    });
    connect(m_AddGrup, &QToolButton::clicked, this, [this] {
        form_.addGroup();
        showAll();
    });
    // An amount that is no number is told as the box is left, and the box keeps it.
    checkAmountWhenLeft(*new controls::LeftChecks(this), *m_Summa, ui, [this](const Money& amount) {
        form_.typeAmount(amount);
        showPanel();
    });
    connect(m_Box, &QCheckBox::clicked, this, [this](bool on) {
        form_.setBox(on);
        showPanel();
    });
    // Moving to another line by the keys selects it as a click does, so that "Удалить" and
    // "Редактировать" act on the line highlighted.
    connect(m_Grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int before, int) {
        if (row != before && row >= 0 && row < int(order_.size())) {
            form_.selectLine(order_[std::size_t(row)], false);
            showChildren();
            showPanel();
        }
    });
    connect(m_Grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < int(order_.size())) {
            form_.selectLine(order_[std::size_t(row)], true);
            showChildren();
            showPanel();
        }
    });
    connect(m_Add, &QPushButton::clicked, this, [this, takeEntry] {
        if (!takeEntry()) {
            return;
        }
        form_.add();
        showAll();
        focusField();
    });
    connect(m_Edit, &QPushButton::clicked, this, [this, takeEntry] {
        if (!takeEntry()) {
            return;
        }
        form_.edit();
        showAll();
        focusField();
    });
    connect(m_Del, &QPushButton::clicked, this, [this] {
        form_.remove();
        showAll();
    });
    connect(m_Save, &QPushButton::clicked, this, [this] {
        if (form_.save()) {
            accept();
            return;
        }
        focusField();
    });
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ViplataDialog::showAll() {
    m_Title->setText(form_.title());
    fillGroups(m_Grup, form_.groups(), form_.group());
    paintLacking(m_Grup, form_.highlighted(Form::Field::Group));
    showGrid();
    showChildren();
    showPanel();
}

void ViplataDialog::showGrid() {
    // The rebuild shows the form's selection; it is no move of the user's.
    const QSignalBlocker quiet(m_Grid);
    order_ = form_.shown();
    m_Grid->setRowCount(int(order_.size()));
    const auto& lines = form_.lines();
    int selectedRow = -1;
    for (int r = 0; r < int(order_.size()); ++r) {
        const auto& l = lines[std::size_t(order_[std::size_t(r)])];
        const QStringList name = form_.cardName(l.child);
        const QStringList cells{name.value(0),
                                name.value(1),
                                name.value(2),
                                l.date.toString(QStringLiteral("dd.MM.yyyy")),
                                l.summa.toString(),
                                l.prov > 0 ? QStringLiteral("Проведён") : "",
                                Form::rp_viplata_tip(l.tip).trimmed()};
        for (int c = 0; c < cells.size(); ++c) {
            m_Grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
        if (form_.selected() && *form_.selected() == order_[std::size_t(r)]) {
            selectedRow = r;
        }
    }
    if (selectedRow >= 0) {
        m_Grid->selectRow(selectedRow);
    }
}

void ViplataDialog::showChildren() {
    search_->fill(form_.children(), form_.current(), form_.showRemoved());
}

void ViplataDialog::showPanel() {
    search_->showName(form_.children(), form_.current());
    paintLacking(m_Name, form_.highlighted(Form::Field::Name));
    m_Data->m_setdata(shell::XValue(form_.m_Date));
    showAmount(*m_Summa, form_.amount());
    paintLacking(m_Summa, form_.highlighted(Form::Field::Amount));
    {
        const QSignalBlocker quiet(m_Box);
        m_Box->setChecked(form_.box());
    }
    m_Box->setText(form_.boxCaption());
    const auto& fig = form_.figures();
    m_Start->setText(fig.opening.toString());
    m_Nach->setText(fig.accrued.toString());
    m_Vipl->setText(fig.paid.toString());
    m_End->setText(fig.closing.toString());
    m_Edit->setEnabled(form_.editEnabled());
    m_Del->setEnabled(form_.deleteEnabled());
}

void ViplataDialog::focusField() {
    switch (form_.focus()) {
        case Form::Field::Group:
            m_Grup->setFocus();
            break;
        case Form::Field::Name:
            m_Name->setFocus();
            break;
        case Form::Field::Date:
            m_Data->setFocus();
            break;
        case Form::Field::Amount:
            m_Summa->setFocus();
            break;
    }
}

}  // namespace vorn::parentalfees
