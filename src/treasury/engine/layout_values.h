#pragma once

// The values of one record given by field name, put in the order of a layout line. A writer
// that names its values once serves every version whose line holds them: a field a version
// lacks is simply not asked for, and a version that adds one finds it by its name.

#include "shell/services/xvalue.h"
#include "treasury/engine/record_layouts.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>
#include <vector>

namespace vorn::treasury {

class m_class_fk_import;

using NamedValues = QHash<QString, shell::XValue>;

// Sets a value kept for the records of a file to a text, leaving it as it is when it holds that
// very text already: a text that repeats from record to record is one shared text, so the next
// record's value costs nothing.
inline void setText(shell::XValue& slot, const QString& text) {
    const QString& held = slot.text();
    if (!(slot.isText() && held.isSharedWith(text) && held.constData() == text.constData() &&
          held.size() == text.size())) {
        slot = shell::XValue(text);
    }
}

// The values of the line's fields in its order; a field without a value is an empty text.
std::vector<shell::XValue> valuesInLineOrder(const LayoutLine& line, const NamedValues& values);

// The same for the many records of one line kind: the field tags the writer fills are named
// once, in the order it fills them, and each record's values are set out by position.
class LayoutValues {
public:
    // `names` are the field tags the writer knows for this record, in the order it fills them.
    LayoutValues(const LayoutLine& line, std::span<const char* const> names);
    LayoutValues(const LayoutLine& line, std::initializer_list<const char*> names)
        : LayoutValues(line, std::span<const char* const>(names.begin(), names.size())) {}
    // The line of the tag in the layout; a layout without it gives a line without a mask.
    LayoutValues(const RecordLayout& layout, const char* tag, std::span<const char* const> names);

    // What the lines have that their names do not cover, as "TAG.FIELD", and a line missing
    // from its layout as its tag alone: empty when a writer knows every field of its version.
    static QStringList gaps(std::initializer_list<const LayoutValues*> lines);

    const LayoutLine& line() const { return *line_; }
    // The line's fields that no name covers; empty when the writer knows every field.
    const QStringList& unknown() const { return unknown_; }
    // Whether the line has the field.
    bool has(const char* name) const;
    // The values in the order of the names given, set out in the line's order; a field
    // without a name gets no value (an empty field).
    const std::vector<shell::XValue>& arrange(const std::vector<shell::XValue>& byName);
    // Writes the record's line into the file from the values in the order of the names, each
    // taken where it stands.
    bool write(m_class_fk_import& file, const std::vector<shell::XValue>& byName);

private:
    const LayoutLine* line_;
    QString tag_;
    std::vector<int> positions_;  // per field of the line, its place among the names or -1
    QStringList unknown_;
    QStringList fields_;
    std::vector<shell::XValue> out_;
    std::vector<const shell::XValue*> pointers_;  // the values write() hands on, by field
};

}  // namespace vorn::treasury
