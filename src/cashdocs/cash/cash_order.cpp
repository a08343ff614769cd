/*
 * Reads and stores both kinds of cash order with the same functions; the traits supply the table
 * and the one column that differs. A window reads the order and keeps a stamp of its rows, then
 * hands both the edited order and the stamp to storeCashOrder. That function compares the stamp
 * with the database inside a transaction and only then updates or inserts.
 */
#include "cashdocs/cash/cash_order.h"

namespace vorn::cashdocs {
namespace {

// The values are matched to the fields of CashOrderTraits by position. The four closing flags have
// one type, so swapping two of them would still compile.
const CashOrderTraits kReceipt{
    CashKind::Receipt,
    {QStringLiteral("01"), QStringLiteral("22"), QStringLiteral("26")},
    QStringLiteral("form_viddok_pko"),
    QStringLiteral(" Приходный кассовый ордер"),
    QStringLiteral("table_viddok_pko"),
    QStringLiteral("№  ПрО"),
    QStringLiteral("ПрО"),
    QStringLiteral("Принято от"),
    true,
    QStringLiteral("9999999999999.99"),
    13,
    QStringLiteral("vtomchisle"),
    QStringLiteral("В том числе"),
    false,
    false,
    false,
    false,
};

// The digit count repeats the nines before the point in the mask, here 9, so the two change
// together.
const CashOrderTraits kDisbursement{
    CashKind::Disbursement,
    {QStringLiteral("02"), QStringLiteral("23"), QStringLiteral("27")},
    QStringLiteral("form_viddok_rko"),
    QStringLiteral(" Расходный кассовый ордер"),
    QStringLiteral("table_viddok_rko"),
    QStringLiteral("№  РаО"),
    QStringLiteral("РаО"),
    QStringLiteral("Выдать"),
    false,
    QStringLiteral("999999999.99"),
    9,
    QStringLiteral("po"),
    QStringLiteral("По"),
    true,
    true,
    true,
    true,
};

// Shared by update and insert, so both write the same columns. The counter and the organisation
// are left out because only an insert sets them.
std::vector<std::pair<QString, db::Value>> fields(const CashOrderTraits& t, const CashOrder& o) {
    return {
        {"ndp", o.ndp},     {"ddp", o.ddp},       {"kodstrpodr", o.kodstrpodr},
        {"debet", o.debet}, {"kodan", o.kodan},   {"kredit", o.kredit},
        {"sumpl", o.sumpl}, {"kodnaz", o.kodnaz}, {"give", o.give},
        {"osnov", o.osnov}, {"pril", o.pril},     {t.ownField, o.own},
    };
}

}  // namespace

// The reference is to a constant of this file and stays valid while the program runs.
const CashOrderTraits& traitsOf(CashKind kind) {
    return kind == CashKind::Receipt ? kReceipt : kDisbursement;
}

std::optional<CashKind> cashKindOfForm(const QString& form) {
    for (const CashOrderTraits* t : {&kReceipt, &kDisbursement}) {
        if (t->form == form) {
            return t->kind;
        }
    }
    return std::nullopt;
}

std::optional<CashKind> cashKindOfDocument(const QString& koddok) {
    for (const CashOrderTraits* t : {&kReceipt, &kDisbursement}) {
        // The code is trimmed first, so "22 " still finds the receipt order; "40" finds nothing.
        // The form's name above must match exactly.
        if (t->documentKinds.contains(koddok.trimmed())) {
            return t->kind;
        }
    }
    return std::nullopt;
}

std::optional<CashOrder> readCashOrder(db::Database& db, const CashOrderTraits& t,
                                       std::int64_t counter) {
    // A placeholder cannot stand for a table name, so the name is quoted into the text and only
    // the counter is bound. With several rows the lowest rowid is read.
    auto rows = db.query(QStringLiteral("SELECT * FROM %1 WHERE counter = ? ORDER BY rowid LIMIT 1")
                             .arg(db::Database::quoteName(t.table)),
                         {qlonglong(counter)});
    // A failed query and a missing order give the same result, so the caller cannot tell them
    // apart.
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    CashOrder o;
    o.ndp = r["ndp"].text();
    o.ddp = r["ddp"].date();
    o.kodstrpodr = r["kodstrpodr"].text();
    o.debet = r["debet"].text();
    o.kodan = r["kodan"].text();
    o.kredit = r["kredit"].text();
    o.sumpl = r["sumpl"].money();
    o.kodnaz = r["kodnaz"].text();
    o.give = r["give"].text();
    o.osnov = r["osnov"].text();
    o.pril = r["pril"].text();
    o.own = r[t.ownField].text();
    return o;
}

bool updateCashOrder(db::Database& db, const CashOrderTraits& t, std::int64_t counter,
                     const CashOrder& order) {
    return db.update(t.table, fields(t, order), u"counter = ?", {qlonglong(counter)});
}

bool insertCashOrder(db::Database& db, const CashOrderTraits& t, std::int64_t counter, int c_org,
                     const CashOrder& order) {
    auto values = fields(t, order);
    values.insert(values.begin(), {QStringLiteral("counter"), qlonglong(counter)});
    values.emplace_back(QStringLiteral("c_org"), c_org);
    return db.insert(t.table, values);
}

shell::RecordStamp cashOrderStamp(db::Database& db, const CashOrderTraits& t,
                                  std::int64_t counter) {
    // Unlike readCashOrder this has no LIMIT, so a change in a later row of the counter counts
    // too. The fixed order keeps unchanged rows comparable.
    return shell::RecordStamp(db,
                              {{QStringLiteral("SELECT * FROM %1 WHERE counter = ? ORDER BY rowid")
                                    .arg(db::Database::quoteName(t.table)),
                                {qlonglong(counter)}}});
}

CashOrderSave storeCashOrder(db::Database& db, const CashOrderTraits& t, std::int64_t counter,
                             int c_org, const CashOrder& order, const shell::RecordStamp& read,
                             bool ofDocument) {
    // The look and the write in one transaction: two workstations saving the order of one
    // document leave one row, and the later does not write over the earlier unseen.
    db::Transaction tx(db);
    // Without a transaction the comparison below would not protect the write, so the save stops
    // here.
    if (!tx.isActive()) {
        return CashOrderSave::Failed;
    }
    // Checked inside the transaction; done earlier, it would leave time for another save before
    // the write. The early returns come before this function has written anything.
    switch (read.since()) {
        case shell::RecordStamp::Since::Same:
            break;
        case shell::RecordStamp::Since::Changed:
            return CashOrderSave::Changed;
        case shell::RecordStamp::Since::Deleted:
            return CashOrderSave::Deleted;
    }
    if (ofDocument) {
        // A new order of a document the journal of another workstation deleted meanwhile
        // would be a row of no document.
        const std::optional<bool> stored = shell::documentStored(db, counter);
        // No answer means the check itself failed, which is reported differently from a document
        // found to be deleted.
        if (!stored) {
            return CashOrderSave::Failed;
        }
        if (!*stored) {
            return CashOrderSave::DocumentDeleted;
        }
    }
    // The rows are known to be as they were read, so the stamp can decide: rows present then are
    // updated, otherwise one is inserted.
    const bool written = read.present() ? updateCashOrder(db, t, counter, order)
                                        : insertCashOrder(db, t, counter, c_org, order);
    // The commit is attempted only after a successful write, and a failed commit also counts as
    // Failed.
    return written && tx.commit() ? CashOrderSave::Saved : CashOrderSave::Failed;
}

}  // namespace vorn::cashdocs
