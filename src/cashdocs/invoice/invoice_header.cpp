/*
 * Loads and stores the invoice header, one row of table_viddok_sfak per document counter, and
 * keeps reusable templates of the payment text and tax requisites in table_viddok_sfak_kod. For a
 * header not yet filled in, newHeaderParties derives the seven parties from the document's operab
 * entries instead of from a stored row. Header reads and writes share one list of party columns,
 * so both directions agree on which position means which party. Texts are trimmed mostly on the
 * way into the database, while the header read returns them as stored.
 */
#include "cashdocs/invoice/invoice_header.h"

#include "platform/db/database.h"

namespace vorn::cashdocs {
namespace {

// The position here is the index into InvoiceHeader::parties for both reading and storing.
// Reordering the names would attach keys already stored to other parties.
const char* const kPartyFields[kParties] = {"c_tab_org",   "c_tab_orgp",    "c_tab_gr",
                                            "c_tab_grp",   "c_tab_orgplat", "c_tab_orgzak",
                                            "c_tab_orgpol"};

// Blank and "00" both mean that an entry carries no analytics: " 00 " is trimmed and rejected,
// while "05" is accepted.
bool analyticKind(const QString& kind) {
    const QString k = kind.trimmed();
    return !k.isEmpty() && k != u"00";
}

// The requisites of an analytic item of the organisation; 0 when it has none.
std::int64_t itemRequisites(db::Database& db, int kodorg, const QString& kind,
                            const QString& item) {
    // The kind is matched within the organisation, since kod is looked up together with c_org. If
    // several items match, the lowest rowid wins, which keeps the result repeatable.
    const auto key = db.scalar(
        u"SELECT a.c_brek FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
        "WHERE s.c_org = ? AND s.kod = ? AND a.kodan = ? ORDER BY a.rowid LIMIT 1",
        {kodorg, kind.trimmed(), item.trimmed()});
    return key ? key->integer() : 0;
}

void setAll(PartyKeys& keys, std::initializer_list<Party> parties, std::int64_t key) {
    for (Party p : parties) {
        partyKey(keys, p) = key;
    }
}

}  // namespace

// Strips leading whitespace only: "  ab " becomes "ab ", and a text of nothing but spaces becomes
// empty. It serves n106 and n110, whose trailing spaces are kept when stored.
QString trimLeft(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace()) {
        ++at;
    }
    return text.mid(at);
}

// An absent row and a failed query both give nullopt, so the caller can't tell a new document from
// a database error by the result alone.
std::optional<InvoiceHeader> readInvoiceHeader(db::Database& db, std::int64_t counter) {
    const auto rows = db.query(u"SELECT * FROM table_viddok_sfak WHERE counter = ? LIMIT 1",
                               {qlonglong(counter)});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    InvoiceHeader h;
    h.txt06 = r["txt06"].text();
    h.txt06_2 = r["txt06_2"].date();
    h.rukdol = r["rukdol"].text();
    h.rukfio = r["rukfio"].text();
    h.glavdol = r["glavdol"].text();
    h.glavfio = r["glavfio"].text();
    for (int i = 0; i < kParties; ++i) {
        h.parties[std::size_t(i)] = r[kPartyFields[i]].integer();
    }
    h.nazplat = r["nazplat"].text();
    h.prim1 = r["prim1"].text();
    h.c_tab_dog = r["c_tab_dog"].integer();
    h.numdoks = r["numdoks"].text();
    h.datdoks = r["datdoks"].date();
    h.numdoka = r["numdoka"].text();
    h.datdoka = r["datdoka"].date();
    h.tax.setN104(r["n104"].text());
    h.tax.n105 = r["n105"].text();
    h.tax.n106 = r["n106"].text();
    h.tax.n107 = r["n107"].text();
    h.tax.n108 = r["n108"].text();
    h.tax.n109 = r["n109"].text();
    h.tax.n110 = r["n110"].text();
    return h;
}

// Writes the whole header under its counter, so a field left empty in h replaces what was stored
// before. The result is that of the upsert.
bool storeInvoiceHeader(db::Database& db, std::int64_t counter, const InvoiceHeader& h) {
    std::vector<std::pair<QString, db::Value>> values{
        {"txt06", h.txt06.trimmed()},     {"txt06_2", h.txt06_2},
        {"rukdol", h.rukdol.trimmed()},   {"rukfio", h.rukfio.trimmed()},
        {"glavdol", h.glavdol.trimmed()}, {"glavfio", h.glavfio.trimmed()},
    };
    // The first four party columns go in here and the other three after the contract and the
    // dates. Both loops must split at the same index, or a column would be left out or listed
    // twice.
    for (int i = 0; i < 4; ++i) {
        values.emplace_back(QString::fromLatin1(kPartyFields[i]),
                            qlonglong(h.parties[std::size_t(i)]));
    }
    values.insert(values.end(), {
                                    {"nazplat", h.nazplat.trimmed()},
                                    {"prim1", h.prim1.trimmed()},
                                    {"c_tab_dog", qlonglong(h.c_tab_dog)},
                                    {"numdoks", h.numdoks.trimmed()},
                                    {"datdoks", h.datdoks},
                                    {"numdoka", h.numdoka.trimmed()},
                                    {"datdoka", h.datdoka},
                                });
    for (int i = 4; i < kParties; ++i) {
        values.emplace_back(QString::fromLatin1(kPartyFields[i]),
                            qlonglong(h.parties[std::size_t(i)]));
    }
    values.insert(values.end(), {
                                    {"n104", h.tax.n104()},
                                    {"n105", h.tax.n105.trimmed()},
                                    {"n106", trimLeft(h.tax.n106)},
                                    {"n107", h.tax.n107.trimmed()},
                                    {"n108", h.tax.n108.trimmed()},
                                    {"n109", h.tax.n109.trimmed()},
                                    {"n110", trimLeft(h.tax.n110)},
                                });
    return db.upsert(u"table_viddok_sfak", {{"counter", qlonglong(counter)}}, values);
}

// Proposes parties from the entries without storing anything. The organisation's own key fills one
// side of the deal and the counterparty the other; a side that can't be determined keeps its
// initial keys.
PartyKeys newHeaderParties(db::Database& db, std::int64_t counter, int kodorg, std::int64_t own) {
    PartyKeys keys{};
    if (own == 0) {
        return keys;
    }
    // An entry whose schk begins with 206 or 302 marks a purchase. Only the first such entry by id
    // is used, and its kspak and kodak name the seller.
    const auto buying = db.query(
        u"SELECT kspak, kodak FROM operab WHERE counter = ? AND (schk LIKE '206%' OR schk LIKE "
        "'302%') ORDER BY id LIMIT 1",
        {qlonglong(counter)});
    if (buying && !buying->empty()) {
        setAll(keys, {Party::Buyer, Party::Consignee, Party::Payer, Party::Customer}, own);
        const db::Row r = (*buying)[0];
        if (analyticKind(r[0].text())) {
            // Zero means no requisites were found, so the seller's side stays unset while the own
            // side is still returned. Later entries are not tried.
            if (const std::int64_t seller = itemRequisites(db, kodorg, r[0].text(), r[1].text())) {
                setAll(keys, {Party::Seller, Party::Consignor, Party::Receiver}, seller);
            }
        }
        return keys;
    }
    // With no purchase entry the organisation is taken as the seller, and the search turns to the
    // buyer.
    setAll(keys, {Party::Seller, Party::Consignor, Party::Receiver}, own);
    // Finds the first entry by id whose kind is usable, applying in SQL the same rule as
    // analyticKind. With kinds "00" in entry 1 and "05" in entry 2, entry 2 is taken. The
    // arguments are pasted into the query as column names, so they must be fixed literals and
    // never user input.
    auto firstWithKind = [&](const char* kind,
                             const char* item) -> std::optional<std::pair<QString, QString>> {
        const auto rows = db.query(QStringLiteral("SELECT %1, %2 FROM operab WHERE counter = ? AND "
                                                  "trim(%1) <> '' AND trim(%1) <> '00' ORDER BY "
                                                  "id LIMIT 1")
                                       .arg(QLatin1String(kind), QLatin1String(item)),
                                   {qlonglong(counter)});
        if (!rows || rows->empty()) {
            return std::nullopt;
        }
        return std::pair{(*rows)[0][0].text(), (*rows)[0][1].text()};
    };
    // The kspad side is searched through all entries before kspak is considered at all. The
    // fallback depends on a kind being present, not on its requisites: if the kspad item has none,
    // kspak is not tried and the buyer's side stays unset.
    auto item = firstWithKind("kspad", "kodad");
    if (!item) {
        item = firstWithKind("kspak", "kodak");
    }
    if (item) {
        if (const std::int64_t buyer = itemRequisites(db, kodorg, item->first, item->second)) {
            setAll(keys, {Party::Buyer, Party::Consignee, Party::Payer, Party::Customer}, buyer);
        }
    }
    return keys;
}

// Adds a row on each call rather than updating one by name. The name and payment text are stored
// exactly as given, unlike the header's payment text, which is trimmed.
std::optional<std::int64_t> storeInvoiceTemplate(db::Database& db, int kodorg,
                                                 const InvoiceTemplate& t) {
    if (!db.insert(u"table_viddok_sfak_kod", {{"c_org", kodorg},
                                              {"im", t.im},
                                              {"nazplat", t.nazplat},
                                              {"n104", t.tax.n104()},
                                              {"n105", t.tax.n105.trimmed()},
                                              {"n106", trimLeft(t.tax.n106)},
                                              {"n107", t.tax.n107.trimmed()},
                                              {"n108", t.tax.n108.trimmed()},
                                              {"n109", t.tax.n109.trimmed()},
                                              {"n110", trimLeft(t.tax.n110)}})) {
        return std::nullopt;
    }
    // Must directly follow the insert, as another insert on this connection would change the id.
    return db.lastInsertId();
}

std::optional<InvoiceTemplate> readInvoiceTemplate(db::Database& db, std::int64_t c_tab) {
    const auto rows =
        db.query(u"SELECT * FROM table_viddok_sfak_kod WHERE c_tab = ?", {qlonglong(c_tab)});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    InvoiceTemplate t;
    t.im = r["im"].text();
    t.nazplat = r["nazplat"].text();
    t.tax.setN104(r["n104"].text());
    t.tax.n105 = r["n105"].text();
    // Here n106 and n110 lose trailing spaces too, unlike in readInvoiceHeader: a stored "ab "
    // comes back as "ab".
    t.tax.n106 = r["n106"].text().trimmed();
    t.tax.n107 = r["n107"].text();
    t.tax.n108 = r["n108"].text();
    t.tax.n109 = r["n109"].text();
    t.tax.n110 = r["n110"].text().trimmed();
    return t;
}

}  // namespace vorn::cashdocs
