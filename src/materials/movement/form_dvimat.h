#pragma once

// form_dvimat: the material lines of one operation (which items arrive at or leave which
// storage place and responsible person, in what quantity and for what sum), or the opening
// balances of one account and budget kind, without its window. The caller hands the lines and
// the operation in as one value and reads one value back; the form writes no table: the caller
// writes dvimat (and, where it owns them, the document and the operation) in its own
// transaction.

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "materials/movement/mat_ostat.h"
#include "platform/db/unit_price.h"
#include "shell/services/cls_document.h"
#include "shell/services/cls_material.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

// One row of tmpEditMat as the callers hand it in and read it back.
struct DviMatRow {
    std::int64_t id = 0;  // the operation's key; 0 for opening balances and unkeyed operations
    QString kodoper;      // "10", "20" or "30"
    QString kodmat;
    Quantity kolmat;
    Money summat;
    QString kodmol, kodxr;
    std::int64_t id_komu = 0;
    QString koran, koran2, koran3;  // handed back on opening-balance rows only
    std::int64_t id_means = 0;
    friend bool operator==(const DviMatRow&, const DviMatRow&) = default;
};

// The opening of the form.
struct DviMatCall {
    std::vector<DviMatRow> tmpEditMat;
    // The document and the operation whose lines are edited; none for opening balances. Set
    // with emplace (the holder is copied, not assigned).
    std::optional<shell::cls_Document> oDocument;
    // 1 opening balances, 2 receipt, 3 issue, 4 move, 5 internal move; any other value offers
    // no kind of line.
    int m_what_run_of_dvimat = 0;
    QString lSch;                         // the account of the item lookup without a debit account
    std::int64_t lId_FromCallDvimat = 0;  // the operation's key, for callers that write it back
    QString lVidb;                        // the budget kind of the opening balances
};

// What a save hands back to the operation; each part only when it is handed back.
struct DviMatHandBack {
    struct Classification {
        QString podrazd, razdel, cstat, vrash;
    };
    struct Analytics {
        QString koran, koran2, koran3;
        std::int64_t id_means = 0;
    };
    std::optional<Classification> classification;
    std::optional<Analytics> analytics;
    std::optional<Money> sumop;
    // Set_o_... of what is handed back.
    void applyTo(shell::cls_Document& oDocument) const;
};

// What the caller reads after the form has closed. A close without saving gives back the
// lines and the mode as they came, and nothing else.
struct DviMatResult {
    bool saved = false;
    int m_what_run_of_dvimat = 0;  // 88 or 99 after a save (unchanged in the cases that keep it)
    std::vector<DviMatRow> tmpEditMat;
    DviMatHandBack handedBack;
    std::int64_t m_return_value = 0;  // the operation's key; 0 without an operation
};

// One line as the grid shows it: a move ("40") and an internal move ("50") hold both sides.
struct DviMatLine {
    QString kodoper, imoper, kodmat, immat;
    Quantity kolmat;
    Money summat;
    QString kodmold, immold, kodxrd, imxrd;
    QString kodmolk, immolk, kodxrk, imxrk;
    std::int64_t id_komu = 0;
    QString im_komu;
    QString koran, koran2, koran3;
    std::int64_t id_means = 0;
    QString meanstype;
};

class form_dvimat {
public:
    static constexpr const char* kCaption = " Учет материалов";
    static constexpr const char* kWrongCode = "НЕВЕРНЫЙ КОД !!!";
    static constexpr const char* kShortage =
        "!!! Ошибка !!! - на остатках недостаточное количество (или сумма) !!!";
    // The grid's 19 column headers, in the order of DviMatLine's fields without the keys of
    // the recipient and the type of means.
    static const std::vector<QString>& columnHeaders();
    // The one entry of the kind list for a mode; empty for a mode that offers no kind.
    static QString kindEntry(int mode);

    // Where the focus goes after a command.
    enum class Focus {
        None, Grid, KindList, Item, Quantity, Sum, Price, PlaceD, PersonD, PersonK, SaveLine
    };

    // The boxes of the line being entered.
    struct Entry {
        QString kodoper;
        QString kodmat;
        Quantity kolmat;
        Money summat;
        UnitPrice price;
        QString kodxrD, kodmolD, kodxrK, kodmolK;
        std::int64_t id_komu = 0;
    };

    // The header above the lines, display-only.
    struct Header {
        QString date, number, kindName, kindCode, content;
        QString schd, schk, kspad, kodad, kspak, kodak, stat, vidb;
    };

    // The balances of the item: on the account, and at the credit side's place and person.
    struct Balances {
        shell::cls_Material::Balance byAccount, byPlace;
    };

    // The condition of the item lookup (on materspr, bound) and the account prefix that its
    // item editor receives (empty: none).
    struct ItemFilter {
        db::SqlCondition where;
        QString prefix;
    };

    // The opening: sources named (private copies in the light mode, work_dvimat "1"), the
    // operation's boxes filled, the lines loaded with their names, the total; in mode 1
    // without lines the entry of a new line starts at once.
    form_dvimat(shell::Session& session, DviMatCall call);
    ~form_dvimat();
    form_dvimat(const form_dvimat&) = delete;
    form_dvimat& operator=(const form_dvimat&) = delete;

    // --- the lines and the state ------------------------------------------------------
    const std::vector<DviMatLine>& lines() const { return lines_; }
    int current() const { return current_; }
    // Making a line current: its values go into the boxes (in mode 1 also its analytics and
    // type of means), the price follows as sum over quantity.
    void setCurrent(int row);
    bool m_edit = false;
    bool m_addnew = false;
    Entry entry;
    Focus focus = Focus::None;
    bool shortageShown() const { return shortageShown_; }
    const Header& header() const { return header_; }
    int mode() const { return call_.m_what_run_of_dvimat; }
    bool light() const { return light_; }
    bool hasOperation() const { return call_.oDocument.has_value(); }
    bool classificationEditable() const { return call_.lId_FromCallDvimat != 0; }
    const QString& formsch() const { return formsch_; }
    // The sides whose place and person the kind carries.
    static bool usesDebit(const QString& kind);
    static bool usesCredit(const QString& kind);
    // The totals box: the operation's sum at opening, the lines' total, and whether they agree.
    Money sum1() const { return sum1_; }
    Money sum2() const { return sum2_; }
    bool sumsEqual() const { return !sum1_.isZero() && sum1_ == sum2_; }

    // The boxes kept beside the lines: the operation's in modes 2 to 5, the current line's in 1.
    QString koran, koran2, koran3;
    std::int64_t id_means = 0;
    // The subdivision and the classification, editable when opened with an operation key.
    QString podrazd, razdel, cstat, vrash;
    // The subdivision box validated: padded with "0" to ten characters; the section, target
    // article and expense kind follow from it.
    void setPodrazd(const QString& code);

    // --- the entry of a line ----------------------------------------------------------
    bool cmdAddMat();     // viewing: a new line; entering: the line save
    bool cmdChangeMat();  // false after its message when there is no line
    bool cmdCopyMat();
    bool cmdDeleteMat();  // viewing: the delete after its question; entering: the cancel
    void cancel();
    // The line save with its checks in order; false after the refusal's message (the focus
    // is in the named box and the entry stays open).
    bool saveLine();

    // The item chosen in its lookup (or from the balances): name and unit follow, then the
    // quantity box's rule.
    void setItem(const QString& kod);
    QString itemName(const QString& kod) const;  // the box's caption: kWrongCode when unknown
    QString itemUnit(const QString& kod) const;  // "(" + unit + ")", empty without one
    // The place and person boxes: a place that changes clears its side's person.
    void setPlaceD(const QString& kod);
    void setPlaceK(const QString& kod);
    QString placeName(const QString& kod) const;                         // "" for "", kWrongCode
    QString personName(const QString& place, const QString& kod) const;  // the same
    QString enumerationCode(std::int64_t id, const char* group) const;   // its kod, "" for none

    // Leaving the quantity, sum and price boxes. `typedPrice` is the price box's value: a
    // price that still reads as the shown one keeps its exact fraction. A price or a sum past
    // what its box shows (twelve places before the comma) is refused with its message: false,
    // and the line stays as it was.
    bool leaveQuantity();
    bool leaveSum();
    bool leavePrice(Money typedPrice);
    static constexpr const char* kSumTooLong =
        "Сумма не помещается в поле \"Сумма\": до запятой не больше 12 цифр.";
    static constexpr const char* kPriceTooLong =
        "Цена не помещается в поле \"Цена ед\": до запятой не больше 12 цифр.";
    // The price proposed for a new line (register, average, or a fixed asset's residual value
    // of one unit).
    UnitPrice proposedPrice();

    // " Посчитать остатки": the balances of the entry's item; raises the shortage warning when
    // the place has less than the line's quantity or sum.
    Balances cmdRefresh();
    const std::optional<Balances>& balances() const { return balances_; }

    ItemFilter itemFilter() const;

    // "Мат.": enabled while a line is entered on a credit account of 101, 102, 103, 105 or
    // 108; the balances of that account from the balance date to the document's date, within
    // the entry's item (a new line or a copy only), credit place and credit person.
    bool cmdGetMatOstatEnabled() const;
    MatOstatQuery matOstatQuery() const;
    std::vector<MatOstatRow> cmdGetMatOstat();
    // A chosen balance becomes the line: item, credit place and person, quantity and sum, the
    // price following; the focus goes to the debit place, or to the line save without one.
    void takeMatOstat(const MatOstatRow& row);

    // " Записать ": after "Записать данные ?" the lines go back; the result is then final and
    // the window closes. False when the user said No.
    bool cmdSaveDok();
    // The value handed back: the save's, or the one that leaves everything as it came.
    DviMatResult result() const;

private:
    struct Sources;
    void openSources();
    void dropSources();
    void loadLines();
    void checkSumItogo();
    void clearBoxes();
    void toViewing();
    bool refuse(const QString& text, Focus where,
                const QString& caption = QStringLiteral(" Ошибка"));
    // The price of a stored or chosen line, its sum over its quantity, whatever it comes to.
    void priceFromSum();
    // The line's price with its sum for the quantity (one unit for none), or the refusal of a
    // sum past its box with the focus on `refused`.
    bool takePrice(const UnitPrice& price, Focus refused);
    bool itemKnown(const QString& kod) const;
    bool balanceControl();
    QString budgetKind() const;
    QDate documentDate() const;
    shell::cls_Material::Tables tables() const;
    DviMatLine lineFromEntry() const;

    shell::Session& s_;
    DviMatCall call_;
    std::optional<DviMatResult> saved_;
    shell::cls_Material material_;
    bool light_ = false;
    QString formsch_;
    QString materspr_ = QStringLiteral("materspr"), ostatmat_ = QStringLiteral("ostatmat"),
            operab_ = QStringLiteral("operab"), documents_ = QStringLiteral("documents"),
            dvimat_ = QStringLiteral("dvimat");
    std::vector<QString> copies_;
    std::vector<DviMatLine> lines_;
    int current_ = -1;
    Header header_;
    Money sum1_, sum2_;
    bool shortageShown_ = false;
    bool shortage_ = false;
    std::optional<Balances> balances_;
};

// The kind of line a mode offers ("10" to "50"), empty for none.
QString dvimatKind(int mode);

}  // namespace vorn::materials
