#include "documents/journal_copy_ui.h"

#include "documents/form_enterdoc_signature_ui.h"
#include "documents/journal_copy.h"
#include "shell/services/session.h"
#include "ui/controls/control_look.h"

#include <QBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace vorn::documents {

void hookJournalCopy(JournalWindow& window, shell::Session& session,
                     const std::function<int(QDialog&)>& execDialog,
                     SelectListOpener form_select_list) {
    auto copy = std::make_shared<JournalCopy>(session, window.form());
    copy->copyDialog = [&session, &window, execDialog](const shell::cls_Document& oDocument) {
        return runCopyDialog(session, oDocument, &window, execDialog);
    };
    window.cmdCopy->setEnabled(true);
    QObject::connect(window.cmdCopy, &QPushButton::clicked, &window, [&window, copy] {
        window.Cls_grid_form1->setFocus();
        const std::int64_t standOn = copy->cmdCopy(window.currentCounter());
        if (standOn != 0) {
            window.showLoaded(standOn);
        } else {
            window.showIfReloaded();
        }
        window.Cls_grid_form1->setFocus();
    });

    window.cmdReestr->setEnabled(bool(form_select_list));
    window.cmdReestr->setToolTip(
        QStringLiteral(" Экспорт Реестра Платежек в Формате казначейства "));
    QObject::connect(window.cmdReestr, &QPushButton::clicked, &window, [&window, form_select_list] {
        if (!form_select_list) {
            return;
        }
        // The command column is no container of its own here: the button
        // sits on the window.
        const QPoint at = JournalCopy::selectListAt(window.mapToGlobal(QPoint()), QPoint(),
                                                    window.cmdReestr->pos());
        form_select_list(at.y(), at.x());
    });

    // The add and edit pictures repeat Add and Edit; the edit picture's menu inverts.
    QToolButton* newPic = window.cmdNewPic;
    QToolButton* editPic = window.cmdEditPic;
    newPic->setEnabled(true);
    editPic->setEnabled(true);
    QObject::connect(newPic, &QToolButton::clicked, window.cmdNew, &QPushButton::click);
    QObject::connect(editPic, &QToolButton::clicked, window.cmdEdit, &QPushButton::click);

    auto* menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("cmdEditPicMenu"));
    QAction* invert = menu->addAction(QStringLiteral("   Перевернуть проводки в Документе"));
    const QString picture = controls::pictureFile(QStringLiteral("grafic\\rxm\\Invert.bmp"));
    if (!picture.isEmpty()) {
        invert->setIcon(QIcon(picture));
    }
    QObject::connect(invert, &QAction::triggered, &window, [&window] {
        if (window.form().invert_provodki(window.currentCounter())) {
            window.showLoaded();
        } else {
            window.showIfReloaded();
        }
    });
    editPic->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(editPic, &QWidget::customContextMenuRequested, menu,
                     [menu](const QPoint&) { menu->popup(QCursor::pos()); });
}

QMenu* cmdEditPicMenu(JournalWindow& window) {
    return window.findChild<QMenu*>(QStringLiteral("cmdEditPicMenu"));
}

}  // namespace vorn::documents
