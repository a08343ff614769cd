#pragma once

// The subsidy code of an operation (dkd) with the income code paired with it (rasdd): which
// window the panel's picker opens, what it lists and how a chosen row is read back.

#include "platform/db/database.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorn::shell {
struct PublicVars;
}

namespace vorn::documents {

inline constexpr int kSubsidyCodeWidth = 50;
inline const QString kSubsidyCaption = QStringLiteral(" Классификатор дополнительных кодов");

// One row of the expenditure picker: `kod` is the code pair as one text.
struct SubsidyChoice {
    QString kod, im;
    friend bool operator==(const SubsidyChoice&, const SubsidyChoice&) = default;
};

class SubsidyCodes {
public:
    SubsidyCodes(db::Database& db, shell::PublicVars& vars) : db_(db), vars_(vars) {}

    enum class Picker { None, Classifier, UsedPairs };
    // Income operations (operation code 150 or 151 on either side) pick from the classifier
    // itself; expenditure ones, while the article is open, from the pairs already in use.
    static Picker pickerFor(const QString& schd, const QString& schk, bool articleEnabled);

    // The input mask of a new code in the classifier window, by working year.
    static QString codeMask(int year);

    // The code padded to its width, the separator and the income code.
    static QString pairText(const QString& dkd, const QString& rasdd);
    // The value the expenditure picker opens on: empty without a code.
    static QString findValue(const QString& dkd, const QString& rasdd);
    // The chosen row back into the two boxes; the separator was read differently before 2021.
    struct Picked {
        QString dkd, rasdd;
        friend bool operator==(const Picked&, const Picked&) = default;
    };
    static Picked fromChoice(const QString& text, int year);

    // The expenditure list of the working year over all organisations: the pairs of the
    // opening balances by transfer code and of income-coded operations, each once, by pair
    // text; when there is none, the bare classifier codes by code. Nothing when a statement
    // failed.
    std::optional<std::vector<SubsidyChoice>> usedPairs();

private:
    db::Database& db_;
    shell::PublicVars& vars_;
};

}  // namespace vorn::documents
