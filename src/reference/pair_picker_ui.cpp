/*
 * Builds a modal dialog over an existing cursor, waits for the user and turns the selected row
 * back into its key. The model, the view and the buttons live only for the call, so the caller
 * keeps nothing but the returned number. The cursor must be filled beforehand and stay in place
 * until the dialog closes.
 */
#include "reference/pair_picker_ui.h"

#include "ui/grids/cursor_model.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::reference {

std::optional<std::int64_t> choosePair(db::Database& db, const QString& cursor,
                                       const QString& caption, QPoint at, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("pair_picker"));
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    grids::CursorModel model(db, cursor,
                             {QStringLiteral("c_tab"), QStringLiteral("schd"),
                              QStringLiteral("schk"), QStringLiteral("im")});
    model.setHeadings({QString(), QStringLiteral("Дебет"), QStringLiteral("Кредит"),
                       QStringLiteral("Наименование")});
    auto* view = new QTableView(&dialog);
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    // The key column is hidden but stays in the model as column 0, where the accepted row's key is
    // read below; reordering the column list would break that read.
    view->hideColumn(0);
    view->setColumnWidth(1, 80);
    view->setColumnWidth(2, 80);
    view->setColumnWidth(3, 360);
    view->setMinimumSize(560, 300);
    // Selecting the first row also makes it current, so Enter works at once without a click.
    if (model.rowCount() > 0) {
        view->selectRow(0);
    }
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(view, &QTableView::doubleClicked, &dialog, &QDialog::accept);
    dialog.move(at);
    // OK can be pressed on an empty list too; there is then no current index, and the answer is
    // the same as for Cancel.
    if (dialog.exec() != QDialog::Accepted || !view->currentIndex().isValid()) {
        return std::nullopt;
    }
    bool ok = false;
    // The model gives text, so the key is parsed: "15" gives 15, while text that is not a number,
    // zero or a negative number counts as no choice.
    const std::int64_t key = model.text(view->currentIndex().row(), 0).toLongLong(&ok);
    return ok && key > 0 ? std::optional<std::int64_t>(key) : std::nullopt;
}

}  // namespace vorn::reference
