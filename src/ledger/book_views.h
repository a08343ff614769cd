#pragma once

// The budget book's rows arranged for its layout: lines, subtotals of one or two levels and
// the total, ordered, named from the classifiers of the year, repeated codes blanked and the
// rows numbered. The grid and the print show these rows as they are.

#include "ledger/budget_book.h"
#include "platform/db/catalog.h"

#include <QHash>

namespace vorn::ledger {

// One row of a laid-out book; a layout fills the columns it shows.
struct BookLine {
    int gr1 = 1;
    int gr2 = 1;
    int gr3 = 1;
    int gr4 = 1;
    QString kod;
    QString kod_sort;
    QString im;
    QDate datdok;
    QString numdok;
    QString soder;
    QString razdel;
    QString podrazd;
    QString stat;
    QString cstat;
    QString vrash;
    int c_org = 0;
    QString datdok_str;
    QString numdok_str;
    QString soder_str;
    QString razdel_str;
    QString podrazd_str;
    QString stat_str;
    QString cstat_str;
    QString vrash_str;
    QString koran;
    QString koran2;
    QString koran3;
    QString statan;
    QString statan2;
    QString statan3;
    std::int64_t id_means = 0;
    QString meanstype;
    Money sumplan;
    Money sumdo;
    Money sumop;
    Money sumend;
    int formatline = 0;
    int c_tab = 0;
};

// The names of the classifiers of one year, read once per computation. Where several rows
// agree with a code the first stored one names it.
class BookNames {
public:
    BookNames(db::Database& db, int year);
    QString income(const QString& kod);  // a blank and the name, or empty
    QString source(const QString& kod);
    QString article(const QString& stat);
    QString section(const QString& razdel);
    QString subdivision(const QString& podrazd, int c_org);

    // The part of a code the income and source classifiers compare: from character `from` to
    // `to` and from character `rest` to the end (1-based), trailing blanks aside.
    static QString matchKey(const QString& code, int from, int to, int rest);

private:
    QString named(const QString& table, const QString& column, const QString& code);
    QString matched(QHash<QString, QString>& cache, const QString& table, int from, int to,
                    int rest, const QString& kod);

    db::Database& db_;
    int year_;
    QHash<QString, QString> incomes_;
    QHash<QString, QString> sources_;
    bool incomesRead_ = false;
    bool sourcesRead_ = false;
    QHash<QString, QString> names_;
};

std::vector<BookLine> arrangeBook(const BookResult& book, BookNames& names);

// The cursor a laid-out book is written into for the grid, one column per field of BookLine.
db::TableDef bookCursorLayout(const QString& name);

}  // namespace vorn::ledger
