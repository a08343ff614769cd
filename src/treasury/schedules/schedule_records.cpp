/*
 * Stores register headers in AP_Reestr and carries the rows that hang on them through deletes and
 * copies: AP_Docum by ID_Reestr, AP_Docum_Table by ID_Docum. A header goes out through
 * registerValues and comes back through readRegister, and both trim its texts. Work on several
 * tables runs inside one db::Transaction, where the first failure returns before commit. For a
 * copy, the caller takes the days from copyShift, moves the header with shiftedHeader and gives
 * both to copyRegister, which moves the schedules' dates by the same days.
 */
#include "treasury/schedules/schedule_records.h"

#include "platform/db/database.h"
#include "shell/schema/schema.h"
#include "treasury/records/record_numbers.h"

namespace vorn::treasury {

namespace {

// The names for insert, update and the catalog lookup. The SELECT and DELETE texts below spell the
// tables out themselves, so a renamed table has to be changed in both places.
const QString kRegisters = QStringLiteral("AP_Reestr");
const QString kSchedules = QStringLiteral("AP_Docum");
const QString kLines = QStringLiteral("AP_Docum_Table");

using Values = std::vector<std::pair<QString, db::Value>>;

// One list serves both the insert and the update of writeRegister. The key is not in it, so an
// update leaves ID alone, but ID_Org is, so an update also puts the row under the organisation
// passed in.
Values registerValues(const RegisterHeader& h, int organisation) {
    return {
        {QStringLiteral("ID_Org"), organisation},
        {QStringLiteral("NOM_R_RR"), h.NOM_R_RR.trimmed()},
        {QStringLiteral("DATE_R_RR"), h.DATE_R_RR},
        {QStringLiteral("DATE_UTV_R_R"), h.DATE_UTV_R_R},
        {QStringLiteral("ID_UBP"), h.ID_UBP},
        {QStringLiteral("ID_GRS"), h.ID_GRS},
        {QStringLiteral("ID_FO"), h.ID_FO},
        {QStringLiteral("ID_TOFK"), h.ID_TOFK},
        {QStringLiteral("KOD_PPP"), h.KOD_PPP.trimmed()},
        {QStringLiteral("LS_UBP"), h.LS_UBP.trimmed()},
        {QStringLiteral("NAME_BUD"), h.NAME_BUD.trimmed()},
        {QStringLiteral("DOL_RUK"), h.DOL_RUK.trimmed()},
        {QStringLiteral("NAME_RUK"), h.NAME_RUK.trimmed()},
        {QStringLiteral("DATE_POD_RR"), h.DATE_POD_RR},
        {QStringLiteral("DOL_ISP"), h.DOL_ISP.trimmed()},
        {QStringLiteral("NAME_ISP"), h.NAME_ISP.trimmed()},
        {QStringLiteral("TEL_ISP"), h.TEL_ISP.trimmed()},
        {QStringLiteral("DATE_POD_RR_ISP"), h.DATE_POD_RR_ISP},
    };
}

// Calendar days, across month ends: 30 January moved by 3 is 2 February. A negative count moves
// back, and an empty date stays empty.
QDate moved(const QDate& d, qint64 days) {
    return d.isValid() ? d.addDays(days) : QDate();
}

// The columns of a table as the catalog declares them, but its key.
std::vector<const db::Column*> copiedColumns(const QString& table) {
    // The pointers lead into the table definition that the catalog returned and are good only
    // while it lives. A table the catalog does not know gives an empty list.
    std::vector<const db::Column*> out;
    if (const db::TableDef* t = shell::schema::catalog().find(table)) {
        for (const auto& c : t->columns) {
            // The database gives the copied row a key of its own; carrying the old one over would
            // collide with the source row.
            if (c.type != db::ColumnType::AutoInt) {
                out.push_back(&c);
            }
        }
    }
    return out;
}

// Runs the statements in the order given, each with its single key bound to its single
// placeholder. A failed one returns before commit, so the earlier deletes are not committed
// either.
bool runInTransaction(db::Database& db, const std::vector<BoundDelete>& statements) {
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    for (const auto& s : statements) {
        if (!db.exec(s.sql, {s.key})) {
            return false;
        }
    }
    return tx.commit();
}

}  // namespace

QString lineKindCaption(LineKind kind) {
    switch (kind) {
        case LineKind::BA:
            return QStringLiteral("Бюджетные ассигнования");
        case LineKind::LBO:
            return QStringLiteral("Лимиты бюджетных обязательств");
        case LineKind::POF:
            return QStringLiteral("Предельные объёмы финансирования");
    }
    // Reached only by a number cast to LineKind that is none of the three, which gets an empty
    // caption.
    return {};
}

QString lineKindStem(LineKind kind) {
    switch (kind) {
        case LineKind::BA:
            return QStringLiteral("BA");
        case LineKind::LBO:
            return QStringLiteral("LBO");
        case LineKind::POF:
            return QStringLiteral("POF");
    }
    return {};
}

std::optional<RegisterHeader> readRegister(db::Database& db, std::int64_t id) {
    // Keys are positive, so the -1 of a register not yet saved is answered without a query.
    if (id <= 0) {
        return std::nullopt;
    }
    auto rows = db.query(
        u"SELECT NOM_R_RR, DATE_R_RR, DATE_UTV_R_R, ID_UBP, ID_GRS, ID_FO, ID_TOFK, KOD_PPP, "
        u"LS_UBP, NAME_BUD, DOL_RUK, NAME_RUK, DATE_POD_RR, DOL_ISP, NAME_ISP, TEL_ISP, "
        u"DATE_POD_RR_ISP FROM AP_Reestr WHERE ID = ?",
        {id});
    // A failed query and a missing row look the same to the caller.
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const auto& r = (*rows)[0];
    // A stored key of 0 or below becomes -1, so "nothing chosen" has one form in the header and
    // operator== sees no difference between two such rows.
    const auto key = [](const db::Value& v) {
        return v.integer() > 0 ? v.integer() : kNoRequisites;
    };
    RegisterHeader h;
    // The indexes follow the order of the SELECT list, 0 to 16. A column added in the middle of
    // that list shifts every index after it.
    h.NOM_R_RR = r[0].text().trimmed();
    h.DATE_R_RR = r[1].date();
    h.DATE_UTV_R_R = r[2].date();
    h.ID_UBP = key(r[3]);
    h.ID_GRS = key(r[4]);
    h.ID_FO = key(r[5]);
    h.ID_TOFK = key(r[6]);
    h.KOD_PPP = r[7].text().trimmed();
    h.LS_UBP = r[8].text().trimmed();
    h.NAME_BUD = r[9].text().trimmed();
    h.DOL_RUK = r[10].text().trimmed();
    h.NAME_RUK = r[11].text().trimmed();
    h.DATE_POD_RR = r[12].date();
    h.DOL_ISP = r[13].text().trimmed();
    h.NAME_ISP = r[14].text().trimmed();
    h.TEL_ISP = r[15].text().trimmed();
    h.DATE_POD_RR_ISP = r[16].date();
    return h;
}

std::optional<std::int64_t> writeRegister(db::Database& db, std::int64_t id,
                                          const RegisterHeader& header, int organisation) {
    const Values values = registerValues(header, organisation);
    if (id > 0) {
        // An UPDATE that matches no row is no error in SQL, so the count of changed rows is what
        // tells that the register is gone.
        if (!db.update(kRegisters, values, u"ID = ?", {id}) || db.changes() == 0) {
            return std::nullopt;
        }
        return id;
    }
    if (!db.insert(kRegisters, values)) {
        return std::nullopt;
    }
    return db.lastInsertId();
}

// Both bounds belong to the year: 2024 takes in 1 January and 31 December 2024. A row whose date
// is NULL meets neither comparison and does not count.
QString nextRegisterNumber(db::Database& db, int year) {
    return proposeNumber(db,
                         u"SELECT NOM_R_RR FROM AP_Reestr WHERE DATE_R_RR >= ? AND DATE_R_RR <= ?",
                         {QDate(year, 1, 1), QDate(year, 12, 31)});
}

// The year is that of DATE_FORM_RR, the schedule's own date, and not of DATE_UTV.
QString nextScheduleNumber(db::Database& db, int year) {
    return proposeNumber(
        db, u"SELECT NOM_RR FROM AP_Docum WHERE DATE_FORM_RR >= ? AND DATE_FORM_RR <= ?",
        {QDate(year, 1, 1), QDate(year, 12, 31)});
}

std::vector<BoundDelete> scheduleDeletes(std::int64_t id) {
    return {{QStringLiteral("DELETE FROM AP_Docum_Table WHERE ID_Docum = ?"), id},
            {QStringLiteral("DELETE FROM AP_Docum WHERE ID = ?"), id}};
}

bool deleteRegister(db::Database& db, std::int64_t id) {
    // The lines go first because they are found through their schedules. Once the AP_Docum rows
    // were gone, the subquery would find nothing and the lines would stay behind.
    return runInTransaction(db, {{QStringLiteral("DELETE FROM AP_Docum_Table WHERE ID_Docum IN "
                                                 "(SELECT ID FROM AP_Docum WHERE ID_Reestr = ?)"),
                                  id},
                                 {QStringLiteral("DELETE FROM AP_Docum WHERE ID_Reestr = ?"), id},
                                 {QStringLiteral("DELETE FROM AP_Reestr WHERE ID = ?"), id}});
}

bool deleteSchedule(db::Database& db, std::int64_t id) {
    return runInTransaction(db, scheduleDeletes(id));
}

// The order of the list is the order of preference. With DATE_R_RR empty, DATE_POD_RR on 1 March
// and today 11 March, the shift is 10; a source dated after today gives a negative one.
qint64 copyShift(const RegisterHeader& source, const QDate& today) {
    for (const QDate& d :
         {source.DATE_R_RR, source.DATE_POD_RR, source.DATE_POD_RR_ISP, source.DATE_UTV_R_R}) {
        if (d.isValid()) {
            return d.daysTo(today);
        }
    }
    return 0;
}

// One shift for all four dates keeps the gaps between them: dated 1 March and signed 4 March,
// moved by 10, become 11 and 14 March.
RegisterHeader shiftedHeader(RegisterHeader h, qint64 days) {
    h.DATE_R_RR = moved(h.DATE_R_RR, days);
    h.DATE_UTV_R_R = moved(h.DATE_UTV_R_R, days);
    h.DATE_POD_RR = moved(h.DATE_POD_RR, days);
    h.DATE_POD_RR_ISP = moved(h.DATE_POD_RR_ISP, days);
    return h;
}

// The header is written as it comes, with no shift applied here; `days` moves only the dates of
// the schedules. A source without schedules gives the register row alone.
std::optional<std::int64_t> copyRegister(db::Database& db, std::int64_t sourceId,
                                         const RegisterHeader& header, int organisation,
                                         qint64 days) {
    // The register and all it holds appear together or not at all: a copy cut short half
    // way would leave a register that looks whole and lacks schedules.
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return std::nullopt;
    }
    // The key -1 makes writeRegister insert a new row.
    const auto id = writeRegister(db, -1, header, organisation);
    if (!id) {
        return std::nullopt;
    }
    // The column list comes from the catalog, so a column added there is copied without a change
    // here.
    const auto scheduleColumns = copiedColumns(kSchedules);
    QStringList names;
    for (const db::Column* c : scheduleColumns) {
        names << db::Database::quoteName(c->name);
    }
    // ID stands first, ahead of the copied columns, since the lines of each schedule are looked up
    // by it. ORDER BY ID inserts the copies in the order of their sources.
    auto schedules = db.query(QStringLiteral("SELECT ID, %1 FROM AP_Docum WHERE ID_Reestr = ? "
                                             "ORDER BY ID")
                                  .arg(names.join(u", ")),
                              {sourceId});
    if (!schedules) {
        return std::nullopt;
    }
    QStringList lineNames;
    for (const db::Column* c : copiedColumns(kLines)) {
        // ID_Docum is named in the statement itself and takes the new schedule's key, so it must
        // not appear in the list a second time.
        if (c->name.compare(u"ID_Docum", Qt::CaseInsensitive) != 0) {
            lineNames << db::Database::quoteName(c->name);
        }
    }
    // Both %1 are replaced by the same list, which keeps target and source columns in step. The
    // first placeholder is the new schedule, the second the one copied from.
    const QString copyLines = QStringLiteral(
                                  "INSERT INTO AP_Docum_Table (ID_Docum, %1) SELECT ?, "
                                  "%1 FROM AP_Docum_Table WHERE ID_Docum = ? ORDER BY ID")
                                  .arg(lineNames.join(u", "));
    for (const auto& s : *schedules) {
        Values row;
        row.reserve(scheduleColumns.size());
        for (std::size_t i = 0; i < scheduleColumns.size(); ++i) {
            const db::Column& c = *scheduleColumns[i];
            // Column i of the list is at i + 1 in the row, because position 0 holds the source's
            // ID.
            db::Value v = s[int(i) + 1];
            if (c.name == u"ID_Reestr") {
                v = *id;
            } else if (c.name == u"ID_PP") {
                v = -1;  // the copy is not posted
            } else if (c.type == db::ColumnType::Date) {
                v = moved(v.date(), days);
            }
            row.emplace_back(c.name, std::move(v));
        }
        if (!db.insert(kSchedules, row)) {
            return std::nullopt;
        }
        // Read before the lines are inserted, as their INSERT would replace the last key.
        const std::int64_t schedule = db.lastInsertId();
        if (!db.exec(copyLines, {schedule, s[0].integer()})) {
            return std::nullopt;
        }
    }
    if (!tx.commit()) {
        return std::nullopt;
    }
    return id;
}

// The flags are bound in the order of Tip 1, 2, 3. For a date in 2024 and flags true, false, true,
// every line gets Year 2024 and those with Tip 2 are switched off. A line with another Tip keeps
// its Enable.
bool followSchedule(db::Database& db, std::int64_t scheduleId, const QDate& formDate,
                    const std::array<bool, 3>& enabled) {
    return db.exec(
        u"UPDATE AP_Docum_Table SET Year = ?, Enable = CASE Tip WHEN 1 THEN ? WHEN 2 THEN ? "
        u"WHEN 3 THEN ? ELSE Enable END WHERE ID_Docum = ?",
        {formDate.isValid() ? formDate.year() : 0, enabled[0], enabled[1], enabled[2], scheduleId});
}

}  // namespace vorn::treasury
