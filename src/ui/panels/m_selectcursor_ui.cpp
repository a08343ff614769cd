/*
 * Puts the selection logic on screen: the widget owns a SelectCursorState, hands it the user's
 * picks and redraws on its two signals. rowsChanged leads to rows(), which swaps the list model,
 * and changed leads to sync(), which moves the visible index. syncing_ is set while the widget
 * alters itself, so that its own changes are not taken for the user's. The clear and edit buttons
 * keep only the combo's name and look it up at each click.
 */
#include "ui/panels/m_selectcursor_ui.h"

#include "platform/db/database.h"
#include "ui/controls/control_look.h"
#include "ui/grids/cursor_model.h"

#include <QHeaderView>
#include <QStringListModel>
#include <QTableView>

namespace vorn::panels {

m_selectcursor::m_selectcursor(db::Database& db, shell::OrgKeys& oorg, QWidget* parent)
    // The models belong to the logic: a combo deletes a model of its own when it is given
    // another, and these are swapped at every update.
    : QComboBox(parent), db_(db), state_(db, oorg), empty_(new QStringListModel(&state_)) {
    setModel(empty_);
    // The combo counts rows from 0 and the logic from 1, so a pick of the third row, index 2, is
    // passed on as recno 3.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!syncing_) {
            state_.chosen(index + 1);
        }
    });
    connect(&state_, &SelectCursorState::rowsChanged, this, &m_selectcursor::rows);
    connect(&state_, &SelectCursorState::changed, this, &m_selectcursor::sync);
}

bool m_selectcursor::Init(const XValue& _iID) {
    if (!state_.Init(_iID, objectName())) {
        hide();
        setEnabled(false);
        return false;
    }
    return true;
}

void m_selectcursor::rows() {
    syncing_ = true;
    // The combo moves to the empty model before the old one is deleted, so it never holds a freed
    // pointer. model_ stays null when no cursor is open, which sync() shows as no choice.
    setModel(empty_);
    delete model_;
    model_ = nullptr;
    if (state_.isOpen()) {
        const QStringList columns = db_.columnsOf(state_.cursorName()).mid(0, 2);
        model_ = new grids::CursorModel(db_, state_.cursorName(), columns, &state_);
        setModel(model_);
        auto* list = new QTableView(this);
        list->horizontalHeader()->hide();
        list->verticalHeader()->hide();
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        setView(list);
        list->setColumnWidth(0, 100);
        list->setColumnWidth(1, 200);
        list->setMinimumWidth(320);
    }
    setCurrentIndex(-1);
    syncing_ = false;
}

void m_selectcursor::sync() {
    syncing_ = true;
    // The value decides, not the row: after a clear the recno may still name a row while the combo
    // must look empty.
    if (state_.comboValue().isEmpty() || !model_) {
        setCurrentIndex(-1);
    } else {
        model_->text(int(state_.currentRecno() - 1), 0);  // reads the rows up to it
        setCurrentIndex(int(state_.currentRecno() - 1));
    }
    syncing_ = false;
}

SelectButton::SelectButton(const char* picture, QWidget* parent) : QToolButton(parent) {
    const QString file = controls::pictureFile(QString::fromLatin1(picture));
    if (!file.isEmpty()) {
        setIcon(QIcon(file));
    }
    setFocusPolicy(Qt::NoFocus);
}

// The button and its combo must share a parent, because only that parent's direct children are
// searched. Null means no parent or no match, and the click then does nothing.
m_selectcursor* SelectButton::combo() const {
    QWidget* holder = parentWidget();
    return holder
               ? holder->findChild<m_selectcursor*>(m_SelectCursorName, Qt::FindDirectChildrenOnly)
               : nullptr;
}

m_selectclear::m_selectclear(QWidget* parent) : SelectButton("grafic\\paint.bmp", parent) {
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_selectcursor* c = combo()) {
            c->state().clear();
        }
    });
}

bool m_selectclear::Init() {
    if (m_SelectCursorName.isEmpty()) {
        hide();
        return false;
    }
    return true;
}

m_selectedit::m_selectedit(shell::PublicVars& pub, QWidget* parent)
    : SelectButton("grafic\\wizbmps\\wzedit.bmp", parent), pub_(pub) {
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_selectcursor* c = combo()) {
            selectEditClick(c->state(), pub_, m_DoForm);
        }
    });
}

bool m_selectedit::Init() {
    if (m_SelectCursorName.isEmpty() || !m_DoForm) {
        hide();
        return false;
    }
    return true;
}

}  // namespace vorn::panels
