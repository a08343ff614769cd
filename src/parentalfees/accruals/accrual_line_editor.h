#pragma once

// The editors of single accrual lines, which the register hub and the child statement open:
// form_rod_plata_korekt (a new correction of an ordinary line chosen from the working
// month's unposted accruals), form_rod_plata_edit_koreckt ("RP_NachislList" and a line: a
// correction line edited, or a new correction of an ordinary line) and
// form_rod_plata_edit_nachisl (a child's ordinary line under the group's accrual of the
// month, new or edited). Each writes only lines of an accrual of the working month that is
// not posted, and answers the line's key.

#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"

#include <QDate>
#include <QVariantList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::ui {
class Ui;
}
namespace vorn::shell {
class ParentalFees;
}

namespace vorn::parentalfees {

class AccrualLineEditor {
public:
    enum class Kind { NewCorrection, Correction, Line };
    using Coefficient = Fixed<4>;
    // An ordinary line that a new correction may correct.
    struct Corrected {
        std::int64_t line = 0;
        QString text;  // group, child and amount
    };

    AccrualLineEditor(db::Database& db, ui::Ui& ui, shell::ParentalFees& fees, int kodOrg,
                      QDate workDate, Kind kind);

    static QString formName(Kind kind);
    // False when the window is not to open (said): the line or the accrual is missing, the
    // accrual is posted or of another month.
    bool Init(const QVariantList& args);

    Kind kind() const { return kind_; }
    QString caption() const;
    // What the line belongs to: group and child (and, for a correction, the line corrected).
    QString subject() const { return subject_; }
    // The coefficient, days and hours are a line's own; a correction has its amount only.
    bool lineFields() const { return kind_ == Kind::Line; }
    const std::vector<Corrected>& correctable() const { return correctable_; }
    std::optional<std::int64_t> corrected() const { return corrected_; }
    void chooseCorrected(std::optional<std::int64_t> line);

    Coefficient m_Kof;
    int m_Day = 0;
    Money m_Clock;
    Money m_Summa;

    // "Сохранить": true when written and the window closes.
    bool save();

    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    // The accrual of the line: its key, or nothing (said) when it may not be written.
    std::optional<std::int64_t> writable(std::int64_t accrual, bool say);
    bool refuse(const QString& text);
    bool loadCorrectable();
    // The stored line the save updates, stamped as it is read.
    void edit(std::int64_t line);

    db::Database& db_;
    ui::Ui& ui_;
    shell::ParentalFees& fees_;
    int kodOrg_;
    QDate workDate_;
    Kind kind_;
    std::optional<std::int64_t> line_;       // the line edited
    std::optional<std::int64_t> corrected_;  // the line a correction corrects
    std::int64_t accrual_ = 0;
    std::int64_t child_ = 0;
    QString subject_;
    std::vector<Corrected> correctable_;
    // The line edited as the window read it; a new line or correction has none.
    shell::RecordStamp read_;
};

}  // namespace vorn::parentalfees
