#pragma once

// Keys of new rows, cursor names of oorg, the row counter and the running sum.

#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vorn::shell {

struct PublicVars;

class OrgKeys {
public:
    explicit OrgKeys(db::Database& db) : db_(db) {}
    OrgKeys(const OrgKeys&) = delete;
    OrgKeys& operator=(const OrgKeys&) = delete;

    // The key of the row that this program inserted last into `table` (lower-cased, without
    // ".dbf"); -1 for an empty, unknown or path-given table name, or when this program has
    // inserted no row there.
    std::int64_t iGetIdNew(const QString& table, const QString& keyColumn = QStringLiteral("ID"));

    // Cursor names of this object: the prefix, "_" and a running number from 0.
    QString GetCurName(const QString& prefix = QStringLiteral("TmpCur"));
    QString cGetCursor(const QString& prefix = QStringLiteral("TmpCur")) {
        return GetCurName(prefix);
    }
    // Drops the cursor of that name, or with "*" every cursor whose name begins with the rest
    // (case ignored). True when one was dropped.
    bool lUseInMask(const QString& nameOrPattern);

    // The row of a cursor whose column holds `value`, or else `second`: its position (1 for
    // the first row, in the cursor's order), which a list puts its pointer on; nothing when
    // neither is found, and the list goes to its first row. The column must be the cursor's.
    std::optional<std::int64_t> FindCursor(const QString& cursor, const QString& column,
                                           const db::Value& value, const db::Value& second = {});

    // The row counter: the value before the call; then the step is added, or the counter is
    // set to `newValue`, or it grows by 1.
    double iGetCount(std::optional<double> newValue = std::nullopt,
                     std::optional<double> step = std::nullopt);
    void SetCount(std::optional<double> value = std::nullopt) { m_icount = value.value_or(0); }
    // The running sum: no amount resets it; the first `skip` calls after a reset add nothing.
    Money nGetSumma(std::optional<Money> amount = std::nullopt, std::optional<int> skip = 0);

    // The counters back to 0.
    void resetCounters() {
        m_nsumm = Money();
        m_ncount = 0;
        m_ncountcursor = 0;
        m_icount = 0;
    }

private:
    db::Database& db_;
    Money m_nsumm;
    int m_ncount = 0;
    int m_ncountcursor = 0;
    double m_icount = 0;
};

}  // namespace vorn::shell
