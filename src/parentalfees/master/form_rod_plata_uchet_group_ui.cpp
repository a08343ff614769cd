#include "parentalfees/master/form_rod_plata_uchet_group_ui.h"

#include "parentalfees/master/fee_editor.h"
#include "parentalfees/master/master_widgets_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

namespace {
void fill(QComboBox* box, const std::vector<form_rod_plata_uchet_group::Choice>& list,
          std::optional<std::int64_t> chosen) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (const auto& c : list) {
        box->addItem(c.text, qint64(c.key));
    }
    box->setCurrentIndex(chosen ? box->findData(qint64(*chosen)) : -1);
}

std::optional<std::int64_t> keyOfBox(QComboBox* box) {
    if (box->currentIndex() < 0) {
        return std::nullopt;
    }
    return box->currentData().toLongLong();
}
}  // namespace

NotMovedDialog::NotMovedDialog(const std::vector<form_rod_plata_uchet_group::NotMoved>& children,
                               QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(kCaption);
    auto* top = new QVBoxLayout(this);
    m_Grid = new QTableWidget(int(children.size()), 4, this);
    m_Grid->setObjectName(QStringLiteral("m_Grid"));
    m_Grid->setHorizontalHeaderLabels({QStringLiteral("ID_Uchet"), QStringLiteral("ID_Dety"),
                                       QStringLiteral("ID_Lgota"), QStringLiteral("Balans")});
    m_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Grid->verticalHeader()->hide();
    for (int i = 0; i < int(children.size()); ++i) {
        const auto& c = children[std::size_t(i)];
        const QStringList cells{QString::number(c.stay), QString::number(c.child),
                                QString::number(c.lgota), c.balance.toString()};
        for (int col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_Grid->setItem(i, col, item);
        }
    }
    m_Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    top->addWidget(m_Grid);
    auto* close = new QPushButton(QStringLiteral("OK"), this);
    close->setObjectName(QStringLiteral("m_Close"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    top->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 260);
}

UchetGroupDialog::UchetGroupDialog(form_rod_plata_uchet_group& form, QWidget* parent,
                                   std::function<int(QDialog&)> execDialog)
    : QDialog(parent), form_(form), execDialog_(std::move(execDialog)) {
    setWindowTitle(form_rod_plata_uchet_group::kCaption);
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    top->addLayout(f);
    m_GrupOld = new QComboBox(this);
    f->addRow(QStringLiteral("Старая группа:"), m_GrupOld);
    auto* row = new QHBoxLayout;
    m_GrupNew = new QComboBox(this);
    Command3 = new QToolButton(this);
    Command3->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    row->addWidget(m_GrupNew, 1);
    row->addWidget(Command3);
    f->addRow(QStringLiteral("Новая группа:"), row);
    m_Date = new QComboBox(this);
    m_Date->addItems(form_rod_plata_uchet_group::monthItems(form.lastDay().year()));
    m_Date->setCurrentIndex(form.m_Date - 1);
    top->addWidget(new QLabel(
        QStringLiteral("Дата перевода: ( выход из старой - зачисление в новую )"), this));
    top->addWidget(m_Date);
    top->addWidget(new QLabel(QStringLiteral("   Список детей:"), this));
    m_Grild = new QTableWidget(0, 7, this);
    m_Grild->setHorizontalHeaderLabels(
        {QStringLiteral("№"), QStringLiteral("Фамилия"), QStringLiteral("Имя"),
         QStringLiteral("Отчество"), QStringLiteral("Дата постановки на учёт"),
         QStringLiteral("Баланс"), QStringLiteral("Категория льгот")});
    m_Grild->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grild->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Grild->verticalHeader()->hide();
    m_Grild->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    top->addWidget(m_Grild, 1);
    m_BEdit = new QPushButton(QStringLiteral("Редактировать список детей"), this);
    m_Check = new QCheckBox(QStringLiteral("Отображать только должников"), this);
    m_Check2 = new QCheckBox(QStringLiteral("Переносить деньги"), this);
    m_Check2->setChecked(form.m_Check2);
    auto* opts = new QHBoxLayout;
    top->addLayout(opts);
    opts->addWidget(m_BEdit);
    opts->addWidget(m_Check);
    opts->addWidget(m_Check2);
    opts->addStretch();
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_BAdd = new QPushButton(QStringLiteral("Перевести"), this);
    Command7 = new QPushButton(FeeEditor::kCancel, this);
    buttons->addWidget(m_BAdd);
    buttons->addWidget(Command7);
    // Enter in a list ends the choice there; the buttons are pressed, not reached by Enter.
    for (QPushButton* b : {m_BEdit, m_BAdd, Command7}) {
        b->setAutoDefault(false);
    }
    for (auto [w, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{m_GrupOld, "m_GrupOld"},
                                                                 {m_GrupNew, "m_GrupNew"},
                                                                 {Command3, "Command3"},
                                                                 {m_Date, "m_Date"},
                                                                 {m_Grild, "m_Grild"},
                                                                 {m_BEdit, "m_BEdit"},
                                                                 {m_Check, "m_Check"},
                                                                 {m_Check2, "m_Check2"},
                                                                 {m_BAdd, "m_BAdd"},
                                                                 {Command7, "Command7"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }
    fillGroups();
    showRows();
    connect(m_GrupOld, &QComboBox::currentIndexChanged, this, [this] {
        form_.chooseOldGroup(keyOfBox(m_GrupOld));
        fill(m_GrupNew, form_.newGroups(), form_.m_GrupNew);
        showRows();
    });
    connect(m_GrupNew, &QComboBox::currentIndexChanged, this, [this] {
        form_.m_GrupNew = keyOfBox(m_GrupNew);
        colour();
    });
    connect(m_Date, &QComboBox::currentIndexChanged, this, [this](int i) {
        form_.m_Date = i + 1;
        showRows();
    });
    connect(m_Check, &QCheckBox::toggled, this, [this](bool on) {
        form_.m_Check = on;
        showRows();
    });
    connect(m_Check2, &QCheckBox::toggled, this, [this](bool on) { form_.m_Check2 = on; });
    const auto edit = [this] {
        if (form_.editList()) {
            showRows();
        } else {
            m_GrupOld->setFocus();
        }
    };
    connect(m_BEdit, &QPushButton::clicked, this, edit);
    connect(m_Grild, &QTableWidget::cellDoubleClicked, this, edit);
    connect(Command3, &QToolButton::clicked, this, [this] {
        if (form_.newGroup() > 0) {
            fillGroups();
            showRows();
        }
    });
    connect(m_BAdd, &QPushButton::clicked, this, [this] {
        if (form_.m_creatdata()) {
            if (!form_.notMoved().empty()) {
                NotMovedDialog list(form_.notMoved(), this);
                if (execDialog_) {
                    execDialog_(list);
                } else {
                    list.exec();
                }
            }
            accept();
        } else if (form_.focus() == form_rod_plata_uchet_group::Field::GrupOld) {
            m_GrupOld->setFocus();
        } else {
            m_GrupNew->setFocus();
        }
    });
    connect(Command7, &QPushButton::clicked, this, &QDialog::reject);
}

void UchetGroupDialog::fillGroups() {
    fill(m_GrupOld, form_.oldGroups(), form_.m_GrupOld);
    fill(m_GrupNew, form_.newGroups(), form_.m_GrupNew);
    colour();
}

void UchetGroupDialog::showRows() {
    const auto rows = form_.rows();
    const auto current = m_Grild->currentRow() >= 0 && m_Grild->item(m_Grild->currentRow(), 0)
                             ? m_Grild->item(m_Grild->currentRow(), 0)->data(Qt::UserRole)
                             : QVariant();
    m_Grild->setRowCount(int(rows.size()));
    int at = rows.empty() ? -1 : 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        const auto& r = rows[std::size_t(i)];
        const QStringList cells{QString::number(r.number),
                                r.nameF,
                                r.nameN,
                                r.nameO,
                                r.start.toString(QStringLiteral("dd.MM.yyyy")),
                                r.balance.toString(),
                                r.category};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 0) {
                item->setData(Qt::UserRole, qint64(r.child));
            }
            if (c == 5) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_Grild->setItem(i, c, item);
        }
        if (current.isValid() && current.toLongLong() == r.child) {
            at = i;
        }
    }
    if (at >= 0) {
        m_Grild->selectRow(at);
    }
    colour();
}

// An empty group choice is highlighted.
void UchetGroupDialog::colour() {
    paintLacking(m_GrupOld, m_GrupOld->currentIndex() < 0);
    paintLacking(m_GrupNew, m_GrupNew->currentIndex() < 0);
}

}  // namespace vorn::parentalfees
