#pragma once

// The child's name box of the payment windows with its drop-down list of the group's children
// (surname, first name, patronymic and the end of the stay under their headings) and
// "Показывать отчисленных". Typing into the box, or a character or Backspace in the list,
// searches by surname; Enter in the list goes on to the next field. The list is shown while
// the box has the focus and hidden when one of the fields given to `hideOnFocus` gets it.
// The window says what the search, a move in the list and the removed box do.

#include "parentalfees/records/group_month.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace vorn::parentalfees {

class ChildSearch : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString&)> search;              // the name typed so far
        std::function<void(std::int64_t)> move;                  // the list moved to a child
        std::function<void(bool)> showRemoved;                   // the removed box clicked
        std::function<void()> changed;                           // redraw the window
        std::function<void()> next;                              // Enter in the list
        std::function<void()> left;                              // another field got the focus
    };

    // The rows "Ребёнок:", " Список детей:" and the removed box are added to `form`.
    ChildSearch(QWidget* owner, QFormLayout* form, Actions actions);

    QLineEdit* m_Name;
    QTableWidget* m_Children;  // "Фамилия", "Имя", "Отчество", "Снятие_с_учёта"
    QLabel* m_ChildrenLabel;
    QCheckBox* m_ShowRemoved;

    void hideOnFocus(QWidget* field);
    void showList(bool shown);
    // The list filled with `children`, `current` its current row; the removed box set.
    void fill(const std::vector<StayChild>& children, std::optional<std::int64_t> current,
              bool showRemoved);
    // The name box shows `current` unless it is being typed into.
    void showName(const std::vector<StayChild>& children, std::optional<std::int64_t> current);
    void setEnabled(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Actions actions_;
    std::vector<std::int64_t> ids_;
    std::vector<QWidget*> hiding_;
    bool filling_ = false;
};

}  // namespace vorn::parentalfees
