#include "parentalfees/attendance/form_rod_plata_posech2_ui.h"

#include "parentalfees/attendance/month_list_ui.h"
#include "parentalfees/master/master_widgets_ui.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

using Form = form_rod_plata_posech2;

PosechDialog::PosechDialog(form_rod_plata_posech2& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setWindowTitle(Form::kCaption);
    resize(620, 520);
    auto* top = new QVBoxLayout(this);
    m_Title = new QLabel(this);
    top->addWidget(m_Title);
    auto* f = new QFormLayout;
    top->addLayout(f);
    auto* groupRow = new QHBoxLayout;
    m_Grup = new QComboBox(this);
    m_Grup->setMinimumWidth(260);
    m_AddGrup = new QToolButton(this);
    m_AddGrup->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_AddGrup->setToolTip(QStringLiteral("Добавить группу"));
    groupRow->addWidget(m_Grup, 1);
    groupRow->addWidget(m_AddGrup);
    f->addRow(QStringLiteral("Группа:"), groupRow);
    m_Day = new QLineEdit(this);
    numberField(m_Day, 0);
    f->addRow(QStringLiteral("Количесво дней в месяце:"), m_Day);
    m_Clock = new QLineEdit(this);
    numberField(m_Clock, 2);
    f->addRow(QStringLiteral("Количество часов:"), m_Clock);
    m_List = new QTableWidget(0, 3, this);
    m_List->setHorizontalHeaderLabels({QStringLiteral("ФИО"), QStringLiteral("Количество дней"),
                                       QStringLiteral("Количество часов")});
    m_List->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_List->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_List->verticalHeader()->hide();
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_List->setItemDelegate(
        new NumberCells({{1, CellFigure::Days}, {2, CellFigure::Hours}}, m_List));
    top->addWidget(m_List, 1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    m_EditDeti = new QPushButton(QStringLiteral("Редактировать детей"), this);
    buttons->addWidget(m_EditDeti);
    buttons->addStretch();
    m_Save = new QPushButton(QStringLiteral("Сохранить"), this);
    m_Cancel = new QPushButton(form.cancelCaption(), this);
    buttons->addWidget(m_Save);
    buttons->addWidget(m_Cancel);
    // Enter ends the typing of a figure; the buttons are pressed, not reached by Enter.
    for (QPushButton* b : {m_EditDeti, m_Save, m_Cancel}) {
        b->setAutoDefault(false);
    }
    for (auto [w, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{m_Title, "m_Title"},
                                                                 {m_Grup, "m_Grup"},
                                                                 {m_AddGrup, "m_AddGrup"},
                                                                 {m_Day, "m_Day"},
                                                                 {m_Clock, "m_Clock"},
                                                                 {m_List, "m_List"},
                                                                 {m_EditDeti, "m_EditDeti"},
                                                                 {m_Save, "m_Save"},
                                                                 {m_Cancel, "m_Cancel"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }
    if (form.used()) {
        m_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_EditDeti->hide();
        m_Save->hide();
        for (QWidget* w : {static_cast<QWidget*>(m_Day), static_cast<QWidget*>(m_Clock),
                           static_cast<QWidget*>(m_Grup), static_cast<QWidget*>(m_AddGrup)}) {
            w->setEnabled(false);
        }
    }
    m_Day->installEventFilter(this);
    m_Clock->installEventFilter(this);
    showForm();

    // A form that is to close closes once the event that asked for it is over.
    auto closeIfAsked = [this](bool stays) {
        if (!stays) {
            QTimer::singleShot(0, this, &QDialog::reject);
        }
    };
    connect(m_Grup, &QComboBox::activated, this, [this, closeIfAsked](int index) {
        const bool stays = form_.chooseGroup(groupAt(form_.groups(), index));
        showForm();
        focusField();
        closeIfAsked(stays);
    });
    connect(m_AddGrup, &QToolButton::clicked, this, [this, closeIfAsked] {
        const bool stays = form_.addGroup();
        showForm();
        closeIfAsked(stays);
    });
    connect(m_Day, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int days = text.toInt(&ok);
        form_.typeDays(ok ? std::optional<int>(days) : std::nullopt);
        showFields();
    });
    connect(m_Clock, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.typeHours(text.isEmpty() ? std::nullopt : Money::parse(text));
        showFields();
    });
    connect(m_List, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_) {
            return;
        }
        if (item->column() == 1 || item->column() == 2) {
            form_.typeLineCell(item->row(),
                               item->column() == 1 ? CellFigure::Days : CellFigure::Hours,
                               item->text());
        }
        // What was not taken shows the line's value again.
        QTimer::singleShot(0, this, [this] { showLines(); });
    });
    connect(m_EditDeti, &QPushButton::clicked, this, [this] {
        form_.editChildren();
        showForm();
        focusField();
    });
    connect(m_Save, &QPushButton::clicked, this, [this] {
        if (form_.save()) {
            accept();
            return;
        }
        showForm();
        focusField();
    });
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool PosechDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == m_Day || watched == m_Clock)) {
        if (watched == m_Day) {
            form_.leaveDays();
        } else {
            form_.leaveHours();
        }
        showLines();
        showFields();
    }
    return QDialog::eventFilter(watched, event);
}

void PosechDialog::showForm() {
    m_Title->setText(form_.title());
    fillGroups(m_Grup, form_.groups(), form_.group());
    showFields();
    showLines();
}

void PosechDialog::showFields() {
    auto show = [](QLineEdit* field, const QString& text) {
        if (field->text() != text) {
            field->setText(text);
        }
    };
    show(m_Day, form_.days() ? QString::number(*form_.days()) : QString());
    // While typed, the hours stay as typed unless the limit cut them.
    const auto typed = Money::parse(m_Clock->text());
    if (!m_Clock->hasFocus() || !typed || !form_.hours() || *typed != *form_.hours()) {
        show(m_Clock, form_.hours() ? form_.hours()->toString() : QString());
    }
    colour();
}

void PosechDialog::showLines() {
    filling_ = true;
    const auto& lines = form_.lines();
    m_List->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const auto& l = lines[std::size_t(r)];
        auto* name = new QTableWidgetItem(l.name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_List->setItem(r, 0, name);
        auto* days = new QTableWidgetItem(QString::number(l.days));
        days->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_List->setItem(r, 1, days);
        auto* hours = new QTableWidgetItem(l.hours.toString());
        hours->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_List->setItem(r, 2, hours);
    }
    filling_ = false;
}

void PosechDialog::colour() {
    paintLacking(m_Grup, form_.highlighted(Form::Field::Group));
    paintLacking(m_Day, form_.highlighted(Form::Field::Days));
    paintLacking(m_Clock, form_.highlighted(Form::Field::Hours));
}

void PosechDialog::focusField() {
    switch (form_.focus()) {
        case Form::Field::Group:
            m_Grup->setFocus();
            break;
        case Form::Field::Days:
            m_Day->setFocus();
            break;
        case Form::Field::Hours:
            m_Clock->setFocus();
            break;
        case Form::Field::List:
            m_List->setFocus();
            break;
    }
}

}  // namespace vorn::parentalfees
