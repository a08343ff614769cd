/*
 * Builds the import dialog and keeps it in step with OutsideImport, which holds the records, the
 * accounts and the rules. Typing, reading and loading each first copy the typed accounts into the
 * form with takePosting, then redraw the rows, the state line and the button with showRows. The
 * window keeps no copy of the data, so a change of the form must be followed by showRows to be
 * seen.
 */
#include "treasury/imports/outside_import_ui.h"

#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorn::treasury {

OutsideImportWindow::OutsideImportWindow(OutsideImport& form, ui::Ui& ui, QWidget* parent)
    : QDialog(parent), form_(form), ui_(ui) {
    setWindowTitle(OutsideImport::caption(form.kind()));
    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Файл:"), this));
    txtFile = new QLineEdit(this);
    txtFile->setReadOnly(true);
    fileRow->addWidget(txtFile, 1);
    cmdFile = new QPushButton(QStringLiteral("Файл..."), this);
    fileRow->addWidget(cmdFile);
    layout->addLayout(fileRow);
    // Where the import posts no documents these boxes are not made and their pointers stay null,
    // which takePosting tests.
    if (form.postsDocuments()) {
        auto* accounts = new QHBoxLayout;
        auto box = [this, accounts](const QString& label, int width) {
            accounts->addWidget(new QLabel(label, this));
            auto* edit = new QLineEdit(this);
            edit->setFixedWidth(width);
            accounts->addWidget(edit);
            // textEdited fires for the user's typing only, not for setText. With textChanged, the
            // first setText below would run takePosting while the other boxes are still empty and
            // wipe the accounts kept in the form.
            connect(edit, &QLineEdit::textEdited, this, [this] {
                takePosting();
                showRows();
            });
            return edit;
        };
        txtDebit = box(QStringLiteral("Дебет:"), 110);
        txtDebit->setMaxLength(10);
        controls::refuseLongPastes(*txtDebit);
        txtCredit = box(QStringLiteral("Кредит:"), 110);
        txtCredit->setMaxLength(10);
        controls::refuseLongPastes(*txtCredit);
        if (form.kind() != ImportKind::Income) {
            txtStat = box(QStringLiteral("КОСГУ строк без статьи:"), 50);
            txtStat->setMaxLength(3);
            controls::refuseLongPastes(*txtStat);
            txtStat->setText(form.posting.stat);
        }
        txtDebit->setText(form.posting.debit);
        txtCredit->setText(form.posting.credit);
        accounts->addStretch(1);
        layout->addLayout(accounts);
    }
    grid = new QTableWidget(0, 4, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Документ"), QStringLiteral("Коды"),
                                     QStringLiteral("Сумма"), QStringLiteral("Запись")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 170);
    grid->setColumnWidth(1, 260);
    grid->setColumnWidth(2, 110);
    layout->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    lblState = new QLabel(this);
    buttons->addWidget(lblState, 1);
    cmdLoad = new QPushButton(QStringLiteral("Загрузить"), this);
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    buttons->addWidget(cmdLoad);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    // Enter ends the typing of an account: it presses no button (the first asks for a file).
    for (QPushButton* b : {cmdFile, cmdLoad, cmdClose}) {
        b->setAutoDefault(false);
    }
    connect(cmdFile, &QPushButton::clicked, this, &OutsideImportWindow::chooseFile);
    connect(cmdLoad, &QPushButton::clicked, this, &OutsideImportWindow::load);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 520);
    // The first call shows that no file is chosen and switches the load button off.
    showRows();
}

void OutsideImportWindow::takePosting() {
    // Without account boxes the form's posting is left as it is.
    if (!txtDebit) {
        return;
    }
    // The accounts as typed: the operation check refuses one that the chart lacks.
    form_.posting = {txtDebit->text().trimmed(), txtCredit->text().trimmed(),
                     txtStat ? txtStat->text().trimmed() : QString()};
}

// Redraws everything from the form. The grid has a row per line of a document, while the state
// line counts documents: two documents of three lines give six rows and the number 2.
void OutsideImportWindow::showRows() {
    const auto rows = form_.rows();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const ImportRow& row = rows[std::size_t(r)];
        const QString cells[] = {row.document, row.codes, row.sum.toString(QLatin1Char(',')),
                                 row.becomes};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 2) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // Grey marks a document that is already in the database and will not be written again.
            if (row.already) {
                item->setForeground(Qt::gray);
            }
            // The table owns the item and deletes the one that stood in the cell, so repeated
            // redraws leave nothing behind.
            grid->setItem(r, c, item);
        }
    }
    // No records means either that no file was chosen yet or that the last one was refused, since
    // a refusal empties them.
    if (form_.records().empty()) {
        lblState->setText(QStringLiteral("Файл не выбран."));
    } else {
        lblState->setText(QStringLiteral("Документов в файле: %1, новых: %2.")
                              .arg(form_.records().size())
                              .arg(form_.newRecords()));
    }
    // After a successful load no record is new, so the button goes off and the same rows cannot be
    // sent twice.
    cmdLoad->setEnabled(form_.newRecords() > 0);
}

void OutsideImportWindow::readFile(const QString& path) {
    // The accounts are taken first because the text of each row names them. Reading does not
    // change them, so they serve the next file too.
    takePosting();
    txtFile->setText(form_.read(path) ? QDir::toNativeSeparators(path) : QString());
    showRows();
}

void OutsideImportWindow::chooseFile() {
    const QString path = ui_.getFile(OutsideImport::caption(form_.kind()), QString(),
                                     OutsideImport::fileFilter(form_.kind()));
    // An empty path is a cancelled chooser: the file read before stays in place.
    if (!path.isEmpty()) {
        readFile(path);
    }
}

void OutsideImportWindow::load() {
    takePosting();
    const auto written = form_.write();
    // No value means a refusal and 0 means nothing new; the form has already answered both. For
    // allocations the number counts inserted budget rows, not documents.
    if (written && *written > 0) {
        ui_.messageBox(QStringLiteral("Загружено из файла %1: %2.")
                           .arg(form_.file(), QString::number(*written)),
                       ui::kOk + ui::kIconInformation, QStringLiteral(" Импорт"));
    }
    showRows();
}

void openOutsideImport(shell::Session& session, ImportKind kind, QWidget* parent,
                       const std::function<int(QDialog&)>& execDialog) {
    OutsideImport form(session, kind);
    OutsideImportWindow window(form, session.ui(), parent);
    // The window refers to the form, so both live here until the dialog ends: execDialog must not
    // return while the window is still in use. Its result is not needed, as load has done the
    // writing.
    execDialog(window);
}

}  // namespace vorn::treasury
