/*
 * Moves a payment order between its struct and its row in tplat, and guards the window's save. One
 * column list, built by fields, serves both insert and update, while the read names its columns
 * itself, so a new column has to be added in both places. The purpose is split on the way out and
 * joined on the way in. A save needs the stamp taken with paymentOrderStamp when the order was
 * read, which storePaymentOrder compares before it writes.
 */
#include "cashdocs/payment/payment_order.h"

#include <vector>

namespace vorn::cashdocs {

// A purpose of 300 characters gives 254 and 46; one of 254 or fewer leaves the rest empty. The
// rest is not cut, so a text over kPurposeMost stays whole in it.
std::pair<QString, QString> splitPurpose(const QString& purpose) {
    return {purpose.left(kPurposeHead), purpose.mid(kPurposeHead)};
}

QString joinPurpose(const QString& head, const QString& rest) {
    // A head that comes back as 250 characters gets four blanks before the rest, so words on both
    // sides of the cut do not run together. A head at full width or longer is left alone.
    QString whole = head.leftJustified(kPurposeHead, QLatin1Char(' ')) + rest;
    qsizetype end = whole.size();
    // Only blanks go, line breaks at the end stay. An empty purpose, padded to 254 blanks, comes
    // back empty.
    while (end > 0 && whole.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    whole.truncate(end);
    return whole;
}

namespace {

// The list leaves out counter and c_org: an update does not touch them and an insert adds them
// itself.
std::vector<std::pair<QString, db::Value>> fields(const PaymentOrder& o) {
    const auto [head, rest] = splitPurpose(o.purpose);
    return {
        {"ndp", o.ndp},
        {"ddp", o.ddp},
        {"sumpl", o.sumpl},
        {"org", o.org},
        {"nrs", o.nrs},
        {"knrs", o.knrs},
        {"inn", o.inn},
        {"kpp", o.kpp},
        {"imbank", o.imbank},
        {"mfo", o.mfo},
        {"orgp", o.orgp},
        {"nrsp", o.nrsp},
        {"knrsp", o.knrsp},
        {"innp", o.innp},
        {"kppp", o.kppp},
        {"imbankp", o.imbankp},
        {"mfop", o.mfop},
        {"lsch", o.lsch},
        {"lschp", o.lschp},
        {"c_tab_org", qlonglong(o.c_tab_org)},
        {"c_tab_orgp", qlonglong(o.c_tab_orgp)},
        {"vpl", o.vpl},
        {"opl", o.opl},
        {"srok", o.srok},
        {"naznplat1", head},
        {"naznplat2", rest},
        {"n101", o.n101},
        {"n104", o.n104},
        {"n105", o.n105},
        {"n106", o.n106},
        {"n107", o.n107},
        {"n108", o.n108},
        {"n109", o.n109},
        {"n110", o.n110},
        {"uin", o.uin},
    };
}

}  // namespace

std::optional<PaymentOrder> readPaymentOrder(db::Database& db, std::int64_t counter) {
    auto rows = db.query(u"SELECT * FROM tplat WHERE counter = ? LIMIT 1", {qlonglong(counter)});
    // A failed query and a missing row give the same empty result.
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    PaymentOrder o;
    o.ndp = r["ndp"].text();
    o.ddp = r["ddp"].date();
    o.sumpl = r["sumpl"].money();
    o.org = r["org"].text();
    o.nrs = r["nrs"].text();
    o.knrs = r["knrs"].text();
    o.inn = r["inn"].text();
    o.kpp = r["kpp"].text();
    o.imbank = r["imbank"].text();
    o.mfo = r["mfo"].text();
    o.orgp = r["orgp"].text();
    o.nrsp = r["nrsp"].text();
    o.knrsp = r["knrsp"].text();
    o.innp = r["innp"].text();
    o.kppp = r["kppp"].text();
    o.imbankp = r["imbankp"].text();
    o.mfop = r["mfop"].text();
    o.lsch = r["lsch"].text();
    o.lschp = r["lschp"].text();
    o.c_tab_org = r["c_tab_org"].integer();
    o.c_tab_orgp = r["c_tab_orgp"].integer();
    o.vpl = r["vpl"].text();
    o.opl = r["opl"].text();
    o.srok = r["srok"].date();
    o.purpose = joinPurpose(r["naznplat1"].text(), r["naznplat2"].text());
    o.n101 = r["n101"].text();
    o.n104 = r["n104"].text();
    o.n105 = r["n105"].text();
    o.n106 = r["n106"].text();
    o.n107 = r["n107"].text();
    o.n108 = r["n108"].text();
    o.n109 = r["n109"].text();
    o.n110 = r["n110"].text();
    o.uin = r["uin"].text();
    return o;
}

bool insertPaymentOrder(db::Database& db, std::int64_t counter, int c_org,
                        const PaymentOrder& order) {
    auto values = fields(order);
    values.insert(values.begin(), {{"counter", qlonglong(counter)}, {"c_org", c_org}});
    return db.insert(u"tplat", values);
}

bool updatePaymentOrder(db::Database& db, std::int64_t counter, const PaymentOrder& order) {
    return db.update(u"tplat", fields(order), u"counter = ?", {qlonglong(counter)});
}

shell::RecordStamp paymentOrderStamp(db::Database& db, std::int64_t counter) {
    // Unlike the read, this takes all rows of the counter, in a fixed order so that equal rows
    // compare equal.
    return shell::RecordStamp(
        db, {{QStringLiteral("SELECT * FROM tplat WHERE counter = ? ORDER BY rowid"),
              {qlonglong(counter)}}});
}

PaymentOrderSave storePaymentOrder(db::Database& db, std::int64_t counter, int c_org,
                                   const PaymentOrder& order, const shell::RecordStamp& read) {
    // Two workstations saving the order of one document leave one row, the later does not
    // write over the earlier unseen, and a document deleted meanwhile gets no order.
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return PaymentOrderSave::Failed;
    }
    switch (read.since()) {
        case shell::RecordStamp::Since::Same:
            break;
        case shell::RecordStamp::Since::Changed:
            return PaymentOrderSave::Changed;
        case shell::RecordStamp::Since::Deleted:
            return PaymentOrderSave::Deleted;
    }
    // Only a positive counter is looked up. No answer at all counts as a failure, not as a deleted
    // document.
    if (counter > 0) {
        const std::optional<bool> stored = shell::documentStored(db, counter);
        if (!stored) {
            return PaymentOrderSave::Failed;
        }
        if (!*stored) {
            return PaymentOrderSave::DocumentDeleted;
        }
    }
    // The stamp has just been found unchanged, so whether it held a row still tells whether there
    // is one now. If the write fails, the commit is not tried.
    const bool written = read.present() ? updatePaymentOrder(db, counter, order)
                                        : insertPaymentOrder(db, counter, c_org, order);
    return written && tx.commit() ? PaymentOrderSave::Saved : PaymentOrderSave::Failed;
}

}  // namespace vorn::cashdocs
