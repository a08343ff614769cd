#pragma once

// form_menu_add_dokum: the editor of one menu requisition, without its window: the header,
// the product lines written as they are made, the balance and the average price of the
// product on the requisition's date, and the cost of a child-day.

#include "materials/movement/menu_requisitions.h"
#include "shell/services/cls_material.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

// An item of the food products' group.
struct MenuItem {
    QString kod, immat, edizm;
};

class form_menu_add_dokum {
public:
    enum class Mode { New, Edit, Copy };
    enum class Focus { None, Number, Date, Product, Quantity, Price, Sum };

    // Nothing: a new requisition; an id: that one edited, or with `copy` a copy of it made
    // at once with its lines.
    form_menu_add_dokum(shell::Session& session, std::optional<std::int64_t> id = std::nullopt,
                        bool copy = false);
    // Left by neither "Создать" nor "Отменить" (the program quitting under the window): a new
    // requisition or a copy stored meanwhile goes, as the cancel would take it.
    ~form_menu_add_dokum();
    form_menu_add_dokum(const form_menu_add_dokum&) = delete;
    form_menu_add_dokum& operator=(const form_menu_add_dokum&) = delete;

    Mode mode() const { return mode_; }
    QString caption() const;
    // The key of the requisition; -1 while nothing of it is stored.
    std::int64_t id() const { return id_; }

    // The header's boxes. `budjet` is the value of the budget-kind chooser's row: a kind's
    // code, or "*", "v" or "x" for its group rows.
    QString number;
    QDate date;
    QString opis;
    int kolDet = 0;
    QString budjet;

    // "Стоим. детодня:".
    QString childDayText() const;

    const std::vector<MenuItem>& items() const { return items_; }
    int currentItem() const { return currentItem_; }
    const std::vector<MenuLine>& lines() const { return lines_; }
    int currentLine() const { return currentLine_; }

    // The line's boxes.
    QString product;
    MenuQuantity kol;
    Money price, sum;
    QString note;
    bool changeEnabled() const { return changeEnabled_; }

    // A keystroke in the product box: the item found by name, else by code, else the one
    // current before.
    void productTyped(const QString& text);
    // The product box entered: "Внести изменения" enabled when a line is current.
    void productEntered();
    // The product box left, or an item chosen in the list: the box shows its name.
    void itemChosen(int row);
    void productLeft() { itemChosen(currentItem_); }

    // The amounts kept in step. False, after the message and with the boxes as they were,
    // when the sum or the price that follows would not fit its box.
    bool quantityChanged(MenuQuantity value);
    bool sumChanged(Money value);
    bool priceChanged(Money value);
    void noteChanged(const QString& value);

    // A line of the grid chosen: its item and amounts in the boxes.
    void lineChosen(int row);

    // The quantity of the current item on "105 32" at the end of the requisition's date.
    Quantity balance();
    // The unit of the current item with its balance, beside the quantity.
    QString unitText();
    QString unit() const;

    // "Расчитать среднюю стоимость".
    void cmdAverage();
    // The item card gave a new item's code: the list read again, the item current.
    void itemAdded(const QString& kod);

    // "Добавить новую запись", "Внести изменения", "Удалить выделенную запись".
    bool cmdAddLine();
    bool cmdChangeLine();
    bool cmdDeleteLine();
    // "Создать" ("Закрыть"): true when the editor closes.
    bool cmdCreate();
    // "Отменить": what was stored goes.
    void cmdCancel();

    Focus focus = Focus::None;
    // Where the registry stands when the editor has closed.
    std::int64_t iFindID() const { return id_; }

    // A test's hand on the retried deletes.
    AttemptHook attempt;
    // Runs after the number's check of "Создать", just before its write; tests let another
    // workstation store a requisition in between.
    std::function<void()> beforeWrite;

private:
    bool group() const;
    // The sum of `p` for `q` and the price it gives back, or the refusal of an amount past
    // its box with the focus on `refused`.
    bool takeAmounts(Money p, MenuQuantity q, Focus refused);
    bool takeSum(Money s, MenuQuantity q, Focus refused);
    void readItems();
    void readLines(std::optional<std::int64_t> current);
    bool insertHeader();
    bool numberTaken();
    bool create();
    // Whether the stored requisition was posted, or deleted, on another workstation since the
    // editor opened it: the editor then changes nothing of it; the message that says which.
    bool takenElsewhere();
    void tellTakenElsewhere();

    shell::Session& s_;
    shell::cls_Material oMaterialDvi;
    Mode mode_ = Mode::New;
    std::int64_t id_ = -1;
    bool left_ = false;  // "Создать" closed the editor, or "Отменить" ran
    std::vector<MenuItem> items_;
    int currentItem_ = -1;
    std::vector<MenuLine> lines_;
    int currentLine_ = -1;
    bool changeEnabled_ = false;
    bool gone_ = false;  // deleted elsewhere, as takenElsewhere found it
};

}  // namespace vorn::materials
