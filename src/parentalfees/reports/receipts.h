#pragma once

// The simplified receipts of the report chooser: the first receipt, three places a sheet, for
// the children who owe; the receipts 2 and 3, five blocks a sheet, with the balance carried
// into the month and the month's fee.

#include "parentalfees/reports/report_print.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vorn::shell {
class cls_Org;
}

namespace vorn::parentalfees::reports {

// The month's fee by the tariff in force on the first day of the start's month and the
// group's schedule (every day of the month by its weekday's hours, holidays not taken off).
Money monthTariff(db::Database& db, long long group, const QDate& start);

struct ReceiptRow {
    long long child = 0;
    QString shortName;  // "Андреев И П"
    QString account;
    Money balance;
    Money fee;
    QString parent;
};

// The rows of the receipts 2 and 3: the children registered in the group on the end date
// (only `child` when it is not 0), by child key.
std::vector<ReceiptRow> receiptRows(db::Database& db, shell::cls_Org& oorg, long long group,
                                    const QDate& start, const QDate& end, long long child = 0);

// The receipt reports (21 to 26): false when a message stopped them.
bool printReceipts(db::Database& db, ui::Ui& ui, shell::cls_Org& oorg, const FeeReport& report,
                   const PrintValues& v, const OutputPlace& place, QString* saved = nullptr);

}  // namespace vorn::parentalfees::reports
