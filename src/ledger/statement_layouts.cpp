/*
 * Turns the computed rows of the period, account and analytic statements into report layouts and
 * text cells, along with the named values their layouts read. Cells match columns by position
 * alone, so a column added, moved or dropped needs the same change in the row built below it. The
 * number stored with a row picks its style from the layout's styles, and amounts and dates are
 * formatted here, before the report gets them.
 */
#include "ledger/statement_layouts.h"

namespace vorn::ledger {

namespace {

using report::Align;

// An invalid date gives an empty cell; the year is cut to two digits, so 1 March 2024 reads
// 01.03.24.
QString dateCell(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

QString amount(Money m) {
    return report::money(m.units());
}

// The style of the summary rows: the figures of the statement stand out from its postings.
const report::RowStyle kSummary{true, false, QStringLiteral("#f0f0f0")};
// A darker grey than the summary rows, so that the analytic statement's total line differs from
// its item totals.
const report::RowStyle kTotal{true, false, QStringLiteral("#e0e0e0")};

}  // namespace

StatementDisplay periodDisplay(const QString& title, const std::vector<PeriodStatementRow>& rows) {
    StatementDisplay d;
    report::Layout& l = d.report.layout;
    l.name = QStringLiteral("report_vedoper_dat");
    l.title = title;
    l.columns = {{QStringLiteral("Дата"), 8},
                 {QStringLiteral("Тип"), 4},
                 {QStringLiteral("№ док."), 7},
                 {QStringLiteral("Вид Б."), 3},
                 {QStringLiteral("Дебет"), 10},
                 {QStringLiteral("Кредит"), 10},
                 {QStringLiteral("Сумма"), 12, Align::Right},
                 {QStringLiteral("Подразд."), 10},
                 {QStringLiteral("Раздел"), 5},
                 {QStringLiteral("Статья"), 4},
                 {QStringLiteral("Ц. Ст."), 10},
                 {QStringLiteral("Вид Р."), 4},
                 {QStringLiteral("Содержание"), 30}};
    d.report.rows.reserve(rows.size());
    for (const PeriodStatementRow& r : rows) {
        // The rows here are all of one kind, 0, for which this layout sets no style.
        d.report.rows.push_back(
            {{dateCell(r.datdok), r.viddok, r.numdok, r.vidb, r.schd, r.schk, amount(r.sumop),
              r.podrazd, r.razdel, r.stat, r.cstat, r.vrash, r.soder},
             0});
    }
    d.values = {{QStringLiteral("m_vedoper_zagnaim"), title}};
    return d;
}

StatementDisplay accountDisplay(const QString& title, const AccountStatement& s) {
    StatementDisplay d;
    report::Layout& l = d.report.layout;
    l.name = QStringLiteral("report_vedoper_sch");
    l.title = title;
    l.values = {{QStringLiteral("Остаток на начало:"),
                 QStringLiteral("дебет %1   кредит %2").arg(amount(s.ostnd), amount(s.ostnk))},
                {QStringLiteral("Обороты за период:"),
                 QStringLiteral("дебет %1   кредит %2").arg(amount(s.obord), amount(s.obork))}};
    l.columns = {{QStringLiteral("Дата"), 8},
                 {QStringLiteral("Тип"), 4},
                 {QStringLiteral("№ док."), 8},
                 {QStringLiteral("Вид Б."), 3},
                 {QStringLiteral("Дебет"), 10},
                 {QStringLiteral("Кредит"), 10},
                 {QStringLiteral("Сумма деб"), 12, Align::Right},
                 {QStringLiteral("Сумма кред"), 12, Align::Right},
                 {QStringLiteral("Подразд."), 10},
                 {QStringLiteral("Раздел"), 5},
                 {QStringLiteral("Статья"), 4},
                 {QStringLiteral("Ц. Ст."), 10},
                 {QStringLiteral("Вид Р."), 4},
                 {QStringLiteral("Содержание"), 26}};
    // These are row ids as the account statement gives them, since the id is passed on below as
    // the row's kind. Id 3 is not among them and so gets no summary style.
    for (int kind : {1, 2, 4, 5, 6}) {
        l.styles[kind] = kSummary;
    }
    d.report.rows.reserve(s.rows.size());
    for (const AccountStatementRow& r : s.rows) {
        d.report.rows.push_back(
            {{dateCell(r.datdok), r.viddok, r.numdok, r.vidb, r.schd, r.schk, amount(r.sumd),
              amount(r.sumk), r.podrazd, r.razdel, r.stat, r.cstat, r.vrash, r.soder},
             r.id});
    }
    // The same four figures stand in the heading as finished sentences; here they go one by one,
    // under the names a layout asks for.
    d.values = {{QStringLiteral("m_vedoper_zagnaim"), title},
                {QStringLiteral("m_ostnd"), amount(s.ostnd)},
                {QStringLiteral("m_ostnk"), amount(s.ostnk)},
                {QStringLiteral("m_obord"), amount(s.obord)},
                {QStringLiteral("m_obork"), amount(s.obork)}};
    return d;
}

StatementDisplay analyticDisplay(const AnalyticValues& values, const std::vector<AnalyticRow>& rows,
                                 bool collapsed, bool twoPane) {
    StatementDisplay d;
    report::Layout& l = d.report.layout;
    l.name =
        collapsed ? QStringLiteral("report_vedoper_an2") : QStringLiteral("report_vedoper_an1");
    l.title = values.title;
    // The caption and the period are whole lines already, so they go in as labels with an empty
    // value.
    l.values = {{values.caption, QString()}, {values.period, QString()}};
    l.columns = {{QStringLiteral("Код"), 8},
                 {QStringLiteral("Наименование"), 26},
                 {QStringLiteral("Вид Р."), 4}};
    // These four columns sit between the group and the amounts. The row loop tests the same flag
    // to add their cells; if the two tests differed, the amounts would land four columns off.
    if (!collapsed) {
        l.columns.insert(l.columns.end(), {{QStringLiteral("Дата"), 8},
                                           {QStringLiteral("Тип"), 4},
                                           {QStringLiteral("№ док."), 8},
                                           {QStringLiteral("В.Б."), 3}});
    }
    for (const char* h :
         {"Нач. деб.", "Нач. кред.", "Сумма деб.", "Сумма кред.", "Ост. деб.", "Ост. кред."}) {
        l.columns.push_back({QString::fromUtf8(h), 11, Align::Right});
    }
    // Row kinds of the print: 0 a document line, 1 an item line, 2 an item's total over its
    // groups, 3 the total line.
    l.styles[1] = {false, false, QString()};
    l.styles[2] = kSummary;
    l.styles[3] = kTotal;
    for (const AnalyticRow& r : rows) {
        QStringList cells{r.an, r.im, r.vidr};
        if (!collapsed) {
            cells << dateCell(r.datdok) << r.viddok << r.numdok << r.vidb;
        }
        for (Money m : {r.ostnd, r.ostnk, r.sumd, r.sumk, r.ostkd, r.ostkk}) {
            // A blank row still gets its six amount cells, as empty text, so it keeps the same
            // number of cells as the others.
            cells << (r.blank ? QString() : amount(m));
        }
        // The order of the tests matters. The expanded total line has it 2 and pos 2, so testing
        // pos first would style it as an item total (2) instead of the total line (3). A row with
        // it 1, id 4 and pos 1 passes every test and becomes an item line, 1.
        const int kind = r.it == 2 ? 3 : r.id == 2 ? 0 : r.pos == 2 ? 2 : 1;
        d.report.rows.push_back({cells, kind});
    }
    d.values = {{QStringLiteral("m_vedoper_zagnaim"), values.title},
                {QStringLiteral("m_vedoper_caption"), values.caption},
                {QStringLiteral("m_vedoper_period"), values.period}};
    // The left pane keeps the first two columns, the code and the name, so these must stay first
    // in the layout.
    d.paneColumns = twoPane ? 2 : 0;
    return d;
}

}  // namespace vorn::ledger
