#pragma once

// The payment order of a document as its table holds it, one row per document counter, and
// the purpose text split over the two columns that hold it (the templates keep it the same
// way).

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace vorn::cashdocs {

// What the two purpose columns hold together; the first of them is this wide.
inline constexpr int kPurposeHead = 254;
inline constexpr int kPurposeMost = 2 * kPurposeHead;

// The first column's text and the rest. The first keeps its trailing blanks here; the
// store drops them, which joinPurpose undoes.
std::pair<QString, QString> splitPurpose(const QString& purpose);
// The purpose read back from the two columns: the first padded to its width again, so that a
// blank at its end is not lost, and trailing blanks of the whole removed.
QString joinPurpose(const QString& head, const QString& rest);

struct PaymentOrder {
    QString ndp;
    QDate ddp;
    Money sumpl;
    QString org, nrs, knrs, inn, kpp, imbank, mfo;
    QString orgp, nrsp, knrsp, innp, kppp, imbankp, mfop;
    QString lsch, lschp;
    std::int64_t c_tab_org = 0;
    std::int64_t c_tab_orgp = 0;
    QString vpl, opl;
    QDate srok;
    QString purpose;  // naznplat1 and naznplat2 as one text
    QString n101, n104, n105, n106, n107, n108, n109, n110, uin;

    bool operator==(const PaymentOrder&) const = default;
};

// The row of a counter; nothing when there is none.
std::optional<PaymentOrder> readPaymentOrder(db::Database& db, std::int64_t counter);
// Inserts the row with its organisation, or updates every field but the counter and the
// organisation of the row there is.
bool insertPaymentOrder(db::Database& db, std::int64_t counter, int c_org,
                        const PaymentOrder& order);
bool updatePaymentOrder(db::Database& db, std::int64_t counter, const PaymentOrder& order);

// What the window read of the counter's order, for its save to compare.
shell::RecordStamp paymentOrderStamp(db::Database& db, std::int64_t counter);
// The save of the window: the look and the write in one transaction. Changed when another
// workstation wrote the order since the window read it (a row where there was none, or
// another row); Deleted when it deleted the order; DocumentDeleted when it deleted the stored
// document (a positive counter) that a new order was to belong to. Nothing is written then.
enum class PaymentOrderSave { Saved, Changed, Deleted, DocumentDeleted, Failed };
PaymentOrderSave storePaymentOrder(db::Database& db, std::int64_t counter, int c_org,
                                   const PaymentOrder& order, const shell::RecordStamp& read);

}  // namespace vorn::cashdocs
