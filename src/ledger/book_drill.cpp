#include "ledger/book_drill.h"

#include "ledger/drill_list.h"
#include "ledger/journal_code.h"

namespace vorn::ledger {

namespace {

using db::SqlCondition;
using grids::GridCondition;

bool periodLayout(int layout) {
    return layout == 1 || layout == 4 || layout == 5 || layout == 8;
}

// The postings of the figure's span, as the computation selected them: kinds, analytics,
// organisations and the document kinds it leaves out.
std::optional<SqlCondition> spanOf(const BookResult& book, int column) {
    if (periodLayout(book.layout)) {
        switch (column) {
            case 15:
                return book.where1;
            case 16:
                return book.where2;
            case 17:
                return book.where3;
            default:
                return std::nullopt;
        }
    }
    if (column == 17) {
        return book.where2;
    }
    return std::nullopt;
}

// A posting belongs to the book by either of its sides, and by the article where the book
// asks for one.
SqlCondition sidesOf(const BookResult& book) {
    SqlCondition sides;
    if (!book.schk.isEmpty() && !book.schd.isEmpty()) {
        sides.sql = QStringLiteral("(") + book.schk.sql + QStringLiteral(") OR (") + book.schd.sql +
                    QStringLiteral(")");
        sides.args = book.schk.args;
        sides.args.insert(sides.args.end(), book.schd.args.begin(), book.schd.args.end());
    } else {
        sides = book.schk.isEmpty() ? book.schd : book.schk;
    }
    sides.append(book.dopStat);
    return sides;
}

db::Value dateValue(const QDate& d) {
    return d.isValid() ? db::Value(d) : db::Value(QString());
}

// The conditions of a line over the postings, and over the cursor to find the line again.
struct Conditions {
    SqlCondition where;
    GridCondition refind;

    // A code of the line: an empty one leaves the postings free, while the line found again
    // must have it empty too.
    void code(const QString& expr, const char* field, const QString& own, const QString& bound) {
        if (!bound.isEmpty()) {
            where.append({expr + QStringLiteral(" = ?"), {bound}});
        }
        refind = refind && GridCondition::equal(QString::fromLatin1(field), own);
    }
    void code(const char* column, const char* field, const QString& value) {
        code(QString::fromLatin1(column), field, value, rtrim(value));
    }
    // Trimmed on both sides, as the section, the subdivision and the document number are kept
    // by some documents.
    void trimmed(const char* column, const char* field, const QString& value) {
        code(QStringLiteral("trim(%1)").arg(QLatin1String(column)), field, value, value.trimmed());
    }
    // Matched both ways: an empty value asks for an empty one.
    void both(const char* column, const char* field, const QString& value) {
        where.append(
            {QStringLiteral("IFNULL(%1, '') = ?").arg(QLatin1String(column)), {rtrim(value)}});
        refind = refind && GridCondition::equal(QString::fromLatin1(field), value);
    }
    void means(std::int64_t id) {
        where.append({QStringLiteral("IFNULL(o.id_means, 0) = ?"), {qint64(id)}});
        refind = refind && GridCondition::equal(QStringLiteral("id_means"), qint64(id));
    }
    void organisation(int c_org) {
        if (c_org != 0) {
            where.append({QStringLiteral("d.c_org = ?"), {c_org}});
        }
        refind = refind && GridCondition::equal(QStringLiteral("c_org"), c_org);
    }
    void date(const QDate& d) {
        if (d.isValid()) {
            where.append({QStringLiteral("d.datdok = ?"), {d}});
        }
        refind = refind && GridCondition::equal(QStringLiteral("datdok"), dateValue(d));
    }
    // The income or source code on either side of the posting.
    void extraCode(const QString& kod) {
        const QString k = rtrim(kod);
        if (!k.isEmpty()) {
            where.append({QStringLiteral("(o.kodandopd = ? OR o.kodandopk = ?)"), {k, k}});
        }
        refind = refind && GridCondition::equal(QStringLiteral("kod"), kod);
    }
    void analytics(const BookLine& l, const BookResult& book, bool withArticles) {
        if (book.dopKr) {
            both("o.koran", "koran", l.koran);
            both("o.koran2", "koran2", l.koran2);
            both("o.koran3", "koran3", l.koran3);
            if (withArticles) {
                both("o.statan", "statan", l.statan);
                both("o.statan2", "statan2", l.statan2);
                both("o.statan3", "statan3", l.statan3);
            }
        }
        if (book.dopTs) {
            means(l.id_means);
        }
    }
    void classification(const BookLine& l, bool targetAndKind) {
        trimmed("o.razdel", "razdel", l.razdel);
        trimmed("o.podrazd", "podrazd", l.podrazd);
        code("o.stat", "stat", l.stat);
        if (targetAndKind) {
            code("o.cstat", "cstat", l.cstat);
            code("o.vrash", "vrash", l.vrash);
        }
    }
};

bool groupLine(const BookLine& l) {
    return l.gr2 == 2 || l.gr3 == 2;
}

// The income and source lines, whose groups are parts of the code.
void incomeLine(Conditions& c, const BookResult& book, const BookLine& l) {
    if (groupLine(l)) {
        const bool income = book.book == "1" || book.book == "3";
        const int length = l.gr2 == 2 ? (income ? 4 : 5) : (income ? 1 : 2);
        const QString part = rtrim(l.kod.mid(4, length));
        c.where.append({QStringLiteral("(rtrim(substr(IFNULL(o.kodandopd, ''), 5, %1)) = ? OR "
                                       "rtrim(substr(IFNULL(o.kodandopk, ''), 5, %1)) = ?)")
                            .arg(length),
                        {part, part}});
        c.refind = GridCondition::equal(QStringLiteral("kod"), l.kod);
        return;
    }
    const QString k = rtrim(l.kod);
    c.where.append(
        {QStringLiteral("(IFNULL(o.kodandopd, '') = ? OR IFNULL(o.kodandopk, '') = ?)"), {k, k}});
    c.refind = GridCondition::equal(QStringLiteral("kod"), l.kod);
    c.analytics(l, book, false);
}

}  // namespace

std::optional<BookDrill> bookDrillDown(const BookResult& book, const BookLine& line, int column,
                                       const QString& enumerate) {
    if (line.gr4 == 2 || line.gr1 == 2) {
        return std::nullopt;
    }
    const auto span = spanOf(book, column);
    if (!span) {
        return std::nullopt;
    }
    Conditions c;
    switch (book.layout) {
        case 1:
            incomeLine(c, book, line);
            break;
        case 2:
            c.date(line.datdok);
            c.trimmed("d.numdok", "numdok", line.numdok);
            c.extraCode(line.kod);
            break;
        case 3:
            c.extraCode(line.kod);
            c.date(line.datdok);
            break;
        case 4:
        case 8:
            c.organisation(line.c_org);
            c.classification(line, true);
            if (!groupLine(line)) {
                c.analytics(line, book, true);
            }
            break;
        case 5:
            c.organisation(line.c_org);
            c.classification(line, false);
            if (!groupLine(line)) {
                c.analytics(line, book, true);
            }
            break;
        case 6:
            c.organisation(line.c_org);
            c.date(line.datdok);
            c.trimmed("d.numdok", "numdok", line.numdok);
            c.classification(line, true);
            break;
        case 7:
            c.organisation(line.c_org);
            c.date(line.datdok);
            c.classification(line, true);
            break;
        default:
            return std::nullopt;
    }
    SqlCondition where = SqlCondition::join(*span, c.where);
    where.append(sidesOf(book));
    const bool income = book.layout <= 3;
    return BookDrill{
        postingsDrillList(where, enumerate,
                          income ? DrillColumns::WithAnalytics : DrillColumns::Operations),
        income ? QStringLiteral("3") : QStringLiteral("1"), c.refind};
}

}  // namespace vorn::ledger
