#pragma once

// The header row of an invoice, act or bill (table_viddok_sfak): its seven parties, the
// numbers and dates of the bill and of the act, the payment document it refers to, the
// contract, the signatories, the payment purpose, the note and the tax requisites 104 to 110;
// the parties a new header starts with; and the named sets of purpose and tax requisites of
// an organisation (table_viddok_sfak_kod).

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vorn::db {
class Database;
}

namespace vorn::cashdocs {

// The parties in the order of their pickers Cls_txt_spr_bankrek1 to 7.
enum class Party { Seller, Buyer, Consignor, Consignee, Payer, Customer, Receiver };
inline constexpr int kParties = 7;
using PartyKeys = std::array<std::int64_t, kParties>;
inline std::int64_t& partyKey(PartyKeys& keys, Party p) {
    return keys[std::size_t(p)];
}
inline std::int64_t partyKey(const PartyKeys& keys, Party p) {
    return keys[std::size_t(p)];
}

// The tax requisites as the boxes hold them: 104 in two parts, the others as typed.
struct TaxRequisites {
    QString adm104;     // the administrator, three characters
    QString income104;  // the income code as the income-code box gives it
    QString n105, n106, n107, n108, n109, n110;

    // 104 as stored: the administrator, a blank and the income code.
    QString n104() const { return adm104 + QLatin1Char(' ') + income104; }
    // A stored 104 split back: the first three characters and the text from the fifth on.
    void setN104(const QString& stored) {
        adm104 = stored.left(3);
        income104 = stored.mid(4);
    }
    friend bool operator==(const TaxRequisites&, const TaxRequisites&) = default;
};

struct InvoiceHeader {
    QString txt06;
    QDate txt06_2;
    QString rukdol, rukfio, glavdol, glavfio;
    PartyKeys parties{};
    QString nazplat;
    QString prim1;
    std::int64_t c_tab_dog = 0;
    QString numdoks;
    QDate datdoks;
    QString numdoka;
    QDate datdoka;
    TaxRequisites tax;

    friend bool operator==(const InvoiceHeader&, const InvoiceHeader&) = default;
};

// The stored header of a counter as stored (no replacements); nothing when there is none.
std::optional<InvoiceHeader> readInvoiceHeader(db::Database& db, std::int64_t counter);
// The header written under the counter: the texts trimmed as the save trims them, inserted or
// updated as the table holds the counter or not. Inside the caller's transaction.
bool storeInvoiceHeader(db::Database& db, std::int64_t counter, const InvoiceHeader& header);

// The parties of a new header: the organisation's own requisites (0 without any) on the side
// that the postings give it, the counterparty's from the analytic item of the postings when the
// item has requisites. Everything not found stays 0.
PartyKeys newHeaderParties(db::Database& db, std::int64_t counter, int kodorg,
                           std::int64_t ownRequisites);

// A named set of purpose and tax requisites of an organisation.
struct InvoiceTemplate {
    QString im;
    QString nazplat;
    TaxRequisites tax;
};
// A new template of the organisation (names need not be unique); its key, nothing on failure.
std::optional<std::int64_t> storeInvoiceTemplate(db::Database& db, int kodorg,
                                                 const InvoiceTemplate& t);
std::optional<InvoiceTemplate> readInvoiceTemplate(db::Database& db, std::int64_t c_tab);

// Text without its leading blanks (the coded requisites 106 and 110 are kept so).
QString trimLeft(const QString& text);

}  // namespace vorn::cashdocs
