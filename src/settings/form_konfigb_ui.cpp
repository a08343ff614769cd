#include "settings/form_konfigb_ui.h"

#include "shell/forms/dialog_ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn::settings {

KonfigbDialog::KonfigbDialog(form_konfigb& form, QWidget* parent)
    : QDialog(parent, shell::kNoWindowButtons | Qt::WindowMaximizeButtonHint), form_(form) {
    setObjectName(QStringLiteral("form_konfigb"));
    setWindowTitle(QString::fromUtf8(form_konfigb::kCaption));
    setMinimumSize(793, 456);
    auto* layout = new QHBoxLayout(this);
    lstOrg_ = new QTreeWidget(this);
    lstOrg_->setObjectName(QStringLiteral("lstOrg"));
    lstOrg_->setColumnCount(3);
    lstOrg_->setHeaderHidden(true);
    lstOrg_->setRootIsDecorated(false);
    lstOrg_->setColumnHidden(0, true);
    lstOrg_->setColumnWidth(1, 24);
    lstOrg_->setColumnWidth(2, 1000);
    lstOrg_->installEventFilter(this);
    layout->addWidget(lstOrg_, 1);
    auto* side = new QVBoxLayout;
    auto* cmdMarkDefault = shell::button(this, "cmdMarkDefault", QStringLiteral(" Пометить"));
    cmdMarkDefault->setToolTip(QStringLiteral(" Пометить используемой по умолчанию "));
    cmdMarkDefault->setFocusPolicy(Qt::ClickFocus);
    auto* cmdNew = shell::button(this, "cmdNew", QStringLiteral(" Добавить"));
    auto* cmdChange = shell::button(this, "cmdChange", QStringLiteral(" Изменить"));
    auto* cmdDelete = shell::button(this, "cmdDelete", QStringLiteral(" Удалить"));
    cmdDelete->setFocusPolicy(Qt::ClickFocus);
    auto* cmdSelect = shell::button(this, "cmdSelect", QStringLiteral("  Выбрать"));
    side->addWidget(cmdMarkDefault);
    side->addStretch();
    for (auto* b : {cmdNew, cmdChange, cmdDelete, cmdSelect}) {
        side->addWidget(b);
    }
    layout->addLayout(side);
    connect(cmdMarkDefault, &QPushButton::clicked, this,
            [this] { run(&form_konfigb::cmdMarkDefault); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { run(&form_konfigb::cmdNew); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { run(&form_konfigb::cmdChange); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { run(&form_konfigb::cmdDelete); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        form_.cmdSelect();
        accept();
    });
    connect(lstOrg_, &QTreeWidget::itemDoubleClicked, this,
            [this] { run(&form_konfigb::cmdChange); });
    connect(lstOrg_, &QTreeWidget::currentItemChanged, this,
            [this] { form_.current = lstOrg_->indexOfTopLevelItem(lstOrg_->currentItem()); });
    showList();
    resize(793, 456);
}

void KonfigbDialog::run(void (form_konfigb::*action)()) {
    (form_.*action)();
    showList();
}

void KonfigbDialog::showList() {
    QSignalBlocker quiet(lstOrg_);
    lstOrg_->clear();
    for (const auto& r : form_.rows()) {
        auto* item = new QTreeWidgetItem(lstOrg_);
        item->setText(0, QString::number(r.c_tab));
        item->setText(1, r.markText());
        item->setText(2, r.nameText());
    }
    if (form_.current >= 0 && form_.current < lstOrg_->topLevelItemCount()) {
        lstOrg_->setCurrentItem(lstOrg_->topLevelItem(form_.current));
    }
    lstOrg_->setFocus();
}

void KonfigbDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) {
        return;
    }
    if (!activatedBefore_) {
        activatedBefore_ = true;
        return;
    }
    // After the activation has been handled, outside the card that gave the focus back.
    QTimer::singleShot(0, this, [this] {
        const QWidget* modal = QApplication::activeModalWidget();
        if (isActiveWindow() && (!modal || modal == this)) {
            form_.refresh_list();
            showList();
        }
    });
}

void KonfigbDialog::closeEvent(QCloseEvent* event) {
    // Only Select closes the window, so the toolbar always hears of the organisation.
    if (result() != QDialog::Accepted) {
        event->ignore();
    }
}

bool KonfigbDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstOrg_) {
        if (event->type() == QEvent::FocusIn) {
            form_.listFocused();
            if (!lstOrg_->currentItem() && form_.current >= 0) {
                lstOrg_->setCurrentItem(lstOrg_->topLevelItem(form_.current));
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_W && key->modifiers() == Qt::ControlModifier) {
                run(&form_konfigb::cmdChange);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vorn::settings
