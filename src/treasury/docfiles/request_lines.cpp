/*
 * Reads a request in one of two ways, chosen by its ID_Doc, and brings both to the same
 * RequestLine form. requestLines first looks up the request row, then streams either the request's
 * own lines or the operations of its posting through lineOf. The two queries must keep the same
 * column order, since lineOf reads by position. Rows gathered before a failed read stay in the
 * result, so callers have to check `complete` first.
 */
#include "treasury/docfiles/request_lines.h"

#include "platform/db/database.h"

namespace vorn::treasury {

namespace {

QString trimmedText(const db::StreamedRow& row, int column) {
    return QString::fromUtf8(row.text(column)).trimmed();
}

// One line from the columns both sources give in the same order: key, amount, symbol,
// source, chapter, section, target article, kind, economic article, target code, budget
// kind, purpose, note, subdivision, whether the extras were there, and the line's own
// subdivision, credit and debit accounts.
RequestLine lineOf(const db::StreamedRow& row) {
    RequestLine l;
    l.id = row.integer(0);
    l.amount = row.money(1);
    l.checkKas = trimmedText(row, 2);
    // Column 14 is a constant 1 for a request's own lines, so their KOD_IST is always taken. An
    // operation with no RF_ZayvkaComm row has 0 there and gets source 1.
    l.kodIst = row.integer(14) != 0 ? int(row.integer(3)) : 1;
    l.glava = trimmedText(row, 4);
    l.razdel = trimmedText(row, 5);
    l.statia = trimmedText(row, 6);
    l.vid = trimmedText(row, 7);
    l.eclass = trimmedText(row, 8);
    l.addClass = trimmedText(row, 9);
    l.kodFin = trimmedText(row, 10);
    l.purpose = trimmedText(row, 11);
    l.note = trimmedText(row, 12);
    l.podrazd = trimmedText(row, 13);
    l.kodOrg = trimmedText(row, 15);
    l.schk = trimmedText(row, 16);
    l.schd = trimmedText(row, 17);
    return l;
}

}  // namespace

RequestLines requestLines(db::Database& db, std::int64_t requestId, const RequestLineScope& scope) {
    RequestLines result;
    const auto idDoc = db.query(u"SELECT ID_Doc FROM RF_Zayvka WHERE ID = ?", {requestId});
    if (!idDoc || idDoc->empty()) {
        // A failed query leaves `complete` false; a query that ran but found no row leaves it true
        // with `found` false.
        result.complete = bool(idDoc);
        return result;
    }
    result.found = true;
    result.idDoc = idDoc->data[0][0].integer();
    result.posted = result.idDoc > 0;
    if (!result.posted) {
        result.complete = db.forEachRow(
            u"SELECT ID, Sum, CHECK_KAS, KOD_IST, Glava, Razdel, Statia, Vid, EClass, AddClass, "
            u"KodFin, PURPOSE, NOTE, '', 1, cKodOrg, SchK, SchD FROM RF_ZayvkaTable WHERE "
            u"ID_Zayvka = ? ORDER BY ID",
            {requestId}, [&](const db::StreamedRow& row) {
                result.lines.push_back(lineOf(row));
                result.total += result.lines.back().amount;
            });
        result.documentTotal = result.total;
        return result;
    }
    // The totals are read apart from the lines so that the scope cannot narrow them. A visible
    // operation of 100 and a hidden one of 30 give a total of 100 and a documentTotal of 130.
    result.complete = db.forEachRow(u"SELECT sumop, bvisible FROM operab WHERE counter = ?",
                                    {result.idDoc}, [&](const db::StreamedRow& row) {
                                        result.documentTotal += row.money(0);
                                        if (row.integer(1) != 0) {
                                            result.total += row.money(0);
                                        }
                                    });
    QString sql = QStringLiteral(
        "SELECT o.id, o.sumop, c.CHECK_KAS, c.KOD_IST, o.statadm, o.razdel, o.cstat, o.vrash, "
        "o.stat, o.statdop, o.vidb, c.PURPOSE, c.NOTE, o.podrazd, c.ID_Operab IS NOT NULL, "
        "o.podrazd, o.schk, o.schd "
        "FROM operab o LEFT JOIN RF_ZayvkaComm c ON c.ID_Operab = o.id_2 "
        "WHERE o.counter = ? AND o.bvisible <> 0");
    db::Args args{result.idDoc};
    // The arguments follow the order of the placeholders: posting, organisation, year. The sort
    // clause can only be appended after this condition.
    if (scope.subdivisionsOf) {
        sql += QStringLiteral(
            " AND o.podrazd IN (SELECT kod FROM sprpodrb WHERE c_org = ? AND fl_year = ?)");
        args.push_back(scope.subdivisionsOf->org);
        args.push_back(scope.subdivisionsOf->year);
    }
    sql += QStringLiteral(" ORDER BY o.razdel, o.cstat, o.vrash, o.stat, o.id");
    // The &= keeps an earlier failure: if the totals could not be read, good lines do not make the
    // result complete.
    result.complete &= db.forEachRow(
        sql, args, [&](const db::StreamedRow& row) { result.lines.push_back(lineOf(row)); });
    return result;
}

}  // namespace vorn::treasury
