/*
 * Turns line sums, prices and VAT rates into one another in exact fixed-point arithmetic, and
 * holds the lines of an open document in a work table of the connection. LinesCursor creates that
 * table and registers two SQL functions that call vatPart and recomputedPrice, so its UPDATE
 * statements and the C++ callers round alike. The usual path is load, then edits by append,
 * changeCode or removeCode, then round, recomputePrices and computeVat, and at last store. The
 * sumnal column is only as fresh as the last computeVat, while lines read out as InvoiceLine get
 * their VAT computed on reading.
 */
#include "cashdocs/invoice/invoice_lines.h"

#include "platform/db/catalog.h"
#include "platform/db/database.h"

namespace vorn::cashdocs {
namespace {

// lineOf reads these eight columns by position and argsOf binds them in the same order, so a
// change here must be made in both. The counter and sumnal are named apart by the statements that
// need them.
constexpr const char* kLineColumns = "kod, im, edizm, kolm, cena, nal, c_usl, summ";

// The engine's functions of the lines, so that one statement recomputes a whole cursor by
// the same exact rules as the C++ callers.
const QString kVatFunction = QStringLiteral("vorn_sfak_vat");
const QString kPriceFunction = QStringLiteral("vorn_sfak_price");

// The product is taken in 128 bits, so multiplying by 100 cannot overflow. 120.00 at 20 is 12000 ×
// 100 / 120 = 10000 units, that is 100.00.
Money hundredPercent(Money summ, int nal) {
    // summ × 100 / (100 + nal), rounded once to kopecks.
    const __int128 num = static_cast<__int128>(summ.units()) * 100;
    const __int128 den = 100 + nal;
    // A rate of -100 would divide by zero; the sum then passes unchanged.
    if (den == 0) {
        return summ;
    }
    return Money::fromUnits(fixed_detail::roundDiv(num, den));
}

// `at` is the position of kod in the row: 0 for a plain kLineColumns query, 1 when rowid leads.
// sumnal is computed here and not taken from the table.
InvoiceLine lineOf(const db::Row& r, int at) {
    InvoiceLine l;
    l.kod = r[at].text();
    l.im = r[at + 1].text();
    l.edizm = r[at + 2].text();
    l.kolm = r[at + 3].quantity();
    l.cena = r[at + 4].fixed<3>();
    l.nal = int(r[at + 5].integer());
    l.c_usl = r[at + 6].integer();
    l.summ = r[at + 7].money();
    l.sumnal = vatPart(l.summ, l.nal);
    return l;
}

db::Args argsOf(const InvoiceLine& l) {
    return {l.kod, l.im, l.edizm, l.kolm, l.cena, l.nal, qlonglong(l.c_usl), l.summ};
}

}  // namespace

Money sumWithoutVat(Money summ, int nal) {
    if (nal == 0) {
        return summ;
    }
    return hundredPercent(summ, nal);
}

// In net mode the VAT is rounded apart from the net sum: 100.000 × 3 at 20 gives 300.00, VAT
// 60.00, sum 360.00.
Money sumFromPrice(Price cena, Quantity kolm, int nal, bool pricesWithoutVat) {
    const Money s = multiply<2>(cena, effectiveQuantity(kolm));
    if (!pricesWithoutVat) {
        return s;
    }
    const Money vat = Money::fromUnits(
        fixed_detail::roundDiv(static_cast<__int128>(s.units()) * nal, __int128(100)));
    return s + vat;
}

// effectiveQuantity never gives zero, so the quotient can be dereferenced. In net mode the price
// has two real decimals widened to three: 360.00 for 3 at 20 gives 300.00 / 3 = 100.000.
Price priceFromSum(Money summ, Quantity kolm, int nal, bool pricesWithoutVat) {
    const Quantity q = effectiveQuantity(kolm);
    if (!pricesWithoutVat) {
        return *divide<3>(summ, q);
    }
    return divide<2>(hundredPercent(summ, nal), q)->to<3>();
}

Price recomputedPrice(Money summ, Quantity kolm, int nal, bool pricesWithoutVat) {
    const Quantity q = effectiveQuantity(kolm);
    if (!pricesWithoutVat) {
        return divide<2>(summ, q)->to<3>();
    }
    // The net sum over the quantity, kept at the price's own three decimals.
    return *divide<3>(hundredPercent(summ, nal), q);
}

// Units are kopecks: 1500.00 gives 0, 1500.50 gives 1 and 1500.55 gives 2. A zero total gives 0.
int roundingDigits(Money postingsTotal) {
    if (postingsTotal.units() % 100 == 0) {
        return 0;
    }
    if (postingsTotal.units() % 10 == 0) {
        return 1;
    }
    return 2;
}

Money postingsTotal(db::Database& db, std::int64_t counter) {
    const auto sum = db.scalar(
        u"SELECT vsum(sumop) FROM operab WHERE counter = ? AND schd NOT LIKE '5%' "
        "AND NOT (schd LIKE '101%' AND schk LIKE '106%')",
        {qlonglong(counter)});
    return sum ? sum->money() : Money();
}

// A failed query gives the same empty list as a document without lines.
std::vector<InvoiceLine> readStoredLines(db::Database& db, std::int64_t counter) {
    std::vector<InvoiceLine> lines;
    const auto rows = db.query(QStringLiteral("SELECT %1 FROM table_viddok_sfak_mat WHERE "
                                              "counter = ? ORDER BY rowid")
                                   .arg(QLatin1String(kLineColumns)),
                               {qlonglong(counter)});
    if (rows) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            lines.push_back(lineOf((*rows)[i], 0));
        }
    }
    return lines;
}

// quoted_ is built from the member name_, already initialised, because the parameter has been
// moved from. The new cursor has no rows until load is called.
LinesCursor::LinesCursor(db::Database& db, QString name)
    : db_(db), name_(std::move(name)), quoted_(db::Database::quoteName(name_)) {
    using namespace db::col;
    const db::TableDef layout{name_,
                              {C("kod", 6), C("im", 254), C("edizm", 10), B("kolm", 3),
                               B("cena", 3), I("nal"), I("c_usl"), B("summ", 2), B("sumnal", 2)},
                              {}};
    made_ = db_.createCursor(name_, layout);
    db_.registerFunction(kVatFunction, 2, true, [](const db::Args& a) {
        return db::Value(vatPart(a[0].money(), int(a[1].integer())));
    });
    db_.registerFunction(kPriceFunction, 4, true, [](const db::Args& a) {
        return db::Value(recomputedPrice(a[0].money(), a[1].quantity(), int(a[2].integer()),
                                         a[3].integer() != 0));
    });
}

LinesCursor::~LinesCursor() {
    if (made_) {
        db_.dropCursor(name_);
    }
}

// The old rows go first, so load can be repeated. sumnal starts at 0, and totalVat means nothing
// until computeVat has run.
bool LinesCursor::load(std::int64_t counter) {
    if (!made_) {
        return false;
    }
    return db_.exec(QStringLiteral("DELETE FROM %1").arg(quoted_)) &&
           db_.exec(QStringLiteral("INSERT INTO %1 (%2, sumnal) SELECT %2, 0 FROM "
                                   "table_viddok_sfak_mat WHERE counter = ? ORDER BY rowid")
                        .arg(quoted_, QLatin1String(kLineColumns)),
                    {qlonglong(counter)});
}

std::vector<std::pair<std::int64_t, InvoiceLine>> LinesCursor::rows() const {
    std::vector<std::pair<std::int64_t, InvoiceLine>> out;
    const auto rs = db_.query(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                                  .arg(QLatin1String(kLineColumns), quoted_));
    if (rs) {
        out.reserve(rs->size());
        for (std::size_t i = 0; i < rs->size(); ++i) {
            const db::Row r = (*rs)[i];
            out.emplace_back(r[0].integer(), lineOf(r, 1));
        }
    }
    return out;
}

std::vector<InvoiceLine> LinesCursor::lines() const {
    std::vector<InvoiceLine> out;
    for (auto& [id, l] : rows()) {
        out.push_back(std::move(l));
    }
    return out;
}

std::optional<InvoiceLine> LinesCursor::line(std::int64_t rowid) const {
    const auto rs = db_.query(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?")
                                  .arg(QLatin1String(kLineColumns), quoted_),
                              {qlonglong(rowid)});
    if (!rs || rs->empty()) {
        return std::nullopt;
    }
    return lineOf((*rs)[0], 1);
}

std::int64_t LinesCursor::count() const {
    const auto n = db_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted_));
    return n ? n->integer() : 0;
}

std::optional<std::int64_t> LinesCursor::first() const {
    const auto id = db_.scalar(QStringLiteral("SELECT min(rowid) FROM %1").arg(quoted_));
    // min over an empty table still returns a row, holding NULL, hence the second test.
    if (!id || id->isNull()) {
        return std::nullopt;
    }
    return id->integer();
}

std::optional<std::int64_t> LinesCursor::append(const InvoiceLine& line) {
    db::Args args = argsOf(line);
    // sumnal goes last, as the ninth value after the eight of argsOf.
    args.push_back(vatPart(line.summ, line.nal));
    if (!db_.exec(QStringLiteral("INSERT INTO %1 (%2, sumnal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(quoted_, QLatin1String(kLineColumns)),
                  args)) {
        return std::nullopt;
    }
    return db_.lastInsertId();
}

// c_usl and sumnal keep their old values, so computeVat must follow before totalVat is read.
bool LinesCursor::changeCode(const QString& oldCode, const InvoiceLine& v) {
    return db_.exec(QStringLiteral("UPDATE %1 SET kod = ?, im = ?, edizm = ?, kolm = ?, cena = ?, "
                                   "summ = ?, nal = ? WHERE kod = ?")
                        .arg(quoted_),
                    {v.kod, v.im, v.edizm, v.kolm, v.cena, v.summ, v.nal, oldCode});
}

bool LinesCursor::removeCode(const QString& code) {
    return db_.exec(QStringLiteral("DELETE FROM %1 WHERE kod = ?").arg(quoted_), {code});
}

// Prices and sumnal are left as they were; recomputePrices and computeVat bring them into line
// with the rounded figures.
bool LinesCursor::round(int digits) {
    return db_.exec(
        QStringLiteral("UPDATE %1 SET kolm = vround(kolm, ?), summ = vround(summ, ?)").arg(quoted_),
        {digits, digits});
}

bool LinesCursor::recomputePrices(bool pricesWithoutVat) {
    return db_.exec(
        QStringLiteral("UPDATE %1 SET cena = %2(summ, kolm, nal, ?)").arg(quoted_, kPriceFunction),
        {pricesWithoutVat ? 1 : 0});
}

bool LinesCursor::computeVat() {
    return db_.exec(
        QStringLiteral("UPDATE %1 SET sumnal = %2(summ, nal)").arg(quoted_, kVatFunction));
}

Money LinesCursor::totalSum() const {
    const auto s = db_.scalar(QStringLiteral("SELECT vsum(summ) FROM %1").arg(quoted_));
    return s ? s->money() : Money();
}

Money LinesCursor::totalVat() const {
    const auto s = db_.scalar(QStringLiteral("SELECT vsum(sumnal) FROM %1").arg(quoted_));
    return s ? s->money() : Money();
}

// Copying by rowid keeps the order in which readStoredLines later returns the lines.
bool LinesCursor::store(std::int64_t counter) const {
    return db_.exec(u"DELETE FROM table_viddok_sfak_mat WHERE counter = ?", {qlonglong(counter)}) &&
           db_.exec(QStringLiteral("INSERT INTO table_viddok_sfak_mat (counter, %1) "
                                   "SELECT ?, %1 FROM %2 ORDER BY rowid")
                        .arg(QLatin1String(kLineColumns), quoted_),
                    {qlonglong(counter)});
}

}  // namespace vorn::cashdocs
