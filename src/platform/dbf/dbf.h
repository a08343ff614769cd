#pragma once

// Free tables in the dBASE format, with text in code page 1251: the files that the system
// shares with other programs or keeps beside the database. Every call goes to the file, so
// what another program has just written is seen at once; nothing is held between calls.

#include "platform/db/catalog.h"
#include "platform/db/value.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFile;

namespace vorn::dbf {

// One column as the file describes it. The type letter is the file's own: C character,
// N numeric, F float, D date, L logical, I integer, B double (a memo in dBASE IV files),
// O double, Y currency, T or @ datetime, M memo, G and P and W binary memos.
struct Field {
    QString name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
    bool nullable = false;  // the file keeps a null mark for it

    static Field C(const QString& name, int length) { return {name, 'C', length, 0}; }
    static Field N(const QString& name, int length, int decimals = 0) {
        return {name, 'N', length, decimals};
    }
    static Field F(const QString& name, int length, int decimals = 0) {
        return {name, 'F', length, decimals};
    }
    static Field D(const QString& name) { return {name, 'D', 8, 0}; }
    static Field L(const QString& name) { return {name, 'L', 1, 0}; }
    static Field I(const QString& name) { return {name, 'I', 4, 0}; }
    static Field B(const QString& name, int decimals = 2) { return {name, 'B', 8, decimals}; }
    static Field T(const QString& name) { return {name, 'T', 8, 0}; }
};

// The field that carries a column of the database in a free table: its name cut to ten
// characters in lower case, text of its width (254 at most), numbers of 18 digits with the
// column's decimals, dates, datetimes, logicals and integers as they are; a memo as text of 254.
QString fieldName(const QString& column);
Field fieldFor(const db::Column& column);

// What went wrong, always with the file it happened in. The number is the one the error
// handler knows: 1 no such file, 1705 no access, 2091 a damaged file, 0 a value that cannot
// be written.
struct Error {
    QString file;
    QString message;
    int number = 2091;
    QString text() const;  // "Файл <file>: <message>"
};

// A record's values in field order. Text comes back without trailing blanks; numbers as
// integers (no decimals) or reals; dates as db dates (empty date: ''); logicals as 0/1,
// or null when the file holds neither; memos as text (binary memos as bytes).
using Record = std::vector<db::Value>;

struct Limits {
    qint64 maxMemoBytes = 64 * 1024 * 1024;  // one memo larger than this is refused
    // What readAll may hold: the records of a table as values take many times the bytes of
    // the file, so a table past this is refused before its records are read, and a reader of
    // a table of any size goes through forEach instead. The bank list and the other outside
    // books stay far below it.
    qint64 maxHeldBytes = qint64(256) << 20;
};

// The memory that a record of these values takes as it is held: the values themselves and
// the text each one carries.
qint64 heldBytes(const Record& record);

// An open table. Reading checks the header against the file's real size first, so a
// record or memo is never read past the end of its file; the counted records must end the
// file (an end mark may follow), so that no row lies beyond the count for an append to
// write over. Opening, readAll and append look at the file anew.
class Table {
public:
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Opens an existing file; writable opens it for updates and appends as well.
    static std::unique_ptr<Table> open(const QString& path, Error* error, bool writable = false,
                                       const Limits& limits = {});
    // Makes a new file with these fields and the given records, replacing any file of that
    // name only once the new one is complete. Writes C, N, F, D, L, I, B and T fields.
    static bool create(const QString& path, const std::vector<Field>& fields,
                       const std::vector<Record>& records, Error* error);

    QString path() const { return path_; }
    const std::vector<Field>& fields() const { return fields_; }
    int fieldIndex(QStringView name) const;         // case-insensitive; -1 when absent
    quint32 recordCount() const { return count_; }  // deleted records included
    int version() const { return version_; }
    int languageDriver() const { return ldid_; }

    // Reads record `index` (from 0). False with *error on a damaged record or memo.
    bool read(quint32 index, Record& record, bool* deleted, Error* error);
    // Every record not marked deleted, in file order; refused (with *error) when they would
    // take more than Limits::maxHeldBytes.
    std::optional<std::vector<Record>> readAll(Error* error);
    // Hands every record not marked deleted to `each`, in file order, holding one at a time;
    // `each` returns false to stop the reading, which then returns false without an error.
    // The record's position (from 0) comes with it. With `only`, just those fields (by their
    // index) are read, the others left null.
    bool forEach(const std::function<bool(quint32 index, Record& record)>& each, Error* error,
                 const std::vector<int>* only = nullptr);

    // Writes one field of a record in place (a writable table; not memo fields).
    bool update(quint32 index, int field, const db::Value& value, Error* error);
    // Adds a record at the end and counts it in the header.
    bool append(const Record& record, Error* error);
    // Marks a record deleted or undeletes it.
    bool setDeleted(quint32 index, bool deleted, Error* error);

private:
    Table() = default;
    bool readHeader(Error* error);
    bool checkSize(Error* error);
    bool fail(Error* error, const QString& message, int number = 2091) const;
    bool decode(const QByteArray& raw, quint32 index, Record& record, Error* error,
                const std::vector<int>* only = nullptr);
    bool decodeField(const QByteArray& raw, quint32 index, std::size_t field, Record& record,
                     Error* error);
    bool encodeField(const Field& f, const db::Value& v, QByteArray& out, Error* error) const;
    bool touchHeader(Error* error);
    std::optional<db::Value> readMemo(quint32 block, bool binary, quint32 index, const Field& f,
                                      Error* error);
    bool openMemo(Error* error);

    QString path_;
    std::unique_ptr<QFile> file_;
    std::unique_ptr<QFile> memo_;
    bool memoOpened_ = false;
    bool memoIsFpt_ = false;
    quint32 memoBlockSize_ = 512;
    Limits limits_;
    std::vector<Field> fields_;
    std::vector<int> offsets_;
    int nullFlagsField_ = -1;  // offset of the hidden _NullFlags column of Visual FoxPro files
    int nullFlagsLength_ = 0;
    std::vector<int> nullBits_;  // per field: its bit in _NullFlags, or -1
    int version_ = 0;
    int ldid_ = 0;
    quint32 count_ = 0;
    int headerLength_ = 0;
    int recordLength_ = 0;
    qint64 fileSize_ = 0;
};

}  // namespace vorn::dbf
