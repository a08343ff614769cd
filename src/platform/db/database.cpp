#include "platform/db/database.h"

#include "platform/db/functions.h"
#include "platform/db/sql_condition.h"
#include "platform/db/tempfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

namespace vorn::db {
namespace {

std::atomic<int> connectionCounter{0};

bool isIdentifier(QStringView name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// The statement cache is dropped as a whole when it grows this large; statements with
// generated names (cursors) would otherwise pile up.
constexpr int kStatementCacheLimit = 256;

QString engineMessage(sqlite3* h) {
    return QString::fromUtf8(sqlite3_errmsg(h));
}

QString containerPath(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kContainerName) + QLatin1String(".db"));
}

QString lockPath(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kContainerName) + QLatin1String(".lock"));
}

// A new container is written beside its place and moved in whole: a file that the engine
// has made but not yet written is empty, and an empty file must never be taken for a
// database (it is what a lost container looks like). True when the container is there,
// made here or by another program meanwhile.
bool createContainer(const QString& path, DbError* error) {
    static std::atomic<int> counter{0};
    const QString aside = path + QStringLiteral(".new_%1_%2")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(counter.fetch_add(1));
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(aside).constData(), &h,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // Writing the header gives the file its first page.
        rc = sqlite3_exec(h, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
    }
    const int ext = h ? sqlite3_extended_errcode(h) : rc;
    const QString text = h ? engineMessage(h) : QString::fromUtf8(sqlite3_errstr(rc));
    if (sqlite3_close(h) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_IOERR;
    }
    if (rc != SQLITE_OK) {
        QFile::remove(aside);
        *error = DbError{mapEngineError(ext, text),
                         QStringLiteral("Не удалось создать файл %1: %2").arg(path, text),
                         ext,
                         {}};
        return false;
    }
    // Never over a container that another program made meanwhile: that one is opened.
    if (!QFile::rename(aside, path)) {
        QFile::remove(aside);
        if (!QFileInfo::exists(path)) {
            *error = DbError{1705, QStringLiteral("Не удалось создать файл %1").arg(path), 0, {}};
            return false;
        }
    }
    return true;
}

}  // namespace

int mapEngineError(int extendedCode, const QString& message) {
    switch (extendedCode) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return 1884;
        case SQLITE_BUSY_SNAPSHOT:
        case SQLITE_BUSY_RECOVERY:
            return 109;
        default:
            break;
    }
    switch (extendedCode & 0xFF) {
        case SQLITE_BUSY:
            return 108;
        case SQLITE_LOCKED:
            return 130;
        case SQLITE_CANTOPEN:
            return 1;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return 2091;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return 1705;
        case SQLITE_IOERR:
            return 1104;
        case SQLITE_ERROR:
            if (message.contains(QLatin1String("no such table")) ||
                message.contains(QLatin1String("no such column")) ||
                message.contains(QLatin1String("has no column named"))) {
                return 1806;
            }
            break;
        default:
            break;
    }
    // Everything else keeps the engine's primary code, moved out of the handler's numbers.
    return 1000 + (extendedCode & 0xFF);
}

Database::~Database() {
    closeHandle();
}

QString Database::filePath() const {
    return containerPath(folder_);
}

std::unique_ptr<Database> Database::open(const QString& folder, const OpenOptions& options,
                                         DbError* error) {
    auto fill = [&](int number, const QString& text) {
        if (error) {
            *error = DbError{number, text, 0, {}};
        }
        return nullptr;
    };
    QDir dir(folder);
    if (!dir.exists()) {
        if (!options.create) {
            return fill(1, QStringLiteral("Папка базы данных не найдена: %1").arg(folder));
        }
        if (!QDir().mkpath(folder)) {
            return fill(1705,
                        QStringLiteral("Не удалось создать папку базы данных: %1").arg(folder));
        }
    }
    QFileInfo dirInfo(dir.absolutePath());
    if (!dirInfo.isWritable()) {
        return fill(1705, QStringLiteral("Нет доступа на запись в папку базы данных: %1")
                              .arg(dir.absolutePath()));
    }
    std::unique_ptr<Database> db(new Database());
    db->folder_ = dir.absolutePath();
    db->options_ = options;
    QString path = db->filePath();
    QFileInfo fileInfo(path);
    const bool existed = fileInfo.exists();
    if (existed) {
        // Look at the header ourselves: the engine would happily treat some foreign files,
        // and every empty one, as empty databases, and a file that is not ours must never be
        // written to. Our own containers are never empty (createContainer).
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            return fill(1705, QStringLiteral("Нет доступа к файлу %1").arg(path));
        }
        QByteArray head = f.read(16);
        if (f.size() == 0) {
            return fill(2091, QStringLiteral("Файл %1 пуст").arg(path));
        }
        if (head != QByteArray("SQLite format 3\0", 16)) {
            return fill(2091,
                        QStringLiteral("Файл %1 не является базой данных программы").arg(path));
        }
        // The engine would open it for reading only, and every write of the run would fail.
        if (!fileInfo.isWritable()) {
            return fill(1705, QStringLiteral("Файл %1 доступен только для чтения").arg(path));
        }
    } else if (const QFileInfo journal(path + QStringLiteral("-journal"));
               journal.exists() && journal.size() > 0) {
        // A container is never made over a journal of unfinished writes: the container it
        // belongs to has gone while it was being written (moved, deleted or not visible on the
        // network), and the engine would play that one's pages into the new file and delete the
        // journal that container needs to be put right.
        return fill(2091, QStringLiteral("Файл %1 не найден, а рядом с ним остался журнал "
                                         "незавершенной записи %2. Новая база данных на его "
                                         "месте не создана.")
                              .arg(path, journal.filePath()));
    } else if (!options.create) {
        return fill(1, QStringLiteral("Файл Базы данных не найден: %1").arg(path));
    }
    if (!db->lock_.acquireShared(lockPath(db->folder_), options.busyTimeoutMs)) {
        return fill(108, db->lock_.errorText());
    }
    // Without the queue's file the writers still write, only in no particular order.
    db->queue_.open(
        QDir(db->folder_).filePath(QLatin1String(kContainerName) + QLatin1String(".queue")));
    DbError e;
    // Made only under the presence lock: not while another program has the folder alone.
    if (!existed && !QFileInfo::exists(path) && !createContainer(path, &e)) {
        if (error) {
            *error = e;
        }
        return nullptr;
    }
    if (!db->openHandle(&e)) {
        if (error) {
            *error = e;
        }
        return nullptr;
    }
    return db;
}

bool Database::openHandle(DbError* error) {
    // Before the engine opens any file of ours, so that the bounds of a statement from a file
    // see the temporary files it makes.
    countTemporaryFiles();
    connectionName_ = QStringLiteral("vorn_%1").arg(connectionCounter.fetch_add(1));
    {
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        qdb.setDatabaseName(filePath());
        if (!qdb.open()) {
            *error = DbError{1, qdb.lastError().text(), 0, {}};
            qdb = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName_);
            return false;
        }
        QVariant h = qdb.driver()->handle();
        handle_ = h.isValid() ? *static_cast<sqlite3* const*>(h.constData()) : nullptr;
    }
    if (!handle_) {
        *error = DbError{1, QStringLiteral("Нет соединения с базой данных"), 0, {}};
        closeHandle();
        return false;
    }
    sqlite3_extended_result_codes(handle_, 1);
    sqlite3_busy_handler(handle_, &Database::busyCallback, this);
    sqlite3_set_authorizer(handle_, &Database::authorize, this);
    sqlite3_update_hook(handle_, &Database::updateHook, this);
    // Rows of a transaction that was rolled back are gone, and their keys may be given again
    // to another program's rows: none of them is ours to read back any more.
    sqlite3_rollback_hook(
        handle_, [](void* self) { static_cast<Database*>(self)->lastInserted_.clear(); }, this);
    if (!registerFunctions(handle_)) {
        *error = DbError{1806, engineMessage(handle_), 0, {}};
        closeHandle();
        return false;
    }
    for (const Registered& r : functions_) {
        if (!applyFunction(r)) {
            *error = DbError{1806, engineMessage(handle_), 0, {}};
            closeHandle();
            return false;
        }
    }
    // The rollback journal: WAL needs shared memory, which network folders do not give.
    // Reading the schema also proves that the file is a database.
    char* msg = nullptr;
    int rc =
        sqlite3_exec(handle_, "PRAGMA journal_mode=DELETE; SELECT count(*) FROM sqlite_master;",
                     nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        QString text = msg ? QString::fromUtf8(msg) : engineMessage(handle_);
        sqlite3_free(msg);
        int ext = sqlite3_extended_errcode(handle_);
        *error = DbError{mapEngineError(ext, text), text, ext, {}};
        closeHandle();
        return false;
    }
    // The cursors live in the temporary database, which gets the same cache: a read of an
    // outside file fills its cursors with some megabytes, which the engine's own 2 MB would
    // write out to the temporary file and read back. Its journal is kept in memory, since the
    // temporary database does not outlive the connection and a crash has nothing of it to mend.
    // The cursors' file is this connection's alone and goes with it: the pages of a dropped
    // cursor are not written over with zeros, which took a sixth of the time of a large one.
    const QByteArray kib = QByteArray::number(options_.pageCacheKib);
    const QByteArray pragmas = "PRAGMA cache_size = -" + kib + "; PRAGMA temp.cache_size = -" +
                               kib +
                               "; PRAGMA temp.journal_mode = MEMORY; "
                               "PRAGMA temp.secure_delete = FAST;";
    sqlite3_exec(handle_, pragmas.constData(), nullptr, nullptr, nullptr);
    return true;
}

namespace {

// One remembered answer of a lookup: the engine's own copy of the value, none for no row.
struct ValueFree {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
using Remembered = std::unique_ptr<sqlite3_value, ValueFree>;
using LookupMemo = std::unordered_map<std::string, Remembered>;

// The arguments as one key: each one's type, then its bytes, with the length of texts and
// blobs so that two lists of arguments never run together into one key.
void lookupKey(int argc, sqlite3_value** argv, std::string& key) {
    key.clear();
    for (int i = 0; i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        key.push_back(char(type));
        if (type == SQLITE_INTEGER) {
            const std::int64_t n = sqlite3_value_int64(argv[i]);
            key.append(reinterpret_cast<const char*>(&n), sizeof n);
        } else if (type == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(argv[i]);
            key.append(reinterpret_cast<const char*>(&d), sizeof d);
        } else if (type != SQLITE_NULL) {
            const void* p = type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_value_text(argv[i]))
                                : sqlite3_value_blob(argv[i]);
            const int n = sqlite3_value_bytes(argv[i]);
            key.append(reinterpret_cast<const char*>(&n), sizeof n);
            key.append(static_cast<const char*>(p), std::size_t(n));
        }
    }
}

void resultOf(sqlite3_context* ctx, const Remembered& v) {
    if (v) {
        sqlite3_result_value(ctx, v.get());
    } else {
        sqlite3_result_null(ctx);
    }
}

}  // namespace

// The statement of a lookup, prepared on the connection it is first called on, and what it
// has answered.
struct Database::Lookup {
    QByteArray sql;
    sqlite3* handle = nullptr;
    sqlite3_stmt* statement = nullptr;
    // Outside a transaction the answers are kept from statement to statement while the
    // database file stays as it was: its data version moves with every commit, this
    // connection's or another program's. Inside a transaction its own writes move the version
    // only when it commits, so there a statement keeps answers for itself alone.
    LookupMemo kept;
    unsigned keptVersion = 0;
    bool keptValid = false;

    void finalize() {
        sqlite3_finalize(statement);
        statement = nullptr;
        handle = nullptr;
        kept.clear();
        keptValid = false;
    }
    ~Lookup() { finalize(); }

    bool prepare(sqlite3* h) {
        finalize();
        if (sqlite3_prepare_v3(h, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &statement, nullptr) != SQLITE_OK) {
            finalize();
            return false;
        }
        handle = h;
        return true;
    }

    // The kept answers, emptied first when the file has changed since they were read.
    void checkKept(sqlite3* h) {
        unsigned version = 0;
        const bool known =
            sqlite3_file_control(h, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK;
        if (!known || !keptValid || version != keptVersion) {
            kept.clear();
        }
        keptVersion = version;
        keptValid = known;
    }

    // Runs the statement with the call's arguments; false (the error told) on failure.
    bool read(sqlite3_context* ctx, int argc, sqlite3_value** argv, Remembered& v) {
        sqlite3_stmt* st = statement;
        if (sqlite3_stmt_busy(st)) {
            sqlite3_result_error(ctx, "a lookup calls itself", -1);
            return false;
        }
        for (int i = 0; i < argc && i < sqlite3_bind_parameter_count(st); ++i) {
            sqlite3_bind_value(st, i + 1, argv[i]);
        }
        const int rc = sqlite3_step(st);
        bool ok = rc == SQLITE_DONE;
        if (rc == SQLITE_ROW) {
            v.reset(sqlite3_value_dup(sqlite3_column_value(st, 0)));
            ok = v != nullptr;
            if (!ok) {
                sqlite3_result_error_nomem(ctx);
            }
        } else if (!ok) {
            sqlite3_result_error(ctx, sqlite3_errmsg(handle), -1);
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return ok;
    }

    static void call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        auto* self = static_cast<Lookup*>(sqlite3_user_data(ctx));
        sqlite3* h = sqlite3_context_db_handle(ctx);
        if (self->handle != h && !self->prepare(h)) {
            sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
            return;
        }
        // The statement's mark rides on the first argument: the kept answers are checked
        // once in a statement, and a statement's own answers last to its end.
        void* mark = sqlite3_get_auxdata(ctx, 0);
        LookupMemo* memo = nullptr;
        std::unique_ptr<LookupMemo> fresh;
        if (sqlite3_get_autocommit(h) != 0) {
            if (mark != &self->kept) {
                self->checkKept(h);
                // Without a destructor, so the engine may drop the mark whenever it likes.
                sqlite3_set_auxdata(ctx, 0, &self->kept, nullptr);
            }
            memo = &self->kept;
        } else if (mark != nullptr && mark != &self->kept) {
            memo = static_cast<LookupMemo*>(mark);
        } else {
            // The statement's own answers begin, also for one begun before the transaction
            // (marked for the kept answers): the transaction's writes may yet be rolled back,
            // and a rollback leaves the file's version as it was.
            fresh = std::make_unique<LookupMemo>();
            memo = fresh.get();
        }
        // Built in one buffer per thread: a call that finds its answer allocates nothing.
        thread_local std::string key;
        lookupKey(argc, argv, key);
        if (auto it = memo->find(key); it != memo->end()) {
            resultOf(ctx, it->second);
            return;
        }
        // Its own copy: a lookup that the statement calls builds its key in the same buffer.
        std::string missed = key;
        Remembered v;
        if (!self->read(ctx, argc, argv, v)) {
            return;
        }
        resultOf(ctx, v);
        memo->emplace(std::move(missed), std::move(v));
        if (fresh) {
            // Handed over last: the engine may drop it at once when the first argument
            // changes from row to row.
            sqlite3_set_auxdata(ctx, 0, fresh.release(),
                                [](void* p) { delete static_cast<LookupMemo*>(p); });
        }
    }
};

void Database::closeHandle() {
    for (sqlite3_stmt* st : std::as_const(statements_)) {
        sqlite3_finalize(st);
    }
    statements_.clear();
    for (const Registered& r : functions_) {
        if (r.lookup) {
            r.lookup->finalize();
        }
    }
    writers_.clear();
    ++generation_;
    handle_ = nullptr;
    if (!connectionName_.isEmpty()) {
        {
            QSqlDatabase qdb = QSqlDatabase::database(connectionName_, false);
            qdb.close();
        }
        QSqlDatabase::removeDatabase(connectionName_);
        connectionName_.clear();
    }
}

void Database::close() {
    closeHandle();
    queue_.close();
    lock_.release();
}

bool Database::reopen() {
    closeHandle();
    DbError e;
    if (!lock_.isHeld()) {
        if (!lock_.acquireShared(lockPath(folder_), options_.busyTimeoutMs)) {
            lastError_ = DbError{108, lock_.errorText(), 0, {}};
            return false;
        }
        queue_.open(
            QDir(folder_).filePath(QLatin1String(kContainerName) + QLatin1String(".queue")));
    }
    if (!QFileInfo::exists(filePath())) {
        lastError_ =
            DbError{1, QStringLiteral("Файл Базы данных не найден: %1").arg(filePath()), 0, {}};
        return false;
    }
    if (!openHandle(&e)) {
        lastError_ = e;
        return false;
    }
    return true;
}

QSqlDatabase Database::qtConnection() const {
    return QSqlDatabase::database(connectionName_, false);
}

void Database::beginWait() {
    busyTimer_.start();
    if (busyObserver_) {
        busyObserver_();
    }
}

void Database::takeWriteTurn() {
    // A program that has the database alone has no one to queue with.
    if (turns_++ > 0 || lock_.isExclusive() || !queue_.enter() || !queue_.isBehindAnother()) {
        return;
    }
    beginWait();
    waitBegun_ = true;
    // Short pauses at first, a sixteenth of the wait so far later: the turn is noticed soon
    // after it comes, and a long wait does not keep asking the file system.
    while (queue_.isBehindAnother() && busyTimer_.elapsed() < options_.busyTimeoutMs) {
        const qint64 waitedUs = busyTimer_.nsecsElapsed() / 1000;
        QThread::usleep(std::clamp<qint64>(waitedUs / 16, 50, 20000));
    }
    // When the wait has run out, the statement goes on all the same: the engine refuses it
    // with the busy number if the lock is still held, and lets it write if not.
}

void Database::giveWriteTurn() {
    if (turns_ > 0 && --turns_ == 0) {
        queue_.leave();
    }
}

int Database::busyCallback(void* self, int count) {
    auto* db = static_cast<Database*>(self);
    QElapsedTimer& timer = db->busyTimer_;
    if (count == 0) {
        // After a wait for the turn the engine's wait is part of the same one.
        if (db->waitBegun_) {
            db->waitBegun_ = false;
        } else {
            db->beginWait();
        }
    }
    if (timer.elapsed() >= db->options_.busyTimeoutMs) {
        return 0;
    }
    static constexpr int kPauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    int pause = count < int(std::size(kPauses)) ? kPauses[count] : 100;
    QThread::msleep(pause);
    return 1;
}

int Database::authorize(void* self, int action, const char* name, const char*, const char* database,
                        const char*) {
    auto* db = static_cast<Database*>(self);
    switch (action) {
        case SQLITE_PRAGMA:
            // The count of other connections' commits is a read, asked often by open lists.
            if (name && std::strcmp(name, "data_version") == 0) {
                break;
            }
            db->preparedWrites_ = true;
            break;
        // Reads, transaction control and the objects of TEMP leave the database file as it is.
        case SQLITE_READ:
        case SQLITE_SELECT:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE:
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
        case SQLITE_CREATE_TEMP_INDEX:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_CREATE_TEMP_TRIGGER:
        case SQLITE_CREATE_TEMP_VIEW:
        case SQLITE_DROP_TEMP_INDEX:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_DROP_TEMP_TRIGGER:
        case SQLITE_DROP_TEMP_VIEW:
            break;
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            if (!database || std::strcmp(database, "temp") != 0) {
                db->preparedWrites_ = true;
            }
            break;
        default:
            db->preparedWrites_ = true;
    }
    return SQLITE_OK;
}

void Database::fail(int rc, QStringView sql, const std::source_location& where) {
    int ext = handle_ ? sqlite3_extended_errcode(handle_) : rc;
    if ((ext & 0xFF) != (rc & 0xFF)) {
        ext = rc;
    }
    QString msg = handle_ ? engineMessage(handle_) : QString::fromUtf8(sqlite3_errstr(rc));
    lastError_ = DbError{mapEngineError(ext, msg), msg, ext, sql.toString()};
    if (handler_) {
        handler_(lastError_, where);
    }
}

sqlite3_stmt* Database::prepare(QStringView sql, const std::source_location& where) {
    if (!handle_) {
        lastError_ =
            DbError{1, QStringLiteral("База данных не открыта"), SQLITE_MISUSE, sql.toString()};
        if (handler_) {
            handler_(lastError_, where);
        }
        return nullptr;
    }
    QString key = sql.toString();
    if (auto it = statements_.constFind(key); it != statements_.constEnd()) {
        // Its values are not cleared: every run binds each of them again (bind() refuses a
        // count that differs), and clearing a statement of many values costs a pass over them.
        sqlite3_reset(*it);
        return *it;
    }
    if (statements_.size() >= kStatementCacheLimit) {
        for (sqlite3_stmt* st : std::as_const(statements_)) {
            sqlite3_finalize(st);
        }
        statements_.clear();
        writers_.clear();
        ++generation_;
    }
    QByteArray utf8 = key.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    preparedWrites_ = false;
    int rc = sqlite3_prepare_v3(handle_, utf8.constData(), int(utf8.size()),
                                SQLITE_PREPARE_PERSISTENT, &st, &tail);
    if (rc != SQLITE_OK) {
        fail(rc, sql, where);
        return nullptr;
    }
    if (!st) {  // only blanks or a comment
        lastError_ = DbError{1001, QStringLiteral("Пустой запрос"), SQLITE_ERROR, key};
        if (handler_) {
            handler_(lastError_, where);
        }
        return nullptr;
    }
    // One statement per call: text after the first statement is refused, not ignored.
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ' ' && *p != '\n' && *p != '\r' && *p != '\t' && *p != ';') {
            sqlite3_finalize(st);
            lastError_ =
                DbError{1001, QStringLiteral("В запросе больше одной команды"), SQLITE_ERROR, key};
            if (handler_) {
                handler_(lastError_, where);
            }
            return nullptr;
        }
    }
    statements_.insert(key, st);
    if (preparedWrites_) {
        writers_.insert(st);
    }
    return st;
}

bool Database::bind(sqlite3_stmt* st, const Args& args, const std::source_location& where,
                    QStringView sql) {
    int expected = sqlite3_bind_parameter_count(st);
    if (expected != int(args.size())) {
        lastError_ = DbError{
            1001,
            QStringLiteral("Запрос ждет %1 значений, передано %2").arg(expected).arg(args.size()),
            SQLITE_RANGE, sql.toString()};
        if (handler_) {
            handler_(lastError_, where);
        }
        return false;
    }
    for (int i = 0; i < int(args.size()); ++i) {
        const auto& s = args[i].storage();
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(s)) {
            rc = sqlite3_bind_null(st, i + 1);
        } else if (auto* n = std::get_if<std::int64_t>(&s)) {
            rc = sqlite3_bind_int64(st, i + 1, *n);
        } else if (auto* d = std::get_if<double>(&s)) {
            rc = sqlite3_bind_double(st, i + 1, *d);
        } else if (auto* t = std::get_if<QString>(&s)) {
            // UTF-8, the database's own encoding: UTF-16 would be converted again at every
            // step and at every comparison of the index.
            QByteArray utf8 = t->toUtf8();
            rc = sqlite3_bind_text(st, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else if (auto* b = std::get_if<QByteArray>(&s)) {
            rc = sqlite3_bind_blob(st, i + 1, b->constData(), int(b->size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            fail(rc, sql, where);
            return false;
        }
    }
    return true;
}

bool Database::exec(QStringView sql, const Args& args, std::source_location where) {
    sqlite3_stmt* st = prepare(sql, where);
    return st && run(st, sql, args, where);
}

sqlite3_stmt* Database::prepared(QStringView sql, std::source_location where) {
    return prepare(sql, where);
}

bool Database::run(sqlite3_stmt* st, QStringView sql, const Args& args,
                   std::source_location where) {
    sqlite3_reset(st);
    if (!bind(st, args, where, sql)) {
        return false;
    }
    return step(st, sql, where);
}

bool Database::step(sqlite3_stmt* st, QStringView sql, const std::source_location& where) {
    // A write outside a transaction queues like a transaction does.
    const bool turn = !inTransaction() && writers_.contains(st);
    if (turn) {
        takeWriteTurn();
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    waitBegun_ = false;
    if (turn) {
        giveWriteTurn();
    }
    // Reset before the handler hears of it: a handler may close the connection.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        fail(rc, sql, where);
        return false;
    }
    return true;
}

namespace {

Value columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(st, i));
        case SQLITE_TEXT: {
            // As stored: asking the engine for UTF-16 converts every value in its own memory
            // first, a copy more than Qt's decoding of the stored UTF-8.
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return Value(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
        }
        case SQLITE_BLOB: {
            auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
            return Value(QByteArray(p, sqlite3_column_bytes(st, i)));
        }
        default:
            return Value();
    }
}

// The bounds of one statement from a file, on the connection while it runs. The connection
// is shared with the grids and every other statement, so what is set here is put back when
// the statement ends: the longest value the engine may make, and the progress handler, which
// nothing else on the connection sets. The engine's memory is the growth of what it holds in
// the whole process since the statement began; a statement's own page cache is a few MB. The
// temporary files are counted the same way, as their growth since it began.
class StatementBounds {
public:
    StatementBounds(sqlite3* handle, const ReadBounds& bounds)
        : handle_(handle),
          bounds_(bounds),
          baseline_(sqlite3_memory_used()),
          temporaryBaseline_(temporaryBytes()) {
        timer_.start();
        savedLength_ = sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, -1);
        length_ = std::min(savedLength_, bounds.valueBytes);
        sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, length_);
        // Often enough that the engine cannot take much between two looks: no single step
        // makes a value longer than the limit above.
        sqlite3_progress_handler(handle_, 1000, &StatementBounds::progress, this);
    }
    ~StatementBounds() {
        sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
        sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, savedLength_);
    }
    StatementBounds(const StatementBounds&) = delete;
    StatementBounds& operator=(const StatementBounds&) = delete;

    // Counts a row taken; false when it is one too many or passes the memory. A text or a
    // blob that is not empty is an allocation of its own, with a header.
    bool take(std::size_t taken, const std::vector<Value>& row) {
        constexpr std::int64_t kAllocation = 32;
        held_ += std::int64_t(sizeof row + row.size() * sizeof(Value));
        for (const Value& v : row) {
            if (auto* t = std::get_if<QString>(&v.storage()); t && !t->isEmpty()) {
                held_ += kAllocation + std::int64_t(t->size()) * 2;
            } else if (auto* b = std::get_if<QByteArray>(&v.storage()); b && !b->isEmpty()) {
                held_ += kAllocation + std::int64_t(b->size());
            }
        }
        tooManyRows_ = std::int64_t(taken) >= bounds_.rows;
        return !tooManyRows_ && within();
    }

    // Why the statement was stopped, for the user; empty when it was not.
    QString reason(int rc) const {
        if (tooManyRows_) {
            return QStringLiteral("Запрос вернул больше %1 строк: выполнение остановлено")
                .arg(bounds_.rows);
        }
        if (overMemory_) {
            return QStringLiteral("Запрос занял больше %1 МБ памяти: выполнение остановлено")
                .arg(bounds_.bytes >> 20);
        }
        if (overTime_) {
            return QStringLiteral("Запрос выполнялся дольше %1 с: выполнение остановлено")
                .arg(bounds_.milliseconds / 1000.0);
        }
        if (overDisk_) {
            return QStringLiteral(
                       "Запрос занял больше %1 МБ на диске под временные файлы: выполнение "
                       "остановлено")
                .arg(bounds_.temporaryBytes / double(1 << 20));
        }
        if ((rc & 0xFF) == SQLITE_TOOBIG) {
            return QStringLiteral(
                       "В запросе получилось значение больше %1 МБ: выполнение "
                       "остановлено")
                .arg(length_ >> 20);
        }
        return {};
    }

private:
    bool within() {
        overMemory_ = held_ + (sqlite3_memory_used() - baseline_) > bounds_.bytes;
        overTime_ = !overMemory_ && timer_.elapsed() > bounds_.milliseconds;
        overDisk_ = !overMemory_ && !overTime_ &&
                    temporaryBytes() - temporaryBaseline_ > bounds_.temporaryBytes;
        return !overMemory_ && !overTime_ && !overDisk_;
    }
    static int progress(void* self) {
        return static_cast<StatementBounds*>(self)->within() ? 0 : 1;
    }

    sqlite3* handle_;
    ReadBounds bounds_;
    sqlite3_int64 baseline_;
    std::int64_t temporaryBaseline_;
    QElapsedTimer timer_;
    int savedLength_ = 0;
    int length_ = 0;
    std::int64_t held_ = 0;
    bool tooManyRows_ = false;
    bool overMemory_ = false;
    bool overTime_ = false;
    bool overDisk_ = false;
};

}  // namespace

std::optional<std::vector<std::int64_t>> Database::queryIntegers(QStringView sql, const Args& args,
                                                                 std::source_location where) {
    sqlite3_stmt* st = prepare(sql, where);
    if (!st || !bind(st, args, where, sql)) {
        return std::nullopt;
    }
    std::vector<std::int64_t> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        out.push_back(sqlite3_column_int64(st, 0));
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        fail(rc, sql, where);
        return std::nullopt;
    }
    return out;
}

int StreamedRow::columnCount() const {
    return sqlite3_column_count(st_);
}

StreamedRow::Type StreamedRow::type(int column) const {
    switch (sqlite3_column_type(st_, column)) {
        case SQLITE_INTEGER:
            return Type::Integer;
        case SQLITE_FLOAT:
            return Type::Real;
        case SQLITE_TEXT:
            return Type::Text;
        case SQLITE_BLOB:
            return Type::Blob;
        default:
            return Type::Null;
    }
}

std::int64_t StreamedRow::integer(int column) const {
    return sqlite3_column_int64(st_, column);
}

double StreamedRow::real(int column) const {
    return sqlite3_column_double(st_, column);
}

std::string_view StreamedRow::bytes(int column) const {
    const bool blob = sqlite3_column_type(st_, column) == SQLITE_BLOB;
    const void* p = blob ? sqlite3_column_blob(st_, column) : sqlite3_column_text(st_, column);
    const int n = sqlite3_column_bytes(st_, column);
    return p ? std::string_view(static_cast<const char*>(p), std::size_t(n)) : std::string_view();
}

std::string_view StreamedRow::text(int column) const {
    // A text or an empty column is read from the column's own value: one call into the
    // statement where asking it for the text and then its length makes two.
    sqlite3_value* v = sqlite3_column_value(st_, column);
    switch (sqlite3_value_type(v)) {
        case SQLITE_TEXT: {
            const unsigned char* t = sqlite3_value_text(v);
            return t ? std::string_view(reinterpret_cast<const char*>(t),
                                        std::size_t(sqlite3_value_bytes(v)))
                     : std::string_view();
        }
        case SQLITE_NULL:
            return {};
        default:
            break;
    }
    // A number or bytes as the engine gives them as text.
    const unsigned char* p = sqlite3_column_text(st_, column);
    const int n = sqlite3_column_bytes(st_, column);
    return p ? std::string_view(reinterpret_cast<const char*>(p), std::size_t(n))
             : std::string_view();
}

StreamedRow::Cell StreamedRow::cell(int column) const {
    // The column's own value: its type and text are then read without the statement's lock,
    // which each column call takes.
    sqlite3_value* v = sqlite3_column_value(st_, column);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return {Type::Integer, {}};
        case SQLITE_FLOAT:
            return {Type::Real, {}};
        case SQLITE_BLOB:
            return {Type::Blob, {}};
        case SQLITE_TEXT: {
            const unsigned char* p = sqlite3_value_text(v);
            const int n = sqlite3_value_bytes(v);
            return {Type::Text,
                    p ? std::string_view(reinterpret_cast<const char*>(p), std::size_t(n))
                      : std::string_view()};
        }
        default:
            return {Type::Null, {}};
    }
}

std::string_view StreamedRow::filledText(int column) const {
    // The length first: it makes a number its text as asking for the text would, and an empty
    // column needs nothing more.
    sqlite3_value* v = sqlite3_column_value(st_, column);
    const int n = sqlite3_value_bytes(v);
    if (n <= 0) {
        return {};
    }
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string_view(reinterpret_cast<const char*>(t), std::size_t(n))
             : std::string_view();
}

StreamedRow::Number StreamedRow::number(int column) const {
    sqlite3_value* v = sqlite3_column_value(st_, column);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return {Type::Integer, sqlite3_value_int64(v), 0};
        case SQLITE_FLOAT:
            return {Type::Real, 0, sqlite3_value_double(v)};
        case SQLITE_TEXT:
            return {Type::Text};
        case SQLITE_BLOB:
            return {Type::Blob};
        default:
            return {Type::Null};
    }
}

QString StreamedRow::name(int column) const {
    return QString::fromUtf8(sqlite3_column_name(st_, column));
}

Value StreamedRow::value(int column) const {
    return columnValue(st_, column);
}

bool Database::forEachRow(QStringView sql, const Args& args,
                          const std::function<void(const StreamedRow&)>& each,
                          std::source_location where) {
    sqlite3_stmt* st = prepare(sql, where);
    if (!st || !bind(st, args, where, sql)) {
        return false;
    }
    const StreamedRow row(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        each(row);
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        fail(rc, sql, where);
        return false;
    }
    return true;
}

std::optional<Rows> Database::query(QStringView sql, const Args& args, std::source_location where) {
    sqlite3_stmt* st = prepare(sql, where);
    if (!st || !bind(st, args, where, sql)) {
        return std::nullopt;
    }
    Rows rows;
    // The columns are named after the first step: a kept statement over a table made again
    // since is prepared anew by that step, and only then has the table's present columns.
    int rc = sqlite3_step(st);
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        rows.columns << QString::fromUtf8(sqlite3_column_name(st, i));
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        std::vector<Value> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            row.push_back(columnValue(st, i));
        }
        rows.data.push_back(std::move(row));
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        fail(rc, sql, where);
        return std::nullopt;
    }
    return rows;
}

std::optional<Rows> Database::queryReadOnly(QStringView sql, const Args& args,
                                            const ReadBounds& bounds, std::source_location where) {
    sqlite3_stmt* st = prepare(sql, where);
    if (!st) {
        return std::nullopt;
    }
    if (!sqlite3_stmt_readonly(st) || sqlite3_column_count(st) == 0) {
        lastError_ = DbError{1001, QStringLiteral("Запрос должен только читать данные"),
                             SQLITE_READONLY, sql.toString()};
        if (handler_) {
            handler_(lastError_, where);
        }
        return std::nullopt;
    }
    if (!bind(st, args, where, sql)) {
        return std::nullopt;
    }
    Rows rows;
    int rc;
    QString stopped;
    {
        StatementBounds bounded(handle_, bounds);
        // Named after the first step, as query() names them.
        rc = sqlite3_step(st);
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            rows.columns << QString::fromUtf8(sqlite3_column_name(st, i));
        }
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
            std::vector<Value> row;
            row.reserve(n);
            for (int i = 0; i < n; ++i) {
                row.push_back(columnValue(st, i));
            }
            if (!bounded.take(rows.size(), row)) {
                break;
            }
            rows.data.push_back(std::move(row));
        }
        stopped = bounded.reason(rc);
    }
    sqlite3_reset(st);
    if (!stopped.isEmpty()) {
        rows = {};
        lastError_ =
            DbError{1001, stopped, rc == SQLITE_ROW ? SQLITE_INTERRUPT : rc, sql.toString()};
        if (handler_) {
            handler_(lastError_, where);
        }
        return std::nullopt;
    }
    if (rc != SQLITE_DONE) {
        fail(rc, sql, where);
        return std::nullopt;
    }
    return rows;
}

std::optional<Value> Database::scalar(QStringView sql, const Args& args,
                                      std::source_location where) {
    auto rows = query(sql, args, where);
    if (!rows || rows->empty() || rows->data[0].empty()) {
        return std::nullopt;
    }
    return rows->data[0][0];
}

bool Database::execScript(QStringView sql, std::source_location where) {
    if (!handle_) {
        return false;
    }
    QByteArray utf8 = sql.toUtf8();
    char* msg = nullptr;
    int rc = sqlite3_exec(handle_, utf8.constData(), nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK) {
        fail(rc, sql, where);
        return false;
    }
    return true;
}

void Database::updateHook(void* self, int op, const char* database, const char* table,
                          long long rowid) {
    if (op != SQLITE_INSERT || std::strcmp(database, "main") != 0) {
        return;
    }
    auto* db = static_cast<Database*>(self);
    std::string key(table);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    db->lastInserted_[key] = rowid;
}

std::optional<std::int64_t> Database::lastInsertRowid(QStringView table) const {
    auto it = lastInserted_.find(table.toString().toLower().toStdString());
    if (it == lastInserted_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::int64_t Database::lastInsertId() const {
    return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}

int Database::changes() const {
    return handle_ ? sqlite3_changes(handle_) : 0;
}

bool Database::inTransaction() const {
    return handle_ && sqlite3_get_autocommit(handle_) == 0;
}

Args Database::shaped(QStringView table,
                      const std::vector<std::pair<QString, Value>>& values) const {
    const TableDef* def = catalog_ ? catalog_->find(table) : nullptr;
    Args args;
    args.reserve(values.size());
    for (const auto& [name, value] : values) {
        const Column* c = def ? def->column(name) : nullptr;
        args.push_back(c ? c->normalize(value) : value);
    }
    return args;
}

bool Database::insert(QStringView table, const std::vector<std::pair<QString, Value>>& values,
                      std::source_location where) {
    QStringList names;
    QStringList marks;
    for (const auto& [name, value] : values) {
        names << quoteName(name);
        marks << QStringLiteral("?");
    }
    QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quoteName(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    return exec(sql, shaped(table, values), where);
}

bool Database::update(QStringView table, const std::vector<std::pair<QString, Value>>& values,
                      QStringView whereSql, const Args& whereArgs, std::source_location where) {
    QStringList sets;
    for (const auto& [name, value] : values) {
        sets << quoteName(name) + QStringLiteral(" = ?");
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(quoteName(table), sets.join(u", "));
    if (!whereSql.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + whereSql.toString();
    }
    if (values.empty()) {
        lastError_ = DbError{1001, QStringLiteral("Не заданы поля для записи"), SQLITE_MISUSE, sql};
        if (handler_) {
            handler_(lastError_, where);
        }
        return false;
    }
    Args args = shaped(table, values);
    args.insert(args.end(), whereArgs.begin(), whereArgs.end());
    return exec(sql, args, where);
}

bool Database::upsert(QStringView table, const std::vector<std::pair<QString, Value>>& keyValues,
                      const std::vector<std::pair<QString, Value>>& values,
                      std::source_location where) {
    std::optional<Transaction> own;
    if (!inTransaction()) {
        own.emplace(*this, where);
        if (!own->isActive()) {
            return false;
        }
    }
    QStringList conditions;
    for (const auto& [name, value] : keyValues) {
        conditions << quoteName(name) + QStringLiteral(" = ?");
    }
    // The keys are compared as an insert would have stored them, or a key cut to its width
    // would never be found again and every call would add a row.
    if (!update(table, values, conditions.join(u" AND "), shaped(table, keyValues), where)) {
        return false;
    }
    if (changes() == 0) {
        std::vector<std::pair<QString, Value>> row = keyValues;
        row.insert(row.end(), values.begin(), values.end());
        if (!insert(table, row, where)) {
            return false;
        }
    }
    return !own || own->commit(where);
}

QString Database::nextCursorName(const QString& prefix) {
    return prefix + QString::number(++cursorCounter_);
}

bool Database::createCursor(const QString& name, QStringView selectSql, const Args& args,
                            std::source_location where) {
    Q_ASSERT(isIdentifier(name));
    if (!isIdentifier(name)) {
        return false;
    }
    dropCursor(name);
    QString sql =
        QStringLiteral("CREATE TEMP TABLE %1 AS ").arg(quoteName(name)) + selectSql.toString();
    // The statement names a new table each time; it does not belong in the cache.
    bool ok = exec(sql, args, where);
    if (auto it = statements_.find(sql); it != statements_.end()) {
        writers_.remove(*it);
        sqlite3_finalize(*it);
        statements_.erase(it);
    }
    return ok;
}

bool Database::createCursor(const QString& name, const TableDef& layout,
                            std::source_location where) {
    if (!isIdentifier(name)) {
        return false;
    }
    dropCursor(name);
    TableDef copy = layout;
    copy.name = name;
    return execScript(copy.createSql(true), where);
}

bool Database::dropCursor(const QString& name) {
    if (!handle_ || !isIdentifier(name)) {
        return false;
    }
    QByteArray sql = (QStringLiteral("DROP TABLE IF EXISTS temp.") + quoteName(name)).toUtf8();
    return sqlite3_exec(handle_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Database::cursorExists(const QString& name) const {
    auto* self = const_cast<Database*>(this);
    auto v = self->scalar(
        QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE type='table' AND name=?"),
        {name});
    return v && v->integer() > 0;
}

QStringList Database::cursorNames() const {
    auto* self = const_cast<Database*>(this);
    QStringList out;
    if (auto rows = self->query(u"SELECT name FROM sqlite_temp_master WHERE type='table'")) {
        for (auto r : *rows) {
            out << r[0].text();
        }
    }
    return out;
}

bool Database::tableExists(const QString& name) const {
    auto* self = const_cast<Database*>(this);
    auto v = self->scalar(
        QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
        {name});
    return v && v->integer() > 0;
}

QStringList Database::columnsOf(const QString& table) const {
    auto* self = const_cast<Database*>(this);
    QStringList out;
    if (auto rows = self->query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) {
        for (auto r : *rows) {
            out << r[0].text();
        }
    }
    return out;
}

QStringList Database::integrityProblems(const QString& table) {
    QStringList found;
    if (auto rows = query(QStringLiteral("SELECT * FROM pragma_integrity_check(?)"), {table})) {
        for (auto r : *rows) {
            if (r[0].text() != QLatin1String("ok")) {
                found << r[0].text();
            }
        }
    }
    return found;
}

bool Database::tryExclusive() {
    if (inTransaction()) {
        return false;
    }
    return lock_.tryExclusive();
}

void Database::releaseExclusive() {
    lock_.releaseExclusive();
}

namespace {

Value valueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return Value(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                           sqlite3_value_bytes(v)));
        case SQLITE_BLOB:
            return Value(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)),
                                    sqlite3_value_bytes(v)));
        default:
            return Value();
    }
}

void callScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* fn = static_cast<Database::ScalarFunction*>(sqlite3_user_data(ctx));
    Args args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        args.push_back(valueOf(argv[i]));
    }
    Value r = (*fn)(args);
    const auto& s = r.storage();
    if (auto* n = std::get_if<std::int64_t>(&s)) {
        sqlite3_result_int64(ctx, *n);
    } else if (auto* d = std::get_if<double>(&s)) {
        sqlite3_result_double(ctx, *d);
    } else if (auto* t = std::get_if<QString>(&s)) {
        QByteArray utf8 = t->toUtf8();
        sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else if (auto* b = std::get_if<QByteArray>(&s)) {
        sqlite3_result_blob(ctx, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_result_null(ctx);
    }
}

void callText(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* fn = static_cast<Database::TextFunction*>(sqlite3_user_data(ctx));
    // One call's texts live only until it returns, so the buffers are reused from call to
    // call; a function is never called again from within itself.
    thread_local std::vector<std::string_view> args;
    thread_local std::string out;
    args.clear();
    out.clear();
    for (int i = 0; i < argc; ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        const int n = sqlite3_value_bytes(argv[i]);
        args.emplace_back(text ? text : "", text ? std::size_t(n) : 0);
    }
    (*fn)(args, out);
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool Database::applyFunction(const Registered& r) {
    QByteArray name = r.name.toUtf8();
    int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
    if (r.lookup) {
        return sqlite3_create_function_v2(handle_, name.constData(), r.argumentCount, flags,
                                          r.lookup.get(), &Lookup::call, nullptr, nullptr,
                                          nullptr) == SQLITE_OK;
    }
    if (r.text) {
        return sqlite3_create_function_v2(handle_, name.constData(), r.argumentCount, flags,
                                          r.text.get(), callText, nullptr, nullptr,
                                          nullptr) == SQLITE_OK;
    }
    return sqlite3_create_function_v2(handle_, name.constData(), r.argumentCount, flags,
                                      r.function.get(), callScalar, nullptr, nullptr,
                                      nullptr) == SQLITE_OK;
}

bool Database::registerFunction(const QString& name, int argumentCount, bool deterministic,
                                ScalarFunction function) {
    return registerCallable({name, argumentCount, deterministic,
                             std::make_shared<ScalarFunction>(std::move(function)), nullptr,
                             nullptr});
}

bool Database::registerTextFunction(const QString& name, int argumentCount, TextFunction function) {
    return registerCallable({name, argumentCount, true, nullptr, nullptr,
                             std::make_shared<TextFunction>(std::move(function))});
}

bool Database::hasFunction(const QString& name) const {
    for (const Registered& r : functions_) {
        if (r.name.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

bool Database::registerLookup(const QString& name, int argumentCount, const QString& sql) {
    if (argumentCount < 1) {
        return false;
    }
    // The same lookup again is left as it is: a new definition would make the engine prepare
    // every cached statement anew.
    const QByteArray text = sql.toUtf8();
    for (const Registered& r : functions_) {
        if (r.lookup && r.lookup->sql == text && r.argumentCount == argumentCount &&
            r.name.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    auto lookup = std::make_shared<Lookup>();
    lookup->sql = text;
    return registerCallable({name, argumentCount, false, nullptr, std::move(lookup), nullptr});
}

bool Database::registerCallable(Registered r) {
    if (!handle_ || !isIdentifier(r.name)) {
        return false;
    }
    if (!applyFunction(r)) {
        return false;
    }
    const QString& name = r.name;
    const int argumentCount = r.argumentCount;
    std::erase_if(functions_, [&](const Registered& o) {
        return o.name.compare(name, Qt::CaseInsensitive) == 0 && o.argumentCount == argumentCount;
    });
    functions_.push_back(std::move(r));
    return true;
}

ErrorHandler Database::setErrorHandler(ErrorHandler handler) {
    std::swap(handler, handler_);
    return handler;
}

QString Database::quoteName(QStringView name) {
    // Built in one allocation: every insert and update of a row quotes all its columns.
    QString out;
    out.reserve(name.size() + 2);
    out.append(QLatin1Char('"'));
    for (QChar c : name) {
        if (c == QLatin1Char('"')) {
            out.append(c);
        }
        out.append(c);
    }
    out.append(QLatin1Char('"'));
    return out;
}

QString Database::likeEscape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            out.append(QLatin1Char('\\'));
        }
        out.append(c);
    }
    return out;
}

ExclusiveUse::ExclusiveUse(Database& db) : db_(db) {
    if (db_.isExclusive()) {
        held_ = true;
    } else {
        held_ = taken_ = db_.tryExclusive();
    }
}

ExclusiveUse::~ExclusiveUse() {
    if (taken_) {
        db_.releaseExclusive();
    }
}

ExclusiveFolderUse::ExclusiveFolderUse(const QString& folder) {
    if (!lock_.acquireShared(lockPath(folder), 0)) {
        // A lock file that opens but cannot be locked: another program has the folder alone.
        QFile file(lockPath(folder));
        inUse_ = file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
        return;
    }
    if (!lock_.tryExclusive()) {
        inUse_ = true;
        lock_.release();
    }
}

Transaction::Transaction(Database& db, std::source_location where) : db_(db) {
    if (db_.inTransaction()) {
        // Inside an open transaction a unit of work becomes a savepoint of it.
        static std::atomic<int> counter{0};
        savepoint_ = QStringLiteral("sp_%1").arg(++counter);
        active_ = db_.exec(QStringLiteral("SAVEPOINT ") + savepoint_, {}, where);
    } else {
        db_.takeWriteTurn();
        turn_ = true;
        active_ = db_.exec(QStringLiteral("BEGIN IMMEDIATE"), {}, where);
        if (!active_) {
            db_.giveWriteTurn();
            turn_ = false;
        }
    }
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::commit(std::source_location where) {
    if (!active_) {
        return false;
    }
    QString sql =
        savepoint_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_;
    if (db_.exec(sql, {}, where)) {
        active_ = false;
        giveTurn();
        return true;
    }
    return false;
}

void Transaction::rollback() {
    if (active_) {
        if (!savepoint_.isEmpty()) {
            db_.exec(QStringLiteral("ROLLBACK TO ") + savepoint_);
            db_.exec(QStringLiteral("RELEASE ") + savepoint_);
        } else if (db_.inTransaction()) {
            db_.exec(QStringLiteral("ROLLBACK"));
        }
        active_ = false;
        giveTurn();
    }
}

void Transaction::giveTurn() {
    if (turn_) {
        db_.giveWriteTurn();
        turn_ = false;
    }
}

TableWriter::TableWriter(Database& db, const QString& table, const QStringList& columns) : db_(db) {
    const TableDef* def = db.catalog() ? db.catalog()->find(table) : nullptr;
    QStringList names;
    QStringList marks;
    for (const auto& c : columns) {
        const Column* col = def ? def->column(c) : nullptr;
        if (def && !col) {
            valid_ = false;
        }
        columns_.push_back(col);
        names << Database::quoteName(c);
        marks << QStringLiteral("?");
    }
    sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(Database::quoteName(table), names.join(QLatin1Char(',')),
                    marks.join(QLatin1Char(',')));
    scratch_.resize(columns.size());
}

bool TableWriter::insert(const Args& values, std::source_location where) {
    if (!valid_ || values.size() != columns_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        scratch_[i] = columns_[i] ? columns_[i]->normalize(values[i]) : values[i];
    }
    if (!statement_ || generation_ != db_.generation()) {
        statement_ = db_.prepared(sql_, where);
        generation_ = db_.generation();
        if (!statement_) {
            return false;
        }
    }
    return db_.run(statement_, sql_, scratch_, where);
}

RowWriter::RowWriter(Database& db, const QString& table, int columns)
    : db_(db), columns_(std::max(1, columns)) {
    // Some thousands of values a statement keep well inside the engine's bounds.
    many_.rows = std::clamp(2000 / columns_, 1, 64);
    one_.rows = 1;
    for (Statement* s : {&many_, &one_}) {
        const QString row = u'(' + placeholders(columns_) + u')';
        s->sql = QStringLiteral("INSERT INTO ") + Database::quoteName(table) +
                 QStringLiteral(" VALUES ") + row;
        for (int i = 1; i < s->rows; ++i) {
            s->sql += u',' + row;
        }
    }
    held_.resize(std::size_t(many_.rows) * columns_);
}

RowWriter::~RowWriter() {
    // No borrowed text stays bound to a statement that the cache keeps.
    for (Statement* s : {&many_, &one_}) {
        if (s->handle && s->generation == db_.generation()) {
            sqlite3_reset(s->handle);
            sqlite3_clear_bindings(s->handle);
        }
    }
}

void RowWriter::setInteger(int column, std::int64_t v) {
    Slot& s = slot(column);
    s.kind = Kind::Integer;
    s.integer = v;
}

void RowWriter::setReal(int column, double v) {
    Slot& s = slot(column);
    s.kind = Kind::Real;
    s.real = v;
}

void RowWriter::setText(int column, std::string_view utf8) {
    Slot& s = slot(column);
    s.kind = Kind::Text;
    s.integer = std::int64_t(bytes_.size());
    s.size = utf8.size();
    bytes_.append(utf8);
}

void RowWriter::setText(int column, QStringView text) {
    Slot& s = slot(column);
    s.kind = Kind::Text;
    s.integer = std::int64_t(bytes_.size());
    // UTF-8 written in place for the characters of the basic plane; a surrogate leaves the
    // text to Qt's own conversion.
    for (const QChar q : text) {
        const char16_t c = q.unicode();
        if (c < 0x80) {
            bytes_.push_back(char(c));
        } else if (c < 0x800) {
            bytes_.push_back(char(0xC0 | (c >> 6)));
            bytes_.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0xD800 || c > 0xDFFF) {
            bytes_.push_back(char(0xE0 | (c >> 12)));
            bytes_.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            bytes_.push_back(char(0x80 | (c & 0x3F)));
        } else {
            bytes_.resize(std::size_t(s.integer));
            const QByteArray utf8 = text.toUtf8();
            bytes_.append(utf8.constData(), std::size_t(utf8.size()));
            break;
        }
    }
    s.size = bytes_.size() - std::size_t(s.integer);
}

void RowWriter::setBorrowedText(int column, std::string_view utf8) {
    Slot& s = slot(column);
    s.kind = Kind::Borrowed;
    s.text = utf8.data();
    s.size = utf8.size();
}

bool RowWriter::run(Statement& statement, std::size_t firstRow, const std::source_location& where) {
    if (!statement.handle || statement.generation != db_.generation()) {
        statement.handle = db_.prepared(statement.sql, where);
        statement.generation = db_.generation();
        statement.bound.assign(std::size_t(statement.rows) * columns_, Slot{});
        if (!statement.handle) {
            return false;
        }
        // What another user of the cached statement bound is not known: all of it anew.
        for (Slot& b : statement.bound) {
            b.kind = Kind::Text;
        }
    } else {
        sqlite3_reset(statement.handle);
    }
    sqlite3_stmt* st = statement.handle;
    const Slot* from = held_.data() + firstRow * columns_;
    for (std::size_t i = 0; i < statement.bound.size(); ++i) {
        const Slot& v = from[i];
        Slot& b = statement.bound[i];
        const bool same =
            v.kind == b.kind &&
            (v.kind == Kind::Null || (v.kind == Kind::Integer && v.integer == b.integer) ||
             (v.kind == Kind::Real && std::memcmp(&v.real, &b.real, sizeof v.real) == 0) ||
             (v.kind == Kind::Borrowed && v.text == b.text && v.size == b.size));
        if (same) {
            continue;
        }
        const int at = int(i) + 1;
        int rc = SQLITE_OK;
        switch (v.kind) {
            case Kind::Null:
                rc = sqlite3_bind_null(st, at);
                break;
            case Kind::Integer:
                rc = sqlite3_bind_int64(st, at, v.integer);
                break;
            case Kind::Real:
                rc = sqlite3_bind_double(st, at, v.real);
                break;
            case Kind::Text:
                rc = sqlite3_bind_text64(st, at, bytes_.data() + v.integer, v.size, SQLITE_STATIC,
                                         SQLITE_UTF8);
                break;
            case Kind::Borrowed:
                rc = sqlite3_bind_text64(st, at, v.size ? v.text : "", v.size, SQLITE_STATIC,
                                         SQLITE_UTF8);
                break;
        }
        if (rc != SQLITE_OK) {
            db_.fail(rc, statement.sql, where);
            statement.handle = nullptr;
            return false;
        }
        b = v;
    }
    if (!db_.step(st, statement.sql, where)) {
        // Its places are bound again on the next run.
        statement.handle = nullptr;
        return false;
    }
    return true;
}

bool RowWriter::next(std::source_location where) {
    if (++rows_ < many_.rows) {
        return true;
    }
    const bool ok = run(many_, 0, where);
    rows_ = 0;
    bytes_.clear();
    std::fill(held_.begin(), held_.end(), Slot{});
    return ok;
}

bool RowWriter::finish(std::source_location where) {
    bool ok = true;
    for (int r = 0; r < rows_ && ok; ++r) {
        ok = run(one_, std::size_t(r), where);
    }
    rows_ = 0;
    bytes_.clear();
    std::fill(held_.begin(), held_.end(), Slot{});
    return ok;
}

bool Database::backupTo(const QString& file) const {
    QFile::remove(file);
    sqlite3* target = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &target,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(target);
        return false;
    }
    bool ok = false;
    if (sqlite3_backup* b = sqlite3_backup_init(target, "main", handle_, "main")) {
        // All pages in one step: the source cannot change between steps.
        ok = sqlite3_backup_step(b, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
    }
    ok = sqlite3_close(target) == SQLITE_OK && ok;
    if (!ok) {
        QFile::remove(file);
    }
    return ok;
}

}  // namespace vorn::db
