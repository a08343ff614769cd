#pragma once

// The income and source codes that an account carries beside its expenditure code: the
// whole code is an administrator, a body, a programme and a tail, laid out by the variant
// ("Д" income codes of tsp2n, "И" source codes of tsp15). The classifiers keep whole codes
// with the administrator "000"; the body is checked with the programme "0000".

#include "ui/controls/code_check.h"

#include <QStringList>

namespace vorn::controls {

inline const QString kIncome = QStringLiteral("Д");
inline const QString kSource = QStringLiteral("И");
inline const QString kExpenditure = QStringLiteral("Р");

// The parts of a code without its administrator.
struct IncomeCodeParts {
    QString body;
    QString programma;
    QString xvostik;  // the tail
    friend bool operator==(const IncomeCodeParts&, const IncomeCodeParts&) = default;
};

// The layout of a variant: the body's mask and the whole code's, the book's settings.
struct IncomeVariant {
    QString bodyMask;
    QString wholeMask;
    CodeBook book;  // empty table for the variants without a classifier
};
IncomeVariant incomeVariant(const QString& variant, const shell::PublicVars& vars);

// The value without administrator split into its parts ("Д": 1-13, 15-18, 20-22; any other
// variant 1-14, 16-19, 21-23), and joined back with a blank between them.
IncomeCodeParts splitIncomeValue(const QString& variant, const QString& value);
QString joinIncomeValue(const IncomeCodeParts& parts);
// The same with each part in its place: a body or programme typed short is padded with blanks
// to its width, so that the programme and the tail stand where splitIncomeValue, and every
// reader of a stored code, looks for them. Nothing typed gives what joinIncomeValue gives.
QString joinIncomeValue(const QString& variant, const IncomeCodeParts& parts);
// A whole code chosen from the list (with its administrator "000"): the body and the tail,
// and the programme's places after its first character.
IncomeCodeParts splitWholeIncomeCode(const QString& variant, const QString& whole);

// The variants an account allows, in the order the variant button steps through them, and
// its default variant.
struct AccountVariants {
    QString andop_def;
    QStringList allowed;  // one empty entry when none is allowed
};
// The variant after the current one among the allowed: after the last comes the first; a
// current variant not among them gives none; a single entry changes nothing.
QString nextVariant(const QStringList& allowed, const QString& current);

class IncomeCodeCheck {
public:
    IncomeCodeCheck(db::Database& db, const shell::PublicVars& vars,
                    shell::ParameterReader& parameters)
        : db_(db), vars_(vars), check_(db, vars, parameters) {}

    // The first classifier code of the working year that begins with "000", the body, "0000"
    // and the typed tail; found, its tail is the one the box takes.
    struct Result {
        CheckShown shown;
        std::optional<QString> xvostik;
    };
    Result check(const CodeBook& book, const QString& body, const QString& xvostik);
    // The working year's chart row of the account ("50" accounts are searched with "0" in
    // place 5); nothing when there is none.
    std::optional<AccountVariants> variantsOf(const QString& account);
    // The default programme of the variant's group, "0000" without one; empty for the
    // variants without a classifier.
    QString defaultProgramme(const QString& variant);

private:
    db::Database& db_;
    const shell::PublicVars& vars_;
    CodeCheck check_;
};

}  // namespace vorn::controls
