// The operation log and the document history of oadm.

#include "shell/services/operation_log.h"

#include "shell/services/cls_date.h"
#include "shell/services/own_insert_key.h"
#include "shell/services/public_vars.h"

namespace vorn::shell {

QString OperationLog::GetUserInfoFullString() const {
    const QString sep = QStringLiteral(" # ");
    return vars_.m_computername + sep + now().toString(QStringLiteral("dd.MM.yy HH:mm:ss")) + sep +
           QString::number(vars_.m_kodlogin) + sep + vars_.m_username;
}

namespace {

// What an entry copies of a document, its history row, its operations and its lines, the
// columns as the log tables and their sources name them alike.
const QString kDocumentColumns =
    QStringLiteral("counter, datdok, koddok, numdok, soder, rsch, c_dogovor, datecreate");
const QString kHistoryColumns = QStringLiteral("counter, im_comp, rec_insert, rec_update");
const QString kOperationColumns = QStringLiteral(
    "counter, id, sumop, schd, kspad, kodad, podrazd, schk, kspak, kodak, stat, razdel, cstat, "
    "vrash, vidb, andopd, kodandopd, andopk, kodandopk, backkass, statan, statdop, bvisible, "
    "statan2, statan3, koran, statadm, statdop2, freeparam1, freeparam2, koran2, koran3, "
    "id_link_op, id_zr_doc, id_2, back_old_y");
const QString kLineColumns =
    QStringLiteral("counter, id, c_tab, kodmat, kodxr, kodmol, oper, kolm, summ");

// The columns of a source row `alias` as a select list.
QString of(const QString& alias, const QString& columns) {
    QStringList out;
    for (const QString& c : columns.split(QStringLiteral(", "))) {
        out << alias + QLatin1Char('.') + c;
    }
    return out.join(QStringLiteral(", "));
}

}  // namespace

std::int64_t OperationLog::SaveOperation(std::int64_t counter, const QString& action) {
    if (counter == 0) {
        return 0;
    }
    const auto ids = SaveOperations({counter}, action);
    return ids.empty() ? 0 : ids.front();
}

std::vector<std::int64_t> OperationLog::SaveOperations(const std::vector<std::int64_t>& counters,
                                                       const QString& action) {
    if (counters.empty() ||
        parameters_.parameter(QStringLiteral("log_operation"), QStringLiteral("1"), std::nullopt,
                              std::nullopt) == QLatin1String("0")) {
        return {};
    }
    // Each entry is written whole or not at all: a half-written entry would tell a document's
    // story wrongly. Inside the caller's transaction this is a savepoint of it.
    db::Transaction t(db_);
    if (!t.isActive()) {
        return {};
    }
    const QDate work = date_.GetDate();
    const QDateTime stamp = now();
    db::TableWriter entries(
        db_, QStringLiteral("log_main_file"),
        {QStringLiteral("c_org"), QStringLiteral("type_oper"), QStringLiteral("work_date"),
         QStringLiteral("sys_date"), QStringLiteral("im_comp"), QStringLiteral("kod_login")});
    std::vector<std::int64_t> ids;
    ids.reserve(counters.size());
    for (std::int64_t counter : counters) {
        if (!entries.insert(
                {vars_.m_kodorg, action, work, stamp, vars_.m_computername, vars_.m_kodlogin})) {
            return {};
        }
        auto logId = ownInsertKey(db_, u"log_main_file", u"log_id");
        if (!logId) {
            return {};
        }
        ids.push_back(*logId);
    }
    // The entries' keys beside their documents, bound as one list for the copies to join to:
    // one statement per log table however many documents there are, and no table made for it.
    QStringList pairs;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        pairs << QStringLiteral("[%1,%2]").arg(ids[i]).arg(counters[i]);
    }
    const db::Args list{QLatin1Char('[') + pairs.join(QLatin1Char(',')) + QLatin1Char(']')};
    const QString keys = QStringLiteral(
        "(SELECT json_extract(value, '$[0]') AS log_id, json_extract(value, '$[1]') AS counter, "
        "key AS place FROM json_each(?1))");
    // Only the entries of documents that exist copy anything; the lines, only with operations.
    const QString document =
        QStringLiteral(" EXISTS (SELECT 1 FROM documents x WHERE x.counter = k.counter)");
    const bool ok =
        db_.exec(QStringLiteral("INSERT INTO log_documents (log_id, %1) SELECT k.log_id, %2 "
                                "FROM %3 k JOIN documents d ON d.counter = k.counter "
                                "ORDER BY k.place")
                     .arg(kDocumentColumns, of("d", kDocumentColumns), keys),
                 list) &&
        db_.exec(QStringLiteral("INSERT INTO log_documents_dop (log_id, %1) SELECT k.log_id, %2 "
                                "FROM %3 k JOIN (SELECT counter, min(c_tab) AS first FROM "
                                "documents_dop WHERE counter IN (SELECT counter FROM %3) GROUP "
                                "BY counter) f ON f.counter = k.counter JOIN documents_dop h ON "
                                "h.c_tab = f.first WHERE%4 ORDER BY k.place")
                     .arg(kHistoryColumns, of("h", kHistoryColumns), keys, document),
                 list) &&
        db_.exec(QStringLiteral("INSERT INTO log_operab (log_id, %1) SELECT k.log_id, %2 "
                                "FROM %3 k JOIN operab o ON o.counter = k.counter WHERE%4 "
                                "ORDER BY k.place, o.id")
                     .arg(kOperationColumns, of("o", kOperationColumns), keys, document),
                 list) &&
        db_.exec(QStringLiteral("INSERT INTO log_dvimat (log_id, %1) SELECT k.log_id, %2 "
                                "FROM %3 k JOIN dvimat l ON l.counter = k.counter WHERE%4 AND "
                                "EXISTS (SELECT 1 FROM operab y WHERE y.counter = k.counter) "
                                "ORDER BY k.place, l.c_tab")
                     .arg(kLineColumns, of("l", kLineColumns), keys, document),
                 list);
    if (!ok || !t.commit()) {
        return {};
    }
    return ids;
}

bool OperationLog::InsertDocumentsHistory(std::int64_t counter, bool changed) {
    if (parameters_.parameter(QStringLiteral("history_log"), QStringLiteral("0"), std::nullopt,
                              std::nullopt) == QLatin1String("0")) {
        return false;
    }
    QString stamp = GetUserInfoFullString();
    return db_.insert(u"documents_dop",
                      {{QStringLiteral("counter"), counter},
                       {QStringLiteral("im_comp"), vars_.m_computername},
                       {QStringLiteral("rec_insert"), changed ? QString() : stamp},
                       {QStringLiteral("rec_update"), changed ? stamp : QString()}});
}

bool OperationLog::UpdateDocumentsHistory(std::int64_t counter) {
    if (parameters_.parameter(QStringLiteral("history_log"), QStringLiteral("0"), std::nullopt,
                              std::nullopt) == QLatin1String("0")) {
        return false;
    }
    auto n = db_.scalar(u"SELECT count(*) FROM documents_dop WHERE counter = ?", {counter});
    if (!n) {
        return false;
    }
    if (n->integer() == 0) {
        return InsertDocumentsHistory(counter, true);
    }
    return db_.update(u"documents_dop", {{QStringLiteral("rec_update"), GetUserInfoFullString()}},
                      u"counter = ?", {counter});
}

}  // namespace vorn::shell
