/*
 * Builds conditions as trees of shared, constant nodes and turns a tree into SQL text with ? marks
 * and a parallel list of values. The factories make the leaves, and the operators put And, Or and
 * Not nodes above their operands' nodes without copying those. nodeSql walks the tree from left to
 * right and appends the values as it writes their marks, so text and values must stay in step. A
 * null node is the empty condition, which the operators drop.
 */
#include "ui/grids/grid_condition.h"

#include "platform/db/database.h"
#include "platform/text.h"

#include <vector>

namespace vorn::grids {

// Just the members that fit kind are filled: Compare uses field, op and value; And and Or hold two
// parts, Not holds one; Written uses written and args; True uses none.
struct GridCondition::Node {
    enum class Kind { True, Compare, And, Or, Not, Written };
    Kind kind = Kind::True;
    QString field;
    Op op = Op::Equal;
    db::Value value;
    std::vector<std::shared_ptr<const Node>> parts;
    QString written;  // Written: the program's text
    db::Args args;    // Written: its values
};

namespace {

const char* comparison(GridCondition::Op op) {
    switch (op) {
        case GridCondition::Op::NotEqual:
            return "<>";
        case GridCondition::Op::Less:
            return "<";
        case GridCondition::Op::LessOrEqual:
            return "<=";
        case GridCondition::Op::Greater:
            return ">";
        case GridCondition::Op::GreaterOrEqual:
            return ">=";
        // Equal lands here; nodeSql deals with BeginsWith and Matches before it asks for a sign.
        default:
            return "=";
    }
}

}  // namespace

// Unlike an empty condition this one has a node, so it survives joining: always() || x holds for
// every row, whereas an empty condition || x is just x.
GridCondition GridCondition::always() {
    return GridCondition(std::make_shared<const Node>());
}

GridCondition GridCondition::compare(const QString& field, Op op, const db::Value& value) {
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Compare;
    n->field = field;
    n->op = op;
    n->value = value;
    return GridCondition(std::move(n));
}

GridCondition GridCondition::typed(const QString& field, const QString& text, bool anyPart) {
    const QString value = text.trimmed().toLower();
    if (value.isEmpty()) {
        return {};
    }
    return compare(field, anyPart ? Op::Matches : Op::BeginsWith, value);
}

GridCondition GridCondition::written(const QString& sql, const db::Args& args) {
    if (sql.trimmed().isEmpty()) {
        return {};
    }
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Written;
    n->written = sql;
    n->args = args;
    return GridCondition(std::move(n));
}

GridCondition operator&&(const GridCondition& a, const GridCondition& b) {
    if (a.isEmpty()) {
        return b;
    }
    if (b.isEmpty()) {
        return a;
    }
    auto n = std::make_shared<GridCondition::Node>();
    n->kind = GridCondition::Node::Kind::And;
    n->parts = {a.node_, b.node_};
    return GridCondition(std::move(n));
}

GridCondition operator||(const GridCondition& a, const GridCondition& b) {
    if (a.isEmpty()) {
        return b;
    }
    if (b.isEmpty()) {
        return a;
    }
    auto n = std::make_shared<GridCondition::Node>();
    n->kind = GridCondition::Node::Kind::Or;
    n->parts = {a.node_, b.node_};
    return GridCondition(std::move(n));
}

GridCondition operator!(const GridCondition& a) {
    // The negation of no condition is still no condition, not one that refuses every row.
    if (a.isEmpty()) {
        return a;
    }
    auto n = std::make_shared<GridCondition::Node>();
    n->kind = GridCondition::Node::Kind::Not;
    n->parts = {a.node_};
    return GridCondition(std::move(n));
}

namespace {

QString nodeSql(const GridCondition::Node& n, db::Args& args);

QString joined(const GridCondition::Node& n, const char* word, db::Args& args) {
    QStringList parts;
    for (const auto& p : n.parts) {
        // The brackets keep a part whole: a written text a = 1 OR b = 2 joined by And with c = 3
        // gives (a = 1 OR b = 2) AND (c = 3).
        parts << QLatin1Char('(') + nodeSql(*p, args) + QLatin1Char(')');
    }
    return parts.join(QLatin1Char(' ') + QLatin1String(word) + QLatin1Char(' '));
}

QString nodeSql(const GridCondition::Node& n, db::Args& args) {
    using Kind = GridCondition::Node::Kind;
    using Op = GridCondition::Op;
    switch (n.kind) {
        case Kind::True:
            return QStringLiteral("1");
        case Kind::And:
            return joined(n, "AND", args);
        case Kind::Or:
            return joined(n, "OR", args);
        case Kind::Not:
            return QStringLiteral("NOT (") + nodeSql(*n.parts.front(), args) + QLatin1Char(')');
        case Kind::Written:
            // The text goes in as it stands, so its ? marks must match these values in number and
            // order.
            args.insert(args.end(), n.args.begin(), n.args.end());
            return n.written;
        case Kind::Compare:
            break;
    }
    const QString field = db::Database::quoteName(n.field);
    // A search folds both sides, so that "семенов" finds "Семёнов" as well as "СЕМЕНОВ".
    if (n.op == Op::BeginsWith) {
        // Escaping comes before the % is added, so that just the added one acts as a wildcard.
        args.push_back(db::Database::likeEscape(text::folded(n.value.text())) + QLatin1Char('%'));
        return QStringLiteral("vfold(%1) LIKE ? ESCAPE '\\'").arg(field);
    }
    if (n.op == Op::Matches) {
        args.push_back(QLatin1Char('%') + wildcardPattern(text::folded(n.value.text())) +
                       QLatin1Char('%'));
        return QStringLiteral("vfold(%1) LIKE ? ESCAPE '\\'").arg(field);
    }
    args.push_back(n.value);
    // Text compares in the order of the code page with trailing blanks ignored, as the
    // tables' own text columns do; numbers compare as numbers whatever the collation.
    return QStringLiteral("%1 %2 ? COLLATE CP1251").arg(field, QLatin1String(comparison(n.op)));
}

void collectFields(const GridCondition::Node& n, QStringList& out) {
    if (n.kind == GridCondition::Node::Kind::Compare) {
        // Names compare without regard to case, so Summa and summa are listed once, in the
        // spelling met first.
        if (!out.contains(n.field, Qt::CaseInsensitive)) {
            out << n.field;
        }
        return;
    }
    for (const auto& p : n.parts) {
        collectFields(*p, out);
    }
}

}  // namespace

// Values are added after those already in args, so a caller can first bind the marks that come
// earlier in its statement.
QString GridCondition::sql(db::Args& args) const {
    return node_ ? nodeSql(*node_, args) : QStringLiteral("1");
}

QStringList GridCondition::fields() const {
    QStringList out;
    if (node_) {
        collectFields(*node_, out);
    }
    return out;
}

QString wildcardPattern(const QString& text) {
    // Escaping must come first; done last, it would also escape the % and _ that replace * and ?.
    // So 5%* becomes 5\%* and then 5\%%.
    QString out = db::Database::likeEscape(text);
    out.replace(QLatin1Char('*'), QLatin1Char('%'));
    out.replace(QLatin1Char('?'), QLatin1Char('_'));
    return out;
}

}  // namespace vorn::grids
