#pragma once

// form_tickets: the receipts (the unified form 0504510) of the working organisation: the
// register of a period, the entry of one receipt with its lines (checked whole before one
// transaction writes the receipt and its lines together), its delete and its print into a
// workbook laid out as the form.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::xlsx {
class Workbook;
}

namespace vorn::treasury {

struct ReceiptLine {
    QString name;   // up to 254 characters
    Quantity kolm;  // more than zero
    QString edizm;  // up to 12 characters
    Money cena;     // not below zero
    QString kod;    // up to 6 characters
    // The quantity times the price, to the kopeck.
    Money sum() const;
    // Whether that sum is an amount the receipt shows (twelve places before the comma): a
    // quantity and a price as typed can make one past it, or past any amount.
    bool sumShown() const;
};

struct Receipt {
    std::int64_t id = 0;  // 0 for a new one
    int number = 0;
    QDate date;
    std::int64_t komu = 0;  // from whom: the counterparty (bankrekb)
    QString tip;            // what for, up to 100 characters
    std::vector<ReceiptLine> lines;
    std::int64_t doc_counter = 0;  // the accounting document it belongs to; 0 for none
    Money summ() const;
};

struct ReceiptRow {
    std::int64_t id = 0;
    int number = 0;
    QDate date;
    QString payer;
    QString tip;
    Money summ;
};

class form_tickets {
public:
    explicit form_tickets(shell::Session& session) : s_(session) {}

    static inline const QString kCaption = QStringLiteral("Квитанции");

    // The organisation's receipts dated within the period, by date and number.
    std::vector<ReceiptRow> list(const QDate& from, const QDate& to);
    std::optional<Receipt> load(std::int64_t id);
    // A new receipt of the working date, numbered after the greatest of the working year.
    Receipt fresh();
    QString payerName(std::int64_t komu);

    // A line as typed in the window's grid (name, unit, quantity, price, code): the numbers
    // taken whole, with no more decimals than they keep (three, two); nothing after the
    // message naming the line `n` (from 1).
    std::optional<ReceiptLine> typedLine(int n, const QStringList& cells);
    // A quantity and a price as typed into their cells, read as typedLine reads them: the
    // grid's sums and total show only what the save would take.
    static std::optional<Quantity> typedQuantity(const QString& text);
    static std::optional<Money> typedPrice(const QString& text);

    // Checks the receipt whole, then writes it with its lines in one transaction: its key,
    // or nothing after the message with nothing written.
    std::optional<std::int64_t> save(Receipt receipt);
    // The receipt and its lines in one transaction; the caller has asked. False after the
    // message.
    bool remove(std::int64_t id);

    // The receipt laid out as the form; nothing when it has no row.
    std::unique_ptr<xlsx::Workbook> printed(std::int64_t id);
    // The print saved in the output folder and shown; false after the message.
    bool print(std::int64_t id);

private:
    bool refuse(const QString& text);
    shell::Session& s_;
};

}  // namespace vorn::treasury
