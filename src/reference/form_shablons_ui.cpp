/*
 * Shows the rows of a form_shablons in a read-only table and hands the chosen row to the `run`
 * callback. The button, a double click and Enter all meet in runCurrent, which passes on the
 * zero-based table row; it equals the index in rows() because the table is filled in that order
 * and never sorted here. openShablons ties the two halves together: it builds the form, points
 * `run` at its cmdRun and executes the dialog.
 */
#include "reference/form_shablons_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::reference {

ShablonsDialog::ShablonsDialog(const form_shablons& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("form_shablons"));
    setWindowTitle(QStringLiteral(" Шаблоны ..."));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Выбор шаблона:"), this), 1);
    // Modules are not kept here: the two buttons stand as the window always showed them.
    cmdOpen = new QToolButton(this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    cmdOpen->setToolTip(QStringLiteral(" Открыть модуль "));
    cmdDelete = new QToolButton(this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    cmdDelete->setToolTip(QStringLiteral(" Удалить модуль "));
    for (QToolButton* b : {cmdOpen, cmdDelete}) {
        b->setEnabled(false);
        head->addWidget(b);
    }
    layout->addLayout(head);

    list = new QTableWidget(int(form.rows().size()), 5, this);
    list->setObjectName(QStringLiteral("grdList"));
    list->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("файл"),
                                     QStringLiteral("дата"), QStringLiteral("версия"),
                                     QStringLiteral("Описание")});
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->verticalHeader()->hide();
    for (int r = 0; r < int(form.rows().size()); ++r) {
        const ShippedTemplate& t = form.rows()[std::size_t(r)];
        // The cells follow the order of the header labels above; a new column has to be added in
        // both places, in the column count and in the loop bound.
        const QString cells[] = {QString::number(t.counter), t.name, t.date, t.version, t.descript};
        for (int c = 0; c < 5; ++c) {
            list->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
    list->setColumnWidth(0, 30);
    list->setColumnWidth(1, 90);
    list->setColumnWidth(2, 80);
    list->setColumnWidth(3, 55);
    list->horizontalHeader()->setStretchLastSection(true);
    // Standing on the first row lets Enter work at once. In an empty list the current row stays -1
    // and runCurrent does nothing.
    if (list->rowCount() > 0) {
        list->setCurrentCell(0, 0);
    }
    // The table gets key presses before the dialog while it has the focus, so Enter has to be
    // caught there by eventFilter.
    list->installEventFilter(this);
    layout->addWidget(list, 1);

    lblNote = new QLabel(QStringLiteral("Примечание:\nШаблоны приведены для примеров, при их "
                                        "использовании - пересохраните в любую папку !"),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setVisible(form.noteShown());
    layout->addWidget(lblNote);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdRun = shell::button(this, "cmdRun", QStringLiteral(" Запуск"));
    cmdExit = shell::button(this, "cmdExit", QStringLiteral(" Выход"));
    buttons->addWidget(cmdRun);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    connect(cmdRun, &QPushButton::clicked, this, [this] { runCurrent(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(list, &QTableWidget::cellDoubleClicked, this, [this](int, int) { runCurrent(); });
    resize(620, 330);
    // The size just set becomes the smallest one: the window can only grow from 620 by 330.
    setMinimumSize(size());
}

void ShablonsDialog::runCurrent() {
    const int row = list->currentRow();
    // `run` is empty until the opener sets it, and calling an empty std::function would throw.
    if (row >= 0 && run) {
        run(row);
    }
}

void ShablonsDialog::keyPressEvent(QKeyEvent* event) {
    // Serves Enter when it reaches the dialog from another widget. It is not passed on, since
    // QDialog would answer it by clicking the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        runCurrent();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ShablonsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runCurrent();
            // True ends the event here, so the table does not handle the key as well and it does
            // not travel up to keyPressEvent, which would run the template a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void openShablons(shell::Session& session, int variant, QWidget* parent,
                  const std::function<int(QDialog&)>& execDialog) {
    const form_shablons form(variant);
    ShablonsDialog dialog(form, parent);
    // The callback holds references to a local form and to the session. That holds as long as
    // execDialog returns only after the dialog has finished.
    dialog.run = [&form, &session](int row) {
        form.cmdRun(session.database(), session.odate.GetDate(), row);
    };
    execDialog(dialog);
}

}  // namespace vorn::reference
