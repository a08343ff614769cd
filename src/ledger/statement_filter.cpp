/*
 * Turns the choice of a statement and an entered account code into SQL conditions with bound
 * values, for the statements to build their queries from. One builder makes the organisation,
 * budget kind and correspondent conditions for three sets of column prefixes; the period is a
 * separate condition that the caller appends. AccountScope settles its code and prefix length on
 * construction, and its tests, in memory and in SQL, work from those.
 */
#include "ledger/statement_filter.h"
#include "ledger/journal_code.h"

namespace vorn::ledger {

namespace {

db::Args valuesOf(const QStringList& codes) {
    db::Args out;
    for (const QString& c : codes) {
        out.push_back(c);
    }
    return out;
}

// The prefixes are pasted before the column names ("o.doc_" reads o.doc_c_org, "d." reads d.c_org)
// and become SQL text unbound, so they must be fixed text.
db::SqlCondition choiceOver(const StatementChoice& choice, const QString& orgs,
                            const QString& codes) {
    db::Args organisations;
    for (int org : choice.organisations) {
        organisations.push_back(org);
    }
    db::SqlCondition w = db::SqlCondition::in(orgs + QStringLiteral("c_org"), organisations);
    w.append(db::SqlCondition::in(codes + QStringLiteral("vidb"), valuesOf(choice.kinds)));
    if (!choice.koran.isEmpty()) {
        w.append(db::SqlCondition::in(codes + QStringLiteral("koran"), valuesOf(choice.koran)));
    }
    return w;
}

// Past every character in the collation's order: the upper end of the codes that begin with a
// text.
const QString kPastEvery = QString::fromUcs4(U"\U0010FFFF", 1);

}  // namespace

db::SqlCondition postingChoice(const StatementChoice& choice) {
    return choiceOver(choice, QStringLiteral("o.doc_"), QStringLiteral("o."));
}

db::SqlCondition documentChoice(const StatementChoice& choice) {
    return choiceOver(choice, QStringLiteral("d."), QStringLiteral("o."));
}

db::SqlCondition postingPeriod(const StatementChoice& choice) {
    return {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok <= ?"), {choice.from, choice.to}};
}

// Budget kinds and correspondent analytics are left out, being columns of the postings, so the
// range may take documents that have no posting of the choice.
db::SqlCondition journalRange(const StatementChoice& choice) {
    db::Args organisations;
    for (int org : choice.organisations) {
        organisations.push_back(org);
    }
    db::SqlCondition w = db::SqlCondition::in(QStringLiteral("j.c_org"), organisations);
    w.append({QStringLiteral("j.datdok >= ? AND j.datdok <= ?"), {choice.from, choice.to}});
    return w;
}

db::SqlCondition balanceChoice(const StatementChoice& choice) {
    return choiceOver(choice, QStringLiteral("b."), QStringLiteral("b."));
}

std::optional<QString> emptyListMessage(const StatementChoice& choice) {
    if (choice.organisations.empty()) {
        return QStringLiteral(
            "Список организаций пуст: не выбрана ни одна организация. Ведомость не построена.");
    }
    if (choice.kinds.isEmpty()) {
        return QStringLiteral(
            "Список видов бюджета пуст: не выбран ни один вид бюджета. Ведомость не построена.");
    }
    return std::nullopt;
}

AccountScope::AccountScope(const QString& entered)
    : code_(entered.leftJustified(10, QLatin1Char(' '), true)), exact_(rtrim(code_)) {
    // The code is ten characters by now, padded or cut. "201 00 000" gives prefix 3, "201 11 000"
    // gives 6 and "201 11 610" gives 0. A bare "201" ends in blanks, not zeros, so it stands only
    // for itself.
    if (code_.mid(7, 3) == QLatin1String("000")) {
        prefix_ = code_.mid(4, 2) == QLatin1String("00") ? 3 : 6;
    }
}

bool AccountScope::contains(const QString& sch) const {
    if (prefix_ == 0) {
        return rtrim(sch) == exact_;
    }
    return sch.left(prefix_) == code_.left(prefix_);
}

db::SqlCondition AccountScope::condition(const QString& column) const {
    if (prefix_ == 0) {
        return {column + QStringLiteral(" = ?"), {code_}};
    }
    // The range finds the codes in the column's index; the part compared as it stands keeps
    // the test exact where the collation would pass over blanks.
    const QString head = code_.left(prefix_);
    // The values follow the order of the question marks. For "201 00 000" they are "201", "201"
    // with U+10FFFF after it, and "201" again for the substr test.
    return {
        QStringLiteral("(%1 >= ? AND %1 < ? AND substr(%1, 1, %2) = ?)").arg(column).arg(prefix_),
        {head, head + kPastEvery, head}};
}

db::SqlCondition AccountScope::touchedBy() const {
    const db::SqlCondition d = condition(QStringLiteral("o.schd"));
    const db::SqlCondition k = condition(QStringLiteral("o.schk"));
    db::SqlCondition out{
        QStringLiteral("(") + d.sql + QStringLiteral(" OR ") + k.sql + QStringLiteral(")"), d.args};
    out.args.insert(out.args.end(), k.args.begin(), k.args.end());
    return out;
}

std::vector<db::SqlCondition> AccountScope::sides() const {
    const db::SqlCondition d = condition(QStringLiteral("o.schd"));
    db::SqlCondition k = condition(QStringLiteral("o.schk"));
    // The accounts are never null, so the debit side's test is never unknown.
    k.append({QStringLiteral("NOT (") + d.sql + QStringLiteral(")"), d.args});
    // The parts do not overlap: a posting with both accounts in the scope comes in the debit part
    // alone, so reading one after the other counts it once.
    return {d, k};
}

}  // namespace vorn::ledger
