#pragma once

// The kinds and format versions of the Treasury exchange files that the program writes: for
// each kind the versions in the order the forms offer them, with the Treasury's code of the
// version (written in the FK line), the label that keys the field filter's settings, and the
// writer that the dispatch calls with the parameters of its set.

#include <QString>

#include <span>

namespace vorn::treasury {

// What the dispatch hands a writer, in this order.
enum class ParamSet {
    Payment,         // account, date, organisation, chapter, budget name, source (-1 all), zeroing
    DocumentPair,    // document key, per-account flag
    CashTriple,      // request key, per-account flag, file-mode flag
    ScheduleTriple,  // register key, full FROM and TO flag, per-account flag
    Directory,       // period start and end, account
    DirectoryCoded,  // period start and end, code type, account
};

struct FileVersion {
    const char* kind;
    const char* version;
    const char* fullCode;
    const char* label;
    const char* writer;  // empty: no writer, the dispatch answers -1
    ParamSet set;
    bool withVersion;  // the version text follows the set
};

// The versions of a kind in register order; PF is PP. A kind outside the register has none.
std::span<const FileVersion> versionsOf(const QString& kind);
// Whether the register gives the version (trailing blanks ignored) of the kind to the writer.
bool writerServes(const QString& kind, const char* writer, const QString& version);

// The kinds in register order, PF not among them.
std::span<const char* const> registerKinds();
// Whether a kind is one of the directories, whose writer takes any version text.
bool isDirectoryKind(const QString& kind);
// The name of a parameter set, as the register's listing writes it.
const char* paramSetName(ParamSet set);

}  // namespace vorn::treasury
