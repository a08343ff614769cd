#pragma once

// What the readers of outside files share: the template that says which value of a file
// goes into which column of the result, how its text is converted and when a record is
// skipped or the reading ends; and the result cursor made from it. The conversions and
// conditions are named kinds, never text that is run.

#include "platform/db/value.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
class RowWriter;
}

namespace vorn::shell {
class ReferenceCache;
}

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

// The type of a result column.
struct FieldType {
    enum class Kind { Date, Text, Number, Integer };
    Kind kind = Kind::Text;
    int width = 254;  // of a text, 1 to 254

    static FieldType date() { return {Kind::Date, 0}; }
    static FieldType text(int width) { return {Kind::Text, width}; }
    static FieldType number() { return {Kind::Number, 0}; }  // two decimals
    static FieldType integer() { return {Kind::Integer, 0}; }
};

enum class Conversion {
    None,
    Date,                // dd.mm.yyyy
    DateTwoDigitYear,    // dd.mm.yy, the year 2000 and the two digits
    Number,              // a decimal comma
    NumberPointOrComma,  // a point read as the comma
    Whole,               // the integer part of the number the text begins with
    // A code laid into the stored mask of income codes, of source codes, or "XXX.XXX.XXX";
    // the readers that use them lay the masks themselves.
    IncomeCodeMask,
    SourceCodeMask,
    TransferCodeMask,
};

enum class Condition {
    None,
    Blank,         // empty or white space alone
    BlankOrTotal,  // blank, or beginning with "ВСЕГО" or "ИТОГО" in any letter case
};

// One row of a template: one column of the result.
struct TemplateRow {
    QString key;    // a file's key, a sheet column's number in digits, an XML field's name
    QString field;  // the result's column
    FieldType type;
    QString caption;
    QString width;
    Conversion conversion = Conversion::None;
    Condition skip = Condition::None;
    Condition end = Condition::None;
    QString reserved;
    QString comment;
};

// The text converted by a conversion.
db::Value convert(Conversion conversion, const QString& text);
bool holds(Condition condition, const QString& text);
// The text read as a number with a decimal comma: leading blanks passed over, the number
// ending at the first character that cannot continue it, 0 without one.
double commaNumber(const QString& text);

// Why a number read for a column of the type cannot be kept as it was read; empty when it can.
// The readers take numbers through a double, which keeps every kopeck of an amount below ten
// trillion (10^13) and every digit of an integer below 2^53; past them a number would come
// back as another one (a key as its neighbour, an amount past the integers wrapped round to a
// negative one), so the reading stops there.
QString numberMisfit(const FieldType& type, double number);
// A value as the number that a number column takes of it.
double numberOf(const db::Value& value);
// The amount that a number column keeps of a value read: its decimals rounded once to kopecks,
// half away from zero, as they were written (1,005 is 1.01, not the 1.00 of its double).
Money amountOf(const db::Value& value);

// What a result column of the type holds for a converted value: a date as its date, a text cut
// to its width, a number to two decimals; none gives the type's empty value.
db::Value shapedValue(const FieldType& type, const std::optional<db::Value>& value);
// A value as the row's value at `column`.
void writeValue(db::RowWriter& row, int column, const db::Value& value);

// A reader's template with its lookups. Keys compare exactly; the last row of a key decides.
class OutsideTemplate {
public:
    OutsideTemplate() = default;
    explicit OutsideTemplate(std::vector<TemplateRow> rows) : rows_(std::move(rows)) {}

    const std::vector<TemplateRow>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }

    // The last row of the key; nullptr for none.
    const TemplateRow* row(const QString& key) const;
    // The position (from 0) of the last row of the key; none without one.
    std::optional<std::size_t> position(const QString& key) const;

    QString get_field_name(const QString& key) const;
    // The text converted by the key's row; the text itself without a row or a conversion.
    db::Value get_field_value(const QString& key, const QString& text) const;
    bool get_flag_ignore(const QString& key, const QString& text) const;
    bool get_flag_end(const QString& key, const QString& text) const;

private:
    std::vector<TemplateRow> rows_;
};

// What went wrong while a file was read, as the readers report it.
struct ReadError {
    int number = 0;
    QString message;
};
// The number of the error of a number that its column cannot keep (numberMisfit).
inline constexpr int kNumberError = 2;

// The result cursor of one read: a column per template row in its order, named by its field
// (by its key when it has none) and typed by its type; rows added with the values of the
// columns they fill, the rest blank, texts cut to their width. The cursor is the caller's.
class ResultCursor {
public:
    // Made under a new name from `cache` ("tmpCur_result_" and a running number); extra
    // columns follow the template's.
    static std::optional<ResultCursor> create(db::Database& db, shell::ReferenceCache& cache,
                                              const OutsideTemplate& layout,
                                              const std::vector<TemplateRow>& extra,
                                              ReadError* error);
    // Made under a name of the reader's own (a work table), one there before dropped first.
    static std::optional<ResultCursor> createNamed(db::Database& db, const QString& name,
                                                   const OutsideTemplate& layout,
                                                   ReadError* error);

    const QString& name() const { return name_; }
    // The values by column position (as the template's rows and the extras); empty slots
    // stay blank. Rows are written some hundreds at a time: finish writes the last of them.
    std::optional<ReadError> insert(const std::vector<std::optional<db::Value>>& values);
    std::optional<ReadError> finish();
    const std::vector<FieldType>& types() const { return types_; }
    std::size_t columnCount() const { return types_.size(); }
    // The position of a column by name; none when the cursor has no such column.
    std::optional<std::size_t> column(const QString& name) const;

private:
    ResultCursor(db::Database& db) : db_(&db) {}
    static std::optional<ResultCursor> make(db::Database& db, const QString& name,
                                            const OutsideTemplate& layout,
                                            const std::vector<TemplateRow>& extra,
                                            ReadError* error);
    db::Database* db_;
    QString name_;
    QStringList names_;
    std::vector<FieldType> types_;
    std::shared_ptr<db::RowWriter> writer_;
};

// The rows one read writes into its cursors, written as one unit of the connection rather than
// a commit each statement. For the readers that read nothing of the shared database while
// they write: the unit then holds no lock of it, only the temporary tables' own.
class CursorWrites {
public:
    explicit CursorWrites(db::Database& db);
    ~CursorWrites();
    CursorWrites(const CursorWrites&) = delete;
    CursorWrites& operator=(const CursorWrites&) = delete;

private:
    db::Database& db_;
    bool open_ = false;
};

// The readers' message for an error while reading: "error №: …" under " Error !".
void showReadError(ui::Ui& ui, const ReadError& error);
// The message for a file that cannot be opened or is over the readers' limit.
void showUnreadableFile(ui::Ui& ui, const QString& path, const QString& reason);

// The largest outside text file the readers take: 256 MB, some five million lines.
inline constexpr qint64 kOutsideTextLimit = 256LL * 1024 * 1024;

}  // namespace vorn::treasury
