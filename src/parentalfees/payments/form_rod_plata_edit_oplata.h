#pragma once

// form_rod_plata_edit_oplata: one payment line of a child in a group, created or edited from
// the child statement. A new line goes into the batch of its group and month, which is made
// when the month has none. The plain half: the state, the lists, the checks and the write.

#include "platform/db/fixed.h"
#include "platform/db/value.h"
#include "shell/services/record_stamp.h"

#include <QDate>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::db {
class Database;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::parentalfees {

class form_rod_plata_edit_oplata {
public:
    static inline const QString kFormName = QStringLiteral("form_rod_plata_edit_oplata");
    static inline const QString kVozvrat = QStringLiteral("Возврат родительской платы");

    // The line (above 0: edit it), or the date, the child and the group of a new payment.
    struct Call {
        std::optional<std::int64_t> line;
        QDate date;
        std::optional<std::int64_t> child;
        std::optional<std::int64_t> group;
        static Call fromArgs(const QVariantList& args);
    };
    // Opens a form by name; the key it answers in G_Return.
    using OpenForm = std::function<int(const QString& form, const QVariantList& args)>;

    form_rod_plata_edit_oplata(db::Database& db, ui::Ui& ui, int kodOrg, QDate workDate,
                               OpenForm openForm = {});

    // False when the window is not to open: the line edited is gone.
    bool Init(const Call& call);

    bool editing() const { return line_.has_value(); }
    QString caption() const;
    // "Марта 2017г.": the month of the payment in the genitive and its year.
    QString monthText() const;
    int lastDay() const { return _dDate.day(); }
    bool groupLocked() const { return groupLocked_; }
    bool childLocked() const { return childLocked_; }
    // The lists of the two boxes after SELECT: Kod (the text shown), ID; with their values.
    static QString groupList();
    db::Args groupArgs() const;
    static QString childList();
    db::Args childArgs() const;

    // --- the fields -------------------------------------------------------------------------
    int m_Day = 1;
    Money m_Summa;
    bool m_Vozvrat = false;
    std::optional<std::int64_t> m_Grup;
    std::optional<std::int64_t> m_Deti;

    // Leaving the day box: kept within the month, and a day put right is told.
    void leaveDay();
    // The child box's edit button: the hub as a picker of the group's children; a child
    // answered above 0 is chosen. The key answered (-1 without a form).
    int pickChild();
    // "Создать": true when the line was written and the window closes. An edited line that
    // is posted by then is refused, said.
    bool save();

    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    db::Database& db_;
    ui::Ui& ui_;
    int kodOrg_;
    QDate workDate_;
    OpenForm openForm_;
    std::optional<std::int64_t> line_;
    QString storedKind_;
    QDate _dDate;  // the last day of the payment's month
    std::int64_t givenGroup_ = -1;
    std::int64_t givenChild_ = -1;
    bool groupLocked_ = false;
    bool childLocked_ = false;
    // The line edited as the window read it; a new line has none.
    shell::RecordStamp read_;
};

}  // namespace vorn::parentalfees
