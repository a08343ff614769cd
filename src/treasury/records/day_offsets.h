#pragma once

// Header templates keep their dates as days from the document's own date, so that a template
// applied a month later gives dates at the same distance. -100 stands for "no date" unless a
// kind of template names its own mark.

#include <QDate>

namespace vorn::treasury {

inline constexpr int kNoDateOffset = -100;

// The date the offsets count from: the document's own date, or the working date when the
// document has none yet.
QDate offsetBase(const QDate& own, const QDate& working);

// The days from `base` to `date`; `none` for no date (and, as stored templates have it, for a
// date exactly that many days from the base, which therefore comes back as no date).
int dayOffset(const QDate& date, const QDate& base, int none = kNoDateOffset);

// The date `offset` days from `base`; no date for the mark `none` or without a base.
QDate dateFromOffset(int offset, const QDate& base, int none = kNoDateOffset);

}  // namespace vorn::treasury
