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

std::int64_t OperationLog::SaveOperation(std::int64_t counter, const QString& action) {
    if (counter == 0 || parameters_.parameter(QStringLiteral("log_operation"), QStringLiteral("1"),
                                              std::nullopt, std::nullopt) == QLatin1String("0")) {
        return 0;
    }
    // One entry is written whole or not at all: a half-written entry would tell a document's
    // story wrongly. Inside the caller's transaction this is a savepoint of it.
    db::Transaction t(db_);
    if (!t.isActive()) {
        return 0;
    }
    QDate work = date_.GetDate();
    if (!db_.insert(u"log_main_file", {{QStringLiteral("c_org"), vars_.m_kodorg},
                                       {QStringLiteral("type_oper"), action},
                                       {QStringLiteral("work_date"), work},
                                       {QStringLiteral("sys_date"), now()},
                                       {QStringLiteral("im_comp"), vars_.m_computername},
                                       {QStringLiteral("kod_login"), vars_.m_kodlogin}})) {
        return 0;
    }
    auto logId = ownInsertKey(db_, u"log_main_file", u"log_id");
    if (!logId) {
        return 0;
    }
    const db::Args keys{*logId, counter};
    auto documents = db_.scalar(u"SELECT count(*) FROM documents WHERE counter = ?", {counter});
    if (!documents) {
        return 0;
    }
    if (documents->integer() > 0) {
        bool ok = db_.exec(
                      u"INSERT INTO log_documents (log_id, counter, datdok, koddok, numdok, soder, "
                      u"rsch, c_dogovor, datecreate) SELECT ?, counter, datdok, koddok, numdok, "
                      u"soder, rsch, c_dogovor, datecreate FROM documents WHERE counter = ? "
                      u"ORDER BY counter LIMIT 1",
                      keys) &&
                  db_.exec(
                      u"INSERT INTO log_documents_dop (log_id, counter, im_comp, rec_insert, "
                      u"rec_update) SELECT ?, counter, im_comp, rec_insert, rec_update "
                      u"FROM documents_dop WHERE counter = ? ORDER BY c_tab LIMIT 1",
                      keys);
        auto operations =
            ok ? db_.scalar(u"SELECT count(*) FROM operab WHERE counter = ?", {counter})
               : std::nullopt;
        ok = operations.has_value();
        if (ok && operations->integer() > 0) {
            ok = db_.exec(
                     u"INSERT INTO log_operab (log_id, counter, id, sumop, schd, kspad, kodad, "
                     u"podrazd, schk, kspak, kodak, stat, razdel, cstat, vrash, vidb, andopd, "
                     u"kodandopd, andopk, kodandopk, backkass, statan, statdop, bvisible, statan2, "
                     u"statan3, koran, statadm, statdop2, freeparam1, freeparam2, koran2, koran3, "
                     u"id_link_op, id_zr_doc, id_2, back_old_y) "
                     u"SELECT ?, counter, id, sumop, schd, kspad, kodad, podrazd, schk, kspak, "
                     u"kodak, stat, razdel, cstat, vrash, vidb, andopd, kodandopd, andopk, "
                     u"kodandopk, backkass, statan, statdop, bvisible, statan2, statan3, koran, "
                     u"statadm, statdop2, freeparam1, freeparam2, koran2, koran3, id_link_op, "
                     u"id_zr_doc, id_2, back_old_y FROM operab WHERE counter = ? ORDER BY id",
                     keys) &&
                 db_.exec(
                     u"INSERT INTO log_dvimat (log_id, counter, id, c_tab, kodmat, kodxr, "
                     u"kodmol, oper, kolm, summ) SELECT ?, counter, id, c_tab, kodmat, "
                     u"kodxr, kodmol, oper, kolm, summ FROM dvimat WHERE counter = ? "
                     u"ORDER BY c_tab",
                     keys);
        }
        if (!ok) {
            return 0;
        }
    }
    return t.commit() ? *logId : 0;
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
