#pragma once

#include "platform/db/catalog.h"
#include "platform/db/presencelock.h"
#include "platform/db/read_bounds.h"
#include "platform/db/value.h"
#include "platform/db/writequeue.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace vorn::db {

inline constexpr const char* kContainerName = "kestro-2011";

// A failure of the engine, numbered as the error handler knows them: 1884 duplicate key,
// 108/109/130 busy or locked, 1 cannot open, 2091 damaged or not a database, 1705 no access,
// 1104 read error, 1806 the structure does not match (no such table or column).
struct DbError {
    int number = 0;
    QString message;
    int engineCode = 0;  // the extended result code of the engine
    QString statement;
};

// Maps an extended result code (and its message) onto the handler's numbers.
int mapEngineError(int extendedCode, const QString& message);

// One row of a result as forEachRow reads it: the engine's own values, valid only during
// the call that is given it; nothing is copied until the caller takes it.
class StreamedRow {
public:
    enum class Type { Null, Integer, Real, Text, Blob };
    int columnCount() const;
    Type type(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    // Text as UTF-8, a blob as its bytes.
    std::string_view bytes(int column) const;
    // Any value as the text the engine gives it, NULL as none: one call fewer than bytes(),
    // for the columns read for every row of a large result. A number is then also text to
    // type().
    std::string_view text(int column) const;
    // A column's type with its text when it is text (none otherwise), by one call into the
    // engine where type() and text() make three: for the many text columns of a large result.
    // As the engine allows it, the row is read so by the thread that steps it only.
    struct Cell {
        Type type = Type::Null;
        std::string_view text;
    };
    Cell cell(int column) const;
    // Any value as the text() the engine gives it, and none when that is empty (NULL or an
    // empty text): two calls into the engine for a text, one for an empty column, where cell()
    // makes four. For the texts a pool looks up, which need no type.
    std::string_view filledText(int column) const;
    // A column's type with its value when it is a number, by one call into the engine where
    // type() and integer() or real() make two: for the amounts of a large result.
    struct Number {
        Type type = Type::Null;
        std::int64_t integer = 0;
        double real = 0;
    };
    Number number(int column) const;
    QString name(int column) const;
    // The value as query() holds it, made when asked for.
    Value value(int column) const;
    // A number as Value::fixed reads it, without making the Value: for the amounts read for
    // every row of a large result.
    template <int S>
    Fixed<S> fixed(int column) const {
        const Number n = number(column);
        switch (n.type) {
            case Type::Integer:
                return Fixed<S>::fromWhole(n.integer);
            case Type::Real:
                return Fixed<S>::fromStored(n.real);
            default:
                return value(column).template fixed<S>();
        }
    }
    Money money(int column) const { return fixed<2>(column); }

private:
    friend class Database;
    explicit StreamedRow(sqlite3_stmt* statement) : st_(statement) {}
    sqlite3_stmt* st_;
};

// Called for every failed statement while installed, like the engine's ON ERROR: it gets
// the failure and where the call was made. The statement had no effect; the caller goes on.
using ErrorHandler = std::function<void(const DbError&, const std::source_location&)>;

struct OpenOptions {
    int busyTimeoutMs = 120000;  // the lock-retry period
    bool create = true;          // make a new container when the folder has none
    // The pages this connection keeps in memory. The engine's own 2 MB hold a few thousand
    // postings, while reports and checks read a year of them again and again; 64 MB hold the
    // postings of a large office's year with their indexes, and are taken only as pages are read.
    int pageCacheKib = 64 * 1024;
};

// One connection to the container kestro-2011.db of a data folder, held with the shared
// presence lock. The Qt connection (for grids) and our statements share one handle, so
// cursors made here are visible to both.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens or creates the container in `folder`. On failure returns nothing and fills *error;
    // an existing file that is not a database is left as it is.
    static std::unique_ptr<Database> open(const QString& folder, const OpenOptions& options = {},
                                          DbError* error = nullptr);

    QString folder() const { return folder_; }
    QString filePath() const;
    QSqlDatabase qtConnection() const;
    sqlite3* handle() const { return handle_; }

    // The catalog that writes go through; tables outside it are written as given.
    void setCatalog(const Catalog* catalog) { catalog_ = catalog; }
    const Catalog* catalog() const { return catalog_; }

    // Runs one statement with its values bound to the ? in order. False on failure (the
    // installed handler has been told).
    bool exec(QStringView sql, const Args& args = {},
              std::source_location where = std::source_location::current());
    // Runs a query and returns its rows; nothing on failure.
    std::optional<Rows> query(QStringView sql, const Args& args = {},
                              std::source_location where = std::source_location::current());
    // A query that a file supplied (a template's): refused unless it is one statement that
    // returns rows and writes nothing, and stopped (nothing returned, the handler told) when
    // it would pass its bounds. The connection's own limits are as before afterwards.
    std::optional<Rows> queryReadOnly(QStringView sql, const Args& args = {},
                                      const ReadBounds& bounds = {},
                                      std::source_location where = std::source_location::current());
    // The first column of every row as whole numbers, without building rows: the row keys of
    // a large result (a grid's order of 100,000 rows). Nothing on failure.
    std::optional<std::vector<std::int64_t>> queryIntegers(
        QStringView sql, const Args& args = {},
        std::source_location where = std::source_location::current());
    // Hands every row of a query to `each` as the engine reads it, without building rows:
    // a large result read once (a grid's sort keys). False on failure.
    bool forEachRow(QStringView sql, const Args& args,
                    const std::function<void(const StreamedRow&)>& each,
                    std::source_location where = std::source_location::current());
    // The first column of the first row; nothing on failure or when there is no row.
    std::optional<Value> scalar(QStringView sql, const Args& args = {},
                                std::source_location where = std::source_location::current());
    // Runs several statements without values (schema scripts). False on the first failure.
    bool execScript(QStringView sql, std::source_location where = std::source_location::current());

    // A statement prepared once and run many times (batches). The handle stays valid until
    // the statement cache is dropped, which bumps generation().
    sqlite3_stmt* prepared(QStringView sql,
                           std::source_location where = std::source_location::current());
    bool run(sqlite3_stmt* statement, QStringView sql, const Args& args,
             std::source_location where = std::source_location::current());
    std::uint64_t generation() const { return generation_; }

    std::int64_t lastInsertId() const;
    // The rowid of the latest row that this connection inserted into a table of the database
    // (not a cursor), whatever the statements since then and whatever other programs have
    // inserted meanwhile; nothing when this connection has inserted no row there.
    std::optional<std::int64_t> lastInsertRowid(QStringView table) const;
    int changes() const;
    bool inTransaction() const;

    // Writes through the catalog: text is cut to its column's width, numbers are rounded to
    // its decimals, nulls get the column's empty value.
    bool insert(QStringView table, const std::vector<std::pair<QString, Value>>& values,
                std::source_location where = std::source_location::current());
    // Sets the columns of the rows that whereSql picks (every row when it is empty), the
    // values shaped as insert shapes them. whereSql is written by the program itself and
    // binds its own whereArgs. False without a change when values is empty.
    bool update(QStringView table, const std::vector<std::pair<QString, Value>>& values,
                QStringView whereSql, const Args& whereArgs = {},
                std::source_location where = std::source_location::current());
    // Updates every row whose key columns equal keyValues (compared with =, so a null key
    // matches nothing) with values, or inserts one row of keys and values when none matches;
    // both shaped as insert shapes them. Between the update that finds nothing and the insert
    // no other workstation may insert the same key: the caller holds a write transaction
    // (db::Transaction) across the call, whose lock keeps the others waiting until it ends.
    // Outside any transaction the call makes one of its own for its two statements.
    bool upsert(QStringView table, const std::vector<std::pair<QString, Value>>& keyValues,
                const std::vector<std::pair<QString, Value>>& values,
                std::source_location where = std::source_location::current());

    // Cursors: TEMP tables on this connection. nextCursorName gives prefix + a running number
    // that is never reset. createCursor fills (or replaces) the cursor from a query.
    QString nextCursorName(const QString& prefix = QStringLiteral("cur_"));
    bool createCursor(const QString& name, QStringView selectSql, const Args& args = {},
                      std::source_location where = std::source_location::current());
    bool createCursor(const QString& name, const TableDef& layout,
                      std::source_location where = std::source_location::current());
    bool dropCursor(const QString& name);  // false while a grid still reads it
    bool cursorExists(const QString& name) const;
    QStringList cursorNames() const;  // the cursors of this connection
    bool tableExists(const QString& name) const;
    QStringList columnsOf(const QString& table) const;
    // What the engine finds wrong with a table and its indexes; empty when they are sound.
    // A check that cannot run at all is a failure told to the handler.
    QStringList integrityProblems(const QString& table);

    // Whether this program has the database alone; an ExclusiveUse takes it and gives it back.
    bool isExclusive() const { return lock_.isExclusive(); }

    // A function of the program's own that queries call once per row, like the built-in
    // ones: it gets the row's arguments and gives one value. It stays registered when the
    // connection is reopened. False when the engine refused it.
    using ScalarFunction = std::function<Value(const Args&)>;
    bool registerFunction(const QString& name, int argumentCount, bool deterministic,
                          ScalarFunction function);
    // The same for a function of texts that a list calls on each of thousands of rows: it
    // gets the engine's own UTF-8 text of every argument (empty for NULL) and writes its
    // value into `out`, which the engine then holds as a text. It spares the conversion of
    // every argument and of the value into a Value and back, which is most of what a small
    // ScalarFunction costs a call. Always deterministic.
    using TextFunction =
        std::function<void(std::span<const std::string_view> args, std::string& out)>;
    bool registerTextFunction(const QString& name, int argumentCount, TextFunction function);
    // Whether a function or lookup of that name has been registered on this database. A form
    // that registers the same function at every opening asks first: each new definition
    // makes the engine prepare every cached statement anew.
    bool hasFunction(const QString& name) const;

    // A lookup that queries call once per row, like a function: `sql` is run with the call's
    // arguments (as ?1, ?2...) and its first value is the call's value. Each distinct set of
    // arguments is read once and its answer remembered, so a list of thousands of rows naming
    // a few hundred codes reads each code once: outside a transaction while the database file
    // stays unchanged (any commit, this program's or another's, forgets them), inside one for
    // the statement alone. The statement's memory rides on the first argument, which should be
    // the same in every row (a bound value or a literal); when it is not, the answers still
    // come right, only slower. `sql` must not call the lookup itself. It stays registered when
    // the connection is reopened; the same lookup registered again is left as it is.
    bool registerLookup(const QString& name, int argumentCount, const QString& sql);

    ErrorHandler setErrorHandler(ErrorHandler handler);
    const ErrorHandler& errorHandler() const { return handler_; }
    const DbError& lastError() const { return lastError_; }

    void setBusyTimeout(int ms) { options_.busyTimeoutMs = ms; }
    int busyTimeout() const { return options_.busyTimeoutMs; }
    // Called once each time a statement starts waiting for another program's lock, or for its
    // turn among the writers.
    void setBusyObserver(std::function<void()> observer) { busyObserver_ = std::move(observer); }
    // The number of this connection's place among the writers while it has its turn: the
    // programs on the database write in the order of these numbers. Nothing outside a turn, or
    // when the database is written without the queue.
    std::optional<std::uint64_t> writeTurn() const {
        return turns_ > 0 && queue_.isInside() ? std::optional<std::uint64_t>(queue_.number())
                                               : std::nullopt;
    }

    // Copies the whole database, as one consistent state, into a new file (a snapshot for an
    // archive). False, with no file left, on failure.
    bool backupTo(const QString& file) const;

    // Closes the container and opens it again shared (after a network read error). Cursors
    // are lost. After close() the locks are taken anew in whatever folder stands at the
    // path by then (a restored one); a folder without its container is not opened, so that
    // no empty database is made in its place.
    bool reopen();
    // Closes the container and gives up its locks, so that the data folder can be replaced
    // while this program keeps its connection object; nothing runs until reopen().
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // Quotes an identifier that the program itself names (tables, cursors, columns).
    static QString quoteName(QStringView name);
    // Escapes % and _ (and the escape itself) of typed text for LIKE ... ESCAPE '\'.
    static QString likeEscape(QStringView text);

private:
    friend class ExclusiveUse;
    friend class Transaction;
    friend class RowWriter;

    Database() = default;
    // Refused at once when another program has the database open, or while a transaction is
    // open here; releaseExclusive goes back to shared use. Only an ExclusiveUse calls them, so
    // no path of the program can leave the database taken.
    bool tryExclusive();
    void releaseExclusive();
    bool openHandle(DbError* error);
    void closeHandle();
    sqlite3_stmt* prepare(QStringView sql, const std::source_location& where);
    // The values as a write stores them in the table's columns, shaped by its catalog.
    Args shaped(QStringView table, const std::vector<std::pair<QString, Value>>& values) const;
    bool bind(sqlite3_stmt* st, const Args& args, const std::source_location& where,
              QStringView sql);
    // Runs a statement whose values are bound already, to its end.
    bool step(sqlite3_stmt* st, QStringView sql, const std::source_location& where);
    void fail(int rc, QStringView sql, const std::source_location& where);
    // The turn of this connection among the writers, for a transaction or a single write that
    // is not inside one: waits while a writer that came earlier has its turn, as long as a
    // lock wait may last, telling the busy observer. Turns taken inside a turn are the outer
    // turn's; the last give ends it.
    void takeWriteTurn();
    void giveWriteTurn();
    void beginWait();
    static int busyCallback(void* self, int count);
    static int authorize(void* self, int action, const char* name, const char* detail,
                         const char* database, const char* trigger);
    static void updateHook(void* self, int op, const char* database, const char* table,
                           long long rowid);

    QString folder_;
    QString connectionName_;
    OpenOptions options_;
    sqlite3* handle_ = nullptr;
    const Catalog* catalog_ = nullptr;
    PresenceLock lock_;
    WriteQueue queue_;
    int turns_ = 0;
    QHash<QString, sqlite3_stmt*> statements_;
    // The cached statements that may write the database file (not only TEMP tables); a write
    // outside a transaction takes a turn for them. Told by the engine while preparing.
    QSet<sqlite3_stmt*> writers_;
    bool preparedWrites_ = false;
    ErrorHandler handler_;
    DbError lastError_;
    std::function<void()> busyObserver_;
    QElapsedTimer busyTimer_;
    bool waitBegun_ = false;  // the turn's wait has begun; the engine's wait goes on with it
    std::uint64_t cursorCounter_ = 0;
    std::unordered_map<std::string, std::int64_t> lastInserted_;  // lower-case table names
    struct Lookup;
    struct Registered {
        QString name;
        int argumentCount;
        bool deterministic;
        std::shared_ptr<ScalarFunction> function;
        std::shared_ptr<Lookup> lookup;      // instead of `function`
        std::shared_ptr<TextFunction> text;  // instead of `function`
    };
    bool registerCallable(Registered r);
    std::vector<Registered> functions_;
    bool applyFunction(const Registered& r);
    std::uint64_t generation_ = 0;
};

// A transaction: BEGIN IMMEDIATE in the constructor, ROLLBACK in the destructor unless
// commit() succeeded. It waits its turn among the writers before BEGIN and holds it to the end.
class Transaction {
public:
    explicit Transaction(Database& db,
                         std::source_location where = std::source_location::current());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return active_; }
    bool commit(std::source_location where = std::source_location::current());
    void rollback();

private:
    void giveTurn();

    Database& db_;
    bool active_ = false;
    bool turn_ = false;  // the writers' turn, taken for BEGIN and given back at the end
    QString savepoint_;  // set when nested inside an open transaction
};

// The database for this program alone for the life of the object (schema upgrade, autosave,
// packing, restore): refused at once when another program has it open, given back to shared
// use in the destructor, whichever way the work ends. Inside the exclusive use of an outer
// owner (the Checks packing the database) it is held already and stays the outer owner's.
class ExclusiveUse {
public:
    explicit ExclusiveUse(Database& db);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

    bool isHeld() const { return held_; }
    explicit operator bool() const { return held_; }

private:
    Database& db_;
    bool held_ = false;
    bool taken_ = false;  // taken here, so given back here
};

// A data folder for this program alone without opening its container, for work that
// replaces the container whatever state it is in (the restore of a damaged or empty one):
// refused at once while another program has the database open, shared or exclusive. It
// stays held when the folder is renamed, and is given back in the destructor.
class ExclusiveFolderUse {
public:
    explicit ExclusiveFolderUse(const QString& folder);
    ExclusiveFolderUse(const ExclusiveFolderUse&) = delete;
    ExclusiveFolderUse& operator=(const ExclusiveFolderUse&) = delete;

    bool isHeld() const { return lock_.isExclusive(); }
    explicit operator bool() const { return isHeld(); }
    // Refused because another program has the database open (not for want of access).
    bool inUse() const { return inUse_; }
    QString errorText() const { return lock_.errorText(); }

private:
    PresenceLock lock_;
    bool inUse_ = false;
};

// A statement prepared once for a loop of writes through the catalog (imports, batches).
class TableWriter {
public:
    TableWriter(Database& db, const QString& table, const QStringList& columns);
    bool insert(const Args& values, std::source_location where = std::source_location::current());
    bool isValid() const { return valid_; }

private:
    Database& db_;
    QString sql_;
    std::vector<const Column*> columns_;
    bool valid_ = true;
    sqlite3_stmt* statement_ = nullptr;
    std::uint64_t generation_ = ~std::uint64_t(0);
    Args scratch_;
};

// The rows of one table written several to a statement, their values bound by position
// straight from the caller's memory, without a Value made for each: for the many rows that one
// read of an outside file puts into a cursor. Every value of a row starts as NULL; next() ends
// the row, finish() writes the rows still held. A value that the statement holds already at its
// place is not bound again. A text is UTF-8: setText copies it, setBorrowedText leaves it where
// it is, and the caller keeps it there, unchanged, until finish() has returned.
class RowWriter {
public:
    RowWriter(Database& db, const QString& table, int columns);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    int columnCount() const { return columns_; }
    void setNull(int column) { slot(column) = Slot{}; }
    void setInteger(int column, std::int64_t v);
    void setReal(int column, double v);
    void setText(int column, std::string_view utf8);
    void setBorrowedText(int column, std::string_view utf8);
    void setText(int column, QStringView text);
    // The row is complete. False when a statement failed (the handler has been told).
    bool next(std::source_location where = std::source_location::current());
    bool finish(std::source_location where = std::source_location::current());

private:
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Borrowed };
    struct Slot {
        Kind kind = Kind::Null;
        std::int64_t integer = 0;  // a copied text's place in the held bytes
        double real = 0;
        const char* text = nullptr;
        std::size_t size = 0;
    };
    // One statement of `rows` rows, and what each of its places holds.
    struct Statement {
        int rows = 0;
        QString sql;
        sqlite3_stmt* handle = nullptr;
        std::uint64_t generation = ~std::uint64_t(0);
        std::vector<Slot> bound;
    };
    Slot& slot(int column) { return held_[std::size_t(rows_) * columns_ + column]; }
    bool run(Statement& statement, std::size_t firstRow, const std::source_location& where);

    Database& db_;
    int columns_;
    Statement many_;
    Statement one_;
    std::vector<Slot> held_;  // the rows not written yet
    int rows_ = 0;
    std::string bytes_;  // the copied texts of those rows
};

}  // namespace vorn::db
