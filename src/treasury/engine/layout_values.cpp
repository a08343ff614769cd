/*
 * Sets the values of a record, given by field name, out in the field order of one layout line. The
 * constructor parses the line's mask once and keeps, per field, the index of that field among the
 * writer's names; write() and arrange() then follow those indexes for every record. Both fill
 * buffers kept in the object, so the vector arrange() returns is overwritten by its next call.
 */
#include "treasury/engine/layout_values.h"

#include "treasury/engine/fk_import.h"
#include "treasury/engine/record_line.h"

namespace vorn::treasury {

std::vector<shell::XValue> valuesInLineOrder(const LayoutLine& line, const NamedValues& values) {
    const RecordMask mask = parseMask(maskOf(line));
    std::vector<shell::XValue> row;
    row.reserve(mask.fields.size());
    for (const MaskField& field : mask.fields) {
        // A value whose name the mask lacks is never looked up, so it is left out without a sign.
        const auto it = values.constFind(field.name);
        row.push_back(it == values.constEnd() ? shell::XValue(QString()) : it.value());
    }
    return row;
}

LayoutValues::LayoutValues(const LayoutLine& line, std::span<const char* const> names)
    : line_(&line) {
    QStringList known;
    for (const char* n : names) {
        known << QString::fromUtf8(n);
    }
    for (const MaskField& f : parseMask(maskOf(line)).fields) {
        // With the names A, B and a mask holding B, then C, the positions become 1 and -1; a name
        // given twice counts at its first place.
        const int at = int(known.indexOf(f.name));
        positions_.push_back(at);
        fields_ << f.name;
        if (at < 0) {
            unknown_ << f.name;
        }
    }
    out_.resize(positions_.size());
    pointers_.resize(positions_.size());
}

namespace {

const LayoutLine& lineOf(const RecordLayout& layout, const char* tag) {
    // Static because the object keeps a pointer to it. It stands outside the layout table, so its
    // mask is empty and gaps() reports the tag alone.
    static const LayoutLine none{""};
    const LayoutLine* line = layoutLine(layout, QString::fromLatin1(tag));
    return line ? *line : none;
}

}  // namespace

LayoutValues::LayoutValues(const RecordLayout& layout, const char* tag,
                           std::span<const char* const> names)
    : LayoutValues(lineOf(layout, tag), names) {
    tag_ = QString::fromLatin1(tag);
}

QStringList LayoutValues::gaps(std::initializer_list<const LayoutValues*> lines) {
    QStringList out;
    for (const LayoutValues* l : lines) {
        const QString mask = maskOf(*l->line_);
        if (mask.isEmpty()) {
            out << l->tag_;
            continue;
        }
        for (const QString& f : l->unknown_) {
            // An uncovered TYPE in a ZR line comes out as "ZR.TYPE".
            out << mask.left(mask.indexOf(u'|')) + u'.' + f;
        }
    }
    return out;
}

bool LayoutValues::write(m_class_fk_import& file, const std::vector<shell::XValue>& byName) {
    // The line takes each value where it stands: none is copied to set them out, and a value
    // handed again is set down as the line before set it down.
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const int at = positions_[i];
        // The pointers lead into byName and hold only for this call; a byName shorter than the
        // names gives null for the rest.
        pointers_[i] =
            at >= 0 && std::size_t(at) < byName.size() ? &byName[std::size_t(at)] : nullptr;
    }
    return file.writeLayoutLine(*line_, pointers_);
}

bool LayoutValues::has(const char* name) const {
    return fields_.contains(QString::fromUtf8(name));
}

const std::vector<shell::XValue>& LayoutValues::arrange(const std::vector<shell::XValue>& byName) {
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const int at = positions_[i];
        out_[i] =
            at >= 0 && std::size_t(at) < byName.size() ? byName[std::size_t(at)] : shell::XValue();
    }
    return out_;
}

}  // namespace vorn::treasury
