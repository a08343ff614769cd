/*
 * Converts the text of outside files into typed values and writes them as rows of a result cursor,
 * both steered by a template's rows. Lookups in OutsideTemplate go through position(), while
 * convert() and holds() carry out the kind a row names. ResultCursor::make lays out one column per
 * row, so a position means the same column in the cursor, in types_ and in the values given to
 * insert(). insert() checks numbers with numberMisfit() and gives absent values their type's empty
 * one. finish() has to follow the last insert(), and a CursorWrites, where used, has to outlive
 * it.
 */
#include "treasury/readers/outside_template.h"

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_date.h"
#include "shell/services/reference_cache.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vorn::treasury {

namespace {

// A blank that sets apart the groups of three digits of an amount ("1 500,00"), also the
// no-break ones a sheet's formatted text brings.
bool groupBlank(char16_t c) {
    return c == u' ' || c == u'\u00A0' || c == u'\u202F';
}

// Whether the blank at `at` parts the whole digits before it from a group of exactly three
// after it, so that the amount goes on past the blank instead of ending at it.
bool partsAGroup(const QString& text, qsizetype at) {
    const auto digit = [&](qsizetype k) {
        return k < text.size() && text[k] >= u'0' && text[k] <= u'9';
    };
    return digit(at + 1) && digit(at + 2) && digit(at + 3) && !digit(at + 4);
}

// Whether a date written dd.mm.… holds four digits of a year, and no more, where it begins.
bool fourDigitYear(const QString& text) {
    const auto digit = [&](qsizetype k) {
        return k < text.size() && text[k] >= u'0' && text[k] <= u'9';
    };
    return digit(6) && digit(7) && digit(8) && digit(9) && !digit(10);
}

}  // namespace

// Copies the sign, the digits and the first comma (as a point) into a small buffer until a
// character does not fit, then converts the buffer once. "-1 500,25 руб" gathers "-1500.25": the
// second blank comes after the comma, so reading ends there.
double commaNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    // The digits gathered as Latin-1 text for the one conversion at the end.
    char digits[64];
    int n = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        digits[n++] = char(text[i++].unicode());
    }
    bool point = false;
    bool any = false;
    bool significant = false;  // a digit other than a leading zero gathered
    // At most 63 characters are gathered, which keeps the writes inside the buffer. Decimals past
    // that are dropped; a longer run of whole digits still comes out far beyond both limits of
    // numberMisfit().
    for (; i < text.size() && n < int(sizeof digits) - 1; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Leading zeros say nothing: one is kept, so that they never fill the digits.
            if (c == u'0' && !point && !significant && any) {
                continue;
            }
            digits[n++] = char(c);
            any = true;
            significant = significant || c != u'0' || point;
        } else if (c == u',' && !point) {
            digits[n++] = '.';
            point = true;
        } else if (groupBlank(c) && any && !point && partsAGroup(text, i)) {
            continue;
        } else {
            break;
        }
    }
    // A sign or a comma without a digit is no number and gives 0, as blank text does.
    if (!any) {
        return 0.0;
    }
    // Read in the C notation whatever the process's locale says.
    double value = 0.0;
    // from_chars takes a leading minus but not a plus, so a plus is stepped over.
    std::from_chars(digits[0] == '+' ? digits + 1 : digits, digits + n, value);
    return value;
}

// The number kinds share commaNumber(), so text without a number becomes 0 there, not an error.
// Whether a number suits its column is judged later, in ResultCursor::insert.
db::Value convert(Conversion conversion, const QString& text) {
    switch (conversion) {
        case Conversion::None:
            return db::Value(text);
        case Conversion::Date:
            return db::Value(shell::cls_Date::StrToDate(text, 1));
        case Conversion::DateTwoDigitYear:
            // A text that gives the year in four digits is read by them: its first two were
            // read as the year, 05.03.2021 as the 5th of March 2020.
            return db::Value(shell::cls_Date::StrToDate(text, fourDigitYear(text) ? 1 : 3));
        case Conversion::Number:
            return db::Value(commaNumber(text));
        case Conversion::NumberPointOrComma:
            // Conversion::Number stops at a point and reads "12.50" as 12; here the point becomes
            // a comma first and the result is 12.5. The replacement is made in a copy.
            return db::Value(commaNumber(QString(text).replace(u'.', u',')));
        case Conversion::Whole: {
            // trunc cuts toward zero: "12,9" gives 12 and "-7,9" gives -7. The range is tested
            // before the cast to qint64, which is undefined for a double beyond that type.
            const double whole = std::trunc(commaNumber(QString(text).replace(u'.', u',')));
            // Past the range of an integer the number stays as read, for the column to refuse.
            return numberMisfit(FieldType::integer(), whole).isEmpty() ? db::Value(qint64(whole))
                                                                       : db::Value(whole);
        }
        case Conversion::IncomeCodeMask:
        case Conversion::SourceCodeMask:
        case Conversion::TransferCodeMask:
            return db::Value(text);
    }
    return db::Value(text);
}

bool holds(Condition condition, const QString& text) {
    const bool blank = text.trimmed().isEmpty();
    switch (condition) {
        case Condition::None:
            return false;
        case Condition::Blank:
            return blank;
        case Condition::BlankOrTotal: {
            // Both words have five letters, so the head is compared whole and "Всего за май"
            // holds. It is taken from the untrimmed text: the word has to stand at the very start.
            const QString head = text.left(5).toUpper();
            return blank || head == u"ВСЕГО" || head == u"ИТОГО";
        }
    }
    return false;
}

// Searches from the end, so that of several rows with one key the last is found. The index is
// compared before it is lowered, which ends the loop at 0 without wrapping the unsigned counter,
// also for a template with no rows.
std::optional<std::size_t> OutsideTemplate::position(const QString& key) const {
    for (std::size_t i = rows_.size(); i-- > 0;) {
        if (rows_[i].key == key) {
            return i;
        }
    }
    return std::nullopt;
}

// The pointer leads into rows_, so it holds only while the template lives and is not assigned
// anew.
const TemplateRow* OutsideTemplate::row(const QString& key) const {
    const auto at = position(key);
    return at ? &rows_[*at] : nullptr;
}

// Empty both for an unknown key and for a row without a field. The column of such a row is named
// by its key in ResultCursor::make, so an empty answer does not mean that there is no column.
QString OutsideTemplate::get_field_name(const QString& key) const {
    const TemplateRow* r = row(key);
    return r ? r->field : QString();
}

db::Value OutsideTemplate::get_field_value(const QString& key, const QString& text) const {
    const TemplateRow* r = row(key);
    return r ? convert(r->conversion, text) : db::Value(text);
}

bool OutsideTemplate::get_flag_ignore(const QString& key, const QString& text) const {
    const TemplateRow* r = row(key);
    return r && holds(r->skip, text);
}

// Independent of get_flag_ignore(): one text may meet both the skip and the end condition of its
// row, and then the order in which the caller asks decides. A key without a row meets neither.
bool OutsideTemplate::get_flag_end(const QString& key, const QString& text) const {
    const TemplateRow* r = row(key);
    return r && holds(r->end, text);
}

std::optional<ResultCursor> ResultCursor::createNamed(db::Database& db, const QString& name,
                                                      const OutsideTemplate& layout,
                                                      ReadError* error) {
    if (db.cursorExists(name)) {
        db.dropCursor(name);
    }
    return make(db, name, layout, {}, error);
}

std::optional<ResultCursor> ResultCursor::create(db::Database& db, shell::ReferenceCache& cache,
                                                 const OutsideTemplate& layout,
                                                 const std::vector<TemplateRow>& extra,
                                                 ReadError* error) {
    return make(db, cache.GetNameCursor(QStringLiteral("tmpCur_result_")), layout, extra, error);
}

// Does the work of both factories: the template's rows come first, then the extra ones, and each
// gives one column. The writer is not made here but at the first insert().
std::optional<ResultCursor> ResultCursor::make(db::Database& db, const QString& cursorName,
                                               const OutsideTemplate& layout,
                                               const std::vector<TemplateRow>& extra,
                                               ReadError* error) {
    using namespace db::col;
    ResultCursor cursor(db);
    cursor.name_ = cursorName;
    db::TableDef def;
    def.name = cursor.name_;
    std::vector<const TemplateRow*> rows;
    for (const TemplateRow& r : layout.rows()) {
        rows.push_back(&r);
    }
    for (const TemplateRow& r : extra) {
        rows.push_back(&r);
    }
    for (const TemplateRow* r : rows) {
        // A name given twice makes no cursor: the error says so.
        const QString name = r->field.isEmpty() ? r->key : r->field;
        // names_ and types_ grow here and def.columns in the switch below, one entry each per row.
        // A new kind of field needs its case there, or the columns after it would shift against
        // types_.
        cursor.names_ << name;
        cursor.types_.push_back(r->type);
        switch (r->type.kind) {
            case FieldType::Kind::Date:
                def.columns.push_back(D(name));
                break;
            case FieldType::Kind::Text:
                // A width of 0 becomes 1 and one of 400 becomes 254. insert() and shapedValue()
                // clamp in the same way, so the text they cut matches the column.
                def.columns.push_back(C(name, std::clamp(r->type.width, 1, 254)));
                break;
            case FieldType::Kind::Number:
                def.columns.push_back(B(name, 2));
                break;
            case FieldType::Kind::Integer:
                def.columns.push_back(I(name));
                break;
        }
    }
    if (!db.createCursor(cursor.name_, def)) {
        if (error) {
            *error = {db.lastError().number, db.lastError().message};
        }
        return std::nullopt;
    }
    return cursor;
}

// Letter case is ignored here, unlike in the template's keys.
std::optional<std::size_t> ResultCursor::column(const QString& name) const {
    for (qsizetype i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
            return std::size_t(i);
        }
    }
    return std::nullopt;
}

// The comparisons are strict: 2^53 + 1 read through a double comes back as 2^53, so 2^53 itself is
// already refused. Just under 10^13 neighbouring doubles lie about 0.002 apart, still finer than a
// kopeck. A NaN fails either comparison and is refused too; dates and texts pass.
QString numberMisfit(const FieldType& type, double x) {
    constexpr double kPastExactIntegers = 9007199254740992.0;  // 2^53
    constexpr double kPastExactAmounts = 1e13;
    const bool fits =
        type.kind == FieldType::Kind::Integer
            ? std::fabs(x) < kPastExactIntegers
            : type.kind != FieldType::Kind::Number || std::fabs(x) < kPastExactAmounts;
    if (fits) {
        return {};
    }
    return QStringLiteral("число %1 вне допустимых пределов").arg(QString::number(x, 'g', 17));
}

// An integer past 2^53 may be rounded on its way to a double, but never to below the limit, so
// numberMisfit() still refuses it.
double numberOf(const db::Value& value) {
    return value.isInteger() ? double(value.integer()) : value.real();
}

Money amountOf(const db::Value& value) {
    return value.isInteger() ? Money::fromWhole(value.integer()) : Money::fromDouble(value.real());
}

// insert() writes numbers, integers and plain texts by shorter ways of its own, so a change to the
// cutting, the rounding or the empty values has to be made in both. The range of a number is not
// checked here.
db::Value shapedValue(const FieldType& type, const std::optional<db::Value>& v) {
    switch (type.kind) {
        case FieldType::Kind::Date:
            return v ? db::Value(v->date()) : db::Value(QDate());
        case FieldType::Kind::Text:
            // A text longer than its column is cut to its width, as the column holds it.
            return v ? db::Value(v->text().left(std::clamp(type.width, 1, 254)))
                     : db::Value(QString());
        case FieldType::Kind::Number:
            return v ? db::Value(amountOf(*v)) : db::Value(Money());
        case FieldType::Kind::Integer:
            return v ? db::Value(v->integer()) : db::Value(0);
    }
    return {};
}

// The setter is picked by the kind the value is stored as, not by the column's type, so the value
// has to be shaped for its column beforehand. What is none of the four kinds is written as NULL.
void writeValue(db::RowWriter& row, int column, const db::Value& value) {
    const auto& s = value.storage();
    if (auto* n = std::get_if<std::int64_t>(&s)) {
        row.setInteger(column, *n);
    } else if (auto* d = std::get_if<double>(&s)) {
        row.setReal(column, *d);
    } else if (auto* t = std::get_if<QString>(&s)) {
        row.setText(column, QStringView(*t));
    } else if (auto* b = std::get_if<QByteArray>(&s)) {
        row.setText(column, std::string_view(b->constData(), std::size_t(b->size())));
    } else {
        row.setNull(column);
    }
}

// Without an insert() there is no writer and nothing to do. An error met in writing the last rows
// comes out only here, so the result has to be looked at.
std::optional<ReadError> ResultCursor::finish() {
    if (writer_ && !writer_->finish()) {
        return ReadError{db_->lastError().number, db_->lastError().message};
    }
    return std::nullopt;
}

// Sets the columns from left to right and then passes the row on with next(). The first number
// that does not fit ends the call before next(), with the column's name in the message.
std::optional<ReadError> ResultCursor::insert(const std::vector<std::optional<db::Value>>& values) {
    if (!writer_) {
        writer_ = std::make_shared<db::RowWriter>(*db_, name_, int(types_.size()));
    }
    db::RowWriter& row = *writer_;
    for (std::size_t i = 0; i < types_.size(); ++i) {
        const FieldType& t = types_[i];
        // A list shorter than the cursor leaves its last columns empty: three values for five
        // columns give the fourth and fifth none. Values past the last column are ignored.
        const std::optional<db::Value>& v = i < values.size() ? values[i] : std::nullopt;
        const int c = int(i);
        if (v && (t.kind == FieldType::Kind::Number || t.kind == FieldType::Kind::Integer)) {
            if (const QString why = numberMisfit(t, numberOf(*v)); !why.isEmpty()) {
                return ReadError{kNumberError,
                                 QStringLiteral("поле %1: %2").arg(names_[qsizetype(i)], why)};
            }
        }
        switch (t.kind) {
            case FieldType::Kind::Text:
                // A text longer than its column is cut to its width, as the column holds it.
                if (v && v->isText()) {
                    row.setText(c, QStringView(std::get<QString>(v->storage()))
                                       .left(std::clamp(t.width, 1, 254)));
                } else {
                    writeValue(row, c, shapedValue(t, v));
                }
                break;
            case FieldType::Kind::Number:
                row.setReal(c, (v ? amountOf(*v) : Money()).toStored());
                break;
            case FieldType::Kind::Integer:
                row.setInteger(c, v ? v->integer() : 0);
                break;
            case FieldType::Kind::Date:
                writeValue(row, c, shapedValue(t, v));
                break;
        }
    }
    if (!row.next()) {
        return ReadError{db_->lastError().number, db_->lastError().message};
    }
    return std::nullopt;
}

// open_ remembers whether the savepoint was set, so that the destructor releases only one that
// exists.
CursorWrites::CursorWrites(db::Database& db) : db_(db) {
    open_ = db_.exec(u"SAVEPOINT outside_file_rows");
}

// Releases and does not roll back, so rows written before an error stay in the cursor. An object
// that ends before finish() of its cursors leaves their last rows outside the unit.
CursorWrites::~CursorWrites() {
    if (open_) {
        db_.exec(u"RELEASE outside_file_rows");
    }
}

void showReadError(ui::Ui& ui, const ReadError& error) {
    ui.messageBox(QStringLiteral("error №: ") + QString::number(error.number) +
                      QStringLiteral(" message: ") + error.message + QStringLiteral(" !!!"),
                  ui::kOk | ui::kIconStop, QStringLiteral(" Error !"));
}

void showUnreadableFile(ui::Ui& ui, const QString& path, const QString& reason) {
    // The two-argument arg fills both places in one pass, so a "%2" within the path is not taken
    // for a place to fill.
    ui.messageBox(QStringLiteral("Не удалось прочитать файл \"%1\": %2").arg(path, reason),
                  ui::kOk | ui::kIconExclamation, QStringLiteral(" Информация"));
}

}  // namespace vorn::treasury
