/*
 * Prints a built report by writing its tables into database cursors and passing their names, with
 * 28 numbered texts, to the Excel exporter. The values for the texts are gathered from the session
 * first and turned into wording later. The print then takes one of three routes by plan kind and
 * code: a workbook with a sheet per amendment date, several tables for one template, or the single
 * table tmpTable. A missing table is replaced by an empty one, while a cursor that cannot be
 * written ends the print with a default result. The cursors must outlive the export and are
 * dropped when the print ends.
 */
#include "budget/planreports/plan_report_output.h"

#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/calendar_names.h"
#include "shell/services/registry_settings.h"
#include "shell/services/session.h"

#include <QDir>

#include <algorithm>
#include <set>

namespace vorn::budget {

namespace {

// Splits the lines of the dated reports into sheets. A main table without this column yields no
// dates and so no workbook.
const QString kPerDateColumn = QStringLiteral("date_oper");

// How the tables of a report reach the engine, by the first rule that names its code.
struct Routing {
    const char* kind;  // "" any kind
    std::vector<const char*> codes;
    std::vector<const char*> tables;  // taken in the order of the template's table tags
    // Handed to the exporter as it stands; on this route the fast setting of the output place is
    // not consulted.
    bool cellByCell;
};

// clang-format off
const Routing kRouting[] = {
    {"R", {"9", "18"}, {"tmpTable", "tmpTable1"}, true},
    {"R", {"31", "36", "44"}, {"tmpTable", "tmpTable1", "tmpTable2", "tmpTable3"}, true},
};
// clang-format on

bool among(const QString& code, const std::vector<const char*>& codes) {
    // Compares whole codes, so "1" does not match "18". The code must come without blanks.
    return std::any_of(codes.begin(), codes.end(),
                       [&](const char* c) { return code == QLatin1String(c); });
}

// Returns a pointer into the constant table, or null for a report that goes out as the single
// table tmpTable.
const Routing* routingOf(const QString& kind, const QString& code) {
    for (const Routing& r : kRouting) {
        // A first character of zero means the rule's kind is the empty string, which accepts any
        // plan kind.
        if ((*r.kind == 0 || kind == QLatin1String(r.kind)) && among(code, r.codes)) {
            return &r;
        }
    }
    return nullptr;
}

// Creates the cursor and inserts the rows one by one. Values are matched to columns by position,
// so every row must hold as many values as the layout has columns. On a failed insert it returns
// false and leaves the cursor with the rows written so far; Cursors drops it. A table without rows
// still succeeds and gives an empty cursor.
bool writeCursor(db::Database& db, const QString& name, const ReportTable& t) {
    // Renamed in a copy, so the report's table keeps the name by which it is looked up.
    db::TableDef layout = t.layout;
    layout.name = name;
    if (!db.createCursor(name, layout)) {
        return false;
    }
    // One placeholder per column; the same statement serves all rows.
    const QString insert =
        QStringLiteral("INSERT INTO %1 VALUES (%2)")
            .arg(db::Database::quoteName(name), db::placeholders(qsizetype(layout.columns.size())));
    for (const auto& row : t.rows) {
        if (!db.exec(insert, db::Args(row.begin(), row.end()))) {
            return false;
        }
    }
    return true;
}

// The cursors of one print, dropped when it ends.
class Cursors {
public:
    Cursors(db::Database& db, QString prefix) : db_(db), prefix_(std::move(prefix)) {}
    // Runs on every way out of a print, early returns included, so no failure branch has to drop
    // cursors itself.
    ~Cursors() {
        for (const QString& n : names_) {
            db_.dropCursor(n);
        }
    }
    // The cursor's name, or empty when it could not be written.
    QString write(const ReportTable& t) {
        const QString name = db_.nextCursorName(prefix_);
        // Noted before the write, so that a cursor that was created but only partly filled is
        // dropped too.
        names_ << name;
        return writeCursor(db_, name, t) ? name : QString();
    }

private:
    // Held by reference: the database must outlive this object, whose destructor still uses it.
    db::Database& db_;
    QString prefix_;
    QStringList names_;
};

// Stands in for a table the report did not make: no rows and the single column formatline. The
// exporter still gets a cursor in that place, so the tables after it keep their positions.
ReportTable emptyLike(const QString& name) {
    ReportTable t;
    t.layout.name = name;
    t.layout.columns = {db::col::I("formatline")};
    return t;
}

// The lines of one date, with the columns the sheet takes.
ReportTable sheetTable(const ReportTable& from, const DatedSheetTable& table, const QDate& date) {
    using namespace db::col;
    ReportTable out;
    out.layout.name = from.layout.name;
    // For each sheet column, where its value comes from: an index into the source row, -1 for a
    // blank, -2 for the line number.
    std::vector<int> at;
    // Numbers the blank columns so that their names differ within one cursor. The first table of
    // report 32 has six of them, empty1 to empty6.
    int blanks = 0;
    for (const QString& c : table.columns) {
        if (c.isEmpty()) {
            out.layout.columns.push_back(C(QStringLiteral("empty%1").arg(++blanks), 1));
            at.push_back(-1);
        } else if (c == QLatin1String("#")) {
            out.layout.columns.push_back(I(QStringLiteral("nn")));
            at.push_back(-2);
        } else {
            // A column the source does not have gives -1, which is also the mark of a blank. The
            // sheet column then stays in its place, empty, and the columns after it do not shift.
            const int i = from.column(c);
            out.layout.columns.push_back(i >= 0 ? from.layout.columns[std::size_t(i)] : C(c, 1));
            at.push_back(i);
        }
    }
    const int dateAt = from.column(kPerDateColumn);
    int line = 0;
    for (const auto& row : from.rows) {
        // Without a date column no line qualifies, and the result has the full layout and no rows.
        if (dateAt < 0 || row[std::size_t(dateAt)].date() != date) {
            continue;
        }
        // Counts only the lines kept, so the numbering starts at 1 again on every sheet.
        ++line;
        std::vector<db::Value> r;
        for (int i : at) {
            r.push_back(i >= 0 ? row[std::size_t(i)] : i == -2 ? db::Value(line) : db::Value(""));
        }
        out.rows.push_back(std::move(r));
    }
    return out;
}

// The numbers are those of the texts themselves, from 1. Element 0 of the array is never passed
// on, which is why 28 texts need 29 elements.
void setTexts(shell::CExportTableToExcel& excel, const std::array<QString, 29>& t) {
    for (int n = 1; n <= 28; ++n) {
        excel.SetText(n, t[std::size_t(n)]);
    }
}

// Counts a print as done only when the exporter reports success and also names a saved file. The
// sheet count stays 0 except for the dated reports.
PlanOutput finished(const shell::ExcelResult& r, const shell::CExportTableToExcel& excel,
                    int sheets = 0) {
    PlanOutput out;
    out.printed = r.ok && !excel.savedFile().isEmpty();
    out.file = excel.savedFile();
    out.sheets = sheets;
    return out;
}

// Makes one workbook with a sheet for each amendment date. For every date it sets the texts,
// writes that date's lines into new cursors and adds a sheet; saving comes once, at the end. Any
// failure before the save returns a default result. The list of tables must not be empty, since
// its first element is read at once.
PlanOutput perDate(db::Database& db, const PlanReportResult& result, const PlanTextValues& v,
                   const PlanOutputPlace& place, const std::vector<DatedSheetTable>& dated) {
    // The first table alone decides which dates get a sheet; the others are only filtered by those
    // dates.
    const ReportTable* lines = result.table(dated.front().source);
    // The set removes repeated dates and sorts them, so the sheets come out in order of time.
    std::set<QDate> distinct;
    if (lines) {
        const int at = lines->column(kPerDateColumn);
        for (const auto& row : lines->rows) {
            // Lines with an empty or invalid date open no sheet and appear on none.
            if (at >= 0 && row[std::size_t(at)].date().isValid()) {
                distinct.insert(row[std::size_t(at)].date());
            }
        }
    }
    if (distinct.empty()) {
        return {};  // nothing amended: no workbook and no message
    }
    const std::vector<QDate> dates(distinct.begin(), distinct.end());
    // Runs parallel to the dates: name i belongs to date i.
    const QStringList names = datedSheetNames(dates);
    // Three tables of a sheet (the 2018 form) are written cell by cell, one in the fast way.
    const bool cellByCell = dated.size() > 1;
    shell::CExportTableToExcel excel(db, result.templateName, v.date);
    excel.SetEnableNull(true);
    excel.SetPath(place.templatesFolder, place.outputFolder);
    // Every sheet's tables stay until the workbook is saved.
    Cursors cursors(db, place.cursorPrefix);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        // Built afresh for every sheet. Only texts 7 and 23 take the sheet's date; the rest, such
        // as the year in the title, still follow the working date and the session.
        std::array<QString, 29> t = planReportTexts(v);
        t[7] = shortDateText(dates[i]);
        t[23] = longDateText(dates[i]);
        setTexts(excel, t);
        QStringList tables;
        for (const DatedSheetTable& table : dated) {
            const ReportTable* from = result.table(table.source);
            // Run through sheetTable as well, so even a missing table reaches the sheet with its
            // full set of columns.
            const ReportTable empty = emptyLike(table.source);
            const QString name = cursors.write(sheetTable(from ? *from : empty, table, dates[i]));
            if (name.isEmpty()) {
                return {};
            }
            tables << name;
        }
        if (!cellByCell) {
            excel.SelectCursor(tables.front());
        }
        const shell::ExcelResult r =
            excel.lAddList(tables.join(QLatin1Char(',')), cellByCell, true);
        // The workbook is dereferenced just below, so its absence ends the print like a failed
        // export.
        if (!r.ok || !excel.workbook()) {
            return {};
        }
        xlsx::Workbook& wb = *excel.workbook();
        // Sheets count from 1 and dates from 0: the first date names sheet 1. This relies on the
        // sheet of each date standing at its own number.
        if (int(i) + 1 <= wb.sheetCount()) {
            wb.sheet(int(i) + 1).setName(names[qsizetype(i)]);
        }
    }
    // The sheets of the template that were copied for each date go before the save.
    xlsx::Workbook& wb = *excel.workbook();
    // Deletes from the end, so the date sheets keep numbers 1 to n. With three dates and four
    // sheets, sheet 4 goes. At least one date exists here, so the workbook is never emptied.
    while (wb.sheetCount() > int(dates.size())) {
        wb.deleteSheet(wb.sheetCount());
    }
    return finished(excel.SaveAndShow(), excel, int(dates.size()));
}

}  // namespace

// Ignores case and returns the first match, or -1, which callers must test before using it as an
// index.
int ReportTable::column(const QString& name) const {
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        if (layout.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

// The pointer leads into the result's own list and holds only while that result lives and its
// tables are not changed. Null means the report made no such table.
const ReportTable* PlanReportResult::table(const QString& name) const {
    for (const ReportTable& t : tables) {
        if (t.layout.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &t;
        }
    }
    return nullptr;
}

// Reads everything the texts need from the session in one go, so that planReportTexts depends on
// nothing but these values. The code is trimmed here because the later comparisons are exact.
PlanTextValues planTextValues(shell::Session& session, const QString& kind, const QString& code,
                              const QString& vidbLabel, const QString& podrazdLabel) {
    PlanTextValues v;
    v.kind = kind;
    v.code = code.trimmed();
    // The session's year is kept apart from the working date: the title takes the date's year, the
    // year columns take this one.
    v.year = session.pub.m_year;
    v.date = session.odate.GetDate();
    shell::cls_Org& org = session.oorg;
    v.organfull = org.GetCur_organfull();
    v.rukfio = org.GetCur_rukfio();
    v.glavfio = org.GetCur_glavfio();
    v.okpo = org.GetCur_okpo();
    v.dolg = org.GetCur_dolg();
    v.vidbLabel = vidbLabel;
    v.podrazdLabel = podrazdLabel;
    shell::AdmParameters& adm = session.oadm;
    const shell::KeyPart own(true);
    v.setPar9Org = adm.SelectParameter(QStringLiteral("set_par9_org"), own, {}, {});
    // Falls back to "2", which prints roubles; only "3" switches the texts to thousands.
    v.setPar9Rub =
        adm.SelectParameter(QStringLiteral("set_par9_rub"), own, {}, QStringLiteral("2")).trimmed();
    v.nameUbpGrs = org.GetFileParam(QStringLiteral("NAME_UBP_GRS"), {}, {});
    v.glbuhname = shell::registryChiefAccountantPost(adm);
    v.oktmo =
        org.GetNameOrg(org.Get_org_def(session.pub.m_kodorg), QStringLiteral("okato")).trimmed();
    v.uchreditel = adm.SelectParameter(QStringLiteral("uchreditel_"), own, {}, {});
    v.raspor = adm.SelectParameter(QStringLiteral("raspor_"), own, {}, {});
    v.glraspor = adm.SelectParameter(QStringLiteral("glraspor_"), own, {}, {});
    v.naimbudget = adm.SelectParameter(QStringLiteral("naimbudget_"), own, {}, {});
    return v;
}

// The bars are printed as they stand: 5 March 2024 becomes "05 | 03 | 24".
QString shortDateText(const QDate& d) {
    return d.toString(QStringLiteral("dd | MM | yy"));
}

// For 5 March 2024 the day is 5, in quotation marks, and the month name is element 2 of a list
// that counts from 0. The date must be valid, since month 0 would ask for element -1.
QString longDateText(const QDate& d) {
    return QStringLiteral("\"%1\" %2 %3 г.")
        .arg(d.day())
        .arg(shell::monthNamesGenitive().at(d.month() - 1).toLower())
        .arg(d.year());
}

// Lays the values out by text number. An unknown plan kind leaves texts 10, 12 and 13 empty and
// the title without its ending.
std::array<QString, 29> planReportTexts(const PlanTextValues& v) {
    std::array<QString, 29> t;
    const bool r = v.kind == QLatin1String("R");
    const bool d = v.kind == QLatin1String("D");
    const bool i = v.kind == QLatin1String("I");
    // Governs texts 11 and 21 together, so the unit's name and its code cannot disagree. It
    // changes wording only; no amount is divided here.
    const bool thousands = v.setPar9Rub.trimmed() == QLatin1String("3");
    QString title = QStringLiteral("Бюджетная роспись");
    title += d   ? QStringLiteral(" по ДОХОДАМ")
             : i ? QStringLiteral(" по ИСТОЧНИКАМ")
             : r ? QStringLiteral(" по РАСХОДАМ")
                 : QString();
    t[1] = title + QStringLiteral(" на %1 год").arg(v.date.year());
    t[2] = v.organfull;
    t[3] = QStringLiteral("по бюджету:   ") + v.vidbLabel;
    // For income and sources text 4 stays empty.
    if (r) {
        t[4] = QStringLiteral("по подразделению:   ") + v.podrazdLabel;
    }
    t[5] = v.rukfio;
    t[6] = v.glavfio;
    t[7] = shortDateText(v.date);
    t[8] = v.okpo;
    t[9] = v.setPar9Org;
    if (v.code == QLatin1String("6")) {
        t[9] += QStringLiteral(" на %1 год").arg(v.year);
    }
    t[10] = r   ? QStringLiteral("расходам")
            : d ? QStringLiteral("доходам")
            : i ? QStringLiteral("источникам финансирования дефицита")
                : QString();
    t[11] = thousands ? QStringLiteral("тыс.руб") : QStringLiteral("руб");
    t[12] = r   ? QStringLiteral("КОСГУ")
            : d ? QStringLiteral("Классификация доходов")
            : i ? QStringLiteral("Классификация ИФДБ")
                : QString();
    t[13] = r   ? QStringLiteral("Наименование")
            : d ? QStringLiteral("Наименование доходов")
            : i ? QStringLiteral("Наименование ИФДБ")
                : QString();
    t[14] = v.dolg;
    t[15] = v.nameUbpGrs;
    t[16] = v.organfull;
    // These reports get the bare number, the others the number with the word: 2024 prints as
    // "2024" or "2024 год".
    const bool bare = among(v.code, {"18", "22", "23", "31", "32"});
    const QString word = bare ? QString() : QStringLiteral(" год");
    t[17] = QString::number(v.year) + word;
    t[18] = QString::number(v.year + 1) + word;
    t[19] = QString::number(v.year + 2) + word;
    // Continues the run of texts 17 to 19 under a number further on: for 2024 they carry 2024,
    // 2025 and 2026, and this one 2027.
    t[24] = QString::number(v.year + 3) + word;
    t[20] = v.glbuhname;
    t[21] = thousands ? QStringLiteral("384") : QStringLiteral("383");
    t[22] = v.oktmo;
    t[23] = longDateText(v.date);
    t[25] = v.uchreditel;
    t[26] = v.raspor;
    t[27] = v.glraspor;
    t[28] = v.naimbudget;
    return t;
}

// Decides which reports print a sheet per date, and with which columns; an empty list sends the
// report down the ordinary routes. In a column list "" is a blank column, "#" the line number, and
// any other text a column of the source table. The order of the names is the order on the sheet.
std::vector<DatedSheetTable> datedSheetTables(const QString& kind, const QString& code) {
    if (kind != QLatin1String("R")) {
        return {};
    }
    const QStringList change = {"im",      "kod_str", "razd1_v",    "razd2_v", "cstat_v",
                                "vrash_v", "stat",    "kod_an_pok", "sum_izm", "formatline"};
    if (code == QLatin1String("17") || code == QLatin1String("25")) {
        return {{QStringLiteral("tmpTable"), change}};
    }
    // The same columns without stat, nine instead of ten.
    if (code == QLatin1String("27")) {
        QStringList c = change;
        c.removeAll(QStringLiteral("stat"));
        return {{QStringLiteral("tmpTable"), c}};
    }
    if (code == QLatin1String("28")) {
        return {{QStringLiteral("tmpTable"), {"#", "im", "kod", "sum_izm", "formatline"}}};
    }
    // Three tables on one sheet, which makes perDate write them cell by cell. All have fifteen
    // columns, the blanks holding places between the figures. The first table has no name or line
    // code column and is the one the dates are taken from.
    if (code == QLatin1String("32")) {
        const QStringList first = {"razd1_v", "razd2_v",    "",        "cstat_v", "",
                                   "vrash_v", "kod_an_pok", "sum_izm", "",        "",
                                   "y_2_izm", "",           "",        "y_3_izm", "formatline"};
        const QStringList others = {"im",      "kod_str",    "razd1_v", "razd2_v", "cstat_v",
                                    "vrash_v", "kod_an_pok", "sum_izm", "",        "",
                                    "y_2_izm", "",           "",        "y_3_izm", "formatline"};
        return {{QStringLiteral("tmpTable_0"), first},
                {QStringLiteral("tmpTable_1"), others},
                {QStringLiteral("tmpTable_2"), others}};
    }
    return {};
}

// Names a sheet by the day alone and adds month and year only when that name is taken, as a
// workbook cannot hold two sheets of one name. The dates 5 March, 7 March and 5 April 2024 give
// "Изм. 5", "Изм. 7" and "Изм. 5.04.24".
QStringList datedSheetNames(const std::vector<QDate>& dates) {
    QStringList names;
    for (const QDate& d : dates) {
        QString name = QStringLiteral("Изм. %1").arg(d.day());
        if (names.contains(name)) {
            name = QStringLiteral("Изм. %1").arg(d.toString(QStringLiteral("d.MM.yy")));
        }
        names << name;
    }
    return names;
}

// Settles the folders and the export way before a print; the cursor prefix is left at its default.
PlanOutputPlace planOutputPlace(shell::Session& session) {
    PlanOutputPlace p;
    const QDir program(paths::programFolder());
    p.templatesFolder = program.filePath(QStringLiteral("templates"));
    p.outputFolder = paths::local(QStringLiteral("Выходные формы"));
    // Only the value "1" turns the fast way on; a parameter that is not set counts as "0".
    p.excelFast =
        session.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() == QLatin1String("1");
    return p;
}

// Tries the dated reports first, then the routing table, and otherwise prints tmpTable alone. In
// the last two routes the texts are set before the export starts.
PlanOutput runPlanOutput(db::Database& db, const PlanReportResult& result, const PlanTextValues& v,
                         const PlanOutputPlace& place) {
    const std::vector<DatedSheetTable> dated = datedSheetTables(v.kind, v.code);
    if (!dated.empty()) {
        return perDate(db, result, v, place, dated);
    }
    shell::CExportTableToExcel excel(db, result.templateName, v.date);
    excel.SetEnableNull(true);
    excel.SetPath(place.templatesFolder, place.outputFolder);
    setTexts(excel, planReportTexts(v));
    // The export in a return statement runs to its end before this object is destroyed, so the
    // cursors are still there while it reads them.
    Cursors cursors(db, place.cursorPrefix);
    if (const Routing* r = routingOf(v.kind, v.code)) {
        QStringList names;
        for (const char* t : r->tables) {
            const ReportTable* table = result.table(QString::fromLatin1(t));
            // A missing table must still fill its place, since the names are handed over as one
            // ordered list.
            const QString name = cursors.write(table ? *table : emptyLike(QString::fromLatin1(t)));
            if (name.isEmpty()) {
                return {};
            }
            names << name;
        }
        return finished(excel.ExportTablesToExel(names.join(QLatin1Char(',')), r->cellByCell),
                        excel);
    }
    // Other tables the result may hold are not printed on this route.
    const ReportTable* main = result.table(QStringLiteral("tmpTable"));
    const QString name = cursors.write(main ? *main : emptyLike(QStringLiteral("tmpTable")));
    if (name.isEmpty()) {
        return {};
    }
    // This export takes no table names, so the cursor has to be selected beforehand.
    excel.SelectCursor(name);
    // The one route that follows the fast setting; the other two fix their way of writing
    // themselves.
    return finished(excel.ExportToExel(place.excelFast), excel);
}

}  // namespace vorn::budget
