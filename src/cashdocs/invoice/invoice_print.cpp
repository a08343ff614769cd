/*
 * Builds the printable content of an invoice, act, bill or receipt order and hands it to the Excel
 * export. invoiceForm picks a builder by the variant code; the builder calls form.check_equals()
 * before it reads form.shown or the lines, then fills an InvoiceForm with a template name,
 * numbered texts, named tags and table rows. Some builders take their rows from the form's lines
 * and others from the stored material movements of the document. exportInvoiceForm then copies the
 * tables into temporary cursors and fills the template from them. A text number belongs to its
 * template, so the same number can carry different things in different forms.
 */
#include "cashdocs/invoice/invoice_print.h"

#include "output/asset_forms.h"
#include "output/document_lines.h"
#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "shell/services/account_code.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"

#include <QDir>

#include <algorithm>
#include <tuple>

namespace vorn::cashdocs {
namespace {

// Only a leading "ч" is raised, so "четыре рубля" becomes "Четыре рубля"; an empty text and words
// with another first letter pass as they came.
QString capitalChe(QString words) {
    if (words.startsWith(u'ч')) {
        words[0] = u'Ч';
    }
    return words;
}

// A piece of a requisites line, left out with its labels when the value is empty.
QString piece(const QString& before, const QString& value, const QString& after = {}) {
    return value.isEmpty() ? QString() : before + value + after;
}

}  // namespace

// A key of zero or less, an unknown key and a failed query all give empty fields, so the builders
// can join texts without checking whether the party exists. The left join keeps a party that has
// no bank record.
PartyValues partyValues(db::Database& db, std::int64_t key) {
    PartyValues p;
    if (key <= 0) {
        return p;
    }
    const auto rows = db.query(
        u"SELECT r.org, r.inn, r.kpp, r.nrs, r.lnrs, r.adress, r.okpo, r.orgbankname, "
        "r.ruk_dolg, r.ruk_fio, b.im, b.bik, b.korsch FROM bankrekb r LEFT JOIN table_bank b "
        "ON b.c_tab = r.c_bank AND r.c_bank <> 0 WHERE r.c_tab = ?",
        {qlonglong(key)});
    if (!rows || rows->empty()) {
        return p;
    }
    const db::Row r = (*rows)[0];
    // The pointers stand in the order of the SELECT list, ten columns of the party and three of
    // its bank; a column added to one must be added to the other and to the loop's bound.
    QString* fields[] = {&p.org,    &p.inn,     &p.kpp,         &p.nrs,      &p.lnrs,
                         &p.adress, &p.okpo,    &p.orgbankname, &p.ruk_dolg, &p.ruk_fio,
                         &p.bankIm, &p.bankBik, &p.bankKorsch};
    // Trimming makes a field of blanks empty, which is what the isEmpty tests in piece and shipper
    // rely on.
    for (int i = 0; i < 13; ++i) {
        *fields[i] = r[i].text().trimmed();
    }
    return p;
}

// VAT is summed from the lines, each already rounded, and not taken from the total. Three lines of
// 0.10 at 20 carry 0.02 each and give V = 0.06, while the VAT of 0.30 taken at once would be 0.05.
PrintTotals printTotals(const std::vector<InvoiceLine>& lines) {
    PrintTotals t;
    for (const InvoiceLine& l : lines) {
        t.S += l.summ;
        t.V += l.sumnal;
    }
    t.N = int(lines.size());
    // Without lines W and WV stay empty instead of spelling out a zero.
    if (t.N > 0) {
        t.W = capitalChe(shell::propis(t.S, true));
        t.WV = capitalChe(shell::propis(t.V, true));
    }
    return t;
}

// Gives the unit price without VAT at two decimals. With pricesWithoutVat the stored price is net
// already and only loses its third decimal place; otherwise the VAT is taken out in one rounding.
Money netPrice(const InvoiceLine& line, bool pricesWithoutVat) {
    if (pricesWithoutVat) {
        return line.cena.to<2>();
    }
    // ROUND(cena × 100 / (100 + nal), 2), the price's three decimals taken whole.
    const __int128 num = static_cast<__int128>(line.cena.units()) * 100;
    // The price is in thousandths and the result in hundredths, hence the extra factor of 10:
    // 120.000 at 20 is 120000 × 100 / (120 × 10) = 10000 units, that is 100.00.
    const __int128 den = __int128(100 + line.nal) * 10;
    // A rate of -100 makes the divisor zero; the price is then narrowed without taking VAT out.
    return den == 0 ? line.cena.to<2>() : Money::fromUnits(fixed_detail::roundDiv(num, den));
}

// The codes are the variant strings that invoiceForm branches on, and each code listed has a
// branch there. A new entry needs one too, or invoiceForm returns nothing for it.
std::vector<PrintVariant> invoicePrintMenu() {
    // The eighteen forms in the menu's order; no form has the code "8".
    return {
        {QStringLiteral("1"), QStringLiteral("Счет-Фактура (в редакции от 27.07.2010 г. № 229)")},
        {QStringLiteral("9"),
         QStringLiteral("Счет-Фактура (2017) (в редакции от 19.08.2017 г. № 981)")},
        {QStringLiteral("17"),
         QStringLiteral("Счет-Фактура (2021) (в редакции от 02.04.2021 г. № 534)")},
        {QStringLiteral("15"), QStringLiteral("Универсальный передаточный документ")},
        {QStringLiteral("18"), QStringLiteral("Универсальный передаточный документ (2021) (в "
                                              "редакции от 02.04.2021 г. № 534)")},
        {QStringLiteral("2"), QStringLiteral("Акт выполненных работ")},
        {QStringLiteral("10"), QStringLiteral("Акт выполненных работ (вар. 2)")},
        {QStringLiteral("16"), QStringLiteral("Акт выполненных работ (вар. 3)")},
        {QStringLiteral("7"), QStringLiteral("Акт об оказании услуг")},
        {QStringLiteral("19"), QStringLiteral("Акт приемки товаров работ услуг (Ф-0510452)")},
        {QStringLiteral("3"), QStringLiteral("Счет")},
        {QStringLiteral("4"), QStringLiteral("Акт о приеме-передачи объекта ОС (ф ОС-1)")},
        {QStringLiteral("5"), QStringLiteral("Акт о приеме-передачи объекта ОС (ф ОС-1б)")},
        {QStringLiteral("13"),
         QStringLiteral("Акт о приеме-передачи нефинансовых активов (Ф-0504101)")},
        {QStringLiteral("6"), QStringLiteral("Товарная накладная (Торг-12)")},
        {QStringLiteral("11"), QStringLiteral("Приходный ордер (Ф-0315003)")},
        {QStringLiteral("12"),
         QStringLiteral("Приходный ордер на приемку материальных ценностей (Ф-0504207)")},
        {QStringLiteral("14"),
         QStringLiteral("Приходный ордер на приемку материальных ценностей (Произвольная)")},
    };
}

namespace {

// Six of the seven parties; the payer is left out because only billForm prints it, and that
// builder reads its parties itself.
struct Parties {
    PartyValues seller, buyer, consignor, consignee, customer, receiver;
};

Parties printParties(db::Database& db, const InvoiceHeader& h) {
    auto party = [&](Party p) { return partyValues(db, partyKey(h.parties, p)); };
    // The values are matched to the fields of Parties by position, so this order must follow the
    // declaration. Every party costs a query of its own.
    return {party(Party::Seller),    party(Party::Buyer),    party(Party::Consignor),
            party(Party::Consignee), party(Party::Customer), party(Party::Receiver)};
}

// The requisites line of the second act: every label stands, its value or not.
QString requisitesLine(const PartyValues& p) {
    // An empty INN is replaced by twenty blanks, so the text after it keeps some distance, while
    // an empty KPP, account or bank leaves its bare label.
    return p.org + QLatin1Char('\n') + QStringLiteral("ИНН ") +
           (p.inn.isEmpty() ? QString(20, QLatin1Char(' ')) : p.inn) + QStringLiteral("  КПП ") +
           p.kpp + QStringLiteral(",  р/с ") + p.nrs + QStringLiteral(" в банке ") + p.bankIm +
           QStringLiteral(",  БИК ") + p.bankBik;
}

// A consignor or consignee: the setting's text where it is none or the main party itself.
QString shipper(const form_viddok_sfak& form, const PartyValues& party, const PartyValues& main) {
    // The comparison is by name, not by key. With the option on, a missing party or one named like
    // the main party prints the setting's text; with it off, a missing party prints "он же" and a
    // party equal to the main one prints in full.
    if (form.options[SfakOption::Gruz] && (party.org.isEmpty() || party.org == main.org)) {
        return form.options.txtGruzoText;
    }
    if (party.org.isEmpty()) {
        return QStringLiteral("он же");
    }
    return party.org + QStringLiteral(", ") + party.adress;
}

// The texts that the invoices and acts share: numbers, parties, the payment document and the
// signatories.
void partyBlock(std::map<int, QString>& x, shell::CExportTableToExcel& dates,
                const form_viddok_sfak& form, const Parties& p, const QString& variant) {
    // Callers that need other contents in the same slots write them after this call: the acts
    // reuse 16 for the amount in words, and serviceActForm also replaces 1, 7, 17 and 18.
    const InvoiceHeader& h = form.shown;
    const QString number = form.txtNumDok.trimmed();
    // Slot 10 depends on the layout. Variants 1, 9, 17, 15 and 18 use the document's own date, the
    // others the act's date datdoka. For 15 and 18 the number stands in 10 and the date in 15; for
    // 7 and 16 it is the other way round.
    if (variant == u"1") {
        x[10] = number + QStringLiteral("  от  ") +
                dates.GetDateStr(QStringLiteral("d0.mm.YY г."), form.txtDatDok);
    } else if (variant == u"9" || variant == u"17") {
        x[10] = number + QStringLiteral("  от  ") +
                dates.GetDateStr(QStringLiteral(" d0 MM2 YY г."), form.txtDatDok);
    } else if (variant == u"15" || variant == u"18") {
        x[10] = number;
        x[15] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), form.txtDatDok);
    } else if (variant == u"7" || variant == u"16") {
        x[10] = QStringLiteral("от ") + dates.GetDateStr(variant == u"7"
                                                             ? QStringLiteral("d0.mm.YY г.")
                                                             : QStringLiteral("d0 MM2 YY г."),
                                                         h.datdoka);
        x[15] = number;
    } else {
        // The acts print the document's number beside the act's date.
        x[10] = number + QStringLiteral(" от ") +
                dates.GetDateStr(QStringLiteral("d0.mm.YY г."), h.datdoka);
    }
    // The seller is printed in three ways: the whole requisites line for variant 10, the name with
    // a second name in brackets for 1, 7 and 16, and the bare name for the rest.
    if (variant == u"10") {
        x[1] = requisitesLine(p.seller);
    } else if (variant == u"1" || variant == u"7" || variant == u"16") {
        // Without an orgbankname the name itself is repeated in the brackets, so they are never
        // empty for a named seller.
        x[1] = p.seller.org + QStringLiteral(" (") +
               (p.seller.orgbankname.isEmpty() ? p.seller.org : p.seller.orgbankname) +
               QLatin1Char(')');
    } else {
        x[1] = p.seller.org;
    }
    x[2] = p.seller.adress;
    // The slash stands even when both numbers are empty; the buyer's line in slot 9 is built the
    // same way.
    x[3] = p.seller.inn + QStringLiteral(" / ") + p.seller.kpp;
    // The consignor is compared with the seller and the consignee with the buyer, since those are
    // the parties they most naturally coincide with.
    x[4] = shipper(form, p.consignor, p.seller);
    x[5] = shipper(form, p.consignee, p.buyer);
    x[6] = h.txt06.trimmed() + QStringLiteral(" от ") +
           dates.GetDateStr(QStringLiteral("d0.mm.YY г."), h.txt06_2);
    x[7] = variant == u"10" ? requisitesLine(p.buyer) : p.buyer.org;
    x[8] = p.buyer.adress;
    x[9] = p.buyer.inn + QStringLiteral(" / ") + p.buyer.kpp;
    x[16] = h.rukfio.trimmed();
    x[17] = h.glavfio.trimmed();
    x[20] = h.rukdol.trimmed();
    x[21] = h.glavdol.trimmed();
    // The options add the names one after the other, each behind forty blanks, so with both set
    // the line carries two names and with neither it is the label alone.
    QString executor = QStringLiteral("Исполнитель:  ");
    if (form.options[SfakOption::Ruk]) {
        executor += QString(40, QLatin1Char(' ')) + h.rukfio.trimmed();
    }
    if (form.options[SfakOption::Glav]) {
        executor += QString(40, QLatin1Char(' ')) + h.glavfio.trimmed();
    }
    x[18] = executor;
}

// A zero rate is worded, any other is a number with a percent sign: 0 gives "Без НДС" and 20 gives
// "20%".
QString rateText(int nal) {
    return nal == 0 ? QStringLiteral("Без НДС") : QString::number(nal) + QLatin1Char('%');
}

}  // namespace

// The lines of the acts: number, name, unit, quantity, price without VAT and sum without it.
void actRows(InvoiceForm& f, const std::vector<InvoiceLine>& lines, bool pricesWithoutVat) {
    // The seventh column is the row selector that exportInvoiceForm names formatline; the rows
    // here carry 0 in it. serviceActForm uses this layout for variant 7.
    f.columns = 7;
    f.formatline = true;
    int n = 0;
    for (const InvoiceLine& l : lines) {
        f.rows.push_back({++n, l.im, l.edizm, l.kolm, netPrice(l, pricesWithoutVat),
                          sumWithoutVat(l.summ, l.nal), 0});
    }
}

// The act amounts: the sum without VAT, the VAT ("-" for none) and the sum.
void actAmounts(std::map<int, QString>& x, const PrintTotals& t) {
    // vatPart is the remainder of a line's sum after its net sum, so S - V equals the net sums of
    // the rows added up, to the kopeck, provided the lines carry the VAT that vatPart gives.
    x[11] = (t.S - t.V).toString();
    x[12] = t.V.isZero() ? QStringLiteral("-") : t.V.toString();
    x[13] = t.S.toString();
}

// Builds variant 1 from the shared texts and one row of twelve values for each line. No totals are
// put into the texts here.
InvoiceForm invoice2010Form(shell::Session& session, form_viddok_sfak& form) {
    db::Database& db = session.database();
    InvoiceForm f;
    f.templateName = QStringLiteral("t_Исходящая СчФак.xlt");
    form.check_equals();
    shell::CExportTableToExcel dates(db);
    partyBlock(f.texts, dates, form, printParties(db, form.shown), QStringLiteral("1"));
    const bool net = form.options[SfakOption::NoNds];
    f.columns = 12;
    for (const InvoiceLine& l : form.lines().lines()) {
        // The dashes fill columns for which the lines hold no data, and "руб." is fixed. The
        // number of values must equal f.columns, because the insert in exportInvoiceForm has that
        // many placeholders.
        f.rows.push_back({l.im, l.edizm, l.kolm, QStringLiteral("руб."), netPrice(l, net),
                          sumWithoutVat(l.summ, l.nal), QStringLiteral("-"), rateText(l.nal),
                          l.sumnal, l.summ, QStringLiteral("-"), QStringLiteral("-")});
    }
    return f;
}

// Builds variants 2 and 10, which share the template and the rows. Variant 10 differs in the full
// requisites lines that partyBlock writes and in a closing row with the contract.
InvoiceForm actForm(shell::Session& session, form_viddok_sfak& form, const QString& variant) {
    db::Database& db = session.database();
    InvoiceForm f;
    f.templateName = QStringLiteral("t_Акт выполненных работ.xlt");
    form.check_equals();
    const std::vector<InvoiceLine> lines = form.lines().lines();
    const PrintTotals t = printTotals(lines);
    shell::CExportTableToExcel dates(db);
    partyBlock(f.texts, dates, form, printParties(db, form.shown), variant);
    auto& x = f.texts;
    // Replaces the signatory that partyBlock put into slot 16, so it has to come after that call.
    // Without lines both amounts in words are empty and only the connecting text remains.
    x[16] = t.W + QStringLiteral(", в т.ч.: НДС - ") + t.WV;
    x[11] = (t.S - t.V).toString();
    x[12] = t.V.isZero() ? QStringLiteral("-") : t.V.toString();
    x[13] = t.S.toString();
    x[14] = t.V.isZero() ? QStringLiteral("Без налога (НДС)") : QStringLiteral("Итого НДС");
    const bool net = form.options[SfakOption::NoNds];
    f.columns = 7;
    f.formatline = true;
    int n = 0;
    for (const InvoiceLine& l : lines) {
        f.rows.push_back(
            {++n, l.im, l.edizm, l.kolm, netPrice(l, net), sumWithoutVat(l.summ, l.nal), 0});
    }
    // The contract row is added for variant 10 even without a contract; it then holds the bare
    // label "По договору № ".
    if (variant == u"10") {
        QString name = QStringLiteral("По договору № ");
        if (form.contract != 0) {
            const auto rows =
                db.query(u"SELECT ob_num, ob_date FROM table_dogovors WHERE c_tab = ?",
                         {qlonglong(form.contract)});
            // A missing contract or one with a blank number leaves the label alone. A number
            // without a valid date still gets " от " after it, with nothing following.
            if (rows && !rows->empty() && !(*rows)[0][0].text().trimmed().isEmpty()) {
                const QDate date = (*rows)[0][1].date();
                name += (*rows)[0][0].text().trimmed() + QStringLiteral(" от ") +
                        (date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString());
            }
        }
        // The last value is 1 where the ordinary rows have 0, so formatline tells this row from
        // the goods rows. The first 0 fills the number column.
        f.rows.push_back({0, name, QString(), QString(), QString(), QString(), 1});
    }
    return f;
}

// Builds the bill from the lines and from parties it reads itself, since it needs the payer and
// has no use for the consignor and consignee. The shared partyBlock is not used: the slots have
// other meanings in this template.
InvoiceForm billForm(shell::Session& session, form_viddok_sfak& form) {
    db::Database& db = session.database();
    // This option decides the template, the texts 24 to 30 and the nine-column rows together; the
    // three must agree, as the two templates expect different tables.
    const bool codes = form.options[SfakOption::SchetStrKods];
    InvoiceForm f;
    f.templateName = codes ? QStringLiteral("t_Счет v2.xlt") : QStringLiteral("t_Счет.xlt");
    form.check_equals();
    const std::vector<InvoiceLine> lines = form.lines().lines();
    const PrintTotals t = printTotals(lines);
    const InvoiceHeader& h = form.shown;
    auto party = [&](Party p) { return partyValues(db, partyKey(h.parties, p)); };
    const PartyValues seller = party(Party::Seller);
    const PartyValues receiver = party(Party::Receiver);
    const PartyValues customer = party(Party::Customer);
    const PartyValues payer = party(Party::Payer);
    shell::CExportTableToExcel dates(db);
    auto& x = f.texts;
    // The heading comes from the session's organisation and not from the seller chosen in the
    // form, whose address alone is used, in slot 2.
    x[1] = session.oorg.GetCur_organfull();
    x[2] = seller.adress;
    // Slots 3 to 8 describe the receiver, whose account and bank are printed for the payment. An
    // empty INN or KPP disappears together with its label.
    x[3] = piece(QStringLiteral("ИНН "), receiver.inn, QStringLiteral(" ")) +
           piece(QStringLiteral("КПП "), receiver.kpp, QStringLiteral(" "));
    x[4] = receiver.org;
    x[5] = receiver.bankIm;
    x[6] = receiver.nrs;
    x[7] = receiver.bankBik;
    x[8] = receiver.bankKorsch;
    x[9] = QStringLiteral("Заказчик: ") + customer.org;
    // The payer's line is joined from pieces that bring their own punctuation, so a missing
    // account or bank leaves neither a label nor a stray comma of its own.
    x[10] = QStringLiteral("Плательщик: ") + piece(QStringLiteral("ИНН "), payer.inn, " ") +
            piece(QStringLiteral("КПП "), payer.kpp, ", ") + payer.org +
            piece(QStringLiteral(", р/с "), payer.nrs, " ") +
            piece(QStringLiteral("в банке "), payer.bankIm, " ") +
            piece(QStringLiteral(", БИК "), payer.bankBik, " ") +
            piece(QStringLiteral(", к/с "), payer.bankKorsch, " ") +
            piece(QStringLiteral(", л/с: "), payer.lnrs, " ") +
            piece(QStringLiteral(", адрес: "), payer.adress);
    QString contract;
    // The bill names the contract by ob_name, while actForm prints ob_num and ob_date. Without a
    // contract the label in slot 22 stands alone.
    if (form.contract != 0) {
        if (const auto name = db.scalar(u"SELECT ob_name FROM table_dogovors WHERE c_tab = ?",
                                        {qlonglong(form.contract)})) {
            contract = name->text().trimmed();
        }
    }
    x[22] = QStringLiteral("Основание: ") + contract;
    x[23] = h.nazplat.trimmed();
    x[11] = (t.S - t.V).toString();
    x[12] = t.V.isZero() ? QStringLiteral("-") : t.V.toString();
    x[13] = t.S.toString();
    // The count is the number of lines, not the sum of their quantities, and the sum is the total
    // with VAT.
    x[14] = QStringLiteral("Всего наименований %1 на сумму %2")
                .arg(t.N)
                .arg(t.S.toString(QLatin1Char(',')));
    x[15] = t.W;
    x[16] = h.rukfio.trimmed();
    x[17] = h.glavfio.trimmed();
    x[20] = h.rukdol.trimmed();
    x[21] = h.glavdol.trimmed();
    // The bill has a number and date of its own in the header, numdoks and datdoks; the document's
    // number from the form is not printed here.
    x[18] = QStringLiteral("СЧЕТ № ") + h.numdoks.trimmed() + QStringLiteral(" от ") +
            dates.GetDateStr(QStringLiteral("d0 MM2 YY"), h.datdoks) + QStringLiteral(" г.");
    x[19] = t.V.isZero() ? QStringLiteral("Без налога (НДС)") : QStringLiteral("Итого НДС");
    if (codes) {
        // 104 is joined by n104 and not trimmed, so with both parts empty the text is a single
        // blank. 106 and 110 lose their leading blanks only; the other requisites are trimmed at
        // both ends.
        x[24] = h.tax.n104();
        x[25] = h.tax.n105.trimmed();
        x[26] = trimLeft(h.tax.n106);
        x[27] = h.tax.n107.trimmed();
        x[28] = h.tax.n108.trimmed();
        x[29] = h.tax.n109.trimmed();
        x[30] = trimLeft(h.tax.n110);
    }
    const bool net = form.options[SfakOption::NoNds];
    // Must match the rows pushed below: nine values with the codes, six without.
    f.columns = codes ? 9 : 6;
    int n = 0;
    for (const InvoiceLine& l : lines) {
        ++n;
        const Money price = netPrice(l, net);
        const Money sum = sumWithoutVat(l.summ, l.nal);
        // The wider layout keeps three empty columns between the name and the unit; the figures
        // are the same in both.
        if (codes) {
            f.rows.push_back(
                {n, l.im, QString(), QString(), QString(), l.edizm, l.kolm, price, sum});
        } else {
            f.rows.push_back({n, l.im, l.edizm, l.kolm, price, sum});
        }
    }
    return f;
}

// Builds variants 9, 17, 15 and 18. Rows are composed once as fourteen values, and `add` fits them
// to the variant's table, so the two sources of rows below need not know the layout.
InvoiceForm invoiceFormOf(shell::Session& session, form_viddok_sfak& form, const QString& variant) {
    db::Database& db = session.database();
    const bool numbered = variant == u"17";
    const bool transfer = variant == u"15" || variant == u"18";
    InvoiceForm f;
    if (transfer) {
        f.templateName = variant == u"18"
                             ? QStringLiteral("Универсальный передаточный документ (2021).xlt")
                             : QStringLiteral("Универсальный передаточный документ.xlt");
    } else {
        f.templateName = numbered ? QStringLiteral("t_Исходящая СчФак (2021).xlt")
                                  : QStringLiteral("t_Исходящая СчФак (2017).xlt");
    }
    form.check_equals();
    shell::CExportTableToExcel dates(db);
    partyBlock(f.texts, dates, form, printParties(db, form.shown), variant);
    // 46 columns for the transfer documents, 15 for variant 17, which has a leading row number,
    // and 14 for variant 9, which takes the row as composed.
    f.columns = transfer ? 46 : numbered ? 15 : 14;
    const QString none = QStringLiteral("-");
    const QString noExcise = QStringLiteral("без акциза");
    int n = 0;
    // Expects the fourteen values in the order name, dash, unit code, unit, quantity, price, net
    // sum, excise text, rate, VAT, sum and three dashes. The transfer branch picks them by index,
    // so a change of this order must be carried into its table.
    auto add = [&](db::Args row) {
        if (transfer) {
            // The transfer document spreads the invoice's columns over its narrow grid.
            static constexpr std::pair<int, int> cells[] = {{7, 0},  {17, 2}, {20, 3}, {23, 4},
                                                            {26, 5}, {31, 6}, {37, 7}, {39, 8},
                                                            {42, 9}, {46, 10}};
            db::Args wide(46, QString());
            wide[0] = ++n;
            // `column` counts from 1 and `from` counts from 0: the pair {7, 0} puts the name into
            // wide[6]. Values 1 and 11 to 13 are not carried over; both callers put dashes there.
            for (const auto& [column, from] : cells) {
                wide[column - 1] = row[from];
            }
            f.rows.push_back(std::move(wide));
            return;
        }
        // Only variant 17 gets the number in front, which makes fourteen values fifteen.
        if (numbered) {
            row.insert(row.begin(), ++n);
        }
        f.rows.push_back(std::move(row));
    };
    // One posting that debits an account beginning "105" is enough to switch the whole table from
    // the form's lines to the stored material movements.
    const auto bought =
        db.scalar(u"SELECT count(*) FROM operab WHERE counter = ? AND schd LIKE '105%'",
                  {qlonglong(form.save_counter)});
    if (bought && bought->integer() > 0) {
        // The materials bought print without VAT, whatever the invoice's lines say.
        const auto rows = db.query(
            u"SELECT (SELECT m.immat FROM materspr m WHERE m.kod = d.kodmat AND m.c_org IN (0, "
            "?1) ORDER BY m.c_tab LIMIT 1), (SELECT m.edizm FROM materspr m WHERE m.kod = "
            "d.kodmat AND m.c_org IN (0, ?1) ORDER BY m.c_tab LIMIT 1), d.kolm, d.summ FROM "
            "dvimat d JOIN operab o ON o.id = d.id WHERE d.counter = ?2 AND o.schk LIKE '302%' "
            "ORDER BY d.c_tab",
            {session.pub.m_kodorg, qlonglong(form.save_counter)});
        if (rows) {
            for (std::size_t i = 0; i < rows->size(); ++i) {
                const db::Row r = (*rows)[i];
                const Quantity kolm = r[2].quantity();
                const Money sum = r[3].money();
                // The price is worked back from the sum: 300.00 for 4 gives 75.00. A quantity of
                // zero counts as one, so the price then equals the sum and the division always has
                // a divisor.
                add({r[0].text().trimmed(), none, none, r[1].text().trimmed(), kolm,
                     *divide<2>(sum, effectiveQuantity(kolm)), sum, noExcise,
                     QStringLiteral("Без НДС"), QStringLiteral("0,00"), sum, none, none, none});
            }
        }
        // The form's lines are not looked at after this point, even when the query gave no rows.
        return f;
    }
    const bool net = form.options[SfakOption::NoNds];
    for (const InvoiceLine& l : form.lines().lines()) {
        // Three blanks stand for a unit that has no code in edizm. The look-up is by the trimmed
        // name, and among equal names the lowest c_tab wins.
        QString unit = QStringLiteral("   ");
        if (const auto code = db.scalar(
                u"SELECT kod FROM edizm WHERE im = ? ORDER BY c_tab LIMIT 1", {l.edizm.trimmed()});
            code && !code->isNull()) {
            unit = code->text().trimmed();
        }
        add({l.im, none, unit, l.edizm, l.kolm, netPrice(l, net), sumWithoutVat(l.summ, l.nal),
             noExcise, rateText(l.nal), l.sumnal, l.summ, none, none, none});
    }
    return f;
}

// Builds variant 6 from the form's lines. partyBlock is not used, because the slots of this
// template are numbered differently.
InvoiceForm waybillForm(shell::Session& session, form_viddok_sfak& form) {
    db::Database& db = session.database();
    InvoiceForm f;
    f.templateName = QStringLiteral("Товарная накладная.xlt");
    form.check_equals();
    const std::vector<InvoiceLine> lines = form.lines().lines();
    const PrintTotals t = printTotals(lines);
    const Parties p = printParties(db, form.shown);
    const InvoiceHeader& h = form.shown;
    shell::CExportTableToExcel dates(db);
    auto& x = f.texts;
    x[2] = p.seller.org;
    x[3] = p.buyer.org;
    // The joined line is made only for a named seller; without a name slot 1 is not set at all, so
    // no lone semicolon is printed.
    if (!p.seller.org.isEmpty()) {
        x[1] = p.seller.org + QLatin1Char(';') + piece(QStringLiteral(" ИНН "), p.seller.inn, ";") +
               piece(QStringLiteral(" КПП "), p.seller.kpp, ";") +
               piece(QStringLiteral(" счет "), p.seller.nrs, ";") +
               piece(QStringLiteral(" банк "), p.seller.bankIm, ";");
    }
    x[4] = p.seller.okpo;
    x[5] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), h.datdoks);
    // The number of lines in words: the amount's words without their currency.
    QString count = shell::propis(Money::fromWhole(t.N), false).trimmed();
    // Cutting at the last blank drops the final word, so "три рубля" leaves "три". If there is no
    // blank, lastIndexOf gives -1, the max makes it 0 and the text becomes empty.
    count.truncate(std::max<qsizetype>(0, count.lastIndexOf(QLatin1Char(' '))));
    x[7] = count;
    x[8] = t.W;
    x[9] = h.rukdol.trimmed();
    x[10] = h.rukfio.trimmed();
    x[11] = h.glavdol.trimmed();
    x[12] = h.glavfio.trimmed();
    const bool net = form.options[SfakOption::NoNds];
    f.columns = 16;
    int n = 0;
    for (const InvoiceLine& l : lines) {
        // The rate goes in as a number here, not as the text of rateText. The empty strings hold
        // the places of columns that the lines have no data for, which brings the row to sixteen
        // values.
        f.rows.push_back({++n, l.im, QString(), l.kod, l.edizm, QString(), QString(), QString(),
                          QString(), QString(), l.kolm, netPrice(l, net),
                          sumWithoutVat(l.summ, l.nal), l.nal, l.sumnal, l.summ});
    }
    return f;
}

// Builds variant 11. The rows come from the stored material movements of save_counter, so edits
// made to the form's lines do not show in the table.
InvoiceForm receiptOrderForm(shell::Session& session, form_viddok_sfak& form) {
    db::Database& db = session.database();
    InvoiceForm f;
    f.templateName = QStringLiteral("Приходный ордер.xlt");
    form.check_equals();
    const Parties p = printParties(db, form.shown);
    const InvoiceHeader& h = form.shown;
    const qlonglong counter = form.save_counter;
    shell::CExportTableToExcel dates(db);
    auto& x = f.texts;
    x[1] = p.seller.org;
    x[2] = p.consignor.org;
    x[3] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), form.txtDatDok);
    x[4] = p.seller.okpo;
    x[5] = h.numdoks.trimmed();
    x[6] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), h.datdoks);
    // When several postings credit "302…", the one with the lowest id speaks for the whole order.
    const auto op = db.query(
        u"SELECT statadm, razdel, cstat, vrash, vidb, schk FROM operab WHERE "
        "counter = ? AND schk LIKE '302%' ORDER BY id LIMIT 1",
        {counter});
    if (op && !op->empty()) {
        const db::Row r = (*op)[0];
        // Four parts of the classification are joined without separators, each trimmed first, so a
        // blank part shortens the code.
        x[7] = r[0].text().trimmed() + r[1].text().trimmed() + r[2].text().trimmed() +
               r[3].text().trimmed();
        x[8] = r[4].text().trimmed();
        x[9] = r[5].text().trimmed();
    }
    // The first storage place of the organisation that a line of the document names, with a
    // responsible person of it.
    const auto place = db.query(
        u"SELECT m.dolgnost, x.im FROM dvimat d JOIN mestxr x ON x.kod = d.kodxr AND x.c_org = ? "
        "JOIN mol m ON m.c_xr = x.c_tab WHERE d.counter = ? ORDER BY d.c_tab, m.rowid LIMIT 1",
        {session.pub.m_kodorg, counter});
    if (place && !place->empty()) {
        // Slot 11 takes the name of the storage place, x.im; in materialReceiptForm the same slot
        // takes the name of the person.
        x[10] = (*place)[0][0].text().trimmed();
        x[11] = (*place)[0][1].text().trimmed();
    }
    f.columns = 15;
    // Takes the same movements as the material branch of invoiceFormOf, with the item code as an
    // extra column. The indexes of r below follow this SELECT list.
    const auto rows = db.query(
        u"SELECT (SELECT m.immat FROM materspr m WHERE m.kod = d.kodmat AND m.c_org IN (0, ?1) "
        "ORDER BY m.c_tab LIMIT 1), d.kodmat, (SELECT m.edizm FROM materspr m WHERE m.kod = "
        "d.kodmat AND m.c_org IN (0, ?1) ORDER BY m.c_tab LIMIT 1), d.kolm, d.summ FROM dvimat d "
        "JOIN operab o ON o.id = d.id WHERE d.counter = ?2 AND o.schk LIKE '302%' ORDER BY d.c_tab",
        {session.pub.m_kodorg, counter});
    if (rows) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const db::Row r = (*rows)[i];
            const Quantity kolm = r[3].quantity();
            const Money sum = r[4].money();
            // The movement has one quantity and one sum, and each fills two columns. The price is
            // the sum over the quantity, with zero counted as one.
            f.rows.push_back({r[0].text().trimmed(), QString(), QString(), QString(),
                              r[1].text().trimmed(), QString(), r[2].text().trimmed(), QString(),
                              kolm, kolm, QString(), *divide<2>(sum, effectiveQuantity(kolm)), sum,
                              QStringLiteral("-"), sum});
        }
    }
    return f;
}

namespace {

// A group of received material lines, keyed in the order the rows are put out.
struct ReceiptKey {
    QString kodmat;
    int sortGroup = 1;  // receipts onto "106" come after the others of the same item
    QString schd, schk, name, unit, unitCode;
    // Every field takes part, so movements merge only when item, accounts, name and unit all
    // agree. materialReceiptRows depends on the order: the groups of one item stand together, with
    // those onto "106" last.
    bool operator<(const ReceiptKey& o) const {
        return std::tie(kodmat, sortGroup, schd, schk, name, unit, unitCode) <
               std::tie(o.kodmat, o.sortGroup, o.schd, o.schk, o.name, o.unit, o.unitCode);
    }
};
struct ReceiptSum {
    Quantity kolm;
    Money summ;
};

// The accounts are passed apart from the key because the caller may print others than the group's
// own. The price is an average: 2 for 20.00 and 3 for 40.00 merge into 5 for 60.00, at 12.00 each.
db::Args receiptRow(const ReceiptKey& k, const ReceiptSum& s, const QString& schd,
                    const QString& schk) {
    return {k.name, k.unit, k.unitCode, *divide<2>(s.summ, effectiveQuantity(s.kolm)),
            s.kolm, s.summ, schd,       schk};
}

// The rows of the receipt orders: the receipts onto "105" first, then one row per other item
// with the accounts of its last group, so that a receipt onto "106" moved on to "101" within
// the document shows where the asset came from.
std::vector<db::Args> materialReceiptRows(shell::Session& session, qlonglong counter) {
    db::Database& db = session.database();
    // Only movements with oper '20' whose posting debits an account beginning "1" count as
    // receipts. Name and unit are subqueries, so a movement without an item record still comes
    // through.
    const auto lines = db.query(
        u"SELECT d.kodmat, o.schd, o.schk, (SELECT m.immat FROM materspr m WHERE m.kod = "
        "d.kodmat AND m.c_org IN (0, ?1) ORDER BY m.c_tab LIMIT 1), (SELECT m.edizm FROM "
        "materspr m WHERE m.kod = d.kodmat AND m.c_org IN (0, ?1) ORDER BY m.c_tab LIMIT 1), "
        "d.kolm, d.summ FROM dvimat d JOIN operab o ON o.id = d.id WHERE d.counter = ?2 AND "
        "d.oper = '20' AND o.schd LIKE '1%' ORDER BY d.c_tab",
        {session.pub.m_kodorg, counter});
    std::map<ReceiptKey, ReceiptSum> groups;
    // Remembers the code of each unit met, so that a document with many lines asks edizm once for
    // each different unit.
    std::map<QString, QString> unitCodes;
    if (lines) {
        for (std::size_t i = 0; i < lines->size(); ++i) {
            const db::Row r = (*lines)[i];
            ReceiptKey k;
            k.kodmat = r[0].text().trimmed();
            k.schd = r[1].text().trimmed();
            k.schk = r[2].text().trimmed();
            k.sortGroup = k.schd.startsWith(u"106") ? 2 : 1;
            k.name = r[3].text().trimmed();
            k.unit = r[4].text().trimmed();
            auto code = unitCodes.find(k.unit);
            if (code == unitCodes.end()) {
                // Twenty blanks stand for a unit without a code. They are remembered like a found
                // code, so a miss is not looked up again.
                QString text(20, QLatin1Char(' '));
                if (const auto found = db.scalar(
                        u"SELECT kod FROM edizm WHERE im = ? ORDER BY c_tab LIMIT 1", {k.unit});
                    found && !found->isNull() && !found->text().trimmed().isEmpty()) {
                    text = found->text().trimmed();
                }
                code = unitCodes.emplace(k.unit, text).first;
            }
            k.unitCode = code->second;
            // The first movement of a group creates it with zero totals; later ones add to it.
            ReceiptSum& s = groups[k];
            s.kolm += r[5].quantity();
            s.summ += r[6].money();
        }
    }
    std::vector<db::Args> rows;
    // The first pass puts out the "105" groups, each with its own row and accounts; the second
    // pass skips them.
    for (const auto& [k, s] : groups) {
        if (k.schd.startsWith(u"105")) {
            rows.push_back(receiptRow(k, s, k.schd, k.schk));
        }
    }
    // The posting that brought the asset onto "106", for the rows that moved it on.
    std::optional<std::pair<QString, QString>> origin;
    if (const auto first =
            db.query(u"SELECT schd, schk FROM operab WHERE counter = ? AND schd LIKE '106%' AND "
                     "(schk LIKE '208%' OR schk LIKE '302%') ORDER BY id LIMIT 1",
                     {counter});
        first && !first->empty()) {
        origin = {(*first)[0][0].text().trimmed(), (*first)[0][1].text().trimmed()};
    }
    // Both pointers lead into `groups`, which is not changed after this point. They mark the first
    // group of the current item, while schd and schk follow its latest group.
    const ReceiptKey* item = nullptr;
    const ReceiptSum* itemSum = nullptr;
    QString schd, schk;
    // Puts out the item collected so far. It runs at every change of item and once after the loop;
    // the very first call finds no item and does nothing.
    auto flush = [&] {
        if (!item) {
            return;
        }
        // A row that would show "101" or "108" against "106" takes the accounts of the posting
        // found above; without such a posting it keeps its own.
        if ((schd.startsWith(u"101") || schd.startsWith(u"108")) && schk.startsWith(u"106") &&
            origin) {
            std::tie(schd, schk) = *origin;
        }
        rows.push_back(receiptRow(*item, *itemSum, schd, schk));
    };
    for (const auto& [k, s] : groups) {
        if (k.schd.startsWith(u"105")) {
            continue;
        }
        // Quantity and sum come from the item's first group and are not added up over its groups.
        // An item with 101/106 and 106/302 sorts in that order and gives one row with the figures
        // of the first and the accounts 106/302.
        if (!item || item->kodmat != k.kodmat) {
            flush();
            item = &k;
            itemSum = &s;
        }
        schd = k.schd;
        schk = k.schk;
    }
    // The loop puts an item out only when the next one begins, so the last one would be lost
    // without this call.
    flush();
    return rows;
}

}  // namespace

// Builds variants 12 and 14. Both have the same rows from materialReceiptRows and differ in the
// template and in the meaning of some slots: 18 and 20 are the seller's INN and KPP in 12 and the
// buyer's in 14.
InvoiceForm materialReceiptForm(shell::Session& session, form_viddok_sfak& form,
                                const QString& variant) {
    db::Database& db = session.database();
    const bool free = variant == u"14";
    InvoiceForm f;
    f.templateName =
        free ? QStringLiteral(
                   "Приходный ордер на прием мат.ценностей (нефин.активов) (Произвольная).xlt")
             : QStringLiteral(
                   "Приходный ордер на прием мат.ценностей (нефин.активов) (Ф-0504207).xlt");
    form.check_equals();
    const InvoiceHeader& h = form.shown;
    const qlonglong counter = form.save_counter;
    // The keys are kept beside the values because a key above zero, not a non-empty name, decides
    // below whether a party's slots are set.
    const qlonglong sellerKey = partyKey(h.parties, Party::Seller);
    const qlonglong buyerKey = partyKey(h.parties, Party::Buyer);
    const PartyValues seller = partyValues(db, sellerKey);
    const PartyValues buyer = partyValues(db, buyerKey);
    shell::CExportTableToExcel dates(db);
    auto& x = f.texts;
    x[1] = form.txtNumDok.trimmed();
    x[2] = dates.GetDateStr(QStringLiteral(" ''d0'' MM2 YY г."), form.txtDatDok);
    x[5] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), form.txtDatDok);
    x[6] = buyer.org;
    x[12] = buyer.okpo;
    QStringList units;
    // The departments are looked up for the organisation and the working year, in the order of the
    // postings.
    if (const auto names = db.query(
            u"SELECT p.org FROM operab o JOIN sprpodrb p ON p.kod = o.podrazd AND p.c_org = ? "
            "AND p.fl_year = ? WHERE o.counter = ? ORDER BY o.id",
            {session.pub.m_kodorg, session.pub.m_year, counter})) {
        for (std::size_t i = 0; i < names->size(); ++i) {
            const QString name = (*names)[i][0].text().trimmed();
            // Several postings may belong to one department; its name is listed once, at its first
            // place.
            if (!units.contains(name)) {
                units << name;
            }
        }
    }
    x[7] = units.join(QStringLiteral(", "));
    // The person must match the movement's kodmol as well as its storage place, whereas
    // receiptOrderForm takes the first person of the place. Without a match slots 10 and 11 stay
    // unset.
    const auto person = db.query(
        u"SELECT m.dolgnost, m.im FROM dvimat d JOIN mestxr x ON x.kod = d.kodxr AND x.c_org = ? "
        "JOIN mol m ON m.c_xr = x.c_tab AND m.kodmol = d.kodmol WHERE d.counter = ? AND "
        "d.oper = '20' ORDER BY d.c_tab LIMIT 1",
        {session.pub.m_kodorg, counter});
    if (person && !person->empty()) {
        x[10] = (*person)[0][0].text().trimmed();
        x[11] = (*person)[0][1].text().trimmed();
    }
    if (!free && sellerKey > 0) {
        x[17] = seller.org;
        x[18] = seller.inn;
        x[19] = seller.okpo;
        x[20] = seller.kpp;
        x[21] = seller.adress;
    }
    if (free) {
        if (buyerKey > 0) {
            x[18] = buyer.inn;
            x[20] = buyer.kpp;
        }
        const std::pair<int, const char*> commission[] = {
            {27, "АС_ПредКомФИО_"}, {29, "АС_ЧКФИО1_"}, {31, "АС_ЧКФИО2_"}, {33, "АС_ЧКФИО3_"}};
        // Only the free form prints these names; slots 28, 30 and 32 between them are not set
        // here.
        for (const auto& [slot, key] : commission) {
            x[slot] = session.oadm.SelectParameter(QString::fromUtf8(key), true, {}, QString());
        }
    }
    // Eight is the number of values that receiptRow returns.
    f.columns = 8;
    f.rows = materialReceiptRows(session, counter);
    return f;
}

// Builds variants 7 and 16, which share the parties, the contract and the amounts. Variant 7 then
// returns early with the seven-column rows of actRows; variant 16 goes on to its own signatures
// and nine columns.
InvoiceForm serviceActForm(shell::Session& session, form_viddok_sfak& form,
                           const QString& variant) {
    db::Database& db = session.database();
    const bool services = variant == u"7";
    InvoiceForm f;
    f.templateName = services ? QStringLiteral("t_Акт об оказании услуг.xlt")
                              : QStringLiteral("Акт выполненных работ.xlt");
    form.check_equals();
    const std::vector<InvoiceLine> lines = form.lines().lines();
    const PrintTotals t = printTotals(lines);
    const Parties p = printParties(db, form.shown);
    shell::CExportTableToExcel dates(db);
    // Must come before the assignments below: it fills 1, 7, 16, 17 and 18 with the general texts,
    // and this act puts its own over them.
    partyBlock(f.texts, dates, form, p, variant);
    auto& x = f.texts;
    const InvoiceHeader& h = form.shown;
    // With this option the receiver is named as the executor in place of the seller. The reference
    // points into p, which lives to the end of the function.
    const bool receiver = form.options[SfakOption::AktImOrg];
    const PartyValues& executor = receiver ? p.receiver : p.seller;
    // With full requisites each variant has its own wording. In either case the other side of the
    // act is the customer, while partyBlock had put the buyer into slot 7.
    if (form.options[SfakOption::AktFullBankRek]) {
        if (services) {
            auto full = [](const PartyValues& v, const QString& address) {
                return v.org + QLatin1Char(' ') + piece(QStringLiteral("ИНН "), v.inn, " ") +
                       piece(QStringLiteral("КПП "), v.kpp, ", ") +
                       piece(QStringLiteral("р/с "), v.nrs, " ") +
                       piece(QStringLiteral("в банке "), v.bankIm, " ") +
                       piece(QStringLiteral(", БИК "), v.bankBik) + QLatin1Char('\n') + address +
                       v.adress;
            };
            x[1] = full(executor, QStringLiteral("Адрес (юридический): "));
            x[7] = full(p.customer, QStringLiteral("Адрес: "));
        } else {
            auto full = [](const PartyValues& v) {
                return v.org + piece(QStringLiteral(", "), v.adress) +
                       piece(QStringLiteral(", ИНН "), v.inn) +
                       piece(QStringLiteral(" КПП "), v.kpp) +
                       piece(QStringLiteral(", "), v.orgbankname) +
                       piece(QStringLiteral(", р/с "), v.nrs) +
                       piece(QStringLiteral(", "), v.bankIm) +
                       piece(QStringLiteral(", БИК "), v.bankBik);
            };
            x[1] = full(executor);
            x[7] = full(p.customer);
        }
    } else {
        // The INN is the seller's whichever party is named.
        x[1] = executor.org + QStringLiteral(", ИНН: ") + p.seller.inn +
               piece(QStringLiteral("\nАдрес (юридический): "), executor.adress);
        x[7] = p.customer.org;
    }
    QString contract;
    // The contract appears by name in slot 17; without one, or when it is not found, the slot is
    // set to an empty text and does not keep the signatory from partyBlock.
    if (form.contract != 0) {
        if (const auto name = db.scalar(u"SELECT ob_name FROM table_dogovors WHERE c_tab = ?",
                                        {qlonglong(form.contract)})) {
            contract = name->text().trimmed();
        }
    }
    x[17] = contract;
    actAmounts(x, t);
    if (services) {
        x[16] = t.W + QStringLiteral(", в т.ч.: НДС - ") + t.WV;
        x[14] = t.V.isZero() ? QStringLiteral("Без налога (НДС)") : QStringLiteral("Итого НДС");
        QString signs = QStringLiteral("Исполнитель:  ");
        // The position is padded to thirty characters so that the names line up; a longer position
        // is not cut and pushes its name to the right. With both options set the two signatories
        // follow one another on the line.
        if (form.options[SfakOption::Ruk]) {
            signs +=
                h.rukdol.trimmed().leftJustified(30) + QStringLiteral("  ") + h.rukfio.trimmed();
        }
        if (form.options[SfakOption::Glav]) {
            signs +=
                h.glavdol.trimmed().leftJustified(30) + QStringLiteral("  ") + h.glavfio.trimmed();
        }
        x[18] = signs;
        actRows(f, lines, form.options[SfakOption::NoNds]);
        return f;
    }
    // Variant 16 says "нет" for a zero VAT, where variant 7 spells the zero amount out in words.
    x[16] = t.W + QStringLiteral(", в т.ч. НДС - ") + (t.V.isZero() ? QStringLiteral("нет") : t.WV);
    x[14] = QStringLiteral("НДС");
    const QString line17 = QString(17, QLatin1Char('_')) + QLatin1Char('/');
    QString signature;
    // There is one signature line here: when both options are set the second assignment replaces
    // the first and glavfio is the name printed.
    if (form.options[SfakOption::Ruk]) {
        signature = line17 + h.rukfio.trimmed() + QLatin1Char('/');
    }
    if (form.options[SfakOption::Glav]) {
        signature = line17 + h.glavfio.trimmed() + QLatin1Char('/');
    }
    x[18] = signature;
    const QString line13(13, QLatin1Char('_'));
    // An unknown name is replaced by thirteen underscores between the slashes, which leaves room
    // to write it in.
    x[19] = p.customer.ruk_dolg + line13 + QLatin1Char('/') +
            (p.customer.ruk_fio.isEmpty() ? line13 : p.customer.ruk_fio) + QLatin1Char('/');
    // Nine columns, the last of them the formatline selector, 0 in every row. The two empty
    // strings after the name fill columns without data.
    f.columns = 9;
    f.formatline = true;
    int n = 0;
    for (const InvoiceLine& l : lines) {
        // The price loses its VAT in both price modes in this layout.
        f.rows.push_back({++n, l.im, QString(), QString(), l.edizm, l.kolm, netPrice(l, false),
                          sumWithoutVat(l.summ, l.nal), 0});
    }
    return f;
}

// Builds variant 19 from three sources: header and parties, parameters of the organisation, and
// rows either from the material movements or from the form's lines. It uses named tags beside the
// numbered texts.
InvoiceForm acceptanceActForm(shell::Session& session, form_viddok_sfak& form) {
    db::Database& db = session.database();
    InvoiceForm f;
    f.templateName = QStringLiteral("Акт приемки товаров работ услуг (Ф-0510452).xlt");
    form.check_equals();
    const InvoiceHeader& h = form.shown;
    const qlonglong counter = form.save_counter;
    shell::CExportTableToExcel dates(db);
    auto param = [&session](const QString& key) {
        return session.oadm.SelectParameter(key, true, {}, QString());
    };
    auto& x = f.texts;
    // The act's own number is preferred; when it is blank the document's number stands in for it.
    // The date is datdoka in either case.
    const QString number =
        h.numdoka.trimmed().isEmpty() ? form.txtNumDok.trimmed() : h.numdoka.trimmed();
    x[2] = dates.GetDateStr(QStringLiteral("dd MM2 YY г."), h.datdoka);
    x[3] = number;
    x[4] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), h.datdoka);
    // The date is also given in three parts, day, month and year, for places where the template
    // prints them apart.
    x[13] = dates.GetDateStr(QStringLiteral("d0"), h.datdoka);
    x[14] = dates.GetDateStr(QStringLiteral("MM2"), h.datdoka);
    x[15] = dates.GetDateStr(QStringLiteral("yy"), h.datdoka);
    const std::pair<int, const char*> settings[] = {
        {16, "otvisp_dlg_"}, {17, "otvisp_fio_"}, {66, "otvisp_tel_"},    {67, "otvisp_email_"},
        {18, "isp_dlg_"},    {19, "isp_fio_"},    {62, "uchreditel_"},    {63, "raspor_"},
        {64, "glraspor_"},   {65, "naimbudget_"}, {30, "АС_ПредКомДол_"}, {31, "АС_ПредКомФИО_"}};
    for (const auto& [slot, key] : settings) {
        x[slot] = param(QString::fromUtf8(key));
    }
    // Continues the pair in slots 30 and 31: k = 1 fills 32 and 33, k = 8 fills 46 and 47.
    // Changing the count moves the end of the range towards slot 51, which is taken.
    for (int k = 1; k <= 8; ++k) {
        x[30 + 2 * k] = param(QStringLiteral("АС_ЧКДол%1_").arg(k));
        x[31 + 2 * k] = param(QStringLiteral("АС_ЧКФИО%1_").arg(k));
    }
    const Parties p = printParties(db, h);
    // Without a chosen buyer the session's organisation stands as the accepting side. The slots
    // after it come from that organisation in both cases.
    x[51] = partyKey(h.parties, Party::Buyer) > 0 ? p.buyer.org : session.oorg.GetCur_organfull();
    x[52] = session.oorg.GetCur_glavdolg();
    x[53] = session.oorg.GetCur_glavfio();
    x[54] = session.oorg.GetCur_dolg();
    x[55] = session.oorg.GetCur_rukfio();
    x[56] = session.oorg.GetCur_okpo();
    x[57] = session.oorg.GetCur_inn();
    x[58] = session.oorg.GetCur_kpp();
    x[59] = session.oorg.GetCur_glava();
    const std::int64_t own = session.oorg.Get_org_def(session.pub.m_kodorg);
    x[60] = session.oorg.GetNameOrg(own, QStringLiteral("okato")).trimmed();
    x[61] = session.oorg.GetNameOrg(own, QStringLiteral("kod_bp")).trimmed();

    auto& t = f.tags;
    // The appointing order as the commission editor keeps it: in the organisation's store,
    // where a long text spans several rows and pairs of blanks are folded.
    const auto order = [&session](const char* key) {
        return session.oorg.cGetParamAdmins(QString::fromUtf8(key));
    };
    t[QStringLiteral("<KOMISS_PRIKAZ>")] = order("АС_ПРИКАЗ");
    t[QStringLiteral("<KOMISS_PRIKAZ_NUMBER>")] = order("АС_ПРИКАЗ_Номер");
    t[QStringLiteral("<KOMISS_PRIKAZ_DATE>")] = order("АС_ПРИКАЗ_Дата");
    t[QStringLiteral("<TP_TX_1>")] = h.txt06.trimmed();
    t[QStringLiteral("<TP_TX_2>")] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), h.txt06_2);
    // The test is on the consignee's name: a named consignee without an address gives an empty
    // text and not the buyer's address.
    t[QStringLiteral("<TP_TX_3>")] =
        p.consignee.org.isEmpty() ? p.buyer.adress : p.consignee.adress;
    // Fills six tags in a row from `first`, so the three calls below cover 4 to 9, 14 to 19 and 24
    // to 29. A party without a key still sets its tags, to empty texts.
    auto partyTags = [&](int first, Party party) {
        const std::int64_t key = partyKey(h.parties, party);
        QString ogrn;
        if (key > 0) {
            // partyValues does not select the column rs, so it is read here by a query of its own.
            if (const auto v =
                    db.scalar(u"SELECT rs FROM bankrekb WHERE c_tab = ?", {qlonglong(key)})) {
                ogrn = v->text().trimmed();
            }
        }
        const PartyValues v = partyValues(db, key);
        const QString values[] = {v.org, v.inn, v.kpp, ogrn, v.lnrs, v.adress};
        for (int i = 0; i < 6; ++i) {
            t[QStringLiteral("<TP_TX_%1>").arg(first + i)] = values[i];
        }
    };
    partyTags(4, Party::Customer);
    partyTags(14, Party::Consignor);
    partyTags(24, Party::Seller);
    QString name, num, date, reestr;
    if (form.contract != 0) {
        if (const auto c = db.query(
                u"SELECT d.ob_name, d.ob_num, d.ob_date, (SELECT x.numreestr FROM "
                "table_dogovors_dop x WHERE x.c_dogovor = d.c_tab LIMIT 1) FROM table_dogovors d "
                "WHERE d.c_tab = ?",
                {qlonglong(form.contract)});
            c && !c->empty()) {
            const db::Row r = (*c)[0];
            name = r[0].text().trimmed();
            num = r[1].text().trimmed();
            if (r[2].date().isValid()) {
                date = dates.GetDateStr(QStringLiteral("d0.mm.YY"), r[2].date());
            }
            reestr = r[3].text().trimmed();
        }
    }
    // The four contract tags are set in every case, with empty texts when there is no contract or
    // it is not found.
    t[QStringLiteral("<DOGOVOR_NAME>")] = name;
    t[QStringLiteral("<DOGOVOR_NUMBER>")] = num;
    t[QStringLiteral("<DOGOVOR_DATE>")] = date;
    t[QStringLiteral("<DOGOVOR_NUMREESTR>")] = reestr;

    f.columns = 139;
    Money total;
    // Places one line on the 139-column grid and adds its sum to `total`, so both sources of rows
    // get the same numbering, unit code and total. Indexes count from 0: row[5] lands in the
    // cursor's column c6.
    auto add = [&](const QString& kod, const QString& im, const QString& unit, Quantity kolm,
                   Money price, Money net, const QString& rate, const db::Value& vat, Money gross) {
        QString code = QStringLiteral("   ");
        if (const auto found =
                db.scalar(u"SELECT kod FROM edizm WHERE im = ? ORDER BY c_tab LIMIT 1", {unit});
            found && !found->isNull() && !found->text().trimmed().isEmpty()) {
            code = found->text().trimmed();
        }
        db::Args row(139, QString());
        // The row is appended at the end of this function, so the size before that plus one is its
        // number.
        row[0] = int(f.rows.size()) + 1;
        row[5] = kod;
        row[14] = im;
        row[49] = code;
        row[55] = unit;
        row[63] = kolm;
        row[71] = price;
        row[80] = net;
        row[89] = rate;
        row[97] = vat;
        row[107] = gross;
        // The quantity is repeated in the last column of the grid.
        row[138] = kolm;
        total += gross;
        f.rows.push_back(std::move(row));
    };
    // Any posting that debits "101", "105", "106" or "108" makes this an act for goods, with rows
    // from the movements; otherwise the form's lines are printed.
    const auto goods = db.scalar(
        u"SELECT count(*) FROM operab WHERE counter = ? AND (schd LIKE '101%' OR schd LIKE "
        "'105%' OR schd LIKE '106%' OR schd LIKE '108%')",
        {counter});
    if (goods && goods->integer() > 0) {
        // The item record is joined and not looked up in a subquery, so a movement whose code has
        // no record for c_org 0 or the organisation gives no row and is missing from the total
        // too.
        const auto rows = db.query(
            u"SELECT m.kod, m.immat, m.edizm, d.kolm, d.summ FROM dvimat d JOIN operab o ON "
            "o.id = d.id JOIN materspr m ON m.c_tab = (SELECT min(c_tab) FROM materspr WHERE "
            "kod = d.kodmat AND c_org IN (0, ?1)) WHERE d.counter = ?2 AND d.oper = '20' AND "
            "(o.schd LIKE '101%' OR o.schd LIKE '105%' OR o.schd LIKE '106%' OR o.schd LIKE "
            "'108%') ORDER BY d.c_tab",
            {session.pub.m_kodorg, counter});
        if (rows) {
            for (std::size_t i = 0; i < rows->size(); ++i) {
                const db::Row r = (*rows)[i];
                const Quantity kolm = r[3].quantity();
                const Money sum = r[4].money();
                // Rows from movements show no VAT: the net and the full sum are the same figure,
                // with the rate worded and the amount fixed at "0,00".
                add(r[0].text().trimmed(), r[1].text().trimmed(), r[2].text().trimmed(), kolm,
                    *divide<2>(sum, effectiveQuantity(kolm)), sum, QStringLiteral("Без НДС"),
                    QStringLiteral("0,00"), sum);
            }
        }
    } else {
        for (const InvoiceLine& l : form.lines().lines()) {
            // The price is taken as containing VAT whatever the NoNds option says, as in variant
            // 16 of serviceActForm.
            add(l.kod, l.im, l.edizm.trimmed(), l.kolm, netPrice(l, false),
                sumWithoutVat(l.summ, l.nal), rateText(l.nal), l.sumnal, l.summ);
        }
    }
    // Spells out the total of the rows just built, not that of the form's lines; without rows the
    // tag is empty.
    t[QStringLiteral("<SUM_PROPIS>")] =
        f.rows.empty() ? QString() : capitalChe(shell::propis(total, true));
    return f;
}

// Reads the fixed assets that a document moves, one entry for each movement in the order of
// d.c_tab. assetTransferActForm takes its heading from the first entry. A failed query gives an
// empty list.
std::vector<FixedAssetLine> fixedAssetLines(shell::Session& session, std::int64_t counter) {
    db::Database& db = session.database();
    // The setting "1" gives a limit of 10000 and any other value 20000; depreciationMethod
    // receives it with the price and the commissioning date.
    const Money threshold =
        Money::fromWhole(session.oadm.SelectParameter(QStringLiteral("sum_nach_full_amort"), {}, {},
                                                      QStringLiteral("1")) == u"1"
                             ? 10000
                             : 20000);
    // The side examined depends on the operation: for oper '30' the credit account must be 101,
    // 103 or 108, for '20' the debit account. The left joins keep a movement whose item, place or
    // person is not found. The fields below are read by position in this list.
    const auto rows = db.query(
        u"SELECT o.vidb, o.schd, d.kodmat, m.immat, m.numinv, m.cena, x1.datizg, x2.okof, x2.nizn, "
        "x1.datvvod, x.im, l.im, d.kolm, d.summ, x1.im_orgizg FROM dvimat d JOIN operab o ON "
        "o.id = d.id LEFT JOIN materspr m ON m.c_tab = (SELECT min(c_tab) FROM materspr WHERE "
        "kod = d.kodmat AND c_org IN (0, ?1)) LEFT JOIN materspr_dop x1 ON x1.c_mat = m.c_tab "
        "LEFT JOIN materspr_dop2 x2 ON x2.c_mat = m.c_tab LEFT JOIN mestxr x ON x.kod = d.kodxr "
        "AND x.c_org = ?1 LEFT JOIN mol l ON l.c_xr = x.c_tab AND l.kodmol = d.kodmol WHERE "
        "d.counter = ?2 AND ((d.oper = '30' AND (o.schk LIKE '101%' OR o.schk LIKE '103%' OR "
        "o.schk LIKE '108%')) OR (d.oper = '20' AND (o.schd LIKE '101%' OR o.schd LIKE '103%' "
        "OR o.schd LIKE '108%'))) ORDER BY d.c_tab",
        {session.pub.m_kodorg, qlonglong(counter)});
    std::vector<FixedAssetLine> lines;
    if (!rows) {
        return lines;
    }
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const db::Row r = (*rows)[i];
        FixedAssetLine a;
        a.vidb = r[0].text().trimmed();
        a.schd = r[1].text().trimmed();
        a.kodmat = r[2].text().trimmed();
        a.immat = r[3].text().trimmed();
        a.numinv = r[4].text().trimmed();
        a.cena = r[5].money();
        a.datizg = r[6].date();
        a.okof = r[7].text().trimmed();
        // The rate is a yearly percentage and the life is in months: a rate of 10 gives 100 / 10 ×
        // 12 = 120 months, a rate of 20 gives 60. The zero test on the next statement keeps the
        // division from a zero rate.
        const double rate = r[8].isNull() ? 0.0 : r[8].real();
        // A rate of none, or of zero, leaves the useful life at none.
        a.srok_isp = rate == 0.0 ? 0 : int(std::lround(100.0 / rate * 12.0));
        a.datvvod = r[9].date();
        a.imxr = r[10].text().trimmed();
        a.immol = r[11].text().trimmed();
        a.kolm = r[12].quantity();
        a.summ = r[13].money();
        a.im_orgizg = r[14].text().trimmed();
        a.nach_am = output::depreciationMethod(a.cena, a.datvvod, threshold);
        lines.push_back(std::move(a));
    }
    return lines;
}

namespace {

// The tables of the act 0504101: the objects, their prices and lives, and the accounting
// entries of the transferring or of the receiving side.
void nonFinancialAssetTables(shell::Session& session, const form_viddok_sfak& form,
                             const std::vector<FixedAssetLine>& assets, InvoiceForm& f) {
    using shell::account_code::startsWithAny;
    // The first asset received onto none of the asset accounts makes the act the sender's.
    const bool outgoing =
        !assets.empty() && !startsWithAny(assets.front().schd, {u"101", u"103", u"108"});
    // These are all the material lines of the document, unlike `assets`. The first and third
    // tables are built from them, the second from `assets`.
    std::vector<output::MaterialLine> lines =
        output::materialLinesOf(session.database(), form.save_counter);
    // An issue that only moves the asset out of investments onto the organisation's own
    // account is no transfer.
    std::erase_if(lines, [](const output::MaterialLine& l) {
        // The lines are removed before either table is built, so such a move shows neither among
        // the objects nor among the entries.
        return l.issue() && l.op.schd.startsWith(u"1") && l.op.schk.startsWith(u"106");
    });

    struct Group {
        Money balance, depreciation;
    };
    using Key = std::tuple<QString, QString, QString, QString>;
    // Movements that agree in name, period, inventory number and zav_num share one row, with
    // balance and depreciation added up. The map also sorts the rows, by name first.
    std::map<Key, Group> objects;
    for (const output::MaterialLine& l : lines) {
        // The time in use runs from commissioning to the document's date; without a valid
        // commissioning date the text is empty.
        const QString period = l.item.datvvod.isValid()
                                   ? session.odate.GetStringPeriod(l.item.datvvod, form.txtDatDok) +
                                         QString(10, QLatin1Char(' '))
                                   : QString();
        Group& g = objects[Key{l.item.immat, period, l.item.numinv, l.item.zav_num}];
        // True when the debit or the credit account begins with one of the heads. A posting with
        // such accounts on both sides counts once.
        auto either = [&l](std::initializer_list<QStringView> heads) {
            return startsWithAny(l.op.schd, heads) || startsWithAny(l.op.schk, heads);
        };
        if (either({u"101", u"108"})) {
            g.balance += l.summ;
        }
        // Tested apart from the balance, so a posting between "104" and "101" adds its sum to both
        // figures.
        if (either({u"104"})) {
            g.depreciation += l.summ;
        }
    }
    f.columns = 17;
    for (const auto& [key, g] : objects) {
        db::Args row(17, QString());
        row[0] = std::get<0>(key);
        row[2] = std::get<1>(key);
        row[5] = std::get<2>(key);
        row[7] = std::get<3>(key);
        row[13] = g.balance;
        row[16] = g.depreciation;
        f.rows.push_back(std::move(row));
    }

    // Pointers are sorted so that `assets` keeps its own order, on which the choice of the front
    // asset rests. The caller owns the vector and keeps it through this call.
    std::vector<const FixedAssetLine*> byName;
    for (const FixedAssetLine& a : assets) {
        byName.push_back(&a);
    }
    // The sort is stable, so assets of the same name stay in the order of their movements.
    std::stable_sort(byName.begin(), byName.end(),
                     [](const auto* a, const auto* b) { return a->immat < b->immat; });
    InvoiceForm::Table prices{7, {}};
    for (const FixedAssetLine* a : byName) {
        db::Args row(7, QString());
        row[0] = a->cena;
        // A life of zero means it is not known and prints as blanks; 60 is padded to four places
        // and gives "  60 мес.".
        row[3] = a->srok_isp == 0
                     ? QString(20, QLatin1Char(' '))
                     : QString::number(a->srok_isp).rightJustified(4) + QStringLiteral(" мес.");
        row[5] = a->nach_am;
        row[6] = a->numinv;
        prices.rows.push_back(std::move(row));
    }

    const int size = session.pub.m_size_cstat;
    // Builds one side of an entry; debit and credit differ in the account and in the width of the
    // gap, 17 or 7 blanks. For the sender, characters 0 to 2, 4 to 5 and 7 to 8 of cstat are
    // taken, so "abc.de.fg" gives "abcdefg"; for the receiver, its first `size` characters.
    auto code = [&](const output::OperationRow& o, bool debit) {
        const QString article = outgoing ? o.cstat.mid(0, 3) + o.cstat.mid(4, 2) + o.cstat.mid(7, 2)
                                         : o.cstat.left(size);
        return o.statadm + QLatin1Char('.') + o.razdel + article + o.vrash +
               QString(debit ? 17 : 7, QLatin1Char(' ')) + o.vidb + QLatin1Char('.') +
               (debit ? o.schd : o.schk);
    };
    // The sender's and the receiver's tables differ in width, so the three indexes in the loop
    // below switch together with this count.
    InvoiceForm::Table entries{outgoing ? 4 : 15, {}};
    for (const output::MaterialLine& l : lines) {
        db::Args row(entries.columns, QString());
        row[outgoing ? 0 : 6] = code(l.op, true);
        row[outgoing ? 1 : 9] = code(l.op, false);
        row[outgoing ? 3 : 14] = l.summ;
        entries.rows.push_back(std::move(row));
    }
    // The order matters: exportInvoiceForm passes the cursors in the order of f.rows and then
    // f.more, so the objects come first, then the prices, then the entries.
    f.more.push_back(std::move(prices));
    f.more.push_back(std::move(entries));
}

}  // namespace

// Builds variants 4, 5 and 13. All three share the sides, the first asset's data and the
// commission; 4 stops there with texts alone, 5 adds two tables of all assets and 13 the tables of
// nonFinancialAssetTables.
InvoiceForm assetTransferActForm(shell::Session& session, form_viddok_sfak& form,
                                 const QString& variant) {
    db::Database& db = session.database();
    const bool group = variant == u"5";
    InvoiceForm f;
    if (variant == u"13") {
        // The same file as the journal's act of two sheets.
        f.templateName =
            QStringLiteral("Акт о приеме-передачи нефинансовых активов (Ф-0504101) v2.xlt");
    } else {
        f.templateName = group ? QStringLiteral("Акт о приеме-передачи объекта ОС (ф ОС-1б).xlt")
                               : QStringLiteral("Акт о приеме-передачи объекта ОС (ф ОС-1).xlt");
    }
    form.check_equals();
    const InvoiceHeader& h = form.shown;
    shell::CExportTableToExcel dates(db);
    auto& x = f.texts;
    // The labels stand even when the account or bank is empty, unlike the pieces of billForm.
    auto bankLine = [](const PartyValues& p) {
        return QStringLiteral("р/с ") + p.nrs + QStringLiteral(" в ") + p.bankIm +
               QStringLiteral(", БИК ") + p.bankBik + QStringLiteral(", кор/с ") + p.bankKorsch;
    };
    // The numbers are the slots of one side of the act. The name slot is set in any case, the
    // other five only when the party is chosen, so that no bare bank labels print for a missing
    // one.
    auto side = [&](Party party, int name, int address, int bank, int okpo, int inn, int kpp) {
        const std::int64_t key = partyKey(h.parties, party);
        const PartyValues p = partyValues(db, key);
        x[name] = p.org;
        if (key > 0) {
            x[address] = p.adress;
            x[bank] = bankLine(p);
            x[okpo] = p.okpo;
            x[inn] = p.inn;
            x[kpp] = p.kpp;
        }
    };
    side(Party::Buyer, 1, 2, 3, 14, 42, 44);
    side(Party::Seller, 5, 6, 7, 15, 41, 43);
    x[8] = h.numdoka.trimmed();
    x[9] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), h.datdoks);
    x[22] = h.glavfio.trimmed();
    x[25] = h.rukfio.trimmed();
    const std::vector<FixedAssetLine> assets = fixedAssetLines(session, form.save_counter);
    // The act for a single object describes the first asset. Without assets these slots are not
    // set, except 18 and 19, which variant 5 fills further down.
    if (!assets.empty()) {
        const FixedAssetLine& a = assets.front();
        x[4] = a.imxr;
        x[10] = a.numinv;
        // vidb takes the place of the account's first character and blanks become points: "4" with
        // "101 34" gives "401.34".
        x[11] = a.vidb + QString(a.schd.mid(1)).replace(QLatin1Char(' '), QLatin1Char('.'));
        x[12] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), h.datdoks);
        x[13] = a.okof;
        x[16] = a.immat;
        x[17] =
            a.datizg.isValid() ? dates.GetDateStr(QStringLiteral("d0.mm.YY"), a.datizg) : QString();
        // The price is printed in whole units, without kopecks; a zero price leaves the slot
        // empty.
        x[18] = a.cena.isZero() ? QString() : QString::number(a.cena.to<0>().units());
        x[19] = QString::number(a.srok_isp);
        x[20] = a.nach_am;
        x[21] = QString();
        x[23] = QString();
        x[24] = a.immol;
        x[36] = a.im_orgizg;
    }
    auto param = [&session](const QString& key) {
        return session.oadm.SelectParameter(key, true, {}, QString());
    };
    const std::pair<int, const char*> commission[] = {
        {26, "АС_ПредКомДол_"}, {27, "АС_ПредКомФИО_"}, {28, "АС_ЧКДол1_"},
        {29, "АС_ЧКФИО1_"},     {30, "АС_ЧКДол2_"},     {31, "АС_ЧКФИО2_"},
        {32, "АС_ЧКДол3_"},     {33, "АС_ЧКФИО3_"},     {45, "АС_ЧКФИО4_"}};
    for (const auto& [slot, key] : commission) {
        x[slot] = param(QString::fromUtf8(key));
    }
    x[46] = session.oorg.cGetParamAdmins(
        QStringLiteral("АС_ПРИКАЗ"),
        QStringLiteral("от \" ____ \" ______________________   20 ____ г.   № ________"));
    x[49] = dates.GetDateStr(QStringLiteral(" ''d0''  MM2  YYг."), h.datdoks);
    // Variant 13 ends here, with its tables taken from the helper.
    if (variant == u"13") {
        nonFinancialAssetTables(session, form, assets, f);
        return f;
    }
    // Variant 4 has no table, so columns is left as it was and exportInvoiceForm can take its path
    // without cursors.
    if (!group) {
        return f;
    }
    Money total;
    for (const FixedAssetLine& a : assets) {
        total += a.summ;
    }
    // For the group act the total of all assets replaces the first asset's price in 18 and its
    // useful life in 19.
    x[18] = QString::number(total.to<0>().units());
    x[19] = x[18];
    f.columns = 51;
    // The second table goes in step with f.rows: each asset adds one row to both, so row i of the
    // one and row i of the other describe the same asset. They are wide grids in which most cells
    // stay empty.
    InvoiceForm::Table values{56, {}};
    auto dateText = [&](const QDate& d) {
        return d.isValid() ? dates.GetDateStr(QStringLiteral("d0.mm.YY"), d) : QString();
    };
    int n = 0;
    for (const FixedAssetLine& a : assets) {
        db::Args row(51, QString());
        row[0] = ++n;
        row[3] = a.immat;
        row[23] = a.numinv;
        row[39] = a.kolm;
        row[43] = dateText(a.datizg);
        row[50] = dateText(a.datvvod);
        f.rows.push_back(std::move(row));
        db::Args sums(56, QString());
        // The unit price is the movement's sum over its quantity, not the price of the item
        // record; zero counts as one.
        sums[21] = *divide<2>(a.summ, effectiveQuantity(a.kolm));
        sums[28] = a.summ;
        sums[41] = a.summ;
        sums[48] = a.srok_isp;
        sums[55] = a.nach_am;
        values.rows.push_back(std::move(sums));
    }
    f.more.push_back({values.columns, std::move(values.rows)});
    return f;
}

// The single entry from a menu code to a builder. The builders take the form by non-const
// reference because they call check_equals on it, so this must run before exportInvoiceForm, which
// only reads the form.
std::optional<InvoiceForm> invoiceForm(shell::Session& session, form_viddok_sfak& form,
                                       const QString& variant) {
    if (variant == u"3") {
        return billForm(session, form);
    }
    if (variant == u"1") {
        return invoice2010Form(session, form);
    }
    if (variant == u"9" || variant == u"17" || variant == u"15" || variant == u"18") {
        return invoiceFormOf(session, form, variant);
    }
    if (variant == u"2" || variant == u"10") {
        return actForm(session, form, variant);
    }
    if (variant == u"7" || variant == u"16") {
        return serviceActForm(session, form, variant);
    }
    if (variant == u"6") {
        return waybillForm(session, form);
    }
    if (variant == u"11") {
        return receiptOrderForm(session, form);
    }
    if (variant == u"12" || variant == u"14") {
        return materialReceiptForm(session, form, variant);
    }
    if (variant == u"19") {
        return acceptanceActForm(session, form);
    }
    if (variant == u"4" || variant == u"5" || variant == u"13") {
        return assetTransferActForm(session, form, variant);
    }
    // A code without a form, such as "8", gives nothing, and the caller has to test for that.
    return std::nullopt;
}

// Fills the template from the content: texts by number, tags by name, and tables through temporary
// cursors that live as long as this call. A cursor that cannot be made or filled ends the export
// with an empty result before the template is touched.
shell::ExcelResult exportInvoiceForm(shell::Session& session, const form_viddok_sfak& form,
                                     const InvoiceForm& content) {
    db::Database& db = session.database();
    const QDir program(paths::programFolder());
    if (content.columns == 0) {
        // A form without a table is filled in the engine's ordinary mode.
        shell::CExportTableToExcel excel(db, content.templateName, form.txtDatDok);
        excel.SetEnebleNull(false);
        excel.SetPath(program.filePath(QStringLiteral("templates")),
                      program.filePath(QStringLiteral("Выходные Формы")));
        excel.SetMaxTEXT(80);
        for (const auto& [n, v] : content.texts) {
            excel.SetText(n, v);
        }
        for (const auto& [tag, v] : content.tags) {
            excel.Set_Teg_Param(tag, v);
        }
        return excel.ExportToExel();
    }
    // Drops the cursors on every way out, the early returns included. It is declared before
    // `excel` and so destroyed after it, which keeps the tables in place for the whole export.
    struct Drop {
        db::Database& db;
        std::vector<QString> names;
        ~Drop() {
            for (const QString& name : names) {
                db.dropCursor(name);
            }
        }
    } drop{db, {}};
    // Each table block goes into a work cursor of its own, in the order of the template's tags.
    auto cursorOf = [&](int columns, const std::vector<db::Args>& rows,
                        bool formatline) -> std::optional<QString> {
        const QString cursor = session.oadm.GetNameCursor(QStringLiteral("cur_print_"));
        QString create =
            QStringLiteral("CREATE TEMP TABLE %1 (").arg(db::Database::quoteName(cursor));
        for (int c = 0; c < columns; ++c) {
            // Only the last column of a formatline table has a name of its own: seven columns
            // become c1 to c6 and formatline.
            const bool selector = formatline && c == columns - 1;
            create += (c ? QStringLiteral(", ") : QString()) +
                      (selector ? QStringLiteral("formatline") : QStringLiteral("c%1").arg(c + 1));
        }
        create += u')';
        if (!db.exec(create)) {
            return std::nullopt;
        }
        // Noted only after the table exists, and before the rows go in, so a failed insert still
        // gets its table dropped.
        drop.names.push_back(cursor);
        // There is one placeholder for each column, so a builder whose rows are shorter or longer
        // than its `columns` would make the insert fail.
        const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                   .arg(db::Database::quoteName(cursor), db::placeholders(columns));
        // One transaction for the rows: a write of its own for each costs a table of thousands
        // of lines more than the rest of the print.
        db::Transaction t(db);
        for (const db::Args& row : rows) {
            if (!db.exec(insert, row)) {
                return std::nullopt;
            }
        }
        if (!t.commit()) {
            return std::nullopt;
        }
        return cursor;
    };
    // The main table comes first and is the only one that may have the formatline column; the
    // tables of `more` are made without it.
    const auto cursor = cursorOf(content.columns, content.rows, content.formatline);
    if (!cursor) {
        return {};
    }
    QStringList cursors{*cursor};
    for (const InvoiceForm::Table& t : content.more) {
        const auto more = cursorOf(t.columns, t.rows, false);
        if (!more) {
            return {};
        }
        cursors << *more;
    }
    shell::CExportTableToExcel excel(db, content.templateName, form.txtDatDok);
    excel.SetEnebleNull(false);
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные Формы")));
    excel.SetMaxTEXT(80);
    for (const auto& [n, v] : content.texts) {
        excel.SetText(n, v);
    }
    for (const auto& [tag, v] : content.tags) {
        excel.Set_Teg_Param(tag, v);
    }
    // Several tables are handed over as one list of cursor names joined by commas, in the order
    // they were made; a single table is selected by name and uses the ordinary export.
    if (cursors.size() > 1) {
        return excel.ExportTablesToExel(cursors.join(u','), true);
    }
    excel.SelectCursor(*cursor);
    return excel.ExportToExel(true);
}

}  // namespace vorn::cashdocs
