// The journal of budget obligations over the ledger's postings and the organisation's
// contracts.

#include "treasury/contracts/limit_journal.h"

#include "documents/form_enteroper.h"
#include "platform/db/sql_condition.h"
#include "shell/services/session.h"

namespace vorn::treasury {

namespace {

// Accounts are compared by their leading characters, blanks included, so "401 20" is not
// "401 2" followed by anything.
const QString kAccepted = QStringLiteral(
    "(substr(o.schd, 1, 3) = '208' OR substr(o.schk, 1, 3) = '302'"
    " OR (substr(o.schd, 1, 6) = '401 20' AND substr(o.schk, 1, 3) = '303')"
    " OR (substr(o.schd, 1, 3) IN ('302', '303') AND substr(o.schk, 1, 6) = '304 05'"
    " AND coalesce(o.back_old_y, 0) <> 0))");
const QString kLimits =
    QStringLiteral("(substr(o.schd, 1, 6) = '502 11' AND substr(o.schk, 1, 6) = '502 12')");

}  // namespace

std::optional<std::vector<LimitJournalRow>> limitJournalRows(db::Database& db, int organisation,
                                                             const QDate& from, const QDate& to,
                                                             const QStringList& kinds,
                                                             ObligationSource source) {
    db::Args kindArgs;
    for (const QString& k : kinds) {
        kindArgs.push_back(k);
    }
    const db::SqlCondition inKinds = db::SqlCondition::in(QStringLiteral("o.vidb"), kindArgs);
    // A contract shows only when it is the organisation's, its counterparty exists and its
    // kind is among the contract kinds; any other link leaves the columns blank.
    const QString sql =
        QStringLiteral(
            "SELECT d.counter, o.id, d.datdok, d.numdok, d.koddok, d.soder, o.sumop, o.vidb, "
            "o.schd, o.schk, o.stat, o.razdel, o.cstat, o.vrash, o.statadm, "
            "coalesce(d.c_dogovor, 0), c.ob_soder, c.ob_date, c.ob_num, c.im "
            "FROM documents d JOIN operab o ON o.counter = d.counter "
            "LEFT JOIN (SELECT t.c_tab, t.ob_soder, t.ob_date, t.ob_num, a.im "
            "FROM table_dogovors t JOIN analb a ON a.c_tab = t.c_analb "
            "WHERE t.c_org = ? AND EXISTS (SELECT 1 FROM table_enumerate2 e "
            "WHERE e.gr = '001' AND e.id = t.ob_vid)) c ON c.c_tab = d.c_dogovor "
            "WHERE d.c_org = ? AND d.datdok BETWEEN ? AND ? AND (%1) AND %2 "
            "ORDER BY d.datdok, d.koddok, d.numdok, o.id")
            .arg(inKinds.sql, source == ObligationSource::Limits ? kLimits : kAccepted);
    db::Args args = {organisation, organisation, from, to};
    for (const auto& a : inKinds.args) {
        args.push_back(a);
    }
    auto rs = db.query(sql, args);
    if (!rs) {
        return std::nullopt;
    }
    std::vector<LimitJournalRow> rows;
    rows.reserve(rs->size());
    for (const auto& r : *rs) {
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
        rows.push_back(std::move(row));
    }
    return rows;
}

form_limiti::form_limiti(shell::Session& session) : session_(session) {
    const QDate today = session_.odate.GetDate();
    date1 = QDate(today.year(), today.month(), 1);
    date2 = date1.addMonths(1).addDays(-1);
}

bool form_limiti::recompute() {
    auto rows =
        limitJournalRows(session_.database(), session_.pub.m_kodorg, date1, date2, kinds, source);
    if (!rows) {
        return false;
    }
    rows_ = std::move(*rows);
    return true;
}

int form_limiti::rowOfDocument(std::int64_t counter) const {
    if (rows_.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].counter == counter) {
            return int(i);
        }
    }
    return 0;
}

bool form_limiti::attach(int row, std::optional<std::int64_t> chosen) {
    if (row < 0 || row >= int(rows_.size()) || !chosen) {
        return false;
    }
    LimitJournalRow& r = rows_[std::size_t(row)];
    // The link is part of the document, so it is guarded as the document editor guards it.
    if (!session_.oadm.CheckDateClosePeriod(r.counter) ||
        !documents::kindAllowed(session_, r.koddok)) {
        return false;
    }
    db::Database& db = session_.database();
    LimitJournalRow shown = r;
    shown.c_dogovor = *chosen;
    shown.ob_soder.clear();
    shown.ob_date = QDate();
    shown.ob_num.clear();
    shown.im_kontr.clear();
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
            const auto c = (*rs)[0];
            shown.ob_soder = c[0].text();
            shown.ob_date = c[1].date();
            shown.ob_num = c[2].text();
            shown.im_kontr = c[3].text();
        }
    }
    if (!db.exec(u"UPDATE documents SET c_dogovor = ? WHERE counter = ?", {*chosen, r.counter})) {
        return false;
    }
    r = std::move(shown);
    return true;
}

}  // namespace vorn::treasury
