#pragma once

// The print of a cash order: its menu, the values every form derives from the window's boxes
// and the document's operations, the layout's rows and named values, and the workbooks of the
// orders, the statement of cash issued, the cash-withdrawal requests and the cash-deposit
// announcements, each computed as texts and rows before the template engine writes it.

#include "cashdocs/cash/form_viddok_cash.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vorn::cashdocs {

// --- the amount ---
struct AmountParts {
    QString roubles;  // the whole part in digits
    QString kopecks;  // exactly two digits
};
AmountParts amountParts(Money amount);
// The words of the box without trailing blanks, with " 00 копеек" for a whole amount (the
// words of a whole amount name no kopecks).
QString orderWords(const QString& txtSumProp, Money amount);
// The number words alone: the order words before the first "рубл" and its blank. Words that
// the user edited to hold no "рубл" come back whole.
QString cutWords(const QString& orderWords);
// 1234.5 -> "1234-50", 0 -> "0-00", a negative amount with a leading "-".
QString hyphenAmount(Money amount);
// Text filled on the right to `width` characters by repeating `fill`.
QString padRight(const QString& text, int width, const QString& fill);

// --- the operations ---
struct CashOperation {
    QString schd, schk, vidb, razdel, cstat, vrash, stat;
    Money sumop;
    QString kspad, kodad, podrazd;
    QString andopd, kodandopd, andopk, kodandopk;
    QString kspak, kodak;
};
// The document's operations in stored order; none for a document never written.
std::vector<CashOperation> documentOperations(db::Database& db, std::int64_t counter);
// An account of the cash desk: 201 34, 201 35 or 210 03.
bool onCash(const QString& account);
// The operations on the cash accounts on either side.
std::vector<CashOperation> cashOperations(const std::vector<CashOperation>& all);
// Any operation on the fund's cash account: the "(Ф)" templates.
bool fundFlag(const std::vector<CashOperation>& all);
QString kindPrefixed(const QString& vidb, const QString& account);
QString joinedCode(const CashOperation& o);  // the four parts together
QString spacedCode(const CashOperation& o);  // section, article, kind; two blanks; the item
QString blankCode(const CashOperation& o);   // the four parts one blank apart

// --- the menu ---
struct PrintEntry {
    QString code, caption;
};
std::vector<PrintEntry> printMenu(CashKind kind);
// An INN that is given must have at least 10 characters.
bool innAcceptable(const QString& inn);
constexpr const char* kWrongInn = "Введите правильный ИНН !";

// --- the layout ---
struct LayoutRow {
    QString schd, schk, stat, kod;
    Money sumop;
};
struct LayoutPrint {
    std::vector<LayoutRow> rows;  // the cursor the layout prints over
    bool several = false;         // the layout of one line per operation
    std::map<QString, QString> named;
};

// --- the workbooks ---
struct ListTagValue {
    QString pattern, settings, value;
};
struct CashWorkbook {
    QString templateName;  // with ".xlt", as the menu names it
    QString outputName;    // empty: the engine's name of the date and the template
    std::map<int, QString> texts;
    std::vector<ListTagValue> listTags;
    int columns = 0;  // 0: the template holds no table
    std::vector<std::vector<QString>> rows;
    // The columns (from 0) whose texts are amounts ("1500.00"): they go into the workbook as
    // numbers, which a spreadsheet adds.
    std::set<int> amountColumns;
};

// The rows of a table block to drop after filling: the row below "name_del" for two rows or
// fewer, and "name_del"'s own row too for one or none; so no empty block row is left.
struct BlockTrim {
    bool below = false;
    bool own = false;
};
BlockTrim blockTrim(std::size_t rows);

// Everything the print reads of the open window.
class cash_print {
public:
    cash_print(shell::Session& session, const form_viddok_cash& form);

    // The named values that the layouts read, before the menu opens.
    std::map<QString, QString> namedValues() const;
    // Code "1": the cursor and the values, with the amount words cut unless printed whole.
    LayoutPrint layout() const;

    CashWorkbook receiptOrder() const;                     // receipt code 2
    CashWorkbook disbursementOrder() const;                // disbursement code 6
    CashWorkbook statement() const;                        // disbursement code 7
    CashWorkbook request(const QString& code) const;       // 2, 8, 9, 10
    CashWorkbook announcement(const QString& code) const;  // 3, 4, 5
    // The workbook of a menu code; nothing for the layout or a code not on the menu.
    std::optional<CashWorkbook> workbook(const QString& code) const;

    // The source of a deposit: the first income code of the document with its name, and the
    // month before the order's.
    QString sourceText() const;
    // A bank name cut into two lines at the last blank of its first 40 characters.
    static std::pair<QString, QString> bankLines(const QString& name);

    const std::vector<CashOperation>& operations() const { return all_; }

private:
    QString date(const QString& mask, const QDate& d) const;
    QString words() const { return orderWords(form_.txtSumProp, form_.shown.sumpl); }
    QString chiefPost() const;

    shell::Session& session_;
    const form_viddok_cash& form_;
    std::vector<CashOperation> all_;
    std::vector<CashOperation> cash_;
    shell::CExportTableToExcel dates_;
};

// The workbook filled by the template engine in the output folder and shown; the rows of the
// table block left empty are gone from the saved file.
shell::ExcelResult exportCashWorkbook(shell::Session& session, const CashWorkbook& book,
                                      const QString& templatesFolder = {},
                                      const QString& outputFolder = {});

}  // namespace vorn::cashdocs
