/*
 * Shows the rows of a ListSelectState in a flat tree widget and returns the number of the row the
 * user picks. The widget is filled once, in the constructor, in the state's order, so an item's
 * index plus one is its row number there. Moving the selection updates the state at once;
 * confirming then only copies the selected row into G_Return, which choose() reads after the
 * dialog ends.
 */
#include "ui/panels/tmp_forma_list_select_ui.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn::panels {

tmp_forma_list_select::tmp_forma_list_select(ListSelectState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state_(state) {
    setObjectName(QStringLiteral("tmp_forma_list_select"));
    setModal(true);
    setWindowTitle(state_.caption());
    auto* column = new QVBoxLayout(this);
    m_Label1 = new QLabel(state_.heading(), this);
    m_Label1->setObjectName(QStringLiteral("m_Label1"));
    column->addWidget(m_Label1);

    m_VerFile = new QTreeWidget(this);
    m_VerFile->setObjectName(QStringLiteral("m_VerFile"));
    m_VerFile->setHeaderHidden(true);
    m_VerFile->setRootIsDecorated(false);
    m_VerFile->setUniformRowHeights(true);
    m_VerFile->setColumnCount(state_.columnCount());
    m_VerFile->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const QStringList& texts : state_.rows()) {
        // The parent argument appends the item to the tree, which then owns it.
        new QTreeWidgetItem(m_VerFile, texts);
    }
    // Runs after the items exist, because the width is taken from their contents.
    for (int c = 0; c < state_.columnCount(); ++c) {
        m_VerFile->resizeColumnToContents(c);
    }
    column->addWidget(m_VerFile, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_OK = new QPushButton(QStringLiteral("Выбрать"), this);
    m_OK->setObjectName(QStringLiteral("m_OK"));
    m_OK->setDefault(true);
    m_Exit = new QPushButton(QStringLiteral("Отменить"), this);
    m_Exit->setObjectName(QStringLiteral("m_Exit"));
    buttons->addWidget(m_OK);
    buttons->addWidget(m_Exit);
    column->addLayout(buttons);

    connect(m_VerFile, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The item is null when the tree has no current one; the state then keeps its last
        // selection.
        if (item) {
            state_.m_item_select(m_VerFile->indexOfTopLevelItem(item) + 1);
        }
    });
    connect(m_VerFile, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Selects the clicked row explicitly, so the answer doesn't depend on the current item
        // having changed first.
        state_.m_item_select(m_VerFile->indexOfTopLevelItem(item) + 1);
        chooseSelected();
    });
    connect(m_OK, &QPushButton::clicked, this, &tmp_forma_list_select::chooseSelected);
    connect(m_Exit, &QPushButton::clicked, this, [this] {
        state_.cancel();
        reject();
    });

    // Ten pixels for each character of the longest row, when the window is narrower.
    resize(std::max(sizeHint().width(), 10 * state_.longestRow()), sizeHint().height());
    // With no rows selected() is 0, which the state refuses, so no item is looked up.
    m_item_select(state_.selected());
}

int tmp_forma_list_select::choose(ui::Ui& ui, const ListArray* array, const XValue& columnList,
                                  const XValue& heading, const XValue& caption, QWidget* parent) {
    std::optional<ListSelectState> state =
        ListSelectState::open(ui, array, columnList, heading, caption);
    if (!state) {
        return -1;
    }
    // The dialog only refers to the state, which has to outlive it. Closing by the title bar
    // leaves G_Return at its initial -1, the same as cancelling.
    tmp_forma_list_select dialog(*state, parent);
    dialog.exec();
    return state->G_Return;
}

bool tmp_forma_list_select::m_item_select(const XValue& row) {
    if (!state_.m_item_select(row)) {
        return false;
    }
    // The state has already checked the row, so the index is valid. Setting the current item fires
    // currentItemChanged, which selects the same row in the state again and goes no further.
    m_VerFile->setCurrentItem(m_VerFile->topLevelItem(state_.selected() - 1));
    m_VerFile->setFocus();
    return true;
}

// With an empty list the answer becomes 0, as no row was ever selected.
void tmp_forma_list_select::chooseSelected() {
    state_.choose();
    accept();
}

void tmp_forma_list_select::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres only on the first show, so a window hidden and shown again stays where the user
    // moved it. The frame's size is used because move() positions the frame, title bar included.
    if (!placed_) {
        placed_ = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

}  // namespace vorn::panels
