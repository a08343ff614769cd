#include "materials/movement/journal_window_ui.h"

#include <QPushButton>
#include <QTableWidget>

namespace vorn::materials {

QTableWidget* journalGrid(QWidget* parent, const QStringList& headers) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("grdOperMat"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setColumnCount(int(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    return grid;
}

QPushButton* journalButton(QWidget* parent, const char* name, const char* text, const char* tip) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromUtf8(tip));
    button->setAutoDefault(false);
    return button;
}

}  // namespace vorn::materials
