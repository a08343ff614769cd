#pragma once

// The goods-and-services lines of an invoice, act or bill and the figures computed from
// them: the VAT part of a line (the one rule that the window and every print form use), the
// price and the sum as the line editor fills them, the rounding to the document's total and
// the total of the document's postings that the lines are checked against. The lines of an
// open window live in a cursor of the connection (lines_cursor); the rows stored for a
// document are table_viddok_sfak_mat's.

#include "platform/db/fixed.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::cashdocs {

using Price = Fixed<3>;

// A quantity of zero counts as one wherever a quantity multiplies or divides.
inline Quantity effectiveQuantity(Quantity kolm) {
    return kolm.isZero() ? Quantity::fromWhole(1) : kolm;
}

// The line's sum without VAT: ROUND(summ × 100 / (100 + nal), 2). A sum at rate 0 is its own.
Money sumWithoutVat(Money summ, int nal);
// The VAT part of a line's sum, so that the sum without VAT and the VAT give the sum exactly.
inline Money vatPart(Money summ, int nal) {
    return summ - sumWithoutVat(summ, nal);
}

// The line editor's two computations. With VAT in prices the sum is the price times the
// quantity and the price the sum over the quantity (three decimals); without, the price is
// net and the sum adds the VAT of the net amount, and the price is taken back from the sum.
Money sumFromPrice(Price cena, Quantity kolm, int nal, bool pricesWithoutVat);
Price priceFromSum(Money summ, Quantity kolm, int nal, bool pricesWithoutVat);
// The price of a stored line when the prices switch between with and without VAT: the sum
// over the quantity (two decimals), or the sum without VAT over the quantity.
Price recomputedPrice(Money summ, Quantity kolm, int nal, bool pricesWithoutVat);

// The decimals that quantities and sums are rounded to so as to fit the postings' total:
// 0 for a whole total, 1 when ten times it is whole, else 2.
int roundingDigits(Money postingsTotal);
// A fixed value rounded half away from zero to `digits` decimals (0 to its scale).
template <int S>
Fixed<S> roundTo(Fixed<S> v, int digits) {
    if (digits >= S) {
        return v;
    }
    const std::int64_t f = fixed_detail::pow10(S - digits);
    return Fixed<S>::fromUnits(fixed_detail::roundDiv(v.units(), f) * f);
}

// The sum of the document's postings that its lines should make: every posting counts but
// those debiting an account beginning "5" and those debiting "101…" against a credit "106…".
Money postingsTotal(db::Database& db, std::int64_t counter);

// One line of an invoice.
struct InvoiceLine {
    QString kod;
    QString im;
    QString edizm;
    Quantity kolm;
    Price cena;
    int nal = 0;
    std::int64_t c_usl = 0;
    Money summ;
    Money sumnal;  // computed, never stored

    friend bool operator==(const InvoiceLine&, const InvoiceLine&) = default;
};

// The lines of a document as stored, in stored order, with their VAT part.
std::vector<InvoiceLine> readStoredLines(db::Database& db, std::int64_t counter);

// The lines of an open window: a cursor with the stored columns and sumnal, in the rows'
// order. Its rows are named by rowid while the window is open.
class LinesCursor {
public:
    static inline const QString kPrefix = QStringLiteral("tmpTable_avans_");

    // The cursor under `name` (taken from GetNameCursor), filled with the stored lines of
    // the counter; false when the cursor cannot be made.
    LinesCursor(db::Database& db, QString name);
    ~LinesCursor();
    LinesCursor(const LinesCursor&) = delete;
    LinesCursor& operator=(const LinesCursor&) = delete;

    const QString& name() const { return name_; }
    bool load(std::int64_t counter);

    std::vector<InvoiceLine> lines() const;
    std::optional<InvoiceLine> line(std::int64_t rowid) const;
    std::int64_t count() const;
    // The rowid of the first line; nothing without lines.
    std::optional<std::int64_t> first() const;

    // A line appended; its rowid.
    std::optional<std::int64_t> append(const InvoiceLine& line);
    // Every line of the code takes the new values; false when the cursor refused.
    bool changeCode(const QString& oldCode, const InvoiceLine& values);
    bool removeCode(const QString& code);
    // Quantities and sums rounded to the digits.
    bool round(int digits);
    // Prices recomputed from the sums for prices with or without VAT.
    bool recomputePrices(bool pricesWithoutVat);
    // sumnal of every line computed again.
    bool computeVat();
    Money totalSum() const;
    Money totalVat() const;

    // The rows of the counter in table_viddok_sfak_mat replaced by the cursor's, inside the
    // caller's transaction.
    bool store(std::int64_t counter) const;

private:
    std::vector<std::pair<std::int64_t, InvoiceLine>> rows() const;

    db::Database& db_;
    QString name_;
    QString quoted_;
    bool made_ = false;
};

}  // namespace vorn::cashdocs
