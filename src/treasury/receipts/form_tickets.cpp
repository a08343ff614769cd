/*
 * Keeps receipts with their lines in the tickets and tickets_spec tables and prints them as a
 * workbook. Typed cells become a ReceiptLine in typedLine(), and save() checks the whole receipt
 * again before it writes header and lines in one transaction. load() reads both back for
 * printed(), which lays out the sheet that print() stores and shows. The queries on tickets are
 * bound to the organisation in s_.pub, and numbers are counted within its working year.
 */
#include "treasury/receipts/form_tickets.h"

#include "documents/document_write.h"
#include "platform/db/fixed_within.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/excel_output.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"
#include "ui/controls/number_mask.h"

#include <QDir>

namespace vorn::treasury {

namespace {

const QString kMessageCaption = QStringLiteral(" Квитанция");

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// A number as typed into a box of the mask's decimals, taken exactly or refused.
template <int Scale>
std::optional<Fixed<Scale>> typedNumber(const QString& text, const char* mask) {
    // The units are taken over as they are, so the mask has to have as many decimals as Scale:
    // 1500 units are 1.500 with a Scale of 3 but 15.00 with 2.
    const auto n = controls::NumberMask(QString::fromLatin1(mask)).parse(text);
    if (!n) {
        return std::nullopt;
    }
    return Fixed<Scale>::fromUnits(n->units);
}

}  // namespace

// Three decimals of quantity times two of price give five, brought back to two here: 2.500 at
// 10.10 is 25.25.
Money ReceiptLine::sum() const { return multiply<2>(kolm, cena); }

// Asks whether the product stays within the largest amount that can be shown. save() asks it of
// each line before it adds up the receipt.
bool ReceiptLine::sumShown() const {
    return multiplyWithin<2>(kolm, cena, kMostShownAmountUnits).has_value();
}

// Adds the line sums already rounded to kopecks, so the total agrees with the sums printed line by
// line. Without lines it is zero.
Money Receipt::summ() const {
    Money total;
    for (const ReceiptLine& l : lines) {
        total += l.sum();
    }
    return total;
}

std::optional<Quantity> form_tickets::typedQuantity(const QString& text) {
    return typedNumber<3>(text, "999 999 999.999");
}

std::optional<Money> form_tickets::typedPrice(const QString& text) {
    return typedNumber<2>(text, "999 999 999 999.99");
}

// The cells come in the order name, unit, quantity, price, code; value() gives an empty string for
// a missing one. Only the form of the two numbers is judged here, the quantity first; a zero
// quantity or an overlong name is left to save(). The n is the line's number for the message.
std::optional<ReceiptLine> form_tickets::typedLine(int n, const QStringList& cells) {
    ReceiptLine l;
    l.name = cells.value(0);
    l.edizm = cells.value(1);
    const auto kolm = typedQuantity(cells.value(2));
    const auto cena = typedPrice(cells.value(3));
    l.kod = cells.value(4);
    if (!kolm) {
        refuse(QStringLiteral("Количество в строке %1 (\"%2\") - не число с не более чем тремя "
                              "знаками после запятой.")
                   .arg(n)
                   .arg(cells.value(2)));
        return std::nullopt;
    }
    if (!cena) {
        refuse(QStringLiteral("Цена в строке %1 (\"%2\") - не сумма в рублях и копейках.")
                   .arg(n)
                   .arg(cells.value(3)));
        return std::nullopt;
    }
    l.kolm = *kolm;
    l.cena = *cena;
    return l;
}

// Always gives false, so that a bool method can end with "return refuse(...)". save() must not do
// so: the false would turn into an optional that holds the key 0, which reads as success.
bool form_tickets::refuse(const QString& text) {
    s_.ui().messageBox(text, ui::kOk + ui::kIconExclamation, kMessageCaption);
    return false;
}

// Both end dates are included. The left join keeps a receipt whose payer is not in bankrekb, with
// an empty name. A failed query gives an empty list, the same as a period without receipts.
std::vector<ReceiptRow> form_tickets::list(const QDate& from, const QDate& to) {
    std::vector<ReceiptRow> out;
    const auto rows = s_.database().query(
        u"SELECT t.Id, t.Number, t.Date, coalesce(b.org, ''), t.Tip, t.Summ FROM tickets t "
        u"LEFT JOIN bankrekb b ON b.c_tab = t.Komu WHERE t.C_org = ? AND t.Date BETWEEN ? AND ? "
        u"ORDER BY t.Date, t.Number, t.Id",
        {s_.pub.m_kodorg, from, to});
    if (!rows) {
        return out;
    }
    for (const db::Row r : *rows) {
        out.push_back({r[0].integer(), int(r[1].integer()), r[2].date(),
                       text::rightTrimmed(r[3].text()), text::rightTrimmed(r[4].text()),
                       r[5].money()});
    }
    return out;
}

// The organisation is part of the condition, so another organisation's receipt is not found by its
// Id. The lines are asked for only after the header has passed that test, and so by the receipt's
// Id alone.
std::optional<Receipt> form_tickets::load(std::int64_t id) {
    db::Database& db = s_.database();
    const auto head = db.query(
        u"SELECT Id, Number, Date, Komu, Tip, doc_counter FROM tickets WHERE Id = ? AND C_org = ?",
        {id, s_.pub.m_kodorg});
    if (!head || head->empty()) {
        return std::nullopt;
    }
    const db::Row h = (*head)[0];
    Receipt r;
    r.id = h[0].integer();
    r.number = int(h[1].integer());
    r.date = h[2].date();
    r.komu = h[3].integer();
    r.tip = text::rightTrimmed(h[4].text());
    r.doc_counter = h[5].integer();
    const auto lines = db.query(
        u"SELECT Name, Kolm, Edizm, Cena, Kod FROM tickets_spec WHERE Id_ticket = ? ORDER BY Id",
        {id});
    // A failed query of the lines gives no receipt at all. One returned without its lines would
    // look like a receipt that has none.
    if (!lines) {
        return std::nullopt;
    }
    for (const db::Row l : *lines) {
        r.lines.push_back({text::rightTrimmed(l[0].text()), l[1].quantity(),
                           text::rightTrimmed(l[2].text()), l[3].money(),
                           text::rightTrimmed(l[4].text())});
    }
    return r;
}

// Only proposes a receipt; nothing is stored or reserved. The number is one above the highest of
// the working year: 41 gives 42, and a year without receipts gives 1. Another workstation may take
// it meanwhile, which save() finds out.
Receipt form_tickets::fresh() {
    Receipt r;
    r.date = s_.odate.GetDate();
    const auto max = s_.database().scalar(
        u"SELECT coalesce(max(Number), 0) FROM tickets WHERE C_org = ? AND Date BETWEEN ? AND ?",
        {s_.pub.m_kodorg, QDate(s_.pub.m_year, 1, 1), QDate(s_.pub.m_year, 12, 31)});
    r.number = int(max ? max->integer() : 0) + 1;
    return r;
}

// Empty when the payer is not found, when the query fails or when the name is blank; save() takes
// all three as no payer chosen.
QString form_tickets::payerName(std::int64_t komu) {
    const auto name = s_.database().scalar(u"SELECT org FROM bankrekb WHERE c_tab = ?", {komu});
    return name ? text::rightTrimmed(name->text()) : QString();
}

// Takes the receipt by value, so the trimming below leaves the caller's own as it was. A positive
// id rewrites that receipt, any other makes a new one, and the key of the stored receipt is
// returned. All checks that need no lock come before the transaction, each with its own message.
std::optional<std::int64_t> form_tickets::save(Receipt r) {
    if (!documents::DocumentWrite::organisationChosen(s_.pub, s_.ui())) {
        return std::nullopt;
    }
    if (r.number <= 0) {
        refuse(QStringLiteral("Номер квитанции должен быть больше нуля."));
        return std::nullopt;
    }
    if (!r.date.isValid() || r.date.year() != s_.pub.m_year) {
        refuse(QStringLiteral("Дата квитанции должна быть в рабочем %1 году.").arg(s_.pub.m_year));
        return std::nullopt;
    }
    if (r.komu <= 0 || payerName(r.komu).isEmpty()) {
        refuse(QStringLiteral("Выберите, от кого принято."));
        return std::nullopt;
    }
    r.tip = r.tip.trimmed();
    if (r.tip.isEmpty()) {
        refuse(QStringLiteral("Укажите, за что принято."));
        return std::nullopt;
    }
    if (r.tip.size() > 100) {
        refuse(QStringLiteral("Текст \"за что принято\" длиннее 100 знаков."));
        return std::nullopt;
    }
    if (r.lines.empty()) {
        refuse(QStringLiteral("В квитанции нет строк."));
        return std::nullopt;
    }
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        ReceiptLine& l = r.lines[i];
        const int n = int(i) + 1;
        l.name = l.name.trimmed();
        l.edizm = l.edizm.trimmed();
        l.kod = l.kod.trimmed();
        // The first fault found decides the message. sumShown() comes last, once quantity and
        // price are known to be in order.
        const QString wrong =
            l.name.isEmpty() ? QStringLiteral("В строке %1 нет наименования.")
            : l.name.size() > 254 ? QStringLiteral("Наименование в строке %1 длиннее 254 знаков.")
            : l.edizm.size() > 12
                ? QStringLiteral("Единица измерения в строке %1 длиннее 12 знаков.")
            : l.kod.size() > 6 ? QStringLiteral("Код в строке %1 длиннее 6 знаков.")
            : l.kolm <= Quantity()
                ? QStringLiteral("Количество в строке %1 должно быть больше нуля.")
            : l.cena < Money() ? QStringLiteral("Цена в строке %1 не может быть меньше нуля.")
            : !l.sumShown()
                ? QStringLiteral("Сумма строки %1 не помещается: до запятой не больше 12 цифр.")
                : QString();
        if (!wrong.isEmpty()) {
            refuse(wrong.arg(n));
            return std::nullopt;
        }
    }
    // Lines that fit singly may not fit together: two of 600 000 000 000,00 make 1 200 000 000
    // 000,00, with 13 digits before the comma.
    if (r.summ() > Money::fromUnits(kMostShownAmountUnits)) {
        refuse(QStringLiteral("Сумма квитанции не помещается: до запятой не больше 12 цифр."));
        return std::nullopt;
    }
    db::Database& db = s_.database();
    db::Transaction t(db);
    // From here ok carries the outcome: once it is false the remaining writes are passed over and
    // the end rolls back.
    bool ok = t.isActive();
    // The number once in the organisation's year, asked inside the transaction so that two
    // workstations cannot both take it.
    const auto taken = ok ? db.query(
                                u"SELECT 1 FROM tickets WHERE C_org = ? AND Number = ? AND Date "
                                u"BETWEEN ? AND ? AND Id <> ? LIMIT 1",
                                {s_.pub.m_kodorg, r.number, QDate(s_.pub.m_year, 1, 1),
                                 QDate(s_.pub.m_year, 12, 31), r.id})
                          : std::nullopt;
    // No answer means that the query failed or never ran, and ends in the general message; a row
    // found means that the number is taken.
    if (!taken) {
        ok = false;
    } else if (!taken->empty()) {
        // Rolled back before the message, so that the transaction is not held open while the box
        // waits for the user.
        t.rollback();
        refuse(QStringLiteral("Квитанция № %1 уже есть в %2 году.").arg(r.number).arg(s_.pub.m_year));
        return std::nullopt;
    }
    // Shared by the update and the insert. Summ stores the total with the header, where list()
    // reads it without adding up lines.
    const std::vector<std::pair<QString, db::Value>> values{
        {"C_org", s_.pub.m_kodorg}, {"Number", r.number}, {"Date", r.date},
        {"Komu", r.komu},           {"Tip", r.tip},       {"Summ", r.summ()}};
    std::int64_t key = r.id;
    if (ok && r.id > 0) {
        // changes() has to be asked between the two statements, as it tells of the last one.
        // Anything but 1 means that the receipt is gone or belongs to another organisation, and
        // the save fails. The old lines are deleted whole and written anew below, so they do not
        // keep their Ids.
        ok = db.update(u"tickets", values, u"Id = ? AND C_org = ?", {r.id, s_.pub.m_kodorg}) &&
             db.changes() == 1 &&
             db.exec(u"DELETE FROM tickets_spec WHERE Id_ticket = ?", {r.id});
    } else if (ok) {
        // doc_counter is set to 0 only for a new receipt; the update above leaves the stored value
        // alone.
        auto withLink = values;
        withLink.push_back({"doc_counter", 0});
        ok = db.insert(u"tickets", withLink);
        const auto id = ok ? db.lastInsertRowid(u"tickets") : std::nullopt;
        ok = id.has_value();
        key = id.value_or(0);
    }
    // The lines go in by the receipt's order, and load() reads them back by Id.
    for (const ReceiptLine& l : r.lines) {
        ok = ok && db.insert(u"tickets_spec", {{"Id_ticket", key},
                                               {"Name", l.name},
                                               {"Kolm", l.kolm},
                                               {"Edizm", l.edizm},
                                               {"Cena", l.cena},
                                               {"Kod", l.kod}});
    }
    ok = ok && t.commit();
    if (!ok) {
        t.rollback();
        refuse(QStringLiteral("Квитанция не записана, повторите попытку еще раз."));
        return std::nullopt;
    }
    return key;
}

// The lines go first, since they are found through the header: with the header deleted, the inner
// SELECT would give no Id and the lines would stay. An id that is not there deletes nothing and
// still gives true.
bool form_tickets::remove(std::int64_t id) {
    db::Database& db = s_.database();
    db::Transaction t(db);
    bool ok = t.isActive() &&
              db.exec(u"DELETE FROM tickets_spec WHERE Id_ticket IN (SELECT Id FROM tickets WHERE "
                      u"Id = ? AND C_org = ?)",
                      {id, s_.pub.m_kodorg}) &&
              db.exec(u"DELETE FROM tickets WHERE Id = ? AND C_org = ?", {id, s_.pub.m_kodorg});
    ok = ok && t.commit();
    if (!ok) {
        t.rollback();
        return refuse(QStringLiteral("Квитанция не удалена, повторите попытку еще раз."));
    }
    return true;
}

// Builds the sheet from the stored receipt, so unsaved changes do not show. Gives nullptr when
// load() finds none. The upper part has fixed rows, while all below the headings moves with the
// number of lines: three lines take rows 10 to 12, the total row 13, the sum in words row 15 and
// the signature row 17.
std::unique_ptr<xlsx::Workbook> form_tickets::printed(std::int64_t id) {
    const auto r = load(id);
    if (!r) {
        return nullptr;
    }
    auto wb = xlsx::Workbook::create(QStringLiteral("Квитанция"));
    xlsx::Sheet sh = wb->sheet(1);
    // When the name cannot be read, the cell is left empty and the receipt is still made.
    const auto organisation =
        s_.database().scalar(u"SELECT organfull FROM konfigb WHERE c_tab = ?", {s_.pub.m_kodorg});
    const xlsx::Alignment right{QStringLiteral("right"), {}, false};
    const xlsx::Alignment centre{QStringLiteral("center"), {}, false};
    // Column A as wide as its longest caption ("Сумма прописью"), and all six within the width
    // of a portrait page, so that a receipt prints on one sheet.
    for (auto [col, width] :
         {std::pair{1, 15.0}, {2, 33.0}, {3, 8.0}, {4, 11.0}, {5, 12.0}, {6, 12.0}}) {
        sh.setColumnWidth(col, width);
    }
    // Where the printer's font is wider than the one the widths were chosen for, the print is
    // scaled down to the page rather than split over two.
    sh.setFitToPageWidth();
    sh.setText(1, 6, QStringLiteral("Коды"));
    // Right-aligned, the captions of the codes run left into the empty cells before them.
    sh.setText(2, 5, QStringLiteral("Форма по ОКУД"));
    sh.setAlignment(2, 5, right);
    sh.setText(2, 6, QStringLiteral("0504510"));
    sh.setText(3, 5, QStringLiteral("Дата"));
    sh.setAlignment(3, 5, right);
    sh.setText(3, 6, dateText(r->date));
    sh.setText(2, 2, QStringLiteral("КВИТАНЦИЯ № %1").arg(r->number));
    sh.setAlignment(2, 2, centre);
    sh.setText(3, 2, QStringLiteral("от %1").arg(dateText(r->date)));
    sh.setAlignment(3, 2, centre);
    sh.setText(5, 1, QStringLiteral("Учреждение"));
    sh.setText(5, 2, organisation ? text::rightTrimmed(organisation->text()) : QString());
    sh.setText(6, 1, QStringLiteral("Принято от"));
    sh.setText(6, 2, payerName(r->komu));
    sh.setText(7, 1, QStringLiteral("За что"));
    sh.setText(7, 2, r->tip);
    const int head = 9;
    const QString headings[] = {QStringLiteral("№"),      QStringLiteral("Наименование"),
                                QStringLiteral("Ед. изм."), QStringLiteral("Количество"),
                                QStringLiteral("Цена"),   QStringLiteral("Сумма")};
    const xlsx::Border box{QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin"),
                           QStringLiteral("thin")};
    for (int c = 0; c < 6; ++c) {
        sh.setText(head, c + 1, headings[c]);
        sh.setBorder(head, c + 1, box);
        sh.setAlignment(head, c + 1, centre);
    }
    int row = head;
    for (std::size_t i = 0; i < r->lines.size(); ++i) {
        const ReceiptLine& l = r->lines[i];
        ++row;
        sh.setNumber(row, 1, double(i + 1));
        sh.setText(row, 2, l.name);
        sh.setText(row, 3, l.edizm);
        // Quantities and amounts are set as text with a decimal comma, so they print with the
        // digits of their exact values, whatever number format the spreadsheet program would
        // choose.
        sh.setText(row, 4, l.kolm.toString(QLatin1Char(',')));
        sh.setText(row, 5, l.cena.toString(QLatin1Char(',')));
        sh.setText(row, 6, l.sum().toString(QLatin1Char(',')));
        for (int c = 1; c <= 6; ++c) {
            sh.setBorder(row, c, box);
        }
        for (int c = 4; c <= 6; ++c) {
            sh.setAlignment(row, c, right);
        }
    }
    ++row;
    sh.setText(row, 5, QStringLiteral("Итого"));
    // Added up from the lines loaded, not taken from the stored Summ, so it agrees with the column
    // above it.
    sh.setText(row, 6, r->summ().toString(QLatin1Char(',')));
    sh.setAlignment(row, 6, right);
    sh.setBorder(row, 6, box);
    row += 2;
    sh.setText(row, 1, QStringLiteral("Сумма прописью"));
    sh.setText(row, 2, shell::propis(r->summ(), true));
    row += 2;
    sh.setText(row, 1, QStringLiteral("Получил"));
    sh.setText(row, 4, QStringLiteral("(подпись)"));
    sh.setText(row, 5, QStringLiteral("(расшифровка подписи)"));
    return wb;
}

// Loads the receipt for the number in the workbook's name; printed() loads it once more for
// itself. If either finds nothing, the one message covers both.
bool form_tickets::print(std::int64_t id) {
    const auto r = load(id);
    auto wb = r ? printed(id) : nullptr;
    if (!wb) {
        return refuse(QStringLiteral("Квитанция не найдена."));
    }
    // The output folder as it is spelled on disk, the one every print goes into.
    const QString folder = paths::local(QStringLiteral("Выходные формы"));
    // mkpath makes the missing parent folders too and is content with a folder that is already
    // there.
    QDir().mkpath(folder);
    // Named after its number, as the other documents' forms are: a print of the next receipt
    // leaves the workbook of this one, and printing this one again replaces it.
    const shell::SavedWorkbook saved =
        shell::saveReplacing(*wb, folder, QStringLiteral("Квитанция № %1.xlsx").arg(r->number));
    // Only a workbook that was saved is shown; the result is true when both steps succeed.
    return saved.saved && shell::showSavedWorkbook(saved.path);
}

}  // namespace vorn::treasury
