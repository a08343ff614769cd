/*
 * Turns the rows of the journal cursor into one of two filled Excel workbooks. print() looks up
 * the choice for its template and block row, takes the matching SELECT from tableQuery(), stores
 * its result in a temporary cursor and hands that cursor and the header texts to the Excel engine.
 * The rows come from the journal cursor as it stands at that moment, so the journal has to be read
 * before it is printed. The workbook is filled while hidden, loses its unused block rows and is
 * then saved and shown.
 */
#include "treasury/contracts/limit_journal_print.h"

#include "platform/paths.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/excel/row_cuts.h"
#include "shell/services/session.h"

#include <QDir>

namespace vorn::treasury {

namespace {

// The template's block has three rows; a journal of fewer rows leaves the rest of them.
constexpr int kBlockRows = 3;

// The cursor of one print, closed when the print ends.
class PrintCursor {
public:
    // Takes a fresh name but creates no table; print() creates the cursor under it. The destructor
    // drops it on every return path, and copying is barred because two owners would drop the same
    // cursor.
    explicit PrintCursor(db::Database& db)
        : db_(db), name_(db.nextCursorName(QStringLiteral("tmp_limiti_print_"))) {}
    ~PrintCursor() { db_.dropCursor(name_); }
    PrintCursor(const PrintCursor&) = delete;
    PrintCursor& operator=(const PrintCursor&) = delete;
    const QString& name() const { return name_; }

private:
    db::Database& db_;
    QString name_;
};

}  // namespace

// A code added here also needs a branch in tableQuery(), since print() refuses a code that either
// of them does not know. The list is built once and lives until the program ends, so the pointers
// from choice() stay valid.
const std::vector<LimitJournalPrintChoice>& LimitJournalPrint::choices() {
    static const std::vector<LimitJournalPrintChoice> list = {
        {QStringLiteral("1"), QStringLiteral("      Реестр расходных обязательств"),
         QStringLiteral("Реестр расходных обязательств.xlt"), 9},
        {QStringLiteral("2"),
         QStringLiteral("      Журнал регистрации бюджетных обязательств (Ф-0504064)"),
         QStringLiteral("Журнал регистрации бюджетных обязательств (Ф-0504064).xlt"), 11},
    };
    return list;
}

const LimitJournalPrintChoice* LimitJournalPrint::choice(const QString& code) {
    for (const LimitJournalPrintChoice& c : choices()) {
        if (c.code == code) {
            return &c;
        }
    }
    return nullptr;
}

LimitJournalPrint::LimitJournalPrint(shell::Session& session, const form_limiti& journal)
    : session_(session), journal_(journal) {}

std::optional<LimitJournalQuery> LimitJournalPrint::tableQuery(const QString& code) const {
    // The kind's name, empty for a kind the book does not hold.
    const QString kindName = QStringLiteral(
        "coalesce((SELECT v.imdok FROM viddokb v WHERE v.kod = j.koddok "
        "LIMIT 1), '')");
    // The %1 becomes a dot for the first choice and nothing for the second. With statadm 001,
    // razdel 0104, cstat 0020400, vrash 500 and a cstat size of 3 the results are 001.0104002500
    // and 0010104002500. The single ? is why each statement carries exactly one argument.
    const QString budgetCode = QStringLiteral(
        "j.statadm || %1substr(j.razdel, 1, 4) || substr(j.cstat, 1, ?) || substr(j.vrash, 1, "
        "3)");
    // Sorting by rowid keeps the print in the journal cursor's own order.
    const QString from = QStringLiteral(" FROM %1 j ORDER BY j.rowid")
                             .arg(db::Database::quoteName(journal_.cursor()));
    const int cstat = session_.pub.m_size_cstat;
    if (code == u"1") {
        return LimitJournalQuery{
            QStringLiteral("SELECT %1 AS kind, j.datdok AS datdok, j.numdok AS numdok, "
                           "j.soder AS soder, j.vidb || '.' || replace(j.schd, ' ', '') AS schd, "
                           "j.vidb || '.' || replace(j.schk, ' ', '') AS schk, %2 AS kbk, "
                           "j.sumop AS sumop, j.ob_date AS ob_date, j.ob_num AS ob_num, "
                           "j.ob_soder AS ob_soder, j.im_kontr AS im_kontr")
                    .arg(kindName, budgetCode.arg(QStringLiteral("'.' || "))) +
                from,
            {cstat}};
    }
    // The account is cut to six characters before its spaces go, so vidb 1 and schk "302 11 730"
    // give 1.30211 here but 1.30211730 in the first choice. Name, date and number fall back
    // separately.
    if (code == u"2") {
        // A row without a contract names its document in the contract's place.
        return LimitJournalQuery{
            QStringLiteral(
                "SELECT CASE WHEN trim(j.ob_soder) = '' THEN %1 ELSE j.ob_soder END AS name, "
                "CASE WHEN j.ob_date = '' THEN j.datdok ELSE j.ob_date END AS ob_date, "
                "CASE WHEN trim(j.ob_num) = '' THEN j.numdok ELSE j.ob_num END AS ob_num, "
                "%2 || '   ' || j.vidb || '.' || replace(substr(j.schk, 1, 6), ' ', '') || "
                "'   ' || j.stat AS kbk, j.sumop AS sumop, j.datdok AS datdok, '' AS done, "
                "j.soder AS soder")
                    .arg(kindName, budgetCode.arg(QString())) +
                from,
            {cstat}};
    }
    return std::nullopt;
}

// Before any reading the session's current organisation stands in. The order matters: print()
// places these texts under the numbers 1 to 4.
std::vector<QString> LimitJournalPrint::texts() const {
    const shell::CExportTableToExcel engine(session_.database());
    const form_limiti::Organisation org = journal_.readFor().value_or(
        form_limiti::Organisation{session_.oorg.GetCur_organfull(), session_.oorg.GetCur_okpo()});
    return {org.organfull, engine.GetDateStr(kPeriodDate, journal_.date1),
            engine.GetDateStr(kPeriodDate, journal_.date2), org.okpo};
}

bool LimitJournalPrint::print(const QString& code) {
    const LimitJournalPrintChoice* c = choice(code);
    const auto q = tableQuery(code);
    if (!c || !q) {
        return false;
    }
    db::Database& db = session_.database();
    // Declared before the engine and so destroyed after it: the table outlives the engine that
    // reads it.
    PrintCursor table(db);
    if (!db.createCursor(table.name(), q->sql, q->args)) {
        return false;
    }
    shell::CExportTableToExcel excel(db, c->templateName, session_.odate.GetDate());
    // A zero amount stays an empty cell.
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    const std::vector<QString> t = texts();
    for (int n = 1; n <= int(t.size()); ++n) {
        excel.SetText(n, t[std::size_t(n - 1)]);
    }
    excel.SelectCursor(table.name());
    // Kept hidden until the spare rows are gone, so that the saved file is the one shown.
    const shell::ExcelResult filled = excel.ExportToExel(false, true);
    if (!filled) {
        return false;
    }
    // The print table has one row per journal row, so the journal's count serves for both. With
    // the block at row 9, one journal row cuts rows 10 to 11 and an empty journal cuts 9 to 11.
    const int rows = journal_.rowCount();
    if (rows < kBlockRows) {
        shell::cutRows(excel, 1, {{c->blockRow + rows, c->blockRow + kBlockRows - 1}});
    }
    const shell::ExcelResult shown = excel.SaveAndShow();
    // Taken whether or not showing succeeded; an earlier return leaves the value of the previous
    // print.
    saved_ = excel.savedFile();
    return bool(shown);
}

}  // namespace vorn::treasury
