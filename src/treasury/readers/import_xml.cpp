/*
 * Turns XML exports into one flat result cursor by way of temporary work tables. For read_file a
 * set_struct_ method must first lay down the head and line templates, the paths of their records
 * and the two key columns; each record then passes through one ColumnWriter per column into a head
 * or a line table, and the two are joined on the keys. read_file_iis_zakupki needs no such call,
 * as it has its columns built in and picks one request and its lines out by element name. The work
 * tables have fixed names and are dropped before and after each read, so reads on one database
 * have to follow one another.
 */
#include "treasury/readers/import_xml.h"

#include "platform/db/database.h"
#include "platform/xml/xml_reader.h"
#include "shell/services/cls_date.h"
#include "shell/services/code_helpers.h"
#include "shell/services/reference_cache.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorn::treasury {

namespace {

// Error numbers of the reader's own failures, beside the engine's.
constexpr int kFileError = 1;
constexpr int kFieldError = 2;
constexpr int kTemplateError = 3;

// A template row of the workplace exports: the field's name in the file, its column, type
// and conversion.
TemplateRow field(const char* key, const char* column, FieldType type,
                  Conversion conversion = Conversion::None) {
    TemplateRow r;
    r.key = QString::fromLatin1(key);
    r.field = QString::fromLatin1(column);
    r.type = type;
    r.conversion = conversion;
    return r;
}

FieldType c(int width) {
    return FieldType::text(width);
}
const FieldType kDate = FieldType::date();
const FieldType kSum = FieldType::number();
const FieldType kInt = FieldType::integer();

// The number of bytes of the first `width` characters of a text, when every one of them is a
// character of the basic plane written as UTF-8 should write it, so that the bytes are what the
// text cut to that width would be written as; none otherwise (the text is then read whole).
std::optional<std::size_t> widthPrefix(const char* s, int width) {
    // Counts characters, not bytes: width 3 of "Счёт" gives 6, as each of these letters takes two
    // bytes. A text shorter than the width gives its whole length, and an empty one gives 0, which
    // is a result and not the refusal that nullopt stands for.
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    if (p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        return std::nullopt;  // a byte-order mark leads
    }
    std::size_t at = 0;
    for (int n = 0; n < width && p[at]; ++n) {
        const unsigned char c = p[at];
        if (c < 0x80) {
            ++at;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if ((p[at + 1] & 0xC0) != 0x80) {
                return std::nullopt;
            }
            at += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // At worst this is the closing zero, which fails the continuation test before the byte
            // after it is looked at, so a sequence cut short is not read past its end.
            const unsigned char c1 = p[at + 1];
            if ((c1 & 0xC0) != 0x80 || (p[at + 2] & 0xC0) != 0x80 || (c == 0xE0 && c1 < 0xA0) ||
                (c == 0xED && c1 >= 0xA0) || (c == 0xEF && c1 == 0xBF && p[at + 2] >= 0xBE)) {
                return std::nullopt;  // overlong, a surrogate, or not a character
            }
            at += 3;
        } else {
            // A character beyond the basic plane takes two 16-bit units in a QString, so counting
            // it as one would cut at another place than the text conversion does.
            return std::nullopt;  // beyond the basic plane, or not UTF-8
        }
    }
    return at;
}

// The length in bytes of a blank that sets apart the groups of digits of an amount, a plain
// one or a no-break one in UTF-8; 0 for any other character.
std::size_t groupBlankAt(const unsigned char* p) {
    if (p[0] == ' ') {
        return 1;
    }
    if (p[0] == 0xC2 && p[1] == 0xA0) {
        return 2;
    }
    return p[0] == 0xE2 && p[1] == 0x80 && p[2] == 0xAF ? 3 : 0;
}

// Whether exactly three digits follow, a group of an amount's whole digits.
bool partsAGroup(const unsigned char* p) {
    // "1 234" is one number, but in "1 2345" and "12 34" the blank ends it, leaving 1 and 12. Each
    // byte is looked at only when those before it are digits, so the closing zero stops the test.
    const auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    return digit(p[0]) && digit(p[1]) && digit(p[2]) && !digit(p[3]);
}

// The number a text begins with, read as commaNumber reads it (a point taken as the comma
// when `point` says so); none when the text opens with a character outside ASCII, which
// commaNumber then reads itself.
std::optional<double> leadingNumber(const char* s, bool point) {
    // Gathers a plain decimal in `digits` and converts that: "1 234,56 руб" becomes "1234.56", and
    // "007" becomes "07". Reading stops at the first character that cannot go on the number, a
    // second decimal mark among them, so "1.234,5" gives 1.234 with `point` and 1 without it.
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    std::size_t i = 0;
    while (p[i] == ' ' || (p[i] >= '\t' && p[i] <= '\r')) {
        ++i;
    }
    if (p[i] >= 0x80) {
        return std::nullopt;
    }
    char digits[64];
    int n = 0;
    if (p[i] == '-' || p[i] == '+') {
        digits[n++] = char(p[i++]);
    }
    bool decimal = false;
    bool any = false;
    bool significant = false;  // a digit other than a leading zero gathered
    for (; p[i] && n < int(sizeof digits) - 1; ++i) {
        const unsigned char c = p[i];
        if (c >= '0' && c <= '9') {
            // Leading zeros say nothing: one is kept, so that they never fill the digits.
            if (c == '0' && !decimal && !significant && any) {
                continue;
            }
            digits[n++] = char(c);
            any = true;
            significant = significant || c != '0' || decimal;
        } else if ((c == ',' || (point && c == '.')) && !decimal) {
            digits[n++] = '.';
            decimal = true;
        } else if (const std::size_t blank = groupBlankAt(p + i);
                   blank && any && !decimal && partsAGroup(p + i + blank)) {
            // The loop's own step passes the last byte of the blank.
            i += blank - 1;  // the blank between two groups of digits, passed over
        } else {
            break;
        }
    }
    // An empty text, a word or a lone sign counts as zero, not as a refusal.
    if (!any) {
        return 0.0;
    }
    double value = 0.0;
    // std::from_chars takes no leading plus, hence the step over it. It reads the point as the
    // decimal mark whatever the locale, which is why the comma was turned into one above.
    std::from_chars(digits[0] == '+' ? digits + 1 : digits, digits + n, value);
    return value;
}

// With `is_transparent` here and std::equal_to<> in the map, a lookup by string_view builds no
// std::string; only a text met for the first time is copied.
struct BytesHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// The way a field's text becomes the value of its column in the work table, written straight
// from the file's bytes where that gives the same value, and through the conversion otherwise.
class ColumnWriter {
public:
    using Convert = std::function<db::Value(const QString&)>;
    // The way depends on both the column's type and the conversion, and a pair not named here
    // stays Remembered. In the first template's lines Summa goes by Number, RecordIndex by Whole,
    // SourceKVR by Text and DestKD, which has a mask, by Remembered.
    ColumnWriter(Convert convert, const TemplateRow& row, const FieldType& type)
        : convert_(std::move(convert)), type_(type) {
        using K = FieldType::Kind;
        const Conversion c = row.conversion;
        if (type.kind == K::Text && c == Conversion::None) {
            way_ = Way::Text;
        } else if (type.kind == K::Number &&
                   (c == Conversion::Number || c == Conversion::NumberPointOrComma)) {
            way_ = Way::Number;
            point_ = c == Conversion::NumberPointOrComma;
        } else if (type.kind == K::Integer && c == Conversion::Whole) {
            way_ = Way::Whole;
        }
        // Otherwise (a date, a code laid into its mask) each text is converted once per read.
    }

    // What a field's text comes to before the rows are written: the text itself, or for a
    // conversion that may read the database (a code's mask) its remembered value.
    const void* take(const char* text) {
        // The pointer returned is either the file's own bytes or a Remembered entry, and write
        // tells them apart by `way_` alone, so it must go back to the same writer. The document
        // has to live until the rows are written. Null stands for a field the record lacks.
        if (!text || way_ != Way::Remembered) {
            return text;
        }
        auto it = remembered_.find(std::string_view(text));
        if (it == remembered_.end()) {
            Remembered r;
            r.value = shaped(text);
            if (r.value.isText()) {
                // The bytes are kept beside the value so that write can lend a view of them
                // without converting again for each row.
                const QByteArray utf8 = r.value.text().toUtf8();
                r.utf8.assign(utf8.constData(), std::size_t(utf8.size()));
            }
            it = remembered_.emplace(std::string(text), std::move(r)).first;
        }
        // The map keeps each of its values in place while it grows.
        return &it->second;
    }

    // Why the value cannot be written (a number its column cannot keep); empty when written.
    QString write(db::RowWriter& out, int column, const void* taken) {
        using K = FieldType::Kind;
        // A missing field is not written as NULL: dates and texts become empty, numbers zero. A
        // record without its key field therefore gets key 0.
        if (!taken) {
            // The empty value of the type, as the result cursor gives it.
            switch (type_.kind) {
                case K::Date:
                case K::Text:
                    out.setBorrowedText(column, {});
                    break;
                case K::Number:
                    out.setReal(column, Money().toStored());
                    break;
                case K::Integer:
                    out.setInteger(column, 0);
                    break;
            }
            return {};
        }
        if (way_ == Way::Remembered) {
            const auto* r = static_cast<const Remembered*>(taken);
            if (r->value.isText()) {
                out.setBorrowedText(column, r->utf8);
            } else {
                writeValue(out, column, r->value);
            }
            return {};
        }
        const char* text = static_cast<const char*>(taken);
        switch (way_) {
            case Way::Text:
                // The width is held to 1 to 254 before the cut. When the bytes cannot be cut as
                // they are, the text leaves the switch and takes the conversion below.
                if (const auto n = widthPrefix(text, std::clamp(type_.width, 1, 254))) {
                    out.setBorrowedText(column, std::string_view(text, *n));
                    return {};
                }
                break;
            case Way::Number:
                if (const auto v = leadingNumber(text, point_)) {
                    if (QString why = numberMisfit(type_, *v); !why.isEmpty()) {
                        return why;
                    }
                    out.setReal(column, Money::fromDouble(*v).toStored());
                    return {};
                }
                break;
            case Way::Whole:
                // Both decimal marks are known here, so "12,7" and "12.7" give 12 and the fraction
                // is dropped toward zero. The fit is checked on the truncated number before the
                // cast, because casting a double beyond the range of qint64 is undefined.
                if (const auto v = leadingNumber(text, true)) {
                    if (QString why = numberMisfit(type_, std::trunc(*v)); !why.isEmpty()) {
                        return why;
                    }
                    out.setInteger(column, qint64(*v));
                    return {};
                }
                break;
            case Way::Remembered:
                break;
        }
        // Reached by a text that the direct ways declined, for example an amount that opens with a
        // no-break blank. The value passes the same fit check, so the path taken does not decide
        // whether a number is refused.
        const db::Value value = convert_(QString::fromUtf8(text));
        if (type_.kind == K::Number || type_.kind == K::Integer) {
            if (QString why = numberMisfit(type_, numberOf(value)); !why.isEmpty()) {
                return why;
            }
        }
        writeValue(out, column, shapedValue(type_, value));
        return {};
    }

private:
    enum class Way { Text, Number, Whole, Remembered };
    // `utf8` is filled only when the value is a text; otherwise write goes by `value`.
    struct Remembered {
        db::Value value;
        std::string utf8;  // of a text
    };
    db::Value shaped(const char* text) const {
        return shapedValue(type_, convert_(QString::fromUtf8(text)));
    }

    Convert convert_;
    FieldType type_;
    Way way_ = Way::Remembered;
    bool point_ = false;
    // Keyed by the field's text as it stands in the file. An unordered_map does not move its
    // elements when it rehashes, which the pointers handed out by take rely on.
    std::unordered_map<std::string, Remembered, BytesHash, std::equal_to<>> remembered_;
};

constexpr const char* kHeadPath = "/KristaExchange/DocumentsList/Caption/R";
constexpr const char* kBodyPath = "/KristaExchange/DocumentsList/Detail00/R";

}  // namespace

// The first name of each row is the field in the file, the second the column it fills. Summa
// occurs at both levels and goes to d_sum here and to sumop in the lines: the result sets all head
// and line columns side by side, so their names must differ.
void cls_import_xml::set_struct_urm_krista() {
    using C = Conversion;
    arr_head = OutsideTemplate({
        field("ID", "id", kInt, C::Whole),
        field("DocumentNumber", "numdok", c(10)),
        field("DocumentDate", "datecreate", kDate, C::Date),
        field("PayDate", "PayDate", kDate, C::Date),
        field("AcceptDate", "datdok", kDate, C::Date),
        field("Summa", "d_sum", kSum, C::NumberPointOrComma),
        field("Note", "naznplat", c(254)),
        field("DestFacialAccCls", "ls_krista2", c(20)),
        field("DestAccountName", "ls_krista", c(20)),
        field("DestOrgName", "im_pol", c(254)),
        field("ClsType", "vidb", c(1)),
        field("SourceAccountName", "SourceAccountName", c(200)),
        field("SourceBankDepNumber", "SourceBankDepNumber", c(200)),
        field("SourceServiceAccountName", "SourceServiceAccountName", c(200)),
        field("SourceOrgINN", "SourceOrgINN", c(200)),
        field("SourceOrgName", "SourceOrgName", c(200)),
        field("SourceFacialAccCls", "SourceFacialAccCls", c(20)),
    });
    // RecordIndex is the line's link to its header's ID. Both are read as whole numbers, so "07"
    // in a line still meets "7" in the header.
    arr_body = OutsideTemplate({
        field("RecordIndex", "id_head", kInt, C::Whole),
        field("Summa", "sumop", kSum, C::NumberPointOrComma),
        field("DestIFS", "DestIFS", c(30), C::SourceCodeMask),
        field("DestKD", "DestKD", c(30), C::IncomeCodeMask),
        field("SourceKVR", "vrash", c(3)),
        field("SourceKESR", "stat", c(3)),
        field("SourceKCSR", "cstat", c(10)),
        field("SourceKFSR", "razdel", c(4)),
        field("SourceKVSR", "statadm", c(3)),
        field("SourceIFS", "SourceIFS", c(30), C::SourceCodeMask),
        field("SourceKD", "SourceKD", c(30), C::IncomeCodeMask),
        field("SourceMeansTypeCls", "SourceMeansTypeCls", c(20)),
        field("DestMeansTypeCls", "DestMeansTypeCls", c(20)),
        field("SourceSubsidyCls", "SourceSubsidyCls", c(20)),
        field("SourceTransfertCls", "SourceTransfertCls", c(20), C::TransferCodeMask),
        field("DestSubsidyCls", "DestSubsidyCls", c(20)),
        field("DestSubKesr", "DestSubKesr", c(20)),
        field("SourceSubKesr", "SourceSubKesr", c(20)),
        field("SourceTargetCls", "SourceTargetCls", c(30)),
    });
    save_xpath_head = QString::fromLatin1(kHeadPath);
    save_xpath_body = QString::fromLatin1(kBodyPath);
    // These are column names, not names from the file: read_file puts them into the index and the
    // join, so each must be among the columns of its template. An empty field_id_body would make
    // read_file take the headers alone.
    field_id_head = QStringLiteral("id");
    field_id_body = QStringLiteral("id_head");
}

// The line template is put together in parts: the link to the header, four quarters, ten codes,
// twelve months and four years, 31 columns in all. Quarter1 fills sum1 and SummaYear1 fills year1,
// while the months keep the file's names.
void cls_import_xml::set_struct_urm_krista_plan() {
    using C = Conversion;
    arr_head = OutsideTemplate({
        field("ID", "id", kInt, C::Whole),
        field("DocNumber", "numdok", c(10)),
        field("DocDate", "datecreate", kDate, C::Date),
        field("InputDate", "InputDate", kDate, C::Date),
        field("AcceptDate", "datdok", kDate, C::Date),
        field("NoteBase", "naznplat", c(254)),
        field("ClsType", "vidb", c(1)),
        field("NoteQuestion", "naznplat2", c(254)),
        field("Ba_LBO", "lbo", c(10)),
    });
    std::vector<TemplateRow> body = {field("RecordIndex", "id_head", kInt, C::Whole)};
    for (int q = 1; q <= 4; ++q) {
        TemplateRow r = field("", "", kSum, C::NumberPointOrComma);
        r.key = QStringLiteral("Quarter%1").arg(q);
        r.field = QStringLiteral("sum%1").arg(q);
        body.push_back(r);
    }
    for (TemplateRow r : {field("KFSR", "razdel", c(30)), field("KVSR", "statadm", c(3)),
                          field("KCSR", "cstat", c(10)), field("KVR", "vrash", c(3)),
                          field("KESR", "stat", c(3)), field("FacialAcc", "FacialAcc", c(20)),
                          field("MeansType", "MeansType", c(20)),
                          field("SubsidyCls", "SubsidyCls", c(20)),
                          field("TargetCls", "TargetCls", c(30)),
                          field("KD", "KD", c(30), C::IncomeCodeMask)}) {
        body.push_back(r);
    }
    for (int m = 1; m <= 12; ++m) {
        TemplateRow r = field("", "", kSum, C::NumberPointOrComma);
        r.key = r.field = QStringLiteral("Month%1").arg(m);
        body.push_back(r);
    }
    for (int y = 1; y <= 4; ++y) {
        TemplateRow r = field("", "", kSum, C::NumberPointOrComma);
        r.key = QStringLiteral("SummaYear%1").arg(y);
        r.field = QStringLiteral("year%1").arg(y);
        body.push_back(r);
    }
    arr_body = OutsideTemplate(std::move(body));
    save_xpath_head = QString::fromLatin1(kHeadPath);
    save_xpath_body = QString::fromLatin1(kBodyPath);
    field_id_head = QStringLiteral("id");
    field_id_body = QStringLiteral("id_head");
}

// The same file name can lead elsewhere than in the plan template: InputDate fills datecreate
// here, where the plan takes DocDate for it and keeps InputDate in a column of its own. vidb is
// also wider, 10 characters against 1 in the other two.
void cls_import_xml::set_struct_urm_krista_utochnenie() {
    using C = Conversion;
    arr_head = OutsideTemplate({
        field("ID", "id", kInt, C::Whole),
        field("DocNumber", "numdok", c(10)),
        field("InputDate", "datecreate", kDate, C::Date),
        field("OriginalDate", "OriginalDate", kDate, C::Date),
        field("AcceptDate", "datdok", kDate, C::Date),
        field("Summa", "d_sum", kSum, C::NumberPointOrComma),
        field("OriginalNote", "naznplat", c(254)),
        field("FacialAcc_Cls", "ls_krista2", c(20)),
        field("OriginalPayerAcc", "ls_krista", c(20)),
        field("OriginalAcceptorOrgName", "im_pol", c(254)),
        field("BudgetRef", "vidb", c(10)),
        field("OriginalNumber", "OriginalNumber", c(200)),
        field("OriginalPayerOrgInn", "OriginalPayerOrgInn", c(50)),
        field("OriginalPayerOrgName", "OriginalPayerOrgName", c(254)),
        field("OriginalAcceptorAcc", "OriginalAcceptorAcc", c(50)),
        field("OriginalAcceptorOrgInn", "OriginalAcceptorOrgInn", c(50)),
        field("DocType", "DocType", c(20)),
    });
    arr_body = OutsideTemplate({
        field("RecordIndex", "id_head", kInt, C::Whole),
        field("Summa", "sumop", kSum, C::NumberPointOrComma),
        field("IFS", "IFS", c(30), C::SourceCodeMask),
        field("KD", "KD", c(30), C::IncomeCodeMask),
        field("KVR", "vrash", c(3)),
        field("KESR", "stat", c(3)),
        field("KCSR", "cstat", c(10)),
        field("KFSR", "razdel", c(4)),
        field("KVSR", "statadm", c(3)),
        field("MeansType", "MeansType", c(20)),
        field("SubsidyCls", "SubsidyCls", c(20)),
        field("TransfertCls", "TransfertCls", c(20), C::TransferCodeMask),
        field("SubKesr", "SubKesr", c(20)),
        field("Note", "Note", c(254)),
        field("OperationType", "OperationType", c(10)),
        field("TargetCls", "TargetCls", c(30)),
    });
    save_xpath_head = QString::fromLatin1(kHeadPath);
    save_xpath_body = QString::fromLatin1(kBodyPath);
    field_id_head = QStringLiteral("id");
    field_id_body = QStringLiteral("id_head");
}

// 1 is the head, 2 the lines. Another number gives null, which the two getters treat like a key
// they do not know.
const OutsideTemplate* cls_import_xml::templateOf(int which) const {
    return which == 1 ? &arr_head : which == 2 ? &arr_body : nullptr;
}

// A known row without a column name answers with its key; an unknown key or template number gives
// the null text.
QString cls_import_xml::get_field_name(int which, const QString& key) const {
    const OutsideTemplate* t = templateOf(which);
    const TemplateRow* r = t ? t->row(key) : nullptr;
    return r ? (r->field.isEmpty() ? r->key : r->field) : QString();
}

// Only the three mask conversions are remembered, each in a table of its own, since one text comes
// out differently under different masks. A ColumnWriter remembers per column as well; this table
// spares the work when two columns share a mask, as DestKD and SourceKD do.
db::Value cls_import_xml::valueOf(const TemplateRow& row, const QString& text) {
    if (row.conversion != Conversion::IncomeCodeMask &&
        row.conversion != Conversion::SourceCodeMask &&
        row.conversion != Conversion::TransferCodeMask) {
        return convert(row.conversion, text);
    }
    // A file repeats its codes line after line, and a stored mask is read from the database:
    // each code is laid into its mask once.
    auto& known = masked_[int(row.conversion)];
    const auto it = known.constFind(text);
    if (it != known.constEnd()) {
        return db::Value(it.value());
    }
    const QString code =
        row.conversion == Conversion::IncomeCodeMask   ? codes_.ModifyKodOnMask(text, 3)
        : row.conversion == Conversion::SourceCodeMask ? codes_.ModifyKodOnMask(text, 5)
                                                       : codes_.ModifyKodOnMask(
                                                             text, std::nullopt,
                                                             QStringLiteral("XXX.XXX.XXX"));
    known.insert(text, code);
    return db::Value(code);
}

// An unknown key hands the text back unconverted. Masked codes come from the table shared with
// read_file, which is emptied only when a read starts.
db::Value cls_import_xml::get_field_value(int which, const QString& key, const QString& text) {
    const OutsideTemplate* t = templateOf(which);
    const TemplateRow* r = t ? t->row(key) : nullptr;
    return r ? valueOf(*r, text) : db::Value(text);
}

// A name that is not there is passed over, so this serves both before a read, when the names must
// be free for createNamed, and after one that failed before it made its second table.
void cls_import_xml::dropWorkTables(std::initializer_list<const char*> names) {
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        if (db_.cursorExists(name)) {
            db_.dropCursor(name);
        }
    }
}

// Builds the head table and, if a line key is set, the line table, fills both from the document
// and joins them into a newly named cursor. The empty text is returned after a message for any
// failure, including a file that does not load.
QString cls_import_xml::read_file(const QString& path) {
    masked_.clear();  // a mask stored meanwhile counts from the next read on
    dropWorkTables({"tmp_cur_head", "tmp_cur_body"});
    std::optional<ReadError> failure;
    QString result;
    // Inside the lambda each failure can simply return. By the time it ends the document, the
    // cursors and the row writers are gone, and only then are the work tables dropped and the
    // message shown.
    [&] {
        if (arr_head.empty()) {
            failure = ReadError{kTemplateError, QStringLiteral("Не выбран шаблон импорта")};
            return;
        }
        const bool lines = !field_id_body.isEmpty();
        ReadError error;
        auto head = ResultCursor::createNamed(db_, QStringLiteral("tmp_cur_head"), arr_head, &error);
        std::optional<ResultCursor> body;
        if (head && lines) {
            body = ResultCursor::createNamed(db_, QStringLiteral("tmp_cur_body"), arr_body, &error);
        }
        if (!head || (lines && !body)) {
            failure = error;
            return;
        }
        QString reason;
        const auto doc = xml::Document::load(path, &reason);
        if (!doc) {
            failure = ReadError{kFileError, reason};
            return;
        }
        // One buffer serves the head and then the lines, keeping its memory. The head's pointers
        // mean nothing once its writers are gone, so `records` empties it before use.
        struct {
            std::vector<const void*> cells;
        } work;
        // Works in two passes. The first walks the document and lets each column take its text,
        // which may read the database for a mask; the second writes the rows and must not read it.
        // False means `failure` is set.
        auto records = [&](const QString& at, const OutsideTemplate& layout,
                           ResultCursor& cursor) -> bool {
            // The row of each field by its name as the file's bytes, the last of a name
            // winning, found once per read.
            std::vector<QByteArray> keys;
            for (const TemplateRow& r : layout.rows()) {
                keys.push_back(r.key.toUtf8());
            }
            // The views point into `keys`, which is therefore filled before this and must not
            // change while the map is in use.
            std::unordered_map<std::string_view, std::size_t> rowOf;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                rowOf[std::string_view(keys[i].constData(), std::size_t(keys[i].size()))] = i;
            }
            // Each writer holds a reference to its template row, so the layout has to stay
            // unchanged during the read. No text is taken until all writers are in place, so
            // growth of this vector moves none that has handed out a pointer.
            std::vector<ColumnWriter> columns;
            for (std::size_t i = 0; i < layout.rows().size(); ++i) {
                const TemplateRow& r = layout.rows()[i];
                columns.emplace_back([this, &r](const QString& text) { return valueOf(r, text); },
                                     r, cursor.types()[i]);
            }
            // Without a path the direct children of the root are the records.
            const std::vector<xml::Element> found =
                at.isEmpty() ? doc->root().children() : doc->select(at);
            // The fields of each record the template knows, as taken by their columns.
            std::vector<const void*>& cells = work.cells;
            cells.clear();
            cells.reserve(found.size() * columns.size());
            std::vector<const char*> texts(columns.size());
            std::size_t count = 0;
            for (const xml::Element& record : found) {
                // Null marks a field not met in this record. Clearing the texts keeps the previous
                // record's values out, and a name that occurs twice leaves its last text.
                std::fill(texts.begin(), texts.end(), nullptr);
                bool known = false;
                bool unnamed = false;
                record.forEachChildField([&](const char* name, const char* text) {
                    // The callback has no way to stop the walk, so after a field without a name it
                    // ignores the rest. The whole read then fails before a row of this table is
                    // written.
                    if (unnamed) {
                        return;
                    }
                    if (!name) {
                        unnamed = true;
                        return;
                    }
                    const auto it = rowOf.find(std::string_view(name));
                    if (it == rowOf.end()) {
                        return;
                    }
                    texts[it->second] = text;
                    known = true;
                });
                if (unnamed) {
                    failure = ReadError{kFieldError,
                                        QStringLiteral("У поля записи <%1> нет атрибута с именем "
                                                       "поля")
                                            .arg(record.name())};
                    return false;
                }
                // A record the template knows nothing of gives no row.
                if (!known) {
                    continue;
                }
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    cells.push_back(columns[c].take(texts[c]));
                }
                ++count;
            }
            // The rows written as one unit, which reads nothing of the database.
            const CursorWrites unit(db_);
            db::RowWriter row(db_, cursor.name(), int(columns.size()));
            for (std::size_t r = 0; r < count; ++r) {
                // The cells lie row after row in one array. With the 17 columns of the first head
                // template, the third record begins at cell 34.
                const void* const* cell = cells.data() + r * columns.size();
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    if (const QString why = columns[c].write(row, int(c), cell[c]);
                        !why.isEmpty()) {
                        failure =
                            ReadError{kNumberError,
                                      QStringLiteral("поле %1: %2").arg(layout.rows()[c].key, why)};
                        return false;
                    }
                }
                if (!row.next()) {
                    failure = ReadError{db_.lastError().number, db_.lastError().message};
                    return false;
                }
            }
            if (!row.finish()) {
                failure = ReadError{db_.lastError().number, db_.lastError().message};
                return false;
            }
            return true;
        };
        if (!records(save_xpath_head, arr_head, *head)) {
            return;
        }
        if (lines && !records(save_xpath_body, arr_body, *body)) {
            return;
        }
        // The lines found by their header's key, not by a scan for each header.
        if (lines && !db_.exec(QStringLiteral("CREATE INDEX temp.tmp_cur_body_key ON tmp_cur_body (%1)")
                                   .arg(db::Database::quoteName(field_id_body)))) {
            failure = ReadError{db_.lastError().number, db_.lastError().message};
            return;
        }
        const QString name = cache_.GetNameCursor(QStringLiteral("tmpCur_result_"));
        // A header with three lines gives three rows with the header's values repeated, and one
        // without lines gives a single row whose line columns are NULL. A line whose key matches
        // no header is left out. Two headers with one key would each take all lines of that key.
        const QString select =
            lines ? QStringLiteral("SELECT h.*, b.* FROM tmp_cur_head h LEFT JOIN tmp_cur_body b "
                                   "ON h.%1 = b.%2")
                        .arg(db::Database::quoteName(field_id_head),
                             db::Database::quoteName(field_id_body))
                  : QStringLiteral("SELECT * FROM tmp_cur_head");
        if (!db_.createCursor(name, select)) {
            failure = ReadError{db_.lastError().number, db_.lastError().message};
            return;
        }
        result = name;
    }();
    dropWorkTables({"tmp_cur_head", "tmp_cur_body"});
    if (failure) {
        showReadError(ui_, *failure);
        return {};
    }
    return result;
}

// Takes one request from the file into a one-row table and its lines into another, then joins
// them. The templates set on the object play no part. A file that loads but holds no request of
// either kind is no error: it gives a cursor without rows.
QString cls_import_xml::read_file_iis_zakupki(const QString& path) {
    dropWorkTables({"tmp_cur_xml_doc", "tmp_cur_xml_op"});
    auto column = [](const char* name, FieldType type) {
        TemplateRow r;
        r.key = r.field = QString::fromLatin1(name);
        r.type = type;
        return r;
    };
    // The order of these columns is the order of the values in the insert at the end of the walk,
    // and the same goes for the line columns below; a column moved in one place must be moved in
    // the other.
    const OutsideTemplate requestColumns({
        column("id", kInt), column("ls", c(50)), column("im_org", c(254)),
        column("numdok", c(30)), column("numdok2", c(30)), column("datecreate", kDate),
        column("datdok", kDate), column("d_sum", kSum), column("nplat_doc", c(254)),
    });
    const OutsideTemplate lineColumns({
        column("id_doc", kInt), column("id_op", kInt), column("o_sum", kSum),
        column("vidb", c(1)), column("kbk", c(50)), column("nplat_op", c(254)),
    });
    std::optional<ReadError> failure;
    QString result;
    [&] {
        ReadError error;
        auto request = ResultCursor::createNamed(db_, QStringLiteral("tmp_cur_xml_doc"),
                                                 requestColumns, &error);
        // Tried only when the first table exists, so `error` keeps the reason of the first
        // failure.
        auto lines = request ? ResultCursor::createNamed(db_, QStringLiteral("tmp_cur_xml_op"),
                                                         lineColumns, &error)
                             : std::nullopt;
        if (!request || !lines) {
            failure = error;
            return;
        }
        QString reason;
        const auto doc = xml::Document::load(path, &reason);
        if (!doc) {
            failure = ReadError{kFileError, reason};
            return;
        }
        // A registered request is taken before an executed one, the first of them alone.
        std::vector<xml::Element> found =
            doc->select(QStringLiteral("/ns3:export/ns3:zkrRegistred/documentInfo/self:MSC_ApplCashFlow"));
        if (found.empty()) {
            found = doc->select(
                QStringLiteral("/ns3:export/ns3:zkrExecuted/documentInfo/self:MSC_ApplCashFlow"));
        }
        if (!found.empty()) {
            // What the request lacks keeps its start value: an empty text, a null date or a sum of
            // 0.
            QString account, contractor, number, number2, purpose;
            QDate signedOn, due;
            db::Value sum(0.0);
            auto amount = [](const QString& text) {
                return convert(Conversion::NumberPointOrComma, text);
            };
            auto date = [](const QString& text) {
                return shell::cls_Date::StrToDate(text, 2);
            };
            int line = 0;
            // Elements are told by name, so their order does not matter, and of a repeated single
            // value the last counts. The request's row can be written only after the loop, when
            // all of them have been seen.
            for (const xml::Element& e : found.front().children()) {
                const QString name = e.name();
                if (name == u"ZR_RqstNm") {
                    number = e.text();
                } else if (name == u"ZR_NumDocAcceptStage") {
                    number2 = e.text();
                } else if (name == u"ZR_MSC_Cstmr") {
                    account = e.child("AcntNmbr").text();
                } else if (name == u"ZR_DctDtISP") {
                    due = date(e.text());
                } else if (name == u"ZR_SgngDtPOD") {
                    signedOn = date(e.text());
                } else if (name == u"ZR_AmntV") {
                    sum = amount(e.text());
                } else if (name == u"ZR_MSC_Pmnt") {
                    purpose = e.child("Prps").text();
                } else if (name == u"ZR_MSC_Cntrctr") {
                    contractor = e.child("Nm").text();
                } else if (name == u"ZRST") {
                    // Each child is one line and is inserted as it is met. Two ZRST elements with
                    // 2 and 3 children give line numbers 1 to 5.
                    for (const xml::Element& item : e.children()) {
                        // Every line starts from the defaults: a line without one of its
                        // values takes nothing from the line before it. Lines are numbered
                        // across the request, so that each keeps a number of its own.
                        db::Value lineSum(0.0);
                        QString source = QStringLiteral("1");
                        QString code, linePurpose;
                        for (const xml::Element& v : item.children()) {
                            const QString n = v.name();
                            if (n == u"MSC_FndsSrc") {
                                // The source stays "1" unless the element is there and has the
                                // attribute.
                                if (const auto a = v.attribute("code")) {
                                    source = *a;
                                }
                            } else if (n == u"MSC_KBKPyr") {
                                code = v.child("KBK").text();
                            } else if (n == u"AmntCrrPrpsl") {
                                lineSum = amount(v.text());
                            } else if (n == u"PyPrps") {
                                linePurpose = v.text();
                            }
                        }
                        if (auto e2 = lines->insert({db::Value(1), db::Value(++line), lineSum,
                                                     db::Value(source), db::Value(code),
                                                     db::Value(linePurpose)})) {
                            failure = e2;
                            return;
                        }
                    }
                }
            }
            // The id is the constant 1, as in every line: there is one request per read, and the
            // id serves only to join the two tables.
            if (auto e2 = request->insert({db::Value(1), db::Value(account),
                                           db::Value(contractor), db::Value(number),
                                           db::Value(number2), db::Value(signedOn),
                                           db::Value(due), sum, db::Value(purpose)})) {
                failure = e2;
                return;
            }
        }
        // Both tables are finished before the join below reads them.
        for (ResultCursor* cursor : {&*request, &*lines}) {
            if (auto e2 = cursor->finish()) {
                failure = e2;
                return;
            }
        }
        const QString name = cache_.GetNameCursor(QStringLiteral("tmpCur_result_"));
        // An inner join, unlike the one in read_file: a request without lines gives no rows at
        // all. The order by o.id_op keeps the lines as they stood in the file, and id_doc is left
        // out because it only repeats d.id.
        if (!db_.createCursor(
                name, QStringLiteral(
                          "SELECT d.id, d.ls, d.im_org, d.numdok, d.numdok2, d.datecreate, "
                          "d.datdok, d.d_sum, d.nplat_doc, o.id_op, o.o_sum, o.vidb, o.kbk, "
                          "o.nplat_op FROM tmp_cur_xml_doc d JOIN tmp_cur_xml_op o "
                          "ON o.id_doc = d.id ORDER BY o.id_op"))) {
            failure = ReadError{db_.lastError().number, db_.lastError().message};
            return;
        }
        result = name;
    }();
    dropWorkTables({"tmp_cur_xml_doc", "tmp_cur_xml_op"});
    if (failure) {
        showReadError(ui_, *failure);
        return {};
    }
    return result;
}

}  // namespace vorn::treasury
