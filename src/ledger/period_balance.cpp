#include "ledger/period_balance.h"

namespace vorn::ledger {

std::optional<QDate> balanceDate(const QString& beginMonth, int year, QString* message) {
    const QString text = beginMonth.trimmed();
    bool number = false;
    const int month = text.isEmpty() ? 1 : text.toInt(&number);
    if (!text.isEmpty() && (!number || month < 1 || month > 12)) {
        if (message) {
            *message = QStringLiteral(
                           "Месяц начальных остатков (параметр begin_month) "
                           "указан неверно: \"%1\". Укажите месяц от 1 до 12.")
                           .arg(beginMonth);
        }
        return std::nullopt;
    }
    return QDate(year, month, 1);
}

OpeningSpan openingSpan(const QDate& balanceDate, const QDate& periodStart) {
    OpeningSpan span;
    span.balanceDate = balanceDate;
    if (periodStart > balanceDate) {
        span.from = balanceDate;
        span.before = periodStart;
        span.sign = 1;
    } else if (periodStart < balanceDate) {
        span.from = periodStart;
        span.before = balanceDate;
        span.sign = -1;
    }
    return span;
}

namespace {

db::SqlCondition statement(const QString& head, db::Args args, const db::SqlCondition& where,
                           const QString& tail, const db::Args& tailArgs) {
    QString sql = head;
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where.sql;
    }
    sql += tail;
    args.insert(args.end(), where.args.begin(), where.args.end());
    args.insert(args.end(), tailArgs.begin(), tailArgs.end());
    return {sql, args};
}
std::optional<db::Rows> select(db::Database& db, const QString& head, const db::Args& args,
                               const db::SqlCondition& where, const QString& tail = {},
                               const db::Args& tailArgs = {}) {
    const db::SqlCondition s = statement(head, args, where, tail, tailArgs);
    return db.query(s.sql, s.args);
}

}  // namespace

std::optional<OpeningSources> openingSources(db::Database& db, const OpeningSpan& span,
                                             const OpeningQuery& query) {
    OpeningSources out;
    const auto stored =
        select(db, query.balances, query.balancesArgs,
               db::SqlCondition::join(query.balancesWhere,
                                      {QStringLiteral("b.data = ?"), {span.balanceDate}}),
               query.balancesTail);
    if (!stored) {
        return std::nullopt;
    }
    out.stored = *stored;
    if (span.empty()) {
        return out;
    }
    const db::SqlCondition days{QStringLiteral("%1 >= ? AND %1 < ?").arg(query.dateColumn),
                                {span.from, span.before}};
    // Each part of the span from its statement: its rows handed over as they are read, or
    // kept, all with the first part's columns.
    auto read = [&](const QDate& from, const QDate& before, bool monthly) {
        if (from >= before) {
            return true;
        }
        const QString column = monthly ? query.monthColumn : query.dateColumn;
        const db::SqlCondition dates{QStringLiteral("%1 >= ? AND %1 < ?").arg(column),
                                     {from, before}};
        const db::SqlCondition s =
            monthly ? statement(query.months, query.monthsArgs,
                                db::SqlCondition::join(query.monthsWhere, dates), query.monthsTail,
                                query.monthsTailArgs)
                    : statement(query.postings, query.postingsArgs,
                                db::SqlCondition::join(query.postingsWhere, dates),
                                query.postingsTail, query.postingsTailArgs);
        if (query.eachPosting) {
            return db.forEachRow(s.sql, s.args, query.eachPosting);
        }
        const auto rows = db.query(s.sql, s.args);
        if (!rows || (!out.postings.columns.isEmpty() && rows->columns != out.postings.columns)) {
            return false;
        }
        if (out.postings.columns.isEmpty()) {
            out.postings.columns = rows->columns;
        }
        out.postings.data.insert(out.postings.data.end(), rows->data.begin(), rows->data.end());
        return true;
    };
    const MonthSpan months = query.months.isEmpty() ? MonthSpan{} : wholeMonths(span);
    if (months.empty()) {
        if (!read(span.from, span.before, false)) {
            return std::nullopt;
        }
    } else if (!read(span.from, months.first, false) || !read(months.first, months.last, true) ||
               !read(months.last, span.before, false)) {
        return std::nullopt;
    }
    if (!query.morePostings.isEmpty()) {
        const db::SqlCondition more = statement(
            query.morePostings, query.morePostingsArgs,
            db::SqlCondition::join(query.morePostingsWhere, days), query.morePostingsTail, {});
        if (query.eachPosting) {
            if (!db.forEachRow(more.sql, more.args, query.eachPosting)) {
                return std::nullopt;
            }
        } else {
            const auto rows = db.query(more.sql, more.args);
            if (!rows || rows->columns != out.postings.columns) {
                return std::nullopt;
            }
            out.postings.data.insert(out.postings.data.end(), rows->data.begin(), rows->data.end());
        }
    }
    out.postingSign = span.sign;
    return out;
}

MonthSpan wholeMonths(const OpeningSpan& span) {
    if (span.empty()) {
        return {};
    }
    QDate first = QDate(span.from.year(), span.from.month(), 1);
    if (first < span.from) {
        first = first.addMonths(1);
    }
    const QDate last = QDate(span.before.year(), span.before.month(), 1);
    if (first >= last) {
        return {};
    }
    return {first, last};
}

void moveToWorkingMonth(QDate& from, QDate& to, const QDate& today, int year) {
    if (from.isValid() && from.year() == year && from.day() == 1 && from.month() != today.month()) {
        from = QDate(today.year(), today.month(), 1);
    }
    if (to.isValid() && to.year() == year && to.day() == to.daysInMonth() &&
        to.month() != today.month()) {
        to = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
    }
}

}  // namespace vorn::ledger
