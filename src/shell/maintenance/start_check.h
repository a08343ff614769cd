#pragma once

// The schema upgrade: brings a database written by any earlier edition to the catalog.

#include "platform/db/catalog.h"
#include "platform/db/database.h"

#include <QString>

#include <vector>

namespace vorn::shell {

class cls_Error;

// What follows a column step that added or redefined its column.
enum class Conversion {
    None,
    LineSums,           // summ = cena x kolm (kolm 0 counts as 1), two decimals
    CardNumbers,        // num_card = the number that num_all begins with
    MeansToOperations,  // a document's id_means moves to its operations
    TaxCategory,        // katnal 1 for fixed assets commissioned from 2013
    SortNumbers,        // Num_Sort = ID
    RegisterKinds,      // the register kinds of group "013"
};

// One step of the run, in the order the run takes them.
struct UpgradeStep {
    enum class Kind {
        Create,          // the table from the catalog, when the database lacks it
        Column,          // add the column, or widen it when narrower than widenBelow
        Scale,           // set the decimals of a number column
        TargetArticles,  // remove the blanks from the target-article codes, once
        JobTitles,       // fill empty job titles, at every run
        Index,           // the index as the catalog declares it, made again if it differs
        Triggers,        // the table's rules as declared, then its repeated columns made true
    };
    Kind kind = Kind::Column;
    QString table;
    db::Column column;  // Column and Scale: the column as the catalog declares it
    int widenBelow = 0;
    Conversion then = Conversion::None;
    QString index;  // Index: its name in the catalog
};

// The whole run, in order.
const std::vector<UpgradeStep>& upgradeSteps();

// Adds the column (its name in lower case) as the last column of the table, or, when it
// exists and is narrower than widenBelow, redefines it in place keeping every value. True
// when the table changed; false when it was left alone or the database has no such table.
bool Table_Add_Column(db::Database& db, const QString& table, const db::Column& definition,
                      int widenBelow = 0);
// Makes the column a number column with the given decimals when its decimals differ.
bool Table_Ch_DecimalPlaces(db::Database& db, const QString& table, const QString& column,
                            int decimals);

// The declared layout of a column as the database holds it.
struct StoredColumn {
    QString name;
    QString declaredType;
    bool notNull = false;
    QString defaultSql;  // as written in the table's definition; empty when none
    int primaryKey = 0;
    bool autoIncrement = false;
    QString collation;
    int width() const;     // C n: n; other or undeclared text: -1
    int decimals() const;  // B d: d; integer types: 0; undeclared: -1
};
std::vector<StoredColumn> storedColumns(db::Database& db, const QString& table);

// The level of the catalog, which the upgrade marks on the database it brings up to it. It
// rises with every change of a table, column, index or rule (the catalog's test notes each
// level beside the listing it came with): a program meets a database of a higher level only
// where a newer program has been at it, and its own catalog would take that one's back.
inline constexpr int kSchemaLevel = 2;
// The level marked on the database; 0 where no program has marked it (an earlier build's).
// The mark travels with the file: a copy, a backup or a packing keeps it.
int schemaLevel(db::Database& db);
// The message that refuses a database which a newer program has brought up to its own tables
// (its level above kSchemaLevel), naming its folder; empty for any other.
QString newerDatabaseText(db::Database& db, const QString& folder);

// The run: holds the database exclusively and takes every step; a new database (one without
// documents) gets the whole catalog first, with the rows that the upgrade seeds and the
// delivered reference data (delivered_data.h), in one transaction. Returns false
// without a word, changing nothing, when another program has the database open; failures of single
// statements are recorded by `error` and appended to errlog.log, and the run goes on.
// `error` must serve the same database: its target-article conversion runs there. A database
// of a newer program (newerDatabaseText) is left as it is, and the run returns false; the run
// marks every other with the catalog's level.
bool start_check(db::Database& db, cls_Error& error);

}  // namespace vorn::shell
