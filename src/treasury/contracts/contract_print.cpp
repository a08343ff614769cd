/*
 * Fills the Excel templates of a contract's three printed forms from the editor's current fields
 * and working lines. print() has compute() gather numbered texts, tables and spare rows to delete,
 * then writes the tables into temporary cursors, hands their names to the export engine, deletes
 * the spare rows and shows the saved file. Text number n goes to the template's text n, and tables
 * go in the order they are listed, so both orders are tied to the templates. Within a row, a
 * value's position is its cursor column, which is why rows are padded with blanks. A failed query
 * or cursor write ends the print before Excel is filled.
 */
#include "treasury/contracts/contract_print.h"

#include "platform/db/cross_table.h"
#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/session.h"
#include "treasury/contracts/form_dogovor_edit.h"

#include <QDir>

#include <set>

namespace vorn::treasury {

namespace {

const QString kYearBlank = QStringLiteral("на 20__ год");
const QString kTotal = QStringLiteral("        Итого");
const QString kLongDate = QStringLiteral("d0 MM2 YY г.");
const QString kShortDate = QStringLiteral("d0.mm.YY");
const QString kMonthYear = QStringLiteral("mm.YY");

// The years a table of form 1 has room for.
constexpr int kYearsPerTable = 6;

// Form 1: the spare row under each of its first three tables, as the template holds them.
constexpr int kBudgetSpareRow = 34;
// This row and the next are counted in the untouched template; form1() shifts them by what the
// tables above have added or lost.
constexpr int kExtraSpareRow = 43;
constexpr int kSubjectsSpareRow = 51;
// Form 2: the spare row of its only table.
constexpr int kDocumentsSpareRow = 20;
// Form 3: section 3 (the executive document) and section 4 (the register of contracts).
constexpr int kSection3Row = 26;
// Section 3 takes rows 26 to 31 and section 4 starts right after it at 32, which matters for the
// order in which form3() deletes them.
constexpr int kSection3Rows = 6;
constexpr int kSection4Row = 32;
constexpr int kSection4Rows = 5;

// An empty text, not NULL.
db::Value blank() {
    return db::Value(QString());
}

// Appends `n` empty cells, so that the next value lands `n` columns further on.
void blanks(std::vector<db::Value>& row, int n) {
    for (int i = 0; i < n; ++i) {
        row.push_back(blank());
    }
}

struct Requisites {
    QString org, kod_tofk, inn, kpp, mn_ok, kod_bp, lnrs, adress, nrs;
    QString bankName, bik, korsch;
};

// A key that is not positive, a failed query and a missing record all give empty requisites, so
// the form is still printed with those places blank. The bank is joined from the left: an account
// without a known bank keeps its own fields.
Requisites requisitesOf(db::Database& db, std::int64_t key) {
    Requisites r;
    if (key <= 0) {
        return r;
    }
    auto rows = db.query(
        u"SELECT b.org, b.kod_tofk, b.inn, b.kpp, b.mn_ok, b.kod_bp, b.lnrs, "
        u"b.adress, b.nrs, coalesce(t.im, ''), coalesce(t.bik, ''), "
        u"coalesce(t.korsch, '') FROM bankrekb b "
        u"LEFT JOIN table_bank t ON t.c_tab = b.c_bank WHERE b.c_tab = ?",
        {key});
    if (!rows || rows->empty()) {
        return r;
    }
    const auto& v = rows->data[0];
    // The pointers must stand in the order of the SELECT, because the values are copied by
    // position; a column added to one has to be added to the other.
    QString* fields[] = {&r.org,  &r.kod_tofk, &r.inn, &r.kpp,      &r.mn_ok, &r.kod_bp,
                         &r.lnrs, &r.adress,   &r.nrs, &r.bankName, &r.bik,   &r.korsch};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        *fields[i] = v[i].text().trimmed();
    }
    return r;
}

struct Item {
    QString kod;
    QString im;
};

// As with the requisites, an unset or unknown key gives an empty code and name rather than a
// failure.
Item enumerationItem(db::Database& db, std::int64_t key) {
    if (key <= 0) {
        return {};
    }
    auto rows = db.query(u"SELECT kod, im FROM table_enumerate WHERE c_tab = ?", {key});
    if (!rows || rows->empty()) {
        return {};
    }
    return {rows->data[0][0].text().trimmed(), rows->data[0][1].text().trimmed()};
}

bool emptyAmount(const db::Value& v) {
    return v.isNull() || v.money().isZero();
}

// Writes the table into a cursor of text columns (the engine writes each value as it is
// typed), with a last `formatline` column when the table has format lines.
bool writeCursor(db::Database& db, const QString& name, const ContractPrintTable& t) {
    // Starting from one gives a table without rows a valid cursor with a single column; form 3
    // needs this when the contract has no financing lines.
    std::size_t width = 1;
    for (const auto& r : t.rows) {
        width = std::max(width, r.size());
    }
    // Columns without a type keep each value as it was given: a number stays a number and
    // is written as one, a text stays a text.
    QStringList columns;
    for (std::size_t i = 0; i < width; ++i) {
        columns << QStringLiteral("NULL AS c%1").arg(i + 1);
    }
    if (t.withFormatLine) {
        columns << QStringLiteral("0 AS formatline");
    }
    // The condition is never true, so the SELECT lends the cursor its columns and no row.
    if (!db.createCursor(name, QStringLiteral("SELECT %1 WHERE 1 = 0").arg(columns.join(u", ")))) {
        return false;
    }
    const QString insert =
        QStringLiteral("INSERT INTO %1 VALUES (%2)")
            .arg(db::Database::quoteName(name), db::placeholders(qsizetype(columns.size())));
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        // The INSERT has one placeholder for each column, so a shorter row is filled up with
        // blanks to the width of the longest one before the format mark is added last.
        db::Args args(t.rows[i].begin(), t.rows[i].end());
        while (args.size() < width) {
            args.push_back(blank());
        }
        if (t.withFormatLine) {
            args.push_back(db::Value(t.formatline[i]));
        }
        if (!db.exec(insert, args)) {
            return false;
        }
    }
    return true;
}

// The cursors of one print, closed when it ends.
class PrintCursors {
public:
    explicit PrintCursors(db::Database& db) : db_(db) {}
    ~PrintCursors() {
        for (const QString& n : names_) {
            db_.dropCursor(n);
        }
    }
    PrintCursors(const PrintCursors&) = delete;
    PrintCursors& operator=(const PrintCursors&) = delete;
    // The name is remembered before the cursor is written, so that a cursor left half filled by a
    // failed insert is dropped as well.
    bool write(const ContractPrintTable& t) {
        const QString name = db_.nextCursorName(QStringLiteral("tmp_dogovor_print_"));
        names_ << name;
        return writeCursor(db_, name, t);
    }
    // The names in the order of writing, which is the order of the form's tables.
    QString names() const { return names_.join(u','); }

private:
    db::Database& db_;
    QStringList names_;
};

// Rows and format marks are added together because writeCursor() reads the mark by the row's
// index; a row pushed alone would break that.
void addRow(ContractPrintTable* t, std::vector<db::Value> row, int formatline) {
    t->rows.push_back(std::move(row));
    t->formatline.push_back(formatline);
}

}  // namespace

// The codes are matched in compute(), so a form added here also needs its branch there, or
// printing it returns false.
const std::vector<ContractPrintChoice>& ContractPrint::choices() {
    static const std::vector<ContractPrintChoice> list = {
        {QStringLiteral("1"),
         QStringLiteral("  Сведения о государственном или муниципальном контракте"),
         QStringLiteral("Д_Сведения о гос (муницип) контракте.xlt")},
        {QStringLiteral("2"),
         QStringLiteral("  Сведения об исполнении (прекращении действия) контракта"),
         QStringLiteral("Д_Сведения об исполнении (прекращении действия) контракта.xlt")},
        {QStringLiteral("3"),
         QStringLiteral("  Сведения о принятом бюджетном обязательстве (Ф-0531702)"),
         QStringLiteral("Д_Сведения о принятом бюджетном обязательстве.xlt")},
    };
    return list;
}

ContractPrint::ContractPrint(shell::Session& session, form_dogovor_edit& editor)
    : session_(session), editor_(editor) {}

// Two decimals as text. The double serves only for writing out: sums and divisions are done
// beforehand in Money. Forms 1 and 2 ask for a point, form 3 for a comma.
QString ContractPrint::amount(double v, QChar point) const {
    const shell::CExportTableToExcel engine(session_.database());
    return engine.cSetNumToStr(v, 2, QString(point)).trimmed();
}

QString ContractPrint::dateLong(const QDate& d) const {
    const shell::CExportTableToExcel engine(session_.database());
    return engine.GetDateStr(kLongDate, d);
}

QString ContractPrint::dateShort(const QDate& d) const {
    const shell::CExportTableToExcel engine(session_.database());
    return engine.GetDateStr(kShortDate, d);
}

// Texts 1 to 6, shared by forms 1 and 2. Form 3 numbers its texts differently and does not call
// this.
void ContractPrint::customerTexts(std::array<QString, 39>& t) {
    const QDate today = session_.odate.GetDate();
    const Requisites c = requisitesOf(session_.database(), editor_.c_our_org);
    t[1] = QStringLiteral("от ") + dateLong(today);
    t[2] = dateShort(today);
    t[3] = c.org;
    t[4] = c.kod_tofk;
    t[5] = c.inn;
    t[6] = c.kpp;
}

// The result is cleared first, so nothing of an earlier form remains in it. An unknown code
// returns false with an empty template name.
bool ContractPrint::compute(const QString& code, ContractPrintForm* out) {
    *out = ContractPrintForm();
    for (const ContractPrintChoice& c : choices()) {
        if (c.code == code) {
            out->templateName = c.templateName;
        }
    }
    if (code == QLatin1String("1")) {
        return form1(out);
    }
    if (code == QLatin1String("2")) {
        return form2(out);
    }
    if (code == QLatin1String("3")) {
        return form3(out);
    }
    return false;
}

// Turns the working list into a table with a row for each budget code and a column for each year,
// restricted to the given `vidb` kinds, and closes it with a total row carrying `formatline`. It
// reads the editor's list and not the saved contract, so unsaved edits are printed. The years
// found are appended to `years` in column order for the headings.
bool ContractPrint::budgetTable(const QStringList& kinds, int emptyAfterCode, int formatline,
                                ContractPrintTable* table, QStringList* years) {
    table->withFormatLine = true;
    db::Args args;
    for (const QString& k : kinds) {
        args.push_back(k);
    }
    auto cross =
        db::crossTab(session_.database(), editor_.cena().name(), QStringLiteral("kbk"),
                     QStringLiteral("i_year"), QStringLiteral("cena"),
                     QStringLiteral("vidb IN (%1)").arg(db::placeholders(args.size())), args);
    if (!cross) {
        return false;
    }
    for (const db::Value& y : cross->columnKeys) {
        *years << y.text().trimmed();
    }
    std::vector<Money> totals(cross->columnKeys.size());
    std::vector<bool> any(cross->columnKeys.size(), false);
    for (std::size_t r = 0; r < cross->rowKeys.size(); ++r) {
        std::vector<db::Value> row{db::Value(cross->rowKeys[r].text().trimmed())};
        blanks(row, emptyAfterCode);
        for (std::size_t c = 0; c < cross->columnKeys.size(); ++c) {
            const db::Value& v = cross->cells[r][c];
            if (!v.isNull()) {
                totals[c] += v.money();
                any[c] = true;
            }
            // A year takes three columns, the amount and two blanks. With one blank after the code
            // the years start at columns 3, 6 and 9; with three blanks, at 5, 8 and 11. Missing
            // and zero amounts are both left empty.
            row.push_back(emptyAmount(v) ? blank() : db::Value(amount(v.money().toStored(), u'.')));
            blanks(row, 2);
        }
        addRow(table, std::move(row), 0);
    }
    // With no lines a blank row stands in for the codes, so the table has at least two rows, this
    // one and the total. form1() relies on that count when it removes the spare row.
    if (cross->rowKeys.empty()) {
        std::vector<db::Value> row{blank()};
        blanks(row, emptyAfterCode);
        addRow(table, std::move(row), 0);
    }
    // Built with the same spacing as the code rows, so that each total stands under its year.
    std::vector<db::Value> total{db::Value(kTotal)};
    blanks(total, emptyAfterCode);
    for (std::size_t c = 0; c < totals.size(); ++c) {
        total.push_back(!any[c] || totals[c].isZero()
                            ? blank()
                            : db::Value(amount(totals[c].toStored(), u'.')));
        blanks(total, 2);
    }
    addRow(table, std::move(total), formatline);
    return true;
}

// Lists what the contract buys, one row for each combination of name, `kod_okp` and unit, with
// quantities and amounts added up over the financing lines. Lines with an empty or NULL `kod_okp`
// do not pass the condition and are left out of the total too.
bool ContractPrint::subjectsTable(ContractPrintTable* table) {
    table->withFormatLine = true;
    const QString sql = QStringLiteral(
                            "SELECT immat, kod_okp, edizm, vsumq(kolm), vsum(cena) FROM %1 "
                            "WHERE trim(kod_okp) <> '' GROUP BY immat, kod_okp, edizm "
                            "ORDER BY immat, kod_okp, edizm")
                            .arg(db::Database::quoteName(editor_.cena().name()));
    auto rows = session_.database().query(sql);
    if (!rows) {
        return false;
    }
    const shell::CExportTableToExcel engine(session_.database());
    Money all;
    int n = 0;
    for (const auto& r : rows->data) {
        const Money total = r[4].money();
        // With no quantity the divisor below becomes one, so a total of 500.00 prints a price of
        // 500.00 beside a quantity of zero, and the division never meets a zero.
        const Quantity quantity = r[3].fixed<3>();
        // The grand total adds the line totals, not price times quantity: 999.30 for 12 gives a
        // rounded price of 83.28, and 12 times that would be 999.36.
        all += total;
        // Divided as figures: in doubles 999.30 over 12 falls below its half kopeck.
        const Money price =
            *divide<2>(total, quantity.isZero() ? Quantity::fromWhole(1) : quantity);
        // The values fall in columns 1, 2, 9, 12, 15, 18 and 20: number, name, `kod_okp`, unit,
        // price, quantity and total.
        std::vector<db::Value> row{db::Value(++n), db::Value(r[0].text().trimmed())};
        blanks(row, 6);
        row.push_back(db::Value(r[1].text().trimmed()));
        blanks(row, 2);
        row.push_back(db::Value(r[2].text().trimmed()));
        blanks(row, 2);
        row.push_back(db::Value(amount(price.toStored(), u'.')));
        blanks(row, 2);
        // A quantity keeps its three decimals: two would round a typed 1.125 away.
        row.push_back(db::Value(engine.cSetNumToStr(quantity.toStored(), 3, ".").trimmed()));
        blanks(row, 1);
        row.push_back(db::Value(amount(total.toStored(), u'.')));
        addRow(table, std::move(row), 0);
    }
    // An empty list still gives a line and a total row, without an amount, so that the count of
    // two makes form1() delete the spare row as it does for a single item.
    if (n == 0) {
        std::vector<db::Value> row{db::Value(0)};
        blanks(row, 17);
        addRow(table, std::move(row), 0);
        std::vector<db::Value> total{db::Value(0)};
        blanks(total, 16);
        total.push_back(db::Value(QStringLiteral("Итого")));
        addRow(table, std::move(total), 3);
        return true;
    }
    // One value and 16 blanks put the word into column 18 and, after one more blank, the sum into
    // column 20, under the line totals.
    std::vector<db::Value> total{db::Value(0)};
    blanks(total, 16);
    total.push_back(db::Value(QStringLiteral("Итого")));
    blanks(total, 1);
    total.push_back(db::Value(amount(all.toStored(), u'.')));
    addRow(table, std::move(total), 3);
    return true;
}

// Always one row, even when no counterparty is found. The country and its code are fixed texts,
// not read from the counterparty's record.
ContractPrintTable ContractPrint::counterpartyTable() {
    const Requisites p = requisitesOf(session_.database(), editor_.c_brek);
    ContractPrintTable t;
    std::vector<db::Value> row{db::Value(1), db::Value(p.org)};
    blanks(row, 2);
    row.push_back(db::Value(QStringLiteral("Российская Федерация")));
    blanks(row, 1);
    row.push_back(db::Value(QStringLiteral("643")));
    blanks(row, 1);
    row.push_back(db::Value(p.adress));
    blanks(row, 4);
    row.push_back(db::Value(p.inn));
    blanks(row, 2);
    row.push_back(db::Value(p.kpp));
    addRow(&t, std::move(row), 0);
    return t;
}

// Fills the texts first, then the four tables, and last works out which spare rows go. Any table
// that cannot be read fails the whole form.
bool ContractPrint::form1(ContractPrintForm* f) {
    auto& t = f->texts;
    db::Database& db = session_.database();
    const shell::CExportTableToExcel engine(db);
    customerTexts(t);
    t[7] = enumerationItem(db, editor_.c_tipsved).kod;
    t[8] = enumerationItem(db, editor_.c_istfin).im;
    const Item budget = enumerationItem(db, editor_.c_naimb);
    t[9] = budget.im;
    t[10] = budget.kod;
    const Item extra = enumerationItem(db, editor_.c_vidvneb);
    t[11] = extra.im;
    t[12] = extra.kod;
    const Item placing = enumerationItem(db, editor_.c_sposrazm);
    t[13] = placing.im;
    t[14] = placing.kod;
    const Item change = enumerationItem(db, editor_.c_tipizm);
    t[15] = change.im;
    t[16] = change.kod;
    t[17] = dateShort(editor_.date_auk);
    t[18] = editor_.docosnk.trimmed();
    t[19] = dateShort(editor_.ob_date);
    t[20] = amount(editor_.ob_sum.toStored(), u'.');
    t[21] = engine.GetDateStr(kMonthYear, editor_.ob_date_end);
    t[22] = editor_.ob_num.trimmed();
    t[23] = editor_.numtorg.trimmed();
    t[24] = editor_.numreestr.trimmed();
    // Headings 25 to 30 belong to the budget table and 31 to 36 to the other one. All get the
    // blank year first; with two budget years found, 25 and 26 are overwritten below and 27 to 30
    // keep the blank.
    for (int n = 25; n <= 36; ++n) {
        t[std::size_t(n)] = kYearBlank;
    }
    t[37] = editor_.nameruk.trimmed();
    t[38] = dateLong(session_.odate.GetDate());

    ContractPrintTable budgetRows;
    ContractPrintTable extraRows;
    ContractPrintTable subjects;
    QStringList budgetYears;
    QStringList extraYears;
    // Kinds "1" and "3" share the first table and kind "2" has the second; lines of another kind
    // appear in neither, though the subjects table does not look at the kind.
    if (!budgetTable({QStringLiteral("1"), QStringLiteral("3")}, 1, 1, &budgetRows, &budgetYears) ||
        !budgetTable({QStringLiteral("2")}, 3, 2, &extraRows, &extraYears) ||
        !subjectsTable(&subjects)) {
        return false;
    }
    // The template has room for six years a table; the texts of further years have no tag.
    for (int i = 0; i < budgetYears.size() && i < kYearsPerTable; ++i) {
        t[std::size_t(25 + i)] = budgetYears[i];
    }
    for (int i = 0; i < extraYears.size() && i < kYearsPerTable; ++i) {
        t[std::size_t(31 + i)] = extraYears[i];
    }
    // The sizes are taken before the tables are moved into the form. Two rows mean one line and a
    // total, which leaves the template's third row unused.
    const int n1 = budgetRows.size();
    const int n2 = extraRows.size();
    if (n1 == 2) {
        f->deletions.push_back({kBudgetSpareRow, 1});
    }
    if (n2 == 2) {
        // Deletions run in order, so this row allows for the table above: with five budget rows it
        // is 45, and with two, the spare row there already gone, it is 42.
        f->deletions.push_back({kExtraSpareRow + n1 - 3, 1});
    }
    if (subjects.size() == 2) {
        // Both tables above count here: two budget rows and five extra rows give 51 - 1 + 2 = 52.
        f->deletions.push_back({kSubjectsSpareRow + n1 - 3 + n2 - 3, 1});
    }
    // The order decides which cursor fills which table of the template.
    f->tables = {std::move(budgetRows), std::move(extraRows), std::move(subjects),
                 counterpartyTable()};
    return true;
}

// Shares the customer texts with form 1, but number 24 holds `numr_br` here where form 1 has
// `numreestr`. Numbers that are not set stay empty.
bool ContractPrint::form2(ContractPrintForm* f) {
    auto& t = f->texts;
    customerTexts(t);
    // A zero sum leaves the text empty instead of printing a zero amount.
    if (!editor_.sum_br.isZero()) {
        t[8] = amount(editor_.sum_br.toStored(), u'.');
    }
    t[9] = dateShort(editor_.date_br);
    t[10] = editor_.osn_br.trimmed();
    t[19] = dateShort(editor_.ob_date);
    t[22] = editor_.ob_num.trimmed();
    t[24] = editor_.numr_br.trimmed();
    t[37] = editor_.nameruk.trimmed();
    t[38] = dateLong(session_.odate.GetDate());

    ContractPrintTable table;
    // A contract not yet saved has no key that documents could refer to, so the query is skipped
    // and one blank row is given.
    if (editor_.save_id == 0) {
        addRow(&table, {blank(), blank()}, 0);
    } else {
        // Payments and the like: an operation that is no closing entry (class 5) and no
        // depreciation of fixed assets.
        auto rows = session_.database().query(
            u"SELECT d.datdok, d.numdok, coalesce(v.imdok, '') FROM documents d "
            u"LEFT JOIN viddokb v ON v.kod = d.koddok "
            u"WHERE d.c_dogovor = ? AND d.koddok IN ('31', '32') AND EXISTS (SELECT 1 FROM "
            u"operab o WHERE o.counter = d.counter AND o.schd NOT LIKE '5%' AND "
            u"NOT (o.schd LIKE '101%' AND o.schk LIKE '106%')) ORDER BY d.datdok, d.counter",
            {editor_.save_id});
        if (!rows) {
            return false;
        }
        // Documents with the same date, kind name and number give the same text and are printed
        // once. The set only tests for repeats; the rows keep the query's order by date.
        std::set<std::pair<QString, QString>> seen;
        for (const auto& r : rows->data) {
            const QString date = shell::cls_Date::DateToStr(r[0].date(), 3);
            const QString basis = r[2].text().trimmed() + QStringLiteral(" № ") +
                                  r[1].text().trimmed() + QStringLiteral(" от ") + date;
            if (seen.insert({date, basis}).second) {
                addRow(&table, {db::Value(date), db::Value(basis)}, 0);
            }
        }
    }
    if (table.size() == 2) {
        f->deletions.push_back({kDocumentsSpareRow, 1});
    }
    f->tables = {std::move(table)};
    return true;
}

// Describes the accepted obligation with its own numbering of texts, then spreads each financing
// line over two tables, because the form splits the months between them. Whole sections that do
// not apply to the contract are marked for deletion.
bool ContractPrint::form3(ContractPrintForm* f) {
    auto& t = f->texts;
    db::Database& db = session_.database();
    const Requisites c = requisitesOf(db, editor_.c_our_org);
    const Requisites p = requisitesOf(db, editor_.c_brek);
    const auto param = [&](const char* name) {
        return session_.oorg.GetParamAdmins(QString::fromUtf8(name)).trimmed();
    };
    t[1] = editor_.sved_bo_num.trimmed();
    t[2] = dateShort(editor_.sved_bo_date);
    t[3] = dateLong(editor_.sved_bo_date);
    t[4] = c.org;
    t[5] = param("NAME_UBP_GRS");
    t[6] = param("Наим_бюджета");
    // An organisation without this parameter gets the federal budget by default.
    if (t[6].isEmpty()) {
        t[6] = QStringLiteral("Федеральный бюджет");
    }
    t[7] = param("NAME_FO");
    t[8] = c.mn_ok;
    t[9] = c.kod_bp;
    t[10] = c.lnrs;
    t[11] = param("КодППП");
    t[12] = c.kod_tofk;
    t[13] = editor_.ob_soder.trimmed();
    // Without a subject of its own, the contract is described by the name of its kind.
    if (t[13].isEmpty()) {
        t[13] = editor_.kindText(editor_.ob_vid).trimmed();
    }
    t[14] = editor_.ob_num.trimmed();
    t[15] = dateShort(editor_.ob_date);
    t[16] = dateShort(editor_.ob_date_begin);
    t[17] = dateShort(editor_.ob_date_end);
    t[18] = amount(editor_.ob_sum.toStored(), u',');
    // Either figure being zero prints both the share and the advance as `kZero`, and it keeps a
    // zero contract sum from becoming the divisor. Otherwise the advance is multiplied by 100
    // before dividing: 2.01 becomes 201.00, and over 120.00 that is 1.675, printed as 1,68.
    if (editor_.ob_avans.isZero() || editor_.ob_sum.isZero()) {
        t[19] = kZero;
        t[20] = kZero;
    } else {
        // Divided as figures: in doubles 2.01 of 120.00 came to 1.67 per cent, not 1.68.
        const Money share =
            *divide<2>(Money::fromUnits(editor_.ob_avans.units() * 100), editor_.ob_sum);
        t[19] = amount(share.toStored(), u',');
        t[20] = amount(editor_.ob_avans.toStored(), u',');
    }
    t[21] = p.org;
    t[22] = p.inn;
    t[23] = p.kpp;
    t[24] = p.adress;
    t[25] = p.nrs;
    t[26] = p.bankName;
    t[27] = p.bik;
    t[28] = p.korsch;
    t[29] = enumerationItem(db, editor_.c_sposrazm).im;
    t[30] = dateShort(editor_.date_auk);
    t[31] = editor_.docosnk.trimmed();
    t[32] = editor_.docosnnum.trimmed();
    t[33] = dateShort(editor_.docosndate);
    t[34] = editor_.numreestr.trimmed();
    t[35] = editor_.dolruk.trimmed();
    t[36] = editor_.nameruk.trimmed();

    // All lines of the working list are taken, of whatever year or kind, in the list's order.
    QStringList columns = {QStringLiteral("kbk"), QStringLiteral("immat")};
    columns << financingSums() << QStringLiteral("note");
    auto lines = editor_.cena().rows(columns);
    if (!lines) {
        return false;
    }
    ContractPrintTable first;
    ContractPrintTable second;
    const auto sum = [&](const db::Row& r, const char* name) { return r[name].money(); };
    // Only ten months: November and December go into the second table.
    static const char* const months[] = {"sum_jan", "sum_feb", "sum_mar", "sum_apr", "sum_may",
                                         "sum_jun", "sum_jul", "sum_aug", "sum_sep", "sum_oct"};
    static const char* const years[] = {"sum_1_year", "sum_2_year", "sum_3_year", "sum_4_year",
                                        "sum_5_year"};
    int n = 0;
    for (const db::Row r : *lines) {
        // The number opens the line's row in both tables, and is what ties the two halves together
        // on paper.
        ++n;
        std::vector<db::Value> a{db::Value(n), db::Value(QStringLiteral("Средства бюджета"))};
        blanks(a, 2);
        a.push_back(db::Value(r["kbk"].text().trimmed()));
        blanks(a, 1);
        a.push_back(db::Value(r["immat"].text().trimmed()));
        blanks(a, 2);
        Money year;
        for (std::size_t m = 0; m < std::size(months); ++m) {
            const Money v = sum(r, months[m]);
            year += v;
            // Passed as a number, unlike the ready-made texts of form 1. January stands in column
            // 10 and each month two further, so October ends the row at 28 with no blank after it.
            a.push_back(db::Value(v.toStored()));
            if (m + 1 < std::size(months)) {
                blanks(a, 1);
            }
        }
        addRow(&first, std::move(a), 0);
        const Money nov = sum(r, "sum_nov");
        const Money dec = sum(r, "sum_dec");
        // The yearly sum is carried over from the first table and must have both months added
        // before it is written: ten months of 100 with 50 and 50 give 1100.
        year += nov;
        year += dec;
        std::vector<db::Value> b{db::Value(n), db::Value(nov.toStored())};
        blanks(b, 1);
        b.push_back(db::Value(dec.toStored()));
        blanks(b, 1);
        b.push_back(db::Value(year.toStored()));
        blanks(b, 1);
        // The plan years stand in columns 8, 11, 14, 17 and 20, and the note follows in 23.
        for (const char* y : years) {
            b.push_back(db::Value(sum(r, y).toStored()));
            blanks(b, 2);
        }
        b.push_back(db::Value(r["note"].text().trimmed()));
        addRow(&second, std::move(b), 0);
    }
    // Section 4 is deleted before section 3 because it lies lower. The other way round, removing
    // six rows at 26 would move it up from row 32.
    if (editor_.ob_vid != form_dogovor_edit::kStateContract) {
        f->deletions.push_back({kSection4Row, kSection4Rows});
    }
    if (!editor_.ispoldoc) {
        f->deletions.push_back({kSection3Row, kSection3Rows});
    }
    f->tables = {std::move(first), std::move(second)};
    return true;
}

// Nothing is written until compute() has succeeded. The cursors live until this function returns,
// on success or failure, so they are still there while the engine reads them.
bool ContractPrint::print(const QString& code) {
    ContractPrintForm form;
    if (!compute(code, &form)) {
        return false;
    }
    db::Database& db = session_.database();
    PrintCursors cursors(db);
    for (const ContractPrintTable& t : form.tables) {
        if (!cursors.write(t)) {
            return false;
        }
    }
    shell::CExportTableToExcel excel(db, form.templateName, session_.odate.GetDate());
    // Zero amounts are printed as 0, not left blank.
    excel.SetEnableNull(false);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    // The texts are numbered from 1, and element 0 of the array is not used.
    for (int n = 1; n <= 38; ++n) {
        excel.SetText(n, form.texts[std::size_t(n)]);
    }
    // Kept hidden until the spare rows are gone, so that the saved file is the one shown.
    const shell::ExcelResult filled = excel.ExportTablesToExel(cursors.names(), true, true);
    if (!filled) {
        return false;
    }
    // The order of the list must be kept, since later rows are counted as if the earlier deletions
    // were done. The engine is given the count less one: 0 for a single row, 4 for the five rows
    // of section 4.
    for (const auto& [row, count] : form.deletions) {
        excel.DelLine(1, row, count - 1);
    }
    const shell::ExcelResult shown = excel.SaveAndShow();
    // The file's name is kept whether or not showing it succeeded; the return value tells only
    // about the latter.
    saved_ = excel.savedFile();
    return bool(shown);
}

}  // namespace vorn::treasury
