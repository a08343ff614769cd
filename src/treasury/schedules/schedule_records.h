#pragma once

// Registers of expense schedules (AP_Reestr), their schedules (AP_Docum) and the schedules'
// lines (AP_Docum_Table): the headers as the editors hold them, the proposed numbers, the
// deletes that always take what hangs on a row, and the copy of a register with everything
// under it. A posting document made from a schedule is never deleted with it.

#include "platform/db/fixed.h"
#include "treasury/records/form_arguments.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::treasury {

// The kinds of a schedule's lines (AP_Docum_Table.Tip): allocations, obligation limits and
// financing volumes. Financing carries the current year only.
enum class LineKind { BA = 1, LBO = 2, POF = 3 };
inline constexpr std::array<LineKind, 3> kLineKinds = {LineKind::BA, LineKind::LBO, LineKind::POF};
// The page caption of a kind and the stem of its fields ("BA": SUM_BA_1Y, Enable_BA ...).
QString lineKindCaption(LineKind kind);
QString lineKindStem(LineKind kind);
inline int lineKindIndex(LineKind kind) {
    return int(kind) - 1;
}

// Settings that the editors keep for every organisation are stored under organisation 0.
inline constexpr int kAllOrganisations = 0;
// The switch that cuts the sections of empty tables out of a print, one for both editors.
inline const QString kCutPrintKey = QStringLiteral("AP_Reestr_Del");

// A requisites picker that holds nothing keeps -1.
inline constexpr std::int64_t kNoRequisites = -1;

// The header of a register, one member per field of AP_Reestr but its key and organisation.
struct RegisterHeader {
    QString NOM_R_RR;
    QDate DATE_R_RR;
    QDate DATE_UTV_R_R;
    std::int64_t ID_UBP = kNoRequisites;
    std::int64_t ID_GRS = kNoRequisites;
    std::int64_t ID_FO = kNoRequisites;
    std::int64_t ID_TOFK = kNoRequisites;
    QString KOD_PPP;
    QString LS_UBP;
    QString NAME_BUD;
    QString DOL_RUK;
    QString NAME_RUK;
    QDate DATE_POD_RR;
    QString DOL_ISP;
    QString NAME_ISP;
    QString TEL_ISP;
    QDate DATE_POD_RR_ISP;

    friend bool operator==(const RegisterHeader&, const RegisterHeader&) = default;
};

// The totals of one kind for the current year and the two plan years.
using KindTotals = std::array<Money, 3>;

// The header of a schedule as its editor and its templates hold it.
struct ScheduleHeader {
    QString NOM_RR;
    QDate DATE_FORM_RR;
    QDate DATE_UTV;
    QString VID_RR = QStringLiteral("0");
    std::int64_t ID_UBP = kNoRequisites;
    QString LS_UBP;
    bool RASP_SCH = false;
    QString NOTE_CODE;
    QString NOTE_RR;
    QString TYPE_KBK = QStringLiteral("10");
    // By kind, in the order of kLineKinds.
    std::array<bool, 3> enabled = {true, true, true};
    std::array<QDate, 3> enteredOn;  // DATE_UTV_BA, DATE_UTV_LBO, DATE_UTV_POF
    std::array<KindTotals, 3> totals{};
    std::int64_t ID_PP = -1;
    QString NOM_PP;
    QDate DATE_PP;

    friend bool operator==(const ScheduleHeader&, const ScheduleHeader&) = default;
};

// The register of that key; nothing when there is none.
std::optional<RegisterHeader> readRegister(db::Database& db, std::int64_t id);
// Writes the header with its organisation: over the row of `id` when it is positive, else as
// a new row. The register's key, or nothing when the write failed or no row holds `id` any
// more (deleted on another workstation).
std::optional<std::int64_t> writeRegister(db::Database& db, std::int64_t id,
                                          const RegisterHeader& header, int organisation);

// The number a new register or schedule is offered: one above the largest of the rows of
// every organisation dated in `year`.
QString nextRegisterNumber(db::Database& db, int year);
QString nextScheduleNumber(db::Database& db, int year);

// Each in one transaction: a register with its schedules and their lines, a schedule with
// its lines. False when nothing was deleted because the write failed.
bool deleteRegister(db::Database& db, std::int64_t id);
bool deleteSchedule(db::Database& db, std::int64_t id);

// The statements of the delete of a schedule, in the order they run (the lines, then the
// schedule), for the grids that run them inside their own transaction and retries.
struct BoundDelete {
    QString sql;
    std::int64_t key = 0;
};
std::vector<BoundDelete> scheduleDeletes(std::int64_t id);

// The days a copy moves its dates: from the first date that the source has, of its date, its
// head's signature, its executor's signature and its entry into force, to `today`. 0 when the
// source has no date.
qint64 copyShift(const RegisterHeader& source, const QDate& today);
// The header of a copy: every date moved by the shift, an empty one left empty.
RegisterHeader shiftedHeader(RegisterHeader header, qint64 days);

// Writes the copy of the register `sourceId` under `organisation`, with `header`, in one
// transaction: the register row, every schedule of the source with its dates moved by
// `days`, unposted (ID_PP -1) but keeping its request number, and every line of each
// schedule as it is. The new register's key, or nothing when the write failed and nothing
// was written.
std::optional<std::int64_t> copyRegister(db::Database& db, std::int64_t sourceId,
                                         const RegisterHeader& header, int organisation,
                                         qint64 days);

// Saving a schedule brings its lines along: each takes the year of the schedule's date (0
// without a date) and the flag of its kind.
bool followSchedule(db::Database& db, std::int64_t scheduleId, const QDate& formDate,
                    const std::array<bool, 3>& enabled);

}  // namespace vorn::treasury
