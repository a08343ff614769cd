/*
 * Keeps the open contract's lines in temporary lists of the database connection and builds the
 * budget code shown for a financing line. A list has to be made with create() before lines go in,
 * and its destructor drops it, so the connection must outlive the object. New keys come from a
 * high-water mark kept in memory, which insert() raises and put() reads. The column lists here fix
 * the order for grids, the dialog and the print.
 */
#include "treasury/contracts/contract_lines.h"

#include "shell/schema/schema.h"

namespace vorn::treasury {

namespace {

const QString kFinancingLayout = QStringLiteral("tmpCur_dog_cena");
const QString kGoodsLayout = QStringLiteral("tmpCur_dog_mat");

}  // namespace

// The parts are cut but never padded, so a two-character `stat` gives a code one character
// shorter.
QString contractKbk(const QString& type_kbk, const QString& statadm, const QString& razdel,
                    const QString& cstat, const QString& vrash, const QString& stat,
                    const QString& kbk_ist, int sizeCstat) {
    if (type_kbk.trimmed() == QLatin1String("10")) {
        return statadm.left(3) + razdel.left(4) + cstat.left(sizeCstat) + vrash.left(3) +
               stat.left(3);
    }
    QString code = kbk_ist;
    code.remove(QLatin1Char(' '));
    return code;
}

const QStringList& financingSums() {
    static const QStringList sums = {
        "sum_jan",    "sum_feb",    "sum_mar",    "sum_apr",    "sum_may",   "sum_jun",
        "sum_jul",    "sum_aug",    "sum_sep",    "sum_oct",    "sum_nov",   "sum_dec",
        "sum_1_year", "sum_2_year", "sum_3_year", "sum_4_year", "sum_5_year"};
    return sums;
}

const QStringList& financingColumns() {
    // Eleven leading columns, the 17 sums and `note` make the 29 shown ones; six code parts
    // follow, 35 in all.
    static const QStringList columns = [] {
        QStringList c = {"c_tab", "i_year",  "vidb", "type_kbk", "kbk",  "add_klass",
                         "cena",  "kod_okp", "kolm", "edizm",    "immat"};
        c << financingSums();
        c << QStringList{"note", "statadm", "stat", "razdel", "cstat", "vrash", "kbk_ist"};
        return c;
    }();
    return columns;
}

const QStringList& goodsColumns() {
    static const QStringList columns = {"c_tab", "kod", "kolm", "summ", "edizm", "im"};
    return columns;
}

WorkingLines::WorkingLines(db::Database& db, QString name, Kind kind)
    : db_(db), name_(std::move(name)), kind_(kind) {}

WorkingLines::~WorkingLines() {
    db_.dropCursor(name_);
}

bool WorkingLines::create() {
    const db::TableDef* layout = shell::schema::cursorLayouts().find(
        kind_ == Kind::Financing ? kFinancingLayout : kGoodsLayout);
    highest_ = 0;
    return layout && db_.createCursor(name_, *layout);
}

// Keys may arrive in any order: after 5, 9 and 7 the mark is 9 and the next new line takes 10.
void WorkingLines::taken(std::int64_t key) {
    highest_ = std::max(highest_, key);
}

// The key is noted before the write, so a key whose insert failed is not handed out again.
bool WorkingLines::insert(const std::vector<std::pair<QString, db::Value>>& values) {
    for (const auto& [column, value] : values) {
        if (column == QLatin1String("c_tab")) {
            taken(value.integer());
        }
    }
    return db_.insert(name_, values);
}

bool WorkingLines::update(std::int64_t key,
                          const std::vector<std::pair<QString, db::Value>>& values) {
    return db_.update(name_, values, u"c_tab = ?", {key});
}

// `values` must not hold `c_tab`: for a new line the key is put in front here, and a second one
// would name the column twice.
std::optional<std::int64_t> WorkingLines::put(
    std::int64_t key, const std::vector<std::pair<QString, db::Value>>& values) {
    if (key != 0) {
        return update(key, values) ? std::optional<std::int64_t>(key) : std::nullopt;
    }
    const std::int64_t k = nextKey();
    auto row = values;
    row.insert(row.begin(), {QStringLiteral("c_tab"), k});
    return insert(row) ? std::optional<std::int64_t>(k) : std::nullopt;
}

// The mark stays where it was, which is what keeps a deleted line's key from being reused.
bool WorkingLines::remove(std::int64_t key) {
    return db_.exec(
        QStringLiteral("DELETE FROM %1 WHERE c_tab = ?").arg(db::Database::quoteName(name_)),
        {key});
}

// A failed query answers false, the same as a missing line.
bool WorkingLines::has(std::int64_t key) {
    auto v = db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE c_tab = ?")
                            .arg(db::Database::quoteName(name_)),
                        {key});
    return v && v->integer() > 0;
}

// Ordering by rowid gives the order of insertion, which an update in place does not disturb.
std::optional<db::Rows> WorkingLines::rows(const QStringList& columns,
                                           std::optional<std::int64_t> key) {
    QStringList quoted;
    for (const QString& c : columns) {
        quoted << db::Database::quoteName(c);
    }
    const QString select =
        QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(u", "), db::Database::quoteName(name_));
    if (key) {
        return db_.query(select + QStringLiteral(" WHERE c_tab = ? ORDER BY rowid"), {*key});
    }
    return db_.query(select + QStringLiteral(" ORDER BY rowid"));
}

// Zero stands for an empty list and for a failed query alike.
int WorkingLines::count() {
    auto v =
        db_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::Database::quoteName(name_)));
    return v ? int(v->integer()) : 0;
}

}  // namespace vorn::treasury
