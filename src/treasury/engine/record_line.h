#pragma once

// The record lines of an exchange file: a record mask (the line tag and the names of its
// fields, "(0)" marking an optional one) and a row of values become one line, each field
// formatted by its type, cleaned, measured against its length rule and written in code page
// 1251. A value is never cut: a broken rule only adds a remark to the write's remarks.

#include "shell/services/xvalue.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::treasury {

class m_class_fk_import;

// What the dictionary says of one field under its line kind.
struct FieldEntry {
    QString type;
    QString comparison;
    shell::XValue bound;
    QString description;
};

// The field-tag dictionary as the line writer asks it. A field it does not hold gives its
// marker entry (a type no formatter knows, the field's name as its description).
class TagDictionary {
public:
    virtual ~TagDictionary() = default;
    virtual FieldEntry find(const QString& lineKind, const QString& field,
                            const m_class_fk_import& file) const = 0;
};

// One word of a mask.
struct MaskField {
    QString name;
    bool required = true;
    QString word;  // as written, "(0)" and all
};

struct RecordMask {
    QString tag;
    std::vector<MaskField> fields;
    bool endsWithSeparator = false;
};

// The mask cut into its words: blanks around it ignored, a run of "|" one separator.
RecordMask parseMask(const QString& mask);

// A length rule: the comparison reduced to its signs, and the bound; nothing when the pair
// is no rule.
struct LengthRule {
    QString comparison;  // "=", "<", "<=", ">", ">=" or "<>"
    int bound = 0;
};
std::optional<LengthRule> lengthRule(const QString& comparison, const shell::XValue& bound);

// The text of a value under a field type, and the rule that type brings (the dictionary's for
// STRING); nothing for a type not in the table.
struct FormattedField {
    QString text;
    std::optional<LengthRule> rule;
};
struct TextOptions {
    bool squeezeBlanks = true;  // ФЛ_Удал_Проб
    bool replaceNumber = true;  // ФЛ_Заменять_№-N
};
std::optional<FormattedField> formatField(const shell::XValue& value, const QString& type,
                                          const std::optional<LengthRule>& dictionaryRule,
                                          const TextOptions& options);
// A text field's cleaning, in the order the Treasury's client expects.
QString cleanText(const QString& text, const TextOptions& options);

// A field's type worked out once for every line of a layout, with the rule its text is
// measured by (the type's own, or the dictionary's for STRING).
struct FieldPlan {
    enum class Type : unsigned char {
        Unknown,
        String,
        Teg,
        Guid,
        Date,
        Date1,
        Time,
        DateTime,
        Number,
        Number1,
        Number2,
        Number5,
        Number3,
        Number4,
    };
    Type type = Type::Unknown;
    std::optional<LengthRule> rule;
};
FieldPlan planField(const QString& typeName, const std::optional<LengthRule>& dictionaryRule);
// formatField under a plan already made for the type.
std::optional<FormattedField> formatField(const shell::XValue& value, const FieldPlan& plan,
                                          const TextOptions& options);
// Appends the text formatField gives the value to `out` in code page 1251, "?" for a character
// the code page lacks, and returns its length; nothing for a type not in the table.
std::optional<qsizetype> appendField(QByteArray& out, const shell::XValue& value,
                                     const FieldPlan& plan, const TextOptions& options);
// Whether a text of this length may draw a remark under the rule (lengthRemark decides).
bool mayBreak(qsizetype length, const LengthRule& rule, bool required);

// The remark of a field whose text breaks its rule (CR-ended lines); empty when it keeps it.
QString lengthRemark(const QString& text, const LengthRule& rule, const QString& heading,
                     bool required);
// The same remark appended to `out`; false when the text keeps its rule.
bool appendLengthRemark(QString& out, const QString& text, const LengthRule& rule,
                        const QString& heading, bool required);

// The tag tables of the file being written: every line tag in the order of its first line,
// with the descriptions of that line's fields ("(0)" in front of an optional one) and the
// field filter's marks.
struct TagTables {
    struct Tag {
        QString tag;
        int words = 1;
        QStringList descriptions;  // of words 2 to `words`
        QString marks;
    };
    std::vector<Tag> tags;
    QString droppedTags;  // the filter's marks of the tags to drop
    // The row count as the tables hold it: the tags and the row of the file.
    int rows() const { return tags.empty() ? 0 : int(tags.size()) + 1; }
    void clear() {
        tags.clear();
        droppedTags.clear();
    }
};

}  // namespace vorn::treasury
