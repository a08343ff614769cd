#pragma once

// The two line editors of a contract: one line of its financing schedule (form_dogovor_cena)
// and one goods or services line (form_dogovor_mat). Each works on the contract editor's
// working list alone and writes only on OK; the contract's save takes the lines to the
// tables. The plain halves; their windows lay out the boxes.

#include "platform/db/fixed.h"
#include "platform/db/unit_price.h"
#include "treasury/contracts/contract_lines.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

inline const QString kLineEditorCaption = QStringLiteral("  Введите/измените параметры");
inline const QString kWrongCode = QStringLiteral("НЕВЕРНЫЙ КОД !!!");

class form_dogovor_cena {
public:
    form_dogovor_cena(shell::Session& session, WorkingLines& lines);

    // Key 0 a new line: the working year, type "10", an empty source code.
    void open(std::int64_t key);
    std::int64_t key = 0;

    QString vidb;  // the single kind chosen; empty when the chooser holds no single kind
    int i_year = 0;
    Money cena;
    QString type_kbk = QStringLiteral("10");
    QString statadm;
    QString stat;
    QString razdel;
    QString cstat;
    QString vrash;
    // The source-code lookup: its administrator and its code (body, programme, tail).
    QString istAdm;
    QString istCode;
    QString add_klass;
    QString note;
    Quantity kolm;
    QString edizm;
    QString kod_okp;
    // The months and the plan years, in the order of financingSums().
    std::array<Money, 17> sums{};

    // A subdivision confirmed: its section, target article and expense kind.
    void subdivisionChosen(const QString& code);
    // The name the product-classifier lookup shows for the code.
    QString okpName() const;

    // OK: false after a refusal (the focus on `focus`); otherwise the line is in the list and
    // its key in m_return_value.
    enum class Focus { None, Year, Sum, BudgetKind };
    bool ok();
    Focus focus = Focus::None;
    std::optional<std::int64_t> m_return_value;

private:
    shell::Session& session_;
    WorkingLines& lines_;
};

class form_dogovor_mat {
public:
    static constexpr int kGoods = 2;
    static constexpr int kServices = 3;

    form_dogovor_mat(shell::Session& session, WorkingLines& lines, int variant);

    void open(std::int64_t key);
    std::int64_t key = 0;
    const int variant;

    QString kod;
    QString edizm;
    QString im;  // the name the item lookup shows
    Quantity kolm;
    Money summ;
    Money price;  // shown only

    // The item validated: its name, and for goods the directory's unit in place of any other.
    void itemValidated();
    // Leaving the sum box: price = sum / q; leaving the price box: sum = price * q; q is the
    // quantity, 1 when it is 0. The price of a sum over a quantity is kept whole and only shown
    // rounded, so that a price box left as shown gives the sum of that price; a sum is rounded
    // half away from zero to kopecks, which is what the sum's column holds. A price or sum past
    // what its box shows (twelve places before the comma) is refused with its message: false, and
    // the values stay as they were.
    bool sumLeft();
    bool priceLeft();
    static constexpr const char* kSumTooLong =
        "Сумма не помещается в поле \"Сумма:\": до запятой не больше 12 цифр.";
    static constexpr const char* kPriceTooLong =
        "Цена не помещается в поле \"Цена/ед.:\": до запятой не больше 12 цифр.";

    enum class Focus { None, Item };
    bool ok();
    Focus focus = Focus::None;
    std::optional<std::int64_t> m_return_value;

private:
    Quantity divisor() const;
    bool refuse(const char* message);
    UnitPrice exact_;  // the price that `price` shows

    shell::Session& session_;
    WorkingLines& lines_;
};

}  // namespace vorn::treasury
