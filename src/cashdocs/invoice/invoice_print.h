#pragma once

// What the print forms of an invoice read of its window: the parties' requisites, the totals
// over the lines with their amounts in words, and, form by form, the text slots of the
// template and the rows of its table. Each form is a plain computation over the window's
// state (printed as shown, saved or not); the export fills its template through the engine.

#include "cashdocs/invoice/form_viddok_sfak.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <map>
#include <vector>

namespace vorn::cashdocs {

// A party's values as the forms print them, every one trimmed; all empty for no party.
struct PartyValues {
    QString org, inn, kpp, nrs, lnrs, adress, okpo, orgbankname, ruk_dolg, ruk_fio;
    QString bankIm, bankBik, bankKorsch;
};
PartyValues partyValues(db::Database& db, std::int64_t key);

// The totals of the header group: amount S, VAT V, the number of lines N, and S and V in
// words with their kopecks (a capital first letter); the words are empty without lines.
struct PrintTotals {
    Money S;
    Money V;
    int N = 0;
    QString W;
    QString WV;
};
PrintTotals printTotals(const std::vector<InvoiceLine>& lines);

// The price without VAT of a line as the tables print it: its own price rounded to kopecks
// when prices are kept without VAT, else the price with its VAT taken out.
Money netPrice(const InvoiceLine& line, bool pricesWithoutVat);

// One print form: its template, its text slots and the rows of its table block.
struct InvoiceForm {
    QString templateName;
    std::map<int, QString> texts;
    std::vector<db::Args> rows;
    int columns = 0;
    // The last column chooses the format row of the template and is not printed.
    bool formatline = false;
    // The named tags of the template, with their values.
    std::map<QString, QString> tags;
    // The further table blocks of the template, in the order of their tags.
    struct Table {
        int columns = 0;
        std::vector<db::Args> rows;
    };
    std::vector<Table> more;
};

// The print menu: each row the variant's code and caption, in the menu's order.
struct PrintVariant {
    QString code;
    QString caption;
};
std::vector<PrintVariant> invoicePrintMenu();

// The bill ("Счет", variant "3").
InvoiceForm billForm(shell::Session& session, form_viddok_sfak& form);
// The invoice of the 2010 edition (variant "1").
InvoiceForm invoice2010Form(shell::Session& session, form_viddok_sfak& form);
// The act of work done (variant "2"), and its second variant with the parties' requisites
// and the contract's row (variant "10").
InvoiceForm actForm(shell::Session& session, form_viddok_sfak& form, const QString& variant);
// The invoices of the 2017 and 2021 editions (variants "9" and "17") and the universal transfer
// documents (variants "15" and "18", the invoice's columns spread over their grid): the
// invoice's lines, or,
// for a purchase of materials (a posting debiting "105"), the material lines bought.
InvoiceForm invoiceFormOf(shell::Session& session, form_viddok_sfak& form, const QString& variant);
// The consignment note (variant "6").
InvoiceForm waybillForm(shell::Session& session, form_viddok_sfak& form);
// The receipt order of form 0315003 (variant "11"): the materials received on "302" credits.
InvoiceForm receiptOrderForm(shell::Session& session, form_viddok_sfak& form);
// The receipt orders of form 0504207 (variant "12") and of the free layout (variant "14"): the
// materials received onto the accounts of class "1", grouped per item, with the commission in
// the free layout.
InvoiceForm materialReceiptForm(shell::Session& session, form_viddok_sfak& form,
                                const QString& variant);
// The act of services rendered (variant "7") and the act of work done of its third layout
// (variant "16"), which may name the receiver and print the full requisites.
InvoiceForm serviceActForm(shell::Session& session, form_viddok_sfak& form, const QString& variant);

// The acceptance act of goods, work and services of form 0510452 (variant "19"): the receipts
// of goods of the document, or the window's lines, with the commission and the parties.
InvoiceForm acceptanceActForm(shell::Session& session, form_viddok_sfak& form);

// A fixed asset moved by the document: a line received onto, or issued from, an account of
// fixed assets ("101", "103", "108"), with its item, place and person.
struct FixedAssetLine {
    QString vidb, schd, kodmat, immat, numinv, okof, imxr, immol, im_orgizg, nach_am;
    Money cena;
    QDate datizg, datvvod;
    Quantity kolm;
    Money summ;
    int srok_isp = 0;  // useful life in months, none without a depreciation rate
};
std::vector<FixedAssetLine> fixedAssetLines(shell::Session& session, std::int64_t counter);

// The act of acceptance and transfer of a fixed asset of form ОС-1 (variant "4"): both parties
// with their bank lines, the first asset of the document and the commission; no table;
// the act of form ОС-1б (variant "5"), the sums of the assets in its texts and the assets in
// its two tables; and the act of form 0504101 (variant "13"), whose tables are the objects
// moved, their prices and lives, and the accounting entries of the sending or the receiving
// side.
InvoiceForm assetTransferActForm(shell::Session& session, form_viddok_sfak& form,
                                 const QString& variant = QStringLiteral("4"));

// The form of a variant of the menu; nothing for a variant that is not offered.
std::optional<InvoiceForm> invoiceForm(shell::Session& session, form_viddok_sfak& form,
                                       const QString& variant);
// The form filled into its template, saved in the output folder and shown.
shell::ExcelResult exportInvoiceForm(shell::Session& session, const form_viddok_sfak& form,
                                     const InvoiceForm& content);

}  // namespace vorn::cashdocs
