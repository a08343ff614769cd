#include "ui/grids/grid_model.h"

#include "platform/db/functions.h"
#include "ui/controls/number_mask.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>

namespace vorn::grids {

namespace {

// The pages kept in memory: a screen and what was scrolled past recently.
constexpr std::size_t kPagesKept = 8;

QVariant toVariant(const db::Value& v) {
    const auto& s = v.storage();
    if (std::holds_alternative<std::int64_t>(s)) {
        return QVariant::fromValue(qlonglong(std::get<std::int64_t>(s)));
    }
    if (std::holds_alternative<double>(s)) {
        return std::get<double>(s);
    }
    if (std::holds_alternative<QString>(s)) {
        return std::get<QString>(s);
    }
    if (std::holds_alternative<QByteArray>(s)) {
        return std::get<QByteArray>(s);
    }
    return {};
}

bool isNumber(const db::Value& v) {
    return v.isInteger() || v.isReal();
}

}  // namespace

// The cursors keep dates as text, and a grid shows them as the program's dates.
std::optional<QDate> storedDate(const db::Value& v) {
    if (!v.isText() || v.text().size() != 10) {
        return std::nullopt;
    }
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!iso.match(v.text()).hasMatch()) {
        return std::nullopt;
    }
    const QDate d = QDate::fromString(v.text(), Qt::ISODate);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

namespace {

// A number without a mask: whole numbers as they are, others with two decimals, or as many
// (up to six) as they have.
QString plainNumber(const db::Value& v) {
    if (v.isInteger()) {
        return QString::number(v.integer());
    }
    const double x = v.real();
    int decimals = 2;
    while (decimals < 6) {
        const double scaled = x * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6) {
            break;
        }
        ++decimals;
    }
    return QString::number(x, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString maskedNumber(const db::Value& v, const QString& mask) {
    const controls::NumberMask m(mask);
    controls::ScaledNumber n;
    if (v.isInteger()) {
        n = {v.integer(), 0};
    } else {
        n = {std::llround(v.real() * 1e6), 6};
    }
    return m.display(n);
}

}  // namespace

GridModel::GridModel(db::Database& db, QObject* parent) : QAbstractTableModel(parent), db_(db) {}

bool GridModel::attach(const QString& cursor, GridDescription columns, bool firstIsCheckBox,
                       const QString& order, const GridCondition& filter, bool inOrder) {
    beginResetModel();
    cursor_ = cursor;
    columns_ = std::move(columns);
    checkBox_ = firstIsCheckBox;
    fields_ = db_.columnsOf(cursor_);
    pictures_.assign(columns_.size(), QString());
    order_ = order;
    filter_ = filter;
    ids_.clear();
    clearPages();
    compileRules();
    endResetModel();
    if (fields_.isEmpty()) {
        return false;
    }
    if (inOrder && filter.isEmpty()) {
        // Reading every row's order fields and sorting them costs as much as a long list's
        // own reading.
        beginResetModel();
        auto ids = db_.queryIntegers(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid")
                                         .arg(db::Database::quoteName(cursor_)));
        if (ids) {
            ids_ = std::move(*ids);
        }
        endResetModel();
        return ids.has_value();
    }
    return arrange(order, filter);
}

void GridModel::detach() {
    beginResetModel();
    cursor_.clear();
    columns_.clear();
    fields_.clear();
    pictures_.clear();
    ids_.clear();
    order_.clear();
    filter_ = {};
    clearPages();
    endResetModel();
}

namespace {

// The sort key of a row: its order terms one after another, each a byte of its kind (the
// engine puts nothing first, then numbers, then text, then anything else) and its value,
// so that keys compare as their rows order with one memcmp. Text is the sort key of the
// code page; a number is its eight bytes turned so that they compare as the numbers do; a
// term in descending order has every byte inverted.
void appendSortKey(const db::StreamedRow& row, int column, bool descending, std::string& key) {
    const std::size_t from = key.size();
    switch (row.type(column)) {
        case db::StreamedRow::Type::Null:
            key.push_back('\x01');
            break;
        case db::StreamedRow::Type::Integer:
        case db::StreamedRow::Type::Real: {
            const double x = row.type(column) == db::StreamedRow::Type::Integer
                                 ? double(row.integer(column))
                                 : row.real(column);
            std::uint64_t bits;
            std::memcpy(&bits, &x, sizeof bits);
            bits = (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
            char bytes[9] = {'\x02'};
            for (int i = 0; i < 8; ++i) {
                bytes[1 + i] = char((bits >> (56 - 8 * i)) & 0xFF);
            }
            key.append(bytes, sizeof bytes);
            break;
        }
        case db::StreamedRow::Type::Text:
            key.push_back('\x03');
            db::appendSortKey(row.bytes(column), key);
            break;
        case db::StreamedRow::Type::Blob:
            // Never an order of the hosts; kept after text, in the order of its bytes.
            key.push_back('\x04');
            key.append(row.bytes(column));
            key.push_back('\0');
            break;
    }
    if (descending) {
        for (std::size_t i = from; i < key.size(); ++i) {
            key[i] = char(~static_cast<unsigned char>(key[i]));
        }
    }
}

}  // namespace

bool GridModel::arrange(const QString& order, const GridCondition& filter) {
    beginResetModel();
    order_ = order;
    filter_ = filter;
    ids_.clear();
    clearPages();
    bool ok = false;
    const std::vector<OrderTerm> terms = orderTerms(order);
    if (!fields_.isEmpty()) {
        db::Args args;
        QStringList select{QStringLiteral("rowid")};
        for (const OrderTerm& t : terms) {
            select << db::Database::quoteName(t.field);
        }
        QString sql = QStringLiteral("SELECT %1 FROM %2")
                          .arg(select.join(QLatin1Char(',')), db::Database::quoteName(cursor_));
        if (!filter.isEmpty()) {
            sql += QStringLiteral(" WHERE ") + filter.sql(args);
        }
        sql += QStringLiteral(" ORDER BY rowid");
        if (terms.empty()) {
            if (auto ids = db_.queryIntegers(sql, args)) {
                ids_ = std::move(*ids);
                ok = true;
            }
        } else {
            // The rows are read once and sorted here by keys made once per row: the
            // engine's sorter takes several times as long over a year of documents.
            struct Entry {
                std::int64_t rowid;
                std::uint32_t at;
                std::uint32_t size;
            };
            std::vector<Entry> entries;
            std::string keys;
            ok = db_.forEachRow(sql, args, [&](const db::StreamedRow& row) {
                const std::size_t at = keys.size();
                for (std::size_t t = 0; t < terms.size(); ++t) {
                    appendSortKey(row, int(t + 1), terms[t].descending, keys);
                }
                entries.push_back(
                    {row.integer(0), std::uint32_t(at), std::uint32_t(keys.size() - at)});
            });
            if (ok) {
                const char* base = keys.data();
                std::sort(entries.begin(), entries.end(), [base](const Entry& a, const Entry& b) {
                    const int c = std::memcmp(base + a.at, base + b.at, std::min(a.size, b.size));
                    if (c != 0) {
                        return c < 0;
                    }
                    // Ties keep the cursor's own order.
                    return a.size != b.size ? a.size < b.size : a.rowid < b.rowid;
                });
                ids_.reserve(entries.size());
                for (const Entry& e : entries) {
                    ids_.push_back(e.rowid);
                }
            }
        }
    }
    endResetModel();
    return ok;
}

void GridModel::refresh() {
    clearPages();
    if (!ids_.empty() && !columns_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

void GridModel::clearPages() const {
    pages_.clear();
}

int GridModel::fieldIndex(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

const GridModel::Page* GridModel::page(int row) const {
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    const int number = row / kPageRows;
    if (auto it = pages_.find(number); it != pages_.end()) {
        return &it->second;
    }
    if (pages_.size() >= kPagesKept) {
        // The page farthest from this one goes: scrolling comes back to its neighbours.
        auto far = pages_.begin();
        for (auto it = pages_.begin(); it != pages_.end(); ++it) {
            if (std::abs(it->first - number) > std::abs(far->first - number)) {
                far = it;
            }
        }
        pages_.erase(far);
    }
    const int first = number * kPageRows;
    const int last = std::min<int>(first + kPageRows, rowCount());
    db::Args args;
    QStringList select;
    select << QStringLiteral("rowid");
    for (const QString& f : fields_) {
        select << db::Database::quoteName(f);
    }
    for (const auto& c : conditions_) {
        select << QStringLiteral("CASE WHEN ") + c.sql(args) + QStringLiteral(" THEN 1 ELSE 0 END");
    }
    QStringList marks;
    for (int r = first; r < last; ++r) {
        marks << QStringLiteral("?");
        args.push_back(static_cast<long long>(ids_[std::size_t(r)]));
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                            .arg(select.join(QLatin1Char(',')), db::Database::quoteName(cursor_),
                                 marks.join(QLatin1Char(',')));
    Page p;
    const std::size_t n = std::size_t(last - first);
    p.values.assign(n, std::vector<db::Value>(std::size_t(fields_.size())));
    p.holds.assign(n, std::vector<char>(conditions_.size(), 0));
    if (auto rows = db_.query(sql, args)) {
        std::unordered_map<std::int64_t, std::size_t> at;
        for (std::size_t i = 0; i < n; ++i) {
            at.emplace(ids_[std::size_t(first) + i], i);
        }
        for (const auto& values : rows->data) {
            auto it = at.find(values[0].integer());
            if (it == at.end()) {
                continue;
            }
            auto& v = p.values[it->second];
            for (std::size_t f = 0; f < v.size(); ++f) {
                v[f] = values[f + 1];
            }
            auto& h = p.holds[it->second];
            for (std::size_t c = 0; c < h.size(); ++c) {
                h[c] = values[1 + v.size() + c].integer() != 0;
            }
        }
    }
    return &pages_.emplace(number, std::move(p)).first->second;
}

db::Value GridModel::value(int row, const QString& field) const {
    const int f = fieldIndex(field);
    const Page* p = f < 0 ? nullptr : page(row);
    if (!p) {
        return {};
    }
    return p->values[std::size_t(row % kPageRows)][std::size_t(f)];
}

std::int64_t GridModel::rowIdAt(int row) const {
    return row >= 0 && row < rowCount() ? ids_[std::size_t(row)] : 0;
}

int GridModel::rowOfRowId(std::int64_t rowId) const {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] == rowId) {
            return int(i);
        }
    }
    return -1;
}

int GridModel::firstRowWhere(const GridCondition& condition, int from) const {
    if (from < 0) {
        from = 0;
    }
    if (from >= rowCount()) {
        return -1;
    }
    db::Args args;
    const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2")
                            .arg(db::Database::quoteName(cursor_), condition.sql(args));
    auto ids = db_.queryIntegers(sql, args);
    if (!ids || ids->empty()) {
        return -1;
    }
    const std::unordered_set<std::int64_t> matching(ids->begin(), ids->end());
    for (std::size_t i = std::size_t(from); i < ids_.size(); ++i) {
        if (matching.count(ids_[i])) {
            return int(i);
        }
    }
    return -1;
}

QString GridModel::cellText(int row, int column) const {
    if (column < 0 || column >= columnCount()) {
        return {};
    }
    const GridColumn& c = columns_[std::size_t(column)];
    const db::Value v = value(row, c.field);
    if (v.isNull()) {
        return {};
    }
    if (isNumber(v)) {
        if (c.format.contains(QLatin1Char('Z'), Qt::CaseInsensitive) && v.real() == 0) {
            return {};
        }
        return c.displayMask.isEmpty() ? plainNumber(v) : maskedNumber(v, c.displayMask);
    }
    if (auto d = storedDate(v)) {
        return d->toString(QStringLiteral("dd.MM.yy"));
    }
    return v.text();
}

bool GridModel::setField(int row, const QString& field, const db::Value& value) {
    if (!writable_ || row < 0 || row >= rowCount() || fieldIndex(field) < 0) {
        return false;
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                            .arg(db::Database::quoteName(cursor_), db::Database::quoteName(field));
    if (!db_.exec(sql, {value, static_cast<long long>(ids_[std::size_t(row)])})) {
        return false;
    }
    pages_.erase(row / kPageRows);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

bool GridModel::setFieldWhere(const QString& field, const db::Value& value,
                              const GridCondition& among) {
    if (!writable_ || fieldIndex(field) < 0) {
        return false;
    }
    db::Args args{value};
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                            .arg(db::Database::quoteName(cursor_), db::Database::quoteName(field),
                                 (filter_ && among).sql(args));
    if (!db_.exec(sql, args)) {
        return false;
    }
    refresh();
    return true;
}

void GridModel::setRules(std::vector<CellRules> rules) {
    rules_ = std::move(rules);
    compileRules();
    refresh();
}

void GridModel::setPalette(const GridPalette& palette) {
    palette_ = palette;
    if (!ids_.empty() && !columns_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {BackColourRole, TextColourRole});
    }
}

void GridModel::compileRules() {
    clearPages();
    conditions_.clear();
    conditionIndex_.clear();
    std::vector<GridCondition> all;
    for (const CellRules& r : rules_) {
        if (r.back) {
            r.back->conditions(all);
        }
        if (r.text) {
            r.text->conditions(all);
        }
        if (r.bold && !r.bold->isEmpty()) {
            all.push_back(*r.bold);
        }
    }
    for (const auto& c : all) {
        if (conditionIndex_.emplace(c.identity(), int(conditions_.size())).second) {
            conditions_.push_back(c);
        }
    }
}

bool GridModel::holds(int row, const GridCondition& condition) const {
    if (condition.isEmpty()) {
        return true;
    }
    auto it = conditionIndex_.find(condition.identity());
    const Page* p = page(row);
    if (it == conditionIndex_.end() || !p) {
        return false;
    }
    return p->holds[std::size_t(row % kPageRows)][std::size_t(it->second)] != 0;
}

ColourNumber GridModel::backColour(int row, int column) const {
    if (std::size_t(column) < rules_.size()) {
        if (const auto& r = rules_[std::size_t(column)].back) {
            return r->colour(palette_,
                             [this, row](const GridCondition& c) { return holds(row, c); });
        }
    }
    return palette_.back_color;
}

ColourNumber GridModel::textColour(int row, int column) const {
    if (std::size_t(column) < rules_.size()) {
        if (const auto& r = rules_[std::size_t(column)].text) {
            return r->colour(palette_,
                             [this, row](const GridCondition& c) { return holds(row, c); });
        }
    }
    return kBlack;
}

bool GridModel::isBold(int row, int column) const {
    if (std::size_t(column) < rules_.size()) {
        if (const auto& b = rules_[std::size_t(column)].bold) {
            return holds(row, *b);
        }
    }
    return false;
}

void GridModel::setHeaderPicture(int column, const QString& stored) {
    if (column < 0 || std::size_t(column) >= pictures_.size() ||
        pictures_[std::size_t(column)] == stored) {
        return;
    }
    pictures_[std::size_t(column)] = stored;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString GridModel::headerPicture(int column) const {
    return column >= 0 && std::size_t(column) < pictures_.size() ? pictures_[std::size_t(column)]
                                                                 : QString();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ids_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    const bool check = checkBox_ && column == 0;
    const GridColumn& c = columns_[std::size_t(column)];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:  // what an editable combo over the model lists
            return check ? QVariant() : QVariant(cellText(row, column));
        case Qt::CheckStateRole:
            if (!check) {
                return {};
            }
            return value(row, c.field).logical() ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole: {
            Qt::Alignment a = Qt::AlignVCenter;
            switch (c.alignment) {
                case CellAlignment::Left:
                    a |= Qt::AlignLeft;
                    break;
                case CellAlignment::Right:
                    a |= Qt::AlignRight;
                    break;
                case CellAlignment::Centre:
                    a |= Qt::AlignHCenter;
                    break;
                case CellAlignment::Automatic:
                    a |= check                           ? Qt::AlignHCenter
                         : isNumber(value(row, c.field)) ? Qt::AlignRight
                                                         : Qt::AlignLeft;
                    break;
            }
            return QVariant::fromValue(a);
        }
        case ValueRole:
            return toVariant(value(row, c.field));
        case BackColourRole:
            return backColour(row, column).value;
        case TextColourRole:
            return textColour(row, column).value;
        case BoldRole:
            return isBold(row, column);
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return columns_[std::size_t(section)].shownCaption();
    }
    if (role == HeaderPictureRole) {
        const QString p = headerPicture(section);
        return p.isEmpty() ? QVariant() : QVariant(p);
    }
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Every cell is read-only; a mark changes only through the host.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace vorn::grids
