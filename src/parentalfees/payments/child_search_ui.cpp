#include "parentalfees/payments/child_search_ui.h"

#include "platform/codepage/codepage.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableWidget>
#include <QSignalBlocker>

namespace vorn::parentalfees {

ChildSearch::ChildSearch(QWidget* owner, QFormLayout* form, Actions actions)
    : QObject(owner), actions_(std::move(actions)) {
    m_Name = new QLineEdit(owner);
    form->addRow(QStringLiteral("Ребёнок:"), m_Name);
    m_Children = new QTableWidget(0, 4, owner);
    m_Children->setHorizontalHeaderLabels({QStringLiteral("Фамилия"), QStringLiteral("Имя"),
                                           QStringLiteral("Отчество"),
                                           QStringLiteral("Снятие_с_учёта")});
    m_Children->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Children->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Children->setSelectionMode(QAbstractItemView::SingleSelection);
    m_Children->verticalHeader()->hide();
    m_Children->verticalHeader()->setDefaultSectionSize(20);
    m_Children->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_Children->horizontalHeader()->setStretchLastSection(true);
    m_Children->setMaximumHeight(140);
    m_ChildrenLabel = new QLabel(QStringLiteral(" Список детей:"), owner);
    form->addRow(m_ChildrenLabel, m_Children);
    m_ShowRemoved = new QCheckBox(QStringLiteral("Показывать отчисленных"), owner);
    form->addRow(m_ShowRemoved);
    m_Name->setObjectName(QStringLiteral("m_Name"));
    m_Children->setObjectName(QStringLiteral("m_Children"));
    m_ShowRemoved->setObjectName(QStringLiteral("m_ShowRemoved"));
    m_Name->installEventFilter(this);
    m_Children->installEventFilter(this);

    connect(m_Name, &QLineEdit::textEdited, this, [this](const QString& text) {
        actions_.search(text);
        actions_.changed();
    });
    connect(m_Name, &QLineEdit::editingFinished, this, [this] { actions_.changed(); });
    connect(m_Children, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
        if (filling_ || row == previous || row < 0 || row >= int(ids_.size())) {
            return;
        }
        actions_.move(ids_[std::size_t(row)]);
        actions_.changed();
    });
    connect(m_ShowRemoved, &QCheckBox::clicked, this, [this](bool on) {
        actions_.showRemoved(on);
        actions_.changed();
    });
}

void ChildSearch::hideOnFocus(QWidget* field) {
    hiding_.push_back(field);
    field->installEventFilter(this);
    for (QWidget* w : field->findChildren<QWidget*>()) {
        w->installEventFilter(this);
    }
}

void ChildSearch::showList(bool shown) {
    m_ChildrenLabel->setVisible(shown);
    m_Children->setVisible(shown);
    m_ShowRemoved->setVisible(shown);
}

void ChildSearch::setEnabled(bool on) {
    m_Name->setEnabled(on);
    m_Children->setEnabled(on);
    m_ShowRemoved->setEnabled(on);
}

void ChildSearch::fill(const std::vector<StayChild>& children,
                       std::optional<std::int64_t> current, bool showRemoved) {
    filling_ = true;
    m_Children->clearContents();
    m_Children->setRowCount(int(children.size()));
    ids_.clear();
    int row = -1;
    for (const auto& c : children) {
        const int at = int(ids_.size());
        const QStringList cells{c.surname.trimmed(), c.name.trimmed(), c.patronymic.trimmed(),
                                c.removed.toString(QStringLiteral("dd.MM.yyyy"))};
        for (int col = 0; col < cells.size(); ++col) {
            m_Children->setItem(at, col, new QTableWidgetItem(cells[col]));
        }
        if (current && c.id == *current && row < 0) {
            row = at;
        }
        ids_.push_back(c.id);
    }
    if (row >= 0) {
        m_Children->setCurrentCell(row, 0);
    } else {
        m_Children->setCurrentCell(-1, -1);
    }
    const QSignalBlocker quiet(m_ShowRemoved);
    m_ShowRemoved->setChecked(showRemoved);
    filling_ = false;
}

void ChildSearch::showName(const std::vector<StayChild>& children,
                           std::optional<std::int64_t> current) {
    if (m_Name->hasFocus()) {
        return;
    }
    QString name;
    for (const auto& c : children) {
        if (current && c.id == *current) {
            name = c.fullName();
        }
    }
    m_Name->setText(name);
}

bool ChildSearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_Name) {
            showList(true);
        } else {
            for (QWidget* w : hiding_) {
                if (watched == w || w->isAncestorOf(qobject_cast<QWidget*>(watched))) {
                    showList(false);
                    actions_.left();
                    break;
                }
            }
        }
    }
    // Keys in the list: Enter goes on, Backspace and characters edit the name.
    if (watched == m_Children && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            actions_.next();
            return true;
        }
        QString name = m_Name->text();
        if (key->key() == Qt::Key_Backspace) {
            name.chop(1);
        } else {
            const QString typed = key->text();
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            const char16_t c = typed.size() == 1 ? typed[0].unicode() : 0;
            // Characters 33 to 239 of the code page, 127 aside.
            const auto byte = c ? codepage::cp1251Byte(c) : std::nullopt;
            if (!plain || !byte || *byte < 33 || *byte > 239 || *byte == 127) {
                return QObject::eventFilter(watched, event);
            }
            name += typed;
        }
        actions_.search(name);
        actions_.changed();
        m_Name->setText(name);  // the search text, until the name box is left
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vorn::parentalfees
