#pragma once

// The Treasury's exchange files of the day's payment orders, kind PP, in every version the
// register knows. One writer serves them all: a version is its record layout and the rules
// that came in with its format, both kept as data.

#include <QString>
#include <QStringList>

#include <span>

namespace vorn::treasury {

class m_class_fk_import;

// How the line's budget code and its type are chosen.
enum class BudgetCodeRule {
    // Income "Д" takes the extra code ("20"); an all-zero classification code the extra code
    // ("31"); anything else the classification code ("10").
    ZeroCodeIsSource,
    // Income "Д" ("20") and sources "И" ("31") take the extra code, anything else the
    // classification code ("10").
    ByKind,
};

// A writer of the register and what its formats brought in.
struct OrderFileWriter {
    const char* name;
    // The version a writer without a version argument always writes; empty for a writer that
    // takes the dispatcher's.
    const char* ownVersion;
    // An unknown payment kind is "0" (else "3"), and the tax-field budget code loses its
    // blanks.
    bool newFormats;
    // The zeroing flag writes the section as "0000", the classification code is cut to 20
    // characters, and the reserve field carries the economic article under pp_rezerv_stat.
    bool sectionZeroing;
    bool cutTo20;
    bool reserve;
    BudgetCodeRule codeRule;
};

std::span<const OrderFileWriter> orderFileWriters();

// The fields of a payment order layout of any version that the writer has no value for, as
// "layout TAG.FIELD"; empty when it knows them all.
QStringList orderFileGaps();

// Registers every writer of the table with the object under its name.
void registerOrderFileWriters(m_class_fk_import& object);

}  // namespace vorn::treasury
