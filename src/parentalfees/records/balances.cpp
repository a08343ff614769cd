#include "parentalfees/records/balances.h"

namespace vorn::parentalfees {

BalanceColumns balanceColumns(const QString& alias) {
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    auto e = [&](const QString& body) {
        QString s = body;
        s.replace(QStringLiteral("$"), a);
        return QStringLiteral("vround(%1, 2)").arg(s);
    };
    return {e(QStringLiteral("$NachBal + $StNach - $StVipl + $StPer")),
            e(QStringLiteral("$FnNach - $StNach")), e(QStringLiteral("$FnPer - $StPer")),
            e(QStringLiteral("$FnVipl - $StVipl")),
            e(QStringLiteral("$NachBal + $FnNach - $FnVipl + $FnPer"))};
}

}  // namespace vorn::parentalfees
