#pragma once

// The line editor of invoices and advance reports, without its widget. In line mode it
// edits one line handed to it and gives back its values; in directory mode it is the edit
// form of the goods-and-services directory (table_spr_uslugi): it proposes the code of a new
// entry, refuses a code used in the group, and writes the entry itself.

#include "cashdocs/invoice/invoice_lines.h"
#include "shell/services/xvalue.h"

#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::cashdocs {

class form_viddok_sfak_mat {
public:
    static inline const QString kCaption = QStringLiteral("  Введите/измените параметры");
    static constexpr const char* kDuplicate = "Такой КОД уже существует !!!";
    static constexpr const char* kSumTooLong =
        "Сумма строки не помещается в поле \"Сумма:\": до запятой не больше 12 цифр.";
    static constexpr const char* kPriceTooLong =
        "Цена не помещается в поле \"Цена:\": до запятой не больше 9 цифр.";
    static constexpr int kCodeWidth = 6;

    // The edit-form protocol's arguments: id, open variant, left, top, group, article flag.
    // An empty variant is line mode, over `line`.
    form_viddok_sfak_mat(shell::Session& session, const std::vector<shell::XValue>& args,
                         std::optional<InvoiceLine> line = std::nullopt);

    bool lineMode() const { return lineMode_; }
    bool newEntry() const { return !lineMode_ && c_tab_ == 0; }
    // The rate box holds the economic article of an advance report's line.
    bool articleMode() const { return article_; }
    QString rateLabel() const {
        return article_ ? QStringLiteral("Статья:") : QStringLiteral("Налог:");
    }
    bool pricesWithoutVat() const { return withoutVat_; }
    const QString& group() const { return group_; }
    int left() const { return left_; }
    std::optional<int> top() const { return top_; }

    // The boxes.
    InvoiceLine values;

    // Leaving a box: the quantity or the price give the sum, the rate or the sum the price.
    // A sum or a price past what its box holds (twelve or nine places before the comma) is
    // refused with its message: false, and the values stay as they were.
    bool quantityLeft() { return sumFromPriceRow(); }
    bool priceLeft() { return sumFromPriceRow(); }
    bool rateLeft() { return priceFromSumRow(); }
    bool sumLeft() { return priceFromSumRow(); }
    // The code box left: padded with zeros to six characters.
    void codeLeft();

    // The code of a new entry of the group: one past the largest numeric code, padded to its
    // places; a code past them is given whole.
    static QString proposeCode(db::Database& db, const QString& group);
    static QString padCode(const QString& code);

    // ОК: line mode takes the values; directory mode writes the entry, or refuses a code of
    // the group that another entry has (the message shown, the window left open).
    bool cmdGo();
    // Line mode: true after ОК. Directory mode: the entry's key after ОК.
    std::optional<shell::XValue> m_return_value;
    // Where the focus goes after a refusal: the code box.
    bool focusCode = false;

    // Where the window opens, given the main window's size: left − 20 and top − 10, not
    // below zero, kept inside; nothing without a top (centred).
    std::optional<std::pair<int, int>> place(int width, int height, int mainWidth,
                                             int mainHeight) const;

private:
    bool sumFromPriceRow();
    bool priceFromSumRow();
    bool refuse(const char* message);

    shell::Session& session_;
    bool lineMode_ = true;
    bool article_ = false;
    bool withoutVat_ = false;
    std::int64_t c_tab_ = 0;
    QString group_ = QStringLiteral("00");
    int left_ = 0;
    std::optional<int> top_;
};

}  // namespace vorn::cashdocs
