#include "shell/schema/kept_tables.h"

#include <QStringList>

#include <cstring>

namespace vorn::shell::schema::kept {

QString guardHeldOff() {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1)").arg(QLatin1String(kGuardTable));
}

QString shownFieldList() {
    QStringList out;
    for (const char* f : kShownFields) {
        out << QString::fromLatin1(f);
    }
    return out.join(QLatin1String(", "));
}

QString unitsOf(const QString& o) {
    return QStringLiteral("CAST(round(%1.sumop * 100) AS INTEGER)").arg(o);
}

QString countedOf(const QString& o) {
    return QStringLiteral(
               "%1.schd NOT LIKE '5%' AND %1.schd NOT LIKE '017%' AND %1.schd NOT LIKE '018%' AND "
               "%1.schk NOT LIKE '017%' AND %1.schk NOT LIKE '018%'")
        .arg(o);
}

QString sumOf(const QString& counter) {
    return QStringLiteral(
               "(SELECT CASE WHEN count(o.sumop) > 0 THEN total(%1) / 100.0 END FROM "
               "operab o WHERE o.counter = %2)")
        .arg(unitsOf(QStringLiteral("o")), counter);
}

QString sumNo500Of(const QString& counter) {
    return QStringLiteral(
               "(SELECT CASE WHEN count(CASE WHEN %1 THEN o.sumop END) > 0 THEN "
               "total(CASE WHEN %1 THEN %2 END) / 100.0 END FROM operab o WHERE "
               "o.counter = %3)")
        .arg(countedOf(QStringLiteral("o")), unitsOf(QStringLiteral("o")), counter);
}

// The engine's own functions only: every program that writes the file runs the rules.
QString journalSelectOf(const QString& which) {
    return QStringLiteral(
               "SELECT d.counter, d.c_org, d.datdok, d.koddok, d.numdok, d.datecreate, d.soder, "
               "d.rsch, d.c_dogovor, %1, %2, f.kspad, f.kodad, f.kspak, f.kodak, h.im_comp, "
               "h.rec_insert, h.rec_update FROM documents d LEFT JOIN operab f ON f.id = (SELECT "
               "min(x.id) FROM operab x WHERE x.counter = d.counter) LEFT JOIN documents_dop h ON "
               "h.c_tab = (SELECT min(x.c_tab) FROM documents_dop x WHERE x.counter = "
               "d.counter) WHERE %3")
        .arg(sumOf(QStringLiteral("d.counter")), sumNo500Of(QStringLiteral("d.counter")), which);
}

QString journalRowsOf(const QString& which) {
    return QStringLiteral("INSERT INTO documents_journal (%1) ").arg(journalColumnList()) +
           journalSelectOf(which);
}

QString journalColumnList() {
    return QStringLiteral(
        "counter, c_org, datdok, koddok, numdok, datecreate, soder, rsch, c_dogovor, sumdok, "
        "sumdok_no500, kspad, kodad, kspak, kodak, im_comp, rec_insert, rec_update");
}

// The posting's type of means may be empty; the months keep it as 0 (no type has that key),
// since a unique key never matches an empty value and each empty one would start a row.
QString turnoverValue(const char* key, const QString& row) {
    const QString column =
        row.isEmpty() ? QString::fromUtf8(key) : row + u'.' + QString::fromUtf8(key);
    return std::strcmp(key, "id_means") == 0 ? QStringLiteral("ifnull(%1, 0)").arg(column) : column;
}

QString turnoverKeys(const QString& row) {
    QStringList out;
    for (const char* k : kTurnoverKeys) {
        out << (row.isEmpty() ? QString::fromUtf8(k) : turnoverValue(k, row));
    }
    return out.join(QLatin1String(", "));
}

QString turnoverSumsOf(const QString& which) {
    // Grouped by the bytes, which a sort compares without calling the code-page collation;
    // groups that the collation takes for one (trailing blanks) meet in the upsert.
    QStringList bytes;
    for (const char* k : kTurnoverKeys) {
        const QString v = turnoverValue(k, QStringLiteral("operab"));
        bytes << (std::strcmp(k, "id_means") == 0 ? v : v + QStringLiteral(" COLLATE BINARY"));
    }
    return QStringLiteral(
               "INSERT INTO operab_months (doc_c_org, month, %1, kop, n) SELECT doc_c_org, "
               "substr(doc_datdok, 1, 7) || '-01', %2, sum(CAST(round(sumop * 100) AS INTEGER)), "
               "count(*) FROM operab WHERE doc_c_org IS NOT NULL AND doc_datdok IS NOT NULL AND "
               "(%3) GROUP BY doc_c_org, substr(doc_datdok, 1, 7), %4 ON CONFLICT (doc_c_org, "
               "month, %1) DO UPDATE SET kop = kop + excluded.kop, n = n + excluded.n")
        .arg(turnoverKeys({}), turnoverKeys(QStringLiteral("operab")), which,
             bytes.join(QLatin1String(", ")));
}

}  // namespace vorn::shell::schema::kept
