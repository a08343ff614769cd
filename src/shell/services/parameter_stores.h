#pragma once

// What the services read from the parameter stores, as two small interfaces: a component
// that needs a setting is given one of these, not the whole service object that keeps it,
// and a test gives it a store kept in memory.

#include <QString>

#include <optional>

namespace vorn::shell {

// The per-organisation store keeps two blanks side by side as this one character, so that
// no run of blanks is lost where a long value is cut into rows; whoever reads those rows,
// through either store, turns it back into the two blanks.
inline constexpr QChar kBlankPair(0);

// The general store of the table admin (oadm.SelectParameter) and the masks of the
// budget-code fields that it keeps per year.
class ParameterReader {
public:
    virtual ~ParameterReader() = default;
    // The value, or the default, which the store keeps from then on. The organisation and
    // the year are given when the parameter is kept per organisation or per year.
    virtual QString parameter(const QString& name, const QString& byDefault,
                              std::optional<int> organisation, std::optional<int> year) = 0;
    // The stored value alone: nothing when the store has none, and nothing is stored. For a
    // reader that must leave the store as it found it (an import that may be refused).
    virtual std::optional<QString> storedParameter(const QString& name,
                                                   std::optional<int> organisation,
                                                   std::optional<int> year) = 0;
    // The stored mask of a budget-code field kind (1 to 6) for a year.
    virtual QString fieldMask(int kind, int year) = 0;
};

// The per-organisation store (oorg.GetParamAdmins / SetParamAdmins).
class OrgParameterStore {
public:
    virtual ~OrgParameterStore() = default;
    virtual QString orgParameter(const QString& name, const QString& byDefault,
                                 int organisation) = 0;
    virtual bool setOrgParameter(const QString& name, const QString& value, int organisation) = 0;
};

}  // namespace vorn::shell
