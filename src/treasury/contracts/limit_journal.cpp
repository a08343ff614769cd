// The journal of budget obligations over the ledger's postings and the organisation's
// contracts.

#include "treasury/contracts/limit_journal.h"

#include "documents/form_enteroper.h"
#include "platform/db/sql_condition.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/session.h"

namespace vorn::treasury {

namespace {

// The fields of the journal cursor after its mark, in order.
const QString kFields = QStringLiteral(
    "counter, id, datdok, numdok, koddok, soder, sumop, vidb, schd, schk, stat, razdel, cstat, "
    "vrash, statadm, c_dogovor, ob_soder, ob_date, ob_num, im_kontr");

// An account's leading characters, blanks included, as a range of the account's index:
// "401 20" is then not "401 2" followed by anything, and the few postings of a year that
// qualify are found without reading the others.
struct Prefix {
    const char* side;  // "schd" or "schk"
    const char* account;
};

QString term(const std::vector<Prefix>& prefixes, db::Args& args) {
    QStringList parts;
    for (const Prefix& p : prefixes) {
        parts << QStringLiteral("o.%1 >= ? AND o.%1 < ?").arg(QLatin1String(p.side));
        const QString account = QString::fromLatin1(p.account);
        args.push_back(account);
        args.push_back(shell::prefixEnd(account));
    }
    return parts.join(QStringLiteral(" AND "));
}

// Each alternative stands on an account range of its own, so the engine takes the union of
// the index ranges rather than reading every posting.
QString accountCondition(ObligationSource source, db::Args& args) {
    if (source == ObligationSource::Limits) {
        return QLatin1Char('(') + term({{"schd", "502 11"}, {"schk", "502 12"}}, args) +
               QLatin1Char(')');
    }
    QStringList alternatives;
    alternatives << term({{"schd", "208"}}, args);
    alternatives << term({{"schk", "302"}}, args);
    alternatives << term({{"schd", "401 20"}, {"schk", "303"}}, args);
    // Debit 302 or 303 is one range, from 302 up to 304.
    alternatives << term({{"schk", "304 05"}}, args) + QStringLiteral(
                                                           " AND o.schd >= ? AND "
                                                           "o.schd < ? AND "
                                                           "o.back_old_y <> 0");
    args.push_back(QStringLiteral("302"));
    args.push_back(QStringLiteral("304"));
    return QStringLiteral("((") + alternatives.join(QStringLiteral(") OR (")) +
           QStringLiteral("))");
}

LimitJournalRow rowOf(const std::vector<db::Value>& r) {
    LimitJournalRow row;
    row.counter = r[0].integer();
    row.id = r[1].integer();
    row.datdok = r[2].date();
    row.numdok = r[3].text();
    row.koddok = r[4].text();
    row.soder = r[5].text();
    row.sumop = r[6].money();
    row.vidb = r[7].text();
    row.schd = r[8].text();
    row.schk = r[9].text();
    row.stat = r[10].text();
    row.razdel = r[11].text();
    row.cstat = r[12].text();
    row.vrash = r[13].text();
    row.statadm = r[14].text();
    row.c_dogovor = r[15].integer();
    row.ob_soder = r[16].text();
    row.ob_date = r[17].date();
    row.ob_num = r[18].text();
    row.im_kontr = r[19].text();
    return row;
}

}  // namespace

LimitJournalQuery limitJournalQuery(int organisation, const QDate& from, const QDate& to,
                                    const QStringList& kinds, ObligationSource source) {
    LimitJournalQuery q;
    db::Args kindArgs;
    for (const QString& k : kinds) {
        kindArgs.push_back(k);
    }
    const db::SqlCondition inKinds = db::SqlCondition::in(QStringLiteral("o.vidb"), kindArgs);
    q.args = {organisation};
    const QString accounts = accountCondition(source, q.args);
    // The organisation and date are read from the posting's copy of its document's, which
    // the account indexes carry, so a posting of another period is passed over in the index.
    // A contract shows only when it is the organisation's, its counterparty exists and its
    // kind is among the contract kinds; any other link leaves the columns blank. Those few
    // contracts are read once, with their counterparties, and each posting looks up one.
    q.sql = QStringLiteral(
                "SELECT 0 AS mark, d.counter AS counter, o.id AS id, d.datdok AS datdok, "
                "d.numdok AS numdok, d.koddok AS koddok, d.soder AS soder, o.sumop AS sumop, "
                "o.vidb AS vidb, o.schd AS schd, o.schk AS schk, o.stat AS stat, "
                "o.razdel AS razdel, o.cstat AS cstat, o.vrash AS vrash, o.statadm AS statadm, "
                "coalesce(d.c_dogovor, 0) AS c_dogovor, "
                "coalesce(c.ob_soder, '') AS ob_soder, coalesce(c.ob_date, '') AS ob_date, "
                "coalesce(c.ob_num, '') AS ob_num, coalesce(c.im, '') AS im_kontr "
                "FROM operab o CROSS JOIN documents d ON d.counter = o.counter "
                "LEFT JOIN (SELECT t.c_tab AS c_tab, t.ob_soder AS ob_soder, "
                "t.ob_date AS ob_date, t.ob_num AS ob_num, a.im AS im "
                "FROM table_dogovors t JOIN analb a ON a.c_tab = t.c_analb "
                "WHERE t.c_org = ? AND t.ob_vid IN (SELECT e.id FROM table_enumerate2 e "
                "WHERE e.gr = '001')) c ON c.c_tab = d.c_dogovor "
                "WHERE %1 AND o.doc_c_org = ? AND o.doc_datdok >= ? AND o.doc_datdok <= ? "
                "AND %2 "
                "ORDER BY d.datdok, d.koddok, d.numdok, o.id")
                .arg(accounts, inKinds.sql);
    q.args.insert(q.args.end(), {organisation, from, to});
    q.args.insert(q.args.end(), inKinds.args.begin(), inKinds.args.end());
    return q;
}

std::optional<std::vector<LimitJournalRow>> limitJournalRows(db::Database& db, int organisation,
                                                             const QDate& from, const QDate& to,
                                                             const QStringList& kinds,
                                                             ObligationSource source) {
    const LimitJournalQuery q = limitJournalQuery(organisation, from, to, kinds, source);
    auto rs = db.query(QStringLiteral("SELECT %1 FROM (%2)").arg(kFields, q.sql), q.args);
    if (!rs) {
        return std::nullopt;
    }
    std::vector<LimitJournalRow> rows;
    rows.reserve(rs->size());
    for (const auto& r : rs->data) {
        rows.push_back(rowOf(r));
    }
    return rows;
}

form_limiti::form_limiti(shell::Session& session)
    : session_(session), cursor_(session.oadm.GetNameCursor(kCursorPrefix)) {
    const QDate today = session_.odate.GetDate();
    date1 = QDate(today.year(), today.month(), 1);
    date2 = date1.addMonths(1).addDays(-1);
}

form_limiti::~form_limiti() {
    session_.database().dropCursor(cursor_);
}

bool form_limiti::recompute() {
    db::Database& db = session_.database();
    readFor_ = Organisation{session_.oorg.GetCur_organfull(), session_.oorg.GetCur_okpo()};
    const LimitJournalQuery q =
        limitJournalQuery(session_.pub.m_kodorg, date1, date2, kinds, source);
    if (!made_) {
        made_ = db.createCursor(cursor_, q.sql, q.args);
        if (!made_) {
            return false;
        }
    } else {
        // The grid keeps reading the same cursor; an emptied cursor gives its rows the
        // rowids 1, 2, ... again in the journal's order. Only the cursor is written, so no
        // transaction takes the database from the other workstations' writers: a reading
        // that fails leaves an empty journal, never a part of one.
        const QString name = db::Database::quoteName(cursor_);
        if (!db.exec(QStringLiteral("DELETE FROM %1").arg(name))) {
            return false;
        }
        if (!db.exec(QStringLiteral("INSERT INTO %1 ").arg(name) + q.sql, q.args)) {
            count_ = 0;
            return false;
        }
        count_ = db.changes();
        return true;
    }
    const auto n =
        db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::Database::quoteName(cursor_)));
    count_ = n ? int(n->integer()) : 0;
    return n.has_value();
}

LimitJournalRow form_limiti::row(int at) const {
    if (at < 0 || at >= count_) {
        return {};
    }
    auto rs = session_.database().query(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                            .arg(kFields, db::Database::quoteName(cursor_)),
                                        {at + 1});
    if (!rs || rs->empty()) {
        return {};
    }
    return rowOf(rs->data[0]);
}

int form_limiti::rowOfDocument(std::int64_t counter) const {
    if (count_ == 0) {
        return -1;
    }
    const auto v =
        session_.database().scalar(QStringLiteral("SELECT min(rowid) FROM %1 WHERE counter = ?")
                                       .arg(db::Database::quoteName(cursor_)),
                                   {counter});
    return v && !v->isNull() ? int(v->integer()) - 1 : 0;
}

bool form_limiti::attach(int at, std::optional<std::int64_t> chosen) {
    if (at < 0 || at >= count_ || !chosen) {
        return false;
    }
    const LimitJournalRow r = row(at);
    // The link is part of the document, so it is guarded as the document editor guards it.
    if (!session_.oadm.CheckDateClosePeriod(r.counter) ||
        !documents::kindAllowed(session_, r.koddok)) {
        return false;
    }
    db::Database& db = session_.database();
    QString soder, date, num, kontr;
    if (*chosen != 0) {
        auto rs = db.query(
            u"SELECT t.ob_soder, t.ob_date, t.ob_num, coalesce(a.im, '') "
            u"FROM table_dogovors t LEFT JOIN analb a ON a.c_tab = t.c_analb "
            u"WHERE t.c_tab = ?",
            {*chosen});
        if (!rs) {
            return false;
        }
        if (!rs->empty()) {
            const auto& c = rs->data[0];
            soder = c[0].text();
            date = c[1].text();
            num = c[2].text();
            kontr = c[3].text();
        }
    }
    if (!db.exec(u"UPDATE documents SET c_dogovor = ? WHERE counter = ?", {*chosen, r.counter})) {
        return false;
    }
    return db.exec(QStringLiteral("UPDATE %1 SET c_dogovor = ?, ob_soder = ?, ob_date = ?, "
                                  "ob_num = ?, im_kontr = ? WHERE rowid = ?")
                       .arg(db::Database::quoteName(cursor_)),
                   {*chosen, soder, date, num, kontr, at + 1});
}

}  // namespace vorn::treasury
