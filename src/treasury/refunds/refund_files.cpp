/*
 * Writes one refund request to an exchange file in the layout of a given version.
 * registerRefundWriters puts the named writers on the import object; each settles the version,
 * checks that it serves it and calls writeRefundRequest. That function reads the request with its
 * counterparties in one query, opens the file, writes the header and then one record per section,
 * and closes the file. The state of the output, such as the error log, line count and account,
 * lives in the m_class_fk_import object, so the steps on it have to keep their order.
 */
#include "treasury/refunds/refund_files.h"

#include "platform/db/database.h"
#include "shell/services/cls_org.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/layout_values.h"

namespace vorn::treasury {

using shell::XValue;

namespace {

// The writers of the register and the version each takes when it is given none; which versions
// each serves the register says.
struct RefundWriter {
    const char* name;
    // Applies only when the caller passes no version text.
    const char* byDefault;
};

// The digits in a name are not the version: import_zv_120101 writes 8.0 unless told otherwise.
const RefundWriter kWriters[] = {
    {"import_zv_1_0", "1.0"},
    {"import_zv_3_0", "3.0"},
    {"import_zv_100701", "6.0"},
    {"import_zv_120101", "8.0"},
    {"import_zv_120701", "9.0"},
    {"import_zv_140101", "12.0"},
};


}  // namespace

// False means that no file was made: the key is no number, the version has no layout, or the file
// could not be created. A key that matches no request still gives true, with a file that holds the
// header and no records.
bool writeRefundRequest(m_class_fk_import& file, db::Database& db, shell::cls_Org& org,
                        const XValue& key, const XValue& perAccount, const QString& version) {
    if (!key.isNumber()) {
        return false;
    }
    // Looked up before the file object is set up, so an unknown version leaves only an error
    // message behind.
    const RecordLayout* layout = recordLayout(QStringLiteral("ZV"), version);
    if (!layout) {
        file._set_error(QStringLiteral("Нет формата ZV версии ") + version);
        return false;
    }
    // One directory table is joined five times, once for each counterparty, hence the prefixed
    // aliases. The left joins keep the request when a counterparty is missing, and coalesce turns
    // its name and codes into empty text.
    const auto request = db.query(
        u"SELECT z.*, "
        u"coalesce(u.org, '') AS u_org, coalesce(u.kod_bp, '') AS u_kod, "
        u"coalesce(g.org, '') AS g_org, "
        u"coalesce(f.org, '') AS f_org, coalesce(f.okpo, '') AS f_okpo, "
        u"coalesce(t.org, '') AS t_org, coalesce(t.kod_bp, '') AS t_kod, "
        u"coalesce(p.org, '') AS p_org "
        u"FROM ZV_Docum z "
        u"LEFT JOIN bankrekb u ON u.c_tab = z.ID_UBP "
        u"LEFT JOIN bankrekb g ON g.c_tab = z.ID_GRS "
        u"LEFT JOIN bankrekb f ON f.c_tab = z.ID_FO "
        u"LEFT JOIN bankrekb t ON t.c_tab = z.ID_TOFK "
        u"LEFT JOIN bankrekb p ON p.c_tab = z.ID_POL WHERE z.ID = ?",
        {qint64(key.number())});
    // A failed query and an empty result are treated alike, as no request.
    const bool exists = request && !request->empty();
    const bool byAccount = perAccount.isLogical() && perAccount.logical();
    // Stays empty unless settings are wanted per account and the request was found. It then
    // selects both the file parameters and the signatories below.
    const QString account =
        byAccount && exists ? (*request)[0]["LS_UBP"].text().trimmed() : QString();

    file.param_file_load(account.isEmpty() ? XValue() : XValue(account));
    // Cleared before the file is created, so that the log reported at the end belongs to this run.
    file.file_log_error.clear();
    if (!file.file_create(XValue(QStringLiteral("ZV")), XValue(version))) {
        file.get_error_log(0);
        return false;
    }
    file.writeHeaderLines();
    // The account is appended to the setting's name: with account 123 the head's post is looked up
    // as D_RUK123, without one as D_RUK. The names go through UTF-8 because some of them are
    // Cyrillic.
    auto parameter = [&](const char* prefix, const char* name) {
        return XValue(org.GetFileParam(QString::fromUtf8(prefix) + account,
                                       QString::fromUtf8(name), QString()));
    };
    const XValue budget = parameter("Н_бюд", "Наим_бюджета");
    const XValue headPost = parameter("D_RUK", "DOL_RUK_UBP");
    const XValue headName = parameter("N_RUK", "NAME_RUK_UBP");
    const XValue accountantPost = parameter("D_BUH", "DOL_BUH_UBP");
    const XValue accountantName = parameter("N_BUH", "NAME_BUH_UBP");

    if (exists) {
        // Taken from the query result before the name `request` is reused below for the values of
        // the first record.
        const db::Row r = (*request)[0];
        auto text = [&](const char* c) { return XValue(r[c].text()); };
        auto date = [&](const char* c) { return XValue(r[c].date()); };
        auto money = [&](const char* c) { return XValue(r[c].money()); };
        const XValue none{QString()};
        file.count_lines = 1;
        file.rsch = r["LS_UBP"].text().trimmed();
        // Every field of the request's records by its tag; a version writes those its lines
        // hold. ZVDOC and ZVDOCPOL both have an OKATO, each its own, so they are named apart.
        const bool withCode = !r["KBK"].text().trimmed().isEmpty();
        // Tags for which the request supplies no value, such as GUID_FK and FAIP_CODE, are given
        // empty text.
        const NamedValues request = {
            {"GUID_FK", none},
            {"NOM_ZV", text("NOM_ZV")},
            {"DATE_ZV", date("DATE_ZV")},
            {"NAME_UBP", text("u_org")},
            {"KOD_UBP", text("u_kod")},
            {"LS_UBP", text("LS_UBP")},
            {"INN_UBP", text("INN_UBP")},
            {"KPP_UBP", text("KPP_UBP")},
            {"NAME_GRS", text("g_org")},
            {"GLAVA_GRS", text("GLAVA_GRS")},
            {"NAME_BUD", budget},
            {"NAME_FO", text("f_org")},
            {"OKPO_FO", text("f_okpo")},
            {"KOD_TOFK", text("t_kod")},
            {"NAME_TOFK", text("t_org")},
            {"FAIP_CODE", none},
            {"DOL_RUK", headPost},
            {"NAME_RUK", headName},
            {"DOL_BUH", accountantPost},
            {"NAME_BUH", accountantName},
            {"DATE_POD", date("DATE_POD")},
        };
        const NamedValues line = {
            // A code type means nothing without its code.
            {"TYPE_KBK", withCode ? text("TYPE_KBK") : none},
            {"KBK", text("KBK")},
            {"ADD_KLASS", text("ADD_KLASS")},
            {"VID_S", text("VID_S")},
            {"OKATO", text("OKATO")},
            {"SUM_V", money("SUM_V")},
            {"KOD_V", text("KOD_V")},
            {"SUM_R", money("SUM_R")},
            {"SEQ", text("SEQ")},
            {"VID_PL", text("VID_PL")},
            {"NAZN_PL", text("NAZN_PL")},
        };
        const NamedValues basis = {
            {"GUID_DO", none},
            {"VID_DO", text("VID_DO")},
            {"NOM_DO", text("NOM_DO")},
            {"DATE_DO", date("DATE_DO")},
        };
        const NamedValues refunded = {
            {"GUID", none},         {"NOM_DOC", text("NOM_DOC")}, {"DATE_DOC", date("DATE_DOC")},
            {"SUM_M", money("SUM_M")}, {"INN", text("INN")},       {"KPP", text("KPP")},
        };
        // The name comes from the directory as it is now, while the INN, accounts and bank details
        // are those saved with the request.
        const NamedValues recipient = {
            {"NAME_POL", text("p_org")},       {"INN_POL", text("INN_POL")},
            {"KPP_POL", text("KPP_POL")},      {"KBK_RCP", text("KBK_RCP")},
            {"OKATO", text("OKATO_POL")},      {"LS_POL", text("LS_POL")},
            {"BS_POL", text("BS_POL")},        {"NAME_BIC", text("NAME_BIC")},
            {"BIC_BANK", text("BIC_BANK")},    {"BS_KS_BANK", text("BS_KS_BANK")},
        };
        // The layout line sets the order of the fields, so the lists above may name their tags in
        // any order.
        auto write = [&](const char* tag, const NamedValues& values) {
            const LayoutLine* l = layoutLine(*layout, QString::fromLatin1(tag));
            file.writeLayoutLine(*l, 1, valuesInLineOrder(*l, values));
        };
        write("ZV", request);
        write("ZVDOC", line);
        // The basis and the refunded document are written only when their sections are ticked,
        // even if their fields hold text.
        if (r["DO_Enable"].logical()) {
            write("ZVDOCOSN", basis);
        }
        if (r["NOM_Enable"].logical()) {
            write("ZVDOCVOZ", refunded);
        }
        write("ZVDOCPOL", recipient);
    } else {
        // No request was found, so `account` is empty and this clears whatever an earlier run left
        // in rsch.
        file.rsch = account;
    }
    file.file_close();
    file.get_error_log(0);
    return true;
}

// The writers keep references to `db` and `org`, so both have to live as long as the writers can
// be called.
void registerRefundWriters(m_class_fk_import& file, db::Database& db, shell::cls_Org& org) {
    for (const RefundWriter& w : kWriters) {
        // Points into the static table, so the pointer stays valid after the loop has ended.
        const RefundWriter* writer = &w;
        file.registerWriter(
            QString::fromLatin1(w.name),
            [writer, &db, &org](m_class_fk_import& o,
                                const std::vector<XValue>& p) -> WriterResult {
                QString version = QString::fromLatin1(writer->byDefault);
                // The third parameter is the version. Text replaces the default even when it is
                // blank; a value of another type or a missing one leaves the default in place.
                if (p.size() > 2 && p[2].isText()) {
                    version = p[2].text().trimmed();
                }
                // Checked against this writer's own name, so a version that only another writer
                // serves is refused with a message.
                if (!writerServes(QStringLiteral("ZV"), writer->name, version)) {
                    o._set_error(QStringLiteral("Нет формата ZV версии ") + version);
                    return false;
                }
                // A missing key becomes an empty value, which writeRefundRequest turns down as no
                // number.
                return writeRefundRequest(o, db, org, p.size() > 0 ? p[0] : XValue(),
                                          p.size() > 1 ? p[1] : XValue(), version);
            });
    }
}

}  // namespace vorn::treasury
