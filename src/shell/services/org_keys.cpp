// Keys of new rows, cursor names of oorg, the row counter and the running sum.

#include "shell/services/org_keys.h"

#include "shell/services/checked_names.h"
#include "shell/services/own_insert_key.h"

#include <algorithm>

namespace vorn::shell {

std::int64_t OrgKeys::iGetIdNew(const QString& table, const QString& keyColumn) {
    QString name = table.trimmed().toLower();
    if (name.endsWith(QLatin1String(".dbf"))) {
        name.chop(4);
    }
    // Free tables given by their path are not in the database; no key can be read for them.
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'))) {
        return -1;
    }
    return ownInsertKey(db_, name, keyColumn).value_or(-1);
}

QString OrgKeys::GetCurName(const QString& prefix) {
    return prefix + QLatin1Char('_') + QString::number(m_ncountcursor++);
}

bool OrgKeys::lUseInMask(const QString& nameOrPattern) {
    QString name = nameOrPattern.trimmed();
    if (name.isEmpty()) {
        return false;
    }
    if (!name.contains(QLatin1Char('*'))) {
        if (!db_.cursorExists(name)) {
            return false;
        }
        return db_.dropCursor(name);
    }
    QString start = name.remove(QLatin1Char('*')).toLower();
    bool dropped = false;
    for (const QString& cursor : db_.cursorNames()) {
        if (cursor.toLower().startsWith(start) && db_.dropCursor(cursor)) {
            dropped = true;
        }
    }
    return dropped;
}

std::optional<std::int64_t> OrgKeys::FindCursor(const QString& cursor, const QString& column,
                                                const db::Value& value, const db::Value& second) {
    if (cursor.trimmed().isEmpty() || column.trimmed().isEmpty() || !db_.cursorExists(cursor)) {
        return std::nullopt;
    }
    const QStringList columns = db_.columnsOf(cursor);
    auto known = std::find_if(columns.begin(), columns.end(), [&](const QString& c) {
        return c.compare(column.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (known == columns.end()) {
        return std::nullopt;
    }
    const QString sql =
        QStringLiteral(
            "SELECT n FROM (SELECT %1 AS v, row_number() OVER (ORDER BY rowid) AS n "
            "FROM temp.%2) WHERE v = ? ORDER BY n LIMIT 1")
            .arg(db::Database::quoteName(*known), db::Database::quoteName(cursor));
    for (const db::Value* v : {&value, &second}) {
        if (v->isNull() || v->text().trimmed().isEmpty()) {
            continue;
        }
        if (auto n = db_.scalar(sql, {*v})) {
            return n->integer();
        }
    }
    return std::nullopt;
}

double OrgKeys::iGetCount(std::optional<double> newValue, std::optional<double> step) {
    double before = m_icount;
    if (step) {
        m_icount += *step;
    } else if (newValue) {
        m_icount = *newValue;
    } else {
        m_icount += 1;
    }
    return before;
}

Money OrgKeys::nGetSumma(std::optional<Money> amount, std::optional<int> skip) {
    if (!amount) {
        m_nsumm = Money();
        m_ncount = 0;
        return m_nsumm;
    }
    if (skip.value_or(0) <= m_ncount) {
        m_nsumm += *amount;
    }
    ++m_ncount;
    return m_nsumm;
}

}  // namespace vorn::shell
