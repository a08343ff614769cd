// oorg's budget-code lines of a cash expense request.

#include "shell/services/treasury_code_lines.h"
#include "shell/services/org_keys.h"
#include "shell/services/org_requisites.h"
#include "shell/services/public_vars.h"

namespace vorn::shell {
namespace {

QString withoutBlanks(QString s) {
    s.remove(QLatin1Char(' '));
    return s;
}

}  // namespace

PayerCode payerCodeOf(const PostingCodeParts& parts, const std::function<QString()>& chapter,
                      int sizeCstat, bool offBudget) {
    PayerCode result;
    QString adm = parts.statadm.trimmed();
    if (adm.isEmpty()) {
        adm = chapter ? chapter().trimmed() : QString();
        if (adm.isEmpty()) {
            adm = QStringLiteral("000");
        }
    }
    // A part written in the operation marks a classification code, even where the
    // request's extra-budgetary kind replaces it by zeros.
    auto part = [&](const QString& value, int width, bool zeroedOffBudget) {
        if (value.trimmed().isEmpty()) {
            return QString(width, QLatin1Char('0'));
        }
        result.partPresent = true;
        return zeroedOffBudget && offBudget ? QString(width, QLatin1Char('0')) : value;
    };
    result.expenseCode =
        withoutBlanks(adm + part(parts.razdel, 4, true) + part(parts.cstat, sizeCstat, true) +
                      part(parts.vrash, 3, true) + part(parts.stat, 3, false));
    if (parts.andopd.trimmed() == QStringLiteral("Д")) {
        result.type = QStringLiteral("20");
        result.code = withoutBlanks(parts.kodandopd);
    } else if (result.partPresent) {
        result.type = QStringLiteral("10");
        result.code = result.expenseCode;
    } else {
        result.type = QStringLiteral("31");
        result.code = withoutBlanks(parts.kodandopd);
    }
    return result;
}

bool TreasuryCodeLines::ZR_Docum_Update_Table(long long requestKey, long long counter,
                                              bool editCursor, bool extraBudgetary) {
    // The operations and the request line each one names; the financing lines (debit "031",
    // credit "000") carry no budget code of their own.
    const QString fields = QStringLiteral(
        "o.statadm, o.razdel, o.cstat, o.vrash, o.stat, o.statdop, o.andopd, o.kodandopd, "
        "z.ID AS line_id, z.KBK_RCP AS kbk_rcp");
    std::optional<db::Rows> ops;
    QString keyColumn;
    QString source;
    if (editCursor) {
        keyColumn = QStringLiteral("tmpedit_id");
        source = QStringLiteral("tmpEdit");
        ops = db_.query(QStringLiteral("SELECT o.tmpedit_id AS op_key, ") + fields +
                        QStringLiteral(" FROM tmpEdit o LEFT JOIN ZR_DocumTable z ON z.ID = "
                                       "o.id_zr_doc AND o.id_zr_doc > 0 WHERE o.schd <> '031' AND "
                                       "o.schk <> '000' ORDER BY o.tmpedit_id"));
    } else {
        if (auto found = db_.scalar(u"SELECT ID_Docum FROM ZR_Docum WHERE ID = ?", {requestKey})) {
            counter = found->integer();
        }
        keyColumn = QStringLiteral("id");
        source = QStringLiteral("operab");
        ops = db_.query(QStringLiteral("SELECT o.id AS op_key, ") + fields +
                            QStringLiteral(" FROM operab o LEFT JOIN ZR_DocumTable z ON z.ID = "
                                           "o.id_zr_doc AND o.id_zr_doc > 0 WHERE o.counter = ? "
                                           "AND o.schd <> '031' AND o.schk <> '000' "
                                           "ORDER BY o.id"),
                        {counter});
    }
    if (!ops) {
        return false;
    }
    std::optional<QString> chapter;  // the organisation's, read once per call
    const auto organisationChapter = [&]() {
        if (!chapter) {
            chapter = requisites_.GetCur_glava().trimmed();
        }
        return *chapter;
    };
    const QString link = QStringLiteral("UPDATE %1 SET id_zr_doc = ? WHERE %2 = ?")
                             .arg(db::Database::quoteName(source), keyColumn);
    for (auto op : *ops) {
        const PayerCode payer = payerCodeOf(
            {op["statadm"].text(), op["razdel"].text(), op["cstat"].text(), op["vrash"].text(),
             op["stat"].text(), op["andopd"].text(), op["kodandopd"].text()},
            organisationChapter, vars_.m_size_cstat, extraBudgetary);
        const QString& type = payer.type;
        const QString& code = payer.code;
        const QString addKlass = op["statdop"].text().trimmed();
        const bool written =
            op["line_id"].isNull()
                ? db_.insert(u"ZR_DocumTable", {{"TYPE_KBK_PAY", type},
                                                {"KBK_PAY", code},
                                                {"ADD_Klass_PAY", addKlass},
                                                {"KBK_RCP", ""},
                                                {"TYPE_KBK_RCP", ""}}) &&
                      db_.exec(link,
                               {static_cast<long long>(keys_.iGetIdNew("ZR_DocumTable", "ID")),
                                op["op_key"]})
                : db_.update(
                      u"ZR_DocumTable",
                      {{"TYPE_KBK_PAY", type}, {"KBK_PAY", code}, {"ADD_Klass_PAY", addKlass}},
                      u"ID = ?", {op["line_id"]}) &&
                      db_.exec(
                          u"UPDATE ZR_DocumTable SET TYPE_KBK_RCP = '' WHERE ID = ? AND "
                          u"trim(KBK_RCP) = ''",
                          {op["line_id"]});
        if (!written) {
            return false;  // the caller's transaction takes back the lines already written
        }
    }
    return true;
}

}  // namespace vorn::shell
