/*
 * Builds the settings dialog from the key table and passes each tick straight to the form, which
 * stores it. OK therefore saves nothing: it sets the form's return flag and accepts the dialog,
 * and ticks made before leaving another way stay stored.
 */
#include "documents/form_enterdoc_set_view_ui.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vorn::documents {

SetViewWindow::SetViewWindow(shell::WorkstationSettings& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(store) {
    setWindowTitle(QStringLiteral("  Настройка таблицы документов"));
    // Must precede the loop, which takes the state of the boxes from the form's values.
    form_.Init();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Дополнительные колонки в документе:"), this));
    for (const JournalSettingKey& k : journalSettingKeys()) {
        const QString key = QString::fromLatin1(k.key);
        auto* b = new QCheckBox(QString::fromUtf8(k.label), this);
        b->setObjectName(QString::fromLatin1(k.box));
        b->setChecked(form_.value(key));
        b->setEnabled(k.enabled);
        if (key == QLatin1String("doc_col_s_no500")) {
            b->setToolTip(QStringLiteral(
                " исключать из суммы по документу суммы проводок с 500-ми счетами "));
        }
        // Connected after setChecked, so filling the box does not count as a user's tick.
        connect(b, &QCheckBox::toggled, this, [this, key](bool on) { form_.setValue(key, on); });
        boxes_[key] = b;
        layout->addWidget(b);
    }
    cmdOk = new QPushButton(QStringLiteral("  ОК"), this);
    layout->addWidget(cmdOk);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        form_.cmdOk();
        accept();
    });
    cmdOk->setDefault(true);
    cmdOk->setFocus();
}

// Null for a key that has no row in the table.
QCheckBox* SetViewWindow::box(const QString& key) const {
    auto it = boxes_.find(key);
    return it == boxes_.end() ? nullptr : it->second;
}

void SetViewWindow::placeAt(QPoint at) {
    // The layout's size has to be settled first, because the placement computes with width and
    // height.
    adjustSize();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const DialogPlace p =
        placeSetView(at.x(), at.y(), width(), height(), screen.width(), screen.height());
    move(p.left, p.top);
}

}  // namespace vorn::documents
