#pragma once

// The operation log and the document history of oadm.

#include "platform/db/database.h"
#include "shell/services/parameter_stores.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn::shell {

struct PublicVars;
class cls_Date;

class OperationLog {
public:
    OperationLog(db::Database& db, PublicVars& vars, ParameterReader& parameters,
                 const cls_Date& date)
        : db_(db), vars_(vars), parameters_(parameters), date_(date) {}
    OperationLog(const OperationLog&) = delete;
    OperationLog& operator=(const OperationLog&) = delete;

    // The operation log, written after the commit of a save and before a delete: one entry
    // with copies of the document, its history row, its operations and material lines. Its
    // log_id, or 0 when the log is off or the key is 0.
    std::int64_t SaveOperation(std::int64_t counter, const QString& action);
    // The same entry for each of many documents at once (an import): their log_ids in the
    // order of the counters, or nothing, with nothing written, when the log is off or a
    // write failed.
    std::vector<std::int64_t> SaveOperations(const std::vector<std::int64_t>& counters,
                                             const QString& action);
    // The history row of a document (documents_dop), inside the transaction that writes it.
    bool InsertDocumentsHistory(std::int64_t counter, bool changed = false);
    bool UpdateDocumentsHistory(std::int64_t counter);
    // Computer # date and time # user code # user name.
    QString GetUserInfoFullString() const;

    // Tests fix the clock of the stamps and log entries.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

    db::Database& db_;
    PublicVars& vars_;
    ParameterReader& parameters_;
    const cls_Date& date_;
    std::function<QDateTime()> clock_;
};

}  // namespace vorn::shell
