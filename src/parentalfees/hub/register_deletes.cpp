/*
 * Decides whether a row of a register may be deleted and clears up the records that depend on it.
 * deleteRefusal reads the database and answers a message, or nothing when the deletion may go on;
 * deleteSteps then does the writing and answers whether all of it succeeded. Both choose their
 * work by register number and panel, where panel 0 is the upper one and any other value the lower.
 * Neither opens a transaction, so that is left to the caller.
 */
#include "parentalfees/hub/register_deletes.h"

#include "parentalfees/records/fee_records.h"
#include "parentalfees/records/transfer_undo.h"
#include "platform/db/database.h"
#include "shell/services/parental_fees.h"

namespace vorn::parentalfees {

namespace {

// Whether the query finds a row; nothing when it cannot be read.
std::optional<bool> found(db::Database& db, QStringView sql, const db::Args& args) {
    const auto rows = db.query(sql, args);
    // A failed read is kept apart from an empty result, so that callers can refuse the deletion
    // instead of taking it for "no rows".
    if (!rows) {
        return std::nullopt;
    }
    return !rows->empty();
}

// The checks run in order and the first hit gives the message: a child with both attendance and
// payments is refused for the attendance. Payment lines whose Data is empty or null do not count;
// deleteSteps removes them with the child. The child's column is ID_Deti in RP_ViplateList but
// ID_Dety in the other two tables.
std::optional<QString> childRefusal(db::Database& db, std::int64_t child) {
    struct Check {
        const char16_t* sql;
        const QString& message;
    };
    const Check checks[] = {
        {u"SELECT 1 FROM RP_PosechList WHERE ID_Dety = ? LIMIT 1", kChildHasAttendance},
        {u"SELECT 1 FROM RP_NachislList WHERE ID_Dety = ? LIMIT 1", kChildHasAccruals},
        {u"SELECT 1 FROM RP_ViplateList WHERE ID_Deti = ? AND Data <> '' LIMIT 1",
         kChildHasPayments},
    };
    for (const auto& c : checks) {
        const auto f = found(db, c.sql, {child});
        if (!f) {
            return kCannotDelete;
        }
        if (*f) {
            return c.message;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> deleteRefusal(db::Database& db, shell::ParentalFees* fees, int reg,
                                     int panel, const panels::PanelRow& row1,
                                     const panels::PanelRow& row2) {
    if (panel == 0) {
        const std::int64_t key = row1.key();
        switch (reg) {
            case 1:
                return childRefusal(db, key);
            // A sheet counts as used while its DateOtr is filled; deleting the accrual made from
            // it empties that field in deleteSteps, after which the sheet can be deleted.
            case 6: {
                const auto f = found(
                    db, u"SELECT 1 FROM RP_Posech WHERE ID = ? AND coalesce(DateOtr, '') <> ''",
                    {key});
                if (!f) {
                    return kCannotDelete;
                }
                return *f ? std::optional<QString>(kSheetUsed) : std::nullopt;
            }
            case 8: {
                // A batch whose line is posted keeps it: the line's document stays in the
                // ledger, and the line alone cannot be deleted either.
                const auto f = found(
                    db, u"SELECT 1 FROM RP_ViplateList WHERE ID_Viplate = ? AND ID_Nachisl > 0",
                    {key});
                if (!f || *f) {
                    return kCannotDelete;
                }
                return std::nullopt;
            }
            // The fee service is asked just for a valid row whose cText is blank. When no service
            // is given, a valid row is refused.
            case 12:
                // A corrected line shown for its corrections, or a correction of another
                // month or a posted accrual.
                if (!row1[QStringLiteral("cText")].text().trimmed().isEmpty() ||
                    (row1.isValid() && (!fees || !fees->RP_Is_Delete(db::Value(QStringLiteral("5")),
                                                                     db::Value(qlonglong(key)))))) {
                    return kCannotDelete;
                }
                return std::nullopt;
            default:
                return std::nullopt;
        }
    }
    // A stay is judged by child and group, not by its own dates: if child 7 has two stays in group
    // 3, one accrual there refuses the deletion of either.
    if (reg == 1) {
        const db::Args args{row1.key(), row2[QStringLiteral("ID_Grup")]};
        const auto accrued = found(db,
                                   u"SELECT 1 FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = "
                                   u"l.ID_Nachisl WHERE l.ID_Dety = ? AND n.ID_Grup = ? LIMIT 1",
                                   args);
        if (!accrued) {
            return kCannotDelete;
        }
        if (*accrued) {
            return kStayHasAccruals;
        }
        // The join counts lines whose batch exists, and unlike in childRefusal an empty Data does
        // not exempt a line.
        const auto paid = found(db,
                                u"SELECT 1 FROM RP_ViplateList v JOIN RP_Viplate b ON b.ID = "
                                u"v.ID_Viplate WHERE v.ID_Deti = ? AND b.ID_Grup = ? LIMIT 1",
                                args);
        if (!paid) {
            return kCannotDelete;
        }
        if (*paid) {
            return kStayHasPayments;
        }
    }
    return std::nullopt;
}

// For registers 1, 6, 7 and 8 the upper panel's case removes what hangs on the row, not the row's
// own record. Later statements run even after one has failed, since the call stands before "&&
// ok", and the result stays false. A false answer can therefore follow writes that succeeded,
// which the caller's transaction has to undo.
bool deleteSteps(db::Database& db, int reg, int panel, const panels::PanelRow& row1,
                 const panels::PanelRow& row2) {
    bool ok = true;
    if (panel == 0) {
        const std::int64_t key = row1.key();
        switch (reg) {
            case 1:
                ok = db.exec(u"DELETE FROM RP_ViplateList WHERE ID_Deti = ?", {key});
                ok = db.exec(u"DELETE FROM RP_Uchet WHERE ID_Deti = ?", {key}) && ok;
                // Its moves between the stays just deleted: kept, every balance would still
                // carry their amounts out of one group and into the other.
                ok = db.exec(u"DELETE FROM RP_Transfer WHERE ID_Deti = ?", {key}) && ok;
                break;
            case 6:
                ok = db.exec(u"DELETE FROM RP_PosechList WHERE ID_Posech = ?", {key});
                break;
            case 7: {
                // The sheet the accrual was made from may be used again.
                const db::Value sheet = row1[QStringLiteral("ID_Posech")];
                // An accrual without a sheet has no positive ID_Posech and skips the update. For
                // accrual 15 made from sheet 4, sheet 4 gets an empty DateOtr and then the lines
                // of 15 go.
                if (sheet.integer() > 0) {
                    ok = db.exec(u"UPDATE RP_Posech SET DateOtr = '' WHERE ID = ?", {sheet});
                }
                ok = db.exec(u"DELETE FROM RP_NachislList WHERE ID_Nachisl = ?", {key}) && ok;
                break;
            }
            case 8:
                ok = db.exec(u"DELETE FROM RP_ViplateList WHERE ID_Viplate = ?", {key});
                break;
            case 10: {
                // The line's transfers whose registration in the group joined is still open
                // or gone; those moved on from there stay.
                const auto rows = db.query(
                    u"SELECT t.ID FROM RP_Transfer t LEFT JOIN RP_Uchet uo ON uo.ID = "
                    u"t.ID_UchetOut WHERE t.DateIn = ? AND t.DateOut = ? AND t.ID_GrupIn = ? AND "
                    u"t.ID_GrupOut = ? AND (uo.ID IS NULL OR coalesce(uo.DateFn, '') = '') "
                    u"ORDER BY t.ID",
                    {row1[QStringLiteral("DateIn")], row1[QStringLiteral("DateOut")],
                     row1[QStringLiteral("ID_GrupIn")], row1[QStringLiteral("ID_GrupOut")]});
                // The line is matched by its two dates and two groups, so it can stand for several
                // transfers. Finding none that qualifies is a success with nothing undone.
                ok = rows.has_value();
                if (rows) {
                    // One failed undo does not stop the loop; the remaining transfers are still
                    // tried and the result is false.
                    for (const auto& r : *rows) {
                        ok = undoTransfer(db, existingStaysOf(db, r["ID"].integer())) && ok;
                    }
                }
                break;
            }
            default:
                break;
        }
        return ok;
    }
    switch (reg) {
        case 1: {
            // The balance is the child's in the group, shared by its stays there: another
            // stay in the group keeps it.
            const db::Args args{row1.key(), row2[QStringLiteral("ID_Grup")], row2.key()};
            const auto other = found(db,
                                     u"SELECT 1 FROM RP_Uchet WHERE ID_Deti = ? AND ID_Grup = ? "
                                     u"AND ID <> ? LIMIT 1",
                                     args);
            ok = other.has_value();
            // With stays 21 and 22 of one child in one group, deleting 21 finds 22 and keeps the
            // balance; deleting 22 later finds no other and removes it. When the query fails, the
            // balance is left alone and the step reports failure.
            if (other && !*other) {
                ok =
                    deleteOpeningBalance(db, row1.key(), row2[QStringLiteral("ID_Grup")].integer());
            }
            break;
        }
        // The lower panel's row names a single transfer by its key, so the search by dates and
        // groups, with its test for an open registration, is not applied here.
        case 10:
            ok = undoTransfer(db, storedStaysOf(db, row2.key()));
            break;
        default:
            break;
    }
    return ok;
}

}  // namespace vorn::parentalfees
