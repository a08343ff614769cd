#pragma once

// form_menu_provodki: the posting of one menu requisition, without its window: one document
// of kind "43" with one operation that writes the products off a storage place, one issue
// line per product line, written through the write of documents in one transaction with the
// requisition's link to it.

#include "materials/movement/menu_requisitions.h"
#include "shell/services/cls_material.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

class form_menu_provodki {
public:
    static constexpr const char* kCaption = "Проводка документа";
    enum class Focus { None, Number, Date, Place, Person };

    // The requisition's header and lines, the note, and the defaults of the organisation.
    form_menu_provodki(shell::Session& session, std::int64_t id);

    // The boxes. `budjet` is the value of the budget-kind chooser's row.
    QString number;
    QDate date;
    QString note;
    QString opis;
    int kolDet = 0;
    QString budjet;
    QString place, person;
    std::int64_t means = 0;  // the type of means, 0 for none

    // The number box left: the note from the number and the date as they are.
    void numberLeft();
    // Another place: the person is emptied when the place differs.
    void setPlace(const QString& kod);
    bool personEnabled() const { return !place.trimmed().isEmpty(); }

    const std::vector<MenuLine>& lines() const { return lines_; }
    int currentLine = -1;

    // cmdSaveDefaultValues.
    void cmdSaveDefaultValues();
    // " Пересчитать среднюю стоимость на текущую дату": every line's sum from the average
    // price, in one transaction.
    bool cmdRecalc();
    // "Провести": true when the form closes (posted, failed, or nothing to post); false when
    // it stays open after a check's message.
    bool cmdPost();

    Focus focus = Focus::Number;
    // Where the registry stands when the form has closed.
    std::int64_t iFindID() const { return id_; }

    // The accounts and the article of the working year.
    static QString creditAccount(int year);
    static QString article(int year);

    // Runs inside the posting's transaction before the commit; false fails it.
    std::function<bool()> beforeCommit;

private:
    bool group() const;
    void readLines();

    shell::Session& s_;
    shell::cls_Material oMaterialDvi;
    std::int64_t id_;
    bool found_ = false;
    QString personPlace_;  // the place the person box belongs to
    std::vector<MenuLine> lines_;
};

}  // namespace vorn::materials
