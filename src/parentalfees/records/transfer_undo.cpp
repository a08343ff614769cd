#include "parentalfees/records/transfer_undo.h"

#include "platform/db/database.h"

namespace vorn::parentalfees {

namespace {

TransferToUndo readTransfer(db::Database& db, std::int64_t transfer, bool existing) {
    TransferToUndo t;
    const auto rows = db.query(
        u"SELECT t.ID, t.ID_Deti, t.ID_GrupIn, t.DateIn, t.DateOut, t.ID_UchetIn, t.ID_UchetOut, "
        u"ui.ID AS StayIn, uo.ID AS StayOut FROM RP_Transfer t "
        u"LEFT JOIN RP_Uchet ui ON ui.ID = t.ID_UchetIn "
        u"LEFT JOIN RP_Uchet uo ON uo.ID = t.ID_UchetOut WHERE t.ID = ?",
        {transfer});
    if (!rows || rows->empty()) {
        return t;
    }
    const auto r = (*rows)[0];
    t.id = r["ID"].integer();
    t.child = r["ID_Deti"].integer();
    t.groupIn = r["ID_GrupIn"].integer();
    t.dateIn = r["DateIn"].date();
    t.dateOut = r["DateOut"].date();
    if (existing) {
        t.stayIn = r["StayIn"].isNull() ? -1 : r["StayIn"].integer();
        t.stayOut = r["StayOut"].isNull() ? -1 : r["StayOut"].integer();
    } else {
        t.stayIn = r["ID_UchetIn"].integer();
        t.stayOut = r["ID_UchetOut"].integer();
    }
    return t;
}

}  // namespace

TransferToUndo existingStaysOf(db::Database& db, std::int64_t transfer) {
    return readTransfer(db, transfer, true);
}

TransferToUndo storedStaysOf(db::Database& db, std::int64_t transfer) {
    return readTransfer(db, transfer, false);
}

bool undoTransfer(db::Database& db, TransferToUndo t) {
    bool ok = true;
    // The registration in the group joined, unless the child had it before the transfer:
    // the transfer kept such a one open instead of making its own from DateOut, and it holds
    // the child's records in that group from before.
    const auto dropStayOut = [&db, &t] {
        if (t.dateOut.isValid()) {
            const auto start = db.scalar(u"SELECT DateSt FROM RP_Uchet WHERE ID = ?", {t.stayOut});
            if (start && start->date() != t.dateOut) {
                return true;
            }
        }
        return db.exec(u"DELETE FROM RP_Uchet WHERE ID = ?", {t.stayOut});
    };
    if (t.stayIn <= 0 && t.stayOut > 0) {
        // No registration in the group left: the latest one there, else a new one from the
        // day of leaving with the coefficient of the group joined.
        const auto latest = db.query(
            u"SELECT ID FROM RP_Uchet WHERE ID_Deti = ? AND ID_Grup = ? "
            u"ORDER BY DateSt DESC, ID DESC LIMIT 1",
            {t.child, t.groupIn});
        ok = ok && latest.has_value();
        if (latest && !latest->empty()) {
            t.stayIn = (*latest)[0]["ID"].integer();
        } else if (latest) {
            const auto lgota =
                db.scalar(u"SELECT ID_Lgota FROM RP_Uchet WHERE ID = ?", {t.stayOut});
            const std::int64_t l = lgota && !lgota->isNull() ? lgota->integer() : -1;
            const auto made = db.query(
                u"INSERT INTO RP_Uchet (DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota, Opis) "
                u"VALUES (?, '', ?, ?, ?, '') RETURNING ID",
                {t.dateIn, t.child, t.groupIn, l});
            ok = ok && made && !made->empty();
            if (made && !made->empty()) {
                t.stayIn = (*made)[0]["ID"].integer();
            }
        }
        ok = dropStayOut() && ok;
    }
    if (t.stayIn > 0 && t.stayOut > 0) {
        ok = dropStayOut() && ok;
        ok = db.exec(u"UPDATE RP_Uchet SET DateFn = '' WHERE ID = ?", {t.stayIn}) && ok;
    }
    ok = db.exec(u"DELETE FROM RP_Transfer WHERE ID = ?", {t.id}) && ok;
    return ok;
}

}  // namespace vorn::parentalfees
