#include "materials/balances/material_opening.h"

namespace vorn::materials {

std::optional<MaterialOpening> materialOpening(db::Database& db, const QDate& balanceDate,
                                               const QDate& periodStart,
                                               const MaterialOpeningQuery& query) {
    ledger::OpeningQuery q;
    q.postings = query.lines;
    q.postingsArgs = query.linesArgs;
    q.postingsWhere = query.linesWhere;
    q.balances = query.balances;
    q.balancesArgs = query.balancesArgs;
    q.balancesWhere = query.balancesWhere;
    q.balanceDateColumn = QStringLiteral("dv.datoper");
    q.dateColumn = QStringLiteral("d.datdok");
    q.eachPosting = query.eachLine;
    MaterialOpening out;
    out.span = ledger::openingSpan(balanceDate, periodStart);
    auto sources = ledger::openingSources(db, out.span, q);
    if (!sources) {
        return std::nullopt;
    }
    out.stored = std::move(sources->stored);
    out.lines = std::move(sources->postings);
    out.lineSign = sources->postingSign;
    return out;
}

db::SqlCondition spanDates(const ledger::OpeningSpan& span) {
    if (span.empty()) {
        return {QStringLiteral("d.datdok >= ? AND d.datdok < ?"),
                {span.balanceDate, span.balanceDate}};
    }
    return {QStringLiteral("d.datdok >= ? AND d.datdok < ?"), {span.from, span.before}};
}

}  // namespace vorn::materials
