/*
 * Keeps the document editor's operations and material lines in two temporary tables and gives
 * typed access to them. create must come first; load then fills both from a stored document, the
 * editing methods change them, and rekey swaps in the database's keys after a write. A line
 * belongs to the operation whose tmpEdit_id equals its id, with 0 for an operation that has no key
 * yet. stored_ follows the rows that came from the database, so load, remove and rekey have to
 * keep it in step with the table.
 */
#include "documents/working_lists.h"

#include "platform/db/sql_condition.h"
#include "shell/schema/schema.h"
#include "shell/services/public_vars.h"

namespace vorn::documents {
namespace {

// The operation's columns of tmpEdit, as they are also named in operab (but the four that
// live in operab_dop and the enumeration).
const QStringList& operationColumns() {
    // The order is binding: insert and overwrite pair these names with operationValues by
    // position. A new field has to be added at the same place in both lists, and read in
    // operationOf; load needs a case for it if it isn't a plain column of operab.
    static const QStringList columns = {
        "schd",     "kspad",      "kodad",      "schk",      "kspak",      "kodak",
        "sumop",    "stat",       "statadm",    "razdel",    "podrazd",    "cstat",
        "vrash",    "vidb",       "andopd",     "kodandopd", "andopk",     "kodandopk",
        "backkass", "back_old_y", "back_old_d", "bo_next",   "not_kassop", "statdop",
        "statan",   "statan2",    "statan3",    "koran",     "koran2",     "koran3",
        "dkd",      "rasdd",      "id_means",   "meanstype", "id_link_op", "nds"};
    return columns;
}

db::Args operationValues(const Operation& o) {
    return {o.schd,     o.kspad,      o.kodad,      o.schk,      o.kspak,      o.kodak,
            o.sumop,    o.stat,       o.statadm,    o.razdel,    o.podrazd,    o.cstat,
            o.vrash,    o.vidb,       o.andopd,     o.kodandopd, o.andopk,     o.kodandopk,
            o.backkass, o.back_old_y, o.back_old_d, o.bo_next,   o.not_kassop, o.statdop,
            o.statan,   o.statan2,    o.statan3,    o.koran,     o.koran2,     o.koran3,
            o.dkd,      o.rasdd,      o.id_means,   o.meanstype, o.id_link_op, o.nds};
}

Operation operationOf(const db::Row& r) {
    // Read by column name, so the order here is free, unlike in operationValues.
    Operation o;
    o.schd = r["schd"].text();
    o.kspad = r["kspad"].text();
    o.kodad = r["kodad"].text();
    o.schk = r["schk"].text();
    o.kspak = r["kspak"].text();
    o.kodak = r["kodak"].text();
    o.sumop = r["sumop"].money();
    o.stat = r["stat"].text();
    o.statadm = r["statadm"].text();
    o.razdel = r["razdel"].text();
    o.podrazd = r["podrazd"].text();
    o.cstat = r["cstat"].text();
    o.vrash = r["vrash"].text();
    o.vidb = r["vidb"].text();
    o.andopd = r["andopd"].text();
    o.kodandopd = r["kodandopd"].text();
    o.andopk = r["andopk"].text();
    o.kodandopk = r["kodandopk"].text();
    o.backkass = r["backkass"].logical();
    o.back_old_y = r["back_old_y"].logical();
    o.back_old_d = r["back_old_d"].logical();
    o.bo_next = r["bo_next"].logical();
    o.not_kassop = r["not_kassop"].logical();
    o.statdop = r["statdop"].text();
    o.statan = r["statan"].text();
    o.statan2 = r["statan2"].text();
    o.statan3 = r["statan3"].text();
    o.koran = r["koran"].text();
    o.koran2 = r["koran2"].text();
    o.koran3 = r["koran3"].text();
    o.dkd = r["dkd"].text();
    o.rasdd = r["rasdd"].text();
    o.id_means = r["id_means"].integer();
    o.meanstype = r["meanstype"].text();
    o.id_link_op = r["id_link_op"].integer();
    o.nds = r["nds"].money();
    return o;
}

ListRow rowOf(const db::Row& r) {
    ListRow row;
    row.tmpEdit_id = r["tmpEdit_id"].integer();
    row.op = operationOf(r);
    row.bvisible = r["bvisible"].logical();
    row.ID_ZR_Doc = r["ID_ZR_Doc"].integer();
    row.id_2 = r["id_2"].integer();
    row.freeparam1 = r["freeparam1"].text();
    return row;
}

}  // namespace

WorkingLists::~WorkingLists() {
    // The body of a destructor runs before members are destroyed, so this editor's tables are gone
    // before below_ ends its hold on the lists kept aside.
    db_.dropCursor(kOperationList);
    db_.dropCursor(kMaterialList);
}

bool WorkingLists::create() {
    stored_.clear();
    const auto& layouts = shell::schema::cursorLayouts();
    // The material list is attempted only once the operation list exists.
    return db_.createCursor(kOperationList, *layouts.find(kOperationList)) &&
           db_.createCursor(kMaterialList, *layouts.find(kMaterialList));
}

bool WorkingLists::load(std::int64_t counter) {
    if (!db_.exec(u"DELETE FROM tmpEditMat") || !db_.exec(u"DELETE FROM tmpEdit")) {
        return false;
    }
    stored_.clear();
    // Insertion in c_tab order sets the rowid order, and that is the order in which lines()
    // returns them.
    if (!db_.exec(u"INSERT INTO tmpEditMat (id, kodoper, kodmat, kolmat, summat, kodmol, kodxr, "
                  u"id_komu, koran, koran2, koran3, id_means) SELECT id, oper, kodmat, kolm, summ, "
                  u"kodmol, kodxr, id_komu, '', '', '', 0 FROM dvimat WHERE counter = ? "
                  u"ORDER BY c_tab",
                  {counter})) {
        return false;
    }
    // The subsidy code and VAT live beside the operation; the type of means is shown by its
    // code from the enumeration.
    const QString enumerate = db::Database::quoteName(vars_.m_gl_enumerate);
    // Built by walking operationColumns, so the selected expressions stay in step with the
    // inserted names: "schd" becomes o.schd, "dkd" becomes coalesce(d.dkd, ''). The coalesce is
    // needed because the left joins give NULL for an operation without an operab_dop or
    // enumeration row.
    QStringList from;
    for (const QString& c : operationColumns()) {
        if (c == u"dkd" || c == u"rasdd") {
            from << QStringLiteral("coalesce(d.%1, '')").arg(c);
        } else if (c == u"nds") {
            from << QStringLiteral("coalesce(d.nds, 0)");
        } else if (c == u"meanstype") {
            from << QStringLiteral("coalesce(e.kod, '')");
        } else if (c == u"id_means") {
            from << QStringLiteral("coalesce(o.id_means, 0)");
        } else {
            from << QStringLiteral("o.") + c;
        }
    }
    // The three texts go in through one arg call, so a percent sign inside one of them isn't taken
    // for a marker.
    const QString sql =
        QStringLiteral(
            "INSERT INTO tmpEdit (tmpEdit_id, bvisible, ID_ZR_Doc, id_2, freeparam1, %1) "
            "SELECT o.id, o.bvisible, o.id_zr_doc, o.id_2, o.freeparam1, %2 "
            "FROM operab o LEFT JOIN operab_dop d ON d.id = o.id AND d.counter = "
            "o.counter LEFT JOIN %3 e ON e.c_tab = o.id_means AND e.gr = '010' "
            "WHERE o.counter = ? ORDER BY o.id")
            .arg(operationColumns().join(QLatin1Char(',')), from.join(QLatin1Char(',')), enumerate);
    if (!db_.exec(sql, {counter})) {
        return false;
    }
    // Read back from the table, so exactly the loaded rows count as stored.
    for (const ListRow& r : rows()) {
        stored_.insert(r.tmpEdit_id);
    }
    return true;
}

std::vector<ListRow> WorkingLists::rows() const {
    std::vector<ListRow> out;
    // A failed query gives the same empty result as a list without rows, and empty() then answers
    // true.
    if (auto rs = db_.query(u"SELECT * FROM tmpEdit ORDER BY rowid")) {
        for (auto r : *rs) {
            out.push_back(rowOf(r));
        }
    }
    return out;
}

std::optional<ListRow> WorkingLists::row(std::int64_t key) const {
    auto rs =
        db_.query(u"SELECT * FROM tmpEdit WHERE tmpEdit_id = ? ORDER BY rowid LIMIT 1", {key});
    if (!rs || rs->empty()) {
        return std::nullopt;
    }
    return rowOf((*rs)[0]);
}

std::int64_t WorkingLists::nextKey() const {
    // With keys 1, 2 and 5 the next is 6; once 5 is removed it is 3. The key of a removed last row
    // can thus be given out again, which is why remove also takes it out of stored_.
    auto v = db_.scalar(u"SELECT coalesce(max(tmpEdit_id), 0) + 1 FROM tmpEdit");
    return v ? v->integer() : 1;
}

std::optional<std::int64_t> WorkingLists::insert(const Operation& op) {
    const std::int64_t key = nextKey();
    // Five values for the five fixed columns, equal to the defaults of ListRow; the operation's
    // values follow in column order. The key isn't put into stored_, since the database doesn't
    // know this row yet.
    db::Args args = {key, true, -1, -1, QString()};
    for (auto& v : operationValues(op)) {
        args.push_back(v);
    }
    const QString sql =
        QStringLiteral(
            "INSERT INTO tmpEdit (tmpEdit_id, bvisible, ID_ZR_Doc, id_2, freeparam1, "
            "%1) VALUES (?,?,?,?,?,%2)")
            .arg(operationColumns().join(QLatin1Char(',')),
                 db::placeholders(qsizetype(operationColumns().size())));
    if (!db_.exec(sql, args)) {
        return std::nullopt;
    }
    return key;
}

bool WorkingLists::overwrite(std::int64_t key, const Operation& op) {
    QStringList sets;
    for (const QString& c : operationColumns()) {
        sets << c + QStringLiteral(" = ?");
    }
    db::Args args = operationValues(op);
    // Last, because the question mark of the WHERE comes after those of the SET list.
    args.push_back(key);
    return db_.exec(QStringLiteral("UPDATE tmpEdit SET %1 WHERE tmpEdit_id = ?")
                        .arg(sets.join(QLatin1Char(','))),
                    args);
}

bool WorkingLists::remove(std::int64_t key) {
    // Otherwise a new row that gets this key from nextKey would pass for a stored operation.
    stored_.erase(key);
    return db_.exec(u"DELETE FROM tmpEditMat WHERE id = ?", {key}) &&
           db_.exec(u"DELETE FROM tmpEdit WHERE tmpEdit_id = ?", {key});
}

std::vector<MaterialLine> WorkingLists::lines(std::optional<std::int64_t> key) const {
    std::vector<MaterialLine> out;
    // No key means the lines of the whole list, while key 0 means only those whose operation has
    // no key yet.
    auto rs = key ? db_.query(u"SELECT * FROM tmpEditMat WHERE id = ? ORDER BY rowid", {*key})
                  : db_.query(u"SELECT * FROM tmpEditMat ORDER BY rowid");
    if (!rs) {
        return out;
    }
    for (auto r : *rs) {
        // Filled by position, so the values must follow the field order of MaterialLine.
        out.push_back({r["id"].integer(), r["kodoper"].text(), r["kodmat"].text(),
                       r["kolmat"].fixed<3>(), r["summat"].money(), r["kodmol"].text(),
                       r["kodxr"].text(), r["id_komu"].integer()});
    }
    return out;
}

bool WorkingLists::addLine(const MaterialLine& l) {
    // The four columns that MaterialLine doesn't carry get the same blanks and zero as in load, so
    // a line read and written back by setLines loses nothing.
    return db_.exec(
        u"INSERT INTO tmpEditMat (id, kodoper, kodmat, kolmat, summat, kodmol, kodxr, "
        u"id_komu, koran, koran2, koran3, id_means) VALUES (?,?,?,?,?,?,?,?,'','','',0)",
        {l.id, l.kodoper, l.kodmat, l.kolmat, l.summat, l.kodmol, l.kodxr, l.id_komu});
}

bool WorkingLists::removeLine(const MaterialLine& l) {
    // Goes through the rowid so that of several identical lines only the earliest is deleted. A
    // DELETE that matches nothing still succeeds, so the count of changes tells whether a line was
    // there; it has to be read right after the statement.
    return db_.exec(
               u"DELETE FROM tmpEditMat WHERE rowid = (SELECT rowid FROM tmpEditMat WHERE "
               u"id = ? AND kodoper = ? AND kodmat = ? AND kolmat = ? AND summat = ? AND "
               u"kodmol = ? AND kodxr = ? AND id_komu = ? ORDER BY rowid LIMIT 1)",
               {l.id, l.kodoper, l.kodmat, l.kolmat, l.summat, l.kodmol, l.kodxr, l.id_komu}) &&
           db_.changes() > 0;
}

bool WorkingLists::setLines(const std::vector<MaterialLine>& lines) {
    if (!db_.exec(u"DELETE FROM tmpEditMat")) {
        return false;
    }
    // The order of insertion becomes the rowid order that lines() follows. A refused line stops
    // the loop, and the ones before it stay in the table.
    for (const MaterialLine& l : lines) {
        if (!addLine(l)) {
            return false;
        }
    }
    return true;
}

bool WorkingLists::giveUnkeyedLines(std::int64_t key) {
    // 0 can stand for "no key" because nextKey starts at 1.
    return db_.exec(u"UPDATE tmpEditMat SET id = ? WHERE id = 0", {key});
}

bool WorkingLists::dropUnkeyedLines() {
    return db_.exec(u"DELETE FROM tmpEditMat WHERE id = 0");
}

bool WorkingLists::rekey(const std::map<std::int64_t, std::int64_t>& keys) {
    // Through negative keys, so that a new key that equals another row's old one never
    // joins two rows' lines.
    for (const auto& [from, to] : keys) {
        // Example with 1 to 2 and 2 to 3: done directly, the first step would put row 1 on key 2
        // and the second would move both to 3. Here they become -2 and -3, and the sign is turned
        // after the loop. This needs old and new keys to be positive. Lines with id 0 and rows
        // outside the map keep their keys.
        if (!db_.exec(u"UPDATE tmpEdit SET tmpEdit_id = ? WHERE tmpEdit_id = ?", {-to, from}) ||
            !db_.exec(u"UPDATE tmpEditMat SET id = ? WHERE id = ?", {-to, from})) {
            return false;
        }
    }
    if (!db_.exec(u"UPDATE tmpEdit SET tmpEdit_id = -tmpEdit_id WHERE tmpEdit_id < 0") ||
        !db_.exec(u"UPDATE tmpEditMat SET id = -id WHERE id < 0")) {
        return false;
    }
    // Rebuilt from the table, since the old keys no longer name these rows.
    stored_.clear();
    for (const ListRow& r : rows()) {
        stored_.insert(r.tmpEdit_id);
    }
    return true;
}

Money WorkingLists::total() const {
    auto v = db_.scalar(u"SELECT vsum(sumop) FROM tmpEdit");
    return v ? v->money() : Money();
}

std::vector<AccountTotal> WorkingLists::totals() const {
    std::vector<AccountTotal> out;
    // Each operation gives two rows, its sum as debit on schd and as credit on schk. With 100 on
    // 106/302 and 100 on 101/106 the result is 101: 100 and 0, 106: 100 and 100, 302: 0 and 100.
    // UNION ALL matters: a plain UNION would merge equal operations and count them once. Spaces
    // are removed so that one account written with different spacing forms one group.
    auto rs = db_.query(
        u"SELECT a, vsum(d), vsum(k) FROM (SELECT replace(schd, ' ', '') AS a, sumop AS d, 0 AS k "
        u"FROM tmpEdit UNION ALL SELECT replace(schk, ' ', ''), 0, sumop FROM tmpEdit) "
        u"GROUP BY a ORDER BY a");
    if (!rs) {
        return out;
    }
    for (auto r : *rs) {
        out.push_back({r[0].text(), r[1].money(), r[2].money()});
    }
    return out;
}

}  // namespace vorn::documents
