#pragma once

// The personal account, correspondence group and payment-field code pickers without their
// widgets: their books, their checks and the lists they prepare.

#include "ui/controls/code_check.h"

namespace vorn::controls {

inline const QString kGroupCursor = QStringLiteral("tmp_cursor_operations");
inline const QString kPaymentCodeCursor = QStringLiteral("tmp_cursor_plp_kods");
inline const QString kWrongGroup =
    QStringLiteral("код относится не к данному разделу или его нет в справочнике !!!");

// The working organisation's personal accounts; settlementAccounts makes them the
// settlement accounts (set_size_rs).
CodeBook personalAccountBook();
void settlementAccounts(CodeBook& book);
CodeBook correspondenceGroupBook();
CodeBook paymentCodeBook();

class PaymentCodeChecks {
public:
    PaymentCodeChecks(db::Database& db, const shell::PublicVars& vars,
                      shell::ParameterReader& parameters)
        : db_(db), check_(db, vars, parameters) {}

    // Any organisation's account is found: only the list keeps to the working organisation.
    CheckShown account(const CodeBook& book, const QString& code);

    // A group is valid only within its section of the chart, read from the groups' table
    // itself whatever the list's cursor holds.
    CheckShown group(const QString& code, const QString& razdel, const BookCondition& where);
    // Every group into the list's cursor, those of other sections marked superseded.
    bool prepareGroups(const QString& razdel);

    // The name of a code of one payment order field; empty for an empty code or another
    // field's.
    QString paymentCodeName(const QString& gr, const QString& code);
    // The field's default code; empty when it has none.
    QString defaultPaymentCode(const QString& gr);
    bool preparePaymentCodes(const QString& gr);

private:
    db::Database& db_;
    CodeCheck check_;
};

}  // namespace vorn::controls
