/*
 * Describes the code lists of three pickers and runs the queries behind their checks and windows.
 * The group and payment code books name a temporary cursor as their table, so prepareGroups() or
 * preparePaymentCodes() has to succeed before such a list is opened, and the caller drops the
 * cursor afterwards. The checks and name lookups do not depend on those cursors.
 */
#include "ui/controls/payment_code_pickers.h"

namespace vorn::controls {

CodeBook personalAccountBook() {
    CodeBook b;
    b.save_padr = false;
    b.save_field1 = QStringLiteral("rsch");
    b.save_field2 = QStringLiteral("im");
    b.save_table = QStringLiteral("table_rsch");
    b.save_order = QStringLiteral("rsch");
    b.save_nomodify = false;
    b.save_lenghtkod = QStringLiteral("11");
    b.save_caption = QStringLiteral(" лицевые счета");
    b.save_c_org = true;
    b.save_col_width1 = 126;
    b.save_col_width2 = 370;
    return b;
}

// Changes only the code length and the caption. Table, fields and order stay as they are, so the
// book must already hold the personal account settings.
void settlementAccounts(CodeBook& book) {
    book.save_lenghtkod = QStringLiteral("20");
    book.save_caption = QStringLiteral(" расчетные счета");
}

CodeBook correspondenceGroupBook() {
    CodeBook b;
    b.save_field1 = QStringLiteral("kod");
    b.save_field2 = QStringLiteral("im");
    b.save_table = kGroupCursor;
    b.save_order = QStringLiteral("kod");
    b.save_nomodify = false;
    b.save_maskkod = QStringLiteral("9999");
    b.save_lenghtkod = QStringLiteral("4");
    b.save_caption = QStringLiteral(" Наименование групп корреспонденций");
    // Goes with the ret_urn column, which prepareGroups() computes for the cursor.
    b.save_ret_urn = true;
    return b;
}

CodeBook paymentCodeBook() {
    CodeBook b;
    b.save_field1 = QStringLiteral("kod");
    b.save_field2 = QStringLiteral("im");
    b.save_field3 = QStringLiteral("fl_def");
    b.save_table = kPaymentCodeCursor;
    b.save_order = QStringLiteral("kod");
    b.save_nomodify = false;
    b.save_lenghtkod = QStringLiteral("10");
    b.save_lenghtim = QStringLiteral("150");
    b.save_caption = QStringLiteral(" Коды");
    b.save_ret_urn = true;
    return b;
}

CheckShown PaymentCodeChecks::account(const CodeBook& book, const QString& code) {
    // The book has no summary mark, so the only refusal is a missing account.
    const CheckShown shown = check_.standard(book, code);
    return shown.status == 2 ? check_.refused(kWrongAccount) : shown;
}

// The section is compared with the first character of the code: "1203" can be found with razdel
// "1" and is refused with "2". Trailing blanks are ignored on both sides, leading ones are not. An
// empty code gives an empty result, not a refusal.
CheckShown PaymentCodeChecks::group(const QString& code, const QString& razdel,
                                    const BookCondition& where) {
    if (code.trimmed().isEmpty()) {
        return {};
    }
    QString sql = QStringLiteral(
        "SELECT im FROM table_imoperations WHERE rtrim(kod) = rtrim(?) AND substr(kod, 1, 1) = ?");
    db::Args args{code, razdel};
    if (!where.isEmpty()) {
        // The parentheses keep an OR inside the condition from bypassing the code and section
        // tests. Its arguments are appended after code and razdel because placeholders are bound
        // by position.
        sql += QStringLiteral(" AND (") + where.sql + QStringLiteral(")");
        args.insert(args.end(), where.args.begin(), where.args.end());
    }
    auto name = db_.scalar(sql + QStringLiteral(" LIMIT 1"), args);
    return name ? check_.found(name->text()) : check_.refused(kWrongGroup);
}

// Rows of other sections stay in the list and are only marked: with razdel "2", group "2101" gets
// an empty ret_urn and "1101" gets 'old'. An empty razdel marks nothing. The value is passed
// twice, once for each placeholder.
bool PaymentCodeChecks::prepareGroups(const QString& razdel) {
    return db_.createCursor(kGroupCursor,
                            u"SELECT kod, im, CASE WHEN ? = '' OR substr(kod, 1, 1) = ? "
                            u"THEN '' ELSE 'old' END AS ret_urn FROM table_imoperations",
                            {razdel, razdel});
}

// Only the code passed in is trimmed, so the stored kod must match it exactly. An unknown code and
// a blank name both come back as an empty string.
QString PaymentCodeChecks::paymentCodeName(const QString& gr, const QString& code) {
    if (code.trimmed().isEmpty()) {
        return {};
    }
    auto name = db_.scalar(u"SELECT im FROM table_plp_kods WHERE gr_var = ? AND kod = ? LIMIT 1",
                           {gr, code.trimmed()});
    return name ? name->text().trimmed() : QString();
}

// If several codes of the field are flagged as default, the lowest rowid wins.
QString PaymentCodeChecks::defaultPaymentCode(const QString& gr) {
    auto code = db_.scalar(
        u"SELECT kod FROM table_plp_kods WHERE gr_var = ? AND fl_def <> 0 ORDER BY rowid LIMIT 1",
        {gr});
    return code ? code->text() : QString();
}

// The rows are already limited to one field here, so the book carries no condition for it. The
// cursor must keep fl_def, which the book names as its third field.
bool PaymentCodeChecks::preparePaymentCodes(const QString& gr) {
    return db_.createCursor(kPaymentCodeCursor,
                            u"SELECT kod, im, fl_def, ret_urn FROM table_plp_kods WHERE gr_var = ?",
                            {gr});
}

}  // namespace vorn::controls
