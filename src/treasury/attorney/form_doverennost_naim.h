#pragma once

// form_doverennost_naim: one goods line of a power of attorney, written at once under the key
// its editor gives (the power of attorney's, or the editor's own while it is unsaved).

#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vorn::db {
class Database;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

class form_doverennost_naim {
public:
    static inline const QString kCaption = QStringLiteral(" Наименование");
    // The box takes up to 999 999.999.
    static constexpr std::int64_t kMaxQuantityUnits = 999'999'999;

    form_doverennost_naim(db::Database& db, ui::Ui& ui) : db_(db), ui_(ui) {}

    // The line (a new one ignores it), mode (0 add, 1 edit), the power of attorney's key for
    // its lines, the copy flag.
    void open(std::int64_t lineId, int mode, std::int64_t dovKey, bool copy = false);

    QString naimenovanie;
    QString ed_izm;
    Quantity kol_vo;

    // The units' list of the dictionary panel: the name as its code (what the line stores),
    // the unit's key as its id, by name.
    static QString unitsQuery();
    // The key of the unit the line names, where the panel starts; -1 when edizm has none.
    std::int64_t unitKey() const;

    // "Сохранить": the line's id for an edited line (G_Return), nothing for a new one.
    // The boxes are not checked, as they already hold what the columns take; the line is not
    // written over a change or a delete another workstation made while the window was open,
    // nor added under a power of attorney deleted there. A refused save says why and leaves
    // saved() false.
    std::optional<int> save();
    bool saved() const { return saved_; }

private:
    db::Database& db_;
    ui::Ui& ui_;
    // What was read of the edited line.
    shell::RecordStamp read_;
    std::int64_t lineId_ = 0;
    int mode_ = 0;
    std::int64_t dovKey_ = -1;
    bool copy_ = false;
    bool saved_ = false;
};

}  // namespace vorn::treasury
