#pragma once

// The record layouts of the exchange files and the bank registries: for each layout its line
// kinds, each with its fields in order and their optional marks, as the record masks that the
// line writer takes. A writer picks its lines here rather than spelling masks of its own, so
// one version differs from another in data alone.

#include <QString>

#include <span>

namespace vorn::treasury {

struct LayoutLine {
    // The line tag and the field words, "(0)" on an optional one; a final "|" puts the
    // separator after the last field too.
    const char* mask;
    const char* separator = "|";
    bool tagged = true;  // false: the tag names the line for the dictionary but is not written
    // Beside the line of its tag without one, the line a writer takes under its condition:
    // "PAYSTATUS" while a request carries a tax status, "ZR_Error_53" under that option.
    const char* variant = "";
};

struct RecordLayout {
    const char* name;  // the kinds and versions it serves, as the listing names it
    std::span<const LayoutLine> lines;
};

// The header lines FK, FROM and TO that open every exchange file but the directories first,
// then each kind's own layouts.
std::span<const RecordLayout> recordLayouts();
// The layout of a name; nullptr for none.
const RecordLayout* recordLayout(const QString& name);
// The layout of a kind's version (a name is the kind and the versions it serves); nullptr
// for none.
const RecordLayout* recordLayout(const QString& kind, const QString& version);
// The line of a layout with a tag and variant; nullptr for none.
const LayoutLine* layoutLine(const RecordLayout& layout, const QString& tag,
                             const QString& variant = {});
// The header lines of every exchange file but the directories.
const RecordLayout& headerLayout();

// The mask of a line, made once.
const QString& maskOf(const LayoutLine& line);

}  // namespace vorn::treasury
