#pragma once

// A condition over the fields of a row of a grid's cursor: fields compared with values,
// joined with and, or and not, and the constant true. It is the grid's filter (the host's
// condition and the user's, joined), the search of a typed text, and the conditions of the
// colour rules. Its SQL form names the fields quoted and binds every value, so a typed text
// or a cell value, quotes included, only ever stands for itself.

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vorn::grids {

class GridCondition {
public:
    enum class Op {
        Equal,  // text equal apart from trailing blanks
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        BeginsWith,  // the field's text, folded (text::folded), begins with the value folded
        Matches,     // the field's text, folded, contains the value; * and ? are wildcards
    };

    // No condition: joined with another it gives the other; as a filter it lets every row
    // through.
    GridCondition() = default;

    static GridCondition always();
    static GridCondition compare(const QString& field, Op op, const db::Value& value);
    static GridCondition equal(const QString& field, const db::Value& value) {
        return compare(field, Op::Equal, value);
    }
    // A logical field (0 or 1) that holds.
    static GridCondition isTrue(const QString& field) { return compare(field, Op::Equal, 1); }
    // What the filter window makes of a typed text: the text lower-cased and without its
    // surrounding blanks, found anywhere in the field (with its wildcards) when anyPart is
    // set, else at its start. An empty text gives no condition.
    static GridCondition typed(const QString& field, const QString& text, bool anyPart);
    // A condition that the program writes itself over the cursor's fields, with a ? for each
    // value it binds (a caller's summary or selective condition on a reference window's rows).
    // It never holds typed text. An empty text gives no condition.
    static GridCondition written(const QString& sql, const db::Args& args = {});

    bool isEmpty() const { return !node_; }

    // Both must hold; an empty side gives the other. Each side keeps its own meaning: a
    // side joined with or stays one alternative of the whole.
    friend GridCondition operator&&(const GridCondition& a, const GridCondition& b);
    friend GridCondition operator||(const GridCondition& a, const GridCondition& b);
    friend GridCondition operator!(const GridCondition& a);

    // The condition for a WHERE over the cursor, its values appended to `args` in the order
    // of their marks. An empty condition is "1".
    QString sql(db::Args& args) const;
    // The fields it reads.
    QStringList fields() const;
    // What makes two conditions the same one (the rules of a grid share theirs).
    const void* identity() const { return node_.get(); }

    struct Node;  // known to the implementation only

private:
    explicit GridCondition(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

// A LIKE pattern (ESCAPE '\') of typed text in which * stands for any run of characters and
// ? for any one; % and _ stand for themselves.
QString wildcardPattern(const QString& text);

}  // namespace vorn::grids
