#include "parentalfees/master/form_rod_plata_edit_grup_ui.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

EditGrupDialog::EditGrupDialog(form_rod_plata_edit_grup& chooser, QWidget* parent)
    : QDialog(parent), chooser_(chooser) {
    setWindowTitle(form_rod_plata_edit_grup::kCaption);
    resize(640, 420);
    auto* top = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    top->addLayout(lists, 1);
    m_ListAll = new QListWidget(this);
    m_ListEdit = new QListWidget(this);
    auto* middle = new QVBoxLayout;
    auto button = [this, middle](QStyle::StandardPixmap icon, const char* name) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setObjectName(QString::fromLatin1(name));
        middle->addWidget(b);
        return b;
    };
    middle->addStretch();
    m_ButtonAdd = button(QStyle::SP_ArrowRight, "m_ButtonAdd");
    m_ButtonAddAll = button(QStyle::SP_MediaSeekForward, "m_ButtonAddAll");
    m_ButtonDel = button(QStyle::SP_ArrowLeft, "m_ButtonDel");
    m_ButtonDelAll = button(QStyle::SP_MediaSeekBackward, "m_ButtonDelAll");
    middle->addStretch();
    lists->addWidget(m_ListAll, 1);
    lists->addLayout(middle);
    lists->addWidget(m_ListEdit, 1);
    m_ListAll->setObjectName(QStringLiteral("m_ListAll"));
    m_ListEdit->setObjectName(QStringLiteral("m_ListEdit"));
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_Cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_Commit = new QPushButton(QStringLiteral("Занести"), this);
    m_Cancel->setObjectName(QStringLiteral("m_Cancel"));
    m_Commit->setObjectName(QStringLiteral("m_Commit"));
    m_Commit->setDefault(true);
    buttons->addWidget(m_Cancel);
    buttons->addWidget(m_Commit);
    showLists();

    auto add = [this] {
        chooser_.add(m_ListAll->currentRow());
        showLists();
    };
    auto remove = [this] {
        chooser_.remove(m_ListEdit->currentRow());
        showLists();
    };
    connect(m_ButtonAdd, &QToolButton::clicked, this, add);
    connect(m_ButtonDel, &QToolButton::clicked, this, remove);
    // A double click moves the entry clicked.
    connect(m_ListAll, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        chooser_.add(m_ListAll->row(item));
        showLists();
    });
    connect(m_ListEdit, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        chooser_.remove(m_ListEdit->row(item));
        showLists();
    });
    connect(m_ButtonAddAll, &QToolButton::clicked, this, [this] {
        chooser_.addAll();
        showLists();
    });
    connect(m_ButtonDelAll, &QToolButton::clicked, this, [this] {
        chooser_.removeAll();
        showLists();
    });
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_Commit, &QPushButton::clicked, this, [this] {
        chooser_.commit();
        accept();
    });
}

void EditGrupDialog::showLists() {
    auto fill = [](QListWidget* list, const form_rod_plata_edit_grup::Entries& entries) {
        const int row = list->currentRow();
        list->clear();
        for (const auto& e : entries) {
            list->addItem(e.text);
        }
        if (list->count() > 0) {
            list->setCurrentRow(std::clamp(row, 0, list->count() - 1));
        }
    };
    fill(m_ListAll, chooser_.left());
    fill(m_ListEdit, chooser_.right());
}

}  // namespace vorn::parentalfees
