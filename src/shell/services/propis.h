#pragma once

// Amounts and quantities in Russian words, as printed documents state them beside the
// figures.

#include "platform/db/fixed.h"

#include <QString>

#include <cstdint>

namespace vorn::shell {

// The amount in roubles and kopecks, first letter capital: "Одна тысяча один рубль 02
// копейки". Whole roubles get "00 копеек" only with `kopecks`. Below zero the text of the
// absolute amount follows "Минус".
QString propis(vorn::Money amount, bool kopecks = false);

// The amount's figure on a bank's or cash form: whole roubles, a hyphen and two kopeck digits
// ("12-50", "0-07"), or without kopecks the whole roubles and "=" ("12="), the kopecks dropped.
QString amountFigure(vorn::Money amount, bool withKopecks = true);
// The amount in words of a form printed without kopecks: when its last word begins with
// "коп", that word and the kopeck digits before it go, so that it ends with the roubles.
QString wordsWithoutKopecks(const QString& words);

// The quantity in words ("Две целых Пять десятых"), or with `digits` in figures without
// trailing zeros ("2.5"). Below zero the text follows "Минус", or the figures "-".
QString propis_1c(vorn::Quantity quantity, bool digits = false);

// The grammatical gender of the noun that a count goes with.
enum class Gender { Masculine, Feminine, Neuter };

// A count in words with the form of its noun that agrees with it: "Три наименования",
// "Двадцать одно наименование", "Пять наименований". `many` goes after 0 and 5 to 20, `few`
// after 2 to 4, `one` after 1 (the teens always take `many`).
QString propis_variable(std::int64_t count, const QString& many, const QString& few,
                        const QString& one, Gender gender = Gender::Masculine);

}  // namespace vorn::shell
