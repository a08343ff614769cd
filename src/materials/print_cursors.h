#pragma once

// The working cursors of one print: made with their columns and rows, dropped when the print
// ends, whatever way it ends.

#include "platform/db/catalog.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

class PrintCursors {
public:
    explicit PrintCursors(shell::Session& s, QString prefix = QStringLiteral("tmpTable_forms_"))
        : s_(s), prefix_(std::move(prefix)) {}
    ~PrintCursors();
    PrintCursors(const PrintCursors&) = delete;
    PrintCursors& operator=(const PrintCursors&) = delete;

    // A cursor of these columns filled with the rows; empty when it could not be made.
    QString make(std::vector<db::Column> columns, const std::vector<db::Args>& rows);
    // The same with the columns told by a letter each ('M' money, 'Q' quantity, 'P' price,
    // 'I' number, else a text of 254), every one nullable.
    QString make(const QStringList& names, const QString& kinds, const std::vector<db::Args>& rows);
    // The rows of a cursor made here replaced by `rows`, so that a print of many tables of one
    // shape changes no schema between them.
    bool refill(const QString& name, int columns, const std::vector<db::Args>& rows);

private:
    bool fill(const QString& name, int columns, const std::vector<db::Args>& rows);

    shell::Session& s_;
    QString prefix_;
    QStringList names_;
};

}  // namespace vorn::materials
