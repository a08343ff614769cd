#pragma once

// form_sprpodrb: the subdivisions of the current organisation in the working year. A list
// above edit fields that are disabled while browsing; add, change, delete with the checks
// of the code's uses, one default subdivision per organisation and year, and the print. The
// plain half; the widget lays out the list and the fields and hands every action here.

#include "reference/list_cursor.h"
#include "shell/services/record_stamp.h"
#include "ui/grids/form_spr_grid.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::reference {

// The entries of the edit fields.
struct SubdivisionFields {
    QString razdel;  // "Раздел:", four digits of the section
    QString kod;     // "Код:", the six digits after the section
    QString org;
    QString cstat;
    QString vrash;
    std::int64_t id_means = 0;
    bool fl_def = false;
    QString pnorg, pnsch, cKod1;
    QString pnorg2, pnsch2, cKod2;
    QString cPPP, pnruk, pnglb, pninn, pnnmb;
};

class form_sprpodrb {
public:
    enum class Field { List, Razdel, Kod, Org };
    static constexpr int kWideList = 720;
    static constexpr int kNarrowList = 400;
    static constexpr const char* kCaption = " Справочник подразделений";

    form_sprpodrb(shell::Session& session, QString startCode = {});
    form_sprpodrb(const form_sprpodrb&) = delete;
    form_sprpodrb& operator=(const form_sprpodrb&) = delete;

    // The state changed: the widget shows it again.
    std::function<void()> changed;
    // The code reference window over a book; the chosen code, nothing on cancel. The lookups
    // of the section, the target article, the kind of expenditure and the kind of means open
    // it over their books.
    std::function<std::optional<QString>(const grids::SprGridParams&)> sprGrid;

    void Init();
    // Reads the list again; with a code, stands on it (on no row when it is gone).
    void orgrefresh(std::optional<QString> code = std::nullopt);

    // --- state ----------------------------------------------------------------------------
    ListCursor& list() { return list_; }
    // The highlighted row's record number (1 first; 0 for none).
    int m_recno_sprpodrb() const { return list_.current() + 1; }
    void listRowChanged(int row);
    bool adding() const { return adding_; }
    bool changing() const { return changing_; }
    bool editing() const { return adding_ || changing_; }
    int listWidth() const { return editing() ? kNarrowList : kWideList; }
    QString newCaption() const {
        return editing() ? QStringLiteral("Сохранить") : QStringLiteral("Новая.");
    }
    QString deleteCaption() const {
        return editing() ? QStringLiteral("Отменить") : QStringLiteral("Удалить.");
    }
    Field focus() const { return focus_; }
    SubdivisionFields fields;
    // The kind of means' code as the lookup shows it.
    QString meansCode() const;
    // The section's name beside its code: its name, or nothing for an unknown section.
    QString razdelName() const;

    // --- actions --------------------------------------------------------------------------
    // "Новая." / "Сохранить"
    void cmdNew();
    void cmdChange();
    // "Удалить." / "Отменить"
    void cmdDelete();
    // False, with the entries in place, when a test refused them.
    bool save();
    void abandon();
    void deleteCurrent();
    // Leaving "Код:": padded on the right with zeros to six.
    void leaveKod();
    // Leaving an account: its recipient code takes the account's characters 6 to 10.
    void leavePnsch();
    void leavePnsch2();
    void clearMeans() { fields.id_means = 0; }
    // The lookups of the edit fields (a right click or F1 on them), while editing.
    enum class Lookup { Razdel, Cstat, Vrash, Means };
    void pick(Lookup lookup);
    bool print();

private:
    void startEdit();
    bool refuse(const QString& text, Field field, const QString& caption);
    // The first use of a stored code that forbids the step, as its message's first line.
    std::optional<QString> firstUse(const QString& code, bool deleting);
    bool codeTaken(const QString& code, std::optional<std::int64_t> other);
    bool clearOthersDefault(std::int64_t key);

    shell::Session& session_;
    QString startCode_;
    ListCursor list_;
    bool adding_ = false;
    bool changing_ = false;
    std::optional<std::int64_t> editKey_;
    // The subdivision as its change read it: a save over another workstation's change or
    // delete is refused.
    shell::RecordStamp read_;
    // The organisation and year an edit started in: a save never lands in another.
    int editOrg_ = 0;
    int editYear_ = 0;
    Field focus_ = Field::List;
};

}  // namespace vorn::reference
