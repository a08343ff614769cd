/*
 * Shows the rows of a form_sellinkeddocs as a modal list with check boxes and hands the ticks back
 * to it. The form has already read its data when the dialog is built, so the dialog only copies
 * rows into list items and, on "Выбрать", copies the check states back. runSelLinkedDocs ties the
 * two together and returns the joined numbers.
 */
#include "documents/form_sellinkeddocs_ui.h"

#include "shell/services/session.h"
#include "ui/controls/control_look.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn::documents {

SelLinkedDocsDialog::SelLinkedDocsDialog(form_sellinkeddocs& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setWindowTitle(form.caption);
    // These hints leave a title bar without a close button; Esc still rejects the dialog as
    // "Отменить" does.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (const QString icon = controls::pictureFile(QStringLiteral("grafic\\book.ico"));
        !icon.isEmpty()) {
        setWindowIcon(QIcon(icon));
    }
    auto* top = new QVBoxLayout(this);
    lstSelDocs = new QTreeWidget(this);
    lstSelDocs->setColumnCount(4);
    lstSelDocs->setHeaderLabels({QStringLiteral("Дата"), QStringLiteral("Номер"),
                                 QStringLiteral("Сумма"), QStringLiteral("Содержание")});
    lstSelDocs->setRootIsDecorated(false);
    // Equal character widths keep the sums, padded to 12 characters, in line.
    lstSelDocs->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Item i stands for rows[i]. The "Выбрать" handler relies on this, so sorting or filtering the
    // list would put ticks on the wrong documents.
    for (const form_sellinkeddocs::Row& r : form.rows) {
        auto* item = new QTreeWidgetItem({r.column(0), r.column(1), r.column(2), r.column(3)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, r.ticked ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        lstSelDocs->addTopLevelItem(item);
    }
    lstSelDocs->header()->resizeSection(0, 110);
    lstSelDocs->header()->resizeSection(1, 110);
    lstSelDocs->header()->resizeSection(2, 120);
    lstSelDocs->installEventFilter(this);
    top->addWidget(lstSelDocs);
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("Выбрать"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отменить"), this);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    top->addLayout(buttons);
    // The ticks must reach the rows before the form's cmdOk runs, because it builds the text from
    // them. Cancelling skips both steps and leaves the form's flag unset.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lstSelDocs->topLevelItemCount(); ++i) {
            form_.rows[std::size_t(i)].ticked =
                lstSelDocs->topLevelItem(i)->checkState(0) == Qt::Checked;
        }
        form_.cmdOk();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(620, 360);
    move(form.left, form.top);
    lstSelDocs->setFocus();
}

// Gives the list a current row when it first gets focus, so the keyboard has a row to act on. A
// row already current is kept, and the event is passed on in either case.
bool SelLinkedDocsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstSelDocs && event->type() == QEvent::FocusIn &&
        lstSelDocs->topLevelItemCount() > 0 && !lstSelDocs->currentItem()) {
        lstSelDocs->setCurrentItem(lstSelDocs->topLevelItem(0));
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> runSelLinkedDocs(shell::Session& session, const QString& koddok,
                                        const QString& chosen, int left, int top, QWidget* parent,
                                        const std::function<int(QDialog&)>& execDialog) {
    form_sellinkeddocs form(session.database(), session.pub, session.odate, koddok, chosen, left,
                            top);
    SelLinkedDocsDialog dialog(form, parent);
    execDialog(dialog);
    // The form's flag decides, not the value execDialog returns. No value means the choice was
    // cancelled; an empty text means it was confirmed with nothing ticked.
    if (!form.m_Flag_sld) {
        return std::nullopt;
    }
    return form.m_stringLinkedDocs;
}

}  // namespace vorn::documents
