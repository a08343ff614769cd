#include "parentalfees/accruals/form_rod_plata_nachisl_ui.h"

#include "parentalfees/attendance/month_list_ui.h"
#include "parentalfees/master/fee_editor.h"
#include "parentalfees/master/master_widgets_ui.h"

#include <QCheckBox>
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

#include <map>

namespace vorn::parentalfees {

using Form = form_rod_plata_nachisl;

namespace {

enum Column { Name, Kof, Days, Hours, Amount };

// The figure each typed column holds.
const std::map<int, CellFigure>& cellFigures() {
    static const std::map<int, CellFigure> figures{{Kof, CellFigure::Coefficient},
                                                   {Days, CellFigure::Days},
                                                   {Hours, CellFigure::Hours},
                                                   {Amount, CellFigure::Amount}};
    return figures;
}

void showText(QLineEdit* field, const QString& text) {
    if (field->text() != text) {
        field->setText(text);
    }
}

}  // namespace

NachislDialog::NachislDialog(form_rod_plata_nachisl& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setWindowTitle(Form::kCaption);
    resize(760, 560);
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
    m_Tip = new QComboBox(this);
    m_Tip->addItems(FeeEditor::kTipTexts);
    f->addRow(QStringLiteral("Тип оплаты:"), m_Tip);
    m_TarifLabel = new QLabel(this);
    // Wide enough for either of its two texts.
    m_TarifLabel->setMinimumWidth(
        m_TarifLabel->fontMetrics().horizontalAdvance(QStringLiteral("Цена одного дня:")) + 4);
    m_Tarif = new QLineEdit(this);
    numberField(m_Tarif, 2);
    f->addRow(m_TarifLabel, m_Tarif);
    m_UsePosech = new QCheckBox(QStringLiteral("Использовать данные табеля посещения"), this);
    top->addWidget(m_UsePosech);
    m_List = new QTableWidget(0, 5, this);
    m_List->setHorizontalHeaderLabels(
        {QStringLiteral("ФИО"), QStringLiteral("Коэф. оплаты"), QStringLiteral("Количество дней"),
         QStringLiteral("Количество часов"), QStringLiteral("Сумма")});
    m_List->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_List->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    m_List->verticalHeader()->hide();
    m_List->setItemDelegate(new NumberCells(cellFigures(), m_List));
    top->addWidget(m_List, 1);
    auto* totals = new QFormLayout;
    top->addLayout(totals);
    m_Count = new QLineEdit(this);
    m_Count->setReadOnly(true);
    totals->addRow(QStringLiteral("Количесво детей в группе:"), m_Count);
    m_Itog = new QLineEdit(this);
    numberField(m_Itog, 2);
    totals->addRow(QStringLiteral("Итого начислено:"), m_Itog);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    m_EditDeti = new QPushButton(QStringLiteral("Редактировать детей"), this);
    buttons->addWidget(m_EditDeti);
    buttons->addStretch();
    m_Save = new QPushButton(form.saveCaption(), this);
    m_Cancel = new QPushButton(QStringLiteral("Отменить"), this);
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
                                                                 {m_Tip, "m_Tip"},
                                                                 {m_Tarif, "m_Tarif"},
                                                                 {m_UsePosech, "m_UsePosech"},
                                                                 {m_List, "m_List"},
                                                                 {m_Count, "m_Count"},
                                                                 {m_Itog, "m_Itog"},
                                                                 {m_EditDeti, "m_EditDeti"},
                                                                 {m_Save, "m_Save"},
                                                                 {m_Cancel, "m_Cancel"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }
    for (QLineEdit* field : {m_Day, m_Clock, m_Tarif}) {
        field->installEventFilter(this);
    }
    showForm();

    connect(m_Grup, &QComboBox::activated, this, [this](int index) {
        form_.chooseGroup(groupAt(form_.groups(), index));
        showForm();
        focusField();
    });
    connect(m_AddGrup, &QToolButton::clicked, this, [this] {
        form_.addGroup();
        showForm();
    });
    connect(m_Tip, &QComboBox::activated, this, [this](int index) {
        form_.chooseTip(index);
        showForm();
    });
    connect(m_Day, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int days = text.toInt(&ok);
        form_.typeDays(ok ? std::optional<int>(days) : std::nullopt);
        showText(m_Day, form_.days() ? QString::number(*form_.days()) : QString());
        colour();
    });
    connect(m_Clock, &QLineEdit::textEdited, this, [this](const QString& text) {
        const auto typed = text.isEmpty() ? std::nullopt : Money::parse(text);
        form_.typeHours(typed);
        if (!typed || !form_.hours() || *typed != *form_.hours()) {
            showText(m_Clock, form_.hours() ? form_.hours()->toString() : QString());
        }
        colour();
    });
    connect(m_Tarif, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.typeRate(Money::parse(text).value_or(Money()));
        colour();
    });
    connect(m_Itog, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.typeTotal(Money::parse(text).value_or(Money()));
        showHeader();
        showLines();
    });
    connect(m_UsePosech, &QCheckBox::clicked, this, [this](bool on) {
        form_.setUseSheet(on);
        showForm();
        focusField();
    });
    connect(m_List, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_) {
            return;
        }
        if (const auto figure = cellFigures().find(item->column()); figure != cellFigures().end()) {
            form_.typeLineCell(item->row(), figure->second, item->text());
        }
        // What was not taken shows the line's value again.
        QTimer::singleShot(0, this, [this] {
            showHeader();
            showLines();
        });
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

bool NachislDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == m_Day || watched == m_Clock || watched == m_Tarif)) {
        if (watched == m_Day) {
            form_.leaveDays();
        } else if (watched == m_Clock) {
            form_.leaveHours();
        } else {
            form_.leaveRate();
        }
        showHeader();
        showLines();
    }
    return QDialog::eventFilter(watched, event);
}

void NachislDialog::showForm() {
    m_Title->setText(form_.title());
    fillGroups(m_Grup, form_.groups(), form_.group());
    showHeader();
    showLines();
}

void NachislDialog::showHeader() {
    showText(m_Day, form_.days() ? QString::number(*form_.days()) : QString());
    showText(m_Clock, form_.hours() ? form_.hours()->toString() : QString());
    m_Tip->setCurrentIndex(form_.tip());
    m_TarifLabel->setText(form_.rateLabel());
    if (!m_Tarif->hasFocus()) {
        showText(m_Tarif, form_.rate().toString());
    }
    m_Tarif->setEnabled(form_.rateEnabled());
    m_Itog->setReadOnly(!form_.totalEnabled());
    {
        const QSignalBlocker quiet(m_UsePosech);
        m_UsePosech->setChecked(form_.useSheet());
    }
    colour();
}

void NachislDialog::showLines() {
    filling_ = true;
    const auto& lines = form_.lines();
    m_List->setRowCount(int(lines.size()));
    auto number = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    for (int r = 0; r < int(lines.size()); ++r) {
        const auto& l = lines[std::size_t(r)];
        auto* name = new QTableWidgetItem(l.name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_List->setItem(r, Name, name);
        m_List->setItem(r, Kof, number(l.kof.toString()));
        m_List->setItem(r, Days, number(QString::number(l.days)));
        m_List->setItem(r, Hours, number(l.hours.toString()));
        m_List->setItem(r, Amount, number(l.amount.toString()));
    }
    filling_ = false;
    showTotals();
}

void NachislDialog::showTotals() {
    m_Count->setText(QString::number(form_.count()));
    if (!m_Itog->hasFocus()) {
        showText(m_Itog, form_.total().toString());
    }
}

void NachislDialog::colour() {
    paintLacking(m_Grup, form_.highlighted(Form::Field::Group));
    paintLacking(m_Day, form_.highlighted(Form::Field::Days));
    paintLacking(m_Clock, form_.highlighted(Form::Field::Hours));
    paintLacking(m_Tip, form_.highlighted(Form::Field::Tip));
    paintLacking(m_Tarif, form_.highlighted(Form::Field::Rate));
}

void NachislDialog::focusField() {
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
        case Form::Field::Tip:
            m_Tip->setFocus();
            break;
        case Form::Field::Rate:
            m_Tarif->setFocus();
            break;
        case Form::Field::Total:
            m_Itog->setFocus();
            break;
        case Form::Field::List:
            m_List->setFocus();
            break;
    }
}

}  // namespace vorn::parentalfees
