#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace vorn::db {

class Database;

// The column types of the system's tables: C n, I, I auto, B d, D, T, L, and M (memo).
enum class ColumnType { Char, Int, AutoInt, Num, Date, DateTime, Logical, Memo };

struct Column {
    QString name;
    ColumnType type = ColumnType::Char;
    int width = 0;     // C n: at most n characters
    int decimals = 0;  // B d
    bool nullable = false;
    Value defaultValue;  // null: the type's empty value

    Column& null() {
        nullable = true;
        return *this;
    }
    Column& byDefault(Value v) {
        defaultValue = std::move(v);
        return *this;
    }

    // The empty value of the column's type, or its declared default.
    Value emptyValue() const;
    // What a write stores: text cut to the width without trailing blanks, numbers rounded
    // to the column's decimals, dates as text, null replaced unless the column allows it.
    Value normalize(const Value& v) const;
    // The declared type, with the width or decimals that an upgrade reads back from it.
    QString sqlType() const;
    QString sqlDefinition() const;
};

// Short constructors that read like the layouts: C("numdok", 10), B("sumop", 2) ...
namespace col {
Column C(const QString& name, int width);
Column I(const QString& name);
Column Auto(const QString& name);
Column B(const QString& name, int decimals);
Column D(const QString& name);
Column T(const QString& name);
Column L(const QString& name);
Column M(const QString& name);
}  // namespace col

struct Index {
    QString name;
    QStringList columns;
    bool unique = false;
};

// A rule the database keeps on every write, whoever writes: columns that repeat what another
// table holds stay true however a row is written, copied or imported.
struct Trigger {
    QString name;
    QString sql;  // the whole statement, CREATE TRIGGER "name" ...
};

struct TableDef {
    QString name;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    std::vector<Trigger> triggers;  // made after every table, as they may read others
    // Makes the repeated columns true on every row: run when the rules are made anew, as a
    // database that lacked them may hold anything there. Its statements run in turn.
    QStringList refresh;

    const Column* column(QStringView name) const;  // case-insensitive
    QString createSql(bool temporary = false) const;
    QStringList indexSql() const;
};

// Every table the system keeps, declared once. Subsystems add their tables in their own
// source files; the database creates what is missing from here and writes through it.
class Catalog {
public:
    void add(TableDef def);
    const TableDef* find(QStringView table) const;
    std::vector<const TableDef*> tables() const;

    // Creates the tables, indexes and rules that the database lacks. False on the first
    // failure.
    bool createMissing(Database& db) const;

private:
    std::map<QString, TableDef> tables_;  // keyed by the lower-case name
};

}  // namespace vorn::db
