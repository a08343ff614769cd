#include "treasury/payfiles/day_orders.h"

#include "platform/db/database.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace vorn::treasury {

std::vector<DayOrder> dayPaymentOrders(db::Database& db, const DayOrderFilter& filter) {
    std::vector<DayOrder> orders;
    const auto rows = db.query(
        u"SELECT d.counter, rtrim(d.rsch) AS rsch, d.numdok, d.datdok FROM documents d "
        u"WHERE d.c_org = ? AND d.koddok = '21' AND d.datdok = ? AND rtrim(d.rsch) = rtrim(?) "
        u"AND EXISTS (SELECT 1 FROM tplat t WHERE t.counter = d.counter AND t.ddp = ? "
        u"AND (? = 0 OR t.inn IS NOT NULL)) "
        u"ORDER BY rtrim(d.rsch), d.numdok, d.counter",
        {filter.organisation, filter.date, filter.account, filter.date, filter.withInn ? 1 : 0});
    if (!rows) {
        return orders;
    }
    orders.reserve(rows->size());
    for (const db::Row r : *rows) {
        orders.push_back(
            {r["counter"].integer(), r["rsch"].text(), r["numdok"].text(), r["datdok"].date()});
    }
    return orders;
}

namespace {

// The columns of one side: the order's own copies, the requisites row, its bank.
struct SideColumns {
    const char* inn;
    const char* kpp;
    const char* name;
    const char* account;
    const char* bik;
    const char* bankName;
    const char* correspondent;
};

constexpr SideColumns kPayerCopy = {"inn", "kpp", "org", "nrs", "mfo", "imbank", "knrs"};
constexpr SideColumns kRecipientCopy = {"innp", "kppp", "orgp", "nrsp", "mfop", "imbankp", "knrsp"};

// The columns of a statement's rows, found by name once for all its rows: a column is named by
// its prefix ("p" for "p_inn"; none for the order's own) and its name, both literals.
class Columns {
public:
    explicit Columns(const db::Rows& rows) : rows_(rows) {}
    const db::Value& at(const db::Row& r, const char* prefix, const char* column) {
        const auto key = std::pair(prefix, column);
        auto found = places_.find(key);
        if (found == places_.end()) {
            const QString name = prefix ? QLatin1String(prefix) + u'_' + QLatin1String(column)
                                        : QString::fromLatin1(column);
            found = places_.emplace(key, rows_.column(name)).first;
        }
        return r[found->second];
    }

private:
    const db::Rows& rows_;
    std::map<std::pair<const char*, const char*>, int> places_;
};

OrderParty side(const db::Row& r, Columns& columns, const char* row, const char* bank,
                const char* link, const SideColumns& copy) {
    auto own = [&](const char* c) { return columns.at(r, nullptr, c).text(); };
    auto of = [&](const char* prefix, const char* c) { return columns.at(r, prefix, c).text(); };
    OrderParty p;
    p.requisites = columns.at(r, nullptr, link).integer();
    p.linked = !columns.at(r, row, "key").isNull();
    p.bankLinked = !columns.at(r, bank, "key").isNull();
    if (p.linked) {
        p.inn = of(row, "inn");
        p.kpp = of(row, "kpp");
        p.name = of(row, "org");
        p.account = of(row, "nrs");
        p.nameForBank = of(row, "orgbankname");
        p.personalAccount = of(row, "lnrs");
        p.treasuryCode = of(row, "kod_tofk");
        p.treasuryName = of(row, "mn_ok");
        p.budgetCode = of(row, "kod_bp");
        p.okpo = of(row, "okpo");
    } else {
        p.inn = own(copy.inn);
        p.kpp = own(copy.kpp);
        p.name = own(copy.name);
        p.account = own(copy.account);
        p.nameForBank = p.name;
    }
    if (p.bankLinked) {
        p.bik = of(bank, "bik");
        p.bankName = of(bank, "im");
        p.correspondentAccount = of(bank, "korsch");
        p.bankRegion = of(bank, "bregion");
    } else {
        p.bik = own(copy.bik);
        p.bankName = own(copy.bankName);
        p.correspondentAccount = own(copy.correspondent);
    }
    return p;
}

// The parties of an order: its own copies, the two requisites rows and their banks, with the
// order's terms beside them.
constexpr const char16_t* kPartiesColumns =
    u"SELECT t.counter, t.sumpl, t.vpl, t.opl, t.srok, t.uin, t.naznplat1, t.naznplat2, "
    u"t.n101, t.n104, t.n105, t.n106, t.n107, t.n108, t.n109, t.n110, "
    u"t.c_tab_org, t.c_tab_orgp, t.inn, t.kpp, t.org, t.nrs, t.mfo, t.imbank, t.knrs, "
    u"t.innp, t.kppp, t.orgp, t.nrsp, t.mfop, t.imbankp, t.knrsp, t.lschp, "
    u"p.c_tab AS p_key, p.inn AS p_inn, p.kpp AS p_kpp, p.org AS p_org, p.nrs AS p_nrs, "
    u"p.orgbankname AS p_orgbankname, p.lnrs AS p_lnrs, p.kod_tofk AS p_kod_tofk, "
    u"p.mn_ok AS p_mn_ok, p.kod_bp AS p_kod_bp, p.okpo AS p_okpo, "
    u"pb.c_tab AS pb_key, pb.bik AS pb_bik, pb.im AS pb_im, pb.korsch AS pb_korsch, "
    u"pb.bregion AS pb_bregion, "
    u"r.c_tab AS r_key, r.inn AS r_inn, r.kpp AS r_kpp, r.org AS r_org, r.nrs AS r_nrs, "
    u"r.orgbankname AS r_orgbankname, r.lnrs AS r_lnrs, r.kod_tofk AS r_kod_tofk, "
    u"r.mn_ok AS r_mn_ok, r.kod_bp AS r_kod_bp, r.okpo AS r_okpo, "
    u"rb.c_tab AS rb_key, rb.bik AS rb_bik, rb.im AS rb_im, rb.korsch AS rb_korsch, "
    u"rb.bregion AS rb_bregion "
    u"FROM tplat t "
    u"LEFT JOIN bankrekb p ON p.c_tab = t.c_tab_org "
    u"LEFT JOIN table_bank pb ON p.c_tab IS NOT NULL AND pb.c_tab = p.c_bank "
    u"LEFT JOIN bankrekb r ON r.c_tab = t.c_tab_orgp "
    u"LEFT JOIN table_bank rb ON r.c_tab IS NOT NULL AND rb.c_tab = r.c_bank ";

OrderParties parties(const db::Row& r, Columns& columns) {
    OrderParties p;
    p.payer = side(r, columns, "p", "pb", "c_tab_org", kPayerCopy);
    p.recipient = side(r, columns, "r", "rb", "c_tab_orgp", kRecipientCopy);
    p.recipientPersonalAccount = columns.at(r, nullptr, "lschp").text();
    return p;
}

}  // namespace

std::optional<OrderParties> orderParties(db::Database& db, qint64 counter) {
    // A bank counts only under a requisites row that exists: the order's copy of the bank
    // goes with the order's copy of the party.
    const auto rows = db.query(QString::fromUtf16(kPartiesColumns) +
                                   QStringLiteral("WHERE t.counter = ? ORDER BY t.rowid LIMIT 1"),
                               {counter});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    Columns columns(*rows);
    return parties((*rows)[0], columns);
}

std::vector<std::optional<OrderDetails>> orderDetails(db::Database& db,
                                                      const std::vector<qint64>& counters) {
    std::vector<std::optional<OrderDetails>> details(counters.size());
    QStringList keys;
    std::unordered_map<qint64, std::vector<std::size_t>> places;
    for (std::size_t i = 0; i < counters.size(); ++i) {
        keys << QString::number(counters[i]);
        places[counters[i]].push_back(i);
    }
    // The keys go in as one JSON array; the first payment order of a document is its own.
    const auto rows = db.query(
        QString::fromUtf16(kPartiesColumns) +
            QStringLiteral(
                "WHERE t.counter IN (SELECT value FROM json_each(?)) ORDER BY t.counter, t.rowid"),
        {u'[' + keys.join(u',') + u']'});
    if (!rows) {
        return details;
    }
    Columns columns(*rows);
    for (const db::Row r : *rows) {
        auto text = [&](const char* c) { return columns.at(r, nullptr, c).text(); };
        const auto at = places.find(columns.at(r, nullptr, "counter").integer());
        if (at == places.end() || details[at->second.front()]) {
            continue;
        }
        OrderDetails d{parties(r, columns), {}};
        OrderTerms& t = d.terms;
        t.sum = columns.at(r, nullptr, "sumpl").fixed<2>();
        if (!columns.at(r, nullptr, "vpl").isNull()) {
            t.kind = text("vpl");
        }
        t.priority = text("opl");
        t.due = columns.at(r, nullptr, "srok").date();
        t.uin = text("uin");
        t.purpose1 = text("naznplat1");
        t.purpose2 = text("naznplat2");
        t.n101 = text("n101");
        t.n104 = text("n104");
        t.n105 = text("n105");
        t.n106 = text("n106");
        t.n107 = text("n107");
        t.n108 = text("n108");
        t.n109 = text("n109");
        t.n110 = text("n110");
        for (std::size_t i : at->second) {
            details[i] = d;
        }
    }
    return details;
}

namespace {

using Type = db::StreamedRow::Type;

// A column as the Value of query() would give it, made straight from the engine's text for
// the stored texts, which are nearly all of them.
QString textOf(const db::StreamedRow& r, int c) {
    if (r.type(c) == Type::Text) {
        const std::string_view t = r.text(c);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    return r.value(c).text();
}

qint64 integerOf(const db::StreamedRow& r, int c) {
    return r.type(c) == Type::Integer ? r.integer(c) : r.value(c).integer();
}

bool digits(std::string_view t, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) {
        if (t[i] < '0' || t[i] > '9') {
            return false;
        }
    }
    return true;
}

// A stored date ("YYYY-MM-DD") read without the detour through a QString; anything else as
// Value::date reads it.
QDate dateOf(const db::StreamedRow& r, int c) {
    if (r.type(c) == Type::Text) {
        const std::string_view t = r.text(c);
        if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && digits(t, 0, 4) && digits(t, 5, 2) &&
            digits(t, 8, 2)) {
            auto number = [&](std::size_t from, std::size_t count) {
                int n = 0;
                for (std::size_t i = from; i < from + count; ++i) {
                    n = n * 10 + (t[i] - '0');
                }
                return n;
            };
            const QDate d(number(0, 4), number(5, 2), number(8, 2));
            return d.isValid() ? d : QDate();
        }
    }
    return r.value(c).date();
}

// The columns of the day's statement, in its order.
enum DayColumn {
    kCounter,
    kRsch,
    kNumber,
    kDate,
    kSum,
    kKind,
    kPriority,
    kDue,
    kUin,
    kPurpose1,
    kPurpose2,
    kN101,
    kN104,
    kN105,
    kN106,
    kN107,
    kN108,
    kN109,
    kN110,
    kRecipientPersonalAccount,
    kPayerSide,  // the payer's columns from here, the recipient's after them
};
// One side's columns, from its first: the link and the order's own copies.
enum SideColumn {
    kLink,
    kOwnInn,
    kOwnKpp,
    kOwnName,
    kOwnAccount,
    kOwnBik,
    kOwnBankName,
    kOwnCorrespondent,
    kSideColumns
};
// The columns of a requisites row with its bank, in the order of their statement.
enum RequisitesColumn {
    kRowInn,
    kRowKpp,
    kRowName,
    kRowAccount,
    kRowNameForBank,
    kRowPersonalAccount,
    kRowTreasuryCode,
    kRowTreasuryName,
    kRowBudgetCode,
    kRowOkpo,
    kBankKey,
    kBankBik,
    kBankName,
    kBankCorrespondent,
    kBankRegion,
};
// The columns of the day's statement before a writer's own.
constexpr int kDayColumnCount = int(kPayerSide) + 2 * int(kSideColumns);

// The orders of the day as dayPaymentOrders selects them, each with its first payment order
// (the document's own) and the links to its two requisites rows. The first payment order is
// mostly the one that makes the document the day's, and the others are looked for only when it
// is not. Every row has the same rtrim(rsch), so the order by number and counter is
// dayPaymentOrders' and the index gives it. The orders of a day mostly link to the same few
// requisites rows, which are read once each by their own statement (kRequisites) rather than
// joined to every order.
constexpr const char16_t* kDayColumns =
    u"SELECT d.counter, rtrim(d.rsch), d.numdok, d.datdok, "
    u"t.sumpl, t.vpl, t.opl, t.srok, t.uin, t.naznplat1, t.naznplat2, "
    u"t.n101, t.n104, t.n105, t.n106, t.n107, t.n108, t.n109, t.n110, t.lschp, "
    u"t.c_tab_org, t.inn, t.kpp, t.org, t.nrs, t.mfo, t.imbank, t.knrs, "
    u"t.c_tab_orgp, t.innp, t.kppp, t.orgp, t.nrsp, t.mfop, t.imbankp, t.knrsp ";
constexpr const char16_t* kDayJoins =
    u"FROM documents d "
    u"JOIN tplat t ON t.rowid = "
    u"(SELECT f.rowid FROM tplat f WHERE f.counter = d.counter ORDER BY f.rowid LIMIT 1) ";
// The requisites row an order's link names, with its bank: no row when there is none. A bank
// counts only under a requisites row that exists.
constexpr const char16_t* kRequisites =
    u"SELECT p.inn, p.kpp, p.org, p.nrs, p.orgbankname, p.lnrs, p.kod_tofk, p.mn_ok, p.kod_bp, "
    u"p.okpo, pb.c_tab, pb.bik, pb.im, pb.korsch, pb.bregion FROM bankrekb p "
    u"LEFT JOIN table_bank pb ON pb.c_tab = p.c_bank WHERE p.c_tab = ?";
constexpr const char16_t* kDayChoice =
    u"WHERE d.c_org = ? AND d.koddok = '21' AND d.datdok = ? AND rtrim(d.rsch) = rtrim(?) "
    u"AND ((t.ddp = ?4 AND (?5 = 0 OR t.inn IS NOT NULL)) "
    u"OR EXISTS (SELECT 1 FROM tplat x WHERE x.counter = d.counter AND x.ddp = ?4 "
    u"AND (?5 = 0 OR x.inn IS NOT NULL))) "
    u"ORDER BY d.numdok, d.counter";

// The day's statement, with a writer's own columns after the order's and its joins after the
// order's.
QString daySql(const DayColumns& extra = {}) {
    QString sql = QString::fromUtf16(kDayColumns);
    if (!extra.columns.isEmpty()) {
        sql.append(u", ").append(extra.columns).append(u' ');
    }
    sql.append(QStringView(kDayJoins));
    if (!extra.joins.isEmpty()) {
        sql.append(extra.joins).append(u' ');
    }
    return sql.append(QStringView(kDayChoice));
}

// A field of the order kept from one row to the next takes the text it is given; one that
// already holds that very text is left as it is.
void keep(QString& field, const QString& text) {
    if (!field.isSharedWith(text)) {
        field = text;
    }
}
void keep(QString& field, QString&& text) {
    field = std::move(text);
}

// The UTF-16 of a UTF-8 text set down at `out`, which has room for a unit a byte: how many units
// it set down, or none for a text that QString::fromUtf8 is left to read (one with a character
// of four bytes, a byte order mark in front or a byte out of place), which it reads as it does.
std::optional<qsizetype> utf16Of(std::string_view t, char16_t* out) {
    const auto* b = reinterpret_cast<const unsigned char*>(t.data());
    const auto* const end = b + t.size();
    const auto follows = [&](const unsigned char* at, unsigned char from, unsigned char to) {
        return at < end && *at >= from && *at <= to;
    };
    if (t.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        return std::nullopt;
    }
    char16_t* to = out;
    while (b < end) {
        const unsigned char c = *b;
        if (c < 0x80) {
            *to++ = c;
            ++b;
        } else if (c >= 0xC2 && c <= 0xDF && follows(b + 1, 0x80, 0xBF)) {
            *to++ = char16_t((c & 0x1F) << 6 | (b[1] & 0x3F));
            b += 2;
        } else if (c >= 0xE0 && c <= 0xEF &&
                   follows(b + 1, c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF) &&
                   follows(b + 2, 0x80, 0xBF)) {
            *to++ = char16_t((c & 0x0F) << 12 | (b[1] & 0x3F) << 6 | (b[2] & 0x3F));
            b += 3;
        } else {
            return std::nullopt;
        }
    }
    return to - out;
}

// The texts of a row made each anew, as the day kept whole holds every order's own.
struct FreshTexts {
    static constexpr bool kKept = false;
    QString operator()(const db::StreamedRow& r, int c) const { return textOf(r, c); }
    void into(QString& field, const db::StreamedRow& r, int c) const { field = textOf(r, c); }
    QDate date(const db::StreamedRow& r, int c) const { return dateOf(r, c); }
};

// The texts of a row made anew only where a column's stored text differs from the row before:
// the orders of a day mostly share their payer, its bank, the kind and the priority, which are
// then one text for all of them.
class RepeatedTexts {
public:
    static constexpr bool kKept = true;
    const QString& operator()(const db::StreamedRow& r, int c) {
        Column& k = columns_[std::size_t(c)];
        const db::StreamedRow::Cell cell = r.cell(c);
        if (cell.type != Type::Text) {
            k.made = false;
            k.text = textOf(r, c);
            return k.text;
        }
        const std::string_view t = cell.text;
        if (!k.made || t != k.bytes) {
            k.bytes.assign(t);
            k.text = QString::fromUtf8(t.data(), qsizetype(t.size()));
            k.made = true;
        }
        return k.text;
    }
    // The column's text set into a field of the kept order, which holds the row before's: the
    // same text where the column holds what it held, else the new one, made in the field's own
    // room where nothing else holds the field's text (the texts that differ from order to
    // order, as the number and the purpose, then cost no memory of their own).
    void into(QString& field, const db::StreamedRow& r, int c) {
        Column& k = columns_[std::size_t(c)];
        const db::StreamedRow::Cell cell = r.cell(c);
        if (cell.type != Type::Text) {
            k.made = false;
            k.text = textOf(r, c);
            keep(field, k.text);
            return;
        }
        const std::string_view t = cell.text;
        if (k.made && t == k.bytes) {
            keep(field, k.text);
            return;
        }
        k.bytes.assign(t);
        k.made = true;
        if (field.isSharedWith(k.text)) {
            k.text = QString();  // the field may now be the only one to hold it
        }
        if (!setInPlace(field, t)) {
            // A text of its own, with room for the somewhat longer ones of the orders after.
            QString made;
            made.reserve(std::max(qsizetype(t.size()), kRoom));
            field = std::move(made);
            if (!setInPlace(field, t)) {
                field = QString::fromUtf8(t.data(), qsizetype(t.size()));
            }
        }
        k.text = field;
    }
    // A date, read anew only where its stored text differs from the row before.
    QDate date(const db::StreamedRow& r, int c) {
        Column& k = columns_[std::size_t(c)];
        const db::StreamedRow::Cell cell = r.cell(c);
        if (cell.type != Type::Text) {
            k.made = false;
            return dateOf(r, c);
        }
        if (!k.made || cell.text != k.bytes) {
            k.bytes.assign(cell.text);
            k.date = dateOf(r, c);
            k.made = true;
        }
        return k.date;
    }

private:
    static constexpr qsizetype kRoom = 32;

    // The text decoded into the field's room, where nothing else holds the field's text and
    // the room holds a unit a byte: false, the field's value undone, where not, or for a text
    // utf16Of leaves to QString::fromUtf8.
    static bool setInPlace(QString& field, std::string_view t) {
        if (!field.isDetached() || field.capacity() < qsizetype(t.size())) {
            return false;
        }
        field.resize(qsizetype(t.size()));  // within its room: not moved
        const std::optional<qsizetype> units =
            utf16Of(t, reinterpret_cast<char16_t*>(field.data()));
        if (!units) {
            return false;
        }
        field.resize(*units);
        return true;
    }

    struct Column {
        bool made = false;
        std::string bytes;
        QString text;
        QDate date;
    };
    std::array<Column, std::size_t(kDayColumnCount)> columns_;
};

void keepParty(OrderParty& p, const OrderParty& q) {
    p.linked = q.linked;
    p.bankLinked = q.bankLinked;
    p.requisites = q.requisites;
    for (auto field : {&OrderParty::inn, &OrderParty::kpp, &OrderParty::name, &OrderParty::account,
                       &OrderParty::bik, &OrderParty::bankName, &OrderParty::correspondentAccount,
                       &OrderParty::nameForBank, &OrderParty::personalAccount,
                       &OrderParty::treasuryCode, &OrderParty::treasuryName,
                       &OrderParty::budgetCode, &OrderParty::okpo, &OrderParty::bankRegion}) {
        keep(p.*field, q.*field);
    }
}

// The requisites rows that the day's orders link to, each read once by its link, with its bank,
// while the day's statement is read (so from the same state of the database).
class LinkedRows {
public:
    explicit LinkedRows(db::Database& db) : db_(db) {}
    // The row the link in the column names, null for none.
    const OrderParty* operator()(const db::StreamedRow& r, int column) {
        switch (r.type(column)) {
            case Type::Null:
                return nullptr;  // names no row
            case Type::Integer: {
                auto found = rows_.find(r.integer(column));
                if (found == rows_.end()) {
                    found = rows_.emplace(r.integer(column), read(r.value(column))).first;
                }
                return found->second ? &*found->second : nullptr;
            }
            default:
                // A link stored otherwise is compared as the join would compare it.
                other_ = read(r.value(column));
                return other_ ? &*other_ : nullptr;
        }
    }
    // Whether a row could not be read.
    bool failed() const { return failed_; }

private:
    std::optional<OrderParty> read(const db::Value& link) {
        static const QString sql = QString::fromUtf16(kRequisites);
        std::optional<OrderParty> row;
        const bool read = db_.forEachRow(sql, {link}, [&](const db::StreamedRow& r) {
            OrderParty& q = row.emplace();
            q.linked = true;
            q.inn = textOf(r, kRowInn);
            q.kpp = textOf(r, kRowKpp);
            q.name = textOf(r, kRowName);
            q.account = textOf(r, kRowAccount);
            q.nameForBank = textOf(r, kRowNameForBank);
            q.personalAccount = textOf(r, kRowPersonalAccount);
            q.treasuryCode = textOf(r, kRowTreasuryCode);
            q.treasuryName = textOf(r, kRowTreasuryName);
            q.budgetCode = textOf(r, kRowBudgetCode);
            q.okpo = textOf(r, kRowOkpo);
            q.bankLinked = r.type(kBankKey) != Type::Null;
            if (q.bankLinked) {
                q.bik = textOf(r, kBankBik);
                q.bankName = textOf(r, kBankName);
                q.correspondentAccount = textOf(r, kBankCorrespondent);
                q.bankRegion = textOf(r, kBankRegion);
            }
        });
        failed_ = failed_ || !read;
        return row;
    }

    db::Database& db_;
    std::unordered_map<qint64, std::optional<OrderParty>> rows_;
    std::optional<OrderParty> other_;
    bool failed_ = false;
};

// One side of the order in the row, from its link's requisites row or the order's copies.
template <class Texts>
void sideOf(const db::StreamedRow& r, int first, Texts& text, LinkedRows& linked, OrderParty& p) {
    auto own = [&](QString& field, int c) { text.into(field, r, first + c); };
    const qint64 link = integerOf(r, first + kLink);
    const OrderParty* row = linked(r, first + kLink);
    if (!row) {
        // A kept order's side of a linked row before is cleared of what only a row gives.
        p.linked = false;
        p.bankLinked = false;
        p.personalAccount.clear();
        p.treasuryCode.clear();
        p.treasuryName.clear();
        p.budgetCode.clear();
        p.okpo.clear();
        p.bankRegion.clear();
        p.requisites = link;
        own(p.inn, kOwnInn);
        own(p.kpp, kOwnKpp);
        p.nameForBank.clear();  // the name alone holds its text, to be made in its room
        own(p.name, kOwnName);
        own(p.account, kOwnAccount);
        keep(p.nameForBank, p.name);
        own(p.bik, kOwnBik);
        own(p.bankName, kOwnBankName);
        own(p.correspondentAccount, kOwnCorrespondent);
        return;
    }
    if constexpr (Texts::kKept) {
        keepParty(p, *row);
    } else {
        p = *row;
    }
    p.requisites = link;
    if (!p.bankLinked) {
        own(p.bik, kOwnBik);
        own(p.bankName, kOwnBankName);
        own(p.correspondentAccount, kOwnCorrespondent);
    }
}

// A row of the day's statement as its order with its parties and terms; every field is set.
template <class Texts>
void decode(const db::StreamedRow& r, Texts& text, LinkedRows& linked, DayOrderDetails& o) {
    o.document.counter = r.integer(kCounter);
    text.into(o.document.account, r, kRsch);
    text.into(o.document.number, r, kNumber);
    o.document.date = text.date(r, kDate);
    OrderParties& p = o.details.parties;
    sideOf(r, kPayerSide, text, linked, p.payer);
    sideOf(r, int(kPayerSide) + int(kSideColumns), text, linked, p.recipient);
    text.into(p.recipientPersonalAccount, r, kRecipientPersonalAccount);
    OrderTerms& t = o.details.terms;
    t.sum = r.fixed<2>(kSum);
    if (r.type(kKind) == Type::Null) {
        t.kind.reset();
    } else if (t.kind) {
        text.into(*t.kind, r, kKind);
    } else {
        t.kind = text(r, kKind);
    }
    text.into(t.priority, r, kPriority);
    t.due = text.date(r, kDue);
    text.into(t.uin, r, kUin);
    text.into(t.purpose1, r, kPurpose1);
    text.into(t.purpose2, r, kPurpose2);
    text.into(t.n101, r, kN101);
    text.into(t.n104, r, kN104);
    text.into(t.n105, r, kN105);
    text.into(t.n106, r, kN106);
    text.into(t.n107, r, kN107);
    text.into(t.n108, r, kN108);
    text.into(t.n109, r, kN109);
    text.into(t.n110, r, kN110);
}

db::Args dayArgs(const DayOrderFilter& filter) {
    return {filter.organisation, filter.date, filter.account, filter.date, filter.withInn ? 1 : 0};
}

}  // namespace

std::vector<DayOrderDetails> dayOrderDetails(db::Database& db, const DayOrderFilter& filter) {
    std::vector<DayOrderDetails> orders;
    // An order is large: room for every document of the kind that day is cheaper than the
    // moves of a growing vector, and the count is read from the index alone.
    if (const auto documents = db.scalar(
            u"SELECT count(*) FROM documents WHERE c_org = ? AND koddok = '21' AND datdok = ?",
            {filter.organisation, filter.date})) {
        orders.reserve(std::size_t(std::max<qint64>(documents->integer(), 0)));
    }
    LinkedRows linked(db);
    FreshTexts text;
    static const QString sql = daySql();
    const bool read = db.forEachRow(sql, dayArgs(filter), [&](const db::StreamedRow& r) {
        decode(r, text, linked, orders.emplace_back());
    });
    if (!read || linked.failed()) {
        orders.clear();
    }
    return orders;
}

bool forEachDayOrder(db::Database& db, const DayOrderFilter& filter,
                     const std::function<void(const DayOrderDetails&)>& each) {
    return forEachDayOrder(db, filter, {},
                           [&](const DayOrderDetails& o, const db::StreamedRow&, int) { each(o); });
}

bool forEachDayOrder(
    db::Database& db, const DayOrderFilter& filter, const DayColumns& extra,
    const std::function<void(const DayOrderDetails&, const db::StreamedRow&, int)>& each) {
    LinkedRows linked(db);
    RepeatedTexts text;
    DayOrderDetails order;
    const QString sql = daySql(extra);
    const bool read = db.forEachRow(sql, dayArgs(filter), [&](const db::StreamedRow& r) {
        if (linked.failed()) {
            return;
        }
        decode(r, text, linked, order);
        if (!linked.failed()) {
            each(order, r, kDayColumnCount);
        }
    });
    return read && !linked.failed();
}

}  // namespace vorn::treasury
