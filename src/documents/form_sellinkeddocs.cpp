/*
 * Finds one organisation's documents of a given kind in a single month and turns the ticked ones
 * into a text of numbers. The constructor does all the reading: caption, then rows, then the ticks
 * for numbers passed in. After that cmdOk needs only the rows.
 */
#include "documents/form_sellinkeddocs.h"

#include "shell/services/cls_date.h"
#include "shell/services/public_vars.h"

#include <QStringList>

namespace vorn::documents {

form_sellinkeddocs::form_sellinkeddocs(db::Database& db, const shell::PublicVars& vars,
                                       shell::cls_Date& odate, const QString& koddok,
                                       const QString& chosen, int left, int top)
    : caption(QStringLiteral("  Выбор связанных документов")), left(left), top(top) {
    // The general caption stays when the query fails or finds no such kind.
    if (auto rs = db.query(u"SELECT viddok, imdok FROM viddokb WHERE trim(kod) = ? LIMIT 1",
                           {koddok.trimmed()});
        rs && !rs->empty()) {
        caption = QStringLiteral(" Выбор связ. документов   (") + (*rs)[0][0].text().trimmed() +
                  QStringLiteral(" - ") + (*rs)[0][1].text().trimmed() + QStringLiteral(")");
    }
    const QDate today = odate.GetDate();
    // The year comes from m_year and only the month from the working date: m_year 2023 with
    // 15.03.2024 lists 01.03.2023 to 31.03.2023.
    load(db, vars, QDate(vars.m_year, today.month(), 1), koddok);
    preselect(chosen);
}

void form_sellinkeddocs::load(db::Database& db, const shell::PublicVars& vars, const QDate& month,
                              const QString& koddok) {
    // A document without operations is listed; one whose operations all lack a debit
    // account is not.
    auto rs = db.query(
        u"SELECT d.datdok, d.numdok, d.soder, vsum(o.sumop), count(o.id) FROM documents d "
        u"LEFT JOIN operab o ON o.counter = d.counter WHERE d.c_org = ? AND trim(d.koddok) = ? "
        u"AND d.datdok >= ? AND d.datdok <= ? AND (o.id IS NULL OR trim(o.schd) <> '') "
        u"GROUP BY d.datdok, d.numdok, d.soder ORDER BY d.numdok, d.datdok",
        {vars.m_kodorg, koddok.trimmed(), month, month.addMonths(1).addDays(-1)});
    // A failed query leaves the list empty.
    if (!rs) {
        return;
    }
    for (auto r : *rs) {
        Row row;
        row.datdok = r[0].date();
        row.numdok = r[1].text();
        row.soder = r[2].text();
        // The count is 0 when the join found no operation; the sum then stays unset and its column
        // blank, not zero.
        if (r[4].integer() > 0) {
            row.sum = r[3].money();
        }
        rows.push_back(row);
    }
}

QString form_sellinkeddocs::Row::column(int i) const {
    switch (i) {
        case 0:
            return QLatin1Char(' ') + datdok.toString(QStringLiteral("dd.MM.yy")) +
                   QLatin1Char(' ');
        case 1:
            return QLatin1Char(' ') + numdok;
        case 2:
            return sum ? sum->toString().rightJustified(12) : QString();
        case 3:
            return QLatin1Char(' ') + soder;
        default:
            return {};
    }
}

void form_sellinkeddocs::preselect(const QString& chosen) {
    // Each number ticks its rows wherever they stand, whatever order the text has.
    for (const QString& piece : chosen.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Trimming lets the text built by cmdOk, blanks included, match again when passed back.
        const QString number = piece.trimmed();
        if (number.isEmpty()) {
            continue;
        }
        for (Row& r : rows) {
            if (r.numdok.trimmed() == number) {
                r.ticked = true;
            }
        }
    }
}

// Two ticked rows with the same number put it in the text twice. With nothing ticked the text is
// empty, yet the flag is set, which separates a cleared choice from a cancelled one.
void form_sellinkeddocs::cmdOk() {
    QString joined;
    for (const Row& r : rows) {
        if (r.ticked) {
            joined += QStringLiteral(", ") + r.numdok.trimmed();
        }
    }
    // The first separator loses its comma and keeps its blank: " 12, 15".
    if (!joined.isEmpty()) {
        joined.remove(0, 1);
    }
    m_stringLinkedDocs = joined;
    m_Flag_sld = true;
}

}  // namespace vorn::documents
