#pragma once

// The sources of the additional analytics picker (cls_text_koran): the three tables of
// additional analytics and the other small code-and-name books of the same shape, twelve
// kinds in all, and what a host makes of a choice among them: the set rows (all codes, the
// marked codes, all but the marked ones) or one code become a condition on the host's
// column with its values bound, never text put into the host's statement.

#include "platform/db/database.h"
#include "ui/controls/code_check.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorn::controls {

struct KoranKind {
    int kind = 0;
    QString label;  // Label1
    QString table;
    QString codeField;
    QString nameField;
    QString defaultField;  // empty: none
    QString keyField;      // empty: none
    QString order;
    bool takesCondition = false;  // the host's condition narrows the book
    bool readOnly = false;        // the reference window offers no editing
    int codeLength = 30;
    QString caption;  // the reference window's

    // The book of the code box and of the reference window, under the host's condition.
    CodeBook book(const BookCondition& where) const;
};

// The kind 1 to 12; nothing for any other number.
const KoranKind* koranKind(int kind);

// The host's column as a condition names it: a column, or a table's column ("o.koran"), each
// name quoted; an expression the host wrote ("coalesce(o.id_means, 0)") as it stands.
QString hostColumn(const QString& column);

// The three set rows of the list before the codes.
enum class KoranRow { All = 0, Selected = 1, AllButSelected = 2 };
inline constexpr int kKoranSetRows = 3;

// What the picker reads of its book: the list's rows and the keys of codes.
class KoranBook {
public:
    struct Row {
        QString code;  // trimmed
        QString name;  // trimmed
    };

    // The host's condition only counts for the kinds that take one.
    KoranBook(db::Database& db, const KoranKind& kind, BookCondition where);

    const KoranKind& kind() const { return kind_; }
    const BookCondition& where() const { return where_; }

    // The list: the three set rows, then one row per record under the condition in the
    // kind's order. `starting` is the last record marked as the default (its row), else 0.
    std::vector<Row> list(int* starting = nullptr) const;
    // The key of the first record with the code under the condition; 0 when there is none
    // (and for the kinds without a key).
    std::int64_t get_c_tab(const QString& code) const;
    // The condition on a host's column for a row of the list (row 0, 1, 2 the set rows, a
    // code otherwise): nothing for all codes; membership in the marked records, or its
    // opposite; equality with the code (or its key, with byKey). A key that a code does not
    // have compares with 0.
    BookCondition condition(const QString& column, int row, const QString& code, bool byKey) const;
    // The codes (with byKey the keys) of the marked records under the condition, as the marks
    // stand now; nothing when they cannot be read.
    std::optional<db::Args> markedValues(bool byKey) const;

private:
    BookCondition marked(bool byKey) const;

    db::Database& db_;
    const KoranKind& kind_;
    BookCondition where_;
};

}  // namespace vorn::controls
