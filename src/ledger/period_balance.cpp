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

MonthCut cutAtMonths(const QDate& from, const QDate& before) {
    MonthCut cut{from, before, before, before};
    if (!from.isValid() || !before.isValid() || from >= before) {
        return cut;
    }
    QDate first = QDate(from.year(), from.month(), 1);
    if (first < from) {
        first = first.addMonths(1);
    }
    const QDate last = QDate(before.year(), before.month(), 1);
    if (first < last) {
        cut.first = first;
        cut.last = last;
    }
    return cut;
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
    if (!query.balances.isEmpty()) {
        const auto stored =
            select(db, query.balances, query.balancesArgs,
                   db::SqlCondition::join(
                       query.balancesWhere,
                       {query.balanceDateColumn + QStringLiteral(" = ?"), {span.balanceDate}}),
                   query.balancesTail);
        if (!stored) {
            return std::nullopt;
        }
        out.stored = *stored;
    }
    if (span.empty()) {
        return out;
    }
    // One statement's rows, handed over as they are read, or kept, with the columns of those
    // read before them.
    auto take = [&](const db::SqlCondition& s) {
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
    struct Source {
        const QString& head;
        const db::Args& args;
        const db::SqlCondition& where;
        const QString& tail;
        const db::Args& tailArgs;
        const QString& column;
    };
    auto read = [&](const Source& s, const QDate& from, const QDate& before) {
        if (from >= before) {
            return true;
        }
        const db::SqlCondition dates{QStringLiteral("%1 >= ? AND %1 < ?").arg(s.column),
                                     {from, before}};
        return take(
            statement(s.head, s.args, db::SqlCondition::join(s.where, dates), s.tail, s.tailArgs));
    };
    const db::Args none;
    const Source postings{query.postings,     query.postingsArgs,     query.postingsWhere,
                          query.postingsTail, query.postingsTailArgs, query.dateColumn};
    const Source months{query.months,     query.monthsArgs,     query.monthsWhere,
                        query.monthsTail, query.monthsTailArgs, query.monthColumn};
    const Source more{query.morePostings,
                      query.morePostingsArgs,
                      query.morePostingsWhere,
                      query.morePostingsTail,
                      none,
                      query.dateColumn};
    const Source moreMonths{
        query.moreMonths, query.moreMonthsArgs, query.moreMonthsWhere, query.moreMonthsTail, none,
        query.monthColumn};
    // The whole months inside the span, and the days before and after them.
    const MonthCut cut = cutAtMonths(span.from, span.before);
    const bool monthly = !query.months.isEmpty() && cut.hasMonths();
    auto side = [&](const Source& daily, const Source* byMonth) {
        if (!byMonth) {
            return read(daily, span.from, span.before);
        }
        return read(daily, cut.from, cut.first) && read(*byMonth, cut.first, cut.last) &&
               read(daily, cut.last, cut.before);
    };
    if (!side(postings, monthly ? &months : nullptr)) {
        return std::nullopt;
    }
    if (!query.morePostings.isEmpty() &&
        !side(more, monthly && !query.moreMonths.isEmpty() ? &moreMonths : nullptr)) {
        return std::nullopt;
    }
    out.postingSign = span.sign;
    return out;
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
