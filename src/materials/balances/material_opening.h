#pragma once

// The balance of materials and fixed assets at the start of a period, as every statement and
// card of materials computes it: the stored balances of ostatmat at the balance date (D0, the
// parameter date_ostat_mat that cls_Material::balanceDate reads, unless the caller moved it to
// an account's own earliest balance date), moved to the period's first day by the material
// lines between the two. For a period that starts before D0 the lines from its first day to
// the day before D0 are taken away, so that the opening and the period's lines add up to the
// balance at its end.

#include "ledger/period_balance.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace vorn::materials {

// The material lines with their operations and documents, under the names the conditions of
// materials use: documents "d", operab "o", dvimat "dv". A statement selects its columns
// from here and adds its own joins after it.
inline constexpr const char* kMaterialLines =
    "documents d JOIN operab o ON o.counter = d.counter JOIN dvimat dv ON dv.id = o.id";
// The stored balances, named "dv" as the lines are, so that one condition on a line's item,
// place and person serves both.
inline constexpr const char* kStoredBalances = "ostatmat dv";

struct MaterialOpeningQuery {
    // SELECT ... FROM kMaterialLines ..., without WHERE: the lines of the span are those of its
    // condition whose document's date falls in the span.
    QString lines;
    db::Args linesArgs;  // what the statement itself binds, before the condition's
    db::SqlCondition linesWhere;
    // SELECT ... FROM kStoredBalances ..., without WHERE; its rows are those of its condition
    // dated D0. Empty: no stored rows are read (the closing balance, whose stored rows are the
    // opening's).
    QString balances;
    db::Args balancesArgs;
    db::SqlCondition balancesWhere;
    // When given, each line is handed to it as it is read and none is kept.
    std::function<void(const db::StreamedRow&)> eachLine;
};

struct MaterialOpening {
    ledger::OpeningSpan span;
    db::Rows stored;
    db::Rows lines;    // unless they were handed to eachLine
    int lineSign = 0;  // +1 the lines add to the stored rows, -1 they are taken away, 0 none
};

// A row of the lines or balances as a statement reads it, streamed or held whole, by the
// column's position.
struct Streamed {
    const db::StreamedRow& r;
    QString text(int i) const {
        const std::string_view b = r.text(i);
        return QString::fromUtf8(b.data(), qsizetype(b.size()));
    }
    bool isNull(int i) const { return r.type(i) == db::StreamedRow::Type::Null; }
    std::int64_t integer(int i) const { return r.integer(i); }
    Money money(int i) const { return r.money(i); }
    Quantity quantity(int i) const { return r.fixed<3>(i); }
    QDate date(int i) const { return QDate::fromString(text(i), Qt::ISODate); }
};
struct Held {
    const db::Row& r;
    QString text(int i) const { return r[i].text(); }
    bool isNull(int i) const { return r[i].isNull(); }
    std::int64_t integer(int i) const { return r[i].integer(); }
    Money money(int i) const { return r[i].money(); }
    Quantity quantity(int i) const { return r[i].template fixed<3>(); }
    QDate date(int i) const { return r[i].date(); }
};

// The balance at the start of `periodStart` from the balances stored at `balanceDate`.
// Nothing when a statement failed (the database's handler has been told).
std::optional<MaterialOpening> materialOpening(db::Database& db, const QDate& balanceDate,
                                               const QDate& periodStart,
                                               const MaterialOpeningQuery& query);

// The date term of the lines a span counts, over the document's date: from its first day to
// the day before its end; no line for an empty span.
db::SqlCondition spanDates(const ledger::OpeningSpan& span);

}  // namespace vorn::materials
