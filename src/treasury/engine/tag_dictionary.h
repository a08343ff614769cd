#pragma once

// The field-tag dictionary: every field that the program writes into an exchange file or a
// bank registry, with its type, its length rule and the Treasury's name of it. One entry
// serves every kind and version; a few entries change with the line kind, the working year,
// the kind label of the file, or the width of the working year's target-item code.

#include "treasury/engine/record_line.h"

#include <QString>

#include <span>

namespace vorn::treasury {

enum class TagYears { Any, Before2016, From2016 };

// A bound that is the width of the working year's target-item code, read at each lookup.
inline constexpr int kTargetItemWidth = -1;

// One row of the dictionary: an entry's four items under a condition. The rows of an entry
// stand together, in the order their conditions are tried; its last row holds always.
struct TagRow {
    const char* names;  // the entry's name, or its two names separated by a blank
    const char* type;
    const char* comparison;
    int bound;
    const char* description;
    const char* kinds = "";  // line kinds separated by blanks; empty: any
    TagYears years = TagYears::Any;
    const char* label = "";  // the kind label of the file; empty: any
};

std::span<const TagRow> tagRows();

// What a lookup reads of the moment.
struct TagContext {
    int year = 0;
    int targetItemWidth = 0;
    QString label;
};

inline const QString kMarkerType = QStringLiteral("ERROR_KESTRO_ERROR");

// The name as the dictionary keys it: upper case (Cyrillic too), every "(0)" taken out.
QString tagKey(const QString& field);
// The entry of a field under a line kind; the marker entry for a name the dictionary lacks.
FieldEntry findTeg(const QString& field, const QString& lineKind, const TagContext& context);
inline bool isMarker(const FieldEntry& entry) {
    return entry.type == kMarkerType;
}
// The number of entries (an entry with two names counts once) and of the names they answer to.
int tagEntryCount();
int tagNameCount();

// A row in the notation of the dictionary's own declaration, as maintenance tools write it.
QString tagRowText(const QString& names, const QString& type, const QString& comparison,
                   const QString& bound, const QString& description);

// The dictionary as the line writer asks it: the lookup under the file's kind label and the
// working year's values.
class FieldTags : public TagDictionary {
public:
    FieldEntry find(const QString& lineKind, const QString& field,
                    const m_class_fk_import& file) const override;
};
const FieldTags& fieldTags();

}  // namespace vorn::treasury
