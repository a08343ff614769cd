#pragma once

// The database the ledger's benchmarks share: a year of one organisation's documents, three
// postings each, spread over the year, for each benchmark to give its own postings.

#include "platform/db/database.h"
#include "shell/schema/schema.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>

namespace vorn::bench {

constexpr int kLedgerOrg = 1;
constexpr int kLedgerYear = 2023;

// An empty database of the program's tables in the folder; nothing when it cannot be made.
inline std::unique_ptr<db::Database> ledgerDatabase(const QString& folder) {
    auto db = db::Database::open(folder);
    if (!db) {
        return nullptr;
    }
    db->setCatalog(&shell::schema::catalog());
    if (!shell::schema::catalog().createMissing(*db)) {
        return nullptr;
    }
    return db;
}

// One document for every three postings, of one kind, their dates spread over the year.
inline bool ledgerDocuments(db::Database& db, long long postings) {
    return db.exec(u"INSERT INTO viddokb (kod, viddok, imdok) VALUES ('38', 'БС', 'Справка')") &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO documents (counter, c_org, datdok, koddok, numdok) "
               u"SELECT i + 1, ?, date(?, '+' || (i * 7919 % 365) || ' days'), '38', i FROM n",
               {(postings + 2) / 3, kLedgerOrg, QDate(kLedgerYear, 1, 1)});
}

// The documents with four pairs of postings, two of which touch 201 11 510, and its opening
// balance.
inline bool ledgerAccountPostings(db::Database& db, long long postings) {
    return ledgerDocuments(db, postings) &&
           db.exec(
               u"INSERT INTO ostatb (c_org, data, vidb, sch, sumd, sumk) VALUES "
               u"(?, ?, '2', '201 11 510', 500000, 0)",
               {kLedgerOrg, QDate(kLedgerYear, 1, 1)}) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, schd, schk, sumop, vidb, statadm, razdel, cstat, "
               u"vrash) SELECT i / 3 + 1, "
               u"CASE i % 4 WHEN 0 THEN '201 11 510' WHEN 1 THEN '302 11 830' "
               u"WHEN 2 THEN '401 20 211' ELSE '105 36 340' END, "
               u"CASE i % 4 WHEN 0 THEN '401 10 172' WHEN 1 THEN '201 11 510' "
               u"WHEN 2 THEN '302 11 730' ELSE '302 34 730' END, "
               u"(i * 37 % 100000) / 100.0, '2', '075', '0702', '0210070590', '244' FROM n",
               {postings});
}

// The documents with four pairs of postings, all of article 225: cash paid out of 201 11 510
// to a settlement, cash come back to it from one, and two pairs that touch no cash account.
inline bool ledgerCashPostings(db::Database& db, long long postings) {
    return ledgerDocuments(db, postings) &&
           db.exec(
               u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               u"INSERT INTO operab (counter, schd, schk, sumop, vidb, statadm, razdel, cstat, "
               u"vrash, stat) SELECT i / 3 + 1, "
               u"CASE i % 4 WHEN 0 THEN '302 11 830' WHEN 1 THEN '105 36 340' "
               u"WHEN 2 THEN '201 11 510' ELSE '401 20 211' END, "
               u"CASE i % 4 WHEN 0 THEN '201 11 510' WHEN 1 THEN '302 34 730' "
               u"WHEN 2 THEN '302 11 730' ELSE '302 11 730' END, "
               u"(i * 37 % 100000) / 100.0, '2', '075', '0702', '0210070590', '244', '225' "
               u"FROM n",
               {postings});
}

// The sum of one side's postings of an account group, of the organisation and budget kind "2"
// in [from, before), from the side's index alone.
inline std::int64_t ledgerIndexedSum(db::Database& db, const char* column, const QString& from,
                                     const QString& to, const QDate& since, const QDate& before) {
    const QString sql = QStringLiteral(
                            "SELECT coalesce(vsum(o.sumop), 0) FROM operab o WHERE o.%1 >= ? AND "
                            "o.%1 < ? AND o.vidb = '2' AND o.doc_c_org = ? AND o.doc_datdok >= ? "
                            "AND o.doc_datdok < ?")
                            .arg(QLatin1String(column));
    const auto v = db.scalar(sql, {from, to, kLedgerOrg, since, before});
    return v ? v->money().units() : 0;
}

}  // namespace vorn::bench
