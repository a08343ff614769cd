#include "ledger/cash_book_print.h"

#include "platform/db/cursor_rows.h"

namespace vorn::ledger {

namespace {

db::TableDef bookLayout(const QString& name) {
    using namespace db::col;
    db::TableDef layout;
    layout.name = name;
    layout.columns = {C("numdok", 30), C("text", 254), C("account", 254), B("receipt", 2),
                      B("disbursement", 2)};
    return layout;
}

shell::CExportTableToExcel& prepared(shell::CExportTableToExcel& excel, const CashBookPrint& p) {
    // An amount a line lacks stays an empty cell, as the form is filled by hand.
    excel.SetEnableNull(true);
    excel.SetPath(p.templatesFolder, p.outputFolder);
    excel.SetText(1, p.organfull);
    return excel;
}

}  // namespace

std::vector<CashSheetLine> sheetLines(const CashBookSheet& sheet) {
    std::vector<CashSheetLine> out;
    out.push_back(
        {QString(), QStringLiteral("Остаток на начало дня"), QString(), sheet.opening, Money{}});
    for (const CashBookLine& l : sheet.lines) {
        out.push_back({l.numdok, l.text, l.account, l.receipt, l.disbursement});
    }
    out.push_back({QString(), QStringLiteral("Итого за день"), QString(), sheet.receipts,
                   sheet.disbursements});
    out.push_back(
        {QString(), QStringLiteral("Остаток на конец дня"), QString(), sheet.closing, Money{}});
    return out;
}

shell::ExcelResult printCashBook(db::Database& db, const CashBook& book, const CashBookPrint& p) {
    if (book.sheets.empty()) {
        return {};
    }
    shell::CExportTableToExcel excel(db, QString::fromUtf8(kCashBookTemplate), p.workingDate);
    prepared(excel, p);
    shell::ExcelResult r;
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const CashBookSheet& s = book.sheets[i];
        std::vector<db::Args> lines;
        for (const CashSheetLine& l : sheetLines(s)) {
            lines.push_back({l.numdok, l.text, l.account, l.receipt, l.disbursement});
        }
        if (!db::fillCursor(db, p.cursorName, bookLayout(p.cursorName), lines)) {
            db.dropCursor(p.cursorName);
            return {};
        }
        excel.SetText(2, QStringLiteral("КАССА за ") +
                             excel.GetDateStr(QStringLiteral("d0 MM2 YY"), s.date) +
                             QStringLiteral(" г."));
        excel.SetText(3, QStringLiteral("Лист ") + QString::number(s.number));
        excel.SetText(4, s.vidb.isEmpty() ? QString() : QStringLiteral("Вид бюджета ") + s.vidb);
        excel.SetText(5, QString::number(s.receiptOrders));
        excel.SetText(6, QString::number(s.disbursementOrders));
        r = excel.lAddList(p.cursorName, p.cellByCell, i + 1 < book.sheets.size());
        if (!r) {
            break;
        }
    }
    db.dropCursor(p.cursorName);
    return r;
}

shell::ExcelResult printCashJournal(db::Database& db, const CashBook& book, const QDate& from,
                                    const QDate& to, const CashBookPrint& p) {
    using namespace db::col;
    std::vector<db::Args> lines;
    Money receipts;
    Money disbursements;
    for (const CashJournalRow& r : book.journal) {
        lines.push_back({QString::number(r.number), r.date, r.numdok, r.receipt ? r.sum : Money{},
                         r.receipt ? Money{} : r.sum, r.text});
        (r.receipt ? receipts : disbursements) += r.sum;
    }
    lines.push_back(
        {QStringLiteral("Итого"), QDate(), QString(), receipts, disbursements, QString()});
    return printRows(db, kCashJournalTemplate, p,
                     {C("number", 10), D("datdok"), C("numdok", 30), B("receipt", 2),
                      B("disbursement", 2), C("text", 254)},
                     lines, {printPeriod(from, to)});
}

}  // namespace vorn::ledger
