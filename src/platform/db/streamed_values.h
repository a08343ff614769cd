#pragma once

// Values of a streamed row taken without making a Value first, for the columns read for every
// row of a large result.

#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorn::db {

// A date as Value::date() reads it: a date held as the engine keeps dates ('YYYY-MM-DD') is
// taken from its digits, and anything else is read through the Value.
inline QDate streamedDate(const StreamedRow& row, int column) {
    const StreamedRow::Type type = row.type(column);
    if (type == StreamedRow::Type::Null) {
        return QDate();
    }
    if (type == StreamedRow::Type::Text) {
        const std::string_view t = row.text(column);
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

    QString get(const StreamedRow& row, int column) {
        // A stored text is read with its type in one call; a number as the engine writes it.
        const StreamedRow::Cell cell = row.cell(column);
        const std::string_view bytes = cell.type == StreamedRow::Type::Text   ? cell.text
                                       : cell.type == StreamedRow::Type::Null ? std::string_view()
                                                                              : row.text(column);
        if (bytes.empty()) {
            return {};
        }
        // A column often holds the text of the row before (the codes of one document's lines).
        if (std::size_t(column) >= last_.size()) {
            last_.resize(std::size_t(column) + 1);
        }
        Last& last = last_[std::size_t(column)];
        if (last.text && last.bytes == bytes) {
            return *last.text;
        }
        if (const auto found = texts_.find(bytes); found != texts_.end()) {
            last = {found->first, &found->second};
            return found->second;
        }
        QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        if (trimmed_) {
            text = std::move(text).trimmed();
        }
        if (texts_.size() < kLimit) {
            const auto added = texts_.emplace(std::string_view(keys_.emplace_back(bytes)), text);
            last = {added.first->first, &added.first->second};
        }
        return text;
    }

private:
    static constexpr std::size_t kLimit = 16384;
    struct Last {
        std::string_view bytes;  // a key of the pool
        const QString* text = nullptr;
    };
    bool trimmed_;
    std::deque<std::string> keys_;  // the bytes the keys view; a deque never moves them
    // The map's nodes, and so their texts, stay where they are while it grows.
    std::unordered_map<std::string_view, QString> texts_;
    std::vector<Last> last_;  // per column, the text it gave last from the pool
};

}  // namespace vorn::db
