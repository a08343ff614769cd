#include "settings/form_call_dop_functions_ui.h"

#include "reference/editor_keys_ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"
#include "ui/controls/placement_ui.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QTreeWidget>

namespace vorn::settings {

namespace {

// The window's designed size, which is also its least.
constexpr int kWidth = 560;
constexpr int kHeight = 330;

}  // namespace

DopFunctionsDialog::DopFunctionsDialog(form_call_dop_functions& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      form_(form) {
    setObjectName(QStringLiteral("form_call_dop_functions"));
    setWindowTitle(form.caption());
    setMinimumSize(kWidth, kHeight);
    resize(kWidth, kHeight);
    lstSelect_ = new QTreeWidget(this);
    lstSelect_->setObjectName(QStringLiteral("lstSelect"));
    lstSelect_->setHeaderHidden(true);
    lstSelect_->setRootIsDecorated(false);
    lstSelect_->setColumnCount(6);
    const QList<int> widths = form.columnWidths();
    for (int c = 0; c < 6; ++c) {
        const int w = c < widths.size() ? widths[c] : 0;
        lstSelect_->setColumnHidden(c, w == 0);
        lstSelect_->setColumnWidth(c, w);
    }
    for (const auto& row : form.rows()) {
        auto* item = new QTreeWidgetItem(lstSelect_);
        const QString cells[6] = {
            row.value,      row.name, row.action ? QStringLiteral("*") : QString(),
            row.keepResult, row.stay, row.note};
        for (int c = 0; c < 6; ++c) {
            item->setText(c, form_call_dop_functions::cellText(cells[c]));
        }
    }
    lstSelect_->installEventFilter(this);
    edtIm_ = new QPlainTextEdit(this);
    edtIm_->setObjectName(QStringLiteral("edtIm"));
    edtIm_->setReadOnly(true);
    edtIm_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtIm_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtIm_->setFocusPolicy(Qt::NoFocus);
    cmdOk_ = shell::button(this, "cmdOk", QStringLiteral("  ОК "));
    cmdCancel_ = shell::button(this, "cmdCancel", QStringLiteral("Отмена"));
    cmdCancel_->setFocusPolicy(Qt::NoFocus);
    optView_ = new QToolButton(this);
    optView_->setObjectName(QStringLiteral("optView"));
    optView_->setCheckable(true);
    optView_->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    optView_->setToolTip(QStringLiteral(" показывать только ненулевые "));
    optView_->setFocusPolicy(Qt::NoFocus);
    optView_->setChecked(form.noteShown());
    connect(optView_, &QToolButton::clicked, this, [this] {
        form_.toggleView();
        layOut();
    });
    connect(cmdOk_, &QPushButton::clicked, this, &DopFunctionsDialog::confirm);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(lstSelect_, &QTreeWidget::itemDoubleClicked, this, &DopFunctionsDialog::confirm);
    connect(lstSelect_, &QTreeWidget::currentItemChanged, this, [this] {
        form_.setCurrent(lstSelect_->indexOfTopLevelItem(lstSelect_->currentItem()));
        showNote();
    });
    // F1 and the Ctrl keys of the windows behind do nothing while the chooser is open; Esc
    // cancels, as in every dialog.
    reference::installEditorKeys(this, [] {});
    if (form.current() >= 0) {
        lstSelect_->setCurrentItem(lstSelect_->topLevelItem(form.current()));
    }
    showNote();
    layOut();
    lstSelect_->setFocus();
}

void DopFunctionsDialog::placeNearPoint() {
    if (form_.hasPoint()) {
        controls::moveNear(this, form_.point(), 90, 70);
    }
}

void DopFunctionsDialog::layOut() {
    const int w = width();
    const int h = height();
    const bool note = form_.noteShown();
    lstSelect_->setGeometry(0, 0, w, form_.listHeight(h));
    edtIm_->setGeometry(0, h - 74, w, 40);
    edtIm_->setVisible(note);
    optView_->setGeometry(w - 30, h - 30, 26, 26);
    cmdCancel_->setGeometry(w - 30 - 8 - 90, h - 30, 90, 26);
    cmdOk_->setGeometry(w - 30 - 8 - 90 - 6 - 90, h - 30, 90, 26);
    optView_->setChecked(note);
}

void DopFunctionsDialog::showNote() {
    edtIm_->setPlainText(form_.note());
}

void DopFunctionsDialog::confirm() {
    // The row's action opens its dialog where this window stands.
    const QPoint at = controls::inMainArea(this);
    if (form_.confirm(at.y(), at.x())) {
        accept();
    }
}

void DopFunctionsDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

bool DopFunctionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstSelect_) {
        if (event->type() == QEvent::FocusIn) {
            form_.listFocused();
            if (!lstSelect_->currentItem() && form_.current() >= 0) {
                lstSelect_->setCurrentItem(lstSelect_->topLevelItem(form_.current()));
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Ctrl+W confirms, as a double click does; Esc is the cancel button's click.
            if (key->key() == Qt::Key_W && key->modifiers() == Qt::ControlModifier) {
                confirm();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                cmdCancel_->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DopFunctionsDialog::done(int result) {
    if (!finished_) {
        finished_ = true;
        form_.Destroy();
    }
    QDialog::done(result);
}

shell::XValue DopFunctionsChooser::open(const controls::DopFunctionsRequest& request) {
    // Errors while the chooser is open are shown; the handler before it comes back after.
    shell::ErrorHandlerScope shown(session_.database(), session_.oerror);
    form_call_dop_functions form(session_, request);
    DopFunctionsDialog dialog(form, &parent_);
    dialog.placeNearPoint();
    execDialog_(dialog);
    return form.m_return_value();
}

}  // namespace vorn::settings
