#pragma once

// Values of a streamed row taken without making a Value first, for the columns read for every
// row of a large result.

#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::db {

// A date as Value::date() reads it: a date held as the engine keeps dates ('YYYY-MM-DD') is
// taken from its digits, and anything else is read through the Value.
inline QDate streamedDate(const StreamedRow& row, int column) {
    // The type and the text in one call.
    const StreamedRow::Cell cell = row.cell(column);
    if (cell.type == StreamedRow::Type::Null) {
        return QDate();
    }
    if (cell.type == StreamedRow::Type::Text) {
        const std::string_view t = cell.text;
        if (t.size() < 10) {
            return QDate();  // too short to hold a date, as Value::date() finds
        }
        if (t.size() == 10 && t[4] == '-' && t[7] == '-') {
            const auto digits = [&t](std::size_t from, std::size_t n) {
                int v = 0;
                for (std::size_t i = from; i < from + n; ++i) {
                    if (t[i] < '0' || t[i] > '9') {
                        return -1;
                    }
                    v = v * 10 + (t[i] - '0');
                }
                return v;
            };
            const int y = digits(0, 4);
            const int m = digits(5, 2);
            const int d = digits(8, 2);
            if (y >= 0 && m >= 0 && d >= 0) {
                return QDate(y, m, d);
            }
        }
    }
    return row.value(column).date();
}

// The text of one column as QString::fromUtf8 makes it from the row's text, made anew only when
// it differs from the row before: a code or a note that repeats down a result is one text.
class RepeatedText {
public:
    const QString& operator()(const StreamedRow& row, int column) {
        // A stored text is read with its type in one call; a number as the engine writes it.
        const StreamedRow::Cell cell = row.cell(column);
        const std::string_view t = cell.type == StreamedRow::Type::Text   ? cell.text
                                   : cell.type == StreamedRow::Type::Null ? std::string_view()
                                                                          : row.text(column);
        const bool null = t.data() == nullptr;
        if (!made_ || null != null_ || t != bytes_) {
            if (t.empty()) {
                bytes_.clear();
            } else {
                bytes_.assign(t);
            }
            null_ = null;
            text_ = QString::fromUtf8(t);
            made_ = true;
        }
        return text_;
    }

private:
    bool made_ = false;
    bool null_ = false;
    std::string bytes_;
    QString text_;
};

// The texts of the columns whose values repeat across a large result (codes, their types, names,
// switches), each decoded once and then shared: a text met before is the same QString. An empty
// text is the null QString. With `trimmed` the pool gives each text trimmed, as it was decoded
// and trimmed before. A result of texts that never repeat stops filling the pool at its limit.
class TextPool {
public:
    explicit TextPool(bool trimmed = false) : trimmed_(trimmed) {}

    QString get(const StreamedRow& row, int column) { return held(row, column); }

    // The same text where the pool holds it, so that taking it costs nothing: a pooled text
    // stays as long as the pool, one past its limit until the column's next text.
    const QString& held(const StreamedRow& row, int column) {
        // A number as the engine writes it.
        const std::string_view bytes = row.filledText(column);
        if (bytes.empty()) {
            return none_;
        }
        // A column often holds the text of the row before (the codes of one document's lines).
        if (std::size_t(column) >= columns_.size()) {
            columns_.resize(std::size_t(column) + 1);
        }
        Column& c = columns_[std::size_t(column)];
        if (c.last && std::string_view(c.last->bytes) == bytes) {
            return c.last->text;
        }
        const std::uint64_t hash = hashOf(bytes);
        if (const Entry* found = find(bytes, hash)) {
            c.last = found;
            return found->text;
        }
        QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        if (trimmed_) {
            text = std::move(text).trimmed();
        }
        if (entries_.size() < kLimit) {
            c.last = &add(bytes, hash, std::move(text));
            return c.last->text;
        }
        c.beyond = std::move(text);
        return c.beyond;
    }

private:
    static constexpr std::size_t kLimit = 16384;
    // A text met, with the bytes it was decoded from. A deque never moves them, so the slots
    // and the columns' last texts point at them as the pool grows.
    struct Entry {
        std::string bytes;
        std::uint64_t hash;
        QString text;
    };
    struct Column {
        const Entry* last = nullptr;  // the text it gave last from the pool
        QString beyond;               // its last text past the limit
    };

    // The bytes taken eight at a time: the codes and names pooled are a few dozen bytes long.
    static std::uint64_t hashOf(std::string_view b) {
        constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
        std::uint64_t h = kMix ^ b.size();
        const char* p = b.data();
        std::size_t n = b.size();
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * kMix;
            h ^= h >> 29;
        }
        if (n > 0) {
            std::uint64_t w = 0;
            for (std::size_t i = 0; i < n; ++i) {
                w |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
            }
            h = (h ^ w) * kMix;
            h ^= h >> 29;
        }
        return h;
    }

    const Entry* find(std::string_view bytes, std::uint64_t hash) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = slots_[i];
            if (slot == 0) {
                return nullptr;
            }
            const Entry& e = entries_[slot - 1];
            if (e.hash == hash && std::string_view(e.bytes) == bytes) {
                return &e;
            }
        }
    }

    const Entry& add(std::string_view bytes, std::uint64_t hash, QString text) {
        // Kept at most half full, so that a text not met stops at an empty slot soon.
        if ((entries_.size() + 1) * 2 > slots_.size()) {
            std::vector<std::uint32_t> grown(std::max<std::size_t>(64, slots_.size() * 2), 0);
            for (std::size_t k = 0; k < entries_.size(); ++k) {
                place(grown, entries_[k].hash, std::uint32_t(k + 1));
            }
            slots_ = std::move(grown);
        }
        entries_.push_back({std::string(bytes), hash, std::move(text)});
        place(slots_, hash, std::uint32_t(entries_.size()));
        return entries_.back();
    }

    static void place(std::vector<std::uint32_t>& table, std::uint64_t hash, std::uint32_t slot) {
        const std::size_t mask = table.size() - 1;
        std::size_t i = std::size_t(hash) & mask;
        while (table[i] != 0) {
            i = (i + 1) & mask;
        }
        table[i] = slot;
    }

    bool trimmed_;
    const QString none_;
    std::deque<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // a place in `entries_` and one, 0 for none
    std::vector<Column> columns_;
};

}  // namespace vorn::db
