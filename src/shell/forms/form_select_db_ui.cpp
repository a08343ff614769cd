/*
 * Builds the dialog for choosing a database folder and wires it to form_select_db, which holds the
 * state and does the work. A click goes to the form, and showList then redraws the list and the
 * last opened folder from what the form holds. The update folder has a box of its own, refreshed
 * by its own handlers. A form step that returns true closes the dialog with accept; cancelling
 * goes through reject, which tells the form first.
 */
#include "shell/forms/form_select_db_ui.h"

#include "shell/forms/form_select_db.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace vorn::shell {
namespace {

// Double-clicking the read-only box makes it editable.
class EditOnDoubleClick : public QObject {
public:
    using QObject::QObject;
    // Returns false so that the box still handles the double click itself. The cast is right only
    // for a QLineEdit, so this filter must not be installed on anything else.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick) {
            static_cast<QLineEdit*>(o)->setReadOnly(false);
        }
        return false;
    }
};

}  // namespace

SelectDbDialog::SelectDbDialog(form_select_db& form, QWidget* parent)
    : CentredDialog(parent, kNoWindowButtons), form_(form) {
    setObjectName(QStringLiteral("form_select_db"));
    // No title; a blank, since an empty one makes the window manager show the program's name.
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("путь к Базе данных:"), this), 0, 0);
    cboPath_ = new QComboBox(this);
    cboPath_->setObjectName(QStringLiteral("cboPath"));
    cboPath_->setMinimumWidth(380);
    grid->addWidget(cboPath_, 0, 1);
    auto* tools = new QHBoxLayout;
    auto* cmdSelectPath = iconButton(this, "cmdSelectPath", QStyle::SP_DialogOpenButton,
                                     QStringLiteral(" Открыть Базу Данных "));
    auto* cmdMark =
        iconButton(this, "cmdMarkDefaultPath", QStyle::SP_DialogApplyButton,
                   QStringLiteral(" Пометить путь к Базе Данных используемым по умолчанию "));
    auto* cmdDelete = iconButton(this, "cmdDeletePath", QStyle::SP_TrashIcon,
                                 QStringLiteral(" Удалить путь из сохраненных "));
    auto* cmdLoad = iconButton(this, "cmdLoadFromRar", QStyle::SP_BrowserReload,
                               QStringLiteral(" Восстановить из Архива локально в каталог Dat "));
    for (auto* b : {cmdSelectPath, cmdMark, cmdDelete, cmdLoad}) {
        tools->addWidget(b);
    }
    grid->addLayout(tools, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("последний открываемый:"), this), 1, 0);
    lblLastOpened_ = new QLabel(this);
    lblLastOpened_->setObjectName(QStringLiteral("lblLastOpened"));
    lblLastOpened_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches the label's mouse events in
    // eventFilter.
    lblLastOpened_->installEventFilter(this);
    grid->addWidget(lblLastOpened_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("путь к папке Обновлений:"), this), 2, 0);
    txtPathToUpdate_ = new QLineEdit(this);
    txtPathToUpdate_->setObjectName(QStringLiteral("txtPathToUpdate"));
    txtPathToUpdate_->setReadOnly(true);
    // The filter is a child of the box it watches and is deleted with it.
    txtPathToUpdate_->installEventFilter(new EditOnDoubleClick(txtPathToUpdate_));
    grid->addWidget(txtPathToUpdate_, 2, 1);
    auto* updateRow = new QHBoxLayout;
    auto* cmdPathToUpdate = button(this, "cmdPathToUpdate", QStringLiteral("..."));
    auto* cmdUpdate = button(this, "cmdUpdate", QStringLiteral(" Обновить"));
    cmdUpdate->setEnabled(false);
    updateRow->addWidget(cmdPathToUpdate);
    updateRow->addWidget(cmdUpdate);
    grid->addLayout(updateRow, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdOk = button(this, "cmdOk", QStringLiteral("Выбрать"));
    cmdOk->setDefault(true);
    auto* cmdCancel = button(this, "cmdCancel", QStringLiteral("Отменить"));
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 3);

    // The combo box counts from 0, the form from 1. The activated signal comes only from the
    // user's choice, so setCurrentIndex in showList does not lead back here.
    connect(cboPath_, &QComboBox::activated, this, [this](int i) { form_.select(i + 1); });
    connect(cmdSelectPath, &QToolButton::clicked, this,
            [this] { act(&form_select_db::cmdSelectPath); });
    connect(cmdMark, &QToolButton::clicked, this,
            [this] { act(&form_select_db::cmdMarkDefaultPath); });
    connect(cmdDelete, &QToolButton::clicked, this,
            [this] { act(&form_select_db::cmdDeletePath); });
    // Not passed through act, because the result matters: true closes the dialog, false keeps it
    // open on a redrawn list.
    connect(cmdLoad, &QToolButton::clicked, this, [this] {
        if (form_.cmdLoadFromRar()) {
            accept();
        } else {
            showList();
        }
    });
    connect(cmdPathToUpdate, &QPushButton::clicked, this, [this] {
        form_.cmdPathToUpdate();
        txtPathToUpdate_->setText(form_.pathToUpdate());
    });
    // A box that is still read-only has no typed text to hand over. Otherwise the form takes the
    // text, and the box then shows the path the form holds.
    connect(txtPathToUpdate_, &QLineEdit::editingFinished, this, [this] {
        if (!txtPathToUpdate_->isReadOnly()) {
            form_.setPathToUpdate(txtPathToUpdate_->text());
            txtPathToUpdate_->setText(form_.pathToUpdate());
        }
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (form_.cmdOk()) {
            accept();
        } else {
            showList();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &SelectDbDialog::reject);
    // The shortcuts click the buttons, so key and mouse share one path. The pointers are captured
    // by value, since these locals end with the constructor.
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+O")), this,
                  [cmdSelectPath] { cmdSelectPath->click(); });
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+M")), this, [cmdMark] { cmdMark->click(); });
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+Del")), this,
                  [cmdDelete] { cmdDelete->click(); });
    txtPathToUpdate_->setText(form_.pathToUpdate());
    showList();
    cmdOk->setFocus();
    // Comes after the list and the texts are filled in, so that the size is reckoned from them.
    setFixedSize(sizeHint());
}

bool SelectDbDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblLastOpened_ && event->type() == QEvent::MouseButtonRelease) {
        form_.clickLastOpened();
        showList();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SelectDbDialog::act(void (form_select_db::*step)()) {
    (form_.*step)();
    showList();
}

// Clears first, or each redraw would add the entries again. For an empty list selected() is 0,
// which gives index -1, no current item in Qt.
void SelectDbDialog::showList() {
    cboPath_->clear();
    for (const auto& e : form_.entries()) {
        cboPath_->addItem(form_select_db::entryText(e));
    }
    cboPath_->setCurrentIndex(form_.selected() - 1);
    lblLastOpened_->setText(form_.lastOpened());
}

// The Cancel button and Esc both arrive here, so the form is told before the dialog closes.
void SelectDbDialog::reject() {
    form_.cmdCancel();
    QDialog::reject();
}

}  // namespace vorn::shell
