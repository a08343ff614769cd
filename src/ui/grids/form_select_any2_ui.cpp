#include "ui/grids/form_select_any2_ui.h"

#include "ui/grids/dialog_place_ui.h"
#include "ui/grids/form_enter_string_ui.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>

namespace vorn::grids {

SelectAny2Dialog::SelectAny2Dialog(form_select_any2& form, QWidget* parent)
    : SelectDialogBase("form_select_any2", parent), form_(form) {
    auto* row = buttons();
    cmdDelete = new QPushButton(QStringLiteral("Удалить"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setFocusPolicy(Qt::ClickFocus);
    cmdDelete->setAutoDefault(false);
    m_BtAdd = new QPushButton(QStringLiteral("Добавить"), this);
    m_BtAdd->setObjectName(QStringLiteral("m_BtAdd"));
    m_BtAdd->setAutoDefault(false);
    m_BtUpdate = new QPushButton(QStringLiteral("Обновить"), this);
    m_BtUpdate->setObjectName(QStringLiteral("m_BtUpdate"));
    m_BtUpdate->setAutoDefault(false);
    m_BtAdd->setVisible(form_.templateMode());
    m_BtUpdate->setVisible(form_.templateMode());
    row->insertWidget(0, cmdDelete);
    row->insertWidget(1, m_BtAdd);
    row->insertWidget(2, m_BtUpdate);
    showRows(form_.list().rows(), form_.widths());
    lstSelectAny->viewport()->installEventFilter(this);
    lstSelectAny->setContextMenuPolicy(Qt::NoContextMenu);
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        if (form_.cmdDelete()) {
            showRows(form_.list().rows(), form_.widths());
            standOn(form_.list().selected());
        }
    });
    connect(m_BtAdd, &QPushButton::clicked, this, [this] {
        if (form_.m_BtAdd()) {
            accept();
        }
    });
    connect(m_BtUpdate, &QPushButton::clicked, this, [this] {
        if (form_.m_BtUpdate()) {
            accept();
        }
    });
    setFixedSize(560, 340);
    standOn(form_.list().selected());
}

bool SelectAny2Dialog::eventFilter(QObject* watched, QEvent* event) {
    // A right click on a row chooses it, as "Выбрать" does.
    if (watched == lstSelectAny->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex at = lstSelectAny->indexAt(mouse->position().toPoint());
            if (at.isValid()) {
                lstSelectAny->setCurrentIndex(at);
                if (form_.cmdOk()) {
                    accept();
                }
            }
            return true;
        }
    }
    return SelectDialogBase::eventFilter(watched, event);
}

void SelectAny2Dialog::showEvent(QShowEvent* event) {
    SelectDialogBase::showEvent(event);
    placeInMainWindow(this, form_.left(), form_.top());
}

SelectAny2Result SelectAny2Dialog::run(form_select_any2& form, QWidget* parent) {
    SelectAny2Dialog dialog(form, parent);
    dialog.exec();
    return form.result;
}

form_select_any2::EnterName SelectAny2Dialog::nameEntry(QWidget* parent) {
    return [parent](const QString& caption, const EnterStringResult& start) {
        return EnterStringDialog::ask(caption, {}, {}, start, parent);
    };
}

}  // namespace vorn::grids
