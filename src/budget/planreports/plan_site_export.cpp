/*
 * Sums the budget estimate per taxpayer number and budget code, writes it as a dbf table and
 * starts a separate parser program on it. exportSiteEstimate drives the run: it takes the grouped
 * rows from siteEstimateRows, derives the totals from them, and passes the rows, not the totals,
 * to writeSiteEstimate. Dialogs, windows and the program start go through SiteExportPlace. The
 * table has to be written before the parser starts, because the parser receives just its path.
 */
#include "budget/planreports/plan_site_export.h"

#include "platform/ui/ui.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::budget {

namespace {

// A name of the working year's classifier, or 254 blanks as the table's fixed width leaves it.
QString nameOrBlanks(const db::Value& v) {
    // A null, a blank and a missing name all become the same 254 blanks, so they share one group
    // in siteEstimateRows instead of splitting a sum.
    const QString t = v.isNull() ? QString() : v.text().trimmed();
    return t.isEmpty() ? QString(254, QLatin1Char(' ')) : t;
}

}  // namespace

std::optional<std::vector<SiteEstimateRow>> siteEstimateRows(db::Database& db,
                                                             const PlanReportScope& scope) {
    PlanReportScope every = scope;
    every.organisations = {};  // every organisation of the database
    const RowCondition c = every.rows();
    const AmendmentWindow w = windowFromDate(scope.date);
    const int width = targetArticleWidth(scope.year);
    // The scope's condition works inside the subquery p, before the join, so its column names meet
    // the plan table alone; c_tab, for one, also exists in konfigb. The join is an inner one: a
    // plan row whose organisation has no card there drops out. The names come from scalar
    // subqueries, which give null for a code the classifier lacks and so keep the row.
    const QString sql =
        QStringLiteral(
            "SELECT k.inn, substr(p.statadm, 1, 3) || substr(p.razdel, 1, 4) || "
            "substr(p.cstat, 1, ?) || substr(p.vrash, 1, 3), "
            "(SELECT im FROM tsp1n WHERE fl_year = ? AND razdel = p.razdel), "
            "(SELECT im FROM tsp12 WHERE fl_year = ? AND cstat = p.cstat), "
            "(SELECT im FROM tsp13 WHERE fl_year = ? AND vrash = p.vrash), "
            "p.sum1, p.sum2, p.sum3, p.sum4, "
            "(SELECT coalesce(vsum(h.sum_izm), 0) FROM %1 h WHERE h.c_budb = p.c_tab AND "
            "h.date_oper >= ? AND h.date_oper <= ? AND substr(h.field_izm, 1, 3) = 'sum') "
            "FROM (SELECT * FROM %2 WHERE %3) p JOIN konfigb k ON k.c_tab = p.c_org")
            .arg(db::Database::quoteName(scope.tables.history),
                 db::Database::quoteName(scope.tables.table), c.sql);
    // The values follow the question marks of the text: the article width, the year for the three
    // name lookups, the two ends of the window, then the condition's own values, since %3 stands
    // last.
    db::Args args{width, scope.year, scope.year, scope.year, w.from, w.to};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto rows = db.query(sql, args);
    if (!rows) {
        return std::nullopt;
    }
    using Key = std::tuple<QString, QString, QString, QString, QString>;
    std::map<Key, Money> groups;
    for (const auto& r : *rows) {
        const QString inn = r[0].isNull() ? QString() : r[0].text().trimmed();
        // Blanks inside the code are removed; with an article width of 10 and full codes it has 3
        // + 4 + 10 + 3 = 20 characters. The amount is the four quarters less the amendments: 100 +
        // 100 + 100 + 100 - 30 gives 370. Rows equal in all five key fields merge, and the map
        // later hands them out in key order.
        groups[Key{inn, r[1].text().remove(QLatin1Char(' ')), nameOrBlanks(r[2]),
                   nameOrBlanks(r[3]), nameOrBlanks(r[4])}] +=
            r[5].money() + r[6].money() + r[7].money() + r[8].money() - r[9].money();
    }
    std::vector<SiteEstimateRow> out;
    for (const auto& [k, sum] : groups) {
        const auto& [inn, kbk, imrazdel, imcstat, imvrash] = k;
        out.push_back({inn, kbk, imrazdel, imcstat, imvrash, sum});
    }
    return out;
}

std::vector<SiteEstimateRow> siteEstimateTotals(const std::vector<SiteEstimateRow>& rows) {
    // Organisations whose cards have no number fall together under the empty one.
    std::map<QString, Money> byInn;
    for (const SiteEstimateRow& r : rows) {
        byInn[r.inn] += r.summa;
    }
    std::vector<SiteEstimateRow> out;
    for (const auto& [inn, sum] : byInn) {
        SiteEstimateRow t;
        t.inn = inn;
        t.summa = sum;
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<dbf::Field> siteEstimateFields(int year, int innWidth) {
    using F = dbf::Field;
    return {
        F::C(QStringLiteral("inn"), innWidth), F::C(QStringLiteral("kbk"), year >= 2016 ? 20 : 17),
        F::C(QStringLiteral("imrazdel"), 254), F::C(QStringLiteral("imcstat"), 254),
        F::C(QStringLiteral("imvrash"), 254),  F::N(QStringLiteral("summa"), 18, 2)};
}

bool writeSiteEstimate(const QString& path, int year, const std::vector<SiteEstimateRow>& rows,
                       dbf::Error* error) {
    std::vector<dbf::Record> records;
    records.reserve(rows.size());
    // The column takes the longest number whole, up to the widest text column of the format.
    int innWidth = 12;
    for (const SiteEstimateRow& r : rows) {
        innWidth = std::max(innWidth, int(r.inn.size()));
        // The values stand in the order of siteEstimateFields; the two lists must change together.
        records.push_back({r.inn, r.kbk, r.imrazdel, r.imcstat, r.imvrash, db::Value(r.summa)});
    }
    return dbf::Table::create(path, siteEstimateFields(year, std::min(innWidth, 254)), records,
                              error);
}

QStringList siteParserArguments(int year, const QString& table, const QString& folder) {
    QString f = QDir::toNativeSeparators(folder);
    // Trailing separators are cut before one is added, so a folder given with or without them ends
    // in the same text.
    while (f.size() > 1 && f.endsWith(QDir::separator())) {
        f.chop(1);
    }
    return {QStringLiteral("kestro"), QString::number(year), QDir::toNativeSeparators(table),
            f + QDir::separator()};
}

SiteExportOutcome exportSiteEstimate(db::Database& db, const PlanReportScope& scope,
                                     const SiteExportPlace& place) {
    const auto rows = siteEstimateRows(db, scope);
    if (!rows) {
        return SiteExportOutcome::Failed;
    }
    const std::vector<SiteEstimateRow> totals = siteEstimateTotals(*rows);
    // The windows come before the check for emptiness, so they open even when there is nothing to
    // export.
    if (place.show) {
        place.show(QStringLiteral("Выгрузка бюджетной сметы"), *rows);
        place.show(QStringLiteral("Итоги по ИНН"), totals);
    }
    if (totals.empty()) {
        place.ui.messageBox(QStringLiteral("Данных не обнаружено."), ui::kOk | ui::kIconInformation,
                            QStringLiteral(" Информация"));
        return SiteExportOutcome::NoData;
    }
    const QString folder =
        place.ui.getDir(QStringLiteral("Выбор папки: Путь для выгрузки:"), place.startFolder);
    if (folder.isEmpty()) {
        return SiteExportOutcome::Cancelled;
    }
    const QString save = QDir(place.programFolder).filePath(QStringLiteral("save"));
    QDir().mkpath(save);
    const QString table = QDir(save).filePath(QStringLiteral("smeta_site_export.dbf"));
    dbf::Error error;
    if (!writeSiteEstimate(table, scope.year, *rows, &error)) {
        place.ui.messageBox(error.text(), ui::kOk | ui::kIconStop, QStringLiteral(" Ошибка"));
        return SiteExportOutcome::Failed;
    }
    const QString parser = QDir(place.programFolder).filePath(QStringLiteral("Parser/Parser.exe"));
    const QStringList arguments = siteParserArguments(scope.date.year(), table, folder);
    // The tests run left to right: a start is tried only when the program file exists and a start
    // callback was given. The table is already on disk by now and stays there, so the message can
    // name it.
    if (!QFileInfo(parser).isFile() || !place.start || !place.start(parser, arguments)) {
        place.ui.messageBox(
            QStringLiteral("Таблица выгрузки записана: %1\nПрограмма выгрузки на сайт не "
                           "запустилась: %2")
                .arg(QDir::toNativeSeparators(table), QDir::toNativeSeparators(parser)),
            ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        return SiteExportOutcome::NoParser;
    }
    return SiteExportOutcome::Started;
}

std::vector<PlanReportDefinition> siteExportReports() {
    return {{kExpenditurePlan, QStringLiteral("30"),
             [](const PlanReportInput& in) -> std::optional<PlanReportResult> {
                 // Without a place to export to, the report does nothing.
                 if (in.site) {
                     exportSiteEstimate(in.db, in.scope, *in.site);
                 }
                 return std::nullopt;  // the parser takes the table; nothing is printed
             }}};
}

}  // namespace vorn::budget
