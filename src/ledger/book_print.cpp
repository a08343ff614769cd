#include "ledger/book_print.h"

#include "ledger/book_views.h"
#include "ledger/journal_code.h"
#include "platform/db/database.h"

namespace vorn::ledger {

namespace {

const QStringList kAnalytics{QStringLiteral("koran"),   QStringLiteral("koran2"),
                             QStringLiteral("koran3"),  QStringLiteral("statan"),
                             QStringLiteral("statan2"), QStringLiteral("statan3")};
const QStringList kPeriod{QStringLiteral("sumdo"), QStringLiteral("sumop"),
                          QStringLiteral("sumend")};

// The layouts by documents mark a document's first line, a new number under the same date and
// the total; the others print the format their lines were computed with.
bool byDocuments(int layout) {
    return layout == 2 || layout == 6;
}

}  // namespace

QString bookTemplate(int layout, bool dopKr) {
    const QString extra = dopKr ? QStringLiteral(" с доп.ан") : QString();
    switch (layout) {
        case 1:
            return QStringLiteral("Книги бюджетные 1 (за период)") + extra + QStringLiteral(".xlt");
        case 2:
            return QStringLiteral("Книги бюджетные 2 (по документам).xlt");
        case 3:
            return QStringLiteral("Книги бюджетные 3 (по датам).xlt");
        case 4:
        case 8:
            return QStringLiteral("Книги бюджетные 4 (за период развернуто)") + extra +
                   QStringLiteral(".xlt");
        case 5:
            return QStringLiteral("Книги бюджетные 5 (за период свернуто)") + extra +
                   QStringLiteral(".xlt");
        case 6:
            return QStringLiteral("Книги бюджетные 6 (по документам).xlt");
        case 7:
            return QStringLiteral("Книги бюджетные 7 (по датам).xlt");
        default:
            return {};
    }
}

QStringList bookPrintColumns(int layout, bool dopKr) {
    QStringList c;
    switch (layout) {
        case 1:
            c << QStringLiteral("kod");
            if (dopKr) {
                c << kAnalytics.mid(0, 3);
            }
            c << QStringLiteral("im") << QStringLiteral("sumplan") << kPeriod;
            break;
        case 2:
            c << QStringLiteral("datdok_str") << QStringLiteral("numdok_str")
              << QStringLiteral("soder_str") << QStringLiteral("kod") << QStringLiteral("sumop");
            break;
        case 3:
            c << QStringLiteral("datdok_str") << QStringLiteral("kod") << QStringLiteral("im")
              << QStringLiteral("sumop");
            break;
        case 4:
        case 8:
            c << QStringLiteral("razdel_str") << QStringLiteral("podrazd_str")
              << QStringLiteral("stat_str") << QStringLiteral("cstat_str")
              << QStringLiteral("vrash_str");
            if (dopKr) {
                c << kAnalytics;
            }
            c << QStringLiteral("im") << kPeriod;
            break;
        case 5:
            c << QStringLiteral("stat_str") << QStringLiteral("razdel_str")
              << QStringLiteral("podrazd_str");
            if (dopKr) {
                c << kAnalytics;
            }
            c << QStringLiteral("im") << kPeriod;
            break;
        case 6:
            c << QStringLiteral("datdok_str") << QStringLiteral("numdok_str")
              << QStringLiteral("soder_str") << QStringLiteral("razdel")
              << QStringLiteral("podrazd") << QStringLiteral("stat") << QStringLiteral("cstat")
              << QStringLiteral("vrash") << QStringLiteral("sumop");
            break;
        case 7:
            c << QStringLiteral("datdok_str") << QStringLiteral("razdel")
              << QStringLiteral("podrazd") << QStringLiteral("stat") << QStringLiteral("cstat")
              << QStringLiteral("vrash") << QStringLiteral("im") << QStringLiteral("sumop");
            break;
        default:
            return {};
    }
    c << QStringLiteral("formatline");
    return c;
}

QString bookPeriodText(const QDate& from, const QDate& to) {
    const QString mask = QStringLiteral("dd.MM.yyyy");
    return QStringLiteral("за период c  ") + from.toString(mask) + QStringLiteral("  по  ") +
           to.toString(mask);
}

shell::ExcelResult printBook(db::Database& db, const QString& gridCursor,
                             const grids::GridCondition& filter, const QString& order,
                             const BookPrint& p) {
    const QString name = bookTemplate(p.layout, p.dopKr);
    const QStringList columns = bookPrintColumns(p.layout, p.dopKr);
    if (name.isEmpty() || gridCursor.isEmpty()) {
        return {};
    }
    // The print's own table holds the printed columns only, in their order: the engine fills
    // the template's block with every column it finds.
    const db::TableDef book = bookCursorLayout(p.cursorName);
    db::TableDef layout;
    layout.name = p.cursorName;
    QStringList fields;
    for (const QString& c : columns) {
        layout.columns.push_back(*book.column(c));
        fields << (c == QLatin1String("formatline") && byDocuments(p.layout)
                       ? QStringLiteral("CASE WHEN trim(IFNULL(datdok_str, '')) <> '' THEN 1 "
                                        "WHEN trim(IFNULL(numdok_str, '')) <> '' THEN 2 "
                                        "WHEN gr4 = 2 THEN 3 ELSE 0 END")
                       : db::Database::quoteName(c));
    }
    db.dropCursor(p.cursorName);
    if (!db.createCursor(p.cursorName, layout)) {
        return {};
    }
    db::Args args;
    const QString where = filter.sql(args);
    const bool written =
        db.exec(QStringLiteral("INSERT INTO %1 SELECT %2 FROM %3 WHERE %4 ORDER BY %5")
                    .arg(db::Database::quoteName(p.cursorName), fields.join(QStringLiteral(", ")),
                         db::Database::quoteName(gridCursor), where,
                         order.isEmpty() ? QStringLiteral("\"c_tab\"") : order),
                args);
    if (!written) {
        db.dropCursor(p.cursorName);
        return {};
    }
    shell::CExportTableToExcel excel(db, name, p.workingDate);
    excel.SetEnableNull(true);
    excel.SetPath(p.templatesFolder, p.outputFolder);
    excel.SetText(1, p.organfull);
    excel.SetText(2, p.caption.trimmed());
    excel.SetText(3, bookPeriodText(p.from, p.to));
    excel.SetText(4, rtrim(p.glavfio));
    excel.SelectCursor(p.cursorName);
    shell::ExcelResult out = excel.ExportToExel(p.cellByCell);
    db.dropCursor(p.cursorName);
    return out;
}

}  // namespace vorn::ledger
