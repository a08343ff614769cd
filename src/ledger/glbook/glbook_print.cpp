/*
 * Prints the ledger's rows, either as they stand or rolled up into a turnover-balance sheet.
 * printGlbook has writeTable put the lines of the chosen print into a database table under the
 * caller's cursor name, and the template engine fills a workbook from that table. The table is
 * dropped as soon as the workbook is filled, and the workbook is then saved to the output folder.
 * For the ledger, shownCopy hides the switched-off columns in a second file meant for the user.
 * When a step fails, the result comes back with ok still false and the table already dropped.
 */
#include "ledger/glbook/glbook_print.h"

#include "ledger/journal_code.h"
#include "platform/db/cursor_rows.h"
#include "platform/db/database.h"
#include "platform/db/functions.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/excel/excel_output.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <string>

namespace vorn::ledger {

QString glbookPeriodText(const QDate& from, const QDate& to, int workingYear) {
    // Both ends are tested against the month of `to`, so `from` must lie in the same month and
    // year. 01.02.2024 to 29.02.2024 gives "  за  февраль 2024 г." in the working year 2024; the
    // same dates in the working year 2025 give the range of dates.
    const bool wholeMonth = to.year() == workingYear && from == QDate(to.year(), to.month(), 1) &&
                            to == QDate(to.year(), to.month(), to.daysInMonth());
    static const char* const kMonths[] = {"январь",   "февраль", "март",   "апрель",
                                          "май",      "июнь",    "июль",   "август",
                                          "сентябрь", "октябрь", "ноябрь", "декабрь"};
    if (wholeMonth) {
        return QStringLiteral("  за  %1 %2 г.")
            .arg(QString::fromUtf8(kMonths[to.month() - 1]))
            .arg(to.year());
    }
    const QString mask = QStringLiteral("dd.MM.yyyy");
    return QStringLiteral("с  %1 по %2").arg(from.toString(mask), to.toString(mask));
}

namespace {

struct Group {
    Money ostnd;
    Money ostnk;
    Money obord;
    Money obork;
    Money ostkd;
    Money ostkk;
    void add(const GlbookRow& r) {
        ostnd += r.ostnd;
        ostnk += r.ostnk;
        obord += r.obord;
        obork += r.obork;
        ostkd += r.ostkd;
        ostkk += r.ostkk;
    }
    // The balances netted to one side.
    TurnoverLine netted(const QString& text, int formatline) const {
        // Netting is done on the sums of the whole group, not line by line: an opening debit of
        // 500 and credit of 300 become a debit of 200. The turnovers keep both sides.
        const Netted opening = net(ostnd - ostnk);
        const Netted closing = net(ostkd - ostkk);
        return {text,  opening.debit, opening.credit, obord,
                obork, closing.debit, closing.credit, formatline};
    }
};

// The two texts decide first and the digit only breaks a tie. An account group that is itself "302
// 00" has the same texts as the synthetic line made for 302, and the digits 1 and 2 put the
// synthetic line above it.
std::string sortKey(const QString& a, const QString& b, int c) {
    std::string key;
    db::appendSortKey(a.toStdString(), key);
    db::appendSortKey(b.toStdString(), key);
    key += char('0' + c);
    return key;
}

}  // namespace

std::vector<TurnoverLine> turnoverSheet(const std::vector<GlbookRow>& rows) {
    std::vector<std::pair<std::string, TurnoverLine>> out;
    std::map<QString, Group> groups;
    std::map<QString, Group> synthetic;
    Group total;
    for (const GlbookRow& r : rows) {
        // Details, subtotals and the grand total repeat the amounts of the account totals, so
        // taking them in as well would count the same money several times.
        if (r.gr != kAccountTotal) {
            continue;
        }
        const QString vidb = rtrim(r.vidb);
        out.emplace_back(sortKey(r.gr1, vidb, 3),
                         TurnoverLine{vidb + u' ' + r.gr1, r.ostnd, r.ostnk, r.obord, r.obork,
                                      r.ostkd, r.ostkk, 0});
        // The row goes into three sums at once: for gr1 "302 11" into the group "302 11", into the
        // synthetic account "302" and into the total.
        groups[r.gr1].add(r);
        synthetic[r.gr1.left(3)].add(r);
        total.add(r);
    }
    for (const auto& [gr1, g] : groups) {
        out.emplace_back(sortKey(gr1, QStringLiteral(" "), 2),
                         g.netted(QStringLiteral("0 ") + gr1, 1));
    }
    for (const auto& [three, g] : synthetic) {
        out.emplace_back(sortKey(three + QStringLiteral(" 00"), QStringLiteral(" "), 1),
                         g.netted(QStringLiteral("0 ") + three + QStringLiteral(" 00"), 2));
    }
    // The key "999 99" puts the total behind the accounts, whose numbers sort below it. It is not
    // netted, unlike the groups above.
    out.emplace_back(sortKey(QStringLiteral("999 99"), QStringLiteral(" "), 4),
                     TurnoverLine{QString(8, QLatin1Char(' ')), total.ostnd, total.ostnk,
                                  total.obord, total.obork, total.ostkd, total.ostkk, 3});
    // Only the keys are compared; lines with equal keys stay in the order in which they were
    // added.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TurnoverLine> lines;
    lines.reserve(out.size());
    for (auto& [key, line] : out) {
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

bool writeTable(db::Database& db, const QString& name, GlbookPrintKind kind,
                const std::vector<GlbookRow>& rows) {
    using namespace db::col;
    db::TableDef layout;
    layout.name = name;
    db::Args values;
    std::vector<db::Args> lines;
    if (kind == GlbookPrintKind::Ledger) {
        // The values pushed below are matched to these columns by position, so a column added or
        // moved here needs the same change in the list of values.
        layout.columns = {I("c_tab"),    C("sch1", 120), B("ost1d", 2), B("ost1k", 2),
                          B("ostnd", 2), B("ostnk", 2),  B("obord", 2), B("obork", 2),
                          B("obngd", 2), B("obngk", 2),  B("ostkd", 2), B("ostkk", 2),
                          C("zur", 3),   I("formatline")};
        for (const GlbookRow& r : rows) {
            lines.push_back({r.c_tab, r.sch1, r.ost1d, r.ost1k, r.ostnd, r.ostnk, r.obord, r.obork,
                             r.obngd, r.obngk, r.ostkd, r.ostkk, r.zur, r.formatline});
        }
    } else {
        layout.columns = {C("empty", 1), C("text", 60), B("ostnd", 2),
                          B("ostnk", 2), B("obord", 2), B("obork", 2),
                          B("ostkd", 2), B("ostkk", 2), I("formatline")};
        for (const TurnoverLine& l : turnoverSheet(rows)) {
            lines.push_back({QString(), l.text, l.ostnd, l.ostnk, l.obord, l.obork, l.ostkd,
                             l.ostkk, l.formatline});
        }
    }
    return db::fillCursor(db, name, layout, lines);
}

// The copy the user sees: showing opens a file, so the columns switched off are hidden in a
// copy of the saved workbook, which itself keeps them all.
QString shownCopy(xlsx::Workbook& wb, const QString& saved, const QString& folder,
                  const ColumnSwitches& switches) {
    // The sheet's column numbers count from 1, so the first switch hides 3 and 4, that is C and D.
    // Columns 7 and 8, the turnovers of the period, belong to no switch and stay visible.
    static const int kPairs[4][2] = {{3, 4}, {5, 6}, {9, 10}, {11, 12}};
    bool hides = false;
    xlsx::Sheet sheet = wb.sheet(1);
    for (std::size_t i = 0; i < switches.size(); ++i) {
        if (!switches[i]) {
            sheet.setColumnHidden(kPairs[i][0], true);
            sheet.setColumnHidden(kPairs[i][1], true);
            hides = true;
        }
    }
    // With every pair switched on there is nothing to hide, and the saved workbook itself is
    // opened.
    if (!hides) {
        return saved;
    }
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QFileInfo(saved).fileName());
    QString error;
    if (!wb.save(path, &error)) {
        // The saved ledger stands, but nothing is shown: the user is told why.
        shell::tellNotSaved(path, error);
        return {};
    }
    return path;
}

}  // namespace

GlbookPrinted printGlbook(db::Database& db, GlbookPrintKind kind,
                          const std::vector<GlbookRow>& rows, const GlbookPrintValues& v,
                          const ColumnSwitches& switches) {
    GlbookPrinted out;
    if (!writeTable(db, v.cursorName, kind, rows)) {
        // The table may have been begun before the failure, so it is dropped here too.
        db.dropCursor(v.cursorName);
        return out;
    }
    shell::CExportTableToExcel excel(db,
                                     kind == GlbookPrintKind::Ledger
                                         ? QStringLiteral("Журнал Книга-Главная.xlt")
                                         : QStringLiteral("Оборотно-сальдовая ведомость.xlt"),
                                     v.workingDate);
    excel.SetEnableNull(true);
    excel.SetPath(v.templatesFolder, v.outputFolder);
    excel.SetText(1, v.organfull);
    excel.SetText(2, excel.GetDateStr(QStringLiteral("d0 | mm | yy"), v.workingDate));
    excel.SetText(3, glbookPeriodText(v.from, v.to, v.year));
    excel.SetText(4, rtrim(v.glavfio));
    excel.SetText(5, rtrim(v.okpo));
    excel.SetText(6, v.isp_fio);
    excel.SetText(9, v.isp_dlg);
    excel.SetText(10, QString());
    excel.SetText(11, v.uchreditel);
    excel.SelectCursor(v.cursorName);
    const shell::ExcelResult filled = excel.ExportToExel(v.cellByCell, true);
    db.dropCursor(v.cursorName);
    if (!filled.ok || !filled.workbook) {
        return out;
    }
    const shell::ExcelResult saved = excel.Save();
    if (!saved.ok || !saved.workbook) {
        return out;
    }
    // The path is set before the workbook is shown. If the copy cannot be written or opened, ok
    // stays false while `saved` still names the finished file.
    out.saved = saved.path;
    out.shown = kind == GlbookPrintKind::Ledger
                    ? shownCopy(*saved.workbook, saved.path, v.shownFolder, switches)
                    : saved.path;
    out.ok = !out.shown.isEmpty() && shell::showSavedWorkbook(out.shown);
    return out;
}

}  // namespace vorn::ledger
