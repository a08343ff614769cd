#include "reporting/source_sets.h"

#include "shell/services/session.h"

namespace vorn::reporting {

namespace {

bool take(db::Database& db, const QString& name, const QString& head,
          const db::SqlCondition& where) {
    return db.createCursor(name, head + QStringLiteral(" WHERE ") + where.sql, where.args);
}

}  // namespace

std::optional<SourceSets> takeSourceSets(shell::Session& session, const RunValues& values,
                                         bool speedUp) {
    SourceSets sets;
    if (!speedUp) {
        return sets;
    }
    db::Database& db = session.database();
    SourceSets made;
    made.cursors = true;
    made.s_documents = session.oadm.GetNameCursor(QStringLiteral("tmpCursor_documents_"));
    made.s_operab = session.oadm.GetNameCursor(QStringLiteral("tmpCursor_operab_"));
    made.s_ostatb = session.oadm.GetNameCursor(QStringLiteral("tmpCursor_ostatb_"));
    db::SqlCondition documents = values.orgIn(QStringLiteral("d.c_org"));
    documents.append({QStringLiteral("d.datdok >= ? AND d.datdok < ? AND d.koddok <> '90'"),
                      {values.periodFrom(), values.periodBefore()}});
    db::SqlCondition operations = values.kindIn(QStringLiteral("o.vidb"));
    operations.append(
        {QStringLiteral("o.counter IN (SELECT counter FROM %1)").arg(made.s_documents), {}});
    db::SqlCondition balances = values.orgIn(QStringLiteral("b.c_org"));
    balances.append({QStringLiteral("b.data = ?"), {values.balanceDate}});
    balances.append(values.kindIn(QStringLiteral("b.vidb")));
    const bool ok =
        take(db, made.s_documents, QStringLiteral("SELECT d.* FROM documents d"), documents) &&
        take(db, made.s_operab, QStringLiteral("SELECT o.* FROM operab o"), operations) &&
        take(db, made.s_ostatb, QStringLiteral("SELECT b.* FROM ostatb b"), balances);
    if (!ok) {
        closeSourceSets(session, made);
        return std::nullopt;
    }
    return made;
}

void closeSourceSets(shell::Session& session, const SourceSets& sets) {
    if (!sets.cursors) {
        return;
    }
    db::Database& db = session.database();
    for (const QString& name : {sets.s_documents, sets.s_operab, sets.s_ostatb}) {
        if (db.cursorExists(name)) {
            db.dropCursor(name);
        }
    }
}

}  // namespace vorn::reporting
