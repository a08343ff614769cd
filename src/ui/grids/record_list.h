#pragma once

// A read-only list over a host's query, standing in for the record reference window where
// the drill-down and the check lists open it: the rows of the query as they come, the columns
// of the description, the total of the sum column and the key of the row confirmed. It offers
// no editing, sorting or printing.

#include "ui/controls/record_window.h"

#include <optional>

namespace vorn::db {
class Database;
}

namespace vorn::grids {

class RecordList {
public:
    RecordList(db::Database& db, controls::RecordWindowRequest request);

    const controls::RecordWindowRequest& request() const { return request_; }
    // The statement the grid reads, and the values it binds: the query as the host wrote it.
    QString viewSql() const { return request_.sql; }
    const db::Args& viewArgs() const { return request_.sqlArgs; }
    // The result column of each description row: the query's flag comes first.
    static int resultColumn(int descriptionRow) { return descriptionRow + 1; }
    // The description row of the key and of the name column; -1 when there is none.
    int keyRow() const;
    int nameRow() const;
    // The total of the sum column over the rows; nothing without a sum column in the set.
    std::optional<Money> total() const;

private:
    int rowOf(const QString& field) const;

    db::Database& db_;
    controls::RecordWindowRequest request_;
};

}  // namespace vorn::grids
