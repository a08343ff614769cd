#include "materials/form_komissiya_ui.h"

#include "ui/controls/window_keys_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn::materials {
namespace {

// A box that selects its whole content on entry.
class WholeLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
};

}  // namespace

KomissiyaDialog::KomissiyaDialog(form_komissiya& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), form_(form) {
    setObjectName(QStringLiteral("form_komissiya"));
    setWindowTitle(QString());
    setModal(true);
    for (int i = 0; i < int(form_.fields.size()); ++i) {
        auto* box = new WholeLineEdit(form_.fields[i], this);
        box->setObjectName(QStringLiteral("field%1").arg(i));
        box->setCursorPosition(0);
        boxes_.push_back(box);
    }
    auto* panel = new QGridLayout;
    panel->setObjectName(QStringLiteral("m_PanelInfo"));
    panel->addWidget(new QLabel(QStringLiteral("(должность)"), this), 0, 1, Qt::AlignCenter);
    panel->addWidget(new QLabel(QStringLiteral("(расшифровка подписи)"), this), 0, 2,
                     Qt::AlignCenter);
    panel->addWidget(new QLabel(QStringLiteral("Председатель комиссии:"), this), 1, 0);
    panel->addWidget(boxes_[0], 1, 1);
    panel->addWidget(boxes_[1], 1, 2);
    panel->addWidget(new QLabel(QStringLiteral("Члены комиссии:"), this), 2, 0);
    for (int m = 0; m < 8; ++m) {
        panel->addWidget(boxes_[2 + 2 * m], 2 + m, 1);
        panel->addWidget(boxes_[3 + 2 * m], 2 + m, 2);
    }
    panel->addWidget(new QLabel(QStringLiteral("Назначенная приказом:"), this), 10, 0);
    panel->addWidget(boxes_[18], 10, 1, 1, 2);
    auto* order = new QHBoxLayout;
    order->addWidget(new QLabel(QStringLiteral("Номер:"), this));
    order->addWidget(boxes_[19]);
    order->addWidget(new QLabel(QStringLiteral("Дата:"), this));
    order->addWidget(boxes_[20]);
    panel->addLayout(order, 11, 1, 1, 2);
    panel->setColumnMinimumWidth(1, 260);
    panel->setColumnMinimumWidth(2, 260);

    auto* saveButton = new QPushButton(QStringLiteral(" Сохранить"), this);
    saveButton->setObjectName(QStringLiteral("cmdSave"));
    auto* cancelButton = new QPushButton(QStringLiteral("  Отменить "), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    saveButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addLayout(buttons);

    connect(saveButton, &QPushButton::clicked, this, &KomissiyaDialog::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The program's own keys do nothing while it is open: Ctrl+S reaches the boxes as a plain
    // key, which they pass on to the window (keyPressEvent); Esc is the dialog's reject.
    controls::takeProgramKeys(*this);
}

void KomissiyaDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        save();
        return;
    }
    QDialog::keyPressEvent(event);
}

void KomissiyaDialog::save() {
    for (int i = 0; i < int(boxes_.size()); ++i) {
        form_.fields[i] = boxes_[i]->text();
    }
    if (form_.save()) {
        accept();
    }
}

}  // namespace vorn::materials
