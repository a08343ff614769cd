/*
 * Resolves the fields named in a window request to rows of its column description, and has the
 * database add up the sum column over the host's query.
 */
#include "ui/grids/record_list.h"

#include "platform/db/database.h"

namespace vorn::grids {

RecordList::RecordList(db::Database& db, controls::RecordWindowRequest request)
    : db_(db), request_(std::move(request)) {}

// Field names match without regard to case, and the first match wins when a field is described
// twice.
int RecordList::rowOf(const QString& field) const {
    for (int i = 0; i < int(request_.columns.size()); ++i) {
        if (request_.columns[i].field.compare(field, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

int RecordList::keyRow() const {
    return rowOf(request_.keyField);
}

int RecordList::nameRow() const {
    return request_.fieldIm.isEmpty() ? -1 : rowOf(request_.fieldIm);
}

std::optional<Money> RecordList::total() const {
    if (request_.sumCol.isEmpty() || rowOf(request_.sumCol) < 0) {
        return std::nullopt;
    }
    // The host's query becomes a subquery, so its bound values have to be given again.
    auto v = db_.scalar(QStringLiteral("SELECT vsum(%1) FROM (%2)")
                            .arg(db::Database::quoteName(request_.sumCol), request_.sql),
                        request_.sqlArgs);
    // No value from the database counts as a default Money, so a described sum column still yields
    // a total.
    return v ? v->money() : Money();
}

}  // namespace vorn::grids
